#include "stock/frmBillDeta.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modPopPart.h"
#include "grid/SpreadPages.h"
#include "grid/cTran.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditPart.h"
#include "platform/db/DbError.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FitText.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "stock/TransBracket.h"
#include "stock/clsBillTran.h"
#include "stock/clsBillTranSQL.h"
#include "stock/modCircJob.h"
#include "stock/modCircSQL.h"

#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <map>
#include <vector>

using qv::Currency;
using qv::ui::TwipsRect;

namespace {

enum Col {
    ColId = 1, ColSerial, ColPartId, ColCode, ColName, ColProducer, ColMake, ColModel, ColPrice, ColCost,
    ColAmount, ColUnit, ColSum, ColShelf, ColTaxRate, ColTaxSum
};

// Keys as the keyboard reports them to the window.
constexpr int KeyF2 = 113;
constexpr int KeyF4 = 115;
constexpr int KeyF10 = 121;
constexpr int KeyF = 70;
constexpr int ShiftCtrl = 2;
constexpr int CellTypeNumber = 13;
constexpr int CellTypeFloat = 2;
// Prices and costs are unit prices: the cells keep all four of their decimals.
constexpr std::int16_t MoneyDecimals = qv::DecimalsOf(qv::Amount::UnitPrice);
// The line tables' strShelf is VARCHAR(30).
constexpr std::int16_t ShelfWidth = 30;
constexpr std::int32_t Red = 255;
constexpr std::int32_t TotalColour = 64;
constexpr std::int32_t White = 0xFFFFFF;

QLabel* Label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top, width, 255));
    return label;
}

// The audited stamp: a red framed 已审核.
QPixmap AuditedStamp() {
    QPixmap stamp(110, 48);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 0, 0), 3));
    painter.drawRoundedRect(QRectF(2, 2, 106, 44), 6, 6);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(stamp.rect(), Qt::AlignCenter, QStringLiteral("已审核"));
    return stamp;
}

} // namespace

frmBillDeta::frmBillDeta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBillDeta"));
    setWindowTitle(QStringLiteral("配件单据明细"));
    setModal(true);
    resize(TwipsRect(0, 0, 11700, 7300).size());

    tbrDetail = new QToolBar(this);
    tbrDetail->setObjectName(QStringLiteral("tbrDetail"));
    tbrDetail->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto button = [this](const QString& caption, const QString& tip) {
        QAction* action = tbrDetail->addAction(caption);
        action->setToolTip(tip);
        return action;
    };
    btnPrint = button(QStringLiteral("打印"), QStringLiteral("打印单据 (F2)"));
    auto* printMenu = new QMenu(this);
    mnuPreview = printMenu->addAction(QStringLiteral("单据预览(&A)"));
    mnuPreview->setData(QStringLiteral("preview"));
    btnPrint->setMenu(printMenu);
    btnSave = button(QStringLiteral("保存"), QStringLiteral("单据存盘 (F3)"));
    btnAudit = button(QStringLiteral("审核"), QString());
    btnFind = button(QStringLiteral("查找"), QStringLiteral("查找项目 (Ctrl+F)"));
    btnInsert = button(QStringLiteral("插入"), QStringLiteral("插入一行记录"));
    btnDelete = button(QStringLiteral("删除"), QStringLiteral("删除当前记录"));
    btnStock = button(QStringLiteral("库存"), QStringLiteral("察看库存详细 (F7)"));
    btnStock->setCheckable(true);
    btnPart = button(QStringLiteral("配件"), QString());
    auto* partMenu = new QMenu(this);
    mnuAddPart = partMenu->addAction(QStringLiteral("新增配件"));
    mnuAddPart->setData(QStringLiteral("Add"));
    btnPart->setMenu(partMenu);
    btnPart->setVisible(false);
    btnExit = button(QStringLiteral("退出"), QStringLiteral("退出单据明细 (F10)"));
    for (QAction* menuButton : {btnPrint, btnPart})
        if (auto* tool = qobject_cast<QToolButton*>(tbrDetail->widgetForAction(menuButton)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    qv::ui::Connect(tbrDetail, &QToolBar::actionTriggered, this, [this](QAction* action) {
        if (action == mnuPreview || action == mnuAddPart) return;
        tbrDetail_ButtonClick(action);
    });
    qv::ui::Connect(mnuPreview, &QAction::triggered, this, [this] { tbrDetail_ButtonMenuClick(QStringLiteral("preview")); });
    qv::ui::Connect(mnuAddPart, &QAction::triggered, this, [this] { tbrDetail_ButtonMenuClick(QStringLiteral("Add")); });

    lblTitle = Label(this, QStringLiteral("lblTitle"), QStringLiteral("配件单据"), 4000, 560, 3600);
    QFont titleFont(QStringLiteral("黑体"));
    titleFont.setPointSizeF(14.25);
    lblTitle->setFont(titleFont);
    lblTitle->adjustSize();

    lblSelfPrompt = Label(this, QStringLiteral("lblSelfPrompt"), QString(), 120, 1020, 1100);
    lblSelfName = Label(this, QStringLiteral("lblSelfName"), QString(), 1240, 1020, 2400);
    lblBuddPrompt = Label(this, QStringLiteral("lblBuddPrompt"), QString(), 120, 1320, 1100);
    lblBuddName = Label(this, QStringLiteral("lblBuddName"), QString(), 1240, 1320, 3800);
    lblBill[1] = Label(this, QStringLiteral("lblBill(1)"), QStringLiteral("制单日期："), 6200, 1020, 1000);
    lblBill[2] = Label(this, QStringLiteral("lblBill(2)"), QStringLiteral("年      月      日"), 7620, 1020, 1800);
    lblYear = Label(this, QStringLiteral("lblYear"), QString(), 7140, 1020, 480);
    lblMonth = Label(this, QStringLiteral("lblMonth"), QString(), 7860, 1020, 300);
    lblDay = Label(this, QStringLiteral("lblDay"), QString(), 8260, 1020, 380);
    for (QLabel* part : {lblYear, lblMonth, lblDay}) part->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBill[3] = Label(this, QStringLiteral("lblBill(3)"), QStringLiteral("单据号：No."), 6200, 1320, 1100);
    lblSeqWater = Label(this, QStringLiteral("lblSeqWater"), QString(), 7300, 1320, 2400);

    spdDeta = new vaSpread(this);
    spdDeta->setObjectName(QStringLiteral("spdDeta"));
    // The window's keys hold inside the grid too, where F2 would edit the cell.
    qv::ui::Connect(spdDeta, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) {
        const bool windowKey = (shift == 0 && keyCode >= KeyF2 && keyCode <= KeyF10 && keyCode != KeyF4)
                               || (keyCode == KeyF && shift == ShiftCtrl);
        if (!windowKey) return;
        const int code = keyCode;
        keyCode = 0;
        Form_KeyDown(code, shift);
    });

    // The count stands between 合计: and 项 in a box of its own (placed on
    // resizing) that holds five digits: blanks in one caption left it room
    // for fewer, and a longer count ran into 项.
    lblBill[4] = Label(this, QStringLiteral("lblBill(4)"), QStringLiteral("合计:"), 120, 0, 1400);
    lblItemSum = Label(this, QStringLiteral("lblItemSum"), QStringLiteral("0"), 560, 0, 500);
    lblItemSum->setAlignment(Qt::AlignCenter);
    lblItemUnit = Label(this, QStringLiteral("lblItemUnit"), QStringLiteral("项"), 1100, 0, 300);
    PlaceItemCount();
    lblBill[5] = Label(this, QStringLiteral("lblBill(5)"), QStringLiteral("金额合计"), 2200, 0, 900);
    // Room for the largest amount; a wider one is shown in a smaller font.
    lblSumA = Label(this, QStringLiteral("lblSumA"), QStringLiteral("0.00"), 3120, 0, 2100);
    lblBill[6] = Label(this, QStringLiteral("lblBill(6)"), QStringLiteral("税额合计："), 5300, 0, 1000);
    lblSumB = Label(this, QStringLiteral("lblSumB"), QStringLiteral("0.00"), 6320, 0, 2100);
    lblRed = Label(this, QStringLiteral("lblRed"), QStringLiteral("注意：请输入负数！"), 8500, 0, 2000);
    lblRed->setStyleSheet(QStringLiteral("color: red;"));
    lblRed->setVisible(false);
    lblFooter = Label(this, QStringLiteral("lblFooter"), QString(), 120, 0, 11000);

    imgAudited = new QLabel(this);
    imgAudited->setObjectName(QStringLiteral("imgAudited"));
    imgAudited->setPixmap(AuditedStamp());
    imgAudited->adjustSize();
    imgAudited->setVisible(false);
    // A bill audited or changed elsewhere while this window shows it: shown
    // as stored at once, unless lines typed here wait for their save.
    common::ListenToDocuments(this, [this](const QString& table, std::int32_t id, common::DocumentChange) {
        if (!m_loaded || id != m_idBill || table.compare(m_billRead.Table(), Qt::CaseInsensitive) != 0) return;
        if (HasUnsavedLines() || m_billRead.Compare() != records::RowClash::Changed) return;
        LoadBill();
    });

    picCard = new QWidget(this);
    picCard->setObjectName(QStringLiteral("picCard"));
    picCard->setAutoFillBackground(true);
    picCard->setStyleSheet(QStringLiteral("#picCard { background: #FFFFE1; border: 1px solid gray; }"));
    lblCardTitle = new QLabel(picCard);
    lblCardTitle->setObjectName(QStringLiteral("lblCardTitle"));
    lblCardTitle->setGeometry(TwipsRect(120, 90, 2800, 255));
    lblCardContent = new QLabel(picCard);
    lblCardContent->setObjectName(QStringLiteral("lblCardContent"));
    lblCardContent->setGeometry(TwipsRect(120, 420, 2800, 2600));
    lblCardContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picCard->setVisible(false);

    txtPrompt = new QLineEdit(QStringLiteral("此处显示操作信息"), this);
    txtPrompt->setObjectName(QStringLiteral("txtPrompt"));
    txtPrompt->setReadOnly(true);
    txtPrompt->setFocusPolicy(Qt::NoFocus);

    spdPrint = new vaSpread(this);
    spdPrint->setObjectName(QStringLiteral("spdPrint"));
    spdPrint->setVisible(false);
    m_cPrint = std::make_unique<clsSpread>();
}

frmBillDeta::~frmBillDeta() = default;

// ---------------------------------------------------------------- loading

void frmBillDeta::setTranType(std::int32_t value) {
    m_tranType = value;
    switch (value) {
    case 1: m_scheme = 5; break;
    case 2: m_scheme = 2; break;
    case 3: m_scheme = 1; break;
    case 4:
    case 5: m_scheme = 3; break;
    // Transfers and red receipts pick from the depot's stock.
    default: m_scheme = 0; break;
    }
}

void frmBillDeta::setIdBill(std::int32_t value) {
    m_idBill = value;
    LoadBill();
}

void frmBillDeta::LoadBill(bool keepTyped) {
    grid::clsSpdFace::Typed typed;
    if (keepTyped && m_cDetaFace) typed = m_cDetaFace->TypedLines();
    stock::clsBillTran bill;
    bill.setBillType(m_billStyle);
    bill.GetObjById(m_idBill);
    m_billRead = bill.AsRead();
    m_readOnly = bill.intState() == 2;
    setTranType(bill.TranType());
    m_depotId = bill.lngDepotId();
    m_buddId = bill.lngBuddId();
    m_taxRate = bill.dblTaxRate();

    grid::cTran tran;
    tran.GetTranById(m_tranType);
    m_isRed = tran.IsRed();
    m_isTax = tran.blnIsAboutTax();
    m_lineTable = tran.strSubTable();

    imgAudited->setVisible(false);
    for (QAction* action : {btnPrint, btnSave, btnAudit, btnInsert, btnDelete}) action->setEnabled(true);
    SetUpGrid();
    if (m_loaded) m_cDetaFace->PutTyped(typed);

    std::int32_t count = 0;
    Currency sumA, sumB;
    bill.GetDetaInfoById(m_idBill, count, sumA, sumB);
    ShowTotals(count, sumA, sumB);
    modCircJob::ShowBillHead(bill, tran, *this);

    lblBill[6]->setVisible(m_isTax);
    lblSumB->setVisible(m_isTax);
    lblBill[5]->setText(m_isTax ? QStringLiteral("税价合计") : QStringLiteral("金额合计"));
    lblRed->setVisible(m_isRed);
    lblSelfPrompt->setText(tran.SelfPrompt() + QStringLiteral("："));
    lblBuddPrompt->setText(tran.BuddPrompt() + QStringLiteral("："));
    PlaceBuddName();

    if (!m_loaded) {
        // The grid holds none of the bill's lines: a save would write the
        // sums of no lines over the bill's, an audit post it without them.
        for (QAction* action : {btnPrint, btnSave, btnAudit, btnInsert, btnDelete}) action->setEnabled(false);
        txtPrompt->setText(QStringLiteral("数据载入：失败，需核实"));
    } else if ((bill.intState() == 1 || modCircSQL::AmountsAtFourDecimals(m_tranType)) && m_cDetaFace->EditRows() > 1) {
        // Every line shows the amount and tax it was stored with, at
        // whatever rate it was stored (another writer's rounding, or a
        // header whose invoice type changed since), as its print and the
        // header's sums do: worked out again on the screen alone, a save of
        // one other line would leave the file's bill at odds with its own
        // lines. A line the clerk changes takes the header's rate anew.
        // The totals once for the whole bill: counted after each row, the
        // load would grow with the square of its lines. A stock-take bill,
        // audited too, adds up its rows as they show, to the cent.
        RecalcTotals(0);
    }
    if (m_loaded) ShowMovedValues();
    clsSpread& s = m_cDetaFace->clsSpread();
    m_entryCode = s.NowRow() > 0 ? s.GetText(s.NowRow(), ColCode) : QString();
    FocusFirstCell();
}

// An audited transfer's or return's line shows, and prints, the value it
// moved where its count times its cost does not give it: the value the last
// pieces took out of the depot, or a return's share of what went out to the
// order. The total adds up the rows as they show.
void frmBillDeta::ShowMovedValues() {
    if (!m_readOnly || (m_tranType != 6 && m_tranType != 7)) return;
    auto kept = records::OpenSet(modCircSQL::BoundStatement(
        QStringLiteral("Select ID,curCostSum From ") + modCircSQL::BillTable(m_lineTable)
            + QStringLiteral(" Where lngBillId=? And curCostSum Is Not Null"),
        {qv::Variant(m_idBill)}));
    if (!kept || kept->Eof()) return;
    QHash<std::int32_t, Currency> values;
    for (; !kept->Eof(); kept->MoveNext()) values.insert(kept->Value(0).toLong(), kept->Value(1).toCurrency());
    clsSpread& s = m_cDetaFace->clsSpread();
    for (std::int32_t r = 1; r <= s.MaxRows(); ++r) {
        const auto found = values.constFind(static_cast<std::int32_t>(qv::Val(s.GetText(r, ColId))));
        if (found != values.constEnd()) s.SetText(r, ColSum, qv::FormatMoney(*found));
    }
    RecalcTotals(0);
}

// An audited bill takes no more lines: no empty row for a new one stands
// under its last line.
void frmBillDeta::DropEntryRow() {
    clsSpread& s = m_cDetaFace->clsSpread();
    const std::int32_t last = s.MaxRows();
    if (last > 0 && s.GetText(last, ColId).isEmpty() && s.GetText(last, ColPartId).isEmpty()) s.setMaxRows(last - 1);
}

// Typing goes into the grid from the start: part codes land in the first
// row's code cell of a bill still open for lines.
void frmBillDeta::FocusFirstCell() {
    clsSpread& s = m_cDetaFace->clsSpread();
    if (s.MaxRows() > 0) s.GotoCell(1, m_readOnly ? s.NowCol() : ColCode);
    spdDeta->setFocus(Qt::OtherFocusReason);
}

namespace {

// What a line of an audited bill says when the clerk types on it.
QString AuditedNote() { return QStringLiteral("单据已审核，不能修改。"); }

// What a locked cell of a line says when the clerk types on it: where its
// value comes from and where it is changed. The words name the columns as
// the type captions them (the price column is 进价, 销售价, 领料价 ...).
void NoteLockedColumns(clsSpread& s, bool priceLocked) {
    const auto caption = [&s](int col) { return s.GetText(0, col); };
    const QString fromPart = QStringLiteral("随配件编码选定的配件带出，不能在此修改；要换配件，请改配件编码。");
    for (int col : {ColName, ColProducer, ColMake, ColModel, ColPrice, ColCost, ColUnit})
        s.SetLockNote(col, caption(col) + fromPart);
    const QString price = caption(ColPrice), count = caption(ColAmount);
    const QString typed = priceLocked ? count : price + QStringLiteral("或") + count;
    s.SetLockNote(ColSum, caption(ColSum) + QStringLiteral("由") + price + QStringLiteral("乘") + count
                              + QStringLiteral("算出，不能在此修改；请改") + typed + QStringLiteral("。"));
    s.SetLockNote(ColTaxRate, caption(ColTaxRate) + QStringLiteral("取自单据的发票类型，不能在此修改。"));
    s.SetLockNote(ColTaxSum,
                  caption(ColTaxSum) + QStringLiteral("由") + caption(ColSum) + QStringLiteral("乘单据的税率算出，不能在此修改。"));
}

} // namespace

void frmBillDeta::SetUpGrid() {
    m_cDetaFace = std::make_unique<grid::clsSpdFace>();
    grid::clsSpdFace& face = *m_cDetaFace;
    qv::ui::Connect(&face, &grid::clsSpdFace::Change, this, &frmBillDeta::m_cDetaFace_Change);
    // The controller is silent about an emptied cell; a line's amount and
    // the footer still follow its quantity and price.
    qv::ui::Connect(&face.clsSpread(), &clsSpread::Change, this, [this](int col, int row) {
        if ((col == ColPrice || col == ColAmount) && m_cDetaFace->clsSpread().GetText(row, col).isEmpty())
            RecalcTotals(row);
    });
    qv::ui::Connect(&face, &grid::clsSpdFace::DataCheckEx, this, &frmBillDeta::m_cDetaFace_DataCheckEx);
    qv::ui::Connect(&face, &grid::clsSpdFace::LeaveCell, this, &frmBillDeta::m_cDetaFace_LeaveCell);
    qv::ui::Connect(&face, &grid::clsSpdFace::LeaveRow, this,
            [this](int nRow, bool, bool, bool, int nNewRow, int, bool&) { m_cDetaFace_LeaveRow(nRow, nNewRow); });
    qv::ui::Connect(&face, &grid::clsSpdFace::UpdateRowData, this, &frmBillDeta::m_cDetaFace_UpdateRowData);
    qv::ui::Connect(&face, &grid::clsSpdFace::EditMode, this, [this](int col, int row, int mode, bool) {
        if (mode != 1) return;
        m_editRow = row;
        m_editCol = col;
        m_editText = m_cDetaFace->clsSpread().GetText(row, col);
    });

    face.Face_AttachSpd(spdDeta);
    face.setFocuBackColor(65280);
    face.setReadOnly(m_readOnly);
    face.setIdPrim(m_idBill);
    face.setIdAddi(m_depotId);
    face.setTranType(m_tranType);
    face.Face_LaySpd();
    // Before the lines are loaded: a cell of fewer decimals would cut the
    // stored price or average cost, and saving would store the cut value.
    clsSpread& s = face.clsSpread();
    // Each column says what it holds: the stock-take and transfer types'
    // set-up captions the line's price as the cost column beside it, two
    // columns both headed 成本价 on screen and on paper. The price is
    // named for the bill it values, as the other types name theirs.
    if (s.GetText(0, ColPrice) == s.GetText(0, ColCost)) {
        const QString price = m_tranType == 4   ? QStringLiteral("盘盈价")
                              : m_tranType == 5 ? QStringLiteral("盘亏价")
                              : m_tranType == 6 ? QStringLiteral("调拨价")
                                                : QStringLiteral("单价");
        s.SetText(0, ColPrice, price);
    }
    for (int col : {ColPrice, ColCost}) {
        s.SetColPrecision(col, MoneyDecimals);
        s.SetPrecision(-1, col, MoneyDecimals);
    }
    // A quantity posts as whole pieces: its cell takes no fraction, in the
    // words of every number cell's refusal. A bill whose lines an older
    // file or another program kept with a fraction shows it as stored, so
    // the save names it rather than rounding it away beside its amount.
    const bool keptFraction = KeptFraction();
    const std::int16_t pieces = keptFraction ? MoneyDecimals : std::int16_t{modCircSQL::QuantityDecimals};
    s.SetColPrecision(ColAmount, pieces);
    s.SetPrecision(-1, ColAmount, pieces);
    // Typed or pasted, a quantity is whole pieces all the same, refused in
    // the same words however many decimals the column shows.
    spdDeta->setRow(-1);
    spdDeta->setCol(ColAmount);
    spdDeta->setTypeNumberTypedDecPlaces(modCircSQL::QuantityDecimals);
    // The price and quantity cells take a figure as the amount boxes do:
    // digits and one point as typed, nothing written out read as a number.
    for (int col : {ColPrice, ColAmount}) {
        spdDeta->setCol(col);
        spdDeta->setTypeNumberAsTyped(true);
    }
    // A line's amount shows to the cent on every bill, whatever its type's set-up says.
    s.SetColPrecision(ColSum, 2);
    s.SetPrecision(-1, ColSum, 2);
    // A part back from a repair order comes back at the cost it went out at
    // (PickRowPart fills it): its price is no clerk's to type.
    if (m_tranType == 7) s.LockCol(ColPrice);
    if (m_readOnly) s.SetLockNote(-1, AuditedNote());
    else NoteLockedColumns(s, spdDeta->model().style(1, ColPrice).locked);
    // Typing stops at the width the line table holds, as in the text boxes.
    s.SetMaxLengthForCell(-1, ColShelf, ShelfWidth);
    m_loaded = face.Data_Load();
    // The whole counts beside such a fraction still show as their pieces
    // (1, not 1.0000), as does the row a clerk adds.
    if (keptFraction)
        for (std::int32_t row = 1; row <= s.MaxRows(); ++row)
            if (modCircSQL::IsWholeQuantity(s.GetDouble(row, ColAmount)))
                s.SetPrecision(row, ColAmount, modCircSQL::QuantityDecimals);

    btnPart->setVisible(m_tranType == 1);
    gintPrintRows = modCommon::GetPrintRows();
}

bool frmBillDeta::KeptFraction() {
    try {
        return !stock::clsBillTranSQL().FractionLine(m_lineTable, m_idBill).isEmpty();
    } catch (...) {
        return false;   // the load that follows says what failed
    }
}

void frmBillDeta::ShowTotals(std::int32_t count, Currency sumA, Currency sumB) {
    m_sumA = sumA;
    m_sumB = sumB;
    qv::ui::SetTextWhole(lblItemSum, QString::number(count));
    const auto show = [](QLabel* label, Currency value) {
        qv::ui::SetTextWhole(label, qv::FormatMoney(value));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, qv::ui::TranslateColor(value < Currency() ? Red : TotalColour));
        label->setPalette(palette);
    };
    show(lblSumA, sumA);
    show(lblSumB, sumB);
}

// ---------------------------------------------------------------- amounts

void frmBillDeta::CalcRowFee(std::int32_t row) {
    clsSpread& s = m_cDetaFace->clsSpread();
    const double price = s.GetDouble(row, ColPrice);
    const double quantity = s.GetDouble(row, ColAmount);
    const double amount = price * quantity;
    s.SetCellType(row, ColSum, CellTypeNumber);
    if (modCircSQL::AmountsAtFourDecimals(m_tranType) && qv::FitsMoney(price) && qv::FitsMoney(quantity)
        && qv::FitsMoney(amount)) {
        // A stock-take line keeps its amount at four decimals in the file
        // (a save works it out again); it shows, adds up and prints to the
        // cent, as the ledger takes it in or out. A product beyond money's
        // range, refused at the check before saving, shows as it stands.
        s.SetText(row, ColSum, qv::FormatMoney(modCircSQL::BillLineAmount(m_tranType, price, quantity)));
    } else {
        // Each exact product rounded once, to the two decimals shown: through
        // money first it would round twice (1.0099 × 0.5 would show 0.51).
        s.SetText(row, ColSum, qv::FormatMoney(amount));
    }
    // The header's rate, not the row's: the bill is taxed as one, and the
    // line is stored at the rate its tax was worked out at.
    s.SetText(row, ColTaxRate, qv::FormatGeneral(m_taxRate));
    s.SetCellType(row, ColTaxSum, CellTypeNumber);
    s.SetText(row, ColTaxSum, qv::FormatMoney(amount * m_taxRate));
}

// Each row's cost rounded once to the cent, as posting takes it off the stock value.
Currency frmBillDeta::CostTotal() {
    clsSpread& s = m_cDetaFace->clsSpread();
    Currency total;
    for (std::int32_t row = 1; row <= s.MaxRows(); ++row)
        total += modCircSQL::LineAmount(s.GetDouble(row, ColCost), s.GetDouble(row, ColAmount));
    return total;
}

void frmBillDeta::RecalcTotals(std::int32_t row) {
    clsSpread& s = m_cDetaFace->clsSpread();
    if (row > 0) CalcRowFee(row);
    const std::int32_t rows = s.MaxRows();
    // The rows as shown, so that the footer, the printed total and the
    // header's stored sum are what the rows add up to.
    const Currency amount = s.GetSumByCol(ColSum, 1, rows);
    const Currency tax = m_tranType == 1 || m_tranType == 2 ? s.GetSumByCol(ColTaxSum, 1, rows) : Currency();
    // The lines are the rows a save keeps: the new row at the bottom, and a
    // row begun and emptied again (its part not found), are none.
    std::int32_t lines = 0;
    for (std::int32_t r = 1; r <= rows; ++r)
        if (!m_cDetaFace->RowIsEmpty(r)) ++lines;
    ShowTotals(lines, amount, tax);
}

// ---------------------------------------------------------------- grid events

void frmBillDeta::m_cDetaFace_Change(int nCol, int nRow) {
    clsSpread& s = m_cDetaFace->clsSpread();
    if (nCol == ColCode) {
        if (s.GetText(nRow, ColCode).isEmpty()) return;
        const bool picked = PickRowPart(nRow);
        s.GotoCell(nRow, picked ? ColAmount : ColName);
        // The part's price meets a quantity typed before it.
        if (picked) {
            if (const std::int32_t row = RowBeyondMoney()) RefuseBeyondMoney(row, ColAmount);
        }
    } else if (nCol == ColPrice || nCol == ColAmount) {
        if (const std::int32_t row = RowBeyondMoney()) {
            // The cell gets back what it had before the edit.
            const QString typed = s.GetText(nRow, nCol);
            s.SetText(nRow, nCol, nRow == m_editRow && nCol == m_editCol ? m_editText : QString());
            if (RowBeyondMoney() == row) {
                // An earlier fault, the same without this edit: the edit
                // stays, that row is named, and the totals wait until it is
                // mended.
                s.SetText(nRow, nCol, typed);
                CalcRowFee(nRow);
                RefuseBeyondMoney(row, ColAmount);
                return;
            }
            // Refused: the cell and the totals stay as they were, and a
            // later row still beyond range could not be counted anyway.
            RefuseBeyondMoney(nRow, nCol);
            return;
        }
        RecalcTotals(nRow);
    }
}

std::int32_t frmBillDeta::RowBeyondMoney() {
    clsSpread& s = m_cDetaFace->clsSpread();
    double amounts = 0, costs = 0;
    for (std::int32_t row = 1; row <= s.MaxRows(); ++row) {
        const double quantity = s.GetDouble(row, ColAmount);
        const double amount = s.GetDouble(row, ColPrice) * quantity;
        const double cost = s.GetDouble(row, ColCost) * quantity;
        amounts += amount;
        costs += cost;
        for (double money : {amount, amount * m_taxRate, cost, amounts, amounts * m_taxRate, costs})
            if (!qv::FitsMoney(money)) return row;
    }
    return 0;
}

void frmBillDeta::RefuseBeyondMoney(std::int32_t row, std::int32_t col) {
    modCommon::ShowMessage(QStringLiteral("第") + QString::number(row) + QStringLiteral("行金额过大，请核实处理！"), 16);
    m_cDetaFace->clsSpread().GotoCell(row, col);
}

void frmBillDeta::m_cDetaFace_LeaveCell(int, int nRow, int, int nNewRow, bool&) {
    if (nNewRow == nRow || nNewRow < 1) return;
    if (picCard->isVisible()) ShowPartCard(nNewRow);
    m_entryCode = m_cDetaFace->clsSpread().GetText(nNewRow, ColCode);
}

void frmBillDeta::m_cDetaFace_LeaveRow(int nRow, int nNewRow) {
    if (nNewRow == nRow || nNewRow < 1) return;
    if (picCard->isVisible()) ShowPartCard(nNewRow);
}

bool frmBillDeta::IsPartInGrid(std::int32_t partId) {
    return m_cDetaFace->clsSpread().FindInCol(ColPartId, qv::Variant(QString::number(partId))) > 0;
}

bool frmBillDeta::PickRowPart(int row) {
    clsSpread& s = m_cDetaFace->clsSpread();
    QString name;
    const std::int32_t partId = modPopPart::PickPart(s.GetText(row, ColCode), name, m_scheme, m_depotId, true);
    if (partId < 1) {
        s.SetText(row, ColCode, m_entryCode);
        return false;
    }
    if (IsPartInGrid(partId)) {
        modCommon::ShowMessage(QStringLiteral("该配件在单据中已经存在，请重新选择配件。"), 64, QStringLiteral("提示"));
        return false;
    }
    bool usable = false;
    QString shelf;
    double onHand = 0, maxStor = 0, minStor = 0;
    Currency price, cost;
    modCircSQL::GetPartStorForTran(m_depotId, m_tranType, partId, usable, shelf, onHand, price, cost, maxStor,
                                   minStor);
    if (!usable) {
        modCommon::ShowMessage(QStringLiteral("该配件在本库房暂时不可用。"), 64);
        s.SetText(row, ColCode, m_entryCode);
        return false;
    }
    // A part back from a repair order is priced at the cost it went out
    // at, so that the issue and its return leave cost and stock value as
    // they were (one never issued to the order at the depot's average
    // cost); the card still shows the out price.
    if (m_tranType == 7) {
        modCircSQL::IssueCost(m_buddId, partId, m_depotId, cost);
        price = cost;
    }
    modCircJob::FillPartRow(s, partId, row);
    s.SetText(row, ColPrice, price.toText());
    s.SetText(row, ColShelf, shelf);
    s.SetText(row, ColCost, cost.toText());
    s.SetText(row, ColTaxRate, qv::FormatGeneral(m_taxRate));
    return true;
}

void frmBillDeta::m_cDetaFace_DataCheckEx(bool& bDataIsError) {
    clsSpread& s = m_cDetaFace->clsSpread();
    if (const std::int32_t row = RowBeyondMoney()) {
        RefuseBeyondMoney(row, ColAmount);
        bDataIsError = true;
        return;
    }
    // A line an older file or another program kept with a fraction of a
    // piece is not saved as it stands: the audit would refuse it. A
    // stock-take's line of the fraction that counts the part's book back to
    // whole pieces is one its audit posts.
    std::map<std::int32_t, double> moved;
    if (modCircSQL::AmountsAtFourDecimals(m_tranType))
        for (std::int32_t row = 1; row < m_cDetaFace->EditRows(); ++row)
            moved[qv::CLng(s.GetDouble(row, ColPartId))] += (m_tranType == 4 ? 1 : -1) * s.GetDouble(row, ColAmount);
    for (std::int32_t row = 1; row < m_cDetaFace->EditRows(); ++row) {
        if (modCircSQL::IsWholeQuantity(s.GetDouble(row, ColAmount))) continue;
        const std::int32_t partId = qv::CLng(s.GetDouble(row, ColPartId));
        try {
            if (moved.count(partId) && modCircSQL::LeavesBookWhole(m_depotId, partId, moved[partId])) continue;
        } catch (...) {
            // Not read: named as any other fraction.
        }
        const qv::ui::RefusedField field{s.GetText(0, ColAmount).trimmed(), modCircSQL::QuantityDecimals, false};
        modCommon::ShowMessage(QStringLiteral("第") + QString::number(row) + QStringLiteral("行配件")
                                   + s.GetText(row, ColCode) + QStringLiteral("的")
                                   + qv::ui::RefusalText(qv::ui::EntryRefusal::Decimals, field),
                               48);
        s.GotoCell(row, ColAmount);
        bDataIsError = true;
        return;
    }
    // Normal types refuse a negative quantity, red types a positive one.
    const std::int32_t row = s.FindCritInCol(ColAmount, !m_isRed);
    if (row < 1 || row > m_cDetaFace->EditRows() - 1) return;
    modCommon::ShowMessage(QStringLiteral("第") + QString::number(row) + QStringLiteral("行出现数量")
                               + (m_isRed ? QStringLiteral("大") : QStringLiteral("小"))
                               + QStringLiteral("于零，请核实处理！"),
                           16);
    s.GotoCell(row, ColAmount);
    bDataIsError = true;
}

void frmBillDeta::m_cDetaFace_UpdateRowData(int nRow, int nSaveMode, int& nId, bool& bFailed) {
    const QString table = modCircSQL::BillTable(m_lineTable);
    records::Statement statement;
    if (nSaveMode == 3) {
        statement = modCircSQL::BoundStatement(QStringLiteral("Delete From ") + table + QStringLiteral(" Where Id=?"),
                                               {qv::Variant(nId)});
    } else {
        clsSpread& s = m_cDetaFace->clsSpread();
        const auto money = [&](int col) {
            // A stock-take line's amount is kept at four decimals, not as its cell shows it.
            if (col == ColSum && modCircSQL::AmountsAtFourDecimals(m_tranType))
                return qv::Variant(modCircSQL::BillLineAmount(m_tranType, s.GetDouble(nRow, ColPrice),
                                                              s.GetDouble(nRow, ColAmount)));
            return qv::Variant(qv::ValToCurrency(s.GetText(nRow, col)));
        };
        const auto text = [&](int col) { return qv::Variant(s.GetText(nRow, col)); };
        qdb::Params values{qv::Variant(qv::CLng(s.GetDouble(nRow, ColPartId))),
                           qv::Variant(qv::CLng(s.GetDouble(nRow, ColSerial))),
                           text(ColName), qv::Variant(qv::Composed(s.GetText(nRow, ColCode))), text(ColProducer),
                           text(ColMake), text(ColModel),
                           text(ColUnit), qv::Variant(s.GetDouble(nRow, ColAmount)), money(ColPrice), money(ColSum),
                           qv::Variant(s.GetDouble(nRow, ColTaxRate)), money(ColTaxSum), money(ColCost),
                           text(ColShelf)};
        if (nSaveMode == 1) {
            values.insert(values.begin(), qv::Variant(m_idBill));
            statement = modCircSQL::BoundStatement(
                QStringLiteral("Insert Into ") + table
                    + QStringLiteral(" (lngBillId,lngPartId,lngSerial,strPartName,strPartCode,strProdPlac,strMake,"
                                     "strModel,strUnit,dblAmount,curPrice,curSum,curTaxRate,curTaxSum,curCostPric,"
                                     "strShelf) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                values);
        } else {
            values.push_back(qv::Variant(nId));
            statement = modCircSQL::BoundStatement(
                QStringLiteral("Update ") + table
                    + QStringLiteral(" Set lngPartId=?,lngSerial=?,strPartName=?,strPartCode=?,strProdPlac=?,"
                                     "strMake=?,strModel=?,strUnit=?,dblAmount=?,curPrice=?,curSum=?,curTaxRate=?,"
                                     "curTaxSum=?,curCostPric=?,strShelf=? Where Id=?"),
                values);
        }
    }
    const std::int32_t affected = records::Execute(statement);
    if (affected < 0 || (nSaveMode != 3 && affected < 1)) {
        bFailed = true;
        m_writeFailed = true;
        return;
    }
    if (nSaveMode == 1) nId = records::Db().GetLastIdentity();
}

// ---------------------------------------------------------------- commands

void frmBillDeta::CommitEdit() {
    if (spdDeta->IsEditing()) spdDeta->SetEditing(false);
}

void frmBillDeta::DoCommand(int code) {
    QAction* button = nullptr;
    switch (code) {
    case 2: button = btnPrint; break;
    case 3: button = btnSave; break;
    case 4: button = btnAudit; break;
    case 5: button = btnFind; break;
    case 7: button = btnStock; break;
    case 10: button = btnExit; break;
    default: return;
    }
    if (!button->isEnabled() || !m_cDetaFace) return;
    CommitEdit();
    switch (code) {
    case 2:
        txtPrompt->setText(QStringLiteral("正在打印：请察看打印机状态"));
        PrintBill(true, true, true);
        break;
    case 3: SaveBill(); break;
    case 4: AuditBill(); break;
    case 5: FindPart(); break;
    case 7: SetCardShown(btnStock->isChecked()); break;
    case 10: reject(); break;
    default: break;
    }
}

void frmBillDeta::tbrDetail_ButtonClick(QAction* button) {
    if (button == btnPrint) DoCommand(2);
    else if (button == btnSave) DoCommand(3);
    else if (button == btnAudit) DoCommand(4);
    else if (button == btnFind) DoCommand(5);
    else if (button == btnStock) DoCommand(7);
    else if (button == btnExit) DoCommand(10);
    else if (button == btnInsert && m_cDetaFace) m_cDetaFace->Face_InsertRow();
    else if (button == btnDelete && m_cDetaFace) {
        m_cDetaFace->Face_DeleteRow();
        // Totals cannot be counted while a row left is beyond money's range.
        if (const std::int32_t row = RowBeyondMoney()) RefuseBeyondMoney(row, ColAmount);
        else RecalcTotals(0);
    }
}

void frmBillDeta::tbrDetail_ButtonMenuClick(const QString& key) {
    if (key == QLatin1String("preview")) {
        if (!btnPrint->isEnabled() || !m_cDetaFace) return;
        CommitEdit();
        PrintBill(false, true, true);
    } else if (key == QLatin1String("Add")) {
        auto* dialog = masterdata::DictEditDialog::Shared<masterdata::frmEditPart>();
        dialog->setLoadMode(true);
        dialog->setSaveMode(1);
        dialog->ShowModal();
    }
}

void frmBillDeta::Form_KeyDown(int keyCode, int shift) {
    if (keyCode == KeyF && shift == ShiftCtrl) {
        DoCommand(4);
        return;
    }
    if (shift != 0 || keyCode < KeyF2 || keyCode > KeyF10) return;
    const int code = keyCode - 111;
    // F4 is not the audit: that is Ctrl+F.
    if (code == 4) return;
    if (code == 7) {
        if (!btnStock->isEnabled()) return;
        btnStock->setChecked(!btnStock->isChecked());
    }
    DoCommand(code);
}

void frmBillDeta::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    if (key >= Qt::Key_F2 && key <= Qt::Key_F10) {
        Form_KeyDown(KeyF2 + (key - Qt::Key_F2), shift);
        event->accept();
        return;
    }
    if (key == Qt::Key_F && shift == ShiftCtrl) {
        Form_KeyDown(KeyF, shift);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmBillDeta::HasUnsavedLines() const {
    return m_cDetaFace && !m_readOnly && m_cDetaFace->Changed();
}

void frmBillDeta::reject() {
    CommitEdit();
    if (!modCommon::MayCloseUnsaved(HasUnsavedLines(), [this] { return SaveBill(); })) return;
    QDialog::reject();
}

bool frmBillDeta::SaveBill() {
    if (!m_loaded) return false;
    txtPrompt->setText(QStringLiteral("请稍候，正在保存数据 ..."));
    // Amounts beyond money's range are refused by the check before saving.
    if (RowBeyondMoney() == 0) RecalcTotals(0);
    QString headTable;
    const bool saved = WriteOverBill([&] {
        stock::clsBillTran bill;
        bill.setBillType(m_billStyle);
        bill.GetObjById(m_idBill);
        headTable = bill.HeadTable();
        // Sums the lines still add up to stay as stored: nothing is written.
        const Currency cost = CostTotal();
        // The header's 金额 is what the window and the paper show: the
        // lines each to the cent (a stock-take line keeps its four decimals
        // on the line alone).
        const Currency amount = m_sumA;
        if (bill.curPaySum() == amount && bill.curTaxSum() == m_sumB && bill.curCostSum() == cost) return true;
        bill.setCurPaySum(amount);
        bill.setCurTaxSum(m_sumB);
        bill.setCurCostSum(cost);
        return bill.Save(2) != -1;
    });
    // What the file holds now shows: the copies of the lines' parts as the
    // database wrote them, the bill as stored. The cursor stays where it was.
    if (saved) {
        const std::int32_t row = m_cDetaFace->clsSpread().NowRow();
        const std::int32_t col = m_cDetaFace->clsSpread().NowCol();
        LoadBill();
        clsSpread& s = m_cDetaFace->clsSpread();
        if (row > 0 && row <= s.MaxRows()) s.GotoCell(row, col);
    }
    txtPrompt->setText(saved ? QStringLiteral("数据保存：成功，完毕") : QStringLiteral("数据保存：失败，需核实"));
    if (saved) common::DocumentChanged(headTable, m_idBill, common::DocumentChange::Saved);
    return saved;
}

bool frmBillDeta::WriteOverBill(const std::function<bool()>& write) {
    grid::clsSpdFace& face = *m_cDetaFace;
    const bool edited = HasUnsavedLines();
    bool saved = false;
    QString missing;
    {
        stock::TransBracket bracket;
        // No line is kept for a part deleted since it was picked: the lines
        // written are looked at once more, with the write lock held.
        const auto partsThere = [&] {
            try {
                missing = stock::clsBillTranSQL().MissingPart(m_lineTable, m_idBill);
            } catch (...) {
                return false;
            }
            return missing.isEmpty();
        };
        const auto lines = [&] { return face.Data_Save() && StoreLineNumbers() && partsThere() && write() ? 1 : -1; };
        saved = (m_billRead.Holds(m_idBill) ? m_billRead.WriteOver(lines) : lines()) >= 1;
        if (saved) saved = bracket.Commit();
        if (!saved) {
            bracket.Cancel();
            // What the cancelled transaction took back is to be written again.
            face.Data_Revert();
        }
    }
    if (!missing.isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("单据不能保存：") + missing + QStringLiteral("，请核实！"), 16);
        qdb::NoteRefusalTold();
    }
    // Kept: the lines typed stay, the bill and every other line show as stored.
    if (!saved)
        records::AnswerClash(m_billRead, edited, [this] { LoadBill(); }, [this] { QDialog::reject(); }, {},
                             [this, edited] {
                                 LoadBill(true);
                                 // Audited by another copy while the question stood: an
                                 // audited bill takes no lines, so what was typed is gone
                                 // and said, straight through the program's box (the clash
                                 // just told leaves out its action's failure messages).
                                 if (m_readOnly && edited)
                                     qv::ui::ShowProgramMessage(QStringLiteral("该单据已被审核，录入的配件明细没有保存。"),
                                                                48, QStringLiteral("提示"));
                             });
    return saved;
}

// The grid numbers the lines 1..n as it saves them, but writes only the
// lines changed: a line after a deleted or inserted one is numbered here,
// or the stored numbers would leave a gap (1, 2, 4) and a twin (13, 13).
bool frmBillDeta::StoreLineNumbers() {
    clsSpread& s = m_cDetaFace->clsSpread();
    const QString table = modCircSQL::BillTable(m_lineTable);
    // The numbers as stored, read once: only a line whose number moved is written.
    auto stored = records::OpenSet(modCircSQL::BoundStatement(
        QStringLiteral("Select Id,lngSerial From ") + table + QStringLiteral(" Where lngBillId=?"), {qv::Variant(m_idBill)}));
    if (!stored) return false;
    QHash<std::int32_t, std::int32_t> numbers;
    for (; !stored->Eof(); stored->MoveNext()) numbers.insert(stored->Value(0).toLong(), stored->Value(1).toLong());
    for (std::int32_t row = 1; row < m_cDetaFace->EditRows(); ++row) {
        const std::int32_t id = qv::CLng(s.GetDouble(row, ColId));
        if (id < 1 || s.GetText(row, ColSerial).isEmpty()) continue;
        const std::int32_t number = qv::CLng(s.GetDouble(row, ColSerial));
        const auto now = numbers.constFind(id);
        if (now == numbers.cend() || *now == number) continue;
        if (records::Execute(modCircSQL::BoundStatement(
                QStringLiteral("Update ") + table + QStringLiteral(" Set lngSerial=? Where Id=?"),
                {qv::Variant(number), qv::Variant(id)}))
            == -1)
            return false;
    }
    return true;
}

void frmBillDeta::AuditBill() {
    // The sums go with the lines first: a sales issue settles the header's amount.
    if (!SaveBill()) return;
    stock::clsBillTran bill;
    bill.setBillType(m_billStyle);
    // Over the bill as just saved: audited or deleted elsewhere while a
    // question was up, nothing is posted, and the window shows it as stored.
    if (bill.Audit(m_idBill, &m_billRead) != 1) {
        txtPrompt->setText(QStringLiteral("数据审核：失败，需核实"));
        if (records::AnswerClash(m_billRead, false, [this] { LoadBill(); }, [this] { QDialog::reject(); }, {}, {},
                                 QStringLiteral("没有审核")))
            return;
        // Audited by another copy while a question was up (the audit has
        // said so): the window shows the bill as stored.
        stock::clsBillTran stored;
        stored.setBillType(m_billStyle);
        stored.GetObjById(m_idBill);
        if (stored.intState() == 2) LoadBill();
        return;
    }
    // The bill as the audit stored it (its costs, its marks), read only.
    LoadBill();
    txtPrompt->setText(QStringLiteral("数据审核：成功，完毕"));
    imgAudited->setVisible(true);
    m_readOnly = true;
    m_cDetaFace->setReadOnly(true);
    m_cDetaFace->clsSpread().setOperateMode(3);
    m_cDetaFace->clsSpread().SetLockNote(-1, AuditedNote());
    DropEntryRow();
    for (QAction* action : {btnSave, btnAudit, btnInsert, btnDelete}) action->setEnabled(false);
    ShowMovedValues();
}

void frmBillDeta::FindPart() {
    QString name;
    const std::int32_t partId = modPopPart::PickPart(QString(), name, m_scheme, m_depotId, true);
    if (partId < 1) return;
    const std::int32_t row = m_cDetaFace->Data_Find(QString::number(partId), ColPartId);
    if (row < 1) txtPrompt->setText(QStringLiteral("查找：未找到目标“") + name + QStringLiteral("”"));
    else
        txtPrompt->setText(QStringLiteral("查找：找到目标“") + name + QStringLiteral("”在第 ") + QString::number(row)
                           + QStringLiteral(" 行"));
}

void frmBillDeta::SetCardShown(bool shown) {
    if (shown) ShowPartCard(0);
    else picCard->setVisible(false);
}

void frmBillDeta::ShowPartCard(int row) {
    clsSpread& s = m_cDetaFace->clsSpread();
    if (row == 0) row = s.NowRow();
    picCard->setVisible(true);
    picCard->raise();
    const std::int32_t partId = row > 0 ? qv::CLng(s.GetDouble(row, ColPartId)) : 0;
    if (partId < 1) {
        lblCardTitle->setText(QStringLiteral("未指定项目！"));
        lblCardContent->setText(QString());
        return;
    }
    double onHand = 0;
    QString shelf;
    Currency in, out, sale, cost;
    modCircSQL::GetPartStor(m_depotId, partId, onHand, shelf, in, out, sale, cost);
    const QString gap = QStringLiteral("\n\n");
    lblCardTitle->setText(s.GetText(row, ColName));
    lblCardContent->setText(QStringLiteral("库  存：  ") + qv::FormatQuantity(onHand) + gap + QStringLiteral("最近进价：  ")
                            + qv::FormatQuantity(in.toDouble()) + gap + QStringLiteral("领料价：  ")
                            + qv::FormatQuantity(out.toDouble()) + gap + QStringLiteral("销售价：  ")
                            + qv::FormatQuantity(sale.toDouble()) + gap + QStringLiteral("成本价：  ")
                            + qv::FormatQuantity(cost.toDouble()) + gap + QStringLiteral("仓位：  ") + shelf);
}

// ---------------------------------------------------------------- printing

void frmBillDeta::SetTotalRow(int row, const QString& caption, Currency sum12, Currency sum14, Currency sum17) {
    clsSpread& p = *m_cPrint;
    p.SetBorder(row, 1, 2, 6, White, row, 16);
    p.SetText(row, 5, caption);
    p.SetFont(row, -1, QStringLiteral("宋体"), 10, true, false, false, false);
    // Quantity and amount are float cells, shown with two decimals; the tax
    // cell is text, so its sum is written as the amount it is.
    p.SetText(row, 12, sum12.toText());
    p.SetText(row, 14, sum14.toText());
    p.SetText(row, 17, qv::FormatMoney(sum17));
}

void frmBillDeta::SetFooterRow(int row) {
    clsSpread& p = *m_cPrint;
    p.SetText(row, 5, lblFooter->text());
    p.SetMaxLengthForCell(row, 5, 200);
    p.SetCellSpan(5, row, p.MaxCols() - 4, 1);
    p.SetFont(row, -1, QStringLiteral("宋体"), 10, true, false, false, false);
}

void frmBillDeta::BuildPrintGrid(int perPage) {
    // A fresh grid per print: nothing of the last bill's layout stays.
    delete spdPrint;
    spdPrint = new vaSpread(this);
    spdPrint->setObjectName(QStringLiteral("spdPrint"));
    spdPrint->setVisible(false);
    clsSpread& p = *m_cPrint;
    p.Attach(spdPrint);
    clsSpread& d = m_cDetaFace->clsSpread();
    const std::int32_t rowsIn = d.MaxRows();
    const std::int32_t cols = d.MaxCols();

    p.LaySpd(0, 9, false);
    p.SetRowHeader(false);
    p.SetMaxColsAndRows(cols + 1, std::max(rowsIn, 1));
    for (int row = 0; row <= rowsIn; ++row)
        for (int col = 1; col <= cols; ++col) p.SetText(row, col + 1, d.GetText(row, col));
    // The line numbers stand where the screen has its row headers; their
    // caption, not the grid's letter for an empty one.
    p.SetText(0, 1, QStringLiteral("序号"));
    for (int col = 1; col <= cols + 1; ++col) {
        p.SetColWidth(col, d.GetColWidth(col - 1));
        if (col > 1) {
            if (rowsIn > 0) p.SetHAlign(-1, col, d.GetHAlign(1, col - 1));
            // What the screen hides (ids, change marks, tax of untaxed types) is not printed either.
            if (d.ColHidden(col - 1)) p.HideCol(col);
        }
    }
    // A count prints as the pieces it is (3, not 3.00); a fraction an older
    // file kept prints as stored. Amounts print to the cent, as they show.
    std::vector<int> whole;
    for (int row = 1; row <= rowsIn; ++row)
        if (modCircSQL::IsWholeQuantity(d.GetDouble(row, ColAmount))) whole.push_back(row);
    const bool fraction = static_cast<int>(whole.size()) < rowsIn;
    p.SetCellType(-1, 12, CellTypeFloat);
    p.SetColPrecision(12, fraction ? MoneyDecimals : std::int16_t{0});
    p.SetPrecision(-1, 12, fraction ? MoneyDecimals : std::int16_t{0});
    if (fraction)
        for (const int row : whole) p.SetPrecision(row, 12, 0);
    p.SetCellType(-1, 14, CellTypeFloat);
    p.LaySpd(rowsIn > 0 ? d.GetRowHeight(1) : 0, 10, false);
    p.SetFont(0, -1, QStringLiteral("宋体"), 10, true, false, false, false);

    int lines = 0;
    while (lines + 1 <= p.MaxRows() && !p.GetText(lines + 1, 2).isEmpty()) ++lines;
    std::int32_t pages = 1;
    // Without a page length, or without lines, everything goes on one page.
    const std::int32_t rows =
        perPage <= 0 || lines == 0 ? lines + 2 : modCircJob::CountPrintRows(lines, perPage, pages);
    p.setMaxRows(rows);

    const bool paged = perPage > 0 && rows > perPage + 2;
    if (paged) {
        for (int i = 1; i <= rows; ++i) {
            if (i % (perPage + 2) != perPage && i != rows - 2) continue;
            if (i + 1 <= rows) p.InsertRow(i + 1, false);
            if (i + 2 <= rows) p.InsertRow(i + 2, false);
            if (i + 3 <= rows) p.SetRowPageBreak(i + 3, true);
        }
    }

    int counter = 1;
    int pageFirst = 1;
    Currency total12, total14, total17;
    for (int u = 1; u <= rows; ++u) {
        if (!p.GetText(u, 2).isEmpty()) {
            p.SetText(u, 1, QString::number(counter++));
            continue;
        }
        if (!paged) {
            if (u != rows) continue;
            p.SetBorder(u, 1, 2, 6, White, u, 16);
            SetTotalRow(u - 1, QStringLiteral("总计："), p.GetSumByCol(12, 1, u - 2), p.GetSumByCol(14, 1, u - 2),
                        p.GetSumByCol(17, 1, u - 2));
            SetFooterRow(u);
        } else if (u == rows) {
            SetTotalRow(u - 1, QStringLiteral("总计："), total12, total14, total17);
            SetFooterRow(u);
        } else if (u + 1 == rows) {
            // The grand total takes this row when the last row is reached.
        } else if (!p.GetText(u + 1, 2).isEmpty()) {
            SetFooterRow(u);
            pageFirst = u + 1;
        } else {
            const Currency sum12 = p.GetSumByCol(12, pageFirst, u - 1);
            const Currency sum14 = p.GetSumByCol(14, pageFirst, u - 1);
            const Currency sum17 = p.GetSumByCol(17, pageFirst, u - 1);
            SetTotalRow(u, QStringLiteral("小计："), sum12, sum14, sum17);
            total12 += sum12;
            total14 += sum14;
            total17 += sum17;
        }
    }
    // The closing footer stays with the grand total.
    p.SetRowPageBreak(rows, false);

    // The lines print at the bill's own 10 points: the columns share the
    // paper's width by what their texts need, so short texts stay on one
    // line; a long text wraps in its grown line (over three lines where the
    // paper has the room); past that the bill is drawn smaller, no smaller
    // than 8 points, and past that its further columns go on pages across.
    // A page's lines, subtotal and footer stay on one sheet, drawn smaller
    // (no smaller than 8 points) where they must.
    p.spdMain()->setPrintShrinkText(false);
    p.spdMain()->setPrintFitWidth(false);
    p.spdMain()->setPrintRowsWhole(true);
    p.spdMain()->setPrintWidthsByNeed(true);
    p.spdMain()->setPrintBreaksWhole(true);

    const QDate date(lblYear->text().toInt(), lblMonth->text().toInt(), lblDay->text().toInt());
    p.SetPageHeader(lblTitle->text(), QString(), lblSelfName->text(), QStringLiteral("黑体"), 14.25f,
                    lblBuddPrompt->text() + lblBuddName->text(), QStringLiteral("日期：") + qv::DateText(date),
                    lblBill[3]->text() + lblSeqWater->text(), QStringLiteral("宋体"), 10);
    p.SetPageMargin(0, 0, 0.5f, 0);
}

bool frmBillDeta::PrintBill(bool printDirect, bool printGrid, bool printBorder) {
    if (!m_loaded) return false;
    // The printed lines are the stored ones; an audited bill has nothing to write.
    if (!m_readOnly) {
        if (!WriteOverBill([] { return true; })) return false;
    }
    // Without a printer nothing is printed or previewed; any other failure
    // of the paper setting lets the print go on with the job as it is.
    if (modAPI::SetPrinterPaper(m_cPrint->PrintJob(), 2, modCommon::GetPaperIndex(0)) == -2) return false;
    try {
        // A page of the set number of lines that the paper does not hold
        // with its 小计 and footer (many lines on the low form) would run
        // over two sheets: the pages take the lines a sheet holds instead.
        int perPage = gintPrintRows;
        const auto build = [&] {
            BuildPrintGrid(perPage);
            m_cPrint->setPrintGrid(printGrid);
            m_cPrint->setPrintBorder(printBorder);
            grid::SpreadPages& pages = grid::SpreadPages::Of(*spdPrint);
            pages.refresh();
            return pages.sheetPages().breaksHeld();
        };
        const int lines = m_cDetaFace->clsSpread().MaxRows();
        while (!build() && perPage > 1) perPage = std::min(perPage - 1, lines);
        if (printDirect) {
            m_cPrint->ToPrint(true, false, false, 0, 0, true);
        } else {
            frmSpdPreview preview(this);
            preview.setClsspdToPreview(m_cPrint.get());
            preview.exec();
        }
    } catch (...) {
        records::ReportRecordError(QStringLiteral("位置: frmBillDeta.PrintBill"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- layout

void frmBillDeta::PlaceBuddName() {
    lblBuddPrompt->adjustSize();
    lblBuddName->move(lblBuddPrompt->x() + lblBuddPrompt->width(), lblBuddPrompt->y());
    lblSelfPrompt->adjustSize();
    lblSelfName->move(lblSelfPrompt->x() + lblSelfPrompt->width(), lblSelfPrompt->y());
}

void frmBillDeta::PlaceItemCount() {
    const QFontMetrics metrics(font());
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const int left = lblBill[4]->x() + metrics.horizontalAdvance(lblBill[4]->text()) + gap;
    const int width = metrics.horizontalAdvance(QStringLiteral("99999")) + 2 * gap;
    lblItemSum->setGeometry(left, lblBill[4]->y(), width, lblBill[4]->height());
    lblItemUnit->setGeometry(left + width + gap, lblBill[4]->y(), metrics.horizontalAdvance(lblItemUnit->text()) + gap,
                             lblBill[4]->height());
    qv::ui::SetTextWhole(lblItemSum, lblItemSum->text());
}

void frmBillDeta::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const QRect unit = TwipsRect(0, 0, 120, 255);
    const int margin = unit.width();
    const int line = unit.height();
    tbrDetail->setGeometry(0, 0, w, tbrDetail->sizeHint().height());
    lblTitle->move((w - lblTitle->width()) / 2, lblTitle->y());
    const int gridTop = lblBuddPrompt->y() + line + margin;
    const int prompt = txtPrompt->sizeHint().height();
    const int gridBottom = h - prompt - 3 * line - 2 * margin;
    spdDeta->setGeometry(margin, gridTop, w - 2 * margin, std::max(40, gridBottom - gridTop));
    for (QLabel* label : {lblBill[4], lblItemSum, lblItemUnit, lblBill[5], lblSumA, lblBill[6], lblSumB, lblRed})
        label->move(label->x(), gridBottom + margin / 2);
    PlaceItemCount();
    lblFooter->setGeometry(margin, gridBottom + margin / 2 + line + 4, w - 2 * margin, line);
    txtPrompt->setGeometry(0, h - prompt, w, prompt);
    imgAudited->move(w - imgAudited->width() - 3 * margin, lblTitle->y() - 4);
    const QRect card = TwipsRect(0, 0, 3100, 3200);
    picCard->setGeometry(w - card.width() - 2 * margin, gridTop + margin, card.width(), card.height());
    PlaceBuddName();
}

QORVANE_REGISTER_WINDOW(frmBillDeta);
