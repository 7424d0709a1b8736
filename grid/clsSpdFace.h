#pragma once
// clsSpdFace: the data-driven grid controller. It drives its own grid
// wrapper over a window's grid, laid out either from a document type and
// its column definitions (TranType) or as the window designed it (the
// owner's SELECT given to Data_Load).
//
// Row protocol: column 1 holds the line id (empty or 0 for a row not saved
// yet), column 2 the serial number that every save renumbers 1, 2, ... over
// the rows that hold data; an editable grid has a hidden change-flag column
// after the loaded fields, headed "ChgFlag.h" ("1" changed, "0" saved), and,
// unless adding is banned, one empty new row at the bottom (row EditRows).
//
// The controller never writes the database: Data_Save raises UpdateRowData
// once per deleted row (0, 3, id), last deleted first, then once per changed
// or new row (row, 1 when its id is 0 else 2, id; a new row with nothing in
// any field is passed by, as by the must-fill check), and the owner writes
// that row inside the transaction it opened around its saves. After an add the
// handler hands the new row's id back through nId; the controller puts it
// into column 1, so the next save edits the row instead of adding it again.
// A handler that sets bFailed, or throws, ends Data_Save with false; that
// row and the rows not yet raised keep their marks. When the owner cancels
// its transaction it calls Data_Revert on each grid it saved, which puts back
// everything the save took as done, so that a repeated save writes exactly
// the rows the window shows.

#include "grid/clsFaceDetaSet.h"
#include "grid/clsSpread.h"
#include "platform/db/Recordset.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class vaSpread;

namespace grid {

class clsSpdFace : public QObject {
    Q_OBJECT

public:
    explicit clsSpdFace(QObject* parent = nullptr);
    ~clsSpdFace() override;

    // The wrapper: everything cell-level (reading and writing cells,
    // settings of further columns, totals).
    ::clsSpread& clsSpread() { return m_spread; }

    // The change flag itself; Changed reads it.
    bool m_bChanged() const { return m_changed; }
    void setM_bChanged(bool value) { m_changed = value; }
    bool Changed() const { return m_changed; }

    // Loads the type's SQL pieces and column definitions. False, after the
    // message, for a type without column definitions: its grid then has no
    // columns and no detail query.
    std::int32_t TranType() const { return m_tranType; }
    bool setTranType(std::int32_t value);
    // The document's id, and the second id after the type's second condition;
    // both go into the detail query when Data_Load runs it.
    std::int32_t IdPrim() const { return m_idPrim; }
    void setIdPrim(std::int32_t value) { m_idPrim = value; }
    std::int32_t IdAddi() const { return m_idAddi; }
    void setIdAddi(std::int32_t value) { m_idAddi = value; }
    // The type's line query for the current ids.
    QString DetailSql() const;

    // Read-only bans adding as well.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    void setBanAddNew(bool value) { m_banAddNew = value || m_readOnly; }
    void setFocuBackColor(std::int32_t value);
    // Marks a column that new and changed rows must fill.
    void SetCannotEmptyCol(std::int32_t nCol);

    std::int32_t ListCount() const { return m_listCount; }
    std::int32_t EditRows() const { return m_editRows; }

    // Binds the wrapper to the window's grid and gives it the standard look.
    void Face_AttachSpd(vaSpread* spdList);
    void Face_LaySpd();
    // Loads the rows of strSQL (its ? bound to params), or of the type's
    // detail query without it. A query that fails leaves the grid without
    // rows and answers false.
    bool Data_Load(const QString& strSQL = QString(), const qdb::Params& params = {});
    // Runs the query and keeps its rows; false after its report.
    bool GetDetail(const QString& strSQL, const qdb::Params& params = {});
    void Refresh();

    void Face_InsertRow();
    void Face_DeleteRow();
    std::int32_t Data_Find(const QString& sBeFind, std::int32_t nCol);
    bool Data_Check();
    // The rows a save looks at (the empty new row is not one), whether a row
    // is one the next save writes (new or marked, and not a new row left
    // with nothing in it), and the refusal of one cell as Data_Check words
    // it: for owners that check rows themselves.
    std::int32_t DataRows() const { return LastDataRow(); }
    bool RowToSave(std::int32_t nRow);
    // A new row with no data in any of its fields: the save and the
    // must-fill check pass it by.
    bool RowIsEmpty(std::int32_t nRow);
    void RefuseCell(std::int32_t nRow, std::int32_t nCol);
    bool Data_Save();
    // Puts back what the last Data_Save took as done: change flags, ids it
    // or the handlers wrote into column 1 of new rows, deleted ids and
    // Changed. For the owner whose transaction around the save was cancelled.
    void Data_Revert();

    // What the clerk typed and has not saved: the rows the next save writes
    // (changed or new), their cells, and the rows deleted here.
    struct Typed {
        struct Row {
            std::int32_t id;
            QStringList cells;
        };
        std::vector<Row> rows;
        std::vector<std::int32_t> deleted;
    };
    Typed TypedLines();
    // After a Data_Load of the stored lines: what was typed goes back over
    // them. A row changed here takes its typed cells, one deleted here goes
    // again, a new one comes under the last; a row changed here and deleted
    // elsewhere comes back as a new one, so that what was typed is not lost.
    // Every other row shows as stored.
    void PutTyped(const Typed& typed);
    // The lines as stored (load lays the grid out and loads it again),
    // with what was typed back over them.
    void LoadUnderTyped(const std::function<void()>& load);

signals:
    void KeyDown(int KeyCode, int Shift);
    // A cell of an editable grid was changed to a non-empty text; the row is marked.
    void Change(int nCol, int nRow);
    void LeaveCell(int nCol, int nRow, int nNewCol, int nNewRow, bool& bCancel);
    void LeaveRow(int nRow, bool bRowWasLast, bool bRowChanged, bool bAllCellsHaveData, int nNewRow,
                  int nNewRowIsLast, bool& bCancel);
    void EditMode(int Col, int Row, int Mode, bool ChangeMade);
    // First step of every check; setting bDataIsError refuses the save.
    void DataCheckEx(bool& bDataIsError);
    void UpdateRowData(int nRow, int nSaveMode, int& nId, bool& bFailed);

private:
    // One grid column of a document type: what the layout and the detail
    // query take from its definition (the table's other columns are unused).
    struct Column {
        bool must = false;
        QString caption;
        QString keyWord;
        double width = 0;
        std::int16_t cellType = 0;
        std::int16_t precision = 0;
        std::int16_t alignment = 0;
        std::int16_t colorIndex = 0;
        bool hide = false;
        bool lock = false;
        bool cipher = false;
    };

    void LoadTranLayout();
    void AddChangeFlagCol();
    void OnChange(int nCol, int nRow);
    // A typed value the cell refused is not dropped unseen: the user is told.
    void OnEditRefused(int nCol, int nRow, const QString& text);
    // The last data row: the empty new row is not one.
    std::int32_t LastDataRow() const { return m_banAddNew ? m_editRows : m_editRows - 1; }
    std::int32_t LineId(std::int32_t nRow);
    bool IsFlagged(std::int32_t nRow);

    // What one Data_Save took as done.
    struct SaveJournal {
        struct Row {
            std::int32_t row;
            QString idText;   // column 1 before the row's event
            bool flagCleared;
        };
        bool active = false;
        std::vector<std::int32_t> deleted;   // ids raised, in raising order
        std::vector<Row> rows;
    };

    ::clsSpread m_spread;
    clsFaceDetaSet m_faceSet;
    qv::ComPtr<qdb::Recordset> m_rs;
    std::vector<Column> m_columns;
    std::vector<std::int32_t> m_deleted;
    SaveJournal m_journal;

    bool m_changed = false;
    bool m_readOnly = false;
    bool m_banAddNew = false;
    std::int32_t m_tranType = 0;
    std::int32_t m_idPrim = 0;
    std::int32_t m_idAddi = 0;
    std::int32_t m_focuBackColor = 0;
    std::int32_t m_listCount = 0;
    std::int32_t m_editRows = 0;
    std::int32_t m_fields = 0;
    std::int32_t m_flagCol = 0;
    std::int16_t m_colsFrozen = 0;
    double m_rowHeight = 0;

    // The type's SQL pieces.
    QString m_keyWords;
    QString m_sqlFrom;
    QString m_sqlWhere;
    QString m_sqlWhere2;
    QString m_sqlOther;
};

} // namespace grid
