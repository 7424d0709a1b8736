// The tab strip library: its creatable class.

#include "controls/vkPages/vkPagesTypes.h"
#include "controls/vkPages/xpHarloTab.h"
#include "platform/com/ComModule.h"

namespace {

// The library's only creatable class: its identity, name, description, library identity and a
// factory returning a new control through its dispatch interface.
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(QString::fromLatin1(vkPages::kClsid)), vkPages::kProgId, "Tab strip",
     qv::Guid::parse(QString::fromLatin1(vkPages::kTypeLib)),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkPages::xpHarloTab(m)); }},
};

} // namespace

// Publishes the table above as the library's class list.
QORVANE_COMPONENT_LIBRARY(kClasses)
