#include "reports/UpDown.h"

#include "controls/proxies/uLabelProxy.h"
#include "platform/ui/EventBoundary.h"

#include <QKeyEvent>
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
