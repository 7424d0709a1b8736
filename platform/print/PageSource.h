#pragma once
// Pages to show or print: the one thing the preview view and the printing
// of a page range need. The sheet layout and the banded documents are page
// sources. Page geometry is in twips, from the paper's top left corner.

#include <QPageLayout>
#include <QSizeF>
#include <functional>

class QPainter;
class QPrinter;

namespace qv::print {

class PageSource {
public:
    virtual ~PageSource() = default;
    // Lays the pages out again from the current contents and settings.
    virtual void refresh() {}
    // At least 1.
    virtual int pageCount() const = 0;
    // The paper as it is turned for these pages, in twips.
    virtual QSizeF paperSize() const = 0;
    virtual QPageLayout::Orientation orientation() const = 0;
    // Draws page (1-based) with the painter's coordinates in twips.
    virtual void drawPage(QPainter& painter, int page) const = 0;
};

// Prints the pages first..last (1-based, clamped to the source's pages, a
// backwards range turned round) on a print job, on the job's paper turned
// as the source wants it. The job's layout is put back afterwards. Throws
// qv::ValueError when the job cannot be started (no printer).
void PrintPages(const PageSource& source, QPrinter& printer, int first, int last);

// Whether a printer is installed on this machine. Every print path asks
// through here, so that a test can say "no printer installed" (or "a
// printer is installed") with SetPrinterProbe; an empty probe puts the
// machine's own answer back.
bool PrinterInstalled();
void SetPrinterProbe(std::function<bool()> probe);

// True when the job has nowhere to go: no printer installed, unless the
// job is a PDF job with a file to write.
bool NoPrinterFor(const QPrinter& printer);

} // namespace qv::print
