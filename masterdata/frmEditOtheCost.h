#pragma once
// The other-cost dialog: one charge of tb_Dict_OtheCost with its price.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditOtheCost : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditOtheCost(QWidget* parent = nullptr);

    qv::ctl::vkEntryProxy* txtOtheCost = nullptr;
    qv::ctl::vkEntryProxy* txtPrice = nullptr;

protected:
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
