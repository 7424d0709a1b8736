#pragma once
// A record set: a client-side copy of a query result, or a set that code
// builds in memory field by field and row by row. It is an object of the
// component model (it crosses component boundaries and its receiver owns
// it: hold it in a qv::ComPtr<qdb::Recordset>).
//
// The rows are shared, read-only, between a set and its clones; each copy
// has its own cursor, filter and sort. Positions follow the record-set
// platform the program was written against: before the first row (BOF),
// after the last (EOF), absolute positions and pages counted from 1.
// Operations that are not allowed throw qdb::DbError (DbError.h) with
// the platform's run-time number.
//
// Values come typed by the declared column types (ColumnTypes.h):
// Boolean, Currency, Date, Double, Long, Integer and Text; Null for a
// missing value.

#include "platform/db/ColumnTypes.h"
#include "platform/value/Unknown.h"
#include "platform/value/Variant.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qdb {

extern const qv::Guid IID_Recordset;

// Kinds of a set opened from a statement (the cursor kinds of CreaRS).
enum class RecordsetKind {
    ForwardReadOnly = 0,   // read-only (client-side, so it moves both ways)
    StaticReadOnly = 1,    // read-only
    Editable = 2,          // AddNew / values / Update / Delete write to the one table it reads
};

enum class ObjectState { Closed = 0, Open = 1 };

// AbsolutePosition and AbsolutePage when no row is current.
inline constexpr int PositionUnknown = -1;
inline constexpr int PositionBOF = -2;
inline constexpr int PositionEOF = -3;

enum class SearchDirection { Forward = 1, Backward = -1 };

class Recordset : public qv::IUnknown {
public:
    // ---- state ----
    virtual ObjectState State() const = 0;
    virtual void Close() = 0;
    virtual bool Editable() const = 0;
    // The statement the set was read with (empty for a set built in memory).
    virtual QString Source() const = 0;

    // ---- moving ----
    virtual bool BOF() const = 0;
    virtual bool Eof() const = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;       // 3021 when already after the last row
    virtual void MovePrevious() = 0;   // 3021 when already before the first row
    virtual void Move(int rows) = 0;   // from the current row; past either end stops at BOF/EOF
    virtual int RecordCount() const = 0;   // rows that pass the filter
    virtual int AbsolutePosition() const = 0;   // 1-based, or PositionBOF / PositionEOF / PositionUnknown
    virtual void SetAbsolutePosition(int position) = 0;

    // ---- pages ----
    virtual int PageSize() const = 0;   // 10 until set
    virtual void SetPageSize(int rows) = 0;
    virtual int PageCount() const = 0;
    virtual int AbsolutePage() const = 0;   // page of the current row, or PositionBOF / PositionEOF
    virtual void SetAbsolutePage(int page) = 0;   // the first row of that page becomes current

    // ---- filter, sort, find ----
    // The filter reads as the number 0 when there is none. Setting a criteria
    // text ("strCode = 'A1' AND curPrice > 10", LIKE with * or %, quoted
    // text, #dates#, numbers) keeps the rows that pass and makes the first
    // of them current; the empty text or 0 removes it.
    virtual qv::Variant Filter() const = 0;
    virtual void SetFilter(const qv::Variant& criteria) = 0;
    // "col [ASC|DESC], …"; the empty text restores the order read.
    virtual QString Sort() const = 0;
    virtual void SetSort(const QString& sort) = 0;
    // Searches from the current row (after skipping `skip` rows) for the first
    // row that meets the criteria; not found leaves the set at EOF (forward)
    // or BOF (backward).
    virtual void Find(const QString& criteria, int skip = 0, SearchDirection direction = SearchDirection::Forward) = 0;

    // ---- copies ----
    // A new cursor on the same rows: no filter, no sort, the first row current.
    virtual qv::ComPtr<Recordset> Clone() = 0;
    // Reads the statement again (filter and sort stay; the first row becomes current).
    virtual void Requery() = 0;

    // ---- fields ----
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    virtual FieldType FieldTypeOf(int index) const = 0;
    // Index of a field by name without regard to case; -1 when there is none.
    virtual int FieldIndex(const QString& name) const = 0;
    // Value of the current row; 3265 for an unknown field, 3021 at BOF/EOF.
    virtual qv::Variant Value(int index) const = 0;
    virtual qv::Variant Value(const QString& name) const = 0;
    // The current row's values as texts, a Null as "" (each field's
    // Value().toTextOrEmpty()), read in place: what fills a list's cells.
    virtual void RowTexts(std::vector<QString>& texts) const = 0;

    // ---- editing (Editable sets, and sets built in memory) ----
    virtual void SetValue(int index, const qv::Variant& value) = 0;
    virtual void SetValue(const QString& name, const qv::Variant& value) = 0;
    virtual void AddNew() = 0;     // a new row becomes current until Update
    virtual void Update() = 0;     // writes the new or changed row; a new row gets its identity back
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;     // deletes the current row
    // A set built in memory: declares one more field (only while it has no rows).
    virtual void AppendField(const QString& name, FieldType type) = 0;

protected:
    ~Recordset() override = default;
};

// A new, open, empty set built in memory: declare its fields with
// AppendField, then AddNew / SetValue / Update for each row.
qv::ComPtr<Recordset> NewRecordset();

} // namespace qdb
