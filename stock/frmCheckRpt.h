#pragma once
// The stock-take check sheet (盘点校对表) of one depot: every part with a
// ledger row in the depot's open month and a stock row in the depot, its
// book and counted quantity. The store keeper prints the sheet, types the
// counts in, keeps them on the ledger rows (保存草稿) and turns the
// differences into an unaudited surplus bill (type 4) for the counts above
// their book and an unaudited loss bill (type 5) for those below; a bill
// without a line is not made. Stock and ledger change only when those
// bills are audited.
//
// The dispatcher sets DepotId (that loads the sheet), DepotName and Tag.
// Both saves are one unit of work each: all counts or none, the bills
// with every line and their totals or nothing.
//
// A long sheet shows its first screenful at once and reads the rest in
// idle time (or as the user scrolls towards it); saving, the bills, the
// printout and F1 first read every row.

#include "records/RowAsRead.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class clsSpread;
class vaSpread;

namespace masterdata {
class PickListRows;
}

namespace qv::ctl {
class vkPressProxy;
class vkFlagProxy;
class uComboBoxProxy;
} // namespace qv::ctl

namespace stock {

class frmCheckRpt : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int DepotId READ DepotId WRITE setDepotId)
    Q_PROPERTY(QString DepotName READ DepotName WRITE setDepotName)
public:
    // Grid columns by position.
    enum Col {
        ColIdIOS = 1,
        ColIdPart,
        ColShelf,
        ColCode,
        ColName,
        ColProducer,
        ColMake,
        ColModel,
        ColBook,
        ColFact,
        ColTally,
        ColUnit,
        ColChgFlag,
    };

    explicit frmCheckRpt(QWidget* parent = nullptr);
    ~frmCheckRpt() override;

    std::int32_t DepotId() const { return m_depotId; }
    void setDepotId(std::int32_t value);
    QString DepotName() const { return m_depotName; }
    void setDepotName(const QString& value);

    clsSpread& Spread() { return *m_spdQuery; }

    void RefreshList();
    // Reads the rest of the sheet now; ListComplete once every row is in.
    void ReadAll();
    bool ListComplete() const;
    void cboOrder_Click();
    void chkHideZero_Click();
    void chkPrint_Click();
    void m_spdQuery_Change(int col, int row);
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdClose_Click();
    // F1: find a part on the sheet.
    void FindPart();

    // 保存草稿 without its closing message: the marked counts in one unit
    // of work. SaveError after the report of an error, SaveMonthMoved when
    // the depot's month was carried over since the sheet was read (said,
    // and the sheet shows the stored month).
    enum SaveResult { SaveDone, SaveFailed, SaveError, SaveMonthMoved };
    int SaveCounts();
    // Counts typed and not yet saved (a count still in the cell's editor
    // is taken into its cell first).
    bool HasUnsavedCounts();
    // 生成单据 after the question, without the closing message: true when
    // the bills were made, a surplus bill when a count is above its book and
    // a loss bill when one is below (a failure, a book moved since the sheet
    // was read, or no difference at all has shown its message).
    bool ExportBills();
    // The numbers of the depot's stock-take bills not yet audited, which
    // post into its open month whatever their date; said in one box.
    QStringList UnauditedCheckBills() const;
    static void SayUnauditedCheckBills(const QStringList& numbers);

    QLabel* lblTitle = nullptr;
    QLabel* lblRptTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblDepot = nullptr;
    QLabel* lblFiscMonth = nullptr;
    QLabel* lblCount = nullptr;
    qv::ctl::uComboBoxProxy* cboOrder = nullptr;
    qv::ctl::vkFlagProxy* chkHideZero = nullptr;
    qv::ctl::vkFlagProxy* chkPrint = nullptr;
    vaSpread* spdList = nullptr;
    QWidget* fraButtons = nullptr;
    QWidget* fraRight = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdExport = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Closing asks first when counts are typed and not saved.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void PrintCheckList();
    void CreateCheckBills();
    void ReportError(const QString& routine);
    void ShowCount();
    // 保存草稿 with its closing message; true when the counts were saved.
    bool SaveDraft();
    // Before typed counts go: the close question (是 saves the draft first).
    bool MayDropCounts();
    // The depot's open month carried over since the sheet was read (compared
    // now unless compared is set): said, and the sheet read again for the
    // stored month; the counts here, typed or saved, go back over their
    // parts unless the clerk chooses to read them again. True when it had
    // moved on.
    bool MonthMovedOn(bool compared = false);
    // Runs write in one transaction over the depot's open month as the
    // sheet was read: compared first, with the write lock held. 1 written
    // and committed; 0 not (a failure has been shown); MonthMoved carried
    // over meanwhile: nothing written, the caller says it (MonthMovedOn).
    static constexpr int MonthMoved = -1;
    int WriteInMonth(const std::function<std::int32_t()>& write);
    // The sheet's counts, by part: typed and not saved, or saved and apart
    // from the book; and back onto a sheet read again.
    struct TypedCount {
        QString part;   // the part's id, as the sheet holds it
        QString code;
        QString fact;
        QString tally;
        bool typed;     // else saved, and put back only where it differs
    };
    std::vector<TypedCount> TypedCounts();
    void PutCounts(const std::vector<TypedCount>& typed);
    // A row whose book moved since the sheet was read, and the book stored now.
    struct MovedBook {
        std::int32_t row;
        double book;
    };
    // Says the moved books, part by part, and shows them on the sheet.
    void ShowMovedBooks(const std::vector<MovedBook>& moved);
    // Whether a count to be stored (a marked row's) or billed (any row's
    // that differs from its book) is no count the ledger keeps
    // (modCircSQL::CountFits): the first such is said, naming its row and
    // part, and its cell is made current.
    bool CountRefused(bool markedOnly);
    // The same over the rows given (all marked when markedOnly).
    bool CountRefusedIn(const std::vector<std::int32_t>& rows, bool markedOnly);
    // The rows whose book holds a fraction of a piece (an older file's) and
    // whose count differs from it: named, as no bill can take them.
    QStringList FractionalBooks();
    static QString FractionalBooksText(const QStringList& parts);
    // The rows whose count is marked changed, in order.
    std::vector<std::int32_t> ChangedRows() const;

    std::int32_t m_depotId = 0;
    QString m_depotName;
    std::int16_t m_year = 0;
    std::int16_t m_month = 0;
    bool m_loaded = false;
    int m_shownOrder = -1;      // the order and filter the sheet was read by
    int m_shownHideZero = 0;
    bool m_keepingSheet = false;
    // The depot's open month as the sheet read it: the bills go over it.
    records::RowAsRead m_depotRead;
    std::unique_ptr<clsSpread> m_spdQuery;
    std::unique_ptr<masterdata::PickListRows> m_rows;   // gone before the grid it fills
};

} // namespace stock
