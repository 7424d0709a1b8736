#include "common/modCommon.h"

#include "platform/db/DbError.h"
#include "platform/db/WriteHold.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/value/ValueError.h"

#include <QLabel>
#include <QWidget>

namespace modCommon {

namespace {
// Run-time error number the callers' reports show.
constexpr int kNoSuchMember = 438;
} // namespace

namespace {
std::int32_t ShowBox(const QString& text, std::int32_t style, const QString& title, const QString& detail) {
    return qv::ui::ShowProgramMessage(text, style, title, detail);
}
} // namespace

std::int32_t ShowMessage(const QString& text, std::int32_t style, const QString& title, const QString& detail) {
    // What failed after a busy database was told is no news to the user.
    if (qdb::BusyTold() && (style & 7) == 0) return 1;
    // A message that only informs waits for the write lock to be let go
    // (a box that cannot be shown then has no caller left to tell).
    if ((style & 7) == 0 && qdb::TellAfterWrite([=] { ShowBox(text, style, title, detail); })) return 1;
    return ShowBox(text, style, title, detail);
}

void SetFormCaption(QWidget* form, const QString& text) {
    QLabel* caption = form ? form->findChild<QLabel*>(QStringLiteral("lblCaption")) : nullptr;
    if (!caption) throw qv::ValueError(kNoSuchMember, QStringLiteral("对象不支持该属性或方法"));
    caption->setText(text);
}

} // namespace modCommon
