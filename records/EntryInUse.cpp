/*
 * Decides whether a set-up entry may be deleted by counting, for each use listed in qdb::EntryUses
 * for the entry's table, the records that name it by ID or by its stored text, and builds the
 * refusal text from those counts. DeleteEntry runs that count and the delete in one transaction.
 * After a refusal has been cancelled, it offers to retire the entry instead. Retirement writes the
 * blnIsUse column of the entry's row; IsRetired, SetRetired, OfferRetirement and OfferReturn read
 * or write that flag and ask the clerk through ShowMessage. Every table name is first matched
 * against qdb::EntryKinds, and an unknown table gives an empty refusal or false.
 */
#include "records/EntryInUse.h"

#include "platform/db/EntryUses.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace records {

namespace {

// Linear, case-insensitive search; the first matching kind wins, and nullptr means the table keeps
// no entries.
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
    // Columns named by this kind's uses come first, then those of kind.copied split on '|'; each
    // column appears once, and the order of texts follows this list.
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
    // Values are paired with columns by position, matching the order of the Select list.
    for (int i = 0; i < columns.size(); ++i) texts.emplace_back(columns[i], rs->Value(i));
    return texts;
}

// The records of one kind naming entry `id`, whose texts were `texts`.
qint64 CountUses(const qdb::EntryUse& use, std::int32_t id, const Texts& texts) {
    QStringList names;
    QString text;
    // Conditions are built ID first, then text; the parameter list below must follow the same
    // order because the placeholders are positional.
    if (use.id) names << QStringLiteral("x.") + QString::fromLatin1(use.id) + QStringLiteral("=?");
    if (use.text) {
        // An entry without a text is named by nobody so.
        if (const qv::Variant* held = Find(texts, QString::fromLatin1(use.of))) text = held->toTextOrEmpty();
        if (!text.isEmpty()) names << QStringLiteral("x.") + QString::fromLatin1(use.text) + QStringLiteral("=?");
    }
    // With no ID column the text alone is the parameter; with one, the text is added only when its
    // condition was. When neither condition applies, the list is never used because 0 is returned
    // first.
    const vkStore::Params params = !use.id ? vkStore::Params{qv::Variant(text)}
                                 : text.isEmpty() ? vkStore::Params{qv::Variant(id)}
                                                  : vkStore::Params{qv::Variant(id), qv::Variant(text)};
    if (names.isEmpty()) return 0;
    // For a use with both columns and entry text "A": Select Count(*) From <records> x Where
    // (x.<id>=? Or x.<text>=?), with parameters id and "A"; use.only narrows it with And.
    QString sql = QStringLiteral("Select Count(*) From ") + QString::fromLatin1(use.records) + QStringLiteral(" x Where (")
                + names.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    if (use.only) sql += QStringLiteral(" And ") + QString::fromLatin1(use.only);
    const auto rs = Db().CreaRS(sql, vkStore::WwForwardReadOnly, params);
    if (!rs) RaiseObjectNotSet();
    // The count is read through Val of its text, so a missing or non-numeric value counts as 0.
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
        // Uses are visited in the order of qdb::EntryUses, which fixes the order of the parts in
        // the message.
        if (qstrcmp(use.entryTable, kind.table) != 0 || !counted(use)) continue;
        const qint64 count = CountUses(use, id, texts);
        if (count <= 0) continue;
        // While deleting, the first use with records and a fixed wording replaces the whole
        // message, even if other uses were already counted.
        if (deleting && use.fixed) return QString::fromUtf8(use.fixed);
        const QString noun = QString::fromUtf8(use.noun);
        const auto at = nouns.indexOf(noun);
        // Uses sharing a noun are summed into one part: 3 and 4 records of the same noun read
        // "7条<noun>".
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
    // Every use is counted for a delete.
    return Refusal(*kind, id, ReadTexts(*kind, id), true, [](const qdb::EntryUse&) { return true; });
}

bool DeleteEntry(const QString& table, std::int32_t id, const std::function<bool()>& alongside) {
    auto& db = Db();
    QString refusal;
    try {
        db.StartTrans();
        // The count runs after StartTrans, so the refusal and the delete are decided inside the
        // same transaction.
        refusal = EntryInUse(table, id);
        bool deleted = false;
        if (refusal.isEmpty()) {
            // Only -1 marks a failed delete; any other count, 0 included, lets alongside run.
            deleted = db.ExecCommand(QStringLiteral("delete from ") + table + QStringLiteral(" where ID=?"),
                                     vkStore::WwCmdText, {qv::Variant(id)})
                   != -1;
            if (deleted && alongside) deleted = alongside();
        }
        if (deleted) return CommitTrans();
        // A refusal, a failed delete or a false from alongside all cancel.
        db.CancelTrans();
    } catch (const std::exception&) {
        try {
            // A failure of the cancel itself is swallowed so that false is still returned; no
            // refusal is shown on this path.
            db.CancelTrans();
        } catch (const std::exception&) {
        }
        return false;
    }
    // The offer comes only after the cancel, so no transaction stays open while the box waits for
    // the clerk.
    if (!refusal.isEmpty()) OfferRetirement(table, id, refusal);
    return false;
}

QString InUseOnly(const QString& alias) {
    return (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("blnIsUse<>0");
}

bool IsRetired(const QString& table, std::int32_t id) {
    const qdb::EntryKind* kind = KindOf(table);
    if (!kind) return false;
    const auto rs = Db().CreaRS(QStringLiteral("Select Count(*) From ") + QString::fromLatin1(kind->table)
                                    + QStringLiteral(" Where ID=? And Not (") + InUseOnly() + QLatin1Char(')'),
                                vkStore::WwForwardReadOnly, {qv::Variant(id)});
    if (!rs) RaiseObjectNotSet();
    // A missing row counts 0 and so reads as not retired.
    return !rs->Eof() && qv::Val(rs->Value(0).toTextOrEmpty()) > 0;
}

bool SetRetired(const QString& table, std::int32_t id, bool retired) {
    const qdb::EntryKind* kind = KindOf(table);
    if (!kind || id <= 0) return false;
    // Only retiring user 1 is refused; bringing it back is allowed.
    if (retired && id == 1 && qstrcmp(kind->table, "tb_sys_user") == 0) {
        ShowMessage(QStringLiteral("不能停用系统管理员。"), 64, QStringLiteral("提示"));
        return false;
    }
    auto& db = Db();
    try {
        db.StartTrans();
        // blnIsUse 0 marks retired and 1 in use. The write counts as stored only when exactly one
        // row changed, so a row that is gone cancels and gives false.
        const bool stored = db.ExecCommand(QStringLiteral("Update ") + QString::fromLatin1(kind->table)
                                               + QStringLiteral(" Set blnIsUse=? Where ID=?"),
                                           vkStore::WwCmdText, {qv::Variant(retired ? 0 : 1), qv::Variant(id)})
                         == 1;
        if (stored) return CommitTrans();
        db.CancelTrans();
    } catch (const std::exception&) {
        try {
            db.CancelTrans();
        } catch (const std::exception&) {
        }
    }
    // Errors are swallowed after the cancel; the caller sees only false.
    return false;
}

bool OfferRetirement(const QString& table, std::int32_t id, const QString& refusal) {
    const qdb::EntryKind* kind = KindOf(table);
    // For an unknown table the refusal is shown alone; for an entry already retired, a line saying
    // so is added. Neither case asks anything.
    if (!kind || IsRetired(table, id)) {
        ShowMessage(kind ? refusal + QStringLiteral("\r\n该") + QString::fromUtf8(kind->entry) + QStringLiteral("已停用。")
                         : refusal,
                    64, QStringLiteral("提示"));
        return false;
    }
    const QString entry = QString::fromUtf8(kind->entry);
    const QString question = refusal + QStringLiteral("\r\n是否停用该") + entry
                           + QStringLiteral("？停用后它不再出现在选择列表和新单据中，已有的记录和查询不变；"
                                            "在列表中修改它时可恢复使用。");
    // Only a return of 6, the answer 是, goes on to retire the entry.
    if (ShowMessage(question, 36, QStringLiteral("提示")) != 6) return false;
    return SetRetired(table, id, true);
}

bool OfferReturn(const QString& table, std::int32_t id) {
    const qdb::EntryKind* kind = KindOf(table);
    // Nothing is asked for an unknown table or for an entry still in use.
    if (!kind || !IsRetired(table, id)) return false;
    if (ShowMessage(QStringLiteral("该") + QString::fromUtf8(kind->entry) + QStringLiteral("已停用。是否恢复使用？"), 36,
                    QStringLiteral("提示"))
        != 6)
        return false;
    return SetRetired(table, id, false);
}

} // namespace records
