/*
 * Checks that Guid text parses into 16 bytes and is written back upper case in braces. It also
 * checks that ComPtr keeps an object's reference count equal to the number of pointers holding it.
 * The check uses a stack object whose counter only counts.
 */
#include "platform/value/Unknown.h"

#include "tests/value/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(Guid, ParsesAndWritesTheBracedForm)
{
    // Lower-case hex and a form without braces both parse, and toString always writes the braced
    // upper-case form.
    const qv::Guid g = qv::Guid::parse(u"{ca11e379-0a1b-4c2d-9e8f-0123456789ab}");
    EXPECT_FALSE(g.isNull());
    EXPECT_EQ(g.toString(), "{CA11E379-0A1B-4C2D-9E8F-0123456789AB}");
    EXPECT_EQ(qv::Guid::parse(u"CA11E379-0A1B-4C2D-9E8F-0123456789AB"), g);
    EXPECT_EQ(qv::IID_IUnknown.toString(), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(qv::Guid::parse(qv::IID_IUnknown.toString()), qv::IID_IUnknown);

    // The first three groups are stored least significant byte first.
    const qv::Guid order = qv::Guid::parse(u"{01020304-0506-0708-090A-0B0C0D0E0F10}");
    // 01020304 is stored as 4,3,2,1, and 0506 and 0708 are each reversed. The last eight bytes, 09
    // to 10 in hex, stay in text order.
    const std::array<std::uint8_t, 16> bytes{4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(order.bytes, bytes);
}

TEST(Guid, MalformedTextGivesTheNullGuid)
{
    // Malformed text gives the null Guid: an empty string, 31 hex digits, a G that is not hex, a
    // plus sign instead of a dash, or parentheses instead of braces.
    for (const char16_t* text : {u"", u"{CA11E379-0A1B-4C2D-9E8F-0123456789A}", u"{CA11E379-0A1B-4C2D-9E8F-0123456789AG}",
                                 u"{CA11E379+0A1B-4C2D-9E8F-0123456789AB}", u"(CA11E379-0A1B-4C2D-9E8F-0123456789AB)"})
        EXPECT_TRUE(qv::Guid::parse(text).isNull()) << QString::fromUtf16(text).toStdString();
}

// Counted never deletes itself, so its count can be read after the last ComPtr is gone.
// QueryInterface always fails with E_NOINTERFACE.
class Counted : public qv::IUnknown {
public:
    qv::HRESULT QueryInterface(const qv::Guid&, void** object) override
    {
        *object = nullptr;
        return qv::E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    std::uint32_t refs = 1;
};

TEST(ComPtr, HoldsExactlyOneReferencePerPointer)
{
    Counted object;
    {
        // attach takes over the starting reference without calling AddRef, so the count stays 1.
        qv::ComPtr<qv::IUnknown> a = qv::ComPtr<qv::IUnknown>::attach(&object);
        EXPECT_EQ(object.refs, 1u);
        qv::ComPtr<qv::IUnknown> b = a;
        EXPECT_EQ(object.refs, 2u);
        // A move transfers the reference without touching the count and leaves b empty.
        qv::ComPtr<qv::IUnknown> c = std::move(b);
        EXPECT_EQ(object.refs, 2u);
        EXPECT_FALSE(b);
        b = c;
        EXPECT_EQ(object.refs, 3u);
        c.reset();
        EXPECT_EQ(object.refs, 2u);
        // as<> asks QueryInterface for the interface; since Counted always refuses, the result is
        // empty.
        EXPECT_FALSE(a.as<qv::IUnknown>(qv::IID_IUnknown));
    }
    // After the scope ends, a and b have each released their reference, so the count falls from 2
    // to 0.
    EXPECT_EQ(object.refs, 0u);
}

} // namespace
