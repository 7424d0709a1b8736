// The vkStore library: its one creatable class and the registration exports.

#include "components/dataaccess/QoraDataAccess.h"
#include "platform/com/ComModule.h"

namespace {

const qv::com::ClassEntry kClasses[] = {
    {vkStore::CLSID_QoraDataAccess, "vkStore.QoraDataAccess", "Database access", qv::Guid{},
     [](qv::ModuleState& module) -> qv::IUnknown* {
         return static_cast<vkStore::_QoraDataAccess*>(new vkStore::QoraDataAccess(module));
     }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
