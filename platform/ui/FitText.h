#pragma once
// Texts that must show whole: an amount cut at the edge of its box reads as
// another amount. Such a text is drawn in a smaller font instead of being
// cut.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QLabel;
class QLineEdit;
class QRectF;
class QPaintDevice;

namespace qv::ui {

// The font, or a smaller one of it, in which the text is at most width
// wide (measured for the device; the screen without one). It shrinks in
// half points and stops at smallestPoints, where the text may still be
// wider.
QFont FontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device = nullptr,
                double smallestPoints = 5);

// The smallest text the screen shows, in pixels: glyphs smaller than this
// are not read but guessed.
inline constexpr int SmallestScreenPixels = 9;

// FontToFit for the screen: shrinks no further than SmallestScreenPixels.
// whole, when given, tells whether the text then fits the width; a text
// that does not is for the caller to show otherwise (its start, a tooltip).
QFont ScreenFontToFit(const QFont& font, const QString& text, double width, bool* whole = nullptr);

// The drawing flags for a text wrapped in room: flags with word wrap, and
// aligned to the top instead when its lines are more than room holds, so
// that its first lines show, as a cut line shows its start.
int WrapFlags(const QFont& font, const QRectF& room, int flags, const QString& text);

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
// shows from its first character to the last that the label holds whole,
// then "…", and whole in the label's tooltip.
void SetTextWhole(QLabel* label, const QString& text);

// A one-line box whose text is wider than the box shows it, while the
// keyboard is elsewhere, from its first character to the last the box holds
// whole, then "…", as a grid's cell does; the caller puts the whole text in
// the tooltip. The text itself is never changed.
void CutLineAtCharacter(QLineEdit* line);

} // namespace qv::ui
