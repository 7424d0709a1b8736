/*
 * Holds the table of report members, each a record that describes one query window: its fixed
 * statement, date condition and caption, filter boxes, page orientation and margins, grid columns,
 * and optional totals, extras, further conditions and window factory. MakeMembers fills the list
 * in order, and AddStockMembers appends the parts statistics, depot stock and monthly ledger
 * members after the others. ReportMembers builds that list once, on its first call, and
 * FindReportMember looks a member up by name in it. At static initialization a file-level
 * Registration object calls ReportMembers, which builds the list then, and registers each member's
 * window under its name.
 */
#include "reports/ReportMembers.h"

#include "common/WindowRegistry.h"
#include "grid/clsSpread.h"
#include "reports/frmReport.h"
#include "reports/frmRptIOS.h"
#include "reports/frmRptStock.h"
#include "stock/modCircSQL.h"

namespace reports {

namespace {

using grid::DefaultColWidth;
using Kind = ReportFilter::Kind;

// A number cell: two decimals within ±9,999,999.99, right-aligned so that
// its figures stand digit under digit, on screen and on paper.
SpreadColumn Num(const char* header, double width) {
    // Fields by position: header, width, number cell type, two decimals, minimum and maximum as
    // texts, two flags off, right alignment.
    return {QString::fromUtf8(header), width, grid::CellTypeNumber, 2, QStringLiteral("-9999999.99"),
            QStringLiteral("9999999.99"), false, false, grid::HAlignRight};
}
// A unit price at the decimals it is stored with, as it multiplies to the amount.
SpreadColumn Price(const char* header, double width) { return PriceColumn(QString::fromUtf8(header), width); }
// Only header and width are given, so every other field keeps its default; leaving out the width
// gives DefaultColWidth, as in Text("车系").
SpreadColumn Text(const char* header, double width = DefaultColWidth) { return {QString::fromUtf8(header), width}; }
// A figure kept as the statement gives it (a count, hours, a price, a
// rate), right-aligned as the number columns are.
SpreadColumn Figure(const char* header, double width = DefaultColWidth) {
    // An edit cell rather than a number cell, with decimals -1 and no limits given, unlike Num's
    // two decimals and its range.
    return {QString::fromUtf8(header), width, grid::CellTypeEdit, -1, {}, {}, false, false, grid::HAlignRight};
}

// A plain entry box on one column: neither a user condition nor a by-entry condition is given,
// unlike Users and ByEntry.
ReportFilter Box(const char* control, const char* label, const char* column) {
    return {QLatin1String(control), QString::fromUtf8(label), QLatin1String(column), Kind::Entry};
}
// A box naming a labour item or a worker: by the entry's present name too.
ReportFilter ByEntry(const char* control, const char* label, const char* column, const char* byEntry) {
    // The fifth field, the user condition, stays empty; the sixth holds the subquery with its one
    // ? placeholder.
    return {QLatin1String(control), QString::fromUtf8(label), QLatin1String(column), Kind::Entry, {},
            QString::fromLatin1(byEntry)};
}
// Usable as it stands in the worker-time statement, whose derived table exposes i.lngItemId; the
// labour-item report reaches View_WorkItem rows through tb_Work_Item IDs instead, so it spells out
// the longer form.
const char* const ItemNamed = "lngItemId In (Select ID From tb_dict_item Where strItem like ?)";
// A user-list filter: the fifth field is the condition with one ? that picks rows by the chosen
// user, e.g. sys_user_ID = ? in 委托书查询 or SettsBy for settlements.
ReportFilter Users(const char* control, const char* label, const char* column, const char* byUser) {
    return {QLatin1String(control), QString::fromUtf8(label), QLatin1String(column), Kind::UserList,
            QString::fromLatin1(byUser)};
}
// The settlements, and the audited bills of a report's lines (by the bill
// numbers of their headers of one or two tables), made by the user.
const char* const SettsBy = "ID In (Select ID From tb_Financy_Sett Where lngUserID = ?)";
// Matches a line's bill number, strSeqWater, against the in-bill headers the user made; used by
// the parts-in report.
const char* const BillsInBy = "strSeqWater In (Select strSeqWater From tb_Bill_In Where lngUserID = ?)";
// The same over out-bill headers only; used by the parts-sale report.
const char* const BillsOutBy = "strSeqWater In (Select strSeqWater From tb_Bill_Out Where lngUserID = ?)";
// Out and move headers are joined by Union All before the user test, so the parts-out report also
// finds lines of move bills the user made.
const char* const BillsOutOrMovedBy = "strSeqWater In (Select strSeqWater From (Select strSeqWater, lngUserID From "
                                      "tb_Bill_Out Union All Select strSeqWater, lngUserID From tb_Bill_Move) "
                                      "Where lngUserID = ?)";

// A parts document's lines read as one block: the lines of a document are
// kept together, and its own cells are joined over them.
const QString BillOrder = QStringLiteral(" order by strSeqWater, lngSerial");
// The count is the bill's leading header columns: 5 for in and out (number, depot, type, party,
// date, all before 序号) and 2 for sale (number and date).
std::function<void(clsSpread&)> JoinBillCells(std::int32_t columns) {
    // The count is captured by value, so the callback still holds it after this function returns.
    return [columns](clsSpread& spread) { frmReport::MergeBillCells(spread, columns); };
}

// Declared ahead because MakeMembers calls it before its definition below.
void AddStockMembers(std::vector<ReportMember>& members);

// Every member's name differs from the others, so the registration by name and FindReportMember's
// first-match search meet no clash.
std::vector<ReportMember> MakeMembers() {
    std::vector<ReportMember> members;

    // The statement ends in Where 1=1, so the date condition, which begins with And, can follow it
    // whether or not anything else does.
    members.push_back({
        .name = QStringLiteral("frmRptAccept"),
        .caption = QStringLiteral("委托书查询"),
        .title = QStringLiteral("委托书查询"),
        .printTitle = QStringLiteral("委托书查询报表"),
        .fixedSql = QStringLiteral("select strWorkNumb,strRepaType,dtmAccept,dtmFinish,strLicense,strVin,strModel,"
                                   "strLinkMan,strCustom,strAccepter from tb_work_main  Where 1=1 "),
        .dateCondition = QStringLiteral(" And dtmAccept BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("接车时间范围"),
        .filters = {Box("txtWorkNumb", "单号：", "strWorkNumb"), Box("txtLicense", "车牌号码：", "strLicense"),
                    Box("txtVin", "底盘号：", "strVin"), Box("txtLinkMan", "联系人：", "strLinkMan"),
                    Box("txtCustom", "车主：", "strCustom"), Users("cboAccepter", "接车人：", "strAccepter", "sys_user_ID = ?")},
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("单号", 10.25), Text("维修类型", 10), Text("进厂日期", 9.87), Text("完工时间", 10.12),
                    Text("车牌号", 9.87), Text("底盘号", 12.25), Text("车型", 11.25), Text("联系人"),
                    Text("车主", 19.5), Text("接待员")},
    });

    // The boxes beside 结算类型： and 客户名称： narrow the columns of those names.
    const std::vector<ReportFilter> settFilters{
        Box("txtSettNumb", "结算单号：", "strSettNumb"), Box("txtLicense", "结算类型：", "strSettType"),
        Box("txtVin", "客户名称：", "strCustom"), Users("cboAccepter", "结算人：", "strUser", SettsBy)};

    // Shares settFilters with the arrears report; its user list goes through SettsBy, matching
    // settlement IDs in tb_Financy_Sett by lngUserID.
    members.push_back({
        .name = QStringLiteral("frmRptSett"),
        .caption = QStringLiteral("结算单查询"),
        .title = QStringLiteral("结算单查询"),
        .printTitle = QStringLiteral("结算单查询报表"),
        .fixedSql = QStringLiteral("select strSettNumb,strSettType,dtmSettTime,strCustom,curTimeFee,curTimeMana,"
                                   "curTimeDisc,curSuppFee,curPartFee,curPartMana,curPartDisc,curOtheFee,dblSettSum,"
                                   "curTaxFee from view_workSett  Where 1=1 "),
        .dateCondition = QStringLiteral(" and dtmSettTime BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("结算时间范围"),
        .filters = settFilters,
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("单号", 10), Text("结算类型", 7.5), Text("结算日期", 8.25), Text("客户名称", 12.5),
                    Num("工时费用", 7.37), Num("工时管理费", 8.25), Figure("工时折扣", 7.25), Num("辅料费用", 7.12),
                    Num("配件费用", 7.25), Num("配件管理费", 8.75), Num("配件折扣", 7), Num("其他费用", 7),
                    Num("结算金额", 7.12), Num("税额", 7)},
    });

    // Its fixed Where already holds a condition, so the date condition's leading and follows it;
    // the totals come from AddTotalRow rather than TotalsAndFrozen.
    members.push_back({
        .name = QStringLiteral("frmRptWill"),
        .caption = QStringLiteral("结算欠款查询"),
        .title = QStringLiteral("结算欠款查询"),
        .printTitle = QStringLiteral("结算欠款查询报表"),
        // Every settlement that leaves money owed, whatever its type: a type
        // the shop added in 结算类型设置 owes as the ordinary one does.
        .fixedSql = QStringLiteral("select strSettNumb,dtmSettTime,strCustom,dblSettSum,dblPayed,dblWillPay from "
                                   "view_workSett  Where (dblWillPay<>0) "),
        .dateCondition = QStringLiteral(" and dtmSettTime BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("结算时间范围"),
        .filters = settFilters,
        .orientation = 1,
        .margins = {2, 2, 1, 1},
        .columns = {Text("结算单号", 12.62), Text("结算日期", 11.12), Text("客户名称", 19), Num("结算金额", 11.62),
                    Num("已付金额", 11.37), Num("欠款金额", 11.87)},
        .totals = &frmReport::AddTotalRow,
    });

    // tb_Financy_Pay carries lngUserID itself, so the payee list tests it directly instead of
    // through a subquery.
    members.push_back({
        .name = QStringLiteral("frmRptPay"),
        .caption = QStringLiteral("付款单查询"),
        .title = QStringLiteral("付款单查询"),
        .printTitle = QStringLiteral("付款单查询报表"),
        .fixedSql = QStringLiteral("select strPayNumb,dtmPayTime,strPayWay,strCustom,curPaySum,strInvoice,strUser "
                                   "from tb_Financy_Pay  Where 1=1 "),
        .dateCondition = QStringLiteral(" and dtmPayTime BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("付款时间范围"),
        .filters = {Box("txtSettNumb", "付款单号：", "strPayNumb"), Box("txtCustom", "客户名称：", "strCustom"),
                    Users("cboUser", "收款人：", "strUser", "lngUserID = ?")},
        .orientation = 1,
        .margins = {2, 2, 2, 2},
        .columns = {Text("单号", 9.87), Text("付款时间", 13.25), Text("货币类型", 8.5), Text("客户名称", 11.37),
                    Num("付款金额", 8.25), Text("发票号", 10.25), Text("收款人")},
    });

    // The labour-item box reaches View_WorkItem rows through their tb_Work_Item IDs, the item name
    // being read from tb_dict_item.
    members.push_back({
        .name = QStringLiteral("frmRptTimeItem"),
        .caption = QStringLiteral("维修工时查询报表"),
        .title = QStringLiteral("维修工时查询"),
        .printTitle = QStringLiteral("维修工时查询报表"),
        .fixedSql = QStringLiteral("Select strWorkNumb,strLicense,strCode,strItem,dblBaseTime,dblAddTime,dblAssiTime "
                                   "from View_WorkItem  Where 1=1 "),
        .dateCondition = QStringLiteral(" and dtmAccept BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("接车时间范围"),
        .filters = {Box("txtWkrName", "委托书号：", "strWorkNumb"),
                    ByEntry("txtItem", "工时项目：", "strItem",
                            "ID In (Select ID From tb_Work_Item Where lngItemId In (Select ID From tb_dict_item "
                            "Where strItem like ?))")},
        .orientation = 1,
        .margins = {2, 2, 2, 2},
        // The order number as wide as in the worker labour-time report: at the
        // default width it showed cut.
        .columns = {Text("委托书号", 10.25), Text("车牌号码"), Text("项目代码"), Text("项目名称"), Figure("工时定额"),
                    Figure("附加工时"), Figure("派工工时")},
    });

    // The derived table has no Where, so the date condition opens one and alwaysDated is set; the
    // inner select keeps lngItemId and dict_worker_ID so that both ByEntry subqueries can test
    // them outside it.
    members.push_back({
        .name = QStringLiteral("frmRptWorkerTime"),
        .caption = QStringLiteral("员工工时查询报表"),
        .title = QStringLiteral("员工工时查询"),
        .printTitle = QStringLiteral("工人工时查询报表"),
        // The dispatch rows with the IDs of their worker and labour item:
        // a worker by the code and name the worker has now (one no longer
        // listed by the names the row copied).
        .fixedSql = QStringLiteral(
            "Select strWkrCode,strWkrName,strItem,dtmAssign,dblGetTime,strWorkNumb,strLicense,strCustom from "
            "(Select Coalesce(d.strCode, w.strWkrCode) As strWkrCode, Coalesce(d.strName, w.strWkrName) As strWkrName, "
            "i.strItem, w.dtmAssign, w.dblGetTime, m.strWorkNumb, m.strLicense, m.strCustom, i.lngItemId, "
            "w.dict_worker_ID From tb_work_worker w Join tb_Work_Item i On i.ID = w.work_item_ID "
            "Join tb_Work_Main m On m.ID = w.lngWorkMainId Left Join tb_dict_worker d On d.ID = w.dict_worker_ID) "),
        .dateCondition = QStringLiteral(" where dtmAssign BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("派工时间范围"),
        .filters = {ByEntry("txtWkrName", "员工姓名：", "strWkrName",
                            "dict_worker_ID In (Select ID From tb_dict_worker Where strName like ?)"),
                    ByEntry("txtItem", "工时项目：", "strItem", ItemNamed)},
        .alwaysDated = true,
        .orientation = 1,
        .margins = {2, 2, 2, 2},
        .columns = {Text("员工代码", 9.87), Text("员工姓名", 13.25), Text("工时项目", 8.5), Text("派工时间", 14.12),
                    Figure("所得工时", 8.25), Text("委托书号", 10.25), Text("车牌号码", 8), Text("客户名称", 13.75)},
    });

    // Reads every column of View_PartIn; the maker list filters through BillsInBy, and the order
    // and joined bill cells come from BillOrder and JoinBillCells(5).
    members.push_back({
        .name = QStringLiteral("frmRptPartIn"),
        .caption = QStringLiteral("配件入库查询"),
        .title = QStringLiteral("配件入库查询"),
        .printTitle = QStringLiteral("配件入库查询报表"),
        .fixedSql = QStringLiteral("select * from View_PartIn  Where 1=1 "),
        .dateCondition = QStringLiteral(" and dtmBillDate BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("入库时间范围"),
        .filters = {Box("txtInNumb", "入库单号：", "strSeqWater"), Box("txtProvider", "供应商：", "strBuddName"),
                    Users("cboUser", "制单人：", "strValue1", BillsInBy)},
        .orderBy = BillOrder,
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("入库单号", 9.88), Text("库房", 9.25), Text("入库类型", 8.12), Text("供应商", 14),
                    Text("单据日期", 10), Text("序号", 3.75), Text("配件编码", 7.75), Text("配件名称", 12),
                    Text("产地", 10.25), Text("车系"), Text("车型"), Price("单价", 6.62), Figure("入库数", 5.75),
                    Text("单位", 4.5), Text("制单", 5.62), Num("金额", 6.37)},
        .extras = JoinBillCells(5),
    });

    // Built like the parts-in report over View_PartOut, with two price columns, 成本价 and 领料价, and
    // its maker list through BillsOutOrMovedBy.
    members.push_back({
        .name = QStringLiteral("frmRptPartOut"),
        .caption = QStringLiteral("配件出库查询"),
        .title = QStringLiteral("配件出库查询"),
        .printTitle = QStringLiteral("配件出库查询报表"),
        .fixedSql = QStringLiteral("select * from View_PartOut  Where 1=1 "),
        .dateCondition = QStringLiteral(" and dtmBillDate BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("出库时间范围"),
        .filters = {Box("txtSettNumb", "出库单号：", "strSeqWater"), Box("txtCustom", "客户：", "strBuddName"),
                    Users("cboUser", "制单人：", "strValue1", BillsOutOrMovedBy)},
        .orderBy = BillOrder,
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("领料单号", 9.5), Text("库房", 10.75), Text("出库类型", 7.25), Text("客户", 10.62),
                    Text("单据日期", 8.37), Text("序号", 4.37), Text("配件号", 7.37), Text("配件名称", 11),
                    Text("产地", 9), Text("车系"), Text("车型"), Price("成本价", 5.75), Price("领料价", 5.75),
                    Figure("数量", 4.12), Text("单位", 3.87), Text("制单", 6.5), Num("金额", 6.25)},
        .extras = JoinBillCells(5),
    });

    // Its view statement has no Where, so the date condition opens one and alwaysDated is set;
    // only number and date lead each bill, hence JoinBillCells(2).
    members.push_back({
        .name = QStringLiteral("frmRptPartSale"),
        .caption = QStringLiteral("配件出库查询"),
        .title = QStringLiteral("配件出库查询"),
        .printTitle = QStringLiteral("配件出库查询报表"),
        .fixedSql = QStringLiteral("select * from View_PartSale "),
        .dateCondition = QStringLiteral(" where dtmBillDate BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("出库时间范围"),
        .filters = {Box("txtSettNumb", "出库单号：", "strSeqWater"), Box("txtCustom", "产地：", "strProdPlac"),
                    Users("cboUser", "制单人：", "strValue1", BillsOutBy)},
        .orderBy = BillOrder,
        .alwaysDated = true,
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("销售单号", 9.88), Text("单据日期", 13.25), Text("序号", 6.5), Text("配件编码", 9.25),
                    Text("配件名称", 13.62), Text("产地", 10.25), Text("车系"), Text("车型"), Price("成本价", DefaultColWidth),
                    Price("销售价", DefaultColWidth), Figure("数量"), Text("单位"), Text("制单")},
        .extras = JoinBillCells(2),
    });

    // The stock members come after all those above in the list.
    AddStockMembers(members);
    // Returned by value into the static that ReportMembers keeps.
    return members;
}

// ---- parts statistics, depot stock and the monthly ledger ----

// A number cell: two decimals within ±limit, right-aligned.
SpreadColumn Num(const char* header, double width, const char* limit) {
    // Overloads Num by a third argument; the minimum is the limit with a minus sign in front, e.g.
    // "9999999.99" gives "-9999999.99".
    return {QString::fromUtf8(header), width, grid::CellTypeNumber, 2, QLatin1Char('-') + QLatin1String(limit),
            QLatin1String(limit), false, false, grid::HAlignRight};
}

// The totals row over columns first to last, then the first two columns frozen.
std::function<void(clsSpread&, const ColumnSums&)> TotalsAndFrozen(std::int32_t first, std::int32_t last) {
    // first and last are 1-based column numbers copied into the callback, e.g. (6, 8) in the
    // parts-in statistics covers 入库数量, 入库金额 and 税额.
    return [first, last](clsSpread& spread, const ColumnSums& sums) {
        frmReport::AddTotals(spread, sums, first, last);
        spread.SetFrozen(2, 0);
    };
}

// The date range sits inside these statements, before the join and the grouping.
const QString GroupByPart = QStringLiteral(" and x1.lngBillId=x2.Id Group By  x1.strPartCode,x1.strPartName,"
                                           "x1.strProdPlac,x1.strMake,x1.strModel");

// Appends four members to the list it is given; MakeMembers calls it once.
void AddStockMembers(std::vector<ReportMember>& members) {
    // Only bills of intState 2 count; the comma join gets its condition from GroupByPart after the
    // date range, and the eight statement columns, five part texts then three sums, fill the eight
    // grid columns in order.
    members.push_back({
        .name = QStringLiteral("frmRptCountIn"),
        .caption = QStringLiteral("配件入库统计报表"),
        .title = QStringLiteral("配件入库统计报表"),
        .printTitle = QStringLiteral("配件入库统计报表"),
        .fixedSql = QStringLiteral("Select x1.strPartCode,x1.strPartName,x1.strProdPlac,x1.strMake,x1.strModel,"
                                   "Sum(x1.dblAmount),Sum(x1.curSum),SUM(x1.curTaxSum)  from tb_Bill_InList x1,"
                                   "tb_bill_In x2  Where x2.intState=2 "),
        .dateCondition = QStringLiteral(" And x2.dtmBillDate BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("入库时间范围"),
        .orderBy = GroupByPart,
        .alwaysDated = true,
        .orientation = 1,
        .margins = {2, 2, 2, 2},
        .columns = {Text("配件号", 7.75), Text("配件名", 10.87), Text("产地", 13), Text("车系", 9.25),
                    Text("车型", 13.62), Figure("入库数量", 7.25), Num("入库金额", 9, "9999999999.99"),
                    Num("税额", 7.5, "9999999999.99")},
        .totals = TotalsAndFrozen(6, 8),
    });

    // The cost sum wraps LineCostSql with the x1. prefix, so it reads the out-list rows; five part
    // texts and four sums give nine columns, one for each grid column.
    members.push_back({
        .name = QStringLiteral("frmRptCountOut"),
        .caption = QStringLiteral("配件出库统计报表"),
        .title = QStringLiteral("配件出库统计报表"),
        .printTitle = QStringLiteral("配件出库统计报表"),
        // The cost of each line as the ledger posted it: the value it kept,
        // else its cost times its count to the cent.
        .fixedSql = QStringLiteral("Select x1.strPartCode,x1.strPartName,x1.strProdPlac,x1.strMake,x1.strModel,"
                                   "Sum(x1.dblAmount),Sum(x1.curSum),SUM(")
                    + modCircSQL::LineCostSql(QStringLiteral("x1."))
                    + QStringLiteral("),sum(x1.curTaxSum)  from tb_Bill_OutList x1,tb_bill_Out x2 Where x2.intState=2"),
        .dateCondition = QStringLiteral(" And x2.dtmBillDate BETWEEN ? and ?"),
        .dateCaption = QStringLiteral("出库时间范围"),
        .orderBy = GroupByPart,
        .alwaysDated = true,
        .resetInBar = true,
        .failureText = QStringLiteral("执行查询出错，可能为输入非法字符。"),
        .orientation = 1,
        .margins = {2, 2, 2, 2},
        .columns = {Text("配件号", 7.75), Text("配件名", 10.87), Text("产地", 13), Text("车系", 9.25),
                    Text("车型", 13.62), Num("数量", 7.25, "9999999.99"), Num("出库金额", 7.12, "9999999.99"),
                    Num("出库成本", 7.25, "9999999.99"), Num("税额", 6.75, "9999999.99")},
        .totals = TotalsAndFrozen(6, 9),
    });

    // No date condition; the factory builds an frmRptStock, which registration uses in place of
    // NewReportWindow, and the totals cover column 7 alone, 库存数.
    members.push_back({
        .name = QStringLiteral("frmRptStock"),
        .caption = QStringLiteral("配件库存查询报表"),
        .title = QStringLiteral("配件库存报表"),
        .printTitle = QStringLiteral("配件库存报表"),
        .fixedSql = QStringLiteral("Select strPartType,strCode,strName,strProducer,strMake,strModel,dblQuanLeft,"
                                   "strShelf  from View_StorStru "),
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("配件类型", 9.37), Text("配件号", 9.25), Text("配件名", 16.12), Text("产地", 13),
                    Text("车系", 9.25), Text("车型", 13.62), Num("库存数", 7.5), Text("仓位", 7.87)},
        .totals = TotalsAndFrozen(7, 7),
        .moreConditions = &frmRptStock::Conditions,
        .window = [](QWidget* parent) -> QWidget* { return new frmRptStock(parent); },
    });

    // No Where in the statement and an Order By as orderBy; its 14 statement columns fill the 14
    // grid columns in order, ending with intAmouCostLeft.
    members.push_back({
        .name = QStringLiteral("frmRptIOS"),
        .caption = QStringLiteral("配件月度进销存报表"),
        .title = QStringLiteral("配件月度进销存报表"),
        .printTitle = QStringLiteral("配件月度进销存报表"),
        .fixedSql = QStringLiteral("Select strCode,strName,strProducer,strMake,strModel,dblQuanInit,dblQuanLeft,"
                                   "dblQuanIn,  dblQuanOut,curAmouIn,curAmouOut,curAmouCostInit,curAmouCostOut,"
                                   "intAmouCostLeft from View_PartIOS "),
        .orderBy = QStringLiteral(" Order By  strCode"),
        .orientation = 2,
        .margins = {2, 2, 2, 2},
        .columns = {Text("配件号", 7.75), Text("配件名", 10.87), Text("产地", 13), Text("车系", 9.25),
                    Text("车型", 13.62), Num("期初数", 7.5), Num("期末数", 7.87), Num("入库数", 8.37),
                    Num("出库数", 8.5), Num("入库金额", 8.5), Num("出库金额", 8.37), Num("期初成本", DefaultColWidth),
                    Num("出库成本", DefaultColWidth), Num("期末成本", DefaultColWidth)},
        // Column 14 (期末成本) is money like 12 and 13, and sums as they do.
        .totals = TotalsAndFrozen(6, 14),
        .moreConditions = &frmRptIOS::Conditions,
        .window = [](QWidget* parent) -> QWidget* { return new frmRptIOS(parent); },
    });
}

// Every member registers under its window name; a member with a window
// of its own registers that, unloaded (it loads once its depot is set).
struct Registration {
    // Runs at static initialization of this file; its call to ReportMembers builds the list at
    // that point.
    Registration() {
        // The lambda below captures the member by reference, which stays valid for the run because
        // the list is a const function-local static whose elements never move.
        for (const ReportMember& member : ReportMembers()) {
            // A member's own window factory takes the place of the generic report window.
            if (member.window) common::RegisterWindow(member.name, member.window);
            else common::RegisterWindow(member.name, [&member](QWidget* parent) { return NewReportWindow(member, parent); });
        }
    }
} const registration;

} // namespace

// Function-local static: built on the first call, which is Registration's at start-up, and only
// read afterwards.
const std::vector<ReportMember>& ReportMembers() {
    static const std::vector<ReportMember> members = MakeMembers();
    return members;
}

// A linear search by exact name, giving null when none matches; DepotReport's constructor
// dereferences the result, so the name it passes must be one listed here.
const ReportMember* FindReportMember(const QString& name) {
    for (const ReportMember& member : ReportMembers())
        if (member.name == name) return &member;
    return nullptr;
}

} // namespace reports
