#pragma once
// A control that checks its value as the focus leaves it (a number box
// holding no number it keeps) says why and takes the focus back, queued as
// a focus move from inside a focus change must be. It tells here that it
// refused, so that what took the focus away on the way to a command (an
// access key going to its button, Esc to 关闭, a press of the button)
// leaves the command unrun: one refusal, one message, and the clerk back in
// the box.

class QWidget;

namespace qv::ui {

// The control the focus is leaving refused its value and takes the focus
// back. pressed, when given, is the widget a mouse press was moving the
// focus to: that press clicks nothing (PressRefused), whether the clerk or
// a script answered the refusal, and however soon its release follows.
void LeaveRefused(QWidget* pressed = nullptr);

// Asked by a control as the press that gave it the focus reaches it: true
// when the leave on the way was refused; the answer is given once.
bool PressRefused(const QWidget* target);

// Watches one move of the focus, from its making: whether the control the
// focus left refused it meanwhile.
class LeaveWatch {
public:
    LeaveWatch();
    bool refused() const;

private:
    unsigned m_refusals = 0;
};

} // namespace qv::ui
