/*
 * Asks, before an estimate prints, which title it carries and hands the answer back as a number
 * through GetPrintStyle. The dialog is built afresh for each question with 估价单 selected. 打印(&P)
 * stores 1 or 2 from the selected option and accepts; 取消(&C) stores 0 and rejects. The class is
 * registered with the window registry.
 */
#include "grid/forms/frmPrtValuDlg.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>

using qv::ui::TwipsRect;

// Taking this dialog off the title strip's and caption's event filters is what keeps it from being
// dragged by them.
frmPrtValuDlg::frmPrtValuDlg(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmPrtValuDlg"));
    setSizeTwips(3900, 2400);
    // Unlike the other dialogs it stays where it opens.
    titleStrip()->removeEventFilter(this);
    captionLabel()->removeEventFilter(this);

    famStyle = new QGroupBox(QStringLiteral("标题名称"), this);
    famStyle->setObjectName(QStringLiteral("famStyle"));
    famStyle->setGeometry(TwipsRect(240, 540, 3420, 900));
    optStyle[0] = new qv::ctl::XPOptionProxy(famStyle, QStringLiteral("optStyle(0)"), &qv::com::StoredDefaults());
    optStyle[0]->setCaption(QStringLiteral("估价单"));
    optStyle[0]->move(300, 360, 1300, 315);
    optStyle[1] = new qv::ctl::XPOptionProxy(famStyle, QStringLiteral("optStyle(1)"), &qv::com::StoredDefaults());
    optStyle[1]->setCaption(QStringLiteral("结算单"));
    optStyle[1]->move(1800, 360, 1300, 315);
    optStyle[0]->setValue(true);

    cmdPrint = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdPrint"), &qv::com::StoredDefaults());
    cmdPrint->setCaption(QStringLiteral("打印(&P)"));
    cmdPrint->move(1140, 1740, 1100, 390);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("取消(&C)"));
    cmdCancel->move(2400, 1740, 1100, 390);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmPrtValuDlg::cmdPrint_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmPrtValuDlg::cmdCancel_Click);

    modCommon::SetFormCaption(this, QStringLiteral("打印标题设置"));
}

void frmPrtValuDlg::cmdPrint_Click() {
    // With neither option selected, m_style keeps its value, which is 0 for a fresh dialog.
    if (optStyle[0]->Value()) m_style = 1;
    else if (optStyle[1]->Value()) m_style = 2;
    accept();
}

void frmPrtValuDlg::cmdCancel_Click() {
    m_style = 0;
    reject();
}

std::int32_t frmPrtValuDlg::GetPrintStyle(QWidget* parent) {
    // Loaded afresh for every question. Only "打印(&P)" prints: closed any
    // other way, the estimate is not printed.
    frmPrtValuDlg dialog(parent);
    // m_style starts at 0, so closing by the window's close button or Esc also returns 0.
    dialog.exec();
    return dialog.m_style;
}

QORVANE_REGISTER_WINDOW(frmPrtValuDlg);
