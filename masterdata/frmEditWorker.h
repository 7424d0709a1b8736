#pragma once
// The employee dialog: one repair worker of tb_Dict_Worker; the age box keeps
// its value within 1..100 on every change.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditWorker : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditWorker(QWidget* parent = nullptr);
    void txtAge_Change();

    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtName = nullptr;
    qv::ctl::vkEntryProxy* txtAge = nullptr;
    qv::ctl::uComboBoxProxy* cboSex = nullptr;

protected:
    void FillLists() override;
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
