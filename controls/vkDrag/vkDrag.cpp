// The busy bar library: its creatable class.

#include "controls/vkDrag/LMoveBar.h"
#include "controls/vkDrag/vkDragTypes.h"
#include "platform/com/ComModule.h"

namespace {

// The one creatable class. The factory hands back a new LMoveBar through its IDispatch base,
// registered under the busy bar's class, name and type library identities.
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(QString::fromLatin1(vkDrag::kClsid)), vkDrag::kProgId, "Busy bar",
     qv::Guid::parse(QString::fromLatin1(vkDrag::kTypeLib)),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkDrag::LMoveBar(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
