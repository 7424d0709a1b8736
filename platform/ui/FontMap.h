#pragma once
// The faces the system's layouts and grids name (宋体, 黑体 and their Latin
// names) are Windows faces that are not installed here. They map, in this
// one place, to the CJK face that is (fonts-wqy-microhei), so that what is
// measured on screen, in a preview and on paper is the same face. Every
// other family is returned unchanged.

#include <QString>

namespace qv::ui {

QString MapFontFamily(const QString& family);

} // namespace qv::ui
