#include "workshop/frmEditFee.h"

#include "common/CloseQuestion.h"
#include "common/EntryAmount.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

#include <QLabel>
#include <QShowEvent>

namespace workshop {

using qv::ui::TwipsRect;

namespace {

QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top, width, 285));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, 1740, 1100, 390);
    return button;
}

} // namespace

frmEditFee::frmEditFee(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmEditFee"));
    setSizeTwips(4200, 2400);

    Label1 = Caption(this, QStringLiteral("Label1"), QStringLiteral("结算金额："), 240, 660, 1140);
    lblSum = new QLabel(this);
    lblSum->setObjectName(QStringLiteral("lblSum"));
    lblSum->setGeometry(TwipsRect(1440, 660, 1800, 285));
    Label2 = Caption(this, QStringLiteral("Label2"), QStringLiteral("实收金额："), 240, 1110, 1140);
    txtFee = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtFee"), &qv::com::StoredDefaults());
    txtFee->move(1440, 1095, 1800, 315);
    // Every typed character reaches the box: a number box drops an "e" or a
    // "-" unseen and would turn "1e30" into 130 and "-5" into 5; the save
    // refuses whatever is not an amount.
    txtFee->setDataType(vkInput::WwTypeChar);
    txtFee->setAlignment(vkInput::WwRight);
    txtFee->setText(QString());
    Label3 = new QLabel(QStringLiteral("元"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(TwipsRect(3300, 1110, 300, 285));

    cmdSave = Button(this, QStringLiteral("cmdSave"), QStringLiteral("确定(&O)"), 1440);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("关闭(&C)"), 2700);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmEditFee::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmEditFee::cmdCancel_Click);
    qv::ctl::SetTabOrder({txtFee, cmdSave, cmdCancel});
    m_typed.Watch(txtFee);

    modCommon::SetFormCaption(this, QStringLiteral("结算金额修改"));
    modMiniTools::CenterForm(this);
}

QString frmEditFee::FeeText(qv::Currency fee) {
    QString text = qv::FormatMoney(fee);
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text;
}

bool frmEditFee::ValidateFee(qv::Currency* fee) {
    // Each refusal gives the keyboard back to the amount, its text selected.
    const auto refuse = [this](const QString& message, std::int32_t style) {
        modCommon::ShowMessage(message, style, QStringLiteral("提示"));
        txtFee->FocusRefused();
        return false;
    };
    const qv::ui::RefusedField field{QStringLiteral("实收金额"), qv::DecimalsOf(qv::Amount::Sum), true};
    const QString text = txtFee->Text().trimmed();
    if (text.isEmpty()) return refuse(QStringLiteral("请输入实收金额！"), 48);
    // The amount is read as the clerk reads it, by the rule every amount
    // box meets: digits and one point, as typed. A minus (even "-0") is a
    // negative amount; amounts are paid in fen.
    const std::optional<qv::ui::EntryRefusal> why = common::AmountRefusal(text, field);
    if (why == qv::ui::EntryRefusal::Illegal) return refuse(qv::ui::RefusalText(*why, field), 48);
    if (text.startsWith(u'-')) return refuse(qv::ui::RefusalText(qv::ui::EntryRefusal::Negative, field), 16);
    if (!qv::ValFitsMoney(text)) return refuse(QStringLiteral("实收金额过大！"), 48);
    if (why) return refuse(qv::ui::RefusalText(*why, field), 48);
    const std::optional<qv::Currency> entered = qv::Currency::fromText(text);
    if (!entered) return refuse(QStringLiteral("实收金额过大！"), 48);
    *fee = *entered;
    return true;
}

void frmEditFee::cmdSave_Click() {
    qv::Currency fee;
    if (!ValidateFee(&fee)) return;
    const bool over = m_read && m_read->Holds(m_settId);
    // The clash has told the clerk: closing to read again asks nothing more.
    const auto readAgain = [this] { TitleStripDialog::reject(); };
    // Kept: the amount typed stays over the settlement's amount as stored,
    // shown here and in the settlement window as that window shows it.
    const auto kept = [this] {
        const QString stored = qv::FormatMoney(m_read->StoredValue(QStringLiteral("dblSettSum")).toCurrency());
        lblSum->setText(stored);
        if (m_target) m_target->setCaption(stored);
    };
    // The settlement and its order as stored, before the question: moved on
    // elsewhere (corrected, cancelled, handed over), it is said instead.
    records::RowAsRead order;
    if (over && records::AnswerClashFirst(*m_read, true, readAgain, readAgain, {}, kept)) return;
    if (!OrderSettled(order)) {
        SayNotSettled(order);
        return;
    }
    if (OrderMovedOn()) return;
    // A receipt taken since the dialog opened (the clash kept aside): the
    // settled amount is no longer the cashier's to correct.
    const int receipts = Receipts(m_settId);
    if (receipts != 0) {
        if (receipts > 0) SayPaid();
        return;
    }
    // The question names the figure that will be stored.
    if (modCommon::ShowMessage(QuestionText(fee), 36, QStringLiteral("确认")) != 6) return;
    bool settled = true;
    bool linesMoved = false;
    int paid = 0;
    const auto write = [&] {
        // The order's state read again in the write's own bracket, and
        // the rest of it: a correction is of the settlement as shown.
        settled = OrderSettled(order);
        if (!settled) return 0;
        linesMoved = m_orderRead && m_orderRead->Holds() && !m_orderRead->Unchanged();
        if (linesMoved) return 0;
        // Receipts as stored under the write lock: one saved while the
        // question stood is never corrected over.
        paid = Receipts(m_settId);
        if (paid != 0) return 0;
        return records::Db().ExecCommand(QStringLiteral("UPDATE tb_Financy_Sett SET dblSettSum=?,dblWillPay=? WHERE ID=?"),
                                         vkStore::WwCmdText, {qv::Variant(fee), qv::Variant(fee), qv::Variant(m_settId)});
    };
    const std::int32_t changed = over ? m_read->WriteOver(write) : write();
    // The window keeps showing what the row holds: a failed update (the data
    // object has shown why) changes nothing and leaves the dialog open. A
    // settlement moved on since: read again, the settlement window shows it.
    if (changed < 1) {
        if (!settled) SayNotSettled(order);
        else if (linesMoved) OrderMovedOn();
        else if (paid > 0) SayPaid();
        else if (over) records::AnswerClash(*m_read, true, readAgain, readAgain, {}, kept);
        return;
    }
    if (m_target) m_target->setCaption(FeeText(fee));
    accept();
}

int frmEditFee::Receipts(std::int32_t settId) {
    const auto rs = records::Db().CreaRS(QStringLiteral("SELECT TOP 1 * FROM tb_Financy_Pay WHERE lngSettID=?"), 0,
                                         {qv::Variant(settId)});
    if (!rs) return -1;
    return rs->Eof() ? 0 : 1;
}

void frmEditFee::SayPaid() {
    modCommon::ShowMessage(PaidText(), 48, QStringLiteral("提示"));
    // Nothing is kept here: the settlement window shows the stored state.
    m_stateRefused = true;
    TitleStripDialog::reject();
}

QString frmEditFee::QuestionText(qv::Currency fee) {
    return QStringLiteral("确定要将实收金额修改为") + qv::FormatMoney(fee) + QStringLiteral("元吗？");
}

QString frmEditFee::PaidText() {
    return QStringLiteral("此结算单已经有付款记录，不能对已过款的结算单进行实收金额修改！");
}

bool frmEditFee::OrderSettled(records::RowAsRead& order) {
    const auto rs = records::Db().CreaRS(QStringLiteral("Select work_Main_ID From tb_Financy_Sett Where ID=?"), 0,
                                         {qv::Variant(m_settId)});
    if (!rs) return false;
    // A settlement gone is the settlement's own clash; one without an order
    // (a sales settlement) has no order state to follow.
    if (rs->Eof() || rs->Value(0).toLong() == 0) return true;
    return order.StoredStateIn(QStringLiteral("tb_Work_Main"), rs->Value(0).toLong(), QStringLiteral("intStatus"), {40});
}

void frmEditFee::SayNotSettled(const records::RowAsRead& order) {
    if (order.Clash() == records::RowClash::None || order.Failed()) return;
    // Nothing is kept here: the settlement window shows the stored state.
    records::SayClash(order, true, false);
    m_stateRefused = true;
    TitleStripDialog::reject();
}

bool frmEditFee::OrderMovedOn() {
    if (!m_orderRead || !m_orderRead->Holds() || m_orderRead->Unchanged()) return false;
    if (m_orderRead->Failed()) return true;
    // Nothing is kept here: the settlement window shows the stored state.
    m_orderRead->SayChanged();
    m_stateRefused = true;
    TitleStripDialog::reject();
    return true;
}

void frmEditFee::cmdCancel_Click() { reject(); }

void frmEditFee::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    // The amount as the settlement window filled it counts as saved.
    if (!event->spontaneous()) m_typed.Take();
}

void frmEditFee::reject() {
    // 是 saves through 确定, which closes the dialog once the amount is stored.
    if (modCommon::DialogMayClose(this, m_typed.Changed(), [this] { cmdSave_Click(); }))
        TitleStripDialog::reject();
}

QORVANE_REGISTER_WINDOW(frmEditFee);

} // namespace workshop
