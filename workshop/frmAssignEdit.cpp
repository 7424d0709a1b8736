/*
 * Dispatches workers to one repair line of an order. The combo lists the order's lines, the three
 * labels show the chosen line's base, added and to-dispatch hours, and the grid holds one row per
 * worker with code, name, assign date, hours credited and finish date. Choosing a line shows it,
 * records those hours in m_lineRead and reloads the worker rows. A save checks that the order
 * still takes hours and that the credited sum fits the hours to dispatch. Then, in one
 * transaction, it compares the line with what was read, lets the grid write each row through
 * m_cWorkerFace_UpdateRowData, and commits; m_refused and m_writeFailed carry what a row write met
 * back to the save.
 */
#include "workshop/frmAssignEdit.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "platform/db/DbError.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/Currency.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkWkr.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

namespace workshop {

using qv::ui::TwipsRect;

namespace {

// Grid columns, counted from 1, in the order Form_Load lays them and the order of the select list
// in LoadItem, so a record's field col - 1 fills grid column col.
enum Col { ColId = 1, ColSerial, ColWorkerId, ColCode, ColName, ColAssign, ColHours, ColFinish };

// Key code 46 is the Delete key; m_cWorkerFace_KeyDown deletes the current row on it, like the
// delete-row button.
constexpr int KeyDelete = 46;

// Lays a right-aligned caption at `left` and a value label 1020 twips to its right on the same
// line, and returns only the value label, the one ShowLine writes.
QLabel* HourLabel(QWidget* frame, const QString& name, const QString& caption, int left) {
    auto* fixed = new QLabel(caption, frame);
    fixed->setGeometry(TwipsRect(left, 720, 1000, 255));
    fixed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new QLabel(frame);
    value->setObjectName(name);
    value->setGeometry(TwipsRect(left + 1020, 720, 1000, 255));
    return value;
}

// Every button sits on the same bottom line at top 4860 with the same size; only the left edge
// differs.
qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, 4860, 1100, 390);
    return button;
}

// Keeps only the date when the text parses as one, so a stored date with a time shows without the
// time; text that is no date comes back as it was rather than being cleared.
QString DateOnly(const QString& text) {
    const auto date = qv::ParseDate(text.trimmed());
    return date ? qv::DateText(date->date()) : text;
}

// The default assign and finish date that m_cWorkerFace_Change puts into a row whose cells are
// still empty.
QString TodayText() { return modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

frmAssignEdit::frmAssignEdit(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmAssignEdit"));
    setSizeTwips(7320, 5460);

    fraItem = new QGroupBox(QStringLiteral("维修项目"), this);
    fraItem->setObjectName(QStringLiteral("fraItem"));
    fraItem->setGeometry(TwipsRect(120, 480, 7080, 1140));
    auto* itemCaption = new QLabel(QStringLiteral("维修项目："), fraItem);
    itemCaption->setGeometry(TwipsRect(120, 300, 1000, 255));
    itemCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboItem = new qv::ctl::uComboBoxProxy(fraItem, QStringLiteral("cboItem"), &qv::com::StoredDefaults());
    cboItem->move(1140, 270, 4200, 315);
    lblBaseTime = HourLabel(fraItem, QStringLiteral("lblBaseTime"), QStringLiteral("基本工时："), 120);
    lblAddTime = HourLabel(fraItem, QStringLiteral("lblAddTime"), QStringLiteral("附加工时："), 2400);
    lblAssiTime = HourLabel(fraItem, QStringLiteral("lblAssiTime"), QStringLiteral("派工工时："), 4680);
    qv::ui::Connect(cboItem, &qv::ctl::uComboBoxProxy::Click, this, &frmAssignEdit::cboItem_Click);

    spdWorker = new vaSpread(this);
    spdWorker->setObjectName(QStringLiteral("spdWorker"));
    spdWorker->setGeometry(TwipsRect(120, 1740, 7080, 2970));

    cmdDelRow = Button(this, QStringLiteral("cmdDelRow"), QStringLiteral("删除行"), 120);
    cmdSave = Button(this, QStringLiteral("cmdSave"), QStringLiteral("保存(&S)"), 4860);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("取消(&C)"), 6100);
    qv::ui::Connect(cmdDelRow, &qv::ctl::vkPressProxy::Click, this, &frmAssignEdit::cmdDelRow_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmAssignEdit::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmAssignEdit::cmdCancel_Click);

    m_cWorkerFace = std::make_unique<grid::clsSpdFace>();
    qv::ui::Connect(m_cWorkerFace.get(), &grid::clsSpdFace::Change, this, &frmAssignEdit::m_cWorkerFace_Change);
    qv::ui::Connect(m_cWorkerFace.get(), &grid::clsSpdFace::KeyDown, this, &frmAssignEdit::m_cWorkerFace_KeyDown);
    qv::ui::Connect(m_cWorkerFace.get(), &grid::clsSpdFace::LeaveCell, this, &frmAssignEdit::m_cWorkerFace_LeaveCell);
    qv::ui::Connect(m_cWorkerFace.get(), &grid::clsSpdFace::UpdateRowData, this, &frmAssignEdit::m_cWorkerFace_UpdateRowData);
}

frmAssignEdit::~frmAssignEdit() = default;

// Needs m_workMainId and m_itemId set before it runs: the first limits the combo to that order's
// lines, the second picks one. With no line holding m_itemId, nothing is chosen and the grid is
// not readied for typing.
void frmAssignEdit::Form_Load() {
    grid::clsSpdFace& face = *m_cWorkerFace;
    face.Face_AttachSpd(spdWorker);
    LayColumns(face.clsSpread(), {
                                     {QStringLiteral("ID"), 0},
                                     {QStringLiteral("Serial"), 0},
                                     {QStringLiteral("WorkerId"), 0},
                                     {QStringLiteral("工人代码"), 10},
                                     {QStringLiteral("工人名称"), 12},
                                     {QStringLiteral("派工日期"), 12},
                                     // Hours credited are a figure, refused at the cell as typed or pasted.
                                     {QStringLiteral("分配工时"), 10, grid::CellTypeNumber, 2, QStringLiteral("0"),
                                      QStringLiteral("9999999.99"), false, false, grid::HAlignRight},
                                     {QStringLiteral("完工日期"), 12},
                                 });
    face.Face_LaySpd();
    // A row is complete only with a name and both dates; the name column is locked, so a name
    // comes only from a code that m_cWorkerFace_Change found.
    face.SetCannotEmptyCol(ColName);
    face.SetCannotEmptyCol(ColAssign);
    face.SetCannotEmptyCol(ColFinish);
    for (int col : {ColId, ColSerial, ColWorkerId}) face.clsSpread().HideCol(col);
    face.clsSpread().LockCol(ColName);

    modMiniTools::FillList(cboItem, QStringLiteral("tb_work_item"), QStringLiteral("strItem"), QStringLiteral("ID"),
                           QStringLiteral("work_main_ID = ?"), QString(), {qv::Variant(m_workMainId)});
    const std::int32_t index = modMiniTools::IndexOfItemData(cboItem, m_itemId);
    if (index < 0) return;
    cboItem->setListIndex(index);
    // The line is chosen: the dialog opens ready for the worker code of
    // the new row at the bottom.
    spdWorker->TakeKeysAtRow(spdWorker->MaxRows());
}

// A click that leaves nothing chosen keeps the current line and rows.
void frmAssignEdit::cboItem_Click() {
    if (cboItem->ListIndex() < 0) return;
    m_itemId = cboItem->ItemData(cboItem->ListIndex());
    LoadItem();
}

// Reads the line by m_itemId; the same three values go to the labels and into m_lineRead, so the
// save compares exactly what the clerk saw.
void frmAssignEdit::ShowLine() {
    records::clsWorkItem item;
    item.GetObjById(m_itemId);
    const qv::Variant base(item.dblBaseTime()), added(item.dblAddTime()), toDispatch(item.dblAssiTime());
    lblBaseTime->setText(base.toText());
    lblAddTime->setText(added.toText());
    lblAssiTime->setText(toDispatch.toText());
    // The hours the save credits are checked against the line as shown.
    m_lineRead.Take(QStringLiteral("tb_Work_Item"), m_itemId,
                    {{QStringLiteral("dblBaseTime"), base},
                     {QStringLiteral("dblAddTime"), added},
                     {QStringLiteral("dblAssiTime"), toDispatch}});
}

void frmAssignEdit::LoadItem() {
    ShowLine();

    const QString sql = QStringLiteral("select ID,lngSerial,dict_worker_id,strWkrCode,strWkrName,dtmAssign,dblGetTime,"
                                       "dtmFinish from tb_work_worker where work_item_ID=?");
    const qdb::Params params{qv::Variant(m_itemId)};
    m_cWorkerFace->Data_Load(sql, params);
    // The grid now shows the line as stored: nothing is left to save.
    m_cWorkerFace->setM_bChanged(false);
    // The dates as dates, whatever time the column holds with them.
    clsSpread& s = m_cWorkerFace->clsSpread();
    // The same query is read again only to rewrite the cells, in record order from row 1, so the
    // date columns lose their time part; a failed read leaves the rows as Data_Load showed them.
    const auto rs = records::Db().CreaRS(sql, 0, params);
    if (!rs) return;
    for (int row = 1; !rs->Eof(); ++row, rs->MoveNext()) {
        for (int col = ColId; col <= ColFinish; ++col) {
            const QString text = rs->Value(col - 1).toTextOrEmpty();
            s.SetText(row, col, col == ColAssign || col == ColFinish ? DateOnly(text) : text);
        }
    }
}

// Compares the row's code with every other row's; true when no other row holds it.
bool frmAssignEdit::IsWorkerFree(int row) {
    clsSpread& s = m_cWorkerFace->clsSpread();
    const QString code = s.GetText(row, ColCode);
    for (int other = 1; other <= s.MaxRows(); ++other)
        if (other != row && s.GetText(other, ColCode) == code) return false;
    return true;
}

// Only an edit of the code column looks up a worker, by exact code.
void frmAssignEdit::m_cWorkerFace_Change(int nCol, int nRow) {
    if (nCol != ColCode) return;
    clsSpread& s = m_cWorkerFace->clsSpread();
    // A retired worker is no longer dispatched.
    const auto rs = records::Db().CreaRS(QStringLiteral("Select id,strName,strCode From tb_dict_worker Where strCode = ? And ")
                                             + records::InUseOnly(),
                                         0, {qv::Variant(s.GetText(nRow, ColCode))});
    // A row whose code names nobody, or a worker listed already, keeps no
    // other worker's id and name.
    const auto forget = [&] {
        s.SetText(nRow, ColWorkerId, QString());
        s.SetText(nRow, ColName, QString());
    };
    if (!rs || rs->Eof()) {
        forget();
        modCommon::ShowMessage(QStringLiteral("未找到匹配数据。"), 64);
        return;
    }
    // A worker already listed clears the code as well, and the cursor goes back to it for another.
    if (!IsWorkerFree(nRow)) {
        s.SetText(nRow, ColCode, QString());
        forget();
        modCommon::ShowMessage(QStringLiteral("该工人已经派工，您可以修改他的所得工时数。"), 64);
        s.GotoCell(nRow, ColCode);
        return;
    }
    // Dates already in the row are kept; the worker ID is written with the name, and the cursor
    // moves on to the hours.
    s.SetText(nRow, ColName, rs->Value(QStringLiteral("strName")).toTextOrEmpty());
    if (s.GetText(nRow, ColAssign).isEmpty()) s.SetText(nRow, ColAssign, TodayText());
    if (s.GetText(nRow, ColFinish).isEmpty()) s.SetText(nRow, ColFinish, TodayText());
    s.SetText(nRow, ColWorkerId, rs->Value(QStringLiteral("id")).toTextOrEmpty());
    s.GotoCell(nRow, ColHours);
}

void frmAssignEdit::m_cWorkerFace_KeyDown(int keyCode, int) {
    if (keyCode == KeyDelete) m_cWorkerFace->Face_DeleteRow();
}

void frmAssignEdit::cmdDelRow_Click() { m_cWorkerFace->Face_DeleteRow(); }

// Leaving a date cell turns it back into a plain edit cell holding only the date. Entering one
// makes it a date cell: for the finish cell the last argument becomes the assign date in MMddyyyy
// form, where the assign cell takes a fixed value, so the finish date is bounded by the assign
// date; an assign date that does not parse falls back to that fixed value.
void frmAssignEdit::m_cWorkerFace_LeaveCell(int nCol, int nRow, int nNewCol, int nNewRow, bool&) {
    clsSpread& s = m_cWorkerFace->clsSpread();
    if (nRow > 0 && (nCol == ColAssign || nCol == ColFinish)) {
        const QString text = s.GetText(nRow, nCol);
        s.SetCellType(nRow, nCol, grid::CellTypeEdit);
        s.SetText(nRow, nCol, DateOnly(text));
    }
    if (nNewRow <= 0) return;
    if (nNewCol == ColAssign) {
        s.SetDate(nNewRow, ColAssign, QStringLiteral("12319999"), QStringLiteral("01011990"));
    } else if (nNewCol == ColFinish) {
        const auto assigned = qv::ParseDate(s.GetText(nNewRow, ColAssign).trimmed());
        s.SetDate(nNewRow, ColFinish, QStringLiteral("12319999"),
                  assigned ? assigned->date().toString(QStringLiteral("MMddyyyy")) : QStringLiteral("01011990"));
    }
}

// The checks run from cheapest to costliest: a chosen line, the order's state, the hours sum, then
// the line under the transaction's lock before any row is written.
void frmAssignEdit::cmdSave_Click() {
    if (cboItem->ListIndex() < 0) {
        modCommon::ShowMessage(QStringLiteral("请选择派工的维修项目！"), 64, QStringLiteral("提示"));
        cboItem->SetFocus();
        return;
    }
    // The order's state first: settled or handed over since, the typed rows
    // stay on screen, told that they were not saved.
    records::RowAsRead refusal;
    if (!records::clsWorkWkr::OrderTakesHours(m_workMainId, refusal)) {
        // A read that failed was already reported, so only a real refusal is told here.
        if (!refusal.Failed()) {
            m_refused = true;
            records::SayClash(refusal);
        }
        return;
    }
    clsSpread& s = m_cWorkerFace->clsSpread();
    // Sums as currency, so cents add exactly: with 8.00 hours to dispatch, rows of 5.50 and 3.00
    // make 8.50 and the save is refused before the transaction starts.
    const qv::Currency credited = s.GetSumByCol(ColHours, 1, s.MaxRows());
    const qv::Currency toDispatch = qv::Currency::fromDouble(qv::Val(lblAssiTime->text()));
    if (toDispatch < credited) {
        modCommon::ShowMessage(QStringLiteral("您所分配的总工时大于该项目的派工工时，请检查！"), 64, QStringLiteral("提示"));
        return;
    }

    auto& db = records::Db();
    // Cleared before each save, since only the row writes of this save may raise it.
    m_writeFailed = false;
    db.StartTrans();
    // The line as stored now that the write lock is held: its hours changed
    // or the line deleted since it was shown, nothing is written, and the
    // stored line is shown under the rows typed, to be checked again.
    if (m_lineRead.Holds(m_itemId) && (m_lineRead.Compare() != records::RowClash::None || m_lineRead.Failed())) {
        db.CancelTrans();
        if (m_lineRead.Failed()) return;
        records::SayClash(m_lineRead);
        ShowLine();
        return;
    }
    if (!m_cWorkerFace->Data_Save()) {
        db.CancelTrans();
        // Rows written before the failure went back with the transaction:
        // a row the database refused shows the line as it holds it; after a
        // failure already told (a full or failing disk, another program
        // writing) what was typed stays, to be saved again.
        if (m_writeFailed) {
            if (qdb::RetryTold()) m_cWorkerFace->Data_Revert();
            else LoadItem();
        }
        return;
    }
    // A commit that failed kept nothing: what was typed stays to be saved again.
    if (!records::CommitTrans()) {
        m_cWorkerFace->Data_Revert();
        return;
    }
    // m_isCancel false tells the caller that the rows were committed.
    m_isCancel = false;
    accept();
}

// Loads the stored row by nId first. In modes 1 and 2 every cell is copied onto it; any other mode
// saves the loaded row as it stands.
void frmAssignEdit::m_cWorkerFace_UpdateRowData(int nRow, int nSaveMode, int& nId, bool& bFailed) {
    records::clsWorkWkr worker;
    worker.GetObjById(nId);
    if (nSaveMode == 1 || nSaveMode == 2) {
        clsSpread& s = m_cWorkerFace->clsSpread();
        worker.setLngWorkMainID(m_workMainId);
        // Serial and worker ID come back from the grid as figures and are rounded to whole
        // numbers.
        worker.setLngSerial(static_cast<std::int32_t>(std::nearbyint(s.GetDouble(nRow, ColSerial))));
        worker.setDict_worker_ID(static_cast<std::int32_t>(std::nearbyint(s.GetDouble(nRow, ColWorkerId))));
        worker.setWork_item_ID(m_itemId);
        worker.setStrWkrCode(s.GetText(nRow, ColCode));
        worker.setStrWkrName(s.GetText(nRow, ColName));
        worker.setDtmAssign(s.GetText(nRow, ColAssign));
        // An empty hours cell is written as 0.
        worker.setDblGetTime(s.GetFigure(nRow, ColHours).value_or(0));
        worker.setDtmFinish(s.GetText(nRow, ColFinish));
    }
    const std::int32_t result = worker.Save(nSaveMode);
    if (result < 0) {
        bFailed = true;
        // Refused for the order's state (read in the save's own bracket),
        // the first row writes nothing: the typed rows stay on screen.
        if (worker.AsRead().ChangedColumns().contains(QStringLiteral("intStatus"))) m_refused = true;
        else m_writeFailed = true;
        return;
    }
    // Mode 1 inserted a row: the grid keeps its new ID so a later save updates it rather than
    // adding it again.
    if (nSaveMode == 1) nId = records::Db().GetLastIdentity();
}

// reject still asks about unsaved rows first; a refused question leaves the dialog open.
void frmAssignEdit::cmdCancel_Click() {
    m_isCancel = true;
    reject();
}

// Ends the cell editor first so a figure still being typed counts in the grid's Changed flag.
bool frmAssignEdit::MayLeave() {
    // A figure still in a cell's editor is typed input too.
    if (spdWorker->IsEditing()) spdWorker->SetEditing(false);
    return modCommon::MayLeaveUnsaved(m_cWorkerFace->Changed());
}

// m_leaving is set once leaving is agreed, so the close that may follow does not ask a second
// time.
void frmAssignEdit::reject() {
    if (!m_leaving && !MayLeave()) return;
    m_leaving = true;
    QDialog::reject();
}

// A window already hidden closes without a question.
void frmAssignEdit::closeEvent(QCloseEvent* event) {
    if (!m_leaving && isVisible() && !MayLeave()) {
        event->ignore();
        return;
    }
    m_leaving = true;
    QDialog::closeEvent(event);
}

// Makes the dialog known to the window registry under its class name.
QORVANE_REGISTER_WINDOW(frmAssignEdit);

} // namespace workshop
