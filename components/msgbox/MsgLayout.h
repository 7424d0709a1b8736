#pragma once
// How the message window is laid out for one message, as plain figures
// (twips) with no window involved: splitting the style word, the button
// sets and icons, text measure and every position and size setFormSize
// applies. frmMsg only copies these figures onto its controls.

#include <QRect>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace vkNotice {

// The seven buttons by index (cmdButton(0) .. cmdButton(6)).
enum MsgButton { ButtonYes = 0, ButtonNo, ButtonAbort, ButtonRetry, ButtonIgnore, ButtonOK, ButtonCancel };
inline constexpr int MsgButtonCount = 7;

// Caption ("是(&Y)" ...) and result code (6 Yes ... 2 Cancel) of button `index`.
QString ButtonCaption(int index);
std::int32_t ButtonResult(int index);

// The style word split into its fields.
struct MsgStyleParts {
    int buttonSet = 0;      // low four bits
    int icon = 0;           // 16, 32, 48, 64 show an icon; other values none
    int defaultButton = 0;  // 0, 256, 512, 768 ...
    int defaultIndex = 0;   // defaultButton / 256
};
MsgStyleParts SplitStyle(std::int32_t style);

// Buttons of a set, left to right. Sets 0 to 5 as the window knows them;
// any other set shows the plain OK box.
std::vector<int> ButtonsOfSet(int buttonSet);
// The close button stands on the strip only where OK alone is offered.
bool CloseButtonShown(int buttonSet);
// What a window closed without a button answers (Escape, Alt+F4, the
// window manager, the close button): Cancel where the set has Cancel, No
// where it has No and no Cancel, Abort for abort/retry/ignore, OK for the
// plain OK box. So a question closed by the window manager never means Yes.
std::int32_t CloseResult(int buttonSet);
// Icon picture for the icon field: 0 warning, 1 error, 2 question,
// 3 information, -1 none.
int IconPicture(int icon);

// Width units of a text: one per character the ANSI code page (GBK)
// writes in one byte (or cannot write), two per double-byte character.
int TextUnits(QStringView text);
// Lines for a number of units at 70 units (6300 twips) a line.
int LineCount(int units);

// A text measured for its label. Line breaks (CR LF, or a lone LF or CR)
// end a line; each paragraph takes at least one line. A text without a
// line break measures as one run of units.
struct TextMeasure {
    int units = 0;    // the whole text, line breaks counted as characters
    int lines = 0;    // lines the label needs
    int widest = 0;   // units of the longest paragraph
    bool wraps = false;   // some paragraph needs more than one line
};
TextMeasure MeasureText(QStringView text);
// The paragraphs a text shows, split at its line breaks.
std::vector<QString> Paragraphs(const QString& text);
// The lines a label draws one paragraph in, broken by the same measure
// the layout counts: a line takes characters while fewer than
// `unitsPerLine` units stand in it (so a double-byte character may end a
// line one unit long), and no paragraph takes more lines than LineCount
// gives for its units. Closing punctuation (。，、！？）” and the like)
// never begins a line: it stays at the end of the line before. An empty
// paragraph is one empty line.
std::vector<QString> WrapParagraph(const QString& paragraph, int unitsPerLine);

struct ButtonPlace {
    int index = 0;   // cmdButton(index)
    QRect rect;      // twips
};

// Everything setFormSize decides, in twips.
struct MsgLayout {
    int width = 0;             // the window
    int height = 0;
    TextMeasure message;
    TextMeasure detail;
    QRect lblMsg;
    QRect lblAlarm;            // 0 high without a detail
    QRect imgTitle;
    QPoint iconPos;            // every icon picture, 480 x 480
    QRect closeButton;
    bool closeShown = true;
    int iconPicture = -1;
    MsgStyleParts style;
    std::vector<ButtonPlace> buttons;   // the focus list, left to right
    int focusButton = 0;       // entry of `buttons` that takes the focus
};

inline constexpr int MsgCloseButtonTwips = 285;
MsgLayout LayoutMessage(const QString& message, const QString& detail, std::int32_t style,
                        int closeButtonTwips = MsgCloseButtonTwips);

} // namespace vkNotice
