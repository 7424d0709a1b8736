#pragma once
// A typed proxy takes its control's events through one connection. The
// window's handlers run beneath the control, which runs beneath Qt's event
// delivery: an error they let out ends here (qv::ui::GuardEvent), never in Qt.

#include "platform/com/ControlHost.h"
#include "platform/ui/EventBoundary.h"

namespace qv::ctl {

template <class Proxy>
void ConnectEvents(Proxy* proxy, void (Proxy::*handler)(qv::DispId, qv::Args&)) {
    QObject::connect(proxy, &qv::com::HostedControl::controlEvent, proxy,
                     [proxy, handler](qv::DispId id, qv::Args& args) {
                         qv::ui::GuardEvent([&] { (proxy->*handler)(id, args); });
                     });
}

} // namespace qv::ctl
