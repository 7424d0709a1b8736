#pragma once
// The date picker (vkDate.DTPicker) as the windows use it: the date as
// text "yyyy-MM-dd" (or with the time, by ValueFormat).

#include "controls/vkDate/vkDateTypes.h"
#include "platform/com/ControlHost.h"

namespace qv::ctl {

class ControlFocus;

class DTPickerProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    DTPickerProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);
    ~DTPickerProxy() override;

    QString Value() const;
    // Throws qv::DispatchError when the text is no date of the picker's range.
    void setValue(const QString& text);
    void setValue(const QDate& date);
    int ValueFormat() const;
    void setValueFormat(int format);   // vkDate::WwDateFormat
    bool Enable() const;
    void setEnable(bool on);
    void SetFocus();

signals:
    // The focus entered or left the control (the host window's focus events).
    void GotFocus();
    void LostFocus();
    void Click();
    void Change();

private:
    ControlFocus* m_focus = nullptr;
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
