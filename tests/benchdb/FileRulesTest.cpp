// The rules of every database file, each seen broken on a small file made
// to break it: a new file from the creation library, a few rows written
// around the program.

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/db/rules/FileRules.h"
#include "platform/db/rules/RawStatement.h"
#include "tools/makedb/CreateDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

namespace {

using qdb::rules::FileRules;

QString Broken(qdb::Connection& file)
{
    QStringList rules;
    for (const auto& rule : FileRules::Check(file)) rules << rule.text();
    return rules.join(QLatin1Char('\n'));
}

class FileRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        qmakedb::CreateDatabase(s_dir->filePath(QStringLiteral("new.db")), QStringLiteral("Secret1"), 1000);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    // A copy of the new file, opened.
    std::shared_ptr<qdb::Connection> NewFile(const QString& name)
    {
        const QString path = s_dir->filePath(name + QStringLiteral(".db"));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(s_dir->filePath(QStringLiteral("new.db")), path));
        return qdb::Connection::Open(path, qdb::DatabaseKey());
    }
    static inline QTemporaryDir* s_dir = nullptr;
};

// A depot open in 2026-12 and a part in it: what most rows below start from.
const char* const Store[] = {
    "UPDATE tb_sys_Depot SET intCurrYear = 2026, intCurrMont = 12 WHERE ID = 1",
    "INSERT INTO tb_dict_part (ID, strCode, strName) VALUES (101, 'P001', '机油滤清器')",
};

struct BrokenFile {
    const char* rule;   // the rule's name, or its beginning
    std::vector<const char*> statements;
    std::function<void(qdb::Connection&)> also = {};
};

TEST_F(FileRulesTest, ANewFileBreaksNoRule)
{
    auto file = NewFile(QStringLiteral("clean"));
    for (const char* sql : Store) file->Execute(QString::fromUtf8(sql));
    EXPECT_EQ(Broken(*file).toStdString(), "");
}

TEST_F(FileRulesTest, EachRuleIsSeenBrokenOnAFileMadeToBreakIt)
{
    const std::vector<BrokenFile> files = {
        {"月度帐期末数量不等于期初加入减出",
         {"INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, dblQuanIn, dblQuanOut, "
          "dblQuanLeft) VALUES (101, 1, 2026, 12, 0, 0, 0, 2)"}},
        {"库存数量与当前月度帐不符",
         {"INSERT INTO tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft) VALUES (101, 1, 3)"}},
        // Value moved without a bill that posted it.
        {"月度帐与已审核单据不符",
         {"INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, dblQuanIn, curAmouIn, "
          "dblQuanOut, curAmouOut, curAmouCostOut, dblQuanLeft, intAmouCostLeft) VALUES (101, 1, 2026, 12, 0, 0, 5, 0, 0, 0, 0, 5)"}},
        // Issues at cost with no audited bill that issued them; the rest of the row agrees.
        {"月度帐与已审核单据不符",
         {"INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, dblQuanIn, curAmouIn, "
          "dblQuanOut, curAmouOut, curAmouCostOut, dblQuanLeft, intAmouCostLeft) VALUES (101, 1, 2026, 12, 0, 0, 0, 0, 0, 5, 0, 0)"}},
        {"单据明细金额不等于数量乘单价",
         {"INSERT INTO tb_Bill_In (ID, lngDepotId, intTranType, intState, curPaySum) VALUES (1, 1, 1, 1, 3.34)",
          "INSERT INTO tb_Bill_InList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum) "
          "VALUES (1, 101, 'P001', 3, 1.11, 3.34)"}},
        {"单据金额合计与明细不符",
         {"INSERT INTO tb_Bill_In (ID, lngDepotId, intTranType, intState, curPaySum) VALUES (1, 1, 1, 1, 5)",
          "INSERT INTO tb_Bill_InList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum) "
          "VALUES (1, 101, 'P001', 3, 1.11, 3.33)"}},
        // A parts sale: its amounts agree, its tax is not its line's.
        {"单据金额合计与明细不符",
         {"INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState, curPaySum, curTaxSum) VALUES (1, 1, 2, 1, 10, 1.70)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum, curTaxSum) "
          "VALUES (1, 101, 'P001', 1, 10, 10, 1.45)"}},
        // A stock-take keeps its lines at four decimals and its total as
        // they show (each to the cent) or, in older files, at four: 37.05
        // is neither.
        {"单据金额合计与明细不符",
         {"INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState, curPaySum) VALUES (1, 1, 5, 1, 37.05)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum) "
          "VALUES (1, 101, 'P001', 3, 12.3456, 37.0368)"}},
        // The last pieces out keep the value they took on their line: the
        // bill's cost total is that, not the line's cost × quantity.
        {"单据金额合计与明细不符",
         {"INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState, curPaySum, curCostSum) VALUES (1, 1, 5, 1, 1000.03, 1000.03)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum, curCostPric, curCostSum) "
          "VALUES (1, 101, 'P001', 1234, 0.8104, 1000.0336, 0.8104, 1000)"}},
        // An unaudited bill stamped with the month it was never posted in.
        {"单据审核标记不符",
         {"INSERT INTO tb_Bill_In (ID, lngDepotId, intTranType, intState, intNowYear, intNowMont) VALUES (1, 1, 1, 1, 2026, 12)"}},
        {"结算配件费不等于委托书配件合计",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 40)",
          "INSERT INTO tb_Financy_Sett (work_Main_ID, strSettNumb, strSettType, curPartFee, dblSettSum, dblWillPay) "
          "VALUES (7, 'JS2026120001', '维修结算', 12, 12, 12)"}},
        // Handed over to the customer, never settled.
        {"已结算委托书无结算单", {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 60)"}},
        // The file's rule holds it on a change; an insert is held the same.
        {"欠款多于结算金额减已收款",
         {"INSERT INTO tb_Financy_Sett (ID, strSettNumb, strSettType, dblSettSum, dblPayed, dblWillPay) "
          "VALUES (3, 'JS2026120001', '销售结算', 10, 4, 10)",
          "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (3, 'SK2026120001', 4)"}},
        // Å as A and a ring: looks alike, is not the part's number.
        {"明细的配件编号与其配件不符 tb_Bill_OutList.strPartCode",
         {"UPDATE tb_dict_part SET strCode = 'Å-03' WHERE ID = 101",
          "INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState) VALUES (1, 1, 3, 1)",
          // Written with its part the line copies the part's number: changed after.
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount) VALUES (1, 101, 'Å-03', 0)",
          "UPDATE tb_Bill_OutList SET strPartCode = 'A\u030A-03'"}},
        {"明细的配件编号与其配件不符 tb_work_part.strCode",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 20)",
          "INSERT INTO tb_work_part (lngWorkMainID, dict_part_ID, strCode) VALUES (7, 101, 'P001')",
          "UPDATE tb_work_part SET strCode = 'P002'"}},
        {"记录所指的条目不存在 tb_financy_pay.lngSettID",
         {"INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (99, 'SK2026120001', 4)"}},
        // The file refuses a record naming an entry that is gone; an entry
        // deleted past the delete rule leaves one.
        {"记录所指的条目不存在 tb_Bill_OutList.lngPartId",
         {"INSERT INTO tb_dict_part (ID, strCode, strName) VALUES (555, 'X', '废件')",
          "INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState) VALUES (1, 1, 3, 1)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount) VALUES (1, 555, 'X', 0)",
          "DELETE FROM tb_dict_part WHERE ID = 555"}},
        // Through the table the delete rule counts: a red reversal's supplier.
        {"记录所指的条目不存在 tb_Bill_In.lngBuddId → tb_dict_provide",
         {"INSERT INTO tb_dict_provide (ID, strCode, strProvide) VALUES (77, 'GYS077', '宏达')",
          "INSERT INTO tb_Bill_In (ID, lngDepotId, intTranType, intState, lngBuddId) VALUES (1, 1, 8, 1, 77)",
          "DELETE FROM tb_dict_provide WHERE ID = 77"}},
        // A receptionist who is not among the users.
        {"记录所指的条目不存在 tb_Work_Main.sys_user_ID → tb_sys_user",
         {"INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (42, 'u42', '离职乙')",
          "INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus, sys_user_ID) VALUES (7, 'RO2026120001', 10, 42)",
          "DELETE FROM tb_sys_user WHERE ID = 42"}},
        // An open record whose text is not its entry's: written with the
        // file's rules off.
        {"未结记录的文字与其所指条目不符 tb_client_auto.strColor → tb_sys_Color.strColor", {},
         [](qdb::Connection& file) {
             int state = -1;
             sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &state);
             file.Execute(QStringLiteral("INSERT INTO tb_client_auto (ID, strLisence, lngColorID, strColor) VALUES (1, '浙A1', 1, '黑色')"));
             sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, &state);
         }},
        // A trigger added by hand that drops every receipt.
        {"数据库中有本程序不建立的规则（触发器）: 1 (tr_financy_pay_drop)",
         {"CREATE TRIGGER tr_financy_pay_drop AFTER INSERT ON tb_financy_pay BEGIN DELETE FROM tb_financy_pay WHERE ID = NEW.ID; END"}},
        // What every receipt of a settlement taken off again leaves in binary fractions.
        {"金额超过两位小数 tb_Financy_Sett.dblPayed",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 40)",
          "INSERT INTO tb_Financy_Sett (work_Main_ID, strSettNumb, strSettType, dblSettSum, dblPayed, dblWillPay) "
          "VALUES (7, 'JS2026120001', '维修结算', 0, -9.0951551845464e-15, 0)"}},
        {"金额超过两位小数 tb_financy_pay.curPaySum",
         {"INSERT INTO tb_Financy_Sett (ID, strSettNumb, strSettType, dblSettSum, dblPayed, dblWillPay) "
          "VALUES (3, 'JS2026120001', '销售结算', 20, 0, 20)",
          "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (3, 'SK2026120001', 12.345)"}},
        {"金额超过四位小数 tb_dict_part.curPrice", {"UPDATE tb_dict_part SET curPrice = 1.23456 WHERE ID = 101"}},
        {"数据库规则（触发器）缺失", {"DROP TRIGGER tr_Financy_Sett_owed"}},
        // Present, but off on the connection in use.
        {"数据库规则（触发器）未生效", {},
         [](qdb::Connection& file) {
             int state = -1;
             sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &state);
         }},
        {"数据库版本不是本程序的版本", {"PRAGMA user_version = 2"}},
        // A later build's file.
        {"数据库版本不是本程序的版本", {},
         [](qdb::Connection& file) { file.Execute(QStringLiteral("PRAGMA user_version = %1").arg(qdb::SchemaVersion + 1)); }},
        // A rule under its own name that refuses nothing.
        {"数据库规则（触发器）未起应有的作用", {},
         [](qdb::Connection& file) {
             ASSERT_EQ(sqlite3_exec(file.handle(),
                                    "DROP TRIGGER tr_Financy_Sett_owed; CREATE TRIGGER tr_Financy_Sett_owed BEFORE UPDATE "
                                    "ON tb_Financy_Sett BEGIN SELECT 1; END",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
        // A rule that fills or follows, under its own name, doing nothing:
        // a record written with a model's name alone, a model renamed.
        {"数据库规则（触发器）未起应有的作用: 1 (tr_Work_Main_lngModelID_insert 写入后未见其效果)", {},
         [](qdb::Connection& file) {
             ASSERT_EQ(sqlite3_exec(file.handle(),
                                    "DROP TRIGGER tr_Work_Main_lngModelID_insert; CREATE TRIGGER tr_Work_Main_lngModelID_insert "
                                    "AFTER INSERT ON tb_Work_Main BEGIN SELECT 1; END",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
        {"数据库规则（触发器）未起应有的作用: 1 (tr_sys_model_copies 写入后未见其效果)", {},
         [](qdb::Connection& file) {
             ASSERT_EQ(sqlite3_exec(file.handle(),
                                    "DROP TRIGGER tr_sys_model_copies; CREATE TRIGGER tr_sys_model_copies "
                                    "AFTER UPDATE OF strModel ON tb_sys_model BEGIN SELECT 1; END",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
        // A rule keeping retired entries off new records, doing nothing.
        {"数据库规则（触发器）未起应有的作用: 1 (tr_Work_Main_lngModelID_retired_insert 未拒绝)", {},
         [](qdb::Connection& file) {
             ASSERT_EQ(sqlite3_exec(file.handle(),
                                    "DROP TRIGGER tr_Work_Main_lngModelID_retired_insert; CREATE TRIGGER "
                                    "tr_Work_Main_lngModelID_retired_insert AFTER INSERT ON tb_Work_Main BEGIN SELECT 1; END",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
        // One customer typed again in the other width, a blank after it.
        {"客户档案中有名称相同的客户: 1 (1 「WANG AUTO」 = 2 「ＷＡＮＧ　ＡＵＴＯ 」)",
         {"INSERT INTO tb_client_owner (ID, strCustom) VALUES (1, 'WANG AUTO'), (2, 'ＷＡＮＧ　ＡＵＴＯ '), (3, 'WANG AUTOS')"}},
        {"库存数量不是整数", {"INSERT INTO tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft) VALUES (101, 1, 2.5)"}},
        {"库存数量不是整数",
         {"INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, dblQuanLeft) "
          "VALUES (101, 1, 2026, 12, 0.25, 0.25)"}},
        // The last piece went out, 0.09 of value stayed behind.
        {"库存数量为零而金额不为零",
         {"INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, intAmouCostLeft, "
          "dblQuanLeft) VALUES (101, 1, 2026, 12, 0, 0.09, 0)"}},
        {"成本或库存金额为负",
         {"INSERT INTO tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft, curPricCost) VALUES (101, 1, 0, -0.01)"}},
        {"成本或库存金额为负",
         {"INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, intAmouCostLeft, "
          "dblQuanLeft) VALUES (101, 1, 2026, 12, 1, -2, 1)"}},
        // A sale bill (type 2) whose header tax is not its lines'.
        {"单据金额合计与明细不符",
         {"INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState, curPaySum, curTaxSum) VALUES (1, 1, 2, 1, 10, 1.7)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum, curTaxSum) "
          "VALUES (1, 101, 'P001', 1, 10, 10, 0)"}},
        // Two in at 5, one out at a cost of 5: the ledger says 6 went out
        // at cost and keeps 5 of value.
        {"月度帐与已审核单据不符",
         {"INSERT INTO tb_Bill_In (ID, lngDepotId, strSelfName, intTranType, intState, strChecker, dtmChecDate, intNowYear, "
          "intNowMont, curPaySum, curCostSum) VALUES (1, 1, '主仓库', 1, 2, 'admin', '2026-12-01', 2026, 12, 10, 10)",
          "INSERT INTO tb_Bill_InList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum, curCostPric) "
          "VALUES (1, 101, 'P001', 2, 5, 10, 5)",
          "INSERT INTO tb_Bill_Out (ID, lngDepotId, strSelfName, intTranType, intState, strChecker, dtmChecDate, intNowYear, "
          "intNowMont, curPaySum, curCostSum) VALUES (1, 1, '主仓库', 3, 2, 'admin', '2026-12-02', 2026, 12, 8, 5)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, curSum, curCostPric) "
          "VALUES (1, 101, 'P001', 1, 8, 8, 5)",
          "INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, dblQuanIn, curAmouIn, "
          "dblQuanOut, curAmouOut, curAmouCostOut, dblQuanLeft, intAmouCostLeft) VALUES (101, 1, 2026, 12, 0, 2, 10, 1, 8, 6, 1, 5)"}},
        {"金额超过两位小数 tb_financy_pay.curPaySum",
         {"INSERT INTO tb_Financy_Sett (ID, strSettNumb, strSettType, dblSettSum, dblPayed, dblWillPay) "
          "VALUES (3, 'JS2026120001', '销售结算', 20, 12.345, 7.655)",
          "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (3, 'SK2026120001', 12.345)"}},
    };
    int n = 0;
    for (const BrokenFile& row : files) {
        SCOPED_TRACE(row.rule);
        auto file = NewFile(QStringLiteral("broken%1").arg(++n));
        for (const char* sql : Store) file->Execute(QString::fromUtf8(sql));
        for (const char* sql : row.statements) file->Execute(QString::fromUtf8(sql));
        if (row.also) row.also(*file);
        const QString broken = Broken(*file);
        EXPECT_TRUE(broken.startsWith(QString::fromUtf8(row.rule)) || broken.contains(QLatin1Char('\n') + QString::fromUtf8(row.rule)))
            << broken.toStdString();
    }
}

// A line's copy of its part's number is history once its record is closed:
// a part renumbered since is no fault on a settled or handed-over order's
// line, or on an audited bill's, which keep the number; an open record's
// line follows the part.
TEST_F(FileRulesTest, ALinesCopyOfItsPartsNumberIsHeldOnlyWhileItsRecordIsOpen)
{
    struct Case {
        const char* record;
        std::vector<const char*> statements;
        bool follows;
    };
    const std::vector<Case> cases = {
        {"order in work (30)",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 30)",
          "INSERT INTO tb_work_part (lngWorkMainID, dict_part_ID, strCode) VALUES (7, 101, 'P001')"},
         true},
        {"settled order (40)",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 20)",
          "INSERT INTO tb_work_part (lngWorkMainID, dict_part_ID, strCode) VALUES (7, 101, 'P001')",
          "UPDATE tb_Work_Main SET intStatus = 40 WHERE ID = 7"},
         false},
        {"handed-over order (60)",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (7, 'RO2026120001', 20)",
          "INSERT INTO tb_work_part (lngWorkMainID, dict_part_ID, strCode) VALUES (7, 101, 'P001')",
          "UPDATE tb_Work_Main SET intStatus = 60 WHERE ID = 7"},
         false},
        {"unaudited issue bill",
         {"INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState) VALUES (1, 1, 3, 1)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount) VALUES (1, 101, 'P001', 0)"},
         true},
        {"audited receipt",
         {"INSERT INTO tb_Bill_In (ID, lngDepotId, strSelfName, intTranType, intState) VALUES (1, 1, '主仓库', 1, 2)",
          "INSERT INTO tb_Bill_InList (lngBillId, lngPartId, strPartCode, dblAmount) VALUES (1, 101, 'P001', 0)"},
         false},
        {"audited transfer",
         {"INSERT INTO tb_Bill_Move (ID, lngDepotId, strSelfName, intTranType, intState) VALUES (1, 1, '主仓库', 6, 2)",
          "INSERT INTO tb_Bill_MoveList (lngBillId, lngPartId, strPartCode, dblAmount) VALUES (1, 101, 'P001', 0)"},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto file = NewFile(QStringLiteral("renumbered%1").arg(++n));
        for (const char* sql : Store) file->Execute(QString::fromUtf8(sql));
        for (const char* sql : c.statements) file->Execute(QString::fromUtf8(sql));
        file->Execute(QStringLiteral("UPDATE tb_dict_part SET strCode = 'P001-N' WHERE ID = 101"));
        EXPECT_FALSE(Broken(*file).contains(QStringLiteral("明细的配件编号与其配件不符"))) << Broken(*file).toStdString();
        qdb::RawStatement line(*file, "SELECT strCode FROM tb_work_part UNION ALL SELECT strPartCode FROM tb_Bill_InList "
                                      "UNION ALL SELECT strPartCode FROM tb_Bill_OutList UNION ALL SELECT strPartCode FROM tb_Bill_MoveList");
        ASSERT_TRUE(line.Step());
        EXPECT_EQ(QString::fromUtf8(line.Text(0)), c.follows ? QStringLiteral("P001-N") : QStringLiteral("P001"));
    }
}

// Checked read only, a file of an earlier version is reported as older with
// what the upgrade would change, and stays as it was, byte for byte, with
// no copy made beside it.
TEST_F(FileRulesTest, AnOlderFileIsReportedAsOlderAndLeftAsItWas)
{
    const QString path = s_dir->filePath(QStringLiteral("older.db"));
    {
        auto file = NewFile(QStringLiteral("older"));
        file->Execute(QStringLiteral("DROP INDEX ix_Part_IOS_key"));
        file->Execute(QStringLiteral("PRAGMA user_version = 3"));
    }
    const auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    QString broken;
    {
        auto file = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
        broken = Broken(*file);
        EXPECT_EQ(qdb::FileSchemaVersion(*file), 3);
    }
    EXPECT_TRUE(broken.startsWith(QStringLiteral("数据库版本不是本程序的版本: 1 (文件版本 3 早于本程序的版本 %1")
                                      .arg(qdb::SchemaVersion)))
        << broken.toStdString();
    EXPECT_TRUE(broken.contains(QStringLiteral("新索引 ix_Part_IOS_key"))) << broken.toStdString();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(QDir(s_dir->path()).entryList({QStringLiteral("older-v3-*")}), QStringList());
}

// A file of the version before the lines kept the value they took: checked
// read only, its rules run without naming the value and only its version is
// reported; opened, it gets the column, its lines keep their figures (no
// value kept) and every rule holds.
TEST_F(FileRulesTest, AFileWhoseLinesKeepNoValueIsCheckedAndUpgradedWithItsFiguresAsTheyWere)
{
    const QString path = s_dir->filePath(QStringLiteral("v7.db"));
    {
        // The two line tables as that version made them, while they are empty,
        // without the rules of later versions that name the value.
        auto file = NewFile(QStringLiteral("v7"));
        ASSERT_EQ(sqlite3_exec(file->handle(),
                               "DROP TRIGGER tr_Bill_OutList_audited_update; DROP TRIGGER tr_Bill_OutList_audited_delete; "
                               "DROP TRIGGER tr_Bill_MoveList_audited_update; DROP TRIGGER tr_Bill_MoveList_audited_delete; "
                               "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = substr(sql, 1, "
                               "instr(sql, ',' || char(10) || '  -- the value the line took') - 1) || char(10) || ')' "
                               "WHERE type = 'table' AND name IN ('tb_Bill_OutList', 'tb_Bill_MoveList'); "
                               "PRAGMA writable_schema = OFF",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    {
        auto file = qdb::Connection::Open(path, qdb::DatabaseKey());
        for (const char* sql : Store) file->Execute(QString::fromUtf8(sql));
        file->Execute(QStringLiteral("INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState, curPaySum, curCostSum) "
                                     "VALUES (1, 1, 5, 1, 1000.0336, 1000.03)"));
        file->Execute(QStringLiteral("INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount, curPrice, "
                                     "curSum, curCostPric) VALUES (1, 101, 'P001', 1234, 0.8104, 1000.0336, 0.8104)"));
        file->Execute(QStringLiteral("PRAGMA user_version = 7"));
    }
    {
        auto file = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
        const std::vector<qdb::rules::BrokenRule> broken = FileRules::Check(*file);
        ASSERT_EQ(broken.size(), 1u) << Broken(*file).toStdString();
        EXPECT_EQ(broken.front().rule.toStdString(), "数据库版本不是本程序的版本");
        EXPECT_TRUE(broken.front().examples.join(QLatin1Char(' ')).contains(QStringLiteral("tb_Bill_OutList.curCostSum")))
            << broken.front().text().toStdString();
    }
    auto file = qdb::Connection::Open(path, qdb::DatabaseKey());
    EXPECT_EQ(qdb::FileSchemaVersion(*file), qdb::SchemaVersion);
    qdb::RawStatement line(*file, "SELECT typeof(curCostSum) FROM tb_Bill_OutList UNION ALL "
                                  "SELECT count(curCostSum) FROM tb_Bill_MoveList");
    ASSERT_TRUE(line.Step());
    EXPECT_EQ(QString::fromUtf8(line.Text(0)), QStringLiteral("null"));
    ASSERT_TRUE(line.Step());
    EXPECT_EQ(QString::fromUtf8(line.Text(0)), QStringLiteral("0"));
    EXPECT_EQ(Broken(*file).toStdString(), "");
}

// Every rule of the file's schema has its write to refuse.
TEST_F(FileRulesTest, EveryTriggerOfTheSchemaIsProvedByAWrite)
{
    auto file = NewFile(QStringLiteral("triggers"));
    QStringList triggers;
    {
        qdb::RawStatement st(*file, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
        while (st.Step()) triggers << QString::fromUtf8(st.Text(0));
    }
    const QStringList proved = FileRules::TriggersProved(*file);
    QStringList unproved;
    for (const QString& trigger : triggers)
        if (!proved.contains(trigger)) unproved << trigger;
    EXPECT_EQ(unproved.join(QLatin1Char(' ')).toStdString(), "");
    // The proofs' report names why each failed.
    EXPECT_EQ(Broken(*file).toStdString(), "");
}

} // namespace
