// Printing a grid through its wrapper: page counts of the grid's model,
// the effective orientation, margins to the hundredth, pages drawn from
// the model, the four print kinds on the wrapper's print job, and a job
// with no printer.

#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "tests/print/FixtureSheet.h"
#include "tests/support/PrinterScript.h"

#include "platform/print/vaSpreadPreview.h"
#include "platform/ui/CjkFont.h"
#include "platform/value/ValueError.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// With 2 cm margins on A4 the grid gets 9638 by 14570 twips. Rows of 50
// points (1000 twips) under a header row of 12 points: 14 rows a page.
// Columns of 2100 twips beside the row headers (5 characters, 720
// twips): 4 columns a page.
class SpreadPrint : public ::testing::Test {
protected:
    SpreadPrint() {
        spread.Attach(&grid);
        qv::test::PdfJob(spread.PrintJob());
        spread.SetMaxColsAndRows(4, 30);
        spread.SetRowHeight(-1, 50);
        spread.SetColWidth(-1, TwipsToColWidth(2100));
        spread.SetPageMargin(2, 2, 2, 2);
        for (int row = 1; row <= 30; ++row)
            for (int col = 1; col <= 4; ++col) spread.SetText(row, col, QStringLiteral("%1,%2").arg(row).arg(col));
    }

    int printed(const std::function<void()>& print) {
        const QString file = m_dir.filePath(QStringLiteral("%1.pdf").arg(++m_files));
        spread.PrintJob().setOutputFileName(file);
        print();
        QFile pdf(file);
        if (!pdf.open(QIODevice::ReadOnly)) return -1;
        m_lastSize = pdf.size();
        return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    std::vector<qv::test::DrawnText> texts(int page) {
        SpreadPages& pages = SpreadPages::Of(grid);
        pages.refresh();
        qv::test::TextRecorder device(pages.paperSize().toSize() / 15);
        QPainter painter(&device);
        painter.scale(1 / 15.0, 1 / 15.0);
        pages.drawPage(painter, page);
        painter.end();
        return device.texts();
    }

    vaSpread grid;
    clsSpread spread;
    QTemporaryDir m_dir;
    int m_files = 0;
    qint64 m_lastSize = 0;
};

TEST_F(SpreadPrint, PageCountFollowsTheGridAndItsSettings) {
    EXPECT_EQ(spread.PageCount(), 3);
    spread.SetMaxColsAndRows(4, 14);
    EXPECT_EQ(spread.PageCount(), 1);
    spread.SetRowPageBreak(5, true);
    EXPECT_EQ(spread.PageCount(), 2);
    spread.SetRowPageBreak(5, false);
    spread.SetMaxColsAndRows(5, 15);
    spread.SetRowHeight(-1, 50);
    spread.SetColWidth(-1, TwipsToColWidth(2100));
    EXPECT_EQ(spread.PageCount(), 4);   // a row and a column too many
    spread.HideRow(15);
    spread.HideCol(2);
    EXPECT_EQ(spread.PageCount(), 1);
    spread.SetMaxColsAndRows(4, 0);
    EXPECT_EQ(spread.PageCount(), 1);   // an empty grid prints its header row
}

TEST_F(SpreadPrint, TheGridsOrientationWinsOverTheJobs) {
    // Landscape: 9398 twips for 9 rows, 14045 for 6 columns.
    EXPECT_EQ(spread.PageOrientation(), 1);
    spread.PrintJob().setPageOrientation(QPageLayout::Landscape);
    EXPECT_EQ(spread.PageOrientation(), 2);   // the job's
    EXPECT_EQ(spread.PageCount(), 4);
    spread.SetPageOrientation(1);
    EXPECT_EQ(spread.PageOrientation(), 1);
    EXPECT_EQ(spread.PageCount(), 3);
    spread.PrintJob().setPageOrientation(QPageLayout::Portrait);
    spread.SetPageOrientation(2);
    EXPECT_EQ(spread.PageOrientation(), 2);
    EXPECT_EQ(spread.PageCount(), 4);
}

TEST_F(SpreadPrint, TheHeaderTakesThePageCountOfTheMoment) {
    spread.SetPageHeader(QStringLiteral("标题"), QString(), QString(), QStringLiteral("黑体"), 14.25f, QString(),
                         QString(), QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f);
    EXPECT_TRUE(grid.PrintHeader().endsWith(QStringLiteral("/r第 /p 页 共 3 页/n")));
    spread.SetPageFooter(QString(), QString(), QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f, true);
    EXPECT_TRUE(grid.PrintFooter().endsWith(QStringLiteral("/r第 /p 页,共 3 页/n")));
}

TEST_F(SpreadPrint, MarginsReadBackToTheHundredth) {
    spread.SetPageMargin(1.5f, 0.5f, 2.25f, 9.99f);
    EXPECT_EQ((std::vector<double>{spread.TopMarginCm(), spread.BottomMarginCm(), spread.LeftMarginCm(),
                                   spread.RightMarginCm()}),
              (std::vector<double>{1.5, 0.5, 2.25, 9.99}));
    // The whole-centimetre getters stay as they are.
    EXPECT_EQ((std::vector<int>{spread.TopMargin(), spread.BottomMargin(), spread.LeftMargin(), spread.RightMargin()}),
              (std::vector<int>{1, 0, 2, 10}));
}

TEST_F(SpreadPrint, PagesShowTheModel) {
    spread.SetColHeader(true);
    grid.model().setText(0, 1, QStringLiteral("名称"));
    spread.HideCol(3);
    spread.SetRowHeader(false);
    spread.SetCellSpan(1, 16, 2, 1);
    spread.SetText(16, 1, QStringLiteral("合并"));
    QString page2;
    for (const auto& t : texts(2)) page2 += t.text + QLatin1Char('|');
    // The header row again, column 3 left out, the span's text once.
    EXPECT_EQ(page2.left(30), QStringLiteral("名称|B|D|15,1|15,2|15,4|合并|16,4|"));
}

TEST_F(SpreadPrint, CellsKeepTheirFontsAlignmentAndColours) {
    spread.SetFont(2, 3, QStringLiteral("黑体"), 14.25f, true, false, false, true);
    spread.SetHAlign(2, 3, HAlignRight);
    spread.SetForeColor(2, 3, 0x0000FF);
    spread.SetBackColor(2, 3, 0x00FFFF);
    spread.SetMultiLine(2, 3, true);
    const SpreadPrintSheet sheet(grid.model());
    const qv::print::CellLook look = sheet.cell(3, 2);
    EXPECT_EQ(look.text, QStringLiteral("2,3"));
    EXPECT_EQ(look.font.family(), qv::ui::MapFontFamily(QStringLiteral("黑体")));
    EXPECT_DOUBLE_EQ(look.font.pointSizeF(), 14.25);
    EXPECT_TRUE(look.font.bold());
    EXPECT_TRUE(look.font.underline());
    EXPECT_EQ(look.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(look.fore, QColor(Qt::red));
    EXPECT_EQ(look.back, QColor(Qt::yellow));
    EXPECT_TRUE(look.multiLine);
    const qv::print::CellLook plain = sheet.cell(2, 2);
    EXPECT_FALSE(plain.back.isValid());   // white paper is not painted over
    EXPECT_EQ(plain.fore, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(sheet.colWidthTwips(2), 2100);
    EXPECT_DOUBLE_EQ(sheet.rowHeightTwips(2), 1000);
}

TEST_F(SpreadPrint, ABlankBorderTakesTheGridLineAway) {
    spread.SetMaxColsAndRows(3, 3);
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) spread.SetText(row, col, QString());
    spread.SetRowHeader(false);
    spread.SetGridColor(0x0000FF);   // red
    spread.SetBorder(1, 1, BorderRight, BorderStyleBlank, 0xFFFFFF, 1, 1);
    SpreadPages& pages = SpreadPages::Of(grid);
    pages.refresh();
    QImage image(pages.paperSize().toSize() / 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / 15.0, 1 / 15.0);
    pages.drawPage(painter, 1);
    painter.end();
    // The line between columns 1 and 2: x = 1133.856 + 2100 twips; rows of
    // 1000 twips below a header row of 240.
    auto red = [&](double yTwips) {
        for (int dx = -2; dx <= 2; ++dx)
            if (image.pixelColor(int((1133.856 + 2100) / 15) + dx, int(yTwips / 15)) == Qt::red) return true;
        return false;
    };
    EXPECT_FALSE(red(1133.856 + 240 + 500));   // row 1
    EXPECT_TRUE(red(1133.856 + 240 + 1500));   // row 2
}

TEST_F(SpreadPrint, ToPrintKinds) {
    EXPECT_EQ(printed([&] { spread.ToPrint(true, true, true, 0, 0, false); }), 3);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, false, 2, 3, true); }), 2);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, false, 3, 2, true); }), 2);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, false, 2, 99, true); }), 2);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, false, 3, 3, true); }), 1);
    const qint64 page3 = m_lastSize;
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, false, 1, 1, true); }), 1);
    const qint64 page1 = m_lastSize;
    ASSERT_NE(page1, page3);

    // The current page: the active cell's, or the page a linked preview shows.
    grid.SetActiveCell(1, 30);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, true, false, 1, 1, true); }), 1);
    EXPECT_EQ(m_lastSize, page3);
    qv::print::vaSpreadPreview preview;
    SpreadPages::Of(grid).LinkPreview(&preview);
    preview.setPageCurrent(1);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, true, false, 1, 1, true); }), 1);
    EXPECT_EQ(m_lastSize, page1);

    // The selection; without one the active cell, or its row in row mode.
    grid.SetSelection(1, 2, 4, 20);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, true, 1, 1, true); }), 2);
    grid.SetSelection(0, 0, 0, 0);
    EXPECT_EQ(printed([&] { spread.ToPrint(false, false, true, 1, 1, true); }), 1);
    // The whole sheet prints again afterwards.
    EXPECT_EQ(spread.PageCount(), 3);
}

TEST_F(SpreadPrint, WithoutAPrinterToPrintFailsAndPutsThePointerBack) {
    // No printer installed and a job with nowhere to go: on a machine that
    // has a default printer, the job would otherwise go to it.
    const qv::test::PrinterScript noPrinter(false);
    spread.PrintJob().setOutputFileName(QString());
    QApplication::setOverrideCursor(Qt::IBeamCursor);
    EXPECT_THROW(spread.ToPrint(true, false, false, 1, 1, true), qv::ValueError);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
