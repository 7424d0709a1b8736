// Workbook: the .xls reader. The compound file's sectors and the
// workbook stream's BIFF8 records are read here, every table bounded by
// the file's own size: a file shaped to break a reader is refused, never
// followed into memory it does not hold.

#include "tools/stockload/Workbook.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace stockload {

namespace {

QString OlderFormat(const QString& path)
{
    return QStringLiteral("工作簿 %1 是 Excel 95 或更早版本的格式，无法读取：请在电子表格程序中将它另存为"
                          " Excel 97-2003 工作簿（.xls）或 Excel 工作簿（.xlsx）后再导入。")
        .arg(QFileInfo(path).fileName());
}

// ---- the workbook stream ------------------------------------------------------
// The compound file's sectors, then the workbook globals (the sheets, the
// shared strings, the number formats, the sheets 3-D references name) and
// each sheet's cells: BOOLERR, FORMULA (with the STRING record holding a
// text result, and the SHRFMLA and ARRAY records of formulas filled down or
// over a range), LABEL, LABELSST, RSTRING and the number records; a number
// reads as its format shows it.

// A stream of the compound file as its sectors lie in the file: a window of
// its bytes is read from the file where the reading is, never the whole
// stream (an .xls of 24 MB would be held twice over, as the file and as
// its workbook stream). A stream held in the mini stream (under 4,096
// bytes) is held whole.
class StreamBytes {
public:
    StreamBytes() = default;
    explicit StreamBytes(QByteArray bytes) : m_window(std::move(bytes)), m_size(m_window.size()) {}
    // The sectors in the stream's order, each of `sector` bytes, the stream
    // `size` bytes long; the file's sector n begins at (n + 1) * sector.
    StreamBytes(std::shared_ptr<QFile> file, std::vector<quint32> sectors, int sector, qint64 size)
        : m_file(std::move(file)), m_sectors(std::move(sectors)), m_sector(sector),
          m_size(std::min<qint64>(size, qint64(m_sectors.size()) * sector)) {}

    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // A byte of the stream, 0 <= at < size().
    char operator[](qint64 at) const {
        if (at < m_begin || at - m_begin >= m_window.size()) fill(at);
        return at >= m_begin && at - m_begin < m_window.size() ? m_window[at - m_begin] : '\0';
    }
    // Up to `count` bytes from `at`, as far as the stream holds.
    QByteArray mid(qint64 at, qint64 count) const {
        QByteArray bytes;
        count = std::min(count, m_size - at);
        if (at < 0 || count <= 0) return bytes;
        bytes.reserve(count);
        while (count > 0) {
            (*this)[at];
            const qint64 step = std::min(count, m_begin + m_window.size() - at);
            if (step <= 0) break;
            bytes.append(m_window.constData() + (at - m_begin), step);
            at += step;
            count -= step;
        }
        return bytes;
    }

private:
    // What one reading from the file brings in: the sectors from the one
    // holding `at`, those that follow each other in the file read at once.
    static constexpr qint64 Window = 64 * 1024;
    void fill(qint64 at) const {
        m_window.clear();
        if (!m_file || at < 0 || at >= m_size) return;
        const std::size_t first = static_cast<std::size_t>(at / m_sector);
        const std::size_t last = std::min(m_sectors.size(), first + static_cast<std::size_t>(std::max<qint64>(1, Window / m_sector)));
        m_begin = qint64(first) * m_sector;
        for (std::size_t s = first; s < last;) {
            std::size_t run = s + 1;
            while (run < last && m_sectors[run] == m_sectors[run - 1] + 1) ++run;
            const qint64 wanted = qint64(run - s) * m_sector;
            const qsizetype held = m_window.size();
            m_window.resize(held + wanted);
            const qint64 read = m_file->seek((qint64(m_sectors[s]) + 1) * m_sector)
                ? m_file->read(m_window.data() + held, wanted)
                : -1;
            // The file no longer holds what it held: the rest reads as zeros.
            if (read < wanted) std::memset(m_window.data() + held + std::max<qint64>(read, 0), 0, wanted - std::max<qint64>(read, 0));
            s = run;
        }
    }

    std::shared_ptr<QFile> m_file;
    std::vector<quint32> m_sectors;
    int m_sector = 512;
    mutable QByteArray m_window;
    mutable qint64 m_begin = 0;
    qint64 m_size = 0;
};

template <class Bytes>
quint8 u8(const Bytes& data, qint64 at)
{
    return at >= 0 && at < data.size() ? static_cast<quint8>(data[at]) : 0;
}

template <class Bytes>
quint16 u16(const Bytes& data, qint64 at)
{
    if (at < 0 || at + 2 > data.size()) return 0;
    return static_cast<quint16>(static_cast<quint8>(data[at]) | static_cast<quint8>(data[at + 1]) << 8);
}

template <class Bytes>
quint32 u32(const Bytes& data, qint64 at)
{
    return static_cast<quint32>(u16(data, at)) | static_cast<quint32>(u16(data, at + 2)) << 16;
}

template <class Bytes>
double f64(const Bytes& data, qint64 at)
{
    const quint64 bits = static_cast<quint64>(u32(data, at)) | static_cast<quint64>(u32(data, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A record's body and the CONTINUE records after it, read as one. A text
// longer than its record goes on in the next, which then begins with a
// flags byte of its own (its characters 8 or 16 bits wide). Reading past
// the last part marks the reader failed and gives zeros.
class RecordReader {
public:
    RecordReader(const StreamBytes& stream, qint64 body, qint64 end)
        : m_stream(stream), m_at(body), m_end(std::min<qint64>(end, stream.size())) {}

    bool ok() const { return m_ok; }
    quint8 byte() {
        if (m_at >= m_end && !next()) return fail();
        return u8(m_stream, m_at++);
    }
    quint16 word() {
        const quint16 low = byte();
        return static_cast<quint16>(low | byte() << 8);
    }
    quint32 dword() {
        const quint32 low = word();
        return low | static_cast<quint32>(word()) << 16;
    }
    void skip(qint64 count) {
        while (count > 0 && m_ok) {
            if (m_at >= m_end && !next()) {
                fail();
                return;
            }
            const qint64 step = std::min(count, m_end - m_at);
            m_at += step;
            count -= step;
        }
    }
    // A BIFF8 text: its character count, a flags byte (16-bit characters,
    // formatting runs, phonetic data), the characters, then the runs and
    // the phonetic data, passed over.
    QString text() {
        int count = word();
        quint8 flags = byte();
        const qint64 runs = flags & 0x08 ? word() : 0;
        const qint64 phonetic = flags & 0x04 ? dword() : 0;
        QString text;
        text.reserve(count);
        while (count > 0 && m_ok) {
            if (m_at >= m_end) {
                if (!next()) fail();
                else flags = byte();
                continue;
            }
            text += QChar(flags & 0x01 ? word() : byte());
            --count;
        }
        skip(4 * runs);
        skip(phonetic);
        return text;
    }

private:
    quint8 fail() {
        m_ok = false;
        return 0;
    }
    bool next() {
        if (m_end + 4 > m_stream.size() || u16(m_stream, m_end) != 0x003C) return false;
        const qint64 size = u16(m_stream, m_end + 2);
        m_at = m_end + 4;
        m_end = std::min<qint64>(m_at + size, m_stream.size());
        return true;
    }

    const StreamBytes& m_stream;
    qint64 m_at;
    qint64 m_end;
    bool m_ok = true;
};

QString unicodeString(const StreamBytes& stream, qint64 at, qint64 end)
{
    return RecordReader(stream, at, end).text();
}

// The streams of a compound file, by name; empty when the file is none.
// Its tables are bounded by the file: the sector table holds no more
// entries than the file has sectors, and a chain that comes back to a
// sector it passed (a loop) marks the file damaged and ends there. The
// tables are read from the file, each drawn from the budget before it is
// read (what they hold is held()); a stream's bytes are read as its reader
// walks them.
class CompoundFile {
public:
    CompoundFile(const QString& path, ReadBudget& budget) : m_file(std::make_shared<QFile>(path)), m_budget(budget)
    {
        if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
        m_fileSize = m_file->size();
        const QByteArray header = m_file->read(512);
        if (!header.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || header.size() < 512) return;
        const int shift = u16(header, 0x1E);
        if (shift != 9 && shift != 12) {
            m_damaged = true;
            return;
        }
        m_sector = 1 << shift;
        // The sectors after the header, a last one cut short counted.
        m_sectors = static_cast<quint32>(std::max<qint64>(0, (m_fileSize + m_sector - 1) / m_sector - 1));
        // The sector table's own sectors: 109 in the header, the rest in the
        // DIFAT chain; only those inside the file are read.
        std::vector<quint32> fatSectors;
        const auto addFatSector = [&](quint32 sector) {
            if (sector < m_sectors && fatSectors.size() < m_sectors) fatSectors.push_back(sector);
        };
        for (int i = 0; i < 109; ++i) addFatSector(u32(header, 0x4C + 4 * i));
        std::vector<bool> seen(m_sectors);
        for (quint32 difat = u32(header, 0x44); difat < m_sectors;) {
            if (seen[difat]) {
                m_damaged = true;
                break;
            }
            seen[difat] = true;
            const QByteArray sector = read(difat);
            for (int i = 0; i < m_sector / 4 - 1; ++i) addFatSector(u32(sector, 4 * i));
            difat = u32(sector, m_sector - 4);
        }
        const std::size_t entries = std::min<std::size_t>(m_sectors, fatSectors.size() * std::size_t(m_sector / 4));
        if (!hold(qint64(entries) * qint64(sizeof(quint32)))) return;
        m_fat.reserve(entries);
        for (quint32 sector : fatSectors) {
            const QByteArray entries = read(sector);
            for (int i = 0; i < m_sector / 4 && m_fat.size() < m_sectors; ++i) m_fat.push_back(u32(entries, 4 * i));
        }
        m_directory = whole(chain(m_fat, u32(header, 0x30)));
        if (m_directory.size() < 128) return;
        m_miniCutoff = u32(header, 0x38);
        const QByteArray miniFatBytes = whole(chain(m_fat, u32(header, 0x3C)));
        m_miniFat.reserve(static_cast<std::size_t>(miniFatBytes.size() / 4));
        for (qint64 i = 0; i + 4 <= miniFatBytes.size(); i += 4) m_miniFat.push_back(u32(miniFatBytes, i));
        m_ministream = whole(chain(m_fat, u32(m_directory, 0x74)));
    }

    // A loop in one of its chains: the file was shaped so, or damaged.
    bool damaged() const { return m_damaged; }

    // What its tables hold, drawn from the budget.
    qint64 held() const { return m_held; }

    StreamBytes stream(const QString& name) const
    {
        for (qint64 at = 0; at + 128 <= m_directory.size(); at += 128) {
            const int bytes = u16(m_directory, at + 0x40);
            if (u16(m_directory, at + 0x42) % 256 != 2 || bytes < 2 || bytes > 64) continue;
            const QString entry = QString::fromUtf16(reinterpret_cast<const char16_t*>(m_directory.constData() + at),
                                                     bytes / 2 - 1);
            if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
            const quint32 start = u32(m_directory, at + 0x74);
            const quint32 size = u32(m_directory, at + 0x78);
            if (size < m_miniCutoff) {
                // The mini stream's sectors: 64 bytes each, in the mini stream held.
                QByteArray data;
                for (quint32 s : chain(m_miniFat, start, 64, m_ministream.size()))
                    data.append(m_ministream.mid(qint64(s) * 64, 64));
                return StreamBytes(data.left(size));
            }
            std::vector<quint32> sectors = chain(m_fat, start);
            const qint64 held = std::min<qint64>(size, bytesOf(sectors));
            return StreamBytes(m_file, std::move(sectors), m_sector, held);
        }
        return {};
    }

private:
    // The bytes of the file's sector n, as far as the file holds them.
    QByteArray read(quint32 sector) const {
        return m_file->seek(offset(sector)) ? m_file->read(m_sector) : QByteArray();
    }

    // The sectors of a chain in order, each `unit` bytes of a source
    // (the file after its header, or the mini stream) of `bytes`: one that
    // lies beyond the source ends the chain, one that loops marks the file
    // damaged, one cut short by the source's end holds what it holds and is
    // the last.
    std::vector<quint32> chain(const std::vector<quint32>& table, quint32 start, qint64 unit, qint64 bytes) const
    {
        std::vector<quint32> sectors;
        std::vector<bool> seen(table.size());
        while (start < table.size() && qint64(start) * unit < bytes) {
            if (seen[start]) {
                m_damaged = true;
                break;
            }
            seen[start] = true;
            sectors.push_back(start);
            if ((qint64(start) + 1) * unit > bytes) break;
            start = table[start];
        }
        return sectors;
    }
    std::vector<quint32> chain(const std::vector<quint32>& table, quint32 start) const
    {
        return chain(table, start, m_sector, m_fileSize - m_sector);
    }

    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * m_sector; }

    // The bytes a chain's sectors hold in the file.
    qint64 bytesOf(const std::vector<quint32>& sectors) const {
        if (sectors.empty()) return 0;
        return qint64(sectors.size() - 1) * m_sector + std::clamp<qint64>(m_fileSize - offset(sectors.back()), 0, m_sector);
    }

    // A chain's bytes joined, read from the file: the directory and the
    // tables of the mini stream.
    QByteArray whole(const std::vector<quint32>& sectors) {
        QByteArray data;
        if (!hold(bytesOf(sectors))) return data;
        data.reserve(bytesOf(sectors));
        for (quint32 sector : sectors) data += read(sector);
        return data;
    }

    // A table's bytes drawn from the budget; false once it is spent.
    bool hold(qint64 bytes) {
        if (!m_budget.Hold(bytes)) return false;
        m_held += bytes;
        return true;
    }

    std::shared_ptr<QFile> m_file;
    ReadBudget& m_budget;
    qint64 m_held = 0;
    qint64 m_fileSize = 0;
    int m_sector = 512;
    quint32 m_sectors = 0;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_ministream;
    mutable bool m_damaged = false;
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
        cell.text = value != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return cell;
}

using CellAt = std::pair<int, int>;   // (row, col) from 1

// A formula whose result the record keeps as a number: what it gives is
// worked out again from its tokens (a text result LibreOffice keeps as 0).
struct FormulaRecord {
    int xf = 0;
    double cached = 0;
    QByteArray tokens;
    // The record keeps the empty text as its result (a writer that works
    // out no formula keeps it for every one).
    bool emptyText = false;
    // An .xlsx's result kept as the sheet's: read where the formula,
    // worked out, gives the same or is not known.
    std::optional<WorkbookCell> kept;
    // The kept result may be a writer's placeholder (FormulaCells): the
    // formula worked out where it can be, else the kept one read.
    bool mayBePlaceholder = false;
};

// A shared formula (SHRFMLA: filled down or across) or an array formula
// (ARRAY) over a range, whose cells' tokens point at it.
struct SharedRecord {
    int firstRow, lastRow, firstCol, lastCol;   // from 1
    bool array;
    QByteArray tokens;
};

struct SheetRecord {
    bool worksheet = true;
    QString name;                 // as the workbook lists it
    quint32 rows = 0;             // the size the sheet declares (DIMENSIONS): rows
    quint32 columns = 0;          // and columns
    // The cells as their records hold them, in the order of their places
    // (by row, then column), each place once.
    std::vector<XlsCell> cells;
    std::map<CellAt, FormulaRecord> formulas;
    std::vector<SharedRecord> shared;
};

// The workbook's number formats: what each cell format (XF) shows of a number.
WorkbookCell shownThrough(const WorkbookCell& value, int xf, const std::vector<NumberFormat>& ofXf, bool date1904)
{
    const NumberFormat format = xf >= 0 && static_cast<std::size_t>(xf) < ofXf.size()
        ? ofXf[static_cast<std::size_t>(xf)]
        : NumberFormat();
    if (value.kind == WorkbookCell::Kind::Number) return NumberCell(value.number, format, date1904);
    if (value.kind == WorkbookCell::Kind::Text) return TextCell(value.text, format);
    return value;
}

struct Formats {
    std::vector<NumberFormat> ofXf;
    bool date1904 = false;

    WorkbookCell shown(const WorkbookCell& value, int xf) const { return shownThrough(value, xf, ofXf, date1904); }
};

WorkbookCell textCell(QString text)
{
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Text;
    cell.text = std::move(text);
    return cell;
}

WorkbookCell numberCell(double value)
{
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Number;
    cell.number = value;
    return cell;
}

// An RK value: a 30-bit whole number or the top of a double, perhaps a hundredth.
double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<qint32>(rk) >> 2);
    } else {
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// What the workbook stream holds beside freexl's reading.
struct Scan {
    std::vector<SheetRecord> sheets;
    Formats formats;
    bool encrypted = false;   // FILEPASS: the records after it are encrypted
    // A record pointing outside what the stream holds: a shared string the
    // table lacks, a sheet inside another one; a record the format has not,
    // a cell among the globals; or the stream cut short before a sheet's EOF.
    bool damaged = false;
    // Whether the writer keeps a formula's text result (in the STRING record
    // after it) anywhere in the workbook: one that keeps none (LibreOffice,
    // xlwt) may have written 0 or the empty text for any result.
    bool keepsTexts = false;
    // EXTERNSHEET: for each entry of a 3-D reference, the sheet of this
    // workbook it names (in the workbook's order), -1 for another workbook or a range of sheets.
    std::vector<int> externSheets;
    // The texts the cells hold: the shared strings (SST), then the sheets' own.
    TextList texts;
    // An .xlsx's cells: a formula's result worked out in a cell of the
    // general format is shown as the spreadsheet shows it there, in the
    // format its operations give it (a percent, a date, a truth value); an
    // .xls's cell shows it as the plain number, a truth value as 1 or 0.
    bool autoFormats = false;
};

// A held cell's value as its record holds it (a number as the number).
WorkbookCell valueOf(const XlsCell& held, const TextList& texts)
{
    switch (held.kind) {
    case WorkbookCell::Kind::Text: return textCell(held.text < texts.size() ? texts[held.text] : QString());
    case WorkbookCell::Kind::Number: return numberCell(held.number);
    case WorkbookCell::Kind::Boolean:
    case WorkbookCell::Kind::Error: return boolOrError(held.kind == WorkbookCell::Kind::Error, static_cast<int>(held.number));
    case WorkbookCell::Kind::Empty: break;
    }
    return {};
}

// What a cell costs held, from the reading of its record on; a formula's
// result held beside it.
constexpr qint64 HeldCost = qint64(sizeof(XlsCell));
constexpr qint64 ResultCost = qint64(sizeof(WorkbookCell));
// What a text costs held: its characters and where it ends.
qint64 textCost(const QString& text)
{
    return text.size() * qint64(sizeof(QChar)) + qint64(sizeof(qsizetype));
}

// Whether a record's number is one the format has: it numbers its records
// from 1, none beyond its charts' (0x10xx; 0x2000 on leaves room to spare).
// Zeros where records stood (a region of the file wiped) or the middle of
// a record taken for its start give other numbers: read on, the records
// after them would be lost or made up.
bool isRecord(quint16 type)
{
    return type != 0 && type < 0x2000;
}

// Whether a record holds a cell (or a row's own record): such records stand
// in a sheet, never among the workbook's globals.
bool isCellRecord(quint16 type)
{
    switch (type) {
    case 0x0006: case 0x00BD: case 0x00BE: case 0x00D6: case 0x00FD: case 0x0201: case 0x0203: case 0x0204:
    case 0x0205: case 0x0208: case 0x027E: return true;
    default: return false;
    }
}

// A sheet's cells put in the order of their places, a place written twice
// holding what was written last.
void settle(std::vector<XlsCell>& cells)
{
    const auto before = [](const XlsCell& a, const XlsCell& b) { return a.at < b.at; };
    if (std::adjacent_find(cells.begin(), cells.end(), [](const XlsCell& a, const XlsCell& b) { return !(a.at < b.at); })
        == cells.end())
        return;
    std::stable_sort(cells.begin(), cells.end(), before);
    // The last of each run of one place is kept.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i + 1 < cells.size() && cells[i + 1].at == cells[i].at) continue;
        cells[kept++] = cells[i];
    }
    cells.resize(kept);
}

// Every sheet of a BIFF8 workbook stream in its order, with whether it is
// a worksheet, and its cells, each drawn from the budget. The progress is
// told every quarter megabyte of the stream; one that says stop spends the
// budget.
Scan scanSheets(const StreamBytes& stream, ReadBudget& budget, const std::function<bool(qint64, qint64)>& progress)
{
    Scan scan;
    qint64 told = 0;
    const auto tell = [&](qint64 at) {
        if (!progress || at - told < (qint64(1) << 18)) return;
        told = at;
        if (!progress(at, stream.size())) budget.Stop();
    };
    std::vector<SheetRecord>& sheets = scan.sheets;
    std::vector<quint32> starts;
    Formats& formats = scan.formats;
    std::unordered_map<int, QString> formatCodes;   // FORMAT: the custom and restated formats by number
    std::vector<int> xfFormats;                      // XF: each cell format's number format
    TextList& texts = scan.texts;                    // SST: the shared strings, then the sheets' texts
    std::size_t sharedStrings = 0;
    // Reads a sheet's records from its BOF; gives where its EOF ends.
    auto scanFrom = [&](qint64 at, SheetRecord& sheet) -> qint64 {
        // The formula whose text is in the next STRING record, -1 for none, and its cell format.
        int textRow = -1;
        int textCol = -1;
        int textXf = -1;
        QByteArray textTokens;
        auto put = [&sheet, &budget](int row, int col, WorkbookCell::Kind kind, double number, quint32 text, int xf) {
            if (!budget.Hold(HeldCost)) return;
            sheet.cells.push_back({XlsCell::Place(row + 1, col + 1), number, text, xf, kind, false});
        };
        auto numberAt = [&put](int row, int col, double value, int xf) { put(row, col, WorkbookCell::Kind::Number, value, 0, xf); };
        auto boolOrErrorAt = [&put](int row, int col, bool isError, int value) {
            put(row, col, isError ? WorkbookCell::Kind::Error : WorkbookCell::Kind::Boolean, value, 0, -1);
        };
        auto textAt = [&put, &texts, &budget](int row, int col, QString value, int xf) {
            if (!budget.Text(value.size()) || !budget.Hold(textCost(value))) return;
            texts.push_back(std::move(value));
            put(row, col, WorkbookCell::Kind::Text, 0, static_cast<quint32>(texts.size() - 1), xf);
        };
        // The substreams open at this record: the sheet's own BOF, and within
        // it those of what stands among its cells (a chart, from its BOF to
        // its EOF), whose records are passed over.
        int open = 0;
        // Once the budget is spent the rest is not read: the workbook is refused.
        while (at + 4 <= stream.size() && !budget.Spent()) {
            tell(at);
            const quint16 type = u16(stream, at);
            const quint16 size = u16(stream, at + 2);
            const qint64 body = at + 4;
            if (type == 0x000A && --open <= 0) return body + size;   // EOF of the sheet
            if (!isRecord(type)) {
                scan.damaged = true;
                return at;
            }
            if (type == 0x0809) ++open;
            if (open > 1 || type == 0x000A) {
                at = body + size;
                continue;
            }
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
                boolOrErrorAt(row, col, u8(stream, body + 7) != 0, u8(stream, body + 6));
            // Numbers with their cell formats: NUMBER, RK, MULRK (RKs side by side).
            if (type == 0x0203 && size >= 14) numberAt(row, col, f64(stream, body + 6), u16(stream, body + 4));
            if (type == 0x027E && size >= 10) numberAt(row, col, rkValue(u32(stream, body + 6)), u16(stream, body + 4));
            if (type == 0x00BD && size >= 12)
                for (int i = 0; 4 + 6 * i + 6 <= size - 2; ++i)
                    numberAt(row, col + i, rkValue(u32(stream, body + 6 + 6 * i)), u16(stream, body + 4 + 6 * i));
            // A formula's cached result: a number in the record, or a marker
            // for a text (in the STRING record after it), a boolean (1), an
            // error (2) or the empty text (3).
            if (type == 0x0006 && size >= 20) {
                if (u16(stream, body + 12) != 0xFFFF) {
                    const double value = f64(stream, body + 6);
                    numberAt(row, col, value, u16(stream, body + 4));
                    if (size >= 22)
                        sheet.formulas[{row + 1, col + 1}] = {u16(stream, body + 4), value,
                                                              stream.mid(body + 22, std::min<int>(u16(stream, body + 20), size - 22)), false, std::nullopt};
                } else {
                    const int kind = u8(stream, body + 6);
                    if (kind == 0) scan.keepsTexts = true;
                    if (kind == 3 && size >= 22)
                        sheet.formulas[{row + 1, col + 1}] = {u16(stream, body + 4), 0,
                                                              stream.mid(body + 22, std::min<int>(u16(stream, body + 20), size - 22)), true, std::nullopt};
                    if (kind == 0) {
                        textRow = row;
                        textCol = col;
                        textXf = u16(stream, body + 4);
                        textTokens = size >= 22 ? stream.mid(body + 22, std::min<int>(u16(stream, body + 20), size - 22)) : QByteArray();
                    }
                    if (kind == 1 || kind == 2) boolOrErrorAt(row, col, kind == 2, u8(stream, body + 8));
                }
            } else if (type == 0x0207 && textRow >= 0) {   // STRING
                QString text = unicodeString(stream, body, body + size);
                // The text kept is checked against the formula worked out.
                if (!textTokens.isEmpty() && budget.Hold(textCost(text) + HeldCost))
                    sheet.formulas[{textRow + 1, textCol + 1}] = {textXf, 0, textTokens, false, textCell(text)};
                textAt(textRow, textCol, std::move(text), textXf);
                textRow = -1;
            } else if (type != 0x04BC && type != 0x0221 && type != 0x0236 && type != 0x003C) {
                // Only a shared or array formula's own records stand between a formula and its text.
                textRow = -1;
            }
            // SHRFMLA and ARRAY: the range, then the tokens.
            if ((type == 0x04BC && size >= 10) || (type == 0x0221 && size >= 14)) {
                const qint64 tokens = body + (type == 0x04BC ? 8 : 12);
                sheet.shared.push_back({u16(stream, body) + 1, u16(stream, body + 2) + 1, u8(stream, body + 4) + 1,
                                        u8(stream, body + 5) + 1, type == 0x0221,
                                        stream.mid(tokens + 2, std::min<qint64>(u16(stream, tokens), body + size - tokens - 2))});
            }
            // LABEL and RSTRING (a text with formatting runs): the text alone.
            if ((type == 0x0204 || type == 0x00D6) && size >= 9)
                textAt(row, col, unicodeString(stream, body + 6, body + size), u16(stream, body + 4));
            // LABELSST: a shared string.
            if (type == 0x00FD && size >= 10) {
                const quint32 index = u32(stream, body + 6);
                if (index < sharedStrings) put(row, col, WorkbookCell::Kind::Text, 0, index, u16(stream, body + 4));
                else scan.damaged = true;
            }
            at = body + size;
        }
        // The stream ended before the sheet's EOF: the file was cut short
        // (its rows after the cut would be lost without a word).
        if (!budget.Spent()) scan.damaged = true;
        return at;
    };
    // The workbook globals list the sheets (BOUNDSHEET), the formats and the
    // sheets 3-D references name, up to their EOF.
    std::vector<bool> ownBooks;   // SUPBOOK: whether each is this workbook
    qint64 at = 0;
    bool globalsEnded = false;
    while (at + 4 <= stream.size() && !budget.Spent()) {
        tell(at);
        const quint16 type = u16(stream, at);
        const quint16 size = u16(stream, at + 2);
        const qint64 body = at + 4;
        if (type == 0x000A) {
            globalsEnded = true;
            break;
        }
        if (!isRecord(type) || isCellRecord(type)) break;   // damaged: the globals end without their EOF
        if (type == 0x002F) {   // FILEPASS: what follows reads only with the password
            scan.encrypted = true;
            return scan;
        }
        if (type == 0x0022 && size >= 2) formats.date1904 = u16(stream, body) == 1;   // DATEMODE
        if (type == 0x041E && size >= 5)   // FORMAT
            formatCodes[u16(stream, body)] = unicodeString(stream, body + 2, body + size);
        if (type == 0x00E0 && size >= 4) xfFormats.push_back(u16(stream, body + 2));   // XF
        if (type == 0x01AE) ownBooks.push_back(size == 4 && u16(stream, body + 2) == 0x0401);
        if (type == 0x00FC && size >= 8) {   // SST, its texts going on in CONTINUE records
            RecordReader reader(stream, body, body + size);
            reader.skip(4);
            const quint32 count = reader.dword();
            while (reader.ok() && texts.size() < count) {
                QString text = reader.text();
                if (!budget.Text(text.size()) || !budget.Hold(textCost(text))) return scan;
                if (reader.ok()) texts.push_back(std::move(text));
            }
            sharedStrings = texts.size();
        }
        if (type == 0x0017 && size >= 2) {   // EXTERNSHEET
            for (int i = 0; i < u16(stream, body) && 2 + 6 * i + 6 <= size; ++i) {
                const qint64 entry = body + 2 + 6 * i;
                const std::size_t book = u16(stream, entry);
                const bool own = book < ownBooks.size() && ownBooks[book];
                scan.externSheets.push_back(own && u16(stream, entry + 2) == u16(stream, entry + 4) ? u16(stream, entry + 2) : -1);
            }
        }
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
    // Globals without their EOF: cut short or damaged as well.
    if (!globalsEnded) scan.damaged = true;
    for (int format : xfFormats) formats.ofXf.push_back(NumberFormatOf(format, formatCodes[format]));
    // The sheets in the order they stand in the stream, each from its BOF to
    // its EOF: one starting elsewhere or inside another is damage (read,
    // every sheet would be read again from there).
    std::vector<std::size_t> order(sheets.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&starts](std::size_t a, std::size_t b) { return starts[a] < starts[b]; });
    qint64 scanned = at;
    for (std::size_t i : order) {
        const qint64 at = starts[i];
        if (at < scanned || u16(stream, at) != 0x0809) {
            scan.damaged = true;
            break;
        }
        scanned = scanFrom(at, sheets[i]);
        settle(sheets[i].cells);
    }
    return scan;
}

// ---- what a formula gives ---------------------------------------------------
// A formula whose record keeps a number or the empty text is worked out
// again where that may be a writer's placeholder: as the spreadsheet works
// it out when it knows every part of it (texts and numbers joined with &,
// arithmetic, the functions below, cells of any sheet, filled down or as an
// array, a cell holding such a formula followed); else what its result can
// be (a text, a number, ...), to tell a number it really gave from a text
// or a placeholder the workbook kept.

enum : int { TextType = 1, NumberType = 2, BoolType = 4, ErrorType = 8, AnyType = 15 };

struct Range {
    int sheet, firstRow, lastRow, firstCol, lastCol;
};

// A range as the spreadsheet reads it: between its corners, whichever it
// names first (C2:B3 is B2:C3).
Range Cornered(Range range)
{
    if (range.firstRow > range.lastRow) std::swap(range.firstRow, range.lastRow);
    if (range.firstCol > range.lastCol) std::swap(range.firstCol, range.lastCol);
    return range;
}

// The format the spreadsheet gives a result of the general format by the
// operations that made it.
enum class Shown : quint8 { Plain, Percent, Date, Truth };

// A value on the formula's stack: what it can be, and what it is when known.
struct Operand {
    int types = AnyType;
    std::optional<WorkbookCell> value;
    std::optional<Range> range;   // a reference, read when used
    // Worked out from formulas deeper than the reader follows: unknown.
    bool tooDeep = false;
    // Not worked out as the spreadsheets show it differently (a number of
    // more than 15 digits joined as text): a result kept is not read either.
    bool unsure = false;
    Shown shown = Shown::Plain;
    // Worked out from a cell whose own result was refused (sheet, row,
    // column): refused too, naming that cell.
    std::optional<std::tuple<int, int, int>> refusedAt = std::nullopt;
    // A number read as it is from a cell of a number format other than
    // the general one: the format (its xf) a formula of the general format
    // giving it shows it through.
    int fromXf = -1;
    // Worked out from such a number (the xf of one): what the spreadsheet
    // shows a result made of it in, it works out by rules of its own.
    std::optional<int> formattedFrom = std::nullopt;
};

struct FunctionInfo {
    int arguments;   // of a fixed-argument function; -1 when it takes a count
    int types;       // of its result; 0: that of its arguments after the first (IF, CHOOSE)
};

// The functions by their number in the format: their arguments and result.
std::optional<FunctionInfo> functionInfo(int number)
{
    static const std::unordered_map<int, FunctionInfo> functions = {
        // Texts.
        {13, {-1, TextType}}, {14, {-1, TextType}}, {30, {2, TextType}}, {31, {3, TextType}}, {48, {2, TextType}},
        {111, {1, TextType}}, {112, {1, TextType}}, {113, {1, TextType}}, {114, {1, TextType}}, {115, {-1, TextType}},
        {116, {-1, TextType}}, {118, {1, TextType}}, {119, {4, TextType}}, {120, {-1, TextType}}, {130, {1, TextType}},
        {162, {1, TextType}}, {207, {4, TextType}}, {208, {-1, TextType}}, {209, {-1, TextType}}, {210, {3, TextType}},
        {214, {1, TextType}}, {215, {1, TextType}}, {219, {-1, TextType}}, {336, {-1, TextType}}, {354, {-1, TextType}},
        // A result of one of their arguments; a lookup's, of its table.
        {1, {-1, 0}}, {100, {-1, 0}}, {102, {-1, AnyType}},
        // Numbers, truth values and errors.
        {0, {-1, NumberType}}, {4, {-1, NumberType}}, {5, {-1, NumberType}}, {6, {-1, NumberType}}, {7, {-1, NumberType}},
        {2, {1, BoolType}}, {3, {1, BoolType}}, {10, {0, ErrorType}}, {19, {0, NumberType}}, {20, {1, NumberType}},
        {24, {1, NumberType}}, {25, {1, NumberType}}, {26, {1, NumberType}}, {27, {2, NumberType}}, {32, {1, NumberType}},
        {33, {1, NumberType}}, {34, {0, BoolType}}, {35, {0, BoolType}}, {38, {1, BoolType}}, {39, {2, NumberType}},
        {65, {3, NumberType}}, {66, {3, NumberType}}, {67, {1, NumberType}}, {68, {1, NumberType}}, {69, {1, NumberType}},
        {74, {0, NumberType}}, {117, {2, BoolType}}, {121, {1, NumberType}}, {126, {1, BoolType}}, {127, {1, BoolType}},
        {128, {1, BoolType}}, {129, {1, BoolType}}, {131, {1, NumberType}}, {169, {-1, NumberType}}, {183, {-1, NumberType}},
        {211, {1, NumberType}}, {212, {2, NumberType}}, {213, {2, NumberType}}, {221, {0, NumberType}}, {337, {2, NumberType}},
    };
    const auto found = functions.find(number);
    if (found == functions.end()) return std::nullopt;
    return found->second;
}

// A whole number a double holds to the unit and the next one too (below 2^53).
bool exactWhole(double value)
{
    return std::fabs(value) < 9007199254740992.0 && value == std::trunc(value);
}

// The spreadsheet's arithmetic. Two numbers within the last few bits of
// each other count as equal: their difference is 0, as the sheet shows it
// (0.1 + 0.2 - 0.3 is 0 there, not 5.55E-17). Two different whole numbers
// a double holds exactly never do: 1000000000000003 - 1000000000000001 is 2.
bool approxEqual(double a, double b)
{
    if (a == b) return true;
    if (a == 0 || b == 0 || !std::isfinite(a - b)) return false;
    if (exactWhole(a) && exactWhole(b)) return false;
    constexpr double e48 = 1.0 / 281474976710656.0;   // 2^-48
    const double d = std::fabs(a - b);
    return d < std::fabs(a) * e48 && d < std::fabs(b) * e48;
}

double approxAdd(double a, double b)
{
    if (((a < 0 && b > 0) || (a > 0 && b < 0)) && approxEqual(a, -b)) return 0;
    return a + b;
}

double approxSub(double a, double b)
{
    if (((a < 0 && b < 0) || (a > 0 && b > 0)) && approxEqual(a, b)) return 0;
    return a - b;
}

// A number as the spreadsheet takes it where a whole number is wanted (INT,
// MOD): rounded to its 15 significant digits, so that a decimal the double
// holds a hair low or high counts as the decimal (4.35 * 100 is
// 434.99999999999994 in a double, 435 on the sheet, and INT gives 435).
// Whole numbers, numbers beyond 2^41 (whose digits a double holds to the
// last) and numbers of few binary fraction digits (0.5, 0.375) as they are.
double approxValue(double value)
{
    constexpr double bigInt = 2199023255552.0;   // 2^41
    const double size = std::fabs(value);
    if (value == 0 || !std::isfinite(value) || size > bigInt || size == std::trunc(size)) return value;
    int exponent = 0;
    const double mantissa = std::frexp(size, &exponent);   // size = mantissa * 2^exponent
    const auto bits = static_cast<quint64>(std::ldexp(mantissa, 53));
    int fractionBits = 53 - exponent;   // binary digits after the point, the trailing zeros dropped
    for (quint64 b = bits; b != 0 && (b & 1) == 0; b >>= 1) --fractionBits;
    if (fractionBits <= 11) return value;
    const int scale = 14 - static_cast<int>(std::floor(std::log10(size)));
    const double factor = std::pow(10.0, std::abs(scale));
    double rounded = std::round(scale < 0 ? size / factor : size * factor);
    rounded = scale < 0 ? rounded * factor : rounded / factor;
    if (!std::isfinite(rounded)) return value;
    return value < 0 ? -rounded : rounded;
}

// a^b; a negative number's odd root is the negative root, as the sheet has
// it ((-8)^(1/3) is -2); nothing where there is no real power.
std::optional<double> power(double a, double b)
{
    if (a < 0 && b != std::trunc(b) && std::isfinite(b)) {
        const double f = 1.0 / b + (b < 0 ? -0.5 : 0.5);
        if (std::fabs(f) > 9.0e15) return std::nullopt;
        const auto n = static_cast<long long>(f);
        if (n % 2 == 0 || !approxEqual(1.0 / static_cast<double>(n), b)) return std::nullopt;
        return -std::pow(-a, b);
    }
    const double value = std::pow(a, b);
    // Beyond what a double holds either way (0.1^1E+300, 2^-1075): #NUM!,
    // not 0.
    if (!std::isfinite(value) || (a != 0 && std::fabs(value) < std::numeric_limits<double>::min())) return std::nullopt;
    return value;
}

// Whether a power's last digits are sure: a whole number's whole power a
// double holds, or one whose logarithm is small (the spreadsheet's and this
// reader's power of (1E+300)^0.03 part in the 16th digit).
bool powerSure(double a, double b, double value)
{
    if (a == std::trunc(a) && b == std::trunc(b) && b >= 0 && std::fabs(value) <= 9007199254740992.0) return true;
    return a == 0 || std::fabs(b * std::log(std::fabs(a))) <= 20;
}

// A number rounded to `digits` decimals (negative: to tens, hundreds ...)
// as the spreadsheet rounds it: its 15 significant digits as shown, half
// away from zero (ROUND(2.675, 2) is 2.68 though the double lies below);
// up: away from zero; down: towards it.
enum class Rounding { Nearest, Up, Down };
double roundDecimal(double value, double places, Rounding mode)
{
    if (value == 0 || !std::isfinite(value) || !std::isfinite(places)) return value;
    const int digits = static_cast<int>(std::clamp(std::trunc(places), -400.0, 400.0));
    // To a whole number the sheet rounds the double itself: the last double
    // below a half (0.49999999999999994) gives 0.
    if (digits == 0 && mode == Rounding::Nearest) return std::round(value);
    // A whole number of more than 15 digits to tens, hundreds ...: on its
    // own digits, which the double holds exactly.
    if (value == std::trunc(value) && std::fabs(value) >= 1e15 && std::fabs(value) <= 9007199254740992.0) {
        if (digits >= 0) return value;
        if (digits < -17) return mode == Rounding::Up ? std::copysign(std::pow(10.0, -digits), value) : 0.0;
        const auto whole = static_cast<long long>(std::fabs(value));
        long long unit = 1;
        for (int i = 0; i < -digits; ++i) unit *= 10;
        const long long below = whole / unit * unit;
        const long long rest = whole - below;
        long long rounded = below;
        if ((mode == Rounding::Nearest && rest * 2 >= unit) || (mode == Rounding::Up && rest > 0)) rounded += unit;
        return std::copysign(static_cast<double>(rounded), value);
    }
    // d.dddddddddddddde±x: the 15 significant digits.
    const QString shown = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = shown.indexOf(u'e');
    QString mantissa = shown.left(e);
    mantissa.remove(u'.');
    const int exponent = shown.mid(e + 1).toInt();
    // The digits kept: those before the point, then `digits` after it.
    const int kept = exponent + 1 + digits;
    if (kept >= mantissa.size()) return value;
    long long whole = kept > 0 ? mantissa.left(kept).toLongLong() : 0;
    const QStringView rest = QStringView(mantissa).mid(std::max(kept, 0));
    bool up = false;
    if (mode == Rounding::Nearest) up = kept >= 0 && rest.front() >= u'5';
    if (mode == Rounding::Up) up = std::any_of(rest.begin(), rest.end(), [](QChar c) { return c != u'0'; });
    if (up) ++whole;
    const double rounded = QStringLiteral("%1e%2").arg(whole).arg(-digits).toDouble();
    return value < 0 ? -rounded : rounded;
}

// A text that reads as a plain number ("12", "1E3", "1,234.5"), spaces
// around it passed over; nothing for any other, and for one with a tab or
// a line break around it ("\t1" is #VALUE!).
std::optional<double> plainNumberOfText(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.mid(first, last - first), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A text the sheet reads as a number where arithmetic or VALUE needs one:
// a plain number, a percent ("12%", "-12.5%": 0.12, -0.125) or a negative in
// parentheses ("(12)"), as the sheet reads them whatever its language.
// Nothing for any other, the empty text too; a currency sign is read only
// in the language of its currency: nothing.
std::optional<double> numberOfText(const QString& text)
{
    QStringView number(text);
    while (!number.isEmpty() && number.front() == u' ') number = number.mid(1);
    while (!number.isEmpty() && number.back() == u' ') number.chop(1);
    bool negative = false;
    if (number.startsWith(u'(') && number.endsWith(u')') && number.size() > 2) {
        number = number.mid(1, number.size() - 2);
        if (number.startsWith(u'-') || number.startsWith(u'+')) return std::nullopt;
        negative = true;
    }
    bool percent = false;
    if (number.endsWith(u'%')) {
        number.chop(1);
        percent = true;
    }
    if (number.isEmpty() || number.back().isSpace() || number.front().isSpace()) return std::nullopt;
    std::optional<double> value = plainNumberOfText(number);
    if (value && percent) *value /= 100;
    if (value && negative) *value = -*value;
    return value;
}

std::optional<double> valueOfText(const QString& text)
{
    return numberOfText(text);
}

// A text that reads as no number here, but may read as one in the
// spreadsheet: a date or a time ("1/2" is the 2nd of January, "1月2日",
// "12:30", "Jan 2", "2024-03-12", "1.2.3"), a truth value's name ("TRUE"
// is 1), a sign after the number or parted from it by a space ("5-",
// "- 5"), a percent parted by a space ("12.5 %"), full-width digits
// ("１２"), a no-break space around the number, an exponent beyond the
// largest number ("1e400"). Worked out, it is not known. Any other text is
// no number there either ("P-101", "abc", "$12", "1,5", "5e": #VALUE!).
bool mayReadAsNumber(const QString& text)
{
    if (numberOfText(text)) return false;
    if (text.contains(QChar(0x00A0))) return true;
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() > 0x7F; })) return true;
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    static const QRegularExpression signOrSpaced(QStringLiteral(R"(^(?:[+-] +[0-9.]|[0-9.][0-9.,]*[+-]$|[0-9.,]+ +%$))"));
    static const QRegularExpression datePattern(QStringLiteral(R"(^[0-9]+(?:[-.][0-9]+){1,2}(?:[ T].*)?$)"));
    static const QRegularExpression beyond(QStringLiteral(R"(^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)[eE][+-]?[0-9]+$)"));
    if (signOrSpaced.match(t).hasMatch() || datePattern.match(t).hasMatch() || beyond.match(t).hasMatch()) return true;
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return true;
    const QString lower = t.toLower();
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    for (const char* month : months)
        if (lower.contains(QLatin1String(month))) return true;
    const QChar first = t.front();
    const bool startsAsNumber = (first >= u'0' && first <= u'9') || first == u'+' || first == u'-' || first == u'.';
    const bool plain = std::all_of(t.begin(), t.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'+' || c == u'-' || c == u'e' || c == u'E'
            || c == u'%' || c == u'(' || c == u')' || c == u'$' || c == u'¥' || c == u' ';
    });
    return startsAsNumber && !plain;
}

class FormulaReader {
public:
    // How many formulas, each naming the next, are followed: one beyond
    // (a chain of thousands) would end the program by its stack.
    static constexpr int MaxDepth = 256;

    FormulaReader(const Scan& scan, ReadBudget& budget) : m_scan(scan), m_budget(budget), m_placeholders(placeholders(scan)) {}

    // What the formula of a cell gives, as the cell reads: its value when
    // the kept result is the sheet's or it is worked out here, else the
    // cached number marked as not kept (Missing, Doubtful).
    WorkbookCell Read(int sheet, CellAt at) {
        const FormulaRecord& formula = m_scan.sheets[static_cast<std::size_t>(sheet)].formulas.at(at);
        const Resolved resolved = resolve(sheet, at);
        if (resolved.result == WorkbookCell::Result::Kept && resolved.operand.value) {
            const bool general = formula.xf < 0 || static_cast<std::size_t>(formula.xf) >= m_scan.formats.ofXf.size()
                || m_scan.formats.ofXf[static_cast<std::size_t>(formula.xf)].code.isEmpty()
                || m_scan.formats.ofXf[static_cast<std::size_t>(formula.xf)].code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
            const WorkbookCell& value = *resolved.operand.value;
            if (general && !formula.kept && (value.kind == WorkbookCell::Kind::Number || value.kind == WorkbookCell::Kind::Boolean)) {
                if (!m_scan.autoFormats) return value.kind == WorkbookCell::Kind::Boolean ? numberCell(value.number) : value;
                // A number given as a formatted cell holds it shows through
                // that cell's format (=数据!B7 of 123 as 000000 shows 000123);
                // one worked out from such a number, in a format this reader
                // does not work out: its number kept, its text not shown.
                const Operand& operand = resolved.operand;
                if (value.kind == WorkbookCell::Kind::Number && operand.fromXf >= 0) return m_scan.formats.shown(value, operand.fromXf);
                if (value.kind == WorkbookCell::Kind::Number && operand.formattedFrom && operand.shown == Shown::Plain) {
                    WorkbookCell unshown = value;
                    unshown.unshown = m_scan.formats.ofXf[static_cast<std::size_t>(*operand.formattedFrom)].code;
                    return unshown;
                }
                // A percent of more digits than the sheet shows, a date
                // before 1900 or beyond 9999: not shown here.
                WorkbookCell refused = numberCell(formula.cached);
                refused.result = WorkbookCell::Result::Doubtful;
                switch (resolved.operand.shown) {
                case Shown::Percent:
                    if (std::fabs(value.number) >= 1e13) return refused;
                    return NumberCell(value.number, {QStringLiteral("0.00%")}, m_scan.formats.date1904);
                case Shown::Date:
                    if (value.number < 1 || value.number > 2958465) return refused;
                    return NumberCell(value.number, {QStringLiteral("YY\"年\"M\"月\"D\"日\"")}, m_scan.formats.date1904);
                case Shown::Truth: return boolCell(value.number != 0);
                case Shown::Plain: break;
                }
            }
            return m_scan.formats.shown(value, formula.xf);
        }
        WorkbookCell cell = numberCell(formula.cached);
        cell.result = resolved.result;
        if (const auto& on = resolved.operand.refusedAt) {
            const auto [onSheet, row, col] = *on;
            cell.dependsSheet = m_scan.sheets[static_cast<std::size_t>(onSheet)].name;
            cell.dependsRow = row;
            cell.dependsCol = col;
        }
        return cell;
    }

private:
    struct Resolved {
        Operand operand;   // its value where the result is kept or worked out
        WorkbookCell::Result result = WorkbookCell::Result::Kept;
    };

    // Whether the writer may keep a placeholder for a result: one that
    // keeps no text result anywhere (LibreOffice writes a text's as 0;
    // xlwt writes none at all), or that keeps a number for a formula giving
    // only a text or the empty text for one giving only a number
    // (LibreOffice and Gnumeric saving a workbook they did not work out
    // keep what they were given, a script's 0 or empty text, working out
    // only what changes whenever the sheet is opened). Excel keeps every
    // result as it is.
    static bool placeholders(const Scan& scan) {
        if (!scan.keepsTexts) return true;
        for (const SheetRecord& record : scan.sheets)
            for (const auto& [at, formula] : record.formulas)
                if (!formula.kept && resultTypes(record, at, formula.tokens) == (formula.emptyText ? NumberType : TextType)) return true;
        return false;
    }

    // What the last operation of tokens gives: a text (or an error) for a
    // join, a text, a text function; a number (or an error) for arithmetic,
    // a number, a function of numbers; else AnyType.
    static int resultTypes(const SheetRecord& record, CellAt at, QByteArray tokens) {
        if (u8(tokens, 0) == 0x01 && tokens.size() == 5) {
            tokens.clear();
            for (const SharedRecord& range : record.shared)
                if (at.first >= range.firstRow && at.first <= range.lastRow && at.second >= range.firstCol
                    && at.second <= range.lastCol)
                    tokens = range.tokens;
        }
        int last = -1;
        int function = -1;
        for (qint64 i = 0; i < tokens.size();) {
            const quint8 token = u8(tokens, i++);
            const quint8 base = token >= 0x20 ? ((token & 0x1F) | 0x20) : token;
            const int size = [&]() -> int {
                switch (base) {
                case 0x17: return 2 + u8(tokens, i) * ((u8(tokens, i + 1) & 0x01) ? 2 : 1);
                case 0x19: return (u8(tokens, i) & 0x04) ? 3 + 2 * (u16(tokens, i + 1) + 1) : 3;
                case 0x1C: case 0x1D: return 1;
                case 0x1E: return 2;
                case 0x1F: return 8;
                case 0x20: return 7;
                case 0x21: return 2;
                case 0x22: return 3;
                case 0x24: case 0x2C: case 0x23: case 0x2A: return 4;
                case 0x25: case 0x2D: case 0x2B: return 8;
                case 0x3A: case 0x39: case 0x3C: return 6;
                case 0x3B: case 0x3D: return 10;
                case 0x26: case 0x27: case 0x28: return 6;
                case 0x29: case 0x2E: case 0x2F: return 2;
                default: return base < 0x17 ? 0 : -1;
                }
            }();
            if (size < 0) return AnyType;
            // Parentheses and attributes leave the result as it is.
            if (base != 0x15 && !(base == 0x19 && !(u8(tokens, i) & 0x10))) {
                last = base;
                function = base == 0x21 ? u16(tokens, i) & 0x7FFF : base == 0x22 ? u16(tokens, i + 1) & 0x7FFF : -1;
            }
            i += size;
        }
        if (last == 0x08 || last == 0x17) return TextType;
        if ((last >= 0x03 && last <= 0x07) || last == 0x13 || last == 0x14 || last == 0x1E || last == 0x1F) return NumberType;
        if (last != 0x21 && last != 0x22) return AnyType;
        const std::optional<FunctionInfo> info = functionInfo(function);
        return info && (info->types == TextType || info->types == NumberType) ? info->types : AnyType;
    }

    // A formula's value as the sheet holds it: the result kept where it is
    // the sheet's, the result worked out here where the kept one may be a
    // placeholder (a 0 from a writer that leaves one, an empty text), else
    // not kept: Missing where the workbook holds no result (a number for a
    // formula giving only a text, the empty text for one giving no text),
    // Doubtful where what it holds may be a placeholder.
    // A formula using a value this reader refused is refused too,
    // whatever result the workbook keeps, naming that cell: nothing is
    // read from a value found wrong.
    Resolved resolve(int sheet, CellAt at) {
        Resolved resolved = resolveOwn(sheet, at);
        const Operand result = evaluate(sheet, at);
        if (!result.refusedAt) return resolved;
        if (resolved.result == WorkbookCell::Result::Kept) {
            resolved.result = WorkbookCell::Result::Doubtful;
            resolved.operand = Operand{result.types, std::nullopt, {}};
        }
        resolved.operand.refusedAt = result.refusedAt;
        return resolved;
    }

    // The formula's own result, as above, whatever the cells it uses.
    Resolved resolveOwn(int sheet, CellAt at) {
        using Result = WorkbookCell::Result;
        const FormulaRecord& formula = m_scan.sheets[static_cast<std::size_t>(sheet)].formulas.at(at);
        const Operand result = evaluate(sheet, at);
        const bool known = result.value && !result.tooDeep;
        const Operand unknown{result.types, std::nullopt, {}, result.tooDeep};
        // A result kept that the spreadsheet's arithmetic does not give
        // (Gnumeric's INT(4.35*100)/100 is 4.34, the sheet's 4.35): which
        // of the two the sender saw is not known.
        // A 0 or an empty text that may be a writer's placeholder: worked
        // out, or refused, wherever other cells keep their results.
        if (formula.kept && formula.mayBePlaceholder) {
            if (known) return {result, Result::Kept};
            return {unknown, Result::Doubtful};
        }
        if (formula.kept) {
            if ((known && !agree(*result.value, *formula.kept)) || (!known && result.unsure)) return {unknown, Result::Doubtful};
            return {{typeOf(*formula.kept), formula.kept, {}}, Result::Kept};
        }
        if (formula.emptyText) {
            if (known) return {result, Result::Kept};
            if (result.tooDeep || !(result.types & TextType)) return {unknown, Result::Missing};
            // A writer that keeps every result as it is keeps this one too.
            if (!m_placeholders) return {{TextType, textCell(QString()), {}}, Result::Kept};
            return {unknown, Result::Doubtful};
        }
        if (known && result.value->kind == WorkbookCell::Kind::Text) return {result, Result::Kept};
        if (known && formula.cached == 0 && m_placeholders) return {result, Result::Kept};
        const Operand cached{NumberType, numberCell(formula.cached), {}};
        if ((known && !agree(*result.value, *cached.value)) || (!known && result.unsure)) return {unknown, Result::Doubtful};
        // A 0 this reader cannot work out may be a placeholder a converter
        // kept (Gnumeric's .xls of a script's workbook), wherever other
        // cells keep results: refused, never read as the value.
        if (!m_placeholders) return formula.cached == 0 && !known ? Resolved{unknown, Result::Doubtful} : Resolved{cached, Result::Kept};
        if (result.tooDeep || result.types == TextType) return {unknown, Result::Missing};
        if (formula.cached == 0) return {unknown, Result::Doubtful};
        return {cached, Result::Kept};
    }

    // The value of a cell: a formula's as resolved, any other as held.
    Operand cellValue(int sheet, CellAt at) {
        if (sheet < 0 || static_cast<std::size_t>(sheet) >= m_scan.sheets.size()) return {};
        const SheetRecord& record = m_scan.sheets[static_cast<std::size_t>(sheet)];
        if (record.formulas.find(at) == record.formulas.end()) {
            const std::uint64_t place = XlsCell::Place(at.first, at.second);
            const auto held = std::lower_bound(record.cells.begin(), record.cells.end(), place,
                                               [](const XlsCell& cell, std::uint64_t p) { return cell.at < p; });
            WorkbookCell cell = held != record.cells.end() && held->at == place ? valueOf(*held, m_scan.texts) : WorkbookCell();
            Operand operand{typeOf(cell), cell, {}};
            if (cell.kind == WorkbookCell::Kind::Number && formatted(held->xf)) {
                operand.fromXf = held->xf;
                if (!m_formattedSeen) m_formattedSeen = held->xf;
            }
            return operand;
        }
        Resolved resolved = resolve(sheet, at);
        const int xf = record.formulas.at(at).xf;
        if (resolved.operand.value && resolved.operand.value->kind == WorkbookCell::Kind::Number && formatted(xf))
            resolved.operand.fromXf = xf;
        if (resolved.operand.fromXf >= 0 && !resolved.operand.formattedFrom) resolved.operand.formattedFrom = resolved.operand.fromXf;
        if (resolved.operand.formattedFrom && !m_formattedSeen) m_formattedSeen = resolved.operand.formattedFrom;
        if (resolved.result != WorkbookCell::Result::Kept) {
            resolved.operand.value.reset();
            // A result found doubtful (not one the workbook does not keep,
            // nor one beyond the depth followed): the cell refused first,
            // where a refusal comes from another cell that one.
            if (resolved.result == WorkbookCell::Result::Doubtful && !resolved.operand.tooDeep) {
                if (!resolved.operand.refusedAt) resolved.operand.refusedAt = std::make_tuple(sheet, at.first, at.second);
                if (!m_refusedSeen) m_refusedSeen = resolved.operand.refusedAt;
            }
        }
        return resolved.operand;
    }

    // Whether a cell's format shows a number otherwise than the general
    // format (a text format shows it as the general one).
    bool formatted(int xf) const {
        if (xf < 0 || static_cast<std::size_t>(xf) >= m_scan.formats.ofXf.size()) return false;
        const QString& code = m_scan.formats.ofXf[static_cast<std::size_t>(xf)].code;
        return !code.isEmpty() && code.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0 && code != QLatin1String("@");
    }

    // Whether a value worked out is the one kept: a number to the 15
    // digits the sheet shows, any other as it reads.
    static bool agree(const WorkbookCell& worked, const WorkbookCell& kept) {
        using Kind = WorkbookCell::Kind;
        if (worked.IsEmpty() && kept.IsEmpty()) return true;
        if (worked.kind != kept.kind) return false;
        if (worked.kind == Kind::Number || worked.kind == Kind::Boolean)
            return worked.number == kept.number || approxEqual(worked.number, kept.number)
                || QString::number(worked.number, 'g', 15) == QString::number(kept.number, 'g', 15);
        return worked.text == kept.text;
    }

    static int typeOf(const WorkbookCell& cell) {
        switch (cell.kind) {
        case WorkbookCell::Kind::Text:
        case WorkbookCell::Kind::Empty: return TextType;
        case WorkbookCell::Kind::Number: return NumberType;
        case WorkbookCell::Kind::Boolean: return BoolType;
        case WorkbookCell::Kind::Error: return ErrorType;
        }
        return AnyType;
    }

    // A formula's result, worked out once; a formula met again while it is
    // worked out (a cycle) gives nothing known, one beyond the depth
    // followed is too deep (and so is every formula leading to it).
    Operand evaluate(int sheet, CellAt at) {
        const auto key = std::make_tuple(sheet, at.first, at.second);
        if (const auto done = m_done.find(key); done != m_done.end()) return done->second;
        if (m_busy.size() >= MaxDepth) return {AnyType, std::nullopt, {}, true};
        if (!m_busy.insert(key).second) return {};
        const SheetRecord& record = m_scan.sheets[static_cast<std::size_t>(sheet)];
        QByteArray tokens = record.formulas.at(at).tokens;
        bool shared = false;
        std::optional<CellAt> arrayAt;
        // A formula filled down or an array formula: its tokens are the range's.
        if (u8(tokens, 0) == 0x01 && tokens.size() == 5) {
            const SharedRecord* found = nullptr;
            for (const SharedRecord& range : record.shared)
                if (at.first >= range.firstRow && at.first <= range.lastRow && at.second >= range.firstCol
                    && at.second <= range.lastCol && (!found || range.array))
                    found = &range;
            tokens.clear();
            if (found) {
                tokens = found->tokens;
                shared = !found->array;
                if (found->array) arrayAt = CellAt{at.first - found->firstRow, at.second - found->firstCol};
            }
        }
        // The refused cells this formula reads, its own (not those of the
        // formula that reads it).
        const auto outer = std::exchange(m_refusedSeen, std::nullopt);
        const auto outerFormatted = std::exchange(m_formattedSeen, std::nullopt);
        Operand result = tokens.isEmpty() ? Operand{} : run(tokens, sheet, at, shared, arrayAt);
        if (m_refusedSeen) result.refusedAt = m_refusedSeen;
        m_refusedSeen = outer;
        if (m_formattedSeen && !result.formattedFrom) result.formattedFrom = m_formattedSeen;
        m_formattedSeen = outerFormatted;
        m_busy.erase(key);
        // A text worked out is held until the reading ends.
        if (result.value && !m_budget.Hold(result.value->text.size() * qint64(sizeof(QChar)))) result = {};
        m_done[key] = result;
        return result;
    }

    // The cell a reference gives where it is used: in an array formula the
    // range's cell of the formula's own place, else the cell in the
    // formula's row or column (a range of one column or one row).
    Operand read(const Operand& operand, CellAt at, const std::optional<CellAt>& arrayAt) {
        if (!operand.range) return operand;
        const Range& r = *operand.range;
        int row = r.firstRow;
        int col = r.firstCol;
        if (r.lastRow > r.firstRow) row = arrayAt ? r.firstRow + arrayAt->first : at.first;
        if (r.lastCol > r.firstCol) col = arrayAt ? r.firstCol + arrayAt->second : at.second;
        if (row < r.firstRow || row > r.lastRow || col < r.firstCol || col > r.lastCol
            || (!arrayAt && r.lastRow > r.firstRow && r.lastCol > r.firstCol))
            return {ErrorType, std::nullopt, {}};
        return cellValue(r.sheet, {row, col});
    }

    static WorkbookCell errorCell(const QString& code) {
        WorkbookCell cell;
        cell.kind = WorkbookCell::Kind::Error;
        cell.text = code;
        return cell;
    }

    static WorkbookCell boolCell(bool value) { return boolOrError(false, value ? 1 : 0); }

    static bool isError(const Operand& o) { return o.value && o.value->kind == WorkbookCell::Kind::Error; }

    // A text whose number the sheet may read otherwise than this reader.
    static bool uncertain(const WorkbookCell& cell) { return cell.kind == WorkbookCell::Kind::Text && mayReadAsNumber(cell.text); }

    // A known value as a number where arithmetic needs one: an empty cell
    // is 0, a truth value 1 or 0, a text one that reads as a number;
    // nothing for any other text (the sheet's #VALUE!).
    static std::optional<double> numberOf(const WorkbookCell& cell) {
        switch (cell.kind) {
        case WorkbookCell::Kind::Empty: return 0.0;
        case WorkbookCell::Kind::Number:
        case WorkbookCell::Kind::Boolean: return cell.number;
        case WorkbookCell::Kind::Text: return numberOfText(cell.text);
        case WorkbookCell::Kind::Error: break;
        }
        return std::nullopt;
    }

    // A known value joined into a text: a number in its plain form, a truth
    // value as its number (the sheet joins TRUE as 1). Nothing for a number
    // the sheet joins in its own exponent form (more than 15 digits before
    // the point, or too small for its plain form: 1.23456789012346E+019),
    // which is not guessed at.
    static std::optional<QString> joined(const WorkbookCell& cell) {
        switch (cell.kind) {
        case WorkbookCell::Kind::Number:
        case WorkbookCell::Kind::Boolean: return joinedNumber(cell.number);
        default: return cell.text;
        }
    }

    // A number's plain form at the 15 significant digits the sheet joins,
    // rounded as the sheet rounds them: the number scaled to 15 digits
    // before the point in a double, then to the nearest whole, a half away
    // from zero (1E+14+0.5 joins as 100000000000001,
    // 0.05-12345678901234.5 as -12345678901234.5); trailing zeros dropped.
    // A whole number a double holds exactly (below 2^53) joins in full, all
    // its 16 digits too (5000000000000003). Nothing for the exponent forms
    // (whole numbers from 2^53 on, others from 1E+15 on, below 1E-4).
    static std::optional<QString> joinedNumber(double value) {
        if (value == 0) return QStringLiteral("0");
        const double size = std::fabs(value);
        if (!std::isfinite(value) || size < 1e-4) return std::nullopt;
        if (exactWhole(value)) return QString::number(value, 'f', 0);
        if (size >= 1e15) return std::nullopt;
        int decimals = 14 - static_cast<int>(std::floor(std::log10(size)));
        double digits = std::round(size * std::pow(10.0, decimals));
        if (digits >= 1e15) digits = std::round(size * std::pow(10.0, --decimals));
        QString text = QString::number(digits, 'f', 0);
        if (decimals > 0) {
            if (text.size() <= decimals) text = QString(decimals - text.size() + 1, u'0') + text;
            text.insert(text.size() - decimals, u'.');
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        } else {
            text += QString(-decimals, u'0');
        }
        return value < 0 ? u'-' + text : text;
    }

    // What a formula's operations keep while it is worked out: the first
    // error met, which every error result of the formula gives from then
    // on (the spreadsheet's way: an error an operation works out is met at
    // once, one a reference holds when the operation reads it).
    struct Errors {
        std::optional<WorkbookCell> first;
        void meet(const Operand& o) {
            if (!first && isError(o)) first = o.value;
        }
        Operand error(const QString& code) const { return {ErrorType, first ? *first : errorCell(code), {}}; }
    };

    // An operator on numbers (a unary one given no right operand), its
    // operands read: their value when both are known, an error where one is
    // one or a text reads as no number, else a number not known (also where
    // an operand lies deeper than the formulas followed: the result is a
    // number all the same).
    static Operand arithmetic(quint8 op, const Operand& left, const std::optional<Operand>& right, const Errors& errors) {
        if (left.tooDeep || (right && right->tooDeep)) return {NumberType, std::nullopt, {}};
        if (!left.value || (right && !right->value)) return {NumberType, std::nullopt, {}};
        if (isError(left) || (right && isError(*right))) return errors.error(QString());
        if (uncertain(*left.value) || (right && uncertain(*right->value))) return {NumberType, std::nullopt, {}};
        const std::optional<double> a = numberOf(*left.value);
        const std::optional<double> b = right ? numberOf(*right->value) : std::optional<double>(0.0);
        if (!a || !b) return errors.error(QStringLiteral("#VALUE!"));
        double value = 0;
        switch (op) {
        case 0x03: value = approxAdd(*a, *b); break;
        case 0x04: value = approxSub(*a, *b); break;
        case 0x05: value = *a * *b; break;
        case 0x06:
            if (*b == 0) return errors.error(QStringLiteral("#DIV/0!"));
            value = *a / *b;
            break;
        case 0x07: {
            const std::optional<double> raised = power(*a, *b);
            if (!raised) return errors.error(QStringLiteral("#NUM!"));
            if (!powerSure(*a, *b, *raised)) return {NumberType, std::nullopt, {}};
            value = *raised;
            break;
        }
        case 0x13: value = -*a; break;
        default: value = *a / 100; break;   // percent
        }
        // Beyond what a double holds: an error; below the least it holds
        // in full (less than 2.2E-308, other than 0): not known.
        if (!std::isfinite(value)) return errors.error(QStringLiteral("#NUM!"));
        if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min()) return {NumberType, std::nullopt, {}};
        Operand result{NumberType, numberCell(value), {}};
        // A percent, a date: what a sum or a difference of them shows, a
        // date before a percent, the days between two dates a number; a
        // negation shows what it negates, a truth value too.
        const auto formatted = [](const Operand& o) { return o.shown == Shown::Percent || o.shown == Shown::Date; };
        if (op == 0x14) {
            result.shown = Shown::Percent;
        } else if (op == 0x13) {
            result.shown = left.value->kind == WorkbookCell::Kind::Boolean ? Shown::Truth : left.shown;
        } else if (op == 0x03 || op == 0x04) {
            if (left.shown == Shown::Date && right->shown == Shown::Date) result.shown = Shown::Plain;
            else if (left.shown == Shown::Date || right->shown == Shown::Date) result.shown = Shown::Date;
            else if (formatted(left) || formatted(*right)) result.shown = Shown::Percent;
        }
        return result;
    }

    // A comparison of two values read: a number (a truth value's too)
    // below any text; an empty cell as 0 beside a number and as the
    // empty text beside a text; texts in any letter case. Not known where
    // either is not, or for texts ordered beyond the basic Latin letters
    // (the sheet orders them by its language's collation).
    static Operand compare(quint8 op, const Operand& left, const Operand& right, const Errors& errors) {
        if (left.tooDeep || right.tooDeep || !left.value || !right.value) return {BoolType, std::nullopt, {}};
        if (isError(left) || isError(right)) return errors.error(QString());
        using Kind = WorkbookCell::Kind;
        // A truth value is the number 1 or 0 here ((TRUE()>1)*5 is 0).
        const auto rank = [](Kind kind) { return kind == Kind::Text ? 1 : 0; };
        WorkbookCell a = *left.value;
        WorkbookCell b = *right.value;
        if (a.kind == Kind::Empty) a = b.kind == Kind::Text ? textCell(QString()) : numberCell(0);
        if (b.kind == Kind::Empty) b = a.kind == Kind::Text ? textCell(QString()) : numberCell(0);
        int order = 0;
        if (rank(a.kind) != rank(b.kind)) {
            order = rank(a.kind) < rank(b.kind) ? -1 : 1;
        } else if (a.kind == Kind::Text) {
            const bool equal = a.text.compare(b.text, Qt::CaseInsensitive) == 0;
            if (!equal && op != 0x0B && op != 0x0E) {
                const auto basic = [](const QString& t) { return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 128; }); };
                if (!basic(a.text) || !basic(b.text)) return {BoolType, std::nullopt, {}};
            }
            order = equal ? 0 : a.text.compare(b.text, Qt::CaseInsensitive) < 0 ? -1 : 1;
        } else {
            order = approxEqual(a.number, b.number) ? 0 : a.number < b.number ? -1 : 1;
        }
        bool value = false;
        switch (op) {
        case 0x09: value = order < 0; break;
        case 0x0A: value = order <= 0; break;
        case 0x0B: value = order == 0; break;
        case 0x0C: value = order >= 0; break;
        case 0x0D: value = order > 0; break;
        default: value = order != 0; break;
        }
        return {BoolType, boolCell(value), {}};
    }

    // The numbers a function of a list (SUM, AVERAGE, MIN, MAX) takes from
    // its arguments: a range's numbers (its texts, truth values and empty
    // cells passed over), a value's number (a truth value's 1 or 0).
    // Nothing where one is not known or is a text; an error is met.
    std::optional<std::vector<double>> listed(const std::vector<Operand>& args, Errors& errors, bool& failed) {
        std::vector<double> numbers;
        for (const Operand& arg : args) {
            if (arg.tooDeep) return std::nullopt;
            if (arg.range) {
                const Range& r = *arg.range;
                if (r.sheet < 0 || static_cast<std::size_t>(r.sheet) >= m_scan.sheets.size()) return std::nullopt;
                const int lastRow = std::min(r.lastRow, lastRowOf(r.sheet));
                for (int row = r.firstRow; row <= lastRow; ++row) {
                    for (int col = r.firstCol; col <= r.lastCol; ++col) {
                        if (!m_budget.Step()) return std::nullopt;
                        const Operand cell = cellValue(r.sheet, {row, col});
                        if (!cell.value || cell.tooDeep) return std::nullopt;
                        errors.meet(cell);
                        // A truth value in a range counts as its number
                        // there, and gives the result its format: not
                        // worked out.
                        if (cell.value->kind == WorkbookCell::Kind::Boolean) return std::nullopt;
                        if (isError(cell)) failed = true;
                        else if (cell.value->kind == WorkbookCell::Kind::Number) numbers.push_back(cell.value->number);
                    }
                }
                continue;
            }
            if (!arg.value) return std::nullopt;
            errors.meet(arg);
            if (isError(arg)) failed = true;
            else if (arg.value->kind == WorkbookCell::Kind::Number || arg.value->kind == WorkbookCell::Kind::Boolean)
                numbers.push_back(arg.value->number);
            // A text given as a value, even one of digits ("1"): an error
            // (#VALUE!, Err:504).
            else if (arg.value->kind == WorkbookCell::Kind::Text) failed = true;
            else return std::nullopt;
        }
        return numbers;
    }

    // The last row of a sheet holding a cell or a formula: a range over
    // whole columns is read no further.
    int lastRowOf(int sheet) const {
        const SheetRecord& record = m_scan.sheets[static_cast<std::size_t>(sheet)];
        int last = record.cells.empty() ? 0 : record.cells.back().Row();
        if (!record.formulas.empty()) last = std::max(last, record.formulas.rbegin()->first.first);
        return last;
    }

    // VLOOKUP of an exact match (its fourth argument FALSE or 0): the cell
    // in the given column of the table's first row whose first cell is the
    // value (a text in any letter case, a number within the sheet's
    // precision), #N/A where none is. Nothing for the nearest match, which
    // rests on the table's order, for a text with wildcards, and where a
    // cell read is not known.
    std::optional<Operand> lookup(const std::vector<Operand>& raw, CellAt at, const std::optional<CellAt>& arrayAt, Errors& errors) {
        if (raw.size() != 4 || !raw[1].range || raw[0].tooDeep) return std::nullopt;
        const Operand key = read(raw[0], at, arrayAt);
        const Operand column = read(raw[2], at, arrayAt);
        const Operand exact = read(raw[3], at, arrayAt);
        for (const Operand* o : {&key, &column, &exact}) {
            if (!o->value || o->tooDeep) return std::nullopt;
            errors.meet(*o);
            if (isError(*o)) return errors.error(QString());
        }
        const std::optional<double> exactness = numberOf(*exact.value);
        const std::optional<double> index = numberOf(*column.value);
        if (!exactness || *exactness != 0 || !index) return std::nullopt;
        const WorkbookCell& wanted = *key.value;
        // An empty cell looked up is found nowhere.
        if (wanted.kind == WorkbookCell::Kind::Empty) return errors.error(QStringLiteral("#N/A"));
        if (wanted.kind != WorkbookCell::Kind::Text && wanted.kind != WorkbookCell::Kind::Number) return std::nullopt;
        if (wanted.kind == WorkbookCell::Kind::Text
            && (wanted.text.contains(u'*') || wanted.text.contains(u'?') || wanted.text.contains(u'~')))
            return std::nullopt;
        const Range& r = *raw[1].range;
        if (r.sheet < 0 || static_cast<std::size_t>(r.sheet) >= m_scan.sheets.size()) return std::nullopt;
        const int offset = static_cast<int>(std::trunc(*index));
        if (offset < 1) return errors.error(QStringLiteral("#VALUE!"));
        if (offset > r.lastCol - r.firstCol + 1) return errors.error(QStringLiteral("#REF!"));
        const int lastRow = std::min(r.lastRow, lastRowOf(r.sheet));
        for (int row = r.firstRow; row <= lastRow; ++row) {
            if (!m_budget.Step()) return std::nullopt;
            const Operand first = cellValue(r.sheet, {row, r.firstCol});
            if (!first.value || first.tooDeep) return std::nullopt;
            const WorkbookCell& cell = *first.value;
            const bool found = wanted.kind == WorkbookCell::Kind::Text
                ? cell.kind == WorkbookCell::Kind::Text && cell.text.compare(wanted.text, Qt::CaseInsensitive) == 0
                : cell.kind == WorkbookCell::Kind::Number && approxEqual(cell.number, wanted.number);
            if (!found) continue;
            Operand value = cellValue(r.sheet, {row, r.firstCol + offset - 1});
            // An empty cell found: shown as the sheet shows it, which is not guessed at.
            if (!value.value || value.tooDeep || value.value->kind == WorkbookCell::Kind::Empty) return std::nullopt;
            return value;
        }
        return errors.error(QStringLiteral("#N/A"));
    }

    // The spreadsheet's error for a count of arguments a function this
    // reader works out does not take: too few (MIN(), MOD(5)) Err:511; too
    // many, of one that takes a fixed count (ABS(-15,2), TRUE(1)) Err:508,
    // of one whose last arguments may be left out (ROUND(1.5,0,1)) Err:504.
    static std::optional<QString> argumentCountError(int number, int count) {
        static const std::unordered_map<int, std::pair<int, int>> counts = {
            {4, {0, 255}}, {5, {1, 255}}, {6, {1, 255}}, {7, {1, 255}}, {1, {1, 3}}, {102, {3, 4}}, {24, {1, 1}},
            {25, {1, 1}}, {27, {1, 2}}, {212, {1, 2}}, {213, {1, 2}}, {31, {3, 3}}, {32, {1, 1}}, {33, {1, 1}},
            {34, {0, 0}}, {35, {0, 0}}, {10, {0, 0}}, {39, {2, 2}}, {65, {3, 3}}, {112, {1, 1}}, {113, {1, 1}},
            {118, {1, 1}}, {115, {1, 2}}, {116, {1, 2}}, {336, {0, 255}}, {337, {2, 2}},
        };
        const auto found = counts.find(number);
        if (found == counts.end()) return std::nullopt;
        const auto [least, most] = found->second;
        if (count < least) return QStringLiteral("Err:511");
        if (count > most) return least == most ? QStringLiteral("Err:508") : QStringLiteral("Err:504");
        return std::nullopt;
    }

    // A function this reader works out, by its number, given its arguments
    // as they stand on the stack (a range as a range); nothing for any
    // other, or where an argument is not known.
    std::optional<Operand> call(int number, const std::vector<Operand>& raw, CellAt at, const std::optional<CellAt>& arrayAt,
                                Errors& errors) {
        if (number == 4 || number == 5 || number == 6 || number == 7) {   // SUM, AVERAGE, MIN, MAX
            bool failed = false;
            const std::optional<std::vector<double>> numbers = listed(raw, errors, failed);
            if (!numbers) return std::nullopt;
            if (failed) return errors.error(QStringLiteral("#VALUE!"));
            double value = 0;
            if (number == 4 || number == 5) {
                // Numbers of 2^52 and beyond add up as the sheet's own way
                // of adding has them: not known.
                if (std::any_of(numbers->begin(), numbers->end(), [](double n) { return std::fabs(n) >= 4503599627370496.0; }))
                    return std::nullopt;
                // Summed as the sheet sums, the low digits each addition
                // loses carried on (1419720562454564, not ...565).
                double carried = 0;
                for (double n : *numbers) {
                    const double sum = value + n;
                    carried += std::fabs(value) >= std::fabs(n) ? (value - sum) + n : (n - sum) + value;
                    value = sum;
                }
                value = approxAdd(value, carried);
                if (number == 5) {
                    if (numbers->empty()) return errors.error(QStringLiteral("#DIV/0!"));
                    value /= static_cast<double>(numbers->size());
                }
            } else if (!numbers->empty()) {
                value = number == 6 ? *std::min_element(numbers->begin(), numbers->end())
                                    : *std::max_element(numbers->begin(), numbers->end());
            }
            return Operand{NumberType, numberCell(value), {}};
        }
        if (number == 102) return lookup(raw, at, arrayAt, errors);
        if (number == 1) {   // IF: the value of the branch its condition takes (FALSE for a missing else)
            if (raw.size() < 2 || raw.size() > 3) return std::nullopt;
            const Operand condition = read(raw[0], at, arrayAt);
            if (!condition.value || condition.tooDeep) return std::nullopt;
            if (isError(condition)) return errors.error(QString());
            const WorkbookCell& c = *condition.value;
            if (c.kind != WorkbookCell::Kind::Number && c.kind != WorkbookCell::Kind::Boolean && c.kind != WorkbookCell::Kind::Empty)
                return std::nullopt;
            // A branch that is a reference stays one (MIN passes over the
            // text it holds, as it does a range's).
            if (c.kind != WorkbookCell::Kind::Empty && c.number != 0) {
                Operand taken = read(raw[1], at, arrayAt);
                if (!taken.value || taken.tooDeep) return std::nullopt;
                return raw[1].range ? raw[1] : taken;
            }
            if (raw.size() == 2) return Operand{BoolType, boolCell(false), {}};
            Operand taken = read(raw[2], at, arrayAt);
            if (!taken.value || taken.tooDeep) return std::nullopt;
            return raw[2].range ? raw[2] : taken;
        }
        // The others take single values, each read where it stands.
        static const std::set<int> known = {24, 25, 27, 31, 32, 33, 34, 35, 39, 65, 112, 113, 115, 116, 118, 212, 213, 336, 337};
        if (!known.contains(number)) return std::nullopt;
        std::vector<Operand> args;
        for (const Operand& arg : raw) {
            Operand value = read(arg, at, arrayAt);
            if (!value.value || value.tooDeep) return std::nullopt;
            errors.meet(value);
            args.push_back(std::move(value));
        }
        if (number == 34 || number == 35) return Operand{BoolType, boolCell(number == 34), {}};   // TRUE(), FALSE()
        if (number == 336) {   // CONCATENATE
            QString text;
            for (const Operand& arg : args) {
                if (isError(arg)) return errors.error(QString());
                const std::optional<QString> part = joined(*arg.value);
                if (!part) return std::nullopt;
                text += *part;
                if (!m_budget.Join(text.size())) return std::nullopt;
            }
            return Operand{TextType, textCell(text), {}};
        }
        if (args.empty()) return std::nullopt;
        if (std::any_of(args.begin(), args.end(), isError)) return errors.error(QString());
        const WorkbookCell& first = *args.front().value;
        if (number == 32) {   // LEN; a character beyond the basic plane is one there: not counted here
            const std::optional<QString> text = joined(first);
            if (!text || std::any_of(text->begin(), text->end(), [](QChar c) { return c.isSurrogate(); })) return std::nullopt;
            return Operand{NumberType, numberCell(static_cast<double>(text->size())), {}};
        }
        if (number == 112 || number == 113 || number == 118 || number == 115 || number == 116 || number == 31) {
            // LOWER, UPPER, TRIM, LEFT, RIGHT, MID: of the text as joined;
            // a text of characters beyond the basic plane is not counted here.
            const std::optional<QString> text = joined(first);
            if (!text || std::any_of(text->begin(), text->end(), [](QChar c) { return c.isSurrogate(); })) return std::nullopt;
            std::vector<double> counts;
            for (std::size_t a = 1; a < args.size(); ++a) {
                if (uncertain(*args[a].value)) return std::nullopt;
                const std::optional<double> count = numberOf(*args[a].value);
                if (!count) return errors.error(QStringLiteral("#VALUE!"));
                counts.push_back(std::trunc(*count));
            }
            const auto textResult = [](QString value) { return Operand{TextType, textCell(std::move(value)), {}}; };
            switch (number) {
            case 112: case 113: {
                // A letter whose other case is not one letter (ß, İ), or a
                // sigma (its small form by its place in the word), the
                // spreadsheet turns by rules of its own: not worked out.
                if (!counts.empty()) return std::nullopt;
                const bool lower = number == 112;
                for (QChar c : *text) {
                    const QString one(c);
                    if ((lower ? one.toLower() : one.toUpper()).size() != 1 || (lower && c == QChar(0x03A3))) return std::nullopt;
                }
                return textResult(lower ? text->toLower() : text->toUpper());
            }
            case 118: {   // spaces at either end dropped, a run of them within made one
                if (!counts.empty()) return std::nullopt;
                QString trimmed;
                for (QChar c : *text)
                    if (c != u' ' || (!trimmed.isEmpty() && trimmed.back() != u' ')) trimmed += c;
                if (trimmed.endsWith(u' ')) trimmed.chop(1);
                return textResult(trimmed);
            }
            case 115: case 116: {   // LEFT, RIGHT: one character when no count is given
                if (counts.size() > 1) return std::nullopt;
                const double count = counts.empty() ? 1 : counts.front();
                if (count < 0) return errors.error(QStringLiteral("#VALUE!"));
                const qsizetype n = static_cast<qsizetype>(std::min<double>(count, static_cast<double>(text->size())));
                return textResult(number == 115 ? text->left(n) : text->right(n));
            }
            default: {   // MID
                if (counts.size() != 2) return std::nullopt;
                if (counts[0] < 1 || counts[1] < 0) return errors.error(QStringLiteral("#VALUE!"));
                if (counts[0] > static_cast<double>(text->size())) return textResult(QString());
                const auto from = static_cast<qsizetype>(counts[0]) - 1;
                return textResult(text->mid(from, static_cast<qsizetype>(std::min<double>(counts[1], static_cast<double>(text->size())))));
            }
            }
        }
        if (number == 33) {   // VALUE
            if (first.kind == WorkbookCell::Kind::Number) return args.front();
            if (first.kind != WorkbookCell::Kind::Text || uncertain(first)) return std::nullopt;
            const std::optional<double> value = valueOfText(first.text);
            if (!value) return errors.error(QStringLiteral("#VALUE!"));
            return Operand{NumberType, numberCell(*value), {}};
        }
        std::vector<double> n;
        for (const Operand& arg : args) {
            if (uncertain(*arg.value)) return std::nullopt;
            const std::optional<double> value = numberOf(*arg.value);
            if (!value) return errors.error(QStringLiteral("#VALUE!"));
            n.push_back(*value);
        }
        const auto result = [](double value) { return Operand{NumberType, numberCell(value), {}}; };
        switch (number) {
        case 24: return result(std::fabs(n[0]));    // ABS
        case 25: return result(std::floor(approxValue(n[0])));   // INT
        case 27: case 212: case 213:                // ROUND, ROUNDUP, ROUNDDOWN; to a whole number by default
            if (n.size() == 1) n.push_back(0);
            // Places beyond what the sheet counts them in: its error.
            if (std::fabs(n[1]) >= 32768) return errors.error(QStringLiteral("#VALUE!"));
            // Up or down, a number of 14 digits and more comes out of the
            // sheet's own arithmetic with fewer: not known.
            if (number != 27 && std::fabs(n[0]) >= 1e13) return std::nullopt;
            // A number near the least a double holds: not known.
            if (n[0] != 0 && std::fabs(n[0]) < 1e-200) return std::nullopt;
            return result(roundDecimal(n[0], n[1], number == 27 ? Rounding::Nearest : number == 212 ? Rounding::Up : Rounding::Down));
        case 39: {   // MOD: n - d * INT(n / d), of the sign of the divisor
            if (n.size() != 2) return std::nullopt;
            if (n[1] == 0) return errors.error(QStringLiteral("#DIV/0!"));
            const double times = std::floor(approxValue(n[0] / n[1]));
            const double value = approxSub(n[0], times * n[1]);
            // Beyond the divisor (a dividend past what a double holds to the unit): not known.
            if (!std::isfinite(value) || (n[1] > 0 ? value < 0 || value >= n[1] : value > 0 || value <= n[1]))
                return std::nullopt;
            return result(value);
        }
        case 337: {   // POWER
            if (n.size() != 2) return std::nullopt;
            const std::optional<double> value = power(n[0], n[1]);
            if (!value) return errors.error(QStringLiteral("#NUM!"));
            if (!powerSure(n[0], n[1], *value)) return std::nullopt;
            return result(*value);
        }
        case 65: {   // DATE: the day's number, months and days beyond their ends counted on
            if (n.size() != 3 || n[0] < 1900 || n[0] > 9999 || std::fabs(n[1]) > 120000 || std::fabs(n[2]) > 3700000)
                return std::nullopt;
            const QDate day = QDate(static_cast<int>(n[0]), 1, 1)
                                  .addMonths(static_cast<int>(std::trunc(n[1])) - 1)
                                  .addDays(static_cast<qint64>(std::trunc(n[2])) - 1);
            const QDate epoch = m_scan.formats.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
            if (!day.isValid()) return std::nullopt;
            Operand date = result(static_cast<double>(epoch.daysTo(day)));
            date.shown = Shown::Date;
            return date;
        }
        default: return std::nullopt;
        }
    }

    Operand run(const QByteArray& tokens, int sheet, CellAt at, bool shared, const std::optional<CellAt>& arrayAt) {
        std::vector<Operand> stack;
        Errors errors;
        const auto pop = [&stack]() {
            Operand top = stack.back();
            stack.pop_back();
            return top;
        };
        // A value an operation works out: an error in it is met at once.
        const auto push = [&](Operand operand) {
            errors.meet(operand);
            stack.push_back(std::move(operand));
        };
        // A reference's row and column: relative ones in a shared formula
        // are offsets from the formula's cell.
        const auto rowOf = [&](quint16 row, quint16 flags) {
            return shared && (flags & 0x8000) ? (at.first - 1 + static_cast<qint16>(row)) % 65536 + 1 : row + 1;
        };
        const auto colOf = [&](quint16 flags) {
            return shared && (flags & 0x4000) ? (at.second - 1 + static_cast<qint8>(flags & 0xFF)) % 256 + 1 : (flags & 0x3FFF) + 1;
        };
        const auto areaAt = [&](int onSheet, qint64 i, bool relative) {
            const quint16 c1 = u16(tokens, i + 4), c2 = u16(tokens, i + 6);
            const bool was = shared;
            shared = relative || shared;
            const Range range = Cornered({onSheet, rowOf(u16(tokens, i), c1), rowOf(u16(tokens, i + 2), c2), colOf(c1), colOf(c2)});
            shared = was;
            return Operand{AnyType, std::nullopt, range};
        };
        const auto sheetOf = [&](qint64 i) {
            const std::size_t entry = u16(tokens, i);
            return entry < m_scan.externSheets.size() ? m_scan.externSheets[entry] : -1;
        };
        for (qint64 i = 0; i < tokens.size();) {
            if (!m_budget.Step()) return {};
            const quint8 token = u8(tokens, i++);
            const quint8 base = token >= 0x20 ? ((token & 0x1F) | 0x20) : token;
            const std::size_t needed = base == 0x08 || (base >= 0x03 && base <= 0x11) ? 2 : base >= 0x12 && base <= 0x14 ? 1 : 0;
            if (stack.size() < needed) return {};
            switch (base) {
            case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: {   // + - * / ^
                const Operand rightRef = pop();
                const Operand left = read(pop(), at, arrayAt);
                const Operand right = read(rightRef, at, arrayAt);
                // The references read left to right.
                errors.meet(left);
                errors.meet(right);
                push(arithmetic(base, left, right, errors));
                break;
            }
            case 0x08: {   // &
                const Operand right = read(pop(), at, arrayAt);
                // The right reference is read first.
                errors.meet(right);
                const Operand left = read(pop(), at, arrayAt);
                errors.meet(left);
                Operand result{TextType, std::nullopt, {}};
                if (left.tooDeep || right.tooDeep) result = {AnyType, std::nullopt, {}, true};
                else if (left.value && right.value) {
                    if (isError(left) || isError(right)) {
                        result = errors.error(QString());
                    } else {
                        const std::optional<QString> first = joined(*left.value);
                        const std::optional<QString> second = joined(*right.value);
                        if (first && second) {
                            if (!m_budget.Join(first->size() + second->size())) return {};
                            result.value = textCell(*first + *second);
                        } else {
                            result.unsure = true;
                        }
                    }
                } else {
                    result.unsure = left.unsure || right.unsure;
                }
                push(result);
                break;
            }
            case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: {   // comparisons
                const Operand rightRef = pop();
                const Operand left = read(pop(), at, arrayAt);
                const Operand right = read(rightRef, at, arrayAt);
                errors.meet(left);
                errors.meet(right);
                push(compare(base, left, right, errors));
                break;
            }
            case 0x0F: case 0x10: case 0x11:   // intersection, union, range
                pop();
                pop();
                stack.push_back({});
                break;
            case 0x12: {   // unary +: its operand as it is, a text "00123" too
                const Operand operand = read(pop(), at, arrayAt);
                push(operand);
                break;
            }
            case 0x13: case 0x14: {   // unary -, percent
                const Operand reference = pop();
                const Operand operand = read(reference, at, arrayAt);
                errors.meet(operand);
                Operand result = arithmetic(base, operand, {}, errors);
                // A truth value a cell holds negated shows as a number.
                if (reference.range && result.shown == Shown::Truth) result.shown = Shown::Plain;
                push(result);
                break;
            }
            case 0x15: break;                 // parentheses
            case 0x16: stack.push_back({}); break;   // a missing argument
            case 0x17: {   // a text
                const int count = u8(tokens, i);
                const bool wide = u8(tokens, i + 1) & 0x01;
                i += 2;
                QString text;
                for (int c = 0; c < count; ++c, i += wide ? 2 : 1) text += wide ? QChar(u16(tokens, i)) : QChar(u8(tokens, i));
                if (i > tokens.size()) return {};
                stack.push_back({TextType, textCell(text), {}});
                break;
            }
            case 0x19: {   // attributes: a SUM of one argument, CHOOSE's jumps; the others leave the stack
                const quint8 flags = u8(tokens, i);
                if (flags & 0x04) i += 2 * (u16(tokens, i + 1) + 1);
                if ((flags & 0x10) && !stack.empty()) {
                    const std::vector<Operand> args{pop()};
                    std::optional<Operand> sum = call(4, args, at, arrayAt, errors);
                    push(sum ? *sum : Operand{NumberType, std::nullopt, {}});
                }
                i += 3;
                break;
            }
            case 0x1C: push({ErrorType, errorCell(errorText(u8(tokens, i))), {}}); i += 1; break;
            case 0x1D: stack.push_back({BoolType, boolCell(u8(tokens, i) != 0), {}}); i += 1; break;
            case 0x1E: stack.push_back({NumberType, numberCell(u16(tokens, i)), {}}); i += 2; break;
            case 0x1F: stack.push_back({NumberType, numberCell(f64(tokens, i)), {}}); i += 8; break;
            case 0x20: stack.push_back({}); i += 7; break;   // an array of constants
            case 0x21:    // a function of fixed arguments
            case 0x22: {  // a function given its count of arguments
                int count = 0;
                if (base == 0x22) count = u8(tokens, i++) & 0x7F;
                const int number = u16(tokens, i) & 0x7FFF;
                i += 2;
                const std::optional<FunctionInfo> info = functionInfo(number);
                if (base == 0x21) {
                    if (!info || info->arguments < 0) return {};   // its arguments are unknown: so is all the rest
                    count = info->arguments;
                }
                if (stack.size() < static_cast<std::size_t>(count)) return {};
                // A count of arguments the function does not take makes the
                // whole formula the spreadsheet's error, whatever else it holds.
                if (const std::optional<QString> wrong = argumentCountError(number, count))
                    return {ErrorType, errorCell(*wrong), {}};
                std::vector<Operand> args(static_cast<std::size_t>(count));
                int types = 0;
                for (int a = count - 1; a >= 0; --a) {
                    args[static_cast<std::size_t>(a)] = pop();
                    const Operand& argument = args[static_cast<std::size_t>(a)];
                    if (a > 0) types |= argument.range ? AnyType : argument.types;
                }
                if (info && info->types == 0 && count == 2) types |= BoolType;   // IF without its else
                if (number == 10) {   // NA()
                    push({ErrorType, errorCell(QStringLiteral("#N/A")), {}});
                    break;
                }
                if (std::optional<Operand> known = call(number, args, at, arrayAt, errors)) {
                    push(std::move(*known));
                    break;
                }
                stack.push_back({!info ? AnyType : info->types != 0 ? info->types : types ? types : AnyType, std::nullopt, {}});
                break;
            }
            case 0x24: {   // a cell
                const quint16 flags = u16(tokens, i + 2);
                stack.push_back({AnyType, std::nullopt, Range{sheet, u16(tokens, i) + 1, u16(tokens, i) + 1, (flags & 0x3FFF) + 1, (flags & 0x3FFF) + 1}});
                i += 4;
                break;
            }
            case 0x2C: {   // a cell relative to the formula's
                const quint16 flags = u16(tokens, i + 2);
                const bool was = shared;
                shared = true;
                const int row = rowOf(u16(tokens, i), flags);
                const int col = colOf(flags);
                shared = was;
                stack.push_back({AnyType, std::nullopt, Range{sheet, row, row, col, col}});
                i += 4;
                break;
            }
            case 0x25: {   // a range
                const quint16 c1 = u16(tokens, i + 4), c2 = u16(tokens, i + 6);
                stack.push_back({AnyType, std::nullopt, Cornered({sheet, u16(tokens, i) + 1, u16(tokens, i + 2) + 1, (c1 & 0x3FFF) + 1, (c2 & 0x3FFF) + 1})});
                i += 8;
                break;
            }
            case 0x2D: stack.push_back(areaAt(sheet, i, true)); i += 8; break;   // a range relative to the formula's cell
            case 0x3A: {   // a cell of a sheet
                const int on = sheetOf(i);
                if (on < 0) return {};
                Operand cell = areaAt(on, i + 2, false);
                const quint16 flags = u16(tokens, i + 4);
                cell.range->firstRow = cell.range->lastRow = rowOf(u16(tokens, i + 2), flags);
                cell.range->firstCol = cell.range->lastCol = colOf(flags);
                stack.push_back(cell);
                i += 6;
                break;
            }
            case 0x3B: {   // a range of a sheet
                const int on = sheetOf(i);
                if (on < 0) return {};
                stack.push_back(areaAt(on, i + 2, false));
                i += 10;
                break;
            }
            case 0x23: stack.push_back({}); i += 4; break;                      // a name
            case 0x39: stack.push_back({}); i += 6; break;                      // a name of another book
            case 0x2A: stack.push_back({ErrorType, std::nullopt, {}}); i += 4; break;   // deleted references
            case 0x2B: stack.push_back({ErrorType, std::nullopt, {}}); i += 8; break;
            case 0x3C: stack.push_back({ErrorType, std::nullopt, {}}); i += 6; break;
            case 0x3D: stack.push_back({ErrorType, std::nullopt, {}}); i += 10; break;
            case 0x26: case 0x27: case 0x28: i += 6; break;   // what a reference expression holds: its tokens follow
            case 0x29: case 0x2E: case 0x2F: i += 2; break;
            default: return {};
            }
        }
        if (stack.size() != 1) return {};
        Operand result = read(stack.front(), at, arrayAt);
        if (stack.front().range && !result.value) result.types = AnyType;
        // A reference to an empty cell gives the number 0.
        if (result.value && result.value->kind == WorkbookCell::Kind::Empty) return {NumberType, numberCell(0), {}};
        return result;
    }

    const Scan& m_scan;
    ReadBudget& m_budget;
    const bool m_placeholders;
    std::map<std::tuple<int, int, int>, Operand> m_done;
    std::optional<std::tuple<int, int, int>> m_refusedSeen;
    // The xf of the first number of a format of its own a formula reads
    // (Operand::formattedFrom).
    std::optional<int> m_formattedSeen;
    std::set<std::tuple<int, int, int>> m_busy;
};

// An Office file saved with a password to open: its package encrypted in
// an OLE file.
bool isEncryptedPackage(const CompoundFile& compound)
{
    return !compound.stream(QStringLiteral("EncryptionInfo")).isEmpty();
}

} // namespace

bool Workbook::EncryptedPackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.peek(8).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) return false;
    file.close();
    ReadBudget budget(path);
    return isEncryptedPackage(CompoundFile(path, budget));
}

bool Workbook::readXls(QString& reason, const Options& options)
{
    const QString& path = m_path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = NotOpened(path);
        return false;
    }
    // Excel 2.1 to 4.0 kept a worksheet alone, no compound file: its BOF first.
    if (const quint16 first = u16(file.read(2), 0); first == 0x0009 || first == 0x0209 || first == 0x0409) {
        reason = OlderFormat(path);
        return false;
    }
    file.close();
    // The compound file's tables are held until the workbook stream's
    // records are read; the stream is read from the file as they are.
    std::optional<CompoundFile> compound(std::in_place, path, m_budget);
    const qint64 tablesHeld = compound->held();
    if (m_budget.Spent()) {
        reason = m_budget.Refusal();
        return false;
    }
    StreamBytes stream = compound->stream(QStringLiteral("Workbook"));
    // A workbook saved with a password to open reads as nothing but noise.
    if (isEncryptedPackage(*compound)) {
        reason = Protected();
        return false;
    }
    if (compound->damaged()) {
        reason = Damaged(path);
        return false;
    }
    // Excel 5.0 and 95 (BIFF5 and BIFF7) keep their texts in the machine's
    // code page and their records otherwise: refused, naming what to do.
    const bool biff8 = u16(stream, 0) == 0x0809 && u16(stream, 4) == 0x0600;
    if (!biff8 && ((stream.isEmpty() && !compound->stream(QStringLiteral("Book")).isEmpty()) || u16(stream, 0) == 0x0809)) {
        reason = OlderFormat(path);
        return false;
    }
    if (!biff8) {
        reason = Damaged(path);
        return false;
    }
    compound.reset();
    const qint64 streamSize = stream.size();
    Scan scan = scanSheets(stream, m_budget, options.progress);
    stream = StreamBytes();
    m_budget.Release(tablesHeld);
    if (m_budget.Spent()) {
        reason = m_budget.Refusal();
        return false;
    }
    if (scan.encrypted) {
        reason = Protected();
        return false;
    }
    if (scan.damaged) {
        reason = Damaged(path);
        return false;
    }
    std::vector<SheetRecord>& records = scan.sheets;
    // A sheet that declares a size beyond the format, or holds a cell beyond
    // it, is refused before any reading. The format cannot name such a cell
    // (no program writes one): the file is damaged, and no cell outside the
    // sheet is named.
    for (const SheetRecord& r : records) {
        if (!r.worksheet) continue;
        // A formula is a cell too, also one held by its record alone (its
        // result the empty text, worked out when read).
        const bool beyond = r.rows > unsigned(XlsRows) || r.columns > unsigned(XlsColumns)
            || std::any_of(r.cells.begin(), r.cells.end(), [](const XlsCell& cell) { return cell.Col() > XlsColumns; })
            || std::any_of(r.formulas.begin(), r.formulas.end(), [](const auto& formula) { return formula.first.second > XlsColumns; });
        if (beyond) {
            reason = Damaged(path);
            return false;
        }
    }

    FormulaReader formulas(scan, m_budget);
    m_xfFormats = scan.formats.ofXf;
    m_date1904 = scan.formats.date1904;
    // Without formulas no cell is read again from the records: each sheet's
    // pass to the workbook as they are, never held twice.
    const bool formulaFree = std::all_of(records.begin(), records.end(), [](const SheetRecord& r) { return r.formulas.empty(); });
    int worked = 0;   // formulas worked out, the progress told every thousand
    for (std::size_t index = 0; index < records.size(); ++index) {
        SheetRecord& record = records[index];
        if (!record.worksheet) continue;
        Sheet& sheet = m_sheets.emplace_back();
        sheet.name = record.name;
        // The cells kept: in the rows and columns read, not empty as shown,
        // a formula's cell read as the formula gives it (below).
        const auto dropped = [&](const XlsCell& cell) {
            return cell.Row() < m_firstRow || cell.Col() > m_lastCol
                || (!record.formulas.empty() && record.formulas.contains({cell.Row(), cell.Col()}))
                || scan.formats.shown(valueOf(cell, scan.texts), cell.xf).IsEmpty();
        };
        if (formulaFree) {
            const std::size_t scanned = record.cells.size();
            std::erase_if(record.cells, dropped);
            m_budget.Release(HeldCost * static_cast<qint64>(scanned - record.cells.size()));
            sheet.cells = std::move(record.cells);
            sheet.cells.shrink_to_fit();
        } else {
            sheet.cells.reserve(record.cells.size() + record.formulas.size());
            std::copy_if(record.cells.begin(), record.cells.end(), std::back_inserter(sheet.cells),
                         [&](const XlsCell& cell) { return !dropped(cell); });
        }
        // A formula's result as worked out again where the record keeps a
        // number, held as it reads.
        const auto formulasFrom = static_cast<std::ptrdiff_t>(sheet.cells.size());
        for (const auto& [at, formula] : record.formulas) {
            if (at.first < m_firstRow || at.second > m_lastCol) continue;
            if (options.progress && ++worked % 1024 == 0 && !options.progress(streamSize, streamSize)) m_budget.Stop();
            WorkbookCell result = formulas.Read(static_cast<int>(index), at);
            if (m_budget.Spent()) {
                reason = m_budget.Refusal();
                return false;
            }
            // An empty text is an empty cell; one of spaces the text it is.
            if (result.kind == WorkbookCell::Kind::Empty || (result.kind == WorkbookCell::Kind::Text && result.text.isEmpty())) continue;
            XlsCell cell;
            cell.at = XlsCell::Place(at.first, at.second);
            cell.kind = result.kind;
            cell.result = true;
            cell.text = static_cast<std::uint32_t>(m_xlsResults.size());
            m_xlsResults.push_back(std::move(result));
            sheet.cells.push_back(cell);
        }
        std::inplace_merge(sheet.cells.begin(), sheet.cells.begin() + formulasFrom, sheet.cells.end(),
                           [](const XlsCell& a, const XlsCell& b) { return a.at < b.at; });
        const qint64 copied = formulaFree ? 0 : HeldCost * formulasFrom;
        if (!m_budget.Hold(copied + (HeldCost + ResultCost) * (static_cast<qint64>(sheet.cells.size()) - formulasFrom))) {
            reason = m_budget.Refusal();
            return false;
        }
        int rows = 0;
        for (std::size_t i = 0; i < sheet.cells.size(); ++i)
            if (i == 0 || sheet.cells[i].Row() != sheet.cells[i - 1].Row()) ++rows;
        sheet.rowCount = rows;
        sheet.lastRow = sheet.cells.empty() ? 0 : sheet.cells.back().Row();
    }
    // The texts the cells hold, read as each cell is.
    m_xlsTexts = std::move(scan.texts);
    m_xlsTexts.squeeze();
    return true;
}

std::vector<std::unordered_map<std::uint64_t, WorkbookCell>> Workbook::workOut(FormulaCells cells, const std::vector<NumberFormat>& formats,
                                                                                bool date1904, const ReadBudget& budget,
                                                                                bool resultsKept)
{
    // The cells as an .xls's records would hold them: every sheet listed
    // by its place (a reference to another sheet names it so), no result
    // kept for any formula given.
    Scan scan;
    scan.autoFormats = true;
    scan.formats.ofXf = formats;
    scan.formats.date1904 = date1904;
    scan.texts = std::move(cells.texts);
    for (FormulaCells::Sheet& sheet : cells.sheets) {
        scan.externSheets.push_back(static_cast<int>(scan.sheets.size()));
        SheetRecord& record = scan.sheets.emplace_back();
        record.name = sheet.name;
        record.cells = std::move(sheet.cells);
        settle(record.cells);
        for (FormulaCells::Formula& formula : sheet.formulas) {
            // A 0 or an empty text of a workbook that keeps no result is
            // no result at all.
            if (formula.mayBePlaceholder && !resultsKept) formula.kept.reset();
            record.formulas[{formula.row, formula.col}] = {formula.xf, 0, std::move(formula.tokens), false, std::move(formula.kept),
                                                           formula.mayBePlaceholder && resultsKept};
        }
    }
    std::vector<std::unordered_map<std::uint64_t, WorkbookCell>> worked(scan.sheets.size());
    // Worked out within what the budget leaves, on a budget of their own:
    // a workbook of more formulas than it allows is read as before, its
    // results not kept refused and those kept read, never refused whole.
    ReadBudget within = budget;
    FormulaReader reader(scan, within);
    for (std::size_t index = 0; index < scan.sheets.size(); ++index) {
        for (const auto& [at, formula] : scan.sheets[index].formulas) {
            if (formula.tokens.isEmpty()) continue;
            WorkbookCell cell = reader.Read(static_cast<int>(index), at);
            if (within.Spent()) return worked;
            // A result kept is read as kept unless the formula gives another.
            if (formula.kept && !formula.mayBePlaceholder) {
                if (cell.result != WorkbookCell::Result::Kept) worked[index].emplace(XlsCell::Place(at.first, at.second), std::move(cell));
                continue;
            }
            if (cell.result != WorkbookCell::Result::Kept) continue;
            // An empty text worked out: the cell is empty, as the sheet shows
            // it. One of spaces is the text it is.
            if (cell.kind == WorkbookCell::Kind::Text && cell.text.isEmpty()) cell = WorkbookCell();
            worked[index].emplace(XlsCell::Place(at.first, at.second), std::move(cell));
        }
    }
    return worked;
}

WorkbookCell Workbook::xlsCell(const XlsCell& cell) const
{
    if (cell.result) return m_xlsResults[cell.text];
    return shownThrough(valueOf(cell, m_xlsTexts), cell.xf, m_xfFormats, m_date1904);
}

} // namespace stockload
