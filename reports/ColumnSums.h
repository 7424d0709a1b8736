#pragma once
// The sums of a query's number columns over every row read, each value
// taken as its column shows it: a column of two decimals adds its cells
// rounded to two (half away from zero, as the grid shows them), so that a
// clerk adding the column by hand gets the totals row.

#include "platform/value/Currency.h"

#include <cstdint>
#include <vector>

namespace qdb {
class Recordset;
}

namespace reports {

class ColumnSums {
public:
    // shownDecimals[i] is the decimals column i + 1 shows; -1 (or a column
    // beyond the list) adds the value as read, to four decimals.
    explicit ColumnSums(std::vector<std::int16_t> shownDecimals = {});

    // Adds every row of a block; the block's position is left at its end.
    void Add(qdb::Recordset& block);
    // The sum of column col (1 for the first); 0 for a column of no numbers.
    qv::Currency Of(std::int32_t col) const;

private:
    std::vector<std::int16_t> m_decimals;
    std::vector<qv::Currency> m_sums;
};

} // namespace reports
