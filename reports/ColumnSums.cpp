#include "reports/ColumnSums.h"

#include "platform/db/Recordset.h"
#include "platform/value/ValueRules.h"

namespace reports {

void ColumnSums::Add(qdb::Recordset& block) {
    if (block.RecordCount() <= 0) return;
    const std::int32_t fields = block.FieldCount();
    if (static_cast<std::int32_t>(m_sums.size()) < fields) m_sums.resize(static_cast<std::size_t>(fields));
    for (block.MoveFirst(); !block.Eof(); block.MoveNext())
        for (std::int32_t field = 0; field < fields; ++field) {
            const auto value = block.Value(field);
            // Through the value's text, so that 73.927 adds as 73.927.
            if (value.isNumeric()) m_sums[static_cast<std::size_t>(field)] += qv::ValToCurrency(value.toTextOrEmpty());
        }
}

qv::Currency ColumnSums::Of(std::int32_t col) const {
    if (col < 1 || col > static_cast<std::int32_t>(m_sums.size())) return {};
    return m_sums[static_cast<std::size_t>(col - 1)];
}

} // namespace reports
