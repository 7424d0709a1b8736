/*
 * Describes the receipt pick list to the shared base window: the select over view_finaPay, the
 * searched columns, the grid columns and how a pick is guarded. GetPayID runs a pick with that
 * description. The constructor and GetPayID use the same instance, so the window's name and the
 * member Pick is asked for always agree.
 */
#include "masterdata/frmQryPay.h"

#include "common/WindowRegistry.h"

namespace {
// Built once, on the first call, as a function-local static, and returned by reference to every
// caller.
const PickMember& Pay() {
    // The receipt number matches from its start also when ticked.
    static const PickMember member{
        .name = QStringLiteral("frmQryPay"),
        .title = QStringLiteral("收款单查询"),
        .select = QStringLiteral("select ID,strPayNumb,strCustom,dtmPayTime,strPayWay,curPaySum,strInvoice,strUser "
                                 " from view_finaPay"),
        .searchColumns = {QStringLiteral("strPayNumb"), QStringLiteral("strCustom")},
        .prefixOnlyColumns = 1,
        .textColumn = 2,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::None,
        .gridFirst = false,
        .columns = {{QStringLiteral("ID")}, {QStringLiteral("收款单号"), 9.75}, {QStringLiteral("客户名称"), 13.12},
                    {QStringLiteral("收款时间"), 11.87}, {QStringLiteral("货币类型"), 7.87}, {QStringLiteral("收款金额"), 7.75},
                    {QStringLiteral("发票号"), 7.00}, {QStringLiteral("收款人"), 8.50}},
        .redColumns = {2, 3},
        .hiddenColumns = {1},
        .rowHeaderWidth = 2.75,
        .editColumn = 1,
    };
    return member;
}
} // namespace

frmQryPay::frmQryPay(QWidget* parent) : frmQryBase(Pay(), parent) {}

bool frmQryPay::GetPayID(QString& sSKNumber, std::int32_t& nWorkMainId) {
    // Pick gets a factory rather than a window, so a window is built only if Pick calls it.
    return Pick({.member = Pay().name}, [] { return std::make_unique<frmQryPay>(); }, sSKNumber, nWorkMainId);
}

QORVANE_REGISTER_WINDOW(frmQryPay);
