#pragma once
// The option button's eight built-in 13 x 13 marks, drawn here: index =
// state number (bit 0 selected; 0 normal, 2 disabled, 4 pointer over,
// 6 pressed), transparent outside the round mark.

#include <QImage>

namespace vkRadio {

inline constexpr int MarkSize = 13;

// A null image outside 0..7.
QImage BuiltInMark(int state);
// Whether (x, y) lies on the round mark.
bool MarkOpaque(int x, int y);

} // namespace vkRadio
