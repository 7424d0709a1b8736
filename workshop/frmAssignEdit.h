#pragma once
// The workers of one labour item of a repair order: who, from when, how
// many of the item's hours, finished when. A save never credits more hours
// than the item has to dispatch, and writes its rows as one unit of work.

#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <QString>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class vaSpread;

namespace grid {
class clsSpdFace;
}
namespace qv::ctl {
class uComboBoxProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace workshop {

class frmAssignEdit : public qv::ui::TitleStripDialog {
    Q_OBJECT
    Q_PROPERTY(int WorkMainID READ WorkMainID WRITE setWorkMainID)
    Q_PROPERTY(int itemID READ itemID WRITE setItemID)
public:
    explicit frmAssignEdit(QWidget* parent = nullptr);
    ~frmAssignEdit() override;

    // Both are set before Form_Load: it fills the list and selects itemID.
    std::int32_t WorkMainID() const { return m_workMainId; }
    void setWorkMainID(std::int32_t value) { m_workMainId = value; }
    std::int32_t itemID() const { return m_itemId; }
    void setItemID(std::int32_t value) { m_itemId = value; }
    bool IsCancel() const { return m_isCancel; }
    // A save was refused for the order's state (settled or handed over
    // meanwhile): the caller shows the order as stored.
    bool Refused() const { return m_refused; }

    void Form_Load();

    QGroupBox* fraItem = nullptr;
    qv::ctl::uComboBoxProxy* cboItem = nullptr;
    QLabel* lblBaseTime = nullptr;
    QLabel* lblAddTime = nullptr;
    QLabel* lblAssiTime = nullptr;
    vaSpread* spdWorker = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;
    qv::ctl::vkPressProxy* cmdDelRow = nullptr;

    grid::clsSpdFace& WorkerFace() { return *m_cWorkerFace; }

    void cboItem_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelRow_Click();
    void m_cWorkerFace_Change(int nCol, int nRow);
    void m_cWorkerFace_KeyDown(int keyCode, int shift);
    void m_cWorkerFace_LeaveCell(int nCol, int nRow, int nNewCol, int nNewRow, bool& bCancel);
    void m_cWorkerFace_UpdateRowData(int nRow, int nSaveMode, int& nId, bool& bFailed);

    // Leaving asks first while there are unsaved changes.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadItem();
    // The chosen line's hours, shown and kept as read.
    void ShowLine();
    bool IsWorkerFree(int row);
    // False when the user keeps the dialog open to save his changes.
    bool MayLeave();

    std::unique_ptr<grid::clsSpdFace> m_cWorkerFace;
    std::int32_t m_workMainId = 0;
    std::int32_t m_itemId = 0;
    bool m_isCancel = false;
    bool m_writeFailed = false;
    bool m_refused = false;
    bool m_leaving = false;
    records::RowAsRead m_lineRead;
};

} // namespace workshop
