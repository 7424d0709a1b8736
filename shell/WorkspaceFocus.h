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
