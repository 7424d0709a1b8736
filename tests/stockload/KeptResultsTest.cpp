// Formulas' results an .xlsx keeps, judged cell by cell: a kept result read
// where it agrees with what the evaluator works out, a placeholder worked
// out or refused, a formula using a refused result refused naming it; the
// cells of a formula filled down read as the spreadsheet reads them.

#include "tests/stockload/XlsxWriter.h"
#include "tools/stockload/Workbook.h"

#include <QTemporaryDir>
#include <map>
#include <gtest/gtest.h>

namespace stockload {
namespace {

using namespace stockload::test;

QString SheetOf(const QString& rows)
{
    return QStringLiteral("<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                          "main\"><sheetData>")
        + rows + QStringLiteral("</sheetData></worksheet>");
}

// A formula cell of column C with its kept number result.
QString Kept(int row, const QString& formula, const QString& result)
{
    return QStringLiteral("<c r=\"C%1\"><f>%2</f><v>%3</v></c>").arg(row).arg(formula.toHtmlEscaped(), result);
}

// The first sheet's cells, by (row, column).
std::map<std::pair<int, int>, WorkbookCell> ReadFirstSheet(const QString& path)
{
    std::map<std::pair<int, int>, WorkbookCell> cells;
    QString reason;
    const auto book = Workbook::Open(path, reason);
    EXPECT_TRUE(book) << reason.toStdString();
    if (!book) return cells;
    EXPECT_TRUE(book->ReadRows(0, reason, [&](int row, const WorkbookRow& read) {
        for (std::size_t col = 0; col < read.size(); ++col) cells[{row, static_cast<int>(col) + 1}] = read[col];
        return true;
    })) << reason.toStdString();
    return cells;
}

// Prices by 15-digit part codes, as Excel keeps them (every result, its
// engine named): each kept price read, also beside a formula whose result
// is a number though a text function begins it (=RIGHT(A5,2)/(100), kept
// 0.01), which says nothing of how the other cells were kept.
TEST(StockLoadKeptResults, AnExcelBooksKeptPricesReadEachAsKept)
{
    const QString lookup = QStringLiteral("VLOOKUP(A%1,价格表!$A$2:$B$4,2,FALSE)");
    QString rows;
    const char* prices[] = {"10.5", "20", "30"};
    for (int row = 2; row <= 4; ++row)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>30000000000000%2</v></c>").arg(row).arg(row - 1)
            + Kept(row, lookup.arg(row), QString::fromLatin1(prices[row - 2])) + QStringLiteral("</row>");
    const QString misread = QStringLiteral("<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>P-01</t></is></c>")
        + Kept(5, QStringLiteral("RIGHT(A5,2)/(100)"), QStringLiteral("0.01")) + QStringLiteral("</row>");
    const XSheet table(QStringLiteral("价格表"), {{S(QStringLiteral("编码")), S(QStringLiteral("价格"))},
                                                 {N(QStringLiteral("300000000000001")), N(QStringLiteral("10.5"))},
                                                 {N(QStringLiteral("300000000000002")), N(QStringLiteral("20"))},
                                                 {N(QStringLiteral("300000000000003")), N(QStringLiteral("30"))}});
    QTemporaryDir dir;
    for (const bool withMisread : {false, true}) {
        SCOPED_TRACE(withMisread ? "beside =RIGHT(A5,2)/(100)" : "alone");
        const QString path = dir.filePath(QStringLiteral("价格%1.xlsx").arg(withMisread));
        WriteXlsx(path, {{QStringLiteral("配件"), {}, SheetOf(rows + (withMisread ? misread : QString()))}, table});
        const auto cells = ReadFirstSheet(path);
        for (int row = 2; row <= 4; ++row) {
            const WorkbookCell& price = cells.at({row, 3});
            EXPECT_EQ(price.result, WorkbookCell::Result::Kept) << row;
            EXPECT_EQ(price.Text(), QString::fromLatin1(prices[row - 2])) << row;
        }
        if (withMisread) {
            EXPECT_EQ(cells.at({5, 3}).result, WorkbookCell::Result::Kept);
            EXPECT_EQ(cells.at({5, 3}).Text(), QStringLiteral("0.01"));
        }
    }
}

// A price list whose writer kept every result but those of functions it
// does not work out, kept as 0, asking for every formula to be worked out
// on opening (XlsxWriter's, given the other results): the prices worked
// out here read, each 0 that may be the placeholder is refused, never read
// as a price of 0.
TEST(StockLoadKeptResults, APlaceholderThisReaderCannotWorkOutIsRefused)
{
    const QString rows = QStringLiteral("<row r=\"2\"><c r=\"A2\"><v>10</v></c>") + Kept(2, QStringLiteral("A2*1.13"), QStringLiteral("11.3"))
        + QStringLiteral("</row><row r=\"3\"><c r=\"A3\"><v>20</v></c>") + Kept(3, QStringLiteral("SUMIF(A2:A3,\">5\")"), QStringLiteral("0"))
        + QStringLiteral("</row><row r=\"4\"><c r=\"A4\"><v>30</v></c>") + Kept(4, QStringLiteral("A4+0.5"), QStringLiteral("30.5"))
        + QStringLiteral("</row><row r=\"5\">") + Kept(5, QStringLiteral("COUNTIF(A2:A4,\">5\")"), QStringLiteral("0"))
        + QStringLiteral("</row>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("价格.xlsx"));
    WriteXlsx(path, {{QStringLiteral("配件"), {}, SheetOf(rows)}},
              QStringLiteral("<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/>"));
    const auto cells = ReadFirstSheet(path);
    EXPECT_EQ(cells.at({2, 3}).result, WorkbookCell::Result::Kept);
    EXPECT_EQ(cells.at({2, 3}).Text(), QStringLiteral("11.3"));
    EXPECT_EQ(cells.at({4, 3}).Text(), QStringLiteral("30.5"));
    for (int row : {3, 5}) EXPECT_EQ(cells.at({row, 3}).result, WorkbookCell::Result::Doubtful) << row;
}

// C2 keeps 40.11 where the spreadsheet works out 40.12 (a writer's own
// arithmetic): refused. C3 (=C2+1) and C4 (=SUM(C2:C3)) keep results made
// from it: refused too, each naming C2; a cell beside them that does not
// use it is read.
TEST(StockLoadKeptResults, AFormulaUsingARefusedResultIsRefusedNamingIt)
{
    const QString rows = QStringLiteral("<row r=\"2\">") + Kept(2, QStringLiteral("ROUND(35.5*1.13,2)"), QStringLiteral("40.11"))
        + QStringLiteral("</row><row r=\"3\">") + Kept(3, QStringLiteral("C2+1"), QStringLiteral("41.11"))
        + QStringLiteral("</row><row r=\"4\">") + Kept(4, QStringLiteral("SUM(C2:C3)"), QStringLiteral("81.22"))
        + QStringLiteral("</row><row r=\"5\">") + Kept(5, QStringLiteral("ROUND(35.5*1.13,2)+1"), QStringLiteral("41.12"))
        + QStringLiteral("</row>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("价格.xlsx"));
    WriteXlsx(path, {{QStringLiteral("配件"), {}, SheetOf(rows)}});
    const auto cells = ReadFirstSheet(path);
    EXPECT_EQ(cells.at({2, 3}).result, WorkbookCell::Result::Doubtful);
    EXPECT_TRUE(cells.at({2, 3}).dependsSheet.isEmpty());
    for (int row : {3, 4}) {
        const WorkbookCell& cell = cells.at({row, 3});
        EXPECT_EQ(cell.result, WorkbookCell::Result::Doubtful) << row << " read " << cell.Text().toStdString();
        EXPECT_EQ(cell.dependsSheet, QStringLiteral("配件")) << row;
        EXPECT_EQ(cell.dependsRow, 2) << row;
        EXPECT_EQ(cell.dependsCol, 3) << row;
    }
    EXPECT_EQ(cells.at({5, 3}).result, WorkbookCell::Result::Kept);
    EXPECT_EQ(cells.at({5, 3}).Text(), QStringLiteral("41.12"));
}

// Two first cells of a formula filled down give one number: the cells
// after both take the first's text, as the spreadsheet reads them.
TEST(StockLoadKeptResults, OfTwoFilledFormulasOfOneNumberTheFirstGivesTheText)
{
    const QString rows = QStringLiteral(
        "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" ref=\"B2:B3\" si=\"0\">C2*2</f></c><c r=\"C2\"><v>1</v></c></row>"
        "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"/></c><c r=\"C3\"><v>2</v></c></row>"
        "<row r=\"4\"><c r=\"B4\"><f t=\"shared\" ref=\"B4:B5\" si=\"0\">C4*10</f></c><c r=\"C4\"><v>3</v></c></row>"
        "<row r=\"5\"><c r=\"B5\"><f t=\"shared\" si=\"0\"/></c><c r=\"C5\"><v>4</v></c></row>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("填充.xlsx"));
    WriteXlsx(path, {{QStringLiteral("配件"), {}, SheetOf(rows)}});
    const auto cells = ReadFirstSheet(path);
    EXPECT_EQ(cells.at({3, 2}).Text(), QStringLiteral("4"));
    EXPECT_EQ(cells.at({5, 2}).result, WorkbookCell::Result::Kept);
    EXPECT_EQ(cells.at({5, 2}).Text(), QStringLiteral("8"));
}

} // namespace
} // namespace stockload
