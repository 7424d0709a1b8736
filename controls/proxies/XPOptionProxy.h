#pragma once
// The option button (vkRadio.XPOption) as the windows use it. A control
// array is a list of proxies kept by the window, which knows each index.

#include "controls/vkRadio/vkRadioTypes.h"
#include "platform/com/ControlHost.h"

#include <QFont>
#include <QImage>
#include <cstdint>

namespace qv::ctl {

class XPOptionProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    XPOptionProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    // Setting it True clears the other option buttons of the same container
    // and raises no Click.
    bool Value() const;
    void setValue(bool on);
    bool Enabled() const;
    void setEnabled(bool on);
    QString Caption() const;
    void setCaption(const QString& caption);
    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t color);
    QFont Font() const;
    void setFont(const QFont& font);
    // State pictures by DISPID (vkRadio::DispIds::Pic_...); null: none.
    void setStatePicture(qv::DispId slot, const QImage& picture);
    void Refresh();

signals:
    void Click();
    void MouseOut();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);

private:
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
