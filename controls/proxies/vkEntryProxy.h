#pragma once
// The restricted text box (vkInput.vkEntry) as the windows use it.

#include "controls/vkEntry/vkEntryTypes.h"
#include "platform/com/ControlHost.h"
#include "platform/value/NumberText.h"

#include <QFont>
#include <cstdint>

namespace qv::ctl {

class ControlFocus;

class vkEntryProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    vkEntryProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);
    ~vkEntryProxy() override;

    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    bool KeyboardOperate() const;
    void setKeyboardOperate(bool on);
    int DataType() const;
    void setDataType(int type);                 // vkInput::WwcTxtDataType
    bool IsChanged() const;
    void setIsChanged(bool on);
    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t color);
    int MaxLength() const;
    void setMaxLength(int length);
    bool Enabled() const;
    void setEnabled(bool on);
    int Alignment() const;
    void setAlignment(int alignment);           // vkInput::WwAlignment
    int BorderStyle() const;
    void setBorderStyle(int style);             // vkInput::WwBorderStyle
    QFont Font() const;
    void setFont(const QFont& font);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t color);
    std::uint32_t BorderColor() const;
    void setBorderColor(std::uint32_t color);
    QString PasswordChar() const;
    void setPasswordChar(const QString& mask);
    bool Multiline() const;
    void setMultiline(bool on);
    bool AllowSelText() const;
    void setAllowSelText(bool on);
    int Decimals() const;
    void setDecimals(int decimals);             // most digits after the point; -1 any
    // What the window calls the field (its caption without the colon): a
    // refusal names it.
    QString FieldName() const;
    void setFieldName(const QString& name);
    // A number box holding that kind of amount takes the decimals the
    // amount has (qv::DecimalsOf) and no more, however they come in; a
    // refusal names it by `name` when given.
    void holdAmount(qv::Amount amount, const QString& name = QString());
    void SetFocus();
    // The focus back in the box after its value was refused, the whole text
    // selected, so that what the clerk types next replaces it.
    void FocusRefused();

signals:
    // The focus entered or left the control (the host window's focus events).
    void GotFocus();
    void LostFocus();
    // keyCode and shift may be changed by the handler (0 uses the key up).
    void KeyDown(int& keyCode, int& shift);
    // keyAscii may be changed by the handler (0 drops the character).
    void KeyPress(int& keyAscii);
    void Change();
    void Click();
    void DblClick();

private:
    ControlFocus* m_focus = nullptr;
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
