/*
 * Edits the stock settings of one existing row of tb_part_storstru. setID loads the row;
 * cmdSave_Click, or a close the clerk confirms, writes it back and has the list show it. Form_Load
 * reads the row twice. From the table it keeps the columns this editor writes, as stored, for the
 * clash check. From View_StorStru it fills the boxes, then snapshots the inputs in m_boxes.
 * SaveData refuses unacceptable typed prices, runs the update through m_asRead when that holds the
 * row, and lets records::AnswerClash answer a clash with a reload or by keeping the typed boxes.
 */
#include "masterdata/frmEditStorStru.h"

#include "common/CloseQuestion.h"
#include "common/EntryAmount.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "masterdata/frmSetStorStru.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

#include <QFrame>
#include <QLabel>

namespace masterdata {

using qv::ui::TwipsRect;

namespace {
// Dialog width in twips; the frame and both buttons are placed from it.
constexpr int Width = 6300;

// Row 0 starts 720 twips down and each row is 450 below the last: row 3 starts at 720 + 3 × 450 =
// 2070.
int RowTop(int row) { return 720 + row * 450; }

// Lays a right-aligned caption and its box in one of two columns. Column 0 starts at 240 with a
// 1300-wide box; any other column starts at 2700 with a 1900-wide box. Each box starts 1060 right
// of its caption's left edge. A number box also gets data type 0 and alignment 1.
qv::ctl::vkEntryProxy* entry(QWidget* parent, const char* name, const QString& caption, int row, int column,
                             int maxLength, bool number) {
    const int left = column == 0 ? 240 : 2700;
    auto* label = new QLabel(caption, parent);
    label->setGeometry(TwipsRect(left, RowTop(row) + 40, 1000, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new qv::ctl::vkEntryProxy(parent, QLatin1String(name), &qv::com::StoredDefaults());
    box->setText(QString());
    box->setMaxLength(maxLength);
    if (number) {
        box->setDataType(0);
        box->setAlignment(1);
    }
    box->move(left + 1060, RowTop(row), column == 0 ? 1300 : 1900, 315);
    return box;
}
} // namespace

frmEditStorStru::frmEditStorStru(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmEditStorStru"));
    setSizeTwips(Width, 3600);

    // Lowered so it stays behind the inputs, which are laid over it as siblings on the dialog, not
    // as its children.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(TwipsRect(120, 480, Width - 240, 2400));
    frame->lower();

    txtCode = entry(this, "txtCode", QStringLiteral("配件编码："), 0, 0, 30, false);
    txtName = entry(this, "txtName", QStringLiteral("配件名称："), 0, 1, 30, false);
    txtInPrice = entry(this, "txtInPrice", QStringLiteral("最近进价："), 1, 0, 10, true);
    txtShelf = entry(this, "txtShelf", QStringLiteral("仓位："), 1, 1, 10, false);
    txtOutPrice = entry(this, "txtOutPrice", QStringLiteral("领料价格："), 2, 0, 10, true);
    txtMax = entry(this, "txtMax", QStringLiteral("库存上限："), 2, 1, 6, true);
    txtSalePrice = entry(this, "txtSalePrice", QStringLiteral("销售价格："), 3, 0, 10, true);
    txtMin = entry(this, "txtMin", QStringLiteral("库存下限："), 3, 1, 6, true);
    // The three price boxes hold unit-price amounts under the names given.
    txtInPrice->holdAmount(qv::Amount::UnitPrice, QStringLiteral("最近进价"));
    txtOutPrice->holdAmount(qv::Amount::UnitPrice, QStringLiteral("领料价格"));
    txtSalePrice->holdAmount(qv::Amount::UnitPrice, QStringLiteral("销售价格"));
    // Code, name and purchase price are shown only. They are left out of the tab order and of the
    // snapshot below, so they never count as unsaved typing.
    txtCode->setEnabled(false);
    txtName->setEnabled(false);
    txtInPrice->setEnabled(false);

    chkIsUse = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkIsUse"), &qv::com::StoredDefaults());
    chkIsUse->setCaption(QStringLiteral("配件是否在用"));
    chkIsUse->setValue(0);
    chkIsUse->move(1300, RowTop(4), 1800, 300);

    chkClose = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkClose"), &qv::com::StoredDefaults());
    chkClose->setCaption(QStringLiteral("保存后关闭"));
    // Ticked at start: a save closes the editor unless the clerk unticks this.
    chkClose->setValue(1);
    chkClose->move(240, 3030, 1500, 300);
    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("确定(&O)"));
    cmdSave->move(Width - 2500, 3000, 1100, 375);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    cmdCancel->move(Width - 1300, 3000, 1100, 375);
    qv::ctl::SetTabOrder({txtOutPrice, txtSalePrice, txtShelf, txtMax, txtMin, chkIsUse, chkClose, cmdSave, cmdCancel});

    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmEditStorStru::cmdSave_Click);
    // 关闭 goes through reject, so it asks about unsaved typing like every other way of closing.
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);
    modCommon::SetFormCaption(this, QStringLiteral("配件库存信息-[修改]"));
    m_boxes.Watch(txtOutPrice, txtSalePrice, txtShelf, txtMax, txtMin, chkIsUse);
}

// Every call reloads the boxes from the store, so calling it on an open editor drops what was
// typed.
void frmEditStorStru::setID(std::int32_t value) {
    m_id = value;
    Form_Load();
}

void frmEditStorStru::Form_Load() {
    // Cleared first, so a row that is missing from the table is never compared against the values
    // of a row read earlier.
    m_asRead.Clear();
    if (const auto stored = records::Db().CreaRS(QStringLiteral("Select * from tb_part_storstru Where ID=?"),
                                                 vkStore::WwForwardReadOnly, {qv::Variant(m_id)});
        stored && !stored->Eof())
        m_asRead.Take(QStringLiteral("tb_part_storstru"), m_id, *stored.get(),
                      {QStringLiteral("curPricIn"), QStringLiteral("curPricOut"), QStringLiteral("curPricSale"),
                       QStringLiteral("strShelf"), QStringLiteral("lngMaxStor"), QStringLiteral("lngMinStor"),
                       QStringLiteral("blnIsUse")});
    // When the view has no row, the boxes keep what they showed and the snapshot is not retaken.
    const auto rs = records::Db().CreaRS(QStringLiteral("Select * from View_StorStru Where ID=?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(m_id)});
    if (!rs || rs->Eof()) return;
    const auto text = [&rs](const char* field) { return rs->Value(QLatin1String(field)).toTextOrEmpty().trimmed(); };
    // Prices as the store keeps them, to four decimals (10.3855, not 10.39):
    // a save that leaves a box alone stores its price unchanged.
    const auto money = [&rs](const char* field) {
        // A null price shows as a zero amount.
        const qv::Variant v = rs->Value(QLatin1String(field));
        const qv::Currency price = v.isNull() ? qv::Currency() : v.toCurrency();
        // 10.5 equals its two-decimal rounding and goes through FormatMoney; a price with more
        // decimals is shown in full by toText.
        return price == price.rounded(2, qv::Currency::Rounding::HalfAwayFromZero) ? qv::FormatMoney(price) : price.toText();
    };
    txtCode->setText(text("strCode"));
    txtName->setText(text("strName"));
    txtInPrice->setText(money("curPricIn"));
    txtOutPrice->setText(money("curPricOut"));
    txtSalePrice->setText(money("curPricSale"));
    txtShelf->setText(text("strShelf"));
    txtMax->setText(text("lngMaxStor"));
    txtMin->setText(text("lngMinStor"));
    const qv::Variant inUse = rs->Value(QStringLiteral("blnIsUse"));
    // A null flag counts as not in use.
    chkIsUse->setValue(!inUse.isNull() && inUse.toBool() ? 1 : 0);
    // The boxes as filled become the baseline for the unsaved-change question.
    m_boxes.Take();
}

bool frmEditStorStru::SaveData() {
    // The prices the clerk types are stored as typed or not at all (the
    // last receipt's price is the file's, shown only).
    for (auto* price : {txtOutPrice, txtSalePrice})
        if (common::AmountRefused(*price)) return false;
    // The shelf is typed text: every value travels bound.
    const auto write = [this] {
        // Every column is written, the shown purchase price included, parsed back from its box;
        // the limits are parsed and converted to long.
        return records::Db().ExecCommand(
            QStringLiteral("Update tb_part_storstru Set curPricIn=?,curPricOut=?,curPricSale=?,strShelf=?,"
                           "lngMaxStor=?,lngMinStor=?,blnIsUse=? Where Id=?"),
            vkStore::WwCmdText,
            {qv::Variant(qv::ValToCurrency(txtInPrice->Text())), qv::Variant(qv::ValToCurrency(txtOutPrice->Text())),
             qv::Variant(qv::ValToCurrency(txtSalePrice->Text())), qv::Variant(txtShelf->Text().trimmed()),
             qv::Variant(qv::CLng(qv::Val(txtMax->Text()))), qv::Variant(qv::CLng(qv::Val(txtMin->Text()))),
             qv::Variant(chkIsUse->Value() == 1), qv::Variant(m_id)});
    };
    // When the row as read is held, WriteOver runs the update guarded by those values; otherwise
    // the update runs unguarded. changed is the affected row count.
    const std::int32_t changed = m_asRead.Holds(m_id) ? m_asRead.WriteOver(write) : write();
    // A row gone meanwhile leaves the editor open, as any update that
    // changes no row does.
    // Kept: the boxes not typed in show the row as stored.
    const auto kept = [this] { m_boxes.ShowUnderTyped([this] { Form_Load(); }); };
    // On a clash the clerk is told and chooses: Form_Load reloads the row, or kept shows the
    // stored row under the boxes that were typed in. Either way the save reports false.
    if (records::AnswerClash(m_asRead, m_boxes.Changed(), [this] { Form_Load(); }, [] {}, {}, kept)) return false;
    return changed > 0;
}

void frmEditStorStru::cmdSave_Click() {
    if (!SaveData()) return;
    // The list shows the saved row before the editor closes or stays open.
    ListShowsRow();
    if (chkClose->Value() == 1) accept();
    // What stays in the boxes is stored.
    else m_boxes.Take();
}

void frmEditStorStru::ListShowsRow() {
    // The list may be gone, since m_frmList is a QPointer; the save then stands alone.
    if (!m_frmList) return;
    m_frmList->setID(m_id);
    m_frmList->FillDictListAfterSaveEdit();
}

void frmEditStorStru::reject() {
    bool saved = false;
    // Asks only while the editor is shown and typing has changed the boxes. The save callback
    // records in saved whether the row was written, and on success refreshes the list.
    if (!modCommon::MayCloseUnsaved(isVisible() && m_boxes.Changed(), [this, &saved] {
            saved = SaveData();
            if (saved) ListShowsRow();
            return saved;
        }))
        return;
    // A close that saved ends as accepted, the same as 确定.
    if (saved) accept();
    else TitleStripDialog::reject();
}

QORVANE_REGISTER_WINDOW(frmEditStorStru);

} // namespace masterdata
