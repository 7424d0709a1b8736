// The message window's figures, without a window: style splitting, button
// sets and the sizes setFormSize computes from the text.

#include "components/msgbox/MsgLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace vkNotice;

namespace {

QString Chinese(int count) { return QString(count, QChar(0x4E2D)); }   // 中, two units each
QString Ascii(int count) { return QString(count, QLatin1Char('a')); }

struct SizeCase {
    const char* name;
    QString message;
    QString detail;
    int msgLines, labelWidth, msgHeight, alarmTop, alarmHeight, width, height;
};

} // namespace

TEST(MsgLayout, SizesFollowTheText) {
    const SizeCase cases[] = {
        // 35 Chinese characters are 70 units: one full line.
        {"35 chinese", Chinese(35), {}, 1, 6300, 180, 930, 0, 7620, 1530},
        // 72 units wrap to two lines; the label keeps the full line width.
        {"36 chinese", Chinese(36), {}, 2, 6300, 360, 1110, 0, 7620, 1710},
        // 900 + 900 + 420 is under the minimum width.
        {"10 one-byte", Ascii(10), {}, 1, 900, 180, 930, 0, 4800, 1530},
        {"empty", {}, {}, 0, 0, 0, 750, 0, 4800, 1350},
        // Detail of 30 units beside a message of 20: both labels take the wider.
        {"detail wider", Chinese(10), Chinese(15), 1, 2700, 180, 930, 180, 4800, 1710},
        {"message wider", Ascii(50), Ascii(12), 1, 4500, 180, 930, 180, 5820, 1710},
        // A wrapping detail makes both labels full width.
        {"long detail", Ascii(5), Ascii(71), 1, 6300, 180, 930, 360, 7620, 1890},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MsgLayout l = LayoutMessage(c.message, c.detail, 0);
        EXPECT_EQ(l.message.lines, c.msgLines);
        EXPECT_EQ(l.lblMsg, QRect(900, 570, c.labelWidth, c.msgHeight));
        EXPECT_EQ(l.lblAlarm, QRect(900, c.alarmTop, c.labelWidth, c.alarmHeight));
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.iconPos, QPoint(240, 570));
        EXPECT_EQ(l.imgTitle, QRect(15, 15, c.width - 50, 345));
        EXPECT_EQ(l.closeButton, QRect(c.width - 285 - 50, 30, 285, 285));
    }
}

TEST(MsgLayout, TextUnitsCountGbkBytes) {
    EXPECT_EQ(TextUnits(u""), 0);
    EXPECT_EQ(TextUnits(u"abc"), 3);
    EXPECT_EQ(TextUnits(u"提示：ok"), 8);
    EXPECT_EQ(TextUnits(u"a\r\nb"), 4);   // line breaks are characters here
    EXPECT_EQ(LineCount(0), 0);
    EXPECT_EQ(LineCount(1), 1);
    EXPECT_EQ(LineCount(70), 1);
    EXPECT_EQ(LineCount(71), 2);
}

TEST(MsgLayout, LineBreaksEndLinesSoErrorReportsShowWhole) {
    // The data layer's error report: three short lines, each on its own.
    const QString report = QStringLiteral("错误号:3021\r\n错误描述:记录不存在\r\nIn: cGlobalSQL.CreaRS");
    const MsgLayout l = LayoutMessage(report, {}, 16);
    EXPECT_EQ(l.message.lines, 3);
    EXPECT_EQ(l.message.widest, 21);   // "In: cGlobalSQL.CreaRS"
    EXPECT_EQ(l.lblMsg, QRect(900, 570, 1890, 540));
    EXPECT_EQ(l.height, 570 + 540 + 180 + 600);

    // A long paragraph wraps; the short ones and an empty one still take a line each.
    const MsgLayout w = LayoutMessage(Chinese(40) + QStringLiteral("\r\n\r\nSQL: x\n"), {}, 16);
    EXPECT_EQ(w.message.lines, 2 + 1 + 1 + 1);
    EXPECT_EQ(w.lblMsg.width(), 6300);

    // A text without a line break keeps the plain count.
    EXPECT_EQ(MeasureText(Chinese(36)).lines, 2);
    const std::vector<QString> parts = Paragraphs(QStringLiteral("a\r\nb\nc\rd"));
    EXPECT_EQ(parts, (std::vector<QString>{"a", "b", "c", "d"}));
}

TEST(MsgLayout, LinesBreakByTheSameMeasure) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // two units, one pair
    struct Case {
        const char* name;
        QString paragraph;
        int unitsPerLine;
        std::vector<QString> lines;
    };
    const Case cases[] = {
        {"empty", {}, 70, {QString()}},
        {"exactly one line", Ascii(10), 10, {Ascii(10)}},
        {"one past", Ascii(4), 3, {Ascii(3), Ascii(1)}},
        {"36 chinese", Chinese(36), 70, {Chinese(35), Chinese(1)}},
        // A double-byte character starting at unit 70 ends the line at 71.
        {"71 units", Ascii(1) + Chinese(35), 70, {Ascii(1) + Chinese(35)}},
        {"140 units in two lines", Ascii(1) + Chinese(69) + Ascii(1), 70,
         {Ascii(1) + Chinese(35), Chinese(34) + Ascii(1)}},
        {"pair kept whole", Ascii(1) + emoji + Ascii(1), 2, {Ascii(1) + emoji, Ascii(1)}},
        // Closing punctuation never begins a line: it ends the line before,
        // the marks after a full stop too, and adds no line.
        {"full stop after a full line", Chinese(35) + QStringLiteral("。") + Chinese(2), 70,
         {Chinese(35) + QStringLiteral("。"), Chinese(2)}},
        {"full stop ending the paragraph", Chinese(35) + QStringLiteral("。"), 70, {Chinese(35) + QStringLiteral("。")}},
        {"marks in a row", Chinese(35) + QStringLiteral("”。！") + Chinese(1), 70,
         {Chinese(35) + QStringLiteral("”。！"), Chinese(1)}},
        {"one-byte marks", Ascii(10) + QStringLiteral(".)") + Ascii(1), 10, {Ascii(10) + QStringLiteral(".)"), Ascii(1)}},
        {"an opening mark begins a line", Chinese(35) + QStringLiteral("（") + Chinese(1), 70,
         {Chinese(35), QStringLiteral("（") + Chinese(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QString> lines = WrapParagraph(c.paragraph, c.unitsPerLine);
        EXPECT_EQ(lines, c.lines);
        EXPECT_LE(static_cast<int>(lines.size()),
                  std::max(1, (TextUnits(c.paragraph) + c.unitsPerLine - 1) / c.unitsPerLine));
    }
}

TEST(MsgLayout, StyleSplitsIntoSetIconAndDefault) {
    struct Case {
        std::int32_t style;
        int set, icon, defaultIndex, picture;
        std::vector<int> buttons;
        int focus;          // entry of the focus list
        bool closeShown;
        std::int32_t closeResult;
    };
    const Case cases[] = {
        {0, 0, 0, 0, -1, {ButtonOK}, 0, true, 1},
        {16, 0, 16, 0, 1, {ButtonOK}, 0, true, 1},
        {36, 4, 32, 0, 2, {ButtonYes, ButtonNo}, 0, false, 7},
        {48, 0, 48, 0, 0, {ButtonOK}, 0, true, 1},
        {64, 0, 64, 0, 3, {ButtonOK}, 0, true, 1},
        {292, 4, 32, 1, 2, {ButtonYes, ButtonNo}, 1, false, 7},
        {1, 1, 0, 0, -1, {ButtonOK, ButtonCancel}, 0, false, 2},
        {2, 2, 0, 0, -1, {ButtonAbort, ButtonRetry, ButtonIgnore}, 0, false, 3},
        {35 + 512, 3, 32, 2, 2, {ButtonYes, ButtonNo, ButtonCancel}, 2, false, 2},
        {5 + 48, 5, 48, 0, 0, {ButtonRetry, ButtonCancel}, 0, false, 2},
        // 4096 and above: the plain OK box without icon.
        {4100, 0, 0, 0, -1, {ButtonOK}, 0, true, 1},
        // 80 is no icon of the four.
        {80, 0, 80, 0, -1, {ButtonOK}, 0, true, 1},
        // A default past the set's buttons falls back to the leftmost, also
        // one just past the last (index equal to the number of buttons).
        {4 + 768, 4, 0, 3, -1, {ButtonYes, ButtonNo}, 0, false, 7},
        {4 + 512, 4, 0, 2, -1, {ButtonYes, ButtonNo}, 0, false, 7},
        // Sets no caller uses show the plain OK box.
        {6, 6, 0, 0, -1, {ButtonOK}, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const MsgLayout l = LayoutMessage(QStringLiteral("x"), {}, c.style);
        EXPECT_EQ(l.style.buttonSet, c.set);
        EXPECT_EQ(l.style.icon, c.icon);
        EXPECT_EQ(l.style.defaultIndex, c.defaultIndex);
        EXPECT_EQ(l.iconPicture, c.picture);
        std::vector<int> shown;
        for (const ButtonPlace& b : l.buttons) shown.push_back(b.index);
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(l.focusButton, c.focus);
        EXPECT_EQ(l.closeShown, c.closeShown);
        EXPECT_EQ(CloseResult(l.style.buttonSet), c.closeResult);
    }
    EXPECT_EQ(SplitStyle(292).defaultButton, 256);
}

TEST(MsgLayout, ButtonsStandFromTheRightEdge) {
    for (std::int32_t style : {2, 3}) {
        SCOPED_TRACE(style);
        const MsgLayout l = LayoutMessage(Chinese(36), Ascii(8), style);
        ASSERT_EQ(l.buttons.size(), 3u);
        const int top = l.lblAlarm.y() + l.lblAlarm.height() + 100;
        EXPECT_EQ(l.buttons[0].rect, QRect(l.width - 3600, top, 1095, 315));
        EXPECT_EQ(l.buttons[1].rect.x(), l.width - 2400);
        EXPECT_EQ(l.buttons[2].rect.x(), l.width - 1200);
        EXPECT_EQ(l.width - l.buttons[2].rect.right() - 1, 105);
    }
    const MsgLayout ok = LayoutMessage(QStringLiteral("x"), {}, 0);
    ASSERT_EQ(ok.buttons.size(), 1u);
    EXPECT_EQ(ok.buttons[0].rect, QRect(4800 - 1200, 930 + 100, 1095, 315));

    const std::pair<int, const char*> captions[] = {{ButtonYes, "是(&Y)"},    {ButtonNo, "否(&N)"},
                                                     {ButtonAbort, "终止(&A)"}, {ButtonRetry, "重试(&R)"},
                                                     {ButtonIgnore, "忽略(&I)"}, {ButtonOK, "确定"},
                                                     {ButtonCancel, "取消"}};
    const std::int32_t results[] = {6, 7, 3, 4, 5, 1, 2};
    for (const auto& [index, caption] : captions) {
        EXPECT_EQ(ButtonCaption(index), QString::fromUtf8(caption));
        EXPECT_EQ(ButtonResult(index), results[index]);
    }
}
