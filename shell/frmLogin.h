#pragma once
// The login window: identifies the user once per run, before the main
// window exists. Start-up calls CheckUserLogin; automatic login is tried
// first when it is switched on, otherwise (or when it fails) the window is
// shown modally until the user logs in or gives up.
//
// Passwords are checked against the salted hash in tb_sys_user; a password
// an older database still holds in clear is replaced by its hash at the
// first login that matches it. Automatic login keeps no password: the
// parameter row holds the user's code and the user's stored hash, which
// stops matching as soon as the password changes.

#include "platform/ui/TitleStripDialog.h"

#include <QString>

class QLabel;

namespace qv::ctl {
class uComboBoxProxy;
class vkEntryProxy;
class vkFlagProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmLogin : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // True when a user is logged in; false when start-up must end the
    // program. Errors of the automatic attempt reach the caller.
    bool CheckUserLogin();
    // The load step: title and the list of users. Runs once; CheckUserLogin
    // runs it before showing the window.
    void Form_Load();

    // The window's controls (tests drive them).
    qv::ctl::uComboBoxProxy* cboUserName = nullptr;
    qv::ctl::vkEntryProxy* txtUserCode = nullptr;
    qv::ctl::vkEntryProxy* txtPassword = nullptr;
    qv::ctl::vkFlagProxy* chkAuto = nullptr;
    qv::ctl::vkPressProxy* cmdOK = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblAuto = nullptr;

private:
    bool ReadAutoLogin(QString& code, QString& password);
    void ClearAutoLogin();
    // automatic: password is the stored automatic-login value, not typed text.
    bool VerifyUser(const QString& code, const QString& password, bool automatic);
    bool SaveAutoLogin(bool flag);

    void cboUserName_Click();
    void txtUserCode_KeyDown(int& keyCode, int& shift);
    void cmdOK_Click();
    void cmdCancel_Click();
    // A failure inside an event handler: reported, and the window stays.
    void ReportError(const std::exception& e, const QString& place);

    bool m_loginResult = false;
    bool m_loaded = false;
};
