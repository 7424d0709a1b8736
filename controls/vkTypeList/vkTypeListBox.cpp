// The vkTypeList library: its one creatable class, the input combo.

#include "controls/vkTypeList/vkTypeListBox.h"
#include "platform/com/ComModule.h"

namespace {

const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(vkTypeList::kClassId), vkTypeList::kProgId, "Input combo", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkTypeList::vkTypeListBox(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
