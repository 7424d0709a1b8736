#pragma once
// clsSpread: the one programming interface of the windows to a spreadsheet
// grid (vaSpread). An owner creates the wrapper, binds its grid with Attach
// and listens to the wrapper's events, never to the grid's own.
//
// Addressing: rows and columns count from 1; row 0 is the column-header row,
// column 0 the row-header column; -1 stands for every row or column. A
// member that addresses cells leaves them as the grid's current cell.
//
// The wrapper shows no message and catches nothing: a failure (no grid
// bound, a value the grid refuses, a number that does not fit its 16- or
// 32-bit target) stops the member with a qv::ValueError; steps already
// done stay done.
//
// Types follow the system's: Long std::int32_t, Integer std::int16_t,
// except that every row number and count is 32-bit (a bill may hold more
// than 32,767 lines); colours 32-bit &HBBGGRR values (the top bit set names a system colour).

#include "platform/value/Currency.h"
#include "platform/value/Variant.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class vaSpread;

namespace qdb {
class Recordset;
class TextBlock;
}

class clsSpread : public QObject {
    Q_OBJECT

public:
    explicit clsSpread(QObject* parent = nullptr);
    ~clsSpread() override;

    // ---- printing switches ----
    void setPrintGrid(bool value);
    void setPrintBorder(bool value);

    // ---- settings ----
    // The grid has no data binding; nothing in the system sets a source.
    void setDataSource(QObject* source);
    std::int16_t TabIndex() const { return m_tabIndex; }
    void setTabIndex(std::int16_t value);
    std::int16_t ColHeadersUserSortIndex() const { return m_colHeadersUserSortIndex; }
    void setColHeadersUserSortIndex(std::int16_t value);
    std::int32_t ColUserSortIndicator() const { return m_colUserSortIndicator; }
    void setColUserSortIndicator(std::int32_t value);
    std::int32_t UserColAction() const { return m_userColAction; }
    void setUserColAction(std::int32_t value);
    std::int32_t UserColActionSort() const { return m_userColAction; }
    void setUserColActionSort(std::int32_t value);
    void setCanNotAddRow(bool value) { m_canNotAddRow = value; }

    // ---- binding ----
    // Binds the grid (a grid bound before is dropped) as the source of the events.
    void Attach(vaSpread* spdX);
    vaSpread* spdMain() const;

    // ---- current cell, counts, stored state ----
    void setCol(std::int32_t value);
    void setRow(std::int32_t value);
    // The current cell's value as text; the let writes every addressed cell.
    QString Value() const;
    void setValue(const qv::Variant& value);
    std::int32_t MaxRows() const;
    void setMaxRows(std::int32_t value);
    std::int32_t MaxCols() const;
    void setMaxCols(std::int32_t value);
    std::int32_t EffeMaxRow() const { return m_effeMaxRow; }
    void setRowLimit(std::int32_t value) { m_rowLimit = value; }
    std::int32_t GrayAreaBackColor() const;
    void setGrayAreaBackColor(std::int32_t value);
    std::int32_t FocuBackColor() const { return m_focuBackColor; }
    void setFocuBackColor(std::int32_t value) { m_focuBackColor = value; }
    std::int16_t RowHeadersAutoTextIndex() const { return m_rowHeadersAutoTextIndex; }
    void setRowHeadersAutoTextIndex(std::int16_t value);
    void setEffeCol(std::int32_t value) { m_effeCol = value; }
    void setColsFrozen(std::int32_t value);
    // 1 and 3 browse whole rows read-only, 2 edits; any other value is only stored.
    std::int32_t OperateMode() const { return m_operateMode; }
    void setOperateMode(std::int32_t value);

    // ---- layout and loading ----
    void SetSpd(std::int16_t nFontSize, bool bIsAutoRowHeight);
    // Row height at least 10, "宋体" at least 9 points, bold as given, protection on.
    void LaySpd(double nRowHeight, std::int16_t nFontSize, bool bFontBold);
    void SetFont(std::int32_t nRow, std::int32_t nCol, const QString& sFontName, float nFontSize, bool bIsBold,
                 bool bIsItalic, bool bIsStrikethru, bool bIsUnderline);
    // The whole record set as one block from (nStartRow, nStartCol), growing
    // the counts to fit (never shrinking them); an empty set changes nothing.
    // Programmatic: raises no Change.
    void ClipRecordSet(qdb::Recordset* recClip, std::int32_t nStartRow, std::int32_t nStartCol);
    // The same for rows already read as texts (rows × columns of them, row
    // after row), which the cells take over.
    void ClipTexts(std::vector<QString>&& texts, std::int32_t rows, std::int32_t columns, std::int32_t nStartRow,
                   std::int32_t nStartCol);
    // The same for a block of rows read for a list: the cells show its texts
    // where they stand.
    void ClipTexts(qdb::TextBlock&& block, std::int32_t nStartRow, std::int32_t nStartCol);

    // ---- current cell ----
    std::int32_t NowRow() const;
    std::int32_t NowCol() const;
    void GotoRow(std::int32_t nRow);
    void GotoCell(std::int32_t nRow, std::int32_t nCol);
    // Empties the text of the block (0 as end row or column: the last one);
    // cell types and formats stay, formulas only go with bClearFormula.
    void ClearData(bool bAll, std::int32_t nStartRow, std::int32_t nStartCol, std::int32_t nEndRow,
                   std::int32_t nEndCol, bool bClearFormula);

    // ---- cell values ----
    // A negative row writes the header (row 0); a Boolean ticks or clears a check box.
    void SetValue(std::int32_t nRow, std::int32_t nCol, const qv::Variant& nValue);
    // A button cell's caption, any other cell's text; row 0 is the header.
    void SetText(std::int32_t nRow, std::int32_t nCol, const QString& sText);
    // Only a formula the grid accepts is set; otherwise nothing changes.
    void SetFormula(std::int32_t nRow, std::int32_t nCol, const QString& sFormula);
    // "" for a negative row or column, without touching the grid.
    QString GetText(std::int32_t nRow, std::int32_t nCol);
    // The leading number of the value text (qv::Val); 0 for a negative row.
    double GetDouble(std::int32_t nRow, std::int32_t nCol);
    // The figure a cell holds, read as a figure typed into it is read
    // (qv::FigureValue): 0 for an empty cell, none for a text that is no
    // number, whatever put it there.
    std::optional<double> GetFigure(std::int32_t nRow, std::int32_t nCol);
    // Says why a cell kept what it had when the grid refused an entry (a
    // date or time it cannot hold, a text not in its fixed list): the row,
    // the column's heading and the text refused, in the box of the grid's
    // own refusals of a figure. What an owner of EditRefused answers with.
    void SayEditRefused(int Col, int Row, const QString& Text);
    QString GetButtonText(std::int32_t nRow, std::int32_t nCol);
    void SetMaxColsAndRows(std::int32_t nMaxCols, std::int32_t nMaxRows);

    // ---- cell types ----
    void SetCellType(std::int32_t nRow, std::int32_t nCol, std::int32_t nCellType);
    std::int32_t GetCellType(std::int32_t nRow, std::int32_t nCol);
    void SetCheckBox(std::int32_t nRow, std::int32_t nCol, const QString& sTextOfCheckText);
    // sMaxLength "-1" keeps the grid's maximum length; a text that is no number fails.
    void SetEdit(std::int32_t nRow, std::int32_t nCol, const QString& sMaxLength);
    void SetTime(std::int32_t nCol, const QString& DefultValue);
    void SetMaxLengthForCell(std::int32_t nRow, std::int32_t nCol, std::int16_t nMaxLength);
    void SetMaxMinValueForIntegerCell(std::int32_t nRow, std::int32_t nCol, std::int16_t nMinValue,
                                      std::int16_t nMaxValue);
    void SetHAlign(std::int32_t nRow, std::int32_t nCol, std::int32_t nHAlign);
    std::int32_t GetHAlign(std::int32_t nRow, std::int32_t nCol);
    void SetVAlign(std::int32_t nRow, std::int32_t nCol, std::int32_t nVAlign);
    void SetRowPageBreak(std::int32_t nRow, bool bPageBread);

    // ---- colours ----
    void HoldColor(std::int32_t nRow, std::int32_t nCol, std::int32_t nNewRow, std::int32_t nNewCol);
    std::int32_t GetBackColor(std::int32_t nRow, std::int32_t nCol);
    void SetBackColor(std::int32_t nRow, std::int32_t nCol, std::int32_t nBackColor);
    void SetForeColor(std::int32_t nRow, std::int32_t nCol, std::int32_t nForeColor);
    void SetDefaLockForeColor();
    void SetLockForeColor(std::int32_t nForeColor);

    // ---- sizes ----
    // Widths in the grid's character units; GetColWidth returns what SetColWidth set.
    void SetColWidth(std::int32_t nCol, double nColWidth);
    double GetColWidth(std::int32_t nCol);
    void SetRowHeight(std::int32_t nRow, double nRowHeight);
    double GetRowHeight(std::int32_t nRow);
    void BestRowHeight(std::int32_t nRow);
    void SetFrozen(std::int32_t nCols, std::int32_t nRows);
    void SetPrecision(std::int32_t nRow, std::int32_t nCol, std::int16_t nPrecision);

    // ---- hiding, showing, masking, locking ----
    void VisibleColLoop(std::int16_t nCol1, std::int16_t nCol2, bool bHide);
    void VisibleCol(std::int32_t nCol, bool bHide);
    void VisibleRow(std::int32_t nRow, bool bHide);
    void ShowCol(std::int32_t nCol);
    void CipherCol(std::int32_t nCol);
    void ShowRow(std::int32_t nRow);
    void HideCol(std::int32_t nCol);
    void HideRow(std::int32_t nRow);
    bool RowHidden(std::int32_t nRow);
    bool ColHidden(std::int32_t nCol);
    void setIsLockCol(std::int32_t nCol, bool value);
    void LockCol(std::int32_t nCol);
    // What the column's locked cells say when typed on (vaSpread::LockNote).
    void SetLockNote(std::int32_t nCol, const QString& note);
    void UnLockCol(std::int32_t nCol);
    void LockRow(std::int32_t nRow);
    void UnLockRow(std::int32_t nRow);
    void LockCell(std::int32_t nRow, std::int32_t nCol);
    void UnLockCell(std::int32_t nRow, std::int32_t nCol);
    void LockAll();
    void ProtectAll();

    // ---- rows and columns ----
    // Row 0 or below deletes nothing.
    void DeleteRow(std::int32_t nRow);
    // bSyncMaxRows grows the count first; row 0 or below inserts nothing.
    // Without it the count stays, and the last row drops off the end.
    void InsertRow(std::int32_t nRow, bool bSyncMaxRows);
    void InsertCol(std::int16_t nColBefore, const QString& sHeadText);
    // Rows 1..nRow2 by nCol (then nSecondCol), 1 ascending, 2 descending;
    // the rows after nRow2 stay where they are.
    void SortCol(std::int32_t nCol, std::int32_t nRow2, std::int32_t nSortOrder, std::int32_t nSecondCol);

    // ---- clipboard ----
    void ClipCopy(std::int32_t nRowStart, std::int32_t nColStart, std::int32_t nRowEnd, std::int32_t nColEnd);
    void ClipPaste(std::int32_t nRowStart, std::int32_t nColStart, std::int32_t nRowEnd, std::int32_t nColEnd);
    // The cell's rectangle in the coordinates of the grid's parent.
    void GetRelaXYOfCell(std::int32_t nRow, std::int32_t nCol, std::int32_t& nXLeft, std::int32_t& nYUpper,
                         std::int32_t& nWidth, std::int32_t& nHeight, QObject* objContainer);

    // ---- finding (a row number, -1 when none) ----
    std::int32_t XFindInCol(std::int32_t nCol, const qv::Variant& vFindVar);
    // Exact, case-sensitive comparison of the whole text.
    std::int32_t FindInCol(std::int32_t nCol, const qv::Variant& vFindVar);
    std::int32_t FindCritInCol(std::int32_t nCol, bool bIsNage);

    // ---- borders ----
    // nRow2 / nCol2 0: to the last row / column.
    void SetBorder(std::int32_t nRow, std::int32_t nCol, std::int32_t nBorderType, std::int32_t nBorderStyle,
                   std::int32_t nBorderColor, std::int32_t nRow2, std::int32_t nCol2);
    // nRow2 / nCol2 0: the row nRow / the column nCol only.
    void SetNoBorder(std::int32_t nRow, std::int32_t nCol, std::int32_t nRow2, std::int32_t nCol2);

    // ---- printing: settings of the grid; the page itself is drawn by whoever
    // installs the grid's print hook (Action 13) and page counter ----
    void ToPrint(bool bAllPages, bool bCurrPage, bool bSeleCells, std::int32_t nPageStart, std::int32_t nPageEnd,
                 bool bIsPrintGrid);
    void SetPageHeader(const QString& sCentTitle, const QString& sLeftTitle, const QString& sRighTitle,
                       const QString& sFontNameForTitle, float nFontSizeForTitle, const QString& sLeftExplain,
                       const QString& sCentExplain, const QString& sRighExplain, const QString& sFontNameForExplain,
                       float nFontSizeForExplain);
    void SetPageFooter(const QString& sLeftFooter, const QString& sCentFooter, const QString& sRighFooter,
                       const QString& sFontName, float nFontSize, bool bShowCountPage);
    void SetPageMargin(float nTopMargin, float nBottomMargin, float nLeftMargin, float nRightMargin);
    void SetPageOrientation(std::int32_t nOrientation);
    std::int32_t PageOrientation() const;
    std::int32_t PageCount() const;
    std::int32_t TopMargin() const;
    std::int32_t BottomMargin() const;
    std::int32_t LeftMargin() const;
    std::int32_t RightMargin() const;
    void ToDo(std::int32_t nAction);

    // ---- formats and appearance ----
    void SetColPrecision(std::int32_t nCol, std::int16_t nPrec);
    void SetShadowTextColor(std::int32_t nColor);
    void SetGridColor(std::int32_t nColor);
    // Items separated by TAB; an empty list text keeps the old list.
    void SetCombBox(std::int32_t nRow, std::int32_t nCol, const QString& sStrOfCombBoxList, bool bIsEditable);
    void SetCombBoxByString(std::int32_t nRow, std::int32_t nCol, const QString& sStrOfCombBoxListString,
                            bool bIsEditable);
    // Limits as "MMDDYYYY" text.
    void SetDate(std::int32_t nRow, std::int32_t nCol, const QString& sMaxDate, const QString& sMinDate);
    // An empty file name gives no picture; a file that cannot be read fails.
    void SetButton(std::int32_t nRow, std::int32_t nCol, const QString& sButtonText, std::int32_t nColorOfBackground,
                   std::int32_t nTextAlign, const QString& sPicFile);
    void ConvertZeroToEmpty();
    void EnableButton(std::int32_t nRow, std::int32_t nCol);
    void DisableButton(std::int32_t nRow, std::int32_t nCol);
    void SetRowHeader(bool bIsShow);
    void SetColHeader(bool bIsShow);
    void SetScrollBar(std::int32_t nType, bool bIsShowIfNeeded);
    void SetGridLines(bool bIsShowH, bool bIsShowV, std::int32_t nGridColor, bool bIsGridSolid);
    void SetMultiLine(std::int32_t nRow, std::int32_t nCol, bool bIsMultiLine);
    void SetAutoSize(bool bIsAutoSize);
    void SetEnterArrowsAction(std::int32_t nType, bool bIsArrowsExit);

    // ---- effective rows, totals, item data ----
    void RefreshEffeMaxRow();
    // Rows before the first whose trimmed text in nCol is empty.
    std::int32_t GetEffectMaxRows(std::int32_t nCol);
    // Hides every column whose trimmed header ends with the trimmed flag.
    void HideColsBy(const QString& sFlagStr);
    void ColorFont(std::int32_t nRow, std::int32_t nCol, std::int32_t nRow2, std::int32_t nCol2, std::int32_t nColor);
    // Each cell's leading number rounded to four places, added as money;
    // 0 when nRow2 < nRow1.
    qv::Currency GetSumByCol(std::int32_t nCol, std::int32_t nRow1, std::int32_t nRow2);
    // Sum of the products, added in exact decimal; the Double at the end.
    double GetProductByCols(std::int32_t nCol1, std::int32_t nCol2, std::int32_t nRow1, std::int32_t nRow2);
    // Cell (nRow, nCol) gets the formula Sum(<nCol1><nRow1>:<nCol2><nRow2>).
    void CompTotal(std::int32_t nRow, std::int32_t nCol, std::int32_t nRow1, std::int32_t nRow2, std::int32_t nCol1,
                   std::int32_t nCol2);
    void SetRowItemData(std::int32_t nRow, std::int16_t sValue);
    void SetColItemData(std::int16_t nCol, std::int16_t sValue);
    std::int16_t GetColItemdata(std::int16_t nCol);
    std::int16_t GetRowItemdata(std::int32_t nRow);
    void AddRow(bool bIsGotoNewRow);
    // Column-first: the block of nNumCols × nNumRows at (nStartRow, nStartCol) shows as one cell.
    // Counts are 32-bit: a joined block may start or reach beyond row 32767.
    void SetCellSpan(std::int32_t nStartCol, std::int32_t nStartRow, std::int32_t nNumCols, std::int32_t nNumRows);

signals:
    void Advance(bool bAdvanceNext);
    // A user's committed edit, check-box tick or combo pick; never a programmatic write.
    void Change(int Col, int Row);
    // bCancel keeps the cell. SaveData starts true when the row changes after
    // a Change; a listener that sets it false keeps the row marked changed.
    void LeaveCell(int nCol, int nRow, int nNewCol, int nNewRow, bool& bCancel, bool& SaveData);
    void LeaveRow(int nRow, bool bRowWasLast, bool bRowChanged, bool bAllCellsHaveData, int nNewRow,
                  int nNewRowIsLast, bool& bCancel);
    void ButtonClicked(int nCol, int nRow, int nButtonDown);
    void EditMode(int Col, int Row, int Mode, bool ChangeMade);
    void MouseUp(int Button, int Shift, float X, float Y);
    // Copies: a listener cannot change or swallow the key.
    void KeyDown(int KeyCode, int Shift);
    void Click(int Col, int Row);
    void DblClick(int Col, int Row);
    // The current row is now Row, however it moved (the grid's EnterRow).
    void EnterRow(int Row);
    void TopLeftChange(int OldLeft, int OldTop, int NewLeft, int NewTop);
    void ColWidthChange(int Col1, int Col2);
    void GotFocus();
    void ComboSelChange(int Col, int Row);
    void EditRefused(int Col, int Row, const QString& Text);

private:
    vaSpread& spd() const;   // the bound grid; error 91 when none is bound
    // The bound grid with the cell made current, row first / column first.
    vaSpread& at(std::int32_t nRow, std::int32_t nCol) const;
    vaSpread& atCol(std::int32_t nCol, std::int32_t nRow) const;
    // Grows the counts to hold a block from (row, col) and addresses it.
    void AddressGrown(std::int32_t nStartRow, std::int32_t nStartCol, std::int32_t rows, std::int32_t columns);

    QPointer<vaSpread> m_spd;
    QPointer<QObject> m_dataSource;   // kept only: the grid binds to no data source
    QList<QMetaObject::Connection> m_links;
    std::int32_t m_operateMode = 0;
    std::int32_t m_focuBackColor = 0;
    std::int32_t m_effeMaxRow = 0;
    std::int32_t m_effeCol = 0;
    std::int32_t m_rowLimit = 0;
    bool m_rowChanged = false;
    bool m_canNotAddRow = false;
    std::int32_t m_userColAction = 0;
    std::int32_t m_colUserSortIndicator = 0;
    std::int16_t m_colHeadersUserSortIndex = 0;
    std::int16_t m_rowHeadersAutoTextIndex = 0;
    std::int16_t m_tabIndex = 0;

    // ---- printing: the wrapper's print job (clsSpreadPrint.cpp) ----
public:
    // The job the grid's pages are laid out and printed on. Callers set its
    // paper and orientation (modAPI::SetPrinterPaper) before they preview
    // or print; the grid's own orientation, when it has one, wins.
    QPrinter& PrintJob();
    // The margins to 0.01 cm, which page set-up shows and writes back.
    double TopMarginCm() const;
    double BottomMarginCm() const;
    double LeftMarginCm() const;
    double RightMarginCm() const;

private:
    // Lays the bound grid's pages out on the print job (Attach).
    void AttachPrinting();
    std::shared_ptr<QPrinter> m_printJob;
};
