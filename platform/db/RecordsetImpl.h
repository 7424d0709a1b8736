#pragma once
// The one implementation of qdb::Recordset: rows in a table shared by a
// set and its clones, a cursor of its own over them.

#include "platform/com/ComObject.h"
#include "platform/db/Connection.h"
#include "platform/db/Criteria.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCells.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace qdb {

// The rows every copy of one read shares.
struct RecordsetRows {
    struct Column {
        QString name;
        FieldType type = FieldType::Unknown;
    };
    std::vector<Column> columns;
    QHash<QString, int> byName;        // lower-case name -> first field of that name
    RowCells cells;                    // row after row
    std::vector<bool> deleted;
    int rowCount = 0;
    int deletedCount = 0;

    // Where the rows came from (empty for a set built in memory).
    std::shared_ptr<Connection> connection;
    QString sql;
    Params params;
    RecordsetKind kind = RecordsetKind::StaticReadOnly;
    QString table;   // the one table an editable set writes to

    void addColumn(const QString& name, FieldType type);
    const qv::Variant& cell(int row, int field) const { return cells[std::size_t(row) * columns.size() + field]; }
    qv::Variant& cell(int row, int field) { return cells[std::size_t(row) * columns.size() + field]; }
};

// Reads the rows of a prepared statement (left for the caller to release):
// every row, or at most maxRows from where it stands; done tells whether
// the statement has no row left.
std::shared_ptr<RecordsetRows> ReadRows(sqlite3_stmt* statement, int maxRows = -1, bool* done = nullptr);

class TextBlock;

// The same rows as the texts of their values (TextBlock, RowCursor.h).
void ReadTexts(sqlite3_stmt* statement, int maxRows, bool* done, TextBlock& block);

// The value of one engine cell typed by its field type.
qv::Variant TypedValue(sqlite3_stmt* statement, int column, FieldType type);

class RecordsetImpl final : public qv::ComObject<Recordset> {
public:
    explicit RecordsetImpl(std::shared_ptr<RecordsetRows> rows);

    ObjectState State() const override;
    void Close() override;
    bool Editable() const override;
    QString Source() const override;

    bool BOF() const override;
    bool Eof() const override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    void Move(int rows) override;
    int RecordCount() const override;
    int AbsolutePosition() const override;
    void SetAbsolutePosition(int position) override;

    int PageSize() const override;
    void SetPageSize(int rows) override;
    int PageCount() const override;
    int AbsolutePage() const override;
    void SetAbsolutePage(int page) override;

    qv::Variant Filter() const override;
    void SetFilter(const qv::Variant& criteria) override;
    QString Sort() const override;
    void SetSort(const QString& sort) override;
    void Find(const QString& criteria, int skip, SearchDirection direction) override;

    qv::ComPtr<Recordset> Clone() override;
    void Requery() override;

    int FieldCount() const override;
    QString FieldName(int index) const override;
    FieldType FieldTypeOf(int index) const override;
    int FieldIndex(const QString& name) const override;
    qv::Variant Value(int index) const override;
    qv::Variant Value(const QString& name) const override;
    void RowTexts(std::vector<QString>& texts) const override;

    void SetValue(int index, const qv::Variant& value) override;
    void SetValue(const QString& name, const qv::Variant& value) override;
    void AddNew() override;
    void Update() override;
    void CancelUpdate() override;
    void Delete() override;
    void AppendField(const QString& name, FieldType type) override;

protected:
    void* queryInterface(const qv::Guid& iid) override;

private:
    enum class EditMode { None, Edit, Add };

    void requireOpen() const;
    void requireEditable() const;
    // The current row's value of a field, or the row being edited's.
    const qv::Variant& current(int index) const;
    int fieldOrThrow(const QString& name) const;
    void checkField(int index) const;
    int count() const;
    int rowAt(int position) const;
    void rebuildView(std::optional<int> keepRow);
    void finishPendingEdit();
    void writeRow();

    std::shared_ptr<RecordsetRows> m_rows;
    bool m_open = true;
    // The cursor: positions 0..count()-1 are rows; -1 is BOF, count() is EOF.
    int m_pos = 0;
    bool m_identity = true;          // no filter, no sort, no deletions seen: position = row
    std::vector<int> m_view;         // rows in order when not identity
    bool m_onDeleted = false;        // the current row was just deleted
    int m_pageSize = 10;
    QString m_filterText;
    std::optional<Criteria> m_filter;
    QString m_sortText;
    std::vector<std::pair<int, bool>> m_sort;   // field, descending
    EditMode m_edit = EditMode::None;
    std::vector<qv::Variant> m_buffer;
    std::vector<bool> m_changed;
};

qv::ModuleState& DbModule();

} // namespace qdb
