#pragma once
// One connection to the encrypted database file (SQLCipher). It speaks the
// program's SQL dialect (AccessSql.h, AccessFunctions.h): every statement
// is translated before the engine sees it; ? placeholders are bound from a
// list of values and never become part of the text.
//
// Where the file is: DATA/Qorvane.db under the program folder, unless a
// test points elsewhere with SetDatabaseFile. Its key: the setting
// "Database/Password". The key is never written to any log or message.

#include "platform/db/Recordset.h"
#include "platform/value/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qdb {

using Params = std::vector<qv::Variant>;
struct RecordsetRows;

// The database file and its key as the program finds them.
QString DatabaseFile();
void SetDatabaseFile(const QString& path);   // empty: back to the program's own file
QString DatabaseKey();

class DbError;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // ReadOnly: an existing file read as it is, for a tool that only looks at
    // it (the file's rules): never written, never upgraded, whatever its
    // version; its temporary tables are the connection's own. Nothing is
    // made beside the file (no log, no shared index): a file no program has
    // open (no log beside it) is read as it stands, so it reads in a folder
    // the user may not write too; one a program has open is read through
    // the log that program keeps.
    enum class OpenMode { Existing, CreateIfMissing, ReadOnly };

    // Opens and unlocks the file; throws DbError when the file is missing
    // (OpenMode::Existing, ReadOnly), the key is wrong or the engine refuses.
    static std::shared_ptr<Connection> Open(const QString& path, const QString& key,
                                            OpenMode mode = OpenMode::Existing);
    // A copy in memory of everything the connection's file holds, the
    // file's own rules and version with it, read as one snapshot and never
    // written back: a file of an earlier build may be brought up to date
    // there (qdb::UpgradeCopy) to ask what the upgrade would make of it.
    // The access functions are registered on it. Throws DbError.
    static std::shared_ptr<Connection> CopyInMemory(Connection& source);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement; returns the rows it inserted, changed or deleted
    // (0 for any other statement). Throws DbError.
    int Execute(const QString& sql, const Params& params = {});
    // Reads a statement's rows into a record set of the given kind. Throws DbError.
    qv::ComPtr<Recordset> Query(const QString& sql, RecordsetKind kind, const Params& params = {});
    // The rows of a statement, for a record set to take over.
    std::shared_ptr<RecordsetRows> Read(const QString& sql, const Params& params = {});

    // The identity (row id) of the last row inserted on this connection; 0 before any.
    std::int64_t LastInsertId() const;

    // Transactions: Begin/Commit/Rollback of the one bracket. A statement
    // inside it needs no level of its own: the engine undoes a failed
    // statement whole and keeps the bracket's earlier work.
    //
    // A bracket takes the write lock as it begins (an immediate
    // transaction), waiting for another program's write as long as any
    // statement does: a bracket that first reads and then writes could not
    // wait for the lock later (the engine refuses to upgrade a read at once,
    // lest two waiters wait for each other). A savepoint run by Execute
    // outside a bracket is a bracket of its own the same way: it begins
    // with the write lock, and the release of its outermost level commits.
    //
    // A full or failing disk (StorageFailure), or a rule of the database
    // refusing a write (DbError::isRuleRefusal), ends the bracket as it fails:
    // it is rolled back at once and each statement after it is refused until
    // the bracket's end (its commit fails; a rollback closes it). So does any
    // other failure after which the engine no longer has the transaction
    // open (it rolled it back itself: busy, locked, interrupted). A commit
    // that fails rolls the bracket back too, and Rollback with nothing
    // pending does nothing.
    void Begin();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Brackets rolled back so far by any connection of the program: a save
    // that wrote inside a bracket tells by it whether its write may have
    // been undone since.
    static std::uint64_t Rollbacks();
    // The program's own connection (the database object's): while it holds
    // the write lock, the program's informing messages are kept until the
    // hold has ended (WriteHold.h). Another connection (a tool's, or a
    // test's standing for another program) keeps none.
    void KeepMessagesWhileWriting();

    sqlite3* handle() const { return m_db; }

    // Prepares the translated text of one statement and binds its values;
    // throws DbError. A text with a second statement after the first is
    // refused. Prepared statements are kept for the next call with the same
    // text: hand each one back with Release when done with it.
    sqlite3_stmt* Prepare(const QString& sql, const Params& params);
    void Release(sqlite3_stmt* statement);
    // A statement of the caller's own, outside the store (its owner
    // finalizes it): for a read that stays open between calls, which a
    // read of the same text through Prepare must not reset.
    sqlite3_stmt* PrepareOwn(const QString& sql, const Params& params);
    [[noreturn]] void ThrowEngineError(int code) const;

private:
    explicit Connection(sqlite3* db) : m_db(db) {}
    void run(const char* sql);
    int execute(const QString& sql, const Params& params);
    // Execute's part in a savepoint that is a bracket of its own.
    bool beginForSavepoint(const QString& sql);
    void followSavepoints(const QString& sql, bool began);
    sqlite3_stmt* compile(const QString& sql);
    // Tells WriteHold.h when the write lock is taken or let go.
    void followHold();
    // A commit, failed on purpose when a test armed one (InjectedFailure.h).
    void commit();
    // What the engine does with the transaction when the file fails a write.
    void engineFails(int code);
    // After a statement inside a bracket failed with code (an engine's code,
    // or the layer's own): ends the bracket as lost when the engine no longer
    // has it open, or when the file failed.
    void followFailure(int code, bool engine);
    // Ends a bracket a failure left: rolled back, or counted as rolled back
    // where the engine already did it.
    void undoFailedBracket();
    // A statement run after a failing disk rolled its bracket back.
    int afterLoss(const QString& sql);
    DbError lostError(int code) const;
    static void bindAll(sqlite3_stmt* statement, const Params& params);

    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool changesRows = false;
    };
    // The store's entry for a text, compiled and kept on first use.
    const Prepared& prepared(const QString& sql);
    sqlite3* m_db = nullptr;
    QHash<QString, Prepared> m_prepared;
    // The text last prepared and its entry: a statement run row after row
    // is found without hashing its text again.
    QString m_lastSql;
    Prepared m_last;
    // The levels of a savepoint begun outside a bracket, outermost first;
    // empty when no such bracket is open.
    QStringList m_savepoints;
    // The engine code that rolled the pending bracket back (a full or failing
    // disk), until the bracket's end; 0 when none. The savepoint that was its
    // outermost level when the bracket was one begun by a savepoint.
    int m_lostCode = 0;
    QString m_lostSavepoint;
    bool m_keepsMessages = false;
    bool m_holding = false;
    // The file as opened. A connection the engine could open only for
    // reading (the file was read-only then), or whose write the file
    // refused as read-only, opens the file again before its next write once
    // the file is writable: that write is written, the program not restarted.
    void reopenIfWritableAgain();
    QString m_path;
    QString m_key;
    OpenMode m_mode = OpenMode::Existing;
    bool m_refusedReadOnly = false;
};

} // namespace qdb
