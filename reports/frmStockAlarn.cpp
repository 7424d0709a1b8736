/*
 * Shows the parts whose stock falls below their minimum or above their maximum, in a two-tab
 * dialog with one grid and a print button. The constructor only places the widgets. Form_Load
 * builds the grid wrapper and the row reader and loads the low-stock list. It must run before
 * LoadAlarmList, the tab handler or printing, which all use the wrapper or the reader. A tab press
 * reloads the grid from a query chosen by the selected tab. Printing reads every remaining row,
 * sets the page header and footer, and opens a modal preview.
 */
#include "reports/frmStockAlarn.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "masterdata/PickListRows.h"
#include "platform/print/JobPaper.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/modGlobals.h"

#include <QLabel>
#include <QPushButton>

using qv::ui::TwipsRect;

namespace {
// Matches the width given to setSizeTwips, so resizeEvent's extra is zero at the drawn size.
constexpr int DesignWidth = 11400;
}

frmStockAlarn::frmStockAlarn(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmStockAlarn"));
    setSizeTwips(11400, 6900);

    tabMain = new qv::ctl::xpHarloTabProxy(this, QStringLiteral("tabMain"));
    tabMain->move(120, 480, 11160, 360);
    while (tabMain->NumberOfTabs() < 2) tabMain->AddTab();
    // Tab indexes start at 1 here; tabMain_TabPressed and cmdPrint_Click rely on tab 1 being low
    // stock and tab 2 high stock.
    tabMain->setTabCaption(1, QStringLiteral("低库存报警"));
    tabMain->setTabCaption(2, QStringLiteral("高库存报警"));

    spdList = new vaSpread(this);
    spdList->setObjectName(QStringLiteral("spdList"));
    spdList->setGeometry(TwipsRect(120, 840, 11160, 5280));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // A band of the title strip's blues beside the print button.
    Image2->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #F1F0FE, "
                                         "stop:1 #B8C8EC);"));
    Image2->setGeometry(TwipsRect(120, 6270, 1800, 360));

    cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(TwipsRect(10170, 6270, 1110, 360));

    // The handler ignores the int the signal passes and reads the selected tab itself.
    qv::ui::Connect(tabMain, &qv::ctl::xpHarloTabProxy::TabPressed, this, [this](int&) { tabMain_TabPressed(); });
    qv::ui::Connect(cmdPrint, &QPushButton::clicked, this, &frmStockAlarn::cmdPrint_Click);
}

frmStockAlarn::~frmStockAlarn() = default;

void frmStockAlarn::resizeEvent(QResizeEvent* event) {
    TitleStripDialog::resizeEvent(event);
    // setSizeTwips in the constructor can resize before the widgets exist; cmdPrint is made after
    // tabMain and spdList, so once it exists all three are there.
    if (!cmdPrint) return;
    // Example: a window 12400 twips wide gives an extra of 1000, so the tabs and grid become 12160
    // wide and the button moves to 11170.
    const int extra = qv::ui::PixelsToTwips(width()) - DesignWidth;
    tabMain->move(120, 480, DesignWidth - 240 + extra, 360);
    spdList->setGeometry(TwipsRect(120, 840, DesignWidth - 240 + extra, 5280));
    cmdPrint->setGeometry(TwipsRect(10170 + extra, 6270, 1110, 360));
}

void frmStockAlarn::Form_Load() {
    modCommon::SetFormCaption(this, QStringLiteral("配件库存报醒"));
    m_spdList = std::make_unique<clsSpread>();
    m_spdList->Attach(spdList);
    m_spdList->LaySpd(0, 9, false);
    // The designed grid: nine columns and one row.
    LayColumns(*m_spdList, {{QStringLiteral("仓库"), 10}, {QStringLiteral("配件号"), 12},
                            {QStringLiteral("配件名称"), 16}, {QStringLiteral("产地"), 12},
                            {QStringLiteral("车系"), 10}, {QStringLiteral("车型"), 12},
                            {QStringLiteral("现库存"), 8}, {QStringLiteral("库存上限"), 8},
                            {QStringLiteral("库存下限"), 8}});
    m_spdList->setMaxRows(1);
    m_spdList->SetPageOrientation(2);
    m_spdList->SetPageMargin(2, 2, 2, 2);
    m_spdList->setOperateMode(1);
    // The reader keeps the wrapper and the grid, so it is made after them; it is declared after
    // m_spdList, so it is also destroyed first.
    m_read = std::make_unique<masterdata::PickListRows>(*m_spdList, *spdList);
    // A long model or part name shows whole: its column is widened to it.
    m_read->SetWidenToText(true);
    qv::ui::Connect(spdList, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { m_read->BeforeKey(keyCode, shift); });
    // The low-stock list is shown first, matching the first tab.
    LoadAlarmList(LowStock);
}

void frmStockAlarn::LoadAlarmList(int kind) {
    // Each list clears the grid down to its own rows: rows of a longer list
    // shown before would stay blank and print.
    m_spdList->ClearData(true, 1, 1, 0, 0, false);
    m_spdList->setMaxRows(0);
    const QString sql = QStringLiteral("select strDepot,strCode,strName,strProducer,strMake,strModel,dblQuanLeft,"
                                       "lngMaxStor,lngMinStor from View_StorStru Where ") +
                        (kind == LowStock ? QStringLiteral("dblQuanLeft < lngMinStor")
                                          : QStringLiteral("dblQuanLeft > lngMaxStor"));
    // A new list drops the rest of the one shown before.
    m_read->Start(sql, {});
}

void frmStockAlarn::ReadAll() {
    if (m_read) m_read->ReadAll();
}

bool frmStockAlarn::ListComplete() const { return !m_read || m_read->Complete(); }

void frmStockAlarn::tabMain_TabPressed() {
    const int tab = tabMain->SelectedTab();
    // The tab number is not a ListKind value (LowStock is 1, HighStock is 0), so it is mapped
    // here; any other tab loads nothing.
    if (tab == 1) LoadAlarmList(LowStock);
    else if (tab == 2) LoadAlarmList(HighStock);
}

void frmStockAlarn::cmdPrint_Click() {
    // The paper stays as it is; only the printer comes first.
    if (!qv::print::PrinterForPrint(m_spdList->PrintJob())) return;
    // The preview prints only the rows the grid holds, so the rows still waiting for idle time are
    // read in now.
    ReadAll();
    m_spdList->SetPageFooter(QStringLiteral("报表打印日期：") + modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")),
                             QStringLiteral("打印人：") + gstrUserName, QStringLiteral("Page"), QStringLiteral("宋体"),
                             9.75f, false);
    QString title;
    switch (tabMain->SelectedTab()) {
    case 1: title = QStringLiteral("配件低库存报表"); break;
    case 2: title = QStringLiteral("配件高库存报表"); break;
    // With no tab selected there is no title, and the preview is not opened.
    default: return;
    }
    m_spdList->SetPageHeader(title, QString(), QString(), QStringLiteral("黑体"), 14.25f, QString(), QString(),
                             QString(), QStringLiteral("宋体"), 9.75f);
    m_spdList->spdMain()->setPrintRowsWhole(true);
    frmSpdPreview preview(this);
    preview.setClsspdToPreview(m_spdList.get());
    // Modal: the grid is not reloaded while the preview uses it.
    preview.exec();
}

QORVANE_REGISTER_WINDOW(frmStockAlarn);
