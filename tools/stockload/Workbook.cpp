#include "tools/stockload/Workbook.h"

#include "platform/value/ValueRules.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace stockload {

QString NumberText(double value)
{
    // Beyond 2^53 a double no longer holds every whole number: the digits
    // printed there would be made up.
    constexpr double exactLimit = 9007199254740992.0;
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= exactLimit)
        return QString::number(value, 'f', 0);
    return qv::FormatGeneral(value);
}

QString WorkbookCell::Text() const
{
    return kind == Kind::Number ? NumberText(number) : text;
}

std::optional<Workbook> Workbook::Open(const QString& path, QString& reason)
{
    return Open(path, reason, Options());
}

QString Workbook::TooLarge(const QString& path, qint64 maxUnpacked)
{
    return QStringLiteral("工作簿 %1 解压后超过 %2 MB，可能已损坏或不是正常的 Excel 文件，不予读取。")
        .arg(QFileInfo(path).fileName())
        .arg(maxUnpacked >> 20);
}

std::optional<Workbook> Workbook::Open(const QString& path, QString& reason, const Options& options)
{
    Workbook book;
    book.m_lastCol = options.lastCol;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (suffix == QLatin1String("xlsx")) ok = book.readXlsx(path, reason, options);
    else if (suffix == QLatin1String("xls")) ok = book.readXls(path, reason);
    else reason = QStringLiteral("不是 Excel 工作簿文件：") + QFileInfo(path).fileName();
    if (!ok) return std::nullopt;
    if (book.SheetCount() == 0) {
        reason = QStringLiteral("工作簿中没有工作表，没有可导入的配件。");
        return std::nullopt;
    }
    return book;
}

int Workbook::SheetIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name == name) return static_cast<int>(i);
    return -1;
}

WorkbookCell Workbook::Cell(int index, int row, int col) const
{
    const Sheet& sheet = m_sheets.at(static_cast<std::size_t>(index));
    const auto found = sheet.cells.find(key(row, col));
    return found == sheet.cells.end() ? WorkbookCell{} : found->second;
}

std::vector<int> Workbook::RowsWithValues(int index, int lastCol) const
{
    // From the cells held, not by counting up to the last row: a sheet may
    // hold a single cell a million rows down.
    std::vector<int> rows;
    for (const auto& [at, cell] : m_sheets.at(static_cast<std::size_t>(index)).cells) {
        const int col = static_cast<int>(at & 0xFFFFFFFFu);
        if (col <= lastCol) rows.push_back(static_cast<int>(at >> 32));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString Workbook::ColumnName(int col)
{
    QString letters;
    for (int n = col; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString Workbook::BeyondSheet(const QString& sheet, const QString& cell, int rows, int columns)
{
    return QStringLiteral("工作表“%1”的单元格 %2 超出了工作表的范围（最多 %3 行、%4 列），无法读取该工作簿。")
        .arg(sheet, cell)
        .arg(rows)
        .arg(columns);
}

void Workbook::AddSheet(const QString& name)
{
    m_sheets.push_back(Sheet{name, 0, {}});
}

void Workbook::SetCell(int row, int col, WorkbookCell cell)
{
    if (cell.IsEmpty() || row < 1 || col < 1 || col > m_lastCol || m_sheets.empty()) return;
    Sheet& sheet = m_sheets.back();
    sheet.lastRow = std::max(sheet.lastRow, row);
    sheet.cells[key(row, col)] = std::move(cell);
}

} // namespace stockload
