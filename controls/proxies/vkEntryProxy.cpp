/*
 * Hosts the restricted text box. onEvent turns its dispatch events into Qt signals. For key events
 * it also writes back whatever a handler left in the signal's reference parameters, so the control
 * sees the changed key. Properties map one to one onto get and put, with 16-bit integers for
 * positions, lengths and decimals and 32-bit longs for enumerations and colours. holdAmount and
 * FocusRefused combine several of these accessors.
 */
#include "controls/proxies/vkEntryProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/ControlFocus.h"
#include "controls/proxies/ObjectValues.h"

namespace qv::ctl {

using namespace vkInput;

vkEntryProxy::vkEntryProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(kProgId), name, stored) {
    ConnectEvents(this, &vkEntryProxy::onEvent);
    // The focus helper exists only when there is a surface; without one, GotFocus and LostFocus
    // are never raised.
    if (QWidget* root = widget())
        m_focus = new ControlFocus(root, this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
}

vkEntryProxy::~vkEntryProxy() {
    // The surface goes after this part of the proxy: no focus events from it then.
    delete m_focus;
}

void vkEntryProxy::onEvent(qv::DispId id, qv::Args& args) {
    switch (id) {
    // Only a KeyDown with exactly two arguments is handled; any other count raises no signal and
    // leaves args untouched.
    case Event::KeyDown:
        if (args.size() == 2) {
            // keyCode and shift are locals bound to the signal's int& parameters, so connected
            // handlers can change them before they are copied back.
            int keyCode = args[0].toInteger();
            int shift = args[1].toInteger();
            emit KeyDown(keyCode, shift);
            // The handler's values go back into args as 16-bit integers; a value outside the
            // 16-bit range is narrowed by the cast.
            args[0] = static_cast<std::int16_t>(keyCode);
            args[1] = static_cast<std::int16_t>(shift);
        }
        break;
    case Event::KeyPress:
        if (args.size() == 1) {
            // The code is read through an unsigned 16-bit cast, so an integer of -1 becomes
            // keyAscii 65535 rather than a negative value.
            int keyAscii = static_cast<std::uint16_t>(args[0].toInteger());
            emit KeyPress(keyAscii);
            // It is written back as a signed 16-bit integer, so 65535 returns as -1; a handler
            // that sets 0 sends 0, which drops the character.
            args[0] = static_cast<std::int16_t>(keyAscii);
        }
        break;
    case Event::Change: emit Change(); break;
    case Event::Click: emit Click(); break;
    case Event::DblClick: emit DblClick(); break;
    default: break;
    }
}

QString vkEntryProxy::Text() const { return get(Disp::Text).toText(); }
void vkEntryProxy::setText(const QString& text) { put(Disp::Text, text); }
int vkEntryProxy::SelStart() const { return get(Disp::SelStart).toInteger(); }
void vkEntryProxy::setSelStart(int position) { put(Disp::SelStart, static_cast<std::int16_t>(position)); }
int vkEntryProxy::SelLength() const { return get(Disp::SelLength).toInteger(); }
void vkEntryProxy::setSelLength(int length) { put(Disp::SelLength, static_cast<std::int16_t>(length)); }
bool vkEntryProxy::KeyboardOperate() const { return get(Disp::KeyboardOperate).toBool(); }
void vkEntryProxy::setKeyboardOperate(bool on) { put(Disp::KeyboardOperate, on); }
int vkEntryProxy::DataType() const { return get(Disp::DataType).toLong(); }
void vkEntryProxy::setDataType(int type) { put(Disp::DataType, static_cast<std::int32_t>(type)); }
bool vkEntryProxy::IsChanged() const { return get(Disp::IsChanged).toBool(); }
void vkEntryProxy::setIsChanged(bool on) { put(Disp::IsChanged, on); }
std::uint32_t vkEntryProxy::BackColor() const { return static_cast<std::uint32_t>(get(Disp::BackColor).toLong()); }
void vkEntryProxy::setBackColor(std::uint32_t color) { put(Disp::BackColor, static_cast<std::int32_t>(color)); }
int vkEntryProxy::MaxLength() const { return get(Disp::MaxLength).toInteger(); }
void vkEntryProxy::setMaxLength(int length) { put(Disp::MaxLength, static_cast<std::int16_t>(length)); }
bool vkEntryProxy::Enabled() const { return get(Disp::Enabled).toBool(); }
void vkEntryProxy::setEnabled(bool on) { put(Disp::Enabled, on); }
int vkEntryProxy::Alignment() const { return get(Disp::Alignment).toLong(); }
void vkEntryProxy::setAlignment(int alignment) { put(Disp::Alignment, static_cast<std::int32_t>(alignment)); }
int vkEntryProxy::BorderStyle() const { return get(Disp::BorderStyle).toLong(); }
void vkEntryProxy::setBorderStyle(int style) { put(Disp::BorderStyle, static_cast<std::int32_t>(style)); }
QFont vkEntryProxy::Font() const { return FontValue(get(Disp::Font)); }
void vkEntryProxy::setFont(const QFont& font) { putRef(Disp::Font, FontObject(font)); }
std::uint32_t vkEntryProxy::ForeColor() const { return static_cast<std::uint32_t>(get(Disp::ForeColor).toLong()); }
void vkEntryProxy::setForeColor(std::uint32_t color) { put(Disp::ForeColor, static_cast<std::int32_t>(color)); }
std::uint32_t vkEntryProxy::BorderColor() const {
    return static_cast<std::uint32_t>(get(Disp::BorderColor).toLong());
}
void vkEntryProxy::setBorderColor(std::uint32_t color) { put(Disp::BorderColor, static_cast<std::int32_t>(color)); }
QString vkEntryProxy::PasswordChar() const { return get(Disp::PasswordChar).toText(); }
void vkEntryProxy::setPasswordChar(const QString& mask) { put(Disp::PasswordChar, mask); }
bool vkEntryProxy::Multiline() const { return get(Disp::Multiline).toBool(); }
void vkEntryProxy::setMultiline(bool on) { put(Disp::Multiline, on); }
bool vkEntryProxy::AllowSelText() const { return get(Disp::AllowSelText).toBool(); }
void vkEntryProxy::setAllowSelText(bool on) { put(Disp::AllowSelText, on); }
int vkEntryProxy::Decimals() const { return get(Disp::Decimals).toInteger(); }
void vkEntryProxy::setDecimals(int decimals) { put(Disp::Decimals, static_cast<std::int16_t>(decimals)); }
QString vkEntryProxy::FieldName() const { return get(Disp::FieldName).toText(); }
void vkEntryProxy::setFieldName(const QString& name) { put(Disp::FieldName, name); }
void vkEntryProxy::holdAmount(qv::Amount amount, const QString& name) {
    // Decimals are set from the amount on every call; the field name is replaced only when name is
    // non-empty, so an empty name keeps the current one.
    setDecimals(qv::DecimalsOf(amount));
    if (!name.isEmpty()) setFieldName(name);
}
void vkEntryProxy::SetFocus() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}
// Focus is set before the selection. The selection length is the current Text() length, so a
// 7-character text gives SelStart 0 and SelLength 7.
void vkEntryProxy::FocusRefused() {
    SetFocus();
    setSelStart(0);
    setSelLength(static_cast<int>(Text().size()));
}

} // namespace qv::ctl
