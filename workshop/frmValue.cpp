/*
 * Keeps repair estimates: a header, the vehicle and owner, a settlement type whose rates turn
 * three grid totals into fee lines, and grids of labour items, parts and other costs on a tab
 * strip. New and Open load the grids through clsSpdFace, and each row change recomputes its grid's
 * total label, which CalcFees reads. SaveEstimate writes owner, vehicle, mileage, header and rows
 * in one transaction, and on failure restores the ids, tags and held record. Estimates changed
 * elsewhere go through AnswerClash; 转任务委托书 fills a reception window and stores the part lines for
 * WriteRepairIssue to bill once that order is saved.
 */
#include "workshop/frmValue.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "common/modPopPart.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpdFace.h"
#include "grid/forms/frmPrtValuDlg.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryAuto.h"
#include "masterdata/frmQryOther.h"
#include "masterdata/frmQryOwner.h"
#include "masterdata/frmQryTimeItem.h"
#include "masterdata/frmQryValue.h"
#include "platform/report/Report.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsAbort.h"
#include "records/clsAuto.h"
#include "records/clsMake.h"
#include "records/clsModel.h"
#include "records/clsOwner.h"
#include "records/clsPart.h"
#include "records/clsSettType.h"
#include "records/clsSysMain.h"
#include "records/clsValuMain.h"
#include "records/clsWorkMain.h"
#include "records/modGlobals.h"
#include "stock/modCircSQL.h"
#include "workshop/AcceptHeader.h"
#include "workshop/AcceptLookups.h"
#include "workshop/clsSettCalc.h"
#include "workshop/frmAccept.h"
#include "workshop/prtLetterhead.h"
#include "workshop/prtValuMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPrinter>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <cmath>

namespace workshop {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;
using AcceptHeader::Button;
using AcceptHeader::Picker;
using AcceptHeader::SetCaption;
using AcceptHeader::TodayText;

namespace {

// Forwards to AcceptHeader::Caption, giving this window's captions a default width of 1000 twips.
QLabel* Caption(QWidget* frame, const QString& text, int left, int top, int width = 1000) {
    return AcceptHeader::Caption(frame, text, left, top, width);
}

// A right-aligned amount that clearing the window sets to "0.00".
QLabel* Amount(QWidget* frame, const QString& name, int left, int top, int width = 1200) {
    auto* l = new QLabel(QStringLiteral("0.00"), frame);
    l->setObjectName(name);
    l->setProperty("Tag", QStringLiteral("YES"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(TwipsRect(left, top, width, 315));
    return l;
}

// A number box starts at "0".
qv::ctl::vkEntryProxy* Entry(QWidget* frame, const QString& name, int left, int top, int width, int maxLength,
                             bool number = false) {
    auto* box = AcceptHeader::Entry(frame, name, left, top, width, maxLength, number);
    if (number) box->setText(QStringLiteral("0"));
    return box;
}

// Every amount the window shows, and so prints, has its two decimals,
// whichever way it came in: a saved estimate opened, a total worked out.
QString Money(qv::Currency value) { return qv::FormatMoney(value); }

// Quantities, prices and amounts are none below zero; the additional hours
// alone take a minus (hours taken off the item's norm).
const QString MinNumber = QStringLiteral("0");
// These bounds apply to every Decimal, Pieces and Price column unless a caller passes its own; the
// 附加工时 column is the one that does, with AcceptLookups' bounds.
const QString MaxNumber = QStringLiteral("9999999.99");

SpreadColumn Decimal(const QString& header, double width, const QString& min = MinNumber,
                     const QString& max = MaxNumber) {
    // Two decimals between min and max, right-aligned; used for hours, amounts and totals.
    return SpreadColumn(header, width, grid::CellTypeFloat, 2, min, max, false, false, grid::HAlignRight);
}

// A part's 数量 in whole pieces, as every window that makes a stock bill
// takes it: the repair issue made of the estimate posts whole pieces.
SpreadColumn Pieces(const QString& header, double width) {
    // This precision is only the starting one: LoadPartRows resets column 8 to 2 decimals when an
    // estimate's stored lines hold a fraction.
    return SpreadColumn(header, width, grid::CellTypeFloat, modCircSQL::QuantityDecimals, MinNumber, MaxNumber, false,
                        false, grid::HAlignRight);
}

// A unit price with the four decimals money keeps: 90.8625 shows and
// prints so, and its line is counted from it, not from 90.86.
SpreadColumn Price(const QString& header, double width) {
    return SpreadColumn(header, width, grid::CellTypeFloat, qv::DecimalsOf(qv::Amount::UnitPrice), MinNumber, MaxNumber,
                        false, false, grid::HAlignRight);
}

// An edit cell with no precision and no bounds; SetupGrids hides columns 1 and 2 of every grid, so
// the ID and serial stay out of view whichever builder made them.
SpreadColumn Hidden(const QString& header, double width = 0) {
    return SpreadColumn(header, width, grid::CellTypeEdit, -1, {}, {}, false, true);
}

// The select list follows the grid's column order, 1 to 11: ID, serial, item id, fault, code,
// name, type, norm hours, added hours, hour price, amount. The row writes and totals read the same
// numbers, for example 8 plus 9 for the hours and 11 for the line's amount.
const QString ItemSql = QStringLiteral(
    "Select ID,lngSerial,lngItemId,strAbort,strItemCode,strItem,strItemType,dblBaseTime,dblAddTime,curtimeprice,"
    "cursumfee from tb_value_item Where lngValuId= ?");
// Columns 1 to 11: ID, serial, part number, name, make, model, producer, quantity (8), unit (9),
// price (10) and line total (11), the numbers CalcRowFee, the row writes and the conversion use.
const QString PartSql = QStringLiteral(
    "Select ID,lngSerial,strPartCode,strPartName,strMake,strModel,strProducer,dblAmount,strUnit,curValuPric,cursum "
    "from tb_Value_Part Where lngValuId= ?");
// Columns 1 to 5: ID, serial, code, name and amount; the total reads column 5.
const QString OtherSql =
    QStringLiteral("Select ID,lngSerial,strOtheCostCode,strOtheCost,curOtheCostSum from tb_value_othecost "
                   "Where lngValuId= ?");

// The conversion's copy of the estimate's parts, read by the reception's save.
struct ConvertedParts {
    // Filled by cmdOutput_Click and read later by WriteRepairIssue, once the reception's order is
    // saved. One entry per part row with a part number, all as cell text; partFee is the 配件费用
    // label's text. One store serves every estimate window, so a second conversion replaces the
    // first one's lines.
    std::vector<frmValue::PartLine> lines;
    QString partFee;
};
// A function-local static, made on first use and kept for the rest of the run.
ConvertedParts& converted() {
    static ConvertedParts parts;
    return parts;
}

// Empty until SetReportShow gives it a handler; while one is set, PrintValue hands the report and
// printer to it instead of showing the report itself. Shared by every estimate window.
frmValue::ReportShow& reportShow() {
    static frmValue::ReportShow show;
    return show;
}

} // namespace

frmValue::frmValue(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmValue"));
    setProperty("Tag", QStringLiteral("frmValue"));
    setWindowTitle(QStringLiteral("维修业务估价"));
    // sizeHint gives 12000 by 8940 twips, the layout all positions below assume.
    resize(sizeHint());

    lblTitle = common::TitleLabel(this, QStringLiteral("维修估价"));
    // 12000 - 4800 puts the 2400-wide title at 7200, where resizeEvent also puts it for a
    // 12000-twip width (the width minus twice the title's).
    lblTitle->setGeometry(TwipsRect(12000 - 4800, 120, 2400, 420));
    Image1 = common::ProgramImage(this, QStringLiteral("Image1"));
    // Its right edge at 11880; resizeEvent keeps it flush with the window's right edge instead.
    Image1->setGeometry(TwipsRect(11400, 60, 480, 480));

    // ---- estimate ----
    Frame1 = new QGroupBox(QStringLiteral("估价信息"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(120, 600, 11580, 720));
    Caption(Frame1, QStringLiteral("估价单号："), 60, 300);
    lblGJNumber = new QLabel(QStringLiteral("GJ."), Frame1);
    lblGJNumber->setObjectName(QStringLiteral("lblGJNumber"));
    lblGJNumber->setFont(QFont(QStringLiteral("Arial"), 10));
    lblGJNumber->setGeometry(TwipsRect(1080, 300, 1900, 315));
    Caption(Frame1, QStringLiteral("估价日期："), 2900, 300);
    dtpValueDate = new qv::ctl::DTPickerProxy(Frame1, QStringLiteral("dtpValueDate"), &qv::com::StoredDefaults());
    dtpValueDate->move(3920, 300, 1500, 315);
    Caption(Frame1, QStringLiteral("维修类型："), 5450, 300);
    txtTypeCode = Entry(Frame1, QStringLiteral("txtTypeCode"), 6470, 300, 700, 30);
    cboType = new qv::ctl::uComboBoxProxy(Frame1, QStringLiteral("cboType"), &qv::com::StoredDefaults());
    cboType->move(7200, 300, 1300, 315);
    Caption(Frame1, QStringLiteral("估价人："), 8500, 300, 800);
    txtManCode = Entry(Frame1, QStringLiteral("txtManCode"), 9320, 300, 700, 30);
    cboMan = new qv::ctl::uComboBoxProxy(Frame1, QStringLiteral("cboMan"), &qv::com::StoredDefaults());
    cboMan->move(10050, 300, 1400, 315);
    for (auto* box : {txtManCode, txtTypeCode}) box->setKeyboardOperate(false);

    // ---- vehicle and owner ----
    Frame2 = new QGroupBox(QStringLiteral("车辆信息"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipsRect(120, 1380, 8300, 3060));
    // Six rows 450 twips apart, shared by the three columns of fields.
    const int rowTop[] = {300, 750, 1200, 1650, 2100, 2550};
    Caption(Frame2, QStringLiteral("车牌："), 60, rowTop[0], 800);
    // The "…" buttons end before the captions of the middle column begin.
    txtLicense = Entry(Frame2, QStringLiteral("txtLicense"), 880, rowTop[0], 1400, 30);
    cmdQryAuto = Picker(Frame2, QStringLiteral("cmdQryAuto"), 2300, rowTop[0]);
    Caption(Frame2, QStringLiteral("车型："), 2640, rowTop[0], 920);
    txtModel = Entry(Frame2, QStringLiteral("txtModel"), 3580, rowTop[0], 1500, 30);
    cmdQryModel = Picker(Frame2, QStringLiteral("cmdQryModel"), 5100, rowTop[0]);
    Caption(Frame2, QStringLiteral("年款："), 5460, rowTop[0], 900);
    txtModeyear = Entry(Frame2, QStringLiteral("txtModeyear"), 6380, rowTop[0], 1620, 4);
    Caption(Frame2, QStringLiteral("底盘号："), 60, rowTop[1], 800);
    // The VIN box reaches as far as the "…" buttons above and below it.
    txtVin = Entry(Frame2, QStringLiteral("txtVin"), 880, rowTop[1], 1735, 17);
    Caption(Frame2, QStringLiteral("发动机号："), 2640, rowTop[1], 920);
    txtEngine = Entry(Frame2, QStringLiteral("txtEngine"), 3580, rowTop[1], 1835, 30);
    Caption(Frame2, QStringLiteral("颜色："), 5460, rowTop[1], 900);
    // A type-list proxy; the clearing and enabling loops handle it as a uComboBoxProxy.
    cboColor = new qv::ctl::vkTypeListBoxProxy(Frame2, QStringLiteral("cboColor"), &qv::com::StoredDefaults());
    cboColor->move(6380, rowTop[1], 1620, 315);
    Caption(Frame2, QStringLiteral("车主："), 60, rowTop[2], 800);
    txtOwner = Entry(Frame2, QStringLiteral("txtOwner"), 880, rowTop[2], 1400, 30);
    cmdQryOwner = Picker(Frame2, QStringLiteral("cmdQryOwner"), 2300, rowTop[2]);
    Caption(Frame2, QStringLiteral("营运证号："), 2640, rowTop[2], 920);
    txtBussNo = Entry(Frame2, QStringLiteral("txtBussNo"), 3580, rowTop[2], 1835, 15);
    Caption(Frame2, QStringLiteral("客户类型："), 5460, rowTop[2], 900);
    cboCustType = new qv::ctl::uComboBoxProxy(Frame2, QStringLiteral("cboCustType"), &qv::com::StoredDefaults());
    cboCustType->move(6380, rowTop[2], 1620, 315);
    Caption(Frame2, QStringLiteral("地址："), 60, rowTop[3], 800);
    txtAddress = Entry(Frame2, QStringLiteral("txtAddress"), 880, rowTop[3], 4535, 30);
    Caption(Frame2, QStringLiteral("联系人："), 5460, rowTop[3], 900);
    txtLinkMan = Entry(Frame2, QStringLiteral("txtLinkMan"), 6380, rowTop[3], 1620, 18);
    Caption(Frame2, QStringLiteral("备注："), 60, rowTop[4], 800);
    txtRemark = Entry(Frame2, QStringLiteral("txtRemark"), 880, rowTop[4], 4535, 200);
    Caption(Frame2, QStringLiteral("联系电话："), 5460, rowTop[4], 900);
    txtPhone = Entry(Frame2, QStringLiteral("txtPhone"), 6380, rowTop[4], 1620, 30);
    Caption(Frame2, QStringLiteral("里程："), 60, rowTop[5], 800);
    // Seven characters at most, starting at "0"; CheckHeader still checks it is a number within
    // the 32-bit range.
    txtMileage = Entry(Frame2, QStringLiteral("txtMileage"), 880, rowTop[5], 1200, 7, true);
    (new QLabel(QStringLiteral("公里"), Frame2))->setGeometry(TwipsRect(2100, rowTop[5], 480, 315));
    Caption(Frame2, QStringLiteral("上次接车里程："), 2600, rowTop[5], 1400);
    // The vehicle's last reading, set by ShowLastMileage and after a save; CheckHeader asks when
    // the typed mileage is below it.
    lblSouMileage = new QLabel(QStringLiteral("0"), Frame2);
    lblSouMileage->setObjectName(QStringLiteral("lblSouMileage"));
    lblSouMileage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSouMileage->setGeometry(TwipsRect(4020, rowTop[5], 1000, 315));
    (new QLabel(QStringLiteral("公里"), Frame2))->setGeometry(TwipsRect(5040, rowTop[5], 480, 315));

    // ---- settlement type and fees ----
    Frame3 = new QGroupBox(QStringLiteral("估价金额"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(TwipsRect(8480, 1380, 3220, 3060));
    Caption(Frame3, QStringLiteral("结算类型："), 60, 240, 1100);
    cboSettType = new qv::ctl::uComboBoxProxy(Frame3, QStringLiteral("cboSettType"), &qv::com::StoredDefaults());
    cboSettType->move(1180, 240, 1900, 315);
    // Each entry pairs a caption with the member that receives its label, so one loop both builds
    // the eight fee labels and stores them.
    const struct {
        const char* caption;
        QLabel** label;
        const char* name;
    } fees[] = {
        {"工时费用：", &lblTimeFee, "lblTimeFee"},         {"配件费用：", &lblPartFee, "lblPartFee"},
        {"配件管理费：", &lblPartManaFee, "lblPartManaFee"}, {"工时管理费：", &lblTimeManaFee, "lblTimeManaFee"},
        {"辅料费用：", &lblSuppFee, "lblSuppFee"},         {"其它费用：", &lblOtheFee, "lblOtheFee"},
        {"税额：", &lblTaxFee, "lblTaxFee"},               {"估价总计：", &lblSumFee, "lblSumFee"},
    };
    for (int i = 0; i < 8; ++i) {
        // Tops 600, 840 and so on to 2280 for the eighth, with the calculate button below at 2600.
        const int top = 600 + i * 240;
        Caption(Frame3, QString::fromUtf8(fees[i].caption), 60, top, 1300);
        *fees[i].label = Amount(Frame3, QString::fromLatin1(fees[i].name), 1400, top, 1300);
    }
    cmdCalculate = Button(Frame3, QStringLiteral("cmdCalculate"), QStringLiteral("计算估价金额"), 1580, 2600, 1500);

    // ---- grids on the tab strip ----
    tabMain = new qv::ctl::xpHarloTabProxy(this, QStringLiteral("tabMain"));
    tabMain->move(120, 4500, 11580, 360);
    while (tabMain->NumberOfTabs() < 3) tabMain->AddTab();
    const char* tabCaptions[] = {"工时项目", "维修配件", "其他费用"};
    const char* gridNames[] = {"spdItem", "spdPart", "spdOther"};
    const char* totalCaptions[] = {"工时费用：", "金额合计：", "金额合计："};
    const char* totalNames[] = {"lblTimeCount", "lblSumPartFee", "lblOtherFee"};
    QLabel* totals[3] = {};
    vaSpread* grids[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The strip counts tabs from 1, as here, setSelectedTab and tabMain_TabPressed show; page
        // i belongs to tab i + 1.
        tabMain->setTabCaption(i + 1, QString::fromUtf8(tabCaptions[i]));
        // Each page is its own frame at the same place; only the one of the selected tab is
        // visible.
        QWidget* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("famSpd%1").arg(i));
        frame->setGeometry(TwipsRect(170, 4860, 11480, 3000));
        grids[i] = new vaSpread(frame);
        grids[i]->setObjectName(QString::fromLatin1(gridNames[i]));
        grids[i]->setGeometry(TwipsRect(0, 0, 11280, 2400));
        // All three buttons share one object name; the lambda's captured index tells
        // cmdDelRow_Click which grid to delete from.
        cmdDelRow[i] = Button(frame, QStringLiteral("cmdDelRow"), QStringLiteral("删除行"), 0, 2500);
        lblInfo[i] = new QLabel(QString::fromUtf8(totalCaptions[i]), frame);
        lblInfo[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblInfo[i]->setGeometry(TwipsRect(8000, 2500, 1500, 315));
        // lblTimeCount, lblSumPartFee and lblOtherFee, the totals CalcFees takes as its inputs.
        totals[i] = Amount(frame, QString::fromLatin1(totalNames[i]), 9600, 2500, 1500);
        famSpd[i] = frame;
        qv::ui::Connect(cmdDelRow[i], &qv::ctl::vkPressProxy::Click, this, [this, i] { cmdDelRow_Click(i); });
        if (i > 0) frame->hide();
    }
    // Tab 1 matches page 0, the one frame left visible.
    tabMain->setSelectedTab(1);
    spdItem = grids[0];
    spdPart = grids[1];
    spdOther = grids[2];
    lblTimeCount = totals[0];
    lblSumPartFee = totals[1];
    lblOtherFee = totals[2];

    // ---- command buttons ----
    Frame4 = new QWidget(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(TwipsRect(120, 7980, 11580, 600));
    cmdOutput = Button(Frame4, QStringLiteral("cmdOutput"), QStringLiteral("转任务委托书"), 45, 105, 1500);
    Frame5 = new QWidget(Frame4);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setGeometry(TwipsRect(1700, 60, 9800, 480));
    // All six sit at left 0 here; resizeEvent lines them up from the right edge.
    cmdNew = Button(Frame5, QStringLiteral("cmdNew"), QStringLiteral("新建(&N)"), 0, 45);
    cmdOpen = Button(Frame5, QStringLiteral("cmdOpen"), QStringLiteral("打开(&O)"), 0, 45);
    cmdSave = Button(Frame5, QStringLiteral("cmdSave"), QStringLiteral("保存(&S)"), 0, 45);
    cmdDelete = Button(Frame5, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"), 0, 45);
    cmdPrint = Button(Frame5, QStringLiteral("cmdPrint"), QStringLiteral("打印(&P)"), 0, 45);
    cmdClose = Button(Frame5, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), 0, 45);

    for (qv::ctl::uComboBoxProxy* list :
         {cboType, cboMan, cboSettType, static_cast<qv::ctl::uComboBoxProxy*>(cboColor), cboCustType})
        list->setText(QString());
    // The design state: nothing to enter until New or Open.
    SetHeaderState(1);
    // SetHeaderState(1) turns cmdCalculate off along with the header, so it is turned back on
    // here, as ShowNoEstimate also does.
    cmdCalculate->setEnabled(true);
    // Nothing can be saved, deleted, printed, converted or have rows deleted until New or Open
    // turns these on.
    for (auto* b : {cmdSave, cmdDelete, cmdPrint, cmdOutput, cmdDelRow[0], cmdDelRow[1], cmdDelRow[2]})
        b->setEnabled(false);

    qv::ui::Connect(cmdNew, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdNew_Click);
    qv::ui::Connect(cmdOpen, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdOpen_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdSave_Click);
    qv::ui::Connect(cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdDelete_Click);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdPrint_Click);
    qv::ui::Connect(cmdOutput, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdOutput_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdClose_Click);
    qv::ui::Connect(cmdCalculate, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdCalculate_Click);
    qv::ui::Connect(cmdQryAuto, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdQryAuto_Click);
    qv::ui::Connect(cmdQryOwner, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdQryOwner_Click);
    qv::ui::Connect(cmdQryModel, &qv::ctl::vkPressProxy::Click, this, &frmValue::cmdQryModel_Click);
    qv::ui::Connect(cboSettType, &qv::ctl::uComboBoxProxy::Click, this, &frmValue::cboSettType_Click);
    qv::ui::Connect(cboType, &qv::ctl::uComboBoxProxy::Click, this, &frmValue::cboType_Click);
    qv::ui::Connect(cboMan, &qv::ctl::uComboBoxProxy::Click, this, &frmValue::cboMan_Click);
    qv::ui::Connect(txtManCode, &qv::ctl::vkEntryProxy::KeyDown, this, &frmValue::txtManCode_KeyDown);
    qv::ui::Connect(txtTypeCode, &qv::ctl::vkEntryProxy::KeyDown, this, &frmValue::txtTypeCode_KeyDown);
    qv::ui::Connect(tabMain, &qv::ctl::xpHarloTabProxy::TabPressed, this, &frmValue::tabMain_TabPressed);

    // The Tab key's order: header, vehicle and owner, settlement type, then the pages and the
    // command buttons.
    qv::ctl::SetTabOrder({dtpValueDate, txtTypeCode, cboType, txtManCode, cboMan, txtLicense, cmdQryAuto, txtModel,
                          cmdQryModel, txtModeyear, txtVin, txtEngine, cboColor, txtOwner, cmdQryOwner, txtBussNo,
                          cboCustType, txtAddress, txtLinkMan, txtRemark, txtPhone, txtMileage, cboSettType,
                          cmdCalculate,
                          // The page shown: its strip, grid and 删除行, as the window draws them.
                          tabMain, spdItem, cmdDelRow[0], spdPart, cmdDelRow[1], spdOther, cmdDelRow[2], cmdOutput,
                          cmdNew, cmdOpen, cmdSave, cmdDelete, cmdPrint, cmdClose});
}

frmValue::~frmValue() = default;

// 12000 by 8940 twips, turned into pixels by TwipsSize.
QSize frmValue::sizeHint() const { return qv::ui::TwipsSize(12000, 8940); }

// Must run before New or Open, since SetupGrids makes the faces they use. HasUnsavedWork checks
// m_spdItem for null, so a close before this looks only at the header.
void frmValue::Form_Load() {
    SetupGrids();
    dtpValueDate->setValue(modMiniTools::Today());
    // Each list is filled from its table with the ID column as item data, which IndexOfItemData
    // and ItemData read later.
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_sys_RepaType"), QStringLiteral("strtype"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboColor, QStringLiteral("tb_sys_color"), QStringLiteral("strColor"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboSettType, QStringLiteral("tb_Sys_SettType"), QStringLiteral("strSettName"),
                                QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboMan, QStringLiteral("tb_sys_user"), QStringLiteral("strName"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboCustType, QStringLiteral("tb_sys_custType"), QStringLiteral("strCustType"),
                                QStringLiteral("ID"));
    // The header boxes watched for changes; m_header.Take() follows each New, Open and successful
    // save, and HasUnsavedWork reads m_header.Changed().
    m_header.Watch(dtpValueDate, txtTypeCode, cboType, txtManCode, cboMan, cboSettType, txtLicense, txtModel,
                   txtModeyear, txtVin, txtEngine, cboColor, txtBussNo, txtOwner, cboCustType, txtLinkMan, txtPhone,
                   txtAddress, txtRemark, txtMileage);
    // An estimate saved or deleted elsewhere shows so here at once.
    common::ListenToDocuments(this, [this](const QString& table, std::int32_t id, common::DocumentChange) {
        // Only a notice about the estimate this window holds counts: a saved one (m_id 1 or more),
        // the same id, the table named in any letter case, so "TB_VALUE_MAIN" with id 42 matches
        // while m_id is 42.
        if (m_id >= 1 && id == m_id && table.compare(u"tb_value_main", Qt::CaseInsensitive) == 0)
            FollowStoredEstimate();
    });
}

// ---------------------------------------------------------------- grids

void frmValue::SetupGrids() {
    // The faces are made here rather than in the constructor, so Form_Load must have run before
    // anything touches them.
    m_spdItem = std::make_unique<grid::clsSpdFace>();
    m_spdPart = std::make_unique<grid::clsSpdFace>();
    m_spdOther = std::make_unique<grid::clsSpdFace>();
    // Only the item grid listens to LeaveCell, for the code its Change handler puts back.
    qv::ui::Connect(m_spdItem.get(), &grid::clsSpdFace::Change, this, &frmValue::m_cSpdItem_Change);
    qv::ui::Connect(m_spdItem.get(), &grid::clsSpdFace::LeaveCell, this, &frmValue::m_cSpdItem_LeaveCell);
    qv::ui::Connect(m_spdItem.get(), &grid::clsSpdFace::UpdateRowData, this, &frmValue::m_cSpdItem_UpdateRowData);
    qv::ui::Connect(m_spdPart.get(), &grid::clsSpdFace::Change, this, &frmValue::m_cSpdPart_Change);
    qv::ui::Connect(m_spdPart.get(), &grid::clsSpdFace::UpdateRowData, this, &frmValue::m_cSpdPart_UpdateRowData);
    qv::ui::Connect(m_spdOther.get(), &grid::clsSpdFace::Change, this, &frmValue::m_cSpdOther_Change);
    qv::ui::Connect(m_spdOther.get(), &grid::clsSpdFace::UpdateRowData, this, &frmValue::m_cSpdOther_UpdateRowData);

    m_spdItem->Face_AttachSpd(spdItem);
    LayColumns(m_spdItem->clsSpread(),
               {Hidden(QStringLiteral("ID")), Hidden(QStringLiteral("Serial")), Hidden(QStringLiteral("ItemId")),
                {QStringLiteral("故障描述"), 12.62}, {QStringLiteral("项目代码"), 10.25},
                {QStringLiteral("项目名称"), 21.37}, {QStringLiteral("项目类型")},
                Decimal(QStringLiteral("工时定额"), 8.25),
                Decimal(QStringLiteral("附加工时"), 8.87, AcceptLookups::AddedHoursMin, AcceptLookups::AddedHoursMax),
                Price(QStringLiteral("工时单价"), grid::DefaultColWidth),
                Decimal(QStringLiteral("项目金额"), grid::DefaultColWidth)});
    m_spdPart->Face_AttachSpd(spdPart);
    LayColumns(m_spdPart->clsSpread(),
               {Hidden(QStringLiteral("ID")), Hidden(QStringLiteral("Serial")), {QStringLiteral("配件号"), 10.12},
                {QStringLiteral("配件名"), 18.37}, {QStringLiteral("车系")}, {QStringLiteral("车型")},
                {QStringLiteral("产地"), 9.37}, Pieces(QStringLiteral("数量"), grid::DefaultColWidth),
                {QStringLiteral("单位"), 8.37}, Price(QStringLiteral("估价价格"), 8.88),
                Decimal(QStringLiteral("合计"), grid::DefaultColWidth)});
    m_spdOther->Face_AttachSpd(spdOther);
    LayColumns(m_spdOther->clsSpread(), {{QStringLiteral("ID")}, {QStringLiteral("Serial")},
                                         {QStringLiteral("项目代码"), 18.5}, {QStringLiteral("项目名称"), 45},
                                         Decimal(QStringLiteral("项目金额"), 23.5)});
    // The same for all three grids: ID and serial hidden, one row, operate mode 1 and read-only,
    // the state kept until New or Open loads them.
    for (grid::clsSpdFace* face : {m_spdItem.get(), m_spdPart.get(), m_spdOther.get()}) {
        face->clsSpread().HideCol(1);
        face->clsSpread().HideCol(2);
        // Only the parts grid freezes, at column 3, its part number.
        if (face == m_spdPart.get()) face->clsSpread().SetFrozen(3, 0);
        face->clsSpread().setMaxRows(1);
        face->clsSpread().setOperateMode(1);
        face->setReadOnly(true);
    }
}

// Read-only is set before Face_LaySpd and the load; the locks and required columns are applied
// after the load, with column numbers as in the select lists.
void frmValue::LoadGrid(grid::clsSpdFace& face, const QString& sql, std::int32_t valuId, bool readOnly,
                        std::initializer_list<int> locked, std::initializer_list<int> musts) {
    face.setReadOnly(readOnly);
    face.Face_LaySpd();
    face.Data_Load(sql, {qv::Variant(valuId)});
    for (int col : locked) face.clsSpread().LockCol(col);
    for (int col : musts) face.SetCannotEmptyCol(col);
}

void frmValue::LoadItemRows(std::int32_t valuId, bool readOnly) {
    // Columns 4, 5 and 9 (fault, code, added hours) stay editable; the code must not be empty.
    LoadGrid(*m_spdItem, ItemSql, valuId, readOnly, {6, 7, 8, 10, 11}, {5});
    TotalItemFee();
}

void frmValue::LoadPartRows(std::int32_t valuId, bool readOnly) {
    // A line an older file kept with a fraction of a piece shows it as
    // stored, not rounded to the whole pieces the cell takes: 转任务委托书
    // then names it rather than making a bill of another count.
    bool keptFraction = false;
    // Reads the stored quantities only until the first one with a fraction; a new estimate (id 0)
    // has none, so whole pieces apply.
    if (const auto rs = records::Db().CreaRS(QStringLiteral("Select dblAmount From tb_Value_Part Where lngValuId=?"), 0,
                                             {qv::Variant(valuId)}))
        for (; !rs->Eof() && !keptFraction; rs->MoveNext())
            keptFraction = !modCircSQL::IsWholeQuantity(modCircSQL::Number(rs->Value(0)));
    grid::clsSpdFace& face = *m_spdPart;
    face.setReadOnly(readOnly);
    face.Face_LaySpd();
    // Example: a stored 1.5 gives 2 decimals, so it shows as 1.50 rather than as a rounded whole
    // piece.
    const int decimals = keptFraction ? 2 : modCircSQL::QuantityDecimals;
    face.clsSpread().SetColPrecision(8, static_cast<std::int16_t>(decimals));
    // Both the column and every row get the precision before the load, so the loaded values show
    // with it.
    face.clsSpread().SetPrecision(-1, 8, static_cast<std::int16_t>(decimals));
    face.Data_Load(PartSql, {qv::Variant(valuId)});
    // Only the part number (3), quantity (8) and price (10) stay editable; number and quantity are
    // required.
    for (int col : {4, 5, 6, 7, 9, 11}) face.clsSpread().LockCol(col);
    for (int col : {3, 8}) face.SetCannotEmptyCol(col);
    // Row 0 recomputes no line: the total is the sum of the line totals as loaded.
    TotalPartFee(0);
}

void frmValue::LoadOtherRows(std::int32_t valuId, bool readOnly) {
    // Only the name column is locked, so code and amount stay editable; nothing is required.
    LoadGrid(*m_spdOther, OtherSql, valuId, readOnly, {4}, {});
    TotalOtherFee();
}

// The way labour is charged comes from the settings row with ID 1; with a value other than 0 or 1
// the total is not touched and keeps its last text.
void frmValue::TotalItemFee() {
    records::clsSysMain main;
    main.GetObjById(1);
    const std::int16_t payType = main.intItemPayType();
    if (payType != 0 && payType != 1) return;
    // Line by line, as the settlement prices the same lines: each fee to
    // the cent, the total their sum.
    clsSpread& s = m_spdItem->clsSpread();
    qv::Currency total;
    // Every row up to MaxRows is priced by clsSettCalc::LabourFee with its norm plus added hours,
    // the settlement type's hour price and its own amount; for example 2 and 0.5 hours go in as
    // 2.5.
    for (std::int32_t row = 1; row <= s.MaxRows(); ++row)
        total += clsSettCalc::LabourFee(payType, s.GetDouble(row, 8) + s.GetDouble(row, 9), m_hourPrice,
                                        qv::ValToCurrency(s.GetText(row, 11)));
    lblTimeCount->setText(Money(total));
}

// Quantity (8) times price (10), written as money into column 11: 3 pieces at 90.8625 give
// 272.5875, shown as 272.59.
void frmValue::CalcRowFee(int row) {
    clsSpread& s = m_spdPart->clsSpread();
    s.SetText(row, 11, qv::FormatMoney(s.GetDouble(row, 8) * s.GetDouble(row, 10)));
}

// A row of 0 or less, as after a load or a delete, recomputes no line; a positive row is
// recomputed before the total.
void frmValue::TotalPartFee(int row) {
    if (row > 0) CalcRowFee(row);
    clsSpread& s = m_spdPart->clsSpread();
    // The lines as shown: the total is what they add up to.
    lblSumPartFee->setText(qv::FormatMoney(s.GetSumByCol(11, 1, s.MaxRows())));
}

void frmValue::TotalOtherFee() {
    clsSpread& s = m_spdOther->clsSpread();
    // The sum of column 5 over all rows.
    lblOtherFee->setText(Money(s.GetSumByCol(5, 1, s.MaxRows())));
}

// Forwards to AcceptLookups; the callers treat a result above 0 as an entry found.
std::int32_t frmValue::FindAbortId(const QString& text) { return AcceptLookups::FindAbortId(text); }
std::int32_t frmValue::FindItemId(const QString& text) { return AcceptLookups::FindItemId(text); }
std::int32_t frmValue::FindOtherId(const QString& text) { return AcceptLookups::FindOtherId(text); }

void frmValue::FillAbort(std::int32_t id, int row) {
    records::clsAbort fault;
    fault.GetObjById(id);
    // Only the fault text goes into column 4.
    m_spdItem->clsSpread().SetText(row, 4, fault.strAbort());
}

void frmValue::FillItemRow(std::int32_t id, int row) {
    // The reception's fill; column 10 holds the hour price here where the
    // reception has its dispatch hours (column 11, the item's price, is the same).
    clsSpread& s = m_spdItem->clsSpread();
    AcceptLookups::FillItemRow(s, id, row);
    // After the shared fill, the price becomes the settlement type's hour price chosen at the time
    // the row is filled.
    s.SetText(row, 10, clsSettCalc::PriceText(m_hourPrice));
}

void frmValue::FillOtherRow(std::int32_t id, int row) { AcceptLookups::FillOtherRow(m_spdOther->clsSpread(), id, row); }

void frmValue::m_cSpdItem_Change(int col, int row) {
    clsSpread& s = m_spdItem->clsSpread();
    const QString text = s.GetText(row, col);
    // A fault text naming a stored fault is filled from it; one naming none stays as typed.
    if (col == 4) {
        const std::int32_t id = FindAbortId(text);
        if (id > 0) FillAbort(id, row);
    } else if (col == 5) {
        std::int32_t id = FindItemId(text);
        QString picked;
        // The item query opens only when FindItemId found nothing; picked is not read afterwards,
        // only the id it sets. A code still unmatched gets back the code kept at the last
        // LeaveCell.
        if (id > 0 || frmQryTimeItem::GetItemID(picked, id, text)) FillItemRow(id, row);
        else s.SetText(row, 5, m_keptItemCode);
    }
    // Every change, in any column, recomputes the labour total.
    TotalItemFee();
}

void frmValue::m_cSpdItem_LeaveCell(int, int row, int, int, bool&) { m_keptItemCode = m_spdItem->clsSpread().GetText(row, 5); }

// A part id below 1 means nothing was chosen, and the caller clears the cell.
bool frmValue::LookupPart(int row) {
    QString name;
    const std::int32_t id = modPopPart::PickPart(m_spdPart->clsSpread().GetText(row, 3), name, 4, 0, true);
    if (id < 1) return false;
    FillSpdByPartId(id, row, true);
    return true;
}

// The unnamed flag is not read. Quantity (8) and line total (11) are left to the clerk and
// CalcRowFee; the price is the part's estimate price as text.
void frmValue::FillSpdByPartId(std::int32_t partId, int row, bool) {
    records::clsPart part;
    part.GetObjById(partId);
    records::clsMake make;
    make.GetObjById(part.sys_make_ID());
    records::clsModel model;
    model.GetObjById(part.sys_model_ID());
    clsSpread& s = m_spdPart->clsSpread();
    s.SetText(row, 3, part.strCode());
    s.SetText(row, 4, part.strName());
    s.SetText(row, 5, make.strMake());
    s.SetText(row, 6, model.strModel());
    s.SetText(row, 7, part.strProducer());
    s.SetText(row, 9, part.strUnit());
    s.SetText(row, 10, clsSettCalc::PriceText(part.curValuPric()));
}

void frmValue::m_cSpdPart_Change(int col, int row) {
    clsSpread& s = m_spdPart->clsSpread();
    if (col == 3) {
        // A part found sends the cursor to column 7 and recomputes the line; none clears the
        // number and keeps the cursor on it.
        if (LookupPart(row)) {
            s.GotoCell(row, 7);
            TotalPartFee(row);
        } else {
            s.GotoCell(row, 3);
            s.SetText(row, 3, QString());
        }
    } else if (col == 8 || col == 10) {
        TotalPartFee(row);
    }
}

void frmValue::m_cSpdOther_Change(int col, int row) {
    if (col == 3) {
        clsSpread& s = m_spdOther->clsSpread();
        std::int32_t id = FindOtherId(s.GetText(row, 3));
        QString picked;
        // The other-cost query opens only when no entry matches; a code still unmatched is cleared
        // rather than restored.
        if (id > 0 || frmQryOther::GetOtherID(picked, id, s.GetText(row, 3))) FillOtherRow(id, row);
        else s.SetText(row, 3, QString());
    }
    // Every change recomputes the other-cost total.
    TotalOtherFee();
}

void frmValue::cmdDelRow_Click(int index) {
    switch (index) {
    // Each delete recomputes its own grid's total; indexes other than 0 to 2 do nothing.
    case 0: m_spdItem->Face_DeleteRow(); TotalItemFee(); break;
    case 1: m_spdPart->Face_DeleteRow(); TotalPartFee(0); break;
    case 2: m_spdOther->Face_DeleteRow(); TotalOtherFee(); break;
    default: break;
    }
}

void frmValue::tabMain_TabPressed(int&) {
    const int tab = tabMain->SelectedTab();
    // Tabs 1 to 3 show pages 0 to 2; any other value leaves the pages as they are.
    if (tab < 1 || tab > 3) return;
    for (int i = 0; i < 3; ++i) famSpd[i]->setVisible(i == tab - 1);
}

// ---------------------------------------------------------------- row writes

namespace {

// Numbers of a row as the statements take them.
qv::Variant Dbl(clsSpread& s, int row, int col) { return qv::Variant(s.GetDouble(row, col)); }
// Read as a double, then turned into Currency for the money columns.
qv::Variant Cur(clsSpread& s, int row, int col) { return qv::Variant(qv::Currency::fromDouble(s.GetDouble(row, col))); }
// The double goes through CLng for the id and serial columns.
qv::Variant Lng(clsSpread& s, int row, int col) { return qv::Variant(qv::CLng(s.GetDouble(row, col))); }
qv::Variant Txt(clsSpread& s, int row, int col) { return qv::Variant(s.GetText(row, col)); }
// A part number is stored as the part's is: composed.
qv::Variant Code(clsSpread& s, int row, int col) { return qv::Variant(qv::Composed(s.GetText(row, col))); }

// One row statement; after an add the new line id goes to the controller.
// A statement that fails fails the grid's save.
bool WriteRow(const QString& sql, const qdb::Params& params, int saveMode, int& id) {
    auto& db = records::Db();
    // Only a negative result fails; a statement that touched no row still counts as written.
    const std::int32_t written = db.ExecCommand(sql, vkStore::WwCmdText, params);
    if (written < 0) return false;
    // Only an add reports an id: the new identity when a row went in, else 0; updates and deletes
    // leave id as it is.
    if (saveMode == 1) id = written >= 1 ? db.GetLastIdentity() : 0;
    return true;
}

} // namespace

// Mode 3 deletes by the row's id, mode 1 adds under m_id, any other mode updates by id. m_id must
// already hold the estimate's id, which SaveEstimate sets before the faces save. The serial is
// neither added nor updated here.
void frmValue::m_cSpdItem_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    clsSpread& s = m_spdItem->clsSpread();
    if (saveMode == 3) {
        failed = !WriteRow(QStringLiteral("Delete From tb_value_item Where Id=?"), {qv::Variant(id)}, 3, id);
    } else if (saveMode == 1) {
        failed = !WriteRow(QStringLiteral("Insert Into tb_value_item (lngValuId,strItemCode,strItem,dblBaseTime,dblAddTime,"
                                          "curTimePrice,curSumFee,strAbort,lngItemId,strItemType) Values (?,?,?,?,?,?,?,?,?,?)"),
                           {qv::Variant(m_id), Txt(s, row, 5), Txt(s, row, 6), Dbl(s, row, 8), Dbl(s, row, 9),
                            Cur(s, row, 10), Cur(s, row, 11), Txt(s, row, 4), Lng(s, row, 3), Txt(s, row, 7)},
                           1, id);
    } else {
        failed = !WriteRow(QStringLiteral("Update tb_value_item set stritemcode=?,stritem=?,dblbasetime=?,dblAddTime=?,"
                                          "curtimeprice=?,cursumfee=?,strAbort=?,lngItemId=?,strItemType=? Where id=?"),
                           {Txt(s, row, 5), Txt(s, row, 6), Dbl(s, row, 8), Dbl(s, row, 9), Cur(s, row, 10),
                            Cur(s, row, 11), Txt(s, row, 4), Lng(s, row, 3), Txt(s, row, 7), qv::Variant(id)},
                           2, id);
    }
}

// As for items, but an add also stores the serial from column 2, which an update leaves unchanged.
// The part number goes through Code, the price as Currency, quantity and total as doubles.
void frmValue::m_cSpdPart_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    clsSpread& s = m_spdPart->clsSpread();
    if (saveMode == 3) {
        failed = !WriteRow(QStringLiteral("Delete From tb_value_part Where Id=?"), {qv::Variant(id)}, 3, id);
    } else if (saveMode == 1) {
        failed = !WriteRow(QStringLiteral("Insert Into tb_value_part (lngValuID,lngSerial,strPartCode,strPartName,strMake,"
                                          "strModel,strProducer,curValuPric,dblAmount,strUnit,cursum) Values "
                                          "(?,?,?,?,?,?,?,?,?,?,?)"),
                           {qv::Variant(m_id), Lng(s, row, 2), Code(s, row, 3), Txt(s, row, 4), Txt(s, row, 5),
                            Txt(s, row, 6), Txt(s, row, 7), Cur(s, row, 10), Dbl(s, row, 8), Txt(s, row, 9),
                            Dbl(s, row, 11)},
                           1, id);
    } else {
        failed = !WriteRow(QStringLiteral("Update tb_value_part set strPartCode=?,strPartName=?,strMake=?,strModel=?,"
                                          "strProducer=?,curValuPric=?, dblAmount=?,strUnit=?,cursum=? Where id=?"),
                           {Code(s, row, 3), Txt(s, row, 4), Txt(s, row, 5), Txt(s, row, 6), Txt(s, row, 7),
                            Cur(s, row, 10), Dbl(s, row, 8), Txt(s, row, 9), Dbl(s, row, 11), qv::Variant(id)},
                           2, id);
    }
}

// Mode 3 deletes, mode 1 adds under m_id, any other updates; the amount is stored as a double.
void frmValue::m_cSpdOther_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    clsSpread& s = m_spdOther->clsSpread();
    if (saveMode == 3) {
        failed = !WriteRow(QStringLiteral("Delete From tb_value_OtheCost Where Id=?"), {qv::Variant(id)}, 3, id);
    } else if (saveMode == 1) {
        failed = !WriteRow(QStringLiteral("Insert Into tb_value_OtheCost (lngValuId,strOtheCostCode,strOtheCost,"
                                          "curOtheCostSum) Values (?,?,?,?)"),
                           {qv::Variant(m_id), Txt(s, row, 3), Txt(s, row, 4), Dbl(s, row, 5)}, 1, id);
    } else {
        failed = !WriteRow(QStringLiteral("Update tb_value_OtheCost set strOtheCostCode=?,strOtheCost=?,"
                                          "curOtheCostSum=? Where id=?"),
                           {Txt(s, row, 3), Txt(s, row, 4), Dbl(s, row, 5), qv::Variant(id)}, 2, id);
    }
}

// ---------------------------------------------------------------- header

void frmValue::SetHeaderState(int mode) {
    // 2 enables and 1 disables the date, the lists, the entry boxes, the pick buttons and
    // cmdCalculate; any other mode is ignored.
    if (mode != 1 && mode != 2) return;
    const bool on = mode == 2;
    dtpValueDate->setEnable(on);
    for (qv::ctl::uComboBoxProxy* list :
         {cboType, cboSettType, cboMan, static_cast<qv::ctl::uComboBoxProxy*>(cboColor), cboCustType})
        list->setEnable(on);
    for (auto* box : {txtTypeCode, txtManCode, txtLicense, txtModel, txtModeyear, txtVin, txtEngine, txtOwner, txtPhone,
                      txtAddress, txtLinkMan, txtRemark, txtMileage, txtBussNo})
        box->setEnabled(on);
    for (auto* b : {cmdQryAuto, cmdQryModel, cmdQryOwner, cmdCalculate}) b->setEnabled(on);
}

void frmValue::SelectDefaultSettType() {
    records::clsSettType type;
    type.GetDefault();
    // With no default type stored the list selects nothing, and cboSettType_Click then leaves the
    // rates as they were.
    cboSettType->setListIndex(type.RecordCount() > 0 ? modMiniTools::IndexOfItemData(cboSettType, type.ID()) : -1);
    cboSettType_Click();
}

void frmValue::cboSettType_Click() {
    // No entry selected leaves every rate unchanged.
    if (cboSettType->ListIndex() < 0) return;
    records::clsSettType type;
    type.GetObjById(cboSettType->ItemData(cboSettType->ListIndex()));
    // The hour price becomes Currency; the four rates stay doubles and go to CalcFees as given.
    m_hourPrice = qv::Currency::fromDouble(type.dblTimePric());
    m_timeRate = type.dblTimeRate();
    m_partRate = type.dblPartRate();
    m_suppRate = type.dblSuppRate();
    m_taxRate = type.dblTaxRate();
}

void frmValue::cboType_Click() {
    // Focus moves on only when ListToCode reports it filled the code.
    if (AcceptHeader::ListToCode(cboType, txtTypeCode, QStringLiteral("tb_sys_RepaType"))) focusNextChild();
}
void frmValue::FillManCode() { AcceptHeader::ListToCode(cboMan, txtManCode, QStringLiteral("tb_sys_user")); }
void frmValue::cboMan_Click() { FillManCode(); }

void frmValue::txtManCode_KeyDown(int& keyCode, int&) {
    // Only Enter (13) looks the code up; focus moves on when CodeBoxEnter reports it selected an
    // entry.
    if (keyCode == 13 && AcceptHeader::CodeBoxEnter(txtManCode, cboMan, QStringLiteral("tb_sys_user"))) focusNextChild();
}

void frmValue::txtTypeCode_KeyDown(int& keyCode, int&) {
    if (keyCode == 13 && AcceptHeader::CodeBoxEnter(txtTypeCode, cboType, QStringLiteral("tb_sys_RepaType")))
        focusNextChild();
}

bool frmValue::CalcFees() {
    // Without a settlement type there are no rates: the clerk is told, sent to the list, and every
    // fee label stays as it was.
    if (cboSettType->ListIndex() < 0) {
        modCommon::ShowMessage(QStringLiteral("请选择结算类型后再计算估价金额"), 64);
        cboSettType->SetFocus();
        return false;
    }
    // The settlement's fee lines, without its customer-type discounts, the
    // tax always added.
    clsSpread& s = m_spdItem->clsSpread();
    clsSettCalc::Fees f;
    try {
        // Hours are the sums of columns 8 and 9 over all rows; the three money inputs are read
        // back from the total labels, so those must be current, as the Change handlers, loads and
        // deletes keep them.
        const qv::Currency hours = s.GetSumByCol(8, 1, s.MaxRows()) + s.GetSumByCol(9, 1, s.MaxRows());
        f = clsSettCalc::CalcFees(qv::ValToCurrency(lblTimeCount->text()), qv::ValToCurrency(lblSumPartFee->text()),
                                  qv::ValToCurrency(lblOtherFee->text()), hours.toDouble(),
                                  {m_timeRate, m_partRate, m_suppRate, m_taxRate, 0, 0, true});
    } catch (const qv::OverflowError&) {
        // An overflow leaves the fee labels unchanged and reports false, which also stops
        // SaveEstimate.
        return false;
    }
    const std::pair<QLabel*, qv::Currency> lines[] = {
        {lblTimeFee, f.items},    {lblPartFee, f.parts}, {lblPartManaFee, f.partCost}, {lblTimeManaFee, f.timeCost},
        {lblSuppFee, f.supp},     {lblOtheFee, f.others}, {lblTaxFee, f.tax},           {lblSumFee, f.sum}};
    // Each fee lands on its label with two decimals.
    for (const auto& [label, amount] : lines) label->setText(Money(amount));
    return true;
}

void frmValue::cmdCalculate_Click() { CalcFees(); }

// ---------------------------------------------------------------- commands

void frmValue::ClearWindow(bool resetGrids) {
    // Forwards resetGrids; the colour text, the id tags and the four picks are cleared too, so an
    // id picked for one estimate is not written with the next.
    modMiniTools::ClearControls(this, resetGrids, true);
    cboColor->setText(QString());
    for (auto* box : {txtLicense, txtOwner, txtModel}) box->setTag(QString());
    for (common::PickedEntry* pick : {&m_modelPick, &m_makePick, &m_colorPick, &m_ownerPick}) pick->Clear();
}

void frmValue::cmdNew_Click() {
    // The grids are not reset by the clear; the three loads with id 0 below lay them empty and
    // editable.
    ClearWindow(false);
    SelectDefaultSettType();
    // Prefix GJ, numbered from the strValuNumb values of tb_value_main.
    lblGJNumber->setText(modMiniTools::NewSerialNumber(QStringLiteral("GJ"), QStringLiteral("strValuNumb"),
                                                       QStringLiteral("tb_value_main")));
    SetHeaderState(2);
    // 0 marks a new estimate, so SaveValuMain adds rather than updates.
    m_id = 0;
    lblSouMileage->setText(QStringLiteral("0"));
    m_mileageRead.Clear();
    LoadItemRows(0, false);
    LoadPartRows(0, false);
    LoadOtherRows(0, false);
    for (auto* b : {cmdSave, cmdDelRow[0], cmdDelRow[1], cmdDelRow[2]}) b->setEnabled(true);
    for (auto* b : {cmdDelete, cmdPrint, cmdOutput}) b->setEnabled(false);
    // Taken after every field is set, so a fresh estimate counts as unchanged until the clerk
    // types.
    m_header.Take();
    // The clerk goes on in the first field of the new estimate.
    dtpValueDate->SetFocus();
}

void frmValue::ShowLastMileage(const QString& license) {
    // The mileage shown is the one the save writes over: a later reading
    // (the car taken in since) is not turned back.
    lblSouMileage->setText(AcceptHeader::LastMileage(license, true, &m_mileageRead));
    // The licence the reading belongs to: SaveValuMain and SaveEstimate use m_mileageRead only
    // while the licence box still shows it.
    m_mileageLicense = license;
}

void frmValue::cmdOpen_Click() {
    QString number;
    std::int32_t id = 0;
    // A cancelled query leaves the window as it is.
    if (!frmQryValue::GetValuMainID(number, id)) return;
    ShowEstimate(id);
}

void frmValue::ShowEstimate(std::int32_t id) {
    ClearWindow(true);
    m_id = id;
    // A fresh record each time, so its read state belongs to this estimate alone.
    m_valuMain = std::make_unique<records::clsValuMain>();
    m_valuMain->SetSayClash(false);
    m_valuMain->GetObjById(id);
    ShowHeader(*m_valuMain);
    ShowLastMileage(m_valuMain->strLicense());
    LoadItemRows(id, false);
    LoadPartRows(id, false);
    LoadOtherRows(id, false);
    // The header is enabled after the loads, and all commands become available.
    SetHeaderState(2);
    for (auto* b : {cmdDelete, cmdSave, cmdPrint, cmdOutput, cmdDelRow[0], cmdDelRow[1], cmdDelRow[2]})
        b->setEnabled(true);
    // LoadItemRows worked the labour total out from the lines; it is then replaced by the stored
    // 工时费用, so both labels agree with the saved estimate.
    lblTimeCount->setText(lblTimeFee->text());
    m_header.Take();
}

void frmValue::ShowHeader(const records::clsValuMain& o) {
    lblGJNumber->setText(o.strValuNumb());
    // A stored date that does not parse shows today.
    const auto date = qv::ParseDate(o.dtmValueDate().trimmed());
    dtpValueDate->setValue(date ? date->date() : modMiniTools::Today());
    cboType->setText(o.strRepaType());
    cboMan->setText(o.strUser());
    txtLicense->setText(o.strLicense());
    txtModel->setText(o.strModel());
    txtModeyear->setText(o.strModeYear());
    txtVin->setText(o.strVin());
    txtEngine->setText(o.strEngine());
    cboColor->setText(o.strColor());
    txtOwner->setText(o.strCustom());
    cboCustType->setText(o.strCustType());
    txtPhone->setText(o.strPhone());
    txtAddress->setText(o.strAddress());
    // The settlement type is set by its text and cboSettType_Click loads its rates; a text
    // matching no entry leaves the previous rates.
    cboSettType->setText(o.strSettType());
    const std::pair<QLabel*, qv::Currency> fees[] = {
        {lblTimeFee, o.curTimeFee()}, {lblPartFee, o.curPartFee()},         {lblOtheFee, o.curOtheFee()},
        {lblPartManaFee, o.curPartManaFee()}, {lblTimeManaFee, o.curTimeManaFee()}, {lblSuppFee, o.curSuppFee()},
        {lblTaxFee, o.curTaxFee()},   {lblSumFee, o.curSumFee()}};
    for (const auto& [label, amount] : fees) label->setText(Money(amount));
    cboSettType_Click();
    // The type code is filled only when the stored type text selected an entry.
    if (cboType->ListIndex() >= 0) AcceptHeader::ListToCode(cboType, txtTypeCode, QStringLiteral("tb_sys_RepaType"));
    FillManCode();
    txtLinkMan->setText(o.strLinkMan());
    txtRemark->setText(o.strRemark());
    txtMileage->setText(QString::number(o.lngMileage()));
    txtBussNo->setText(o.strBussNo());
}

void frmValue::ShowStoredUnderTyped() {
    // Nothing more happens when m_header's call returns false.
    if (!m_header.ShowStoredUnderTyped(m_valuMain, m_id, [this] { ShowHeader(*m_valuMain); })) return;
    // The rates follow the settlement type shown, typed or stored.
    cboSettType_Click();
    // The lines typed stay, every other line shows as stored.
    const std::pair<grid::clsSpdFace*, void (frmValue::*)(std::int32_t, bool)> grids[] = {
        {m_spdItem.get(), &frmValue::LoadItemRows},
        {m_spdPart.get(), &frmValue::LoadPartRows},
        {m_spdOther.get(), &frmValue::LoadOtherRows}};
    // Each face keeps its typed lines and reloads the rest through its own LoadXRows with the held
    // id; the totals are recomputed after all three.
    for (const auto& [face, load] : grids) face->LoadUnderTyped([this, load] { (this->*load)(m_id, false); });
    TotalItemFee();
    TotalPartFee(0);
    TotalOtherFee();
}

void frmValue::cmdDelete_Click() {
    // The estimate as stored first: one changed or deleted elsewhere is
    // shown, not asked about.
    if (m_valuMain && m_valuMain->AsRead().Holds(m_id) && AnswerClash(m_valuMain->AsRead(), true)) return;
    // An answer of 7 leaves the estimate in place.
    if (modCommon::ShowMessage(QStringLiteral("是否确定删除此业务估价信息。"), 36) == 7) return;
    auto& db = records::Db();
    db.StartTrans();
    QString statement;
    try {
        // No held record, as in a new or cleared window, reaches the catch below with an empty
        // statement in its message.
        if (!m_valuMain) throw qv::ValueError(91, QStringLiteral("Object variable not set"));
        // Below 1 means the stored estimate was not deleted; everything is rolled back and its
        // clash answered.
        if (m_valuMain->Save(3) < 1) {
            db.CancelTrans();
            AnswerClash(m_valuMain->AsRead());
            return;
        }
        // The header is deleted first, then the lines of the three detail tables, all in one
        // transaction.
        for (const char* table : {"tb_value_item", "tb_value_part", "tb_value_othecost"}) {
            // statement is only for the error message; the command itself passes the id as a
            // parameter.
            statement = QStringLiteral("Delete From ") + QLatin1String(table) + QStringLiteral(" Where lngValuId = ") +
                        QString::number(m_valuMain->ID());
            if (db.ExecCommand(QStringLiteral("Delete From ") + QLatin1String(table) +
                                   QStringLiteral(" Where lngValuId = ?"),
                               vkStore::WwCmdText, {qv::Variant(m_valuMain->ID())}) < 0) {
                // A refused delete of lines rolls everything back, the header included, without a
                // message.
                db.CancelTrans();
                return;
            }
        }
    } catch (const std::exception&) {
        modCommon::ShowMessage(QStringLiteral("执行语句") + statement + QStringLiteral("时出错，请联系软件供应商。"), 16);
        db.CancelTrans();
        return;
    }
    // ExecuteTrans ends the transaction once all four deletes went through.
    db.ExecuteTrans();
    // Copied before ShowNoEstimate sets m_id to 0, so the notice names the deleted estimate.
    const std::int32_t deleted = m_id;
    ShowNoEstimate();
    common::DocumentChanged(QStringLiteral("tb_value_main"), deleted, common::DocumentChange::Deleted);
}

void frmValue::ShowNoEstimate() {
    // Back to the opening state: nothing shown, nothing to save.
    ClearWindow(true);
    lblSouMileage->setText(QStringLiteral("0"));
    lblGJNumber->setText(QStringLiteral("GJ."));
    m_id = 0;
    m_valuMain.reset();
    SetHeaderState(1);
    cmdCalculate->setEnabled(true);
    for (auto* b : {cmdSave, cmdDelete, cmdPrint, cmdOutput, cmdDelRow[0], cmdDelRow[1], cmdDelRow[2]})
        b->setEnabled(false);
    // Each grid is laid read-only with no rows loaded.
    for (grid::clsSpdFace* face : {m_spdItem.get(), m_spdPart.get(), m_spdOther.get()}) {
        face->setReadOnly(true);
        face->Face_LaySpd();
        face->clsSpread().setOperateMode(1);
    }
}

void frmValue::cmdQryAuto_Click() {
    QString license;
    std::int32_t autoId = 0;
    // A cancelled pick changes nothing, but focus still moves to the model year.
    if (frmQryAuto::GetAutoID(license, autoId)) {
        txtLicense->setText(license);
        // The tag carries the vehicle id as text; SaveValuMain overwrites it with the id it finds
        // or adds.
        txtLicense->setTag(QString::number(autoId));
        records::clsAuto vehicle;
        vehicle.GetObjById(autoId);
        txtModel->setText(vehicle.strModel());
        m_modelPick.Pick(vehicle.lngModelID(), vehicle.strModel());
        txtModeyear->setText(vehicle.strModeYear());
        txtVin->setText(vehicle.strVin());
        txtEngine->setText(vehicle.strEngine());
        cboColor->setText(vehicle.strColor());
        m_colorPick.Pick(vehicle.lngColorID(), vehicle.strColor());
        txtLinkMan->setText(vehicle.strPerson());
        txtBussNo->setText(vehicle.strBussNo());
        records::clsOwner owner;
        owner.GetObjById(vehicle.client_owner_ID());
        txtOwner->setText(owner.strCustom());
        m_ownerPick.Pick(vehicle.client_owner_ID(), owner.strCustom());
        txtPhone->setText(owner.strPhone());
        txtAddress->setText(owner.strAddress());
        // The customer type is found by its ID in the list's item data.
        cboCustType->setListIndex(modMiniTools::IndexOfItemData(cboCustType, owner.sys_custType_ID()));
        // The last mileage shown becomes that of the vehicle picked.
        ShowLastMileage(vehicle.strLisence());
    }
    txtModeyear->SetFocus();
}

void frmValue::cmdQryOwner_Click() {
    QString name;
    std::int32_t ownerId = 0;
    // Only the owner's fields change; licence and vehicle stay.
    if (frmQryOwner::GetOwnerID(name, ownerId)) {
        records::clsOwner owner;
        owner.GetObjById(ownerId);
        txtOwner->setText(owner.strCustom());
        txtOwner->setTag(QString::number(ownerId));
        m_ownerPick.Pick(ownerId, owner.strCustom());
        txtPhone->setText(owner.strPhone());
        txtAddress->setText(owner.strAddress());
        cboCustType->setListIndex(modMiniTools::IndexOfItemData(cboCustType, owner.sys_custType_ID()));
    }
    cboCustType->SetFocus();
}

void frmValue::cmdQryModel_Click() {
    // Focus moves on only when a model was picked.
    if (AcceptHeader::PickModel(txtModel, m_modelPick, m_makePick)) txtModeyear->SetFocus();
}

void frmValue::cmdClose_Click() {
    // Inside an MDI area the sub-window is closed, so its frame goes with the form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmValue::closeEvent(QCloseEvent* event) {
    // While a conversion waits for the reception's save, this window refuses to close;
    // WriteRepairIssue clears the flag after writing the bill.
    if (gblnValueToAccept) {
        modCommon::ShowMessage(QStringLiteral("当前正在执行\"估价单转委托书\"操作，请先关闭\"业务接待\"窗体。"), 48,
                               QStringLiteral("提示"));
        event->ignore();
        return;
    }
    // MayCloseUnsaved gets the unsaved check and cmdSave_Click as the save to run; false keeps the
    // window open.
    if (!modCommon::MayCloseUnsaved([this] { return HasUnsavedWork(); }, [this] { cmdSave_Click(); })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmValue::HasUnsavedWork() const {
    // Nothing counts while cmdSave is off, so the opening state and a cleared window close without
    // asking; before Form_Load only the header is looked at.
    return cmdSave->Enabled() && (m_header.Changed() || (m_spdItem && (m_spdItem->Changed() || m_spdPart->Changed() ||
                                                                        m_spdOther->Changed())));
}

// ---------------------------------------------------------------- save

bool frmValue::CheckHeader() {
    // Shows the text, focuses the box when there is one and returns false, so each check below is
    // a single return.
    const auto refuse = [](const QString& text, auto* focus) {
        modCommon::ShowMessage(text, 64);
        if (focus) focus->SetFocus();
        return false;
    };
    // A code that selected no entry names no repair type either.
    if (txtTypeCode->Text().isEmpty() || cboType->ListIndex() < 0)
        return refuse(QStringLiteral("选择维修类型"), txtTypeCode);
    if (txtManCode->Text().isEmpty()) return refuse(QStringLiteral("选择估价人员"), txtManCode);
    if (txtLicense->Text().isEmpty()) return refuse(QStringLiteral("车辆车牌不能为空"), txtLicense);
    // The model check focuses nothing; the typed null only gives the lambda's parameter a type.
    if (txtModel->Text().isEmpty())
        return refuse(QStringLiteral("车辆车型不能为空"), static_cast<qv::ctl::vkEntryProxy*>(nullptr));
    if (txtOwner->Text().isEmpty()) return refuse(QStringLiteral("车主姓名不能为空"), txtOwner);
    if (txtPhone->Text().isEmpty()) return refuse(QStringLiteral("车主联系电话不能为空"), txtPhone);
    if (txtAddress->Text().isEmpty()) return refuse(QStringLiteral("车主联系地址不能为空"), txtAddress);
    // Must be a number whose size fits a 32-bit integer, as SaveValuMain stores it through CLng:
    // "123456.7" passes, "12a" and "3000000000" are refused.
    const QString mileage = txtMileage->Text().trimmed();
    if (mileage.isEmpty()) return refuse(QStringLiteral("接车里程不能为空"), txtMileage);
    bool isNumber = false;
    mileage.toDouble(&isNumber);
    if (!isNumber || std::abs(mileage.toDouble()) > 2147483647.0)
        return refuse(QStringLiteral("接车里程输入不正确。"), txtMileage);
    if (cboCustType->Text().trimmed().isEmpty() || cboCustType->ListIndex() < 0)
        return refuse(QStringLiteral("客户类型不能为空"), cboCustType);
    // A mileage below the last reading asks first; answer 7 returns to the box. Example: last
    // 50000 with 49000 typed asks, 50000 typed does not.
    if (qv::Val(lblSouMileage->text()) > qv::Val(mileage) &&
        modCommon::ShowMessage(QStringLiteral("里程小于上次接车里程，是否继续保存？"), 36, QStringLiteral("确认")) == 7) {
        txtMileage->SetFocus();
        return false;
    }
    return true;
}

bool frmValue::FindClientId(int kind, const QString& text, std::int32_t& id) {
    // Returns true when no entry matches, telling the caller to add one; the callers use kind 1
    // for owners by name and 0 for vehicles by licence. A look-up that could not run throws, which
    // SaveEstimate turns into a failed save.
    const AcceptHeader::ClientFound found = AcceptHeader::FindClient(kind, text, id);
    // A look-up that could not run finds nothing and the add after it is
    // refused the same way the database refused the look-up.
    if (found == AcceptHeader::ClientFound::LookupFailed)
        throw qv::ValueError(91, QStringLiteral("Object variable not set"));
    return found == AcceptHeader::ClientFound::No;
}

std::int32_t frmValue::AddOwner(const QString& owner, const QString& phone, const QString& contact,
                                std::int32_t custTypeId, const QString& address) {
    // Added with the phone, contact, customer type and address typed, and "估价单自动生成" as its remark.
    return AcceptHeader::AddOwner(owner, phone, contact, custTypeId, address, QStringLiteral("估价单自动生成"));
}

std::int32_t frmValue::AddAuto(std::int32_t ownerId, const QString& make, const QString& model, const QString& license,
                               const QString& vin, const QString& engine, const QString& color, const QString& bussNo,
                               const QString& modeYear, const QString& contact, const QString& phone,
                               std::int32_t makeId, std::int32_t modelId, std::int32_t colorId) {
    auto& db = records::Db();
    // The creator is the logged-in user's id, the date today.
    const std::int32_t written = db.ExecCommand(
        QStringLiteral("Insert Into tb_client_Auto(client_owner_ID,strMake,strModel,strLisence,strVin,strEngine,strColor,"
                       "lngCrtID,strBussNo,dtmCrtDate,strRemark,strModeYear,strPerson,strPhone,lngMakeID,lngModelID,"
                       "lngColorID) Values ( ?,?,?,?,?,?,?,?,?,?,'估价单自动生成',?,?,?,?,?,?)"),
        vkStore::WwCmdText,
        {qv::Variant(ownerId), qv::Variant(make), qv::Variant(model), qv::Variant(license), qv::Variant(vin),
         qv::Variant(engine), qv::Variant(color), qv::Variant(glngUserId), qv::Variant(bussNo),
         qv::Variant(TodayText()), qv::Variant(modeYear), qv::Variant(contact), qv::Variant(phone), qv::Variant(makeId),
         qv::Variant(modelId), qv::Variant(colorId)});
    // The new id, or 0 when no row went in or the statement failed.
    return written >= 1 ? db.GetLastIdentity() : 0;
}

// Must run inside SaveEstimate's transaction: it may add an owner and a vehicle, writes the
// mileage, then the header. Returns the estimate's id, or 0 when anything was refused.
std::int32_t frmValue::SaveValuMain() {
    auto record = std::make_unique<records::clsValuMain>();
    // 1 adds a new estimate; 2 updates the one with m_id.
    std::int32_t mode = 1;
    if (m_id >= 1) {
        record->GetObjById(m_id);
        // Written over the estimate as this window read it, not as it is now
        // (one deleted since keeps its id, so the save sees it gone).
        record->setID(m_id);
        if (m_valuMain && m_valuMain->AsRead().Holds(m_id)) record->AsRead() = m_valuMain->AsRead();
        record->SetSayClash(false);
        mode = 2;
    }
    // The customer picked, while the box shows the name it was picked by
    // and it is still there (another copy may have corrected its name
    // since); else the customer of the name typed, added when there is none.
    std::int32_t ownerId = m_ownerPick.IdFor(txtOwner->Text(), 0);
    // A picked id whose row is gone is dropped, and the name is looked up instead.
    if (ownerId > 0) {
        const auto rs = records::Db().CreaRS(QStringLiteral("Select ID From tb_client_owner Where ID=?"),
                                             vkStore::WwForwardReadOnly, {qv::Variant(ownerId)});
        if (!rs || rs->Eof()) ownerId = 0;
    }
    // A name that finds an owner sets ownerId to it; an owner is added only when none matches.
    if (ownerId == 0 && FindClientId(1, txtOwner->Text(), ownerId)) {
        ownerId = AddOwner(txtOwner->Text(), txtPhone->Text(), txtLinkMan->Text(),
                           cboCustType->ItemData(cboCustType->ListIndex()), txtAddress->Text());
        // A failed add stops the save with 0.
        if (ownerId < 1) return 0;
    }
    // The tags now hold the ids used; SaveEstimate puts the old ones back if the save fails.
    txtOwner->setTag(QString::number(ownerId));
    std::int32_t autoId = 0;
    // The vehicle is always looked up by licence; an added one takes its make from txtModel's tag.
    if (FindClientId(0, txtLicense->Text(), autoId)) {
        autoId = AddAuto(ownerId, txtModel->tag(), txtModel->Text(), txtLicense->Text(), txtVin->Text(),
                         txtEngine->Text(), cboColor->Text(), txtBussNo->Text(), txtModeyear->Text(),
                         txtLinkMan->Text(), txtPhone->Text(), m_makePick.IdFor(txtModel->tag(), 0),
                         m_modelPick.IdFor(txtModel->Text(), 0), m_colorPick.IdFor(cboColor->Text(), 0, cboColor));
        if (autoId < 1) return 0;
    }
    txtLicense->setTag(QString::number(autoId));

    records::clsValuMain& o = *record;
    o.setStrValuNumb(lblGJNumber->text());
    o.setDtmValueDate(dtpValueDate->Value());
    o.setStrSettType(cboSettType->Text());
    // CheckHeader made sure a repair type is selected, so this list index is valid.
    o.setLngRepaId(cboType->ItemData(cboType->ListIndex()));
    o.setStrRepaType(cboType->List(cboType->ListIndex()));
    o.setStrUser(cboMan->Text());
    o.setStrModel(txtModel->Text());
    o.setStrModeYear(txtModeyear->Text());
    o.setStrLicense(txtLicense->Text());
    o.setStrVin(txtVin->Text());
    o.setStrEngine(txtEngine->Text());
    o.setStrColor(cboColor->Text());
    o.setStrCustom(txtOwner->Text());
    o.setStrCustType(cboCustType->Text());
    o.setStrPhone(txtPhone->Text());
    o.setStrAddress(txtAddress->Text());
    o.setStrLinkMan(txtLinkMan->Text());
    o.setStrRemark(txtRemark->Text());
    const QString mileage = txtMileage->Text().trimmed();
    o.setLngMileage(mileage.isEmpty() ? 0 : qv::CLng(mileage.toDouble()));
    o.setStrBussNo(txtBussNo->Text());
    // The entries the header names, by ID: the customer and vehicle found
    // or added above, the entries picked from a list or a pick list. A text
    // typed over them keeps the ID stored (0 on a new estimate), and the
    // database finds the entry by the text.
    const common::PickedEntry none;
    o.setLngOwnerID(ownerId);
    o.setLngAutoID(autoId);
    o.setLngUserID(none.IdFor(o.strUser(), o.lngUserID(), cboMan));
    o.setLngSettTypeID(none.IdFor(o.strSettType(), o.lngSettTypeID(), cboSettType));
    o.setLngCustTypeID(none.IdFor(o.strCustType(), o.lngCustTypeID(), cboCustType));
    o.setLngModelID(m_modelPick.IdFor(o.strModel(), o.lngModelID()));
    o.setLngColorID(m_colorPick.IdFor(o.strColor(), o.lngColorID(), cboColor));
    // Updates every vehicle row with this licence.
    const auto writeMileage = [&o] {
        return records::Db().ExecCommand(QStringLiteral("update tb_client_auto set lngMileage=? where strLisence=?"),
                                         vkStore::WwCmdText, {qv::Variant(o.lngMileage()), qv::Variant(o.strLicense())});
    };
    // When the reading shown belongs to this licence, WriteOver writes only over that reading, and
    // a refusal with a clash stops the save with the record held in m_valuMain; otherwise the
    // mileage is written without that check and its result is not read.
    if (m_mileageRead.Holds(m_mileageRead.Id()) && m_mileageLicense == o.strLicense()) {
        if (m_mileageRead.WriteOver(writeMileage) < 0 && m_mileageRead.Clash() != records::RowClash::None) {
            m_valuMain = std::move(record);
            return 0;
        }
    } else {
        writeMileage();
    }
    // The fees come from the labels CalcFees has just filled in SaveEstimate.
    o.setCurTimeFee(qv::ValToCurrency(lblTimeFee->text()));
    o.setCurPartFee(qv::ValToCurrency(lblPartFee->text()));
    o.setCurOtheFee(qv::ValToCurrency(lblOtheFee->text()));
    o.setCurSuppFee(qv::ValToCurrency(lblSuppFee->text()));
    o.setCurPartManaFee(qv::ValToCurrency(lblPartManaFee->text()));
    o.setCurTimeManaFee(qv::ValToCurrency(lblTimeManaFee->text()));
    o.setCurTaxFee(qv::ValToCurrency(lblTaxFee->text()));
    o.setCurSumFee(qv::ValToCurrency(lblSumFee->text()));
    // Held before Save, so on a refusal SaveEstimate can read the record's clash.
    m_valuMain = std::move(record);
    const std::int32_t result = m_valuMain->Save(mode);
    if (result < 1) return 0;
    // On an add Save returns the new id, which the record then takes.
    if (mode == 1) m_valuMain->setID(result);
    return mode == 1 ? result : m_id;
}

bool frmValue::SaveEstimate() {
    // The estimate or the car's reading moved on elsewhere is said before
    // any check or question of the save.
    if (m_valuMain && m_valuMain->AsRead().Holds(m_id) && AnswerClash(m_valuMain->AsRead(), true)) return false;
    // The car's reading is checked only while the licence it was read for is still in the box.
    if (m_mileageLicense == txtLicense->Text() && AnswerClash(m_mileageRead, true)) return false;
    // The fees are recomputed first, so the labels saved match the lines.
    if (!CalcFees()) return false;
    // Checked and confirmed before anything is opened: a refusal keeps the
    // held record as it was.
    if (!CheckHeader()) return false;
    // The order it becomes takes the same hours: none below zero.
    {
        clsSpread& s = m_spdItem->clsSpread();
        // Rows 1 to MaxRows - 1 with an item code are checked; the first one refused stops the
        // save.
        for (std::int32_t row = 1; row <= s.MaxRows() - 1; ++row)
            if (!s.GetText(row, 5).isEmpty()
                && AcceptLookups::RefuseHoursBelowZero(s, row, QStringLiteral("请先改正附加工时。")))
                return false;
    }
    // An answer of 7 stops before anything is written.
    if (modCommon::ShowMessage(QStringLiteral("是否确定完成估价？"), 36) == 7) return false;
    auto& db = records::Db();
    // The id, tags and record as before the save, for putting back if it fails.
    const std::int32_t heldId = m_id;
    const QString ownerTag = txtOwner->tag();
    const QString autoTag = txtLicense->tag();
    std::unique_ptr<records::clsValuMain> heldRecord = std::move(m_valuMain);
    // The save writes over the estimate as this window read it.
    if (heldRecord) {
        // The new record carries only the as-read state, which SaveValuMain copies into the record
        // it writes.
        m_valuMain = std::make_unique<records::clsValuMain>();
        m_valuMain->AsRead() = heldRecord->AsRead();
    }
    db.StartTrans();
    bool done = false;
    std::vector<grid::clsSpdFace*> saved;
    try {
        // SaveValuMain throws when a client look-up could not run; the catch below makes that a
        // failed save.
        const std::int32_t id = SaveValuMain();
        if (id >= 1) {
            // m_id is set before the faces save, as the row handlers add lines under m_id.
            m_id = id;
            done = true;
            for (grid::clsSpdFace* face : {m_spdItem.get(), m_spdPart.get(), m_spdOther.get()}) {
                if (face == m_spdOther.get()) {
                    // Only the other-cost grid has its item data reset, on columns 3 and 5, before
                    // it saves.
                    face->clsSpread().SetColItemData(3, -1);
                    face->clsSpread().SetColItemData(5, -1);
                }
                // Listed before saving, so a face whose save fails is reverted along with those
                // before it; break leaves the later ones unwritten.
                saved.push_back(face);
                if (!face->Data_Save()) {
                    done = false;
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        done = false;
    }
    // A commit that failed kept nothing: given back as for any failure.
    if (done) done = records::CommitTrans();
    if (done) {
        // Other windows hear of the saved estimate.
        common::DocumentChanged(QStringLiteral("tb_value_main"), m_id, common::DocumentChange::Saved);
        // The last mileage shown is the one stored, once it is.
        lblSouMileage->setText(QString::number(m_valuMain->lngMileage()));
        m_header.Take();
        cmdPrint->setEnabled(true);
        cmdOutput->setEnabled(true);
        return true;
    }
    db.CancelTrans();
    // Captured before m_valuMain is replaced below by the record held before the save.
    const bool estimateMoved = m_valuMain && m_valuMain->AsRead().Clash() != records::RowClash::None;
    // The estimate's clash, kept over the record put back below.
    records::RowAsRead clash;
    if (estimateMoved) clash = m_valuMain->AsRead();
    // Nothing of this save stays: the grids, ids and tags as before it.
    for (grid::clsSpdFace* face : saved) face->Data_Revert();
    m_id = heldId;
    m_valuMain = std::move(heldRecord);
    txtOwner->setTag(ownerTag);
    txtLicense->setTag(autoTag);
    // The estimate as read is the window's, answered in place: kept, the
    // next save writes over the stored estimate.
    if (estimateMoved && m_valuMain) {
        m_valuMain->AsRead() = clash;
        // The estimate's own clash is answered when it moved; otherwise the mileage reading's is.
        AnswerClash(m_valuMain->AsRead());
    } else {
        AnswerClash(m_mileageRead);
    }
    return false;
}

bool frmValue::AnswerClash(records::RowAsRead& read, bool first) {
    // Reopens a saved estimate; for a new one only the last mileage is read again.
    const auto readAgain = [this] {
        if (m_id >= 1) ShowEstimate(m_id);
        else ShowLastMileage(txtLicense->Text());
    };
    // Only the estimate itself gone empties the window; the car's row gone
    // under the mileage shows the estimate as stored.
    const bool estimate = read.Table() == u"tb_value_main";
    const auto gone = [&] {
        if (estimate) ShowNoEstimate();
        else readAgain();
    };
    // Kept: what was typed stays over the estimate as stored. The car's
    // reading stays the row the save writes over as first read, so that
    // the estimate's mileage, not typed, does not turn it back: only the
    // reading shown is the stored one.
    const auto kept = [this, estimate] {
        if (estimate) ShowStoredUnderTyped();
        else
            lblSouMileage->setText(
                qv::FormatGeneral(qv::Val(m_mileageRead.StoredValue(QStringLiteral("lngMileage")).toTextOrEmpty())));
    };
    // The three actions, first and HasUnsavedWork go to records::AnswerClash; the callers stop
    // when it returns true.
    return records::AnswerClash(first, read, HasUnsavedWork(), readAgain, gone, {}, kept);
}

void frmValue::FollowStoredEstimate() {
    // Only a saved estimate with a held record is followed.
    if (m_id < 1 || !m_valuMain) return;
    records::RowAsRead& read = m_valuMain->AsRead();
    // Nothing is done while the stored row still matches the one read.
    if (!read.Holds(m_id) || read.Compare() == records::RowClash::None) return;
    // With nothing unsaved the window simply follows: an estimate deleted elsewhere empties it,
    // one changed is reopened.
    if (!HasUnsavedWork()) {
        if (read.Clash() == records::RowClash::Deleted) ShowNoEstimate();
        else ShowEstimate(m_id);
        return;
    }
    // What was typed stays for the clerk, who is asked at the save; a
    // deleted estimate can no longer be deleted, printed or converted.
    if (read.Clash() == records::RowClash::Deleted)
        for (auto* b : {cmdDelete, cmdPrint, cmdOutput}) b->setEnabled(false);
}

void frmValue::cmdSave_Click() {
    if (!SaveEstimate()) return;
    modCommon::ShowMessage(QStringLiteral("估价单信息保存成功。"), 64);
    // The delete-row buttons go off after a save, while cmdSave stays on.
    for (auto* b : cmdDelRow) b->setEnabled(false);
    cmdOutput->setEnabled(true);
}

// ---------------------------------------------------------------- resize

void frmValue::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // All of the layout below works in twips: current positions are read back, adjusted and placed
    // again.
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());
    const auto twips = [](const QWidget* c) {
        return QRect(PixelsToTwips(c->x()), PixelsToTwips(c->y()), PixelsToTwips(c->width()), PixelsToTwips(c->height()));
    };
    const auto place = [](QWidget* c, const QRect& r) {
        // A rectangle with no width or height is skipped, so a window shrunk too far leaves
        // controls where they were.
        if (r.width() > 0 && r.height() > 0) c->setGeometry(TwipsRect(r.x(), r.y(), r.width(), r.height()));
    };
    QRect image = twips(Image1);
    image.moveLeft(w - image.width());
    place(Image1, image);
    const QRect title = twips(lblTitle);
    // Twice the title's width from the right, so a 2400-wide title ends 2400 short of the edge.
    place(lblTitle, QRect(w - 2 * title.width(), title.top(), title.width(), title.height()));

    // The header frames reach to 300 short of the right edge; the fee frame
    // keeps its width at the right.
    QRect frame1 = twips(Frame1);
    // Example: at 12000 twips wide and 120 left this gives 11580, the design width.
    frame1.setWidth(w - frame1.left() - 300);
    place(Frame1, frame1);
    QRect frame3 = twips(Frame3);
    // The fee frame keeps its 3220 width and ends 300 short of the right: at 12000 wide its left
    // is 8480.
    frame3.moveLeft(w - 300 - frame3.width());
    place(Frame3, frame3);
    QRect frame2 = twips(Frame2);
    // The vehicle frame fills to 60 before the fee frame: 8480 - 60 - 120 gives 8300, the design
    // width.
    frame2.setWidth(frame3.left() - 60 - frame2.left());
    place(Frame2, frame2);
    for (qv::com::HostedControl* c :
         std::initializer_list<qv::com::HostedControl*>{txtModeyear, cboColor, cboCustType, txtPhone, txtLinkMan}) {
        const QRect r = twips(c->widget());
        // The right-hand boxes stretch to 300 short of the frame's right edge: at width 8300 a box
        // at 6380 gets 1620, its design width.
        if (frame2.width() - r.left() - 300 > 0) c->move(r.left(), r.top(), frame2.width() - r.left() - 300, r.height());
    }

    QRect frame4 = twips(Frame4);
    // The command strip sits 60 above the bottom, as wide as the header frame.
    frame4.moveTop(h - frame4.height() - 60);
    frame4.setWidth(frame1.width());
    place(Frame4, frame4);
    QRect frame5 = twips(Frame5);
    frame5.setWidth(frame4.width() - frame5.left());
    place(Frame5, frame5);
    // Buttons are placed from the right, 100 in from the edge and 10 apart, in the order listed,
    // so 关闭 ends rightmost and 新建 leftmost.
    int left = frame5.width() - 100;
    for (auto* b : {cmdClose, cmdPrint, cmdDelete, cmdSave, cmdOpen, cmdNew}) {
        const QRect r = twips(b->widget());
        left -= r.width();
        b->move(left, r.top(), r.width(), r.height());
        left -= 10;
    }

    // The tab area runs from the strip's current top to 10 above the command strip.
    const QRect tab(frame1.left(), PixelsToTwips(tabMain->widget()->y()), frame1.width(),
                    frame4.top() - 10 - PixelsToTwips(tabMain->widget()->y()));
    tabMain->move(tab.left(), tab.top(), tab.width(), 360);
    // At 700 twips or less the pages are left as they were.
    if (tab.height() > 700) {
        for (int i = 0; i < 3; ++i) {
            // Each page sits 50 in and 360 down, below the strip; its grid is 300 narrower and
            // 1000 shorter than the tab area, with the delete button and total 100 below the grid.
            const QRect page(tab.left() + 50, tab.top() + 360, tab.width() - 200, tab.height() - 500);
            place(famSpd[i], page);
            vaSpread* g = i == 0 ? spdItem : i == 1 ? spdPart : spdOther;
            const QRect grid(0, 0, tab.width() - 300, tab.height() - 1000);
            place(g, grid);
            const int below = grid.height() + 100;
            const QRect b = twips(cmdDelRow[i]->widget());
            cmdDelRow[i]->move(b.left(), below, b.width(), b.height());
            QLabel* total = i == 0 ? lblTimeCount : i == 1 ? lblSumPartFee : lblOtherFee;
            QRect t = twips(total);
            // x is the page width - 100 - the label's width, so the total ends 100 short of the
            // page's right edge, its caption directly to its left.
            t.moveTo(page.width() - 300 - t.width() + 200, below);
            place(total, t);
            QRect c = twips(lblInfo[i]);
            c.moveTo(t.left() - c.width(), below);
            place(lblInfo[i], c);
        }
    }
    // Kept drawn above its sibling widgets after the moves.
    lblTitle->raise();
}


// ---------------------------------------------------------------- convert

void frmValue::SetReportShow(ReportShow show) { reportShow() = std::move(show); }

void frmValue::FillReception(frmAccept& r) {
    // Needs a held record; cmdOutput_Click returns earlier without one.
    const records::clsValuMain& o = *m_valuMain;
    // The type and estimator codes come from this window's boxes, the rest from the record as last
    // read or saved.
    r.txtTypeCode->setText(txtTypeCode->Text());
    r.cboType->setText(o.strRepaType());
    r.txtManCode->setText(txtManCode->Text());
    r.cboMan->setText(o.strUser());
    r.txtValue->setText(Money(o.curSumFee()));
    r.txtLicense->setText(o.strLicense());
    r.txtModel->setText(o.strModel());
    r.txtModel->setTag(o.strMake());
    r.modelPick.Pick(o.lngModelID(), o.strModel());
    r.makePick.Pick(o.lngMakeID(), o.strMake());
    r.txtModeyear->setText(o.strModeYear());
    r.txtVin->setText(o.strVin());
    r.txtEngine->setText(o.strEngine());
    r.cboColor->setText(o.strColor());
    r.colorPick.Pick(o.lngColorID(), o.strColor());
    r.txtOwner->setText(o.strCustom());
    // The order is the estimate's customer unless the clerk says otherwise.
    r.txtOwner->setTag(o.lngOwnerID() > 0 ? QString::number(o.lngOwnerID()) : QString());
    r.ownerPick.Pick(o.lngOwnerID(), o.strCustom());
    r.cboClieType->setText(o.strCustType());
    r.txtAddress->setText(o.strAddress());
    r.txtLinkMan->setText(o.strLinkMan());
    r.txtRemark->setText(o.strRemark());
    r.txtPhone->setText(o.strPhone());
    // Called once the owner's name, tag, phone and address are set.
    r.NoteOwnerDetails();
    r.txtMileage->setText(QString::number(o.lngMileage()));
    r.txtBussNo->setText(o.strBussNo());
    // The last mileage shown here goes over as it stands.
    r.lblSouMileage->setText(lblSouMileage->text());

    // The estimate's rows become new, marked rows of the order.
    const auto loadMarked = [](grid::clsSpdFace& face, const QString& sql, const qdb::Params& params,
                               std::initializer_list<int> musts, std::initializer_list<int> locked, int flagCol) {
        // Each face is marked changed both before and after the load, and is made editable.
        face.setM_bChanged(true);
        face.setReadOnly(false);
        face.Face_LaySpd();
        face.Data_Load(sql, params);
        for (int col : musts) face.SetCannotEmptyCol(col);
        for (int col : locked) face.clsSpread().LockCol(col);
        // Rows 1 to MaxRows - 1 get "1" in the flag column.
        for (std::int32_t row = 1; row <= face.clsSpread().MaxRows() - 1; ++row)
            face.clsSpread().SetText(row, flagCol, QStringLiteral("1"));
        face.setM_bChanged(true);
    };
    // Blank ID and serial make every row new; the inner join takes dispatch hours from the item
    // dictionary, so a line whose item id is not there is not carried over. Columns 12 and 5 are
    // required, 6 to 8 locked, the flag goes in 13.
    loadMarked(r.m_cItemFace(),
               QStringLiteral("select '','',tb_value_item.lngItemId,tb_value_item.strAbort,tb_value_item.strItemCode,"
                              "tb_value_item.strItem,tb_value_item.strItemType,tb_value_item.dblBaseTime,"
                              "tb_value_item.dblAddtime,tb_dict_item.dblAssignTime,tb_value_item.curSumFee,'' FROM "
                              "tb_value_item INNER JOIN tb_dict_item ON tb_value_item.lngItemId = tb_dict_item.ID "
                              "where lngValuId=?"),
               {qv::Variant(m_id)}, {12, 5}, {6, 7, 8}, 13);
    // Other costs likewise: blank ID and serial, code required, name locked, the flag in column 6.
    loadMarked(r.m_cOtheFace(),
               QStringLiteral("Select '','',strOtheCostCode,strOtheCost,curOtheCostSum from tb_Value_OtheCost "
                              "Where lngValuId =?"),
               {qv::Variant(m_id)}, {3}, {4}, 6);
}

void frmValue::cmdOutput_Click() {
    // After a refused save nothing is held: no half-filled order.
    if (!m_valuMain) return;
    // An order is made only from the estimate as stored: one changed or
    // deleted elsewhere since it was read is shown first, not asked about.
    if (m_valuMain->AsRead().Holds(m_id) && AnswerClash(m_valuMain->AsRead(), true)) return;
    // A line an older file kept with a fraction of a piece would make a
    // repair issue its audit refuses: named before anything is made.
    {
        clsSpread& s = m_spdPart->clsSpread();
        for (std::int32_t row = 1; row <= s.MaxRows() - 1; ++row) {
            // Rows without a part number are skipped; the first quantity that is not whole, for
            // example 1.5 in row 2, is named and the cursor goes to it.
            if (s.GetText(row, 3).isEmpty() || modCircSQL::IsWholeQuantity(s.GetDouble(row, 8))) continue;
            modCommon::ShowMessage(QStringLiteral("第") + QString::number(row) + QStringLiteral("行配件")
                                       + s.GetText(row, 3) + QStringLiteral("的数量") + qv::FormatGeneral(s.GetDouble(row, 8))
                                       + QStringLiteral("不是整数，配件只能按整件领用，请先改正数量并保存。"),
                                   48);
            s.GotoCell(row, 8);
            return;
        }
    }
    // So would a labour line an older file kept below zero hours: the
    // order's save refuses it.
    {
        clsSpread& s = m_spdItem->clsSpread();
        // Rows with an item code are checked; the first one refused stops the conversion.
        for (std::int32_t row = 1; row <= s.MaxRows() - 1; ++row)
            if (!s.GetText(row, 5).isEmpty()
                && AcceptLookups::RefuseHoursBelowZero(s, row, QStringLiteral("请先改正附加工时并保存。")))
                return;
    }
    // Only answer 6 goes on.
    if (modCommon::ShowMessage(QStringLiteral("确定要将此估价单转入委托书吗？"), 36) != 6) return;
    // The first reception window visible, judged by its MDI sub-window when it has one.
    const auto findReception = []() -> frmAccept* {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* r = qobject_cast<frmAccept*>(w);
            if (!r) continue;
            auto* sub = qobject_cast<QMdiSubWindow*>(r->parentWidget());
            if (sub ? sub->isVisible() : r->isVisible()) return r;
        }
        return nullptr;
    };
    if (frmAccept* open = findReception()) {
        // An order held there unsaved is asked about by its own close
        // question; 取消 keeps it, and the conversion stops.
        QPointer<QWidget> gone = open;
        // The sub-window is closed when there is one, else the reception itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) gone = sub;
        // A refused close stops the conversion; otherwise the closed window is deleted at once.
        if (!gone->close()) return;
        delete gone.data();
    }
    // ActiveForm opens the reception anew, and findReception then finds it.
    common::ActiveForm(QStringLiteral("frmAccept"));
    frmAccept* reception = findReception();
    // With no reception found nothing is filled or stored.
    if (!reception) return;
    // A new order first, then the estimate's values over it.
    reception->cmdNew_Click();
    FillReception(*reception);

    // The document is written from what the estimate shows now.
    ConvertedParts& parts = converted();
    // The previous conversion's lines are dropped first.
    parts.lines.clear();
    clsSpread& s = m_spdPart->clsSpread();
    for (std::int32_t row = 1; row <= s.MaxRows() - 1; ++row) {
        if (s.GetText(row, 3).isEmpty()) continue;
        parts.lines.push_back({s.GetText(row, 2), qv::Composed(s.GetText(row, 3)), s.GetText(row, 5),
                               s.GetText(row, 6), s.GetText(row, 7), s.GetText(row, 8), s.GetText(row, 10),
                               s.GetText(row, 11)});
    }
    // Becomes both payable sums of the bill.
    parts.partFee = lblPartFee->text();
    // Once the order is saved, the car's reading there is the stored one.
    frmAccept::SetValueToAcceptWriter([self = QPointer<frmValue>(this)](frmAccept& saved) {
        WriteRepairIssue(saved);
        if (self && !self->HasUnsavedWork() && self->m_id >= 1) self->ShowLastMileage(self->txtLicense->Text());
    });
    // Blocks this window's close until WriteRepairIssue succeeds.
    gblnValueToAccept = true;
}

// Writes one stock issue bill in its own transaction: the default depot, the bill header, one line
// per stored part with a stock row made where the depot has none, then the bill's cost sum. Any
// failure rolls back, shows its reason and leaves gblnValueToAccept set.
bool frmValue::WriteRepairIssue(frmAccept& reception) {
    auto& db = records::Db();
    const ConvertedParts& parts = converted();
    const auto fail = [&db](const QString& reason) {
        db.CancelTrans();
        modCommon::ShowMessage(QStringLiteral("估价单配件转维修领料单失败：") + reason, 48);
        return false;
    };
    db.StartTrans();
    // The default depot is one whose strIsDefault is "是"; the first row returned is used.
    const auto depot = records::Db().CreaRS(QStringLiteral("select * from tb_sys_Depot where strIsDefault=?"), 0,
                                            {qv::Variant(QStringLiteral("是"))});
    if (!depot || depot->Eof()) return fail(QStringLiteral("没有默认仓库。"));
    const std::int32_t depotId = qv::CLng(qv::Val(depot->Value(QStringLiteral("ID")).toTextOrEmpty()));
    const QString depotName = depot->Value(QStringLiteral("strDepot")).toTextOrEmpty();
    const qv::Currency fee = qv::ValToCurrency(parts.partFee);
    records::clsWorkMain* order = reception.m_cWorkMain();
    // Transfer and bill type 3, the order's number and id as the counterpart (empty and 0 without
    // an order), and the part fee as both payable and paid.
    if (db.ExecCommand(QStringLiteral("insert into tb_Bill_out (lngDepotId , intTranType, intBillType, strSeqWater, "
                                      "strType, dtmBillDate, dtmimpoDate, strSelfName, strBuddName, lngBuddId, intState, "
                                      "strRemark,intNowYear,intNowMont,curTaxSum,curShouPaySum,curPaySum,curCostSum,"
                                      "strValue1) values (?,3,3,?,'维修出库',?,?,?,?,?,1,'估价单转委托书',0,0,0,?,?,0,?)"),
                       vkStore::WwCmdText,
                       {qv::Variant(depotId), qv::Variant(modMiniTools::NewBillNumber(3, depotId)),
                        qv::Variant(TodayText()), qv::Variant(TodayText()), qv::Variant(depotName),
                        qv::Variant(order ? order->strWorkNumb() : QString()),
                        qv::Variant(order ? order->ID() : 0), qv::Variant(fee), qv::Variant(fee),
                        qv::Variant(gstrUserName)}) < 1)
        return fail(QStringLiteral("领料单不能写入。"));
    const std::int32_t billId = db.GetLastIdentity();
    qv::Currency cost;
    std::int32_t serial = 0;
    for (const PartLine& line : parts.lines) {
        ++serial;
        // The line's number is composed; a part whose number two parts
        // held in two spellings when the file was upgraded may still keep
        // it decomposed (the upgrade left those to the clerk): either is
        // its part, the composed one first.
        const auto part = db.CreaRS(
            QStringLiteral("select * from tb_dict_part where strCode in (?,?) order by strCode=? desc, ID limit 1"), 0,
            {qv::Variant(line.code), qv::Variant(line.code.normalized(QString::NormalizationForm_D)),
             qv::Variant(line.code)});
        // The query sorts an exact composed match first and ties go to the lowest ID: with a
        // decomposed row 5 and a composed row 9, row 9 is used. No row in either spelling stops
        // the bill.
        if (!part || part->Eof()) return fail(QStringLiteral("配件") + line.code + QStringLiteral("不在配件字典中。"));
        bool isNumber = false;
        double amount = line.amount.trimmed().toDouble(&isNumber);
        // A quantity that is not a number stops the whole bill.
        if (!isNumber) return fail(QStringLiteral("配件") + line.code + QStringLiteral("的数量不正确。"));
        // Within rounding of a whole number it is that number of pieces.
        if (modCircSQL::IsWholeQuantity(amount)) amount = std::nearbyint(amount);
        const std::int32_t partId = qv::CLng(qv::Val(part->Value(QStringLiteral("ID")).toTextOrEmpty()));
        const QString unit = part->Value(QStringLiteral("strUnit")).toTextOrEmpty();
        const qdb::Params where{qv::Variant(partId), qv::Variant(depotId)};
        auto stock = db.CreaRS(QStringLiteral("select * from tb_part_StorStru where (lngPartID=?) and (lngDepoID=?)"), 0,
                               where);
        if (!stock) return fail(QStringLiteral("库存不能读取。"));
        // No stock row for this part in the depot: one is made at zero quantity with the part's
        // price as cost, in, out and sale price, then read back.
        if (stock->Eof()) {
            const qv::Variant price(qv::ValToCurrency(part->Value(QStringLiteral("curPrice")).toTextOrEmpty()));
            if (db.ExecCommand(QStringLiteral("insert into tb_part_StorStru (lngPartID,dblQuanLeft,lngDepoID,curPricCost,"
                                              "curPricIn,curPricLastOut,curPricOut,curPricLastSale,curPricSale,strShelf,"
                                              "strUnit,lngMaxStor,lngMinStor,blnIsuse) values (?,0,?,?,?,0,?,0,?,'',?,100,1,?)"),
                               vkStore::WwCmdText,
                               {qv::Variant(partId), qv::Variant(depotId), price, price, price, price, qv::Variant(unit),
                                qv::Variant(true)}) < 1)
                return fail(QStringLiteral("库存不能写入。"));
            stock = db.CreaRS(QStringLiteral("select * from tb_part_StorStru where (lngPartID=?) and (lngDepoID=?)"), 0,
                              where);
            if (!stock || stock->Eof()) return fail(QStringLiteral("库存不能读取。"));
        }
        // The stock row's cost price goes on the line and into the bill's cost.
        const qv::Currency costPrice = qv::ValToCurrency(stock->Value(QStringLiteral("curPricCost")).toTextOrEmpty());
        // The line's serial is the estimate line's when it has one, else the count of lines so
        // far.
        if (db.ExecCommand(QStringLiteral("insert into tb_Bill_outList (lngBillId , lngPartId, lngSerial, strPartName, "
                                          "strPartCode, strProdPlac, strModel, strMake, strUnit, dblAmount, curPrice, curSum, "
                                          "curTaxRate, curTaxSum, curCostPric) values (?,?,?,?,?,?,?,?,?,?,?,?,0,0,?)"),
                           vkStore::WwCmdText,
                           {qv::Variant(billId), qv::Variant(partId),
                            qv::Variant(line.serial.trimmed().isEmpty() ? serial : qv::CLng(qv::Val(line.serial))),
                            part->Value(QStringLiteral("strName")), qv::Variant(line.code), qv::Variant(line.producer),
                            qv::Variant(line.model), qv::Variant(line.make), qv::Variant(unit), qv::Variant(amount),
                            qv::Variant(qv::ValToCurrency(line.price)), qv::Variant(qv::ValToCurrency(line.sum)),
                            qv::Variant(costPrice)}) < 1)
            return fail(QStringLiteral("领料单明细不能写入。"));
        // The running cost sum, written to the header after every line is in.
        cost += modCircSQL::LineAmount(costPrice.toDouble(), amount);
    }
    if (db.ExecCommand(QStringLiteral("update tb_bill_out set curCostSum=? where id=?"), vkStore::WwCmdText,
                       {qv::Variant(cost), qv::Variant(billId)}) < 1)
        return fail(QStringLiteral("领料单不能写入。"));
    db.ExecuteTrans();
    // Cleared only after the transaction ends, so a failed bill leaves the estimate window unable
    // to close.
    gblnValueToAccept = false;
    return true;
}

// ---------------------------------------------------------------- print

qrep::Report& frmValue::PrtValuMain() {
    // Made once and kept, so the paper-error hook is set once and later prints reuse the same
    // report.
    if (!m_report) {
        m_report = std::make_unique<qrep::Report>(prtValuMain());
        AcceptHeader::SayPaperErrors(*m_report, this);
    }
    return *m_report;
}

QString frmValue::ChangMoney_1(qv::Currency amount) { return modMiniTools::AmountInCapitals(amount); }

void frmValue::FillPrtCompany(qrep::Report& report) {
    // Each line on its own: one that fails leaves its label as it was.
    const auto tryCaption = [&report](const char* label, const QString& text) {
        try {
            SetCaption(report, "Section4", label, text);
        } catch (const std::exception&) {
        }
    };
    records::clsSysMain main;
    try {
        // A settings read that throws leaves the record empty for the letterhead.
        main.GetObjs(QString());
    } catch (const std::exception&) {
    }
    FillLetterhead(main, tryCaption);
    tryCaption("lblWorkSettNum", QStringLiteral("No.") + lblGJNumber->text());
    // This caption is not guarded: a failure here goes to PrintValue's handler.
    SetCaption(report, "Section2", "lblWorkSettNum", QStringLiteral("No.") + lblGJNumber->text());
    tryCaption("lblPerson", txtLinkMan->Text());
    tryCaption("lblBegiTime", dtpValueDate->Value());
}

void frmValue::FillPrtHeader(qrep::Report& report) {
    // What was last saved, not what the boxes show now.
    records::clsValuMain o;
    // The stored estimate with m_id; the date comes from the box and the fees from the labels.
    o.GetObjById(m_id);
    SetCaption(report, "Section4", "lblClient", o.strCustom());
    SetCaption(report, "Section4", "lblVin", o.strVin());
    SetCaption(report, "Section4", "lblModel", o.strMake() + o.strModel() + o.strModeYear());
    SetCaption(report, "Section4", "lblClieAddress", o.strAddress());
    SetCaption(report, "Section4", "lblLicense", o.strLicense());
    SetCaption(report, "Section4", "lblMileage", QString::number(o.lngMileage()));
    SetCaption(report, "Section4", "lblCliePhon", o.strPhone());
    SetCaption(report, "Section4", "lblSettTime", dtpValueDate->Value());
    SetCaption(report, "Section4", "lblRepaType", o.strRepaType());
    SetCaption(report, "Section4", "lblEngine", o.strEngine());
    SetCaption(report, "Section4", "lblUser", o.strUser());
    SetCaption(report, "Section4", "lblClieType", o.strCustType());
    SetCaption(report, "Section4", "lblValuMainNum", QStringLiteral("NO.") + o.strValuNumb());
    SetCaption(report, "Section5", "lblTimeCost", lblTimeManaFee->text());
    SetCaption(report, "Section5", "lblSuppCost", lblSuppFee->text());
    SetCaption(report, "Section5", "lblPartCost", lblPartManaFee->text());
    // No discount is worked out for an estimate, so it prints as 0.00.
    SetCaption(report, "Section5", "lblDiscSum", Money(qv::Currency()));
    SetCaption(report, "Section5", "lblSum", lblSumFee->text());
    SetCaption(report, "Section5", "lblTax", lblTaxFee->text());
    const auto total = qv::Currency::fromText(lblSumFee->text().trimmed());
    // A total that does not parse throws, reaching PrintValue's message.
    if (!total) throw qv::ValueError(13, QStringLiteral("类型不匹配"));
    SetCaption(report, "Section5", "lblCnText", ChangMoney_1(*total));
}

namespace {

// A unit price as the sheet prints it: at the decimals it has of the four
// it is kept with, so that it reads as the amount beside it; a text that
// is no price as it stands.
QString SheetPrice(const QString& shown) {
    const auto price = qv::Currency::fromText(shown.trimmed());
    // A text that does not parse as money prints as it stands.
    return price ? qv::FormatPrice(*price) : shown;
}

} // namespace

void frmValue::FillPrtDetail(qrep::Report& report) {
    auto rows = qdb::NewRecordset();
    // Seven text columns; each added row is padded with empty text up to seven.
    for (const char* field : {"col1", "col2", "col3", "col4", "col5", "col6", "col7"})
        rows->AppendField(QString::fromLatin1(field), qdb::FieldType::Text);
    const auto add = [&rows](std::initializer_list<QString> values) {
        rows->AddNew();
        int i = 0;
        for (const QString& v : values) rows->SetValue(i++, qv::Variant(v));
        for (; i < 7; ++i) rows->SetValue(i, qv::Variant(QString()));
        rows->Update();
    };
    const QString total = QStringLiteral("合计：");
    const int labourAt = rows->RecordCount();
    add({QStringLiteral("[ --- 工时费用明细 --- ]")});
    add({QStringLiteral("序号"), QStringLiteral("操作代码"), QStringLiteral("项目名称"), QString(),
         QStringLiteral("工时单价"), QStringLiteral("工时"), QStringLiteral("小计")});
    clsSpread& item = m_spdItem->clsSpread();
    // Every row up to MaxRows is printed; its hours are norm plus added hours with two decimals.
    for (std::int32_t r = 1; r <= item.MaxRows(); ++r)
        add({QString::number(r), item.GetText(r, 5), item.GetText(r, 6), QString(), SheetPrice(item.GetText(r, 10)),
             qv::FormatMoney(qv::Val(item.GetText(r, 8)) + qv::Val(item.GetText(r, 9))), item.GetText(r, 11)});
    add({QString(), QString(), QString(), QString(), QString(), total, lblTimeFee->text()});
    const int partsAt = rows->RecordCount();
    add({QStringLiteral("[ --- 配件领用明细 --- ]")});
    add({QStringLiteral("序号"), QStringLiteral("配件号"), QStringLiteral("配件名"), QStringLiteral("单位"),
         QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("小计")});
    clsSpread& part = m_spdPart->clsSpread();
    for (std::int32_t r = 1; r <= part.MaxRows(); ++r)
        add({QString::number(r), part.GetText(r, 3), part.GetText(r, 4), part.GetText(r, 9), SheetPrice(part.GetText(r, 10)),
             part.GetText(r, 8), part.GetText(r, 11)});
    add({QString(), QString(), QString(), QString(), QString(), total, lblPartFee->text()});
    const int othersAt = rows->RecordCount();
    add({QStringLiteral("[ --- 其他费用明细 --- ]")});
    add({QStringLiteral("序号"), QStringLiteral("费用编号"), QStringLiteral("收费名称"), QString(), QString(), QString(),
         QStringLiteral("小计")});
    clsSpread& other = m_spdOther->clsSpread();
    for (std::int32_t r = 1; r <= other.MaxRows(); ++r)
        add({QString::number(r), other.GetText(r, 3), other.GetText(r, 4), QString(), QString(), QString(),
             other.GetText(r, 5)});
    add({QString(), QString(), QString(), QString(), QString(), total, lblOtheFee->text()});
    // Each kind of cost is a block from its title to its total: a page that
    // goes on with its lines starts with its title and column headings.
    const int end = rows->RecordCount();
    // Example: with three labour lines, labourAt is 0 and its block runs to row 5 (title, heading,
    // three lines, total), partsAt is 6, and the first block is {0, 2, 5}.
    report.SetDataSource(rows, {{labourAt, 2, partsAt - 1}, {partsAt, 2, othersAt - 1}, {othersAt, 2, end - 1}});
}

void frmValue::PrintValue() {
    // The printer job is made once and reused.
    QPrinter& job = m_printJob();
    try {
        qrep::Report& report = PrtValuMain();
        report.SetLeftMargin(1000);
        report.SetTopMargin(0);
        // A short estimate stays on one page with its fees and total, drawn
        // smaller as the settlement sheet is; on a small paper it is drawn
        // smaller to fit.
        report.SetShrinkToFit(0.8);
        report.SetFitToPaper(true);
        FillPrtCompany(report);
        FillPrtHeader(report);
        FillPrtDetail(report);
        if (reportShow()) reportShow()(report, job);
        else report.Show(job, this);
    } catch (const std::exception& error) {
        // A ValueError's description is shown, else the exception's text.
        const auto* value = dynamic_cast<const qv::ValueError*>(&error);
        modCommon::ShowMessage(QStringLiteral("系统打印时出错，请检查打印设备是否正确安装。"), 16, QString(),
                               value ? value->description() : QString::fromUtf8(error.what()));
    }
}

void frmValue::cmdPrint_Click() {
    // -2 from SetPrinterPaper stops the print.
    if (modAPI::SetPrinterPaper(m_printJob(), 2, modCommon::GetPaperIndex(1)) == -2) return;
    const int style = frmPrtValuDlg::GetPrintStyle();
    // Style 0 cancels; 1 titles the sheet 业务估价单, any other style 维修结算单.
    if (style == 0) return;
    const QString title = style == 1 ? QStringLiteral("业务估价单") : QStringLiteral("维修结算单");
    // The first page's heading and the later pages' alike.
    for (const char* band : {"Section4", "Section2"}) SetCaption(PrtValuMain(), band, "lblTitle", title);
    PrintValue();
}

QPrinter& frmValue::m_printJob() {
    // Made once at high resolution and kept, so its paper settings carry over to the next print.
    if (!m_job) m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_job;
}

QORVANE_REGISTER_WINDOW(frmValue);

} // namespace workshop
