/*
 * Turns focus events on a control's surface and its parts into one gotFocus when the focus first
 * enters and one lostFocus when it leaves for a widget outside the surface; m_focused records
 * which of the two was given last.
 */
#include "controls/proxies/ControlFocus.h"

#include <QApplication>
#include <QFocusEvent>

namespace qv::ctl {

namespace {

bool Within(QWidget* w, QWidget* root) {
    for (; w; w = w->parentWidget())
        if (w == root) return true;
    return false;
}

} // namespace

ControlFocus::ControlFocus(QWidget* surface, QObject* owner, std::function<void()> gotFocus,
                           std::function<void()> lostFocus)
    : QObject(owner), m_surface(surface), m_gotFocus(std::move(gotFocus)), m_lostFocus(std::move(lostFocus)) {
    surface->installEventFilter(this);
    // Only the parts present now are watched; parts created later send no focus events here.
    for (QWidget* part : surface->findChildren<QWidget*>()) part->installEventFilter(this);
}

bool ControlFocus::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusIn) {
        // Focus moving from one part to another gives no second gotFocus while m_focused stays
        // set.
        if (reason != Qt::PopupFocusReason && !m_focused) {
            m_focused = true;
            m_gotFocus();
        }
        return false;
    }
    // Losing focus to window deactivation, to a popup, or to another part of the same surface is
    // no lostFocus.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_focused && m_surface &&
        !Within(QApplication::focusWidget(), m_surface) && !QApplication::activePopupWidget()) {
        m_focused = false;
        m_lostFocus();
    }
    return false;
}

} // namespace qv::ctl
