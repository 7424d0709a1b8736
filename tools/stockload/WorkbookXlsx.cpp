// Workbook: the .xlsx reader (Office Open XML in a zip, through QuaZip).
// Each part is read as a stream: a sheet of many thousand rows is never
// held, neither as a document tree nor as all its cells. Opening reads the
// package's structure, its shared strings and each sheet once for its
// size, holding the cells of small sheets; the rows of the others are read
// from the sheet's part again when asked for.

#include "tools/stockload/Workbook.h"

#include "tools/stockload/FormulaTokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace stockload {

namespace {

struct Relation {
    QString type;
    QString target;   // path inside the package
};

// How much of the package has been unpacked, told to the reader's
// progress every few hundred kilobytes; a progress that says stop ends the
// reading through the budget.
struct Unpacked {
    qint64 total = 0;   // what the package declares for all its parts
    qint64 done = 0;
    qint64 told = 0;
    const std::function<bool(qint64, qint64)>* progress = nullptr;
    ReadBudget* budget = nullptr;

    void add(qint64 bytes) {
        done += bytes;
        if (!progress || !*progress || done - told < (qint64(1) << 18)) return;
        told = done;
        if (!(*progress)(done, total) && budget) budget->Stop();
    }
};

// One part as the XML reader takes it: each block read is counted and
// drawn from the budget, and no token (a text, a tag) is let grow beyond
// it: the XML reader would hold it whole before it is seen. A token ends
// where a tag begins.
class CountedPart final : public QIODevice {
public:
    CountedPart(QIODevice& part, Unpacked& unpacked, ReadBudget& budget)
        : m_part(part), m_unpacked(unpacked), m_budget(budget) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 read = m_part.read(data, maxSize);
        if (read <= 0) return read;
        m_unpacked.add(read);
        // Beyond the budget, or the clerk has ended the reading.
        if (!m_budget.Parse(read) || m_budget.Spent()) return -1;
        for (const char *at = data, *end = data + read; at < end;) {
            const void* tag = std::memchr(at, '<', static_cast<std::size_t>(end - at));
            if (!tag) {
                m_token += end - at;
                break;
            }
            m_token += static_cast<const char*>(tag) - at;
            if (!m_budget.Token(m_token)) return -1;
            m_token = 0;
            at = static_cast<const char*>(tag) + 1;
        }
        return m_budget.Token(m_token) ? read : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& m_part;
    Unpacked& m_unpacked;
    ReadBudget& m_budget;
    qint64 m_token = 0;   // bytes since the last tag began
};

// A part's XML read within the budget: elements nested beyond it, or a
// document type (whose entities may expand without end), end the reading
// with the budget's refusal. Its own skipping and reading of an element's
// text hold nothing beyond the budget either (the XML reader's own recurse
// into each nested element).
class BoundedXml : public QXmlStreamReader {
public:
    BoundedXml(QIODevice* device, ReadBudget& budget) : QXmlStreamReader(device), m_budget(budget) {}
    ReadBudget& budget() { return m_budget; }

    TokenType readNext() {
        const TokenType token = QXmlStreamReader::readNext();
        if (token == StartElement && (!m_budget.Nest(++m_depth) || !m_budget.Element())) refuse();
        else if (token == EndElement) --m_depth;
        else if (token == DTD && !m_budget.DocumentType()) refuse();
        return tokenType();
    }
    bool readNextStartElement() {
        while (readNext() != Invalid) {
            if (isEndElement() || isEndDocument()) return false;
            if (isStartElement()) return true;
        }
        return false;
    }
    void skipCurrentElement() {
        for (int depth = 1; depth > 0 && readNext() != Invalid;) {
            if (isEndElement()) --depth;
            else if (isStartElement()) ++depth;
        }
    }
    // The text of the element begun, its child elements' texts included.
    QString readElementText() {
        QString text;
        for (int depth = 1; depth > 0 && readNext() != Invalid;) {
            if (isEndElement()) --depth;
            else if (isStartElement()) ++depth;
            else if (isCharacters() || isEntityReference()) {
                if (!m_budget.Text(text.size() + this->text().size())) {
                    refuse();
                    break;
                }
                text += this->text();
            }
        }
        return text;
    }

private:
    void refuse() { raiseError(m_budget.Refusal()); }

    ReadBudget& m_budget;
    int m_depth = 0;
};

class Package {
public:
    Package(const QString& path, ReadBudget& budget) : m_zip(path), m_budget(budget) { m_unpacked.budget = &budget; }
    bool open() { return m_zip.open(QuaZip::mdUnzip); }
    QString path() const { return m_zip.getZipName(); }

    // What all parts of the package unpack to, as its directory declares;
    // a part never gives more than its declared size.
    qint64 declaredSize() {
        qint64 total = 0;
        for (const QuaZipFileInfo64& info : m_zip.getFileInfoList64()) total += static_cast<qint64>(info.uncompressedSize);
        return total;
    }
    Unpacked& unpacked() { return m_unpacked; }
    // The last part read was refused as no well-formed XML (not by the
    // reader's own checks nor its budget).
    bool notXml() const { return m_notXml; }
    bool cutShort() const { return m_cutShort; }

    // Streams one part of the package through `read`; false when the part
    // is missing or not well-formed XML.
    template <class Read> bool read(const QString& part, QString& reason, Read readXml) {
        m_notXml = false;
        m_cutShort = false;
        if (!m_zip.setCurrentFile(part, QuaZip::csInsensitive)) {
            reason = QStringLiteral("工作簿缺少部件 ") + part + QStringLiteral("。");
            return false;
        }
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) {
            reason = QStringLiteral("无法读取工作簿部件 ") + part + QStringLiteral("。");
            return false;
        }
        CountedPart counted(file, m_unpacked, m_budget);
        BoundedXml xml(&counted, m_budget);
        readXml(xml);
        if (m_budget.Spent()) {
            reason = m_budget.Refusal();
            return false;
        }
        if (xml.hasError()) {
            m_notXml = xml.error() != QXmlStreamReader::CustomError;
            m_cutShort = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
            // The reader's own refusals say what is wrong in words; the XML
            // parser's do not, and are said here.
            if (xml.error() == QXmlStreamReader::CustomError)
                reason = QStringLiteral("工作簿部件 ") + part + QStringLiteral(" 格式错误：") + xml.errorString();
            else if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                reason = QStringLiteral("工作簿 %1 已损坏：其中的部件 %2 在第 %3 行中断，文件不完整，可能在保存或传送时被截断。")
                             .arg(QFileInfo(path()).fileName(), part)
                             .arg(xml.lineNumber());
            else
                reason = QStringLiteral("工作簿 %1 已损坏：其中的部件 %2 在第 %3 行第 %4 列处内容不合格式。")
                             .arg(QFileInfo(path()).fileName(), part)
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber());
            return false;
        }
        return true;
    }
    bool has(const QString& part) { return m_zip.setCurrentFile(part, QuaZip::csInsensitive); }

    // The relations of a part, by id, with their targets resolved.
    bool relations(const QString& part, QString& reason, QHash<QString, Relation>& out) {
        const int slash = part.lastIndexOf(u'/');
        const QString folder = slash < 0 ? QString() : part.left(slash + 1);
        const QString relsPart = folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
        return read(relsPart, reason, [&](BoundedXml& xml) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("Relationship")) {
                    if (xml.name() != QLatin1String("Relationships")) xml.skipCurrentElement();
                    continue;
                }
                const auto attributes = xml.attributes();
                // A target is a URI: its percent-escapes stand for the
                // characters of the part's name (sheet%31.xml, my%20sheet.xml),
                // and a backslash a Windows program wrote is a slash.
                QString target = QUrl::fromPercentEncoding(attributes.value(QLatin1String("Target")).toUtf8());
                target.replace(u'\\', u'/');
                target = target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
                out.insert(attributes.value(QLatin1String("Id")).toString(),
                           Relation{attributes.value(QLatin1String("Type")).toString(), target});
                xml.skipCurrentElement();
            }
        });
    }

private:
    QuaZip m_zip;
    Unpacked m_unpacked;
    bool m_notXml = false;
    bool m_cutShort = false;
    ReadBudget& m_budget;
};

bool typeIs(const QString& type, QLatin1String last) { return type.endsWith(u'/' + QString(last)); }

// A text as the format writes it: a character XML cannot carry (a control
// character, Excel's carriage return) as the escape _xHHHH_ of its UTF-16
// code, and an underscore that would begin such an escape as _x005F_.
QString Unescaped(QString text)
{
    if (!text.contains(QLatin1String("_x"))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const QStringView digits = QStringView(text).sliced(i + 2, 4);
            if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); })) {
                out += QChar(static_cast<char16_t>(digits.toUShort(nullptr, 16)));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item (<si> or <is>): its <t> runs, without the
// phonetic runs (<rPh>) that only guide the reading.
QString stringItem(BoundedXml& xml)
{
    QString text;
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element) break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("t")) {
            const QString run = xml.readElementText();
            if (!xml.budget().Text(text.size() + run.size())) {
                xml.raiseError(xml.budget().Refusal());
                break;
            }
            text += run;
        } else if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")) {
            xml.skipCurrentElement();
        }
    }
    return Unescaped(std::move(text));
}

// A cell reference read with the sheet's bounds: "BC12" is column 55, row
// 12; a missing part is 0; a part beyond the sheet is Beyond (the digits
// and letters are not read on, so that no count wraps around).
constexpr int Beyond = -1;

// True when the reference is a column's letters and a row's digits and
// nothing else ("C10", not "C10x" or "10").
bool splitReference(QStringView ref, int& col, int& row)
{
    col = 0;
    row = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        if (col == Beyond) continue;
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > Workbook::XlsxColumns || ref[i].unicode() > 'z') col = Beyond;
    }
    const qsizetype letters = i;
    for (; i < ref.size() && ref[i].isDigit(); ++i) {
        if (row == Beyond) continue;
        row = row * 10 + (ref[i].unicode() - '0');
        if (row > Workbook::XlsxRows || ref[i].unicode() > '9') row = Beyond;
    }
    return letters > 0 && i > letters && i == ref.size();
}

// A row number as a row element gives it: 1 to the last row, else Beyond.
int rowNumber(QStringView text)
{
    bool ok = false;
    const qlonglong row = text.toLongLong(&ok);
    return ok && row >= 1 && row <= Workbook::XlsxRows ? static_cast<int>(row) : Beyond;
}

// What a sheet is read with: its name for a refusal, the rows and columns
// kept, the workbook's shared strings.
struct SheetReading {
    QString name;
    int firstRow = 1;
    int lastCol = Workbook::XlsxColumns;
    const TextList* strings = nullptr;
    // What each cell format shows of a number, and the workbook's epoch.
    const std::vector<NumberFormat>* xfFormats = nullptr;
    bool date1904 = false;
    // The workbook asks for every formula to be worked out on opening (as
    // a script's library writes it): a 0 or an empty text it keeps may be
    // the library's placeholder.
    bool fullCalcOnLoad = false;
    // Its writer worked nothing out (it kept a number for a formula giving
    // only a text): no result it keeps is known to be the sheet's.
    bool unworked = false;
    // Set when a sheet shows such a kept number.
    bool* placeholderSeen = nullptr;
    // Set when a sheet keeps a result no writer leaves as a placeholder
    // (a number other than 0, a text, an error) for a formula whose result
    // changes by no more than the cells it reads: its writer kept the
    // results it worked out.
    bool* resultsSeen = nullptr;
    // Its calculation settings name no engine that keeps every result as
    // worked out (LibreOffice's and Gnumeric's, also converting a workbook
    // nobody worked out): a 0 or an empty text it keeps may be a placeholder.
    bool noCalcId = false;
    // Where the sheet's cells go for working its formulas out (none on
    // reading the rows again), and the index of a sheet a reference names.
    FormulaCells* formulaCells = nullptr;
    std::size_t formulaSheet = 0;
    const std::function<int(const QString&)>* sheetOf = nullptr;
};

// What the cells gathered for working formulas out may take at most: a
// sheet of many thousand parts; a larger workbook's formulas whose results
// it does not keep are refused as before.
constexpr qint64 FormulaCellsRoom = qint64(96) << 20;

// An error value's code as the .xls format numbers it.
int errorCode(QStringView text)
{
    static const struct {
        const char* text;
        int code;
    } codes[] = {{"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17}, {"#NAME?", 0x1D}, {"#NUM!", 0x24}};
    for (const auto& c : codes)
        if (text.trimmed().compare(QLatin1String(c.text), Qt::CaseInsensitive) == 0) return c.code;
    return 0x2A;   // #N/A, and any other
}

// True for a formula whose result can only be a text or an error: one
// joining with & outside any parentheses and comparing nothing there, a
// text alone, or a text function (or NA()) around the whole of it. A
// number kept as its result is no result the formula gave: LibreOffice and
// Gnumeric saving a script's workbook they did not work out keep the
// script's 0 (and drop the request to work every formula out on opening).
bool GivesText(QStringView formula)
{
    formula = formula.trimmed();
    if (formula.startsWith(u'=')) formula = formula.mid(1);
    int depth = 0;
    bool join = false;
    bool whole = false;     // the first parenthesis closes at the end
    bool closed = false;    // the first parenthesis has closed
    bool literal = false;   // the formula is one text
    qsizetype open = -1;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            // A text, or a sheet's name; a doubled mark stands for itself.
            const qsizetype start = i;
            for (++i; i < formula.size(); ++i)
                if (formula[i] == c && !(i + 1 < formula.size() && formula[i + 1] == c)) break;
                else if (formula[i] == c) ++i;
            literal = c == u'"' && start == 0 && i == formula.size() - 1;
            continue;
        }
        if (c == u'(' || c == u'{' || c == u'[') {
            if (depth == 0 && open < 0 && c == u'(') open = i;
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            --depth;
            // Only the first parenthesis at the outside counts: in
            // RIGHT(A2,2)/(100) the last one closes another.
            if (depth == 0 && c == u')' && open >= 0 && !closed) {
                whole = i == formula.size() - 1;
                closed = true;
            }
        } else if (depth == 0) {
            if (c == u'&') join = true;
            if (c == u'=' || c == u'<' || c == u'>') return false;
            if (open >= 0) whole = false;
        }
    }
    if (join) return true;
    if (literal) return true;
    if (!whole) return false;
    QStringView name = formula.left(open).trimmed();
    if (name.startsWith(QLatin1String("_xlfn."), Qt::CaseInsensitive)) name = name.mid(6);
    static const char* const texts[] = {"CONCATENATE", "CONCAT", "TEXTJOIN", "UPPER", "LOWER", "PROPER", "TRIM", "CLEAN",
                                        "LEFT", "RIGHT", "MID", "SUBSTITUTE", "REPLACE", "REPT", "TEXT", "CHAR", "FIXED", "DOLLAR", "NA"};
    for (const char* text : texts)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// True for a formula naming a function whose result changes whenever the
// sheet is worked out (the day, a random number, a reference made up of
// texts): a converter that works nothing else out works such a one out.
bool Volatile(QStringView formula)
{
    static const char* const names[] = {"TODAY", "NOW", "RAND", "RANDBETWEEN", "OFFSET", "INDIRECT", "CELL", "INFO"};
    for (const char* name : names) {
        const QLatin1String n(name);
        for (qsizetype at = formula.indexOf(n, 0, Qt::CaseInsensitive); at >= 0;
             at = formula.indexOf(n, at + 1, Qt::CaseInsensitive)) {
            const qsizetype end = at + n.size();
            const bool starts = at == 0 || !(formula[at - 1].isLetterOrNumber() || formula[at - 1] == u'_' || formula[at - 1] == u'.');
            if (starts && end < formula.size() && formula.mid(end).trimmed().startsWith(u'(')) return true;
        }
    }
    return false;
}

// Streams a sheet part through `each`: every row holding a kept value, in
// order, with its cells, as soon as the next row begins. One row at a time
// is held. False with the reason when the part does not read (a reference
// beyond the sheet, rows out of order, a value that is no value); true
// when it was read to its end or `each` stopped it.
// A cell a damaged sheet holds, refused in a clerk's words: the sheet, the
// row and the column, never the file's own text.
QString damagedCell(const Package& package, const QString& sheet, int row, int col, const QString& what)
{
    return QStringLiteral("工作簿 %1 已损坏：工作表“%2”第%3行%4列的单元格%5。请用电子表格程序打开该工作簿，核对后另存一份再导入。")
        .arg(QFileInfo(package.path()).fileName(), sheet, QString::number(row), Workbook::ColumnName(col), what);
}

bool streamSheet(Package& package, const QString& part, const SheetReading& sheet, QString& reason,
                 const std::function<bool(int, const WorkbookRow&)>& each)
{
    QString refusal;
    int lastRow = 0;
    const bool ok = package.read(part, reason, [&](BoundedXml& xml) {
        int row = 0;
        int col = 0;
        int held = 0;      // the row whose cells are held, 0 for none
        WorkbookRow cells;
        // For each kept column, the last row an array formula fills, and how
        // its first cell's result is kept: its cells after the first keep
        // no formula, only a value, which the writer may not have computed.
        std::vector<int> arrayUntil;
        std::vector<WorkbookCell::Result> arrayResult;
        // A formula filled down or across: its first cell's text and place, by its number.
        struct Shared {
            QString text;
            int row = 0;
            int col = 0;
        };
        QHash<QString, Shared> shared;
        // Gathers a cell for working formulas out, while there is room.
        FormulaCells* gathered = sheet.formulaCells;
        const auto gather = [&](qint64 cost) {
            if (!gathered) return false;
            gathered->held += cost;
            if (gathered->held <= FormulaCellsRoom) return true;
            gathered->held = -1;
            gathered = nullptr;
            return false;
        };
        // A formula whose result is kept: its tokens, the value gathered as its result.
        QByteArray keptTokens;
        const auto gatherValue = [&](WorkbookCell::Kind kind, double number, const QString& text, int xf) {
            if (!keptTokens.isEmpty()) {
                if (!gather(keptTokens.size() + qint64(sizeof(FormulaCells::Formula)) + text.size() * qint64(sizeof(QChar)))) return;
                WorkbookCell kept;
                kept.kind = kind;
                kept.number = number;
                kept.text = kind == WorkbookCell::Kind::Boolean ? (number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) : text;
                if (kind == WorkbookCell::Kind::Error) kept.text = text;
                gathered->sheets[sheet.formulaSheet].formulas.push_back({row, col, xf, std::move(keptTokens), std::move(kept)});
                keptTokens.clear();
                return;
            }
            // A cell of the empty text is an empty cell to the sheet's
            // formulas (it adds 0, joins as nothing).
            if (kind == WorkbookCell::Kind::Text && text.isEmpty()) return;
            if (!gather(qint64(sizeof(XlsCell)) + text.size() * qint64(sizeof(QChar)) + qint64(sizeof(qsizetype)))) return;
            XlsCell cell;
            cell.at = XlsCell::Place(row, col);
            cell.kind = kind;
            cell.number = number;
            cell.xf = xf;
            if (kind == WorkbookCell::Kind::Text) {
                gathered->texts.push_back(text);
                cell.text = static_cast<std::uint32_t>(gathered->texts.size() - 1);
            }
            gathered->sheets[sheet.formulaSheet].cells.push_back(cell);
        };
        // Hands the row held on; false when `each` stops the reading.
        auto pass = [&] {
            if (held == 0) return true;
            const int number = held;
            held = 0;
            return each(number, cells);
        };
        // Puts a kept cell at (row, col) of the row held, handing the row
        // before on first; false when the reading stops (`each` stopped it,
        // or the rows are out of order).
        auto add = [&](WorkbookCell cell) {
            if (row != held) {
                // Rows come in order (as every writer writes them): one
                // that goes back cannot be joined to its earlier cells
                // without holding them all.
                if (row < held) {
                    refusal = QStringLiteral("工作表“%1”的第 %2 行出现在第 %3 行之后，行的顺序有误，无法读取该工作簿。")
                                  .arg(sheet.name)
                                  .arg(row)
                                  .arg(held);
                    xml.raiseError(refusal);
                    return false;
                }
                if (!pass()) return false;
                cells.clear();
                held = row;
                lastRow = row;
            }
            if (cells.size() < static_cast<std::size_t>(col)) cells.resize(static_cast<std::size_t>(col));
            cells[static_cast<std::size_t>(col - 1)] = std::move(cell);
            return true;
        };
        while (!xml.atEnd()) {
            xml.readNext();
            // Nothing after the cells is read: what follows them (merged
            // cells, links, drawings) is not parsed.
            if (xml.isEndElement() && xml.name() == QLatin1String("sheetData")) break;
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                if (r.isEmpty()) row = row == Beyond || row >= Workbook::XlsxRows ? Beyond : row + 1;
                else row = rowNumber(r);
                col = 0;
                continue;
            }
            if (xml.name() != QLatin1String("c")) continue;
            // The attributes are let go of before the cell's content is
            // read: held, they would be copied as the reader moves on.
            QString type;
            int style = 0;
            {
                const auto attributes = xml.attributes();
                type = attributes.value(QLatin1String("t")).toString();
                style = attributes.value(QLatin1String("s")).toInt();
                const QStringView ref = attributes.value(QLatin1String("r"));
                int refCol = 0;
                int refRow = 0;
                const bool wellFormed = splitReference(ref, refCol, refRow);
                const int rowElement = row;
                col = refCol != 0 ? refCol : (col == Beyond || col >= Workbook::XlsxColumns ? Beyond : col + 1);
                if (refRow != 0) row = refRow;
                // A reference beyond the sheet refuses the workbook as damaged:
                // counted on, it would wrap around or keep the reader busy for long.
                if (row == Beyond || col == Beyond) {
                    refusal = Workbook::Damaged(package.path());
                    xml.raiseError(refusal);
                    return;
                }
                // One that is no cell's place ("C10x"): the spreadsheet shows
                // no such cell; its value is not read into a cell of its own guess.
                if (!ref.isEmpty() && !wellFormed) {
                    refusal = QStringLiteral("工作簿 %1 已损坏：工作表“%2”第%3行有一个单元格的位置无法识别。请用电子表格程序打开该工作簿，核对后另存一份再导入。")
                                  .arg(QFileInfo(package.path()).fileName(), sheet.name, QString::number(rowElement));
                    xml.raiseError(refusal);
                    return;
                }
            }
            const bool kept = row >= sheet.firstRow && col <= sheet.lastCol;

            QString value;
            QString inlineText;
            bool hasValue = false;
            bool formula = false;
            bool givesText = false;
            QString arrayRef;   // the cells an array formula fills
            QString formulaText;
            QString sharedIndex;   // a formula filled down or across: its number
            bool sharedFirst = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1String("f")) {
                    formula = true;
                    const QXmlStreamAttributes attributes = xml.attributes();
                    if (attributes.value(QLatin1String("t")) == QLatin1String("array"))
                        arrayRef = attributes.value(QLatin1String("ref")).toString();
                    if (attributes.value(QLatin1String("t")) == QLatin1String("shared")) {
                        sharedIndex = attributes.value(QLatin1String("si")).toString();
                        sharedFirst = attributes.hasAttribute(QLatin1String("ref"));
                    }
                    formulaText = xml.readElementText();
                    givesText = GivesText(formulaText);
                } else if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = stringItem(xml);
                    hasValue = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            // How the result is kept. None (as a script's library writes a
            // formula: <f> with no <v>, or an empty one; a number for a
            // formula giving only a text; a text result may be empty, no
            // other can): Missing. One that may be a placeholder (a 0 or an
            // empty text kept with the request to work every formula out, a
            // 0 or an empty text in a cell an array formula fills, anything
            // kept by a writer that worked nothing out): Doubtful. This
            // reader works out no formula of an .xlsx: both refuse the cell.
            const bool text = type == QLatin1String("str") || type == QLatin1String("inlineStr");
            const bool arrayFilled = !formula && static_cast<std::size_t>(col) <= arrayUntil.size()
                && arrayUntil[static_cast<std::size_t>(col - 1)] >= row;
            const bool noText = givesText && (type.isEmpty() || type == QLatin1String("n") || type == QLatin1String("b"));
            // Only a 0 is a writer's placeholder: any other number kept there
            // tells of a formula misread here, not of the workbook.
            if (formula && noText && !value.trimmed().isEmpty() && value.trimmed().toDouble() == 0 && sheet.placeholderSeen)
                *sheet.placeholderSeen = true;
            const bool placeholder = (formula || arrayFilled)
                && ((text && value.isEmpty()) || ((type.isEmpty() || type == QLatin1String("n")) && value.trimmed().toDouble() == 0));
            WorkbookCell::Result result = WorkbookCell::Result::Kept;
            if (formula && (!hasValue || noText || (!text && value.trimmed().isEmpty()))) result = WorkbookCell::Result::Missing;
            else if (formula && (sheet.unworked || ((sheet.fullCalcOnLoad || sheet.noCalcId) && placeholder)))
                result = WorkbookCell::Result::Doubtful;
            else if (arrayFilled) {
                result = arrayResult[static_cast<std::size_t>(col - 1)];
                if (result == WorkbookCell::Result::Kept && (sheet.unworked || placeholder))
                    result = WorkbookCell::Result::Doubtful;
            }
            const bool unkept = result != WorkbookCell::Result::Kept;
            // A 0 or an empty text doubted as a placeholder alone: read as
            // kept where the workbook evidently keeps its results and the
            // formula cannot be worked out.
            const bool mayBePlaceholder = formula && result == WorkbookCell::Result::Doubtful && !sheet.unworked;
            if (formula && !unkept && !placeholder && hasValue && sheet.resultsSeen && !*sheet.resultsSeen) {
                const auto first = sharedIndex.isEmpty() || sharedFirst ? shared.constEnd() : shared.constFind(sharedIndex);
                if (!Volatile(first != shared.constEnd() ? first->text : formulaText)) *sheet.resultsSeen = true;
            }
            if (!arrayRef.isEmpty()) {
                int lastCol = 0;
                int lastRow = 0;
                splitReference(QStringView(arrayRef).mid(arrayRef.indexOf(u':') + 1), lastCol, lastRow);
                const int until = lastCol == Beyond || lastRow == Beyond ? Workbook::XlsxRows : lastRow;
                const int through = std::min(lastCol == Beyond ? Workbook::XlsxColumns : lastCol, sheet.lastCol);
                if (through >= col && static_cast<int>(arrayUntil.size()) < through) {
                    arrayUntil.resize(static_cast<std::size_t>(through));
                    arrayResult.resize(static_cast<std::size_t>(through));
                }
                for (int c = col; c <= through; ++c) {
                    auto& last = arrayUntil[static_cast<std::size_t>(c - 1)];
                    arrayResult[static_cast<std::size_t>(c - 1)] = result;
                    last = std::max(last, until);
                }
            }
            // A filled formula's first cell gives the text of those after
            // it; of two first cells of one number, the first (as the
            // spreadsheet reads them).
            if (formula && !sharedIndex.isEmpty() && sharedFirst && !formulaText.trimmed().isEmpty()
                && !shared.contains(sharedIndex) && gather(formulaText.size() * qint64(sizeof(QChar)) + 64))
                shared.insert(sharedIndex, Shared{formulaText, row, col});
            // A formula whose result is not kept is gathered to be worked
            // out: its text, or its first cell's moved to its place. An
            // array formula's cells are not (each of its cells reads its
            // ranges otherwise than one formula does).
            // A formula whose result is kept is gathered with its result,
            // to be checked against the formula worked out.
            keptTokens.clear();
            if (formula && arrayRef.isEmpty() && gathered) {
                QByteArray tokens;
                if (sharedIndex.isEmpty() || sharedFirst) {
                    tokens = FormulaTokens(formulaText, 0, 0, *sheet.sheetOf);
                } else if (const auto first = shared.constFind(sharedIndex); first != shared.constEnd()) {
                    tokens = FormulaTokens(first->text, row - first->row, col - first->col, *sheet.sheetOf);
                }
                if (!unkept) keptTokens = std::move(tokens);
                else if (gather(tokens.size() + qint64(sizeof(FormulaCells::Formula)))) {
                    std::optional<WorkbookCell> kept;
                    if (mayBePlaceholder) {
                        kept.emplace();
                        kept->kind = text ? WorkbookCell::Kind::Text : WorkbookCell::Kind::Number;
                    }
                    gathered->sheets[sheet.formulaSheet].formulas.push_back({row, col, style, std::move(tokens), std::move(kept), mayBePlaceholder});
                }
            }
            if (unkept) {
                if (!kept) continue;
                WorkbookCell missing;
                missing.kind = WorkbookCell::Kind::Number;
                missing.result = result;
                if (!add(std::move(missing))) return;
                continue;
            }
            if (!hasValue) continue;

            const std::vector<NumberFormat>& formats = *sheet.xfFormats;
            const NumberFormat format = style >= 0 && static_cast<std::size_t>(style) < formats.size()
                ? formats[static_cast<std::size_t>(style)]
                : NumberFormat();
            WorkbookCell cell;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const qsizetype index = value.toLongLong(&ok);
                if (!ok || index < 0 || index >= static_cast<qsizetype>(sheet.strings->size())) {
                    refusal = damagedCell(package, sheet.name, row, col, QStringLiteral("指向工作簿中没有的文本"));
                    xml.raiseError(refusal);
                    return;
                }
                cell.kind = WorkbookCell::Kind::Text;
                if (kept) cell = TextCell((*sheet.strings)[static_cast<std::size_t>(index)], format);
                if (gathered) gatherValue(WorkbookCell::Kind::Text, 0, (*sheet.strings)[static_cast<std::size_t>(index)], style);
            } else if (type == QLatin1String("inlineStr")) {
                cell = TextCell(inlineText, format);
                if (gathered) gatherValue(WorkbookCell::Kind::Text, 0, inlineText, style);
            } else if (type == QLatin1String("b")) {
                cell.kind = WorkbookCell::Kind::Boolean;
                cell.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
                cell.text = cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                if (gathered) gatherValue(WorkbookCell::Kind::Boolean, cell.number, QString(), style);
            } else if (type == QLatin1String("e")) {
                cell.kind = WorkbookCell::Kind::Error;
                cell.text = value;
                if (gathered) gatherValue(WorkbookCell::Kind::Error, errorCode(value), value.trimmed(), style);
            } else if (type == QLatin1String("str")) {
                cell = TextCell(Unescaped(value), format);
                if (gathered) gatherValue(WorkbookCell::Kind::Text, 0, Unescaped(value), style);
            } else if (type == QLatin1String("d")) {
                // A date written as such (ISO 8601) reads as a date cell
                // does, through its format; in the general format as its
                // day, with the time when it holds one.
                cell.kind = WorkbookCell::Kind::Text;
                cell.text = value;
                QDateTime at = QDateTime::fromString(value.trimmed(), Qt::ISODate);
                if (!at.isValid()) at = QDateTime(QDate::fromString(value.trimmed(), Qt::ISODate), QTime(0, 0));
                if (at.isValid()) {
                    const QDate epoch = sheet.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
                    const double serial = static_cast<double>(epoch.daysTo(at.date())) + at.time().msecsSinceStartOfDay() / 86400000.0;
                    if (gathered) gatherValue(WorkbookCell::Kind::Number, serial, QString(), style);
                    if (!format.code.isEmpty()) {
                        cell = NumberCell(serial, format, sheet.date1904);
                    } else {
                        cell.text = at.date().toString(QStringLiteral("yyyy-MM-dd"));
                        if (at.time() != QTime(0, 0)) cell.text += at.time().toString(QStringLiteral(" HH:mm:ss"));
                    }
                }
            } else {
                bool ok = false;
                cell.number = value.trimmed().toDouble(&ok);
                if (value.trimmed().isEmpty()) continue;
                if (!ok) {
                    refusal = damagedCell(package, sheet.name, row, col, QStringLiteral("保存的数值不是数字"));
                    xml.raiseError(refusal);
                    return;
                }
                if (gathered) gatherValue(WorkbookCell::Kind::Number, cell.number, QString(), style);
                cell = NumberCell(cell.number, format, sheet.date1904);
            }
            if (!kept || cell.IsEmpty()) continue;
            if (!add(std::move(cell))) return;
        }
        if (!xml.hasError()) pass();
    });
    if (!refusal.isEmpty()) reason = refusal;
    // Where the sheet stops reading as a sheet, in the sheet's own rows (a
    // clerk reads a line and column of the file as the sheet's).
    else if (!ok && package.notXml()) {
        const QString where = lastRow > 0 ? QStringLiteral("第%1行前后").arg(lastRow) : QStringLiteral("开头");
        reason = package.cutShort()
            ? QStringLiteral("工作簿 %1 已损坏：工作表“%2”在%3中断，文件不完整，可能在保存或传送时被截断。请向寄件方重新索取该工作簿再导入。")
                  .arg(QFileInfo(package.path()).fileName(), sheet.name, where)
            : QStringLiteral("工作簿 %1 已损坏：工作表“%2”%3的内容无法读取。请用电子表格程序打开该工作簿，核对后另存一份再导入。")
                  .arg(QFileInfo(package.path()).fileName(), sheet.name, where);
    }
    return ok;
}

} // namespace

bool Workbook::readXlsx(QString& reason, const Options& options)
{
    if (EncryptedPackage(m_path)) {
        reason = Protected();
        return false;
    }
    Package package(m_path, m_budget);
    if (!package.open()) {
        // A file that is there and reads, but is no zip package: damaged, or no .xlsx at all.
        QFile file(m_path);
        reason = !file.open(QIODevice::ReadOnly)
            ? NotOpened(m_path)
            : QStringLiteral("工作簿 %1 不是有效的 Excel 工作簿（.xlsx 文件是一个压缩包，而它不是），可能已损坏。")
                  .arg(QFileInfo(m_path).fileName());
        return false;
    }
    m_budget.PackedSize(QFileInfo(m_path).size());
    // Refused before anything is unpacked: reading a bomb would take minutes
    // and gigabytes of memory.
    const qint64 declared = package.declaredSize();
    if (declared > options.maxUnpacked) {
        reason = TooLarge(m_path, options.maxUnpacked);
        return false;
    }
    package.unpacked().total = declared;
    package.unpacked().progress = &options.progress;

    // The workbook part, named by the package's own relations.
    QHash<QString, Relation> root;
    if (!package.relations(QString(), reason, root)) return false;
    QString workbookPart;
    for (const Relation& r : root)
        if (typeIs(r.type, QLatin1String("officeDocument"))) workbookPart = r.target;
    if (workbookPart.isEmpty()) {
        reason = QStringLiteral("文件中没有工作簿。");
        return false;
    }
    QHash<QString, Relation> relations;
    if (!package.relations(workbookPart, reason, relations)) return false;

    // Each part is read once, however many relations name it.
    QSet<QString> readParts;
    const auto firstReading = [&readParts](const QString& part) {
        const QString key = part.toLower();   // the package finds its parts in any letter case
        if (readParts.contains(key)) return false;
        readParts.insert(key);
        return true;
    };
    for (const Relation& r : relations) {
        if (!typeIs(r.type, QLatin1String("sharedStrings")) || !firstReading(r.target)) continue;
        const bool ok = package.read(r.target, reason, [&](BoundedXml& xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement() || xml.name() != QLatin1String("si")) continue;
                const QString text = stringItem(xml);
                // Held until the workbook is let go of: its characters and where it ends.
                if (!m_budget.Hold(text.size() * qint64(sizeof(QChar)) + qint64(sizeof(qsizetype)))) {
                    xml.raiseError(m_budget.Refusal());
                    return;
                }
                m_strings.push_back(text);
            }
        });
        if (!ok) return false;
    }
    m_strings.squeeze();

    // The cell formats (cellXfs), each by its number format, built-in or
    // the workbook's own (numFmts): which of them show a date.
    for (const Relation& r : relations) {
        if (!typeIs(r.type, QLatin1String("styles")) || !firstReading(r.target)) continue;
        QHash<int, QString> codes;
        std::vector<int> xfs;
        const bool ok = package.read(r.target, reason, [&](BoundedXml& xml) {
            bool inCellXfs = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) inCellXfs = false;
                if (!xml.isStartElement()) continue;
                const auto attributes = xml.attributes();
                if (xml.name() == QLatin1String("cellXfs")) inCellXfs = true;
                else if (xml.name() == QLatin1String("numFmt"))
                    codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                 attributes.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("xf") && inCellXfs)
                    xfs.push_back(attributes.value(QLatin1String("numFmtId")).toInt());
            }
        });
        if (!ok) return false;
        for (int format : xfs) m_xfFormats.push_back(NumberFormatOf(format, codes.value(format)));
    }

    // The sheets in the workbook's order; the relation's type tells a
    // worksheet from a chart or macro sheet.
    bool calcId = false;
    const bool listed = package.read(workbookPart, reason, [&](BoundedXml& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("workbookPr")) {
                const QStringView epoch = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = epoch == QLatin1String("1") || epoch == QLatin1String("true");
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("calcPr")) {
                const QStringView full = xml.attributes().value(QLatin1String("fullCalcOnLoad"));
                m_fullCalcOnLoad = full == QLatin1String("1") || full == QLatin1String("true");
                calcId = xml.attributes().hasAttribute(QLatin1String("calcId"));
            }
            if (!xml.isStartElement() || xml.name() != QLatin1String("sheet")) continue;
            QString id;
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id") && !a.prefix().isEmpty()) id = a.value().toString();
            const auto found = relations.constFind(id);
            if (found != relations.constEnd() && typeIs(found->type, QLatin1String("worksheet"))) {
                Sheet& sheet = m_sheets.emplace_back();
                sheet.name = xml.attributes().value(QLatin1String("name")).toString();
                sheet.part = found->target;
            }
        }
    });
    if (!listed) return false;
    m_noCalcId = !calcId;

    // Each sheet read through once for its size. The cells read are held
    // while all the sheets' together fit in the room the options give, and
    // in what the budget still holds: the rows of such a sheet are not read
    // from the package again. A sheet that outgrows what is left lets go of
    // its cells at once and is read again when asked for. A sheet whose
    // part an earlier one lists shares that one's reading: a workbook
    // listing one part five hundred times reads it once.
    const qint64 givenRoom = std::min(options.heldXlsx, m_budget.Room());
    qint64 room = givenRoom;
    bool placeholderSeen = false;
    bool resultsSeen = false;
    QHash<QString, int> sheetParts;
    // The cells of every sheet, gathered for the formulas whose results
    // the workbook does not keep; a reference to a sheet listed twice
    // names the first listing, whose reading it shares.
    FormulaCells formulaCells;
    formulaCells.sheets.resize(m_sheets.size());
    const std::function<int(const QString&)> sheetOf = [this](const QString& name) {
        for (std::size_t i = 0; i < m_sheets.size(); ++i)
            if (m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return m_sheets[i].sameAs >= 0 ? m_sheets[i].sameAs : static_cast<int>(i);
        return -1;
    };
    for (std::size_t index = 0; index < m_sheets.size(); ++index) {
        Sheet& sheet = m_sheets[index];
        if (const auto earlier = sheetParts.constFind(sheet.part.toLower()); earlier != sheetParts.constEnd()) {
            const Sheet& first = m_sheets[static_cast<std::size_t>(*earlier)];
            sheet.sameAs = *earlier;
            sheet.lastRow = first.lastRow;
            sheet.rowCount = first.rowCount;
            continue;
        }
        sheetParts.insert(sheet.part.toLower(), static_cast<int>(index));
        SheetReading reading{sheet.name, m_firstRow, m_lastCol, &m_strings, &m_xfFormats, m_date1904, m_fullCalcOnLoad, m_unworked};
        if (!m_unworked) reading.placeholderSeen = &placeholderSeen;
        reading.resultsSeen = &resultsSeen;
        reading.noCalcId = m_noCalcId;
        if (formulaCells.held >= 0) reading.formulaCells = &formulaCells;
        reading.formulaSheet = index;
        reading.sheetOf = &sheetOf;
        qint64 left = room;
        sheet.held = left > 0;
        const bool ok = streamSheet(package, sheet.part, reading, reason, [&](int row, const WorkbookRow& cells) {
            sheet.lastRow = row;
            ++sheet.rowCount;
            if (sheet.held && !holdRow(sheet, row, cells, left)) {
                sheet.held = false;
                sheet.heldCells = std::vector<HeldCell>();
                sheet.heldTexts = TextList();
            }
            return true;
        });
        if (!ok) return false;
        if (sheet.held) {
            sheet.heldCells.shrink_to_fit();
            sheet.heldTexts.squeeze();
            room = left;
        }
        // A writer that kept a placeholder anywhere worked nothing out: the
        // sheets are read again from the first, no result they keep taken.
        if (placeholderSeen && !m_unworked) {
            m_unworked = true;
            room = givenRoom;
            sheetParts.clear();
            for (Sheet& again : m_sheets) {
                again.sameAs = -1;
                again.lastRow = again.rowCount = 0;
                again.held = false;
                again.heldCells = std::vector<HeldCell>();
                again.heldTexts = TextList();
            }
            index = static_cast<std::size_t>(-1);
            formulaCells = FormulaCells();
            formulaCells.sheets.resize(m_sheets.size());
        }
    }
    // The results not kept, worked out where the evaluator can; the rest
    // stay refused as not kept.
    const bool anyFormula = std::any_of(formulaCells.sheets.begin(), formulaCells.sheets.end(),
                                        [](const FormulaCells::Sheet& s) { return !s.formulas.empty(); });
    if (formulaCells.held >= 0 && anyFormula) {
        for (std::size_t index = 0; index < m_sheets.size(); ++index) formulaCells.sheets[index].name = m_sheets[index].name;
        m_worked = workOut(std::move(formulaCells), m_xfFormats, m_date1904, m_budget, resultsSeen && !m_unworked);
    }
    // Within the budget's room: the budget is never spent by it.
    m_budget.Hold(givenRoom - room);
    return true;
}

bool Workbook::holdRow(Sheet& sheet, int row, const WorkbookRow& cells, qint64& room)
{
    const auto place = [&](const QString& text) {
        if (text.isEmpty()) return HeldCell::NoText;
        room -= text.size() * qint64(sizeof(QChar)) + qint64(sizeof(qsizetype));
        sheet.heldTexts.push_back(text);
        return static_cast<std::uint32_t>(sheet.heldTexts.size() - 1);
    };
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const WorkbookCell& cell = cells[c];
        // A column passed over keeps no cell; the last one always does, as
        // the row's length.
        const bool none = cell.kind == WorkbookCell::Kind::Empty && cell.result == WorkbookCell::Result::Kept
            && cell.number == 0 && cell.text.isEmpty() && cell.unshown.isEmpty() && cell.typed.isEmpty();
        if (none && c + 1 < cells.size()) continue;
        room -= qint64(sizeof(HeldCell));
        HeldCell& held = sheet.heldCells.emplace_back();
        held.at = XlsCell::Place(row, static_cast<int>(c) + 1);
        held.number = cell.number;
        held.text = place(cell.text);
        held.unshown = place(cell.unshown);
        held.typed = place(cell.typed);
        held.kind = cell.kind;
        held.result = cell.result;
    }
    return room >= 0;
}

bool Workbook::readHeldXlsxRows(const Sheet& sheet, const std::function<bool(int, const WorkbookRow&)>& each)
{
    const auto text = [&sheet](std::uint32_t at) { return at == HeldCell::NoText ? QString() : sheet.heldTexts[at]; };
    return readHeld(sheet.heldCells, [&](const HeldCell& held) {
        WorkbookCell cell;
        cell.kind = held.kind;
        cell.text = text(held.text);
        cell.number = held.number;
        cell.result = held.result;
        cell.unshown = text(held.unshown);
        cell.typed = text(held.typed);
        return cell;
    }, each);
}

bool Workbook::readXlsxRows(const Sheet& listed, QString& reason, const std::function<bool(int, const WorkbookRow&)>& each,
                            const std::function<bool(qint64, qint64)>& progress) const
{
    const Sheet& sheet = listed.sameAs < 0 ? listed : m_sheets[static_cast<std::size_t>(listed.sameAs)];
    // The results the sheet does not keep read as worked out at opening,
    // and those it keeps that its formulas do not give, refused.
    const auto index = static_cast<std::size_t>(&sheet - m_sheets.data());
    const std::unordered_map<std::uint64_t, WorkbookCell>* worked =
        index < m_worked.size() && !m_worked[index].empty() ? &m_worked[index] : nullptr;
    const std::function<bool(int, const WorkbookRow&)> patched = [&](int row, const WorkbookRow& cells) {
        WorkbookRow read = cells;
        for (std::size_t c = 0; c < read.size(); ++c) {
            if (const auto found = worked->find(XlsCell::Place(row, static_cast<int>(c) + 1)); found != worked->end()) read[c] = found->second;
        }
        return each(row, read);
    };
    const std::function<bool(int, const WorkbookRow&)>& reading = worked ? patched : each;
    if (sheet.held) return readHeldXlsxRows(sheet, reading);
    // Re-read within what opening left of the budget, its elements bounded
    // as at opening.
    ReadBudget budget = m_budget;
    budget.ReadAgain();
    Package package(m_path, budget);
    if (!package.open()) {
        reason = Changed(m_path);
        return false;
    }
    // The file was checked against the one opened; the bound holds all the same.
    const qint64 declared = package.declaredSize();
    if (declared > m_maxUnpacked) {
        reason = TooLarge(m_path, m_maxUnpacked);
        return false;
    }
    // Told as the part is unpacked, rows or none.
    package.unpacked().total = declared;
    package.unpacked().progress = &progress;
    SheetReading again{listed.name, m_firstRow, m_lastCol, &m_strings, &m_xfFormats, m_date1904, m_fullCalcOnLoad, m_unworked};
    again.noCalcId = m_noCalcId;
    return streamSheet(package, sheet.part, again, reason, reading);
}

} // namespace stockload
