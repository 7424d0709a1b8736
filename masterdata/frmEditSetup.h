#pragma once
// The row editor of the set-up lists: one labelled input per field of the
// list's definition, built once by the list when it loads (a text box, a
// number box, or a check box in place of the text box), then shown for
// every new or edited row and hidden, never unloaded, in between. Saving
// checks uniqueness against the list's cells and the input kinds, writes
// the row through an editable record set (moving the default mark first,
// in the same transaction), and calls the list back.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class QFrame;
class QLabel;

namespace qv::ctl {
class vkEntryProxy;
class vkFlagProxy;
class vkPressProxy;
class vkTickProxy;
} // namespace qv::ctl

namespace masterdata {

class frmSetup;

class frmEditSetup : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmEditSetup(frmSetup* list);

    QPointer<frmSetup> m_frmSetup;
    // 0 prepares a new row; any other id loads the list's current row.
    void setID(std::int32_t value);

    // ---- built by the list (row k: field k of the definition) ----
    // Adds row k (k >= 1) 360 twips below row k - 1.
    void AddRow(int k);
    // Row k takes a check box in place of its text box.
    void AddCheckBox(int k);
    // kind: the label's input kind; check: the box's check code.
    void SetCodes(int k, int kind, int check);
    void SetCaption(int k, const QString& caption, bool required);
    // The editor's height for n rows (n - 1 as the definition counts them).
    void SizeForRows(int n);
    int Rows() const { return static_cast<int>(m_rows.size()); }

    QLabel* lbl(int k) const { return m_rows[static_cast<std::size_t>(k)].label; }
    qv::ctl::vkEntryProxy* txt(int k) const { return m_rows[static_cast<std::size_t>(k)].box; }
    // Null for a row without a check box.
    qv::ctl::vkTickProxy* ckb(int k) const { return m_rows[static_cast<std::size_t>(k)].check; }
    int Kind(int k) const { return m_rows[static_cast<std::size_t>(k)].kind; }
    int Check(int k) const { return m_rows[static_cast<std::size_t>(k)].code; }
    bool Locked(int k) const { return m_rows[static_cast<std::size_t>(k)].locked; }
    QFrame* frm() const { return m_frm; }

    bool CheckData();
    void cmdSave_Click();
    void cmdCancel_Click();
    // 关闭 and every way of closing ask first about values typed and not saved.
    void reject() override;

protected:
    // Every showing starts in the first field, whatever had the focus last.
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr;
        qv::ctl::vkEntryProxy* box = nullptr;
        qv::ctl::vkTickProxy* check = nullptr;
        int kind = 0;
        int code = 0;
        bool locked = false;   // a ticked default mark cannot be taken away
    };

    void ckb_Click(int k);
    // Writes the row; false when nothing was written.
    bool SaveRow(std::int32_t& id, std::int32_t& saveMode);
    // Says a clash of the row and answers it as the clerk chose; first:
    // compared before the save. True when there was one.
    bool AnswerClash(bool first);

    std::vector<Row> m_rows;
    QString m_sID = QStringLiteral("0");
    std::int32_t m_nSaveMode = 0;
    QFrame* m_frm = nullptr;
    qv::ctl::vkPressProxy* m_cmdSave = nullptr;
    qv::ctl::vkPressProxy* m_cmdCancel = nullptr;
    qv::ctl::vkFlagProxy* m_chkClose = nullptr;
    // The edited row as stored when the editor opened on it, and its inputs
    // then: a row changed or deleted elsewhere since is not written over.
    records::RowAsRead m_asRead;
    modCommon::HeaderSnapshot m_inputs;
};

} // namespace masterdata
