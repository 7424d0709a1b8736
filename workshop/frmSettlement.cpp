/*
 * Composes, shows, cancels and prints the settlement of one repair order. A new settlement starts
 * from an order picked in frmQryWorkMain: its header fills the read-only boxes, m_calc fills the
 * labour, parts and other-cost lists and works out the amounts, and SaveSettlement writes the
 * settlement and moves the order from status 30 to 40 in one transaction. A saved settlement
 * opened through frmQrySett shows its stored amounts and can be cancelled, corrected through
 * frmEditFee or printed. m_workMainId and m_workSettId decide which of these the window is doing.
 * m_order, m_orderRead and m_settRead hold the rows as this window read them; each write is
 * checked against them first, and a row moved on elsewhere is shown as stored instead of written.
 */
#include "workshop/frmSettlement.h"

#include "common/CloseQuestion.h"
#include "common/EntryWhole.h"
#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmNotice.h"
#include "masterdata/frmQrySett.h"
#include "masterdata/frmQryWorkMain.h"
#include "platform/report/Report.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsFinaSett.h"
#include "records/clsSettType.h"
#include "records/clsSysMain.h"
#include "records/clsWorkMain.h"
#include "records/modGlobals.h"
#include "workshop/frmEditFee.h"
#include "workshop/prtLetterhead.h"
#include "workshop/prtWorkSett.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QResizeEvent>

namespace workshop {

using qv::Currency;
using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

namespace {

// A function-level static, so the replacement given to SetReportShow holds for every settlement
// window; left empty, cmdPrint_Click opens the report's own preview.
frmSettlement::ReportShow& reportShow() {
    static frmSettlement::ReportShow show;
    return show;
}
// The same for frmEditFee: empty means the dialog runs with exec().
frmSettlement::EditFeeShow& editFeeShow() {
    static frmSettlement::EditFeeShow show;
    return show;
}

// The settlement-number label shows this until a number is drawn or a settlement is opened; the
// constructor and ClearForm both put it back.
const QString NoNumber = QStringLiteral("JS.");
const QString SaveCaption = QStringLiteral("保存(&S)");
// cmdSave's caption is the window's mode: cmdSave_Click and HasUnsavedWork compare it with these
// two texts to tell settling from cancelling, so changing one text here changes both checks
// together.
const QString SettleCaption = QStringLiteral("结算");
const QString CancelCaption = QStringLiteral("取消结算");
const QString SaveFailed = QStringLiteral("结算保存时出错，请将错误报告给软件开发商！");
const QString HasPaid = QStringLiteral("该结算单已有付款记录，请先删除付款信息后再进行取消结算操作。");

// Shared by Button and resizeEvent, which lays the six buttons side by side at this width.
constexpr int ButtonWidth = 1100;
constexpr int RightColumn = 3720;   // width of the settlement and amount frames
constexpr int GridTop = 3240;        // top of the list frames, under the tab strip
// The order frame's three columns of boxes hold a 17-character VIN and a
// 12-character number, a date and time, and make and model texts whole.
constexpr int OrderWidth = 8840;     // the order frame, the tab strip and the lists at the design width
// 120 + 8840 + 120 = 9080 twips, where the settlement and amount frames start at the design width;
// DesignWidth is then 9080 + 3720 + 120 = 12920.
constexpr int RightLeft = 120 + OrderWidth + 120;
constexpr int DesignWidth = RightLeft + RightColumn + 120;
// Column c of the order frame has its caption at ColumnLeft[c] and its box at ColumnLeft[c] + 920,
// BoxWidth[c] wide. Column 0's box runs 980–3080, before column 1's caption at 3140; column 2's
// box runs 7080–8780, leaving 60 inside the 8840 frame.
constexpr int ColumnLeft[3] = {60, 3140, 6160};
constexpr int BoxWidth[3] = {2100, 2070, 1700};

// Every caption is right-aligned and 300 twips high, the height of the boxes and amount labels
// beside it, so their texts sit on one line.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(left, top, width, 300));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A caption and the read-only order box beside it.
qv::ctl::vkEntryProxy* OrderBox(QWidget* frame, const QString& name, const QString& caption, int left, int top,
                                int width) {
    Caption(frame, caption, left, top, 900);
    auto* box = new qv::ctl::vkEntryProxy(frame, name, &qv::com::StoredDefaults());
    box->move(left + 920, top, width, 300);
    box->setText(QString());
    // Disabled: the clerk never types here; only FillWorkMainHeader and ClearForm set the text.
    box->setEnabled(false);
    common::KeepWhole(box);
    return box;
}

// A caption and the amount label beside it.
// An amount's box shows its figure at the right, figure under figure, as
// far off the box's right side as its left side keeps a text (the caption
// inside runs on past the frame by as much).
void RightAligned(qv::ctl::uLabelProxy* label) {
    // Finds the first QLabel child of the proxy's widget; with no widget or no such child the
    // label keeps its alignment and margins.
    if (QWidget* surface = label->widget())
        if (auto* text = surface->findChild<QLabel*>()) {
            text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A text at x = 4 pixels gets a right margin of 7, so the figure stands about as far
            // from the right side as the text from the left; at x = 0 std::max keeps the margin 0
            // instead of -1.
            text->setContentsMargins(0, 0, std::max(0, 2 * text->x() - 1), 0);
        }
}

// In the amount frame the caption runs 60–1560 and the label 1600–3580 of the 3720-twip frame;
// each row lies 390 below the last, so row 9 starts at 3810 and ends at 4110, inside the frame's
// 4260.
qv::ctl::uLabelProxy* Amount(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                             int captionWidth, int width) {
    Caption(parent, caption, left, top, captionWidth);
    auto* label = new qv::ctl::uLabelProxy(parent, name, &qv::com::StoredDefaults());
    label->move(left + captionWidth + 40, top, width, 300);
    label->setBorderStyle(1);
    label->setCaption(QString());
    RightAligned(label);
    return label;
}

// Every button starts at the bar's left edge; resizeEvent moves them to their places along the
// right of the bar.
qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(0, 60, ButtonWidth, 390);
    return button;
}

// The calculation's rows into a list grid, from its first row.
void ShowRows(clsSpread& spread, const clsSettCalc::Rows& rows) {
    // Empties the grid before the rows go in, so a list refilled for another order or type never
    // keeps rows of the one before.
    spread.ClearData(true, 1, 1, 0, 0, false);
    spread.setMaxRows(0);
    for (const QStringList& row : rows) {
        spread.AddRow(false);
        // The row just added is the last one; the calculation's string i goes into column i + 1,
        // as the grid's columns count from 1.
        const std::int32_t n = spread.MaxRows();
        for (int col = 0; col < row.size(); ++col) spread.SetText(n, col + 1, row[col]);
    }
}

void SetCaption(qrep::ReportSection& section, const char* label, const QString& text) {
    section.Controls(QLatin1String(label)).SetCaption(text);
}

} // namespace

// Replaces what every window does with the prepared report and job; an empty function gives back
// the preview.
void frmSettlement::SetReportShow(ReportShow show) { reportShow() = std::move(show); }
void frmSettlement::SetEditFeeShow(EditFeeShow show) { editFeeShow() = std::move(show); }

frmSettlement::frmSettlement(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSettlement"));
    setProperty("Tag", QStringLiteral("frmSettlement"));
    setWindowTitle(QStringLiteral("维修结算"));
    // The design size from sizeHint, 12920 × 7920 twips, at which resizeEvent reproduces the
    // places set below.
    resize(sizeHint());

    lblTitle = common::TitleLabel(this, QStringLiteral("维修结算"));
    Image2 = common::ProgramImage(this, QStringLiteral("Image2"));

    fraWorkMain = new QGroupBox(QStringLiteral("委托书信息"), this);
    fraWorkMain->setObjectName(QStringLiteral("fraWorkMain"));
    fraWorkMain->setGeometry(TwipsRect(120, 600, OrderWidth, 2160));
    QWidget* f = fraWorkMain;
    const auto box = [f](const char* name, const char* caption, int column, int top) {
        return OrderBox(f, QLatin1String(name), QString::fromUtf8(caption), ColumnLeft[column], top, BoxWidth[column]);
    };
    // Four rows of three boxes, 360 twips apart from 300 down to 1380, each box in its column's
    // place and width.
    txtWorkNumb = box("txtWorkNumb", "委托书号：", 0, 300);
    txtAcceptTime = box("txtAcceptTime", "接车时间：", 1, 300);
    txtClieType = box("txtClieType", "客户类型：", 2, 300);
    txtRepaType = box("txtRepaType", "维修类型：", 0, 660);
    txtCustom = box("txtCustom", "车主：", 1, 660);
    txtLicense = box("txtLicense", "车牌：", 2, 660);
    txtVin = box("txtVin", "底盘号：", 0, 1020);
    txtEngine = box("txtEngine", "发动机号：", 1, 1020);
    txtModel = box("txtModel", "车型：", 2, 1020);
    txtMileage = box("txtMileage", "接车里程：", 0, 1380);
    txtLinkMan = box("txtLinkMan", "联系人：", 1, 1380);
    txtPhone = box("txtPhone", "联系电话：", 2, 1380);
    // The address spans the frame: its box starts at 60 + 920 = 980 and is 8840 - 60 - 920 - 60 =
    // 7800 wide, ending 60 inside the frame.
    txtAddress = OrderBox(f, QStringLiteral("txtAddress"), QStringLiteral("联系地址："), 60, 1740,
                          OrderWidth - 60 - 920 - 60);

    fraSett = new QGroupBox(QStringLiteral("维修结算单"), this);
    fraSett->setObjectName(QStringLiteral("fraSett"));
    // The same top and height as the order frame, so the two frames stand side by side at the
    // design width.
    fraSett->setGeometry(TwipsRect(RightLeft, 600, RightColumn, 2160));
    Caption(fraSett, QStringLiteral("结算单号:"), 60, 300, 900);
    lblJSNumber = new qv::ctl::uLabelProxy(fraSett, QStringLiteral("lblJSNumber"), &qv::com::StoredDefaults());
    lblJSNumber->move(1000, 300, 2600, 300);
    QFont numberFont(QStringLiteral("Arial"), 10, QFont::Bold);
    lblJSNumber->setFont(numberFont);
    lblJSNumber->setForeColor(0x800000);
    lblJSNumber->setCaption(NoNumber);
    Caption(fraSett, QStringLiteral("结算方式:"), 60, 720, 900);
    cboType = new qv::ctl::uComboBoxProxy(fraSett, QStringLiteral("cboType"), &qv::com::StoredDefaults());
    cboType->move(1000, 720, 2600, 300);
    Caption(fraSett, QStringLiteral("结算日期:"), 60, 1140, 900);
    dtpSettTime = new qv::ctl::DTPickerProxy(fraSett, QStringLiteral("dtpSettTime"), &qv::com::StoredDefaults());
    dtpSettTime->move(1000, 1140, 2600, 300);
    Caption(fraSett, QStringLiteral("结算人:"), 60, 1560, 900);
    txtUser = new qv::ctl::vkEntryProxy(fraSett, QStringLiteral("txtUser"), &qv::com::StoredDefaults());
    txtUser->move(1000, 1560, 2600, 300);
    txtUser->setEnabled(false);

    tabMain = new qv::ctl::xpHarloTabProxy(this, QStringLiteral("tabMain"));
    // 360 high and ending at GridTop, so the strip sits directly on top of the list frames.
    tabMain->move(120, GridTop - 360, OrderWidth, 360);
    while (tabMain->NumberOfTabs() < 3) tabMain->AddTab();
    tabMain->setTabCaption(1, QStringLiteral("工时项目"));
    tabMain->setTabCaption(2, QStringLiteral("维修配件"));
    tabMain->setTabCaption(3, QStringLiteral("其它项目"));
    const QString gridNames[3] = {QStringLiteral("spdItem"), QStringLiteral("spdPart"), QStringLiteral("spdOther")};
    const QString totalNames[3] = {QStringLiteral("lblItemSum"), QStringLiteral("lblPartSum"), QStringLiteral("lblOtheSum")};
    const QString totalCaptions[3] = {QStringLiteral("工时费用总计："), QStringLiteral("配件费用总计："),
                                      QStringLiteral("其他费用总计：")};
    qv::ctl::uLabelProxy* totals[3] = {};
    vaSpread* grids[3] = {};
    // All three frames share one place; tabMain_TabPressed shows only the selected one. Each grid
    // is driven through the clsSpread at the same index, which ShowRows, BuildSheetDetail and
    // ClearForm use.
    for (int i = 0; i < 3; ++i) {
        famSpd[i] = new QFrame(this);
        famSpd[i]->setObjectName(QStringLiteral("famSpd(%1)").arg(i));
        famSpd[i]->setFrameShape(QFrame::StyledPanel);
        // The 3900 height holds until resizeEvent sizes the frames to the window.
        famSpd[i]->setGeometry(TwipsRect(120, GridTop, OrderWidth, 3900));
        grids[i] = new vaSpread(famSpd[i]);
        grids[i]->setObjectName(gridNames[i]);
        lblTotalCaption[i] = Caption(famSpd[i], totalCaptions[i], 0, 0, 1500);
        totals[i] = new qv::ctl::uLabelProxy(famSpd[i], totalNames[i], &qv::com::StoredDefaults());
        totals[i]->setBorderStyle(1);
        totals[i]->setCaption(QString());
        RightAligned(totals[i]);
        m_spread[i] = std::make_unique<clsSpread>();
        m_spread[i]->Attach(grids[i]);
    }
    spdItem = grids[0];
    spdPart = grids[1];
    spdOther = grids[2];
    lblItemSum = totals[0];
    lblPartSum = totals[1];
    lblOtheSum = totals[2];
    // Amount columns: text cells aligned right, so figures line up under each other.
    const auto right = [](const char* header, double width) {
        return SpreadColumn(QString::fromUtf8(header), width, grid::CellTypeEdit, -1, {}, {}, false, false,
                            grid::HAlignRight);
    };
    // The names take what the codes and amounts leave of the lists' width
    // at the window's design size: 金额 is seen whole without scrolling.
    LayColumns(*m_spread[0], {{QStringLiteral("维修编号"), 10}, {QStringLiteral("维修内容"), 18},
                              right("工时单价", 9), right("维修工时", 9), right("金额", 11)});
    // The widths of each list add up to 57 (10+18+9+9+11, 10+15+6+8+8+10, 12+33+12), so the three
    // lists fill the same width alike.
    LayColumns(*m_spread[1], {{QStringLiteral("配件号"), 10}, {QStringLiteral("配件名称"), 15},
                              {QStringLiteral("单位"), 6}, right("领料数", 8), right("领料价", 8), right("金额", 10)});
    LayColumns(*m_spread[2], {{QStringLiteral("费用编号"), 12}, {QStringLiteral("费用项目"), 33}, right("金额", 12)});
    // Each list starts empty; rows come only from ShowRows.
    for (auto& spread : m_spread) {
        spread->LaySpd(0, 9, false);
        spread->LockAll();
        spread->setMaxRows(0);
    }

    fraFee = new QGroupBox(QStringLiteral("结算信息"), this);
    fraFee->setObjectName(QStringLiteral("fraFee"));
    // Starts level with the tab strip and runs down beside the lists, 4260 high, enough for the
    // ten amount rows.
    fraFee->setGeometry(TwipsRect(RightLeft, GridTop - 360, RightColumn, 4260));
    const auto amount = [this](const char* name, const char* caption, int row) {
        return Amount(fraFee, QLatin1String(name), QString::fromUtf8(caption), 60, 300 + row * 390, 1500, 1980);
    };
    txtItemSum = amount("txtItemSum", "工时费用总计：", 0);
    txtTimeCost = amount("txtTimeCost", "工时管理费：", 1);
    txtTimeDiscSum = amount("txtTimeDiscSum", "工时费用折扣：", 2);
    txtSuppSum = amount("txtSuppSum", "工时辅料费：", 3);
    txtPartSum = amount("txtPartSum", "配件费用总计：", 4);
    txtPartCost = amount("txtPartCost", "配件管理费：", 5);
    txtPartDiscSum = amount("txtPartDiscSum", "配件费用折扣：", 6);
    txtOtheSum = amount("txtOtheSum", "其他费用总计：", 7);
    txtTaxSum = amount("txtTaxSum", "税额：", 8);
    txtSum = amount("txtSum", "结算金额：", 9);
    // Only the settlement amount is bold, to stand out from the parts it is made of.
    QFont sumFont = txtSum->Font();
    sumFont.setBold(true);
    txtSum->setFont(sumFont);

    fraBar = new QWidget(this);
    fraBar->setObjectName(QStringLiteral("fraBar"));
    cmdOpenWorkMain = Button(fraBar, QStringLiteral("cmdOpenWorkMain"), QStringLiteral("新建(&N)"));
    cmdOpenSett = Button(fraBar, QStringLiteral("cmdOpenSett"), QStringLiteral("打开(&O)"));
    cmdSave = Button(fraBar, QStringLiteral("cmdSave"), SaveCaption);
    cmdModifyFee = Button(fraBar, QStringLiteral("cmdModifyFee"), QStringLiteral("金额修改"));
    cmdPrint = Button(fraBar, QStringLiteral("cmdPrint"), QStringLiteral("打印(&P)"));
    cmdClose = Button(fraBar, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"));

    qv::ui::Connect(cmdOpenWorkMain, &qv::ctl::vkPressProxy::Click, this, &frmSettlement::cmdOpenWorkMain_Click);
    qv::ui::Connect(cmdOpenSett, &qv::ctl::vkPressProxy::Click, this, &frmSettlement::cmdOpenSett_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmSettlement::cmdSave_Click);
    qv::ui::Connect(cmdModifyFee, &qv::ctl::vkPressProxy::Click, this, &frmSettlement::cmdModifyFee_Click);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmSettlement::cmdPrint_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmSettlement::cmdClose_Click);
    qv::ui::Connect(cboType, &qv::ctl::uComboBoxProxy::Click, this, &frmSettlement::cboType_Click);
    // The tab number the event passes is not used; tabMain_TabPressed reads the selected tab
    // itself.
    qv::ui::Connect(tabMain, &qv::ctl::xpHarloTabProxy::TabPressed, this, [this](int&) { tabMain_TabPressed(); });

    qv::ctl::SetTabOrder({cboType, dtpSettTime, tabMain, spdItem, spdPart, spdOther, cmdOpenWorkMain, cmdOpenSett,
                          cmdSave, cmdModifyFee, cmdPrint, cmdClose});

    // As designed: nothing to settle, print or correct until an order or a
    // settlement is chosen.
    for (auto* b : {cmdSave, cmdPrint, cmdModifyFee}) b->setEnabled(false);
    // The type and date stay locked until SetEditState(true), when an order is being settled.
    cboType->setEnable(false);
    dtpSettTime->setEnable(false);
    tabMain->setSelectedTab(1);
    // Called directly so that only the labour frame is visible from the start, without waiting for
    // a press.
    tabMain_TabPressed();
}

frmSettlement::~frmSettlement() = default;

// In twips: the design width from the frame constants and a height of 7920.
QSize frmSettlement::sizeHint() const { return qv::ui::TwipsSize(DesignWidth, 7920); }

void frmSettlement::Form_Load() {
    // The combo lists the settlement types from tb_Sys_SettType, carrying each type's ID as item
    // data; cboType_Click and SaveSettlement read that ID back.
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_SettType"), QStringLiteral("strSettName"), QStringLiteral("ID"));
    records::clsSettType type;
    type.GetDefault();
    // Selected under m_selecting, so cboType_Click ignores it; with no default type the combo
    // stays unselected.
    if (type.RecordCount() > 0) SelectTypeRow(type.ID());
    dtpSettTime->setValue(modMiniTools::Today());
    txtUser->setText(gstrUserName);
}

void frmSettlement::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window is laid out in twips, like the design constants, and turned into pixels only when
    // placed.
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());

    Image2->setGeometry(TwipsRect(w - 600, 60, 480, 480));
    const int titleWidth = PixelsToTwips(lblTitle->sizeHint().width()) + 150;
    // The title sits left of the program image, 120 twips from it, and 150 twips wider than its
    // text needs.
    lblTitle->setGeometry(TwipsRect(w - 600 - 120 - titleWidth, 120, titleWidth, 420));

    // The settlement and amount frames keep to the right edge; the order
    // frame, the tab strip and the lists take the rest of the width.
    const int rightLeft = w - 120 - RightColumn;
    const int leftWidth = rightLeft - 120 - 120;
    // Below 7080 twips of width the left side would be under 3000 wide: the layout stops here,
    // leaving the frames, the button bar and the lists where they were.
    if (leftWidth < 3000) return;
    fraSett->move(TwipsToPixels(rightLeft), fraSett->y());
    fraFee->move(TwipsToPixels(rightLeft), fraFee->y());
    fraWorkMain->resize(TwipsToPixels(leftWidth), fraWorkMain->height());
    // The address box keeps its left place and stretches so that its right edge stays 120 twips
    // inside the order frame.
    txtAddress->move(txtAddress->left(), txtAddress->top(), leftWidth - txtAddress->left() - 120, txtAddress->height());
    tabMain->move(120, tabMain->top(), leftWidth, tabMain->height());

    const int barHeight = 510;
    // The bar is 510 high and ends 60 above the window's bottom edge.
    const int barTop = h - barHeight - 60;
    fraBar->setGeometry(TwipsRect(120, barTop, w - 240, barHeight));
    // Buttons go from right to left, each 1100 wide with 10 between. At width 12920 the bar is
    // 12680 wide, close takes 11480–12580 and print 10370–11470; the six take 6650 twips in all.
    int buttonLeft = w - 240 - 100;
    for (auto* b : {cmdClose, cmdPrint, cmdModifyFee, cmdSave, cmdOpenSett, cmdOpenWorkMain}) {
        buttonLeft -= ButtonWidth;
        b->move(buttonLeft, 60, ButtonWidth, 390);
        buttonLeft -= 10;
    }

    // The lists run from GridTop down to 60 above the bar: at height 7920 the bar starts at 7350,
    // giving 7350 - 60 - 3240 = 4050. Under 1200 the lists stay as they were.
    const int listHeight = barTop - 60 - GridTop;
    if (listHeight < 1200) return;
    qv::ctl::uLabelProxy* totals[3] = {lblItemSum, lblPartSum, lblOtheSum};
    vaSpread* grids[3] = {spdItem, spdPart, spdOther};
    for (int i = 0; i < 3; ++i) {
        famSpd[i]->setGeometry(TwipsRect(120, GridTop, leftWidth, listHeight));
        // The grid is inset 60 on each side and leaves 540 below it, where the total sits 420
        // above the frame's bottom, 300 high, ending 120 above that edge.
        grids[i]->setGeometry(TwipsRect(60, 60, leftWidth - 120, listHeight - 540));
        totals[i]->move(leftWidth - 60 - 1980, listHeight - 420, 1980, 300);
        // The total's caption stands 40 twips left of its 1980-wide label, both kept to the
        // frame's right side.
        lblTotalCaption[i]->setGeometry(TwipsRect(leftWidth - 60 - 1980 - 40 - 1500, listHeight - 420, 1500, 300));
    }
}

// ---- what the window shows ----

bool frmSettlement::LoadSettType(std::int32_t value) {
    // A value of 0 asks for the default type, any other value for that type's row.
    records::clsSettType type;
    if (value != 0) type.GetObjById(value);
    else type.GetDefault();
    // No type found: the window closes and false tells the caller to stop loading.
    if (type.RecordCount() == 0) {
        modCommon::ShowMessage(QStringLiteral("没有可使用的结算参数，请在系统设置中设定！"), 64);
        CloseWindow();
        return false;
    }
    // m_settTypeId keeps what was asked, so 0 stays 0 and each later order looks up the default
    // again; m_typeRowId is the row actually found, which SelectTypeRow shows. Asked 0 with
    // default row 3, the two are 0 and 3.
    m_settTypeId = value;
    m_typeRowId = type.ID();
    m_calc.SetSettType(type);
    return true;
}

void frmSettlement::SelectTypeRow(std::int32_t typeId) {
    // Raised while the combo is set from code, so cboType_Click does not take it for the clerk's
    // choice and reload the lists.
    m_selecting = true;
    cboType->setListIndex(modMiniTools::IndexOfItemData(cboType, typeId));
    m_selecting = false;
}

// Read from the order box, so it is empty after ClearForm.
QString frmSettlement::WorkNumb() const { return txtWorkNumb->Text(); }

// Setting an ID loads at once; the caller sets the edit state afterwards.
void frmSettlement::setWorkMainID(std::int32_t value) {
    m_workMainId = value;
    LoadWorkOrder(value);
}

void frmSettlement::setWorkSettID(std::int32_t value) {
    m_workSettId = value;
    LoadSettlement(value);
}

bool frmSettlement::LoadWorkOrder(std::int32_t workMainId) {
    // Order 0 empties the window and counts as loaded.
    if (workMainId == 0) {
        ClearForm();
        return true;
    }
    // The snapshot is taken before any row is read, so a change made elsewhere while the lists
    // load is seen at the next compare.
    TakeOrderAsRead(workMainId, true);
    // The type is loaded afresh for every order, and shown: a settlement
    // opened before has put its own hour price and type name in the window.
    if (!LoadSettType(m_settTypeId)) return false;
    SelectTypeRow(m_typeRowId);
    // The header comes before the lists: FillItemGrid passes m_order's status, and
    // LoadCustTypeDisc uses the customer type the header stores in m_clieTypeId. The amounts are
    // worked out last, from all three lists.
    FillWorkMainHeader(workMainId);
    m_calc.LoadCustTypeDisc(m_clieTypeId);
    FillItemGrid(workMainId);
    FillPartGrid(workMainId);
    FillOtheCostGrid(workMainId);
    CalcSettlement();
    return true;
}

void frmSettlement::LoadSettlement(std::int32_t settId) {
    // Settlement 0 leaves the window as it was.
    if (settId == 0) return;
    records::clsFinaSett sett;
    sett.GetObjById(settId);
    // A sales settlement holds a stock bill's id where an order's would be.
    if (sett.strSettType() == QStringLiteral("销售结算")) m_orderRead.Clear();
    else TakeOrderAsRead(sett.work_Main_ID(), false);
    // The hour price saved with the settlement, not that of the type as it stands now.
    m_calc.SetHourPrice(Currency::fromDouble(sett.dblTimePric()));
    m_selecting = true;
    // The type is shown by the name saved with the settlement, under m_selecting so that
    // cboType_Click ignores it.
    cboType->setText(sett.strSettType());
    m_selecting = false;
    // A saved time that does not parse leaves the date picker at its previous value.
    if (const auto date = qv::ParseDate(sett.dtmSettTime())) dtpSettTime->setValue(date->date());
    lblJSNumber->setCaption(sett.strSettNumb());

    // The lists show the settlement's order; FillItemGrid also passes m_workSettId, which
    // setWorkSettID has already set.
    const std::int32_t workMainId = sett.work_Main_ID();
    FillWorkMainHeader(workMainId);
    FillItemGrid(workMainId);
    FillPartGrid(workMainId);
    FillOtheCostGrid(workMainId);

    // What was saved, not worked out again.
    txtItemSum->setCaption(qv::FormatMoney(sett.curTimeFee()));
    txtTimeCost->setCaption(qv::FormatMoney(sett.curTimeMana()));
    txtTimeDiscSum->setCaption(qv::FormatMoney(sett.curTimeDisc()));
    txtSuppSum->setCaption(qv::FormatMoney(sett.curSuppFee()));
    txtPartSum->setCaption(qv::FormatMoney(sett.curPartFee()));
    txtPartCost->setCaption(qv::FormatMoney(sett.curPartMana()));
    txtPartDiscSum->setCaption(qv::FormatMoney(sett.curPartDisc()));
    txtOtheSum->setCaption(qv::FormatMoney(sett.curOtheFee()));
    txtTaxSum->setCaption(qv::FormatMoney(sett.curTaxFee()));
    txtSum->setCaption(qv::FormatMoney(sett.dblSettSum()));

    // Set only after the lists are filled, from the order the settlement names.
    m_workMainId = workMainId;
    m_settNumb = sett.strSettNumb();
    // The settlement row as read; MovedOnElsewhere, CancelSettlement and frmEditFee compare
    // against it.
    m_settRead = sett.AsRead();
}

records::OrderAsRead::Source frmSettlement::TypeSource(std::int32_t typeId) {
    const QString what = QStringLiteral("结算类型");
    // A nonzero type reads that one row; zero reads every row marked default, ordered by ID.
    if (typeId != 0) return {what, QStringLiteral("Select * From tb_sys_settType Where ID=?"), {qv::Variant(typeId)}};
    return {what, QStringLiteral("Select * From tb_sys_settType Where strIsDefault=? Order By ID"),
            {qv::Variant(QStringLiteral("是"))}};
}

// Composing, the snapshot also holds three queries (the settlement type, the order's customer type
// and the item pay type from tb_sys_Main), so a change to any of them before saving counts as the
// order moving on.
void frmSettlement::TakeOrderAsRead(std::int32_t workMainId, bool composing) {
    // A saved settlement keeps its amounts: only the order's own rows count.
    if (!composing) {
        m_orderRead.Take(workMainId);
        return;
    }
    const std::vector<qv::Variant> id{qv::Variant(workMainId)};
    m_orderRead.Take(workMainId,
                     {TypeSource(m_settTypeId),
                      {QStringLiteral("客户类型"),
                       QStringLiteral("Select * From tb_sys_custType Where ID=(Select lngClieTypeId From tb_Work_Main "
                                      "Where ID=?)"),
                       id},
                      {QStringLiteral("工时计价方式"), QStringLiteral("Select intItemPayType From tb_sys_Main Where ID=1"), {}}});
}

bool frmSettlement::LinesMovedOn() {
    // Nothing to compare, no change, or a read that failed: Settle goes on, and SaveSettlement
    // compares again inside its transaction.
    if (!m_orderRead.Holds() || m_orderRead.Unchanged() || m_orderRead.Failed()) return false;
    SayLinesMoved();
    return true;
}

void frmSettlement::SayLinesMoved() {
    // Could not be read: the database object has said why.
    if (m_orderRead.Failed()) return;
    // No snapshot at all is reported as a save failure.
    if (!m_orderRead.Holds()) {
        modCommon::ShowMessage(SaveFailed, 16);
        return;
    }
    // Says what changed and then shows the order as it is stored now.
    m_orderRead.SayChanged();
    ShowStoredOrder();
}

void frmSettlement::FillWorkMainHeader(std::int32_t workMainId) {
    // A fresh record each time, so m_order's snapshot always belongs to the order shown.
    m_order = std::make_unique<records::clsWorkMain>();
    m_order->GetObjById(workMainId);
    const records::clsWorkMain& o = *m_order;
    txtWorkNumb->setText(o.strWorkNumb());
    txtCustom->setText(o.strCustom());
    txtAcceptTime->setText(o.dtmAccept());
    txtClieType->setText(o.strClieType());
    txtRepaType->setText(o.strRepaType());
    txtVin->setText(o.strVin());
    txtLicense->setText(o.strLicense());
    txtEngine->setText(o.strEngine());
    // Model and model year go into one box with nothing between them.
    txtModel->setText(o.strModel() + o.strModeYear());
    txtMileage->setText(QString::number(o.lngMileage()));
    txtLinkMan->setText(o.strLinkMan());
    txtPhone->setText(o.strPhone());
    txtAddress->setText(o.strAddress());
    // Kept for the customer-type discount in LoadWorkOrder and for the next-visit notice in
    // Settle.
    m_clieTypeId = o.lngClieTypeId();
    m_autoId = o.client_auto_ID();
}

void frmSettlement::FillItemGrid(std::int32_t workMainId) {
    // With no order loaded the status passed is 0.
    m_calc.FillItems(workMainId, m_order ? m_order->intStatus() : 0, m_workSettId);
    ShowRows(*m_spread[0], m_calc.ItemRows());
    lblItemSum->setCaption(m_calc.ItemSum());
}

void frmSettlement::FillPartGrid(std::int32_t workMainId) {
    m_calc.FillParts(workMainId);
    ShowRows(*m_spread[1], m_calc.PartRows());
    lblPartSum->setCaption(m_calc.PartSum());
}

void frmSettlement::FillOtheCostGrid(std::int32_t workMainId) {
    m_calc.FillOtheCosts(workMainId);
    ShowRows(*m_spread[2], m_calc.OtherRows());
    lblOtheSum->setCaption(m_calc.OtheSum());
}

void frmSettlement::CalcSettlement() {
    // The amounts go only to the labels; SaveSettlement, the sheet and frmEditFee all read them
    // back from there.
    const clsSettCalc::Amounts a = m_calc.Calc();
    txtItemSum->setCaption(a.itemSum);
    txtTimeCost->setCaption(a.timeCost);
    txtTimeDiscSum->setCaption(a.timeDiscSum);
    txtSuppSum->setCaption(a.suppSum);
    txtPartSum->setCaption(a.partSum);
    txtPartCost->setCaption(a.partCost);
    txtPartDiscSum->setCaption(a.partDiscSum);
    txtOtheSum->setCaption(a.otheSum);
    txtTaxSum->setCaption(a.taxSum);
    txtSum->setCaption(a.sum);
}

void frmSettlement::SetEditState(bool composing) {
    // The settlement of an order handed over is shown and printed only:
    // neither cancelled nor corrected.
    const bool handedOver = !composing && m_order && m_order->intStatus() == 60;
    cmdSave->setEnabled(!handedOver);
    cmdSave->setCaption(composing ? SettleCaption : CancelCaption);
    cmdModifyFee->setEnabled(!composing && !handedOver);
    dtpSettTime->setEnable(composing);
    cboType->setEnable(composing);
    cmdPrint->setEnabled(!composing);
}

void frmSettlement::ClearForm() {
    // With both IDs at 0, HasUnsavedWork is false and cboType_Click ignores the combo.
    m_workSettId = 0;
    m_workMainId = 0;
    m_settNumb.clear();
    m_order.reset();
    m_orderRead.Clear();
    for (auto* label : {txtItemSum, txtTimeCost, txtTimeDiscSum, txtSuppSum, txtPartSum, txtPartCost, txtPartDiscSum,
                        txtOtheSum, txtTaxSum, txtSum, lblItemSum, lblPartSum, lblOtheSum})
        label->setCaption(QString());
    for (auto* box : {txtWorkNumb, txtAcceptTime, txtClieType, txtRepaType, txtCustom, txtLicense, txtVin, txtEngine,
                      txtModel, txtMileage, txtLinkMan, txtPhone, txtAddress})
        box->setText(QString());
    lblJSNumber->setCaption(NoNumber);
    dtpSettTime->setValue(modMiniTools::Today());
    txtUser->setText(gstrUserName);
    for (auto& spread : m_spread) {
        spread->ClearData(true, 1, 1, 0, 0, false);
        spread->setMaxRows(0);
    }
    // cmdModifyFee and the combo's selection are not touched here; cmdSave_Click disables
    // cmdModifyFee after a cancel.
    cmdPrint->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdSave->setCaption(SettleCaption);
}

// ---- commands ----

void frmSettlement::cmdOpenWorkMain_Click() {
    QString workNumb;
    std::int32_t id = 0;
    // False when the query window was left without a choice; the window then stays as it was.
    if (!frmQryWorkMain::GetWorkMainID(workNumb, id, 30, -1)) return;
    // Zeroed before loading, so the labour list is filled as for a new settlement.
    m_workSettId = 0;
    m_workMainId = id;
    if (!LoadWorkOrder(id)) return;
    // Dated today, as in a fresh window: never the date of a settlement
    // opened before.
    dtpSettTime->setValue(modMiniTools::Today());
    m_settNumb.clear();
    // A number is drawn now for display; SaveSettlement checks it again and draws another if it
    // has been taken.
    lblJSNumber->setCaption(
        modMiniTools::NewSerialNumber(QStringLiteral("JS"), QStringLiteral("strSettNumb"), QStringLiteral("tb_financy_Sett")));
    SetEditState(true);
}

void frmSettlement::cmdOpenSett_Click() {
    QString settNumb;
    std::int32_t id = 0;
    // Left without a choice, nothing changes.
    if (!frmQrySett::GetWorkSettID(settNumb, id, false)) return;
    setWorkSettID(id);
    SetEditState(false);
}

void frmSettlement::cboType_Click() {
    // Only the user's choice while a new settlement is composed counts.
    if (m_selecting || m_workSettId != 0 || m_workMainId == 0) return;
    const int index = cboType->ListIndex();
    if (index < 0) return;
    const std::int32_t typeId = cboType->ItemData(index);
    // The snapshot's type query now reads the chosen type, so saving compares against that type's
    // row.
    m_orderRead.Renew(TypeSource(typeId));
    if (!LoadSettType(typeId)) return;
    // Only the labour list and the amounts are refilled for the new type.
    FillItemGrid(m_workMainId);
    CalcSettlement();
}

void frmSettlement::tabMain_TabPressed() {
    const int tab = tabMain->SelectedTab();
    // Tab n shows frame n - 1 and hides the others; a tab outside 1–3 hides all three.
    for (int i = 0; i < 3; ++i) famSpd[i]->setVisible(i == tab - 1);
}

void frmSettlement::cmdSave_Click() {
    // The caption tells which command the button stands for, as set by SetEditState.
    if (cmdSave->Caption() == CancelCaption) {
        if (CancelSettlement()) {
            ClearForm();
            // ClearForm leaves cmdModifyFee as it was, so it is disabled here.
            cmdModifyFee->setEnabled(false);
        }
        return;
    }

    Settle(false);
}

bool frmSettlement::HasUnsavedWork() const {
    // True only while a picked order is being settled and not yet saved: after a save m_workSettId
    // is nonzero and the caption reads 取消结算.
    return m_workMainId != 0 && m_workSettId == 0 && cmdSave->Enabled() && cmdSave->Caption() == SettleCaption;
}

void frmSettlement::closeEvent(QCloseEvent* event) {
    // MayCloseUnsaved gets the test and the saving step; Settle(true) skips the first question,
    // the close question having asked it. A false answer keeps the window open.
    if (!modCommon::MayCloseUnsaved([this] { return HasUnsavedWork(); }, [this] { Settle(true); })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmSettlement::Settle(bool asked) {
    // The order as stored first: one sent back to repair or settled
    // elsewhere since, or whose lines or fees changed, is shown, not asked about.
    if (MovedOnElsewhere() || LinesMovedOn()) return;
    // A zero amount is asked about even after the close question said 是.
    const bool zero = qv::Val(txtSum->Caption()) == 0;
    const QString question = !zero ? QStringLiteral("是否确定要结算此维修工单。")
                                   : QStringLiteral("结算金额为零,是否确定要结算此维修工单？");
    if ((!asked || zero) && modCommon::ShowMessage(question, 36) != 6) return;
    // Checked after the question, so the clerk is answered about the question first.
    if (txtWorkNumb->Text().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请选择要结算的任务委托书！"), 64);
        return;
    }
    if (!SaveSettlement()) return;
    // SaveSettlement may have drawn a fresh number, which m_settNumb now holds and the label
    // shows.
    SetEditState(false);
    lblJSNumber->setCaption(m_settNumb);

    if (modCommon::ShowMessage(QStringLiteral("工单结算成功，是否设定用户下次来厂提醒？"), 36, QStringLiteral("提示")) == 6) {
        frmNotice notice(this);
        notice.Form_Load();
        notice.setAutoId(m_autoId);
        notice.setSettTime(dtpSettTime->Value());
        // The notice gets the order's vehicle from m_autoId and the settlement date as its
        // starting point.
        notice.ShowModal();
    }
    // Enabled after the notice question whatever its answer.
    cmdModifyFee->setEnabled(true);
}

bool frmSettlement::SaveSettlement() {
    auto& db = records::Db();
    m_statusNotStored = false;
    // Every step below runs in one transaction, and every way out before the commit cancels it, so
    // a settlement is never kept without its order's new status.
    db.StartTrans();
    try {
        // Stock sales audits draw settlement numbers from the same sequence:
        // the number shown may have been taken since it was drawn.
        QString number = lblJSNumber->Caption();
        const auto taken = db.CreaRS(QStringLiteral("Select Count(*) From tb_Financy_Sett Where strSettNumb=?"), 0,
                                     {qv::Variant(number)});
        // The count query failing or giving no row leaves done false: nothing is written and the
        // failure branch below answers.
        bool done = taken && !taken->Eof();
        // The order as this window read it, with the write lock held: its
        // state first (named in the box), then every row and rate the
        // amounts shown are worked from. Moved on, nothing is written.
        if (done && m_order && m_order->AsRead().Holds(m_order->ID()) &&
            m_order->AsRead().Compare() != records::RowClash::None) {
            db.CancelTrans();
            AnswerFailure(m_order->AsRead());
            return false;
        }
        if (done && (!m_orderRead.Holds() || !m_orderRead.Unchanged())) {
            db.CancelTrans();
            SayLinesMoved();
            return false;
        }
        // The number is taken already: a count of 1 draws a fresh number, which is saved and shown
        // after the commit.
        if (done && qv::Val(taken->Value(0).toTextOrEmpty()) > 0)
            number = modMiniTools::NewSerialNumber(QStringLiteral("JS"), QStringLiteral("strSettNumb"),
                                                   QStringLiteral("tb_financy_Sett"));

        std::int32_t settId = -1;
        if (done) {
            // Every amount is read back from its label, so what is saved is exactly what the
            // window shows.
            const Currency settled = qv::ValToCurrency(txtSum->Caption());
            records::clsFinaSett sett;
            sett.setWork_Main_ID(m_workMainId);
            sett.setStrSettNumb(number);
            sett.setDblTimePric(m_calc.HourPrice().toDouble());
            sett.setCurTimeFee(qv::ValToCurrency(txtItemSum->Caption()));
            sett.setCurTimeMana(qv::ValToCurrency(txtTimeCost->Caption()));
            sett.setCurTimeDisc(qv::ValToCurrency(txtTimeDiscSum->Caption()));
            sett.setCurSuppFee(qv::ValToCurrency(txtSuppSum->Caption()));
            sett.setCurPartFee(qv::ValToCurrency(txtPartSum->Caption()));
            sett.setCurPartMana(qv::ValToCurrency(txtPartCost->Caption()));
            sett.setCurPartDisc(qv::ValToCurrency(txtPartDiscSum->Caption()));
            sett.setCurOtheFee(qv::ValToCurrency(txtOtheSum->Caption()));
            sett.setCurTaxFee(qv::ValToCurrency(txtTaxSum->Caption()));
            sett.setDblSettSum(settled);
            sett.setIntItemPayType(m_calc.PayType());
            sett.setStrUser(gstrUserName);
            sett.setLngUserID(glngUserId);
            sett.setDtmSettTime(dtpSettTime->Value());
            // The type picked, by its ID: the database keeps its name as stored.
            sett.setStrSettType(cboType->Text());
            // No type selected saves type ID 0.
            sett.setLngSettTypeID(cboType->ListIndex() >= 0 ? cboType->ItemData(cboType->ListIndex()) : 0);
            sett.setDblPayed(Currency());
            sett.setDblWillPay(settled);
            sett.setStrCustom(txtCustom->Text());
            // Save gives the new row's ID; anything not above 0 counts as failed.
            settId = sett.Save(1);
            done = settId > 0;
        }

        // Settled only from finished, over the order as this window read it:
        // one sent back to repair or settled elsewhere since is not written.
        done = done && m_order && m_order->intStatus() == 30;
        if (done) done = WriteOrderStatus(40);
        if (!done) {
            db.CancelTrans();
            // The status written but stored as something else has its own message; any other
            // failure goes to AnswerFailure, with an empty snapshot when no order is loaded.
            if (m_statusNotStored) records::OrderAsRead::SayStatusNotStored();
            else AnswerFailure(m_order ? m_order->AsRead() : records::RowAsRead());
            return false;
        }
        // The settled order as stored is what the window now shows.
        m_orderRead.Take(m_workMainId);
        if (!records::CommitTrans()) {
            // Nothing was kept (the box has said why): the window stays as it
            // was, so that the same press settles once the fault is gone.
            m_order->setIntStatus(30);
            return false;
        }
        // The window takes the new settlement's ID and number only once the commit has kept them.
        m_workSettId = settId;
        m_settNumb = number;
        common::DocumentChanged(QStringLiteral("tb_Work_Main"), m_workMainId, common::DocumentChange::Saved);
        return true;
    } catch (const qv::ValueError&) {
        db.CancelTrans();
        modCommon::ShowMessage(SaveFailed, 16);
        return false;
    }
}

bool frmSettlement::WriteOrderStatus(std::int32_t to) {
    m_statusNotStored = false;
    // Clashes are not reported by the record itself; the callers report them through AnswerFailure
    // or the status message.
    m_order->SetSayClash(false);
    const std::int32_t was = m_order->intStatus();
    m_order->setIntStatus(to);
    const std::int32_t written = m_order->Save(2);
    // Success needs both a row written and the stored status read back as the one asked for.
    if (written > 0 && records::OrderAsRead::StatusStored(m_order->ID(), to)) return true;
    // Written over the order as read, yet the status stored is another.
    m_statusNotStored = written >= 0 && m_order->AsRead().Clash() == records::RowClash::None;
    m_order->setIntStatus(was);
    return false;
}

bool frmSettlement::MovedOnElsewhere() {
    records::RowAsRead* moved = nullptr;
    // The open settlement is checked first, then the order; only the first that has changed is
    // answered.
    if (m_workSettId > 0 && m_settRead.Holds(m_workSettId) && m_settRead.Compare() != records::RowClash::None)
        moved = &m_settRead;
    else if (m_order && m_order->AsRead().Holds(m_order->ID()) &&
             m_order->AsRead().Compare() != records::RowClash::None)
        moved = &m_order->AsRead();
    if (!moved) return false;
    AnswerFailure(*moved);
    return true;
}

void frmSettlement::AnswerFailure(const records::RowAsRead& read) {
    // A failure with no clash behind it gets the general save-failure message and leaves the
    // window as it is.
    if (read.Clash() == records::RowClash::None) {
        modCommon::ShowMessage(SaveFailed, 16);
        return;
    }
    // Nothing typed here is the clerk's own: the window shows the stored state.
    records::SayClash(read, true, false);
    ShowStoredOrder();
}

void frmSettlement::ShowStoredOrder() {
    const std::int32_t orderId = m_workMainId;
    records::clsWorkMain order;
    order.GetObjById(orderId);
    // An order that cannot be found counts as status 0 and ends in ClearForm.
    const std::int32_t status = order.RecordCount() > 0 ? order.intStatus() : 0;
    // The newest settlement of the order, leaving out sales settlements, which hold a stock bill's
    // id in work_Main_ID.
    const auto sett = records::Db().CreaRS(
        QStringLiteral("Select max(ID) From tb_Financy_Sett Where work_Main_ID=? And (strSettType Is Null Or "
                       "strSettType<>'销售结算')"),
        0, {qv::Variant(orderId)});
    const std::int32_t settId = sett && !sett->Eof() ? qv::CLng(qv::Val(sett->Value(0).toTextOrEmpty())) : 0;
    // Settled (40 or more) with a settlement: that settlement is shown read-only. At 30 the order
    // is composed again; anything else empties the window.
    if (status >= 40 && settId > 0) {
        setWorkSettID(settId);
        SetEditState(false);
    } else if (status == 30) {
        // The number shown before is put back after the order reloads, so it is not drawn anew.
        const QString number = lblJSNumber->Caption();
        m_workSettId = 0;
        m_workMainId = orderId;
        if (LoadWorkOrder(orderId)) SetEditState(true);
        lblJSNumber->setCaption(number);
    } else {
        // Gone, or back in repair: nothing here to settle or cancel.
        ClearForm();
    }
}

int frmSettlement::PaymentRows(const QString& sql) {
    const auto rs = records::Db().CreaRS(sql, 0, {qv::Variant(m_workSettId)});
    // -1 when the query fails; the callers stop on any negative count.
    if (!rs) return -1;
    return rs->RecordCount();
}

bool frmSettlement::CancelSettlement() {
    const QString payments = QStringLiteral("Select * from tb_Financy_Pay Where lngSettID=?");
    const int paid = PaymentRows(payments);
    // A failed count ends the cancel without a message from here.
    if (paid < 0) return false;
    if (paid > 0) {
        modCommon::ShowMessage(HasPaid, 64);
        return false;
    }
    // The settlement and its order as stored first: corrected, cancelled or
    // handed over elsewhere since, shown and not asked about.
    if (MovedOnElsewhere()) return false;
    if (modCommon::ShowMessage(QStringLiteral("确定要取消结算吗？该操作将删除这张结算单。"), 36) != 6) return false;
    // Checked after the question, as in Settle.
    if (m_workSettId == 0) {
        modCommon::ShowMessage(SaveFailed, 16);
        return false;
    }

    auto& db = records::Db();
    m_statusNotStored = false;
    db.StartTrans();
    try {
        // Receipts are checked again inside the unit of work that deletes.
        const int paidNow = PaymentRows(payments);
        if (paidNow > 0) {
            db.CancelTrans();
            modCommon::ShowMessage(HasPaid, 64);
            return false;
        }
        // The settlement and the order, each over the row as this window
        // read it: one corrected or cancelled elsewhere since stays.
        bool done = paidNow == 0 && m_order;
        records::clsFinaSett sett;
        if (done) {
            sett.GetObjById(m_workSettId);
            sett.setID(m_workSettId);
            // The settlement as this window read it replaces the fresh read, so the save compares
            // against what the window showed, not against what was just read.
            if (m_settRead.Holds(m_workSettId)) sett.AsRead() = m_settRead;
            sett.SetSayClash(false);
            done = sett.Save(3) > 0;
        }
        // The order goes back to 30 only after the settlement row has been written.
        if (done) done = WriteOrderStatus(30);
        if (!done && m_statusNotStored) {
            db.CancelTrans();
            records::OrderAsRead::SayStatusNotStored();
            return false;
        }
        if (!done) {
            db.CancelTrans();
            // The settlement's clash is answered first, then the order's, then a general failure.
            AnswerFailure(sett.AsRead().Clash() != records::RowClash::None ? sett.AsRead()
                          : m_order                                     ? m_order->AsRead()
                                                                        : records::RowAsRead());
            return false;
        }
        if (!records::CommitTrans()) {
            // WriteOrderStatus left 30 in memory; 40 goes back since nothing was kept.
            m_order->setIntStatus(40);
            return false;
        }
        common::DocumentChanged(QStringLiteral("tb_Work_Main"), m_workMainId, common::DocumentChange::Saved);
        return true;
    } catch (const qv::ValueError&) {
        db.CancelTrans();
        modCommon::ShowMessage(SaveFailed, 16);
        return false;
    }
}

void frmSettlement::cmdModifyFee_Click() {
    // A negative count means the receipts could not be read: nothing happens.
    const int receipts = frmEditFee::Receipts(m_workSettId);
    if (receipts < 0) return;
    if (receipts > 0) {
        modCommon::ShowMessage(frmEditFee::PaidText(), 48, QStringLiteral("提示"));
        return;
    }
    frmEditFee dialog(this);
    dialog.setSettID(m_workSettId);
    // The dialog gets the amount label itself, and both snapshots, which as members of this window
    // outlive the modal dialog.
    dialog.setTarget(txtSum);
    dialog.lblSum->setText(txtSum->Caption());
    dialog.txtFee->setText(txtSum->Caption());
    dialog.setAsRead(&m_settRead);
    dialog.setOrderAsRead(&m_orderRead);
    // A replacement set through SetEditFeeShow runs instead of exec().
    if (editFeeShow()) editFeeShow()(dialog);
    else dialog.exec();
    // Refused over a settlement moved on elsewhere, and chosen to read again.
    if (dialog.result() != QDialog::Accepted &&
        (m_settRead.Clash() != records::RowClash::None || dialog.StateRefused()))
        ShowStoredOrder();
}

void frmSettlement::cmdClose_Click() { CloseWindow(); }

void frmSettlement::CloseWindow() {
    // In the main window's workspace the frame around the window goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// ---- the settlement sheet ----

QString frmSettlement::ReadSheetRemark() { return modMiniTools::ReadProgramText(QStringLiteral("结算单.txt")); }

// The settled amount written out in capital figures for the sheet's foot.
QString frmSettlement::SheetCapitals(Currency amount) { return modMiniTools::SignedAmountInCapitals(amount); }

qrep::Report& frmSettlement::PrepareSheet() {
    // Created once per window and kept; each print fills it again with what is shown now.
    if (!m_report) {
        m_report = std::make_unique<qrep::Report>(prtWorkSett());
        qv::ui::Connect(m_report.get(), &qrep::Report::Error, this,
                [](int jobType, const qrep::ReportError& error, bool* showError) {
                    // Only a preview's error shows the paper-setting message; setting showError
                    // false keeps the report's own message from appearing as well.
                    if (jobType == qrep::JobPreview)
                        modCommon::ShowMessage(QStringLiteral("[系统参数设置]中报表打印纸机设置不正确。"), 64, QString(),
                                               error.description());
                    *showError = false;
                });
    }
    qrep::Report& report = *m_report;
    // The sheet starts 1000 twips in from the printable area's left edge
    // and at its top, and may run down to its bottom: the job's own margins
    // keep it off the paper's edges. A sheet a little too long for one page
    // is drawn smaller rather than parting its fees from its lines.
    report.SetLeftMargin(1000);
    report.SetTopMargin(0);
    report.SetBottomMargin(0);
    report.SetShrinkToFit(SheetLeastSize);
    report.SetFitToPaper(true);
    // The remark text is read from the program's file on every print, so a changed file shows on
    // the next sheet.
    report.Sections(5).Controls(QStringLiteral("lblRemark")).SetCaption(ReadSheetRemark());
    FillSheetCompany(report);
    FillSheetHeader(report);
    BuildSheetDetail(report);
    return report;
}

void frmSettlement::FillSheetCompany(qrep::Report& report) {
    records::clsSysMain sys;
    sys.GetObjs(QString());
    qrep::ReportSection& head = report.Sections(QStringLiteral("Section4"));
    FillLetterhead(sys, [&head](const char* label, const QString& text) { SetCaption(head, label, text); });
    // The settlement number goes into both Section4 and Section2.
    SetCaption(head, "lblWorkSettNum", QStringLiteral("NO.") + m_settNumb);
    SetCaption(report.Sections(QStringLiteral("Section2")), "lblWorkSettNum", QStringLiteral("NO.") + m_settNumb);
}

void frmSettlement::FillSheetHeader(qrep::Report& report) {
    records::clsWorkMain o;
    // The header is read afresh from the order row, not from the boxes, so it also carries the
    // make and the accepter, which the window does not show.
    o.GetObjById(m_workMainId);
    qrep::ReportSection& head = report.Sections(QStringLiteral("Section4"));
    SetCaption(head, "lblClient", o.strCustom());
    SetCaption(head, "lblVin", o.strVin());
    SetCaption(head, "lblModel", o.strMake() + o.strModel() + o.strModeYear());
    SetCaption(head, "lblClieAddress", o.strAddress());
    SetCaption(head, "lblBegiTime", o.dtmAccept());
    SetCaption(head, "lblLicense", o.strLicense());
    SetCaption(head, "lblMileage", QString::number(o.lngMileage()));
    SetCaption(head, "lblCliePhon", o.strPhone());
    SetCaption(head, "lblSettTime", dtpSettTime->Value());
    SetCaption(head, "lblRepaType", o.strRepaType());
    SetCaption(head, "lblEngine", o.strEngine());
    SetCaption(head, "lblUser", o.strAccepter());
    SetCaption(head, "lblPerson", o.strLinkMan());
    SetCaption(head, "lblClieType", o.strClieType());
    SetCaption(head, "lblWorkMainNum", o.strWorkNumb());

    qrep::ReportSection& foot = report.Sections(5);
    // The foot's amounts are the window's captions as they stand, corrections made through
    // frmEditFee included.
    SetCaption(foot, "lblTimeCost", txtTimeCost->Caption());
    SetCaption(foot, "lblSuppCost", txtSuppSum->Caption());
    SetCaption(foot, "lblPartCost", txtPartCost->Caption());
    // The sheet shows one discount: labour and parts discounts added together, so 12.50 and 7.50
    // print as one discount of 20.
    SetCaption(foot, "lblDiscSum", qv::FormatMoney(qv::ValToCurrency(txtTimeDiscSum->Caption())
                                                   + qv::ValToCurrency(txtPartDiscSum->Caption())));
    SetCaption(foot, "lblSum", txtSum->Caption());
    SetCaption(foot, "lblTax", txtTaxSum->Caption());
    SetCaption(foot, "lblCnText", SheetCapitals(qv::ValToCurrency(txtSum->Caption())));
}

void frmSettlement::BuildSheetDetail(qrep::Report& report) {
    // A recordset of seven text columns, all filled as text.
    auto rows = qdb::NewRecordset();
    for (const char* field : {"col1", "col2", "col3", "col4", "col5", "col6", "col7"})
        rows->AppendField(QLatin1String(field), qdb::FieldType::Text);
    // One record: the texts of col1 … col7, the empty text where none is given.
    const auto add = [&rows](const QStringList& cols) {
        rows->AddNew();
        for (int i = 0; i < 7; ++i) rows->SetValue(i, qv::Variant(i < cols.size() ? cols[i] : QString()));
        rows->Update();
    };
    // A total line: the word 合计 in column 6 and the sum in column 7.
    const auto total = [&add](const QString& sum) { add({{}, {}, {}, {}, {}, QStringLiteral("合计："), sum}); };

    // Labour: code, item, hour price, hours, amount.
    const int labourAt = rows->RecordCount();
    add({QStringLiteral("[ --- 工时费用明细 --- ]")});
    add({QStringLiteral("序号"), QStringLiteral("操作代码"), QStringLiteral("项目名称"), {}, QStringLiteral("工时单价"),
         QStringLiteral("工时"), QStringLiteral("小计")});
    clsSpread& items = *m_spread[0];
    // Rows are numbered from 1 in each block, in the grid's order.
    for (std::int32_t n = 1; n <= items.MaxRows(); ++n)
        add({QString::number(n), items.GetText(n, 1), items.GetText(n, 2), {}, items.GetText(n, 3), items.GetText(n, 4),
             items.GetText(n, 5)});
    total(lblItemSum->Caption());

    // Parts: code, name, unit, unit price, quantity, amount.
    const int partsAt = rows->RecordCount();
    add({QStringLiteral("[ --- 配件领用明细 --- ]")});
    add({QStringLiteral("序号"), QStringLiteral("配件号"), QStringLiteral("配件名"), QStringLiteral("单位"),
         QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("小计")});
    clsSpread& parts = *m_spread[1];
    for (std::int32_t n = 1; n <= parts.MaxRows(); ++n)
        add({QString::number(n), parts.GetText(n, 1), parts.GetText(n, 2), parts.GetText(n, 3), parts.GetText(n, 5),
             parts.GetText(n, 4), parts.GetText(n, 6)});
    total(lblPartSum->Caption());

    // Other costs: code, name, amount.
    const int othersAt = rows->RecordCount();
    add({QStringLiteral("[ --- 其他费用明细 --- ]")});
    add({QStringLiteral("序号"), QStringLiteral("费用编号"), QStringLiteral("收费名称"), {}, {}, {}, QStringLiteral("小计")});
    clsSpread& others = *m_spread[2];
    for (std::int32_t n = 1; n <= others.MaxRows(); ++n)
        add({QString::number(n), others.GetText(n, 1), others.GetText(n, 2), {}, {}, {}, others.GetText(n, 3)});
    total(lblOtheSum->Caption());

    // Each kind of cost is a block from its title to its total: a page that
    // goes on with its lines starts with its title and column headings.
    const int end = rows->RecordCount();
    // Each block opens with two records, its title and headings, which is the 2 passed for it.
    // With two labour rows, one part and no other costs, the blocks run 0–4, 5–8 and 9–11, and end
    // is 12.
    report.SetDataSource(rows, {{labourAt, 2, partsAt - 1}, {partsAt, 2, othersAt - 1}, {othersAt, 2, end - 1}});
}

void frmSettlement::cmdPrint_Click() {
    // SetPrinterPaper returning -2 stops printing before anything is prepared.
    QPrinter job(QPrinter::HighResolution);
    if (modAPI::SetPrinterPaper(job, 2, modCommon::GetPaperIndex(1)) == -2) return;
    try {
        qrep::Report& report = PrepareSheet();
        // A replacement set through SetReportShow gets the report and the job; otherwise the
        // preview opens over this window.
        if (reportShow()) reportShow()(report, job);
        else report.Show(job, this);
    } catch (const qrep::ReportError& error) {
        // What would fail the preview fails before it opens, with the
        // preview's own message.
        modCommon::ShowMessage(QStringLiteral("[系统参数设置]中报表打印纸机设置不正确。"), 64, QString(),
                               error.description());
    } catch (const qv::ValueError& error) {
        // A value error while filling the sheet gets its own description in the message.
        modCommon::ShowMessage(QStringLiteral("系统打印时出错，原因：") + error.description(), 16);
    }
}

// The window is registered by name, with two extra views that open it on the parts or the
// other-costs list.
QORVANE_REGISTER_WINDOW(frmSettlement);
QORVANE_REGISTER_WINDOW_VIEW(frmSettlement, parts, window.tabMain->setSelectedTab(2); window.tabMain_TabPressed());
QORVANE_REGISTER_WINDOW_VIEW(frmSettlement, others, window.tabMain->setSelectedTab(3); window.tabMain_TabPressed());

} // namespace workshop
