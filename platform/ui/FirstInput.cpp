/*
 * Puts the focus into the first box of a window that takes typed text, when nothing in the window
 * holds it yet. FirstInput walks the focus chain from the window and returns the first shown,
 * enabled, tab-reachable text taker.
 */
#include "platform/ui/FirstInput.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv::ui {

namespace {

bool TakesText(const QWidget* w) {
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return !box->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(box->parentWidget());
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return !memo->isReadOnly();
    if (const auto* memo = qobject_cast<const QTextEdit*>(w)) return !memo->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return false;
}

} // namespace

QWidget* FirstInput(QWidget* window) {
    if (!window) return nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // The chain runs through other windows' widgets too, so only this window's descendants
        // count.
        if (!window->isAncestorOf(w) || w->window() != window->window()) continue;
        if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (TakesText(w)) return w;
    }
    return nullptr;
}

void FocusFirstInput(QWidget* window) {
    // A focus widget the window already has is kept.
    if (!window || window->focusWidget()) return;
    if (QWidget* first = FirstInput(window)) first->setFocus(Qt::TabFocusReason);
}

} // namespace qv::ui
