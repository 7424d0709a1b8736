#pragma once
// The period analyses: one window class for the four members of the
// business-analysis menu (接车业务分析, 配件入库分析, 配件出库分析,
// 维修业务分析), each a row of the members table (AnalysisMember). A member
// counts or sums the records of its source per period (年, 季, 月, 周, 日)
// and per category in a cross table, charts one row of it as bars or a
// pie, or every period as lines (the members that have the trend chart),
// and prints the table through the print preview. Nothing here writes to
// the database.

#include "platform/db/Connection.h"
#include "platform/value/Currency.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class MSChart;
class clsSpread;
class vaSpread;

namespace qdb {
class Recordset;
}

namespace qv::ctl {
class DTPickerProxy;
class XPOptionProxy;
class uComboBoxProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace reports {

// One category kind of a member: its caption in the list, the column of
// the source that holds it, and the dictionary whose entries are the
// table's columns. Where the source names the entry by its ID too, a
// record counts under the entry's present name (one renamed since it was
// written included), and under its own text where it names none.
struct AnalysisCategory {
    const char* caption;
    const char* column;
    const char* dictTable;
    const char* dictField;
    const char* dictFilter;         // appended to the dictionary query; "" for none
    const char* idColumn = nullptr;  // the source's column of the entry's ID
};

struct AnalysisMember {
    const char* name;          // the window's name and tag
    const char* caption;       // window caption and title label
    const char* printTitle;    // centre title of the printed page
    const char* source;        // table or view counted
    const char* dateColumn;    // the date that places a record in a period
    const char* measure;       // "Count(*)" or "Sum(curSum)"
    bool amounts;              // sums of money ("0.00") rather than counts
    bool trendChart;           // offers 线型走势图
    bool plainQueryError;      // reports a failing query text in the plain box
    std::array<AnalysisCategory, 3> categories;
};

// The member of a window name; null for any other name.
const AnalysisMember* FindAnalysisMember(const QString& name);
// Every member, in menu order.
const std::vector<AnalysisMember>& AnalysisMembers();

class frmAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit frmAnalysis(const AnalysisMember& member, QWidget* parent = nullptr);
    ~frmAnalysis() override;

    const AnalysisMember& Member() const { return m_member; }

    void Form_Load();

    // ---- controls, named as the window names them ----
    QLabel* Image2 = nullptr;
    QLabel* lblTitle = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    qv::ctl::DTPickerProxy* dtpBegin = nullptr;
    qv::ctl::DTPickerProxy* dtpEnd = nullptr;
    QLabel* Label3 = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 5> optDatePart{};
    QGroupBox* Frame4 = nullptr;
    std::vector<qv::ctl::XPOptionProxy*> optReportType;   // 柱型图, 饼型图[, 线型走势图]
    vaSpread* fpList = nullptr;
    MSChart* mscRecieve = nullptr;   // the row chart
    MSChart* MSChart1 = nullptr;     // the trend chart; null for a member without one
    QFrame* Frame3 = nullptr;
    QFrame* Frame5 = nullptr;
    qv::ctl::vkPressProxy* cmdSearch = nullptr;
    qv::ctl::vkPressProxy* cmdPreview = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    clsSpread* m_clsSpread = nullptr;
    QString m_sFieldName;
    QString m_sDatePart;
    int m_nUnknownCol = 0;
    int m_nTotalCol = 0;

    // Charts table row intRow in the row chart; nothing for the header row.
    void ShowHoriReport(int intRow);

    void cboType_Click();
    void cmdSearch_Click();
    void cmdClose_Click();
    void cmdPreview_Click();
    void optReportType_Click(int index);
    void m_clsSpread_Click(int col, int row);

    // The grouped statement of a member: category column, period tag
    // ("Year" … "Day"), first and last day ("yyyy-MM-dd") as bound values.
    struct StatStatement {
        QString sql;
        qdb::Params params;
    };
    static StatStatement GetStatSql(const AnalysisMember& member, const QString& fieldName, const QString& datePart,
                                    const QString& beginDate, const QString& endDate);
    // A row chart's column label: header + "共" + v + " 占" + share + "%",
    // the share v ÷ total × 100 rounded half to even at two decimals, a
    // total of 0 taken as 1, numbers in their shortest form; an amount
    // with two decimals, as its cell shows it.
    static QString ChartColumnLabel(const QString& header, double value, double rowTotal);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Resize();
    qv::ComPtr<qdb::Recordset> GetStatData(const QString& fieldName, const QString& datePart, const QString& beginDate,
                                           const QString& endDate);
    // The dictionary entries of the chosen category as the table's header
    // (日期/项目, entries, 未明, 合计); none after the database object's box.
    std::optional<QStringList> ReadColumnHeads();
    void SetSpreadHead(const QStringList& heads);
    void FillSpread(qdb::Recordset& rs);
    void AddSumRow();
    // The table's columns share the grid's width by their texts (a period
    // "2024年第1季", a total, the categories' headings).
    void FitColumns();
    QString CellText(qv::Currency value) const;
    void SetPrintHeader();
    void ShowTrendReport();

    const AnalysisMember& m_member;
    QHash<QString, int> m_columnOf;   // dictionary entry -> its column
    bool m_maximised = false;
};

} // namespace reports
