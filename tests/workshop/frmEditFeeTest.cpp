// The correction of a settled amount: refused while a receipt exists, the
// entries the dialog refuses, the question, the row and the window's amount
// after a correction, and a failed update that changes neither.

#include "tests/support/PickListScript.h"
#include "tests/workshop/SettlementFixture.h"

#include "controls/proxies/Controls.h"
#include "platform/db/DbError.h"
#include "records/clsFinaSett.h"
#include "workshop/frmEditFee.h"
#include "workshop/frmSettlement.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using workshop::frmEditFee;
using workshop::frmSettlement;

namespace {

class EditFee : public qv::test::SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        addSettType(QStringLiteral("普通结算"), 30, 0.1, 0, 0, 0, false, true);
        m_order = addOrder(QStringLiteral("RO2026120001"), 30);
        addItem(m_order, "BY01", "更换机油", 2, 0);
        m_window = std::make_unique<frmSettlement>();
        m_window->Form_Load();
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("RO2026120001"), m_order);
        m_window->cmdOpenWorkMain_Click();
        m_script.answer(6).answer(7);
        m_window->cmdSave_Click();
        m_sett = m_window->workSettID();
        m_script.clear();
    }
    void TearDown() override {
        frmSettlement::SetEditFeeShow({});
        m_window.reset();
        SettlementTest::TearDown();
    }
    static QString stored(int sett) {
        records::clsFinaSett r;
        r.GetObjById(sett);
        return r.dblSettSum().toText() + QLatin1Char('|') + r.dblWillPay().toText() + QLatin1Char('|')
               + r.curTimeMana().toText() + QLatin1Char('|') + r.curTaxFee().toText();
    }
    // Opens the dialog from the window, types the entry and confirms; the
    // dialog's result (QDialog::Accepted once it closed after a correction).
    int correct(const QString& entry) {
        int result = -1;
        frmSettlement::SetEditFeeShow([&](frmEditFee& d) {
            d.txtFee->setText(entry);
            d.cmdSave_Click();
            result = d.result();
        });
        m_window->cmdModifyFee_Click();
        return result;
    }

    int m_order = 0;
    int m_sett = 0;
    std::unique_ptr<frmSettlement> m_window;
};

TEST_F(EditFee, TheDialogShowsTheAmountAndItsCaptions) {
    ASSERT_EQ(m_window->txtSum->Caption(), QStringLiteral("66.00"));
    int shown = 0;
    frmSettlement::SetEditFeeShow([&](frmEditFee& d) {
        ++shown;
        EXPECT_EQ(d.captionLabel()->text(), QStringLiteral("结算金额修改"));
        EXPECT_EQ(d.SettID(), m_sett);
        EXPECT_EQ(d.lblSum->text(), QStringLiteral("66.00"));
        EXPECT_EQ(d.txtFee->Text(), QStringLiteral("66.00"));
        EXPECT_EQ((QStringList{d.Label1->text(), d.Label2->text(), d.Label3->text(), d.cmdSave->Caption(), d.cmdCancel->Caption()}),
                  (QStringList{"结算金额：", "实收金额：", "元", "确定(&O)", "关闭(&C)"}));
        d.cmdCancel_Click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    m_window->cmdModifyFee_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(stored(m_sett), QStringLiteral("66|66|6|0"));
}

TEST_F(EditFee, RefusedBeforeTheDialogWhileAReceiptExists) {
    addReceipt(m_sett, "10");
    int shown = 0;
    frmSettlement::SetEditFeeShow([&](frmEditFee&) { ++shown; });
    m_window->cmdModifyFee_Click();
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("此结算单已经有付款记录，不能对已过款的结算单进行实收金额修改！"));
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
}

TEST_F(EditFee, EntriesQuestionAndTheAmountShown) {
    struct Case {
        const char* entry;
        int answer;                // to the question; 0: no question asked
        const char* message;       // the refusal, or the question
        int style;
        const char* title;
        bool closes;
        const char* shown;         // the window's amount after
        const char* row;           // settled|owed|labour fee|tax after
    };
    const Case cases[] = {
        {"", 0, "请输入实收金额！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"  ", 0, "请输入实收金额！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"8x", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"12,5", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"1.5.5", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"-0.01", 0, "实收金额不能小于零！", 16, "提示", false, "66.00", "66|66|6|0"},
        {"-0", 0, "实收金额不能小于零！", 16, "提示", false, "66.00", "66|66|6|0"},
        {"999999999999999", 0, "实收金额过大！", 48, "提示", false, "66.00", "66|66|6|0"},
        // Digits and one point as typed: no other form of a figure is read
        // as one (an exponent, a sign, full-width digits, the thousands).
        {"1e30", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"1e3", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"+60", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"６０", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"1,234.50", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        {"¥25.00", 0, "实收金额不是有效的数字！", 48, "提示", false, "66.00", "66|66|6|0"},
        // The question names the figure that will be stored.
        {"60", 7, "确定要将实收金额修改为60.00元吗？", 36, "确认", false, "66.00", "66|66|6|0"},
        {" 60.5 ", 6, "确定要将实收金额修改为60.50元吗？", 36, "确认", true, "60.50", "60.5|60.5|6|0"},
        {"1234.5", 6, "确定要将实收金额修改为1234.50元吗？", 36, "确认", true, "1234.50", "1234.5|1234.5|6|0"},
        {".5", 6, "确定要将实收金额修改为0.50元吗？", 36, "确认", true, ".50", "0.5|0.5|6|0"},
        {"0", 6, "确定要将实收金额修改为0.00元吗？", 36, "确认", true, ".00", "0|0|6|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        m_script.clear();
        if (c.answer) m_script.answer(c.answer);
        const int result = correct(QString::fromUtf8(c.entry));
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(m_script.calls()[0].style, c.style);
        EXPECT_EQ(m_script.calls()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(result == QDialog::Accepted, c.closes);
        EXPECT_EQ(m_window->txtSum->Caption(), QString::fromUtf8(c.shown));
        EXPECT_EQ(stored(m_sett), QString::fromUtf8(c.row));
    }

    // Opened again: the corrected amount, the fees and tax as computed.
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("JS2026120001"), m_sett);
    m_window->cmdOpenSett_Click();
    EXPECT_EQ(m_window->txtSum->Caption(), QStringLiteral("0.00"));
    EXPECT_EQ(m_window->txtTimeCost->Caption(), QStringLiteral("6.00"));
    EXPECT_EQ(m_window->txtItemSum->Caption(), QStringLiteral("60.00"));
}

TEST_F(EditFee, AFailedUpdateChangesNeitherTheRowNorTheWindow) {
    refuse(QStringLiteral("Update"), QStringLiteral("tb_Financy_Sett"));
    m_script.answer(6);
    const int result = correct(QStringLiteral("50"));
    EXPECT_NE(result, QDialog::Accepted);
    EXPECT_EQ(m_window->txtSum->Caption(), QStringLiteral("66.00"));
    EXPECT_EQ(stored(m_sett), QStringLiteral("66|66|6|0"));
    // The question, then the data object's own report of the failure.
    ASSERT_GE(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("确定要将实收金额修改为50.00元吗？"));
}

// Keys typed reach the check as typed: none is dropped on the way to make
// another amount of them, and what is no amount in cents is refused.
TEST_F(EditFee, TypedEntriesAreCheckedAsTyped) {
    struct Case {
        const char* typed;
        const char* message;
        const char* row;
    };
    for (const Case& c : {Case{"1e30", "实收金额不是有效的数字！", "66|66|6|0"}, Case{"-5", "实收金额不能小于零！", "66|66|6|0"},
                          Case{"0.001", "实收金额只能精确到分！", "66|66|6|0"},
                          Case{"0.00001", "实收金额只能精确到分！", "66|66|6|0"},
                          Case{"12.50", "确定要将实收金额修改为12.50元吗？", "12.5|12.5|6|0"}}) {
        SCOPED_TRACE(c.typed);
        m_script.clear();
        m_script.answer(6);
        frmSettlement::SetEditFeeShow([&](frmEditFee& d) {
            d.txtFee->setText(QString());
            QTest::keyClicks(d.txtFee->widget()->findChild<QLineEdit*>(), QString::fromLatin1(c.typed));
            EXPECT_EQ(d.txtFee->Text(), QString::fromLatin1(c.typed));
            d.cmdSave_Click();
        });
        m_window->cmdModifyFee_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(stored(m_sett), QString::fromLatin1(c.row));
    }
}

// The settlement or its order moved on elsewhere while an amount is typed:
// the save says so and the dialog closes to show the stored settlement,
// without asking again whether to save what was typed.
TEST_F(EditFee, ClosingAfterAClashAsksNothingMore) {
    const char* const steps[] = {
        "Update tb_Work_Main Set intStatus=30 Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?)",
        "Update tb_Financy_Sett Set dblSettSum=70,dblWillPay=70 Where ID=?",
    };
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        // The settled settlement, shown again in the window.
        s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus=40 Where ID=?"), {qv::Variant(m_order)});
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120001"), m_sett);
        m_window->cmdOpenSett_Click();
        m_script.clear();
        m_script.answer(6);
        bool open = true;
        bool shown = false;
        frmSettlement::SetEditFeeShow([&](frmEditFee& d) {
            shown = true;
            d.show();
            d.txtFee->setText(QStringLiteral("450"));
            // A step of another program: the order moved back with its settlement standing.
            s_db->execBreaking({QStringLiteral("未结算委托书有结算单")}, QString::fromUtf8(step), {qv::Variant(m_sett)});
            d.cmdSave_Click();
            open = d.isVisible();
            d.hide();
        });
        m_window->cmdModifyFee_Click();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(open);
        ASSERT_FALSE(m_script.calls().empty());
        for (const auto& call : m_script.calls())
            EXPECT_NE(call.message, QStringLiteral("当前数据已经变动，是否保存？"));
    }
}

// A receipt saved by another copy while the question "确定要将实收金额修改为…元吗？" stands: the
// correction is never stored over it, whether that copy also moved the
// settlement's amounts (the clash box first; 否 keeps the typed amount, and
// 确定 again meets the receipt) or only its receipt row came in (met under
// the write lock).
TEST_F(EditFee, AReceiptSavedWhileTheQuestionStandsIsNeverCorrectedOver) {
    const struct {
        const char* label;
        const char* step;
        int clash;   // the clash box's style before the receipt's refusal; 0 none
        int owedLess;   // what the step took off the owed amount
    } cases[] = {
        {"receipt and amounts", "Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120001',50);"
                                "Update tb_Financy_Sett Set dblPayed=50,dblWillPay=dblSettSum-50 Where ID=?",
         36, 50},
        {"receipt row only", "Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120001',50)", 0,
         0},
    };
    // A box told ends with its action, as the event loop ends it.
    const auto actionEnds = [] { ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        actionEnds();
        s_db->together([&] {
            s_db->exec(QStringLiteral("Delete From tb_financy_pay"));
            s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblPayed=0,dblWillPay=dblSettSum Where ID=?"),
                       {qv::Variant(m_sett)});
        });
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120001"), m_sett);
        m_window->cmdOpenSett_Click();
        const qv::Currency settled =
            s_db->scalar(QStringLiteral("Select dblSettSum From tb_Financy_Sett Where ID=?"), {qv::Variant(m_sett)})
                .toCurrency();
        m_script.clear();
        m_script.answer(6).answer(7).answer(6);
        m_script.whileShown([&](const qv::test::MessageBoxCall&) {
            // Another program's receipt: its settlement's amounts follow it, or never.
            for (const QString& step : QString::fromUtf8(c.step).split(u';'))
                s_db->execBreaking({QStringLiteral("已付金额不等于付款单合计"), QStringLiteral("欠款多于结算金额减已收款")}, step,
                                   step.contains(u'?') ? vkStore::Params{qv::Variant(m_sett)} : vkStore::Params{});
        });
        bool open = true;
        frmSettlement::SetEditFeeShow([&](frmEditFee& d) {
            d.show();
            d.txtFee->setText(QStringLiteral("80"));
            d.cmdSave_Click();
            // Still open after the clash's 否: the same 确定 again.
            if (d.isVisible()) {
                actionEnds();
                d.cmdSave_Click();
            }
            open = d.isVisible();
            d.hide();
        });
        m_window->cmdModifyFee_Click();
        // Neither amount corrected: the owed amount is the receipt's.
        EXPECT_EQ(stored(m_sett).section(u'|', 0, 1),
                  settled.toText() + QLatin1Char('|') + (settled - qv::Currency::fromInt(c.owedLess)).toText());
        EXPECT_FALSE(open);
        QStringList said;
        for (const auto& call : m_script.calls()) said << QString::number(call.style) + QLatin1Char(':') + call.message;
        EXPECT_EQ(said.size(), c.clash ? 3 : 2) << said.join(u'|').toStdString();
        if (c.clash) {
            EXPECT_TRUE(said[1].startsWith(QString::number(c.clash) + QLatin1Char(':')));
        }
        EXPECT_EQ(said.last(), QStringLiteral("48:此结算单已经有付款记录，不能对已过款的结算单进行实收金额修改！"));
    }
}

TEST_F(EditFee, TheAmountAsTheWindowShowsItAfterACorrection) {
    struct Case {
        const char* entry;
        const char* shown;
    };
    for (const Case& c : {Case{"0", ".00"}, Case{"0.5", ".50"}, Case{"0.005", ".01"}, Case{"12.5", "12.50"},
                          Case{"1234567.891", "1234567.89"}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(frmEditFee::FeeText(*qv::Currency::fromText(QString::fromLatin1(c.entry))), QString::fromLatin1(c.shown));
    }
}

} // namespace
