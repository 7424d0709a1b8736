/*
 * Declares the customer editor's own boxes as public pointers, null until the constructor builds
 * them, and the four DictEditDialog hooks it overrides, FillLists among them for the customer
 * types.
 */
#pragma once
// The customer dialog: one row of tb_client_owner with its customer type.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditOwner : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditOwner(QWidget* parent = nullptr);

    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtCustom = nullptr;
    qv::ctl::vkEntryProxy* txtPerson = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtMobile = nullptr;
    qv::ctl::vkEntryProxy* txtFax = nullptr;
    qv::ctl::vkEntryProxy* txtAddress = nullptr;

protected:
    void FillLists() override;
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
