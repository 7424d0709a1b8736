#pragma once
// The part dialog: one part of tb_Dict_Part. The pinyin abbreviation is
// recomputed whenever the name box is left; the model comes only from the
// model pick list, and the make is read from the model's own make row when
// saving. The stock document window opens it too, with LoadMode True for
// that one opening, and then nothing is called back. No stock rows are
// made for a new part.

#include "masterdata/DictEditDialog.h"

class QLabel;

namespace masterdata {

class frmEditPart : public DictEditDialog {
    Q_OBJECT
public:
    explicit frmEditPart(QWidget* parent = nullptr);

    void cmdQryPattern_Click();

    qv::ctl::vkEntryProxy* txtName = nullptr;
    QLabel* lblAbbr = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtModel = nullptr;
    qv::ctl::vkPressProxy* cmdQryPattern = nullptr;
    qv::ctl::vkEntryProxy* txtUnit = nullptr;
    qv::ctl::vkEntryProxy* txtPrice = nullptr;
    qv::ctl::vkEntryProxy* txtValuPric = nullptr;
    qv::ctl::vkEntryProxy* txtProducer = nullptr;

protected:
    void ResetOwnControls() override;
    void FillLists() override;
    void LoadRow() override;
    bool CheckData() override;
    void AppendColumns() override;
};

} // namespace masterdata
