// A sheet laid out on paper: page counts, what each page draws and where,
// and printing page ranges to PDF.

#include "platform/print/SheetPages.h"
#include "tests/print/FixtureSheet.h"
#include "tests/support/PrinterScript.h"
#include "tests/support/TestSupport.h"

#include "platform/ui/CjkFont.h"
#include "platform/value/ValueError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv::print;
using qv::test::DrawnText;
using qv::test::FixtureSheet;
using qv::test::TextRecorder;

// One inch all round: on A4 the grid gets 9026 by 13958 twips. With rows of
// 1000 and columns of 2000 twips a portrait page holds the header row and
// 12 rows in 4 columns; a landscape page 8 rows in 6 columns.
PageSetup InchMargins() {
    PageSetup setup;
    setup.topMargin = setup.bottomMargin = setup.leftMargin = setup.rightMargin = 1440;
    return setup;
}

FixtureSheet Sheet(int rows, int cols) { return FixtureSheet(rows, cols, 2000, 1000); }

TEST(SheetPages, PageCounts) {
    struct Case {
        const char* name;
        int rows, cols;
        void (*change)(FixtureSheet&, PageSetup&, QPrinter&);
        int pages;
    };
    auto none = [](FixtureSheet&, PageSetup&, QPrinter&) {};
    const std::vector<Case> cases = {
        {"empty grid", 0, 3, none, 1},
        {"no columns either", 0, 0, none, 1},
        {"12 rows fill one page", 12, 4, none, 1},
        {"the 13th row starts page 2", 13, 4, none, 2},
        {"24 rows", 24, 4, none, 2},
        {"25 rows", 25, 4, none, 3},
        {"a page break before row 5", 12, 4, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.breaks = {5}; }, 2},
        {"a break before the first row makes no empty page", 12, 4,
         [](FixtureSheet& s, PageSetup&, QPrinter&) { s.breaks = {1}; }, 1},
        {"breaks and overflow", 20, 4, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.breaks = {3, 4}; }, 4},
        {"a hidden row takes no room", 13, 4, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.hiddenRows = {7}; }, 1},
        {"a fifth column goes on further pages", 12, 5, none, 2},
        {"a hidden column takes no room", 12, 5, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.hiddenCols = {2}; }, 1},
        {"a column of width 0 takes no room", 12, 5, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.widths[3] = 0; }, 1},
        {"rows and columns overflow", 13, 5, none, 4},
        {"a column wider than the page has a page of its own", 1, 3,
         [](FixtureSheet& s, PageSetup&, QPrinter&) { s.widths[2] = 20000; }, 3},
        {"the row-header column takes room", 12, 4, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.rowHeaders = true; }, 2},
        {"without the header row 13 rows fit", 13, 4, [](FixtureSheet& s, PageSetup&, QPrinter&) { s.colHeaders = false; }, 1},
        {"landscape by the grid", 13, 5, [](FixtureSheet&, PageSetup& p, QPrinter&) { p.orientation = 2; }, 2},
        {"landscape by the job", 13, 5,
         [](FixtureSheet&, PageSetup&, QPrinter& j) { j.setPageOrientation(QPageLayout::Landscape); }, 2},
        {"the grid's portrait wins over a landscape job", 13, 5,
         [](FixtureSheet&, PageSetup& p, QPrinter& j) {
             j.setPageOrientation(QPageLayout::Landscape);
             p.orientation = 1;
         },
         4},
        {"landscape: the 9th row starts page 2", 9, 6, [](FixtureSheet&, PageSetup& p, QPrinter&) { p.orientation = 2; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSheet sheet = Sheet(c.rows, c.cols);
        PageSetup setup = InchMargins();
        QPrinter job;
        qv::test::PdfJob(job);
        c.change(sheet, setup, job);
        SheetPages pages(sheet, setup, job);
        EXPECT_EQ(pages.pageCount(), c.pages);
    }
}

// Pages run across first: the pages across of one stretch of rows follow
// each other, then the next stretch of rows.
TEST(SheetPages, PagesRunAcrossThenDownAndFindTheirCells) {
    FixtureSheet sheet = Sheet(13, 5);
    PageSetup setup = InchMargins();
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    ASSERT_EQ(pages.pageCount(), 4);
    EXPECT_EQ(pages.pageRows(2), pages.pageRows(1));
    EXPECT_EQ(pages.pageRows(3), (std::vector<int>{0, 13}));
    EXPECT_EQ(pages.pageCols(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pages.pageCols(2), (std::vector<int>{5}));
    EXPECT_EQ(pages.pageCols(3), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pages.pageOfCell(5, 13), 4);
    EXPECT_EQ(pages.pageOfCell(1, 12), 1);
    EXPECT_EQ(pages.pageOfCell(5, 1), 2);
    EXPECT_EQ(pages.pageOfCell(1, 13), 3);
    sheet.hiddenRows = {13};
    EXPECT_EQ(pages.pageCount(), 4);   // the layout waits for refresh
    pages.refresh();
    EXPECT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.pageOfCell(1, 13), 1);   // not printed

    // A block prints only its cells.
    pages.setBlock(QRect(2, 3, 2, 4));
    pages.refresh();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.pageRows(1), (std::vector<int>{0, 3, 4, 5, 6}));
    EXPECT_EQ(pages.pageCols(1), (std::vector<int>{2, 3}));
}

// Texts of one page drawn at 15 twips to the pixel.
std::vector<DrawnText> Texts(const SheetPages& pages, int page) {
    TextRecorder device(pages.paperSize().toSize() / 15);
    QPainter painter(&device);
    painter.scale(1 / 15.0, 1 / 15.0);
    pages.drawPage(painter, page);
    painter.end();
    return device.texts();
}

QString Joined(const std::vector<DrawnText>& texts) {
    QString all;
    for (const DrawnText& t : texts) all += t.text + QLatin1Char('|');
    return all;
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const QString& text) {
    for (const DrawnText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

QImage Render(const SheetPages& pages, int page) {
    QImage image(pages.paperSize().toSize() / 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / 15.0, 1 / 15.0);
    pages.drawPage(painter, page);
    painter.end();
    return image;
}

// A heading of a report printing its rows whole wraps: all its lines print
// in a row grown as tall as they are, three lines at most, a longer one
// keeping its start and its end with "…" between; one that fits its row keeps to the middle
// of it. So for a heading of several lines of its own (a cross table's). A
// body cell's text wraps over all its lines. Every line, whichever side of
// its row the cell keeps to, lies inside the row with the cell's padding
// above and below.
TEST(SheetPages, AWrappedHeadingPrintsItsLinesInARowAsTallAsThey) {
    const Qt::Alignment top = Qt::AlignHCenter | Qt::AlignTop, middle = Qt::AlignHCenter | Qt::AlignVCenter,
                        bottom = Qt::AlignHCenter | Qt::AlignBottom;
    const struct {
        QString text;
        bool multiLine;
        QStringList lines;   // as printed
        int row = 0;         // 0 the heading, 1 a body cell
        Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    } cases[] = {
        {QStringLiteral("变速箱换挡冲击伴随异响"), true, {QStringLiteral("变速箱"), QStringLiteral("换…伴"), QStringLiteral("随异响")}},
        {QStringLiteral("变速箱换挡冲击伴随异响"), false, {QStringLiteral("变速箱"), QStringLiteral("换…伴"), QStringLiteral("随异响")}},
        {QStringLiteral("发动机系统深度检修"), true, {QStringLiteral("发动机"), QStringLiteral("系统深"), QStringLiteral("度检修")}},
        {QStringLiteral("发动机系统深度检修"), false, {QStringLiteral("发动机"), QStringLiteral("系统深"), QStringLiteral("度检修")}},
        {QStringLiteral("变速"), true, {QStringLiteral("变速")}},
        {QStringLiteral("发动机系统深度检修"), true, {QStringLiteral("发动机"), QStringLiteral("系统深"), QStringLiteral("度检修")}, 0, top},
        {QStringLiteral("发动机系统深度检修"), false, {QStringLiteral("发动机"), QStringLiteral("系统深"), QStringLiteral("度检修")}, 0, bottom},
        {QStringLiteral("变速箱换挡冲击伴随异响"), false,
         {QStringLiteral("变速箱"), QStringLiteral("换挡冲"), QStringLiteral("击伴随"), QStringLiteral("异响")}, 1, top},
        {QStringLiteral("变速箱换挡冲击伴随异响"), true,
         {QStringLiteral("变速箱"), QStringLiteral("换挡冲"), QStringLiteral("击伴随"), QStringLiteral("异响")}, 1, middle},
        {QStringLiteral("变速箱换挡冲击伴随异响"), false,
         {QStringLiteral("变速箱"), QStringLiteral("换挡冲"), QStringLiteral("击伴随"), QStringLiteral("异响")}, 1, bottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in row " + std::to_string(c.row) + " aligned " + std::to_string(int(c.alignment)));
        FixtureSheet sheet(1, 1, 600, 300);   // three characters to a line
        sheet.texts[{1, 0}] = c.row == 0 ? c.text : QStringLiteral("H");
        sheet.texts[{1, 1}] = c.row == 1 ? c.text : QStringLiteral("1");
        sheet.looks[{1, c.row}].multiLine = c.multiLine;
        sheet.looks[{1, c.row}].alignment = c.alignment;
        QPrinter job;
        qv::test::PdfJob(job);
        PageSetup setup = InchMargins();
        setup.rowsWhole = true;
        const SheetPages pages(sheet, setup, job);
        QStringList lines;
        const QFontMetricsF metrics(TwipsFont(QFont(QStringLiteral("宋体"), 9)));
        const double rowTop = pages.gridArea().top() + (c.row == 1 ? pages.rowHeight(0) : 0);
        const double rowBottom = rowTop + pages.rowHeight(c.row);
        for (const DrawnText& t : Texts(pages, 1))
            if (t.text != QLatin1String("1") && t.text != QLatin1String("H")) {
                lines << t.text;
                // Every line inside its row, grown for them, clear of its rules.
                EXPECT_GE(t.at.y() * 15 - metrics.ascent(), rowTop + CellTextPadding - 1) << t.text.toStdString();
                EXPECT_LE(t.at.y() * 15 + metrics.descent(), rowBottom - CellTextPadding + 1) << t.text.toStdString();
            }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(pages.rowHeight(c.row) > 300, c.lines.size() > 1);
    }
}

// Headings that would print alike, cut to the same first lines, keep what
// tells them apart: cut in the middle, each keeps its end; where even so
// they would print alike, their columns grow until each prints whole. A heading
// cut alone, or two of one text, keep their columns. On pages across, a
// page's columns take the room it has to spare before a heading is cut.
TEST(SheetPages, HeadingsThatWouldPrintAlikeKeepWhatTellsThemApart) {
    {
        FixtureSheet wide(3, 14, 1200, 300);
        for (int col = 1; col <= 14; ++col) {
            wide.texts[{col, 0}] = QStringLiteral("维修类型第%1类发动机系统深度检修保养全车").arg(QChar(u'甲' + col));
            for (int row = 1; row <= 3; ++row) wide.texts[{col, row}] = QStringLiteral("123456789.0%1").arg(row);
        }
        QPrinter job;
        qv::test::PdfJob(job);
        PageSetup setup = InchMargins();
        setup.rowsWhole = true;
        const SheetPages pages(wide, setup, job);
        ASSERT_GT(pages.pageCount(), 1);
        // The last page across holds fewer columns than the first: its own
        // columns' headings print whole.
        const std::vector<int> first = pages.pageCols(1), last = pages.pageCols(pages.pageCount());
        ASSERT_LT(last.size(), first.size());
        QString drawn;
        for (const DrawnText& t : Texts(pages, pages.pageCount())) drawn += t.text;
        for (int col : last)
            if (std::find(first.begin(), first.end(), col) == first.end()) {
                EXPECT_TRUE(drawn.contains(wide.texts[{col, 0}])) << col << " " << drawn.toStdString();
            }
    }

    FixtureSheet sheet(2, 4, 600, 300);   // three characters to a line
    sheet.texts[{1, 0}] = QStringLiteral("发动机系统深度检修甲类");
    sheet.texts[{2, 0}] = QStringLiteral("发动机系统深度检修乙类");
    sheet.texts[{3, 0}] = QStringLiteral("变速箱换挡冲击伴随异响");
    sheet.texts[{4, 0}] = QStringLiteral("变速箱换挡冲击伴随异响");
    QPrinter job;
    qv::test::PdfJob(job);
    PageSetup setup = InchMargins();
    setup.rowsWhole = true;
    const SheetPages pages(sheet, setup, job);
    QString drawn;
    for (const DrawnText& t : Texts(pages, 1)) drawn += t.text;
    // Cut in the middle, each keeps the end that tells it apart.
    EXPECT_TRUE(drawn.contains(QStringLiteral("甲类"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("乙类"))) << drawn.toStdString();
    EXPECT_EQ(pages.colWidth(3), 600);
    EXPECT_EQ(pages.colWidth(4), 600);
}

TEST(SheetPages, HeaderAndFooterPartsLandLeftCentreAndRightInsideTheMargins) {
    FixtureSheet sheet = Sheet(20, 3);
    PageSetup setup = InchMargins();
    // As the grid wrapper composes them.
    const QString tf = QStringLiteral("/fn\"黑体\"/fz\"14.25\"/fb0/fi0/fu0/fk0");
    const QString ef = QStringLiteral("/fn\"宋体\"/fz\"9.75\"/fb0/fi0/fu0/fk0");
    setup.header = tf + QStringLiteral("/l左标题") + tf + QStringLiteral("/c中间标题") + ef + QStringLiteral("/r右标题/n/n") +
                   ef + "/l" + ef + "/c" + ef + QStringLiteral("/r第 /p 页 共 2 页/n");
    setup.footer = ef + QStringLiteral("/l左脚") + ef + QStringLiteral("/c中脚") + ef + QStringLiteral("/r第 /p 页,共 2 页/n");
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    ASSERT_EQ(pages.pageCount(), 2);
    const QSizeF paper = pages.paperSize() / 15;
    const double left = 96, right = paper.width() - 96, top = 96, bottom = paper.height() - 96;

    const std::vector<DrawnText> texts = Texts(pages, 2);
    const QString all = Joined(texts);
    SCOPED_TRACE(all.toStdString());
    // No print code is ever drawn as text; "/p" became the page number.
    for (const char* code : {"/f", "/l", "/c", "/r", "/n", "/p"}) EXPECT_FALSE(all.contains(QLatin1String(code)));
    EXPECT_TRUE(QString(all).remove(QLatin1Char('|')).contains(QStringLiteral("第 2 页 共 2 页")));
    EXPECT_TRUE(QString(all).remove(QLatin1Char('|')).contains(QStringLiteral("第 2 页,共 2 页")));

    const DrawnText* l = Find(texts, QStringLiteral("左标题"));
    const DrawnText* c = Find(texts, QStringLiteral("中间标题"));
    const DrawnText* r = Find(texts, QStringLiteral("右标题"));
    const DrawnText* footer = Find(texts, QStringLiteral("左脚"));
    ASSERT_TRUE(l && c && r && footer);
    auto width = [](const char* family, double points, const QString& text) {
        const QFont font = qv::ui::MakeFont(QString::fromUtf8(family), points);
        return QFontMetricsF(TwipsFont(font)).horizontalAdvance(text) / 15;
    };
    EXPECT_NEAR(l->at.x(), left, 0.01);
    EXPECT_NEAR(c->at.x() + width("黑体", 14.25, c->text) / 2, paper.width() / 2, 0.01);
    EXPECT_NEAR(r->at.x() + width("宋体", 9.75, r->text), right, 0.01);
    // The header inside the top margin's edge and above the grid; the
    // footer above the bottom margin and below the grid.
    EXPECT_GT(l->at.y(), top);
    EXPECT_LT(l->at.y(), pages.gridArea().top() / 15);
    EXPECT_GT(footer->at.y(), pages.gridArea().bottom() / 15);
    EXPECT_LE(footer->at.y(), bottom);

    // The same on paper: ink in the left, middle and right of the title line.
    const QImage image = Render(pages, 1);
    auto inkIn = [&](int x1, int x2) {
        for (int y = int(top); y < int(l->at.y()) + 2; ++y)
            for (int x = x1; x < x2; ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(int(left), int(left) + 20));
    EXPECT_TRUE(inkIn(int(paper.width() / 2) - 10, int(paper.width() / 2) + 10));
    EXPECT_TRUE(inkIn(int(right) - 20, int(right)));
    EXPECT_FALSE(inkIn(int(left) + 120, int(paper.width() / 2) - 60));
}

// Left, centre and right parts each wider than a third of the line: the
// centre wraps in the middle third, and each side in what is left beside
// it, so no part reaches into another's room.
TEST(SheetPages, ThreePartsThatMeetShareTheLineByThirds) {
    FixtureSheet sheet = Sheet(5, 3);
    PageSetup setup = InchMargins();
    const QString ef = QStringLiteral("/fn\"宋体\"/fz\"9.75\"/fb0/fi0/fu0/fk0");
    const QString left(24, QChar(u'甲')), centre(24, QChar(u'乙')), right(24, QChar(u'丙'));
    setup.header = ef + QStringLiteral("/l") + left + ef + QStringLiteral("/c") + centre + ef + QStringLiteral("/r") + right +
                   QStringLiteral("/n");
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    const QSizeF paper = pages.paperSize() / 15;
    const double x0 = 96, x1 = paper.width() - 96, third = (x1 - x0) / 3;
    const QFont font = qv::ui::MakeFont(QStringLiteral("宋体"), 9.75);
    const QFontMetricsF metrics(TwipsFont(font));
    const double glyph = metrics.horizontalAdvance(QStringLiteral("乙")) / 15;
    ASSERT_GT(24 * glyph, third * 1.2);

    // Each part's lines: where the leftmost starts, the rightmost ends, and the widest.
    struct Span {
        double from = 1e9, to = -1e9, widest = 0;
        QString text;
    } spans[3];
    for (const DrawnText& t : Texts(pages, 1)) {
        const int part = t.text.startsWith(u'甲') ? 0 : t.text.startsWith(u'乙') ? 1 : t.text.startsWith(u'丙') ? 2 : -1;
        if (part < 0) continue;
        const double w = metrics.horizontalAdvance(t.text) / 15;
        spans[part].from = std::min(spans[part].from, t.at.x());
        spans[part].to = std::max(spans[part].to, t.at.x() + w);
        spans[part].widest = std::max(spans[part].widest, w);
        spans[part].text += t.text;
    }
    EXPECT_EQ(spans[0].text, left);
    EXPECT_EQ(spans[1].text, centre);
    EXPECT_EQ(spans[2].text, right);
    // The centre within the middle third and filling it to a glyph.
    EXPECT_GE(spans[1].from, x0 + third - 0.01);
    EXPECT_LE(spans[1].to, x1 - third + 0.01);
    EXPECT_GT(spans[1].widest, third - glyph);
    // The sides from the margins to short of the middle third, each filling
    // what is left to a glyph and the gap between parts.
    EXPECT_NEAR(spans[0].from, x0, 0.01);
    EXPECT_LT(spans[0].to, x0 + third);
    EXPECT_GT(spans[0].widest, third - 2 * glyph);
    EXPECT_NEAR(spans[2].to, x1, 0.01);
    EXPECT_GT(spans[2].from, x1 - third);
    EXPECT_GT(spans[2].widest, third - 2 * glyph);
}

TEST(SheetPages, TheHeaderRowRepeatsAndHiddenColumnsAreAbsent) {
    FixtureSheet sheet = Sheet(14, 4);
    sheet.hiddenCols = {2};
    sheet.hiddenRows = {3};
    PageSetup setup = InchMargins();
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    ASSERT_EQ(pages.pageCount(), 2);

    const std::vector<DrawnText> page2 = Texts(pages, 2);
    const QString all = Joined(page2);
    SCOPED_TRACE(all.toStdString());
    EXPECT_EQ(all, QStringLiteral("H1|H3|H4|14,1|14,3|14,4|"));
    const DrawnText* h1 = Find(page2, QStringLiteral("H1"));
    const DrawnText* row = Find(page2, QStringLiteral("14,1"));
    const DrawnText* col3 = Find(page2, QStringLiteral("14,3"));
    ASSERT_TRUE(h1 && row && col3);
    EXPECT_LT(h1->at.y(), row->at.y());
    EXPECT_NEAR(row->at.y() - h1->at.y(), 1000 / 15.0, 0.5);
    // Column 3 stands where column 2 would have been.
    EXPECT_NEAR(col3->at.x() - row->at.x(), 2000 / 15.0, 0.5);

    const QString page1 = Joined(Texts(pages, 1));
    EXPECT_TRUE(page1.startsWith(QStringLiteral("H1|H3|H4|1,1|1,3|1,4|2,1|2,3|2,4|4,1|")));
    EXPECT_TRUE(page1.endsWith(QStringLiteral("13,4|")));
}

// A row printed whole across: a sheet wider than the page narrows its
// columns of texts first, at its own size, as far as each text wraps over
// three lines at most; past that it is drawn smaller, its 9-point type no
// smaller than 8 points, the columns narrowed to one width as far as
// their texts allow; past that its leading columns repeat beside every
// stretch of the others, so each page tells whose row it prints, and the
// type stays 8 points. The rows fall on pages alike across.
TEST(SheetPages, ARowStaysOnOnePageAcross) {
    const double least = ReadablePoints / 9;
    const struct {
        const char* what;
        int cols;
        QString first;   // the text of row 1 in every column ("" its own)
        double scale;    // 0: smaller, no smaller than reading size
        std::vector<std::vector<int>> across;   // the columns of each page across
        // The last column narrower on screen, with a text of its own.
        double lastWidth = 0;
        QString lastText = {};
        // The leading columns that repeat on every page across; with
        // `figures`, the columns past the first hold amounts.
        int lead = 2;
        bool figures = false;
    } cases[] = {
        {"one column too many: narrowed", 5, {}, 1, {{1, 2, 3, 4, 5}}},
        {"exactly the page", 4, {}, 1, {{1, 2, 3, 4}}},
        {"far wider: narrowed", 12, {}, 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
        {"far wider, Chinese texts wrap", 12, QStringLiteral("前轮盘式制动器摩擦片"), 0,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
        {"far wider, codes no narrower column holds: leading columns repeat", 12,
         QStringLiteral("ABCDEFGHIJKLMN1234"), least,
         {{1, 2, 3, 4, 5, 6}, {1, 2, 7, 8, 9, 10}, {1, 2, 11, 12}}},
        // Columns of amounts are the row's data: printed once each.
        {"far wider, a code beside columns of amounts: only the code repeats", 12, QStringLiteral("ABCDEFGHIJKLMN1234"),
         least, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 10, 11, 12}}, 0, {}, 1, true},
        // A column is never printed wider than the screen shows it, though
        // its code is wider still.
        {"far wider, a narrow column holding a longer code: no wider than on screen", 12,
         QStringLiteral("前轮盘式制动器摩擦片"), 0, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, 600,
         QStringLiteral("ABCDEFGHIJKLMN1234")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSheet sheet = Sheet(30, c.cols);
        if (!c.first.isEmpty())
            for (int col = 1; col <= c.cols; ++col) sheet.texts[{col, 1}] = c.first;
        if (c.figures)
            for (int col = 2; col <= c.cols; ++col)
                for (int row = 1; row <= 30; ++row) sheet.texts[{col, row}] = QStringLiteral("1234567%1.%2").arg(row % 10).arg(col);
        if (c.lastWidth > 0) {
            sheet.widths[c.cols] = c.lastWidth;
            sheet.texts[{c.cols, 1}] = c.lastText;
        }
        PageSetup setup = InchMargins();
        setup.rowsWhole = true;
        QPrinter job;
        qv::test::PdfJob(job);
        SheetPages pages(sheet, setup, job);
        if (c.scale > 0) EXPECT_NEAR(pages.gridScale(), c.scale, 0.002);
        else EXPECT_TRUE(pages.gridScale() >= least - 0.001 && pages.gridScale() < 1) << pages.gridScale();
        // Narrowed, the columns share the page's room alike; one narrower
        // keeps its own width.
        const double room = pages.gridArea().width() / pages.gridScale();
        const double shared = c.lastWidth > 0 ? std::min(2000.0, (room - c.lastWidth) / (c.cols - 1))
                                              : std::min(2000.0, room / c.cols);
        for (int col = 1; col <= c.cols && c.across.size() == 1; ++col)
            EXPECT_NEAR(pages.colWidth(col), col == c.cols && c.lastWidth > 0 ? c.lastWidth : shared, 1) << col;
        for (int col = 1; col <= c.cols; ++col) EXPECT_LE(pages.colWidth(col), sheet.colWidthTwips(col) + 0.5) << col;
        // A text its narrowed column does not hold wraps, drawn whole.
        if (!c.first.isEmpty()) {
            QString drawn;
            int lines = 0;
            for (const DrawnText& t : Texts(pages, 1))
                if (c.first.contains(t.text) && t.at.x() * 15 < 1440 + shared * pages.gridScale()) {
                    drawn += t.text;
                    ++lines;
                    EXPECT_GE(t.size * 15, ReadablePoints * 20 - 0.5) << "smaller than reading size on paper";
                }
            EXPECT_EQ(drawn, c.first);
            EXPECT_EQ(lines > 1, c.across.size() == 1);
            EXPECT_LE(lines, MostWrappedLines);
        }
        const int down = int(std::ceil(30 / std::floor((pages.gridArea().height() / pages.gridScale() - 1000) / 1000)));
        const int bands = int(c.across.size());
        ASSERT_EQ(pages.pageCount(), down * bands);
        // All pages across of a stretch of rows before the next stretch; each
        // page across says which it is and which columns it holds, the
        // leading ones aside.
        for (int band = 0; band < bands; ++band) {
            for (int p = 1; p <= down; ++p) {
                const int page = (p - 1) * bands + band + 1;
                EXPECT_EQ(pages.pageCols(page), c.across[size_t(band)]) << page;
                EXPECT_EQ(pages.pageRows(page), pages.pageRows((p - 1) * bands + 1)) << page;
                if (bands > 1) {
                    const std::vector<int>& cols = c.across[size_t(band)];
                    // Its place among all the job's pages, as the footer
                    // numbers them, the rows and the columns it holds.
                    const std::vector<int> rows = pages.pageRows(page);
                    const QString label = QStringLiteral("第%1页/共%2页  第%3～%4行  H%5～H%6")
                                              .arg(page)
                                              .arg(down * bands)
                                              .arg(rows[1])
                                              .arg(rows.back())
                                              .arg(cols[c.lead])
                                              .arg(cols.back());
                    // Above the grid, clear of its heading row.
                    QString said;
                    for (const DrawnText& t : Texts(pages, page))
                        if (t.at.y() * 15 < pages.gridArea().top()) said += t.text;
                    EXPECT_EQ(said, label) << page;
                } else {
                    EXPECT_FALSE(Joined(Texts(pages, page)).contains(QStringLiteral("页/共"))) << page;
                }
            }
            const int last = c.across[size_t(band)].back();
            EXPECT_EQ(pages.pageOfCell(last, 30), (down - 1) * bands + band + 1);
        }
        EXPECT_EQ(pages.pageOfCell(1, 1), 1);
        // The last page across prints row 30 under its own number.
        const QString texts = Joined(Texts(pages, pages.pageCount()));
        EXPECT_TRUE(texts.contains(QStringLiteral("|30,1|"))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("|") + sheet.cell(c.cols, 30).text + QStringLiteral("|"))) << texts.toStdString();
    }
}

// Columns by need: with widthsByNeed a column narrower than its texts on
// one line is widened first, so that a short text and a heading never wrap
// while the page, or a half empty column, has room; a long text wraps (over
// three lines at most where the page has room) in the room the others leave.
TEST(SheetPages, ColumnsShareThePageByWhatTheirTextsNeed) {
    const QString name = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方适用于大众帕萨特领驭迈腾速腾宝来高尔夫捷达桑塔纳途观途安夏朗");
    const struct {
        const char* what;
        bool byNeed;
        int cols;
        bool nameColumn;    // column 2 holds the long name in row 1
        bool shortWhole;    // 米其林 and 入库数量 each on one line
    } cases[] = {
        {"narrow columns beside a half empty one, by need: whole", true, 3, false, true},
        {"narrow columns beside a half empty one, as on screen: wrapped", false, 3, false, false},
        {"a long name wider than the page, by need: the short texts whole", true, 6, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSheet sheet = Sheet(3, c.cols);
        sheet.widths[1] = 500;
        sheet.widths[2] = c.nameColumn ? 2000 : 4000;
        sheet.texts[{1, 1}] = QStringLiteral("米其林");
        sheet.texts[{3, 0}] = QStringLiteral("入库数量");
        sheet.widths[3] = 600;
        for (int col = 1; col <= c.cols; ++col)
            for (int row = 1; row <= 3; ++row)
                if (!sheet.texts.count({col, row})) sheet.texts[{col, row}] = QStringLiteral("%1").arg(row);
        if (c.nameColumn) sheet.texts[{2, 1}] = name;
        PageSetup setup = InchMargins();
        setup.rowsWhole = true;
        setup.widthsByNeed = c.byNeed;
        QPrinter job;
        qv::test::PdfJob(job);
        SheetPages pages(sheet, setup, job);
        EXPECT_EQ(pages.gridScale(), 1);
        EXPECT_EQ(pages.pageCount(), 1);
        const std::vector<DrawnText> texts = Texts(pages, 1);
        for (const QString& whole : {QStringLiteral("米其林"), QStringLiteral("入库数量")}) {
            const bool one = std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == whole; });
            EXPECT_EQ(one, c.shortWhole) << whole.toStdString() << ": " << Joined(texts).toStdString();
        }
        if (c.nameColumn) {
            QString drawn;
            int lines = 0;
            for (const DrawnText& t : texts)
                if (name.contains(t.text) && t.text.size() > 1) drawn += t.text, ++lines;
            EXPECT_EQ(drawn, name);
            EXPECT_GE(lines, 2);
            EXPECT_LE(lines, MostWrappedLines);
            // Inside the page's width.
            double across = 0;
            for (int col = 1; col <= c.cols; ++col) across += pages.colWidth(col);
            EXPECT_LE(across, pages.gridArea().width() + 0.5);
        }
    }
}

// breaksWhole: the rows between two page breaks (a bill's page of lines)
// stay on one page, the grid drawn smaller where they must, its 9-point
// type no smaller than 8 points; past that they run on.
TEST(SheetPages, RowsBetweenBreaksStayOnOnePage) {
    const struct {
        const char* what;
        int every;      // a break before every so many rows, 28 rows in all
        double scale;   // 0: reading size
        int pages;
    } cases[] = {
        {"12 rows a page: as they are", 12, 1, 3},
        {"14 rows a page: smaller", 14, 13958.0 / 15000, 2},
        {"20 rows a page: no smaller than reading size, run on", 20, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSheet sheet = Sheet(28, 4);
        for (int row = 1 + c.every; row <= 28; row += c.every) sheet.breaks.insert(row);
        PageSetup setup = InchMargins();
        setup.rowsWhole = true;
        setup.breaksWhole = true;
        QPrinter job;
        qv::test::PdfJob(job);
        SheetPages pages(sheet, setup, job);
        EXPECT_NEAR(pages.gridScale(), c.scale > 0 ? c.scale : ReadablePoints / 9, 0.002);
        EXPECT_EQ(pages.pageCount(), c.pages);
        if (c.scale > 0) {
            // Each page starts at a break.
            for (int page = 2; page <= c.pages; ++page) EXPECT_EQ(sheet.breaks.count(pages.pageRows(page)[1]), 1u) << page;
        }
    }
}

TEST(SheetPages, LinesFollowBordersGridAndFrame) {
    FixtureSheet sheet = Sheet(3, 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) sheet.texts[{c, r}] = QString();
    sheet.looks[{2, 1}].right.style = BorderBlank;
    sheet.looks[{1, 2}].bottom = BorderSide{1, Qt::red};
    sheet.spans = {QRect(1, 3, 3, 1)};
    PageSetup setup = InchMargins();
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    const QImage image = Render(pages, 1);
    // Grid from (96, 96): columns of 133.3 pixels, rows of 66.7 pixels,
    // row 1 from 162.7 to 229.3.
    auto px = [&](double twipsX, double twipsY) { return image.pixelColor(int(twipsX / 15), int(twipsY / 15)); };
    const double x0 = 1440, y1 = 1440 + 1000;   // grid left, top of row 1
    const QColor grid = sheet.gridColor();
    EXPECT_EQ(px(x0 + 4000, y1 + 500), Qt::white) << "blank right side of (row 1, col 2)";
    EXPECT_EQ(px(x0 + 4000, y1 + 1500), grid) << "the grid line below it stays";
    EXPECT_EQ(px(x0 + 2000, y1 + 500), grid);
    EXPECT_EQ(px(x0 + 1000, y1 + 2000), Qt::red) << "a border of its own";
    EXPECT_EQ(px(x0 + 2000, y1 + 2500), Qt::white) << "no line inside a span";
    EXPECT_EQ(px(x0 + 4000, y1 + 2500), Qt::white);
    EXPECT_EQ(px(x0, y1 + 500), Qt::black) << "the frame";

    setup.printGrid = false;
    setup.printBorder = false;
    pages.refresh();
    const QImage bare = Render(pages, 1);
    EXPECT_EQ(bare.pixelColor(int((x0 + 2000) / 15), int((y1 + 500) / 15)), Qt::white);
    EXPECT_EQ(bare.pixelColor(int(x0 / 15), int((y1 + 500) / 15)), Qt::white);
    EXPECT_EQ(bare.pixelColor(int((x0 + 1000) / 15), int((y1 + 2000) / 15)), Qt::red);
}

TEST(SheetPages, ASpanDrawsItsTextOnceOverItsCells) {
    FixtureSheet sheet = Sheet(3, 4);
    sheet.texts[{2, 2}] = QStringLiteral("合并的一段长文字");
    sheet.spans = {QRect(2, 2, 3, 1)};
    PageSetup setup = InchMargins();
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    const std::vector<DrawnText> texts = Texts(pages, 1);
    const QString all = Joined(texts);
    EXPECT_EQ(all.count(QStringLiteral("合并的一段长文字")), 1);
    EXPECT_FALSE(all.contains(QStringLiteral("2,3")));
    EXPECT_TRUE(all.contains(QStringLiteral("2,1|合并的一段长文字|3,1")));
}

// A one-line text too wide for its cell is drawn smaller, down to 7 points
// on paper, in a grid drawn at its size or smaller; one still too wide at 7
// points wraps over lines of 7 points, its row grown to hold them and the
// rows below moved down.
TEST(SheetPages, ATextTooWideShrinksNoFurtherThanReadingSize) {
    const QString model = QStringLiteral("前轮盘式制动器摩擦片总成（陶瓷配方）");
    const struct {
        const char* what;
        QString text;
        int cols;        // of 1440 twips; more than the page holds draw the grid smaller
        bool wraps;
    } cases[] = {
        {"a little too wide: smaller", model.left(8), 2, false},
        {"far too wide: 8 points, wrapped", model, 2, true},
        {"in a grid drawn smaller: 8 points on paper", model, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSheet sheet(3, c.cols, 1440, 300);
        sheet.shrink = true;
        for (int col = 1; col <= c.cols; ++col)
            for (int row = 1; row <= 3; ++row) sheet.looks[{col, row}].shrinkToFit = true;
        sheet.texts[{1, 2}] = c.text;
        PageSetup setup = InchMargins();
        setup.fitWidth = true;
        QPrinter job;
        qv::test::PdfJob(job);
        SheetPages pages(sheet, setup, job);
        const double scale = pages.gridScale();
        EXPECT_EQ(scale < 1, c.cols > 6);
        const std::vector<DrawnText> texts = Texts(pages, 1);
        double least = 1e9;
        QString drawn;
        int lines = 0;
        for (const DrawnText& t : texts)
            if (c.text.contains(t.text)) {
                least = std::min(least, t.size * 15);   // twips on paper
                drawn += t.text;
                ++lines;
            }
        EXPECT_EQ(drawn, c.text) << "drawn whole";
        EXPECT_GE(least, qv::print::ReadableTextTwips - 0.5) << "below 8 points on paper";
        if (scale < 1) EXPECT_NEAR(least, qv::print::ReadableTextTwips, 1) << "the grid drawn at reading size";
        else EXPECT_LT(least, 180) << "not drawn smaller";
        EXPECT_EQ(lines > 1, c.wraps);
        const DrawnText* above = Find(texts, QStringLiteral("1,2"));
        const DrawnText* below = Find(texts, QStringLiteral("3,2"));
        ASSERT_TRUE(above && below);
        const double gap = (below->at.y() - above->at.y()) * 15 / scale;
        if (c.wraps) EXPECT_GT(gap, 600 + 40) << "the row has not grown";
        else EXPECT_NEAR(gap, 600, 1);
    }
}

// A figure too wide for its cell is never cut nor broken over lines: it
// prints smaller, down to 7 points, and past that as # (as a spreadsheet
// shows it), in a plain grid and in a row printed whole, which wraps texts.
TEST(SheetPages, AFigureTooWidePrintsSmallerOrAsHashesNeverCut) {
    const QString figure = QStringLiteral("132797.82");
    const struct {
        const char* what;
        double width;   // twips of the figure's column
        bool rowsWhole;
        bool whole;     // printed as itself, else as #
    } cases[] = {
        {"a little too wide: smaller", 800, false, true},
        {"a little too wide in a row printed whole", 800, true, true},
        {"far too wide: #", 500, false, false},
        {"far too wide in a row printed whole: #", 500, true, false},
        // Still a #, never an empty cell that reads as no figure.
        {"narrower than one #: #", 100, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSheet sheet(3, 2, 1440, 300);
        sheet.widths[2] = c.width;
        sheet.texts[{2, 3}] = figure;
        sheet.texts[{2, 1}] = sheet.texts[{2, 2}] = QString();   // the figure alone in its column
        sheet.looks[{2, 3}].figure = true;
        sheet.looks[{2, 3}].alignment = Qt::AlignRight | Qt::AlignVCenter;
        PageSetup setup = InchMargins();
        setup.rowsWhole = c.rowsWhole;
        QPrinter job;
        qv::test::PdfJob(job);
        SheetPages pages(sheet, setup, job);
        std::vector<DrawnText> drawn;
        for (const DrawnText& t : Texts(pages, 1))
            if (t.text.contains(u'#') || figure.contains(t.text)) drawn.push_back(t);
        ASSERT_EQ(drawn.size(), 1u) << "one line";
        const DrawnText& t = drawn.front();
        if (c.whole) {
            EXPECT_EQ(t.text, figure);
            EXPECT_GE(t.size * 15, qv::print::ReadableTextTwips - 0.5) << "below 8 points on paper";
            EXPECT_LT(t.size * 15, 180) << "not drawn smaller";
        } else {
            EXPECT_FALSE(t.text.isEmpty());
            EXPECT_EQ(t.text, QString(t.text.size(), u'#'));
        }
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(qRound(t.size * 15));
        if (t.text.size() > 1 || c.whole) {
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(t.text), c.width - 2 * qv::print::CellTextPadding + 1);
        }
    }
}

int PdfPages(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST(SheetPages, PrintsAPageRangeOnTheJob) {
    QTemporaryDir dir;
    FixtureSheet sheet = Sheet(13, 5);   // 4 pages
    PageSetup setup = InchMargins();
    setup.orientation = 2;               // 2 pages, turned
    QPrinter job;
    qv::test::PdfJob(job);
    SheetPages pages(sheet, setup, job);
    ASSERT_EQ(pages.pageCount(), 2);
    setup.orientation = 1;
    pages.refresh();
    ASSERT_EQ(pages.pageCount(), 4);
    struct Case {
        int first, last, printed;
    };
    int n = 0;
    for (const Case& c : {Case{1, 4, 4}, Case{2, 3, 2}, Case{3, 2, 2}, Case{3, 3, 1}, Case{0, 99, 4}, Case{7, 9, 1}}) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        const QString file = dir.filePath(QStringLiteral("p%1.pdf").arg(++n));
        job.setOutputFileName(file);
        PrintPages(pages, job, c.first, c.last);
        EXPECT_EQ(PdfPages(file), c.printed);
        // The job keeps its own layout.
        EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_FALSE(job.fullPage());
    }
}

TEST(SheetPages, PrintingWithoutAPrinterFails) {
    FixtureSheet sheet = Sheet(3, 3);
    PageSetup setup;
    QPrinter job;
    SheetPages pages(sheet, setup, job);
    {
        qv::test::PrinterScript none(false);
        EXPECT_TRUE(NoPrinterFor(job));
        EXPECT_THROW(PrintPages(pages, job, 1, 1), qv::ValueError);
        // A PDF job with a file to write has somewhere to go.
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(QDir::temp().filePath(QStringLiteral("never-written.pdf")));
        EXPECT_FALSE(NoPrinterFor(job));
    }
    job.setOutputFileName(QString());
    EXPECT_FALSE(NoPrinterFor(job));   // the tests' machine has one
}

} // namespace
