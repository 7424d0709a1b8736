// Page flow of the sample layout: where each band lands for row counts at
// the edges of a page, the page number texts, and the pages of a PDF.

#include "platform/report/ReportOutput.h"
#include "tests/report/ReportFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qrep;
using namespace qrep::test;

namespace {

// Positions in twips on the recorded page: the sample's margins are 1440.
constexpr double kLeft = 1440;
constexpr double kTop = 1440;
constexpr double kFooterTop = kTop + 14400 - 2 * 1440 - SamplePageFooterHeight;

// Where the page footer starts on a page of the given height.
double FooterTop(double pageHeight) { return kTop + pageHeight - 2 * 1440 - SamplePageFooterHeight; }

// The detail rows' IDs on a page, read from the txtID column under the page header.
std::vector<int> RowIds(const TextRecorder& page, double footerTop = kFooterTop) {
    std::vector<int> ids;
    for (const QString& t : page.TextsIn(kLeft + 60, kTop, kLeft + 1140, footerTop)) {
        bool number = false;
        const int id = t.toInt(&number);
        if (number) ids.push_back(id);
    }
    return ids;
}

int Count(const TextRecorder& page, const QString& text) {
    return static_cast<int>(page.Texts().count(text));
}

struct FlowCase {
    int rows;
    std::vector<int> rowsOnPage;   // detail rows on each page, in order
    int reportFooterPage;          // 1-based
    double pageHeight = kSamplePage.height();
    bool wrapped = false;          // every row's name wraps over several lines
};

// A name many times its field's width.
const QString kLongName = QStringLiteral("前轮盘式制动器摩擦片总成（陶瓷配方）").repeated(4);

// A page just high enough for the report header, the page header and 25
// rows above the page footer: the 25th row ends where the footer starts.
constexpr double kExactPage = 2 * 1440 + SampleReportHeight + SamplePageHeaderHeight + 25 * SampleDetailHeight
                              + SamplePageFooterHeight;

} // namespace

TEST(ReportFlow, BandsLandOnTheirPages) {
    const FlowCase cases[] = {
        {0, {0}, 1},             // no rows: header and footer bands only
        {1, {1}, 1},
        {21, {21}, 1},           // the report footer still fits under the last row
        {22, {21, 1}, 2},        // it no longer does: it takes the last row onto a page of its own
        {25, {24, 1}, 2},        // page 1 full
        {26, {25, 1}, 2},        // a page plus one
        {56, {25, 30, 1}, 3},    // page 2 full
        {57, {25, 31, 1}, 3},
        {25, {24, 1}, 2, kExactPage},   // the last row ends exactly where the page footer starts
        {26, {25, 1}, 2, kExactPage},
        // Page 1's only row with no room for the report footer under it:
        // the footer goes on alone, the row stays under the headings.
        {1, {1, 0}, 2, 6000},
        // Rows grown by their wrapped names fill more than a page: each ends
        // above the page footer.
        {40, {10, 12, 12, 6}, 4, kSamplePage.height(), true},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows on a page of " << c.pageHeight << (c.wrapped ? ", wrapped" : ""));
        auto report = SampleReport(c.rows);
        if (c.wrapped) {
            auto rows = report->DataSource();
            for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
                rows->SetValue(1, qv::Variant(kLongName));
                rows->Update();
            }
        }
        const Pages pages = RecordPages(*report, QSizeF(kSamplePage.width(), c.pageHeight));
        const double footerTop = FooterTop(c.pageHeight);
        const int count = static_cast<int>(pages.size());
        ASSERT_EQ(count, static_cast<int>(c.rowsOnPage.size()));

        int next = 1;
        for (int p = 0; p < count; ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1);
            const TextRecorder& page = *pages[static_cast<std::size_t>(p)];
            EXPECT_EQ(Count(page, QStringLiteral("配件清单")), p == 0 ? 1 : 0) << "report header on page 1 only";
            EXPECT_EQ(Count(page, QStringLiteral("序号")), 1) << "page header on every page";
            EXPECT_EQ(Count(page, QStringLiteral("备注:")), p + 1 == c.reportFooterPage ? 1 : 0);

            // The page footer, with its page number and count, at the foot of every page.
            const QString footer = QStringLiteral("第 %1 页 / 共 %2 页").arg(p + 1).arg(count);
            EXPECT_EQ(page.TextsIn(0, footerTop, 15840, c.pageHeight - 1440), QStringList{footer});

            std::vector<int> expected(static_cast<std::size_t>(c.rowsOnPage[static_cast<std::size_t>(p)]));
            for (int& id : expected) id = next++;
            EXPECT_EQ(RowIds(page, footerTop), expected);
        }
    }
}

TEST(ReportFlow, DetailRowsFollowThePageHeaderAtTheirHeight) {
    auto report = SampleReport(57);
    const Pages pages = RecordPages(*report);
    ASSERT_EQ(pages.size(), 3u);
    auto baselines = [](const TextRecorder& page) {
        std::vector<double> ys;
        for (const auto& item : page.Items())
            if (item.at.x() >= kLeft + 60 && item.at.x() < kLeft + 1140 && item.at.y() < kFooterTop &&
                item.text != QStringLiteral("序号"))
                ys.push_back(item.at.y());
        return ys;
    };
    const std::vector<double> first = baselines(*pages[0]);
    const std::vector<double> second = baselines(*pages[1]);
    ASSERT_EQ(first.size(), 25u);
    ASSERT_EQ(second.size(), 31u);
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_NEAR(first[i] - first[i - 1], SampleDetailHeight, 0.01);
    // Page 1's rows start under the report header and the page header; later pages' under the page header.
    EXPECT_NEAR(first[0] - second[0], SampleReportHeight, 0.01);
}

// A detail text wider than its field wraps within the field and its row
// grows to hold it, the rows after it moved down; a report footer's text of
// more lines than its box takes the room below it on the page instead of
// being drawn smaller.
TEST(ReportFlow, TextsWiderThanTheirBoxesGrowTheirBands) {
    const QString fault = QStringLiteral("前保险杠撞击变形，左前大灯破裂").repeated(3) + QStringLiteral("需更换总成");
    QString terms;
    for (int clause = 1; clause <= 11; ++clause)
        terms += QStringLiteral("%1. 客户须在约定时间内提车，逾期产生的停车费用及车内物品遗失责任由客户自行承担。\n").arg(clause);
    auto report = SampleReport(3);
    report->Sections(QStringLiteral("Section5")).Controls(QStringLiteral("lblRemark")).SetCaption(terms);
    auto rows = report->DataSource();
    rows->MoveFirst();
    rows->MoveNext();
    rows->SetValue(1, qv::Variant(fault));
    rows->Update();
    const Pages pages = RecordPages(*report);
    ASSERT_EQ(pages.size(), 1u);
    const TextRecorder& page = *pages[0];

    std::vector<double> ids;   // the rows' baselines
    QString name, remark;      // the long texts as drawn, line after line
    double lastRemark = 0;
    const double rowsTop = kTop + SampleReportHeight + SamplePageHeaderHeight;
    for (const auto& item : page.Items()) {
        bool number = false;
        item.text.toInt(&number);
        if (number && item.at.x() < kLeft + 1140 && item.at.y() > rowsTop) ids.push_back(item.at.y());
        if (item.at.x() >= kLeft + 1260 && item.at.x() < kLeft + 5400 && item.at.y() > rowsTop && item.at.y() < kFooterTop
            && !item.text.startsWith(QStringLiteral("配件")) && !item.text.contains(QStringLiteral("客户须在")))
            name += item.text;
        if (item.text.contains(QStringLiteral("客户须在"))) {
            remark += item.text;
            EXPECT_DOUBLE_EQ(item.font.pointSizeF(), 9) << "drawn smaller";
            lastRemark = std::max(lastRemark, item.at.y());
        }
    }
    EXPECT_EQ(name.toStdString(), fault.toStdString());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NEAR(ids[1] - ids[0], SampleDetailHeight, 0.01);
    EXPECT_GT(ids[2] - ids[1], SampleDetailHeight + 300) << "the row has not grown";
    EXPECT_EQ(remark, QString(terms).remove(QLatin1Char('\n')));
    // Below its declared box, above the page footer.
    const double footerTop = kTop + SampleReportHeight + SamplePageHeaderHeight + (ids[2] - ids[0]) + 2 * SampleDetailHeight;
    EXPECT_GT(lastRemark, footerTop + 1440);
    EXPECT_LT(lastRemark, kFooterTop);
}

TEST(ReportFlow, DateAndTimePlaceholdersAreTheLongForms) {
    auto report = SampleReport(0);
    const Pages pages = RecordPages(*report, kSamplePage, QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)));
    EXPECT_TRUE(pages[0]->Texts().contains(QStringLiteral("打印于 2024年3月5日 08:07:06")));

    const Pages december = RecordPages(*report, kSamplePage, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    EXPECT_TRUE(december[0]->Texts().contains(QStringLiteral("打印于 2025年12月31日 23:59:59")));
}

TEST(ReportFlow, PdfHasOnePagePerPlannedPage) {
    QTemporaryDir folder;
    const struct {
        int rows;
        int pages;
    } cases[] = {{0, 1}, {26, 2}, {1000, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        auto report = SampleReport(c.rows);
        const QString path = folder.filePath(QStringLiteral("flow-%1.pdf").arg(c.rows));
        EXPECT_EQ(SavePdf(*report, SamplePage(), path), c.pages);
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString content = QString::fromLatin1(pdf.readAll());
        EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), c.pages);
    }
}

// A report allowed to shrink: one that fits a page (no rows at all among
// them) is drawn at its own size, never larger; one just too long for a page
// is drawn smaller on one page, its page footer still at the foot; one far
// too long flows over pages at full size; without leave it never shrinks.
TEST(ReportFlow, ShrinkToFitOnePageOnlyWithinItsLeast) {
    const struct {
        int rows;
        double least;
        int pages;
        bool shrunk;
    } cases[] = {{0, 0.8, 1, false},   {5, 0.8, 1, false},  {21, 0.8, 1, false},
                 {22, 0.8, 1, true},   {26, 0.8, 1, true},  {22, 1, 2, false}, {1000, 0.8, 33, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, least " << c.least);
        auto report = SampleReport(c.rows);
        report->SetShrinkToFit(c.least);
        const ReportRun run(*report, kSamplePage, kNow);
        EXPECT_EQ(run.PageCount(), c.pages);
        // Shrunk or drawn at its own size; a report that fits is never enlarged.
        EXPECT_EQ(run.Scale() < 1, c.shrunk);
        EXPECT_LE(run.Scale(), 1);
        EXPECT_GE(run.Scale(), c.least);
        const Pages pages = RecordPages(*report);
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
        if (c.shrunk) {
            // Every row, the report footer and the page footer on the one page, inside it.
            EXPECT_EQ(Count(*pages[0], QStringLiteral("备注:")), 1);
            EXPECT_EQ(Count(*pages[0], QStringLiteral("第 1 页 / 共 1 页")), 1);
            // The recorder keeps the painter's own coordinates: the run's scale puts them on the page.
            for (const auto& item : pages[0]->Items()) EXPECT_LE(item.at.y() * run.Scale(), 14400 - 1440 * run.Scale());
            EXPECT_TRUE(pages[0]->Texts().contains(QString::number(c.rows)));
        }
    }
}

// A layout too wide or too tall for the paper (a receipt on the 254 × 70 mm
// form, a sheet on a narrow page) is drawn smaller until it fits: every
// text inside the printable page, every row printed, no error 173. A band
// too tall for the page even at reading size goes on over pages at the
// size the paper's width gives it while its boxes and each stretch of it
// that cannot be parted (the remark's lines) fit a page so; else smaller.
TEST(ReportFlow, FitToPaperDrawsALayoutTooBigForThePageSmaller) {
    const struct {
        const char* what;
        QSizeF printable;
        bool shrunk;
    } cases[] = {
        {"the sample page: full size", kSamplePage, false},
        {"narrower than the layout and its margins", QSizeF(10000, 14400), true},
        {"as wide as the layout and half its margins: the margins give way", QSizeF(10125 + 1440, 14400), false},
        {"the 254 × 70 mm form: the margins give way", QSizeF(15840, 3969), false},
        {"lower than the report header with the page header and footer", QSizeF(15840, 2400), false},
        {"lower than the remark with the page header and footer", QSizeF(15840, 1800), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = SampleReport(30);
        report->SetFitToPaper(true);
        const ReportRun run(*report, c.printable, kNow);
        EXPECT_EQ(run.Scale() < 1, c.shrunk) << run.Scale();
        const Pages pages = RecordPages(*report, c.printable);
        ASSERT_EQ(static_cast<int>(pages.size()), run.PageCount());
        QStringList all;
        for (const auto& page : pages) {
            all += page->Texts();
            // The recorder keeps the painter's own coordinates: the run's scale puts them on the page.
            for (const auto& item : page->Items()) {
                EXPECT_LE(item.at.x() * run.Scale(), c.printable.width()) << item.text.toStdString();
                EXPECT_LE(item.at.y() * run.Scale(), c.printable.height()) << item.text.toStdString();
            }
        }
        for (int row = 1; row <= 30; ++row) EXPECT_TRUE(all.contains(QString::number(row))) << row;
        EXPECT_EQ(all.count(QStringLiteral("备注:")), 1);
    }
}

// A page header marked for the later pages: page 1 has the report header
// and no page header; every later page starts with the page header, its
// rows right under it.
TEST(ReportFlow, APageHeaderForLaterPagesOnlyLeavesPage1ToTheReportHeader) {
    ReportLayout layout = SampleLayout();
    for (ReportSection& s : layout.sections)
        if (s.Kind() == SectionKind::PageHeader) s.SetLaterPagesOnly();
    Report report(layout);
    report.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblClient")).SetCaption(QStringLiteral("张三"));
    report.SetDataSource(SampleRows(57));
    const Pages pages = RecordPages(report);
    ASSERT_EQ(pages.size(), 3u);
    // Page 1 gains the page header's room: one row more than 25.
    EXPECT_EQ(RowIds(*pages[0]).size(), 26u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(Count(*pages[p], QStringLiteral("配件清单")), p == 0 ? 1 : 0);
        EXPECT_EQ(Count(*pages[p], QStringLiteral("序号")), p == 0 ? 0 : 1);
    }
}

// A document fitted to its paper is turned the way its layout fits: upright
// when no wider than the upright sheet's printable width (the sample, 10125
// twips, on A4), across otherwise (on A5, on the 254 × 70 mm form, on A4
// whose margins leave less than the layout's width), however the job was
// turned, and drawn at its own size so turned.
TEST(ReportFlow, AFittedDocumentIsTurnedTheWayItsLayoutFits) {
    const struct {
        const char* what;
        QPageSize paper;
        QPageLayout::Orientation job;
        QPageLayout::Orientation turned;
        double margin = 10;   // mm
    } cases[] = {
        {"A4 asked across", QPageSize(QPageSize::A4), QPageLayout::Landscape, QPageLayout::Portrait},
        {"A4 asked upright", QPageSize(QPageSize::A4), QPageLayout::Portrait, QPageLayout::Portrait},
        {"A5", QPageSize(QPageSize::A5), QPageLayout::Portrait, QPageLayout::Landscape},
        {"the form", QPageSize(QSizeF(70, 254), QPageSize::Millimeter), QPageLayout::Landscape, QPageLayout::Landscape},
        // 170 mm of A4's 210 mm: narrower than the layout, the sheet wider.
        {"A4 in 20 mm margins", QPageSize(QPageSize::A4), QPageLayout::Portrait, QPageLayout::Landscape, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = SampleReport(1);
        report->SetFitToPaper(true);
        QPageLayout page(c.paper, c.job, QMarginsF(c.margin, c.margin, c.margin, c.margin), QPageLayout::Millimeter);
        EXPECT_EQ(report->FittingOrientation(page), c.turned);
        // Turned so, the layout is drawn at its own size.
        page.setOrientation(c.turned);
        EXPECT_EQ(ReportRun(*report, page.paintRect(QPageLayout::Point).size() * 20.0, kNow).Scale(), 1);
    }
}

// Rows in blocks, each under its headings (a title and column headings): a
// page that goes on with a block's body repeats its headings first; a
// block's headings never end a page without its first row, nor start one
// over its last row (its total) alone; rows outside a block, and a block's
// own start, repeat nothing. The report footer that takes the last row
// along takes the headings too, and the block's row before it.
TEST(ReportFlow, APageThatGoesOnWithABlockRepeatsItsHeadings) {
    auto ids = [](int from, int to) {
        std::vector<int> out;
        for (int id = from; id <= to; ++id) out.push_back(id);
        return out;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        int rows;
        std::vector<RowBlock> blocks;
        std::vector<std::vector<int>> pages;   // row IDs (1-based) on each page
    } cases[] = {
        {"two blocks, the first going on over page 2", 60, {{0, 2, 39}, {40, 2, 59}},
         {ids(1, 25), join({1, 2}, ids(26, 54)), join({41, 42}, ids(55, 60))}},
        {"the second block's headings at the foot of page 1", 60, {{0, 2, 22}, {23, 2, 59}},
         {ids(1, 23), ids(24, 54), join({24, 25}, ids(55, 60))}},
        {"rows after the block", 60, {{0, 2, 9}}, {ids(1, 25), ids(26, 56), ids(57, 60)}},
        {"the footer takes the last row, and the block's row before it", 22, {{0, 2, 21}}, {ids(1, 20), {1, 2, 21, 22}}},
        // A block's last row (its total) never stands alone under its headings.
        {"the total takes the row before it", 60, {{0, 2, 25}}, {ids(1, 24), join({1, 2}, ids(25, 53)), ids(54, 60)}},
        {"the total takes its one row and the headings over it", 60, {{22, 2, 25}}, {ids(1, 22), ids(23, 53), ids(54, 60)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = SampleReport(c.rows);
        report->SetDataSource(report->DataSource(), c.blocks);
        const Pages pages = RecordPages(*report);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_EQ(RowIds(*pages[p]), c.pages[p]);
            EXPECT_EQ(pages[p]->TextsIn(0, kFooterTop, 15840, 14400 - 1440).size(), 1) << "a row over the page footer";
        }
    }
}
