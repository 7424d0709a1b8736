#pragma once
// The option button: a round mark and a caption, sized to the caption.
// Selecting one clears the other option buttons of the same container.

#include "controls/vkRadio/vkRadioTypes.h"
#include "platform/com/ControlObject.h"
#include "platform/com/StdObjects.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <array>

namespace vkRadio {

class XPOptionSurface;

class XPOption final : public qv::com::ControlObject {
public:
    explicit XPOption(qv::ModuleState& module);

    // IDispatch
    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
    // IControl
    QWidget* createSurface(QWidget* parent) override;
    QWidget* surface() const override;
    void initProperties() override;
    void readProperties(const qv::com::PropertyBag& bag) override;
    void writeProperties(qv::com::PropertyBag& bag) const override;
    void ambientChanged(const QString& name) override;
    // The caption's access key (the letter after its &): Alt with it selects
    // the option as a click does.
    QString accessKeys() const override;
    void accessKeyPressed(QChar key) override;

    void Refresh();
    bool value() const { return m_value; }
    void letValue(bool on);
    int stateNumber() const { return m_state; }
    const QImage& image() const { return m_image; }
    // Where the caption is drawn (empty before it is laid out).
    QRect captionRect() const { return m_caption.trimmed().isEmpty() ? QRect() : m_captionRect; }

    // Input from the surface.
    void pointerMove(int button, int shift, float x, float y);
    void pointerLeft();
    void buttonDown(int button, int shift, float x, float y);
    void buttonUp(int button, int shift, float x, float y);
    void click();
    void doubleClick();
    void key(qv::DispId event, int code, int shift);
    void resized();

protected:
    ~XPOption() override;

private:
    void invokeMember(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result);
    void changed(const QString& name);
    void raise(qv::DispId id, qv::Args&& args = {});
    bool isEnabled() const;
    void letEnabled(bool on);
    void setSurfaceFont(const QFont& font);
    void setMouseIcon(const QImage& icon);
    void setPicture(int slot, const qv::ComPtr<qv::IPictureObject>& picture);
    void clearOthers();
    int v() const { return m_value ? 1 : 0; }
    void setState(int state);

    // Drawing steps.
    void layoutStep();
    void captionStep();
    void markStep();
    void drawPicture(const QImage& picture, bool greyed);

    QPointer<XPOptionSurface> m_surface;
    QImage m_image;
    bool m_inRefresh = false;
    bool m_tracking = false;   // the pointer was seen inside since it last left

    bool m_value = false;
    QString m_caption;
    std::uint32_t m_backColor = 0x8000000Fu;
    std::uint32_t m_foreColor = 0x80000012u;
    std::array<qv::ComPtr<qv::IPictureObject>, 8> m_pictures;
    int m_state = 0;
    int m_markTop = 0;
    QRect m_captionRect;
    QImage m_mouseIcon;
    int m_mousePointer = 0;
    std::int32_t m_hdc;   // identifies this control's drawing surface
};

} // namespace vkRadio
