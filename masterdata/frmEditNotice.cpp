/*
 * Edits one customer reminder on a dialog that lays out its own controls. Form_Load needs SaveMode
 * and ID set first; it creates the record, fills the boxes for an edit and snapshots them.
 * cmdSave_Click resolves the car ID from the plate, saves, turns an add into an edit and asks the
 * parent reminder list to refresh. Every close passes through reject, which compares the boxes
 * with the snapshot and asks before unsaved values are lost.
 */
#include "masterdata/frmEditNotice.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "masterdata/frmNoticeList.h"
#include "masterdata/frmQryAuto.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsAuto.h"
#include "records/clsNotice.h"
#include "records/RecordSupport.h"
#include "records/clsOwner.h"

#include <QLabel>

using qv::ui::TwipsRect;

namespace {

// Labels of the fields a save requires are drawn dark red.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, bool required = false) {
    auto* label = new QLabel(text, parent);
    // The label is 1000 wide, right-aligned, and set 30 lower than the box top so its text lines
    // up with the box's.
    label->setGeometry(TwipsRect(left, top + 30, 1000, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (required) label->setStyleSheet(QStringLiteral("color: #C00000;"));
    return label;
}

qv::ctl::vkEntryProxy* Entry(QWidget* parent, const QString& name, int left, int top, int width, int maxLength) {
    auto* box = new qv::ctl::vkEntryProxy(parent, name, &qv::com::StoredDefaults());
    box->setMaxLength(maxLength);
    box->setText(QString());
    // Every entry is 315 high and starts empty.
    box->move(left, top, width, 315);
    return box;
}

} // namespace

frmEditNotice::frmEditNotice(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmEditNotice"));
    setSizeTwips(6600, 3660);

    Caption(this, QStringLiteral("车牌号："), 120, 600, true);
    txtLicense = Entry(this, QStringLiteral("txtLicense"), 1140, 600, 1500, 15);
    // This button picks a vehicle, although it is named for the owner.
    cmdQryOwner = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdQryOwner"), &qv::com::StoredDefaults());
    cmdQryOwner->setCaption(QStringLiteral("…"));
    cmdQryOwner->move(2660, 600, 330, 315);
    Caption(this, QStringLiteral("车主："), 3240, 600, true);
    txtOwner = Entry(this, QStringLiteral("txtOwner"), 4260, 600, 2100, 30);
    Caption(this, QStringLiteral("联系人："), 120, 1020);
    txtPerson = Entry(this, QStringLiteral("txtPerson"), 1140, 1020, 1850, 10);
    Caption(this, QStringLiteral("联系电话："), 3240, 1020);
    txtPhone = Entry(this, QStringLiteral("txtPhone"), 4260, 1020, 2100, 15);
    Caption(this, QStringLiteral("提醒日期："), 120, 1440);
    dtpNotiDate = new qv::ctl::DTPickerProxy(this, QStringLiteral("dtpNotiDate"), &qv::com::StoredDefaults());
    dtpNotiDate->move(1140, 1440, 1850, 315);
    Caption(this, QStringLiteral("提醒内容："), 3240, 1440);
    txtContent = Entry(this, QStringLiteral("txtContent"), 4260, 1440, 2100, 10);
    Caption(this, QStringLiteral("备注："), 120, 1860);
    txtRemark = Entry(this, QStringLiteral("txtRemark"), 1140, 1860, 5220, 10);

    chkClose = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkClose"), &qv::com::StoredDefaults());
    chkClose->setCaption(QStringLiteral("保存后关闭"));
    chkClose->move(240, 3000, 1500, 300);
    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("确定(&O)"));
    cmdSave->move(4020, 2940, 1100, 390);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    cmdCancel->move(5260, 2940, 1100, 390);
    qv::ui::Connect(cmdQryOwner, &qv::ctl::vkPressProxy::Click, this, &frmEditNotice::cmdQryOwner_Click);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmEditNotice::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmEditNotice::cmdCancel_Click);

    qv::ctl::SetTabOrder({txtLicense, cmdQryOwner, txtOwner, txtPerson, txtPhone, dtpNotiDate, txtContent, txtRemark,
                          chkClose, cmdSave, cmdCancel});
    // Only these boxes count as changes; the close flag and the buttons are not watched.
    m_boxes.Watch(txtLicense, txtOwner, txtPerson, txtPhone, dtpNotiDate, txtContent, txtRemark);
}

frmEditNotice::~frmEditNotice() = default;

void frmEditNotice::Form_Load() {
    // Close after save is ticked again at every load.
    chkClose->setValue(1);
    // A fresh record is made at each load. cmdSave_Click dereferences it, so Form_Load must run
    // before any save.
    m_clsNotice = std::make_unique<records::clsNotice>();
    // Any mode other than 2 is treated as an add, starting with today's date.
    if (m_saveMode != 2) {
        modCommon::SetFormCaption(this, QStringLiteral("客户提醒信息编辑-[新增]"));
        dtpNotiDate->setValue(modMiniTools::Today());
        // Taking the snapshot here makes a freshly opened dialog count as unchanged.
        m_boxes.Take();
        return;
    }
    records::clsNotice& n = *m_clsNotice;
    n.GetObjById(m_id);
    txtLicense->setText(n.strLicense());
    // The tag keeps the car ID, so that cmdSave_Click can check it against the plate.
    txtLicense->setTag(QString::number(n.lngAutoID()));
    const auto date = qv::ParseDate(n.dtmDate().trimmed());
    // The date is stored as text; if it does not parse, the picker keeps its current value.
    if (date) dtpNotiDate->setValue(date->date());
    txtOwner->setText(n.strOwner());
    // The car's owner now, as the list shows it.
    if (n.lngAutoID() > 0) {
        const auto rs = records::Db().CreaRS(QStringLiteral("Select o.strCustom From tb_client_auto a Join tb_client_owner o "
                                                            "On o.ID = a.client_owner_ID Where a.ID=?"),
                                             0, {qv::Variant(n.lngAutoID())});
        // The car's current owner replaces the stored name only when the car and owner rows are
        // found.
        if (rs && !rs->Eof()) txtOwner->setText(rs->Value(0).toTextOrEmpty());
    }
    txtPerson->setText(n.strLinkMan());
    txtPhone->setText(n.strLinkPhone());
    txtContent->setText(n.strContent());
    txtRemark->setText(n.strRemark());
    modCommon::SetFormCaption(this, QStringLiteral("客户提醒信息编辑-[编辑]"));
    m_boxes.Take();
}

void frmEditNotice::cmdQryOwner_Click() {
    QString license;
    std::int32_t autoId = 0;
    if (!frmQryAuto::GetAutoID(license, autoId)) return;
    txtLicense->setText(license);
    records::clsAuto vehicle;
    vehicle.GetObjById(autoId);
    txtLicense->setText(vehicle.strLisence());
    // The tag ties the plate shown to the car picked; cmdSave_Click accepts it only while the
    // plate still matches.
    txtLicense->setTag(QString::number(autoId));
    txtPerson->setText(vehicle.strPerson());
    txtPhone->setText(vehicle.strPhone());
    records::clsOwner owner;
    // The owner name is read by the car's owner ID, not by the name stored on the car.
    owner.GetObjById(vehicle.client_owner_ID());
    txtOwner->setText(owner.strCustom());
}

bool frmEditNotice::CheckData() {
    // Plate and owner are checked in order, and focus moves to the first empty one.
    if (txtLicense->Text().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请输入或选择车牌号码。"), 64);
        txtLicense->SetFocus();
        return false;
    }
    if (txtOwner->Text().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请输入车主名称。"), 64);
        txtOwner->SetFocus();
        return false;
    }
    return true;
}

void frmEditNotice::cmdSave_Click() {
    if (!CheckData()) return;
    records::clsNotice& n = *m_clsNotice;
    // The reminder names its car by ID: the car picked while its plate is
    // shown, else the one car of the plate typed.
    const QString license = txtLicense->Text().trimmed();
    // A tag such as "17" comes from a pick or a load. An empty tag gives Val 0 and a lookup by
    // plate alone.
    std::int32_t autoId = qv::CLng(qv::Val(txtLicense->tag()));
    {
        // With a tag ID, both the ID and the trimmed plate must match. Editing the plate after a
        // pick therefore drops the picked car.
        const auto rs = autoId > 0 ? records::Db().CreaRS(QStringLiteral("Select ID From tb_client_auto Where ID=? And "
                                                                         "trim(strLisence)=?"),
                                                          0, {qv::Variant(autoId), qv::Variant(license)})
                                   : records::Db().CreaRS(QStringLiteral("Select ID From tb_client_auto Where "
                                                                         "trim(strLisence)=?"),
                                                          0, {qv::Variant(license)});
        // Reset first, so that no match stores 0.
        autoId = 0;
        if (rs && !rs->Eof()) {
            autoId = qv::CLng(qv::Val(rs->Value(0).toTextOrEmpty()));
            rs->MoveNext();
            // A second row means the plate names more than one car, so no car ID is stored. For
            // example, two cars with the plate give 0.
            if (!rs->Eof()) autoId = 0;
        }
    }
    n.setLngAutoID(autoId);
    n.setStrLicense(license);
    n.setDtmDate(dtpNotiDate->Value());
    n.setStrOwner(txtOwner->Text().trimmed());
    n.setStrLinkMan(txtPerson->Text());
    n.setStrLinkPhone(txtPhone->Text());
    n.setStrContent(txtContent->Text());
    n.setStrRemark(txtRemark->Text());
    // A failed save (the record class has shown its box) keeps mode and ID,
    // so that the next 确定 tries the same save again.
    const std::int32_t result = n.Save(m_saveMode);
    // The parent may not be a reminder list; then the save still happens and no list refreshes.
    auto* list = qobject_cast<frmNoticeList*>(parentWidget());
    if (result < 0) {
        // Deleted elsewhere, nothing here can be saved any more: the list
        // no longer shows it and the dialog closes.
        if (n.AsRead().Clash() == records::RowClash::Deleted) {
            if (list) list->RowDeletedElsewhere(m_id);
            reject();
        }
        return;
    }
    // After an add, the save result is the new reminder's ID.
    if (m_saveMode == 1) {
        m_id = result;
        m_saveMode = 2;
        // Further saves update the reminder just added.
        n.setID(m_id);
        if (list) {
            // The list is given the ID before it refills.
            list->setID(m_id);
            list->FillDictListAfterSaveAdd();
        }
    } else if (list) {
        list->setID(m_id);
        list->FillDictListAfterSaveEdit();
    }
    // 1 means ticked; otherwise the dialog stays open for further edits.
    if (chkClose->Value() == 1) accept();
    // What stays in the boxes is stored.
    else m_boxes.Take();
}

// Cancel goes through reject, so it asks about unsaved values like every other close.
void frmEditNotice::cmdCancel_Click() { reject(); }

void frmEditNotice::reject() {
    // 是 saves through 确定, which closes the dialog when 保存后关闭 is ticked.
    if (modCommon::DialogMayClose(this, m_boxes.Changed(), [this] { cmdSave_Click(); }, [this] { return !m_boxes.Changed(); }))
        TitleStripDialog::reject();
}

QORVANE_REGISTER_WINDOW(frmEditNotice);
