/*
 * Runs insert, update and delete by table name through TrappedWrite. Each builds its statement
 * from the passed column names, values and types, or, for Delete, from the id alone. Failures are
 * reported under a place text naming clsDictSQL, and Edit and Delete take their row condition and
 * statement from clsDictSQL's helpers.
 */
#include "records/clsSpdFaceSQL.h"

#include "records/clsDictSQL.h"

namespace records {

namespace {

// For example, Place("Edit", "tb_sys_dict") gives "In: clsDictSQL.Edit.tb_sys_dict".
QString Place(const char* member, const QString& table)
{
    return QStringLiteral("In: clsDictSQL.") + QLatin1String(member) + QLatin1Char('.') + table;
}

} // namespace

std::int32_t clsSpdFaceSQL::Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                const qv::Args& colT)
{
    return TrappedWrite(Place("Add", sTableName),
                        [&] { return InsertStatement(sTableName, FieldLists{colF, colV, colT}); });
}

std::int32_t clsSpdFaceSQL::Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF,
                                 const qv::Args& colV, const qv::Args& colT)
{
    return TrappedWrite(Place("Edit", sTableName), [&] {
        return UpdateStatement(sTableName, FieldLists{colF, colV, colT}, clsDictSQL::IdCondition(nId));
    });
}

std::int32_t clsSpdFaceSQL::Delete(const QString& sTableName, std::int32_t nId)
{
    return TrappedWrite(Place("Delete", sTableName), [&] { return clsDictSQL::DeleteStatement(sTableName, nId); });
}

} // namespace records
