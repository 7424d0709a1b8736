// The database component as the programs call it: connection, the
// transaction bracket, statements, text builders and their boxes.

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "components/dataaccess/QoraDataCursorInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <thread>
#include <gtest/gtest.h>

using namespace vkStore;

namespace {

// Each call makes a new component instance; instances on one thread share that thread's
// connection, as InstancesOfOneThreadShareTheConnection shows.
qv::ComPtr<_QoraDataAccess> NewDataAccess()
{
    return qv::com::Create<_QoraDataAccess>(CLSID_QoraDataAccess, IID__QoraDataAccess);
}

} // namespace

// Each test gets a temporary directory holding a database with tb_t. The unique strName column
// compares without case, so "b" and "B" collide. The component is pointed at that file and
// connected, and every message box it shows is captured by script, so tests can count and read
// them.
class DataAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::test::RegisterLibraries({QStringLiteral("vkStore")});
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Qorvane.db"));
        {
            auto db = qdb::Connection::Open(m_path, qdb::DatabaseKey(), qdb::Connection::OpenMode::CreateIfMissing);
            db->Execute(QStringLiteral("CREATE TABLE tb_t (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "strName VARCHAR(20) COLLATE NOCASE UNIQUE, curSum CURRENCY DEFAULT 0)"));
        }
        qdb::SetDatabaseFile(m_path);
        da = NewDataAccess();
        ASSERT_TRUE(da);
        // CreaConnCommon reports failure by returning false after its own box; the next assert
        // makes sure a normal connect shows none.
        ASSERT_TRUE(da->CreaConnCommon());
        ASSERT_TRUE(script.calls().empty());
    }
    void TearDown() override
    {
        // Leave no bracket behind for the next test on this thread.
        if (da) da->CancelTrans();
        // Clears the file setting so the next test never opens this test's database by default.
        qdb::SetDatabaseFile(QString());
    }

    // Reads strName in ID order, which is insertion order; a null record set yields an empty list
    // instead of a crash.
    QStringList names()
    {
        auto rs = da->CreaRS(QStringLiteral("Select strName From tb_t Order by ID"), WwForwardReadOnly, {});
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext()) out << rs->Value(0).toText();
        return out;
    }
    // The name is bound as a parameter, not pasted into the text. The result is ExecCommand's row
    // count: 1 for a stored row, -1 for a refused one.
    std::int32_t insert(const QString& name)
    {
        return da->ExecCommand(QStringLiteral("Insert Into tb_t (strName) Values (?)"), WwCmdText, {qv::Variant(name)});
    }

    QTemporaryDir m_dir;
    QString m_path;
    qv::test::MessageBoxScript script;
    qv::ComPtr<_QoraDataAccess> da;
};

// The second instance never calls CreaConnCommon, yet it counts the row the first inserted,
// because the connection belongs to the thread, not the instance.
TEST_F(DataAccessTest, InstancesOfOneThreadShareTheConnection)
{
    insert(QStringLiteral("a"));
    auto second = NewDataAccess();
    auto rs = second->CreaRS(QStringLiteral("Select Count(*) From tb_t"), WwStaticReadOnly, {});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Value(0).toLong(), 1);
    EXPECT_TRUE(script.calls().empty());
}

TEST_F(DataAccessTest, AFailedOpen)
{
    qdb::SetDatabaseFile(m_dir.filePath(QStringLiteral("missing.db")));
    EXPECT_FALSE(da->CreaConnCommon());
    ASSERT_EQ(script.calls().size(), 1u);
    const auto box = script.calls()[0];
    EXPECT_EQ(box.style, 16);
    EXPECT_TRUE(box.message.startsWith(QStringLiteral("创建数据连接失败，请检查！\r\n错误号:"))) << box.message.toStdString();
    EXPECT_TRUE(box.message.endsWith(QStringLiteral("\r\nIn: cGlobalSQL.CreaConnCommon()")));
    // The database key must never appear in the text shown to the user.
    EXPECT_FALSE(box.message.contains(qdb::DatabaseKey()));
    EXPECT_TRUE(box.title.isEmpty());
    EXPECT_TRUE(box.detail.isEmpty());

    // The failed open leaves a connection that is not open (not none): the
    // record set's own error box, with its error lines.
    script.clear();
    // After the failed open, CreaRS still fails with its own box and number rather than the
    // no-connection text of BeforeAnyConnection.
    EXPECT_FALSE(da->CreaRS(QStringLiteral("Select * From tb_t"), WwForwardReadOnly, {}));
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_TRUE(script.calls()[0].message.startsWith(
        QStringLiteral("创建结果集时出现错误，请密切注意下一个将要出现的对话框中的提示。\r\n错误号:3709\r\n")));
    EXPECT_EQ(script.calls()[0].style, 48);
    // The command's own transaction cannot begin: the caller gets the error, no box.
    script.clear();
    // Unlike a failing statement, which returns -1, a transaction that cannot begin is thrown to
    // the caller as ValueError.
    EXPECT_THROW(insert(QStringLiteral("x")), qv::ValueError);
    EXPECT_THROW(da->StartTrans(), qv::ValueError);
    // The refused begin raised no bracket flag: nothing is pending to commit.
    EXPECT_NO_THROW(da->ExecuteTrans());
    EXPECT_TRUE(script.calls().empty());
}

// A file of an earlier build (here one of a system parameter table that
// lacks most of its columns and every other table) is brought up to date
// as the program opens it, and the user told once.
TEST_F(DataAccessTest, AnEarlierBuildsFileIsUpgradedAndSaidOnce)
{
    // The earlier file holds only part of tb_sys_Main and one row; every other table is absent.
    const QString path = m_dir.filePath(QStringLiteral("earlier.db"));
    {
        auto db = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::CreateIfMissing);
        db->Execute(QStringLiteral("CREATE TABLE tb_sys_Main (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "strClieName VARCHAR(100) COLLATE NOCASE)"));
        db->Execute(QStringLiteral("INSERT INTO tb_sys_Main (ID, strClieName) VALUES (1, 'Shop')"));
    }
    qdb::SetDatabaseFile(path);
    // The upgrade happens inside CreaConnCommon and is announced by exactly one box whose text
    // names the old file's build.
    ASSERT_TRUE(da->CreaConnCommon());
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_TRUE(script.calls()[0].message.contains(QStringLiteral("earlier-v0-"))) << script.calls()[0].message.toStdString();

    // The row kept; the columns it lacked added with their defaults and
    // collation; the tables it lacked made.
    EXPECT_EQ(da->ExecCommand(QStringLiteral("Update tb_sys_Main Set strShorName = 'ab' Where intPrintRows = 10"),
                              WwCmdText, {}),
              1);
    auto rs = da->CreaRS(QStringLiteral("Select strClieName From tb_sys_Main Where strShorName = 'AB'"),
                         WwForwardReadOnly, {});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Value(0).toText(), QStringLiteral("Shop"));
    // tb_dict_part exists only because the upgrade created the missing tables.
    EXPECT_EQ(da->ExecCommand(QStringLiteral("Insert Into tb_dict_part (strCode) Values ('P-1')"), WwCmdText, {}), 1);

    // Opened again: nothing to say.
    ASSERT_TRUE(da->CreaConnCommon());
    // Still one box: reopening an up-to-date file shows nothing.
    EXPECT_EQ(script.calls().size(), 1u);
}

// A thread that never connected has no connection at all.
TEST_F(DataAccessTest, BeforeAnyConnection)
{
    // The new thread's instance has no connection even though the fixture connected the main
    // thread. CreaRS returns null with a box, GetLastIdentity and ExecCommand throw ValueError,
    // and ExecuteTrans and CancelTrans must not throw.
    bool none = false, identityFailed = false, commandFailed = false;
    std::thread other([&] {
        auto fresh = NewDataAccess();
        none = !fresh->CreaRS(QStringLiteral("Select * From tb_t"), WwForwardReadOnly, {});
        try {
            fresh->GetLastIdentity();
        } catch (const qv::ValueError&) {
            identityFailed = true;
        }
        try {
            fresh->ExecCommand(QStringLiteral("Delete From tb_t"));
        } catch (const qv::ValueError&) {
            commandFailed = true;
        }
        fresh->ExecuteTrans();   // no bracket: nothing happens
        fresh->CancelTrans();
    });
    other.join();
    EXPECT_TRUE(none);
    EXPECT_TRUE(identityFailed);
    EXPECT_TRUE(commandFailed);
    // One box each for the two record sets asked for, the bare text alone.
    ASSERT_EQ(script.calls().size(), 2u);
    for (const auto& box : script.calls()) {
        EXPECT_EQ(box.message, QStringLiteral("数据连结尚未有建立，请检查。"));
        EXPECT_EQ(box.style, 48);
    }
}

// Each case runs a step string over an empty table and checks the surviving rows and the box
// count. Example "Sa!bE": start, insert a, a failing insert (-1, one box), insert b, execute; both
// a and b are committed, so a failed statement does not end the bracket. In "SaSE" the second
// start rolls back the pending a, so nothing remains.
TEST_F(DataAccessTest, TransactionBrackets)
{
    const struct {
        const char* name;
        // S start, E execute, C cancel, a-z insert that name, ! a failing
        // statement, ~ a statement that fails on its second row
        const char* steps;
        QStringList rows;
        int boxes;
    } cases[] = {
        {"execute and cancel without a bracket do nothing", "EaC", {"a"}, 0},
        {"a second start abandons the first bracket", "SaSbE", {"b"}, 0},
        {"cancel undoes committed statement levels", "SabC", {}, 0},
        {"a failed statement leaves the bracket pending", "Sa!bE", {"a", "b"}, 1},
        {"a failed statement outside a bracket", "a!b", {"a", "b"}, 1},
        {"a statement failing half-way is undone whole", "Sab~E", {"a", "b"}, 1},
        {"... outside a bracket too", "ab~", {"a", "b"}, 1},
        {"a bracket left open is rolled back by the next start", "SaSE", {}, 0},
    };
    for (const auto& c : cases) {
        // The reset runs outside any bracket, since the previous case ended with CancelTrans.
        da->ExecCommand(QStringLiteral("Delete From tb_t"));
        script.clear();
        for (const char* p = c.steps; *p; ++p) {
            switch (*p) {
            case 'S': da->StartTrans(); break;
            case 'E': da->ExecuteTrans(); break;
            case 'C': da->CancelTrans(); break;
            case '!': EXPECT_EQ(da->ExecCommand(QStringLiteral("Insert Into nowhere Values (1)")), -1) << c.name; break;
            // This update gives every row the same strName. With rows a and b, the second row
            // breaks the case-blind unique rule, and the expected rows show the first row's change
            // undone too.
            case '~': EXPECT_EQ(da->ExecCommand(QStringLiteral("Update tb_t Set strName = 'same'")), -1) << c.name; break;
            default: EXPECT_EQ(insert(QString(QChar::fromLatin1(*p))), 1) << c.name;
            }
        }
        // Closes any bracket the steps left open; for cases already ending in C, or with no
        // bracket, it does nothing.
        da->CancelTrans();
        EXPECT_EQ(names(), c.rows) << c.name;
        EXPECT_EQ(static_cast<int>(script.calls().size()), c.boxes) << c.name;
    }
}

TEST_F(DataAccessTest, ExecCommandReportsRowsAndFailures)
{
    insert(QStringLiteral("a"));
    insert(QStringLiteral("b"));
    // The count is the rows changed: 2 here even with WwCmdStoredProc as the kind, 0 when no row
    // matches, and -1 with one box on failure.
    EXPECT_EQ(da->ExecCommand(QStringLiteral("Update tb_t Set curSum = 1"), WwCmdStoredProc), 2);
    EXPECT_EQ(da->ExecCommand(QStringLiteral("Delete From tb_t Where ID = 99")), 0);
    EXPECT_EQ(da->ExecCommand(QStringLiteral("Update tb_t Set nope = 1")), -1);
    ASSERT_EQ(script.calls().size(), 1u);
    const auto box = script.calls()[0];
    EXPECT_EQ(box.style, 48);
    EXPECT_TRUE(box.message.startsWith(QStringLiteral("执行命令时出错。\r\n错误号:")));
    // The engine's own description is embedded in the box text for this error, unlike the
    // translated errors below.
    EXPECT_TRUE(box.message.contains(QStringLiteral("\r\n错误描述:no such column: nope\r\n")));
    EXPECT_TRUE(box.message.endsWith(QStringLiteral("In: cGlobalSQL.ExecCommand()")));
}

// Engine errors a user meets are described in Chinese; the number stays the
// engine's and its own text stands on the box's detail line.
TEST_F(DataAccessTest, EngineErrorsAreDescribedInChinese)
{
    // A second connection holds the write lock: the insert is refused as busy.
    ASSERT_EQ(da->ExecCommand(QStringLiteral("PRAGMA busy_timeout = 50")), 0);
    {
        // A second connection takes the write lock; with the 50 ms busy timeout set above, the
        // insert gives up quickly instead of waiting.
        auto other = qdb::Connection::Open(m_path, qdb::DatabaseKey());
        other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_EQ(insert(QStringLiteral("a")), -1);
        // Told once, plainly: what fails after it in the same action is no news.
        EXPECT_EQ(insert(QStringLiteral("a")), -1);
        other->Execute(QStringLiteral("ROLLBACK"));
    }
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("另一个程序（如配件导入程序）正在写入数据库，请等它完成后再试。"));
    EXPECT_EQ(script.calls()[0].style, 48);
    EXPECT_TRUE(script.calls()[0].detail.isEmpty());
    // The busy notice stays marked as told until the event loop turns. Waiting up to 2000 ms for
    // the mark to clear lets later failures show their own boxes again.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    script.clear();
    // A unique value given twice.
    EXPECT_EQ(insert(QStringLiteral("b")), 1);
    // "B" equals the stored "b" under the column's collation, so this raises the unique-constraint
    // error listed first below.
    EXPECT_EQ(insert(QStringLiteral("B")), -1);
    // A table dropped while a read of it is still open on the same connection.
    {
        // The fetched cursor keeps a read of tb_t open on the same connection, so dropping the
        // table fails with the locked error listed second.
        auto cursor = da.as<_QoraDataCursor>(IID__QoraDataCursor)->CreaCursor(QStringLiteral("Select * From tb_t"));
        ASSERT_TRUE(cursor);
        ASSERT_EQ(cursor->Fetch(1)->RecordCount(), 1);
        EXPECT_EQ(da->ExecCommand(QStringLiteral("Drop Table tb_t"), WwCmdText, {}), -1);
    }
    // A database made with another key.
    const QString foreign = m_dir.filePath(QStringLiteral("foreign.db"));
    {
        // Created with a different key, so opening it with the program's key fails with the third
        // error below.
        auto db = qdb::Connection::Open(foreign, QStringLiteral("another key"), qdb::Connection::OpenMode::CreateIfMissing);
        db->Execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    qdb::SetDatabaseFile(foreign);
    EXPECT_FALSE(da->CreaConnCommon());

    // Listed in the order the boxes appear. Each box text carries the engine's number with a
    // Chinese description, and the engine's own text goes on the detail line.
    const struct {
        int number;
        const char* description;
        const char* engineText;
    } expected[] = {
        {19, "数据不符合数据库的约束（如编号重复或缺少必填的值）。", "UNIQUE constraint failed: tb_t.strName"},
        {6, "数据库正被另一个程序或连接使用（已锁定），请稍后再试。", "database table is locked"},
        {26, "文件不是本系统的数据库，或数据库的密码不正确。", "file is encrypted or is not a database"},
    };
    const auto calls = script.calls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& box = calls[i];
        SCOPED_TRACE(expected[i].engineText);
        EXPECT_TRUE(box.message.contains(QStringLiteral("\r\n错误号:%1\r\n错误描述:%2\r\n")
                                             .arg(expected[i].number)
                                             .arg(QString::fromUtf8(expected[i].description))))
            << box.message.toStdString();
        EXPECT_EQ(box.detail, QString::fromUtf8(expected[i].engineText));
    }
}

// A rule of the database (a trigger) refusing a write is the user's news in
// the rule's own words, one plain box; the unit of work it met keeps
// nothing and lets the write lock go at once, whatever its caller does next.
TEST_F(DataAccessTest, ARuleOfTheDatabaseRefusingAWriteIsToldInItsOwnWordsAndEndsTheBracket)
{
    // Refuse is called from trigger SQL; the test shows its argument, built from the refused name,
    // becomes the box text verbatim.
    ASSERT_EQ(da->ExecCommand(QStringLiteral(
                  "CREATE TRIGGER tr_t_named BEFORE INSERT ON tb_t WHEN NEW.strName LIKE 'n%' "
                  "BEGIN SELECT Refuse('名称 ' || NEW.strName || ' 已停用，不能再登记。'); END")),
              0);
    ASSERT_EQ(da->ExecCommand(QStringLiteral("CREATE TRIGGER tr_t_fixed BEFORE INSERT ON tb_t WHEN NEW.strName = 'x' "
                                             "BEGIN SELECT RAISE(ABORT, '不能登记 x。'); END")),
              0);
    const struct {
        const char* name;
        const char* refused;   // the refused insert's name
        const char* words;
    } cases[] = {
        {"a refusal in words naming the record", "n1", "名称 n1 已停用，不能再登记。"},
        {"a RAISE's fixed words", "x", "不能登记 x。"},
    };
    // Each case inserts a row, then a refused row, inside a bracket. The refusal must end the
    // bracket at once: another connection takes the write lock with no timeout, later inserts
    // fail, ExecuteTrans throws DbError, the table stays empty, and only one box appears.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case only after the previous refusal's busy notice has cleared, so box
        // counts start fresh.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        da->ExecCommand(QStringLiteral("Delete From tb_t"));
        script.clear();
        da->StartTrans();
        EXPECT_EQ(insert(QStringLiteral("a")), 1);
        EXPECT_EQ(insert(QString::fromUtf8(c.refused)), -1);
        // The write lock is free at once: another program writes meanwhile.
        {
            auto other = qdb::Connection::Open(m_path, qdb::DatabaseKey());
            other->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
            EXPECT_NO_THROW(other->Execute(QStringLiteral("BEGIN IMMEDIATE")));
            other->Execute(QStringLiteral("ROLLBACK"));
        }
        // The caller goes on as if nothing had failed: nothing of it stays,
        // and its commit fails (said already).
        EXPECT_EQ(insert(QStringLiteral("b")), -1);
        EXPECT_THROW(da->ExecuteTrans(), qdb::DbError);
        EXPECT_EQ(names(), QStringList());
        ASSERT_EQ(script.calls().size(), 1u);
        EXPECT_EQ(script.calls()[0].message, QString::fromUtf8(c.words));
        EXPECT_EQ(script.calls()[0].style, 48);
        EXPECT_TRUE(script.calls()[0].detail.isEmpty());
    }
    // Outside a bracket the same box, and the statement alone stays undone.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    script.clear();
    // Without a bracket only the refused statement is lost; the next insert, c, succeeds and
    // remains.
    EXPECT_EQ(insert(QStringLiteral("n2")), -1);
    EXPECT_EQ(insert(QStringLiteral("c")), 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("c")});
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("名称 n2 已停用，不能再登记。"));
    // The refusal's action ends as the event loop turns.
    EXPECT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
}

// Both an unknown table and an unknown cursor kind (5) return null with exactly one box each.
TEST_F(DataAccessTest, CreaRSFailuresShowOneBoxAndGiveNone)
{
    EXPECT_FALSE(da->CreaRS(QStringLiteral("Select * From nowhere"), WwForwardReadOnly, {}));
    EXPECT_FALSE(da->CreaRS(QStringLiteral("Select * From tb_t"), 5, {}));
    ASSERT_EQ(script.calls().size(), 2u);
    for (const auto& box : script.calls()) {
        EXPECT_EQ(box.style, 48);
        EXPECT_TRUE(box.message.startsWith(
            QStringLiteral("创建结果集时出现错误，请密切注意下一个将要出现的对话框中的提示。\r\n错误号:")));
        EXPECT_TRUE(box.message.endsWith(QStringLiteral("\r\nIn: cGlobalSQL.CreaRS()")));
    }
}

// The record set runs on the connection passed in, not the component's own, and WwCmdStoredProc
// still runs plain text. On failure both a null connection and a valid one give null with one box
// naming ExecCommandRS.
TEST_F(DataAccessTest, ExecCommandRSRunsOnTheConnectionItIsGiven)
{
    insert(QStringLiteral("a"));
    auto other = qdb::Connection::Open(m_path, qdb::DatabaseKey());
    auto rs = da->ExecCommandRS(other.get(), QStringLiteral("Select strName From tb_t"), WwCmdStoredProc);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Value(0).toText(), QStringLiteral("a"));
    EXPECT_TRUE(script.calls().empty());

    for (qdb::Connection* cnn : {static_cast<qdb::Connection*>(nullptr), other.get()}) {
        script.clear();
        EXPECT_FALSE(da->ExecCommandRS(cnn, QStringLiteral("Select * From nowhere")));
        ASSERT_EQ(script.calls().size(), 1u);
        EXPECT_EQ(script.calls()[0].style, 48);
        EXPECT_TRUE(script.calls()[0].message.startsWith(QStringLiteral("执行命令时出错。\r\n错误号:")));
        EXPECT_TRUE(script.calls()[0].message.endsWith(QStringLiteral("\r\nIn: cGlobalSQL.ExecCommandRS()")));
    }
}

// GetLastIdentity is 0 on an unused connection and then follows tb_t's autoincrement ID, inside a
// bracket too. The server time is 19 characters, the length of a value like "2024-03-05 14:07:09".
TEST_F(DataAccessTest, LastIdentity)
{
    EXPECT_EQ(da->GetLastIdentity(), 0);   // a fresh connection
    insert(QStringLiteral("a"));
    EXPECT_EQ(da->GetLastIdentity(), 1);
    da->StartTrans();
    insert(QStringLiteral("b"));
    EXPECT_EQ(da->GetLastIdentity(), 2);
    da->ExecuteTrans();
    EXPECT_EQ(da->GetServerDateTime().size(), 19);
}

// CreateFldSql turns one value into a literal plus a comma according to its kind. Text has its
// quotes doubled ("O'Brien" gives 'O''Brien'). Numbers take the leading number: "12.5元" gives
// 12.5, "1,234" stops at the comma giving 1, " 1 2.5x" skips blanks giving 12.5, "&H1F" gives 31,
// and "" gives 0. Kind 4 yields an empty fragment with no box.
TEST_F(DataAccessTest, CreateFldSqlFragments)
{
    const struct {
        qv::Variant value;
        std::int32_t kind;
        const char* fragment;
    } cases[] = {
        {qv::Variant("abc"), WwText, "'abc',"},
        {qv::Variant("O'Brien"), WwText, "'O''Brien',"},
        {qv::Variant::null(), WwText, "'',"},
        {qv::Variant(12.5), WwLong, "12.5,"},
        {qv::Variant("12.5"), WwFloat, "12.5,"},
        {qv::Variant("12.5元"), WwFloat, "12.5,"},
        {qv::Variant("1,234"), WwLong, "1,"},
        {qv::Variant(""), WwLong, "0,"},
        {qv::Variant(true), WwLogic, "True,"},
        {qv::Variant(0), WwLogic, "False,"},
        {qv::Variant("   "), WwDateTime, "'',"},
        {qv::Variant(qv::MakeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), WwDateTime, "'2024-03-05 14:07:09',"},
        {qv::Variant("2024-3-5"), WwDateTime, "'2024-03-05 00:00:00',"},
        {qv::Variant("anything"), 4, ""},
        // The leading-number rule: blanks anywhere, hexadecimal, exponent.
        {qv::Variant(" 1 2.5x"), WwLong, "12.5,"},
        {qv::Variant("&H1F"), WwLong, "31,"},
        {qv::Variant("1.5E3"), WwFloat, "1500,"},
        {qv::Variant("-1"), WwLogic, "True,"},
        {qv::Variant("False"), WwLogic, "False,"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(da->CreateFldSql(c.value, c.kind), QString::fromUtf8(c.fragment)) << c.fragment;
    // None of the cases above shows a box.
    EXPECT_TRUE(script.calls().empty());

    // An unreadable date gives an empty fragment and one box rather than an exception.
    EXPECT_EQ(da->CreateFldSql(qv::Variant("abc"), WwDateTime), QString());
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("abc不是一个合理的日期表达。"));
    EXPECT_EQ(script.calls()[0].style, 64);
    // These values throw ValueError instead of yielding any fragment.
    for (const auto& refused : {std::pair{qv::Variant("word"), WwLogic}, std::pair{qv::Variant::null(), WwLogic},
                                std::pair{qv::Variant::null(), WwLong}, std::pair{qv::Variant::null(), WwFloat}})
        EXPECT_THROW(da->CreateFldSql(refused.first, refused.second), qv::ValueError) << refused.second;
}

TEST_F(DataAccessTest, BuildersJoinTheFragments)
{
    // The fourth list gives each value's kind: 1 renders as quoted text. The insert joins the
    // names and fragments without their last comma and ends with a space.
    EXPECT_EQ(da->InsertIntoTable(QStringLiteral("tb_t"), {QStringLiteral("strName")}, {qv::Variant("a")},
                                  {qv::Variant(1)})
                  .toText(),
              QStringLiteral("Insert Into tb_t(strName) Values('a') "));
    // Each field becomes name=fragment, joined by commas; "3.50" under kind 3 renders as 3.5,
    // followed by the given Where text.
    EXPECT_EQ(da->UpdateTable(QStringLiteral("tb_t"), {QStringLiteral("strName"), QStringLiteral("curSum")},
                              {qv::Variant("b"), qv::Variant("3.50")}, {qv::Variant(1), qv::Variant(3)},
                              QStringLiteral("Id=7"))
                  .toText(),
              QStringLiteral("Update tb_t Set strName='b',curSum=3.5 Where Id=7"));

    // Refused, never a statement that silently lacks a value.
    const QStringList one{QStringLiteral("strName")};
    // Empty lists, a missing value and the unknown kind 9 each throw rather than build a partial
    // statement.
    EXPECT_THROW(da->InsertIntoTable(QStringLiteral("tb_t"), {}, {}, {}), qv::ValueError);
    EXPECT_THROW(da->UpdateTable(QStringLiteral("tb_t"), {}, {}, {}, QStringLiteral("Id=1")), qv::ValueError);
    EXPECT_THROW(da->InsertIntoTable(QStringLiteral("tb_t"), one, {}, {qv::Variant(1)}), qv::ValueError);
    EXPECT_THROW(da->InsertIntoTable(QStringLiteral("tb_t"), one, {qv::Variant("a")}, {qv::Variant(9)}), qv::ValueError);
    // The box the next call may show is answered with 1; the update still throws.
    script.answer(1);
    EXPECT_THROW(da->UpdateTable(QStringLiteral("tb_t"), one, {qv::Variant("abc")}, {qv::Variant(20)}, QStringLiteral("Id=1")),
                 qv::ValueError);
}

// The crafted name's quotes are doubled, so the built insert stores exactly one row and the Delete
// inside it never runs. The bound insert then stores the name with two trailing quotes as is, and
// the count finds exactly one such row.
TEST_F(DataAccessTest, AQuoteStaysInsideItsValue)
{
    const QString name = QStringLiteral("O'Brien'); Delete From tb_t; --");
    const QString sql = da->InsertIntoTable(QStringLiteral("tb_t"), {QStringLiteral("strName")}, {qv::Variant(name)},
                                            {qv::Variant(1)})
                            .toText();
    EXPECT_EQ(da->ExecCommand(sql), 1);
    const QString bound = name + QStringLiteral("''");
    EXPECT_EQ(insert(bound), 1);
    EXPECT_EQ(names(), (QStringList{name, bound}));
    auto rs = da->CreaRS(QStringLiteral("Select Count(*) From tb_t Where strName = ?"), WwForwardReadOnly, {qv::Variant(bound)});
    EXPECT_EQ(rs->Value(0).toLong(), 1);
}

// Late binding resolves "execcommand" regardless of case. DispCall with fewer arguments than the
// member takes still runs, the record set comes back as an object that answers IID_Recordset, and
// kind 1 renders text.
TEST_F(DataAccessTest, LateBound)
{
    auto dispatch = da.as<qv::IDispatch>(qv::IID_IDispatch);
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(dispatch->GetIDOfName(QStringLiteral("execcommand")), DISPID_ExecCommand);
    EXPECT_EQ(qv::DispCall(dispatch.get(), DISPID_ExecCommand, {qv::Variant("Insert Into tb_t (strName) Values ('z')")}).toLong(), 1);
    const qv::Variant rs = qv::DispCall(dispatch.get(), DISPID_CreaRS, {qv::Variant("Select * From tb_t"), qv::Variant(1)});
    auto set = rs.toObject().as<qdb::Recordset>(qdb::IID_Recordset);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->RecordCount(), 1);
    EXPECT_EQ(qv::DispCall(dispatch.get(), DISPID_CreateFldSql, {qv::Variant("x"), qv::Variant(1)}).toText(), QStringLiteral("'x',"));
}
