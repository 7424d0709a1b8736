#pragma once
// The header of one stock bill, new or existing: number, type, dates, own
// depot and counter-party (captioned by the document type and picked by
// its pick list), the maker and four free fields, the invoice kind for
// types with tax, and the remark. Saves through clsBillTran and closes.
//
//   frmBillShape shape(list);            new bill       existing bill
//   shape.Form_Load();
//   shape.setTranType(type);             setSaveMode(2)
//   shape.setSaveMode(1);                setTranType(bill's type)
//   id = shape.GetId();                  setID(id); ShowModal()
//
// The type must be set before the bill is loaded: its category picks the
// header table. An audited bill is shown read-only.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace qv::ctl {
class DTPickerProxy;
class uComboBoxProxy;
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace stock {

class clsBillTran;

class frmBillShape : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmBillShape(QWidget* parent = nullptr);
    ~frmBillShape() override;

    // Fills the maker and invoice lists.
    void Form_Load();

    std::int32_t ID() const { return m_id; }
    // Stores the id and loads that bill.
    void setID(std::int32_t value);
    // Lays the dialog out for the type.
    void setTranType(std::int32_t value);
    // 1 a new bill (default depot, next number, today), 2 an edit.
    void setSaveMode(std::int32_t value);
    // Shows the dialog modally: 0 when closed without saving, else what the
    // save returned (the new id, or its failure value).
    std::int32_t GetId();

    // Shows the dialog modally, or hands it to the test seam when one is set.
    void ShowModal();
    using DialogShow = std::function<void(frmBillShape& dialog)>;
    static void SetDialogShow(DialogShow show);

    QLabel* lblCode = nullptr;
    QLabel* lblBillType = nullptr;
    qv::ctl::DTPickerProxy* dtpBillDate = nullptr;
    QLabel* lblImportDate = nullptr;
    QLabel* lblSelf = nullptr;
    qv::ctl::vkEntryProxy* txtSelfName = nullptr;
    qv::ctl::vkPressProxy* cmdQryDepot = nullptr;
    QLabel* lblBudd = nullptr;
    qv::ctl::vkEntryProxy* txtBudd = nullptr;
    qv::ctl::vkPressProxy* cmdQryBudd = nullptr;
    QLabel* label1 = nullptr;
    qv::ctl::uComboBoxProxy* cboMan = nullptr;
    qv::ctl::vkEntryProxy* txtUserCode = nullptr;
    std::array<QLabel*, 4> Label{};                             // Label2 … Label5
    std::array<qv::ctl::vkEntryProxy*, 4> txtValue{};           // txtValue2 … txtValue5
    QLabel* Label8 = nullptr;
    qv::ctl::uComboBoxProxy* cboInvoice = nullptr;
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    QLabel* lblPrompt = nullptr;
    QLabel* lblAuditInfo = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    void cboMan_Click();
    void txtUserCode_KeyDown(int& keyCode, int& shift);
    void cmdQryBudd_Click();
    void cmdQryDepot_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // Every way of closing asks first about what is typed and not saved.
    void reject() override;
    bool IsInputValid();

protected:
    void showEvent(QShowEvent* event) override;

private:
    clsBillTran& Record();
    QString BillNumber(std::int32_t depotId) const;
    void SelectCode();

    std::unique_ptr<clsBillTran> m_record;
    std::int32_t m_tranType = 0;
    std::int32_t m_billType = 0;
    // The header as the dialog showed it: what is typed since asks on closing.
    modCommon::HeaderSnapshot m_boxes;
    std::int32_t m_saveMode = 0;
    std::int32_t m_id = 0;
    std::int32_t m_depotId = 0;
    bool m_isTax = false;
    bool m_audited = false;
    QString m_typeName;
};

} // namespace stock
