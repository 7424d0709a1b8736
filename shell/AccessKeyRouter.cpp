#include "shell/AccessKeyRouter.h"

#include "controls/proxies/vkPressProxy.h"
#include "platform/com/ControlHost.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/LeaveRefusal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>

namespace shell {

namespace {

using qv::ui::CaptionAccessKey;

// The access key an Alt+key event stands for, in lower case (Shift may be
// held); null when the event is no Alt+key.
QChar AccessChar(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::AltModifier) return {};
    const int k = key->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return QChar(u'a' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return QChar(u'0' + (k - Qt::Key_0));
    if (!key->text().isEmpty()) return key->text().at(0).toLower();
    return {};
}

// What an access key presses: a placed control, or a plain Qt button.
struct Owner {
    qv::com::HostedControl* control = nullptr;
    QAbstractButton* button = nullptr;

    explicit operator bool() const { return control || button; }
    QWidget* widget() const { return control ? control->widget() : button; }
    void press(QChar key) const {
        if (control) control->control()->accessKeyPressed(key);
        else button->click();
    }
};

// The box whose list or calendar `popup` is; null for any other window.
QWidget* DroppedBy(const QWidget* popup) {
    if (popup->windowType() != Qt::Popup) return nullptr;
    QWidget* box = popup->parentWidget();
    return qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box) ? box : nullptr;
}

// A control holding a pending value commits it when the focus leaves it
// (an input combo's typed text, a date picker's typing, a cell's editor, a
// box's own Change handling). A key takes the focus to what it presses
// first, as a click on it does, so the command finds the value the screen
// shows. An open list is closed first: the focus goes back to its box.
// False when the control left refused its value (a number box holding no
// number it keeps): it has said why and takes the focus back, and the
// key's command does not run, as a click's release never reaches its
// button under that message. One refusal, one message.
bool LeaveForOwner(const Owner& owner) {
    if (QWidget* popup = QApplication::activePopupWidget(); popup && DroppedBy(popup)) {
        if (auto* combo = qobject_cast<QComboBox*>(DroppedBy(popup))) combo->hidePopup();
        else popup->close();
    }
    QWidget* target = owner.widget();
    QWidget* focus = QApplication::focusWidget();
    if (!target || !focus || focus == target || target->isAncestorOf(focus)) return true;
    // The part of the control a click gives the focus (a check box's box).
    if (!(target->focusPolicy() & Qt::ClickFocus)) {
        const QList<QWidget*> parts = target->findChildren<QWidget*>();
        const auto taker = std::find_if(parts.begin(), parts.end(), [](const QWidget* part) {
            return (part->focusPolicy() & Qt::ClickFocus) && part->isVisible() && part->isEnabled();
        });
        target = taker == parts.end() ? nullptr : *taker;
    }
    if (!target) return true;
    const qv::ui::LeaveWatch leaving;
    target->setFocus(Qt::ShortcutFocusReason);
    return !leaving.refused();
}

// The visible controls under `parent` with the access key, in creation
// order: the enabled ones, or with `greyed` the disabled ones; `first`
// stops at the first one. Other windows (dialogs placed on a window) and a
// workspace's children have keys of their own and are not searched.
void FindOwners(const QObject* parent, QChar key, QList<Owner>& owners, bool first, bool greyed = false) {
    for (QObject* child : parent->children()) {
        if (first && !owners.isEmpty()) return;
        if (auto* hosted = qobject_cast<qv::com::HostedControl*>(child)) {
            const QWidget* surface = hosted->widget();
            if (surface && hosted->control() && surface->isVisible() && surface->isEnabled() != greyed
                && hosted->control()->accessKeys().contains(key, Qt::CaseInsensitive))
                owners.append({hosted, nullptr});
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || qobject_cast<QMdiArea*>(widget)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && button->isVisible() && button->isEnabled() != greyed && CaptionAccessKey(button->text()) == key) {
            owners.append({nullptr, button});
            continue;
        }
        FindOwners(widget, key, owners, first, greyed);
    }
}

Owner FindOwner(const QObject* parent, QChar key) {
    QList<Owner> owners;
    FindOwners(parent, key, owners, true);
    return owners.isEmpty() ? Owner{} : owners.first();
}

// The window whose keys an Alt+letter at `focus` reaches: the workspace
// child it lies in (the active child when the focus is on the workspace
// itself), else its own window; null on a workspace without an active child.
QWidget* FormOf(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (DroppedBy(w)) continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->widget();
        if (auto* area = qobject_cast<QMdiArea*>(w))
            return area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
        if (w->isWindow()) {
            // The main window's own bars (toolbar, strips) hold no keys of a
            // business window: the child the user works in has them.
            if (auto* area = w->findChild<QMdiArea*>(); area && area->window() == w && area->activeSubWindow())
                return area->activeSubWindow()->widget();
            return w;
        }
    }
    return nullptr;
}

// A box the user types text into: it would take an Alt+letter's letter as
// typing, since the platform passes the letter as the key's text.
bool TakesTyping(const QObject* watched) {
    return qobject_cast<const QLineEdit*>(watched) || qobject_cast<const QTextEdit*>(watched)
           || qobject_cast<const QPlainTextEdit*>(watched) || qobject_cast<const QAbstractSpinBox*>(watched);
}

bool MenuTitleOwns(const QWidget* window, QChar key) {
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || !bar->isVisible()) continue;
        for (const QAction* action : bar->actions())
            if (action->isVisible() && action->isEnabled() && CaptionAccessKey(action->text()) == key) return true;
    }
    return false;
}

// True when a workspace child other than the one of `form` owns the key:
// the placed controls and Qt buttons listen window-wide and would take it.
bool OtherChildOwns(const QWidget* form, QChar key) {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(form->parentWidget());
    if (!sub || !sub->mdiArea()) return false;
    for (const QMdiSubWindow* other : sub->mdiArea()->subWindowList())
        if (other != sub && FindOwner(other, key)) return true;
    return false;
}

// Press: one owner takes the key. Cycle: several owners share it; the key
// moves the focus on to the next of them and presses none, so no command
// runs on a key that does not say which one is meant.
enum class Route { Pass, Press, Cycle, Swallow };

struct Decision {
    Route route = Route::Pass;
    Owner owner;
    QChar key;
    QList<Owner> sharing;
};

bool IsMainWindow(const QWidget* form) { return form->isWindow() && form->findChild<QMdiArea*>(); }

Decision Decide(QObject* watched, const QKeyEvent* event) {
    const QChar key = AccessChar(event);
    if (key.isNull()) return {};
    auto* focus = qobject_cast<QWidget*>(watched);
    if (!focus && watched->isWindowType()) focus = QApplication::focusWidget();
    QWidget* form = focus ? FormOf(focus) : nullptr;
    if (!form) return {};
    QList<Owner> owners;
    FindOwners(form, key, owners, false);
    if (owners.size() == 1) return {Route::Press, owners.first(), key, {}};
    if (owners.size() > 1) return {Route::Cycle, {}, key, owners};
    // The key of a greyed control of the window is the window's all the
    // same: it does nothing, rather than open a menu the clerk did not ask
    // for (where Enter would then run its first entry).
    if (!IsMainWindow(form)) {
        QList<Owner> greyed;
        FindOwners(form, key, greyed, true, true);
        if (!greyed.isEmpty()) return {Route::Swallow, {}, key, {}};
    }
    if (!MenuTitleOwns(form->window(), key) && OtherChildOwns(form, key)) return {Route::Swallow, {}, key, {}};
    return {};
}

// ---- the keys that close a window ----
// Esc closes, it never commands. Ctrl+F4 closes the window the keyboard is
// in (a workspace child, or a dialog or window over it) as its close box
// does: a window with unsaved work asks first. Esc that nothing in a window
// used presses the button that only closes it (关闭, or 取消 alone), and
// where it has none closes it as its close box does; a dialog closes on Esc
// by itself. A caption that goes on after 取消 (取消结算, 取消审核) names a
// command that changes data: no key that closes reaches it.

bool IsCtrlF4(const QKeyEvent* key) {
    return key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsEsc(const QKeyEvent* key) {
    return key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool OnlyCloses(QString caption) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)\\s*$"));
    caption.remove(accessKey);
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    return caption == QStringLiteral("关闭") || caption == QStringLiteral("取消");
}

// The enabled, visible button of the window that only closes it (not of a
// window on it).
Owner ClosingButton(const QObject* parent) {
    for (QObject* child : parent->children()) {
        if (auto* press = qobject_cast<qv::ctl::vkPressProxy*>(child)) {
            const QWidget* surface = press->widget();
            if (surface && surface->isVisible() && press->Enabled() && OnlyCloses(press->Caption()))
                return Owner{press, nullptr};
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || qobject_cast<QMdiArea*>(widget)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->isVisible() && button->isEnabled() && OnlyCloses(button->text())) return Owner{nullptr, button};
            continue;
        }
        if (const Owner found = ClosingButton(widget)) return found;
    }
    return {};
}

// The widget with the keyboard, or one of its parents, claims the key for
// itself, as Qt asks before a shortcut takes it.
bool Claims(QObject* watched, const QKeyEvent* key) {
    QKeyEvent probe(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->text());
    probe.ignore();
    QCoreApplication::sendEvent(watched, &probe);
    return probe.isAccepted();
}

// What closes `form` as its close box does: a workspace child's frame, or
// the window itself over the workspace; null for the main window and an
// open list.
QWidget* FrameOf(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    if (!form->isWindow() || IsMainWindow(form) || form->windowType() == Qt::Popup) return nullptr;
    return form;
}

// The placed control `widget` is, or lies in; null when none.
QWidget* PlacedControlOf(QWidget* widget) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        for (const QObject* sibling : w->parentWidget()->children())
            if (auto* hosted = qobject_cast<const qv::com::HostedControl*>(sibling); hosted && hosted->widget() == w)
                return w;
    return nullptr;
}

// True when the key was one that closes a window and was used here.
bool RouteClosingKey(QObject* watched, QEvent::Type type, const QKeyEvent* key) {
    if (IsCtrlF4(key)) {
        auto* focus = qobject_cast<QWidget*>(watched);
        if (!focus && watched->isWindowType()) focus = QApplication::focusWidget();
        QWidget* form = focus ? FormOf(focus) : nullptr;
        QWidget* frame = form ? FrameOf(form) : nullptr;
        if (!frame) return false;
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) frame->close();
        return true;   // an override taken: the press follows
    }
    if (type != QEvent::KeyPress || !IsEsc(key) || QApplication::activePopupWidget()) return false;
    // A placed control takes every key given to it and uses Esc only where
    // it claims it (a date being typed takes it back); otherwise Esc goes
    // on to the window the control is placed on.
    if (QWidget* control = PlacedControlOf(qobject_cast<QWidget*>(watched))) {
        if (Claims(watched, key)) return false;
        QKeyEvent onward(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(control->parentWidget(), &onward);
        return true;
    }
    // A dialog closes on Esc by itself; a list does not.
    auto* form = qobject_cast<QWidget*>(watched);
    if (!form || qobject_cast<QDialog*>(form) || form != FormOf(form) || IsMainWindow(form)) return false;
    const Owner close = ClosingButton(form);
    if (!close) {
        QWidget* frame = FrameOf(form);
        if (frame) frame->close();
        return frame != nullptr;
    }
    // As a click: a pending value is committed first.
    QPointer<QObject> control = close.control;
    QPointer<QAbstractButton> button = close.button;
    if (!LeaveForOwner(close)) return true;
    if (control) emit static_cast<qv::ctl::vkPressProxy*>(close.control)->Click();
    else if (button) button->click();
    return true;
}

// The menu bars watch the keys between Alt going down and coming up: with
// none between, Alt coming up arms their keyboard navigation (the first
// title lit, Enter opening it). A key this router takes never reaches the
// window, so they are shown it on an object of no window; else Alt let go
// before the letter left the menu bar armed behind a key that did nothing.
void LetMenuBarsSee(QObject* router, const QKeyEvent* key) {
    QKeyEvent seen(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(router, &seen);
}

void InstallAtStartUp() { AccessKeyRouter::Install(); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStartUp)

void AccessKeyRouter::Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<AccessKeyRouter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new AccessKeyRouter(app));
}

bool AccessKeyRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (RouteClosingKey(watched, type, key)) {
        event->accept();
        return true;
    }
    // The copy shown to the menu bars comes back here: it is theirs alone.
    if (watched == this) return false;
    const Decision decision = Decide(watched, key);
    if (decision.route == Route::Pass) {
        // An Alt+letter no button and no menu has taken is no typing either.
        const bool dropped = type == QEvent::KeyPress && !AccessChar(key).isNull() && TakesTyping(watched);
        if (dropped) LetMenuBarsSee(this, key);
        return dropped;
    }
    if (type == QEvent::ShortcutOverride) {
        // Taken from the shortcuts (the menu titles, Qt buttons' own keys):
        // the key press follows. The placed controls' own filters would give
        // it to a control with that key anywhere in the window, so this
        // router moves ahead of them to see the press first.
        event->accept();
        QCoreApplication::instance()->installEventFilter(this);
        return true;
    }
    LetMenuBarsSee(this, key);
    if (key->isAutoRepeat()) return true;
    if (decision.route == Route::Press) {
        QPointer<QObject> control = decision.owner.control;
        QPointer<QAbstractButton> button = decision.owner.button;
        // What the leaving control did may have taken the owner away.
        if (LeaveForOwner(decision.owner) && (control || button)) decision.owner.press(decision.key);
    }
    if (decision.route == Route::Cycle) {
        const QList<Owner>& sharing = decision.sharing;
        const QWidget* focus = QApplication::focusWidget();
        qsizetype current = -1;
        for (qsizetype i = 0; i < sharing.size(); ++i) {
            const QWidget* w = sharing[i].widget();
            if (focus && (focus == w || w->isAncestorOf(focus))) current = i;
        }
        sharing[(current + 1) % sharing.size()].widget()->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
}

} // namespace shell
