#pragma once
// The start-up the benchmarks of the program's windows share: the database
// and run count from the command line, the controls of the program folder in
// a registration store of this run, and the database opened through the
// program's own database object (gobjDataAccess), as the windows expect.

#include <QString>

class QTemporaryDir;

namespace qbenchdb {

struct BenchArgs {
    QString path;   // argv[1]
    int runs = 5;   // argv[2], at least 1
};

// Reads "<database> [runs]"; false (after printing "usage: <usage>") when
// there is no database argument.
bool ReadBenchArgs(int argc, char** argv, const char* usage, BenchArgs& args);

// Points the registration store at store and registers every vk*.so of
// the folder of the running program.
void RegisterProgramLibraries(const QTemporaryDir& store);

// Makes path the program's database and opens it through a new
// gobjDataAccess; false when the object cannot be made or cannot connect.
bool OpenProgramDatabase(const QString& path);

} // namespace qbenchdb
