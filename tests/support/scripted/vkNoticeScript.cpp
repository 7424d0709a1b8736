// The scripted message box library of the tests: the message box's class
// under its own ids, plus the export through which a test reads the calls
// and queues answers.

#include "platform/com/ComModule.h"
#include "tests/support/scripted/QoraMsgBoxScript.h"

namespace {

qv::test::ScriptState& State() {
    static qv::test::ScriptState state;
    return state;
}

const qv::com::ClassEntry kClasses[] = {
    {vkNotice::CLSID_QoraMsgBox, "vkNotice.QoraMsgBox", "Message box (scripted for tests)", qv::Guid{},
     [](qv::ModuleState& module) -> qv::IUnknown* { return new qv::test::QoraMsgBoxScript(module, State()); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)

extern "C" __attribute__((visibility("default"))) qv::test::ScriptState* vkNoticeScriptState() {
    return &State();
}
