// vaSpread: painting, geometry, the user's keyboard and mouse, editing.

#include "grid/vaSpread.h"

#include "grid/CellPainter.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FitText.h"
#include "platform/ui/MenuPaste.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/ValueRules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace grid;

namespace {

constexpr double PixelsPerWidthUnit = qv::ui::TwipsToPixelsF(ColWidthUnitTwips);
constexpr int BorderGrip = 3;   // pixels either side of a column border that start a resize

int PixelsOfPoints(double points) { return static_cast<int>(std::lround(qv::ui::TwipsToPixelsF(points * TwipsPerPoint))); }

bool IsRowMode(int mode) { return mode >= OpModeRow; }

// A text box opened on a cell holds the cell's whole text selected, so that
// typing replaces it, until the user edits in place or types.
bool HoldsWholeText(const QLineEdit* box) { return !box->text().isEmpty() && box->selectedText() == box->text(); }

// The open text box edits in place: nothing selected, the caret at the point
// given in the box, or at the end of the text without one or when the point
// is beside the text (a figure stands at the right of its cell: a click in
// the room left of it is no click at its first digit).
void EditInPlace(QLineEdit* box, const QPoint* at) {
    box->deselect();
    box->end(false);
    if (!at) return;
    // The box places its text (a figure at the right) as it draws it: one
    // opened by the first press of a double-click whose second press came at
    // once, as on a busy machine, has not been drawn yet, and would place the
    // caret by where the text stood before.
    box->repaint();
    const auto caretX = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
    const int endX = caretX();
    box->setCursorPosition(0);
    const int startX = caretX();
    constexpr int Slack = 2;   // pixels either side of the text that still count as on it
    if (at->x() < std::min(startX, endX) - Slack || at->x() > std::max(startX, endX) + Slack) box->end(false);
    else box->setCursorPosition(box->cursorPositionAt(*at));
}

// The text the box would hold with `typed` in place of its selection, or at
// its caret.
QString WithTyped(const QLineEdit* box, const QString& typed, int* caret) {
    QString text = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = box->hasSelectedText() ? static_cast<int>(box->selectedText().size()) : 0;
    text.replace(start, length, typed);
    *caret = start + static_cast<int>(typed.size());
    return text;
}

// The texts a number cell's box holds on the way to a number the cell can
// keep as typed: a minus (where the cell keeps a figure below zero; else it
// is refused in the number box's words), digits, one point and no more
// decimals than the cell takes typed (as it shows, or fewer), blanks around it. A letter, a second point,
// an exponent or a decimal too many makes no such number.
qv::NumberForm FormOf(const CellStyle& s) {
    return {.decimals = std::max(0, s.enteredDecimals()), .plus = false, .sign = s.numberMin < 0};
}

// The figure a number cell reads in a text typed or pasted: the amount a
// clerk writes out ("1,234.50", "￥25.00", full-width digits) as the plain
// figure it writes, but in an amount cell only the text as typed.
QString FigureIn(const CellStyle& s, const QString& text) {
    return s.figureAsTyped ? text.trimmed() : qv::PlainAmount(text);
}

// Thousands separators in the whole part are let be while typing: the
// commit reads the figure as a paste reads it ("1,234.50").
bool CouldBeNumber(const CellStyle& s, const QString& text) {
    // Full-width figures are the plain ones, as the commit reads them.
    QString plain = FigureIn(s, text);
    if (s.figureAsTyped) return qv::NotNumberAt(plain, FormOf(s), false) < 0;
    const qsizetype point = plain.indexOf(u'.');
    plain = plain.left(point < 0 ? plain.size() : point).remove(u',') + (point < 0 ? QString() : plain.mid(point));
    return qv::NotNumberAt(plain, FormOf(s), false) < 0;
}

// A figure a number cell refuses, however it came (typed, pasted, dropped):
// aloud, with the number box's words for the rule it breaks, the cell named
// by its column's heading; the keyboard stays in the window.
void RefuseFigure(QWidget* near, const QString& judged, int at, const qv::NumberForm& form, const QString& heading) {
    QApplication::beep();
    QPointer<QWidget> window = near->window();
    qv::ui::SayRefused(near, qv::ui::RefusalAt(judged, at, form), {heading.trimmed(), form.decimals, false});
    if (window) window->activateWindow();
}

// A figure beyond the most (or below the least) a number cell takes,
// said as RefuseFigure says a figure that breaks its form.
void RefuseBeyond(QWidget* near, bool tooLarge, const qv::NumberForm& form, const QString& heading) {
    QApplication::beep();
    QPointer<QWidget> window = near->window();
    qv::ui::SayRefused(near, tooLarge ? qv::ui::EntryRefusal::TooLarge : qv::ui::EntryRefusal::TooSmall,
                       {heading.trimmed(), form.decimals, false});
    if (window) window->activateWindow();
}

// The number a number cell's box holds, as typed; none for a text that is
// not one whole (a figure a clerk typed is taken as it stands or not at all).
std::optional<double> NumberAsTyped(const CellStyle& s, const QString& text) {
    return qv::FigureValue(text, FormOf(s));
}

// Whether the box takes `typed` (a key's character or a paste) whole; a
// number cell's box only on the way to a number.
bool Takes(const QLineEdit* box, const QString& typed, const CellStyle* number = nullptr) {
    int caret = 0;
    QString probe = WithTyped(box, typed, &caret);
    if (probe.size() > box->maxLength()) return false;
    if (number && !CouldBeNumber(*number, probe)) return false;
    const QValidator* validator = box->validator();
    return !validator || validator->validate(probe, caret) != QValidator::Invalid;
}

// A paste into a number cell's open box is one figure, by the number box's
// rule: the amount it holds as a clerk writes or copies it ("1,234.50",
// "￥25.00", a copied cell's line end), taken whole where it is a figure the
// keys could type and leaves a number the cell keeps; else refused whole,
// aloud and with the number box's words for the rule it breaks (the cell
// named by its column's heading), the box as it was.
void PasteFigure(QLineEdit* box, const CellStyle& number, const QString& clip, const QString& heading) {
    const QString figure = FigureIn(number, clip);
    const qv::NumberForm form = FormOf(number);
    // The figure by itself first, then the cell's text with it.
    QString judged = figure;
    int at = qv::NotNumberAt(figure, form, true);
    if (!figure.isEmpty() && at < 0) {
        int caret = 0;
        judged = WithTyped(box, figure, &caret);
        at = qv::NotNumberAt(judged, form, false);
        if (at < 0) {
            box->insert(figure);
            return;
        }
    }
    // The caret stays where the paste was meant to go.
    RefuseFigure(box, judged, at, form, heading);
}

// A paste into the open text box: all of it when the box takes it, else
// without the blanks and line end around it (a copied cell brings one);
// else a text as much as fits and a date or time nothing. A beep when the
// box takes less.
void PasteText(QLineEdit* box, const QString& clip) {
    QString taken = Takes(box, clip) ? clip : clip.trimmed();
    if (!Takes(box, taken)) {
        const int room = box->maxLength() - static_cast<int>(box->text().size() - box->selectedText().size());
        taken = box->validator() ? QString() : taken.left(std::max(0, room));
        if (!taken.isEmpty() && taken.back().isHighSurrogate()) taken.chop(1);
        QApplication::beep();
    }
    if (!taken.isEmpty()) box->insert(taken);
}

// Every way a text is pasted into the open box (the keys, the box's menu,
// the middle button's selection, a drop) takes it by the cell's rule.
void PasteInto(QLineEdit* box, const CellStyle& style, const QString& clip, const QString& heading) {
    if (style.isNumber()) PasteFigure(box, style, clip, heading);
    else PasteText(box, clip);
}

// Moves a current cell that lies in a hidden column or row to the nearest
// one shown, after it or else before it.
void SettleOnShownCell(vaSpread& spread) {
    const SpreadModel& model = spread.model();
    const int rows = model.maxRows(), cols = model.maxCols();
    if (rows < 1 || cols < 1) return;
    const auto shown = [](int at, int last, const auto& hidden) {
        if (at < 1 || at > last || !hidden(at)) return at;
        for (int i = at + 1; i <= last; ++i)
            if (!hidden(i)) return i;
        for (int i = at - 1; i >= 1; --i)
            if (!hidden(i)) return i;
        return at;
    };
    const int col = shown(spread.ActiveCol(), cols, [&](int c) { return model.colHidden(c); });
    const int row = shown(spread.ActiveRow(), rows, [&](int r) { return model.rowHidden(r); });
    if (col != spread.ActiveCol() || row != spread.ActiveRow()) spread.SetActiveCell(col, row);
}

} // namespace

template <class Emit>
bool vaSpread::raiseEvent(Emit emitIt) {
    QPointer<vaSpread> guard(this);
    ++m_eventDepth;
    // The window's handler runs beneath Qt's event delivery: an error it
    // lets out ends here, and the grid is left counting no handler (one
    // kept inside an event for good would commit no edit on a focus move).
    qv::ui::GuardEvent(emitIt);
    if (!guard) return false;
    --m_eventDepth;
    clampState();
    return true;
}

void vaSpread::clampState() {
    const int rows = m_model->maxRows(), cols = m_model->maxCols();
    if (m_editing && (m_editRow > rows || m_editCol > cols)) cancelEdit();
    m_activeRow = std::clamp(m_activeRow, 1, std::max(rows, 1));
    m_activeCol = std::clamp(m_activeCol, 1, std::max(cols, 1));
    if (m_selRow2 > rows || m_selCol2 > cols) SetSelection(0, 0, 0, 0);
}

// ---- geometry ----

int vaSpread::colPixels(int col) const {
    if (m_model->colHidden(col)) return 0;
    return static_cast<int>(std::lround(m_model->colWidth(col) * PixelsPerWidthUnit));
}

int vaSpread::rowPixels(int row) const {
    if (m_model->rowHidden(row)) return 0;
    return PixelsOfPoints(m_model->rowHeight(row));
}

int vaSpread::headerWidth() const { return m_model->settings().displayRowHeaders ? colPixels(0) : 0; }
int vaSpread::headerHeight() const { return m_model->settings().displayColHeaders ? rowPixels(0) : 0; }

// Rows or columns in view: the frozen ones, then from the first scrolled one.
std::vector<vaSpread::Line> vaSpread::visibleLines(bool rows) const {
    std::vector<Line> lines;
    const int limit = rows ? viewport()->height() : viewport()->width();
    const int count = rows ? m_model->maxRows() : m_model->maxCols();
    const int frozen = std::min(rows ? m_model->settings().rowsFrozen : m_model->settings().colsFrozen, count);
    const int first = rows ? m_topRow : m_leftCol;
    int pos = rows ? headerHeight() : headerWidth();
    auto add = [&](int index) {
        const int size = rows ? rowPixels(index) : colPixels(index);
        if (size > 0) lines.push_back({index, pos, size});
        pos += size;
    };
    for (int i = 1; i <= frozen && pos < limit; ++i) add(i);
    for (int i = std::max(first, frozen + 1); i <= count && pos < limit; ++i) add(i);
    return lines;
}

QRect vaSpread::cellRect(int row, int col) const {
    if (row == 0 || col == 0) {
        // Header cells: the header row across the columns in view, the header column down the rows.
        QRect rect;
        if (row == 0 && col == 0) return QRect(0, 0, headerWidth(), headerHeight());
        if (row == 0) {
            for (const Line& x : visibleLines(false))
                if (x.index == col) rect = QRect(x.pos, 0, x.size, headerHeight());
        } else {
            for (const Line& y : visibleLines(true))
                if (y.index == row) rect = QRect(0, y.pos, headerWidth(), y.size);
        }
        return rect;
    }
    auto span = m_model->spanAt(row, col);
    const int r1 = span ? span->row : row, c1 = span ? span->col : col;
    const int r2 = span ? span->row + span->rows - 1 : row, c2 = span ? span->col + span->cols - 1 : col;
    QRect rect;
    for (const Line& x : visibleLines(false)) {
        if (x.index < c1 || x.index > c2) continue;
        for (const Line& y : visibleLines(true))
            if (y.index >= r1 && y.index <= r2) rect |= QRect(x.pos, y.pos, x.size, y.size);
    }
    return rect;
}

bool vaSpread::cellAtPoint(const QPoint& point, int& row, int& col) const {
    row = col = -1;
    if (point.x() < headerWidth()) col = 0;
    else
        for (const Line& x : visibleLines(false))
            if (point.x() >= x.pos && point.x() < x.pos + x.size) col = x.index;
    if (point.y() < headerHeight()) row = 0;
    else
        for (const Line& y : visibleLines(true))
            if (point.y() >= y.pos && point.y() < y.pos + y.size) row = y.index;
    if (row < 0 || col < 0) return false;
    if (row > 0 && col > 0)
        if (auto span = m_model->spanAt(row, col)) {
            row = span->row;
            col = span->col;
        }
    return true;
}

int vaSpread::colBorderAt(const QPoint& point) const {
    if (point.y() >= headerHeight()) return 0;
    for (const Line& x : visibleLines(false))
        if (std::abs(point.x() - (x.pos + x.size)) <= BorderGrip) return x.index;
    return 0;
}

// The last row (column) that can be the first scrolled one: from it to the
// end the rows just fill the room beside the frozen ones.
int vaSpread::lastFirstLine(bool rows) const {
    const int count = rows ? m_model->maxRows() : m_model->maxCols();
    const int frozen = std::min(rows ? m_model->settings().rowsFrozen : m_model->settings().colsFrozen, count);
    auto size = [&](int index) { return rows ? rowPixels(index) : colPixels(index); };
    int room = rows ? viewport()->height() - headerHeight() : viewport()->width() - headerWidth();
    for (int i = 1; i <= frozen; ++i) room -= size(i);
    int first = count;
    int used = 0;
    while (first > frozen + 1 && used + size(first) + size(first - 1) <= room) used += size(first--);
    return std::max(first, frozen + 1);
}

bool vaSpread::GetCellPos(int col, int row, int& x, int& y, int& width, int& height) const {
    const QRect rect = cellRect(row, col);
    if (rect.isEmpty()) return false;
    const QPoint origin = viewport()->mapTo(this, rect.topLeft());
    x = qv::ui::PixelsToTwips(origin.x());
    y = qv::ui::PixelsToTwips(origin.y());
    width = qv::ui::PixelsToTwips(rect.width());
    height = qv::ui::PixelsToTwips(rect.height());
    return true;
}

bool vaSpread::GetCellFromScreenCoord(int& col, int& row, int x, int y) const {
    return cellAtPoint(viewport()->mapFrom(this, QPoint(x, y)), row, col);
}

// ---- scrolling ----

void vaSpread::updateScrollBars() {
    const SheetSettings& s = m_model->settings();
    const int frozenRows = std::min(s.rowsFrozen, m_model->maxRows());
    const int frozenCols = std::min(s.colsFrozen, m_model->maxCols());
    const Qt::ScrollBarPolicy shown = s.scrollBarExtMode ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    setHorizontalScrollBarPolicy(s.scrollBars & ScrollBarsHorizontal ? shown : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(s.scrollBars & ScrollBarsVertical ? shown : Qt::ScrollBarAlwaysOff);
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const QSignalBlocker bv(v), bh(h);
    v->setRange(frozenRows + 1, std::max(frozenRows + 1, lastFirstLine(true)));
    h->setRange(frozenCols + 1, std::max(frozenCols + 1, lastFirstLine(false)));
    v->setPageStep(std::max(1, static_cast<int>(visibleLines(true).size()) - frozenRows - 1));
    h->setPageStep(std::max(1, static_cast<int>(visibleLines(false).size()) - frozenCols - 1));
    v->setValue(m_topRow);
    h->setValue(m_leftCol);
}

// The first scrolled row and column after a change of the sheet or of the
// view's size: rows or columns may have gone, so the top-left cell stays
// where a full screen still fits. When fewer rows or columns are frozen,
// those released come back into view unless the user had scrolled past
// them: the view otherwise kept starting behind them, out of reach.
void vaSpread::clampTopLeft() {
    const SheetSettings& s = m_model->settings();
    const int frozenRows = std::min(s.rowsFrozen, m_model->maxRows());
    const int frozenCols = std::min(s.colsFrozen, m_model->maxCols());
    if (frozenRows < m_shownRowsFrozen && m_topRow == m_shownRowsFrozen + 1) m_topRow = frozenRows + 1;
    if (frozenCols < m_shownColsFrozen && m_leftCol == m_shownColsFrozen + 1) m_leftCol = frozenCols + 1;
    m_shownRowsFrozen = frozenRows;
    m_shownColsFrozen = frozenCols;
    m_topRow = std::max(std::min(m_topRow, lastFirstLine(true)), frozenRows + 1);
    m_leftCol = std::max(std::min(m_leftCol, lastFirstLine(false)), frozenCols + 1);
}

void vaSpread::relayout() {
    if (!m_redraw) return;
    const SheetSettings& s = m_model->settings();
    clampTopLeft();
    if (s.autoSize) {
        int w = headerWidth() + 2 * frameWidth(), h = headerHeight() + 2 * frameWidth();
        for (int c = 1; c <= m_model->maxCols(); ++c) w += colPixels(c);
        for (int r = 1; r <= std::min(m_model->maxRows(), 200); ++r) h += rowPixels(r);
        if (parentWidget()) {
            w = std::min(w, parentWidget()->width() - x());
            h = std::min(h, parentWidget()->height() - y());
        }
        resize(std::max(w, 1), std::max(h, 1));
    }
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void vaSpread::repaint() {
    if (m_redraw) viewport()->update();
}

void vaSpread::setTopLeft(int leftCol, int topRow) {
    const SheetSettings& s = m_model->settings();
    leftCol = std::clamp(leftCol, std::min(s.colsFrozen, m_model->maxCols()) + 1, std::max(1, lastFirstLine(false)));
    topRow = std::clamp(topRow, std::min(s.rowsFrozen, m_model->maxRows()) + 1, std::max(1, lastFirstLine(true)));
    if (leftCol == m_leftCol && topRow == m_topRow) return;
    const int oldLeft = m_leftCol, oldTop = m_topRow;
    m_leftCol = leftCol;
    m_topRow = topRow;
    {
        const QSignalBlocker bv(verticalScrollBar()), bh(horizontalScrollBar());
        verticalScrollBar()->setValue(m_topRow);
        horizontalScrollBar()->setValue(m_leftCol);
    }
    placeEditor();
    viewport()->update();
    raiseEvent([&] { emit TopLeftChange(oldLeft, oldTop, leftCol, topRow); });
}

void vaSpread::scrollContentsBy(int, int) {
    setTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The first scrolled row (column) that brings `index` into view, moving as little as it can.
int vaSpread::firstToShow(bool rows, int index, int first) const {
    const int count = rows ? m_model->maxRows() : m_model->maxCols();
    const int frozen = rows ? m_model->settings().rowsFrozen : m_model->settings().colsFrozen;
    if (index <= frozen || index > count) return first;
    if (index < first) return index;
    auto size = [&](int i) { return rows ? rowPixels(i) : colPixels(i); };
    int room = rows ? viewport()->height() - headerHeight() : viewport()->width() - headerWidth();
    for (int i = 1; i <= std::min(frozen, count); ++i) room -= size(i);
    int used = size(index);
    int start = index;
    while (start > first && used + size(start - 1) <= room) used += size(--start);
    return std::max(first, start);
}

void vaSpread::ShowCell(int col, int row) {
    setTopLeft(firstToShow(false, col, m_leftCol), firstToShow(true, row, m_topRow));
}

// ---- painting ----

void vaSpread::paintEvent(QPaintEvent*) {
    if (!m_redraw) return;
    QPainter painter(viewport());
    const SheetSettings& s = m_model->settings();
    painter.fillRect(viewport()->rect(), qv::ui::TranslateColor(s.grayAreaBackColor));
    CellPainter cells(*m_model);
    const std::vector<Line> cols = visibleLines(false);
    const std::vector<Line> rows = visibleLines(true);
    const bool rowMode = IsRowMode(s.operationMode);
    auto selected = [&](int r, int c) {
        if (rowMode) return r == m_activeRow;
        if (!hasSelection()) return false;
        return r >= std::min(m_selRow1, m_selRow2) && r <= std::max(m_selRow1, m_selRow2) &&
               c >= std::min(m_selCol1, m_selCol2) && c <= std::max(m_selCol1, m_selCol2);
    };
    // Spans paint once, over the part of them in view.
    auto spanRect = [&](const CellSpan& span) {
        QRect rect;
        for (const Line& x : cols)
            if (x.index >= span.col && x.index < span.col + span.cols)
                for (const Line& y : rows)
                    if (y.index >= span.row && y.index < span.row + span.rows)
                        rect |= QRect(x.pos, y.pos, x.size, y.size);
        return rect;
    };
    const bool anySpans = !m_model->spans().empty();
    std::vector<std::pair<int, int>> spansDone;
    auto forEachCell = [&](const std::function<void(int r, int c, const QRect& rect, bool firstCol, bool firstRow)>& f) {
        spansDone.clear();
        for (size_t yi = 0; yi < rows.size(); ++yi)
            for (size_t xi = 0; xi < cols.size(); ++xi) {
                int r = rows[yi].index, c = cols[xi].index;
                QRect rect(cols[xi].pos, rows[yi].pos, cols[xi].size, rows[yi].size);
                if (anySpans)
                    if (auto span = m_model->spanAt(r, c)) {
                        const std::pair<int, int> anchor{span->row, span->col};
                        if (std::find(spansDone.begin(), spansDone.end(), anchor) != spansDone.end()) continue;
                        spansDone.push_back(anchor);
                        r = span->row;
                        c = span->col;
                        rect = spanRect(*span);
                    }
                f(r, c, rect, xi == 0, yi == 0);
            }
    };
    forEachCell([&](int r, int c, const QRect& rect, bool, bool) {
        CellPainter::State state;
        state.selected = selected(r, c);
        state.buttonDown = m_buttonDown && r == m_pressRow && c == m_pressCol;
        state.viewRight = viewport()->width();
        cells.paintCell(painter, r, c, rect, state);
    });
    forEachCell([&](int r, int c, const QRect& rect, bool firstCol, bool firstRow) {
        cells.paintEdges(painter, r, c, rect, firstCol, firstRow, true);
    });
    // Headers.
    const int hw = headerWidth(), hh = headerHeight();
    if (hh > 0) {
        for (const Line& x : cols) cells.paintHeader(painter, 0, x.index, QRect(x.pos, 0, x.size, hh), viewport()->width());
    }
    if (hw > 0) {
        for (const Line& y : rows) cells.paintHeader(painter, y.index, 0, QRect(0, y.pos, hw, y.size));
    }
    if (hw > 0 && hh > 0) cells.paintHeader(painter, 0, 0, QRect(0, 0, hw, hh));
    // Frozen panes end in a darker line.
    painter.setPen(QColor(0x40, 0x40, 0x40));
    if (s.colsFrozen > 0)
        for (const Line& x : cols)
            if (x.index == std::min(s.colsFrozen, m_model->maxCols()))
                painter.drawLine(x.pos + x.size - 1, 0, x.pos + x.size - 1, viewport()->height());
    if (s.rowsFrozen > 0)
        for (const Line& y : rows)
            if (y.index == std::min(s.rowsFrozen, m_model->maxRows()))
                painter.drawLine(0, y.pos + y.size - 1, viewport()->width(), y.pos + y.size - 1);
    // The active cell.
    if (!rowMode && m_model->maxRows() > 0 && m_model->maxCols() > 0) {
        const QRect active = cellRect(m_activeRow, m_activeCol);
        if (!active.isEmpty()) {
            painter.setPen(QPen(Qt::black, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(active.adjusted(1, 1, -1, -1));
        }
    }
}

void vaSpread::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The bar's range follows the size: the top-left cell with it, so that the two agree.
    clampTopLeft();
    updateScrollBars();
    placeEditor();
}

int vaSpread::ColumnsWidth() const {
    int w = headerWidth() + 2 * frameWidth();
    for (int c = 1; c <= m_model->maxCols(); ++c) w += colPixels(c);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) w += verticalScrollBar()->sizeHint().width();
    return w;
}

QSize vaSpread::sizeHint() const {
    int w = headerWidth() + 2 * frameWidth(), h = headerHeight() + 2 * frameWidth();
    for (int c = 1; c <= std::min(m_model->maxCols(), 20); ++c) w += colPixels(c);
    for (int r = 1; r <= std::min(m_model->maxRows(), 20); ++r) h += rowPixels(r);
    return {std::max(w, 100), std::max(h, 60)};
}

// ---- moving ----

int vaSpread::nextVisibleRow(int from, int step) const {
    int r = from + step;
    while (r >= 1 && r <= m_model->maxRows() && m_model->rowHidden(r)) r += step > 0 ? 1 : -1;
    return r;
}

int vaSpread::nextVisibleCol(int from, int step) const {
    int c = from + step;
    while (c >= 1 && c <= m_model->maxCols() && m_model->colHidden(c)) c += step > 0 ? 1 : -1;
    return c;
}

int vaSpread::shownRowNear(int row, int step) const {
    const int rows = m_model->maxRows();
    row = std::clamp(row, 1, std::max(rows, 1));
    if (rows < 1 || !m_model->rowHidden(row)) return row;
    for (int r = row + step; r >= 1 && r <= rows; r += step)
        if (!m_model->rowHidden(r)) return r;
    for (int r = row - step; r >= 1 && r <= rows; r -= step)
        if (!m_model->rowHidden(r)) return r;
    return row;
}

bool vaSpread::enteredRow(int oldRow) {
    if (m_activeRow == oldRow) return true;
    const int row = m_activeRow;
    return raiseEvent([&] { emit EnterRow(row); });
}

void vaSpread::SetActiveCell(int col, int row) {
    ++m_cellSets;
    if (m_editing && (col != m_editCol || row != m_editRow)) cancelEdit();
    if (row != m_activeRow) m_rowChanged = false;
    const int oldRow = m_activeRow;
    m_activeCol = std::max(col, 1);
    m_activeRow = std::max(row, 1);
    endLockNotice();
    QPointer<vaSpread> guard(this);
    ShowCell(m_activeCol, m_activeRow);   // may raise TopLeftChange
    if (!guard) return;
    viewport()->update();
    if (m_model->settings().editModePermanent && hasFocus()) reopenEditor();
    enteredRow(oldRow);
}

void vaSpread::TakeKeysAtRow(int row) {
    if (row < 1 || row > m_model->maxRows()) return;
    int col = m_activeCol;
    if (m_model->colHidden(col) || !cellEditable(row, col)) {
        int first = 0;
        col = 0;
        for (int c = 1; c <= m_model->maxCols() && !col; ++c) {
            if (m_model->colHidden(c)) continue;
            if (!first) first = c;
            if (cellEditable(row, c)) col = c;
        }
        if (!col) col = first ? first : 1;
    }
    SetActiveCell(col, row);
    // A grid that keeps its editor open shows it on the cell at once, its
    // text taken whole: what the clerk types replaces it, as a count typed
    // over the one the row holds.
    if (isVisible() && m_model->settings().editModePermanent && !m_editing) startEdit(nullptr, true);
    setFocus(Qt::OtherFocusReason);
    if (m_editing && m_lineEditor->isVisible()) {
        m_lineEditor->setFocus(Qt::OtherFocusReason);
        m_lineEditor->selectAll();
    }
}

bool vaSpread::moveTo(int col, int row) {
    const int rows = m_model->maxRows(), cols = m_model->maxCols();
    if (rows < 1 || cols < 1) return false;
    col = std::clamp(col, 1, cols);
    row = std::clamp(row, 1, rows);
    // A whole row is current in row mode: a cell joined over several rows
    // does not pull it to the block's first row.
    if (auto span = m_model->spanAt(row, col); span && !IsRowMode(m_model->settings().operationMode)) {
        row = span->row;
        col = span->col;
    }
    if (col == m_activeCol && row == m_activeRow) {
        ShowCell(col, row);
        return true;
    }
    if (!commitToMove()) return false;
    const int oldCol = m_activeCol, oldRow = m_activeRow;
    bool cancel = false;
    if (!raiseEvent([&] { emit LeaveCell(oldCol, oldRow, col, row, cancel); })) return false;
    if (cancel) {
        reopenEditor();
        return false;
    }
    // A handler may have inserted or deleted rows.
    row = std::clamp(row, 1, std::max(1, m_model->maxRows()));
    col = std::clamp(col, 1, std::max(1, m_model->maxCols()));
    if (row != oldRow) {
        const int last = m_model->maxRows();
        bool allData = true;
        for (int c = 1; c <= m_model->maxCols() && allData; ++c)
            allData = !m_model->text(oldRow, c).isEmpty();
        const bool changed = m_rowChanged;
        if (!raiseEvent([&] { emit LeaveRow(oldRow, oldRow == last, changed, allData, row, row == last ? 1 : 0, cancel); }))
            return false;
        if (cancel) {
            reopenEditor();
            return false;
        }
        m_rowChanged = false;
        row = std::clamp(row, 1, std::max(1, m_model->maxRows()));
    }
    m_activeCol = col;
    m_activeRow = row;
    endLockNotice();
    if (hasSelection()) SetSelection(0, 0, 0, 0);   // a move ends the selected block
    QPointer<vaSpread> guard(this);
    ShowCell(col, row);   // may raise TopLeftChange
    if (!guard) return false;
    viewport()->update();
    reopenEditor();
    return enteredRow(oldRow);
}

bool vaSpread::moveBy(int dCol, int dRow) {
    int row = m_activeRow, col = m_activeCol;
    const bool rowMode = IsRowMode(m_model->settings().operationMode);
    if (dRow != 0) {
        int r = nextVisibleRow(row, dRow);
        // Row by row in row mode, through the rows of a joined cell too.
        if (auto span = m_model->spanAt(row, col); span && dRow > 0 && !rowMode)
            r = nextVisibleRow(span->row + span->rows - 1, 1);
        if (r < 1 || r > m_model->maxRows()) return false;
        row = r;
    }
    if (dCol != 0) {
        int c = nextVisibleCol(col, dCol);
        if (auto span = m_model->spanAt(row, col); span && dCol > 0) c = nextVisibleCol(span->col + span->cols - 1, 1);
        if (c < 1 || c > m_model->maxCols()) return false;
        col = c;
    }
    return moveTo(col, row);
}

// ---- editing ----

bool vaSpread::cellEditable(int row, int col) const {
    if (row < 1 || col < 1 || row > m_model->maxRows() || col > m_model->maxCols()) return false;
    const SheetSettings& s = m_model->settings();
    if (s.operationMode != OpModeNormal) return false;
    const CellStyle& style = m_model->style(row, col);
    if (style.locked && s.protect) return false;
    switch (style.cellType) {
    case CellTypeStaticText:
    case CellTypeButton:
    case CellTypeCheckBox: return false;
    default: return true;
    }
}

bool vaSpread::cellLockedAgainstTyping(int row, int col) const {
    if (row < 1 || col < 1 || row > m_model->maxRows() || col > m_model->maxCols()) return false;
    const SheetSettings& s = m_model->settings();
    if (m_model->colHidden(col) || m_model->rowHidden(row)) return false;   // a cursor parked out of sight
    const CellStyle& style = m_model->style(row, col);
    if (style.cellType == CellTypeButton || style.cellType == CellTypeCheckBox) return false;
    // A list is no sheet being filled in: it says only what its window
    // gave it to say (a bill that can no longer change).
    if (s.operationMode != OpModeNormal) return !style.lockNote.isEmpty();
    return (style.locked && s.protect) || style.cellType == CellTypeStaticText;
}

// Typing on a locked cell is said at the cell, with the bell: why nothing
// was taken and how the value is changed. A tip, not a box: the keys go on
// landing in the grid, and a modal box at every key would swallow them.
// One notice per attempt: while the cell's note still shows, further keys
// on the cell add nothing; after a move, or once the tip has gone, the
// next key says it again.
void vaSpread::sayLocked() {
    const int row = m_activeRow, col = m_activeCol;
    QString note = m_model->style(row, col).lockNote;
    if (note.isEmpty()) note = QStringLiteral("此单元格不能修改。");
    if (m_noticeRow == row && m_noticeCol == col && QToolTip::isVisible() && QToolTip::text() == note) return;
    m_noticeRow = row;
    m_noticeCol = col;
    m_noticeText = note;
    QApplication::beep();
    const QRect rect = cellRect(row, col);
    QToolTip::showText(viewport()->mapToGlobal(rect.isEmpty() ? QPoint(0, 0) : rect.bottomLeft()), note, viewport());
}

void vaSpread::endLockNotice() {
    if (!m_noticeRow) return;
    m_noticeRow = m_noticeCol = 0;
    if (QToolTip::isVisible() && QToolTip::text() == m_noticeText) QToolTip::hideText();   // not another's tip
}

bool vaSpread::cellClickable(int row, int col) const {
    if (row < 1 || col < 1 || row > m_model->maxRows() || col > m_model->maxCols()) return false;
    const SheetSettings& s = m_model->settings();
    const CellStyle& style = m_model->style(row, col);
    if (style.locked && s.protect) return false;
    if (style.cellType == CellTypeCheckBox) return s.operationMode == OpModeNormal;
    return style.cellType == CellTypeButton;
}

bool vaSpread::validEdit(const CellStyle& s, const QString& text, QString& normalized) const {
    const QString t = text.trimmed();
    normalized = text;
    if (s.isNumber()) {
        if (t.isEmpty()) {
            normalized.clear();
            return true;
        }
        const auto value = NumberAsTyped(s, t);
        if (!value || *value < s.numberMin || *value > s.numberMax) return false;
        normalized = s.numberText(*value);
        return true;
    }
    if (s.cellType == CellTypeDate) {
        if (t.isEmpty()) {
            normalized.clear();
            return true;
        }
        static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
        if (!form.match(t).hasMatch()) return false;
        const auto date = qv::ParseDate(t);
        if (!date || date->date() < s.dateMin || date->date() > s.dateMax) return false;
        normalized = qv::DateText(date->date());
        return true;
    }
    if (s.cellType == CellTypeTime) {
        if (t.isEmpty()) {
            normalized.clear();
            return true;
        }
        static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[.:](\\d{1,2})(?:[.:](\\d{1,2}))?$"));
        const auto m = form.match(t);
        if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59 || m.captured(3).toInt() > 59)
            return false;
        const QString sep = s.timeSeparator;
        normalized = m.captured(1).rightJustified(2, u'0') + sep + m.captured(2).rightJustified(2, u'0');
        if (s.timeSeconds)
            normalized += sep + (m.captured(3).isEmpty() ? QStringLiteral("00") : m.captured(3).rightJustified(2, u'0'));
        return true;
    }
    if (s.cellType == CellTypeComboBox && !s.comboEditable) {
        return t.isEmpty() || s.comboList.split(u'\t').contains(text);
    }
    return true;
}

void vaSpread::placeEditor() {
    if (!m_editing) return;
    const QRect rect = cellRect(m_editRow, m_editCol);
    QWidget* editor = m_comboEditor->isVisible() ? static_cast<QWidget*>(m_comboEditor) : m_lineEditor;
    if (rect.isEmpty()) {
        editor->move(-10000, -10000);   // out of view but still typing
        return;
    }
    editor->setGeometry(rect.adjusted(1, 1, -1, -1));
    fitEditorFigure();
}

void vaSpread::fitEditorFigure() {
    if (!m_editing || !m_lineEditor || !m_lineEditor->isVisible()) return;
    const CellStyle& s = m_model->style(m_editRow, m_editCol);
    const QFont cellFont = CellPainter(*m_model).font(s);
    const QString text = m_lineEditor->text();
    if (s.password || !(s.isNumber() || qv::ui::IsNumberText(text))) {
        if (m_lineEditor->font() != cellFont) m_lineEditor->setFont(cellFont);
        return;
    }
    // A frameless line keeps two pixels each side, and one for the caret.
    const QFont font = qv::ui::ScreenFontToFit(cellFont, text, m_lineEditor->width() - 5);
    if (m_lineEditor->font() != font) m_lineEditor->setFont(font);
}

bool vaSpread::startEdit(const QString* typed, bool replace) {
    if (m_editing) return true;
    const int row = m_activeRow, col = m_activeCol;
    if (!cellEditable(row, col)) return false;
    const CellStyle& s = m_model->style(row, col);
    const QString original = m_model->text(row, col);
    QString start = original;
    if (typed) start = replace ? *typed : original + *typed;
    else if (replace && m_model->settings().editModeReplace) start = original;

    if (!m_lineEditor) {
        m_lineEditor = new QLineEdit(viewport());
        m_lineEditor->setFrame(false);
        m_lineEditor->hide();
        m_lineEditor->installEventFilter(this);
        connect(m_lineEditor, &QLineEdit::textChanged, this, [this] { fitEditorFigure(); });
        m_comboEditor = new QComboBox(viewport());
        m_comboEditor->hide();
        m_comboEditor->installEventFilter(this);
        m_comboEditor->setInsertPolicy(QComboBox::NoInsert);
        connect(m_comboEditor, &QComboBox::activated, this, [this](int index) { pickCombo(index); });
    }
    const QFont font = CellPainter(*m_model).font(s);
    if (s.cellType == CellTypeComboBox) {
        const QSignalBlocker block(m_comboEditor);
        m_comboEditor->clear();
        m_comboEditor->setEditable(s.comboEditable);
        m_comboEditor->addItems(s.comboList.isEmpty() ? QStringList() : s.comboList.split(u'\t'));
        m_comboEditor->setFont(font);
        if (s.comboEditable) {
            m_comboEditor->lineEdit()->installEventFilter(this);
            m_comboEditor->setEditText(start);
            m_comboEditor->lineEdit()->setMaxLength(s.maxEditLen > 0 ? s.maxEditLen : 32767);
        } else {
            m_comboEditor->setCurrentIndex(m_comboEditor->findText(start));
        }
    } else {
        QValidator* old = const_cast<QValidator*>(m_lineEditor->validator());
        QValidator* validator = nullptr;
        if (s.cellType == CellTypeDate)
            validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), m_lineEditor);
        else if (s.cellType == CellTypeTime)
            validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.:]{0,8}")), m_lineEditor);
        // A number cell's box holds what is typed: an entry that makes no
        // number rings the bell as it goes wrong and is refused whole when
        // it is committed, rather than kept in part.
        if (s.isNumber() && typed && !CouldBeNumber(s, start)) QApplication::beep();
        if (typed && validator) {
            QString probe = start;
            int pos = 0;
            if (validator->validate(probe, pos) == QValidator::Invalid) {
                delete validator;
                QApplication::beep();
                return false;
            }
        }
        m_lineEditor->setValidator(validator);
        delete old;
        m_lineEditor->setMaxLength(s.isNumber() || s.maxEditLen <= 0 ? 32767 : s.maxEditLen);
        m_lineEditor->setEchoMode(s.password ? QLineEdit::Password : QLineEdit::Normal);
        m_lineEditor->setAlignment(s.hAlign == HAlignRight ? Qt::AlignRight
                                   : s.hAlign == HAlignCenter ? Qt::AlignHCenter
                                                              : Qt::AlignLeft);
        m_lineEditor->setFont(font);
        QPalette palette = m_lineEditor->palette();
        palette.setColor(QPalette::Base, qv::ui::TranslateColor(s.backColor));
        palette.setColor(QPalette::Text, qv::ui::TranslateColor(s.foreColor));
        m_lineEditor->setPalette(palette);
        m_lineEditor->setText(start);
        if (!typed && m_model->settings().editModeReplace) m_lineEditor->selectAll();
        else m_lineEditor->end(false);
    }
    m_editing = true;
    m_editRow = row;
    m_editCol = col;
    m_editOriginal = original;
    QWidget* editor = s.cellType == CellTypeComboBox ? static_cast<QWidget*>(m_comboEditor) : m_lineEditor;
    (editor == m_comboEditor ? static_cast<QWidget*>(m_lineEditor) : m_comboEditor)->hide();
    editor->show();
    placeEditor();
    if (hasFocus() || isAncestorOf(QApplication::focusWidget()) || typed) editor->setFocus();
    raiseEvent([&] { emit EditMode(col, row, 1, false); });
    return true;
}

QString vaSpread::editorText() const {
    return m_comboEditor && m_comboEditor->isVisible() ? m_comboEditor->currentText() : m_lineEditor->text();
}

bool vaSpread::commitEdit() {
    if (!m_editing) return true;
    const int row = m_editRow, col = m_editCol;
    const CellStyle& s = m_model->style(row, col);
    const QString typed = editorText();
    QString value = m_editOriginal;
    // A figure typed is read as a paste of it is: the amount a clerk writes
    // out, refused with the words of the rule it breaks when it is none.
    QString entered = s.isNumber() ? FigureIn(s, typed) : typed;
    if (typed != m_editOriginal && s.isNumber()) {
        const qv::NumberForm form = FormOf(s);
        // A zero written with a minus is zero, in a cell that takes no
        // minus as in one that does: it is not below zero.
        if (!form.sign && entered.trimmed().startsWith(u'-')) {
            const QString magnitude = entered.trimmed().mid(1);
            if (const auto zero = qv::FigureValue(magnitude, form); zero && *zero == 0) entered = magnitude;
        }
        const int at = qv::NotNumberAt(entered, form, true);
        // Refused, the keyboard stays on the cell at fault: the key that
        // committed it (Tab, an arrow) moves nowhere.
        if (!entered.isEmpty() && at >= 0) {
            cancelEdit(true);
            RefuseFigure(this, entered, at, form, m_model->text(0, col));
            return false;
        }
        // A figure beyond the cell's bounds is refused the same way, in
        // words naming the bound it passes.
        if (const auto figure = NumberAsTyped(s, entered.trimmed());
            figure && (*figure > s.numberMax || *figure < s.numberMin)) {
            cancelEdit(true);
            RefuseBeyond(this, *figure > s.numberMax, form, m_model->text(0, col));
            return false;
        }
    }
    // An editor left as it opened changes nothing, whatever the cell held.
    if (typed != m_editOriginal && !validEdit(s, entered, value)) {
        // Refused: the cell keeps what it had, and the owner may say why.
        QApplication::beep();
        cancelEdit(true);
        raiseEvent([&] { emit EditRefused(col, row, typed); });
        return true;
    }
    const bool changed = value != m_editOriginal;
    closeEditor();
    if (changed) m_model->setText(row, col, value);
    if (!raiseEvent([&] { emit EditMode(col, row, 0, changed); })) return false;
    if (changed) {
        m_rowChanged = true;
        if (!raiseEvent([&] { emit Change(col, row); })) return false;
    }
    return true;
}

// Commits the open edit ahead of a move by a key or a click. False when the
// move is not to go on: the grid went, the figure was refused (the keys go
// on in the cell at fault), or a handler of the change (a lookup
// that filled the row, a refusal that sends the cursor back) put the
// current cell somewhere itself. The next keys belong there: the keyboard
// stays in the grid unless the handler gave it to another control.
bool vaSpread::commitToMove() {
    if (!m_editing) return true;
    QPointer<vaSpread> guard(this);
    const unsigned sets = m_cellSets;
    if (!commitEdit() || !guard) return false;
    if (sets == m_cellSets) return true;
    const QWidget* kept = window()->focusWidget();
    if (!kept || kept == this || isAncestorOf(kept)) {
        if (!hasFocus() && !isAncestorOf(kept)) setFocus(Qt::OtherFocusReason);
        reopenEditor();
    }
    return false;
}

// The grid takes the focus back before the editor goes: a hidden focused
// editor would hand the focus to the window's next control. The window's
// own record counts, not the application's: while a pick list or a message
// box a handler shows is the active window, the editor is still the one the
// window gives the focus back to.
void vaSpread::closeEditor() {
    if (const QWidget* kept = window()->focusWidget(); kept && isAncestorOf(kept)) setFocus();
    m_editing = false;
    m_lineEditor->hide();
    m_comboEditor->hide();
}

void vaSpread::cancelEdit(bool byUser) {
    if (!m_editing) return;
    const int row = m_editRow, col = m_editCol;
    closeEditor();
    viewport()->update();
    if (byUser) raiseEvent([&] { emit EditMode(col, row, 0, false); });
}

void vaSpread::reopenEditor() {
    if (m_editing || !m_model->settings().editModePermanent) return;
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget())) return;
    const CellStyle& s = m_model->style(m_activeRow, m_activeCol);
    if (s.cellType == CellTypeComboBox && !s.comboEditable) return;   // opened by the keyboard or a click
    startEdit(nullptr, true);
}

void vaSpread::SetEditing(bool on) {
    if (on) startEdit(nullptr, true);
    else commitEdit();
}

void vaSpread::toggleCheck(int row, int col) {
    if (!cellClickable(row, col) || m_model->style(row, col).cellType != CellTypeCheckBox) return;
    const bool ticked = m_model->text(row, col) == QLatin1String("1");
    m_model->setText(row, col, ticked ? QStringLiteral("0") : QStringLiteral("1"));
    m_rowChanged = true;
    if (!raiseEvent([&] { emit ButtonClicked(col, row, ticked ? 0 : 1); })) return;
    raiseEvent([&] { emit Change(col, row); });
}

void vaSpread::clickButton(int row, int col) {
    if (!cellClickable(row, col) || m_model->style(row, col).cellType != CellTypeButton) return;
    raiseEvent([&] { emit ButtonClicked(col, row, 1); });
}

void vaSpread::pickCombo(int index) {
    if (!m_editing) return;
    const int row = m_editRow, col = m_editCol;
    if (index >= 0 && m_comboEditor->isEditable()) m_comboEditor->setEditText(m_comboEditor->itemText(index));
    if (!raiseEvent([&] { emit ComboSelChange(col, row); })) return;
    if (m_editing && m_editRow == row && m_editCol == col) commitEdit();
}

void vaSpread::handleEnter() {
    const int action = m_model->settings().editEnterAction;
    const bool wasEditing = m_editing;
    if (!commitToMove()) return;
    QPointer<vaSpread> guard(this);
    bool moved = true;
    switch (action) {
    case EnterUp: moved = moveBy(0, -1); break;
    case EnterDown: moved = moveBy(0, 1); break;
    case EnterLeft: moved = moveBy(-1, 0); break;
    case EnterRight: moved = moveBy(1, 0); break;
    case EnterNext: handleTab(false); return;
    case EnterPrevious: handleTab(true); return;
    case EnterNextRow:
        if (m_activeRow >= m_model->maxRows()) moved = false;
        else moved = moveTo(1, nextVisibleRow(m_activeRow, 1));
        break;
    default:
        if (!wasEditing) startEdit(nullptr, false);
        else reopenEditor();
        return;
    }
    if (!guard) return;
    if (!moved && action != EnterSame) {
        raiseEvent([&] { emit Advance(action != EnterUp && action != EnterLeft); });
        if (guard) reopenEditor();
    }
}

void vaSpread::handleTab(bool backward) {
    const int rows = m_model->maxRows(), cols = m_model->maxCols();
    int row = m_activeRow, col = m_activeCol;
    const int step = backward ? -1 : 1;
    // A grid without cells has none to go to: the keyboard goes on.
    if (rows < 1 || cols < 1) row = 0;
    else do {
        col += step;
        if (col > cols) {
            col = 1;
            row = nextVisibleRow(row, 1);
        } else if (col < 1) {
            col = cols;
            row = nextVisibleRow(row, -1);
        }
    } while (row >= 1 && row <= rows && m_model->colHidden(col));
    if (row < 1 || row > rows) {
        if (!commitToMove()) return;
        QPointer<vaSpread> guard(this);
        raiseEvent([&] { emit Advance(!backward); });
        if (!guard) return;
        // Past the last cell (before the first) the keyboard goes on to the
        // next (previous) control, unless the window has moved it itself.
        const QWidget* focus = QApplication::focusWidget();
        if (focus == this || isAncestorOf(focus)) {
            focusNextPrevChild(!backward);
            return;
        }
        reopenEditor();
        return;
    }
    moveTo(col, row);
}

// ---- keyboard ----

bool vaSpread::handleKey(QKeyEvent* event, bool fromEditor) {
    int keyCode = qv::ui::KeyCode(*event);
    const int shift = qv::ui::ShiftCode(event->modifiers());
    QPointer<vaSpread> guard(this);
    if (keyCode != 0) {
        if (!raiseEvent([&] { emit KeyDown(keyCode, shift); })) return true;
        if (keyCode == 0) return true;   // used up by the handler
    }
    const bool rowMode = IsRowMode(m_model->settings().operationMode);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const CellStyle& style = m_model->style(m_activeRow, m_activeCol);
    const bool comboEditing = m_editing && m_comboEditor->isVisible();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (comboEditing && m_comboEditor->view()->isVisible()) return false;
        if ((ctrl || alt) && m_editing && m_lineEditor->isVisible() && style.multiLine) {
            m_lineEditor->insert(QStringLiteral("\n"));   // a line break inside a multi-line cell
            return true;
        }
        handleEnter();
        return true;
    case Qt::Key_Escape:
        if (!m_editing) return false;   // the window may close on it
        // An editor that stays open holds nothing to cancel when its text
        // is the cell's own: Esc goes on to the window, as on a cell at rest.
        if (m_model->settings().editModePermanent && editorText() == m_editOriginal
            && !(comboEditing && !m_comboEditor->isEditable())) {
            if (QWidget* up = parentWidget()) QCoreApplication::sendEvent(up, event);
            return true;
        }
        cancelEdit(true);
        if (guard) reopenEditor();
        return true;
    case Qt::Key_Tab: handleTab(event->modifiers() & Qt::ShiftModifier); return true;
    case Qt::Key_Backtab: handleTab(true); return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (comboEditing && (alt || m_comboEditor->view()->isVisible())) return false;
        moveBy(0, event->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (rowMode) return true;
        if (m_editing && (!m_model->settings().arrowsExitEditMode || fromEditor)) {
            // Inside the text the arrows move the caret until it meets an end.
            if (m_lineEditor->isVisible() && !m_model->settings().arrowsExitEditMode) return false;
            if (m_lineEditor->isVisible()) {
                const int pos = m_lineEditor->cursorPosition();
                const bool atEnd = event->key() == Qt::Key_Left ? pos == 0 : pos == m_lineEditor->text().size();
                if (!atEnd || m_lineEditor->hasSelectedText()) return false;
            } else if (comboEditing && m_comboEditor->isEditable()) {
                return false;
            }
        }
        moveBy(event->key() == Qt::Key_Left ? -1 : 1, 0);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int page = std::max(1, static_cast<int>(visibleLines(true).size()) - m_model->settings().rowsFrozen - 1);
        const int step = event->key() == Qt::Key_PageUp ? -1 : 1;
        // A page ends on a row shown: a hidden one is no row to point at.
        moveTo(m_activeCol, shownRowNear(m_activeRow + step * page, step));
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = event->key() == Qt::Key_Home;
        // In a text Home and End move the caret, however often they are
        // pressed (a clerk presses End to be sure of the end, then types); in
        // an empty cell's open editor, the new row's, there is no text to
        // cross and they go to the row's first or last cell.
        if (m_editing && m_lineEditor->isVisible()
            && (!m_model->settings().arrowsExitEditMode || !m_lineEditor->text().isEmpty()))
            return false;
        // The first or last column (with Ctrl row too) shown: a hidden one
        // would take the cursor out of sight.
        const int col = home ? nextVisibleCol(0, 1) : nextVisibleCol(m_model->maxCols() + 1, -1);
        const int row = !ctrl ? m_activeRow : home ? nextVisibleRow(0, 1) : nextVisibleRow(m_model->maxRows() + 1, -1);
        moveTo(col, row);
        return true;
    }
    case Qt::Key_F2:
        if (!m_editing && cellLockedAgainstTyping(m_activeRow, m_activeCol)) {
            sayLocked();
            return true;
        }
        if (!m_editing) startEdit(nullptr, false);
        if (m_editing && m_lineEditor->isVisible()) EditInPlace(m_lineEditor, nullptr);
        return true;
    case Qt::Key_F4:
        if (style.cellType == CellTypeComboBox && startEdit(nullptr, false) && m_comboEditor->isVisible())
            m_comboEditor->showPopup();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (m_editing) return false;
        if (cellLockedAgainstTyping(m_activeRow, m_activeCol)) {
            sayLocked();
            return true;
        }
        if (event->key() == Qt::Key_Backspace) break;
        if (cellEditable(m_activeRow, m_activeCol) && startEdit(nullptr, false)) {
            if (m_lineEditor->isVisible()) m_lineEditor->clear();
            else if (m_comboEditor->isEditable()) m_comboEditor->setEditText({});
            else m_comboEditor->setCurrentIndex(-1);
            commitEdit();
            if (guard) reopenEditor();
        }
        return true;
    case Qt::Key_Space:
        if (!m_editing && !ctrl && !alt) {
            if (style.cellType == CellTypeCheckBox) {
                toggleCheck(m_activeRow, m_activeCol);
                return true;
            }
            if (style.cellType == CellTypeButton) {
                clickButton(m_activeRow, m_activeCol);
                return true;
            }
        }
        break;
    default: break;
    }
    if (alt && event->key() == Qt::Key_Down && style.cellType == CellTypeComboBox) {
        if (startEdit(nullptr, false) && m_comboEditor->isVisible()) m_comboEditor->showPopup();
        return true;
    }
    if (m_editing && m_lineEditor->isVisible()) {
        const CellStyle* number = style.isNumber() ? &style : nullptr;
        if (event->matches(QKeySequence::Paste)) {
            PasteInto(m_lineEditor, style, QGuiApplication::clipboard()->text(), m_model->text(0, m_editCol));
            return true;
        }
        // A character the cell refuses (one beyond the length, a letter in a
        // date) is refused aloud, not dropped unseen. In a figure the box
        // keeps it, so that what was typed stays in sight, and the bell
        // says that the entry has stopped being a number: the commit
        // refuses it whole.
        const QString typed = event->text();
        if (!ctrl && !alt && !typed.isEmpty() && typed.at(0).isPrint()) {
            if (!Takes(m_lineEditor, typed)) {
                QApplication::beep();
                return true;
            }
            if (number && !Takes(m_lineEditor, typed, number) && CouldBeNumber(*number, m_lineEditor->text()))
                QApplication::beep();
        }
    }
    if (m_editing || fromEditor) return false;   // the editor types it
    const QString text = event->text();
    const bool typing = !ctrl && !alt && !text.isEmpty() && text.at(0).isPrint();
    if ((typing || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        && cellLockedAgainstTyping(m_activeRow, m_activeCol)) {
        sayLocked();
        return true;
    }
    if (!typing) return false;
    if (style.cellType == CellTypeComboBox && !style.comboEditable) {
        if (startEdit(nullptr, false) && m_comboEditor->isVisible()) m_comboEditor->showPopup();
        return true;
    }
    if (!startEdit(&text, m_model->settings().editModeReplace || !m_model->settings().editModePermanent))
        QApplication::beep();
    return true;
}

void vaSpread::keyPressEvent(QKeyEvent* event) {
    if (m_forwarding) {
        event->ignore();   // the editor did not want the key it was passed: it goes no further
        return;
    }
    if (handleKey(event, false)) {
        event->accept();
        return;
    }
    if (m_editing) {
        // A key that reached the grid while its editor is open types there.
        QWidget* editor = m_lineEditor->isVisible() ? static_cast<QWidget*>(m_lineEditor)
                          : m_comboEditor->isEditable() ? static_cast<QWidget*>(m_comboEditor->lineEdit())
                                                        : m_comboEditor;
        m_forwarding = true;
        QCoreApplication::sendEvent(editor, event);
        m_forwarding = false;
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// In a grid the clerk fills in (its editor open on every cell that takes
// typing), Tab goes from cell to cell also from a cell that takes none (a
// name a lookup filled in, where the cursor may rest), as it does from the
// cell being edited: the widget's own Tab would take the keyboard out of
// the grid in the middle of a row.
bool vaSpread::event(QEvent* event) {
    // Only a key reads the model: the grid is sent events (a child added)
    // while its constructor is still making it.
    if (event->type() == QEvent::KeyPress && m_model->settings().operationMode == OpModeNormal
        && m_model->settings().editModePermanent) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool vaSpread::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == m_lineEditor || watched == m_comboEditor ||
                      (m_comboEditor && watched == m_comboEditor->lineEdit());
    if (ours && event->type() == QEvent::KeyPress && !m_forwarding) {
        return handleKey(static_cast<QKeyEvent*>(event), true);
    }
    // A text box opened on the current cell looks like the cell itself: a
    // click on it keeps the whole text selected, so typing replaces the
    // figure rather than landing inside it; a double-click edits in place.
    if (watched == m_lineEditor && HoldsWholeText(m_lineEditor)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        m_lineEditor->setFocus(Qt::MouseFocusReason);
        if (event->type() == QEvent::MouseButtonDblClick) {
            const QPoint at = mouse->position().toPoint();
            EditInPlace(m_lineEditor, &at);
        } else {
            m_lineEditor->selectAll();
        }
        return true;
    }
    if (watched == m_lineEditor && m_editing && pasteByMouse(event)) return true;
    if (ours && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// The ways the open box would take a text in by itself: its menu's paste,
// the middle button's paste of the selection, a drop. Each goes by the
// cell's rule, as the keys' paste does.
bool vaSpread::pasteByMouse(QEvent* event) {
    QLineEdit* box = m_lineEditor;
    const CellStyle& style = m_model->style(m_editRow, m_editCol);
    switch (event->type()) {
    case QEvent::ContextMenu: {
        QPointer<vaSpread> self(this);
        QMenu* menu = qv::ui::MenuWithOwnPaste(box, [self] {
            if (self && self->m_editing && self->m_lineEditor->isVisible())
                PasteInto(self->m_lineEditor, self->m_model->style(self->m_editRow, self->m_editCol),
                          QGuiApplication::clipboard()->text(), self->m_model->text(0, self->m_editCol));
        });
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        box->setCursorPosition(box->cursorPositionAt(mouse->position().toPoint()));
        PasteInto(box, style, QGuiApplication::clipboard()->text(QClipboard::Selection), m_model->text(0, m_editCol));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString text = drop->mimeData()->text();
        if (text.isNull()) return false;
        QDragLeaveEvent leave;   // the caret the drag showed goes
        QCoreApplication::sendEvent(box, &leave);
        box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
        PasteInto(box, style, text, m_model->text(0, m_editCol));
        drop->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}

void vaSpread::inputMethodEvent(QInputMethodEvent* event) {
    // The first composed text starts an edit that replaces the cell's text;
    // the editor takes the composition from there.
    if (!m_editing && (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
        const QString empty;
        if (startEdit(&empty, true) && m_lineEditor->isVisible()) {
            m_lineEditor->setFocus();
            QCoreApplication::sendEvent(m_lineEditor, event);
            return;
        }
        if (m_editing && m_comboEditor->isEditable()) {
            QCoreApplication::sendEvent(m_comboEditor->lineEdit(), event);
            return;
        }
    }
    if (m_editing && m_lineEditor->isVisible()) {
        QCoreApplication::sendEvent(m_lineEditor, event);
        return;
    }
    event->ignore();
}

QVariant vaSpread::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return cellEditable(m_activeRow, m_activeCol);
    if (query == Qt::ImCursorRectangle) return cellRect(m_activeRow, m_activeCol);
    return QAbstractScrollArea::inputMethodQuery(query);
}

// ---- mouse ----

QString vaSpread::WrappedHeading(int col) const {
    if (col < 0 || col > m_model->maxCols()) return {};
    return CellPainter(*m_model).wrappedText(0, col, QRectF(0, 0, colPixels(col), rowPixels(0)));
}

QString vaSpread::CellToolTip(int row, int col) const {
    if (row < 0 || col < 0 || row > m_model->maxRows() || col > m_model->maxCols()) return {};
    const QRect shown = cellRect(row, col);
    const QRectF rect = shown.isEmpty() ? QRectF(0, 0, colPixels(col), rowPixels(row)) : QRectF(shown);
    return CellPainter(*m_model).wholeTextWhenCut(row, col, rect, shown.isEmpty() ? 1e9 : viewport()->width());
}

bool vaSpread::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        int row = -1, col = -1;
        const QString whole = cellAtPoint(help->pos(), row, col) ? CellToolTip(row, col) : QString();
        if (whole.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), whole, viewport(), cellRect(row, col));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void vaSpread::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    m_pressRow = m_pressCol = -1;
    if (event->button() != Qt::LeftButton) {
        cellAtPoint(p, m_pressRow, m_pressCol);
        return;
    }
    if (const int border = colBorderAt(p); border > 0) {
        m_dragKind = 2;
        m_dragCol = border;
        m_dragStartX = p.x();
        m_dragStartWidth = m_model->colWidth(border);
        return;
    }
    int row = 0, col = 0;
    if (!cellAtPoint(p, row, col)) return;
    m_pressRow = row;
    m_pressCol = col;
    if (row == 0 || col == 0) return;
    QPointer<vaSpread> guard(this);
    const bool wasActive = row == m_activeRow && col == m_activeCol;
    if (!moveTo(col, row) || !guard) {
        m_pressRow = m_pressCol = -1;
        return;
    }
    SetSelection(0, 0, 0, 0);
    const CellStyle& s = m_model->style(row, col);
    if (s.cellType == CellTypeCheckBox) {
        toggleCheck(row, col);
        return;
    }
    if (s.cellType == CellTypeButton) {
        if (cellClickable(row, col)) {
            m_buttonDown = true;
            viewport()->update();
        }
        return;
    }
    if (s.cellType == CellTypeComboBox && cellEditable(row, col)) {
        const QRect rect = cellRect(row, col);
        if (p.x() >= rect.right() - 14) {   // the drop-down arrow
            if (startEdit(nullptr, false) && guard && m_comboEditor->isVisible()) m_comboEditor->showPopup();
            return;
        }
    }
    if (wasActive && !m_editing && cellEditable(row, col) && m_model->settings().editModePermanent) startEdit(nullptr, false);
    if (!IsRowMode(m_model->settings().operationMode)) m_dragKind = 1;
}

void vaSpread::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (m_dragKind == 2) {
        const double width = std::max(0.0, m_dragStartWidth + double(p.x() - m_dragStartX) / PixelsPerWidthUnit);
        m_model->setColWidth(m_dragCol, width);
        return;
    }
    if (m_dragKind == 1 && (event->buttons() & Qt::LeftButton)) {
        int row = 0, col = 0;
        if (cellAtPoint(p, row, col) && row > 0 && col > 0 && (row != m_pressRow || col != m_pressCol)) {
            if (m_editing) commitEdit();
            SetSelection(m_pressCol, m_pressRow, col, row);
        }
        return;
    }
    viewport()->setCursor(colBorderAt(p) > 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void vaSpread::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<vaSpread> guard(this);
    const QPoint p = event->position().toPoint();
    const int kind = m_dragKind;
    m_dragKind = 0;
    if (kind == 2) {
        const double width = std::round(m_model->colWidth(m_dragCol) * 100.0) / 100.0;
        m_model->setColWidth(m_dragCol, width);
        const int col = m_dragCol;
        if (!raiseEvent([&] { emit ColWidthChange(col, col); })) return;
    } else if (m_buttonDown) {
        m_buttonDown = false;
        viewport()->update();
        int row = 0, col = 0;
        if (cellAtPoint(p, row, col) && row == m_pressRow && col == m_pressCol) {
            clickButton(row, col);
            if (!guard) return;
        }
    }
    if (kind != 2 && m_pressRow >= 0 && m_pressCol >= 0 && event->button() == Qt::LeftButton) {
        const int row = m_pressRow, col = m_pressCol;
        if (!raiseEvent([&] { emit Click(col, row); })) return;
    }
    const int button = qv::ui::ButtonCode(event->button());
    const int shift = qv::ui::ShiftCode(event->modifiers());
    const QPoint at = viewport()->mapTo(this, p);
    raiseEvent([&] { emit MouseUp(button, shift, float(qv::ui::PixelsToTwips(at.x())), float(qv::ui::PixelsToTwips(at.y()))); });
}

void vaSpread::mouseDoubleClickEvent(QMouseEvent* event) {
    int row = 0, col = 0;
    if (event->button() != Qt::LeftButton || !cellAtPoint(event->position().toPoint(), row, col)) return;
    QPointer<vaSpread> guard(this);
    m_pressRow = row;
    m_pressCol = col;
    // The press before a double-click has moved there already; a double-click alone moves too.
    if (row >= 1 && col >= 1 && (row != m_activeRow || col != m_activeCol) && (!moveTo(col, row) || !guard)) return;
    if (!raiseEvent([&] { emit DblClick(col, row); })) return;
    if (row >= 1 && col >= 1 && row == m_activeRow && col == m_activeCol && !m_editing) {
        const CellStyle& s = m_model->style(row, col);
        if (s.cellType == CellTypeCheckBox) {
            toggleCheck(row, col);
        } else if (s.cellType != CellTypeButton && startEdit(nullptr, false) && m_lineEditor->isVisible()) {
            const QPoint at = m_lineEditor->mapFrom(viewport(), event->position().toPoint());
            EditInPlace(m_lineEditor, &at);
        }
    }
}

// ---- focus ----

void vaSpread::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void vaSpread::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void vaSpread::focusChanged(QWidget* old, QWidget* now) {
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now && (now == this || isAncestorOf(now));
    if (isIn && !wasIn) {
        raiseEvent([&] { emit GotFocus(); });
        QPointer<vaSpread> guard(this);
        // Typing goes where the user sees the current cell, not into a
        // hidden one where the grid started.
        if (guard) SettleOnShownCell(*this);
        if (guard) reopenEditor();
    } else if (wasIn && !isIn && m_editing && m_eventDepth == 0 && now && now->window() == window()) {
        // Focus went to another control of the window: the edit is kept.
        commitEdit();
    }
}
