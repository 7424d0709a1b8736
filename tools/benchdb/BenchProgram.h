#pragma once
// The start-up the benchmarks of the program's windows share (the command
// line in BenchForm.h): the controls of the program folder in
// a registration store of this run, and the database opened through the
// program's own database object (gobjDataAccess), as the windows expect.

#include <QString>

class QTemporaryDir;

namespace qbenchdb {

// Points the registration store at store and registers every vk*.so of
// the program folder: that of the running program, or the one given (for
// benchmarks built beside the tests).
void RegisterProgramLibraries(const QTemporaryDir& store, const QString& programFolder = QString());

// Makes path the program's database and opens it through a new
// gobjDataAccess; false when the object cannot be made or cannot connect.
bool OpenProgramDatabase(const QString& path);

// For benchmarks that write: copies the benchmark database at source into
// dir, so the given file stays as it is. The copy's path, or an empty
// string (after saying so on stderr) when it cannot be copied.
QString CopyBenchDatabase(const QTemporaryDir& dir, const QString& source);

} // namespace qbenchdb
