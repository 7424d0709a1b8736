/*
 * Reads header and footer print-code text into lines of aligned parts, each part a sequence of
 * runs in one font, and gives the centimetre value of a twips margin. CodeReader walks the text
 * once: plain characters gather in a pending string, and before any code changes the font,
 * alignment or line, that string is flushed as a run in the font then in force. Parts open only
 * when text or a page number needs one, so a code with nothing after it adds no part.
 */
#include "platform/print/PrintCodes.h"

#include "platform/value/ValueRules.h"

#include <cmath>

namespace qv::print {

// Rounded to two decimals: 1440 twips / 566.928 gives about 2.540005, times 100 rounds to 254, so
// 2.54.
double HundredthCm(double twips) { return std::round(twips / TwipsPerCm * 100.0) / 100.0; }

namespace {

// A quoted argument after a font code: /fn"宋体". Returns false when the
// text at pos is no quoted argument.
bool ReadQuoted(const QString& text, qsizetype& pos, QString& value) {
    // On false, pos is left unchanged, so an unclosed quote makes the whole code read as plain
    // text.
    if (pos >= text.size() || text[pos] != u'"') return false;
    const qsizetype close = text.indexOf(u'"', pos + 1);
    if (close < 0) return false;
    value = text.mid(pos + 1, close - pos - 1);
    pos = close + 1;
    return true;
}

class CodeReader {
public:
    CodeReader(const QString& text, const QFont& base) : m_text(text), m_font(base) {}

    std::vector<CodeLine> read() {
        qsizetype pos = 0;
        while (pos < m_text.size()) {
            const QChar c = m_text[pos];
            // A '/' that ends the text has no code letter after it and stays text.
            if (c != u'/' || pos + 1 >= m_text.size()) {
                m_pending += c;
                ++pos;
                continue;
            }
            // An unknown code keeps only its '/' as text; the character after it is then read as
            // ordinary text.
            if (!readCode(pos)) {
                m_pending += c;
                ++pos;
            }
        }
        flushText();
        if (!m_line.parts.empty()) endLine();
        return std::move(m_lines);
    }

private:
    bool readCode(qsizetype& pos) {
        const QChar k = m_text[pos + 1];
        if (k == u'l' || k == u'c' || k == u'r') {
            flushText();
            m_align = k == u'l' ? PartAlign::Left : k == u'c' ? PartAlign::Centre : PartAlign::Right;
            // Every alignment code starts a fresh part, even one repeating the current alignment.
            m_partOpen = false;
            pos += 2;
            return true;
        }
        if (k == u'n') {
            flushText();
            endLine();
            pos += 2;
            return true;
        }
        if (k == u'p') {
            flushText();
            run().runs.push_back(CodeRun{QString(), m_font, true});
            pos += 2;
            return true;
        }
        if (k != u'f' || pos + 2 >= m_text.size()) return false;
        const QChar what = m_text[pos + 2];
        qsizetype at = pos + 3;
        QString value;
        if (what == u'n' || what == u'z') {
            if (!ReadQuoted(m_text, at, value)) return false;
            flushText();
            if (what == u'n') {
                m_font.setFamily(value);
            } else {
                // A size that is not above zero leaves the font's size as it was.
                const double size = qv::Val(value);
                if (size > 0) m_font.setPointSizeF(size);
            }
            pos = at;
            return true;
        }
        // A switch needs exactly '0' or '1' right after its letter; anything else leaves the code
        // as text.
        if ((what != u'b' && what != u'i' && what != u'u' && what != u'k') || at >= m_text.size() ||
            (m_text[at] != u'0' && m_text[at] != u'1'))
            return false;
        flushText();
        const bool on = m_text[at] == u'1';
        if (what == u'b') m_font.setBold(on);
        if (what == u'i') m_font.setItalic(on);
        if (what == u'u') m_font.setUnderline(on);
        if (what == u'k') m_font.setStrikeOut(on);
        pos = at + 1;
        return true;
    }

    CodePart& run() {
        if (!m_partOpen) {
            m_line.parts.push_back(CodePart{m_align, {}});
            m_partOpen = true;
        }
        return m_line.parts.back();
    }

    void flushText() {
        if (m_pending.isEmpty()) return;
        run().runs.push_back(CodeRun{m_pending, m_font, false});
        m_pending.clear();
    }

    // The font carries on into the next line, while the alignment goes back to left; a "/n" with
    // nothing before it still stores a line, its height taken from endFont.
    void endLine() {
        m_line.endFont = m_font;
        m_lines.push_back(std::move(m_line));
        m_line = CodeLine();
        m_partOpen = false;
        m_align = PartAlign::Left;
    }

    const QString& m_text;
    QFont m_font;
    QString m_pending;
    PartAlign m_align = PartAlign::Left;
    bool m_partOpen = false;
    CodeLine m_line;
    std::vector<CodeLine> m_lines;
};

} // namespace

std::vector<CodeLine> ParseCodes(const QString& text, const QFont& baseFont) {
    if (text.isEmpty()) return {};
    return CodeReader(text, baseFont).read();
}

QString PartText(const CodePart& part, int page) {
    QString text;
    // Each page-number run is replaced by the page's number, so one part can show it more than
    // once.
    for (const CodeRun& r : part.runs) text += r.pageNumber ? QString::number(page) : r.text;
    return text;
}

} // namespace qv::print
