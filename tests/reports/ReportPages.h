#pragma once
// What the report tests read of printing: whether a click opened the
// preview on the grid, and the texts of a page as the preview draws it.

#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/FixtureSheet.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace qv::test {

// Runs click and closes the preview it opens; true when that preview showed spread.
inline bool PreviewShows(const clsSpread* spread, const std::function<void()>& click) {
    bool previewed = false;
    WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
        previewed = preview.m_clsSpdToPreview == spread;
        preview.reject();
    });
    click();
    return previewed;
}

// Every text drawn on the page, joined.
inline QString PageText(grid::SpreadPages& pages, int page = 1) {
    TextRecorder device(pages.paperSize().toSize() / 15);
    QPainter painter(&device);
    painter.scale(1 / 15.0, 1 / 15.0);
    pages.drawPage(painter, page);
    painter.end();
    return device.joined();
}

// The figures of a PDF file that print cut: a rule (a column of ink the
// height of the text's line) runs through the word's box, as where its
// last digits lie under the cell's border. pdftotext gives the words' boxes
// whole, clipped or not; the page rendered shows the rules.
inline QStringList FiguresCutInPdf(const QString& pdf) {
    constexpr int dpi = 144;
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                                  QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("p"))});
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString xml = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    static const QRegularExpression figure(QStringLiteral(R"(^-?[\d,]*\d\.?\d*$)"));
    QStringList images = QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name);
    QStringList cut;
    const QStringList pages = xml.split(pageTag);
    for (int p = 1; p < pages.size() && p - 1 < images.size(); ++p) {
        const QImage image = QImage(dir.filePath(images[p - 1])).convertToFormat(QImage::Format_Grayscale8);
        const double px = dpi / 72.0;
        for (auto m = word.globalMatch(pages[p]); m.hasNext();) {
            const auto w = m.next();
            if (!figure.match(w.captured(5)).hasMatch()) continue;
            const int left = int(w.captured(1).toDouble() * px) + 1, right = int(w.captured(3).toDouble() * px) - 1;
            const int top = int(w.captured(2).toDouble() * px) + 1, bottom = int(w.captured(4).toDouble() * px) - 1;
            for (int x = std::max(0, left); x <= std::min(right, image.width() - 1); ++x) {
                bool rule = bottom > top;
                for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1) && rule; ++y)
                    rule = image.constScanLine(y)[x] < 160;
                if (rule) {
                    cut << w.captured(5);
                    break;
                }
            }
        }
    }
    return cut;
}

} // namespace qv::test
