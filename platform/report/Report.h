#pragma once
// The report run time: a layout (ReportLayout.h) with the values a print
// sets on it – label captions, the data source the detail band is bound
// to, the page margins – drawn on QPrinter pages (a preview, a printer, a
// PDF file) or on images, the same way on each: twips are converted by the
// device's own resolution.
//
// One object serves a window for the program's life; every print sets its
// captions again and binds a new data source, and every drawing starts from
// the declaration and the values set at that moment.
//
// Errors: finding a band or control that does not exist, or setting a
// caption on a control that has none, throws ReportError to the caller at
// once. Show throws ReportError before the preview opens when the report
// cannot be drawn on the job's page (173), a bound field is missing from
// the data source or a picture file is missing. A failure while a job
// draws – a preview after the page set-up changed the paper, a print, an
// image or PDF rendering – is raised as the Error signal with the job kind
// (JobPreview, JobPrint); a handler that leaves *showError true lets the
// run time show its own message box.

#include "platform/db/Recordset.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"

#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace qrep {

// Detail rows that stand together under rows of their own headings (a
// settlement sheet's labour, parts and other costs, each under its title
// and column headings): rows first .. first + headings - 1 of the data
// source (0-based) are the headings, the rows after them up to last the
// block's body. A page that goes on with a block's body starts with the
// block's headings again, and a block's headings never end a page without
// their first row.
struct RowBlock {
    int first = 0;
    int headings = 1;
    int last = 0;
};

class Report : public QObject {
    Q_OBJECT
public:
    // ErrInvalidLayout (5) when a kind of band is declared twice.
    explicit Report(ReportLayout layout, QObject* parent = nullptr);
    ~Report() override;

    const QString& Name() const { return m_layout.name; }
    const QString& Caption() const { return m_layout.caption; }
    int Width() const { return m_layout.width; }
    const ReportFont& DefaultFont() const { return m_layout.font; }

    // Bands by name (any letter case) or by 1-based position in the
    // declared order; ErrNotFound (9) otherwise.
    ReportSection& Sections(const QString& name);
    ReportSection& Sections(int position);
    const std::vector<ReportSection>& AllSections() const { return m_layout.sections; }

    // The rows of the detail band; its text fields read their fields by name.
    // Without a data source the report has no detail rows. The blocks its
    // rows stand in, if any, come with it.
    void SetDataSource(qv::ComPtr<qdb::Recordset> source, std::vector<RowBlock> blocks = {});
    const qv::ComPtr<qdb::Recordset>& DataSource() const { return m_source; }
    const std::vector<RowBlock>& Blocks() const { return m_blocks; }

    // Page margins in twips from the printable page's edges (inside the
    // print job's own margins).
    int LeftMargin() const { return m_layout.leftMargin; }
    int RightMargin() const { return m_layout.rightMargin; }
    int TopMargin() const { return m_layout.topMargin; }
    int BottomMargin() const { return m_layout.bottomMargin; }
    void SetLeftMargin(int twips) { m_layout.leftMargin = twips; }
    void SetRightMargin(int twips) { m_layout.rightMargin = twips; }
    void SetTopMargin(int twips) { m_layout.topMargin = twips; }
    void SetBottomMargin(int twips) { m_layout.bottomMargin = twips; }

    // A report that needs more than one page at full size is drawn smaller,
    // down to `least` of its size (0 < least <= 1), when that puts it whole
    // on one page; otherwise it flows over pages at full size. 1, the
    // default, never shrinks.
    double ShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(double least) { m_shrinkToFit = least; }

    // A document on whatever paper the shop set: when the layout with its
    // margins is wider than the page, or a band with the page header and
    // footer taller, everything is drawn smaller until it fits, instead of
    // error 173. Off by default.
    bool FitToPaper() const { return m_fitToPaper; }
    void SetFitToPaper(bool fit) { m_fitToPaper = fit; }

    // The way such a document is turned on a sheet: upright when its layout
    // is no wider than the upright sheet's printable width, else across.
    QPageLayout::Orientation FittingOrientation(const QPageLayout& page) const;

    // The modal preview (Qt's print preview: zoom, pages, page set-up,
    // print), captioned by the layout, on the print job the caller set
    // paper and orientation on (a document fitted to its paper is turned
    // as FittingOrientation says); the user prints from it onto that job,
    // each print aimed at the printer that is the default then
    // (qv::print::PrintOnDefaultPrinter).
    // Returns when the preview is closed. The pages are laid out on the
    // job's printable area: its paper less its own margins.
    void Show(QPrinter& job, QWidget* parent = nullptr);

    // Draws every page on the job; the number of pages, 0 after an error
    // (raised as Error: JobPreview when the job is a preview's, else JobPrint).
    int PrintOn(QPrinter& job);

    // Draws every page as an image of the page at dpi dots per inch (the
    // page layout's margins are the print job's own) and
    // hands each to sink with its 0-based index; the image is reused for
    // the next page. The number of pages, 0 after an error (Error, JobPrint).
    int RenderPages(const QPageLayout& page, int dpi, const std::function<void(int, const QImage&)>& sink);

signals:
    void Error(int jobType, const qrep::ReportError& error, bool* showError);

private:
    void RaiseError(int jobType, const ReportError& error);

    ReportLayout m_layout;
    qv::ComPtr<qdb::Recordset> m_source;
    std::vector<RowBlock> m_blocks;
    double m_shrinkToFit = 1;
    bool m_fitToPaper = false;
};

} // namespace qrep
