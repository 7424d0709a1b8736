#include "platform/print/PageSource.h"

#include "platform/value/ValueError.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace qv::print {

namespace {
std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    return probe;
}
} // namespace

bool PrinterInstalled() {
    if (Probe()) return Probe()();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void SetPrinterProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

bool NoPrinterFor(const QPrinter& printer) {
    // Without a print system Qt makes every job a PDF job with nowhere to
    // write; one given a file has somewhere to go.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) return false;
    return !PrinterInstalled();
}

void PrintPages(const PageSource& source, QPrinter& printer, int first, int last) {
    if (NoPrinterFor(printer)) throw qv::ValueError(482, QStringLiteral("打印机错误"));
    const int count = source.pageCount();
    if (first > last) std::swap(first, last);
    first = std::clamp(first, 1, count);
    last = std::clamp(last, 1, count);

    // The job stays the caller's: its layout is turned and opened to the
    // whole paper for this print only.
    const QPageLayout saved = printer.pageLayout();
    const bool savedFullPage = printer.fullPage();
    struct Restore {
        QPrinter& printer;
        const QPageLayout& layout;
        bool fullPage;
        ~Restore() {
            printer.setFullPage(fullPage);
            printer.setPageLayout(layout);
        }
    } restore{printer, saved, savedFullPage};
    printer.setFullPage(true);
    printer.setPageOrientation(source.orientation());

    QPainter painter;
    if (!painter.begin(&printer)) throw qv::ValueError(482, QStringLiteral("打印机错误"));
    const double scale = printer.resolution() / 1440.0;
    try {
        for (int page = first; page <= last; ++page) {
            if (page > first) printer.newPage();
            painter.save();
            painter.scale(scale, scale);
            source.drawPage(painter, page);
            painter.restore();
        }
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    painter.end();
}

} // namespace qv::print
