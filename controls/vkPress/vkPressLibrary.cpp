// The vkPress library: one creatable class, the command button.
#include "controls/vkPress/vkPress.h"
#include "platform/com/ComModule.h"

namespace {
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(sKEMCommandButton::ClassId), sKEMCommandButton::ProgId, "Command button", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new sKEMCommandButton::vkPress(m)); }},
};
} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
