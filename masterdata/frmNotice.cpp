/*
 * Builds and runs the come-back reminder dialog. The constructor lays out the owner, plate and
 * settlement-date labels, two options that choose between a picked date and a count of days, and
 * the reminder text, then snapshots the boxes. The caller sets the vehicle with setAutoId and the
 * settlement date with setSettTime, then calls Form_Load and ShowModal. Saving turns the chosen
 * option into a date through NoticeDate and inserts one row into tb_Work_Notice. Closing goes
 * through reject, which checks the snapshot for changes before it lets the dialog go.
 */
#include "masterdata/frmNotice.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsAuto.h"

#include <QLabel>
#include <cmath>

using qv::ui::TwipsRect;

namespace {

// One show function for the whole process. It stays empty unless SetDialogShow fills it, and while
// it is empty ShowModal falls back to exec().
frmNotice::DialogShow& dialogShow() {
    static frmNotice::DialogShow show;
    return show;
}

// Both label helpers move the top down 30 twips and use a height of 255. A label given top 540
// spans 570 to 825, so its middle (697.5) matches a 315-twip box placed at the same top.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width = 1000) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(left, top + 30, width, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A named value label with no text yet; setAutoId and setSettTime fill it.
QLabel* Value(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top + 30, width, 255));
    return label;
}

} // namespace

void frmNotice::SetDialogShow(DialogShow show) { dialogShow() = std::move(show); }

frmNotice::frmNotice(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmNotice"));
    setSizeTwips(5400, 3540);

    Caption(this, QStringLiteral("车主："), 120, 540);
    lblMastName = Value(this, QStringLiteral("lblMastName"), 1140, 540, 1700);
    Caption(this, QStringLiteral("车牌："), 2840, 540, 700);
    lblLicense = Value(this, QStringLiteral("lblLicense"), 3560, 540, 1600);
    Caption(this, QStringLiteral("结算日期："), 120, 900);
    lblSettleDate = Value(this, QStringLiteral("lblSettleDate"), 1140, 900, 2000);

    Caption(this, QStringLiteral("提醒日期："), 120, 1320);
    for (int i = 0; i < 2; ++i) {
        optDate[i] = new qv::ctl::XPOptionProxy(this, QStringLiteral("optDate%1").arg(i), &qv::com::StoredDefaults());
        optDate[i]->setCaption(QString());
        optDate[i]->move(1140, 1320 + i * 420, 300, 300);
        // Each option passes its own index, so optDate_Click knows which of the two boxes to
        // enable.
        qv::ui::Connect(optDate[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optDate_Click(i); });
    }
    dtpNoticeDate = new qv::ctl::DTPickerProxy(this, QStringLiteral("dtpNoticeDate"), &qv::com::StoredDefaults());
    dtpNoticeDate->move(1500, 1320, 1700, 315);
    txtNoticeDate = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtNoticeDate"), &qv::com::StoredDefaults());
    txtNoticeDate->setText(QString());
    txtNoticeDate->move(1500, 1740, 900, 315);
    auto* after = new QLabel(QStringLiteral("天后"), this);
    after->setGeometry(TwipsRect(2460, 1770, 600, 255));

    Caption(this, QStringLiteral("提醒内容："), 120, 2160);
    txtContent = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtContent"), &qv::com::StoredDefaults());
    txtContent->setText(QString());
    txtContent->move(1140, 2160, 4020, 315);

    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("确定(&O)"));
    cmdSave->move(2820, 2880, 1100, 390);
    cmdClose = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdClose"), &qv::com::StoredDefaults());
    cmdClose->setCaption(QStringLiteral("关闭(&C)"));
    cmdClose->move(4060, 2880, 1100, 390);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmNotice::cmdSave_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmNotice::cmdClose_Click);

    qv::ctl::SetTabOrder({optDate[0], dtpNoticeDate, optDate[1], txtNoticeDate, txtContent, cmdSave, cmdClose});
    // Only the second option and the three boxes are watched; the Take call here takes the first
    // snapshot.
    m_boxes.Watch(optDate[1], dtpNoticeDate, txtNoticeDate, txtContent);
    m_boxes.Take();
}

frmNotice::~frmNotice() = default;

void frmNotice::Form_Load() {
    modMiniTools::CenterForm(this);
    // The first option is set, and optDate_Click is called directly so the picker is enabled and
    // the day count is disabled to match it.
    optDate[0]->setValue(true);
    optDate_Click(0);
    dtpNoticeDate->setValue(modMiniTools::Today());
    modCommon::SetFormCaption(this, QStringLiteral("来厂提醒设置"));
    // The snapshot is taken again after the defaults are filled in, so the default option and
    // today's date count as the starting state rather than as typed input.
    m_boxes.Take();
}

void frmNotice::ShowModal() {
    if (dialogShow()) dialogShow()(*this);
    else exec();
}

// Reads the vehicle record by ID. The owner's name is looked up in tb_client_Owner through the
// vehicle's client_owner_ID, and the label shows empty text when the lookup gives no value.
void frmNotice::setAutoId(std::int32_t value) {
    m_autoId = value;
    records::clsAuto vehicle;
    vehicle.GetObjById(value);
    lblMastName->setText(
        modMiniTools::GetFieldById(vehicle.client_owner_ID(), QStringLiteral("tb_client_Owner"), QStringLiteral("strCustom"))
            .toTextOrEmpty());
    lblLicense->setText(vehicle.strLisence());
}

void frmNotice::setSettTime(const QString& value) { lblSettleDate->setText(value); }

void frmNotice::optDate_Click(int index) {
    dtpNoticeDate->setEnable(index == 0);
    txtNoticeDate->setEnabled(index == 1);
}

std::optional<QDateTime> frmNotice::NoticeDate(bool* withTime) const {
    if (withTime) *withTime = false;
    // Unless the second option is set, the picker's day is used at midnight, and a value that
    // cannot be parsed gives none.
    if (!optDate[1]->Value()) {
        const auto chosen = qv::ParseDate(dtpNoticeDate->Value());
        if (!chosen) return std::nullopt;
        return QDateTime(chosen->date(), QTime(0, 0));
    }
    const auto settled = qv::ParseDate(lblSettleDate->text().trimmed());
    const double days = qv::Val(txtNoticeDate->Text());
    // Far beyond the calendar either way: no day to count to.
    if (!settled || !std::isfinite(days) || std::fabs(days) > 4'000'000.0) return std::nullopt;
    // The day count is added as whole milliseconds from midnight of the settlement day. With 1.5,
    // the result is noon of the next day and withTime becomes true. With 7, it is midnight seven
    // days later.
    const QDateTime due = QDateTime(settled->date(), QTime(0, 0)).addMSecs(std::llround(days * 86'400'000.0));
    // A result that is invalid, or whose year is below 100 or above 9999, gives none.
    if (!due.isValid() || due.date().year() < 100 || due.date().year() > 9999) return std::nullopt;
    if (withTime) *withTime = days != std::trunc(days);
    return due;
}

// Empty content is refused and focus goes back to the content box. A date that cannot be worked
// out and an insert that returns -1 both show the same failure message and leave the dialog open;
// only a stored row calls accept.
void frmNotice::cmdSave_Click() {
    if (txtContent->Text().isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请填写提醒内容。"), 64);
        txtContent->SetFocus();
        return;
    }
    const QString failed = QStringLiteral("保存提醒信息出错，请检查输入是否合法。");
    bool withTime = false;
    const auto due = NoticeDate(&withTime);
    if (!due) {
        modCommon::ShowMessage(failed, 16, QStringLiteral("提示"));
        return;
    }
    // The time of day is written only when the day count had a fraction, which matches the
    // withTime flag.
    const QString dateText =
        due->toString(withTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    const std::int32_t result = records::Db().ExecCommand(
        QStringLiteral("Insert into tb_Work_Notice (lngAutoID,strOwner,strLicense,strContent,dtmDate) Values (?,?,?,?,?)"),
        vkStore::WwCmdText,
        {qv::Variant(m_autoId), qv::Variant(lblMastName->text()), qv::Variant(lblLicense->text()),
         qv::Variant(txtContent->Text()), qv::Variant(dateText)});
    if (result == -1) {
        modCommon::ShowMessage(failed, 16, QStringLiteral("提示"));
        return;
    }
    accept();
}

void frmNotice::cmdClose_Click() { reject(); }

void frmNotice::reject() {
    // 是 saves through 确定, which closes the dialog once the reminder is stored.
    if (modCommon::DialogMayClose(this, m_boxes.Changed(), [this] { cmdSave_Click(); }))
        TitleStripDialog::reject();
}

QORVANE_REGISTER_WINDOW(frmNotice);
