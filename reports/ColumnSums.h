#pragma once
// The sums of a query's number columns over every row read, at the
// precision the rows hold them: a totals row adds these, not the cells
// the grid shows rounded to two decimals.

#include "platform/value/Currency.h"

#include <cstdint>
#include <vector>

namespace qdb {
class Recordset;
}

namespace reports {

class ColumnSums {
public:
    // Adds every row of a block; the block's position is left at its end.
    void Add(qdb::Recordset& block);
    // The sum of column col (1 for the first); 0 for a column of no numbers.
    qv::Currency Of(std::int32_t col) const;

private:
    std::vector<qv::Currency> m_sums;
};

} // namespace reports
