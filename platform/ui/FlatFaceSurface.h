#pragma once
// The window of a drop-down list or date picker while it does not have the
// focus: a filled rectangle with a one-colour outline and a label, the
// face. While the control has the focus the real control lies over it and
// the face is not drawn. The owning control hears when the focus arrives
// (surfaceFocusIn) and lays its constituents out when the window resizes
// (layout).

#include "platform/ui/OleColor.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <cstdint>

namespace qv::ui {

// Tab (next) or Shift+Tab out of a control made of a surface and parts:
// the focus goes to the first control in the window's focus chain after
// (before) the surface, within the window or workspace child it lies on,
// as Qt walks the chain; the surface and its own parts are never a stop of
// their own, however the chain has them. With no other control the focus
// stays.
inline void FocusPastControl(QWidget* surface, bool next) {
    if (!surface) return;
    QWidget* form = surface;
    while (form->parentWidget() && !form->isWindow() && form->windowType() != Qt::SubWindow) form = form->parentWidget();
    for (QWidget* w = next ? surface->nextInFocusChain() : surface->previousInFocusChain(); w && w != surface;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (surface->isAncestorOf(w) || !form->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(form) && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

template <class Owner>
class FlatFaceSurface : public QWidget {
public:
    FlatFaceSurface(Owner* owner, std::uint32_t fillColor, std::uint32_t outlineColor)
        : QWidget(nullptr), fill(fillColor), outline(outlineColor), m_owner(owner) {
        setFocusPolicy(Qt::StrongFocus);
    }

    QLabel* face = nullptr;
    bool faceShown = true;
    std::uint32_t fill;      // &HBBGGRR or a system colour
    std::uint32_t outline;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!faceShown) return;
        QPainter p(this);
        p.fillRect(rect(), TranslateColor(fill));
        p.setPen(TranslateColor(outline));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void focusInEvent(QFocusEvent* event) override { m_owner->surfaceFocusIn(event->reason()); }
    void resizeEvent(QResizeEvent*) override { m_owner->layout(); }

private:
    Owner* m_owner;
};

} // namespace qv::ui
