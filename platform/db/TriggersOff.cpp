/*
 * Switches a connection's triggers off for the object's lifetime and restores the setting read at
 * construction.
 */
#include "platform/db/TriggersOff.h"

#include <sqlite3.h>

namespace qdb {

TriggersOff::TriggersOff(sqlite3* db) : m_db(db)
{
    // A negative value changes nothing and only reads the current setting into m_before.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &m_before);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
}

TriggersOff::~TriggersOff() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, m_before, nullptr); }

} // namespace qdb
