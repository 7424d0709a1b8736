#pragma once
// The library's own message routine: the same routine the main program
// uses, so its boxes look and answer alike. One message box object per
// message; a box that cannot be created is an error for the caller. A
// message with OK alone asked for while the program holds the write lock
// answers 1 at once and is shown once the write has ended
// (platform/db/WriteHold.h).

#include <QString>
#include <cstdint>

namespace vkStore::modCommon {

std::int32_t ShowMessage(const QString& text, std::int32_t style, const QString& title = QString(),
                         const QString& detail = QString());

} // namespace vkStore::modCommon
