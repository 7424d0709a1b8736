#pragma once
// Font names as the stored layouts give them ("宋体", "黑体", ...) to the
// fonts this machine has. Grids, their printed pages and the reports take
// every font through here, so a page looks like its screen.

#include <QFont>
#include <QString>

namespace qv::ui {

// The family to ask Qt for: the Chinese desktop names map to the installed
// CJK family; any other name passes through.
QString MapFontFamily(const QString& name);

// A font by its stored description; size in points.
QFont MakeFont(const QString& name, double pointSize, bool bold = false, bool italic = false,
               bool strikeOut = false, bool underline = false);

} // namespace qv::ui
