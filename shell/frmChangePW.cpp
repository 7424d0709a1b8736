/*
 * Builds the change-password dialog with an info label, three masked entries and two buttons.
 * Close rejects the dialog. cmdOK_Click checks that both new entries agree, verifies the old entry
 * against the hash kept at login, and writes a new hash for the logged-in user's Id through one
 * parameterised update. The dialog is accepted only when that update reports a changed row.
 */
#include "shell/frmChangePW.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/security/PasswordHash.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"

#include <QLabel>

namespace shell {

using qv::ui::TwipsRect;

namespace {
// The caption spans 360 to 1460, just left of its box at 1560, and sits 40 lower than the box
// given the same top.
QLabel* caption(QWidget* parent, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(360, top + 40, 1100, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

qv::ctl::vkEntryProxy* passwordBox(QWidget* parent, const QString& name, int top) {
    // Each box starts empty and shows every typed character as "*".
    auto* box = new qv::ctl::vkEntryProxy(parent, name, &qv::com::StoredDefaults());
    box->setText(QString());
    box->setPasswordChar(QStringLiteral("*"));
    box->move(1560, top, 2400, 315);
    return box;
}
} // namespace

frmChangePW::frmChangePW(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmChangePW"));
    setSizeTwips(4500, 3150);

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(TwipsRect(360, 540, 3800, 255));

    caption(this, QStringLiteral("旧密码："), 1000);
    m_txtOldPWD = passwordBox(this, QStringLiteral("txtOldPWD"), 1000);
    caption(this, QStringLiteral("新密码："), 1480);
    m_txtPwd[0] = passwordBox(this, QStringLiteral("txtPwd0"), 1480);
    caption(this, QStringLiteral("密码确认："), 1960);
    m_txtPwd[1] = passwordBox(this, QStringLiteral("txtPwd1"), 1960);

    m_cmdOK = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdOK"), &qv::com::StoredDefaults());
    m_cmdOK->setCaption(QStringLiteral("确定(&O)"));
    m_cmdOK->move(1560, 2520, 1100, 390);
    m_cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    m_cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    m_cmdCancel->move(2860, 2520, 1100, 390);
    qv::ui::Connect(m_cmdOK, &qv::ctl::vkPressProxy::Click, this, &frmChangePW::cmdOK_Click);
    qv::ui::Connect(m_cmdCancel, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);

    modCommon::SetFormCaption(this, QStringLiteral("更改口令"));
    // The user name is read once, when the dialog is built.
    m_lblInfo->setText(QStringLiteral("正在修改[") + gstrUserName + QStringLiteral("]的用户密码。"));
}

void frmChangePW::cmdOK_Click() {
    // Both entries are trimmed before comparing, so "abc " matches "abc", and no edge spaces reach
    // the stored hash.
    const QString newPassword = m_txtPwd[0]->Text().trimmed();
    if (m_txtPwd[1]->Text().trimmed() != newPassword) {
        modCommon::ShowMessage(QStringLiteral("新密码确认错误，请重新输入新密码。"), 48);
        // On a mismatch both new entries are cleared and typing starts again in the first one; the
        // old password entry keeps its text.
        m_txtPwd[0]->setText(QString());
        m_txtPwd[1]->setText(QString());
        m_txtPwd[0]->SetFocus();
        return;
    }

    // The old password is the one of the login: checked against the hash
    // the login kept (the program keeps no password in memory). A change
    // does not replace it, so until the next login a second change asks
    // for the login's password again.
    if (!qsecurity::PasswordHash::Verify(m_txtOldPWD->Text().trimmed(), gstrUserPswd)) {
        // A wrong old password leaves every entry as typed, so the user can correct it.
        modCommon::ShowMessage(QStringLiteral("旧密码不正确，请重新输入。"), 48);
        return;
    }

    // The parameters bind in order: the new hash, then the user Id. The result is taken as the
    // number of rows changed.
    const std::int32_t changed = records::Db().ExecCommand(
        QStringLiteral("Update Tb_sys_User Set strPassword=? Where Id=?"), vkStore::WwCmdText,
        {qv::Variant(qsecurity::PasswordHash::Hash(newPassword)), qv::Variant(glngUserId)});
    // Zero rows, such as when no user has that Id, counts as failure as well as a negative result.
    if (changed < 1) {
        modCommon::ShowMessage(QStringLiteral("密码修改失败。"), 48);
        return;
    }
    // The message tells that the change takes effect at the next login; accept then closes the
    // dialog as accepted.
    modCommon::ShowMessage(QStringLiteral("密码修改成功，重新登录系统后生效。"), 64);
    accept();
}

// Registered under "frmChangePW" while static objects are set up.
QORVANE_REGISTER_WINDOW(frmChangePW);

} // namespace shell
