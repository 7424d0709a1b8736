#pragma once
// Creating a new Qorvane database: the schema, the views and the rows a new
// database ships with (the SQL files under tools/makedb/sql, built into
// the data layer, platform/db/Schema.h), with user 1's first password
// stored as a salted hash and the schema's version.
// Used by the makedb tool, the run script (through the tool) and by tests
// that need a database fixture.

#include <QString>

namespace qmakedb {

// Creates the database file at path (its folder is created when missing)
// through the data layer's connection, so that the file is encrypted with
// the program's database key. Refuses a path that exists already: an
// existing database is never overwritten. On any failure nothing is left
// behind at path. Throws std::runtime_error with the reason.
// iterations: the password hash's count; tests may pass a lower one.
void CreateDatabase(const QString& path, const QString& firstPassword);
void CreateDatabase(const QString& path, const QString& firstPassword, int iterations);

} // namespace qmakedb
