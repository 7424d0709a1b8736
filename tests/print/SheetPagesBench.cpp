// By hand, not a test: on a grid of 10,000 rows, the page count plus
// drawing the last page, against drawing the same page's cell texts
// straight onto an image of the same size (goal: within 3x, as the grid's
// other work). The benchmark database is only checked: the grid is made in
// memory; each run is ten rounds.
//
//   build/tests-bin/print_bench <benchmark database> [runs]

#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/ui/CjkFont.h"
#include "tests/print/FixtureSheet.h"
#include "tools/benchdb/BenchForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const int rounds = args.runs * 10;
    const double scale = 1 / 15.0;   // a 96-dpi image

    // A report grid as the report windows lay it out.
    vaSpread grid;
    clsSpread spread;
    spread.Attach(&grid);
    qv::test::PdfJob(spread.PrintJob());
    spread.SetMaxColsAndRows(7, 10000);
    spread.LaySpd(0, 9, false);
    spread.SetColWidth(-1, 12);
    for (int row = 1; row <= 10000; ++row)
        for (int col = 1; col <= 7; ++col)
            spread.SetText(row, col, QStringLiteral("第%1行%2列").arg(row).arg(col));
    spread.SetPageHeader(QStringLiteral("配件低库存报表"), QString(), QString(), QStringLiteral("黑体"), 14.25f,
                         QString(), QString(), QString(), QStringLiteral("宋体"), 9.75f);
    spread.SetPageFooter(QStringLiteral("报表打印日期：2026-12-12"), QStringLiteral("打印人：管理员"),
                         QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f, false);
    spread.SetPageMargin(2, 2, 2, 2);

    grid::SpreadPages& pages = grid::SpreadPages::Of(grid);
    pages.refresh();
    const QSize size = (pages.paperSize() * scale).toSize();
    QImage image(size, QImage::Format_RGB32);

    auto ours = [&] {
        const int last = spread.PageCount();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        pages.drawPage(painter, last);
        return last;
    };
    const int last = ours();

    // The same cells' texts, in their places, straight onto the image.
    const std::vector<int> rows = pages.sheetPages().pageRows(last);
    const std::vector<int> cols = pages.sheetPages().pageCols(last);
    const QRectF area = pages.sheetPages().gridArea();
    const grid::SpreadPrintSheet sheet(grid.model());
    const QFont font = qv::ui::MakeFont(QStringLiteral("宋体"), 9);
    auto baseline = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        double y = area.top() * scale;
        for (int r : rows) {
            double x = area.left() * scale;
            for (int c : cols) {
                const QRectF cell(x, y, sheet.colWidthTwips(c) * scale, sheet.rowHeightTwips(r) * scale);
                painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 grid.model().displayText(r, c));
                x += cell.width();
            }
            y += sheet.rowHeightTwips(r) * scale;
        }
    };
    baseline();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) ours();
    const double oursMs = timer.nsecsElapsed() / 1e6 / rounds;
    timer.restart();
    for (int i = 0; i < rounds; ++i) baseline();
    const double baseMs = timer.nsecsElapsed() / 1e6 / rounds;
    std::printf("10000 rows: %d pages; last page %zu rows x %zu columns (headers included), image %dx%d, %d rounds\n",
                last, rows.size(), cols.size(), size.width(), size.height(), rounds);
    std::printf("PageCount + drawing the last page: %.3f ms\n", oursMs);
    std::printf("its cell texts drawn directly:     %.3f ms\n", baseMs);
    return qbenchdb::PrintResult(QStringLiteral("page count and last page of a 10,000-row grid"), oursMs / baseMs, "x", 3)
               ? 0
               : 1;
}
