// The conformance table (producers/make_conformance.py, make.sh conformance):
// thousands of formulas over a data area on two other sheets, written by
// XlsxWriter (a 0 kept for each) and by xlwt (no result kept), and
// LibreOffice's own text of each once it worked the sheet out. Each formula
// reads as LibreOffice shows it or is refused; never a value of its own.

#include "tests/stockload/CsvRows.h"
#include "tools/stockload/Workbook.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <iostream>
#include <gtest/gtest.h>

namespace stockload {
namespace {

std::vector<QStringList> ReadCsv(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return ParseCsv(QString::fromUtf8(file.readAll()));
}

// A cell read agrees with the sheet's text of it: the same text; a number
// the same to the 15 digits the sheet shows (it writes 1E+20 as 1E+020,
// 2^53 as 9.00719925474099E+015, where this reader keeps whole numbers in
// full); an error where the sheet shows one (its own Err:5xx codes stand
// for #VALUE! and the like in a file, and any error price is refused).
bool Agrees(const WorkbookCell& cell, const QString& shown)
{
    if (cell.Text() == shown) return true;
    if (shown.startsWith(u'#') || shown.startsWith(QLatin1String("Err:"))) return cell.kind == WorkbookCell::Kind::Error;
    // The sheet rounds its 15th digit from a double of its own making
    // (81243000.7311875 where the number is 81243000.73118744...): within
    // one unit of that digit.
    bool ok = false;
    const double number = shown.toDouble(&ok);
    if (!ok || cell.kind != WorkbookCell::Kind::Number) return false;
    if (QString::number(cell.number, 'g', 15) == QString::number(number, 'g', 15)) return true;
    const double unit = number == 0 ? 0 : std::pow(10.0, std::floor(std::log10(std::fabs(number))) - 14);
    return std::fabs(cell.number - number) <= unit * 1.0000001;
}

TEST(StockLoadConformance, EachFormulaReadsAsLibreOfficeShowsItOrIsRefused)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    for (const char* name : {"ConformanceXlsxWriter.xlsx", "ConformanceXlwt.xls"}) {
        const QString path = producers + QLatin1String(name);
        SCOPED_TRACE(name);
        const std::vector<QStringList> shown = ReadCsv(path + QStringLiteral(".csv"));
        ASSERT_GT(shown.size(), 2000u);
        QString reason;
        const auto book = Workbook::Open(path, reason);
        ASSERT_TRUE(book) << reason.toStdString();
        std::map<int, WorkbookRow> rows;
        ASSERT_TRUE(book->ReadRows(0, reason, [&](int row, const WorkbookRow& cells) {
            rows[row] = cells;
            return true;
        })) << reason.toStdString();
        int refused = 0;
        int wrong = 0;
        for (int row = 2; row <= static_cast<int>(shown.size()); ++row) {
            const QStringList& expected = shown[static_cast<std::size_t>(row - 1)];
            const WorkbookRow& cells = rows[row];
            ASSERT_GE(cells.size(), 1u) << "row " << row;
            ASSERT_EQ(cells[0].Text(), expected.value(0)) << "row " << row;
            const WorkbookCell cell = cells.size() > 1 ? cells[1] : WorkbookCell{};
            if (cell.result != WorkbookCell::Result::Kept) {
                ++refused;
                continue;
            }
            if (Agrees(cell, expected.value(1))) continue;
            ++wrong;
            ADD_FAILURE() << name << " row " << row << " =" << expected.value(0).toStdString() << ": read \""
                          << cell.Text().toStdString() << "\", shown \"" << expected.value(1).toStdString() << "\"";
        }
        const int total = static_cast<int>(shown.size()) - 1;
        std::cout << name << ": " << total << " formulas, " << refused << " refused (" << (100.0 * refused / total)
                  << "%), " << wrong << " read otherwise than shown\n";
    }
}

} // namespace
} // namespace stockload
