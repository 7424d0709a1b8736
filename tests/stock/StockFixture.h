#pragma once
// A new database per test (made by the creation library), today fixed at
// 2004-05-20, a store keeper logged in, every message box answered by
// script; two depots (1 open in 2004-05 with rates 0.2 / 0.35, 2 open in
// 2004-04 with rates 0.1 / 0.3), two parts and one repair order. Helpers
// write bills and stock straight into the tables and read them back as
// short texts that the tests compare.

#include "tests/shell/ShellDatabase.h"
#include "tests/support/MessageBoxScript.h"

#include "common/modMiniTools.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProgramConnection.h"
#include "platform/db/TriggersOff.h"
#include "platform/value/ValueRules.h"
#include "records/modGlobals.h"
#include <functional>
#include <optional>

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace stocktest {

inline QString Num(const qv::Variant& v) {
    return v.isNull() ? QStringLiteral("Null") : QString::number(v.toDouble(), 'g', 12);
}

// Whether another program can take the write lock now, not waiting, and
// write (its row rolled back again).
inline bool AnotherProgramWrites() {
    try {
        const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
        other->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
        other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        other->Execute(QStringLiteral("Insert Into tb_dict_provide (strCode, strProvide) Values ('X9', '另一个程序')"));
        other->Execute(QStringLiteral("ROLLBACK"));
        return true;
    } catch (const qdb::DbError&) {
        return false;
    }
}

// Under every box the script answers from now on, another program writes:
// a box that stood while the program held the write lock would keep every
// other program's save waiting on the clerk. Counts the boxes checked.
inline void AnotherProgramWritesUnderEveryBox(qv::test::MessageBoxScript& script, int* checked = nullptr) {
    script.whileShown([&script, checked](const qv::test::MessageBoxCall& box) {
        EXPECT_TRUE(AnotherProgramWrites()) << "the write lock held under " << box.message.toStdString();
        if (checked) ++*checked;
        AnotherProgramWritesUnderEveryBox(script, checked);
    });
}

struct Line {
    int part;
    double amount;
    double price;
    double sum;
    double cost = 0;
    QString shelf = QStringLiteral("A1");
};

class StockTest : public ::testing::Test {
public:
    void SetUp() override {
        db = std::make_unique<qv::test::ShellDatabase>();
        ASSERT_TRUE(db->ok);
        modMiniTools::SetToday(QDate(2004, 5, 20));
        gstrUserName = QStringLiteral("库管员");
        exec("Update tb_sys_Depot Set intCurrYear=2004,intCurrMont=5,dblRepaRate=0.2,dblSaleRate=0.35 Where ID=1");
        exec("Insert Into tb_sys_Depot (ID,strCode,strDepot,intCurrYear,intCurrMont,dblRepaRate,dblSaleRate) "
             "Values (2,'02','二库',2004,4,0.1,0.3)");
        exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,strProducer,strMake,strModel,curPrice) "
             "Values (101,'P-101','机油滤清器','个','滤清器厂','大众','桑塔纳',4.5)");
        exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,strProducer,strMake,strModel,curPrice) "
             "Values (102,'P-102','刹车片','套','制动厂','通用','',80)");
        exec("Insert Into tb_Work_Main (ID,strWorkNumb,intStatus) Values (50,'RO2004050001',20)");
        exec("Update tb_sys_Main Set blnNewPrice=0 Where ID=1");
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        db.reset();
    }

    void exec(const char* sql, const qdb::Params& params = {}) { exec(QString::fromUtf8(sql), params); }
    void exec(const QString& sql, const qdb::Params& params = {}) {
        ASSERT_GE(db->exec(sql, params), 0) << sql.toStdString();
    }
    // Statements run as one write of the test's own (the rows between them
    // are never asked): a bill taken away with its lines, say.
    struct Statement {
        QString sql;
        qdb::Params params = {};
    };
    void execTogether(const std::vector<Statement>& statements, const QStringList& rowsBreak = {}) {
        db->guard().Write(db->path(), [&] {
            for (const Statement& s : statements)
                EXPECT_GE(gobjDataAccess->ExecCommand(s.sql, vkStore::WwCmdText, s.params), 0) << s.sql.toStdString();
        }, rowsBreak);
    }
    // Sets every bill's totals of the category to its lines'.
    static Statement TotalsFromLines(int category) {
        const QString head = HeadTable(category), list = head + QStringLiteral("List");
        const QString of = QStringLiteral(" From ") + list + QStringLiteral(" Where lngBillId=") + head + QStringLiteral(".ID),0)");
        return {QStringLiteral("Update ") + head + QStringLiteral(" Set curPaySum=coalesce((Select round(sum(curSum),4)") + of
                + QStringLiteral(",curTaxSum=coalesce((Select round(sum(curTaxSum),4)") + of
                + QStringLiteral(",curCostSum=coalesce((Select sum(CASE WHEN round(curCostPric*10000)*dblAmount>=0 "
                                 "THEN CAST((round(curCostPric*10000)*dblAmount+50)/100 AS INTEGER) "
                                 "ELSE -CAST((50-round(curCostPric*10000)*dblAmount)/100 AS INTEGER) END)")
                + of + QStringLiteral("/100.0")};
    }
    // A change of the test's own to an audited bill, which the file refuses
    // every program: its rules stand aside for the statement alone.
    // Rows it leaves breaking the rules named are the test's own.
    void execOverAudited(const QString& sql, const QStringList& rowsBreak = {}) {
        db->guard().Write(
            db->path(),
            [&] {
                const auto program = qdb::ProgramConnection();
                std::optional<qdb::TriggersOff> off;
                if (program) off.emplace(program->handle());
                EXPECT_GE(gobjDataAccess->ExecCommand(sql, vkStore::WwCmdText, {}), 0) << sql.toStdString();
            },
            rowsBreak);
    }
    // Empties the tables named, together: a step of the test's own between
    // the rows of a table, for which the file's rules (an audited bill is
    // never deleted) stand aside and are put back as they were.
    void clear(std::initializer_list<const char*> tables) {
        db->guard().Write(db->path(), [&] {
            const auto program = qdb::ProgramConnection();
            std::optional<qdb::TriggersOff> off;
            if (program) off.emplace(program->handle());
            for (const char* table : tables)
                EXPECT_GE(gobjDataAccess->ExecCommand(QStringLiteral("Delete From ") + QLatin1String(table), vkStore::WwCmdText, {}),
                          0)
                    << table;
        });
    }
    // Rows of the test's own that break the rules named, for these rows alone.
    void execBreaking(const QStringList& rowsBreak, const QString& sql, const qdb::Params& params = {}) {
        ASSERT_GE(db->execBreaking(rowsBreak, sql, params), 0) << sql.toStdString();
    }
    qv::Variant scalar(const QString& sql) { return db->scalar(sql); }

    // Stock on hand as an earlier month left it: the month's ledger row is
    // the one the program makes when it posts (the tests read it back), so
    // the row stands without it for these rows alone (and a cost below
    // nothing, where a test writes one).
    void stock(int part, int depot, double quan, double cost, double out = 0, double sale = 0,
               const QString& shelf = QStringLiteral("S0")) {
        execBreaking({QStringLiteral("库存数量与当前月度帐不符"), QStringLiteral("成本或库存金额为负")}, QStringLiteral("Insert Into tb_Part_StorStru (lngPartID,lngDepoID,dblQuanLeft,curPricCost,curPricIn,"
                            "curPricOut,curPricSale,strShelf,strUnit,blnIsUse) Values (?,?,?,?,?,?,?,?,'个',1)"),
             {qv::Variant(part), qv::Variant(depot), qv::Variant(quan), qv::Variant(cost), qv::Variant(cost),
              qv::Variant(out), qv::Variant(sale), qv::Variant(shelf)});
    }
    // A month's ledger row as the receipts of bills the test does not write
    // left it (its opening is not kept): for these rows alone, it stands
    // without those bills and without its opening.
    // alsoBreaks names what else the row breaks, for it alone.
    void ledger(int part, int depot, int year, int month, double quanIn, double amouIn, double left,
                const QStringList& alsoBreaks = {}) {
        execBreaking(QStringList{QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("月度帐期末数量不等于期初加入减出"),
                                 QStringLiteral("月度进销存报表期末不等于期初加入减出")}
                         + alsoBreaks,
                     QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanIn,curAmouIn,"
                            "dblQuanLeft,intAmouCostLeft) Values (?,?,?,?,?,?,?,?)"),
             {qv::Variant(part), qv::Variant(depot), qv::Variant(year), qv::Variant(month), qv::Variant(quanIn),
              qv::Variant(amouIn), qv::Variant(left), qv::Variant(amouIn)});
    }

    // Stock on hand with its month's ledger row (the depot's open month), as
    // receipts of bills the test does not write brought it: an issue then
    // posts from what the month holds.
    void stockOnLedger(int part, int depot, double quan, double cost, double out = 0, double sale = 0) {
        stock(part, depot, quan, cost, out, sale);
        const qv::Variant month = scalar(QStringLiteral("Select intCurrYear*100+intCurrMont From tb_sys_Depot Where ID=%1").arg(depot));
        ledger(part, depot, month.toLong() / 100, month.toLong() % 100, quan, quan * cost, quan);
    }

    // What a bill marked audited by the test alone breaks: no month is
    // stamped on it and nothing posted (a sale makes no settlement, a bill
    // without lines stays one).
    inline static const QStringList AuditedAlone = {
        QStringLiteral("单据审核标记不符"), QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("已审核单据无明细"),
        QStringLiteral("已审核销售单无销售结算")};

    // The month that depot 2, open in the month before, has not reached.
    inline static const QStringList NotReached = {QStringLiteral("月度帐晚于仓库当前会计月")};

    // The fixture's order settled (40) or handed over (60), its settlement
    // not written: what is asked is what the stock refuses of such an order.
    void markOrder(int status) {
        execBreaking({QStringLiteral("已结算委托书无结算单")},
                     QStringLiteral("Update tb_Work_Main Set intStatus=? Where ID=50"), {qv::Variant(status)});
    }

    static QString HeadTable(int category) {
        return category == 1 || category == 4 ? QStringLiteral("tb_Bill_In")
             : category == 5                  ? QStringLiteral("tb_Bill_Move")
                                              : QStringLiteral("tb_Bill_Out");
    }
    // A new unaudited bill with its lines, written whole: its totals are
    // those of its lines (the tax on its first line) unless paySum says
    // otherwise, the supplier or customer it names written with it where
    // the file has none of that ID; its ID. rowsBreak names what a bill written as another
    // program would breaks, for these rows alone.
    int bill(int tranType, int category, int depot, int budd, const QString& buddName, const std::vector<Line>& lines,
             const QString& date = QStringLiteral("2004-05-18"), std::optional<double> paySum = std::nullopt,
             double taxSum = 0, const QStringList& rowsBreak = {}) {
        const QString head = HeadTable(category);
        int id = 0;
        const auto run = [](const QString& sql, const qdb::Params& params) {
            EXPECT_GE(gobjDataAccess->ExecCommand(sql, vkStore::WwCmdText, params), 0) << sql.toStdString();
        };
        db->guard().Write(db->path(), [&] {
            // The supplier or customer first: the file refuses a bill naming one it does not hold.
            if (budd > 0 && (tranType == 1 || tranType == 8))
                run(QStringLiteral("Insert Or Ignore Into tb_dict_provide (ID,strCode,strProvide) Values (?,?,?)"),
                    {qv::Variant(budd), qv::Variant(QStringLiteral("S%1").arg(budd)), qv::Variant(buddName)});
            if (budd > 0 && tranType == 2)
                run(QStringLiteral("Insert Or Ignore Into tb_client_owner (ID,strCode,strCustom) Values (?,?,?)"),
                    {qv::Variant(budd), qv::Variant(QStringLiteral("C%1").arg(budd)), qv::Variant(buddName)});
            run(QStringLiteral("Insert Into ") + head
                    + QStringLiteral(" (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,strChecker,"
                                     "intState,lngDepotId,strSelfName,lngBuddId,strBuddName,curPaySum,curTaxSum) "
                                     "Values (?,?,'X0001',?,?,'','',1,?,'主仓库',?,?,0,?)"),
                {qv::Variant(tranType), qv::Variant(category), qv::Variant(date), qv::Variant(date), qv::Variant(depot),
                 qv::Variant(budd), qv::Variant(buddName), qv::Variant(taxSum)});
            id = scalar(QStringLiteral("Select Max(ID) From ") + head).toLong();
            int serial = 0;
            for (const Line& l : lines) {
                const bool first = l.part == 101;
                run(QStringLiteral("Insert Into ") + head
                        + QStringLiteral("List (lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strUnit,strShelf,"
                                         "dblAmount,curPrice,curSum,curCostPric,curTaxSum) Values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {qv::Variant(id), qv::Variant(l.part), qv::Variant(++serial),
                     qv::Variant(first ? QStringLiteral("P-101") : QStringLiteral("P-102")),
                     qv::Variant(first ? QStringLiteral("机油滤清器") : QStringLiteral("刹车片")),
                     qv::Variant(first ? QStringLiteral("个") : QStringLiteral("套")), qv::Variant(l.shelf),
                     qv::Variant(l.amount), qv::Variant(l.price), qv::Variant(l.sum), qv::Variant(l.cost),
                     qv::Variant(serial == 1 ? taxSum : 0.0)});
            }
            // The cost total at the cent of each line's cost × quantity.
            const QString list = head + QStringLiteral("List");
            run(QStringLiteral("Update ") + head + QStringLiteral(" Set curPaySum=coalesce(?,round((Select sum(curSum) From ") + list
                    + QStringLiteral(" Where lngBillId=?),4),0),curCostSum=coalesce((Select sum(CASE WHEN round(curCostPric*10000)*dblAmount>=0 "
                                     "THEN CAST((round(curCostPric*10000)*dblAmount+50)/100 AS INTEGER) "
                                     "ELSE -CAST((50-round(curCostPric*10000)*dblAmount)/100 AS INTEGER) END) From ")
                    + list + QStringLiteral(" Where lngBillId=?),0)/100.0 Where ID=?"),
                {paySum ? qv::Variant(*paySum) : qv::Variant(), qv::Variant(id), qv::Variant(id), qv::Variant(id)});
        }, rowsBreak);
        return id;
    }

    QStringList rows(const QString& sql, const std::function<QString(qdb::Recordset&)>& format) {
        QStringList out;
        auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly, {});
        if (!rs) return {QStringLiteral("(query failed)")};
        for (; !rs->Eof(); rs->MoveNext()) out << format(*rs.get());
        return out;
    }
    // "101@1 q=10 cost=5 in=5 out=6 sale=6.75 [A1]"
    QStringList stockRows() {
        return rows(QStringLiteral("Select * From tb_Part_StorStru Order By lngDepoID,lngPartID"), [](qdb::Recordset& r) {
            return QStringLiteral("%1@%2 q=%3 cost=%4 in=%5 out=%6 sale=%7 [%8]")
                .arg(r.Value(QStringLiteral("lngPartID")).toLong())
                .arg(r.Value(QStringLiteral("lngDepoID")).toLong())
                .arg(Num(r.Value(QStringLiteral("dblQuanLeft"))), Num(r.Value(QStringLiteral("curPricCost"))),
                     Num(r.Value(QStringLiteral("curPricIn"))), Num(r.Value(QStringLiteral("curPricOut"))),
                     Num(r.Value(QStringLiteral("curPricSale"))), r.Value(QStringLiteral("strShelf")).toTextOrEmpty());
        });
    }
    // "101@1 2004-5 init=0 in=10/50 out=0/0/0 left=10 value=50"
    QStringList ledgerRows() {
        return rows(QStringLiteral("Select * From tb_Part_IOS Order By lngDepoId,intCurrYear,intCurrMonth,lngPartID"),
                    [](qdb::Recordset& r) {
            return QStringLiteral("%1@%2 %3-%4 init=%5 in=%6/%7 out=%8/%9/%10 left=%11 value=%12")
                .arg(r.Value(QStringLiteral("lngPartID")).toLong())
                .arg(r.Value(QStringLiteral("lngDepoId")).toLong())
                .arg(r.Value(QStringLiteral("intCurrYear")).toLong())
                .arg(r.Value(QStringLiteral("intCurrMonth")).toLong())
                .arg(Num(r.Value(QStringLiteral("dblQuanInit"))), Num(r.Value(QStringLiteral("dblQuanIn"))),
                     Num(r.Value(QStringLiteral("curAmouIn"))), Num(r.Value(QStringLiteral("dblQuanOut"))),
                     Num(r.Value(QStringLiteral("curAmouOut"))), Num(r.Value(QStringLiteral("curAmouCostOut"))),
                     Num(r.Value(QStringLiteral("dblQuanLeft"))), Num(r.Value(QStringLiteral("intAmouCostLeft"))));
        });
    }
    // "50:101 2.5 12.5 个"
    QStringList workParts() {
        return rows(QStringLiteral("Select * From tb_work_part Order By ID"), [](qdb::Recordset& r) {
            return QStringLiteral("%1:%2 %3 %4 %5")
                .arg(r.Value(QStringLiteral("lngWorkMainID")).toLong())
                .arg(r.Value(QStringLiteral("dict_part_ID")).toLong())
                .arg(Num(r.Value(QStringLiteral("dblAmount"))), Num(r.Value(QStringLiteral("curSum"))),
                     r.Value(QStringLiteral("strUnit")).toTextOrEmpty());
        });
    }
    // "JS2004050001 销售结算 客户甲 bill=3 库管员 part=300 sett=300 tax=51 paid=0 owed=0 2004-05-20"
    QStringList settlements() {
        return rows(QStringLiteral("Select * From tb_financy_Sett Order By ID"), [](qdb::Recordset& r) {
            return QStringLiteral("%1 %2 %3 bill=%4 %5 part=%6 sett=%7 tax=%8 paid=%9 owed=%10 %11")
                .arg(r.Value(QStringLiteral("strSettNumb")).toTextOrEmpty(),
                     r.Value(QStringLiteral("strSettType")).toTextOrEmpty(),
                     r.Value(QStringLiteral("strCustom")).toTextOrEmpty())
                .arg(r.Value(QStringLiteral("work_Main_ID")).toLong())
                .arg(r.Value(QStringLiteral("strUser")).toTextOrEmpty(), Num(r.Value(QStringLiteral("curPartFee"))),
                     Num(r.Value(QStringLiteral("dblSettSum"))), Num(r.Value(QStringLiteral("curTaxFee"))),
                     Num(r.Value(QStringLiteral("dblPayed"))), Num(r.Value(QStringLiteral("dblWillPay"))),
                     qv::DateText(r.Value(QStringLiteral("dtmSettTime")).toDate()));
        });
    }
    // "state=2 2004-05-20 库管员 2004-5"
    QString header(int category, int id) {
        auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select * From ") + HeadTable(category) + QStringLiteral(" Where ID=?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(id)});
        if (!rs || rs->Eof()) return QStringLiteral("(no header)");
        const qv::Variant checked = rs->Value(QStringLiteral("dtmChecDate"));
        return QStringLiteral("state=%1 %2 %3 %4-%5")
            .arg(rs->Value(QStringLiteral("intState")).toLong())
            .arg(checked.toTextOrEmpty().isEmpty() ? QStringLiteral("-") : qv::DateText(checked.toDate()),
                 rs->Value(QStringLiteral("strChecker")).toTextOrEmpty().isEmpty()
                     ? QStringLiteral("-")
                     : rs->Value(QStringLiteral("strChecker")).toTextOrEmpty())
            .arg(rs->Value(QStringLiteral("intNowYear")).toLong())
            .arg(rs->Value(QStringLiteral("intNowMont")).toLong());
    }
    QStringList messages() const {
        QStringList out;
        for (const auto& call : script.calls()) out << call.message;
        return out;
    }

    std::unique_ptr<qv::test::ShellDatabase> db;
    qv::test::MessageBoxScript script;
};

} // namespace stocktest
