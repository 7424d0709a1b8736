/*
 * Drives the login window against a test database, covering manual logins with trimming and case
 * rules, retired users, passwords still kept in clear, the automatic login stored in tb_sys_Main,
 * cancelling and closing, the Enter lookup of a code and keyboard order. Each test goes through
 * CheckLogin, which queues its actions on a zero timer so they run inside the modal loop that
 * CheckUserLogin enters, and cancels the window if it is still open afterwards. SetUp restores
 * users 1 to 3, the main parameters and the user globals before every test. TearDown has the
 * database check its rules. Message boxes are captured by a MessageBoxScript that each test
 * creates itself.
 */
#include "shell/frmLogin.h"

#include "tests/shell/ShellDatabase.h"
#include "tests/support/MessageBoxScript.h"

#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkFlagProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/security/PasswordHash.h"
#include "platform/ui/CloseButton.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

using qv::test::ShellDatabase;

// Stands on its own rather than on AppTest: one database serves the whole suite, and the control
// libraries are registered before any window is built.
class Login : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qv::test::RegisterLibraries({QStringLiteral("vkEntry"), QStringLiteral("vkPickList"), QStringLiteral("vkFlag"),
                                     QStringLiteral("vkPress")});
        s_db = new ShellDatabase;
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    // Skipped when the suite's database is missing.
    void TearDown() override {
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }
    // User 1 gets a hash of "Secret1". User 2 keeps " ABC ", blanks included, in clear. User 3 is
    // inactive (blnIsUse 0). Automatic login is switched off.
    void SetUp() override {
        ASSERT_TRUE(s_db->ok);
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID>1"));
        s_db->exec(QStringLiteral("Update tb_sys_user Set strPassword=? Where ID=1"),
                   {qv::Variant(qsecurity::PasswordHash::Hash(QStringLiteral("Secret1"), 1000))});
        // An older user whose password is still kept in clear.
        s_db->exec(QStringLiteral("Insert Into tb_sys_user (ID,strCode,strName,strPassword) Values (2,'old','老用户',' ABC ')"));
        // A retired user: kept for the records that name him, not listed.
        s_db->exec(QStringLiteral("Insert Into tb_sys_user (ID,strCode,strName,strPassword,blnIsUse) "
                                  "Values (3,'gone','离职用户','Pw3',0)"));
        s_db->exec(QStringLiteral("Update tb_sys_Main Set blnIsAutoLogi=0,strAutoCode='',strAutoPswd='',strShorName='维修厂' "
                                  "Where ID=1"));
        // The globals are emptied so that each test sees only what its own login sets.
        glngUserId = 0;
        gstrUserName.clear();
        gstrUserCode.clear();
        gstrUserPswd.clear();
    }

    // Runs CheckUserLogin; while the window is up, act runs inside its modal
    // loop and whatever leaves the window open is cancelled after it.
    static bool CheckLogin(frmLogin& window, const std::function<void(frmLogin&)>& act, bool* shown = nullptr) {
        // Stays false when the window never becomes visible, which is the automatic-login path.
        bool wasShown = false;
        QTimer::singleShot(0, &window, [&] {
            wasShown = window.isVisible();
            act(window);
            // Cancels anything the action left open so that CheckUserLogin returns.
            if (window.isVisible()) QTest::mouseClick(window.cmdCancel->widget(), Qt::LeftButton);
        });
        const bool result = window.CheckUserLogin();
        if (shown) *shown = wasShown;
        return result;
    }

    // Sets both boxes, ticks the automatic box when asked, and presses OK with a real mouse click.
    static void TypeAndConfirm(frmLogin& window, const QString& code, const QString& password, bool tick = false) {
        window.txtUserCode->setText(code);
        window.txtPassword->setText(password);
        if (tick) window.chkAuto->setValue(1);
        QTest::mouseClick(window.cmdOK->widget(), Qt::LeftButton);
    }

    static QString StoredPassword(int id) {
        return s_db->scalar(QStringLiteral("Select strPassword From tb_sys_user Where ID=?"), {qv::Variant(id)})
            .toTextOrEmpty();
    }
    // The column name goes into the statement text; the tests pass only fixed names.
    static qv::Variant MainValue(const char* column) {
        return s_db->scalar(QStringLiteral("Select %1 From tb_sys_Main Where ID=1").arg(QLatin1String(column)));
    }

    static ShellDatabase* s_db;
};
ShellDatabase* Login::s_db = nullptr;

// Codes and passwords are trimmed, and codes ignore case while passwords do not. Codes shaped like
// SQL find no user. User "old" fails with "abc" against its clear " ABC ". For the retired user
// only the right password gets the retired message, so the password is checked first. The title is
// checked only for style 48.
TEST_F(Login, ManualConfirmations) {
    const struct {
        const char* code;
        const char* password;
        bool loggedIn;
        const char* message;   // the first box shown, "" for none
        int style;
    } cases[] = {
        {"admin", "Secret1", true, "", 0},
        {"  ADMIN ", " Secret1  ", true, "", 0},   // trimmed; codes compare without case
        {"admin", "secret1", false, "无效的用户口令，请检查。", 64},
        {"admin", "", false, "无效的用户口令，请检查。", 64},
        {"nobody", "Secret1", false, "无效的用户代码，请检查。", 48},
        {"' OR 1=1 --", "x", false, "无效的用户代码，请检查。", 48},
        {"admin' --", "", false, "无效的用户代码，请检查。", 48},
        {"old", "abc", false, "无效的用户口令，请检查。", 64},
        {"gone", "Pw3", false, "该用户已停用，不能登录。", 48},
        {"gone", "pw3", false, "无效的用户口令，请检查。", 64},
    };
    for (const auto& c : cases) {
        // A new script per case so the count of boxes starts at zero each time.
        qv::test::MessageBoxScript script;
        frmLogin window;
        const bool result = CheckLogin(window, [&](frmLogin& w) {
            TypeAndConfirm(w, QString::fromUtf8(c.code), QString::fromUtf8(c.password));
        });
        EXPECT_EQ(result, c.loggedIn) << c.code << " / " << c.password;
        if (*c.message) {
            ASSERT_EQ(script.calls().size(), 1u) << c.code;
            EXPECT_EQ(script.calls()[0].message, QString::fromUtf8(c.message)) << c.code;
            EXPECT_EQ(script.calls()[0].style, c.style) << c.code;
            if (c.style == 48) {
                EXPECT_EQ(script.calls()[0].title, QStringLiteral("错误"));
            }
        } else {
            EXPECT_TRUE(script.calls().empty()) << c.code;
        }
    }
}

// The user globals come from user 1's row and gstrShorName from tb_sys_Main. The kept password
// must not contain the typed one.
TEST_F(Login, SuccessSetsTheUserButKeepsNoPassword) {
    frmLogin window;
    ASSERT_TRUE(CheckLogin(window, [](frmLogin& w) { TypeAndConfirm(w, QStringLiteral("admin"), QStringLiteral("Secret1")); }));
    EXPECT_EQ(glngUserId, 1);
    EXPECT_EQ(gstrUserCode, QStringLiteral("admin"));
    EXPECT_EQ(gstrUserName, QStringLiteral("系统管理员"));
    EXPECT_EQ(gstrShorName, QStringLiteral("维修厂"));
    EXPECT_FALSE(gstrUserPswd.contains(QStringLiteral("Secret1")));
    // Unticked: no automatic login, and nothing usable for one is stored.
    EXPECT_FALSE(MainValue("blnIsAutoLogi").toBool());
    EXPECT_TRUE(MainValue("strAutoPswd").toTextOrEmpty().isEmpty());
}

// The clear " ABC " accepts "ABC" after trimming and is replaced by a hash that verifies "ABC".
// The second login with " ABC" succeeds against that hash.
TEST_F(Login, PasswordKeptInClearIsHashedAtFirstLogin) {
    frmLogin first;
    ASSERT_TRUE(CheckLogin(first, [](frmLogin& w) { TypeAndConfirm(w, QStringLiteral("old"), QStringLiteral("ABC")); }));
    const QString stored = StoredPassword(2);
    EXPECT_TRUE(qsecurity::PasswordHash::Verify(QStringLiteral("ABC"), stored)) << stored.toStdString();

    frmLogin second;
    EXPECT_TRUE(CheckLogin(second, [](frmLogin& w) { TypeAndConfirm(w, QStringLiteral("old"), QStringLiteral(" ABC")); }));
}

// Ticking stores the trimmed code and the user's stored hash. glngUserId is reset, so the next
// CheckLogin must set it again without ever showing the window and without any box.
TEST_F(Login, TickedLoginLogsInAutomaticallyNextTime) {
    frmLogin manual;
    ASSERT_TRUE(CheckLogin(manual, [](frmLogin& w) {
        TypeAndConfirm(w, QStringLiteral(" admin"), QStringLiteral("Secret1"), true);
    }));
    EXPECT_TRUE(MainValue("blnIsAutoLogi").toBool());
    EXPECT_EQ(MainValue("strAutoCode").toTextOrEmpty(), QStringLiteral("admin"));
    EXPECT_EQ(MainValue("strAutoPswd").toTextOrEmpty(), StoredPassword(1));   // the hash, not the password

    glngUserId = 0;
    qv::test::MessageBoxScript script;
    frmLogin automatic;
    bool shown = true;
    EXPECT_TRUE(CheckLogin(automatic, [](frmLogin&) {}, &shown));
    EXPECT_FALSE(shown);
    EXPECT_EQ(glngUserId, 1);
    EXPECT_TRUE(script.calls().empty());
}

// A stored hash that no longer matches shows the window and one box. It also switches automatic
// login off and empties the stored password.
TEST_F(Login, FailedAutomaticLoginFallsBackToTheWindow) {
    // The stored pair no longer matches: the password changed since.
    s_db->exec(QStringLiteral("Update tb_sys_Main Set blnIsAutoLogi=1,strAutoCode='admin',strAutoPswd=? Where ID=1"),
               {qv::Variant(qsecurity::PasswordHash::Hash(QStringLiteral("earlier"), 1000))});
    qv::test::MessageBoxScript script;
    frmLogin window;
    bool shown = false;
    EXPECT_FALSE(CheckLogin(window, [](frmLogin&) {}, &shown));
    EXPECT_TRUE(shown);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("无效的用户口令，请检查。"));
    EXPECT_FALSE(MainValue("blnIsAutoLogi").toBool());
    EXPECT_TRUE(MainValue("strAutoPswd").toTextOrEmpty().isEmpty());
}

// An automatic pair whose password is in clear logs user "old" in without the window. Afterwards
// strAutoPswd holds that user's new stored hash, which verifies "ABC".
TEST_F(Login, OlderAutomaticPairWithThePasswordIsReplacedByTheHash) {
    s_db->exec(QStringLiteral("Update tb_sys_Main Set blnIsAutoLogi=1,strAutoCode='old',strAutoPswd='ABC' Where ID=1"));
    frmLogin window;
    bool shown = true;
    EXPECT_TRUE(CheckLogin(window, [](frmLogin&) {}, &shown));
    EXPECT_FALSE(shown);
    EXPECT_EQ(MainValue("strAutoPswd").toTextOrEmpty(), StoredPassword(2));
    EXPECT_TRUE(qsecurity::PasswordHash::Verify(QStringLiteral("ABC"), StoredPassword(2)));
}

// Cancel, the close button, and a failed try followed by close all return false; the script takes
// the failure box.
TEST_F(Login, CancelAndCloseEndWithoutLogin) {
    frmLogin cancelled;
    EXPECT_FALSE(CheckLogin(cancelled, [](frmLogin& w) {
        QTest::mouseClick(w.cmdCancel->widget(), Qt::LeftButton);
    }));
    frmLogin closed;
    EXPECT_FALSE(CheckLogin(closed, [](frmLogin& w) {
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    }));
    // A failed try, then closing: still not logged in.
    qv::test::MessageBoxScript script;
    frmLogin failed;
    EXPECT_FALSE(CheckLogin(failed, [](frmLogin& w) {
        TypeAndConfirm(w, QStringLiteral("admin"), QStringLiteral("wrong"));
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    }));
}

// The name list holds the two active users. Enter on "old" selects user 2's entry and moves the
// focus into the password box without a box. A code matching no user shows one box.
TEST_F(Login, EnterOnTheCodeFindsTheName) {
    qv::test::MessageBoxScript script;
    frmLogin window;
    CheckLogin(window, [&](frmLogin& w) {
        ASSERT_EQ(w.cboUserName->ListCount(), 2);
        w.activateWindow();
        // Key presses reach the focused control only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.txtUserCode->setText(QStringLiteral("old"));
        w.txtUserCode->SetFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_GE(w.cboUserName->ListIndex(), 0);
        EXPECT_EQ(w.cboUserName->ItemData(w.cboUserName->ListIndex()), 2);
        EXPECT_TRUE(w.txtPassword->widget()->isAncestorOf(QApplication::focusWidget()) ||
                    w.txtPassword->widget() == QApplication::focusWidget());
        EXPECT_TRUE(script.calls().empty());

        w.txtUserCode->setText(QStringLiteral("' OR ''='"));
        w.txtUserCode->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(script.calls().size(), 1u);
        EXPECT_EQ(script.calls()[0].message, QStringLiteral("未找到匹配用户姓名。"));
    });
}

// Real key presses: Tab walks code, password, confirm, cancel, close button,
// name list, the check box (Space ticks it) and round again; Shift+Tab
// walks back.
TEST_F(Login, TabOrder) {
    // The list ends with txtUserCode again to prove that Tab wraps around.
    frmLogin window;
    CheckLogin(window, [&](frmLogin& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const std::vector<std::pair<const char*, QWidget*>> order = {
            {"txtUserCode", w.txtUserCode->widget()}, {"txtPassword", w.txtPassword->widget()},
            {"cmdOK", w.cmdOK->widget()},             {"cmdCancel", w.cmdCancel->widget()},
            {"CloseButton1", w.closeButton()},        {"cboUserName", w.cboUserName->widget()},
            {"chkAuto", w.chkAuto->widget()},         {"txtUserCode", w.txtUserCode->widget()}};
        // A proxy's focus may sit on a child of its widget, so a descendant counts as holding it.
        const auto holds = [](QWidget* control) {
            QWidget* f = QApplication::focusWidget();
            return f && (f == control || control->isAncestorOf(f));
        };
        w.txtUserCode->SetFocus();
        ASSERT_TRUE(holds(order[0].second));
        for (std::size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(holds(order[i].second)) << "Tab to " << order[i].first;
        }
        // Walks from the second-to-last entry down to the first, reversing the forward walk.
        for (std::size_t i = order.size() - 1; i-- > 0;) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_TRUE(holds(order[i].second)) << "Shift+Tab to " << order[i].first;
        }
        // Space ticks the check box; it is reset to 0 afterwards so the test leaves the box
        // unticked.
        w.chkAuto->widget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(w.chkAuto->Value(), 1);
        w.chkAuto->setValue(0);

        // What a user types after Tab lands in the password box.
        w.txtUserCode->setText(QString());
        w.txtUserCode->SetFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("admin"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Secret1"));
        EXPECT_EQ(w.txtUserCode->Text(), QStringLiteral("admin"));
        EXPECT_EQ(w.txtPassword->Text(), QStringLiteral("Secret1"));

        // Alt+P, the access key of 用户口令(&P), goes to the password box from anywhere.
        w.txtPassword->setText(QString());
        // Alt+P must reach the password box both from the OK button and from the code box.
        for (QWidget* from : {w.cmdOK->widget(), w.txtUserCode->widget()}) {
            from->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
            EXPECT_TRUE(holds(w.txtPassword->widget())) << "Alt+P from " << from->objectName().toStdString();
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Secret1"));
        EXPECT_EQ(w.txtPassword->Text(), QStringLiteral("Secret1"));
    });
}

} // namespace
