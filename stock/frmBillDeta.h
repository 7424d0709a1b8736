#pragma once
// The lines of one stock bill: a grid laid out from the bill's type, part
// pick by code, quantities and prices with row amount and tax, totals,
// save of the lines and the header's sums as one unit of work, audit,
// find, the stock card of the current part, and the printed bill with
// its preview. Opened modally by the bill list: BillStyle first, then
// IdBill, which loads the bill.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/value/Currency.h"
#include "records/RowAsRead.h"

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class clsSpread;
class vaSpread;

namespace grid {
class clsSpdFace;
}

class frmBillDeta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint32 BillStyle READ BillStyle WRITE setBillStyle)
    Q_PROPERTY(qint32 IdBill READ IdBill WRITE setIdBill)
    Q_PROPERTY(qint32 TranType READ TranType WRITE setTranType)

public:
    explicit frmBillDeta(QWidget* parent = nullptr);
    ~frmBillDeta() override;

    std::int32_t BillStyle() const { return m_billStyle; }
    void setBillStyle(std::int32_t value) { m_billStyle = value; }
    // Setting it loads the bill.
    std::int32_t IdBill() const { return m_idBill; }
    void setIdBill(std::int32_t value);
    // Setting it also chooses the part finder's scheme.
    std::int32_t TranType() const { return m_tranType; }
    void setTranType(std::int32_t value);
    std::int32_t Scheme() const { return m_scheme; }

    // Amount and tax cells of one row.
    void CalcRowFee(std::int32_t row);
    // Row 0 recomputes only the totals.
    void RecalcTotals(std::int32_t row);
    // The sum of the rows' costs (quantity × cost price), each to the cent.
    qv::Currency CostTotal();
    // Whether a line of the bill as stored holds a fraction of a piece.
    bool KeptFraction();
    // Runs the command of a code (2 print, 3 save, 4 audit, 5 find, 7 stock
    // card, 10 close) when its button is enabled.
    void DoCommand(int code);
    // F2…F10, Ctrl+F; any other key does nothing.
    void Form_KeyDown(int keyCode, int shift);
    // Builds the printed bill and prints it, or shows it in the preview.
    bool PrintBill(bool printDirect, bool printGrid, bool printBorder);
    // The printed bill's grid as the last print built it.
    clsSpread& PrintSpread() { return *m_cPrint; }
    grid::clsSpdFace& DetaFace() { return *m_cDetaFace; }
    // The amount and tax totals shown.
    qv::Currency SumA() const { return m_sumA; }
    qv::Currency SumB() const { return m_sumB; }
    bool ReadOnlyBill() const { return m_readOnly; }
    // False when the bill's lines could not be loaded: the window then
    // neither saves, audits nor prints it.
    bool Loaded() const { return m_loaded; }

    // Handlers.
    void m_cDetaFace_Change(int nCol, int nRow);
    void m_cDetaFace_DataCheckEx(bool& bDataIsError);
    void m_cDetaFace_LeaveCell(int nCol, int nRow, int nNewCol, int nNewRow, bool& bCancel);
    void m_cDetaFace_LeaveRow(int nRow, int nNewRow);
    void m_cDetaFace_UpdateRowData(int nRow, int nSaveMode, int& nId, bool& bFailed);
    void tbrDetail_ButtonClick(QAction* button);
    void tbrDetail_ButtonMenuClick(const QString& key);

    // ---- controls ----
    QLabel* lblTitle = nullptr;
    QLabel* lblSelfPrompt = nullptr;
    QLabel* lblSelfName = nullptr;
    QLabel* lblBuddPrompt = nullptr;
    QLabel* lblBuddName = nullptr;
    QLabel* lblBill[7] = {};   // 1..6
    QLabel* lblYear = nullptr;
    QLabel* lblMonth = nullptr;
    QLabel* lblDay = nullptr;
    QLabel* lblSeqWater = nullptr;
    QLabel* lblItemSum = nullptr;
    QLabel* lblItemUnit = nullptr;   // the 项 after the count
    QLabel* lblSumA = nullptr;
    QLabel* lblSumB = nullptr;
    QLabel* lblRed = nullptr;
    QLabel* lblFooter = nullptr;
    QLabel* imgAudited = nullptr;
    QWidget* picCard = nullptr;
    QLabel* lblCardTitle = nullptr;
    QLabel* lblCardContent = nullptr;
    QLineEdit* txtPrompt = nullptr;
    QToolBar* tbrDetail = nullptr;
    vaSpread* spdDeta = nullptr;
    vaSpread* spdPrint = nullptr;

    // The toolbar's buttons and button-menu entries.
    QAction* btnPrint = nullptr;
    QAction* btnSave = nullptr;
    QAction* btnAudit = nullptr;
    QAction* btnFind = nullptr;
    QAction* btnInsert = nullptr;
    QAction* btnDelete = nullptr;
    QAction* btnStock = nullptr;
    QAction* btnPart = nullptr;
    QAction* btnExit = nullptr;
    QAction* mnuPreview = nullptr;
    QAction* mnuAddPart = nullptr;

    // Closing asks first when lines are unsaved.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The bill and its lines as stored; keepTyped: the lines typed here
    // and not saved stay over them (a clash the clerk kept).
    void LoadBill(bool keepTyped = false);
    // Within a save: every stored line takes the number the grid shows.
    bool StoreLineNumbers();
    void SetUpGrid();
    void ShowTotals(std::int32_t count, qv::Currency sumA, qv::Currency sumB);
    bool PickRowPart(int row);
    // The first row in use whose amount, tax or cost leaves money's range,
    // or whose amounts take the bill's totals beyond it; 0 when all fit.
    std::int32_t RowBeyondMoney();
    void RefuseBeyondMoney(std::int32_t row, std::int32_t col);
    bool IsPartInGrid(std::int32_t partId);
    // The lines and the header's sums in one transaction; false when
    // anything failed (the grid then still shows what is unsaved).
    bool SaveBill();
    // Writes the lines (and what write adds) in one transaction over the
    // bill's header as this window read it: audited, deleted or changed
    // since, nothing is written and the clerk is told.
    bool WriteOverBill(const std::function<bool()>& write);
    void AuditBill();
    void DropEntryRow();
    void ShowMovedValues();
    void PlaceItemCount();
    void FindPart();
    void ShowPartCard(int row);
    void SetCardShown(bool shown);
    void CommitEdit();
    bool HasUnsavedLines() const;
    void FocusFirstCell();
    void PlaceBuddName();
    // The print grid with pages of `perPage` lines each (0: one page).
    void BuildPrintGrid(int perPage);
    void SetTotalRow(int row, const QString& caption, qv::Currency sum12, qv::Currency sum14, qv::Currency sum17);
    void SetFooterRow(int row);

    std::unique_ptr<grid::clsSpdFace> m_cDetaFace;
    std::unique_ptr<clsSpread> m_cPrint;
    std::int32_t m_billStyle = 0;
    std::int32_t m_idBill = 0;
    std::int32_t m_tranType = 0;
    std::int32_t m_scheme = 0;
    std::int32_t m_depotId = 0;
    std::int32_t m_buddId = 0;   // the counter-party: a return's repair order
    double m_taxRate = 0;
    bool m_readOnly = false;
    bool m_loaded = false;
    bool m_isRed = false;
    bool m_isTax = false;
    QString m_entryCode;
    // The cell being edited and the text it had before.
    std::int32_t m_editRow = 0;
    std::int32_t m_editCol = 0;
    QString m_editText;
    QString m_lineTable;
    qv::Currency m_sumA;
    qv::Currency m_sumB;
    bool m_writeFailed = false;
    records::RowAsRead m_billRead;
};
