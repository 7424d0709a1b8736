// Workbook: the .xls reader (BIFF through freexl).

#include "tools/stockload/Workbook.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <freexl.h>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace stockload {

namespace {

QString freexlReason(int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("文件不存在或无法读取。");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("内存不足。");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("工作簿的字符集无法识别。");
    default: return QStringLiteral("文件不是有效的 Excel 工作簿（错误 %1）。").arg(rc);
    }
}

// Closes the handle on every way out, as freexl asks even after a failed open.
struct Handle {
    const void* xls = nullptr;
    ~Handle() { if (xls) freexl_close(xls); }
};

WorkbookCell cellOf(const FreeXL_CellValue& value)
{
    WorkbookCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = value.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = value.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.kind = WorkbookCell::Kind::Text;
        cell.text = QString::fromUtf8(value.value.text_value);
        break;
    default: break;
    }
    return cell;
}


// ---- what freexl leaves out ------------------------------------------------
// freexl hands a boolean or an error value out as the whole number of its
// code (TRUE as 1, #N/A as 42), gives a formula cell no value at all and a
// text written with formatting runs (RSTRING) none either. The workbook
// stream is therefore read once more here, for exactly those cells: the
// compound file's sectors, then the sheets' BOOLERR, FORMULA (with the
// STRING record holding a text result), LABEL and RSTRING records; and the
// workbook's number formats, so that a formula's date reads as a date.

quint16 u16(const QByteArray& data, qint64 at)
{
    if (at < 0 || at + 2 > data.size()) return 0;
    return static_cast<quint16>(static_cast<quint8>(data[at]) | static_cast<quint8>(data[at + 1]) << 8);
}

quint32 u32(const QByteArray& data, qint64 at)
{
    return static_cast<quint32>(u16(data, at)) | static_cast<quint32>(u16(data, at + 2)) << 16;
}

quint8 u8(const QByteArray& data, qint64 at)
{
    return at >= 0 && at < data.size() ? static_cast<quint8>(data[at]) : 0;
}

double f64(const QByteArray& data, qint64 at)
{
    const quint64 bits = static_cast<quint64>(u32(data, at)) | static_cast<quint64>(u32(data, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A BIFF8 text: its character count, a flags byte (16-bit characters,
// formatting runs, phonetic data), the characters. A text longer than its
// record goes on in the CONTINUE records after it, each beginning with a
// flags byte of its own. `end` is where the record holding `at` ends.
QString unicodeString(const QByteArray& stream, qint64 at, qint64 end)
{
    end = std::min<qint64>(end, stream.size());
    int count = u16(stream, at);
    at += 2;
    quint8 flags = u8(stream, at++);
    if (flags & 0x08) at += 2;
    if (flags & 0x04) at += 4;
    QString text;
    text.reserve(count);
    while (count > 0) {
        if (at >= end) {
            if (u16(stream, end) != 0x003C) break;
            at = end + 4;
            end = std::min<qint64>(at + u16(stream, end + 2), stream.size());
            if (at >= end) break;
            flags = u8(stream, at++);
            continue;
        }
        if (flags & 0x01) {
            if (at + 2 > end) break;
            text += QChar(u16(stream, at));
            at += 2;
        } else {
            text += QChar(u8(stream, at++));
        }
        --count;
    }
    return text;
}

constexpr quint32 EndOfChain = 0xFFFFFFFE;

// The streams of a compound file, by name; empty when the file is none.
class CompoundFile {
public:
    explicit CompoundFile(QByteArray file) : m_file(std::move(file))
    {
        if (!m_file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || m_file.size() < 512) return;
        const int shift = u16(m_file, 0x1E);
        if (shift != 9 && shift != 12) return;
        m_sector = 1 << shift;
        // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
        std::vector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) fatSectors.push_back(u32(m_file, 0x4C + 4 * i));
        quint32 difat = u32(m_file, 0x44);
        for (int guard = 0; difat < EndOfChain && guard < 1 << 16; ++guard) {
            const qint64 at = offset(difat);
            for (int i = 0; i < m_sector / 4 - 1; ++i) fatSectors.push_back(u32(m_file, at + 4 * i));
            difat = u32(m_file, at + m_sector - 4);
        }
        for (quint32 sector : fatSectors) {
            if (sector >= EndOfChain - 1) continue;
            const qint64 at = offset(sector);
            for (int i = 0; i < m_sector / 4; ++i) m_fat.push_back(u32(m_file, at + 4 * i));
        }
        m_directory = chain(m_fat, u32(m_file, 0x30), m_sector, [this](quint32 s) { return offset(s); });
        if (m_directory.size() < 128) return;
        m_miniCutoff = u32(m_file, 0x38);
        const QByteArray miniFatBytes = chain(m_fat, u32(m_file, 0x3C), m_sector, [this](quint32 s) { return offset(s); });
        for (qint64 i = 0; i + 4 <= miniFatBytes.size(); i += 4) m_miniFat.push_back(u32(miniFatBytes, i));
        m_ministream = chain(m_fat, u32(m_directory, 0x74), m_sector, [this](quint32 s) { return offset(s); });
    }

    QByteArray stream(const QString& name) const
    {
        for (qint64 at = 0; at + 128 <= m_directory.size(); at += 128) {
            const int bytes = u16(m_directory, at + 0x40);
            if (u16(m_directory, at + 0x42) % 256 != 2 || bytes < 2 || bytes > 64) continue;
            const QString entry = QString::fromUtf16(reinterpret_cast<const char16_t*>(m_directory.constData() + at),
                                                     bytes / 2 - 1);
            if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
            const quint32 start = u32(m_directory, at + 0x74);
            const quint32 size = u32(m_directory, at + 0x78);
            QByteArray data = size < m_miniCutoff
                ? chain(m_miniFat, start, 64, [](quint32 s) { return qint64(s) * 64; }, &m_ministream)
                : chain(m_fat, start, m_sector, [this](quint32 s) { return offset(s); });
            return data.left(size);
        }
        return {};
    }

private:
    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * m_sector; }

    // The sectors of a chain joined; a chain that loops or leaves the file ends there.
    template <class Offset>
    QByteArray chain(const std::vector<quint32>& table, quint32 start, int size, Offset at,
                     const QByteArray* source = nullptr) const
    {
        const QByteArray& from = source ? *source : m_file;
        QByteArray data;
        for (std::size_t guard = 0; start < EndOfChain - 1 && start < table.size() && guard <= table.size(); ++guard) {
            const qint64 begin = at(start);
            if (begin < 0 || begin + size > from.size()) break;
            data.append(from.constData() + begin, size);
            start = table[start];
        }
        return data;
    }

    QByteArray m_file;
    int m_sector = 512;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_ministream;
};

QString errorText(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

WorkbookCell boolOrError(bool isError, int value)
{
    WorkbookCell cell;
    if (isError) {
        cell.kind = WorkbookCell::Kind::Error;
        cell.text = errorText(value);
    } else {
        cell.kind = WorkbookCell::Kind::Boolean;
        cell.number = value != 0 ? 1 : 0;
        cell.text = value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return cell;
}

struct SheetRecord {
    bool worksheet = true;
    QString name;                 // as the workbook lists it (BIFF8), empty when unread
    quint32 rows = 0;             // the size the sheet declares (DIMENSIONS): rows
    quint32 columns = 0;          // and columns
    std::vector<std::pair<std::pair<int, int>, WorkbookCell>> cells;   // (row, col) from 1
    // Formulas whose cached result is the number 0, with their tokens: it
    // may stand for a text (LibreOffice writes a formula's text result so).
    struct Formula {
        int row;
        int col;
        QByteArray tokens;
    };
    std::vector<Formula> zeroFormulas;
};

// The workbook's number formats: what each cell format (XF) shows of a number.
struct Formats {
    std::vector<DateFormat> ofXf;
    bool date1904 = false;

    WorkbookCell number(double value, int xf) const {
        WorkbookCell cell;
        const DateFormat shown = xf >= 0 && static_cast<std::size_t>(xf) < ofXf.size() ? ofXf[static_cast<std::size_t>(xf)]
                                                                                        : DateFormat();
        if (const auto date = SerialDateText(value, date1904, shown)) {
            cell.kind = WorkbookCell::Kind::Text;
            cell.text = *date;
        } else {
            cell.kind = WorkbookCell::Kind::Number;
            cell.number = value;
        }
        return cell;
    }
};

WorkbookCell textCell(QString text)
{
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Text;
    cell.text = std::move(text);
    return cell;
}

// Every sheet of the workbook stream in its order, with whether it is a
// worksheet and the cells freexl does not read as they are.
std::vector<SheetRecord> scanSheets(const QByteArray& stream)
{
    std::vector<SheetRecord> sheets;
    std::vector<quint32> starts;
    Formats formats;
    std::unordered_map<int, DateFormat> formatCodes;   // FORMAT: the custom and restated formats by number
    std::vector<int> xfFormats;                         // XF: each cell format's number format
    // The texts are BIFF8's: an older workbook (BIFF5) keeps them in its code page, read by freexl alone.
    const bool biff8 = u16(stream, 0) == 0x0809 && u16(stream, 4) == 0x0600;
    auto scanFrom = [&](qint64 at, SheetRecord& sheet) {
        // The formula whose text is in the next STRING record, -1 for none.
        int textRow = -1;
        int textCol = -1;
        auto add = [&sheet](quint16 row, quint16 col, WorkbookCell cell) {
            sheet.cells.push_back({{row + 1, col + 1}, std::move(cell)});
        };
        while (at + 4 <= stream.size()) {
            const quint16 type = u16(stream, at);
            const quint16 size = u16(stream, at + 2);
            const qint64 body = at + 4;
            if (type == 0x000A) break;   // EOF of the sheet
            if (type == 0x0200 && size >= 14) {   // DIMENSIONS, BIFF8: 32-bit rows
                sheet.rows = u32(stream, body + 4);
                sheet.columns = u16(stream, body + 10);
            } else if (type == 0x0200 && size >= 10) {
                sheet.rows = u16(stream, body + 2);
                sheet.columns = u16(stream, body + 6);
            }
            const quint16 row = u16(stream, body);
            const quint16 col = u16(stream, body + 2);
            if (type == 0x0205 && size >= 8)   // BOOLERR
                add(row, col, boolOrError(u8(stream, body + 7) != 0, u8(stream, body + 6)));
            // A formula's cached result: a number in the record, or a marker
            // for a text (in the STRING record after it), a boolean (1), an
            // error (2) or the empty text (3).
            if (type == 0x0006 && size >= 20) {
                if (u16(stream, body + 12) != 0xFFFF) {
                    const double value = f64(stream, body + 6);
                    add(row, col, formats.number(value, u16(stream, body + 4)));
                    if (value == 0 && biff8 && size >= 22)
                        sheet.zeroFormulas.push_back({row + 1, col + 1, stream.mid(body + 22, std::min<int>(u16(stream, body + 20), size - 22))});
                } else {
                    const int kind = u8(stream, body + 6);
                    if (kind == 0 && biff8) {
                        textRow = row;
                        textCol = col;
                    }
                    if (kind == 1 || kind == 2) add(row, col, boolOrError(kind == 2, u8(stream, body + 8)));
                }
            } else if (type == 0x0207 && textRow >= 0) {   // STRING
                add(static_cast<quint16>(textRow), static_cast<quint16>(textCol), textCell(unicodeString(stream, body, body + size)));
                textRow = -1;
            } else if (type != 0x04BC && type != 0x0221 && type != 0x0236 && type != 0x003C) {
                // Only a shared or array formula's own records stand between a formula and its text.
                textRow = -1;
            }
            // LABEL and RSTRING (a text with formatting runs): the text alone.
            if ((type == 0x0204 || type == 0x00D6) && size >= 9 && biff8)
                add(row, col, textCell(unicodeString(stream, body + 6, body + size)));
            at = body + size;
        }
    };
    // The workbook globals list the sheets (BOUNDSHEET) and the formats up to their EOF.
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16(stream, at);
        const quint16 size = u16(stream, at + 2);
        const qint64 body = at + 4;
        if (type == 0x000A) break;
        if (type == 0x0022 && size >= 2) formats.date1904 = u16(stream, body) == 1;   // DATEMODE
        if (type == 0x041E && size >= 5 && biff8)   // FORMAT
            formatCodes[u16(stream, body)] = DateFormatOf(u16(stream, body), unicodeString(stream, body + 2, body + size));
        if (type == 0x00E0 && size >= 4) xfFormats.push_back(u16(stream, body + 2));   // XF
        if (type == 0x0085 && size >= 6) {
            starts.push_back(u32(stream, body));
            SheetRecord sheet;
            sheet.worksheet = u8(stream, body + 5) == 0;
            // The name: a count of characters, a flag for 16-bit ones, the characters.
            const int count = size >= 8 ? u8(stream, body + 6) : 0;
            const bool wide = size >= 8 && (u8(stream, body + 7) & 1);
            if (count > 0 && 8 + count * (wide ? 2 : 1) <= size) {
                for (int c = 0; c < count; ++c)
                    sheet.name += wide ? QChar(u16(stream, body + 8 + 2 * c)) : QChar(u8(stream, body + 8 + c));
            }
            sheets.push_back(sheet);
        }
        at = body + size;
    }
    for (int format : xfFormats) {
        const auto code = formatCodes.find(format);
        formats.ofXf.push_back(code != formatCodes.end() ? code->second : DateFormatOf(format, {}));
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) scanFrom(starts[i], sheets[i]);
    return sheets;
}

// The text a formula of texts gives (="轮毂"&"盖", =H18, =A2&"-"&B2): its
// tokens only texts, numbers, references to cells of its own sheet, joins
// and parentheses. Nothing for any other formula, and for a result that is
// no text (a number's cached value is the number).
std::optional<QString> formulaText(const QByteArray& tokens, const std::function<WorkbookCell(int, int)>& cellAt)
{
    std::vector<WorkbookCell> stack;
    for (qint64 i = 0; i < tokens.size();) {
        switch (u8(tokens, i++)) {
        case 0x17: {   // a text
            const int count = u8(tokens, i);
            const bool wide = u8(tokens, i + 1) & 0x01;
            i += 2;
            QString text;
            for (int c = 0; c < count; ++c, i += wide ? 2 : 1) text += wide ? QChar(u16(tokens, i)) : QChar(u8(tokens, i));
            if (i > tokens.size()) return std::nullopt;
            stack.push_back(textCell(text));
            break;
        }
        case 0x1E:   // a whole number
            stack.push_back(Formats().number(u16(tokens, i), -1));
            i += 2;
            break;
        case 0x1F:   // a number
            stack.push_back(Formats().number(f64(tokens, i), -1));
            i += 8;
            break;
        case 0x24:   // a cell, as reference, value or array
        case 0x44:
        case 0x64:
            stack.push_back(cellAt(u16(tokens, i) + 1, (u16(tokens, i + 2) & 0x3FFF) + 1));
            i += 4;
            break;
        case 0x08: {   // &
            if (stack.size() < 2) return std::nullopt;
            const WorkbookCell right = stack.back();
            stack.pop_back();
            const WorkbookCell left = stack.back();
            stack.pop_back();
            for (const WorkbookCell* operand : {&left, &right})
                if (operand->kind == WorkbookCell::Kind::Error || operand->kind == WorkbookCell::Kind::Boolean)
                    return std::nullopt;
            stack.push_back(textCell(left.Text() + right.Text()));
            break;
        }
        case 0x15: break;   // parentheses
        case 0x19:          // spaces and the volatile mark; any other attribute is a function's
            if (u8(tokens, i) & ~0x41) return std::nullopt;
            i += 3;
            break;
        default: return std::nullopt;
        }
    }
    if (stack.size() != 1 || stack.front().kind != WorkbookCell::Kind::Text) return std::nullopt;
    return stack.front().text;
}

} // namespace

bool Workbook::readXls(QString& reason)
{
    const QString& path = m_path;
    // The sheets as the workbook stream lists them, matched to freexl's
    // below by their order: all of them, or the worksheets alone.
    QFile bytes(path);
    std::vector<SheetRecord> records;
    if (bytes.open(QIODevice::ReadOnly)) {
        const CompoundFile compound(bytes.readAll());
        QByteArray stream = compound.stream(QStringLiteral("Workbook"));
        if (stream.isEmpty()) stream = compound.stream(QStringLiteral("Book"));
        records = scanSheets(stream);
    }
    // A sheet that declares a size beyond the format is refused before any
    // reading: read cell by cell, it would keep the reader busy for long.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SheetRecord& r = records[i];
        if (r.worksheet && (r.rows > unsigned(XlsRows) || r.columns > unsigned(XlsColumns))) {
            reason = BeyondSheet(r.name.isEmpty() ? QString::number(i + 1) : r.name,
                                 ColumnName(static_cast<int>(std::clamp<quint32>(r.columns, 1, 1u << 16)))
                                     + QString::number(std::max<quint32>(r.rows, 1)),
                                 XlsRows, XlsColumns);
            return false;
        }
    }

    Handle handle;
    const QByteArray file = QFile::encodeName(path);
    int rc = freexl_open(file.constData(), &handle.xls);
    if (rc != FREEXL_OK) {
        reason = freexlReason(rc);
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        reason = QStringLiteral("工作簿有密码保护。");
        return false;
    }
    unsigned int sheets = 0;
    rc = freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK) {
        reason = freexlReason(rc);
        return false;
    }
    if (records.size() != sheets) {
        std::erase_if(records, [](const SheetRecord& r) { return !r.worksheet; });
        if (records.size() != sheets) records.clear();
    }

    for (unsigned short index = 0; index < sheets; ++index) {
        const SheetRecord* record = records.empty() ? nullptr : &records[index];
        if (record && !record->worksheet) continue;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short cols = 0;
        rc = freexl_get_worksheet_name(handle.xls, index, &name);
        if (rc == FREEXL_OK) rc = freexl_select_active_worksheet(handle.xls, index);
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle.xls, &rows, &cols);
        if (rc != FREEXL_OK) {
            reason = freexlReason(rc);
            return false;
        }
        AddSheet(QString::fromUtf8(name));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value;
                rc = freexl_get_cell_value(handle.xls, r, c, &value);
                if (rc != FREEXL_OK) {
                    reason = freexlReason(rc);
                    return false;
                }
                SetCell(static_cast<int>(r) + 1, c + 1, cellOf(value));
            }
        }
        if (record) {
            for (const auto& [at, cell] : record->cells) SetCell(at.first, at.second, cell);
            // A formula whose cached 0 stands for a text: the text it gives,
            // from the sheet's cells (any column: the formula may refer to a
            // cell beyond those kept).
            std::map<std::pair<int, int>, WorkbookCell> read(record->cells.begin(), record->cells.end());
            const auto cellAt = [&](int row, int col) {
                const auto found = read.find({row, col});
                if (found != read.end()) return found->second;
                FreeXL_CellValue value;
                if (row > int(rows) || col > int(cols)
                    || freexl_get_cell_value(handle.xls, static_cast<unsigned>(row - 1), static_cast<unsigned short>(col - 1), &value) != FREEXL_OK)
                    return WorkbookCell();
                return cellOf(value);
            };
            for (const SheetRecord::Formula& formula : record->zeroFormulas) {
                const auto text = formulaText(formula.tokens, cellAt);
                if (!text) continue;
                read[{formula.row, formula.col}] = textCell(*text);
                m_sheets.back().cells.erase(key(formula.row, formula.col));
                SetCell(formula.row, formula.col, textCell(*text));
            }
        }
        Sheet& sheet = m_sheets.back();
        std::vector<int> held;
        for (const auto& [at, cell] : sheet.cells) held.push_back(static_cast<int>(at >> 32));
        std::sort(held.begin(), held.end());
        sheet.rowCount = static_cast<int>(std::unique(held.begin(), held.end()) - held.begin());
        sheet.lastRow = held.empty() ? 0 : held.back();
    }
    return true;
}

} // namespace stockload
