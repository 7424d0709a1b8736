#pragma once
// The one-line rule for texts: what a one-line field holds and shows, and
// how long a text is as it shows.

#include <QString>
#include <QStringView>

namespace qv {

// A text on one line: control characters (line breaks, tabs) and line and
// paragraph separators become spaces, one for each (a CR LF is one line
// break: one space). A one-line field shows them as spaces; kept, they
// would break the lists and finders that show the text.
QString OneLine(QString text);

// True when the text holds a format character (Unicode's Cf: zero-width
// spaces and joiners, direction marks and overrides, the word joiner, the
// byte order mark, the soft hyphen and the like). None of them shows, or
// each shows only as a change to the characters beside it: two codes that
// differ by one read the same on screen and on paper, and no clerk types one.
bool HasFormatCharacter(QStringView text);

// The text without its invisible characters: the zero-width space, non-joiner
// and joiner, the left-to-right, right-to-left and Arabic letter marks, the
// word joiner and the invisible operators after it, the byte order mark
// (zero-width no-break space), the soft hyphen, the Mongolian vowel
// separator and the tag characters. The embeddings, overrides and isolates
// are kept: they order a text written right to left, which shows without
// them otherwise.
QString WithoutInvisibleCharacters(QString text);

// The text in Unicode's composed form (NFC): an accented letter typed as a
// letter and its accent, the Kelvin sign or the angstrom sign, is the one
// character a keyboard gives, so that two spellings that show alike are one
// text. Full-width and other compatibility twins stay what they are.
QString Composed(const QString& text);

// The key two typed names of one thing are compared by: compatibility
// forms folded (NFKC: full-width letters and digits, the full-width blank,
// as a keyboard in half-width mode gives them), the blanks around it
// trimmed and letter case folded. "ＷＡＮＧ　ＡＵＴＯ " and "Wang Auto" have one key.
QString NameKey(const QString& text);

// The number of characters the text shows: a letter with its accents, and
// a character beyond the BMP (two UTF-16 units), each count as one.
qsizetype ShownLength(const QString& text);

} // namespace qv
