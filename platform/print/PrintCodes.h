#pragma once
// The print-code language of page headers and footers, read into lines of
// left, centre and right parts for drawing.
//
// Codes: "/l" "/c" "/r" start a left, centred or right part; "/n" ends a
// line; "/p" is the page number; /fn"name" and /fz"size" choose font and
// size; /fb /fi /fu /fk followed by 0 or 1 switch bold, italic, underline
// and strike-through. Anything else is text.
//
// Margins: the grid keeps them in twips; people give and see centimetres,
// at 566.928 twips to the centimetre.

#include <QFont>
#include <QString>
#include <vector>

namespace qv::print {

inline constexpr double TwipsPerCm = 566.928;

// Centimetres of a margin in twips, to 0.01 cm.
double HundredthCm(double twips);

// A stretch of text in one font; pageNumber marks where "/p" stood.
struct CodeRun {
    QString text;
    QFont font;
    bool pageNumber = false;
};
enum class PartAlign { Left, Centre, Right };
struct CodePart {
    PartAlign align = PartAlign::Left;
    std::vector<CodeRun> runs;
};
struct CodeLine {
    std::vector<CodePart> parts;
    QFont endFont;   // the font in force at the end of the line: the height of an empty line
};

// Reads a header or footer text into its lines, starting in baseFont. A
// final "/n" ends the last line and opens none.
std::vector<CodeLine> ParseCodes(const QString& text, const QFont& baseFont);

// The visible text of one part with the page number filled in.
QString PartText(const CodePart& part, int page);

} // namespace qv::print
