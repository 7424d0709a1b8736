#pragma once
// The host side of the busy bar "vkDrag.LMoveBar".

#include "controls/vkDrag/vkDragTypes.h"
#include "platform/com/ControlHost.h"

namespace qv::ctl {

class LMoveBarProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    LMoveBarProxy(QWidget* container, const QString& name);

    void BeginMove();
    void EndMove();
};

} // namespace qv::ctl
