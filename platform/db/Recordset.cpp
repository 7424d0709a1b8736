/*
 * Defines the record-set interface identifier, the module state its objects belong to, and the
 * factory for an empty set built in memory.
 */
#include "platform/db/Recordset.h"

#include "platform/db/RecordsetImpl.h"

namespace qdb {

const qv::Guid IID_Recordset = qv::Guid::parse(u"{5E0C2B7A-3D41-4C8E-9A57-1F6B2D8E4C31}");

qv::ModuleState& DbModule()
{
    static qv::ModuleState state;
    return state;
}

qv::ComPtr<Recordset> NewRecordset()
{
    return qv::ComPtr<Recordset>::attach(new RecordsetImpl(std::make_shared<RecordsetRows>()));
}

} // namespace qdb
