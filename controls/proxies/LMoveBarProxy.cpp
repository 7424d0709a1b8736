/*
 * Hosts the busy bar control and forwards BeginMove and EndMove as dispatch calls with no
 * arguments; it raises no signals.
 */
#include "controls/proxies/LMoveBarProxy.h"

namespace qv::ctl {

LMoveBarProxy::LMoveBarProxy(QWidget* container, const QString& name)
    : HostedControl(container, QString::fromLatin1(vkDrag::kProgId), name) {}

void LMoveBarProxy::BeginMove() { call(vkDrag::dispid::BeginMove); }
void LMoveBarProxy::EndMove() { call(vkDrag::dispid::EndMove); }

} // namespace qv::ctl
