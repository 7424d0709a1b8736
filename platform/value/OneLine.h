#pragma once
// The one-line rule for texts: what a one-line field holds and shows.

#include <QString>

namespace qv {

// A text on one line: control characters (line breaks, tabs) and line and
// paragraph separators become spaces, one for each (a CR LF is one line
// break: one space). A one-line field shows them as spaces; kept, they
// would break the lists and finders that show the text.
QString OneLine(QString text);

} // namespace qv
