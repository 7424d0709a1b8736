#pragma once
// The check box of library vkFlag (vkFlag.vkTick): the members of
// vkTickProxy, but Click is raised after the value flipped, so a handler
// reads the new value.

#include "controls/proxies/vkTickProxy.h"

namespace qv::ctl {

class vkFlagProxy : public vkTickProxy {
    Q_OBJECT
public:
    vkFlagProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);
};

} // namespace qv::ctl
