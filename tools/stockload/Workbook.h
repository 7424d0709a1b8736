#pragma once
// A spreadsheet workbook read into memory: its worksheets in the
// workbook's order, each with the values of its cells (of the columns the
// reader asks for: the others are passed over as the rows stream by).
// .xlsx files are read with QuaZip and a streaming XML reader (shared and
// inline strings, numbers, booleans, error values), .xls files with
// freexl. Chart, dialog and macro sheets are not listed: only worksheets
// hold parts.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace stockload {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    QString text;        // Text: the text; Error: its code ("#N/A"); Boolean: "True" / "False"
    double number = 0;   // Number: the value; Boolean: 1 or 0

    // The value as text: a number in its plain form (a whole number without
    // ".0" or an exponent), any other kind its text.
    QString Text() const;
    // True for an empty cell and for a text cell holding the empty text.
    bool IsEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.isEmpty()); }
};

// The plain text of a number: whole numbers in full digits (up to 2^53,
// where a double still holds every digit), others in the general format.
QString NumberText(double value);

class Workbook {
public:
    // The formats' own sheet sizes: a reference beyond them is refused.
    static constexpr int XlsxRows = 1048576;
    static constexpr int XlsxColumns = 16384;
    static constexpr int XlsRows = 65536;
    static constexpr int XlsColumns = 256;

    struct Sheet {
        QString name;
        int lastRow = 0;   // last row holding a cell with a value, 0 for none
        std::unordered_map<std::uint64_t, WorkbookCell> cells;
    };

    // What an .xlsx package may unpack to at most: a larger one (a zip
    // bomb: a few megabytes that unpack to gigabytes) is refused before
    // anything of it is unpacked. A full sheet of parts stays well below.
    static constexpr qint64 MaxUnpacked = qint64(1) << 30;

    struct Options {
        int lastCol = XlsxColumns;   // the columns kept: 1 to lastCol
        qint64 maxUnpacked = MaxUnpacked;
        // Told now and then how many of the bytes to read have been read.
        std::function<void(qint64 done, qint64 total)> progress;
    };

    // Reads the file as its extension says (.xls or .xlsx, any letter case).
    // Nothing, with the reason in `reason`, when the file cannot be read.
    static std::optional<Workbook> Open(const QString& path, QString& reason);
    static std::optional<Workbook> Open(const QString& path, QString& reason, const Options& options);
    // The refusal of a package that unpacks beyond the bound, naming its file.
    static QString TooLarge(const QString& path, qint64 maxUnpacked);

    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    QString SheetName(int index) const { return m_sheets.at(static_cast<std::size_t>(index)).name; }
    // The index of the worksheet of that name, -1 when there is none.
    int SheetIndex(const QString& name) const;
    int LastRow(int index) const { return m_sheets.at(static_cast<std::size_t>(index)).lastRow; }
    // The cell at row and column (both from 1); an empty cell outside the data.
    WorkbookCell Cell(int index, int row, int col) const;
    // The rows, in order, holding a value in one of the columns 1 to lastCol.
    std::vector<int> RowsWithValues(int index, int lastCol) const;

    // "A" for column 1, "XFD" for column 16,384.
    static QString ColumnName(int col);
    // The refusal of a cell beyond the sheet's format, naming sheet and cell.
    static QString BeyondSheet(const QString& sheet, const QString& cell, int rows, int columns);

    // For the readers: a new sheet, and a cell of the last sheet added.
    void AddSheet(const QString& name);
    void SetCell(int row, int col, WorkbookCell cell);

private:
    static std::uint64_t key(int row, int col) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
    }
    // Each format's reader; false with a reason when the file cannot be read.
    bool readXlsx(const QString& path, QString& reason, const Options& options);
    bool readXls(const QString& path, QString& reason);

    std::vector<Sheet> m_sheets;
    int m_lastCol = XlsxColumns;
};

} // namespace stockload
