#pragma once
// The record-class pattern: one class per table, one typed property per
// column over the current row of the object's own copy of a query result.
// A record class is a table of column descriptors (name, property type,
// place in the save lists) on this base, plus whatever its table makes
// special; the base gives the loads, the moves, find, filter, sort and
// paging, and Save with its veto event.
//
// Loads and saves go through a table access object created for the one
// call (clsDictSQL unless the class names its own). They trap their errors,
// report them in the warning box with the place line "In: <class>.<member>"
// and return normally (Save with -1). The moves, find, filter, sort,
// Refresh, Requery and RecordNo let errors reach the caller.
//
// Property types follow the column prefixes: bln Boolean, cur Currency,
// dbl Double, int 16-bit, lng / ID / ..._ID 32-bit, str and dtm text
// (dates travel as text). A load reads every value through its text: a
// Null is the empty text, numbers take the leading number of the text
// (integers rounded half to even, an overflow is an error), Booleans are
// true when that number is not 0, texts lose their leading and trailing
// blanks. A save sends every column but ID with the value kind of its type:
// 10 Boolean, 3 every number, 1 text.

#include "platform/db/Recordset.h"
#include "platform/value/Variant.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace records {

enum class PropType { Boolean, Currency, Double, Integer, Long, String };

struct ColumnDef {
    const char* column;              // as the class reads and writes it (case does not matter to the store)
    PropType type;
    int save;                        // place in the save lists, from 1; 0 for never saved
    const char* property = nullptr;  // the property's name where it differs from the column's
    const char* loadAs = nullptr;    // the name the load asks the row for, where the class spells it otherwise
};

class RecordLayout {
public:
    // columns in the class's load order.
    RecordLayout(const char* className, const char* tableName, std::initializer_list<ColumnDef> columns);

    QString className;
    QString tableName;
    std::vector<ColumnDef> columns;
    std::vector<int> saveOrder;   // indices of the saved columns in save order
    int idIndex = -1;             // the key column ID

    QString propertyName(int index) const;
    // Index by column or property name, without regard to case; -1 when none.
    int indexOf(const QString& name) const;
};

class RecordBase : public QObject {
    Q_OBJECT

public:
    ~RecordBase() override;

    // ---- generic access by column or property name ----
    const RecordLayout& Layout() const { return m_layout; }
    qv::Variant Field(const QString& name) const;
    // Stores a value converted to the property's type (a conversion error,
    // such as an overflow, reaches the caller and keeps the old value).
    virtual void SetField(const QString& name, const qv::Variant& value);

    // ---- loads ----
    // The row with that ID: RecordCount 0 and the properties unchanged when
    // there is none.
    void GetObjById(std::int32_t nId);

    // ---- save ----
    // 1 add, 2 edit, 3 delete; VerifyData first (a handler that clears
    // DataIsOK makes it return 0 and write nothing); -1 on failure.
    // Mode 1 gives the table access's add result (the new row's ID or -1)
    // unless the class says otherwise; ID is not changed.
    // An edit or delete of the row this object read (or last wrote) goes
    // over the row as read: when the stored row changed since, or is gone,
    // nothing is written, the result is -1 and AsRead() tells what changed
    // (said in a box unless the window says it itself, SetSayClash).
    virtual std::int32_t Save(std::int32_t nSaveMode);
    RowAsRead& AsRead() { return m_asRead; }
    const RowAsRead& AsRead() const { return m_asRead; }
    // False: a window that offers to read the record again says a clash itself.
    void SetSayClash(bool say) { m_sayClash = say; }
    bool SaysClash() const { return m_sayClash; }

    // ---- the copy of the rows ----
    std::int32_t RecordCount() const { return m_count; }
    std::int32_t RecordNo();
    bool Nomatch() const { return m_nomatch; }
    void setNomatch(bool bNewValue) { m_nomatch = bNewValue; }
    qv::Variant Filter() const;
    void setFilter(const qv::Variant& vValue);
    QString SortFields() const;
    void setSortFields(const QString& vValue);
    void FindFirst(const QString& sCompareString);
    void MoveTo(std::int32_t nRecNo);
    void MoveToPage(std::int32_t nPageNo);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Refresh();
    void Requery();
    bool DataIsOK() const { return m_dataIsOK; }
    void setDataIsOK(bool value) { m_dataIsOK = value; }

signals:
    // Raised by Save before anything is written; a handler vetoes by
    // setting DataIsOK to false.
    void VerifyData();

protected:
    explicit RecordBase(const RecordLayout& layout);

    // The in-use rows with that strCode, and the rows meeting a condition
    // (every row when it is blank) in ID order. Classes that offer them
    // make them public.
    void GetObjByCode(const QString& sCode);
    void GetObjs(const QString& sSql, const qdb::Params& params = {});

    // ---- what a class may do its own way ----
    // The table access: clsDictSQL on the class's table.
    virtual qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id);
    virtual qv::ComPtr<qdb::Recordset> QueryByCode(const QString& code);
    virtual qv::ComPtr<qdb::Recordset> QueryAll(const QString& where, const qdb::Params& params);
    virtual std::int32_t AddRow(const FieldLists& lists);
    virtual std::int32_t EditRow(std::int32_t id, const FieldLists& lists);
    virtual std::int32_t DeleteRow(std::int32_t id);
    // The table the row is stored in, for the row as read; none: no compare.
    virtual QString RowTable() const { return m_layout.tableName; }
    // Save(1)'s result from what the table access's add answered.
    virtual std::int32_t AddResult(std::int32_t added) { return added; }
    // One column's value as the load converts it.
    virtual qv::Variant LoadValue(int index, const qv::Variant& raw) const;
    // "In: <class>.<member>".
    virtual QString PlaceLine(const QString& member) const;
    // The fixed place lines that some classes show in place of their own:
    // the same texts in each of them, whatever the class ("In: cAuto.GetAutoById"
    // for GetObjById, "In: cAuto.GetAutoByCardNumber" for GetObjByCode,
    // "In: cObjs.GetObjs", "In: cEmployee.Save(<mode>)"); any other member
    // keeps the class's own.
    QString FixedPlaceLine(const QString& member) const;
    // One saved column into the save lists: its name, value and value kind.
    virtual void AddField(FieldLists& lists, int index) const;
    // Copies the current row into the properties; false when there are no
    // rows (nothing changes then). Errors reach the caller.
    virtual bool LoadFields();
    // Loads a copy of what the query returns and shows its first row, with
    // the waiting cursor; a failure is reported with the member's place line.
    void LoadCopy(const std::function<qv::ComPtr<qdb::Recordset>()>& query, const char* member);

    // The standard conversion of a loaded value (through its text).
    static qv::Variant ConvertThroughText(PropType type, const qv::Variant& raw);
    static qv::Variant Converted(PropType type, const qv::Variant& value);

    // ---- typed storage of the properties, by column index ----
    bool boolAt(int i) const { return m_values[static_cast<std::size_t>(i)].toBool(); }
    qv::Currency curAt(int i) const { return m_values[static_cast<std::size_t>(i)].toCurrency(); }
    double dblAt(int i) const { return m_values[static_cast<std::size_t>(i)].toDouble(); }
    std::int16_t intAt(int i) const { return m_values[static_cast<std::size_t>(i)].toInteger(); }
    std::int32_t lngAt(int i) const { return m_values[static_cast<std::size_t>(i)].toLong(); }
    QString strAt(int i) const { return m_values[static_cast<std::size_t>(i)].toTextOrEmpty(); }
    void setBoolAt(int i, bool v) { m_values[static_cast<std::size_t>(i)] = qv::Variant(v); }
    void setCurAt(int i, qv::Currency v) { m_values[static_cast<std::size_t>(i)] = qv::Variant(v); }
    void setDblAt(int i, double v) { m_values[static_cast<std::size_t>(i)] = qv::Variant(v); }
    void setIntAt(int i, std::int16_t v) { m_values[static_cast<std::size_t>(i)] = qv::Variant(v); }
    void setLngAt(int i, std::int32_t v) { m_values[static_cast<std::size_t>(i)] = qv::Variant(v); }
    void setStrAt(int i, const QString& v) { m_values[static_cast<std::size_t>(i)] = qv::Variant(v); }

    std::int32_t idValue() const { return lngAt(m_layout.idIndex); }
    const FieldLists& SaveLists() const { return m_lists; }

    // The object's record set (public as m_rec or RecordSet where the class says so).
    qv::ComPtr<qdb::Recordset> m_rs;
    std::int32_t m_count = 0;

private:
    // The record set; error 91 when there is none.
    qdb::Recordset& Rs() const;
    void BuildCols();
    void StepOffEnds();

    const RecordLayout& m_layout;
    std::vector<qv::Variant> m_values;
    FieldLists m_lists;
    bool m_nomatch = true;
    bool m_dataIsOK = false;
    RowAsRead m_asRead;
    bool m_sayClash = true;
};

} // namespace records
