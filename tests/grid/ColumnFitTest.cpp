// A list's columns sharing their grid's width by what their texts need, a
// report's columns widening within it, and a cell that cannot show its
// text whole: its start shown, its whole in the tooltip.

#include "grid/ColumnFit.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/vaSpread.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const QString Long = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器及安装附件全套原厂正品配件");

// A grid 500 pixels wide of four columns, each of the given width with
// one row of the given text.
void Lay(vaSpread& spd, const std::vector<double>& widths, const std::vector<QString>& texts) {
    spd.resize(500, 200);
    spd.setMaxCols(int(widths.size()));
    spd.setMaxRows(1);
    for (int col = 1; col <= int(widths.size()); ++col) {
        spd.setColWidth(col, widths[std::size_t(col - 1)]);
        spd.setCol(col);
        spd.setRow(1);
        spd.setText(texts[std::size_t(col - 1)]);
    }
}

std::vector<double> Needs(const vaSpread& spd) {
    std::vector<double> needs(std::size_t(spd.MaxCols()) + 1, 0);
    for (int col = 1; col <= spd.MaxCols(); ++col) needs[std::size_t(col)] = grid::ColumnTextWidth(spd, col);
    return needs;
}

// The first cell as the grid, shown, draws it.
QImage FirstCellDrawn(vaSpread& spd) {
    spd.show();
    QApplication::processEvents();
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(spd.GetCellPos(1, 1, x, y, w, h));
    return spd.grab(QRect(x / 15, y / 15, w / 15, h / 15)).toImage();
}

TEST(ColumnFit, AListSharesTheGridByItsTextsAndNeverCutsOneToFit) {
    const struct {
        const char* what;
        std::vector<double> widths;
        std::vector<QString> texts;
        bool fits;   // the columns end inside the grid
        int rows = 1;   // more: the texts down to the last row, which holds the totals
        std::vector<QString> totals = {};
    } cases[] = {
        {"drawn too narrow for a date: widened", {8, 8, 8, 8},
         {QStringLiteral("2015-01-03 19:06:41"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, true},
        {"drawn wider than the grid: gives back what it does not need", {30, 30, 30, 30},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, true},
        // Wider than its window: every column keeps its widest text whole,
        // the others give back all they hold beyond theirs.
        {"a list wider than its window", {60, 60, 30, 30},
         {Long, Long, QStringLiteral("B"), QStringLiteral("C")}, false},
        // Past the rows measured, the totals row at the end is measured too:
        // its figure, the widest of its column, shows whole.
        {"250 rows whose totals hold the widest figures", {4, 4, 8, 8},
         {QStringLiteral("1.00"), QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("B")}, true, 250,
         {QStringLiteral("1234567890.12"), QStringLiteral("500"), QStringLiteral("合计"), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vaSpread spd;
        Lay(spd, c.widths, c.texts);
        if (c.rows > 1) {
            spd.setMaxRows(c.rows);
            for (int col = 1; col <= spd.MaxCols(); ++col)
                for (int row = 2; row <= c.rows; ++row)
                    spd.model().setText(row, col, row < c.rows ? c.texts[std::size_t(col - 1)] : c.totals[std::size_t(col - 1)]);
        }
        const std::vector<double> needs = Needs(spd);
        grid::FitColumnsToGrid(spd);
        for (std::size_t i = 0; i < c.totals.size(); ++i) {
            const double shown = qv::ui::TwipsToPixelsF(vaSpread::ColWidthToTwips(spd.ColWidth(int(i) + 1)));
            const QFont font = grid::SpreadPrintSheet(spd.model()).cell(int(i) + 1, c.rows).font;
            EXPECT_GE(shown, QFontMetricsF(font).horizontalAdvance(c.totals[i]) + 4) << c.totals[i].toStdString();
        }
        for (int col = 1; col <= spd.MaxCols(); ++col) EXPECT_GE(spd.ColWidth(col) + 0.01, needs[std::size_t(col)]) << col;
        EXPECT_EQ(spd.ColumnsWidth() <= spd.width(), c.fits) << spd.ColumnsWidth();
        if (!c.fits) {
            for (int col = 3; col <= 4; ++col) EXPECT_NEAR(spd.ColWidth(col), needs[std::size_t(col)], 0.01) << col;
        }
    }
}

// A report's columns grow to their texts as far as the grid has room: past
// it the long texts share what the others leave and show their start.
TEST(ColumnFit, AReportWidensWithinTheGrid) {
    const struct {
        const char* what;
        std::vector<QString> texts;
        std::vector<int> cut;   // the columns that cannot show their text whole
    } cases[] = {
        {"room for all", {QStringLiteral("2015-01-03 19:06:41"), QStringLiteral("刹车片"), QStringLiteral("12.50"),
                          QStringLiteral("1.25")}, {}},
        {"one long name", {QStringLiteral("P001"), Long, QStringLiteral("12.50"), QStringLiteral("1.25")}, {2}},
        {"two long names share", {Long, Long, QStringLiteral("12.50"), QStringLiteral("1.25")}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vaSpread spd;
        Lay(spd, {8, 8, 8, 8}, c.texts);
        const std::vector<double> needs = Needs(spd);
        grid::WidenWithinGrid(spd, needs);
        EXPECT_LE(spd.ColumnsWidth(), spd.width());
        for (int col = 1; col <= 4; ++col) {
            const bool cut = std::find(c.cut.begin(), c.cut.end(), col) != c.cut.end();
            EXPECT_EQ(spd.CellToolTip(1, col), cut ? c.texts[std::size_t(col - 1)] : QString()) << col;
            if (!cut) {
                EXPECT_GE(spd.ColWidth(col) + 0.01, needs[std::size_t(col)]) << col;
            }
        }
        if (c.cut.size() == 2) {
            EXPECT_NEAR(spd.ColWidth(1), spd.ColWidth(2), 0.2);
        }
    }
}

// A text too long for its cell is drawn from its start whatever its side:
// right-aligned it draws as left-aligned, where a short one keeps its side.
TEST(ColumnFit, ATextTooLongShowsItsStart) {
    for (const QString& text : {Long, QStringLiteral("12")}) {
        SCOPED_TRACE(text.toStdString());
        vaSpread spd;
        Lay(spd, {20, 8}, {text, QStringLiteral("A")});
        spd.show();
        QApplication::processEvents();
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(spd.GetCellPos(1, 1, x, y, w, h));
        const QRect cell(x / 15 + 2, y / 15 + 2, w / 15 - 4, h / 15 - 4);
        QImage sides[2];
        for (int side : {0, 1}) {
            spd.setCol(1);
            spd.setRow(1);
            spd.setTypeHAlign(side == 0 ? grid::HAlignLeft : grid::HAlignRight);
            sides[side] = spd.grab(cell).toImage();
        }
        EXPECT_EQ(sides[0] == sides[1], text == Long);
    }
}

// A text of several lines in a cell of one line shows its first line and
// "…", its whole in the tooltip, instead of its lines drawn over each other
// in the row's height.
TEST(ColumnFit, ATextOfSeveralLinesInACellOfOneShowsItsFirstLine) {
    auto drawn = [](const QString& text, QString* tip) {
        vaSpread spd;
        Lay(spd, {30, 8}, {text, QStringLiteral("A")});
        const QImage image = FirstCellDrawn(spd);
        if (tip) *tip = spd.CellToolTip(1, 1);
        return image;
    };
    const QString first = QStringLiteral("客户对维修质量满意");
    for (const QString& lines : {first + QStringLiteral("\nline2"), first + QStringLiteral("\r\nline2"),
                                 first + QChar(0x2028) + QStringLiteral("line2")}) {
        QString tip;
        EXPECT_EQ(drawn(lines, &tip), drawn(first + QChar(0x2026), nullptr));
        EXPECT_EQ(tip, lines);
    }
}

// A wrapped text of more lines than its cell holds shows its first ones
// whole, as if aligned to the cell's top; one that the cell holds keeps to
// its middle.
TEST(ColumnFit, AWrappedTextTooLongShowsItsFirstLines) {
    auto drawn = [](const QString& text, int vAlign) {
        vaSpread spd;
        Lay(spd, {vaSpread::TwipsToColWidth(600), 8}, {text, QStringLiteral("A")});
        spd.setCol(1);
        spd.setRow(1);
        spd.setTypeEditMultiLine(true);
        spd.setTypeVAlign(vAlign);
        spd.setRowHeight(1, 22);   // two lines of the grid's font
        return FirstCellDrawn(spd);
    };
    const QString longer = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方");
    EXPECT_EQ(drawn(longer, grid::VAlignCenter), drawn(longer, grid::VAlignTop));
    const QString held = QStringLiteral("前轮");
    EXPECT_NE(drawn(held, grid::VAlignCenter), drawn(held, grid::VAlignTop));
}

} // namespace
