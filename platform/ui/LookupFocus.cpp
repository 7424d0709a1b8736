#include "platform/ui/LookupFocus.h"

namespace qv::ui {

namespace {

struct Lookups {
    unsigned ended = 0;       // runs ended since the program started
    bool lastTaken = false;   // the last one handed back a row that was kept
};

Lookups& lookups() {
    static Lookups state;
    return state;
}

// The window or workspace child the widget's Tab goes round in.
QWidget* TabScope(QWidget* widget) {
    QWidget* scope = widget;
    while (scope->parentWidget() && !scope->isWindow() && scope->windowType() != Qt::SubWindow)
        scope = scope->parentWidget();
    return scope;
}

} // namespace

void LookupEnded(bool picked) {
    ++lookups().ended;
    lookups().lastTaken = picked;
}

void LookupRefused() { lookups().lastTaken = false; }

QWidget* NextTabStop(QWidget* from) {
    if (!from) return nullptr;
    QWidget* scope = TabScope(from);
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!scope->isAncestorOf(w) || from->isAncestorOf(w)) continue;
        // A control of several parts is reached through the part it names.
        if (w->focusProxy()) continue;
        if (!w->isVisibleTo(scope) || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        return w;
    }
    return nullptr;
}

LookupWatch::LookupWatch(QWidget* starter) : m_starter(starter), m_ended(lookups().ended) {}

LookupWatch::~LookupWatch() {
    if (!m_starter || lookups().ended == m_ended || !lookups().lastTaken) return;
    // The window's own record of its focus: while a box the command showed
    // is still going, it is where the keyboard comes back to.
    QWidget* kept = m_starter->window()->focusWidget();
    if (!kept || (kept != m_starter && !m_starter->isAncestorOf(kept))) return;
    if (QWidget* next = NextTabStop(m_starter)) next->setFocus(Qt::TabFocusReason);
}

} // namespace qv::ui
