#pragma once
// A spreadsheet workbook: its worksheets in the workbook's order, each read
// as a stream of the rows that hold a value in the columns and rows the
// reader keeps. Opening reads every sheet once for its size (the row
// count, the last row); the rows of an .xlsx are then read from the file
// again, one by one, when they are asked for, so the memory of a full sheet
// is that of a short one (beside the shared strings, held from opening on).
// Only the cells of sheets that fit in a few megabytes all told are held
// from that first reading, compact, and given again from memory: a
// workbook of a few thousand parts is read once.
// .xlsx files (and .xlsm, whose macros are never run) are read with QuaZip
// and a streaming XML reader (shared and inline strings, numbers, booleans,
// error values, formulas' cached results), .xls files of Excel 97 to 2003
// (BIFF8, at most 65,536 rows) from the compound file's own records (shared
// and formatted texts, numbers, formulas' results, booleans, error values,
// cells' formats; an older workbook is refused, naming its format); their
// kept cells are held from opening on, small, each shown through its
// format as it is read (the file itself is never held). A number reads as
// its format shows it (a date as the date's text), and a text through its
// format's text section, from either format. Chart, dialog and macro sheets
// are not listed: only worksheets hold parts.

#include "tools/stockload/NumberFormat.h"
#include "tools/stockload/ReadBudget.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace stockload {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    // Text: the text; Error: its code ("#N/A"); Boolean: "TRUE" / "FALSE" as the sheet shows it;
    // Number: the number as its cell's format shows it, empty for the
    // general format or a code that cannot be shown.
    QString text;
    double number = 0;   // Number: the value; Boolean: 1 or 0
    // A formula's result the workbook does not keep (an .xls LibreOffice
    // wrote keeps a text result as the number 0, one xlwt wrote the empty
    // text for every formula; an .xlsx a script wrote keeps no result at
    // all, or a 0 with the request to work every formula out on opening,
    // and so do the cells an array formula fills there): Missing for a
    // formula whose result is a text or is not there, Doubtful for a
    // kept result that may be a writer's placeholder (a 0 or an empty text a
    // library leaves, any result in a file whose writer worked nothing out)
    // and that this reader cannot work out. The number is then the cached
    // one (0 where there is none), never the sheet's value.
    enum class Result { Kept, Missing, Doubtful };
    Result result = Result::Kept;
    // Doubtful for the result of a formula that uses another cell whose
    // result was refused: that cell (its sheet's name, row and column from 1).
    QString dependsSheet;
    int dependsRow = 0;
    int dependsCol = 0;
    // Number and Text: the code of its number format when this reader
    // cannot show the value through it (the text is then the plain
    // number's, or the text as typed).
    QString unshown;
    // Text: the text as typed where its format shows it otherwise (the text
    // is then as shown: PN-ABC for ABC through "PN-"@); empty where the two
    // are one.
    QString typed;

    // The value as text: a number as its format shows it (in the general
    // format its plain form, a whole number without ".0" or an exponent),
    // any other kind its text.
    QString Text() const;
    // The value itself: a text as typed, whatever its format shows.
    QString Typed() const { return kind == Kind::Text && !typed.isEmpty() ? typed : Text(); }
    // True for an empty cell and for a text cell holding no more than
    // blanks (spaces of any width, the no-break and the ideographic one,
    // tabs and line breaks): the sheet shows it empty.
    bool IsEmpty() const;
};

// A row's cells from column 1 up to its last one holding a value: a column
// beyond its end is empty.
using WorkbookRow = std::vector<WorkbookCell>;

// The plain text of a number: whole numbers in full digits (up to 2^53,
// where a double still holds every digit), others in the general format.
QString NumberText(double value);

// A number cell as its format shows it: a date or time as its text, any
// other number with the text its code shows; a number whose code this
// reader cannot show keeps the code in `unshown`.
WorkbookCell NumberCell(double value, const NumberFormat& format, bool date1904);
// A text cell as its format shows it, through the format's text section; a
// text whose section this reader cannot show keeps the code in `unshown`.
// The empty text stays empty: the cell counts as empty whatever its format.
WorkbookCell TextCell(QString text, const NumberFormat& format);

// An .xls cell as its record holds it, before its format shows it: a
// number (a truth value's 1 or 0, an error's code) or a text by its index
// among the workbook's texts, with its cell format; or a formula's result as
// worked out, by its index among the results. Small: a large workbook holds
// a million, each shown as it is read.
struct XlsCell {
    std::uint64_t at = 0;   // Place(row, col): in order by row, then column
    double number = 0;
    std::uint32_t text = 0;
    std::int32_t xf = -1;   // -1 for none
    WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
    bool result = false;

    static std::uint64_t Place(int row, int col) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
    }
    int Row() const { return static_cast<int>(at >> 32); }
    int Col() const { return static_cast<int>(at & 0xFFFFFFFFu); }
};

// An .xlsx cell as the first reading gave it, held compact: its texts by
// their places in the sheet's own text list (NoText for none).
struct HeldCell {
    static constexpr std::uint32_t NoText = 0xFFFFFFFFu;
    std::uint64_t at = 0;   // XlsCell::Place(row, col)
    double number = 0;
    std::uint32_t text = NoText;
    std::uint32_t unshown = NoText;
    std::uint32_t typed = NoText;
    WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
    WorkbookCell::Result result = WorkbookCell::Result::Kept;
    int Row() const { return static_cast<int>(at >> 32); }
    int Col() const { return static_cast<int>(at & 0xFFFFFFFFu); }
};

// Texts end to end in one buffer, each by its place in the order they were
// added: a text apiece would cost several times its characters, and a
// large workbook holds hundreds of thousands.
class TextList {
public:
    void push_back(QStringView text) {
        m_all += text;
        m_ends.push_back(m_all.size());
    }
    std::size_t size() const { return m_ends.size(); }
    // The text at a place below size().
    QString operator[](std::size_t index) const {
        const qsizetype begin = index == 0 ? 0 : m_ends[index - 1];
        return m_all.mid(begin, m_ends[index] - begin);
    }
    // Gives back what growing left spare, once every text is in.
    void squeeze() {
        m_all.squeeze();
        m_ends.shrink_to_fit();
    }

private:
    QString m_all;
    std::vector<qsizetype> m_ends;   // where each text ends in m_all
};

// An .xlsx workbook's cells as its formulas read them, gathered at opening:
// each cell's value as kept (a text by its place in `texts`), and each
// formula by its tokens (FormulaTokens), for the .xls reader's evaluator
// to work out where the workbook keeps no result, and to check the result
// it keeps otherwise.
struct FormulaCells {
    struct Formula {
        int row = 0;
        int col = 0;
        int xf = -1;
        QByteArray tokens;
        // The result the workbook keeps as the sheet's (its value as a
        // cell holds it), checked against the formula worked out.
        std::optional<WorkbookCell> kept;
        // The kept result is a 0 or an empty text a writer may have left
        // for it: worked out where the formula can be, else read as kept
        // when the workbook evidently keeps its results.
        bool mayBePlaceholder = false;
    };
    struct Sheet {
        QString name;
        std::vector<XlsCell> cells;
        std::vector<Formula> formulas;
    };
    std::vector<Sheet> sheets;   // in the workbook's order
    TextList texts;
    qint64 held = 0;   // what the cells and formulas take
};

class Workbook {
public:
    // The formats' own sheet sizes: a reference beyond them is refused.
    static constexpr int XlsxRows = 1048576;
    static constexpr int XlsxColumns = 16384;
    static constexpr int XlsRows = 65536;
    static constexpr int XlsColumns = 256;

    // What an .xlsx package may unpack to at most: a larger one (a zip
    // bomb: a few megabytes that unpack to gigabytes) is refused before
    // anything of it is unpacked. A full sheet of parts stays well below.
    static constexpr qint64 MaxUnpacked = qint64(1) << 30;
    // What the cells an .xlsx's first reading holds may take all told: a
    // few thousand part rows.
    static constexpr qint64 HeldXlsxBytes = qint64(4) << 20;

    struct Options {
        int firstRow = 1;            // the rows kept: firstRow on (a heading above is passed over)
        int lastCol = XlsxColumns;   // the columns kept: 1 to lastCol
        qint64 maxUnpacked = MaxUnpacked;
        // What the cells of an .xlsx's first reading may take all told to
        // be held and given again from memory (0: every sheet is read again).
        qint64 heldXlsx = HeldXlsxBytes;
        // Told now and then how many of the bytes to read have been read;
        // false ends the reading (the clerk leaves): nothing is opened.
        std::function<bool(qint64 done, qint64 total)> progress;
    };

    // Opens a workbook file (.xls, or .xlsx and .xlsm, any letter case) as
    // what it holds, whichever of the three it is named, reading every
    // sheet through once. Nothing, with the reason in
    // `reason`, when the file cannot be read.
    static std::optional<Workbook> Open(const QString& path, QString& reason);
    static std::optional<Workbook> Open(const QString& path, QString& reason, const Options& options);
    // The refusal of a package that unpacks beyond the bound, naming its file.
    static QString TooLarge(const QString& path, qint64 maxUnpacked);
    // The refusal of a workbook that is no longer the one opened, naming its file.
    static QString Changed(const QString& path);
    // The refusal of a workbook saved with a password to open.
    static QString Protected();
    // The refusal of a file that cannot be opened for reading, naming it:
    // one that is not there, or one that is there but not to be read.
    static QString NotOpened(const QString& path);

    // True for an .xlsx (or .xlsm) workbook, false for an .xls one.
    bool IsXlsx() const { return m_xlsx; }
    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    QString SheetName(int index) const { return m_sheets.at(static_cast<std::size_t>(index)).name; }
    // The index of the worksheet of that name, -1 when there is none.
    int SheetIndex(const QString& name) const;
    int LastRow(int index) const { return m_sheets.at(static_cast<std::size_t>(index)).lastRow; }
    // The number of rows holding a kept value.
    int RowCount(int index) const { return m_sheets.at(static_cast<std::size_t>(index)).rowCount; }

    // Reads a sheet's rows holding a kept value in their order, from the
    // file again or from the cells held: `each` takes each row's number and
    // cells, and stops the reading by returning false. True when every row
    // was read or `each` stopped; false with the reason when the file is no
    // longer the one opened (changed, moved or removed: Changed) or no
    // longer reads. `progress`, where given, is told now and then how many
    // of the bytes to read again have been read, also where no row comes
    // for long (a sheet read from the file again); false ends the reading
    // (the clerk leaves): false, with the refusal saying it was ended.
    bool ReadRows(int index, QString& reason, const std::function<bool(int row, const WorkbookRow& cells)>& each,
                  const std::function<bool(qint64 done, qint64 total)>& progress = {}) const;
    // True while the file is as it was when opened; false with Changed.
    bool Unchanged(QString& reason) const;

    // "A" for column 1, "XFD" for column 16,384.
    static QString ColumnName(int col);
    // The refusal of a damaged workbook, naming its file. A file naming a
    // cell beyond its format's sheet is damaged (no program writes one), in
    // either format: it is refused so, and the cell it names never shown.
    static QString Damaged(const QString& path);

private:
    struct Sheet {
        QString name;
        QString part;      // .xlsx: the sheet's part in the package
        // .xlsx: the earlier sheet listing the same part, whose reading this
        // one shares (-1 for none): a part is read once however often listed.
        int sameAs = -1;
        int lastRow = 0;   // last row holding a kept value, 0 for none
        int rowCount = 0;  // rows holding a kept value
        // .xls: the kept cells in their order, each place once.
        std::vector<XlsCell> cells;
        // .xlsx: the kept cells of the first reading and their texts, while
        // the sheets' together stay within Options::heldXlsx (see holdRow).
        bool held = false;
        std::vector<HeldCell> heldCells;
        TextList heldTexts;
    };
    // Adds a row of the first reading to the sheet's held cells, drawing
    // what they take from `room`; false once there is no room left.
    static bool holdRow(Sheet& sheet, int row, const WorkbookRow& cells, qint64& room);

    // Each format's reader; false with a reason when the file cannot be read.
    bool readXlsx(QString& reason, const Options& options);
    bool readXls(QString& reason, const Options& options);
    // True for an OLE file holding an encrypted package (an .xlsx with a password to open).
    static bool EncryptedPackage(const QString& path);
    // A sheet's rows through `each` (see ReadRows), from the package or the cells held.
    bool readXlsxRows(const Sheet& sheet, QString& reason, const std::function<bool(int, const WorkbookRow&)>& each,
                      const std::function<bool(qint64, qint64)>& progress) const;
    bool readHeldRows(const Sheet& sheet, const std::function<bool(int, const WorkbookRow&)>& each) const;
    static bool readHeldXlsxRows(const Sheet& sheet, const std::function<bool(int, const WorkbookRow&)>& each);
    // Held cells (in their order by row, then column) given as rows, each
    // cell as `show` makes it: from the cells held, not by counting up to
    // the last row, as a sheet may hold a single cell far down.
    template <class Cell, class Show>
    static bool readHeld(const std::vector<Cell>& cells, Show show, const std::function<bool(int, const WorkbookRow&)>& each)
    {
        WorkbookRow row;
        for (std::size_t i = 0; i < cells.size();) {
            const int number = cells[i].Row();
            row.clear();
            for (; i < cells.size() && cells[i].Row() == number; ++i) {
                const int col = cells[i].Col();
                row.resize(static_cast<std::size_t>(col));
                row[static_cast<std::size_t>(col - 1)] = show(cells[i]);
            }
            if (!each(number, row)) return true;
        }
        return true;
    }
    // The formulas of an .xlsx whose results it does not keep, worked out
    // by the .xls reader's evaluator where it can, and those whose kept
    // result the evaluator does not give, refused: for each sheet, such
    // cells by their places (XlsCell::Place), each as it reads.
    // `resultsKept`: the workbook keeps the results its writer worked out,
    // so a kept 0 or empty text that cannot be worked out reads as kept.
    static std::vector<std::unordered_map<std::uint64_t, WorkbookCell>> workOut(FormulaCells cells, const std::vector<NumberFormat>& formats,
                                                                                bool date1904, const ReadBudget& budget,
                                                                                bool resultsKept);
    // An .xls cell as it reads: shown through its format, or the result held.
    WorkbookCell xlsCell(const XlsCell& cell) const;
    // The file as it stood when opened.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        QDateTime metadataChanged;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);

    QString m_path;
    Stamp m_stamp;
    // What reading the file may still cost; opening draws on it.
    ReadBudget m_budget;
    bool m_xlsx = false;
    std::vector<Sheet> m_sheets;
    int m_firstRow = 1;
    int m_lastCol = XlsxColumns;
    qint64 m_maxUnpacked = MaxUnpacked;
    // .xlsx: the shared strings.
    TextList m_strings;
    // .xls: the texts its cells hold, and its formulas' results.
    TextList m_xlsTexts;
    std::vector<WorkbookCell> m_xlsResults;
    // What each cell format shows of a number, and the workbook's epoch.
    std::vector<NumberFormat> m_xfFormats;
    bool m_date1904 = false;
    // .xlsx: the workbook asks for a full calculation on opening.
    bool m_fullCalcOnLoad = false;
    // .xlsx: its writer worked no formula out (it kept a placeholder).
    bool m_unworked = false;
    // .xlsx: its calculation settings are no spreadsheet's that keeps every
    // result as worked out (Excel writes the number of its calculation
    // engine; LibreOffice and Gnumeric, also converting a workbook they did
    // not work out, write none).
    bool m_noCalcId = false;
    // .xlsx: for each sheet, the results it does not keep, worked out (workOut).
    std::vector<std::unordered_map<std::uint64_t, WorkbookCell>> m_worked;
};

} // namespace stockload
