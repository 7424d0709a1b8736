#pragma once
// The printed pages of one grid: its model laid out on a print job with
// the grid's own print settings (header, footer, margins, orientation,
// grid lines and frame). Made on first use as a child of the grid, it
// counts and prints the grid's pages for it (the grid's print hooks) and is
// the page source a preview view links to.

#include "grid/SpreadPrintSheet.h"
#include "platform/print/PageSource.h"
#include "platform/print/SheetPages.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QPrinter;
class vaSpread;

namespace qv::print {
class vaSpreadPreview;
}

namespace grid {

class SpreadPages : public QObject, public qv::print::PageSource {
    Q_OBJECT
public:
    static SpreadPages& Of(vaSpread& grid);
    ~SpreadPages() override;

    // The job the pages are laid out on and printed on; until one is
    // given, a job of the grid's own.
    void setJob(std::shared_ptr<QPrinter> job);
    QPrinter& job() const { return *m_job; }

    // Links a preview view to these pages; printing the current page then
    // prints the page it shows.
    void LinkPreview(qv::print::vaSpreadPreview* view);

    // 1 portrait or 2 landscape: the grid's own orientation, else the job's.
    int EffectiveOrientation() const;

    void refresh() override;
    int pageCount() const override { return m_pages->pageCount(); }
    QSizeF paperSize() const override { return m_pages->paperSize(); }
    QPageLayout::Orientation orientation() const override { return m_pages->orientation(); }
    void drawPage(QPainter& painter, int page) const override { m_pages->drawPage(painter, page); }
    // The layout itself: which rows and columns each page prints.
    const qv::print::SheetPages& sheetPages() const { return *m_pages; }

    // Prints as the grid's print kind says: all pages; the block from
    // (Row, Col) to (Row2, Col2), or the active cell (its row in row mode)
    // when no block is given; the page the linked preview shows, or the
    // page of the active cell; the pages from the start to the end page.
    // Throws qv::ValueError when the job cannot print.
    void Print();

private:
    explicit SpreadPages(vaSpread& grid);

    vaSpread& m_grid;
    SpreadPrintSheet m_sheet;
    qv::print::PageSetup m_setup;
    std::shared_ptr<QPrinter> m_job;
    std::unique_ptr<qv::print::SheetPages> m_pages;
    QPointer<qv::print::vaSpreadPreview> m_preview;
};

} // namespace grid
