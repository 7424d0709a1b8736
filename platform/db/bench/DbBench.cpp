// Benchmark of the data layer, run by hand (not a test):
//   build/bin/qdb_bench <benchmark database> [runs]
// Reads a table of 100,000 rows through CreaRS and inserts 10,000 rows in
// one bracket through ExecCommand, each beside the same work done with
// plain engine calls, in interleaved rounds (best of the runs, at least
// seven: on a loaded machine the best round shows the work, not the load).
// It also prints the record set's heap per row. The table is made in a
// temporary folder (the benchmark database is only checked, never
// written), so that the figures compare with earlier runs.
// Goals: the read within 2x of raw, the inserts within 3x.

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "tools/benchdb/BenchForm.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

const char* const Schema =
    "CREATE TABLE tb_bench (ID INTEGER PRIMARY KEY AUTOINCREMENT, strCode VARCHAR(20) COLLATE NOCASE, "
    "strName VARCHAR(50) COLLATE NOCASE, curPrice CURRENCY DEFAULT 0, dblQuan DOUBLE DEFAULT 0, "
    "dtmDate DATETIME COLLATE QDATE, blnIsUse BIT DEFAULT 1)";
const char* const Insert = "INSERT INTO tb_bench (strCode, strName, curPrice) VALUES (?, ?, ?)";

sqlite3* openRaw(const QString& path, const QString& key)
{
    // Opens the existing file read-write without creating it, then gives the key and cipher
    // settings before anything is read, so this handle can read the encrypted file the Connection
    // wrote.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray secret = key.toUtf8();
    sqlite3_key(db, secret.constData(), secret.size());
    sqlite3_exec(db, "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000", nullptr, nullptr, nullptr);
    return db;
}

// Reads every column of every row, matching the full copy the record set makes; the time covers
// prepare, stepping and finalize.
double rawRead(sqlite3* db, int& rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM tb_bench", -1, &st, nullptr);
    rows = 0;
    long long sink = 0;
    // Each column is fetched by the type the schema gives it; sink adds them all so no fetch is
    // dropped as unused.
    while (sqlite3_step(st) == SQLITE_ROW) {
        sink += sqlite3_column_int64(st, 0);
        sink += sqlite3_column_bytes(st, 1) + sqlite3_column_bytes(st, 2);
        sink += static_cast<long long>(sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4));
        sink += sqlite3_column_bytes(st, 5) + sqlite3_column_int(st, 6);
        ++rows;
    }
    sqlite3_finalize(st);
    const double ms = timer.nsecsElapsed() / 1e6;
    // Gives sink a use, so the column reads cannot be discarded.
    if (sink == 42) std::puts("");
    return ms;
}

// Times count inserts in one transaction, with one prepared statement reset between steps. For i =
// 4 the row gets code "4", name "raw row" and price 1.0.
double rawInserts(sqlite3* db, int count)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, Insert, -1, &st, nullptr);
    for (int i = 0; i < count; ++i) {
        const QByteArray code = QByteArray::number(i);
        // SQLITE_TRANSIENT makes the engine copy the text, since code is freed each iteration; the
        // literal in the next bind lives for the whole run and needs no copy.
        sqlite3_bind_text(st, 1, code.constData(), code.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, "raw row", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 3, i * 0.25);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// Exits 2 on bad arguments, 1 when setup fails, the row count differs or a goal is missed, else 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    // At least seven rounds are timed, whatever runs asks for.
    const int runs = std::max(7, args.runs);
    const int rows = 100000;
    const int inserts = 10000;

    // The settings and the database both live in the temporary folder, which is removed when dir
    // goes out of scope at exit.
    QTemporaryDir dir;
    qv::com::SetSettingsDirectory(dir.path());
    qv::com::SetLibraryDirectory(QCoreApplication::applicationDirPath());
    if (qv::Failed(qv::com::RegisterLibrary(QDir(QCoreApplication::applicationDirPath()).filePath("vkStore.so")))) {
        std::fprintf(stderr, "cannot register vkStore.so\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    {
        auto db = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::CreateIfMissing);
        db->Execute(QString::fromLatin1(Schema));
        db->Begin();
        // All 100,000 rows go in one Begin/Commit. Row 30 gets code "P30", raw currency 3750,
        // quantity 15.0 and day 30 % 28 + 1 = 3, padded to "03".
        for (int i = 0; i < rows; ++i)
            db->Execute(QStringLiteral("INSERT INTO tb_bench (strCode, strName, curPrice, dblQuan, dtmDate) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {qv::Variant(QStringLiteral("P%1").arg(i)), qv::Variant(QStringLiteral("配件 %1").arg(i)),
                         qv::Variant(qv::Currency::fromRaw(i * 125)), qv::Variant(i * 0.5),
                         qv::Variant(QStringLiteral("2024-03-%1 08:30:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')))});
        db->Commit();
    }
    qdb::SetDatabaseFile(path);
    auto da = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess, vkStore::IID__QoraDataAccess);
    if (!da || !da->CreaConnCommon()) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    sqlite3* raw = openRaw(path, qdb::DatabaseKey());

    // A warm-up round, then the rounds, raw and ours one after the other.
    int rawRows = 0;
    double bestRaw = 1e300, bestOurs = 1e300;
    std::size_t heap = 0;
    // Round 0 is the warm-up: the round > 0 tests keep it out of both bests, so runs + 1 rounds
    // are made.
    for (int round = 0; round <= runs; ++round) {
        const double r = rawRead(raw, rawRows);
        // Heap is the change in allocated bytes across CreaRS while rs is alive. Only the last
        // round's figure is kept, and 56,000,000 bytes over 100,000 rows prints 560.
        const std::size_t before = mallinfo2().uordblks;
        QElapsedTimer timer;
        timer.start();
        auto rs = da->CreaRS(QStringLiteral("Select * From tb_bench"), vkStore::WwForwardReadOnly, {});
        const double o = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        heap = mallinfo2().uordblks - before;
        // Each round stops the benchmark if the record set does not hold exactly the rows the raw
        // read counted.
        if (!rs || rs->RecordCount() != rawRows) {
            std::fprintf(stderr, "record set has the wrong rows\n");
            return 1;
        }
        if (round > 0) {
            bestRaw = std::min(bestRaw, r);
            bestOurs = std::min(bestOurs, o);
        }
    }
    std::printf("read %d rows (best of %d):  raw %8.1f ms   CreaRS %8.1f ms\n", rawRows, runs, bestRaw, bestOurs);
    // The goal compares the ratio of the bests: 180 ms against 100 ms gives 1.8, within 2.
    bool met = qbenchdb::PrintResult(QStringLiteral("record set copy of %1 rows").arg(rawRows), bestOurs / bestRaw, "x", 2);
    qbenchdb::PrintFigure(QStringLiteral("record set heap per row (7 fields)"), static_cast<double>(heap) / rawRows, "bytes");

    double insRaw = 1e300, insOurs = 1e300;
    // Each round adds 20,000 rows to tb_bench, 10,000 raw and 10,000 through ExecCommand; the
    // reads above ran before any of them.
    for (int round = 0; round <= runs; ++round) {
        const double r = rawInserts(raw, inserts);
        QElapsedTimer timer;
        timer.start();
        // StartTrans and ExecuteTrans bracket all 10,000 commands, as BEGIN and COMMIT do for the
        // raw side.
        da->StartTrans();
        for (int i = 0; i < inserts; ++i)
            da->ExecCommand(QString::fromLatin1(Insert), vkStore::WwCmdText,
                            {qv::Variant(QString::number(i)), qv::Variant("row"), qv::Variant(qv::Currency::fromRaw(i * 2500))});
        da->ExecuteTrans();
        const double o = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (round > 0) {
            insRaw = std::min(insRaw, r);
            insOurs = std::min(insOurs, o);
        }
    }
    std::printf("insert %d rows (best of %d):  raw %8.1f ms   ExecCommand %8.1f ms\n", inserts, runs, insRaw, insOurs);
    // met stays true only if both PrintResult calls return true, and that alone gives exit code 0.
    met &= qbenchdb::PrintResult(QStringLiteral("%1 inserts in one bracket").arg(inserts), insOurs / insRaw, "x", 3);
    sqlite3_close(raw);
    return met ? 0 : 1;
}
