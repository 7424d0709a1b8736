#include "controls/proxies/uComboBoxProxy.h"

#include <QApplication>
#include <QFocusEvent>
#include <functional>

namespace qv::ctl {

namespace {

bool Within(QWidget* w, QWidget* root) {
    for (; w; w = w->parentWidget())
        if (w == root) return true;
    return false;
}

// Watches the focus events of a control's surface and its parts.
class FocusWatch final : public QObject {
public:
    FocusWatch(QWidget* root, QObject* owner, std::function<void(QFocusEvent*)> seen)
        : QObject(owner), m_seen(std::move(seen)) {
        root->installEventFilter(this);
        for (QWidget* part : root->findChildren<QWidget*>()) part->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_seen(static_cast<QFocusEvent*>(event));
        return false;
    }

private:
    std::function<void(QFocusEvent*)> m_seen;
};

} // namespace

using namespace vkDropList;

uComboBoxProxy::uComboBoxProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : uComboBoxProxy(container, kProgId, name, stored) {}

uComboBoxProxy::uComboBoxProxy(QWidget* container, const char* progId, const QString& name,
                               const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(progId), name, stored) {
    connect(this, &HostedControl::controlEvent, this, &uComboBoxProxy::onEvent);
    if (QWidget* root = widget()) m_watch = new FocusWatch(root, this, [this](QFocusEvent* event) { focusSeen(event); });
}

uComboBoxProxy::~uComboBoxProxy() {
    // The surface goes after this part of the proxy: no focus events from it then.
    delete m_watch;
}

void uComboBoxProxy::focusSeen(QFocusEvent* event) {
    // The focus coming into any part of the control, or leaving it for
    // another control; its own popups and the window's activation are neither.
    const Qt::FocusReason reason = event->reason();
    if (event->type() == QEvent::FocusIn) {
        if (reason != Qt::PopupFocusReason && !m_focused) {
            m_focused = true;
            emit GotFocus();
        }
        return;
    }
    QWidget* root = widget();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_focused && root &&
        !Within(QApplication::focusWidget(), root) && !QApplication::activePopupWidget()) {
        m_focused = false;
        emit LostFocus();
    }
}

void uComboBoxProxy::onEvent(qv::DispId id, qv::Args&) {
    if (id == Event::Click) emit Click();
    else if (id == Event::Change) emit Change();
}

QString uComboBoxProxy::Text() const { return get(Disp::Text).toText(); }
void uComboBoxProxy::setText(const QString& text) { put(Disp::Text, text); }
int uComboBoxProxy::ListIndex() const { return get(Disp::ListIndex).toInteger(); }
void uComboBoxProxy::setListIndex(int index) { put(Disp::ListIndex, static_cast<std::int16_t>(index)); }
int uComboBoxProxy::ListCount() const { return get(Disp::ListCount).toInteger(); }
int uComboBoxProxy::NewIndex() const { return get(Disp::NewIndex).toInteger(); }
QString uComboBoxProxy::List(int index) const { return get(Disp::List, {static_cast<std::int16_t>(index)}).toText(); }
std::int32_t uComboBoxProxy::ItemData(int index) const {
    return get(Disp::ItemData, {static_cast<std::int16_t>(index)}).toLong();
}
void uComboBoxProxy::SetItemData(int index, std::int32_t value) {
    call(Disp::SetItemData, {static_cast<std::int16_t>(index), value});
}
void uComboBoxProxy::AddItem(const QString& item) { call(Disp::AddItem, {item}); }
void uComboBoxProxy::AddItem(const QString& item, int index) {
    call(Disp::AddItem, {item, static_cast<std::int16_t>(index)});
}
void uComboBoxProxy::RemoveItem(int index) { call(Disp::RemoveItem, {static_cast<std::int16_t>(index)}); }
void uComboBoxProxy::Clear() { call(Disp::Clear); }
QString uComboBoxProxy::GetRightStr(int length) {
    return call(Disp::GetRightStr, {static_cast<std::int16_t>(length)}).toText();
}
bool uComboBoxProxy::Enable() const { return get(Disp::Enable).toBool(); }
void uComboBoxProxy::setEnable(bool on) { put(Disp::Enable, on); }
std::uint32_t uComboBoxProxy::BorderColor() const {
    return static_cast<std::uint32_t>(get(Disp::BorderColor).toLong());
}
void uComboBoxProxy::setBorderColor(std::uint32_t color) {
    put(Disp::BorderColor, static_cast<std::int32_t>(color));
}
void uComboBoxProxy::SetFocus() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

} // namespace qv::ctl
