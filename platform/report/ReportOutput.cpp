/*
 * Writes a report's pages to files through the report's own drawing: PNG images through
 * RenderPages, and a PDF through PrintOn on a PDF-format QPrinter.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/Report.h"

#include <QDir>
#include <QPrinter>

namespace qrep {

QStringList SavePngPages(Report& report, const QPageLayout& page, int dpi, const QString& folder,
                         const QString& baseName) {
    QDir().mkpath(folder);
    QStringList paths;
    bool saved = true;
    const int pages = report.RenderPages(page, dpi, [&](int index, const QImage& image) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(baseName).arg(index + 1));
        // The save runs before it is combined with the flag, so every page is still written after
        // one save fails.
        saved = image.save(path, "PNG") && saved;
        paths << path;
    });
    // Any failed save, or zero pages after an error, gives an empty list instead of the paths.
    return pages > 0 && saved ? paths : QStringList();
}

int SavePdf(Report& report, const QPageLayout& page, const QString& path) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setPageLayout(page);
    return report.PrintOn(pdf);
}

} // namespace qrep
