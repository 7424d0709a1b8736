#pragma once
// The input combo (vkTypeList.vkTypeListBox) as the windows use it: the
// drop-down list's members, with Change raised while the user types.

#include "controls/proxies/uComboBoxProxy.h"
#include "controls/vkTypeList/vkTypeListTypes.h"

namespace qv::ctl {

class vkTypeListBoxProxy : public uComboBoxProxy {
    Q_OBJECT
public:
    vkTypeListBoxProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);
};

} // namespace qv::ctl
