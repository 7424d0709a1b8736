#pragma once
// The model dialog: one vehicle model of tb_sys_model under its make.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditModel : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditModel(QWidget* parent = nullptr);

    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtModel = nullptr;

protected:
    void FillLists() override;
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
