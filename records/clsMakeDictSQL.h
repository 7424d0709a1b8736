#pragma once
// The SQL side of the dictionary gateway, created by clsMakeDict for one
// call. Every member traps its own errors and shows them in the error box
// (16) with the place line "In: cMakeDictSQL.<member>" and "SQL: " and
// the statement; reads then give none, writes -1.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsMakeDictSQL {
public:
    // A copy of the rows of any SELECT (its ? take params).
    qv::ComPtr<qdb::Recordset> GetDictList(const QString& sSql, const qdb::Params& params = {});
    qv::ComPtr<qdb::Recordset> GetDictListById(const QString& sSql, const qdb::Params& params = {});
    // Rows inserted, changed or deleted; -1 on failure.
    std::int32_t Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                      const qv::Args& colT);
    std::int32_t Delete(const QString& sTableName, std::int32_t nId);
};

} // namespace records
