#pragma once
// What the tests of the running program share: a new database opened as
// the program opens it, the control libraries the shell's windows place,
// a logged-in user 1, message boxes answered by script, and the platform's
// plain box recorded instead of shown.

#include "tests/shell/ShellDatabase.h"
#include "tests/support/MessageBoxScript.h"

#include "common/WindowRegistry.h"
#include "platform/security/PasswordHash.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

inline void RegisterShellControls() {
    RegisterLibraries({QStringLiteral("vkPress"), QStringLiteral("vkEntry"), QStringLiteral("vkPickList"),
                       QStringLiteral("vkTypeList"), QStringLiteral("vkDate"), QStringLiteral("vkRadio"),
                       QStringLiteral("vkPages"), QStringLiteral("vkCaption"), QStringLiteral("vkImage"),
                       QStringLiteral("vkFlag"), QStringLiteral("vkTick")});
}

// A stand-in business window: a plain widget with a title label; the
// dispatcher's settings land in its properties.
inline QWidget* NewStandIn(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->resize(300, 200);
    auto* title = new QLabel(w);
    title->setObjectName(QStringLiteral("lblTitle"));
    return w;
}

// A new database for the suite, the shell's controls placed, and user 1
// logged in as the login leaves it.
class ShellSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterShellControls();
        s_db = new ShellDatabase;
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    static void LogInUserOne() {
        glngUserId = 1;
        gstrUserName = QStringLiteral("系统管理员");
        gstrUserCode = QStringLiteral("admin");
    }

    static inline ShellDatabase* s_db = nullptr;
};

class AppTest : public ShellSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_db && s_db->ok);
        m_plain.clear();
        m_previousPlain = records::SetPlainMessageHandler([this](const QString& text) { m_plain << text; });
        LogInUserOne();
        SetPassword(1, QStringLiteral("Secret1"));
        // What the login keeps: the user's stored hash.
        gstrUserPswd = s_db->scalar(QStringLiteral("Select strPassword From tb_sys_user Where ID=1")).toTextOrEmpty();
    }
    void TearDown() override {
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
        records::SetPlainMessageHandler(m_previousPlain);
        // The test's last action has ended: a busy or refusal latch it set
        // ends with it, as when the program's loop turns again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void SetPassword(int userId, const QString& password) {
        s_db->exec(QStringLiteral("Update tb_sys_user Set strPassword=? Where ID=?"),
                   {qv::Variant(qsecurity::PasswordHash::Hash(password, 1000)), qv::Variant(userId)});
    }
    static void SetMain(const QString& assignments) {
        ASSERT_EQ(s_db->exec(QStringLiteral("Update tb_sys_Main Set ") + assignments + QStringLiteral(" Where ID=1")), 1);
    }

    MessageBoxScript m_script;
    QStringList m_plain;
    records::PlainMessageHandler m_previousPlain;
};

} // namespace qv::test
