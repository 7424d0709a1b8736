#pragma once
// Access keys inside the workspace. The main window's menu titles and the
// business windows' buttons share letters (客户服务(&C) and 关闭(&C)); the
// window the user works in must win. While the focus is in a window (a
// child of the workspace – the active child when the focus is on the
// workspace itself –, or a dialog or other window of its own), an
// Alt+letter that is the access key of one of its enabled, visible buttons
// or placed controls presses it there and goes nowhere else; any other
// Alt+letter goes on to the menus as before. A letter that only another
// child of the workspace owns does not press anything in that child. With
// the focus on the main window's own bars the active child's keys count.
// An Alt+letter that nothing takes is not typed into a text box either.
// A key takes the focus to what it presses first, as a click does; when
// the control the focus leaves refuses its value there (it says why and
// keeps the focus), the key presses nothing, as the click would not.
//
// One router serves the whole program: the shell installs it on the
// application object as that is made, so windows need no code for it.

#include <QObject>

namespace shell {

class AccessKeyRouter : public QObject {
    Q_OBJECT
public:
    // Installs the program's router on the application (once).
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AccessKeyRouter(QObject* parent) : QObject(parent) {}
};

} // namespace shell
