#pragma once
// Column widths of the generic list windows as their definition rows keep
// them: one width per grid column from the row-header column 0 on, joined
// by "|", in the grid's own width unit.

#include <QString>
#include <QStringList>

class clsSpread;

namespace modListWidths {

// Lays the widths of a stored text on the grid: entry k, read as a whole
// number (halves to even), is the width of column k; columns without an
// entry keep theirs. An empty text gives column k twice the length of
// title k.
void ApplyColWidths(clsSpread& spread, const QString& widths, const QStringList& titles);

// The widths of columns 0 to MaxCols as plain decimal texts joined by "|".
QString ColWidthText(clsSpread& spread);

} // namespace modListWidths
