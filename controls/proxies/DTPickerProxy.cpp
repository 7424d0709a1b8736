/*
 * Wraps the hosted date picker. The constructor routes the control's dispatch events to Qt signals
 * and, when there is a surface widget, creates a ControlFocus that turns its focus changes into
 * GotFocus and LostFocus. Each accessor reads or writes one dispatch property through get or put
 * and converts it to text, long or bool. SetFocus acts on the surface widget directly.
 */
#include "controls/proxies/DTPickerProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/ControlFocus.h"

namespace qv::ctl {

using namespace vkDate;

DTPickerProxy::DTPickerProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(kProgId), name, stored) {
    // Every event of the control arrives in onEvent; without a surface, m_focus stays null and no
    // focus signal is raised.
    ConnectEvents(this, &DTPickerProxy::onEvent);
    if (QWidget* root = widget())
        m_focus = new ControlFocus(root, this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
}

DTPickerProxy::~DTPickerProxy() {
    // The surface goes after this part of the proxy: no focus events from it then.
    delete m_focus;
}

// Only Click and Change are forwarded; other event ids and all arguments are ignored.
void DTPickerProxy::onEvent(qv::DispId id, qv::Args&) {
    if (id == Event::Click) emit Click();
    else if (id == Event::Change) emit Change();
}

QString DTPickerProxy::Value() const { return get(Disp::Value).toText(); }
void DTPickerProxy::setValue(const QString& text) { put(Disp::Value, text); }
// The date goes as a date variant, not through the text form that setValue(QString) sends.
void DTPickerProxy::setValue(const QDate& date) { put(Disp::Value, Variant(date)); }
int DTPickerProxy::ValueFormat() const { return get(Disp::ValueFormat).toLong(); }
// The format crosses as a 32-bit long, the same width ValueFormat reads back with toLong.
void DTPickerProxy::setValueFormat(int format) { put(Disp::ValueFormat, static_cast<std::int32_t>(format)); }
bool DTPickerProxy::Enable() const { return get(Disp::Enable).toBool(); }
void DTPickerProxy::setEnable(bool on) { put(Disp::Enable, on); }
void DTPickerProxy::SetFocus() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

} // namespace qv::ctl
