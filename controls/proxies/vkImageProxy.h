#pragma once
// The three-part picture (QoraPicture.vkImage) as the windows use it:
// set up from its stored properties, sized by the window.

#include "controls/vkImage/vkImageTypes.h"
#include "platform/com/ControlHost.h"

#include <QImage>

namespace qv::ctl {

class vkImageProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    vkImageProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    int AlignType() const;
    void setAlignType(int align);   // 0 left to right, 1 top to bottom
    QImage PicLeft() const;
    void setPicLeft(const QImage& picture);
    QImage PicMid() const;
    void setPicMid(const QImage& picture);
    QImage PicRight() const;
    void setPicRight(const QImage& picture);

private:
    QImage picture(qv::DispId id) const;
    void setPicture(qv::DispId id, const QImage& picture);
};

} // namespace qv::ctl
