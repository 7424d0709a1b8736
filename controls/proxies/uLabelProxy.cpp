/*
 * Hosts the label control. Events reach onEvent, where only Click becomes a signal. Every property
 * is a single get or put of text, a 32-bit colour or style, or a font object sent through putRef.
 * Alarn and StopAlarn are dispatch calls with no arguments.
 */
#include "controls/proxies/uLabelProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/ObjectValues.h"

namespace qv::ctl {

using namespace vkCaption;

uLabelProxy::uLabelProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(kProgId), name, stored) {
    ConnectEvents(this, &uLabelProxy::onEvent);
}

// Event arguments are unused, and no other event id raises a signal.
void uLabelProxy::onEvent(qv::DispId id, qv::Args&) {
    if (id == Event::Click) emit Click();
}

QString uLabelProxy::Caption() const { return get(Disp::Caption).toText(); }
void uLabelProxy::setCaption(const QString& text) { put(Disp::Caption, text); }
// Colours cross as signed 32-bit longs and are cast back to unsigned, which keeps their bits.
std::uint32_t uLabelProxy::ForeColor() const { return static_cast<std::uint32_t>(get(Disp::ForeColor).toLong()); }
void uLabelProxy::setForeColor(std::uint32_t color) { put(Disp::ForeColor, static_cast<std::int32_t>(color)); }
std::uint32_t uLabelProxy::BackColor() const { return static_cast<std::uint32_t>(get(Disp::BackColor).toLong()); }
void uLabelProxy::setBackColor(std::uint32_t color) { put(Disp::BackColor, static_cast<std::int32_t>(color)); }
std::uint32_t uLabelProxy::BorderColor() const {
    return static_cast<std::uint32_t>(get(Disp::BorderColor).toLong());
}
void uLabelProxy::setBorderColor(std::uint32_t color) { put(Disp::BorderColor, static_cast<std::int32_t>(color)); }
int uLabelProxy::BorderStyle() const { return get(Disp::BorderStyle).toLong(); }
void uLabelProxy::setBorderStyle(int style) { put(Disp::BorderStyle, static_cast<std::int32_t>(style)); }
QFont uLabelProxy::Font() const { return FontValue(get(Disp::Font)); }
// Each call makes a new font object from the QFont and assigns it by reference.
void uLabelProxy::setFont(const QFont& font) { putRef(Disp::Font, FontObject(font)); }
void uLabelProxy::Alarn() { call(Disp::Alarn); }
void uLabelProxy::StopAlarn() { call(Disp::StopAlarn); }

} // namespace qv::ctl
