/*
 * Builds the part editor on DictEditDialog. The constructor lays out the fields, including a label
 * for the pinyin abbreviation and a disabled model box that only the model pick list fills. The
 * picked model's ID is kept as that box's tag. LoadRow copies a stored clsPart in, and CheckData
 * stops at the first missing or duplicate value. AppendColumns writes the boxes back, reading the
 * make through the chosen model's own row. ResetOwnControls clears the label and, in save mode 1,
 * the ID.
 */
#include "masterdata/frmEditPart.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "masterdata/frmQryModel.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsMake.h"
#include "records/clsModel.h"
#include "records/clsPart.h"

#include <QLabel>

namespace masterdata {

frmEditPart::frmEditPart(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditPart"), 4, QStringLiteral("tb_Dict_Part"),
                     QStringLiteral("配件信息编辑"), 7770, 3600) {
    CodeBox(QStringLiteral("配件号："), 0, 0, 15);
    Caption(QStringLiteral("配件名称："), 0, 1, true);
    txtName = Entry(QStringLiteral("txtName"), 0, 1, BoxWidth, 20);
    Caption(QStringLiteral("拼音码："), 1, 0, false);
    // A label, not an entry, so the abbreviation cannot be typed; only LoadRow and leaving the
    // name box set it.
    lblAbbr = new QLabel(this);
    lblAbbr->setObjectName(QStringLiteral("lblAbbr"));
    lblAbbr->setFrameShape(QFrame::StyledPanel);
    lblAbbr->setGeometry(qv::ui::TwipsRect(BoxLeft(0), RowTop(1), BoxWidth, 315));
    Caption(QStringLiteral("配件类型："), 1, 1, true);
    cboType = Combo(QStringLiteral("cboType"), 1, 1);
    Caption(QStringLiteral("车型："), 2, 0, true);
    // Narrowed by 360 to share its cell with the pick button made next; disabled, so the model can
    // only be picked.
    txtModel = Entry(QStringLiteral("txtModel"), 2, 0, BoxWidth - 360, 20);
    txtModel->setEnabled(false);
    cmdQryPattern = PickButton(QStringLiteral("cmdQryPattern"), 2, 0, BoxWidth - 360);
    Caption(QStringLiteral("单位："), 2, 1, true);
    txtUnit = Entry(QStringLiteral("txtUnit"), 2, 1, BoxWidth, 6);
    Caption(QStringLiteral("供货价格："), 3, 0, false);
    txtPrice = PriceEntry(QStringLiteral("txtPrice"), 3, 0, BoxWidth, 10, QStringLiteral("0.00"));
    Caption(QStringLiteral("估价价格："), 3, 1, false);
    txtValuPric = PriceEntry(QStringLiteral("txtValuPric"), 3, 1, BoxWidth, 10, QStringLiteral("0.00"));
    Caption(QStringLiteral("生产厂家："), 4, 0, false);
    txtProducer = Entry(QStringLiteral("txtProducer"), 4, 0, BoxWidth, 18);
    Caption(QStringLiteral("备注："), 5, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 5, 0, WideWidth, 50);
    // Tab skips the disabled model box and the label, going from the type list straight to the
    // pick button.
    qv::ctl::SetTabOrder({txtCode, txtName, cboType, cmdQryPattern, txtUnit, txtPrice, txtValuPric, txtProducer,
                          txtRemark, chkClose, cmdSave, cmdCancel});

    // A loaded part keeps its stored abbreviation until the name box is entered and left again.
    WhenLeaving(txtName, [this] {
        QString name = txtName->Text().trimmed();
        lblAbbr->setText(modMiniTools::PinyinInitials(name));
    });
    qv::ui::Connect(cmdQryPattern, &qv::ctl::vkPressProxy::Click, this, &frmEditPart::cmdQryPattern_Click);
}

void frmEditPart::ResetOwnControls() {
    lblAbbr->clear();
    // The stock document window sets no ID when it asks for a new part.
    if (SaveMode() == 1) setID(0);
}

void frmEditPart::FillLists() {
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_Parttype"), QStringLiteral("strPartType"),
                                QStringLiteral("ID"));
}

void frmEditPart::LoadRow() {
    records::clsPart part;
    part.GetObjById(ID());
    txtCode->setText(part.strCode());
    txtName->setText(part.strName());
    SelectItem(cboType, part.sys_partType_ID());
    txtPrice->setText(qv::Variant(part.curPrice()).toText());
    // The model's name is looked up from the stored model ID; the ID itself goes into the tag,
    // which is what AppendColumns saves.
    txtModel->setText(
        modMiniTools::GetFieldById(part.sys_model_ID(), QStringLiteral("tb_sys_model"), QStringLiteral("strModel"))
            .toTextOrEmpty());
    txtModel->setTag(QString::number(part.sys_model_ID()));
    txtUnit->setText(part.strUnit());
    txtProducer->setText(part.strProducer());
    txtRemark->setText(part.strRemark());
    lblAbbr->setText(part.strAbbr());
    txtValuPric->setText(qv::Variant(part.curValuPric()).toText());
}

void frmEditPart::cmdQryPattern_Click() {
    QString model;
    std::int32_t modelId = 0;
    QString make;   // the pick list's make is not the one stored
    // A cancelled pick returns false and leaves both the box and its tag as they were.
    if (!frmQryModel::GetModelID(model, modelId, &make)) return;
    txtModel->setText(model);
    txtModel->setTag(QString::number(modelId));
    // On to the next box as Tab would go: set, not sent as a key, because
    // the window gets its focus back from the pick list only later.
    txtUnit->SetFocus();
}

bool frmEditPart::CheckData() {
    // The duplicate code is tested before the empty code; the model rule focuses the pick button
    // because the model box itself is disabled.
    return Require(CodeFree(), QStringLiteral("配件编码与现有配件编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写配件编码。"), txtCode)
        && Require(!Empty(txtName), QStringLiteral("请填写配件名称。"), txtName)
        && Require(Chosen(cboType), QStringLiteral("请填写配件类型。"), cboType)
        && Require(!Empty(txtModel), QStringLiteral("请填写配件适用车型。"), cmdQryPattern)
        && Require(!Empty(txtUnit), QStringLiteral("请填写配件单位。"), txtUnit);
}

void frmEditPart::AppendColumns() {
    // The make is the model's own, whatever make the pick list showed.
    const std::int32_t modelId = qv::CLng(qv::Val(txtModel->tag()));
    std::int32_t makeId = 0;
    QString make;
    {
        // The model row gives the make ID and the make row gives its name; both are saved with the
        // part beside the model.
        records::clsModel model;
        model.GetObjById(modelId);
        makeId = model.sys_make_ID();
        records::clsMake makeRow;
        makeRow.GetObjById(makeId);
        make = makeRow.strMake();
    }
    TextColumn(QStringLiteral("strCode"), txtCode);
    TextColumn(QStringLiteral("strName"), txtName);
    ItemColumn(QStringLiteral("sys_partType_ID"), cboType);
    // The abbreviation is saved from the label as shown, and the model's text trimmed, next to its
    // ID.
    Column(QStringLiteral("strAbbr"), qv::Variant(lblAbbr->text()), 1);
    Column(QStringLiteral("strModel"), qv::Variant(txtModel->Text().trimmed()), 1);
    Column(QStringLiteral("sys_model_ID"), qv::Variant(modelId), 3);
    Column(QStringLiteral("strMake"), qv::Variant(make), 1);
    Column(QStringLiteral("sys_Make_id"), qv::Variant(makeId), 3);
    TextColumn(QStringLiteral("strUnit"), txtUnit);
    MoneyColumn(QStringLiteral("curPrice"), txtPrice);
    MoneyColumn(QStringLiteral("curValuPric"), txtValuPric);
    TextColumn(QStringLiteral("strProducer"), txtProducer);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditPart);

} // namespace masterdata
