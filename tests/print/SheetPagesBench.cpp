// By hand, not a test: on a sheet of 10,000 rows, the page count plus
// drawing the last page, against drawing the same page's cell texts
// straight onto an image of the same size.

#include "platform/print/SheetPages.h"
#include "tests/print/FixtureSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace qv::print;
    qv::test::FixtureSheet sheet(10000, 7, 1300, 300);
    PageSetup setup;
    setup.topMargin = setup.bottomMargin = setup.leftMargin = setup.rightMargin = 2 * TwipsPerCm;
    const QString tf = QStringLiteral("/fn\"黑体\"/fz\"14.25\"/fb0/fi0/fu0/fk0");
    const QString ef = QStringLiteral("/fn\"宋体\"/fz\"9.75\"/fb0/fi0/fu0/fk0");
    setup.header = tf + "/l" + tf + QStringLiteral("/c配件低库存报表") + ef + "/r/n/n";
    setup.footer = ef + QStringLiteral("/l报表打印日期：2026-12-12") + ef + QStringLiteral("/c打印人：管理员") + ef +
                   QStringLiteral("/r第 /p 页/n");
    QPrinter job;
    qv::test::PdfJob(job);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    const double scale = 1 / 15.0;   // a 96-dpi image

    SheetPages pages(sheet, setup, job);
    const QSize size = (pages.paperSize() * scale).toSize();
    QImage image(size, QImage::Format_RGB32);

    // Warm both paths (font loading, glyph caches).
    auto ours = [&] {
        pages.refresh();
        const int last = pages.pageCount();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        pages.drawPage(painter, last);
        return last;
    };
    const int last = ours();
    const std::vector<int> rows = pages.pageRows(last);
    const std::vector<int> cols = pages.pageCols(last);
    const QRectF grid = pages.gridArea();
    auto baseline = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("宋体"), 9));
        double y = grid.top() * scale;
        for (int r : rows) {
            double x = grid.left() * scale;
            for (int c : cols) {
                const QRectF cell(x, y, sheet.colWidthTwips(c) * scale, sheet.rowHeightTwips(r) * scale);
                painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 sheet.cell(c, r).text);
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
    std::printf("pages %d, last page %zu rows x %zu columns, image %dx%d\n", last, rows.size(), cols.size(),
                size.width(), size.height());
    std::printf("page count + last page: %.3f ms\ncell texts directly:    %.3f ms\nratio: %.2f\n", oursMs, baseMs,
                oursMs / baseMs);
    return 0;
}
