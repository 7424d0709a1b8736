/*
 * Settlement pick list over view_workSett, leaving out sales settlements, searched by settlement
 * number, order number or plate. GetWorkSettID runs a pick and, when asked, restricts the window
 * to settlements with an amount still to pay.
 */
#include "masterdata/frmQrySett.h"

#include "common/WindowRegistry.h"

namespace {
// One shared description, built on the first call and read by both the constructor and
// GetWorkSettID.
const PickMember& Sett() {
    // The settlement number matches from its start also when ticked.
    static const PickMember member{
        .name = QStringLiteral("frmQrySett"),
        .title = QStringLiteral("结算单查询"),
        .select = QStringLiteral("Select ID,strSettNumb,strWorkNumb,strLicense,strCustom,dblSettSum,strUser,dtmSettTime"
                                 " from view_workSett"),
        .fixedCondition = QStringLiteral("strsetttype<>'销售结算'"),
        .searchColumns = {QStringLiteral("strSettNumb"), QStringLiteral("strWorkNumb"), QStringLiteral("strLicense")},
        .prefixOnlyColumns = 1,
        .textColumn = 2,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::None,
        .gridFirst = true,
        .columns = {{QStringLiteral("ID")}, {QStringLiteral("结算单号"), 14.12}, {QStringLiteral("委托书号"), 11.00},
                    {QStringLiteral("车牌号码"), 11.50}, {QStringLiteral("车主名称"), 14.75}, {QStringLiteral("结算金额")},
                    {QStringLiteral("结算人")}, {QStringLiteral("结算日期")}},
        .redColumns = {2, 3, 4},
        .hiddenColumns = {1},
    };
    return member;
}
} // namespace

frmQrySett::frmQrySett(QWidget* parent) : frmQryBase(Sett(), parent) {}

bool frmQrySett::GetWorkSettID(QString& sRONumber, std::int32_t& nWorkMainId, bool FiltPayed) {
    return Pick({.member = Sett().name, .filtPayed = FiltPayed},
                [=] {
                    auto window = std::make_unique<frmQrySett>();
                    if (FiltPayed) window->setRestriction(QStringLiteral("dblWillPay > 0"));
                    return window;
                },
                sRONumber, nWorkMainId);
}

QORVANE_REGISTER_WINDOW(frmQrySett);
