// Start-up: a second copy, a missing database, a cancelled login, an error
// on the way, and the way through to the main window; the event boundary.

#include "common/modVar.h"
#include "shell/QorvaneApp.h"
#include "shell/frmLogin.h"
#include "shell/frmMDI.h"
#include "shell/modSubMain.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/vkPressProxy.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qv::test::AppTest;

const QString RunTimeError = QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。");

class StartUp : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetMain(QStringLiteral("blnIsAutoLogi=0,strAutoCode='',strAutoPswd='',intModeQuer=0,blnIsNotice=0"));
        m_logins = 0;
        m_keep = gobjDataAccess;
    }
    void TearDown() override {
        delete shell::frmMDI::current();
        modSubMain::SetLogin({});
        modSubMain::ReleaseInstanceLock();
        gobjDataAccess = m_keep;
        gobjDataAccess->CreaConnCommon();
        AppTest::TearDown();
    }
    void CountLogins(bool result) {
        modSubMain::SetLogin([this, result] {
            ++m_logins;
            return result;
        });
    }

    int m_logins = 0;
    qv::ComPtr<vkStore::_QoraDataAccess> m_keep;
};

TEST_F(StartUp, ASecondCopyIsRefused) {
    QLockFile first(modSubMain::InstanceLockPath());
    ASSERT_TRUE(first.tryLock(0));
    CountLogins(true);
    EXPECT_FALSE(modSubMain::Main());
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("系统已经运行。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(m_logins, 0);
    EXPECT_EQ(shell::frmMDI::current(), nullptr);
}

// The lock a copy leaves when it is killed: the lock as a copy writes it,
// naming a process that has ended.
void LeaveLockOfAKilledCopy() {
    const QString path = modSubMain::InstanceLockPath();
    QByteArray contents;
    {
        QLockFile own(path);
        ASSERT_TRUE(own.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    contents = QByteArray::number(child) + contents.mid(contents.indexOf('\n'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    ASSERT_EQ(file.write(contents), contents.size());
}

// Starts the program with every write failing, as on a full disk.
bool MainOnAFullDisk() {
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    if (getrlimit(RLIMIT_FSIZE, &before) != 0) return false;
    rlimit full = before;
    full.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) return false;
    const bool started = modSubMain::Main();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    return started;
}

// A disk too full to write the lock on: the program cannot tell a second
// copy, says why and stops. So too when the lock there is one a copy left
// as it was killed: no copy runs, and none is said to.
TEST_F(StartUp, WithoutRoomForTheLockTheProgramSaysWhyAndStops) {
    for (const bool killedBefore : {false, true}) {
        SCOPED_TRACE(killedBefore ? "lock of a killed copy" : "no lock");
        m_script.clear();
        if (killedBefore) LeaveLockOfAKilledCopy();
        CountLogins(true);
        EXPECT_FALSE(MainOnAFullDisk());
        EXPECT_EQ(m_logins, 0);
        EXPECT_EQ(shell::frmMDI::current(), nullptr);
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_TRUE(m_script.calls()[0].message.startsWith(QStringLiteral("无法在数据目录中写入运行标记文件")));
        EXPECT_EQ(m_script.calls()[0].style, 16);
        EXPECT_EQ(m_script.calls()[0].detail, QDir::toNativeSeparators(modSubMain::InstanceLockPath()));
        // Nothing of this start's own lock stays.
        EXPECT_EQ(QFileInfo::exists(modSubMain::InstanceLockPath()), killedBefore);
    }
    // With room again the killed copy's lock is no hindrance: the start
    // goes on to the login.
    m_script.clear();
    m_logins = 0;
    CountLogins(false);
    EXPECT_FALSE(modSubMain::Main());
    EXPECT_EQ(m_logins, 1);
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(StartUp, AMissingDatabaseEndsWithoutLogin) {
    const QString database = qdb::DatabaseFile();
    QTemporaryDir empty;
    qdb::SetDatabaseFile(empty.filePath(QStringLiteral("DATA/Qorvane.db")));
    CountLogins(true);
    const bool started = modSubMain::Main();
    qdb::SetDatabaseFile(database);
    EXPECT_FALSE(started);
    EXPECT_EQ(m_logins, 0);
    // The database object's own report is the only message.
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_TRUE(m_script.calls()[0].message.startsWith(QStringLiteral("创建数据连接失败")));
    EXPECT_EQ(shell::frmMDI::current(), nullptr);
}

TEST_F(StartUp, ACancelledLoginEnds) {
    bool sawLogin = false;
    QTimer::singleShot(0, [&] {
        if (auto* login = qobject_cast<frmLogin*>(QApplication::activeModalWidget())) {
            sawLogin = true;
            QTest::mouseClick(login->cmdCancel->widget(), Qt::LeftButton);
        }
    });
    EXPECT_FALSE(modSubMain::Main());
    EXPECT_TRUE(sawLogin);
    EXPECT_EQ(shell::frmMDI::current(), nullptr);
    // The lock went with the ended start-up: a new start is no second copy.
    QLockFile again(modSubMain::InstanceLockPath());
    EXPECT_TRUE(again.tryLock(0));
}

TEST_F(StartUp, ThroughToTheMainWindow) {
    // Automatic login as user 1 (its code and stored hash): no window.
    const QString hash = s_db->scalar(QStringLiteral("Select strPassword From tb_sys_user Where ID=1")).toText();
    s_db->exec(QStringLiteral("Update tb_sys_Main Set blnIsAutoLogi=1,strAutoCode='admin',strAutoPswd=?,intModeQuer=1 "
                              "Where ID=1"),
               {qv::Variant(hash)});
    gstrUserName.clear();
    ASSERT_TRUE(modSubMain::Main());
    shell::frmMDI* main = shell::frmMDI::current();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->lblSysUser()->text(), QStringLiteral("系统管理员"));
    EXPECT_EQ(gintQueryMode, 1);
    EXPECT_TRUE(modSubMain::Running());
    // While it runs, the same installation cannot start again.
    QLockFile second(modSubMain::InstanceLockPath());
    EXPECT_FALSE(second.tryLock(0));
}

TEST_F(StartUp, AnErrorOnTheWayEndsWithTheRunTimeMessage) {
    CountLogins(true);
    s_db->exec(QStringLiteral("Delete From tb_sys_Main"));   // the query mode cannot be read
    const bool started = modSubMain::Main();
    gobjDataAccess = m_keep;
    s_db->exec(QStringLiteral("Insert Into tb_sys_Main (ID) Values (1)"));
    EXPECT_FALSE(started);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, RunTimeError);
    EXPECT_EQ(m_script.calls()[0].style, 16);
    EXPECT_EQ(m_script.calls()[0].title, QString());
    EXPECT_EQ(shell::frmMDI::current(), nullptr);
}

TEST_F(StartUp, TheEventBoundaryCancelsTheOpenUnitOfWork) {
    shell::frmMDI main;
    main.show();
    gobjDataAccess->StartTrans();
    s_db->exec(QStringLiteral("Insert Into tb_sys_user (strCode,strName) Values ('half','半途')"));
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        shell::QorvaneApp::HandleUnhandledError();
    }
    EXPECT_TRUE(s_db->scalar(QStringLiteral("Select ID From tb_sys_user Where strCode='half'")).isEmpty());
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, RunTimeError);
    EXPECT_EQ(m_script.calls()[0].style, 16);
    // The main window runs: the program goes on.
    EXPECT_FALSE(shell::QorvaneApp::StartupFailed());
    EXPECT_TRUE(main.isVisible());
}

} // namespace
