#include "platform/db/EntryTriggers.h"

#include "platform/db/EntryUses.h"
#include "platform/db/Schema.h"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace qdb {

namespace {

QString Latin(const char* text) { return QString::fromLatin1(text); }

// tb_X → tr_X_<what>, as the schema names a rule on a table.
QString TriggerOn(const char* table, const QString& what)
{
    return QStringLiteral("tr_") + Latin(table).mid(3) + QLatin1Char('_') + what;
}

// A sales settlement's type text is the mark 销售结算, not a settlement
// type's name: it is matched to no type and never overwritten.
bool IsSettlementType(const EntryUse& use)
{
    return qstrcmp(use.records, "tb_Financy_Sett") == 0 && qstrcmp(use.id, "lngSettTypeID") == 0;
}

// Whether a record of `use` (its columns named by `row`, "NEW" in a
// trigger) is one a record written with the ID copies its entry's text
// onto: the records the use's condition picks, less a sales settlement.
QString CopyApplies(const EntryUse& use, const QString& row)
{
    QStringList conditions;
    if (use.only) conditions << QStringLiteral("(%1)").arg(QString::fromUtf8(use.only).replace(QStringLiteral("x."), row + QLatin1Char('.')));
    if (IsSettlementType(use)) conditions << QStringLiteral("%1.strSettType IS NOT '销售结算'").arg(row);
    return conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND "));
}

// The entry of `entry` whose column `of` holds the text `text`, its blanks
// (ordinary, tab, ideographic) trimmed: the one entry spelt the same byte
// for byte; Null when none or two hold it. Another letter case is another
// text: no entry is guessed for it. The comparison as the column compares
// comes first so that its index finds the candidates.
QString Trimmed(const QString& text) { return QStringLiteral("trim(%1, char(32, 9, 12288))").arg(text); }

QString Match(const QString& entry, const QString& of, const QString& text)
{
    return QStringLiteral("(SELECT CASE WHEN count(*) = 1 THEN min(e.ID) END FROM %1 e WHERE e.%2 = %3 AND e.%2 = %3 COLLATE BINARY)")
        .arg(entry, of, Trimmed(text));
}

// A record written with the text alone names the one entry holding the
// text (trimmed), and keeps the entry's spelling. A record whose text is
// changed with its ID left as it was names the one entry holding the new
// text; where none or two hold it, it keeps the entry it names and that
// entry's text: an ID is never given up for a guess.
QString FillTriggers(const EntryUse& use)
{
    const QString records = Latin(use.records), id = Latin(use.id), text = Latin(use.text), entry = Latin(use.entryTable),
                  of = Latin(use.of);
    const bool mark = IsSettlementType(use);
    const QString named = mark ? QStringLiteral("coalesce(NEW.%1, '') NOT IN ('', '销售结算')").arg(text)
                               : QStringLiteral("coalesce(NEW.%1, '') <> ''").arg(text);
    const QString unmarked = mark ? QStringLiteral("coalesce(NEW.%1, '') <> '销售结算' AND ").arg(text) : QString();
    const QString match = Match(entry, of, QStringLiteral("NEW.") + text);
    // The matched entry's ID, then its spelling, on the record the
    // condition picks.
    const auto take = [&](const QString& condition) {
        return QStringLiteral("  UPDATE %1 SET %2 = %3\n    WHERE %4;\n"
                              "  UPDATE %1 SET %5 = (SELECT e.%6 FROM %7 e WHERE e.ID = %3)\n    WHERE %4;\n")
            .arg(records, id, match, condition + QStringLiteral(" AND ") + match + QStringLiteral(" IS NOT NULL"), text, of, entry);
    };
    QString sql;
    sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER INSERT ON %2\nBEGIN\n%3END;\n")
               .arg(TriggerOn(use.records, id + QStringLiteral("_insert")), records,
                    take(QStringLiteral("ID = NEW.ID AND coalesce(NEW.%1, 0) = 0 AND %2").arg(id, named)));
    const QString changed = QStringLiteral("NEW.%1 IS OLD.%1 AND NEW.%2 IS NOT OLD.%2 COLLATE BINARY\n"
                                           "      AND %3NOT EXISTS (SELECT 1 FROM %4 e WHERE e.ID = NEW.%1 AND e.%5 IS NEW.%2 COLLATE BINARY)")
                                .arg(id, text, unmarked, entry, of);
    sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER UPDATE OF %3, %4 ON %2\nBEGIN\n%5"
                          "  UPDATE %2 SET %4 = (SELECT e.%8 FROM %9 e WHERE e.ID = NEW.%3)\n"
                          "    WHERE ID = NEW.ID AND %6 AND %7 IS NULL\n"
                          "      AND EXISTS (SELECT 1 FROM %9 e WHERE e.ID = NEW.%3 AND e.%8 IS NOT NULL);\nEND;\n")
               .arg(TriggerOn(use.records, id + QStringLiteral("_update")), records, id, text,
                    take(QStringLiteral("ID = NEW.ID AND ") + changed), changed, match, of, entry);
    return sql;
}

// A line written with a part's ID, or moved to another part, copies the
// part's number as the part spells it then.
QString PartLineTriggers(const CodeCopy& line)
{
    const QString table = Latin(line.table), code = Latin(line.column), part = Latin(line.partColumn);
    const QString differs = QStringLiteral("EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.%1 AND e.strCode IS NOT NEW.%2 COLLATE BINARY)")
                                .arg(part, code);
    QString sql;
    sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER INSERT ON %2\nBEGIN\n"
                          "  UPDATE %2 SET %3 = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.%4)\n"
                          "    WHERE ID = NEW.ID AND %5;\nEND;\n")
               .arg(TriggerOn(line.table, part + QStringLiteral("_insert")), table, code, part, differs);
    sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER UPDATE OF %4, %3 ON %2\nBEGIN\n"
                          "  UPDATE %2 SET %3 = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.%4)\n"
                          "    WHERE ID = NEW.ID AND NEW.%4 IS NOT OLD.%4\n"
                          "      AND %5;\nEND;\n")
               .arg(TriggerOn(line.table, part + QStringLiteral("_update")), table, code, part, differs);
    return sql;
}

// Documents that restate what earlier documents named (stock-take bills,
// repair returns, red reversals: transaction types 4, 5, 7 and 8) may name a
// retired entry: a bill by its own type, a line by its bill's.
struct StockDocument {
    const char* table;
    const char* bill;   // the line's bill, or null for a bill
};
constexpr StockDocument StockDocuments[] = {
    {"tb_Bill_In", nullptr},          {"tb_Bill_Out", nullptr},          {"tb_Bill_Move", nullptr},
    {"tb_Bill_InList", "tb_Bill_In"}, {"tb_Bill_OutList", "tb_Bill_Out"}, {"tb_Bill_MoveList", "tb_Bill_Move"},
};

QString Restating(const char* table)
{
    for (const StockDocument& document : StockDocuments) {
        if (qstrcmp(document.table, table) != 0) continue;
        if (!document.bill) return QStringLiteral(" AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8)");
        return QStringLiteral(" AND coalesce((SELECT b.intTranType FROM %1 b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8)")
            .arg(Latin(document.bill));
    }
    return QString();
}

// A new record naming a retired entry (blnIsUse 0), by its ID or by the
// entry's text alone, is refused, and so is a record moved to one from
// another entry; a record that named it before saves as before.
QString RetiredTriggers(const EntryUse& use)
{
    const EntryKind* kind = nullptr;
    for (const EntryKind& k : EntryKinds)
        if (qstrcmp(k.table, use.entryTable) == 0) kind = &k;
    if (!kind || !kind->copied) return QString();
    const QString records = Latin(use.records), id = Latin(use.id), entry = Latin(use.entryTable);
    // The entry as the refusal names it: the last of its columns records copy.
    const QString shown = Latin(kind->copied).section(QLatin1Char('|'), -1);
    const QString entryName = QString::fromUtf8(kind->entry);
    const QString refuse = QStringLiteral("  SELECT Refuse('%1「' || coalesce(r.%2, '') || '」已停用，不能用于新的%3。请另选%1，或在%1列表中修改它以恢复使用。') FROM %4 r\n")
                               .arg(entryName, shown, QString::fromUtf8(use.noun), entry);
    const QString kindOf = (use.only ? QStringLiteral(" AND ") + QString::fromUtf8(use.only).replace(QStringLiteral("x."), QStringLiteral("NEW."))
                                     : QString())
                         + Restating(use.records)
                         // A sales settlement's mark is written by the program, not chosen.
                         + (IsSettlementType(use) ? QStringLiteral(" AND coalesce(NEW.strSettType, '') <> '销售结算'") : QString());
    const QString named = use.text && use.of
                              ? QStringLiteral("CASE WHEN coalesce(NEW.%1, 0) <> 0 THEN NEW.%1 ELSE %2 END")
                                    .arg(id, Match(entry, Latin(use.of), QStringLiteral("NEW.") + Latin(use.text)))
                              : QStringLiteral("NEW.") + id;
    QString sql;
    sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER INSERT ON %2\nBEGIN\n%3"
                          "    WHERE r.ID = %4 AND NOT (r.blnIsUse <> 0)%5;\nEND;\n")
               .arg(TriggerOn(use.records, id + QStringLiteral("_retired_insert")), records, refuse, named, kindOf);
    sql += QStringLiteral("\nCREATE TRIGGER %1 BEFORE UPDATE OF %3 ON %2\nBEGIN\n%4"
                          "    WHERE r.ID = NEW.%3 AND coalesce(OLD.%3, 0) <> 0 AND NEW.%3 IS NOT OLD.%3 AND NOT (r.blnIsUse <> 0)%5;\nEND;\n")
               .arg(TriggerOn(use.records, id + QStringLiteral("_retired_update")), records, id, refuse, kindOf);
    return sql;
}

// A record naming by its ID an entry that does not exist (deleted by
// another copy of the program after the clerk picked it) is refused, new or
// moved to it; 0 names none. One rule for a column, over every kind of
// record naming the entry in it.
QString GoneTriggers(const EntryUse& use)
{
    const EntryKind* kind = nullptr;
    for (const EntryKind& k : EntryKinds)
        if (qstrcmp(k.table, use.entryTable) == 0) kind = &k;
    if (!kind) return QString();
    QStringList kinds;
    for (const EntryUse& other : EntryUses)
        if (qstrcmp(other.records, use.records) == 0 && qstrcmp(other.id, use.id) == 0 && qstrcmp(other.entryTable, use.entryTable) == 0
            && other.only)
            kinds << QStringLiteral("(%1)").arg(QString::fromUtf8(other.only).replace(QStringLiteral("x."), QStringLiteral("NEW.")));
    const QString picked = kinds.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(kinds.join(QStringLiteral(" OR ")));
    const QString records = Latin(use.records), id = Latin(use.id), entry = Latin(use.entryTable);
    // The entry as the record shows it, where it keeps its text (a line its
    // part's number).
    QString shown = use.text ? Latin(use.text) : QString();
    for (const CodeCopy& line : PartCodeCopies)
        if (line.partColumn && qstrcmp(line.table, use.records) == 0 && qstrcmp(line.partColumn, use.id) == 0) shown = Latin(line.column);
    // An empty text names nothing: the entry is then called by its kind alone.
    const QString named = shown.isEmpty() ? QString()
                                          : QStringLiteral("' || CASE WHEN coalesce(NEW.%1, '') <> '' THEN '「' || NEW.%1 || '」' ELSE '' END || '")
                                                .arg(shown);
    const QString refuse = QStringLiteral("  SELECT Refuse('所选的%1%5已不存在（可能已在另一处删除），不能保存。请重新选择%1。')\n"
                                          "    WHERE coalesce(NEW.%2, 0) <> 0%3 AND NOT EXISTS (SELECT 1 FROM %4 e WHERE e.ID = NEW.%2)")
                               .arg(QString::fromUtf8(kind->entry), id, picked, entry, named);
    QString sql;
    sql += QStringLiteral("\nCREATE TRIGGER %1 BEFORE INSERT ON %2\nBEGIN\n%3;\nEND;\n")
               .arg(TriggerOn(use.records, id + QStringLiteral("_gone_insert")), records, refuse);
    sql += QStringLiteral("\nCREATE TRIGGER %1 BEFORE UPDATE OF %3 ON %2\nBEGIN\n%4 AND NEW.%3 IS NOT OLD.%3;\nEND;\n")
               .arg(TriggerOn(use.records, id + QStringLiteral("_gone_update")), records, id, refuse);
    return sql;
}

// A record's copies follow a correction while the record is open: an
// order until it is settled (40) or handed over (60), with its lines; a
// stock bill until it is audited (2), with its lines. A settlement and a
// receipt are history when written, and never follow. Any other record
// follows always.
struct Openness {
    const char* table;
    const char* open;   // null: never
};
constexpr Openness Opennesses[] = {
    {"tb_Work_Main", " AND coalesce(intStatus, 0) NOT IN (40, 60)"},
    {"tb_Work_Abort", " AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60))"},
    {"tb_Work_Item", " AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60))"},
    {"tb_Work_OtheCost", " AND lngWorkMainID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60))"},
    {"tb_work_part", " AND lngWorkMainID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60))"},
    {"tb_work_worker", " AND lngWorkMainId NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60))"},
    {"tb_Bill_In", " AND coalesce(intState, 1) <> 2"},
    {"tb_Bill_Out", " AND coalesce(intState, 1) <> 2"},
    {"tb_Bill_Move", " AND coalesce(intState, 1) <> 2"},
    {"tb_Bill_InList", " AND lngBillId NOT IN (SELECT ID FROM tb_Bill_In WHERE intState = 2)"},
    {"tb_Bill_OutList", " AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Out WHERE intState = 2)"},
    {"tb_Bill_MoveList", " AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Move WHERE intState = 2)"},
    {"tb_Financy_Sett", nullptr},
    {"tb_financy_pay", nullptr},
};

} // namespace

const char* RecordOpenCondition(const char* table)
{
    for (const Openness& o : Opennesses)
        if (qstrcmp(o.table, table) == 0) return o.open;
    return "";
}

namespace {

bool SameColumn(const EntryUse& a, const EntryUse& b)
{
    return qstrcmp(a.records, b.records) == 0 && qstrcmp(a.id, b.id) == 0 && qstrcmp(a.entryTable, b.entryTable) == 0;
}

// Whether `use` is the first of the table's uses of its column.
bool FirstOfColumn(const EntryUse& use)
{
    return &use == std::find_if(std::begin(EntryUses), std::end(EntryUses), [&](const EntryUse& u) { return SameColumn(u, use); });
}

// An entry's corrected name or code is copied onto the open records naming
// it, each column the record keeps of it.
QString CopiesTrigger(const EntryKind& kind)
{
    QStringList columns, statements;
    for (const EntryUse& use : EntryUses) {
        if (qstrcmp(use.entryTable, kind.table) != 0 || !use.id || !use.copies || !FirstOfColumn(use)) continue;
        const char* open = RecordOpenCondition(use.records);
        if (!open) continue;
        // The kinds of record naming the entry in the column.
        QStringList kinds;
        for (const EntryUse& other : EntryUses)
            if (SameColumn(other, use) && other.only) kinds << QString::fromUtf8(other.only).remove(QStringLiteral("x."));
        const QString picked = kinds.isEmpty() ? QString()
                             : kinds.size() == 1 ? QStringLiteral(" AND ") + kinds.front()
                                                 : QStringLiteral(" AND (%1)").arg(kinds.join(QStringLiteral(" OR ")));
        std::vector<std::pair<QString, QString>> pairs;   // the record's column, the entry's
        if (use.text && use.of) pairs.emplace_back(Latin(use.text), Latin(use.of));
        for (const EntryCopy& copy : EntryCopies)
            if (qstrcmp(copy.records, use.records) == 0 && qstrcmp(copy.id, use.id) == 0) pairs.emplace_back(Latin(copy.column), Latin(copy.of));
        if (qstrcmp(kind.table, "tb_dict_part") == 0)
            for (const CodeCopy& line : PartCodeCopies)
                if (line.partColumn && qstrcmp(line.table, use.records) == 0 && qstrcmp(line.partColumn, use.id) == 0)
                    pairs.emplace_back(Latin(line.column), QStringLiteral("strCode"));
        for (const auto& [column, of] : pairs) {
            if (!columns.contains(of)) columns << of;
            statements << QStringLiteral("  UPDATE %1 SET %2 = NEW.%3\n"
                                         "    WHERE %4 = NEW.ID AND NEW.%3 IS NOT OLD.%3 COLLATE BINARY\n"
                                         "      AND %2 IS NOT NEW.%3 COLLATE BINARY%5%6;\n")
                              .arg(Latin(use.records), column, of, Latin(use.id), QString::fromLatin1(open), picked);
        }
    }
    if (statements.isEmpty()) return QString();
    return QStringLiteral("\nCREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3\nBEGIN\n%4END;\n")
        .arg(TriggerOn(kind.table, QStringLiteral("copies")), columns.join(QStringLiteral(", ")), Latin(kind.table),
             statements.join(QString()));
}

// An order's lines, each by the column naming the order.
struct OrderPart {
    const char* table;
    const char* order;
};
constexpr OrderPart OrderParts[] = {
    {"tb_Work_Main", "ID"},          {"tb_Work_Abort", "work_main_ID"}, {"tb_Work_Item", "work_main_ID"},
    {"tb_Work_OtheCost", "lngWorkMainID"}, {"tb_work_part", "lngWorkMainID"}, {"tb_work_worker", "lngWorkMainId"},
};

// A settled or handed-over order opened again (its settlement cancelled)
// is open once more: it and its lines take the texts their entries hold
// now, as an open order follows a correction.
QString ReopenTrigger()
{
    QStringList statements;
    const auto take = [&](const OrderPart& part, const QString& column, const QString& id, const QString& entry, const QString& of) {
        statements << QStringLiteral("  UPDATE %1 SET %2 = (SELECT e.%5 FROM %4 e WHERE e.ID = %1.%3)\n"
                                     "    WHERE %6 = NEW.ID AND coalesce(%3, 0) <> 0\n"
                                     "      AND EXISTS (SELECT 1 FROM %4 e WHERE e.ID = %1.%3 AND e.%5 IS NOT NULL "
                                     "AND e.%5 IS NOT %1.%2 COLLATE BINARY);\n")
                          .arg(Latin(part.table), column, id, entry, of, Latin(part.order));
    };
    for (const OrderPart& part : OrderParts) {
        for (const EntryUse& use : EntryUses) {
            if (qstrcmp(use.records, part.table) != 0 || !use.id || !use.copies || !FirstOfColumn(use)) continue;
            if (use.text && use.of) take(part, Latin(use.text), Latin(use.id), Latin(use.entryTable), Latin(use.of));
            for (const EntryCopy& copy : EntryCopies)
                if (qstrcmp(copy.records, use.records) == 0 && qstrcmp(copy.id, use.id) == 0)
                    take(part, Latin(copy.column), Latin(use.id), Latin(use.entryTable), Latin(copy.of));
        }
        for (const CodeCopy& line : PartCodeCopies)
            if (line.partColumn && qstrcmp(line.table, part.table) == 0)
                take(part, Latin(line.column), Latin(line.partColumn), QStringLiteral("tb_dict_part"), QStringLiteral("strCode"));
    }
    return QStringLiteral("\nCREATE TRIGGER tr_Work_Main_reopened AFTER UPDATE OF intStatus ON tb_Work_Main\n"
                          "WHEN OLD.intStatus IN (40, 60) AND coalesce(NEW.intStatus, 0) NOT IN (40, 60)\nBEGIN\n%1END;\n")
        .arg(statements.join(QString()));
}

} // namespace

QString EntryTriggersSql()
{
    QString sql = QStringLiteral(
        "-- Qorvane database: records name the entries they copy a name or code\n"
        "-- of by the entry's ID, whichever program writes them, and a retired\n"
        "-- entry is named by no new record. Made from the table of records\n"
        "-- naming entries (platform/db/EntryUses.h).\n");
    for (const EntryUse& use : EntryUses)
        if (use.id && use.text && use.of && use.byText) sql += FillTriggers(use);
    for (const CodeCopy& line : PartCodeCopies)
        if (line.partColumn) sql += PartLineTriggers(line);
    // One rule for a column: the first kind of record naming the entry in
    // it says which records are held (a supplier's receipts; its red
    // reversals restate them).
    for (const EntryUse& use : EntryUses)
        if (use.id && use.copies && use.refusedRetired && FirstOfColumn(use)) sql += RetiredTriggers(use);
    for (const EntryUse& use : EntryUses)
        if (use.id && FirstOfColumn(use)) sql += GoneTriggers(use);
    for (const EntryKind& kind : EntryKinds) sql += CopiesTrigger(kind);
    sql += ReopenTrigger();
    for (const EntryUse& use : EntryUses) {
        if (!use.id || !use.text || !use.of) continue;
        // One rule for a column, over every kind of record naming the entry
        // in it (a supplier's receipts and red reversals).
        if (!FirstOfColumn(use)) continue;
        QStringList kinds;
        for (const EntryUse& other : EntryUses)
            if (SameColumn(other, use)) kinds << QStringLiteral("(%1)").arg(CopyApplies(other, QStringLiteral("NEW")));
        const QString records = Latin(use.records), id = Latin(use.id), text = Latin(use.text),
                      entry = Latin(use.entryTable), of = Latin(use.of);
        const QString applies = kinds.size() == 1 ? CopyApplies(use, QStringLiteral("NEW"))
                                                  : QStringLiteral("(%1)").arg(kinds.join(QStringLiteral(" OR ")));
        // The entry's text, where it holds one that differs from the record's.
        const QString copy = QStringLiteral("  UPDATE %1 SET %2 = (SELECT e.%4 FROM %3 e WHERE e.ID = NEW.%5)\n"
                                            "    WHERE ID = NEW.ID AND coalesce(NEW.%5, 0) <> 0 AND %6%7\n"
                                            "      AND EXISTS (SELECT 1 FROM %3 e WHERE e.ID = NEW.%5 AND e.%4 IS NOT NULL "
                                            "AND e.%4 IS NOT NEW.%2 COLLATE BINARY);\n")
                                 .arg(records, text, entry, of, id, applies);
        sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER INSERT ON %2\nBEGIN\n%3END;\n")
                   .arg(TriggerOn(use.records, id + QStringLiteral("_copy_insert")), records, copy.arg(QString()));
        // Moved to another entry by its ID with a text of the writer's: a
        // text alone given its ID (the text unchanged then) keeps its own
        // spelling.
        sql += QStringLiteral("\nCREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3\nBEGIN\n%4END;\n")
                   .arg(TriggerOn(use.records, id + QStringLiteral("_copy_update")), id, records,
                        copy.arg(QStringLiteral(" AND NEW.%1 IS NOT OLD.%1 AND NEW.%2 IS NOT OLD.%2 COLLATE BINARY").arg(id, text)));
    }
    return sql;
}

} // namespace qdb
