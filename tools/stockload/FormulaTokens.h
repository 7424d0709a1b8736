#pragma once
// A formula as an .xlsx keeps it (its text, "F2*1.13" or
// "VLOOKUP(A2,附表!$A$2:$C$9,3,FALSE)") turned into the tokens an .xls
// record keeps for it, so that one evaluator works the formulas of both
// formats out. References name their cells as they stand (the formula's
// own sheet, or another by its name); a formula filled down or across
// (shared) is the first cell's text with its relative references moved.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

namespace stockload {

// The tokens of `text` (without its leading "="), its relative references
// moved by `rowShift` rows and `colShift` columns. `sheetOf` gives the
// index of a sheet named in a reference (-1 for none); a reference to
// another sheet is kept by that index. Empty where the text holds what
// the tokens do not carry, or what is not worked out from them: a whole
// column or row, a defined name, another workbook, an array of constants,
// an intersection or union of ranges, a cell beyond row 65,536, a text of
// more than 255 characters, nesting beyond 64 levels, or text that is no
// formula. A function the evaluator does not know keeps its arguments and
// gives a value not known.
QByteArray FormulaTokens(QStringView text, int rowShift, int colShift, const std::function<int(const QString&)>& sheetOf);

} // namespace stockload
