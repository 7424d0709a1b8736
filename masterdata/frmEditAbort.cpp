/*
 * Edits one fault-description row. The constructor lays out a code box, a required description and
 * a remark. LoadRow fills them from the stored fault for ID(). CheckData gates each save, and
 * AppendColumns hands the three texts to the shared dictionary dialog to write.
 */
#include "masterdata/frmEditAbort.h"

#include "common/WindowRegistry.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "records/clsAbort.h"

namespace masterdata {

frmEditAbort::frmEditAbort(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditAbort"), 1, QStringLiteral("tb_Dict_Abort"),
                     QStringLiteral("故障描述信息编辑"), 7740, 3135) {
    CodeBox(QStringLiteral("故障编码："), 0, 0, 15);
    Caption(QStringLiteral("故障描述："), 1, 0, true);
    txtAbort = Entry(QStringLiteral("txtAbort"), 1, 0, WideWidth, 50);
    Caption(QStringLiteral("备注："), 2, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 2, 0, WideWidth, 50);
    // Tab runs through the three boxes first, then the close flag, then the save and cancel
    // buttons.
    qv::ctl::SetTabOrder({txtCode, txtAbort, txtRemark, chkClose, cmdSave, cmdCancel});
}

void frmEditAbort::LoadRow() {
    records::clsAbort fault;
    // The record is read by the ID the dialog was opened with, and its three texts are copied into
    // the boxes unchanged.
    fault.GetObjById(ID());
    txtCode->setText(fault.strCode());
    txtAbort->setText(fault.strAbort());
    txtRemark->setText(fault.strRemark());
}

bool frmEditAbort::CheckData() {
    // The checks run in order, and && stops at the first false one. A duplicate code is therefore
    // caught before an empty one, and later checks are not evaluated.
    return Require(CodeFree(), QStringLiteral("故障描述编码与现有故障编码重复，请重新输入。"), txtCode)
        && Require(!Empty(txtCode), QStringLiteral("请填写故障描述编码。"), txtCode)
        && Require(!Empty(txtAbort), QStringLiteral("请填写故障描述内容。"), txtAbort);
}

void frmEditAbort::AppendColumns() {
    // The column names match the record getters read in LoadRow, so a saved row loads back into
    // the same boxes.
    TextColumn(QStringLiteral("strCode"), txtCode);
    TextColumn(QStringLiteral("strAbort"), txtAbort);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditAbort);

} // namespace masterdata
