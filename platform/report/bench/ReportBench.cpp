// Benchmark, run by hand (not a test):
//   build/bin/qreport_bench <benchmark database> [runs]
//
// The sample layout with 1,000 detail rows (the benchmark database is only
// checked: the rows are the sample's own) (33 pages) rendered by the
// report run time onto images and into a PDF file, beside the same texts,
// rules, boxes and picture drawn directly with QPainter on the same pages
// in the same run. The direct drawing knows its positions beforehand and
// takes its texts ready-made; the run time's figures include reading the
// record set, planning the pages and resolving every control. Goal: the run
// time within 2x of the direct drawing.

#include "platform/com/Registry.h"
#include "platform/report/Report.h"
#include "platform/report/SampleLayout.h"
#include "platform/ui/CjkFont.h"
#include "tools/benchdb/BenchForm.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qrep;

namespace {

// This resolution is used both for the run time's images and for the direct drawing's images.
constexpr int kDpi = 150;
// Margin on every side, in twips (one inch), taken to equal the sample layout's. DirectSheet
// measures every position from it.
constexpr int kMargin = 1440;

// Each column's texts in row order. They are read before any timing, so the direct drawing gets
// them ready-made.
struct Texts {
    std::vector<QString> id, name, amount, date;
};

QFont Face(const QString& family, double points, bool bold = false, bool underline = false) {
    QFont f = qv::ui::MakeFont(family, points, bold, false, false, underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The sample's pages drawn straight onto a painter: what a hand-written
// print routine of the same sheet would do.
class DirectSheet {
public:
    // Plans the pages the same way the run time does. usable = 14400 − 2880 = 11520 and limit =
    // 11520 − 390 = 11130. Page 1 starts at 2360 and fits (11130 − 2360) / 345 → 25 rows; later
    // pages start at 360 and fit 31. For 1000 rows that is 1 + 32 pages, with 14 rows on the last.
    DirectSheet(const Texts& texts, const QImage& picture) : m_texts(texts), m_picture(picture) {
        const int rows = static_cast<int>(texts.id.size());
        const int usable = 14400 - 2 * kMargin;
        const int limit = usable - SamplePageFooterHeight;
        int y = SampleReportHeight + SamplePageHeaderHeight;
        std::vector<std::pair<int, int>> page;   // row, top
        for (int r = 0; r < rows; ++r) {
            // A row moves to the next page when its foot would pass the top of the page footer.
            if (y + SampleDetailHeight > limit) {
                m_pages.push_back(page);
                page.clear();
                // Only page 1 carries the report header, so later pages start right under the page
                // header.
                y = SamplePageHeaderHeight;
            }
            page.emplace_back(r, y);
            y += SampleDetailHeight;
        }
        // With 14 rows on the last page, y = 360 + 14 × 345 = 5190, and 5190 + 1500 = 6690 ≤
        // 11130, so the footer stays and the sheet has 33 pages.
        if (y + SampleReportFooterHeight > limit) {
            m_pages.push_back(page);
            page.clear();
            y = SamplePageHeaderHeight;
        }
        // The last page is always pushed, even with no rows, so the report footer has a page.
        m_pages.push_back(page);
        m_footerTop = y;
        m_limit = limit;
        // The date and time are taken once, when the sheet is built, and not for each page.
        m_date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy年M月d日"));
        m_time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    }

    int Pages() const { return static_cast<int>(m_pages.size()); }

    // Twips become device pixels as logical dpi / 1440. At 150 dpi one twip is about 0.104 px, so
    // the 1440-twip margin is 150 px.
    void Draw(QPainter& p, int index) const {
        const double sx = p.device()->logicalDpiX() / 1440.0;
        const double sy = p.device()->logicalDpiY() / 1440.0;
        // R adds the margin, so layout coordinates are measured from the margin's corner.
        auto R = [&](int l, int t, int w, int h) { return QRectF((kMargin + l) * sx, (kMargin + t) * sy, w * sx, h * sy); };
        QPen pen(Qt::black);
        // The pen is 15 twips wide and never thinner than one pixel: 1.56 px at 150 dpi, 12.5 at
        // 1200.
        pen.setWidthF(std::max(1.0, 15 * sx));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const int single = Qt::TextSingleLine | Qt::AlignTop;
        // The page header stands under the 2000-twip report header on page 1 and at the top of
        // every other page, the same tops the constructor planned with.
        int headerTop = 0;
        if (index == 0) {
            p.setFont(m_title);
            p.drawText(R(0, 0, 10125, 400), single | Qt::AlignHCenter, QStringLiteral("配件清单"));
            p.drawRect(R(0, 500, 6000, 345));
            p.setFont(m_bold);
            // The bordered client label's text is inset 45 twips on each side (6000 − 90 = 5910)
            // and centred vertically.
            p.drawText(R(45, 500, 5910, 345), Qt::TextSingleLine | Qt::AlignVCenter, QStringLiteral("客户：样张"));
            p.setFont(m_plain);
            p.drawText(R(6200, 500, 3925, 285), single | Qt::AlignRight, QStringLiteral("打印于 ") + m_date + QLatin1Char(' ') + m_time);
            p.setFont(m_underline);
            p.drawText(R(0, 960, 6000, 285), single, QStringLiteral("备注行"));
            // The picture is scaled into the 3000 × 1000-twip frame of the layout's Picture
            // control.
            p.drawImage(R(7000, 900, 3000, 1000), m_picture);
            const QRectF rule = R(0, 1950, 10125, 0);
            p.drawLine(QLineF(rule.topLeft(), rule.topRight()));
            headerTop = SampleReportHeight;
        }
        p.drawRect(R(0, headerTop, 10125, 360));
        p.setFont(m_bold);
        // These are the left edges and widths of the layout's headings and detail fields.
        const int cols[4][2] = {{60, 1080}, {1260, 4080}, {5460, 2480}, {8060, 2000}};
        const QString heads[4] = {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("日期")};
        for (int c = 0; c < 4; ++c) p.drawText(R(cols[c][0], headerTop + 60, cols[c][1], 240), single | Qt::AlignHCenter, heads[c]);
        for (int x : {1200, 5400, 8000}) {
            const QRectF v = R(x, headerTop, 0, 360);
            p.drawLine(QLineF(v.topLeft(), v.bottomLeft()));
        }
        p.setFont(m_plain);
        // Only this page's rows are drawn, at the tops planned in the constructor.
        for (const auto& [row, top] : m_pages[static_cast<std::size_t>(index)]) {
            p.drawRect(R(0, top, 10125, 345));
            for (int x : {1200, 5400, 8000}) {
                const QRectF v = R(x, top, 0, 345);
                p.drawLine(QLineF(v.topLeft(), v.bottomLeft()));
            }
            const auto r = static_cast<std::size_t>(row);
            p.drawText(R(60, top + 60, 1080, 240), single | Qt::AlignHCenter, m_texts.id[r]);
            p.drawText(R(1260, top + 60, 4080, 240), single, m_texts.name[r]);
            p.drawText(R(5460, top + 60, 2480, 240), single | Qt::AlignRight, m_texts.amount[r]);
            p.drawText(R(8060, top + 60, 2000, 240), single, m_texts.date[r]);
        }
        // Only the last page has the report footer, at the top the constructor left for it.
        if (index == Pages() - 1) {
            p.drawRect(R(0, m_footerTop, 10125, 1500));
            p.setFont(m_bold);
            p.drawText(R(120, m_footerTop + 60, 1200, 285), single, QStringLiteral("备注:"));
            p.setFont(m_plain);
            // The remark is word-wrapped inside the label's 8700 × 1380 box, as the layout marks
            // that label MultiLine.
            p.drawText(R(1320, m_footerTop + 60, 8700, 1380), Qt::TextWordWrap | Qt::AlignTop, m_remark);
        }
        // m_limit is the top of the page-footer band. The rule at +30 and the label at +90 copy
        // Section3.
        const QRectF rule = R(0, m_limit + 30, 10125, 0);
        p.drawLine(QLineF(rule.topLeft(), rule.topRight()));
        // Every page can show the total because the constructor planned all pages before any
        // drawing.
        p.drawText(R(0, m_limit + 90, 10125, 240), single | Qt::AlignHCenter,
                   QStringLiteral("第 %1 页 / 共 %2 页").arg(index + 1).arg(Pages()));
    }

    // This is set by main after construction and drawn only on the last page.
    QString m_remark;

private:
    // Held by reference, so the Texts must outlive the sheet, as main's do.
    const Texts& m_texts;
    QImage m_picture;
    std::vector<std::vector<std::pair<int, int>>> m_pages;
    int m_footerTop = 0;
    int m_limit = 0;
    QString m_date, m_time;
    QFont m_plain = Face(QStringLiteral("宋体"), 9);
    QFont m_bold = Face(QStringLiteral("宋体"), 9, true);
    QFont m_underline = Face(QStringLiteral("宋体"), 9, false, true);
    QFont m_title = Face(QStringLiteral("黑体"), 15);
};

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// One path's timings, one entry per run.
struct Series {
    std::vector<double> ms;
    double Min() const { return *std::min_element(ms.begin(), ms.end()); }
    double Median() const {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        // An even count averages the two middle values: 1, 2, 3, 4 gives 2.5.
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
};

// Prints the minima, the medians and the ratio of the minima. The pass mark passed to PrintResult
// is the ratio of the medians against 2, the 2x goal. Its answer tells main whether the goal was
// met.
bool Print(const char* what, const Series& report, const Series& direct) {
    std::printf("%-8s run time  min %8.1f ms  median %8.1f ms\n", what, report.Min(), report.Median());
    std::printf("%-8s direct    min %8.1f ms  median %8.1f ms\n", what, direct.Min(), direct.Median());
    std::printf("%-8s ratio of the minima %.2f\n", what, report.Min() / direct.Min());
    return qbenchdb::PrintResult(QStringLiteral("report %1 beside direct drawing").arg(QString::fromLatin1(what)),
                                 report.Median() / direct.Median(), "x", 2);
}

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    // Arguments that cannot be read end the run with exit code 2.
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    // The row count is fixed; the rows come from SampleRows, not from the benchmark database.
    const int rows = 1000;
    const int runs = args.runs;

    Report report(SampleLayout());
    // Captions are set before any run, so the run time picks them up at its start. They match the
    // texts DirectSheet draws.
    report.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblClient")).SetCaption(QStringLiteral("客户：样张"));
    report.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblNote")).SetCaption(QStringLiteral("备注行"));
    // Repeating the sentence four times makes the remark wrap over several lines of the footer
    // label.
    const QString remark = QStringLiteral("本单所列配件均已按规定检验合格，请客户核对后签字确认。").repeated(4);
    report.Sections(5).Controls(QStringLiteral("lblRemark")).SetCaption(remark);
    report.SetDataSource(SampleRows(rows));
    // Errors during rendering are written to stderr.
    QObject::connect(&report, &Report::Error, [](int job, const ReportError& e, bool* show) {
        std::fprintf(stderr, "error (job %d): %d %s\n", job, e.number(), qPrintable(e.description()));
        *show = false;
    });

    Texts texts;
    {
        // A second, separate record set of the same rows, turned into texts outside the timed
        // loop.
        auto set = SampleRows(rows);
        for (set->MoveFirst(); rows > 0 && !set->Eof(); set->MoveNext()) {
            texts.id.push_back(set->Value(0).toTextOrEmpty());
            texts.name.push_back(set->Value(1).toTextOrEmpty());
            texts.amount.push_back(set->Value(2).toTextOrEmpty());
            texts.date.push_back(set->Value(3).toTextOrEmpty());
        }
    }
    // The picture both paths draw, loaded from the resources folder beside the library directory.
    DirectSheet direct(texts, QImage(QDir(qv::com::LibraryDirectory()).filePath(QStringLiteral("resources/report-sample.png"))));
    direct.m_remark = remark;

    const QPageLayout page = SamplePage();
    QTemporaryDir folder;
    const QString reportPdf = folder.filePath(QStringLiteral("report.pdf"));
    const QString directPdf = folder.filePath(QStringLiteral("direct.pdf"));

    Series imageReport, imageDirect, pdfReport, pdfDirect;
    int pages = 0;
    // Each run times four steps in turn: run time to images, direct to images, run time to PDF,
    // direct to PDF.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        // The callback drops every image, so only rendering is timed. The return value is the page
        // count, printed below.
        pages = report.RenderPages(page, kDpi, [](int, const QImage&) {});
        imageReport.ms.push_back(Ms(t));

        t.restart();
        {
            // One image is reused and refilled with white for each page. Setting dots per metre
            // makes its logical dpi 150 (150 / 0.0254 → 5906), which Draw uses to scale.
            QImage image(page.fullRectPixels(kDpi).size(), QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(kDpi / 0.0254));
            image.setDotsPerMeterY(qRound(kDpi / 0.0254));
            for (int i = 0; i < direct.Pages(); ++i) {
                image.fill(Qt::white);
                // Each page gets its own painter, which ends at the close of the loop body before
                // the next fill.
                QPainter p(&image);
                direct.Draw(p, i);
            }
        }
        imageDirect.ms.push_back(Ms(t));

        t.restart();
        {
            // HighResolution gives the 1200 dpi that the summary line reports.
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(reportPdf);
            pdf.setPageLayout(page);
            report.PrintOn(pdf);
        }
        pdfReport.ms.push_back(Ms(t));

        t.restart();
        {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(directPdf);
            pdf.setPageLayout(page);
            QPainter p(&pdf);
            for (int i = 0; i < direct.Pages(); ++i) {
                // A new page is started between pages only, never before the first.
                if (i > 0) pdf.newPage();
                direct.Draw(p, i);
            }
        }
        pdfDirect.ms.push_back(Ms(t));
    }

    // The run time's and the direct sheet's page counts are printed side by side so they can be
    // compared.
    std::printf("%d rows, %d pages (direct %d), %d runs, images at %d dpi, PDF at 1200 dpi\n\n", rows, pages,
                direct.Pages(), runs, kDpi);
    bool met = Print("images", imageReport, imageDirect);
    // Both comparisons always run; met stays true only when both pass.
    met &= Print("pdf", pdfReport, pdfDirect);
    std::printf("PDF sizes: run time %lld bytes, direct %lld bytes\n", static_cast<long long>(QFileInfo(reportPdf).size()),
                static_cast<long long>(QFileInfo(directPdf).size()));
    // Exit code 0 means the goal was met and 1 means it was missed.
    return met ? 0 : 1;
}
