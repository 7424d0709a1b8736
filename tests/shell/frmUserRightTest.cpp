// Users and module rights: the user tree, the rights grid and its save,
// the user dialog's checks, passwords and the copy of user 1's rights,
// and deleting a user.

#include "shell/frmUserRight.h"
#include "tests/shell/AppFixture.h"

#include "common/modMiniTools.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "grid/clsSpread.h"
#include "platform/db/DbError.h"
#include "platform/ui/OleColor.h"
#include "platform/value/ValueRules.h"
#include "records/clsUser.h"
#include "shell/frmEditUser.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

using qv::test::AppTest;
using shell::frmEditUser;
using shell::frmUserRight;

// Fixture for the user and rights tests. Every test starts from user 1 and user 1's right rows
// alone, because User() copies those rows and many checks compare a user's row count with
// Rights(1).
class UserRight : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The program's file is shared by the tests: the records a test
        // wrote naming its users go before the users do.
        s_db->exec(QStringLiteral("Delete From tb_financy_pay"));
        // The order matters. Orders and receipts go first, then the rights of other users, then
        // the other users. User 1 and its rights stay, since each test builds on them.
        s_db->exec(QStringLiteral("Delete From tb_Work_Main"));
        s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId<>1"));
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID<>1"));
        // A fixed today lets a new user's last login date be checked as "2024-05-01" in
        // AddingAUserCopiesUserOnesRightsSwitchedOff.
        modMiniTools::SetToday(QDate(2024, 5, 1));
    }
    void TearDown() override {
        // Clearing the fixed date before the base teardown means later tests see the real date
        // again.
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    // A user with a copy of user 1's rights, all switched off.
    static int User(const char* code, const char* name) {
        // The stored password is the bare text 'x'. A test that needs a password it can verify
        // sets one through SetPassword, as AnEditKeepsOrReplacesThePasswordAndNeverShowsIt does.
        s_db->exec(QStringLiteral("Insert Into tb_sys_user (strCode, strName, strPassword) Values (?, ?, 'x')"),
                   {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(name))});
        // The new user's ID is taken as the largest ID in the table, which assumes the row just
        // inserted got the highest one.
        const int id = s_db->scalar(QStringLiteral("Select Max(ID) From tb_sys_user")).toLong();
        // Copies every right row of user 1 with blnEnabled forced to 0. Afterwards Rights(id)
        // equals Rights(1) and Enabled(id) is 0, which several tests rely on as their starting
        // point.
        s_db->exec(QStringLiteral("Insert Into tb_sys_userright (intSerial, lngUserId, strModuKey, strModuName, strDesc, "
                                  "blnEnabled) Select intSerial, ?, strModuKey, strModuName, strDesc, 0 "
                                  "From tb_sys_userright Where lngUserId=1"),
                   {qv::Variant(id)});
        return id;
    }
    // Returns the first column of the first row as a long. Besides counts, it is also used to
    // fetch a user ID and a 0/1 comparison result.
    static int Count(const QString& sql, const vkStore::Params& params = {}) {
        return s_db->scalar(sql, params).toLong();
    }
    // Counts all right rows of one user, whatever their blnEnabled value.
    static int Rights(int user) {
        return Count(QStringLiteral("Select Count(*) From tb_sys_userright Where lngUserId=?"), {qv::Variant(user)});
    }
    // Counts only the right rows whose blnEnabled is not 0.
    static int Enabled(int user) {
        return Count(QStringLiteral("Select Count(*) From tb_sys_userright Where lngUserId=? And blnEnabled<>0"),
                     {qv::Variant(user)});
    }
    // Collects the text of every scripted message box since the last clear, in the order the boxes
    // were asked for.
    QStringList Messages() const {
        QStringList texts;
        for (const auto& call : m_script.calls()) texts << call.message;
        return texts;
    }
    // Lists the captions of the children of the single top node, in tree order. It assumes the
    // tree has at least one top item.
    static QStringList Nodes(frmUserRight& w) {
        QStringList names;
        QTreeWidgetItem* root = w.tvwUser()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) names << root->child(i)->text(0);
        return names;
    }
};

// Users appear under the root in insertion order, after user 1. Each node keeps "Key" followed by
// the user ID as its data, and the root maps to user ID 0.
TEST_F(UserRight, TheTreeHoldsEveryUserUnderTheRoot) {
    const int zhang = User("zs", "张三");
    const int li = User("ls", "李四");
    frmUserRight w;
    EXPECT_EQ(w.captionLabel()->text(), QStringLiteral("用户权限设置"));
    ASSERT_EQ(w.tvwUser()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.tvwUser()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("系统用户"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->icon(0).isNull());
    EXPECT_EQ(frmUserRight::NodeUserId(root), 0);
    EXPECT_EQ(Nodes(w), (QStringList{"系统管理员", "张三", "李四"}));
    EXPECT_EQ(frmUserRight::NodeUserId(root->child(1)), zhang);
    EXPECT_EQ(root->child(2)->data(0, Qt::UserRole).toString(), QStringLiteral("Key") + QString::number(li));
    // The grid stays empty until a node is clicked.
    EXPECT_EQ(w.spread()->MaxRows(), 0);
    // Grid columns as designed; only the check box is for the user.
    for (int c : {1, 2, 6}) EXPECT_TRUE(w.spread()->ColHidden(c)) << c;
    EXPECT_EQ(w.spread()->GetText(0, 3), QStringLiteral("模块名称"));
    EXPECT_EQ(w.spread()->GetText(0, 5), QStringLiteral("是否可用"));
}

TEST_F(UserRight, UserOneIsReadOnlyAndTheRootShowsNoRows) {
    const int zhang = User("zs", "张三");
    // 王五 gets no right rows, so clicking him shows what the grid does for a user with none.
    s_db->exec(QStringLiteral("Insert Into tb_sys_user (strCode, strName) Values ('ww', '王五')"));
    frmUserRight w;
    w.tvwUser_NodeClick(w.UserNode(zhang));
    EXPECT_EQ(w.spread()->MaxRows(), Rights(1));
    // OperateMode 2 is the mode for a user whose ticks may change. User 1 below gets mode 1, and
    // its menus for ticking all or none are disabled.
    EXPECT_EQ(w.spread()->OperateMode(), 2);
    EXPECT_TRUE(w.mnuGetAll()->isEnabled());
    // Column 6 reads "0" for a row not changed since it was loaded.
    EXPECT_EQ(w.spread()->GetText(1, 6), QStringLiteral("0"));
    EXPECT_EQ(w.spread()->GetText(1, 5), QStringLiteral("0"));

    w.tvwUser_NodeClick(w.UserNode(1));
    EXPECT_EQ(w.spread()->OperateMode(), 1);
    EXPECT_FALSE(w.mnuGetAll()->isEnabled());
    EXPECT_FALSE(w.mnuCancelAll()->isEnabled());
    EXPECT_EQ(w.spread()->GetText(1, 5), QStringLiteral("1"));

    // A user without right rows shows none, not those of the user before.
    w.tvwUser_NodeClick(w.UserNode(Count(QStringLiteral("Select ID From tb_sys_user Where strCode='ww'"))));
    EXPECT_EQ(w.spread()->MaxRows(), 0);

    w.tvwUser_NodeClick(w.UserNode(zhang));
    // Clicking the root after a user empties the grid instead of keeping that user's rows.
    w.tvwUser_NodeClick(w.tvwUser()->topLevelItem(0));
    EXPECT_EQ(w.spread()->MaxRows(), 0);
    EXPECT_FALSE(w.mnuGetAll()->isEnabled());
    EXPECT_FALSE(w.mnuCancelAll()->isEnabled());
}

TEST_F(UserRight, OnlyChangedRowsAreSavedAndAFailureWritesNone) {
    const int zhang = User("zs", "张三");
    frmUserRight w;
    w.tvwUser_NodeClick(w.UserNode(zhang));
    clsSpread& spd = *w.spread();
    // SetValue takes (row, column), while the Change signal takes (column, row). So this ticks row
    // 2, column 5, and reports the change for that same cell.
    spd.SetValue(2, 5, qv::Variant(true));
    // An apostrophe in the description checks that the save passes the text through to the column
    // unchanged.
    spd.SetText(2, 4, QStringLiteral("它's 说明"));
    emit spd.Change(5, 2);
    EXPECT_EQ(spd.GetText(2, 6), QStringLiteral("1"));
    EXPECT_TRUE(w.cmdSave()->Enabled());
    w.cmdSave_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("保存成功。")));
    // Style 64 goes with the plain success note. The question before an overwrite below uses 36,
    // and refusals use 48.
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_FALSE(w.cmdSave()->Enabled());
    EXPECT_EQ(Enabled(zhang), 1);
    // The row's ID is read from hidden column 1, which the grid holds as a double, to find the
    // stored description.
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strDesc From tb_sys_userright Where ID=?"),
                           {qv::Variant(qv::CLng(spd.GetDouble(2, 1)))}).toTextOrEmpty(),
              QStringLiteral("它's 说明"));
    // Rows written by someone else meanwhile stay as they are unless changed here.
    s_db->exec(QStringLiteral("Update tb_sys_userright Set blnEnabled=1 Where ID=?"), {qv::Variant(qv::CLng(spd.GetDouble(1, 1)))});

    // 分配所有 marks every row; one refused update keeps every row as it was.
    m_script.clear();
    // The trigger makes any update of the last grid row fail, so a save that touches that row
    // cannot complete.
    const int last = qv::CLng(spd.GetDouble(spd.MaxRows(), 1));
    s_db->exec(QStringLiteral("Create Trigger refuse_right Before Update On tb_sys_userright When OLD.ID=") + QString::number(last)
               + QStringLiteral(" Begin Select CDate('refused'); End"));
    // The first row, written elsewhere since it was read, is not written
    // over: the save asks, and reads the rights again.
    w.mnuGetAll_Click();
    // Queued before the save because the save asks whether to go on once it finds row 1 changed in
    // the file since it was read.
    m_script.answer(6);
    w.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].style, 36);
    // Two enabled rows remain: row 1, set outside the window, and row 2, saved earlier. So after
    // the question no marked row was written, and the rights were read again.
    EXPECT_EQ(Enabled(zhang), 2);
    // The refusal ends with its action (the failure messages after it in
    // the same action are left out).
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    m_script.clear();
    w.mnuGetAll_Click();
    // After the reread, ticking all marks row 3 both as ticked and as changed, so this save
    // includes the refused last row.
    EXPECT_EQ(spd.GetText(3, 5), QStringLiteral("1"));
    EXPECT_EQ(spd.GetText(3, 6), QStringLiteral("1"));
    w.cmdSave_Click();
    // The trigger is dropped before the checks, so a failing expectation does not leave it in the
    // shared file.
    s_db->exec(QStringLiteral("Drop Trigger refuse_right"));
    EXPECT_FALSE(Messages().contains(QStringLiteral("保存成功。")));
    EXPECT_TRUE(w.cmdSave()->Enabled());
    // The count is unchanged, so the refused row kept every other marked row from being written
    // too.
    EXPECT_EQ(Enabled(zhang), 2);

    m_script.clear();
    w.mnuCancelAll_Click();
    w.cmdSave_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("保存成功。")));
    // Unticking every row and saving clears all of the user's rights.
    EXPECT_EQ(Enabled(zhang), 0);
}

// Ticks not saved are not dropped by a click on another user: 取消 stays
// with the ticks, 否 leaves them, 是 stores them and goes on.
TEST_F(UserRight, AClickOnAnotherUserAsksBeforeItDropsUnsavedTicks) {
    const int zhang = User("zs", "张三");
    const int li = User("ls", "李四");
    frmUserRight w;
    w.tvwUser_NodeClick(w.UserNode(zhang));
    clsSpread& spd = *w.spread();
    // Ticks row 2 and raises the same Change signal a user's edit would, so the window counts the
    // row as unsaved.
    const auto tick = [&] {
        spd.SetValue(2, 5, qv::Variant(true));
        emit spd.Change(5, 2);
    };
    tick();
    // Answer 2 is the cancel in the question's three choices. The tree's current node stays on 张三,
    // and the tick and its mark stay.
    m_script.answer(2);
    w.tvwUser_NodeClick(w.UserNode(li));
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("当前数据已经变动，是否保存？")));
    EXPECT_EQ(w.tvwUser()->currentItem(), w.UserNode(zhang));
    EXPECT_EQ(spd.GetText(2, 5), QStringLiteral("1"));
    EXPECT_EQ(spd.GetText(2, 6), QStringLiteral("1"));

    m_script.clear();
    // Answer 7 moves on without saving. 张三 keeps no enabled rights, and 李四's row 2 reads "0".
    m_script.answer(7);
    w.tvwUser_NodeClick(w.UserNode(li));
    EXPECT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(w.tvwUser()->currentItem(), w.UserNode(li));
    EXPECT_EQ(Enabled(zhang), 0);
    EXPECT_EQ(spd.GetText(2, 5), QStringLiteral("0"));

    m_script.clear();
    tick();
    // Answer 6 saves 李四's tick first and then moves to 张三. That gives two boxes, the question and
    // the success note.
    m_script.answer(6);
    w.tvwUser_NodeClick(w.UserNode(zhang));
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("当前数据已经变动，是否保存？"), QStringLiteral("保存成功。")}));
    EXPECT_EQ(Enabled(li), 1);
    EXPECT_EQ(w.tvwUser()->currentItem(), w.UserNode(zhang));
    // Nothing unsaved: a click asks nothing.
    m_script.clear();
    w.tvwUser_NodeClick(w.UserNode(li));
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(UserRight, AddingAUserCopiesUserOnesRightsSwitchedOff) {
    frmEditUser d;
    // Mode 1 is a new user, shown by the [新增] caption.
    d.setSaveMode(1);
    EXPECT_EQ(d.captionLabel()->text(), QStringLiteral("用户信息-[新增]"));
    d.txtUserCode->setText(QStringLiteral(" u2 "));
    d.txtUsername->setText(QStringLiteral("赵六"));
    d.txtPassword->setText(QStringLiteral(" pw2 "));
    d.cmdSave_Click();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const int id = d.ID();
    records::clsUser user;
    user.GetObjById(id);
    // The blanks around the code and the password are dropped before storing. The stored password
    // differs from the typed text, yet it still verifies.
    EXPECT_EQ(user.strCode(), QStringLiteral("u2"));
    EXPECT_EQ(user.dtmLastLogiDate(), QStringLiteral("2024-05-01"));
    EXPECT_TRUE(user.VerifyPassword(QStringLiteral("pw2")));
    EXPECT_NE(user.strPassword(), QStringLiteral("pw2"));
    EXPECT_EQ(Rights(id), Rights(1));
    EXPECT_GT(Rights(id), 0);
    EXPECT_EQ(Enabled(id), 0);

    // Without rights of user 1 nothing is kept, and the dialog stays.
    s_db->exec(QStringLiteral("Update tb_sys_userright Set lngUserId=-1 Where lngUserId=1"));
    frmEditUser again;
    again.setSaveMode(1);
    again.txtUserCode->setText(QStringLiteral("u3"));
    again.txtUsername->setText(QStringLiteral("孙七"));
    again.txtPassword->setText(QStringLiteral("pw3"));
    again.cmdSave_Click();
    s_db->exec(QStringLiteral("Update tb_sys_userright Set lngUserId=1 Where lngUserId=-1"));
    // With no rights to copy, no user row is kept either, and no message box is shown.
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From tb_sys_user Where strCode='u3'")), 0);
    EXPECT_TRUE(m_script.calls().empty());
}

// A user deleted elsewhere while edited: the save says so and the dialog
// closes without asking again whether to save what was typed.
TEST_F(UserRight, TheUserDialogClosesAfterTheUserIsGoneWithoutTheCloseQuestion) {
    const int id = User("zs", "张三");
    frmEditUser d;
    d.setID(id);
    // Mode 2 edits the user given by setID.
    d.setSaveMode(2);
    d.show();
    d.txtRemark->setText(QStringLiteral("前台"));
    s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID=?"), {qv::Variant(id)});
    m_script.clear();
    // A yes is queued so that any question asked during the save has an answer. The loop below
    // then shows that the save-on-close question was not among the boxes.
    m_script.answer(6);
    d.cmdSave_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(m_script.calls().empty());
    for (const auto& call : m_script.calls()) EXPECT_NE(call.message, QStringLiteral("当前数据已经变动，是否保存？"));
}

// A user deleted by another program while the window lists him: the next
// step on him says so in one box, and the tree and the grid drop him.
TEST_F(UserRight, AUserDeletedElsewhereIsSaidAndDroppedAtTheNextStep) {
    const QString gone = QStringLiteral("该记录已被删除，本窗口中的内容是在此之前读取的，没有保存。");
    // Each case holds a step on 张三 after he is deleted. With whileEditing set, the deletion
    // happens instead inside the open user dialog, after a remark is typed.
    const struct {
        const char* label;
        std::function<void(frmUserRight&)> step;
        bool whileEditing = false;   // deleted while 用户信息 is open on him, a remark typed
    } cases[] = {
        {"保存 of rights typed", [](frmUserRight& w) {
             w.mnuCancelAll_Click();
             w.cmdSave_Click();
         }},
        {"编辑用户", [](frmUserRight& w) { w.mnuPopEdit_Click(); }},
        {"a double-click on him", [](frmUserRight& w) { emit w.tvwUser()->itemDoubleClicked(w.tvwUser()->currentItem(), 0); }},
        {"用户信息's 确定", [](frmUserRight& w) { w.mnuPopEdit_Click(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous case's refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        // The tree and file are reset inside the loop, so each case gets a fresh 张三 with a new ID.
        s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId<>1"));
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID<>1"));
        const int zhang = User("zs", "张三");
        frmUserRight w;
        w.show();
        w.tvwUser_NodeClick(w.UserNode(zhang));
        ASSERT_GT(w.spread()->MaxRows(), 0);
        // Deletes the user row first and his right rows after, as another program might.
        const auto deleteElsewhere = [zhang] {
            s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID=?"), {qv::Variant(zhang)});
            s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId=?"), {qv::Variant(zhang)});
        };
        if (!c.whileEditing) deleteElsewhere();
        QStringList opened;
        // Polls every 10 ms for a modal user dialog. It records the code shown, types the remark,
        // deletes the user and saves in the editing case, and rejects the dialog if it is still
        // open.
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* d = qobject_cast<frmEditUser*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            opened << d->txtUserCode->Text();
            if (c.whileEditing) {
                d->txtRemark->setText(QStringLiteral("前台"));
                deleteElsewhere();
                d->cmdSave_Click();
            }
            if (d->isVisible()) d->done(QDialog::Rejected);
        });
        driver.start(10);
        m_script.clear();
        c.step(w);
        driver.stop();
        // The user dialog opens only in the editing case. In the other cases the window notices
        // the deletion before any dialog is shown.
        EXPECT_EQ(opened, c.whileEditing ? QStringList(QStringLiteral("zs")) : QStringList());
        EXPECT_EQ(Messages(), QStringList(gone));
        if (!m_script.calls().empty()) {
            EXPECT_EQ(m_script.calls()[0].style, 48);
        }
        // After the single box, the tree holds only user 1, the grid is empty, and only user 1 is
        // left in the file.
        EXPECT_EQ(Nodes(w), QStringList(QStringLiteral("系统管理员")));
        EXPECT_EQ(w.spread()->MaxRows(), 0);
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From tb_sys_user")), 1);
        w.hide();
    }
    // 用户信息 given a user no longer stored: its 确定 stores nothing and says so.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    frmEditUser d;
    // ID 9999 is not stored, so a save in edit mode finds no row to update.
    d.setID(9999);
    d.setSaveMode(2);
    d.show();
    d.txtUserCode->setText(QStringLiteral("ls"));
    d.txtUsername->setText(QStringLiteral("李四"));
    m_script.clear();
    d.cmdSave_Click();
    EXPECT_EQ(Messages(), QStringList(gone));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From tb_sys_user")), 1);
}

TEST_F(UserRight, TheUserDialogChecksInOrder) {
    const int zhang = User("zs", "张三");
    struct Case {
        const char* label;
        int mode;
        const char* code;
        const char* name;
        const char* password;
        const char* message;
    };
    const Case cases[] = {
        {"another user's code with blanks", 1, " zs ", "某人", "pw", "用户代码重复,请重新输入."},
        {"another user's code on an edit", 2, "admin", "张三", "", "用户代码重复,请重新输入."},
        {"own code on an edit, the password kept", 2, "zs", "张三", "", ""},
        {"no code", 1, "  ", "某人", "pw", "请输入用户代码。"},
        {"no name", 1, "new", "  ", "pw", "请输入用户名称。"},
        // A user is shown by name: one user holds it, retired or not.
        {"another user's name with blanks", 1, "new", " 张三 ", "pw", "用户名称重复,请重新输入."},
        {"another user's name on an edit", 2, "zs", "系统管理员", "", "用户名称重复,请重新输入."},
        // A new user without a password could never log in.
        {"no password", 1, "new", "某人", "", "请输入用户密码。"},
        {"a password of blanks", 1, "new", "某人", "   ", "请输入用户密码。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_script.clear();
        frmEditUser d;
        if (c.mode == 2) d.setID(zhang);
        d.setSaveMode(c.mode);
        d.txtUserCode->setText(QString::fromUtf8(c.code));
        d.txtUsername->setText(QString::fromUtf8(c.name));
        d.txtPassword->setText(QString::fromUtf8(c.password));
        d.cmdSave_Click();
        // A case with no message expects no box and an accepted dialog. Every other case expects
        // exactly its one message and a dialog that was not accepted.
        EXPECT_EQ(Messages(), *c.message ? QStringList(QString::fromUtf8(c.message)) : QStringList());
        EXPECT_EQ(d.result() == QDialog::Accepted, !*c.message);
    }
    // Only user 1 and 张三 remain, since every accepted case was an edit of 张三.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From tb_sys_user")), 2);
}

TEST_F(UserRight, AnEditKeepsOrReplacesThePasswordAndNeverShowsIt) {
    const int zhang = User("zs", "张三");
    // Stores a real password hash, captured next, so the check after the first edit can see that
    // it is kept byte for byte.
    SetPassword(zhang, QStringLiteral("old"));
    const QString stored = s_db->scalar(QStringLiteral("Select strPassword From tb_sys_user Where ID=?"), {qv::Variant(zhang)}).toTextOrEmpty();
    {
        frmEditUser d;
        d.setID(zhang);
        d.setSaveMode(2);
        EXPECT_EQ(d.captionLabel()->text(), QStringLiteral("用户信息-[编辑]"));
        EXPECT_EQ(d.txtUserCode->Text(), QStringLiteral("zs"));
        // The edit dialog never loads the stored password into the masked box. An empty box on
        // save means the password is kept.
        EXPECT_EQ(d.txtPassword->Text(), QString());
        EXPECT_EQ(d.txtPassword->PasswordChar(), QStringLiteral("*"));
        d.txtUsername->setText(QStringLiteral("张三丰"));
        d.cmdSave_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    records::clsUser user;
    user.GetObjById(zhang);
    EXPECT_EQ(user.strName(), QStringLiteral("张三丰"));
    EXPECT_EQ(user.strPassword(), stored);
    {
        frmEditUser d;
        d.setID(zhang);
        d.setSaveMode(2);
        d.txtPassword->setText(QStringLiteral("new"));
        d.cmdSave_Click();
    }
    user.GetObjById(zhang);
    EXPECT_TRUE(user.VerifyPassword(QStringLiteral("new")));
    EXPECT_FALSE(user.VerifyPassword(QStringLiteral("old")));
    // Editing the user leaves his right rows as they were.
    EXPECT_EQ(Rights(zhang), Rights(1));
}

TEST_F(UserRight, DeletingAUserTakesHisRightsAlong) {
    const int zhang = User("zs", "张三");
    frmUserRight w;
    // Deleting with the root selected asks nothing and does nothing.
    w.tvwUser_NodeClick(w.tvwUser()->topLevelItem(0));
    w.mnuPopDelete_Click();
    EXPECT_TRUE(m_script.calls().empty());

    w.tvwUser_NodeClick(w.UserNode(1));
    w.mnuPopDelete_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("此用户为系统缺省用户，不可删除。")));
    EXPECT_EQ(m_script.calls()[0].style, 64);

    m_script.clear();
    w.tvwUser_NodeClick(w.UserNode(zhang));
    // Answer 7 to the confirmation keeps both the user and his rights.
    m_script.answer(7);
    w.mnuPopDelete_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("是否确定要删除用户[张三]。")));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(Rights(zhang), Rights(1));

    // The node is clicked again before the second delete, so that delete acts on 张三 once more.
    w.tvwUser_NodeClick(w.UserNode(zhang));
    m_script.answer(6);
    w.mnuPopDelete_Click();
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From tb_sys_user Where ID=?"), {qv::Variant(zhang)}), 0);
    EXPECT_EQ(Rights(zhang), 0);
    EXPECT_EQ(Nodes(w), QStringList(QStringLiteral("系统管理员")));
}

// A user the records name (an order he received, a receipt he took) is not
// deleted: the box says what names him and offers to retire him.
TEST_F(UserRight, AUserWhoMadeDocumentsIsOfferedRetirementNotDeleted) {
    const int zhang = User("zs", "张三");
    // One order names 张三 by his ID, and one receipt names him by his name text. Both count as
    // records that use him.
    s_db->exec(QStringLiteral("Insert Into tb_Work_Main (intStatus, sys_user_ID, strAccepter) Values (10, ?, '张三')"),
               {qv::Variant(zhang)});
    s_db->exec(QStringLiteral("Insert Into tb_financy_pay (strUser) Values ('张三')"));
    frmUserRight w;
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        m_script.clear();
        w.tvwUser_NodeClick(w.UserNode(zhang));
        m_script.answer(answer);
        w.mnuPopDelete_Click();
        // Only the first line of the joined messages is compared. It gives the counts per kind of
        // record, and the offer to retire follows after a line break.
        EXPECT_EQ(Messages().join(u'|').section(QStringLiteral("\r\n"), 0, 0).toStdString(),
                  "该用户已被1条维修委托书、1条收款记录使用，不能删除。");
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From tb_sys_user Where ID=?"), {qv::Variant(zhang)}), 1);
        EXPECT_EQ(Rights(zhang), Rights(1));
        // Answer 7 keeps blnIsUse at 1. Answer 6 sets it to 0, retiring him while leaving the user
        // row and his rights in place.
        EXPECT_EQ(Count(QStringLiteral("Select blnIsUse<>0 From tb_sys_user Where ID=?"), {qv::Variant(zhang)}),
                  answer == 6 ? 0 : 1);
    }
    // After retiring, his node is drawn in the system's grey text color.
    EXPECT_EQ(w.UserNode(zhang)->foreground(0).color(), qv::ui::TranslateColor(qv::ui::GrayText));
}

// A retired user is listed greyed; 编辑用户 asks to bring him back.
TEST_F(UserRight, ARetiredUserIsGreyedAndBroughtBackByEditing) {
    const int zhang = User("zs", "张三");
    s_db->exec(QStringLiteral("Update tb_sys_user Set blnIsUse=0 Where ID=?"), {qv::Variant(zhang)});
    frmUserRight w;
    const QColor grey = qv::ui::TranslateColor(qv::ui::GrayText);
    EXPECT_EQ(w.UserNode(zhang)->foreground(0).color(), grey);
    EXPECT_NE(w.UserNode(1)->foreground(0).color(), grey);

    // Only the current item is set, with no node click. Editing acts on the tree's current item.
    w.tvwUser()->setCurrentItem(w.UserNode(zhang));
    m_script.answer(6);
    // Closes whatever modal window is active when the event loop next runs, so the edit dialog
    // opened below does not wait for input.
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    w.mnuPopEdit_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("该用户已停用。是否恢复使用？")));
    // The answered yes brings him back: blnIsUse is no longer 0, and the node loses its grey.
    EXPECT_NE(Count(QStringLiteral("Select blnIsUse From tb_sys_user Where ID=?"), {qv::Variant(zhang)}), 0);
    EXPECT_NE(w.UserNode(zhang)->foreground(0).color(), grey);
}

TEST_F(UserRight, TheTreeMenuOpensTheDialogAndReloadsTheTree) {
    frmUserRight w;
    w.show();
    QStringList seen;
    QTimer driver;
    // Each dialog seen is recorded as caption and code before anything is typed. A new-user dialog
    // is filled and saved, and an edit dialog is rejected.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* d = qobject_cast<frmEditUser*>(QApplication::activeModalWidget());
        if (!d) return;
        seen << d->captionLabel()->text() + u'|' + d->txtUserCode->Text();
        if (d->SaveMode() == 1) {
            d->txtUserCode->setText(QStringLiteral("qq"));
            d->txtUsername->setText(QStringLiteral("钱八"));
            d->txtPassword->setText(QStringLiteral("pw8"));
            d->cmdSave_Click();
        } else {
            d->reject();
        }
    });
    driver.start(10);

    w.tvwUser_NodeClick(w.tvwUser()->topLevelItem(0));
    // No dialog opens for the root.
    w.mnuPopEdit_Click();   // the root is no user
    EXPECT_TRUE(seen.isEmpty());
    w.mnuPopAdd_Click();
    // Adding a user reloads the tree, so 钱八 appears after user 1.
    EXPECT_EQ(Nodes(w), (QStringList{"系统管理员", "钱八"}));
    w.tvwUser_NodeClick(w.UserNode(1));
    emit w.tvwUser()->itemDoubleClicked(w.UserNode(1), 0);
    // The add dialog opens with an empty code. A double-click on user 1 opens the edit dialog
    // showing his code, admin.
    EXPECT_EQ(seen, (QStringList{"用户信息-[新增]|", "用户信息-[编辑]|admin"}));
    w.hide();
}

} // namespace
