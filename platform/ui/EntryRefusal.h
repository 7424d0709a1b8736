#pragma once
// What a number box or a number cell says when it refuses what came into
// it: one box, worded by the reason, the same from every field, so the
// clerk learns why the field kept what it had.

class QWidget;

namespace qv::ui {

enum class EntryRefusal {
    Illegal,   // no number the field can keep: a letter, a second point, a sign
    TooLong,   // a figure longer than the field takes
};

// The message box over the field's window.
void SayRefused(QWidget* field, EntryRefusal why);

} // namespace qv::ui
