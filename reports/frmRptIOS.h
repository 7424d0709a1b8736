#pragma once
// The monthly ledger of one depot: the report frame with a pane of its
// own (the year and month steppers, the note, the depot's open month).
// The dispatcher sets the depot before the window is first shown, and the
// window loads then.

#include "reports/DepotReport.h"

class QLabel;

namespace qv::ctl {
class uLabelProxy;
}

namespace reports {

class UpDown;

class frmRptIOS : public DepotReport {
    Q_OBJECT
public:
    explicit frmRptIOS(QWidget* parent = nullptr);

    void updYear_Change();

    std::int16_t OpenYear() const { return m_openYear; }
    std::int16_t OpenMonth() const { return m_openMonth; }

    // The year, month and depot of the statement.
    static void Conditions(const frmReport& window, ReportStatement& st);

    qv::ctl::uLabelProxy* lblYear = nullptr;
    UpDown* updYear = nullptr;
    qv::ctl::uLabelProxy* lblMonth = nullptr;
    UpDown* updMonth = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblDepotName = nullptr;
    QLabel* lblFiscMonth = nullptr;

protected:
    void LoadDepot() override;

private:
    std::int16_t m_openYear = 0;
    std::int16_t m_openMonth = 0;
};

} // namespace reports
