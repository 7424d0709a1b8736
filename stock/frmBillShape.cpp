/*
 * Builds the header dialog of one stock bill, lays it out for a document type, fills it for a new
 * or stored bill, and writes it back through a clsBillTran created on first use. setTranType must
 * come before setID, since it sets the category that the load and the save both use;
 * setSaveMode(1) fills the default depot, the next number and today's date. ShowModal or GetId
 * shows the dialog, and showEvent records what the watched boxes hold so that reject can ask
 * before closing over typed changes. When the stored bill is audited (state 2), setID disables the
 * inputs and cmdSave_Click and cmdQryDepot_Click return at once. The counter-party button chooses
 * its picker by type and refuses depots that break the stock-take and transfer rules.
 */
#include "stock/frmBillShape.h"

#include "common/CloseQuestion.h"
#include "common/EntryWhole.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/cTran.h"
#include "masterdata/frmQryDepot.h"
#include "masterdata/frmQryOwner.h"
#include "masterdata/frmQryProvider.h"
#include "masterdata/frmQryWorkMain.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/LookupFocus.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsInvoice.h"
#include "stock/clsBillTran.h"
#include "stock/modCircJob.h"

#include <QLabel>
#include <QShowEvent>

using qv::ui::TwipsRect;

namespace stock {

namespace {

// The test seam lives in this function-local static; left empty, ShowModal falls back to exec().
frmBillShape::DialogShow& dialogShow() {
    static frmBillShape::DialogShow show;
    return show;
}

const QString Colon = QStringLiteral("：");
const QString Prompt = QStringLiteral("提示");
const QString NotFound = QStringLiteral("未找到匹配数据。");

// Sizes are in twips: a caption sits at 120 or 3720, and its box starts 60 twips past the
// 1080-wide caption.
constexpr int kLeft1 = 120, kLeft2 = 3720;   // the two columns of captions
constexpr int kCaption = 1080;               // caption width
constexpr int kRowTop = 540, kRowStep = 420;

// Row N starts 540 + N*420 twips down, e.g. row 3 at 540 + 1260 = 1800.
int RowTop(int row) { return kRowTop + row * kRowStep; }

// The caption is right-aligned and placed 30 twips below its row's top, so the 255-high text
// centres against the 315-high box beside it. Captions created with an empty name keep no object
// name.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int row) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setGeometry(TwipsRect(left, RowTop(row) + 30, kCaption, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A read-only value label, placed on the same row offset as a caption.
QLabel* Shown(QWidget* parent, const QString& name, int left, int row, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(left, RowTop(row) + 30, width, 255));
    return label;
}

// A box of one line whose text (a depot or counter-party a picker filled, a
// remark) shows whole, smaller, or from its start to "…" with the whole in
// its tooltip while the clerk is not in it.
qv::ctl::vkEntryProxy* Entry(QWidget* parent, const QString& name, int left, int row, int width) {
    auto* box = new qv::ctl::vkEntryProxy(parent, name, &qv::com::StoredDefaults());
    box->setText(QString());
    box->move(left, RowTop(row), width, 315);
    common::KeepWhole(box);
    return box;
}

// Turns the id that a picker or a load stored in a box's tag back into a number for the record.
std::int32_t IdOfTag(const QString& tag) { return qv::CLng(qv::Val(tag)); }

} // namespace

void frmBillShape::SetDialogShow(DialogShow show) { dialogShow() = std::move(show); }

frmBillShape::frmBillShape(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmBillShape"));
    setSizeTwips(7320, 4980);
    // The box columns start just past each caption: 120+1080+60 = 1260 and 3720+1080+60 = 4860.
    const int field1 = kLeft1 + kCaption + 60, field2 = kLeft2 + kCaption + 60;

    Caption(this, QStringLiteral("Label9"), QStringLiteral("单据号："), kLeft1, 0);
    lblCode = Shown(this, QStringLiteral("lblCode"), field1, 0, 2300);
    Caption(this, QStringLiteral("Label10"), QStringLiteral("单据类型："), kLeft2, 0);
    lblBillType = Shown(this, QStringLiteral("lblBillType"), field2, 0, 2300);

    Caption(this, QStringLiteral("Label11"), QStringLiteral("单据日期："), kLeft1, 1);
    dtpBillDate = new qv::ctl::DTPickerProxy(this, QStringLiteral("dtpBillDate"), &qv::com::StoredDefaults());
    dtpBillDate->move(field1, RowTop(1), 2300, 315);
    Caption(this, QStringLiteral("Label12"), QStringLiteral("制单日期："), kLeft2, 1);
    lblImportDate = Shown(this, QStringLiteral("lblImportDate"), field2, 1, 2300);

    lblSelf = Caption(this, QStringLiteral("lblSelf"), QString(), kLeft1, 2);
    txtSelfName = Entry(this, QStringLiteral("txtSelfName"), field1, 2, 1960);
    cmdQryDepot = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdQryDepot"), &qv::com::StoredDefaults());
    cmdQryDepot->setCaption(QStringLiteral("…"));
    cmdQryDepot->move(field1 + 1980, RowTop(2), 320, 315);
    lblBudd = Caption(this, QStringLiteral("lblBudd"), QString(), kLeft2, 2);
    txtBudd = Entry(this, QStringLiteral("txtBudd"), field2, 2, 1960);
    cmdQryBudd = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdQryBudd"), &qv::com::StoredDefaults());
    cmdQryBudd->setCaption(QStringLiteral("…"));
    cmdQryBudd->move(field2 + 1980, RowTop(2), 320, 315);

    label1 = Caption(this, QStringLiteral("label1"), QString(), kLeft1, 3);
    cboMan = new qv::ctl::uComboBoxProxy(this, QStringLiteral("cboMan"), &qv::com::StoredDefaults());
    cboMan->move(field1, RowTop(3), 1460, 315);
    cboMan->setText(QString());
    // The code box beside the maker list looks up a maker: a code and Enter select that maker in
    // the list (see txtUserCode_KeyDown).
    txtUserCode = Entry(this, QStringLiteral("txtUserCode"), field1 + 1500, 3, 800);
    txtUserCode->setKeyboardOperate(false);

    // The four free fields fill the grid after the maker: i=0 goes to the right column of row 3,
    // i=1 and i=2 to row 4, and i=3 to the left of row 5, beside the invoice list.
    for (int i = 0; i < 4; ++i) {
        const int left = i % 2 == 0 ? kLeft2 : kLeft1;
        const int row = 3 + (i + 1) / 2;
        Label[i] = Caption(this, QStringLiteral("Label%1").arg(i + 2), QString(), left, row);
        txtValue[i] = Entry(this, QStringLiteral("txtValue%1").arg(i + 2), left + kCaption + 60, row, 2300);
    }
    Label8 = Caption(this, QStringLiteral("Label8"), QStringLiteral("发票类型："), kLeft2, 5);
    cboInvoice = new qv::ctl::uComboBoxProxy(this, QStringLiteral("cboInvoice"), &qv::com::StoredDefaults());
    cboInvoice->move(field2, RowTop(5), 2300, 315);
    cboInvoice->setText(QString());

    Caption(this, QStringLiteral("Label13"), QStringLiteral("备注："), kLeft1, 6);
    txtRemark = Entry(this, QStringLiteral("txtRemark"), field1, 6, 5900);

    lblPrompt = Shown(this, QStringLiteral("lblPrompt"), kLeft1, 7, 3000);
    lblPrompt->setText(QStringLiteral("单据已经审核，您只能查阅。"));
    lblPrompt->setStyleSheet(QStringLiteral("color: #ff0000"));
    lblPrompt->setVisible(false);
    lblAuditInfo = Shown(this, QStringLiteral("lblAuditInfo"), kLeft1, 8, 7000);
    lblAuditInfo->setVisible(false);

    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("保存(&S)"));
    cmdSave->move(4860, 4440, 1100, 390);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(C)"));
    cmdCancel->move(6060, 4440, 1100, 390);

    qv::ui::Connect(cboMan, &qv::ctl::uComboBoxProxy::Click, this, &frmBillShape::cboMan_Click);
    qv::ui::Connect(txtUserCode, &qv::ctl::vkEntryProxy::KeyDown, this, &frmBillShape::txtUserCode_KeyDown);
    qv::ui::Connect(cmdQryBudd, &qv::ctl::vkPressProxy::Click, this, &frmBillShape::cmdQryBudd_Click);
    qv::ui::Connect(cmdQryDepot, &qv::ctl::vkPressProxy::Click, this, &frmBillShape::cmdQryDepot_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmBillShape::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmBillShape::cmdCancel_Click);

    qv::ctl::SetTabOrder({dtpBillDate, txtSelfName, cmdQryDepot, txtBudd, cmdQryBudd, cboMan, txtUserCode,
                          txtValue[0], txtValue[1], txtValue[2], txtValue[3], cboInvoice, txtRemark, cmdSave,
                          cmdCancel});
    // Only these boxes count when the dialog asks about unsaved typing; the code box is a lookup
    // into cboMan and is not watched.
    m_boxes.Watch(dtpBillDate, txtSelfName, txtBudd, cboMan, txtValue[0], txtValue[1], txtValue[2], txtValue[3],
                  cboInvoice, txtRemark);
}

frmBillShape::~frmBillShape() = default;

// Both lists carry the tables' IDs as item data. They must be filled before setID, which selects
// the invoice entry by its id.
void frmBillShape::Form_Load() {
    modMiniTools::CenterForm(this);
    modMiniTools::FillInUseList(cboMan, QStringLiteral("tb_sys_user"), QStringLiteral("strName"), QStringLiteral("ID"),
                                QString(), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboInvoice, QStringLiteral("tb_sys_invoice"), QStringLiteral("strName"), QStringLiteral("ID"),
                                QString(), QStringLiteral("ID"));
}

// Created on first use and then kept, so setID and cmdSave_Click work on the same record; an edit
// saves over the bill it loaded, with its read state.
clsBillTran& frmBillShape::Record() {
    if (!m_record) m_record = std::make_unique<clsBillTran>();
    return *m_record;
}

void frmBillShape::ShowModal() {
    if (dialogShow()) dialogShow()(*this);
    else exec();
}

// In new mode m_id is cleared first, so closing without a successful save returns 0; cmdSave_Click
// sets m_id only after Save(1) returns an id of 1 or more.
std::int32_t frmBillShape::GetId() {
    if (m_saveMode == 1) m_id = 0;
    ShowModal();
    return m_id;
}

QString frmBillShape::BillNumber(std::int32_t depotId) const {
    // The receipt reversal has no number of its own.
    if (m_tranType < 1 || m_tranType > 7) return QString();
    return modMiniTools::NewBillNumber(m_tranType, depotId);
}

// Reads the type's definition. It keeps the category (m_billType) and the type's name for loading
// and saving, and sets the captions and the free fields' defaults. For an edit, setID then
// overwrites the defaults with the stored values.
void frmBillShape::setTranType(std::int32_t value) {
    m_tranType = value;
    grid::cTran tran;
    tran.GetTranById(value);
    m_billType = tran.TheType();
    m_typeName = tran.Name();

    lblBillType->setText(tran.Name());
    lblImportDate->setText(modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")));
    lblSelf->setText(tran.SelfPrompt() + Colon);
    lblBudd->setText(tran.BuddPrompt() + Colon);
    label1->setText(tran.label1() + Colon);
    const QString labels[] = {tran.Label2(), tran.Label3(), tran.Label4(), tran.Label5()};
    const QString defaults[] = {tran.DefaValue2(), tran.DefaValue3(), tran.DefaValue4(), tran.DefaValue5()};
    for (int i = 0; i < 4; ++i) {
        Label[i]->setText(labels[i] + Colon);
        txtValue[i]->setText(defaults[i]);
    }
    cboMan->setText(tran.DefaValue1());
    m_isTax = tran.blnIsAboutTax();
    // The invoice list and its caption show only for types with tax; IsInputValid and
    // cmdSave_Click read m_isTax the same way.
    cboInvoice->setVisible(m_isTax);
    Label8->setVisible(m_isTax);
    // Only a sales issue takes a typed customer name; the others come from the picker.
    txtBudd->setEnabled(value == 2);
}

// Mode 1 takes the default depot and keeps its id both in the box's tag and in m_depotId, then
// numbers the bill for that depot. Mode 2 only sets the caption, because setID fills the fields.
void frmBillShape::setSaveMode(std::int32_t value) {
    m_saveMode = value;
    if (value == 1) {
        modCommon::SetFormCaption(this, QStringLiteral("单据属性-[新增]"));
        QString depot;
        m_depotId = modCircJob::GetDefaultDepot(depot);
        txtSelfName->setText(depot);
        txtSelfName->setTag(QString::number(m_depotId));
        lblCode->setText(BillNumber(m_depotId));
        dtpBillDate->setValue(modMiniTools::Today());
    } else if (value == 2) {
        modCommon::SetFormCaption(this, QStringLiteral("单据属性-[编辑]"));
    }
}

// Needs m_billType from setTranType so that the record reads the right header table. The invoice
// entry is selected by matching its item data against the stored invoice id.
void frmBillShape::setID(std::int32_t value) {
    m_id = value;
    clsBillTran& bill = Record();
    bill.setBillType(m_billType);
    bill.GetObjById(value);

    lblCode->setText(bill.strSeqWater());
    dtpBillDate->setValue(bill.dtmBillDate());
    txtSelfName->setText(bill.strSelfName());
    txtSelfName->setTag(QString::number(bill.lngDepotId()));
    m_depotId = bill.lngDepotId();
    txtBudd->setText(bill.strBuddName());
    txtBudd->setTag(QString::number(bill.lngBuddId()));
    cboMan->setText(bill.strValue1());
    const QString values[] = {bill.strValue2(), bill.strValue3(), bill.strValue4(), bill.strValue5()};
    for (int i = 0; i < 4; ++i) txtValue[i]->setText(values[i]);
    cboInvoice->setListIndex(modMiniTools::IndexOfItemData(cboInvoice, bill.lngInvoId()));
    txtRemark->setText(bill.strRemark());

    m_audited = bill.intState() == 2;
    if (!m_audited) return;
    // Audited: shown for reading only, the own depot too (a new depot would
    // renumber a bill that is history); closing asks nothing and 保存 stores
    // nothing.
    lblPrompt->setVisible(true);
    // If the audit date does not parse, the year, month and day stay blank, and the audit text
    // still reads around them.
    const auto checked = qv::ParseDate(bill.dtmChecDate());
    const QDate day = checked ? checked->date() : QDate();
    const auto part = [&](int number) { return day.isValid() ? QString::number(number) : QString(); };
    lblAuditInfo->setText(QStringLiteral("审核信息：本单据于") + part(day.year()) + QStringLiteral("年") + part(day.month())
                          + QStringLiteral("月") + part(day.day()) + QStringLiteral("日,由") + bill.strChecker()
                          + QStringLiteral("审核通过。"));
    lblAuditInfo->setVisible(true);
    dtpBillDate->setEnable(false);
    txtSelfName->setEnabled(false);
    cmdQryDepot->setEnabled(false);
    txtBudd->setEnabled(false);
    cmdQryBudd->setEnabled(false);
    txtRemark->setEnabled(false);
    cboMan->setEnable(false);
    for (auto* box : txtValue) box->setEnabled(false);
    cboInvoice->setEnable(false);
    cmdSave->setEnabled(false);
    txtUserCode->setVisible(false);
    // With the code box hidden, the maker list takes the own-depot box's left edge and width, so
    // it fills the row.
    cboMan->move(txtSelfName->left(), cboMan->top(), txtSelfName->width(), cboMan->height());
}

// Selecting the whole code lets the clerk type a new one straight over it.
void frmBillShape::SelectCode() {
    txtUserCode->setSelStart(0);
    txtUserCode->setSelLength(txtUserCode->Text().size());
}

// Looks up the chosen maker's code by the entry's ID. With no matching row, a message is shown and
// the code is selected for retyping.
void frmBillShape::cboMan_Click() {
    const int index = cboMan->ListIndex();
    if (index < 0) return;
    const auto rs = records::Db().CreaRS(QStringLiteral("Select strcode From tb_sys_user Where ID = ?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(cboMan->ItemData(index))});
    // No record set: the database object has said why; the dialog stays as it was.
    if (!rs) return;
    if (rs->Eof()) {
        modCommon::ShowMessage(NotFound, 64);
        SelectCode();
        return;
    }
    txtUserCode->setText(rs->Value(QStringLiteral("strCode")).toTextOrEmpty());
}

// Key 13 is accepted alongside Qt's two Enter keys. A code found selects the maker whose item data
// matches its id and moves focus to the next box; a code not found leaves focus in the box.
void frmBillShape::txtUserCode_KeyDown(int& keyCode, int&) {
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter && keyCode != 13) return;
    // Enter is handled here; the box's own Enter navigation does not follow.
    keyCode = 0;
    const auto rs = records::Db().CreaRS(QStringLiteral("Select id From tb_sys_user Where strCode = ?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(txtUserCode->Text())});
    if (!rs) return;
    if (rs->Eof()) {
        modCommon::ShowMessage(NotFound, 64);
        SelectCode();
        return;
    }
    const std::int32_t id = qv::CLng(qv::Val(rs->Value(0).toTextOrEmpty()));
    cboMan->setListIndex(modMiniTools::IndexOfItemData(cboMan, id));
    focusNextChild();
}

// The picker depends on the type: 1 suppliers (seeded with the typed text), 2 owners, 3 and 7 work
// orders, 4 to 6 depots. Any other type opens nothing, and a refused or cancelled pick leaves the
// box and its tag as they were.
void frmBillShape::cmdQryBudd_Click() {
    QString name;
    std::int32_t id = 0;
    bool picked = false;
    switch (m_tranType) {
    case 1:
        picked = frmQryProvider::GetProVID(name, id, txtBudd->Text().trimmed());
        break;
    case 2:
        picked = frmQryOwner::GetOwnerID(name, id);
        break;
    case 3:
    case 7:
        picked = frmQryWorkMain::GetWorkMainID(name, id, 20, -1);
        break;
    case 4:
    case 5:
        if (!frmQryDepot::GetDepotID(name, id, QString())) return;
        // Stock-take needs the own depot: if the own depot is 3, picking 3 is accepted for types 4
        // and 5 and refused for type 6.
        picked = id == m_depotId;
        if (!picked) {
            modCommon::ShowMessage(QStringLiteral("配件盘点时源库房和目标库房必须为同一库房。"), 64);
            qv::ui::LookupRefused();   // the clerk picks again from the button
        }
        break;
    case 6:
        if (!frmQryDepot::GetDepotID(name, id, QString())) return;
        picked = id != m_depotId;
        if (!picked) {
            modCommon::ShowMessage(QStringLiteral("配件调拨时源库房和目标库房不能为同一库房。"), 64);
            qv::ui::LookupRefused();   // the clerk picks again from the button
        }
        break;
    default:
        return;
    }
    if (!picked) return;
    txtBudd->setText(name);
    txtBudd->setTag(QString::number(id));
}

// A new own depot renumbers the bill, because BillNumber depends on the depot; the tag and
// m_depotId change together.
void frmBillShape::cmdQryDepot_Click() {
    if (m_audited) return;
    QString name;
    std::int32_t id = 0;
    if (!frmQryDepot::GetDepotID(name, id, QString())) return;
    txtSelfName->setText(name);
    txtSelfName->setTag(QString::number(id));
    m_depotId = id;
    lblCode->setText(BillNumber(id));
}

// Checks in order: own depot, maker, counter-party, then the invoice for tax types. The first
// failure shows its message, focuses the box when it is enabled, and stops the check.
bool frmBillShape::IsInputValid() {
    if (txtSelfName->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(lblSelf->text() + QStringLiteral("不能为空。"), 64, Prompt);
        if (txtSelfName->Enabled()) txtSelfName->SetFocus();
        return false;
    }
    if (cboMan->ListIndex() < 0) {
        modCommon::ShowMessage(QStringLiteral("请选择制单人。"), 64, Prompt);
        cboMan->SetFocus();
        return false;
    }
    if (txtBudd->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(lblBudd->text() + QStringLiteral("不能为空。"), 64, Prompt);
        if (txtBudd->Enabled()) txtBudd->SetFocus();
        return false;
    }
    if (m_isTax && cboInvoice->ListIndex() < 0) {
        modCommon::ShowMessage(QStringLiteral("请选择发票类型"), 64, Prompt);
        if (cboInvoice->Enable()) cboInvoice->SetFocus();
        return false;
    }
    return true;
}

void frmBillShape::cmdSave_Click() {
    if (m_audited) return;
    if (!IsInputValid()) return;
    clsBillTran& bill = Record();
    bill.setTranType(m_tranType);
    bill.setBillType(m_billType);
    bill.setStrSeqWater(lblCode->text().trimmed());
    bill.setLngDepotId(IdOfTag(txtSelfName->tag()));
    bill.setDtmBillDate(dtpBillDate->Value());
    bill.setLngBuddId(IdOfTag(txtBudd->tag()));
    bill.setStrSelfName(txtSelfName->Text().trimmed());
    bill.setStrBuddName(txtBudd->Text().trimmed());
    // Saved unaudited: state 2 is what setID treats as audited.
    bill.setIntState(1);
    bill.setStrRemark(txtRemark->Text().trimmed());
    bill.setStrType(m_typeName);
    bill.setDtmimpoDate(lblImportDate->text());
    // The entry the list shows selected (the check above wants one): the
    // list's caption can lag behind a choice made after a refused save.
    bill.setStrValue1(cboMan->List(cboMan->ListIndex()).trimmed());
    bill.setStrValue2(txtValue[0]->Text().trimmed());
    bill.setStrValue3(txtValue[1]->Text().trimmed());
    bill.setStrValue4(txtValue[2]->Text().trimmed());
    bill.setStrValue5(txtValue[3]->Text().trimmed());
    if (m_isTax) {
        // The invoice kind is read by its id, so the bill stores the kind's name and tax rate as
        // well as its id.
        const std::int32_t invoice = cboInvoice->ItemData(cboInvoice->ListIndex());
        bill.setLngInvoId(invoice);
        records::clsInvoice kind;
        kind.GetObjById(invoice);
        bill.setStrInvoice(kind.strName());
        bill.setDblTaxRate(kind.dblTaxRate());
    }
    // A write the file failed (the record has said why) keeps the dialog
    // open with all that was typed, for 保存 again once the fault is gone. A
    // header changed or deleted elsewhere meanwhile has been said too: the
    // dialog closes and the list shows the bill as stored.
    if (m_saveMode == 1) {
        const std::int32_t id = bill.Save(1);
        if (id < 1) return;
        m_id = id;
    } else if (m_saveMode == 2) {
        if (bill.Save(2) < 1 && bill.AsRead().Clash() == records::RowClash::None) return;
    }
    accept();
}

// Goes through reject, so 关闭 asks about unsaved typing like every other way of closing.
void frmBillShape::cmdCancel_Click() { reject(); }

// Only a non-spontaneous show, as exec() gives, takes a new snapshot; a show sent by the window
// system, as on restoring the window, keeps the earlier one, so typing done before it still
// counts.
void frmBillShape::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    // The header as the list set it up (a new bill's defaults, or the bill
    // as stored) counts as saved.
    if (!event->spontaneous()) m_boxes.Take();
}

// An audited bill reports no change, so it closes without asking. The base reject runs only when
// DialogMayClose allows it.
void frmBillShape::reject() {
    // 是 saves through 保存, which closes the dialog once the checks pass.
    if (modCommon::DialogMayClose(this, !m_audited && m_boxes.Changed(), [this] { cmdSave_Click(); }))
        TitleStripDialog::reject();
}

// Registers the dialog under its class name in the window registry, so it can be opened by name.
QORVANE_REGISTER_WINDOW(frmBillShape);
// A new receipt, as 新建 of the receipt list shows it.
QORVANE_REGISTER_WINDOW_VIEW(frmBillShape, newReceipt, window.setTranType(1); window.setSaveMode(1));

} // namespace stock
