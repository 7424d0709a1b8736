/*
 * Lays a vaSpread's model out on printed pages, with one SpreadPages per grid held as its direct
 * child. The layout comes from a SheetPages built over the model, a page setup and a shared
 * printer. Before pages are counted or printed, refresh copies the sheet's print settings into
 * that setup and reruns the layout, so changes made in the model apply at the next count or print.
 * Print chooses pages by the sheet's print type, and a linked preview that shows these pages
 * supplies the current page.
 */
#include "grid/SpreadPages.h"

#include "grid/vaSpread.h"
#include "platform/print/vaSpreadPreview.h"

#include <QPrinter>
#include <algorithm>

namespace grid {

// Repeated calls share the grid's existing object. The first call creates it and routes the grid's
// page count and print requests to it; the count hook refreshes first, so the count follows
// current settings.
SpreadPages& SpreadPages::Of(vaSpread& grid) {
    if (auto* pages = grid.findChild<SpreadPages*>(QString(), Qt::FindDirectChildrenOnly)) return *pages;
    auto* pages = new SpreadPages(grid);
    grid.setPageCountHook([pages](const vaSpread&) {
        pages->refresh();
        return pages->pageCount();
    });
    grid.setPrintHook([pages](vaSpread&) { pages->Print(); });
    return *pages;
}

SpreadPages::SpreadPages(vaSpread& grid)
    : QObject(&grid), m_grid(grid), m_sheet(grid.model()), m_job(std::make_shared<QPrinter>(QPrinter::HighResolution)) {
    m_pages = std::make_unique<qv::print::SheetPages>(m_sheet, m_setup, *m_job);
}

SpreadPages::~SpreadPages() {
    // A view still linked must not draw pages that are gone.
    if (m_preview && m_preview->source() == this) m_preview->setSource(nullptr);
}

// SheetPages is built over the printer it is given, so another printer needs a new layout; a null
// or identical printer changes nothing.
void SpreadPages::setJob(std::shared_ptr<QPrinter> job) {
    if (!job || job == m_job) return;
    m_job = std::move(job);
    m_pages = std::make_unique<qv::print::SheetPages>(m_sheet, m_setup, *m_job);
}

void SpreadPages::LinkPreview(qv::print::vaSpreadPreview* view) {
    m_preview = view;
    if (view) view->setSource(this);
}

// A sheet orientation of portrait or landscape wins; any other value falls back to the printer's
// page layout.
int SpreadPages::EffectiveOrientation() const {
    const int own = m_grid.model().settings().printOrientation;
    if (own == PrintOrientationPortrait || own == PrintOrientationLandscape) return own;
    return m_job->pageLayout().orientation() == QPageLayout::Landscape ? PrintOrientationLandscape
                                                                       : PrintOrientationPortrait;
}

void SpreadPages::refresh() {
    const SheetSettings& s = m_grid.model().settings();
    m_setup.header = s.printHeader;
    m_setup.footer = s.printFooter;
    m_setup.topMargin = s.printMarginTop;
    m_setup.bottomMargin = s.printMarginBottom;
    m_setup.leftMargin = s.printMarginLeft;
    m_setup.rightMargin = s.printMarginRight;
    m_setup.orientation = s.printOrientation;
    m_setup.printGrid = s.printGrid;
    m_setup.printBorder = s.printBorder;
    m_setup.fitWidth = s.printFitWidth;
    m_setup.rowsWhole = s.printRowsWhole;
    m_setup.widthsByNeed = s.printWidthsByNeed;
    m_setup.breaksWhole = s.printBreaksWhole;
    m_pages->refresh();
}

void SpreadPages::Print() {
    refresh();
    const SheetSettings& s = m_grid.model().settings();
    switch (s.printType) {
    case PrintBlock: {
        int col1 = m_grid.Col(), row1 = m_grid.Row(), col2 = m_grid.Col2(), row2 = m_grid.Row2();
        if (col1 == 0 && row1 == 0) {
            // Nothing selected: the active cell, or its whole row in row mode.
            row1 = row2 = m_grid.ActiveRow();
            col1 = col2 = m_grid.ActiveCol();
            if (s.operationMode == OpModeRow) {
                col1 = 1;
                col2 = m_grid.model().maxCols();
            }
        }
        // -1 selects every row or column.
        if (row1 < 0) {
            row1 = 1;
            row2 = m_grid.model().maxRows();
        }
        if (col1 < 0) {
            col1 = 1;
            col2 = m_grid.model().maxCols();
        }
        // The corners are sorted: a selection of columns 5..2 and rows 9..3 becomes columns 2..5,
        // rows 3..9. x holds columns and y rows.
        const QRect block(QPoint(std::min(col1, col2), std::min(row1, row2)),
                          QPoint(std::max(col1, col2), std::max(row1, row2)));
        m_pages->setBlock(block);
        m_pages->refresh();
        // Whole's destructor clears the block and lays out the whole sheet again when this case
        // ends, even if printing throws, so later counts and previews see every page.
        struct Whole {
            qv::print::SheetPages& pages;
            ~Whole() {
                pages.setBlock(QRect());
                pages.refresh();
            }
        } whole{*m_pages};
        qv::print::PrintPages(*m_pages, *m_job, 1, m_pages->pageCount());
        break;
    }
    case PrintCurrentPage: {
        // A preview showing these pages gives the page it shows; otherwise the page holding the
        // active cell is used.
        const int page = m_preview && m_preview->source() == this
                             ? m_preview->PageCurrent()
                             : m_pages->pageOfCell(m_grid.ActiveCol(), m_grid.ActiveRow());
        qv::print::PrintPages(*m_pages, *m_job, page, page);
        break;
    }
    case PrintPageRange: qv::print::PrintPages(*m_pages, *m_job, s.printPageStart, s.printPageEnd); break;
    default: qv::print::PrintPages(*m_pages, *m_job, 1, m_pages->pageCount()); break;
    }
}

} // namespace grid
