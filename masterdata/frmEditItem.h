#pragma once
// The labour-item dialog: one row of tb_dict_item; the base and additional
// hours are tidied to their plain number when left, the amount shows "0.00".

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditItem : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditItem(QWidget* parent = nullptr);

    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtItem = nullptr;
    qv::ctl::vkEntryProxy* txtBaseTime = nullptr;
    qv::ctl::vkEntryProxy* txtAddTime = nullptr;
    qv::ctl::vkEntryProxy* txtAssiTime = nullptr;
    qv::ctl::vkEntryProxy* txtPrice = nullptr;

protected:
    void FillLists() override;
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
