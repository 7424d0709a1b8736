#pragma once
// Writes small .xlsx workbooks for the tests, with QuaZip: the package
// parts a workbook needs and one sheet part per sheet. Cells are given by
// kind; a sheet may instead bring its own sheet XML, and a sheet may be a
// chart sheet (listed in the workbook, not a worksheet).

#include <QFile>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <vector>

namespace stockload::test {

struct XCell {
    enum class Kind { None, Shared, Inline, Number, Boolean, Error, Formula };
    Kind kind = Kind::None;
    QString value;
    QString format;   // the cell's number format code, none for the general format
};
inline XCell S(const QString& text) { return {XCell::Kind::Shared, text, {}}; }
inline XCell I(const QString& text) { return {XCell::Kind::Inline, text, {}}; }
inline XCell N(const QString& number) { return {XCell::Kind::Number, number, {}}; }
inline XCell B(bool value) { return {XCell::Kind::Boolean, value ? QStringLiteral("1") : QStringLiteral("0"), {}}; }
inline XCell E(const QString& code) { return {XCell::Kind::Error, code, {}}; }
inline XCell F(const QString& result) { return {XCell::Kind::Formula, result, {}}; }
// The cell through a number format of its own.
inline XCell Formatted(XCell cell, const QString& code) { cell.format = code; return cell; }

struct XSheet {
    XSheet(const QString& sheetName, std::vector<std::vector<XCell>> sheetRows = {}, const QString& xml = {},
           bool chartSheet = false)
        : name(sheetName), rows(std::move(sheetRows)), ownXml(xml), chart(chartSheet) {}
    QString name;
    std::vector<std::vector<XCell>> rows;   // rows[0] is sheet row 1, cell 0 column A
    QString ownXml;                         // the whole sheet part, when given
    bool chart = false;
    // Megabytes of comments after the sheet's first row (a sheet holding
    // much the reader passes over), written as the part is packed.
    int fillerMegabytes = 0;
};

inline QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// `formats`: the number format codes of the workbook's cell formats, the
// first of them the second cell format (the first is the general one).
inline QString SheetXml(const XSheet& sheet, std::vector<QString>& strings, std::vector<QString>& formats)
{
    if (!sheet.ownXml.isEmpty()) return sheet.ownXml;
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        xml += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const XCell& cell = sheet.rows[r][c];
            QString at = QStringLiteral("r=\"%1%2\"").arg(QChar(u'A' + static_cast<char16_t>(c))).arg(r + 1);
            if (!cell.format.isEmpty()) {
                auto known = std::find(formats.begin(), formats.end(), cell.format);
                if (known == formats.end()) known = formats.insert(known, cell.format);
                at += QStringLiteral(" s=\"%1\"").arg(known - formats.begin() + 1);
            }
            switch (cell.kind) {
            case XCell::Kind::None: break;
            case XCell::Kind::Shared:
                xml += QStringLiteral("<c %1 t=\"s\"><v>%2</v></c>").arg(at).arg(strings.size());
                strings.push_back(cell.value);
                break;
            case XCell::Kind::Inline:
                xml += QStringLiteral("<c %1 t=\"inlineStr\"><is><t>%2</t></is></c>").arg(at, Escaped(cell.value));
                break;
            case XCell::Kind::Number: xml += QStringLiteral("<c %1><v>%2</v></c>").arg(at, cell.value); break;
            case XCell::Kind::Boolean: xml += QStringLiteral("<c %1 t=\"b\"><v>%2</v></c>").arg(at, cell.value); break;
            case XCell::Kind::Error: xml += QStringLiteral("<c %1 t=\"e\"><v>%2</v></c>").arg(at, cell.value); break;
            case XCell::Kind::Formula:
                // A formula the reader cannot work out (a defined name's): its kept result is read.
                xml += QStringLiteral("<c %1 t=\"str\"><f>结果</f><v>%2</v></c>").arg(at, Escaped(cell.value));
                break;
            }
        }
        xml += QStringLiteral("</row>");
    }
    return xml + QStringLiteral("</sheetData></worksheet>");
}

inline void AddPart(QuaZip& zip, const QString& name, const QString& text)
{
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) << name.toStdString();
    file.write(text.toUtf8());
    file.close();
}

// Writes the workbook; the sheets appear in the workbook in the given
// order, their parts numbered from the last sheet backwards so that the
// order of the parts is not the order of the sheets.
// `calculation`: the workbook's calculation settings, as Excel writes them
// by default (the number of the engine that worked it out).
inline void WriteXlsx(const QString& path, const std::vector<XSheet>& sheets,
                      const QString& calculation = QStringLiteral("<calcPr calcId=\"191029\"/>"))
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate)) << path.toStdString();
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    std::vector<QString> strings;
    std::vector<QString> formats;
    QString workbook = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                      "xmlns:r=\"%1\"><sheets>").arg(rel);
    QString rels = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::size_t number = sheets.size() - i;
        const QString kind = sheets[i].chart ? QStringLiteral("chartsheet") : QStringLiteral("worksheet");
        const QString part = QStringLiteral("%1s/sheet%2.xml").arg(kind).arg(number);
        workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(Escaped(sheets[i].name)).arg(number);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/%3\" Target=\"%4\"/>").arg(number).arg(rel, kind, part);
        const QString xml = sheets[i].chart ? QStringLiteral("<chartsheet/>") : SheetXml(sheets[i], strings, formats);
        if (sheets[i].fillerMegabytes > 0) {
            QuaZipFile file(&zip);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("xl/") + part)));
            const qsizetype split = xml.indexOf(QStringLiteral("</row>")) + 6;
            file.write(xml.left(split).toUtf8());
            // Each comment well within the length of one text the reader takes.
            const QByteArray block = "<!--" + QByteArray((1 << 18) - 7, 'x') + "-->";
            for (int m = 0; m < 4 * sheets[i].fillerMegabytes; ++m) file.write(block);
            file.write(xml.mid(split).toUtf8());
            file.close();
        } else {
            AddPart(zip, QStringLiteral("xl/") + part, xml);
        }
    }
    workbook += QStringLiteral("</sheets>") + calculation + QStringLiteral("</workbook>");
    rels += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"%1/sharedStrings\" Target=\"sharedStrings.xml\"/>").arg(rel);
    if (!formats.empty()) {
        // The cell formats, each of its own number format (164 on: the workbook's own).
        QString numFmts, xfs;
        for (std::size_t i = 0; i < formats.size(); ++i) {
            numFmts += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(164 + i).arg(Escaped(formats[i]));
            xfs += QStringLiteral("<xf numFmtId=\"%1\" applyNumberFormat=\"1\"/>").arg(164 + i);
        }
        AddPart(zip, QStringLiteral("xl/styles.xml"),
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<numFmts>%1</numFmts><cellXfs><xf numFmtId=\"0\"/>%2</cellXfs></styleSheet>").arg(numFmts, xfs));
        rels += QStringLiteral("<Relationship Id=\"rIdT\" Type=\"%1/styles\" Target=\"styles.xml\"/>").arg(rel);
    }
    rels += QStringLiteral("</Relationships>");
    QString shared = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    for (const QString& s : strings) shared += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(Escaped(s));
    shared += QStringLiteral("</sst>");

    AddPart(zip, QStringLiteral("[Content_Types].xml"),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                           "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"));
    AddPart(zip, QStringLiteral("_rels/.rels"),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/>"
                           "</Relationships>").arg(rel));
    AddPart(zip, QStringLiteral("xl/workbook.xml"), workbook);
    AddPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
    AddPart(zip, QStringLiteral("xl/sharedStrings.xml"), shared);
    zip.close();
    ASSERT_EQ(zip.getZipError(), 0);
}

// Declares a part of a written package to unpack to `size` bytes, in the
// package's directory only (where a reader looks before unpacking), as a
// zip bomb's directory does.
inline void DeclareUnpackedSize(const QString& path, const QByteArray& part, quint32 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bool found = false;
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
        const auto nameLength = qFromLittleEndian<quint16>(bytes.constData() + at + 28);
        if (bytes.mid(at + 46, nameLength) != part) continue;
        qToLittleEndian<quint32>(size, bytes.data() + at + 24);
        found = true;
    }
    ASSERT_TRUE(found) << part.constData();
    file.seek(0);
    file.write(bytes);
}

} // namespace stockload::test
