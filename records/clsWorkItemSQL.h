#pragma once
// The table access of the labour lines of repair orders (tb_Work_Item),
// created by clsWorkItem for one load or save. Add answers the rows
// inserted, never the new row's identity. Every member traps its own
// errors and shows them in the error box (16) with its place line and
// "SQL: " and the statement; reads then give none, writes -1.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsWorkItemSQL {
public:
    qv::ComPtr<qdb::Recordset> GetWorkItemById(std::int32_t nId);
    std::int32_t Add(const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Edit(std::int32_t nId, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Delete(std::int32_t nId);

    static Statement ByIdStatement(std::int32_t id);     // "Select * From tb_Work_Item Where  Id=" id
    static Statement EditCondition(std::int32_t id);     // "Id=" id
    static Statement DeleteStatement(std::int32_t id);   // "Delete from tb_Work_Item Where Id=" id
};

} // namespace records
