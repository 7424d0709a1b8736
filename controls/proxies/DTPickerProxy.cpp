#include "controls/proxies/DTPickerProxy.h"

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

using namespace vkDate;

DTPickerProxy::DTPickerProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(kProgId), name, stored) {
    connect(this, &HostedControl::controlEvent, this, &DTPickerProxy::onEvent);
    if (QWidget* root = widget()) m_watch = new FocusWatch(root, this, [this](QFocusEvent* event) { focusSeen(event); });
}

DTPickerProxy::~DTPickerProxy() {
    // The surface goes after this part of the proxy: no focus events from it then.
    delete m_watch;
}

void DTPickerProxy::focusSeen(QFocusEvent* event) {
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

void DTPickerProxy::onEvent(qv::DispId id, qv::Args&) {
    if (id == Event::Click) emit Click();
    else if (id == Event::Change) emit Change();
}

QString DTPickerProxy::Value() const { return get(Disp::Value).toText(); }
void DTPickerProxy::setValue(const QString& text) { put(Disp::Value, text); }
void DTPickerProxy::setValue(const QDate& date) { put(Disp::Value, Variant(date)); }
int DTPickerProxy::ValueFormat() const { return get(Disp::ValueFormat).toLong(); }
void DTPickerProxy::setValueFormat(int format) { put(Disp::ValueFormat, static_cast<std::int32_t>(format)); }
bool DTPickerProxy::Enable() const { return get(Disp::Enable).toBool(); }
void DTPickerProxy::setEnable(bool on) { put(Disp::Enable, on); }
void DTPickerProxy::SetFocus() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

} // namespace qv::ctl
