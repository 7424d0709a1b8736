#pragma once
// The dispatch sheets of one repair order: the workers holding dispatch
// rows on it, ticked for printing, and their sheets drawn directly on the
// print job, one after another, several to a page when they fit. Nothing
// is written to the database.

#include "platform/ui/TitleStripDialog.h"

#include <QPrinter>
#include <QString>
#include <memory>

class clsSpread;
class vaSpread;

namespace qv::ctl {
class vkPressProxy;
}

namespace workshop {

class SheetSurface;

class frmPrtAssi : public qv::ui::TitleStripDialog {
    Q_OBJECT
    Q_PROPERTY(QString WorkNumb READ WorkNumb WRITE setWorkNumb)
public:
    explicit frmPrtAssi(QWidget* parent = nullptr);
    ~frmPrtAssi() override;

    // Writing the order number fills the worker list.
    QString WorkNumb() const { return m_workNumb; }
    void setWorkNumb(const QString& value);

    // The job the sheets go to; the opener sets its paper and orientation.
    QPrinter& PrintJob() { return m_printJob; }

    // Line n of a page lies at 300 twips × n; a page holds as many lines as
    // the surface's printable height takes.
    static constexpr int LineTwips = 300;

    vaSpread* spdWorker = nullptr;
    qv::ctl::vkPressProxy* cmdSelectAll = nullptr;
    qv::ctl::vkPressProxy* cmdSelectDiff = nullptr;
    qv::ctl::vkPressProxy* cmdPrintAll = nullptr;
    qv::ctl::vkPressProxy* cmdPrintSelect = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    clsSpread& Spread() { return *m_cSpread; }
    bool Ticked(int row);
    void SetTicked(int row, bool ticked);

    void cmdSelectAll_Click();
    void cmdSelectDiff_Click();
    void cmdPrintAll_Click();
    void cmdPrintSelect_Click();
    void spdWorker_Click(int col, int row);
    void spdWorker_DblClick(int col, int row);

    // Draws the sheets of the ticked workers on the surface and ends the
    // document; false after the printer message when the run failed (the
    // document is then thrown away).
    bool PrintSheets(SheetSurface& surface);

private:
    void LoadWorkers();

    std::unique_ptr<clsSpread> m_cSpread;
    QString m_workNumb;
    QPrinter m_printJob;
};

} // namespace workshop
