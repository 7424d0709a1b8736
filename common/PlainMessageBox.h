#pragma once
// A message that must reach the user whatever else has failed: start-up
// and the last-resort handler, where the message component itself may be
// what is missing.

#include <QString>
#include <cstdint>

namespace modCommon {

// Shows the message as ShowMessage does; when the message box object cannot
// be had (its library missing or not registered) a plain box of the
// toolkit shows the text with the reason, and the terminal gets both.
// Throws nothing; returns ShowMessage's result, or 1 for the plain box.
std::int32_t ShowMessageOrPlainBox(const QString& text, std::int32_t style, const QString& title = QString(),
                                   const QString& detail = QString());

} // namespace modCommon
