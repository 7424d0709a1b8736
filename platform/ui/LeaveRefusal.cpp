#include "platform/ui/LeaveRefusal.h"

namespace qv::ui {

namespace {

// Refusals since the program started; the windows live in one thread.
unsigned& Refusals() {
    static unsigned count = 0;
    return count;
}

} // namespace

void LeaveRefused() { ++Refusals(); }

LeaveWatch::LeaveWatch() : m_refusals(Refusals()) {}

bool LeaveWatch::refused() const { return Refusals() != m_refusals; }

} // namespace qv::ui
