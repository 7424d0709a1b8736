// Texts kept side by side: each reads as QString::fromUtf8 would give it,
// outlives the block that made it, and changes alone.

#include "platform/db/SharedTexts.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <vector>

namespace {

// Read from the engine as bytes: well-formed texts of every length of
// sequence, and what fromUtf8 replaces or keeps apart.
const std::vector<QByteArray> kBytes = {
    QByteArray("A1-0023"),
    QByteArray("粤B12345 机油滤清器"),
    QByteArray("\xC3\xA9t\xC3\xA9"),                // two-byte sequences
    QByteArray("\xF0\x9F\x98\x80 ok"),              // four bytes: a surrogate pair
    QByteArray("a\0b", 3),                          // a nul inside
    QByteArray("\xEF\xBB\xBF" "ab"),                // a byte order mark in front
    QByteArray("ab\xC3"),                           // cut short
    QByteArray("\xC0\xAF"),                         // overlong
    QByteArray("\xED\xA0\x80"),                     // a lone surrogate
    QByteArray("\xF4\x90\x80\x80"),                 // beyond U+10FFFF
    QByteArray("x\xEF\xBF\xBEy"),                   // U+FFFE
    QByteArray("\xEF\xB7\x90"),                     // U+FDD0
    QByteArray("\x80" "abc"),                       // a stray continuation byte
    QByteArray(5000, 'w'),                          // longer than a shared text
};

} // namespace

TEST(SharedTexts, EachTextIsWhatFromUtf8GivesAndEndsInANul)
{
    std::vector<QString> made;
    {
        qdb::SharedTexts shared;
        for (const QByteArray& bytes : kBytes) made.push_back(shared.FromUtf8(bytes.constData(), bytes.size()));
        made.push_back(shared.FromUtf8("", 0));
    }
    // The block is gone; its texts read on.
    for (std::size_t i = 0; i < kBytes.size(); ++i) {
        SCOPED_TRACE(i);
        const QString expected = QString::fromUtf8(kBytes[i]);
        EXPECT_EQ(made[i], expected);
        EXPECT_EQ(made[i].size(), expected.size());
        EXPECT_EQ(made[i].utf16()[made[i].size()], 0);
    }
    EXPECT_EQ(made.back().isNull(), QString::fromUtf8("", 0).isNull());
    EXPECT_TRUE(made.back().isEmpty());
}

// Thousands of texts over many chunks: each keeps its own characters, a
// change to one (in place once it alone holds its chunk) reaches no other,
// and a copy keeps what it copied.
TEST(SharedTexts, ATextChangesAloneAndOutlivesTheOthers)
{
    std::vector<QString> made;
    std::vector<QString> expected;
    {
        qdb::SharedTexts shared;
        for (int i = 0; i < 20000; ++i) {
            const QString text = QStringLiteral("第%1行").arg(i) + QString(i % 37, QLatin1Char('x'));
            expected.push_back(text);
            const QByteArray bytes = text.toUtf8();
            made.push_back(i % 2 ? shared.FromUtf8(bytes.constData(), bytes.size())
                                 : shared.Make(text.size(), [&text](QChar* out) {
                                       std::copy(text.cbegin(), text.cend(), out);
                                   }));
        }
    }
    const QString copy = made[1];
    made[1].append(QStringLiteral("改"));
    made[2][0] = QLatin1Char('Z');
    made[3].prepend(QStringLiteral("前"));
    expected[1] += QStringLiteral("改");
    expected[2][0] = QLatin1Char('Z');
    expected[3].prepend(QStringLiteral("前"));
    EXPECT_EQ(copy, QStringLiteral("第1行x"));
    for (std::size_t i = 0; i < made.size(); ++i) ASSERT_EQ(made[i], expected[i]) << i;

    // Only the last text holds its chunk now: it grows over where its dead
    // neighbours were.
    QString last = std::move(made.back());
    made.clear();
    last.append(QString(100, QLatin1Char('y')));
    last.prepend(QStringLiteral("头"));
    EXPECT_EQ(last, QStringLiteral("头") + expected.back() + QString(100, QLatin1Char('y')));
    EXPECT_EQ(last.utf16()[last.size()], 0);
}
