/*
 * Declares the host-side proxy for the toolbar button: accessors over its dispatch properties and
 * signals for its click and mouse events.
 */
#pragma once
// The host side of the toolbar button "vkStrip.QoraToolbar".

#include "controls/vkStrip/vkStripTypes.h"
#include "platform/com/ControlHost.h"

#include <QImage>

namespace qv::ctl {

class QoraToolbarProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    QoraToolbarProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    // imgwidth and imgheight are in twips and are sent to the control as 16-bit integers.
    int imgwidth() const;
    void setImgwidth(int twips);
    int imgheight() const;
    void setImgheight(int twips);
    std::uint32_t Color() const;
    void setColor(std::uint32_t color);
    QImage PictureNormal() const;
    void setPictureNormal(const QImage& picture);
    QImage PictureHover() const;
    void setPictureHover(const QImage& picture);

signals:
    void Click();
    void MouseOut();
    // button and shift come from the event's first two arguments and x and y from the next two;
    // any that is missing reads as 0.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

private:
    void dispatchEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
