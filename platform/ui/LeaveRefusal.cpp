#include "platform/ui/LeaveRefusal.h"

#include <QPointer>
#include <QWidget>

namespace qv::ui {

namespace {

// Refusals since the program started; the windows live in one thread.
unsigned& Refusals() {
    static unsigned count = 0;
    return count;
}

// The widget of the press whose focus move was refused, until it asks.
QPointer<QWidget>& RefusedPress() {
    static QPointer<QWidget> target;
    return target;
}

} // namespace

void LeaveRefused(QWidget* pressed) {
    ++Refusals();
    RefusedPress() = pressed;
}

bool PressRefused(const QWidget* target) {
    QPointer<QWidget>& refused = RefusedPress();
    if (!refused || refused != target) return false;
    refused = nullptr;
    return true;
}

LeaveWatch::LeaveWatch() : m_refusals(Refusals()) {}

bool LeaveWatch::refused() const { return Refusals() != m_refusals; }

} // namespace qv::ui
