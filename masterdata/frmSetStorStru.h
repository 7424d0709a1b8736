#pragma once
// The stock settings of one depot's parts (配件库存设置): a read-only list
// of the depot's stock rows with the sort-and-search strip; 修改 opens the
// row editor frmEditStorStru, whose save has the row read again in place.
// The dispatcher sets DepotId (that loads the list), DepotName and Tag;
// the depot does not change while the window is open. The list shows its
// first screenful at once and reads the rest in idle time (PickListRows.h);
// the count under the grid is the whole list's from the start.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class clsSpread;

namespace qv::ctl {
class vkPressProxy;
}

namespace masterdata {

class ListFrame;
class ListSortStrip;
class PickListRows;

class frmSetStorStru : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int DepotId READ DepotId WRITE setDepotId)
    Q_PROPERTY(QString DepotName READ DepotName WRITE setDepotName)
public:
    explicit frmSetStorStru(QWidget* parent = nullptr);
    ~frmSetStorStru() override;

    std::int32_t DepotId() const { return m_depotId; }
    void setDepotId(std::int32_t value);
    QString DepotName() const { return m_depotName; }
    void setDepotName(const QString& value);

    // The editor's call-back: the stock row ID is read again over the current row.
    void setID(std::int32_t value) { m_id = value; }
    void FillDictListAfterSaveEdit();

    void cmdEdit_Click();
    void cmdClose_Click();

    clsSpread* spread() const { return m_cSpread.get(); }
    ListSortStrip* strip() const;
    QLabel* lblRemark() const;
    // Reads the rest of the list now; true once the grid holds every row.
    void ReadAll();
    bool ListComplete() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void ShowRowCount();

    std::int32_t m_depotId = 0;
    QString m_depotName;
    std::int32_t m_id = 0;
    std::int32_t m_rows = 0;
    bool m_loaded = false;
    QString m_sSql;
    std::unique_ptr<clsSpread> m_cSpread;
    std::unique_ptr<PickListRows> m_read;

    ListFrame* m_list = nullptr;
    qv::ctl::vkPressProxy* m_cmdEdit = nullptr;
    qv::ctl::vkPressProxy* m_cmdClose = nullptr;
};

} // namespace masterdata
