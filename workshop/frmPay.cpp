#include "workshop/frmPay.h"

#include "common/CloseQuestion.h"
#include "common/EntryAmount.h"
#include "common/EntryWhole.h"
#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryPay.h"
#include "masterdata/frmQrySett.h"
#include "platform/report/Report.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/Currency.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsFinaPay.h"
#include "records/clsFinaSett.h"
#include "records/clsSysMain.h"
#include "records/modGlobals.h"
#include "workshop/prtPay.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <exception>

namespace workshop {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

namespace {

frmPay::PreviewShow& previewShow() {
    static frmPay::PreviewShow show;
    return show;
}

const QString NoSKNumber = QStringLiteral("SK.");
constexpr int ButtonWidth = 1100;
const QString SaveFailed = QStringLiteral("保存数据失败！");
constexpr std::int32_t PaySumCol = 5;   // 收款金额 in the list of receipts

// The fixed caption left of a field.
QLabel* Caption(QWidget* frame, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, frame);
    label->setGeometry(TwipsRect(left, top, width, 300));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

qv::ctl::vkEntryProxy* Entry(QWidget* frame, const QString& name, int left, int top, int width) {
    auto* box = new qv::ctl::vkEntryProxy(frame, name, &qv::com::StoredDefaults());
    box->move(left, top, width, 300);
    box->setEnabled(false);
    return box;
}

qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, 60, ButtonWidth, 390);
    return button;
}

// The small magnifier on the settlement pick button.
QImage PickPicture() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return image;
}

QString NewReceiptNumber() {
    return modMiniTools::NewSerialNumber(QStringLiteral("SK"), QStringLiteral("strPayNumb"), QStringLiteral("tb_financy_Pay"));
}

} // namespace

void frmPay::SetPreviewShow(PreviewShow show) { previewShow() = std::move(show); }

frmPay::frmPay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPay"));
    setProperty("Tag", QStringLiteral("frmPay"));
    setWindowTitle(QStringLiteral("结算付款"));
    resize(sizeHint());

    lblTitle = common::TitleLabel(this, QStringLiteral("结算付款"));
    Image2 = common::ProgramImage(this, QStringLiteral("Image2"));

    fraSett = new QGroupBox(QStringLiteral("结算单信息"), this);
    fraSett->setObjectName(QStringLiteral("fraSett"));
    fraSett->setGeometry(TwipsRect(120, 720, 10200, 1140));
    Caption(fraSett, QStringLiteral("结算单号："), 60, 300, 1000);
    txtSettNumb = Entry(fraSett, QStringLiteral("txtSettNumb"), 1080, 300, 1800);
    cmdQrySett = new qv::ctl::vkPressProxy(fraSett, QStringLiteral("cmdQrySett"), &qv::com::StoredDefaults());
    cmdQrySett->setCaption(QString());
    cmdQrySett->setPicture(PickPicture());
    cmdQrySett->move(2900, 300, 330, 300);
    Caption(fraSett, QStringLiteral("结算时间："), 3300, 300, 1000);
    txtSettTime = Entry(fraSett, QStringLiteral("txtSettTime"), 4320, 300, 2200);
    Caption(fraSett, QStringLiteral("客户名称："), 6540, 300, 1000);
    txtCustom = Entry(fraSett, QStringLiteral("txtCustom"), 7560, 300, 2340);
    common::KeepWhole(txtCustom);
    Caption(fraSett, QStringLiteral("结算金额："), 60, 720, 1000);
    txtSettSum = Entry(fraSett, QStringLiteral("txtSettSum"), 1080, 720, 1500);
    Caption(fraSett, QStringLiteral("已付金额："), 2640, 720, 1000);
    txtHasPaySum = Entry(fraSett, QStringLiteral("txtHasPaySum"), 3660, 720, 1500);
    Caption(fraSett, QStringLiteral("欠款金额："), 5220, 720, 1000);
    txtWillPaySum = Entry(fraSett, QStringLiteral("txtWillPaySum"), 6240, 720, 1500);
    Caption(fraSett, QStringLiteral("结算人："), 7800, 720, 800);
    txtSettUser = Entry(fraSett, QStringLiteral("txtSettUser"), 8620, 720, 1280);
    // Amounts stand at the right, figure under figure.
    for (auto* amount : {txtSettSum, txtHasPaySum, txtWillPaySum}) amount->setAlignment(vkInput::WwRight);

    fraPay = new QGroupBox(QStringLiteral("收款单"), this);
    fraPay->setObjectName(QStringLiteral("fraPay"));
    fraPay->setGeometry(TwipsRect(120, 1980, 10200, 1140));
    Caption(fraPay, QStringLiteral("收款单号:"), 60, 300, 1000);
    lblSKNumber = new QLabel(NoSKNumber, fraPay);
    lblSKNumber->setObjectName(QStringLiteral("lblSKNumber"));
    lblSKNumber->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    lblSKNumber->setGeometry(TwipsRect(1080, 300, 2200, 300));
    Caption(fraPay, QStringLiteral("付款日期:"), 3300, 300, 1000);
    dtpPayTime = new qv::ctl::DTPickerProxy(fraPay, QStringLiteral("dtpPayTime"), &qv::com::StoredDefaults());
    dtpPayTime->move(4320, 300, 1900, 300);
    Caption(fraPay, QStringLiteral("货币类型:"), 6300, 300, 1000);
    cboType = new qv::ctl::uComboBoxProxy(fraPay, QStringLiteral("cboType"), &qv::com::StoredDefaults());
    cboType->move(7320, 300, 2580, 300);
    cboType->setText(QString());
    Caption(fraPay, QStringLiteral("付款金额:"), 60, 720, 1000);
    txtPaySum = Entry(fraPay, QStringLiteral("txtPaySum"), 1080, 720, 2150);
    txtPaySum->setAlignment(vkInput::WwRight);
    // An amount: the box takes figures only, and its 0 is a blank to fill
    // wherever the caret is put before the first key.
    txtPaySum->setDataType(vkInput::WwTypeNumber);
    txtPaySum->holdAmount(qv::Amount::Sum, QStringLiteral("付款金额"));
    Caption(fraPay, QStringLiteral("发票号:"), 3300, 720, 1000);
    txtInvoice = Entry(fraPay, QStringLiteral("txtInvoice"), 4320, 720, 1900);
    ckbPayAll = new qv::ctl::vkFlagProxy(fraPay, QStringLiteral("ckbPayAll"), &qv::com::StoredDefaults());
    ckbPayAll->setCaption(QStringLiteral("欠款不计"));
    ckbPayAll->move(7320, 720, 1400, 300);

    fraList = new QGroupBox(QStringLiteral("历史付款信息"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(TwipsRect(120, 3240, 10200, 3000));
    spdPay = new vaSpread(fraList);
    spdPay->setObjectName(QStringLiteral("spdPay"));
    spdPay->setGeometry(TwipsRect(150, 300, 9900, 2600));

    fraBar = new QWidget(this);
    fraBar->setObjectName(QStringLiteral("fraBar"));
    fraBar->setGeometry(TwipsRect(120, 6360, 10200, 510));
    cmdDelivery = Button(fraBar, QStringLiteral("cmdDelivery"), QStringLiteral("交车(&D)"), 100);
    cmdNew = Button(fraBar, QStringLiteral("cmdNew"), QStringLiteral("新建(&N)"), 0);
    cmdOpenPay = Button(fraBar, QStringLiteral("cmdOpenPay"), QStringLiteral("打开(&O)"), 0);
    cmdSave = Button(fraBar, QStringLiteral("cmdSave"), QStringLiteral("保存(&S)"), 0);
    cmdDelete = Button(fraBar, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"), 0);
    cmdPrint = Button(fraBar, QStringLiteral("cmdPrint"), QStringLiteral("打印(&P)"), 0);
    cmdClose = Button(fraBar, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), 0);

    qv::ui::Connect(cmdQrySett, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdQrySett_Click);
    qv::ui::Connect(cmdDelivery, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdDelivery_Click);
    qv::ui::Connect(cmdNew, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdNew_Click);
    qv::ui::Connect(cmdOpenPay, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdOpenPay_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdSave_Click);
    qv::ui::Connect(cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdDelete_Click);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdPrint_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmPay::cmdClose_Click);

    qv::ctl::SetTabOrder({txtSettNumb, cmdQrySett, txtSettTime, txtCustom, txtSettSum, txtHasPaySum, txtWillPaySum,
                          txtSettUser, dtpPayTime, cboType, txtPaySum, txtInvoice, ckbPayAll, spdPay, cmdDelivery,
                          cmdNew, cmdOpenPay, cmdSave, cmdDelete, cmdPrint, cmdClose});
    m_entered.Watch(dtpPayTime, cboType, txtPaySum, txtInvoice, ckbPayAll);

    // The opening state: nothing to enter, save, print, delete or hand over.
    dtpPayTime->setEnable(false);
    cboType->setEnable(false);
    for (auto* b : {cmdQrySett, cmdSave, cmdPrint, cmdDelete, cmdDelivery}) b->setEnabled(false);
    ckbPayAll->setValue(0);
}

frmPay::~frmPay() = default;

QSize frmPay::sizeHint() const { return qv::ui::TwipsSize(10800, 7500); }

void frmPay::Form_Load() {
    m_cSpread = std::make_unique<clsSpread>();
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_SettWay"), QStringLiteral("strSettType"),
                                QStringLiteral("ID"));
    m_cSpread->Attach(spdPay);
    LayColumns(*m_cSpread, {
                               {QStringLiteral("ID"), 0},
                               {QStringLiteral("收款单号"), 14},
                               {QStringLiteral("收款时间"), 18},
                               {QStringLiteral("付款方式"), 10},
                               {QStringLiteral("收款金额"), 11, grid::CellTypeEdit, -1, {}, {}, false, false, grid::HAlignRight},
                               {QStringLiteral("发票号"), 12},
                               {QStringLiteral("收款人"), 10},
                           });
    m_cSpread->LaySpd(0, 9, false);
    m_cSpread->setOperateMode(1);
    m_cSpread->HideCol(1);
    m_cSpread->setMaxRows(0);
}

void frmPay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());

    const int titleWidth = PixelsToTwips(lblTitle->sizeHint().width()) + 150;
    lblTitle->setGeometry(TwipsRect(w - 2 * titleWidth, 225, titleWidth, 420));
    Image2->setGeometry(TwipsRect(w - 600, 60, 480, 480));

    const int frameWidth = w - 120 - 300;
    if (frameWidth <= 0) return;
    for (QGroupBox* frame : {fraSett, fraPay, fraList})
        frame->resize(TwipsToPixels(frameWidth), frame->height());
    // The last field of each settlement line ends with the frame.
    for (qv::ctl::vkEntryProxy* field : {txtCustom, txtSettUser}) {
        const int stretched = frameWidth - field->left() - 300;
        if (stretched > 0) field->move(field->left(), field->top(), stretched, field->height());
    }

    const int barHeight = 510;
    const int barTop = h - barHeight - 60;
    fraBar->setGeometry(TwipsRect(120, barTop, frameWidth, barHeight));
    int right = frameWidth - 100;
    for (auto* b : {cmdClose, cmdPrint, cmdDelete, cmdSave, cmdOpenPay, cmdNew}) {
        right -= ButtonWidth;
        b->move(right, 60, ButtonWidth, 390);
        right -= 10;
    }

    const int listTop = PixelsToTwips(fraList->y());
    const int listHeight = barTop - 60 - listTop;
    if (listHeight > 0) {
        fraList->resize(fraList->width(), TwipsToPixels(listHeight));
        if (frameWidth - 300 > 0 && listHeight - 400 > 0)
            spdPay->setGeometry(TwipsRect(150, 300, frameWidth - 300, listHeight - 400));
    }
}

// ---- settlement and receipts shown ----

void frmPay::setSettID(std::int32_t value) {
    ClearPayForm();
    m_settId = value;
    ShowSettlement(m_settId);
    FillPayGrid(m_settId);
    SetPayMode(1);
    lblSKNumber->setText(NewReceiptNumber());
    m_entered.Take();
}

std::int32_t frmPay::GetDefaultPayWay() {
    const auto rs = records::Db().CreaRS(QStringLiteral("Select Id From tb_Sys_SettWay Where strIsDefault ='是'"), 0, {});
    // A failed query has shown the data component's box; no kind is chosen.
    if (!rs) return 0;
    if (rs->Eof()) {
        modCommon::ShowMessage(QStringLiteral("系统未确定缺省付款货币类型。"), 64);
        return 0;
    }
    return qv::CLng(qv::Val(rs->Value(0).toTextOrEmpty()));
}

void frmPay::ClearPayForm() {
    m_settId = 0;
    ClearReceipt();
    for (auto* box : {txtSettNumb, txtSettTime, txtCustom, txtSettSum, txtHasPaySum, txtWillPaySum, txtSettUser})
        box->setText(QString());
    ckbPayAll->setValue(0);
    m_cSpread->ClearData(true, 1, 1, 0, 0, false);
    m_cSpread->setMaxRows(0);
}

void frmPay::ClearReceipt() {
    m_shownPayId = 0;
    lblSKNumber->setText(NoSKNumber);
    dtpPayTime->setValue(modMiniTools::Today());
    if (cboType->ListCount() > 0) cboType->setListIndex(0);
    txtInvoice->setText(QString());
    txtPaySum->setText(QStringLiteral("0"));
}

void frmPay::SetPayMode(int mode) {
    const bool entering = mode == 1;
    dtpPayTime->setEnable(entering);
    cboType->setEnable(entering);
    txtPaySum->setEnabled(entering);
    txtInvoice->setEnabled(entering);
    cmdQrySett->setEnabled(entering);
    cmdSave->setEnabled(entering);
    cmdPrint->setEnabled(!entering);
    ckbPayAll->setVisible(entering);
    ckbPayAll->setEnabled(entering);
    if (!entering) cmdDelete->setEnabled(true);
}

void frmPay::ShowSettlement(std::int32_t settId) {
    records::clsFinaSett sett;
    sett.GetObjById(settId);
    m_shownSettId = sett.RecordCount() > 0 ? settId : 0;
    m_settRead = m_shownSettId ? sett.AsRead() : records::RowAsRead();
    // A sales settlement holds a stock bill's id where an order's would be.
    if (m_shownSettId && sett.strSettType() != QStringLiteral("销售结算")) m_orderRead.Take(sett.work_Main_ID());
    else m_orderRead.Clear();
    txtSettNumb->setText(sett.strSettNumb());
    txtSettTime->setText(sett.dtmSettTime());
    txtCustom->setText(sett.strCustom());
    txtSettSum->setText(qv::FormatMoney(sett.dblSettSum()));
    txtHasPaySum->setText(qv::FormatMoney(sett.dblPayed()));
    txtWillPaySum->setText(qv::FormatMoney(sett.dblWillPay()));
    txtSettUser->setText(sett.strUser());
}

void frmPay::GotoPayRow(std::int32_t payId) {
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row)
        if (qv::CLng(m_cSpread->GetDouble(row, 1)) == payId) {
            m_cSpread->GotoRow(row);
            return;
        }
}

bool frmPay::OrderMovedOn() {
    if (!m_orderRead.Holds() || m_orderRead.Unchanged() || m_orderRead.Failed()) return false;
    SayOrderMoved(m_shownSettId);
    return true;
}

void frmPay::SayOrderMoved(std::int32_t settId) {
    // Could not be read: the database object has said why.
    if (m_orderRead.Failed()) return;
    m_orderRead.SayChanged();
    ShowStoredSettlement(settId);
}

void frmPay::FillPayGrid(std::int32_t settId) {
    m_cSpread->ClearData(true, 1, 1, 0, 0, false);
    m_cSpread->setMaxRows(0);
    const auto rs = records::Db().CreaRS(QStringLiteral("select ID,strPayNumb,dtmPayTime,strPayWay,curPaySum,strInvoice,strUser ")
                                             + QStringLiteral(" from tb_financy_pay") + QStringLiteral(" where lngSettID = ?"),
                                         1, {qv::Variant(settId)});
    if (!rs || rs->RecordCount() == 0) return;
    m_cSpread->ClipRecordSet(rs.get(), 1, 1);
    // Amounts read as every amount of the window does: with their fen.
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row)
        m_cSpread->SetText(row, PaySumCol, qv::FormatMoney(qv::ValToCurrency(m_cSpread->GetText(row, PaySumCol))));
}

// ---- new receipt ----

// The owed-only settlement pick list; a chosen settlement is shown with its receipts.
bool frmPay::PickSettlement() {
    QString settNumb;
    std::int32_t settId = 0;
    if (!frmQrySett::GetWorkSettID(settNumb, settId, true)) return false;
    m_settId = settId;
    ShowSettlement(m_settId);
    FillPayGrid(m_settId);
    return true;
}

void frmPay::cmdNew_Click() {
    if (!PickSettlement()) return;
    m_shownPayId = 0;
    SetPayMode(1);
    lblSKNumber->setText(NewReceiptNumber());
    const std::int32_t kind = GetDefaultPayWay();
    if (kind > 0) cboType->setListIndex(modMiniTools::IndexOfItemData(cboType, kind));
    dtpPayTime->setValue(modMiniTools::Today());
    txtPaySum->setText(QStringLiteral("0"));
    txtInvoice->setText(QString());
    // A write-off is chosen for the receipt it goes with: a tick left from
    // an earlier receipt never writes off the next one's remainder.
    ckbPayAll->setValue(0);
    m_entered.Take();
    // Date and kind come filled in: the amount is what the user types first.
    txtPaySum->SetFocus();
}

void frmPay::cmdQrySett_Click() { PickSettlement(); }

// ---- save ----

void frmPay::cmdSave_Click() {
    // Anything else out of range fails the save like any other error.
    bool checked = false;
    try {
        checked = CheckPayment();
    } catch (const std::exception&) {
        modCommon::ShowMessage(SaveFailed, 64);
    }
    if (!checked) return;
    if (!SavePayment(m_settId)) return;
    m_shownPayId = m_savedPayId;
    FillPayGrid(m_settId);
    GotoPayRow(m_savedPayId);
    ShowSettlement(m_settId);
    // The receipt as stored: its amount with its fen, as the list and the
    // settlement's amounts beside it, not as it was typed.
    ShowStoredReceipt();
    SetPayMode(0);
    modCommon::ShowMessage(QStringLiteral("付款保存成功！"), 64, QStringLiteral("提示"));
}

bool frmPay::CheckPayment() {
    if (txtSettNumb->Text().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请选择结算单！"), 64);
        if (QWidget* pick = cmdQrySett->widget()) pick->setFocus();
        return false;
    }
    // Before any question: a receipt is taken in whole fen.
    if (common::AmountRefused(*txtPaySum)) return false;
    if (!qv::ValFitsMoney(txtPaySum->Text())) {
        modCommon::ShowMessage(QStringLiteral("付款金额过大！"), 64);
        txtPaySum->FocusRefused();
        return false;
    }
    const qv::Currency amount = qv::ValToCurrency(txtPaySum->Text());
    if (amount.isZero()) {
        modCommon::ShowMessage(QStringLiteral("付款金额不能为零！"), 64);
        txtPaySum->FocusRefused();
        return false;
    }
    const qv::Currency remaining = qv::ValToCurrency(txtWillPaySum->Text()) - amount;
    if (remaining < qv::Currency()) {
        modCommon::ShowMessage(QStringLiteral("付款金额不能大于欠款金额！"), 64);
        txtPaySum->FocusRefused();
        return false;
    }
    if (ckbPayAll->Value() == 1 && remaining > qv::Currency()) {
        const QString question = QStringLiteral("您选择了欠款不计，这样将少收") + remaining.toText()
                                 + QStringLiteral("元。您确定要欠款不计？");
        // Writing the debt off is never the default: Enter keeps it owed.
        if (modCommon::ShowMessage(question, 292) != 6) {
            if (QWidget* tick = ckbPayAll->widget()) tick->setFocus();
            return false;
        }
    }
    return true;
}

// The receipt and the settlement's amounts as one unit of work, checked
// against the settlement as stored now: the settlement window may have
// cancelled or corrected it since it was picked.
bool frmPay::SavePayment(std::int32_t settId) {
    // Whatever put the amount in the box, no receipt is written in part fen.
    if (common::AmountRefused(*txtPaySum)) return false;
    auto& db = records::Db();
    enum class Outcome { Saved, Failed, OverOwed, Moved, OrderMoved };
    Outcome outcome = Outcome::Failed;
    // The settlement as shown: paid, corrected or cancelled elsewhere since,
    // it is not written over (the amounts shown would be the old ones).
    records::RowAsRead read = m_settRead;
    db.StartTrans();
    try {
        const std::optional<qv::Currency> amount = qv::Currency::fromText(txtPaySum->Text());
        records::clsFinaSett sett;
        if (amount) sett.GetObjById(settId);
        sett.SetSayClash(false);
        if (read.Holds(settId)) {
            sett.AsRead() = read;
            if (read.Compare() != records::RowClash::None) outcome = Outcome::Moved;
        }
        // Its order too: a settlement is paid as shown, of the order as shown.
        if (outcome == Outcome::Failed && m_orderRead.Holds() && !m_orderRead.Unchanged())
            outcome = Outcome::OrderMoved;
        if (outcome == Outcome::Failed && amount && sett.RecordCount() > 0 && sett.ID() == settId) {
            if (*amount > sett.dblWillPay()) {
                outcome = Outcome::OverOwed;
            } else {
                // A number taken by another receipt since it was shown is drawn again.
                const QString shown = lblSKNumber->text();
                const auto taken = db.CreaRS(QStringLiteral("Select ID From tb_financy_pay Where strPayNumb=?"), 0,
                                             {qv::Variant(shown)});
                const QString number = taken && !taken->Eof()
? NewReceiptNumber() : shown;
                records::clsFinaPay pay;
                pay.setStrPayNumb(number);
                pay.setDtmPayTime(dtpPayTime->Value());
                pay.setStrPayWay(cboType->Text());
                pay.setLngPayWayID(cboType->ListIndex() >= 0 ? cboType->ItemData(cboType->ListIndex()) : 0);
                pay.setCurPaySum(*amount);
                pay.setStrInvoice(txtInvoice->Text());
                pay.setStrUser(gstrUserName);
                pay.setLngUserID(glngUserId);
                pay.setLngSettID(settId);
                pay.setStrCustom(txtCustom->Text());
                const std::int32_t payId = taken ? pay.Save(1) : -1;
                if (payId > 0) {
                    sett.setDblPayed(sett.dblPayed() + *amount);
                    sett.setDblWillPay(ckbPayAll->Value() == 1 ? qv::Currency() : sett.dblWillPay() - *amount);
                    if (sett.Save(2) == 1) {
                        outcome = Outcome::Saved;
                        m_savedPayId = payId;
                        if (number != shown) lblSKNumber->setText(number);
                    } else if (sett.AsRead().Clash() != records::RowClash::None) {
                        read = sett.AsRead();
                        outcome = Outcome::Moved;
                    }
                }
            }
        }
    } catch (const std::exception&) {
        outcome = Outcome::Failed;
    }
    if (outcome == Outcome::Saved) return records::CommitTrans();
    db.CancelTrans();
    if (outcome == Outcome::OrderMoved) {
        // The receipt typed stays; the settlement shows as stored.
        SayOrderMoved(settId);
    } else if (outcome == Outcome::Moved) {
        // The receipt typed stays, whatever the answer: its inputs are no
        // part of the settlement, which shows as stored. Kept, the next
        // save pays it against the settlement as stored.
        m_settRead = read;
        const auto shown = [this, settId] { ShowStoredSettlement(settId); };
        records::AnswerClash(m_settRead, true, shown, shown, {}, shown);
    } else if (outcome == Outcome::OverOwed) {
        // Show the owed amount as it now stands, so the cashier sees why.
        ShowSettlement(settId);
        modCommon::ShowMessage(QStringLiteral("付款金额不能大于欠款金额！"), 64);
        txtPaySum->FocusRefused();
    } else {
        modCommon::ShowMessage(SaveFailed, 64);
    }
    return false;
}

void frmPay::ShowStoredSettlement(std::int32_t settId) {
    ShowSettlement(settId);
    FillPayGrid(settId);
    ShowStoredReceipt();
    // A cancelled settlement has nobody to hand over to.
    if (m_shownSettId == 0) cmdDelivery->setEnabled(false);
}

void frmPay::ShowStoredReceipt() {
    if (m_shownPayId == 0) return;
    records::clsFinaPay pay;
    pay.GetObjById(m_shownPayId);
    if (pay.RecordCount() > 0 && pay.ID() == m_shownPayId && pay.lngSettID() == m_shownSettId) {
        FillReceipt(pay);
        GotoPayRow(m_shownPayId);
        return;
    }
    // The receipt shown is no longer stored: its number and amount go with
    // it, nothing of it is printed, and 删除 acts only on a receipt listed.
    ClearReceipt();
    cmdPrint->setEnabled(false);
    cmdDelete->setEnabled(m_cSpread->MaxRows() > 0);
}

void frmPay::FillReceipt(records::clsFinaPay& pay) {
    m_payRead = pay.AsRead();
    lblSKNumber->setText(pay.strPayNumb());
    if (const auto date = qv::ParseDate(pay.dtmPayTime())) dtpPayTime->setValue(date->date());
    cboType->setText(pay.strPayWay());
    txtPaySum->setText(qv::FormatMoney(pay.curPaySum()));
    txtInvoice->setText(pay.strInvoice());
}

// ---- open, delete ----

void frmPay::cmdOpenPay_Click() {
    QString payNumb;
    std::int32_t payId = 0;
    if (!frmQryPay::GetPayID(payNumb, payId)) return;
    ShowPayment(payId);
    SetPayMode(0);
}

void frmPay::ShowPayment(std::int32_t payId) {
    records::clsFinaPay pay;
    pay.GetObjById(payId);
    m_shownPayId = pay.RecordCount() > 0 && pay.ID() == payId ? payId : 0;
    FillReceipt(pay);
    ShowSettlement(pay.lngSettID());
    FillPayGrid(pay.lngSettID());
    // The receipt shown is the list's current row: the one 删除 deletes.
    GotoPayRow(payId);

    // A settlement without a repair order (none to hand over) leaves hand-over off.
    const auto rs = records::Db().CreaRS(QStringLiteral("SELECT tb_Work_Main.intStatus ")
                                             + QStringLiteral("FROM tb_Financy_Sett INNER JOIN tb_Work_Main ON tb_Financy_Sett.work_Main_ID = tb_Work_Main.ID ")
                                             + QStringLiteral("WHERE tb_Financy_Sett.ID =?")
                                             + QStringLiteral(" AND (tb_Financy_Sett.strSettType Is Null Or tb_Financy_Sett.strSettType<>'销售结算')"),
                                         1, {qv::Variant(pay.lngSettID())});
    const bool hasOrder = rs && !rs->Eof();
    cmdDelivery->setEnabled(hasOrder && qv::Val(rs->Value(0).toTextOrEmpty()) != 60);
}

void frmPay::cmdDelete_Click() {
    const std::int32_t row = m_cSpread->NowRow();
    const std::int32_t payId = qv::CLng(m_cSpread->GetDouble(row, 1));
    if (payId == 0) {
        modCommon::ShowMessage(QStringLiteral("请选中要删除的付款记录。"), 64);
        return;
    }
    // The settlement as shown first: one paid, corrected or cancelled
    // elsewhere since is shown as stored, not asked about.
    if (m_settRead.Holds(m_shownSettId) && m_settRead.Compare() != records::RowClash::None) {
        records::SayClash(m_settRead, true, false);
        ShowStoredSettlement(m_shownSettId);
        return;
    }
    if (OrderMovedOn()) return;
    // The question names the receipt the current row holds, as stored: the
    // one deleted, by the amount given back.
    records::clsFinaPay named;
    named.GetObjById(payId);
    const bool found = named.RecordCount() > 0 && named.ID() == payId;
    const QString number = found ? named.strPayNumb() : m_cSpread->GetText(row, 2);
    const qv::Currency sum = found ? named.curPaySum() : qv::ValToCurrency(m_cSpread->GetText(row, PaySumCol));
    if (modCommon::ShowMessage(QStringLiteral("删除记录后将不能恢复！确定要删除此项付款记录吗？\r\n收款单号：") + number
                                   + QStringLiteral("，收款金额：") + qv::FormatMoney(sum),
                               36, QStringLiteral("确认")) == 7)
        return;

    // The receipt's delete and the settlement's amounts as one unit of work,
    // by the amount the receipt holds.
    auto& db = records::Db();
    db.StartTrans();
    records::clsFinaPay pay;
    pay.GetObjById(payId);
    const qv::Currency amount = pay.curPaySum();
    const std::int32_t settId = pay.lngSettID();
    // The order as shown too, with the write lock held.
    const bool orderMoved = m_orderRead.Holds() && !m_orderRead.Unchanged();
    // The receipt named, deleted elsewhere while the question stood: said,
    // and the receipts stored shown.
    const bool gone = !orderMoved && !(pay.RecordCount() > 0 && pay.ID() == payId) && found &&
                      named.AsRead().Compare() == records::RowClash::Deleted;
    bool done = !orderMoved && pay.RecordCount() > 0 && pay.ID() == payId && pay.Save(3) == 1;
    // The difference is taken back to the four decimals of money: the
    // engine subtracts in binary fractions, and the last receipt taken off
    // would leave a few 1e-15 for nothing received.
    const auto giveBack = [&] {
        return db.ExecCommand(QStringLiteral("UPDATE tb_Financy_Sett SET dblPayed=round(dblPayed-?,4),"
                                             "dblWillPay=round(dblWillPay+?,4) WHERE ID=?"),
                              vkStore::WwCmdText, {qv::Variant(amount), qv::Variant(amount), qv::Variant(settId)});
    };
    // Over the settlement as shown, whose amounts the window then corrects.
    if (done) done = (m_settRead.Holds(settId) ? m_settRead.WriteOver(giveBack) : giveBack()) == 1;
    if (!done) {
        db.CancelTrans();
        if (orderMoved) {
            SayOrderMoved(m_shownSettId);
        } else if (gone) {
            records::SayClash(named.AsRead(), true, false);
            ShowStoredSettlement(m_shownSettId);
        } else if (m_settRead.Holds(settId) && m_settRead.Clash() != records::RowClash::None) {
            records::SayClash(m_settRead, true, false);
            ShowStoredSettlement(settId);
        }
        return;
    }
    if (!records::CommitTrans()) return;
    txtHasPaySum->setText(qv::FormatMoney(qv::ValToCurrency(txtHasPaySum->Text()) - amount));
    txtWillPaySum->setText(qv::FormatMoney(qv::ValToCurrency(txtWillPaySum->Text()) + amount));
    m_cSpread->DeleteRow(static_cast<std::int16_t>(row));
    // The receipt shown is gone: no 收款收据 is printed for money no longer
    // on the books.
    if (payId == m_shownPayId) {
        ClearReceipt();
        cmdPrint->setEnabled(false);
    }
}

// ---- hand-over ----

void frmPay::cmdDelivery_Click() {
    if (txtSettNumb->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请选择要交车的单据！"), 48, QStringLiteral("提示"));
        return;
    }
    // Hand-over asks by the amounts shown: a settlement paid, corrected or
    // cancelled elsewhere since is shown as stored first.
    if (m_settRead.Holds(m_shownSettId) && m_settRead.Compare() != records::RowClash::None) {
        records::SayClash(m_settRead, true, false);
        ShowStoredSettlement(m_shownSettId);
        return;
    }
    // A car is handed over once, from a settled order: one handed over
    // elsewhere since is said, not asked about.
    records::RowAsRead orderState;
    if (!OrderSettled(orderState)) {
        SayNotSettled(orderState);
        return;
    }
    if (OrderMovedOn()) return;
    if (!qv::ValToCurrency(txtWillPaySum->Text()).isZero()
        && modCommon::ShowMessage(QStringLiteral("此结算单还没有付完款，要继续交车操作吗？"), 36, QStringLiteral("确认")) == 7)
        return;
    // By the settlement's id: numbers may repeat, and a sales settlement
    // holds a stock bill's id where a repair settlement holds the order's.
    // The order's state read again in the hand-over's own bracket.
    // The settlement as shown is compared again too: cancelled, paid or
    // corrected elsewhere while the question stood, it is said and shown as
    // stored, not handed over.
    auto& db = records::Db();
    db.StartTrans();
    const bool settMoved = m_settRead.Holds(m_shownSettId) && m_settRead.Compare() != records::RowClash::None;
    std::int32_t changed = !settMoved && OrderSettled(orderState) ? 0 : -1;
    // The rest of the order as shown, then: a status written and not kept
    // is no hand-over.
    const bool orderMoved = changed == 0 && m_orderRead.Holds() && !m_orderRead.Unchanged();
    if (orderMoved) changed = -1;
    const std::int32_t orderId = OrderOfShown();
    bool notStored = false;
    if (changed == 0) {
        changed = db.ExecCommand(
            QStringLiteral("UPDATE tb_Work_Main SET intStatus=60 WHERE tb_Work_Main.ID=(SELECT tb_Financy_Sett.work_Main_ID ")
                + QStringLiteral("FROM tb_Financy_Sett WHERE tb_Financy_Sett.ID=?")
                + QStringLiteral(" AND (tb_Financy_Sett.strSettType Is Null Or tb_Financy_Sett.strSettType<>'销售结算'))"),
            vkStore::WwCmdText, {qv::Variant(m_shownSettId)});
        // Kept as it was by the database, or stored as another status: no
        // hand-over (a failed statement has shown its own box).
        notStored = changed >= 0 && (changed != 1 || !records::OrderAsRead::StatusStored(orderId, 60));
        if (notStored) changed = 0;
    }
    if (changed != 1) {
        db.CancelTrans();
        if (settMoved) {
            records::SayClash(m_settRead, true, false);
            ShowStoredSettlement(m_shownSettId);
        } else if (orderMoved) {
            SayOrderMoved(m_shownSettId);
        } else if (notStored) {
            records::OrderAsRead::SayStatusNotStored();
        } else {
            SayNotSettled(orderState);
        }
        return;
    }
    // The handed-over order as stored is what the window now shows.
    m_orderRead.Take(orderId);
    if (!records::CommitTrans()) return;
    if (orderId > 0) common::DocumentChanged(QStringLiteral("tb_Work_Main"), orderId, common::DocumentChange::Saved);
    cmdDelivery->setEnabled(false);
    modCommon::ShowMessage(QStringLiteral("交车操作成功！"), 64, QStringLiteral("提示"));
}

std::int32_t frmPay::OrderOfShown() {
    const auto order = records::Db().CreaRS(QStringLiteral("Select work_Main_ID From tb_Financy_Sett Where ID=?"), 0,
                                            {qv::Variant(m_shownSettId)});
    return order && !order->Eof() ? order->Value(0).toLong() : 0;
}

bool frmPay::OrderSettled(records::RowAsRead& order) {
    const auto rs = records::Db().CreaRS(
        QStringLiteral("Select work_Main_ID From tb_Financy_Sett Where ID=? And (strSettType Is Null Or "
                       "strSettType<>'销售结算')"),
        0, {qv::Variant(m_shownSettId)});
    if (!rs) return false;
    // A sales settlement has no order: nothing to hand over.
    if (rs->Eof()) return false;
    return order.StoredStateIn(QStringLiteral("tb_Work_Main"), rs->Value(0).toLong(), QStringLiteral("intStatus"), {40});
}

void frmPay::SayNotSettled(const records::RowAsRead& order) {
    if (order.Clash() == records::RowClash::None || order.Failed()) return;
    records::SayClash(order, true, false);
    ShowStoredSettlement(m_shownSettId);
    cmdDelivery->setEnabled(false);
}

// ---- print ----

std::unique_ptr<qrep::Report> frmPay::PrepareReceipt() {
    records::clsSysMain sysMain;
    sysMain.GetObjs(QString());
    auto report = std::make_unique<qrep::Report>(prtPay());
    // On the document paper (254 × 70 mm) the receipt is drawn smaller.
    report->SetFitToPaper(true);
    qrep::ReportSection& head = report->Sections(QStringLiteral("Section2"));
    qrep::ReportSection& body = report->Sections(QStringLiteral("Section1"));
    const auto date = qv::ParseDate(dtpPayTime->Value());
    head.Controls(QStringLiteral("lblDate")).SetCaption(date ? date->date().toString(QStringLiteral("yyyy 年 MM 月 dd 日")) : QString());
    head.Controls(QStringLiteral("lblPayNum")).SetCaption(lblSKNumber->text());
    body.Controls(QStringLiteral("lblCustom")).SetCaption(txtCustom->Text());
    if (txtSettNumb->Text().left(2) == QLatin1String("JS"))
        body.Controls(QStringLiteral("lblPayType")).SetCaption(QStringLiteral("维修应收帐款"));
    const qv::Currency amount = qv::ValToCurrency(txtPaySum->Text());
    body.Controls(QStringLiteral("lblSum")).SetCaption(qv::FormatMoney(amount));
    body.Controls(QStringLiteral("lblTextCn")).SetCaption(modMiniTools::SignedAmountInCapitals(amount));
    body.Controls(QStringLiteral("lblCorp")).SetCaption(sysMain.strClieName());
    body.Controls(QStringLiteral("lblUser")).SetCaption(gstrUserName);
    report->SetDataSource(sysMain.m_rec());
    return report;
}

void frmPay::cmdPrint_Click() {
    // A receipt deleted elsewhere since it was shown is said, and the
    // settlement shown as stored: no 收款收据 for money no longer on the books.
    if (m_shownPayId && m_payRead.Holds(m_shownPayId) && m_payRead.Compare() != records::RowClash::None) {
        if (!m_payRead.Failed()) records::SayClash(m_payRead, true, false);
        ShowStoredSettlement(m_shownSettId);
        return;
    }
    PrintReceipt();
}

void frmPay::PrintReceipt() {
    QPrinter job;
    if (modAPI::SetPrinterPaper(job, 2, modCommon::GetPaperIndex(0)) == -2) return;
    // The receipt's own margins (an inch each side) are measured from the
    // paper's edge: the job's default margins on top of them would leave the
    // document paper (A5 across) too narrow for it. The printer still keeps
    // its own least margins.
    job.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    try {
        const auto report = PrepareReceipt();
        if (previewShow()) previewShow()(*report, job);
        else report->Show(job, this);
    } catch (const qrep::ReportError& e) {
        modCommon::ShowMessage(QStringLiteral("错误号:") + QString::number(e.number()) + QStringLiteral("\n错误描述:")
                                   + e.description() + QStringLiteral("\n位置: frmPay.PrintReceipt"),
                               48);
    }
}

void frmPay::cmdClose_Click() {
    // In the main window's workspace the frame around the window goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

bool frmPay::HasUnsavedWork() const { return cmdSave->Enabled() && m_entered.Changed(); }

void frmPay::closeEvent(QCloseEvent* event) {
    if (!modCommon::MayCloseUnsaved([this] { return HasUnsavedWork(); }, [this] { cmdSave_Click(); })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QORVANE_REGISTER_WINDOW(frmPay);

} // namespace workshop
