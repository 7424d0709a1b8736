// Changing one's own password: the confirmation, the old password, the
// stored hash.

#include "shell/frmChangePW.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/vkEntryProxy.h"

namespace {

using qv::test::AppTest;

// Fixture for the change-password window. m_script holds the message boxes shown and s_db is the
// test database; user 1 is the row these tests read back.
class ChangePassword : public AppTest {
protected:
    // Fills the old-password box and both new-password boxes, then calls the OK handler directly.
    // A test therefore needs show() only when it checks that the window closed.
    void Type(shell::frmChangePW& window, const QString& old, const QString& first, const QString& second) {
        window.txtOldPWD()->setText(old);
        window.txtPwd(0)->setText(first);
        window.txtPwd(1)->setText(second);
        window.cmdOK_Click();
    }
    // Reads the stored password of user 1 as text, so a test can compare it before and after or
    // verify it as a hash.
    static QString Stored() {
        return s_db->scalar(QStringLiteral("Select strPassword From tb_sys_user Where ID=1")).toTextOrEmpty();
    }
};

// The window is not shown. The caption, the info line naming the user, and the masking character
// are already set once it is constructed.
TEST_F(ChangePassword, OpensForTheLoggedInUser) {
    shell::frmChangePW window;
    EXPECT_EQ(window.captionLabel()->text(), QStringLiteral("更改口令"));
    EXPECT_EQ(window.lblInfo()->text(), QStringLiteral("正在修改[系统管理员]的用户密码。"));
    EXPECT_EQ(window.txtOldPWD()->PasswordChar(), QStringLiteral("*"));
}

// The old password is correct here, so only the differing confirmation decides. The window shows
// exactly one box and empties both new-password boxes, and the stored value is untouched.
TEST_F(ChangePassword, ConfirmationMustMatch) {
    const QString before = Stored();
    shell::frmChangePW window;
    Type(window, QStringLiteral("Secret1"), QStringLiteral("new1"), QStringLiteral("new2"));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("新密码确认错误，请重新输入新密码。"));
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(window.txtPwd(0)->Text(), QString());
    EXPECT_EQ(window.txtPwd(1)->Text(), QString());
    EXPECT_EQ(Stored(), before);
}

// The old password differs from the correct "Secret1" only in case, so the comparison is case
// sensitive. Unlike the mismatch case, the new-password boxes keep what was typed.
TEST_F(ChangePassword, WrongOldPasswordChangesNothing) {
    const QString before = Stored();
    shell::frmChangePW window;
    Type(window, QStringLiteral("secret1"), QStringLiteral("new1"), QStringLiteral("new1"));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("旧密码不正确，请重新输入。"));
    EXPECT_EQ(window.txtPwd(0)->Text(), QStringLiteral("new1"));   // the boxes keep their contents
    EXPECT_EQ(Stored(), before);
}

// The first case's two entries match only after their outer blanks are trimmed, and the inner
// blank survives: " Neu 2 " and "Neu 2" are stored as a hash of "Neu 2". The second case shows
// that an empty new password is accepted and hashed too. EXPECT_NE proves nothing is stored in
// clear.
TEST_F(ChangePassword, TheNewPasswordIsStoredAsAHashWithoutBlanks) {
    struct Case {
        const char* first;
        const char* second;
        const char* stored;
    };
    for (const Case& c : {Case{" Neu 2 ", "Neu 2", "Neu 2"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.stored);
        // The message list is cleared on each pass because each pass asserts exactly one box.
        m_script.clear();
        shell::frmChangePW window;
        // Shown first so that the isVisible check proves the success path closed the window.
        window.show();
        Type(window, QStringLiteral("Secret1"), QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("密码修改成功，重新登录系统后生效。"));
        EXPECT_EQ(m_script.calls()[0].style, 64);
        EXPECT_FALSE(window.isVisible());
        const QString stored = Stored();
        EXPECT_NE(stored, QString::fromUtf8(c.stored));
        EXPECT_TRUE(qsecurity::PasswordHash::Verify(QString::fromUtf8(c.stored), stored));
    }
}

// After the change to "two", a new window still checks the old password against "Secret1", the one
// used at login. "two" is refused and "Secret1" is accepted, and then the stored hash verifies
// "three". The braces destroy the first window before the second is built.
TEST_F(ChangePassword, UntilTheNextLoginTheOldPasswordIsTheOneOfTheLogin) {
    {
        shell::frmChangePW window;
        Type(window, QStringLiteral("Secret1"), QStringLiteral("two"), QStringLiteral("two"));
    }
    m_script.clear();
    shell::frmChangePW window;
    Type(window, QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("three"));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("旧密码不正确，请重新输入。"));
    m_script.clear();
    Type(window, QStringLiteral("Secret1"), QStringLiteral("three"), QStringLiteral("three"));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("密码修改成功，重新登录系统后生效。"));
    EXPECT_TRUE(qsecurity::PasswordHash::Verify(QStringLiteral("three"), Stored()));
}

} // namespace
