#include "platform/ui/ProgramMessage.h"

#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"
#include "platform/value/ValueError.h"

namespace qv::ui {

namespace {
// The message box's class and its one method, as its type library names them.
const QString MessageBoxClass = QStringLiteral("vkNotice.QoraMsgBox");
constexpr qv::DispId MsgInfo = 0x60030000;
constexpr int CannotCreateObject = 429;
} // namespace

std::int32_t ShowProgramMessage(const QString& text, std::int32_t style, const QString& title, const QString& detail)
{
    // A new object per message; nothing of one message survives into the next.
    qv::ComPtr<qv::IDispatch> box;
    const qv::HRESULT created = qv::com::CreateInstance(MessageBoxClass, qv::IID_IDispatch, box.putVoid());
    if (qv::Failed(created) || !box)
        throw qv::ValueError(CannotCreateObject, QStringLiteral("ActiveX 部件不能创建对象: ") + qv::com::LastCreateError());
    qv::Args args{qv::Variant(text), qv::Variant(style), qv::Variant(title), qv::Variant(detail)};
    qv::Variant result;
    qv::ExcepInfo error;
    const qv::HRESULT hr = box->Invoke(MsgInfo, qv::DISPATCH_METHOD, args, &result, &error);
    if (qv::Failed(hr))
        throw qv::ValueError(hr, QStringLiteral("消息框显示失败 (0x%1)").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0')));
    return result.toLong();
}

} // namespace qv::ui
