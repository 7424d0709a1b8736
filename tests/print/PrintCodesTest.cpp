// Header and footer texts in print codes, reading them back for drawing,
// and the margin conversions.

#include "platform/print/PrintCodes.h"
#include "platform/value/ValueError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace qv::print;

const QString TF = QStringLiteral("/fn\"黑体\"/fz\"14.25\"/fb0/fi0/fu0/fk0");
const QString EF = QStringLiteral("/fn\"宋体\"/fz\"9.75\"/fb0/fi0/fu0/fk0");

TEST(PrintCodes, SizesAreWrittenShortest) {
    EXPECT_EQ(SizeText(14.25f), QStringLiteral("14.25"));
    EXPECT_EQ(SizeText(9.75f), QStringLiteral("9.75"));
    EXPECT_EQ(SizeText(10.0f), QStringLiteral("10"));
    EXPECT_EQ(SizeText(10.3f), QStringLiteral("10.3"));   // a Single, not its double digits
    EXPECT_EQ(FontCode(QStringLiteral("黑体"), 14.25f), TF);
}

TEST(PrintCodes, HeaderTexts) {
    const QString C = QStringLiteral("配件低库存报表");
    struct Case {
        const char* name;
        QString left, cent, right;
        int pageCount;
        QString expected;
    };
    const QString title = TF + QStringLiteral("/l") + TF + QStringLiteral("/c") + C + EF + QStringLiteral("/r/n/n");
    const std::vector<Case> cases = {
        {"title only: no explanation line, the right part still there", "", "", "", 2, title},
        {"Page at the right takes the count of the moment", "", "", "Page", 2,
         title + EF + "/l" + EF + "/c" + EF + QStringLiteral("/r第 /p 页 共 2 页/n")},
        {"only a text of exactly Page is replaced", "page", " Page", "Pages", 7,
         title + EF + "/lpage" + EF + "/c Page" + EF + "/rPages/n"},
        {"Page on the left, count 1", "Page", "日期：2005-01-31", "", 1,
         title + EF + QStringLiteral("/l第 /p 页 共 1 页") + EF + QStringLiteral("/c日期：2005-01-31") + EF + "/r/n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComposeHeader(C, QString(), QString(), QStringLiteral("黑体"), 14.25f, c.left, c.cent, c.right,
                                QStringLiteral("宋体"), 9.75f, c.pageCount),
                  c.expected);
    }
    // The right title is printed in the explanation font.
    EXPECT_EQ(ComposeHeader(C, QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("黑体"), 14.25f, QString(),
                            QString(), QString(), QStringLiteral("宋体"), 9.75f, 1),
              TF + QStringLiteral("/l左") + TF + QStringLiteral("/c") + C + EF + QStringLiteral("/r右/n/n"));
}

TEST(PrintCodes, FooterTexts) {
    const QString date = QStringLiteral("报表打印日期：2026-12-12");
    const QString user = QStringLiteral("打印人：系统管理员");
    const QString head = EF + "/l" + date + EF + "/c" + user + EF + "/r";
    EXPECT_EQ(ComposeFooter(date, user, QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f, false, 3),
              head + QStringLiteral("第 /p 页/n"));
    EXPECT_EQ(ComposeFooter(date, user, QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f, true, 3),
              head + QStringLiteral("第 /p 页,共 3 页/n"));
    EXPECT_EQ(ComposeFooter(QString(), QString(), QString(), QStringLiteral("宋体"), 9.75f, true, 3),
              EF + "/l" + EF + "/c" + EF + "/r/n");
}

TEST(PrintCodes, MarginsInTwipsAndBack) {
    struct Case {
        double cm;
        double twips;
        long whole;
        double hundredth;
    };
    for (const Case& c : {Case{2, 1133.856, 2, 2}, Case{1.5, 850.392, 1, 1.5}, Case{0.5, 283.464, 0, 0.5},
                          Case{2.5, 1417.32, 2, 2.5}, Case{9.99, 5663.61072, 10, 9.99}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.cm);
        const double twips = CmToTwips(c.cm);
        EXPECT_NEAR(twips, c.twips, 1e-9);
        EXPECT_EQ(WholeCm(twips), c.whole);
        EXPECT_DOUBLE_EQ(HundredthCm(twips), c.hundredth);
    }
    EXPECT_THROW(CmToTwips(1e300), qv::ValueError);
    EXPECT_THROW(CmToTwips(std::numeric_limits<double>::quiet_NaN()), qv::ValueError);
}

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
    const QString header = ComposeHeader(QStringLiteral("标题"), QString(), QStringLiteral("自己"),
                                         QStringLiteral("黑体"), 14.25f, QStringLiteral("对方"), QString(),
                                         QStringLiteral("Page"), QStringLiteral("宋体"), 10.0f, 4);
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

} // namespace
