/*
 * Draws a square cross button and makes a click close the window it sits on. paintEvent draws a
 * red rounded box behind a white cross when the pointer is over it, it is pressed or it has focus,
 * and a grey-blue cross otherwise. enterEvent and leaveEvent keep m_hover for that choice. A click
 * rejects the window if it is a QDialog and closes it otherwise.
 */
#include "platform/ui/CloseButton.h"

#include <QDialog>
#include <QPainter>

namespace qv::ui {

namespace {
constexpr int kSide = 19;   // pixels: 285 twips
}

CloseButton::CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("CloseButton1"));
    // The cross is for the mouse; a window that puts it in its tab order
    // makes it a tab stop (Space then closes), never a click stop.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSide, kSide);
    setToolTip(QStringLiteral("关闭"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        QWidget* top = window();
        if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
        else if (top) top->close();
    });
}

QSize CloseButton::sizeHint() const {
    return QSize(kSide, kSide);
}

void CloseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing keeps it
    // sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool lit = m_hover || isDown() || hasFocus();
    if (lit) {
        p.setPen(QColor(0x9A, 0x2A, 0x1E));
        p.setBrush(isDown() ? QColor(0xB0, 0x30, 0x20) : QColor(0xE0, 0x4A, 0x36));
        p.drawRoundedRect(box, 3, 3);
    }
    QPen cross(lit ? QColor(Qt::white) : QColor(0x4A, 0x4E, 0x6E), 2.0);
    cross.setCapStyle(Qt::RoundCap);
    p.setPen(cross);
    // The box is 18 pixels wide; insetting 5.5 on each side leaves a 7-pixel square for the cross.
    const QRectF c = box.adjusted(5.5, 5.5, -5.5, -5.5);
    p.drawLine(c.topLeft(), c.bottomRight());
    p.drawLine(c.topRight(), c.bottomLeft());
}

void CloseButton::enterEvent(QEnterEvent* event) {
    // Hover changes only the painting, so update is needed to redraw.
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CloseButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace qv::ui
