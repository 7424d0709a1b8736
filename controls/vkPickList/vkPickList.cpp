// The vkPickList library: its one creatable class, the drop-down list.

#include "controls/vkPickList/uComboBox.h"
#include "platform/com/ComModule.h"

namespace {

const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(vkDropList::kClassId), vkDropList::kProgId, "Drop-down list", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkDropList::uComboBox(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
