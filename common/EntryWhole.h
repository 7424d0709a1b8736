#pragma once
// A one-line box that shows its text whole: a name, a VIN, a model, a
// depot or counter-party a picker filled, an account number.

namespace qv::ctl {
class vkEntryProxy;
}

namespace common {

// The box shows its text whole from now on: in its frame's font, or in a
// smaller one while the text is wider than the box (a VIN, a long model);
// wider still, from its start to "…" while the clerk is not in it, whole in
// its tooltip.
void KeepWhole(qv::ctl::vkEntryProxy* box);

} // namespace common
