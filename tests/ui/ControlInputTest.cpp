// A caption's access key: the character after the first single "&", in
// lower case; "&&" draws an ampersand and marks nothing.

#include "platform/ui/ControlInput.h"

#include <QString>
#include <gtest/gtest.h>

TEST(ControlInput, CaptionAccessKey) {
    const struct {
        const char* caption;
        char16_t key;   // 0: none
    } cases[] = {
        {"是(&Y)", u'y'},      {"打印样式(&P)", u'p'}, {"&save", u's'}, {"第&1页", u'1'},
        {"确定", 0},           {"Save&", 0},           {"&", 0},        {"&&Both", 0},
        {"A&&B &Next", u'n'},  {"&&A&&B", 0},          {"&&&x", u'x'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const QChar key = qv::ui::CaptionAccessKey(QString::fromUtf8(c.caption));
        EXPECT_EQ(key, c.key ? QChar(c.key) : QChar());
    }
}
