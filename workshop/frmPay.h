#pragma once
// The cashier's window: receipts (numbers "SK...") taken against a repair
// settlement, with the settlement's settled, paid and owed amounts and its
// receipts so far; a wrong receipt deleted and its amount given back to the
// owed amount; the printed receipt; and the hand-over of the car (order
// status 60).

#include "common/HeaderSnapshot.h"
#include "records/OrderAsRead.h"
#include "records/RowAsRead.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPrinter;
class clsSpread;
class vaSpread;

namespace qrep {
class Report;
}
namespace records {
class clsFinaPay;
}
namespace qv::ctl {
class DTPickerProxy;
class uComboBoxProxy;
class vkEntryProxy;
class vkPressProxy;
class vkFlagProxy;
} // namespace qv::ctl

namespace workshop {

class frmPay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int SettID READ SettID WRITE setSettID)
public:
    explicit frmPay(QWidget* parent = nullptr);
    ~frmPay() override;

    void Form_Load();

    std::int32_t SettID() const { return m_settId; }
    void setSettID(std::int32_t value);

    // The print preview is shown through this (tests look at the filled
    // report here); by default the report's own modal preview on the job.
    using PreviewShow = std::function<void(qrep::Report& report, QPrinter& job)>;
    static void SetPreviewShow(PreviewShow show);

    // The receipt layout filled from the window, as 打印 shows it.
    std::unique_ptr<qrep::Report> PrepareReceipt();

    QLabel* lblTitle = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* fraSett = nullptr;
    QGroupBox* fraPay = nullptr;
    QGroupBox* fraList = nullptr;
    qv::ctl::vkEntryProxy* txtSettNumb = nullptr;
    qv::ctl::vkPressProxy* cmdQrySett = nullptr;
    qv::ctl::vkEntryProxy* txtSettTime = nullptr;
    qv::ctl::vkEntryProxy* txtCustom = nullptr;
    qv::ctl::vkEntryProxy* txtSettSum = nullptr;
    qv::ctl::vkEntryProxy* txtHasPaySum = nullptr;
    qv::ctl::vkEntryProxy* txtWillPaySum = nullptr;
    qv::ctl::vkEntryProxy* txtSettUser = nullptr;
    QLabel* lblSKNumber = nullptr;
    qv::ctl::DTPickerProxy* dtpPayTime = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtPaySum = nullptr;
    qv::ctl::vkEntryProxy* txtInvoice = nullptr;
    qv::ctl::vkFlagProxy* ckbPayAll = nullptr;
    vaSpread* spdPay = nullptr;
    QWidget* fraBar = nullptr;
    qv::ctl::vkPressProxy* cmdDelivery = nullptr;
    qv::ctl::vkPressProxy* cmdNew = nullptr;
    qv::ctl::vkPressProxy* cmdOpenPay = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdDelete = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    clsSpread& Spread() { return *m_cSpread; }

    void cmdNew_Click();
    void cmdQrySett_Click();
    void cmdSave_Click();
    void cmdOpenPay_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdDelivery_Click();
    void cmdClose_Click();

    QSize sizeHint() const override;

    // A receipt being entered holds values typed since it was started.
    bool HasUnsavedWork() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Every way of closing asks first about a receipt typed and not saved.
    void closeEvent(QCloseEvent* event) override;

private:
    std::int32_t GetDefaultPayWay();
    void ClearPayForm();
    // The receipt frame as for a receipt not yet begun: no number, today,
    // the first kind, nothing paid.
    void ClearReceipt();
    void SetPayMode(int mode);
    bool PickSettlement();
    void ShowSettlement(std::int32_t settId);
    // The settlement and its receipts as stored, after one moved on elsewhere.
    void ShowStoredSettlement(std::int32_t settId);
    // The receipt frame, where it shows a stored receipt, as that receipt is
    // stored now; emptied when it is stored no more.
    void ShowStoredReceipt();
    void FillReceipt(records::clsFinaPay& pay);
    // The order of the settlement shown is settled (40) as stored now, the
    // state a car is handed over from; else order names its state.
    bool OrderSettled(records::RowAsRead& order);
    // The order id the settlement shown holds (0: none).
    std::int32_t OrderOfShown();
    // A hand-over refused for the order's state: said, the settlement shown
    // as stored, hand-over off.
    void SayNotSettled(const records::RowAsRead& order);
    // The settlement's order moved on elsewhere since it was shown (its
    // lines, parts, costs or state): said, and the settlement shown as
    // stored (true). Compared again inside a command's own bracket.
    bool OrderMovedOn();
    void SayOrderMoved(std::int32_t settId);
    void FillPayGrid(std::int32_t settId);
    // The receipt of that id made the grid's current row, when it lists it.
    void GotoPayRow(std::int32_t payId);
    bool CheckPayment();
    bool SavePayment(std::int32_t settId);
    void ShowPayment(std::int32_t payId);
    void PrintReceipt();

    std::unique_ptr<clsSpread> m_cSpread;
    std::int32_t m_settId = 0;
    // The settlement whose data the window shows: the one a receipt is
    // entered for, or the opened receipt's own; hand-over acts on it.
    std::int32_t m_shownSettId = 0;
    // That settlement's row as read, for the writes over it.
    records::RowAsRead m_settRead;
    // Its order as read (none for a sales settlement).
    records::OrderAsRead m_orderRead;
    // The receipt the last save stored.
    std::int32_t m_savedPayId = 0;
    // The stored receipt the receipt frame shows, opened or just saved (0:
    // none, or one being entered); 打印 prints it.
    std::int32_t m_shownPayId = 0;
    // That receipt's row as read.
    records::RowAsRead m_payRead;
    // The receipt's inputs as the receipt was started.
    modCommon::HeaderSnapshot m_entered;
};

} // namespace workshop
