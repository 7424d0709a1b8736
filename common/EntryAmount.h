#pragma once
// The rule of an amount box held where its value is stored: the box
// refuses a decimal too many as it is typed or pasted, and the routine that
// writes the amount asks here again, whatever set the box's text (the
// program's own fill, a value read back from an older file, a script).

namespace qv::ctl {
class vkEntryProxy;
}

namespace common {

// True when the box's text holds more decimals than the amount the box
// holds keeps (vkEntryProxy::holdAmount: whole fen for a sum, four for a
// unit price): the clerk has been told so in the words the box itself uses
// for a paste, and the focus is back in the box with its text selected.
// A text that is no number is left to the caller's own checks.
bool AmountRefused(qv::ctl::vkEntryProxy& box);

} // namespace common
