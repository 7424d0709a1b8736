#pragma once
// Implementing objects: reference counting, interface lookup, the
// library's live-object count (what DllCanUnloadNow reports) and an
// event source any object can carry.

#include "platform/com/Dispatch.h"

#include <atomic>
#include <map>
#include <memory>

namespace qv {

// One per library: live objects plus LockServer locks.
struct ModuleState {
    std::atomic<long> objects{0};
    std::atomic<long> locks{0};
    bool canUnload() const { return objects.load() == 0 && locks.load() == 0; }
};

// Base of an implementing class. Derive from ComObject<Interfaces...> and
// override queryInterface to hand out the interfaces by identifier; the
// first interface also answers IID_IUnknown.
template <class Primary, class... Others>
class ComObject : public Primary, public Others... {
public:
    explicit ComObject(ModuleState& module) : m_module(module) { ++m_module.objects; }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    std::uint32_t AddRef() override { return ++m_refs; }
    std::uint32_t Release() override {
        const auto left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT QueryInterface(const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown) *object = static_cast<IUnknown*>(static_cast<Primary*>(this));
        else *object = queryInterface(iid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

protected:
    ~ComObject() override { --m_module.objects; }
    // Return this cast to the interface asked for, or nullptr.
    virtual void* queryInterface(const Guid& iid) = 0;

private:
    ModuleState& m_module;
    std::atomic<std::uint32_t> m_refs{1};   // the creator's reference
};

// Connections of an object's event sinks, to embed in an object that
// implements IEventSource by forwarding to it.
class EventConnections {
public:
    std::uint32_t advise(IEventSink* sink);
    void unadvise(std::uint32_t cookie);
    // Raise an event to every connected sink, in connection order.
    void raise(DispId id, Args& args);
    void raise(DispId id, Args&& args = {}) { raise(id, args); }
    bool empty() const { return m_sinks.empty(); }

private:
    std::map<std::uint32_t, ComPtr<IEventSink>> m_sinks;
    std::uint32_t m_next = 1;
};

} // namespace qv
