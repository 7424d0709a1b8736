/*
 * Describes the customers' vehicle pick list as a PickMember table row and opens it through
 * GetAutoID, which passes no start key. Every row loads with the window, focus starts on the grid,
 * and only the plate is searched. This member uses the control libraries' check box and button
 * (ownControls).
 */
#include "masterdata/frmQryAuto.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
const PickMember& Auto() {
    static const PickMember member{
        .name = QStringLiteral("frmQryAuto"),
        .title = QStringLiteral("客户车辆查询"),
        .select = QStringLiteral("Select ID,strLisence,strCustom,strVin,strModel,strMake,strModeYear,strColor,strAutoType,"
                                 "strPerson,strPhone from view_ClieAuto"),
        // A retired entry is no longer offered.
        .fixedCondition =
            QStringLiteral("Exists (Select 1 From tb_client_auto r Where r.ID = view_ClieAuto.ID And ") +
            records::InUseOnly(QStringLiteral("r")) + QLatin1Char(')'),
        .searchColumns = {QStringLiteral("strLisence")},
        .textColumn = 2,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::Row,
        .gridFirst = true,
        .columns = {{QStringLiteral("id")}, {QStringLiteral("车牌"), 11.00}, {QStringLiteral("车主名称"), 21.87},
                    {QStringLiteral("底盘号"), 14.12}, {QStringLiteral("车型"), 16.37}, {QStringLiteral("车系"), 12.37},
                    {QStringLiteral("年款")}, {QStringLiteral("颜色")}, {QStringLiteral("性质")}, {QStringLiteral("联系人")},
                    {QStringLiteral("联系电话"), 11.37}},
        .redColumns = {1, 2},
        .hiddenColumns = {1},
        .frozenColumns = 3,
        .ownControls = true,
    };
    return member;
}
} // namespace

frmQryAuto::frmQryAuto(QWidget* parent) : frmQryBase(Auto(), parent) {}

// OK is unguarded here, so it closes the window even on an empty list. The result is then false,
// because the new window's id is still 0.
bool frmQryAuto::GetAutoID(QString& sLicense, std::int32_t& nAutoId) {
    return Pick({.member = Auto().name}, [] { return std::make_unique<frmQryAuto>(); }, sLicense, nAutoId);
}

QORVANE_REGISTER_WINDOW(frmQryAuto);
