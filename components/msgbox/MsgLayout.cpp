/*
 * Works out a message box's buttons, icon and geometry in twips from a style number, a message and
 * a detail text. SplitStyle breaks the style into button set, icon and default. ButtonsOfSet,
 * CloseResult and IconPicture turn those parts into buttons, the close answer and a picture index.
 * Texts are measured in one-byte units, split into paragraphs and counted in 70-unit lines, and
 * LayoutMessage stacks both labels and the button row from those counts.
 */
#include "components/msgbox/MsgLayout.h"

#include "platform/value/ValueRules.h"

#include <algorithm>
#include <array>

namespace vkNotice {

namespace {

struct ButtonInfo {
    const char16_t* caption;
    std::int32_t result;
};
// ButtonCaption and ButtonResult index this table with at(), so an index outside its seven entries
// throws std::out_of_range.
constexpr std::array<ButtonInfo, MsgButtonCount> kButtons = {{
    {u"是(&Y)", 6},
    {u"否(&N)", 7},
    {u"终止(&A)", 3},
    {u"重试(&R)", 4},
    {u"忽略(&I)", 5},
    {u"确定", 1},
    {u"取消", 2},
}};

constexpr int kUnitTwips = 90;       // one one-byte character
constexpr int kLineTwips = 180;
// A text of 141 units takes (141+69)/70 = 3 lines.
constexpr int kUnitsPerLine = 70;    // 6300 twips
constexpr int kWrapWidth = kUnitsPerLine * kUnitTwips;
// Label heights were 16-bit twips: 182 lines is the most a label holds.
constexpr int kMaxLines = 182;

constexpr int kLabelLeft = 900;
constexpr int kLabelTop = 570;
constexpr int kIconLeft = 240;
constexpr int kRightMargin = 420;
constexpr int kMinWidth = 4800;
constexpr int kBottomMargin = 600;
constexpr int kButtonGap = 100;      // buttons stand this far under the last label
constexpr int kButtonStep = 1200;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 315;
constexpr int kTitleHeight = 345;

// Any set outside 0..5 is treated as set 0, the OK box.
int KnownSet(int buttonSet) {
    return buttonSet >= 0 && buttonSet <= 5 ? buttonSet : 0;
}

} // namespace

QString ButtonCaption(int index) {
    return QString::fromUtf16(kButtons.at(static_cast<std::size_t>(index)).caption);
}

std::int32_t ButtonResult(int index) {
    return kButtons.at(static_cast<std::size_t>(index)).result;
}

MsgStyleParts SplitStyle(std::int32_t s) {
    MsgStyleParts parts;
    // 292 splits into set 4, icon 32 and default 256 (defaultIndex 1); 65 splits into set 1 and
    // icon 64.
    if (s < 16) {
        parts.buttonSet = s;
    } else if (s < 256) {
        parts.buttonSet = s % 16;
        parts.icon = s - parts.buttonSet;
    } else if (s < 4096) {
        parts.buttonSet = s % 16;
        parts.icon = (s - parts.buttonSet) % 256;
        parts.defaultButton = s - parts.buttonSet - parts.icon;
    }
    // 4096 and above: the plain OK box; the high flags are not supported.
    parts.defaultIndex = parts.defaultButton / 256;   // always a whole multiple of 256
    return parts;
}

std::vector<int> ButtonsOfSet(int buttonSet) {
    switch (KnownSet(buttonSet)) {
    case 1: return {ButtonOK, ButtonCancel};
    case 2: return {ButtonAbort, ButtonRetry, ButtonIgnore};
    case 3: return {ButtonYes, ButtonNo, ButtonCancel};
    case 4: return {ButtonYes, ButtonNo};
    case 5: return {ButtonRetry, ButtonCancel};
    default: return {ButtonOK};
    }
}

bool CloseButtonShown(int buttonSet) {
    return KnownSet(buttonSet) == 0;
}

// The close box answers like the button that backs out, so set 4 (Yes/No) closes with 7 and set 2
// closes with 3.
std::int32_t CloseResult(int buttonSet) {
    const std::vector<int> buttons = ButtonsOfSet(buttonSet);
    const auto has = [&](int b) { return std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
    if (has(ButtonCancel)) return ButtonResult(ButtonCancel);
    if (has(ButtonNo)) return ButtonResult(ButtonNo);
    if (has(ButtonAbort)) return ButtonResult(ButtonAbort);
    return ButtonResult(ButtonOK);
}

int IconPicture(int icon) {
    switch (icon) {
    case 16: return 1;   // error
    case 32: return 2;   // question
    case 48: return 0;   // warning
    case 64: return 3;   // information
    default: return -1;
    }
}

int TextUnits(QStringView text) {
    return text.isEmpty() ? 0 : qv::AnsiLength(text);
}

// Ceiling division: 0 units give 0 lines, 70 give 1 and 71 give 2.
int LineCount(int units) {
    return units <= 0 ? 0 : (units + kUnitsPerLine - 1) / kUnitsPerLine;
}

// CR, LF or a CR LF pair each end a paragraph, so "a\r\nb\n" yields "a", "b" and a trailing empty
// one.
std::vector<QString> Paragraphs(const QString& text) {
    std::vector<QString> out;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out.push_back(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        } else {
            current.append(c);
        }
    }
    out.push_back(current);
    return out;
}

namespace {
// Punctuation that closes what stands before it: it never begins a line
// (a full stop alone at the head of a line reads as a stray mark).
bool ClosesBefore(QStringView piece) {
    static const QString marks = QStringLiteral("。，、；：？！）］｝」』】〕〗》〉”’％…·．,.;:?!)]}%");
    return piece.size() == 1 && marks.contains(piece.front());
}
} // namespace

// A break comes only once the line holds the measure or more, so a two-unit piece landing at 69
// leaves a 71-unit line; an empty paragraph gives one empty line.
std::vector<QString> WrapParagraph(const QString& paragraph, int unitsPerLine) {
    std::vector<QString> lines;
    QString line;
    int used = 0;
    for (qsizetype i = 0; i < paragraph.size();) {
        // The two halves of a pair stay together.
        const qsizetype length = paragraph.at(i).isHighSurrogate() && i + 1 < paragraph.size() ? 2 : 1;
        const QStringView piece = QStringView(paragraph).mid(i, length);
        // Closing punctuation stays at the end of the line it closes, beyond
        // the measure: the label narrows a line drawn wider than its room,
        // and no line is added.
        if (used > 0 && used >= unitsPerLine && !ClosesBefore(piece)) {
            lines.push_back(line);
            line.clear();
            used = 0;
        }
        line += piece;
        used += TextUnits(piece);
        i += length;
    }
    lines.push_back(line);
    return lines;
}

TextMeasure MeasureText(QStringView text) {
    TextMeasure m;
    m.units = TextUnits(text);
    const QString whole = text.toString();
    const std::vector<QString> paragraphs = Paragraphs(whole);
    // A single paragraph counts as one run, so an empty text has 0 lines; among several
    // paragraphs, an empty one still counts as one line.
    if (paragraphs.size() == 1) {
        m.lines = LineCount(m.units);
        m.widest = m.units;
        m.wraps = m.lines > 1;
    } else {
        for (const QString& p : paragraphs) {
            const int units = TextUnits(p);
            const int lines = std::max(1, LineCount(units));
            m.lines += lines;
            m.widest = std::max(m.widest, units);
            m.wraps = m.wraps || lines > 1;
        }
    }
    // Only the line total is capped; widest and wraps still reflect every paragraph.
    m.lines = std::min(m.lines, kMaxLines);
    return m;
}

MsgLayout LayoutMessage(const QString& message, const QString& detail, std::int32_t style, int closeButtonTwips) {
    MsgLayout l;
    l.iconPos = QPoint(kIconLeft, kLabelTop);
    l.message = MeasureText(message);
    l.detail = MeasureText(detail);   // without its caption "详细信息："

    const int msgHeight = l.message.lines * kLineTwips;
    const int alarmTop = kLabelTop + msgHeight + kLineTwips;
    const int alarmHeight = l.detail.lines * kLineTwips;
    // A wrap in either text widens both labels to 6300 twips; otherwise 40 units give 3600, and
    // the box is at least 4800 wide.
    const int labelWidth = (l.message.wraps || l.detail.wraps)
                               ? kWrapWidth
                               : std::max(l.message.widest, l.detail.widest) * kUnitTwips;
    l.lblMsg = QRect(kLabelLeft, kLabelTop, labelWidth, msgHeight);
    l.lblAlarm = QRect(kLabelLeft, alarmTop, labelWidth, alarmHeight);

    l.width = std::max(labelWidth + kLabelLeft + kRightMargin, kMinWidth);
    l.height = alarmTop + alarmHeight + kBottomMargin;
    l.imgTitle = QRect(15, 15, l.width - 50, kTitleHeight);
    l.closeButton = QRect(l.width - closeButtonTwips - 50, 30, closeButtonTwips, closeButtonTwips);

    l.style = SplitStyle(style);
    l.closeShown = CloseButtonShown(l.style.buttonSet);
    l.iconPicture = IconPicture(l.style.icon);

    // The highest-numbered button stands rightmost, the others 1200 apart.
    const std::vector<int> set = ButtonsOfSet(l.style.buttonSet);
    const int buttonTop = alarmTop + alarmHeight + kButtonGap;
    const int count = static_cast<int>(set.size());
    // In a 6000-twip box, three buttons stand at 2400, 3600 and 4800, the last ending 105 twips
    // short of the edge.
    for (int i = 0; i < count; ++i) {
        const int k = count - i;
        l.buttons.push_back({set[static_cast<std::size_t>(i)],
                             QRect(l.width - k * kButtonStep, buttonTop, kButtonWidth, kButtonHeight)});
    }
    // A default beyond the set's buttons falls back to the leftmost.
    l.focusButton = l.style.defaultIndex < count ? l.style.defaultIndex : 0;
    return l;
}

} // namespace vkNotice
