/*
 * Edits one vehicle row. The owner, make and model boxes are disabled and are filled only through
 * the two pick buttons, which also put each picked ID into the box's tag. LoadRow restores those
 * texts and the owner's ID tag from the stored vehicle, and FillLists fills the colour and type
 * combos. CheckData requires plate, owner and model. AppendColumns writes the owner by its tag ID,
 * the texts and the mileage, and adds the model, make, colour and type IDs only where a positive
 * ID is known.
 */
#include "masterdata/frmEditAuto.h"

#include "common/PickedEntry.h"
#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "masterdata/frmQryModel.h"
#include "masterdata/frmQryOwner.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsAuto.h"

#include <QLabel>

namespace masterdata {

frmEditAuto::frmEditAuto(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditAuto"), 6, QStringLiteral("tb_client_auto"),
                     QStringLiteral("车辆信息编辑"), 7770, 4500) {
    Caption(QStringLiteral("车牌号："), 0, 0, true);
    txtLicense = Entry(QStringLiteral("txtLicense"), 0, 0, BoxWidth, 15);
    Caption(QStringLiteral("车主："), 0, 1, true);
    txtOwner = Entry(QStringLiteral("txtOwner"), 0, 1, BoxWidth - 360, 30);
    // Disabled so that the owner can only be set by cmdQryOwner, which keeps the text and the ID
    // tag in step.
    txtOwner->setEnabled(false);
    // The owner box is 360 narrower than BoxWidth to leave room for this button in the same cell.
    cmdQryOwner = PickButton(QStringLiteral("cmdQryOwner"), 0, 1, BoxWidth - 360);
    Caption(QStringLiteral("车系："), 1, 0, false);
    txtMake = Entry(QStringLiteral("txtMake"), 1, 0, BoxWidth, 30);
    // Make and model are likewise set only by cmdQryModel, together with their ID tags.
    txtMake->setEnabled(false);
    Caption(QStringLiteral("车型："), 1, 1, true);
    txtModel = Entry(QStringLiteral("txtModel"), 1, 1, BoxWidth - 360, 30);
    txtModel->setEnabled(false);
    cmdQryModel = PickButton(QStringLiteral("cmdQryModel"), 1, 1, BoxWidth - 360);
    Caption(QStringLiteral("年款："), 2, 0, false);
    txtYear = Entry(QStringLiteral("txtYear"), 2, 0, BoxWidth, 10);
    Caption(QStringLiteral("底盘号："), 2, 1, false);
    txtVin = Entry(QStringLiteral("txtVin"), 2, 1, BoxWidth, 17);
    Caption(QStringLiteral("发动机号："), 3, 0, false);
    txtEngine = Entry(QStringLiteral("txtEngine"), 3, 0, BoxWidth, 15);
    Caption(QStringLiteral("颜色："), 3, 1, false);
    cboColor = Combo(QStringLiteral("cboColor"), 3, 1);
    Caption(QStringLiteral("车辆类型："), 4, 0, false);
    cboType = Combo(QStringLiteral("cboType"), 4, 0);
    Caption(QStringLiteral("车辆联系人："), 4, 1, false);
    txtPerson = Entry(QStringLiteral("txtPerson"), 4, 1, BoxWidth, 10);
    Caption(QStringLiteral("联系电话："), 5, 0, false);
    txtPhone = Entry(QStringLiteral("txtPhone"), 5, 0, BoxWidth, 15);
    Caption(QStringLiteral("里程："), 5, 1, false);
    txtMileage = NumberEntry(QStringLiteral("txtMileage"), 5, 1, BoxWidth - 360, 7, QStringLiteral("0"));
    auto* unit = new QLabel(QStringLiteral("公里"), this);
    // The label starts at BoxLeft(1) + BoxWidth - 330. That is 30 past the right end of a box of
    // width BoxWidth - 360 placed at BoxLeft(1).
    unit->setGeometry(qv::ui::TwipsRect(BoxLeft(1) + BoxWidth - 330, RowTop(5) + 40, 400, 255));
    Caption(QStringLiteral("营运证号："), 6, 0, false);
    txtBussNo = Entry(QStringLiteral("txtBussNo"), 6, 0, WideWidth, 100);
    Caption(QStringLiteral("备注："), 7, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 7, 0, WideWidth, 100);
    // The disabled owner, make and model boxes are left out, so focus passes through the pick
    // buttons instead.
    qv::ctl::SetTabOrder({txtLicense, cmdQryOwner, cmdQryModel, txtYear, txtVin, txtEngine, cboColor, cboType,
                          txtPerson, txtPhone, txtMileage, txtBussNo, txtRemark, chkClose, cmdSave, cmdCancel});

    qv::ui::Connect(cmdQryOwner, &qv::ctl::vkPressProxy::Click, this, &frmEditAuto::cmdQryOwner_Click);
    qv::ui::Connect(cmdQryModel, &qv::ctl::vkPressProxy::Click, this, &frmEditAuto::cmdQryModel_Click);
}

void frmEditAuto::FillLists() {
    // Each combo lists the in-use rows of its table, with the text column shown and the ID column
    // beside it.
    modMiniTools::FillInUseList(cboColor, QStringLiteral("tb_Sys_Color"), QStringLiteral("strColor"), QStringLiteral("ID"));
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_sys_autoType"), QStringLiteral("strAutoType"),
                                QStringLiteral("ID"));
}

void frmEditAuto::LoadRow() {
    records::clsAuto vehicle;
    vehicle.GetObjById(ID());
    // The vehicle keeps only the owner's ID, so the name shown is read from tb_client_owner by
    // that ID.
    txtOwner->setText(modMiniTools::GetFieldById(vehicle.client_owner_ID(), QStringLiteral("tb_client_owner"),
                                                 QStringLiteral("strCustom"))
                          .toTextOrEmpty());
    // The tag carries the ID that AppendColumns writes back. With an empty tag, Val gives 0 and
    // client_owner_ID would be saved as 0.
    txtOwner->setTag(QString::number(vehicle.client_owner_ID()));
    txtMake->setText(vehicle.strMake());
    txtModel->setText(vehicle.strModel());
    txtYear->setText(vehicle.strModeYear());
    txtLicense->setText(vehicle.strLisence());
    txtVin->setText(vehicle.strVin());
    txtEngine->setText(vehicle.strEngine());
    txtPerson->setText(vehicle.strPerson());
    txtPhone->setText(vehicle.strPhone());
    txtRemark->setText(vehicle.strRemark());
    // Colour and type are set by their text, as the vehicle stores them as text.
    cboColor->setText(vehicle.strColor());
    cboType->setText(vehicle.strAutoType());
    txtBussNo->setText(vehicle.strBussNo().trimmed());
    txtMileage->setText(qv::FormatGeneral(vehicle.lngMileage()));
}

void frmEditAuto::cmdQryOwner_Click() {
    QString owner;
    std::int32_t ownerId = 0;
    // A cancelled pick returns false and leaves every box as it was.
    if (!frmQryOwner::GetOwnerID(owner, ownerId)) return;
    txtOwner->setText(owner);
    txtOwner->setTag(QString::number(ownerId));
    // The owner's row is read again only to copy its contact person into txtPerson.
    const auto rs = records::Db().CreaRS(QStringLiteral("select * from tb_client_owner where id=?"),
                                         vkStore::WwStaticReadOnly, {qv::Variant(ownerId)});
    // A missing record set is raised as an error before rs is dereferenced.
    if (!rs) records::RaiseObjectNotSet();
    // An owner with no row clears the contact person rather than keeping the previous one.
    txtPerson->setText(rs->Eof() ? QString() : rs->Value(QStringLiteral("strPerson")).toTextOrEmpty().trimmed());
}

void frmEditAuto::cmdQryModel_Click() {
    QString model;
    std::int32_t modelId = 0;
    QString make;
    std::int32_t makeId = 0;
    // The make and its ID come back with the model, so both boxes and both tags change together.
    if (!frmQryModel::GetModelID(model, modelId, &make, &makeId)) return;
    txtModel->setText(model);
    txtModel->setTag(QString::number(modelId));
    txtMake->setText(make);
    txtMake->setTag(QString::number(makeId));
}

bool frmEditAuto::CheckData() {
    // For owner and model, focus goes to the pick buttons, because their boxes are disabled.
    return Require(!Empty(txtLicense), QStringLiteral("请填写车牌号码。"), txtLicense)
        && Require(!Empty(txtOwner), QStringLiteral("请填写车主名称。"), cmdQryOwner)
        && Require(!Empty(txtModel), QStringLiteral("请选择车辆车型。"), cmdQryModel);
}

void frmEditAuto::AppendColumns() {
    // The owner is written only as the ID in the tag; the owner name in txtOwner is not stored.
    Column(QStringLiteral("client_owner_ID"), qv::Variant(qv::CLng(qv::Val(txtOwner->tag()))), 3);
    TextColumn(QStringLiteral("strMake"), txtMake);
    TextColumn(QStringLiteral("strModel"), txtModel);
    TextColumn(QStringLiteral("strModeYear"), txtYear);
    TextColumn(QStringLiteral("strLisence"), txtLicense);
    TextColumn(QStringLiteral("strVin"), txtVin);
    TextColumn(QStringLiteral("strEngine"), txtEngine);
    Column(QStringLiteral("strColor"), qv::Variant(cboColor->Text()), 1);
    Column(QStringLiteral("strAutoType"), qv::Variant(cboType->Text()), 1);
    TextColumn(QStringLiteral("strPerson"), txtPerson);
    TextColumn(QStringLiteral("strPhone"), txtPhone);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
    TextColumn(QStringLiteral("strBussNo"), txtBussNo);
    // A number, as the column is one; an empty box stores 0.
    Column(QStringLiteral("lngMileage"), qv::Variant(qv::Val(txtMileage->Text())), 2);
    // The entries picked name the vehicle by ID. One not picked here (the
    // vehicle's own, left as it was) keeps the ID stored, and a new vehicle
    // is left to the database to match by the text.
    const auto byId = [this](const char* column, std::int32_t id) {
        if (id > 0) Column(QLatin1String(column), qv::Variant(id), 3);
    };
    // An untouched tag gives no column. For example, a tag of "" gives Val 0, then CLng 0, and
    // byId writes no lngModelID.
    byId("lngModelID", qv::CLng(qv::Val(txtModel->tag())));
    byId("lngMakeID", qv::CLng(qv::Val(txtMake->tag())));
    const common::PickedEntry listed;
    // Colour and type IDs come from listed for the combo's current text. When no positive ID
    // results, only strColor and strAutoType are written.
    byId("lngColorID", listed.IdFor(cboColor->Text(), 0, cboColor));
    byId("lngAutoTypeID", listed.IdFor(cboType->Text(), 0, cboType));
}

QORVANE_REGISTER_WINDOW(frmEditAuto);

} // namespace masterdata
