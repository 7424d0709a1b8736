#pragma once
// The logged-in user changes his own password. The old password is checked
// against the hash the login kept (gstrUserPswd), and the new one is stored
// as a new salted hash; it takes effect at the next login.

#include "platform/ui/TitleStripDialog.h"

class QLabel;

namespace qv::ctl {
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace shell {

class frmChangePW : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmChangePW(QWidget* parent = nullptr);

    qv::ctl::vkEntryProxy* txtOldPWD() const { return m_txtOldPWD; }
    qv::ctl::vkEntryProxy* txtPwd(int index) const { return m_txtPwd[index]; }
    QLabel* lblInfo() const { return m_lblInfo; }

    void cmdOK_Click();

private:
    qv::ctl::vkEntryProxy* m_txtOldPWD = nullptr;
    qv::ctl::vkEntryProxy* m_txtPwd[2] = {nullptr, nullptr};
    QLabel* m_lblInfo = nullptr;
    qv::ctl::vkPressProxy* m_cmdOK = nullptr;
    qv::ctl::vkPressProxy* m_cmdCancel = nullptr;
};

} // namespace shell
