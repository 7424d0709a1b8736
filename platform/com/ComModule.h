#pragma once
// What a component or control library writes to become one: a table of
// its creatable classes and QORVANE_COMPONENT_LIBRARY(table), which defines
// the four registration exports, the class factory and the library's
// ModuleState (reachable as qv::com::ThisModule() inside the library).
//
//   static const qv::com::ClassEntry kClasses[] = {
//       {clsid, "vkNotice.QoraMsgBox", "Message box", typeLib,
//        [](qv::ModuleState& m) -> qv::IUnknown* { return new QoraMsgBox(m); }},
//   };
//   QORVANE_COMPONENT_LIBRARY(kClasses)

#include "platform/com/ComObject.h"
#include "platform/com/Registry.h"

#include <cstddef>

namespace qv::com {

struct ClassEntry {
    Guid clsid;
    const char* progId;
    const char* description;
    Guid typeLib;
    IUnknown* (*create)(ModuleState& module);   // returns one reference
};

// Implementation behind the exports; `anchor` is any address inside the
// calling library (to find its own file name).
HRESULT ModuleRegister(const ClassEntry* classes, std::size_t count, const void* anchor);
HRESULT ModuleUnregister(const ClassEntry* classes, std::size_t count, const void* anchor);
HRESULT ModuleGetClassObject(const ClassEntry* classes, std::size_t count, ModuleState& module,
                             const Guid& clsid, const Guid& iid, void** object);

} // namespace qv::com

// Signatures of the four exports, for the loader.
extern "C" {
using DllRegisterServerFn = qv::HRESULT (*)();
using DllUnregisterServerFn = qv::HRESULT (*)();
using DllGetClassObjectFn = qv::HRESULT (*)(const qv::Guid& clsid, const qv::Guid& iid, void** object);
using DllCanUnloadNowFn = qv::HRESULT (*)();
}

#define QORVANE_COMPONENT_LIBRARY(table)                                                                  \
    namespace qv::com {                                                                                   \
    ModuleState& ThisModule() {                                                                           \
        static ModuleState state;                                                                         \
        return state;                                                                                     \
    }                                                                                                     \
    }                                                                                                     \
    extern "C" __attribute__((visibility("default"))) qv::HRESULT DllRegisterServer() {                  \
        return qv::com::ModuleRegister(table, std::size(table), reinterpret_cast<const void*>(&qv::com::ThisModule)); \
    }                                                                                                     \
    extern "C" __attribute__((visibility("default"))) qv::HRESULT DllUnregisterServer() {                \
        return qv::com::ModuleUnregister(table, std::size(table), reinterpret_cast<const void*>(&qv::com::ThisModule)); \
    }                                                                                                     \
    extern "C" __attribute__((visibility("default"))) qv::HRESULT DllGetClassObject(                     \
        const qv::Guid& clsid, const qv::Guid& iid, void** object) {                                      \
        return qv::com::ModuleGetClassObject(table, std::size(table), qv::com::ThisModule(), clsid, iid, object); \
    }                                                                                                     \
    extern "C" __attribute__((visibility("default"))) qv::HRESULT DllCanUnloadNow() {                    \
        return qv::com::ThisModule().canUnload() ? qv::S_OK : qv::S_FALSE;                                \
    }

namespace qv::com {
// Defined in each library by QORVANE_COMPONENT_LIBRARY (hidden, so each
// library has its own).
__attribute__((visibility("hidden"))) ModuleState& ThisModule();
}
