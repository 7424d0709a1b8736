#pragma once
// The preview view: the pages of a page source on screen. It shows a
// current page (the first of the pages on screen) in one of the view
// types, and a zoom toggle that shows the page at its own size and back.
//
// View types: 0 whole page, 2 by percentage (10 to 200), 3 page width,
// 4 page height, 5 several pages across and down. At 100 % a page shows
// at its paper size on a 15-twips-per-pixel screen.

#include <QAbstractScrollArea>

namespace qv::print {

class PageSource;

class vaSpreadPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ViewType { ViewWholePage = 0, ViewPercentage = 2, ViewPageWidth = 3, ViewPageHeight = 4, ViewMultiple = 5 };

    explicit vaSpreadPreview(QWidget* parent = nullptr);

    // Links the view to its pages, laying them out again from the source's
    // current contents; the current page stays within the new count.
    void setSource(PageSource* source);
    PageSource* source() const { return m_source; }

    int PageCount() const;
    int PageCurrent() const { return m_page; }
    // Kept within 1 and the page count.
    void setPageCurrent(int page);
    int PagesPerScreen() const;

    int ViewType() const { return m_viewType; }
    void setViewType(int type);
    int PageViewPercentage() const { return m_percentage; }
    void setPageViewPercentage(int percentage);
    int PageMultiCntH() const { return m_across; }
    void setPageMultiCntH(int across);
    int PageMultiCntV() const { return m_down; }
    void setPageMultiCntV(int down);
    // 1 zoomed in (the page at its own size), 2 back to the view type,
    // 3 the one and the other in turn.
    int ZoomState() const { return m_zoomed ? 1 : 2; }
    void setZoomState(int state);

    // Screen pixels per twip of the pages as they are shown now.
    double scale() const;
    // Where page n of the screen (0-based) lies in the viewport.
    QRectF pageRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    int across() const;
    int down() const;

    PageSource* m_source = nullptr;
    int m_page = 1;
    int m_viewType = ViewPageHeight;
    int m_percentage = 100;
    int m_across = 1;
    int m_down = 1;
    bool m_zoomed = false;
};

} // namespace qv::print
