#pragma once
// The database's schema as this build makes it, and its version.
//
// Every file carries the version of the schema it was made with or last
// brought up to (the engine's user_version; a file of a build before the
// versions has 0). Opening a file (Connection::Open) brings one of an
// earlier version up to this build's, only while no other connection has
// the file open: a copy of the file is kept beside it first (one an
// interrupted upgrade left is the copy again), then, in one transaction,
// its tables get the tables and columns
// they lack, its indexes become this schema's, its views are replaced,
// its shipped rows get the later mends and the version is set. A file of a
// later version is refused, and nothing of it is changed.
//
// The schema itself is the SQL files under tools/makedb/sql, built into
// this library, and the rules made from the table of records naming
// entries (EntryTriggers.h): makedb creates a file from them, the upgrade
// compares a file with them.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qdb {

class Connection;

// The version of the schema files. Raise it with every change to them that
// a file needs (a table, a column, an index, a view, a shipped row), so
// that files of the version before get it when opened; a change to the
// shipped rows also needs its statement in the upgrade's row steps
// (Schema.cpp), and so does a mend of the rows a file stores (part numbers
// composed, on the parts and on the lines that copy them).
inline constexpr int SchemaVersion = 10;

// The schema's SQL files in the order they run ("10_system.sql", ...), and
// the text of one of them (engine SQL: several statements per file).
QStringList SchemaFiles();
QString SchemaText(const QString& file);

// The copies of a part's number a line keeps beside the part's ID (or, on
// an estimate, instead of it): an order's parts, an estimate's, and the
// lines of the receipt, issue and transfer bills.
struct CodeCopy {
    const char* table;
    const char* column;
    // The line's own part, where the line names it; null on an estimate.
    const char* partColumn;
};
inline constexpr CodeCopy PartCodeCopies[] = {
    {"tb_work_part", "strCode", "dict_part_ID"},
    {"tb_value_part", "strPartCode", nullptr},
    {"tb_Bill_InList", "strPartCode", "lngPartId"},
    {"tb_Bill_OutList", "strPartCode", "lngPartId"},
    {"tb_Bill_MoveList", "strPartCode", "lngPartId"},
};

// A file's schema version.
int FileSchemaVersion(Connection& connection);

// Throws DbError, naming both versions, when the file's version is later
// than this build's. Reads only.
void RefuseLaterSchema(Connection& connection);
// Brings a file of an earlier version up to this build's as described
// above; nothing to do for a current file, or for a file of version 0 that
// holds no Qorvane tables (a new, empty file; a file of another program).
// Throws DbError when another connection has the file open, when the copy
// cannot be made or when the upgrade fails; the file is then as it was, and
// no copy of this run is left.
void BringSchemaUpToDate(Connection& connection, const QString& path);

// What bringing the file up to this build would change, a line each
// (tables and columns it would get, indexes and triggers made again or
// taken away, views made again, stored rows mended), read only: for a tool
// that reports an older file without upgrading it. Empty for a file of
// this build's version or a later one.
QStringList SchemaUpgradeChanges(Connection& connection);

// Brings a copy of a file (Connection::CopyInMemory) up to this build as
// BringSchemaUpToDate brings the file, without the copy beside it and the
// locks a file needs; the notes the clerk would be told. Nothing for a copy
// of this build's version or a later one.
QStringList UpgradeCopy(Connection& copy);

struct SchemaUpgrade {
    int fromVersion = 0;
    QString copyPath;   // the copy of the file as it was
    QStringList notes;  // what the clerk must look at (part numbers the upgrade could not compose)
};
// The last upgrade this program made, once: taking it clears it. The
// program tells the user with SchemaUpgradeText, its notes a line each.
std::optional<SchemaUpgrade> TakeSchemaUpgrade();
QString SchemaUpgradeText(const SchemaUpgrade& upgrade);

// For tests: runs in the middle of an upgrade (the copy made, the old views
// dropped, nothing committed). Empty: none.
void SetSchemaUpgradeHook(std::function<void()> hook);

} // namespace qdb
