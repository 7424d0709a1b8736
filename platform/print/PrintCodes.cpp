#include "platform/print/PrintCodes.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv::print {

namespace {
const QString Quote = QStringLiteral("\"");
const QString PageWord = QStringLiteral("Page");
} // namespace

QString SizeText(float size) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, size);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString FontCode(const QString& name, float size) {
    return QStringLiteral("/fn") + Quote + name + Quote + QStringLiteral("/fz") + Quote + SizeText(size) + Quote +
           QStringLiteral("/fb0/fi0/fu0/fk0");
}

QString HeaderPageText(int pageCount) {
    return QStringLiteral("第 /p 页 共 ") + QString::number(pageCount) + QStringLiteral(" 页");
}

QString FooterPageText(int pageCount, bool withCount) {
    if (!withCount) return QStringLiteral("第 /p 页");
    return QStringLiteral("第 /p 页,共 ") + QString::number(pageCount) + QStringLiteral(" 页");
}

QString ComposeHeader(const QString& centTitle, const QString& leftTitle, const QString& rightTitle,
                      const QString& titleFont, float titleSize, const QString& leftExplain,
                      const QString& centExplain, const QString& rightExplain, const QString& explainFont,
                      float explainSize, int pageCount) {
    const QString tf = FontCode(titleFont, titleSize);
    const QString ef = FontCode(explainFont, explainSize);
    QString header = tf + QStringLiteral("/l") + leftTitle + tf + QStringLiteral("/c") + centTitle + ef +
                     QStringLiteral("/r") + rightTitle + QStringLiteral("/n/n");
    // Whether there is an explanation line is decided before "Page" is
    // replaced: three empty texts give none.
    if (leftExplain.isEmpty() && centExplain.isEmpty() && rightExplain.isEmpty()) return header;
    const QString page = HeaderPageText(pageCount);
    auto part = [&](const QString& text) { return text == PageWord ? page : text; };
    header += ef + QStringLiteral("/l") + part(leftExplain) + ef + QStringLiteral("/c") + part(centExplain) + ef +
              QStringLiteral("/r") + part(rightExplain) + QStringLiteral("/n");
    return header;
}

QString ComposeFooter(const QString& left, const QString& cent, const QString& right, const QString& fontName,
                      float fontSize, bool showCountPage, int pageCount) {
    const QString f = FontCode(fontName, fontSize);
    const QString page = FooterPageText(pageCount, showCountPage);
    auto part = [&](const QString& text) { return text == PageWord ? page : text; };
    return f + QStringLiteral("/l") + part(left) + f + QStringLiteral("/c") + part(cent) + f + QStringLiteral("/r") +
           part(right) + QStringLiteral("/n");
}

double CmToTwips(double cm) {
    const double twips = cm * TwipsPerCm;
    // The grid holds a margin as a single-precision number.
    if (!std::isfinite(twips) || std::fabs(twips) > double(std::numeric_limits<float>::max()))
        throw qv::OverflowError();
    return twips;
}

long WholeCm(double twips) {
    const double cm = double(qv::CLng(twips)) / TwipsPerCm;
    return long(qv::CLng(cm));
}

double HundredthCm(double twips) { return std::round(twips / TwipsPerCm * 100.0) / 100.0; }

namespace {

// A quoted argument after a font code: /fn"宋体". Returns false when the
// text at pos is no quoted argument.
bool ReadQuoted(const QString& text, qsizetype& pos, QString& value) {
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
            if (c != u'/' || pos + 1 >= m_text.size()) {
                m_pending += c;
                ++pos;
                continue;
            }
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
                const double size = qv::Val(value);
                if (size > 0) m_font.setPointSizeF(size);
            }
            pos = at;
            return true;
        }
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
    for (const CodeRun& r : part.runs) text += r.pageNumber ? QString::number(page) : r.text;
    return text;
}

} // namespace qv::print
