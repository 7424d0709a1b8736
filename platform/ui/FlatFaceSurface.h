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

template <class Owner>
class FlatFaceSurface : public QWidget {
public:
    FlatFaceSurface(Owner* owner, std::uint32_t fillColor, std::uint32_t outlineColor)
        : QWidget(nullptr), fill(fillColor), outline(outlineColor), m_owner(owner) {
        setFocusPolicy(Qt::StrongFocus);
    }
    void focusPrevious() { focusNextPrevChild(false); }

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
