#include "platform/db/Connection.h"
#include "platform/db/ProgramConnection.h"

#include "platform/com/Registry.h"
#include "platform/db/AccessFunctions.h"
#include "platform/db/AccessSql.h"
#include "platform/db/DbError.h"
#include "platform/db/InjectedFailure.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Schema.h"
#include "platform/db/WriteHold.h"
#include "platform/value/ValueRules.h"

#include <sqlite3.h>

#include <QDir>
#include <QUrl>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <cmath>

namespace qdb {

namespace {

QString& databaseFileOverride()
{
    static QString path;
    return path;
}

// The password the database was delivered with; a setting may replace it.
constexpr auto DefaultKey = "mirtobenza";

// Cipher settings written out so that a later engine, whose defaults
// differ, still opens the file: the 3.x defaults. Pragmas an engine does
// not know are ignored by it (the first four are 3.x names, the last two
// the names 4.x uses for the same settings).
constexpr const char* CipherSettings[] = {
    "PRAGMA cipher_page_size = 1024",
    "PRAGMA kdf_iter = 64000",
    "PRAGMA cipher_use_hmac = ON",
    "PRAGMA cipher_plaintext_header_size = 0",
    "PRAGMA cipher_hmac_algorithm = HMAC_SHA1",
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1",
};

// The connection time-out of the file: wait up to five seconds for the
// other program that may be writing it.
constexpr int BusyTimeoutMs = 5000;

// Brackets rolled back, by the program or by the engine on a failing disk.
std::atomic<std::uint64_t> rollbacks{0};

// Prepared statements kept for reuse.
constexpr qsizetype MaxPrepared = 200;

void bind(sqlite3_stmt* st, int index, const qv::Variant& value)
{
    switch (value.type()) {
    case qv::VarType::Empty:
    case qv::VarType::Null: sqlite3_bind_null(st, index); return;
    case qv::VarType::Integer:
    case qv::VarType::Long: sqlite3_bind_int64(st, index, value.toLong()); return;
    case qv::VarType::Boolean: sqlite3_bind_int(st, index, value.toBool() ? 1 : 0); return;
    case qv::VarType::Single:
    case qv::VarType::Double: {
        const double d = value.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15) sqlite3_bind_int64(st, index, static_cast<sqlite3_int64>(d));
        else sqlite3_bind_double(st, index, d);
        return;
    }
    case qv::VarType::Currency: {
        // Whole amounts stay exact integers; others are kept as the nearest
        // number (read back rounded to four decimals, see ColumnTypes.h).
        const qv::Currency money = value.toCurrency();
        if (money.raw() % qv::Currency::Scale == 0) sqlite3_bind_int64(st, index, money.raw() / qv::Currency::Scale);
        else sqlite3_bind_double(st, index, money.toDouble());
        return;
    }
    case qv::VarType::Date: {
        const QDateTime d = value.toDate();
        const QByteArray text = qv::DateValueText(d).toUtf8();
        sqlite3_bind_text(st, index, text.constData(), text.size(), SQLITE_TRANSIENT);
        return;
    }
    case qv::VarType::String: {
        const QByteArray text = value.toText().toUtf8();
        sqlite3_bind_text(st, index, text.constData(), text.size(), SQLITE_TRANSIENT);
        return;
    }
    case qv::VarType::Object: break;
    }
    throw qv::TypeMismatch();
}

bool changesRows(const QString& sql)
{
    static const QRegularExpression dml(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}

// The one table an editable set reads: "SELECT … FROM t [WHERE …] [ORDER BY …]".
QString singleTable(const QString& sql)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*SELECT\\s.+?\\sFROM\\s+(\\[[^\\]]+\\]|\\w+)\\s*(?:(?:WHERE|ORDER)\\b.*)?;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = pattern.match(sql);
    if (!m.hasMatch()) return QString();
    QString table = m.captured(1);
    if (table.startsWith(u'[')) table = table.mid(1, table.size() - 2);
    return table;
}

// While another program holds the lock the engine waits here, in short
// steps up to BusyTimeoutMs by the clock (a step may sleep longer than it
// asks on a busy machine); the program is told as the wait begins.
int WaitWhileBusy(void*, int count) {
    using Clock = std::chrono::steady_clock;
    constexpr int StepMs = 10;
    // A connection belongs to one thread: one wait at a time per thread.
    thread_local Clock::time_point began;
    if (count == 0) {
        began = Clock::now();
        BusyWaitBegins();
    }
    if (Clock::now() - began >= std::chrono::milliseconds(BusyTimeoutMs)) return 0;
    sqlite3_sleep(StepMs);
    return 1;
}

// A savepoint's name as the engine compares it: unquoted, in any case.
QString SavepointName(QString name)
{
    if (name.size() >= 2
        && ((name.front() == u'"' && name.back() == u'"') || (name.front() == u'[' && name.back() == u']')
            || (name.front() == u'`' && name.back() == u'`') || (name.front() == u'\'' && name.back() == u'\'')))
        name = name.mid(1, name.size() - 2);
    return name.toLower();
}

enum class Level { None, Savepoint, Release, RollbackTo };

// What a statement does to the savepoints: begins one, releases one (and
// those inside it) or rolls back to one.
std::pair<Level, QString> LevelStatement(const QString& sql)
{
    using RE = QRegularExpression;
    constexpr auto options = RE::CaseInsensitiveOption | RE::UseUnicodePropertiesOption;
    static const QString name = QStringLiteral("(\"[^\"]+\"|\\[[^\\]]+\\]|`[^`]+`|'[^']+'|\\w+)\\s*;?\\s*$");
    static const RE savepoint(QStringLiteral("^\\s*SAVEPOINT\\s+") + name, options);
    static const RE release(QStringLiteral("^\\s*RELEASE\\s+(?:SAVEPOINT\\s+)?") + name, options);
    static const RE rollbackTo(QStringLiteral("^\\s*ROLLBACK\\s+(?:TRANSACTION\\s+)?TO\\s+(?:SAVEPOINT\\s+)?") + name, options);
    if (const auto m = savepoint.match(sql); m.hasMatch()) return {Level::Savepoint, SavepointName(m.captured(1))};
    if (const auto m = release.match(sql); m.hasMatch()) return {Level::Release, SavepointName(m.captured(1))};
    if (const auto m = rollbackTo.match(sql); m.hasMatch()) return {Level::RollbackTo, SavepointName(m.captured(1))};
    return {Level::None, QString()};
}

} // namespace

QString DatabaseFile()
{
    if (!databaseFileOverride().isEmpty()) return databaseFileOverride();
    return QDir(qv::com::LibraryDirectory()).filePath(QStringLiteral("DATA/Qorvane.db"));
}

void SetDatabaseFile(const QString& path)
{
    databaseFileOverride() = path;
}

QString DatabaseKey()
{
    const auto settings = qv::com::OpenSettings();
    return settings->value(QStringLiteral("Database/Password"), QString::fromLatin1(DefaultKey)).toString();
}

namespace {

// Whether the program may write in the folder that holds the file: the
// engine keeps its log and its shared index beside the file, so a folder
// it may not write in cannot open even a file it may write. Tried rather
// than read from the folder's modes, which say nothing of a read-only disk.
bool FolderWritable(const QString& path)
{
    QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.qorvane-XXXXXX"));
    return probe.open();
}

// The engine makes the log and the shared index beside a file with the
// file's own modes: made while the file was read-only, they stay so once
// the file is writable again, and every write (or the opening itself) is
// refused until the last program closes them. A writable file gets them
// back writable as itself, where the user may change them.
void SideFilesAsWritableAsTheFile(const QString& path)
{
    if (!QFileInfo(path).isWritable()) return;
    for (const char* side : {"-wal", "-shm"}) {
        const QString beside = path + QLatin1String(side);
        const QFileInfo info(beside);
        if (info.exists() && !info.isWritable()) QFile::setPermissions(beside, QFile::permissions(path));
    }
}

} // namespace

std::shared_ptr<Connection> Connection::Open(const QString& path, const QString& key, OpenMode mode)
{
    const auto openFile = [&]() -> std::shared_ptr<Connection> {
        const bool readOnly = mode == OpenMode::ReadOnly;
        if (mode != OpenMode::CreateIfMissing && !QFileInfo(path).isFile())
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("找不到数据库文件 ") + QDir::toNativeSeparators(path));
        if (!readOnly) SideFilesAsWritableAsTheFile(path);
        sqlite3* db = nullptr;
        // A connection belongs to one thread (the database object keeps one per
        // thread), so the engine need not lock it on every call.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (mode == OpenMode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
        QByteArray file = QFile::encodeName(path);
        if (readOnly) {
            // The file itself read only (mode=ro); the connection may still
            // write its own temporary tables and a copy in memory. A file
            // with no log beside it has all its rows in itself: read as it
            // stands (immutable), without the shared index the engine would
            // otherwise make beside it and leave there. A log beside it is
            // another program's, read through as that program keeps it.
            const bool logBeside = QFileInfo::exists(path + QStringLiteral("-wal"));
            file = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?mode=ro"
                + (logBeside ? "" : "&immutable=1");
            flags |= SQLITE_OPEN_URI;
        }
        int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
        // From here the connection owns the handle and closes it on any failure.
        std::shared_ptr<Connection> connection(new Connection(db));
        if (rc != SQLITE_OK) connection->ThrowEngineError(rc);
        const QByteArray secret = key.toUtf8();
        rc = sqlite3_key(db, secret.constData(), secret.size());
        if (rc != SQLITE_OK) connection->ThrowEngineError(rc);
        for (const char* pragma : CipherSettings) connection->run(pragma);
        sqlite3_busy_handler(db, WaitWhileBusy, nullptr);
        // Statement journals and sorts stay in memory, not in temporary files.
        connection->run("PRAGMA temp_store = MEMORY");
        // Every page read from the file is decrypted and its HMAC checked,
        // which costs far more than the read. The engine's own 2 MB cache is
        // smaller than what one list of a second depot's stock rows touches
        // (some 8 MB at 20,000 rows), so each opening decrypted all of it
        // again: the cache may grow to 64 MB, taken only as pages are read.
        connection->run("PRAGMA cache_size = -65536");
        // Reading the schema proves the key: a wrong one makes the file unreadable.
        connection->run("SELECT count(*) FROM sqlite_master");
        // A file of a later build is refused before anything of it is written.
        if (mode == OpenMode::Existing) RefuseLaterSchema(*connection);
        // A file only looked at keeps its mode and its version (its rules say
        // what an upgrade would change).
        if (readOnly) {
            if (!RegisterAccessFunctions(db)) connection->ThrowEngineError(sqlite3_errcode(db));
            return connection;
        }
        // A write-ahead log: the program reads on while the parts import holds
        // its long write transaction; writers still wait for each other (the
        // time-out above). The file keeps the mode, for every program that
        // opens it. Each commit is synced to the log, so a killed program or a
        // full disk leaves a transaction whole or absent.
        try {
            connection->run("PRAGMA journal_mode = WAL");
        } catch (const DbError&) {
            // Another program holds a file of the older mode open for writing, or
            // the file is read-only: it is read in the mode it has.
        }
        connection->run("PRAGMA synchronous = FULL");
        if (!RegisterAccessFunctions(db)) connection->ThrowEngineError(sqlite3_errcode(db));
        // Every program, tool and test that opens a file of an earlier build
        // brings it up to this one here.
        if (mode == OpenMode::Existing) BringSchemaUpToDate(*connection, path);
        connection->m_path = path;
        connection->m_key = key;
        connection->m_mode = mode;
        return connection;
    };
    try {
        return openFile();
    } catch (const DbError& e) {
        // The engine only says it cannot open the file: say why, and what to do.
        const int code = e.number() & 0xFF;
        if ((code == SQLITE_CANTOPEN || code == SQLITE_READONLY) && QFileInfo(path).isFile() && !FolderWritable(path))
            throw DbError(e.number(),
                          QStringLiteral("数据库所在的文件夹 %1 是只读的，本系统不能在其中写入（数据库的日志文件要写在数据库文件旁边）。"
                                         "请让管理员给这个文件夹写入的权限，或把整个数据文件夹复制到可以写入的位置，再启动本系统。")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
        throw;
    }
}

std::shared_ptr<Connection> Connection::CopyInMemory(Connection& source)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<Connection> copy(new Connection(db));
    if (rc != SQLITE_OK) copy->ThrowEngineError(rc);
    copy->run("PRAGMA temp_store = MEMORY");
    // The file's rows, schema, version and mark decrypted into a database
    // in memory beside the source (one read transaction), then moved whole
    // into the copy's own main database.
    const auto detach = [&source] { sqlite3_exec(source.m_db, "DETACH DATABASE qv_copy", nullptr, nullptr, nullptr); };
    try {
        source.run("ATTACH DATABASE ':memory:' AS qv_copy KEY ''");
        source.run("SELECT sqlcipher_export('qv_copy')");
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", source.m_db, "qv_copy");
        if (!backup) copy->ThrowEngineError(sqlite3_errcode(db));
        sqlite3_backup_step(backup, -1);
        const int done = sqlite3_backup_finish(backup);
        if (done != SQLITE_OK) copy->ThrowEngineError(done);
    } catch (...) {
        detach();
        throw;
    }
    detach();
    if (!RegisterAccessFunctions(db)) copy->ThrowEngineError(sqlite3_errcode(db));
    return copy;
}

Connection::~Connection()
{
    for (const auto& p : std::as_const(m_prepared)) sqlite3_finalize(p.statement);
    if (m_db) sqlite3_close_v2(m_db);
    // Closing rolled a pending bracket back.
    if (m_holding) WriteHoldEnds(*this);
}

void Connection::ThrowEngineError(int code) const
{
    throw DbError::FromEngine(code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code)));
}

void Connection::reopenIfWritableAgain()
{
    if (m_path.isEmpty() || m_mode == OpenMode::ReadOnly || InTransaction()) return;
    if (!m_refusedReadOnly && sqlite3_db_readonly(m_db, "main") != 1) return;
    if (!QFileInfo(m_path).isWritable() || !FolderWritable(m_path)) return;
    // The old handle keeps the shared index open: the new one shares it,
    // writable once its modes are.
    std::shared_ptr<Connection> fresh;
    try {
        fresh = Open(m_path, m_key, m_mode);   // as it was opened
    } catch (const DbError&) {
        return;   // the write goes on and says why the file refuses it
    }
    if (sqlite3_db_readonly(fresh->m_db, "main") == 1) return;
    // The kept statements are the old handle's; the old handle closes with
    // fresh, once a read of the caller's own still open on it is done.
    for (const auto& p : std::as_const(m_prepared)) sqlite3_finalize(p.statement);
    m_prepared.clear();
    m_lastSql.clear();
    m_last = {};
    std::swap(m_db, fresh->m_db);
    m_refusedReadOnly = false;
}

void Connection::run(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if ((rc & 0xFF) == SQLITE_READONLY) m_refusedReadOnly = true;
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        throw DbError::FromEngine(rc, text);
    }
}

sqlite3_stmt* Connection::compile(const QString& sql)
{
    const QByteArray text = TranslateAccessSql(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), text.size(), &st, &tail);
    if (rc != SQLITE_OK) ThrowEngineError(rc);
    if (!st) throw DbError(SQLITE_MISUSE, QStringLiteral("语句为空"));
    // One statement per call: a second one after it is refused, not run.
    for (const char* p = tail; p && p < text.constData() + text.size(); ++p) {
        if (*p != ' ' && *p != ';' && *p != '\t' && *p != '\r' && *p != '\n') {
            sqlite3_finalize(st);
            throw DbError(SQLITE_ERROR, QStringLiteral("一次只能执行一条语句"));
        }
    }
    return st;
}

void Connection::bindAll(sqlite3_stmt* st, const Params& params)
{
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(st))
        throw DbError(ErrArgument, QStringLiteral("参数个数与语句中的 ? 个数不符"));
    for (std::size_t i = 0; i < params.size(); ++i) bind(st, static_cast<int>(i) + 1, params[i]);
}

const Connection::Prepared& Connection::prepared(const QString& sql)
{
    if (m_last.statement && sql == m_lastSql) return m_last;
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        sqlite3_stmt* st = compile(sql);
        // A program uses a bounded set of texts; texts built with values in
        // them would grow the store without end, so it starts over when full.
        if (m_prepared.size() >= MaxPrepared) {
            for (const auto& p : std::as_const(m_prepared)) sqlite3_finalize(p.statement);
            m_prepared.clear();
        }
        it = m_prepared.insert(sql, {st, changesRows(sql)});
    }
    m_lastSql = sql;
    m_last = *it;
    return m_last;
}

sqlite3_stmt* Connection::Prepare(const QString& sql, const Params& params)
{
    sqlite3_stmt* st = prepared(sql).statement;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    try {
        bindAll(st, params);
    } catch (...) {
        Release(st);
        throw;
    }
    return st;
}

sqlite3_stmt* Connection::PrepareOwn(const QString& sql, const Params& params)
{
    sqlite3_stmt* st = compile(sql);
    try {
        bindAll(st, params);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    return st;
}

void Connection::Release(sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool Connection::beginForSavepoint(const QString& sql)
{
    if (InTransaction() || LevelStatement(sql).first != Level::Savepoint) return false;
    // Begun by the engine's own savepoint this would be a deferred
    // transaction: the write after the compare's read could not wait.
    run("BEGIN IMMEDIATE");
    m_savepoints.clear();
    return true;
}

void Connection::followSavepoints(const QString& sql, bool began)
{
    if (!InTransaction()) {
        m_savepoints.clear();
        return;
    }
    // Levels opened inside a bracket begun otherwise are that bracket's.
    if (m_savepoints.isEmpty() && !began) return;
    const auto [level, name] = LevelStatement(sql);
    const qsizetype at = m_savepoints.lastIndexOf(name);
    switch (level) {
    case Level::Savepoint: m_savepoints << name; return;
    case Level::RollbackTo:
        if (at >= 0) m_savepoints.resize(at + 1);
        return;
    case Level::Release:
        if (at < 0) return;
        m_savepoints.resize(at);
        if (m_savepoints.isEmpty()) {
            try {
                commit();
            } catch (...) {
                if (InTransaction()) Rollback();
                else ++rollbacks;
                throw;
            }
        }
        return;
    case Level::None: return;
    }
}

int Connection::Execute(const QString& sql, const Params& params)
{
    // Any statement may begin or end the hold: a savepoint, its release, a
    // COMMIT of the caller's own, a failure the engine rolls back whole.
    try {
        const int changed = execute(sql, params);
        followHold();
        return changed;
    } catch (...) {
        followHold();
        throw;
    }
}

int Connection::execute(const QString& sql, const Params& params)
{
    if (m_lostCode != 0) return afterLoss(sql);
    reopenIfWritableAgain();
    const bool began = beginForSavepoint(sql);
    const bool bracket = InTransaction() && !began;
    sqlite3_stmt* st = nullptr;
    try {
        st = Prepare(sql, params);
    } catch (...) {
        if (began) Rollback();
        throw;
    }
    const bool writes = sqlite3_stmt_readonly(st) == 0;
    int rc = SQLITE_DONE;
    QString message;
    const int injected = writes ? TakeInjectedWriteFailure(sql) : 0;
    if (injected) {
        rc = injected;
        message = QString::fromUtf8(sqlite3_errstr(injected));
        engineFails(injected);
    } else if (!bracket && changesRows(sql) && CommitFailureArmed()) {
        // A write outside a transaction commits as it ends: it runs whole,
        // and its commit fails.
        run("BEGIN IMMEDIATE");
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) {
            rc = TakeInjectedCommitFailure();
            message = QString::fromUtf8(sqlite3_errstr(rc));
        } else {
            message = QString::fromUtf8(sqlite3_errmsg(m_db));
            rc = StatementFailure(m_db, rc);
        }
        if (InTransaction()) run("ROLLBACK");
    } else {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            message = QString::fromUtf8(sqlite3_errmsg(m_db));
            rc = StatementFailure(m_db, rc);
        }
    }
    if (rc != SQLITE_DONE) {
        // The file itself refused the write (a failure a test arms is none of the file's).
        if ((rc & 0xFF) == SQLITE_READONLY && !injected) m_refusedReadOnly = true;
        Release(st);
        if (began && InTransaction()) Rollback();
        if (bracket) followFailure(rc, true);
        throw DbError::FromEngine(rc, message);
    }
    Release(st);
    const int changed = prepared(sql).changesRows ? sqlite3_changes(m_db) : 0;
    followSavepoints(sql, began);
    return changed;
}

std::shared_ptr<RecordsetRows> Connection::Read(const QString& sql, const Params& params)
{
    sqlite3_stmt* st = Prepare(sql, params);
    const bool bracket = InTransaction();
    std::shared_ptr<RecordsetRows> rows;
    try {
        rows = ReadRows(st);
    } catch (const DbError& e) {
        Release(st);
        if (bracket) {
            followFailure(e.number(), !e.engineText().isEmpty());
            followHold();
        }
        throw;
    } catch (...) {
        Release(st);
        throw;
    }
    Release(st);
    return rows;
}

qv::ComPtr<Recordset> Connection::Query(const QString& sql, RecordsetKind kind, const Params& params)
{
    auto rows = Read(sql, params);
    rows->connection = shared_from_this();
    rows->sql = sql;
    rows->params = params;
    rows->kind = kind;
    if (kind == RecordsetKind::Editable) rows->table = singleTable(sql);
    return qv::ComPtr<Recordset>::attach(new RecordsetImpl(std::move(rows)));
}

std::int64_t Connection::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::afterLoss(const QString& sql)
{
    // The bracket the disk failed is over already; its end is the only
    // statement that still means anything. Its commit fails as the bracket did.
    const auto [level, name] = LevelStatement(sql);
    static const QRegularExpression rollback(QStringLiteral("^\\s*ROLLBACK(\\s+TRANSACTION)?\\s*;?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const int code = m_lostCode;
    if (rollback.match(sql).hasMatch()
        || (level == Level::RollbackTo && !m_lostSavepoint.isEmpty() && name == m_lostSavepoint)) {
        if (level != Level::RollbackTo) m_lostCode = 0;
        return 0;
    }
    static const QRegularExpression commit(QStringLiteral("^\\s*(COMMIT|END)(\\s+TRANSACTION)?\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (commit.match(sql).hasMatch() || (level == Level::Release && !m_lostSavepoint.isEmpty() && name == m_lostSavepoint))
        m_lostCode = 0;
    throw lostError(code);
}

DbError Connection::lostError(int code) const
{
    // The rule's words were told with the refusal itself; what follows it is
    // a constraint like any other.
    const int lost = code == SQLITE_CONSTRAINT_TRIGGER ? SQLITE_CONSTRAINT : code;
    return DbError::FromEngine(lost, QString::fromUtf8(sqlite3_errstr(lost)) + QStringLiteral("（事务已回滚）"));
}

void Connection::followFailure(int code, bool engine)
{
    // The engine undoes a failed statement alone and keeps the bracket, or
    // rolls the whole transaction back (its choice, which differs by code and
    // by statement): it is asked, not guessed from the code. A full or failing
    // disk ends the unit of work in any case, the write lock let go at once.
    // Either way nothing the caller runs after it may commit on its own
    // before the bracket's end.
    // So does a rule of the database refusing a write: nothing of the unit
    // of work it belongs to may be kept, whatever the caller does next.
    if (InTransaction() && !(engine && (StorageFailure(code) || code == SQLITE_CONSTRAINT_TRIGGER))) return;
    const QString outermost = m_savepoints.isEmpty() ? QString() : m_savepoints.front();
    undoFailedBracket();
    m_lostCode = code;
    m_lostSavepoint = outermost;
}

void Connection::engineFails(int code)
{
    // The engine keeps the transaction open after a full disk; after other
    // failures of the file it rolls the whole of it back itself.
    if ((code & 0xFF) != SQLITE_FULL && InTransaction()) run("ROLLBACK");
}

void Connection::commit()
{
    if (const int injected = InTransaction() ? TakeInjectedCommitFailure() : 0) {
        engineFails(injected);
        throw DbError::FromEngine(injected, QString::fromUtf8(sqlite3_errstr(injected)));
    }
    run("COMMIT");
}

void Connection::Begin()
{
    m_lostCode = 0;
    reopenIfWritableAgain();
    run("BEGIN IMMEDIATE");
    followHold();
}

void Connection::Commit()
{
    if (const int lost = m_lostCode) {
        m_lostCode = 0;
        throw lostError(lost);
    }
    try {
        commit();
    } catch (...) {
        // A commit that failed leaves nothing pending: the engine may keep the
        // bracket open (a full disk), and the write lock with it.
        m_savepoints.clear();
        undoFailedBracket();
        followHold();
        throw;
    }
    m_savepoints.clear();
    followHold();
}

void Connection::Rollback()
{
    m_savepoints.clear();
    m_lostCode = 0;
    // Nothing pending: a bracket the disk failed was rolled back as it
    // failed, and the engine may have rolled one back itself.
    if (!InTransaction()) {
        followHold();
        return;
    }
    try {
        run("ROLLBACK");
    } catch (...) {
        followHold();
        throw;
    }
    ++rollbacks;
    followHold();
}

std::uint64_t Connection::Rollbacks() { return rollbacks.load(); }

void Connection::undoFailedBracket()
{
    // The failure that brought us here is the one the caller reports; a
    // rollback that fails as well has nothing more to undo or to tell.
    if (InTransaction()) {
        try {
            Rollback();
        } catch (...) {
        }
    } else {
        ++rollbacks;
    }
}

bool Connection::InTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

namespace {
thread_local std::weak_ptr<Connection> programConnection;
}

void Connection::KeepMessagesWhileWriting()
{
    m_keepsMessages = true;
    programConnection = weak_from_this();
    followHold();
}

std::shared_ptr<Connection> ProgramConnection()
{
    return programConnection.lock();
}

void Connection::followHold()
{
    const bool holding = m_keepsMessages && InTransaction();
    if (holding == m_holding) return;
    m_holding = holding;
    // The end is told once the engine has let go: the messages kept are
    // shown from here, the rollback or commit done.
    if (holding) WriteHoldBegins(*this);
    else WriteHoldEnds(*this);
}

} // namespace qdb
