// A record names the entry picked for it by the entry's ID, and the file
// keeps it so whichever program writes: one table of (kind of entry,
// record, road), each road a way a record has been tied to the wrong entry
// or to none:
// - picked, then the other copy deletes it before the save;
// - picked, then renamed or retired meanwhile;
// - typed with a blank or another letter case;
// - two entries of one text at an upgrade (a file of an earlier version,
//   opened by this build).

#include "tools/makedb/CreateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/EntryTriggers.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using qdb::Connection;

namespace {

constexpr int FastIterations = 1000;

QString Q(const char* text) { return QString::fromUtf8(text); }

// Runs statements; the engine's message when one is refused, else empty.
QString Exec(Connection& conn, const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(conn.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString said = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return said;
}

// The rows a query answers, columns joined by ':', rows by ','.
QString Answer(Connection& conn, const QString& sql)
{
    QStringList rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn.handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("(query failed: %1)").arg(QString::fromUtf8(sqlite3_errmsg(conn.handle())));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        rows << row.join(QLatin1Char(':'));
    }
    sqlite3_finalize(st);
    return rows.join(QLatin1Char(','));
}

// The roads.
const char* const Deleted = "picked, then the other copy deletes it before the save";
const char* const Renamed = "picked, then renamed or retired meanwhile";
const char* const Typed = "typed with a blank or another letter case";
const char* const Twins = "two entries of one text at an upgrade";

struct Road {
    const char* kind;     // the kind of entry
    const char* record;   // the record naming it
    const char* road;
    const char* before;   // rows written first (statements)
    const char* write;    // the write of the road; null at an upgrade
    int from;             // at an upgrade: the version of the earlier file
    const char* check;    // a query after the write or the upgrade
    const char* answer;   // its answer
    const char* said;     // a part of the write's refusal, or a line of the upgrade's message; null: none
};

// The entries the rows below stand on, beside the new file's own.
const char* const Entries =
    "INSERT INTO tb_dict_provide (ID, strCode, strProvide) VALUES (6, 'GYS006', '宏达配件');"
    "INSERT INTO tb_sys_RepaType (ID, strCode, strType) VALUES (7, '07', '钣金');"
    "INSERT INTO tb_sys_make (ID, strMake) VALUES (11, '本田'), (12, '日产');"
    "INSERT INTO tb_sys_model (ID, sys_make_ID, strCode, strModel) VALUES (21, 11, 'BT1', '其他'), (22, 12, 'RC1', '其他'), "
    "(23, 11, 'BT2', '雅阁');"
    "INSERT INTO tb_sys_Color (ID, strCode, strColor) VALUES (2, '02', 'red'), (3, '03', 'RED'), (4, '04', '蓝色');"
    "INSERT INTO tb_dict_part (ID, strCode, strName, sys_Make_ID, strMake, sys_model_ID, strModel) "
    "VALUES (31, 'P-31', '刹车片', 11, '本田', 23, '雅阁');"
    "INSERT INTO tb_client_owner (ID, strCode, strCustom) VALUES (136, 'KH000136', '王伟'), (207, 'KH000207', '王伟');"
    "INSERT INTO tb_client_auto (ID, client_owner_ID, strLisence, lngMakeID, strMake, lngModelID, strModel) "
    "VALUES (41, 207, '浙B4U515', 12, '日产', 22, '其他');";

const Road Roads[] = {
    // ---- deleted after the pick
    {"供应商", "配件入库单", Deleted, "DELETE FROM tb_dict_provide WHERE ID = 6",
     "INSERT INTO tb_Bill_In (ID, intTranType, strSeqWater, lngBuddId, strBuddName) VALUES (1, 1, 'RK2024120030', 6, '宏达配件')", 0,
     "SELECT count(*) FROM tb_Bill_In", "0", "所选的供应商「宏达配件」已不存在"},
    {"库房", "配件出库单", Deleted, "INSERT INTO tb_sys_Depot (ID, strCode, strDepot) VALUES (2, '02', '二号库'); DELETE FROM tb_sys_Depot WHERE ID = 2",
     "INSERT INTO tb_Bill_Out (ID, intTranType, strSeqWater, lngDepotId) VALUES (1, 3, 'CK2024120001', 2)", 0,
     "SELECT count(*) FROM tb_Bill_Out", "0", "所选的库房已不存在"},
    {"维修类型", "维修委托书", Deleted,
     "INSERT INTO tb_Work_Main (ID, intStatus, sys_RepaType_ID) VALUES (1, 10, 1); DELETE FROM tb_sys_RepaType WHERE ID = 7",
     "UPDATE tb_Work_Main SET sys_RepaType_ID = 7, strRepaType = '钣金' WHERE ID = 1", 0,
     "SELECT sys_RepaType_ID FROM tb_Work_Main", "1", "所选的维修类型「钣金」已不存在"},
    // Naming none stays allowed.
    {"供应商", "配件入库单", Deleted, "DELETE FROM tb_dict_provide WHERE ID = 6",
     "INSERT INTO tb_Bill_In (ID, intTranType, strSeqWater, lngBuddId) VALUES (1, 1, 'RK2024120031', 0)", 0,
     "SELECT lngBuddId FROM tb_Bill_In", "0", nullptr},

    // ---- renamed or retired after the pick
    {"车辆颜色", "车辆信息", Renamed, "UPDATE tb_sys_Color SET strColor = '天蓝' WHERE ID = 4",
     "INSERT INTO tb_client_auto (ID, strLisence, lngColorID, strColor) VALUES (42, '浙A00001', 4, '蓝色')", 0,
     "SELECT lngColorID || strColor FROM tb_client_auto WHERE ID = 42", "4天蓝", nullptr},
    // Changed with its ID left, to a text no entry holds (a name picked
    // before the correction): it keeps its entry and the entry's text.
    {"车辆颜色", "车辆信息", Renamed,
     "INSERT INTO tb_client_auto (ID, strLisence, lngColorID, strColor) VALUES (42, '浙A00001', 4, '蓝色');"
     "UPDATE tb_sys_Color SET strColor = '天蓝' WHERE ID = 4",
     "UPDATE tb_client_auto SET lngColorID = 4, strColor = '蓝色' WHERE ID = 42", 0,
     "SELECT lngColorID || strColor FROM tb_client_auto WHERE ID = 42", "4天蓝", nullptr},
    // Corrected while the order was settled: the order opened again (its
    // settlement cancelled) takes the colour's name of now.
    {"车辆颜色", "维修委托书", Renamed,
     "INSERT INTO tb_Work_Main (ID, intStatus, lngColorID, strColor) VALUES (1, 40, 4, '蓝色');"
     "UPDATE tb_sys_Color SET strColor = '天蓝' WHERE ID = 4",
     "UPDATE tb_Work_Main SET intStatus = 30 WHERE ID = 1", 0,
     "SELECT lngColorID || strColor FROM tb_Work_Main", "4天蓝", nullptr},
    {"维修类型", "维修委托书", Renamed, "UPDATE tb_sys_RepaType SET blnIsUse = 0 WHERE ID = 7",
     "INSERT INTO tb_Work_Main (ID, intStatus, sys_RepaType_ID, strRepaType) VALUES (1, 10, 7, '钣金')", 0,
     "SELECT count(*) FROM tb_Work_Main", "0", "维修类型「钣金」已停用"},
    // The model of a receipt's line is its part's: the clerk chose none.
    {"车型", "入库单明细", Renamed,
     "UPDATE tb_sys_model SET blnIsUse = 0 WHERE ID = 23;"
     "INSERT INTO tb_Bill_In (ID, intTranType, strSeqWater, lngBuddId) VALUES (1, 1, 'RK2024120032', 6)",
     "INSERT INTO tb_Bill_InList (ID, lngBillId, lngPartId, lngMakeID, strMake, lngModelID, strModel, dblAmount) "
     "VALUES (1, 1, 31, 11, '本田', 23, '雅阁', 1)", 0,
     "SELECT lngModelID || strModel FROM tb_Bill_InList", "23雅阁", nullptr},
    // A sale's settlement carries the mark 销售结算, no type: a retired
    // type of any name never refuses it, and no type may take the mark.
    {"结算类型", "结算单", Renamed, "UPDATE tb_sys_settType SET blnIsUse = 0 WHERE ID = 1",
     "INSERT INTO tb_Financy_Sett (ID, strSettNumb, strSettType, dblSettSum, dblWillPay) VALUES (1, 'JS2026120001', '销售结算', 0, 0)", 0,
     "SELECT lngSettTypeID || strSettType FROM tb_Financy_Sett", "0销售结算", nullptr},
    {"结算类型", "结算类型设置", Renamed, "", "UPDATE tb_sys_settType SET strSettName = '销售结算 ' WHERE ID = 1", 0,
     "SELECT strSettName FROM tb_sys_settType", "普通结算", "「销售结算」是配件销售结算单的标记"},
    {"用户", "用户", Renamed, "INSERT INTO tb_sys_user (ID, strCode, strName, blnIsUse) VALUES (5, 'u5', '江嘉', 0)",
     "INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (6, 'u6', '江嘉')", 0, "SELECT count(*) FROM tb_sys_user WHERE strName = '江嘉'",
     "1", "用户名称「江嘉」已有用户使用"},

    // ---- typed
    {"车辆颜色", "车辆信息", Typed, "",
     "INSERT INTO tb_client_auto (ID, strLisence, strColor) VALUES (42, '浙A00001', ' 蓝色　')", 0,
     "SELECT lngColorID || strColor FROM tb_client_auto WHERE ID = 42", "4蓝色", nullptr},
    // Another letter case is another name: none is guessed.
    {"车辆颜色", "车辆信息", Typed, "DELETE FROM tb_sys_Color WHERE ID = 2",
     "INSERT INTO tb_client_auto (ID, strLisence, strColor) VALUES (42, '浙A00001', 'Red')", 0,
     "SELECT lngColorID || strColor FROM tb_client_auto WHERE ID = 42", "0Red", nullptr},
    {"车辆颜色", "车辆信息", Typed, "INSERT INTO tb_client_auto (ID, strLisence, lngColorID, strColor) VALUES (42, '浙A00001', 3, 'RED')",
     "UPDATE tb_client_auto SET strColor = 'red' WHERE ID = 42", 0,
     "SELECT lngColorID || strColor FROM tb_client_auto WHERE ID = 42", "2red", nullptr},
    // Two entries of one text: none is guessed.
    {"车型", "车辆信息", Typed, "",
     "INSERT INTO tb_client_auto (ID, strLisence, strModel) VALUES (42, '浙A00001', '其他')", 0,
     "SELECT lngModelID FROM tb_client_auto WHERE ID = 42", "0", nullptr},

    // ---- an earlier file
    // An estimate's owner is its vehicle's, not a namesake's; a model is
    // its make's.
    {"车主", "估价单", Twins, "INSERT INTO tb_value_main (ID, strBussNo, lngAutoID, strLicense, strCustom) VALUES (1, 'GJ2015020004', 41, '浙B4U515', '王伟')",
     nullptr, 4, "SELECT lngOwnerID FROM tb_value_main", "207", nullptr},
    {"车型", "维修委托书", Twins,
     "INSERT INTO tb_Work_Main (ID, intStatus, strMake, strModel) VALUES (1, 10, '日产', '其他'), (2, 10, '', '其他')", nullptr, 4,
     "SELECT ID || ':' || lngMakeID || ':' || lngModelID FROM tb_Work_Main ORDER BY ID", "1:12:22,2:0:0",
     "1条维修委托书的车型「其他」有多个车型同名，未关联到车型，请核对。"},
    // A file an earlier upgrade tied to the namesake: tied again to the
    // vehicle's owner, and said.
    {"车主", "估价单", Twins,
     "INSERT INTO tb_value_main (ID, strBussNo, lngAutoID, strLicense, lngOwnerID, strCustom) VALUES (1, 'GJ2015020004', 41, '浙B4U515', 136, '王伟')",
     nullptr, 8, "SELECT lngOwnerID FROM tb_value_main", "207", "1条估价单原按名称关联到同名的车主，已改为其车辆所指的车主。"},
    // An order saved before orders named their make gets its model's:
    // picked (1), or its model's name held by one model (2), settled too
    // (3); a model of no make (4) or of a make gone (5) gives none, and a
    // make the order names stays (6).
    {"品牌", "维修委托书", Twins,
     "INSERT INTO tb_sys_make (ID, strMake) VALUES (99, '讴歌');"
     "INSERT INTO tb_sys_model (ID, sys_make_ID, strCode, strModel) VALUES (24, 0, 'X1', '飞度'), (25, 99, 'X2', '思域');"
     "DELETE FROM tb_sys_make WHERE ID = 99;"
     "INSERT INTO tb_Work_Main (ID, intStatus, lngModelID, strModel) VALUES (1, 10, 23, '雅阁'), (3, 40, 23, '雅阁'), "
     "(4, 10, 24, '飞度'), (5, 20, 25, '思域');"
     "INSERT INTO tb_Work_Main (ID, intStatus, strModel) VALUES (2, 10, '雅阁');"
     "INSERT INTO tb_Work_Main (ID, intStatus, lngMakeID, strMake, lngModelID, strModel) VALUES (6, 10, 12, '日产', 23, '雅阁');"
     "UPDATE tb_Work_Main SET lngMakeID = 0, strMake = '' WHERE ID <> 6; UPDATE tb_Work_Main SET lngModelID = 0 WHERE ID = 2",
     nullptr, 9, "SELECT ID || '=' || lngMakeID || strMake FROM tb_Work_Main ORDER BY ID",
     "1=11本田,2=11本田,3=11本田,4=0,5=0,6=12日产", nullptr},
    // A receipt's 发票号 is a number, not an invoice type.
    {"发票类型", "收款记录", Twins, "INSERT INTO tb_financy_pay (ID, strPayNumb, strInvoice, lngInvoiceID) VALUES (1, 'SK2026120001', '普通发票', 1)",
     nullptr, 8, "SELECT lngInvoiceID || strInvoice FROM tb_financy_pay", "0普通发票", nullptr},
    // A type named as the sales settlements' mark: kept, and said.
    {"结算类型", "结算类型设置", Twins,
     "DROP TRIGGER tr_sys_settType_reserved_insert; INSERT INTO tb_sys_settType (ID, strSettName) VALUES (9, '销售结算')", nullptr, 8,
     "SELECT count(*) FROM tb_sys_settType WHERE strSettName = '销售结算'", "1",
     "有结算类型名为「销售结算」，与配件销售结算单的标记同名，请在结算类型设置中为其改名。"},
    {"用户", "用户", Twins, "DROP TRIGGER tr_sys_user_name_insert; INSERT INTO tb_sys_user (ID, strCode, strName, blnIsUse) VALUES (5, 'u5', '江嘉', 0), (6, 'u6', '江嘉', 1)",
     nullptr, 8,
     "SELECT count(*) FROM tb_sys_user WHERE strName = '江嘉'", "2", "用户名称「江嘉」有2个用户使用，请在用户管理中为其改名。"},
};

TEST(EntryIdentity, EachRoadToAnEntryEndsAtThePickedEntryOrIsRefused)
{
    QTemporaryDir made;
    ASSERT_TRUE(made.isValid());
    const QString newFile = made.filePath(QStringLiteral("new.db"));
    qmakedb::CreateDatabase(newFile, QStringLiteral("pw"), FastIterations);
    for (const Road& road : Roads) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(Q(road.kind), Q(road.record), Q(road.road)).toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Qorvane.db"));
        ASSERT_TRUE(QFile::copy(newFile, path));
        auto conn = Connection::Open(path, qdb::DatabaseKey());
        if (road.from && road.from < 5) {
            // Version 4 had no rules keeping the IDs.
            for (const QString& line : qdb::SchemaText(QString::fromLatin1(qdb::EntryTriggersFile)).split(QLatin1Char('\n'))) {
                if (line.startsWith(QStringLiteral("CREATE TRIGGER "))) {
                    ASSERT_EQ(Exec(*conn, QStringLiteral("DROP TRIGGER ") + line.section(QLatin1Char(' '), 2, 2)), QString());
                }
            }
        }
        ASSERT_EQ(Exec(*conn, Q(Entries)), QString());
        ASSERT_EQ(Exec(*conn, Q(road.before)), QString());
        QString refused;
        QStringList notes;
        if (road.write) {
            refused = Exec(*conn, Q(road.write));
        } else {
            ASSERT_EQ(Exec(*conn, QStringLiteral("PRAGMA user_version = %1").arg(road.from)), QString());
            conn.reset();
            qdb::TakeSchemaUpgrade();
            conn = Connection::Open(path, qdb::DatabaseKey());
            const auto upgrade = qdb::TakeSchemaUpgrade();
            ASSERT_TRUE(upgrade);
            notes = upgrade->notes;
        }
        EXPECT_EQ(Answer(*conn, Q(road.check)), Q(road.answer));
        if (road.write) {
            if (road.said) {
                EXPECT_TRUE(refused.contains(Q(road.said))) << "refused: " << refused.toStdString();
            } else {
                EXPECT_EQ(refused, QString());
            }
        } else if (road.said) {
            EXPECT_TRUE(notes.contains(Q(road.said))) << notes.join(QLatin1Char('\n')).toStdString();
        }
    }
}

} // namespace
