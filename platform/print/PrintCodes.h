#pragma once
// The print-code language of page headers and footers, both ways: composing
// the header and footer texts the grid wrapper sets, and reading a text
// back into lines of left, centre and right parts for drawing.
//
// Codes: "/l" "/c" "/r" start a left, centred or right part; "/n" ends a
// line; "/p" is the page number; /fn"name" and /fz"size" choose font and
// size; /fb /fi /fu /fk followed by 0 or 1 switch bold, italic, underline
// and strike-through. Anything else is text.
//
// Margins: the grid keeps them in twips, given and shown in centimetres at
// 566.928 twips to the centimetre.

#include <QFont>
#include <QString>
#include <vector>

namespace qv::print {

inline constexpr double TwipsPerCm = 566.928;

// A size as its shortest decimal text: 14.25, 9.75, 10.
QString SizeText(float size);
// The font code F(name, size): name and size, and every style switched off.
QString FontCode(const QString& name, float size);

// Page texts with the page count read when the text is composed.
QString HeaderPageText(int pageCount);
QString FooterPageText(int pageCount, bool withCount);

// The page header: title line in the title font (its right part in the
// explanation font), an empty line, and the explanation line when any
// explanation is given. An explanation that is exactly "Page" becomes the
// header page text.
QString ComposeHeader(const QString& centTitle, const QString& leftTitle, const QString& rightTitle,
                      const QString& titleFont, float titleSize, const QString& leftExplain,
                      const QString& centExplain, const QString& rightExplain, const QString& explainFont,
                      float explainSize, int pageCount);
// The page footer: one line of three parts in one font; a part that is
// exactly "Page" becomes the footer page text.
QString ComposeFooter(const QString& left, const QString& cent, const QString& right, const QString& fontName,
                      float fontSize, bool showCountPage, int pageCount);

// Centimetres to twips; a value that is not a finite number of twips
// throws qv::OverflowError.
double CmToTwips(double cm);
// Whole centimetres of a margin: the twips read as a whole number, divided
// and rounded, halves to the even neighbour.
long WholeCm(double twips);
// Centimetres of a margin to 0.01 cm.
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
