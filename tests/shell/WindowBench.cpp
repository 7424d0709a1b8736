// Benchmark of opening windows, run by hand (not a test):
//   build/tests-bin/window_bench <benchmark database> [runs]
// on a database made by benchdb (scale 1). It opens every registered
// window as the dispatcher does (made by the registry, loaded, the
// dispatcher's depot and order properties set, shown) and times it up to
// its first painted frame; then, on the repair road, it opens the newest
// saved estimate, repair order, settlement and payment receipt in their
// windows and times each print preview up to its first painted page; then
// the query windows over eleven years of orders, a new window each run,
// from the click on 查询 up to the painted first screenful (and, for the
// record, to the last row).
// Last, each window's first opening after start-up, in a fresh process of
// this program (made with QORVANE_FIRST_WINDOW naming the window, which
// opens it once and prints the time). Goals: a window below 150 ms, its
// first opening below 300 ms, a preview below 300 ms, a query's first
// screenful below 150 ms. Message boxes are answered as closing them
// would, and counted.

#include "common/WindowRegistry.h"
#include "grid/forms/frmPrtValuDlg.h"
#include "masterdata/PickListHook.h"
#include "masterdata/frmRevisit.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "platform/print/PageSource.h"
#include "records/modGlobals.h"
#include "reports/frmReport.h"
#include "tests/support/MessageBoxScript.h"
#include "tools/benchdb/BenchForm.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"
#include "workshop/frmAccept.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"
#include "workshop/frmValue.h"

#include "controls/proxies/Controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kWindowGoalMs = 150;
constexpr double kPreviewGoalMs = 300;
constexpr double kQueryGoalMs = 150;
constexpr double kFirstGoalMs = 300;
const char* const kFirstWindow = "QORVANE_FIRST_WINDOW";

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

// A query window: its search over the range, whether every row is in,
// reading the rest now.
struct Query {
    QString what;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget&)> search;
    std::function<bool(QWidget&)> complete;
    std::function<void(QWidget&)> readAll;
};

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

    // The child of a first-opening run: that window once, its time, no more.
    if (qEnvironmentVariableIsSet(kFirstWindow)) {
        const QString name = qEnvironmentVariable(kFirstWindow);
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(name, nullptr));
        if (!window) return 1;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        Prepare(*window);
        window->show();
        window->repaint();
        std::printf("first %.1f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
        window.reset();
        gobjDataAccess = nullptr;
        return 0;
    }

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

    // The query windows over eleven years, up to the last day of the data.
    QDate last;
    {
        qbenchdb::RawStatement st(*db, "Select Max(dtmAccept) From tb_Work_Main");
        if (st.Step()) last = QDate::fromString(QString::fromUtf8(st.Text(0)).left(10), Qt::ISODate);
    }
    if (!last.isValid()) last = QDate::currentDate();
    const QDate first = last.addYears(-11);
    const auto report = [&](const char* name) {
        return Query{
            QString::fromLatin1(name),
            [name, first, last]() -> std::unique_ptr<QWidget> {
                const reports::ReportMember* member = reports::FindReportMember(QString::fromLatin1(name));
                if (!member) return nullptr;
                auto w = std::make_unique<reports::frmReport>(*member);
                w->Form_Load();
                w->optCondition[0]->setValue(true);
                w->dtpBegin->setValue(first);
                w->dtpEnd->setValue(last);
                return w;
            },
            [](QWidget& w) { static_cast<reports::frmReport&>(w).cmdSearch_Click(); },
            [](QWidget& w) { return static_cast<reports::frmReport&>(w).ReadComplete(); },
            [](QWidget& w) { static_cast<reports::frmReport&>(w).ReadAll(); }};
    };
    const std::vector<Query> queries = {
        {QStringLiteral("frmRevisit"),
         [first, last]() -> std::unique_ptr<QWidget> {
             auto w = std::make_unique<frmRevisit>();
             w->Form_Load();
             w->dtpBegin->setValue(first);
             w->dtpEnd->setValue(last);
             return w;
         },
         [](QWidget& w) { static_cast<frmRevisit&>(w).cmdSearch_Click(); },
         [](QWidget& w) { return static_cast<frmRevisit&>(w).OrdersComplete(); },
         [](QWidget& w) { static_cast<frmRevisit&>(w).ReadAllOrders(); }},
        report("frmRptAccept"),
        report("frmRptSett"),
        report("frmRptWill"),
    };
    std::printf("\nqueries from %s to %s\n", first.toString(Qt::ISODate).toUtf8().constData(),
                last.toString(Qt::ISODate).toUtf8().constData());
    for (const Query& q : queries) {
        boxes.clear();
        std::vector<double> shown, whole;
        bool made = true;
        for (int run = 0; run <= args.runs && made; ++run) {
            // A window of its own each run: the first query after opening it.
            std::unique_ptr<QWidget> window = q.make();
            if (!window) {
                made = false;
                break;
            }
            window->show();
            window->repaint();
            QElapsedTimer timer;
            timer.start();
            q.search(*window);
            window->repaint();
            const double firstMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            q.readAll(*window);
            const double wholeMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            if (!q.complete(*window)) std::printf("%s: the read did not end\n", q.what.toUtf8().constData());
            if (run == 0) continue;   // the warm-up
            shown.push_back(firstMs);
            whole.push_back(wholeMs);
        }
        if (!made) {
            std::printf("%s: no such window\n", q.what.toUtf8().constData());
            allMet = false;
            continue;
        }
        if (boxes.calls().size() > 0) std::printf("%s: %zu message boxes\n", q.what.toUtf8().constData(), boxes.calls().size());
        const qbenchdb::Timing t = qbenchdb::TimingOf(shown);
        qbenchdb::PrintTiming((q.what + QStringLiteral(" read whole")).toUtf8().constData(), qbenchdb::TimingOf(whole));
        allMet &= qbenchdb::PrintResult(QStringLiteral("query %1 over eleven years, first screenful").arg(q.what),
                                        t.medianMs, "ms", kQueryGoalMs);
    }

    // First openings, each in a fresh process (its median over the runs).
    std::printf("\nfirst openings in a fresh process\n");
    for (const QString& name : common::RegisteredWindows()) {
        std::vector<double> firsts;
        for (int run = 0; run < std::min(args.runs, 3); ++run) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kFirstWindow), name);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {args.path, QStringLiteral("1")});
            if (!child.waitForFinished(60000)) child.kill();
            const QString out = QString::fromUtf8(child.readAllStandardOutput());
            const qsizetype at = out.lastIndexOf(QStringLiteral("first "));
            if (at >= 0) firsts.push_back(out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).toDouble());
        }
        if (firsts.empty()) continue;   // a window that does not open alone
        allMet &= qbenchdb::PrintResult(QStringLiteral("first opening of ") + name, qbenchdb::TimingOf(firsts).medianMs,
                                        "ms", kFirstGoalMs);
    }
    gobjDataAccess = nullptr;
    return allMet ? 0 : 1;
}
