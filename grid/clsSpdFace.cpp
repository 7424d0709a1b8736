/*
 * Drives a grid, through its own clsSpread wrapper, as the line editor of a document. setTranType
 * loads the type's SQL pieces and column definitions, Face_LaySpd lays the grid out from them, and
 * Data_Load fills it from the detail query or from the owner's SELECT; an editable grid then gets
 * a hidden flag column and, unless adding is banned, a trailing empty row. Cell changes mark rows
 * and set m_changed, while inserts and deletes keep m_editRows in step and queue deleted ids.
 * Data_Check and Data_Save walk the data rows and raise signals so the owner checks and writes
 * each one, with a SaveJournal of the steps taken that Data_Revert undoes. TypedLines and PutTyped
 * carry unsaved edits across a reload.
 */
#include "grid/clsSpdFace.h"
#include "grid/ColumnFit.h"

#include "grid/cTran.h"
#include "grid/vaSpread.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/OleColor.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

namespace grid {

namespace {

// The header ends in ".h", the suffix HideColsBy hides by; AddChangeFlagCol also hides the column
// itself, since it is added after the layout has run.
const QString ChangeFlagHeader = QStringLiteral("ChgFlag.h");

// A must cell fails when its trimmed text is empty or a number equal to 0;
// any other text (a date, a name) passes.
bool IsMissing(const QString& cellText)
{
    const QString text = cellText.trimmed();
    if (text.isEmpty()) return true;
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    // E.g. " 0.00 " trims to "0.00", which parses as 0 and is missing; "" is missing; "abc" does
    // not parse, so it passes.
    return isNumber && value == 0.0;
}

} // namespace

clsSpdFace::clsSpdFace(QObject* parent) : QObject(parent)
{
    // Wrapper events reach the owner through this object: Change goes through OnChange, which
    // marks the row first, and refusals go through OnEditRefused; the others are re-emitted as
    // they come.
    qv::ui::Connect(&m_spread, &::clsSpread::Change, this, &clsSpdFace::OnChange);
    qv::ui::Connect(&m_spread, &::clsSpread::KeyDown, this, &clsSpdFace::KeyDown);
    // The wrapper's SaveData stays the wrapper's business.
    qv::ui::Connect(&m_spread, &::clsSpread::LeaveCell, this,
            [this](int nCol, int nRow, int nNewCol, int nNewRow, bool& bCancel, bool&) {
                // The wrapper's extra sixth argument is dropped here, so the owner's LeaveCell has
                // five.
                emit LeaveCell(nCol, nRow, nNewCol, nNewRow, bCancel);
            });
    qv::ui::Connect(&m_spread, &::clsSpread::LeaveRow, this, &clsSpdFace::LeaveRow);
    qv::ui::Connect(&m_spread, &::clsSpread::EditMode, this, &clsSpdFace::EditMode);
    qv::ui::Connect(&m_spread, &::clsSpread::EditRefused, this, &clsSpdFace::OnEditRefused);
}

clsSpdFace::~clsSpdFace() = default;

// ---------------------------------------------------------------- settings

void clsSpdFace::setReadOnly(bool value)
{
    m_readOnly = value;
    // With adding banned there is no trailing empty row, which changes LastDataRow; setBanAddNew
    // cannot lift the ban while the grid is read-only.
    m_banAddNew = value;
}

void clsSpdFace::setFocuBackColor(std::int32_t value)
{
    m_focuBackColor = value;
    m_spread.setFocuBackColor(value);
}

void clsSpdFace::SetCannotEmptyCol(std::int32_t nCol)
{
    // A column item data of -1 is the must-fill mark that Data_Check looks for; Face_LaySpd sets
    // the same mark for the type's must columns.
    m_spread.SetColItemData(qv::CInt(nCol), -1);
}

void clsSpdFace::Face_AttachSpd(vaSpread* spdList)
{
    m_spread.Attach(spdList);
    m_spread.LaySpd(0, 9, false);
}

// ---------------------------------------------------------------- document type

bool clsSpdFace::setTranType(std::int32_t value)
{
    // The layout is reloaded before the check, so a type without columns still leaves the old
    // columns gone and every SQL piece empty.
    m_tranType = value;
    LoadTranLayout();
    if (m_keyWords.isEmpty()) {
        records::ShowMessage(QStringLiteral("系统数据出现错误，请联系系统管理员！"), 48);
        return false;
    }
    return true;
}

void clsSpdFace::LoadTranLayout()
{
    cTran tran;
    tran.GetTranById(m_tranType);
    m_sqlFrom = tran.strSqlFromDetail();
    m_sqlWhere = tran.strSqlWherDetail();
    m_sqlWhere2 = tran.strSqlWherDetail2();
    m_sqlOther = tran.strSqlOtheDetail();
    m_rowHeight = tran.intRowHeightList();
    m_colsFrozen = tran.intColsFrozDetail();

    m_faceSet.GetFaceDetaSetByTranId(m_tranType);
    const std::int32_t n = m_faceSet.RecordCount();
    m_columns.clear();
    m_keyWords.clear();
    m_faceSet.MoveFirst();
    // Reads RecordCount definitions from the first and puts a comma before each keyword. E.g.
    // keywords Id, Serial and Qty build ",Id,Serial,Qty", whose leading comma DetailSql drops with
    // mid(1).
    for (std::int32_t i = 1; i <= n; ++i) {
        Column c;
        c.must = m_faceSet.blnIsMust();
        c.caption = m_faceSet.strCaption();
        c.keyWord = m_faceSet.strKeyWord();
        c.width = m_faceSet.dblColWidth();
        c.cellType = m_faceSet.intDataType();
        c.precision = m_faceSet.intThePrecision();
        c.alignment = m_faceSet.intAlignment();
        c.colorIndex = m_faceSet.intColColor();
        c.hide = m_faceSet.blnIsHide();
        c.lock = m_faceSet.blnIsLock();
        c.cipher = m_faceSet.blnIsCipher();
        m_keyWords += QLatin1Char(',') + c.keyWord;
        m_columns.push_back(c);
        m_faceSet.MoveNext();
    }
    // A type without columns has no query either.
    if (m_keyWords.isEmpty()) {
        m_sqlFrom.clear();
        m_sqlWhere.clear();
        m_sqlWhere2.clear();
        m_sqlOther.clear();
    }
}

QString clsSpdFace::DetailSql() const
{
    if (m_keyWords.isEmpty()) return QString();
    // The second condition and the second id are used only when that condition is not blank. E.g.
    // "FROM t", "WHERE Doc =", "AND Sub =", "ORDER BY Serial" with ids 5 and 7 give "SELECT
    // Id,Serial FROM t WHERE Doc = 5 AND Sub =7 ORDER BY Serial".
    const QString second = m_sqlWhere2.trimmed().isEmpty() ? QString() : m_sqlWhere2 + QString::number(m_idAddi);
    const QChar blank = QLatin1Char(' ');
    return QStringLiteral("SELECT ") + m_keyWords.mid(1) + blank + m_sqlFrom + blank + m_sqlWhere + blank
        + QString::number(m_idPrim) + blank + second + blank + m_sqlOther;
}

// ---------------------------------------------------------------- layout

void clsSpdFace::Face_LaySpd()
{
    const auto n = static_cast<std::int32_t>(m_columns.size());
    m_spread.LaySpd(m_rowHeight, 9, false);
    // The grid starts with one row; Data_Load sets the row count. Grid column i takes definition i
    // - 1.
    m_spread.SetMaxColsAndRows(n, 1);
    // Mode 1 locks every cell and selects whole rows, while mode 2 unlocks the cells for editing,
    // as clsSpread::setOperateMode shows.
    m_spread.setOperateMode(m_readOnly ? 1 : 2);
    for (std::int32_t i = 1; i <= n; ++i) {
        const Column& c = m_columns[static_cast<std::size_t>(i - 1)];
        m_spread.SetText(0, i, c.caption);
        if (c.must) m_spread.SetColItemData(qv::CInt(i), -1);
        m_spread.SetCellType(-1, i, c.cellType);
        m_spread.SetColPrecision(i, c.precision);
        m_spread.SetPrecision(-1, i, c.precision);
        m_spread.SetForeColor(-1, i, qv::ui::ColorOfIndex(c.colorIndex));
        // A definition width of 0 becomes 8.
        m_spread.SetColWidth(i, c.width == 0 ? 8 : c.width);
        m_spread.SetHAlign(-1, i, c.alignment);
        if (c.lock) m_spread.LockCol(i);
        if (c.hide) m_spread.HideCol(i);
        if (c.cipher) m_spread.CipherCol(i);
    }
    m_spread.SetFrozen(m_colsFrozen, 0);
    m_spread.HideColsBy(QStringLiteral(".h"));
    if (vaSpread* grid = m_spread.spdMain()) grid::KeepColumnsInView(*grid);
}

// ---------------------------------------------------------------- loading

bool clsSpdFace::GetDetail(const QString& strSQL, const qdb::Params& params)
{
    try {
        // Any exception while opening or counting drops the set and zeroes the count before the
        // report, so ListCount shows no rows of an earlier load.
        m_rs = records::OpenCopy(records::Statement{strSQL, strSQL, params});
        Refresh();
        return true;
    } catch (...) {
        m_rs.reset();
        m_listCount = 0;
        records::ReportRecordError(QStringLiteral("位置: clsSpdFace.GetPSDetail"));
        return false;
    }
}

void clsSpdFace::Refresh()
{
    m_listCount = m_rs ? m_rs->RecordCount() : 0;
}

bool clsSpdFace::Data_Load(const QString& strSQL, const qdb::Params& params)
{
    // An empty strSQL runs the type's detail query, and params are not used for it. The deleted
    // queue and the journal are reset on every load, successful or not, since they refer to rows
    // that are now gone.
    const bool loaded = strSQL.isEmpty() ? GetDetail(DetailSql()) : GetDetail(strSQL, params);
    m_deleted.clear();
    m_journal = SaveJournal();
    m_spread.ClearData(true, 1, 1, 0, 0, false);
    if (!loaded) {
        // No rows rather than the rows of the last load, which may belong to
        // another document: an edit would then write to their ids.
        m_spread.setMaxRows(0);
        m_fields = 0;
        m_editRows = 0;
        m_flagCol = 0;
        return false;
    }
    // Rows go in from cell (1, 1): the first field lands in column 1, the line id, and the second
    // in column 2, the serial, so any query given must keep that field order.
    m_spread.ClipRecordSet(m_rs.get(), 1, 1);
    m_fields = m_rs->FieldCount();
    m_editRows = m_rs->RecordCount();
    if (m_readOnly) m_flagCol = 0;
    else AddChangeFlagCol();
    return true;
}

void clsSpdFace::AddChangeFlagCol()
{
    // E.g. a query of 6 fields and 4 rows: the flag column is 7 and, with adding allowed, the grid
    // gets 5 rows, row 5 being the empty new row.
    m_flagCol = m_fields + 1;
    if (!m_banAddNew) ++m_editRows;
    m_spread.SetMaxColsAndRows(m_flagCol, m_editRows);
    m_spread.SetText(0, m_flagCol, ChangeFlagHeader);
    m_spread.SetCellType(-1, m_flagCol, 3);
    m_spread.HideCol(m_flagCol);
}

// ---------------------------------------------------------------- editing

void clsSpdFace::OnChange(int nCol, int nRow)
{
    const QString text = m_spread.GetText(nRow, nCol);
    // Clearing a cell does not mark its row, and neither does any change in a read-only or
    // unloaded grid.
    if (text.isEmpty() || m_readOnly || m_flagCol == 0) return;
    m_changed = true;
    m_spread.SetText(nRow, m_flagCol, QStringLiteral("1"));
    // A change in the last row while adding is allowed means the empty new row now holds data, so
    // it counts as a data row and a fresh empty row is appended; InsertRow with row 0 only grows
    // the sheet.
    if (nRow == m_editRows && !m_banAddNew) {
        ++m_editRows;
        m_spread.InsertRow(0, true);
    }
    emit Change(nCol, nRow);
}

void clsSpdFace::OnEditRefused(int nCol, int nRow, const QString& text)
{
    m_spread.SayEditRefused(nCol, nRow, text);
}

void clsSpdFace::Face_InsertRow()
{
    const std::int32_t r = m_spread.NowRow();
    const std::int32_t c = m_spread.NowCol();
    // Nothing is inserted at row EditRows. The new row takes position r and pushes the current row
    // to r + 1; HoldColor repaints both and the cursor stays at r, on the new blank row.
    if (r == m_editRows) return;
    m_changed = true;
    m_spread.InsertRow(r, true);
    m_spread.HoldColor(r + 1, c, r, c);
    m_spread.GotoCell(r, c);
    ++m_editRows;
}

void clsSpdFace::Face_DeleteRow()
{
    const std::int32_t r = m_spread.NowRow();
    const std::int32_t c = m_spread.NowCol();
    if (r == m_editRows) return;
    m_changed = true;
    // The id is read before DeleteRow, which removes the row's cells. The count is kept from going
    // below 0.
    const std::int32_t id = LineId(r);
    m_spread.DeleteRow(r);
    m_deleted.push_back(id);
    m_spread.GotoCell(r, c);
    if (m_editRows > 0) --m_editRows;
}

std::int32_t clsSpdFace::Data_Find(const QString& sBeFind, std::int32_t nCol)
{
    return m_spread.FindInCol(nCol, qv::Variant(sBeFind));
}

std::int32_t clsSpdFace::LineId(std::int32_t nRow)
{
    // Column 1 read as a number; 0 marks a row that has not been saved yet.
    return qv::CLng(m_spread.GetDouble(nRow, 1));
}

bool clsSpdFace::IsFlagged(std::int32_t nRow)
{
    // A grid without a flag column, read-only or not loaded, has no flagged rows.
    return m_flagCol > 0 && m_spread.GetDouble(nRow, m_flagCol) != 0;
}

// ---------------------------------------------------------------- check and save

bool clsSpdFace::RowToSave(std::int32_t nRow)
{
    if (RowIsEmpty(nRow)) return false;
    // A row with id 0 is written whenever it is not empty; a stored row is written only when its
    // flag is above 0.
    return LineId(nRow) == 0 || (m_flagCol > 0 && m_spread.GetDouble(nRow, m_flagCol) > 0);
}

// A row begun and emptied again (a code typed, the finder found nothing,
// the code gone) holds nothing to write or to check: a new row whose every
// field is missing as a must-fill column counts it missing.
bool clsSpdFace::RowIsEmpty(std::int32_t nRow)
{
    // A stored row is never empty. Columns 1 and 2, the id and the serial, are not looked at,
    // since the save writes the serial itself.
    if (LineId(nRow) != 0) return false;
    for (std::int32_t j = 3; j <= m_fields; ++j)
        if (!IsMissing(m_spread.GetText(nRow, j))) return false;
    return true;
}

void clsSpdFace::RefuseCell(std::int32_t nRow, std::int32_t nCol)
{
    // The current row and the refused one are repainted before the cursor moves.
    m_spread.HoldColor(m_spread.NowRow(), m_spread.NowCol(), nRow, nCol);
    m_spread.GotoCell(nRow, nCol);
    // The cursor is in the cell the box names: the focus comes back to it,
    // so what the user types next fills it.
    if (vaSpread* grid = m_spread.spdMain()) grid->setFocus(Qt::OtherFocusReason);
    records::ShowMessage(QStringLiteral("第 ") + QString::number(nRow) + QStringLiteral(" 行 “")
                               + m_spread.GetText(0, nCol) + QStringLiteral("” 列没有输入数据或数据错误。"),
                           64, QString(), QStringLiteral("单元格输入或基础数据维护错误！"));
}

bool clsSpdFace::Data_Check()
{
    bool bDataIsError = false;
    // The owner's check runs even when nothing has changed; only the must-fill scan is skipped
    // then. The scan stops at the first missing cell, row by row and left to right, so one cell is
    // refused at a time.
    emit DataCheckEx(bDataIsError);
    if (bDataIsError) return false;
    if (!m_changed) return true;

    for (std::int32_t i = 1; i <= LastDataRow(); ++i) {
        if (!RowToSave(i)) continue;
        for (std::int32_t j = 1; j <= m_fields; ++j) {
            if (m_spread.GetColItemdata(qv::CInt(j)) != -1) continue;
            if (!IsMissing(m_spread.GetText(i, j))) continue;
            RefuseCell(i, j);
            return false;
        }
    }
    return true;
}

bool clsSpdFace::Data_Save()
{
    // Only the save just made can be put back.
    m_journal = SaveJournal();
    if (!m_changed) return true;
    if (!Data_Check()) return false;

    // The journal is active before any event is raised, so a Data_Revert after a failed or thrown
    // save still puts back the steps already taken.
    m_journal.active = true;
    try {
        std::int32_t serial = 0;
        // E.g. four data rows where row 3 is an empty new row get the serials 1, 2, none and 3.
        for (std::int32_t i = 1; i <= LastDataRow(); ++i)
            if (!RowIsEmpty(i)) m_spread.SetText(i, 2, QString::number(++serial));

        // Ids are raised from the back of the queue, and each is popped only once its handler
        // succeeds; a failure leaves it and every id before it queued.
        while (!m_deleted.empty()) {
            int nId = m_deleted.back();
            bool bFailed = false;
            emit UpdateRowData(0, 3, nId, bFailed);
            if (bFailed) return false;
            m_journal.deleted.push_back(m_deleted.back());
            m_deleted.pop_back();
        }

        // The loop runs up to EditRows, including the trailing new row, which the flag and
        // emptiness tests pass by.
        for (std::int32_t i = 1; i <= m_editRows; ++i) {
            if (!IsFlagged(i) || RowIsEmpty(i)) continue;
            const std::int32_t id = LineId(i);
            const int mode = id == 0 ? 1 : 2;
            // The entry is pushed before the event and holds column 1 as it was, so a revert also
            // undoes an id written into it afterwards.
            m_journal.rows.push_back({i, m_spread.GetText(i, 1), false});
            int nId = id;
            bool bFailed = false;
            emit UpdateRowData(i, mode, nId, bFailed);
            if (bFailed) return false;
            // Only an add that hands back a positive id writes it; otherwise the row stays new and
            // the next save adds it again.
            if (mode == 1 && nId > 0) m_spread.SetText(i, 1, QString::number(nId));
            m_spread.SetText(i, m_flagCol, QStringLiteral("0"));
            m_journal.rows.back().flagCleared = true;
        }
    } catch (...) {
        records::ReportRecordError(QStringLiteral("In: clsSpdFace.Data_Save"));
        return false;
    }
    // Changed is cleared only when every row went through.
    m_changed = false;
    return true;
}

void clsSpdFace::Data_Revert()
{
    if (!m_journal.active) return;
    // The journal is in raising order, which ran from the back of the queue, so it is pushed back
    // reversed. E.g. queue [2, 4, 9], 9 and 4 raised and 2 failing: the queue is [2], the journal
    // [9, 4], and after the revert the queue is [2, 4, 9] again.
    for (auto it = m_journal.deleted.rbegin(); it != m_journal.deleted.rend(); ++it) m_deleted.push_back(*it);
    for (const SaveJournal::Row& row : m_journal.rows) {
        m_spread.SetText(row.row, 1, row.idText);
        if (row.flagCleared) m_spread.SetText(row.row, m_flagCol, QStringLiteral("1"));
    }
    m_changed = true;
    // The journal is cleared, so a second revert does nothing.
    m_journal = SaveJournal();
}

clsSpdFace::Typed clsSpdFace::TypedLines()
{
    Typed typed;
    typed.deleted = m_deleted;
    for (std::int32_t i = 1; i <= m_editRows; ++i) {
        if (!IsFlagged(i) || RowIsEmpty(i)) continue;
        Typed::Row row{LineId(i), {}};
        // Every loaded field is taken as text, the id included.
        for (std::int32_t j = 1; j <= m_fields; ++j) row.cells << m_spread.GetText(i, j);
        typed.rows.push_back(std::move(row));
    }
    return typed;
}

void clsSpdFace::PutTyped(const Typed& typed)
{
    // Without a flag column, that is read-only or after a failed load, nothing typed can be
    // marked, so nothing is put back.
    if (m_flagCol == 0) return;
    const auto rowOf = [this](std::int32_t id) {
        // A linear search of the data rows for a line id; 0 when no row holds it.
        for (std::int32_t i = 1; i <= LastDataRow(); ++i)
            if (LineId(i) == id) return i;
        return 0;
    };
    // A row deleted here and elsewhere too is gone already; one never
    // saved (id 0) was never stored.
    for (const std::int32_t id : typed.deleted) {
        const std::int32_t r = id != 0 ? rowOf(id) : 0;
        if (r == 0) continue;
        m_changed = true;
        m_deleted.push_back(id);
        m_spread.DeleteRow(r);
        --m_editRows;
    }
    for (const Typed::Row& row : typed.rows) {
        m_changed = true;
        std::int32_t r = row.id != 0 ? rowOf(row.id) : 0;
        const bool added = r == 0;
        if (added) {
            // A row not found, either new or gone in the reload, goes after the last data row,
            // above the trailing empty row when there is one. Its id cell is then cleared, so the
            // save adds it.
            r = LastDataRow() + 1;
            m_spread.InsertRow(r, true);
            ++m_editRows;
        }
        // Only as many cells as both the grid's fields and the captured row hold are written, so a
        // reload with fewer or more fields still fits.
        for (std::int32_t j = 1; j <= m_fields && j <= row.cells.size(); ++j) m_spread.SetText(r, j, row.cells[j - 1]);
        if (added) m_spread.SetText(r, 1, QString());
        m_spread.SetText(r, m_flagCol, QStringLiteral("1"));
    }
}

void clsSpdFace::LoadUnderTyped(const std::function<void()>& load)
{
    // The capture must come before load, since load replaces the rows; PutTyped then works on the
    // freshly loaded grid.
    const Typed typed = TypedLines();
    load();
    PutTyped(typed);
}

} // namespace grid
