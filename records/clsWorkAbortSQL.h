#pragma once
// The table access of the fault lines of repair orders (tb_Work_Abort),
// created by clsWorkAbort for one load or save. Every member traps its own
// errors and shows them in the error box (16) with its place line and
// "SQL: " and the statement; reads then give none, writes -1.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsWorkAbortSQL {
public:
    qv::ComPtr<qdb::Recordset> GetWorkAbortById(std::int32_t nId);
    // Inserts the line: its new ID, or -1 when no row was inserted.
    std::int32_t Add(const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Edit(std::int32_t nId, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    // The id arrives as text and ends the statement unchanged (bound).
    std::int32_t Delete(const QString& sId);

    static Statement ByIdStatement(std::int32_t id);      // "Select * From tb_Work_Abort Where  Id=" id
    static Statement EditCondition(std::int32_t id);      // "Id = " id
    static Statement DeleteStatement(const QString& id);   // "Delete from tb_Work_Abort Where Id = " id
};

} // namespace records
