#pragma once
// Where a directly drawn sheet goes: a current position, a font, texts,
// straight lines, new pages and the end of the document. Positions are in
// twips from the top left corner of the printable area; a text's position
// is its top left corner. The printer implementation draws on a print job;
// tests put a recorder in its place to read the layout back.

#include <QString>

namespace workshop {

class SheetSurface {
public:
    virtual ~SheetSurface() = default;

    // The height of the printable area in twips: how far a page goes down.
    virtual int PageHeight() const = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetFont(const QString& name, double pointSize, bool bold) = 0;
    // Writes the text at the current position.
    virtual void Print(const QString& text) = 0;
    // Writes the text at the current position inside a field `width` twips
    // wide, never past the field's end: a text wider than the field wraps
    // down over more lines in the same type; a figure, which stays on one
    // line, is drawn smaller, never below reading size.
    virtual void PrintWithin(const QString& text, int width) {
        (void)width;
        Print(text);
    }
    // How far down in twips PrintWithin writes that text in that field: one
    // line's height, or its lines' when it wraps; 0 for one line where the
    // surface does not measure.
    virtual int HeightWithin(const QString& text, int width) {
        (void)text;
        (void)width;
        return 0;
    }
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void NewPage() = 0;
    // Sends the document; nothing when nothing was drawn.
    virtual void EndDoc() = 0;
    // Throws the document away (a run that failed half way).
    virtual void KillDoc() = 0;
};

} // namespace workshop
