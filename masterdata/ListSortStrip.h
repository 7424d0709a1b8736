#pragma once
// The sort-and-search strip of the generic list windows: the "排序：" list
// of the grid's visible columns, the two arrows (the visible one offers the
// other direction), the search box with "只左匹配" and the "搜" button.
// It works on the grid only: the rows are sorted and searched as shown,
// never through SQL. The owner says how many rows are listed (from row 1).

#include <QObject>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;
class clsSpread;

namespace qv::ctl {
class uComboBoxProxy;
class vkEntryProxy;
class vkFlagProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace masterdata {

class ListSortStrip : public QObject {
    Q_OBJECT
public:
    // Places the controls on parent from (left, top), in twips.
    ListSortStrip(QWidget* parent, int leftTwips, int topTwips);

    // beforeUse, when given, runs before a sort or search (a list read in
    // idle time reads its rest there).
    void Attach(clsSpread* spread, std::function<int()> listedRows, std::function<void()> beforeUse = {});
    // One entry per grid column 2..MaxCols: its header text, the column as item data.
    void FillSortList();
    // 1 ascending, 2 descending.
    void SortList(int direction);
    void cmdSearch_Click();

    QLabel* Label1 = nullptr;
    qv::ctl::uComboBoxProxy* cboSort = nullptr;
    QToolButton* imgUp = nullptr;
    QToolButton* imgDown = nullptr;
    qv::ctl::vkEntryProxy* txtContent = nullptr;
    qv::ctl::vkFlagProxy* chkMatch = nullptr;
    qv::ctl::vkPressProxy* cmdSearch = nullptr;

private:
    clsSpread* m_spread = nullptr;
    std::function<int()> m_listedRows;
    std::function<void()> m_beforeUse;
};

} // namespace masterdata
