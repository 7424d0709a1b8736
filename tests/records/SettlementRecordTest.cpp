// The settlement record and the settlement types: money that a settlement
// is paid off with, a row written back as it was loaded, the default type
// and the taxed flag, and the fixed place lines of their reports.

#include "platform/value/ValueError.h"
#include "records/clsFinaSett.h"
#include "records/clsSettType.h"
#include "records/modGlobals.h"
#include "tests/records/RecordFixture.h"

#include <functional>
#include <memory>

using namespace records;

namespace {

qv::Currency Money(const char* text)
{
    return *qv::Currency::fromText(QString::fromLatin1(text));
}

class SettlementTest : public RecordTest {
protected:
    // A database file that cannot be opened: every statement fails from now on.
    void closeConnection()
    {
        qdb::SetDatabaseFile(dir.filePath(QStringLiteral("gone/Qorvane.db")));
        EXPECT_FALSE(gobjDataAccess->CreaConnCommon());
        script.clear();
    }

    QString text(const QString& sql, const qdb::Params& params = {}) { return scalar(sql, params).toTextOrEmpty(); }
};

// A table access that fails inside the record class's own trap (the real
// one reports a failed write itself and answers -1).
template <class Record>
class FailingSave : public Record {
protected:
    std::int32_t EditRow(std::int32_t, const FieldLists&) override { return fail(); }
    std::int32_t DeleteRow(std::int32_t) override { return fail(); }

private:
    static std::int32_t fail() { throw qv::ValueError(3021, QStringLiteral("记录已被删除")); }
};

} // namespace

TEST_F(SettlementTest, ASettlementPaidInTwoReceiptsOwesExactlyNothing)
{
    // The record alone: a settlement of no order, its fees not filled in.
    for (const char* rule : {"记录所指的条目不存在 tb_Financy_Sett.work_Main_ID → tb_Work_Main", "结算金额与各项费用不符",
                             "已付金额不等于付款单合计"})
        guard.NotAsked(QString::fromUtf8(rule));
    clsFinaSett sett;
    sett.setStrSettNumb(QStringLiteral("JS2024030001"));
    sett.setStrSettType(QStringLiteral("普通结算"));
    sett.setStrCustom(QStringLiteral("O'Brien"));
    sett.setWork_Main_ID(70000);
    sett.setDblSettSum(Money("100.10"));
    sett.setDblWillPay(Money("100.10"));
    const std::int32_t id = sett.Save(1);
    EXPECT_EQ(id, maxId(QStringLiteral("tb_financy_sett")));
    EXPECT_GT(id, 0);
    EXPECT_EQ(sett.ID(), 0);

    // Each receipt as the payment window books it: loaded, added to the
    // paid amount, taken off the owed amount, written back whole.
    for (const char* receipt : {"33.37", "66.73"}) {
        clsFinaSett paying;
        paying.GetObjById(id);
        ASSERT_EQ(paying.RecordCount(), 1);
        paying.setDblPayed(paying.dblPayed() + Money(receipt));
        paying.setDblWillPay(paying.dblWillPay() - Money(receipt));
        EXPECT_EQ(paying.Save(2), 1);
    }

    clsFinaSett paid;
    paid.GetObjById(id);
    EXPECT_EQ(paid.dblPayed(), Money("100.10"));
    EXPECT_EQ(paid.dblWillPay(), qv::Currency());
    EXPECT_EQ(paid.dblSettSum(), paid.dblPayed() + paid.dblWillPay());
    EXPECT_EQ(paid.strCustom(), QStringLiteral("O'Brien"));
    // Paid off: no longer among the settlements that still owe money.
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_financy_sett Where dblWillPay <> 0")).toLong(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SettlementTest, ASaveRightAfterALoadWritesTheRowBackAsItWas)
{
    // The record alone: a parts fee of no parts, of an order not in the file.
    guard.NotAsked(QStringLiteral("结算配件费不等于委托书配件合计"));
    guard.NotAsked(QStringLiteral("记录所指的条目不存在 tb_Financy_Sett.work_Main_ID → tb_Work_Main"));
    exec(QStringLiteral(
        "Insert Into tb_financy_sett (ID, curOtheFee, curPartDisc, curPartFee, curPartMana, curSuppFee, curTaxFee, "
        "curTimeDisc, curTimeFee, curTimeMana, dblPayed, dblSettSum, dblTimePric, dblWillPay, dtmSettTime, "
        "strCustom, strSettNumb, strSettType, strUser, work_Main_ID, intItemPayType) Values "
        "(7, NULL, 1.2345, 300, 12.5, 3.3, 51, 0.01, 120, 9.99, NULL, 100.1, 2.5, 100.1, '2024-03-05', "
        "'  O''Brien  ', 'JS2024030001', NULL, ' 张三', 70000, 1)"));
    struct Column {
        const char* name;
        const char* after;   // as the row reads after the save
    };
    const Column columns[] = {
        {"curOtheFee", "0"},     {"curPartDisc", "1.2345"},       {"curPartFee", "300"},
        {"curPartMana", "12.5"}, {"curSuppFee", "3.3"},           {"curTaxFee", "51"},
        {"curTimeDisc", "0.01"}, {"curTimeFee", "120"},           {"curTimeMana", "9.99"},
        {"dblPayed", "0"},       {"dblSettSum", "100.1"},         {"dblTimePric", "2.5"},
        {"dblWillPay", "100.1"}, {"dtmSettTime", "2024-03-05"},   {"strCustom", "O'Brien"},
        {"strSettNumb", "JS2024030001"}, {"strSettType", ""},     {"strUser", "张三"},
        {"work_Main_ID", "70000"}, {"intItemPayType", "1"},
    };

    clsFinaSett sett;
    sett.GetObjById(7);
    ASSERT_EQ(sett.RecordCount(), 1);
    EXPECT_EQ(sett.ID(), 7);
    EXPECT_EQ(sett.Save(2), 1);
    for (const Column& c : columns)
        EXPECT_EQ(text(QStringLiteral("Select %1 From tb_financy_sett Where ID = 7").arg(QLatin1String(c.name))),
                  QString::fromUtf8(c.after))
            << c.name;

    // No such row: no rows, the properties keep the row shown before, no message.
    sett.GetObjById(8);
    EXPECT_EQ(sett.RecordCount(), 0);
    EXPECT_EQ(sett.strCustom(), QStringLiteral("O'Brien"));
    EXPECT_EQ(sett.curPartDisc(), Money("1.2345"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SettlementTest, TheDefaultTypeIsTheFlaggedTypeWithTheLowestId)
{
    // The type a new database ships with.
    clsSettType shipped;
    shipped.GetDefault();
    ASSERT_EQ(shipped.RecordCount(), 1);
    EXPECT_EQ(shipped.ID(), 1);
    EXPECT_EQ(shipped.strSettName(), QStringLiteral("普通结算"));

    exec(QStringLiteral("Update tb_sys_settType Set strIsDefault = '否'"));
    exec(QStringLiteral("Insert Into tb_sys_settType (ID, strSettName, dblTimePric, strIsDefault) Values "
                        "(5, 'B''5', 50, '是'), (4, 'not', 40, '否'), (3, 'A''3', 30, '是'), (2, 'blank', 20, NULL)"));
    clsSettType type;
    type.GetDefault();
    EXPECT_EQ(type.RecordCount(), 2);
    EXPECT_EQ(type.ID(), 3);
    EXPECT_EQ(type.strSettName(), QStringLiteral("A'3"));
    EXPECT_EQ(type.dblTimePric(), 30.0);

    // None flagged: no rows, and the properties stay as they were.
    exec(QStringLiteral("Update tb_sys_settType Set strIsDefault = '否'"));
    type.GetDefault();
    EXPECT_EQ(type.RecordCount(), 0);
    EXPECT_EQ(type.ID(), 3);
    clsSettType none;
    none.GetDefault();
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_EQ(none.ID(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SettlementTest, TaxedExactlyWhenTheFlagReadsYesAndSavedAsYesOrNo)
{
    struct FlagCase {
        const char* stored;   // SQL literal
        bool taxed;
        const char* saved;
    };
    const FlagCase cases[] = {
        {"'是'", true, "是"}, {"'否'", false, "否"}, {"''", false, "否"},
        {"NULL", false, "否"}, {"'有'", false, "否"}, {"1", false, "否"},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("Delete From tb_sys_settType Where ID = 9"));
        exec(QStringLiteral("Insert Into tb_sys_settType (ID, strSettName, strIsHavTax) Values (9, 'T', %1)")
                 .arg(QString::fromUtf8(c.stored)));
        clsSettType type;
        type.GetObjById(9);
        ASSERT_EQ(type.RecordCount(), 1);
        EXPECT_EQ(type.blnIsHaveTax(), c.taxed);
        EXPECT_EQ(type.Save(2), 1);
        EXPECT_EQ(text(QStringLiteral("Select strIsHavTax From tb_sys_settType Where ID = 9")), QString::fromUtf8(c.saved));
    }
    // And the other way round: the flag set on an untaxed type.
    clsSettType type;
    type.GetObjById(9);
    type.setBlnIsHaveTax(true);
    EXPECT_EQ(type.Save(2), 1);
    EXPECT_EQ(text(QStringLiteral("Select strIsHavTax From tb_sys_settType Where ID = 9")), QStringLiteral("是"));
    EXPECT_TRUE(boxes().empty());
}

// Whatever fails, the report names the member by its fixed line, and the
// object keeps what it showed.
TEST_F(SettlementTest, FailuresAreReportedWithTheFixedPlaceLines)
{
    exec(QStringLiteral("Insert Into tb_financy_sett (ID, strSettNumb, strCustom) Values (1, 'JS2024030001', 'kept')"));
    FailingSave<clsFinaSett> sett;
    sett.GetObjById(1);
    ASSERT_EQ(sett.RecordCount(), 1);
    FailingSave<clsSettType> type;
    type.GetObjById(1);
    ASSERT_EQ(type.RecordCount(), 1);

    struct PlaceCase {
        const char* name;
        std::function<void()> fail;
        const char* place;
    };
    closeConnection();
    const PlaceCase cases[] = {
        {"clsFinaSett.GetObjById", [&] { sett.GetObjById(1); }, "In: cAuto.GetAutoById"},
        {"clsFinaSett.GetObjs", [&] { sett.GetObjs(QString()); }, "In: cObjs.GetObjs"},
        {"clsFinaSett.Save", [&] { EXPECT_EQ(sett.Save(2), -1); }, "In: cEmployee.Save(2)"},
        {"clsSettType.GetObjById", [&] { type.GetObjById(1); }, "In: cAuto.GetAutoById"},
        {"clsSettType.GetDefault", [&] { type.GetDefault(); }, "In: cAuto.GetAutoById"},
        {"clsSettType.GetObjs", [&] { type.GetObjs(QString()); }, "In: cObjs.GetObjs"},
        {"clsSettType.Save", [&] { EXPECT_EQ(type.Save(3), -1); }, "In: cEmployee.Save(3)"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        c.fail();
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().style, 48);
        EXPECT_TRUE(boxes().back().message.startsWith(QStringLiteral("错误号:")));
        EXPECT_TRUE(boxes().back().message.endsWith(QStringLiteral("\r\n") + QLatin1String(c.place)))
            << boxes().back().message.toStdString();
    }
    EXPECT_EQ(sett.strCustom(), QStringLiteral("kept"));
    EXPECT_EQ(type.strSettName(), QStringLiteral("普通结算"));

    // A write the closed connection refuses shows the table access's report
    // and answers -1.
    script.clear();
    clsFinaSett added;
    EXPECT_EQ(added.Save(1), -1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].style, 16);
    EXPECT_TRUE(boxes()[0].message.contains(QStringLiteral("In: clsDictSQL.Add.tb_financy_sett")));

    // The settlements have no code: the load by code runs nothing (so
    // nothing fails) and leaves the object without rows, its values kept.
    script.clear();
    sett.GetObjByCode(QStringLiteral("JS2024030001"));
    EXPECT_EQ(sett.RecordCount(), 0);
    EXPECT_EQ(sett.strSettNumb(), QStringLiteral("JS2024030001"));
    EXPECT_TRUE(boxes().empty());
}
