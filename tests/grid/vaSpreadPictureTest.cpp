// A grid with every cell type, colours, borders and a span, rendered
// offscreen to <artefacts>/grid-cell-types.png for review; pixel probes
// pin what the picture must show.

#include "grid/vaSpread.h"

#include "platform/ui/OleColor.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <algorithm>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace grid;
using qv::ui::Rgb;

namespace {

struct Sheet {
    vaSpread spd;
    QImage shot;

    void cell(int row, int type, const QString& caption, const QString& text) {
        spd.model().setText(row, 1, caption);
        spd.setCol(2);
        spd.setRow(row);
        spd.setCellType(type);
        if (!text.isNull()) spd.setText(text);
    }

    // The cell's rectangle in the grabbed picture.
    QRect rect(int col, int row) const {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(spd.GetCellPos(col, row, x, y, w, h)) << col << "," << row;
        return QRect(spd.viewport()->mapFrom(&spd, QPoint(x / 15, y / 15)), QSize(w / 15, h / 15));
    }

    int count(const QRect& area, const std::function<bool(QColor)>& test) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(shot.pixelColor(x, y))) ++n;
        return n;
    }
};

bool Dark(QColor c) { return c.lightness() < 100; }
// The Song face's thin strokes come out grey at 9 points: any ink of text.
bool Ink(QColor c) { return c.lightness() < 160; }
bool Red(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

} // namespace

TEST(vaSpreadPicture, EveryCellTypeDrawsAsItShould) {
    Sheet s;
    vaSpread& spd = s.spd;
    spd.resize(560, 560);
    spd.setMaxRows(17);
    spd.setMaxCols(3);
    spd.setColWidth(1, 12);
    spd.setColWidth(2, 24);
    spd.setColWidth(3, 14);
    spd.model().setText(0, 1, QStringLiteral("类型"));
    spd.model().setText(0, 2, QStringLiteral("单元格"));

    s.cell(1, CellTypeDate, QStringLiteral("0 日期"), QStringLiteral("2026-12-12"));
    s.cell(2, CellTypeEdit, QStringLiteral("1 文本"), QStringLiteral("普通文本 edit"));
    s.cell(3, CellTypeFloat, QStringLiteral("2 小数"), QString());
    spd.setTypeNumberDecPlaces(2);
    spd.setTypeHAlign(HAlignRight);
    spd.setText(QStringLiteral("1234.5"));
    s.cell(4, CellTypeInteger, QStringLiteral("3 整数"), QStringLiteral("42"));
    s.cell(5, CellTypeStaticText, QStringLiteral("5 静态"), QStringLiteral("静态文本"));
    spd.setTypeHAlign(HAlignCenter);
    spd.setFontName(QStringLiteral("黑体"));
    spd.setFontBold(true);
    s.cell(6, CellTypeTime, QStringLiteral("6 时间"), QStringLiteral("9:30"));
    s.cell(7, CellTypeButton, QStringLiteral("7 按钮"), QString());
    spd.setTypeButtonText(QStringLiteral("选择"));
    spd.setTypeButtonColor(Rgb(255, 255, 192));
    spd.setTypeButtonAlign(3);
    QImage picture(12, 12, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    spd.setTypeButtonPicture(picture);
    s.cell(8, CellTypeComboBox, QStringLiteral("8 下拉"), QString());
    spd.setTypeComboBoxList(QStringLiteral("现金\t支票"));
    spd.setText(QStringLiteral("现金"));
    s.cell(9, CellTypeCheckBox, QStringLiteral("10 复选"), QStringLiteral("1"));
    spd.setTypeCheckText(QStringLiteral("已付"));
    s.cell(10, CellTypeCheckBox, QStringLiteral("10 居中"), QStringLiteral("0"));
    spd.setTypeCheckCenter(true);
    s.cell(11, CellTypeNumber, QStringLiteral("13 数值"), QString());
    spd.setTypeNumberDecPlaces(3);
    spd.setText(QStringLiteral("0.125"));
    s.cell(12, CellTypeEdit, QStringLiteral("密码"), QStringLiteral("secret"));
    spd.setTypeEditPassword(true);
    s.cell(13, CellTypeEdit, QStringLiteral("多行"), QStringLiteral("第一行第一行第一行第一行第一行第一行 第二行"));
    spd.setTypeEditMultiLine(true);
    spd.setRowHeight(13, spd.MaxTextRowHeight(13));
    s.cell(14, CellTypeEdit, QStringLiteral("颜色"), QStringLiteral("红字蓝底"));
    spd.setBackColor(Rgb(160, 200, 255));
    spd.setForeColor(Rgb(255, 0, 0));
    spd.setFontItalic(true);
    spd.setFontUnderline(true);
    s.cell(15, CellTypeEdit, QStringLiteral("边框"), QStringLiteral("红框"));
    spd.setCellBorderType(BorderOutline);
    spd.setCellBorderStyle(BorderStyleSolid);
    spd.setCellBorderColor(Rgb(255, 0, 0));
    spd.Action(ActionSetBorder);
    spd.setCol(3);
    spd.setCellBorderType(BorderRight);
    spd.setCellBorderStyle(BorderStyleBlank);
    spd.Action(ActionSetBorder);
    s.cell(16, CellTypeEdit, QStringLiteral("合并"), QStringLiteral("跨两列的单元格"));
    spd.AddCellSpan(2, 16, 2, 1);
    spd.SetActiveCell(1, 17);

    spd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spd));
    qv::test::SaveScreenshot(&spd, QStringLiteral("grid-cell-types"));
    s.shot = spd.viewport()->grab().toImage();
    const QColor grid = qv::ui::TranslateColor(spd.GridColor());

    // Check boxes: a tick in the ticked box, none in the clear one.
    EXPECT_GT(s.count(s.rect(2, 9).adjusted(2, 2, -150, -2), Dark), 5);
    const QRect clear = s.rect(2, 10);
    EXPECT_EQ(s.count(QRect(clear.center() - QPoint(4, 4), QSize(9, 9)), Dark), 0);
    // The button: its own face colour, the red picture, a caption.
    const QRect button = s.rect(2, 7);
    EXPECT_EQ(s.shot.pixelColor(button.topLeft() + QPoint(4, 3)), QColor(255, 255, 192));
    EXPECT_GT(s.count(button, Red), 60);
    EXPECT_GT(s.count(button, Dark), 10);
    // The combo shows its drop-down arrow at the right.
    const QRect combo = s.rect(2, 8);
    EXPECT_GT(s.count(QRect(combo.right() - 13, combo.top(), 13, combo.height()), Dark), 5);
    // The right-aligned number has ink only at the right.
    const QRect number = s.rect(2, 3);
    EXPECT_EQ(s.count(QRect(number.left(), number.top(), number.width() / 2, number.height() - 2), Ink), 0);
    EXPECT_GT(s.count(QRect(number.center().x(), number.top(), number.width() / 2, number.height() - 2), Ink), 10);
    EXPECT_EQ(spd.model().displayText(12, 2), QStringLiteral("******"));
    EXPECT_EQ(spd.model().text(6, 2), QStringLiteral("09.30.00"));
    // Colours: the cell's back colour and red text.
    const QRect coloured = s.rect(2, 14);
    EXPECT_EQ(s.shot.pixelColor(coloured.topLeft() + QPoint(coloured.width() - 4, 3)), QColor(160, 200, 255));
    EXPECT_GT(s.count(coloured, Red), 10);
    // The outline is red on all four sides; style 6 leaves no line at all.
    const QRect framed = s.rect(2, 15);
    const int midY = framed.center().y(), midX = framed.center().x();
    EXPECT_TRUE(Red(s.shot.pixelColor(framed.left(), midY)) || Red(s.shot.pixelColor(framed.left() - 1, midY)));
    EXPECT_TRUE(Red(s.shot.pixelColor(framed.right(), midY)));
    EXPECT_TRUE(Red(s.shot.pixelColor(midX, framed.bottom())));
    EXPECT_TRUE(Red(s.shot.pixelColor(midX, framed.top() - 1)) || Red(s.shot.pixelColor(midX, framed.top())));
    const QRect blanked = s.rect(3, 15);
    EXPECT_NE(s.shot.pixelColor(blanked.right(), blanked.center().y()), grid);
    EXPECT_EQ(s.shot.pixelColor(s.rect(3, 14).right(), s.rect(3, 14).center().y()), grid);
    // The span has no line between its two columns; the row below has.
    const QRect spanned = s.rect(2, 16);
    EXPECT_EQ(spanned, s.rect(3, 16));
    const int between = s.rect(2, 17).right();
    EXPECT_NE(s.shot.pixelColor(between, spanned.top() + 2), grid);
    EXPECT_EQ(s.shot.pixelColor(between, s.rect(2, 17).top() + 2), grid);
    // The multi-line row grew to two lines.
    EXPECT_GT(s.rect(2, 13).height(), s.rect(2, 12).height() * 3 / 2);
}

// An amount wider than its column shows all its digits in a smaller font,
// whether its cell is a number cell or plain text, never smaller than the
// screen's reading size (9 pixels); in a column too narrow even so it
// shows as #, never with digits cut or too small to read.
TEST(vaSpreadPicture, ANumberTooWideForItsCellShrinksInsteadOfLosingDigits) {
    const struct {
        const char* what;
        double width;   // of the column, characters
    } cases[] = {
        {"smaller", 12},
        {"as #", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        vaSpread& spd = s.spd;
        spd.resize(400, 200);
        spd.setMaxRows(3);
        spd.setMaxCols(1);
        spd.setColWidth(1, c.width);
        const QString amount = QStringLiteral("57659999999423.40");
        spd.setCol(1);
        for (int row : {1, 2}) {
            spd.setRow(row);
            spd.setCellType(row == 1 ? CellTypeNumber : CellTypeEdit);
            if (row == 1) spd.setTypeNumberDecPlaces(2);
            spd.setTypeHAlign(HAlignRight);
            spd.setText(amount);
        }
        spd.SetActiveCell(1, 3);   // the cell being edited shows its editor instead
        spd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&spd));
        s.shot = spd.viewport()->grab().toImage();
        for (int row : {1, 2}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(spd.model().displayText(row, 1), amount);
            const QRect cell = s.rect(1, row);
            EXPECT_GT(s.count(cell.adjusted(0, 1, -1, -1), Dark), 10);
            // Text is clipped to the cell's padding: cut text has ink from its
            // first column on.
            int left = cell.right(), top = cell.bottom(), bottom = cell.top();
            for (int y = cell.top() + 1; y < cell.bottom(); ++y)
                for (int x = cell.left(); x < cell.right(); ++x)
                    if (s.shot.pixelColor(x, y).lightness() < 235) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GT(left, cell.left() + 2) << "the text is cut at the left";
            // Digits of a font of 9 pixels stand 6 pixels high at least.
            EXPECT_GE(bottom - top + 1, 6) << "too small to read";
        }
    }
}

// A button's caption beside its picture is drawn whole: the preview's 打印
// once lost the right of 印. Beside the picture the caption spans what it
// spans on the same button without one.
TEST(vaSpreadPicture, AButtonCaptionBesideItsPictureIsDrawnWhole) {
    Sheet s;
    vaSpread& spd = s.spd;
    spd.resize(400, 120);
    spd.setMaxRows(3);
    spd.setMaxCols(1);
    spd.setColWidth(1, 10);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(255, 255, 160));   // light: no ink of its own
    spd.setCol(1);
    for (int row : {1, 2}) {
        spd.setRow(row);
        spd.setRowHeight(row, 19);
        spd.setCellType(CellTypeButton);
        spd.setTypeButtonAlign(3);
    }
    spd.setRow(1);
    spd.setTypeButtonPicture(picture);
    spd.SetActiveCell(1, 3);
    spd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spd));
    for (const char* caption : {"打印", "缩放", "下一页", "关闭"}) {
        SCOPED_TRACE(caption);
        for (int row : {1, 2}) {
            spd.setRow(row);
            spd.setTypeButtonText(QString::fromUtf8(caption));
        }
        s.shot = spd.viewport()->grab().toImage();
        // The width the caption's ink spans inside the face, its edge lines
        // left out: cut at the right, it is narrower (a pixel may come and
        // go with where the caption falls between pixels).
        const auto span = [&](int row) {
            const QRect face = s.rect(1, row).adjusted(3, 3, -3, -3);
            int left = face.right(), right = face.left() - 1;
            for (int y = face.top(); y <= face.bottom(); ++y)
                for (int x = face.left(); x <= face.right(); ++x)
                    if (Ink(s.shot.pixelColor(x, y))) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return right - left + 1;
        };
        EXPECT_GT(span(2), 10);
        EXPECT_GE(span(1), span(2) - 1) << "the caption beside the picture is cut";
    }
}
