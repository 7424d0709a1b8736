/*
 * Estimate pick list over tb_value_Main, searched by estimate number or plate. GetValuMainID runs
 * a pick with no start key and no restriction.
 */
#include "masterdata/frmQryValue.h"

#include "common/WindowRegistry.h"

namespace {
const PickMember& Value() {
    // Built once, on the first call, and read by both the constructor and GetValuMainID.
    static const PickMember member{
        .name = QStringLiteral("frmQryValue"),
        .title = QStringLiteral("估价单查询"),
        .select = QStringLiteral("Select ID,strValuNumb,strRepaType,strLicense,strCustom,strColor,"
                                 "dtmValueDate,strUser from tb_value_Main "),
        .searchColumns = {QStringLiteral("strValuNumb"), QStringLiteral("strLicense")},
        .textColumn = 2,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::None,
        .gridFirst = true,
        .columns = {{QStringLiteral("ID")}, {QStringLiteral("估价单号"), 14.12}, {QStringLiteral("维修类型"), 11.00},
                    {QStringLiteral("车牌号码"), 11.50}, {QStringLiteral("车主名称"), 14.75}, {QStringLiteral("颜色")},
                    {QStringLiteral("入厂日期")}, {QStringLiteral("接车人"), 15.87}},
        .redColumns = {2, 4},
        .hiddenColumns = {1},
    };
    return member;
}
} // namespace

frmQryValue::frmQryValue(QWidget* parent) : frmQryBase(Value(), parent) {}

bool frmQryValue::GetValuMainID(QString& sRONumber, std::int32_t& nWorkMainId) {
    // The estimate number and its ID come back through the two references handed to Pick.
    return Pick({.member = Value().name}, [] { return std::make_unique<frmQryValue>(); }, sRONumber, nWorkMainId);
}

QORVANE_REGISTER_WINDOW(frmQryValue);
