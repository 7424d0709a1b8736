#pragma once
// A sheet drawn on a print job with QPainter. The document begins with the
// first drawing; twips become device units by the job's resolution. A job
// that cannot be started, or refuses a new page, throws qv::ValueError.

#include "workshop/SheetSurface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace workshop {

class PrinterSheetSurface : public SheetSurface {
public:
    explicit PrinterSheetSurface(QPrinter& printer);
    ~PrinterSheetSurface() override;

    int PageHeight() const override;
    void SetPosition(int x, int y) override;
    void SetFont(const QString& name, double pointSize, bool bold) override;
    void Print(const QString& text) override;
    void PrintWithin(const QString& text, int width) override;
    int HeightWithin(const QString& text, int width) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

private:
    QPainter& painter();
    QPointF device(int x, int y) const;
    // The font a text is written in inside a field, and whether it wraps there.
    QFont fieldFont(const QString& text, double width, bool* wraps) const;
    // Lays out a text wrapped `width` device units wide, draws it at `at`
    // when given a painter, and returns how far down its lines go.
    double wrapped(const QString& text, const QFont& font, double width, QPainter* painter = nullptr,
                   QPointF at = {}) const;

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    int m_x = 0;
    int m_y = 0;
};

} // namespace workshop
