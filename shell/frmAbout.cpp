/*
 * Builds the about dialog in its constructor at fixed twip positions: two pictures, the title
 * labels, the version label, a framed legal text and two buttons. OK accepts the dialog and the
 * other button calls StartSysInfo. Form_Load then sets the caption and writes the installed
 * version. SystemInformation is static and reads only QSysInfo and qVersion, so it works without a
 * dialog.
 */
#include "shell/frmAbout.h"

#include "common/Pictures.h"
#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QSysInfo>
#include <QtGlobal>

namespace shell {

using qv::ui::TwipsRect;

frmAbout::frmAbout(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    // The dialog is 6300 by 4400 twips, and every child below is placed in the same units through
    // TwipsRect.
    setSizeTwips(6300, 4400);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap::fromImage(common::Pictures::AboutPicture(1)));
    image1->setGeometry(TwipsRect(240, 540, 1000, 1000));

    auto* lblTitle = new QLabel(QStringLiteral("Velmor汽车维修单机管理系统"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(TwipsRect(1400, 560, 4700, 420));

    auto* lblTitle1 = new QLabel(QStringLiteral("汽车维修企业单机版业务管理软件"), this);
    lblTitle1->setObjectName(QStringLiteral("lblTitle1"));
    lblTitle1->setFont(QFont(QStringLiteral("楷体_GB2312"), 11));
    lblTitle1->setGeometry(TwipsRect(1400, 1000, 4700, 330));

    auto* label1 = new QLabel(QStringLiteral("版本："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(TwipsRect(1400, 1420, 700, 255));
    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setGeometry(TwipsRect(2100, 1420, 3000, 255));

    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(QPixmap::fromImage(common::Pictures::AboutPicture(2)));
    image2->setGeometry(TwipsRect(4700, 1300, 1440, 720));

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(TwipsRect(240, 2100, 5820, 1400));
    // The text is a child of the group box, so its rectangle counts from the frame's corner: 120 +
    // 5580 leaves 120 free on the right of the 5820-wide frame, and 120 + 1200 leaves 80 at the
    // bottom of its 1400.
    auto* disclaimer = new QLabel(
        QStringLiteral("服务电话：请与您的软件供应商联系。\n"
                       "警告：本软件受著作权法和国际公约保护。未经授权擅自复制或传播本软件的部分或全部，"
                       "将受到民事和刑事制裁，并将在法律许可的范围内受到最大可能的起诉。"),
        frame1);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    // Without word wrap the long legal text would run past the frame on a single line.
    disclaimer->setWordWrap(true);
    disclaimer->setGeometry(TwipsRect(120, 120, 5580, 1200));

    m_cmdOK = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdOK"), &qv::com::StoredDefaults());
    m_cmdOK->setCaption(QStringLiteral("确定(&O)"));
    m_cmdOK->move(3360, 3720, 1260, 420);
    m_cmdSysInfo = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSysInfo"), &qv::com::StoredDefaults());
    m_cmdSysInfo->setCaption(QStringLiteral("系统信息(&S)"));
    m_cmdSysInfo->move(4800, 3720, 1260, 420);
    qv::ui::Connect(m_cmdOK, &qv::ctl::vkPressProxy::Click, this, &QDialog::accept);
    qv::ui::Connect(m_cmdSysInfo, &qv::ctl::vkPressProxy::Click, this, &frmAbout::StartSysInfo);

    // This runs last because it writes to m_lblVersion, which must already exist.
    Form_Load();
}

void frmAbout::Form_Load() {
    modCommon::SetFormCaption(this, QStringLiteral("关于Velmor汽车维修管理系统Qora"));
    // Read from the program's settings with an empty section; a missing value gives an empty
    // string, and the label then stays blank.
    QString version = modAPI::GetRegSetting(QString(), QStringLiteral("Version"), QString()).toString();
    const QString sp = modAPI::GetRegSetting(QString(), QStringLiteral("ServicePack"), QString()).toString();
    // The service pack is added only when qv::Val reads it above zero: Version "5.2" with
    // ServicePack "3" gives "5.2 (SP3)", while ServicePack "0" leaves "5.2".
    if (qv::Val(sp) > 0) version += QStringLiteral(" (SP") + sp + QStringLiteral(")");
    m_lblVersion->setText(version);
}

QString frmAbout::SystemInformation() {
    const QString product = QSysInfo::prettyProductName();
    // With no product name there is nothing to show, and StartSysInfo shows its fallback message
    // instead.
    if (product.isEmpty()) return {};
    // Five lines joined by CR-LF: the system name, the kernel type and version, the processor
    // architecture, the host name and the Qt version that qVersion reports at run time.
    return QStringLiteral("操作系统：") + product + QStringLiteral("\r\n") + QStringLiteral("内核：")
        + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral("\r\n")
        + QStringLiteral("处理器架构：") + QSysInfo::currentCpuArchitecture() + QStringLiteral("\r\n")
        + QStringLiteral("计算机名：") + QSysInfo::machineHostName() + QStringLiteral("\r\n")
        + QStringLiteral("Qt 版本：") + QString::fromLatin1(qVersion());
}

void frmAbout::StartSysInfo() {
    // What the platform tells about itself, in a box of our own: no
    // program is started from a path found in stored settings.
    const QString info = SystemInformation();
    if (info.isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("此时系统信息不可用"), 0);
        return;
    }
    // The third argument gives the box its own title.
    modCommon::ShowMessage(info, 64, QStringLiteral("系统信息"));
}

// Registered under "frmAbout" while static objects are set up; the factory passes its parent to
// the constructor.
QORVANE_REGISTER_WINDOW(frmAbout);

} // namespace shell
