#pragma once
// One drawing of a report on one kind of page: everything a print reads
// from the report is taken at the start (captions, the detail rows' texts,
// fonts, pictures), then the pages are planned from the band heights – so
// the page count is known before the first page is drawn – and each page
// is drawn on request from the plan alone.
//
// Page flow: the report header once at the top of page 1, the page header
// at the top of every page (under the report header on page 1; from page 2
// on only when it is marked so), one detail
// band per row while it fits above the page footer, the report footer after
// the last row (on a new page when it does not fit), the page footer at the
// bottom of every page. A page that goes on with the body of a block of
// rows (Report.h, RowBlock) repeats the block's headings above it. A report
// header or footer taller than the room a page leaves it goes on over the
// next pages (under their page headers), parted between its lines of
// controls, never through a text.

#include "platform/report/Report.h"
#include "platform/report/ReportSection.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace qrep {

class Report;
class ReportControl;
class ReportSection;

class ReportRun {
public:
    // printable: the printable page in twips. Throws ReportError: 173 when
    // the report's width or a band with the page header and footer does not
    // fit inside the margins; 3265 for a bound field the data source lacks;
    // 53 for a missing picture; 91 for bound fields without a data source.
    ReportRun(const Report& report, const QSizeF& printable, const QDateTime& now);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // The size the pages are drawn at: 1, or less when the report shrinks
    // to fit its paper or one page.
    double Scale() const { return m_scale; }
    // Where a band stands on its page: twips below the top margin, at the
    // report's own size (0-based page; -1 when the band is not on it).
    int BandTop(int page, const QString& section) const;

    // Draws page `index` (0-based); the painter's origin is the printable
    // page's top-left corner, and its device's resolution converts twips.
    void DrawPage(QPainter& painter, int index) const;

private:
    struct Prepared {
        const ReportControl* control;
        QFont font;
        QString caption;   // a label's, at the start of the run
        int slot = -1;     // a text field's column in the row texts
        QImage picture;
        int need = 0;      // twips a wrapped one-line label's lines take
        QFont measured;    // the type it was measured in: on one line, or in those lines
    };
    struct Placed {
        int section;   // index into m_sections
        int row;       // detail row, -1 for other bands
        int top;       // twips below the top margin
        int grow = 0;  // twips the band is drawn taller than declared
        // The part of the band this page shows, in twips of the grown band
        // from its top: from .. to; to -1 for the whole band.
        int from = 0;
        int to = -1;
    };
    struct Extent {
        double top;
        double height;
    };

    void Prepare(const Report& report);
    void ReadRows(const Report& report, const std::vector<QString>& fields);
    void Plan(const QSizeF& printable);
    // The rows Plan takes off the page it ends before `row`, a block's
    // total, to print them above it on the next: the block's row before
    // it, with the block's headings when they stand right above that row;
    // none when the page would keep nothing of its own or the next page
    // not hold them. `header`: the next page's header; `limit`: where its
    // footer starts.
    std::vector<Placed> TakenAlong(int row, int rowsOnPage, int header, int limit);
    // Smaller down to `least`, never below ReadableScale.
    void ShrinkToOnePage(const QSizeF& printable, double least);
    // The least scale at which the smallest text prints at reading size; 1 at most.
    double ReadableScale() const;
    void FitToPaper(const QSizeF& printable);
    // Rows grown by their wrapped texts, and figures too wide for one line
    // at `least` points.
    void MeasureGrowth(double least);
    void MeasureLabels(double least);
    int Grow(int section) const;
    // Where a control of a band grown by `grow` stands in it.
    Extent Place(const Prepared& p, int section, int grow) const;
    // Where a band grown by `grow` may be parted: the heights at which no
    // control (withBoxes) or no text runs across, in order.
    std::vector<int> Partings(int section, int grow, bool withBoxes) const;
    // The lowest parting of the band below `from` and no lower than
    // `most`, between whole controls (withBoxes) or between whole texts;
    // `from` when there is none.
    int PartAt(int section, int grow, int from, int most, bool withBoxes) const;
    // The first such parting below `from`; the band's foot when there is none.
    int NextPart(int section, int grow, int from, bool withBoxes) const;
    // Where a line of a band other than the detail stands once the band has
    // grown by `grow`.
    int Moved(int section, int grow, int line) const;
    // Where the lowest control of a band grown by `grow` ends: below it the
    // band is blank.
    int InkedFoot(int section, int grow) const;
    // Whether a text or picture of a band grown by `grow` stands within
    // `from` .. `to` of it.
    bool Shows(int section, int grow, int from, int to) const;
    // The tallest stretch of a band grown by `grow` between two partings
    // between its texts, or between its whole controls (withBoxes).
    int TallestPart(int section, int grow, bool withBoxes = false) const;
    // The width a detail text field of `row` has for its text: its own,
    // less its border's insets, as far as the next rule or the next text of
    // its line with something to show leaves it room, so that a long text
    // wraps in its own column and a figure keeps clear of its neighbour.
    double Room(int section, const Prepared& p, int row) const;
    int RowHeight(int row) const;
    int HeadingsHeight(const RowBlock& block) const;
    const ReportSection* Band(SectionKind kind) const;
    QString Expand(const QString& caption, int page) const;

    std::vector<const ReportSection*> m_sections;
    std::vector<std::vector<Prepared>> m_controls;   // per section
    std::vector<QString> m_texts;                    // row texts, m_slots per row
    std::vector<int> m_growLine;   // per section: where its growing texts end, -1 when none grow
    std::vector<int> m_rowGrow;    // per detail row: twips its texts need beyond the band
    std::vector<RowBlock> m_blocks;   // those of the report that lie within its rows
    std::vector<int> m_blockOf;       // per detail row: its index in m_blocks, -1 for none
    int m_footerGrow = 0;          // twips the report footer's texts need beyond its boxes
    // Per band but the detail: where its lines of growing texts end (its
    // wrapped one-line labels, a report footer's texts of several lines),
    // top down, each with the twips its texts need beyond it.
    std::vector<std::vector<std::pair<int, int>>> m_growSteps;
    std::vector<int> m_labelLine;  // the detail band's wrapped labels: where they end, -1 when none wrap
    int m_detailLabelGrow = 0;     // twips the detail band's wrapped labels need beyond it, in every row
    int m_slots = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_leftMargin = 0, m_rightMargin = 0, m_topMargin = 0, m_bottomMargin = 0;
    double m_scale = 1;
    QString m_date;
    QString m_time;
    std::vector<std::vector<Placed>> m_pages;
};

} // namespace qrep
