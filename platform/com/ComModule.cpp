/*
 * Backs the four registration exports of a component library: it registers and unregisters the
 * library's class table against the library's own canonical file path, and hands out one class
 * factory per requested class id. The factory builds objects through the table entry's create
 * function and returns the requested interface. Each factory and each created object counts in the
 * library's ModuleState, whose object and lock counts decide whether it can unload.
 */
#include "platform/com/ComModule.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace qv::com {

namespace {

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

// The canonical path of the library that holds `anchor`.
QString LibraryFile(const void* anchor) {
    Dl_info info{};
    // dladdr maps the anchor address to the library that contains it; a null anchor, a failed
    // lookup or no file name give an empty path, which both callers turn into E_FAIL.
    if (!anchor || dladdr(anchor, &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

// One per class: hands out objects of its class and counts as a live
// object of the library while anyone holds it.
class ClassFactory final : public ComObject<IClassFactory> {
public:
    ClassFactory(ModuleState& module, const ClassEntry& entry) : ComObject(module), m_module(module), m_entry(entry) {}

    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IUnknown* created = nullptr;
        try {
            // create hands back one reference; any exception it throws is caught and reported as
            // E_FAIL.
            created = m_entry.create(m_module);
        } catch (...) {
            return E_FAIL;
        }
        if (!created) return E_FAIL;
        // QueryInterface adds the caller's reference on success, and releasing the creator's
        // reference leaves the caller as the only owner; on failure this Release drops the
        // object's only reference.
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }

    HRESULT LockServer(bool lock) override {
        if (lock) ++m_module.locks;
        else if (m_module.locks.load() > 0) --m_module.locks;
        return S_OK;
    }

protected:
    void* queryInterface(const Guid& iid) override {
        return iid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
    }

private:
    ModuleState& m_module;
    const ClassEntry& m_entry;
};

} // namespace

HRESULT ModuleRegister(const ClassEntry* classes, std::size_t count, const void* anchor) {
    const QString path = LibraryFile(anchor);
    if (path.isEmpty()) return E_FAIL;
    for (std::size_t i = 0; i < count; ++i) {
        const ClassEntry& c = classes[i];
        RegisterClass({c.clsid, QString::fromUtf8(c.progId), QString::fromUtf8(c.description), c.typeLib, path});
    }
    return S_OK;
}

HRESULT ModuleUnregister(const ClassEntry* classes, std::size_t count, const void* anchor) {
    const QString path = LibraryFile(anchor);
    if (path.isEmpty()) return E_FAIL;
    for (std::size_t i = 0; i < count; ++i) {
        // A class id now registered to another library file is that file's entry.
        const QString registered = LibraryOfClass(classes[i].clsid);
        if (registered.isEmpty()) continue;
        const QString canonical = QFileInfo(registered).canonicalFilePath();
        // A registered file that no longer resolves to a canonical path is unregistered too.
        if (canonical.isEmpty() || canonical == path) UnregisterClass(classes[i].clsid);
    }
    return S_OK;
}

HRESULT ModuleGetClassObject(const ClassEntry* classes, std::size_t count, ModuleState& module, const Guid& clsid,
                             const Guid& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (classes[i].clsid != clsid) continue;
        // A fresh factory for each request starts with one reference; after QueryInterface adds
        // the caller's, Release drops the creator's, so a failed query frees the factory.
        auto* factory = new ClassFactory(module, classes[i]);
        const HRESULT hr = factory->QueryInterface(iid, object);
        factory->Release();
        return hr;
    }
    // No table entry carries that class id.
    return CLASS_E_CLASSNOTAVAILABLE;
}

} // namespace qv::com
