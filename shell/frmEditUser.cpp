/*
 * Adds or edits one user in a dialog. The caller sets SaveMode (1 add, 2 edit) and, for an edit,
 * ID. Setting ID loads the row, keeps it as read in m_read and clears the password box, while
 * m_boxes records the loaded box texts so reject can ask about unsaved typing. cmdSave_Click
 * checks, in order, for a change made elsewhere, a free code, a non-empty code and name, a free
 * name, and a password for a new user. SaveUser then writes inside one transaction, and the dialog
 * is accepted only when that transaction is committed.
 */
#include "shell/frmEditUser.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/TabOrder.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/RecordSupport.h"
#include "records/clsUser.h"

#include <QFrame>
#include <QLabel>

namespace shell {

using qv::ui::TwipsRect;

namespace {
// Places a right-aligned caption 40 units below the box's top, so they line up, and limits the box
// to maxLength characters. Returns the box for the caller to keep.
qv::ctl::vkEntryProxy* entry(QWidget* parent, const char* name, const QString& caption, int top, int maxLength) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(TwipsRect(240, top + 40, 1000, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new qv::ctl::vkEntryProxy(parent, QLatin1String(name), &qv::com::StoredDefaults());
    box->setText(QString());
    box->setMaxLength(maxLength);
    box->move(1300, top, 2700, 315);
    return box;
}
} // namespace

frmEditUser::frmEditUser(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmEditUser"));
    setSizeTwips(5700, 2880);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(TwipsRect(120, 480, 4140, 2220));
    // Moved to the bottom of the stacking order so the panel stays behind the labels and boxes.
    frame->lower();

    txtUserCode = entry(this, "txtUserCode", QStringLiteral("用户代码："), 720, 15);
    txtUsername = entry(this, "txtUsername", QStringLiteral("用户名："), 1170, 30);
    txtPassword = entry(this, "txtPassword", QStringLiteral("密码："), 1620, 30);
    // Typed passwords are never shown.
    txtPassword->setPasswordChar(QStringLiteral("*"));
    txtRemark = entry(this, "txtRemark", QStringLiteral("备注："), 2070, 50);

    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("确定(&O)"));
    cmdSave->move(4380, 700, 1150, 390);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    cmdCancel->move(4380, 1200, 1150, 390);
    qv::ctl::SetTabOrder({txtUserCode, txtUsername, txtPassword, txtRemark, cmdSave, cmdCancel});

    // Any typing in any of the four boxes re-enables the save button.
    for (auto* box : {txtUserCode, txtUsername, txtPassword, txtRemark})
        qv::ui::Connect(box, &qv::ctl::vkEntryProxy::Change, this, [this] { cmdSave->setEnabled(true); });
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmEditUser::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);
    m_boxes.Watch(txtUserCode, txtUsername, txtPassword, txtRemark);
    // The empty boxes become the baseline, so an untouched new-user dialog closes without asking.
    m_boxes.Take();
}

void frmEditUser::setSaveMode(std::int32_t value) {
    m_saveMode = value;
    // Any value other than 1 or 2 is stored but leaves the caption as it was.
    if (value == 1) modCommon::SetFormCaption(this, QStringLiteral("用户信息-[新增]"));
    else if (value == 2) modCommon::SetFormCaption(this, QStringLiteral("用户信息-[编辑]"));
}

void frmEditUser::setID(std::int32_t value) {
    m_id = value;
    records::clsUser user;
    user.GetObjById(value);
    // m_read is what a later edit save is compared against to notice a change made elsewhere.
    m_read = user.AsRead();
    // A user no longer stored (deleted since a list showed him) is taken
    // as read all the same: the save then finds him gone and says so.
    if (!m_read.Holds(value)) m_read.Take(QStringLiteral("tb_sys_user"), value, {{QStringLiteral("ID"), qv::Variant(value)}});
    txtUserCode->setText(user.strCode());
    txtUsername->setText(user.strName());
    // The password box is cleared on every load, whatever the stored value.
    txtPassword->setText(QString());
    txtRemark->setText(user.strRemark());
    // Retaken after loading, so the loaded values do not count as typed when the dialog is closed.
    m_boxes.Take();
}

bool frmEditUser::AnswerClash(bool first) {
    const auto readAgain = [this] { setID(m_id); };
    const auto gone = [this] { TitleStripDialog::reject(); };
    // Kept: the boxes not typed in show the user as stored, the row as read.
    const auto kept = [this] { m_boxes.ShowUnderTyped([this] { setID(m_id); }); };
    // Hands records::AnswerClash the row as read and the reactions to offer: read the user again,
    // close the dialog, or keep the typed boxes while reloading the rest. The return value is
    // passed straight back.
    return records::AnswerClash(first, m_read, true, readAgain, gone, {}, kept);
}

void frmEditUser::cmdSave_Click() {
    // A user changed elsewhere is said before the checks of the boxes.
    if (m_saveMode == 2 && AnswerClash(true)) return;
    // An edit excludes the user's own ID, so keeping one's own code passes; an add passes 0. The
    // duplicate test runs before the empty-code test.
    if (!modMiniTools::IsCodeFree(10, txtUserCode->Text(), m_saveMode == 2 ? m_id : 0)) {
        modCommon::ShowMessage(QStringLiteral("用户代码重复,请重新输入."), 64);
        txtUserCode->SetFocus();
        return;
    }
    if (txtUserCode->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请输入用户代码。"), 64);
        txtUserCode->SetFocus();
        return;
    }
    if (txtUsername->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请输入用户名称。"), 64);
        txtUsername->SetFocus();
        return;
    }
    // Documents, lists and queries show a user by name: one user holds it.
    if (!records::clsUser::IsNameFree(txtUsername->Text(), m_saveMode == 2 ? m_id : 0)) {
        modCommon::ShowMessage(QStringLiteral("用户名称重复,请重新输入."), 64);
        txtUsername->SetFocus();
        return;
    }
    // A new user without a password could never log in.
    if (m_saveMode == 1 && txtPassword->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请输入用户密码。"), 64);
        txtPassword->SetFocus();
        return;
    }
    // The dialog closes only when SaveUser reports the transaction committed; on failure it stays
    // open with the typed values.
    if (SaveUser()) accept();
}

// DialogMayClose is given whether the boxes changed since the last Take, and cmdSave_Click as the
// save action.
void frmEditUser::reject() {
    // 是 saves through 确定, which closes the dialog once the user is stored.
    // A clash answered 否 closes without this question: the clash has told.
    if (modCommon::DialogMayClose(this, m_boxes.Changed(), [this] { cmdSave_Click(); }))
        TitleStripDialog::reject();
}

bool frmEditUser::SaveUser() {
    auto& db = records::Db();
    db.StartTrans();
    try {
        records::clsUser user;
        // An edit keeps the stored hash unless a new password is typed.
        if (m_saveMode == 2) {
            // The row is read again, but its as-read copy is overwritten with m_read, so the save
            // compares against what the dialog showed. The record's own clash message is switched
            // off because a failed save is answered below through AnswerClash.
            user.GetObjById(m_id);
            user.AsRead() = m_read;
            user.SetSayClash(false);
        }
        user.setStrCode(txtUserCode->Text().trimmed());
        user.setStrName(txtUsername->Text().trimmed());
        const QString password = txtPassword->Text().trimmed();
        // On an add the password is always set. cmdSave_Click has already refused an empty one.
        if (m_saveMode != 2 || !password.isEmpty()) user.setStrPassword(password);
        user.setStrRemark(txtRemark->Text().trimmed());
        // The last-login date is set to today, as yyyy-MM-dd, on every save, edits included.
        user.setDtmLastLogiDate(modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")));
        const std::int32_t result = user.Save(m_saveMode);
        // A negative result fails either mode. On an add the result is the new ID, used below for
        // the rights copy, so 0 also fails: an add returning 0 rolls back and reports the clash.
        if (result < 0 || (m_saveMode == 1 && result < 1)) {
            db.CancelTrans();
            // After a failed edit the row is taken as that save read it, so the next try compares
            // against it.
            if (m_saveMode == 2) m_read = user.AsRead();
            AnswerClash(false);
            return false;
        }
        if (m_saveMode == 1) {
            // The new user's modules are user 1's, switched off (the column's default).
            const std::int32_t copied = db.ExecCommand(
                QStringLiteral("INSERT INTO tb_Sys_UserRight (intSerial, lngUserId, strModuKey, strModuName, strDesc) "
                               "SELECT intSerial, ?, strModuKey, strModuName, strDesc From tb_Sys_UserRight "
                               "WHERE lngUserId=1 "),
                vkStore::WwCmdText, {qv::Variant(result)});
            // No copied right row rolls back the whole add, including the user row just saved.
            if (copied < 1) {
                db.CancelTrans();
                return false;
            }
            // m_id is updated only after the rights copy succeeds, before the commit.
            m_id = result;
        }
        db.ExecuteTrans();
        return true;
    } catch (...) {
        // Any exception rolls the transaction back and reports a save error; the dialog stays
        // open.
        db.CancelTrans();
        modCommon::ShowMessage(QStringLiteral("保存出错！"), 16);
        return false;
    }
}

QORVANE_REGISTER_WINDOW(frmEditUser);
// The "edit" view builds the dialog preset to user 1 in edit mode.
QORVANE_REGISTER_WINDOW_VIEW(frmEditUser, edit, window.setID(1); window.setSaveMode(2));

} // namespace shell
