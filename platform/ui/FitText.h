#pragma once
// Texts that must show whole: an amount cut at the edge of its box reads as
// another amount. Such a text is drawn in a smaller font instead of being
// cut.

#include <QFont>
#include <QString>

class QLabel;
class QPaintDevice;

namespace qv::ui {

// The font, or a smaller one of it, in which the text is at most width
// wide (measured for the device; the screen without one). It shrinks in
// half points and stops at smallestPoints, where the text may still be
// wider.
QFont FontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device = nullptr,
                double smallestPoints = 5);

// True for a text that is a number as the program shows one: digits with
// an optional sign, thousands separators and one decimal point.
bool IsNumberText(const QString& text);

// The label shows the text in its parent's font, or smaller when that is
// too wide for the label.
void SetTextWhole(QLabel* label, const QString& text);

} // namespace qv::ui
