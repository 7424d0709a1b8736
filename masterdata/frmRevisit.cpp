/*
 * Follow-up window for settled repair orders: a search by settlement date range and four text
 * boxes fills the order grid, and the current order's visits from tb_client_revisit fill the grid
 * below. m_shownOrder records whose visits are shown; LoadRevisits sets it, and search, add and
 * edit compare against it. Adding or editing opens frmEditRevisit, either modally or through the
 * hook set by SetEditorShow, and the visits are read again unless the editor was cancelled.
 * Deleting removes the visit from the table first and only then from the grid. The constructor
 * builds only the widgets, so Form_Load must run before any handler.
 */
#include "masterdata/frmRevisit.h"

#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditRevisit.h"
#include "masterdata/PickListRows.h"
#include "masterdata/frmQryBase.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/RecordSupport.h"
#include "records/clsMakeDict.h"

#include <QStringList>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <vector>
#include <algorithm>
#include <cmath>

using qv::ui::TwipsSize;
using qv::ui::TwipsToPixels;

namespace {

// One hook shared by every frmRevisit window and kept for the program's run. While it holds a
// function, OpenEditor hands the editor to it in place of running the editor's own modal loop.
frmRevisit::EditorShow& editorShow() {
    static frmRevisit::EditorShow show;
    return show;
}

// The eighth column of the visits select is lngClientID, the order each visit belongs to;
// cmdEdit_Click reads it back from this column.
constexpr int OrderColumn = 8;   // the visit grid's hidden order ID

// Reads an ID stored as a number in a cell. Any value not strictly between 0 and 2147483647 gives
// 0, including NaN, which fails both comparisons. A fraction is cut off, so 12.9 gives 12. Callers
// treat 0 as no ID.
std::int32_t IdIn(clsSpread& spread, std::int32_t row, std::int32_t col) {
    const double value = spread.GetDouble(row, col);
    if (!(value > 0 && value < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(std::trunc(value));
}

// Every button gets the same fixed size of 1100 by 390 twips, whatever its caption.
qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->widget()->setFixedSize(TwipsSize(1100, 390));
    return button;
}

// Starts the box empty, with the given width and a fixed height of 315 twips.
qv::ctl::vkEntryProxy* Entry(QWidget* parent, const QString& name, int widthTwips) {
    auto* box = new qv::ctl::vkEntryProxy(parent, name, &qv::com::StoredDefaults());
    box->setText(QString());
    box->widget()->setFixedSize(TwipsSize(widthTwips, 315));
    return box;
}

qv::ctl::DTPickerProxy* DatePicker(QWidget* parent, const QString& name) {
    auto* picker = new qv::ctl::DTPickerProxy(parent, name, &qv::com::StoredDefaults());
    picker->widget()->setFixedSize(TwipsSize(1500, 315));
    return picker;
}

// Right-aligned, so each caption sits against the field that follows it in the query grid.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Replaces the hook for all windows; an empty function sends OpenEditor back to exec.
void frmRevisit::SetEditorShow(EditorShow show) { editorShow() = std::move(show); }

// Lays out and connects the widgets only. The grid wrappers and m_orders do not exist until
// Form_Load, so no handler may run before it.
frmRevisit::frmRevisit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRevisit"));
    setProperty("Tag", QStringLiteral("frmRevisit"));
    setWindowTitle(QStringLiteral("客户回访"));
    resize(sizeHint());

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(TwipsToPixels(120), TwipsToPixels(60), TwipsToPixels(300), 0);
    main->setSpacing(TwipsToPixels(90));

    // Title strip: the title to the left of the picture, both at the right edge.
    auto* titleRow = new QHBoxLayout;
    lblTitle = common::TitleLabel(this, QStringLiteral("维修跟踪回访"));
    Image2 = common::ProgramImage(this, QStringLiteral("Image2"));
    Image2->setFixedSize(TwipsSize(480, 480));
    titleRow->addStretch(1);
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(Image2);
    main->addLayout(titleRow);

    fraQuery = new QGroupBox(QStringLiteral("客户查询"), this);
    fraQuery->setObjectName(QStringLiteral("fraQuery"));
    auto* query = new QGridLayout(fraQuery);
    dtpBegin = DatePicker(fraQuery, QStringLiteral("dtpBegin"));
    dtpEnd = DatePicker(fraQuery, QStringLiteral("dtpEnd"));
    txtWorkNumb = Entry(fraQuery, QStringLiteral("txtWorkNumb"), 1500);
    txtLicense = Entry(fraQuery, QStringLiteral("txtLicense"), 1500);
    txtOwner = Entry(fraQuery, QStringLiteral("txtOwner"), 1500);
    txtLinkMan = Entry(fraQuery, QStringLiteral("txtLinkMan"), 1500);
    cmdSearch = Button(fraQuery, QStringLiteral("cmdSearch"), QStringLiteral("查询"));
    query->addWidget(Caption(QStringLiteral("结算日期："), fraQuery), 0, 0);
    query->addWidget(dtpBegin->widget(), 0, 1);
    query->addWidget(Caption(QStringLiteral("到"), fraQuery), 0, 2);
    query->addWidget(dtpEnd->widget(), 0, 3);
    query->addWidget(Caption(QStringLiteral("委托书号："), fraQuery), 0, 4);
    query->addWidget(txtWorkNumb->widget(), 0, 5);
    query->addWidget(Caption(QStringLiteral("车牌号："), fraQuery), 1, 0);
    query->addWidget(txtLicense->widget(), 1, 1);
    query->addWidget(Caption(QStringLiteral("车主："), fraQuery), 1, 2);
    query->addWidget(txtOwner->widget(), 1, 3);
    query->addWidget(Caption(QStringLiteral("联系人："), fraQuery), 1, 4);
    query->addWidget(txtLinkMan->widget(), 1, 5);
    query->addWidget(cmdSearch->widget(), 1, 6);
    main->addWidget(fraQuery, 0, Qt::AlignLeft);

    fraOrder = new QGroupBox(QStringLiteral("维修信息"), this);
    fraOrder->setObjectName(QStringLiteral("fraOrder"));
    auto* order = new QVBoxLayout(fraOrder);
    order->setContentsMargins(TwipsToPixels(100), TwipsToPixels(60), TwipsToPixels(100), TwipsToPixels(100));
    spdCustom = new vaSpread(fraOrder);
    spdCustom->setObjectName(QStringLiteral("spdCustom"));
    // The order grid keeps a fixed height, while the visits grid is added with stretch 1 and takes
    // whatever height is left.
    spdCustom->setFixedHeight(TwipsToPixels(2400));
    order->addWidget(spdCustom);
    main->addWidget(fraOrder);

    spdRevisit = new vaSpread(this);
    spdRevisit->setObjectName(QStringLiteral("spdRevisit"));
    main->addWidget(spdRevisit, 1);

    fraBottom = new QWidget(this);
    fraBottom->setObjectName(QStringLiteral("fraBottom"));
    fraBottom->setFixedHeight(TwipsToPixels(570));
    auto* bottom = new QHBoxLayout(fraBottom);
    bottom->setContentsMargins(0, 0, TwipsToPixels(300), 0);
    bottom->addStretch(1);
    auto* fraButtons = new QWidget(fraBottom);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    auto* buttons = new QHBoxLayout(fraButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdAdd = Button(fraButtons, QStringLiteral("cmdAdd"), QStringLiteral("新增(&N)"));
    cmdEdit = Button(fraButtons, QStringLiteral("cmdEdit"), QStringLiteral("修改(&E)"));
    cmdDelete = Button(fraButtons, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"));
    cmdClose = Button(fraButtons, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"));
    for (auto* b : {cmdAdd, cmdEdit, cmdDelete, cmdClose}) buttons->addWidget(b->widget());
    bottom->addWidget(fraButtons);
    main->addWidget(fraBottom);
    // The bottom strip sits its own height above the window's lower edge.
    main->addSpacing(TwipsToPixels(570));

    qv::ui::Connect(cmdSearch, &qv::ctl::vkPressProxy::Click, this, &frmRevisit::cmdSearch_Click);
    qv::ui::Connect(cmdAdd, &qv::ctl::vkPressProxy::Click, this, &frmRevisit::cmdAdd_Click);
    qv::ui::Connect(cmdEdit, &qv::ctl::vkPressProxy::Click, this, &frmRevisit::cmdEdit_Click);
    qv::ui::Connect(cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmRevisit::cmdDelete_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmRevisit::cmdClose_Click);

    // Keyboard order: the query fields, then both grids, then the bottom buttons.
    qv::ctl::SetTabOrder({dtpBegin, dtpEnd, txtWorkNumb, txtLicense, txtOwner, txtLinkMan, cmdSearch, spdCustom,
                          spdRevisit, cmdAdd, cmdEdit, cmdDelete, cmdClose});
}

frmRevisit::~frmRevisit() = default;

QSize frmRevisit::sizeHint() const { return TwipsSize(11400, 8400); }

// Sets up both grids, the order reader and the row handlers, and is to be called once, after
// construction and before any search. Each grid's column labels follow the column order of the
// select that fills it, with the ID in column 1 hidden.
void frmRevisit::Form_Load() {
    m_cSpdCustom = std::make_unique<clsSpread>();
    m_cSpdCustom->Attach(spdCustom);
    m_cSpdCustom->LaySpd(0, 9, false);
    LayColumns(*m_cSpdCustom, {
                                  {QStringLiteral("ID"), 0},
                                  {QStringLiteral("委托书号"), 12},
                                  {QStringLiteral("维修类型"), 10},
                                  {QStringLiteral("车牌号码"), 10},
                                  {QStringLiteral("车主名称"), 14},
                                  {QStringLiteral("车型"), 12},
                                  {QStringLiteral("颜色"), 6},
                                  {QStringLiteral("入厂日期"), 18},
                                  {QStringLiteral("接车人"), 8},
                              });
    m_cSpdCustom->setOperateMode(1);
    m_cSpdCustom->HideCol(1);
    m_cSpdCustom->setMaxRows(0);
    // m_orders fills the order grid from the query that QueryOrders builds. Each key on that grid
    // goes to its BeforeKey with the key code by reference, so that call can change the key.
    m_orders = std::make_unique<masterdata::PickListRows>(*m_cSpdCustom, *spdCustom);
    qv::ui::Connect(spdCustom, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { m_orders->BeforeKey(keyCode, shift); });

    m_cSpdRevist = std::make_unique<clsSpread>();
    m_cSpdRevist->Attach(spdRevisit);
    m_cSpdRevist->LaySpd(0, 9, false);
    LayColumns(*m_cSpdRevist, {
                                  {QStringLiteral("ID"), 0},
                                  {QStringLiteral("回访人"), 10},
                                  {QStringLiteral("回访方式"), 10},
                                  {QStringLiteral("回访时间"), 11},
                                  {QStringLiteral("联系电话"), 12},
                                  {QStringLiteral("回访内容"), 30},
                                  {QStringLiteral("备注"), 16},
                                  {QStringLiteral("ClientID"), 0},
                              });
    m_cSpdRevist->setOperateMode(1);
    m_cSpdRevist->HideCol(1);
    // The order ID stays in each visit row but out of sight.
    m_cSpdRevist->HideCol(OrderColumn);
    m_cSpdRevist->setMaxRows(0);

    // The visits shown are those of the current order, however its row
    // moved (a click, the arrows, the page keys, Ctrl+End): 新增 goes to it.
    qv::ui::Connect(m_cSpdCustom.get(), &clsSpread::EnterRow, this, [this](int row) { LoadRevisits(IdIn(*m_cSpdCustom, row, 1)); });
    // A click on a row also loads its visits, besides the row change that EnterRow reports.
    qv::ui::Connect(m_cSpdCustom.get(), &clsSpread::Click, this, &frmRevisit::spdCustom_Click);
    qv::ui::Connect(m_cSpdRevist.get(), &clsSpread::DblClick, this, &frmRevisit::spdRevisit_DblClick);

    // Both dates start on today, so a first search covers today's settlements up to 23:59:59.
    dtpBegin->setValue(modMiniTools::Today());
    dtpEnd->setValue(modMiniTools::Today());
}

// Returns the order grid's row count once m_orders has started on the query; cmdSearch_Click stops
// when it is zero or less.
std::int32_t frmRevisit::QueryOrders() {
    // The settled order keeps the customer's name and the plate it was
    // settled under; the follow-up is with the customer and car as they are
    // now (a corrected name, a corrected plate), shown and found so, and
    // still found by the names of the order.
    QString sql = QStringLiteral(
        "Select v.work_Main_ID,v.strWorkNumb,v.strRepaType,Coalesce(a.strLisence,v.strLicense),"
        "Coalesce(o.strCustom,v.strCustom),v.strModel,v.strColor,v.dtmAccept,v.strAccepter from view_workSett v "
        "Left Join tb_Work_Main m On m.ID = v.work_Main_ID Left Join tb_client_owner o On o.ID = m.client_owner_ID "
        "Left Join tb_client_auto a On a.ID = m.client_auto_ID where v.intStatus > 30 "
        "and v.dtmSettTime BETWEEN ? and ?");
    // The last day counts whole, whatever time of day the settlement has.
    qdb::Params params{qv::Variant(dtpBegin->Value()), qv::Variant(dtpEnd->Value() + QStringLiteral(" 23:59:59"))};
    // Each text box and the columns it is matched against, in the order its placeholders are
    // added.
    const std::pair<qv::ctl::vkEntryProxy*, std::vector<const char*>> boxes[] = {
        {txtWorkNumb, {"v.strWorkNumb"}},
        {txtLicense, {"v.strLicense", "a.strLisence"}},
        {txtOwner, {"v.strCustom", "o.strCustom"}},
        {txtLinkMan, {"v.strLinkMan"}}};
    // Example: txtOwner "Li" with the other boxes empty adds " and (v.strCustom like ? ESCAPE '\'
    // or o.strCustom like ? ESCAPE '\')" and two parameters, each "%" + LikeLiteral("Li") + "%".
    // So one box's columns are joined by or, and the boxes by and. An empty box adds nothing.
    for (const auto& [box, columns] : boxes) {
        const QString text = box->Text();
        if (text.isEmpty()) continue;
        QStringList any;
        for (const char* column : columns) {
            any << QLatin1String(column) + QStringLiteral(" like ? ESCAPE '\\'");
            params.emplace_back(QStringLiteral("%") + LikeLiteral(text) + QStringLiteral("%"));
        }
        sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    m_orders->Start(sql, params);
    return m_cSpdCustom->MaxRows();
}

// Before Form_Load there is no reader: ReadAllOrders does nothing and OrdersComplete reports true.
void frmRevisit::ReadAllOrders() {
    if (m_orders) m_orders->ReadAll();
}

bool frmRevisit::OrdersComplete() const { return !m_orders || m_orders->Complete(); }

// Marks orderId as shown before reading, so m_shownOrder changes even when the order has no
// visits. The grid is emptied first, and rows are clipped in from row 1, column 1 only when the
// read returned some. An orderId of 0 reads the visits whose lngClientID is 0.
void frmRevisit::LoadRevisits(std::int32_t orderId) {
    m_shownOrder = orderId;
    m_cSpdRevist->ClearData(true, 1, 1, 0, 0, false);
    m_cSpdRevist->setMaxRows(0);
    records::clsMakeDict visits;
    visits.GetDictListById(QStringLiteral("select ID,strVisitor,strVisitType,dtmVisitTime,strPhone,strContent,strRemark,"
                                          "lngClientID from tb_client_revisit where lngClientID = ?"),
                           {qv::Variant(orderId)});
    if (visits.RecordCount() > 0 && visits.recClip()) m_cSpdRevist->ClipRecordSet(visits.recClip().get(), 1, 1);
}

// Empties both grids and forgets the shown order before querying, so a search that finds no orders
// leaves nothing of the last one.
void frmRevisit::cmdSearch_Click() {
    for (clsSpread* spread : {m_cSpdCustom.get(), m_cSpdRevist.get()}) {
        spread->ClearData(true, 1, 1, 0, 0, false);
        spread->setMaxRows(0);
    }
    m_shownOrder = 0;
    if (QueryOrders() <= 0) return;
    // A new list starts on its first order, drawn current, whose visits show.
    if (m_cSpdCustom->NowRow() != 1) m_cSpdCustom->GotoCell(1, std::max<std::int32_t>(m_cSpdCustom->NowCol(), 1));
    // If moving to row 1 already loaded its visits through EnterRow, m_shownOrder equals the
    // current order and no second read is made. Otherwise, as when no row change was reported, the
    // visits are read here.
    if (m_shownOrder != CurrentOrder()) LoadRevisits(CurrentOrder());
}

void frmRevisit::spdCustom_Click(int, int row) {
    // Row 0 or less is the header, which loads nothing.
    if (row <= 0) return;
    LoadRevisits(IdIn(*m_cSpdCustom, row, 1));
}

std::int32_t frmRevisit::CurrentOrder() const {
    // Gives 0 when the grid has no current row within its rows, as after an empty search.
    const std::int32_t row = m_cSpdCustom->NowRow();
    if (row < 1 || row > m_cSpdCustom->MaxRows()) return 0;
    return IdIn(*m_cSpdCustom, row, 1);
}

void frmRevisit::cmdAdd_Click() {
    const std::int32_t orderId = CurrentOrder();
    // An order ID of 0 or less means no order row with an ID is current.
    if (orderId <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中回访的客户。"), 64);
        return;
    }
    // The visits shown are the current order's (EnterRow); were they not,
    // the clerk would add to an order whose visits they do not see.
    if (orderId != m_shownOrder) LoadRevisits(orderId);
    OpenEditor(orderId, 0);
}

void frmRevisit::cmdEdit_Click() {
    const std::int32_t row = m_cSpdRevist->NowRow();
    // With no current visit row, or a row without an ID, IdIn gives 0 and the edit stops with a
    // message.
    const std::int32_t visitId = IdIn(*m_cSpdRevist, row, 1);
    if (visitId <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中需要编辑的项目。"), 64);
        return;
    }
    // The visit stays with its own order, wherever the order grid's row is.
    const std::int32_t orderId = IdIn(*m_cSpdRevist, row, OrderColumn);
    if (orderId <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中回访的客户。"), 64);
        return;
    }
    OpenEditor(orderId, visitId);
}

void frmRevisit::spdRevisit_DblClick(int, int row) {
    // A double-click on the header row does nothing.
    if (row > 0) cmdEdit_Click();
}

// The editor's Form_Load runs before the order and visit IDs are set, and a visitId of 0 picks the
// add caption. After the editor closes, the visits of m_shownOrder are read again unless it
// reports a cancel. An edited visit belongs to that order, because the grid lists only
// m_shownOrder's visits. The editor is destroyed on return.
void frmRevisit::OpenEditor(std::int32_t orderId, std::int32_t visitId) {
    auto editor = std::make_unique<frmEditRevisit>(this);
    editor->Form_Load();
    editor->setClientID(orderId);
    editor->setRevisitID(visitId);
    modCommon::SetFormCaption(editor.get(), visitId == 0 ? QStringLiteral("增加回访记录") : QStringLiteral("编辑回访记录"));
    if (editorShow()) editorShow()(*editor);
    else editor->exec();
    if (!editor->m_bCancel) LoadRevisits(m_shownOrder);
}

void frmRevisit::cmdDelete_Click() {
    const std::int32_t row = m_cSpdRevist->NowRow();
    const std::int32_t visitId = IdIn(*m_cSpdRevist, row, 1);
    // With no visit ID the click does nothing, and no message is shown.
    if (visitId == 0) return;
    if (modCommon::ShowMessage(QStringLiteral("是否确定删除此条信息。"), 292) != 6) return;
    // The grid row goes only when DeleteById reports success, so a failed delete leaves the row
    // shown.
    if (modMiniTools::DeleteById(QStringLiteral("tb_client_revisit"), visitId))
        m_cSpdRevist->DeleteRow(static_cast<std::int16_t>(row));
}

void frmRevisit::cmdClose_Click() {
    // In the main window's workspace the frame around the window goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

QORVANE_REGISTER_WINDOW(frmRevisit);
