// The parts import window on a real display: what the screen shows of a run
// (its progress, log, status and button as the run goes and at its end) and
// a press on the button that reaches the program only after the run ended.
// Each test is its own process, so each run here is the first of its program.

#include "tests/shell/ShellDatabase.h"
#include "tests/stockload/XlsxWriter.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XInput.h"
#include "tools/stockload/frmMain.h"

#include "common/modMiniTools.h"
#include "grid/vaSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Xlib last: its macros would spoil Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace x = qv::test::x;
using namespace stockload::test;

class StockLoadScreen : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::RegisterLibraries({QStringLiteral("vkNotice")});
        ASSERT_TRUE(m_db.ok);
        modMiniTools::SetToday(QDate(2026, 3, 15));
        // A sheet long enough for a run of many frames, one part without a number.
        std::vector<std::vector<XCell>> rows{{S(QStringLiteral("配件号")), S(QStringLiteral("名称")), S(QStringLiteral("价格"))}};
        rows.push_back({{}, S(QStringLiteral("无号件")), N(QStringLiteral("1"))});
        for (int i = 1; i < Rows; ++i)
            rows.push_back({S(QStringLiteral("P-%1").arg(i)), S(QStringLiteral("件%1").arg(i)), N(QStringLiteral("10"))});
        WriteXlsx(m_dir.filePath(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), rows}});

        m_window = std::make_unique<stockload::frmMain>(m_dir.path());
        ASSERT_TRUE(m_window->Form_Load());
        ASSERT_TRUE(x::ShowActive(m_window.get()));
        auto* files = child<QComboBox>("cboFiles");
        files->setCurrentIndex(files->findText(QStringLiteral("丰田")));
        emit files->activated(files->currentIndex());
        child<vaSpread>("spdModel")->model().setText(1, 3, QStringLiteral("1"));
        x::Settle();
    }
    void TearDown() override { modMiniTools::SetToday(std::nullopt); }

    template <class T> T* child(const char* name) {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    int parts() { return m_db.scalar(QStringLiteral("Select Count(*) From tb_dict_part")).toLong(); }
    bool finished() { return !m_window->Importing() && child<QLabel>("Panel1")->text() == QStringLiteral("配件导入完成。"); }

    // What the screen shows of a widget is what the widget draws now.
    static void ExpectShown(QWidget* widget, const char* name) {
        const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage shown;
        // The window system takes a moment to show what was drawn.
        x::WaitUntil([&] {
            shown = x::Grab(widget).convertToFormat(QImage::Format_RGB32);
            return shown == drawn;
        });
        EXPECT_TRUE(shown == drawn) << name << " on the screen is not what it draws";
    }

    static constexpr int Rows = 3000;
    QTemporaryDir m_dir;
    qv::test::ShellDatabase m_db;
    qv::test::MessageBoxScript m_script;
    std::unique_ptr<stockload::frmMain> m_window;
};

TEST_F(StockLoadScreen, TheFirstRunIsDrawnAsItGoesAndAtItsEnd) {
    auto* log = child<QListWidget>("lstInfo");
    auto* progress = child<QProgressBar>("psbMain");
    // Screen grabs while the run goes: the row label, the progress bar and
    // the log are drawn as they change, not only at the first row. The run
    // draws a frame at most every 100 ms, longer apart where drawing is slow
    // (a second at most), and its rows are faster than that: a pause of a
    // second after each grab lets the next row draw one, however fast or
    // busy the machine, so a frame falls between any two grabs.
    std::vector<QImage> seen;
    int grabs = 0;
    const auto watch = QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        if (value == 0 || value % 500 != 0) return;
        ++grabs;
        seen.push_back(x::Grab(progress).convertToFormat(QImage::Format_RGB32));
        QThread::msleep(1000);
    });
    x::Click(child<QPushButton>("cmdImport"));
    ASSERT_TRUE(x::WaitUntil([&] { return finished(); }, 60000));
    QObject::disconnect(watch);
    ASSERT_GE(grabs, 3);
    // The bar on the screen grows from grab to grab.
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1] ? 1 : 0;
    EXPECT_GE(changes, 2);

    EXPECT_EQ(log->count(), Rows);
    EXPECT_EQ(child<QLabel>("Panel2")->text(), QStringLiteral("共导入配件信息%1条。").arg(Rows));
    EXPECT_EQ(child<QPushButton>("cmdImport")->text(), QStringLiteral("执行导入(&I)"));
    for (const char* name : {"Panel1", "Panel2", "lstInfo", "cmdImport", "cmdExit", "lblInfo"})
        ExpectShown(child<QWidget>(name), name);
    EXPECT_FALSE(progress->isVisible());
}

// A press the user made on 取消导入 as the last rows ran reaches the program
// after the run has ended: it asks nothing and starts no second run.
TEST_F(StockLoadScreen, ACancelPressArrivingAfterTheEndStartsNothing) {
    auto* button = child<QPushButton>("cmdImport");
    auto* progress = child<QProgressBar>("psbMain");
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    x::MoveTo(button);
    // At the last row the press goes to the X server, which hands it to the
    // program once the run no longer turns the event loop.
    const auto late = QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        if (value != Rows) return;
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    });
    x::Click(button);
    ASSERT_TRUE(x::WaitUntil([&] { return finished(); }, 60000));
    QObject::disconnect(late);
    x::Settle();
    XCloseDisplay(display);

    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_FALSE(m_window->Importing());
    EXPECT_EQ(parts(), Rows);
    EXPECT_EQ(child<QListWidget>("lstInfo")->count(), Rows);
    EXPECT_EQ(child<QLabel>("Panel1")->text(), QStringLiteral("配件导入完成。"));
    EXPECT_EQ(button->text(), QStringLiteral("执行导入(&I)"));
    ExpectShown(button, "cmdImport");
    ExpectShown(child<QLabel>("Panel1"), "Panel1");

    // A click made after the end is a new run.
    x::Click(button);
    ASSERT_TRUE(x::WaitUntil([&] { return finished() && parts() == Rows + 1; }, 60000));
}

// A double-click on 取消导入 during the last rows that reaches the program only
// after the run has ended, as when the window manager holds the presses on a
// busy machine: made before the end, by the X server's time stamps, it asks
// nothing and starts no second run, however late it comes.
TEST_F(StockLoadScreen, PressesMadeBeforeTheEndStartNothingHoweverLateTheyArrive) {
    auto* button = child<QPushButton>("cmdImport");
    auto* progress = child<QProgressBar>("psbMain");
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // The window manager holds the presses on the window itself: this
    // connection holds them before it, from the root window.
    const Window window = DefaultRootWindow(display);
    x::MoveTo(button);
    // Once the run goes, this connection holds every press until it lets it
    // go, as a window manager does (a passive grab that freezes the
    // pointer); near the end the double-click is made.
    static bool grabRefused = false;
    grabRefused = false;
    const auto previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) {
        grabRefused = true;
        return 0;
    });
    const auto late = QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        if (value == 1) {
            XGrabButton(display, Button1, 0, window, False, ButtonPressMask | ButtonReleaseMask, GrabModeSync,
                        GrabModeAsync, None, None);
            XSync(display, False);
        } else if (value == Rows - 100) {
            for (int click = 0; click < 2; ++click) {
                XTestFakeButtonEvent(display, 1, True, CurrentTime);
                XTestFakeButtonEvent(display, 1, False, CurrentTime);
            }
            XSync(display, False);
        }
    });
    x::Click(button);
    ASSERT_TRUE(x::WaitUntil([&] { return finished(); }, 60000));
    QObject::disconnect(late);
    XSetErrorHandler(previousHandler);
    ASSERT_FALSE(grabRefused) << "the X server refused the grab";
    // The run has ended: the presses held go on to the program, one by one.
    int released = 0;
    EXPECT_TRUE(x::WaitUntil([&] {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ButtonPress) continue;
            XAllowEvents(display, ReplayPointer, event.xbutton.time);
            ++released;
        }
        XFlush(display);
        return released == 2;
    }, 10000)) << released << " presses let go";
    XUngrabButton(display, Button1, 0, window);
    XSync(display, False);
    x::Settle();
    XCloseDisplay(display);

    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_FALSE(m_window->Importing());
    EXPECT_EQ(parts(), Rows);
    EXPECT_EQ(child<QListWidget>("lstInfo")->count(), Rows);
    EXPECT_EQ(child<QLabel>("Panel1")->text(), QStringLiteral("配件导入完成。"));
    EXPECT_EQ(child<QLabel>("Panel2")->text(), QStringLiteral("共导入配件信息%1条。").arg(Rows));

    // A click made after the end is a new run.
    x::Click(button);
    ASSERT_TRUE(x::WaitUntil([&] { return finished() && parts() == Rows + 1; }, 60000));
}

// A click on 关闭 or Esc made on the screen while a large workbook is read
// reaches the program during the reading, ends it there and closes the
// window: nothing is listed, nothing can be imported.
TEST_F(StockLoadScreen, ClosingOrEscOnTheScreenEndsAReading) {
    // A sheet that takes many frames to read.
    std::vector<std::vector<XCell>> rows{{S(QStringLiteral("配件号")), S(QStringLiteral("名称")), S(QStringLiteral("价格"))}};
    for (int i = 1; i <= 100000; ++i)
        rows.push_back({S(QStringLiteral("R-%1").arg(i)), S(QStringLiteral("件%1").arg(i)), N(QStringLiteral("10"))});
    WriteXlsx(m_dir.filePath(QStringLiteral("大表.xlsx")), {{QStringLiteral("凯美瑞"), rows}});
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "关闭");
        m_window = std::make_unique<stockload::frmMain>(m_dir.path());
        ASSERT_TRUE(m_window->Form_Load());
        ASSERT_TRUE(x::ShowActive(m_window.get()));
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        x::MoveTo(child<QPushButton>("cmdExit"));
        // Made as the bar first moves; the X server hands it on to the program.
        bool pressed = false;
        const auto during = QObject::connect(child<QProgressBar>("psbMain"), &QProgressBar::valueChanged, [&](int value) {
            if (pressed || value == 0) return;
            pressed = true;
            if (esc) {
                const KeyCode key = XKeysymToKeycode(display, XK_Escape);
                XTestFakeKeyEvent(display, key, True, CurrentTime);
                XTestFakeKeyEvent(display, key, False, CurrentTime);
            } else {
                XTestFakeButtonEvent(display, 1, True, CurrentTime);
                XTestFakeButtonEvent(display, 1, False, CurrentTime);
            }
            XSync(display, False);
        });
        auto* files = child<QComboBox>("cboFiles");
        files->setCurrentIndex(files->findText(QStringLiteral("大表")));
        emit files->activated(files->currentIndex());
        QObject::disconnect(during);
        x::Settle();
        XCloseDisplay(display);

        ASSERT_TRUE(pressed);
        EXPECT_EQ(child<vaSpread>("spdModel")->MaxRows(), 0) << "the reading went on to its end";
        EXPECT_FALSE(child<QPushButton>("cmdImport")->isEnabled());
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_TRUE(m_script.calls().empty());
        EXPECT_EQ(parts(), 0);
    }
}

// Keys typed while a workbook is read wait for its end and then act as typed,
// from the box the clerk chose it in, as the same keys typed once the sheets
// are listed: the clerk who chose the workbook by keys ticks its first sheet
// (Tab to the box beside, Right into the list and on to 是否导入) and starts
// the run before the sheets are listed. Acting at once, they went to
// controls the reading had greyed out or to the empty list, and were lost.
TEST_F(StockLoadScreen, KeysTypedWhileAWorkbookIsReadActOnceItIsRead) {
    // A small sheet to import, and a big one that takes many frames to read.
    std::vector<std::vector<XCell>> small{{S(QStringLiteral("配件号")), S(QStringLiteral("名称")), S(QStringLiteral("价格"))}};
    for (int i = 1; i <= 3; ++i)
        small.push_back({S(QStringLiteral("S-%1").arg(i)), S(QStringLiteral("小件%1").arg(i)), N(QStringLiteral("10"))});
    std::vector<std::vector<XCell>> big{small.front()};
    for (int i = 1; i <= 100000; ++i)
        big.push_back({S(QStringLiteral("R-%1").arg(i)), S(QStringLiteral("件%1").arg(i)), N(QStringLiteral("10"))});
    WriteXlsx(m_dir.filePath(QStringLiteral("大表.xlsx")), {{QStringLiteral("雅力士"), small}, {QStringLiteral("凯美瑞"), big}});
    m_window = std::make_unique<stockload::frmMain>(m_dir.path());
    ASSERT_TRUE(m_window->Form_Load());
    ASSERT_TRUE(x::ShowActive(m_window.get()));
    auto* files = child<QComboBox>("cboFiles");
    files->setFocus();
    x::Settle();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto key = [display](KeySym sym, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down, CurrentTime);
    };
    // Typed as the bar first moves; the X server hands them on at once.
    bool typed = false;
    const auto during = QObject::connect(child<QProgressBar>("psbMain"), &QProgressBar::valueChanged, [&](int value) {
        if (typed || value == 0) return;
        typed = true;
        for (const KeySym sym : {XK_Tab, XK_Right, XK_Right, XK_Right, XK_space}) {
            key(sym, true);
            key(sym, false);
        }
        key(XK_Alt_L, true);
        key(XK_i, true);
        key(XK_i, false);
        key(XK_Alt_L, false);
        XSync(display, False);
    });
    files->setCurrentIndex(files->findText(QStringLiteral("大表")));
    emit files->activated(files->currentIndex());
    QObject::disconnect(during);
    XCloseDisplay(display);
    ASSERT_TRUE(typed);

    EXPECT_TRUE(x::WaitUntil([&] { return finished(); }, 30000)) << child<QLabel>("Panel1")->text().toStdString();
    EXPECT_EQ(child<vaSpread>("spdModel")->model().text(1, 3), QStringLiteral("1"));
    EXPECT_EQ(child<vaSpread>("spdModel")->model().text(2, 3), QString());
    EXPECT_FALSE(child<QCheckBox>("chkSetPart")->isChecked());
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(parts(), 3);
}

// A workbook chosen by keys leaves the keyboard in the box once it is read,
// though the reading greyed the box out and so handed the keyboard on: the
// next Down chooses the next workbook. It stayed on the box beside, where
// Down went on into the sheets and chose nothing.
TEST_F(StockLoadScreen, TheNextDownAfterAReadingChoosesTheNextWorkbook) {
    std::vector<std::vector<XCell>> rows{{S(QStringLiteral("配件号")), S(QStringLiteral("名称")), S(QStringLiteral("价格"))}};
    rows.push_back({S(QStringLiteral("H-1")), S(QStringLiteral("本田件")), N(QStringLiteral("10"))});
    WriteXlsx(m_dir.filePath(QStringLiteral("本田.xlsx")), {{QStringLiteral("雅阁"), rows}});
    m_window = std::make_unique<stockload::frmMain>(m_dir.path());
    ASSERT_TRUE(m_window->Form_Load());
    ASSERT_TRUE(x::ShowActive(m_window.get()));
    auto* files = child<QComboBox>("cboFiles");
    ASSERT_EQ(files->count(), 2);
    files->setFocus();
    x::Settle();
    const auto listed = [&](const QString& sheet) {
        return x::WaitUntil([&] {
            return files->isEnabled() && child<vaSpread>("spdModel")->model().text(1, 1) == sheet;
        });
    };
    x::Key(QStringLiteral("Down"));
    ASSERT_TRUE(listed(QStringLiteral("卡罗拉")));
    EXPECT_TRUE(files->hasFocus());
    x::Key(QStringLiteral("Down"));
    EXPECT_TRUE(listed(QStringLiteral("雅阁")));
    EXPECT_EQ(files->currentText(), QStringLiteral("本田"));
    EXPECT_TRUE(m_script.calls().empty());
}

// A key typed ahead that chooses another workbook reads it before the next
// key acts; the keys typed during that reading act after those typed
// before it. Down and Tab typed during the first reading, space during the
// second: the second workbook is chosen, then Tab goes on from its box to
// the check box and space ticks it.
TEST_F(StockLoadScreen, KeysTypedAheadActInTheOrderTypedAcrossReadings) {
    std::vector<std::vector<XCell>> big{{S(QStringLiteral("配件号")), S(QStringLiteral("名称")), S(QStringLiteral("价格"))}};
    for (int i = 1; i <= 100000; ++i)
        big.push_back({S(QStringLiteral("R-%1").arg(i)), S(QStringLiteral("件%1").arg(i)), N(QStringLiteral("10"))});
    for (const char* book : {"A表.xlsx", "B表.xlsx"}) WriteXlsx(m_dir.filePath(QString::fromUtf8(book)), {{QStringLiteral("凯美瑞"), big}});
    m_window = std::make_unique<stockload::frmMain>(m_dir.path());
    ASSERT_TRUE(m_window->Form_Load());
    ASSERT_TRUE(x::ShowActive(m_window.get()));
    auto* files = child<QComboBox>("cboFiles");
    files->setFocus();
    x::Settle();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto type = [display](std::initializer_list<KeySym> keys) {
        for (const KeySym sym : keys) {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, CurrentTime);
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), False, CurrentTime);
        }
        XSync(display, False);
    };
    // Typed as the bar first moves in each reading.
    QStringList typedIn;
    const auto during = QObject::connect(child<QProgressBar>("psbMain"), &QProgressBar::valueChanged, [&](int value) {
        const QString book = files->currentText();
        if (value == 0 || typedIn.contains(book)) return;
        typedIn << book;
        if (book == QStringLiteral("A表")) type({XK_Down, XK_Tab});
        else type({XK_space});
    });
    files->setCurrentIndex(files->findText(QStringLiteral("A表")));
    emit files->activated(files->currentIndex());
    QObject::disconnect(during);
    x::Settle();
    XCloseDisplay(display);

    EXPECT_EQ(typedIn, QStringList({QStringLiteral("A表"), QStringLiteral("B表")}));
    EXPECT_EQ(files->currentText(), QStringLiteral("B表"));
    EXPECT_EQ(child<vaSpread>("spdModel")->MaxRows(), 1);
    EXPECT_TRUE(child<QCheckBox>("chkSetPart")->isChecked()) << "the keys acted out of the order typed";
    EXPECT_TRUE(m_script.calls().empty());
}

// The window asks its frame for the close box alone, and a fixed size: no
// minimise or maximise box. The window manager takes away the maximise box
// and the resizing border; openbox keeps minimising whatever a window asks.
// The picture is kept for a look at the whole window as the screen shows it.
TEST_F(StockLoadScreen, TheFrameHasOnlyItsCloseBox) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const Window window = static_cast<Window>(m_window->winId());
    // A property's items as longs (Xlib hands 32-bit items as longs).
    const auto property = [&](const char* name, Atom kind) {
        std::vector<long> items;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 64, False, kind, &type, &format, &count,
                               &after, &data) == Success && data) {
            const auto* list = reinterpret_cast<const long*>(data);
            items.assign(list, list + count);
            XFree(data);
        }
        return items;
    };
    QStringList actions;
    ASSERT_TRUE(x::WaitUntil([&] {
        actions.clear();
        for (const long action : property("_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
            char* name = XGetAtomName(d, static_cast<Atom>(action));
            actions << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_ACTION_"));
            XFree(name);
        }
        return !actions.isEmpty();
    }));
    // flags, functions, decorations: close (32) and no minimise (8) or
    // maximise (16) among the functions; no minimise (32) or maximise (64)
    // box among the decorations.
    const std::vector<long> hints = property("_MOTIF_WM_HINTS", XInternAtom(d, "_MOTIF_WM_HINTS", False));
    XCloseDisplay(d);
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints[1] & (8 | 16 | 32), 32) << hints[1];
    EXPECT_EQ(hints[2] & (32 | 64), 0) << hints[2];
    EXPECT_TRUE(actions.contains(QStringLiteral("CLOSE"))) << actions.join(u' ').toStdString();
    for (const char* absent : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        EXPECT_FALSE(actions.contains(QLatin1String(absent))) << absent;

    const QRect frame = m_window->frameGeometry();
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    m_window->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("stockload_frame.png")));
}
} // namespace
