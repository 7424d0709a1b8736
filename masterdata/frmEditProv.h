/*
 * Declares the supplier editor's own boxes, null until the constructor builds them, and the three
 * DictEditDialog hooks it overrides.
 */
#pragma once
// The supplier dialog: one row of tb_dict_provide.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditProv : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditProv(QWidget* parent = nullptr);

    qv::ctl::vkEntryProxy* txtProvide = nullptr;
    qv::ctl::vkEntryProxy* txtLinkMan = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtAddress = nullptr;

protected:
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
