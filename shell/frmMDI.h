#pragma once
// The main window: the program's one top-level window and the workspace of
// every business window. Menu bar, a toolbar of eight command buttons, a
// status strip with the current user and the stock alarm label, a narrow
// left strip and a background picture chosen by the screen size. Menu and
// toolbar handlers pass a window name or number to the dispatcher; help,
// about, calculator, password change and exit are its own.
//
// Closing it (close box, "退出", the session ending) is refused while a
// business window is open and asks the exit question otherwise; when it
// closes it releases the database object.

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace qv::ctl {
class vkPressProxy;
class uLabelProxy;
} // namespace qv::ctl

namespace shell {

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The main window while it exists; null before start-up shows it and
    // after it has closed.
    static frmMDI* current();

    QMdiArea* Workspace() const { return m_workspace; }
    // Places a business window in the workspace (it is deleted when closed).
    QMdiSubWindow* AddChild(QWidget* window);

    // The load: background picture, current-user label, stock alarm.
    // Errors reach the caller (start-up reports them).
    void Form_Load();

    // 1 for a screen of 800 × 600 or smaller (exactly 600 high or 800 wide
    // always counts as small), 2 for a larger one.
    static int BackgroundIndex(int widthPixels, int heightPixels);
    // The alarm check: true when the alarm switch is on and some part's
    // stock in some depot lies outside its minimum and maximum.
    static bool CheckStockAlarm();

    // The calculators looked for on this machine, in order.
    static QStringList CalculatorPrograms();

    QLabel* lblSysUser() const { return m_lblSysUser; }
    qv::ctl::uLabelProxy* lblAlarn() const { return m_lblAlarn; }
    qv::ctl::vkPressProxy* ToolButton(int position) const;   // 1..8
    int BackgroundPicture() const { return m_background; }

    // Menu entry handlers that are not dispatcher calls.
    void MnuSysHelp_Click();
    void MnuHelp_Click();
    void mnuCalcTool_Click();
    void mnuChangPassword_Click();
    void mnuExit_Click();
    void lblAlarn_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusStrip();
    void BuildLeftStrip();
    void PlaceAlarmLabel();
    void UpdateBackground();
    void FillWindowList();

    QMdiArea* m_workspace = nullptr;
    QWidget* m_picture1 = nullptr;
    QWidget* m_picture2 = nullptr;
    QWidget* m_picture3 = nullptr;
    QLabel* m_lblSysUser = nullptr;
    qv::ctl::uLabelProxy* m_lblAlarn = nullptr;
    QMenu* m_mnuWindows = nullptr;
    QList<qv::ctl::vkPressProxy*> m_toolButtons;
    int m_background = 0;
};

} // namespace shell
