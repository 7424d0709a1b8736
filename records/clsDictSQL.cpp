/*
 * Builds the SQL for clsDictSQL's lookups and writes by table name, and runs each one inside
 * TrappedRead or TrappedWrite. Each of those receives a place line from Place and a lambda that
 * builds the statement, so an error raised while building is trapped too. The table name and the
 * caller's where clause are joined into the SQL text as given, while single values go in through
 * WithValue.
 */
#include "records/clsDictSQL.h"

namespace records {

namespace {

// Joins member and table into the place line; for example, GetDictById on tb_dict_abort gives "In:
// clsDictSQL.GetDictById.tb_dict_abort".
QString Place(const char* member, const QString& table)
{
    return QStringLiteral("In: clsDictSQL.") + QLatin1String(member) + QLatin1Char('.') + table;
}

} // namespace

Statement clsDictSQL::DictsStatement(const QString& table, const QString& where, const qdb::Params& params)
{
    Statement s;
    // A blank or all-space condition selects every row; for example, "  " on table T gives "Select
    // * From T Order by ID ".
    if (where.trimmed().isEmpty())
        s.sql = QStringLiteral("Select * From ") + table + QStringLiteral(" Order by ID ");
    else
        s.sql = QStringLiteral("Select * From ") + table + QStringLiteral(" Where ") + where
            + QStringLiteral(" Order by ID ");
    // Here the text form is the SQL itself, with its ? placeholders left in and the caller's
    // params carried beside it.
    s.text = s.sql;
    s.params = params;
    return s;
}

Statement clsDictSQL::ByIdStatement(const QString& table, std::int32_t id)
{
    return WithValue(QStringLiteral("Select * From ") + table + QStringLiteral(" Where Id="), qv::Variant(id), false);
}

Statement clsDictSQL::ByCodeStatement(const QString& table, const QString& code)
{
    // Only rows with blnIsUse true can match, whatever the code.
    return WithValue(QStringLiteral("Select * From ") + table + QStringLiteral(" Where  blnIsUse=true And strCode="),
                     qv::Variant(code), true);
}

Statement clsDictSQL::DeleteStatement(const QString& table, std::int32_t id)
{
    return WithValue(QStringLiteral("Delete From ") + table + QStringLiteral(" Where Id="), qv::Variant(id), false);
}

// A bare condition with no table and no Where, used as Edit's row filter.
Statement clsDictSQL::IdCondition(std::int32_t id)
{
    return WithValue(QStringLiteral("Id="), qv::Variant(id), false);
}

qv::ComPtr<qdb::Recordset> clsDictSQL::GetDicts(const QString& sTableName, const QString& sSQLWhere,
                                                const qdb::Params& params)
{
    return TrappedRead(Place("GetDicts", sTableName), [&] { return DictsStatement(sTableName, sSQLWhere, params); });
}

qv::ComPtr<qdb::Recordset> clsDictSQL::GetDictById(const QString& sTableName, std::int32_t nId)
{
    return TrappedRead(Place("GetDictById", sTableName), [&] { return ByIdStatement(sTableName, nId); });
}

qv::ComPtr<qdb::Recordset> clsDictSQL::GetDictByCode(const QString& sTableName, const QString& sCode)
{
    return TrappedRead(Place("GetDictByCode", sTableName), [&] { return ByCodeStatement(sTableName, sCode); });
}

qv::ComPtr<qdb::Recordset> clsDictSQL::GetPattBySeri(const QString& sTableName, std::int32_t nIdSeries)
{
    // Built inline, as GetTranByType's is, with no public builder of its own.
    return TrappedRead(Place("GetPattBySeri", sTableName), [&] {
        return WithValue(QStringLiteral("Select * From ") + sTableName
                             + QStringLiteral(" Where  blnIsUse=true And intIdSeri="),
                         qv::Variant(nIdSeries), false);
    });
}

qv::ComPtr<qdb::Recordset> clsDictSQL::GetTranByType(const QString& sTableName, std::int32_t nType)
{
    return TrappedRead(Place("GetTranByType", sTableName), [&] {
        return WithValue(QStringLiteral("Select * From ") + sTableName + QStringLiteral(" Where inttheType="),
                         qv::Variant(nType), false);
    });
}

std::int32_t clsDictSQL::Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                             const qv::Args& colT)
{
    // Only Add passes true to TrappedWrite; its result is the new row's ID, where Edit and Delete
    // give a row count.
    return TrappedWrite(Place("Add", sTableName),
                        [&] { return InsertStatement(sTableName, FieldLists{colF, colV, colT}); }, true);
}

std::int32_t clsDictSQL::Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF,
                              const qv::Args& colV, const qv::Args& colT)
{
    // The three lists go in as one FieldLists, and IdCondition limits the update to the row with
    // nId.
    return TrappedWrite(Place("Edit", sTableName), [&] {
        return UpdateStatement(sTableName, FieldLists{colF, colV, colT}, IdCondition(nId));
    });
}

std::int32_t clsDictSQL::Delete(const QString& sTableName, std::int32_t nId)
{
    return TrappedWrite(Place("Delete", sTableName), [&] { return DeleteStatement(sTableName, nId); });
}

} // namespace records
