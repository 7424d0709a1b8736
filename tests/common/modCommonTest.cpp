// The message path: through the registered message box component, through
// the scripted one the tests use, and the caption setter of the dialogs.

#include "common/modCommon.h"
#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/ComModule.h"
#include "platform/com/Registry.h"
#include "platform/ui/TitleStripDialog.h"
#include "platform/value/ValueError.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int ErrorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const qv::ValueError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(ShowMessage, GoesThroughTheRegisteredMessageBox) {
    qv::test::RegisterLibraries({QStringLiteral("vkNotice")});
    QString title;
    QString pressed;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        poll.stop();
        title = w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        // 292: No is the default and has the focus; Enter answers No.
        pressed = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QTimer::singleShot(500, w, [w] {
            ADD_FAILURE() << "the message window stayed open";
            static_cast<QDialog*>(w)->reject();
        });
    });
    poll.start(10);
    EXPECT_EQ(modCommon::ShowMessage(QStringLiteral("是否确定要退出？"), 292, QStringLiteral("提示")), 7);
    EXPECT_EQ(title, QStringLiteral(" 提示"));
    EXPECT_EQ(pressed, QStringLiteral("cmdButton1"));

    // The box object is released after each message: none is kept for the next.
    void* library = dlopen(QFile::encodeName(qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox)).constData(),
                           RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnloadNow, nullptr);
    EXPECT_EQ(canUnloadNow(), qv::S_OK);
    dlclose(library);
}

TEST(ShowMessage, AnsweredByScript) {
    qv::test::MessageBoxScript script;
    script.answer(6).answer(2);
    EXPECT_EQ(modCommon::ShowMessage(QStringLiteral("删除这一行？"), 36), 6);
    EXPECT_EQ(modCommon::ShowMessage(QStringLiteral("重试？"), 5, QStringLiteral("提示"), QStringLiteral("细节")), 2);
    EXPECT_EQ(script.pendingAnswers(), 0);
    // Unanswered boxes answer as if closed without a button: never Yes.
    EXPECT_EQ(modCommon::ShowMessage(QStringLiteral("退出？"), 292), 7);
    EXPECT_EQ(modCommon::ShowMessage(QStringLiteral("已保存。"), 64), 1);
    EXPECT_EQ(modCommon::ShowMessage(QStringLiteral("继续？"), 3), 2);

    const std::vector<qv::test::MessageBoxCall> calls = script.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].message, QStringLiteral("删除这一行？"));
    EXPECT_EQ(calls[0].style, 36);
    EXPECT_EQ(calls[0].title, QString());
    EXPECT_EQ(calls[1].title, QStringLiteral("提示"));   // passed unchanged; the box adds the blank
    EXPECT_EQ(calls[1].detail, QStringLiteral("细节"));
    script.clear();
    EXPECT_TRUE(script.calls().empty());
}

TEST(ShowMessage, ScriptGivesBackTheRealMessageBox) {
    qv::test::RegisterLibraries({QStringLiteral("vkNotice")});
    const QString real = qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox);
    {
        qv::test::MessageBoxScript script;
        EXPECT_NE(qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox), real);
    }
    EXPECT_EQ(qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox), real);
    EXPECT_EQ(qv::com::ClsidFromProgId(vkNotice::ProgId_QoraMsgBox), vkNotice::CLSID_QoraMsgBox);
}

TEST(ShowMessage, NoMessageBoxRegisteredThrows) {
    qv::com::UnregisterClass(vkNotice::CLSID_QoraMsgBox);
    EXPECT_EQ(ErrorNumber([] { modCommon::ShowMessage(QStringLiteral("x"), 0); }), 429);
}

// Two program folders under one login: a program of the first keeps its
// message box while the second folder's parts import registers that
// folder's libraries, and after the second folder is gone again.
TEST(ShowMessage, AProgramKeepsItsFoldersBoxWhileAnotherFolderRegisters) {
    // The running program's folder X: its message box is the scripted one
    // (a hard link: the library the script reads is the one X loads).
    QTemporaryDir x(QDir(qv::test::TestLibraryDir()).filePath(QStringLiteral("folderX-XXXXXX")));
    ASSERT_EQ(::link(QFile::encodeName(QDir(qv::test::TestLibraryDir()).filePath(QStringLiteral("vkNoticeScript.so"))),
                     QFile::encodeName(QDir(x.path()).filePath(QStringLiteral("vkNotice.so")))),
              0);
    const QString programFolder = qv::com::LibraryDirectory();
    qv::com::SetLibraryDirectory(x.path());
    const auto restore = qScopeGuard([&] { qv::com::SetLibraryDirectory(programFolder); });
    qv::test::MessageBoxScript script;
    script.answer(6).answer(7).answer(6);
    ASSERT_EQ(modCommon::ShowMessage(QStringLiteral("是否确定要退出？"), 292), 6);

    // The copy Y, whose parts import registers its folder at start, into
    // the same login's store.
    auto y = std::make_unique<QTemporaryDir>(QDir(qv::test::TestLibraryDir()).filePath(QStringLiteral("folderY-XXXXXX")));
    ASSERT_TRUE(qv::test::CopyProgramFolder(y->path()));
    const QString yBox = QDir(y->path()).filePath(QStringLiteral("vkNotice.so"));
    QTemporaryDir home;
    const QString store = qv::com::OpenSettings()->fileName();
    ASSERT_TRUE(QDir().mkpath(QDir(home.path()).filePath(QStringLiteral(".config/Velmor"))));
    ASSERT_TRUE(QFile::link(store, QDir(home.path()).filePath(QStringLiteral(".config/Velmor/Qorvane.conf"))));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    QProcess stockLoad;
    stockLoad.setProcessEnvironment(env);
    stockLoad.start(QDir(y->path()).filePath(QStringLiteral("vkStockLoad")), {});
    ASSERT_TRUE(stockLoad.waitForStarted());
    const auto yRegistered = [&] {
        return QFileInfo(qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox)).canonicalFilePath()
            == QFileInfo(yBox).canonicalFilePath();
    };
    for (QDeadlineTimer patience(60000); !yRegistered() && !patience.hasExpired();) QThread::msleep(50);
    stockLoad.kill();
    stockLoad.waitForFinished();
    ASSERT_EQ(QFileInfo(qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox)).canonicalFilePath(),
              QFileInfo(yBox).canonicalFilePath())
        << "the store names " << qv::com::LibraryOfClass(vkNotice::CLSID_QoraMsgBox).toStdString();

    int answer = 0;
    EXPECT_EQ(ErrorNumber([&] { answer = modCommon::ShowMessage(QStringLiteral("当前数据已经变动，是否保存？"), 35); }), 0)
        << qv::com::LastCreateError().toStdString();
    EXPECT_EQ(answer, 7);
    // Y taken away (a removable disk): the store names a library that is gone.
    y.reset();
    EXPECT_EQ(ErrorNumber([&] { answer = modCommon::ShowMessage(QStringLiteral("是否确定要退出？"), 292); }), 0)
        << qv::com::LastCreateError().toStdString();
    EXPECT_EQ(answer, 6);
    const std::vector<qv::test::MessageBoxCall> calls = script.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].message, QStringLiteral("当前数据已经变动，是否保存？"));
}

TEST(SetFormCaption, WritesTheTitleLabel) {
    qv::ui::TitleStripDialog dialog;
    modCommon::SetFormCaption(&dialog, QStringLiteral("用户权限设置"));
    EXPECT_EQ(dialog.captionLabel()->text(), QStringLiteral("用户权限设置"));

    QWidget plain;
    EXPECT_EQ(ErrorNumber([&] { modCommon::SetFormCaption(&plain, QStringLiteral("x")); }), 438);
}
