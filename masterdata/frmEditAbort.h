#pragma once
// The fault dialog: one fault description of tb_Dict_Abort.

#include "masterdata/DictEditDialog.h"

namespace masterdata {

class frmEditAbort : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditAbort(QWidget* parent = nullptr);

    qv::ctl::vkEntryProxy* txtAbort = nullptr;

protected:
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
