/*
 * Builds the statements for the repair order table and runs each one through the trapped read or
 * write helpers, which report their own failures. Each static builder joins a text prefix with one
 * value through WithValue. Each instance member wraps a builder in a lambda, so the statement is
 * built inside the trap. Reads answer a record set, and writes answer a count or an identity.
 */
#include "records/clsWorkMainSQL.h"

namespace records {

namespace {
const QString Table = QStringLiteral("tb_Work_Main");
}

Statement clsWorkMainSQL::ByIdStatement(std::int32_t id)
{
    // The id goes in with false as the third argument. The work number lookup passes true, and the
    // header shows only that one quoted.
    return WithValue(QStringLiteral("Select * From ") + Table + QStringLiteral(" Where  Id="), qv::Variant(id), false);
}

Statement clsWorkMainSQL::ByWorkNumbStatement(const QString& numb)
{
    // The work number is a text value passed with true, so it appears quoted: numb "A1" gives "...
    // Where  strWorkNumb='A1'".
    return WithValue(QStringLiteral("Select * From ") + Table + QStringLiteral(" Where  strWorkNumb="),
                     qv::Variant(numb), true);
}

Statement clsWorkMainSQL::EditCondition(std::int32_t id)
{
    return WithValue(QStringLiteral("Id = "), qv::Variant(id), false);
}

Statement clsWorkMainSQL::DeleteStatement(const QString& id)
{
    // The id arrives as text, but it is passed unquoted, like the numeric ids of the other
    // builders.
    return WithValue(QStringLiteral("Delete From ") + Table + QStringLiteral(" Where Id = "), qv::Variant(id), false);
}

qv::ComPtr<qdb::Recordset> clsWorkMainSQL::GetWorkMainById(std::int32_t nId)
{
    return TrappedRead(QStringLiteral("In: clsWorkMainSQL.GetWorkMainById"), [&] { return ByIdStatement(nId); });
}

std::int32_t clsWorkMainSQL::Add(const QStringList& colF, const qv::Args& colV, const qv::Args& colT)
{
    // This is the only write here that passes true. Its header says it answers the new ID, while
    // the worker table's Add, which does not pass it, answers the rows inserted.
    return TrappedWrite(QStringLiteral("位置: clsWorkMainSQL.Add"),
                        [&] { return InsertStatement(Table, FieldLists{colF, colV, colT}); }, true);
}

std::int32_t clsWorkMainSQL::Edit(std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                                  const qv::Args& colT)
{
    return TrappedWrite(QStringLiteral("位置: clsWorkMainSQL.Edit"), [&] {
        // EditCondition limits the update to the one order, and the three column lists are passed
        // on as given.
        return UpdateStatement(Table, FieldLists{colF, colV, colT}, EditCondition(nId));
    });
}

std::int32_t clsWorkMainSQL::Delete(const QString& sId)
{
    return TrappedWrite(QStringLiteral("位置: clsWorkMainSQL.Delete"), [&] { return DeleteStatement(sId); });
}

qv::ComPtr<qdb::Recordset> clsWorkMainSQL::GetWorkMainByWorkNumb(const QString& sWorkNumb)
{
    return TrappedRead(QStringLiteral("In: clsWorkMainSQL.GetWorkMainByWorkNumb"),
                       [&] { return ByWorkNumbStatement(sWorkNumb); });
}

} // namespace records
