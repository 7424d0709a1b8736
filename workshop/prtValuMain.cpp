/*
 * Builds the estimate print layout. The report header holds the shop name, title, number, the
 * shared letterhead and a five-row, three-column grid of the estimate's header data. A page header
 * repeats the title and number on later pages. A one-row detail band holds seven fields bound to
 * col1 to col7. The report footer has seven fee rows beside a remarks box. Named labels are filled
 * before printing.
 */
#include "workshop/prtValuMain.h"
#include "workshop/prtLetterhead.h"

namespace workshop {

using namespace qrep;

namespace {

const QString Song = QStringLiteral("宋体");
const QString Hei = QStringLiteral("黑体");

} // namespace

ReportLayout prtValuMain() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtValuMain");
    layout.caption = QStringLiteral("业务估价单");
    layout.width = 10701;
    layout.font = {Song, 9, false};
    // With zero right and bottom margins, the 10701 width and the footer run to the page edge.
    layout.rightMargin = 0;
    layout.bottomMargin = 0;

    std::vector<ReportControl> header{
        Label(QStringLiteral("lblName"), 15, 0, 10080, 345).Font(Hei, 15).Centre(),
        Label(QStringLiteral("lblTitle"), 15, 420, 10080, 345).Font(Hei, 15).Centre(),
        Label(QStringLiteral("lblWorkSettNum"), 7905, 840, 2070, 285).Font(Song, 12).Bold().Right(),
    };
    // Letterhead captions are at 15 and 4965, each 900 wide, with values at 885 and 5850. Here the
    // e-mail value is 2970 wide, the same as the other right values. Its rows end at 2070 + 285 =
    // 2355, just above the grid at 2385.
    AddLetterhead(header, {15, 900, 885, 4965, 900, 5850, 2970}, QStringLiteral("传   真:"));
    const struct {
        const char* caption[3];
        const char* value[3];
    } table[] = {
        {{"委托书号", "结算日期", "客户类型"}, {"lblValuMainNum", "lblSettTime", "lblClieType"}},
        {{"车主", "接车时间", "维修类型"}, {"lblClient", "lblBegiTime", "lblRepaType"}},
        {{"VIN码", "车牌号码", "发动机号"}, {"lblVin", "lblLicense", "lblEngine"}},
        {{"车型", "接车里程", "操作员"}, {"lblModel", "lblMileage", "lblUser"}},
        {{"联系地址", "联系电话", "联系人"}, {"lblClieAddress", "lblCliePhon", "lblPerson"}},
    };
    // Each value box starts where its 1080-wide caption ends: 0+1080=1080, 4710+1080=5790,
    // 7650+1080=8730.
    const int captionLeft[] = {0, 4710, 7650};
    const int valueLeft[] = {1080, 5790, 8730};
    const int valueWidth[] = {3645, 1860, 1395};
    for (int r = 0; r < 5; ++r) {
        // Rows step by 345 from 2385. The last row starts at 2385 + 4*345 = 3765 and ends at 4110,
        // the report header's height.
        const int top = 2385 + r * 345;
        for (int c = 0; c < 3; ++c) {
            header.push_back(Label(captionLeft[c], top, 1080, 345, QString::fromUtf8(table[r].caption[c])).Border().Centre());
            header.push_back(Box(valueLeft[c], top, valueWidth[c], 345));
            const bool mileage = r == 3 && c == 1;
            // Each value label is inset 60 inside its box and is 120 narrower. The mileage cell
            // (row 3, column 1) gives up 480 more for the unit label: 1860 - 120 - 480 = 1260
            // wide, with the unit at 5790 + 1860 - 540 = 7110.
            header.push_back(Label(QString::fromUtf8(table[r].value[c]), valueLeft[c] + 60, top + 60,
                                   valueWidth[c] - 120 - (mileage ? 480 : 0), 240));
            if (mileage)
                header.push_back(Label(valueLeft[c] + valueWidth[c] - 540, top + 60, 480, 240, QStringLiteral("公里")));
        }
    }
    layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, 4110, std::move(header));
    // Pages after the first carry the title and the number.
    layout.sections.emplace_back(
        QStringLiteral("Section2"), SectionKind::PageHeader, 480,
        std::vector<ReportControl>{
            Label(QStringLiteral("lblTitle"), 15, 0, 10080, 405).Font(Hei, 15).Centre(),
            Label(QStringLiteral("lblWorkSettNum"), 7905, 120, 2070, 285).Font(Song, 12).Bold().Right(),
        });
    layout.sections.back().SetLaterPagesOnly();

    // col1 runs under col2 and col3, so a section caption spans the row.
    std::vector<ReportControl> detail{
        Box(0, 0, 10140, 345),
        Field(QStringLiteral("txtCol1"), QStringLiteral("col1"), 105, 75, 3705, 255),
        Field(QStringLiteral("txtCol2"), QStringLiteral("col2"), 750, 75, 1635, 255),
        Field(QStringLiteral("txtCol3"), QStringLiteral("col3"), 2385, 75, 3540, 255),
        Field(QStringLiteral("Text1"), QStringLiteral("col4"), 5010, 75, 930, 255),
        Field(QStringLiteral("txtCol5"), QStringLiteral("col5"), 5925, 75, 930, 255).Right(),
        Field(QStringLiteral("txtCol6"), QStringLiteral("col6"), 6855, 75, 885, 255).Right(),
        Field(QStringLiteral("txtCol7"), QStringLiteral("col7"), 7740, 75, 1260, 255).Right(),
    };
    // Each record prints as one 345-high framed row. Its fields sit 75 down and are 255 high. The
    // 10140 box width matches the footer's right edge.
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, 345, std::move(detail));
    // The page footer has zero height and no controls.
    layout.sections.emplace_back(QStringLiteral("Section3"), SectionKind::PageFooter, 0);

    std::vector<ReportControl> footer;
    const struct {
        const char* caption;
        const char* value;
    } fees[] = {
        {"工时管理费", "lblTimeCost"}, {"维修辅料费", "lblSuppCost"}, {"配件管理费", "lblPartCost"},
        {"总折扣", "lblDiscSum"},       {"税额", "lblTax"},             {"估价总金额", "lblSum"},
        {"金额大写", "lblCnText"},
    };
    // Seven 345-high rows reach 6*345 + 345 = 2415, which matches the remarks box and the footer
    // section height.
    for (int r = 0; r < 7; ++r) {
        const int top = r * 345;
        const QString value = QString::fromUtf8(fees[r].value);
        footer.push_back(Label(0, top, 1275, 345, QString::fromUtf8(fees[r].caption)).Border().Centre());
        footer.push_back(Box(1275, top, 3060, 345));
        ReportControl label = Label(value, 1335, top + 60, 2940, 240);
        // The amount in words stays left-aligned, while every numeric amount is right-aligned.
        footer.push_back(value == QLatin1String("lblCnText") ? label : label.Right());
    }
    // The remarks box starts where the fee value boxes end (1275 + 3060 = 4335) and reaches 10140,
    // spanning all seven rows.
    footer.push_back(Box(4335, 0, 5805, 2415));
    footer.push_back(Label(4395, 60, 1200, 240, QStringLiteral("备注:")));
    layout.sections.emplace_back(QStringLiteral("Section5"), SectionKind::ReportFooter, 2415, std::move(footer));
    return layout;
}

} // namespace workshop
