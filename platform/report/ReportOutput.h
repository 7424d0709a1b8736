#pragma once
// Any report with any data source, written out for tests and for review:
// PNG pages and a PDF file. Both go through the same drawing as a print;
// a failure is raised as the report's Error signal (JobPrint).

#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace qrep {

class Report;

// Writes every page as <folder>/<baseName>-<n>.png (n from 1) at dpi dots
// per inch; the paths written, empty after an error.
QStringList SavePngPages(Report& report, const QPageLayout& page, int dpi, const QString& folder,
                         const QString& baseName);

// Prints the report into a PDF file on the page; the number of pages, 0
// after an error.
int SavePdf(Report& report, const QPageLayout& page, const QString& path);

} // namespace qrep
