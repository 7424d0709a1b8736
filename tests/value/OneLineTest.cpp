// The one-line rule's texts: what they give back, and the length of a text
// as it shows, against Unicode's own grapheme boundaries.

#include "platform/value/OneLine.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

namespace {

qsizetype GraphemesOf(const QString& text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (characters.toNextBoundary() > 0) ++count;
    return count;
}

TEST(OneLineText, TextsComeBackOnOneLineWithoutInvisibleCharacters)
{
    const struct {
        const char16_t* text;
        const char16_t* oneLine;
        const char16_t* visible;
        qsizetype shown;
    } cases[] = {
        {u"BK-000123", u"BK-000123", u"BK-000123", 9},
        {u"机油滤清器 12", u"机油滤清器 12", u"机油滤清器 12", 8},
        {u"刹车\r\n片\t左", u"刹车 片 左", u"刹车\r\n片\t左", 6},
        {u"a\u2028b\u2029c", u"a b c", u"a\u2028b\u2029c", 5},
        {u"CAF\u00C9-1", u"CAF\u00C9-1", u"CAF\u00C9-1", 6},
        {u"CAFE\u0301-1", u"CAFE\u0301-1", u"CAFE\u0301-1", 6},
        {u"LY\u200B-5\u00AD", u"LY\u200B-5\u00AD", u"LY-5", 6},
        {u"\U0001F697\U000E0041 1", u"\U0001F697\U000E0041 1", u"\U0001F697 1", 3},
        {u"", u"", u"", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(qv::OneLine(text), QString::fromUtf16(c.oneLine));
        EXPECT_EQ(qv::WithoutInvisibleCharacters(text), QString::fromUtf16(c.visible));
        EXPECT_EQ(qv::ShownLength(text), c.shown);
        EXPECT_EQ(qv::ShownLength(text), GraphemesOf(text));
    }
}

// Texts of Latin letters, signs and Chinese characters mixed with the
// characters that join the one before (accents, variation selectors, the
// zero-width joiner, a CR before an LF, halves of pairs, Hangul jamo): the
// length as shown is Unicode's count of characters, whichever way it is found.
// Two names of one thing typed in the two widths of the input method, with
// blanks around them or in another letter case, share a key; a blank inside
// a name and another character are another name.
TEST(OneLineText, NamesTypedInEitherWidthShareAKey)
{
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool same;
    } cases[] = {
        {u"ＷＡＮＧ　ＡＵＴＯ", u"WANG AUTO", true},
        {u"\u3000WANG AUTO\t ", u"wang auto", true},
        {u"张三汽车修理厂 ", u"张三汽车修理厂", true},
        {u"４Ｓ店", u"4s店", true},
        {u"WANG  AUTO", u"WANG AUTO", false},
        {u"WANG AUTOS", u"WANG AUTO", false},
        {u"张三汽修", u"张三汽车修理厂", false},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
        EXPECT_EQ(qv::NameKey(a) == qv::NameKey(b), c.same);
    }
    EXPECT_EQ(qv::NameKey(QStringLiteral("　ＡＢ－１ ")), QStringLiteral("ab-1"));
}

TEST(OneLineText, TheShownLengthIsUnicodesCountOfCharacters)
{
    const char16_t pool[] = {u'A', u'z', u'7', u'-', u' ', u'~', 0x00A0, 0x00C9, 0x00FF, 0x0101, 0x02FF, 0x4E00,
                             0x673A, 0x9FFF, 0x0300, 0x0301, 0x036F, 0xFE0F, 0x200D, u'\r', u'\n', 0xD83D, 0xDE97,
                             0x1100, 0x1161, 0x11A8, 0xAC00, 0x3099, 0xFF21, 0x302A};
    QRandomGenerator random(121);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int length = random.bounded(1, 9);
        const bool plain = round % 2 == 0;   // half the texts of characters that stand alone only
        for (int i = 0; i < length; ++i)
            text += QChar(pool[random.bounded(plain ? 14 : static_cast<int>(std::size(pool)))]);
        ASSERT_EQ(qv::ShownLength(text), GraphemesOf(text)) << text.toStdString();
    }
    // Half a pair alone is a character of its own, and no invisible one.
    const QString half(QChar(0xD83D));
    EXPECT_EQ(qv::ShownLength(half), 1);
    EXPECT_EQ(qv::WithoutInvisibleCharacters(half + QStringLiteral("A")), half + QStringLiteral("A"));
}

} // namespace
