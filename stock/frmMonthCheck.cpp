/*
 * Runs a month-end carry-over wizard for one depot. The constructor lays out the step labels,
 * three stacked panes, the progress line and two buttons; setDepotId then calls Form_Load, which
 * reads the depot's open month into m_year, m_month and m_depotRead. Each click of cmdStart
 * advances m_step. At step 1 it checks the password and the target month, and CheckBills counts
 * the unaudited bills. At step 2 RunCarryOver calls modCircSQL::CirculateMonth. At step 3 the
 * click closes the window. Before steps 1 and 2, MonthMovedOn compares the stored month with what
 * was read and starts the wizard over if it has changed.
 */
#include "stock/frmMonthCheck.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modGlobal.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "platform/security/PasswordHash.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"
#include "records/modGlobals.h"
#include "stock/modCircSQL.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

namespace stock {

using qv::ui::TwipsRect;

namespace {

// Colour of the current step's label; ShowStep paints the other step labels black.
const QColor StepColour(192, 0, 0);

// Geometry is in twips, with a default height of 255; an empty name leaves the label's object name
// unset.
QLabel* Text(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
             int height = 255) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setGeometry(TwipsRect(left, top, width, height));
    return label;
}

// Only the WindowText role of the label's own palette changes, so the rest of its look is
// untouched.
void SetColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The header table the count of unaudited bills of a type reads.
QString CountTable(int type) {
    // Types 4 and 7 read the same in-bill header as type 1, with only the letter case differing; 6
    // reads moves; 2, 3, 5 and any other value fall to the out header, so type 5 counts in
    // TB_bill_Out.
    switch (type) {
    case 1: return QStringLiteral("TB_bill_in");
    case 4:
    case 7: return QStringLiteral("TB_bill_In");
    case 6: return QStringLiteral("TB_bill_Move");
    default: return QStringLiteral("TB_bill_Out");
    }
}

} // namespace

frmMonthCheck::frmMonthCheck(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmMonthCheck"));
    setSizeTwips(7800, 5820);
    setModal(false);

    Text(this, QString(), QStringLiteral("当前库房："), 240, 480, 1000);
    lblDepotName = Text(this, QStringLiteral("lblDepotName"), QString(), 1240, 480, 3000);
    lblDesc = Text(this, QStringLiteral("lblDesc"), QString(), 240, 820, 7300);

    // The array is 0-based while the object names run lblStep(1) to lblStep(4).
    const char* const steps[] = {"1. 确认开始 ", "2. 信息检查", "3. 执行数据", "4. 完成"};
    for (int i = 0; i < 4; ++i)
        lblStep[i] = Text(this, QStringLiteral("lblStep(%1)").arg(i + 1), QString::fromUtf8(steps[i]), 240,
                          1400 + i * 450, 1500);

    // All three panes share one rectangle, and ShowStep keeps at most one of them visible; the
    // constructor gives picSettle[2] no children.
    for (int i = 0; i < 3; ++i) {
        picSettle[i] = new QWidget(this);
        picSettle[i]->setObjectName(QStringLiteral("picSettle(%1)").arg(i));
        picSettle[i]->setGeometry(TwipsRect(1900, 1200, 5700, 3360));
    }

    // Step 1: what the month-end does, the question, the password and the target month.
    QWidget* pane = picSettle[0];
    lblInit[0] = Text(pane, QStringLiteral("lblInit(0)"), QStringLiteral("月末结转程序要进行两步："), 120, 0, 5400);
    lblInit[1] = Text(pane, QStringLiteral("lblInit(1)"), QString(), 480, 300, 5000, 720);
    Text(pane, QString(), QStringLiteral("身份确认，为下一期间作准备"), 120, 1080, 5400);
    lblRegist = Text(pane, QStringLiteral("lblRegist"), QStringLiteral("本期间的业务已完成，账目正确吗？"), 120, 1380, 5400,
                     780);
    lblRegist->setWordWrap(true);
    const char* const answers[] = {"否(&N)", "是(&Y)"};
    for (int i = 0; i < 2; ++i) {
        optAnswer[i] = new qv::ctl::XPOptionProxy(pane, QStringLiteral("optAnswer(%1)").arg(i), &qv::com::StoredDefaults());
        optAnswer[i]->setCaption(QString::fromUtf8(answers[i]));
        optAnswer[i]->move(480 + i * 1500, 2220, 1200, 255);
        // Each lambda captures its own index, so both options share one handler that tells 否 (0)
        // from 是 (1).
        qv::ui::Connect(optAnswer[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optAnswer_Click(i); });
    }
    Label3 = Text(pane, QStringLiteral("Label3"), QStringLiteral("操作密码："), 120, 2640, 1500);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPswd = new qv::ctl::vkEntryProxy(pane, QStringLiteral("txtPswd"), &qv::com::StoredDefaults());
    txtPswd->setPasswordChar(QStringLiteral("*"));
    txtPswd->setText(QString());
    txtPswd->move(1680, 2610, 2200, 315);
    lblInit[2] = Text(pane, QStringLiteral("lblInit(2)"), QStringLiteral("指定结转到(&T)："), 120, 3060, 1500);
    lblInit[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dtpSettle = new QDateEdit(pane);
    dtpSettle->setObjectName(QStringLiteral("dtpSettle"));
    dtpSettle->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpSettle->setCalendarPopup(true);
    dtpSettle->setGeometry(TwipsRect(1680, 3030, 2200, 315));
    // The buddy lets the &T mnemonic of the caption move focus into the date box.
    lblInit[2]->setBuddy(dtpSettle);

    // Step 2: the unaudited bills of the closing month.
    fraBills = new QGroupBox(QStringLiteral("业务单据信息"), picSettle[1]);
    fraBills->setObjectName(QStringLiteral("fraBills"));
    fraBills->setGeometry(TwipsRect(120, 0, 5400, 2400));
    lblIn = Text(fraBills, QStringLiteral("lblIn"), QString(), 240, 360, 2500);
    lblSaleOut = Text(fraBills, QStringLiteral("lblSaleOut"), QString(), 240, 840, 2500);
    lblRepaOut = Text(fraBills, QStringLiteral("lblRepaOut"), QString(), 240, 1320, 2500);
    lblRepaBack = Text(fraBills, QStringLiteral("lblRepaBack"), QString(), 240, 1800, 2500);
    lblChkIn = Text(fraBills, QStringLiteral("lblChkIn"), QString(), 2820, 360, 2500);
    lblChkOut = Text(fraBills, QStringLiteral("lblChkOut"), QString(), 2820, 840, 2500);
    lblMove = Text(fraBills, QStringLiteral("lblMove"), QString(), 2820, 1320, 2500);
    // The warning sits on the step-2 pane below the group box, in red, and stays hidden until
    // CheckBills finds an unaudited bill.
    lblWarn = Text(picSettle[1], QStringLiteral("lblWarn"), QStringLiteral("若存在未审核的单据，建议审核后再执行结转"), 120,
                   2580, 5400);
    SetColour(lblWarn, QColor(255, 0, 0));

    // The bar and lblSettle belong to the dialog rather than to a pane, so they survive pane
    // switches; StartOver hides them.
    pbrSettle = new QProgressBar(this);
    pbrSettle->setObjectName(QStringLiteral("pbrSettle"));
    pbrSettle->setGeometry(TwipsRect(1900, 4660, 5700, 240));
    pbrSettle->setTextVisible(false);
    lblSettle = Text(this, QStringLiteral("lblSettle"), QString(), 1900, 4380, 5700);

    cmdStart = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdStart"), &qv::com::StoredDefaults());
    cmdStart->move(5160, 5220, 1100, 390);
    cmdClose = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdClose"), &qv::com::StoredDefaults());
    cmdClose->setCaption(QStringLiteral("关闭(&C)"));
    cmdClose->move(6420, 5220, 1100, 390);
    qv::ui::Connect(cmdStart, &qv::ctl::vkPressProxy::Click, this, &frmMonthCheck::cmdStart_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmMonthCheck::cmdClose_Click);

    modCommon::SetFormCaption(this, QStringLiteral("库房月末结转"));
    lblDesc->setText(QStringLiteral("月末结转程序： 每经过一个会计期间，都应该进行月末结转。"));
    lblInit[1]->setText(QStringLiteral("一、审核、结算本会计期间的数据；") + QStringLiteral("\r\n\r\n")
                        + QStringLiteral("二、准备数据，将本期结余转入下期。"));
    // At this point the depot has not been read, so m_year and m_month stay 0 until setDepotId
    // calls Form_Load.
    StartOver();
}

// Unloads the shared gauge that RunCarryOver and CirculateMonth show, once the window goes.
frmMonthCheck::~frmMonthCheck() { modGlobal::UnloadGuage(); }

bool frmMonthCheck::event(QEvent* e) {
    // Made free-standing by the dispatcher, the window keeps its own title strip.
    if (e->type() == QEvent::ParentChange && isWindow() && !(windowFlags() & Qt::FramelessWindowHint))
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    return TitleStripDialog::event(e);
}

void frmMonthCheck::setDepotId(std::int32_t value) {
    // Another depot starts the wizard over, with that depot's own open month.
    m_depotId = value;
    Form_Load();
}

void frmMonthCheck::setDepotName(const QString& value) {
    m_depotName = value;
    lblDepotName->setText(value);
}

// optAnswer_Click(0) is called directly so that the password box and the start button follow the 否
// choice even though no click happened.
void frmMonthCheck::StartOver() {
    m_step = 1;
    ShowStep(1);
    cmdStart->setCaption(QStringLiteral("开始(&B)"));
    optAnswer[0]->setValue(true);
    optAnswer_Click(0);
    txtPswd->setText(QString());
    for (QLabel* count : {lblIn, lblSaleOut, lblRepaOut, lblRepaBack, lblChkIn, lblChkOut, lblMove}) {
        count->clear();
        SetColour(count, Qt::black);
    }
    lblWarn->hide();
    pbrSettle->hide();
    lblSettle->hide();
    lblSettle->clear();
    lblDepotName->setText(m_depotName);
}

// Restarts at step 1 before reading, so a depot change or a detected clash never leaves a later
// pane showing.
void frmMonthCheck::Form_Load() {
    StartOver();
    try {
        modCircSQL::TakeDepotCurrMonth(m_depotId, m_year, m_month, m_depotRead);
        lblRegist->setText(QStringLiteral("现在的库房核算年月是") + QString::number(m_year) + QStringLiteral("年")
                           + QString::number(m_month) + QStringLiteral("月；") + QStringLiteral("\r\n\r\n")
                           + QStringLiteral("本期间的业务已完成，账目正确吗？"));
        // The first day of the next month: the earliest target and the default.
        const QDate target = QDate(m_year, m_month, 1).addMonths(1);
        // Example: an open month of 12 gives month 1 of the next year, which becomes both the
        // earliest date the picker allows and the preset date.
        dtpSettle->setMinimumDate(target);
        dtpSettle->setDate(target);
    } catch (...) {
        modCommon::ShowMessage(
            records::ErrorText(records::CurrentError(), QStringLiteral("位置: frmMonthCheck.Form_Load")), 48);
        cmdStart->setEnabled(false);
        optAnswer[1]->setEnabled(false);
    }
    // Centres the window again on every load, including after a change of depot.
    modMiniTools::CenterForm(this);
}

void frmMonthCheck::ShowStep(int n) {
    // n is 1-based: step n's label turns red and pane n-1 shows; n = 4 would show no pane at all.
    for (int i = 0; i < 4; ++i) SetColour(lblStep[i], i == n - 1 ? StepColour : QColor(Qt::black));
    for (int i = 0; i < 3; ++i) picSettle[i]->setVisible(i == n - 1);
}

void frmMonthCheck::optAnswer_Click(int index) {
    const bool yes = index == 1;
    Label3->setVisible(yes);
    txtPswd->setVisible(yes);
    cmdStart->setEnabled(yes);
    // 是 asks for the password next: the keys typed go to its box.
    if (yes && isVisible()) txtPswd->SetFocus();
}

// False when m_depotRead holds no row for this depot. When the row is unchanged, the result is
// whether the comparison itself failed, so a failed check also stops the click without starting
// over.
bool frmMonthCheck::MonthMovedOn() {
    if (!m_depotRead.Holds(m_depotId)) return false;
    if (m_depotRead.Compare() == records::RowClash::None) return m_depotRead.Failed();
    records::SayClash(m_depotRead, true, false);
    Form_Load();
    return true;
}

void frmMonthCheck::cmdStart_Click() {
    // Every step goes on from the open month as stored.
    if (m_step < 3 && MonthMovedOn()) return;
    // At step 3 the carry-over has already run, and the click only closes the window.
    switch (m_step) {
    case 1: {
        // The typed text as it stands against the login's hash: blanks or
        // another letter case make another password.
        if (!qsecurity::PasswordHash::Verify(txtPswd->Text(), gstrUserPswd)) {
            modCommon::ShowMessage(QStringLiteral("密码错误，您不能进行月末结转！"), 48);
            return;
        }
        // Only a later month: a date inside the open month would copy its ledger onto itself.
        const QDate target = dtpSettle->date();
        // Months are compared as year*12+month. With an open month 12 of year Y, a target in month
        // 1 of Y+1 gives Y*12+13, which is greater and accepted; any day of month 12 of Y gives
        // Y*12+12 and is refused.
        if (target.year() * 12 + target.month() <= m_year * 12 + m_month) {
            modCommon::ShowMessage(QStringLiteral("系统不允许指定一个无效的结转月份，请重新指定！"), 0);
            return;
        }
        cmdStart->setCaption(QStringLiteral("继续(&S)"));
        CheckBills();
        break;
    }
    case 2:
        // The caption changes first, so the button reads 完成 once the carry-over pane is shown.
        cmdStart->setCaption(QStringLiteral("完成(&F)"));
        StartCarryOver();
        break;
    default:
        close();
        break;
    }
}

void frmMonthCheck::CheckBills() {
    m_step = 2;
    ShowStep(2);
    lblSettle->setText(QStringLiteral("正在 ") + QStringLiteral("校验业务单据 ... ..."));
    lblSettle->show();
    // One tick per bill type, from 1 to 7.
    pbrSettle->setRange(0, 7);
    pbrSettle->setValue(0);
    pbrSettle->show();

    // Indexed by type 1..7; slot 0 stays unused.
    int counts[8] = {};
    try {
        for (int t = 1; t <= 7; ++t) {
            // A stock-take bill (4, 5) is of the month whose sheet made it,
            // whatever date it bears, and posts into the open month when
            // audited: every one of the depot still unaudited is counted.
            const bool stockTake = t == 4 || t == 5;
            QString sql = QStringLiteral("SELECT Count(*) as  Cnt FROM ") + CountTable(t)
                          + QStringLiteral(" WHERE intTranType = ? And intState < 2 And lngDepotId = ?");
            // The parameters follow the placeholders in order: type, then depot, then year and
            // month for the dated types.
            vkStore::Params params{qv::Variant(t), qv::Variant(m_depotId)};
            if (!stockTake) {
                sql += QStringLiteral(" And Year(dtmBillDate) = ? And Month(dtmBillDate) = ?");
                params.push_back(qv::Variant(m_year));
                params.push_back(qv::Variant(m_month));
            }
            const auto rs = records::Db().CreaRS(sql, vkStore::WwForwardReadOnly, params);
            // Raises when no record set comes back; the catch below reports it.
            if (!rs) records::RaiseObjectNotSet();
            counts[t] = rs->Eof() ? 0 : rs->Value(QStringLiteral("Cnt")).toLong();
            pbrSettle->setValue(t);
            // Repaints so the bar moves while the loop holds the UI thread.
            repaint();
        }
    } catch (...) {
        // On failure the count labels stay cleared as StartOver left them, and the message names
        // this routine.
        pbrSettle->hide();
        modCommon::ShowMessage(
            records::ErrorText(records::CurrentError(), QStringLiteral("位置: frmMonthCheck.CheckBills")), 48);
        return;
    }
    pbrSettle->hide();

    struct Count {
        QLabel* label;
        const char* text;
        int type;
    };
    // Screen order differs from type order: lblRepaBack shows type 7, and lblChkIn and lblChkOut
    // show types 4 and 5.
    const Count labels[] = {
        {lblIn, "未审核入库单 ", 1},      {lblSaleOut, "未审核销售出库单 ", 2}, {lblRepaOut, "未审核领料出库单 ", 3},
        {lblRepaBack, "未审核领料退库单 ", 7}, {lblChkIn, "未审核盘点入库单 ", 4},   {lblChkOut, "未审核盘点出库单 ", 5},
        {lblMove, "未审核库房调拨单 ", 6},
    };
    bool any = false;
    for (const Count& c : labels) {
        const int n = counts[c.type];
        // Example: 3 unaudited in-bills give "未审核入库单 3 张" in red, while 0 gives the same text in
        // black.
        c.label->setText(QString::fromUtf8(c.text) + QString::number(n) + QStringLiteral(" 张"));
        SetColour(c.label, n > 0 ? QColor(255, 0, 0) : QColor(Qt::black));
        any = any || n > 0;
    }
    // The warning only advises: the start button stays enabled, so the carry-over can still run.
    lblWarn->setVisible(any);
}

void frmMonthCheck::StartCarryOver() {
    m_step = 3;
    ShowStep(3);
    RunCarryOver();
}

void frmMonthCheck::RunCarryOver() {
    const QDate target = dtpSettle->date();
    // Narrowed to 16 bits, the width CirculateMonth and the stored month use.
    const auto year = static_cast<std::int16_t>(target.year());
    const auto month = static_cast<std::int16_t>(target.month());

    modGlobal::ShowGuage(0, 0, QStringLiteral("准备数据 ... "), 0, false);
    lblSettle->setText(QStringLiteral("正在 ") + QStringLiteral("处理帐务 ... ..."));
    lblSettle->show();
    repaint();
    // Lets the gauge and the label paint before the long database call blocks the thread.
    QCoreApplication::processEvents();

    // Passing m_depotRead lets CirculateMonth compare the stored open month while it holds the
    // write lock; the old month comes from m_year and m_month.
    const bool done = modCircSQL::CirculateMonth(m_depotId, m_year, m_month, year, month, &m_depotRead);
    // A failure without a clash falls through to the failure text at the end; a clash instead
    // reports the clash and reloads the stored month.
    if (!done && m_depotRead.Clash() != records::RowClash::None) {
        // Carried over elsewhere meanwhile: nothing was written here.
        modGlobal::HideGuage();
        records::SayClash(m_depotRead, true, false);
        Form_Load();
        return;
    }
    if (done) {
        modGlobal::SetGuagePrompt(QStringLiteral("正在执行月末结转 ... "));
        // After success, OpenYear and OpenMonth report the target month as the depot's new open
        // month.
        m_year = year;
        m_month = month;
        repaint();
    }
    modGlobal::HideGuage();
    lblSettle->setText(done ? QStringLiteral("月末结转完成，您可以进行下个月的业务了！")
                            : QStringLiteral("很抱歉，月末结转失败，请联系系统管理员！"));
}

void frmMonthCheck::cmdClose_Click() { close(); }

QORVANE_REGISTER_WINDOW(frmMonthCheck);
// The registered view's setup gives the window depot 1 and a depot name, which loads the wizard
// through setDepotId.
QORVANE_REGISTER_WINDOW_VIEW(frmMonthCheck, depot, window.setDepotId(1); window.setDepotName(QStringLiteral("主仓库")));

} // namespace stock
