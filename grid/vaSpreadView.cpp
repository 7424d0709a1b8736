// vaSpread: painting, geometry, the user's keyboard and mouse, editing.

#include "grid/vaSpread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

using namespace grid;

void vaSpread::SetActiveCell(int col, int row) {
    m_activeCol = col;
    m_activeRow = row;
    repaint();
}
void vaSpread::SetEditing(bool) {}
void vaSpread::ShowCell(int, int) {}
bool vaSpread::GetCellPos(int, int, int&, int&, int&, int&) const { return false; }
bool vaSpread::GetCellFromScreenCoord(int&, int&, int, int) const { return false; }
void vaSpread::updateScrollBars() {}
void vaSpread::relayout() { viewport()->update(); }
void vaSpread::repaint() { viewport()->update(); }
bool vaSpread::moveTo(int, int, bool) { return false; }
bool vaSpread::moveBy(int, int) { return false; }
bool vaSpread::startEdit(const QString*, bool) { return false; }
bool vaSpread::commitEdit() { return true; }
void vaSpread::cancelEdit() { m_editing = false; }
void vaSpread::closeEditor() {}
bool vaSpread::cellEditable(int, int) const { return false; }
void vaSpread::toggleCheck(int, int) {}
void vaSpread::clickButton(int, int) {}
void vaSpread::pickCombo(int) {}
void vaSpread::handleEnter(bool) {}
void vaSpread::handleTab(bool) {}
void vaSpread::setTopLeft(int, int) {}
int vaSpread::colPixels(int) const { return 0; }
int vaSpread::rowPixels(int) const { return 0; }
int vaSpread::headerWidth() const { return 0; }
int vaSpread::headerHeight() const { return 0; }
QRect vaSpread::cellRect(int, int) const { return {}; }
bool vaSpread::cellAtPoint(const QPoint&, int&, int&) const { return false; }
int vaSpread::colBorderAt(const QPoint&) const { return 0; }
int vaSpread::visibleRowsFrom(int) const { return 0; }
int vaSpread::visibleColsFrom(int) const { return 0; }

void vaSpread::paintEvent(QPaintEvent*) {}
void vaSpread::resizeEvent(QResizeEvent* e) { QAbstractScrollArea::resizeEvent(e); }
void vaSpread::keyPressEvent(QKeyEvent* e) { QAbstractScrollArea::keyPressEvent(e); }
void vaSpread::inputMethodEvent(QInputMethodEvent* e) { QAbstractScrollArea::inputMethodEvent(e); }
QVariant vaSpread::inputMethodQuery(Qt::InputMethodQuery q) const { return QAbstractScrollArea::inputMethodQuery(q); }
void vaSpread::mousePressEvent(QMouseEvent* e) { QAbstractScrollArea::mousePressEvent(e); }
void vaSpread::mouseMoveEvent(QMouseEvent* e) { QAbstractScrollArea::mouseMoveEvent(e); }
void vaSpread::mouseReleaseEvent(QMouseEvent* e) { QAbstractScrollArea::mouseReleaseEvent(e); }
void vaSpread::mouseDoubleClickEvent(QMouseEvent* e) { QAbstractScrollArea::mouseDoubleClickEvent(e); }
void vaSpread::focusInEvent(QFocusEvent* e) { QAbstractScrollArea::focusInEvent(e); }
void vaSpread::focusOutEvent(QFocusEvent* e) { QAbstractScrollArea::focusOutEvent(e); }
void vaSpread::scrollContentsBy(int, int) {}
bool vaSpread::eventFilter(QObject* o, QEvent* e) { return QAbstractScrollArea::eventFilter(o, e); }
bool vaSpread::viewportEvent(QEvent* e) { return QAbstractScrollArea::viewportEvent(e); }
QSize vaSpread::sizeHint() const { return {400, 300}; }
