/*
 * Edits one other-cost row: code, name, price in 元 and remark. LoadRow fills the boxes from the
 * stored cost for ID(). CheckData requires a free and non-empty code, a name and a numeric price.
 * AppendColumns writes the price through MoneyColumn and the rest as texts.
 */
#include "masterdata/frmEditOtheCost.h"

#include "common/WindowRegistry.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "platform/ui/Twips.h"
#include "records/clsOtheCost.h"

#include <QLabel>

namespace masterdata {

frmEditOtheCost::frmEditOtheCost(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditOtheCost"), 3, QStringLiteral("tb_Dict_OtheCost"),
                     QStringLiteral("其他费用信息编辑"), 7755, 3240) {
    CodeBox(QStringLiteral("费用编码："), 0, 0, 15);
    Caption(QStringLiteral("费用名称："), 1, 0, true);
    txtOtheCost = Entry(QStringLiteral("txtOtheCost"), 1, 0, WideWidth, 30);
    Caption(QStringLiteral("价格："), 2, 0, true);
    // The price box accepts 5 characters and starts at "0".
    txtPrice = PriceEntry(QStringLiteral("txtPrice"), 2, 0, BoxWidth, 5, QStringLiteral("0"));
    auto* unit = new QLabel(QStringLiteral("元"), this);
    // The 元 label sits 60 to the right of the price box, on the same row.
    unit->setGeometry(qv::ui::TwipsRect(BoxLeft(0) + BoxWidth + 60, RowTop(2) + 40, 300, 255));
    Caption(QStringLiteral("备注："), 3, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 3, 0, WideWidth, 100);
    // Here Tab reaches cmdCancel before cmdSave.
    qv::ctl::SetTabOrder({txtCode, txtOtheCost, txtPrice, txtRemark, chkClose, cmdCancel, cmdSave});
}

void frmEditOtheCost::LoadRow() {
    records::clsOtheCost cost;
    cost.GetObjById(ID());
    txtCode->setText(cost.strCode());
    txtOtheCost->setText(cost.strOtheCost());
    // The price is shown as the Variant's plain text, not through FormatMoney.
    txtPrice->setText(qv::Variant(cost.curPrice()).toText());
    txtRemark->setText(cost.strRemark());
}

bool frmEditOtheCost::CheckData() {
    // Checks run in order, and the first false one stops the rest. A duplicate code is reported
    // before an empty one, and the price is checked last.
    return Require(CodeFree(), QStringLiteral("费用编码与现有编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写收费项目编码。"), txtCode)
        && Require(!Empty(txtOtheCost), QStringLiteral("请填写收费项目名称。"), txtOtheCost)
        && Require(Numeric(txtPrice), QStringLiteral("请填写正确的费用价格。"), txtPrice);
}

void frmEditOtheCost::AppendColumns() {
    TextColumn(QStringLiteral("strCode"), txtCode);
    TextColumn(QStringLiteral("strOtheCost"), txtOtheCost);
    // The price is written through MoneyColumn, not as a plain text column.
    MoneyColumn(QStringLiteral("curPrice"), txtPrice);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditOtheCost);

} // namespace masterdata
