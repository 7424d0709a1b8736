// The benchmark database at scale 0.001: it keeps every rule its check
// knows, one seed gives one database, and the check finds rules broken on
// purpose (through the library and through the tool's exit code).

#include "platform/db/Connection.h"
#include "platform/db/TriggersOff.h"
#include "platform/db/EntryUses.h"
#include "tests/support/ChildWork.h"
#include "tests/support/TestSupport.h"
#include "tools/benchdb/BenchCheck.h"
#include "tools/benchdb/BenchGenerator.h"
#include "tools/benchdb/BenchSupport.h"
#include "tools/makedb/CreateDatabase.h"
#include "platform/db/EntryUses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <sqlite3.h>

namespace {

using qbenchdb::BenchCheck;
using qbenchdb::BenchGenerator;

void Generate(const QString& path, std::uint64_t seed)
{
    qbenchdb::GeneratorOptions options;
    options.scale = 0.001;
    options.seed = seed;
    options.password = QStringLiteral("bench");
    options.hashIterations = 1000;
    BenchGenerator::Generate(path, options);
}

// ReturnsAtOrderPrice.db's generator left value behind the last pieces of
// some parts (and below nothing in some months): rows the rules of every
// file refuse since, which the tests of its returns leave aside.
const QStringList OlderGeneratorsValueRules = {QStringLiteral("库存数量为零而金额不为零: "), QStringLiteral("成本或库存金额为负: ")};
QStringList BesidesOlderValueRows(const QStringList& problems)
{
    QStringList rest;
    for (const QString& p : problems)
        if (std::none_of(OlderGeneratorsValueRules.cbegin(), OlderGeneratorsValueRules.cend(),
                         [&](const QString& rule) { return p.startsWith(rule); }))
            rest << p;
    return rest;
}

std::int64_t Rows(const qbenchdb::RowCounts& counts, const QString& table)
{
    for (const auto& [name, rows] : counts)
        if (name == table) return rows;
    return -1;
}

class BenchDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_path = s_dir->filePath(QStringLiteral("bench.db"));
        Generate(s_path, 7);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static std::shared_ptr<qdb::Connection> Open() { return qdb::Connection::Open(s_path, qdb::DatabaseKey()); }

    static QTemporaryDir* s_dir;
    static QString s_path;
};

QTemporaryDir* BenchDb::s_dir = nullptr;
QString BenchDb::s_path;

TEST_F(BenchDb, SmallestScaleKeepsEveryRule)
{
    auto db = Open();
    EXPECT_EQ(BenchCheck::Check(*db), QStringList());
    // Something of every road is there to be checked.
    const qbenchdb::RowCounts counts = BenchCheck::CountRows(*db);
    for (const QString& table : {QStringLiteral("tb_Work_Main"), QStringLiteral("tb_work_worker"), QStringLiteral("tb_work_part"),
                                 QStringLiteral("tb_Financy_Sett"), QStringLiteral("tb_financy_pay"), QStringLiteral("tb_value_main"),
                                 QStringLiteral("tb_Bill_InList"), QStringLiteral("tb_Bill_OutList"), QStringLiteral("tb_Bill_MoveList"),
                                 QStringLiteral("tb_Part_IOS"), QStringLiteral("tb_client_revisit")})
        EXPECT_GT(Rows(counts, table), 0) << table.toStdString();
    EXPECT_EQ(Rows(counts, QStringLiteral("tb_Work_Main")), 120);
    EXPECT_EQ(Rows(counts, QStringLiteral("tb_client_owner")), 50);
    // The eight bill types, unaudited bills only in the open month.
    const char* types = "SELECT count(DISTINCT intTranType) FROM (SELECT intTranType FROM tb_Bill_In UNION ALL "
                        "SELECT intTranType FROM tb_Bill_Out UNION ALL SELECT intTranType FROM tb_Bill_Move)";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), types, -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 8);
    sqlite3_finalize(st);
}

// Every record keeping the name or code of an entry names that entry by
// its ID, as the program writes it, and keeps the entry's text byte for
// byte (the generator corrects no name): no ID 0 beside a text, no text of
// another entry. The columns are those of the table of records naming
// entries, with the columns copied beside their ID. Not an entry's: a
// sales settlement's type, the mark 销售结算 (it names no settlement type),
// and a receipt's 发票号, the number of the invoice handed over.
TEST_F(BenchDb, EveryRecordNamesTheEntryOfItsTextByItsId)
{
    struct Column {
        QString records, id, text, entry, of, only;
    };
    std::vector<Column> columns;
    const auto kindsOf = [](const char* records, const char* id) {
        QStringList only;
        for (const qdb::EntryUse& use : qdb::EntryUses)
            if (qstrcmp(use.records, records) == 0 && qstrcmp(use.id, id) == 0)
                only << (use.only ? QStringLiteral("(%1)").arg(QString::fromUtf8(use.only)) : QStringLiteral("1"));
        return only.join(QStringLiteral(" OR "));
    };
    for (const qdb::EntryUse& use : qdb::EntryUses) {
        if (!use.id || !use.text || !use.of) continue;
        if (qstrcmp(use.records, "tb_financy_pay") == 0 && qstrcmp(use.text, "strInvoice") == 0) continue;
        columns.push_back({QString::fromLatin1(use.records), QString::fromLatin1(use.id), QString::fromLatin1(use.text),
                           QString::fromLatin1(use.entryTable), QString::fromLatin1(use.of),
                           use.only ? QStringLiteral("(%1)").arg(QString::fromUtf8(use.only)) : QStringLiteral("1")});
    }
    for (const qdb::EntryCopy& copy : qdb::EntryCopies)
        for (const qdb::EntryUse& use : qdb::EntryUses)
            if (qstrcmp(use.records, copy.records) == 0 && qstrcmp(use.id, copy.id) == 0) {
                columns.push_back({QString::fromLatin1(copy.records), QString::fromLatin1(copy.id), QString::fromLatin1(copy.column),
                                   QString::fromLatin1(use.entryTable), QString::fromLatin1(copy.of), kindsOf(copy.records, copy.id)});
                break;
            }
    auto db = Open();
    const auto count = [&](const QString& sql) {
        qbenchdb::RawStatement st(*db, sql.toUtf8().constData());
        return st.Step() ? std::to_string(st.Int(0)) + " (ID " + std::to_string(st.Int(1)) + ")" : std::string("?");
    };
    const std::string none = "0 (ID 0)";
    std::int64_t named = 0;
    for (const Column& c : columns) {
        SCOPED_TRACE((c.records + QLatin1Char('.') + c.id + QLatin1Char(' ') + c.text).toStdString());
        const QString kinds = QStringLiteral("(%1)").arg(c.only)
                            + (c.records == QLatin1String("tb_Financy_Sett") && c.text == QLatin1String("strSettType")
                                   ? QStringLiteral(" AND x.strSettType IS NOT '销售结算'")
                                   : QString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*), coalesce(min(x.ID), 0) FROM %1 x WHERE %2 AND coalesce(x.%3, '') <> '' "
                                       "AND coalesce(x.%4, 0) = 0")
                            .arg(c.records, kinds, c.text, c.id)),
                  none)
            << "records keeping a text with no ID";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*), coalesce(min(x.ID), 0) FROM %1 x JOIN %2 e ON e.ID = x.%3 WHERE %4 "
                                       "AND x.%5 IS NOT e.%6 COLLATE BINARY")
                            .arg(c.records, c.entry, c.id, kinds, c.text, c.of)),
                  none)
            << "records keeping another text than their entry's";
        qbenchdb::RawStatement rows(*db, QStringLiteral("SELECT count(*) FROM %1 x WHERE %2 AND coalesce(x.%3, 0) <> 0")
                                             .arg(c.records, kinds, c.id).toUtf8().constData());
        if (rows.Step()) named += rows.Int(0);
    }
    EXPECT_GT(named, 0);
    // A sales settlement names no settlement type.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*), coalesce(min(ID), 0) FROM tb_Financy_Sett WHERE strSettType = '销售结算' "
                                   "AND coalesce(lngSettTypeID, 0) <> 0")),
              none);
}

// A record names the entries its related records name: the file's rules
// copy an entry's text onto a record written with its ID, so a record
// given another entry's ID would still read true beside it; what the
// records it stands with name shows it.
TEST_F(BenchDb, EveryRecordNamesWhatItsRelatedRecordsName)
{
    const struct {
        const char* what;
        const char* sql;   // the records that differ
    } cases[] = {
        {"a vehicle's make is its model's",
         "SELECT a.ID FROM tb_client_auto a LEFT JOIN tb_sys_model m ON m.ID = a.lngModelID WHERE a.lngMakeID IS NOT m.sys_make_ID"},
        {"an order's make, model and colour are its vehicle's",
         "SELECT w.ID FROM tb_Work_Main w LEFT JOIN tb_client_auto a ON a.ID = w.client_auto_ID WHERE a.ID IS NULL "
         "OR w.lngMakeID IS NOT a.lngMakeID OR w.lngModelID IS NOT a.lngModelID OR w.lngColorID IS NOT a.lngColorID"},
        {"an estimate's owner, make, model and colour are its vehicle's",
         "SELECT v.ID FROM tb_value_main v LEFT JOIN tb_client_auto a ON a.ID = v.lngAutoID WHERE a.ID IS NULL "
         "OR v.lngOwnerID IS NOT a.client_owner_ID OR v.lngMakeID IS NOT a.lngMakeID OR v.lngModelID IS NOT a.lngModelID "
         "OR v.lngColorID IS NOT a.lngColorID"},
        {"a bill line's make and model are its part's",
         "SELECT l.ID FROM (SELECT ID, lngPartId, lngMakeID, lngModelID FROM tb_Bill_InList UNION ALL "
         "SELECT ID, lngPartId, lngMakeID, lngModelID FROM tb_Bill_OutList UNION ALL "
         "SELECT ID, lngPartId, lngMakeID, lngModelID FROM tb_Bill_MoveList) l LEFT JOIN tb_dict_part p ON p.ID = l.lngPartId "
         "WHERE p.ID IS NULL OR l.lngMakeID IS NOT p.sys_Make_ID OR l.lngModelID IS NOT p.sys_model_ID"},
        {"an estimate's part line names its part, and its make and model",
         "SELECT l.ID FROM tb_value_part l LEFT JOIN tb_dict_part p ON p.ID = l.lngPartID WHERE p.ID IS NULL "
         "OR l.lngMakeID IS NOT p.sys_Make_ID OR l.lngModelID IS NOT p.sys_model_ID"},
        {"a labour line's item type is its labour item's",
         "SELECT l.ID FROM (SELECT ID, lngItemId, lngItemTypeID FROM tb_Work_Item UNION ALL "
         "SELECT ID, lngItemId, lngItemTypeID FROM tb_value_item) l LEFT JOIN tb_dict_item d ON d.ID = l.lngItemId "
         "WHERE d.ID IS NULL OR l.lngItemTypeID IS NOT d.sys_itemType_ID"},
        {"a labour line's fault is its order's",
         "SELECT i.ID FROM tb_Work_Item i JOIN tb_Work_Abort f ON f.work_main_ID = i.work_main_ID WHERE i.lngAbortID IS NOT f.lngAbortID"},
    };
    auto db = Open();
    for (const auto& c : cases) {
        const std::string sql = std::string("SELECT count(*), coalesce(min(ID), 0) FROM (") + c.sql + ")";
        qbenchdb::RawStatement st(*db, sql.c_str());
        ASSERT_TRUE(st.Step()) << c.what;
        EXPECT_EQ(st.Int(0), 0) << c.what << ", first ID " << st.Int(1);
    }
}

// Users' names are unique, as the program keeps them: at this seed two of
// the users the generator makes drew one name.
TEST(BenchDbSeeds, EveryUserHasANameOfTheirOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed755.db"));
    Generate(path, 755);
    auto db = qdb::Connection::Open(path, qdb::DatabaseKey());
    {
        qbenchdb::RawStatement names(*db, "SELECT count(*), count(DISTINCT strName) FROM tb_sys_user");
        ASSERT_TRUE(names.Step());
        EXPECT_EQ(names.Int(0), 6);
        EXPECT_EQ(names.Int(1), 6);
    }
    EXPECT_EQ(BenchCheck::Check(*db), QStringList());
}

TEST_F(BenchDb, NeverWritesOverAnExistingFile)
{
    QFile file(s_path);
    const qint64 size = file.size();
    EXPECT_THROW(Generate(s_path, 7), std::runtime_error);
    EXPECT_EQ(QFile(s_path).size(), size);
    auto db = Open();
    EXPECT_EQ(Rows(BenchCheck::CountRows(*db), QStringLiteral("tb_Work_Main")), 120);
}

// The file is written under a working name beside the one asked for and
// takes that name only when whole: while it is written (so after a kill)
// no file has the name asked for; a run that fails leaves nothing.
TEST_F(BenchDb, TakesTheNameAskedForOnlyWhenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whole.db"));
    qbenchdb::GeneratorOptions options;
    options.scale = 0.001;
    options.seed = 7;
    options.password = QStringLiteral("bench");
    options.hashIterations = 1000;
    QStringList seen;
    options.progress = [&](const QString&) {
        if (seen.isEmpty()) seen = QDir(dir.path()).entryList(QDir::Files);
    };
    BenchGenerator::Generate(path, options);
    ASSERT_EQ(seen.size(), 1) << seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("whole.db.writing-"))) << seen.first().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("whole.db")});
    EXPECT_EQ(Rows(BenchCheck::CountRows(*qdb::Connection::Open(path, qdb::DatabaseKey())), QStringLiteral("tb_Work_Main")), 120);

    const QString failed = dir.filePath(QStringLiteral("failed.db"));
    options.progress = [](const QString&) { throw std::runtime_error("stopped"); };
    EXPECT_THROW(BenchGenerator::Generate(failed, options), std::runtime_error);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("whole.db")});
}

// At this scale and seed a receipt is taken back (one piece, 2020-06) in
// a month whose other pieces in came back from repair orders: the moving
// average leaves returns out, so taking back the one piece received would
// divide by nothing. The run completes and keeps every rule.
TEST(BenchDbSeeds, ATakeBackNeverEmptiesTheMonthsReceipts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed36.db"));
    qbenchdb::GeneratorOptions options;
    options.scale = 0.003;
    options.seed = 36;
    options.password = QStringLiteral("bench");
    options.hashIterations = 1000;
    ASSERT_NO_THROW(BenchGenerator::Generate(path, options));
    EXPECT_EQ(BenchCheck::Check(*qdb::Connection::Open(path, qdb::DatabaseKey())), QStringList());
}

TEST_F(BenchDb, OneSeedOneDatabase)
{
    QTemporaryDir dir;
    const QString again = dir.filePath(QStringLiteral("again.db"));
    const QString other = dir.filePath(QStringLiteral("other.db"));
    Generate(again, 7);
    Generate(other, 8);
    auto first = Open();
    auto second = qdb::Connection::Open(again, qdb::DatabaseKey());
    auto third = qdb::Connection::Open(other, qdb::DatabaseKey());
    EXPECT_EQ(BenchCheck::CountRows(*first), BenchCheck::CountRows(*second));
    int differing = 0;
    for (const QString& table : {QStringLiteral("tb_client_owner"), QStringLiteral("tb_dict_part"), QStringLiteral("tb_Work_Main"),
                                 QStringLiteral("tb_Financy_Sett"), QStringLiteral("tb_Bill_OutList"), QStringLiteral("tb_Part_IOS")}) {
        EXPECT_EQ(BenchCheck::TableChecksum(*first, table), BenchCheck::TableChecksum(*second, table)) << table.toStdString();
        differing += BenchCheck::TableChecksum(*first, table) != BenchCheck::TableChecksum(*third, table);
    }
    // Another seed is another workshop: the checksums see the difference.
    EXPECT_EQ(differing, 6);
}

// Parts asked for beyond the workshop's own are an imported catalogue:
// each with a model, one empty stock row in the main store and no ledger,
// while the workshop's own history stays the one made without them.
TEST_F(BenchDb, CatalogueComesBesideTheSameHistory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.db"));
    qbenchdb::GeneratorOptions options;
    options.scale = 0.001;
    options.seed = 7;
    options.partCount = 140;
    options.password = QStringLiteral("bench");
    options.hashIterations = 1000;
    BenchGenerator::Generate(path, options);
    auto plain = Open();
    auto db = qdb::Connection::Open(path, qdb::DatabaseKey());
    EXPECT_EQ(BenchCheck::Check(*db), QStringList());
    const qbenchdb::RowCounts before = BenchCheck::CountRows(*plain);
    const qbenchdb::RowCounts after = BenchCheck::CountRows(*db);
    const std::int64_t own = Rows(before, QStringLiteral("tb_dict_part"));
    ASSERT_LT(own, 140);
    EXPECT_EQ(Rows(after, QStringLiteral("tb_dict_part")), 140);
    EXPECT_EQ(Rows(after, QStringLiteral("tb_Part_StorStru")), Rows(before, QStringLiteral("tb_Part_StorStru")) + 140 - own);
    for (const QString& table : {QStringLiteral("tb_Work_Main"), QStringLiteral("tb_Bill_OutList"), QStringLiteral("tb_Part_IOS"),
                                 QStringLiteral("tb_Financy_Sett")})
        EXPECT_EQ(BenchCheck::TableChecksum(*plain, table), BenchCheck::TableChecksum(*db, table)) << table.toStdString();
    const auto count = [&](const char* sql) {
        qbenchdb::RawStatement st(*db, sql);
        return st.Step() ? st.Int(0) : -1;
    };
    // The catalogue's parts: the ids after the workshop's own.
    char sql[400];
    std::snprintf(sql, sizeof sql,
                  "SELECT count(*) FROM tb_dict_part p JOIN tb_sys_model m ON m.ID = p.sys_model_ID AND m.strModel = p.strModel "
                  "JOIN tb_Part_StorStru s ON s.lngPartID = p.ID AND s.lngDepoID = 1 AND s.dblQuanLeft = 0 WHERE p.ID > %lld",
                  static_cast<long long>(own));
    EXPECT_EQ(count(sql), 140 - own);
    std::snprintf(sql, sizeof sql,
                  "SELECT count(*) FROM tb_Part_StorStru WHERE lngPartID > %lld AND lngDepoID <> 1 UNION ALL "
                  "SELECT count(*) FROM tb_Part_IOS WHERE lngPartID > %lld",
                  static_cast<long long>(own), static_cast<long long>(own));
    qbenchdb::RawStatement others(*db, sql);
    while (others.Step()) EXPECT_EQ(others.Int(0), 0);
    EXPECT_EQ(count("SELECT count(DISTINCT strCode) FROM tb_dict_part"), 140);
}

// Repairs are settled under the type the program ships as its default, so
// the reports that look for ordinary settlements find them.
TEST_F(BenchDb, RepairsAreSettledUnderTheShippedDefaultType)
{
    auto db = Open();
    const auto count = [&](const QString& sql) {
        auto rs = db->Query(sql, qdb::RecordsetKind::ForwardReadOnly);
        return rs->Eof() ? -1 : rs->Value(0).toLong();
    };
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tb_sys_settType")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tb_sys_settType WHERE ID = 1 AND strSettName = '普通结算' "
                                   "AND strIsDefault = '是' AND dblTimePric = 80")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tb_Financy_Sett WHERE strSettType NOT IN ('普通结算', '销售结算') "
                                   "OR (strSettType = '普通结算' AND dblTimePric <> 80)")),
              0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM tb_Financy_Sett WHERE strSettType = '普通结算'")), 0);
    // What the debts report asks for.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM view_workSett WHERE strSettType = '普通结算' AND dblWillPay <> 0")), 0);
}

// A stock-take loss bill of depot 1 without lines, dated in the depot's
// open month and numbered next in it: unaudited (state 1) as the
// stock-take leaves it when nothing was short, or audited (state 2).
QByteArray EmptyLossBill(int state)
{
    return QByteArray("INSERT INTO tb_Bill_Out (intTranType, intBillType, strSeqWater, strType, dtmBillDate, dtmimpoDate, "
                      "dtmChecDate, strChecker, intState, intNowYear, intNowMont, lngDepotId, strSelfName, strRemark) "
                      "SELECT 5, 2, 'PD' || ym || printf('%04d', coalesce((SELECT max(CAST(substr(strSeqWater, 9, 4) AS INTEGER)) "
                      "FROM tb_Bill_Out WHERE strSeqWater LIKE 'PD' || ym || '%'), 0) + 1), '盘亏出库', dt, dt, ")
           + QByteArray(state == 1 ? "'', '', 1, 0, 0, " : "dt, '库管员', 2, y, m, ")
           + QByteArray("1, depot, '盘亏出库' FROM (SELECT printf('%04d%02d', intCurrYear, intCurrMont) AS ym, "
                        "printf('%04d-%02d-28', intCurrYear, intCurrMont) AS dt, intCurrYear AS y, intCurrMont AS m, strDepot AS depot "
                        "FROM tb_sys_Depot WHERE ID = 1)");
}

struct Planted {
    const char* what;
    QByteArray sql;
    const char* rule;   // the rules broken, by '|'
};

// Each change breaks one rule; the check names it. The change is undone after.
TEST_F(BenchDb, CheckFindsPlantedInconsistencies)
{
    const Planted cases[] = {
        {"stock row off its ledger",
         "UPDATE tb_Part_StorStru SET dblQuanLeft = dblQuanLeft + 1 WHERE ID = (SELECT min(ID) FROM tb_Part_StorStru WHERE dblQuanLeft > 0)",
         "库存数量与当前月度帐不符"},
        {"settled order without its settlement",
         "DELETE FROM tb_Financy_Sett WHERE ID = (SELECT min(ID) FROM tb_Financy_Sett WHERE strSettType <> '销售结算')",
         "已结算委托书无结算单|记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett"},
        {"ledger row off the audited bills",
         "UPDATE tb_Part_IOS SET curAmouOut = curAmouOut + 1 WHERE ID = (SELECT min(ID) FROM tb_Part_IOS WHERE dblQuanOut > 0)",
         "月度帐与已审核单据不符"},
        // A receipt line whose amount is not its quantity × price to the
        // cent; the ledger and the bill's sums take the amount as it stands.
        {"line amount off its quantity times its price",
         "UPDATE tb_Bill_InList SET curPrice = curPrice + 0.01 WHERE ID = (SELECT min(l.ID) FROM tb_Bill_InList l JOIN tb_Bill_In h "
         "ON h.ID = l.lngBillId WHERE h.intState = 2 AND h.intTranType = 1)",
         "单据明细金额不等于数量乘单价"},
        {"cost off the month's receipts",
         "UPDATE tb_Part_StorStru SET curPricCost = curPricCost + 0.0001 WHERE ID = (SELECT min(ID) FROM tb_Part_StorStru "
         "WHERE curPricCost > 0)",
         "移动平均成本或出库价与月度帐不符"},
        // A stock bill's number may follow a gap, never repeat one of its month.
        {"two stock bills of one month with one number",
         "UPDATE tb_Bill_In SET strSeqWater = (SELECT a.strSeqWater FROM tb_Bill_In a WHERE a.ID < tb_Bill_In.ID AND "
         "substr(a.strSeqWater, 1, 8) = substr(tb_Bill_In.strSeqWater, 1, 8) ORDER BY a.ID DESC LIMIT 1) WHERE ID = "
         "(SELECT min(b.ID) FROM tb_Bill_In b WHERE b.strSeqWater <> '' AND EXISTS (SELECT 1 FROM tb_Bill_In a WHERE "
         "a.ID < b.ID AND substr(a.strSeqWater, 1, 8) = substr(b.strSeqWater, 1, 8)))",
         "单据号 tb_Bill_In 格式或顺序"},
        {"gap in the order numbers",
         "UPDATE tb_Work_Main SET strWorkNumb = substr(strWorkNumb, 1, 8) || '0099' WHERE ID = (SELECT max(ID) FROM tb_Work_Main)",
         "委托书号 strWorkNumb 格式或顺序"},
        // A promised finish past the last day generated once lost its date.
        {"finish time without its date",
         "UPDATE tb_Work_Main SET dtmFinish = ' 12:56:32' WHERE ID = (SELECT max(ID) FROM tb_Work_Main)",
         "委托书时间不完整"},
        {"money with five decimals",
         "UPDATE tb_financy_pay SET curPaySum = curPaySum + 0.00001 WHERE ID = 1", "金额超过两位小数 tb_financy_pay.curPaySum"},
        {"receipt without its cost total",
         "UPDATE tb_Bill_In SET curCostSum = 0 WHERE ID = (SELECT min(ID) FROM tb_Bill_In WHERE intTranType = 1 AND curCostSum > 0)",
         "单据金额合计与明细不符"},
        {"audited bill without lines", EmptyLossBill(2), "已审核单据无明细"},
        // A part deleted beneath its stock, its ledger, its bills' lines and
        // the estimates naming it.
        {"part deleted beneath its stock, ledger, bill and estimate lines",
         "DELETE FROM tb_dict_part WHERE ID = (SELECT min(l.lngPartId) FROM tb_Bill_InList l JOIN tb_Part_StorStru s "
         "ON s.lngPartID = l.lngPartId JOIN tb_Part_IOS i ON i.lngPartID = l.lngPartId)",
         "记录所指的条目不存在 tb_work_part.dict_part_ID → tb_dict_part|记录所指的条目不存在 tb_Bill_InList.lngPartId → tb_dict_part|"
         "记录所指的条目不存在 tb_Bill_OutList.lngPartId → tb_dict_part|记录所指的条目不存在 tb_Bill_MoveList.lngPartId → tb_dict_part|"
         "记录所指的条目不存在 tb_Part_StorStru.lngPartID → tb_dict_part|记录所指的条目不存在 tb_Part_IOS.lngPartID → tb_dict_part|"
         "记录所指的条目不存在 tb_value_part.lngPartID → tb_dict_part"},
    };
    auto db = Open();
    for (const Planted& c : cases) {
        db->Begin();
        // Written as a program that keeps no rule of the file would: its rules stand aside for
        // the write alone.
        {
            const qdb::TriggersOff off(db->handle());
            ASSERT_EQ(sqlite3_exec(db->handle(), c.sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        }
        ASSERT_EQ(sqlite3_changes(db->handle()), 1) << c.what;
        const QStringList problems = BenchCheck::Check(*db);
        db->Rollback();
        const QStringList rules = QString::fromUtf8(c.rule).split(QLatin1Char('|'));
        ASSERT_EQ(problems.size(), rules.size()) << c.what << ": " << problems.join(QLatin1Char('\n')).toStdString();
        for (const QString& rule : rules)
            EXPECT_TRUE(std::any_of(problems.cbegin(), problems.cend(), [&](const QString& p) { return p.startsWith(rule + u':'); }))
                << c.what << ": " << rule.toStdString() << " in " << problems.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(BenchCheck::Check(*db), QStringList());
}

// What the stock routines may leave behind breaks no rule: a month-end
// while bills of the closed month are unaudited, and a stock-take's bills
// as it writes them (no cost total; an empty bill when nothing differed).
TEST_F(BenchDb, CheckAcceptsWhatTheStockRoutinesLeave)
{
    struct Allowed {
        const char* what;
        QByteArray sql;
        const char* precondition;   // counts what the case relies on
    };
    const Allowed cases[] = {
        {"month-end with an unaudited bill of the closed month",
         EmptyLossBill(1) + "; INSERT INTO tb_Part_IOS (lngDepoId, lngPartID, intCurrYear, intCurrMonth, dblQuanInit, dblQuanLeft, dblQuanFact, "
         "intAmouCostLeft) SELECT i.lngDepoId, i.lngPartID, d.intCurrYear + (d.intCurrMont = 12), d.intCurrMont % 12 + 1, i.dblQuanLeft, "
         "i.dblQuanLeft, i.dblQuanLeft, i.intAmouCostLeft FROM tb_Part_IOS i JOIN tb_sys_Depot d ON d.ID = i.lngDepoId "
         "AND i.intCurrYear = d.intCurrYear AND i.intCurrMonth = d.intCurrMont; "
         "UPDATE tb_sys_Depot SET intCurrYear = intCurrYear + (intCurrMont = 12), intCurrMont = intCurrMont % 12 + 1",
         "SELECT 1"},
        {"stock-take bills without a cost total",
         "UPDATE tb_Bill_In SET curCostSum = 0 WHERE intTranType = 4; UPDATE tb_Bill_Out SET curCostSum = 0 WHERE intTranType = 5",
         "SELECT (SELECT count(*) FROM tb_Bill_In WHERE intTranType = 4 AND curCostSum > 0) * "
         "(SELECT count(*) FROM tb_Bill_Out WHERE intTranType = 5 AND curCostSum > 0)"},
        {"empty unaudited loss bill", EmptyLossBill(1), "SELECT 1"},
    };
    auto db = Open();
    for (const Allowed& c : cases) {
        {
            auto rs = db->Query(QString::fromUtf8(c.precondition), qdb::RecordsetKind::ForwardReadOnly);
            ASSERT_GT(rs->Value(0).toLong(), 0) << c.what;
        }
        db->Begin();
        // Written as a program that keeps no rule of the file would: its rules stand aside for
        // the write alone.
        {
            const qdb::TriggersOff off(db->handle());
            ASSERT_EQ(sqlite3_exec(db->handle(), c.sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        }
        ASSERT_GT(sqlite3_changes(db->handle()), 0) << c.what;
        const QStringList problems = BenchCheck::Check(*db);
        db->Rollback();
        EXPECT_EQ(problems, QStringList()) << c.what;
    }
}

TEST_F(BenchDb, ToolExitCodeTellsWhetherRulesHold)
{
    auto run = [](const QString& path, QString& output) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        qv::test::BoundChildCpu(process, 60);
        process.start(QDir(qv::test::ProgramDir()).filePath(QStringLiteral("benchdb")), {QStringLiteral("--check"), path});
        if (!qv::test::WaitForChild(process, 60).isEmpty()) return -1;
        output = QString::fromUtf8(process.readAll());
        return process.exitCode();
    };
    QString output;
    EXPECT_EQ(run(s_path, output), 0) << output.toStdString();

    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.db"));
    ASSERT_TRUE(QFile::copy(s_path, broken));
    {
        auto db = qdb::Connection::Open(broken, qdb::DatabaseKey());
        ASSERT_EQ(sqlite3_exec(db->handle(),
                               "DELETE FROM tb_Financy_Sett WHERE ID = (SELECT min(ID) FROM tb_Financy_Sett "
                               "WHERE strSettType <> '销售结算')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    EXPECT_EQ(run(broken, output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("已结算委托书无结算单"))) << output.toStdString();

    // A file of an earlier build is reported as older, and left as it was.
    const QString older = dir.filePath(QStringLiteral("older.db"));
    ASSERT_TRUE(QFile::copy(s_path, older));
    {
        auto db = qdb::Connection::Open(older, qdb::DatabaseKey());
        ASSERT_EQ(sqlite3_exec(db->handle(), "PRAGMA user_version = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(run(older, output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("rule of every file | 数据库版本不是本程序的版本: 1 (文件版本 0 早于本程序的版本")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("已升级到本程序的数据库版本"))) << output.toStdString();
    auto db = qdb::Connection::Open(older, qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
    EXPECT_EQ(qdb::FileSchemaVersion(*db), 0);
}

// benchdb --check of a file of each version and maker: read only, nothing
// made beside it and its bytes as they were; an older file named with its
// version and what its upgrade would change, its rows asked as the upgrade
// leaves them (lines marked 升级后); a later build's file and a file of
// another program named as such, their rows not asked; the generator's
// habits asked only of a file it alone wrote.
TEST_F(BenchDb, TheCheckAnswersEveryVersionAndMakerReadingOnly)
{
    QTemporaryDir dir;
    const auto made = [&](const QString& name) {
        const QString path = QDir(dir.filePath(name)).filePath(QStringLiteral("Qorvane.db"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    };
    const auto raw = [](const QString& path, const char* sql) {
        auto db = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::CreateIfMissing);
        ASSERT_EQ(sqlite3_exec(db->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db->handle());
    };
    // A new file as makedb of schema 4 left it: without the columns naming
    // entries by ID, the value a line took, and the rules and views made
    // from them (the upgrade makes all of these again).
    const auto version4 = [&](const QString& path) {
        qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000);
        auto db = qdb::Connection::Open(path, qdb::DatabaseKey());
        QStringList drop;
        {
            qdb::RawStatement st(*db, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                      "OR type = 'index' AND sql IS NOT NULL");
            while (st.Step()) drop << QStringLiteral("DROP %1 %2").arg(QString::fromUtf8(st.Text(0)), QString::fromUtf8(st.Text(1)));
        }
        const auto exec = [&](const QString& sql) {
            ASSERT_EQ(sqlite3_exec(db->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sql.toStdString() << ": " << sqlite3_errmsg(db->handle());
        };
        for (const QString& sql : drop) exec(sql);
        // The engine drops no column: the tables (empty in a new file) are
        // written again without them.
        QHash<QString, QStringList> later;
        for (const qdb::EntryUse& use : qdb::EntryUses)
            if (use.id && !later[QString::fromLatin1(use.records)].contains(QString::fromLatin1(use.id)))
                later[QString::fromLatin1(use.records)] << QString::fromLatin1(use.id);
        later[QStringLiteral("tb_Bill_OutList")] << QStringLiteral("curCostSum");
        later[QStringLiteral("tb_Bill_MoveList")] << QStringLiteral("curCostSum");
        exec(QStringLiteral("PRAGMA writable_schema = ON"));
        for (auto it = later.cbegin(); it != later.cend(); ++it) {
            {
                qdb::RawStatement rows(*db, QStringLiteral("SELECT count(*) FROM %1").arg(it.key()).toUtf8().constData());
                ASSERT_TRUE(rows.Step());
                ASSERT_EQ(rows.Int(0), 0) << it.key().toStdString();
            }
            QString sql;
            {
                qdb::RawStatement st(*db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                              .arg(it.key()).toUtf8().constData());
                ASSERT_TRUE(st.Step()) << it.key().toStdString();
                sql = QString::fromUtf8(st.Text(0));
            }
            QStringList lines;
            for (const QString& line : sql.split(QLatin1Char('\n'))) {
                const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
                if (!it.value().contains(name, Qt::CaseInsensitive) && !line.trimmed().startsWith(QStringLiteral("--")))
                    lines << line;
            }
            // The column before the closing bracket takes no comma.
            const int last = lines.size() - 2;
            ASSERT_GT(last, 0);
            const int comment = lines[last].indexOf(QStringLiteral("--"));
            QString column = comment < 0 ? lines[last] : lines[last].left(comment);
            if (column.trimmed().endsWith(QLatin1Char(',')))
                lines[last] = column.left(column.lastIndexOf(QLatin1Char(','))) + (comment < 0 ? QString() : lines[last].mid(comment));
            exec(QStringLiteral("UPDATE sqlite_master SET sql = '%1' WHERE type = 'table' AND name = '%2'")
                     .arg(lines.join(QLatin1Char('\n')).replace(QLatin1Char('\''), QStringLiteral("''")), it.key()));
        }
        exec(QStringLiteral("PRAGMA writable_schema = OFF"));
        exec(QStringLiteral("PRAGMA user_version = 4"));
    };
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        int exitCode;
        std::vector<const char*> says;
        std::vector<const char*> never;
    } cases[] = {
        {"this build's makedb", [](const QString& path) { qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000); }, 0,
         {"benchdb --check: every rule holds", "not made by benchdb"}, {"升级后", "generator's habit |"}},
        {"schema 4's makedb", version4, 1,
         {"rule of every file | 数据库版本不是本程序的版本: 1 (文件版本 4 早于本程序的版本 10，程序打开时将升级：",
          "新列 tb_Work_Item.lngAbortID", "新列 tb_Bill_OutList.curCostSum", "a file of version 4, older than this build's 10"},
         {"no such column", "| 升级后 "}},
        {"schema 1's benchdb", [](const QString& path) {
             QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/benchdb/ReturnsAtOrderPrice.db"), path);
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
         }, 1,
         {"数据库版本不是本程序的版本: 1 (文件版本 1 早于本程序的版本 10", "benchdb --check: 升级后 ", "a file of version 1"},
         {"no such column", "not made by benchdb"}},
        {"this build's benchdb", [](const QString& path) { QFile::copy(s_path, path); }, 0,
         {"benchdb --check: every rule holds"}, {"not made by benchdb", "another program", "| 升级后 "}},
        // An order a clerk took in, its hand-over time not yet promised: a
        // habit of the generator's (every order of it has one) broken, no
        // rule of every file.
        {"this build's benchdb, then the program", [&](const QString& path) {
             QFile::copy(s_path, path);
             raw(path, "INSERT INTO tb_Work_Main (strWorkNumb, intStatus, dtmAccept) VALUES ('RO2099010001', 10, '2099-01-05 09:00:00')");
         }, 0,
         {"made by benchdb, then written by another program", "benchdb --check: every rule holds"}, {"generator's habit |"}},
        {"a later build", [&](const QString& path) {
             qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000);
             raw(path, "PRAGMA user_version = 11");
         }, 1,
         {"数据库版本不是本程序的版本: 1 (文件版本 11 晚于本程序的版本 10，本程序不能打开它)"}, {"升级后", "generator's habit |", "not made"}},
        {"another program's", [&](const QString& path) { raw(path, "CREATE TABLE notes (a)"); }, 1,
         {"数据库版本不是本程序的版本: 1 (文件不是本系统的数据库"}, {"升级后", "generator's habit |", "not made"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = made(QStringLiteral("case%1").arg(++n));
        c.make(path);
        // The file alone, at rest, as a program that closed it leaves it.
        for (const char* suffix : {"-wal", "-shm"}) ASSERT_FALSE(QFileInfo::exists(path + QLatin1String(suffix)));
        const auto bytes = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        qv::test::BoundChildCpu(tool, 120);
        tool.start(QDir(qv::test::ProgramDir()).filePath(QStringLiteral("benchdb")), {QStringLiteral("--check"), path});
        const QString ended = qv::test::WaitForChild(tool, 120);
        ASSERT_TRUE(ended.isEmpty()) << ended.toStdString();
        const QString output = QString::fromUtf8(tool.readAll());
        EXPECT_EQ(tool.exitCode(), c.exitCode) << output.toStdString();
        for (const char* said : c.says) EXPECT_TRUE(output.contains(QString::fromUtf8(said))) << said << "\n" << output.toStdString();
        for (const char* not_said : c.never)
            EXPECT_FALSE(output.contains(QString::fromUtf8(not_said))) << not_said << "\n" << output.toStdString();
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Qorvane.db")});
        EXPECT_EQ(bytes(), before);
    }
}

// A file the generator wrote before returns from repair orders came in at
// their issue cost (ReturnsAtOrderPrice.db: benchdb of commit 1fa913c,
// "benchdb <file> --scale 0.001 --seed 3" with QORVANE_ADMIN_PASSWORD=bench,
// a seed whose file returns one part whole and one in part): its returns are
// priced at the order's price, their cost the stock's of the day, and
// averaged into the cost. The check holds them to the rule they
// were written under and says which rule the file predates; one return of
// it priced at another price still breaks the rule.
TEST(BenchDbOlderFile, ReturnsAreCheckedByTheRuleTheyWereWrittenUnder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/benchdb/ReturnsAtOrderPrice.db"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Brought up to this build as the program does (the check only reads).
    qdb::Connection::Open(path, qdb::DatabaseKey());
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    qv::test::BoundChildCpu(tool, 120);
    tool.start(QDir(qv::test::ProgramDir()).filePath(QStringLiteral("benchdb")), {QStringLiteral("--check"), path});
    const QString ended = qv::test::WaitForChild(tool, 120);
    ASSERT_TRUE(ended.isEmpty()) << ended.toStdString();
    const QString output = QString::fromUtf8(tool.readAll());
    for (const QString& line : output.split(QLatin1Char('\n')).filter(QStringLiteral(" | ")))
        EXPECT_TRUE(BesidesOlderValueRows({line.section(QStringLiteral(" | "), 1)}).isEmpty()) << line.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("returns from repair orders were written before returns came in at their "
                                               "issue cost")))
        << output.toStdString();

    auto db = qdb::Connection::Open(path, qdb::DatabaseKey());
    {
        qbenchdb::RawStatement returns(*db, "SELECT count(*) FROM tb_Bill_In WHERE intTranType = 7 AND intState = 2");
        ASSERT_TRUE(returns.Step());
        ASSERT_GT(returns.Int(0), 0);
    }
    // A part of an order returned in part (fewer back than were issued):
    // the file is clean with it, and each amount of that return (its cost
    // the stock's cost of the day), or what the order keeps of the part, a
    // cent off breaks a rule. A return priced a
    // cent above the order's price is no longer of the older rule, and its
    // price is not its issue cost.
    std::string line, bill, kept;
    {
        qbenchdb::RawStatement partial(
            *db, "SELECT l.ID, h.ID, w.ID FROM tb_Bill_In h JOIN tb_Bill_InList l ON l.lngBillId = h.ID "
                 "JOIN tb_work_part w ON w.lngWorkMainID = h.lngBuddId AND w.dict_part_ID = l.lngPartId "
                 "WHERE h.intTranType = 7 AND h.intState = 2 AND l.dblAmount < (SELECT sum(il.dblAmount) FROM tb_Bill_Out ih "
                 "JOIN tb_Bill_OutList il ON il.lngBillId = ih.ID WHERE ih.intTranType = 3 AND ih.intState = 2 "
                 "AND ih.lngBuddId = h.lngBuddId AND il.lngPartId = l.lngPartId) ORDER BY l.ID LIMIT 1");
        ASSERT_TRUE(partial.Step()) << "the file holds no partial return";
        line = std::to_string(partial.Int(0));
        bill = std::to_string(partial.Int(1));
        kept = std::to_string(partial.Int(2));
    }
    EXPECT_EQ(BesidesOlderValueRows(BenchCheck::Check(*db)), QStringList());
    const struct {
        std::string change;
        const char* rule;
    } cents[] = {
        {"UPDATE tb_Bill_InList SET curSum = curSum + 0.01 WHERE ID = " + line +
             "; UPDATE tb_Bill_In SET curPaySum = curPaySum + 0.01 WHERE ID = " + bill,
         "委托书配件与领料退库单不符: 1 ("},
        {"UPDATE tb_Bill_InList SET curSum = curSum - 0.01, curCostSum = curCostSum - 0.01 WHERE ID = " + line +
             "; UPDATE tb_Bill_In SET curPaySum = curPaySum - 0.01 WHERE ID = " + bill,
         "月度帐与已审核单据不符: 1 ("},
        // The order's part written around the rule that keeps a settled order's
        // figures still, as another tool might.
        {"UPDATE tb_Work_Main SET intStatus = -intStatus WHERE ID = (SELECT lngWorkMainID FROM tb_work_part WHERE ID = " +
             kept + "); UPDATE tb_work_part SET curSum = curSum + 0.01 WHERE ID = " + kept +
             "; UPDATE tb_Work_Main SET intStatus = -intStatus WHERE ID = (SELECT lngWorkMainID FROM tb_work_part WHERE ID = " +
             kept + ")",
         "委托书配件与领料退库单不符: 1 ("},
        {"UPDATE tb_Bill_InList SET curPrice = curPrice + 0.01, curSum = round((curPrice + 0.01) * dblAmount, 2) WHERE ID = " +
             line + "; UPDATE tb_Bill_In SET curPaySum = (SELECT sum(curSum) FROM tb_Bill_InList WHERE lngBillId = " + bill +
             ") WHERE ID = " + bill,
         "维修退库价不等于领料成本: 1 ("},
        {"UPDATE tb_Bill_In SET curPaySum = curPaySum + 0.01 WHERE ID = " + bill, "单据金额合计与明细不符: 1 ("},
        {"UPDATE tb_Bill_InList SET curCostPric = curCostPric + 0.01 WHERE ID = " + line +
             "; UPDATE tb_Bill_In SET curCostSum = curCostSum + 0.01 WHERE ID = " + bill,
         "维修退库成本不等于当日库存成本: 1 ("},
    };
    for (const auto& c : cents) {
        SCOPED_TRACE(c.change);
        // Written as a program that keeps no rule of the file would: its rules stand aside for
        // the write alone.
        {
            const qdb::TriggersOff off(db->handle());
            ASSERT_EQ(sqlite3_exec(db->handle(), ("BEGIN; " + c.change).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const QStringList problems = BenchCheck::Check(*db);
        EXPECT_EQ(problems.filter(QString::fromUtf8(c.rule)).size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(sqlite3_exec(db->handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(BesidesOlderValueRows(BenchCheck::Check(*db)), QStringList());

    {
        // Written as a program that keeps no rule of the file would.
        const qdb::TriggersOff off(db->handle());
        ASSERT_EQ(sqlite3_exec(db->handle(),
                               "UPDATE tb_Bill_InList SET curPrice = curPrice + 0.01, curSum = curSum + 0.01 WHERE ID = "
                               "(SELECT min(l.ID) FROM tb_Bill_InList l JOIN tb_Bill_In h ON h.ID = l.lngBillId "
                               "WHERE h.intTranType = 7 AND h.intState = 2 AND l.dblAmount = 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_changes(db->handle()), 1);
    const QStringList problems = BenchCheck::Check(*db);
    EXPECT_TRUE(problems.filter(QStringLiteral("维修退库价不等于领料成本: 1 (")).size() == 1)
        << problems.join(QLatin1Char('\n')).toStdString();
}

// A return of the older rule came in at the stock's cost of the day, and a
// transfer into its depot that day may have come before it. On a return
// with nothing before it in its depot's month, a transfer of its day at
// another price makes that price the day's cost: the return at it is
// clean. A transfer of the day after came after it: the same return then
// breaks the rule.
TEST(BenchDbOlderFile, AReturnAtTheDaysCostWithATransferThatDayIsClean)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/benchdb/ReturnsAtOrderPrice.db"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = qdb::Connection::Open(path, qdb::DatabaseKey());
    std::string line, part, depot, year, month, day, nextDay, cost;
    {
        qbenchdb::RawStatement first(
            *db, "SELECT l.ID, l.lngPartId, h.lngDepotId, h.intNowYear, h.intNowMont, h.dtmChecDate, l.curCostPric + 1.25, "
                 "date(h.dtmChecDate, '+1 day') || substr(h.dtmChecDate, 11) "
                 "FROM tb_Bill_In h JOIN tb_Bill_InList l ON l.lngBillId = h.ID "
                 "WHERE h.intTranType = 7 AND h.intState = 2 AND abs(l.curPrice - l.curCostPric) > 0.00005 "
                 "AND NOT EXISTS (SELECT 1 FROM tb_Bill_InList li JOIN tb_Bill_In hi ON hi.ID = li.lngBillId WHERE li.lngPartId = l.lngPartId "
                 "AND hi.intState = 2 AND hi.lngDepotId = h.lngDepotId AND hi.intNowYear = h.intNowYear AND hi.intNowMont = h.intNowMont "
                 "AND hi.ID < h.ID) "
                 "AND NOT EXISTS (SELECT 1 FROM tb_Bill_MoveList ml JOIN tb_Bill_Move mh ON mh.ID = ml.lngBillId WHERE ml.lngPartId = l.lngPartId "
                 "AND mh.intState = 2 AND mh.lngBuddId = h.lngDepotId AND mh.intNowYear = h.intNowYear AND mh.intNowMont = h.intNowMont "
                 "AND mh.dtmChecDate <= h.dtmChecDate) "
                 "AND EXISTS (SELECT 1 FROM tb_Part_IOS i WHERE i.lngPartID = l.lngPartId AND i.lngDepoId = h.lngDepotId "
                 "AND i.intCurrYear * 100 + i.intCurrMonth < h.intNowYear * 100 + h.intNowMont AND i.dblQuanIn > 0) "
                 "ORDER BY l.ID LIMIT 1");
        // Its depot's month had nothing of the part before it, an earlier month some.
        ASSERT_TRUE(first.Step()) << "the file holds no return of the older rule first in its depot's month";
        ASSERT_FALSE(first.IsNull(7)) << first.Text(5);
        for (auto [field, column] : {std::pair{&line, 0}, {&part, 1}, {&depot, 2}, {&year, 3}, {&month, 4}, {&cost, 6}})
            *field = first.Text(column);
        day = first.Text(5);
        nextDay = first.Text(7);
    }
    ASSERT_EQ(BesidesOlderValueRows(BenchCheck::Check(*db)), QStringList());
    for (const auto& [when, broken] : {std::pair{day, false}, {nextDay, true}}) {
        SCOPED_TRACE(when);
        const std::string change =
            "BEGIN; INSERT INTO tb_Bill_Move (strSeqWater, intState, lngBuddId, intNowYear, intNowMont, dtmChecDate, curPaySum) "
            "VALUES ('DB-1', 2, " + depot + ", " + year + ", " + month + ", '" + when + "', 4 * " + cost + "); "
            "INSERT INTO tb_Bill_MoveList (lngBillId, lngPartId, dblAmount, curSum) VALUES (last_insert_rowid(), " + part +
            ", 4, 4 * " + cost + "); UPDATE tb_Bill_InList SET curCostPric = " + cost + " WHERE ID = " + line;
        // Written as a program that keeps no rule of the file would: its rules stand aside for
        // the write alone.
        {
            const qdb::TriggersOff off(db->handle());
            ASSERT_EQ(sqlite3_exec(db->handle(), change.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db->handle());
        }
        const QStringList problems = BenchCheck::Check(*db);
        EXPECT_EQ(problems.filter(QStringLiteral("维修退库成本不等于当日库存成本: 1 (")).size(), broken ? 1 : 0)
            << problems.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(sqlite3_exec(db->handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    }
}

// --parts sizes the catalogue apart from the scale, and the rules hold at
// that size; a count that is not a whole number from 1 gets the usage,
// which names the option.
TEST_F(BenchDb, ToolMakesTheCatalogueSizeAsked)
{
    QTemporaryDir dir;
    auto run = [](const QStringList& args, QString& output) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QORVANE_ADMIN_PASSWORD"), QStringLiteral("bench"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        qv::test::BoundChildCpu(process, 120);
        process.start(QDir(qv::test::ProgramDir()).filePath(QStringLiteral("benchdb")), args);
        if (!qv::test::WaitForChild(process, 120).isEmpty()) return -1;
        output = QString::fromUtf8(process.readAll());
        return process.exitCode();
    };
    QString output;
    const QString path = dir.filePath(QStringLiteral("catalogue.db"));
    ASSERT_EQ(run({path, QStringLiteral("--scale"), QStringLiteral("0.001"), QStringLiteral("--parts"), QStringLiteral("77")},
                  output),
              0)
        << output.toStdString();
    {
        auto db = qdb::Connection::Open(path, qdb::DatabaseKey());
        EXPECT_EQ(Rows(BenchCheck::CountRows(*db), QStringLiteral("tb_dict_part")), 77);
        EXPECT_EQ(BesidesOlderValueRows(BenchCheck::Check(*db)), QStringList());
    }
    for (const char* bad : {"0", "-5", "many"}) {
        EXPECT_EQ(run({dir.filePath(QStringLiteral("bad.db")), QStringLiteral("--parts"), QString::fromLatin1(bad)}, output), 2)
            << bad;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad.db")))) << bad;
    }
    EXPECT_EQ(run({QStringLiteral("--help")}, output), 2);
    EXPECT_TRUE(output.contains(QStringLiteral("[--parts N]"))) << output.toStdString();
}

TEST_F(BenchDb, SupportTimesTheSameWorkBothWays)
{
    auto db = qbenchdb::OpenBenchDatabase(s_path);
    std::int64_t ours = 0, raw = 0;
    const qbenchdb::Timing viaLayer = qbenchdb::TimeRuns([&] {
        auto rs = db->Query(QStringLiteral("SELECT ID FROM tb_Work_Item WHERE dblAssiTime > ?"), qdb::RecordsetKind::ForwardReadOnly,
                            {qv::Variant(0.0)});
        ours = rs->RecordCount();
    }, 3);
    const qbenchdb::Timing viaEngine = qbenchdb::TimeRuns([&] {
        qbenchdb::RawStatement st(*db, "SELECT ID FROM tb_Work_Item WHERE dblAssiTime > ?");
        st.Bind(1, 0.0);
        raw = 0;
        while (st.Step()) ++raw;
    }, 3);
    EXPECT_GT(raw, 0);
    EXPECT_EQ(ours, raw);
    for (const qbenchdb::Timing& t : {viaLayer, viaEngine}) {
        EXPECT_EQ(t.runs, 3);
        EXPECT_GT(t.minMs, 0);
        EXPECT_LE(t.minMs, t.medianMs);
    }
    EXPECT_GT(qbenchdb::PrintComparison("work items", viaLayer, viaEngine, 3), 0);

    // The untimed step comes before every run, the warm-up's included.
    QString order;
    qbenchdb::TimeRuns([&] { order += u'w'; }, 2, [&] { order += u'p'; });
    EXPECT_EQ(order, QStringLiteral("pwpwpw"));
}

// An order promised a day or more past the last generated day: its date is
// counted on from the first day, the last day of the table and the first
// beyond it alike.
TEST(BenchCalendar, ADayPastTheLastGeneratedOneIsCountedOn)
{
    const int days = BenchGenerator::GeneratedDays();
    ASSERT_EQ(BenchGenerator::DayText(days - 1), QStringLiteral("2024-12-31"));
    for (int day : {0, days - 1, days, days + 1, days + 40})
        EXPECT_EQ(BenchGenerator::DayText(day), QDate(2015, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"))) << day;
}

TEST(BenchSupport, TheMedianOfAnEvenCountIsTheMeanOfItsTwoMiddleRuns)
{
    const struct {
        std::vector<double> ms;
        double min;
        double median;
    } cases[] = {
        {{5}, 5, 5},
        {{4, 1, 3}, 1, 3},
        {{4, 1, 3, 2}, 1, 2.5},
    };
    for (const auto& c : cases) {
        const qbenchdb::Timing t = qbenchdb::TimingOf(c.ms);
        EXPECT_EQ(t.minMs, c.min);
        EXPECT_EQ(t.medianMs, c.median);
        EXPECT_EQ(t.runs, static_cast<int>(c.ms.size()));
    }
}

TEST(BenchSupport, AComparisonClearsMetOnlyWhenItsRatioIsAboveItsGoal)
{
    const qbenchdb::Timing ours{8, 10, 3};
    const qbenchdb::Timing raw{3, 4, 3};   // ratio 2.5
    const struct {
        double goal;
        bool before;
        bool after;
    } cases[] = {
        {2.5, true, true},     // the ratio at its goal meets it
        {2.49, true, false},
        {3, false, false},     // a met goal does not undo an earlier miss
    };
    for (const auto& c : cases) {
        bool met = c.before;
        EXPECT_DOUBLE_EQ(qbenchdb::PrintComparison("case", ours, raw, c.goal, &met), 2.5);
        EXPECT_EQ(met, c.after) << c.goal;
    }
}

} // namespace
