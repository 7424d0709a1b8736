/*
 * Lists come-back reminders in a grid, filtered to today, this week, this month or all dates.
 * Form_Load sets up the grid columns and shows today's reminders. FillDictList reads the rows
 * through ListSql using a half-open date range. New, Edit (or a double-click) open the reminder
 * editor. After a save, the FillDictListAfterSave functions read the one row of m_id again and put
 * it in the grid. m_nNextRow is always one past the last filled grid row; filling, adding,
 * deleting and RowDeletedElsewhere each keep it up to date.
 */
#include "masterdata/frmNoticeList.h"

#include "common/WindowRegistry.h"
#include "common/WindowTitle.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditNotice.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsMakeDict.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <cmath>

using qv::ui::TwipsSize;
using qv::ui::TwipsToPixels;

namespace {

// One editor show function for the whole process. While it is empty, OpenEditor runs the editor
// with exec().
frmNoticeList::EditorShow& editorShow() {
    static frmNoticeList::EditorShow show;
    return show;
}

// A reminder of a car on file shows the car's plate and its owner as they
// are now (corrected, or the car sold); one of a car not on file its own.
const QString ListSql = QStringLiteral(
    "Select n.ID,Coalesce(o.strCustom,n.strOwner),Coalesce(a.strLisence,n.strLicense),n.strLinkMan,n.strLinkPhone,"
    "n.strAddress,n.strContent,n.dtmDate From tb_Work_Notice n Left Join tb_client_auto a On a.ID = n.lngAutoID "
    "Left Join tb_client_owner o On o.ID = a.client_owner_ID ");

// Dates are passed as yyyy-MM-dd text for the bound parameters of the date range.
QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// The reminder row of that ID, read again; none unless exactly one row.
qv::ComPtr<qdb::Recordset> ReadNotice(std::int32_t id) {
    records::clsMakeDict notice;
    notice.GetDictListById(ListSql + QStringLiteral(" Where n.ID=?"), {qv::Variant(id)});
    return notice.RecordCount() == 1 ? notice.recClip() : nullptr;
}

} // namespace

void frmNoticeList::SetEditorShow(EditorShow show) { editorShow() = std::move(show); }

frmNoticeList::frmNoticeList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmNoticeList"));
    setProperty("Tag", QStringLiteral("frmNoticeList"));
    setWindowTitle(QStringLiteral("客户来厂提醒"));
    resize(sizeHint());

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(TwipsToPixels(120), TwipsToPixels(60), TwipsToPixels(300), 0);
    main->setSpacing(TwipsToPixels(90));

    auto* titleRow = new QHBoxLayout;
    auto* conditions = new QWidget(this);
    conditions->setObjectName(QStringLiteral("fraCondition"));
    auto* conditionRow = new QHBoxLayout(conditions);
    conditionRow->setContentsMargins(0, 0, 0, 0);
    conditionRow->addWidget(new QLabel(QStringLiteral("[日期条件]"), conditions));
    const QString captions[] = {QStringLiteral("本日来厂"), QStringLiteral("本周来厂"), QStringLiteral("本月来厂"),
                                QStringLiteral("所有")};
    // The index passed to optCondition_Click becomes the filter: 0 for today, 1 for this week, 2
    // for this month, 3 for all dates.
    for (int i = 0; i < 4; ++i) {
        optCondition[i] = new qv::ctl::XPOptionProxy(conditions, QStringLiteral("optCondition%1").arg(i),
                                                     &qv::com::StoredDefaults());
        optCondition[i]->setCaption(captions[i]);
        optCondition[i]->widget()->setFixedSize(TwipsSize(1100, 300));
        conditionRow->addWidget(optCondition[i]->widget());
        qv::ui::Connect(optCondition[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optCondition_Click(i); });
    }
    titleRow->addWidget(conditions, 0, Qt::AlignBottom);
    titleRow->addStretch(1);
    lblTitle = common::TitleLabel(this, QStringLiteral("客户提醒"));
    Image2 = common::ProgramImage(this, QStringLiteral("Image2"));
    Image2->setFixedSize(TwipsSize(480, 480));
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(Image2);
    main->addLayout(titleRow);

    ActivateForm = new QWidget(this);
    ActivateForm->setObjectName(QStringLiteral("ActivateForm"));
    auto* gridBox = new QVBoxLayout(ActivateForm);
    gridBox->setContentsMargins(0, 0, 0, 0);
    spdNotice = new vaSpread(ActivateForm);
    spdNotice->setObjectName(QStringLiteral("spdNotice"));
    gridBox->addWidget(spdNotice);
    main->addWidget(ActivateForm, 1);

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
    const QString buttonCaptions[] = {QStringLiteral("新增(&N)"), QStringLiteral("修改(&E)"), QStringLiteral("删除(&D)"),
                                      QStringLiteral("关闭(&C)")};
    // The button index chooses the branch in cmdCommand_Click: 0 new, 1 edit, 2 delete, and 3 (the
    // default branch) close.
    for (int i = 0; i < 4; ++i) {
        cmdCommand[i] = new qv::ctl::vkPressProxy(fraButtons, QStringLiteral("cmdCommand%1").arg(i),
                                                  &qv::com::StoredDefaults());
        cmdCommand[i]->setCaption(buttonCaptions[i]);
        cmdCommand[i]->widget()->setFixedSize(TwipsSize(1100, 390));
        buttons->addWidget(cmdCommand[i]->widget());
        qv::ui::Connect(cmdCommand[i], &qv::ctl::vkPressProxy::Click, this, [this, i] { cmdCommand_Click(i); });
    }
    bottom->addWidget(fraButtons);
    main->addWidget(fraBottom);
    // The bottom strip sits its own height above the window's lower edge.
    main->addSpacing(TwipsToPixels(570));

    qv::ctl::SetTabOrder({optCondition[0], optCondition[1], optCondition[2], optCondition[3], spdNotice, cmdCommand[0],
                          cmdCommand[1], cmdCommand[2], cmdCommand[3]});
}

frmNoticeList::~frmNoticeList() = default;

QSize frmNoticeList::sizeHint() const { return TwipsSize(11400, 7200); }

void frmNoticeList::Form_Load() {
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(spdNotice);
    m_cSpread->LaySpd(0, 9, false);
    // Column 1 holds the reminder ID, with width 0, and is hidden below. currentId and
    // RowDeletedElsewhere read the ID from this column.
    LayColumns(*m_cSpread, {
                               {QStringLiteral("ID"), 0},
                               {QStringLiteral("车主名称"), 14},
                               {QStringLiteral("车牌号码"), 10},
                               {QStringLiteral("联系人"), 8},
                               {QStringLiteral("联系电话"), 12},
                               {QStringLiteral("联系地址"), 16},
                               {QStringLiteral("提醒内容"), 16},
                               {QStringLiteral("提醒日期"), 18},
                           });
    m_cSpread->HideCol(1);
    m_cSpread->setOperateMode(1);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, &frmNoticeList::m_cSpread_DblClick);
    // The first option is set and the list is filled directly with filter 0, so the window opens
    // showing today's reminders.
    optCondition[0]->setValue(true);
    FillDictList(0);
}

void frmNoticeList::FillDictList(int filter) {
    // Whole days as bound ranges on dtmDate, so that its index serves and a
    // stored time of day still counts for its day.
    const QDate today = modMiniTools::Today();
    QDate first, after;
    switch (filter) {
    case 0:
        first = today;
        after = today.addDays(1);
        break;
    case 1:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 gives the number of days since
        // Sunday. On a Wednesday that is 3, and the range runs from that Sunday up to the next
        // one; on a Sunday it is 0, so the range starts today.
        first = today.addDays(-(today.dayOfWeek() % 7));   // the Sunday on or before today
        after = first.addDays(7);
        break;
    case 2:
        first = QDate(today.year(), today.month(), 1);
        // addMonths also moves a December start into January of the next year.
        after = first.addMonths(1);
        break;
    // The "all" option leaves both dates invalid, so no Where clause is added.
    default:
        break;
    }
    QString sql = ListSql;
    qdb::Params params;
    if (first.isValid()) {
        // ListSql ends with a space, so the clause can be added directly after it.
        sql += QStringLiteral("Where n.dtmDate >= ? And n.dtmDate < ?");
        params = {qv::Variant(DateText(first)), qv::Variant(DateText(after))};
    }
    records::clsMakeDict notices;
    notices.GetDictListById(sql, params);
    // On an empty result the grid is cut to no rows and the next row goes back to 1.
    m_cSpread->ClearData(true, 1, 1, 0, 0, false);
    if (notices.RecordCount() <= 0 || !notices.recClip()) {
        m_cSpread->setMaxRows(0);
        m_nNextRow = 1;
        return;
    }
    // Rows 1 to N are filled from the record set, so with N rows the next free row is N + 1.
    m_cSpread->setMaxRows(notices.RecordCount());
    m_cSpread->ClipRecordSet(notices.recClip().get(), 1, 1);
    m_nNextRow = notices.RecordCount() + 1;
}

void frmNoticeList::optCondition_Click(int index) { FillDictList(index); }

// The grid grows by one row, the new reminder is written there, and the cursor moves to it. With
// five rows, m_nNextRow is 6: the grid gets six rows, row 6 is filled, and the next free row
// becomes 7.
void frmNoticeList::FillDictListAfterSaveAdd() {
    const auto row = ReadNotice(m_id);
    if (!row) return;
    m_cSpread->setMaxRows(m_nNextRow);
    m_cSpread->ClipRecordSet(row.get(), m_nNextRow, 1);
    m_cSpread->GotoRow(m_nNextRow);
    ++m_nNextRow;
}

// The row is written over the current grid row, so this depends on the cursor still being on the
// row that was edited.
void frmNoticeList::FillDictListAfterSaveEdit() {
    const auto row = ReadNotice(m_id);
    if (!row) return;
    m_cSpread->ClipRecordSet(row.get(), m_cSpread->NowRow(), 1);
}

void frmNoticeList::RowDeletedElsewhere(std::int32_t id) {
    // Only filled rows are checked, up to the smaller of m_nNextRow − 1 and MaxRows. The first row
    // whose ID matches is removed.
    for (std::int32_t row = 1; row < m_nNextRow && row <= m_cSpread->MaxRows(); ++row) {
        if (qv::CLng(m_cSpread->GetDouble(row, 1)) != id) continue;
        m_cSpread->DeleteRow(row);
        --m_nNextRow;
        break;
    }
}

void frmNoticeList::cmdCommand_Click(int index) {
    // Reads the ID of the current row. A value that is not positive, or that does not fit in a
    // 32-bit int, gives 0, and both edit and delete treat 0 as no selection.
    const auto currentId = [this] {
        const double value = m_cSpread->GetDouble(m_cSpread->NowRow(), 1);
        return value > 0 && value < 2147483647.0 ? static_cast<std::int32_t>(std::trunc(value)) : 0;
    };
    switch (index) {
    case 0:
        OpenEditor(1);
        break;
    case 1:
        m_id = currentId();
        if (m_id == 0) {
            modCommon::ShowMessage(QStringLiteral("请选择要编辑的提醒信息。"), 64);
            return;
        }
        OpenEditor(2);
        break;
    case 2: {
        m_id = currentId();
        if (m_id == 0) {
            modCommon::ShowMessage(QStringLiteral("请选择要编辑的提醒信息。"), 64);
            return;
        }
        // The delete goes ahead only when the message returns 6.
        if (modCommon::ShowMessage(QStringLiteral("是否确定要删除此提醒信息。"), 292) != 6) return;
        const std::int32_t deleted = records::Db().ExecCommand(QStringLiteral("Delete from tb_work_notice Where Id=?"),
                                                               vkStore::WwCmdText, {qv::Variant(m_id)});
        // The grid row is removed only when the database reports at least one deleted row;
        // otherwise the grid is left as it was.
        if (deleted >= 1) {
            m_cSpread->DeleteRow(static_cast<std::int16_t>(m_cSpread->NowRow()));
            --m_nNextRow;
        }
        break;
    }
    default:
        // In the main window's workspace the frame around the window goes with it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
        break;
    }
}

// The clicked cell is not used; editing works on whatever the current row is.
void frmNoticeList::m_cSpread_DblClick(int, int) { cmdCommand_Click(1); }

// Mode 1 adds a reminder and mode 2 edits one, and only mode 2 passes m_id to the editor. The
// editor is destroyed when this function returns, so each callback from it has to happen while it
// is shown.
void frmNoticeList::OpenEditor(int mode) {
    // The editor calls this list back on every save.
    auto editor = std::make_unique<frmEditNotice>(this);
    if (mode == 2) editor->setID(m_id);
    editor->setSaveMode(mode);
    editor->Form_Load();
    if (editorShow()) editorShow()(*editor);
    else editor->exec();
}

QORVANE_REGISTER_WINDOW(frmNoticeList);
