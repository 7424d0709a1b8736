#pragma once
// An entry of a dictionary or set-up list that other records name is not
// deleted: a repair type named by orders, a labour item on order lines, a
// worker with dispatched hours, a depot named by stock documents. The rule
// reads the records of qdb::EntryUses and meets every delete of such an
// entry inside its own transaction, so a record that comes to name the
// entry while the clerk reads a question still refuses it. (A name or code
// is corrected freely: records name the entry by its ID, and the database
// keeps their copies of the text, see platform/db/EntryTriggers.h.)
//
// The refusal names what uses the entry and how many of each, for example
// "该维修类型已被6377条维修委托书使用，不能删除。". Some tables keep the fixed
// wording their lists have always shown for their first delete checks.

#include <QString>
#include <cstdint>
#include <functional>

namespace records {

// The refusal for deleting row `id` of `table` (its name compared without
// regard to case), or empty when nothing names the row or the table keeps
// no such entries. Reads only; a failed read throws (error 91).
QString EntryInUse(const QString& table, std::int32_t id);

// Deletes row `id` of `table` in one transaction: the uses counted first
// (a refusal is cancelled and then shown with the offer to retire the
// entry, as OfferRetirement), the row deleted, then `alongside` (rows that
// go with it; false cancels all). True when the whole delete was stored.
bool DeleteEntry(const QString& table, std::int32_t id, const std::function<bool()>& alongside = {});

// ---- retirement ----
//
// An entry no longer used is retired rather than deleted: its in-use flag
// (blnIsUse, on every table of qdb::EntryKinds) is 0. A retired entry
// leaves the pick lists and the lists that new documents choose from; the
// records that name it keep naming it, so every query, analysis and
// document still finds and shows it, and its list shows it (greyed), from
// where it is brought back.

// The condition of an entry in use, on the columns of `alias` when given:
// "blnIsUse<>0" or "x.blnIsUse<>0".
QString InUseOnly(const QString& alias = QString());

// True when row `id` of `table` is retired. Reads only; a failed read
// throws (error 91).
bool IsRetired(const QString& table, std::int32_t id);

// Retires row `id` of `table` (or brings it back) in one transaction; true
// when stored. Nothing is written for a table that keeps no entries, for a
// row that is gone, or for the system administrator (user 1), whom the
// program needs to be able to log in (told, style 64).
bool SetRetired(const QString& table, std::int32_t id, bool retired);

// The box of a delete refused because records name the entry: the refusal
// and the question whether to retire the entry instead (是 retires it, 否
// leaves it as it is). For an entry already retired the box says so and
// asks nothing. True when the entry was retired here.
bool OfferRetirement(const QString& table, std::int32_t id, const QString& refusal);

// The question 修改 asks of a retired entry in its list: "该<entry>已停用。
// 是否恢复使用？"; 是 brings it back. True when it was brought back.
bool OfferReturn(const QString& table, std::int32_t id);

} // namespace records
