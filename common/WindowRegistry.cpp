/*
 * Keeps process-wide tables in function-local statics: factories and views keyed by window name,
 * the dispatcher's two callbacks, and the document listeners paired with their list widgets.
 * Registration only fills these tables, so factories, views and the dispatcher may be installed in
 * any order. A lookup or call before registration returns null, false or nothing. Listeners are
 * tied to their widget through a QPointer and are pruned once that widget is destroyed.
 */
#include "common/WindowRegistry.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

namespace common {

namespace {
// Built on first use: static registrars of other libraries may run before
// this file's own statics.
QMap<QString, WindowFactory>& factories() {
    static QMap<QString, WindowFactory> map;
    return map;
}
QMap<QString, QList<std::pair<QString, WindowView>>>& views() {
    static QMap<QString, QList<std::pair<QString, WindowView>>> map;
    return map;
}
FormOpener& formOpener() {
    static FormOpener open;
    return open;
}
DictListCloser& dictListCloser() {
    static DictListCloser closed;
    return closed;
}
struct Listening {
    QPointer<QWidget> list;
    DocumentListener listener;
};
QList<Listening>& listening() {
    static QList<Listening> lists;
    return lists;
}
} // namespace

void RegisterWindow(const QString& name, WindowFactory factory) {
    if (name.isEmpty() || !factory) return;
    // QMap::insert replaces an earlier factory under the same name, so the last registration wins.
    factories().insert(name, std::move(factory));
}

bool IsWindowRegistered(const QString& name) { return factories().contains(name); }

QStringList RegisteredWindows() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

QWidget* CreateRegisteredWindow(const QString& name, QWidget* parent) {
    const auto it = factories().constFind(name);
    if (it == factories().constEnd()) return nullptr;
    QWidget* window = it.value()(parent);
    // A window left unnamed by its factory takes the registered name as its objectName.
    if (window && window->objectName().isEmpty()) window->setObjectName(name);
    return window;
}

void RegisterWindowView(const QString& window, const QString& view, WindowView show) {
    if (window.isEmpty() || view.isEmpty() || !show) return;
    auto& list = views()[window];
    // A view registered again replaces its callback in place, keeping its first position in the
    // order WindowViews returns.
    for (auto& entry : list) {
        if (entry.first != view) continue;
        entry.second = std::move(show);
        return;
    }
    list.append({view, std::move(show)});
}

QStringList WindowViews(const QString& window) {
    QStringList names;
    for (const auto& entry : views().value(window)) names << entry.first;
    return names;
}

bool ShowWindowView(const QString& window, const QString& view, QWidget* instance) {
    for (const auto& entry : views().value(window)) {
        if (entry.first != view) continue;
        // With a null instance this only confirms that the view exists; it still returns true.
        if (instance) entry.second(instance);
        return true;
    }
    return false;
}

void SetDispatcher(FormOpener open, DictListCloser dictListClosed) {
    formOpener() = std::move(open);
    dictListCloser() = std::move(dictListClosed);
}

void ActiveForm(const QString& name) {
    if (formOpener()) formOpener()(name);
}

void SetDictListNothing(std::int32_t nDictEnum) {
    if (dictListCloser()) dictListCloser()(nDictEnum);
}

void DocumentChanged(const QString& table, std::int32_t id, DocumentChange change) {
    listening().removeIf([](const Listening& l) { return l.list.isNull(); });
    // A listener may open or close lists: it runs on a copy.
    const QList<Listening> lists = listening();
    for (const Listening& l : lists)
        if (l.list) l.listener(table, id, change);
}

void ListenToDocuments(QWidget* list, DocumentListener listener) {
    if (!list || !listener) return;
    // Dead entries are pruned here too, so the list stays short even when no document change is
    // ever told.
    listening().removeIf([](const Listening& l) { return l.list.isNull(); });
    listening().append({list, std::move(listener)});
}

WindowRegistrar::WindowRegistrar(const char* name, WindowFactory factory) {
    // Names come from string literals through the macros, so they are read as Latin-1.
    RegisterWindow(QString::fromLatin1(name), std::move(factory));
}

WindowRegistrar::WindowRegistrar(const char* name, const char* view, WindowView show) {
    RegisterWindowView(QString::fromLatin1(name), QString::fromLatin1(view), std::move(show));
}

} // namespace common
