#pragma once
// The stock of one depot: the report frame with a pane of its own (the
// depot, part type, code and name filters, the order, the count of parts
// listed). The dispatcher sets the depot before the window is first
// shown, and the window loads then.

#include "reports/DepotReport.h"

class QLabel;

namespace qv::ctl {
class uComboBoxProxy;
class vkEntryProxy;
} // namespace qv::ctl

namespace reports {

class frmRptStock : public DepotReport {
    Q_OBJECT
public:
    explicit frmRptStock(QWidget* parent = nullptr);

    // The depot, part type, code, name and order of the statement.
    static void Conditions(const frmReport& window, ReportStatement& st);

    QLabel* lblDepotName = nullptr;
    qv::ctl::uComboBoxProxy* cboPartType = nullptr;
    qv::ctl::vkEntryProxy* txtPartCode = nullptr;
    qv::ctl::vkEntryProxy* txtPartname = nullptr;
    qv::ctl::uComboBoxProxy* cboOrder = nullptr;
    QLabel* lblCount = nullptr;

protected:
    void LoadDepot() override;
    void AfterRead() override;

private:
};

} // namespace reports
