// Header and footer texts in print codes read back for drawing.

#include "platform/print/PrintCodes.h"

#include <gtest/gtest.h>


namespace {

using namespace qv::print;

const QString TF = QStringLiteral("/fn\"黑体\"/fz\"14.25\"/fb0/fi0/fu0/fk0");

QString Plain(const CodeLine& line, int page = 1) {
    QString all;
    for (const CodePart& part : line.parts) {
        all += part.align == PartAlign::Left ? "[L]" : part.align == PartAlign::Centre ? "[C]" : "[R]";
        all += PartText(part, page);
    }
    return all;
}

TEST(PrintCodes, ReadBackIntoLinesAndParts) {
    const QFont base(QStringLiteral("宋体"), 9);
    const QString ef = QStringLiteral("/fn\"宋体\"/fz\"10\"/fb0/fi0/fu0/fk0");
    const QString header = TF + "/l" + TF + QStringLiteral("/c标题") + ef + QStringLiteral("/r自己/n/n") + ef +
                           QStringLiteral("/l对方") + ef + "/c" + ef + QStringLiteral("/r第 /p 页 共 4 页/n");
    const std::vector<CodeLine> lines = ParseCodes(header, base);
    ASSERT_EQ(lines.size(), 3u);   // title, the empty line of "/n/n", explanation
    EXPECT_EQ(Plain(lines[0]), QStringLiteral("[C]标题[R]自己"));
    EXPECT_TRUE(lines[1].parts.empty());
    EXPECT_EQ(lines[1].endFont.family(), QStringLiteral("宋体"));
    EXPECT_EQ(Plain(lines[2], 3), QStringLiteral("[L]对方[R]第 3 页 共 4 页"));
    EXPECT_EQ(lines[0].parts[0].runs[0].font.family(), QStringLiteral("黑体"));
    EXPECT_DOUBLE_EQ(lines[0].parts[0].runs[0].font.pointSizeF(), 14.25);
    EXPECT_EQ(lines[0].parts[1].runs[0].font.family(), QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(lines[2].parts[0].runs[0].font.pointSizeF(), 10);

    // Style switches, and slashes that are no codes stay text.
    const std::vector<CodeLine> styled =
        ParseCodes(QStringLiteral("/fb1粗/fb0/fu1线/c1/2 /x/fz\"9/r/n"), base);
    ASSERT_EQ(styled.size(), 1u);
    ASSERT_EQ(styled[0].parts.size(), 2u);
    const CodePart& left = styled[0].parts[0];
    ASSERT_EQ(left.runs.size(), 2u);
    EXPECT_TRUE(left.runs[0].font.bold());
    EXPECT_FALSE(left.runs[1].font.bold());
    EXPECT_TRUE(left.runs[1].font.underline());
    EXPECT_EQ(PartText(styled[0].parts[1], 1), QStringLiteral("1/2 /x/fz\"9"));
    EXPECT_EQ(Plain(styled[0]), QStringLiteral("[L]粗线[C]1/2 /x/fz\"9"));

    EXPECT_TRUE(ParseCodes(QString(), base).empty());
    EXPECT_EQ(ParseCodes(QStringLiteral("A"), base).size(), 1u);
    EXPECT_EQ(ParseCodes(QStringLiteral("A/n/n"), base).size(), 2u);
}

TEST(PrintCodes, MarginsShowToTheHundredthOfACentimetre) {
    EXPECT_DOUBLE_EQ(HundredthCm(1.5 * 566.928), 1.5);
    EXPECT_DOUBLE_EQ(HundredthCm(0.5 * 566.928), 0.5);
    EXPECT_DOUBLE_EQ(HundredthCm(float(9.99f) * 566.928), 9.99);
    EXPECT_DOUBLE_EQ(HundredthCm(850), 1.5);    // a margin read back as whole twips
    EXPECT_DOUBLE_EQ(HundredthCm(0), 0);
}

} // namespace
