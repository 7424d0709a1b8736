#include "reports/ColumnSums.h"

#include "platform/db/Recordset.h"
#include "platform/value/ValueRules.h"

#include <utility>

namespace reports {

namespace {

// A plain figure with no more decimals than its column shows reads in its
// cell as it is; only a longer one (or one in exponent form) is rounded.
bool ShowsAsIs(const QString& text, std::int16_t decimals) {
    for (const QChar c : text)
        if (c == u'e' || c == u'E') return false;
    const qsizetype point = text.indexOf(u'.');
    return point < 0 || text.size() - point - 1 <= decimals;
}

} // namespace

ColumnSums::ColumnSums(std::vector<std::int16_t> shownDecimals) : m_decimals(std::move(shownDecimals)) {}

void ColumnSums::Add(qdb::Recordset& block) {
    if (block.RecordCount() <= 0) return;
    const std::int32_t fields = block.FieldCount();
    if (static_cast<std::int32_t>(m_sums.size()) < fields) m_sums.resize(static_cast<std::size_t>(fields));
    // A text field holds texts only: nothing of it adds up.
    std::vector<std::int32_t> read;
    for (std::int32_t field = 0; field < fields; ++field)
        if (block.FieldTypeOf(field) != qdb::FieldType::Text) read.push_back(field);
    if (read.empty()) return;
    for (block.MoveFirst(); !block.Eof(); block.MoveNext())
        for (const std::int32_t field : read) {
            const auto value = block.Value(field);
            if (!value.isNumeric()) continue;
            // Through the value's text, so that 73.927 adds as 73.927, or as
            // the 73.93 its cell shows.
            const QString text = value.toTextOrEmpty();
            const auto index = static_cast<std::size_t>(field);
            const std::int16_t decimals = index < m_decimals.size() ? m_decimals[index] : std::int16_t(-1);
            m_sums[index] += qv::ValToCurrency(decimals < 0 || ShowsAsIs(text, decimals)
                                                   ? text
                                                   : qv::FormatFixed(qv::Val(text), decimals));
        }
}

qv::Currency ColumnSums::Of(std::int32_t col) const {
    if (col < 1 || col > static_cast<std::int32_t>(m_sums.size())) return {};
    return m_sums[static_cast<std::size_t>(col - 1)];
}

} // namespace reports
