#pragma once
// Program-wide globals of the main program that the record classes and
// their table access use. Start-up and login set them; nothing of them is
// saved. One instance each for the whole run, used on the user-interface
// thread only.

#include "components/dataaccess/QoraDataAccessInterface.h"

#include <QString>
#include <cstdint>

// The one database object of the main program (created and connected at
// start-up, released when the main window unloads). Every statement of the
// record classes and their table access runs through it.
extern qv::ComPtr<vkStore::_QoraDataAccess> gobjDataAccess;

// The logged-in user, set by a successful login.
extern std::int32_t glngUserId;    // ID in tb_sys_user
extern QString gstrUserName;       // strName: operator fields, report footers, payment receipts
extern QString gstrUserCode;       // strCode
// What login keeps of the user's password for the automatic-login pair.
// Never shown, logged or written into a message.
extern QString gstrUserPswd;
// The workshop's names from the system parameter row, read at login.
extern QString gstrShorName;
extern QString gstrClieName;
