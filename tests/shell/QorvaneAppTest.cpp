// The event boundary of the program's application object: an error that no
// handler trapped stops at the event that raised it. This program has its
// own main, since the boundary belongs to the application object itself.

#include "shell/QorvaneApp.h"

#include "controls/proxies/vkPressProxy.h"
#include "grid/vaSpread.h"
#include "platform/ui/EventBoundary.h"
#include "shell/frmMDI.h"
#include "tests/shell/ShellDatabase.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

#include "platform/com/Registry.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <new>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

const QString RunTimeError = QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。");

// A button of a window whose Click handler fails with an error it does not
// trap (a database error, a value of the wrong kind). It ends where the
// button raised the event: nothing of it passes through Qt's event
// delivery, which cannot carry it (under the leak checker the mouse event
// Qt was delivering would be left behind).
struct FailingButton {
    explicit FailingButton(QWidget* window) : button(new qv::ctl::vkPressProxy(window, QStringLiteral("cmdOK"), nullptr)) {
        button->move(0, 0, 90 * 15, 26 * 15);
        QObject::connect(button, &qv::ctl::vkPressProxy::Click, [this] {
            ++clicks;
            throw std::runtime_error("an error no handler traps");
        });
    }
    void click() const { QTest::mouseClick(button->widget(), Qt::LeftButton, {}, QPoint(5, 5)); }

    qv::ctl::vkPressProxy* button;   // the window's
    int clicks = 0;
};

TEST(EventBoundary, WhileTheMainWindowRunsTheProgramGoesOn) {
    qv::test::RegisterLibraries({QStringLiteral("vkPress"), QStringLiteral("vkCaption"), QStringLiteral("vkImage")});
    qv::test::MessageBoxScript script;
    shell::frmMDI main;
    main.show();
    QWidget window;
    FailingButton failing(&window);
    window.show();
    failing.click();
    failing.click();
    EXPECT_EQ(failing.clicks, 2);
    ASSERT_EQ(script.calls().size(), 2u);
    EXPECT_EQ(script.calls()[0].message, RunTimeError);
    EXPECT_EQ(script.calls()[0].style, 16);
    EXPECT_FALSE(shell::QorvaneApp::StartupFailed());
    EXPECT_TRUE(main.isVisible());
}

// A window's own handler of one of its events (its closing, its painting)
// that lets an error out: the error ends at the application object, one box
// says the program met an error, and the program goes on. A key handler's
// error ends there too; it is no row here, as Qt's delivery of a key keeps
// a guard on its receiver that an error passing through leaves behind,
// which the leak checker would count against the test.
class WindowFailingOnce : public QWidget {
public:
    WindowFailingOnce() { resize(200, 100); }
    // The next event of that type fails.
    void failNext(QEvent::Type type) { m_failing = type; }
    int failures = 0;

protected:
    void closeEvent(QCloseEvent*) override { fail(QEvent::Close); }
    void paintEvent(QPaintEvent*) override { fail(QEvent::Paint); }

private:
    void fail(QEvent::Type type) {
        if (type != m_failing) return;
        m_failing = QEvent::None;
        ++failures;
        throw std::runtime_error("an error the window's handler does not trap");
    }
    QEvent::Type m_failing = QEvent::None;
};

TEST(EventBoundary, AWindowsOwnCloseOrPaintHandlerSaysOnceAndTheProgramGoesOn) {
    qv::test::RegisterLibraries({QStringLiteral("vkPress"), QStringLiteral("vkCaption"), QStringLiteral("vkImage")});
    shell::frmMDI main;
    main.show();
    const struct {
        const char* handler;
        QEvent::Type type;
        std::function<void(QWidget&)> raise;
    } handlers[] = {
        {"its closing", QEvent::Close, [](QWidget& w) { w.close(); }},
        {"its painting", QEvent::Paint, [](QWidget& w) { w.repaint(); }},
    };
    for (const auto& h : handlers) {
        SCOPED_TRACE(h.handler);
        qv::test::MessageBoxScript script;
        WindowFailingOnce window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.failNext(h.type);
        EXPECT_NO_THROW(h.raise(window));
        EXPECT_EQ(window.failures, 1);
        EXPECT_EQ(script.calls().size(), 1u) << "the error was said " << script.calls().size() << " times";
        for (const auto& call : script.calls()) {
            EXPECT_EQ(call.message, RunTimeError);
            EXPECT_EQ(call.style, 16);
        }
        EXPECT_FALSE(shell::QorvaneApp::StartupFailed());
        EXPECT_TRUE(main.isVisible());
    }
}

// A handler connected to a signal of Qt's own widgets, or one the program
// raises itself rather than through an event (a button pressed by code, a
// box ticked), ends at the boundary in its own frame: nothing reaches the
// code that raised the signal, and the program goes on. An argument the
// handler sets by reference (the grid's key code) reaches that code.
TEST(EventBoundary, AHandlerEndsAtItsOwnConnectionWhateverRaisedItsSignal) {
    qv::test::RegisterLibraries({QStringLiteral("vkPress"), QStringLiteral("vkCaption"), QStringLiteral("vkImage")});
    qv::test::MessageBoxScript script;
    shell::frmMDI main;
    main.show();
    QWidget window;
    auto* tool = new QToolButton(&window);
    auto* tick = new QCheckBox(&window);
    int runs = 0;
    qv::ui::Connect(tool, &QToolButton::clicked, &window, [&runs] {
        ++runs;
        throw std::bad_alloc();
    });
    qv::ui::Connect(tick, &QCheckBox::toggled, &window, [&runs](bool) {
        ++runs;
        throw std::runtime_error("an error no handler traps");
    });
    window.show();
    EXPECT_NO_THROW(tool->click());
    EXPECT_NO_THROW(tick->setChecked(true));
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(script.calls().size(), 2u);
    for (const auto& call : script.calls()) EXPECT_EQ(call.message, RunTimeError);
    EXPECT_FALSE(shell::QorvaneApp::StartupFailed());

    vaSpread grid;
    qv::ui::Connect(&grid, &vaSpread::KeyDown, &window, [](int& keyCode, int) { keyCode = 0; });
    int keyCode = Qt::Key_Delete;
    emit grid.KeyDown(keyCode, 0);
    EXPECT_EQ(keyCode, 0);
}

TEST(EventBoundary, BeforeTheMainWindowStartUpEnds) {
    qv::test::RegisterLibraries({QStringLiteral("vkPress")});
    qv::test::MessageBoxScript script;
    QDialog login;
    FailingButton failing(&login);
    QTimer::singleShot(0, &login, [&failing] { failing.click(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &login, [&login] {
        ADD_FAILURE() << "the modal window stayed open";
        login.reject();
    });
    guard.start(2000);
    login.exec();
    EXPECT_EQ(failing.clicks, 1);
    EXPECT_TRUE(shell::QorvaneApp::StartupFailed());
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, RunTimeError);
}

// A save that waits for another program's write (the parts import) holds
// the event loop: a timer due meanwhile, which reads through the database
// object, runs after the save and not inside the engine's wait, where the
// connection must not be used. The save stores once the other write ends.
TEST(BusyWait, NothingReachesTheDatabaseWhileASaveWaits) {
    qv::test::ShellDatabase db;
    ASSERT_TRUE(db.ok);
    qv::test::MessageBoxScript boxes;
    const auto import = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
    import->Begin();
    import->Execute(QStringLiteral("Insert Into tb_dict_provide (strCode, strProvide) Values ('I1', '导入公司')"));
    bool saving = false;
    int reads = 0, readsInTheSave = 0;
    qv::Variant read;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&] {
        ++reads;
        if (saving) ++readsInTheSave;
        try {
            read = db.scalar(QStringLiteral("Select Count(*) From tb_dict_provide"));
        } catch (...) {
            ADD_FAILURE() << "the read failed";
        }
    });
    due.start(0);
    std::jthread ends([import] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        import->Commit();
    });
    saving = true;
    const int stored = db.exec(QStringLiteral("Insert Into tb_dict_provide (strCode, strProvide) Values ('S1', '配件公司')"));
    saving = false;
    ends.join();
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(readsInTheSave, 0);
    for (const auto& box : boxes.calls()) ADD_FAILURE() << "a box: " << box.message.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reads == 1; }, 2000));
    EXPECT_EQ(read.toLong(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From tb_dict_provide Where strProvide='配件公司'")).toLong(), 1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::QorvaneApp app(argc, argv);
    QTemporaryDir settings;
    qv::com::SetSettingsDirectory(settings.path());
    qv::com::SetLibraryDirectory(QStringLiteral(QORVANE_BIN_DIR));
    qv::com::AddLibraryDirectory(QStringLiteral(QORVANE_TESTS_BIN_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
