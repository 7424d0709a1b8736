// Workbook: the .xlsx reader (Office Open XML in a zip, through QuaZip).
// Each part is read as a stream: a sheet of many thousand rows is never
// held as a document tree.

#include "tools/stockload/Workbook.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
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
// progress every few hundred kilobytes.
struct Unpacked {
    qint64 total = 0;   // what the package declares for all its parts
    qint64 done = 0;
    qint64 told = 0;
    const std::function<void(qint64, qint64)>* progress = nullptr;

    void add(qint64 bytes) {
        done += bytes;
        if (!progress || !*progress || done - told < (qint64(1) << 18)) return;
        told = done;
        (*progress)(done, total);
    }
};

// One part as the XML reader takes it: each block read is counted.
class CountedPart final : public QIODevice {
public:
    CountedPart(QIODevice& part, Unpacked& unpacked) : m_part(part), m_unpacked(unpacked) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 read = m_part.read(data, maxSize);
        if (read > 0) m_unpacked.add(read);
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& m_part;
    Unpacked& m_unpacked;
};

class Package {
public:
    explicit Package(const QString& path) : m_zip(path) {}
    bool open() { return m_zip.open(QuaZip::mdUnzip); }

    // What all parts of the package unpack to, as its directory declares;
    // a part never gives more than its declared size.
    qint64 declaredSize() {
        qint64 total = 0;
        for (const QuaZipFileInfo64& info : m_zip.getFileInfoList64()) total += static_cast<qint64>(info.uncompressedSize);
        return total;
    }
    Unpacked& unpacked() { return m_unpacked; }

    // Streams one part of the package through `read`; false when the part
    // is missing or not well-formed XML.
    template <class Read> bool read(const QString& part, QString& reason, Read readXml) {
        if (!m_zip.setCurrentFile(part, QuaZip::csInsensitive)) {
            reason = QStringLiteral("工作簿缺少部件 ") + part + QStringLiteral("。");
            return false;
        }
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) {
            reason = QStringLiteral("无法读取工作簿部件 ") + part + QStringLiteral("。");
            return false;
        }
        CountedPart counted(file, m_unpacked);
        QXmlStreamReader xml(&counted);
        readXml(xml);
        if (xml.hasError()) {
            reason = QStringLiteral("工作簿部件 ") + part + QStringLiteral(" 格式错误：") + xml.errorString();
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
        return read(relsPart, reason, [&](QXmlStreamReader& xml) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("Relationship")) {
                    if (xml.name() != QLatin1String("Relationships")) xml.skipCurrentElement();
                    continue;
                }
                const auto attributes = xml.attributes();
                QString target = attributes.value(QLatin1String("Target")).toString();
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
};

bool typeIs(const QString& type, QLatin1String last) { return type.endsWith(u'/' + QString(last)); }

// The text of a string item (<si> or <is>): its <t> runs, without the
// phonetic runs (<rPh>) that only guide the reading.
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element) break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("t")) text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")) xml.skipCurrentElement();
    }
    return text;
}

// A cell reference read with the sheet's bounds: "BC12" is column 55, row
// 12; a missing part is 0; a part beyond the sheet is Beyond (the digits
// and letters are not read on, so that no count wraps around).
constexpr int Beyond = -1;

void splitReference(QStringView ref, int& col, int& row)
{
    col = 0;
    row = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        if (col == Beyond) continue;
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > Workbook::XlsxColumns || ref[i].unicode() > 'z') col = Beyond;
    }
    for (; i < ref.size() && ref[i].isDigit(); ++i) {
        if (row == Beyond) continue;
        row = row * 10 + (ref[i].unicode() - '0');
        if (row > Workbook::XlsxRows || ref[i].unicode() > '9') row = Beyond;
    }
}

// A row number as a row element gives it: 1 to the last row, else Beyond.
int rowNumber(QStringView text)
{
    bool ok = false;
    const qlonglong row = text.toLongLong(&ok);
    return ok && row >= 1 && row <= Workbook::XlsxRows ? static_cast<int>(row) : Beyond;
}

} // namespace

bool Workbook::readXlsx(const QString& path, QString& reason, const Options& options)
{
    Package package(path);
    if (!package.open()) {
        reason = QStringLiteral("文件不存在、无法读取或不是有效的 Excel 工作簿。");
        return false;
    }
    // Refused before anything is unpacked: reading a bomb would take minutes
    // and gigabytes of memory.
    const qint64 declared = package.declaredSize();
    if (declared > options.maxUnpacked) {
        reason = TooLarge(path, options.maxUnpacked);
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

    std::vector<QString> strings;
    for (const Relation& r : relations) {
        if (!typeIs(r.type, QLatin1String("sharedStrings"))) continue;
        const bool ok = package.read(r.target, reason, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("si")) strings.push_back(stringItem(xml));
            }
        });
        if (!ok) return false;
    }

    // The sheets in the workbook's order; the relation's type tells a
    // worksheet from a chart or macro sheet.
    struct SheetEntry {
        QString name;
        QString part;
    };
    std::vector<SheetEntry> entries;
    const bool listed = package.read(workbookPart, reason, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("sheet")) continue;
            QString id;
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id") && !a.prefix().isEmpty()) id = a.value().toString();
            const auto found = relations.constFind(id);
            if (found != relations.constEnd() && typeIs(found->type, QLatin1String("worksheet")))
                entries.push_back({xml.attributes().value(QLatin1String("name")).toString(), found->target});
        }
    });
    if (!listed) return false;

    for (const SheetEntry& entry : entries) {
        AddSheet(entry.name);
        QString refusal;
        const bool ok = package.read(entry.part, reason, [&](QXmlStreamReader& xml) {
            int row = 0;
            int col = 0;
            QString rowText;   // the row as written, for a refusal
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1String("row")) {
                    const QStringView r = xml.attributes().value(QLatin1String("r"));
                    if (r.isEmpty()) row = row == Beyond || row >= XlsxRows ? Beyond : row + 1;
                    else row = rowNumber(r);
                    rowText = !r.isEmpty() ? r.toString() : QString::number(row == Beyond ? XlsxRows + 1 : row);
                    col = 0;
                    continue;
                }
                if (xml.name() != QLatin1String("c")) continue;
                const auto attributes = xml.attributes();
                const QString type = attributes.value(QLatin1String("t")).toString();
                const QStringView ref = attributes.value(QLatin1String("r"));
                int refCol = 0;
                int refRow = 0;
                splitReference(ref, refCol, refRow);
                col = refCol != 0 ? refCol : (col == Beyond || col >= XlsxColumns ? Beyond : col + 1);
                if (refRow != 0) row = refRow;
                // A reference beyond the sheet refuses the workbook: counted
                // on, it would wrap around or keep the reader busy for long.
                if (row == Beyond || col == Beyond) {
                    QString cell = ref.toString();
                    if (refRow == 0) cell = (refCol != 0 ? cell : ColumnName(col == Beyond ? XlsxColumns + 1 : col)) + rowText;
                    refusal = BeyondSheet(entry.name, cell, XlsxRows, XlsxColumns);
                    xml.raiseError(refusal);
                    return;
                }

                QString value;
                QString inlineText;
                bool hasValue = false;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
                    if (!xml.isStartElement()) continue;
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = stringItem(xml);
                        hasValue = true;
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                if (!hasValue) continue;

                WorkbookCell cell;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const qsizetype index = value.toLongLong(&ok);
                    if (!ok || index < 0 || index >= static_cast<qsizetype>(strings.size())) {
                        xml.raiseError(QStringLiteral("共享字符串序号 ") + value + QStringLiteral(" 无效"));
                        return;
                    }
                    cell.kind = WorkbookCell::Kind::Text;
                    cell.text = strings[static_cast<std::size_t>(index)];
                } else if (type == QLatin1String("inlineStr")) {
                    cell.kind = WorkbookCell::Kind::Text;
                    cell.text = inlineText;
                } else if (type == QLatin1String("b")) {
                    cell.kind = WorkbookCell::Kind::Boolean;
                    cell.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
                    cell.text = cell.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
                } else if (type == QLatin1String("e")) {
                    cell.kind = WorkbookCell::Kind::Error;
                    cell.text = value;
                } else if (type == QLatin1String("str") || type == QLatin1String("d")) {
                    cell.kind = WorkbookCell::Kind::Text;
                    cell.text = value;
                } else {
                    bool ok = false;
                    cell.number = value.trimmed().toDouble(&ok);
                    if (value.trimmed().isEmpty()) continue;
                    if (!ok) {
                        xml.raiseError(QStringLiteral("单元格的数值 ") + value + QStringLiteral(" 无效"));
                        return;
                    }
                    cell.kind = WorkbookCell::Kind::Number;
                }
                SetCell(row, col, std::move(cell));
            }
        });
        if (!refusal.isEmpty()) reason = refusal;
        if (!ok) return false;
    }
    return true;
}

} // namespace stockload
