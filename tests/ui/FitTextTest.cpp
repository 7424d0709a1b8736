#include "platform/ui/CjkFont.h"
#include "platform/ui/FitText.h"

#include <QFontMetricsF>
#include <QImage>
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
