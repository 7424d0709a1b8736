#pragma once
// The dictionary gateway of the maintenance windows: one client-side copy
// of the rows of any SELECT (recClip) with the moving subset of the record
// interface over it, and the save of one row of any table from three lists
// (column names, values, value kinds). Its SQL side is clsMakeDictSQL,
// created for one call.
//
// GetDictListById and Save trap their errors and report them in the
// warning box (48); the other members let errors reach the caller.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsMakeDict {
public:
    // Field nSerial (from 0) of the current row as text, without leading and
    // trailing blanks.
    QString GetValueByFieldNameSerial(std::int16_t nSerial) const;
    // Loads a copy of the rows of sSql (its ? take params) as recClip; after
    // a failure recClip and the count stay as they were.
    void GetDictListById(const QString& sSql, const qdb::Params& params = {});
    qv::ComPtr<qdb::Recordset> recClip() const { return m_recClip; }
    // 1 add (the new row's ID, 0 when nothing was inserted), 2 edit and
    // 3 delete (the rows changed, 0, or -1), any other mode 0; -1 on error.
    std::int32_t Save(const QString& sTableName, std::int16_t nSaveMode, const QStringList& colF,
                      const qv::Args& colV, const qv::Args& colT, std::int32_t nId);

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
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Refresh();

private:
    qv::ComPtr<qdb::Recordset> m_recClip;
    std::int32_t m_count = 0;
    bool m_nomatch = true;
};

} // namespace records
