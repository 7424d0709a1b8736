// The pieces every control library's automation side shares: the guard
// that turns a failing member into its dispatch result, the member-name
// lookup, and the interfaces a control object hands out.

#include "controls/proxies/Controls.h"   // every proxy header compiles alongside the others
#include "controls/vkCaption/vkCaptionTypes.h"
#include "controls/vkDate/vkDateTypes.h"
#include "controls/vkDrag/vkDragTypes.h"
#include "controls/vkEntry/vkEntryTypes.h"
#include "controls/vkImage/vkImageTypes.h"
#include "controls/vkPages/vkPagesTypes.h"
#include "controls/vkPickList/vkPickListTypes.h"
#include "controls/vkPress/vkPressTypes.h"
#include "controls/vkRadio/vkRadioTypes.h"
#include "controls/vkStrip/vkStripTypes.h"
#include "controls/vkTick/vkTickTypes.h"
#include "controls/vkTypeList/vkTypeListTypes.h"
#include "platform/com/Control.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/com/Registry.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using qv::com::GuardMember;

// Each case pairs a member body with what GuardMember must report. A returned result passes
// through unchanged. A thrown MemberResult gives its own code and leaves the error information
// empty. InvalidPropertyValue and TypeMismatch give DISP_E_EXCEPTION with their own number and
// fixed text. Any other std::exception also gives DISP_E_EXCEPTION, with number 5 and its what()
// text as the description.
TEST(GuardMember, EachFailureBecomesItsDispatchResult) {
    struct Case {
        const char* what;
        std::function<qv::HRESULT()> body;
        qv::HRESULT hr;
        std::int32_t number;   // 0: no error information
        QString description;
    };
    const Case cases[] = {
        {"success", [] { return qv::S_OK; }, qv::S_OK, 0, {}},
        {"plain result", []() -> qv::HRESULT { throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT}; },
         qv::DISP_E_BADPARAMCOUNT, 0, {}},
        {"run-time error", []() -> qv::HRESULT { throw qv::com::InvalidPropertyValue(); }, qv::DISP_E_EXCEPTION, 380,
         QStringLiteral("无效的属性值")},
        {"conversion", []() -> qv::HRESULT { throw qv::TypeMismatch(); }, qv::DISP_E_EXCEPTION, 13,
         QStringLiteral("类型不匹配")},
        {"stray exception", []() -> qv::HRESULT { throw std::out_of_range("index"); }, qv::DISP_E_EXCEPTION, 5,
         QStringLiteral("index")},
    };
    // ExcepInfo must come back with the library name passed in ("vkTest") as its source only when
    // an error number was set, and with an empty source on success or for a plain MemberResult.
    for (const Case& c : cases) {
        qv::ExcepInfo info;
        EXPECT_EQ(GuardMember("vkTest", &info, c.body), c.hr) << c.what;
        EXPECT_EQ(info.number, c.number) << c.what;
        EXPECT_EQ(info.description, c.description) << c.what;
        EXPECT_EQ(info.source, c.number ? QStringLiteral("vkTest") : QString()) << c.what;
        // A caller that wants no error information gets the same result.
        EXPECT_EQ(GuardMember("vkTest", nullptr, c.body), c.hr) << c.what;
    }
}

// Lookup ignores case but matches whole names only: "Captio", a prefix of "Caption", and an empty
// name both give DISPID_UNKNOWN rather than a partial match.
TEST(LookupMember, NamesMatchWhateverTheirCase) {
    static constexpr qv::com::MemberName members[] = {{"Caption", 3}, {"hWnd", 7}, {"XPColor_Hover", 9}};
    EXPECT_EQ(qv::com::LookupMember(members, QStringLiteral("caption")), 3);
    EXPECT_EQ(qv::com::LookupMember(members, QStringLiteral("HWND")), 7);
    EXPECT_EQ(qv::com::LookupMember(members, QStringLiteral("xpcolor_hover")), 9);
    EXPECT_EQ(qv::com::LookupMember(members, QStringLiteral("Captio")), qv::DISPID_UNKNOWN);
    EXPECT_EQ(qv::com::LookupMember(members, QString()), qv::DISPID_UNKNOWN);
}

// Each library is created by its progId through IDispatch. The object must answer its own
// interface id with that same pointer and hand out IControl. It offers IEventSource exactly where
// the case's events flag says, and refuses IClassFactory with E_NOINTERFACE.
TEST(ControlObjects, AnswerTheirOwnInterfaceAndTheHostsOnes) {
    qv::test::RegisterLibraries({QStringLiteral("vkCaption"), QStringLiteral("vkDate"), QStringLiteral("vkDrag"),
                                 QStringLiteral("vkEntry"), QStringLiteral("vkFlag"), QStringLiteral("vkImage"),
                                 QStringLiteral("vkPages"), QStringLiteral("vkPickList"), QStringLiteral("vkPress"),
                                 QStringLiteral("vkRadio"), QStringLiteral("vkStrip"), QStringLiteral("vkTick"),
                                 QStringLiteral("vkTypeList")});
    struct Case {
        const char* progId;
        QString iid;
        // False only for QoraPicture, whose object must refuse IEventSource.
        bool events;
    };
    // Most libraries publish their interface id as a UTF-16 constant; vkDrag, vkPages and vkStrip
    // publish a Latin-1 one, hence the mix of fromUtf16 and fromLatin1.
    const Case cases[] = {
        {vkCaption::kProgId, QString::fromUtf16(vkCaption::kInterfaceId), true},
        {vkDate::kProgId, QString::fromUtf16(vkDate::kInterfaceId), true},
        {vkDrag::kProgId, QString::fromLatin1(vkDrag::kIid), true},
        {vkInput::kProgId, QString::fromUtf16(vkInput::kInterfaceId), true},
        {sKEMCheckBox::FlagLibrary.progId, QString::fromUtf16(sKEMCheckBox::FlagLibrary.interfaceId), true},
        {QoraPicture::kProgId, QString::fromUtf16(QoraPicture::kInterfaceId), false},
        {vkPages::kProgId, QString::fromLatin1(vkPages::kIid), true},
        {vkDropList::kProgId, QString::fromUtf16(vkDropList::kInterfaceId), true},
        {sKEMCommandButton::ProgId, QString::fromUtf16(sKEMCommandButton::InterfaceId), true},
        {vkRadio::ProgId, QString::fromUtf16(vkRadio::InterfaceId), true},
        {vkStrip::kProgId, QString::fromLatin1(vkStrip::kIid), true},
        {sKEMCheckBox::TickLibrary.progId, QString::fromUtf16(sKEMCheckBox::TickLibrary.interfaceId), true},
        {vkTypeList::kProgId, QString::fromUtf16(vkTypeList::kInterfaceId), true},
    };
    for (const Case& c : cases) {
        const auto control = qv::com::Create<qv::IDispatch>(QString::fromLatin1(c.progId), qv::IID_IDispatch);
        // LastCreateError is streamed so a failed registration or creation says why.
        ASSERT_TRUE(control) << c.progId << " " << qv::com::LastCreateError().toStdString();
        void* own = nullptr;
        ASSERT_EQ(control->QueryInterface(qv::Guid::parse(c.iid), &own), qv::S_OK) << c.progId;
        // Equal pointers show the interface is the dispatch object itself, not a separate wrapper.
        EXPECT_EQ(own, control.get()) << c.progId;
        // A successful QueryInterface added a reference, so it is released here to keep the count
        // balanced.
        static_cast<qv::IUnknown*>(own)->Release();
        qv::ComPtr<qv::IControl> hosted = control.as<qv::IControl>(qv::IID_IControl);
        EXPECT_TRUE(hosted) << c.progId;
        EXPECT_EQ(bool(control.as<qv::IEventSource>(qv::IID_IEventSource)), c.events) << c.progId;
        void* other = nullptr;
        EXPECT_EQ(control->QueryInterface(qv::IID_IClassFactory, &other), qv::E_NOINTERFACE) << c.progId;
    }
}

} // namespace
