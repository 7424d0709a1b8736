/*
 * Builds and runs the statements over the line-grid column definition table. Two static builders
 * produce keyed SELECT statements, so their text can be had without an instance. Each reader hands
 * its builder's statement to records::TrappedRead under a place label. Edit hands an UPDATE of the
 * given fields, keyed on Id, to records::TrappedWrite.
 */
#include "grid/clsFaceDetaSetSQL.h"

namespace grid {

using records::Statement;
using records::WithValue;

namespace {
const QString Table = QStringLiteral("tb_sys_TranFace");
}

Statement clsFaceDetaSetSQL::ByIdStatement(std::int32_t id)
{
    return WithValue(QStringLiteral("Select * From tb_sys_TranFace Where  Id = "), qv::Variant(id), false);
}

Statement clsFaceDetaSetSQL::ByTranStatement(std::int16_t idTran)
{
    // Rows come back sorted by intSerial, so a caller walking the set from its first row meets the
    // definitions in their serial order.
    return WithValue(QStringLiteral("SELECT * FROM tb_sys_TranFace WHERE lngTranid = "), qv::Variant(idTran), false,
                     QStringLiteral(" ORDER BY intSerial "));
}

qv::ComPtr<qdb::Recordset> clsFaceDetaSetSQL::GetTranFaceById(std::int32_t nId)
{
    return records::TrappedRead(QStringLiteral("位置: clsFaceDetaSetSQL.GetTranFaceById"),
                                [&] { return ByIdStatement(nId); });
}

qv::ComPtr<qdb::Recordset> clsFaceDetaSetSQL::GetTranFaceByIdTran(std::int16_t IdTran)
{
    return records::TrappedRead(QStringLiteral("In: clsFaceDetaSetSQL.GetTranFaceByIdTran"),
                                [&] { return ByTranStatement(IdTran); });
}

std::int16_t clsFaceDetaSetSQL::Edit(std::int16_t nId, const QStringList& colF, const qv::Args& colV,
                                     const qv::Args& colT)
{
    const std::int32_t rows = records::TrappedWrite(QStringLiteral("位置: clsFaceDetaSetSQL.Edit"), [&] {
        return records::UpdateStatement(Table, records::FieldLists{colF, colV, colT},
                                        WithValue(QStringLiteral(" Id = "), qv::Variant(nId), false));
    });
    // One row at most: the condition is the key.
    return static_cast<std::int16_t>(rows);
}

} // namespace grid
