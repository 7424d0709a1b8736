#pragma once
// Follow-up visits: the settled repair orders of a settlement-date range,
// narrowed by order number, plate, owner and contact, and the calls made to
// the customer after the chosen order, added, edited and deleted here.
// The order grid shows its first screenful at once and reads the rest in
// idle time (PickListRows.h): ten years of orders never freeze the window.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class DTPickerProxy;
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmEditRevisit;
namespace masterdata {
class PickListRows;
}

class frmRevisit : public QWidget {
    Q_OBJECT
public:
    explicit frmRevisit(QWidget* parent = nullptr);
    ~frmRevisit() override;

    void Form_Load();

    // The visit dialog is shown modally through this (tests answer it here);
    // by default its exec().
    using EditorShow = std::function<void(frmEditRevisit& editor)>;
    static void SetEditorShow(EditorShow show);

    std::unique_ptr<clsSpread> m_cSpdCustom;
    std::unique_ptr<clsSpread> m_cSpdRevist;

    QLabel* lblTitle = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* fraQuery = nullptr;
    QGroupBox* fraOrder = nullptr;
    QWidget* fraBottom = nullptr;
    qv::ctl::DTPickerProxy* dtpBegin = nullptr;
    qv::ctl::DTPickerProxy* dtpEnd = nullptr;
    qv::ctl::vkEntryProxy* txtWorkNumb = nullptr;
    qv::ctl::vkEntryProxy* txtLicense = nullptr;
    qv::ctl::vkEntryProxy* txtOwner = nullptr;
    qv::ctl::vkEntryProxy* txtLinkMan = nullptr;
    qv::ctl::vkPressProxy* cmdSearch = nullptr;
    vaSpread* spdCustom = nullptr;
    vaSpread* spdRevisit = nullptr;
    qv::ctl::vkPressProxy* cmdAdd = nullptr;
    qv::ctl::vkPressProxy* cmdEdit = nullptr;
    qv::ctl::vkPressProxy* cmdDelete = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    // The order whose visits the visit grid shows: the current row's; 0
    // while the list is empty.
    std::int32_t ShownOrder() const { return m_shownOrder; }
    // The order of the order grid's current row; 0 when there is none.
    std::int32_t CurrentOrder() const;

    // Runs the order query into the order grid; the number of orders shown
    // at once (the rest follows in idle time).
    std::int32_t QueryOrders();
    // Reads the rest of the orders now; true once every one is in the grid.
    void ReadAllOrders();
    bool OrdersComplete() const;
    void LoadRevisits(std::int32_t orderId);

    void cmdSearch_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void spdCustom_Click(int col, int row);
    void spdRevisit_DblClick(int col, int row);

    QSize sizeHint() const override;

private:
    void OpenEditor(std::int32_t orderId, std::int32_t visitId);

    std::int32_t m_shownOrder = 0;
    std::unique_ptr<masterdata::PickListRows> m_orders;
};
