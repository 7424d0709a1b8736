#pragma once
// The one path every message of the program takes to the user, and the
// caption setter of the borderless dialogs. Nothing here traps errors:
// a failure throws qv::ValueError (number and description) to the caller,
// whose own handler reports it.

#include <QString>
#include <cstdint>

class QWidget;

namespace modCommon {

// Shows a message through a new message box object (vkNotice.QoraMsgBox)
// and returns the button pressed (1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No). Style, title and detail pass through unchanged.
// A message with OK alone asked for while the program holds the database's
// write lock answers 1 at once and is shown once the write has ended
// (platform/db/WriteHold.h).
std::int32_t ShowMessage(const QString& text, std::int32_t style, const QString& title = QString(),
                         const QString& detail = QString());

// Sets the text of the window's title label, the child named "lblCaption".
void SetFormCaption(QWidget* form, const QString& text);

// Readers of the system parameter row (modCommonReaders.cpp). None traps
// an error: no record set, or no row, reaches the caller.
// The part query mode: 0 by part code, any other value by pinyin initials.
std::int32_t GetQueryMode();
// The paper code stored for documents (kind 0) or reports (kind 1); 0 for
// any other kind. A failed load gives what a fresh record holds (0).
std::int32_t GetPaperIndex(std::int32_t kind);
// Detail rows per printed document page.
std::int16_t GetPrintRows();

} // namespace modCommon
