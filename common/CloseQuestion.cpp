/*
 * Decides whether a window with unsaved work may close, and asks through ShowMessage only when
 * something is unsaved. The callback form and the dialog form each wrap their save in a lambda
 * that returns bool, then call the first form.
 */
#include "common/CloseQuestion.h"

#include "common/modCommon.h"

#include <QWidget>

namespace modCommon {

bool MayCloseUnsaved(bool unsaved, const std::function<bool()>& save) {
    if (!unsaved) return true;
    constexpr std::int32_t YesNoCancelQuestion = 35;
    switch (ShowMessage(QStringLiteral("当前数据已经变动，是否保存？"), YesNoCancelQuestion, QStringLiteral("提示"))) {
    // 6 runs save and closes only when save returns true; 7 closes and drops the changes; any
    // other answer keeps the window open.
    case 6: return save();
    case 7: return true;
    default: return false;
    }
}

bool MayCloseUnsaved(const std::function<bool()>& unsaved, const std::function<void()>& save) {
    return MayCloseUnsaved(unsaved(), [&] {
        save();
        // unsaved is asked again after save, so a save that stopped short leaves it true and the
        // window open.
        return !unsaved();
    });
}

bool MayLeaveUnsaved(bool unsaved) {
    if (!unsaved) return true;
    constexpr std::int32_t YesNoQuestion = 36;
    return ShowMessage(QStringLiteral("当前数据已经变动，是否确定不保存就退出。"), YesNoQuestion) == 6;
}

bool DialogMayClose(QWidget* dialog, bool unsaved, const std::function<void()>& save,
                    const std::function<bool()>& stored) {
    if (!MayCloseUnsaved(dialog->isVisible() && unsaved, [&] {
            save();
            // A save that closed the dialog counts as success here, so the question returns true;
            // the final isVisible then gives false because the dialog is already gone.
            return !dialog->isVisible() || (stored && stored());
        }))
        return false;
    return dialog->isVisible();
}

} // namespace modCommon
