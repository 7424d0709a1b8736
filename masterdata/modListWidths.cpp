/*
 * Converts between a grid's column widths and the "|"-joined text stored for them, falling back to
 * title lengths when nothing is stored.
 */
#include "masterdata/modListWidths.h"

#include "grid/clsSpread.h"
#include "platform/value/ValueRules.h"

namespace modListWidths {

void ApplyColWidths(clsSpread& spread, const QString& widths, const QStringList& titles) {
    if (widths.isEmpty()) {
        for (int j = 0; j < titles.size(); ++j) spread.SetColWidth(j, 2.0 * titles[j].size());
        return;
    }
    const QStringList entries = widths.split(QLatin1Char('|'));
    for (int j = 0; j < entries.size(); ++j) spread.SetColWidth(j, qv::CInt(qv::Val(entries[j])));
}

QString ColWidthText(clsSpread& spread) {
    QStringList widths;
    // The loop includes MaxCols and starts at the row-header column 0, matching the entry order
    // ApplyColWidths reads back.
    for (int j = 0; j <= spread.MaxCols(); ++j) widths << qv::FormatGeneral(spread.GetColWidth(j));
    return widths.join(QLatin1Char('|'));
}

} // namespace modListWidths
