// The parts import program, a process of its own, beside the workshop
// program on one database. A save in the workshop program while the import
// runs: the import holds the write lock for its whole run, the save waits
// for it and then says so in one plain box, and nothing else follows. And
// the import's window as it opens: its frame, and the keyboard it takes
// from the window the clerk was typing in. The import program is the built
// one, started from a program folder of the test's own (its workbook, its
// database, its component libraries) and driven by real keys.

#include "tests/shell/AppFixture.h"
#include "tests/stockload/XlsxWriter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XInput.h"

#include "controls/proxies/Controls.h"
#include "masterdata/frmEditProv.h"
#include "masterdata/frmListDict.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// Xlib last: its macros would spoil Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>


namespace {

namespace x = qv::test::x;
using namespace stockload::test;

// The process that holds the database's write lock; 0 when none does. In
// write-ahead-log mode a writer holds an exclusive lock on byte 120 of the
// shared-memory file beside the database for its whole transaction.
pid_t WriteLockHolder(const QString& database) {
    const int fd = ::open(QFile::encodeName(database + QStringLiteral("-shm")).constData(), O_RDONLY);
    if (fd < 0) return 0;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 120;
    lock.l_len = 1;
    const bool asked = ::fcntl(fd, F_GETLK, &lock) == 0;
    ::close(fd);
    return asked && lock.l_type != F_UNLCK ? lock.l_pid : 0;
}

class BusyDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qv::test::RegisterShellControls();
        qv::test::RegisterLibraries({QStringLiteral("vkNotice")});
    }

    // The import program's folder as the built program folder holds it: the
    // program, the component libraries it loads (only from its own folder),
    // the workbook and DATA/Qorvane.db, which is the test's database.
    bool MakeImportFolder(const QString& folder) {
        const QDir program(qv::test::ProgramDir());
        for (const char* file : {"vkStockLoad", "vkStore.so", "vkNotice.so"}) {
            const QString name = QString::fromLatin1(file);
            if (!QFile::copy(program.filePath(name), QDir(folder).filePath(name))) return false;
        }
        // One make, one model of many parts: a run long enough to be caught
        // holding the write lock (the test holds it there and ends it once
        // the save has been answered).
        std::vector<std::vector<XCell>> rows{{S(QStringLiteral("配件号")), S(QStringLiteral("名称")), S(QStringLiteral("价格"))}};
        for (int i = 1; i <= Rows; ++i)
            rows.push_back({S(QStringLiteral("P-%1").arg(i)), S(QStringLiteral("件%1").arg(i)), N(QStringLiteral("10"))});
        WriteXlsx(QDir(folder).filePath(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), rows}});
        // Its registration store, in a settings folder of its own.
        m_importEnv = QProcessEnvironment::systemEnvironment();
        m_importEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
        m_importEnv.insert(QStringLiteral("LD_LIBRARY_PATH"), program.path());
        for (const char* library : {"vkStore.so", "vkNotice.so"}) {
            QProcess regsvr;
            regsvr.setProcessEnvironment(m_importEnv);
            regsvr.start(program.filePath(QStringLiteral("regsvr")), {QDir(folder).filePath(QString::fromLatin1(library))});
            if (!regsvr.waitForFinished(30000) || regsvr.exitCode() != 0) return false;
        }
        return true;
    }

    static constexpr int Rows = 150000;
    qv::test::ShellDatabase m_db;
    QTemporaryDir m_settings;
    QProcessEnvironment m_importEnv;
};

// A property of an X window as 32-bit items (Xlib hands them as longs).
std::vector<unsigned long> Items(Display* d, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success && data) {
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        if (format == 32) items.assign(list, list + count);
        XFree(data);
    }
    return items;
}

// The window the window manager manages for the process, shown on the
// screen; 0 while there is none.
Window ShownWindowOf(Display* d, qint64 pid) {
    for (const unsigned long client : Items(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const std::vector<unsigned long> owner = Items(d, Window(client), "_NET_WM_PID", XA_CARDINAL);
        XWindowAttributes attributes{};
        if (!owner.empty() && qint64(owner.front()) == pid && XGetWindowAttributes(d, Window(client), &attributes)
            && attributes.map_state == IsViewable)
            return Window(client);
    }
    return 0;
}

// Whether a window of the process is on the screen (viewable), managed or
// not yet: searched down from the root through the window manager's frames.
bool OnScreen(Display* d, Window under, qint64 pid, int depth = 0) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, under, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        const std::vector<unsigned long> owner = Items(d, children[i], "_NET_WM_PID", XA_CARDINAL);
        found = (!owner.empty() && qint64(owner.front()) == pid) || (depth < 3 && OnScreen(d, children[i], pid, depth + 1));
    }
    if (children) XFree(children);
    return found;
}

// The clerk types in a window of the workshop program and starts the import
// program: its window opens with the close box alone on its frame (no
// minimise or maximise, whatever the window manager draws on a dialog), and
// it takes the keyboard as it opens, so the key the clerk types next, with
// no click, works it and reaches nothing else.
TEST_F(BusyDatabase, TheImportWindowOpensWithItsCloseBoxAloneAndTakesTheKeys) {
    ASSERT_TRUE(m_db.ok);
    const QString database = qdb::DatabaseFile();
    const QString folder = QFileInfo(QFileInfo(database).absolutePath()).absolutePath();
    ASSERT_TRUE(MakeImportFolder(folder));

    QWidget typing;
    auto* box = new QLineEdit(&typing);
    (new QVBoxLayout(&typing))->addWidget(box);
    typing.resize(300, 60);
    ASSERT_TRUE(x::ShowActive(&typing));
    x::Click(box);
    x::Type(QStringLiteral("ab"));

    QProcess import;
    import.setProcessEnvironment(m_importEnv);
    import.setProcessChannelMode(QProcess::ForwardedChannels);
    import.start(QDir(folder).filePath(QStringLiteral("vkStockLoad")));
    ASSERT_TRUE(import.waitForStarted());
    const auto end = qScopeGuard([&] {
        import.kill();
        import.waitForFinished();
    });
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const auto close = qScopeGuard([d] { XCloseDisplay(d); });
    // The clerk works on in the box while the import starts, up to the
    // moment its window comes on the screen: the window manager then takes
    // the window's coming for no reason to move the keyboard.
    QElapsedTimer starting;
    starting.start();
    while (!OnScreen(d, DefaultRootWindow(d), import.processId()) && starting.elapsed() < 60000) {
        x::Click(box);
        x::Type(QStringLiteral("x"));
    }
    Window window = 0;
    ASSERT_TRUE(x::WaitUntil([&] { return (window = ShownWindowOf(d, import.processId())) != 0; }, 60000))
        << "the import window never came on the screen";
    // Shown, it has the keyboard in a moment, on a busy machine too.
    QElapsedTimer shown;
    shown.start();
    EXPECT_TRUE(x::WaitUntil([&] { return x::KeyboardProcess() == import.processId(); }, 3000))
        << "the keys still go elsewhere " << shown.elapsed() << " ms after the import window came on the screen: "
        << x::KeyboardReport();

    EXPECT_TRUE(x::WaitUntil([&] { return x::ActiveWindow().pid == import.processId(); }))
        << "the window manager has not made the import window the active one: " << x::KeyboardReport();
    const QString typed = box->text();
    // In front of the clerk's window, drawn.
    const std::vector<unsigned long> stacking = Items(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    ASSERT_FALSE(stacking.empty());
    EXPECT_EQ(stacking.back(), window) << "the import window opened behind another";
    QStringList actions;
    for (const unsigned long action : Items(d, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        char* name = XGetAtomName(d, Atom(action));
        actions << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_ACTION_"));
        XFree(name);
    }
    EXPECT_TRUE(actions.contains(QStringLiteral("CLOSE"))) << actions.join(u' ').toStdString();
    for (const char* absent : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        EXPECT_FALSE(actions.contains(QLatin1String(absent))) << absent << " in " << actions.join(u' ').toStdString();

    // The window with its frame, as the screen shows it, kept for a look.
    Window frame = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, frame, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    XWindowAttributes at{};
    ASSERT_TRUE(XGetWindowAttributes(d, frame, &at));
    QImage picture;
    x::WaitUntil([&] {
        picture = QGuiApplication::primaryScreen()->grabWindow(0, at.x, at.y, at.width, at.height).toImage();
        return picture.pixelColor(picture.width() / 2, picture.height() - 40) != QColor(Qt::black);
    });
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    picture.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("stockload_program_frame.png")));

    // 关闭's key, typed by the X server's own test input as xdotool types
    // it, closes the import and nothing reaches the clerk's box.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+c")});
    ASSERT_TRUE(xdotool.waitForFinished(30000) && xdotool.exitCode() == 0) << xdotool.readAllStandardError().toStdString();
    EXPECT_TRUE(x::WaitUntil([&] { return import.state() == QProcess::NotRunning; }, 30000))
        << "the import window's 关闭 key did not reach it";
    x::Settle();
    EXPECT_EQ(box->text(), typed);
}

TEST_F(BusyDatabase, ASaveDuringAPartsImportIsOnePlainBox) {
    ASSERT_TRUE(m_db.ok);
    const QString database = qdb::DatabaseFile();
    const QString folder = QFileInfo(QFileInfo(database).absolutePath()).absolutePath();
    ASSERT_TRUE(MakeImportFolder(folder));

    // The supplier typed in, not yet saved.
    masterdata::frmListDict list;
    list.setDictEnum(9);
    masterdata::frmEditProv d;
    d.m_frmList = &list;
    d.setSaveMode(1);
    d.Form_Load();
    ASSERT_TRUE(x::ShowActive(&d));
    x::Click(d.txtCode->widget());
    x::Type(QStringLiteral("S1"));
    x::Click(d.txtProvide->widget());
    x::Type(QStringLiteral("Acme Parts"));

    // The import program, its workbook opened, the model ticked, the run
    // started: all by keys, as a user does it.
    QProcess import;
    import.setProcessEnvironment(m_importEnv);
    import.setProcessChannelMode(QProcess::ForwardedChannels);
    import.start(QDir(folder).filePath(QStringLiteral("vkStockLoad")));
    ASSERT_TRUE(import.waitForStarted());
    const auto end = qScopeGuard([&] {
        import.kill();
        import.waitForFinished();
    });
    // The keys go to the import's window once the X server sends them there;
    // the import takes them in the order they came.
    ASSERT_TRUE(x::WaitUntil([&] { return x::KeyboardProcess() == import.processId(); }, 10000))
        << x::KeyboardReport();
    for (const char* key : {"Down", "Tab", "Right", "Right", "Right", "space", "alt+i"}) x::Key(QString::fromLatin1(key));
    // It reads the workbook through for its count of parts first, keys
    // held meanwhile: a while on a busy machine.
    if (!x::WaitUntil([&] { return WriteLockHolder(database) == import.processId(); }, 60000)) {
        // The screen as it then stood, for a look at where the keys went.
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("busy_import_not_started.png")));
        FAIL() << "the import had not taken the database's write lock a minute after the keys that start it";
    }
    // Held there: a stopped process keeps its locks, so the save meets the
    // run however fast this machine writes the rest of it.
    ASSERT_EQ(::kill(pid_t(import.processId()), SIGSTOP), 0);

    // Every window that comes up modal is noted and answered with Enter.
    struct Box {
        QString text;
        bool importRan;
    };
    std::vector<Box> boxes;
    QWidget* answered = nullptr;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered || !modal->isActiveWindow()) return;
        answered = modal;
        const auto* text = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
        boxes.push_back({text ? text->text() : modal->windowTitle(), WriteLockHolder(database) == import.processId()});
        x::Key(QStringLiteral("Return"));
    });
    watch.start(20);
    // Back to the supplier, in front of the import window, and 确定.
    ASSERT_TRUE(x::ShowActive(&d));
    x::Click(d.cmdSave->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return !boxes.empty() && !QApplication::activeModalWidget(); }, 15000));
    // The save's click has been handled whole once no box is up: a second
    // box would have come in it.
    x::Settle();
    watch.stop();

    QStringList texts;
    for (const Box& box : boxes) texts << box.text;
    ASSERT_EQ(boxes.size(), 1u) << texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(boxes[0].text, QStringLiteral("另一个程序（如配件导入程序）正在写入数据库，请等它完成后再试。"));
    EXPECT_TRUE(boxes[0].importRan);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtCode->Text(), QStringLiteral("S1"));
    EXPECT_EQ(d.txtProvide->Text(), QStringLiteral("Acme Parts"));
    EXPECT_EQ(m_db.scalar(QStringLiteral("Select Count(*) From tb_dict_provide")).toLong(), 0);

    // With the import program gone the same save goes through.
    import.kill();
    import.waitForFinished();
    ASSERT_TRUE(x::WaitUntil([&] { return WriteLockHolder(database) == 0; }));
    x::Click(d.cmdSave->widget());
    EXPECT_TRUE(x::WaitUntil([&] {
        return m_db.scalar(QStringLiteral("Select Count(*) From tb_dict_provide Where strProvide='Acme Parts'")).toLong() == 1;
    }));
}

} // namespace
