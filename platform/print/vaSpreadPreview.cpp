/*
 * Shows a page source's pages in the viewport, scaled to screen pixels per twip. scale() sets that
 * factor from the view type, zoom state and viewport size. relayout() sizes the scroll ranges from
 * it, and pageRect() places each on-screen page in a grid shifted by the scroll bars. paintEvent()
 * draws the pages from the current one onward. Every setter that changes the factor ends in
 * relayout(), which also repaints.
 */
#include "platform/print/vaSpreadPreview.h"

#include "platform/print/PageSource.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace qv::print {

namespace {
constexpr double ScreenTwipsPerPixel = 15.0;
constexpr int Gap = 12;   // pixels around and between pages
} // namespace

vaSpreadPreview::vaSpreadPreview(QWidget* parent) : QAbstractScrollArea(parent) {
}

void vaSpreadPreview::setSource(PageSource* source) {
    m_source = source;
    // Refreshed before the clamp below, so the current page is kept within the new contents'
    // count.
    if (m_source) m_source->refresh();
    setPageCurrent(m_page);
    relayout();
}

int vaSpreadPreview::PageCount() const { return m_source ? m_source->pageCount() : 1; }

void vaSpreadPreview::setPageCurrent(int page) {
    m_page = std::clamp(page, 1, PageCount());
    viewport()->update();
}

// Zoom shows a single page whatever the view type, and so does every type other than multiple.
int vaSpreadPreview::across() const { return !m_zoomed && m_viewType == ViewMultiple ? m_across : 1; }
int vaSpreadPreview::down() const { return !m_zoomed && m_viewType == ViewMultiple ? m_down : 1; }

int vaSpreadPreview::PagesPerScreen() const { return across() * down(); }

void vaSpreadPreview::setViewType(int type) {
    if (type != ViewWholePage && type != ViewPercentage && type != ViewPageWidth && type != ViewPageHeight &&
        type != ViewMultiple)
        return;
    m_viewType = type;
    m_zoomed = false;
    relayout();
}

void vaSpreadPreview::setPageViewPercentage(int percentage) {
    // A value outside the range is pulled to its nearest end: 5 becomes 10, 300 becomes 200.
    m_percentage = std::clamp(percentage, 10, 200);
    relayout();
}

void vaSpreadPreview::setPageMultiCntH(int n) {
    m_across = std::max(1, n);
    relayout();
}

void vaSpreadPreview::setPageMultiCntV(int n) {
    m_down = std::max(1, n);
    relayout();
}

void vaSpreadPreview::setZoomState(int state) {
    // Any other state is ignored and leaves the layout as it is.
    if (state == 1) m_zoomed = true;
    else if (state == 2) m_zoomed = false;
    else if (state == 3) m_zoomed = !m_zoomed;
    else return;
    relayout();
}

double vaSpreadPreview::scale() const {
    const QSizeF paper = m_source ? m_source->paperSize() : QSizeF(11906, 16838);
    // An empty paper size would divide by zero below, so it shows at 100 % instead.
    if (paper.isEmpty()) return 1 / ScreenTwipsPerPixel;
    const QSize room = viewport()->size();
    // The width each page gets: the viewport less one Gap at each side and between pages. For
    // example, 800 px with 2 across gives (800 − 36) / 2 = 382. max(1, …) keeps it positive in a
    // tiny viewport.
    const double w = std::max(1, room.width() - Gap * (across() + 1)) / double(across());
    const double h = std::max(1, room.height() - Gap * (down() + 1)) / double(down());
    if (m_zoomed) return 1 / ScreenTwipsPerPixel;
    switch (m_viewType) {
    case ViewPercentage: return m_percentage / 100.0 / ScreenTwipsPerPixel;
    case ViewPageWidth: return w / paper.width();
    case ViewPageHeight: return h / paper.height();
    // Whole page and multiple take the smaller factor, so each page fits both ways.
    default: return std::min(w / paper.width(), h / paper.height());
    }
}

QRectF vaSpreadPreview::pageRect(int index) const {
    const QSizeF paper = (m_source ? m_source->paperSize() : QSizeF(11906, 16838)) * scale();
    const int col = index % across();
    const int row = index / across();
    const double blockWidth = across() * paper.width() + (across() - 1) * Gap;
    // The row of pages is centred when it is narrower than the viewport. Otherwise it starts one
    // Gap in, so scrolling reaches the left edge.
    const double left = std::max<double>(Gap, (viewport()->width() - blockWidth) / 2);
    return QRectF(left + col * (paper.width() + Gap) - horizontalScrollBar()->value(),
                  Gap + row * (paper.height() + Gap) - verticalScrollBar()->value(), paper.width(), paper.height());
}

void vaSpreadPreview::relayout() {
    const QSizeF paper = (m_source ? m_source->paperSize() : QSizeF(11906, 16838)) * scale();
    const int width = int(across() * (paper.width() + Gap) + Gap);
    const int height = int(down() * (paper.height() + Gap) + Gap);
    // The scroll range is only what the pages overflow the viewport by, and 0 when they fit.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void vaSpreadPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void vaSpreadPreview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_source) return;
    const double s = scale();
    for (int i = 0; i < PagesPerScreen(); ++i) {
        const int page = m_page + i;
        if (page > m_source->pageCount()) break;
        const QRectF rect = pageRect(i);
        // A dark copy offset by 3 px, drawn first, shows as a shadow behind the white page.
        painter.fillRect(rect.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        // Translating, then scaling, lets drawPage work in twips from the paper's top left.
        painter.translate(rect.topLeft());
        painter.scale(s, s);
        m_source->drawPage(painter, page);
        painter.restore();
    }
}

} // namespace qv::print
