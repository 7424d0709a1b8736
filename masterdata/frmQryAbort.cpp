/*
 * Describes the fault pick list as one PickMember table row and opens it through GetAbortID with
 * the caller's start key. The grid stays empty until the first search. Focus starts in the search
 * box. OK needs a non-zero id, and a double-click also needs a row above 0.
 */
#include "masterdata/frmQryAbort.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& Abort() {
    // This is a function-local static because frmQryBase keeps the member by reference, so the
    // table must outlive every window built from it.
    static const PickMember member{
        .name = QStringLiteral("frmQryAbort"),
        .title = QStringLiteral("故障查询"),
        .select = QStringLiteral("Select ID,strCode,strAbort,strRemark from tb_Dict_abort"),
        // A retired entry is no longer offered.
        .fixedCondition = records::InUseOnly(),
        .searchColumns = {QStringLiteral("strcode"), QStringLiteral("strAbort")},
        .textColumn = 2,
        .hasStartKey = true,
        .rowsAtLoad = false,
        .okGuard = PickGuard::Id,
        .dblClickGuard = PickGuard::IdAndRow,
        .gridFirst = false,
        .columns = {{QStringLiteral("id")}, {QStringLiteral("故障代码"), 11.00}, {QStringLiteral("故障描述"), 21.87},
                    {QStringLiteral("备注"), 24.00}},
        .redColumns = {1, 2},
        .hiddenColumns = {1},
        .frozenColumns = 3,
    };
    return member;
}
} // namespace

frmQryAbort::frmQryAbort(QWidget* parent) : frmQryBase(Abort(), parent) {}

bool frmQryAbort::GetAbortID(QString& sAbort, std::int32_t& nAbortID, const QString& sKey) {
    // The returned text is grid column 2, the fault code. The search covers both the code and the
    // description.
    return Pick({.member = Abort().name, .startKey = sKey}, [] { return std::make_unique<frmQryAbort>(); }, sAbort,
                nAbortID);
}

QORVANE_REGISTER_WINDOW(frmQryAbort);
