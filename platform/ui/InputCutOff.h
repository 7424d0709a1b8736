#pragma once
// Input the user made before a moment, however late it reaches the program.
// A press or key made while a long task ran may reach the program after the
// task ended: the window manager holds a press on a window until it has
// dealt with it, and a busy machine delivers late. Stamped by the X server
// before the task's end, it was aimed at the task (its 取消 button, say);
// delivered after, it would start what the button does next. From Set() on,
// every press, release and key the X server stamped before that moment is
// dropped as it reaches the program, whenever it comes, also after input
// stamped later has come first (a key goes straight to the program while
// the window manager still holds an earlier press). The moment is
// forgotten once it has been held an hour: the server's clock wraps, and a
// stamp read against a moment long past could read as before it.

#include <QAbstractNativeEventFilter>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace qv::ui {

class InputCutOff : public QAbstractNativeEventFilter {
public:
    // A steady clock, for how long the moment has been held.
    using Clock = std::function<std::chrono::milliseconds()>;

    // Watches the program's input from now on (nothing is dropped before
    // Set); `clock` for a test's own, the system's steady clock otherwise.
    explicit InputCutOff(Clock clock = {});
    ~InputCutOff() override;
    InputCutOff(const InputCutOff&) = delete;
    InputCutOff& operator=(const InputCutOff&) = delete;

    // Takes the X server's time now as the moment; false, dropping nothing,
    // when the program does not run on X or the server's time cannot be had.
    bool Set();
    // Takes a moment of the X server's clock already known as the moment.
    void Set(std::uint32_t serverTime);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // True for input stamped before the moment; forgets the moment when its time is over.
    bool Drops(std::uint32_t time);

    Clock m_clock;
    std::optional<std::uint32_t> m_cutOff;
    std::chrono::milliseconds m_setAt{0};   // on m_clock, when the moment was taken
    int m_inputOpcode = -1;   // the X Input extension's major opcode, -1 when the server has none
};

} // namespace qv::ui
