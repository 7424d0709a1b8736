#pragma once
// The flat date picker: a face (rectangle and a label with the date text)
// while it has no focus, the platform's date and time picker while it has
// it. The host reads and writes the date as text in a fixed form, ready
// to be placed in a query.

#include "controls/vkDate/vkDateTypes.h"
#include "platform/com/ControlObject.h"

#include <QDateTime>
#include <QPointer>
#include <cstdint>
#include <optional>

class QMouseEvent;

namespace vkDate {

class DateSurface;
class InnerPicker;

class DTPicker final : public qv::com::ControlObject {
public:
    explicit DTPicker(qv::ModuleState& module);

    // The texts a date is taken from: "yyyy-M-d", optionally followed by
    // a space and "H:m:s". Empty when the text is no such date.
    static std::optional<QDateTime> ReadDate(const QString& text);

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

    // What the constituents report.
    void surfaceFocusIn(Qt::FocusReason reason);
    void pickerFocusOut(Qt::FocusReason reason);
    void facePressed(const QMouseEvent& event);
    void pickerClicked();
    void pickerChanged();
    void layout();
    // The date while the clerk types it: shown quietly, then one Change
    // when the typing ends with a date other than the one before it.
    void showTyped(const QDateTime& when);
    void typingEnded(const QDateTime& before);
    // Tells the clerk a typed date was refused: a message box naming the
    // box (by its caption) and the rule.
    void sayRefused();

protected:
    ~DTPicker() override;

private:
    void letValue(const qv::Variant& value);
    void setPickerDate(const QDateTime& when);
    QString value() const;
    void letValueFormat(int format);
    void setEnable(bool on);
    void showFace(bool face);

    QPointer<DateSurface> m_surface;
    InnerPicker* m_picker = nullptr;
    int m_valueFormat = WwDateOnly;
    bool m_enabled = true;
    bool m_quiet = false;   // the program is setting the picker's date
    QString m_shown;        // the picker's date as its format shows it
};

} // namespace vkDate
