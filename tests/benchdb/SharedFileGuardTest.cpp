// The guard on a file the tests of a program share, in their order: the
// rows a test named stay named as the next test finds them, and a row
// beyond them is asked. Its tests run in one process (one ctest entry).

#include "platform/db/Connection.h"
#include "tests/support/FileGuard.h"
#include "tools/makedb/CreateDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using qv::test::FileGuard;

// A payment naming a settlement that is not there: one row each.
const char* const Orphan1 = "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (91, 'SK2026120001', 4)";
const char* const Orphan2 = "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (92, 'SK2026120002', 4)";
const char* const OrphanRule = "记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett";

class SharedFileGuardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("Qorvane.db"));
        qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000);
        program = qdb::Connection::Open(path, qdb::DatabaseKey());
        guard = new FileGuard;
        guard->Baseline(path);
    }
    static void TearDownTestSuite()
    {
        delete guard;
        program.reset();
        delete dir;
    }
    static std::function<void()> Rows(const char* sql)
    {
        return [sql] { program->Execute(QString::fromUtf8(sql)); };
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
    static inline std::shared_ptr<qdb::Connection> program;
    static inline FileGuard* guard = nullptr;
};

TEST_F(SharedFileGuardTest, ATestNamesTheRowsItLeaves)
{
    guard->Write(path, Rows(Orphan1), {QString::fromUtf8(OrphanRule)});
    guard->Verify(path);
}

TEST_F(SharedFileGuardTest, TheNextTestFindsThemNamed)
{
    guard->Verify(path);
}

TEST_F(SharedFileGuardTest, ARowBeyondThemIsAskedInALaterTest)
{
    program->Execute(QString::fromUtf8(Orphan2));
    EXPECT_NONFATAL_FAILURE(guard->Verify(path), "记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett: 2");
}

} // namespace
