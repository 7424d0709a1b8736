/*
 * Labour-item pick list over tb_Dict_Item, offering only entries in use, searched by code or name
 * and showing the three hour columns. GetItemID runs a pick with the caller's start key.
 */
#include "masterdata/frmQryTimeItem.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& TimeItem() {
    // Built once, on the first call, and shared by every window and every pick of this list.
    static const PickMember member{
        .name = QStringLiteral("frmQryTimeItem"),
        .title = QStringLiteral("维修项目查询"),
        .select = QStringLiteral("Select ID,strCode,strItem,dblBaseTime,dblAddTime,dblAssignTime from tb_Dict_Item"),
        // A retired entry is no longer offered.
        .fixedCondition = records::InUseOnly(),
        .searchColumns = {QStringLiteral("strcode"), QStringLiteral("strItem")},
        .textColumn = 2,
        .hasStartKey = true,
        .rowsAtLoad = false,
        .okGuard = PickGuard::Id,
        .dblClickGuard = PickGuard::IdAndRow,
        .gridFirst = false,
        .columns = {{QStringLiteral("id")}, {QStringLiteral("项目代码"), 11.00}, {QStringLiteral("项目名称"), 21.87},
                    {QStringLiteral("通用工时"), 10.00}, {QStringLiteral("附加工时"), 8.75}, {QStringLiteral("派工工时"), 8.62}},
        .redColumns = {1, 2},
        .hiddenColumns = {1},
        .frozenColumns = 3,
    };
    return member;
}
} // namespace

frmQryTimeItem::frmQryTimeItem(QWidget* parent) : frmQryBase(TimeItem(), parent) {}

bool frmQryTimeItem::GetItemID(QString& sItem, std::int32_t& nItemID, const QString& sKey) {
    // The factory makes a window only when Pick calls it; the item code and ID come back through
    // the references.
    return Pick({.member = TimeItem().name, .startKey = sKey}, [] { return std::make_unique<frmQryTimeItem>(); }, sItem,
                nItemID);
}

QORVANE_REGISTER_WINDOW(frmQryTimeItem);
