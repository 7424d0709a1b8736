#pragma once
// Texts that must show whole: an amount cut at the edge of its box reads as
// another amount. Such a text is drawn in a smaller font instead of being
// cut.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

class QLabel;
class QLineEdit;
class QPaintDevice;
class QWidget;

namespace qv::ui {

// The font, or a smaller one of it, in which the text is at most width
// wide (measured for the device; the screen without one). It shrinks in
// half points and stops at smallestPoints, where the text may still be
// wider.
QFont FontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device = nullptr,
                double smallestPoints = 5);

// The smallest text the screen shows, in pixels (of the program's own, so
// at any scale factor): 9, which still holds a 17-character VIN in its box.
// Glyphs smaller than this are not read but guessed.
inline constexpr int SmallestScreenPixels = 9;

// FontToFit for the screen: shrinks no further than SmallestScreenPixels. A
// text that does not fit even there keeps the font as it is, as its
// neighbours read: its start is shown whole, the rest is for the caller to
// show otherwise (a tooltip). whole, when given, tells whether the text fits.
QFont ScreenFontToFit(const QFont& font, const QString& text, double width, bool* whole = nullptr);

// True for a text that is a number as the program shows one: digits with
// an optional sign, thousands separators and one decimal point.
bool IsNumberText(const QString& text);

// What a one-line figure shows in a box `width` wide (metrics of the font it
// is drawn in): itself when it fits; too wide, as many # as the box holds
// (at least one), as a spreadsheet shows it: its digits cut would read as
// another figure.
QString FigureWithin(const QString& text, const QFontMetricsF& metrics, double width);

// The label shows the text in its parent's font, or smaller when that is
// too wide for the label, but not below reading size: a text wider still
// shows cut, as every label's text does (below).
void SetTextWhole(QLabel* label, const QString& text);

// Every label of the program whose text (plain, on lines of its own) is
// wider than the label shows each such line from its first character to
// the last the label holds whole, then "…", from the label's left whatever
// its side, and the whole text in the tooltip (ShowWholeInTip): drawn as
// it stands, the label's edge would cut a glyph through and a cut figure
// would read as another (a figure, a telephone number, shows as many # as
// the label holds instead: whole or not at all). Done for every label of the application from its
// start; nothing to call, but for a label that lays out and draws its text
// itself (LeaveTextToLabel).
void LeaveTextToLabel(QLabel* label);

// The text, each of its lines too wide for width cut after its last
// character that fits with "…" (flags: Qt::TextShowMnemonic when the text's
// "&" are access keys). cut, when given, tells whether any line was.
QString CutToWidth(const QFontMetrics& metrics, const QString& text, int width, int flags = 0, bool* cut = nullptr);

// A text wrapped in room as a cell or heading of several lines draws it:
// the text itself when its lines fit the room's height; otherwise the lines
// that fit (at least one), each ending in a line break, the last cut after
// its last character that fits with "…". The device, when given, is the one
// measured for (the screen without one).
QString WrappedWithin(const QFont& font, const QSizeF& room, const QString& text, const QPaintDevice* device = nullptr);

// The whole of a text a widget shows cut in its tooltip, on the widget the
// mouse finds there (the widget, or its first parent that takes the mouse
// when it lets the mouse through); whole empty: the text shows whole, and
// a tooltip put there so is taken away. A tooltip of the window's own is
// never replaced.
void ShowWholeInTip(QWidget* shown, const QString& whole);

// A one-line box whose text is wider than the box shows it, while the
// keyboard is elsewhere, from its first character to the last the box holds
// whole, then "…", as a grid's cell does (a figure: as many # as the box
// holds); the caller puts the whole text in the tooltip. The text itself is
// never changed.
void CutLineAtCharacter(QLineEdit* line);

} // namespace qv::ui
