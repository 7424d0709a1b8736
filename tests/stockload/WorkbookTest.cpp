// The workbook reader: .xlsx written here with QuaZip, .xls from the
// committed fixture (written by make_xls_fixture.py with python3-xlwt).

#include "tests/stockload/XlsxWriter.h"
#include "tools/stockload/Workbook.h"

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>
#include <cstring>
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

// Row and column references are read with the format's bounds: a cell at the
// last row or column is read, one beyond refuses the workbook naming sheet
// and cell (read on, a count would wrap around or the reader stay busy).
TEST(StockLoadXlsx, ReferencesBeyondTheSheetAreRefusedNamingSheetAndCell)
{
    const struct {
        const char* row;    // the row element's number
        const char* cell;   // the cell's reference; empty for none
        const char* refused;   // the cell the refusal names; nullptr when read
    } cases[] = {
        {"1048576", "A1048576", nullptr},
        {"1048576", "", nullptr},   // the last row's cells without their own reference
        {"2", "XFD2", nullptr},
        {"1048577", "A1048577", "A1048577"},
        {"2147483647", "A2147483647", "A2147483647"},
        {"99999999999", "A99999999999", "A99999999999"},
        {"99999999999", "", "A99999999999"},
        {"2", "XFE2", "XFE2"},
        {"2", "AAAAAAAAAAAAAAAAA2", "AAAAAAAAAAAAAAAAA2"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.cell);
        const QString cell = QString::fromLatin1(c.cell);
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>配件号</t></is></c></row>"
            "<row r=\"%1\"><c%2 t=\"inlineStr\"><is><t>L-1</t></is></c></row></sheetData></worksheet>")
                                .arg(QLatin1String(c.row), cell.isEmpty() ? QString() : QStringLiteral(" r=\"%1\"").arg(cell));
        const QString path = dir.filePath(QStringLiteral("limit.xlsx"));
        QFile::remove(path);
        WriteXlsx(path, {{QStringLiteral("卡罗拉"), {}, xml}});
        QString reason;
        const auto book = Workbook::Open(path, reason);
        if (!c.refused) {
            ASSERT_TRUE(book) << reason.toStdString();
            const int row = QString::fromLatin1(c.row).toInt();
            const int col = cell.startsWith(u'X') ? Workbook::XlsxColumns : 1;
            ExpectCell(*book, 0, row, col, Kind::Text, QStringLiteral("L-1"));
            EXPECT_EQ(book->RowsWithValues(0, 5), (col == 1 ? std::vector<int>{1, row} : std::vector<int>{1}));
            continue;
        }
        EXPECT_FALSE(book);
        EXPECT_EQ(reason, Workbook::BeyondSheet(QStringLiteral("卡罗拉"), QLatin1String(c.refused), 1048576, 16384));
        EXPECT_TRUE(reason.contains(QStringLiteral("工作表“卡罗拉”的单元格 ") + QLatin1String(c.refused) + u' '))
            << reason.toStdString();
    }
}

// A .xls sheet declares its size; one beyond the format's 65,536 rows is
// refused before any cell is read.
TEST(StockLoadXls, ASheetDeclaredBeyondTheFormatIsRefused)
{
    QFile fixture(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/RowLimit.xls"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    // The sheet's DIMENSIONS record: rows from, rows to (32 bits each), columns from, to.
    const qsizetype dimensions = original.indexOf(QByteArray::fromHex("00020e00"));
    ASSERT_GT(dimensions, 0);
    QTemporaryDir dir;
    const struct {
        quint32 rows;
        const char* refused;
    } cases[] = {{65536, nullptr}, {65537, "B65537"}, {2147483647, "B2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        QByteArray bytes = original;
        const quint32 rows = qToLittleEndian(c.rows);
        std::memcpy(bytes.data() + dimensions + 8, &rows, sizeof rows);
        const QString path = dir.filePath(QStringLiteral("limit.xls"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QString reason;
        const auto book = Workbook::Open(path, reason);
        if (!c.refused) {
            ASSERT_TRUE(book) << reason.toStdString();
            ExpectCell(*book, 0, 65536, 1, Kind::Text, QStringLiteral("L-1"));
            ExpectCell(*book, 0, 65536, 2, Kind::Text, QStringLiteral("末行件"));
            EXPECT_EQ(book->RowsWithValues(0, 5), (std::vector<int>{1, 65536}));
            continue;
        }
        EXPECT_FALSE(book);
        EXPECT_EQ(reason, Workbook::BeyondSheet(QStringLiteral("末行"), QLatin1String(c.refused), 65536, 256));
    }
}

TEST(StockLoadWorkbook, AWorkbookWithoutAWorksheetSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("图表.xlsx"));
    WriteXlsx(path, {{QStringLiteral("图表"), {}, {}, true}});
    QString reason;
    EXPECT_FALSE(Workbook::Open(path, reason));
    EXPECT_EQ(reason, QStringLiteral("工作簿中没有工作表，没有可导入的配件。"));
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

namespace stockload {
namespace {

using namespace stockload::test;

// A workbook is read within bounds: only the columns asked for are kept,
// the reading tells its progress as the parts unpack, and a package that
// declares more than the bound is refused, naming its file, before any of
// it is unpacked.
TEST(StockLoadXlsx, ReadingIsBoundedAndTellsItsProgress)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("大表.xlsx"));
    std::vector<std::vector<XCell>> rows;
    for (int r = 1; r <= 3000; ++r) {
        std::vector<XCell> row;
        for (int c = 1; c <= 12; ++c) row.push_back(I(QStringLiteral("r%1c%2").arg(r).arg(c)));
        rows.push_back(std::move(row));
    }
    WriteXlsx(big, {{QStringLiteral("卡罗拉"), rows}});

    Workbook::Options options;
    options.lastCol = 5;
    std::vector<std::pair<qint64, qint64>> told;
    options.progress = [&](qint64 done, qint64 total) { told.emplace_back(done, total); };
    QString reason;
    const auto book = Workbook::Open(big, reason, options);
    ASSERT_TRUE(book) << reason.toStdString();
    ExpectCell(*book, 0, 3000, 5, WorkbookCell::Kind::Text, QStringLiteral("r3000c5"));
    ExpectCell(*book, 0, 3000, 6, WorkbookCell::Kind::Empty, QString());
    ASSERT_GE(told.size(), 2u);
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i].first, told[i - 1].first);
    EXPECT_LE(told.back().first, told.back().second);

    const struct {
        const char* label;
        quint32 declared;       // the sheet part's declared size, 0: as written
        qint64 bound;
    } cases[] = {
        {"a bomb beyond the program's bound", 0x80000000u, Workbook::MaxUnpacked},
        {"a sheet beyond a bound of 64 KB", 0, 64 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString bomb = dir.filePath(QStringLiteral("炸弹.xlsx"));
        QFile::remove(bomb);
        WriteXlsx(bomb, {{QStringLiteral("卡罗拉"), rows}});
        if (c.declared) DeclareUnpackedSize(bomb, "xl/worksheets/sheet1.xml", c.declared);
        told.clear();
        options.maxUnpacked = c.bound;
        EXPECT_FALSE(Workbook::Open(bomb, reason, options));
        EXPECT_EQ(reason, Workbook::TooLarge(bomb, c.bound));
        EXPECT_TRUE(reason.contains(QStringLiteral("炸弹.xlsx")));
        EXPECT_TRUE(told.empty());
    }
}

} // namespace
} // namespace stockload
