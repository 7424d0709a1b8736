/*
 * Connects the hosted command button to Qt. The constructor routes control events into onEvent,
 * which turns each known id into the matching signal, unpacking positional arguments with IntArg
 * and SingleArg. Property members are thin get/put calls by id: enum values and colours cross as
 * 32-bit integers, and pictures and fonts as objects set by reference. Refresh, GoToURL and
 * Truelen invoke methods on the control.
 */
#include "controls/proxies/vkPressProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/EventArgs.h"
#include "controls/proxies/ObjectValues.h"
#include "platform/ui/LookupFocus.h"

#include <optional>

namespace qv::ctl {

using namespace sKEMCommandButton;

vkPressProxy::vkPressProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(ProgId), name, stored) {
    // This is what routes the control's events into onEvent; the signals below depend on it.
    ConnectEvents(this, &vkPressProxy::onEvent);
}

void vkPressProxy::onEvent(qv::DispId id, qv::Args& args) {
    switch (id) {
    case EventIds::Click: {
        // A "…" beside a box looks up what the box holds: after a pick the
        // keyboard goes on to the next control, where the clerk goes on.
        std::optional<qv::ui::LookupWatch> watch;
        // The watch lives only to the end of this case block, so it is in place while Click
        // handlers run and gone once they return. Any other caption leaves the optional empty.
        if (Caption() == QStringLiteral("…")) watch.emplace(widget());
        emit Click();
        break;
    }
    // Argument indices follow the signal's parameters in order; for example, MouseDown gets
    // button, shift, x and y from indices 0 to 3.
    case EventIds::MouseIn: emit MouseIn(IntArg(args, 0)); break;
    case EventIds::MouseOut: emit MouseOut(IntArg(args, 0)); break;
    case EventIds::MouseDown: emit MouseDown(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::MouseMove: emit MouseMove(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::MouseUp: emit MouseUp(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case EventIds::KeyDown: emit KeyDown(IntArg(args, 0), IntArg(args, 1)); break;
    case EventIds::KeyPress: emit KeyPress(IntArg(args, 0)); break;
    case EventIds::KeyUp: emit KeyUp(IntArg(args, 0), IntArg(args, 1)); break;
    // Events with no signal here are dropped.
    default: break;
    }
}

bool vkPressProxy::Enabled() const { return get(DispIds::Enabled).toBool(); }
void vkPressProxy::setEnabled(bool on) { put(DispIds::Enabled, on); }
QString vkPressProxy::Caption() const { return get(DispIds::Caption).toText(); }
void vkPressProxy::setCaption(const QString& caption) { put(DispIds::Caption, caption); }
int vkPressProxy::ButtonStyle() const { return get(DispIds::ButtonStyle).toLong(); }
// Enum values are sent as 32-bit integers and read back with toLong.
void vkPressProxy::setButtonStyle(int style) { put(DispIds::ButtonStyle, static_cast<std::int32_t>(style)); }
int vkPressProxy::PicturePosition() const { return get(DispIds::PicturePosition).toLong(); }
void vkPressProxy::setPicturePosition(int position) {
    put(DispIds::PicturePosition, static_cast<std::int32_t>(position));
}
QImage vkPressProxy::Picture() const { return PictureValue(get(DispIds::Picture)); }
// Pictures go over as objects by reference (putRef); PictureValue turns the stored object back
// into a QImage.
void vkPressProxy::setPicture(const QImage& picture) { putRef(DispIds::Picture, PictureObject(picture)); }
void vkPressProxy::setPictureHover(const QImage& picture) { putRef(DispIds::PictureHover, PictureObject(picture)); }
int vkPressProxy::PictureSize() const { return get(DispIds::PictureSize).toLong(); }
void vkPressProxy::setPictureSize(int size) { put(DispIds::PictureSize, static_cast<std::int32_t>(size)); }
int vkPressProxy::PictureWidth() const { return get(DispIds::PictureWidth).toLong(); }
int vkPressProxy::PictureHeight() const { return get(DispIds::PictureHeight).toLong(); }
std::uint32_t vkPressProxy::BackColor() const { return static_cast<std::uint32_t>(get(DispIds::BackColor).toLong()); }
// Casting the unsigned colour to a signed 32-bit value keeps all 32 bits, so 0x8000000F crosses as
// a negative number and BackColor casts it back to 0x8000000F.
void vkPressProxy::setBackColor(std::uint32_t color) { put(DispIds::BackColor, static_cast<std::int32_t>(color)); }
std::uint32_t vkPressProxy::ForeColor() const { return static_cast<std::uint32_t>(get(DispIds::ForeColor).toLong()); }
void vkPressProxy::setForeColor(std::uint32_t color) { put(DispIds::ForeColor, static_cast<std::int32_t>(color)); }
QFont vkPressProxy::Font() const { return FontValue(get(DispIds::Font)); }
void vkPressProxy::setFont(const QFont& font) { putRef(DispIds::Font, FontObject(font)); }
QString vkPressProxy::URL() const { return get(DispIds::URL).toText(); }
void vkPressProxy::setURL(const QString& url) { put(DispIds::URL, url); }
QString vkPressProxy::SoundOver() const { return get(DispIds::SoundOver).toText(); }
void vkPressProxy::setSoundOver(const QString& path) { put(DispIds::SoundOver, path); }
QString vkPressProxy::SoundClick() const { return get(DispIds::SoundClick).toText(); }
void vkPressProxy::setSoundClick(const QString& path) { put(DispIds::SoundClick, path); }
void vkPressProxy::Refresh() { call(DispIds::Refresh); }
void vkPressProxy::GoToURL() { call(DispIds::GoToURL); }
// The control itself measures the text, passed as the single method argument; its result is
// returned as an int.
int vkPressProxy::Truelen(const QString& text) {
    Args args{Variant(text)};
    return call(DispIds::Truelen, args).toInteger();
}

} // namespace qv::ctl
