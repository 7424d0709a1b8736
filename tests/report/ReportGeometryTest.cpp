// Geometry: controls at known twips land at the expected pixels of a page
// rendered at a known resolution, text stays inside its rectangle, and a
// layout wider or taller than the printable page is error 173.

#include "platform/db/Recordset.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/CjkFont.h"
#include "tests/report/ReportFixture.h"

#include <QPageSize>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qrep;
using namespace qrep::test;

namespace {

const QString kLong = QStringLiteral("这是一段很长的文字，远远超出了它的矩形，不能越过右边的边界也不能换行到下一行去");
// Wider at 9 points than its one-line label, not at 7.
const QString kWide = QStringLiteral("前保险杠撞击变形，左前大灯");

// Everything in the report header; the page's margins are the layout's 1440.
ReportLayout GeometryLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtGeometry");
    layout.width = 6000;
    layout.font = {QStringLiteral("宋体"), 9, false};
    layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, 3000,
                                 std::vector<ReportControl>{
                                     Label(QStringLiteral("lblFrame"), 600, 300, 1500, 450).Border(),
                                     HLine(0, 1200, 6000),
                                     VLine(4500, 0, 900),
                                     Label(600, 1500, 3000, 300, QStringLiteral("测试文字")),
                                     Picture(4800, 1500, 1200, 450, QStringLiteral("report-sample.png")),
                                     Label(600, 2100, 2200, 300, kWide),
                                     Label(3000, 2100, 1500, 900, kLong).MultiLine(),
                                 });
    return layout;
}

QPageLayout A4(QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF());
}

QImage RenderFirstPage(Report& report, const QPageLayout& page, int dpi) {
    QImage first;
    report.RenderPages(page, dpi, [&](int index, const QImage& image) {
        if (index == 0) first = image.copy();
    });
    return first;
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Centre of the dark run crossing a line along a column (horizontal rule) or a row (vertical rule).
double RuleCentre(const QImage& image, bool horizontal, int at, int from, int to) {
    int first = -1, last = -1;
    for (int i = from; i <= to; ++i)
        if (horizontal ? Dark(image, at, i) : Dark(image, i, at)) {
            if (first < 0) first = i;
            last = i;
        }
    return first < 0 ? -1000 : (first + last) / 2.0;
}

int DarkCount(const QImage& image, int left, int top, int right, int bottom) {   // [left, right) × [top, bottom)
    int n = 0;
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) n += Dark(image, x, y);
    return n;
}

int FirstDarkColumn(const QImage& image, int left, int top, int right, int bottom) {
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (Dark(image, x, y)) return x;
    return -1;
}

} // namespace

TEST(ReportGeometry, ControlsLandAtTheirTwipsOnEveryResolution) {
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        Report report(GeometryLayout());
        const QImage page = RenderFirstPage(report, A4(), dpi);
        ASSERT_FALSE(page.isNull());
        // Twips from the page's corner (margin 1440 included) to pixels.
        auto px = [dpi](double twips) { return twips * dpi / 1440.0; };
        auto ipx = [&](double twips) { return static_cast<int>(px(twips)); };
        const int slack = dpi / 24;   // a few pixels around each probe

        // The rule 1200 twips down, across the report.
        EXPECT_NEAR(RuleCentre(page, true, ipx(1440 + 3000), ipx(2640) - slack, ipx(2640) + slack), px(2640), 1);
        // The vertical rule 4500 twips in.
        EXPECT_NEAR(RuleCentre(page, false, ipx(1440 + 450), ipx(5940) - slack, ipx(5940) + slack), px(5940), 1);
        // The bordered label: its four sides.
        const int middleRow = ipx(1440 + 525), middleColumn = ipx(1440 + 1350);
        EXPECT_NEAR(RuleCentre(page, false, middleRow, ipx(2040) - slack, ipx(2040) + slack), px(2040), 1);
        EXPECT_NEAR(RuleCentre(page, false, middleRow, ipx(3540) - slack, ipx(3540) + slack), px(3540), 1);
        EXPECT_NEAR(RuleCentre(page, true, middleColumn, ipx(1740) - slack, ipx(1740) + slack), px(1740), 1);
        EXPECT_NEAR(RuleCentre(page, true, middleColumn, ipx(2190) - slack, ipx(2190) + slack), px(2190), 1);

        // A left-aligned label's text starts at its left edge.
        const int textTop = ipx(1440 + 1500), textBottom = ipx(1440 + 1800);
        const int firstInk = FirstDarkColumn(page, ipx(1440), textTop, ipx(1440 + 4500), textBottom);
        EXPECT_GE(firstInk, ipx(2040) - 1);
        EXPECT_LE(firstInk, ipx(2040) + dpi / 48);

        // The picture is scaled into its rectangle: black left half, red right half.
        const int pictureRow = ipx(1440 + 1725);
        const QRgb left = page.pixel(ipx(1440 + 4800 + 300), pictureRow);
        const QRgb right = page.pixel(ipx(1440 + 4800 + 900), pictureRow);
        EXPECT_LT(qGray(left), 40);
        EXPECT_GT(qRed(right), 200);
        EXPECT_LT(qGreen(right), 60);
        EXPECT_EQ(page.pixel(ipx(1440 + 6000) + 2, pictureRow), qRgb(255, 255, 255)) << "nothing beyond its right edge";
    }
}

TEST(ReportGeometry, TextStaysInItsRectangleSmallerOnOneLineOrWrappedWhenMultiLine) {
    const int dpi = 96;
    Report report(GeometryLayout());
    const QImage page = RenderFirstPage(report, A4(), dpi);
    auto px = [](int twips) { return twips * dpi / 1440; };

    // The single-line label (600..2800 across, 2100..2400 down): no ink beyond it or below it.
    const int top = px(1440 + 2100), bottom = px(1440 + 2400), left = px(1440 + 600), right = px(1440 + 2800);
    EXPECT_EQ(DarkCount(page, right + 1, top - 5, px(1440 + 3000) - 1, bottom + 5), 0) << "nothing right of it";
    EXPECT_EQ(DarkCount(page, left, bottom + 1, right, px(1440 + 3000)), 0) << "no second line";
    // Whole: drawn smaller, its last glyph inside the rectangle too.
    const Pages recorded = RecordPages(report, A4().paintRect(QPageLayout::Point).size() * 20.0);
    int drawn = 0;
    for (const auto& item : recorded[0]->Items())
        if (item.text == kWide) {
            ++drawn;
            EXPECT_LT(item.font.pointSizeF(), 9);
            const double width = QFontMetricsF(item.font, recorded[0].get()).horizontalAdvance(kWide);
            EXPECT_LE(width, 2200);
            EXPECT_GT(width, 1760) << "smaller than it must be";
        }
    EXPECT_EQ(drawn, 1);

    // The multi-line label with the same text (3000..4500 across, 2100..3000 down): several lines, all inside.
    const int mTop = px(1440 + 2100), mLeft = px(1440 + 3000), mRight = px(1440 + 4500), mBottom = px(1440 + 3000);
    const int line = px(300);
    EXPECT_GT(DarkCount(page, mLeft, mTop + line, mRight, mTop + 2 * line), 0) << "a second line";
    EXPECT_EQ(DarkCount(page, mRight + 1, mTop - 5, page.width(), mBottom + 5), 0) << "nothing right of it";
    EXPECT_EQ(DarkCount(page, mLeft, mBottom + 1, mRight, mBottom + 60), 0) << "nothing below it";
}

// A one-line label too wide for its box even at 8 points on paper wraps
// there, whole, and its band grows: what lies below it in the band and the
// bands after it move down, under its last line. Also when the report is
// drawn smaller to fit narrow paper or to stay on one page, where its font
// is larger for the same 8 points, and on a printer's pixels, where 8
// points round up to whole pixels that would take a line more.
TEST(ReportGeometry, AOneLineLabelShrinksNoFurtherThanReadingSizeThenWrapsInItsGrownBand) {
    const QString model = QStringLiteral("东风日产 奇骏 2.5L CVT 四驱至尊版XLT 2024款");
    // 22 characters of 160 twips at 8 points: two lines of a box 1765 wide,
    // three at the 8.04 points of whole pixels at 1200 dots per inch.
    const QString even = QStringLiteral("华东汽车运输集团有限公司第三分公司车辆维修");
    const QString eleven = even.left(11);
    const struct {
        const char* what;
        SectionKind band;
        double paperWidth;
        double paperHeight = kSamplePage.height();
        double shrink = 1;       // the report's least size to stay on one page
        int dpi = 1440;
        int width = 1500;        // the label's
        const QString* text = nullptr;
        bool wraps = true;
    } cases[] = {
        {"report header", SectionKind::ReportHeader, kSamplePage.width()},
        {"page header", SectionKind::PageHeader, kSamplePage.width()},
        {"page footer", SectionKind::PageFooter, kSamplePage.width()},
        {"report footer", SectionKind::ReportFooter, kSamplePage.width()},
        {"report header, fitted to narrow paper", SectionKind::ReportHeader, 5000},
        {"report header, drawn smaller to stay on one page", SectionKind::ReportHeader, kSamplePage.width(), 5000, 0.8,
         1440, 1765, &even},
        {"report header at 1200 dots per inch", SectionKind::ReportHeader, kSamplePage.width(), kSamplePage.height(), 1,
         1200, 1765, &even},
        {"one line of 8 points at 1200 dots per inch", SectionKind::ReportHeader, kSamplePage.width(),
         kSamplePage.height(), 1, 1200, 1765, &eleven, false},
    };
    const std::pair<SectionKind, QString> bands[] = {
        {SectionKind::ReportHeader, QStringLiteral("报表头")},
        {SectionKind::PageHeader, QStringLiteral("页眉")},
        {SectionKind::PageFooter, QStringLiteral("页脚")},
        {SectionKind::ReportFooter, QStringLiteral("报表尾")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString& text = c.text ? *c.text : model;
        ReportLayout layout;
        layout.name = QStringLiteral("prtModel");
        layout.width = 6000;
        layout.font = {QStringLiteral("宋体"), 9, false};
        for (const auto& [kind, marker] : bands) {
            std::vector<ReportControl> controls{Label(0, 0, 3000, 300, marker)};
            if (kind == c.band)
                controls = {Label(0, 0, c.width, 300, text), Label(0, 300, 3000, 300, QStringLiteral("其下"))};
            layout.sections.emplace_back(marker, kind, 600, controls);
        }
        Report report(layout);
        report.SetFitToPaper(true);
        report.SetShrinkToFit(c.shrink);
        const QSizeF paper(c.paperWidth, c.paperHeight);
        const double scale = ReportRun(report, paper, kNow).Scale();
        if (c.paperWidth < layout.width || c.shrink < 1) {
            EXPECT_LT(scale, 1);
        }
        const Pages pages = RecordPages(report, paper, kNow, c.dpi);
        ASSERT_EQ(pages.size(), 1u);

        QString drawn;
        double first = 1e9, last = -1, below = -1;
        int lines = 0;
        std::vector<double> others;
        for (const auto& item : pages[0]->Items()) {
            if (item.text == QStringLiteral("其下")) {
                below = item.at.y();
            } else if (std::any_of(std::begin(bands), std::end(bands), [&](const auto& b) { return b.second == item.text; })) {
                others.push_back(item.at.y());
            } else {
                drawn += item.text;
                ++lines;
                first = std::min(first, item.at.y());
                last = std::max(last, item.at.y());
                EXPECT_GE(item.font.pointSizeF() * scale, 8 - 1e-6) << item.text.toStdString();
            }
        }
        EXPECT_EQ(drawn.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        if (!c.wraps) {
            EXPECT_EQ(lines, 1) << "a text its band has not grown for wrapped";
            continue;
        }
        ASSERT_GT(lines, 1) << "wrapped";
        // What lies below keeps a line's room under the last line.
        EXPECT_GT(below - last, 0.9 * (last - first) / (lines - 1)) << "the band has not grown for its lines";
        for (double y : others)
            EXPECT_TRUE(y < first - 60 * scale * c.dpi / 1440 || y > last) << "another band's text among its lines";
    }
}

// Labels on two lines of a band, each too wide for its box: each line of
// them grows by what its own labels need, so that the first one's lines end
// above the second one's, and what lies below both moves under them.
TEST(ReportGeometry, WrappedLabelsOnTwoLinesOfABandKeepToTheirOwnLines) {
    const QString upper = QStringLiteral("华东汽车运输集团有限公司第三分公司车辆维修管理部");
    const QString lower = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警");
    ReportLayout layout;
    layout.name = QStringLiteral("prtLines");
    layout.width = 6000;
    layout.font = {QStringLiteral("宋体"), 9, false};
    layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, 900,
                                 std::vector<ReportControl>{Label(0, 0, 1500, 300, upper), Label(0, 300, 1500, 300, lower),
                                                            Label(0, 600, 3000, 300, QStringLiteral("其下"))});
    Report report(layout);
    const Pages pages = RecordPages(report, kSamplePage);
    ASSERT_EQ(pages.size(), 1u);
    double upperLast = -1, lowerFirst = 1e9, lowerLast = -1, below = -1;
    for (const auto& item : pages[0]->Items()) {
        if (item.text == QStringLiteral("其下")) below = item.at.y();
        else if (upper.contains(item.text)) upperLast = std::max(upperLast, item.at.y());
        else if (lower.contains(item.text)) {
            lowerFirst = std::min(lowerFirst, item.at.y());
            lowerLast = std::max(lowerLast, item.at.y());
        }
    }
    ASSERT_GE(upperLast, 0);
    ASSERT_GE(lowerLast, 0);
    EXPECT_GT(lowerFirst, upperLast) << "the second line's label among the first one's lines";
    EXPECT_GT(below, lowerLast);
}

// A figure wider than its box, in a label and in a detail field, is never
// cut nor printed as #: it prints smaller, down to 8 points, and past that
// it wraps over lines as a text does, every digit printed, its row and band
// grown for its lines: before its decimal point when its whole part holds a
// line.
TEST(ReportGeometry, AFigureTooWideForItsBoxPrintsSmallerOrWrapsWhole) {
    const QString figure = QStringLiteral("132797.82");
    const struct {
        const char* what;
        int width;   // twips of the label and the field
        bool oneLine;
        const char* firstLine;   // of the field's, when it wraps before its point
    } cases[] = {
        {"a little too wide: smaller", 760, true, nullptr},
        {"too wide: wrapped before its point", 600, false, "132797"},
        {"far too wide: wrapped", 400, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportLayout layout;
        layout.name = QStringLiteral("prtFigures");
        layout.width = 6000;
        layout.font = {QStringLiteral("宋体"), 9, false};
        layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, 300,
                                     std::vector<ReportControl>{Label(0, 0, c.width, 240, figure).Right()});
        layout.sections.emplace_back(
            QStringLiteral("Section1"), SectionKind::Detail, 300,
            std::vector<ReportControl>{Field(QStringLiteral("txtAmount"), QStringLiteral("curAmount"), 0, 0, c.width, 240).Right()});
        Report report(layout);
        auto rows = qdb::NewRecordset();
        rows->AppendField(QStringLiteral("curAmount"), qdb::FieldType::Text);
        for (int k = 0; k < 2; ++k) {
            rows->AddNew();
            rows->SetValue(0, qv::Variant(figure));
            rows->Update();
        }
        report.SetDataSource(rows);
        const Pages pages = RecordPages(report);
        ASSERT_EQ(pages.size(), 1u);
        // The label's lines, then each row's: every one the whole figure.
        std::vector<std::vector<double>> figures(1);
        QString shown;
        for (const auto& item : pages[0]->Items()) {
            SCOPED_TRACE(item.text.toStdString());
            EXPECT_FALSE(item.text.contains(u'#'));
            EXPECT_GE(item.font.pointSizeF(), 8 - 1e-6);
            EXPECT_LE(QFontMetricsF(item.font, pages[0].get()).horizontalAdvance(item.text), c.width + 0.5);
            shown += item.text;
            figures.back().push_back(item.at.y());
            if (shown == figure) {
                shown.clear();
                figures.emplace_back();
            }
        }
        figures.pop_back();
        ASSERT_EQ(figures.size(), 3u) << "the figure whole in the label and in each row";
        for (const std::vector<double>& lines : figures) EXPECT_EQ(lines.size() == 1, c.oneLine);
        if (c.firstLine) {
            const QStringList texts = pages[0]->Texts();
            EXPECT_EQ(texts.count(QString::fromLatin1(c.firstLine)), 3) << qPrintable(texts.join(u'|'));
        }
        if (c.oneLine) {
            EXPECT_NEAR(figures[2][0] - figures[1][0], 300, 1) << "the row has grown";
            EXPECT_NEAR(figures[1][0] - figures[0][0], 300, 1) << "the band has grown";
        } else {
            // Each row below the lines of the one above.
            EXPECT_GT(figures[2][0], figures[1].back());
            EXPECT_GT(figures[1][0], figures[0].back());
        }
    }
}

// Detail fields that overlap as a sheet's columns are declared (a title
// field under the code and name columns, a name field past the unit's):
// each text keeps to the room before the next text of its row or the next
// rule, a long name wraps there in its own column, a figure prints smaller
// rather than touch the one beside it; a field whose neighbours are empty
// keeps its whole width.
TEST(ReportGeometry, ADetailTextKeepsToTheRoomItsNeighboursLeaveIt) {
    ReportLayout layout;
    layout.name = QStringLiteral("prtColumns");
    layout.width = 10125;
    layout.font = {QStringLiteral("宋体"), 9, false};
    const char* fields[] = {"col1", "col2", "col3", "col4", "col5", "col6", "col7"};
    const int left[] = {105, 750, 2385, 5010, 5925, 6855, 7740};
    const int width[] = {3705, 1635, 3540, 930, 930, 885, 2325};
    std::vector<ReportControl> detail{Box(0, 0, 10125, 345), VLine(9600, 0, 345)};
    for (int i = 0; i < 7; ++i)
        detail.push_back(Field(QStringLiteral("txt") + QLatin1String(fields[i]), QLatin1String(fields[i]), left[i], 60,
                               width[i], 240));
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, 345, std::move(detail));
    const QString title = QStringLiteral("[ --- 配件领用明细 --- ]");
    const QString name = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器线束");
    // Over an empty unit: as far as the price's column.
    const QString labour = QStringLiteral("发动机正时皮带及张紧轮水泵总成更换含防冻液加注与系统排气检测");
    const std::vector<QStringList> table{
        {title, {}, {}, {}, {}, {}, {}},
        {QStringLiteral("1"), QStringLiteral("RK20241200"), name, QStringLiteral("套"), QStringLiteral("49382.7150"),
         QStringLiteral("2"), QStringLiteral("98765.43")},
        // The last column runs into a rule.
        {QStringLiteral("2"), {}, labour, {}, {}, QStringLiteral("合计："), QStringLiteral("1234567890123.45")},
    };
    auto rows = qdb::NewRecordset();
    for (const char* f : fields) rows->AppendField(QLatin1String(f), qdb::FieldType::Text);
    for (const QStringList& row : table) {
        rows->AddNew();
        for (int i = 0; i < 7; ++i) rows->SetValue(i, qv::Variant(row[i]));
        rows->Update();
    }
    Report report(layout);
    report.SetDataSource(rows);
    const Pages pages = RecordPages(report);
    ASSERT_EQ(pages.size(), 1u);
    const TextRecorder& page = *pages[0];
    struct Drawn {
        QString text;
        QRectF box;   // twips: the page is drawn at 1440 dots per inch
        double points;
    };
    std::vector<Drawn> drawn;
    QString names, labours;
    for (const auto& item : page.Items()) {
        const QFontMetricsF m(item.font, &page);
        drawn.push_back({item.text, QRectF(item.at.x(), item.at.y() - m.ascent(), m.horizontalAdvance(item.text), m.height()),
                         item.font.pointSizeF()});
        if (name.contains(item.text)) names += item.text;
        if (labour.contains(item.text)) labours += item.text;
    }
    EXPECT_EQ(names, name) << "whole";
    EXPECT_EQ(labours, labour) << "whole";
    double labourRight = 0;
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.text.toStdString());
        EXPECT_GE(d.points, 8 - 1e-6);
        if (d.text == title) {
            EXPECT_DOUBLE_EQ(d.points, 9) << "over empty neighbours, at its own size";
        }
        if (name.contains(d.text)) {
            EXPECT_LE(d.box.right(), 1440 + 5010 - 40) << "clear of the unit";
        }
        if (labour.contains(d.text)) {
            EXPECT_LE(d.box.right(), 1440 + 5925 - 40) << "clear of the price";
            labourRight = std::max(labourRight, d.box.right());
        }
        EXPECT_LE(d.box.right(), 1440 + 9600 - 40) << "clear of the rule";
        for (const Drawn& e : drawn) {
            if (&d == &e || e.box.left() < d.box.left()) continue;
            const bool sameLine = d.box.top() < e.box.bottom() - 1 && e.box.top() < d.box.bottom() - 1;
            if (sameLine) {
                EXPECT_LE(d.box.right(), e.box.left() - 40) << "touches " << e.text.toStdString();
            }
        }
    }
    EXPECT_GT(labourRight, 1440 + 5010) << "an empty unit's room left unused";
}

TEST(ReportGeometry, LayoutAndMarginsWiderOrTallerThanThePrintablePageIsError173) {
    // The sample page is 15840 twips wide and 14400 high; the layout's margins 1440 each.
    const struct {
        const char* what;
        int width;
        int leftMargin;
        int rightMargin;
        QPageLayout page;
        int detailHeight;
        int rows;
        bool fits;
    } cases[] = {
        {"sample", 10125, 1440, 1440, SamplePage(), 345, 3, true},
        {"exactly the printable width", 12960, 1440, 1440, SamplePage(), 345, 3, true},
        {"one twip wider", 12961, 1440, 1440, SamplePage(), 345, 3, false},
        {"margins 1000 and 0", 14840, 1000, 0, SamplePage(), 345, 3, true},
        {"margins 1000 and 0, one twip wider", 14841, 1000, 0, SamplePage(), 345, 3, false},
        {"A4 portrait is too narrow", 10125, 1440, 1440, A4(), 345, 3, false},
        {"A4 landscape", 10125, 1440, 1440, A4(QPageLayout::Landscape), 345, 3, true},
        {"printer's unprintable edge counts",
         12960, 1440, 1440,
         QPageLayout(SamplePage().pageSize(), QPageLayout::Landscape, QMarginsF(5, 0, 0, 0), QPageLayout::Millimeter), 345,
         3, false},
        {"a detail taller than the page", 10125, 1440, 1440, SamplePage(), 12000, 3, false},
        {"a detail taller than the page, no rows", 10125, 1440, 1440, SamplePage(), 12000, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportLayout layout = SampleLayout();
        layout.width = c.width;
        layout.sections[2] = ReportSection(QStringLiteral("Section1"), SectionKind::Detail, c.detailHeight,
                                           {Field(QStringLiteral("txtID"), QStringLiteral("ID"), 60, 60, 1080, 240)});
        Report report(layout);
        report.SetLeftMargin(c.leftMargin);
        report.SetRightMargin(c.rightMargin);
        report.SetDataSource(SampleRows(c.rows));
        ErrorLog log;
        Listen(report, log);
        const int pages = report.RenderPages(c.page, 48, [](int, const QImage&) {});
        EXPECT_EQ(pages > 0, c.fits);
        EXPECT_EQ(log.calls, c.fits ? 0 : 1);
        if (!c.fits) {
            EXPECT_EQ(log.number, ErrPaperTooSmall);
            EXPECT_EQ(log.jobType, JobPrint);
            EXPECT_FALSE(log.description.isEmpty());
        }
    }
}

TEST(ReportGeometry, SamplePagesAsPngForReview) {
    auto report = SampleReport(26);
    const QStringList paths =
        SavePngPages(*report, SamplePage(), 96, QStringLiteral(QORVANE_ARTEFACT_DIR), QStringLiteral("report-sample"));
    ASSERT_EQ(paths.size(), 2);
    const QImage last(paths.last());
    ASSERT_EQ(last.size(), QSize(1056, 960));   // 11 × 10 inches
    // The page footer's rule, 30 twips into the footer band, at the foot of the page.
    const double footerRule = (1440 + 14400 - 2 * 1440 - SamplePageFooterHeight + 30) / 15.0;
    EXPECT_NEAR(RuleCentre(last, true, 500, static_cast<int>(footerRule) - 4, static_cast<int>(footerRule) + 4), footerRule, 1);
}

TEST(ReportGeometry, TextsAreDrawnInTheMappedFaceAtTheirDeclaredSizeAndStyle) {
    auto report = SampleReport(1);
    const Pages pages = RecordPages(*report);
    auto fontOf = [&](const QString& text) {
        for (const auto& item : pages[0]->Items())
            if (item.text == text) return item.font;
        ADD_FAILURE() << text.toStdString() << " not drawn";
        return QFont();
    };
    const struct {
        const char* text;
        const char* family;   // as the layout names it
        double points;
        bool bold;
        bool underline;
    } cases[] = {
        {"配件清单", "黑体", 15, false, false},   // its own face and size
        {"张三", "宋体", 9, true, false},          // the report's face, bold
        {"备注行", "宋体", 9, false, true},
        {"配件 1", "宋体", 9, false, false},       // a text field in the report's font
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QFont font = fontOf(QString::fromUtf8(c.text));
        EXPECT_EQ(QFontInfo(font).family(), qv::ui::MapFontFamily(QString::fromUtf8(c.family)));
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.underline(), c.underline);
    }
}
