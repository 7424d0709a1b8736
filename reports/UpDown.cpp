#include "reports/UpDown.h"

#include "controls/proxies/uLabelProxy.h"
#include "platform/ui/EventBoundary.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>

#include <algorithm>

namespace reports {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    qv::ui::Connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    qv::ui::Connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    // A press on an arrow gives the stepper the keyboard, so that Up and
    // Down go on from where the mouse left off.
    for (QToolButton* b : {m_up, m_down})
        qv::ui::Connect(b, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
}

void UpDown::setBuddy(qv::ctl::uLabelProxy* buddy) {
    if (m_buddyWidget) {
        m_buddyWidget->removeEventFilter(this);
        for (QWidget* w : m_buddyWidget->findChildren<QWidget*>()) w->removeEventFilter(this);
    }
    m_buddy = buddy;
    m_buddyWidget = buddy ? buddy->widget() : nullptr;
    // A click on the value shown takes the keyboard to its stepper as well:
    // the press reaches the surface under the pointer, the label's host or
    // the control drawn inside it.
    if (m_buddyWidget) {
        m_buddyWidget->installEventFilter(this);
        for (QWidget* w : m_buddyWidget->findChildren<QWidget*>()) w->installEventFilter(this);
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool onBuddy = m_buddyWidget && widget && (widget == m_buddyWidget || m_buddyWidget->isAncestorOf(widget));
    if (onBuddy && event->type() == QEvent::MouseButtonPress && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// The stepper holding the keyboard says so with a frame around its arrows.
void UpDown::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void UpDown::setValue(std::int32_t value) {
    m_value = value;
    if (m_buddy) m_buddy->setCaption(QString::number(m_value));
}

void UpDown::Step(int delta) {
    const std::int32_t next = std::clamp(m_value + delta, m_min, std::max(m_min, m_max));
    if (next == m_value) return;
    setValue(next);
    emit Change();
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) Step(1);
    else if (event->key() == Qt::Key_Down) Step(-1);
    else QWidget::keyPressEvent(event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace reports
