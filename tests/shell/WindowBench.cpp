// Benchmark of opening windows, run by hand (not a test):
//   build/tests-bin/window_bench <benchmark database> [runs]
// on a database made by benchdb (scale 1). It opens every registered
// window as the dispatcher does (made by the registry, loaded, the
// dispatcher's depot and order properties set, shown) and times it up to
// its first painted frame; then, on the repair road, it opens the newest
// saved estimate, repair order, settlement and payment receipt in their
// windows and times each print preview up to its first painted page.
// Goals: a window below 150 ms, a preview below 300 ms. Message boxes are
// answered as closing them would, and counted.

#include "common/WindowRegistry.h"
#include "grid/forms/frmPrtValuDlg.h"
#include "masterdata/PickListHook.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "platform/print/PageSource.h"
#include "records/modGlobals.h"
#include "tests/support/MessageBoxScript.h"
#include "tools/benchdb/BenchForm.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"
#include "workshop/frmAccept.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"
#include "workshop/frmValue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kWindowGoalMs = 150;
constexpr double kPreviewGoalMs = 300;

// What the dispatcher sets on a window before it shows it, where the
// window takes it: the main depot, no repair order.
void Prepare(QWidget& window) {
    if (window.metaObject()->indexOfProperty("DepotId") >= 0) {
        window.setProperty("DepotId", 1);
        window.setProperty("DepotName", QStringLiteral("主仓库"));
        window.setProperty("Tag", window.objectName());
    }
    if (window.metaObject()->indexOfProperty("WorkMainID") >= 0) window.setProperty("WorkMainID", 0);
}

// The print preview that act opens, timed from act (or from the click on
// 打印 of the estimate's style question) up to its first painted page, then
// closed. The catcher is a local timer: when act opens no modal loop (a
// refused preview answered at once), its pending shot dies with this
// frame instead of firing in the next run's loop.
double TimePreview(const std::function<void()>& act) {
    QElapsedTimer timer;
    double ms = -1;
    QTimer catcher;
    catcher.setSingleShot(true);
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* style = qobject_cast<frmPrtValuDlg*>(modal)) {
            catcher.start(0);
            timer.restart();
            style->cmdPrint_Click();
            return;
        }
        if (qobject_cast<QPrintPreviewDialog*>(modal)) {
            modal->repaint();
            ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        }
        if (modal) modal->close();
    });
    catcher.start(0);
    timer.start();
    act();
    return ms;
}

std::int32_t Newest(qdb::Connection& db, const char* sql) {
    qbenchdb::RawStatement st(db, sql);
    return st.Step() ? static_cast<std::int32_t>(st.Int(0)) : 0;
}

struct Road {
    const char* what;
    QString window;
    const char* newest;   // the id of the newest saved document
    std::function<void(QWidget&)> open;
    std::function<void(QWidget&)> print;
};

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmor"));
    QApplication::setApplicationName(QStringLiteral("Qorvane"));
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;

    QTemporaryDir store;
    qbenchdb::RegisterProgramLibraries(store, QStringLiteral(QORVANE_BIN_DIR));
    // The scripted message box lives beside the tests; the previews are
    // timed as on a shop's machine, which has a printer installed.
    qv::com::AddLibraryDirectory(QStringLiteral(QORVANE_TESTS_BIN_DIR));
    qv::print::SetPrinterProbe([] { return true; });
    if (!qbenchdb::OpenProgramDatabase(args.path)) {
        std::fprintf(stderr, "window_bench: cannot open %s through the database object\n", argv[1]);
        return 1;
    }
    auto db = qbenchdb::OpenBenchDatabase(args.path);
    glngUserId = 1;
    gstrUserName = QStringLiteral("系统管理员");
    gstrUserCode = QStringLiteral("admin");
    qv::test::MessageBoxScript boxes;
    bool allMet = true;

    std::printf("%d runs each; time to the first painted frame\n", args.runs);
    for (const QString& name : common::RegisteredWindows()) {
        boxes.clear();
        // Only the opening is timed; the last run's window is destroyed
        // untimed before the next.
        std::unique_ptr<QWidget> window;
        const qbenchdb::Timing t = qbenchdb::TimeRuns(
            [&] {
                window.reset(common::CreateRegisteredWindow(name, nullptr));
                if (!window) return;
                window->setAttribute(Qt::WA_DeleteOnClose, false);
                Prepare(*window);
                window->show();
                window->repaint();
            },
            args.runs, [&] { window.reset(); });
        if (!window) continue;
        window.reset();
        const auto asked = boxes.calls().size();
        if (asked > 0) std::printf("%s showed %zu message boxes\n", name.toUtf8().constData(), asked);
        allMet &= qbenchdb::PrintResult(QStringLiteral("open ") + name, t.medianMs, "ms", kWindowGoalMs);
    }

    // The pick lists of the windows' 打开 buttons answer with the document.
    std::int32_t pickId = 0;
    masterdata::SetPickHook([&](const masterdata::PickCall&) -> std::optional<masterdata::PickAnswer> {
        return masterdata::PickAnswer{true, QStringLiteral("x"), pickId, {}, 0};
    });
    using namespace workshop;
    const std::vector<Road> road = {
        {"estimate", QStringLiteral("frmValue"), "Select Max(ID) From tb_value_Main",
         [](QWidget& w) { static_cast<frmValue&>(w).cmdOpen_Click(); },
         [](QWidget& w) { static_cast<frmValue&>(w).cmdPrint_Click(); }},
        {"repair order", QStringLiteral("frmAccept"), "Select Max(ID) From tb_Work_Main",
         [](QWidget& w) { static_cast<frmAccept&>(w).cmdOpen_Click(); },
         [](QWidget& w) { static_cast<frmAccept&>(w).cmdPrint_Click(); }},
        {"settlement", QStringLiteral("frmSettlement"),
         "Select Max(ID) From tb_Financy_Sett Where strSettType<>'销售结算'",
         [](QWidget& w) { static_cast<frmSettlement&>(w).cmdOpenSett_Click(); },
         [](QWidget& w) { static_cast<frmSettlement&>(w).cmdPrint_Click(); }},
        {"payment receipt", QStringLiteral("frmPay"), "Select Max(ID) From tb_financy_pay",
         [](QWidget& w) { static_cast<frmPay&>(w).cmdOpenPay_Click(); },
         [](QWidget& w) { static_cast<frmPay&>(w).cmdPrint_Click(); }},
    };
    for (const Road& r : road) {
        pickId = Newest(*db, r.newest);
        if (pickId <= 0 || !common::IsWindowRegistered(r.window)) {
            std::printf("%s: no window or no saved document\n", r.what);
            allMet = false;
            continue;
        }
        // Each run: a new window opened with the document, then its preview.
        boxes.clear();
        std::vector<double> opens, previews;
        for (int run = 0; run <= args.runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(r.window, nullptr));
            Prepare(*window);
            window->show();
            r.open(*window);
            window->repaint();
            const double open = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            const double preview = TimePreview([&] { r.print(*window); });
            if (run == 0) continue;   // the warm-up
            opens.push_back(open);
            previews.push_back(preview);
        }
        const qbenchdb::Timing open = qbenchdb::TimingOf(opens);
        const qbenchdb::Timing preview = qbenchdb::TimingOf(previews);
        if (boxes.calls().size() > 0)
            std::printf("%s: %zu message boxes, the first: %s\n", r.what, boxes.calls().size(),
                        (boxes.calls().front().message + QLatin1Char(' ') + boxes.calls().front().detail).toUtf8().constData());
        allMet &= qbenchdb::PrintResult(QStringLiteral("open %1 with the saved %2").arg(r.window, QString::fromLatin1(r.what)),
                                        open.medianMs, "ms", kWindowGoalMs);
        if (preview.minMs < 0) {
            std::printf("%s: no preview opened\n", r.what);
            allMet = false;
            continue;
        }
        allMet &= qbenchdb::PrintResult(QStringLiteral("preview of the saved %1").arg(QString::fromLatin1(r.what)),
                                        preview.medianMs, "ms", kPreviewGoalMs);
    }
    masterdata::SetPickHook({});
    gobjDataAccess = nullptr;
    return allMet ? 0 : 1;
}
