#pragma once
// The three-state check box with its caption label. One implementation
// serves both libraries; the TickVariant given at creation says which
// (vkTick: Click before the flip; vkFlag: Click after the flip, the label
// further right). In both the box takes Tab and shows a focus rectangle,
// Space ticks it, Enter moves on, and the letter the label underlines
// clicks the box.

#include "controls/vkTick/vkTickTypes.h"
#include "platform/com/ControlObject.h"
#include "platform/com/StdObjects.h"

#include <QPointer>
#include <QTimer>

class QLabel;

namespace sKEMCheckBox {

class vkTickSurface;
class vkTickBox;
class vkTickFocusRect;

class vkTick final : public qv::com::ControlObject {
public:
    vkTick(qv::ModuleState& module, const TickVariant& variant);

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
    QString accessKeys() const override;
    void accessKeyPressed(QChar key) override;

    // Input from the surface and its parts.
    void pointerOver(int button, int shift, float x, float y);
    void buttonDown(int button, int shift, float x, float y);
    void buttonUp(int button, int shift, float x, float y);
    void clickStep();
    void boxKey(int keyAscii);
    void boxFocus(bool in);
    void surfaceKey(qv::DispId event, int code, int shift);
    void layout();
    int cell() const { return m_cell; }

protected:
    ~vkTick() override;

private:
    void invokeMember(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result);
    void changed(const char* name);
    void raise(qv::DispId id, qv::Args&& args = {});
    void setEnabled(bool on);
    void setValue(std::int32_t value);
    void setCaption(const QString& caption);
    void setFont(const qv::ComPtr<qv::IFontObject>& font);
    void setBackColor(std::uint32_t color);
    void applyBackColor();
    void setForeColor(std::uint32_t color);
    void applyLabelColor();
    bool isEnabled() const;
    void showCell(int cell);
    void boxStep();
    void hoverTick();

    const TickVariant& m_variant;
    QPointer<vkTickSurface> m_surface;
    QPointer<vkTickBox> m_box;
    QPointer<QLabel> m_label;
    QPointer<vkTickFocusRect> m_focusRect;
    QTimer m_hoverTimer;
    int m_cell = 0;
    bool m_reading = false;

    std::int32_t m_value = 0;
    qv::ComPtr<qv::IFontObject> m_font;
    std::uint32_t m_backColor = 0x8000000Fu;
    std::uint32_t m_foreColor = 0;
};

} // namespace sKEMCheckBox
