#pragma once
// The table access of the worker assignments (tb_work_worker), created by
// clsWorkWkr for one load or save: the six operations of the table access
// by table name, but the get-all keeps only rows in use (blnIsUse) and Add
// answers the rows inserted, never the new row's identity. Every member
// traps its own errors and shows them in the error box (16) with the place
// line "In: clsWorkWkrSQL.<member>.<table>" and "SQL: " and the statement;
// reads then give none, writes -1.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsWorkWkrSQL {
public:
    qv::ComPtr<qdb::Recordset> GetDicts(const QString& sTableName, const QString& sWhere,
                                        const qdb::Params& params = {});
    qv::ComPtr<qdb::Recordset> GetDictById(const QString& sTableName, std::int32_t nId);
    qv::ComPtr<qdb::Recordset> GetDictByCode(const QString& sTableName, const QString& sCode);
    std::int32_t Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                      const qv::Args& colT);
    std::int32_t Delete(const QString& sTableName, std::int32_t nId);

    // "Select * From t Where blnIsUse=true[ And <where>] Order by ID ".
    static Statement DictsStatement(const QString& table, const QString& where, const qdb::Params& params);
};

} // namespace records
