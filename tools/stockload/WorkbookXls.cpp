// Workbook: the .xls reader (BIFF through freexl).

#include "tools/stockload/Workbook.h"

#include <QFile>
#include <algorithm>
#include <freexl.h>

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


// ---- booleans and error values ---------------------------------------------
// freexl hands a boolean or an error value out as the whole number of its
// code (TRUE as 1, #N/A as 42) and a formula's boolean or error result as
// a number too: an error in a price cell would come in as a price. The
// workbook stream is therefore read once more here, for exactly those
// cells: the compound file's sectors, then the sheets' BOOLERR and FORMULA
// records.

quint16 u16(const QByteArray& data, qint64 at)
{
    if (at < 0 || at + 2 > data.size()) return 0;
    return static_cast<quint16>(static_cast<quint8>(data[at]) | static_cast<quint8>(data[at + 1]) << 8);
}

quint32 u32(const QByteArray& data, qint64 at)
{
    return static_cast<quint32>(u16(data, at)) | static_cast<quint32>(u16(data, at + 2)) << 16;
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
};

// Every sheet of the workbook stream in its order, with whether it is a
// worksheet and its boolean and error cells.
std::vector<SheetRecord> scanSheets(const QByteArray& stream)
{
    std::vector<SheetRecord> sheets;
    std::vector<quint32> starts;
    auto scanFrom = [&](qint64 at, SheetRecord& sheet) {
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
            if (type == 0x0205 && size >= 8)
                sheet.cells.push_back({{u16(stream, body) + 1, u16(stream, body + 2) + 1},
                                       boolOrError(stream[body + 7] != 0, static_cast<quint8>(stream[body + 6]))});
            // A formula whose cached result is a boolean (1) or an error (2).
            if (type == 0x0006 && size >= 14 && u16(stream, body + 12) == 0xFFFF) {
                const int kind = static_cast<quint8>(stream[body + 6]);
                if (kind == 1 || kind == 2)
                    sheet.cells.push_back({{u16(stream, body) + 1, u16(stream, body + 2) + 1},
                                           boolOrError(kind == 2, static_cast<quint8>(stream[body + 8]))});
            }
            at = body + size;
        }
    };
    // The workbook globals list the sheets (BOUNDSHEET) up to their EOF.
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16(stream, at);
        const quint16 size = u16(stream, at + 2);
        if (type == 0x000A) break;
        if (type == 0x0085 && size >= 6) {
            starts.push_back(u32(stream, at + 4));
            SheetRecord sheet;
            sheet.worksheet = static_cast<quint8>(stream[at + 4 + 5]) == 0;
            // The name: a count of characters, a flag for 16-bit ones, the characters.
            const int count = size >= 8 ? static_cast<quint8>(stream[at + 4 + 6]) : 0;
            const bool wide = size >= 8 && (static_cast<quint8>(stream[at + 4 + 7]) & 1);
            if (count > 0 && 8 + count * (wide ? 2 : 1) <= size) {
                for (int c = 0; c < count; ++c)
                    sheet.name += wide ? QChar(u16(stream, at + 12 + 2 * c))
                                       : QChar(static_cast<quint8>(stream[at + 12 + c]));
            }
            sheets.push_back(sheet);
        }
        at += 4 + size;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) scanFrom(starts[i], sheets[i]);
    return sheets;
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
        if (record)
            for (const auto& [at, cell] : record->cells) SetCell(at.first, at.second, cell);
        Sheet& sheet = m_sheets.back();
        std::vector<int> held;
        for (const auto& [at, cell] : sheet.cells) held.push_back(static_cast<int>(at >> 32));
        std::sort(held.begin(), held.end());
        sheet.rowCount = static_cast<int>(std::unique(held.begin(), held.end()) - held.begin());
    }
    return true;
}

} // namespace stockload
