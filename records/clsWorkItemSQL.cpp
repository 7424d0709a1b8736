/*
 * Builds tb_Work_Item statements with the id passed to WithValue as a value and runs each one
 * through TrappedRead or TrappedWrite with a place text. clsWorkItem creates one of these per row
 * action and passes the lists and ids through unchanged.
 */
#include "records/clsWorkItemSQL.h"

namespace records {

namespace {
const QString Table = QStringLiteral("tb_Work_Item");
}

Statement clsWorkItemSQL::ByIdStatement(std::int32_t id)
{
    // Selects the one row whose Id equals the given id.
    return WithValue(QStringLiteral("Select * From ") + Table + QStringLiteral(" Where  Id="), qv::Variant(id), false);
}

Statement clsWorkItemSQL::EditCondition(std::int32_t id)
{
    // The UPDATE's condition, so Edit changes only the row with that Id.
    return WithValue(QStringLiteral("Id="), qv::Variant(id), false);
}

Statement clsWorkItemSQL::DeleteStatement(std::int32_t id)
{
    // Takes the id as an integer, so clsWorkItem::DeleteRow passes its id directly.
    return WithValue(QStringLiteral("Delete from ") + Table + QStringLiteral(" Where Id="), qv::Variant(id), false);
}

qv::ComPtr<qdb::Recordset> clsWorkItemSQL::GetWorkItemById(std::int32_t nId)
{
    return TrappedRead(QStringLiteral("In: clsWorkItemSQL.GetWorkItemById"), [&] { return ByIdStatement(nId); });
}

std::int32_t clsWorkItemSQL::Add(const QStringList& colF, const qv::Args& colV, const qv::Args& colT)
{
    // Unlike clsWorkAbortSQL::Add, this passes no trailing true, and its result is the count that
    // clsWorkItem::AddResult turns into the object's ID or -1.
    return TrappedWrite(QStringLiteral("In: clsWorkItemSQL.Add"),
                        [&] { return InsertStatement(Table, FieldLists{colF, colV, colT}); });
}

std::int32_t clsWorkItemSQL::Edit(std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                                  const qv::Args& colT)
{
    return TrappedWrite(QStringLiteral("In: clsWorkItemSQL.Edit"), [&] {
        return UpdateStatement(Table, FieldLists{colF, colV, colT}, EditCondition(nId));
    });
}

std::int32_t clsWorkItemSQL::Delete(std::int32_t nId)
{
    // Runs after clsWorkItem::DeleteRow has removed the line's tb_work_worker rows, and only when
    // that removal did not answer below zero.
    return TrappedWrite(QStringLiteral("In: clsWorkItemSQL.Delete"), [&] { return DeleteStatement(nId); });
}

} // namespace records
