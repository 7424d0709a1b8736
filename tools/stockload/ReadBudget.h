#pragma once
// What reading one workbook may cost at most. Every quantity the file
// controls is drawn from this one budget, by every reader: the nesting of
// its XML, the length of one text (32,767 characters, as the spreadsheet
// programs allow), what is held from opening on (shared strings, an .xls
// file's cells), the steps of working out its formulas and the length of a
// text they join, the bytes of XML parsed over the whole opening (a part
// is read once however often the workbook lists it). A file beyond the
// budget is refused at once, the refusal naming the file and what it
// exceeds; whatever the file, the reading takes seconds and megabytes,
// never minutes and gigabytes. The clerk may end a reading before that:
// the budget is then spent at once (Stop).

#include <QString>
#include <algorithm>
#include <utility>

namespace stockload {

class ReadBudget {
public:
    // Elements nested in one XML part: a workbook nests a dozen deep.
    static constexpr int MaxDepth = 256;
    // Characters of one text, a cell's or one a formula joins.
    static constexpr qsizetype MaxText = 32767;
    // Bytes of one XML token (a text, a tag with its attributes), as it is
    // written: the characters of the longest text, each written as an
    // escape. The XML reader holds a token whole before it is seen.
    static constexpr qint64 MaxToken = qint64(MaxText) * 16;
    // Bytes held from opening on: shared strings, an .xls file's cells.
    static constexpr qint64 MaxHeld = qint64(512) << 20;
    // Tokens of formulas worked through.
    static constexpr qint64 MaxSteps = qint64(1) << 24;
    // Bytes of XML parsed: room for a sheet of parts in all its 1,048,576
    // rows, read at opening and again as it is imported.
    static constexpr qint64 MaxParsed = qint64(512) << 20;
    // XML elements parsed: room for a sheet of parts in all its rows, a
    // dozen elements to a row, read at opening and again. Each costs far
    // more than its bytes: a part of nothing but empty elements would take
    // half a minute to parse to the bound on bytes.
    static constexpr qint64 MaxElements = qint64(32) << 20;
    // And no more than a workbook's packed file can hold, in one reading:
    // real workbooks (Excel's, LibreOffice's, Gnumeric's, the scripts'
    // libraries') pack under one element to a byte; a few hundred KB of
    // deflated empty elements unpack to a hundred million, and take a
    // second to parse for every five million. At least MinElements, for a
    // small file.
    static constexpr qint64 ElementsPerByte = 4;
    static constexpr qint64 MinElements = qint64(2) << 20;

    explicit ReadBudget(QString path = {}) : m_path(std::move(path)) {}

    // Each draws on the budget; false once it is spent (the refusal then says why).
    bool Nest(int depth) { return depth <= MaxDepth || refuse(Depth); }
    bool Text(qsizetype length) { return length <= MaxText || refuse(LongText); }
    bool Token(qint64 bytes) { return bytes <= MaxToken || refuse(LongText); }
    bool Hold(qint64 bytes) { return (m_held += bytes) <= MaxHeld || refuse(Held); }
    // What was held and is let go of.
    void Release(qint64 bytes) { m_held -= bytes; }
    // What may still be held: for what a reader holds only while there is
    // room (and reads again from the file otherwise), drawn with Hold.
    qint64 Room() const { return MaxHeld - m_held; }
    bool Step(qint64 steps = 1) { return (m_steps += steps) <= MaxSteps || refuse(Steps); }
    bool Join(qsizetype length) { return length <= MaxText || refuse(LongJoin); }
    bool Parse(qint64 bytes) { return (m_parsed += bytes) <= MaxParsed || refuse(Parsed); }
    bool Element() { return ++m_elements <= m_maxElements || refuse(Elements); }
    // A sheet read again, as it was read at opening: its elements counted afresh.
    void ReadAgain() { m_elements = 0; }
    // Bounds the elements parsed by the size of the packed file they come from.
    void PackedSize(qint64 bytes) {
        m_maxElements = bytes >= MaxElements / ElementsPerByte ? MaxElements : std::max(MinElements, bytes * ElementsPerByte);
    }
    // An XML part declaring a document type (its entities could expand
    // without end): a workbook's parts never do.
    bool DocumentType() { return refuse(Dtd); }

    // The clerk ends the reading: every reader stops as at a spent budget.
    void Stop() { refuse(Stopped); }

    bool Spent() const { return m_cause != None; }
    // The refusal naming the file and the cause; empty while within the budget.
    QString Refusal() const;

private:
    enum Cause { None, Depth, LongText, Held, Steps, LongJoin, Dtd, Parsed, Elements, Stopped };
    bool refuse(Cause cause) {
        if (m_cause == None) m_cause = cause;
        return false;
    }

    QString m_path;
    Cause m_cause = None;
    qint64 m_held = 0;
    qint64 m_steps = 0;
    qint64 m_parsed = 0;
    qint64 m_elements = 0;
    qint64 m_maxElements = MaxElements;
};

} // namespace stockload
