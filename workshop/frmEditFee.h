#pragma once
// The correction of a settled amount: the cashier replaces the amount of a
// saved settlement by the amount agreed with the customer. The settled and
// the owed amount both become the new amount; fees, discounts and tax stay
// as saved. After the row was written the dialog shows the new amount in
// the settlement window's amount label and closes.
//
//   frmEditFee dialog(this);
//   dialog.setSettID(id);
//   dialog.setTarget(txtSum);            // the label that shows the amount
//   dialog.lblSum->setText(txtSum->Caption());
//   dialog.txtFee->setText(txtSum->Caption());
//   dialog.exec();

#include "common/HeaderSnapshot.h"
#include "controls/proxies/uLabelProxy.h"
#include "platform/ui/TitleStripDialog.h"
#include "platform/value/Currency.h"
#include "records/OrderAsRead.h"
#include "records/RowAsRead.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class QLabel;

namespace qv::ctl {
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace workshop {

class frmEditFee : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmEditFee(QWidget* parent = nullptr);

    std::int32_t SettID() const { return m_settId; }
    void setSettID(std::int32_t value) { m_settId = value; }
    // The settlement window's amount label the new amount is written into.
    void setTarget(qv::ctl::uLabelProxy* label) { m_target = label; }
    // The settlement's row as the settlement window read it: the correction
    // is written over it, and refused when it moved on since (a payment).
    void setAsRead(records::RowAsRead* read) { m_read = read; }
    // The settlement's order as that window read it: lines, parts or
    // costs changed since, the correction is refused like a state.
    void setOrderAsRead(records::OrderAsRead* read) { m_orderRead = read; }
    // Refused for the order's state (handed over elsewhere): the caller
    // shows the stored settlement and order.
    bool StateRefused() const { return m_stateRefused; }

    // The amount as the settlement window shows it after a correction:
    // two decimals, no leading zero below 1 (".50").
    static QString FeeText(qv::Currency fee);
    // A settlement's receipts as stored now: 0 none, 1 some, -1 unreadable
    // (the database object has said why). A settlement with a receipt is no
    // longer the cashier's to correct.
    static int Receipts(std::int32_t settId);
    // The refusal of a correction over a settlement with a receipt.
    static QString PaidText();
    // "确定要将实收金额修改为60.50元吗？": the question names the figure.
    static QString QuestionText(qv::Currency fee);

    QLabel* Label1 = nullptr;
    QLabel* lblSum = nullptr;
    QLabel* Label2 = nullptr;
    qv::ctl::vkEntryProxy* txtFee = nullptr;
    QLabel* Label3 = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();
    // Every way of closing asks first about an amount typed and not saved.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The entered amount; false after the refusal's message.
    bool ValidateFee(qv::Currency* fee);
    // The settlement's order is settled (40) as stored now, the state its
    // amount is corrected in; else order names its state.
    bool OrderSettled(records::RowAsRead& order);
    // A correction refused for the order's state: said, the dialog closes.
    void SayNotSettled(const records::RowAsRead& order);
    // The order as read against the order as stored: true when it moved on
    // (said, the dialog closes as for a state) or cannot be read.
    bool OrderMovedOn();
    // A correction refused over a receipt: said, the dialog closes.
    void SayPaid();

    std::int32_t m_settId = 0;
    QPointer<qv::ctl::uLabelProxy> m_target;
    records::RowAsRead* m_read = nullptr;
    records::OrderAsRead* m_orderRead = nullptr;
    bool m_stateRefused = false;
    // The amount as the dialog showed it: one typed since asks on closing.
    modCommon::HeaderSnapshot m_typed;
};

} // namespace workshop
