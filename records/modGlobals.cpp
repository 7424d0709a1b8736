/*
 * Defines the header's globals; user ID starts at 0, strings empty.
 */
#include "records/modGlobals.h"

qv::ComPtr<vkStore::_QoraDataAccess> gobjDataAccess;

std::int32_t glngUserId = 0;
QString gstrUserName;
QString gstrUserCode;
QString gstrUserPswd;
QString gstrShorName;
QString gstrClieName;
