/*
 * Drives the hosted tab strip from Qt. The constructor routes its events into dispatchEvent, which
 * turns each known one into a signal. The typed members read and write automation properties by
 * id, per-tab ones passing the tab index as the property's argument. AddTab, DeleteTab and the
 * other methods are forwarded calls. createTabsPage looks up a factory exported by the control's
 * own library to build its design dialog around the control's dispatch interface.
 */
#include "controls/proxies/xpHarloTabProxy.h"

#include "controls/proxies/ControlEvents.h"
#include "controls/proxies/EventArgs.h"
#include "controls/proxies/ObjectValues.h"
#include "controls/vkPages/TabsPageApi.h"
#include "platform/com/Registry.h"

#include <QDialog>
#include <QLibrary>
#include <stdexcept>

namespace qv::ctl {

namespace d = vkPages::dispid;
namespace e = vkPages::event;

xpHarloTabProxy::xpHarloTabProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored)
    : HostedControl(container, QString::fromLatin1(vkPages::kProgId), name, stored) {
    ConnectEvents(this, &xpHarloTabProxy::dispatchEvent);
}

void xpHarloTabProxy::dispatchEvent(qv::DispId id, qv::Args& args) {
    switch (id) {
    // TabPressed is the one event whose argument goes back to the control. The signal takes
    // previous by reference, so a handler may change it, and the resulting number is written into
    // args[0] as a 16-bit value. With no arguments, nothing is written back.
    case e::TabPressed: {
        int previous = IntArg(args, 0);
        emit TabPressed(previous);
        if (!args.empty()) args[0] = Variant(std::int16_t(previous));
        break;
    }
    case e::MouseDown: emit MouseDown(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    case e::MouseUp: emit MouseUp(IntArg(args, 0), IntArg(args, 1), SingleArg(args, 2), SingleArg(args, 3)); break;
    // With no argument, the index reported is 0.
    case e::TabDblClick: emit TabDblClick(args.empty() ? 0 : args[0].toLong()); break;
    case e::DblClick: emit DblClick(); break;
    default: break;
    }
}

int xpHarloTabProxy::SelectedTab() const { return get(d::SelectedTab).toLong(); }
void xpHarloTabProxy::setSelectedTab(int tab) { put(d::SelectedTab, std::int32_t(tab)); }
int xpHarloTabProxy::NumberOfTabs() const { return get(d::NumberOfTabs).toLong(); }
int xpHarloTabProxy::Alignment() const { return get(d::Alignment).toLong(); }
void xpHarloTabProxy::setAlignment(int alignment) { put(d::Alignment, std::int32_t(alignment)); }
int xpHarloTabProxy::TabHeight() const { return get(d::TabHeight).toLong(); }
void xpHarloTabProxy::setTabHeight(int height) { put(d::TabHeight, std::int32_t(height)); }

// Indexed properties send the tab index as a single 32-bit argument alongside any value.
QString xpHarloTabProxy::TabCaption(int index) const { return get(d::TabCaption, {std::int32_t(index)}).toTextOrEmpty(); }
void xpHarloTabProxy::setTabCaption(int index, const QString& caption) { put(d::TabCaption, caption, {std::int32_t(index)}); }
bool xpHarloTabProxy::TabEnabled(int index) const { return get(d::TabEnabled, {std::int32_t(index)}).toBool(); }
void xpHarloTabProxy::setTabEnabled(int index, bool on) { put(d::TabEnabled, on, {std::int32_t(index)}); }
bool xpHarloTabProxy::AutoSize(int index) const { return get(d::AutoSize, {std::int32_t(index)}).toBool(); }
void xpHarloTabProxy::setAutoSize(int index, bool on) { put(d::AutoSize, on, {std::int32_t(index)}); }
int xpHarloTabProxy::TabWidth(int index) const { return get(d::TabWidth, {std::int32_t(index)}).toLong(); }
void xpHarloTabProxy::setTabWidth(int index, int width) { put(d::TabWidth, std::int32_t(width), {std::int32_t(index)}); }

QImage xpHarloTabProxy::TabPicture(int index) const { return PictureValue(get(d::TabPicture, {std::int32_t(index)})); }

void xpHarloTabProxy::setTabPicture(int index, const QImage& picture) {
    put(d::TabPicture, PictureObject(picture), {std::int32_t(index)});
}

// One getter and setter serve every colour property; the caller picks which one by id.
std::uint32_t xpHarloTabProxy::color(qv::DispId id) const { return static_cast<std::uint32_t>(get(id).toLong()); }
void xpHarloTabProxy::setColor(qv::DispId id, std::uint32_t value) { put(id, static_cast<std::int32_t>(value)); }

int xpHarloTabProxy::AddTab(int width, const QString& caption, bool enabled, bool autoSize, const QImage& picture) {
    // The five arguments go in the control's order: width, caption, enabled, autoSize, picture.
    // The result is read with toLong.
    return call(d::AddTab, {std::int32_t(width), caption, enabled, autoSize, PictureObject(picture)}).toLong();
}

void xpHarloTabProxy::DeleteTab() { call(d::DeleteTab); }
void xpHarloTabProxy::DrawTab() { call(d::DrawTab); }
// The key is narrowed to 16 bits before the call.
int xpHarloTabProxy::GetTabAccessKey(int key) { return call(d::GetTabAccessKey, {std::int16_t(key)}).toLong(); }
int xpHarloTabProxy::Truelen(const QString& text) { return call(d::Truelen, {text}).toLong(); }

QDialog* xpHarloTabProxy::createTabsPage(QWidget* parent, vkPages::mCommonDialog::ShowOpenFn showOpen) {
    const auto clsid = qv::com::ClsidFromProgId(QString::fromLatin1(vkPages::kProgId));
    // The library that made this control, loaded already: this only finds the export.
    const QString path = clsid ? qv::com::LibraryToLoad(*clsid) : QString();
    QLibrary library(path);
    auto create = reinterpret_cast<vkPages::CreateTabsPageFn>(library.resolve(vkPages::kCreateTabsPageSymbol));
    // When the export is not found, a runtime_error is thrown instead of returning null.
    if (!create) throw std::runtime_error("the tab strip library has no Tabs page");
    // The page is given the control's dispatch interface. showOpen's address is passed only when
    // it holds a function, otherwise null.
    return create(dispatch(), parent, showOpen ? &showOpen : nullptr);
}

} // namespace qv::ctl
