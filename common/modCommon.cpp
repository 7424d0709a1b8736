#include "common/modCommon.h"

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/WriteHold.h"
#include "platform/value/ValueError.h"

#include <QLabel>
#include <QWidget>

namespace modCommon {

namespace {
// Run-time error numbers the callers' reports show.
constexpr int kCannotCreateObject = 429;
constexpr int kNoSuchMember = 438;
} // namespace

namespace {
std::int32_t ShowBox(const QString& text, std::int32_t style, const QString& title, const QString& detail) {
    // A new object per message; nothing of one message survives into the next.
    qv::ComPtr<vkNotice::_QoraMsgBox> box;
    const qv::HRESULT created =
        qv::com::CreateInstance(vkNotice::ProgId_QoraMsgBox, vkNotice::IID__QoraMsgBox, box.putVoid());
    if (qv::Failed(created) || !box)
        throw qv::ValueError(kCannotCreateObject,
                             QStringLiteral("ActiveX 部件不能创建对象: ") + qv::com::LastCreateError());
    std::int32_t result = 0;
    const qv::HRESULT hr = box->MsgInfo(text, style, title, detail, &result);
    if (qv::Failed(hr))
        throw qv::ValueError(hr, QStringLiteral("消息框显示失败 (0x%1)")
                                     .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0')));
    return result;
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
