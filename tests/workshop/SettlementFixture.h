/*
 * Sets up a clean database for settlement tests and gives the tests helpers to insert orders,
 * their lines, settlements, receipts and types. SetUp empties the order, line, settlement,
 * receipt, notice and type tables, sets the parameter row and fixes today's date. TearDown undoes
 * the date and the trigger. Each add helper inserts one row with bound parameters, and most return
 * the new row's id through lastId. The line helpers run their insert inside WriteHistory for the
 * order. refuse installs a trigger with one fixed name, so only one refusal can exist at a time,
 * and both SetUp and TearDown drop it.
 */
#pragma once
// The settlement tests: the running program's fixture with repair orders,
// their labour lines, parts and other costs, settlement and customer types
// written straight into a new database, and today fixed.

#include "tests/shell/AppFixture.h"
#include "tests/workshop/DispatchFixture.h"

#include "common/modMiniTools.h"

#include <QDate>
#include <vector>

namespace qv::test {

class SettlementTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_part", "tb_Work_OtheCost", "tb_Financy_Sett",
                            "tb_financy_pay", "tb_Work_Notice", "tb_sys_custType", "tb_sys_settType"});
        // refuse creates a trigger named refuse_write, and dropping that name first lets each test
        // create it again.
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        // Every test starts in pricing mode 0 with report index 9, and a test that needs mode 1
        // calls SetMain again.
        SetMain(QStringLiteral("intItemPayType=0,lngReportIndex=9"));
        // A fixed today keeps date-dependent numbers and checks the same on every run.
        modMiniTools::SetToday(QDate(2026, 12, 12));
    }
    void TearDown() override {
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        // Passing nullopt removes the fixed date so that later fixtures see the real today.
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static int lastId(const QString& table) {
        // This is the highest ID, so it is the row just inserted only while IDs rise with each
        // insert. scalar returns a variant, so the value is read as a double and then truncated to
        // int.
        return int(s_db->scalar(QStringLiteral("Select max(ID) From ") + table).toDouble());
    }
    // A settlement type: hour price, labour, parts and supplementary rates,
    // tax rate, taxed, default.
    static int addSettType(const QString& name, double hourPrice, double timeRate = 0, double partRate = 0,
                           double suppRate = 0, double taxRate = 0, bool taxed = false, bool isDefault = false) {
        // The two flags are stored as text values in the table, not as booleans, so each bool is
        // mapped to one of the two strings.
        s_db->exec(QStringLiteral("Insert Into tb_sys_settType(strSettName,dblTimePric,dblTimeRate,dblPartRate,dblSuppRate,"
                                  "dblTaxRate,strIsHavTax,strIsDefault) Values(?,?,?,?,?,?,?,?)"),
                   {qv::Variant(name), qv::Variant(hourPrice), qv::Variant(timeRate), qv::Variant(partRate),
                    qv::Variant(suppRate), qv::Variant(taxRate), qv::Variant(taxed ? QStringLiteral("是") : QStringLiteral("否")),
                    qv::Variant(isDefault ? QStringLiteral("是") : QStringLiteral("否"))});
        return lastId(QStringLiteral("tb_sys_settType"));
    }
    static int addCustType(const QString& name, double timeDisc, double repaDisc) {
        // The sale discount is always 0.5; only the labour and repair discounts vary between
        // tests.
        s_db->exec(QStringLiteral("Insert Into tb_sys_custType(strCustType,dblTimeDisc,dblRepaDisc,dblSaleDisc) Values(?,?,?,0.5)"),
                   {qv::Variant(name), qv::Variant(timeDisc), qv::Variant(repaDisc)});
        return lastId(QStringLiteral("tb_sys_custType"));
    }
    // A settled or handed-over order stands without its settlement until
    // addSett writes one: the rule is named for this row alone.
    static int addOrder(const QString& numb, int status, int custType = 0, int autoId = 0) {
        // The exception list is passed only for status 40 or 60; other statuses insert with an
        // empty list.
        const QStringList breaks = status == 40 || status == 60 ? QStringList{QStringLiteral("已结算委托书无结算单")}
                                                                : QStringList{};
        // Every order gets the same accept time, customer, vehicle and address, so tests tell
        // orders apart only by number, status, customer type and client id.
        s_db->execBreaking(breaks, QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,lngClieTypeId,client_auto_ID,dtmAccept,"
                                  "strRepaType,strAccepter,strCustom,strClieType,strPhone,strLicense,strMake,strModel,"
                                  "strModeYear,strVin,strEngine,lngMileage,strLinkMan,strAddress) Values(?,?,?,?,"
                                  "'2026-12-01 09:30:00','一般维修','王接待','张三','普通客户','13800000000','京A12345',"
                                  "'大众','帕萨特','2020','LSVAB1234','EA888',52000,'李四','北京市海淀区')"),
                   {qv::Variant(numb), qv::Variant(status), qv::Variant(custType), qv::Variant(autoId)});
        return lastId(QStringLiteral("tb_Work_Main"));
    }
    // A labour line; a price of nullptr leaves it Null.
    static void addItem(int order, const QString& code, const QString& name, double baseTime, double addTime,
                        const char* price = "0") {
        WriteHistory(*s_db, order, [&] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Item(work_main_ID,strCode,strItem,dblBaseTime,dblAddTime,curPrice) "
                                      "Values(?,?,?,?,?,?)"),
                       {qv::Variant(order), qv::Variant(code), qv::Variant(name), qv::Variant(baseTime), qv::Variant(addTime),
                        price ? qv::Variant(QString::fromLatin1(price)) : qv::Variant::null()});
        });
    }
    static void addPart(int order, const QString& code, const QString& name, double amount, const char* sum) {
        WriteHistory(*s_db, order, [&] {
            s_db->exec(QStringLiteral("Insert Into tb_work_part(lngWorkMainID,strCode,strPartName,strUnit,dblAmount,curSum) "
                                      "Values(?,?,?,'个',?,?)"),
                       {qv::Variant(order), qv::Variant(code), qv::Variant(name), qv::Variant(amount),
                        qv::Variant(QString::fromLatin1(sum))});
        });
    }
    static void addOther(int order, const QString& code, const QString& name, const char* sum) {
        WriteHistory(*s_db, order, [&] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_OtheCost(lngWorkMainID,strOtheCostCode,strOtheCost,curSum) "
                                      "Values(?,?,?,?)"),
                       {qv::Variant(order), qv::Variant(code), qv::Variant(name), qv::Variant(QString::fromLatin1(sum))});
        });
    }
    // A settlement written with its fees as figures (the parts fee 0 whatever
    // the order's parts), beside the order's lines.
    static int addSett(int order, const QString& numb, const QString& type, int payType = 0) {
        // The fee and hour-price columns are given no figures beyond dblTimePric 0, so the
        // settlement time is fixed before the receipt time that addReceipt writes.
        s_db->execBreaking({QStringLiteral("结算配件费不等于委托书配件合计")}, QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettNumb,strSettType,dtmSettTime,strCustom,"
                                  "strUser,dblTimePric,intItemPayType) Values(?,?,?,'2026-12-10','张三','李结算',0,?)"),
                   {qv::Variant(order), qv::Variant(numb), qv::Variant(type), qv::Variant(payType)});
        return lastId(QStringLiteral("tb_Financy_Sett"));
    }
    // A receipt beside its settlement's figures, as addSett wrote them.
    static void addReceipt(int sett, const char* sum) {
        // The receipt number is fixed, so two receipts on one database share it.
        s_db->execBreaking({QStringLiteral("已付金额不等于付款单合计"), QStringLiteral("欠款多于结算金额减已收款")},
                           QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,strUser) "
                                  "Values(?,'SK2026120001','2026-12-11',?,'现金','王收款')"),
                   {qv::Variant(sett), qv::Variant(QString::fromLatin1(sum))});
    }
    // Makes a write (INSERT, UPDATE or DELETE on a table) whose condition
    // holds fail in the database: a statement error, not a rule's refusal.
    static void refuse(const QString& event, const QString& table, const QString& when = QStringLiteral("1")) {
        // The trigger body calls CDate on a non-date, and the failing statement makes the guarded
        // write fail. The default condition "1" refuses every such write to the table. The ASSERT
        // checks that creating the trigger did not return a negative result.
        ASSERT_GE(s_db->exec(QStringLiteral("Create Trigger refuse_write Before ") + event + QStringLiteral(" On ") + table
                             + QStringLiteral(" When ") + when + QStringLiteral(" Begin Select CDate('refused'); End")),
                  0);
    }
    static qv::Variant value(const QString& sql, const vkStore::Params& params = {}) { return s_db->scalar(sql, params); }
    static int status(int order) {
        return int(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toDouble());
    }
    static int count(const QString& table) {
        return int(value(QStringLiteral("Select Count(*) From ") + table).toDouble());
    }

    // This gives the message of each call recorded by m_script, in the order they were made, for
    // comparison with expected texts.
    std::vector<QString> messages() const {
        std::vector<QString> texts;
        for (const auto& c : m_script.calls()) texts.push_back(c.message);
        return texts;
    }
};

} // namespace qv::test
