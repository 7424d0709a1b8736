#include "masterdata/frmSetStorStru.h"

#include "masterdata/ListAmounts.h"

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
#include "masterdata/frmEditStorStru.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsMakeDict.h"

#include <QLabel>
#include <QMdiSubWindow>

namespace masterdata {

namespace {
const char* const Headers[] = {"id",       "配件代码", "配件名称", "车系",     "车型",     "采购入库价",
                               "领料出库价", "销售出库价", "库存仓位", "库存上限", "库存下限", "是否在用"};
const double Widths[] = {4, 0, 12, 20, 10, 12, 10, 10, 10, 10, 8, 8, 8};
} // namespace

frmSetStorStru::frmSetStorStru(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetStorStru"));
    setWindowTitle(QStringLiteral("配件库存设置"));
    resize(sizeHint());

    m_list = new ListFrame(this, 11400, 8000);
    m_list->lblTitle->setText(QStringLiteral("配件库存设置"));
    m_cmdEdit = new qv::ctl::vkPressProxy(m_list->Frame1, QStringLiteral("cmdEdit"), &qv::com::StoredDefaults());
    m_cmdEdit->setCaption(QStringLiteral("修改(&E)"));
    m_cmdClose = new qv::ctl::vkPressProxy(m_list->Frame1, QStringLiteral("cmdClose"), &qv::com::StoredDefaults());
    m_cmdClose->setCaption(QStringLiteral("关闭(&C)"));

    // The grid's design: twelve columns with their headers.
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(m_list->spdList);
    m_cSpread->setMaxCols(12);
    m_cSpread->setMaxRows(0);
    for (int c = 1; c <= 12; ++c) m_cSpread->SetText(0, c, QString::fromUtf8(Headers[c - 1]));
    for (int c = 0; c <= 12; ++c) m_cSpread->SetColWidth(c, Widths[c]);
    // The prices and the stock limits stand right-aligned from the start,
    // as their rows will show them.
    for (int c : {6, 7, 8, 10, 11}) m_cSpread->SetHAlign(-1, c, grid::HAlignRight);

    qv::ui::Connect(m_cmdEdit, &qv::ctl::vkPressProxy::Click, this, &frmSetStorStru::cmdEdit_Click);
    qv::ui::Connect(m_cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmSetStorStru::cmdClose_Click);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, [this](int, int) { cmdEdit_Click(); });
    Form_Resize();
}

frmSetStorStru::~frmSetStorStru() = default;

ListSortStrip* frmSetStorStru::strip() const { return m_list->strip; }
QLabel* frmSetStorStru::lblRemark() const { return m_list->lblRemark; }

QSize frmSetStorStru::sizeHint() const {
    return qv::ui::TwipsSize(12000, 7200);
}

void frmSetStorStru::setDepotId(std::int32_t value) {
    if (m_loaded) return;
    m_depotId = value;
    Form_Load();
}

void frmSetStorStru::setDepotName(const QString& value) {
    m_depotName = value;
    if (m_loaded) ShowRowCount();
}

void frmSetStorStru::Form_Load() {
    m_loaded = true;
    m_sSql = QStringLiteral("Select ID, strCode, strName, strMake, strModel, curPricIn, curPricOut, curPricSale, "
                            "strShelf, lngMaxStor, lngMinStor,Name  From View_StorStru");
    const QString listSql = m_sSql + QStringLiteral(" Where lngDepoId =?");
    const vkStore::Params depot{qv::Variant(m_depotId)};

    m_cSpread->LaySpd(0, 9, false);
    ShowAmounts(*m_cSpread, m_sSql);
    m_cSpread->HideCol(1);
    m_cSpread->setOperateMode(3);
    m_cSpread->SetFrozen(5, 0);
    m_read = std::make_unique<PickListRows>(*m_cSpread, *m_list->spdList);
    // Once every row is in, the count is the grid's own.
    qv::ui::Connect(m_read.get(), &PickListRows::Finished, this, [this] {
        m_rows = m_cSpread->MaxRows();
        ShowRowCount();
    });
    qv::ui::Connect(m_list->spdList, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { m_read->BeforeKey(keyCode, shift); });
    // Sorting and searching work on every row: read whole first, the grid
    // holds the listed rows.
    m_list->strip->Attach(m_cSpread.get(), [this] { return m_cSpread->MaxRows(); }, [this] { ReadAll(); });
    m_list->strip->FillSortList();
    // While the rest is read the remark counts the depot's stock rows: each
    // is listed, since a part with a stock row cannot be deleted. Counted
    // from the depot's index alone, that costs no look-up of a part.
    m_rows = 0;
    if (m_read->Start(listSql, depot) && !m_read->Complete()) {
        records::clsMakeDict count;
        count.GetDictListById(QStringLiteral("Select Count(*) From tb_Part_StorStru Where lngDepoID =?"), depot);
        if (count.RecordCount() == 1) m_rows = count.GetValueByFieldNameSerial(0).toInt();
    }
    ShowRowCount();
}

void frmSetStorStru::ReadAll() {
    if (m_read) m_read->ReadAll();
}

bool frmSetStorStru::ListComplete() const { return !m_read || m_read->Complete(); }

void frmSetStorStru::ShowRowCount() {
    m_list->lblRemark->setText(QStringLiteral("〖备注〗当前库房：") + m_depotName + QStringLiteral(" 共 ")
                         + QString::number(m_rows) + QStringLiteral(" 个项目。"));
}

void frmSetStorStru::cmdEdit_Click() {
    m_list->spdList->setFocus();
    const std::int32_t id = qv::CLng(m_cSpread->GetDouble(m_cSpread->NowRow(), 1));
    if (id <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中需要编辑的项目。"), 64);
        return;
    }
    // The saved row is written back over the current row: the list is
    // whole before the database changes under the rest of its read.
    ReadAll();
    frmEditStorStru editor(this);
    editor.m_frmList = this;
    editor.setID(id);
    modMiniTools::CenterForm(&editor);
    editor.exec();
}

void frmSetStorStru::FillDictListAfterSaveEdit() {
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where Id=?"), {qv::Variant(m_id)});
    if (dict.RecordCount() == 1) m_cSpread->ClipRecordSet(dict.recClip().get(), m_cSpread->NowRow(), 1);
}

void frmSetStorStru::cmdClose_Click() {
    // In the main window's workspace the frame goes with the list.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmSetStorStru::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSetStorStru::Form_Resize() {
    const int frameWidth = m_list->Resize();
    m_cmdClose->move(frameWidth - 1300, 170, 1000, 375);
    m_cmdEdit->move(frameWidth - 2360, 170, 1000, 375);
}

QORVANE_REGISTER_WINDOW(frmSetStorStru);
QORVANE_REGISTER_WINDOW_VIEW(frmSetStorStru, depot, window.setDepotId(1); window.setDepotName(QStringLiteral("总库")));

} // namespace masterdata
