// The month-end wizard: its opening state, the password and target checks,
// the counts of unaudited bills, the carry-over and its failure, the
// default target across a year end, the depot switch through the
// dispatcher, and the window as drawn.

#include "stock/frmMonthCheck.h"

#include "controls/proxies/Controls.h"
#include "platform/security/PasswordHash.h"
#include "shell/RenderWindow.h"
#include "shell/frmCommon.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QProgressBar>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

using stock::frmMonthCheck;

// Reads the label's WindowText palette colour, which the window uses to mark the current step and
// nonzero bill counts.
QColor Colour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

class MonthEnd : public stocktest::StockTest {
protected:
    // Shell controls are registered once for the suite, before any window is built.
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }

    void SetUp() override {
        // The base setup runs first so that its database is ready before the system row is
        // updated.
        StockTest::SetUp();
        exec("Update tb_sys_Main Set bIsHavRight=0 Where ID=1");
        // What the login keeps: the hash of the trimmed password.
        gstrUserPswd = qsecurity::PasswordHash::Hash(QStringLiteral("Secret1"), 1000);
    }

    // The window is not shown, so the tests drive its click handlers directly. A test that changes
    // tb_sys_Depot must do so before calling this, because the opening texts reflect the depot's
    // row.
    std::unique_ptr<frmMonthCheck> Open(int depot = 1) {
        auto w = std::make_unique<frmMonthCheck>();
        w->setDepotId(depot);
        w->setDepotName(QStringLiteral("主仓库"));
        return w;
    }
    // Step 1 answered Yes with the password; the target as given.
    static void Confirm(frmMonthCheck& w, const QString& password, const QDate& target = QDate()) {
        // The value is set and the click handler is called, as a real click would do. This keeps
        // the radio state and the handler's effects (password box shown, Start enabled) in step.
        w.optAnswer[1]->setValue(true);
        w.optAnswer_Click(1);
        w.txtPswd->setText(password);
        // An invalid QDate leaves the window's default target, the month after the open one.
        if (target.isValid()) w.dtpSettle->setDate(target);
        w.cmdStart_Click();
    }
    // The & concatenation gives the year and month without zero padding, so 2004 and 5 read
    // "2004-5".
    QString Period(int depot) {
        return db->scalar(QStringLiteral("Select intCurrYear & '-' & intCurrMont From tb_sys_Depot Where ID=%1").arg(depot))
            .toTextOrEmpty();
    }
};

// Each case puts depot 1's period in place before opening, because the window reads it when it
// opens. The December case checks that the default target rolls over to January of the next year,
// 2004-12 giving 2005-01-01. The default target is also the picker's minimum date. At step 1, No
// is selected, the password box is hidden, Start is disabled, and only the step-1 label is dark
// red.
TEST_F(MonthEnd, OpensAtStepOneWithNoSelectedAndTheNextMonthAsTarget) {
    struct Case {
        int year, month;
        QDate target;
        QString regist;
    };
    const Case cases[] = {
        {2004, 5, QDate(2004, 6, 1), QStringLiteral("现在的库房核算年月是2004年5月；\r\n\r\n本期间的业务已完成，账目正确吗？")},
        {2004, 12, QDate(2005, 1, 1), QStringLiteral("现在的库房核算年月是2004年12月；\r\n\r\n本期间的业务已完成，账目正确吗？")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=?,intCurrMont=? Where ID=1"),
             {qv::Variant(c.year), qv::Variant(c.month)});
        auto w = Open();
        EXPECT_EQ(w->captionLabel()->text(), QStringLiteral("库房月末结转"));
        EXPECT_EQ(w->lblDepotName->text(), QStringLiteral("主仓库"));
        EXPECT_EQ(w->lblInit[1]->text(),
                  QStringLiteral("一、审核、结算本会计期间的数据；\r\n\r\n二、准备数据，将本期结余转入下期。"));
        EXPECT_EQ(w->lblRegist->text(), c.regist);
        EXPECT_EQ(w->dtpSettle->date(), c.target);
        EXPECT_EQ(w->dtpSettle->minimumDate(), c.target);
        EXPECT_TRUE(w->optAnswer[0]->Value());
        EXPECT_FALSE(w->txtPswd->visible());
        EXPECT_TRUE(w->Label3->isHidden());
        EXPECT_FALSE(w->cmdStart->Enabled());
        EXPECT_EQ(w->Step(), 1);
        EXPECT_FALSE(w->picSettle[0]->isHidden());
        EXPECT_TRUE(w->picSettle[1]->isHidden());
        EXPECT_EQ(Colour(w->lblStep[0]), QColor(192, 0, 0));
        EXPECT_EQ(Colour(w->lblStep[1]), QColor(Qt::black));
    }
    // Yes shows the password box and enables Start. Going back to No disables Start again.
    auto w = Open();
    w->optAnswer_Click(1);
    EXPECT_TRUE(w->txtPswd->visible());
    EXPECT_TRUE(w->cmdStart->Enabled());
    w->optAnswer_Click(0);
    EXPECT_FALSE(w->cmdStart->Enabled());
}

// The answers' access keys select them as a click does.
TEST_F(MonthEnd, AltYAndAltNAnswerTheQuestion) {
    // The window must be shown, active and focused before QTest can deliver the Alt access keys to
    // it.
    auto w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->setFocus();
    QTest::keyClick(w.get(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(w->optAnswer[1]->Value());
    EXPECT_FALSE(w->optAnswer[0]->Value());
    EXPECT_TRUE(w->txtPswd->visible());
    EXPECT_TRUE(w->cmdStart->Enabled());
    // The password is typed next, into its box.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Typing goes to whatever has focus, which shows that Alt+Y moved focus into the password box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pw"));
    EXPECT_EQ(w->txtPswd->Text(), QStringLiteral("pw"));
    QTest::keyClick(w.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(w->optAnswer[0]->Value());
    EXPECT_FALSE(w->cmdStart->Enabled());
}

// The password must match exactly: case, leading and trailing spaces, and empty input all fail
// with style 48. The target must fall after the open month, May 2004, so both May 31 and April 1
// are refused with style 0. Only a valid pair moves to step 2 and renames Start.
TEST_F(MonthEnd, OnlyTheLoginPasswordAsTypedAndALaterMonthPassStepOne) {
    struct Case {
        QString password;
        QDate target;
        QString message;
        int style;
    };
    const QString wrong = QStringLiteral("密码错误，您不能进行月末结转！");
    const QString invalid = QStringLiteral("系统不允许指定一个无效的结转月份，请重新指定！");
    const Case cases[] = {
        {QStringLiteral("secret1"), {}, wrong, 48},
        {QStringLiteral(" Secret1"), {}, wrong, 48},
        {QStringLiteral("Secret1 "), {}, wrong, 48},
        {QString(), {}, wrong, 48},
        {QStringLiteral("Secret1"), QDate(2004, 5, 31), invalid, 0},   // inside the open month
        {QStringLiteral("Secret1"), QDate(2004, 4, 1), invalid, 0},
        {QStringLiteral("Secret1"), {}, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString() + " " + c.target.toString().toStdString());
        // The script is cleared for each case, so calls()[0] is that case's own message.
        script.clear();
        auto w = Open();
        // The picker keeps earlier dates out; the window checks the month itself too.
        w->dtpSettle->setMinimumDate(QDate(2000, 1, 1));
        Confirm(*w, c.password, c.target);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.calls().empty());
            EXPECT_EQ(w->Step(), 2);
            EXPECT_EQ(w->cmdStart->Caption(), QStringLiteral("继续(&S)"));
        } else {
            // ASSERT rather than EXPECT, so that indexing calls()[0] below is only reached when
            // exactly one message was shown.
            ASSERT_EQ(messages(), QStringList{c.message});
            EXPECT_EQ(script.calls()[0].style, c.style);
            EXPECT_EQ(w->Step(), 1);
            EXPECT_EQ(w->cmdStart->Caption(), QStringLiteral("开始(&B)"));
        }
    }
}

// Only unaudited bills of depot 1 dated in May 2004 count, and stock-take bills count whatever
// their date. The two bills on May 1 and May 31 give lblIn its 2, so both month ends are
// inclusive.
TEST_F(MonthEnd, CountsTheUnauditedBillsOfTheDepotDatedInTheOpenMonthAndEveryStockTakeBill) {
    const auto unaudited = [this](int type, int category, int depot, const char* date) {
        bill(type, category, depot, 0, QString(), {}, QString::fromLatin1(date));
    };
    unaudited(1, 1, 1, "2004-05-01");
    unaudited(1, 1, 1, "2004-05-31");
    unaudited(7, 1, 1, "2004-05-10");
    unaudited(5, 2, 1, "2004-05-10");
    unaudited(2, 2, 1, "2004-04-30");   // another month
    unaudited(2, 2, 1, "2004-06-01");
    unaudited(6, 5, 2, "2004-05-10");   // another depot
    unaudited(3, 2, 1, "2003-05-10");   // another year
    // A stock-take bill posts into the open month whatever its date.
    unaudited(4, 1, 1, "2004-04-20");
    unaudited(4, 1, 2, "2004-05-10");   // another depot
    // This bill matches on depot and date but is set to state 2, so it must not be counted.
    const int audited = bill(6, 5, 1, 0, QString(), {}, QStringLiteral("2004-05-10"));
    execBreaking(AuditedAlone, QStringLiteral("Update tb_Bill_Move Set intState=2 Where ID=?"), {qv::Variant(audited)});

    auto w = Open();
    Confirm(*w, QStringLiteral("Secret1"));
    ASSERT_EQ(w->Step(), 2);
    const std::pair<QLabel*, const char*> expected[] = {
        {w->lblIn, "未审核入库单 2 张"},        {w->lblSaleOut, "未审核销售出库单 0 张"},
        {w->lblRepaOut, "未审核领料出库单 0 张"}, {w->lblRepaBack, "未审核领料退库单 1 张"},
        {w->lblChkIn, "未审核盘点入库单 1 张"},   {w->lblChkOut, "未审核盘点出库单 1 张"},
        {w->lblMove, "未审核库房调拨单 0 张"},
    };
    for (const auto& [label, text] : expected) {
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
        // Zero counts are drawn black and nonzero counts red.
        EXPECT_EQ(Colour(label), label->text().contains(QStringLiteral(" 0 张")) ? QColor(Qt::black) : QColor(255, 0, 0))
            << text;
    }
    // Nonzero counts show the warning. The progress bar stays hidden until the carry-over runs.
    EXPECT_FALSE(w->lblWarn->isHidden());
    EXPECT_TRUE(w->pbrSettle->isHidden());
    EXPECT_FALSE(w->picSettle[1]->isHidden());
    EXPECT_TRUE(script.calls().empty());

    // The counts only warn: the carry-over goes on.
    w->cmdStart_Click();
    // The period moves to June, the default target.
    EXPECT_EQ(Period(1), QStringLiteral("2004-6"));
}

// With target August, both depot-1 rows from May are carried straight to August, and no June or
// July rows are written. Each new row opens with the old balance (init=left) and keeps the value,
// with in/out zeroed. For example, 101 with left 5 and value 50 gives August init 5, left 5, value
// 50, and 102's negative -2 carries over as it is. Depot 2's row and its 2004-4 period are
// untouched.
TEST_F(MonthEnd, CarriesTheLedgerIntoTheChosenMonthAndMovesThePeriod) {
    // Ledger rows written without the bills that posted them, carried on.
    db->guard().NotAsked(QStringLiteral("月度帐与已审核单据不符"));
    db->guard().NotAsked(QStringLiteral("月度进销存报表期末不等于期初加入减出"));
    ledger(101, 1, 2004, 5, 10, 50, 5);
    ledger(102, 1, 2004, 5, 0, 0, -2);
    ledger(101, 2, 2004, 5, 0, 0, 9, NotReached);   // another depot stays
    auto w = Open();
    Confirm(*w, QStringLiteral("Secret1"), QDate(2004, 8, 1));   // a skipped month is taken as it is
    EXPECT_TRUE(w->lblWarn->isHidden());
    EXPECT_EQ(w->lblIn->text(), QStringLiteral("未审核入库单 0 张"));
    w->cmdStart_Click();
    EXPECT_EQ(w->Step(), 3);
    EXPECT_EQ(w->cmdStart->Caption(), QStringLiteral("完成(&F)"));
    EXPECT_EQ(w->lblSettle->text(), QStringLiteral("月末结转完成，您可以进行下个月的业务了！"));
    EXPECT_EQ(Period(1), QStringLiteral("2004-8"));
    EXPECT_EQ(Period(2), QStringLiteral("2004-4"));
    EXPECT_EQ(w->OpenYear(), 2004);
    EXPECT_EQ(w->OpenMonth(), 8);
    EXPECT_EQ(ledgerRows(), QStringList({
                                QStringLiteral("101@1 2004-5 init=0 in=10/50 out=0/0/0 left=5 value=50"),
                                QStringLiteral("102@1 2004-5 init=0 in=0/0 out=0/0/0 left=-2 value=0"),
                                QStringLiteral("101@1 2004-8 init=5 in=0/0 out=0/0/0 left=5 value=50"),
                                QStringLiteral("102@1 2004-8 init=-2 in=0/0 out=0/0/0 left=-2 value=0"),
                                QStringLiteral("101@2 2004-5 init=0 in=0/0 out=0/0/0 left=9 value=0"),
                            }));
    EXPECT_TRUE(script.calls().empty());

    // 完成 closes the window.
    w->show();
    w->cmdStart_Click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MonthEnd, AFailedCarryOverKeepsThePeriodAndTheLedger) {
    ledger(101, 1, 2004, 5, 0, 0, 5);
    // The trigger refuses every insert into tb_Part_IOS. The test then checks that the failed run
    // keeps the period at May and leaves only the one ledger row written before it.
    exec("Create Trigger refuse_ledger Before Insert On tb_Part_IOS Begin Select CDate('refused'); End");
    auto w = Open();
    Confirm(*w, QStringLiteral("Secret1"));
    w->cmdStart_Click();
    EXPECT_EQ(w->lblSettle->text(), QStringLiteral("很抱歉，月末结转失败，请联系系统管理员！"));
    EXPECT_EQ(Period(1), QStringLiteral("2004-5"));
    EXPECT_EQ(w->OpenMonth(), 5);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Part_IOS")).toLong(), 1);
}

// The chooser stub hands out depot 1 and then depot 2, one per call.
TEST_F(MonthEnd, TheDispatcherOpensItFreeStandingAndAnotherDepotStartsItOver) {
    std::vector<std::int32_t> depots{1, 2};
    shell::frmCommon::SetDepotChooser([&depots](QString& name) {
        const std::int32_t id = depots.front();
        depots.erase(depots.begin());
        name = id == 1 ? QStringLiteral("主仓库") : QStringLiteral("二库");
        return id;
    });
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));
    frmMonthCheck* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<frmMonthCheck*>(top)) w = qobject_cast<frmMonthCheck*>(top);
    ASSERT_TRUE(w);
    // The QPointer proves that the second dispatch reuses this same window instead of replacing
    // it.
    const QPointer<frmMonthCheck> open(w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->DepotId(), 1);
    Confirm(*w, QStringLiteral("Secret1"));
    ASSERT_EQ(w->Step(), 2);

    // Dispatching again with depot 2 throws away the step-2 progress on depot 1. The wizard
    // restarts at step 1 with depot 2's April 2004 period and a May 1 target.
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));
    ASSERT_TRUE(open);
    EXPECT_EQ(w->DepotId(), 2);
    EXPECT_EQ(w->Step(), 1);
    EXPECT_EQ(w->lblDepotName->text(), QStringLiteral("二库"));
    EXPECT_TRUE(w->lblRegist->text().startsWith(QStringLiteral("现在的库房核算年月是2004年4月；")));
    EXPECT_EQ(w->dtpSettle->date(), QDate(2004, 5, 1));
    EXPECT_TRUE(w->optAnswer[0]->Value());
    EXPECT_FALSE(w->cmdStart->Enabled());
    Confirm(*w, QStringLiteral("Secret1"));
    w->cmdStart_Click();
    EXPECT_EQ(Period(2), QStringLiteral("2004-5"));
    // Depot 1 never got past step 2, so its period stays at 2004-5.
    EXPECT_EQ(Period(1), QStringLiteral("2004-5"));
    // The chooser is cleared so that no later test draws from the emptied vector.
    shell::frmCommon::SetDepotChooser({});
    delete w;
}

// The window is drawn by name through the offscreen renderer. The test checks that the Close
// button and the step-1 panel lie inside the image, and that the Close area holds more than four
// distinct colours, as its drawn caption would give.
TEST_F(MonthEnd, DrawsOffscreenByName) {
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmMonthCheck"), QStringLiteral("depot"));
    auto* w = qobject_cast<frmMonthCheck*>(window.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmdStart->Caption(), QStringLiteral("开始(&B)"));
    EXPECT_EQ(w->cmdClose->Caption(), QStringLiteral("关闭(&C)"));
    EXPECT_EQ(w->lblStep[3]->text(), QStringLiteral("4. 完成"));
    const QImage image = window->grab().toImage();
    const QRect close = w->cmdClose->widget()->geometry();
    EXPECT_TRUE(image.rect().contains(close));
    EXPECT_TRUE(image.rect().contains(w->picSettle[0]->geometry()));
    QSet<QRgb> colours;
    for (int y = close.top(); y <= close.bottom(); ++y)
        for (int x = close.left(); x <= close.right(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4);   // its caption is drawn
}

} // namespace
