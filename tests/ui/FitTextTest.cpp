#include "platform/ui/CjkFont.h"
#include "platform/ui/FitText.h"
#include "tests/support/DrawnTexts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

// A text too wide for its box is drawn in the largest size, in half points
// below its own, that holds it: a caption that fits whole at 8.5 points
// drawn at 8 reads smaller than it need. Glyphs drawn in whole pixels give
// a smaller size a little more or less than its share of the width, on
// screen and on paper alike.
TEST(FitText, ATextTooWideIsDrawnInTheLargestHalfPointThatHoldsIt) {
    QImage paper(1, 1, QImage::Format_RGB32);   // a printer's 600 dots per inch
    paper.setDotsPerMeterX(qRound(600 / 0.0254));
    paper.setDotsPerMeterY(qRound(600 / 0.0254));
    const struct {
        const char* what;
        double points;   // the font's own
        const char* text;
        QPaintDevice* device;   // the screen without one
        double box;      // the box as wide as the text at this size, a hair narrower where it is above fits
        double fits;
    } cases[] = {
        {"a caption that fits as it is", 9, "用户口令(P)：", nullptr, 9, 9},
        {"a caption on screen", 10.5, "用户口令(P)：", nullptr, 8.5, 8.5},
        {"a caption on screen, half a point smaller", 9, "用户口令(P)：", nullptr, 8.5, 8.5},
        {"a caption on screen, its box a hair too narrow at 9", 10.5, "用户口令(P)：", nullptr, 9, 8.5},
        {"a figure on paper", 9, "132797.82", &paper, 7, 7},
        {"a figure on paper at 8.5", 10.5, "132797.82", &paper, 8.5, 8.5},
        {"a figure on paper, its box a hair too narrow at 9", 10.5, "132797.82", &paper, 9, 8.5},
        {"a heading on paper", 15, "配件入库单明细", &paper, 12.5, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = QString::fromUtf8(c.text);
        const QFont font = qv::ui::MakeFont(QStringLiteral("宋体"), c.points);
        const auto advance = [&](const QFont& f) {
            return c.device ? QFontMetricsF(f, c.device).horizontalAdvance(text)
                            : QFontMetricsF(f).horizontalAdvance(text);
        };
        QFont boxed = font;
        boxed.setPointSizeF(c.box);
        const double width = advance(boxed) - (c.box > c.fits ? 0.01 : 0);
        const QFont drawn = qv::ui::FontToFit(font, text, width, c.device);
        EXPECT_EQ(drawn.pointSizeF(), c.fits);
        EXPECT_LE(advance(drawn), width);
    }
}

// A label's text a little too wide is drawn whole a little smaller, where
// the label's alignment puts it; too wide for that, it shows its start and
// "…" from the left, whole in its tip; a figure too wide shows whole or not
// at all (as many # as the label holds).
TEST(FitText, ALabelTooNarrowKeepsItsSideOrShowsItsStartAndAFigureNeverCut) {
    const struct {
        const char* what;
        const char* text;
        Qt::Alignment side;
        double room;          // the label's width in widths of the text at its own size
        const char* starts;   // what the drawn text starts with
        bool whole;           // drawn whole (no tip)
    } cases[] = {
        {"right-aligned, a little too wide", "用户口令(P)：", Qt::AlignRight, 0.92, "用户口令", true},
        {"centred, a little too wide", "配件入库单明细", Qt::AlignHCenter, 0.92, "配件入库单明细", true},
        {"left-aligned, a little too wide", "用户口令(P)：", Qt::AlignLeft, 0.92, "用户口令", true},
        {"right-aligned, far too wide", "北京远航汽车租赁服务有限公司", Qt::AlignRight, 0.5, "北京", false},
        {"a telephone number", "13511975974", Qt::AlignLeft, 0.5, "#", false},
        {"an amount, right-aligned", "12345678.90", Qt::AlignRight, 0.5, "#", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = QString::fromUtf8(c.text);
        QWidget parent;
        parent.setFont(qv::ui::MakeFont(QStringLiteral("宋体"), 9));
        QLabel label(text, &parent);
        label.setAlignment(c.side | Qt::AlignVCenter);
        const int width = int(QFontMetricsF(label.font()).horizontalAdvance(text) * c.room);
        label.setGeometry(0, 0, width, 20);
        parent.resize(width, 20);
        QString drawn;
        QRectF box;
        for (const qv::test::DrawnRun& run : qv::test::DrawnTexts(&label)) {
            drawn += run.text;
            box = box.isNull() ? run.box : box.united(run.box);
        }
        EXPECT_TRUE(drawn.startsWith(QString::fromUtf8(c.starts))) << drawn.toStdString();
        EXPECT_LE(box.right(), width + 1) << "cut at the label's edge";
        EXPECT_EQ(label.toolTip(), c.whole ? QString() : text);
        if (!c.whole) {
            EXPECT_NEAR(box.left(), 0, 3) << "a text shown in part starts at the left";
            continue;
        }
        EXPECT_EQ(drawn, text);
        if (c.side & Qt::AlignRight) {
            EXPECT_NEAR(box.right(), width, 3) << "not right-aligned";
        } else if (c.side & Qt::AlignHCenter) {
            EXPECT_NEAR(box.center().x(), width / 2.0, 3) << "not centred";
        } else {
            EXPECT_NEAR(box.left(), 0, 3);
        }
    }
}

// The screen shows a text down to 9 pixels and no smaller: a 17-character
// VIN in a box that holds it at 9 pixels shows whole at 9; in a box a hair
// narrower it keeps its own size, its start shown and the rest for the
// caller to show. The floor is written out here, not read from the code:
// raised or lowered there, a VIN that reads today would be cut, or one
// guessed at in smaller glyphs would pass.
TEST(FitText, TheScreenShowsAVinDownToNinePixelsAndNoSmaller) {
    const QString vin = QStringLiteral("LSVDM49F2JN123456");
    ASSERT_EQ(vin.size(), 17);
    QFont nine = qv::ui::MakeFont(QStringLiteral("宋体"), 9);
    nine.setPixelSize(9);
    const double atNine = QFontMetricsF(nine).horizontalAdvance(vin);
    const struct {
        const char* what;
        double box;
        bool whole;
        int pixels;   // the size it shows at
    } cases[] = {
        {"a box that holds it at 9 pixels", atNine, true, 9},
        {"a box a hair narrower", atNine - 0.5, false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QFont own = qv::ui::MakeFont(QStringLiteral("宋体"), 9);   // 12 pixels
        ASSERT_EQ(QFontInfo(own).pixelSize(), 12);
        bool whole = !c.whole;
        const QFont shown = qv::ui::ScreenFontToFit(own, vin, c.box, &whole);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(QFontInfo(shown).pixelSize(), c.pixels);
    }
}
