#pragma once
// The common base of a control object: one object that is the control's
// dispatch interface, its event source and IControl. It keeps the event
// connections and the client site, and hands out the three interfaces
// (the dispatch one also under the control's own interface id); the
// control adds its members, surface and stored properties.

#include "platform/com/ComObject.h"
#include "platform/com/Control.h"

#include <cstdint>

namespace qv::com {

class ControlObject : public ComObject<IDispatch, IEventSource, IControl> {
public:
    ControlObject(ModuleState& module, const Guid& interfaceId) : ComObject(module), m_interfaceId(interfaceId) {}

    // IEventSource
    std::uint32_t Advise(IEventSink* sink) override { return m_events.advise(sink); }
    void Unadvise(std::uint32_t cookie) override { m_events.unadvise(cookie); }
    // IControl
    void setClientSite(IControlSite* site) override { m_site = site; }

protected:
    void* queryInterface(const Guid& iid) override {
        if (iid == IID_IDispatch || iid == m_interfaceId) return static_cast<IDispatch*>(this);
        if (iid == IID_IEventSource) return static_cast<IEventSource*>(this);
        if (iid == IID_IControl) return static_cast<IControl*>(this);
        return nullptr;
    }

    EventConnections m_events;
    IControlSite* m_site = nullptr;

private:
    Guid m_interfaceId;
};

} // namespace qv::com
