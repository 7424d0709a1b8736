#pragma once
// The check box's picture strip: twelve 16 x 16 cells in one column,
// cell = 4 x value + look (look 0 normal, 1 pointer over, 2 pressed,
// 3 disabled). Drawn here rather than shipped as a bitmap.

#include <QImage>

namespace sKEMCheckBox {

inline constexpr int CellSize = 16;
inline constexpr int CellCount = 12;

// The whole 16 x 192 strip.
const QImage& CheckStrip();
// One cell, as the picture clip hands it out; a null image outside 0..11.
QImage CheckStripCell(int cell);

} // namespace sKEMCheckBox
