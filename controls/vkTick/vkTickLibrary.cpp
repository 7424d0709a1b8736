// The vkTick library: the check box that raises Click before its value flips.
#include "controls/vkTick/vkTick.h"
#include "platform/com/ComModule.h"

namespace {
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(sKEMCheckBox::TickLibrary.classId), sKEMCheckBox::TickLibrary.progId, "Check box",
     qv::Guid::parse(sKEMCheckBox::TickLibrary.typeLibId), [](qv::ModuleState& m) -> qv::IUnknown* {
         return static_cast<qv::IDispatch*>(new sKEMCheckBox::vkTick(m, sKEMCheckBox::TickLibrary));
     }},
};
} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
