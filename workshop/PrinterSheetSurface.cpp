#include "workshop/PrinterSheetSurface.h"

#include "platform/ui/CjkFont.h"
#include "platform/ui/FitText.h"
#include "platform/value/ValueError.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace workshop {

namespace {
[[noreturn]] void printerError() { throw qv::ValueError(482, QStringLiteral("打印机错误")); }

// Smaller than this on paper a text cannot be read.
constexpr double ReadablePoints = 8;

// A long word (a VIN, a model code) breaks anywhere rather than run out of its field.
QTextOption Wrapping() {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}
// A figure: an amount, a quantity, a date or a time, digits and their
// signs and separators only.
bool IsFigure(const QString& text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) digit = true;
        else if (!QStringLiteral("+-.,:/ ").contains(c)) return false;
    }
    return digit;
}
} // namespace

PrinterSheetSurface::PrinterSheetSurface(QPrinter& printer) : m_printer(printer) {
    m_font = qv::ui::MakeFont(QStringLiteral("宋体"), 9);
}

PrinterSheetSurface::~PrinterSheetSurface() {
    if (m_painter.isActive()) KillDoc();
}

QPainter& PrinterSheetSurface::painter() {
    if (!m_painter.isActive()) {
        // Positions count from the printable area, as the printing facility's do.
        m_printer.setFullPage(false);
        if (!m_painter.begin(&m_printer)) printerError();
        m_painter.setFont(m_font);
    }
    return m_painter;
}

QPointF PrinterSheetSurface::device(int x, int y) const {
    const double scale = m_printer.resolution() / 1440.0;
    return {x * scale, y * scale};
}

int PrinterSheetSurface::PageHeight() const {
    // The printable area of the job as the window prepared it: its paper,
    // orientation and margins.
    QPageLayout layout = m_printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    return int(layout.paintRect(QPageLayout::Point).height() * 20);
}

void PrinterSheetSurface::SetPosition(int x, int y) {
    m_x = x;
    m_y = y;
}

void PrinterSheetSurface::SetFont(const QString& name, double pointSize, bool bold) {
    m_font = qv::ui::MakeFont(name, pointSize, bold);
    if (m_painter.isActive()) m_painter.setFont(m_font);
}

void PrinterSheetSurface::Print(const QString& text) {
    QPainter& p = painter();
    const QFontMetricsF metrics(m_font, &m_printer);
    const QPointF at = device(m_x, m_y);
    p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
}

QFont PrinterSheetSurface::fieldFont(const QString& text, double width, bool* wraps) const {
    // A text wraps in the sheet's own type, as tall as its neighbours; only
    // a figure, which must stay on one line, is drawn smaller to fit.
    QFont font = m_font;
    if (IsFigure(text)) {
        // Glyphs are drawn in whole device pixels: the least size rounds up to one.
        const double dpi = m_printer.resolution();
        const double least = std::ceil(ReadablePoints * dpi / 72 - 1e-6) * 72 / dpi;
        font = qv::ui::FontToFit(m_font, text, width, &m_printer, std::min(m_font.pointSizeF(), least));
    }
    *wraps = QFontMetricsF(font, &m_printer).horizontalAdvance(text) > width;
    return font;
}

double PrinterSheetSurface::wrapped(const QString& text, const QFont& font, double width, QPainter* painter,
                                    QPointF at) const {
    // Wrapped lines stand a third of the type's size apart, as tall as a
    // one-line text's box and clear of the line above.
    const double pitch = font.pointSizeF() * 4 / 3 * m_printer.resolution() / 72;
    QTextLayout layout(text, font, &m_printer);
    layout.setTextOption(Wrapping());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines * pitch));
    }
    layout.endLayout();
    if (painter) layout.draw(painter, at);
    return (lines - 1) * pitch + QFontMetricsF(font, &m_printer).height();
}

void PrinterSheetSurface::PrintWithin(const QString& text, int width) {
    QPainter& p = painter();
    const double room = width * m_printer.resolution() / 1440.0;
    bool wraps = false;
    const QFont font = fieldFont(text, room, &wraps);
    const QFontMetricsF metrics(font, &m_printer);
    const QPointF at = device(m_x, m_y);
    // Inside its field, as tall as HeightWithin says: never over the next caption or rule.
    const double height = wraps ? wrapped(text, font, room) : metrics.height();
    p.save();
    p.setClipRect(QRectF(at, QSizeF(room, height)), Qt::IntersectClip);
    p.setFont(font);
    if (wraps) wrapped(text, font, room, &p, at);
    else p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    p.restore();
}

int PrinterSheetSurface::HeightWithin(const QString& text, int width) {
    const double room = width * m_printer.resolution() / 1440.0;
    bool wraps = false;
    const QFont font = fieldFont(text, room, &wraps);
    const double height = wraps ? wrapped(text, font, room) : QFontMetricsF(font, &m_printer).height();
    return int(std::ceil(height * 1440.0 / m_printer.resolution()));
}

void PrinterSheetSurface::Line(int x1, int y1, int x2, int y2) {
    QPainter& p = painter();
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(device(x1, y1), device(x2, y2));
}

void PrinterSheetSurface::NewPage() {
    painter();
    if (!m_printer.newPage()) printerError();
}

void PrinterSheetSurface::EndDoc() {
    if (m_painter.isActive()) m_painter.end();
}

void PrinterSheetSurface::KillDoc() {
    if (!m_painter.isActive()) return;
    m_printer.abort();
    m_painter.end();
    // A file job that could not be aborted leaves a half document behind.
    if (!m_printer.outputFileName().isEmpty()) QFile::remove(m_printer.outputFileName());
}

} // namespace workshop
