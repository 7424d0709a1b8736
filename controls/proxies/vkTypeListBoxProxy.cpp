/*
 * Reuses the combo-box proxy unchanged, only pointing it at the vkTypeList library's ProgID.
 */
#include "controls/proxies/vkTypeListBoxProxy.h"

namespace qv::ctl {

vkTypeListBoxProxy::vkTypeListBoxProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : uComboBoxProxy(container, vkTypeList::kProgId, name, stored) {}

} // namespace qv::ctl
