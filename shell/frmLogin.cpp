/*
 * Logs a user in. CheckUserLogin first tries the automatic-login pair kept in parameter row 1, and
 * shows the dialog modally only when there is none or VerifyUser rejects it; a rejected pair is
 * cleared first. In the dialog, Enter in the code box selects the matching name, and picking a
 * name fills the code. cmdOK_Click calls VerifyUser, which checks the password against a PBKDF2
 * hash, an older clear-text password, or for automatic login the hash itself. It refuses retired
 * users, replaces a clear-text password with its hash and sets the global user variables.
 * SaveAutoLogin then stores or clears the pair from the tick box, and m_loginResult carries the
 * outcome back.
 */
#include "shell/frmLogin.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "platform/ui/EventBoundary.h"
#include "records/EntryInUse.h"
#include "records/clsSysMain.h"
#include "records/modGlobals.h"

#include "controls/proxies/TabOrder.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkFlagProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/security/PasswordHash.h"
#include "platform/ui/CloseButton.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QLabel>

namespace {

// How a stored hash begins (platform/security/PasswordHash.h). A stored
// text without it is a password an older database kept in clear.
bool IsHashText(const QString& stored) { return stored.startsWith(QLatin1String("pbkdf2-sha256$")); }

// Compares two hash texts without stopping at the first difference.
bool SameHash(const QString& a, const QString& b) {
    // Texts of different lengths fail at once. Equal-length texts are compared over every byte,
    // OR-ing the XOR of each pair, so one mismatch anywhere leaves diff non-zero.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

// Used whenever CreaRS gives no recordset. ReportError shows the error's number and description.
[[noreturn]] void ThrowNoRecordset() {
    throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

// The label height is fixed at 255; only position and width vary.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(qv::ui::TwipsRect(left, top, width, 255));
    return label;
}

} // namespace

frmLogin::frmLogin(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setSizeTwips(4935, 2940);

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("用户代码："), 360, 690, 1100);
    txtUserCode = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtUserCode"), &qv::com::StoredDefaults());
    txtUserCode->move(1500, 630, 1000, 315);
    // Enter in the code box looks the user up (KeyDown) instead of moving on.
    txtUserCode->setKeyboardOperate(false);
    cboUserName = new qv::ctl::uComboBoxProxy(this, QStringLiteral("cboUserName"), &qv::com::StoredDefaults());
    cboUserName->move(2600, 630, 1980, 315);
    cboUserName->setText(QString());

    Label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("用户口令(&P)："), 360, 1170, 1140);
    txtPassword = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtPassword"), &qv::com::StoredDefaults());
    txtPassword->move(1500, 1110, 3080, 315);
    txtPassword->setPasswordChar(QStringLiteral("*"));

    chkAuto = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkAuto"), &qv::com::StoredDefaults());
    chkAuto->move(1500, 1620, 255, 255);
    chkAuto->setValue(0);
    lblAuto = MakeLabel(this, QStringLiteral("lblAuto"), QStringLiteral("记住密码"), 1800, 1620, 1200);

    cmdOK = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdOK"), &qv::com::StoredDefaults());
    cmdOK->setCaption(QStringLiteral("确定(&O)"));
    cmdOK->move(1500, 2220, 1300, 420);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("取消(&C)"));
    cmdCancel->move(3280, 2220, 1300, 420);

    // Tab order: code, password, confirm, cancel, close button, name list, check box.
    qv::ctl::SetTabOrder({txtUserCode, txtPassword, cmdOK, cmdCancel, closeButton(), cboUserName, chkAuto});
    // Alt+P goes to the editor inside the password box: the box's surface
    // hands its focus on and takes none itself, so a label would pass it by.
    QWidget* passwordBox = txtPassword->widget();
    Label3->setBuddy(passwordBox->focusProxy() ? passwordBox->focusProxy() : passwordBox);

    qv::ui::Connect(cboUserName, &qv::ctl::uComboBoxProxy::Click, this, &frmLogin::cboUserName_Click);
    qv::ui::Connect(txtUserCode, &qv::ctl::vkEntryProxy::KeyDown, this, &frmLogin::txtUserCode_KeyDown);
    qv::ui::Connect(cmdOK, &qv::ctl::vkPressProxy::Click, this, &frmLogin::cmdOK_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmLogin::cmdCancel_Click);
}

frmLogin::~frmLogin() = default;

// A failed automatic pair is cleared before the dialog appears, so it is not tried at the next
// start. m_loginResult becomes true only through an accepted password, either here or in
// cmdOK_Click.
bool frmLogin::CheckUserLogin() {
    QString code;
    QString password;
    if (ReadAutoLogin(code, password)) {
        if (VerifyUser(code, password, true)) {
            m_loginResult = true;
            return true;
        }
        ClearAutoLogin();
    }
    Form_Load();
    txtUserCode->SetFocus();
    exec();
    return m_loginResult;
}

void frmLogin::Form_Load() {
    // The guard loads the caption and the name list only once, however often CheckUserLogin runs.
    // The list holds only users in use.
    if (m_loaded) return;
    m_loaded = true;
    modCommon::SetFormCaption(this, QStringLiteral("Qora-[用户登录]"));
    // A retired user no longer logs in.
    modMiniTools::FillList(cboUserName, QStringLiteral("tb_sys_user"), QStringLiteral("strName"), QStringLiteral("ID"),
                           records::InUseOnly());
}

bool frmLogin::ReadAutoLogin(QString& code, QString& password) {
    records::clsSysMain sysMain;
    sysMain.GetObjById(1);
    code = sysMain.strAutoCode();
    password = sysMain.strAutoPswd();
    // Sets gstrShorName as a side effect, even when automatic login is switched off.
    gstrShorName = sysMain.strShorName();
    return sysMain.blnIsAutoLogi();
}

void frmLogin::ClearAutoLogin() {
    // The pair that failed is of no further use: the value goes with the switch.
    records::clsSysMain sysMain;
    sysMain.GetObjById(1);
    sysMain.setBlnIsAutoLogi(false);
    sysMain.setStrAutoPswd(QString());
    sysMain.Save(2);
}

bool frmLogin::VerifyUser(const QString& code, const QString& password, bool automatic) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select * from tb_sys_user Where strCode=?"),
                                     vkStore::WwForwardReadOnly, {qv::Variant(code)});
    if (!rs) ThrowNoRecordset();
    if (rs->Eof()) {
        modCommon::ShowMessage(QStringLiteral("无效的用户代码，请检查。"), 48, QStringLiteral("错误"));
        if (isVisible()) txtUserCode->SetFocus();
        return false;
    }

    // The stored text is trimmed, just as cmdOK_Click trims the typed password.
    QString stored = rs->Value(QStringLiteral("strPassword")).toTextOrEmpty().trimmed();
    const bool storedInClear = !IsHashText(stored);
    bool matches = false;
    // Example: an automatic pair holding a hash is compared byte for byte with a stored hash, and
    // never matches a clear-text store. A typed password, or an older pair holding plain text,
    // goes to the exact comparison or to PasswordHash::Verify, depending on what is stored.
    if (automatic && IsHashText(password))
        matches = !storedInClear && SameHash(password, stored);   // the user's hash kept for automatic login
    else if (storedInClear)
        matches = stored == password;                             // an older database: exact, with letter case
    else
        matches = qsecurity::PasswordHash::Verify(password, stored);
    if (!matches) {
        modCommon::ShowMessage(QStringLiteral("无效的用户口令，请检查。"), 64);
        if (isVisible()) txtPassword->SetFocus();
        return false;
    }
    // A retired user is kept for the records that name him, and no longer logs in.
    const qv::Variant inUse = rs->Value(QStringLiteral("blnIsUse"));
    // Only an explicit 0 in blnIsUse refuses the login; a null value counts as in use.
    if (!inUse.isNull() && inUse.toLong() == 0) {
        modCommon::ShowMessage(QStringLiteral("该用户已停用，不能登录。"), 48, QStringLiteral("错误"));
        if (isVisible()) txtUserCode->SetFocus();
        return false;
    }

    const std::int32_t id = rs->Value(QStringLiteral("ID")).toLong();
    // stored becomes the hash only when the update changed exactly one row. Otherwise the clear
    // text stays in stored and so in gstrUserPswd.
    if (storedInClear) {
        // The first login that matches a password kept in clear stores its hash instead.
        const QString hash = qsecurity::PasswordHash::Hash(stored);
        if (gobjDataAccess->ExecCommand(QStringLiteral("Update tb_sys_user Set strPassword=? Where ID=?"),
                                        vkStore::WwCmdText, {qv::Variant(hash), qv::Variant(id)}) == 1)
            stored = hash;
    }
    glngUserId = id;
    gstrUserName = rs->Value(QStringLiteral("strName")).toTextOrEmpty();
    gstrUserCode = rs->Value(QStringLiteral("strCode")).toTextOrEmpty();
    // The stored hash, never the password: what an automatic-login pair holds.
    gstrUserPswd = stored;
    // Example: an older pair held plain text, and the stored value is now a hash (possibly from
    // the upgrade just above). The parameter row then takes the hash as its automatic password.
    if (automatic && !IsHashText(password) && IsHashText(stored)) {
        // An older automatic-login pair held the password itself: keep the hash instead.
        records::clsSysMain sysMain;
        sysMain.GetObjById(1);
        sysMain.setStrAutoPswd(stored);
        sysMain.Save(2);
    }
    return true;
}

// When ticked, the code and gstrUserPswd (the stored hash set by VerifyUser) are written. Returns
// false only when Save returns -1.
bool frmLogin::SaveAutoLogin(bool flag) {
    records::clsSysMain sysMain;
    sysMain.GetObjById(1);
    if (flag) {
        sysMain.setBlnIsAutoLogi(true);
        sysMain.setStrAutoCode(txtUserCode->Text().trimmed());
        sysMain.setStrAutoPswd(gstrUserPswd);
    } else {
        // Unticked: nothing is stored, and no earlier pair stays usable.
        if (!sysMain.blnIsAutoLogi() && sysMain.strAutoPswd().isEmpty()) return true;
        sysMain.setBlnIsAutoLogi(false);
        sysMain.setStrAutoPswd(QString());
    }
    return sysMain.Save(2) != -1;
}

void frmLogin::cboUserName_Click() {
    try {
        const int index = cboUserName->ListIndex();
        // -1 means no item is selected, so no lookup is made.
        if (index == -1) return;
        auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select strcode From tb_sys_user Where ID = ?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(cboUserName->ItemData(index))});
        if (!rs) ThrowNoRecordset();
        if (rs->Eof()) {
            modCommon::ShowMessage(QStringLiteral("未找到用户。"), 64);
            // With no row, the whole code text is selected so the next typing replaces it.
            txtUserCode->setSelStart(0);
            txtUserCode->setSelLength(static_cast<int>(txtUserCode->Text().size()));
        } else {
            txtUserCode->setText(rs->Value(0).toTextOrEmpty());
        }
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("frmLogin.cboUserName_Click"));
    }
}

void frmLogin::txtUserCode_KeyDown(int& keyCode, int& shift) {
    // Both Qt keys for Enter and the raw value 13 count; any other key is left to the box.
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter && keyCode != 13) return;
    // Enter is handled here; the box's own Enter navigation does not follow.
    keyCode = 0;
    try {
        auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select id From tb_sys_user Where strCode = ? And ") + records::InUseOnly(),
                                         vkStore::WwForwardReadOnly, {qv::Variant(txtUserCode->Text())});
        if (!rs) ThrowNoRecordset();
        if (rs->Eof()) {
            modCommon::ShowMessage(QStringLiteral("未找到匹配用户姓名。"), 64);
            txtUserCode->setSelStart(0);
            txtUserCode->setSelLength(static_cast<int>(txtUserCode->Text().size()));
            return;
        }
        // The combo item whose data is the found ID is selected, and focus moves on to the
        // password.
        cboUserName->setListIndex(modMiniTools::IndexOfItemData(cboUserName, rs->Value(0).toLong()));
        txtPassword->SetFocus();
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("frmLogin.txtUserCode_KeyDown"));
    }
}

void frmLogin::cmdOK_Click() {
    try {
        // Both the code and the password are trimmed before verifying. On success, the
        // automatic-login choice is saved before the dialog is accepted.
        if (VerifyUser(txtUserCode->Text().trimmed(), txtPassword->Text().trimmed(), false)) {
            m_loginResult = true;
            SaveAutoLogin(chkAuto->Value() == 1);
            accept();
        } else {
            m_loginResult = false;
        }
    } catch (const std::exception& e) {
        m_loginResult = false;
        ReportError(e, QStringLiteral("frmLogin.cmdOK_Click"));
    }
}

void frmLogin::cmdCancel_Click() {
    m_loginResult = false;
    reject();
}

// A ValueError supplies its own number and description; any other exception shows number 0 with
// its what() text.
void frmLogin::ReportError(const std::exception& e, const QString& place) {
    int number = 0;
    QString description = QString::fromStdString(e.what());
    if (auto* error = dynamic_cast<const qv::ValueError*>(&e)) {
        number = error->number();
        description = error->description();
    }
    modCommon::ShowMessage(QStringLiteral("错误号:") + QString::number(number) + QStringLiteral("\r\n错误描述:") +
                               description + QStringLiteral("\r\n位置: ") + place,
                           16);
}

QORVANE_REGISTER_WINDOW(frmLogin);
