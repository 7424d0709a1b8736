/*
 * Implements the SQL side of the dictionary gateway. Each member builds a Statement inside a
 * lambda and hands it, with a place line, to TrappedRead for the two reads or to TrappedWrite for
 * the three writes.
 */
#include "records/clsMakeDictSQL.h"

#include "records/clsDictSQL.h"

namespace records {

namespace {

// The same SQL text fills the statement's first two fields, and params fill its placeholders.
Statement Select(const QString& sql, const qdb::Params& params)
{
    return Statement{sql, sql, params};
}

} // namespace

qv::ComPtr<qdb::Recordset> clsMakeDictSQL::GetDictList(const QString& sSql, const qdb::Params& params)
{
    return TrappedRead(QStringLiteral("In: cMakeDictSQL.GetDictList"), [&] { return Select(sSql, params); });
}

// Identical to GetDictList apart from the place line shown in the error box.
qv::ComPtr<qdb::Recordset> clsMakeDictSQL::GetDictListById(const QString& sSql, const qdb::Params& params)
{
    return TrappedRead(QStringLiteral("In: cMakeDictSQL.GetDictListById"), [&] { return Select(sSql, params); });
}

std::int32_t clsMakeDictSQL::Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                 const qv::Args& colT)
{
    return TrappedWrite(QStringLiteral("In: cMakeDictSQL.Add"),
                        [&] { return InsertStatement(sTableName, FieldLists{colF, colV, colT}); });
}

std::int32_t clsMakeDictSQL::Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF,
                                  const qv::Args& colV, const qv::Args& colT)
{
    return TrappedWrite(QStringLiteral("In: cMakeDictSQL.Edit"), [&] {
        // The row is chosen by clsDictSQL::IdCondition(nId); the delete statement also comes from
        // clsDictSQL.
        return UpdateStatement(sTableName, FieldLists{colF, colV, colT}, clsDictSQL::IdCondition(nId));
    });
}

std::int32_t clsMakeDictSQL::Delete(const QString& sTableName, std::int32_t nId)
{
    return TrappedWrite(QStringLiteral("In: cMakeDictSQL.Delete"),
                        [&] { return clsDictSQL::DeleteStatement(sTableName, nId); });
}

} // namespace records
