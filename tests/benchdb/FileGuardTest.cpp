// The guard that holds every test's file to the rules: what it lets pass
// and what fails the test, on a new file written by a second connection
// standing for the program and by rows "of the test's own" through Write.

#include "platform/db/Connection.h"
#include "tests/support/FileGuard.h"
#include "tools/makedb/CreateDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using qv::test::FileGuard;

class FileGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("Qorvane.db"));
        qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000);
        program = qdb::Connection::Open(path, qdb::DatabaseKey());
    }
    // The program at work: a write the guard does not see.
    void ProgramWrites(const char* sql) { program->Execute(QString::fromUtf8(sql)); }
    std::function<void()> Rows(const char* sql)
    {
        return [this, sql] { program->Execute(QString::fromUtf8(sql)); };
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<qdb::Connection> program;
    FileGuard guard;
};

// A payment naming a settlement that is not there: one row each.
const char* const Orphan1 = "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (91, 'SK2026120001', 4)";
const char* const Orphan2 = "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (92, 'SK2026120002', 4)";
const char* const OrphanRule = "记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett";

TEST_F(FileGuardTest, AFileKeepingEveryRulePasses)
{
    guard.Baseline(path);
    guard.Write(path, Rows("UPDATE tb_sys_Depot SET intCurrYear = 2026, intCurrMont = 12 WHERE ID = 1"));
    guard.Verify(path);
}

TEST_F(FileGuardTest, ARuleTheProgramBreaksFailsTheTest)
{
    guard.Baseline(path);
    ProgramWrites(Orphan1);
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "(since the test's rows were written): 记录所指的条目不存在 tb_financy_pay.lngSettID");
}

TEST_F(FileGuardTest, RowsOfTheTestsOwnThatBreakARuleFailUnlessTheyNameIt)
{
    guard.Baseline(path);
    EXPECT_NONFATAL_FAILURE(guard.Write(path, Rows(Orphan1)), "(by rows of the test's own): 记录所指的条目不存在");
    FileGuard named;
    named.NotAsked(QString::fromUtf8(OrphanRule));
    named.Baseline(path);
    named.Write(path, Rows(Orphan2));
    named.Verify(path);
}

// Named for its rows: one more row the program writes is asked.
TEST_F(FileGuardTest, ARuleNamedForTheTestsRowsIsAskedOfRowsBeyondThem)
{
    guard.Baseline(path);
    guard.Write(path, Rows(Orphan1), {QString::fromUtf8(OrphanRule)});
    guard.Verify(path);
    ProgramWrites(Orphan2);
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett: 2");
}

// The program broke the rule first; the test's rows, named, break it too:
// the program's row is found before the test's are written.
TEST_F(FileGuardTest, WhatTheProgramBrokeBeforeTheTestsRowsIsFound)
{
    guard.Baseline(path);
    ProgramWrites(Orphan1);
    EXPECT_NONFATAL_FAILURE(guard.Write(path, Rows(Orphan2), {QString::fromUtf8(OrphanRule)}),
                            "(by the program, before rows of the test's own were written): 记录所指的条目不存在");
}

// The file's own rules are asked at every verification: a trigger lost
// after an earlier one was lost (and failed the test) fails it again.
TEST_F(FileGuardTest, TheFilesOwnRulesAreAskedAgainAfterTheyFailed)
{
    guard.Baseline(path);
    ProgramWrites("DROP TRIGGER tr_Financy_Sett_owed");
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "数据库规则（触发器）缺失: 1");
    ProgramWrites("DROP TRIGGER tr_Financy_Sett_owed_insert");
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "数据库规则（触发器）缺失: 2");
}

// A test's rows take a trigger away and name it; a second trigger lost
// after them is the file's doing.
TEST_F(FileGuardTest, ATriggerLostAfterTheTestsRowsFails)
{
    guard.Baseline(path);
    guard.Write(path, Rows("DROP TRIGGER tr_Financy_Sett_owed"), {QStringLiteral("数据库规则（触发器）缺失")});
    guard.Verify(path);
    ProgramWrites("DROP TRIGGER tr_work_part_fixed_insert");
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "数据库规则（触发器）缺失: 2");
}

// Rows that break a rule of the rows and take a trigger away, naming the
// rule of the rows alone: the trigger lost is not theirs.
TEST_F(FileGuardTest, RowsNamingARuleOfTheirsDoNotCoverATriggerTheyDrop)
{
    guard.Baseline(path);
    EXPECT_NONFATAL_FAILURE(guard.Write(path,
                                        [this] {
                                            ProgramWrites(Orphan1);
                                            ProgramWrites("DROP TRIGGER tr_Financy_Sett_owed");
                                        },
                                        {QString::fromUtf8(OrphanRule)}),
                            "(by rows of the test's own): 数据库规则（触发器）缺失: 1");
}

TEST_F(FileGuardTest, AFileTheRulesCannotReadFailsUnlessTheTestSaysWhy)
{
    guard.Baseline(path);
    ProgramWrites("DROP TABLE tb_financy_pay");
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "the database file's rules cannot read it");
    guard.Unreadable(QStringLiteral("the receipts' table is taken away to make a read fail"));
    guard.Verify(path);
}

// Rows of the test's own: the program's own work before them, and the
// file's own rules after them, are still asked.
TEST_F(FileGuardTest, WhatTheProgramBrokeBeforeTheTestsRowsFailsTheTest)
{
    guard.Baseline(path);
    ProgramWrites(Orphan1);
    EXPECT_NONFATAL_FAILURE(guard.Write(path, Rows(Orphan2)),
                            "(by the program, before rows of the test's own were written): "
                            "记录所指的条目不存在 tb_financy_pay.lngSettID");
}

TEST_F(FileGuardTest, ATriggerLostAfterTheTestsRowsFailsTheTest)
{
    guard.Baseline(path);
    // The file's own rules are never counted for the rows: the test names it.
    guard.Write(path, Rows("DROP TRIGGER tr_work_worker_fixed_insert"), {QStringLiteral("数据库规则（触发器）缺失")});
    guard.Verify(path);
    ProgramWrites("DROP TRIGGER tr_work_part_fixed_insert");
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "数据库规则（触发器）缺失: 2");
}

} // namespace
