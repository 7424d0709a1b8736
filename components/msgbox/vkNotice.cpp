// The vkNotice library: its one creatable class and the registration exports.

#include "components/msgbox/QoraMsgBox.h"
#include "platform/com/ComModule.h"

namespace {

const qv::com::ClassEntry kClasses[] = {
    {vkNotice::CLSID_QoraMsgBox, "vkNotice.QoraMsgBox", "Message box", qv::Guid{},
     [](qv::ModuleState& module) -> qv::IUnknown* { return new vkNotice::QoraMsgBox(module); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
