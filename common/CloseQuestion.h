#pragma once
// The question a window with unsaved work asks before it closes.

#include <functional>

namespace modCommon {

// Whether a window holding unsaved changes may close: asks to save them
// (是 saves through save and closes only when it succeeded, 否 discards,
// 取消 stays). With nothing unsaved it closes without a word.
bool MayCloseUnsaved(bool unsaved, const std::function<bool()>& save);

} // namespace modCommon
