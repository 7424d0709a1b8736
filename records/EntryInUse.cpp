#include "records/EntryInUse.h"

#include "platform/db/EntryUses.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace records {

namespace {

const qdb::EntryKind* KindOf(const QString& table) {
    for (const qdb::EntryKind& kind : qdb::EntryKinds)
        if (table.compare(QLatin1String(kind.table), Qt::CaseInsensitive) == 0) return &kind;
    return nullptr;
}

// The entry's stored texts that records match or copy, by column.
using Texts = std::vector<std::pair<QString, qv::Variant>>;

const qv::Variant* Find(const Texts& texts, const QString& column) {
    for (const auto& [name, value] : texts)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return &value;
    return nullptr;
}

// Reads the columns of entry `id` that records of its kind match or copy;
// empty when the row is not there.
Texts ReadTexts(const qdb::EntryKind& kind, std::int32_t id) {
    QStringList columns;
    for (const qdb::EntryUse& use : qdb::EntryUses)
        if (use.of && qstrcmp(use.entryTable, kind.table) == 0 && !columns.contains(QLatin1String(use.of)))
            columns << QString::fromLatin1(use.of);
    if (kind.copied)
        for (const QString& column : QString::fromLatin1(kind.copied).split(QLatin1Char('|')))
            if (!columns.contains(column, Qt::CaseInsensitive)) columns << column;
    Texts texts;
    if (columns.isEmpty()) return texts;
    // The names are this program's own table's.
    const auto rs = Db().CreaRS(QStringLiteral("Select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" From ")
                                    + QString::fromLatin1(kind.table) + QStringLiteral(" Where ID=?"),
                                vkStore::WwForwardReadOnly, {qv::Variant(id)});
    if (!rs) RaiseObjectNotSet();
    if (rs->Eof()) return texts;
    for (int i = 0; i < columns.size(); ++i) texts.emplace_back(columns[i], rs->Value(i));
    return texts;
}

// The records of one kind naming entry `id`, whose texts were `texts`.
qint64 CountUses(const qdb::EntryUse& use, std::int32_t id, const Texts& texts) {
    QStringList names;
    QString text;
    if (use.id) names << QStringLiteral("x.") + QString::fromLatin1(use.id) + QStringLiteral("=?");
    if (use.text) {
        // An entry without a text is named by nobody so.
        if (const qv::Variant* held = Find(texts, QString::fromLatin1(use.of))) text = held->toTextOrEmpty();
        if (!text.isEmpty()) names << QStringLiteral("x.") + QString::fromLatin1(use.text) + QStringLiteral("=?");
    }
    const vkStore::Params params = !use.id ? vkStore::Params{qv::Variant(text)}
                                 : text.isEmpty() ? vkStore::Params{qv::Variant(id)}
                                                  : vkStore::Params{qv::Variant(id), qv::Variant(text)};
    if (names.isEmpty()) return 0;
    QString sql = QStringLiteral("Select Count(*) From ") + QString::fromLatin1(use.records) + QStringLiteral(" x Where (")
                + names.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    if (use.only) sql += QStringLiteral(" And ") + QString::fromLatin1(use.only);
    const auto rs = Db().CreaRS(sql, vkStore::WwForwardReadOnly, params);
    if (!rs) RaiseObjectNotSet();
    return rs->Eof() ? 0 : static_cast<qint64>(qv::Val(rs->Value(0).toTextOrEmpty()));
}

// "该<entry>已被<n>条<noun>、…使用，不能<verb>。" over the records of the
// uses `counted` picks, or empty when none name the entry. A delete takes a
// use's own wording where it keeps one.
QString Refusal(const qdb::EntryKind& kind, std::int32_t id, const Texts& texts, bool deleting,
                const std::function<bool(const qdb::EntryUse&)>& counted) {
    QStringList nouns;
    std::vector<qint64> counts;
    for (const qdb::EntryUse& use : qdb::EntryUses) {
        if (qstrcmp(use.entryTable, kind.table) != 0 || !counted(use)) continue;
        const qint64 count = CountUses(use, id, texts);
        if (count <= 0) continue;
        if (deleting && use.fixed) return QString::fromUtf8(use.fixed);
        const QString noun = QString::fromUtf8(use.noun);
        const auto at = nouns.indexOf(noun);
        if (at >= 0) {
            counts[static_cast<std::size_t>(at)] += count;
        } else {
            nouns << noun;
            counts.push_back(count);
        }
    }
    if (nouns.isEmpty()) return {};
    QStringList parts;
    for (qsizetype i = 0; i < nouns.size(); ++i)
        parts << QString::number(counts[static_cast<std::size_t>(i)]) + QStringLiteral("条") + nouns[i];
    return QStringLiteral("该") + QString::fromUtf8(kind.entry) + QStringLiteral("已被") + parts.join(QStringLiteral("、"))
         + QStringLiteral("使用，不能") + (deleting ? QStringLiteral("删除") : QStringLiteral("修改")) + QStringLiteral("。");
}

} // namespace

QString EntryInUse(const QString& table, std::int32_t id) {
    const qdb::EntryKind* kind = KindOf(table);
    if (!kind) return {};
    return Refusal(*kind, id, ReadTexts(*kind, id), true, [](const qdb::EntryUse&) { return true; });
}

bool DeleteEntry(const QString& table, std::int32_t id, const std::function<bool()>& alongside) {
    auto& db = Db();
    QString refusal;
    try {
        db.StartTrans();
        refusal = EntryInUse(table, id);
        bool deleted = false;
        if (refusal.isEmpty()) {
            deleted = db.ExecCommand(QStringLiteral("delete from ") + table + QStringLiteral(" where ID=?"),
                                     vkStore::WwCmdText, {qv::Variant(id)})
                   != -1;
            if (deleted && alongside) deleted = alongside();
        }
        if (deleted) return CommitTrans();
        db.CancelTrans();
    } catch (const std::exception&) {
        try {
            db.CancelTrans();
        } catch (const std::exception&) {
        }
        return false;
    }
    if (!refusal.isEmpty()) ShowMessage(refusal, 64, QStringLiteral("提示"));
    return false;
}

} // namespace records
