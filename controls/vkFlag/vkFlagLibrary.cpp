// The vkFlag library: the check box of vkTick that raises Click after its
// value flipped, without keys or focus rectangle on the box.
#include "controls/vkTick/vkTick.h"
#include "platform/com/ComModule.h"

namespace {
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(sKEMCheckBox::FlagLibrary.classId), sKEMCheckBox::FlagLibrary.progId, "Check box",
     qv::Guid::parse(sKEMCheckBox::FlagLibrary.typeLibId), [](qv::ModuleState& m) -> qv::IUnknown* {
         return static_cast<qv::IDispatch*>(new sKEMCheckBox::vkTick(m, sKEMCheckBox::FlagLibrary));
     }},
};
} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
