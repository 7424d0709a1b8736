/*
 * Describes the other-cost pick list once, as a static PickMember shared by the constructor and
 * GetOtherID, and registers the window. GetOtherID passes the caller's start key and a factory for
 * a new frmQryOther to Pick, which fills the item name and ID.
 */
#include "masterdata/frmQryOther.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& Other() {
    // With ID as column 1, column 3 is strOtheCost, the returned text; the ID column stays hidden.
    static const PickMember member{
        .name = QStringLiteral("frmQryOther"),
        .title = QStringLiteral("其它费用查询"),
        .select = QStringLiteral("Select ID,strCode,strOtheCost,curPrice from tb_Dict_OtheCost"),
        // A retired entry is no longer offered.
        .fixedCondition = records::InUseOnly(),
        .order = QStringLiteral(" Order by ID Desc"),
        .searchColumns = {QStringLiteral("strcode"), QStringLiteral("strOtheCost")},
        .textColumn = 3,
        .hasStartKey = true,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::None,
        .gridFirst = false,
        .columns = {{QStringLiteral("ID")}, {QStringLiteral("编码"), 11.00}, {QStringLiteral("项目名称"), 21.87},
                    {QStringLiteral("价格"), 24.12}},
        .hiddenColumns = {1},
    };
    return member;
}
} // namespace

frmQryOther::frmQryOther(QWidget* parent) : frmQryBase(Other(), parent) {}

bool frmQryOther::GetOtherID(QString& sOtherName, std::int32_t& nOtherID, const QString& sKey) {
    return Pick({.member = Other().name, .startKey = sKey}, [] { return std::make_unique<frmQryOther>(); }, sOtherName,
                nOtherID);
}

QORVANE_REGISTER_WINDOW(frmQryOther);
