// A database file made by an earlier build, opened by this one: brought up
// to this build's schema once, a copy of it as it was kept beside it, and
// one made by a later build refused untouched. The earlier build's file is
// made from a new one by PreviousSchema.sql.

#include "tools/makedb/CreateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/EntryTriggers.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <sqlite3.h>

using qdb::Connection;

namespace {

constexpr int FastIterations = 1000;

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Exec(Connection& conn, const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(conn.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    ASSERT_EQ(rc, SQLITE_OK) << (message ? message : "");
}

// The rows of a statement, each row's columns joined by blanks.
QStringList Rows(Connection& conn, const QString& sql)
{
    QStringList rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn.handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(conn.handle());
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))).simplified();
        rows << row.join(QLatin1Char(' '));
    }
    sqlite3_finalize(st);
    return rows;
}

QString Scalar(Connection& conn, const QString& sql) { return Rows(conn, sql).value(0); }

// Every table, index and view with its text, in one comparable list.
QStringList SchemaOf(Connection& conn)
{
    return Rows(conn, QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type, name"));
}

// The upgrade's notes before the rows its rules refuse (told after them,
// under their heading, when the file holds any).
QStringList NotesBeforeTheRules(const QStringList& notes)
{
    QStringList before;
    for (const QString& note : notes) {
        if (note.contains(QStringLiteral("数据库规则不允许的记录"))) break;
        before << note;
    }
    return before;
}

// The issue view's lines of the audited transfer the earlier file holds.
const QString TransferLines = QStringLiteral("SELECT count(*) FROM View_PartOut WHERE strSeqWater = 'DB-0001'");

class SchemaUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Qorvane.db"));
        qdb::TakeSchemaUpgrade();
    }

    // A file as the earlier build left it, with one audited transfer of a
    // part; closed, so that the file alone holds it.
    void MakePreviousFile()
    {
        qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        QFile script(QStringLiteral(QORVANE_SOURCE_DIR "/tests/makedb/PreviousSchema.sql"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        Exec(*conn, QString::fromUtf8(script.readAll()));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Bill_Move (ID, intTranType, strSeqWater, intState, dtmBillDate) "
                                   "VALUES (1, 6, 'DB-0001', 2, '2026-03-02')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Bill_MoveList (lngBillId, lngSerial, strPartCode, dblAmount) "
                                   "VALUES (1, 1, 'P-1', 2)"));
        // Settled 80 and corrected over a receipt of 50 (owing 80), and one
        // written off after a receipt of 30 of 100 (owing 0).
        Exec(*conn, QStringLiteral("INSERT INTO tb_Financy_Sett (ID, strSettNumb, dblSettSum, dblPayed, dblWillPay) "
                                   "VALUES (1, 'JS2026120001', 80, 50, 80), (2, 'JS2026120002', 100, 30, 0)"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) "
                                   "VALUES (1, 'SK2026120001', 50), (2, 'SK2026120002', 30)"));
        // The fault the earlier file has: its issue view leaves the transfer out.
        ASSERT_EQ(Scalar(*conn, TransferLines), QStringLiteral("0"));
    }

    QStringList FilesBeside() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.db")}, QDir::Files); }
    QStringList AllFilesBeside() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QString CopyName(int n = 1) const
    {
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        return n == 1 ? QStringLiteral("Qorvane-v0-%1.db").arg(day) : QStringLiteral("Qorvane-v0-%1-%2.db").arg(day).arg(n);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SchemaUpgrade, AnEarlierBuildsFileIsBroughtUpToDateOnceAndItsCopyKept)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
    const QByteArray before = Bytes(m_path);

    QStringList current;
    {
        QTemporaryDir fresh;
        const QString path = fresh.filePath(QStringLiteral("new.db"));
        qmakedb::CreateDatabase(path, QStringLiteral("pw"), FastIterations);
        current = SchemaOf(*Connection::Open(path, qdb::DatabaseKey()));
        qdb::TakeSchemaUpgrade();
    }

    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        const auto upgrade = qdb::TakeSchemaUpgrade();
        ASSERT_TRUE(upgrade);
        EXPECT_EQ(upgrade->fromVersion, 0);
        EXPECT_EQ(upgrade->copyPath, m_dir.filePath(CopyName()));
        EXPECT_EQ(Bytes(upgrade->copyPath), before);
        EXPECT_TRUE(qdb::SchemaUpgradeText(*upgrade).contains(QDir::toNativeSeparators(upgrade->copyPath)));

        EXPECT_EQ(qdb::FileSchemaVersion(*conn), qdb::SchemaVersion);
        // Its views, indexes and tables are a new file's, no more, no less.
        EXPECT_EQ(SchemaOf(*conn), current);
        EXPECT_EQ(Scalar(*conn, TransferLines), QStringLiteral("1"));
        EXPECT_EQ(Scalar(*conn, QStringLiteral("SELECT count(*) FROM tb_sys_TranFace WHERE strKeyWord IN "
                                               "('curPrice', 'curCostPric') AND intThePrecision <> 4")),
                  QStringLiteral("0"));
        // What a settlement owes, where it was more than its amount less its
        // receipts, is that; a written-off remainder stays written off.
        EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT ID, printf('%.2f/%.2f/%.2f', dblSettSum, dblPayed, dblWillPay) "
                                             "FROM tb_Financy_Sett ORDER BY ID")),
                  (QStringList{QStringLiteral("1 80.00/50.00/30.00"), QStringLiteral("2 100.00/30.00/0.00")}));
    }

    // Opened again: nothing to do, nothing changed, no second copy.
    const QByteArray upgraded = Bytes(m_path);
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        EXPECT_FALSE(qdb::TakeSchemaUpgrade());
    }
    EXPECT_EQ(Bytes(m_path), upgraded);
    EXPECT_EQ(FilesBeside(), (QStringList{CopyName(), QStringLiteral("Qorvane.db")}));
}

// Part numbers an earlier import kept decomposed (E and an accent) come out
// composed; where that would give two parts one number (as the duplicate
// checks compare: ASCII letters in either case), neither changes and the
// upgrade's text names it. The lines that copy a number (an order's parts,
// the order settled since, an estimate's, each kind of stock bill) then
// match their part by it; a line of a twin keeps its own twin's spelling.
// The connection that upgraded keeps the file's rules on afterwards.
TEST_F(SchemaUpgrade, StoredPartNumbersAreComposedAndTwinsToldNotMerged)
{
    const struct {
        const char* table;
        const char* code;
        const char* part;   // the line's part ID column, none on an estimate
    } lines[] = {{"tb_work_part", "strCode", "dict_part_ID"},   {"tb_value_part", "strPartCode", nullptr},
                 {"tb_Bill_InList", "strPartCode", "lngPartId"}, {"tb_Bill_OutList", "strPartCode", "lngPartId"},
                 {"tb_Bill_MoveList", "strPartCode", "lngPartId"}};
    ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        Exec(*conn, QStringLiteral("INSERT INTO tb_dict_part (ID, strCode, strName) VALUES "
                                   "(1, 'CAFE\u0301-1', '咖啡壶'), (2, 'CAFE\u0301-2', '咖啡杯'), (3, 'CAF\u00C9-2', '咖啡杯'), "
                                   "(4, 'cafe\u0301-3', '咖啡勺'), (5, 'CAF\u00E9-3', '咖啡勺'), (6, 'P-1', '机滤'), "
                                   "(7, '导入生成', '无号件'), (8, '\u212A-4', '开尔文')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (1, 'WX-1', 20)"));
        for (const auto& l : lines)
            Exec(*conn, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, 'CAFE\u0301-1'), (8, '\u212A-4'), "
                                       "(2, 'CAFE\u0301-2'), (3, 'CAF\u00C9-2')")
                            .arg(QLatin1String(l.table), QLatin1String(l.part ? l.part : "lngValuId"), QLatin1String(l.code)));
        Exec(*conn, QStringLiteral("UPDATE tb_work_part SET lngWorkMainID = 1"));
        Exec(*conn, QStringLiteral("UPDATE tb_Work_Main SET intStatus = 40 WHERE ID = 1"));
        // Opening brought the file up; it is again one of version 2, before lines were composed.
        Exec(*conn, QStringLiteral("PRAGMA user_version = 2"));
    }
    qdb::TakeSchemaUpgrade();
    auto conn = Connection::Open(m_path, qdb::DatabaseKey());
    const auto upgrade = qdb::TakeSchemaUpgrade();
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT strCode FROM tb_dict_part ORDER BY ID")),
              (QStringList{QStringLiteral("CAF\u00C9-1"), QStringLiteral("CAFE\u0301-2"), QStringLiteral("CAF\u00C9-2"),
                           QStringLiteral("cafe\u0301-3"), QStringLiteral("CAF\u00E9-3"), QStringLiteral("P-1"),
                           QStringLiteral("导入生成"), QStringLiteral("K-4")}));
    for (const auto& l : lines)
        EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT p.ID FROM %1 l JOIN tb_dict_part p ON p.strCode = l.%2 "
                                             "WHERE l.%2 <> 'P-1' ORDER BY l.ID")
                                  .arg(QLatin1String(l.table), QLatin1String(l.code))),
                  (QStringList{QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("3")}))
            << l.table << ": a line's part number no longer finds its own part";
    char* refusal = nullptr;
    EXPECT_NE(sqlite3_exec(conn->handle(), "UPDATE tb_work_part SET dblAmount = 9 WHERE lngWorkMainID = 1", nullptr,
                           nullptr, &refusal),
              SQLITE_OK)
        << "a settled order's part changed on the connection that upgraded the file";
    sqlite3_free(refusal);
    EXPECT_EQ(Scalar(*conn, QStringLiteral("SELECT count(*) FROM tb_work_part WHERE dblAmount = 9")), QStringLiteral("0"));
    // The fixture's rows break rules beside (an order settled without its
    // settlement, a transfer outside the ledger): told after these.
    const QStringList told = NotesBeforeTheRules(qdb::SchemaUpgradeText(*upgrade).split(QLatin1Char('\n')).mid(1));
    EXPECT_EQ(told, (QStringList{QStringLiteral("配件号CAF\u00C9-2有2个配件以不同的写法存放（配件ID 2、3），未合并，请在配件信息维护中核对。"),
                                 QStringLiteral("配件号caf\u00E9-3有2个配件以不同的写法存放（配件ID 4、5），未合并，请在配件信息维护中核对。")}));
}

// A file of version 4: its records name a model, a user and an other cost
// only by a copy of the text (an order's other costs by ID 0). Brought up,
// each record names the entry of its text by ID, a settled order's too; the
// texts no entry holds are told, once per text with their count; a sales
// settlement's type is a mark, not told. Afterwards a corrected model is
// followed by the open order and not by the settled one.
TEST_F(SchemaUpgrade, RecordsNamingAnEntryByItsTextAreGivenItsIDAndTheUnmatchedTold)
{
    qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
    QStringList current;
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        current = SchemaOf(*conn);
        // The file as version 4 made it: no rules keeping the IDs, none stored.
        const QString rules = qdb::SchemaText(QString::fromLatin1(qdb::EntryTriggersFile));
        for (const QString& line : rules.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("CREATE TRIGGER ")))
                Exec(*conn, QStringLiteral("DROP TRIGGER ") + line.section(QLatin1Char(' '), 2, 2));
        // Two models whose names differ only in letter case: each order
        // names the one spelt as its text.
        Exec(*conn, QStringLiteral("INSERT INTO tb_sys_model (ID, strCode, strModel) VALUES (501, 'M1', '卡罗拉'), "
                                   "(502, 'M2', 'mx5'), (503, 'M3', 'MX5')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (601, 'U1', '江佳')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_dict_otheCost (ID, strCode, strOtheCost) VALUES (701, 'QT01', '拖车')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Work_Main (ID, intStatus, strModel, strAccepter) VALUES "
                                   "(1, 10, '卡罗拉', '江佳'), (2, 10, '卡罗拉', '江佳'), (3, 10, '卡罗拉X', '江佳'), "
                                   "(4, 10, '卡罗拉X', ''), (5, 10, '凯美瑞', ''), (6, 10, 'MX5', ''), (7, 10, 'mx5', '')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Work_OtheCost (lngWorkMainID, lngOtherID, strOtheCostCode) VALUES (2, 0, 'QT01')"));
        Exec(*conn, QStringLiteral("UPDATE tb_Work_Main SET intStatus = 40 WHERE ID = 2"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Financy_Sett (work_Main_ID, strSettType, strUser) VALUES "
                                   "(2, '销售结算', '江佳'), (2, '销售结算', '离职甲')"));
        Exec(*conn, QStringLiteral("PRAGMA user_version = 4"));
    }
    qdb::TakeSchemaUpgrade();
    auto conn = Connection::Open(m_path, qdb::DatabaseKey());
    const auto upgrade = qdb::TakeSchemaUpgrade();
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->fromVersion, 4);
    EXPECT_EQ(SchemaOf(*conn), current);
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT ID || ':' || lngModelID FROM tb_Work_Main ORDER BY ID")),
              (QStringList{QStringLiteral("1:501"), QStringLiteral("2:501"), QStringLiteral("3:0"), QStringLiteral("4:0"),
                           QStringLiteral("5:0"), QStringLiteral("6:503"), QStringLiteral("7:502")}));
    EXPECT_EQ(Scalar(*conn, QStringLiteral("SELECT lngOtherID FROM tb_Work_OtheCost")), QStringLiteral("701"));
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT strUser || ':' || lngUserID || ':' || lngSettTypeID FROM tb_Financy_Sett "
                                         "ORDER BY ID")),
              (QStringList{QStringLiteral("江佳:601:0"), QStringLiteral("离职甲:0:0")}));
    EXPECT_EQ(NotesBeforeTheRules(upgrade->notes),
              (QStringList{QStringLiteral("3条维修委托书的车型「卡罗拉X」、「凯美瑞」在车型中找不到，未关联到车型，请核对。"),
                           QStringLiteral("1条结算单的用户「离职甲」在用户中找不到，未关联到用户，请核对。")}));

    Exec(*conn, QStringLiteral("UPDATE tb_sys_model SET strModel = '卡罗拉Y' WHERE ID = 501"));
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT strModel FROM tb_Work_Main WHERE ID IN (1, 2) ORDER BY ID")),
              (QStringList{QStringLiteral("卡罗拉Y"), QStringLiteral("卡罗拉")}));
    Exec(*conn, QStringLiteral("UPDATE tb_sys_model SET strModel = 'mx6' WHERE ID = 502"));
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT strModel FROM tb_Work_Main WHERE ID IN (6, 7) ORDER BY ID")),
              (QStringList{QStringLiteral("MX5"), QStringLiteral("mx6")}));
}

// Every entry table keeps the in-use flag, the users' too. A file of the
// version before gets the users' column with every user in use, and an
// entry whose flag was left empty is in use, not retired; one retired stays so.
TEST_F(SchemaUpgrade, TheEntriesOfAnEarlierFileAreInUse)
{
    qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        // The users' table as the version before made it.
        Exec(*conn, QStringLiteral("ALTER TABLE tb_sys_user RENAME TO tb_sys_user_new"));
        Exec(*conn, QStringLiteral("CREATE TABLE tb_sys_user (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "strCode VARCHAR(15) COLLATE NOCASE, strName VARCHAR(50) COLLATE NOCASE, "
                                   "strPassword VARCHAR(200) COLLATE NOCASE, strRemark VARCHAR(200) COLLATE NOCASE, "
                                   "dtmLastLogiDate DATETIME COLLATE QDATE)"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_sys_user SELECT ID, strCode, strName, strPassword, strRemark, "
                                   "dtmLastLogiDate FROM tb_sys_user_new"));
        Exec(*conn, QStringLiteral("DROP TABLE tb_sys_user_new"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_sys_user (strCode, strName) VALUES ('u2', '江佳')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_dict_abort (strCode, strAbort, blnIsUse) VALUES "
                                   "('F1', '漏油', NULL), ('F2', '异响', 0), ('F3', '抖动', 1)"));
        Exec(*conn, QStringLiteral("UPDATE tb_sys_RepaType SET blnIsUse = NULL"));
        Exec(*conn, QStringLiteral("PRAGMA user_version = 4"));
    }
    auto conn = Connection::Open(m_path, qdb::DatabaseKey());
    const auto upgrade = qdb::TakeSchemaUpgrade();
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->fromVersion, 4);
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT strCode, blnIsUse FROM tb_sys_user ORDER BY ID")),
              (QStringList{QStringLiteral("admin 1"), QStringLiteral("u2 1")}));
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT strCode, blnIsUse FROM tb_dict_abort ORDER BY ID")),
              (QStringList{QStringLiteral("F1 1"), QStringLiteral("F2 0"), QStringLiteral("F3 1")}));
    EXPECT_EQ(Scalar(*conn, QStringLiteral("SELECT count(*) FROM tb_sys_RepaType WHERE blnIsUse IS NOT 1")),
              QStringLiteral("0"));
}

// A file of version 9 keeps no value on a repair return's lines: each
// brought back its amount, and that is what its line holds afterwards, as
// the ledger posted it. Lines of other bills are left as they were; an
// audited return's line takes no change after.
TEST_F(SchemaUpgrade, ARepairReturnOfAnEarlierFileKeepsTheValueItBroughtBack)
{
    qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        // The lines of version 9: no value of their own, no rules on audited bills.
        for (const QString& trigger : Rows(*conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' "
                                                                 "AND name LIKE 'tr_Bill_%_audited_%'")))
            Exec(*conn, QStringLiteral("DROP TRIGGER ") + trigger);
        // The lines' table as version 9 made it (still empty here).
        QString lines;
        {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(conn->handle(), "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'tb_Bill_InList'",
                                         -1, &st, nullptr),
                      SQLITE_OK);
            if (sqlite3_step(st) == SQLITE_ROW) lines = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        lines.remove(QRegularExpression(QStringLiteral(",\\s*(--[^\\n]*\\n\\s*)*curCostSum\\s+CURRENCY")));
        ASSERT_FALSE(lines.contains(QStringLiteral("curCostSum")));
        Exec(*conn, QStringLiteral("DROP TABLE tb_Bill_InList"));
        Exec(*conn, lines);
        Exec(*conn, QStringLiteral("INSERT INTO tb_Bill_In (ID, intTranType, intBillType, strSeqWater, intState) VALUES "
                                   "(1, 7, 1, 'TK2026120001', 2), (2, 1, 1, 'RK2026120001', 2), (3, 7, 1, 'TK2026120002', 1)"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Bill_InList (ID, lngBillId, lngSerial, strPartCode, dblAmount, curPrice, "
                                   "curSum, curCostPric) VALUES (11, 1, 1, 'P-1', 2, 0.67, 1.33, 0.665), "
                                   "(12, 2, 1, 'P-1', 3, 10, 30, 10), (13, 3, 1, 'P-1', 1, 0.67, 0.67, 0.665)"));
        Exec(*conn, QStringLiteral("PRAGMA user_version = 9"));
        const QStringList changes = qdb::SchemaUpgradeChanges(*conn);
        EXPECT_TRUE(changes.contains(QStringLiteral("维修退库明细记下退回的成本金额，已有明细按其金额"))) << changes.join(u'|').toStdString();
    }
    qdb::TakeSchemaUpgrade();
    auto conn = Connection::Open(m_path, qdb::DatabaseKey());
    const auto upgrade = qdb::TakeSchemaUpgrade();
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->fromVersion, 9);
    EXPECT_EQ(qdb::FileSchemaVersion(*conn), qdb::SchemaVersion);
    EXPECT_EQ(Rows(*conn, QStringLiteral("SELECT ID || ':' || CASE WHEN curCostSum IS NULL THEN '-' ELSE printf('%.4f', curCostSum) END FROM tb_Bill_InList "
                                         "ORDER BY ID")),
              (QStringList{QStringLiteral("11:1.3300"), QStringLiteral("12:-"), QStringLiteral("13:0.6700")}));
    // The rules on audited bills are back, the line's value among what they keep.
    EXPECT_NE(sqlite3_exec(conn->handle(), "UPDATE tb_Bill_InList SET curCostSum = 1.32 WHERE ID = 11", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_EQ(Scalar(*conn, QStringLiteral("SELECT printf('%.4f', curCostSum) FROM tb_Bill_InList WHERE ID = 11")),
              QStringLiteral("1.3300"));
}

// A file of the version before, holding rows its earlier builds let in and
// this build's rules refuse: the upgrade brings it up all the same, and its
// notes name each rule the file then breaks with the count of its rows,
// under one heading; a file keeping every rule is told nothing.
TEST_F(SchemaUpgrade, TheRowsTheRulesRefuseAreNamedWithTheirCountsAfterTheUpgrade)
{
    const struct {
        const char* what;
        QStringList planted;
        QStringList told;   // "rule: count", in the check's order
    } cases[] = {
        {"a file keeping every rule", {}, {}},
        {"receipts naming a settlement that is gone",
         {QStringLiteral("INSERT INTO tb_financy_pay (ID, lngSettID, strPayNumb, curPaySum) VALUES "
                         "(1, 77, 'SK2026120001', 10), (2, 78, 'SK2026120002', 5)")},
         {QStringLiteral("记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett: 2")}},
        {"a settled order without its settlement, a settlement paid beyond its receipts",
         {QStringLiteral("INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (1, 'RO2026120001', 40), "
                         "(2, 'RO2026120002', 20), (3, 'RO2026120003', 60)"),
          QStringLiteral("INSERT INTO tb_Financy_Sett (ID, work_Main_ID, strSettNumb, dblSettSum, dblPayed, dblWillPay) "
                         "VALUES (1, 0, 'JS2026120001', 100, 60, 40)")},
         {QStringLiteral("已结算委托书无结算单: 2"), QStringLiteral("已付金额不等于付款单合计: 1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(m_path);
        for (const QString& copy : FilesBeside()) QFile::remove(m_dir.filePath(copy));
        qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
        {
            auto conn = Connection::Open(m_path, qdb::DatabaseKey());
            // Rows as an earlier build let them in: its rules did not refuse them.
            sqlite3_db_config(conn->handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
            for (const QString& sql : c.planted) Exec(*conn, sql);
            Exec(*conn, QStringLiteral("PRAGMA user_version = %1").arg(qdb::SchemaVersion - 1));
        }
        qdb::TakeSchemaUpgrade();
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        const auto upgrade = qdb::TakeSchemaUpgrade();
        ASSERT_TRUE(upgrade);
        EXPECT_EQ(qdb::FileSchemaVersion(*conn), qdb::SchemaVersion);
        if (c.told.isEmpty()) {
            EXPECT_EQ(upgrade->notes, QStringList());
            continue;
        }
        // The heading, then a line a rule: its name, its count, a few of its rows.
        ASSERT_FALSE(upgrade->notes.isEmpty());
        EXPECT_TRUE(upgrade->notes.at(0).contains(QStringLiteral("数据库规则不允许的记录"))) << upgrade->notes.at(0).toStdString();
        QStringList told;
        for (const QString& line : upgrade->notes.mid(1)) told << line.section(QStringLiteral(" ("), 0, 0);
        EXPECT_EQ(told, c.told) << upgrade->notes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(qdb::SchemaUpgradeText(*upgrade).contains(c.told.at(0)));
    }
}

TEST_F(SchemaUpgrade, ALaterBuildsFileIsRefusedNamingBothVersionsAndLeftUntouched)
{
    qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        Exec(*conn, QStringLiteral("PRAGMA user_version = %1").arg(qdb::SchemaVersion + 1));
    }
    const QByteArray before = Bytes(m_path);
    try {
        Connection::Open(m_path, qdb::DatabaseKey());
        FAIL() << "opened";
    } catch (const qdb::DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("(%1)").arg(qdb::SchemaVersion + 1))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("(%1)").arg(qdb::SchemaVersion))) << e.description().toStdString();
    }
    EXPECT_EQ(Bytes(m_path), before);
    EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("Qorvane.db")});
    EXPECT_FALSE(qdb::TakeSchemaUpgrade());
}

TEST_F(SchemaUpgrade, AnUpgradeKilledHalfwayLeavesTheEarlierFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
    const QByteArray before = Bytes(m_path);

    // The helper stops in the middle of the upgrade (the old views gone,
    // nothing committed) and says so; it is killed there.
    QProcess helper;
    helper.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schema_upgrade_helper")),
                 {m_path, qdb::DatabaseKey()});
    ASSERT_TRUE(helper.waitForStarted());
    QByteArray said;
    while (!said.contains("halfway") && helper.waitForReadyRead(30000)) said += helper.readAllStandardOutput();
    ASSERT_TRUE(said.contains("halfway")) << said.constData() << helper.readAllStandardError().constData();
    helper.kill();   // SIGKILL
    helper.waitForFinished();

    EXPECT_EQ(Bytes(m_path), before);
    {
        // Still the earlier file: the next opening upgrades it whole.
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        const auto upgrade = qdb::TakeSchemaUpgrade();
        ASSERT_TRUE(upgrade);
        EXPECT_EQ(upgrade->fromVersion, 0);
        EXPECT_EQ(Scalar(*conn, TransferLines), QStringLiteral("1"));
        // The killed run's copy is whole and is the copy: no second one.
        EXPECT_EQ(upgrade->copyPath, m_dir.filePath(CopyName()));
        EXPECT_EQ(Bytes(upgrade->copyPath), before);
    }
    EXPECT_EQ(AllFilesBeside(), (QStringList{CopyName(), QStringLiteral("Qorvane.db")}));
}

// What an earlier run left beside the file under a copy's name is the copy
// only when it is the file byte for byte. A copy a killed run was still
// writing, under its passing name, is written again and goes.
TEST_F(SchemaUpgrade, OnlyAnIdenticalEarlierCopyIsTakenForTheCopy)
{
    const struct {
        const char* what;
        std::function<QByteArray(const QByteArray&)> left;   // from the file's bytes
        const char* after;                                    // after the copy's name
        int copy;                                             // the copy this opening keeps
    } cases[] = {
        {"the file itself", [](const QByteArray& file) { return file; }, "", 1},
        {"its first half", [](const QByteArray& file) { return file.left(file.size() / 2); }, "", 2},
        {"as long, one byte else",
         [](const QByteArray& file) {
             QByteArray other = file;
             other[other.size() - 1] = static_cast<char>(other.at(other.size() - 1) ^ 1);
             return other;
         },
         "", 2},
        {"its first half, still passing", [](const QByteArray& file) { return file.left(file.size() / 2); }, ".part", 1},
    };
    ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
    const QByteArray before = Bytes(m_path);
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Qorvane.db"));
        ASSERT_TRUE(QFile::copy(m_path, path));
        QFile left(dir.filePath(CopyName() + QLatin1String(c.after)));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(c.left(before));
        left.close();
        {
            auto conn = Connection::Open(path, qdb::DatabaseKey());
            const auto upgrade = qdb::TakeSchemaUpgrade();
            ASSERT_TRUE(upgrade) << c.what;
            EXPECT_EQ(upgrade->copyPath, dir.filePath(CopyName(c.copy))) << c.what;
            EXPECT_EQ(Bytes(upgrade->copyPath), before) << c.what;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.copy + 1) << c.what;
    }
}

// An earlier build's file another connection holds open, idle or at work,
// one whose upgrade fails, and a later build's file: refused, the file
// left byte for byte, no copy beside it, no notice.
TEST_F(SchemaUpgrade, ARefusedOrFailedUpgradeLeavesOnlyTheFileAsItWas)
{
    const QString inUse = QStringLiteral("数据库文件需要升级，但另一个程序正在使用它：请关闭其他程序后再打开。文件未做任何改动。");
    const QString later = QStringLiteral("数据库文件的版本 (%1) 比本程序的数据库版本 (%2) 新，本程序不能打开它："
                                         "请使用较新的程序。文件未做任何改动。")
                              .arg(qdb::SchemaVersion + 1)
                              .arg(qdb::SchemaVersion);
    enum class Other { None, Idle, Reading, Writing };
    const struct {
        const char* what;
        Other other;
        bool fails;       // the upgrade fails halfway
        bool laterFile;
        QString message;
    } cases[] = {
        {"held open by a program at rest", Other::Idle, false, false, inUse},
        {"read by another program", Other::Reading, false, false, inUse},
        {"written by another program", Other::Writing, false, false, inUse},
        {"an upgrade that fails halfway", Other::None, true, false, QStringLiteral("halfway")},
        {"a later build's file", Other::None, false, true, later},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        m_path = dir.filePath(QStringLiteral("Qorvane.db"));
        if (c.laterFile) {
            qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
            auto conn = Connection::Open(m_path, qdb::DatabaseKey());
            Exec(*conn, QStringLiteral("PRAGMA user_version = %1").arg(qdb::SchemaVersion + 1));
        } else {
            ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
        }
        const QByteArray before = Bytes(m_path);
        // The other program: a connection that does not upgrade.
        std::shared_ptr<Connection> other;
        qv::ComPtr<qdb::Recordset> reading;
        if (c.other != Other::None) other = Connection::Open(m_path, qdb::DatabaseKey(), Connection::OpenMode::CreateIfMissing);
        if (c.other == Other::Reading) {
            other->Begin();
            reading = other->Query(QStringLiteral("SELECT * FROM tb_sys_Depot"), qdb::RecordsetKind::ForwardReadOnly);
        }
        if (c.other == Other::Writing) {
            other->Begin();
            Exec(*other, QStringLiteral("UPDATE tb_sys_Depot SET strDepot = strDepot"));
        }
        if (c.fails) qdb::SetSchemaUpgradeHook([] { throw qdb::DbError(SQLITE_IOERR, QStringLiteral("halfway")); });
        try {
            Connection::Open(m_path, qdb::DatabaseKey());
            ADD_FAILURE() << c.what << ": opened";
        } catch (const qdb::DbError& e) {
            EXPECT_EQ(e.description(), c.message) << c.what;
        }
        qdb::SetSchemaUpgradeHook({});
        EXPECT_EQ(Bytes(m_path), before) << c.what;
        EXPECT_FALSE(qdb::TakeSchemaUpgrade()) << c.what;
        reading.reset();
        if (other && c.other != Other::Idle) other->Rollback();
        other.reset();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Qorvane.db")}) << c.what;
    }
}

// A file of this build is never upgraded again: it opens and reads while
// another program holds a write transaction on it.
TEST_F(SchemaUpgrade, ACurrentFileOpensWhileAnotherProgramWrites)
{
    qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
    auto writer = Connection::Open(m_path, qdb::DatabaseKey());
    writer->Begin();
    Exec(*writer, QStringLiteral("UPDATE tb_sys_Depot SET strDepot = '写入中'"));
    auto reader = Connection::Open(m_path, qdb::DatabaseKey());
    EXPECT_FALSE(qdb::TakeSchemaUpgrade());
    EXPECT_NE(Scalar(*reader, QStringLiteral("SELECT count(*) FROM tb_sys_Depot")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(*reader, QStringLiteral("SELECT count(*) FROM tb_sys_Depot WHERE strDepot = '写入中'")), QStringLiteral("0"));
    EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("Qorvane.db")});
    writer->Rollback();
}

} // namespace
