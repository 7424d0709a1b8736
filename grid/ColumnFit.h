#pragma once
// A list's columns fitted to the grid that shows them, so that every column
// can be seen as the list opens or is filled: a column narrower than its
// longest text is widened to it, and a column wider than its texts gives
// back the room the others need.

class vaSpread;

namespace grid {

// The width (character units) the column needs to show its heading and
// the texts of the rows read so far whole, on the screen and on paper as
// the print measures them.
double ColumnTextWidth(const vaSpread& grid, int col);

// Fits the shown columns into the grid's width. When every text fits the
// grid, no column stays narrower than its text and the columns together
// stay within the grid; when they cannot all fit, columns only give back
// room they do not need, each in proportion to its spare room. Columns
// that already fit and hold their texts keep their widths.
void FitColumnsToGrid(vaSpread& grid);

} // namespace grid
