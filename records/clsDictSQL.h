#pragma once
// Table access by table name: the stateless SQL side of the record classes.
// Created for one call and released after it. Every member traps its own
// errors and shows them in the error box (16) with the place line
// "In: clsDictSQL.<member>." and the table name, then "SQL: " and the
// statement's text form as far as it was built; reads then return none,
// writes -1. A statement the database object refuses has shown its box
// already: a write passes its -1 on, a read fails on the missing rows.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsDictSQL {
public:
    // The rows meeting sSQLWhere (a condition without the word Where, whose
    // ? take params; every row when it is blank), ordered by ID.
    qv::ComPtr<qdb::Recordset> GetDicts(const QString& sTableName, const QString& sSQLWhere,
                                        const qdb::Params& params = {});
    // The row with that id (an empty set when there is none).
    qv::ComPtr<qdb::Recordset> GetDictById(const QString& sTableName, std::int32_t nId);
    // The in-use rows (blnIsUse) with that strCode.
    qv::ComPtr<qdb::Recordset> GetDictByCode(const QString& sTableName, const QString& sCode);
    // The in-use rows of a series (intIdSeri).
    qv::ComPtr<qdb::Recordset> GetPattBySeri(const QString& sTableName, std::int32_t nIdSeries);
    // Inserts a row from the three lists: the new row's ID, or -1.
    std::int32_t Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    // Rows changed or deleted: 0 when no row has the id, -1 on failure.
    std::int32_t Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                      const qv::Args& colT);
    std::int32_t Delete(const QString& sTableName, std::int32_t nId);
    // The rows of a document category (inttheType).
    qv::ComPtr<qdb::Recordset> GetTranByType(const QString& sTableName, std::int32_t nType);

    // The statements (text form and bound form).
    static Statement DictsStatement(const QString& table, const QString& where, const qdb::Params& params);
    static Statement ByIdStatement(const QString& table, std::int32_t id);
    static Statement ByCodeStatement(const QString& table, const QString& code);
    static Statement DeleteStatement(const QString& table, std::int32_t id);
    static Statement IdCondition(std::int32_t id);   // "Id=" + id
};

} // namespace records
