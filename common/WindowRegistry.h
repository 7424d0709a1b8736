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
//
// A window whose load step is not part of its constructor declares it as a
// public Form_Load(); the registered factory runs it, so every window comes
// from the registry loaded, as the program shows it. What a user does to
// see more of a window (another tab page) is registered as a view of it,
// so that the renderer can draw each.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace common {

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

// A view of a registered window: brings an open window to what the view
// shows (selects a page, ...).
using WindowView = std::function<void(QWidget* window)>;
void RegisterWindowView(const QString& window, const QString& view, WindowView show);
// The views of a window, in the order they were registered.
QStringList WindowViews(const QString& window);
// Brings window to the view; false when the window has no such view.
bool ShowWindowView(const QString& window, const QString& view, QWidget* instance);

struct WindowRegistrar {
    WindowRegistrar(const char* name, WindowFactory factory);
    WindowRegistrar(const char* name, const char* view, WindowView show);
};

// The dispatcher of the program's frame (frmCommon) opens windows by name,
// as the menus do, and keeps the open dictionary lists. The windows beneath
// the frame reach it through the two calls below, which the frame installs
// when it is loaded; until then they do nothing.
using FormOpener = std::function<void(const QString& name)>;
using DictListCloser = std::function<void(std::int32_t nDictEnum)>;
void SetDispatcher(FormOpener open, DictListCloser dictListClosed);
// The dispatcher's ActiveForm: opens or brings forward the window.
void ActiveForm(const QString& name);
// The dispatcher's SetDictListNothing: dictionary list nDictEnum has unloaded.
void SetDictListNothing(std::int32_t nDictEnum);

// What a detail window did to a document, told to the lists: a list that
// shows the document reads its row again (or drops it), so that a list
// behind an open detail window shows what is stored. The document is named
// by its table (as stored: "tb_Bill_In", ...) and its ID.
enum class DocumentChange { Saved, Audited, Deleted };
using DocumentListener = std::function<void(const QString& table, std::int32_t id, DocumentChange change)>;
void DocumentChanged(const QString& table, std::int32_t id, DocumentChange change);
// A list listens while it lives: the listener goes with the window.
void ListenToDocuments(QWidget* list, DocumentListener listener);

// A new window of type T, loaded.
template <class T>
QWidget* NewLoadedWindow(QWidget* parent) {
    auto* window = new T(parent);
    if constexpr (requires(T& w) { w.Form_Load(); }) window->Form_Load();
    return window;
}

} // namespace common

// QORVANE_REGISTER_WINDOW(frmAccept): registers `new frmAccept(parent)`,
// followed by its Form_Load() when it has one, under the class's own name.
#define QORVANE_REGISTER_WINDOW(Type)                                                                     \
    static const ::common::WindowRegistrar qorvane_window_registrar_##Type(#Type,                         \
                                                                           &::common::NewLoadedWindow<Type>)

// QORVANE_REGISTER_WINDOW_VIEW(frmSystemConfig, page2, body): a view of the
// window Type; body works on `window`, the open Type.
#define QORVANE_REGISTER_WINDOW_VIEW(Type, view, ...)                                                     \
    static const ::common::WindowRegistrar qorvane_window_view_##Type##_##view(                           \
        #Type, #view, [](QWidget* open) {                                                                 \
            [[maybe_unused]] auto& window = *static_cast<Type*>(open);                                    \
            __VA_ARGS__;                                                                                  \
        })
