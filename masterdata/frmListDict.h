#pragma once
// The list of one master dictionary (faults, labour items, other costs,
// parts, employees, vehicles, customers, models, suppliers), laid out only
// from its definition row in tb_sys_dict: caption, SELECT, table, column
// titles and widths. A read-only grid with the sort-and-search strip; new
// and edited rows go through the dictionary's edit dialog, which calls back
// to have the one saved row read again. The dispatcher sets DictEnum once
// after creating the window, and that loads it: the first screenful at
// once, the rest in idle time as the pick lists read theirs (PickListRows.h),
// so that a catalogue of hundreds of thousands of parts opens at once; the
// count under the grid is right once the read has ended. Closing writes the
// column widths back.

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class vkPressProxy;
}

namespace masterdata {

class DictEditDialog;
class ListFrame;
class ListSortStrip;
class PickListRows;

class frmListDict : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int DictEnum READ DictEnum WRITE setDictEnum)
public:
    explicit frmListDict(QWidget* parent = nullptr);
    ~frmListDict() override;

    std::int32_t DictEnum() const { return m_dictEnum; }
    void setDictEnum(std::int32_t value);
    void setID(std::int32_t value) { m_id = value; }
    void FillDictListAfterSaveAdd();
    void FillDictListAfterSaveEdit();
    // A row found deleted elsewhere (and said so) leaves the list.
    void RowDeletedElsewhere(std::int32_t id);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    // The edit dialog of a dictionary number (its shared instance).
    static DictEditDialog* GetEditForm(std::int32_t nDictEnum);

    clsSpread* spread() const { return m_cSpread.get(); }
    ListSortStrip* strip() const;
    QLabel* lblRemark() const;
    QLabel* lblTitle() const;
    std::int32_t NextRow() const { return m_nNextRow; }
    // Reads the rest of the list now; true once every row is in the grid.
    void ReadAll();
    bool ListComplete() const;

    // The designed size: the main window's workspace opens the list at it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void LayDictList();
    void ShowRowCount();
    void RowsRead();
    bool IsDictRowInUse(std::int32_t id);
    // Retired entries are listed greyed: read once at load, each row
    // marked as the rows are read, and again when the clerk retires an
    // entry or brings one back.
    void ReadRetired();
    void MarkRow(std::int32_t row, bool retired);
    void SaveColWidths();
    void OpenEditForm(std::int32_t id, std::int32_t saveMode);

    std::int32_t m_dictEnum = 0;
    std::int32_t m_id = 0;
    std::int32_t m_nNextRow = 1;
    std::int32_t m_nMarkedRows = 0;
    QSet<std::int32_t> m_retired;
    bool m_loaded = false;
    QString m_sSql;
    QString m_sTableName;
    std::unique_ptr<clsSpread> m_cSpread;
    std::unique_ptr<PickListRows> m_rows;

    ListFrame* m_list = nullptr;
    QLabel* m_image2 = nullptr;
    QFrame* m_frame3 = nullptr;
    qv::ctl::vkPressProxy* m_cmdNew = nullptr;
    qv::ctl::vkPressProxy* m_cmdEdit = nullptr;
    qv::ctl::vkPressProxy* m_cmdDelete = nullptr;
    qv::ctl::vkPressProxy* m_cmdClose = nullptr;
};

} // namespace masterdata
