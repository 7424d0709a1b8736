/*
 * Hosts the drop-down list. Both constructors end in the protected one, which takes the ProgId so
 * a derived proxy can host another control with the same interface. That constructor connects
 * events to onEvent and, when there is a surface, creates the ControlFocus that raises GotFocus
 * and LostFocus. List contents are read and changed through indexed gets and method calls, and
 * each index is sent as a 16-bit integer.
 */
#include "controls/proxies/uComboBoxProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/ControlFocus.h"

namespace qv::ctl {

using namespace vkDropList;

uComboBoxProxy::uComboBoxProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : uComboBoxProxy(container, kProgId, name, stored) {}

// m_focus is created only when widget() returns a surface; otherwise it stays null and the
// destructor deletes a null pointer.
uComboBoxProxy::uComboBoxProxy(QWidget* container, const char* progId, const QString& name,
                               const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(progId), name, stored) {
    ConnectEvents(this, &uComboBoxProxy::onEvent);
    if (QWidget* root = widget())
        m_focus = new ControlFocus(root, this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
}

uComboBoxProxy::~uComboBoxProxy() {
    // The surface goes after this part of the proxy: no focus events from it then.
    delete m_focus;
}

// Click and Change are forwarded; any other event id is dropped and the arguments are unused.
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
// The index travels as a 16-bit argument of the List property get; when the caller gives none, the
// header's default of -2 is sent as is.
QString uComboBoxProxy::List(int index) const { return get(Disp::List, {static_cast<std::int16_t>(index)}).toText(); }
std::int32_t uComboBoxProxy::ItemData(int index) const {
    return get(Disp::ItemData, {static_cast<std::int16_t>(index)}).toLong();
}
void uComboBoxProxy::SetItemData(int index, std::int32_t value) {
    // SetItemData is a method call rather than a property put; it sends the index as 16-bit and
    // the value as a 32-bit long.
    call(Disp::SetItemData, {static_cast<std::int16_t>(index), value});
}
void uComboBoxProxy::AddItem(const QString& item) { call(Disp::AddItem, {item}); }
// This overload passes the position as a second argument; the one-argument overload sends the item
// alone.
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
