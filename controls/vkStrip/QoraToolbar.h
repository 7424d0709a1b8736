#pragma once
// The flat toolbar button: a picture with a caption beside it. Hovering
// swaps in the hover picture and turns the caption red; pressing shows the
// normal picture with a grey caption; releasing raises Click. A timer
// notices when the pointer has left and restores the idle look.

#include "controls/vkStrip/vkStripTypes.h"
#include "platform/com/ControlObject.h"

#include <QImage>
#include <QRect>

class QLabel;
class QTimer;

namespace vkStrip {

class ToolbarSurface;

class QoraToolbar final : public qv::com::ControlObject {
public:
    explicit QoraToolbar(qv::ModuleState& module);

    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
    QWidget* createSurface(QWidget* parent) override;
    QWidget* surface() const override;
    void initProperties() override {}
    void readProperties(const qv::com::PropertyBag& bag) override;
    void writeProperties(qv::com::PropertyBag& bag) const override;

    // Input from the surface (positions in pixels of the control).
    void mouseMoved(int button, int shift, double x, double y);
    void mousePressed(int button, int shift, double x, double y);
    void mouseReleased(int button, int shift, double x, double y);
    void hoverWatch();
    void Layout();
    void surfaceGone() { m_surface = nullptr; }

protected:
    ~QoraToolbar() override;

private:
    void setPicture(bool hover, const QImage& picture);
    void setCaption(const QString& caption);
    void setImageSize(bool width, int twips);
    void setColor(std::uint32_t color);
    void nudge(int twips);
    void place();
    void setCaptionColor(std::uint32_t color);
    void changed(const QString& name);
    void mouseEvent(qv::DispId id, int button, int shift, double x, double y);

    ToolbarSurface* m_surface = nullptr;   // cleared by the surface when it goes
    QTimer* m_timer = nullptr;

    // Parts, in twips within the control.
    QRect m_image1{0, 60, 480, 480};
    QRect m_image2{0, 60, 480, 480};
    QPoint m_label{0, 0};
    QImage m_pictureNormal;
    QImage m_pictureHover;
    QString m_caption = QStringLiteral("Label1");
    std::uint32_t m_color = 0xFFFFFF;
    bool m_hovered = false;
    bool m_image1Shown = true;
    bool m_loading = false;
};

} // namespace vkStrip
