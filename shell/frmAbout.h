#pragma once
// The about box: the product's pictures and title, the installed version
// and service pack from the program's settings key, a fixed legal text, and
// a button that shows what this system tells about itself.

#include "platform/ui/TitleStripDialog.h"

class QLabel;

namespace qv::ctl {
class vkPressProxy;
}

namespace shell {

class frmAbout : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblVersion() const { return m_lblVersion; }
    qv::ctl::vkPressProxy* cmdOK() const { return m_cmdOK; }
    qv::ctl::vkPressProxy* cmdSysInfo() const { return m_cmdSysInfo; }

    // The system information of this platform as lines of text; empty when
    // there is none to give.
    static QString SystemInformation();
    void StartSysInfo();

private:
    void Form_Load();

    QLabel* m_lblVersion = nullptr;
    qv::ctl::vkPressProxy* m_cmdOK = nullptr;
    qv::ctl::vkPressProxy* m_cmdSysInfo = nullptr;
};

} // namespace shell
