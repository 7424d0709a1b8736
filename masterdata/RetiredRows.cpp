/*
 * Reads the IDs of a table's retired entries in one forward-only query, taken as the rows that
 * fail records::InUseOnly's condition, and greys a grid row or restores its usual text colour.
 */
#include "masterdata/RetiredRows.h"

#include "grid/clsSpread.h"
#include "platform/ui/OleColor.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"

namespace masterdata {

QSet<std::int32_t> RetiredIds(const QString& table) {
    QSet<std::int32_t> ids;
    const auto rs = records::Db().CreaRS(QStringLiteral("Select ID From ") + table + QStringLiteral(" Where Not (")
                                             + records::InUseOnly() + QLatin1Char(')'),
                                         vkStore::WwForwardReadOnly, {});
    // A failed query gives a null recordset, which skips the loop and returns an empty set.
    for (; rs && !rs->Eof(); rs->MoveNext()) ids.insert(qv::CLng(qv::Val(rs->Value(0).toTextOrEmpty())));
    return ids;
}

void MarkRetiredRow(clsSpread& spread, std::int32_t row, bool retired) {
    spread.SetForeColor(row, -1, static_cast<std::int32_t>(retired ? qv::ui::GrayText : qv::ui::WindowText));
}

} // namespace masterdata
