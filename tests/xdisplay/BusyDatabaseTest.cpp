// A save in the workshop program while the parts import program, a process
// of its own, runs an import into the same database: the import holds the
// write lock for its whole run, the save waits for it and then says so in
// one plain box, and nothing else follows. The import program is the built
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>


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
    for (const char* key : {"Down", "Tab", "Right", "Right", "space", "alt+i"}) x::Key(QString::fromLatin1(key));
    // It reads the workbook through for its count of parts first, keys
    // held meanwhile: a while on a busy machine.
    ASSERT_TRUE(x::WaitUntil([&] { return WriteLockHolder(database) == import.processId(); }, 60000))
        << "the import had not taken the database's write lock a minute after the keys that start it";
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
