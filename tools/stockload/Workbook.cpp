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
    // The built-in date and time formats, those a Chinese Excel adds among
    // them, when the workbook gives no code (a writer may number its own
    // formats among them: Gnumeric's 000000 is number 50).
    const auto in = [id](std::initializer_list<std::pair<int, int>> ranges) {
        return std::any_of(ranges.begin(), ranges.end(), [id](auto r) { return id >= r.first && id <= r.second; });
    };
    if (code.isEmpty()) {
        if (in({{14, 17}, {27, 31}, {36, 36}, {50, 54}, {57, 58}})) return {true, false};
        if (in({{18, 21}, {32, 35}, {45, 47}, {55, 56}})) return {false, true};
        if (id == 22) return {true, true};
        return {};
    }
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

NumberFormat NumberFormatOf(int id, const QString& code)
{
    // The built-in number formats a code can show (the currency ones depend
    // on the machine's locale and read as general).
    static const std::pair<int, const char*> builtIn[] = {
        {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
        {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;(#,##0)"}, {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;(#,##0.00)"},
    };
    NumberFormat format{DateFormatOf(id, code), code};
    if (code.isEmpty())
        for (const auto& [number, text] : builtIn)
            if (number == id) format.code = QString::fromLatin1(text);
    return format;
}

std::optional<QString> FormattedNumber(double value, QStringView code)
{
    if (!std::isfinite(value) || code.isEmpty() || code.compare(u"General", Qt::CaseInsensitive) == 0) return std::nullopt;
    // The sections: positive; negative; zero (a quoted or escaped ; is text).
    std::vector<QStringView> sections;
    qsizetype from = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0) break;
        } else if (code[i] == u'\\') {
            ++i;
        } else if (code[i] == u';') {
            sections.push_back(code.sliced(from, i - from));
            from = i + 1;
        }
    }
    sections.push_back(code.sliced(std::min(from, code.size())));
    QStringView section = sections[0];
    bool sign = value < 0;
    if (value < 0 && sections.size() >= 2) {
        section = sections[1];
        sign = false;   // the section shows the sign itself
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    value = std::fabs(value);

    // The section as literals and placeholders (0, # and ?), the point and
    // the commas between them.
    struct Token {
        enum Type { Literal, Digit, Point, Comma, General } type;
        QString text;   // a literal's text, a digit's placeholder
    };
    std::vector<Token> tokens;
    int percent = 0;
    bool point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            tokens.push_back({Token::Literal, section.sliced(i + 1, (end < 0 ? section.size() : end) - i - 1).toString()});
            if (end < 0) break;
            i = end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            tokens.push_back({Token::Literal, QString(section[++i])});
        } else if (c == u'_' && i + 1 < section.size()) {
            tokens.push_back({Token::Literal, QStringLiteral(" ")});   // the room of the next character
            ++i;
        } else if (c == u'*') {
            ++i;   // a fill to the cell's width: none in a text
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i);
            if (end < 0) return std::nullopt;
            const QStringView inside = section.sliced(i + 1, end - i - 1);
            if (inside.startsWith(u'$')) {   // a currency: its symbol
                const qsizetype dash = inside.indexOf(u'-');
                tokens.push_back({Token::Literal, inside.sliced(1, (dash < 0 ? inside.size() : dash) - 1).toString()});
            } else if (!inside.isEmpty() && (inside[0] == u'<' || inside[0] == u'>' || inside[0] == u'=')) {
                return std::nullopt;   // a condition
            }
            i = end;   // a colour
        } else if (c == u'0' || c == u'#' || c == u'?') {
            tokens.push_back({Token::Digit, QString(c)});
        } else if (c == u'.' && !point) {
            point = true;
            tokens.push_back({Token::Point, {}});
        } else if (c == u',') {
            tokens.push_back({Token::Comma, {}});
        } else if (c == u'%') {
            ++percent;
            tokens.push_back({Token::Literal, QStringLiteral("%")});
        } else if (section.sliced(i).startsWith(u"General", Qt::CaseInsensitive)) {
            tokens.push_back({Token::General, {}});
            i += 6;
        } else if (c == u'@' || c == u'/' || ((c == u'E' || c == u'e') && i + 1 < section.size()
                                               && (section[i + 1] == u'+' || section[i + 1] == u'-'))) {
            return std::nullopt;   // a text, a fraction, an exponent
        } else {
            tokens.push_back({Token::Literal, QString(c)});
        }
    }

    // A comma between integer placeholders groups the thousands; one after
    // the last of them divides by a thousand.
    const auto pointAt = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.type == Token::Point; });
    const std::size_t integerEnd = static_cast<std::size_t>(pointAt - tokens.begin());
    std::vector<std::size_t> integer, fraction;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].type == Token::Digit) (i < integerEnd ? integer : fraction).push_back(i);
    bool grouping = false;
    int scale = 0;
    for (std::size_t i = 0; i < integerEnd; ++i) {
        if (tokens[i].type != Token::Comma || integer.empty() || i < integer.front()) continue;
        if (i < integer.back()) grouping = true;
        else ++scale;
    }
    value *= std::pow(100.0, percent) / std::pow(1000.0, scale);

    const QString fixed = QString::number(value, 'f', static_cast<int>(fraction.size()));
    const qsizetype dot = fixed.indexOf(u'.');
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    const QString decimals = dot < 0 ? QString() : fixed.mid(dot + 1);
    if (whole == u"0") whole.clear();
    std::vector<QString> out(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].type == Token::Literal) out[i] = tokens[i].text;
        else if (tokens[i].type == Token::Point) out[i] = QStringLiteral(".");
        else if (tokens[i].type == Token::General) out[i] = NumberText(value);
    // The whole part from the right: a digit to each placeholder, the rest to
    // the leftmost one; a placeholder beyond the digits shows 0, a space or nothing.
    qsizetype next = whole.size();
    int placed = 0;
    const auto place = [&](QChar digit, QString& text) {
        if (grouping && placed > 0 && placed % 3 == 0) text.prepend(u',');
        text.prepend(digit);
        ++placed;
    };
    for (std::size_t k = integer.size(); k-- > 0;) {
        QString& text = out[integer[k]];
        const QChar holder = tokens[integer[k]].text[0];
        if (next > 0) place(whole[--next], text);
        else if (holder == u'0') place(u'0', text);
        else if (holder == u'?') text = QStringLiteral(" ");
        if (k == 0)
            while (next > 0) place(whole[--next], text);
    }
    // The decimals from the left: trailing zeros of # and ? are not shown.
    qsizetype last = -1;
    for (qsizetype i = 0; i < decimals.size(); ++i)
        if (decimals[i] != u'0' || tokens[fraction[static_cast<std::size_t>(i)]].text[0] == u'0') last = i;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const QChar holder = tokens[fraction[i]].text[0];
        if (static_cast<qsizetype>(i) <= last) out[fraction[i]] = decimals[static_cast<qsizetype>(i)];
        else if (holder == u'?') out[fraction[i]] = QStringLiteral(" ");
    }
    QString text = sign ? QStringLiteral("-") : QString();
    for (const QString& part : out) text += part;
    return text;
}

WorkbookCell NumberCell(double value, const NumberFormat& format, bool date1904)
{
    WorkbookCell cell;
    if (auto date = SerialDateText(value, date1904, format.date)) {
        cell.kind = WorkbookCell::Kind::Text;
        cell.text = std::move(*date);
        return cell;
    }
    cell.kind = WorkbookCell::Kind::Number;
    cell.number = value;
    if (auto shown = FormattedNumber(value, format.code)) cell.text = std::move(*shown);
    return cell;
}

QString WorkbookCell::Text() const
{
    return kind == Kind::Number && text.isEmpty() ? NumberText(number) : text;
}

std::optional<Workbook> Workbook::Open(const QString& path, QString& reason)
{
    return Open(path, reason, Options());
}

QString Workbook::Changed(const QString& path)
{
    return QStringLiteral("工作簿 %1 在打开后已被修改、移走或删除，请重新选择该工作簿。").arg(QFileInfo(path).fileName());
}

QString Workbook::Protected()
{
    return QStringLiteral("工作簿有密码保护。");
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
