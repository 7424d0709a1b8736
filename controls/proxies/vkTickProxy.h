#pragma once
// The check box of library vkTick (sKEMCheckBox.vkTick) as the windows use
// it: Click is raised before the value flips, so a handler that sets Value
// decides what the flip starts from.

#include "controls/vkTick/vkTickTypes.h"
#include "platform/com/ControlHost.h"

#include <QFont>
#include <cstdint>

namespace qv::ctl {

class vkTickProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    vkTickProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    int Value() const;                  // sKEMCheckBox::State: 0 clear, 1 ticked, 2 mixed
    void setValue(int value);
    bool Enabled() const;
    void setEnabled(bool on);
    QString Caption() const;
    void setCaption(const QString& caption);
    QFont Font() const;
    void setFont(const QFont& font);
    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t color);

signals:
    void Click();
    void MouseOut();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);

protected:
    // For the other library of the same control.
    vkTickProxy(QWidget* container, const char* progId, const QString& name, const qv::com::PropertyBag* stored);

private:
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
