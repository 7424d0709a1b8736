#pragma once
// The dispatch windows' tests: the running program's fixture with a few
// repair orders, labour lines, workers and assignments written straight
// into a new database, and today fixed.

#include "tests/shell/AppFixture.h"
#include "tests/support/OrderHistory.h"

#include "common/modMiniTools.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace qv::test {

// Empties the tables as one write of the test's own, and before each one
// every table whose rows name its rows (an order's lines, workers and
// settlements, a settlement's receipts, a bill's lines): no row is left
// naming one that is gone.
inline void EmptyTables(ShellDatabase& db, std::initializer_list<const char*> tables) {
    static const std::vector<std::pair<QString, QStringList>> namedBy{
        {QStringLiteral("tb_Work_Main"), {QStringLiteral("tb_Work_Item"), QStringLiteral("tb_Work_OtheCost"),
                                          QStringLiteral("tb_work_worker"), QStringLiteral("tb_work_part"),
                                          QStringLiteral("tb_Work_Abort"), QStringLiteral("tb_Financy_Sett")}},
        {QStringLiteral("tb_Work_Item"), {QStringLiteral("tb_work_worker")}},
        {QStringLiteral("tb_Financy_Sett"), {QStringLiteral("tb_financy_pay")}},
        {QStringLiteral("tb_value_main"), {QStringLiteral("tb_value_item"), QStringLiteral("tb_value_part"),
                                           QStringLiteral("tb_value_OtheCost")}},
        {QStringLiteral("tb_client_owner"), {QStringLiteral("tb_client_auto"), QStringLiteral("tb_Work_Main"),
                                             QStringLiteral("tb_value_main")}},
        {QStringLiteral("tb_client_auto"), {QStringLiteral("tb_Work_Main"), QStringLiteral("tb_value_main")}},
        {QStringLiteral("tb_Bill_In"), {QStringLiteral("tb_Bill_InList")}},
        {QStringLiteral("tb_Bill_Out"), {QStringLiteral("tb_Bill_OutList"), QStringLiteral("tb_Financy_Sett")}},
        {QStringLiteral("tb_Bill_Move"), {QStringLiteral("tb_Bill_MoveList")}},
        {QStringLiteral("tb_dict_part"), {QStringLiteral("tb_Part_IOS"), QStringLiteral("tb_Part_StorStru"),
                                          QStringLiteral("tb_Bill_InList"), QStringLiteral("tb_Bill_OutList"),
                                          QStringLiteral("tb_Bill_MoveList")}},
        {QStringLiteral("tb_dict_item"), {QStringLiteral("tb_Work_Item"), QStringLiteral("tb_value_item")}},
        {QStringLiteral("tb_dict_otheCost"), {QStringLiteral("tb_Work_OtheCost"), QStringLiteral("tb_value_OtheCost")}},
        {QStringLiteral("tb_dict_worker"), {QStringLiteral("tb_work_worker"), QStringLiteral("tb_Work_Item")}},
    };
    QSet<QString> emptied;
    std::function<void(const QString&)> empty = [&](const QString& table) {
        const QString key = table.toLower();
        if (emptied.contains(key)) return;
        emptied.insert(key);
        for (const auto& [parent, children] : namedBy)
            if (parent.toLower() == key)
                for (const QString& child : children) empty(child);
        db.exec(QStringLiteral("Delete From ") + table);
    };
    // A settled or handed-over order's lines are kept still by the file:
    // its state is moved off while they go, and back for the orders left.
    db.together([&] {
        db.exec(QStringLiteral("Update tb_Work_Main Set intStatus=-intStatus Where intStatus In (40,60)"));
        for (const char* table : tables) empty(QString::fromLatin1(table));
        db.exec(QStringLiteral("Update tb_Work_Main Set intStatus=-intStatus Where intStatus In (-40,-60)"));
    });
}

// A settled or handed-over order's rows written as history
// (WriteOrderHistory), its state moved off and back as one write of the
// test's own.
template <class Write>
void WriteHistory(ShellDatabase& db, int order, Write&& write) {
    db.together([&] { WriteOrderHistory(db, order, write); });
}

class DispatchTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_dict_worker"});
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        modMiniTools::SetToday(QDate(2026, 12, 12));
    }
    void TearDown() override {
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static int lastId(const QString& table) {
        return int(s_db->scalar(QStringLiteral("Select max(ID) From ") + table).toDouble());
    }
    // A settled or handed-over order written for its state alone, without
    // the settlement the file would hold for it: the rule is named for this
    // row alone.
    static int addOrder(const QString& numb, int status) {
        const QStringList breaks = status == 40 || status == 60 ? QStringList{QStringLiteral("已结算委托书无结算单")}
                                                                : QStringList{};
        s_db->execBreaking(breaks, QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,dtmAccept,dtmFinish,strRepaType,"
                                  "strAccepter,strCustom,strClieType,strPhone,strLicense,strMake,strModel,strModeYear,"
                                  "strVin,strEngine,strColor) Values(?,?,'2026-12-01 09:30:00','2026-12-05','一般维修',"
                                  "'王接待','张三','普通客户','13800000000','京A12345','大众','帕萨特','2020',"
                                  "'LSVAB1234','EA888','白')"),
                   {qv::Variant(numb), qv::Variant(status)});
        return lastId(QStringLiteral("tb_Work_Main"));
    }
    static int addItem(int order, int serial, const QString& code, const QString& name, double assiTime) {
        WriteHistory(*s_db, order, [&] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Item(work_main_ID,intSerial,strCode,strItem,dblBaseTime,"
                                      "dblAddTime,dblAssiTime) Values(?,?,?,?,?,0.5,?)"),
                       {qv::Variant(order), qv::Variant(serial), qv::Variant(code), qv::Variant(name),
                        qv::Variant(assiTime), qv::Variant(assiTime)});
        });
        return lastId(QStringLiteral("tb_Work_Item"));
    }
    static int addWorker(const QString& code, const QString& name) {
        s_db->exec(QStringLiteral("Insert Into tb_dict_worker(strCode,strName) Values(?,?)"),
                   {qv::Variant(code), qv::Variant(name)});
        return lastId(QStringLiteral("tb_dict_worker"));
    }
    static int assign(int order, int item, int worker, double hours, const QString& date = QStringLiteral("2026-12-02")) {
        const QString code = s_db->scalar(QStringLiteral("Select strCode From tb_dict_worker Where ID=?"),
                                          {qv::Variant(worker)}).toTextOrEmpty();
        const QString name = s_db->scalar(QStringLiteral("Select strName From tb_dict_worker Where ID=?"),
                                          {qv::Variant(worker)}).toTextOrEmpty();
        WriteHistory(*s_db, order, [&] {
            s_db->exec(QStringLiteral("Insert Into tb_work_worker(lngWorkMainId,work_item_ID,lngSerial,dict_worker_ID,"
                                      "strWkrCode,strWkrName,dtmAssign,dtmFinish,dblGetTime) Values(?,?,1,?,?,?,?,?,?)"),
                       {qv::Variant(order), qv::Variant(item), qv::Variant(worker), qv::Variant(code), qv::Variant(name),
                        qv::Variant(date), qv::Variant(date), qv::Variant(hours)});
        });
        return lastId(QStringLiteral("tb_work_worker"));
    }
    // Makes a write (INSERT, UPDATE or DELETE on a table) whose condition
    // holds fail in the database: a statement error, not a rule's refusal.
    static void refuse(const QString& event, const QString& table, const QString& when) {
        ASSERT_GE(s_db->exec(QStringLiteral("Create Trigger refuse_write Before ") + event + QStringLiteral(" On ") + table
                             + QStringLiteral(" When ") + when + QStringLiteral(" Begin Select CDate('refused'); End")),
                  0);
    }
    static qv::Variant value(const QString& sql, const vkStore::Params& params = {}) { return s_db->scalar(sql, params); }

    std::vector<QString> messages() const {
        std::vector<QString> texts;
        for (const auto& c : m_script.calls()) texts.push_back(c.message);
        return texts;
    }
};

} // namespace qv::test
