/*
 * These tests cover GetDepotCurrMonth, which returns a depot's period as text such as "2004年 11 月"
 * and writes the year and month outputs. A Null period is replaced by today's date and stored, so
 * later reads return it unchanged. A depot with no row returns empty text and leaves the outputs
 * as they were. One database is shared by the suite.
 */
#include "stock/modCircSQL.h"

#include "common/modMiniTools.h"
#include "tests/shell/ShellDatabase.h"

#include <gtest/gtest.h>

namespace {

class DepotCurrMonth : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = new qv::test::ShellDatabase; }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_db->ok);
        // Fixing today makes the unset-period case predictable, giving 2024-03.
        modMiniTools::SetToday(QDate(2024, 3, 15));
        // Depot 2 is recreated at 2004-11 before each test, undoing any update an earlier test
        // made.
        s_db->exec(QStringLiteral("Delete From tb_sys_Depot Where ID>1"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_Depot (ID,strCode,strDepot,intCurrYear,intCurrMont) "
                                  "Values (2,'02','二库',2004,11)"));
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }

    static qv::test::ShellDatabase* s_db;
};
qv::test::ShellDatabase* DepotCurrMonth::s_db = nullptr;

TEST_F(DepotCurrMonth, StoredPeriod) {
    std::int16_t year = 0, month = 0;
    EXPECT_EQ(modCircSQL::GetDepotCurrMonth(2, year, month), QStringLiteral("2004年 11 月"));
    EXPECT_EQ(year, 2004);
    EXPECT_EQ(month, 11);
}

TEST_F(DepotCurrMonth, UnsetPeriodTakesTodayOnce) {
    // An empty year counts as unset, as 0 does (the numbering tests cover 0).
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=Null,intCurrMont=Null Where ID=2"));
    std::int16_t year = 0, month = 0;
    EXPECT_EQ(modCircSQL::GetDepotCurrMonth(2, year, month), QStringLiteral("2024年 3 月"));
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select intCurrMont From tb_sys_Depot Where ID=2")).toLong(), 3);

    // Stored now: a later day in another month reads the stored period.
    modMiniTools::SetToday(QDate(2024, 5, 2));
    // The period was stored by the first read, so a later today still reads March.
    EXPECT_EQ(modCircSQL::GetDepotCurrMonth(2, year, month), QStringLiteral("2024年 3 月"));
}

TEST_F(DepotCurrMonth, DepotWithoutRowLeavesTheOutputsAlone) {
    std::int16_t year = 1999, month = 7;
    EXPECT_EQ(modCircSQL::GetDepotCurrMonth(99, year, month), QString());
    EXPECT_EQ(year, 1999);
    EXPECT_EQ(month, 7);
}

} // namespace
