#include "workshop/prtWorkSett.h"
#include "workshop/prtLetterhead.h"

namespace workshop {

using namespace qrep;

namespace {

constexpr int Width = 10125;
constexpr int RowHeight = 345;

// One row of the framed order table: three caption cells and three value
// cells. A value name of nullptr leaves its cell to the caller.
void OrderRow(std::vector<ReportControl>& c, int row, const QString& caption1, const char* value1,
              const QString& caption2, const char* value2, const QString& caption3, const char* value3,
              const char* caption3Name = nullptr) {
    const int top = 2400 + row * RowHeight;
    c.push_back(Label(0, top, 1080, RowHeight, caption1).Border().Centre());
    c.push_back(Label(QLatin1String(value1), 1080, top, 3645, RowHeight).Border());
    c.push_back(Label(4725, top, 1080, RowHeight, caption2).Border().Centre());
    if (value2) c.push_back(Label(QLatin1String(value2), 5805, top, 1845, RowHeight).Border());
    c.push_back(Label(7650, top, 1080, RowHeight, caption3).Border().Centre());
    if (caption3Name) c.back().Named(QLatin1String(caption3Name));
    c.push_back(Label(QLatin1String(value3), 8730, top, 1395, RowHeight).Border());
}

// One caption/value row of the footer's amount table.
// A fee row: its amount right-aligned inside its box, as the estimate
// prints it; the amount in capitals reads from the left.
void AmountRow(std::vector<ReportControl>& c, int row, const QString& caption, const char* value) {
    const int top = row * RowHeight;
    c.push_back(Label(0, top, 1080, RowHeight, caption).Border().Centre());
    c.push_back(Box(1080, top, 3405, RowHeight));
    ReportControl amount = Label(QLatin1String(value), 1140, top + 60, 3285, 240);
    c.push_back(QLatin1String(value) == QLatin1String("lblCnText") ? amount : amount.Right());
}

} // namespace

ReportLayout prtWorkSett() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtWorkSett");
    layout.caption = QStringLiteral("结算单打印");
    layout.width = Width;
    layout.font = {QStringLiteral("宋体"), 9, false};

    std::vector<ReportControl> head{
        Label(QStringLiteral("lblName"), 60, 0, 10080, 345).Font(QStringLiteral("黑体"), 15).Centre(),
        Label(60, 420, 10080, 405, QStringLiteral("维修结算单")).Named(QStringLiteral("Label2")).Font(QStringLiteral("黑体"), 15).Centre(),
        Label(QStringLiteral("lblWorkSettNum"), 6900, 840, 3075, 285).Size(12).Bold().Right(),
    };
    static constexpr std::array<const char*, 8> letterheadNames = {"Label3",  "Label5",  "Label7",  "Label9",
                                                                   "Label11", "Label13", "Label15", "Label17"};
    AddLetterhead(head, {60, 870, 930, 5010, 870, 5895, Width - 5895}, QStringLiteral("传   真:"), &letterheadNames);
    OrderRow(head, 0, QStringLiteral("委托书号"), "lblWorkMainNum", QStringLiteral("结算日期"), "lblSettTime",
             QStringLiteral("客户类型"), "lblClieType");
    OrderRow(head, 1, QStringLiteral("车主"), "lblClient", QStringLiteral("接车时间"), "lblBegiTime",
             QStringLiteral("维修类型"), "lblRepaType");
    OrderRow(head, 2, QStringLiteral("VIN码"), "lblVin", QStringLiteral("车牌号码"), "lblLicense",
             QStringLiteral("发动机号"), "lblEngine");
    // The mileage and its unit share one framed cell.
    OrderRow(head, 3, QStringLiteral("车型"), "lblModel", QStringLiteral("接车里程"), nullptr, QStringLiteral("操作员"),
             "lblUser", "lblUserTitle");
    head.push_back(Box(5805, 2400 + 3 * RowHeight, 1845, RowHeight));
    head.push_back(Label(QStringLiteral("lblMileage"), 5850, 2400 + 3 * RowHeight + 60, 1260, 240).Right());
    head.push_back(Label(7140, 2400 + 3 * RowHeight + 60, 480, 240, QStringLiteral("公里")));
    OrderRow(head, 4, QStringLiteral("联系地址"), "lblClieAddress", QStringLiteral("联系电话"), "lblCliePhon",
             QStringLiteral("联系人"), "lblPerson");
    const int headHeight = 2400 + 5 * RowHeight + 120;
    layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, headHeight, std::move(head));

    // Pages after the first carry the title and the number.
    layout.sections.emplace_back(
        QStringLiteral("Section2"), SectionKind::PageHeader, 480,
        std::vector<ReportControl>{
            Label(60, 0, 10080, 405, QStringLiteral("维修结算单")).Font(QStringLiteral("黑体"), 15).Centre(),
            Label(QStringLiteral("lblWorkSettNum"), 6900, 120, 3075, 285).Size(12).Bold().Right(),
        });
    layout.sections.back().SetLaterPagesOnly();

    // Block titles run in col1 across the code and name columns; on the
    // other rows col1 holds only the row number.
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, RowHeight,
                                 std::vector<ReportControl>{
                                     Box(0, 0, Width, RowHeight),
                                     Field(QStringLiteral("txtCol1"), QStringLiteral("col1"), 105, 60, 3705, 240),
                                     Field(QStringLiteral("txtCol2"), QStringLiteral("col2"), 750, 60, 1635, 240),
                                     Field(QStringLiteral("txtCol3"), QStringLiteral("col3"), 2385, 60, 3540, 240),
                                     Field(QStringLiteral("Text1"), QStringLiteral("col4"), 5010, 60, 930, 240),
                                     Field(QStringLiteral("txtCol5"), QStringLiteral("col5"), 5925, 60, 930, 240).Right(),
                                     Field(QStringLiteral("txtCol6"), QStringLiteral("col6"), 6855, 60, 885, 240).Right(),
                                     Field(QStringLiteral("txtCol7"), QStringLiteral("col7"), 7740, 60, 2325, 240).Right(),
                                 });

    layout.sections.emplace_back(QStringLiteral("Section3"), SectionKind::PageFooter, 0);

    std::vector<ReportControl> foot;
    AmountRow(foot, 0, QStringLiteral("工时管理费"), "lblTimeCost");
    AmountRow(foot, 1, QStringLiteral("维修辅料费"), "lblSuppCost");
    AmountRow(foot, 2, QStringLiteral("配件管理费"), "lblPartCost");
    AmountRow(foot, 3, QStringLiteral("总折扣"), "lblDiscSum");
    AmountRow(foot, 4, QStringLiteral("税额"), "lblTax");
    AmountRow(foot, 5, QStringLiteral("结算总金额"), "lblSum");
    AmountRow(foot, 6, QStringLiteral("金额大写"), "lblCnText");
    // The remark box on the right, as high as the table, its caption inside
    // at its top left and the remark below it.
    const int footHeight = 7 * RowHeight;
    foot.push_back(Box(4485, 0, Width - 4485, footHeight));
    foot.push_back(Label(4545, 60, 900, 285, QStringLiteral("备注:")).Bold());
    foot.push_back(Label(QStringLiteral("lblRemark"), 4545, 405, Width - 4485 - 120, footHeight - 465).MultiLine());
    layout.sections.emplace_back(QStringLiteral("Section5"), SectionKind::ReportFooter, footHeight + 120,
                                 std::move(foot));
    return layout;
}

} // namespace workshop
