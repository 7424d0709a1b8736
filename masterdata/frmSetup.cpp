/*
 * Lists the rows of one code list, with its layout taken entirely from the clsSetup definition
 * that the setup type selects. setSetupType loads the dialog once. Form_Load creates the grid
 * wrapper and the hidden editor, LaySetupList builds the columns and editor rows from the
 * definition, and FillDictListAll reads every row. 新建 and 修改 open the same editor, whose saves
 * call back to re-read one row by m_id. 删除 goes through CanDelete before records::DeleteEntry,
 * with extra stock and document checks for the depot list. Every way of closing passes through
 * done, which writes the grid's column widths back to the definition.
 */
#include "masterdata/frmSetup.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/RetiredRows.h"
#include "masterdata/frmEditSetup.h"
#include "masterdata/modListWidths.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/clsMakeDict.h"
#include "records/clsSetup.h"

#include <cmath>

namespace masterdata {

using qv::ui::TwipsRect;

namespace {
// The list of depots, which keeps rules of its own.
constexpr std::int32_t DepotList = 8;
// The width in twips the layout is drawn for; resizeEvent moves and stretches the controls by
// whatever the window has beyond it.
constexpr int DesignWidth = 8400;

// The columns of the set-up tables that hold a price per unit.
const QStringList& UnitPriceColumns() {
    // Compared case-insensitively with the trimmed field names of the definition's SELECT list.
    static const QStringList columns{QStringLiteral("dblTimePric")};
    return columns;
}

// Every button sits on the same line at top 5160 with the same size; resizeEvent repeats these
// left edges plus the extra width.
qv::ctl::vkPressProxy* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = new qv::ctl::vkPressProxy(parent, QLatin1String(name), &qv::com::StoredDefaults());
    b->setCaption(caption);
    b->move(left, 5160, 1000, 375);
    return b;
}

// True when the one-value query gives a number other than 0.
bool Holds(const QString& sql, const qdb::Params& params) {
    // A record set that could not be made raises; an empty result counts as false.
    const auto rs = records::Db().CreaRS(sql, vkStore::WwForwardReadOnly, params);
    if (!rs) records::RaiseObjectNotSet();
    return !rs->Eof() && qv::Val(rs->Value(0).toTextOrEmpty()) != 0;
}
} // namespace

frmSetup::frmSetup(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmSetup"));
    setSizeTwips(8400, 5700);

    m_spdList = new vaSpread(this);
    m_spdList->setObjectName(QStringLiteral("spdList"));
    m_spdList->setGeometry(TwipsRect(120, 480, DesignWidth - 240, 4560));
    m_cmdNew = button(this, "cmdNew", QStringLiteral("新建(&N)"), 3960);
    m_cmdEdit = button(this, "cmdEdit", QStringLiteral("修改(&E)"), 5040);
    m_cmdDelete = button(this, "cmdDelete", QStringLiteral("删除(&D)"), 6120);
    m_cmdClose = button(this, "cmdClose", QStringLiteral("关闭(&C)"), 7200);
    qv::ctl::SetTabOrder({m_spdList, m_cmdNew, m_cmdEdit, m_cmdDelete, m_cmdClose});

    qv::ui::Connect(m_cmdNew, &qv::ctl::vkPressProxy::Click, this, &frmSetup::cmdNew_Click);
    qv::ui::Connect(m_cmdEdit, &qv::ctl::vkPressProxy::Click, this, &frmSetup::cmdEdit_Click);
    qv::ui::Connect(m_cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmSetup::cmdDelete_Click);
    qv::ui::Connect(m_cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmSetup::cmdClose_Click);
}

frmSetup::~frmSetup() = default;

void frmSetup::resizeEvent(QResizeEvent* event) {
    TitleStripDialog::resizeEvent(event);
    // Resize events can come before the constructor has made the last button, and then there is
    // nothing to lay out yet.
    if (!m_cmdClose) return;
    // For example, a window 9000 twips wide gives extra = 600: the grid becomes 8760 wide and 关闭
    // moves from 7200 to 7800.
    const int extra = qv::ui::PixelsToTwips(width()) - DesignWidth;
    m_spdList->setGeometry(TwipsRect(120, 480, DesignWidth - 240 + extra, 4560));
    const std::pair<qv::ctl::vkPressProxy*, int> buttons[] = {
        {m_cmdNew, 3960}, {m_cmdEdit, 5040}, {m_cmdDelete, 6120}, {m_cmdClose, 7200}};
    for (const auto& [b, left] : buttons) b->move(left + extra, 5160, 1000, 375);
}

void frmSetup::setSetupType(std::int32_t value) {
    // Later calls are ignored, so the list and the editor are built only once.
    if (m_loaded) return;
    m_nSetupType = value;
    Form_Load();
}

void frmSetup::Form_Load() {
    m_loaded = true;
    // The grid wrapper and the editor must exist before LaySetupList, which attaches the one and
    // adds rows to the other.
    m_cSpread = std::make_unique<clsSpread>();
    m_editor = new frmEditSetup(this);
    m_editor->hide();
    LaySetupList();

    FillDictListAll();
}

void frmSetup::ShowRows(const records::clsMakeDict& dict, std::int32_t firstRow) {
    m_cSpread->ClipRecordSet(dict.recClip().get(), firstRow, 1);
    m_shown.Keep(dict.recClip().get());
}

void frmSetup::LaySetupList() {
    records::clsSetup def;
    def.GetObjById(m_nSetupType);
    m_sTableName = def.strTableName();
    m_sSql = QStringLiteral("select ") + def.strField() + QStringLiteral(" from ") + def.strTableName();
    modCommon::SetFormCaption(this, def.strTitle());
    setWindowTitle(def.strTitle());

    const QStringList T = def.strColTitle().split(QLatin1Char('|'));
    const QStringList K = def.strCanNull().split(QLatin1Char('|'));
    const QStringList C = def.strCheck().split(QLatin1Char('|'));
    // u is the last grid column. Column 0 is the row header, 1 the hidden ID, and 2..u the data
    // fields; editor row j edits grid column j+2. With four titles "|id|代码|名称", u = 3, the loop
    // adds row 1, and the editor has rows 0 and 1.
    const int u = static_cast<int>(T.size()) - 1;

    m_cSpread->Attach(m_spdList);
    m_cSpread->LaySpd(0, 9, false);
    m_cSpread->setOperateMode(3);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, [this](int, int) { cmdEdit_Click(); });

    // One editor row per data field; the first stays a text box.
    for (int i = 1; i <= u - 2; ++i) {
        m_editor->AddRow(i);
        // Kind code 6 gives the row a check box.
        if (i < K.size() && K[i] == QLatin1String("6")) m_editor->AddCheckBox(i);
    }
    for (int j = 0; j < m_editor->Rows(); ++j) {
        const int kind = j < K.size() ? qv::CInt(qv::Val(K[j])) : 0;
        const int check = j < C.size() ? qv::CInt(qv::Val(C[j])) : 0;
        m_editor->SetCodes(j, kind, check);
        // Check code 2 marks the default-flag field. If several carry it, the last one wins;
        // CanDelete reads "是" from this grid column.
        if (check == 2) m_nDefaultCol = j + 2;
    }
    // A list with a single data field still sizes the editor for one row.
    const int n = u - 2 == 0 ? 1 : u - 2;
    m_editor->SizeForRows(n);

    m_cSpread->setMaxCols(u);
    m_cSpread->setMaxRows(1);
    for (int k = 0; k <= u; ++k) {
        m_cSpread->SetText(0, k, T[k]);
        // The third argument is true only for fields of kind 1.
        if (k >= 2 && k - 2 < m_editor->Rows())
            m_editor->SetCaption(k - 2, T[k] + QStringLiteral("："), m_editor->Kind(k - 2) == 1);
    }
    // A price per unit among the fields (工时单价 of the settlement types)
    // keeps the four decimals of a unit price, typed, pasted or saved.
    const QStringList F = def.strField().split(QLatin1Char(','));
    // Editor row j edits field F[j+1], since F[0] is the ID; row 0 is never given unit-price
    // handling. For example, fields "ID, strName, dblTimePric" with row 1 of kind 2 make row 1
    // keep four decimals, captioned T[3].
    for (int j = 1; j < m_editor->Rows() && j + 2 < T.size(); ++j) {
        const bool number = m_editor->Kind(j) == 2 || m_editor->Kind(j) == 3;
        if (number && j + 1 < F.size() && UnitPriceColumns().contains(F[j + 1].trimmed(), Qt::CaseInsensitive))
            m_editor->txt(j)->holdAmount(qv::Amount::UnitPrice, T[j + 2]);
    }
    m_cSpread->HideCol(1);
    modListWidths::ApplyColWidths(*m_cSpread, def.strColWidth(), T);
    // Rows as high as the text of their font needs (the headings have it).
    const double textHeight = std::ceil(m_spdList->MaxTextRowHeight(0));
    // Every row (-1) is raised only when row 1 is shorter than the tallest heading text, rounded
    // up.
    if (m_spdList->RowHeight(1) < textHeight) m_cSpread->SetRowHeight(-1, textHeight);
}

void frmSetup::ShowEditor(std::int32_t id) {
    m_editor->setID(id);
    modMiniTools::CenterForm(m_editor);
    // The same editor instance is reused; ID 0 asks it for a new entry.
    m_editor->exec();
}

void frmSetup::cmdNew_Click() {
    ShowEditor(0);
}

void frmSetup::cmdEdit_Click() {
    m_spdList->setFocus();
    // The ID comes from the hidden column 1. The blank row of an empty list reads as 0 and is
    // refused.
    const std::int32_t id = qv::CLng(m_cSpread->GetDouble(m_cSpread->NowRow(), 1));
    if (id <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中需要编辑的项目。"), 64);
        return;
    }
    // A retired entry is brought back here, or edited as it is.
    if (records::OfferReturn(m_sTableName, id)) MarkRetiredRow(*m_cSpread, m_cSpread->NowRow(), false);
    ShowEditor(id);
}

void frmSetup::FillDictListAfterSaveAdd() {
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where Id=?"), {qv::Variant(m_id)});
    if (dict.RecordCount() != 1) return;
    // For example, with 5 rows m_nNextRow is 6: the grid grows to 6 rows, the saved row fills row
    // 6, the counter becomes 7, and the cursor goes to row 6. If the query does not find exactly
    // one row, nothing changes.
    m_cSpread->setMaxRows(m_nNextRow);
    ShowRows(dict, m_nNextRow);
    ++m_nNextRow;
    m_cSpread->GotoRow(m_nNextRow - 1);
}

void frmSetup::FillDictListAfterSaveEdit() {
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where Id=?"), {qv::Variant(m_id)});
    if (dict.RecordCount() != 1) return;
    ShowRows(dict, m_cSpread->NowRow());
}

void frmSetup::RowDeletedElsewhere(std::int32_t id) {
    m_shown.Remove(id);
    // Only the first row with that ID is removed; the counters then follow the grid's own row
    // count.
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row) {
        if (qv::CLng(m_cSpread->GetDouble(row, 1)) != id) continue;
        m_cSpread->DeleteRow(row);
        break;
    }
    m_nRowCount = m_cSpread->MaxRows();
    m_nNextRow = m_nRowCount + 1;
}

void frmSetup::FillDictListAll() {
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql);
    m_shown.Clear();
    // With no records the grid keeps the single blank row left by LaySetupList, yet m_nRowCount
    // becomes 0.
    if (dict.RecordCount() > 0) ShowRows(dict, 1);
    m_nRowCount = dict.RecordCount();
    m_nNextRow = m_nRowCount + 1;
    const QSet<std::int32_t> retired = RetiredIds(m_sTableName);
    // The loop does not run at all when the table has no retired IDs.
    for (std::int32_t row = 1; row < m_nNextRow && !retired.isEmpty(); ++row)
        if (retired.contains(qv::CLng(m_cSpread->GetDouble(row, 1)))) MarkRetiredRow(*m_cSpread, row, true);
}

bool frmSetup::CanDelete(std::int32_t row, std::int32_t id) {
    // The default entry is refused before any database check runs.
    if (m_nDefaultCol > 0 && m_cSpread->GetText(row, m_nDefaultCol) == QStringLiteral("是")) {
        modCommon::ShowMessage(QStringLiteral("不能删除系统默认选项。"), 64);
        return false;
    }
    if (m_nSetupType == DepotList && id > 0) {
        // Any quantity other than 0 is stock: +5 of one part and -5 of
        // another add up to nothing but are not nothing.
        if (Holds(QStringLiteral("Select Count(*) From Tb_part_storStru Where lngDepoID=? And dblQuanLeft<>0"), {qv::Variant(id)})) {
            modCommon::ShowMessage(QStringLiteral("不能删除尚有账面库存的库房信息。"), 64);
            return false;
        }
        // An unaudited document would later post into a depot that is gone.
        if (Holds(QStringLiteral("Select (Select Count(*) From tb_Bill_In Where intState<>2 And lngDepotId=?)"
                                 " + (Select Count(*) From tb_Bill_Out Where intState<>2 And lngDepotId=?)"
                                 " + (Select Count(*) From tb_Bill_Move Where intState<>2"
                                 " And (lngDepotId=? Or lngBuddId=?))"),
                  {qv::Variant(id), qv::Variant(id), qv::Variant(id), qv::Variant(id)})) {
            modCommon::ShowMessage(QStringLiteral("该库房尚有未审核的出入库单据，不能删除。"), 64);
            return false;
        }
    }
    if (id > 0) {
        const QString refusal = records::EntryInUse(m_sTableName, id);
        if (!refusal.isEmpty()) {
            if (records::OfferRetirement(m_sTableName, id, refusal)) MarkRetiredRow(*m_cSpread, row, true);
            return false;
        }
    }
    // Any answer other than 7 confirms the delete.
    return modCommon::ShowMessage(QStringLiteral("是否确定删除此条信息。"), 292) != 7;
}

void frmSetup::cmdDelete_Click() {
    if (m_cSpread->MaxRows() == 0) return;
    const std::int32_t row = m_cSpread->NowRow();
    m_id = qv::CLng(m_cSpread->GetDouble(row, 1));
    // ID 1 is refused before any other check, even for the depot list.
    if (m_id == 1) {
        modCommon::ShowMessage(QStringLiteral("系统自带信息，可编辑不可删除。"), 64);
        return;
    }
    if (!CanDelete(row, m_id)) return;
    // The blank row of an empty list is no row of the table.
    if (m_id != 0) {
        // A depot's stock rows go with it, in the same transaction.
        const std::int32_t id = m_id;
        // The command counts as done when it reports zero or more rows; it is handed over only for
        // the depot list.
        const auto stockRows = [id] {
            return records::Db().ExecCommand(QStringLiteral("Delete From tb_part_storStru Where lngDepoId=?"),
                                             vkStore::WwCmdText, {qv::Variant(id)})
                >= 0;
        };
        if (!records::DeleteEntry(m_sTableName, m_id,
                                  m_nSetupType == DepotList ? std::function<bool()>(stockRows) : std::function<bool()>())) {
            // Records came to name it meanwhile, and the clerk retired it.
            if (records::IsRetired(m_sTableName, m_id)) MarkRetiredRow(*m_cSpread, row, true);
            return;
        }
        m_shown.Remove(m_id);
    }
    m_cSpread->DeleteRow(static_cast<std::int16_t>(row));
    m_nRowCount = m_cSpread->MaxRows();
    m_nNextRow = m_nRowCount + 1;
}

void frmSetup::cmdClose_Click() {
    reject();
}

// Form_Unload clears m_loaded, so widths are saved once even if done runs again.
void frmSetup::done(int result) {
    Form_Unload();
    TitleStripDialog::done(result);
}

void frmSetup::Form_Unload() {
    if (!m_loaded) return;
    m_loaded = false;
    SaveColWidths();
}

void frmSetup::SaveColWidths() {
    // The current widths are stored in the definition row, so the next open of this setup type
    // starts with them.
    const QString widths = modListWidths::ColWidthText(*m_cSpread);
    records::clsSetup def;
    def.GetObjById(m_nSetupType);
    def.setStrColWidth(widths);
    def.Save(2);
}

QORVANE_REGISTER_WINDOW(frmSetup);
// The views open the makes list (type 1) and the depot list (type 8, DepotList).
QORVANE_REGISTER_WINDOW_VIEW(frmSetup, makes, window.setSetupType(1));
QORVANE_REGISTER_WINDOW_VIEW(frmSetup, depots, window.setSetupType(8));

} // namespace masterdata
