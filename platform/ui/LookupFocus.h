#pragma once
// Where the keys go after a lookup started by a button (a "…" beside a
// box): the pick lists and the part finder tell here how each of their
// runs ended, and the button watches the lookups of the command it runs.
// When the command's last lookup handed back a row and left the keyboard
// on the button, the keyboard goes on to the next control, as Tab goes:
// the box the clerk fills next. A cancelled pick, or a pick the command
// refused, leaves it on the button, where the clerk was. A command that
// put the focus somewhere itself keeps it there.

#include <QPointer>
#include <QWidget>

namespace qv::ui {

// A pick list or finder closed: picked is true when it handed back a row.
void LookupEnded(bool picked);
// The command refused the row just picked (a message said why): the
// keyboard stays where the clerk was.
void LookupRefused();

// The next control Tab reaches from the widget within its window (or its
// workspace child); null when there is none.
QWidget* NextTabStop(QWidget* from);

// Watches the lookups of one command of the starter, from its making to
// its end.
class LookupWatch {
public:
    explicit LookupWatch(QWidget* starter);
    ~LookupWatch();
    LookupWatch(const LookupWatch&) = delete;
    LookupWatch& operator=(const LookupWatch&) = delete;

private:
    QPointer<QWidget> m_starter;
    unsigned m_ended = 0;
};

} // namespace qv::ui
