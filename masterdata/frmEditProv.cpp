/*
 * Builds the supplier editor on DictEditDialog. The constructor lays out the code, name, contact,
 * phone, address and remark boxes. LoadRow copies a stored clsProvide into them, and CheckData
 * requires a unique, non-empty code and a name. AppendColumns maps each box back to its column.
 * There are no lists to fill, so FillLists is not overridden.
 */
#include "masterdata/frmEditProv.h"

#include "common/WindowRegistry.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "records/clsProvide.h"

namespace masterdata {

frmEditProv::frmEditProv(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditProv"), 9, QStringLiteral("tb_Dict_Provide"),
                     QStringLiteral("供应商信息编辑"), 7740, 3195) {
    CodeBox(QStringLiteral("编码："), 0, 0, 15);
    Caption(QStringLiteral("供应商："), 1, 0, true);
    txtProvide = Entry(QStringLiteral("txtProvide"), 1, 0, WideWidth, 30);
    Caption(QStringLiteral("联系人："), 2, 0, false);
    txtLinkMan = Entry(QStringLiteral("txtLinkMan"), 2, 0, BoxWidth, 30);
    Caption(QStringLiteral("联系电话："), 2, 1, false);
    txtPhone = Entry(QStringLiteral("txtPhone"), 2, 1, BoxWidth, 30);
    Caption(QStringLiteral("地址："), 3, 0, false);
    txtAddress = Entry(QStringLiteral("txtAddress"), 3, 0, WideWidth, 30);
    Caption(QStringLiteral("备注："), 4, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 4, 0, WideWidth, 30);
    // Unlike the customer and part editors, Tab here reaches the cancel button before the save
    // button.
    qv::ctl::SetTabOrder({txtCode, txtProvide, txtLinkMan, txtPhone, txtAddress, txtRemark, chkClose, cmdCancel,
                          cmdSave});
}

void frmEditProv::LoadRow() {
    records::clsProvide supplier;
    supplier.GetObjById(ID());
    txtCode->setText(supplier.strCode());
    txtProvide->setText(supplier.strProvide());
    txtLinkMan->setText(supplier.strLinkMan());
    txtPhone->setText(supplier.strPhone());
    txtAddress->setText(supplier.strAddress());
    txtRemark->setText(supplier.strRemark());
}

bool frmEditProv::CheckData() {
    // Only the code and the supplier name are required, matching the one caption flagged true;
    // contact, phone and address may stay empty.
    return Require(CodeFree(), QStringLiteral("供应商编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写供应商编码。"), txtCode)
        && Require(!Empty(txtProvide), QStringLiteral("请填写供应商名称。"), txtProvide);
}

void frmEditProv::AppendColumns() {
    TextColumn(QStringLiteral("strCode"), txtCode);
    TextColumn(QStringLiteral("strProvide"), txtProvide);
    TextColumn(QStringLiteral("strLinkMan"), txtLinkMan);
    TextColumn(QStringLiteral("strPhone"), txtPhone);
    TextColumn(QStringLiteral("strAddress"), txtAddress);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditProv);

} // namespace masterdata
