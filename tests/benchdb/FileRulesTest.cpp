// The rules of every database file, each seen broken on a small file made
// to break it: a new file from the creation library, a few rows written
// around the program.

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "tools/benchdb/FileRules.h"
#include "tools/makedb/CreateDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

namespace {

using qbenchdb::FileRules;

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
        {"记录所指的条目不存在 tb_Bill_OutList.lngPartId",
         {"INSERT INTO tb_Bill_Out (ID, lngDepotId, intTranType, intState) VALUES (1, 1, 3, 1)",
          "INSERT INTO tb_Bill_OutList (lngBillId, lngPartId, strPartCode, dblAmount) VALUES (1, 555, 'X', 0)"}},
        // Through the table the delete rule counts: a red reversal's supplier.
        {"记录所指的条目不存在 tb_Bill_In.lngBuddId → tb_dict_provide",
         {"INSERT INTO tb_Bill_In (ID, lngDepotId, intTranType, intState, lngBuddId) VALUES (1, 1, 8, 1, 77)"}},
        // A receptionist who is not among the users.
        {"记录所指的条目不存在 tb_Work_Main.sys_user_ID → tb_sys_user",
         {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus, sys_user_ID) VALUES (7, 'RO2026120001', 10, 42)"}},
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

} // namespace
