// The settlement calculation on small orders, compared as the window shows
// it: the list rows, their totals and the ten amounts.

#include "tests/workshop/SettlementFixture.h"

#include "records/clsSettType.h"
#include "workshop/clsSettCalc.h"

#include <functional>

using workshop::clsSettCalc;

namespace {

class SettCalc : public qv::test::SettlementTest {};

struct Type {
    double hourPrice = 0, timeRate = 0, partRate = 0, suppRate = 0, taxRate = 0;
    bool taxed = false;
};

// Customer type of the order: none, one with discount factors, or one whose row is gone.
enum class Cust { None, Factors, Gone };

struct Case {
    const char* name;
    Type type;
    Cust cust;
    double timeDisc, repaDisc;
    int payType;                                // the parameter row's pricing mode
    std::function<void(int order)> rows;        // the order's labour, parts and other costs
    std::vector<QStringList> itemRows;          // expected, empty: not checked
    std::vector<QStringList> partRows;
    QStringList totals;                         // labour, parts, other costs under the lists
    QStringList amounts;                        // the ten amounts in frame order
};

QStringList AmountTexts(const clsSettCalc::Amounts& a) {
    return {a.itemSum, a.timeCost, a.timeDiscSum, a.suppSum, a.partSum, a.partCost, a.partDiscSum, a.otheSum, a.taxSum, a.sum};
}

TEST_F(SettCalc, ListsTotalsAndAmountsAsShown) {
    using S = SettlementTest;
    const Case cases[] = {
        {"an order with nothing on it", {30}, Cust::None, 0, 0, 0, [](int) {}, {}, {},
         {"0.00", "0.00", "0.00"},
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"hours times the hour price: 1.5 + 0.5 hours at 30", {30}, Cust::None, 0, 0, 0,
         [](int o) { S::addItem(o, "BY01", "更换机油", 1.5, 0.5, "99"); },
         {{"BY01", "更换机油", "30.00", "2.00", "60.00"}}, {},
         {"60.00", "0.00", "0.00"},
         {"60.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "60.00"}},
        {"the item's own price; an empty price is 0 but its hours still count", {30, 0, 0, 2}, Cust::None, 0, 0, 1,
         [](int o) {
             S::addItem(o, "BY01", "更换机油", 1, 0.5, "45.5");
             S::addItem(o, "BY02", "检查", 2, 0, nullptr);
         },
         {{"BY01", "更换机油", "30.00", "1.50", "45.50"}, {"BY02", "检查", "30.00", "2.00", "0.00"}}, {},
         {"45.50", "0.00", "0.00"},
         {"45.50", "0.00", "0.00", "7.00", "0.00", "0.00", "0.00", "0.00", "0.00", "52.50"}},
        {"part prices: 10.00 over 3, a whole price, quantity 0", {30}, Cust::None, 0, 0, 0,
         [](int o) {
             S::addPart(o, "P1", "机油滤清器", 3, "10");
             S::addPart(o, "P2", "火花塞", 4, "50");
             S::addPart(o, "P3", "赠品", 0, "5");
             S::addOther(o, "Q1", "洗车", "12.5");
         },
         {}, {{"P1", "机油滤清器", "个", "3", "3.3333", "10.00"}, {"P2", "火花塞", "个", "4", "12.50", "50.00"},
              {"P3", "赠品", "个", "0", "", "5.00"}},
         {"0.00", "65.00", "12.50"},
         {"0.00", "0.00", "0.00", "0.00", "65.00", "0.00", "0.00", "12.50", "0.00", "77.50"}},
        // Unit prices at the decimals they have of the four kept; the parts' total is
        // the sum of the lines shown (5.01 + 5.01 + 363.45), not the exact
        // 373.461 rounded; labour lines of half a cent (0.25 × 10.02 =
        // 2.505) add as shown too.
        {"four-decimal prices: the lines add up to their total", {10.02}, Cust::None, 0, 0, 0,
         [](int o) {
             S::addItem(o, "A", "检查", 0.25, 0);
             S::addItem(o, "B", "调整", 0.25, 0);
             S::addPart(o, "P1", "垫片", 15, "5.0055");
             S::addPart(o, "P2", "卡子", 15, "5.0055");
             S::addPart(o, "P3", "刹车片", 4, "363.45");
         },
         {{"A", "检查", "10.02", "0.25", "2.51"}, {"B", "调整", "10.02", "0.25", "2.51"}},
         {{"P1", "垫片", "个", "15", "0.3337", "5.01"}, {"P2", "卡子", "个", "15", "0.3337", "5.01"},
          {"P3", "刹车片", "个", "4", "90.8625", "363.45"}},
         {"5.02", "373.47", "0.00"},
         {"5.02", "0.00", "0.00", "0.00", "373.47", "0.00", "0.00", "0.00", "0.00", "378.49"}},
        // A labour line priced 288.8750 shows 288.88 whichever way it is
        // priced, and two of them add to the 577.76 shown, not 577.75.
        {"two labour lines at the item's price 288.8750", {30}, Cust::None, 0, 0, 1,
         [](int o) {
             S::addItem(o, "A", "检查", 1, 0, "288.875");
             S::addItem(o, "B", "调整", 1, 0, "288.875");
         },
         {{"A", "检查", "30.00", "1.00", "288.88"}, {"B", "调整", "30.00", "1.00", "288.88"}}, {},
         {"577.76", "0.00", "0.00"},
         {"577.76", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "577.76"}},
        {"two labour lines of an hour at 288.8750", {288.875}, Cust::None, 0, 0, 0,
         [](int o) {
             S::addItem(o, "A", "检查", 1, 0);
             S::addItem(o, "B", "调整", 0.5, 0.5);
         },
         {{"A", "检查", "288.875", "1.00", "288.88"}, {"B", "调整", "288.875", "1.00", "288.88"}}, {},
         {"577.76", "0.00", "0.00"},
         {"577.76", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "577.76"}},
        {"labour 100 with a 5% fee, taxed 17%", {100, 0.05, 0, 0, 0.17, true}, Cust::Factors, 0, 0, 0,
         [](int o) { S::addItem(o, "A", "大修", 1, 0); },
         {}, {}, {"100.00", "0.00", "0.00"},
         {"100.00", "5.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "17.85", "122.85"}},
        {"the same untaxed: the tax is still shown", {100, 0.05, 0, 0, 0.17, false}, Cust::Factors, 0, 0, 0,
         [](int o) { S::addItem(o, "A", "大修", 1, 0); },
         {}, {}, {"100.00", "0.00", "0.00"},
         {"100.00", "5.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "17.85", "105.00"}},
        // The settled amount is the sum of the lines shown: fees of 0.004
        // shown 0.00 add nothing (not 0.168 rounded to 0.17).
        {"fees shown 0.00 add nothing", {0.08, 0.05, 0.05}, Cust::None, 0, 0, 0,
         [](int o) {
             S::addItem(o, "A", "小修", 1, 0);
             S::addPart(o, "P", "垫片", 1, "0.08");
         },
         {}, {}, {"0.08", "0.08", "0.00"},
         {"0.08", "0.00", "0.00", "0.00", "0.08", "0.00", "0.00", "0.00", "0.00", "0.16"}},
        // Two fees of 0.5025 each show 0.50: the lines add to 21.10 (not the
        // 21.11 of 21.105), the tax is on 21.10 (3.587 shows 3.59) and the
        // total their sum.
        {"fees of a half cent: the total adds the lines shown", {10.05, 0.05, 0.05, 0, 0.17, true}, Cust::None, 0, 0,
         0,
         [](int o) {
             S::addItem(o, "A", "小修", 1, 0);
             S::addPart(o, "P", "垫片", 1, "10.05");
         },
         {}, {}, {"10.05", "10.05", "0.00"},
         {"10.05", "0.50", "0.00", "0.00", "10.05", "0.50", "0.00", "0.00", "3.59", "24.69"}},
        {"customer type discounts on labour and parts", {50}, Cust::Factors, 0.1, 0.2, 0,
         [](int o) {
             S::addItem(o, "A", "大修", 2, 0);
             S::addPart(o, "P", "刹车片", 1, "50");
         },
         {}, {}, {"100.00", "50.00", "0.00"},
         {"100.00", "0.00", "10.00", "0.00", "50.00", "0.00", "10.00", "0.00", "0.00", "130.00"}},
        {"no customer type: nothing is taken off", {50}, Cust::None, 0, 0, 0,
         [](int o) {
             S::addItem(o, "A", "大修", 2, 0);
             S::addPart(o, "P", "刹车片", 1, "50");
         },
         {}, {}, {"100.00", "50.00", "0.00"},
         {"100.00", "0.00", "0.00", "0.00", "50.00", "0.00", "0.00", "0.00", "0.00", "150.00"}},
        {"a customer type whose row is gone: nothing is taken off", {50}, Cust::Gone, 0.5, 0.5, 0,
         [](int o) { S::addItem(o, "A", "大修", 2, 0); },
         {}, {}, {"100.00", "0.00", "0.00"},
         {"100.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "100.00"}},
        // Rates of three decimals give products ending in a half cent and a
        // little: each label is that product rounded once (1.57 × 0.035 =
        // 0.05495 shows 0.05, not 0.06 by way of money's 0.0550).
        {"fees and discounts at rates of three decimals", {1.57, 0.035, 0.065}, Cust::Factors, 0.035, 0.065, 0,
         [](int o) {
             S::addItem(o, "A", "小修", 1, 0);
             S::addPart(o, "P", "垫片", 1, "2.23");
         },
         {}, {}, {"1.57", "2.23", "0.00"},
         // S = 1.57 + 2.23 + 0.05 + 0.14 - 0.05 - 0.14
         {"1.57", "0.05", "0.05", "0.00", "2.23", "0.14", "0.14", "0.00", "0.00", "3.80"}},
        // ... and the total adds the 0.14 shown (not 2.38 by way of money's 0.1450).
        {"a tax rate of three decimals: 2.23 × 0.065 = 0.14495 shows 0.14", {2.23, 0, 0, 0, 0.065, true}, Cust::None,
         0, 0, 0, [](int o) { S::addItem(o, "A", "小修", 1, 0); },
         {}, {}, {"2.23", "0.00", "0.00"},
         {"2.23", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.14", "2.37"}},
        {"every term at once, taxed", {40, 0.1, 0.15, 3, 0.06, true}, Cust::Factors, 0.05, 0.1, 0,
         [](int o) {
             S::addItem(o, "A", "钣金", 2.25, 0.5);
             S::addPart(o, "P", "漆", 1.5, "33.33");
             S::addOther(o, "Q", "拖车", "20");
         },
         {{"A", "钣金", "40.00", "2.75", "110.00"}}, {{"P", "漆", "个", "1.5", "22.22", "33.33"}},
         {"110.00", "33.33", "20.00"},
         // S = 110 + 33.33 + 20 + 11 + 5.00 + 8.25 - 5.50 - 3.33 = 178.75; tax 10.725
         {"110.00", "11.00", "5.50", "8.25", "33.33", "5.00", "3.33", "20.00", "10.73", "189.48"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMain(QStringLiteral("intItemPayType=%1").arg(c.payType));
        int custType = 0;
        if (c.cust != Cust::None) custType = addCustType(QStringLiteral("客户"), c.timeDisc, c.repaDisc);
        const int order = addOrder(QStringLiteral("RO2026120001"), 30, custType);
        if (c.cust == Cust::Gone) {
            // The order names a customer type deleted after it was written
            // (by hand, past the list's check): the calculation copes.
            s_db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_Work_Main.lngClieTypeId → tb_sys_custType"));
            s_db->exec(QStringLiteral("Delete From tb_sys_custType"));
        }
        c.rows(order);

        records::clsSettType type;
        type.setDblTimePric(c.type.hourPrice);
        type.setDblTimeRate(c.type.timeRate);
        type.setDblPartRate(c.type.partRate);
        type.setDblSuppRate(c.type.suppRate);
        type.setDblTaxRate(c.type.taxRate);
        type.setBlnIsHaveTax(c.type.taxed);
        clsSettCalc calc;
        calc.SetSettType(type);
        calc.LoadCustTypeDisc(custType);
        calc.FillItems(order, 30, 0);
        calc.FillParts(order);
        calc.FillOtheCosts(order);

        if (!c.itemRows.empty()) {
            EXPECT_EQ(calc.ItemRows(), c.itemRows);
        }
        if (!c.partRows.empty()) {
            EXPECT_EQ(calc.PartRows(), c.partRows);
        }
        EXPECT_EQ((QStringList{calc.ItemSum(), calc.PartSum(), calc.OtheSum()}), c.totals);
        EXPECT_EQ(AmountTexts(calc.Calc()), c.amounts);

        qv::test::EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_part", "tb_Work_OtheCost", "tb_sys_custType"});
    }
}

// A settled order keeps the pricing mode its settlement was computed with,
// whatever the parameter row says now; an order not settled yet follows
// the parameter row.
TEST_F(SettCalc, PricingModeOfTheParameterRowOrOfTheSettlement) {
    // One order with a settlement of each pricing mode, each read by its own id.
    s_db->guard().NotAsked(QStringLiteral("委托书有多张结算单"));
    const int order = addOrder(QStringLiteral("RO2026120002"), 40);
    addItem(order, "A", "大修", 2, 0, "75");
    const int byPrice = addSett(order, QStringLiteral("JS2026120001"), QStringLiteral("普通结算"), 1);
    const int byHours = addSett(order, QStringLiteral("JS2026120002"), QStringLiteral("普通结算"), 0);
    records::clsSettType type;
    type.setDblTimePric(20);
    struct Mode {
        int parameter, status, sett;
        const char* fee;
    };
    for (const Mode& m : {Mode{0, 30, 0, "40.00"}, Mode{1, 30, 0, "75.00"}, Mode{0, 40, byPrice, "75.00"},
                          Mode{1, 40, byHours, "40.00"}, Mode{1, 60, byHours, "40.00"}}) {
        SCOPED_TRACE(testing::Message() << m.parameter << " " << m.status << " " << m.sett);
        SetMain(QStringLiteral("intItemPayType=%1").arg(m.parameter));
        clsSettCalc calc;
        calc.SetSettType(type);
        calc.FillItems(order, m.status, m.sett);
        EXPECT_EQ(calc.ItemSum(), QString::fromLatin1(m.fee));
        // The hour column shows the hour price in either mode.
        EXPECT_EQ(calc.ItemRows().at(0).at(2), QStringLiteral("20.00"));
    }
}

} // namespace
