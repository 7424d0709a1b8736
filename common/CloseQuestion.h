#pragma once
// The question a window with unsaved work asks before it closes.

#include <functional>

class QWidget;

namespace modCommon {

// Whether a window holding unsaved changes may close: asks to save them
// (是 saves through save and closes only when it succeeded, 否 discards,
// 取消 stays). With nothing unsaved it closes without a word.
bool MayCloseUnsaved(bool unsaved, const std::function<bool()>& save);
// The same for a window whose save is a command of its own: 是 runs it,
// and the window may close when unsaved() says nothing is left (a save
// that stopped on a clash or a refusal keeps it open).
bool MayCloseUnsaved(const std::function<bool()>& unsaved, const std::function<void()>& save);

// Whether a window holding unsaved changes may close without them: asks
// whether to leave them unsaved (是 leaves, 否 stays), for the editors whose
// save is a step of their own. With nothing unsaved it closes without a word.
bool MayLeaveUnsaved(bool unsaved);

// The same for a dialog whose save closes it once it has stored (its 确定):
// 是 runs save; true when the dialog is still open and may now be closed,
// false when it stays (取消, a refused save) or the save has closed it.
// stored, when given, tells a save that stored without closing.
bool DialogMayClose(QWidget* dialog, bool unsaved, const std::function<void()>& save,
                    const std::function<bool()>& stored = {});

} // namespace modCommon
