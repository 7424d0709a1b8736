#pragma once
// A window's tab order over its placed controls and plain widgets. A
// placed control is a surface with parts of its own (the text box inside a
// text box control, the list behind a drop-down face, the box of a check
// box); Qt's own setTabOrder on the surfaces leaves those parts where they
// were, so the order is laid through the parts that take the focus.

#include <initializer_list>
#include <vector>

class QWidget;

namespace qv::com {
class HostedControl;
}

namespace qv::ctl {

// One stop: a placed control by its proxy, or a widget of the window.
class TabStop {
public:
    TabStop(const qv::com::HostedControl* control);
    TabStop(QWidget* widget) : m_widget(widget) {}
    QWidget* widget() const { return m_widget; }

private:
    QWidget* m_widget = nullptr;
};

// Tab goes through the stops in the order given (Shift+Tab back); a stop
// that is missing is skipped. A widget named here that takes no focus
// (the title strip's close button) becomes a tab stop.
void SetTabOrder(std::initializer_list<TabStop> stops);
// The same for stops a window counts out at run time.
void SetTabOrder(const std::vector<TabStop>& stops);

} // namespace qv::ctl
