#pragma once
// An entry of a dictionary or set-up list that other records name is not
// deleted: a repair type named by orders, a labour item on order lines, a
// worker with dispatched hours, a depot named by stock documents. The rule
// reads the records of qdb::EntryUses and meets every delete of such an
// entry inside its own transaction, so a record that comes to name the
// entry while the clerk reads a question still refuses it. (A name or code
// is corrected freely: records name the entry by its ID, and the database
// keeps their copies of the text, see tools/makedb/sql/90_entry_ids.sql.)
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
// (a refusal is cancelled and then shown, style 64, title "提示"), the row
// deleted, then `alongside` (rows that go with it; false cancels all).
// True when the whole delete was stored.
bool DeleteEntry(const QString& table, std::int32_t id, const std::function<bool()>& alongside = {});

} // namespace records
