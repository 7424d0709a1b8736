#include "controls/proxies/TabOrder.h"

#include "platform/com/ControlHost.h"

#include <QWidget>
#include <vector>

namespace qv::ctl {

TabStop::TabStop(const qv::com::HostedControl* control) : m_widget(control ? control->widget() : nullptr) {}

namespace {

// The widgets of a stop that take the focus, in the order the chain has
// them now. A surface that hands its focus on to a part (a focus proxy)
// takes none itself; it is placed with its part afterwards.
void AppendStops(QWidget* root, std::vector<QWidget*>& out) {
    if (root->focusPolicy() == Qt::NoFocus && !root->focusProxy() && root->findChildren<QWidget*>().isEmpty())
        root->setFocusPolicy(Qt::TabFocus);
    QWidget* top = root->window();
    QWidget* w = top;
    do {
        if ((w == root || root->isAncestorOf(w)) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            out.push_back(w);
        w = w->nextInFocusChain();
    } while (w && w != top);
}

} // namespace

void SetTabOrder(std::initializer_list<TabStop> stops) { SetTabOrder(std::vector<TabStop>(stops)); }

void SetTabOrder(const std::vector<TabStop>& stops) {
    std::vector<QWidget*> chain;
    for (const TabStop& stop : stops)
        if (stop.widget()) AppendStops(stop.widget(), chain);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
    // Tab stops at a surface with a focus proxy where the chain has the
    // surface, not the part; setting the proxy again puts the surface in
    // front of its parts.
    for (const TabStop& stop : stops) {
        if (!stop.widget()) continue;
        QList<QWidget*> surfaces = stop.widget()->findChildren<QWidget*>();
        surfaces.prepend(stop.widget());
        for (QWidget* surface : surfaces) {
            QWidget* part = surface->focusProxy();
            if (!part || !surface->isAncestorOf(part)) continue;
            surface->setFocusProxy(nullptr);
            surface->setFocusProxy(part);
        }
    }
}

} // namespace qv::ctl
