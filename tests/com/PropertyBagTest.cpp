// Stored properties: defaults stay out of the bag, keys ignore case.

#include "platform/com/PropertyBag.h"
#include "platform/com/StdObjects.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using qv::com::PropertyBag;

TEST(ComPropertyBag, WritesOnlyValuesThatDifferFromTheirDefault) {
    // Each case pairs a value with the default it is written against, and says whether the key
    // should be stored afterwards.
    struct Case {
        const char* what;
        Variant value;
        Variant defaultValue;
        bool stored;
    };
    // Comparison with the default is by value across integer widths, so int16 8 equals int32 8.
    // Text comparison is case-sensitive, and an empty text differs from a non-empty default.
    const Case cases[] = {
        {"equal text", Variant("Command1"), Variant("Command1"), false},
        {"other text", Variant("确定"), Variant("Command1"), true},
        {"text differing in case", Variant("ok"), Variant("OK"), true},
        {"same colour", Variant(static_cast<std::int32_t>(0x8000000F)), Variant(static_cast<std::int32_t>(0x8000000F)), false},
        {"colour", Variant(static_cast<std::int32_t>(0xFFD7B5)), Variant(static_cast<std::int32_t>(0x8000000F)), true},
        {"integer against long of the same value", Variant(std::int16_t(8)), Variant(std::int32_t(8)), false},
        // True is -1, so a Boolean with a default given as the integer 1 is always written.
        {"True against 1", Variant(true), Variant(std::int16_t(1)), true},
        {"False against 0", Variant(false), Variant(std::int16_t(0)), false},
        {"empty text against text", Variant(""), Variant(".\\resources\\over.wav"), true},
    };
    // A fresh bag for each case keeps a key stored by one case from affecting the next.
    for (const Case& c : cases) {
        PropertyBag bag;
        bag.write(QStringLiteral("Key"), c.value, c.defaultValue);
        EXPECT_EQ(bag.contains(QStringLiteral("Key")), c.stored) << c.what;
        // Reading with the same default returns the written value either way. A missing key falls
        // back to the default, which equals the value whenever nothing was stored.
        EXPECT_TRUE(bag.read(QStringLiteral("Key"), c.defaultValue) == c.value) << c.what;
    }

    // Writing the default again removes an earlier value.
    PropertyBag bag;
    bag.write(QStringLiteral("Caption"), Variant("A"), Variant("B"));
    // "CAPTION" reaches the entry written as "Caption", because keys ignore case. Writing a value
    // equal to its default erases the earlier "A", leaving the bag empty.
    bag.write(QStringLiteral("CAPTION"), Variant("B"), Variant("B"));
    EXPECT_TRUE(bag.isEmpty());
}

TEST(ComPropertyBag, KeysIgnoreCaseAndKeepTheirWrittenForm) {
    PropertyBag bag;
    bag.write(QStringLiteral("TabText1"), Variant("接车"), Variant(""));
    bag.write(QStringLiteral("BEVELDEPTH"), Variant(std::int16_t(4)), Variant(std::int16_t(8)));
    EXPECT_EQ(bag.read(QStringLiteral("tabtext1"), Variant("")).toText(), QStringLiteral("接车"));
    // Mixed-case lookups find both entries: "tabtext1" gives 接车 and "BevelDepth" gives 4, not the
    // default 8.
    EXPECT_EQ(bag.read(QStringLiteral("BevelDepth"), Variant(std::int16_t(8))).toInteger(), 4);
    // TabText2 was never written, so the supplied default "无" comes back.
    EXPECT_EQ(bag.read(QStringLiteral("TabText2"), Variant("无")).toText(), QStringLiteral("无"));
    // keys() keeps each name in the case it was written in. The list is not in write order, since
    // BEVELDEPTH comes first though it was written second.
    EXPECT_EQ(bag.keys(), (QStringList{QStringLiteral("BEVELDEPTH"), QStringLiteral("TabText1")}));
}

TEST(ComPropertyBag, FontsAndPictures) {
    const QFont ambient(QStringLiteral("Sans"), 9);
    QFont bold = ambient;
    bold.setBold(true);
    PropertyBag bag;
    // A font equal to the ambient font counts as the default and is not stored.
    bag.writeFont(QStringLiteral("Font"), ambient, ambient);
    EXPECT_FALSE(bag.contains(QStringLiteral("Font")));
    bag.writeFont(QStringLiteral("Font"), bold, ambient);
    // Font keys also ignore case, so "font" finds the bold font stored under "Font".
    EXPECT_TRUE(bag.readFont(QStringLiteral("font"), ambient).bold());

    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // writePicture takes no default. Writing a null QImage afterwards makes readPicture return a
    // null image.
    bag.writePicture(QStringLiteral("Picture"), picture);
    EXPECT_EQ(bag.readPicture(QStringLiteral("PICTURE")).size(), QSize(16, 16));
    bag.writePicture(QStringLiteral("Picture"), QImage());
    EXPECT_TRUE(bag.readPicture(QStringLiteral("Picture")).isNull());
    // clear drops every entry, including the font and the picture.
    bag.clear();
    EXPECT_TRUE(bag.isEmpty());
}

TEST(ComStdObjects, FontNotifiesOncePerAttributeSet) {
    auto font = NewFont(QFont(QStringLiteral("Sans"), 9));
    QStringList heard;
    // The returned cookie identifies this listener, for removal further down.
    const int cookie = font->addChangeListener([&](const QString& attribute) { heard << attribute; });
    font->setName(QStringLiteral("Serif"));
    font->setSize(12);
    font->setBold(true);
    font->setItalic(true);
    font->setUnderline(true);
    font->setStrikethrough(true);
    // Each setter gives exactly one notice, named after its attribute, in the order of the calls.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Bold"),
                                  QStringLiteral("Italic"), QStringLiteral("Underline"), QStringLiteral("Strikethrough")}));
    const QFont f = font->font();
    EXPECT_EQ(f.family(), QStringLiteral("Serif"));
    EXPECT_EQ(f.pointSizeF(), 12.0);
    EXPECT_TRUE(f.bold() && f.italic() && f.underline() && f.strikeOut());

    font->removeChangeListener(cookie);
    // After removal the listener hears nothing more, so the list stays at six entries.
    font->setBold(false);
    EXPECT_EQ(heard.size(), 6);

    // Variants carry them as objects.
    const Variant v(font.as<IUnknown>(IID_IUnknown));
    // A Variant holding the font's IUnknown unwraps to the same font. It is not taken for a
    // picture, and a plain integer unwraps to neither.
    EXPECT_EQ(FontOf(v), font);
    EXPECT_FALSE(PictureOf(v));
    EXPECT_FALSE(FontOf(Variant(3)));
    QImage image(5, 7, QImage::Format_RGB32);
    // widthPixels and heightPixels report the wrapped image's 5x7 size.
    auto picture = NewPicture(image);
    EXPECT_EQ(picture->widthPixels(), 5);
    EXPECT_EQ(PictureOf(Variant(picture.as<IUnknown>(IID_IUnknown)))->heightPixels(), 7);
}

} // namespace
