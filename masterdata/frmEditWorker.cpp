/*
 * Edits one repair worker through the DictEditDialog base. The constructor lays out code, work
 * type, name, age, sex and remark on the base's rows and columns. The overrides fill the two combo
 * lists, load the row through clsWorker, check the inputs and append the columns to write.
 * CheckData stops at its first failure and focuses the box named. txtAge_Change brings a typed age
 * back into 1..100.
 */
#include "masterdata/frmEditWorker.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsWorker.h"

#include <QLabel>

namespace masterdata {

frmEditWorker::frmEditWorker(QWidget* parent)
    : DictEditDialog(parent, QStringLiteral("frmEditWorker"), 5, QStringLiteral("tb_Dict_Worker"),
                     QStringLiteral("维修工人信息编辑"), 7740, 3135) {
    CodeBox(QStringLiteral("工人编码："), 0, 0, 15);
    Caption(QStringLiteral("工种："), 0, 1, true);
    cboType = Combo(QStringLiteral("cboType"), 0, 1);
    Caption(QStringLiteral("工人姓名："), 1, 0, true);
    txtName = Entry(QStringLiteral("txtName"), 1, 0, BoxWidth, 15);
    Caption(QStringLiteral("年龄："), 1, 1, true);
    // Three characters at most. The "(1-100)" label sits 760 twips right of the box's left edge,
    // just past its 700-twip width.
    txtAge = NumberEntry(QStringLiteral("txtAge"), 1, 1, 700, 3, QString(), 0);
    auto* range = new QLabel(QStringLiteral("(1-100)"), this);
    range->setGeometry(qv::ui::TwipsRect(BoxLeft(1) + 760, RowTop(1) + 40, 900, 255));
    Caption(QStringLiteral("性别："), 2, 0, true);
    cboSex = Combo(QStringLiteral("cboSex"), 2, 0);
    Caption(QStringLiteral("备注："), 3, 0, false);
    txtRemark = Entry(QStringLiteral("txtRemark"), 3, 0, WideWidth, 200);
    qv::ctl::SetTabOrder({txtCode, cboType, txtName, txtAge, cboSex, txtRemark, chkClose, cmdSave, cmdCancel});
    qv::ui::Connect(txtAge, &qv::ctl::vkEntryProxy::Change, this, &frmEditWorker::txtAge_Change);
}

void frmEditWorker::txtAge_Change() {
    // No check while Resetting() is true.
    if (Resetting()) return;
    const double age = qv::Val(txtAge->Text());
    // Out-of-range values are replaced by the nearest bound: 0 or -5 becomes 1, and 150 becomes
    // 100, each after the range message.
    if (age <= 0) {
        modCommon::ShowMessage(QStringLiteral("年龄输入超出规定范围。"), 64);
        txtAge->setText(QStringLiteral("1"));
    } else if (age > 100) {
        modCommon::ShowMessage(QStringLiteral("年龄输入超出规定范围。"), 64);
        txtAge->setText(QStringLiteral("100"));
    }
}

void frmEditWorker::FillLists() {
    // Work types come through FillInUseList and sexes through FillList; both show the name and
    // carry the ID as item data.
    modMiniTools::FillInUseList(cboType, QStringLiteral("tb_Sys_workType"), QStringLiteral("strWorkType"),
                                QStringLiteral("ID"));
    modMiniTools::FillList(cboSex, QStringLiteral("tb_Sys_sex"), QStringLiteral("strSex"), QStringLiteral("ID"));
}

void frmEditWorker::LoadRow() {
    records::clsWorker worker;
    worker.GetObjById(ID());
    txtCode->setText(worker.strCode());
    SelectItem(cboType, worker.sys_workType_ID());
    txtName->setText(worker.strName());
    txtAge->setText(QString::number(worker.intAge()));
    SelectItem(cboSex, worker.sys_sex_ID());
    txtRemark->setText(worker.strRemark());
}

bool frmEditWorker::CheckData() {
    // The order matters: a duplicate code is reported before an empty one, and the work type
    // before the name.
    return Require(CodeFree(), QStringLiteral("工人编码与现有编码重复，请重新输入。"), txtCode)
        && Require(Chosen(cboType), QStringLiteral("请选择员工工种。"), cboType)
        && Require(!Empty(txtCode), QStringLiteral("请填写工人编码。"), txtCode)
        && Require(!Empty(txtName), QStringLiteral("请填写工人姓名。"), txtName)
        && Require(Numeric(txtAge), QStringLiteral("请填写正确的年龄。"), txtAge)
        && Require(Chosen(cboSex), QStringLiteral("请选择性别。"), cboSex);
}

void frmEditWorker::AppendColumns() {
    TextColumn(QStringLiteral("strCode"), txtCode);
    ItemColumn(QStringLiteral("sys_workType_ID"), cboType);
    TextColumn(QStringLiteral("strName"), txtName);
    // Age is written as the parsed number, not as the typed text.
    Column(QStringLiteral("intAge"), qv::Variant(qv::Val(txtAge->Text())), 2);
    ItemColumn(QStringLiteral("sys_sex_ID"), cboSex);
    TextColumn(QStringLiteral("strRemark"), txtRemark);
}

QORVANE_REGISTER_WINDOW(frmEditWorker);

} // namespace masterdata
