// The toolbar button library: its creatable class.

#include "controls/vkStrip/QoraToolbar.h"
#include "controls/vkStrip/vkStripTypes.h"
#include "platform/com/ComModule.h"

namespace {

// Registers one creatable class: the toolbar button's identities and type library, with a factory
// that returns a new QoraToolbar through its IDispatch face.
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(QString::fromLatin1(vkStrip::kClsid)), vkStrip::kProgId, "Toolbar button",
     qv::Guid::parse(QString::fromLatin1(vkStrip::kTypeLib)),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkStrip::QoraToolbar(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
