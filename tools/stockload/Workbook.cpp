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

DateFormat DateFormatOf(int id, QStringView code)
{
    // The built-in date and time formats, those a Chinese Excel adds among them.
    const auto in = [id](std::initializer_list<std::pair<int, int>> ranges) {
        return std::any_of(ranges.begin(), ranges.end(), [id](auto r) { return id >= r.first && id <= r.second; });
    };
    if (in({{14, 17}, {27, 31}, {36, 36}, {50, 54}, {57, 58}})) return {true, false};
    if (in({{18, 21}, {32, 35}, {45, 47}, {55, 56}})) return {false, true};
    if (id == 22) return {true, true};
    if (id < 164 && code.isEmpty()) return {};
    // A code shows a date with y, d or a month's m, a time with h or s (an
    // m beside them is the minutes); quoted text, escaped characters,
    // [colours] and the AM/PM marks say nothing of it.
    bool year = false, month = false, day = false, hour = false, second = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0) break;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0) break;
            // An elapsed time ([h], [mm], [ss]) is a time.
            const QStringView inside = code.sliced(i + 1, end - i - 1);
            if (!inside.isEmpty() && inside.count(inside.front()) == inside.size()) {
                const QChar e = inside.front().toLower();
                hour = hour || e == u'h' || e == u'm';
                second = second || e == u's';
            }
            i = end;
        } else if (code.sliced(i).startsWith(u"am/pm", Qt::CaseInsensitive)) {
            i += 4;
        } else if (code.sliced(i).startsWith(u"a/p", Qt::CaseInsensitive)) {
            i += 2;
        } else if (c == u';') {
            break;   // the first section speaks for the number
        } else {
            year = year || c == u'y';
            month = month || c == u'm';
            day = day || c == u'd';
            hour = hour || c == u'h';
            second = second || c == u's';
        }
    }
    const bool time = hour || second;
    return {year || day || (month && !time), time};
}

std::optional<QString> SerialDateText(double serial, bool date1904, DateFormat shown)
{
    if (!shown.Shown() || !std::isfinite(serial) || serial < 0 || serial >= 2958466) return std::nullopt;
    qint64 days = static_cast<qint64>(std::floor(serial));
    qint64 seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    QDate date;
    if (date1904) date = QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was.
    else if (days >= 61) date = QDate(1899, 12, 30).addDays(days);
    else if (days != 60 && days >= 1) date = QDate(1899, 12, 31).addDays(days);
    else if (shown.date) return std::nullopt;
    const QString time = QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
    if (!shown.date) return time;
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    return shown.time ? day + u' ' + time : day;
}

QString WorkbookCell::Text() const
{
    return kind == Kind::Number ? NumberText(number) : text;
}

std::optional<Workbook> Workbook::Open(const QString& path, QString& reason)
{
    return Open(path, reason, Options());
}

QString Workbook::Changed(const QString& path)
{
    return QStringLiteral("工作簿 %1 在打开后已被修改、移走或删除，请重新选择该工作簿。").arg(QFileInfo(path).fileName());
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
    book.m_path = path;
    // Taken before the reading: a change made while it reads shows later.
    book.m_stamp = StampOf(path);
    book.m_firstRow = std::max(1, options.firstRow);
    book.m_lastCol = options.lastCol;
    book.m_maxUnpacked = options.maxUnpacked;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    book.m_xlsx = suffix == QLatin1String("xlsx");
    if (book.m_xlsx) ok = book.readXlsx(reason, options);
    else if (suffix == QLatin1String("xls")) ok = book.readXls(reason);
    else reason = QStringLiteral("不是 Excel 工作簿文件：") + QFileInfo(path).fileName();
    if (!ok) return std::nullopt;
    if (book.SheetCount() == 0) {
        reason = QStringLiteral("工作簿中没有工作表，没有可导入的配件。");
        return std::nullopt;
    }
    return book;
}

Workbook::Stamp Workbook::StampOf(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists()) return {};
    return {true, file.size(), file.lastModified(), file.fileTime(QFileDevice::FileMetadataChangeTime)};
}

bool Workbook::Unchanged(QString& reason) const
{
    if (m_stamp.exists && StampOf(m_path) == m_stamp) return true;
    reason = Changed(m_path);
    return false;
}

bool Workbook::ReadRows(int index, QString& reason, const std::function<bool(int, const WorkbookRow&)>& each) const
{
    if (!Unchanged(reason)) return false;
    const Sheet& sheet = m_sheets.at(static_cast<std::size_t>(index));
    // The rows are counted against the count taken at opening: a file
    // changed without a trace in its size and times still shows.
    int count = 0;
    bool stopped = false;
    const auto counted = [&](int row, const WorkbookRow& cells) {
        if (++count > sheet.rowCount) return false;
        stopped = !each(row, cells);
        return !stopped;
    };
    const bool read = m_xlsx ? readXlsxRows(sheet, reason, counted) : readHeldRows(sheet, counted);
    if (stopped) return true;
    QString changed;
    if (!Unchanged(changed) || (read && count != sheet.rowCount)) {
        reason = Changed(m_path);
        return false;
    }
    return read;
}

bool Workbook::readHeldRows(const Sheet& sheet, const std::function<bool(int, const WorkbookRow&)>& each)
{
    // From the cells held, not by counting up to the last row: a sheet may
    // hold a single cell far down.
    std::vector<std::pair<int, int>> cells;   // (row, col)
    cells.reserve(sheet.cells.size());
    for (const auto& [at, cell] : sheet.cells)
        cells.emplace_back(static_cast<int>(at >> 32), static_cast<int>(at & 0xFFFFFFFFu));
    std::sort(cells.begin(), cells.end());
    WorkbookRow row;
    for (std::size_t i = 0; i < cells.size();) {
        const int number = cells[i].first;
        row.clear();
        for (; i < cells.size() && cells[i].first == number; ++i) {
            const int col = cells[i].second;
            row.resize(static_cast<std::size_t>(col));
            row[static_cast<std::size_t>(col - 1)] = sheet.cells.at(key(number, col));
        }
        if (!each(number, row)) return true;
    }
    return true;
}

int Workbook::SheetIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name == name) return static_cast<int>(i);
    return -1;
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
    m_sheets.push_back(Sheet{name, {}, 0, 0, {}});
}

void Workbook::SetCell(int row, int col, WorkbookCell cell)
{
    if (cell.IsEmpty() || row < m_firstRow || col < 1 || col > m_lastCol || m_sheets.empty()) return;
    Sheet& sheet = m_sheets.back();
    sheet.lastRow = std::max(sheet.lastRow, row);
    sheet.cells[key(row, col)] = std::move(cell);
}

} // namespace stockload
