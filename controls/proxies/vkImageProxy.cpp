/*
 * Wraps the hosted three-part picture control. Each typed member reads or writes one automation
 * property by id through get, put or putRef. The three picture members share two private helpers
 * that convert between QImage and the control's picture objects.
 */
#include "controls/proxies/vkImageProxy.h"

#include "controls/proxies/ObjectValues.h"

namespace qv::ctl {

using namespace QoraPicture;

vkImageProxy::vkImageProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(kProgId), name, stored) {}

int vkImageProxy::AlignType() const { return get(Disp::AlignType).toInteger(); }
// AlignType crosses as a 16-bit integer, so the int is narrowed before it is put.
void vkImageProxy::setAlignType(int align) { put(Disp::AlignType, static_cast<std::int16_t>(align)); }

QImage vkImageProxy::picture(qv::DispId id) const { return PictureValue(get(id)); }
void vkImageProxy::setPicture(qv::DispId id, const QImage& picture) { putRef(id, PictureObject(picture)); }

QImage vkImageProxy::PicLeft() const { return picture(Disp::PicLeft); }
void vkImageProxy::setPicLeft(const QImage& picture) { setPicture(Disp::PicLeft, picture); }
QImage vkImageProxy::PicMid() const { return picture(Disp::PicMid); }
void vkImageProxy::setPicMid(const QImage& picture) { setPicture(Disp::PicMid, picture); }
QImage vkImageProxy::PicRight() const { return picture(Disp::PicRight); }
void vkImageProxy::setPicRight(const QImage& picture) { setPicture(Disp::PicRight, picture); }

} // namespace qv::ctl
