/*
 * Hosts the option button. onEvent turns its dispatch events into Qt signals, reading arguments
 * with IntArg and SingleArg so that absent ones read 0. Each accessor maps one property to a get
 * or put as a bool, text or 32-bit colour. Font and the state pictures pass as font and picture
 * objects through putRef. Refresh is a plain call with no arguments.
 */
#include "controls/proxies/XPOptionProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/EventArgs.h"
#include "controls/proxies/ObjectValues.h"

namespace qv::ctl {

using namespace vkRadio;

XPOptionProxy::XPOptionProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(ProgId), name, stored) {
    ConnectEvents(this, &XPOptionProxy::onEvent);
}

void XPOptionProxy::onEvent(qv::DispId id, qv::Args& args) {
    switch (id) {
    case EventIds::Click: emit Click(); break;
    case EventIds::MouseOut: emit MouseOut(); break;
    // Mouse events carry button, shift, x and y in that order; KeyDown and KeyUp carry the key
    // code and shift, and KeyPress carries only the character code.
    case EventIds::MouseDown: emit MouseDown(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::MouseMove: emit MouseMove(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::MouseUp: emit MouseUp(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    // The key values go to the signals by value and nothing is written back into args, so a
    // handler cannot change the key the control sees.
    case EventIds::KeyDown: emit KeyDown(IntArg(args, 0), IntArg(args, 1)); break;
    case EventIds::KeyPress: emit KeyPress(IntArg(args, 0)); break;
    case EventIds::KeyUp: emit KeyUp(IntArg(args, 0), IntArg(args, 1)); break;
    default: break;
    }
}

bool XPOptionProxy::Value() const { return get(DispIds::Value).toBool(); }
void XPOptionProxy::setValue(bool on) { put(DispIds::Value, on); }
bool XPOptionProxy::Enabled() const { return get(DispIds::Enabled).toBool(); }
void XPOptionProxy::setEnabled(bool on) { put(DispIds::Enabled, on); }
QString XPOptionProxy::Caption() const { return get(DispIds::Caption).toText(); }
void XPOptionProxy::setCaption(const QString& caption) { put(DispIds::Caption, caption); }
std::uint32_t XPOptionProxy::BackColor() const { return static_cast<std::uint32_t>(get(DispIds::BackColor).toLong()); }
void XPOptionProxy::setBackColor(std::uint32_t color) { put(DispIds::BackColor, static_cast<std::int32_t>(color)); }
std::uint32_t XPOptionProxy::ForeColor() const { return static_cast<std::uint32_t>(get(DispIds::ForeColor).toLong()); }
void XPOptionProxy::setForeColor(std::uint32_t color) { put(DispIds::ForeColor, static_cast<std::int32_t>(color)); }
QFont XPOptionProxy::Font() const { return FontValue(get(DispIds::Font)); }
void XPOptionProxy::setFont(const QFont& font) { putRef(DispIds::Font, FontObject(font)); }
// slot is any property DISPID the caller supplies; a null image sends Nothing to that slot.
void XPOptionProxy::setStatePicture(qv::DispId slot, const QImage& picture) {
    putRef(slot, PictureObject(picture));
}
void XPOptionProxy::Refresh() { call(DispIds::Refresh); }

} // namespace qv::ctl
