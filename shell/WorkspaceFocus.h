#pragma once
// The keyboard focus stays in the business window the user works in. The
// main window's own bars (the toolbar, the strips around the workspace)
// take the focus only when the user clicks them: when it lands there by
// itself – the focused control was disabled or hidden by a save, a message
// box or a pick list has closed and the main window restored the focus it
// last had, Tab ran off the end of the window – it goes back to the active
// child, to the control that had it (or the control around it, or the first
// control in tab order), so the child's access keys and Space act there.
//
// A window of the program that stood over another (a dialog, a message box)
// hands the activation back when it closes: to the modal window still open,
// else to the window it stood over. The window manager does so by itself as
// a rule, but not always when two close at once (a dialog that closes right
// after its own message box): the window it meant to activate is gone by
// then, and no window of the program would have the keyboard, so Ctrl+F4,
// Ctrl+Tab and typing would reach nothing until the user clicked.
//
// One keeper serves the whole program: installed on the application object
// as that is made, like the access-key router.

#include <QObject>

namespace shell {

class WorkspaceFocus : public QObject {
    Q_OBJECT
public:
    // Installs the program's keeper on the application (once).
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WorkspaceFocus(QObject* parent) : QObject(parent) {}
};

} // namespace shell
