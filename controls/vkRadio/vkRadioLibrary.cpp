// The vkRadio library: one creatable class, the option button.
#include "controls/vkRadio/XPOption.h"
#include "platform/com/ComModule.h"

namespace {
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(vkRadio::ClassId), vkRadio::ProgId, "Option button", qv::Guid::parse(vkRadio::TypeLibId),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkRadio::XPOption(m)); }},
};
} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
