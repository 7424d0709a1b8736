#pragma once
// The month-end wizard (库房月末结转) of one depot: the user confirms the
// month's business is done, proves who he is with his login password,
// picks the target month, sees the open month's unaudited bills per type,
// then carries the depot's ledger into the target month and moves its
// open month. Steps run forward only; 关闭 closes at any step.
//
// The dispatcher sets DepotId (that loads the wizard), DepotName and Tag
// and shows the window free-standing. Handing the open window another
// depot starts the wizard over for that depot with its own open month.

#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <QString>
#include <cstdint>

class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;

namespace qv::ctl {
class vkEntryProxy;
class vkPressProxy;
class XPOptionProxy;
} // namespace qv::ctl

namespace stock {

class frmMonthCheck : public qv::ui::TitleStripDialog {
    Q_OBJECT
    Q_PROPERTY(int DepotId READ DepotId WRITE setDepotId)
    Q_PROPERTY(QString DepotName READ DepotName WRITE setDepotName)
public:
    explicit frmMonthCheck(QWidget* parent = nullptr);
    ~frmMonthCheck() override;

    std::int32_t DepotId() const { return m_depotId; }
    void setDepotId(std::int32_t value);
    QString DepotName() const { return m_depotName; }
    void setDepotName(const QString& value);

    // The open period the wizard works on, and its current step (1..3).
    std::int16_t OpenYear() const { return m_year; }
    std::int16_t OpenMonth() const { return m_month; }
    int Step() const { return m_step; }

    void optAnswer_Click(int index);
    void cmdStart_Click();
    void cmdClose_Click();

    QLabel* lblDepotName = nullptr;
    QLabel* lblDesc = nullptr;
    QLabel* lblInit[3] = {};
    QLabel* lblStep[4] = {};   // steps 1..4 at 0..3
    QWidget* picSettle[3] = {};
    QLabel* lblRegist = nullptr;
    qv::ctl::XPOptionProxy* optAnswer[2] = {};
    QLabel* Label3 = nullptr;
    qv::ctl::vkEntryProxy* txtPswd = nullptr;
    QDateEdit* dtpSettle = nullptr;
    QGroupBox* fraBills = nullptr;
    QLabel* lblIn = nullptr;
    QLabel* lblSaleOut = nullptr;
    QLabel* lblRepaOut = nullptr;
    QLabel* lblRepaBack = nullptr;
    QLabel* lblChkIn = nullptr;
    QLabel* lblChkOut = nullptr;
    QLabel* lblMove = nullptr;
    QLabel* lblWarn = nullptr;
    QProgressBar* pbrSettle = nullptr;
    QLabel* lblSettle = nullptr;
    qv::ctl::vkPressProxy* cmdStart = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    // Step 1 as the window opens: 否 selected, no password box, start disabled.
    void StartOver();
    void ShowStep(int n);
    void CheckBills();
    void StartCarryOver();
    void RunCarryOver();
    // The open month carried over elsewhere since the wizard read it: said,
    // and the wizard starts over on the stored month. True when it had.
    bool MonthMovedOn();

    std::int32_t m_depotId = 0;
    QString m_depotName;
    std::int16_t m_year = 0;
    std::int16_t m_month = 0;
    int m_step = 1;
    // The depot's open month as read: the carry-over goes over it.
    records::RowAsRead m_depotRead;
};

} // namespace stock
