#pragma once
// A control that checks its value as the focus leaves it (a number box
// holding no number it keeps) says why and takes the focus back, queued as
// a focus move from inside a focus change must be. It tells here that it
// refused, so that what took the focus away on the way to a command (an
// access key going to its button, Esc to 关闭) leaves the command unrun,
// as a click's release never reaches its button under the message box:
// one refusal, one message, and the clerk back in the box.

namespace qv::ui {

// The control the focus is leaving refused its value and takes the focus back.
void LeaveRefused();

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
