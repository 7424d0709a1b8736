#pragma once
// Retired entries in the dictionary and set-up lists: they stay listed,
// greyed, so the clerk sees them and can bring one back (records/EntryInUse.h).

#include <QSet>
#include <QString>
#include <cstdint>

class clsSpread;

namespace masterdata {

// The IDs of the retired entries of `table`. Reads only; a failed read
// gives none (the database object has shown why).
QSet<std::int32_t> RetiredIds(const QString& table);

// Greys row `row` of a list (every column), or gives it the window's text
// colour again.
void MarkRetiredRow(clsSpread& spread, std::int32_t row, bool retired);

} // namespace masterdata
