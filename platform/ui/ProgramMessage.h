#pragma once
// The program's own message box, for every layer: a new message box object
// (vkNotice.QoraMsgBox) per message, reached late bound by its program id,
// so that a refusal of a number box, a report's failure and a window's
// question all come in the one window, with its frame, icons and buttons.
// The shared services' message path (modCommon::ShowMessage) adds its rules
// for a program holding the database's write lock on top of this.

#include <QString>
#include <cstdint>

namespace qv::ui {

// Shows the message modally and returns the button pressed (1 OK, 2 Cancel,
// 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No). Throws qv::ValueError when the
// object cannot be created (429, naming why) or the box cannot be shown.
std::int32_t ShowProgramMessage(const QString& text, std::int32_t style, const QString& title = QString(),
                                const QString& detail = QString());

} // namespace qv::ui
