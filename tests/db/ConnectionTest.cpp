// The connection: the encrypted file, its key, bound values and one
// statement per call.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/InjectedFailure.h"
#include "platform/db/WriteHold.h"
#include "platform/value/ValueRules.h"
#include "tests/db/DbFixture.h"

#include <sqlite3.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using qdb::Connection;

class ConnectionTest : public qdb::test::DbFixture {};

TEST_F(ConnectionTest, TheFileIsEncryptedAndOpensOnlyWithItsKey)
{
    db.reset();
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    EXPECT_THROW(Connection::Open(m_path, QStringLiteral("wrong")), qdb::DbError);
    auto again = Connection::Open(m_path, QStringLiteral("k3y'"));
    EXPECT_EQ(again->Query(QStringLiteral("Select Count(*) From tb_part"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toLong(), 5);
    // The cipher settings are written out, not left to the engine's defaults.
    auto page = again->Query(QStringLiteral("PRAGMA cipher_page_size"), qdb::RecordsetKind::StaticReadOnly);
    EXPECT_EQ(page->Value(0).toText(), QStringLiteral("1024"));
}

TEST_F(ConnectionTest, AMissingFileIsNotCreated)
{
    const QString missing = m_dir.filePath(QStringLiteral("none.db"));
    EXPECT_THROW(Connection::Open(missing, QStringLiteral("k")), qdb::DbError);
    EXPECT_FALSE(QFile::exists(missing));
}

// A data folder the program may not write in (copied from a disc, shared
// read-only, another user's): the engine can open no file there, for its
// log goes beside the file. What it says names the folder as read-only and
// what to do, not only that the file cannot be opened. Run as another user
// where the tests run as root, whom no folder's modes stop.
TEST_F(ConnectionTest, AReadOnlyFolderIsSaidAsSuch)
{
    db.reset();
    const QString folder = QFileInfo(m_path).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        int outcome = 0;
        QString said;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            outcome = 3;
        } else {
            try {
                Connection::Open(m_path, QStringLiteral("k3y'"));
                outcome = 1;
            } catch (const qdb::DbError& e) {
                said = e.description();
                outcome = 2;
            }
        }
        const QByteArray text = said.toUtf8();
        if (::write(pipe[1], text.constData(), size_t(text.size())) < 0) outcome = 4;
        ::_exit(outcome);
    }
    ::close(pipe[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 2) << "1: opened, 3: no other user to run as";
    const QString said = QString::fromUtf8(text);
    EXPECT_TRUE(said.contains(QStringLiteral("是只读的"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(folder))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("写入的权限"))) << qPrintable(said);
}

// A file made read-only, then writable again while the program runs: its
// writes are refused meanwhile, each saying the file is read-only, and the
// first write after is written, with no restart; a connection the engine
// opened while the file was read-only too. Run as another user where the
// tests run as root, whom no file's modes stop.
TEST_F(ConnectionTest, AFileWritableAgainTakesTheNextWrite)
{
    db.reset();
    const QString folder = QFileInfo(m_path).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                  | QFile::WriteOther | QFile::ExeOther));
    const QByteArray file = QFile::encodeName(m_path);
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(file.constData(), 65534, 65534), 0);
    }
    // What the child met, by the step that went wrong (0: none).
    enum Outcome { Written = 0, NotRefused = 1, RefusedAfter = 2, NoOtherUser = 3, Other = 4, NotSaid = 5, LostRow = 6 };
    for (const bool readOnlyAtOpen : {true, false}) {
        SCOPED_TRACE(readOnlyAtOpen ? "read-only as the connection opened" : "made read-only while open");
        ASSERT_EQ(::chmod(file.constData(), readOnlyAtOpen ? 0444 : 0644), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int outcome = Written;
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) ::_exit(NoOtherUser);
            try {
                auto c = Connection::Open(m_path, QStringLiteral("k3y'"));
                if (!readOnlyAtOpen && ::chmod(file.constData(), 0444) != 0) ::_exit(Other);
                const QString write = QStringLiteral("Update tb_part Set strName = ? Where ID = 1");
                // While it is read-only, every try is refused and says so.
                for (int attempt = 0; attempt < 2 && outcome == Written; ++attempt) {
                    try {
                        c->Execute(write, {qv::Variant(QStringLiteral("refused"))});
                        // An open handle may still write the file made read-only
                        // meanwhile: only one the engine opened read-only must refuse.
                        if (readOnlyAtOpen) outcome = NotRefused;
                    } catch (const qdb::DbError& e) {
                        if (!e.description().contains(QStringLiteral("只读"))) outcome = NotSaid;
                    }
                }
                if (::chmod(file.constData(), 0644) != 0) ::_exit(Other);
                if (outcome == Written) {
                    try {
                        c->Begin();
                        c->Execute(write, {qv::Variant(QStringLiteral("written"))});
                        c->Commit();
                        const auto rs = c->Query(QStringLiteral("Select strName From tb_part Where ID = 1"),
                                                 qdb::RecordsetKind::StaticReadOnly);
                        if (rs->Value(0).toText() != QLatin1String("written")) outcome = LostRow;
                    } catch (const qdb::DbError&) {
                        outcome = RefusedAfter;
                    }
                }
            } catch (...) {
                outcome = Other;   // the file did not open
            }
            ::_exit(outcome);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), Written)
            << "1: written while read-only, 2: refused once writable, 3: no other user to run as, 4: not opened, "
               "5: refusal not said, 6: the write not kept";
    }
    ::chmod(file.constData(), 0644);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ConnectionTest, BoundValuesNeverChangeTheStatement)
{
    const QString hostile = QStringLiteral("x'); Delete From tb_part; --");
    EXPECT_EQ(db->Execute(QStringLiteral("Update tb_part Set strName = ? Where ID = ?"), {qv::Variant(hostile), qv::Variant(1)}), 1);
    auto rs = db->Query(QStringLiteral("Select strName From tb_part Where strName = ?"), qdb::RecordsetKind::StaticReadOnly,
                        {qv::Variant(hostile)});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value(0).toText(), hostile);
    // Money, dates and Booleans bind in their stored forms.
    db->Execute(QStringLiteral("Update tb_part Set curPrice = ?, dtmDate = ?, blnIsUse = ? Where ID = 1"),
                {qv::Variant(qv::Currency::fromRaw(1234567)), qv::Variant(QDate(2024, 2, 29)), qv::Variant(false)});
    rs = db->Query(QStringLiteral("Select curPrice, dtmDate, blnIsUse From tb_part Where ID = 1"), qdb::RecordsetKind::StaticReadOnly);
    EXPECT_EQ(rs->Value(0).toCurrency(), qv::Currency::fromRaw(1234567));
    EXPECT_EQ(rs->Value(1).toDate(), qv::MakeDateTime(QDate(2024, 2, 29)));
    EXPECT_EQ(rs->Value(2), qv::Variant(false));
    EXPECT_THROW(db->Execute(QStringLiteral("Update tb_part Set strName = ?"), {}), qdb::DbError);
}

TEST_F(ConnectionTest, OneStatementPerCall)
{
    EXPECT_THROW(db->Execute(QStringLiteral("Delete From tb_part Where ID = 1; Delete From tb_part")), qdb::DbError);
    EXPECT_EQ(db->Query(QStringLiteral("Select Count(*) From tb_part;"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toLong(), 5);
}

TEST_F(ConnectionTest, RowsAffected)
{
    EXPECT_EQ(db->Execute(QStringLiteral("Update tb_part Set dblQuan = 1 Where intKind = 1")), 2);
    EXPECT_EQ(db->Execute(QStringLiteral("Create Table t2 (a INTEGER)")), 0);
    EXPECT_EQ(db->Execute(QStringLiteral("Delete From tb_part Where ID > 100")), 0);
}

namespace {

// The journal mode a connection reports for its file.
QString JournalMode(Connection& connection)
{
    return connection.Query(QStringLiteral("PRAGMA journal_mode"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toText();
}

} // namespace

// Every program opens the file in write-ahead-log mode, a file made in the
// older mode too; a reader then reads on, as of before the writer, while
// another program's long write transaction is open, and a second writer
// waits for the first (here for a moment only) and is then refused.
TEST_F(ConnectionTest, ReadersReadOnWhileAnotherProgramWrites)
{
    EXPECT_EQ(JournalMode(*db), QStringLiteral("wal"));
    db->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    db.reset();
    db = Connection::Open(m_path, QStringLiteral("k3y'"));
    EXPECT_EQ(JournalMode(*db), QStringLiteral("wal"));

    auto import = Connection::Open(m_path, QStringLiteral("k3y'"));
    import->Begin();
    // More than the writer's page cache holds: a rollback journal would now
    // lock every reader out.
    for (int i = 0; i < 3000; ++i)
        import->Execute(QStringLiteral("INSERT INTO tb_part (strCode, strName) VALUES (?, ?)"),
                        {qv::Variant(QStringLiteral("N%1").arg(i)), qv::Variant(QString(1000, u'x'))});
    db->Execute(QStringLiteral("PRAGMA busy_timeout = 100"));
    EXPECT_EQ(db->Query(QStringLiteral("Select Count(*) From tb_part"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toLong(), 5);
    EXPECT_THROW(db->Execute(QStringLiteral("INSERT INTO tb_part (strCode) VALUES ('late')")), qdb::DbError);
    import->Commit();
    EXPECT_EQ(db->Query(QStringLiteral("Select Count(*) From tb_part"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toLong(),
              3005);
}

// A bracket that reads before it writes, and a savepoint that is a bracket
// by itself, take the write lock as they begin: another program's write
// held for a moment is waited out (the engine would refuse at once to turn
// a bracket's read into a write), and the work is stored whole when the
// bracket ends, the outermost savepoint's release included.
TEST_F(ConnectionTest, ABracketThatReadsBeforeItWritesWaitsForAnotherProgramsWrite)
{
    const auto run = [this](const char* sql) { db->Execute(QString::fromLatin1(sql)); };
    const struct {
        const char* label;
        std::function<void()> begin, end;
    } cases[] = {
        {"a bracket", [this] { db->Begin(); }, [this] { db->Commit(); }},
        {"a savepoint by itself", [&] { run("SAVEPOINT row_as_read"); }, [&] { run("RELEASE row_as_read"); }},
        {"a savepoint with a level inside it",
         [&] {
             run("SAVEPOINT outer_level");
             run("SAVEPOINT \"Inner\"");
         },
         [&] {
             run("RELEASE SAVEPOINT inner");
             // Only the outermost release ends the bracket.
             EXPECT_TRUE(db->InTransaction());
             run("release outer_level");
         }},
    };
    auto reader = Connection::Open(m_path, QStringLiteral("k3y'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::promise<void> held;
        std::chrono::steady_clock::time_point releasing;
        std::thread import([this, &held, &releasing] {
            auto other = Connection::Open(m_path, QStringLiteral("k3y'"));
            other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
            held.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            releasing = std::chrono::steady_clock::now();
            other->Rollback();
        });
        held.get_future().wait();
        try {
            c.begin();
            const QString name =
                db->Query(QStringLiteral("Select strName From tb_part Where ID = 1"), qdb::RecordsetKind::StaticReadOnly)
                    ->Value(0)
                    .toText();
            db->Execute(QStringLiteral("Update tb_part Set strName = ? Where ID = 1"),
                        {qv::Variant(name + QStringLiteral(" / ") + QString::fromUtf8(c.label))});
            c.end();
        } catch (const qdb::DbError& e) {
            ADD_FAILURE() << e.description().toStdString();
            if (db->InTransaction()) db->Rollback();
        }
        // The bracket ended once the other write had (timed by the writer:
        // on a busy machine this thread may wake long after the write began).
        const auto ended = std::chrono::steady_clock::now();
        import.join();
        EXPECT_GE(ended, releasing);
        EXPECT_FALSE(db->InTransaction());
        EXPECT_TRUE(reader->Query(QStringLiteral("Select strName From tb_part Where ID = 1"), qdb::RecordsetKind::StaticReadOnly)
                        ->Value(0)
                        .toText()
                        .endsWith(QString::fromUtf8(c.label)));
    }
}

// While the program's own connection holds the write lock, a message is
// kept and told once the outermost write has ended, in the order asked,
// with the lock let go first (another program writes while it stands) and
// nothing of a rolled-back write stored. Without a write, during another
// program's, or asked by the user during a watched write, it is told at once.
TEST_F(ConnectionTest, AMessageAskedWhileTheProgramWritesIsToldOnceTheWriteHasEnded)
{
    db->KeepMessagesWhileWriting();
    auto other = Connection::Open(m_path, QStringLiteral("k3y'"));
    other->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    std::vector<std::string> events;
    const auto note = [&events](const char* what) { events.emplace_back(what); };
    const auto tell = [&](const char* what) {
        const bool kept = qdb::TellAfterWrite([&, what] {
            bool writes = true;
            try {
                other->Begin();
                other->Execute(QStringLiteral("Update tb_part Set intKind = 7 Where ID = 5"));
                other->Rollback();
            } catch (const qdb::DbError&) {
                writes = false;
            }
            events.push_back(std::string(what) + (writes ? "" : " under the lock"));
        });
        if (!kept) events.push_back(std::string(what) + " at once");
    };
    const auto run = [this](const char* sql) { db->Execute(QString::fromLatin1(sql)); };
    const auto write = [&run] { run("Update tb_part Set intKind = 9 Where ID = 5"); };
    const struct {
        const char* label;
        std::function<void()> act;
        std::vector<std::string> events;
        int kind;   // of the row written, afterwards
    } cases[] = {
        {"no write", [&] { tell("a"); }, {"a at once"}, 2},
        {"a bracket rolled back",
         [&] {
             db->Begin();
             write();
             tell("a");
             tell("b");
             note("rollback");
             db->Rollback();
             note("returned");
         },
         {"rollback", "a", "b", "returned"}, 2},
        {"a bracket committed",
         [&] {
             db->Begin();
             tell("a");
             write();
             note("commit");
             db->Commit();
         },
         {"commit", "a"}, 9},
        {"levels of savepoints",
         [&] {
             run("SAVEPOINT outer_level");
             run("SAVEPOINT inner");
             write();
             tell("a");
             run("ROLLBACK TO inner");
             run("RELEASE inner");
             note("inner released");
             tell("b");
             run("RELEASE outer_level");
         },
         {"inner released", "a", "b"}, 2},
        {"a rollback of the caller's own, after a failed statement",
         [&] {
             db->Begin();
             write();
             try {
                 run("Insert Into tb_missing Values (1)");
             } catch (const qdb::DbError&) {
                 tell("a");
             }
             run("ROLLBACK");
         },
         {"a"}, 2},
        {"another program's write",
         [&] {
             other->Begin();
             tell("a");
             other->Rollback();
         },
         {"a at once"}, 2},
        {"the user's question during a watched write",
         [&] {
             db->Begin();
             tell("a");
             {
                 const qdb::TellDuringWatchedWrite now;
                 tell("b");
             }
             db->Rollback();
         },
         {"b at once", "a"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        events.clear();
        c.act();
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(qdb::WriteHeld());
        EXPECT_EQ(other->Query(QStringLiteral("Select intKind From tb_part Where ID = 5"), qdb::RecordsetKind::StaticReadOnly)
                      ->Value(0)
                      .toLong(),
                  c.kind);
        if (c.kind != 2) other->Execute(QStringLiteral("Update tb_part Set intKind = 2 Where ID = 5"));
    }
}

// The busy message is said once per action: a failure that follows from it
// in the same action, after a box of its own has been answered, is left
// out; the next action says its own however soon it comes.
TEST(BusyTold, EndsWithTheActionThatToldIt)
{
    // The engine's busy result (5), as a statement meets it.
    const auto busy = std::make_exception_ptr(qdb::DbError::FromEngine(5, QStringLiteral("database is locked")));
    int told = 0;
    const auto tell = [&told](const QString&) { ++told; };
    bool heldThroughBox = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        qdb::TellBusyOnce(busy, tell);
        QEventLoop box;
        QTimer::singleShot(20, &box, &QEventLoop::quit);
        box.exec();
        heldThroughBox = qdb::BusyTold();
        qdb::TellBusyOnce(busy, tell);
        // The next action, 20 ms after the first has ended (counted from
        // its end: on a busy machine the box may stand longer).
        QTimer::singleShot(20, &loop, [&] {
            qdb::TellBusyOnce(busy, tell);
            QTimer::singleShot(40, &loop, &QEventLoop::quit);
        });
    });
    loop.exec();
    EXPECT_TRUE(heldThroughBox);
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(qdb::BusyTold());
}

// A disk that fails a write (full, an I/O error, a read-only file, injected)
// inside each kind of bracket, or fails its commit: the whole bracket is
// undone at once, the write lock is free for another program, and nothing
// the caller runs after the failure commits on its own before the bracket's
// end. The same for a failure the engine answers by rolling the transaction
// back itself (busy, locked, interrupted): nothing of the bracket is stored.
TEST_F(ConnectionTest, AWriteOrCommitTheDiskFailsUndoesTheWholeBracketAtOnce)
{
    const auto other = Connection::Open(m_path, QStringLiteral("k3y'"));
    other->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    const auto anotherBegins = [&other] {
        try {
            other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (const qdb::DbError&) {
            return false;
        }
        other->Execute(QStringLiteral("ROLLBACK"));
        return true;
    };
    const auto names = [this] {
        QStringList all;
        auto rs = db->Query(QStringLiteral("Select strName From tb_part Order By ID"), qdb::RecordsetKind::StaticReadOnly);
        for (; !rs->Eof(); rs->MoveNext()) all << rs->Value(0).toText();
        return all.join(u',');
    };
    const QString before = names();
    const auto write = [this](const char* name) {
        db->Execute(QStringLiteral("Update tb_part Set strName = ? Where ID = 1"), {qv::Variant(QString::fromUtf8(name))});
    };
    enum Bracket { Begun, Savepoint, Alone };
    for (const int code : {qdb::FullDisk, qdb::DiskIoError, SQLITE_READONLY, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_INTERRUPT}) {
        for (const Bracket bracket : {Begun, Savepoint, Alone}) {
            for (const bool commit : {false, true}) {
                SCOPED_TRACE(testing::Message() << "code " << code << ", bracket " << bracket << (commit ? ", commit" : ", write"));
                if (bracket == Alone && !commit) continue;   // a lone statement's failure is its commit's
                if (bracket == Begun) db->Begin();
                if (bracket == Savepoint) db->Execute(QStringLiteral("SAVEPOINT s"));
                if (bracket != Alone) write("first");
                if (commit) qdb::FailNextCommit(code);
                else qdb::FailNextWrite(QStringLiteral("tb_part"), code);
                if (!commit) {
                    EXPECT_THROW(write("second"), qdb::DbError);
                    EXPECT_FALSE(db->InTransaction());
                    EXPECT_TRUE(anotherBegins());
                    // Refused until the bracket's end, whose commit fails too.
                    EXPECT_THROW(write("after"), qdb::DbError);
                }
                try {
                    if (bracket == Begun) db->Commit();
                    else if (bracket == Savepoint) db->Execute(QStringLiteral("RELEASE s"));
                    else write("alone");
                    ADD_FAILURE() << "the commit went through";
                } catch (const qdb::DbError& e) {
                    EXPECT_EQ(e.number() & 0xFF, code);
                }
                qdb::ClearInjectedFailures();
                EXPECT_FALSE(db->InTransaction());
                EXPECT_TRUE(anotherBegins());
                EXPECT_EQ(names(), before);
                // The bracket is over: the next write commits as usual.
                write("next");
                EXPECT_NE(names(), before);
                write("Oil filter");
                ASSERT_EQ(names(), before);
            }
        }
    }
}

// A writer killed at any moment, or stopped by a full disk, leaves every
// document whole or absent: each header with all its lines, no line
// without its header, and a sound file.
TEST_F(ConnectionTest, AKilledOrStoppedWriterLeavesDocumentsWholeOrAbsent)
{
    constexpr int LinesPerDocument = 50;
    db->Execute(QStringLiteral("CREATE TABLE tb_head (ID INTEGER PRIMARY KEY AUTOINCREMENT, strNo VARCHAR(20))"));
    db->Execute(QStringLiteral("CREATE TABLE tb_line (ID INTEGER PRIMARY KEY AUTOINCREMENT, lngHead INTEGER, "
                               "strText VARCHAR(200))"));
    db.reset();
    const struct {
        const char* label;
        int killAfterMs;   // 0: the disk fills instead
    } cases[] = {{"killed at once", 1}, {"killed at 40 ms", 40}, {"killed at 150 ms", 150}, {"a full disk", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QFileInfo file(m_path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.killAfterMs == 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit room{};
                getrlimit(RLIMIT_FSIZE, &room);
                room.rlim_cur = static_cast<rlim_t>(file.size()) + 256 * 1024;
                setrlimit(RLIMIT_FSIZE, &room);
            }
            try {
                auto writer = Connection::Open(m_path, QStringLiteral("k3y'"));
                for (int n = 0;; ++n) {
                    writer->Begin();
                    writer->Execute(QStringLiteral("INSERT INTO tb_head (strNo) VALUES (?)"), {qv::Variant(n)});
                    const qint64 head = writer->LastInsertId();
                    for (int i = 0; i < LinesPerDocument; ++i)
                        writer->Execute(QStringLiteral("INSERT INTO tb_line (lngHead, strText) VALUES (?, ?)"),
                                        {qv::Variant(static_cast<double>(head)), qv::Variant(QString(150, u'l'))});
                    writer->Commit();
                }
            } catch (...) {
                _exit(3);
            }
        }
        int status = 0;
        if (c.killAfterMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.killAfterMs));
            kill(child, SIGKILL);
        }
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.killAfterMs > 0) {
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 3);
        }

        auto after = Connection::Open(m_path, QStringLiteral("k3y'"));
        const auto scalar = [&](const char* sql) {
            return after->Query(QString::fromLatin1(sql), qdb::RecordsetKind::StaticReadOnly)->Value(0);
        };
        EXPECT_EQ(scalar("PRAGMA integrity_check").toText(), QStringLiteral("ok"));
        EXPECT_EQ(scalar("SELECT Count(*) FROM tb_head h WHERE (SELECT Count(*) FROM tb_line l WHERE l.lngHead = h.ID) <> 50")
                      .toLong(),
                  0);
        EXPECT_EQ(scalar("SELECT Count(*) FROM tb_line l WHERE NOT EXISTS (SELECT 1 FROM tb_head h WHERE h.ID = l.lngHead)")
                      .toLong(),
                  0);
        if (c.killAfterMs == 0) {
            EXPECT_GT(scalar("SELECT Count(*) FROM tb_head").toLong(), 0);
        }
    }
}
