// The modal preview: Qt's print preview on the caller's job, captioned by
// the layout, closed without printing; errors that would fail every page
// reach the caller before it opens; a page set-up the report no longer
// fits is raised as a preview error; without a printer its print button
// says so and prints nothing.

#include "tests/report/ReportFixture.h"
#include "tests/support/MessageBoxScript.h"

#include "platform/print/PageSource.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using namespace qrep;
using namespace qrep::test;

namespace {

// Runs `look` on the modal preview once it shows its pages, then closes it.
class PreviewWatcher {
public:
    explicit PreviewWatcher(std::function<void(QPrintPreviewDialog*, QPrintPreviewWidget*)> look)
        : m_look(std::move(look)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    bool Seen() const { return m_seen; }

private:
    void Poll() {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* widget = dialog->findChild<QPrintPreviewWidget*>();
        if (!widget || widget->pageCount() == 0) return;
        m_timer.stop();
        m_seen = true;
        m_look(dialog, widget);
        dialog->reject();
    }

    std::function<void(QPrintPreviewDialog*, QPrintPreviewWidget*)> m_look;
    QTimer m_timer;
    bool m_seen = false;
};

std::unique_ptr<QPrinter> PdfJob(const QString& path, const QPageLayout& page) {
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->setOutputFormat(QPrinter::PdfFormat);
    job->setOutputFileName(path);
    job->setPageLayout(page);
    return job;
}

} // namespace

TEST(ReportPreview, OpensModalOnTheJobAndClosesWithoutPrinting) {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("never.pdf"));
    auto job = PdfJob(output, SamplePage());
    auto report = SampleReport(26);
    ErrorLog log;
    Listen(*report, log);

    QString title;
    int pages = 0;
    QPrinter* previewed = nullptr;
    QString printButton = QStringLiteral("none");
    PreviewWatcher watcher([&](QPrintPreviewDialog* dialog, QPrintPreviewWidget* widget) {
        title = dialog->windowTitle();
        pages = widget->pageCount();
        previewed = dialog->printer();
        // The print button on the bar, within the window, on the screen:
        // not behind the bar's "»" (Qt opens the preview two thirds of the
        // screen wide, narrower than its bar on a small screen).
        auto* bar = dialog->findChild<QToolBar*>();
        for (QAction* action : dialog->findChildren<QAction*>()) {
            if (action->text().remove(QLatin1Char('&')) != QLatin1String("Print") || !bar) continue;
            QWidget* button = bar->widgetForAction(action);
            const QRect shown = button ? QRect(button->mapTo(dialog, QPoint(0, 0)), button->size()) : QRect();
            printButton = !button || !button->isVisible()          ? QStringLiteral("hidden")
                          : !dialog->rect().contains(shown)        ? QStringLiteral("outside the window")
                          : dialog->frameGeometry().width() > dialog->screen()->availableGeometry().width()
                              ? QStringLiteral("wider than the screen")
                              : QStringLiteral("shown");
        }
    });
    report->Show(*job);

    ASSERT_TRUE(watcher.Seen());
    EXPECT_EQ(printButton, QStringLiteral("shown"));
    EXPECT_EQ(title, QStringLiteral("样张打印"));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(previewed, job.get()) << "the preview prints on the caller's job";
    EXPECT_EQ(log.calls, 0);
    EXPECT_FALSE(QFile::exists(output)) << "closing the preview prints nothing";
}

// The preview opens over the screen with its page as wide as the window
// (a document's type reads at that size), on every paper a document
// prints on, on the screens a clerk runs (this test runs again on 1366 ×
// 768, 1024 × 768 and 2560 × 1440 at twice the size): not a strip of the
// screen with the page a thumbnail in it.
TEST(ReportPreview, OpensOverTheScreenWithThePageAsWideAsTheWindow) {
    QTemporaryDir folder;
    const struct {
        const char* what;
        QPageLayout page;
    } cases[] = {
        {"the sample's own paper", SamplePage()},
        {"A4 across", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF())},
        {"a sheet of about the form's shape, 254 x 80 mm", QPageLayout(QPageSize(QSizeF(80, 254), QPageSize::Millimeter), QPageLayout::Landscape,
                                             QMarginsF())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto job = PdfJob(folder.filePath(QStringLiteral("never.pdf")), c.page);
        auto report = SampleReport(3);
        QSize opened, room;
        double pageShare = 0;
        PreviewWatcher watcher([&](QPrintPreviewDialog* dialog, QPrintPreviewWidget* widget) {
            QApplication::processEvents();
            opened = dialog->size();
            room = dialog->screen()->availableGeometry().size();
            const double pageWide =
                dialog->printer()->pageLayout().fullRect(QPageLayout::Inch).width() * widget->logicalDpiX() * widget->zoomFactor();
            pageShare = pageWide / widget->width();
        });
        report->Show(*job);
        ASSERT_TRUE(watcher.Seen());
        EXPECT_GE(opened.width(), room.width() * 9 / 10) << opened.width() << " of " << room.width();
        EXPECT_GE(opened.height(), room.height() * 8 / 10) << opened.height() << " of " << room.height();
        EXPECT_GE(pageShare, 0.85) << "the page a share of the window's width";
    }
}

TEST(ReportPreview, WhatWouldFailEveryPageIsThrownBeforeThePreviewOpens) {
    QTemporaryDir folder;
    const struct {
        const char* what;
        QPageLayout page;
        bool unknownField;
        int number;
    } cases[] = {
        {"paper too small", QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()), false,
         ErrPaperTooSmall},
        {"unknown bound field", SamplePage(), true, ErrNoSuchField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto job = PdfJob(folder.filePath(QStringLiteral("never.pdf")), c.page);
        ReportLayout layout = SampleLayout();
        if (c.unknownField)
            layout.sections[2] = ReportSection(QStringLiteral("Section1"), SectionKind::Detail, 345,
                                               {Field(QStringLiteral("txtX"), QStringLiteral("strNope"), 0, 0, 900, 240)});
        Report report(layout);
        report.SetDataSource(SampleRows(3));
        PreviewWatcher watcher([](QPrintPreviewDialog*, QPrintPreviewWidget*) {});
        try {
            report.Show(*job);
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        QApplication::processEvents();
        EXPECT_FALSE(watcher.Seen());
    }
}

TEST(ReportPreview, APageSetUpTheReportNoLongerFitsIsAPreviewError) {
    QTemporaryDir folder;
    auto job = PdfJob(folder.filePath(QStringLiteral("never.pdf")), SamplePage());
    auto report = SampleReport(3);
    ErrorLog log;
    Listen(*report, log);
    PreviewWatcher watcher([&](QPrintPreviewDialog* dialog, QPrintPreviewWidget* widget) {
        // What the page set-up dialog does to the job: a paper the report is too wide for.
        dialog->printer()->setPageSize(QPageSize(QPageSize::A5));
        dialog->printer()->setPageOrientation(QPageLayout::Portrait);
        widget->updatePreview();
    });
    report->Show(*job);
    ASSERT_TRUE(watcher.Seen());
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.jobType, JobPreview);
    EXPECT_EQ(log.number, ErrPaperTooSmall);
}

// Without a printer installed, the preview's print button shows the
// program's notice, opens no print dialog and prints nothing; the preview
// stays open for the clerk to close.
TEST(ReportPreview, WithoutAPrinterThePrintButtonSaysSoAndPrintsNothing) {
    qv::test::MessageBoxScript script;
    qv::print::SetPrinterProbe([] { return false; });
    struct Probe {
        ~Probe() { qv::print::SetPrinterProbe({}); }
    } probe;
    QPrinter job(QPrinter::HighResolution);
    job.setPageLayout(SamplePage());
    auto report = SampleReport(3);
    ErrorLog log;
    Listen(*report, log);
    // A print dialog that opens all the same is noted and closed.
    bool dialogShown = false;
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    dialogs.start(10);
    bool openAfter = false;
    PreviewWatcher watcher([&](QPrintPreviewDialog* dialog, QPrintPreviewWidget*) {
        for (QAction* action : dialog->findChildren<QAction*>())
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Print")) action->trigger();
        openAfter = dialog->isVisible() && dialog->result() == QDialog::Rejected;
    });
    report->Show(job);
    ASSERT_TRUE(watcher.Seen());
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(openAfter);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。"));
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_EQ(log.calls, 0);
}
