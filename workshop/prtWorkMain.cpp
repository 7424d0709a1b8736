/*
 * Builds the print layout of the repair order as a banded report. Its sections are appended in
 * this order: report header, later-page header, detail, page footer, report footer. The report
 * header stacks the title, the letterhead, a five-row caption/value table and the labour-list
 * headings, and the page header repeats the title, number and headings. Each detail record prints
 * one labour line bound to its ID, code, name, three hour fields and fault text. The shared
 * ColumnRules draw the same vertical rules in both heading blocks and in every detail row, so the
 * columns line up.
 */
#include "workshop/prtWorkMain.h"
#include "workshop/prtLetterhead.h"

namespace workshop {

using namespace qrep;

namespace {

const QString Song = QStringLiteral("宋体");
const QString Hei = QStringLiteral("黑体");

// The rules between the columns of the labour list.
constexpr int ColumnRules[] = {585, 1605, 4230, 5310, 6615, 7950};

// Draws one vertical rule per ColumnRules entry, six in all, from top down through height; each
// caller passes the top and height of its own box.
void AddColumnRules(std::vector<ReportControl>& controls, int top, int height) {
    for (const int left : ColumnRules) controls.push_back(VLine(left, top, height));
}

} // namespace

ReportLayout prtWorkMain() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtWorkMain");
    layout.caption = QStringLiteral("委托书打印");
    layout.width = 10707;
    layout.font = {Song, 9, false};
    // The print sets the left margin (1000) and the top (0); the sheet runs
    // to the printable area's right and bottom edges.
    layout.rightMargin = 0;
    layout.bottomMargin = 0;

    std::vector<ReportControl> header{
        Label(QStringLiteral("lblName"), 60, 0, 10080, 345).Font(Hei, 15).Centre(),
        Label(60, 420, 10080, 405, QStringLiteral("任务委托书")).Font(Hei, 15).Centre(),
        Label(QStringLiteral("lblWorkMainNum"), 6900, 840, 3075, 285).Font(Song, 12).Bold().Right(),
    };
    AddLetterhead(header, {60, 960, 930, 5010, 885, 5895, 4650}, QStringLiteral("传    真:"));
    // The order table: captions in fixed cells, values filled at print time.
    const struct {
        const char* caption[3];
        const char* value[3];
        const char* unit[3];
    } table[] = {
        {{"车主姓名", "接车时间", "维修类型"}, {"lblClient", "lblBegiTime", "lblRepaType"}, {"", "", ""}},
        {{"车牌号码", "VIN码", "发动机号"}, {"lblLicense", "lblVin", "lblEngine"}, {"", "", ""}},
        {{"车型", "接车里程", "操作员"}, {"lblModel", "lblMileage", "lblUser"}, {"", "公里", ""}},
        {{"联系地址", "联系电话", "联系人"}, {"lblClieAddress", "lblCliePhon", "lblPerson"}, {"", "", ""}},
        {{"估计金额", "预交时间", "客户类型"}, {"lblValue", "lblEndTime", "lblClieType"}, {"元", "", ""}},
    };
    const int captionLeft[] = {0, 4710, 7650};
    const int valueLeft[] = {1080, 5790, 8730};
    const int valueWidth[] = {3645, 1860, 1395};
    // Each row is 345 high and starts at 2400, so row 4 runs from 3780 to 4125, which is exactly
    // where the 〖工时项目〗 bar below begins.
    for (int r = 0; r < 5; ++r) {
        const int top = 2400 + r * 345;
        for (int c = 0; c < 3; ++c) {
            header.push_back(Label(captionLeft[c], top, 1080, 345, QString::fromUtf8(table[r].caption[c])).Border().Centre());
            header.push_back(Box(valueLeft[c], top, valueWidth[c], 345));
            const QString unit = QString::fromUtf8(table[r].unit[c]);
            // A unit takes 360 off the value label and sits at the cell's right, 60 inside its
            // rule. For 接车里程 (cell at 5790, width 1860) the value starts at 5850 and is 1380 wide,
            // and 公里 spans 7230 to 7590, 60 short of the 7650 rule.
            const int unitWidth = unit.isEmpty() ? 0 : 360;
            header.push_back(Label(QString::fromUtf8(table[r].value[c]), valueLeft[c] + 60, top + 60,
                                   valueWidth[c] - 120 - unitWidth, 240));
            if (!unit.isEmpty())
                header.push_back(Label(valueLeft[c] + valueWidth[c] - 60 - unitWidth, top + 60, unitWidth, 240, unit));
        }
    }
    header.push_back(Label(0, 4125, 10125, 330, QStringLiteral("〖工时项目〗")).Border());
    header.push_back(Box(0, 4455, 10125, 360));
    const char* headings[] = {"序号", "代码", "名称", "基本工时", "附加工时", "派工工时", "故障描述"};
    const int headingLeft[] = {0, 585, 1605, 4230, 5310, 6615, 7950};
    // headingRight[i] equals headingLeft[i+1], and headingLeft from index 1 equals ColumnRules, so
    // each heading is centred between two rules; the last heading closes at the list's right edge,
    // 10125.
    const int headingRight[] = {585, 1605, 4230, 5310, 6615, 7950, 10125};
    for (int i = 0; i < 7; ++i)
        header.push_back(Label(headingLeft[i], 4515, headingRight[i] - headingLeft[i], 240, QString::fromUtf8(headings[i])).Centre());
    AddColumnRules(header, 4455, 360);
    // The header ends at 4815, the bottom of the headings box (4455 + 360).
    layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, 4815, std::move(header));
    // 〖工时项目〗 and the column headings stand over the first labour line.
    layout.sections.back().SetRowHeadingsFrom(4125);

    // Pages after the first carry the title, the number and the column headings.
    std::vector<ReportControl> later{
        Label(60, 0, 10080, 405, QStringLiteral("任务委托书")).Font(Hei, 15).Centre(),
        Label(QStringLiteral("lblWorkMainNum"), 6900, 120, 3075, 285).Font(Song, 12).Bold().Right(),
        Box(0, 480, 10125, 360),
    };
    for (int i = 0; i < 7; ++i)
        later.push_back(Label(headingLeft[i], 540, headingRight[i] - headingLeft[i], 240, QString::fromUtf8(headings[i])).Centre());
    AddColumnRules(later, 480, 360);
    layout.sections.emplace_back(QStringLiteral("Section2"), SectionKind::PageHeader, 840, std::move(later));
    // Both calls act on sections.back(), so they must directly follow the page header's
    // emplace_back. The height 840 is the bottom of its headings box (480 + 360).
    layout.sections.back().SetLaterPagesOnly().SetRowHeadingsFrom(480);

    std::vector<ReportControl> detail{
        Box(0, 0, 10125, 330),
        Field(QStringLiteral("txtOrder"), QStringLiteral("ID"), 0, 60, 555, 240).Centre(),
        Field(QStringLiteral("txtItemCode"), QStringLiteral("strCode"), 630, 60, 1005, 240),
        Field(QStringLiteral("txtItemName"), QStringLiteral("strItem"), 1650, 60, 2610, 240),
        Field(QStringLiteral("txtBaseTime"), QStringLiteral("dblBaseTime"), 4260, 60, 1020, 240).Right(),
        Field(QStringLiteral("txtAddTime"), QStringLiteral("dblAddTime"), 5505, 60, 1005, 240).Right(),
        Field(QStringLiteral("txtAssiTime"), QStringLiteral("dblAssiTime"), 6630, 60, 1185, 240).Right(),
        Field(QStringLiteral("txtAbort"), QStringLiteral("strAbort"), 8040, 60, 2025, 240),
    };
    AddColumnRules(detail, 0, 330);
    // The detail band is 345 high around a 330-high row box, and its fields sit 60 below the top.
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, 345, std::move(detail));

    layout.sections.emplace_back(QStringLiteral("Section3"), SectionKind::PageFooter, 390,
                                 std::vector<ReportControl>{
                                     Label(1755, 60, 420, 240, QStringLiteral("%p")).Right(),
                                     Label(2190, 60, 240, 240, QStringLiteral("/")).Centre(),
                                     Label(2460, 60, 420, 240, QStringLiteral("%P")),
                                     Label(5940, 60, 1400, 240, QStringLiteral("%D")),
                                     Label(7395, 60, 1400, 240, QStringLiteral("%T")),
                                 });

    // The two picture boxes together fill the full 10125 width (5445 + 4680) down to 2940. Below
    // them, the two 990-high signature boxes stack on the left down to 4920, level with the
    // 1980-high 备注 box to their right.
    layout.sections.emplace_back(
        QStringLiteral("Section5"), SectionKind::ReportFooter, 5325,
        std::vector<ReportControl>{
            Box(0, 0, 5445, 2940),
            Label(60, 30, 1200, 240, QStringLiteral("损毁标记")),
            Picture(60, 270, 5190, 1920, QStringLiteral("car-outline.png")),
            Label(60, 2250, 1200, 240, QStringLiteral("损毁描述:")),
            Box(5445, 0, 4680, 2940),
            Label(5520, 30, 1200, 240, QStringLiteral("进厂油量")),
            Picture(5520, 285, 4545, 1950, QStringLiteral("fuel-gauge.png")),
            Label(5520, 2250, 1200, 240, QStringLiteral("油量描述:")),
            Box(0, 2940, 3210, 990),
            Label(60, 3000, 1500, 240, QStringLiteral("接车人签字 :")),
            Box(0, 3930, 3210, 990),
            Label(60, 3990, 1500, 240, QStringLiteral("客户签字:")),
            Box(3210, 2940, 6930, 1980),
            Label(3270, 3000, 1200, 240, QStringLiteral("备注:")),
            // Inside the 备注 box, off its bottom rule.
            Label(QStringLiteral("lblRemark"), 3330, 3300, 6645, 1560).MultiLine(),
        });
    return layout;
}

} // namespace workshop
