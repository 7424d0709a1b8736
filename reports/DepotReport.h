#pragma once
// A report window bound to one depot (the depot stock, the monthly
// ledger): the dispatcher asks for the depot, sets DepotId and DepotName
// and shows the window, which loads then, once, with that depot.

#include "reports/frmReport.h"

namespace reports {

class DepotReport : public frmReport {
    Q_OBJECT
    Q_PROPERTY(int DepotId READ DepotId WRITE setDepotId)
    Q_PROPERTY(QString DepotName READ DepotName WRITE setDepotName)
public:
    DepotReport(const QString& name, QWidget* parent);

    // The frame's load, then the member's own with the depot.
    void Form_Load();

    std::int32_t DepotId() const { return m_depotId; }
    void setDepotId(std::int32_t id);
    QString DepotName() const { return m_depotName; }
    void setDepotName(const QString& name) { m_depotName = name; }

protected:
    virtual void LoadDepot() = 0;
    void showEvent(QShowEvent* event) override;

    std::int32_t m_depotId = 0;
    QString m_depotName;

private:
    bool m_loaded = false;
    bool m_depotSet = false;
};

} // namespace reports
