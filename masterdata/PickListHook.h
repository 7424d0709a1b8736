#pragma once
// The seam between the pick functions (frmQry….Get…ID, frmGetDepot) and
// whoever answers them without a window. Every pick function hands its
// call to the installed hook before it shows its window; an answer from
// the hook is handed back to the caller exactly as the window's would be
// (outputs overwritten, the result as given) and no window opens. With no
// hook, or when the hook answers nothing, the window is shown.
//
// Tests do not install a hook themselves: they use qv::test::PickListScript
// (tests/support/PickListScript.h), which queues answers and records calls.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace masterdata {

// One call of a pick function as its caller made it.
struct PickCall {
    QString member{};             // the window: "frmQryAuto", "frmQryWorkMain", "frmGetDepot", ...
    QString startKey{};           // the start key of the members that take one; empty otherwise
    std::int32_t state = -1;    // GetWorkMainID: nState and nState1 (-1: no restriction)
    std::int32_t state1 = -1;
    bool filtPayed = false;     // GetWorkSettID: FiltPayed
    bool makeIdWanted = false;  // GetModelID: the caller passed nMakeId
};

// What a pick function hands back to its caller.
struct PickAnswer {
    bool result = false;        // the function's value (frmGetDepot: -1 unless true)
    QString text{};               // the text output (name, code, plate, number)
    std::int32_t id = 0;        // the id output
    QString makeName{};           // GetModelID only
    std::int32_t makeId = 0;
};

using PickHook = std::function<std::optional<PickAnswer>(const PickCall&)>;

// Installs hook (an empty one: every pick shows its window again) and
// returns the hook installed before.
PickHook SetPickHook(PickHook hook);
// The answer of the installed hook to call; none when there is no hook or
// the hook leaves the call to the window.
std::optional<PickAnswer> AskPickHook(const PickCall& call);

} // namespace masterdata
