#pragma once
// The database's rules made from the table of records naming entries
// (EntryUses.h) rather than written out once per kind of record: the schema
// takes their text as one of its files, so that a file made or brought up
// by this build has them, and a kind of record added to the table has its
// rules without a line of SQL written for it.

#include <QString>

namespace qdb {

// The name the schema gives the file of these rules, among its SQL files
// (it runs after them all).
inline constexpr char EntryTriggersFile[] = "90_entry_rules.sql";

// The rules' SQL, for each record of the table:
// - written with the entry's text alone (a model picked by its name), or
//   its text changed, it names the entry holding the text;
// - written with the entry's ID (or moved to another entry by it, with a
//   text of its own), it copies the text the entry holds at that moment,
//   inside the same write, whatever text the writer brought: a name
//   corrected by another copy of the program after the clerk picked the
//   entry is the one saved; a line of a part copies the part's number so;
// - a new one naming a retired entry (blnIsUse 0), or one moved to it, is
//   refused, whichever program writes it;
// - when the entry's name or code is corrected, it follows while it is
//   open; a settled or handed-over order, an audited bill, a settlement and
//   a receipt keep the text they were made under.
QString EntryTriggersSql();

// The condition under which a record of `table` is open, so that its
// copies follow a correction, as these rules hold it: " AND " and a test
// on the record's own columns, unqualified (a line's on its document);
// empty for a record that always is; null for one that never is (history
// when written).
const char* RecordOpenCondition(const char* table);

} // namespace qdb
