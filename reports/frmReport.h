#pragma once
// The query report window: a condition pane on the left (a date range or
// text filters), the result grid on the right, a splitter between them, a
// button bar at the bottom and the title with its banner at the top. Every
// report of the menu 查询统计 is this window with its member's parameters
// (ReportMembers.h). It reads the database and writes nothing. A query
// shows its first screenful at once and reads the rest in idle time
// (masterdata/PickListRows.h), so that years of rows never freeze the
// window; the member's work over all rows (a totals row, joined cells)
// follows once the read has ended, and a preview reads the rest first.

#include "reports/ColumnSums.h"
#include "reports/ReportMembers.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class vaSpread;
namespace masterdata {
class PickListRows;
}

namespace qv::com {
class HostedControl;
}
namespace qv::ctl {
class DTPickerProxy;
class XPOptionProxy;
class vkPressProxy;
class vkTypeListBoxProxy;
} // namespace qv::ctl

namespace reports {

class frmReport : public QWidget {
    Q_OBJECT
public:
    frmReport(const ReportMember& member, QWidget* parent = nullptr);
    ~frmReport() override;

    void Form_Load();
    const ReportMember& member() const { return m_member; }

    // The statement the query would send now.
    ReportStatement BuildStatement() const;
    // Runs the statement and fills the grid; the number of records shown
    // so far, all of them when they fit in the first screenful (0 when the
    // statement failed; -1 for a member with a failure box of its own).
    std::int32_t QueryReport();
    // Reads the rest of the query's rows now; true once every one is in.
    void ReadAll();
    bool ReadComplete() const;
    void EnablePrint(bool on);
    void ArrangePanes(std::int32_t position);

    void cmdSearch_Click();
    void cmdPreview_Click();
    void cmdClose_Click();
    void cmdReset_Click();
    void optCondition_Click(int index);
    // The splitter drag; x in twips from the handle's left edge.
    void imgSplitter_MouseDown(int button, int shift, int x, int y);
    void imgSplitter_MouseMove(int button, int shift, int x, int y);
    void imgSplitter_MouseUp(int button, int shift, int x, int y);

    // Joins the first joinedCols cells of each run of rows with the same
    // text in column 1 into one cell per column.
    static void MergeBillCells(clsSpread& spread, std::int32_t joinedCols);
    // Appends the row "总计：" with the sum of column 6 above it.
    static void AddTotalRow(clsSpread& spread, const ColumnSums& sums);
    // Appends the row "总计：" with the sums of the columns first to last
    // above it: each value added as money as its cell shows it (a number
    // column to its decimals, a plain one to four), so the row is the sum
    // of the cells above it.
    static void AddTotals(clsSpread& spread, const ColumnSums& sums, std::int32_t first, std::int32_t last);

    // The filter box (or user combo) by its control name; null when none.
    qv::com::HostedControl* Filter(const QString& control) const;
    QString FilterText(const QString& control) const;

    std::unique_ptr<clsSpread> m_spdResult;

    QLabel* Image2 = nullptr;
    QLabel* lblTitle = nullptr;
    QFrame* picSearch = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 2> optCondition{};
    std::array<QFrame*, 2> famCondition{};
    qv::ctl::DTPickerProxy* dtpBegin = nullptr;
    QLabel* Label2 = nullptr;
    qv::ctl::DTPickerProxy* dtpEnd = nullptr;
    qv::ctl::vkTypeListBoxProxy* cboUser = nullptr;   // the user list, when the member has one
    qv::ctl::vkPressProxy* cmdReset = nullptr;
    QLabel* imgSplitter = nullptr;
    QFrame* picMove = nullptr;
    vaSpread* spdReport = nullptr;
    QFrame* Frame3 = nullptr;   // button bar
    QWidget* Frame1 = nullptr;  // the buttons' frame in it
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // Once every row of a query is in the grid and the member's work on them is done.
    virtual void AfterRead() {}
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitReport();
    void RowsRead();
    // Empty sums over the member's columns, each adding as its column shows.
    ColumnSums ShownSums() const;
    void Form_Resize();
    int widthTwips() const;
    int heightTwips() const;

    const ReportMember& m_member;
    std::vector<std::pair<QString, qv::com::HostedControl*>> m_filters;
    bool m_shown = false;
    std::unique_ptr<masterdata::PickListRows> m_rows;
    std::int32_t m_readCount = 0;   // records of the last query once all are read
    ColumnSums m_sums;              // the last query's number columns as shown
};

// The window of a member, loaded (the factory of every report window).
QWidget* NewReportWindow(const ReportMember& member, QWidget* parent);

} // namespace reports
