#include "platform/ui/TitleStripDialog.h"

#include "platform/ui/CloseButton.h"
#include "platform/ui/FirstInput.h"
#include "platform/ui/InputFocus.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace qv::ui {

namespace {
// Where the strip and its parts stand, in twips from the window's edges.
constexpr int kStripLeft = 15;
constexpr int kStripTop = 15;
constexpr int kStripRightGap = 50;      // strip width = window width - 50
constexpr int kCaptionLeft = 90;
constexpr int kCaptionTop = 105;
constexpr int kCloseTop = 30;
constexpr int kCloseRightGap = 50;      // right edge 50 from the window's
const QColor kOutline(0x80, 0x80, 0x80);
} // namespace

TitleStripDialog::TitleStripDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("imgTitle"));
    m_strip->installEventFilter(this);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_caption->installEventFilter(this);

    m_close = new CloseButton(this);
    layoutStrip();
    installEventFilter(this);
}

void TitleStripDialog::setSizeTwips(int widthTwips, int heightTwips) {
    setFixedSize(TwipsSize(widthTwips, heightTwips));
    layoutStrip();
}

void TitleStripDialog::setStripHeightTwips(int twips) {
    m_stripTwips = twips;
    layoutStrip();
}

void TitleStripDialog::setStripGradient(const QColor& top, const QColor& bottom) {
    m_top = top;
    m_bottom = bottom;
    m_strip->update();
}

void TitleStripDialog::layoutStrip() {
    const int widthTwips = PixelsToTwips(width());
    m_strip->setGeometry(TwipsRect(kStripLeft, kStripTop, widthTwips - kStripRightGap, m_stripTwips));
    const int closeWidth = PixelsToTwips(m_close->width());
    const int closeLeft = widthTwips - closeWidth - kCloseRightGap;
    m_close->move(TwipsToPixels(closeLeft), TwipsToPixels(kCloseTop));
    // The caption takes the strip up to the close button, so any title a
    // caller sets shows whole.
    m_caption->setGeometry(TwipsRect(kCaptionLeft, kCaptionTop, closeLeft - kCaptionLeft,
                                     kStripTop + m_stripTwips - kCaptionTop));
    m_close->raise();
}

void TitleStripDialog::setVisible(bool visible) {
    // A window its code has not placed is placed here where the dialog would
    // centre it, and the place is kept as chosen: the window manager then
    // puts it there, and the program knows where its window is from the
    // start (left to the window manager, the program could go on believing
    // the window stood at the screen's corner, and open its lists and menus
    // there).
    if (visible && !isVisible() && !testAttribute(Qt::WA_Moved)) {
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved);
    }
    // Typing goes into the first input unless the code chose a control:
    // left to Qt, the focus would go to the first tab stop, an option
    // button or a tab strip that drops what is typed.
    if (visible && !isVisible()) FocusFirstInput(this);
    QDialog::setVisible(visible);
}

bool TitleStripDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        // The window manager's word on where the window stands can reach the
        // program late, naming a place the window has left (the screen's
        // corner, as it was being shown): the lists and boxes that open over
        // the window would follow it there. The X server's place is kept.
        if (event->type() == QEvent::Move && event->spontaneous() && !m_dragging) {
            const QPoint actual = ScreenPosition(this);
            if (actual != pos()) move(actual);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched != m_strip && watched != m_caption) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == m_strip) {
            QPainter p(m_strip);
            QLinearGradient g(0, 0, 0, m_strip->height());
            g.setColorAt(0, m_top);
            g.setColorAt(1, m_bottom);
            p.fillRect(m_strip->rect(), g);
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        // Any button drags, as pressing on a caption bar would. The left
        // button hands the move to the window system where it can take it.
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) return true;
        m_dragging = true;
        m_dragOffset = e->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TitleStripDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutStrip();
}

void TitleStripDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(kOutline);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace qv::ui
