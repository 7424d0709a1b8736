/*
 * Builds the customer editor on DictEditDialog. The constructor lays out captions and boxes in row
 * and column cells and fixes the Tab order. FillLists loads the in-use customer types, and LoadRow
 * copies a stored clsOwner into the boxes. CheckData refuses a save at the first failing rule, and
 * AppendColumns maps each box back to its tb_client_owner column. The captions flagged true are
 * the fields CheckData requires besides the code.
 */
#include "masterdata/frmEditOwner.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "records/clsOwner.h"

namespace masterdata {

frmEditOwner::frmEditOwner(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditOwner"), 7, QStringLiteral("tb_client_owner"),
                     QStringLiteral("客户信息编辑"), 7770, 3600) {
    CodeBox(QStringLiteral("客户编码："), 0, 0, 15);
    // Flagged true like the name, phone and address captions: these four are the fields CheckData
    // insists on after the code.
    Caption(QStringLiteral("客户类型："), 0, 1, true);
    cboType = Combo(QStringLiteral("cboType"), 0, 1);
    Caption(QStringLiteral("客户名称："), 1, 0, true);
    txtCustom = Entry(QStringLiteral("txtCustom"), 1, 0, WideWidth, 30);
    Caption(QStringLiteral("联系人："), 2, 0, false);
    txtPerson = Entry(QStringLiteral("txtPerson"), 2, 0, BoxWidth, 10);
    Caption(QStringLiteral("电话："), 2, 1, true);
    txtPhone = Entry(QStringLiteral("txtPhone"), 2, 1, BoxWidth, 15);
    Caption(QStringLiteral("手机："), 3, 0, false);
    txtMobile = Entry(QStringLiteral("txtMobile"), 3, 0, BoxWidth, 15);
    Caption(QStringLiteral("传真："), 3, 1, false);
    txtFax = Entry(QStringLiteral("txtFax"), 3, 1, BoxWidth, 15);
    Caption(QStringLiteral("联系地址："), 4, 0, true);
    txtAddress = Entry(QStringLiteral("txtAddress"), 4, 0, WideWidth, 30);
    Caption(QStringLiteral("备注："), 5, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 5, 0, WideWidth, 30);
    // txtCode, txtRemark, chkClose and both buttons are not declared in this class and come from
    // DictEditDialog; Tab runs down the fields in reading order and then to them.
    qv::ctl::SetTabOrder({txtCode, cboType, txtCustom, txtPerson, txtPhone, txtMobile, txtFax, txtAddress, txtRemark,
                          chkClose, cmdSave, cmdCancel});
}

void frmEditOwner::FillLists() {
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_custType"), QStringLiteral("strCustType"),
                                QStringLiteral("ID"));
}

void frmEditOwner::LoadRow() {
    records::clsOwner owner;
    owner.GetObjById(ID());
    txtCode->setText(owner.strCode());
    // The type is chosen by its stored ID, so the combo must already hold the in-use types that
    // FillLists loads.
    SelectItem(cboType, owner.sys_custType_ID());
    txtCustom->setText(owner.strCustom());
    txtPerson->setText(owner.strPerson());
    txtPhone->setText(owner.strPhone());
    txtMobile->setText(owner.strMobile());
    txtFax->setText(owner.strFax());
    txtAddress->setText(owner.strAddress());
    txtRemark->setText(owner.strRemark());
}

bool frmEditOwner::CheckData() {
    // The && chain stops at the first failing Require, so only one message shows per save; the
    // duplicate-code test runs before the empty-code test.
    return Require(CodeFree(), QStringLiteral("客户编码与现有编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写客户编码。"), txtCode)
        && Require(Chosen(cboType), QStringLiteral("请填写客户类型。"), cboType)
        && Require(!Empty(txtCustom), QStringLiteral("请填写客户名称。"), txtCustom)
        && Require(!Empty(txtPhone), QStringLiteral("请填写联系电话。"), txtPhone)
        && Require(!Empty(txtAddress), QStringLiteral("请填写联系地址。"), txtAddress);
}

void frmEditOwner::AppendColumns() {
    TextColumn(QStringLiteral("strCode"), txtCode);
    // The combo's choice goes to the same ID column that LoadRow selects the item from.
    ItemColumn(QStringLiteral("sys_custType_ID"), cboType);
    TextColumn(QStringLiteral("strCustom"), txtCustom);
    TextColumn(QStringLiteral("strPerson"), txtPerson);
    TextColumn(QStringLiteral("strPhone"), txtPhone);
    TextColumn(QStringLiteral("strMobile"), txtMobile);
    TextColumn(QStringLiteral("strFax"), txtFax);
    TextColumn(QStringLiteral("strAddress"), txtAddress);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditOwner);

} // namespace masterdata
