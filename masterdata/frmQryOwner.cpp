/*
 * Describes the customer pick list once, as a static PickMember shared by the constructor and
 * GetOwnerID, and registers the window. GetOwnerID hands Pick a factory for a new frmQryOwner and
 * the caller's variables for the name and ID.
 */
#include "masterdata/frmQryOwner.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& Owner() {
    // Columns count from 1, so the returned text is column 3, strCustom. The search runs on the
    // code alone. The first three columns are frozen, and the id among them is hidden.
    static const PickMember member{
        .name = QStringLiteral("frmQryOwner"),
        .title = QStringLiteral("车主查询"),
        .select = QStringLiteral(
            "Select ID,strCode,strCustom,strPerson,strPhone,strMobile,strFax,strAddress,strRemark from tb_client_owner "),
        // A retired entry is no longer offered.
        .fixedCondition = records::InUseOnly(),
        .searchColumns = {QStringLiteral("strCode")},
        .textColumn = 3,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::Row,
        .gridFirst = true,
        .columns = {{QStringLiteral("id"), 8.00}, {QStringLiteral("客户编码"), 8.00}, {QStringLiteral("客户名称"), 16.50},
                    {QStringLiteral("联系人"), 7.25}, {QStringLiteral("联系电话"), 9.25}, {QStringLiteral("手机号码"), 10.50},
                    {QStringLiteral("传真号码"), 9.00}, {QStringLiteral("地址"), 14.37}, {QStringLiteral("备注"), 17.87}},
        .redColumns = {1, 2},
        .hiddenColumns = {1},
        .frozenColumns = 3,
    };
    return member;
}
} // namespace

frmQryOwner::frmQryOwner(QWidget* parent) : frmQryBase(Owner(), parent) {}

bool frmQryOwner::GetOwnerID(QString& sOwner, std::int32_t& nOwnerId) {
    return Pick({.member = Owner().name}, [] { return std::make_unique<frmQryOwner>(); }, sOwner, nOwnerId);
}

QORVANE_REGISTER_WINDOW(frmQryOwner);
