#pragma once
// Windows by name. Every window that the dispatcher (frmCommon) opens, or
// that the offscreen renderer draws, registers a factory under the window's
// name ("frmAccept", "frmBillList", ...). A subsystem registers its windows
// from its own source, either by calling RegisterWindow at start or with a
// static QORVANE_REGISTER_WINDOW in a shared library the program links.
//
// The dispatcher sets what it prepares on a window (DepotId, DepotName,
// WorkMainID, TranType, BillStyle, DictEnum, m_nSetupType, Tag) through Qt
// properties by those names, so a window declares them as Q_PROPERTY with a
// WRITE member where setting one has to load something. A window's title
// label, when the dispatcher sets one, is the child QLabel named "lblTitle".

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace shell {

// Creates a new instance of the window; parent is the main window for
// dialogs and null for the children of the main window (the dispatcher
// places those in the main window's workspace itself).
using WindowFactory = std::function<QWidget*(QWidget* parent)>;

void RegisterWindow(const QString& name, WindowFactory factory);
bool IsWindowRegistered(const QString& name);
// Every registered name, sorted.
QStringList RegisteredWindows();
// A new instance, or null when no window has that name (yet).
QWidget* CreateRegisteredWindow(const QString& name, QWidget* parent);

struct WindowRegistrar {
    WindowRegistrar(const char* name, WindowFactory factory);
};

} // namespace shell

// QORVANE_REGISTER_WINDOW(frmAccept): registers `new frmAccept(parent)`
// under the class's own name.
#define QORVANE_REGISTER_WINDOW(Type)                                                                     \
    static const ::shell::WindowRegistrar qorvane_window_registrar_##Type(                                \
        #Type, [](QWidget* parent) -> QWidget* { return new Type(parent); })
