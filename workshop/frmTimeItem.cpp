/*
 * Edits the labour lines and other-cost lines of one stored repair order, and can move that order
 * from status 10 to status 20. The constructor builds the header labels, a two-page tab strip with
 * one grid per kind of line, and the save, 在修 and close buttons; each grid is driven through its
 * own clsSpdFace. setWorkMain takes ownership of the order, connects the face events and loads the
 * fault list on its first call only, then fills the labels and loads both grids. Saving runs both
 * faces' Data_Save in one database transaction, and every way of closing passes through reject.
 */
#include "workshop/frmTimeItem.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/RecordSupport.h"
#include "records/clsWorkMain.h"
#include "workshop/AcceptLookups.h"
#include "workshop/frmAccept.h"

#include <QApplication>
#include <QLabel>

namespace workshop {

using qv::ui::TwipsRect;
using namespace AcceptLookups;

namespace {

// Builds a right-aligned caption 900 twips wide and a value label 920 twips to its right, both 285
// high; only the value label is named and returned, and the caption stays a child of the parent.
// Example: left 3360 puts the caption at 3360 and the value at 4280.
QLabel* HeaderLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
    auto* fixed = new QLabel(caption, parent);
    fixed->setGeometry(TwipsRect(left, top, 900, 285));
    fixed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    value->setGeometry(TwipsRect(left + 920, top, width, 285));
    return value;
}

// Each button is 1100 by 390 in the units the proxy's move takes, so the three at 6600, 7760 and
// 8920 leave 60 between each.
qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, top, 1100, 390);
    return button;
}

} // namespace

frmTimeItem::frmTimeItem(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmTimeItem"));
    setSizeTwips(10200, 6600);
    modCommon::SetFormCaption(this, QStringLiteral("车辆维修"));

    lblRONumber = HeaderLabel(this, QStringLiteral("lblRONumber"), QStringLiteral("委托书号："), 120, 480, 2200);
    lblRepaType = HeaderLabel(this, QStringLiteral("lblRepaType"), QStringLiteral("维修类型："), 3360, 480, 2200);
    lblLicense = HeaderLabel(this, QStringLiteral("lblLicense"), QStringLiteral("车牌："), 6600, 480, 2400);
    lblModel = HeaderLabel(this, QStringLiteral("lblModel"), QStringLiteral("车型："), 120, 840, 2200);
    lblCustum = HeaderLabel(this, QStringLiteral("lblCustum"), QStringLiteral("车主名称："), 3360, 840, 5640);

    // The callback receives a delete button's index: 0 belongs to the item page and 1 to the
    // other-cost page, the numbering cmdDelRow_Click switches on.
    const GridPages pages = PlaceGridPages(this, 120, 1260, 9960, 4520, [this](int index) { cmdDelRow_Click(index); });
    xpHarloTab2 = pages.tab;
    famItem = pages.frame[0];
    famOther = pages.frame[1];
    spdList = pages.grid[0];
    spdOther = pages.grid[1];
    cmdDelRow[0] = pages.delRow[0];
    cmdDelRow[1] = pages.delRow[1];

    cmdSave = Button(this, QStringLiteral("cmdSave"), QStringLiteral("保存(&S)"), 6600, 6000);
    cmdUpdate = Button(this, QStringLiteral("cmdUpdate"), QStringLiteral("在修(&R)"), 7760, 6000);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("关闭(&C)"), 8920, 6000);
    // Stays off until setWorkMain is handed an order whose status is 10.
    cmdUpdate->setEnabled(false);
    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmTimeItem::cmdSave_Click);
    qv::ui::Connect(cmdUpdate, &qv::ctl::vkPressProxy::Click, this, &frmTimeItem::cmdUpdate_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmTimeItem::cmdCancel_Click);
    qv::ui::Connect(xpHarloTab2, &qv::ctl::xpHarloTabProxy::TabPressed, this, &frmTimeItem::xpHarloTab2_TabPressed);
    // Esc in a cell's editor closes the window as its other ways do: the
    // figure typed is kept in its cell, and the close asks about it.
    for (vaSpread* grid : {spdList, spdOther})
        qv::ui::Connect(grid, &vaSpread::KeyDown, this, [this, grid](int& keyCode, int) {
            // Any other key, or Esc with no editor open, is left to the grid untouched; only the
            // editing case has its key code zeroed before the close starts.
            if (keyCode != 27 || !grid->IsEditing()) return;
            keyCode = 0;
            reject();
        });

    // The grids show their columns before an order is handed over.
    m_itemFace = std::make_unique<grid::clsSpdFace>();
    m_otheFace = std::make_unique<grid::clsSpdFace>();
    m_itemFace->Face_AttachSpd(spdList);
    m_otheFace->Face_AttachSpd(spdOther);
    LayItemColumns(m_itemFace->clsSpread(), false);
    LayOtherColumns(m_otheFace->clsSpread(), false);
}

frmTimeItem::~frmTimeItem() = default;

void frmTimeItem::setWorkMain(std::unique_ptr<records::clsWorkMain> order) {
    // A null order is ignored, and the order and rows already shown stay as they are.
    if (!order) return;
    m_workMain = std::move(order);
    // The fault list, both row loads and every row write key on this id.
    m_orderId = m_workMain->ID();
    // The face connections, the fault list, the fault column's choices and the 在修 button state are
    // set for the first order handed over only; later calls refresh just the labels and the rows.
    if (!m_setUp) {
        m_setUp = true;
        qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::Change, this, &frmTimeItem::m_cItemFace_Change);
        qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::LeaveCell, this, &frmTimeItem::m_cItemFace_LeaveCell);
        qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::UpdateRowData, this, &frmTimeItem::m_cItemFace_UpdateRowData);
        qv::ui::Connect(m_itemFace.get(), &grid::clsSpdFace::DataCheckEx, this, &frmTimeItem::m_cItemFace_DataCheckEx);
        qv::ui::Connect(m_otheFace.get(), &grid::clsSpdFace::Change, this, &frmTimeItem::m_cOtheFace_Change);
        qv::ui::Connect(m_otheFace.get(), &grid::clsSpdFace::LeaveCell, this, &frmTimeItem::m_cOtheFace_LeaveCell);
        qv::ui::Connect(m_otheFace.get(), &grid::clsSpdFace::UpdateRowData, this, &frmTimeItem::m_cOtheFace_UpdateRowData);
        LoadAbortList();
        // The fault texts, joined by Tab in LoadAbortList, become the choices of the item grid's
        // fault column.
        m_itemFace->clsSpread().SetCombBox(-1, ColAbort, m_abortList, true);
        if (m_workMain->intStatus() == 10) cmdUpdate->setEnabled(true);
        modCommon::SetFormCaption(this, QStringLiteral("车辆维修"));
    }
    lblRONumber->setText(m_workMain->strWorkNumb());
    lblRepaType->setText(m_workMain->strRepaType());
    lblModel->setText(m_workMain->strModel());
    lblLicense->setText(m_workMain->strLicense());
    lblCustum->setText(m_workMain->strCustom());
    // The rows load with m_readOnly as it stands now, so setReadOnly only takes effect when called
    // before this.
    LoadRows();
}

// Joins every fault recorded for the order with Tab, so "A" and "B" become "A\tB"; no rows, or a
// query that could not be opened, leave an empty list.
void frmTimeItem::LoadAbortList() {
    QStringList faults;
    const auto rs = records::Db().CreaRS(QStringLiteral("Select strAbort From tb_work_abort Where work_main_ID=?"), 0,
                                         {qv::Variant(m_orderId)});
    for (; rs && !rs->Eof(); rs->MoveNext()) faults << rs->Value(0).toTextOrEmpty();
    m_abortList = faults.join(u'\t');
}

void frmTimeItem::LoadRows() {
    AcceptLookups::LoadItemRows(*m_itemFace, m_orderId, m_readOnly, false, ColAbort);
    AcceptLookups::LoadOtherRows(*m_otheFace, m_orderId, m_readOnly);
}

// Only an edit of the code column looks an item up; PickItem gets the typed text together with the
// code kept at the last LeaveCell.
void frmTimeItem::m_cItemFace_Change(int col, int row) {
    if (col != ColCode) return;
    clsSpread& s = m_itemFace->clsSpread();
    PickItem(s, row, s.GetText(row, col), m_keptItemCode);
}

void frmTimeItem::m_cOtheFace_Change(int col, int row) {
    if (col != OtherColCode) return;
    clsSpread& s = m_otheFace->clsSpread();
    PickOther(s, row, s.GetText(row, col), m_keptOtherCode);
}

// Records the code column of the row being left, before any edit in the cell entered next.
void frmTimeItem::m_cItemFace_LeaveCell(int, int row, int, int, bool&) {
    m_keptItemCode = m_itemFace->clsSpread().GetText(row, ColCode);
}

void frmTimeItem::m_cOtheFace_LeaveCell(int, int row, int, int, bool&) {
    m_keptOtherCode = m_otheFace->clsSpread().GetText(row, OtherColCode);
}

// A false from ItemRowsWritable sets dataIsError, so the face treats the item rows as failing
// their check.
void frmTimeItem::m_cItemFace_DataCheckEx(bool& dataIsError) { dataIsError = !ItemRowsWritable(*m_itemFace); }

// saveMode and id pass straight through to WriteItemRow, which may set id; its false return
// becomes failed.
void frmTimeItem::m_cItemFace_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    failed = !WriteItemRow(m_itemFace->clsSpread(), row, saveMode, id, m_orderId, false);
}

void frmTimeItem::m_cOtheFace_UpdateRowData(int row, int saveMode, int& id, bool& failed) {
    failed = !WriteOtherRow(m_otheFace->clsSpread(), row, saveMode, id, m_orderId);
}

void frmTimeItem::cmdSave_Click() {
    // Without an order there is no order id for the rows to be written under.
    if (!m_workMain) return;
    auto& db = records::Db();
    db.StartTrans();
    // The && stops at the first failure: if the item grid's save fails, the other grid is not
    // written and no commit is tried.
    if (m_itemFace->Data_Save() && m_otheFace->Data_Save() && records::CommitTrans()) {
        modCommon::ShowMessage(QStringLiteral("数据保存成功。"), 64);
        // The dialog closes only after the commit has succeeded.
        accept();
        return;
    }
    // Any failure, including a refused commit, rolls back what either grid wrote.
    db.CancelTrans();
    // Both grids keep what is still unsaved for the next save.
    m_itemFace->Data_Revert();
    m_otheFace->Data_Revert();
}

void frmTimeItem::cmdUpdate_Click() {
    // Only an order held at status 10 moves on; with any other status the button does nothing.
    if (!m_workMain || m_workMain->intStatus() != 10) return;
    // Any answer other than 6 to the confirmation leaves the order as it is.
    if (modCommon::ShowMessage(QStringLiteral("是否确定车辆进入在修状态。"), 36) != 6) return;
    m_workMain->setIntStatus(20);
    // A result below zero means the order was not stored, so the held record goes back to 10 and
    // the button stays on for another try.
    if (m_workMain->Save(2) < 0) {
        m_workMain->setIntStatus(10);
        return;
    }
    // The reception window, when it shows this order, follows.
    for (QWidget* widget : QApplication::allWidgets()) {
        // Every open widget is checked, so each reception window holding the same order id gets
        // status 20 on its record and in its form state; windows with another order or none are
        // skipped.
        auto* reception = qobject_cast<frmAccept*>(widget);
        if (reception && reception->m_cWorkMain() && reception->m_cWorkMain()->ID() == m_orderId) {
            reception->m_cWorkMain()->setIntStatus(20);
            reception->SetFormState(20);
        }
    }
    // Off once the order has moved, since status 20 no longer qualifies.
    cmdUpdate->setEnabled(false);
}

void frmTimeItem::cmdCancel_Click() { reject(); }

// Every way of closing (关闭, Esc, the close box, Alt+F4) asks about the
// lines of either grid not saved, a figure still in a cell's editor too.
void frmTimeItem::reject() {
    // A window that is not shown closes without asking.
    if (!isVisible()) return TitleStripDialog::reject();
    // Ending an open edit first puts the typed figure into its cell before Changed() is read
    // below.
    for (vaSpread* grid : {spdList, spdOther})
        if (grid->IsEditing()) grid->SetEditing(false);
    // A false answer from MayLeaveUnsaved cancels the close and the window stays with its lines.
    if (!modCommon::MayLeaveUnsaved(m_itemFace->Changed() || m_otheFace->Changed())) return;
    TitleStripDialog::reject();
}

void frmTimeItem::cmdDelRow_Click(int index) {
    // Indexes other than 0 and 1 do nothing.
    if (index == 0) m_itemFace->Face_DeleteRow();
    else if (index == 1) m_otheFace->Face_DeleteRow();
}

void frmTimeItem::xpHarloTab2_TabPressed(int&) {
    // The page is chosen from the tab strip's own selection; previousTab is not read.
    ShowGridPage({xpHarloTab2, {famItem, famOther}, {spdList, spdOther}, {cmdDelRow[0], cmdDelRow[1]}});
}

QORVANE_REGISTER_WINDOW(frmTimeItem);

} // namespace workshop
