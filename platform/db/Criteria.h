#pragma once
// The criteria texts of a record set's Filter and Find: comparisons of one
// column with a value, joined by AND and OR, grouped with parentheses:
//
//   strCode = 'A''1'            text in single quotes (a doubled quote is one quote)
//   curPrice >= 10.5            numbers
//   dtmDate < #2024-03-01#      dates between # signs
//   strName LIKE '*油*'         * or % for any run of characters
//   lngId <> Null               Null matches only a missing value
//
// Text compares without regard to letter case; a date column compares as
// dates with a date or a date text.

#include "platform/value/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace qdb {

class Criteria {
public:
    // The field index of a column name, -1 when there is none.
    using Resolver = std::function<int(const QString& name)>;
    // The value of a field in the row being tested.
    using RowValue = std::function<const qv::Variant&(int field)>;

    // Throws DbError (3001) for a text that is no criteria, or that names an
    // unknown column.
    static Criteria Parse(const QString& text, const Resolver& resolve);

    bool Matches(const RowValue& value) const;

    // The order of two values as a sort sees them: Null first, numbers by
    // value, dates by time, text without regard to letter case.
    static int CompareValues(const qv::Variant& a, const qv::Variant& b);

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};

} // namespace qdb
