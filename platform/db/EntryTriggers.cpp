#include "platform/db/EntryTriggers.h"

#include "platform/db/EntryUses.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace qdb {

namespace {

QString Latin(const char* text) { return QString::fromLatin1(text); }

// tb_X → tr_X_<what>, as the schema names a rule on a table.
QString TriggerOn(const char* table, const QString& what)
{
    return QStringLiteral("tr_") + Latin(table).mid(3) + QLatin1Char('_') + what;
}

} // namespace

QString EntryCopyApplies(const EntryUse& use, const QString& row)
{
    QStringList conditions;
    if (use.only) conditions << QStringLiteral("(%1)").arg(QString::fromUtf8(use.only).replace(QStringLiteral("x."), row + QLatin1Char('.')));
    // A sales settlement's type text is the mark 销售结算, not a settlement
    // type's name: it is never overwritten.
    if (qstrcmp(use.records, "tb_Financy_Sett") == 0 && qstrcmp(use.id, "lngSettTypeID") == 0)
        conditions << QStringLiteral("%1.strSettType IS NOT '销售结算'").arg(row);
    return conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND "));
}

QString EntryTriggersSql()
{
    QString sql = QStringLiteral(
        "-- Qorvane database: a record written with its entry's ID copies the\n"
        "-- entry's text as the entry holds it at that moment. Made from the\n"
        "-- table of records naming entries (platform/db/EntryUses.h).\n");
    const auto same = [](const EntryUse& a, const EntryUse& b) {
        return qstrcmp(a.records, b.records) == 0 && qstrcmp(a.id, b.id) == 0 && qstrcmp(a.entryTable, b.entryTable) == 0;
    };
    for (const EntryUse& use : EntryUses) {
        if (!use.id || !use.text || !use.of) continue;
        // One rule for a column, over every kind of record naming the entry
        // in it (a supplier's receipts and red reversals).
        if (&use != std::find_if(std::begin(EntryUses), std::end(EntryUses), [&](const EntryUse& u) { return same(u, use); }))
            continue;
        QStringList kinds;
        for (const EntryUse& other : EntryUses)
            if (same(other, use)) kinds << QStringLiteral("(%1)").arg(EntryCopyApplies(other, QStringLiteral("NEW")));
        const QString records = Latin(use.records), id = Latin(use.id), text = Latin(use.text),
                      entry = Latin(use.entryTable), of = Latin(use.of);
        const QString applies = kinds.size() == 1 ? EntryCopyApplies(use, QStringLiteral("NEW"))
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
