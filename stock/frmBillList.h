#pragma once
// The store keeper's list of stock bills, one per document type opened
// from the menus: the bills of the type's category for this week, month,
// year or by number, counter-party and maker, audited ones in red (and
// hidden on request), with the commands of a bill's life: new (header
// dialog, then its lines), properties, lines, audit, delete and close.
//
// The dispatcher sets TranType, then BillStyle (which chooses the tables
// and loads the window), Tag and the title. The bill detail window is
// opened by its registered name "frmBillDeta" (BillStyle, IdBill) and
// shown modally; until one is registered the step opens nothing.

#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "records/RowsAsRead.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class XPOptionProxy;
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace stock {

class frmBillShape;

class frmBillList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int TranType READ TranType WRITE setTranType)
    Q_PROPERTY(int BillStyle READ BillStyle WRITE setBillStyle)
public:
    explicit frmBillList(QWidget* parent = nullptr);
    ~frmBillList() override;

    std::int32_t TranType() const { return m_tranType; }
    void setTranType(std::int32_t value) { m_tranType = value; }
    std::int32_t BillStyle() const { return m_billStyle; }
    // Chooses the tables of the category; the first setting loads the window.
    void setBillStyle(std::int32_t value);

    // Appends the bill's row at the end and makes it current.
    void FillDictListAfterSaveAdd(std::int32_t id);
    // Reads the bill's row again over the current row.
    void FillDictListAfterSaveEdit(std::int32_t nId);

    // The modal windows this list opens, shown through these when set (tests
    // answer them there); by default exec() / a modal show.
    using DetailShow = std::function<void(QWidget& detail)>;
    static void SetDetailShow(DetailShow show);

    // Lists the bills: 0 this week, 1 this month, 2 this year, 3 by the text filters.
    void QueryBills(int condition);
    void ApplyHideAudited();

    void optCondition_Click(int index);
    void cmdQuery_Click();
    void chkHide_Click();
    void cmdCommand_Click(int index);
    void m_cSpread_DblClick(int col, int row);

    clsSpread* spread() const { return m_cSpread.get(); }
    std::int32_t NextRow() const { return m_nNextRow; }
    QString HeadTable() const { return m_headTable; }

    QLabel* lblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* label1 = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 4> optCondition{};
    QFrame* fraFilter = nullptr;
    qv::ctl::vkEntryProxy* txtSqlWater = nullptr;
    qv::ctl::vkEntryProxy* txtName = nullptr;
    qv::ctl::vkEntryProxy* txtImporter = nullptr;
    qv::ctl::vkPressProxy* cmdQuery = nullptr;
    QCheckBox* chkHide = nullptr;
    QFrame* fraList = nullptr;
    vaSpread* spdList = nullptr;
    std::array<qv::ctl::vkPressProxy*, 6> cmdCommand{};
    QLabel* lblBillType = nullptr;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void FillGrid(qv::ComPtr<qdb::Recordset> rs);
    void RefreshRowState(std::int32_t id);
    // A bill saved, audited or deleted anywhere: its row read again or dropped.
    void DocumentChanged(const QString& table, std::int32_t id, common::DocumentChange change);
    std::int32_t RowOf(std::int32_t id) const;
    void ReadRow(std::int32_t row, std::int32_t id);
    std::int32_t CurrentId() const;

    std::int32_t m_tranType = 0;
    std::int32_t m_billStyle = 0;
    QString m_headTable;
    QString m_lineTable;
    std::int32_t m_nNextRow = 1;
    bool m_loaded = false;
    std::unique_ptr<clsSpread> m_cSpread;
    // The rows as the list read them: its 审核 compares with them.
    records::RowsAsRead m_read;
};

} // namespace stock
