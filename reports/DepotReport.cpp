#include "reports/DepotReport.h"

#include "controls/proxies/Controls.h"
#include "stock/modCircJob.h"

#include <QFrame>

namespace reports {

DepotReport::DepotReport(const QString& name, QWidget* parent) : frmReport(*FindReportMember(name), parent) {
    // The pane is the member's own: no options, no condition frames.
    for (int i = 0; i < 2; ++i) {
        optCondition[i]->setVisible(false);
        famCondition[i]->hide();
    }
}

void DepotReport::setDepotId(std::int32_t id) {
    m_depotId = id;
    m_depotSet = true;
}

void DepotReport::Form_Load() {
    m_loaded = true;
    frmReport::Form_Load();
    LoadDepot();
}

void DepotReport::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        // Shown without the dispatcher (drawn for review): the default depot.
        if (!m_depotSet) m_depotId = modCircJob::GetDefaultDepot(m_depotName);
        Form_Load();
    }
    frmReport::showEvent(event);
}

} // namespace reports
