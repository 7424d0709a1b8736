/*
 * Builds and runs the worker table's statements. Reading by id or code, the update condition and
 * the delete reuse the clsDictSQL builders. Only the get-all statement is built here, and it keeps
 * only rows in use. Every member goes through TrappedRead or TrappedWrite with a place line made
 * from its member name and table.
 */
#include "records/clsWorkWkrSQL.h"

#include "records/clsDictSQL.h"

namespace records {

namespace {

QString Place(const char* member, const QString& table)
{
    // For example, Place("Edit", "tb_work_worker") gives "In: clsWorkWkrSQL.Edit.tb_work_worker".
    return QStringLiteral("In: clsWorkWkrSQL.") + QLatin1String(member) + QLatin1Char('.') + table;
}

} // namespace

Statement clsWorkWkrSQL::DictsStatement(const QString& table, const QString& where, const qdb::Params& params)
{
    // A blank condition leaves no trace; any other is joined unchanged.
    const QString condition = where.trimmed().isEmpty() ? QStringLiteral(" Where blnIsUse=true")
                                                        : QStringLiteral(" Where blnIsUse=true And ") + where;
    Statement s;
    s.sql = QStringLiteral("Select * From ") + table + condition + QStringLiteral(" Order by ID ");
    // The text is the same string as sql. The params travel beside it unchanged and are not
    // spliced into either.
    s.text = s.sql;
    s.params = params;
    return s;
}

qv::ComPtr<qdb::Recordset> clsWorkWkrSQL::GetDicts(const QString& sTableName, const QString& sWhere,
                                                   const qdb::Params& params)
{
    return TrappedRead(Place("GetDicts", sTableName), [&] { return DictsStatement(sTableName, sWhere, params); });
}

qv::ComPtr<qdb::Recordset> clsWorkWkrSQL::GetDictById(const QString& sTableName, std::int32_t nId)
{
    return TrappedRead(Place("GetDictById", sTableName), [&] { return clsDictSQL::ByIdStatement(sTableName, nId); });
}

qv::ComPtr<qdb::Recordset> clsWorkWkrSQL::GetDictByCode(const QString& sTableName, const QString& sCode)
{
    return TrappedRead(Place("GetDictByCode", sTableName),
                       [&] { return clsDictSQL::ByCodeStatement(sTableName, sCode); });
}

std::int32_t clsWorkWkrSQL::Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                const qv::Args& colT)
{
    // No identity flag is passed here, so the write answers the count of rows inserted, not the
    // new row's ID.
    return TrappedWrite(Place("Add", sTableName),
                        [&] { return InsertStatement(sTableName, FieldLists{colF, colV, colT}); });
}

std::int32_t clsWorkWkrSQL::Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF,
                                 const qv::Args& colV, const qv::Args& colT)
{
    return TrappedWrite(Place("Edit", sTableName), [&] {
        // IdCondition from clsDictSQL restricts the update to the single row with that ID.
        return UpdateStatement(sTableName, FieldLists{colF, colV, colT}, clsDictSQL::IdCondition(nId));
    });
}

std::int32_t clsWorkWkrSQL::Delete(const QString& sTableName, std::int32_t nId)
{
    return TrappedWrite(Place("Delete", sTableName), [&] { return clsDictSQL::DeleteStatement(sTableName, nId); });
}

} // namespace records
