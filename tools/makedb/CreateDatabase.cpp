/*
 * Creates a database file of this build's schema. It checks the path and first password and hashes
 * the password. Then, in one transaction, it runs every schema script, stores the hash on user 1
 * and sets the schema version. On any failure it rolls back and removes the file with the engine's
 * companion files, so the caller gets either a complete file or an exception.
 */
#include "tools/makedb/CreateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/security/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <stdexcept>

namespace qmakedb {

namespace {

// The files run as they stand: they are written in the engine's own SQL
// (views and defaults are engine objects), not in the program's dialect.
void RunScript(qdb::Connection& conn, const QString& file)
{
    const QByteArray text = qdb::SchemaText(file).toUtf8();
    char* message = nullptr;
    // The engine runs the script's statements in turn and stops at the first error; it allocates
    // that error's message, which the caller must free.
    if (sqlite3_exec(conn.handle(), text.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(file, reason).toStdString());
    }
}

// A failed creation leaves nothing: the file and the engine's journal,
// write-ahead log and its index.
void RemoveFiles(const QString& path)
{
    QFile::remove(path);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

} // namespace

void CreateDatabase(const QString& path, const QString& firstPassword)
{
    // Uses the default iteration count of PasswordHash.
    CreateDatabase(path, firstPassword, qsecurity::PasswordHash::DefaultIterations);
}

void CreateDatabase(const QString& path, const QString& firstPassword, int iterations)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        throw std::runtime_error("no database path given");
    // A password of only spaces counts as empty, but an accepted password is hashed untrimmed.
    if (firstPassword.trimmed().isEmpty())
        throw std::runtime_error(
            QStringLiteral("系统管理员的初始密码不能为空 (the first password must not be empty or blank)").toStdString());
    // An existing file is refused before anything is opened, so the cleanup below only ever
    // removes a file this call created.
    if (info.exists())
        throw std::runtime_error(
            QStringLiteral("%1 exists already; it is not overwritten").arg(path).toStdString());
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(
            QStringLiteral("cannot create the folder %1").arg(info.absolutePath()).toStdString());

    const QStringList files = qdb::SchemaFiles();
    if (files.isEmpty())
        throw std::runtime_error("the schema files are missing from the build");
    // Hash first: a failure here leaves no file behind.
    const QString hash = qsecurity::PasswordHash::Hash(firstPassword, iterations);

    try {
        auto conn = qdb::Connection::Open(path, qdb::DatabaseKey(),
                                          qdb::Connection::OpenMode::CreateIfMissing);
        conn->Begin();
        try {
            for (const QString& file : files)
                RunScript(*conn, file);
            // Exactly one row must change; zero means the shipped rows have no user 1.
            if (conn->Execute(QStringLiteral("UPDATE tb_sys_user SET strPassword = ? WHERE ID = 1"),
                              {qv::Variant(hash)}) != 1)
                throw std::runtime_error("the default user is missing from the shipped rows");
            // The file is of this build's schema: opening it later upgrades nothing.
            const QByteArray version = QStringLiteral("PRAGMA user_version = %1").arg(qdb::SchemaVersion).toUtf8();
            if (sqlite3_exec(conn->handle(), version.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                conn->ThrowEngineError(sqlite3_errcode(conn->handle()));
            conn->Commit();
        } catch (...) {
            // Commit itself may have thrown after closing the transaction, so rollback is
            // attempted only while one is still open.
            if (conn->InTransaction())
                conn->Rollback();
            throw;
        }
    } catch (const qdb::DbError& e) {
        // A DbError is rethrown as runtime_error with the path in front; any other exception
        // passes through unchanged after the same cleanup.
        RemoveFiles(path);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, e.description()).toStdString());
    } catch (...) {
        RemoveFiles(path);
        throw;
    }
}

} // namespace qmakedb
