#include "tools/stockload/Workbook.h"

#include "platform/value/ValueRules.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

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

WorkbookCell NumberCell(double value, const NumberFormat& format, bool date1904)
{
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Number;
    cell.number = value;
    if (format.code.isEmpty()) return cell;
    if (auto shown = ShowNumber(value, format.code, date1904)) {
        if (shown->date) cell.kind = WorkbookCell::Kind::Text;
        cell.text = std::move(shown->text);
    } else {
        cell.unshown = format.code;
    }
    return cell;
}

WorkbookCell TextCell(QString text, const NumberFormat& format)
{
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Text;
    cell.text = std::move(text);
    if (format.code.isEmpty() || cell.text.isEmpty()) return cell;
    // A text the section hides altogether is no part's text either.
    std::optional<QString> shown = ShowText(cell.text, format.code);
    if (!shown || shown->isEmpty()) cell.unshown = format.code;
    else if (*shown != cell.text) cell.typed = std::exchange(cell.text, std::move(*shown));
    return cell;
}

QString WorkbookCell::Text() const
{
    return kind == Kind::Number && text.isEmpty() ? NumberText(number) : text;
}

bool WorkbookCell::IsEmpty() const
{
    return kind == Kind::Empty
        || (kind == Kind::Text && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }));
}

std::optional<Workbook> Workbook::Open(const QString& path, QString& reason)
{
    return Open(path, reason, Options());
}

QString Workbook::Changed(const QString& path)
{
    return QStringLiteral("工作簿 %1 在打开后已被修改、移走或删除，请重新选择该工作簿。").arg(QFileInfo(path).fileName());
}

QString Workbook::NotOpened(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() ? QStringLiteral("无法读取工作簿 %1：文件被其他程序占用或没有读取权限。").arg(file.fileName())
                         : QStringLiteral("工作簿 %1 不存在。").arg(file.fileName());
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
    book.m_budget = ReadBudget(path);
    // Taken before the reading: a change made while it reads shows later.
    book.m_stamp = StampOf(path);
    book.m_firstRow = std::max(1, options.firstRow);
    book.m_lastCol = options.lastCol;
    book.m_maxUnpacked = options.maxUnpacked;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    book.m_xlsx = suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm");
    // A workbook is read as what it holds: an .xlsx (a zip package) named
    // .xls, or an .xls (a compound file) named .xlsx, is read all the same.
    if (book.m_xlsx || suffix == QLatin1String("xls")) {
        QFile file(path);
        const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
        if (head.startsWith("PK\x03\x04")) book.m_xlsx = true;
        else if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) book.m_xlsx = EncryptedPackage(path);
    }
    if (book.m_xlsx) ok = book.readXlsx(reason, options);
    else if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
        ok = book.readXls(reason, options);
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

bool Workbook::ReadRows(int index, QString& reason, const std::function<bool(int, const WorkbookRow&)>& each,
                        const std::function<bool(qint64, qint64)>& progress) const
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
    const bool read = m_xlsx ? readXlsxRows(sheet, reason, counted, progress) : readHeldRows(sheet, counted);
    if (stopped) return true;
    QString changed;
    if (!Unchanged(changed) || (read && count != sheet.rowCount)) {
        reason = Changed(m_path);
        return false;
    }
    return read;
}

bool Workbook::readHeldRows(const Sheet& sheet, const std::function<bool(int, const WorkbookRow&)>& each) const
{
    return readHeld(sheet.cells, [this](const XlsCell& cell) { return xlsCell(cell); }, each);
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

QString Workbook::Damaged(const QString& path)
{
    return QStringLiteral("工作簿 %1 已损坏或不是有效的 Excel 工作簿，不予读取。").arg(QFileInfo(path).fileName());
}

} // namespace stockload
