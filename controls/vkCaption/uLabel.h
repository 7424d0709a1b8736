#pragma once
// The label: a caption on a coloured rectangle with an optional outline,
// a hand pointer and Click, and an alarm mode in which the caption's text
// alternates between black and red every 200 milliseconds.

#include "controls/vkCaption/vkCaptionTypes.h"
#include "platform/com/ControlObject.h"
#include "platform/com/StdObjects.h"

#include <QPointer>
#include <cstdint>

class QTimer;

namespace vkCaption {

class LabelSurface;

class uLabel final : public qv::com::ControlObject {
public:
    explicit uLabel(qv::ModuleState& module);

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

    void clicked();
    void layout();

protected:
    ~uLabel() override;

private:
    void setBackColor(std::uint32_t color);
    void setBorderColor(std::uint32_t color);
    void setForeColor(std::uint32_t color);
    void setCaptionColour(std::uint32_t color);
    void setCaption(const QString& text);
    void setBorderStyle(int style);
    void setFont(const qv::ComPtr<qv::IFontObject>& font);
    void alarn();
    void stopAlarn();
    void tick();
    QFont defaultFont() const;

    QPointer<LabelSurface> m_surface;
    QTimer* m_timer = nullptr;
    qv::ComPtr<qv::IFontObject> m_font;
    int m_fontListener = 0;

    std::uint32_t m_backColor = 0x8000000Fu;
    std::uint32_t m_borderColor = 0x000000u;
    std::uint32_t m_foreColor = 0x80000012u;
    int m_borderStyle = 1;
    std::uint32_t m_captionColour = 0x80000012u;   // what the caption shows now
    std::uint32_t m_savedColour = 0x000000u;       // restored by StopAlarn
    bool m_phase = false;                          // next tick: red when true
};

} // namespace vkCaption
