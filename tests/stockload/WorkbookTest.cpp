// The workbook reader: .xlsx written here with QuaZip, .xls from the
// committed fixture (written by make_xls_fixture.py with python3-xlwt).

#include "tests/stockload/CsvRows.h"
#include "tests/stockload/XlsxWriter.h"
#include "tests/support/ChildWork.h"
#include "tools/stockload/Workbook.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <cstring>
#include <malloc.h>
#include <initializer_list>
#include <iostream>
#include <map>
#include <set>
#include <gtest/gtest.h>

namespace stockload {
namespace {

using namespace stockload::test;
using Kind = WorkbookCell::Kind;

// A sheet's rows as ReadRows gives them, by row number; each row given
// once, in order, as many as opening counted.
using Rows = std::map<int, WorkbookRow>;
Rows ReadAll(const Workbook& book, int sheet)
{
    Rows rows;
    QString reason;
    EXPECT_TRUE(book.ReadRows(sheet, reason, [&](int row, const WorkbookRow& cells) {
        EXPECT_TRUE(rows.empty() || row > rows.rbegin()->first) << "row " << row;
        rows[row] = cells;
        return true;
    })) << reason.toStdString();
    EXPECT_EQ(static_cast<int>(rows.size()), book.RowCount(sheet));
    EXPECT_EQ(rows.empty() ? 0 : rows.rbegin()->first, book.LastRow(sheet));
    return rows;
}

std::vector<int> RowNumbers(const Rows& rows)
{
    std::vector<int> numbers;
    for (const auto& [row, cells] : rows) numbers.push_back(row);
    return numbers;
}

void ExpectCell(const Rows& rows, int row, int col, Kind kind, const QString& text)
{
    const auto found = rows.find(row);
    const WorkbookCell cell = found == rows.end() || static_cast<std::size_t>(col) > found->second.size()
        ? WorkbookCell{}
        : found->second[static_cast<std::size_t>(col - 1)];
    EXPECT_EQ(cell.kind, kind) << "row " << row << " col " << col;
    EXPECT_EQ(cell.Text(), text) << "row " << row << " col " << col;
}

struct CellCase {
    int row;
    int col;
    Kind kind;
    const char* text;
};
void ExpectCells(const Rows& rows, std::initializer_list<CellCase> cells)
{
    for (const CellCase& c : cells) ExpectCell(rows, c.row, c.col, c.kind, QString::fromUtf8(c.text));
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
        "<rPh sb=\"0\" eb=\"1\"><t>sha</t></rPh></is></c><c t=\"n\"><v>7</v></c>"
        "<c t=\"d\"><v>2024-03-12T00:00:00</v></c><c t=\"d\"><v>2024-03-12T08:30:00</v></c></row>"
        "<row><c><v>1.5</v></c></row>"
        "<row r=\"5\"><c r=\"A5\"><f>1+1</f></c><c r=\"B5\"><f>单价</f><v></v></c><c r=\"C5\" t=\"str\"><f>\"\"</f><v></v></c>"
        "<c r=\"D5\" t=\"str\"><f>\"x\"</f><v>x</v></c><c r=\"E5\" t=\"str\"><f>\"y\"</f></c></row>"
        "<row r=\"9\"><c r=\"A9\" s=\"3\"/></row></sheetData></worksheet>");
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
    ExpectCells(ReadAll(*book, 0), {{2, 1, Kind::Text, "A-100"},
                                    {2, 2, Kind::Text, "O'Ring & <垫>"},
                                    {2, 3, Kind::Number, "35.5"},
                                    {2, 4, Kind::Text, "个"},
                                    {2, 5, Kind::Number, "1000000000000000"},
                                    {3, 1, Kind::Number, "90915"},
                                    {3, 2, Kind::Boolean, "TRUE"},
                                    {3, 3, Kind::Error, "#N/A"},
                                    {3, 4, Kind::Text, "套"},
                                    {3, 5, Kind::Boolean, "FALSE"},
                                    {4, 1, Kind::Empty, ""},
                                    {5, 6, Kind::Text, "备注"}});

    // Runs joined without their reading aid; cells and rows without a
    // reference follow the one before; a styled cell without a value is
    // empty. A formula's result kept is read (an empty text is empty); one
    // the file does not keep (no value, or an empty one that only a text
    // may have) is worked out (1+1, "y"), or, where it cannot be (a
    // defined name), the cell's result is missing.
    EXPECT_EQ(book->LastRow(1), 5);
    const Rows rows = ReadAll(*book, 1);
    ExpectCells(rows, {{2, 2, Kind::Text, "刹车片 "},
                       {2, 3, Kind::Number, "7"},
                       {2, 4, Kind::Text, "2024-03-12"},            // a date written as such
                       {2, 5, Kind::Text, "2024-03-12 08:30:00"},
                       {3, 1, Kind::Number, "1.5"},
                       {5, 1, Kind::Number, "2"},
                       {5, 3, Kind::Empty, ""},
                       {5, 4, Kind::Text, "x"},
                       {5, 5, Kind::Text, "y"}});
    ASSERT_EQ(rows.at(5).size(), 5u);
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(rows.at(5)[static_cast<std::size_t>(col - 1)].result,
                  col == 2 ? WorkbookCell::Result::Missing : WorkbookCell::Result::Kept)
            << col;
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
    ExpectCells(ReadAll(*book, 0), {{1, 2, Kind::Text, "名称"},
                                    {2, 1, Kind::Text, "A-100"},
                                    {2, 2, Kind::Text, "机油滤清器"},
                                    {2, 3, Kind::Number, "35.5"},
                                    {3, 1, Kind::Number, "90915"},
                                    {3, 2, Kind::Text, "O'Ring"},
                                    {4, 1, Kind::Empty, ""},
                                    {5, 1, Kind::Boolean, "TRUE"},
                                    {5, 3, Kind::Text, "12.50"},
                                    {6, 3, Kind::Error, "#N/A"},
                                    {6, 2, Kind::Text, "火花塞"}});
    EXPECT_EQ(book->LastRow(1), 3);
    ExpectCell(ReadAll(*book, 1), 3, 7, Kind::Text, QStringLiteral("备注"));
}

// A range written last cell first (C2:B3, as xlwt writes it as typed) is
// the range between its corners, on this sheet and another, as the
// spreadsheet reads it: never an empty range summing to 0.
TEST(StockLoadXls, ARangeWrittenLastCellFirstIsTheRangeBetweenItsCorners)
{
    QString reason;
    const auto book = Workbook::Open(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/ReversedRangesXlwt.xls"), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows rows = ReadAll(*book, 0);
    const struct {
        int row;
        const char* formula;
        const char* shown;
    } cases[] = {{4, "SUM(C2:B3)", "18"}, {5, "SUM(数据!C2:B2)", "3"}, {6, "MAX(C3:B2)", "10"}, {7, "SUM(C2:B2)", "15"},
                 {8, "SUM(数据!C3:B1)", "#DIV/0!"}};
    for (const auto& c : cases) {
        const WorkbookCell& cell = rows.at(c.row).at(2);
        EXPECT_EQ(cell.result, WorkbookCell::Result::Kept) << c.formula;
        EXPECT_EQ(cell.Text().toStdString(), std::string(c.shown)) << c.formula;
    }
}

// Row and column references are read with the format's bounds: a cell at the
// last row or column is read, one beyond refuses the workbook as damaged, as
// an .xls is (read on, a count would wrap around or the reader stay busy),
// naming no cell outside the sheet.
TEST(StockLoadXlsx, ReferencesBeyondTheSheetAreRefusedAsDamaged)
{
    const struct {
        const char* row;    // the row element's number
        const char* cell;   // the cell's reference; empty for none
        const char* refused;   // the cell beyond the sheet; nullptr when read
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
            ExpectCell(ReadAll(*book, 0), row, col, Kind::Text, QStringLiteral("L-1"));
            Workbook::Options parts;
            parts.lastCol = 5;
            const auto inParts = Workbook::Open(path, reason, parts);
            ASSERT_TRUE(inParts) << reason.toStdString();
            EXPECT_EQ(RowNumbers(ReadAll(*inParts, 0)), (col == 1 ? std::vector<int>{1, row} : std::vector<int>{1}));
            continue;
        }
        EXPECT_FALSE(book);
        EXPECT_EQ(reason, QStringLiteral("工作簿 limit.xlsx 已损坏或不是有效的 Excel 工作簿，不予读取。"));
        EXPECT_FALSE(reason.contains(QLatin1String(c.refused)));
    }
}

// A cell whose reference is no cell's place (letters and digits with more
// after them, or one of the two missing) refuses the workbook as damaged,
// naming the sheet and the row: the spreadsheet shows no such cell, and its
// value is never read into a place this reader guesses.
TEST(StockLoadXlsx, ACellReferenceThatIsNoPlaceRefusesTheWorkbookNamingItsRow)
{
    QTemporaryDir dir;
    for (const char* ref : {"C2x", "2", "C", "C-2"}) {
        SCOPED_TRACE(ref);
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>配件号</t></is></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>L-1</t></is></c><c r=\"%1\"><v>41.81</v></c></row>"
            "</sheetData></worksheet>")
                                .arg(QLatin1String(ref));
        const QString path = dir.filePath(QStringLiteral("价格.xlsx"));
        QFile::remove(path);
        WriteXlsx(path, {{QStringLiteral("卡罗拉"), {}, xml}});
        QString reason;
        const auto book = Workbook::Open(path, reason);
        if (book) reason = book->ReadRows(0, reason, [](int, const WorkbookRow&) { return true; }) ? QString() : reason;
        EXPECT_EQ(reason, QStringLiteral("工作簿 价格.xlsx 已损坏：工作表“卡罗拉”第2行有一个单元格的位置无法识别。"
                                         "请用电子表格程序打开该工作簿，核对后另存一份再导入。"));
    }
}

// A .xls sheet declares its size; one beyond the format's 65,536 rows or
// 256 columns is refused as damaged before any cell is read, naming no
// cell outside the sheet.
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
        quint16 columns;   // one past the last
        bool refused;
    } cases[] = {{65536, 2, false}, {65536, 256, false}, {65537, 2, true}, {2147483647, 2, true}, {65536, 257, true},
                 {65536, 65535, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " " + std::to_string(c.columns));
        QByteArray bytes = original;
        const quint32 rows = qToLittleEndian(c.rows);
        std::memcpy(bytes.data() + dimensions + 8, &rows, sizeof rows);
        const quint16 columns = qToLittleEndian(c.columns);
        std::memcpy(bytes.data() + dimensions + 14, &columns, sizeof columns);
        const QString path = dir.filePath(QStringLiteral("limit.xls"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QString reason;
        const auto book = Workbook::Open(path, reason);
        if (!c.refused) {
            ASSERT_TRUE(book) << reason.toStdString();
            const Rows rows = ReadAll(*book, 0);
            ExpectCell(rows, 65536, 1, Kind::Text, QStringLiteral("L-1"));
            ExpectCell(rows, 65536, 2, Kind::Text, QStringLiteral("末行件"));
            EXPECT_EQ(RowNumbers(rows), (std::vector<int>{1, 65536}));
            continue;
        }
        EXPECT_FALSE(book);
        EXPECT_EQ(reason, QStringLiteral("工作簿 limit.xls 已损坏或不是有效的 Excel 工作簿，不予读取。"));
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
    // A package whose sheet part breaks off, and one whose tags do not match.
    const auto damaged = [&dir](const QString& name, const QString& sheetXml) {
        QuaZip zip(dir.filePath(name));
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
        AddPart(zip, QStringLiteral("_rels/.rels"),
                QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>").arg(rel));
        AddPart(zip, QStringLiteral("xl/workbook.xml"),
                QStringLiteral("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"%1\">"
                               "<sheets><sheet name=\"卡罗拉\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>").arg(rel));
        AddPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
                QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>").arg(rel));
        AddPart(zip, QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml);
        zip.close();
    };
    damaged(QStringLiteral("cut.xlsx"), QStringLiteral("<worksheet>\n<sheetData>\n<row r=\"1\"><c r=\"A1\"><v>1</v></c>"));
    damaged(QStringLiteral("tags.xlsx"), QStringLiteral("<worksheet>\n<sheetData><row r=\"1\"></sheetData></worksheet>"));
    // A cell naming a shared text the workbook does not hold, its index run
    // into the file's next element.
    damaged(QStringLiteral("strings.xlsx"),
            QStringLiteral("<worksheet><sheetData><row r=\"4213\"><c r=\"B4213\" t=\"s\"><v>128ow r=&quot;4213&quot;</v></c></row></sheetData></worksheet>"));
    // Each in words: never "does not exist" for a file that is there, nor
    // the XML parser's English, nor a line and column of the file (a clerk
    // reads them as the sheet's): the sheet and its row.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"junk.xlsx", "工作簿 junk.xlsx 不是有效的 Excel 工作簿（.xlsx 文件是一个压缩包，而它不是），可能已损坏。"},
        {"junk.xls", "工作簿 junk.xls 已损坏或不是有效的 Excel 工作簿，不予读取。"},
        {"missing.xls", "工作簿 missing.xls 不存在。"},
        {"missing.xlsx", "工作簿 missing.xlsx 不存在。"},
        {"cut.xlsx", "工作簿 cut.xlsx 已损坏：工作表“卡罗拉”在第1行前后中断，文件不完整，可能在保存或传送时被截断。"},
        {"tags.xlsx", "工作簿 tags.xlsx 已损坏：工作表“卡罗拉”开头的内容无法读取。"},
        {"strings.xlsx", "工作簿 strings.xlsx 已损坏：工作表“卡罗拉”第4213行B列的单元格指向工作簿中没有的文本。"},
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_FALSE(Workbook::Open(dir.filePath(QLatin1String(c.file)), reason)) << c.file;
        EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << c.file << ": " << reason.toStdString();
    }
}

// A workbook named as the other format is read as what it holds, its
// cells as under its own name.
TEST(StockLoadWorkbook, AWorkbookNamedAsTheOtherFormatIsReadByItsContent)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    QTemporaryDir dir;
    const struct {
        const char* file;
        const char* as;
        bool xlsx;
    } cases[] = {{"Calc.xlsx", "Calc.xls", true}, {"Calc.xls", "Calc.xlsx", false}, {"Openpyxl.xlsx", "Openpyxl.XLS", true},
                 {"Calc.xls", "Calc.xlsm", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.as);
        const QString renamed = dir.filePath(QLatin1String(c.as));
        ASSERT_TRUE(QFile::copy(producers + QLatin1String(c.file), renamed));
        QString reason;
        const auto own = Workbook::Open(producers + QLatin1String(c.file), reason);
        ASSERT_TRUE(own) << reason.toStdString();
        const auto book = Workbook::Open(renamed, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        EXPECT_EQ(book->IsXlsx(), c.xlsx);
        ASSERT_EQ(book->SheetCount(), own->SheetCount());
        for (int sheet = 0; sheet < own->SheetCount(); ++sheet) {
            EXPECT_EQ(book->SheetName(sheet), own->SheetName(sheet));
            const Rows rows = ReadAll(*book, sheet);
            const Rows ownRows = ReadAll(*own, sheet);
            ASSERT_EQ(RowNumbers(rows), RowNumbers(ownRows));
            for (const auto& [row, cells] : ownRows) {
                ASSERT_EQ(rows.at(row).size(), cells.size()) << "row " << row;
                for (std::size_t col = 0; col < cells.size(); ++col)
                    EXPECT_EQ(rows.at(row)[col].Text(), cells[col].Text()) << "row " << row << " col " << col + 1;
            }
        }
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
    options.progress = [&](qint64 done, qint64 total) {
        told.emplace_back(done, total);
        return true;
    };
    QString reason;
    const auto book = Workbook::Open(big, reason, options);
    ASSERT_TRUE(book) << reason.toStdString();
    const std::size_t toldOpening = told.size();
    const Rows read = ReadAll(*book, 0);
    ExpectCell(read, 3000, 5, WorkbookCell::Kind::Text, QStringLiteral("r3000c5"));
    ExpectCell(read, 3000, 6, WorkbookCell::Kind::Empty, QString());
    EXPECT_EQ(read.at(3000).size(), 5u);
    EXPECT_EQ(told.size(), toldOpening);   // the progress is the opening's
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

// A cell's text reads up to the length the spreadsheet programs allow,
// 32,767 characters, however it is written (a shared or inline string, a
// formula's result; each character escaped as &amp;); one beyond refuses
// the workbook, naming it and the cause.
TEST(StockLoadXlsx, ATextReadsUpToTheSpreadsheetsLengthAndOneBeyondIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("长文字.xlsx"));
    for (const auto kind : {XCell::Kind::Shared, XCell::Kind::Inline, XCell::Kind::Formula}) {
        for (const QChar letter : {QChar(u'x'), QChar(u'&')}) {
            for (const qsizetype length : {qsizetype(32767), qsizetype(32768)}) {
                SCOPED_TRACE(testing::Message() << int(kind) << ' ' << char(letter.unicode()) << ' ' << length);
                QFile::remove(path);
                WriteXlsx(path, {{QStringLiteral("卡罗拉"), {{XCell{kind, QString(length, letter), {}}}}}});
                QString reason;
                const auto book = Workbook::Open(path, reason);
                if (length == 32767) {
                    ASSERT_TRUE(book) << reason.toStdString();
                    ExpectCell(ReadAll(*book, 0), 1, 1, Kind::Text, QString(length, letter));
                } else {
                    EXPECT_FALSE(book);
                    EXPECT_TRUE(reason.startsWith(QStringLiteral("工作簿 长文字.xlsx 中有一段文字超过 32767 个字符"))) << reason.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace stockload

namespace stockload {
namespace {

using namespace stockload::test;

QString SheetOf(const QString& rows)
{
    return QStringLiteral("<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                          "main\"><sheetData>")
        + rows + QStringLiteral("</sheetData></worksheet>");
}

// The rows kept (from row 2, columns A to E, as the import reads them)
// stream in the order of the sheet, each row once with its cells; opening
// counts the same rows; rows that go back refuse the workbook naming them.
// The rows of a sheet held from opening are the rows the sheet gives when
// it is read again from the file, every field of every cell: each kind of
// cell, formats, formulas without a result, gaps, in a workbook whose
// first sheet fits in the room and whose second does not.
TEST(StockLoadXlsx, HeldRowsAreTheRowsReadAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大众.xlsx"));
    std::vector<std::vector<XCell>> rows = {
        {S("配件号"), S("名称")},
        {S("A-1"), I("刹车片"), N("12.5"), B(true), E("#N/A")},
        {Formatted(N("45292"), "yyyy-mm-dd"), Formatted(N("0.25"), "0%"), Formatted(S("ABC"), "\"PN-\"@"), F("GS-1")},
        {{}, {}, N("3")},
        {Formatted(N("1234.5"), "[Red]#,##0.00"), S(" "), F(""), I("换\n行")},
    };
    std::vector<std::vector<XCell>> many;
    for (int r = 0; r < 400; ++r) many.push_back({S(QStringLiteral("B-%1").arg(r)), N(QString::number(r))});
    WriteXlsx(path, {{QStringLiteral("朗逸"), rows}, {QStringLiteral("帕萨特"), many}});
    const auto fields = [](const Rows& read) {
        std::vector<QString> out;
        for (const auto& [row, cells] : read) {
            for (const WorkbookCell& cell : cells)
                out.push_back(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                  .arg(row)
                                  .arg(static_cast<int>(cell.kind))
                                  .arg(cell.text)
                                  .arg(cell.number, 0, 'g', 17)
                                  .arg(static_cast<int>(cell.result))
                                  .arg(cell.unshown, cell.typed));
            out.push_back(QStringLiteral("end of row"));
        }
        return out;
    };
    Workbook::Options again;
    again.heldXlsx = 0;
    Workbook::Options first;
    first.heldXlsx = 4096;   // the first sheet's cells, not the second's
    QString reason;
    const auto readAgain = Workbook::Open(path, reason, again);
    ASSERT_TRUE(readAgain) << reason.toStdString();
    const auto held = Workbook::Open(path, reason, first);
    ASSERT_TRUE(held) << reason.toStdString();
    for (int sheet = 0; sheet < 2; ++sheet) {
        SCOPED_TRACE(sheet);
        const std::vector<QString> expected = fields(ReadAll(*readAgain, sheet));
        EXPECT_EQ(fields(ReadAll(*held, sheet)), expected);
        EXPECT_EQ(fields(ReadAll(*Workbook::Open(path, reason), sheet)), expected);
    }
    // Held or not, a file changed after opening is refused all the same.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\0", 1);
    }
    EXPECT_FALSE(held->ReadRows(0, reason, [](int, const WorkbookRow&) { return true; }));
    EXPECT_EQ(reason, Workbook::Changed(path));
}

TEST(StockLoadXlsx, PartRowsStreamInTheirOrderAsOpeningCountedThem)
{
    const QString a2 = QStringLiteral("<c r=\"A2\" t=\"inlineStr\"><is><t>a2</t></is></c>");
    const struct {
        const char* label;
        QString rows;
        std::vector<int> read;   // the rows given; empty with `refused`
        const char* refused;     // a part of the refusal
    } cases[] = {
        {"the heading, a row beyond E, empty values, the producer alone",
         QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                        "<row r=\"2\"><c r=\"F2\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t></t></is></c>"
                        "<c r=\"C2\"><v> </v></c><c r=\"D2\" s=\"1\"/></row>"
                        "<row r=\"3\"><c r=\"E3\" t=\"inlineStr\"><is><t>广州</t></is></c></row>"
                        "<row r=\"7\"><c r=\"C7\"><v>7</v></c></row>"),
         {3, 7}, nullptr},
        {"one row in two row elements, and a cell naming a later row", a2 + QStringLiteral("</row><row r=\"2\">")
             + QStringLiteral("<c r=\"B2\"><v>2</v></c><c r=\"C9\"><v>9</v></c>"), {2, 9}, nullptr},
        {"a row back before the one read",
         QStringLiteral("<row r=\"5\"><c r=\"A5\"><v>5</v></c></row><row r=\"2\">") + a2 + QStringLiteral("</row>"), {},
         "工作表“卡罗拉”的第 2 行出现在第 5 行之后"},
    };
    QTemporaryDir dir;
    Workbook::Options parts;
    parts.firstRow = 2;
    parts.lastCol = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = dir.filePath(QStringLiteral("行.xlsx"));
        QFile::remove(path);
        QString rows = c.rows;
        if (!rows.startsWith(QStringLiteral("<row"))) rows = QStringLiteral("<row r=\"2\">") + rows + QStringLiteral("</row>");
        WriteXlsx(path, {{QStringLiteral("卡罗拉"), {}, SheetOf(rows)}});
        QString reason;
        const auto book = Workbook::Open(path, reason, parts);
        if (c.refused) {
            EXPECT_FALSE(book);
            EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.refused))) << reason.toStdString();
            continue;
        }
        ASSERT_TRUE(book) << reason.toStdString();
        const Rows read = ReadAll(*book, 0);
        EXPECT_EQ(RowNumbers(read), c.read);
        for (const auto& [row, cells] : read) {
            EXPECT_LE(cells.size(), 5u);
            EXPECT_FALSE(cells.back().IsEmpty()) << "row " << row;
        }
        if (c.read != std::vector<int>{2, 9}) continue;
        // Both cells of row 2, the later row alone.
        ExpectCell(read, 2, 1, Kind::Text, QStringLiteral("a2"));
        ExpectCell(read, 2, 2, Kind::Number, QStringLiteral("2"));
        ExpectCell(read, 9, 3, Kind::Number, QStringLiteral("9"));
        EXPECT_EQ(read.at(9).size(), 3u);
        // The reader stops where the caller does.
        std::vector<int> seen;
        EXPECT_TRUE(book->ReadRows(0, reason, [&](int row, const WorkbookRow&) {
            seen.push_back(row);
            return false;
        }));
        EXPECT_EQ(seen, std::vector<int>{2});
    }
}

// The rows are read from the file again: a workbook changed, replaced or
// removed after it was opened is refused naming the file, never read as
// what it has become.
TEST(StockLoadWorkbook, AFileChangedOrRemovedAfterOpeningIsRefusedNamingIt)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("丰田.xlsx"));
    const QString xls = dir.filePath(QStringLiteral("本田.xls"));
    const QString other = dir.filePath(QStringLiteral("other.xlsx"));
    enum class Change { None, Rewritten, Touched, Replaced, Removed };
    const struct {
        Change change;
        const char* label;
    } changes[] = {{Change::None, "unchanged"}, {Change::Rewritten, "rewritten"}, {Change::Touched, "touched"},
                   {Change::Replaced, "replaced"}, {Change::Removed, "removed"}};
    for (const QString& path : {xlsx, xls}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(path.toStdString() + " " + c.label);
            QFile::remove(path);
            if (path == xlsx) WriteXlsx(path, {{QStringLiteral("卡罗拉"), {{S("配件号")}, {S("A-1"), S("旧")}}}});
            else ASSERT_TRUE(QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/Fixture.xls"), path));
            QString reason;
            const auto book = Workbook::Open(path, reason);
            ASSERT_TRUE(book) << reason.toStdString();
            QFile::remove(other);
            WriteXlsx(other, {{QStringLiteral("卡罗拉"), {{S("配件号")}, {S("B-1"), S("新")}, {S("B-2"), S("新")}}}});
            switch (c.change) {
            case Change::None: break;
            case Change::Rewritten: {
                // In place: the same name and file, more bytes.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::Append));
                file.write("\0", 1);
                break;
            }
            case Change::Touched: {
                // The same bytes saved again a second later.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(1), QFileDevice::FileModificationTime));
                break;
            }
            case Change::Replaced:
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QFile::rename(other, path));
                break;
            case Change::Removed: ASSERT_TRUE(QFile::remove(path)); break;
            }
            int rows = 0;
            const bool read = book->ReadRows(0, reason, [&](int, const WorkbookRow&) { return ++rows > 0; });
            if (c.change == Change::None) {
                EXPECT_TRUE(read) << reason.toStdString();
                EXPECT_EQ(rows, book->RowCount(0));
                continue;
            }
            EXPECT_FALSE(read);
            EXPECT_EQ(rows, 0);
            EXPECT_EQ(reason, Workbook::Changed(path));
            EXPECT_TRUE(reason.contains(QFileInfo(path).fileName())) << reason.toStdString();
            QString again;
            EXPECT_FALSE(book->Unchanged(again));
            EXPECT_EQ(again, reason);
        }
    }
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A number kept as the result of a formula that can only give a text (or
// an error) is no result the formula gave (LibreOffice keeps a script's 0
// so); one that may give a number, or a text kept as text, is the result.
// Each case is a workbook of its own: a writer that kept such a number
// worked nothing out, and no other result it kept is read either; each
// such result is worked out where it can be, else refused.
TEST(StockLoadXlsx, ANumberKeptForAFormulaGivingOnlyATextIsNoResult)
{
    const struct {
        const char* formula;
        const char* type;   // of the kept result
        const char* value;
        const char* shown;   // as read, kept or worked out; nullptr: refused
        bool worked;         // the writer worked its formulas out: the result beside is read
    } cases[] = {
        {"\"GS-\"&amp;F2", "n", "0", "GS-", false},
        {"=F2 &amp; \"套装\"", "", "0", "套装", false},
        {"'附 表''s'!A2&amp;\"垫片\"", "n", "0", nullptr, false},   // no such sheet
        {"UPPER(\"belt\")", "n", "0", "BELT", false},
        {"_xlfn.CONCAT(A1,B1)", "b", "0", nullptr, false},
        {" TEXT(G2,\"0.00\") ", "n", "0", nullptr, false},
        {"\"\"", "n", "0", "", false},
        {"NA()", "n", "0", "#N/A", false},
        {"\"GS-\"&amp;F2", "str", "GS-", "GS-", true},
        {"VALUE(\"x\")&amp;\"GS-\"", "e", "#VALUE!", "#VALUE!", true},
        {"IF(F2&gt;0,\"有\"&amp;\"货\",0)", "n", "0", "0", true},   // the & in parentheses
        {"F2&amp;\"\"=G2", "b", "1", "TRUE", true},                  // compares: a truth value
        {"LEN(F2&amp;G2)", "n", "0", "0", true},
        {"LEN(LEFT(F2,2))+1", "n", "1", "1", true},
        {"UPPER(F2)&lt;\"B\"", "b", "1", "TRUE", true},
        {"F2*1.1", "n", "0", "0", true},
        {"\"a\"\"&amp;\"", "n", "0", "a\"&", false},               // a text holding &
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // The case's formula, and a formula beside it whose result is a
        // number this reader cannot work out (a defined name's).
        const QString rows = QStringLiteral("<row r=\"1\"><c r=\"A1\"%1><f>%2</f><v>%3</v></c>"
                                            "<c r=\"B1\"><f>单价*2</f><v>24</v></c></row>")
                                 .arg(*c.type ? QStringLiteral(" t=\"%1\"").arg(QLatin1String(c.type)) : QString(),
                                      QString::fromUtf8(c.formula), QString::fromUtf8(c.value));
        const QString path = dir.filePath(QStringLiteral("转换.xlsx"));
        QFile::remove(path);
        WriteXlsx(path, {{QStringLiteral("脚本"), {}, SheetOf(rows)}});
        QString reason;
        const auto book = Workbook::Open(path, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        const Rows read = ReadAll(*book, 0);
        const WorkbookCell& cell = read.at(1).at(0);
        EXPECT_EQ(cell.result == WorkbookCell::Result::Kept, c.shown != nullptr) << c.formula;
        if (c.shown) {
            EXPECT_EQ(cell.Text().toStdString(), std::string(c.shown)) << c.formula;
        }
        const WorkbookCell& beside = read.at(1).at(1);
        EXPECT_EQ(beside.result == WorkbookCell::Result::Kept, c.worked) << c.formula;
    }
}

// A formula whose result the workbook does not keep (as openpyxl writes
// one) is worked out from its text, by the spreadsheet's precedence, its
// references read where they point (another sheet by its name, quoted or
// not), a formula filled down (shared) moved to each of its cells; what
// the text holds that is not worked out leaves the result missing.
TEST(StockLoadXlsx, AFormulaWithoutItsResultIsWorkedOutFromItsText)
{
    const struct {
        const char* formula;   // as the file writes it (XML escaped)
        const char* read;      // nullptr: not worked out
    } cases[] = {
        {"-2^2", "4"}, {"2^3^2", "64"}, {"1+2*3", "7"}, {"(1+2)*3", "9"}, {"50%*4", "2"}, {"1E3+1", "1001"},
        {"\"a\"&amp;1+1", "a2"}, {"1+1=2", "TRUE"}, {"\"x\"\"y\"", "x\"y"}, {"TRUE+1", "2"}, {"#DIV/0!", "#DIV/0!"},
        {" F1 + 1 ", "5.35"}, {"IF(F1&gt;4,\"高\",\"低\")", "高"}, {"IF(F1&lt;&gt;4.35,1)", "FALSE"},
        {"ROUND(F1*1.13,2)", "4.92"}, {"INT(F1*100)/100", "4.35"}, {"SUM(F1:G1)", "4.35"}, {"$F$1&amp;G1", "4.35abc"},
        {"'附 表'!A1*2", "20"}, {"附表二!$B$1&amp;\"件\"", "垫片件"}, {"UPPER(G1)&lt;\"b\"", "TRUE"},
        // Texts that are no number here nor in the spreadsheet; and texts the
        // spreadsheet reads as a number by rules of its own (a date, a sign
        // after the number or parted from it, full-width digits, a no-break
        // space, a percent parted by a space, an exponent beyond the largest
        // number): not worked out, never an error it does not show.
        {"\"1,5\"+0", "#VALUE!"}, {"VALUE(\"$5\")", "#VALUE!"}, {"\"5e\"*1", "#VALUE!"}, {"\"5\u3000\"+0", "#VALUE!"},
        {"\"2024-03-12\"+0", nullptr}, {"VALUE(\"1.2.3\")", nullptr}, {"\"5-\"+0", nullptr}, {"ABS(\"5+\")", nullptr},
        {"\"- 5\"*1", nullptr}, {"\"１２\"+0", nullptr}, {"\"\u00a05\"+0", nullptr}, {"\" 12.5 %\"+0", nullptr},
        {"VALUE(\"1e400\")", nullptr},
        // A whole number joined in full below 2^53, beyond it in the exponent
        // form (9.007199254741E+015), which is not guessed at.
        {"9007199254740990&amp;\"\"", "9007199254740990"}, {"-5000000000000003&amp;\"\"", "-5000000000000003"},
        {"9007199254741000&amp;\"\"", nullptr}, {"9999999999999990&amp;\"\"", nullptr}, {"1E+16&amp;\"\"", nullptr},
        // A length or a letter's case as the spreadsheet has it; not worked
        // out where its rules are its own: a character beyond the basic
        // plane (LEN("𠮷") is 1 there), a letter whose case is not one letter
        // (ß is ẞ there, İ stays), a sigma (ΑΣ is ας).
        {"LEN(\"é\")", "1"}, {"UPPER(\"é\")", "É"}, {"LEN(\"𠮷\")", nullptr}, {"UPPER(\"ß\")", nullptr},
        {"LOWER(\"İ\")", nullptr}, {"LOWER(\"ΑΣ\")", nullptr},
        // Not worked out: a function this reader does not know, a whole
        // column, a defined name, another workbook, an intersection, a
        // cell beyond the rows the tokens name, a sheet that is not there,
        // a sum over a truth value (one spreadsheet counts it, another not).
        {"SUM(F1:H1)", nullptr}, {"_xlfn.CONCAT(\"a\",\"b\")", nullptr}, {"SUM(F:F)", nullptr}, {"单价*2", nullptr}, {"[1]Sheet1!A1", nullptr},
        {"F1 F1", nullptr}, {"A65537+1", nullptr}, {"无此表!A1", nullptr}, {"1+", nullptr}, {"SUM(1,2", nullptr},
    };
    QString rows = QStringLiteral("<row r=\"1\"><c r=\"F1\"><v>4.35</v></c><c r=\"G1\" t=\"inlineStr\"><is><t>abc</t></is></c>"
                                  "<c r=\"H1\" t=\"b\"><v>1</v></c></row>");
    int row = 2;
    for (const auto& c : cases)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><f>%2</f></c></row>").arg(row++).arg(QString::fromUtf8(c.formula));
    // Filled down from B80 over B80:B82, of C80:C82 and the fixed $C$80.
    rows += QStringLiteral("<row r=\"80\"><c r=\"B80\"><f t=\"shared\" ref=\"B80:B82\" si=\"0\">C80*2+$C$80</f></c><c r=\"C80\"><v>1</v></c></row>"
                           "<row r=\"81\"><c r=\"B81\"><f t=\"shared\" si=\"0\"/></c><c r=\"C81\"><v>2</v></c></row>"
                           "<row r=\"82\"><c r=\"B82\"><f t=\"shared\" si=\"0\"/></c><c r=\"C82\"><v>3</v></c></row>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("公式.xlsx"));
    WriteXlsx(path, {{QStringLiteral("配件"), {}, SheetOf(rows)},
                     {QStringLiteral("附 表"), {{N(QStringLiteral("10"))}}},
                     {QStringLiteral("附表二"), {{{}, S(QStringLiteral("垫片"))}}}});
    QString reason;
    const auto book = Workbook::Open(path, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows read = ReadAll(*book, 0);
    row = 2;
    for (const auto& c : cases) {
        const WorkbookCell& cell = read.at(row++).at(0);
        if (!c.read) {
            EXPECT_NE(cell.result, WorkbookCell::Result::Kept) << c.formula << " read \"" << cell.Text().toStdString() << '"';
            continue;
        }
        EXPECT_EQ(cell.result, WorkbookCell::Result::Kept) << c.formula;
        EXPECT_EQ(cell.Text().toStdString(), std::string(c.read)) << c.formula;
    }
    for (int r = 80; r <= 82; ++r) {
        EXPECT_EQ(read.at(r).at(1).result, WorkbookCell::Result::Kept) << r;
        EXPECT_EQ(read.at(r).at(1).Text(), QString::number((r - 79) * 2 + 1)) << r;
    }
}

// A formula of the general format whose result no writer kept shows a
// number it takes as it is from a formatted cell through that cell's
// format, as the spreadsheet shows it (=数据!A1 of 123 as 000000 is the
// part number 000123, not 123); one worked out from such a number shows in
// a format the spreadsheet works out by rules of its own: its number is
// read, its text named as not shown.
TEST(StockLoadXlsx, AFormulaGivingAFormattedNumberShowsItThroughItsFormat)
{
    const struct {
        const char* formula;
        const char* shown;     // the text read; nullptr: not shown
        const char* unshown;   // the format named where not shown
        double number;
    } cases[] = {
        {"数据!A1", "000123", "", 123}, {"+数据!A1", "000123", "", 123}, {"数据!B1", "15%", "", 0.15},
        {"数据!C1", "2024-03-12", "", 45363}, {"数据!D1", "¥12.50", "", 12.5},
        {"数据!A1+1", nullptr, "000000", 124}, {"数据!C1+1", nullptr, "yyyy-mm-dd", 45364}, {"SUM(数据!B1)*2", nullptr, "0%", 0.3},
    };
    QString rows;
    int row = 1;
    for (const auto& c : cases)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><f>%2</f></c></row>").arg(row++).arg(QString::fromUtf8(c.formula));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("格式.xlsx"));
    WriteXlsx(path, {{QStringLiteral("配件"), {}, SheetOf(rows)},
                     {QStringLiteral("数据"),
                      {{Formatted(N(QStringLiteral("123")), QStringLiteral("000000")), Formatted(N(QStringLiteral("0.15")), QStringLiteral("0%")),
                        Formatted(N(QStringLiteral("45363")), QStringLiteral("yyyy-mm-dd")),
                        Formatted(N(QStringLiteral("12.5")), QStringLiteral("\"¥\"#,##0.00"))}}}});
    QString reason;
    const auto book = Workbook::Open(path, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows read = ReadAll(*book, 0);
    row = 1;
    for (const auto& c : cases) {
        const WorkbookCell& cell = read.at(row++).at(0);
        EXPECT_EQ(cell.result, WorkbookCell::Result::Kept) << c.formula;
        EXPECT_EQ(cell.unshown.toStdString(), std::string(c.unshown)) << c.formula;
        if (c.shown) EXPECT_EQ(cell.Text().toStdString(), std::string(c.shown)) << c.formula;
        else EXPECT_DOUBLE_EQ(cell.number, c.number) << c.formula;
    }
}

// A sheet named by its relationship with percent-escapes (as a URI is) or
// with a Windows program's backslash is the part so named: its parts are
// read. (LibreOffice 7.4 shows each such sheet empty; the sender's
// spreadsheet showed the rows the part holds.)
TEST(StockLoadXlsx, ASheetsTargetIsReadAsTheURIItIs)
{
    const struct {
        const char* target;
        const char* part;
    } cases[] = {
        {"worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"worksheets/sheet%31.xml", "xl/worksheets/sheet1.xml"},
        {"worksheets/my%20sheet.xml", "xl/worksheets/my sheet.xml"},
        {"worksheets/%E9%85%8D%E4%BB%B6.xml", "xl/worksheets/配件.xml"},
        {"worksheets\\sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"/xl/worksheets%5Csheet1.xml", "xl/worksheets/sheet1.xml"},
    };
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QString path = dir.filePath(QStringLiteral("目标.xlsx"));
        QFile::remove(path);
        {
            QuaZip zip(path);
            ASSERT_TRUE(zip.open(QuaZip::mdCreate));
            AddPart(zip, QStringLiteral("_rels/.rels"),
                    QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"r1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>").arg(rel));
            AddPart(zip, QStringLiteral("xl/workbook.xml"),
                    QStringLiteral("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"%1\">"
                                   "<sheets><sheet name=\"配件\" sheetId=\"1\" r:id=\"r1\"/></sheets></workbook>").arg(rel));
            AddPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
                    QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"r1\" Type=\"%1/worksheet\" Target=\"%2\"/></Relationships>")
                        .arg(rel, QString::fromUtf8(c.target)));
            AddPart(zip, QString::fromUtf8(c.part),
                    SheetOf(QStringLiteral("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>P-1</t></is></c><c r=\"C2\"><v>12.5</v></c></row>")));
            zip.close();
        }
        QString reason;
        const auto book = Workbook::Open(path, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        ExpectCells(ReadAll(*book, 0), {{2, 1, Kind::Text, "P-1"}, {2, 3, Kind::Number, "12.5"}});
    }
}

// A sheet of many rows is read with the memory of a few: nothing of its
// rows is held from opening on, nor while it is read.
TEST(StockLoadXlsx, ManyRowsAreReadWithTheMemoryOfAFew)
{
    constexpr int Rows = 50000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("满表.xlsx"));
    {
        QString xml = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>配件号</t></is></c></row>");
        for (int r = 2; r <= Rows + 1; ++r) {
            xml += QStringLiteral("<row r=\"%1\">").arg(r);
            for (const char16_t col : u"ABCDE") {
                if (col == 0) break;
                xml += QStringLiteral("<c r=\"%1%2\"><v>%2</v></c>").arg(QChar(col)).arg(r);
            }
            xml += QStringLiteral("</row>");
        }
        WriteXlsx(path, {{QStringLiteral("卡罗拉"), {}, SheetOf(xml)}});
    }
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    Workbook::Options parts;
    parts.firstRow = 2;
    parts.lastCol = 5;
    QString reason;
    const auto book = Workbook::Open(path, reason, parts);
    ASSERT_TRUE(book) << reason.toStdString();
    EXPECT_EQ(book->RowCount(0), Rows);
    std::size_t most = HeapInUse();
    int rows = 0;
    double sum = 0;
    EXPECT_TRUE(book->ReadRows(0, reason, [&](int row, const WorkbookRow& cells) {
        ++rows;
        sum += cells.at(4).number - row;
        if (rows % 1000 == 0) most = std::max(most, HeapInUse());
        return true;
    })) << reason.toStdString();
    EXPECT_EQ(rows, Rows);
    EXPECT_EQ(sum, 0);
    // Held, the rows would take some 10 MB (five cells of 40 bytes a row).
    EXPECT_LT(most - std::min(most, before), std::size_t(2) << 20) << (most - before) / 1024 << " KB";
}

} // namespace
} // namespace stockload

namespace stockload {
namespace {

// The workbooks LibreOffice Calc and Gnumeric write of one sheet
// (producers/Sheets.fods, made by producers/make.sh): formula cells of
// every kind, partly formatted texts, dates, prices written out, numbers
// through their formats; each read as the sheet shows it, in both formats,
// from both programs. An .xls LibreOffice writes keeps a formula's text as
// the number 0: a join is worked out again, any other text formula is
// marked as not kept, never read as the 0.
TEST(StockLoadProducers, EachProgramsWorkbookReadsAsTheSheetShowsIt)
{
    using Result = WorkbookCell::Result;
    const struct {
        int row;
        int col;
        Kind kind;
        const char* text;
        Result calcXls = Result::Kept;   // what LibreOffice's .xls keeps of it
    } shown[] = {
        {2, 1, Kind::Text, "F-1"},
        {2, 2, Kind::Text, "轮毂盖"},          // ="轮毂"&"盖"
        {2, 3, Kind::Number, "12.42"},        // =G2*1.2
        {2, 5, Kind::Text, "天津"},
        {3, 3, Kind::Number, "0.3"},          // =0.1+0.2
        {3, 5, Kind::Boolean, "TRUE"},        // =1>0
        {4, 3, Kind::Error, "#DIV/0!"},       // =1/0
        {5, 1, Kind::Text, "RT-002"},         // 002 bold
        {5, 2, Kind::Text, "前刹车片（新款）陶瓷"},   // （新款） red and bold
        {6, 1, Kind::Text, "2024-03-12"},
        {7, 1, Kind::Text, "2024-03-12 08:30"},     // as its format shows it
        {8, 1, Kind::Text, "2024-03-13"},     // =DATE(2024;3;13)
        {9, 3, Kind::Text, "1,234.50"},
        {10, 3, Kind::Text, "¥25.00"},
        {11, 3, Kind::Text, " ￥１,２３４.５ "},
        {12, 3, Kind::Text, "12,5"},
        {13, 3, Kind::Number, "-5"},
        {15, 1, Kind::Text, "00123"},
        {15, 3, Kind::Number, "12.3456789"},
        {16, 1, Kind::Text, "1.50E+3"},
        {17, 1, Kind::Number, "6900123456789"},
        {18, 1, Kind::Text, "Q-18"},          // =H18, and so on: every part cell a formula
        {18, 2, Kind::Text, "全公式件"},
        {18, 3, Kind::Number, "9.26"},        // =ROUND(G18*1.2;2)
        {18, 4, Kind::Text, "只"},
        {18, 5, Kind::Text, "广州"},
        {19, 1, Kind::Text, "E-1"},
        {19, 2, Kind::Empty, ""},             // =""
        {20, 1, Kind::Number, "000123"},      // 123 as 000000
        {20, 3, Kind::Number, "0"},           // =G20*0: a number's 0 is the number
        {21, 1, Kind::Number, "BJ-4500"},     // 4500 as "BJ-"0
        {21, 3, Kind::Number, "1.50"},        // 1.5 as 0.00
        {22, 1, Kind::Number, "1.50"},
        {23, 2, Kind::Text, "FD-1总成"},       // =A23&"总成" filled down
        {25, 2, Kind::Text, "FD-3总成"},
        {26, 2, Kind::Text, "机滤套装"},       // {=H26:H28&"套装"}
        {28, 2, Kind::Text, "汽滤套装"},
        {29, 2, Kind::Text, "铜垫片"},         // =$附表.A2&"垫片"
        {30, 2, Kind::Text, "铝垫片"},
        {31, 1, Kind::Text, "RF-喇叭"},        // ="RF-"&H31
        {31, 2, Kind::Text, "RF-喇叭配套"},     // =A31&"配套"
        {32, 2, Kind::Text, "BELT"},                       // =UPPER(H32), worked out again from LibreOffice's 0
        {33, 3, Kind::Text, "14.40", Result::Missing},     // =TEXT(G33;"0.00")
        {34, 2, Kind::Text, "有货"},                        // =IF(G34>0;"有货";"无货"), worked out again
        {35, 4, Kind::Text, "件"},                          // =VLOOKUP(G35;H35:I35;2;0), worked out again
        {36, 1, Kind::Text, "LB-\n02"},      // a line break in the cell
        {37, 2, Kind::Error, "#N/A"},         // =NA()
        {38, 3, Kind::Text, "-¥5.00"},
        {39, 4, Kind::Boolean, "FALSE"},      // typed in
        {39, 5, Kind::Boolean, "TRUE"},
        {40, 2, Kind::Text, "前杠\n总成"},
    };
    Workbook::Options parts;
    parts.firstRow = 2;
    parts.lastCol = 5;
    for (const char* file : {"Calc.xls", "Calc.xlsx", "Gnumeric.xls", "Gnumeric.xlsx"}) {
        SCOPED_TRACE(file);
        QString reason;
        const auto book = Workbook::Open(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/") + QLatin1String(file),
                                         reason, parts);
        ASSERT_TRUE(book) << reason.toStdString();
        ASSERT_EQ(book->SheetCount(), 3);
        EXPECT_EQ(book->SheetName(0), QStringLiteral("卡罗拉"));
        EXPECT_EQ(book->SheetName(1), QStringLiteral("附表"));
        EXPECT_EQ(book->SheetName(2), QStringLiteral("文本公式"));
        EXPECT_EQ(book->RowCount(0), 39);
        const Rows rows = ReadAll(*book, 0);
        const bool calcXls = QLatin1String(file) == QLatin1String("Calc.xls");
        for (const auto& c : shown) {
            const auto found = rows.find(c.row);
            const WorkbookCell cell = found == rows.end() || static_cast<std::size_t>(c.col) > found->second.size()
                ? WorkbookCell{}
                : found->second[static_cast<std::size_t>(c.col - 1)];
            const Result result = calcXls ? c.calcXls : Result::Kept;
            EXPECT_EQ(cell.result, result) << "row " << c.row << " col " << c.col;
            if (result != Result::Kept) {
                EXPECT_NE(cell.Text(), QString::fromUtf8(c.text)) << "row " << c.row << " col " << c.col;
                continue;
            }
            EXPECT_EQ(cell.kind, c.kind) << "row " << c.row << " col " << c.col;
            EXPECT_EQ(cell.Text(), QString::fromUtf8(c.text)) << "row " << c.row << " col " << c.col;
        }

        // Formulas that may give a text: a 0 that may stand for one is
        // doubtful only where the workbook keeps no text result at all; a
        // number other than 0 is what the formula gave.
        const Rows texts = ReadAll(*book, 2);
        const struct {
            int row;
            int col;
            Kind kind;
            const char* text;
            bool doubtful;   // in LibreOffice's .xls
        } formulas[] = {
            {2, 3, Kind::Text, "25.50", false},    // =VLOOKUP(…) of a text, worked out again
            {3, 3, Kind::Text, "面议", false},      // =IF(F3>0;F3*1.2;"面议"), worked out again
            {4, 4, Kind::Number, "0", false},      // =IF(F4>0;"有货";0), giving 0, worked out again
            {5, 1, Kind::Number, "1001", false},   // =IF(H5="";"";G5), giving 1001
            {6, 4, Kind::Error, "#DIV/0!", false},
        };
        for (const auto& f : formulas) {
            const WorkbookCell& cell = texts.at(f.row).at(static_cast<std::size_t>(f.col - 1));
            if (calcXls && f.doubtful) {
                EXPECT_EQ(cell.result, Result::Doubtful) << "row " << f.row;
                continue;
            }
            EXPECT_EQ(cell.result, Result::Kept) << "row " << f.row;
            EXPECT_EQ(cell.kind, f.kind) << "row " << f.row;
            EXPECT_EQ(cell.Text(), QString::fromUtf8(f.text)) << "row " << f.row;
        }
    }
}

std::vector<QStringList> ReadCsv(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return ParseCsv(QString::fromUtf8(file.readAll()));
}

// A sheet LibreOffice wrote (producers/make.sh) of numbers and texts, each
// through every number format of its zh-CN list and the codes a workshop's
// workbooks hold, the same sheet as Gnumeric writes it in its own codes,
// and LibreOffice's own text of each cell as it shows it: each reads as
// that text, or is refused, naming its format.
TEST(StockLoadProducers, EveryNumberFormatReadsAsLibreOfficeShowsIt)
{
    for (const char* file : {"Formats.xlsx", "Formats.xls", "GnumericFormats.xlsx"}) {
        SCOPED_TRACE(file);
        const QString path = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/") + QLatin1String(file);
        const std::vector<QStringList> shown = ReadCsv(path + QStringLiteral(".csv"));
        QString reason;
        const auto book = Workbook::Open(path, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        const Rows rows = ReadAll(*book, 0);
        ASSERT_EQ(rows.size(), shown.size());
        std::set<std::pair<QString, QString>> read;   // (code, text) of each cell read
        int refused = 0;
        for (const auto& [row, cells] : rows) {
            if (row == 1) continue;
            const WorkbookCell& cell = cells.at(0);
            const QString code = cells.at(1).text;
            // Refused, naming its format (or a formula's result the workbook does not keep).
            if (!cell.unshown.isEmpty() || cell.result != WorkbookCell::Result::Kept) {
                ++refused;
                continue;
            }
            const QString expected = shown[static_cast<std::size_t>(row - 1)].value(0);
            EXPECT_EQ(cell.Text(), expected) << "row " << row << " " << code.toStdString() << ": read \"" << cell.Text().toStdString()
                                             << "\", shown \"" << expected.toStdString() << '"';
            read.insert({code, cell.Text()});
        }
        std::cout << file << ": " << rows.size() - 1 - refused << " cells read as shown, " << refused << " refused\n";
        if (QLatin1String(file).startsWith(QLatin1String("Gnumeric"))) {
            // Gnumeric's own codes for LibreOffice's: # 000/000 for # ??0/??0, dddd for AAAA.
            for (const auto& [code, text] : {std::pair{"# ??0/??0", "12 001/002"}, {"[$-804]AAAA", "星期二"}, {"\"PN-\"@", "PN-ABC"}})
                EXPECT_TRUE(read.count({QString::fromUtf8(code), QString::fromUtf8(text)})) << code << " " << text;
            continue;
        }
        // The codes of a workshop's workbooks are shown, not refused.
        const struct {
            const char* code;
            const char* text;
        } codes[] = {
            {"0.0E+0", "1.2E+4"}, {"# ?/?", "12 1/2"}, {"[<100]\"A\"0", "A42"}, {"YYYY/MM/DD", "2024/03/12"},
            {"DD.MM.YYYY", "12.03.2024"}, {"YYYY\"年\"M\"月\"D\"日\"", "2024年3月12日"}, {"YYYYMMDD", "20240312"},
            {"[DBNum1]0", "一百二十三"}, {"[DBNum2]0", "壹佰贰拾叁"}, {"000000", "000123"}, {"\"BJ-\"0", "BJ-45363"},
            // Texts through their sections; fractions of 0 and ? placeholders; LibreOffice's day names.
            {"\"PN-\"@", "PN-ABC"}, {"0;-0;0;\"文本:\"@", "文本:ABC"}, {"0;-0;0;\"文本\"", "文本"}, {"@@", "ABCABC"},
            {"0.00", "ABC"}, {"# 0000/0000", "12 0001/0002"}, {"# ??0/??0", "12   1/2  "}, {"# 0000/0000", "0001/0002"},
            {"# 0000/0000", "00000/0001"}, {"# ##/##", "42"}, {"[$-804]AAAA", "星期二"},
            {"[$-804]yyyy\\年m\\月d\"日 \"AAAA", "2024年3月12日 星期二"}, {"\"PN-\"@", "PN-XY"},   // ="X"&"Y"
        };
        for (const auto& c : codes)
            EXPECT_TRUE(read.count({QString::fromUtf8(c.code), QString::fromUtf8(c.text)})) << c.code << " " << c.text;
    }
}

// Workbooks the scripts' libraries write (producers/make_unsaved_results.py),
// which work out no formula: xlwt's .xls keeps the empty text as every
// formula's result, XlsxWriter's .xlsx a 0 (and nothing in the cells an
// array formula fills below its first) and asks for a full calculation on
// load. Each formula cell reads as LibreOffice shows it once worked out
// (<file>.csv), or as a result the workbook does not keep; never as the
// placeholder the file holds. Every single formula is worked out, in
// either format; the cells an array formula fills after its first are not.
TEST(StockLoadProducers, AFormulaTheWriterDidNotWorkOutReadsAsShownOrAsMissing)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    const auto formula = [](const QString& file, int row, int col) {
        if (file.endsWith(QLatin1String(".xls"))) return false;
        return row >= 31 && col == 1;
    };
    // Of the .xls, none: every formula is worked out (=UPPER("belt") too).
    const std::set<std::pair<int, int>> xlsMissing;
    const std::vector<QStringList> shown = ReadCsv(producers + QStringLiteral("Xlwt.xls.csv"));
    for (const QString& file : {QStringLiteral("Xlwt.xls"), QStringLiteral("XlsxWriter.xlsx")}) {
        SCOPED_TRACE(file.toStdString());
        QString reason;
        const auto book = Workbook::Open(producers + file, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        const Rows rows = ReadAll(*book, 0);
        int missing = 0;
        for (const auto& [row, cells] : rows) {
            for (int col = 1; col <= static_cast<int>(cells.size()); ++col) {
                const WorkbookCell& cell = cells[static_cast<std::size_t>(col - 1)];
                const bool unkept = formula(file, row, col) || (file.endsWith(QLatin1String(".xls")) && xlsMissing.count({row, col}));
                EXPECT_EQ(cell.result != WorkbookCell::Result::Kept, unkept)
                    << "row " << row << " col " << col << " read \"" << cell.Text().toStdString() << '"';
                if (unkept) {
                    ++missing;
                    continue;
                }
                if (static_cast<std::size_t>(row) > shown.size()) continue;   // the array's rows: the .xlsx alone
                EXPECT_EQ(cell.Text(), shown[static_cast<std::size_t>(row - 1)].value(col - 1)) << "row " << row << " col " << col;
            }
        }
        EXPECT_EQ(missing, file.endsWith(QLatin1String(".xls")) ? 0 : 5);
    }
    // The .xls's errors are the sheet's error values; the worked-out prices its numbers.
    QString reason;
    const auto xls = Workbook::Open(producers + QStringLiteral("Xlwt.xls"), reason);
    ASSERT_TRUE(xls) << reason.toStdString();
    const Rows rows = ReadAll(*xls, 0);
    ExpectCells(rows, {{5, 3, Kind::Error, "#DIV/0!"}, {6, 2, Kind::Error, "#N/A"}, {8, 4, Kind::Empty, ""},
                       {28, 3, Kind::Number, "130.9"}, {28, 1, Kind::Text, "SH-119"},
                       {29, 3, Kind::Number, "110"}, {30, 3, Kind::Number, "12.5"}});   // =F29-10, =F30/8
}

// A clerk's parts workbook as LibreOffice Calc and Gnumeric save it
// (producers/make.sh clerk: typed in LibreOffice, worked out, saved as .xls
// and .xlsx, and the same sheets through Gnumeric), and the scripts'
// workbooks of producers/make_unsaved_results.py once a clerk opened each
// in either program and saved it again: every cell of every sheet reads as
// LibreOffice shows it (its text of each sheet below, as it writes the
// sheet out as text), or, where the workbook keeps no result for a
// formula, as a result not kept, never as the placeholder the file holds.
const char ClerkParts[] = R"(配件号,名称,价格,单位,产地,序号,基价,品名
GS-1,机油滤清器,110,个,天津,1,100
GS-2,机油滤清器,111.1,个,天津,2,101
GS-3,机油滤清器,112.2,个,天津,3,102
GS-4,机油滤清器,113.3,个,天津,4,103
GS-5,机油滤清器,114.4,个,天津,5,104
GS-6,机油滤清器,3.3,个,天津,6,3
ER-8,轮胎,#DIV/0!,条,上海
NA-9,#N/A,6,个
XS-10,铜垫片,7,片
AR-11,机滤套装,20,个,,,,机滤
AR-12,空滤套装,20,个,,,,空滤
AR-13,汽滤套装,20,个,,,,汽滤


FM-16,格式0.00,12.50,个,0.00
FM-17,"格式#,##0.00","1,234.50",个,"#,##0.00"
FM-18,格式0%,25%,个,0%
FM-19,"格式0""%""",5%,个,"0""%"""
FM-20,格式0.0\%,12.5%,个,0.0\%
FM-21,格式##0.0E+0,999.9E-3,个,##0.0E+0
FM-22,格式##0.0E+0,12.3E+3,个,##0.0E+0
FM-23,格式YYYY-MM-DD,2026-12-15,个,YYYY-MM-DD
FM-24,格式@,123,个,@
FM-25,"格式[$¥-804]#,##0.00",¥25.00,个,"[$¥-804]#,##0.00"
FM-26,格式0.00%,12.50%,个,0.00%
FM-27,格式# ?/?,12 1/2,个,# ?/?
0012,文本格式的数字,3,个,26年12月15日
  SP-29  , 前后空格 ,1, 个,天津 
CAFÉ-30,Café咖啡壶,88,台,École
LG-31,%1,2,个,天津市滨海新区汽车配件有限公司第一分公司销售部,,,%2
RT-32,前刹车片（新款）陶瓷,45,副,广州
MG-33,横向合并,9,套
MG-34,纵向合并,10,个,广州
MG-35,纵向合并下,11,个
HD-36,隐藏行,12,个

UP-38,大写件,1247,个,有货
20261215,数字配件号,33.33,个,12.50
)";
const char ClerkTable[] = R"(名称,价格,单位
铜垫片,3.5,片
)";
const char ClerkTitled[] = R"(2026年12月配件价格表
制表：采购部
配件号,名称,价格,单位,产地
T-4,标题下件,5,个,北京
T-5,标题下件二,10,个,北京
)";

TEST(StockLoadProducers, AClerksWorkbookSavedByEachProgramReadsCellByCellAsShown)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    QString notes;
    for (int i = 1; i <= 100; ++i) notes += QStringLiteral("备注%1").arg(i, 2, 10, QLatin1Char('0'));
    const std::vector<std::pair<QString, std::vector<QStringList>>> clerk = {
        {QStringLiteral("配件"),
         ParseCsv(QString::fromUtf8(ClerkParts).arg(QStringLiteral("很长的名称").repeated(24), notes).replace(
             QStringLiteral("CAFÉ-30,Café"), QStringLiteral("CAFE\u0301-30,Cafe\u0301")))},
        {QStringLiteral("附表"), ParseCsv(QString::fromUtf8(ClerkTable))},
        {QStringLiteral("标题"), ParseCsv(QString::fromUtf8(ClerkTitled))},
    };
    // The scripts' sheet as LibreOffice shows it, and the rows of the
    // .xlsx's array formula below it.
    std::vector<QStringList> script = ReadCsv(producers + QStringLiteral("Xlwt.xls.csv"));
    std::vector<QStringList> scriptArray = script;
    scriptArray.resize(30);
    for (int r = 31; r <= 35; ++r)
        scriptArray.push_back(QStringList{QStringLiteral("AR-%1").arg(r), QStringLiteral("组件%1").arg(r), QStringLiteral("5"),
                                          QStringLiteral("个"), QString(), QString::number(r)});
    using Cell = std::pair<int, int>;
    // XlsxWriter's workbook converted without working it out: its 0s in
    // place of every result, the array's cells too; none is read. Each
    // single formula is worked out; the cells the array fills after its
    // first are refused.
    std::set<Cell> converted;
    for (int row = 31; row <= 35; ++row) converted.insert({row, 1});
    const std::vector<std::pair<Cell, const char*>> gnumericCodes = {{{21, 3}, "1.0E+0"}, {{22, 3}, "1.2E+4"}, {{27, 3}, "12   1/2  "}};
    const struct {
        const char* file;
        std::vector<std::pair<QString, std::vector<QStringList>>> sheets;
        std::vector<std::pair<Cell, const char*>> shownOtherwise;   // LibreOffice shows this program's code so
        std::set<Cell> unkept;                                      // of the first sheet
    } files[] = {
        {"Clerk.xlsx", clerk, {}, {}},
        {"Clerk.xls", clerk, {}, {}},
        // Gnumeric writes its own codes for ##0.0E+0 and # ?/?: 0.0E+0 and # ??0/??0.
        {"GnumericClerk.xlsx", clerk, gnumericCodes, {}},
        {"GnumericClerk.xls", clerk, gnumericCodes, {}},
        // LibreOffice's .xls keeps a text result as 0: a join and
        // =UPPER("belt") are worked out again.
        {"CalcXlwt.xls", {{QStringLiteral("脚本"), script}}, {}, {}},
        {"CalcXlsxWriter.xlsx", {{QStringLiteral("脚本"), scriptArray}}, {}, {}},
        {"GnumericXlwt.xls", {{QStringLiteral("脚本"), script}}, {}, {}},
        {"GnumericXlsxWriter.xlsx", {{QStringLiteral("脚本"), scriptArray}}, {}, {}},
        // Converted by LibreOffice without working it out (soffice
        // --convert-to): every formula keeps XlsxWriter's 0; LibreOffice
        // works the .xls out on opening.
        {"ConvertXlsxWriter.xls", {{QStringLiteral("脚本"), scriptArray}}, {}, {}},
        // The .xlsx LibreOffice itself shows with the 0s: a 0 kept for a
        // text tells a writer that worked nothing out, and none of its
        // results is read (=F4*1.1 and =1/0 no more than the texts): each
        // is worked out.
        {"ConvertXlsxWriter.xlsx", {{QStringLiteral("脚本"), scriptArray}}, {}, converted},
        // Gnumeric likewise (ssconvert without --recalc).
        {"GnumericConvertXlsxWriter.xlsx", {{QStringLiteral("脚本"), scriptArray}}, {}, converted},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        QString reason;
        const auto book = Workbook::Open(producers + QLatin1String(f.file), reason);
        ASSERT_TRUE(book) << reason.toStdString();
        ASSERT_EQ(book->SheetCount(), static_cast<int>(f.sheets.size()));
        for (int sheet = 0; sheet < book->SheetCount(); ++sheet) {
            const auto& [name, shown] = f.sheets[static_cast<std::size_t>(sheet)];
            EXPECT_EQ(book->SheetName(sheet), name);
            const Rows rows = ReadAll(*book, sheet);
            EXPECT_LE(book->LastRow(sheet), static_cast<int>(shown.size()));
            for (int row = 1; row <= static_cast<int>(shown.size()); ++row) {
                const QStringList& texts = shown[static_cast<std::size_t>(row - 1)];
                const auto found = rows.find(row);
                const int cols = std::max(static_cast<int>(texts.size()),
                                          found == rows.end() ? 0 : static_cast<int>(found->second.size()));
                for (int col = 1; col <= cols; ++col) {
                    const WorkbookCell cell = found == rows.end() || static_cast<std::size_t>(col) > found->second.size()
                        ? WorkbookCell{}
                        : found->second[static_cast<std::size_t>(col - 1)];
                    const bool unkept = sheet == 0 && f.unkept.count({row, col});
                    QString expected = texts.value(col - 1);
                    for (const auto& [at, text] : f.shownOtherwise)
                        if (sheet == 0 && at == Cell{row, col}) expected = QString::fromUtf8(text);
                    const bool kept = cell.result == WorkbookCell::Result::Kept;
                    if (unkept ? !kept : kept && cell.unshown.isEmpty() && cell.Text() == expected) continue;
                    ADD_FAILURE() << f.file << " " << name.toStdString() << " row " << row << " col " << col << ": read \""
                                  << cell.Text().toStdString() << (kept ? "\"" : "\" as not kept")
                                  << (cell.unshown.isEmpty() ? "" : " through ") << cell.unshown.toStdString() << ", shown \""
                                  << expected.toStdString() << (unkept ? "\" as not kept" : "\"");
                }
            }
        }
    }
}

// Every cell of a workbook's first sheet, rows 1 to the table's, reads as
// the table shows it (LibreOffice's CSV of the sheet worked out), or, for a
// cell listed as refused, is not read as kept; each cell that does neither
// is named.
void ExpectShownOrRefused(const QString& path, const std::vector<QStringList>& sheet, const std::set<std::pair<int, int>>& refusedCells,
                          const std::vector<std::pair<std::pair<int, int>, const char*>>& shownOtherwise = {})
{
    const std::string file = QFileInfo(path).fileName().toStdString();
    SCOPED_TRACE(file);
    QString reason;
    const auto book = Workbook::Open(path, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows rows = ReadAll(*book, 0);
    EXPECT_EQ(book->LastRow(0), static_cast<int>(sheet.size()));
    for (int row = 1; row <= static_cast<int>(sheet.size()); ++row) {
        const QStringList& texts = sheet[static_cast<std::size_t>(row - 1)];
        const auto found = rows.find(row);
        for (int col = 1; col <= static_cast<int>(texts.size()); ++col) {
            const WorkbookCell cell = found == rows.end() || static_cast<std::size_t>(col) > found->second.size()
                ? WorkbookCell{}
                : found->second[static_cast<std::size_t>(col - 1)];
            const bool refused = refusedCells.count({row, col});
            QString expected = texts.value(col - 1);
            for (const auto& [at, text] : shownOtherwise)
                if (at == std::pair<int, int>{row, col}) expected = QString::fromUtf8(text);
            const bool kept = cell.result == WorkbookCell::Result::Kept;
            if (refused ? !kept : kept && cell.Text() == expected) continue;
            ADD_FAILURE() << file << " row " << row << " col " << col << ": read \"" << cell.Text().toStdString()
                          << (kept ? "\"" : "\" as not kept") << ", shown \"" << expected.toStdString()
                          << (refused ? "\" as not kept" : "\"");
        }
    }
}

// One parts sheet of formulas as each program keeps their results
// (producers/make_kept_results.py and make.sh kept): a text join,
// arithmetic, functions this reader works out and some it does not
// (UPPER, SQRT, SIN), a true 0 and "", errors, an array over A30:A32,
// errors joined and added in the order the spreadsheet meets them. Every
// cell reads as LibreOffice shows the sheet worked out (Kept.csv), or,
// where the kept result may be a placeholder this reader cannot work out,
// its cell is refused; a placeholder is never read.
TEST(StockLoadProducers, AKeptResultReadsAsShownOrItsCellIsRefused)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    using Cell = std::pair<int, int>;
    const std::vector<QStringList> shown = ReadCsv(producers + QStringLiteral("Kept.csv"));
    ASSERT_EQ(shown.size(), 36u);
    // XlsxWriter's sheet holds the array in rows 30 to 32.
    std::vector<QStringList> withArray = shown;
    for (int r = 30; r <= 32; ++r)
        withArray[static_cast<std::size_t>(r - 1)] = QStringList{QStringLiteral("AR-%1").arg(r), QStringLiteral("组件%1").arg(r),
                                                                 QStringLiteral("5"), QStringLiteral("个"), QString(), QString::number(r)};
    // SQRT, SIN; and TEXT(TODAY(),"yyyy") in E2, which a program works out
    // whenever it opens the sheet.
    const std::set<Cell> unknownSaveToday = {{20, 3}, {22, 3}};
    std::set<Cell> unknown = unknownSaveToday;
    unknown.insert({2, 5});
    std::set<Cell> formulas = {{2, 2}, {2, 5}, {18, 2}, {19, 2}, {23, 4}, {25, 2}, {30, 1}, {31, 1}, {32, 1}};
    for (int row = 3; row <= 29; ++row)
        if (row != 18 && row != 19 && row != 23 && row != 25) formulas.insert({row, 3});
    // Errors joined and added, of the errors in G and H.
    formulas.insert({{33, 2}, {34, 3}, {35, 2}, {36, 2}});
    for (int row = 33; row <= 36; ++row) formulas.insert({{row, 7}, {row, 8}});
    // The 0s and the "" XlsxWriter was given as results, and the array's
    // cells after its first, where it keeps its 0.
    const std::set<Cell> givenPlaceholders = {{21, 3}, {22, 3}, {23, 4}, {26, 3}, {27, 3}, {28, 3}, {31, 1}, {32, 1}};
    const std::vector<std::pair<Cell, const char*>> asDate = {{{17, 3}, "26年12月15日"}};   // LibreOffice formats DATE's cell
    // Of an .xlsx whose results are not kept, what is not worked out: the
    // functions above, and the array's cells (each reads its ranges
    // otherwise than one formula does).
    std::set<Cell> notWorkedOut = unknown;
    notWorkedOut.insert({{30, 1}, {31, 1}, {32, 1}});
    const struct {
        const char* file;
        const std::vector<QStringList>& sheet;
        std::set<Cell> refused;
        std::vector<std::pair<Cell, const char*>> shownOtherwise = {};
    } files[] = {
        // Keeping "" for every formula (Gnumeric's converting xlwt's, the
        // year worked out alone): each worked out where this reader can.
        {"KeptXlwt.xls", shown, unknown},
        {"KeptGnumeric.xls", shown, unknownSaveToday},
        // XlsxWriter's 0s, with a full calculation asked for on opening or
        // not: there is no result to read; each is worked out where it can be.
        // DATE worked out shows as a date there (its .xls as the number).
        {"KeptXlsxWriter.xlsx", withArray, notWorkedOut, asDate},
        {"KeptXlsxWriterNoCalc.xlsx", withArray, notWorkedOut, asDate},
        // Given the results: each read, the 0s and "" where a full
        // calculation is asked for worked out where they can be; the true
        // 0 of SIN is no other than a placeholder there, and is refused;
        // the array's 0s after its first cell are XlsxWriter's own,
        // whatever it was given.
        {"KeptXlsxWriterResults.xlsx", withArray, {{22, 3}, {31, 1}, {32, 1}}},
        {"KeptXlsxWriterResultsNoCalc.xlsx", withArray, {{31, 1}, {32, 1}}},
        // LibreOffice worked it out and saved it; its .xls keeps a text's
        // result as 0, as one it did not work out does: a 0 this reader
        // cannot work out may be a placeholder. Its .xlsx names no
        // calculation engine, as its conversions of a workbook nobody
        // worked out do: though it keeps results no placeholder is, a 0
        // this reader cannot work out (SIN's) may be one, and is refused.
        {"KeptCalc.xls", withArray, {{22, 3}}, asDate},
        {"KeptCalc.xlsx", withArray, {{22, 3}}, asDate},
        {"KeptSaveAs.xlsx", shown, {{22, 3}}},
        // LibreOffice and Gnumeric converted XlsxWriter's without working
        // it out (LibreOffice the year alone): its 0s, worked out again.
        {"KeptConvert.xls", withArray, unknownSaveToday},
        {"KeptConvert.xlsx", withArray, notWorkedOut, asDate},
        {"KeptGnumeric.xlsx", withArray, notWorkedOut, asDate},
    };
    for (const auto& f : files) ExpectShownOrRefused(producers + QLatin1String(f.file), f.sheet, f.refused, f.shownOtherwise);
}

// The arithmetic table (make_arithmetic.py): prices, names and codes as
// formulas the spreadsheet works out at its own precision (INT and MOD of
// decimals a double holds a hair off, negatives, ROUND at the last bit below
// a half), errors inside CONCATENATE, VALUE of texts a clerk types, large
// numbers joined as text, the text functions codes and names are made with,
// lookups of a code's producer. Every cell reads as LibreOffice shows the sheet worked out
// (Arithmetic.csv), or is refused; never a value of its own.
TEST(StockLoadProducers, ArithmeticReadsAtTheSpreadsheetsPrecisionOrIsRefused)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    using Cell = std::pair<int, int>;
    const std::vector<QStringList> shown = ReadCsv(producers + QStringLiteral("Arithmetic.csv"));
    ASSERT_EQ(shown.size(), 33u);
    // The formulas: codes in A, names in B, prices in C.
    std::set<Cell> formulas = {{15, 2}, {16, 2}, {20, 1}, {21, 1}, {25, 1}, {26, 2}, {27, 1}, {28, 1}, {29, 2}, {30, 1},
                               {31, 2}, {32, 2}, {33, 3}};
    for (int row = 2; row <= 24; ++row)
        if (row != 15 && row != 16 && row != 20 && row != 21) formulas.insert({row, 3});
    // Numbers of more than 15 digits joined as text: LibreOffice writes them
    // in its own exponent form (1.23456789012346E+019), which a reader
    // working them out does not guess at.
    const std::set<Cell> joinedLarge = {{20, 1}, {21, 1}};
    // And the nearest match of a lookup (VLOOKUP without FALSE), which rests
    // on the table's order: not worked out.
    std::set<Cell> notWorkedOut = joinedLarge;
    notWorkedOut.insert({33, 3});
    // VALUE("$12") and VALUE("¥12"): Err:502 on screen, #VALUE! in the file.
    const std::vector<std::pair<Cell, const char*>> invalid = {{{18, 3}, "#VALUE!"}, {{24, 3}, "#VALUE!"}};
    const struct {
        const char* file;
        std::set<Cell> refused;
        std::vector<std::pair<Cell, const char*>> shownOtherwise = {};
    } files[] = {
        // Keeping no result: each worked out.
        {"ArithmeticXlwt.xls", notWorkedOut},
        // LibreOffice's own results, its 0s among them; its .xls keeps a
        // text's result as 0, worked out here again. Its .xlsx names no
        // calculation engine (as its conversions of a workbook nobody
        // worked out do): its 0s are worked out again. It writes the
        // formula's number at 15 digits, ROUND(0.5,0): worked out from the
        // file, 1, as Excel shows it on opening and LibreOffice on working
        // the sheet out again.
        {"ArithmeticCalc.xls", joinedLarge},
        {"ArithmeticCalc.xlsx", joinedLarge, {{{8, 3}, "1"}}},
        // XlsxWriter's 0s: no result to read; each worked out.
        {"ArithmeticXlsxWriter.xlsx", notWorkedOut},
        // XlsxWriter's converted by LibreOffice with its defaults (its 0s
        // and its ROUND(0.5,0) as above) and by Gnumeric without --recalc:
        // its 0s kept, each worked out; xlwt's converted by Gnumeric.
        // LibreOffice writes the constant of =9007199254740993&"" at 15
        // digits (9.00719925474099E+015): joined in full, as it shows the
        // converted sheet worked out.
        {"ArithmeticConvert.xlsx", {{20, 1}, {33, 3}}, {{{8, 3}, "1"}, {{21, 1}, "9007199254740990"}}},
        {"ArithmeticGnumeric.xlsx", notWorkedOut},
        {"ArithmeticGnumeric.xls", notWorkedOut},
        // Gnumeric with --recalc keeps its own results, by its own
        // arithmetic (INT(4.35*100)/100 is 4.34 in its .xls, MOD(0.3,0.1)
        // 6.78E-21 in its .xlsx, VALUE("$12") 12, the large numbers joined
        // in full): each that the sheet's arithmetic does not give is
        // refused; the others read, in the formats Gnumeric gave them.
        {"ArithmeticGnumericRecalc.xlsx", {{5, 3}, {6, 3}, {7, 3}, {18, 3}, {20, 1}, {21, 1}, {24, 3}},
         {{{17, 3}, "12.00%"}, {{19, 3}, " $(12.00)"}, {{23, 3}, "-12.50%"}}},
        {"ArithmeticGnumericRecalc.xls", {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {18, 3}, {20, 1}, {21, 1}, {24, 3}}},
    };
    for (const auto& f : files) {
        std::vector<std::pair<Cell, const char*>> otherwise = invalid;
        otherwise.insert(otherwise.end(), f.shownOtherwise.begin(), f.shownOtherwise.end());
        ExpectShownOrRefused(producers + QLatin1String(f.file), shown, f.refused, otherwise);
    }
    // LibreOffice shows Gnumeric's results as they are kept in its .xlsx
    // (<file>.csv), and works its .xls out again on opening.
    const std::vector<QStringList> gnumeric = ReadCsv(producers + QStringLiteral("ArithmeticGnumericRecalc.xlsx.csv"));
    EXPECT_EQ(gnumeric[1][2], QStringLiteral("4.35"));
    EXPECT_EQ(gnumeric[6][2], QStringLiteral("6.7762635780344E-21"));
    EXPECT_EQ(shown, ReadCsv(producers + QStringLiteral("ArithmeticGnumericRecalc.xls.csv")));
}

// A price list of 20 parts priced by arithmetic on a base price (=F2*1.13,
// =F3+5, =F4^2, =C2+C3 ..., one a true 0; producers/make_prices.py and
// make.sh prices) as each program leaves it: the scripts' libraries
// keeping no result or a 0 for each, LibreOffice working it out, saving it
// as it opens it, or converting XlsxWriter's with its defaults (keeping
// the 0s: the price list a shop is sent), Gnumeric converting without and
// with --recalc. Every price reads as LibreOffice shows the sheet worked
// out (Prices.csv); none is a placeholder's 0.
TEST(StockLoadProducers, APriceListReadsAsWorkedOutFromEveryProducer)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    const std::vector<QStringList> shown = ReadCsv(producers + QStringLiteral("Prices.csv"));
    ASSERT_EQ(shown.size(), 21u);
    for (const char* file : {"PricesXlwt.xls", "PricesXlsxWriter.xlsx", "PricesOpenpyxl.xlsx", "PricesCalc.xlsx", "PricesSaveAs.xlsx",
                             "PricesConvert.xlsx", "PricesGnumeric.xlsx", "PricesGnumericRecalc.xlsx", "PricesGnumeric.xls",
                             "PricesGnumericRecalc.xls"})
        ExpectShownOrRefused(producers + QLatin1String(file), shown, {});
    // Two prices more by functions this reader does not work out
    // (=FLOOR(F22,5), a true 0, and =CEILING(F23,0.5); make_kept_prices.py
    // and make.sh keptprices). A book that keeps the results its writer
    // worked out reads them; its 0 is no other than a placeholder a writer
    // leaves where its settings allow one (a full calculation asked for,
    // no calculation engine named) and is refused; in one that evidently
    // keeps none (every result a 0 or none at all) both are refused.
    const std::vector<QStringList> kept = ReadCsv(producers + QStringLiteral("KeptPrices.csv"));
    ASSERT_EQ(kept.size(), 23u);
    const std::set<std::pair<int, int>> none = {{22, 3}, {23, 3}};
    const struct {
        const char* file;
        std::set<std::pair<int, int>> refused;
    } keptFiles[] = {
        {"KeptPricesXlsxWriter.xlsx", {{22, 3}}}, {"KeptPricesConvert.xlsx", {{22, 3}}}, {"KeptPricesGnumeric.xlsx", {{22, 3}}},
        {"KeptPricesCalc.xlsx", {{22, 3}}},       {"KeptPricesXlsxWriterNone.xlsx", none}, {"KeptPricesNoneConvert.xlsx", none},
        {"KeptPricesNoneGnumeric.xlsx", none}, {"KeptPricesOpenpyxl.xlsx", none},  {"KeptPricesXlwt.xls", none},
    };
    for (const auto& f : keptFiles) ExpectShownOrRefused(producers + QLatin1String(f.file), kept, f.refused);
}

// What a cell's number format shows of a number, by the format's number
// (the built-in ones, as a Chinese Excel shows them) or its code: a date in
// the form its code gives, counted from 1900 or 1904; a code the programs
// show differently, or this reader cannot, keeps the number unshown. A
// text cell reads through the code's text section, as typed without one.
TEST(StockLoadNumberFormats, ANumberReadsAsItsFormatShowsIt)
{
    const struct {
        int format;
        const char* code;
        double value;
        bool date1904;
        Kind kind;
        const char* text;             // nullptr: refused, the code named
        const char* typed = nullptr;  // a text cell's text, in place of the value
    } cases[] = {
        {14, "", 45363, false, Kind::Text, "2024/3/12"},
        {22, "", 45363.354166666664, false, Kind::Text, "2024/3/12 8:30"},
        {31, "", 45363, false, Kind::Text, "2024年3月12日"},
        {20, "", 0.5, false, Kind::Text, "12:00"},
        {0, "", 45363, false, Kind::Number, "45363"},
        {2, "", 45363, false, Kind::Number, "45363.00"},
        {164, "yyyy\\-mm\\-dd", 45363, false, Kind::Text, "2024-03-12"},
        {164, "yyyy-mm-dd hh:mm:ss", 45363.999999, false, Kind::Text, "2024-03-13 00:00:00"},   // the second rounds to the next day
        {165, "[$-804]yyyy\"年\"m\"月\"d\"日\"", 35063, true, Kind::Text, "1999年12月31日"},
        {165, "[$-804]yyyy\"年\"m\"月\"d\"日\"", 36525, false, Kind::Text, "1999年12月31日"},
        {166, "mm:ss", 0.25, false, Kind::Text, "00:00"},
        {167, "[h]:mm", 1.5, false, Kind::Text, "36:00"},
        {168, "#,##0.00;[Red]-#,##0.00", -1234.5, false, Kind::Number, "-1,234.50"},
        {169, "\"day\"0", 45363, false, Kind::Number, "day45363"},   // quoted text is no date
        {170, "0.0E+0", 12345, false, Kind::Number, "1.2E+4"},
        // A percent sign scales the number; one quoted or escaped is shown alone.
        {170, "0%", 5, false, Kind::Number, "500%"},
        {170, "0\"%\"", 5, false, Kind::Number, "5%"},
        {170, "0\\%", 5, false, Kind::Number, "5%"},
        {170, "0.0\\%", 12.5, false, Kind::Number, "12.5%"},
        {170, "0\"%%\"", 5, false, Kind::Number, "5%%"},
        {170, "0%\"%\"", 0.05, false, Kind::Number, "5%%"},
        // Engineering notation: the exponent steps by three, the mantissa rounded to the decimals shown.
        {170, "##0.0E+0", 0.9999, false, Kind::Number, "999.9E-3"},
        {170, "##0.0E+0", 0.99999, false, Kind::Number, "1.0E+0"},
        {170, "##0.0E+0", 12345, false, Kind::Number, "12.3E+3"},
        {171, "# ?/?", 12.5, false, Kind::Number, "12 1/2"},
        {172, "[<100]\"A\"0", 42, false, Kind::Number, "A42"},
        {173, "[DBNum1]0", 123, false, Kind::Number, "一百二十三"},
        {174, "[DBNum2]0", 123, false, Kind::Number, "壹佰贰拾叁"},
        {175, "0.00", 2.675, false, Kind::Number, "2.68"},            // rounded as the sheet shows it, half up
        {179, "\"有\";\"负\";\"无\"", 7, false, Kind::Number, "有"},    // literals alone show no digit
        {14, "", 61, false, Kind::Text, "1900/3/1"},
        {14, "", 60, false, Kind::Number, nullptr},                  // before March 1900 the programs count apart
        {14, "", -1, false, Kind::Number, nullptr},
        {176, "0", -0.25, false, Kind::Number, nullptr},             // -0 in one program, 0 in the other
        {177, "[<100]0", -5, false, Kind::Number, nullptr},          // the sign in a condition's section
        {178, "yyyy\"年\"QQ", 45363, false, Kind::Number, nullptr},  // a quarter, one program's own
        {180, "[<=100]\"A\"0;\"B\"0", 100, false, Kind::Number, "A100"},   // the bound itself holds
        {181, "[DBNum1]yyyy\"年\"m\"月\"d\"日\"", 45371, false, Kind::Text, "二〇二四年三月二十日"},
        // Fractions: each placeholder beyond the digits pads, a numerator
        // before them, a denominator's 0 before and its ? after.
        {182, "# 0000/0000", 2.5, false, Kind::Number, "2 0001/0002"},
        {183, "# ??0/??0", 12.5, false, Kind::Number, "12   1/2  "},
        {184, "# ?0/0?", 0.375, false, Kind::Number, "  3/08"},
        {185, "# 0000/0000", 0.375, false, Kind::Number, "0003/0008"},   // no whole part: no blank before a 0
        {186, "# 0000/0000", 3, false, Kind::Number, "3 0000/0001"},
        {187, "# ##/##", 3, false, Kind::Number, "3"},
        {188, "#0 ?00/?00", 3, false, Kind::Number, nullptr},          // ?00 pads 1 as 0 1 in one program
        // LibreOffice's names of the day: AAAA the long one, AAA the short refused.
        {189, "[$-804]AAAA", 45363, false, Kind::Text, "星期二"},
        {190, "[$-804]yyyy\\年m\\月d\"日 \"AAAA", 45364, false, Kind::Text, "2024年3月13日 星期三"},
        {191, "[$-804]AAA", 45363, false, Kind::Number, nullptr},
        {192, "[$]#,##0", 1234, false, Kind::Number, nullptr},         // a currency of no symbol: general in one program
        // Texts through the text's section, with its literals.
        {193, "\"PN-\"@", 0, false, Kind::Text, "PN-ABC", "ABC"},
        {194, "0;-0;0;\"文本:\"@", 0, false, Kind::Text, "文本:XYZ", "XYZ"},
        {195, "0;-0;0;\"文本\"", 0, false, Kind::Text, "文本", "XYZ"},
        {196, "@@", 0, false, Kind::Text, "ABAB", "AB"},
        {197, "0;@\"号\"", 0, false, Kind::Text, "12号", "12"},
        {198, "0.00", 0, false, Kind::Text, "ABC", "ABC"},             // no text section: as typed
        {199, "\"PN-\"@", 0, false, Kind::Text, "", ""},               // the empty text stays empty
        {200, "0;-0;0;", 0, false, Kind::Text, nullptr, "ABC"},        // a section that hides the text
        {201, "0;-0;0;yyyy@", 0, false, Kind::Text, nullptr, "ABC"},
        // Numbers in a code beyond any whole number, or beyond what the
        // programs show: refused, never wrapped round.
        {202, "# ?/33333333333333333333", 1, false, Kind::Number, nullptr},
        {204, "hh:mm:ss.0000000000000000000", 0.5, false, Kind::Number, nullptr},
        {205, "hh:mm:ss.000", 0.5, false, Kind::Text, "12:00:00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.code + " " + std::to_string(c.value));
        const NumberFormat format = NumberFormatOf(c.format, QString::fromUtf8(c.code));
        const WorkbookCell cell = c.typed ? TextCell(QString::fromUtf8(c.typed), format) : NumberCell(c.value, format, c.date1904);
        EXPECT_EQ(cell.kind, c.kind);
        if (c.typed) {
            EXPECT_EQ(cell.Typed(), QString::fromUtf8(c.typed));
        }
        if (!c.text) {
            EXPECT_EQ(cell.unshown, format.code);
            EXPECT_FALSE(cell.unshown.isEmpty());
            continue;
        }
        EXPECT_EQ(cell.unshown, QString());
        EXPECT_EQ(cell.Text(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(ChineseCardinal(1001, false), QStringLiteral("一千〇一"));
    EXPECT_EQ(ChineseCardinal(100010, true), QStringLiteral("壹拾万零壹拾"));
    EXPECT_EQ(ChineseCardinal(12, false, true), QStringLiteral("十二"));
}

// A text in an .xlsx writes a character XML cannot carry as _xHHHH_, and
// an underscore that would begin one as _x005F_: shared, inline and formula
// texts read as written.
TEST(StockLoadXlsx, EscapedCharactersReadAsTheCharacters)
{
    const struct {
        const char* written;
        const char16_t* read;
    } cases[] = {
        {"刹车_x0007_片", u"刹车\x0007片"},
        {"A_x000D__x000A_B", u"A\r\nB"},
        {"_x005F_x0007_", u"_x0007_"},        // the underscore escaped: the text itself
        {"_x00e9__x00C9_", u"éÉ"},
        {"_xD83D__xDE97_", u"\U0001F697"},     // a pair of halves is one character
        {"_x12G4_ _x004 _x0041", u"_x12G4_ _x004 _x0041"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QString written = QString::fromUtf8(c.written);
        const QString path = dir.filePath(QStringLiteral("转义.xlsx"));
        QFile::remove(path);
        WriteXlsx(path, {{QStringLiteral("卡罗拉"), {{S(written), I(written), F(written)}}}});
        QString reason;
        const auto book = Workbook::Open(path, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        const QString read = QString::fromUtf16(c.read);
        ExpectCells(ReadAll(*book, 0), {{1, 1, Kind::Text, read.toUtf8().constData()},
                                        {1, 2, Kind::Text, read.toUtf8().constData()},
                                        {1, 3, Kind::Text, read.toUtf8().constData()}});
    }
}

} // namespace
} // namespace stockload

namespace stockload {
namespace {

// A compound file holding the given streams, as an .xls or an encrypted
// .xlsx is stored: 512-byte sectors, every stream at least 4,096 bytes (so
// none is kept in the mini stream). Free sectors may stand before the
// streams (as in a large workbook): beyond 109 sectors of the sector table
// the table's own sectors are listed in the DIFAT sectors, 127 in each,
// each naming the next.
QByteArray CompoundFileOf(const std::vector<std::pair<QString, QByteArray>>& streams, quint32 freeSectors = 0)
{
    const auto put16 = [](QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    const auto put32 = [](QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    quint32 dataSectors = 0;
    for (const auto& stream : streams) dataSectors += static_cast<quint32>((stream.second.size() + 511) / 512);
    // The sector table's sectors (fat), the DIFAT's (difat), then the
    // directory, the free sectors and the streams.
    quint32 fat = 1, difat = 0;
    for (;; ++fat) {
        difat = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        if (qint64(fat) * 128 >= qint64(fat) + difat + 1 + freeSectors + dataSectors) break;
    }
    const quint32 directorySector = fat + difat;
    QByteArray header(512, '\0');
    header.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    put16(header, 0x18, 0x3E);
    put16(header, 0x1A, 3);
    put16(header, 0x1C, 0xFFFE);
    put16(header, 0x1E, 9);
    put16(header, 0x20, 6);
    put32(header, 0x2C, fat);
    put32(header, 0x30, directorySector);
    put32(header, 0x38, 4096);
    put32(header, 0x3C, 0xFFFFFFFE);
    put32(header, 0x44, difat > 0 ? fat : 0xFFFFFFFE);
    put32(header, 0x48, difat);
    for (quint32 i = 0; i < 109; ++i) put32(header, 0x4C + 4 * i, i < fat ? i : 0xFFFFFFFF);
    QByteArray difatSectors(512 * static_cast<qsizetype>(difat), '\xFF');
    for (quint32 k = 0; k < difat; ++k) {
        for (quint32 i = 0; i < 127 && 109 + 127 * k + i < fat; ++i) put32(difatSectors, 512 * k + 4 * i, 109 + 127 * k + i);
        put32(difatSectors, 512 * k + 508, k + 1 < difat ? fat + k + 1 : 0xFFFFFFFE);
    }
    QByteArray table(512 * static_cast<qsizetype>(fat), '\xFF');
    for (quint32 k = 0; k < fat; ++k) put32(table, 4 * k, 0xFFFFFFFD);
    for (quint32 k = 0; k < difat; ++k) put32(table, 4 * (fat + k), 0xFFFFFFFC);
    put32(table, 4 * directorySector, 0xFFFFFFFE);
    QByteArray directory(512, '\0');
    const auto entry = [&](int index, const QString& name, quint8 type, quint32 start, quint32 size, quint32 right, quint32 child) {
        const qsizetype at = 128 * index;
        for (qsizetype c = 0; c < name.size(); ++c) put16(directory, at + 2 * c, name[c].unicode());
        put16(directory, at + 0x40, static_cast<quint16>(2 * name.size() + 2));
        directory[at + 0x42] = static_cast<char>(type);
        directory[at + 0x43] = 1;
        put32(directory, at + 0x44, 0xFFFFFFFF);
        put32(directory, at + 0x48, right);
        put32(directory, at + 0x4C, child);
        put32(directory, at + 0x74, start);
        put32(directory, at + 0x78, size);
    };
    for (int i = 0; i < 4; ++i) put32(directory, 128 * i + 0x44, 0xFFFFFFFF), put32(directory, 128 * i + 0x48, 0xFFFFFFFF),
                                put32(directory, 128 * i + 0x4C, 0xFFFFFFFF);
    entry(0, QStringLiteral("Root Entry"), 5, 0xFFFFFFFE, 0, 0xFFFFFFFF, 1);
    QByteArray data(512 * static_cast<qsizetype>(freeSectors), '\0');
    quint32 sector = directorySector + 1 + freeSectors;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        QByteArray bytes = streams[s].second;
        const quint32 size = static_cast<quint32>(bytes.size());
        bytes.append(QByteArray((512 - bytes.size() % 512) % 512, '\0'));
        const quint32 count = static_cast<quint32>(bytes.size() / 512);
        for (quint32 k = 0; k < count; ++k) put32(table, 4 * (sector + k), k + 1 < count ? sector + k + 1 : 0xFFFFFFFE);
        entry(static_cast<int>(s) + 1, streams[s].first, 2, sector, size,
              s + 1 < streams.size() ? static_cast<quint32>(s + 2) : 0xFFFFFFFF, 0xFFFFFFFF);
        sector += count;
        data += bytes;
    }
    return header + table + difatSectors + directory + data;
}

// A BIFF8 workbook stream of one sheet, its records written out here.
struct Biff {
    QByteArray globals;
    QByteArray sheet;
    static QByteArray Record(quint16 type, const QByteArray& body) {
        QByteArray record(4, '\0');
        qToLittleEndian(type, record.data());
        qToLittleEndian(static_cast<quint16>(body.size()), record.data() + 2);
        return record + body;
    }
    static QByteArray U16(quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray Double(double v) {
        QByteArray b(8, '\0');
        std::memcpy(b.data(), &v, 8);
        return b;
    }
    // A text as BIFF8 writes it: its length, 16-bit characters.
    static QByteArray Text(const QString& text, bool shortCount = false) {
        QByteArray b = shortCount ? QByteArray(1, static_cast<char>(text.size())) : U16(static_cast<quint16>(text.size()));
        b += '\x01';
        for (QChar c : text) b += U16(c.unicode());
        return b;
    }
    static QByteArray Cell(int row, int col, int xf) { return U16(static_cast<quint16>(row - 1)) + U16(static_cast<quint16>(col - 1)) + U16(static_cast<quint16>(xf)); }
    // A formula's tokens: a reference, a text, a join.
    static QByteArray Ref(int row, int col) { return QByteArray(1, '\x44') + U16(static_cast<quint16>(row - 1)) + U16(static_cast<quint16>(0xC000 | (col - 1))); }
    static QByteArray Str(const QString& text) { return QByteArray(1, '\x17') + Text(text, true); }
    static QByteArray Join() { return QByteArray(1, '\x08'); }

    void Number(int row, int col, double value, int xf = 15) { sheet += Record(0x0203, Cell(row, col, xf) + Double(value)); }
    void Label(int row, int col, const QString& text) { sheet += Record(0x0204, Cell(row, col, 15) + Text(text)); }
    // A formula whose result is a text: in a STRING record after it, or
    // (LibreOffice's way) kept as the number 0.
    void Formula(int row, int col, const QByteArray& tokens, bool textKept, quint16 flags = 0) {
        const QByteArray result = textKept ? QByteArray::fromHex("000000000000FFFF") : Double(0);
        sheet += Record(0x0006, Cell(row, col, 15) + result + U16(flags) + QByteArray(4, '\0') + U16(static_cast<quint16>(tokens.size())) + tokens);
    }
    void String(const QString& text) { sheet += Record(0x0207, Text(text)); }
    // A formula whose result is the number kept in its record.
    void Formula(int row, int col, const QByteArray& tokens, double result) {
        sheet += Record(0x0006, Cell(row, col, 15) + Double(result) + U16(0) + QByteArray(4, '\0') + U16(static_cast<quint16>(tokens.size())) + tokens);
    }
    // Hundredths side by side (MULRK) in cell format 17 (0.00).
    void Hundredths(int row, int col, std::initializer_list<qint32> values) {
        QByteArray body = U16(static_cast<quint16>(row - 1)) + U16(static_cast<quint16>(col - 1));
        for (qint32 v : values) {
            QByteArray rk(4, '\0');
            qToLittleEndian(static_cast<quint32>(v) << 2 | 3, rk.data());
            body += U16(17) + rk;
        }
        sheet += Record(0x00BD, body + U16(static_cast<quint16>(col - 2 + static_cast<int>(values.size()))));
    }
    void Shared(int firstRow, int lastRow, int col, const QByteArray& tokens) {
        sheet += Record(0x04BC, U16(static_cast<quint16>(firstRow - 1)) + U16(static_cast<quint16>(lastRow - 1))
                                    + QByteArray(1, static_cast<char>(col - 1)) + QByteArray(1, static_cast<char>(col - 1))
                                    + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(lastRow - firstRow + 1))
                                    + U16(static_cast<quint16>(tokens.size())) + tokens);
    }

    // The stream: globals (BOF, the epoch, cell formats, the sheet), the sheet.
    QByteArray Stream(bool date1904, bool encrypted = false) const {
        const QByteArray bof = U16(0x0600) + U16(0x0005) + QByteArray::fromHex("BB0DCC07000000000600000000");
        QByteArray head = Record(0x0809, bof.left(16));
        QByteArray rest = Record(0x0042, U16(0x04B0)) + Record(0x0022, U16(date1904 ? 1 : 0));
        for (int xf = 0; xf < 16; ++xf)
            rest += Record(0x00E0, U16(0) + U16(xf == 15 ? 0 : 0) + U16(xf < 15 ? 0xFFF5 : 0x0001) + QByteArray(14, '\0'));
        rest += Record(0x00E0, U16(0) + U16(14) + U16(0x0001) + QByteArray(14, '\0'));   // 16: a date
        rest += Record(0x00E0, U16(0) + U16(2) + U16(0x0001) + QByteArray(14, '\0'));    // 17: 0.00
        const QByteArray name = QByteArray(1, 3) + QByteArray(1, '\x01') + U16(u'卡') + U16(u'罗') + U16(u'拉');
        const qsizetype boundAt = head.size() + rest.size();
        rest += Record(0x0085, QByteArray(4, '\0') + U16(0) + name) + globals;
        // Room enough for a stream beyond the mini stream's 4,096 bytes.
        for (int i = 0; i < 3; ++i) rest += Record(0x1FFF, QByteArray(1500, '\0'));
        rest += Record(0x000A, {});
        const quint32 sheetAt = static_cast<quint32>(head.size() + rest.size() + (encrypted ? 4 + 54 : 0));
        qToLittleEndian(sheetAt, rest.data() + (boundAt - head.size()) + 4);
        QByteArray body = Record(0x0809, U16(0x0600) + U16(0x0010) + bof.mid(4, 12))
            + Record(0x0200, QByteArray::fromHex("00000000") + QByteArray::fromHex("10000000") + U16(0) + U16(8) + U16(0)) + sheet
            + Record(0x000A, {});
        if (!encrypted) return head + rest + body;
        // With a password to open (RC4): a FILEPASS after the BOF, every
        // record after it read only with the key (the sheet positions aside).
        QByteArray scrambled = rest + body;
        for (qsizetype at = 0; at + 4 <= scrambled.size();) {
            const quint16 size = qFromLittleEndian<quint16>(scrambled.constData() + at + 2);
            const quint16 type = qFromLittleEndian<quint16>(scrambled.constData() + at);
            for (qsizetype i = type == 0x0085 ? 4 : 0; i < size; ++i) scrambled[at + 4 + i] = static_cast<char>(scrambled[at + 4 + i] ^ (0x5A + i));
            at += 4 + size;
        }
        return head + Record(0x002F, U16(1) + U16(1) + U16(1) + QByteArray(48, '\x33')) + scrambled;
    }
};

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// The records as Excel writes them: a text join filled down keeps its first
// cell's text in the STRING record after the SHRFMLA record of the range;
// a workbook counting its dates from 1904 (DATEMODE 1) reads a date as it
// shows it; joins of LibreOffice's that refer to each other (a cycle) are
// refused, not followed for ever.
TEST(StockLoadXls, ExcelsRecordsReadAsTheSheetShowsThem)
{
    Biff biff;
    biff.Number(1, 1, 43901, 16);   // 2024-03-12 counted from 1904
    biff.Label(2, 1, QStringLiteral("F-1"));
    biff.Label(3, 1, QStringLiteral("F-2"));
    const QByteArray exp = QByteArray(1, '\x01') + Biff::U16(1) + Biff::U16(1);
    biff.Formula(2, 2, exp, true, 0x0008);
    biff.Shared(2, 3, 2, QByteArray::fromHex("4C0000FFC0") + Biff::Str(QStringLiteral("总成")) + Biff::Join());
    biff.String(QStringLiteral("F-1总成"));
    biff.Formula(3, 2, exp, true, 0x0008);
    biff.String(QStringLiteral("F-2总成"));
    biff.Hundredths(5, 1, {150, 250});
    biff.Formula(6, 1, Biff::Ref(9, 26), false);   // =Z9, an empty cell: the number 0
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("Excel.xls"), CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(true)}}));
    QString reason;
    const auto book = Workbook::Open(path, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows rows = ReadAll(*book, 0);
    ExpectCells(rows, {{1, 1, Kind::Text, "2024/3/12"}, {2, 2, Kind::Text, "F-1总成"}, {3, 2, Kind::Text, "F-2总成"},
                       {5, 1, Kind::Number, "1.50"}, {5, 2, Kind::Number, "2.50"}, {6, 1, Kind::Number, "0"}});
    EXPECT_EQ(rows.at(6)[0].result, WorkbookCell::Result::Kept);

    // LibreOffice's joins that refer to each other, in a workbook that keeps
    // no text result.
    Biff cycle;
    cycle.Formula(4, 3, Biff::Ref(4, 4) + Biff::Str(QStringLiteral("x")) + Biff::Join(), false);
    cycle.Formula(4, 4, Biff::Ref(4, 3) + Biff::Str(QStringLiteral("y")) + Biff::Join(), false);
    const auto cycled = Workbook::Open(
        WriteFile(dir, QStringLiteral("Calc.xls"), CompoundFileOf({{QStringLiteral("Workbook"), cycle.Stream(false)}})), reason);
    ASSERT_TRUE(cycled) << reason.toStdString();
    const Rows cycledRows = ReadAll(*cycled, 0);
    for (int col : {3, 4}) {
        ASSERT_LE(static_cast<std::size_t>(col), cycledRows.at(4).size());
        EXPECT_EQ(cycledRows.at(4)[static_cast<std::size_t>(col - 1)].result, WorkbookCell::Result::Missing) << col;
    }
}

// An .xls that keeps its text results (Excel's, Gnumeric's) and a 0 for a
// function this reader does not work out (SUMIF): the 0 may be the
// placeholder a converter kept from a script's workbook, and is refused;
// any other result it keeps is read, and what this reader works out too.
TEST(StockLoadXls, AZeroThisReaderCannotWorkOutIsRefusedWhereTextsAreKept)
{
    Biff biff;
    const QByteArray sumIf = Biff::Ref(2, 1) + Biff::Str(QStringLiteral(">5")) + QByteArray(1, '\x42') + QByteArray(1, '\x02') + Biff::U16(345);
    biff.Number(2, 1, 10);
    biff.Formula(2, 2, Biff::Str(QStringLiteral("PJ-")) + Biff::Ref(2, 1) + Biff::Join(), true);
    biff.String(QStringLiteral("PJ-10"));
    biff.Formula(2, 3, Biff::Ref(2, 1) + QByteArray(1, '\x1E') + Biff::U16(2) + QByteArray(1, '\x05'), 20.0);
    biff.Formula(3, 3, sumIf, 0.0);
    biff.Formula(4, 3, sumIf, 7.0);
    QTemporaryDir dir;
    QString reason;
    const auto book = Workbook::Open(WriteFile(dir, QStringLiteral("Gnumeric.xls"), CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(false)}})), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows rows = ReadAll(*book, 0);
    ExpectCells(rows, {{2, 2, Kind::Text, "PJ-10"}, {2, 3, Kind::Number, "20"}, {4, 3, Kind::Number, "7"}});
    EXPECT_EQ(rows.at(3)[2].result, WorkbookCell::Result::Doubtful);
    EXPECT_EQ(rows.at(4)[2].result, WorkbookCell::Result::Kept);
}

// A chart standing among a sheet's rows (its own substream, BOF to EOF,
// where the rows it was placed at end): its records are passed over and the
// sheet is read whole, 121 rows, as LibreOffice reads it (its EOF once
// ended the sheet at row 61).
TEST(StockLoadXls, AChartAmongTheRowsIsPassedOverAndTheSheetReadWhole)
{
    Biff biff;
    for (int row = 1; row <= 121; ++row) {
        biff.Label(row, 1, QStringLiteral("CH-%1").arg(row));
        if (row == 61)
            biff.sheet += Biff::Record(0x0809, Biff::U16(0x0600) + Biff::U16(0x0020) + QByteArray(12, '\0'))
                + Biff::Record(0x1002, QByteArray(16, '\0')) + Biff::Record(0x1033, {}) + Biff::Record(0x1034, {})
                + Biff::Record(0x000A, {});
    }
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("Chart.xls"), CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(false)}}));
    QString reason;
    const auto book = Workbook::Open(path, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    EXPECT_EQ(book->LastRow(0), 121);
    const Rows rows = ReadAll(*book, 0);
    EXPECT_EQ(rows.size(), 121u);
    ExpectCells(rows, {{60, 1, Kind::Text, "CH-60"}, {62, 1, Kind::Text, "CH-62"}, {121, 1, Kind::Text, "CH-121"}});
}

// A workbook of about 15 MB as Excel stores one: beyond the 109 sectors of
// its sector table the header lists, the table's sectors are listed in two
// DIFAT sectors, the one naming the other, and the sheet lies at the end of
// the file, in the sectors the second DIFAT sector's table sectors chain.
// It reads as the sheet shows it, every row.
TEST(StockLoadXls, AWorkbookWhoseSectorTableGoesOnInTwoDifatSectorsReadsWhole)
{
    SCOPED_TRACE("a 15 MB workbook whose sector table is listed in two chained DIFAT sectors");
    Biff biff;
    biff.Label(1, 1, QStringLiteral("配件号"));
    biff.Label(1, 2, QStringLiteral("名称"));
    for (int row = 2; row <= 60; ++row) {
        biff.Label(row, 1, QStringLiteral("D-%1").arg(row));
        biff.Label(row, 2, QStringLiteral("大件%1").arg(row));
    }
    // 237 sectors of the table: 109 in the header, 127 in the first DIFAT
    // sector, one in the second; the sheet from sector 30,208 (236 × 128) on.
    const QByteArray file = CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(false)}}, 30208 - 240);
    ASSERT_EQ(qFromLittleEndian<quint32>(file.constData() + 0x2C), 237u);
    ASSERT_EQ(qFromLittleEndian<quint32>(file.constData() + 0x48), 2u);
    QTemporaryDir dir;
    QString reason;
    const auto book = Workbook::Open(WriteFile(dir, QStringLiteral("大.xls"), file), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows rows = ReadAll(*book, 0);
    EXPECT_EQ(RowNumbers(rows).size(), 60u) << "rows of the sheet read";
    ExpectCells(rows, {{1, 1, Kind::Text, "配件号"}, {2, 1, Kind::Text, "D-2"}, {2, 2, Kind::Text, "大件2"},
                       {31, 1, Kind::Text, "D-31"}, {60, 1, Kind::Text, "D-60"}, {60, 2, Kind::Text, "大件60"}});
}

// A damaged .xls is refused whole, never read on past the damage: zeros
// where records stood (a region of the file wiped), a record the format
// has not (the middle of a record taken for its start), a cell among the
// workbook's globals. Read on, each loses rows or makes one up unseen.
TEST(StockLoadXls, RecordsThatAreNoRecordsRefuseTheWorkbookAsDamaged)
{
    const struct {
        const char* label;
        QByteArray globals;   // added to the globals, after the sheet's entry
        QByteArray between;   // between the sheet's two rows
    } cases[] = {
        {"sound", {}, {}},
        {"zeros among the rows", {}, QByteArray(64, '\0')},
        {"a record numbered beyond the format's", {}, Biff::Record(0x3E00, QByteArray(6, '\x11'))},
        {"a cell among the globals", Biff::Record(0x00FD, Biff::Cell(2, 1, 15) + QByteArray(4, '\0')), {}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Biff biff;
        biff.globals = c.globals;
        biff.Label(2, 1, QStringLiteral("A-2"));
        biff.sheet += c.between;
        biff.Label(3, 1, QStringLiteral("A-3"));
        const QString path = WriteFile(dir, QStringLiteral("损坏.xls"), CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(false)}}));
        QString reason;
        const auto book = Workbook::Open(path, reason);
        if (c.between.isEmpty() && c.globals.isEmpty()) {
            ASSERT_TRUE(book) << reason.toStdString();
            EXPECT_EQ(RowNumbers(ReadAll(*book, 0)), (std::vector<int>{2, 3}));
            continue;
        }
        EXPECT_FALSE(book) << "read as a sound workbook";
        EXPECT_EQ(reason.toStdString(), "工作簿 损坏.xls 已损坏或不是有效的 Excel 工作簿，不予读取。");
    }
}

// A progress that says stop (the clerk leaves) ends the reading at once,
// in either format and in each of its stages: the rows of a large .xlsx
// or .xls, an .xls's formulas worked out. Nothing is opened, and the
// reason says the reading was ended.
TEST(StockLoadWorkbook, AProgressThatSaysStopEndsTheReadingAtOnce)
{
    QTemporaryDir dir;
    std::vector<std::vector<XCell>> rows;
    for (int r = 1; r <= 3000; ++r) rows.push_back({I(QStringLiteral("r%1c1").arg(r)), I(QStringLiteral("r%1c2").arg(r))});
    WriteXlsx(dir.filePath(QStringLiteral("大表.xlsx")), {{QStringLiteral("卡罗拉"), rows}});
    Biff labels;   // some 400 KB of rows
    for (int r = 1; r <= 15000; ++r) labels.Label(r, 1, QStringLiteral("L-%1").arg(r));
    WriteFile(dir, QStringLiteral("大表.xls"), CompoundFileOf({{QStringLiteral("Workbook"), labels.Stream(false)}}));
    Biff formulas;   // 3,000 formulas (=1) in a stream too short to tell its progress
    for (int r = 1; r <= 3000; ++r) formulas.Formula(r, 1, QByteArray(1, '\x1E') + Biff::U16(1), 1.0);
    WriteFile(dir, QStringLiteral("公式.xls"), CompoundFileOf({{QStringLiteral("Workbook"), formulas.Stream(false)}}));
    for (const auto& [name, rowCount] : {std::pair{QStringLiteral("大表.xlsx"), 3000}, std::pair{QStringLiteral("大表.xls"), 15000},
                                         std::pair{QStringLiteral("公式.xls"), 3000}}) {
        SCOPED_TRACE(name.toStdString());
        int told = 0;
        Workbook::Options options;
        options.progress = [&told](qint64, qint64) {
            ++told;
            return false;
        };
        QString reason;
        EXPECT_FALSE(Workbook::Open(dir.filePath(name), reason, options));
        EXPECT_EQ(told, 1);
        EXPECT_EQ(reason.toStdString(), QStringLiteral("工作簿 %1 的读取已中止。").arg(name).toStdString());
        // Told to go on, the same workbook reads whole.
        options.progress = [](qint64, qint64) { return true; };
        const auto book = Workbook::Open(dir.filePath(name), reason, options);
        ASSERT_TRUE(book) << reason.toStdString();
        EXPECT_EQ(book->RowCount(0), rowCount);
    }
}

// A workbook saved with a password to open is named so: an .xls with its
// FILEPASS record, an .xlsx (an OLE file holding its encrypted package).
TEST(StockLoadWorkbook, AWorkbookWithAPasswordToOpenIsNamedSo)
{
    Biff biff;
    biff.Label(2, 1, QStringLiteral("F-1"));
    QTemporaryDir dir;
    const QByteArray info(4096, '\x04');
    for (const QString& path :
         {WriteFile(dir, QStringLiteral("密码.xls"), CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(false, true)}})),
          WriteFile(dir, QStringLiteral("密码.xlsx"), CompoundFileOf({{QStringLiteral("EncryptionInfo"), info},
                                                                      {QStringLiteral("EncryptedPackage"), info}}))}) {
        SCOPED_TRACE(path.toStdString());
        QString reason;
        EXPECT_FALSE(Workbook::Open(path, reason));
        EXPECT_EQ(reason, QStringLiteral("工作簿有密码保护。"));
    }
    // The same workbook without the password reads.
    QString reason;
    const auto book = Workbook::Open(WriteFile(dir, QStringLiteral("无密码.xls"), CompoundFileOf({{QStringLiteral("Workbook"), biff.Stream(false)}})), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    ExpectCell(ReadAll(*book, 0), 2, 1, Kind::Text, QStringLiteral("F-1"));
}

// A workbook read in a child process (the fuzz target's replayer, which
// reads a copy named fuzz.xls or fuzz.xlsx) under a cap on its memory and
// on its processor time (20 s; a busy machine's clock is no bound):
// expects it ended of itself, and gives what it told.
QString ReadInChild(const QString& path, bool xlsx, rlim_t capMb)
{
    constexpr rlim_t CpuSeconds = 20;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QORVANE_FUZZ_TELL"), QStringLiteral("1"));
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reserves far more address space than it uses, and holds
    // more beside each block: its own cap, as loose as the largest asked.
    (void)capMb;
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":malloc_limit_mb=1024"));
    qv::test::BoundChildCpu(child, CpuSeconds * 4);
#else
    qv::test::BoundChildCpu(child, CpuSeconds, [capMb] {
        const rlimit memory{capMb << 20, capMb << 20};
        setrlimit(RLIMIT_AS, &memory);
    });
#endif
    child.setProcessEnvironment(environment);
    child.start(QString::fromUtf8(xlsx ? STOCKLOAD_READ_XLSX : STOCKLOAD_READ_XLS), {path});
    const QString ended = qv::test::WaitForChild(child, CpuSeconds);
    EXPECT_TRUE(ended.isEmpty()) << ended.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    return QString::fromUtf8(child.readAllStandardOutput());
}

// Workbooks shaped to break a reader (made by make_hostile.py) and
// producers' workbooks the reader once read wrong, each read in a child
// process under a memory cap of 1 GB and a clock: each is refused or read
// within seconds, the program never ended.
TEST(StockLoadWorkbook, HostileWorkbooksAreRefusedOrReadWithinBounds)
{
    const struct {
        const char* file;
        bool xlsx;          // read as an .xlsx
        const char* told;   // the start of what the child tells
    } cases[] = {
        {"hostile/LoopingChain.xls", false, "refused: 工作簿 fuzz.xls 已损坏"},    // its sector table's chain names itself
        {"hostile/LoopingChain.xlsx", true, "refused: 工作簿 fuzz.xlsx "},
        {"hostile/LoopingStream.xls", false, "refused: 工作簿 fuzz.xls 已损坏"},   // a stream's chain comes back to its start
        {"hostile/FormulaChain.xls", false, "read: 5002 rows"},                 // 5,000 formulas, each naming the next
        {"hostile/FormulaBeyondTheSheet.xls", false, "refused: 工作簿 fuzz.xls 已损坏"},   // a formula (empty text kept) in column 301
        {"hostile/CutShort.xls", false, "refused: 工作簿 fuzz.xls 已损坏"},   // its stream's chain ends before the sheet's EOF
        {"hostile/WipedRegion.xls", false, "refused: 工作簿 fuzz.xls 已损坏"},   // 4,096 bytes zeroed among the rows
        {"hostile/ListedManyTimes.xlsx", true, "read: 1000 rows"},   // one part of 50 MB listed by 500 sheets: read once
        {"hostile/ListedManyTimesInManyCases.xlsx", true, "read: 1000 rows"},   // the same, each listing in a letter case of its own
        {"hostile/SharedStringsInManyCases.xlsx", true, "read: 2 rows"},   // 2 MB of shared strings listed 500 times, each in a case of its own
        {"producers/Gnumeric95.xls", false, "refused: 工作簿 fuzz.xls 是 Excel 95"},
        {"producers/GnumericLong.xls", false, "read: 3 rows"},                 // a text over three records
        // Beyond the reading's budget: refused at once, naming the file and the cause.
        {"hostile/DeepShared.xlsx", true, "refused: 工作簿 fuzz.xlsx 中的元素嵌套超过 256 层"},   // a shared string's runs 100,000 deep
        {"hostile/DeepInline.xlsx", true, "refused: 工作簿 fuzz.xlsx 中的元素嵌套超过 256 层"},   // the same in an inline string
        {"hostile/HugeShared.xlsx", true, "refused: 工作簿 fuzz.xlsx 中有一段文字超过 32767 个字符"},   // 300 million characters
        {"hostile/ManyLongShared.xlsx", true, "refused: 工作簿 fuzz.xlsx 读取时要保存的内容超过 512 MB"},   // 8,300 texts of 32,767 characters
        {"hostile/BillionLaughs.xlsx", true, "refused: 工作簿 fuzz.xlsx 含有文档类型定义（DTD）"},
        {"hostile/ParsedBeyondTheBudget.xlsx", true, "refused: 工作簿 fuzz.xlsx 读取时要解析的内容超过 512 MB"},   // 600 MB of comments
        // 600 MB of <a/> in 600 KB: no more elements than four to a byte of the file.
        {"hostile/EmptyElements.xlsx", true, "refused: 工作簿 fuzz.xlsx 读取时要解析的元素超过 2451172 个"},
        {"hostile/DoublingJoin.xls", false, "refused: 工作簿 fuzz.xls 中的公式连接出的文字超过 32767 个字符"},   // =B3&B3 in B2, 28 deep
        // A text of 32,767 characters (a shared string over CONTINUE records, a cell's own) reads; one beyond is refused.
        {"hostile/TextAtTheLimit.xls", false, "read: 3 rows"},
        {"hostile/SharedTextBeyondTheLimit.xls", false, "refused: 工作簿 fuzz.xls 中有一段文字超过 32767 个字符"},
        {"hostile/TextBeyondTheLimit.xls", false, "refused: 工作簿 fuzz.xls 中有一段文字超过 32767 个字符"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString told = ReadInChild(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/") + QLatin1String(c.file), c.xlsx, 1024);
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.told))) << told.toStdString();
    }
}

// The elements parsed are bounded by the file's size: 600 KB of empty
// elements is refused within two seconds of the child's time (one on a
// quiet machine), while 60,000 parts as XlsxWriter writes them (two
// strings and a number to a row, the strings repeating), a sheet of
// 150,000 rows of the same part and a sheet read again at import read
// whole. Nothing after a sheet's cells is parsed: a sheet part of 1,000
// rows and 50 MB of elements after them reads in a moment.
TEST(StockLoadWorkbook, ElementsAreBoundedByTheFilesSizeAndRealSheetsReadWhole)
{
    QTemporaryDir dir;
    QProcess python;
    qv::test::BoundChildCpu(python, 300);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys, xlsxwriter\n"
                                                       "for path, rows, same in ((sys.argv[1], 60000, False), (sys.argv[2], 150000, True)):\n"
                                                       "    book = xlsxwriter.Workbook(path)\n"
                                                       "    sheet = book.add_worksheet('车')\n"
                                                       "    sheet.write_row(0, 0, ['配件号', '名称', '价格', '单位', '产地'])\n"
                                                       "    for r in range(1, rows + 1):\n"
                                                       "        sheet.write_row(r, 0, ['P-1' if same else 'P-%d' % r, '件' if same else '件%d' % r,"
                                                       " 1.5 if same else r * 1.5, '个', '天津'])\n"
                                                       "    book.close()\n"),
                  dir.filePath(QStringLiteral("大.xlsx")), dir.filePath(QStringLiteral("同.xlsx"))});
    const QString written = qv::test::WaitForChild(python, 300);
    ASSERT_TRUE(written.isEmpty()) << written.toStdString();
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // A sheet too large to hold, so read again at import, whose one reading
    // takes more than half of what its small packed file bounds its
    // elements to (150,000 rows of eleven elements, as alike as a writer
    // leaving out the cells' places packs them): each reading within it,
    // its elements counted afresh for the second.
    QString alike = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (int r = 0; r < 150000; ++r) alike += QStringLiteral("<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c><c><v>5</v></c></row>");
    alike += QStringLiteral("</sheetData></worksheet>");
    WriteXlsx(dir.filePath(QStringLiteral("再读.xlsx")), {{QStringLiteral("车"), {}, alike}});
    const auto seconds = [] {
        rusage used{};
        getrusage(RUSAGE_CHILDREN, &used);
        return static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    };
    const struct {
        QString path;
        const char* told;
        double within;   // seconds of the child's time, unsanitized
    } cases[] = {
        {QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/hostile/EmptyElements.xlsx"), "refused: 工作簿 fuzz.xlsx 读取时要解析的元素超过", 2.0},
        {QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/hostile/ListedManyTimes.xlsx"), "read: 1000 rows", 0.5},
        {dir.filePath(QStringLiteral("大.xlsx")), "read: 60001 rows", 0},
        {dir.filePath(QStringLiteral("同.xlsx")), "read: 150001 rows", 0},
        {dir.filePath(QStringLiteral("再读.xlsx")), "read: 150000 rows", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const double before = seconds();
        const QString told = ReadInChild(c.path, true, 1024);
        const double took = seconds() - before;
        std::cout << QFileInfo(c.path).fileName().toStdString() << ": " << took << " s of the child's time" << std::endl;
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.told))) << told.toStdString();
#if !defined(__SANITIZE_ADDRESS__)
        if (c.within > 0) {
            EXPECT_LT(took, c.within);
        }
#endif
    }
}

// A large .xls (some 24 MB: 200,000 part rows in four sheets, as xlwt
// writes them) is read without holding the file or its workbook stream,
// its cells held small: in a child whose memory is capped at 220 MB every
// row reads (holding the file, the stream and every cell whole took 300).
// The import window's whole run on it (choosing it, every sheet ticked,
// 执行导入, into a new database) holds no more than 200 MB beyond the
// window shown: each log line holds its text and size itself, the run
// keeps no copy of each row's number and name for its end, the cells'
// texts are held end to end (260 MB when the list's item data held the
// lines, the run the copies and the reader a string apiece).
TEST(StockLoadWorkbook, ALargeXlsIsReadAndImportedWithoutHoldingItsRows)
{
    constexpr int Sheets = 4;
    constexpr int Rows = 50000;
    QTemporaryDir dir;
    // The cells as the benchmark's writer takes them.
    QByteArray json = "{\"sheets\":[";
    for (int s = 0; s < Sheets; ++s) {
        json += (s > 0 ? "," : "") + QByteArray("{\"name\":\"车型") + QByteArray::number(s + 1)
            + "\",\"rows\":[[\"配件号\",\"名称\",\"价格\",\"单位\",\"产地\"]";
        for (int r = 0; r < Rows; ++r) {
            const QByteArray n = QByteArray::number(s * Rows + r);
            json += ",[\"BK-" + n.rightJustified(7, '0') + "\",\"刹车片" + n + "\"," + QByteArray::number(r % 5000 * 1.25 + 0.5)
                + ",\"个\",\"天津\"]";
        }
        json += "]}";
    }
    json += "]}";
    const QString cells = WriteFile(dir, QStringLiteral("cells.json"), json);
    const QString path = dir.filePath(QStringLiteral("大.xls"));
    QProcess python;
    qv::test::BoundChildCpu(python, 300);
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/make_bench_xls.py"), cells, path});
    const QString written = qv::test::WaitForChild(python, 300);
    ASSERT_TRUE(written.isEmpty()) << written.toStdString();
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    ASSERT_GT(QFile(path).size(), qint64(22) << 20);

    const QString told = ReadInChild(path, false, 220);
    EXPECT_TRUE(told.startsWith(QStringLiteral("read: %1 rows").arg(Sheets * (Rows + 1)))) << told.toStdString();

#if !defined(__SANITIZE_ADDRESS__)
    // The window's run in a child that tells its peak resident memory and
    // how much of it the run took (not its address space: that of a program
    // with a window is mostly libraries mapped and thread stacks, several
    // times what it holds, and grows with the machine's cores). The
    // sanitizer holds far more beside each block: no measure there.
    const QString database = dir.filePath(QStringLiteral("Qorvane.db"));
    QProcess makedb;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QORVANE_ADMIN_PASSWORD"), QStringLiteral("Secret1"));
    makedb.setProcessEnvironment(environment);
    qv::test::BoundChildCpu(makedb, 60);
    makedb.start(QStringLiteral(STOCKLOAD_MAKEDB), {database});
    const QString made = qv::test::WaitForChild(makedb, 60);
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    ASSERT_EQ(makedb.exitCode(), 0) << makedb.readAllStandardError().toStdString();
    QProcess run;
    qv::test::BoundChildCpu(run, 300);
    run.start(QStringLiteral(STOCKLOAD_RUN), {database, path});
    const QString ended = qv::test::WaitForChild(run, 300);
    const QString ran = QString::fromUtf8(run.readAllStandardOutput());
    ASSERT_TRUE(ended.isEmpty()) << ended.toStdString();
    ASSERT_EQ(run.exitCode(), 0) << ran.toStdString() << run.readAllStandardError().toStdString();
    EXPECT_TRUE(ran.startsWith(QStringLiteral("配件导入完成。 共导入配件信息%1条。 %1 log lines,").arg(Sheets * Rows)))
        << ran.toStdString();
    const QRegularExpressionMatch taken = QRegularExpression(QStringLiteral("the run (\\d+) KB")).match(ran);
    ASSERT_TRUE(taken.hasMatch()) << ran.toStdString();
    EXPECT_LT(taken.captured(1).toLongLong(), 200 * 1024) << ran.toStdString();
#endif
}

// Read in this process once the child has shown it safe: a chain of
// formulas deeper than the reader follows is refused as a formula whose
// result the workbook does not keep, its last links read. The depth
// followed is 256, as promised: a chain of 256 formulas reads as the sheet
// shows it, one of 257 is refused.
TEST(StockLoadXls, AChainOfFormulasBeyondTheDepthFollowedIsRefused)
{
    QString reason;
    const auto book = Workbook::Open(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/hostile/FormulaChain.xls"), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    const Rows rows = ReadAll(*book, 0);
    ASSERT_EQ(rows.size(), 5002u);
    EXPECT_EQ(rows.at(2)[2].result, WorkbookCell::Result::Missing);
    ExpectCells(rows, {{5001, 3, Kind::Text, "末"}, {4900, 3, Kind::Text, "末"}, {5002, 3, Kind::Text, "末"}});

    QTemporaryDir dir;
    for (const auto& [formulas, read] : {std::pair{256, true}, std::pair{257, false}}) {
        SCOPED_TRACE(QStringLiteral("a chain of %1 formulas, each naming the next (the depth followed is 256)")
                         .arg(formulas)
                         .toStdString());
        Biff chain;   // =C3 in C2, ..., the text 末 below the last
        for (int row = 2; row < formulas + 2; ++row) chain.Formula(row, 3, Biff::Ref(row + 1, 3), false);
        chain.Label(formulas + 2, 3, QStringLiteral("末"));
        const auto chained = Workbook::Open(
            WriteFile(dir, QStringLiteral("Chain%1.xls").arg(formulas), CompoundFileOf({{QStringLiteral("Workbook"), chain.Stream(false)}})),
            reason);
        ASSERT_TRUE(chained) << reason.toStdString();
        const Rows chainRows = ReadAll(*chained, 0);
        ASSERT_TRUE(chainRows.count(2) && chainRows.at(2).size() >= 3);
        if (read) {
            ExpectCell(chainRows, 2, 3, Kind::Text, QStringLiteral("末"));
        } else {
            EXPECT_EQ(chainRows.at(2)[2].result, WorkbookCell::Result::Missing)
                << "the first formula of the chain is read as " << chainRows.at(2)[2].Text().toStdString()
                << ", not refused as a result the workbook does not keep";
        }
    }

    // A chain of sums as deep (a running count, LibreOffice's way: no text
    // result kept anywhere): each a number whatever lies below, its kept
    // result read.
    Biff sums;
    sums.Number(401, 1, 1);
    for (int row = 2; row <= 400; ++row)   // =A3+1 on row 2: each below the next
        sums.Formula(row, 1, Biff::Ref(row + 1, 1) + QByteArray(1, '\x1E') + Biff::U16(1) + QByteArray(1, '\x03'),
                     static_cast<double>(402 - row));
    const auto summed = Workbook::Open(
        WriteFile(dir, QStringLiteral("Sums.xls"), CompoundFileOf({{QStringLiteral("Workbook"), sums.Stream(false)}})), reason);
    ASSERT_TRUE(summed) << reason.toStdString();
    const Rows sumRows = ReadAll(*summed, 0);
    for (int row : {2, 100, 400}) {
        EXPECT_EQ(sumRows.at(row)[0].result, WorkbookCell::Result::Kept) << row;
        ExpectCell(sumRows, row, 1, Kind::Number, QString::number(402 - row));
    }
}

// Gnumeric's workbooks: a note of 9,000 characters, its shared string over
// three records, reads whole; an Excel 95 workbook is refused, naming the
// file, its format and what to do.
TEST(StockLoadProducers, ALongTextReadsWholeAndExcel95IsRefused)
{
    const QString folder = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    QString reason;
    const auto book = Workbook::Open(folder + QStringLiteral("GnumericLong.xls"), reason);
    ASSERT_TRUE(book) << reason.toStdString();
    QString note;
    for (int i = 0; i < 1500; ++i) note += QStringLiteral("备注%1").arg(i, 4, 10, QLatin1Char('0'));
    const Rows rows = ReadAll(*book, 0);
    ExpectCells(rows, {{2, 1, Kind::Text, "L-1"}, {2, 2, Kind::Text, "长备注件"}, {3, 1, Kind::Text, "L-2"},
                       {3, 6, Kind::Text, "末"}});
    ExpectCell(rows, 2, 6, Kind::Text, note);

    EXPECT_FALSE(Workbook::Open(folder + QStringLiteral("Gnumeric95.xls"), reason));
    for (const char* named : {"Gnumeric95.xls", "Excel 95", "Excel 97-2003", ".xlsx"})
        EXPECT_TRUE(reason.contains(QString::fromUtf8(named))) << reason.toStdString();
}

} // namespace
} // namespace stockload
