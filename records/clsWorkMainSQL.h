#pragma once
// The table access of the repair orders (tb_Work_Main), created by
// clsWorkMain for one load or save. Every member traps its own errors and
// shows them in the error box (16) with its place line and "SQL: " and the
// statement; reads then give none, writes -1.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsWorkMainSQL {
public:
    qv::ComPtr<qdb::Recordset> GetWorkMainById(std::int32_t nId);
    // Inserts the order: its new ID, or -1 when no row was inserted.
    std::int32_t Add(const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    // Rows changed (0 when no order has the id), -1 on failure.
    std::int32_t Edit(std::int32_t nId, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    // The id arrives as decimal text and ends the statement unchanged (bound).
    std::int32_t Delete(const QString& sId);
    qv::ComPtr<qdb::Recordset> GetWorkMainByWorkNumb(const QString& sWorkNumb);

    static Statement ByIdStatement(std::int32_t id);           // "Select * From tb_Work_Main Where  Id=" id
    static Statement ByWorkNumbStatement(const QString& numb);  // "... Where  strWorkNumb='" numb "'"
    static Statement EditCondition(std::int32_t id);           // "Id = " id
    static Statement DeleteStatement(const QString& id);        // "Delete From tb_Work_Main Where Id = " id
};

} // namespace records
