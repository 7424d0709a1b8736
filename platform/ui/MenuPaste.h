#pragma once
// The paste of a text box's standard menu, routed to the box's owner: a
// field that judges what comes in (a number box, a grid's number cell)
// takes the menu's paste by the same rule as the keys' paste.

#include <functional>

class QLineEdit;
class QMenu;

namespace qv::ui {

// The box's standard context menu with its paste calling `paste` instead
// of the box's own; the menu deletes itself when closed.
QMenu* MenuWithOwnPaste(QLineEdit* box, std::function<void()> paste);

} // namespace qv::ui
