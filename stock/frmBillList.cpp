/*
 * Lists the stock bills of one category in a read-only grid and runs the commands on its current
 * row. Setting the bill style picks the head and line tables and, the first time only, runs the
 * load, which queries this week's bills; the period options and the filter frame run the query
 * again, which refills the grid and keeps each row as read in m_read. New, properties, lines,
 * audit and delete act on the bill whose ID sits in hidden column 1 of the current row, and audit
 * and delete pass the row as read so that a bill changed elsewhere comes back as a clash. Changes
 * announced for the same head table reread or drop the matching row.
 */
#include "stock/frmBillList.h"

#include "common/Pictures.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryBase.h"
#include "platform/db/AccessFunctions.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"
#include "stock/clsBillTran.h"
#include "stock/frmBillShape.h"
#include "stock/modCircJob.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <cmath>
#include <limits>

using qv::ui::TwipsRect;
using qv::ui::TwipsSize;
using qv::ui::TwipsToPixels;

namespace stock {

namespace {

// One hook shared by every list: when set, it replaces the modal run of a bill's lines window;
// while empty, the lines window is run modally here.
frmBillList::DetailShow& detailShow() {
    static frmBillList::DetailShow show;
    return show;
}

// Colors passed to the grid as integers: rows whose state is not the unaudited caption are drawn
// in kRed.
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kBlack = 0;
// The state text column 5 shows for a bill not yet audited; any other state counts as audited for
// coloring and hiding.
const QString Unaudited = QStringLiteral("未审核");

// The select every query starts from: ID first, so it lands in hidden column 1, then the columns
// in the order LayColumns lays them, with the transaction and state names joined from the system
// tables. Callers append further And conditions, and a parameter for each ?.
QString BaseSql(const QString& headTable) {
    return QStringLiteral("Select x1.ID,x1.strSeqWater,x2.strName,x1.dtmBillDate,x3.strName,x1.strchecker,x1.dtmImpoDate,")
           + QStringLiteral(" x1.strRemark") + QStringLiteral(" From ") + headTable
           + QStringLiteral(" x1,tb_sys_Tran x2,tb_sys_BillStage x3")
           + QStringLiteral(" Where x1.intTranType=x2.id and  x1.intState=x3.ID");
}

// A right-aligned caption in twips, set 30 twips lower so its text lines up with the 315-high
// entry boxes placed at the same top.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top + 30, width, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Replaces the hook for all lists at once; an empty function brings back the modal default.
void frmBillList::SetDetailShow(DetailShow show) { detailShow() = std::move(show); }

frmBillList::frmBillList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBillList"));
    setWindowTitle(QStringLiteral("单据列表"));
    resize(sizeHint());
    // The subscription starts before any bill style is set; DocumentChanged ignores everything
    // until a head table is chosen.
    common::ListenToDocuments(this, [this](const QString& table, std::int32_t id, common::DocumentChange change) {
        DocumentChanged(table, id, change);
    });

    label1 = new QLabel(QStringLiteral("[日期条件]"), this);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setGeometry(TwipsRect(120, 390, 1000, 255));
    const QString captions[] = {QStringLiteral("本周单据"), QStringLiteral("本月单据"), QStringLiteral("本年单据"),
                                QStringLiteral("条件过滤")};
    // Four date options set 1200 twips apart from 1140; the index i is also the condition
    // QueryBills takes, and index 3 only reveals the filter frame.
    for (int i = 0; i < 4; ++i) {
        optCondition[i] = new qv::ctl::XPOptionProxy(this, QStringLiteral("optCondition%1").arg(i),
                                                     &qv::com::StoredDefaults());
        optCondition[i]->setCaption(captions[i]);
        optCondition[i]->move(1140 + i * 1200, 360, 1100, 300);
        qv::ui::Connect(optCondition[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optCondition_Click(i); });
    }

    lblBillType = new QLabel(QStringLiteral("单据类型"), this);
    lblBillType->setObjectName(QStringLiteral("lblBillType"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(common::Pictures::ProgramIcon()));
    Image1->setScaledContents(true);

    // Hidden until option 3 is chosen; its three boxes feed the LIKE conditions of query condition
    // 3.
    fraFilter = new QFrame(this);
    fraFilter->setObjectName(QStringLiteral("fraFilter"));
    fraFilter->setFrameShape(QFrame::StyledPanel);
    Caption(fraFilter, QStringLiteral("Label7"), QStringLiteral("流水号："), 60, 90, 800);
    txtSqlWater = new qv::ctl::vkEntryProxy(fraFilter, QStringLiteral("txtSqlWater"), &qv::com::StoredDefaults());
    txtSqlWater->setText(QString());
    txtSqlWater->move(900, 90, 1800, 315);
    Caption(fraFilter, QStringLiteral("Label6"), QStringLiteral("供应商："), 2760, 90, 800);
    txtName = new qv::ctl::vkEntryProxy(fraFilter, QStringLiteral("txtName"), &qv::com::StoredDefaults());
    txtName->setText(QString());
    txtName->move(3600, 90, 1800, 315);
    Caption(fraFilter, QStringLiteral("Label5"), QStringLiteral("制单人："), 5460, 90, 800);
    txtImporter = new qv::ctl::vkEntryProxy(fraFilter, QStringLiteral("txtImporter"), &qv::com::StoredDefaults());
    txtImporter->setText(QString());
    txtImporter->move(6300, 90, 1400, 315);
    cmdQuery = new qv::ctl::vkPressProxy(fraFilter, QStringLiteral("cmdQuery"), &qv::com::StoredDefaults());
    cmdQuery->setCaption(QString());
    cmdQuery->setPicture(common::Pictures::ProgramIcon().scaled(TwipsSize(255, 255)));
    cmdQuery->move(7800, 60, 420, 375);
    qv::ui::Connect(cmdQuery, &qv::ctl::vkPressProxy::Click, this, &frmBillList::cmdQuery_Click);
    fraFilter->setVisible(false);

    fraList = new QFrame(this);
    fraList->setObjectName(QStringLiteral("fraList"));
    spdList = new vaSpread(fraList);
    spdList->setObjectName(QStringLiteral("spdList"));

    chkHide = new QCheckBox(QStringLiteral("隐藏已审核单据"), this);
    chkHide->setObjectName(QStringLiteral("chkHide"));
    qv::ui::Connect(chkHide, &QCheckBox::clicked, this, &frmBillList::chkHide_Click);

    const QString buttons[] = {QStringLiteral("新建(&N)"), QStringLiteral("属性(&P)"), QStringLiteral("明细(&D)"),
                               QStringLiteral("审核(&A)"), QStringLiteral("删除(&D)"), QStringLiteral("关闭(&C)")};
    // Buttons 0 to 5 are new, properties, lines, audit, delete and close; cmdCommand_Click
    // switches on the same index.
    for (int i = 0; i < 6; ++i) {
        cmdCommand[i] = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCommand%1").arg(i),
                                                  &qv::com::StoredDefaults());
        cmdCommand[i]->setCaption(buttons[i]);
        qv::ui::Connect(cmdCommand[i], &qv::ctl::vkPressProxy::Click, this, [this, i] { cmdCommand_Click(i); });
    }

    qv::ctl::SetTabOrder({optCondition[0], optCondition[1], optCondition[2], optCondition[3], txtSqlWater, txtName,
                          txtImporter, cmdQuery, spdList, chkHide, cmdCommand[0], cmdCommand[1], cmdCommand[2],
                          cmdCommand[3], cmdCommand[4], cmdCommand[5]});

    // The grid as every list of bills shows it: read-only whole rows, the ID hidden.
    m_cSpread = std::make_unique<clsSpread>();
    // spdList is driven through m_cSpread from here on; the columns follow the select in BaseSql.
    m_cSpread->Attach(spdList);
    m_cSpread->LaySpd(0, 9, false);
    LayColumns(*m_cSpread, {
                               {QStringLiteral("ID"), 0},
                               {QStringLiteral("流水号"), 14},
                               {QStringLiteral("单据类型"), 10},
                               {QStringLiteral("单据日期"), 11},
                               {QStringLiteral("状态"), 8},
                               {QStringLiteral("审核人"), 10},
                               {QStringLiteral("制单时间"), 11},
                               {QStringLiteral("备注"), 24},
                           });
    // No rows until a query fills the grid.
    m_cSpread->setMaxRows(0);
    m_cSpread->setOperateMode(1);
    // Column 1 holds the ID that CurrentId and RowOf read.
    m_cSpread->HideCol(1);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, &frmBillList::m_cSpread_DblClick);
    // Starts on this week, the same condition Form_Load queries with.
    optCondition[0]->setValue(true);
    Form_Resize();
}

frmBillList::~frmBillList() = default;

QSize frmBillList::sizeHint() const { return TwipsSize(11400, 7200); }

void frmBillList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Lays the controls out in twips from the right and bottom edges. The inner width is held at no
// less than 3000 and the list's height at no less than 600, so a small window never gives negative
// sizes. Example: an 11400×7200 window gives an inner width of 11160 and a list 4980 high starting
// at 1290.
void frmBillList::Form_Resize() {
    const int width = qv::ui::PixelsToTwips(this->width());
    const int height = qv::ui::PixelsToTwips(this->height());
    const int inner = std::max(width - 240, 3000);
    Image1->setGeometry(TwipsRect(width - 660, 60, 480, 480));
    lblTitle->setGeometry(TwipsRect(width - 3900, 120, 3180, 420));
    lblBillType->setGeometry(TwipsRect(width - 4800, 270, 900, 255));
    fraFilter->setGeometry(TwipsRect(120, 720, inner, 495));
    fraList->setGeometry(TwipsRect(120, 1290, inner, std::max(height - 2220, 600)));
    spdList->setGeometry(0, 0, fraList->width(), fraList->height());
    chkHide->setGeometry(TwipsRect(120, height - 810, 2400, 300));
    // Six buttons set 1170 apart end 120 twips from the right edge: button 5 starts at width−1290
    // and button 0 at width−7140.
    for (int i = 0; i < 6; ++i) cmdCommand[i]->move(width - 120 - (6 - i) * 1170, height - 540, 1100, 390);
}

// Styles 1 and 4 share the in tables, 2 and 3 the out tables, and 5 the move tables.
void frmBillList::setBillStyle(std::int32_t value) {
    m_billStyle = value;
    // The category's tables; any other value keeps none.
    if (value == 1 || value == 4) {
        m_headTable = QStringLiteral("tb_Bill_In");
        m_lineTable = QStringLiteral("tb_Bill_InList");
    } else if (value == 2 || value == 3) {
        m_headTable = QStringLiteral("tb_Bill_Out");
        m_lineTable = QStringLiteral("tb_Bill_OutList");
    } else if (value == 5) {
        m_headTable = QStringLiteral("tb_Bill_Move");
        m_lineTable = QStringLiteral("tb_Bill_MoveList");
    }
    // Only the first style set loads; a later change of style leaves the grid as it is until the
    // next query.
    if (!m_loaded) Form_Load();
}

void frmBillList::Form_Load() {
    m_loaded = true;
    QueryBills(0);
    // Arrow keys move the current row from the start.
    spdList->setFocus(Qt::OtherFocusReason);
    // With no default depot, buttons 0 to 4 are disabled, which leaves only close.
    if (!modCircJob::HasDepot()) {
        modCommon::ShowMessage(QStringLiteral("未设置系统缺省库房，请于库房设置中设置相关信息再进行配件出入库操作。"), 64);
        for (int i = 0; i < 5; ++i) cmdCommand[i]->setEnabled(false);
    }
}

// Condition 0 is this week, 1 this month, 2 this year and 3 the filter boxes; any other value
// filters by style alone. Parameters are appended in the order their ? marks appear. With no head
// table set, nothing is queried.
void frmBillList::QueryBills(int condition) {
    if (m_headTable.isEmpty()) return;
    QString sql = BaseSql(m_headTable) + QStringLiteral(" And x1.intBillType = ?");
    qdb::Params params{qv::Variant(m_billStyle)};
    // The period filters name the year too: this week and this month of this year only.
    const QDate today = modMiniTools::Today();
    switch (condition) {
    case 0:
        sql += QStringLiteral(" And Datepart('ww',x1.dtmbilldate)=? And Datepart('yyyy',x1.dtmbilldate)=?");
        // The week number as qdb::WeekOfYear gives it, matched together with the year.
        params.emplace_back(qdb::WeekOfYear(today));
        params.emplace_back(today.year());
        break;
    case 1:
        sql += QStringLiteral(" And Datepart('m',x1.dtmbilldate)=? And Datepart('yyyy',x1.dtmbilldate)=?");
        params.emplace_back(today.month());
        params.emplace_back(today.year());
        break;
    case 2:
        sql += QStringLiteral(" And Datepart('yyyy',x1.dtmbilldate)=?");
        params.emplace_back(today.year());
        break;
    case 3: {
        // Typed text matches itself inside the wildcards.
        const std::pair<qv::ctl::vkEntryProxy*, const char*> filters[] = {
            {txtSqlWater, "x1.strSeqWater"}, {txtName, "x1.strBuddName"}, {txtImporter, "x1.strValue1"}};
        for (const auto& [box, column] : filters) {
            const QString text = box->Text().trimmed();
            if (text.isEmpty()) continue;
            // The typed text goes through LikeLiteral before the wildcards are added, and the
            // query declares the backslash as its escape character. Empty boxes add no condition,
            // so with all three empty the query lists every bill of the style.
            sql += QStringLiteral(" And ") + QLatin1String(column) + QStringLiteral(" like ? ESCAPE '\\'");
            params.emplace_back(QStringLiteral("%") + LikeLiteral(text) + QStringLiteral("%"));
        }
        break;
    }
    default:
        break;
    }
    sql += QStringLiteral(" Order by x1.strSeqWater");
    FillGrid(records::Db().CreaRS(sql, vkStore::WwForwardReadOnly, params));
}

// Clears the grid and resets every cell to black; a null recordset counts as zero rows.
void frmBillList::FillGrid(qv::ComPtr<qdb::Recordset> rs) {
    m_cSpread->ClearData(true, 1, 1, 0, 0, false);
    m_cSpread->SetForeColor(-1, -1, kBlack);
    const std::int32_t count = rs ? rs->RecordCount() : 0;
    m_cSpread->setMaxRows(count);
    m_read.Clear();
    if (count > 0) {
        m_cSpread->ClipRecordSet(rs.get(), 1, 1);
        m_read.Keep(rs.get());
    }
    // The row where the next added bill is appended: one past the last filled row.
    m_nNextRow = count + 1;
    ApplyHideAudited();
}

void frmBillList::ApplyHideAudited() {
    const bool hide = chkHide->isChecked();
    const std::int32_t rows = m_cSpread->MaxRows();
    for (std::int32_t row = 1; row <= rows; ++row) {
        // Each pass first shows again any row hidden before, so unticking the box shows every row.
        // Audited rows are then colored red, and hidden again only while the box is ticked.
        if (m_cSpread->RowHidden(row)) m_cSpread->VisibleRow(row, false);
        if (m_cSpread->GetText(row, 5) == Unaudited) continue;
        m_cSpread->ColorFont(row, -1, row, -1, kRed);
        if (hide) m_cSpread->VisibleRow(row, true);
    }
    // The row drawn current is the one the commands act on: a hidden row
    // cannot stay current.
    const std::int32_t now = m_cSpread->NowRow();
    // A visible current row stays current; otherwise the first visible row becomes current. When
    // every row is hidden, the current row is left as it was.
    if (now >= 1 && now <= rows && !m_cSpread->RowHidden(now)) return;
    for (std::int32_t row = 1; row <= rows; ++row) {
        if (m_cSpread->RowHidden(row)) continue;
        m_cSpread->GotoRow(row);
        break;
    }
}

void frmBillList::optCondition_Click(int index) {
    // Option 3 only shows the frame and runs no query; cmdQuery runs it.
    if (index == 3) {
        fraFilter->setVisible(true);
        return;
    }
    QueryBills(index);
    fraFilter->setVisible(false);
}

void frmBillList::cmdQuery_Click() { QueryBills(3); }

void frmBillList::chkHide_Click() { ApplyHideAudited(); }

// Returns 0 when no row is current or the cell holds no positive ID below the int32 maximum; a
// fraction is cut off, so 12.0 gives 12. Callers do nothing on 0.
std::int32_t frmBillList::CurrentId() const {
    const std::int32_t row = m_cSpread->NowRow();
    if (row < 1 || row > m_cSpread->MaxRows()) return 0;
    const double value = m_cSpread->GetDouble(row, 1);
    return value > 0 && value < std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(std::trunc(value))
                                                                         : 0;
}

// Rereads one bill and writes it over the given row, keeping the new read; a bill that is no
// longer found leaves the row untouched.
void frmBillList::ReadRow(std::int32_t row, std::int32_t id) {
    const auto rs = records::Db().CreaRS(BaseSql(m_headTable) + QStringLiteral(" And x1.ID = ?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(id)});
    if (!rs || rs->RecordCount() < 1) return;
    m_cSpread->ClipRecordSet(rs.get(), row, 1);
    m_read.Keep(rs.get());
    // In red as the query draws it; hidden only by the next query.
    if (m_cSpread->GetText(row, 5) != Unaudited) m_cSpread->ColorFont(row, -1, row, -1, kRed);
}

void frmBillList::cmdCommand_Click(int index) {
    if (index == 5) {
        // In the main window's workspace the frame around the window goes with it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
        return;
    }
    // A positive id from the shape dialog is appended as a new current row, and command 2 then
    // opens its lines.
    if (index == 0) {
        frmBillShape shape(this);
        shape.Form_Load();
        shape.setTranType(m_tranType);
        shape.setSaveMode(1);
        const std::int32_t id = shape.GetId();
        if (id > 0) {
            FillDictListAfterSaveAdd(id);
            cmdCommand_Click(2);
        }
        return;
    }

    // Commands 1 to 4 need a current bill; without one they do nothing.
    const std::int32_t id = CurrentId();
    if (id == 0) return;
    clsBillTran bill;
    bill.setBillType(m_billStyle);
    switch (index) {
    case 1: {
        // The bill's stored transaction type is read, so the properties dialog opens with the
        // bill's own type rather than the list's.
        bill.GetObjById(id);
        frmBillShape shape(this);
        shape.Form_Load();
        shape.setSaveMode(2);
        shape.setTranType(bill.TranType());
        shape.setID(id);
        shape.ShowModal();
        // Rereads the current row, which is the row the id was taken from.
        FillDictListAfterSaveEdit(id);
        break;
    }
    case 2: {
        // A QPointer, so that a window deleted when it closes leaves detail null instead of
        // dangling.
        QPointer<QWidget> detail = common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), this);
        if (!detail) return;
        detail->setWindowFlag(Qt::Dialog);
        detail->setProperty("BillStyle", m_billStyle);
        detail->setProperty("IdBill", id);
        if (detailShow()) {
            detailShow()(*detail);
        } else if (auto* dialog = qobject_cast<QDialog*>(detail.data())) {
            dialog->exec();
        } else {
            // A modal window that is no dialog: wait here until it closes.
            detail->setAttribute(Qt::WA_DeleteOnClose);
            detail->setWindowModality(Qt::ApplicationModal);
            QEventLoop loop;
            qv::ui::Connect(detail, &QObject::destroyed, &loop, &QEventLoop::quit);
            detail->show();
            loop.exec();
        }
        // Deletes the window whichever path showed it; when it deleted itself on close, the
        // pointer is already null and this does nothing.
        delete detail.data();
        // Refreshes the row after the lines window has closed.
        RefreshRowState(id);
        break;
    }
    case 3:
    case 4: {
        // The row follows what the record tells every list (DocumentChanged).
        // Audited or deleted over the bill as this list shows it: moved on
        // since (a second copy of the program), the list says so and shows
        // it as stored, before any question.
        records::RowAsRead read = m_read.Take(m_headTable, id);
        const std::int32_t result = index == 4 ? bill.DelBill(id, &read) : bill.Audit(id, &read);
        // Only -1, a clash, goes on; any other result ends here, and the row follows through
        // DocumentChanged.
        if (result != -1) break;
        // On a clash, AnswerClash gets handlers that reread the row or drop it as deleted; when it
        // returns false, the row is reread as stored.
        if (!records::AnswerClash(read, false, [this, id] { RefreshRowState(id); },
                                  [this, id] { DocumentChanged(m_headTable, id, common::DocumentChange::Deleted); }, {},
                                  {}, index == 4 ? QStringLiteral("没有删除") : QStringLiteral("没有审核")))
            RefreshRowState(id);
        break;
    }
    default:
        break;
    }
}

// A linear scan of column 1 that compares each cell exactly with id; returns 0 when the bill is
// not listed.
std::int32_t frmBillList::RowOf(std::int32_t id) const {
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row)
        if (m_cSpread->GetDouble(row, 1) == id) return row;
    return 0;
}

void frmBillList::DocumentChanged(const QString& table, std::int32_t id, common::DocumentChange change) {
    // Only the head table this list shows, with the table name compared case-insensitively.
    if (m_headTable.isEmpty() || table.compare(m_headTable, Qt::CaseInsensitive) != 0) return;
    const std::int32_t row = RowOf(id);
    if (row == 0) return;
    if (change == common::DocumentChange::Deleted) {
        m_read.Remove(id);
        // Rows beyond 16 bits are the grid's own to delete.
        vaSpread& grid = *m_cSpread->spdMain();
        grid.setRow(row);
        grid.Action(grid::ActionDeleteRow);
        // One row fewer, and m_nNextRow follows, so the next added bill still lands right after
        // the last row.
        grid.setMaxRows(grid.MaxRows() - 1);
        --m_nNextRow;
        return;
    }
    // Any other change rereads the bill into its row.
    ReadRow(row, id);
}

void frmBillList::RefreshRowState(std::int32_t id) {
    // The row as stored once the lines' window has closed: audited there,
    // it names the bill's auditor, not whoever only looked at its lines.
    if (m_headTable.isEmpty()) return;
    if (const std::int32_t row = RowOf(id)) ReadRow(row, id);
}

void frmBillList::m_cSpread_DblClick(int, int) { cmdCommand_Click(2); }

// Grows the grid by one row for the new bill. Example: with 5 rows, m_nNextRow is 6, so the grid
// takes 6 rows, the bill fills row 6 and becomes current, and m_nNextRow becomes 7.
void frmBillList::FillDictListAfterSaveAdd(std::int32_t id) {
    if (m_headTable.isEmpty()) return;
    const auto rs = records::Db().CreaRS(BaseSql(m_headTable) + QStringLiteral(" And x1.ID = ?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(id)});
    if (!rs || rs->RecordCount() < 1) return;
    m_cSpread->setMaxRows(m_nNextRow);
    m_cSpread->ClipRecordSet(rs.get(), m_nNextRow, 1);
    m_read.Keep(rs.get());
    m_cSpread->GotoRow(m_nNextRow);
    ++m_nNextRow;
}

// Writes the bill over the current row; nothing happens when no row is current or the bill is no
// longer found.
void frmBillList::FillDictListAfterSaveEdit(std::int32_t nId) {
    if (m_headTable.isEmpty()) return;
    const std::int32_t row = m_cSpread->NowRow();
    if (row < 1) return;
    const auto rs = records::Db().CreaRS(BaseSql(m_headTable) + QStringLiteral(" And x1.Id=?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(nId)});
    if (!rs || rs->RecordCount() < 1) return;
    m_cSpread->ClipRecordSet(rs.get(), row, 1);
    m_read.Keep(rs.get());
}

// Registers the list under its class name; the receipts view below sets transaction type 1, then
// bill style 1, whose setter picks the in tables and runs the first load.
QORVANE_REGISTER_WINDOW(frmBillList);
// As the menu's 配件入库 opens it.
QORVANE_REGISTER_WINDOW_VIEW(frmBillList, receipts, window.setTranType(1); window.setBillStyle(1);
                             window.setWindowTitle(QStringLiteral("单据列表 - 配件入库"));
                             window.lblTitle->setText(QStringLiteral("配件入库")));

} // namespace stock
