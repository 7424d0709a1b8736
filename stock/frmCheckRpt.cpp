#include "stock/frmCheckRpt.h"

#include "common/CloseQuestion.h"
#include "common/Pictures.h"
#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modGlobal.h"
#include "common/modMiniTools.h"
#include "common/modPopPart.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "masterdata/PickListRows.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"
#include "stock/TransBracket.h"
#include "stock/clsBillTran.h"
#include "stock/modCircSQL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStringList>
#include <cmath>
#include <vector>

namespace stock {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;

namespace {

constexpr std::int32_t Blue = 0xFF0000;   // &HBBGGRR: pure blue
constexpr std::int32_t Black = 0;
constexpr int BarHeight = 570;

const char* const Headers[] = {"IdIOS", "IdPart", "仓位", "配件代码", "配件名称", "产地",    "车系",
                               "车型",  "账面库存", "实际库存", "清点数", "单位", "ChgFlag"};
const double Widths[] = {6, 6, 8, 12, 18, 10, 8, 10, 9, 9, 9, 6, 4};

QLabel* Text(QWidget* parent, const QString& text, int left, int top, int width, const QString& name = QString()) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top, width, 255));
    return label;
}

qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, 90, 1100, 390);
    return button;
}

// One new unaudited stock-take bill of the depot; its id, or 0 and less
// when the header was not stored.
std::int32_t NewCheckBill(clsBillTran& bill, std::int32_t tranType, std::int32_t billType, const QString& name,
                          std::int32_t depotId, const QString& depotName) {
    const QString today = qv::DateText(modMiniTools::Today());
    bill.setBillType(billType);
    bill.setLngDepotId(depotId);
    bill.setTranType(tranType);
    bill.setStrSeqWater(modMiniTools::NewBillNumber(tranType, depotId));
    bill.setDtmBillDate(today);
    bill.setDtmimpoDate(today);
    bill.setStrRemark(name);
    bill.setStrType(name);
    bill.setIntState(1);
    bill.setStrSelfName(depotName);
    bill.setStrBuddName(depotName);
    bill.setStrValue1(gstrUserName);
    const QString blank = QStringLiteral(" ");
    bill.setStrValue2(blank);
    bill.setStrValue3(blank);
    bill.setStrValue4(blank);
    bill.setStrValue5(blank);
    return bill.Save(1);
}

// 实际库存 holds what the ledger keeps of a count: whole pieces from 0 to
// CountMax, as the bill its difference becomes posts them. A month whose
// counts an older file kept with a fraction shows them as stored (decimals
// 4), so that 生成单据 names such a count rather than rounding it unseen.
void SetCountColumn(clsSpread& spd, int decimals = modCircSQL::CountDecimals) {
    spd.SetCellType(-1, frmCheckRpt::ColFact, grid::CellTypeFloat);
    spd.SetColPrecision(frmCheckRpt::ColFact, decimals);
    spd.SetHAlign(-1, frmCheckRpt::ColFact, grid::HAlignRight);
    vaSpread& grid = *spd.spdMain();
    grid.setRow(-1);
    grid.setCol(frmCheckRpt::ColFact);
    grid.setTypeNumberMin(0);
    grid.setTypeNumberMax(modCircSQL::CountMax);
    // Typed, a count is whole pieces whatever the column shows.
    grid.setTypeNumberTypedDecPlaces(modCircSQL::CountDecimals);
}

} // namespace

frmCheckRpt::frmCheckRpt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCheckRpt"));
    setWindowTitle(QStringLiteral("盘点校对表"));
    resize(sizeHint());

    lblRptTitle = new QLabel(QStringLiteral("配件盘点校对表"), this);
    lblRptTitle->setObjectName(QStringLiteral("lblRptTitle"));
    lblRptTitle->setGeometry(TwipsRect(240, 150, 4000, 420));
    QFont titleFont = lblRptTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblRptTitle->setFont(titleFont);
    lblTitle = new QLabel(QStringLiteral("盘点校对表"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(common::Pictures::ProgramIcon()));
    Image1->setScaledContents(true);

    Text(this, QStringLiteral("当前仓库:"), 240, 720, 900);
    lblDepot = Text(this, QString(), 1140, 720, 1800, QStringLiteral("lblDepot"));
    Text(this, QStringLiteral("当前会计月份:"), 3000, 720, 1260);
    lblFiscMonth = Text(this, QString(), 4260, 720, 1500, QStringLiteral("lblFiscMonth"));
    Text(this, QStringLiteral("   可先打印校对单用于盘点，录入后生成实际盘点单。"), 5800, 720, 5200);

    cboOrder = new qv::ctl::uComboBoxProxy(this, QStringLiteral("cboOrder"), &qv::com::StoredDefaults());
    cboOrder->move(240, 1080, 1800, 300);
    chkHideZero = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkHideZero"), &qv::com::StoredDefaults());
    chkHideZero->setCaption(QStringLiteral("过滤库存为零的配件"));
    chkHideZero->move(2220, 1100, 2200, 255);
    chkPrint = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkPrint"), &qv::com::StoredDefaults());
    chkPrint->setCaption(QStringLiteral("打印样式(&P)"));
    chkPrint->move(4560, 1100, 1700, 255);
    Text(this, QStringLiteral("查项目(按F1)"), 6420, 1100, 1400);
    lblCount = Text(this, QString(), 7800, 1100, 2400, QStringLiteral("lblCount"));

    spdList = new vaSpread(this);
    spdList->setObjectName(QStringLiteral("spdList"));

    fraButtons = new QWidget(this);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    QLabel* lblDraft = Text(fraButtons, QStringLiteral("草表处理(&D):"), 60, 160, 1300);
    cmdSave = Button(fraButtons, QStringLiteral("cmdSave"), QStringLiteral("保存草稿"), 1380);
    cmdPrint = Button(fraButtons, QStringLiteral("cmdPrint"), QStringLiteral("打印草稿"), 2540);
    cmdExport = Button(fraButtons, QStringLiteral("cmdExport"), QStringLiteral("生成单据"), 3700);
    lblDraft->setBuddy(cmdSave->widget());
    fraRight = new QWidget(fraButtons);
    fraRight->setObjectName(QStringLiteral("fraRight"));
    fraRight->setGeometry(TwipsRect(0, 0, 1200, BarHeight));
    cmdClose = Button(fraRight, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), 0);

    qv::ui::Connect(cboOrder, &qv::ctl::uComboBoxProxy::Click, this, &frmCheckRpt::cboOrder_Click);
    qv::ui::Connect(chkHideZero, &qv::ctl::vkTickProxy::Click, this, &frmCheckRpt::chkHideZero_Click);
    qv::ui::Connect(chkPrint, &qv::ctl::vkTickProxy::Click, this, &frmCheckRpt::chkPrint_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmCheckRpt::cmdSave_Click);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmCheckRpt::cmdPrint_Click);
    qv::ui::Connect(cmdExport, &qv::ctl::vkPressProxy::Click, this, &frmCheckRpt::cmdExport_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmCheckRpt::cmdClose_Click);

    // The grid's design: thirteen columns, five frozen, the count columns editable.
    m_spdQuery = std::make_unique<clsSpread>();
    m_spdQuery->Attach(spdList);
    m_spdQuery->setMaxCols(ColChgFlag);
    m_spdQuery->setMaxRows(0);
    for (int c = ColIdIOS; c <= ColChgFlag; ++c) {
        m_spdQuery->SetText(0, c, QString::fromUtf8(Headers[c - 1]));
        m_spdQuery->SetColWidth(c, Widths[c - 1]);
    }
    m_spdQuery->LaySpd(10, 9, false);
    m_spdQuery->setOperateMode(2);
    m_spdQuery->LaySpd(10, 9, false);
    for (int c = ColIdIOS; c <= ColBook; ++c) m_spdQuery->LockCol(c);
    m_spdQuery->LockCol(ColUnit);
    m_spdQuery->LockCol(ColChgFlag);
    // A count is a figure, taken as the bills' 数量 takes one: refused at the
    // cell, in words, typed or pasted alike.
    SetCountColumn(*m_spdQuery);
    m_spdQuery->SetHAlign(-1, ColBook, grid::HAlignRight);
    // A count beyond the most the cell takes is refused as the cell refuses a
    // letter or a fraction: in the program's own words, naming 实际库存.
    qv::ui::Connect(m_spdQuery.get(), &clsSpread::EditRefused, m_spdQuery.get(),
                    [this](int col, int row, const QString& text) {
                        const std::optional<double> count = qv::FigureValue(qv::PlainAmount(text.trimmed()));
                        if (col != ColFact || !count || *count <= modCircSQL::CountMax)
                            return m_spdQuery->SayEditRefused(col, row, text);
                        qv::ui::SayRefused(spdList, qv::ui::EntryRefusal::TooLarge,
                                           {m_spdQuery->GetText(0, ColFact), modCircSQL::CountDecimals, false});
                    });
    m_spdQuery->SetFrozen(5, 0);
    // The keys are the window's own; the tally column shows with the print style.
    m_spdQuery->HideCol(ColIdIOS);
    m_spdQuery->HideCol(ColIdPart);
    m_spdQuery->HideCol(ColChgFlag);
    m_spdQuery->HideCol(ColTally);
    qv::ui::Connect(m_spdQuery.get(), &clsSpread::Change, this, &frmCheckRpt::m_spdQuery_Change);
    m_rows = std::make_unique<masterdata::PickListRows>(*m_spdQuery, *spdList);
    m_rows->SetWidenToText(true);
    qv::ui::Connect(m_rows.get(), &masterdata::PickListRows::BlockRead, this, &frmCheckRpt::ShowCount);
    qv::ui::Connect(spdList, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { m_rows->BeforeKey(keyCode, shift); });

    // F1 belongs to this window before its controls and the main window's help.
    qApp->installEventFilter(this);
}

frmCheckRpt::~frmCheckRpt() {
    qApp->removeEventFilter(this);
    modGlobal::UnloadGuage();
}

QSize frmCheckRpt::sizeHint() const { return qv::ui::TwipsSize(12000, 7800); }

void frmCheckRpt::setDepotId(std::int32_t value) {
    m_depotId = value;
    if (!m_loaded) Form_Load();
    else RefreshList();
}

void frmCheckRpt::setDepotName(const QString& value) {
    m_depotName = value;
    lblDepot->setText(value);
}

void frmCheckRpt::Form_Load() {
    m_loaded = true;
    lblDepot->setText(m_depotName);
    const char* const orders[] = {"仓位", "配件代码", "配件名称"};
    for (int i = 0; i < 3; ++i) {
        cboOrder->AddItem(QString::fromUtf8(orders[i]));
        cboOrder->SetItemData(i, i);
    }
    cboOrder->setListIndex(0);   // its Click refreshes the sheet
}

void frmCheckRpt::ReportError(const QString& routine) {
    modCommon::ShowMessage(records::ErrorText(records::CurrentError(), QStringLiteral("位置: frmCheckRpt.") + routine),
                           48);
}

void frmCheckRpt::RefreshList() {
    try {
        lblFiscMonth->setText(modCircSQL::TakeDepotCurrMonth(m_depotId, m_year, m_month, m_depotRead));
        modGlobal::ShowGuage(0, 0, QStringLiteral("正在..."), 0, false);
        m_spdQuery->ClearData(true, 1, 1, 0, 0, false);
        m_spdQuery->setMaxRows(0);
        // Rows come in black, whatever a row at that place showed before:
        // new rows take the columns' colour.
        m_spdQuery->ColorFont(-1, -1, -1, -1, Black);
        const int index = cboOrder->ListIndex();
        const auto order = static_cast<std::int16_t>(index < 0 ? 0 : cboOrder->ItemData(index));
        m_shownOrder = index;
        m_shownHideZero = chkHideZero->Value();
        SetCountColumn(*m_spdQuery, modCircSQL::HasFractionalCount(m_depotId, m_year, m_month)
                                        ? 4
                                        : modCircSQL::CountDecimals);
        const records::Statement st =
            modCircSQL::CheckListStatement(m_depotId, m_year, m_month, order, m_shownHideZero == 1);
        // A failed query has shown its message; the sheet stays empty.
        m_rows->Start(st.sql, st.params);
        ShowCount();
    } catch (...) {
        modGlobal::HideGuage();
        ReportError(QStringLiteral("RefreshList"));
        return;
    }
    modGlobal::HideGuage();
}

// The count grows with the rows read; it is the sheet's own once they are all in.
void frmCheckRpt::ShowCount() {
    lblCount->setText(QStringLiteral("共：") + QString::number(m_spdQuery->MaxRows()) + QStringLiteral(" 项"));
}

void frmCheckRpt::ReadAll() { m_rows->ReadAll(); }

bool frmCheckRpt::ListComplete() const { return m_rows->Complete(); }

// A refresh reads the counts from the ledger again: typed ones not yet
// saved are asked about first, and 取消 keeps the sheet as it is, with the
// order and the filter it was read by.
void frmCheckRpt::cboOrder_Click() {
    if (m_keepingSheet) return;
    if (!MayDropCounts()) {
        m_keepingSheet = true;
        cboOrder->setListIndex(m_shownOrder);
        m_keepingSheet = false;
        return;
    }
    RefreshList();
}

void frmCheckRpt::chkHideZero_Click() {
    if (!MayDropCounts()) {
        chkHideZero->setValue(m_shownHideZero);
        return;
    }
    RefreshList();
}

bool frmCheckRpt::HasUnsavedCounts() {
    if (spdList->IsEditing()) spdList->SetEditing(false);
    return m_spdQuery->XFindInCol(ColChgFlag, qv::Variant(QStringLiteral("1"))) > 0;
}

bool frmCheckRpt::MayDropCounts() {
    return modCommon::MayCloseUnsaved(HasUnsavedCounts(), [this] { return SaveDraft(); });
}

void frmCheckRpt::closeEvent(QCloseEvent* event) {
    if (!MayDropCounts()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmCheckRpt::chkPrint_Click() {
    m_spdQuery->VisibleCol(ColTally, chkPrint->Value() != 1);
}

void frmCheckRpt::m_spdQuery_Change(int, int row) {
    if (row < 1) return;
    m_spdQuery->SetText(row, ColChgFlag, QStringLiteral("1"));
    m_spdQuery->ColorFont(row, -1, row, -1, Blue);
}

void frmCheckRpt::cmdSave_Click() { SaveDraft(); }

bool frmCheckRpt::SaveDraft() {
    const int saved = SaveCounts();
    if (saved == SaveFailed) modCommon::ShowMessage(QStringLiteral("盘点草稿保存失败，请重试。"), 48);
    else if (saved == SaveDone) modCommon::ShowMessage(QStringLiteral("盘点草稿保存成功。"), 64);
    return saved == SaveDone;
}

std::vector<std::int32_t> frmCheckRpt::ChangedRows() const {
    // Straight from the grid's texts: a sheet of tens of thousands of rows
    // is looked through at once, whatever few of them were counted.
    std::vector<std::int32_t> changed;
    const std::int32_t rows = spdList->MaxRows();
    QString flag;
    for (std::int32_t row = 1; row <= rows; ++row)
        if (spdList->GetText(ColChgFlag, row, flag) && qv::Val(flag) > 0) changed.push_back(row);
    return changed;
}

int frmCheckRpt::SaveCounts() {
    // The whole sheet first: its read does not run on inside the save.
    ReadAll();
    clsSpread& spd = *m_spdQuery;
    const std::vector<std::int32_t> changed = ChangedRows();
    const auto count = static_cast<std::int32_t>(changed.size());
    std::vector<std::int32_t> saved;
    int written = 0;
    const std::int32_t step = count > 500 ? count / 500 : 1;
    if (CountRefusedIn(changed, true)) return SaveError;
    modGlobal::ShowGuage(count, 0, QStringLiteral("正在..."), 0, true);
    try {
        // Every changed count or none: a row that cannot be written cancels
        // the save. The counts belong to the month the sheet was read in:
        // carried over since, none lands on a closed month's rows.
        written = WriteInMonth([&]() -> std::int32_t {
            for (std::int32_t i = 0; i < count; ++i) {
                const std::int32_t row = changed[static_cast<std::size_t>(i)];
                const auto id = static_cast<std::int32_t>(spd.GetDouble(row, ColIdIOS));
                if (!modCircSQL::UpdateQuanFact(id, spd.GetFigure(row, ColFact).value_or(-1))) return -1;
                saved.push_back(row);
                // The bar's maximum would close the window before the last row;
                // each move repaints, so many counts move it in 500 steps at most.
                if (i + 1 < count && (i + 1) % step == 0) modGlobal::SetGuageValue(i + 1);
            }
            return 1;
        });
    } catch (...) {
        modGlobal::HideGuage();
        ReportError(QStringLiteral("cmdSave_Click"));
        return SaveError;
    }
    modGlobal::HideGuage();
    if (written == MonthMoved) {
        MonthMovedOn(true);
        return SaveMonthMoved;
    }
    if (written < 1) return SaveFailed;
    // Saved rows go black, neighbours together as one block.
    for (std::size_t i = 0; i < saved.size();) {
        std::size_t j = i;
        while (j + 1 < saved.size() && saved[j + 1] == saved[j] + 1) ++j;
        for (std::size_t k = i; k <= j; ++k) spd.SetText(saved[k], ColChgFlag, QStringLiteral("0"));
        spd.ColorFont(saved[i], -1, saved[j], -1, Black);
        i = j + 1;
    }
    return SaveDone;
}

int frmCheckRpt::WriteInMonth(const std::function<std::int32_t()>& write) {
    TransBracket bracket;
    if ((m_depotRead.Holds(m_depotId) ? m_depotRead.WriteOver(write) : write()) < 1) {
        if (m_depotRead.Clash() == records::RowClash::None) return 0;
        // Said by the caller once the bracket has let go of the file.
        bracket.Cancel();
        return MonthMoved;
    }
    return bracket.Commit() ? 1 : 0;
}

void frmCheckRpt::PrintCheckList() {
    clsSpread& spd = *m_spdQuery;
    spd.SetPageHeader(lblTitle->text(), QString(), QString(), QStringLiteral("黑体"), 14.25f, lblCount->text(), QString(),
                      QString(), QStringLiteral("宋体"), 10.0f);
    spd.SetPageFooter(QStringLiteral("报表打印：") + gstrUserName,
                      QStringLiteral("打印时间：") + qv::DateText(modMiniTools::Today()), QStringLiteral("Page"),
                      QStringLiteral("宋体"), 10.0f, false);
    spd.SetPageMargin(1, 1, 1, 1);
    spd.SetPageOrientation(1);
}

void frmCheckRpt::cmdPrint_Click() {
    ReadAll();
    try {
        // The job takes the report paper; the sheet's own portrait orientation, set last, decides.
        if (modAPI::SetPrinterPaper(m_spdQuery->PrintJob(), 2, modCommon::GetPaperIndex(1)) == -2) return;
        PrintCheckList();
        m_spdQuery->spdMain()->setPrintRowsWhole(true);
        frmSpdPreview preview(this);
        preview.setClsspdToPreview(m_spdQuery.get());
        preview.exec();
    } catch (...) {
        modCommon::ShowMessage(QStringLiteral("打印时出错，请检查打印机状态。"), 48, QStringLiteral("错误"));
    }
}

void frmCheckRpt::cmdExport_Click() { CreateCheckBills(); }

bool frmCheckRpt::MonthMovedOn(bool compared) {
    if (!compared) {
        if (!m_depotRead.Holds(m_depotId)) return false;
        if (m_depotRead.Compare() == records::RowClash::None) return m_depotRead.Failed();
    }
    if (m_depotRead.Clash() == records::RowClash::None) return false;
    // Saved counts are the clerk's as much as typed ones: the new month's
    // rows start at the book, and the draft would stay on the closed rows
    // where nothing reads it again.
    ReadAll();
    const std::vector<TypedCount> typed = TypedCounts();
    const bool edited = !typed.empty();
    // Either way the sheet is the stored month's, so that the next 生成单据
    // goes over the month the clerk now sees; kept, the counts typed stay.
    const bool readAgain = records::SayClash(m_depotRead, true, edited);
    RefreshList();
    if (!readAgain) PutCounts(typed);
    return true;
}

std::vector<frmCheckRpt::TypedCount> frmCheckRpt::TypedCounts() {
    if (spdList->IsEditing()) spdList->SetEditing(false);
    std::vector<TypedCount> typed;
    clsSpread& spd = *m_spdQuery;
    for (std::int32_t row = 1; row <= spd.MaxRows(); ++row) {
        const bool changed = spd.GetDouble(row, ColChgFlag) > 0;
        if (changed
            || modCircSQL::Round4(spd.GetFigure(row, ColFact).value_or(0)) != modCircSQL::Round4(spd.GetDouble(row, ColBook)))
            typed.push_back({spd.GetText(row, ColIdPart), spd.GetText(row, ColCode), spd.GetText(row, ColFact),
                             spd.GetText(row, ColTally), changed});
    }
    return typed;
}

void frmCheckRpt::PutCounts(const std::vector<TypedCount>& typed) {
    if (typed.empty()) return;
    ReadAll();
    QStringList gone;
    for (const TypedCount& count : typed) {
        const std::int32_t row = m_spdQuery->FindInCol(ColIdPart, qv::Variant(count.part));
        if (row < 1) {
            gone << count.code;
            continue;
        }
        if (!count.typed
            && modCircSQL::Round4(m_spdQuery->GetFigure(row, ColFact).value_or(0))
                   == modCircSQL::Round4(qv::Val(count.fact)))
            continue;
        m_spdQuery->SetText(row, ColFact, count.fact);
        m_spdQuery->SetText(row, ColTally, count.tally);
        m_spdQuery_Change(ColFact, row);
    }
    // A part no longer on the sheet (no ledger row in the month, or
    // filtered out) cannot keep its count: said, not dropped unseen. Said
    // straight through the program's box: the clash just told leaves out
    // the failure messages of its action, and this is none of them.
    if (!gone.isEmpty())
        qv::ui::ShowProgramMessage(QStringLiteral("配件") + gone.join(QStringLiteral("、")) +
                                       QStringLiteral("不在当前会计月份的盘点表中，录入的实际库存没有保留。"),
                                   48, QStringLiteral("提示"));
}

bool frmCheckRpt::CountRefused(bool markedOnly) {
    if (markedOnly) return CountRefusedIn(ChangedRows(), true);
    std::vector<std::int32_t> rows(static_cast<std::size_t>(std::max(m_spdQuery->MaxRows(), 0)));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::int32_t>(i + 1);
    return CountRefusedIn(rows, false);
}

bool frmCheckRpt::CountRefusedIn(const std::vector<std::int32_t>& rows, bool markedOnly) {
    clsSpread& spd = *m_spdQuery;
    for (const std::int32_t row : rows) {
        const std::optional<double> figure = spd.GetFigure(row, ColFact);
        if (figure && modCircSQL::CountFits(*figure)) continue;
        // A count equal to its book makes no line: a book below zero carried
        // into the month stands as its count until the part is counted.
        if (!markedOnly && figure
            && modCircSQL::Round4(*figure) == modCircSQL::Round4(spd.GetDouble(row, ColBook)))
            continue;
        const qv::ui::RefusedField field{spd.GetText(0, ColFact), modCircSQL::CountDecimals, false};
        QString why;
        if (!figure) why = qv::ui::RefusalText(qv::ui::EntryRefusal::Illegal, field);
        else if (*figure < 0) why = qv::ui::RefusalText(qv::ui::EntryRefusal::Negative, field);
        else if (*figure > modCircSQL::CountMax) why = field.name + QStringLiteral("过大！");
        else why = qv::ui::RefusalText(qv::ui::EntryRefusal::Decimals, field);
        modCommon::ShowMessage(QStringLiteral("第") + QString::number(row) + QStringLiteral("行配件")
                                   + spd.GetText(row, ColCode) + QStringLiteral("的") + why,
                               48);
        spd.GotoCell(row, ColFact);
        return true;
    }
    return false;
}

QStringList frmCheckRpt::UnauditedCheckBills() const {
    QStringList numbers;
    for (const QString& table : {QStringLiteral("tb_Bill_In"), QStringLiteral("tb_Bill_Out")}) {
        const auto rs = records::Db().CreaRS(QStringLiteral("SELECT intTranType, strSeqWater FROM ") + table
                                                 + QStringLiteral(" WHERE intTranType IN (4, 5) And intState < 2 "
                                                                  "And lngDepotId = ? ORDER BY ID"),
                                             vkStore::WwForwardReadOnly, {qv::Variant(m_depotId)});
        if (!rs) records::RaiseObjectNotSet();
        for (; !rs->Eof(); rs->MoveNext())
            numbers << (rs->Value(0).toLong() == 4 ? QStringLiteral("盘盈入库单") : QStringLiteral("盘亏出库单"))
                           + rs->Value(1).toTextOrEmpty();
    }
    return numbers;
}

void frmCheckRpt::SayUnauditedCheckBills(const QStringList& numbers) {
    modCommon::ShowMessage(QStringLiteral("本库房还有未审核的盘点单据：") + numbers.join(QStringLiteral("、"))
                               + QStringLiteral("。\r\n它们审核后才计入账面库存，请先审核或删除它们再生成单据，"
                                                "以免同一盘盈、盘亏计入两次。没有生成单据。"),
                           48, QStringLiteral("提示"));
}

void frmCheckRpt::CreateCheckBills() {
    // The sheet is of the open month it was read in: no question for bills
    // that would be refused.
    if (MonthMovedOn()) return;
    // A stock-take bill not yet audited holds differences the book does not
    // show yet: bills made again from the same counts would post them twice.
    try {
        const QStringList standing = UnauditedCheckBills();
        if (!standing.isEmpty()) {
            SayUnauditedCheckBills(standing);
            return;
        }
    } catch (...) {
        ReportError(QStringLiteral("CreateCheckBills"));
        return;
    }
    // A book an older file kept with a fraction of a piece is counted back
    // to whole pieces: such parts are named before anything is made, with
    // the line each will have.
    ReadAll();
    const QStringList fractional = FractionalBooks();
    const QString question = QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？");
    if (modCommon::ShowMessage(fractional.isEmpty() ? question : FractionalBooksText(fractional) + QStringLiteral("\r\n") + question,
                               292, QStringLiteral("提示"))
        == 7)
        return;
    if (ExportBills())
        modCommon::ShowMessage(QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。"), 64);
}

bool frmCheckRpt::ExportBills() {
    ReadAll();   // the bills are made from every row, and no read may stay open across them
    clsSpread& spd = *m_spdQuery;
    if (CountRefused(false)) return false;
    std::vector<MovedBook> moved;
    QStringList standing;
    bool none = false;
    int made = 0;
    try {
        // The bills with every line and their totals, or nothing: no empty
        // or half-filled bill may stay behind. The depot's open month is
        // compared again with the write lock held: carried over while the
        // question was up, no bill is made.
        made = WriteInMonth([&]() -> std::int32_t {
            // The counts were taken against the book the sheet shows: a bill
            // audited elsewhere since it was read has moved the book, and a
            // bill made from the count would then be wrong. Nothing is made;
            // the sheet shows the new book once the lock is let go.
            // One made elsewhere while the question stood: nothing is made.
            standing = UnauditedCheckBills();
            if (!standing.isEmpty()) return -1;
            const QHash<std::int32_t, double> books = modCircSQL::GetCheckBooks(m_depotId, m_year, m_month);
            struct CheckLine {
                std::int32_t row;
                std::int32_t part;
                double quantity;
            };
            std::vector<CheckLine> lines[2];   // surplus, loss
            for (std::int32_t row = 1; row <= spd.MaxRows(); ++row) {
                // Counts are compared as stored quantities, at four decimals.
                const double counted = modCircSQL::Round4(spd.GetFigure(row, ColFact).value_or(0));
                const double book = modCircSQL::Round4(spd.GetDouble(row, ColBook));
                const auto stored = books.constFind(static_cast<std::int32_t>(spd.GetDouble(row, ColIdIOS)));
                if (stored != books.cend() && modCircSQL::Round4(*stored) != book) {
                    moved.push_back({row, modCircSQL::Round4(*stored)});
                    continue;
                }
                // A book an older file kept with a fraction is counted back to
                // whole pieces (a count is whole: CountRefused has seen to it).
                if (counted == book) continue;
                lines[counted > book ? 0 : 1].push_back(
                    {row, static_cast<std::int32_t>(spd.GetDouble(row, ColIdPart)),
                     modCircSQL::Round4(std::fabs(counted - book))});
            }
            if (!moved.empty()) return -1;
            // No count differs from its book: no bill is needed, and none
            // without lines is made.
            none = lines[0].empty() && lines[1].empty();
            if (none) return -1;

            const QString tables[2] = {QStringLiteral("tb_bill_inlist"), QStringLiteral("tb_bill_outlist")};
            for (int k = 0; k < 2; ++k) {
                if (lines[k].empty()) continue;
                clsBillTran bill;
                const bool surplus = k == 0;
                if (NewCheckBill(bill, surplus ? 4 : 5, surplus ? 1 : 2,
                                 surplus ? QStringLiteral("盘盈入库") : QStringLiteral("盘亏出库"), m_depotId, m_depotName)
                    <= 0) {
                    modCommon::ShowMessage(surplus ? QStringLiteral("导出盘盈信息出现问题，请联系软件开发商！")
                                                   : QStringLiteral("导出盘亏信息出现问题，请联系软件开发商！"),
                                           48);
                    return -1;
                }
                qv::Currency total, cost;
                std::int32_t serial = 0;
                for (const CheckLine& line : lines[k]) {
                    const qv::Currency price =
                        qv::Currency::fromDouble(modCircSQL::GetCostPrice(m_depotId, line.part));
                    // The line keeps the part's shelf, which its audit writes back.
                    if (!modCircSQL::AddBillDeta(++serial, bill.ID(), line.part, line.quantity, price, price,
                                                 tables[k], spd.GetText(line.row, ColShelf))) {
                        modCommon::ShowMessage(QStringLiteral("项目的第") + QString::number(line.row)
                                                   + QStringLiteral("行") + QStringLiteral("出现问题，请检查！"),
                                               0);
                        return -1;
                    }
                    // The bill's total is what its lines show and print: each to the cent.
                    total += modCircSQL::CheckLineSum(price, line.quantity)
                                 .rounded(2, qv::Currency::Rounding::HalfAwayFromZero);
                    cost += modCircSQL::LineAmount(price.toDouble(), line.quantity);
                }
                // The header as just stored (a reload would trim the single
                // blanks of the free fields away), with its totals: the cost
                // to the cent a line, as posting and the bill window count it.
                bill.setCurPaySum(total);
                bill.setCurCostSum(cost);
                // The record class has shown why a total was not written.
                if (bill.Save(2) < 1) return -1;
            }
            return 1;
        });
    } catch (...) {
        ReportError(QStringLiteral("CreateCheckBills"));
        return false;
    }
    if (made == MonthMoved) MonthMovedOn(true);
    if (!standing.isEmpty()) SayUnauditedCheckBills(standing);
    if (!moved.empty()) ShowMovedBooks(moved);
    if (none)
        modCommon::ShowMessage(QStringLiteral("盘点表中实际库存与账面库存全部相符，没有需要生成的盘盈、盘亏单。"), 64,
                               QStringLiteral("提示"));
    return made == 1;
}

QStringList frmCheckRpt::FractionalBooks() {
    clsSpread& spd = *m_spdQuery;
    QStringList parts;
    for (std::int32_t row = 1; row <= spd.MaxRows(); ++row) {
        const double book = modCircSQL::Round4(spd.GetDouble(row, ColBook));
        if (modCircSQL::IsWholeQuantity(book)) continue;
        const double counted = modCircSQL::Round4(spd.GetFigure(row, ColFact).value_or(0));
        if (counted == book) continue;
        const QString line = counted > book ? QStringLiteral("盘盈") : QStringLiteral("盘亏");
        parts << QStringLiteral("第") + QString::number(row) + QStringLiteral("行配件") + spd.GetText(row, ColCode)
                     + QStringLiteral("：账面库存") + qv::FormatGeneral(book) + QStringLiteral("，实际库存")
                     + qv::FormatGeneral(counted) + QStringLiteral("，") + line
                     + qv::FormatGeneral(modCircSQL::Round4(std::fabs(counted - book)));
    }
    return parts;
}

QString frmCheckRpt::FractionalBooksText(const QStringList& parts) {
    return QStringLiteral("以下配件的账面库存不是整数（较早版本留下的零头），将按实际库存生成盘盈、盘亏单，"
                          "审核后账面库存成为整数：\r\n")
           + parts.join(QStringLiteral("\r\n"));
}

void frmCheckRpt::ShowMovedBooks(const std::vector<MovedBook>& moved) {
    clsSpread& spd = *m_spdQuery;
    QStringList parts;
    for (const MovedBook& m : moved) {
        const QString book = qv::FormatGeneral(m.book);
        parts << spd.GetText(m.row, ColCode) + QStringLiteral(" ") + spd.GetText(m.row, ColName)
                     + QStringLiteral("：账面库存 ") + spd.GetText(m.row, ColBook) + QStringLiteral(" → ") + book;
        // The count typed stays as it is: only the book moves.
        spd.SetText(m.row, ColBook, book);
    }
    modCommon::ShowMessage(QStringLiteral("读取盘点表之后，以下配件的账面库存已经变动，没有生成单据：\r\n")
                               + parts.join(QStringLiteral("\r\n"))
                               + QStringLiteral("\r\n盘点表现在显示新的账面库存，请核对实际库存后再生成单据。"),
                           48, QStringLiteral("提示"));
}

void frmCheckRpt::FindPart() {
    // A count typed into the cell being edited is kept before the finder opens.
    if (spdList->IsEditing()) spdList->SetEditing(false);
    QString name;
    const std::int32_t id = modPopPart::PickPart(QString(), name, 0, m_depotId, true);
    if (id == 0) return;
    ReadAll();
    const std::int32_t row = m_spdQuery->FindInCol(ColIdPart, qv::Variant(QString::number(id)));
    if (row > 0) {
        // The clerk counts by keyboard: the keys go on in the row's count.
        spdList->TakeKeysAtRow(row);
        return;
    }
    modCommon::ShowMessage(QStringLiteral("未找到目标“") + name + QStringLiteral("”"), 64);
}

bool frmCheckRpt::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
            if (type == QEvent::ShortcutOverride) {
                event->accept();   // the key comes as a key press, not as the help shortcut
                return false;
            }
            FindPart();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCheckRpt::cmdClose_Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmCheckRpt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());
    Image1->setGeometry(TwipsRect(w - 600, 60, 480, 480));
    lblTitle->setGeometry(TwipsRect(w - 3000, 225, 2300, 300));

    const int left = 120, top = 1500;
    const int barTop = h - 2 * BarHeight;
    const int width = w - left - 300;
    if (width <= 0) return;
    fraButtons->setGeometry(TwipsRect(left, barTop, width, BarHeight));
    fraRight->move(qv::ui::TwipsToPixels(width - 1200 - 120), 0);
    if (barTop - top > 0) spdList->setGeometry(TwipsRect(left, top, width, barTop - top));
}

QORVANE_REGISTER_WINDOW(frmCheckRpt);
QORVANE_REGISTER_WINDOW_VIEW(frmCheckRpt, depot, window.setDepotId(1); window.setDepotName(QStringLiteral("主仓库")));

} // namespace stock
