// The payment window: the checks and the write-off question before a
// receipt is saved, the receipt and the settlement's amounts as one unit of
// work, deleting a receipt, hand-over by the settlement's id, the states of
// the buttons, the shared access key of 交车 and 删除, and the receipt.

#include "tests/shell/AppFixture.h"
#include "tests/workshop/DispatchFixture.h"
#include "tests/workshop/HeaderFit.h"
#include "tests/support/PickListScript.h"

#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/value/ValueRules.h"
#include "shell/RenderWindow.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "workshop/frmPay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSet>
#include <QTest>

using workshop::frmPay;

namespace {

class Pay : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        qv::test::EmptyTables(*s_db, {"tb_Financy_Sett", "tb_financy_pay", "tb_Work_Main", "tb_Sys_SettWay"});
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        s_db->exec(QStringLiteral("Insert Into tb_Sys_SettWay(strSettType,strIsDefault) Values('支票','否'),('现金','是')"));
        modMiniTools::SetToday(QDate(2026, 12, 12));
    }
    void TearDown() override {
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        modMiniTools::SetToday(std::nullopt);
        frmPay::SetPreviewShow({});
        AppTest::TearDown();
    }

    static int lastId(const QString& table) {
        return int(s_db->scalar(QStringLiteral("Select max(ID) From ") + table).toDouble());
    }
    // A settled or handed-over order stands without its settlement until
    // addSett writes one: the rule is named for this row alone.
    static int addOrder(const QString& numb, int status) {
        const QStringList breaks = status == 40 || status == 60 ? QStringList{QStringLiteral("已结算委托书无结算单")}
                                                                : QStringList{};
        s_db->execBreaking(breaks, QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,strCustom) Values(?,?,'张三')"),
                   {qv::Variant(numb), qv::Variant(status)});
        return lastId(QStringLiteral("tb_Work_Main"));
    }
    static int addSett(const QString& numb, int order, const QString& settSum, const QString& payed,
                       const QString& willPay, const QString& type = QStringLiteral("一般结算")) {
        // The amount paid and owed are written as figures: the receipts they
        // stand for are written by the test where it needs them, or never.
        s_db->execBreaking({QStringLiteral("已付金额不等于付款单合计"), QStringLiteral("欠款多于结算金额减已收款")},
                           QStringLiteral("Insert Into tb_Financy_Sett(strSettNumb,work_Main_ID,strSettType,dtmSettTime,strCustom,"
                                  "strUser,dblSettSum,dblPayed,dblWillPay) Values(?,?,?,'2026-12-10','张三','李结算',?,?,?)"),
                   {qv::Variant(numb), qv::Variant(order), qv::Variant(type), qv::Variant(settSum.toDouble()),
                    qv::Variant(payed.toDouble()), qv::Variant(willPay.toDouble())});
        return lastId(QStringLiteral("tb_Financy_Sett"));
    }
    // A settled order and its settlement, written as one whole record. The
    // amount paid is a figure no receipt stands for yet, and the amount owed
    // is taken as written: a rule they break is named for these rows.
    static int addSettled(const QString& orderNumb, const QString& numb, const QString& settSum, const QString& payed,
                          const QString& willPay, const QString& type = QStringLiteral("一般结算")) {
        QStringList breaks;
        if (qv::ValToCurrency(payed) != qv::Currency()) breaks << QStringLiteral("已付金额不等于付款单合计");
        if (qv::ValToCurrency(willPay) > qv::ValToCurrency(settSum) - qv::ValToCurrency(payed))
            breaks << QStringLiteral("欠款多于结算金额减已收款");
        int sett = 0;
        s_db->together([&] { sett = addSett(numb, addOrder(orderNumb, 40), settSum, payed, willPay, type); }, breaks);
        return sett;
    }
    // A receipt beside its settlement's figures, as addSett wrote them.
    static int addReceipt(int sett, const QString& numb, const QString& sum) {
        s_db->execBreaking({QStringLiteral("已付金额不等于付款单合计"), QStringLiteral("欠款多于结算金额减已收款")},
                           QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,strUser,"
                                  "strCustom) Values(?,?,'2026-12-11','" ) + sum + QStringLiteral("','现金','王收款','张三')"),
                   {qv::Variant(sett), qv::Variant(numb)});
        return lastId(QStringLiteral("tb_financy_pay"));
    }
    static QString amounts(int sett) {
        const auto money = [sett](const char* column) {
            return s_db->scalar(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" From tb_Financy_Sett Where ID=?"),
                                {qv::Variant(sett)})
                .toCurrency()
                .toText();
        };
        return money("dblPayed") + QLatin1Char('/') + money("dblWillPay");
    }
    // Amounts as the window shows them: "849.5/0" reads "849.50/0.00".
    static QString shown(const QString& amounts) {
        QStringList parts = amounts.split(QLatin1Char('/'));
        for (QString& part : parts) part = qv::FormatMoney(qv::ValToCurrency(part));
        return parts.join(QLatin1Char('/'));
    }
    static int receipts() { return int(s_db->scalar(QStringLiteral("Select count(*) From tb_financy_pay")).toDouble()); }
    static QString status(int order) {
        return s_db->scalar(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toText();
    }
    static void refuse(const QString& event, const QString& table) {
        ASSERT_GE(s_db->exec(QStringLiteral("Create Trigger refuse_write Before ") + event + QStringLiteral(" On ") + table
                             + QStringLiteral(" Begin Select CDate('refused'); End")),
                  0);
    }

    std::unique_ptr<frmPay> window() {
        auto w = std::make_unique<frmPay>();
        w->Form_Load();
        return w;
    }
    // 新建 with that settlement picked.
    void startReceipt(frmPay& w, int sett, const QString& numb = QStringLiteral("JS2026120001")) {
        qv::test::PickListScript picks;
        picks.pick(numb, sett);
        w.cmdNew_Click();
    }
    // 打开 with that receipt picked.
    void openReceipt(frmPay& w, int receipt) {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("SK"), receipt);
        w.cmdOpenPay_Click();
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& c : m_script.calls()) texts << c.message;
        return texts;
    }
    // Enabled state of the receipt fields and buttons, in one text.
    static QString state(frmPay& w) {
        QString s;
        const auto bit = [&s](bool on) { s += on ? QLatin1Char('1') : QLatin1Char('0'); };
        bit(w.dtpPayTime->Enable());
        bit(w.cboType->Enable());
        bit(w.txtPaySum->Enabled());
        bit(w.txtInvoice->Enabled());
        bit(w.cmdQrySett->Enabled());
        bit(w.cmdSave->Enabled());
        bit(w.cmdPrint->Enabled());
        s += QLatin1Char(' ');
        bit(w.ckbPayAll->visible());
        bit(w.ckbPayAll->Enabled());
        s += QLatin1Char(' ');
        bit(w.cmdDelete->Enabled());
        bit(w.cmdDelivery->Enabled());
        bit(w.cmdNew->Enabled() && w.cmdOpenPay->Enabled() && w.cmdClose->Enabled());
        bit(w.txtSettNumb->Enabled() || w.txtWillPaySum->Enabled() || w.txtSettUser->Enabled());
        return s;
    }
};

TEST_F(Pay, ChecksWriteOffQuestionAndWhatIsStored) {
    const QString question = QStringLiteral("您选择了欠款不计，这样将少收150.5元。您确定要欠款不计？");
    const struct {
        const char* name;
        const char* amount;
        bool tick;
        int answer;            // to the write-off question; 0 none asked
        QStringList shown;
        const char* stored;    // paid/owed afterwards
        int receipts;
    } cases[] = {
        {"zero", "0", false, 0, {QStringLiteral("付款金额不能为零！")}, "500/500", 0},
        {"no number", "abc", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"above the debt", "500.01", false, 0, {QStringLiteral("付款金额不能大于欠款金额！")}, "500/500", 0},
        {"equal, ticked: no question", "500.00", true, 0, {QStringLiteral("付款保存成功！")}, "1000/0", 1},
        {"below, ticked, yes", "349.50", true, 6, {question, QStringLiteral("付款保存成功！")}, "849.5/0", 1},
        {"below, ticked, no", "349.50", true, 7, {question}, "500/500", 0},
        {"below, not ticked", "349.50", false, 0, {QStringLiteral("付款保存成功！")}, "849.5/150.5", 1},
        {"negative", "-100", false, 0, {QStringLiteral("付款保存成功！")}, "400/600", 1},
        {"fifteen nines", "999999999999999", false, 0, {QStringLiteral("付款金额过大！")}, "500/500", 0},
        // Digits and one point as typed, whatever put the text in the box:
        // no other form of a figure is read as one, nor its leading digits.
        {"leading number only", "12a", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"an exponent", "1e3", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"an exponent beyond money", "1e30", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"an exponent beyond a double", "1E400", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"a plus", "+60", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"full-width digits", "６０", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"thousands", "1,234.50", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"a currency sign", "¥25.00", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"a typographic minus", "−0", false, 0, {QStringLiteral("付款金额不是有效的数字！")}, "500/500", 0},
        {"minus zero is zero", "-0", false, 0, {QStringLiteral("付款金额不能为零！")}, "500/500", 0},
        {"a third decimal, ticked", "12.345", true, 0, {QStringLiteral("付款金额只能精确到分！")}, "500/500", 0},
        // The program's own fill (or a value read back) is saved by the
        // rule the keys keep: a receipt in whole fen, said as the box says it.
        {"a third decimal", "0.3333", false, 0, {QStringLiteral("付款金额只能精确到分！")}, "500/500", 0},
        {"a fifth, ticked: before the question", "0.00001", true, 0, {QStringLiteral("付款金额只能精确到分！")}, "500/500", 0},
        {"trailing zeros are whole fen", "12.500", false, 0, {QStringLiteral("付款保存成功！")}, "512.5/487.5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_db->exec(QStringLiteral("Delete From tb_financy_pay"));
        const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1000"),
                                 QStringLiteral("500"), QStringLiteral("500"));
        auto w = window();
        startReceipt(*w, sett);
        EXPECT_EQ(w->txtWillPaySum->Text(), QStringLiteral("500.00"));
        w->txtPaySum->setText(QString::fromUtf8(c.amount));
        w->ckbPayAll->setValue(c.tick ? 1 : 0);
        m_script.clear();
        if (c.answer) m_script.answer(c.answer);
        w->cmdSave_Click();
        EXPECT_EQ(messages(), c.shown);
        if (c.answer) {
            // Yes/No with No the default: Enter never writes a debt off.
            EXPECT_EQ(m_script.calls()[0].style, 292);
            EXPECT_EQ(m_script.calls()[0].title, QString());
        }
        if (c.shown.first().contains(QStringLiteral("精确到分")) || c.shown.first().contains(QStringLiteral("有效的数字"))) {
            // The box's own refusal: its title and icon.
            EXPECT_EQ(m_script.calls()[0].style, 64);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("警告"));
        }
        EXPECT_EQ(amounts(sett), QLatin1String(c.stored));
        EXPECT_EQ(receipts(), c.receipts);
        if (c.receipts) {
            EXPECT_EQ(m_script.calls().back().title, QStringLiteral("提示"));
            EXPECT_EQ(w->txtWillPaySum->Text(), shown(QString::fromLatin1(c.stored).section(QLatin1Char('/'), 1)));
            EXPECT_EQ(w->Spread().MaxRows(), 1);
            EXPECT_EQ(s_db->scalar(QStringLiteral("Select strPayNumb||'|'||strPayWay||'|'||strUser||'|'||strCustom||'|'||lngSettID "
                                                  "From tb_financy_pay")).toText(),
                      QStringLiteral("SK2026120001|现金|系统管理员|张三|") + QString::number(sett));
            EXPECT_EQ(state(*w), QStringLiteral("0000001 00 1010"));
        } else {
            EXPECT_TRUE(w->cmdSave->Enabled()) << "still entering";
            EXPECT_EQ(w->txtPaySum->Text(), QString::fromUtf8(c.amount)) << "what was typed stays";
        }
    }
}

// A click on 保存 that takes the keyboard from 付款金额 holding a figure the
// box refuses is the one refusal: that click saves nothing. Once the figure
// is corrected, the next click on 保存 saves.
TEST_F(Pay, AClickOnSaveHeldBackByTheBoxsRefusalSavesOnceTheFigureIsCorrected) {
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1000"),
                             QStringLiteral("500"), QStringLiteral("500"));
    auto w = window();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    startReceipt(*w, sett);
    const auto clickSave = [&] {
        QTest::mouseClick(w->cmdSave->widget(), Qt::LeftButton, {}, QPoint(5, 5));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    w->txtPaySum->setText(QStringLiteral("0.3333"));
    w->txtPaySum->SetFocus();
    m_script.clear();
    clickSave();
    EXPECT_EQ(messages().join(u'|').toStdString(), "付款金额只能精确到分！");
    EXPECT_EQ(amounts(sett), QStringLiteral("500/500"));
    ASSERT_TRUE(w->txtPaySum->widget()->isAncestorOf(QApplication::focusWidget())) << "the keyboard back in the box";

    w->txtPaySum->setText(QStringLiteral("12"));
    m_script.clear();
    clickSave();
    EXPECT_EQ(messages().join(u'|').toStdString(), "付款保存成功！") << "the click on 保存 saved nothing";
    EXPECT_EQ(amounts(sett), QStringLiteral("512/488"));
    EXPECT_EQ(receipts(), 1);
}

TEST_F(Pay, ReceiptsAddUpToExactlyNothingOwedAndADeleteGivesBackOnlyItsOwnAmount) {
    // The order's second settlement stands beside its first, as a file of an
    // earlier build may hold: the window pays each by its own id.
    s_db->guard().NotAsked(QStringLiteral("委托书有多张结算单"));
    const int order = addOrder(QStringLiteral("RO1"), 40);
    const int sett = addSett(QStringLiteral("JS2026120001"), order, QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100"));
    auto w = window();
    for (const char* amount : {"33.33", "33.33", "33.34"}) {
        startReceipt(*w, sett);
        w->txtPaySum->setText(QLatin1String(amount));
        w->cmdSave_Click();
    }
    EXPECT_EQ(amounts(sett), QStringLiteral("100/0"));
    EXPECT_EQ(w->txtWillPaySum->Text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Spread().MaxRows(), 3);
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select group_concat(strPayNumb) From tb_financy_pay")).toText(),
              QStringLiteral("SK2026120001,SK2026120002,SK2026120003"));

    // 1000 settled, 500 paid; 300 more with the rest written off; then that receipt deleted.
    const int other = addSett(QStringLiteral("JS2026120002"), order, QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("500"));
    startReceipt(*w, other);
    EXPECT_EQ(w->Spread().MaxRows(), 0) << "only the picked settlement's receipts";
    w->txtPaySum->setText(QStringLiteral("300"));
    w->ckbPayAll->setValue(1);
    m_script.answer(6);
    w->cmdSave_Click();
    EXPECT_EQ(amounts(other), QStringLiteral("800/0"));
    ASSERT_EQ(w->Spread().MaxRows(), 1);

    m_script.clear();
    w->Spread().GotoRow(1);
    w->Spread().SetText(1, 5, QStringLiteral("1"));   // the grid's text is not what is given back
    m_script.answer(7);
    w->cmdDelete_Click();
    EXPECT_EQ(receipts(), 4) << "No keeps the receipt";
    m_script.answer(6);
    w->cmdDelete_Click();
    ASSERT_EQ(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[0].message,
              QStringLiteral("删除记录后将不能恢复！确定要删除此项付款记录吗？\r\n收款单号：SK2026120004，收款金额：300.00"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("确认"));
    EXPECT_EQ(amounts(other), QStringLiteral("500/300"));
    EXPECT_EQ(w->txtHasPaySum->Text(), QStringLiteral("500.00"));
    EXPECT_EQ(w->txtWillPaySum->Text(), QStringLiteral("300.00"));
    EXPECT_EQ(w->Spread().MaxRows(), 0);
    EXPECT_EQ(receipts(), 3);

    m_script.clear();
    w->cmdDelete_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请选中要删除的付款记录。")});
}

// Every amount of the window reads with its fen, as the receipt prints it:
// the settlement's, the receipt's and each of the list's, after a save, an
// opening and a delete alike.
TEST_F(Pay, EveryAmountShowsItsFen) {
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("20000000"),
                             QStringLiteral("0"), QStringLiteral("20000000"));
    auto w = window();
    startReceipt(*w, sett);
    EXPECT_EQ(w->txtSettSum->Text() + u'|' + w->txtHasPaySum->Text() + u'|' + w->txtWillPaySum->Text(),
              QStringLiteral("20000000.00|0.00|20000000.00"));
    // Typed as a clerk types it, without its last 0: shown as saved, with its fen.
    w->txtPaySum->setText(QStringLiteral("12345678.9"));
    w->cmdSave_Click();
    ASSERT_EQ(w->Spread().MaxRows(), 1);
    const auto shown = [&w] {
        return w->txtHasPaySum->Text() + u'|' + w->txtWillPaySum->Text() + u'|' + w->txtPaySum->Text() + u'|'
               + w->Spread().GetText(1, 5);
    };
    EXPECT_EQ(shown(), QStringLiteral("12345678.90|7654321.10|12345678.90|12345678.90")) << "saved";

    auto opened = window();
    openReceipt(*opened, int(s_db->scalar(QStringLiteral("Select max(ID) From tb_financy_pay")).toDouble()));
    w = std::move(opened);
    EXPECT_EQ(shown(), QStringLiteral("12345678.90|7654321.10|12345678.90|12345678.90")) << "opened";

    startReceipt(*w, sett);
    w->txtPaySum->setText(QStringLiteral("0.1"));
    w->cmdSave_Click();
    ASSERT_EQ(w->Spread().MaxRows(), 2);
    w->Spread().GotoRow(1);
    m_script.answer(6);
    w->cmdDelete_Click();
    EXPECT_EQ(w->txtHasPaySum->Text() + u'|' + w->txtWillPaySum->Text() + u'|' + w->Spread().GetText(1, 5),
              QStringLiteral("0.10|19999999.90|0.10"))
        << "after a delete";
}

// Every receipt deleted again gives back exactly what it took: nothing is
// left paid, not even the remainder of subtracting in binary fractions.
TEST_F(Pay, EveryReceiptDeletedLeavesExactlyNothingPaid) {
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("100"),
                             QStringLiteral("0"), QStringLiteral("100"));
    auto w = window();
    // 30.30 paid; 30.3 less 10.1 less 20.2 is 3.6e-15 in binary fractions.
    for (const char* amount : {"10.10", "20.20"}) {
        startReceipt(*w, sett);
        w->txtPaySum->setText(QLatin1String(amount));
        w->cmdSave_Click();
    }
    ASSERT_EQ(w->Spread().MaxRows(), 2);
    for (int left = 2; left > 0; --left) {
        w->Spread().GotoRow(1);
        m_script.answer(6);
        w->cmdDelete_Click();
        ASSERT_EQ(w->Spread().MaxRows(), left - 1);
    }
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select printf('%!.17g/%!.17g', dblPayed, dblWillPay) From tb_Financy_Sett Where ID=?"),
                           {qv::Variant(sett)})
                  .toText()
                  .toStdString(),
              "0.0/100.0");
}

// After 打开 (over a receipt opened before) or a save, the list's current
// row is the receipt shown: 删除 asks naming it, and deletes it. The
// receipt gone leaves nothing in the receipt frame to print a 收款收据
// from; another row deleted leaves the receipt shown as it was.
TEST_F(Pay, TheReceiptDeletedIsTheOneShownAndNamed) {
    const struct {
        const char* label;
        int shown;   // 1, 2: the receipt opened after the other; 3: one saved of 50; 4: the second opened, the first's row chosen
        const char* named;
        const char* left;   // the receipts still stored
        const char* amounts;
        const char* frame;   // the receipt number shown after the delete
    } cases[] = {
        {"the second opened after the first", 2, "SK2026120002，收款金额：300.00", "SK2026120001", "200/800", "SK."},
        {"the first opened after the second", 1, "SK2026120001，收款金额：200.00", "SK2026120002", "300/700", "SK."},
        {"a receipt saved after the first was opened", 3, "SK2026120003，收款金额：50.00",
         "SK2026120001,SK2026120002", "500/500", "SK."},
        {"another row than the receipt shown", 4, "SK2026120001，收款金额：200.00", "SK2026120002", "300/700",
         "SK2026120002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qv::test::EmptyTables(*s_db, {"tb_Financy_Sett", "tb_financy_pay", "tb_Work_Main"});
        const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1000"),
                                 QStringLiteral("500"), QStringLiteral("500"));
        const int receipt[] = {addReceipt(sett, QStringLiteral("SK2026120001"), QStringLiteral("200")),
                               addReceipt(sett, QStringLiteral("SK2026120002"), QStringLiteral("300"))};
        auto w = window();
        if (c.shown == 3) {
            openReceipt(*w, receipt[0]);
            startReceipt(*w, sett);
            w->txtPaySum->setText(QStringLiteral("50"));
            w->cmdSave_Click();
        } else if (c.shown == 4) {
            openReceipt(*w, receipt[1]);
            w->Spread().GotoRow(1);
        } else {
            openReceipt(*w, receipt[2 - c.shown]);
            openReceipt(*w, receipt[c.shown - 1]);
        }
        m_script.clear();
        m_script.answer(6);
        w->cmdDelete_Click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("删除记录后将不能恢复！确定要删除此项付款记录吗？\r\n收款单号：") +
                                          QString::fromUtf8(c.named)});
        EXPECT_EQ(s_db->scalar(QStringLiteral("Select group_concat(strPayNumb) From tb_financy_pay")).toText(),
                  QString::fromUtf8(c.left));
        EXPECT_EQ(amounts(sett), QString::fromUtf8(c.amounts));
        const bool kept = c.shown == 4;
        EXPECT_EQ(w->lblSKNumber->text(), QString::fromUtf8(c.frame));
        EXPECT_EQ(w->txtPaySum->Text(), kept ? QStringLiteral("300.00") : QStringLiteral("0"));
        EXPECT_EQ(w->cmdPrint->Enabled(), kept) << "a 收款收据 only of a receipt still stored";
    }
}

// The receipt 删除 names is deleted by another copy while the question
// stands (with the amount it gave back, or the row alone): 是 says so in one
// box, and the list and amounts show what is stored.
TEST_F(Pay, AReceiptDeletedElsewhereWhileTheQuestionStandsIsSaidAndTheStoredOnesShown) {
    const struct {
        const char* label;
        const char* step;
        const char* amounts;   // as stored after the step, and shown
    } cases[] = {
        {"with its amount given back", "Delete From tb_financy_pay Where strPayNumb='SK2026120002';"
                                       "Update tb_Financy_Sett Set dblPayed=dblPayed-300,dblWillPay=dblWillPay+300",
         "200/800"},
        {"the row alone", "Delete From tb_financy_pay Where strPayNumb='SK2026120002'", "500/500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous row's box ends with its action, as the event loop ends it.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        qv::test::EmptyTables(*s_db, {"tb_Financy_Sett", "tb_financy_pay", "tb_Work_Main"});
        const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1000"),
                                 QStringLiteral("500"), QStringLiteral("500"));
        addReceipt(sett, QStringLiteral("SK2026120001"), QStringLiteral("200"));
        const int second = addReceipt(sett, QStringLiteral("SK2026120002"), QStringLiteral("300"));
        auto w = window();
        openReceipt(*w, second);
        m_script.clear();
        m_script.answer(6);
        m_script.whileShown([&](const qv::test::MessageBoxCall&) {
            for (const QString& step : QString::fromUtf8(c.step).split(u';')) ASSERT_GE(s_db->exec(step), 0);
        });
        w->cmdDelete_Click();
        EXPECT_EQ(amounts(sett), QString::fromUtf8(c.amounts));
        const QStringList said = messages();
        ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
        EXPECT_TRUE(said[1].startsWith(QStringLiteral("该记录已被删除"))) << said[1].toStdString();
        ASSERT_EQ(w->Spread().MaxRows(), 1);
        EXPECT_EQ(w->Spread().GetText(1, 2), QStringLiteral("SK2026120001"));
        EXPECT_EQ(w->txtHasPaySum->Text() + QLatin1Char('/') + w->txtWillPaySum->Text(), shown(QString::fromUtf8(c.amounts)));
    }
}

// The receipt shown deleted elsewhere while a question stands: once the
// clash is said, the receipt frame shows no receipt, 打印 prints none and
// 删除 is there only for a receipt still listed. 打印 alone, over a receipt
// deleted meanwhile, says so and prints nothing.
TEST_F(Pay, AReceiptDeletedElsewhereIsNoLongerShownPrintedOrOffered) {
    const struct {
        const char* label;
        bool otherReceipt;   // another receipt of the settlement stays
        bool byPrint;        // 打印 pressed, not 交车
        const char* state;   // state() once the clash is said
    } cases[] = {
        {"交车, another receipt stays", true, false, "0000000 00 11"},
        {"交车, the only receipt", false, false, "0000000 00 01"},
        {"打印, the only receipt", false, true, "0000000 00 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        qv::test::EmptyTables(*s_db, {"tb_Financy_Sett", "tb_financy_pay", "tb_Work_Main"});
        const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1000"),
                                 c.otherReceipt ? QStringLiteral("500") : QStringLiteral("300"),
                                 c.otherReceipt ? QStringLiteral("500") : QStringLiteral("700"));
        if (c.otherReceipt) addReceipt(sett, QStringLiteral("SK2026129901"), QStringLiteral("200"));
        const int shown = addReceipt(sett, QStringLiteral("SK2026129902"), QStringLiteral("300"));
        auto w = window();
        openReceipt(*w, shown);
        ASSERT_EQ(w->lblSKNumber->text(), QStringLiteral("SK2026129902"));
        const auto deleteElsewhere = [&] {
            ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_financy_pay Where ID=?"), {qv::Variant(shown)}), 0);
            ASSERT_GE(s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblPayed=dblPayed-300,dblWillPay=dblWillPay+300")), 0);
        };
        int previews = 0;
        frmPay::SetPreviewShow([&previews](qrep::Report&, QPrinter&) { ++previews; });
        m_script.clear();
        if (c.byPrint) {
            deleteElsewhere();
            w->cmdPrint_Click();
        } else {
            m_script.answer(6);
            m_script.whileShown([&](const qv::test::MessageBoxCall& call) {
                if (call.message.startsWith(QStringLiteral("此结算单还没有付完款"))) deleteElsewhere();
            });
            w->cmdDelivery_Click();
        }
        EXPECT_EQ(previews, 0) << "a receipt no longer stored was printed";
        EXPECT_EQ(status(s_db->scalar(QStringLiteral("Select work_Main_ID From tb_Financy_Sett")).toLong()), QStringLiteral("40"));
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages().last().contains(QStringLiteral("已被"))) << messages().join(u'|').toStdString();
        EXPECT_EQ(w->lblSKNumber->text(), QStringLiteral("SK.")) << "the frame still shows the deleted receipt";
        EXPECT_EQ(w->txtPaySum->Text(), QStringLiteral("0"));
        EXPECT_EQ(w->Spread().MaxRows(), c.otherReceipt ? 1 : 0);
        EXPECT_EQ(state(*w).left(13), QString::fromLatin1(c.state)) << "打印 or 删除 still offered";
    }
}

TEST_F(Pay, AFailedDeleteChangesNeitherTheSettlementNorTheScreen) {
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1000"),
                             QStringLiteral("700"), QStringLiteral("300"));
    addReceipt(sett, QStringLiteral("SK2026120001"), QStringLiteral("200"));
    const int second = addReceipt(sett, QStringLiteral("SK2026120002"), QStringLiteral("500"));
    auto w = window();
    openReceipt(*w, second);
    ASSERT_EQ(w->Spread().MaxRows(), 2);
    refuse(QStringLiteral("UPDATE"), QStringLiteral("tb_Financy_Sett"));
    w->Spread().GotoRow(1);
    m_script.answer(6);
    w->cmdDelete_Click();
    EXPECT_EQ(receipts(), 2) << "the receipt's delete is undone with the settlement's update";
    EXPECT_EQ(amounts(sett), QStringLiteral("700/300"));
    EXPECT_EQ(w->txtWillPaySum->Text(), QStringLiteral("300.00"));
    EXPECT_EQ(w->Spread().MaxRows(), 2);
}

TEST_F(Pay, ASaveIsOneUnitOfWorkAgainstTheSettlementAsStoredNow) {
    // The order's second settlement stands beside its first, as a file of an
    // earlier build may hold: the window pays each by its own id.
    s_db->guard().NotAsked(QStringLiteral("委托书有多张结算单"));
    const int order = addOrder(QStringLiteral("RO1"), 40);
    const struct {
        const char* name;
        std::function<void(int sett)> meanwhile;
        QString last;
        const char* stored;
    } cases[] = {
        {"settlement update refused", [](int) { refuse(QStringLiteral("UPDATE"), QStringLiteral("tb_Financy_Sett")); },
         QStringLiteral("保存数据失败！"), "500/500"},
        {"settlement cancelled meanwhile",
         [](int sett) {
             // Cancelled by another program that leaves the order settled and the receipts behind.
             s_db->execBreaking({QStringLiteral("已结算委托书无结算单"),
                                 QStringLiteral("记录所指的条目不存在 tb_financy_pay.lngSettID → tb_Financy_Sett")},
                                QStringLiteral("Delete From tb_Financy_Sett Where ID=?"), {qv::Variant(sett)});
         },
         QStringLiteral("该记录已被删除，本窗口中的内容是在此之前读取的，没有保存。"), "0/0"},
        {"owed amount corrected meanwhile",
         [](int sett) {
             s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblSettSum=600,dblWillPay=100 Where ID=?"), {qv::Variant(sett)});
         },
         QStringLiteral("该记录已被其他操作员或程序修改，本窗口中的内容是在此之前读取的，修改没有保存。\r\n"
                        "是否重新读取该记录？（选“否”保留窗口中输入的内容）"),
         "500/100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        const int sett = addSett(QStringLiteral("JS2026120001"), order, QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("500"));
        auto w = window();
        startReceipt(*w, sett);
        w->txtPaySum->setText(QStringLiteral("200"));
        c.meanwhile(sett);
        m_script.clear();
        w->cmdSave_Click();
        ASSERT_FALSE(m_script.calls().empty());
        EXPECT_EQ(m_script.calls().back().message, c.last);
        EXPECT_EQ(receipts(), 0);
        EXPECT_EQ(amounts(sett), QLatin1String(c.stored));
        EXPECT_TRUE(w->cmdSave->Enabled());
    }
    s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
    auto w = window();
    const int sett = addSett(QStringLiteral("JS2026120002"), order, QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("1000"));
    startReceipt(*w, sett);
    EXPECT_EQ(w->txtWillPaySum->Text(), QStringLiteral("1000.00"));
    // Another receipt (of another settlement) took the number shown: the
    // save draws the next one.
    addReceipt(addSett(QStringLiteral("JS2026120003"), order, QStringLiteral("100"), QStringLiteral("100"),
                       QStringLiteral("0")),
               w->lblSKNumber->text(), QStringLiteral("100"));
    w->txtPaySum->setText(QStringLiteral("200"));
    w->cmdSave_Click();
    EXPECT_EQ(w->lblSKNumber->text(), QStringLiteral("SK2026120002"));
    EXPECT_EQ(receipts(), 2);
}

TEST_F(Pay, HandOverByTheSettlementsIdNeverTouchingASalesSettlementsBill) {
    // A sales settlement with no sale bill, whose id is an order's, and one of
    // no order at all: rows the hand-over must never follow to an order.
    for (const char* rule : {"销售结算单无已审核销售单", "记录所指的条目不存在 tb_Financy_Sett.work_Main_ID → tb_Bill_Out",
                             "记录所指的条目不存在 tb_Financy_Sett.work_Main_ID → tb_Work_Main"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    const int repair = addOrder(QStringLiteral("RO1"), 40);
    const int other = addOrder(QStringLiteral("RO2"), 40);
    const int sett = addSett(QStringLiteral("JS2026120001"), repair, QStringLiteral("1000"), QStringLiteral("800"), QStringLiteral("200"));
    // A sales settlement of the same number whose bill id happens to be the other order's id.
    const int sale = addSett(QStringLiteral("JS2026120001"), other, QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("销售结算"));
    const int receipt = addReceipt(sett, QStringLiteral("SK2026120001"), QStringLiteral("800"));
    const int saleReceipt = addReceipt(sale, QStringLiteral("SK2026120002"), QStringLiteral("50"));
    const int orphan = addReceipt(addSett(QStringLiteral("JS2026120003"), 0, QStringLiteral("10"), QStringLiteral("10"),
                                          QStringLiteral("0")), QStringLiteral("SK2026120003"), QStringLiteral("10"));

    auto w = window();
    EXPECT_FALSE(w->cmdDelivery->Enabled());
    openReceipt(*w, saleReceipt);
    EXPECT_FALSE(w->cmdDelivery->Enabled()) << "a sales settlement has no car";
    openReceipt(*w, orphan);
    EXPECT_FALSE(w->cmdDelivery->Enabled()) << "no repair order";
    openReceipt(*w, receipt);
    EXPECT_EQ(w->txtSettNumb->Text(), QStringLiteral("JS2026120001"));
    EXPECT_EQ(w->txtPaySum->Text(), QStringLiteral("800.00"));
    ASSERT_TRUE(w->cmdDelivery->Enabled());

    m_script.answer(7);
    w->cmdDelivery_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("此结算单还没有付完款，要继续交车操作吗？")});
    EXPECT_EQ(status(repair), QStringLiteral("40"));
    m_script.clear();
    m_script.answer(6);
    w->cmdDelivery_Click();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("此结算单还没有付完款，要继续交车操作吗？"), QStringLiteral("交车操作成功！")}));
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("确认"));
    EXPECT_EQ(m_script.calls()[1].style, 64);
    EXPECT_EQ(status(repair), QStringLiteral("60"));
    EXPECT_EQ(status(other), QStringLiteral("40"));
    EXPECT_FALSE(w->cmdDelivery->Enabled());

    openReceipt(*w, receipt);
    EXPECT_FALSE(w->cmdDelivery->Enabled()) << "already handed over";
    // Starting a receipt leaves hand-over as it was.
    s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus=40"));
    openReceipt(*w, receipt);
    startReceipt(*w, sett);
    EXPECT_TRUE(w->cmdDelivery->Enabled());

    // An order gone meanwhile: said before the question, no success, and
    // nothing left to hand over.
    s_db->exec(QStringLiteral("Delete From tb_Work_Main Where ID=?"), {qv::Variant(repair)});
    m_script.clear();
    m_script.answer(6);
    w->cmdDelivery_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("该记录已被删除，本窗口中的内容是在此之前读取的，没有保存。")});
    EXPECT_FALSE(w->cmdDelivery->Enabled());

    // The refusal ends with its action.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    auto empty = window();
    m_script.clear();
    empty->cmdDelivery_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请选择要交车的单据！")});
    EXPECT_EQ(m_script.calls()[0].style, 48);
}

TEST_F(Pay, StatesPicksAndTheTickThatSurvivesNew) {
    // The order's second settlement stands beside its first, as a file of an
    // earlier build may hold: the window pays each by its own id.
    s_db->guard().NotAsked(QStringLiteral("委托书有多张结算单"));
    const int order = addOrder(QStringLiteral("RO1"), 40);
    const int three = addSett(QStringLiteral("JS2026120001"), order, QStringLiteral("1234.5"), QStringLiteral("0"), QStringLiteral("1234.5"));
    for (const char* n : {"SK2026110001", "SK2026110002", "SK2026110003"}) addReceipt(three, QLatin1String(n), QStringLiteral("1"));
    const int one = addSett(QStringLiteral("JS2026120002"), order, QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("300"));
    const int receipt = addReceipt(one, QStringLiteral("SK2026110004"), QStringLiteral("1"));

    auto w = window();
    EXPECT_EQ(state(*w), QStringLiteral("0000000 11 0010"));
    EXPECT_EQ(w->lblSKNumber->text(), QStringLiteral("SK."));
    EXPECT_EQ(w->cboType->ListCount(), 2);
    EXPECT_EQ(w->Spread().MaxRows(), 0);

    {
        qv::test::PickListScript picks;
        w->cmdNew_Click();   // cancelled
        ASSERT_EQ(picks.calls().size(), 1u);
        EXPECT_TRUE(picks.calls()[0].filtPayed);
    }
    EXPECT_EQ(state(*w), QStringLiteral("0000000 11 0010"));

    startReceipt(*w, three);
    EXPECT_EQ(state(*w), QStringLiteral("1111110 11 0010"));
    EXPECT_EQ(w->lblSKNumber->text(), QStringLiteral("SK2026120001"));
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("现金"));
    EXPECT_EQ(w->dtpPayTime->Value(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(w->txtPaySum->Text(), QStringLiteral("0"));
    // Typing goes into the amount, the first box left to fill.
    w->show();
    QApplication::setActiveWindow(w.get());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == w->txtPaySum->widget() || w->txtPaySum->widget()->isAncestorOf(focus)));
    EXPECT_EQ(w->txtSettSum->Text(), QStringLiteral("1234.50"));
    EXPECT_EQ(w->txtSettUser->Text(), QStringLiteral("李结算"));
    EXPECT_EQ(w->Spread().MaxRows(), 3);

    // The pick button changes the settlement and keeps what was typed.
    w->txtPaySum->setText(QStringLiteral("12"));
    w->txtInvoice->setText(QStringLiteral("FP1"));
    {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120002"), one);
        w->cmdQrySett_Click();
        EXPECT_TRUE(picks.calls()[0].filtPayed);
    }
    EXPECT_EQ(w->Spread().MaxRows(), 1);
    EXPECT_EQ(w->txtSettNumb->Text(), QStringLiteral("JS2026120002"));
    EXPECT_EQ(w->txtPaySum->Text(), QStringLiteral("12"));
    EXPECT_EQ(w->txtInvoice->Text(), QStringLiteral("FP1"));
    EXPECT_EQ(w->lblSKNumber->text(), QStringLiteral("SK2026120001"));

    // Saved with the tick: viewing; the next 新建 starts unticked, so an
    // earlier receipt's write-off never reaches the next one's remainder.
    w->ckbPayAll->setValue(1);
    m_script.answer(6);
    w->cmdSave_Click();
    EXPECT_EQ(state(*w), QStringLiteral("0000001 00 1010"));
    startReceipt(*w, three);
    EXPECT_EQ(w->ckbPayAll->Value(), 0);
    EXPECT_EQ(state(*w), QStringLiteral("1111110 11 1010")) << "删除 stays as it was";

    openReceipt(*w, receipt);
    EXPECT_EQ(state(*w), QStringLiteral("0000001 00 1110"));
    EXPECT_EQ(w->lblSKNumber->text(), QStringLiteral("SK2026110004"));
    EXPECT_EQ(w->Spread().MaxRows(), 2);

    // SettID clears the window and enters a receipt for that settlement.
    w->setSettID(three);
    EXPECT_EQ(w->ckbPayAll->Value(), 0);
    EXPECT_EQ(w->txtInvoice->Text(), QString());
    EXPECT_EQ(w->Spread().MaxRows(), 3);
    EXPECT_EQ(w->cmdSave->Enabled(), true);

    // Without a default kind: its notice, and the kind stays as it was.
    s_db->exec(QStringLiteral("Update tb_Sys_SettWay Set strIsDefault='否'"));
    m_script.clear();
    w->cboType->setListIndex(0);
    startReceipt(*w, one);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("系统未确定缺省付款货币类型。")});
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("支票"));

    auto fresh = window();
    fresh->txtPaySum->setText(QStringLiteral("5"));
    m_script.clear();
    fresh->cmdSave_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请选择结算单！")});
}

TEST_F(Pay, AltDMovesTheFocusBetweenHandOverAndDeleteAndPressesNeither) {
    const int order = addOrder(QStringLiteral("RO1"), 40);
    const int sett = addSett(QStringLiteral("JS2026120001"), order, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"));
    const int receipt = addReceipt(sett, QStringLiteral("SK2026120001"), QStringLiteral("100"));
    auto w = window();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    openReceipt(*w, receipt);
    w->Spread().GotoRow(1);
    ASSERT_TRUE(w->cmdDelivery->Enabled() && w->cmdDelete->Enabled());
    m_script.clear();
    QTest::keyClick(w->spdPay, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w->cmdDelivery->widget()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w->cmdDelete->widget()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w->cmdDelivery->widget()->hasFocus());
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(status(order), QStringLiteral("40"));
    EXPECT_EQ(receipts(), 1);
    // With 删除 alone able to take it, the key presses it.
    w->cmdDelivery->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("删除记录后将不能恢复！确定要删除此项付款记录吗？\r\n"
                                                     "收款单号：SK2026120001，收款金额：100.00")});
}

TEST_F(Pay, AnotherChildWindowsAccessKeysDoNotShareTheKey) {
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("100"),
                             QStringLiteral("100"), QStringLiteral("0"));
    const int receipt = addReceipt(sett, QStringLiteral("SK2026120001"), QStringLiteral("100"));
    QMdiArea area;
    area.resize(1200, 900);
    frmPay* windows[2];
    for (frmPay*& w : windows) {
        w = window().release();
        area.addSubWindow(w)->show();
        openReceipt(*w, receipt);
        w->cmdDelivery->setEnabled(false);
    }
    area.show();
    QApplication::setActiveWindow(&area);
    windows[0]->spdPay->setFocus();
    m_script.clear();
    m_script.answer(7);
    QTest::keyClick(windows[0]->spdPay, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("删除记录后将不能恢复！确定要删除此项付款记录吗？\r\n"
                                                     "收款单号：SK2026120001，收款金额：100.00")});
}

TEST_F(Pay, TheReceiptIsFilledFromTheWindowAndDrawsOnePage) {
    SetMain(QStringLiteral("strClieName='顺达汽修'"));
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("1200"),
                             QStringLiteral("1200"), QStringLiteral("0"));
    s_db->exec(QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,strUser,strCustom) "
                              "Values(?,'SK2008030001','2008-03-05',1200,'现金','王收款','张三')"),
               {qv::Variant(sett)});
    auto w = window();
    openReceipt(*w, lastId(QStringLiteral("tb_financy_pay")));
    gstrUserName = QStringLiteral("赵打印");

    auto report = w->PrepareReceipt();
    const auto caption = [&report](const char* section, const char* control) {
        return report->Sections(QLatin1String(section)).Controls(QLatin1String(control)).Caption();
    };
    EXPECT_EQ(report->Caption(), QStringLiteral("付款收据打印预览"));
    EXPECT_EQ(caption("Section2", "lblDate"), QStringLiteral("2008 年 03 月 05 日"));
    EXPECT_EQ(caption("Section2", "lblPayNum"), QStringLiteral("SK2008030001"));
    EXPECT_EQ(caption("Section1", "lblCustom"), QStringLiteral("张三"));
    EXPECT_EQ(caption("Section1", "lblPayType"), QStringLiteral("维修应收帐款"));
    EXPECT_EQ(caption("Section1", "lblSum"), QStringLiteral("1200.00"));
    EXPECT_EQ(caption("Section1", "lblTextCn"), modMiniTools::AmountInCapitals(qv::Currency::fromInt(1200)));
    EXPECT_FALSE(caption("Section1", "lblTextCn").isEmpty());
    EXPECT_EQ(caption("Section1", "lblCorp"), QStringLiteral("顺达汽修"));
    EXPECT_EQ(caption("Section1", "lblUser"), QStringLiteral("赵打印"));

    w->txtPaySum->setText(QStringLiteral("-12.5"));
    w->txtSettNumb->setText(QStringLiteral("XS1"));
    report = w->PrepareReceipt();
    EXPECT_EQ(caption("Section1", "lblTextCn"), QStringLiteral("负") + modMiniTools::AmountInCapitals(qv::Currency::fromInt(125) / 10));
    EXPECT_EQ(caption("Section1", "lblSum"), QStringLiteral("-12.50"));
    EXPECT_EQ(caption("Section1", "lblPayType"), QStringLiteral("配件销售款"));

    // 打印: the preview gets the filled receipt on a landscape job; one page drawn on it.
    QString shownCaption;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
    frmPay::SetPreviewShow([&](qrep::Report& r, QPrinter& job) {
        shownCaption = r.Caption();
        orientation = job.pageLayout().orientation();
        // On the job as the window prepares it: the shipped document paper.
        EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::A5);
        pages = r.RenderPages(job.pageLayout(), 96, [](int, const QImage& page) { EXPECT_FALSE(page.isNull()); });
    });
    m_script.clear();
    w->cmdPrint_Click();
    EXPECT_EQ(shownCaption, QStringLiteral("付款收据打印预览"));
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(pages, 1);
}

TEST_F(Pay, TheDispatcherOpensOneEmptyChildAndItDrawsAndStretches) {
    SetMain(QStringLiteral("bIsHavRight=0"));
    auto mdi = std::make_unique<shell::frmMDI>();
    mdi->show();
    const auto open = [&] {
        QList<frmPay*> found;
        for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList())
            if (auto* w = qobject_cast<frmPay*>(sub->widget())) found << w;
        return found;
    };
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmPay"));
    ASSERT_EQ(open().size(), 1);
    EXPECT_EQ(open().first()->property("Tag").toString(), QStringLiteral("frmPay"));
    EXPECT_EQ(open().first()->SettID(), 0);
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmPay"));
    EXPECT_EQ(open().size(), 1);
    const int frames = mdi->Workspace()->subWindowList().size();
    open().first()->cmdClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->Workspace()->subWindowList().size(), frames - 1);
    for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList()) delete sub;

    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmPay"), QString());
    auto* w = dynamic_cast<frmPay*>(window.get());
    ASSERT_TRUE(w);
    const QImage image = window->grab().toImage();
    const QRect title = w->lblTitle->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    QSet<QRgb> colours;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4);

    // Wider and taller: frames end 300 twips (20 px) before the right edge,
    // the buttons line up from the bar's right end, 交车 stays at the left.
    w->resize(1000, 700);
    EXPECT_EQ(w->lblTitle->geometry().left(), 1000 - 2 * w->lblTitle->width());
    for (QGroupBox* frame : {w->fraSett, w->fraPay, w->fraList}) EXPECT_EQ(frame->geometry().right() + 1, 1000 - 20);
    EXPECT_EQ(w->fraBar->geometry().right() + 1, 1000 - 20);
    EXPECT_GT(w->fraBar->geometry().top(), 600);
    EXPECT_NEAR(w->cmdClose->widget()->geometry().right() + 1, w->fraBar->width() - 100 / 15, 1);
    EXPECT_LT(w->cmdDelivery->widget()->geometry().left(), 20);
    EXPECT_GT(w->cmdNew->widget()->geometry().left(), 400);
    EXPECT_LE(w->fraList->geometry().bottom(), w->fraBar->geometry().top());
    // A payer longer than the stretched box: from its start to "…", whole in the tooltip.
    const QString payer = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队调度室及其下属全部车辆");
    w->txtCustom->setText(payer);
    qv::test::ExpectReadable(w->txtCustom->widget()->findChild<QLineEdit*>(), payer, false);
}

// Whichever program writes them, the receipts of a settlement never come
// to more than its settled amount: refused on insert as on update, each
// tried by another program in a transaction of its own, rolled back.
TEST_F(Pay, TheFileRefusesReceiptsBeyondASettlementsAmount) {
    const int sett = addSettled(QStringLiteral("RO1"), QStringLiteral("JS2026120001"), QStringLiteral("154"),
                             QStringLiteral("0"), QStringLiteral("154"));
    const char* const receipt = "Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120001',%1)";
    struct Case {
        const char* name;
        QStringList writes;
        bool refused;
    };
    const Case cases[] = {
        {"one receipt beyond", {QString::fromLatin1(receipt).arg(QStringLiteral("236.26"))}, true},
        {"a second receipt beyond", {QString::fromLatin1(receipt).arg(100), QString::fromLatin1(receipt).arg(QStringLiteral("54.01"))},
         true},
        {"the whole amount", {QString::fromLatin1(receipt).arg(100), QString::fromLatin1(receipt).arg(54)}, false},
        {"a receipt raised beyond", {QString::fromLatin1(receipt).arg(154),
                                     QStringLiteral("Update tb_financy_pay Set curPaySum=154.01 Where lngSettID=?")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
        other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        QString refusal;
        try {
            for (const QString& write : c.writes) other->Execute(write, {qv::Variant(sett)});
        } catch (const qdb::DbError& e) {
            refusal = e.description();
        }
        other->Execute(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(refusal.contains(QStringLiteral("收款金额合计不能多于结算单的结算金额")), c.refused) << refusal.toStdString();
    }
    EXPECT_EQ(receipts(), 0);
}

} // namespace
