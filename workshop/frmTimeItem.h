#pragma once
// A compact editor of the labour lines and other costs of one existing
// repair order ("车辆维修"), with a button that moves an order in diagnosis
// into repair. The caller sets ReadOnly, hands the order over with
// setWorkMain and shows the window.

#include "platform/ui/TitleStripDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class QLabel;
class QWidget;
class vaSpread;

namespace grid {
class clsSpdFace;
}
namespace records {
class clsWorkMain;
}
namespace qv::ctl {
class vkPressProxy;
class xpHarloTabProxy;
}

namespace workshop {

class frmTimeItem : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmTimeItem(QWidget* parent = nullptr);
    ~frmTimeItem() override;

    void setReadOnly(bool value) { m_readOnly = value; }
    // Takes the order, sets the window up once, fills the labels and loads
    // both grids.
    void setWorkMain(std::unique_ptr<records::clsWorkMain> order);
    records::clsWorkMain* WorkMain() { return m_workMain.get(); }

    grid::clsSpdFace& m_cItemFace() { return *m_itemFace; }
    grid::clsSpdFace& m_cOtheFace() { return *m_otheFace; }
    // The order's recorded faults, Tab between them.
    const QString& AbortList() const { return m_abortList; }

    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelRow_Click(int index);
    // Leaving asks first while either grid holds unsaved lines.
    void reject() override;
    void xpHarloTab2_TabPressed(int& previousTab);
    void m_cItemFace_Change(int col, int row);
    void m_cItemFace_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void m_cItemFace_UpdateRowData(int row, int saveMode, int& id, bool& failed);
    void m_cItemFace_DataCheckEx(bool& dataIsError);
    void m_cOtheFace_Change(int col, int row);
    void m_cOtheFace_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void m_cOtheFace_UpdateRowData(int row, int saveMode, int& id, bool& failed);

    QLabel* lblRONumber = nullptr;
    QLabel* lblRepaType = nullptr;
    QLabel* lblLicense = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblCustum = nullptr;
    qv::ctl::xpHarloTabProxy* xpHarloTab2 = nullptr;
    QWidget* famItem = nullptr;
    QWidget* famOther = nullptr;
    vaSpread* spdList = nullptr;
    vaSpread* spdOther = nullptr;
    qv::ctl::vkPressProxy* cmdDelRow[2] = {nullptr, nullptr};
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdUpdate = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

private:
    void LoadAbortList();
    void LoadRows();

    std::unique_ptr<records::clsWorkMain> m_workMain;
    std::unique_ptr<grid::clsSpdFace> m_itemFace;
    std::unique_ptr<grid::clsSpdFace> m_otheFace;
    std::int32_t m_orderId = 0;
    bool m_readOnly = false;
    bool m_setUp = false;
    QString m_abortList;
    QString m_keptItemCode;
    QString m_keptOtherCode;
};

} // namespace workshop
