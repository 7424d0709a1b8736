#pragma once
// The part finder: the modal window in which a stock bill line, a
// stock-take sheet or an estimate chooses one part. It reads the parts
// once per run (a depot's stock rows, or the part dictionary for schemes
// 4 and 5) and then searches them in memory on every keystroke, by code
// or by pinyin abbreviation, anywhere in the field and ignoring case.
//
// A supplier's whole catalogue is hundreds of thousands of parts: the
// finder reads its first screenful at once and the rest in idle time, and
// a search shows its first screenful of matches at once and the rest the
// same way (or sooner as the grid is scrolled), so that the grid ends up
// with the rows a search of every part gives, in the same order. What
// depends on the whole result (one match taken at once, Enter with one
// row) reads as far as it needs to be sure.
//
// Driven through its properties: set DepotId, Scheme and ShowModal, then
// IniMatchKey, which runs the whole pick and returns when the window is
// gone; then read HasSelected, IdPT and NamePT, which keep what the run
// left after the window has unloaded. A start key that leaves exactly one
// part takes it without showing the window. A pick script
// (PickListHook.h) answers in place of the window.
//
// The typed text is matched literally: no character of it acts as a
// wildcard. FilterProcess takes a criteria text of the record set's own.

#include "components/dataaccess/QoraDataCursorInterface.h"
#include "masterdata/PartSearchIndex.h"
#include "platform/db/Recordset.h"
#include "platform/ui/TitleStripDialog.h"
#include "platform/value/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class vkEntryProxy;
class XPOptionProxy;
} // namespace qv::ctl

class frmQryPart : public qv::ui::TitleStripDialog {
    Q_OBJECT
    Q_PROPERTY(qint32 DepotId READ DepotId WRITE setDepotId)
public:
    explicit frmQryPart(QWidget* parent = nullptr);
    ~frmQryPart() override;

    // ---- public members ----
    void setDepotId(std::int32_t id) { m_depotId = id; }
    std::int32_t DepotId() const { return m_depotId; }
    void setScheme(std::int32_t scheme) { m_scheme = scheme; }
    std::int32_t Scheme() const { return m_scheme; }
    // A modeless finder is not offered: every run is modal.
    void setShowModal(bool on) { m_showModal = on; }
    bool HasSelected() const { return m_hasSelected; }
    std::int32_t IdPT() const { return m_hasSelected ? m_idPT : 0; }
    QString NamePT() const { return m_hasSelected ? m_namePT : QString(); }
    // Only stored: the load sets it again from the parts-query mode.
    void setCurrInput(std::int32_t field) { m_currInput = field; }
    // Stored; no query reads it.
    void setAddiSqlWhere(const QString& where) { m_addiSqlWhere = where; }
    // Stores the start key and runs the finder.
    void setIniMatchKey(const QString& key);
    // Shows the loaded parts that pass a criteria text of the record set
    // (empty: all); errors of the criteria reach the caller.
    qv::Variant FilterProcess(const QString& filter);

    // ---- controls ----
    qv::ctl::vkEntryProxy* txtIndex() const { return m_txtIndex; }
    qv::ctl::XPOptionProxy* optInput(int index) const { return m_optInput[index]; }
    QCheckBox* chkHide() const { return m_chkHide; }
    QCheckBox* chkMatch() const { return m_chkMatch; }
    vaSpread* spdPartIndex() const { return m_spd; }
    clsSpread& Spread() const { return *m_cSpread; }
    QLabel* lblCount() const { return m_lblCount; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    std::int32_t CurrInput() const { return m_currInput; }
    // Rows the grid shows.
    int ShownCount() const { return m_shown; }
    // Reads every part and shows every match of the current search now.
    void ReadAll();
    // True once every part is read and every match shown.
    bool ListComplete() const;

    // ---- handlers ----
    void Form_Load();
    void txtIndex_Change();
    void txtIndex_KeyDown(int& keyCode, int& shift);
    void txtIndex_KeyPress(int& keyAscii);
    void txtIndex_GotFocus() { m_bInInput = true; }
    void txtIndex_LostFocus() { m_bInInput = false; }
    void optInput_Click(int index);
    void chkHide_Click();
    void cmdCancel_Click() { CancelPick(); }
    void m_cSpread_DblClick(int col, int row);
    void m_cSpread_KeyDown(int& keyCode, int shift);
    void m_cSpread_LeaveRow();
    void Form_KeyDown(int keyCode);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close button ends the run as a cancel does.
    void reject() override { CancelPick(); }

private:
    void RunMatch();
    void SelectCurrent();
    void CancelPick();
    void PickIfRows(int keyCode);
    void LayGrid();
    void ShowAll();
    void DropParts();
    void ClearParts();
    void LoadParts();
    // Opens the read of the parts; throws qv::ValueError when it cannot.
    void OpenPartCursor(std::int32_t scheme);
    // True when the depot's stock rows are few enough to be read by the
    // depot and sorted.
    bool DepotHoldsFewParts() const;
    // Reads up to rows more parts; false after a failed read (shown, and
    // nothing stays to be picked).
    bool ReadParts(int rows);
    void Unload();
    // The search of the current field for text (empty: all parts), with
    // zero stock hidden when ticked: its first screenful at once.
    void Search(const QString& text);
    // Tests up to rows more read parts against the search.
    void ScanParts(std::size_t rows);
    // True while read parts that the search can match are still untested.
    bool PartsToScan() const;
    // Adds up to rows more matches to the grid.
    void AddShownRows(int rows);
    // Shows at least rows matches, reading as far as needed (fewer when
    // the search has no more).
    void ShowUpTo(int rows);
    void ReadInIdleTime();
    void ShowCount();
    bool HidesZeroStock() const;
    bool IsStockScheme() const { return m_scheme < 4 || m_scheme > 5; }
    void TypeIntoSearch(const QString* text, bool backspace);
    void GotoColumn(int col);

    QLabel* m_label1 = nullptr;
    qv::ctl::vkEntryProxy* m_txtIndex = nullptr;
    qv::ctl::XPOptionProxy* m_optInput[2] = {nullptr, nullptr};
    QCheckBox* m_chkHide = nullptr;
    QCheckBox* m_chkMatch = nullptr;
    vaSpread* m_spd = nullptr;
    std::unique_ptr<clsSpread> m_cSpread;
    QLabel* m_lblCount = nullptr;
    QPushButton* m_cmdCancel = nullptr;

    std::int32_t m_depotId = 0;
    std::int32_t m_scheme = 0;
    bool m_showModal = true;
    bool m_hasSelected = false;
    std::int32_t m_idPT = 0;
    QString m_namePT;
    std::int32_t m_currInput = 0;
    QString m_addiSqlWhere;
    QString m_iniMatchKey;

    bool m_loaded = false;
    bool m_bInInput = false;
    // The loaded parts, read once: the blocks as read, and per row the grid
    // line, the two search fields and the stock.
    qv::ComPtr<vkStore::_QoraDataCursor> m_source;
    std::unique_ptr<qdb::RowCursor> m_cursor;   // the parts not read yet; none when all are in
    std::vector<qv::ComPtr<qdb::Recordset>> m_blocks;
    std::vector<QString> m_lines;
    std::vector<QString> m_codes;
    std::vector<QString> m_abbrs;
    std::vector<double> m_stock;
    std::int32_t m_nTotal = 0;
    int m_shown = 0;
    // Where a search text can be, by field (code, pinyin), for the parts read.
    masterdata::PartSearchIndex m_codeIndex;
    masterdata::PartSearchIndex m_abbrIndex;
    std::vector<int> m_stocked;   // the parts read with a stock above zero
    // The current search: its text, field and zero-stock choice, the parts
    // it can match (null: every part read) and how many of them are tested,
    // and those that matched (the grid shows the first m_shown of them). A
    // criteria filter shows rows of its own instead.
    bool m_searching = false;
    QString m_searchText;
    int m_searchField = 0;
    bool m_searchHides = false;
    const std::vector<int>* m_candidates = nullptr;
    std::size_t m_scanned = 0;
    std::vector<int> m_matches;
    bool m_countIsTotal = false;   // the count line says only how many parts there are
    QTimer* m_idle = nullptr;
};
