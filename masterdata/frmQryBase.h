#pragma once
// The one design of the twelve pick lists: a modal window in which the
// user finds a record by typing the start (or, ticked "左右匹配", any part)
// of its code, name, plate or number, and picks it with OK, a double-click,
// Enter or Space. Each member (frmQryOwner, frmQryAuto, ... frmQryPay) is
// a PickMember table row and its public Get…ID function; the base does the
// rest.
//
// Contract of every Get…ID function: the window is always shown (also for
// a single match) unless a pick script answers (PickListHook.h); the text
// and id outputs are always overwritten (an empty text and 0 when nothing
// was chosen); the result is True only for a picked id above 0; every call
// starts from a new window and inherits nothing of an earlier one.
//
// Typed text and start keys reach SQL only as bound LIKE patterns in which
// \ % and _ match themselves (escaped, with ESCAPE '\', only when the text
// holds one of them, so that prefix searches of plain text use the index).

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "masterdata/PickListHook.h"
#include "platform/ui/TitleStripDialog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class clsSpread;
namespace masterdata {
class PickListRows;
}
class vaSpread;

// A LIKE pattern in which the typed text matches itself: \ % and _ are
// escaped for ESCAPE '\'.
QString LikeLiteral(const QString& text);

class QCheckBox;
class QPushButton;

namespace qv::ctl {
class vkEntryProxy;
class vkFlagProxy;
class vkPressProxy;
} // namespace qv::ctl

// Which choices a member lets through: none (every pick), id (only a row
// whose id cell is not 0), row (only a row below the headers), both.
enum class PickGuard { None, Id, Row, IdAndRow };

struct PickColumn {
    QString title{};
    double width = 0;   // grid character units; 0: no designed width
};

// One member's table row.
struct PickMember {
    QString name{};                  // the window's name, also its registry name
    QString title{};                 // lblCaption
    QString select{};                // the SELECT up to its condition
    QString fixedCondition{};        // in force on every query (may be empty)
    QString order{};                 // after the condition (may be empty)
    QStringList searchColumns{};     // matched against the typed text, joined with " or "
    int prefixOnlyColumns = 0;     // the first n search columns match from the start even when ticked
    int idColumn = 1;              // grid column of the returned id
    int textColumn = 2;            // grid column of the returned text
    int makeNameColumn = 0;        // grid columns of the make name and id (0: none)
    int makeIdColumn = 0;
    bool hasStartKey = false;      // Get…ID takes sKey; Down arrow in the search box goes to the grid
                                   // (without: Down and Up there move the grid's row)
    QString startText{};             // what the search box holds when the window loads
    bool rowsAtLoad = true;        // all rows at load; false: rows from the first search on
    PickGuard okGuard = PickGuard::None;
    PickGuard dblClickGuard = PickGuard::None;
    bool gridFirst = true;         // first focus on the grid, else on the search box
    std::vector<PickColumn> columns{};
    std::vector<int> redColumns{};   // fore colour 255 on the whole column
    std::vector<int> hiddenColumns{};
    int frozenColumns = 0;
    double rowHeaderWidth = 0;     // 0: the grid's own
    int editColumn = 0;            // a column made an edit-type column (0: none)
    bool ownControls = false;      // the check box and button of the control libraries (vkFlag, vkPress)
};

class frmQryBase : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    frmQryBase(const PickMember& member, QWidget* parent = nullptr);
    ~frmQryBase() override;

    const PickMember& Member() const { return m_member; }

    // ---- what a call sets before the window loads ----
    void setStartKey(const QString& sKey) { m_sKey = sKey; }
    // A restriction in force on every query of this showing (bound values in params).
    void setRestriction(const QString& condition, const vkStore::Params& params = {});

    // ---- the picked row ----
    QString Name() const { return m_sName; }
    std::int32_t ID() const { return m_nID; }
    bool OK() const { return m_bOK; }
    QString MakeName() const { return m_sMakeName; }
    std::int32_t MakeId() const { return m_nMakeId; }

    // ---- controls ----
    qv::ctl::vkEntryProxy* txtIndex() const { return m_txtIndex; }
    // The check box "左右匹配" and the button "确定(&O)" as the user sees them.
    QWidget* chkMatch() const;
    bool MatchTicked() const;
    vaSpread* spdList() const { return m_spd; }
    clsSpread& Spread() const { return *m_spdList; }
    QWidget* cmdOK() const;

    // ---- handlers ----
    void Form_Load();
    void Form_Activate();
    // Shows the first screenful of the query's rows at once; the rest
    // follows in idle time or as the grid is scrolled (PickListRows.h).
    void LoadList(const QString& condition, const vkStore::Params& params = {});
    // Reads the rest of the current query's rows now.
    void LoadRest();
    // True once the grid holds every row of the current query.
    bool ListComplete() const;
    // The statement of the list with the condition (empty: the load's list).
    QString ListSql(const QString& condition) const;
    // The search condition of the typed text; its patterns are appended to
    // params as bound values.
    QString SearchCondition(vkStore::Params& params) const;
    void PickRow();
    void txtIndex_Change();
    void chkMatch_Click();
    void txtIndex_KeyDown(int& keyCode, int& shift);
    void spdList_KeyDown(int& keyCode, int shift);
    void m_spdList_DblClick(int col, int row);
    void cmdOK_Click();

    // Shows the member's window modally (or asks the pick script) and
    // returns what was picked. make builds the window with the call's
    // restriction; the start key is the call's.
    static masterdata::PickAnswer Run(const masterdata::PickCall& call,
                                      const std::function<std::unique_ptr<frmQryBase>()>& make);
    // Run for the members whose function has a text and an id output.
    static bool Pick(const masterdata::PickCall& call, const std::function<std::unique_ptr<frmQryBase>()>& make,
                     QString& text, std::int32_t& id);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpGrid();
    bool Allowed(PickGuard guard, int row) const;
    double CurrentId() const;

    const PickMember& m_member;
    QLabel* m_label1 = nullptr;
    qv::ctl::vkEntryProxy* m_txtIndex = nullptr;
    // The platform's check box and button, or those of the control
    // libraries on the member that uses them.
    QCheckBox* m_chkPlain = nullptr;
    qv::ctl::vkFlagProxy* m_chkFlag = nullptr;
    QPushButton* m_cmdPlain = nullptr;
    qv::ctl::vkPressProxy* m_cmdPress = nullptr;
    vaSpread* m_spd = nullptr;
    std::unique_ptr<clsSpread> m_spdList;
    std::unique_ptr<masterdata::PickListRows> m_rows;

    QString m_restriction;
    vkStore::Params m_restrictionParams;
    QString m_sKey;
    QString m_sName;
    std::int32_t m_nID = 0;
    bool m_bOK = false;
    QString m_sMakeName;
    std::int32_t m_nMakeId = 0;
    bool m_activated = false;   // the start key goes in once per showing
};
