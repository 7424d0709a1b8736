#pragma once
// The label (vkCaption.uLabel) as the windows use it, with the stock
// alarm's flashing.

#include "controls/vkCaption/vkCaptionTypes.h"
#include "platform/com/ControlHost.h"

#include <QFont>
#include <cstdint>

namespace qv::ctl {

class uLabelProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    uLabelProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    QString Caption() const;
    void setCaption(const QString& text);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t color);
    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t color);
    std::uint32_t BorderColor() const;
    void setBorderColor(std::uint32_t color);
    int BorderStyle() const;
    void setBorderStyle(int style);   // 0 none, 1 fixed single
    QFont Font() const;
    void setFont(const QFont& font);
    // Starts and ends the flashing of the caption between black and red.
    void Alarn();
    void StopAlarn();

signals:
    void Click();

private:
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
