// The texts of a block read for a list, side by side in one string: each
// reads as QString::fromUtf8 (or whatever gave it) gives it, however many
// came before it.

#include "platform/db/TextBlock.h"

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

TEST(TextBlock, EachTextIsWhatItWasGivenAsHoweverManyStandBeforeIt)
{
    // Thousands of texts, so the string grows many times under the first:
    // decoded, written in place, given whole and repeated, in turn.
    qdb::TextBlock block;
    std::vector<QString> expected;
    std::vector<qdb::TextBlock::Span> kept;
    for (int i = 0; i < 20000; ++i) {
        switch (i % 4) {
        case 0: {
            const QByteArray& bytes = kBytes[std::size_t(i / 4) % kBytes.size()];
            kept.push_back(block.AddUtf8(bytes.constData(), bytes.size()));
            expected.push_back(QString::fromUtf8(bytes));
            break;
        }
        case 1: {
            const QString text = QStringLiteral("第%1行").arg(i) + QString(i % 37, QLatin1Char('x'));
            block.Make(text.size(), [&text](QChar* out) { std::copy(text.cbegin(), text.cend(), out); });
            expected.push_back(text);
            break;
        }
        case 2:
            block.Add(i % 3 ? QStringView(u"机油滤清器") : QStringView());
            expected.push_back(i % 3 ? QStringLiteral("机油滤清器") : QString());
            break;
        default:
            block.Repeat(kept.back());
            expected.push_back(expected[expected.size() - 3]);
        }
    }
    block.AddUtf8("", 0);
    expected.push_back(QString());
    block.Finish();
    ASSERT_EQ(block.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(block.text(i), expected[i]);
        ASSERT_EQ(block.text(i).size(), expected[i].size());
    }
    // The string the texts stand in goes whole to whoever keeps it.
    const qdb::TextBlock::Span last = block.span(expected.size() - 2);
    const QString chars = block.TakeChars();
    EXPECT_EQ(QStringView(chars).mid(last.at, last.length), expected[expected.size() - 2]);
}

// A text of the block given back to it (a list repeating a cell it read)
// is added whole, also when the string must grow to take it.
TEST(TextBlock, ATextOfItsOwnIsAddedWholeAsTheStringGrows)
{
    qdb::TextBlock block;
    std::vector<QString> expected;
    for (int i = 0; i < 16; ++i) {
        expected.push_back(QStringLiteral("机油滤清器 %1").arg(i) + QString(i, QLatin1Char('x')));
        block.Add(expected.back());
    }
    // Each a text from half way back, whole or without its first character:
    // the string grows many times under them.
    for (std::size_t i = 16; i < 4000; ++i) {
        const qsizetype cut = i % 2;
        block.Add(block.text(i / 2).mid(cut));
        expected.push_back(expected[i / 2].mid(cut));
        ASSERT_EQ(block.text(i), expected[i]) << i;
    }
}
