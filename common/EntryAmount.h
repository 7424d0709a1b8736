#pragma once
// The rule of an amount box held where its value is stored: the box
// refuses a decimal too many as it is typed or pasted, and the routine that
// writes the amount asks here again, whatever set the box's text (the
// program's own fill, a value read back from an older file, a script).

#include "platform/ui/EntryRefusal.h"

#include <QString>
#include <optional>

namespace qv::ctl {
class vkEntryProxy;
}

namespace common {

// The rule a typed amount breaks, if any: an amount is digits with at most
// one point, as the clerk reads it, a minus first at most. Whatever else
// is in the text ("1e3", "+60", full-width digits, the thousands of
// "1,234.50", a currency sign, a typographic minus) is no number here,
// never read as another figure; more decimals than the field keeps
// (trailing zeros aside) are refused. A blank text and a minus break
// none: what a blank means, and whether the amount may be negative, is
// the caller's.
std::optional<qv::ui::EntryRefusal> AmountRefusal(const QString& text, const qv::ui::RefusedField& field);

// True when the amount box's text breaks the rule above for the amount the
// box holds (vkEntryProxy::holdAmount: whole fen for a sum, four decimals
// for a unit price): the clerk has been told so in the words the box itself
// uses for a paste, and the focus is back in the box with its text
// selected. A box holding no amount (any decimals) is left to its caller.
bool AmountRefused(qv::ctl::vkEntryProxy& box);

} // namespace common
