#pragma once
// The SQL of the line-grid column definitions (tb_sys_TranFace), created
// per call. Every member traps its own errors and shows them in the error
// box (16) with its place line, "SQL: " and the statement; reads then give
// none, the write -1. The table is read-only to the program: Edit has no
// caller, and storing column widths is not offered, because the table keeps
// them per definition row, not per document and serial.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QStringList>
#include <cstdint>

namespace grid {

class clsFaceDetaSetSQL {
public:
    qv::ComPtr<qdb::Recordset> GetTranFaceById(std::int32_t nId);
    // The columns of one document type in column order.
    qv::ComPtr<qdb::Recordset> GetTranFaceByIdTran(std::int16_t IdTran);
    // Rows changed, -1 on failure.
    std::int16_t Edit(std::int16_t nId, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);

    static records::Statement ByIdStatement(std::int32_t id);
    static records::Statement ByTranStatement(std::int16_t idTran);
};

} // namespace grid
