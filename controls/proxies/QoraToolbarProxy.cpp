/*
 * Hosts the toolbar button and maps its dispatch interface onto Qt. Events arrive in dispatchEvent
 * and leave as signals. Mouse events carry button, shift and coordinates, read through IntArg and
 * SingleArg, so any missing argument comes out as 0. Properties go through get, put and putRef,
 * and the ObjectValues helpers turn pictures into QImage and back.
 */
#include "controls/proxies/QoraToolbarProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/EventArgs.h"
#include "controls/proxies/ObjectValues.h"

namespace qv::ctl {

namespace d = vkStrip::dispid;
namespace e = vkStrip::event;

QoraToolbarProxy::QoraToolbarProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(vkStrip::kProgId), name, stored) {
    ConnectEvents(this, &QoraToolbarProxy::dispatchEvent);
}

void QoraToolbarProxy::dispatchEvent(qv::DispId id, qv::Args& args) {
    switch (id) {
    case e::Click: emit Click(); break;
    case e::MouseOut: emit MouseOut(); break;
    // Arguments 0 and 1 are button and shift, and 2 and 3 are x and y; MouseMove and MouseUp use
    // the same layout.
    case e::MouseDown: emit MouseDown(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case e::MouseMove: emit MouseMove(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case e::MouseUp: emit MouseUp(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    default: break;
    }
}

QString QoraToolbarProxy::Caption() const { return get(d::Caption).toTextOrEmpty(); }
void QoraToolbarProxy::setCaption(const QString& caption) { put(d::Caption, caption); }
int QoraToolbarProxy::imgwidth() const { return get(d::imgwidth).toInteger(); }
// The size crosses as a 16-bit integer, so only values from -32768 to 32767 keep their value after
// the cast.
void QoraToolbarProxy::setImgwidth(int twips) { put(d::imgwidth, std::int16_t(twips)); }
int QoraToolbarProxy::imgheight() const { return get(d::imgheight).toInteger(); }
void QoraToolbarProxy::setImgheight(int twips) { put(d::imgheight, std::int16_t(twips)); }
std::uint32_t QoraToolbarProxy::Color() const { return static_cast<std::uint32_t>(get(d::Color).toLong()); }
// The colour's bits are sent as a signed 32-bit long and Color casts them back, so 0xFFFFFFFF goes
// as -1 and returns as 0xFFFFFFFF.
void QoraToolbarProxy::setColor(std::uint32_t color) { put(d::Color, static_cast<std::int32_t>(color)); }
QImage QoraToolbarProxy::PictureNormal() const { return PictureValue(get(d::PictureNormal)); }
// The picture object is assigned by reference through putRef; a null image sends Nothing.
void QoraToolbarProxy::setPictureNormal(const QImage& picture) { putRef(d::PictureNormal, PictureObject(picture)); }
QImage QoraToolbarProxy::PictureHover() const { return PictureValue(get(d::PictureHover)); }
void QoraToolbarProxy::setPictureHover(const QImage& picture) { putRef(d::PictureHover, PictureObject(picture)); }

} // namespace qv::ctl
