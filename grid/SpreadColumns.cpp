// LayColumns: a column table applied through the wrapper's own members.

#include "grid/SpreadColumns.h"

#include "grid/clsSpread.h"

#include "grid/vaSpread.h"

void LayColumns(clsSpread& spread, const std::vector<SpreadColumn>& columns) {
    spread.setMaxCols(static_cast<std::int32_t>(columns.size()));
    std::int32_t col = 0;
    for (const SpreadColumn& column : columns) {
        ++col;
        spread.SetText(0, col, column.header);
        spread.SetColWidth(col, column.width);
        if (column.cellType == grid::CellTypeDate)
            spread.SetDate(-1, col, column.maximum.isEmpty() ? QStringLiteral("12319999") : column.maximum,
                           column.minimum.isEmpty() ? QStringLiteral("01011990") : column.minimum);
        else
            spread.SetCellType(-1, col, column.cellType);
        if (column.decimals >= 0) spread.SetColPrecision(col, column.decimals);
        if (column.cellType == grid::CellTypeInteger || column.cellType == grid::CellTypeNumber
            || column.cellType == grid::CellTypeFloat) {
            // Either limit alone, on every kind of number cell (a decimal one's
            // minimum too: without it the cell takes a minus a column of hours
            // refuses); the wrapper's own limit member takes both, on whole-number cells only.
            vaSpread& grid = *spread.spdMain();
            grid.setRow(-1);
            grid.setCol(col);
            if (!column.minimum.isEmpty()) grid.setTypeNumberMin(qv::Variant(column.minimum).toDouble());
            if (!column.maximum.isEmpty()) grid.setTypeNumberMax(qv::Variant(column.maximum).toDouble());
            if (column.leastDecimals >= 0) grid.setTypeNumberLeastDecPlaces(column.leastDecimals);
        }
        spread.SetHAlign(-1, col, column.hAlign);
        spread.setIsLockCol(col, column.locked);
        spread.VisibleCol(col, column.hidden);
    }
}
