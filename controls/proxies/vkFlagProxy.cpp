/*
 * A vkTickProxy that hosts the control named by sKEMCheckBox::FlagLibrary.progId; all behaviour is
 * inherited.
 */
#include "controls/proxies/vkFlagProxy.h"

namespace qv::ctl {

vkFlagProxy::vkFlagProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : vkTickProxy(container, sKEMCheckBox::FlagLibrary.progId, name, stored) {}

} // namespace qv::ctl
