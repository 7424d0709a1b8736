/*
 * Supplier pick list over tb_dict_provide, offering only entries in use, searched by code or name.
 * Its description is given to the shared base window, and GetProVID runs a pick with the caller's
 * start key passed along.
 */
#include "masterdata/frmQryProvider.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& Provider() {
    // Created on the first call and kept for the program's run; every window and every pick reads
    // this one instance.
    static const PickMember member{
        .name = QStringLiteral("frmQryProvider"),
        .title = QStringLiteral("供应商查询"),
        .select = QStringLiteral("Select ID,strCode,strProvide,strLinkMan,strPhone,strAddress,strRemark from tb_dict_provide "),
        // A retired entry is no longer offered.
        .fixedCondition = records::InUseOnly(),
        .searchColumns = {QStringLiteral("strcode"), QStringLiteral("strProvide")},
        .textColumn = 3,
        .hasStartKey = true,
        .startText = QStringLiteral("-1"),
        .rowsAtLoad = false,
        .okGuard = PickGuard::Id,
        .dblClickGuard = PickGuard::IdAndRow,
        .gridFirst = false,
        .columns = {{QStringLiteral("id"), 8.00}, {QStringLiteral("供应商代码"), 10.50}, {QStringLiteral("供应商"), 16.50},
                    {QStringLiteral("联系人"), 7.25}, {QStringLiteral("联系电话"), 9.25}, {QStringLiteral("地址"), 14.37},
                    {QStringLiteral("备注"), 17.87}},
        .redColumns = {2, 3},
        .hiddenColumns = {1},
        .frozenColumns = 3,
    };
    return member;
}
} // namespace

frmQryProvider::frmQryProvider(QWidget* parent) : frmQryBase(Provider(), parent) {}

bool frmQryProvider::GetProVID(QString& sProV, std::int32_t& nProVID, const QString& sKey) {
    // Pick receives the member name and the start key as given, then the two references for the
    // supplier name and its ID.
    return Pick({.member = Provider().name, .startKey = sKey}, [] { return std::make_unique<frmQryProvider>(); }, sProV,
                nProVID);
}

QORVANE_REGISTER_WINDOW(frmQryProvider);
