/*
 * Builds and runs the modal settings window over the single parameter row read by ID 1. The
 * constructor lays out three frames as tab pages, wires the buttons and the tab strip, and
 * registers every setting input with m_inputs. It then ends in Form_Load, which fills the lists,
 * shows the stored row and takes a snapshot. cmdOK_Click answers a clash against m_read first,
 * then validates with CheckData, then writes every box into a freshly read clsSysMain whose read
 * state is replaced by m_read before Save. reject and AnswerClash both use m_inputs to tell typed
 * values from shown ones.
 */
#include "shell/frmSystemConfig.h"

#include "common/CloseQuestion.h"
#include "common/EntryWhole.h"
#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/TabOrder.h"
#include "controls/proxies/XPOptionProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/xpHarloTabProxy.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "platform/value/Variant.h"
#include "records/clsSysMain.h"
#include "records/modGlobals.h"

#include <QFrame>
#include <QLabel>

namespace shell {

using qv::ui::TwipsRect;

namespace {

// Width in twips of the right-aligned caption in front of each entry box; entry places the box
// LabelWidth + 60 twips right of its left edge, so a box at left 0 starts at 1360.
constexpr int LabelWidth = 1300;
// A tax number or a bank account of 19 characters shows whole in its box;
// the second column of page 1 stands clear of those boxes.
constexpr int NineteenWide = 2700;
// Left edge of the second column on page 1; its boxes start at 4200 + 1360 = 5560, clear of the
// 19-character boxes that end at 1360 + 2700 = 4060.
constexpr int RightColumn = 4200;

// Caption for the row starting at top: moved down 30 twips and 255 high, so it sits inside the
// 315-high box beside it.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width = LabelWidth) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top + 30, width, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Left-aligned hint in a fixed dark blue, with the same 30-twip drop as label, so it lines up with
// the row's controls.
QLabel* note(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top + 30, width, 255));
    l->setStyleSheet(QStringLiteral("color: #1F3A6E"));
    return l;
}

// Caption plus entry box on one row; the caption always takes the default LabelWidth. A maxLength
// of 0 or less leaves the box's own limit, which is how the name, address and bank boxes are
// built. The box is cleared here and filled later by ShowStored.
qv::ctl::vkEntryProxy* entry(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                             int width, int maxLength) {
    label(parent, caption, left, top);
    auto* box = new qv::ctl::vkEntryProxy(parent, name, &qv::com::StoredDefaults());
    box->setText(QString());
    box->move(left + LabelWidth + 60, top, width, 315);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

// One yes/no switch: two option buttons in a container of their own.
std::array<qv::ctl::XPOptionProxy*, 2> yesNo(QWidget* page, const QString& name, const QString& caption,
                                             const QString& hint, int top) {
    // The options are named name(0) and name(1) under a container named name; element 0 is 是 and
    // element 1 is 否.
    label(page, caption, 240, top);
    auto* pair = new QWidget(page);
    pair->setObjectName(name);
    pair->setGeometry(TwipsRect(1600, top, 1800, 315));
    auto* yes = new qv::ctl::XPOptionProxy(pair, name + QStringLiteral("(0)"), &qv::com::StoredDefaults());
    yes->setCaption(QStringLiteral("是"));
    yes->move(0, 0, 800, 315);
    auto* no = new qv::ctl::XPOptionProxy(pair, name + QStringLiteral("(1)"), &qv::com::StoredDefaults());
    no->setCaption(QStringLiteral("否"));
    no->move(900, 0, 800, 315);
    // 否 is set when the switch is built; ShowStored later sets the side that matches the stored
    // row.
    no->setValue(true);
    note(page, hint, 3500, top, 4200);
    return {yes, no};
}

// Caption 1600 wide, then a 2800-wide list at 1900; the list stays empty until Form_Load or
// FillPaperLists adds items.
qv::ctl::uComboBoxProxy* list(QWidget* page, const QString& name, const QString& caption, int top) {
    label(page, caption, 240, top, 1600);
    auto* box = new qv::ctl::uComboBoxProxy(page, name, &qv::com::StoredDefaults());
    box->move(1900, top, 2800, 315);
    return box;
}

} // namespace

frmSystemConfig::frmSystemConfig(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmSystemConfig"));
    setSizeTwips(8100, 5700);

    // Tab numbers and SelectedTab are 1-based while famSetup is 0-based, so tab n shows
    // famSetup[n-1].
    tabMain = new qv::ctl::xpHarloTabProxy(this, QStringLiteral("tabMain"));
    tabMain->move(120, 480, 7860, 360);
    while (tabMain->NumberOfTabs() < 3) tabMain->AddTab();
    tabMain->setTabCaption(1, QStringLiteral("企业"));
    tabMain->setTabCaption(2, QStringLiteral("系统"));
    tabMain->setTabCaption(3, QStringLiteral("其它"));

    // All three frames share one rectangle under the tab strip; ShowPage leaves only the chosen
    // one visible, so they never show over each other.
    for (int i = 0; i < 3; ++i) {
        famSetup[i] = new QFrame(this);
        famSetup[i]->setObjectName(QStringLiteral("famSetup(%1)").arg(i));
        famSetup[i]->setFrameShape(QFrame::StyledPanel);
        famSetup[i]->setGeometry(TwipsRect(120, 840, 7860, 4140));
    }

    // Page 1 "企业".
    QWidget* p1 = famSetup[0];
    txtClieName = entry(p1, QStringLiteral("txtClieName"), QStringLiteral("公司名称："), 0, 180, 5900, 0);
    txtShorName = entry(p1, QStringLiteral("txtShorName"), QStringLiteral("名称缩写："), 0, 600, 2200, 15);
    txtAddress = entry(p1, QStringLiteral("txtAddress"), QStringLiteral("公司地址："), 0, 1020, 5900, 0);
    txtBoss = entry(p1, QStringLiteral("txtBoss"), QStringLiteral("负责人："), 0, 1440, 2200, 10);
    txtLinkMan = entry(p1, QStringLiteral("txtLinkMan"), QStringLiteral("联系人："), RightColumn, 1440, 2200, 10);
    txtPhone = entry(p1, QStringLiteral("txtPhone"), QStringLiteral("联系电话："), 0, 1860, 2200, 20);
    txtFax = entry(p1, QStringLiteral("txtFax"), QStringLiteral("传真："), RightColumn, 1860, 2200, 20);
    txtPost = entry(p1, QStringLiteral("txtPost"), QStringLiteral("邮编："), 0, 2280, 2200, 20);
    txtEmail = entry(p1, QStringLiteral("txtEmail"), QStringLiteral("E-Mail："), RightColumn, 2280, 2200, 50);
    txtTaxNo = entry(p1, QStringLiteral("txtTaxNo"), QStringLiteral("税号："), 0, 2700, NineteenWide, 19);
    txtBank = entry(p1, QStringLiteral("txtBank"), QStringLiteral("开户银行："), RightColumn, 2700, 2200, 0);
    // A bank's full name is often longer than the box: read from its start.
    common::KeepWhole(txtBank);
    txtCount = entry(p1, QStringLiteral("txtCount"), QStringLiteral("银行帐号："), 0, 3120, NineteenWide, 19);
    txtTaxReta = entry(p1, QStringLiteral("txtTaxReta"), QStringLiteral("结算税率："), RightColumn, 3120, 1400, 10);
    // Same data type and alignment codes as txtPrintRows; on save the rate is read with qv::Val
    // and CheckData holds it within 0 to 1.
    txtTaxReta->setDataType(0);
    txtTaxReta->setAlignment(1);
    // The range hint sits just right of the rate box: 4200 + 1300 + 60 + 1400 + 60 = 7020 twips.
    note(p1, QStringLiteral("0-1"), RightColumn + LabelWidth + 60 + 1400 + 60, 3120, 600);

    // Page 2 "系统".
    QWidget* p2 = famSetup[1];
    // cmdOK_Click reads only element 0 of each pair, so the 是 button decides the stored value.
    optRight = yesNo(p2, QStringLiteral("optRight"), QStringLiteral("权限控制："),
                     QStringLiteral("注：决定系统运行是否启用权限控制"), 360);
    optAverage = yesNo(p2, QStringLiteral("optAverage"), QStringLiteral("移动平均："),
                       QStringLiteral("注：决定配件入库是否重新计算出库价"), 960);
    optRemind = yesNo(p2, QStringLiteral("optRemind"), QStringLiteral("库存报警："),
                      QStringLiteral("注：决定是否启用库存超限报警功能"), 1560);
    optAutoLogin = yesNo(p2, QStringLiteral("optAutoLogin"), QStringLiteral("自动登录："),
                         QStringLiteral("注：下次启动时是否以当前用户自动登录"), 2160);

    // Page 3 "其它".
    QWidget* p3 = famSetup[2];
    // The item order added in Form_Load is the stored code: ShowStored and cmdOK_Click map
    // intItemPayType and intModeQuer straight to list indexes.
    cboItemPayType = list(p3, QStringLiteral("cboItemPayType"), QStringLiteral("工时收费方式："), 300);
    note(p3, QStringLiteral("注：确定维修工时项目收费方式"), 4800, 300, 3000);
    cboQryMode = list(p3, QStringLiteral("cboQryMode"), QStringLiteral("配件查询方式："), 780);
    label(p3, QStringLiteral("单据打印行数："), 240, 1260, 1600);
    // Built without entry because page 3 uses the wider 1600 caption at 240. Two characters at
    // most, so with CheckData the row count runs from 1 to 99.
    txtPrintRows = new qv::ctl::vkEntryProxy(p3, QStringLiteral("txtPrintRows"), &qv::com::StoredDefaults());
    txtPrintRows->move(1900, 1260, 1000, 315);
    txtPrintRows->setDataType(0);
    txtPrintRows->setAlignment(1);
    txtPrintRows->setMaxLength(2);
    cboBillPage = list(p3, QStringLiteral("cboBillPage"), QStringLiteral("单据打印纸张："), 1740);
    cboReportPage = list(p3, QStringLiteral("cboReportPage"), QStringLiteral("报表打印纸张："), 2220);
    // Form_Load disables this button for some OS version codes.
    cmdPrintPaper = new qv::ctl::vkPressProxy(p3, QStringLiteral("cmdPrintPaper"), &qv::com::StoredDefaults());
    cmdPrintPaper->setCaption(QStringLiteral("创建打印纸张"));
    cmdPrintPaper->move(1900, 2760, 1800, 420);
    note(p3, QStringLiteral("注：Windows 2000 专用"), 3800, 2820, 2400);

    cmdOK = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdOK"), &qv::com::StoredDefaults());
    cmdOK->setCaption(QStringLiteral("确定(&O)"));
    cmdOK->move(5400, 5130, 1200, 420);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    cmdCancel->move(6780, 5130, 1200, 420);

    // Tab goes through the page shown, row by row, then to the buttons; the
    // hidden pages' controls take no focus.
    qv::ctl::SetTabOrder({tabMain, txtClieName, txtShorName, txtAddress, txtBoss, txtLinkMan, txtPhone, txtFax,
                          txtPost, txtEmail, txtTaxNo, txtBank, txtCount, txtTaxReta,
                          optRight[0], optRight[1], optAverage[0], optAverage[1], optRemind[0], optRemind[1],
                          optAutoLogin[0], optAutoLogin[1],
                          cboItemPayType, cboQryMode, txtPrintRows, cboBillPage, cboReportPage, cmdPrintPaper,
                          cmdOK, cmdCancel});

    qv::ui::Connect(cmdOK, &qv::ctl::vkPressProxy::Click, this, &frmSystemConfig::cmdOK_Click);
    // reject is virtual, so this connection still runs the override, and 关闭 asks about unsaved
    // input like any other close.
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);
    qv::ui::Connect(cmdPrintPaper, &qv::ctl::vkPressProxy::Click, this, &frmSystemConfig::cmdPrintPaper_Click);
    // The tab's new selection picks the frame to show; the int argument is not used.
    qv::ui::Connect(tabMain, &qv::ctl::xpHarloTabProxy::TabPressed, this,
            [this](int&) { ShowPage(tabMain->SelectedTab()); });

    // Every setting input is watched, while cmdPrintPaper and the OK and cancel buttons are not,
    // so only settings count as typed.
    m_inputs.Watch(txtClieName, txtShorName, txtAddress, txtBoss, txtPhone, txtFax, txtPost, txtLinkMan, txtEmail,
                   txtTaxNo, txtBank, txtCount, txtTaxReta, optRight[0], optRight[1], optAverage[0], optAverage[1],
                   optRemind[0], optRemind[1], optAutoLogin[0], optAutoLogin[1], cboItemPayType, cboQryMode,
                   txtPrintRows, cboBillPage, cboReportPage);

    modCommon::SetFormCaption(this, QStringLiteral("系统设置"));
    // Page 1 is selected and shown before Form_Load, so the window opens on 企业.
    tabMain->setSelectedTab(1);
    ShowPage(1);
    // Runs last, once every control and connection exists.
    Form_Load();
}

// tab is 1-based: tab 2 shows famSetup[1] and hides the others, and any value outside 1 to 3 hides
// all three.
void frmSystemConfig::ShowPage(int tab) {
    for (int i = 0; i < 3; ++i) famSetup[i]->setVisible(i == tab - 1);
}

// Each printer paper goes into both lists in the same order, with its code as item data.
// ShowStored finds the stored paper through IndexOfItemData on that code, and cmdOK_Click stores
// ItemData, so a paper is matched by code, not by position.
void frmSystemConfig::FillPaperLists() {
    for (const modAPI::Paper& paper : modAPI::PrinterPapers()) {
        for (qv::ctl::uComboBoxProxy* box : {cboBillPage, cboReportPage}) {
            box->AddItem(paper.name);
            box->SetItemData(box->NewIndex(), paper.code);
        }
    }
}

// The lists are filled before ShowStored because ShowStored selects list indexes that must already
// exist. m_inputs.Take comes after ShowStored, so the stored values count as not typed.
void frmSystemConfig::Form_Load() {
    FillPaperLists();
    cboQryMode->AddItem(QStringLiteral("配件编码"));
    cboQryMode->AddItem(QStringLiteral("拼音缩写"));
    cboItemPayType->AddItem(QStringLiteral("工时数*工时单价"));
    cboItemPayType->AddItem(QStringLiteral("维修项目价格"));

    ShowStored();
    m_inputs.Take();

    // For OS version codes 0 and 1 the paper creation button is disabled.
    const std::int32_t os = modAPI::GetOSVersion();
    if (os == 0 || os == 1) cmdPrintPaper->setEnabled(false);
}

// Reads row 1 afresh and keeps its read state in m_read; cmdOK_Click puts m_read back before
// saving, and AnswerClash calls this to repaint after a clash.
void frmSystemConfig::ShowStored() {
    records::clsSysMain sys;
    sys.GetObjById(1);
    m_read = sys.AsRead();
    txtClieName->setText(sys.strClieName());
    txtShorName->setText(sys.strShorName());
    txtAddress->setText(sys.strAddress());
    txtBoss->setText(sys.strBoss());
    txtPhone->setText(sys.strPhone());
    txtFax->setText(sys.strFax());
    txtPost->setText(sys.strPost());
    txtLinkMan->setText(sys.strLinkMan());
    txtEmail->setText(sys.strEmail());
    txtTaxNo->setText(sys.strTaxNum());
    txtBank->setText(sys.strBank());
    txtCount->setText(sys.strCountNum());
    // The rate is shown as text through qv::Variant::toText, and it is read back with qv::Val on
    // save.
    txtTaxReta->setText(qv::Variant(sys.dblTaxRati()).toText());

    // true selects 是 (element 0) and false selects 否 (element 1); nothing here clears the other
    // button.
    auto setSwitch = [](std::array<qv::ctl::XPOptionProxy*, 2>& pair, bool on) {
        pair[on ? 0 : 1]->setValue(true);
    };
    setSwitch(optRight, sys.bIsHavRight());
    setSwitch(optAverage, sys.blnNewPrice());
    setSwitch(optRemind, sys.blnIsNotice());
    setSwitch(optAutoLogin, sys.blnIsAutoLogi());

    // The stored code is used as the list index directly, so the items added in Form_Load must
    // stay in code order.
    cboQryMode->setListIndex(sys.intModeQuer());
    txtPrintRows->setText(QString::number(sys.intPrintRows()));
    // The paper lists are searched by the stored code among the item data, not indexed by it.
    cboReportPage->setListIndex(modMiniTools::IndexOfItemData(cboReportPage, sys.lngReportIndex()));
    cboBillPage->setListIndex(modMiniTools::IndexOfItemData(cboBillPage, sys.lngBillIndex()));
    cboItemPayType->setListIndex(sys.intItemPayType());
}

// The checks run in the order listed, and only the first one that fails is reported.
bool frmSystemConfig::CheckData() {
    struct Check {
        bool failed;
        const char* message;
        int page;
        qv::ctl::vkEntryProxy* field;
    };
    // A text is empty only without any character: blanks pass.
    const double tax = qv::Val(txtTaxReta->Text());
    // Each row pairs a failure test with its message, page and field. The tax test fails outside 0
    // to 1, for example 1.5 or -0.1, and both ends pass. The print rows test is written as not
    // above 0, so 0 fails and 1 passes.
    const Check checks[] = {
        {txtClieName->Text().isEmpty(), "维修厂名称不能为空。", 1, txtClieName},
        {txtShorName->Text().isEmpty(), "维修厂名称缩写不能为空。", 1, txtShorName},
        {txtPhone->Text().isEmpty(), "联系电话不能为空。", 1, txtPhone},
        {txtAddress->Text().isEmpty(), "维修厂地址不能为空。", 1, txtAddress},
        {tax < 0 || tax > 1, "结算税率超出设置范围。", 1, txtTaxReta},
        {!(qv::Val(txtPrintRows->Text()) > 0), "单据打印行数不可小于1。", 3, txtPrintRows},
    };
    for (const Check& c : checks) {
        if (!c.failed) continue;
        // The message is shown first; then the failing field's page is shown and selected, and the
        // field takes focus.
        modCommon::ShowMessage(QString::fromUtf8(c.message), 48);
        ShowPage(c.page);
        tabMain->setSelectedTab(c.page);
        c.field->SetFocus();
        return false;
    }
    return true;
}

bool frmSystemConfig::AnswerClash(bool first) {
    const auto shown = [this] {
        ShowStored();
        m_inputs.Take();
    };
    // Kept: what was typed stays over the settings as stored now, which
    // are the row as read; the next save asks only when they move on again.
    const auto kept = [this] { m_inputs.ShowUnderTyped([this] { ShowStored(); }); };
    // m_read and whether m_inputs has changes go to records::AnswerClash; cmdOK_Click stops when
    // this returns true. The same shown lambda serves two choices, so both repaint every box from
    // the row and take a new snapshot of the inputs.
    return records::AnswerClash(first, m_read, m_inputs.Changed(), shown, shown, {}, kept);
}

void frmSystemConfig::cmdOK_Click() {
    // Settings changed elsewhere are said before any check of the boxes.
    if (AnswerClash(true)) return;
    if (!CheckData()) return;

    // A fresh object reads row 1, but its read state is replaced by m_read below, so Save compares
    // against the row this window showed.
    records::clsSysMain sys;
    sys.GetObjById(1);
    // Written over the settings as this window showed them, not as they are now.
    sys.AsRead() = m_read;
    sys.SetSayClash(false);
    sys.setStrClieName(txtClieName->Text());
    sys.setStrShorName(txtShorName->Text());
    sys.setStrAddress(txtAddress->Text());
    sys.setStrBoss(txtBoss->Text());
    sys.setStrPhone(txtPhone->Text());
    sys.setStrFax(txtFax->Text());
    sys.setStrPost(txtPost->Text());
    sys.setStrLinkMan(txtLinkMan->Text());
    sys.setStrEmail(txtEmail->Text());
    sys.setStrTaxNum(txtTaxNo->Text());
    sys.setStrBank(txtBank->Text());
    sys.setStrCountNum(txtCount->Text());
    sys.setDblTaxRati(qv::Val(txtTaxReta->Text()));

    // Only element 0 is read: 是 selected saves true.
    sys.setBIsHavRight(optRight[0]->Value());
    sys.setBlnNewPrice(optAverage[0]->Value());
    sys.setBlnIsNotice(optRemind[0]->Value());
    const bool autoLogin = optAutoLogin[0]->Value();
    sys.setBlnIsAutoLogi(autoLogin);

    // The list index is stored as a 16-bit code, matching how ShowStored sets it back.
    sys.setIntModeQuer(static_cast<std::int16_t>(cboQryMode->ListIndex()));
    // The row text goes through qv::Val and Variant::toInteger; CheckData has already required a
    // value above 0.
    sys.setIntPrintRows(qv::Variant(qv::Val(txtPrintRows->Text())).toInteger());
    // The automatic login is the current user's: the code, and the user's
    // stored password hash only while automatic login is switched on.
    sys.setStrAutoCode(gstrUserCode);
    sys.setStrAutoPswd(autoLogin ? gstrUserPswd : QString());
    sys.setIntItemPayType(static_cast<std::int16_t>(cboItemPayType->ListIndex()));

    // A paper code is written only when a paper is selected; otherwise the code read with the row
    // stays.
    if (cboBillPage->ListIndex() >= 0) sys.setLngBillIndex(cboBillPage->ItemData(cboBillPage->ListIndex()));
    if (cboReportPage->ListIndex() >= 0)
        sys.setLngReportIndex(cboReportPage->ItemData(cboReportPage->ListIndex()));

    // A Save result below 1 counts as failure. m_read is then taken from sys after the failed
    // save, before AnswerClash(false) uses it.
    if (sys.Save(2) < 1) {
        // A refusal over settings changed elsewhere says so itself; the
        // message path then leaves the failure message out.
        m_read = sys.AsRead();
        AnswerClash(false);
        modCommon::ShowMessage(QStringLiteral("系统设置保存失败。"), 64);
        return;
    }
    modCommon::ShowMessage(QStringLiteral("系统设置保存成功。"), 64);
    // accept closes the window without going through reject, so no unsaved-input question follows
    // a successful save.
    accept();
}

// The result of CreatePaperForms only picks the message; the paper lists are not refilled here.
void frmSystemConfig::cmdPrintPaper_Click() {
    if (modAPI::CreatePaperForms(this))
        modCommon::ShowMessage(QStringLiteral("“报表打印纸”与“单据打印纸”已经成功创建。"), 64);
    else
        modCommon::ShowMessage(QStringLiteral("创建纸张失败。"), 0);
}

// DialogMayClose gets whether any input changed and a save callback; the window closes only when
// it returns true.
void frmSystemConfig::reject() {
    // 是 saves through 确定, which closes the window once the settings are stored.
    if (modCommon::DialogMayClose(this, m_inputs.Changed(), [this] { cmdOK_Click(); }))
        TitleStripDialog::reject();
}

QORVANE_REGISTER_WINDOW(frmSystemConfig);
// The named views page2 and page3 select the 系统 or 其它 tab on the registered window.
QORVANE_REGISTER_WINDOW_VIEW(frmSystemConfig, page2, window.tabMain->setSelectedTab(2));
QORVANE_REGISTER_WINDOW_VIEW(frmSystemConfig, page3, window.tabMain->setSelectedTab(3));

} // namespace shell
