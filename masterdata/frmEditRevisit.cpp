/*
 * Edits one follow-up visit in a dialog built on TitleStripDialog rather than DictEditDialog. The
 * constructor lays out the boxes with the local Caption and Entry helpers and starts watching
 * them. Form_Load fills the visit-type list and sets today's date. setRevisitID then loads either
 * the parent list's current grid row or an empty form, and snapshots the boxes. cmdSave_Click
 * writes a clsRevisit, the one read on opening when editing. reject asks before dropping typed
 * changes and saves through cmdSave_Click when told to, while m_bCancel tells the caller how the
 * dialog ended.
 */
#include "masterdata/frmEditRevisit.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/clsSpread.h"
#include "masterdata/frmRevisit.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsRevisit.h"

#include <QLabel>

using qv::ui::TwipsRect;

namespace {

// Labels of the fields a save requires are drawn dark red.
QLabel* Caption(QWidget* parent, const QString& text, int top, bool required = false) {
    auto* label = new QLabel(text, parent);
    // In twips: a fixed left of 180, set 30 below the given top and right-aligned against the
    // boxes, which all start at 1320.
    label->setGeometry(TwipsRect(180, top + 30, 1100, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (required) label->setStyleSheet(QStringLiteral("color: #C00000;"));
    return label;
}

qv::ctl::vkEntryProxy* Entry(QWidget* parent, const QString& name, int top, int width, int height = 315) {
    // Several lines is a design-time setting: it comes with the stored properties.
    qv::com::PropertyBag stored;
    // Only taller boxes get the Multiline flag: content (1080) and remark (720); the default 315
    // stays single-line.
    if (height > 315) stored.write(QStringLiteral("Multiline"), qv::Variant(true), qv::Variant(false));
    auto* box = new qv::ctl::vkEntryProxy(parent, name, &stored);
    box->setText(QString());
    box->move(1320, top, width, height);
    return box;
}

} // namespace

frmEditRevisit::frmEditRevisit(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmEditRevisit"));
    setSizeTwips(6300, 5100);

    Caption(this, QStringLiteral("回访人："), 600, true);
    txtVisitor = Entry(this, QStringLiteral("txtVisitor"), 600, 1600);
    // Only the visitor box is capped, at 15 characters.
    txtVisitor->setMaxLength(15);
    Caption(this, QStringLiteral("回访方式："), 1020);
    cboReviType = new qv::ctl::vkTypeListBoxProxy(this, QStringLiteral("cboReviType"), &qv::com::StoredDefaults());
    cboReviType->move(1320, 1020, 1600, 315);
    Caption(this, QStringLiteral("回访时间："), 1440);
    dtpVisitTime = new qv::ctl::DTPickerProxy(this, QStringLiteral("dtpVisitTime"), &qv::com::StoredDefaults());
    dtpVisitTime->move(1320, 1440, 1600, 315);
    Caption(this, QStringLiteral("联系电话："), 1860);
    txtPhone = Entry(this, QStringLiteral("txtPhone"), 1860, 1600);
    Caption(this, QStringLiteral("回访内容："), 2280, true);
    txtContent = Entry(this, QStringLiteral("txtContent"), 2280, 4680, 1080);
    Caption(this, QStringLiteral("备注："), 3480);
    txtRemark = Entry(this, QStringLiteral("txtRemark"), 3480, 4680, 720);

    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("确定(&O)"));
    cmdSave->move(3660, 4440, 1100, 390);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    cmdCancel->move(4900, 4440, 1100, 390);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmEditRevisit::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmEditRevisit::cmdCancel_Click);

    qv::ctl::SetTabOrder({txtVisitor, cboReviType, dtpVisitTime, txtPhone, txtContent, txtRemark, cmdSave, cmdCancel});
    // The six inputs are watched; the Take calls in LoadRevisit record their loaded values so
    // reject can tell what was typed afterwards.
    m_boxes.Watch(txtVisitor, cboReviType, dtpVisitTime, txtPhone, txtContent, txtRemark);
}

// Defined here, where clsRevisit is a complete type, because the header only forward-declares the
// type held by m_visit's unique_ptr.
frmEditRevisit::~frmEditRevisit() = default;

void frmEditRevisit::Form_Load() {
    modMiniTools::FillInUseList(cboReviType, QStringLiteral("tb_Sys_reviType"), QStringLiteral("strReviType"),
                                QStringLiteral("ID"));
    // Also the value kept when an edited row's date text does not parse.
    dtpVisitTime->setValue(modMiniTools::Today());
}

void frmEditRevisit::setRevisitID(std::int32_t value) {
    m_revisitId = value;
    LoadRevisit(value);
}

void frmEditRevisit::LoadRevisit(std::int32_t visitId) {
    auto* list = qobject_cast<frmRevisit*>(parentWidget());
    // Editing needs both a nonzero ID and a parent frmRevisit with its visit grid; otherwise, even
    // with an ID, the dialog opens as a new visit.
    if (visitId != 0 && list && list->m_cSpdRevist) {
        m_saveModel = 2;
        m_visit = std::make_unique<records::clsRevisit>();
        // The record is read for the later save, but the boxes are filled from the grid's current
        // row, columns 2 to 7, as the list shows them.
        m_visit->GetObjById(visitId);
        clsSpread& visits = *list->m_cSpdRevist;
        const std::int32_t row = visits.NowRow();
        txtVisitor->setText(visits.GetText(row, 2));
        cboReviType->setText(visits.GetText(row, 3));
        const auto date = qv::ParseDate(visits.GetText(row, 4).trimmed());
        if (date) dtpVisitTime->setValue(date->date());
        txtPhone->setText(visits.GetText(row, 5));
        txtContent->setText(visits.GetText(row, 6));
        txtRemark->setText(visits.GetText(row, 7));
        // Taken after filling, so the loaded values are the baseline and only later typing counts
        // as unsaved.
        m_boxes.Take();
        return;
    }
    modMiniTools::ClearControls(this, false, true);
    // A new visit has mode 1 and no record, so cmdSave_Click saves a fresh one.
    m_saveModel = 1;
    m_visit.reset();
    m_boxes.Take();
}

bool frmEditRevisit::CheckData() {
    // Visitor is checked before content; each failure shows one message, focuses its box and
    // stops.
    if (txtVisitor->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("回访人不能为空！"), 64);
        txtVisitor->SetFocus();
        return false;
    }
    if (txtContent->Text().trimmed().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("回访内容不能为空！"), 64);
        txtContent->SetFocus();
        return false;
    }
    return true;
}

void frmEditRevisit::cmdSave_Click() {
    // With no client ID set by the caller, nothing is checked or saved.
    if (m_clientId == 0) {
        modCommon::ShowMessage(QStringLiteral("请选择回访的客户!"), 64);
        return;
    }
    if (!CheckData()) return;
    records::clsRevisit added;
    // An edit writes over the record read on opening; a new visit uses a fresh local record that
    // lives only for this call.
    records::clsRevisit& visit = m_saveModel == 2 && m_visit ? *m_visit : added;
    visit.setStrVisitor(txtVisitor->Text());
    visit.setStrVisitType(cboReviType->Text());
    visit.setDtmVisitTime(dtpVisitTime->Value());
    visit.setStrPhone(txtPhone->Text());
    visit.setStrContent(txtContent->Text());
    visit.setStrRemark(txtRemark->Text());
    visit.setLngClientID(m_clientId);
    // The record class has shown its own box; the dialog keeps what was typed.
    if (visit.Save(m_saveModel) < 0) {
        // Staying true after a failed write is how reject's save callback learns the visit was not
        // saved.
        m_bCancel = true;
        // Deleted elsewhere, nothing here can be saved any more: the dialog
        // closes and the list reads the visits as stored.
        if (visit.AsRead().Clash() == records::RowClash::Deleted) {
            m_bCancel = false;
            // The base reject is called directly, so the override's unsaved-changes question is
            // not asked again.
            TitleStripDialog::reject();
        }
        return;
    }
    m_bCancel = false;
    accept();
}

void frmEditRevisit::cmdCancel_Click() { reject(); }

void frmEditRevisit::reject() {
    // 关闭 and every way of closing ask first about values typed and not
    // saved; 是 saves through 确定, which closes the dialog.
    bool saved = false;
    // Asks only while the dialog is visible and a watched box changed; a false answer keeps the
    // dialog open.
    if (!modCommon::MayCloseUnsaved(isVisible() && m_boxes.Changed(), [this, &saved] {
            m_bCancel = true;   // only a save that wrote the visit clears it
            cmdSave_Click();
            saved = !m_bCancel;
            return saved;
        }))
        return;
    if (saved) return;   // 确定 has closed it
    m_bCancel = true;
    TitleStripDialog::reject();
}

// Drawn as 新增 opens it.
static const common::WindowRegistrar frmEditRevisitRegistrar("frmEditRevisit", [](QWidget* parent) -> QWidget* {
    auto* dialog = new frmEditRevisit(parent);
    // Form_Load runs before setRevisitID(0), so the filled list and today's date are part of the
    // snapshot LoadRevisit takes.
    dialog->Form_Load();
    dialog->setRevisitID(0);
    // No client ID is set in this factory, so a save from this opening stops at the client check.
    modCommon::SetFormCaption(dialog, QStringLiteral("增加回访记录"));
    return dialog;
});
