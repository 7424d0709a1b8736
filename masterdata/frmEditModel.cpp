/*
 * Edits one vehicle-model row under its make. The make is picked from a combo filled from
 * tb_Sys_Make and stored by ID in sys_make_ID. LoadRow selects it by that ID. CheckData requires a
 * free and non-empty code, a chosen make and a name.
 */
#include "masterdata/frmEditModel.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "records/clsModel.h"

namespace masterdata {

frmEditModel::frmEditModel(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditModel"), 8, QStringLiteral("tb_sys_model"),
                     QStringLiteral("车型信息编辑"), 7740, 3150) {
    CodeBox(QStringLiteral("车型编码："), 0, 0, 15);
    Caption(QStringLiteral("车辆品牌："), 0, 1, true);
    // Despite its name, cboType lists makes, not types.
    cboType = Combo(QStringLiteral("cboType"), 0, 1);
    Caption(QStringLiteral("车型名称："), 1, 0, true);
    txtModel = Entry(QStringLiteral("txtModel"), 1, 0, WideWidth, 20);
    Caption(QStringLiteral("备注："), 2, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 2, 0, WideWidth, 200);
    qv::ctl::SetTabOrder({txtCode, cboType, txtModel, txtRemark, chkClose, cmdSave, cmdCancel});
}

void frmEditModel::FillLists() {
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_Make"), QStringLiteral("strMake"), QStringLiteral("ID"));
}

void frmEditModel::LoadRow() {
    records::clsModel model;
    model.GetObjById(ID());
    txtCode->setText(model.strCode());
    txtModel->setText(model.strModel());
    // The make is selected by the stored ID, so a make no longer listed as in use leaves nothing
    // selected to match.
    SelectItem(cboType, model.sys_make_ID());
    txtRemark->setText(model.strRemark());
}

bool frmEditModel::CheckData() {
    // The first failing check stops the rest; a duplicate code is reported before a missing one.
    return Require(CodeFree(), QStringLiteral("车型编码与现有编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写车型编码。"), txtCode)
        && Require(Chosen(cboType), QStringLiteral("请填写车系。"), cboType)
        && Require(!Empty(txtModel), QStringLiteral("请填写车型。"), txtModel);
}

void frmEditModel::AppendColumns() {
    TextColumn(QStringLiteral("strCode"), txtCode);
    TextColumn(QStringLiteral("strModel"), txtModel);
    // The make goes back as the ID of the combo's selection, matching SelectItem in LoadRow.
    ItemColumn(QStringLiteral("sys_make_ID"), cboType);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditModel);

} // namespace masterdata
