#pragma once
// The vehicle dialog: one vehicle of tb_client_auto. Owner and model are
// chosen in their pick lists, never typed; the owner is stored by id, model
// and make by name, colour and vehicle type as the texts of their entries,
// each beside the ID of the entry picked.
// Picking an owner replaces the vehicle's contact person with the owner's.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditAuto : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditAuto(QWidget* parent = nullptr);

    void cmdQryOwner_Click();
    void cmdQryModel_Click();

    qv::ctl::vkEntryProxy* txtLicense = nullptr;
    qv::ctl::vkEntryProxy* txtOwner = nullptr;
    qv::ctl::vkPressProxy* cmdQryOwner = nullptr;
    qv::ctl::vkEntryProxy* txtMake = nullptr;
    qv::ctl::vkEntryProxy* txtModel = nullptr;
    qv::ctl::vkPressProxy* cmdQryModel = nullptr;
    qv::ctl::vkEntryProxy* txtYear = nullptr;
    qv::ctl::vkEntryProxy* txtVin = nullptr;
    qv::ctl::vkEntryProxy* txtEngine = nullptr;
    qv::ctl::uComboBoxProxy* cboColor = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtPerson = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtBussNo = nullptr;
    qv::ctl::vkEntryProxy* txtMileage = nullptr;

protected:
    qv::ctl::vkEntryProxy* FirstBox() const override { return txtLicense; }
    void FillLists() override;
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
