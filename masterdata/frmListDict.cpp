/*
 * Shows one dictionary list, picked by a dictionary number that setDictEnum sets once. LayDictList
 * reads the list's definition: query, table, title, column titles and widths. PickListRows reads
 * rows into the grid in blocks, and RowsRead marks retired entries as each block arrives. New and
 * edit open the shared edit dialog for that number with this list as m_frmList, and the two fill
 * methods put a saved row, found by m_id, into the grid. m_nNextRow is the grid row after the last
 * row read or added. Closing writes the column widths back into the definition.
 */
#include "masterdata/frmListDict.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/ListAmounts.h"
#include "masterdata/ListFrame.h"
#include "masterdata/ListSortStrip.h"
#include "masterdata/PickListRows.h"
#include "masterdata/RetiredRows.h"
#include "masterdata/frmEditAbort.h"
#include "masterdata/frmEditAuto.h"
#include "masterdata/frmEditItem.h"
#include "masterdata/frmEditModel.h"
#include "masterdata/frmEditOtheCost.h"
#include "masterdata/frmEditOwner.h"
#include "masterdata/frmEditPart.h"
#include "masterdata/frmEditProv.h"
#include "masterdata/frmEditWorker.h"
#include "masterdata/modListWidths.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"
#include "records/clsMakeDict.h"
#include "records/clsSysDict.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <algorithm>

namespace masterdata {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;

namespace {

// Toolbar buttons share a top of 150 twips and a size of 1000 × 375; the callers space them 1060
// apart.
qv::ctl::vkPressProxy* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = new qv::ctl::vkPressProxy(parent, QLatin1String(name), &qv::com::StoredDefaults());
    b->setCaption(caption);
    b->move(left, 150, 1000, 375);
    return b;
}

} // namespace

frmListDict::frmListDict(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmListDict"));
    resize(sizeHint());

    m_image2 = new QLabel(this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, stop:1 #C0C3E8);"));
    m_image2->setGeometry(TwipsRect(0, 0, 6000, 600));
    m_list = new ListFrame(this, 10800, 6000);
    m_frame3 = new QFrame(m_list->Frame1);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    m_frame3->setGeometry(TwipsRect(6600, 0, 4300, 690));
    m_cmdNew = button(m_frame3, "cmdNew", QStringLiteral("新增(&N)"), 0);
    m_cmdEdit = button(m_frame3, "cmdEdit", QStringLiteral("修改(&E)"), 1060);
    m_cmdDelete = button(m_frame3, "cmdDelete", QStringLiteral("删除(&D)"), 2120);
    m_cmdClose = button(m_frame3, "cmdClose", QStringLiteral("关闭(&C)"), 3180);

    qv::ui::Connect(m_cmdNew, &qv::ctl::vkPressProxy::Click, this, &frmListDict::cmdNew_Click);
    qv::ui::Connect(m_cmdEdit, &qv::ctl::vkPressProxy::Click, this, &frmListDict::cmdEdit_Click);
    qv::ui::Connect(m_cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmListDict::cmdDelete_Click);
    qv::ui::Connect(m_cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmListDict::cmdClose_Click);
    Form_Resize();
}

frmListDict::~frmListDict() = default;

ListSortStrip* frmListDict::strip() const { return m_list->strip; }
QLabel* frmListDict::lblRemark() const { return m_list->lblRemark; }
QLabel* frmListDict::lblTitle() const { return m_list->lblTitle; }

QSize frmListDict::sizeHint() const {
    return qv::ui::TwipsSize(11400, 7200);
}

void frmListDict::setDictEnum(std::int32_t value) {
    // Set once, before the window is shown; that is when it loads.
    if (m_loaded) return;
    m_dictEnum = value;
    Form_Load();
}

void frmListDict::Form_Load() {
    m_loaded = true;
    m_cSpread = std::make_unique<clsSpread>();
    LayDictList();

    // Each block read signals BlockRead, which runs RowsRead.
    m_rows = std::make_unique<PickListRows>(*m_cSpread, *m_list->spdList);
    qv::ui::Connect(m_rows.get(), &PickListRows::BlockRead, this, &frmListDict::RowsRead);
    qv::ui::Connect(m_list->spdList, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { m_rows->BeforeKey(keyCode, shift); });
    // Sorting and searching work on every row.
    m_list->strip->Attach(m_cSpread.get(), [this] { return m_nNextRow - 1; }, [this] { ReadAll(); });
    m_list->strip->FillSortList();
    m_nNextRow = 1;
    ReadRetired();
    // When Start returns false, RowsRead runs once here, so the row count and the empty list's
    // blank row still appear.
    if (!m_rows->Start(m_sSql, {})) RowsRead();
}

void frmListDict::RowsRead() {
    // An empty list keeps one blank row, as it always had.
    if (m_cSpread->MaxRows() == 0 && ListComplete()) m_cSpread->setMaxRows(1);
    else m_nNextRow = m_cSpread->MaxRows() + 1;
    // Only rows added since the last pass are checked, by the id in column 1. With m_nMarkedRows
    // 20 and m_nNextRow 46, that is rows 21 to 45.
    for (std::int32_t row = m_nMarkedRows + 1; row < m_nNextRow; ++row)
        if (m_retired.contains(qv::CLng(m_cSpread->GetDouble(row, 1)))) MarkRow(row, true);
    // max keeps the mark count from going back when the grid reports fewer rows.
    m_nMarkedRows = std::max(m_nMarkedRows, m_nNextRow - 1);
    ShowRowCount();
}

void frmListDict::ReadRetired() {
    // The retired ids are read afresh, and marking starts again from row 1.
    m_retired = RetiredIds(m_sTableName);
    m_nMarkedRows = 0;
}

void frmListDict::MarkRow(std::int32_t row, bool retired) {
    // m_retired is kept in step with the grid's mark, so rows read later are marked the same way.
    const std::int32_t id = qv::CLng(m_cSpread->GetDouble(row, 1));
    if (retired) m_retired.insert(id);
    else m_retired.remove(id);
    MarkRetiredRow(*m_cSpread, row, retired);
}

void frmListDict::ReadAll() {
    // Before Form_Load there is no reader and nothing to finish.
    if (m_rows) m_rows->ReadAll();
}

bool frmListDict::ListComplete() const { return !m_rows || m_rows->Complete(); }

void frmListDict::LayDictList() {
    records::clsSysDict def;
    def.GetObjById(m_dictEnum);
    m_sSql = def.strSQL();
    m_sTableName = def.strTableName();
    setWindowTitle(def.strDictTitle());
    m_list->lblTitle->setText(def.strDictTitle());

    m_cSpread->Attach(m_list->spdList);
    m_cSpread->LaySpd(0, 9, false);
    m_cSpread->setOperateMode(3);
    // The first title is for column 0, so four titles give three columns. Column 1, hidden, holds
    // the id that every lookup reads.
    const QStringList titles = def.strColTitle().split(QLatin1Char('|'));
    const int n = titles.size() - 1;
    m_cSpread->setMaxCols(n);
    m_cSpread->setMaxRows(1);
    for (int i = 0; i <= n; ++i) m_cSpread->SetText(0, i, titles[i]);
    m_cSpread->HideCol(1);
    ShowAmounts(*m_cSpread, m_sSql);
    modListWidths::ApplyColWidths(*m_cSpread, def.strColWidth(), titles);
    // A double click in the grid edits the current row.
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, [this](int, int) { cmdEdit_Click(); });
}

void frmListDict::ShowRowCount() {
    // Counts m_nNextRow - 1 rows, so an empty list shows 0 items although its blank grid row
    // remains.
    m_list->lblRemark->setText(QStringLiteral("〖备注〗") + QStringLiteral("共 ") + QString::number(m_nNextRow - 1)
                         + QStringLiteral(" 个项目。"));
}

// Numbers 1 to 9 each give one shared dialog. Any other number gives null, and new or edit then
// does nothing.
DictEditDialog* frmListDict::GetEditForm(std::int32_t nDictEnum) {
    switch (nDictEnum) {
    case 1: return DictEditDialog::Shared<frmEditAbort>();
    case 2: return DictEditDialog::Shared<frmEditItem>();
    case 3: return DictEditDialog::Shared<frmEditOtheCost>();
    case 4: return DictEditDialog::Shared<frmEditPart>();
    case 5: return DictEditDialog::Shared<frmEditWorker>();
    case 6: return DictEditDialog::Shared<frmEditAuto>();
    case 7: return DictEditDialog::Shared<frmEditOwner>();
    case 8: return DictEditDialog::Shared<frmEditModel>();
    case 9: return DictEditDialog::Shared<frmEditProv>();
    default: return nullptr;
    }
}

void frmListDict::OpenEditForm(std::int32_t id, std::int32_t saveMode) {
    DictEditDialog* dialog = GetEditForm(m_dictEnum);
    if (!dialog) return;
    // A saved row must not come again from the rest of the read: it is
    // added or replaced in the grid by itself.
    ReadAll();
    if (saveMode == 2) {
        // A row deleted since the list read it is said, not edited.
        records::RowAsRead row;
        // Taken with no column values, only a Deleted clash stops the edit here.
        row.Take(m_sTableName, id, records::RowAsRead::Values{});
        if (row.Compare() == records::RowClash::Deleted) {
            records::SayClash(row);
            RowDeletedElsewhere(id);
            return;
        }
    }
    // Mode 1 opens a new row with id 0, and mode 2 an existing id.
    dialog->m_frmList = this;
    dialog->setID(id);
    dialog->setSaveMode(saveMode);
    dialog->ShowModal();
}

void frmListDict::cmdNew_Click() {
    OpenEditForm(0, 1);
}

void frmListDict::cmdEdit_Click() {
    m_list->spdList->setFocus();
    // The blank row of an empty list reads as id 0 and is refused.
    const std::int32_t id = qv::CLng(m_cSpread->GetDouble(m_cSpread->NowRow(), 1));
    if (id <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中需要编辑的项目。"), 64);
        return;
    }
    // A retired entry is brought back here, or edited as it is.
    if (records::OfferReturn(m_sTableName, id)) MarkRow(m_cSpread->NowRow(), false);
    OpenEditForm(id, 2);
}

void frmListDict::FillDictListAfterSaveAdd() {
    // The rest of the read comes in first, so the new row follows the last row and is not read
    // twice.
    ReadAll();
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where Id=?"), {qv::Variant(m_id)});
    if (dict.RecordCount() == 1) {
        // With 10 rows read, m_nNextRow is 11, the row goes into row 11, and m_nNextRow becomes
        // 12. In an empty list it is 1, and the row replaces the blank one.
        m_cSpread->setMaxRows(m_nNextRow);
        m_cSpread->ClipRecordSet(dict.recClip().get(), m_nNextRow, 1);
        ++m_nNextRow;
        m_cSpread->GotoRow(m_nNextRow - 1);
    }
    ShowRowCount();
}

void frmListDict::FillDictListAfterSaveEdit() {
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where Id=?"), {qv::Variant(m_id)});
    // The saved row is written over the grid's current row.
    if (dict.RecordCount() == 1) m_cSpread->ClipRecordSet(dict.recClip().get(), m_cSpread->NowRow(), 1);
}

void frmListDict::RowDeletedElsewhere(std::int32_t id) {
    ReadAll();
    // Only rows already read are searched; the first match is removed and the count lowered by
    // one.
    for (std::int32_t row = 1; row < m_nNextRow && row <= m_cSpread->MaxRows(); ++row) {
        if (qv::CLng(m_cSpread->GetDouble(row, 1)) != id) continue;
        m_cSpread->DeleteRow(row);
        --m_nNextRow;
        break;
    }
    ShowRowCount();
}

bool frmListDict::IsDictRowInUse(std::int32_t id) {
    const QString refusal = records::EntryInUse(m_sTableName, id);
    if (refusal.isEmpty()) return false;
    // An entry in use is never deleted. The clerk may retire it instead, and its row is then
    // marked.
    if (records::OfferRetirement(m_sTableName, id, refusal)) MarkRow(m_cSpread->NowRow(), true);
    return true;
}

void frmListDict::cmdDelete_Click() {
    ReadAll();
    // An empty list, whose one row is blank, has nothing to delete.
    if (m_cSpread->MaxRows() == 0 || m_nNextRow == 1) return;
    const std::int32_t row = m_cSpread->NowRow();
    const std::int32_t id = qv::CLng(m_cSpread->GetDouble(row, 1));
    if (IsDictRowInUse(id)) return;
    if (modCommon::ShowMessage(QStringLiteral("是否确定删除此条信息。"), 292) != 6) return;
    if (modMiniTools::DeleteById(m_sTableName, id)) {
        m_cSpread->DeleteRow(static_cast<std::int16_t>(row));
        --m_nNextRow;
        // After a delete, every remaining read row counts as marked, so no later pass rechecks
        // them.
        m_nMarkedRows = m_nNextRow - 1;
    } else if (records::IsRetired(m_sTableName, id)) {
        // Records came to name it meanwhile, and the clerk retired it.
        MarkRow(row, true);
    }
    ShowRowCount();
}

void frmListDict::cmdClose_Click() {
    // In the main window's workspace the frame goes with the list.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmListDict::closeEvent(QCloseEvent* event) {
    // m_loaded guards Form_Unload, so a second close saves the widths only once.
    Form_Unload();
    event->accept();
}

void frmListDict::Form_Unload() {
    if (!m_loaded) return;
    SaveColWidths();
    m_loaded = false;
    common::SetDictListNothing(m_dictEnum);
}

void frmListDict::SaveColWidths() {
    const QString widths = modListWidths::ColWidthText(*m_cSpread);
    records::clsSysDict def;
    def.GetObjById(m_dictEnum);
    def.setStrColWidth(widths);
    // The widths go into the definition this list was laid from, so the next load applies them.
    def.Save(2);
}

void frmListDict::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmListDict::Form_Resize() {
    const int W = PixelsToTwips(width());
    const QRect image2 = m_image2->geometry();
    // Image2 keeps its size and vertical place and is pinned to the right edge.
    m_image2->setGeometry(TwipsRect(W - PixelsToTwips(image2.width()), PixelsToTwips(image2.y()),
                                    PixelsToTwips(image2.width()), PixelsToTwips(image2.height())));
    const int frameWidth = m_list->Resize();
    const QRect f3 = m_frame3->geometry();
    // Frame3 keeps its size and sits 300 twips in from the right of the width ListFrame::Resize
    // returns.
    m_frame3->setGeometry(TwipsRect(frameWidth - PixelsToTwips(f3.width()) - 300, PixelsToTwips(f3.y()),
                                    PixelsToTwips(f3.width()), PixelsToTwips(f3.height())));
}

QORVANE_REGISTER_WINDOW(frmListDict);
// Named views open the list on dictionaries 1, 4 and 6.
QORVANE_REGISTER_WINDOW_VIEW(frmListDict, faults, window.setDictEnum(1));
QORVANE_REGISTER_WINDOW_VIEW(frmListDict, parts, window.setDictEnum(4));
QORVANE_REGISTER_WINDOW_VIEW(frmListDict, vehicles, window.setDictEnum(6));

} // namespace masterdata
