#pragma once
// A designed grid's columns written down once, as a table, and laid onto a
// grid by one call: header, width, cell type with its decimals and limits,
// lock, hidden and alignment.
//
//   LayColumns(spread, {
//       {"配件编号", 12},
//       {"数量", 8, grid::CellTypeNumber, 2, "0", "9999", false, false, grid::HAlignRight},
//       {"ID.h", 0, grid::CellTypeEdit, -1, {}, {}, true, true},
//   });

#include "grid/SpreadCodes.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class clsSpread;

struct SpreadColumn {
    // Leading fields only are enough: {"名称", 20} is a 20-wide edit column.
    SpreadColumn(QString header, double width = grid::DefaultColWidth, std::int32_t cellType = grid::CellTypeEdit,
                 std::int16_t decimals = -1, QString minimum = {}, QString maximum = {}, bool locked = false,
                 bool hidden = false, std::int32_t hAlign = grid::HAlignLeft)
        : header(std::move(header)), width(width), cellType(cellType), decimals(decimals), minimum(std::move(minimum)),
          maximum(std::move(maximum)), locked(locked), hidden(hidden), hAlign(hAlign) {}

    QString header;
    double width;            // character units
    std::int32_t cellType;   // the grid's cell type codes
    std::int16_t decimals;   // number cells (2, 13): decimal places; -1 keeps the grid's
    // Limits in the form the cell type takes them: numbers (2, 3, 13) as decimal
    // text, dates (0) as "MMDDYYYY"; empty for none (dates: 01011990 to 12319999).
    QString minimum;
    QString maximum;
    bool locked;
    bool hidden;
    std::int32_t hAlign;     // 0 left, 1 right, 2 centre
    // Number cells: fewest decimals a figure shows (PriceColumn); -1 all it keeps.
    std::int16_t leastDecimals = -1;
};

// A column of figures shown as they come (hours, a price): right-aligned,
// so that they stand digit under digit.
inline SpreadColumn FigureColumn(QString header, double width = grid::DefaultColWidth) {
    return {std::move(header), width, grid::CellTypeEdit, -1, {}, {}, false, false, grid::HAlignRight};
}

// A column of unit prices, kept with four decimals: each shows the decimals
// it has, two at least (80.00, 12.30, 12.3456), so that it reads as the
// amount it multiplies to; right-aligned as the figures are.
inline SpreadColumn PriceColumn(QString header, double width = grid::DefaultColWidth) {
    SpreadColumn column{std::move(header), width, grid::CellTypeNumber, 4, QStringLiteral("-9999999.9999"),
                        QStringLiteral("9999999.9999"), false, false, grid::HAlignRight};
    column.leastDecimals = 2;
    return column;
}

// The grid gets exactly these columns, in this order, from column 1.
void LayColumns(clsSpread& spread, const std::vector<SpreadColumn>& columns);
