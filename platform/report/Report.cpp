#include "platform/report/Report.h"

#include "platform/print/JobPaper.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/value/Clock.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

namespace qrep {

namespace {

// The job's printable area as the caller prepared it: its paper, turned,
// less the job's own margins. The painter's origin is its top left corner.
QSizeF PrintableTwips(const QPrinter& job) {
    QPageLayout layout = job.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    return layout.paintRect(QPageLayout::Point).size() * 20.0;
}

} // namespace

Report::Report(ReportLayout layout, QObject* parent) : QObject(parent), m_layout(std::move(layout)) {
    bool seen[5] = {};
    for (const ReportSection& s : m_layout.sections) {
        bool& kind = seen[static_cast<int>(s.Kind())];
        if (kind)
            throw ReportError(ErrInvalidLayout,
                              QStringLiteral("报表 %1 中节 %2 的种类已有另一个节。").arg(m_layout.name, s.Name()));
        kind = true;
    }
}

Report::~Report() = default;

ReportSection& Report::Sections(const QString& name) {
    for (ReportSection& s : m_layout.sections)
        if (s.Name().compare(name, Qt::CaseInsensitive) == 0) return s;
    throw ReportError(ErrNotFound, QStringLiteral("报表 %1 中没有名为“%2”的节。").arg(m_layout.name, name));
}

ReportSection& Report::Sections(int position) {
    if (position < 1 || position > static_cast<int>(m_layout.sections.size()))
        throw ReportError(ErrNotFound, QStringLiteral("报表 %1 中没有第 %2 节（共 %3 节）。")
                                           .arg(m_layout.name)
                                           .arg(position)
                                           .arg(m_layout.sections.size()));
    return m_layout.sections[static_cast<std::size_t>(position - 1)];
}

void Report::SetDataSource(qv::ComPtr<qdb::Recordset> source, std::vector<RowBlock> blocks) {
    m_source = std::move(source);
    m_blocks = std::move(blocks);
}

QPageLayout::Orientation Report::FittingOrientation(const QPageLayout& page) const {
    QPageLayout upright = page;
    upright.setMode(QPageLayout::StandardMode);
    upright.setOrientation(QPageLayout::Portrait);
    // Half a twip of slack, as for the paper's width when planned.
    return upright.paintRect(QPageLayout::Point).width() * 20.0 + 0.5 >= m_layout.width ? QPageLayout::Portrait
                                                                                         : QPageLayout::Landscape;
}

void Report::Show(QPrinter& job, QWidget* parent) {
    job.setFullPage(false);
    // A sheet narrower than a landscape page would leave a third of it blank
    // and run onto a second one.
    if (m_fitToPaper) job.setPageOrientation(FittingOrientation(job.pageLayout()));
    // What would fail every page fails here, to the caller, before the preview opens.
    const ReportRun check(*this, PrintableTwips(job), qv::Now());
    (void)check;

    QPrintPreviewDialog preview(&job, parent);
    preview.setWindowTitle(m_layout.caption);
    // Each print goes to the default printer of that moment, as every print does.
    qv::print::PrintOnDefaultPrinter(preview);
    // A print dialog may put the printer's own default paper (A4) on the
    // job; the job prints on the paper and turned as the preview last
    // showed it.
    QPageLayout shown = job.pageLayout();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &shown](QPrinter* printer) {
        const QPaintEngine* engine = printer->paintEngine();
        if (engine && engine->type() == QPaintEngine::Picture) shown = printer->pageLayout();
        else printer->setPageLayout(shown);
        PrintOn(*printer);
    });
    preview.exec();
}

int Report::PrintOn(QPrinter& job) {
    // The preview draws through a picture engine of its own; a print draws on the printer's.
    const QPaintEngine* engine = job.paintEngine();
    const int jobType = engine && engine->type() == QPaintEngine::Picture ? JobPreview : JobPrint;
    try {
        job.setFullPage(false);
        const ReportRun run(*this, PrintableTwips(job), qv::Now());
        QPainter painter;
        if (!painter.begin(&job))
            throw ReportError(ErrPrinter, QStringLiteral("无法在打印任务上开始打印（打印机 “%1”，输出文件 “%2”）。")
                                              .arg(job.printerName(), job.outputFileName()));
        for (int page = 0; page < run.PageCount(); ++page) {
            if (page > 0) job.newPage();
            run.DrawPage(painter, page);
        }
        if (!painter.end()) throw ReportError(ErrPrinter, QStringLiteral("打印任务未能完成。"));
        return run.PageCount();
    } catch (const ReportError& e) {
        RaiseError(jobType, e);
        return 0;
    }
}

int Report::RenderPages(const QPageLayout& page, int dpi, const std::function<void(int, const QImage&)>& sink) {
    try {
        const ReportRun run(*this, page.paintRect(QPageLayout::Point).size() * 20.0, qv::Now());
        QImage image(page.fullRectPixels(dpi).size(), QImage::Format_RGB32);
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        const QPoint origin = page.paintRectPixels(dpi).topLeft();
        for (int index = 0; index < run.PageCount(); ++index) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(origin);
            run.DrawPage(painter, index);
            painter.end();
            sink(index, image);
        }
        return run.PageCount();
    } catch (const ReportError& e) {
        RaiseError(JobPrint, e);
        return 0;
    }
}

void Report::RaiseError(int jobType, const ReportError& error) {
    bool showError = true;
    emit Error(jobType, error, &showError);
    if (!showError) return;
    // The program's own box; one that cannot be had leaves the bell.
    try {
        qv::ui::ShowProgramMessage(QStringLiteral("%1（错误号 %2）").arg(error.description()).arg(error.number()), 48,
                                   m_layout.caption);
    } catch (const std::exception&) {
        QApplication::beep();
    }
}

} // namespace qrep
