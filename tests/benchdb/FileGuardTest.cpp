// The guard that holds a test's database file to the rules: a second
// connection stands for the program at work, Write for the test's own rows.

#include "platform/db/Connection.h"
#include "tests/support/FileGuard.h"
#include "tools/makedb/CreateDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using qv::test::FileGuard;

class FileGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("Qorvane.db"));
        qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000);
        program = qdb::Connection::Open(path, qdb::DatabaseKey());
        guard.Baseline(path);
    }
    // A write the guard does not see.
    void ProgramWrites(const char* sql) { program->Execute(QString::fromUtf8(sql)); }
    // Rows the test writes itself, through the guard.
    std::function<void()> Rows(const char* sql)
    {
        return [this, sql] { program->Execute(QString::fromUtf8(sql)); };
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<qdb::Connection> program;
    FileGuard guard;
};

// A receipt naming a settlement that is not there: one row each.
const char* const Orphan1 = "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (91, 'SK2026120001', 4)";
const char* const Orphan2 = "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (92, 'SK2026120002', 4)";

TEST_F(FileGuardTest, RowsOfTheTestsOwnExcuseTheRuleTheyBreak)
{
    guard.Write(path, Rows(Orphan1));
    guard.Verify(path);
}

// The program broke the rule before the test's rows, which break it too:
// the program's row is found before they are written.
TEST_F(FileGuardTest, WhatTheProgramBrokeBeforeTheTestsRowsFailsTheTest)
{
    ProgramWrites(Orphan1);
    EXPECT_NONFATAL_FAILURE(guard.Write(path, Rows(Orphan2)),
                            "the database file broke a rule it kept when the test's rows were written: "
                            "记录所指的条目不存在 tb_financy_pay.lngSettID");
}

// The file's own rules are asked whatever the test's rows did: rows that
// take a trigger away, and one more lost after them.
TEST_F(FileGuardTest, ATriggerLostAfterTheTestsRowsFailsTheTest)
{
    guard.Write(path, Rows("DROP TRIGGER tr_work_worker_fixed_insert"));
    ProgramWrites("DROP TRIGGER tr_work_part_fixed_insert");
    EXPECT_NONFATAL_FAILURE(guard.Verify(path), "数据库规则（触发器）缺失: 2");
}

} // namespace
