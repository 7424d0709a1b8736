#include "workshop/frmAssignWorker.h"

#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryWorkMain.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Twips.h"
#include "platform/value/Currency.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsMakeDict.h"
#include "records/clsWorkMain.h"
#include "records/clsWorkWkr.h"
#include "workshop/frmAssignEdit.h"
#include "workshop/frmPrtAssi.h"

#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <cmath>

namespace workshop {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;

namespace {

frmAssignWorker::EditorShow& editorShow() {
    static frmAssignWorker::EditorShow show;
    return show;
}

// The two header frames side by side; the window's design width leaves
// 300 twips after the second.
constexpr int HeaderTop = 600, HeaderHeight = 1380;
constexpr int AcceptWidth = 5520;
constexpr int AutoLeft = 120 + AcceptWidth + 120, AutoWidth = 7360;
constexpr int DesignWidth = AutoLeft + AutoWidth + 300;
constexpr int FrameMargin = 60;   // between a stretched value label and its frame's edge

const QString FinishCaption = QStringLiteral("竣工(&F)");
const QString ReworkCaption = QStringLiteral("返工(&R)");

// A caption and the value label beside it, in a frame; the value label's
// width is what the window stretches.
QLabel* HeaderLabel(QWidget* frame, const QString& name, const QString& caption, int left, int top, int width,
                    int captionWidth = 1000) {
    auto* fixed = new QLabel(caption, frame);
    fixed->setGeometry(TwipsRect(left, top, captionWidth, 255));
    fixed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new QLabel(frame);
    value->setObjectName(name);
    value->setGeometry(TwipsRect(left + captionWidth + 20, top, width, 255));
    return value;
}

qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, 60, 1100, 390);
    return button;
}

// The sum of one hour column of an order, read as its text and kept to
// four decimals as the editor keeps hours.
qv::Currency OrderHours(const QString& sql, std::int32_t workMainId) {
    const auto rs = records::Db().CreaRS(sql, 0, {qv::Variant(workMainId)});
    if (!rs || rs->Eof()) return {};
    return qv::Currency::fromDouble(qv::Val(rs->Value(0).toTextOrEmpty()));
}

// The credited hours of the order's stored lines cover its hours to
// dispatch. A worker's row whose line is no longer stored holds no hours
// of the order.
bool DispatchCovered(std::int32_t workMainId) {
    const qv::Currency dispatch =
        OrderHours(QStringLiteral("Select sum(dblAssiTime) From tb_work_item Where work_main_ID=?"), workMainId);
    const qv::Currency worker =
        OrderHours(QStringLiteral("Select sum(w.dblGetTime) From tb_Work_Worker w Inner Join tb_work_item i On "
                                  "i.ID=w.work_item_ID And i.work_main_ID=w.lngWorkMainId Where w.lngWorkMainId=?"),
                   workMainId);
    return worker >= dispatch;
}

const QString DispatchShort = QStringLiteral("该车辆维修工时项目尚未派工完成，请完成派工再进行竣工操作。");

// The grid's rows: one per worker of a line, a line without one on a row of its own.
const QString AssignRows = QStringLiteral("select ID,dict_worker_id,work_item_id,intSerial,strCode,strItem,dblBaseTime,"
                                          "dblAddTime,dblAssiTime,strWkrName,dblGetTime,dtmAssign,dtmFinish "
                                          "from view_assiWork where work_main_ID =? order by intSerial");

} // namespace

void frmAssignWorker::SetEditorShow(EditorShow show) { editorShow() = std::move(show); }

frmAssignWorker::frmAssignWorker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAssignWorker"));
    setProperty("Tag", QStringLiteral("frmAssignWorker"));
    setWindowTitle(QStringLiteral("工时分配"));
    resize(sizeHint());

    lblTitle = common::TitleLabel(this, QStringLiteral("工时分配"));
    Image2 = common::ProgramImage(this, QStringLiteral("Image2"));

    // The value labels hold a 12-character order number, a date and time, a
    // 17-character VIN, a mobile number and the usual make and model texts
    // whole in the window's font; captions and values keep apart.
    fraAccept = new QGroupBox(QStringLiteral("接车信息"), this);
    fraAccept->setObjectName(QStringLiteral("fraAccept"));
    fraAccept->setGeometry(TwipsRect(120, HeaderTop, AcceptWidth, HeaderHeight));
    lblWorkNumb = HeaderLabel(fraAccept, QStringLiteral("lblWorkNumb"), QStringLiteral("委托书号："), 60, 300, 1500, 900);
    lblBeginTime = HeaderLabel(fraAccept, QStringLiteral("lblBeginTime"), QStringLiteral("接车日期："), 2520, 300, 2000, 900);
    lblRepaType = HeaderLabel(fraAccept, QStringLiteral("lblRepaType"), QStringLiteral("维修类型："), 60, 660, 1500, 900);
    lblEndTime = HeaderLabel(fraAccept, QStringLiteral("lblEndTime"), QStringLiteral("预交日期："), 2520, 660, 2000, 900);
    lblAccepter = HeaderLabel(fraAccept, QStringLiteral("lblAccepter"), QStringLiteral("接车人："), 60, 1020, 1500, 900);

    fraAuto = new QGroupBox(QStringLiteral("车辆信息"), this);
    fraAuto->setObjectName(QStringLiteral("fraAuto"));
    fraAuto->setGeometry(TwipsRect(AutoLeft, HeaderTop, AutoWidth, HeaderHeight));
    lblClieName = HeaderLabel(fraAuto, QStringLiteral("lblClieName"), QStringLiteral("车主："), 60, 300, 1800, 720);
    lblClieType = HeaderLabel(fraAuto, QStringLiteral("lblClieType"), QStringLiteral("客户类型："), 2640, 300, 1840, 900);
    lblPhone = HeaderLabel(fraAuto, QStringLiteral("lblPhone"), QStringLiteral("电话："), 5440, 300, 1300, 540);
    lblLicense = HeaderLabel(fraAuto, QStringLiteral("lblLicense"), QStringLiteral("车牌："), 60, 660, 1800, 720);
    lblModel = HeaderLabel(fraAuto, QStringLiteral("lblModel"), QStringLiteral("车型："), 2640, 660, 1840, 900);
    lblModelYear = HeaderLabel(fraAuto, QStringLiteral("lblModelYear"), QStringLiteral("年款："), 5440, 660, 1300, 540);
    lblVin = HeaderLabel(fraAuto, QStringLiteral("lblVin"), QStringLiteral("底盘号："), 60, 1020, 1800, 720);
    lblEngine = HeaderLabel(fraAuto, QStringLiteral("lblEngine"), QStringLiteral("发动机号："), 2640, 1020, 1840, 900);
    lblColor = HeaderLabel(fraAuto, QStringLiteral("lblColor"), QStringLiteral("颜色："), 5440, 1020, 1300, 540);

    spdAssign = new vaSpread(this);
    spdAssign->setObjectName(QStringLiteral("spdAssign"));
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(spdAssign);
    m_cSpread->LaySpd(0, 9, false);
    LayColumns(*m_cSpread, {
                               {QStringLiteral("ID"), 0},
                               {QStringLiteral("WorkId"), 0},
                               {QStringLiteral("WorkItemId"), 0},
                               {QStringLiteral("序号"), 5},
                               {QStringLiteral("工时代码"), 10},
                               {QStringLiteral("项目名称"), 22},
                               FigureColumn(QStringLiteral("工时定额"), 8),
                               FigureColumn(QStringLiteral("附加工时"), 8),
                               FigureColumn(QStringLiteral("派工工时"), 8),
                               {QStringLiteral("派工工人"), 10},
                               FigureColumn(QStringLiteral("分配工时"), 8),
                               // Dates as dates, whatever time of day the rows hold with them.
                               {QStringLiteral("派工日期"), 11, grid::CellTypeDate},
                               {QStringLiteral("完工日期"), 11, grid::CellTypeDate},
                           });
    m_cSpread->HideCol(1);
    m_cSpread->HideCol(2);
    m_cSpread->HideCol(3);
    m_cSpread->setMaxRows(0);
    m_cSpread->setOperateMode(1);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, &frmAssignWorker::spdAssign_DblClick);

    fraBar = new QWidget(this);
    fraBar->setObjectName(QStringLiteral("fraBar"));
    fraButtons = new QWidget(fraBar);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    fraButtons->setGeometry(TwipsRect(0, 0, 6 * 1160 + 60, 510));
    cmdOpen = Button(fraButtons, QStringLiteral("cmdOpen"), QStringLiteral("打开(&O)"), 60);
    cmdEdit = Button(fraButtons, QStringLiteral("cmdEdit"), QStringLiteral("修改(&E)"), 1220);
    cmdDelete = Button(fraButtons, QStringLiteral("cmdDelete"), QStringLiteral("删除(&D)"), 2380);
    cmdFinish = Button(fraButtons, QStringLiteral("cmdFinish"), FinishCaption, 3540);
    cmdPrint = Button(fraButtons, QStringLiteral("cmdPrint"), QStringLiteral("打印(&P)"), 4700);
    cmdClose = Button(fraButtons, QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), 5860);
    for (auto* b : {cmdEdit, cmdDelete, cmdFinish, cmdPrint}) b->setEnabled(false);
    qv::ui::Connect(cmdOpen, &qv::ctl::vkPressProxy::Click, this, &frmAssignWorker::cmdOpen_Click);
    qv::ui::Connect(cmdEdit, &qv::ctl::vkPressProxy::Click, this, &frmAssignWorker::cmdEdit_Click);
    qv::ui::Connect(cmdDelete, &qv::ctl::vkPressProxy::Click, this, &frmAssignWorker::cmdDelete_Click);
    qv::ui::Connect(cmdFinish, &qv::ctl::vkPressProxy::Click, this, &frmAssignWorker::cmdFinish_Click);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmAssignWorker::cmdPrint_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmAssignWorker::cmdClose_Click);

    lblWorkNumb->setText(QStringLiteral("No."));
}

frmAssignWorker::~frmAssignWorker() = default;

QSize frmAssignWorker::sizeHint() const { return qv::ui::TwipsSize(DesignWidth, 7800); }

void frmAssignWorker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());
    const auto twips = [](QWidget* c) { return QRect(PixelsToTwips(c->x()), PixelsToTwips(c->y()),
                                                     PixelsToTwips(c->width()), PixelsToTwips(c->height())); };

    Image2->setGeometry(TwipsRect(w - 600, 60, 480, 480));
    const int titleWidth = 2400;
    lblTitle->setGeometry(TwipsRect(w - 2 * titleWidth, 120, titleWidth, 420));

    // Wider than designed, both header frames share the room; the value
    // labels of their right columns stretch to their frame's edge.
    const int extra = std::max(0, w - DesignWidth) / 2;
    fraAccept->setGeometry(TwipsRect(120, HeaderTop, AcceptWidth + extra, HeaderHeight));
    const int autoLeft = qv::ui::TwipsToPixels(AutoLeft + extra);
    const int autoWidth = width() - autoLeft - qv::ui::TwipsToPixels(300);
    if (autoWidth > 0) fraAuto->setGeometry(autoLeft, fraAuto->y(), autoWidth, fraAuto->height());
    for (QLabel* label : {lblBeginTime, lblEndTime, lblModelYear, lblColor, lblPhone}) {
        const QRect r = twips(label);
        const int stretched = PixelsToTwips(label->parentWidget()->width()) - r.left() - FrameMargin;
        if (stretched > 0) label->setGeometry(TwipsRect(r.left(), r.top(), stretched, r.height()));
    }

    const int gridLeft = 120, gridTop = 2100, barHeight = 570;
    const int gridWidth = w - gridLeft - 300;
    const int barTop = h - 2 * barHeight;
    if (gridWidth > 0) {
        fraBar->setGeometry(TwipsRect(gridLeft, barTop, gridWidth, barHeight));
        if (barTop - gridTop > 0) spdAssign->setGeometry(TwipsRect(gridLeft, gridTop, gridWidth, barTop - gridTop));
        const int buttonsWidth = PixelsToTwips(fraButtons->width());
        fraButtons->move(qv::ui::TwipsToPixels(gridWidth - buttonsWidth - 300), qv::ui::TwipsToPixels(30));
    }
}

void frmAssignWorker::setWorkMainID(std::int32_t value) {
    m_workMainId = value;
    ShowOrder();
}

QString frmAssignWorker::WorkNumb() const { return lblWorkNumb->text(); }

void frmAssignWorker::ShowOrder() {
    if (m_workMainId == 0) {
        ClearOrder();
        return;
    }
    LoadOrderHeader();
    LoadAssignGrid(m_workMainId);
    MergeItemCells();
}

void frmAssignWorker::ClearOrder() {
    m_order.reset();
    for (QLabel* l : {lblBeginTime, lblEndTime, lblRepaType, lblAccepter, lblClieName, lblClieType, lblPhone, lblLicense,
                      lblModel, lblModelYear, lblVin, lblEngine, lblColor})
        l->clear();
    lblWorkNumb->setText(QStringLiteral("No."));
    m_cSpread->ClearData(true, 1, 1, 0, 0, false);
    m_cSpread->setMaxRows(0);
    m_linesShown.clear();
}

void frmAssignWorker::LoadOrderHeader() {
    m_order = std::make_unique<records::clsWorkMain>();
    m_order->GetObjById(m_workMainId);
    const records::clsWorkMain& o = *m_order;
    // Each value whole: one longer than its label (a long make and model, a
    // VIN in a wide face) is shown in a smaller font.
    const std::pair<QLabel*, QString> values[] = {
        {lblWorkNumb, o.strWorkNumb()},   {lblBeginTime, o.dtmAccept()},   {lblEndTime, o.dtmFinish()},
        {lblRepaType, o.strRepaType()},   {lblAccepter, o.strAccepter()},  {lblClieName, o.strCustom()},
        {lblClieType, o.strClieType()},   {lblPhone, o.strPhone()},        {lblLicense, o.strLicense()},
        {lblModel, o.strMake() + o.strModel()}, {lblModelYear, o.strModeYear()}, {lblVin, o.strVin()},
        {lblEngine, o.strEngine()},       {lblColor, o.strColor()},
    };
    for (const auto& [label, text] : values) qv::ui::SetTextWhole(label, text);

    // The commands follow the order's state: its workers' hours, completion
    // and rework only in repair or finished; settled or handed over, the
    // order is shown and printed only.
    const bool open = o.intStatus() == records::clsWorkWkr::InRepair || o.intStatus() == records::clsWorkWkr::Finished;
    cmdPrint->setEnabled(true);
    for (auto* b : {cmdDelete, cmdFinish, cmdEdit}) b->setEnabled(open);
    if (o.intStatus() == 20) cmdFinish->setCaption(FinishCaption);
    else if (o.intStatus() == 30) cmdFinish->setCaption(ReworkCaption);
}

bool frmAssignWorker::OrderAllows(bool asShown) {
    if (!m_order) return false;
    records::RowAsRead& read = m_order->AsRead();
    const bool allowed = asShown ? read.Compare() == records::RowClash::None
                                 : records::clsWorkWkr::OrderTakesHours(m_workMainId, read);
    if (read.Failed()) return false;
    if (allowed) return true;
    Refused(read);
    return false;
}

void frmAssignWorker::Refused(const records::RowAsRead& read) {
    // Nothing is typed here: the box says it and the stored order is shown.
    records::SayClash(read, true, false);
    if (read.Clash() == records::RowClash::Deleted) {
        m_workMainId = 0;
        for (auto* b : {cmdDelete, cmdFinish, cmdEdit, cmdPrint}) b->setEnabled(false);
    }
    ShowOrder();
}

void frmAssignWorker::LoadAssignGrid(std::int32_t workMainId) {
    const std::int32_t row = m_cSpread->NowRow();
    m_cSpread->ClearData(true, 1, 1, 0, 0, false);
    m_cSpread->setMaxRows(0);
    records::clsMakeDict dict;
    dict.GetDictListById(AssignRows, {qv::Variant(workMainId)});
    if (dict.RecordCount() > 0) m_cSpread->ClipRecordSet(dict.recClip().get(), 1, 1);
    if (row > 0 && row <= m_cSpread->MaxRows()) m_cSpread->GotoRow(row);
    m_linesShown = StoredLines(workMainId).value_or(QStringList());
}

std::optional<QStringList> frmAssignWorker::StoredLines(std::int32_t workMainId) {
    const auto rs = records::Db().CreaRS(AssignRows, 0, {qv::Variant(workMainId)});
    if (!rs) return std::nullopt;
    QStringList lines;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs->FieldCount(); ++i) fields << rs->Value(i).toTextOrEmpty();
        lines << fields.join(u'\t');
    }
    return lines;
}

bool frmAssignWorker::LinesAsShown() {
    const std::optional<QStringList> stored = StoredLines(m_workMainId);
    // Unreadable, the database object has said why: the command does nothing.
    if (!stored) return false;
    if (*stored == m_linesShown) return true;
    // A line deleted or changed elsewhere (the reception's 删除行, another
    // foreman's hours): the row the clerk chose may stand for nothing now.
    modCommon::ShowMessage(QStringLiteral("该委托书的维修项目已被其他操作员或程序修改，本窗口中的内容是在此之前读取的。"
                                          "窗口现在显示保存的记录。"),
                           64, QStringLiteral("提示"));
    ShowOrder();
    return false;
}

void frmAssignWorker::MergeItemCells() {
    const std::int32_t rows = m_cSpread->MaxRows();
    std::int32_t start = 1;
    QString previous = QStringLiteral("0");
    const auto merge = [this](std::int32_t first, std::int32_t count) {
        for (std::int16_t col = 4; col <= 9; ++col)
            m_cSpread->SetCellSpan(col, qv::CInt(first), 1, qv::CInt(count));
    };
    for (std::int32_t row = 1; row <= rows; ++row) {
        const QString id = m_cSpread->GetText(row, 3);
        if (id != previous && row - start > 0) {
            merge(start, row - start);
            start = row;
        }
        if (row == rows && row - start > 0) merge(start, row - start + 1);
        previous = id;
    }
}

bool frmAssignWorker::IsDispatchComplete(std::int32_t workMainId) {
    if (DispatchCovered(workMainId)) return true;
    modCommon::ShowMessage(DispatchShort, 64);
    return false;
}

void frmAssignWorker::cmdOpen_Click() {
    QString workNumb;
    std::int32_t id = 0;
    if (frmQryWorkMain::GetWorkMainID(workNumb, id, 20, 30)) setWorkMainID(id);
}

void frmAssignWorker::cmdEdit_Click() { EditAssignment(); }

void frmAssignWorker::cmdClose_Click() {
    // In the main window's workspace the frame around the window goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmAssignWorker::spdAssign_DblClick(int, int row) {
    if (cmdEdit->Enabled() && row > 0) EditAssignment();
}

void frmAssignWorker::cmdDelete_Click() {
    // Asked only when the order's state lets the hours go.
    if (!OrderAllows(false) || !LinesAsShown()) return;
    if (modCommon::ShowMessage(QStringLiteral("您是否要删除该派工信息?"), 36, QStringLiteral("删除提示")) == 7) return;
    const auto id = static_cast<std::int32_t>(std::nearbyint(m_cSpread->GetDouble(m_cSpread->NowRow(), 1)));
    records::clsWorkWkr worker;
    worker.GetObjById(id);
    worker.SetSayClash(false);
    if (worker.Save(3) > 0) ShowOrder();
    else if (worker.AsRead().Clash() != records::RowClash::None) Refused(worker.AsRead());
}

void frmAssignWorker::cmdFinish_Click() {
    if (!m_order) return;
    const std::int32_t status = m_order->intStatus();
    if (status != 20 && status != 30) return;
    // The order as shown, or no question: one moved on elsewhere is shown.
    if (!OrderAllows(true) || !LinesAsShown()) return;
    if (status == 20) {
        if (!IsDispatchComplete(m_workMainId)) return;
        if (modCommon::ShowMessage(QStringLiteral("是否确定该车辆维修竣工完成。"), 36) == 7) return;
        if (!ChangeStatus(20, 30)) return;
    } else if (status == 30) {
        if (modCommon::ShowMessage(QStringLiteral("是否确定该车辆返工维修。"), 36) == 7) return;
        if (!ChangeStatus(30, 20)) return;
    } else {
        return;
    }
    for (auto* b : {cmdFinish, cmdEdit, cmdDelete}) b->setEnabled(false);
}

bool frmAssignWorker::ChangeStatus(std::int32_t from, std::int32_t to) {
    auto& db = records::Db();
    db.StartTrans();
    // Written over the order as this window read it: one moved on elsewhere
    // since (settled, sent back to repair, edited) is not written over.
    // The hours as stored under the write lock: a line's hours raised
    // elsewhere while the question stood are not completed over.
    if (to == 30 && !DispatchCovered(m_workMainId)) {
        db.CancelTrans();
        modCommon::ShowMessage(DispatchShort, 64);
        ShowOrder();
        return false;
    }
    records::clsWorkMain& order = *m_order;
    order.SetSayClash(false);
    order.setIntStatus(to);
    bool done = order.Save(2) > 0;
    if (done) {
        const std::int32_t stamped =
            to == 30 ? db.ExecCommand(QStringLiteral("Update tb_Work_Item Set dtmFinsTime=? Where work_main_id =?"),
                                      vkStore::WwCmdText,
                                      {qv::Variant(modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd"))),
                                       qv::Variant(m_workMainId)})
                     : db.ExecCommand(QStringLiteral("Update tb_Work_Item Set dtmFinsTime=NULL Where work_main_id =?"),
                                      vkStore::WwCmdText, {qv::Variant(m_workMainId)});
        done = stamped >= 0;
    }
    if (!done) {
        db.CancelTrans();
        order.setIntStatus(from);
        // Nothing is typed here: a clash shows the stored order.
        const records::RowAsRead& read = order.AsRead();
        if (read.Clash() == records::RowClash::None) {
            modCommon::ShowMessage(QStringLiteral("竣工操作失败。"), 48);
            ShowOrder();
        } else {
            Refused(read);
        }
        return false;
    }
    if (!records::CommitTrans()) {
        // Nothing was kept (the box has said why): the order shows as before,
        // and the same press moves it once the fault is gone.
        order.setIntStatus(from);
        return false;
    }
    common::DocumentChanged(QStringLiteral("tb_Work_Main"), m_workMainId, common::DocumentChange::Saved);
    return true;
}

void frmAssignWorker::EditAssignment() {
    if (!OrderAllows(false) || !LinesAsShown()) return;
    const auto itemId = static_cast<std::int32_t>(std::nearbyint(m_cSpread->GetDouble(m_cSpread->NowRow(), 3)));
    auto editor = std::make_unique<frmAssignEdit>(this);
    editor->setWorkMainID(m_workMainId);
    editor->setItemID(itemId);
    modCommon::SetFormCaption(editor.get(), QStringLiteral("正在给 ") + WorkNumb() + QStringLiteral(" 编辑派工项目"));
    editor->Form_Load();
    if (editorShow()) editorShow()(*editor);
    else editor->exec();
    // Saved, or refused for the order's state: the order as stored.
    if (!editor->IsCancel() || editor->Refused()) ShowOrder();
}

std::unique_ptr<frmPrtAssi> frmAssignWorker::PreparePrintDialog() {
    auto dialog = std::make_unique<frmPrtAssi>();
    // Without a printer the dialog could only fail: the notice, and no dialog.
    if (modAPI::SetPrinterPaper(dialog->PrintJob(), 2, modCommon::GetPaperIndex(1)) == -2) return nullptr;
    dialog->setWorkNumb(WorkNumb());
    return dialog;
}

void frmAssignWorker::cmdPrint_Click() {
    const auto dialog = PreparePrintDialog();
    if (dialog) dialog->exec();
}

QORVANE_REGISTER_WINDOW(frmAssignWorker);

} // namespace workshop
