/*
 * Keeps one map from window name to factory, which registration fills and creation reads. Keys are
 * matched exactly, and a second registration under the same name replaces the first.
 */
#include "shell/WindowRegistry.h"

#include <QMap>
#include <QWidget>

namespace shell {

namespace {
// Built on first use: static registrars of other libraries may run before
// this file's own statics.
QMap<QString, WindowFactory>& factories() {
    static QMap<QString, WindowFactory> map;
    return map;
}
} // namespace

void RegisterWindow(const QString& name, WindowFactory factory) {
    // An empty name or an empty function is ignored, so creation never calls an empty
    // std::function.
    if (name.isEmpty() || !factory) return;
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
    // A name that the factory set is kept; otherwise the window takes the registered name, so it
    // can be found by that name later.
    if (window && window->objectName().isEmpty()) window->setObjectName(name);
    return window;
}

WindowRegistrar::WindowRegistrar(const char* name, WindowFactory factory) {
    RegisterWindow(QString::fromLatin1(name), std::move(factory));
}

} // namespace shell
