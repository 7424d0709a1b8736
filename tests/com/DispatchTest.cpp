// Late binding by DISPID and events raised to the host.

#include "platform/com/ComObject.h"
#include "platform/com/Registry.h"
#include "platform/com/StdObjects.h"
#include "tests/com/TestComponents.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::test;

// Each test gets a fresh Thing created by program id. The assertion prints LastCreateError, so a
// failed registration or load is shown with its reason.
class ComDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLibraries({QStringLiteral("vkTestThing")});
        thing = com::Create<IDispatch>(ProgId_Thing, IID_IDispatch);
        ASSERT_TRUE(thing) << com::LastCreateError().toStdString();
    }
    ComPtr<IDispatch> thing;
};

TEST_F(ComDispatch, MethodGetLetSetAndByReference) {
    // Arguments are passed in order, and the method's return value comes back as a Variant: 2 + 3
    // gives 5.
    EXPECT_EQ(DispCall(thing.get(), DISPID_Thing_Add, {Variant(2), Variant(3)}).toLong(), 5);

    DispPut(thing.get(), DISPID_Thing_Value, Variant(17));
    EXPECT_EQ(DispGet(thing.get(), DISPID_Thing_Value).toLong(), 17);

    // An indexed let puts the index first and the value last.
    DispPut(thing.get(), DISPID_Thing_Item, Variant(QStringLiteral("二")), {Variant(2)});
    // Reading with the same index, 2, returns what the indexed let stored.
    EXPECT_EQ(DispGet(thing.get(), DISPID_Thing_Item, {Variant(2)}).toText(), QStringLiteral("二"));

    auto font = NewFont(QFont(QStringLiteral("Sans"), 9));
    const Variant object(font.as<IUnknown>(IID_IUnknown));
    // DispPutRef assigns by reference, so the getter hands back the very same font object. FontOf
    // unwraps it and the pointers compare equal.
    DispPutRef(thing.get(), DISPID_Thing_Object, object);
    EXPECT_EQ(FontOf(DispGet(thing.get(), DISPID_Thing_Object)), font);

    // args is a named lvalue, so the by-reference argument that Twice writes can be read back
    // afterwards: 21 becomes 42.
    Args args{Variant(21)};
    DispCall(thing.get(), DISPID_Thing_Twice, args);
    EXPECT_EQ(args[0].toLong(), 42);

    // Name lookup ignores case, so "ADD" finds Add. An unknown name yields DISPID_UNKNOWN instead
    // of throwing.
    EXPECT_EQ(thing->GetIDOfName(QStringLiteral("ADD")), DISPID_Thing_Add);
    EXPECT_EQ(thing->GetIDOfName(QStringLiteral("nothing")), DISPID_UNKNOWN);
}

TEST_F(ComDispatch, FailuresThrowWithTheirNumberAndText) {
    try {
        DispCall(thing.get(), DISPID_Thing_Fail);
        FAIL() << "no error";
    } catch (const DispatchError& e) {
        // A member that raises an error surfaces as DISP_E_EXCEPTION, with its error number and
        // text carried in info().
        EXPECT_EQ(e.result(), DISP_E_EXCEPTION);
        EXPECT_EQ(e.info().number, 5);
        EXPECT_EQ(e.info().description, QStringLiteral("无效的过程调用或参数"));
    }
    try {
        // This member number is not among Thing's members, so the get fails with
        // DISP_E_MEMBERNOTFOUND rather than DISP_E_EXCEPTION.
        DispGet(thing.get(), 0x68039999);
        FAIL() << "no error";
    } catch (const DispatchError& e) {
        EXPECT_EQ(e.result(), DISP_E_MEMBERNOTFOUND);
    }
    // A let of a plain value on an object property is refused.
    EXPECT_THROW(DispPutRef(thing.get(), DISPID_Thing_Object, Variant(1)), DispatchError);
    // A null dispatch pointer is also reported by throwing DispatchError.
    EXPECT_THROW(DispGet(nullptr, DISPID_Thing_Value), DispatchError);
}

// The sink records each event with a copy of its arguments. When built with cancel set, it writes
// True into the second argument, the ByRef Cancel of Changed, so the answer can travel back to the
// raiser.
class RecordingSink final : public ComObject<IEventSink> {
public:
    explicit RecordingSink(ModuleState& m, bool cancel) : ComObject(m), m_cancel(cancel) {}
    void OnEvent(DispId id, Args& args) override {
        events.push_back({id, args});
        // The size check keeps the sink from writing past an argument list with fewer than two
        // entries.
        if (m_cancel && args.size() > 1) args[1] = Variant(true);
    }
    std::vector<std::pair<DispId, Args>> events;

protected:
    // The sink returns itself for IID_IEventSink and null for any other interface id.
    void* queryInterface(const Guid& iid) override { return iid == IID_IEventSink ? this : nullptr; }

private:
    bool m_cancel;
};

TEST_F(ComDispatch, EventsReachEverySinkAndByReferenceAnswersComeBack) {
    // A module state local to the test counts the sinks' objects apart from the test library's own
    // count.
    ModuleState module;
    auto source = thing.as<IEventSource>(IID_IEventSource);
    ASSERT_TRUE(source);
    auto* first = new RecordingSink(module, false);
    auto* second = new RecordingSink(module, true);
    const auto firstSink = ComPtr<IEventSink>::attach(first);
    const auto secondSink = ComPtr<IEventSink>::attach(second);
    // Advise returns a nonzero cookie for each sink, different for each, which Unadvise later
    // takes.
    const std::uint32_t a = source->Advise(first);
    const std::uint32_t b = source->Advise(second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);

    // Fire returns the final Cancel value. The second sink sets it, so the call returns True,
    // while the first sink recorded Cancel still as False.
    EXPECT_TRUE(DispCall(thing.get(), DISPID_Thing_Fire, {Variant(7)}).toBool());
    ASSERT_EQ(first->events.size(), 1u);
    EXPECT_EQ(first->events[0].first, DISPID_Thing_Changed);
    EXPECT_EQ(first->events[0].second[0].toLong(), 7);
    EXPECT_FALSE(first->events[0].second[1].toBool());
    ASSERT_EQ(second->events.size(), 1u);

    source->Unadvise(b);
    // Only the first, non-cancelling sink is left, so Cancel stays False. The first sink's count
    // rises to 2, while the second's stays at 1.
    EXPECT_FALSE(DispCall(thing.get(), DISPID_Thing_Fire, {Variant(8)}).toBool());
    EXPECT_EQ(first->events.size(), 2u);
    EXPECT_EQ(second->events.size(), 1u);

    source->Unadvise(a);
    thing.reset();
    source.reset();
    EXPECT_EQ(module.objects.load(), 2);   // the sinks are ours, released by the object
}

} // namespace
