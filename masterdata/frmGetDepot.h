#pragma once
// The depot chooser: which depot a depot-bound window is to work on, with
// the chosen depot's open accounting month beside it. The dispatcher asks
// it (frmCommon::SetDepotChooser, set at program start) before the
// stock-take sheet, the month-end carry-over, the stock structure set-up
// and the two stock reports. A workshop with a single depot is never
// asked.

#include "platform/ui/TitleStripDialog.h"

#include <QString>
#include <cstdint>

class QLabel;

namespace qv::ctl {
class uComboBoxProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmGetDepot : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmGetDepot(QWidget* parent = nullptr);

    // The chosen depot's ID, its name in sDepot; -1 when the user closed the
    // window any way but 确定, or the depots could not be read. One depot:
    // that depot at once, without a window.
    static std::int32_t GetDepotID(QString& sDepot);

    qv::ctl::uComboBoxProxy* cboDepot() const { return m_cboDepot; }
    QLabel* lblFiscMonth() const { return m_lblFiscMonth; }
    qv::ctl::vkPressProxy* cmdOK() const { return m_cmdOK; }
    qv::ctl::vkPressProxy* cmdCancel() const { return m_cmdCancel; }
    std::int32_t DepotId() const { return m_nDepotId; }
    QString Depot() const { return m_sDepot; }

    void Form_Load();
    void cboDepot_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    // True when the depot table holds exactly one depot (its id and name).
    static bool GetSingleDepot(std::int32_t& id, QString& name, bool& failed);

    qv::ctl::uComboBoxProxy* m_cboDepot = nullptr;
    QLabel* m_lblFiscMonth = nullptr;
    qv::ctl::vkPressProxy* m_cmdOK = nullptr;
    qv::ctl::vkPressProxy* m_cmdCancel = nullptr;
    std::int32_t m_nDepotId = -1;
    QString m_sDepot;
    bool m_accepted = false;
};
