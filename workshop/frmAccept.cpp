#include "workshop/frmAccept.h"

#include "common/CloseQuestion.h"
#include "common/EntryAmount.h"
#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryAuto.h"
#include "masterdata/frmQryOther.h"
#include "masterdata/frmQryOwner.h"
#include "masterdata/frmQryTimeItem.h"
#include "masterdata/frmQryWorkMain.h"
#include "platform/report/Report.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/Currency.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/clsAbort.h"
#include "records/clsAuto.h"
#include "records/clsItem.h"
#include "records/clsOtheCost.h"
#include "records/clsOwner.h"
#include "records/clsSysMain.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkMain.h"
#include "records/clsWorkOtheCost.h"
#include "records/clsWorker.h"
#include "records/modGlobals.h"
#include "workshop/AcceptHeader.h"
#include "workshop/AcceptLookups.h"
#include "workshop/prtLetterhead.h"
#include "workshop/prtWorkMain.h"

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QPrinter>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <cmath>

namespace workshop {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;
using namespace AcceptLookups;
using AcceptHeader::Button;
using AcceptHeader::Entry;
using AcceptHeader::Picker;
using AcceptHeader::SetCaption;
using AcceptHeader::TodayText;

namespace {

frmAccept::ValueToAcceptWriter& valueWriter() {
    static frmAccept::ValueToAcceptWriter writer;
    return writer;
}

QLabel* Caption(QWidget* frame, const QString& text, int left, int top, int width = 940) {
    return AcceptHeader::Caption(frame, text, left, top, width);
}

QString StateText(std::int32_t status) {
    switch (status) {
    case 10: return QStringLiteral("维修状态：诊断");
    case 20: return QStringLiteral("维修状态：在修");
    case 30: return QStringLiteral("维修状态：竣工");
    case 40: return QStringLiteral("维修状态：结算");
    case 60: return QStringLiteral("维修状态：交车");
    default: return QString();
    }
}

} // namespace

void frmAccept::SetValueToAcceptWriter(ValueToAcceptWriter writer) { valueWriter() = std::move(writer); }

frmAccept::frmAccept(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccept"));
    setProperty("Tag", QStringLiteral("frmAccept"));
    setWindowTitle(QStringLiteral("业务接待"));
    resize(sizeHint());

    lblTitle = common::TitleLabel(this, QStringLiteral("业务接待"));
    lblTitle->setGeometry(TwipsRect(12000 - 4800, 120, 2400, 420));
    Image1 = common::ProgramImage(this, QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(11400, 60, 480, 480));

    // ---- reception ----
    Frame1 = new QGroupBox(QStringLiteral("接车信息"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(120, 600, 11580, 1080));
    Caption(Frame1, QStringLiteral("委托书号："), 60, 300);
    lblRONumber = new QLabel(QStringLiteral("RO."), Frame1);
    lblRONumber->setObjectName(QStringLiteral("lblRONumber"));
    lblRONumber->setFont(QFont(QStringLiteral("Arial"), 10));
    lblRONumber->setGeometry(TwipsRect(1020, 300, 2400, 315));
    Caption(Frame1, QStringLiteral("接车人："), 3600, 300);
    cboMan = new qv::ctl::uComboBoxProxy(Frame1, QStringLiteral("cboMan"), &qv::com::StoredDefaults());
    cboMan->move(4560, 300, 1500, 315);
    txtManCode = Entry(Frame1, QStringLiteral("txtManCode"), 6120, 300, 900, 30);
    Caption(Frame1, QStringLiteral("接车时间："), 7560, 300);
    dtpInDate = new qv::ctl::DTPickerProxy(Frame1, QStringLiteral("dtpInDate"), &qv::com::StoredDefaults());
    dtpInDate->move(8520, 300, 1800, 315);
    Caption(Frame1, QStringLiteral("维修类型："), 60, 660);
    cboType = new qv::ctl::uComboBoxProxy(Frame1, QStringLiteral("cboType"), &qv::com::StoredDefaults());
    cboType->move(1020, 660, 1500, 315);
    txtTypeCode = Entry(Frame1, QStringLiteral("txtTypeCode"), 2580, 660, 900, 30);
    Caption(Frame1, QStringLiteral("预交时间："), 3600, 660);
    dtpOutDate = new qv::ctl::DTPickerProxy(Frame1, QStringLiteral("dtpOutDate"), &qv::com::StoredDefaults());
    dtpOutDate->move(4560, 660, 1800, 315);
    Caption(Frame1, QStringLiteral("估价金额："), 7560, 660);
    txtValue = Entry(Frame1, QStringLiteral("txtValue"), 8520, 660, 1800, 10, true);
    txtValue->holdAmount(qv::Amount::Sum, QStringLiteral("估价金额"));
    txtValue->setText(QStringLiteral("0.00"));
    for (auto* box : {txtManCode, txtTypeCode}) box->setKeyboardOperate(false);

    // ---- vehicle and owner ----
    Frame2 = new QGroupBox(QStringLiteral("车辆信息"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipsRect(120, 1740, 11580, 2520));
    const int rowTop[] = {300, 660, 1020, 1380, 1740, 2100};
    Caption(Frame2, QStringLiteral("车牌："), 60, rowTop[0]);
    txtLicense = Entry(Frame2, QStringLiteral("txtLicense"), 1020, rowTop[0], 2040, 18);
    cmdQryAuto = Picker(Frame2, QStringLiteral("cmdQryAuto"), 3090, rowTop[0]);
    Caption(Frame2, QStringLiteral("车型："), 3600, rowTop[0]);
    txtModel = Entry(Frame2, QStringLiteral("txtModel"), 4560, rowTop[0], 2040, 50);
    cmdQryModel = Picker(Frame2, QStringLiteral("cmdQryModel"), 6630, rowTop[0]);
    Caption(Frame2, QStringLiteral("年款："), 7200, rowTop[0]);
    txtModeyear = Entry(Frame2, QStringLiteral("txtModeyear"), 8160, rowTop[0], 3120, 4);
    Caption(Frame2, QStringLiteral("底盘号："), 60, rowTop[1]);
    txtVin = Entry(Frame2, QStringLiteral("txtVin"), 1020, rowTop[1], 2385, 17);
    Caption(Frame2, QStringLiteral("发动机号："), 3600, rowTop[1]);
    txtEngine = Entry(Frame2, QStringLiteral("txtEngine"), 4560, rowTop[1], 2385, 18);
    Caption(Frame2, QStringLiteral("颜色："), 7200, rowTop[1]);
    cboColor = new qv::ctl::vkTypeListBoxProxy(Frame2, QStringLiteral("cboColor"), &qv::com::StoredDefaults());
    cboColor->move(8160, rowTop[1], 3120, 315);
    Caption(Frame2, QStringLiteral("车主："), 60, rowTop[2]);
    txtOwner = Entry(Frame2, QStringLiteral("txtOwner"), 1020, rowTop[2], 2040, 30);
    cmdQryOwner = Picker(Frame2, QStringLiteral("cmdQryOwner"), 3090, rowTop[2]);
    Caption(Frame2, QStringLiteral("营运证号："), 3600, rowTop[2]);
    txtBussNo = Entry(Frame2, QStringLiteral("txtBussNo"), 4560, rowTop[2], 2385, 15);
    Caption(Frame2, QStringLiteral("客户类型："), 7200, rowTop[2]);
    cboClieType = new qv::ctl::uComboBoxProxy(Frame2, QStringLiteral("cboClieType"), &qv::com::StoredDefaults());
    cboClieType->move(8160, rowTop[2], 3120, 315);
    Caption(Frame2, QStringLiteral("地址："), 60, rowTop[3]);
    txtAddress = Entry(Frame2, QStringLiteral("txtAddress"), 1020, rowTop[3], 5925, 200);
    Caption(Frame2, QStringLiteral("联系人："), 7200, rowTop[3]);
    txtLinkMan = Entry(Frame2, QStringLiteral("txtLinkMan"), 8160, rowTop[3], 3120, 18);
    Caption(Frame2, QStringLiteral("备注："), 60, rowTop[4]);
    txtRemark = Entry(Frame2, QStringLiteral("txtRemark"), 1020, rowTop[4], 5925, 200);
    Caption(Frame2, QStringLiteral("联系电话："), 7200, rowTop[4]);
    txtPhone = Entry(Frame2, QStringLiteral("txtPhone"), 8160, rowTop[4], 3120, 18);
    Caption(Frame2, QStringLiteral("里程："), 60, rowTop[5]);
    txtMileage = Entry(Frame2, QStringLiteral("txtMileage"), 1020, rowTop[5], 1500, 7, true);
    txtMileage->setText(QStringLiteral("0"));
    new QLabel(QStringLiteral("公里"), Frame2);
    Frame2->findChildren<QLabel*>().last()->setGeometry(TwipsRect(2580, rowTop[5], 480, 315));
    Caption(Frame2, QStringLiteral("上次接车里程："), 3000, rowTop[5], 1540);
    lblSouMileage = new QLabel(QStringLiteral("0"), Frame2);
    lblSouMileage->setObjectName(QStringLiteral("lblSouMileage"));
    lblSouMileage->setGeometry(TwipsRect(4560, rowTop[5], 1200, 315));
    lblSouMileage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    new QLabel(QStringLiteral("公里"), Frame2);
    Frame2->findChildren<QLabel*>().last()->setGeometry(TwipsRect(5820, rowTop[5], 480, 315));
    lblState = new QLabel(StateText(10), Frame2);
    lblState->setObjectName(QStringLiteral("lblState"));
    QFont stateFont = lblState->font();
    stateFont.setBold(true);
    lblState->setFont(stateFont);
    lblState->setStyleSheet(QStringLiteral("color: #C00000"));
    lblState->setGeometry(TwipsRect(8160, rowTop[5], 2400, 315));

    // ---- grids on the tab strip ----
    const GridPages pages = PlaceGridPages(this, 120, 4320, 11580, 2960, [this](int index) { cmdDelRow_Click(index); });
    xpHarloTab2 = pages.tab;
    famItem = pages.frame[0];
    famOther = pages.frame[1];
    spdList = pages.grid[0];
    spdOther = pages.grid[1];
    cmdDelRow[0] = pages.delRow[0];
    cmdDelRow[1] = pages.delRow[1];

    // ---- command buttons ----
    Frame3 = new QWidget(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(TwipsRect(120, 7800, 11580, 600));
    Frame5 = new QWidget(Frame3);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setGeometry(TwipsRect(45, 60, 11480, 480));
    cmdNew = Button(Frame5, QStringLiteral("cmdNew"), QStringLiteral("新建(&N)"), 0, 45);
    cmdOpen = Button(Frame5, QStringLiteral("cmdOpen"), QStringLiteral("打开(&O)"), 0, 45);
    cmdSave = Button(Frame5, QStringLiteral("cmdSave"), QStringLiteral("保存(&S)"), 0, 45);
    cmdDelete = Button(Frame5, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"), 0, 45);
    cmdPrint = Button(Frame5, QStringLiteral("cmdPrint"), QStringLiteral("打印(&P)"), 0, 45);
    cmdWorkTime = Button(Frame5, QStringLiteral("cmdWorkTime"), QStringLiteral("在修(&R)"), 0, 45);
    cmdClose = Button(Frame5, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), 0, 45);

    for (qv::ctl::uComboBoxProxy* list : {cboType, cboMan, static_cast<qv::ctl::uComboBoxProxy*>(cboColor), cboClieType})
        list->setText(QString());
    // The design state: only New, Open and Close until an order is shown.
    SetInputs(false);
    txtModel->setEnabled(false);
    for (auto* b : {cmdSave, cmdDelete, cmdPrint, cmdWorkTime, cmdDelRow[0], cmdDelRow[1]}) b->setEnabled(false);

    qv::ui::Connect(cmdNew, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdNew_Click);
    qv::ui::Connect(cmdOpen, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdOpen_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdSave_Click);
    qv::ui::Connect(cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdDelete_Click);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdPrint_Click);
    qv::ui::Connect(cmdWorkTime, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdWorkTime_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdClose_Click);
    qv::ui::Connect(cmdQryAuto, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdQryAuto_Click);
    qv::ui::Connect(cmdQryOwner, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdQryOwner_Click);
    qv::ui::Connect(cmdQryModel, &qv::ctl::vkPressProxy::Click, this, &frmAccept::cmdQryModel_Click);
    qv::ui::Connect(cboMan, &qv::ctl::uComboBoxProxy::Click, this, &frmAccept::cboMan_Click);
    qv::ui::Connect(cboType, &qv::ctl::uComboBoxProxy::Click, this, &frmAccept::cboType_Click);
    qv::ui::Connect(txtManCode, &qv::ctl::vkEntryProxy::KeyDown, this, &frmAccept::txtManCode_KeyDown);
    qv::ui::Connect(txtTypeCode, &qv::ctl::vkEntryProxy::KeyDown, this, &frmAccept::txtTypeCode_KeyDown);
    qv::ui::Connect(cboColor, &qv::ctl::uComboBoxProxy::LostFocus, this, &frmAccept::cboColor_LostFocus);
    qv::ui::Connect(txtValue, &qv::ctl::vkEntryProxy::LostFocus, this, &frmAccept::txtValue_LostFocus);
    qv::ui::Connect(xpHarloTab2, &qv::ctl::xpHarloTabProxy::TabPressed, this, &frmAccept::xpHarloTab2_TabPressed);

    m_itemFace = std::make_unique<grid::clsSpdFace>();
    m_otheFace = std::make_unique<grid::clsSpdFace>();
    qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::Change, this, &frmAccept::m_cItemFace_Change);
    qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::LeaveCell, this, &frmAccept::m_cItemFace_LeaveCell);
    qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::UpdateRowData, this, &frmAccept::m_cItemFace_UpdateRowData);
    qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::DataCheckEx, this, &frmAccept::m_cItemFace_DataCheckEx);
    qv::ui::Connect(m_otheFace.get(), &grid::clsSpdFace::Change, this, &frmAccept::m_cOtheFace_Change);
    qv::ui::Connect(m_otheFace.get(), &grid::clsSpdFace::LeaveCell, this, &frmAccept::m_cOtheFace_LeaveCell);
    qv::ui::Connect(m_otheFace.get(), &grid::clsSpdFace::UpdateRowData, this, &frmAccept::m_cOtheFace_UpdateRowData);

    qv::ctl::SetTabOrder({dtpInDate, dtpOutDate, cboMan, txtManCode, cboType, txtTypeCode, txtValue, txtLicense,
                          cmdQryAuto, cmdQryModel, txtModeyear, txtVin, txtEngine, cboColor, txtOwner, cmdQryOwner,
                          txtBussNo, cboClieType, txtAddress, txtLinkMan, txtRemark, txtPhone, txtMileage,
                          // The page shown: its strip, grid and 删除行, as the window draws them.
                          xpHarloTab2, spdList, cmdDelRow[0], spdOther, cmdDelRow[1], cmdNew, cmdOpen, cmdSave,
                          cmdDelete, cmdPrint, cmdWorkTime, cmdClose});
}

frmAccept::~frmAccept() { gblnValueToAccept = false; }

QSize frmAccept::sizeHint() const { return qv::ui::TwipsSize(12000, 9000); }

void frmAccept::Form_Load() {
    // Both grids read-only until an order is shown.
    m_itemFace->Face_AttachSpd(spdList);
    LayItemColumns(m_itemFace->clsSpread(), true);
    m_itemFace->SetCannotEmptyCol(ColMaster);
    m_itemFace->SetCannotEmptyCol(ColCode);
    for (int col : {ColItem, ColItemType, ColBaseTime}) m_itemFace->clsSpread().LockCol(col);
    m_itemFace->clsSpread().setOperateMode(1);
    m_itemFace->setReadOnly(true);

    m_otheFace->Face_AttachSpd(spdOther);
    LayOtherColumns(m_otheFace->clsSpread(), true);
    m_otheFace->SetCannotEmptyCol(OtherColCode);
    m_otheFace->clsSpread().LockCol(OtherColName);
    m_otheFace->clsSpread().setOperateMode(1);
    m_otheFace->setReadOnly(true);

    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_sys_RepaType"), QStringLiteral("strtype"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboMan, QStringLiteral("tb_sys_user"), QStringLiteral("strName"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboColor, QStringLiteral("tb_sys_color"), QStringLiteral("strColor"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboClieType, QStringLiteral("tb_sys_custType"), QStringLiteral("strCustType"),
                                QStringLiteral("ID"));
    // An order moved on elsewhere (completed, settled, handed over) shows
    // so here at once.
    common::ListenToDocuments(this, [this](const QString& table, std::int32_t id, common::DocumentChange) {
        if (m_workMain && id == m_workMain->ID() && table.compare(u"tb_Work_Main", Qt::CaseInsensitive) == 0)
            FollowStoredOrder();
    });
    m_header.Watch(dtpInDate, dtpOutDate, cboMan, txtManCode, cboType, txtTypeCode, txtValue, txtLicense, txtModel,
                   txtModeyear, txtVin, txtEngine, cboColor, txtOwner, txtBussNo, cboClieType, txtAddress, txtLinkMan,
                   txtRemark, txtPhone, txtMileage);
}

// ---------------------------------------------------------------- state

void frmAccept::SetInputs(bool on) {
    for (auto* d : {dtpInDate, dtpOutDate}) d->setEnable(on);
    for (auto* box : {txtTypeCode, txtManCode, txtValue, txtLicense, txtModeyear, txtVin, txtBussNo, txtEngine,
                      txtOwner, txtPhone, txtAddress, txtRemark, txtMileage, txtLinkMan})
        box->setEnabled(on);
    for (qv::ctl::uComboBoxProxy* list : {cboType, cboMan, static_cast<qv::ctl::uComboBoxProxy*>(cboColor), cboClieType})
        list->setEnable(on);

    for (auto* b : {cmdQryAuto, cmdQryModel, cmdQryOwner}) b->setEnabled(on);
}

void frmAccept::SetFormState(std::int32_t status) {
    const auto rowDelete = [this](bool on) {
        cmdDelRow[0]->setEnabled(on);
        cmdDelRow[1]->setEnabled(on);
    };
    switch (status) {
    case 10:
    case 20:
        SetInputs(true);
        cmdSave->setEnabled(true);
        cmdNew->setEnabled(true);
        rowDelete(true);
        cmdDelete->setEnabled(true);
        lblState->setText(StateText(status));
        cmdWorkTime->setCaption(status == 10 ? QStringLiteral("在修(&R)") : QStringLiteral("竣工(&F)"));
        cmdWorkTime->setEnabled(true);
        break;
    case 30:
        SetInputs(false);
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(true);
        rowDelete(false);
        cmdDelete->setEnabled(true);
        cmdPrint->setEnabled(true);
        cmdOpen->setEnabled(true);
        lblState->setText(StateText(30));
        cmdWorkTime->setCaption(QStringLiteral("返工(&R)"));
        cmdWorkTime->setEnabled(true);
        break;
    case 40:
    case 60:
        SetInputs(false);
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(true);
        rowDelete(false);
        cmdDelete->setEnabled(false);
        lblState->setText(StateText(status));
        if (status == 40) cmdWorkTime->setCaption(QStringLiteral("返工(&R)"));
        cmdWorkTime->setEnabled(false);
        break;
    case 50:
        SetInputs(false);
        cmdSave->setEnabled(false);
        rowDelete(false);
        cmdDelete->setEnabled(false);
        lblState->setText(QString());
        lblRONumber->setText(QStringLiteral("RO."));
        dtpInDate->setValue(modMiniTools::Today());
        dtpOutDate->setValue(modMiniTools::Today());
        for (auto* box : {txtTypeCode, txtManCode, txtLicense, txtModel, txtModeyear, txtVin, txtEngine, txtOwner,
                          txtPhone, txtAddress, txtRemark, txtMileage, txtLinkMan})
            box->setText(QString());
        txtValue->setText(QStringLiteral("0.00"));
        for (qv::ctl::uComboBoxProxy* list :
             {cboMan, cboType, static_cast<qv::ctl::uComboBoxProxy*>(cboColor), cboClieType})
            list->setListIndex(-1);
        cboColor->setText(QString());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- commands

void frmAccept::cmdNew_Click() {
    m_workMain = std::make_unique<records::clsWorkMain>();
    m_workMain->SetSayClash(false);
    modMiniTools::ClearControls(this, true, true);
    cboColor->setText(QString());
    txtLicense->setTag(QString());
    txtOwner->setTag(QString());
    txtModel->setTag(QString());
    for (common::PickedEntry* pick : {&modelPick, &makePick, &colorPick, &ownerPick}) pick->Clear();
    m_saveMode = 1;
    lblRONumber->setText(modMiniTools::NewSerialNumber(QStringLiteral("RO"), QStringLiteral("strWorkNumb"),
                                                       QStringLiteral("tb_work_main")));
    dtpInDate->setValue(modMiniTools::Today());
    dtpOutDate->setValue(modMiniTools::Today());
    txtValue->setText(QStringLiteral("0.00"));
    txtMileage->setText(QStringLiteral("0"));
    SetFormState(10);
    dtpInDate->SetFocus();
    lblSouMileage->setText(QStringLiteral("0"));
    LoadItemRows(0, false);
    LoadOtherRows(0, false);
    for (auto* b : {cmdWorkTime, cmdDelete, cmdPrint}) b->setEnabled(false);
    for (auto* b : {cmdSave, cmdDelRow[0], cmdDelRow[1]}) b->setEnabled(true);
    gblnValueToAccept = false;
    m_header.Take();
    m_movedOn.Clear();
    NoteOwnerDetails();
}

void frmAccept::cmdOpen_Click() {
    QString number;
    std::int32_t id = 0;
    if (!frmQryWorkMain::GetWorkMainID(number, id, -1, -1)) return;
    ShowOrder(id);
}

void frmAccept::ShowOrder(std::int32_t id) {
    m_workMain = std::make_unique<records::clsWorkMain>();
    m_workMain->SetSayClash(false);
    m_workMain->GetObjById(id);
    const records::clsWorkMain& o = *m_workMain;
    for (common::PickedEntry* pick : {&modelPick, &makePick, &colorPick, &ownerPick}) pick->Clear();
    ShowHeader(o);
    const bool readOnly = o.intStatus() > 20;
    LoadItemRows(o.ID(), readOnly);
    LoadOtherRows(o.ID(), readOnly);
    m_saveMode = 2;
    for (auto* b : {cmdWorkTime, cmdDelete, cmdSave, cmdPrint, cmdDelRow[0], cmdDelRow[1]}) b->setEnabled(true);
    SetFormState(o.intStatus());
    m_header.Take();
    m_movedOn.Clear();
}

void frmAccept::ShowHeader(const records::clsWorkMain& o) {
    lblRONumber->setText(o.strWorkNumb());
    const auto dateOf = [](const QString& text) {
        const auto d = qv::ParseDate(text.trimmed());
        return d ? d->date() : modMiniTools::Today();
    };
    dtpInDate->setValue(dateOf(o.dtmAccept()));
    dtpOutDate->setValue(dateOf(o.dtmFinish()));
    cboType->setListIndex(modMiniTools::IndexOfItemData(cboType, o.sys_RepaType_ID()));
    cboMan->setListIndex(modMiniTools::IndexOfItemData(cboMan, o.sys_user_ID()));
    txtValue->setText(qv::FormatMoney(o.curValue()));
    txtLicense->setText(o.strLicense());
    txtLicense->setTag(QString::number(o.client_auto_ID()));
    txtModel->setText(o.strModel());
    txtModeyear->setText(o.strModeYear());
    txtVin->setText(o.strVin());
    txtEngine->setText(o.strEngine());
    cboColor->setText(o.strColor());
    txtOwner->setText(o.strCustom());
    txtOwner->setTag(QString::number(o.client_owner_ID()));
    ownerPick.Pick(o.client_owner_ID(), o.strCustom());
    txtPhone->setText(o.strPhone());
    txtAddress->setText(o.strAddress());
    txtRemark->setText(o.strRemark());
    txtMileage->setText(QString::number(o.lngMileage()));
    txtLinkMan->setText(o.strLinkMan());
    txtBussNo->setText(o.strBussNo());
    cboClieType->setListIndex(modMiniTools::IndexOfItemData(cboClieType, o.lngClieTypeId()));
    ShowLastMileage(o.strLicense());
    NoteOwnerDetails();
}

void frmAccept::NoteOwnerDetails() { m_ownerFilled = ShownOwnerDetails(); }

frmAccept::OwnerDetails frmAccept::ShownOwnerDetails() const {
    return {txtPhone->Text(), txtAddress->Text(), txtLinkMan->Text(), txtRemark->Text(), cboClieType->Text()};
}

void frmAccept::TakeOwnerDetails(std::int32_t ownerId) {
    records::clsOwner owner;
    owner.GetObjById(ownerId);
    const OwnerDetails shown = ShownOwnerDetails();
    const auto take = [](QString& filled, const QString& now, auto* box, const QString& detail) {
        if (now != filled) return;
        box->setText(detail);
        filled = box->Text();
    };
    take(m_ownerFilled.phone, shown.phone, txtPhone, owner.strPhone());
    take(m_ownerFilled.address, shown.address, txtAddress, owner.strAddress());
    take(m_ownerFilled.linkMan, shown.linkMan, txtLinkMan, owner.strPerson());
    take(m_ownerFilled.remark, shown.remark, txtRemark, owner.strRemark());
    if (shown.custType == m_ownerFilled.custType) {
        cboClieType->setListIndex(modMiniTools::IndexOfItemData(cboClieType, owner.sys_custType_ID()));
        m_ownerFilled.custType = cboClieType->Text();
    }
}

void frmAccept::ShowLastMileage(const QString& license) {
    lblSouMileage->setText(AcceptHeader::LastMileage(license, false));
}

void frmAccept::cmdQryAuto_Click() {
    QString license;
    std::int32_t autoId = 0;
    if (frmQryAuto::GetAutoID(license, autoId)) {
        txtLicense->setText(license);
        txtLicense->setTag(QString::number(autoId));
        records::clsAuto vehicle;
        vehicle.GetObjById(autoId);
        const auto rs = records::Db().CreaRS(
            QStringLiteral("SELECT COUNT(*) FROM tb_Work_Main WHERE (intStatus<>60) AND (client_auto_ID=?)"), 0,
            {qv::Variant(autoId)});
        if (rs && !rs->Eof() && qv::Val(rs->Value(0).toTextOrEmpty()) != 0) {
            modCommon::ShowMessage(QStringLiteral("此车辆已经存在未交车的任务委托书，不能添加新的任务委托书！"), 48,
                                   QStringLiteral("提示"));
            return;
        }
        txtModel->setText(vehicle.strModel());
        modelPick.Pick(vehicle.lngModelID(), vehicle.strModel());
        txtModeyear->setText(vehicle.strModeYear());
        txtVin->setText(vehicle.strVin());
        txtEngine->setText(vehicle.strEngine());
        cboColor->setText(vehicle.strColor());
        colorPick.Pick(vehicle.lngColorID(), vehicle.strColor());
        txtBussNo->setText(vehicle.strBussNo().trimmed());
        ShowLastMileage(txtLicense->Text());
        records::clsOwner owner;
        owner.GetObjById(vehicle.client_owner_ID());
        txtOwner->setText(owner.strCustom());
        // The order is the car owner's unless the clerk says otherwise at the save.
        txtOwner->setTag(QString::number(vehicle.client_owner_ID()));
        ownerPick.Pick(vehicle.client_owner_ID(), owner.strCustom());
        cboClieType->setListIndex(modMiniTools::IndexOfItemData(cboClieType, owner.sys_custType_ID()));
        txtPhone->setText(owner.strPhone());
        txtAddress->setText(owner.strAddress());
        txtLinkMan->setText(owner.strPerson());
        txtRemark->setText(owner.strRemark());
        NoteOwnerDetails();
    }
    txtModeyear->SetFocus();
}

void frmAccept::cmdQryOwner_Click() {
    QString name;
    std::int32_t ownerId = 0;
    if (frmQryOwner::GetOwnerID(name, ownerId)) {
        records::clsOwner owner;
        owner.GetObjById(ownerId);
        txtOwner->setText(owner.strCustom());
        txtOwner->setTag(QString::number(ownerId));
        ownerPick.Pick(ownerId, owner.strCustom());
        txtPhone->setText(owner.strPhone());
        txtAddress->setText(owner.strAddress());
        cboClieType->setListIndex(modMiniTools::IndexOfItemData(cboClieType, owner.sys_custType_ID()));
        txtLinkMan->setText(owner.strPerson());
        txtRemark->setText(owner.strRemark());
        NoteOwnerDetails();
    }
    cboClieType->SetFocus();
}

void frmAccept::cmdQryModel_Click() {
    if (AcceptHeader::PickModel(txtModel, modelPick, makePick)) txtModeyear->SetFocus();
}

void frmAccept::txtValue_LostFocus() {
    // Only an amount the save takes is shown in its money form: anything
    // else stays as it stands, for the save to refuse, never turned into
    // another figure ("1e3" into 1000.00, "12.345" into 12.35).
    if (common::AmountRefusal(txtValue->Text(), {txtValue->FieldName(), txtValue->Decimals(), true})) return;
    txtValue->setText(qv::FormatMoney(qv::ValToCurrency(txtValue->Text())));
}

void frmAccept::cboColor_LostFocus() {
    const QString text = cboColor->Text();
    if (text.size() > 18) cboColor->setText(text.left(18));
}

void frmAccept::cmdDelete_Click() {
    if (!m_workMain) return;
    if (m_saveMode == 2 && AnswerClash(true)) return;
    if (modCommon::ShowMessage(QStringLiteral("是否确定要删除此车辆维修信息。"), 292) != 6) return;
    auto& db = records::Db();
    const qv::Variant id(m_workMain->ID());
    db.StartTrans();
    bool done = m_workMain->Save(3) >= 1;
    // Every dependant goes with the order, or the order stays.
    for (const char* sql : {"Delete From tb_Work_Worker Where lngWorkMainId=?", "Delete From tb_Work_Part Where lngWorkMainID=?",
                            "Delete From tb_Work_Abort Where work_main_ID=?", "Delete From tb_Work_Item Where work_main_ID=?",
                            "Delete From tb_Work_OtheCost Where lngWorkMainID=?"}) {
        if (!done) break;
        done = db.ExecCommand(QString::fromUtf8(sql), vkStore::WwCmdText, {id}) >= 0;
    }
    if (!done) {
        db.CancelTrans();
        AnswerClash();
        return;
    }
    // A commit that failed deleted nothing: the order stays shown.
    if (!records::CommitTrans()) return;
    modMiniTools::ClearControls(this, true, true);
    lblSouMileage->setText(QStringLiteral("0"));
    SetFormState(50);
    m_movedOn.Clear();
}

bool frmAccept::MoveStatus(std::int32_t to) {
    const std::int32_t from = m_workMain->intStatus();
    m_workMain->setIntStatus(to);
    // Moved only when the order as stored now holds the status confirmed.
    const auto stored = [this] {
        const auto rs = records::Db().CreaRS(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), 0,
                                             {qv::Variant(m_workMain->ID())});
        return rs && !rs->Eof() ? rs->Value(0).toLong() : -1;
    };
    const std::int32_t written = m_workMain->Save(2);
    if (written >= 1 && stored() == to) return true;
    m_workMain->setIntStatus(from);
    if (!AnswerClash()) {
        // Nothing moved, or the move did not hold: said (a failed write has
        // told its cause itself), and the window goes on in the status stored.
        if (written >= 0) modCommon::ShowMessage(QStringLiteral("维修状态保存失败。"), 48);
        if (const std::int32_t now = stored(); now > 0) m_workMain->setIntStatus(now);
    }
    return false;
}

bool frmAccept::AnswerClash(bool first) {
    if (!m_workMain) return false;
    records::RowAsRead& read = m_workMain->AsRead();
    // The order's copy of its customer's name followed a correction of
    // that customer made elsewhere: nobody changed the order. The save
    // goes on, naming the customer as it holds its name now (ChooseOwner).
    if (first && read.Holds(m_workMain->ID()) && read.Compare() == records::RowClash::Changed
        && read.ChangedColumns().size() == 1
        && read.ChangedColumns().front().compare(QLatin1String("strCustom"), Qt::CaseInsensitive) == 0)
        read.KeepTyped({QStringLiteral("strCustom")});
    const auto again = [this] { ReadOrderAgain(); };
    const QStringList follows{QStringLiteral("intStatus")};
    return records::AnswerClash(first, read, HasUnsavedWork(), again, again, follows, [this] { ShowStoredUnderTyped(); });
}

void frmAccept::ShowStoredUnderTyped() {
    const records::RowAsRead told = m_workMain->AsRead();
    // What was typed in the header and the lines stays, every other field
    // and line shows the order as stored.
    if (m_header.ShowStoredUnderTyped(m_workMain, m_workMain->ID(), [this] { ShowHeader(*m_workMain); })) {
        ShowLastMileage(txtLicense->Text());
        // Laid out as they were: taking typing or not, and locked again
        // when the status held them locked; FollowStatus then follows a
        // status moved on.
        const bool locked = m_gridsLocked;
        const std::int32_t id = m_workMain->ID();
        m_itemFace->LoadUnderTyped([this, id] { LoadItemRows(id, m_itemFace->ReadOnly()); });
        m_otheFace->LoadUnderTyped([this, id] { LoadOtherRows(id, m_otheFace->ReadOnly()); });
        LockGrids(locked);
    }
    FollowStatus(told);
}

void frmAccept::FollowStatus(const records::RowAsRead& told) {
    if (!told.ChangedColumns().contains(QStringLiteral("intStatus"), Qt::CaseInsensitive)) return;
    const std::int32_t status = told.StoredValue(QStringLiteral("intStatus")).toLong();
    m_workMain->setIntStatus(status);
    m_movedOn = told;
    SetFormState(status);
    // The typed lines stay on screen, locked while the status takes none.
    if (LinesPending()) LockGrids(status > 20);
}

bool frmAccept::LinesPending() const {
    return m_itemFace && m_otheFace && (m_itemFace->Changed() || m_otheFace->Changed());
}

void frmAccept::LockGrids(bool lock) {
    if (lock == m_gridsLocked) return;
    m_gridsLocked = lock;
    for (grid::clsSpdFace* face : {m_itemFace.get(), m_otheFace.get()}) {
        if (face->ReadOnly()) continue;
        clsSpread& spread = face->clsSpread();
        spread.setOperateMode(lock ? 3 : 2);
        spread.setMaxRows(lock ? face->EditRows() - 1 : face->EditRows());
    }
}

void frmAccept::ReadOrderAgain() {
    if (m_workMain->AsRead().Clash() == records::RowClash::Deleted) {
        m_workMain = std::make_unique<records::clsWorkMain>();
        modMiniTools::ClearControls(this, true, true);
        lblSouMileage->setText(QStringLiteral("0"));
        SetFormState(50);
        m_header.Take();
        m_movedOn.Clear();
        NoteOwnerDetails();
        return;
    }
    ShowOrder(m_workMain->ID());
}

void frmAccept::FollowStoredOrder() {
    if (!m_workMain || m_saveMode != 2) return;
    records::RowAsRead& read = m_workMain->AsRead();
    if (!read.Holds(m_workMain->ID()) || read.Compare() != records::RowClash::Changed) return;
    if (!HasUnsavedWork()) {
        ShowOrder(m_workMain->ID());
        return;
    }
    // What was typed stays for the clerk; the status and the commands it
    // allows are the stored ones. Any other change is said at the save.
    if (!read.ChangedColumns().contains(QStringLiteral("intStatus"), Qt::CaseInsensitive)) return;
    if (read.KeepTyped({QStringLiteral("intStatus")})) FollowStatus(read);
}

void frmAccept::cmdWorkTime_Click() {
    if (!m_workMain) return;
    // The order as stored first: one moved on elsewhere is said, not asked about.
    if (m_saveMode == 2 && AnswerClash(true)) {
        SetFormState(m_workMain->intStatus());
        return;
    }
    switch (m_workMain->intStatus()) {
    case 10:
        if (modCommon::ShowMessage(QStringLiteral("是否确定车辆维修进入在修状态。"), 36) == 6) MoveStatus(20);
        break;
    case 20:
        if (modCommon::ShowMessage(QStringLiteral("是否确定车辆维修进入竣工状态。"), 36) == 6 && MoveStatus(30))
            LockGrids(true);
        break;
    case 30:
        if (modCommon::ShowMessage(QStringLiteral("是否确定车辆维修返工。"), 36) == 6 && MoveStatus(20)) {
            // Lines typed before the order moved on are kept for the save;
            // with none, the grids show the lines as stored.
            if (LinesPending()) {
                LockGrids(false);
            } else {
                LoadItemRows(m_workMain->ID(), false);
                LoadOtherRows(m_workMain->ID(), false);
            }
        }
        break;
    default:
        break;
    }
    SetFormState(m_workMain->intStatus());
}

void frmAccept::cmdClose_Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmAccept::closeEvent(QCloseEvent* event) {
    if (!modCommon::MayCloseUnsaved(HasUnsavedWork(), [this] {
            // Typed before the order moved on to a status that takes no
            // edits: it can never be saved here. Said, naming what was
            // typed, and the window shows the order as stored, so the next
            // close has nothing to ask about.
            if (!cmdSave->Enabled()) {
                DropTypedWork();
                return false;
            }
            cmdSave_Click();
            return !HasUnsavedWork();
        })) {
        event->ignore();
        return;
    }
    gblnValueToAccept = false;
    QWidget::closeEvent(event);
}

void frmAccept::DropTypedWork() {
    QStringList typed = m_header.ChangedTexts();
    if (m_itemFace && m_itemFace->Changed()) typed << QStringLiteral("工时项目中的修改");
    if (m_otheFace && m_otheFace->Changed()) typed << QStringLiteral("其它项目中的修改");
    // The state said is the one stored now, should it have moved on again.
    records::RowAsRead& read = m_workMain->AsRead();
    const bool again = read.Holds(m_workMain->ID()) && read.Compare() != records::RowClash::None;
    records::SayClashDropping(again ? read : m_movedOn, typed);
    ReadOrderAgain();
}

bool frmAccept::HasUnsavedWork() const {
    // Typed work the window kept over a move elsewhere is unsaved even
    // where the status it moved to takes no save.
    const bool saveable = cmdSave->Enabled() || m_movedOn.Clash() != records::RowClash::None;
    return saveable && (m_header.Changed() || (m_itemFace && (m_itemFace->Changed() || m_otheFace->Changed())));
}

void frmAccept::cmdDelRow_Click(int index) {
    if (index == 0) m_itemFace->Face_DeleteRow();
    else if (index == 1) m_otheFace->Face_DeleteRow();
}

void frmAccept::xpHarloTab2_TabPressed(int&) {
    ShowGridPage({xpHarloTab2, {famItem, famOther}, {spdList, spdOther}, {cmdDelRow[0], cmdDelRow[1]}});
}

// ---------------------------------------------------------------- code boxes

void frmAccept::cboMan_Click() { AcceptHeader::ListToCode(cboMan, txtManCode, QStringLiteral("tb_sys_user")); }
void frmAccept::cboType_Click() { AcceptHeader::ListToCode(cboType, txtTypeCode, QStringLiteral("tb_sys_RepaType")); }

void frmAccept::txtManCode_KeyDown(int& keyCode, int&) {
    if (keyCode == 13 && AcceptHeader::CodeBoxEnter(txtManCode, cboMan, QStringLiteral("tb_sys_user"))) focusNextChild();
}

void frmAccept::txtTypeCode_KeyDown(int& keyCode, int&) {
    if (keyCode == 13 && AcceptHeader::CodeBoxEnter(txtTypeCode, cboType, QStringLiteral("tb_sys_RepaType")))
        focusNextChild();
}

// ---------------------------------------------------------------- grids

void frmAccept::LoadItemRows(std::int32_t workMainId, bool readOnly) {
    // Laid out anew: the grids take typing as their faces say.
    m_gridsLocked = false;
    AcceptLookups::LoadItemRows(*m_itemFace, workMainId, readOnly, true, ColMaster);
}

void frmAccept::LoadOtherRows(std::int32_t workMainId, bool readOnly) {
    AcceptLookups::LoadOtherRows(*m_otheFace, workMainId, readOnly);
}

std::int32_t frmAccept::FindAbortId(const QString& text) { return AcceptLookups::FindAbortId(text); }
std::int32_t frmAccept::FindItemId(const QString& text) { return AcceptLookups::FindItemId(text); }
std::int32_t frmAccept::FindOtherId(const QString& text) { return AcceptLookups::FindOtherId(text); }
std::int32_t frmAccept::FindWorkerIdByCode(const QString& text) { return AcceptLookups::FindWorkerIdByCode(text); }
std::int32_t frmAccept::FindWorkerIdByName(const QString& text) { return AcceptLookups::FindWorkerIdByName(text); }

void frmAccept::FillAbort(std::int32_t id, int row) {
    records::clsAbort fault;
    fault.GetObjById(id);
    m_itemFace->clsSpread().SetText(row, ColAbort, fault.strAbort());
}

void frmAccept::FillItemRow(std::int32_t id, int row) { AcceptLookups::FillItemRow(m_itemFace->clsSpread(), id, row); }

void frmAccept::FillMaster(std::int32_t id, int row) {
    records::clsWorker worker;
    worker.GetObjById(id);
    m_itemFace->clsSpread().SetText(row, ColMaster, worker.strName());
}

void frmAccept::FillOtherRow(std::int32_t id, int row) { AcceptLookups::FillOtherRow(m_otheFace->clsSpread(), id, row); }

void frmAccept::m_cItemFace_Change(int col, int row) {
    clsSpread& s = m_itemFace->clsSpread();
    const QString text = s.GetText(row, col);
    if (col == ColAbort) {
        const std::int32_t id = FindAbortId(text);
        if (id > 0) FillAbort(id, row);
    } else if (col == ColCode) {
        PickItem(s, row, text, m_keptItemCode);
    } else if (col == ColMaster) {
        const std::int32_t id = FindWorkerIdByCode(text);
        if (id >= 1) {
            FillMaster(id, row);
        } else if (FindWorkerIdByName(text) == 0) {
            modCommon::ShowMessage(QStringLiteral("输入的主修人编号或主修人名称不存在，请重新输入！"), 16,
                                   QStringLiteral("提示"));
            s.SetText(row, ColMaster, QString());
        }
    }
}

void frmAccept::m_cOtheFace_Change(int col, int row) {
    if (col != OtherColCode) return;
    clsSpread& s = m_otheFace->clsSpread();
    PickOther(s, row, s.GetText(row, col), m_keptOtherCode);
}

void frmAccept::m_cItemFace_LeaveCell(int, int row, int, int, bool&) {
    m_keptItemCode = m_itemFace->clsSpread().GetText(row, ColCode);
}

void frmAccept::m_cOtheFace_LeaveCell(int, int row, int, int, bool&) {
    m_keptOtherCode = m_otheFace->clsSpread().GetText(row, OtherColCode);
}

void frmAccept::m_cItemFace_DataCheckEx(bool& dataIsError) { dataIsError = !ItemRowsWritable(*m_itemFace); }

void frmAccept::m_cItemFace_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    failed = !WriteItemRow(m_itemFace->clsSpread(), row, saveMode, id, m_workMain->ID(), true);
}

void frmAccept::m_cOtheFace_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    failed = !WriteOtherRow(m_otheFace->clsSpread(), row, saveMode, id, m_workMain->ID());
}

// ---------------------------------------------------------------- save

bool frmAccept::CheckHeader() {
    const auto refuse = [](const QString& text, auto* focus) {
        modCommon::ShowMessage(text, 64);
        if (focus) focus->SetFocus();
        return false;
    };
    // A code that selected no entry names no repair type or receiver either.
    if (txtTypeCode->Text().isEmpty() || cboType->ListIndex() < 0)
        return refuse(QStringLiteral("选择维修类型"), txtTypeCode);
    if (txtManCode->Text().isEmpty() || cboMan->ListIndex() < 0)
        return refuse(QStringLiteral("选择接车人员"), txtManCode);
    // The estimate is stored in whole fen, whatever put it in the box.
    if (common::AmountRefused(*txtValue)) return false;
    // Boxes are stored trimmed: one of blanks only is as empty.
    if (txtLicense->Text().trimmed().isEmpty()) return refuse(QStringLiteral("车辆车牌不能为空"), txtLicense);
    if (txtModel->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("车型不能为空"), static_cast<qv::ctl::vkEntryProxy*>(nullptr));
    if (txtOwner->Text().trimmed().isEmpty()) return refuse(QStringLiteral("车主姓名不能为空"), txtOwner);
    if (cboClieType->ListIndex() < 0) return refuse(QStringLiteral("请选择车主客户类型"), cboClieType);
    if (txtAddress->Text().trimmed().isEmpty()) return refuse(QStringLiteral("车主联系地址不能为空"), txtAddress);
    if (txtPhone->Text().trimmed().isEmpty()) return refuse(QStringLiteral("车主联系电话不能为空"), txtPhone);
    if (txtMileage->Text().trimmed().isEmpty()) return refuse(QStringLiteral("接车里程不能为空"), txtMileage);
    if (qv::Val(lblSouMileage->text()) > qv::Val(txtMileage->Text().trimmed())) {
        if (modCommon::ShowMessage(QStringLiteral("里程小于上次接车里程，是否继续保存？"), 36, QStringLiteral("确认")) == 7) {
            txtMileage->SetFocus();
            return false;
        }
    }
    return true;
}

std::int32_t frmAccept::FindClientId(int kind, const QString& text, bool& notFound) {
    std::int32_t id = 0;
    notFound = AcceptHeader::FindClient(kind, text, id) != AcceptHeader::ClientFound::Yes;
    return id;
}

std::int32_t frmAccept::AddOwner(const QString& name, const QString& phone, const QString& person,
                                 std::int32_t custTypeId, const QString& address) {
    return AcceptHeader::AddOwner(name, phone, person, custTypeId, address, QStringLiteral("委托书自动生成"));
}

std::int32_t frmAccept::AddAuto(std::int32_t ownerId, const QString& make, const QString& model, const QString& license,
                                const QString& vin, const QString& engine, const QString& color, const QString& bussNo,
                                std::int32_t makeId, std::int32_t modelId, std::int32_t colorId) {
    auto& db = records::Db();
    const std::int32_t written = db.ExecCommand(
        QStringLiteral("Insert Into tb_client_Auto(client_owner_ID,strMake,strModel,strLisence,strVin,strEngine,strColor,"
                       "lngCrtID,strBussNo,dtmCrtDate,strRemark,lngMakeID,lngModelID,lngColorID) "
                       "Values (?,?,?,?,?,?,?,?,?,?,'委托书自动生成',?,?,?)"),
        vkStore::WwCmdText,
        {qv::Variant(ownerId), qv::Variant(make), qv::Variant(model), qv::Variant(license), qv::Variant(vin),
         qv::Variant(engine), qv::Variant(color), qv::Variant(glngUserId), qv::Variant(bussNo),
         qv::Variant(TodayText()), qv::Variant(makeId), qv::Variant(modelId), qv::Variant(colorId)});
    return written >= 1 ? db.GetLastIdentity() : 0;
}

bool frmAccept::SaveWorkMain() {
    try {
        records::clsWorkMain& o = *m_workMain;
        o.setClient_auto_ID(qv::CLng(qv::Val(txtLicense->tag())));
        o.setClient_owner_ID(qv::CLng(qv::Val(txtOwner->tag())));
        o.setSys_user_ID(cboMan->ItemData(cboMan->ListIndex()));
        o.setStrWorkNumb(lblRONumber->text());
        o.setLngMileage(qv::CLng(qv::Val(txtMileage->Text())));
        o.setDtmAccept(dtpInDate->Value());
        o.setDtmFinish(dtpOutDate->Value());
        o.setStrModel(txtModel->Text().trimmed());
        o.setStrModeYear(txtModeyear->Text().trimmed());
        o.setSys_RepaType_ID(cboType->ItemData(cboType->ListIndex()));
        o.setStrRepaType(cboType->List().trimmed());
        o.setStrAccepter(cboMan->List().trimmed());
        o.setStrLicense(txtLicense->Text().trimmed());
        o.setStrVin(txtVin->Text());
        o.setStrEngine(txtEngine->Text());
        o.setStrColor(cboColor->Text().trimmed());
        // The entries picked, by ID; a text typed over them is left to the
        // database to match, against the ID the order has stored.
        const auto stored = [&o](const char* column) {
            return o.AsRead().Holds(o.ID()) ? qv::CLng(qv::Val(o.AsRead().ReadValue(QLatin1String(column)).toTextOrEmpty()))
                                            : 0;
        };
        o.setLngModelID(modelPick.IdFor(o.strModel(), stored("lngModelID")));
        o.setLngColorID(colorPick.IdFor(o.strColor(), stored("lngColorID"), cboColor));
        // The order names its model's make (analyses by make count it): the
        // make of the model it names, else the make picked with the model.
        std::int32_t makeId = 0;
        QString make;
        const auto makes = o.lngModelID() > 0
                               ? records::Db().CreaRS(QStringLiteral("Select k.ID, k.strMake From tb_sys_model m Join tb_sys_make k "
                                                                     "On k.ID = m.sys_make_ID Where m.ID=?"),
                                                      0, {qv::Variant(o.lngModelID())})
                               : records::Db().CreaRS(QStringLiteral("Select k.ID, k.strMake From tb_sys_model m Join tb_sys_make k "
                                                                     "On k.ID = m.sys_make_ID Where m.strModel=?"),
                                                      0, {qv::Variant(o.strModel())});
        if (makes && !makes->Eof()) {
            makeId = qv::CLng(qv::Val(makes->Value(0).toTextOrEmpty()));
            make = makes->Value(1).toTextOrEmpty();
            makes->MoveNext();
            // A model name two models share names no make.
            if (!makes->Eof()) makeId = 0;
        }
        if (makeId <= 0 && makePick.Id() > 0 && makePick.Text() == txtModel->tag()) {
            makeId = makePick.Id();
            make = makePick.Text();
        }
        if (makeId > 0) {
            o.setLngMakeID(makeId);
            o.setStrMake(make);
        }
        o.setStrCustom(txtOwner->Text().trimmed());
        o.setStrPhone(txtPhone->Text().trimmed());
        o.setStrAddress(txtAddress->Text().trimmed());
        o.setStrRemark(txtRemark->Text().trimmed());
        o.setCurValue(qv::ValToCurrency(txtValue->Text()));
        o.setStrClieType(cboClieType->List().trimmed());
        o.setLngClieTypeId(cboClieType->ItemData(cboClieType->ListIndex()));
        o.setStrLinkMan(txtLinkMan->Text().trimmed());
        o.setStrBussNo(txtBussNo->Text().trimmed());
        if (o.ID() == 0) o.setIntStatus(10);
        // A failed write has been reported: the save ends there, without
        // asking the database again (a lock would be reported twice).
        if (o.Save(m_saveMode) <= 0) return false;
        const std::int32_t mileage =
            records::Db().ExecCommand(QStringLiteral("update tb_client_auto set lngMileage=? where strLisence=?"),
                                      vkStore::WwCmdText, {qv::Variant(o.lngMileage()), qv::Variant(o.strLicense())});
        return mileage >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// A name as the input method's half width gives it, without the blanks
// around it (full-width ones too).
QString Folded(const QString& name) { return name.normalized(QString::NormalizationForm_KC).trimmed(); }

QString OwnerName(std::int32_t id, bool& found) {
    const auto rs = records::Db().CreaRS(QStringLiteral("Select strCustom From tb_client_owner Where ID=?"), 0,
                                         {qv::Variant(id)});
    found = rs && !rs->Eof();
    return found ? rs->Value(0).toTextOrEmpty().trimmed() : QString();
}

} // namespace

bool frmAccept::RefuseRetiredOwner(const QString& typed, std::int32_t owner) {
    // The customer the order names as stored stays its customer, retired or not.
    const std::int32_t asRead =
        m_workMain && m_workMain->AsRead().Holds(m_workMain->ID())
            ? qv::CLng(qv::Val(m_workMain->AsRead().ReadValue(QStringLiteral("client_owner_ID")).toTextOrEmpty()))
            : 0;
    if (owner <= 0 || owner == asRead || !records::IsRetired(QStringLiteral("tb_client_owner"), owner)) return false;
    bool found = false;
    const QString name = OwnerName(owner, found);
    modCommon::ShowMessage(QStringLiteral("车主「") + (found ? name : typed)
                               + QStringLiteral("」已停用，不能用于新的维修委托书。请另选车主，或在“客户档案”中选中灰色的"
                                                "这一行，点“修改”并回答“是”即可恢复使用。"),
                           48, QStringLiteral("提示"));
    txtOwner->SetFocus();
    return true;
}

bool frmAccept::ChooseOwner(std::int32_t& owner, bool& rename) {
    owner = 0;
    rename = false;
    const QString typed = txtOwner->Text().trimmed();
    const std::int32_t named = qv::CLng(qv::Val(txtOwner->tag()));
    bool namedHere = false;
    // The name the customer holds now, and the one the box showed for it
    // (another copy may have corrected it since).
    const QString present = named > 0 ? OwnerName(named, namedHere) : QString();
    const QString shown = !namedHere ? QString() : ownerPick.Id() == named ? ownerPick.Text() : present;
    const QString folded = Folded(typed);
    // The name left as shown, or typed as the customer holds it now (in
    // either width, with blanks around it): that customer, nothing asked,
    // shown as it holds its name.
    if (namedHere && (folded == Folded(shown) || folded == Folded(present))) {
        if (RefuseRetiredOwner(typed, named)) return false;
        owner = named;
        txtOwner->setText(present);
        return true;
    }
    // Another customer holding the typed name (its width, blanks and letter
    // case aside); a retired one is refused before anything is asked.
    std::int32_t holder = 0;
    if (!typed.isEmpty() && AcceptHeader::FindClient(1, typed, holder) != AcceptHeader::ClientFound::Yes) holder = 0;
    if (holder > 0 && holder != named && RefuseRetiredOwner(typed, holder)) return false;
    // Gone meanwhile, or none named: the typed name finds or makes its customer.
    if (!namedHere) return true;
    if (holder > 0 && holder != named) {
        bool found = false;
        const QString holderName = OwnerName(holder, found);
        if (modCommon::ShowMessage(QStringLiteral("车主“") + present + QStringLiteral("”改为已有的客户“") + holderName
                                       + QStringLiteral("”吗？\n是：本委托书的车主改为“") + holderName
                                       + QStringLiteral("”；否：不保存。"),
                                   36, QStringLiteral("提示"))
            != 6) {
            txtOwner->SetFocus();
            return false;
        }
        owner = holder;
        txtOwner->setText(holderName);
        // The order is that customer's: its details with it, but for any
        // the clerk typed here.
        TakeOwnerDetails(holder);
        return true;
    }
    // Corrected by another copy since it was shown: 是 would take that
    // correction back, so the question stands on 取消.
    if (shown != present) {
        const int answer = modCommon::ShowMessage(
            QStringLiteral("车主“") + shown + QStringLiteral("”已在另一处改名为“") + present + QStringLiteral("”。\n将其名称改为“")
                + typed + QStringLiteral("”吗？\n是：更正该车主的名称；否：另建车主“") + typed
                + QStringLiteral("”；取消：不保存。"),
            35 + 512, QStringLiteral("提示"));
        if (answer == 2) return false;
        if (answer == 6) {
            owner = named;
            rename = true;
        }
        return true;
    }
    // The names are compared as the file compares them: one differing in
    // letter case only is this customer's, and can only correct it.
    if (folded.compare(present, Qt::CaseInsensitive) == 0) {
        const int answer = modCommon::ShowMessage(
            QStringLiteral("车主“") + present + QStringLiteral("”的名称改为“") + folded
                + QStringLiteral("”吗？\n是：更正该车主的名称；否：保留原名称“") + present + QStringLiteral("”。"),
            35, QStringLiteral("提示"));
        if (answer == 2) return false;
        owner = named;
        rename = answer == 6;
        txtOwner->setText(rename ? folded : present);
        return true;
    }
    const int answer = modCommon::ShowMessage(
        QStringLiteral("车主“") + present + QStringLiteral("”的名称改为“") + typed
            + QStringLiteral("”吗？\n是：更正该车主的名称；否：另建车主“") + typed + QStringLiteral("”。"),
        35, QStringLiteral("提示"));
    if (answer == 2) return false;
    if (answer == 6) {
        owner = named;
        rename = true;
    }
    return true;
}

bool frmAccept::SaveWorkOrder(std::int32_t owner, bool rename) {
    auto& db = records::Db();
    // What a cancelled save must give back: the order stays new, the boxes
    // keep the ids they had.
    const std::int32_t heldId = m_workMain->ID();
    const std::int32_t heldStatus = m_workMain->intStatus();
    const QString ownerTag = txtOwner->tag();
    const QString ownerText = txtOwner->Text();
    const QString autoTag = txtLicense->tag();
    // Names and plates are stored without the blanks around them.
    const QString ownerName = txtOwner->Text().trimmed();
    const QString license = txtLicense->Text().trimmed();

    db.StartTrans();
    bool done = true;
    std::int32_t ownerId = owner;
    if (ownerId <= 0) {
        bool notFound = false;
        ownerId = FindClientId(1, ownerName, notFound);
        if (notFound) {
            ownerId = AddOwner(ownerName, txtPhone->Text().trimmed(), txtLinkMan->Text().trimmed(),
                               cboClieType->ItemData(cboClieType->ListIndex()), txtAddress->Text().trimmed());
        } else if (ownerId > 0) {
            // Found as the file compares names (letter case aside): the
            // order shows the name as that customer holds it.
            const auto rs = db.CreaRS(QStringLiteral("Select strCustom From tb_client_owner Where ID=?"), 0,
                                      {qv::Variant(ownerId)});
            if (rs && !rs->Eof()) txtOwner->setText(rs->Value(0).toTextOrEmpty().trimmed());
        }
    }
    done = done && ownerId >= 1;
    if (done) {
        txtOwner->setTag(QString::number(ownerId));
        // The car the box names while its plate is the one shown; else the
        // car of that plate, made when none has it.
        std::int32_t autoId = qv::CLng(qv::Val(autoTag));
        if (autoId > 0) {
            const auto rs = db.CreaRS(QStringLiteral("Select strLisence From tb_client_auto Where ID=?"), 0,
                                      {qv::Variant(autoId)});
            if (!rs || rs->Eof() || rs->Value(0).toTextOrEmpty().trimmed() != license) autoId = 0;
        }
        bool notFound = false;
        if (autoId <= 0) autoId = FindClientId(0, license, notFound);
        if (notFound)
            autoId = AddAuto(ownerId, txtModel->tag(), txtModel->Text().trimmed(), license, txtVin->Text().trimmed(),
                             txtEngine->Text().trimmed(), cboColor->Text().trimmed(), txtBussNo->Text().trimmed(),
                             makePick.IdFor(txtModel->tag(), 0), modelPick.IdFor(txtModel->Text(), 0),
                             colorPick.IdFor(cboColor->Text(), 0, cboColor));
        done = autoId >= 1;
        if (done) txtLicense->setTag(QString::number(autoId));
    }
    if (done) done = SaveWorkMain();
    // The customer's name corrected: the customer keeps its records, and
    // the open ones (this order among them) show the new name. After the
    // order's own write, which would take the change for another's; the
    // order as stored then is the order as read for the next save.
    if (done && owner > 0 && rename)
        done = db.ExecCommand(QStringLiteral("Update tb_client_owner Set strCustom=? Where ID=?"), vkStore::WwCmdText,
                              {qv::Variant(ownerName), qv::Variant(owner)}) >= 0
            && m_workMain->AsRead().TakeStored(QStringLiteral("tb_Work_Main"), m_workMain->ID());
    if (done) done = m_itemFace->Data_Save();
    if (done) done = m_otheFace->Data_Save();
    // A commit that failed kept nothing: given back as for any failure.
    if (done && records::CommitTrans()) return true;
    db.CancelTrans();
    // A grid whose save failed midway has kept its own marks; one that
    // finished gets back what it took as done.
    m_itemFace->Data_Revert();
    m_otheFace->Data_Revert();
    m_workMain->setID(heldId);
    m_workMain->setIntStatus(heldStatus);
    txtOwner->setTag(ownerTag);
    txtOwner->setText(ownerText);
    txtLicense->setTag(autoTag);
    return false;
}

void frmAccept::cmdSave_Click() {
    // The status shown allows no save (followed from elsewhere over typed work).
    if (!m_workMain || !cmdSave->Enabled()) return;
    // An order moved on elsewhere is said before the checks of what was typed.
    if (m_saveMode == 2 && AnswerClash(true)) return;
    if (!CheckHeader()) return;
    // A line's must-fill box says what is wrong by itself: checked before
    // the save, so no failure box follows it.
    if (!m_itemFace->Data_Check() || !m_otheFace->Data_Check()) return;
    if (m_saveMode == 1) {
        const auto rs = records::Db().CreaRS(
            QStringLiteral("SELECT COUNT(tb_Work_Main.ID) FROM tb_Work_Main INNER JOIN tb_client_auto ON "
                           "tb_Work_Main.client_auto_ID = tb_client_auto.ID WHERE (tb_Work_Main.intStatus<>60) AND "
                           "(tb_client_auto.strLisence=?)"),
            0, {qv::Variant(txtLicense->Text().trimmed())});
        if (!rs) return;
        if (!rs->Eof() && qv::Val(rs->Value(0).toTextOrEmpty()) != 0) {
            modCommon::ShowMessage(QStringLiteral("此车辆已经存在未交车的任务委托书，不能添加新的任务委托书！"), 48,
                                   QStringLiteral("提示"));
            return;
        }
    }
    std::int32_t owner = 0;
    bool rename = false;
    if (!ChooseOwner(owner, rename)) return;
    if (!SaveWorkOrder(owner, rename)) {
        if (!AnswerClash()) modCommon::ShowMessage(QStringLiteral("工单信息保存失败。"), 64);
        return;
    }
    // The box shows the customer's name as the order stores it, the name
    // the next save compares a typed one with.
    const auto stored = records::Db().CreaRS(QStringLiteral("Select client_owner_ID, strCustom From tb_Work_Main Where ID=?"), 0,
                                             {qv::Variant(m_workMain->ID())});
    if (stored && !stored->Eof()) {
        txtOwner->setText(stored->Value(1).toTextOrEmpty());
        ownerPick.Pick(qv::CLng(qv::Val(stored->Value(0).toTextOrEmpty())), txtOwner->Text());
    }
    m_header.Take();
    m_movedOn.Clear();
    NoteOwnerDetails();
    modCommon::ShowMessage(QStringLiteral("工单信息保存成功。"), 64);
    m_saveMode = 2;
    for (auto* b : {cmdWorkTime, cmdPrint, cmdDelete}) b->setEnabled(true);
    // The rows as stored, with their line ids: the next save edits them.
    const bool readOnly = m_workMain->intStatus() > 20;
    LoadItemRows(m_workMain->ID(), readOnly);
    LoadOtherRows(m_workMain->ID(), readOnly);
    if (gblnValueToAccept && valueWriter()) valueWriter()(*this);
}

// ---------------------------------------------------------------- resize

void frmAccept::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());
    const auto twips = [](const QWidget* c) {
        return QRect(PixelsToTwips(c->x()), PixelsToTwips(c->y()), PixelsToTwips(c->width()), PixelsToTwips(c->height()));
    };
    const auto place = [](auto* c, const QRect& r) { c->setGeometry(TwipsRect(r.x(), r.y(), r.width(), r.height())); };

    QRect image = twips(Image1);
    image.moveLeft(w - image.width());
    place(Image1, image);

    QRect frame2 = twips(Frame2);
    QRect tab(PixelsToTwips(xpHarloTab2->widget()->x()), PixelsToTwips(xpHarloTab2->widget()->y()),
              PixelsToTwips(xpHarloTab2->widget()->width()), PixelsToTwips(xpHarloTab2->widget()->height()));
    if (w - frame2.left() - 300 > 0) {
        frame2.setWidth(w - frame2.left() - 300);
        place(Frame2, frame2);
        tab.setWidth(w - tab.left() - 300);
        const int yearLeft = PixelsToTwips(txtModeyear->widget()->x());
        if (frame2.width() - yearLeft - 300 > 0) {
            for (qv::com::HostedControl* c : std::initializer_list<qv::com::HostedControl*>{
                     txtModeyear, cboColor, cboClieType, txtLinkMan, txtPhone}) {
                const QRect r = twips(c->widget());
                c->move(r.left(), r.top(), frame2.width() - r.left() - 300, r.height());
            }
        }
    }
    QRect frame3 = twips(Frame3);
    frame3.moveTop(h - 2 * frame3.height());
    frame3.setWidth(tab.width());
    place(Frame3, frame3);
    // The strip draws the tabs; the pages below it reach down to the bottom frame.
    if (frame3.top() - tab.top() > 0) tab.setHeight(frame3.top() - tab.top());
    xpHarloTab2->move(tab.left(), tab.top(), tab.width(), 360);
    if (tab.height() - 600 > 0) {
        for (int i = 0; i < 2; ++i) {
            QWidget* frame = i == 0 ? famItem : famOther;
            vaSpread* grid = i == 0 ? spdList : spdOther;
            const QRect f(tab.left() + 50, tab.top() + 350, std::abs(tab.width() - 100), std::abs(tab.height() - 400));
            place(frame, f);
            const QRect g(0, 0, std::abs(f.width() - 130), std::abs(f.height() - 600));
            place(grid, g);
            const QRect b = twips(cmdDelRow[i]->widget());
            cmdDelRow[i]->move(b.left(), g.top() + g.height() + 100, b.width(), b.height());
        }
    }
    QRect frame5 = twips(Frame5);
    frame5.moveLeft(45);
    frame5.setWidth(frame3.width() - 100);
    place(Frame5, frame5);
    int left = frame5.width();
    int gap = 100;
    for (auto* b : {cmdClose, cmdWorkTime, cmdPrint, cmdDelete, cmdSave, cmdOpen, cmdNew}) {
        const QRect r = twips(b->widget());
        left = left - r.width() - gap;
        b->move(left, r.top(), r.width(), r.height());
        gap = 10;
    }
    const QRect state = twips(lblState);
    place(lblState, QRect(frame2.width() - state.width() - 300, state.top(), state.width(), state.height()));
    const QRect title = twips(lblTitle);
    place(lblTitle, QRect(w - 2 * title.width(), title.top(), title.width(), title.height()));
    lblTitle->raise();
}

// ---------------------------------------------------------------- print

namespace {

frmAccept::ReportShow& reportShow() {
    static frmAccept::ReportShow show;
    return show;
}

} // namespace

void frmAccept::SetReportShow(ReportShow show) { reportShow() = std::move(show); }

qrep::Report& frmAccept::PrtWorkMain() {
    if (!m_report) {
        m_report = std::make_unique<qrep::Report>(prtWorkMain());
        AcceptHeader::SayPaperErrors(*m_report, this);
    }
    return *m_report;
}

QString frmAccept::GetRemarkText() { return modMiniTools::ReadProgramText(QStringLiteral("委托书.txt")); }

void frmAccept::FillPrtCompany(qrep::Report& report) {
    records::clsSysMain main;
    main.GetObjs(QString());
    FillLetterhead(main, [&report](const char* label, const QString& text) {
        SetCaption(report, "Section4", label, text);
    });
}

void frmAccept::FillPrtHeader(qrep::Report& report) {
    // What was last saved, not what the boxes show now.
    records::clsWorkMain o;
    o.GetObjById(m_workMain->ID());
    SetCaption(report, "Section4", "lblClient", o.strCustom());
    SetCaption(report, "Section4", "lblVin", o.strVin());
    SetCaption(report, "Section4", "lblModel", o.strMake() + o.strModel() + o.strModeYear());
    SetCaption(report, "Section4", "lblClieAddress", o.strAddress());
    SetCaption(report, "Section4", "lblValue", qv::FormatMoney(o.curValue()));
    SetCaption(report, "Section4", "lblBegiTime", o.dtmAccept());
    SetCaption(report, "Section4", "lblLicense", o.strLicense());
    SetCaption(report, "Section4", "lblMileage", QString::number(o.lngMileage()));
    SetCaption(report, "Section4", "lblCliePhon", o.strPhone());
    SetCaption(report, "Section4", "lblEndTime", o.dtmFinish());
    SetCaption(report, "Section4", "lblRepaType", o.strRepaType());
    SetCaption(report, "Section4", "lblEngine", o.strEngine());
    SetCaption(report, "Section4", "lblUser", o.strAccepter());
    SetCaption(report, "Section4", "lblPerson", o.strLinkMan());
    SetCaption(report, "Section4", "lblClieType", o.strClieType());
    SetCaption(report, "Section4", "lblWorkMainNum", QStringLiteral("NO.") + o.strWorkNumb());
    SetCaption(report, "Section2", "lblWorkMainNum", QStringLiteral("NO.") + o.strWorkNumb());
}

bool frmAccept::FillPrtDetail(qrep::Report& report) {
    const auto lines = records::Db().CreaRS(
        QStringLiteral("Select * From tb_work_item Where  work_main_ID =? Order By ID"), 0, {qv::Variant(m_workMain->ID())});
    auto rows = qdb::NewRecordset();
    rows->AppendField(QStringLiteral("ID"), qdb::FieldType::Long);
    rows->AppendField(QStringLiteral("strCode"), qdb::FieldType::Text);
    rows->AppendField(QStringLiteral("strItem"), qdb::FieldType::Text);
    rows->AppendField(QStringLiteral("dblBaseTime"), qdb::FieldType::Double);
    rows->AppendField(QStringLiteral("dblAddTime"), qdb::FieldType::Double);
    rows->AppendField(QStringLiteral("dblAssiTime"), qdb::FieldType::Double);
    rows->AppendField(QStringLiteral("strAbort"), qdb::FieldType::Text);
    std::int32_t n = 0;
    for (; lines && !lines->Eof(); lines->MoveNext()) {
        rows->AddNew();
        rows->SetValue(0, qv::Variant(++n));
        rows->SetValue(1, lines->Value(QStringLiteral("strCode")));
        rows->SetValue(2, lines->Value(QStringLiteral("strItem")));
        rows->SetValue(3, lines->Value(QStringLiteral("dblBaseTime")));
        rows->SetValue(4, lines->Value(QStringLiteral("dblAddTime")));
        rows->SetValue(5, lines->Value(QStringLiteral("dblAssiTime")));
        rows->SetValue(6, lines->Value(QStringLiteral("strAbort")));
        rows->Update();
    }
    report.SetDataSource(rows);
    return n != 0;
}

void frmAccept::cmdPrint_Click() {
    QPrinter job(QPrinter::HighResolution);
    if (modAPI::SetPrinterPaper(job, 2, modCommon::GetPaperIndex(1)) == -2) return;
    if (!m_workMain) return;
    try {
        qrep::Report& report = PrtWorkMain();
        // The layout starts 1000 twips in from the printable area's left
        // edge and at its top.
        report.SetLeftMargin(1000);
        report.SetTopMargin(0);
        report.SetFitToPaper(true);
        SetCaption(report, "Section5", "lblRemark", GetRemarkText());
        FillPrtCompany(report);
        FillPrtHeader(report);
        if (!FillPrtDetail(report) &&
            modCommon::ShowMessage(QStringLiteral("任务委托书中无任何维修项目，确定要打印该委托书吗？"), 36) != 6)
            return;
        if (reportShow()) reportShow()(report);
        else report.Show(job, this);
    } catch (const qv::ValueError& error) {
        if (error.number() == qrep::ErrPaperTooSmall)
            modCommon::ShowMessage(QStringLiteral("报表打印纸机设置不正确。"), 16, QString(), QStringLiteral("纸张设置太小。"));
        else
            modCommon::ShowMessage(QStringLiteral("系统打印时出错，原因：") + error.description(), 16);
    }
}

QORVANE_REGISTER_WINDOW(frmAccept);

} // namespace workshop
