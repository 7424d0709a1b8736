#pragma once
// The input combo: the drop-down list of vkPickList with an editable
// field, so any text may be typed. Every selection raises Click, typing
// raises Change, entering the field drops its list, and leaving it makes
// the typed text the caption.

#include "controls/vkPickList/uComboBox.h"
#include "controls/vkTypeList/vkTypeListTypes.h"

namespace vkTypeList {

class vkTypeListBox final : public vkDropList::uComboBox {
public:
    explicit vkTypeListBox(qv::ModuleState& module) : uComboBox(module, true, kProgId, kInterfaceId) {}
};

} // namespace vkTypeList
