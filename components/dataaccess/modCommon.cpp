/*
 * Shows the library's messages through a freshly created message box component, and holds back
 * OK-only messages while the write lock is held.
 */
#include "components/dataaccess/modCommon.h"

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/WriteHold.h"
#include "platform/value/ValueError.h"

namespace vkStore::modCommon {

namespace {
std::int32_t ShowBox(const QString& text, std::int32_t style, const QString& title, const QString& detail)
{
    auto box = qv::com::Create<vkNotice::_QoraMsgBox>(vkNotice::CLSID_QoraMsgBox, vkNotice::IID__QoraMsgBox);
    // A box that cannot be created throws 429, and a failed MsgInfo call throws 5, so the caller
    // never mistakes a failure for the answer 0.
    if (!box) throw qv::ValueError(429, QStringLiteral("ActiveX 部件不能创建对象"));
    std::int32_t result = 0;
    const qv::HRESULT hr = box->MsgInfo(text, style, title, detail, &result);
    if (qv::Failed(hr)) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    return result;
}
} // namespace

// The low three style bits select the buttons: 64 gives 0 and may be deferred, answering 1 (OK) at
// once, while 49 gives 1 and is shown now.
std::int32_t ShowMessage(const QString& text, std::int32_t style, const QString& title, const QString& detail)
{
    // A message that only informs waits for the write lock to be let go.
    if ((style & 7) == 0 && qdb::TellAfterWrite([=] { ShowBox(text, style, title, detail); })) return 1;
    return ShowBox(text, style, title, detail);
}

} // namespace vkStore::modCommon
