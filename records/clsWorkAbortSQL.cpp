/*
 * Builds tb_Work_Abort statements with the id passed to WithValue as a value, not spliced into the
 * text. Each member runs its statement through TrappedRead or TrappedWrite with a place text for
 * the error report. The lambdas build their statement inside that call, so building and running
 * share the same trap.
 */
#include "records/clsWorkAbortSQL.h"

namespace records {

namespace {
const QString Table = QStringLiteral("tb_Work_Abort");
}

Statement clsWorkAbortSQL::ByIdStatement(std::int32_t id)
{
    // Selects the one row whose Id equals the given id.
    return WithValue(QStringLiteral("Select * From ") + Table + QStringLiteral(" Where  Id="), qv::Variant(id), false);
}

Statement clsWorkAbortSQL::EditCondition(std::int32_t id)
{
    // Used as the UPDATE's condition, so Edit changes only the row with that Id.
    return WithValue(QStringLiteral("Id = "), qv::Variant(id), false);
}

Statement clsWorkAbortSQL::DeleteStatement(const QString& id)
{
    return WithValue(QStringLiteral("Delete from ") + Table + QStringLiteral(" Where Id = "), qv::Variant(id), false);
}

qv::ComPtr<qdb::Recordset> clsWorkAbortSQL::GetWorkAbortById(std::int32_t nId)
{
    // Answers the record set for clsWorkAbort::QueryById.
    return TrappedRead(QStringLiteral("In: clsWorkAbortSQL.GetWorkAbortById"), [&] { return ByIdStatement(nId); });
}

std::int32_t clsWorkAbortSQL::Add(const QStringList& colF, const qv::Args& colV, const qv::Args& colT)
{
    // Unlike Edit and Delete, Add passes true as the trailing argument; this is the path whose
    // result the header documents as the new ID.
    return TrappedWrite(QStringLiteral("位置: clsWorkAbortSQL.Add"),
                        [&] { return InsertStatement(Table, FieldLists{colF, colV, colT}); }, true);
}

std::int32_t clsWorkAbortSQL::Edit(std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                                   const qv::Args& colT)
{
    return TrappedWrite(QStringLiteral("位置: clsWorkAbortSQL.Edit"), [&] {
        // FieldLists is rebuilt from the three lists in the order names, values, third list,
        // matching how clsWorkAbort unpacked them.
        return UpdateStatement(Table, FieldLists{colF, colV, colT}, EditCondition(nId));
    });
}

std::int32_t clsWorkAbortSQL::Delete(const QString& sId)
{
    return TrappedWrite(QStringLiteral("位置: clsWorkAbortSQL.Delete"), [&] { return DeleteStatement(sId); });
}

} // namespace records
