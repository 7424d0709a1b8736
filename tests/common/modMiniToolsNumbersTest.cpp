/*
 * Checks document numbering against a shared test database. NewSerialNumber joins a prefix,
 * today's year and month, and a sequence one past the highest number stored for that month.
 * NewBillNumber numbers each bill kind by the depot's open period. Each test pins today to
 * 2024-03-15, empties the numbered tables and resets depots 1 and 2 to March and February;
 * teardown unpins today and verifies the file.
 */
#include "common/modMiniTools.h"
#include "tests/shell/ShellDatabase.h"

#include "platform/value/ValueError.h"

#include <gtest/gtest.h>

namespace {

class DocumentNumbers : public ::testing::Test {
protected:
    // One database serves the whole suite, and SetUp asserts that it opened.
    static void SetUpTestSuite() { s_db = new qv::test::ShellDatabase; }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_db->ok);
        modMiniTools::SetToday(QDate(2024, 3, 15));
        // Empties every table a case reads, so numbers from earlier tests cannot raise the next
        // sequence.
        for (const char* table : {"tb_work_main", "tb_financy_Pay", "tb_financy_Sett", "tb_Bill_In", "tb_Bill_Out",
                                  "tb_Bill_Move"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        // Keeps only depot 1 and adds depot 2, still open in February, for the open-month cases.
        s_db->exec(QStringLiteral("Delete From tb_sys_Depot Where ID>1"));
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2024,intCurrMont=3 Where ID=1"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_Depot (ID,strCode,strDepot,intCurrYear,intCurrMont) "
                                  "Values (2,'02','二库',2024,2)"));
    }
    void TearDown() override {
        // nullopt goes back to the real date.
        modMiniTools::SetToday(std::nullopt);
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }

    static void Store(const char* table, const char* column, const char* number) {
        // The insert must affect exactly one row. An ASSERT in this void helper returns only from
        // the helper, not from the test.
        ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into %1 (%2) Values (?)").arg(QLatin1String(table), QLatin1String(column)),
                             {qv::Variant(QString::fromLatin1(number))}),
                  1);
    }

    static qv::test::ShellDatabase* s_db;
};
qv::test::ShellDatabase* DocumentNumbers::s_db = nullptr;

TEST_F(DocumentNumbers, SerialNumbersByTodaysMonth) {
    const struct {
        const char* prefix;
        const char* column;
        const char* table;
        std::vector<const char*> stored;
        const char* next;
    } cases[] = {
        {"RO", "strWorkNumb", "tb_work_main", {}, "RO2024030001"},
        {"RO", "strWorkNumb", "tb_work_main", {"RO2024020077"}, "RO2024030001"},   // another month
        {"SK", "strPayNumb", "tb_financy_Pay", {"SK2024030041", "SK2024030007"}, "SK2024030042"},
        {"JS", "strSettNumb", "tb_financy_Sett", {"JS2024030999"}, "JS2024031000"},
        // Past 9999 the sequence keeps counting: 10000 sorts below 9999 as text.
        {"RO", "strWorkNumb", "tb_work_main", {"RO2024039999"}, "RO20240310000"},
        {"RO", "strWorkNumb", "tb_work_main", {"RO2024039999", "RO20240310000"}, "RO20240310001"},
        // The tail is read as a leading number.
        {"RO", "strWorkNumb", "tb_work_main", {"RO202403AB12"}, "RO2024030001"},
        {"RO", "strWorkNumb", "tb_work_main", {"RO20240312AB"}, "RO2024030013"},
    };
    // Each case empties its table first, so numbers stored by one case do not carry into the next.
    // In the SK case, 0041 is the highest stored number, so 0042 follows even though 0007 was
    // stored last.
    for (const auto& c : cases) {
        s_db->exec(QStringLiteral("Delete From ") + QLatin1String(c.table));
        for (const char* number : c.stored) Store(c.table, c.column, number);
        EXPECT_EQ(modMiniTools::NewSerialNumber(QLatin1String(c.prefix), QLatin1String(c.column), QLatin1String(c.table)),
                  QLatin1String(c.next))
            << c.next;
    }
}

TEST_F(DocumentNumbers, BillNumbersByTheDepotsOpenMonth) {
    // Depot 1 starts with one sales issue and one surplus number in March.
    Store("tb_Bill_Out", "strSeqWater", "CK2024030007");   // a sales issue
    Store("tb_Bill_In", "strSeqWater", "PD2024030003");    // a surplus
    const struct {
        std::int32_t kind;
        std::int32_t depot;
        const char* next;
    } cases[] = {
        {6, 2, "DB2024020001"},   // depot 2 is still open in February
        {3, 1, "CK2024030008"},   // repair issues continue the sales issues' sequence
        {2, 1, "CK2024030008"},
        {4, 1, "PD2024030004"},
        {5, 1, "PD2024030001"},   // the loss counts in its own table
        {1, 1, "RK2024030001"},
        {7, 1, "RK2024030001"},
        {1, 99, "RK00000001"},    // a depot without a row: period 0000
    };
    // Kinds 2 and 3 share the CK sequence, and kinds 4 and 5 both use PD but count in different
    // tables. Kinds 1 and 7 give RK, and kind 6 gives DB.
    for (const auto& c : cases)
        EXPECT_EQ(modMiniTools::NewBillNumber(c.kind, c.depot), QLatin1String(c.next)) << c.kind << "/" << c.depot;
}

TEST_F(DocumentNumbers, KindWithoutNumberIsRefused) {
    // Kinds 0 and 8 have no number and throw ValueError.
    for (std::int32_t kind : {0, 8}) EXPECT_THROW(modMiniTools::NewBillNumber(kind, 1), qv::ValueError) << kind;
}

TEST_F(DocumentNumbers, UnsetDepotPeriodIsSetOnceAndNumbersFollowIt) {
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=0,intCurrMont=0 Where ID=2"));
    // An unset depot period is set from today once. A later change of today leaves the period, and
    // so the number, where it was.
    EXPECT_EQ(modMiniTools::NewBillNumber(6, 2), QStringLiteral("DB2024030001"));
    modMiniTools::SetToday(QDate(2024, 5, 2));
    EXPECT_EQ(modMiniTools::NewBillNumber(6, 2), QStringLiteral("DB2024030001"));
}

} // namespace
