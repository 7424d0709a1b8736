#pragma once
// Input the user made before a moment, however late it reaches the program.
// A press or key made while a long task ran may reach the program after the
// task ended: the window manager holds a press on a window until it has
// dealt with it, and a busy machine delivers late. Stamped by the X server
// before the task's end, it was aimed at the task (its 取消 button, say);
// delivered after, it would start what the button does next. From Set() on,
// every press, release and key the X server stamped before that moment is
// dropped as it reaches the program, whenever it comes.

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <optional>

namespace qv::ui {

class InputCutOff : public QAbstractNativeEventFilter {
public:
    // Watches the program's input from now on (nothing is dropped before Set).
    InputCutOff();
    ~InputCutOff() override;
    InputCutOff(const InputCutOff&) = delete;
    InputCutOff& operator=(const InputCutOff&) = delete;

    // Takes the X server's time now as the moment; false, dropping nothing,
    // when the program does not run on X or the server's time cannot be had.
    bool Set();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::optional<std::uint32_t> m_cutOff;
    int m_inputOpcode = -1;   // the X Input extension's major opcode, -1 when the server has none
};

} // namespace qv::ui
