/*
 * Describes the depot pick list as a PickMember table row and opens it through GetDepotID with the
 * caller's start key. The search box is built holding -1, and the first activation replaces that
 * with the start key, even an empty one. Rows appear only from the first search, and focus starts
 * on the grid.
 */
#include "masterdata/frmQryDepot.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& Depot() {
    // The depot code is searched but not shown.
    static const PickMember member{
        .name = QStringLiteral("frmQryDepot"),
        .title = QStringLiteral("库房查询"),
        .select = QStringLiteral("Select ID,strDepot,strMaster,strPlace,strRemark from tb_sys_Depot "),
        // A retired entry is no longer offered.
        .fixedCondition = records::InUseOnly(),
        .searchColumns = {QStringLiteral("strcode"), QStringLiteral("strDepot")},
        .textColumn = 2,
        .hasStartKey = true,
        .startText = QStringLiteral("-1"),
        .rowsAtLoad = false,
        .okGuard = PickGuard::Id,
        .dblClickGuard = PickGuard::IdAndRow,
        .gridFirst = true,
        .columns = {{QStringLiteral("id"), 8.00}, {QStringLiteral("库房名称"), 10.50}, {QStringLiteral("负责人"), 19.75},
                    {QStringLiteral("库房位置"), 7.25}, {QStringLiteral("备注"), 17.87}},
        .redColumns = {2, 3},
        .hiddenColumns = {1},
        .frozenColumns = 3,
    };
    return member;
}
} // namespace

frmQryDepot::frmQryDepot(QWidget* parent) : frmQryBase(Depot(), parent) {}

// The returned text is column 2, the depot name. OK needs a non-zero id, and a double-click also
// needs a row above 0.
bool frmQryDepot::GetDepotID(QString& sDepot, std::int32_t& nDepotId, const QString& sKey) {
    return Pick({.member = Depot().name, .startKey = sKey}, [] { return std::make_unique<frmQryDepot>(); }, sDepot,
                nDepotId);
}

QORVANE_REGISTER_WINDOW(frmQryDepot);
