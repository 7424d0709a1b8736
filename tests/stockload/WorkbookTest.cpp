// The workbook reader: .xlsx written here with QuaZip, .xls from the
// committed fixture (written by make_xls_fixture.py with python3-xlwt).

#include "tests/stockload/XlsxWriter.h"
#include "tools/stockload/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace stockload {
namespace {

using namespace stockload::test;
using Kind = WorkbookCell::Kind;

void ExpectCell(const Workbook& book, int sheet, int row, int col, Kind kind, const QString& text)
{
    const WorkbookCell cell = book.Cell(sheet, row, col);
    EXPECT_EQ(cell.kind, kind) << "row " << row << " col " << col;
    EXPECT_EQ(cell.Text(), text) << "row " << row << " col " << col;
}

TEST(StockLoadNumberText, WholeNumbersInFullOthersInTheGeneralFormat)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {90915, "90915"},
        {-3, "-3"},
        {0, "0"},
        {35.5, "35.5"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1000000000000000"},               // the general format would write 1E+15
        {9007199254740992.0, "9007199254740992"},  // the last whole number a double holds exactly
        {1e20, "1E+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(StockLoadXlsx, ReadsWorksheetsInTheirOrderWithEveryKindOfCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("丰田.xlsx"));
    const QString rich = QStringLiteral(
        "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><r><t>刹车</t></r><r><t xml:space=\"preserve\">片 </t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>sha</t></rPh></is></c><c t=\"n\"><v>7</v></c></row>"
        "<row><c><v>1.5</v></c></row><row r=\"9\"><c r=\"A9\" s=\"3\"/></row></sheetData></worksheet>");
    WriteXlsx(path, {{QStringLiteral("卡罗拉"),
                      {{S(QStringLiteral("配件号")), S(QStringLiteral("名称"))},
                       {S(QStringLiteral("A-100")), S(QStringLiteral("O'Ring & <垫>")), N(QStringLiteral("35.5")),
                        I(QStringLiteral("个")), N(QStringLiteral("1E+15"))},
                       {N(QStringLiteral("90915")), B(true), E(QStringLiteral("#N/A")), F(QStringLiteral("套")), B(false)},
                       {},
                       {{}, {}, {}, {}, {}, S(QStringLiteral("备注"))}}},
                     {QStringLiteral("图表"), {}, {}, true},
                     {QStringLiteral("rich"), {}, rich}});
    QString reason;
    const auto book = Workbook::Open(path, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    ASSERT_EQ(book->SheetCount(), 2);   // the chart sheet is no worksheet
    EXPECT_EQ(book->SheetName(0), QStringLiteral("卡罗拉"));
    EXPECT_EQ(book->SheetName(1), QStringLiteral("rich"));
    EXPECT_EQ(book->SheetIndex(QStringLiteral("rich")), 1);
    EXPECT_EQ(book->SheetIndex(QStringLiteral("图表")), -1);

    EXPECT_EQ(book->LastRow(0), 5);
    ExpectCell(*book, 0, 2, 1, Kind::Text, QStringLiteral("A-100"));
    ExpectCell(*book, 0, 2, 2, Kind::Text, QStringLiteral("O'Ring & <垫>"));
    ExpectCell(*book, 0, 2, 3, Kind::Number, QStringLiteral("35.5"));
    ExpectCell(*book, 0, 2, 4, Kind::Text, QStringLiteral("个"));
    ExpectCell(*book, 0, 2, 5, Kind::Number, QStringLiteral("1000000000000000"));
    ExpectCell(*book, 0, 3, 1, Kind::Number, QStringLiteral("90915"));
    ExpectCell(*book, 0, 3, 2, Kind::Boolean, QStringLiteral("True"));
    ExpectCell(*book, 0, 3, 3, Kind::Error, QStringLiteral("#N/A"));
    ExpectCell(*book, 0, 3, 4, Kind::Text, QStringLiteral("套"));
    ExpectCell(*book, 0, 3, 5, Kind::Boolean, QStringLiteral("False"));
    ExpectCell(*book, 0, 4, 1, Kind::Empty, QString());
    ExpectCell(*book, 0, 5, 6, Kind::Text, QStringLiteral("备注"));

    // Runs joined without their reading aid; cells and rows without a
    // reference follow the one before; a styled cell without a value is empty.
    EXPECT_EQ(book->LastRow(1), 3);
    ExpectCell(*book, 1, 2, 2, Kind::Text, QStringLiteral("刹车片 "));
    ExpectCell(*book, 1, 2, 3, Kind::Number, QStringLiteral("7"));
    ExpectCell(*book, 1, 3, 1, Kind::Number, QStringLiteral("1.5"));
}

TEST(StockLoadXls, ReadsTheFixtureWorkbook)
{
    QString reason;
    const auto book = Workbook::Open(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/Fixture.xls"), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    ASSERT_EQ(book->SheetCount(), 2);
    EXPECT_EQ(book->SheetName(0), QStringLiteral("卡罗拉"));
    EXPECT_EQ(book->SheetName(1), QStringLiteral("威驰"));
    EXPECT_EQ(book->LastRow(0), 6);
    ExpectCell(*book, 0, 1, 2, Kind::Text, QStringLiteral("名称"));
    ExpectCell(*book, 0, 2, 1, Kind::Text, QStringLiteral("A-100"));
    ExpectCell(*book, 0, 2, 2, Kind::Text, QStringLiteral("机油滤清器"));
    ExpectCell(*book, 0, 2, 3, Kind::Number, QStringLiteral("35.5"));
    ExpectCell(*book, 0, 3, 1, Kind::Number, QStringLiteral("90915"));
    ExpectCell(*book, 0, 3, 2, Kind::Text, QStringLiteral("O'Ring"));
    ExpectCell(*book, 0, 4, 1, Kind::Empty, QString());
    ExpectCell(*book, 0, 5, 1, Kind::Boolean, QStringLiteral("True"));
    ExpectCell(*book, 0, 5, 3, Kind::Text, QStringLiteral("12.50"));
    ExpectCell(*book, 0, 6, 3, Kind::Error, QStringLiteral("#N/A"));
    ExpectCell(*book, 0, 6, 2, Kind::Text, QStringLiteral("火花塞"));
    EXPECT_EQ(book->LastRow(1), 3);
    ExpectCell(*book, 1, 3, 7, Kind::Text, QStringLiteral("备注"));
}

TEST(StockLoadWorkbook, AFileThatIsNoWorkbookGivesAReason)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.xlsx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a zip");
    junk.close();
    ASSERT_TRUE(QFile::copy(junk.fileName(), dir.filePath(QStringLiteral("junk.xls"))));
    for (const QString& name : {QStringLiteral("junk.xlsx"), QStringLiteral("junk.xls"), QStringLiteral("missing.xls"),
                               QStringLiteral("missing.xlsx")}) {
        QString reason;
        EXPECT_FALSE(Workbook::Open(dir.filePath(name), reason)) << name.toStdString();
        EXPECT_FALSE(reason.isEmpty()) << name.toStdString();
    }
}

} // namespace
} // namespace stockload
