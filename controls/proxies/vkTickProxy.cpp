/*
 * Connects the hosted check box to Qt for either library that ships it. Both constructors end in
 * the one that takes the library's ProgID, and that one routes the control's events into onEvent,
 * which re-emits each known id as a signal. Properties are plain get and put calls by automation
 * id, with Value, colours and fonts converted to and from the control's types.
 */
#include "controls/proxies/vkTickProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/EventArgs.h"
#include "controls/proxies/ObjectValues.h"

namespace qv::ctl {

using namespace sKEMCheckBox;

// Uses the vkTick library's ProgID; a subclass for another library calls the protected constructor
// with its own.
vkTickProxy::vkTickProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : vkTickProxy(container, TickLibrary.progId, name, stored) {}

vkTickProxy::vkTickProxy(QWidget* container, const char* progId, const QString& name,
                         const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(progId), name, stored) {
    ConnectEvents(this, &vkTickProxy::onEvent);
}

void vkTickProxy::onEvent(qv::DispId id, qv::Args& args) {
    switch (id) {
    case EventIds::Click: emit Click(); break;
    // This control's MouseOut carries no arguments, unlike the command button's.
    case EventIds::MouseOut: emit MouseOut(); break;
    case EventIds::MouseDown: emit MouseDown(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::MouseMove: emit MouseMove(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::MouseUp: emit MouseUp(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::KeyDown: emit KeyDown(IntArg(args, 0), IntArg(args, 1)); break;
    case EventIds::KeyPress: emit KeyPress(IntArg(args, 0)); break;
    case EventIds::KeyUp: emit KeyUp(IntArg(args, 0), IntArg(args, 1)); break;
    default: break;
    }
}

int vkTickProxy::Value() const { return get(DispIds::Value).toLong(); }
// Value is sent as a 32-bit integer and read back with toLong.
void vkTickProxy::setValue(int value) { put(DispIds::Value, static_cast<std::int32_t>(value)); }
bool vkTickProxy::Enabled() const { return get(DispIds::Enabled).toBool(); }
void vkTickProxy::setEnabled(bool on) { put(DispIds::Enabled, on); }
QString vkTickProxy::Caption() const { return get(DispIds::Caption).toText(); }
void vkTickProxy::setCaption(const QString& caption) { put(DispIds::Caption, caption); }
QFont vkTickProxy::Font() const { return FontValue(get(DispIds::Font)); }
void vkTickProxy::setFont(const QFont& font) { putRef(DispIds::Font, FontObject(font)); }
// Colours cross as signed 32-bit values holding the same 32 bits as the unsigned colour, and are
// cast back on reading.
std::uint32_t vkTickProxy::BackColor() const { return static_cast<std::uint32_t>(get(DispIds::BackColor).toLong()); }
void vkTickProxy::setBackColor(std::uint32_t color) { put(DispIds::BackColor, static_cast<std::int32_t>(color)); }
std::uint32_t vkTickProxy::ForeColor() const { return static_cast<std::uint32_t>(get(DispIds::ForeColor).toLong()); }
void vkTickProxy::setForeColor(std::uint32_t color) { put(DispIds::ForeColor, static_cast<std::int32_t>(color)); }

} // namespace qv::ctl
