#pragma once
// The date range of a query window: one that ends before it begins is
// refused with the same box in every window that asks for one.

#include <QString>

class QWidget;
namespace qv::ctl {
class DTPickerProxy;
}

namespace reports {

// True, after the box, when the end date (text "YYYY-MM-DD…") lies before
// the begin date; the caller then keeps what it showed.
bool RangeRefused(const QString& begin, const QString& end);

// At a query window's first show: it opens maximised in the main window,
// the keyboard in its first date box, where the period is typed from
// (not on the option above it, which a typed date would pass by).
void OpenAtFirstDate(QWidget* window, qv::ctl::DTPickerProxy* first);

} // namespace reports
