/*
 * Edits one labour-item row: code, item type, name, three hour counts, amount and remark. Base and
 * additional hours are tidied to a plain number when focus leaves them. LoadRow shows the hours in
 * general number format and the amount in money format. CheckData requires code, type and name and
 * checks that the two tidied hour boxes are numeric. AppendColumns passes the hour texts
 * unconverted.
 */
#include "masterdata/frmEditItem.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "platform/value/ValueRules.h"
#include "records/clsItem.h"

namespace masterdata {

namespace {
// The box's leading number as plain text: "" gives 0, 1.50 gives 1.5, 1.2.3 gives 1.2.
void TidyHours(qv::ctl::vkEntryProxy* box) {
    box->setText(qv::FormatGeneral(qv::Val(box->Text())));
}
} // namespace

frmEditItem::frmEditItem(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditItem"), 2, QStringLiteral("tb_Dict_Item"),
                     QStringLiteral("工时项目信息编辑"), 7770, 3135) {
    CodeBox(QStringLiteral("项目编码："), 0, 0, 15);
    Caption(QStringLiteral("项目类型："), 0, 1, true);
    cboType = Combo(QStringLiteral("cboType"), 0, 1);
    Caption(QStringLiteral("项目名称："), 1, 0, true);
    txtItem = Entry(QStringLiteral("txtItem"), 1, 0, BoxWidth, 18);
    Caption(QStringLiteral("基本工时："), 1, 1, false);
    // The hour boxes accept 5 characters and the amount 6, each starting at "0".
    txtBaseTime = NumberEntry(QStringLiteral("txtBaseTime"), 1, 1, BoxWidth, 5, QStringLiteral("0"));
    Caption(QStringLiteral("附加工时："), 2, 0, false);
    txtAddTime = NumberEntry(QStringLiteral("txtAddTime"), 2, 0, BoxWidth, 5, QStringLiteral("0"));
    Caption(QStringLiteral("派工工时："), 2, 1, false);
    txtAssiTime = NumberEntry(QStringLiteral("txtAssiTime"), 2, 1, BoxWidth, 5, QStringLiteral("0"));
    Caption(QStringLiteral("项目金额："), 3, 0, false);
    txtPrice = PriceEntry(QStringLiteral("txtPrice"), 3, 0, BoxWidth, 6, QStringLiteral("0"));
    Caption(QStringLiteral("备注："), 3, 1, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 3, 1, BoxWidth, 200);
    qv::ctl::SetTabOrder({txtCode, cboType, txtItem, txtBaseTime, txtAddTime, txtRemark, chkClose, txtAssiTime,
                          txtPrice, cmdSave, cmdCancel});
    // Only base and additional hours are tidied on leaving; txtAssiTime keeps whatever was typed.
    WhenLeaving(txtBaseTime, [this] { TidyHours(txtBaseTime); });
    WhenLeaving(txtAddTime, [this] { TidyHours(txtAddTime); });
}

void frmEditItem::FillLists() {
    // Types come from the in-use rows of tb_Sys_ItemType, keyed by ID.
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_ItemType"), QStringLiteral("strItemType"),
                                QStringLiteral("ID"));
}

void frmEditItem::LoadRow() {
    records::clsItem item;
    item.GetObjById(ID());
    txtCode->setText(item.strCode());
    txtItem->setText(item.strItem());
    // The type combo is selected by the stored type ID, not by its text.
    SelectItem(cboType, item.sys_itemType_ID());
    txtBaseTime->setText(qv::FormatGeneral(item.dblBaseTime()));
    txtAssiTime->setText(qv::FormatGeneral(item.dblAssignTime()));
    txtRemark->setText(item.strRemark());
    txtAddTime->setText(qv::FormatGeneral(item.dblAddTime()));
    // The amount is shown in money format, while the hours use the general format.
    txtPrice->setText(qv::FormatMoney(item.curPrice()));
}

bool frmEditItem::CheckData() {
    // Six checks run in order, and the first false one stops the rest. Assigned hours and amount
    // are not checked here.
    return Require(CodeFree(), QStringLiteral("维修项目编码与现有项目编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写维修项目编码。"), txtCode)
        && Require(Chosen(cboType), QStringLiteral("请填写维修项目类型。"), cboType)
        && Require(!Empty(txtItem), QStringLiteral("请填写维修项目名称。"), txtItem)
        && Require(Numeric(txtBaseTime), QStringLiteral("请填写正确的基本工时数。"), txtBaseTime)
        && Require(Numeric(txtAddTime), QStringLiteral("请填写正确的附加工时数。"), txtAddTime);
}

void frmEditItem::AppendColumns() {
    // The hours go as their box texts; the data layer stores the leading number.
    TextColumn(QStringLiteral("strCode"), txtCode);
    TextColumn(QStringLiteral("strItem"), txtItem);
    // The type is written from the combo's selection, the counterpart of SelectItem in LoadRow.
    ItemColumn(QStringLiteral("sys_itemType_ID"), cboType);
    Column(QStringLiteral("dblBaseTime"), qv::Variant(txtBaseTime->Text()), 2);
    Column(QStringLiteral("dblAddTime"), qv::Variant(txtAddTime->Text()), 2);
    Column(QStringLiteral("dblAssignTime"), qv::Variant(txtAssiTime->Text()), 2);
    MoneyColumn(QStringLiteral("curPrice"), txtPrice);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditItem);

} // namespace masterdata
