#pragma once
// The dispatch window: one repair order at a time, its reception and
// vehicle data and the workers dispatched to each of its labour items.
// From here the foreman edits an item's workers, removes one worker,
// prints dispatch sheets, completes the order (20 -> 30, once the credited
// hours cover the hours to dispatch) or sends it back to repair (30 -> 20).

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class vkPressProxy;
}
namespace records {
class RowAsRead;
class clsWorkMain;
}

namespace workshop {

class frmAssignEdit;
class frmPrtAssi;

class frmAssignWorker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int WorkMainID READ WorkMainID WRITE setWorkMainID)
public:
    explicit frmAssignWorker(QWidget* parent = nullptr);
    ~frmAssignWorker() override;

    std::int32_t WorkMainID() const { return m_workMainId; }
    void setWorkMainID(std::int32_t value);
    // The order number shown; "No." for an empty window.
    QString WorkNumb() const;

    // The editor is shown modally through this (tests drive it here); by
    // default its exec().
    using EditorShow = std::function<void(frmAssignEdit& editor)>;
    static void SetEditorShow(EditorShow show);

    // The dispatch-sheet dialog as cmdPrint shows it: paper set on its job,
    // the order's workers listed; null without a printer (after the notice).
    std::unique_ptr<frmPrtAssi> PreparePrintDialog();

    // The dispatch-complete test of an order: the hours credited on its
    // stored lines cover its hours to dispatch (after the message when they
    // do not).
    static bool IsDispatchComplete(std::int32_t workMainId);

    QLabel* lblTitle = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* fraAccept = nullptr;
    QGroupBox* fraAuto = nullptr;
    QLabel* lblWorkNumb = nullptr;
    QLabel* lblBeginTime = nullptr;
    QLabel* lblEndTime = nullptr;
    QLabel* lblRepaType = nullptr;
    QLabel* lblAccepter = nullptr;
    QLabel* lblClieName = nullptr;
    QLabel* lblClieType = nullptr;
    QLabel* lblPhone = nullptr;
    QLabel* lblLicense = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblModelYear = nullptr;
    QLabel* lblVin = nullptr;
    QLabel* lblEngine = nullptr;
    QLabel* lblColor = nullptr;
    vaSpread* spdAssign = nullptr;
    QWidget* fraBar = nullptr;
    QWidget* fraButtons = nullptr;
    qv::ctl::vkPressProxy* cmdOpen = nullptr;
    qv::ctl::vkPressProxy* cmdEdit = nullptr;
    qv::ctl::vkPressProxy* cmdDelete = nullptr;
    qv::ctl::vkPressProxy* cmdFinish = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    clsSpread& Spread() { return *m_cSpread; }

    void cmdOpen_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdFinish_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void spdAssign_DblClick(int col, int row);

    // The designed size: what the main window's workspace opens it with.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowOrder();
    void ClearOrder();
    void LoadOrderHeader();
    void LoadAssignGrid(std::int32_t workMainId);
    void MergeItemCells();
    void EditAssignment();
    // Completion (to 30, finish dates today) or rework (to 20, dates
    // cleared) as one unit of work; false after "竣工操作失败。".
    bool ChangeStatus(std::int32_t from, std::int32_t to);
    // Before a command asks anything: the order as stored now allows it
    // (asShown: the whole order as this window read it, for completion and
    // rework; else a status whose workers' hours may change). When not, the
    // box naming the stored state and the stored order shown; false.
    bool OrderAllows(bool asShown);
    // A refusal said, and the order shown as stored with its buttons.
    void Refused(const records::RowAsRead& read);
    // The order's lines and workers as stored now, one text per grid row;
    // none when unreadable (the database object has said why).
    static std::optional<QStringList> StoredLines(std::int32_t workMainId);
    // Before a command acts on the grid: the lines and workers stored are
    // those shown. When not, the box and the stored lines shown; false.
    bool LinesAsShown();

    std::unique_ptr<clsSpread> m_cSpread;
    std::unique_ptr<records::clsWorkMain> m_order;
    std::int32_t m_workMainId = 0;
    // What the grid was filled from (StoredLines).
    QStringList m_linesShown;
};

} // namespace workshop
