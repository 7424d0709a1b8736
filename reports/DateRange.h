#pragma once
// The date range of a query window: one that ends before it begins is
// refused with the same box in every window that asks for one.

#include <QString>

namespace reports {

// True, after the box, when the end date (text "YYYY-MM-DD…") lies before
// the begin date; the caller then keeps what it showed.
bool RangeRefused(const QString& begin, const QString& end);

} // namespace reports
