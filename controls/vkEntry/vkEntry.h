#pragma once
// The restricted text box: a flat text box inside a coloured rectangle,
// one line or several, whose data type restricts what may be typed, with
// Enter and arrow-key navigation, a focus colour, whole-text selection on
// entry, a number check on leaving and change tracking against a
// baseline text. A number box shows only a number (or a number being
// typed), a one-line box only one line, whatever way the text arrives.

#include "controls/vkEntry/vkEntryTypes.h"
#include "platform/com/ControlObject.h"
#include "platform/com/StdObjects.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/value/NumberText.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QInputMethodEvent;

namespace vkInput {

class EntryBox;
class EntrySurface;

class vkEntry final : public qv::com::ControlObject {
public:
    explicit vkEntry(qv::ModuleState& module);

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

    // What the inner boxes report (called by the boxes themselves).
    bool boxKeyPress(QKeyEvent* event);          // true: the event is used up
    bool boxInputMethod(QInputMethodEvent* event);   // true: the box took its commit
    // A text pasted or dropped: at the position given, else in place of
    // the selection or at the caret.
    void boxPaste(const QString& text, int position = -1);
    void boxFocusIn(Qt::FocusReason reason);
    void boxFocusOut(QFocusEvent* event);
    void boxTextChanged();
    void boxClicked();
    void boxDoubleClicked();
    void layout();

protected:
    ~vkEntry() override;

private:
    EntryBox* shown() const;
    void chooseShownBox() const;
    void setText(const QString& text);
    void setDataType(int type);
    void setEnabled(bool on);
    void setBackColor(std::uint32_t color);
    void setForeColor(std::uint32_t color);
    void setBorderColor(std::uint32_t color);
    void setAlignment(int alignment);
    void setBorderStyle(int style);
    void setMultiline(bool on);
    void setBoxFont(const QFont& font);
    void adoptFont(const qv::ComPtr<qv::IFontObject>& font);
    void dropFont();
    void changed(const char* name);
    void navigate(bool next);
    // pressed: the widget a mouse press is moving the focus to, if one is.
    void checkNumber(QWidget* pressed);
    // The form of number the box holds, or (keyed) a key by itself may
    // bring: no more decimals than it holds.
    qv::NumberForm numberForm(bool keyed) const;
    // What a number box says when it refuses: the rule a key typed between
    // `left` and `right` breaks (none when the box takes it), and the words.
    std::optional<qv::ui::EntryRefusal> keyRefusal(const QString& left, QChar key, const QString& right) const;
    void sayKeyRefused(QChar key);
    void sayRefused(qv::ui::EntryRefusal why);
    qv::ui::RefusedField refusedField() const;
    // How a text comes into the box: each way knows what it brings and
    // where it goes.
    enum class Insertion { Typed, HostTyped, Composed, Pasted };
    void takeInsertion(const QString& text, int start, int length, Insertion how);
    // The characters of `keys` into a number box, each as its key typed
    // there would be taken or refused; the first refusal said once.
    void takeKeys(const QString& keys, int start, int length);
    // One key typed into a number box holding `text`, `selected` characters
    // chosen at `caret`, a zero still to fill when `fresh`: the rule it
    // breaks, the state untouched; else none, the state as the key leaves
    // it (a full-width digit is the plain one; a mark of an amount written
    // out, a thousands separator or a currency sign, is dropped unsaid).
    std::optional<qv::ui::EntryRefusal> numberKey(QString& text, int& caret, int& selected, bool& fresh,
                                                  QChar key) const;
    // The text replacing `length` characters at `start`, the caret behind it.
    void put(int start, int length, const QString& text);

    QPointer<EntrySurface> m_surface;
    qv::ComPtr<qv::IFontObject> m_font;   // the object Font handed out, once asked for
    int m_fontListener = 0;
    std::array<EntryBox*, 2> m_boxes{};

    bool m_multiline = false;
    int m_dataType = WwTypeChar;
    bool m_keyboardOperate = true;
    bool m_allowSelText = true;
    bool m_enabled = true;
    int m_alignment = WwLeft;
    int m_borderStyle = WwNone;
    int m_maxLength = 30;
    int m_decimals = -1;   // most digits after the point of a number box; -1 any
    QString m_fieldName;   // what the window calls the field, for a refusal's words
    int m_selStart = 0;
    int m_selLength = 0;
    std::uint32_t m_backColor = 0x80000005u;
    std::uint32_t m_foreColor = 0x000000u;       // the shown box's text colour (live)
    std::uint32_t m_borderColor = 0x80000001u;   // the rectangle's outline
    QString m_passwordChar;
    QString m_baseline;
    bool m_changedFlag = false;
    bool m_refocus = false;
    QString m_lastText;     // the text Change was last raised for
    bool m_programmatic = false;   // the text is set by the program: no length limit
    bool m_quiet = false;          // ... and without Change
    bool m_inserting = false;      // the box is taking an insertion it has judged
    bool m_focusHeld = false;      // the box is its window's focus, the window active or not
    // The text is the program's, or the box has just been entered, and not
    // edited since: a number box holding zero is a blank then, and what is
    // typed or pasted replaces the zero wherever the caret has been moved.
    bool m_fresh = true;
};

} // namespace vkInput
