#include "platform/db/Schema.h"

#include "platform/db/AccessFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/EntryTriggers.h"
#include "platform/db/EntryUses.h"
#include "platform/db/TriggersOff.h"
#include "platform/db/rules/FileRules.h"
#include "platform/value/OneLine.h"

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace qdb {

namespace {

const char* const ResourceDir = ":/qorvane/makedb/sql/";

// The mends of shipped rows a file gets on its way up: each statement
// brings a file of an earlier version to the version named beside it.
struct RowStep {
    int toVersion;
    const char* sql;
};
constexpr RowStep RowSteps[] = {
    // The bill lines' prices and costs are money: shown to its four decimals.
    {1, "UPDATE tb_sys_TranFace SET intThePrecision = 4 "
        "WHERE strKeyWord IN ('curPrice', 'curCostPric') AND intThePrecision < 4"},
    // What a settlement owes is never more than its amount less its
    // receipts: one an earlier build left owing more (corrected over a
    // receipt) owes that, so that its next receipt meets the rule; a
    // remainder written off stays written off.
    {2, "UPDATE tb_Financy_Sett SET dblWillPay = round(dblSettSum - (SELECT coalesce(sum(curPaySum), 0) "
        "FROM tb_financy_pay p WHERE p.lngSettID = tb_Financy_Sett.ID), 4) "
        "WHERE dblWillPay - (dblSettSum - (SELECT coalesce(sum(curPaySum), 0) FROM tb_financy_pay p "
        "WHERE p.lngSettID = tb_Financy_Sett.ID)) > 0.00005"},
};

std::mutex g_mutex;   // guards the notice and the hook: a connection per thread
std::optional<SchemaUpgrade> g_upgrade;
std::function<void()> g_hook;

void Exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw DbError::FromEngine(rc, text);
    }
}

using Rows = std::vector<QStringList>;

Rows Select(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK) throw DbError::FromEngine(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    Rows rows;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw DbError::FromEngine(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    return rows;
}

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

int Version(sqlite3* db) { return Select(db, QStringLiteral("PRAGMA user_version")).at(0).at(0).toInt(); }

// The schema of this build, made in memory from the schema files.
class Reference {
public:
    Reference()
    {
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK || !RegisterAccessFunctions(m_db))
            throw DbError::FromEngine(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
        for (const QString& file : SchemaFiles()) Exec(m_db, SchemaText(file));
    }
    ~Reference() { sqlite3_close(m_db); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

struct SchemaObject {
    QString type, name, table, sql;
};

// Tables, indexes, triggers and views as they were created, in that order;
// the engine's own objects (automatic indexes, its sequence table) left out.
std::vector<SchemaObject> Objects(sqlite3* db, const char* type)
{
    std::vector<SchemaObject> objects;
    for (const QStringList& row :
         Select(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type = '%1' "
                                   "AND sql IS NOT NULL AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid")
                        .arg(QLatin1String(type))))
        objects.push_back({row[0], row[1], row[2], row[3]});
    return objects;
}

// A column as ALTER TABLE adds it: its declared type, collation, default
// and whether it may be Null.
QString ColumnDefinition(sqlite3* db, const QString& table, const QStringList& info)
{
    // PRAGMA table_info: cid, name, type, notnull, dflt_value, pk
    QString definition = Quoted(info[1]) + QLatin1Char(' ') + info[2];
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, "main", table.toUtf8().constData(), info[1].toUtf8().constData(), nullptr,
                                      &collation, nullptr, nullptr, nullptr) == SQLITE_OK
        && collation && QByteArray(collation) != "BINARY")
        definition += QStringLiteral(" COLLATE ") + QString::fromUtf8(collation);
    if (!info[4].isEmpty()) definition += QStringLiteral(" DEFAULT ") + info[4];
    if (info[3] == QLatin1String("1")) definition += QStringLiteral(" NOT NULL");
    return definition;
}

// The path of the copy kept beside the file: its name with the old version
// and the day ("Qorvane-v0-20261213.db"), a number added when one of that
// name exists already (it is never overwritten).
QString CopyPath(const QString& path, int fromVersion)
{
    const QFileInfo info(path);
    const QString stem = QStringLiteral("%1-v%2-%3")
                             .arg(info.completeBaseName())
                             .arg(fromVersion)
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString copy = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = info.dir().filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
    return copy;
}

bool SameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!fa.atEnd())
        if (fa.read(Chunk) != fb.read(Chunk)) return false;
    return true;
}

// A copy of the file as it is that an earlier upgrade left beside it (one
// killed after its copy was written, on any day): it is the copy again, so
// that a file is never copied twice. Empty: none.
QString EarlierCopy(const QString& path, int fromVersion)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString pattern = QStringLiteral("%1-v%2-*%3").arg(info.completeBaseName()).arg(fromVersion).arg(suffix);
    for (const QFileInfo& copy : info.dir().entryInfoList({pattern}, QDir::Files, QDir::Name))
        if (copy.size() == info.size() && SameBytes(copy.filePath(), path)) return copy.filePath();
    return QString();
}

// Writes the copy under a passing name and gives it its own only when it is
// whole: a copy that bears the name is always the whole file.
bool WriteCopy(const QString& path, const QString& copy)
{
    const QString passing = copy + QStringLiteral(".part");
    QFile::remove(passing);   // left by a run killed while copying
    if (!QFile::copy(path, passing)) return false;
    {
        QFile written(passing);
        if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0) {
            QFile::remove(passing);
            return false;
        }
    }
    if (QFile::rename(passing, copy)) return true;
    QFile::remove(passing);
    return false;
}

[[noreturn]] void InUse()
{
    throw DbError(SQLITE_BUSY, QStringLiteral("数据库文件需要升级，但另一个程序正在使用它：请关闭其他程序后再打开。"
                                              "文件未做任何改动。"));
}

// Sets each row's text in a column, by the row's ID.
void StoreTexts(sqlite3* db, const char* table, const char* column, const QList<QPair<qint64, QString>>& texts)
{
    if (texts.isEmpty()) return;
    const QByteArray sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?")
                               .arg(QString::fromLatin1(table), QString::fromLatin1(column))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DbError::FromEngine(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    for (const auto& [id, text] : texts) {
        const QByteArray bytes = text.toUtf8();
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, id);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(st);
            throw DbError::FromEngine(rc, message);
        }
    }
    sqlite3_finalize(st);
}

// Part numbers stored before codes were composed (an earlier import kept
// CAFÉ-1 as E and an accent) are composed, so that the composed number a
// clerk types or a workbook brings finds them. Where a composed number
// would then be held by two parts, none of them changes (nothing is merged
// behind the clerk's back): the returned lines name each such number and
// its parts, to be put right in 配件信息维护. The copies of numbers on
// order, estimate and bill lines are composed too, so that a line matches
// its part as the part is now spelt; a line of a part left as it was (one
// of such a pair) keeps its spelling, as does an estimate's line (which
// names no part) of such a number, so that each still names its own part.
QStringList ComposePartCodes(sqlite3* db)
{
    // The column compares ASCII letters without case, as the duplicate
    // checks do.
    const auto key = [](const QString& code) {
        QString folded = code;
        for (QChar& c : folded)
            if (c.unicode() < 0x80) c = c.toLower();
        return folded;
    };
    QHash<QString, QList<QPair<qint64, QString>>> byNumber;
    QList<QPair<qint64, QString>> changed;
    for (const QStringList& row :
         Select(db, QStringLiteral("SELECT ID, strCode FROM tb_dict_part WHERE strCode IS NOT NULL "
                                   "AND strCode <> '' AND strCode <> '导入生成' ORDER BY ID"))) {
        const QString composed = qv::Composed(row[1]);
        byNumber[key(composed)].append({row[0].toLongLong(), row[1]});
        if (composed != row[1]) changed.append({row[0].toLongLong(), composed});
    }
    QStringList collisions;
    QSet<QString> told;
    QSet<QString> sharedNumbers;
    QSet<qint64> sharingParts;
    for (auto it = byNumber.cbegin(); it != byNumber.cend(); ++it) {
        if (it.value().size() < 2) continue;
        sharedNumbers.insert(it.key());
        for (const auto& holder : it.value()) sharingParts.insert(holder.first);
    }
    QList<QPair<qint64, QString>> composedParts;
    for (const auto& [id, composed] : changed) {
        const auto& holders = byNumber[key(composed)];
        if (holders.size() == 1) {
            composedParts.append({id, composed});
            continue;
        }
        if (told.contains(key(composed))) continue;
        told.insert(key(composed));
        QStringList ids;
        for (const auto& holder : holders) ids << QString::number(holder.first);
        collisions << QStringLiteral("配件号%1有%2个配件以不同的写法存放（配件ID %3），未合并，请在配件信息维护中核对。")
                          .arg(composed)
                          .arg(holders.size())
                          .arg(ids.join(QStringLiteral("、")));
    }
    StoreTexts(db, "tb_dict_part", "strCode", composedParts);

    // A line's copy shows the same number either way, and a settled order's
    // parts keep their figures: the rule that keeps such lines from changing
    // stands aside for this spelling alone. Only codes beyond ASCII can be
    // spelt two ways, so only those are read.
    const TriggersOff off(db);
    for (const CodeCopy& copy : PartCodeCopies) {
        const QString column = QString::fromLatin1(copy.column);
        const QString part = copy.partColumn ? QString::fromLatin1(copy.partColumn) : QStringLiteral("0");
        QList<QPair<qint64, QString>> lines;
        for (const QStringList& row :
             Select(db, QStringLiteral("SELECT ID, %1, %3 FROM %2 WHERE %1 GLOB '*[^ -~]*'")
                            .arg(column, QString::fromLatin1(copy.table), part))) {
            const QString composed = qv::Composed(row[1]);
            if (composed == row[1]) continue;
            if (sharedNumbers.contains(key(composed)) || sharingParts.contains(row[2].toLongLong())) continue;
            lines.append({row[0].toLongLong(), composed});
        }
        StoreTexts(db, copy.table, copy.column, lines);
    }
    return collisions;
}

// The records that named an entry only by a copy of its text before
// version 5, and the column that now holds the entry's ID. The upgrade takes
// the ID from what the record already names first (`derived`: an
// estimate's vehicle its owner, an order's vehicle its make, model and
// colour, a line's part its make and model, a make its models), where that
// entry holds the record's text; else from the text, trimmed, where exactly
// one entry spells it so; and tells the clerk the texts that match no entry
// or more than one. A record is never tied to a namesake by its name.
struct IdFill {
    const char* records;
    const char* id;
    const char* text;
    const char* entryTable;
    const char* of;
    const char* noun;    // what the records are
    const char* entry;   // what the entry is
    const char* derived[2] = {nullptr, nullptr};   // the entry the record names otherwise, its columns after "x."
};

#define QV_MODEL_OF_MAKE \
    "(SELECT CASE WHEN count(*) = 1 THEN min(m.ID) END FROM tb_sys_model m WHERE m.sys_make_ID = x.lngMakeID " \
    "AND m.strModel = x.strModel COLLATE BINARY)"
constexpr IdFill IdFills[] = {
    {"tb_Work_Abort", "lngAbortID", "strCode", "tb_dict_abort", "strCode", "委托书故障", "故障"},
    {"tb_Work_Item", "lngAbortID", "strAbort", "tb_dict_abort", "strAbort", "委托书工时项目", "故障"},
    {"tb_value_item", "lngAbortID", "strAbort", "tb_dict_abort", "strAbort", "估价单工时项目", "故障"},
    {"tb_Work_OtheCost", "lngOtherID", "strOtheCostCode", "tb_dict_otheCost", "strCode", "委托书其他费用", "其他费用"},
    {"tb_value_OtheCost", "lngOtherID", "strOtheCostCode", "tb_dict_otheCost", "strCode", "估价单其他费用", "其他费用"},
    {"tb_value_part", "lngPartID", "strPartCode", "tb_dict_part", "strCode", "估价单配件", "配件"},
    {"tb_Work_Item", "lngMasterID", "strMaster", "tb_dict_worker", "strName", "委托书工时项目", "员工"},
    {"tb_value_main", "lngAutoID", "strLicense", "tb_client_auto", "strLisence", "估价单", "车辆"},
    {"tb_value_main", "lngOwnerID", "strCustom", "tb_client_owner", "strCustom", "估价单", "车主",
     {"(SELECT a.client_owner_ID FROM tb_client_auto a WHERE a.ID = x.lngAutoID)"}},
    {"tb_client_auto", "lngMakeID", "strMake", "tb_sys_make", "strMake", "车辆信息", "车辆品牌"},
    {"tb_client_auto", "lngModelID", "strModel", "tb_sys_model", "strModel", "车辆信息", "车型", {QV_MODEL_OF_MAKE}},
    {"tb_Work_Main", "lngMakeID", "strMake", "tb_sys_make", "strMake", "维修委托书", "车辆品牌",
     {"(SELECT a.lngMakeID FROM tb_client_auto a WHERE a.ID = x.client_auto_ID)"}},
    {"tb_Work_Main", "lngModelID", "strModel", "tb_sys_model", "strModel", "维修委托书", "车型",
     {"(SELECT a.lngModelID FROM tb_client_auto a WHERE a.ID = x.client_auto_ID)", QV_MODEL_OF_MAKE}},
    {"tb_value_main", "lngMakeID", "strMake", "tb_sys_make", "strMake", "估价单", "车辆品牌",
     {"(SELECT a.lngMakeID FROM tb_client_auto a WHERE a.ID = x.lngAutoID)"}},
    {"tb_value_main", "lngModelID", "strModel", "tb_sys_model", "strModel", "估价单", "车型",
     {"(SELECT a.lngModelID FROM tb_client_auto a WHERE a.ID = x.lngAutoID)", QV_MODEL_OF_MAKE}},
    {"tb_value_part", "lngMakeID", "strMake", "tb_sys_make", "strMake", "估价单配件", "车辆品牌",
     {"(SELECT p.sys_Make_ID FROM tb_dict_part p WHERE p.ID = x.lngPartID)"}},
    {"tb_value_part", "lngModelID", "strModel", "tb_sys_model", "strModel", "估价单配件", "车型",
     {"(SELECT p.sys_model_ID FROM tb_dict_part p WHERE p.ID = x.lngPartID)", QV_MODEL_OF_MAKE}},
    {"tb_Bill_InList", "lngMakeID", "strMake", "tb_sys_make", "strMake", "入库单明细", "车辆品牌",
     {"(SELECT p.sys_Make_ID FROM tb_dict_part p WHERE p.ID = x.lngPartId)"}},
    {"tb_Bill_InList", "lngModelID", "strModel", "tb_sys_model", "strModel", "入库单明细", "车型",
     {"(SELECT p.sys_model_ID FROM tb_dict_part p WHERE p.ID = x.lngPartId)", QV_MODEL_OF_MAKE}},
    {"tb_Bill_OutList", "lngMakeID", "strMake", "tb_sys_make", "strMake", "出库单明细", "车辆品牌",
     {"(SELECT p.sys_Make_ID FROM tb_dict_part p WHERE p.ID = x.lngPartId)"}},
    {"tb_Bill_OutList", "lngModelID", "strModel", "tb_sys_model", "strModel", "出库单明细", "车型",
     {"(SELECT p.sys_model_ID FROM tb_dict_part p WHERE p.ID = x.lngPartId)", QV_MODEL_OF_MAKE}},
    {"tb_Bill_MoveList", "lngMakeID", "strMake", "tb_sys_make", "strMake", "调拨单明细", "车辆品牌",
     {"(SELECT p.sys_Make_ID FROM tb_dict_part p WHERE p.ID = x.lngPartId)"}},
    {"tb_Bill_MoveList", "lngModelID", "strModel", "tb_sys_model", "strModel", "调拨单明细", "车型",
     {"(SELECT p.sys_model_ID FROM tb_dict_part p WHERE p.ID = x.lngPartId)", QV_MODEL_OF_MAKE}},
    {"tb_client_auto", "lngAutoTypeID", "strAutoType", "tb_sys_autoType", "strAutoType", "车辆信息", "车辆类型"},
    {"tb_client_auto", "lngColorID", "strColor", "tb_sys_Color", "strColor", "车辆信息", "车辆颜色"},
    {"tb_Work_Main", "lngColorID", "strColor", "tb_sys_Color", "strColor", "维修委托书", "车辆颜色",
     {"(SELECT a.lngColorID FROM tb_client_auto a WHERE a.ID = x.client_auto_ID)"}},
    {"tb_value_main", "lngColorID", "strColor", "tb_sys_Color", "strColor", "估价单", "车辆颜色",
     {"(SELECT a.lngColorID FROM tb_client_auto a WHERE a.ID = x.lngAutoID)"}},
    {"tb_Work_Item", "lngItemTypeID", "strItemType", "tb_sys_ItemType", "strItemType", "委托书工时项目", "工时类型"},
    {"tb_value_item", "lngItemTypeID", "strItemType", "tb_sys_ItemType", "strItemType", "估价单工时项目", "工时类型"},
    {"tb_value_main", "lngCustTypeID", "strCustType", "tb_sys_custType", "strCustType", "估价单", "客户类型"},
    {"tb_financy_pay", "lngPayWayID", "strPayWay", "tb_Sys_SettWay", "strSettType", "收款记录", "货币类型"},
    {"tb_Financy_Sett", "lngSettTypeID", "strSettType", "tb_sys_settType", "strSettName", "结算单", "结算类型"},
    {"tb_value_main", "lngSettTypeID", "strSettType", "tb_sys_settType", "strSettName", "估价单", "结算类型"},
    {"tb_client_revisit", "lngVisitTypeID", "strVisitType", "tb_Sys_reviType", "strReviType", "回访记录", "回访类型"},
    {"tb_value_main", "lngUserID", "strUser", "tb_sys_user", "strName", "估价单", "用户"},
    {"tb_Financy_Sett", "lngUserID", "strUser", "tb_sys_user", "strName", "结算单", "用户"},
    {"tb_financy_pay", "lngUserID", "strUser", "tb_sys_user", "strName", "收款记录", "用户"},
    {"tb_Bill_In", "lngUserID", "strValue1", "tb_sys_user", "strName", "入库单", "用户"},
    {"tb_Bill_Out", "lngUserID", "strValue1", "tb_sys_user", "strName", "出库单", "用户"},
    {"tb_Bill_Move", "lngUserID", "strValue1", "tb_sys_user", "strName", "调拨单", "用户"},
};
#undef QV_MODEL_OF_MAKE

// The texts of a kind of record a query answers (the text, its rows), told
// as one line: the first five texts, how many more, and how many records.
QString TextsNote(const Rows& texts, const IdFill& fill, const QString& said)
{
    qint64 rows = 0;
    QStringList shown;
    for (const QStringList& row : texts) {
        rows += row[1].toLongLong();
        if (shown.size() < 5) shown << QStringLiteral("「%1」").arg(row[0]);
    }
    const QString entry = QString::fromUtf8(fill.entry);
    return QStringLiteral("%1条%2的%3%4%5%6，未关联到%3，请核对。")
        .arg(rows)
        .arg(QString::fromUtf8(fill.noun), entry, shown.join(QStringLiteral("、")),
             static_cast<qsizetype>(texts.size()) > shown.size() ? QStringLiteral("等%1种").arg(texts.size()) : QString(),
             said.arg(entry));
}

// Fills each record's entry ID where it has none, as IdFill says; where an
// earlier upgrade tied a record by its text to another entry than the one
// it names otherwise (a namesake of its vehicle's owner, another make's
// model of the name), it takes that one. The lines telling the clerk what
// was left unmatched, what more than one entry holds, and what was tied
// again.
QStringList FillEntryIds(sqlite3* db)
{
    // A settled order's rows never change, but their ID is what they
    // always named: the rules stand aside for this fill alone.
    const TriggersOff off(db);
    QStringList notes;
    for (const IdFill& fill : IdFills) {
        const QString records = QString::fromLatin1(fill.records);
        const QString id = QString::fromLatin1(fill.id);
        const QString text = QString::fromLatin1(fill.text);
        const QString entryTable = QString::fromLatin1(fill.entryTable);
        const QString of = QString::fromLatin1(fill.of);
        // A sales settlement is marked so by the text of its type.
        const bool marked = records == QLatin1String("tb_Financy_Sett") && id == QLatin1String("lngSettTypeID");
        const auto mark = [&](const QString& x) {
            return marked ? QStringLiteral(" AND %1.strSettType <> '销售结算'").arg(x) : QString();
        };
        const auto named = [&](const QString& x) {
            return QStringLiteral("coalesce(%1.%2, 0) = 0 AND coalesce(%1.%3, '') <> ''").arg(x, id, text) + mark(x);
        };
        const QString trimmed = QStringLiteral("trim(%1.%2, char(32, 9, 12288))");
        // The entry the record names otherwise, where it holds the record's text.
        QStringList derived;
        for (const char* expression : fill.derived)
            if (expression)
                derived << QStringLiteral("(SELECT e.ID FROM %1 e WHERE e.ID = %2 AND e.%3 = %4 COLLATE BINARY)")
                               .arg(entryTable, QString::fromLatin1(expression).replace(QStringLiteral("x."), records + QLatin1Char('.')), of,
                                    trimmed.arg(records, text));
        // The holders of the text, spelt the same.
        const auto holders = [&](const QString& x) {
            return QStringLiteral("(SELECT count(*) FROM %1 e WHERE e.%2 = %3 AND e.%2 = %3 COLLATE BINARY)")
                .arg(entryTable, of, trimmed.arg(x, text));
        };
        const QString only = QStringLiteral("(SELECT CASE WHEN count(*) = 1 THEN min(e.ID) END FROM %1 e WHERE e.%2 = %3 "
                                            "AND e.%2 = %3 COLLATE BINARY)")
                                 .arg(entryTable, of, trimmed.arg(records, text));
        if (!derived.isEmpty()) {
            const QString other = derived.size() == 1 ? derived.front() : QStringLiteral("coalesce(%1)").arg(derived.join(QStringLiteral(", ")));
            const QString retie = QStringLiteral("coalesce(%1.%2, 0) <> 0 AND %3 IS NOT NULL AND %3 <> %1.%2").arg(records, id, other) + mark(records);
            const QString count = Select(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(records, retie)).at(0).at(0);
            if (count != QLatin1String("0")) {
                Exec(db, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(records, id, other, retie));
                notes << QStringLiteral("%1条%2原按名称关联到同名的%3，已改为其%4所指的%3。")
                             .arg(count, QString::fromUtf8(fill.noun), QString::fromUtf8(fill.entry),
                                  fill.derived[0] && QByteArray(fill.derived[0]).contains("tb_dict_part") ? QStringLiteral("配件")
                                  : fill.derived[0] && QByteArray(fill.derived[0]).contains("tb_client_auto") ? QStringLiteral("车辆")
                                                                                                                : QStringLiteral("品牌"));
            }
        }
        Exec(db, QStringLiteral("UPDATE %1 SET %2 = coalesce(%3, 0) WHERE %4")
                     .arg(records, id, (derived + QStringList{only}).join(QStringLiteral(", ")), named(records)));
        const QString left = QStringLiteral("SELECT x.%1, count(*) FROM %2 AS x WHERE %3 AND %4 GROUP BY x.%1 ORDER BY count(*) DESC, x.%1");
        const Rows unmatched = Select(db, left.arg(text, records, named(QStringLiteral("x")), holders(QStringLiteral("x")) + QStringLiteral(" = 0")));
        if (!unmatched.empty()) notes << TextsNote(unmatched, fill, QStringLiteral("在%1中找不到"));
        const Rows ambiguous = Select(db, left.arg(text, records, named(QStringLiteral("x")), holders(QStringLiteral("x")) + QStringLiteral(" > 1")));
        if (!ambiguous.empty()) notes << TextsNote(ambiguous, fill, QStringLiteral("有多个%1同名"));
    }
    return notes;
}

// What the file holds that the rules of this version refuse to new writes
// and the clerk must put right: a user's name held by two users, a
// settlement type named as the sales settlements' mark.
QStringList ReservedAndShared(sqlite3* db)
{
    QStringList notes;
    for (const QStringList& row : Select(db, QStringLiteral("SELECT trim(strName), count(*) FROM tb_sys_user WHERE trim(coalesce(strName, '')) <> '' "
                                                            "GROUP BY trim(strName) HAVING count(*) > 1 ORDER BY trim(strName)")))
        notes << QStringLiteral("用户名称「%1」有%2个用户使用，请在用户管理中为其改名。").arg(row[0], row[1]);
    const Rows reserved = Select(db, QStringLiteral("SELECT count(*) FROM tb_sys_settType WHERE trim(strSettName) = '销售结算'"));
    if (reserved.at(0).at(0) != QLatin1String("0"))
        notes << QStringLiteral("有结算类型名为「销售结算」，与配件销售结算单的标记同名，请在结算类型设置中为其改名。");
    return notes;
}

// Orders reception saved before they named their make keep an empty one:
// each is given the make of the model it names, where that model names a
// make by ID that is on file (a model of no make, or of one deleted, gives
// none). An order naming a make keeps it. Settled orders too: the make was
// never written, so none is taken back from their sheets.
void FillOrderMakes(sqlite3* db)
{
    const TriggersOff off(db);
    const QString make = QStringLiteral("(SELECT k.%1 FROM tb_sys_model m JOIN tb_sys_make k ON k.ID = m.sys_make_ID "
                                        "WHERE m.ID = tb_Work_Main.lngModelID)");
    Exec(db, QStringLiteral("UPDATE tb_Work_Main SET lngMakeID = %1, strMake = %2 WHERE coalesce(lngModelID, 0) <> 0 "
                            "AND coalesce(lngMakeID, 0) = 0 AND trim(coalesce(strMake, ''), char(32, 9, 12288)) = '' "
                            "AND %1 IS NOT NULL")
                 .arg(make.arg(QStringLiteral("ID")), make.arg(QStringLiteral("strMake"))));
}

// The changes themselves, inside the caller's transaction; the lines the
// clerk is told beside the upgrade.
QStringList Upgrade(sqlite3* db, int fromVersion)
{
    const Reference reference;
    sqlite3* ref = reference.db();

    // Views go first: they are made again from this schema at the end, after
    // the tables they read have their columns.
    for (const SchemaObject& view : Objects(db, "view")) Exec(db, QStringLiteral("DROP VIEW ") + Quoted(view.name));

    QSet<QString> tables;
    for (const SchemaObject& table : Objects(db, "table")) tables.insert(table.name.toLower());
    QSet<QString> referenceTables;
    for (const SchemaObject& table : Objects(ref, "table")) {
        referenceTables.insert(table.name.toLower());
        if (!tables.contains(table.name.toLower())) {
            Exec(db, table.sql);
            continue;
        }
        QSet<QString> columns;
        for (const QStringList& info : Select(db, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table.name))))
            columns.insert(info[1].toLower());
        for (const QStringList& info : Select(ref, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table.name))))
            if (!columns.contains(info[1].toLower()))
                Exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(Quoted(table.name), ColumnDefinition(ref, table.name, info)));
    }

    // Version 10 keeps the value each repair return brought back on its
    // line; the earlier ones brought back their amount, as the file
    // posted it. The file's own correction: the rule keeping an audited
    // bill's lines (which a file may already hold) stands aside for it.
    if (fromVersion < 10) {
        const TriggersOff off(db);
        Exec(db, QStringLiteral("UPDATE tb_Bill_InList SET curCostSum = curSum WHERE curCostSum IS NULL "
                                "AND lngBillId IN (SELECT ID FROM tb_Bill_In WHERE intTranType = 7)"));
    }

    // Indexes and triggers become this schema's: one it no longer has, or
    // has in another form, goes (an index the part finder no longer needs
    // costs every save); one it lacks is made. The shop's own tables keep theirs.
    for (const char* type : {"index", "trigger"}) {
        QHash<QString, QString> wanted;
        for (const SchemaObject& object : Objects(ref, type)) wanted.insert(object.name.toLower(), object.sql.simplified());
        QSet<QString> kept;
        for (const SchemaObject& object : Objects(db, type)) {
            if (!referenceTables.contains(object.table.toLower())) continue;
            if (wanted.value(object.name.toLower()) == object.sql.simplified()) {
                kept.insert(object.name.toLower());
                continue;
            }
            Exec(db, QStringLiteral("DROP %1 %2").arg(QString::fromLatin1(type).toUpper(), Quoted(object.name)));
        }
        for (const SchemaObject& object : Objects(ref, type))
            if (!kept.contains(object.name.toLower())) Exec(db, object.sql);
    }

    std::function<void()> hook;
    {
        std::lock_guard lock(g_mutex);
        hook = g_hook;
    }
    if (hook) hook();

    for (const SchemaObject& view : Objects(ref, "view")) Exec(db, view.sql);
    for (const RowStep& step : RowSteps)
        if (step.toVersion > fromVersion) Exec(db, QString::fromUtf8(step.sql));
    // An entry's in-use flag is 0 when retired and 1 otherwise: one a row
    // left empty is in use, as every new row is.
    if (fromVersion < 5)
        for (const EntryKind& kind : EntryKinds)
            Exec(db, QStringLiteral("UPDATE %1 SET blnIsUse = 1 WHERE blnIsUse IS NULL").arg(QString::fromLatin1(kind.table)));
    QStringList notes;
    // Version 3 composes the codes on lines too (and tells again of any
    // number two parts still hold).
    if (fromVersion < 3) notes << ComposePartCodes(db);
    // Version 5 names by ID the entries records named by a copy of a text;
    // version 10 takes the ID from what the record names otherwise before
    // its text, and ties no text two entries hold.
    if (fromVersion < 10) {
        notes << FillEntryIds(db);
        // A receipt's 发票号 is the number the cashier typed, no invoice type.
        Exec(db, QStringLiteral("UPDATE tb_financy_pay SET lngInvoiceID = 0 WHERE coalesce(lngInvoiceID, 0) <> 0"));
        notes << ReservedAndShared(db);
        FillOrderMakes(db);
    }
    Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    return notes;
}

// The rows of a file just brought up to date that its rules refuse, a
// line each with their count and a few of them, under a heading; nothing
// for a file that keeps every rule. The same check benchdb --check asks,
// reading only, after the upgrade's commit: the clerk learns what to mend
// (a rule the upgrade cannot keep for rows an earlier build let in). A
// check that cannot run is said so, and takes nothing of the upgrade back.
QStringList RefusedRows(Connection& connection)
{
    QStringList said;
    try {
        for (const rules::BrokenRule& broken : rules::FileRules::Check(connection)) said << broken.text();
    } catch (const DbError& e) {
        return {QStringLiteral("升级后未能检查文件中的记录是否符合数据库规则：%1").arg(e.description())};
    }
    if (said.isEmpty()) return said;
    said.prepend(QStringLiteral("升级后的文件中有%1项数据库规则不允许的记录（规则: 条数 (示例)），请核对改正：").arg(said.size()));
    return said;
}

} // namespace

QStringList SchemaFiles()
{
    // The files built in, and the rules made from the table of records
    // naming entries, in their order.
    QStringList files = QDir(QString::fromLatin1(ResourceDir)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    files << QString::fromLatin1(EntryTriggersFile);
    files.sort();
    return files;
}

QString SchemaText(const QString& file)
{
    if (file == QLatin1String(EntryTriggersFile)) return EntryTriggersSql();
    QFile f(QString::fromLatin1(ResourceDir) + file);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(SQLITE_NOTFOUND, QStringLiteral("no schema file %1").arg(file));
    return QString::fromUtf8(f.readAll());
}

int FileSchemaVersion(Connection& connection) { return Version(connection.handle()); }

void RefuseLaterSchema(Connection& connection)
{
    const int version = FileSchemaVersion(connection);
    if (version > SchemaVersion)
        throw DbError(SQLITE_CANTOPEN,
                      QStringLiteral("数据库文件的版本 (%1) 比本程序的数据库版本 (%2) 新，本程序不能打开它："
                                     "请使用较新的程序。文件未做任何改动。")
                          .arg(version)
                          .arg(SchemaVersion));
}

QStringList SchemaUpgradeChanges(Connection& connection)
{
    sqlite3* db = connection.handle();
    const int version = Version(db);
    QStringList changes;
    if (version >= SchemaVersion) return changes;
    const Reference reference;
    sqlite3* ref = reference.db();
    // As Upgrade compares the file with this build's schema, without a write.
    QSet<QString> tables;
    for (const SchemaObject& table : Objects(db, "table")) tables.insert(table.name.toLower());
    QSet<QString> referenceTables;
    for (const SchemaObject& table : Objects(ref, "table")) {
        referenceTables.insert(table.name.toLower());
        if (!tables.contains(table.name.toLower())) {
            changes << QStringLiteral("新表 %1").arg(table.name);
            continue;
        }
        QSet<QString> columns;
        for (const QStringList& info : Select(db, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table.name))))
            columns.insert(info[1].toLower());
        for (const QStringList& info : Select(ref, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table.name))))
            if (!columns.contains(info[1].toLower())) changes << QStringLiteral("新列 %1.%2").arg(table.name, info[1]);
    }
    for (const char* type : {"index", "trigger"}) {
        const QString noun = QString::fromLatin1(type) == QLatin1String("index") ? QStringLiteral("索引") : QStringLiteral("触发器");
        QHash<QString, QString> wanted;
        for (const SchemaObject& object : Objects(ref, type)) wanted.insert(object.name.toLower(), object.sql.simplified());
        QSet<QString> kept, present;
        for (const SchemaObject& object : Objects(db, type)) {
            if (!referenceTables.contains(object.table.toLower())) continue;
            present.insert(object.name.toLower());
            if (wanted.value(object.name.toLower()) == object.sql.simplified()) kept.insert(object.name.toLower());
            else if (!wanted.contains(object.name.toLower())) changes << QStringLiteral("去掉%1 %2").arg(noun, object.name);
        }
        for (const SchemaObject& object : Objects(ref, type)) {
            if (kept.contains(object.name.toLower())) continue;
            changes << (present.contains(object.name.toLower()) ? QStringLiteral("重建%1 %2") : QStringLiteral("新%1 %2"))
                           .arg(noun, object.name);
        }
    }
    changes << QStringLiteral("重建视图");
    for (const RowStep& step : RowSteps)
        if (step.toVersion > version) changes << QStringLiteral("版本 %1 的数据修正").arg(step.toVersion);
    if (version < 3) changes << QStringLiteral("配件编号及明细中的配件编号改为组合形式");
    if (version < 10) changes << QStringLiteral("记录按其所指的车辆、品牌、配件关联条目，名称只在恰有一个条目时关联");
    if (version < 10) changes << QStringLiteral("维修退库明细记下退回的成本金额，已有明细按其金额");
    if (version < 10) changes << QStringLiteral("未填品牌的维修委托书补上其车型所属的品牌");
    changes << QStringLiteral("版本 %1 → %2").arg(version).arg(SchemaVersion);
    return changes;
}

void BringSchemaUpToDate(Connection& connection, const QString& path)
{
    sqlite3* db = connection.handle();
    const int version = Version(db);
    if (version >= SchemaVersion) return;
    // Version 0 is also every file not made by makedb.
    if (version == 0
        && Select(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                     "AND name = 'tb_sys_Main' COLLATE NOCASE"))
                   .at(0)
                   .at(0)
               == QLatin1String("0"))
        return;

    // The copy is the file alone: everything of the write-ahead log goes
    // into it first.
    const Rows checkpoint = Select(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!checkpoint.empty() && checkpoint.front().value(0) != QLatin1String("0")) InUse();
    // No other program may have the file open while it changes, not even
    // one that only holds it idle: it would go on with the schema it read.
    // The exclusive lock is had only when no other connection holds the
    // file (in write-ahead-log mode each holds a shared lock from its
    // opening to its closing), and it keeps every other out until the
    // upgrade ends. Back in the normal mode, the end of the transaction
    // lets it go.
    Exec(db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    const auto endTransaction = [db](const char* sql) {
        sqlite3_exec(db, "PRAGMA locking_mode = NORMAL", nullptr, nullptr, nullptr);
        if (sqlite3_get_autocommit(db) == 0) Exec(db, QString::fromLatin1(sql));
    };
    SchemaUpgrade upgrade;
    bool copyMade = false;
    try {
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) InUse();
        if (rc != SQLITE_OK) throw DbError::FromEngine(rc, QString::fromUtf8(sqlite3_errmsg(db)));
        upgrade.fromVersion = Version(db);
        if (upgrade.fromVersion >= SchemaVersion) {   // another program was first
            endTransaction("ROLLBACK");
            return;
        }
        if (QFileInfo(path + QStringLiteral("-wal")).size() > 0) InUse();
        upgrade.copyPath = EarlierCopy(path, upgrade.fromVersion);
        if (upgrade.copyPath.isEmpty()) {
            upgrade.copyPath = CopyPath(path, upgrade.fromVersion);
            if (!WriteCopy(path, upgrade.copyPath))
                throw DbError(SQLITE_CANTOPEN, QStringLiteral("数据库文件需要升级，但不能在它旁边保存升级前的副本 %1。"
                                                              "文件未做任何改动。")
                                                   .arg(QDir::toNativeSeparators(upgrade.copyPath)));
            copyMade = true;
        }
        upgrade.notes = Upgrade(db, upgrade.fromVersion);
        endTransaction("COMMIT");
    } catch (...) {
        try {
            endTransaction("ROLLBACK");
        } catch (...) {
            // The connection is closed by the caller: the engine rolls back then.
        }
        // The file is as it was: no copy of it is needed (one an earlier
        // run left stays, as it was found).
        if (copyMade) QFile::remove(upgrade.copyPath);
        throw;
    }
    upgrade.notes << RefusedRows(connection);
    std::lock_guard lock(g_mutex);
    g_upgrade = upgrade;
}

QStringList UpgradeCopy(Connection& copy)
{
    sqlite3* db = copy.handle();
    const int version = Version(db);
    if (version >= SchemaVersion) return {};
    Exec(db, QStringLiteral("BEGIN"));
    try {
        const QStringList notes = Upgrade(db, version);
        Exec(db, QStringLiteral("COMMIT"));
        return notes;
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<SchemaUpgrade> TakeSchemaUpgrade()
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_upgrade, std::nullopt);
}

QString SchemaUpgradeText(const SchemaUpgrade& upgrade)
{
    return QStringLiteral("数据库文件由较早的程序建立（数据库版本 %1），已升级到本程序的数据库版本 %2。"
                          "升级前的文件已另存为：%3")
        .arg(upgrade.fromVersion)
        .arg(SchemaVersion)
        .arg(QDir::toNativeSeparators(upgrade.copyPath))
        + (upgrade.notes.isEmpty() ? QString() : QStringLiteral("\n") + upgrade.notes.join(QLatin1Char('\n')));
}

void SetSchemaUpgradeHook(std::function<void()> hook)
{
    std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
}

} // namespace qdb
