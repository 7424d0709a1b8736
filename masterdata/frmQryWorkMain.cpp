/*
 * Repair-order pick list over tb_Work_Main, joined to tb_sys_State for the status text and ordered
 * by descending ID, searched by order number or plate. GetWorkMainID runs a pick and may restrict
 * the window to one or two statuses.
 */
#include "masterdata/frmQryWorkMain.h"

#include "common/WindowRegistry.h"

namespace {
const PickMember& WorkMain() {
    // An order whose status has no row in tb_sys_State is never listed.
    static const PickMember member{
        .name = QStringLiteral("frmQryWorkMain"),
        .title = QStringLiteral("工单查询"),
        .select = QStringLiteral("Select x1.ID,x1.strWorkNumb,x2.strstate,x1.strRepaType,x1.strLicense,x1.strCustom,"
                                 "x1.strModel,x1.strColor,x1.dtmAccept,x1.strAccepter from tb_Work_Main x1,tb_sys_State x2  "),
        .fixedCondition = QStringLiteral("x1.intStatus=x2.intValue"),
        .order = QStringLiteral(" Order by x1.ID Desc"),
        .searchColumns = {QStringLiteral("strWorkNumb"), QStringLiteral("strLicense")},
        .textColumn = 2,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::None,
        .gridFirst = true,
        .columns = {{QStringLiteral("ID")}, {QStringLiteral("委托书号"), 11.25}, {QStringLiteral("状态"), 4.87},
                    {QStringLiteral("维修类型"), 8.50}, {QStringLiteral("车牌号码"), 9.50}, {QStringLiteral("车主名称"), 14.75},
                    {QStringLiteral("车型")}, {QStringLiteral("颜色")}, {QStringLiteral("入厂日期")},
                    {QStringLiteral("接车人"), 15.87}},
        .redColumns = {2, 4},
        .hiddenColumns = {1},
    };
    return member;
}
} // namespace

frmQryWorkMain::frmQryWorkMain(QWidget* parent) : frmQryBase(WorkMain(), parent) {}

bool frmQryWorkMain::GetWorkMainID(QString& sRONumber, std::int32_t& nWorkMainId, std::int32_t nState,
                                   std::int32_t nState1) {
    // The member name and both status values go to Pick, besides the restriction the factory sets
    // on the window.
    return Pick({.member = WorkMain().name, .state = nState, .state1 = nState1},
                [=] {
                    auto window = std::make_unique<frmQryWorkMain>();
                    // Only orders of the statuses asked for, also while searching; nState1
                    // counts only beside nState.
                    if (nState != -1) {
                        // Example: nState 20 with nState1 -1 gives " intStatus = ?" with the one
                        // parameter 20. nState 20 with nState1 30 gives the two-placeholder text
                        // with 20 and 30, bound as parameters and not written into the text.
                        if (nState1 != -1)
                            window->setRestriction(QStringLiteral(" intStatus = ? or intStatus = ?"),
                                                   {qv::Variant(nState), qv::Variant(nState1)});
                        else
                            window->setRestriction(QStringLiteral(" intStatus = ?"), {qv::Variant(nState)});
                    }
                    return window;
                },
                sRONumber, nWorkMainId);
}

QORVANE_REGISTER_WINDOW(frmQryWorkMain);
