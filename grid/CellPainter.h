#pragma once
// Draws cells of a SpreadModel: contents by cell type, grid lines and
// borders. The grid on screen and the grid on paper draw through here, so
// both show the same cells.

#include "grid/SpreadModel.h"

#include <QFont>
#include <QHash>
#include <QRectF>

class QPainter;

namespace grid {

class CellPainter {
public:
    explicit CellPainter(const SpreadModel& model) : m_model(model) {}

    struct State {
        bool selected = false;       // in the selected block or the active row
        bool buttonDown = false;     // a button cell pressed now
        bool showComboButton = true; // the drop-down arrow of a combo cell
        // Where the view ends on the right: past it nothing of the cell shows.
        double viewRight = 1e9;
    };

    // Background and content of a data cell (row, col >= 1) inside `rect`.
    void paintCell(QPainter& painter, int row, int col, const QRectF& rect, const State& state);
    // A header cell (row 0 or column 0).
    void paintHeader(QPainter& painter, int row, int col, const QRectF& rect, double viewRight = 1e9);
    // The right and bottom edge of a cell (grid line, border or nothing);
    // the left and top edge too when asked (the first cell in view).
    void paintEdges(QPainter& painter, int row, int col, const QRectF& rect, bool leftEdge, bool topEdge,
                    bool gridLines);

    // The font a cell style names, mapped to an installed family.
    QFont font(const CellStyle& style);
    // The cell's whole text when `rect` cannot show it whole (or the view,
    // ending at viewRight, cuts it); empty when it can.
    QString wholeTextWhenCut(int row, int col, const QRectF& rect, double viewRight = 1e9);
    // A cell's text wrapped in `rect` as a cell of several lines draws it:
    // the text, or the lines that fit, the last ending in "…".
    QString wrappedText(int row, int col, const QRectF& rect);

private:
    void paintLine(QPainter& painter, const BorderLine& line, const QPointF& from, const QPointF& to, bool gridLines,
                   bool horizontal);
    void paintText(QPainter& painter, const CellStyle& style, const QString& text, const QRectF& rect,
                   const QColor& color, double viewRight = 1e9);

    const SpreadModel& m_model;
    QHash<QByteArray, QFont> m_fonts;
};

} // namespace grid
