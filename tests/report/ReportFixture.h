#pragma once
// Shared by the report tests: the sample report with its captions set, and
// its pages drawn onto text recorders at 1440 dots per inch, so that a
// recorded position reads directly in twips.

#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "platform/report/SampleLayout.h"
#include "tests/report/TextRecorder.h"

#include <QDateTime>
#include <QPainter>
#include <memory>
#include <vector>

namespace qrep::test {

// The sample page in twips.
inline const QSizeF kSamplePage(15840, 14400);
inline const QDateTime kNow(QDate(2024, 3, 5), QTime(8, 7, 6));

using Pages = std::vector<std::unique_ptr<TextRecorder>>;

// `dpi`: another resolution, as a printer's, where positions read in its pixels.
inline Pages RecordPages(const Report& report, const QSizeF& printable = kSamplePage, const QDateTime& now = kNow,
                         int dpi = 1440) {
    const ReportRun run(report, printable, now);
    Pages pages;
    for (int i = 0; i < run.PageCount(); ++i) {
        auto page = std::make_unique<TextRecorder>(qRound(printable.width() * dpi / 1440),
                                                   qRound(printable.height() * dpi / 1440), dpi);
        QPainter painter(page.get());
        run.DrawPage(painter, i);
        painter.end();
        pages.push_back(std::move(page));
    }
    return pages;
}

// The sample report over `rows` sample rows, its print-time labels filled.
inline std::unique_ptr<Report> SampleReport(int rows) {
    auto report = std::make_unique<Report>(SampleLayout());
    report->Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblClient")).SetCaption(QStringLiteral("张三"));
    report->Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblNote")).SetCaption(QStringLiteral("备注行"));
    report->Sections(QStringLiteral("Section5")).Controls(QStringLiteral("lblRemark")).SetCaption(QStringLiteral("条款"));
    report->SetDataSource(SampleRows(rows));
    return report;
}

// What the report's Error events said.
struct ErrorLog {
    int calls = 0;
    int jobType = -1;
    int number = 0;
    QString description;
};

// Records the report's Error events into log; show is what the handler
// leaves in the out flag (false: the run time shows no box of its own).
inline void Listen(Report& report, ErrorLog& log, bool show = false) {
    QObject::connect(&report, &Report::Error, [&log, show](int job, const ReportError& e, bool* showError) {
        ++log.calls;
        log.jobType = job;
        log.number = e.number();
        log.description = e.description();
        *showError = show;
    });
}

} // namespace qrep::test
