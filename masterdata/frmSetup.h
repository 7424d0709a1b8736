#pragma once
// The list of one small code list (makes, repair types, ..., depots,
// invoice types), laid out only from its definition row in tb_sys_config:
// caption, table, SELECT, column titles, widths, and per field an input
// kind and a check code. A read-only grid over the table's rows; new and
// edited rows go through the editor frmEditSetup, which is built once
// when the list loads and calls back to have the saved row (or, after
// the default mark moved, every row) read again. The dispatcher sets
// m_nSetupType once and shows the window modally; closing writes the
// column widths back.

#include "platform/ui/TitleStripDialog.h"
#include "records/RowsAsRead.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsSpread;
class vaSpread;

namespace qv::ctl {
class vkPressProxy;
}

namespace records {
class clsMakeDict;
}

namespace masterdata {

class frmEditSetup;

class frmSetup : public qv::ui::TitleStripDialog {
    Q_OBJECT
    Q_PROPERTY(int m_nSetupType READ SetupType WRITE setSetupType)
public:
    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    std::int32_t SetupType() const { return m_nSetupType; }
    // Set once, before the window shows; that is when it loads.
    void setSetupType(std::int32_t value);

    QString m_sSql;
    QString m_sTableName;
    clsSpread* spread() const { return m_cSpread.get(); }
    frmEditSetup* editor() const { return m_editor; }

    void setID(std::int32_t value) { m_id = value; }
    // The rows as the list read them when it last showed them.
    const records::RowsAsRead& Shown() const { return m_shown; }
    void FillDictListAfterSaveAdd();
    void FillDictListAfterSaveEdit();
    // A row found deleted elsewhere (and said so) leaves the list.
    void RowDeletedElsewhere(std::int32_t id);
    void FillDictListAll();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    std::int32_t RowCount() const { return m_nRowCount; }
    std::int32_t NextRow() const { return m_nNextRow; }
    std::int32_t DefaultCol() const { return m_nDefaultCol; }

    // Closing in any way (关闭, the close button, Esc) unloads the list.
    void done(int result) override;

protected:
    // Wider than drawn (its columns whole), the list takes the room and the
    // buttons keep to the right edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void LaySetupList();
    bool CanDelete(std::int32_t row, std::int32_t id);
    void SaveColWidths();
    void ShowEditor(std::int32_t id);
    // The dictionary's rows into the grid from firstRow, kept as read.
    void ShowRows(const records::clsMakeDict& dict, std::int32_t firstRow);

    std::int32_t m_nSetupType = 0;
    std::int32_t m_id = 0;
    std::int32_t m_nRowCount = 0;
    std::int32_t m_nNextRow = 1;
    std::int32_t m_nDefaultCol = 0;
    bool m_loaded = false;
    std::unique_ptr<clsSpread> m_cSpread;
    frmEditSetup* m_editor = nullptr;
    // What the editor compares a save with: the rows as shown, by ID.
    records::RowsAsRead m_shown;

    vaSpread* m_spdList = nullptr;
    qv::ctl::vkPressProxy* m_cmdNew = nullptr;
    qv::ctl::vkPressProxy* m_cmdEdit = nullptr;
    qv::ctl::vkPressProxy* m_cmdDelete = nullptr;
    qv::ctl::vkPressProxy* m_cmdClose = nullptr;
};

} // namespace masterdata
