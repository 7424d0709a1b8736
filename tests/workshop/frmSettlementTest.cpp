// The settlement window: its opening state, settling a finished order as
// one unit of work (the row, the order's move to 40, the number, the
// reminder), opening a saved settlement without recalculating, cancelling
// with and without receipts, another settlement type while composing, the
// missing type, and the dispatcher's one child that draws and stretches.

#include "tests/support/PickListScript.h"
#include "tests/workshop/HeaderFit.h"
#include "tests/workshop/SettlementFixture.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmNotice.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsFinaSett.h"
#include "shell/RenderWindow.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "workshop/frmSettlement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTest>

using workshop::frmSettlement;

namespace {

// Fixture for the settlement window: each test starts with one default settlement type, and the
// helpers below drive the window through its buttons and scripted pick lists, then read back what
// it shows or what it saved.
class Settlement : public qv::test::SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        // The tests show this type's hour price of 30 as the labour price: two hours of labour
        // give 60. The id is kept so a test can pick this type back out of the list.
        m_default = addSettType(QStringLiteral("普通结算"), 30, 0.1, 0.1, 1, 0.17, true, true);
    }
    void TearDown() override {
        // The reminder-dialog hook a test may install is cleared here, so it cannot reach the next
        // test.
        frmNotice::SetDialogShow({});
        SettlementTest::TearDown();
    }
    static std::unique_ptr<frmSettlement> window() {
        auto w = std::make_unique<frmSettlement>();
        // Form_Load runs before any test touches the controls. The opening test reads the type
        // list, date, user and number label straight after this call.
        w->Form_Load();
        return w;
    }
    // An order of status 30 with one labour line, one part and one other cost.
    static int finishedOrder(const QString& numb = QStringLiteral("RO2026120001"), int custType = 0, int autoId = 0) {
        // Status 30 is the status the order query is opened with, and the status a cancelled
        // settlement moves the order back to.
        const int order = addOrder(numb, 30, custType, autoId);
        addItem(order, "BY01", "更换机油", 1.5, 0.5);
        addPart(order, "P1", "机油滤清器", 2, "45");
        addOther(order, "Q1", "洗车", "20");
        return order;
    }
    // The window composing a new settlement of the order.
    static void choose(frmSettlement& w, int order) {
        // The script answers the window's next pick list with the given id. It is scoped to this
        // call, so each choice sets up its own.
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("RO"), order);
        w.cmdOpenWorkMain_Click();
    }
    // Same as choose, but through the settlement pick list, opening an already saved settlement.
    static void open(frmSettlement& w, int sett) {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS"), sett);
        w.cmdOpenSett_Click();
    }
    // The button and list states, as one text: save (caption), print, fee, type, date.
    static QString state(frmSettlement& w) {
        // For example, a window composing a settlement yields "+结算 --++": save is on and captioned
        // 结算, print and fee are off, and type and date are on.
        const auto on = [](bool b) { return b ? QStringLiteral("+") : QStringLiteral("-"); };
        return on(w.cmdSave->Enabled()) + w.cmdSave->Caption() + QLatin1Char(' ') + on(w.cmdPrint->Enabled())
               + on(w.cmdModifyFee->Enabled()) + on(w.cboType->Enable()) + on(w.dtpSettTime->Enable());
    }
    static QStringList amounts(frmSettlement& w) {
        QStringList out;
        // The order of the labels fixes the order of the ten expected amounts: labour, labour fee,
        // labour discount, supplementary, parts, parts fee, parts discount, other, tax, total.
        for (auto* l : {w.txtItemSum, w.txtTimeCost, w.txtTimeDiscSum, w.txtSuppSum, w.txtPartSum, w.txtPartCost,
                        w.txtPartDiscSum, w.txtOtheSum, w.txtTaxSum, w.txtSum})
            out << l->Caption();
        return out;
    }
    // The saved row as the record class reads it, column by column.
    static QString settColumns(int sett) {
        records::clsFinaSett r;
        r.GetObjById(sett);
        // Joining the columns with '|' makes the whole row one string, so a single comparison
        // shows every column that differs. The hour price is formatted so that 30 reads "30", as
        // the expected rows write it.
        return QStringList{QString::number(r.work_Main_ID()), r.strSettNumb(), qv::FormatGeneral(r.dblTimePric()),
                           r.curTimeFee().toText(), r.curTimeMana().toText(), r.curTimeDisc().toText(),
                           r.curSuppFee().toText(), r.curPartFee().toText(), r.curPartMana().toText(),
                           r.curPartDisc().toText(), r.curOtheFee().toText(), r.curTaxFee().toText(),
                           r.dblSettSum().toText(), QString::number(r.intItemPayType()), r.strUser(), r.dtmSettTime(),
                           r.strSettType(), r.dblPayed().toText(), r.dblWillPay().toText(), r.strCustom()}
            .join(QLatin1Char('|'));
    }

    // Id of the default type added in SetUp.
    int m_default = 0;
};

// Expected state() texts for: nothing chosen yet, an order being settled, a saved settlement, and
// the window after a successful cancel.
const QString Empty = QStringLiteral("-保存(&S) ----");
const QString Composing = QStringLiteral("+结算 --++");
const QString Saved = QStringLiteral("+取消结算 ++--");
const QString Cleared = QStringLiteral("-结算 ----");
// The error the window reports when a write in a save or a cancel is refused. It is shown after
// the user's yes.
const QString SaveFailed = QStringLiteral("结算保存时出错，请将错误报告给软件开发商！");

// The order frame holds a 17-character VIN, a 12-character number and the
// reception's date and time whole, a long model with its year readable,
// each caption apart from its neighbours.
TEST_F(Settlement, OrderHeaderHoldsItsTextsWhole) {
    // The phone number and VIN are long fixed-length texts, chosen so the header fit check has
    // something to measure.
    const int order = finishedOrder(QStringLiteral("RO2026120001"));
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strVin='LJD6END3PMK0ZESAY',strModel='迈腾 2.0T 手自一体 豪华型',"
                              "strModeYear='2018',strPhone='13812345678' Where ID=?"),
               {qv::Variant(order)});
    auto w = window();
    w->show();
    choose(*w, order);
    ASSERT_EQ(w->txtVin->Text(), QStringLiteral("LJD6END3PMK0ZESAY"));
    // The model box shows the model followed directly by its year, with no space between them.
    EXPECT_EQ(w->txtModel->Text(), QStringLiteral("迈腾 2.0T 手自一体 豪华型2018"));
    // The model, wider than its box at reading size, shows from its first
    // character and whole in its tooltip; the other texts are whole.
    qv::test::ExpectHeaderFits(w->fraWorkMain, {w->txtModel->widget()});

    // So does a model of 25 characters, never drawn below reading size.
    const int longer = finishedOrder(QStringLiteral("RO2026120002"));
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strModel='奇骏 2.5L CVT 四驱至尊版XLT',strModeYear='2018' Where ID=?"),
               {qv::Variant(longer)});
    // Choosing a second order in the same window refills the header, so the fit check runs again
    // on the longer text.
    choose(*w, longer);
    ASSERT_EQ(w->txtModel->Text(), QStringLiteral("奇骏 2.5L CVT 四驱至尊版XLT2018"));
    qv::test::ExpectHeaderFits(w->fraWorkMain, {w->txtModel->widget()});
}

TEST_F(Settlement, OpensEmptyWithTheDefaultTypeTodayAndTheUser) {
    addSettType(QStringLiteral("保险结算"), 40);
    const auto w = window();
    // Nothing has been chosen yet: save is off and captioned 保存(&S), and print, fee, type and date
    // are all off.
    EXPECT_EQ(state(*w), Empty);
    for (auto* b : {w->cmdOpenWorkMain, w->cmdOpenSett, w->cmdClose}) EXPECT_TRUE(b->Enabled());
    // There are two types, the default from SetUp and the one added here. The default one is
    // preselected, whatever order the types were added in.
    EXPECT_EQ(w->cboType->ListCount(), 2);
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("普通结算"));
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS."));
    EXPECT_EQ(w->dtpSettTime->Value(), QStringLiteral("2026-12-12"));
    // The user box is filled from the signed-in user during load, not from any order.
    EXPECT_EQ(w->txtUser->Text(), QStringLiteral("系统管理员"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("维修结算"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("维修结算"));
    EXPECT_EQ((QStringList{w->fraWorkMain->title(), w->fraSett->title(), w->fraFee->title()}),
              (QStringList{"委托书信息", "维修结算单", "结算信息"}));
    EXPECT_EQ((QStringList{w->cmdOpenWorkMain->Caption(), w->cmdOpenSett->Caption(), w->cmdModifyFee->Caption(),
                           w->cmdPrint->Caption(), w->cmdClose->Caption()}),
              (QStringList{"新建(&N)", "打开(&O)", "金额修改", "打印(&P)", "关闭(&C)"}));
    EXPECT_EQ((QStringList{w->tabMain->TabCaption(1), w->tabMain->TabCaption(2), w->tabMain->TabCaption(3)}),
              (QStringList{"工时项目", "维修配件", "其它项目"}));
    EXPECT_EQ(w->ItemSpread().GetText(0, 2), QStringLiteral("维修内容"));
    EXPECT_EQ(w->PartSpread().GetText(0, 5), QStringLiteral("领料价"));
    EXPECT_EQ(w->OtherSpread().GetText(0, 3), QStringLiteral("金额"));
    // The tab strip shows one list at a time.
    w->tabMain->setSelectedTab(2);
    // Pressing tab 2 shows only the second list frame. famSpd counts from 0 while the tab captions
    // count from 1.
    w->tabMain_TabPressed();
    EXPECT_FALSE(w->famSpd[0]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->famSpd[1]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->famSpd[2]->isVisibleTo(w.get()));
    // m_script records every message box, so an empty record means opening the window asks
    // nothing.
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(Settlement, SettlingWritesTheRowAsShownAndMovesTheOrderTo40) {
    const int custType = addCustType(QStringLiteral("会员"), 0.1, 0.05);
    const int order = finishedOrder(QStringLiteral("RO2026120001"), custType);
    const auto w = window();
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("RO2026120001"), order);
    w->cmdOpenWorkMain_Click();
    // Exactly one pick list is opened per choice.
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryWorkMain"));
    // The order query is asked for status 30, the status finishedOrder gives its orders.
    EXPECT_EQ(picks.calls()[0].state, 30);
    EXPECT_EQ(picks.calls()[0].state1, -1);

    EXPECT_EQ(state(*w), Composing);
    // The settlement number is drawn as soon as the order is chosen, before any save.
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026120001"));
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("RO2026120001"));
    EXPECT_EQ(w->txtModel->Text(), QStringLiteral("帕萨特2020"));
    EXPECT_EQ(w->txtMileage->Text(), QStringLiteral("52000"));
    EXPECT_EQ(w->ItemSpread().GetText(1, 5), QStringLiteral("60.00"));
    EXPECT_EQ(w->lblPartSum->Caption(), QStringLiteral("45.00"));
    // Labour 60, fee 6, discount 6, supplementary 2 hours x 1; parts 45, fee
    // 4.5, discount 2.25; other 20; S = 129.25; tax 21.9725.
    EXPECT_EQ(amounts(*w), (QStringList{"60.00", "6.00", "6.00", "2.00", "45.00", "4.50", "2.25", "20.00", "21.97", "151.22"}));

    // The shown total is 129.25 plus tax 21.9725, which gives 151.2225 and is shown as 151.22.
    // Then 6 answers yes to settling and 7 answers no to the reminder, so no notice row is
    // written.
    m_script.answer(6).answer(7);
    w->cmdSave_Click();
    ASSERT_EQ(messages(), (std::vector<QString>{QStringLiteral("是否确定要结算此维修工单。"),
                                                QStringLiteral("工单结算成功，是否设定用户下次来厂提醒？")}));
    // Both questions use the same style; only the second is checked for its title.
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(m_script.calls()[1].style, 36);
    EXPECT_EQ(m_script.calls()[1].title, QStringLiteral("提示"));

    // The newest settlement row is the one this save wrote, and the window now holds its id.
    const int sett = lastId(QStringLiteral("tb_Financy_Sett"));
    EXPECT_EQ(w->workSettID(), sett);
    // The row stores the amounts as shown, with tax already rounded to 21.97. It also stores the
    // drawn number, the type by name, nothing paid, and the whole total still to pay.
    EXPECT_EQ(settColumns(sett),
              QStringLiteral("%1|JS2026120001|30|60|6|6|2|45|4.5|2.25|20|21.97|151.22|0|系统管理员|2026-12-12|普通结算|0|151.22|张三")
                  .arg(order));
    // The same save moves the order from 30 to 40.
    EXPECT_EQ(status(order), 40);
    EXPECT_EQ(state(*w), Saved);
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026120001"));
    // No to the reminder leaves the notice table empty.
    EXPECT_EQ(count(QStringLiteral("tb_Work_Notice")), 0);
}

TEST_F(Settlement, AZeroAmountAsksItsOwnQuestionAndYesOffersTheReminder) {
    // The order names vehicle 77: only its id is carried on (the file
    // refuses an order naming a vehicle it does not hold).
    s_db->exec(QStringLiteral("Insert Or Ignore Into tb_client_auto (ID, strLisence) Values (77, '浙A77777')"));
    // The order is tied to vehicle 77, inserted just above, so the reminder has a vehicle to name.
    const int order = addOrder(QStringLiteral("RO2026120003"), 30, 0, 77);
    const auto w = window();
    choose(*w, order);
    EXPECT_EQ(w->txtSum->Caption(), QStringLiteral("0.00"));
    std::int32_t autoId = 0;
    QString settDate;
    int shown = 0;
    // The hook stands in for showing the reminder dialog. It records what the window handed it, so
    // a yes to the second question can be checked without a modal dialog.
    frmNotice::SetDialogShow([&](frmNotice& d) {
        ++shown;
        autoId = d.AutoId();
        settDate = d.lblSettleDate->text();
    });
    // A date other than the preset one shows that the reminder carries the settlement date exactly
    // as picked.
    w->dtpSettTime->setValue(QDate(2026, 12, 11));
    // Yes to the zero-amount question, then yes to the reminder.
    m_script.answer(6).answer(6);
    w->cmdSave_Click();
    ASSERT_EQ(messages().size(), 2u);
    // With a total of 0.00, this question replaces the usual confirmation.
    EXPECT_EQ(messages()[0], QStringLiteral("结算金额为零,是否确定要结算此维修工单？"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(autoId, 77);
    EXPECT_EQ(settDate, QStringLiteral("2026-12-11"));
    EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 1);
    EXPECT_EQ(status(order), 40);

    // No to the first question writes nothing.
    const int other = addOrder(QStringLiteral("RO2026120004"), 30);
    choose(*w, other);
    // Clearing the script makes messages() count only this save's questions.
    m_script.clear();
    m_script.answer(7);
    w->cmdSave_Click();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 1);
    // After a no, the window stays composing, so the same order can still be settled.
    EXPECT_EQ(state(*w), Composing);
}

TEST_F(Settlement, ANumberTakenSinceItWasShownIsDrawnAgain) {
    const int order = finishedOrder();
    const auto w = window();
    choose(*w, order);
    ASSERT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026120001"));
    // A stock sales audit takes that number meanwhile.
    // A sales settlement that takes the number, its sale bill not written.
    s_db->guard().NotAsked(QStringLiteral("销售结算单无已审核销售单"));
    // A row with order id 0 serves only to occupy the number the window already shows.
    addSett(0, QStringLiteral("JS2026120001"), QStringLiteral("销售结算"));
    m_script.answer(6).answer(7);
    w->cmdSave_Click();
    // The save draws the next free number instead of failing on the taken one. Both the label and
    // the saved row carry the new number.
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026120002"));
    EXPECT_EQ(value(QStringLiteral("Select strSettNumb From tb_Financy_Sett Where ID=?"), {qv::Variant(w->workSettID())})
                  .toTextOrEmpty(),
              QStringLiteral("JS2026120002"));
}

TEST_F(Settlement, AFailedSaveWritesNothingAndTheNextSaveWritesItAll) {
    struct Failure {
        const char* name;
        std::function<void(int order)> make;
    };
    // Each refusal hits a different write of the one save. In both cases nothing may remain
    // written.
    const Failure failures[] = {
        {"the settlement insert refused", [](int) { refuse(QStringLiteral("Insert"), QStringLiteral("tb_Financy_Sett")); }},
        {"the order's update refused", [](int) { refuse(QStringLiteral("Update"), QStringLiteral("tb_Work_Main")); }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // Every pass reuses finishedOrder's default number, so the orders table is emptied before
        // the pass and again after it.
        qv::test::EmptyTables(*s_db, {"tb_Work_Main"});
        const int order = finishedOrder();
        const auto w = window();
        choose(*w, order);
        // Kept to show that a failed save leaves the shown amounts untouched.
        const QStringList shown = amounts(*w);
        f.make(order);
        m_script.clear();
        m_script.answer(6);
        w->cmdSave_Click();
        ASSERT_FALSE(m_script.calls().empty());
        // The error comes last, after the yes to the confirmation.
        EXPECT_EQ(m_script.calls().back().message, SaveFailed);
        EXPECT_EQ(m_script.calls().back().style, 16);
        EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 0);
        EXPECT_NE(status(order), 40);
        EXPECT_EQ(state(*w), Composing);
        // A failed attempt keeps neither a settlement id nor a newly drawn number.
        EXPECT_EQ(w->workSettID(), 0);
        EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026120001"));
        EXPECT_EQ(amounts(*w), shown);

        // Removing the refusal and putting the order back to 30 lets the same window retry. The
        // retry then writes the row and moves the order in one go.
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus=30 Where ID=?"), {qv::Variant(order)});
        m_script.clear();
        m_script.answer(6).answer(7);
        w->cmdSave_Click();
        EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 1);
        EXPECT_EQ(status(order), 40);
        EXPECT_EQ(state(*w), Saved);
        qv::test::EmptyTables(*s_db, {"tb_Work_Main"});
    }
}

TEST_F(Settlement, OpeningShowsTheStoredAmountsAndLocksTypeAndDate) {
    // Adds the type the stored settlement names, so the list can show it when the settlement is
    // opened.
    const int other = addSettType(QStringLiteral("保险结算"), 45);
    const int order = finishedOrder();
    // Settled: its settlement follows in the next write.
    s_db->execBreaking({QStringLiteral("已结算委托书无结算单")}, QStringLiteral("Update tb_Work_Main Set intStatus=40 Where ID=?"),
                       {qv::Variant(order)});
    const int sett = addSett(order, QStringLiteral("JS2026110007"), QStringLiteral("保险结算"), 0);
    // Distinct small values in every column show that opening reads each stored amount as it is,
    // without recalculating from the order's lines.
    s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblTimePric=45,curTimeFee=1,curTimeMana=2,curTimeDisc=3,"
                              "curSuppFee=4,curPartFee=5,curPartMana=6,curPartDisc=7,curOtheFee=8,curTaxFee=9,"
                              "dblSettSum=10.5 Where ID=?"),
               {qv::Variant(sett)});
    const auto w = window();
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("JS2026110007"), sett);
    w->cmdOpenSett_Click();
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQrySett"));
    // The settlement query is opened without filtering on payment.
    EXPECT_FALSE(picks.calls()[0].filtPayed);

    EXPECT_EQ(state(*w), Saved);
    EXPECT_EQ(amounts(*w), (QStringList{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "10.50"}));
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("保险结算"));
    EXPECT_EQ(w->dtpSettTime->Value(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026110007"));
    EXPECT_EQ(w->WorkMainID(), order);
    // The lists show the order's rows at the settlement's own hour price.
    EXPECT_EQ(w->ItemSpread().GetText(1, 3), QStringLiteral("45.00"));
    // Two labour hours times the stored price of 45 give 90, not two times the type list's 30.
    EXPECT_EQ(w->ItemSpread().GetText(1, 5), QStringLiteral("90.00"));
    EXPECT_EQ(w->PartSpread().MaxRows(), 1);
    EXPECT_EQ(w->OtherSpread().GetText(1, 3), QStringLiteral("20.00"));

    // A type chosen in a saved settlement changes nothing.
    w->cboType->setListIndex(modMiniTools::IndexOfItemData(w->cboType, m_default));
    EXPECT_EQ(w->txtSum->Caption(), QStringLiteral("10.50"));
    EXPECT_EQ(w->SettTypeID(), 0);
    (void)other;
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(Settlement, CancellingIsRefusedWhileAReceiptExistsAndOtherwiseMovesTheOrderBack) {
    const int order = finishedOrder();
    const auto w = window();
    choose(*w, order);
    m_script.answer(6).answer(7);
    w->cmdSave_Click();
    // Settling once gives a saved settlement whose save button now cancels.
    const int sett = w->workSettID();
    ASSERT_GT(sett, 0);

    // A receipt of any amount, even 0, refuses.
    addReceipt(sett, "0");
    m_script.clear();
    // The save button of a saved settlement is captioned 取消结算, so this click asks to cancel.
    w->cmdSave_Click();
    ASSERT_EQ(messages(), std::vector<QString>{QStringLiteral("该结算单已有付款记录，请先删除付款信息后再进行取消结算操作。")});
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 1);
    EXPECT_EQ(status(order), 40);
    EXPECT_EQ(state(*w), Saved);

    // No to the question keeps it.
    s_db->exec(QStringLiteral("Delete From tb_financy_pay"));
    m_script.clear();
    m_script.answer(7);
    w->cmdSave_Click();
    ASSERT_EQ(messages(), std::vector<QString>{QStringLiteral("确定要取消结算吗？该操作将删除这张结算单。")});
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 1);

    // A refused delete, or a refused move back to 30 (which undoes the
    // delete), leaves the settlement, the order and the window.
    for (const char* table : {"tb_Financy_Sett", "tb_Work_Main"}) {
        SCOPED_TRACE(table);
        // Each pass refuses one of the cancel's two writes: the delete of the settlement or the
        // order's update.
        refuse(QLatin1String(table) == QLatin1String("tb_Work_Main") ? QStringLiteral("Update") : QStringLiteral("Delete"),
               QLatin1String(table));
        m_script.clear();
        m_script.answer(6);
        w->cmdSave_Click();
        EXPECT_EQ(m_script.calls().back().message, SaveFailed);
        EXPECT_EQ(m_script.calls().back().style, 16);
        EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 1);
        EXPECT_EQ(status(order), 40);
        EXPECT_EQ(state(*w), Saved);
        // The refusal is removed before the next pass or the final cancel.
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
    }

    m_script.clear();
    m_script.answer(6);
    // With nothing refused, yes deletes the row and puts the order back to 30.
    w->cmdSave_Click();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), 0);
    EXPECT_EQ(status(order), 30);
    EXPECT_EQ(state(*w), Cleared);
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS."));
    EXPECT_TRUE(w->WorkNumb().isEmpty());
    EXPECT_EQ(w->workSettID(), 0);
    EXPECT_EQ(w->WorkMainID(), 0);
    EXPECT_EQ(w->ItemSpread().MaxRows(), 0);
    // Every amount label is emptied, not set to zero.
    EXPECT_EQ(amounts(*w), QStringList(10, QString()));

    // The order can be settled again.
    choose(*w, order);
    // The order, back at status 30, can be chosen again, and it draws the same number, since no
    // settlement row holds that number any more.
    EXPECT_EQ(state(*w), Composing);
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS2026120001"));
}

TEST_F(Settlement, AnotherTypeRebuildsTheLabourListAndStaysForTheNextOrder) {
    const int dear = addSettType(QStringLiteral("保险结算"), 50);
    const int order = finishedOrder();
    const auto w = window();
    choose(*w, order);
    // Parts and other-cost texts are captured before the type changes, to show that only labour is
    // rebuilt.
    const QStringList parts = {w->PartSpread().GetText(1, 5), w->PartSpread().GetText(1, 6), w->lblPartSum->Caption(),
                               w->OtherSpread().GetText(1, 3), w->lblOtheSum->Caption()};
    // Choosing another type while composing recalculates at once and records the type's id.
    w->cboType->setListIndex(modMiniTools::IndexOfItemData(w->cboType, dear));
    EXPECT_EQ(w->SettTypeID(), dear);
    // Two hours at the type's 50 give 100. The type has no fees, supplementary fee or tax, so the
    // total is 100 + 45 + 20 = 165.
    EXPECT_EQ(w->ItemSpread().GetText(1, 3), QStringLiteral("50.00"));
    EXPECT_EQ(w->lblItemSum->Caption(), QStringLiteral("100.00"));
    // No fees, no supplementary fee, no tax in this type.
    EXPECT_EQ(amounts(*w), (QStringList{"100.00", "0.00", "0.00", "0.00", "45.00", "0.00", "0.00", "20.00", "0.00", "165.00"}));
    EXPECT_EQ((QStringList{w->PartSpread().GetText(1, 5), w->PartSpread().GetText(1, 6), w->lblPartSum->Caption(),
                           w->OtherSpread().GetText(1, 3), w->lblOtheSum->Caption()}),
              parts);

    // The next order of this window is settled under the chosen type.
    const int next = finishedOrder(QStringLiteral("RO2026120002"));
    // The chosen type stays in the list, so the next order is priced at 50 as well and again
    // totals 165.
    choose(*w, next);
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("保险结算"));
    EXPECT_EQ(w->txtSum->Caption(), QStringLiteral("165.00"));
}

// A settlement opened in between leaves neither its hour price, its
// type's name nor its date behind for the next new one.
TEST_F(Settlement, ANewSettlementAfterAnOpenedOneUsesItsOwnTypeAndToday) {
    const int order = finishedOrder();
    // Settled: its settlement follows in the next write.
    s_db->execBreaking({QStringLiteral("已结算委托书无结算单")}, QStringLiteral("Update tb_Work_Main Set intStatus=40 Where ID=?"),
                       {qv::Variant(order)});
    const int sett = addSett(order, QStringLiteral("JS2026110001"), QStringLiteral("保险结算"));
    // The opened settlement stores an hour price of 99, which is not the default type's 30.
    s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblTimePric=99 Where ID=?"), {qv::Variant(sett)});
    // A type with the stored name lets the opened settlement show its own type in the list.
    addSettType(QStringLiteral("保险结算"), 99);
    const auto w = window();
    open(*w, sett);
    ASSERT_EQ(w->cboType->Text(), QStringLiteral("保险结算"));

    const int next = finishedOrder(QStringLiteral("RO2026120002"));
    // Choosing a new order after opening a saved settlement must take type, price and date afresh,
    // not keep the opened settlement's values.
    choose(*w, next);
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("普通结算"));
    EXPECT_EQ(w->ItemSpread().GetText(1, 3), QStringLiteral("30.00"));
    EXPECT_EQ(w->dtpSettTime->Value(), QStringLiteral("2026-12-12"));
    m_script.answer(6).answer(7);
    w->cmdSave_Click();
    records::clsFinaSett saved;
    saved.GetObjById(w->workSettID());
    EXPECT_EQ(saved.strSettType(), QStringLiteral("普通结算"));
    EXPECT_EQ(saved.dblTimePric(), 30);
    // startsWith allows the stored time to carry more than the date. The streamed value shows what
    // was actually stored if the check fails.
    EXPECT_TRUE(saved.dtmSettTime().startsWith(QStringLiteral("2026-12-12"))) << saved.dtmSettTime().toStdString();
}

// A settlement worked out and not yet settled is work the cashier did:
// every way of closing asks as the reception does (是 settles, 否 leaves it,
// 取消 stays); an empty window or a settled one closes without a word.
TEST_F(Settlement, ClosingAWorkedSettlementAsksFirst) {
    const QString question = QStringLiteral("当前数据已经变动，是否保存？");
    const struct {
        const char* name;
        bool worked;        // an order chosen and worked out, else the window as opened
        bool byEsc;         // else the close box
        std::vector<int> answers;
        std::vector<QString> after;   // the messages after the question
        bool closed;
        int status;         // the order's afterwards
    } cases[] = {
        {"empty, Esc", false, true, {}, {}, true, 30},
        {"worked, Esc, 取消", true, true, {2}, {}, false, 30},
        {"worked, close box, 取消", true, false, {2}, {}, false, 30},
        {"worked, Esc, 否", true, true, {7}, {}, true, 30},
        {"worked, Esc, 是", true, true, {6, 7}, {QStringLiteral("工单结算成功，是否设定用户下次来厂提醒？")}, true, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no settlement rows, so the count at the end reflects this case
        // alone.
        s_db->exec(QStringLiteral("Delete From tb_Financy_Sett"));
        const int order = finishedOrder();
        auto w = window();
        w->show();
        // Esc is sent to the focus widget, so the window must be the active one.
        QApplication::setActiveWindow(w.get());
        if (c.worked) choose(*w, order);
        w->cmdClose->widget()->setFocus();
        m_script.clear();
        // Answers are queued in the order asked: 2 is cancel and 7 is no; 6 is yes, followed by 7
        // for no to the reminder.
        for (int answer : c.answers) m_script.answer(answer);
        if (c.byEsc) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else w->close();
        std::vector<QString> expected;
        // The question is expected only in cases that carry answers, so an empty window closes
        // without any message.
        if (!c.answers.empty()) expected.push_back(question);
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(messages(), expected);
        if (!c.answers.empty() && !m_script.calls().empty()) {
            EXPECT_EQ(m_script.calls()[0].style, 35);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
        }
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(status(order), c.status);
        // Only a yes writes a settlement row and moves the order to 40.
        EXPECT_EQ(count(QStringLiteral("tb_Financy_Sett")), c.status == 40 ? 1 : 0);
        if (!c.closed) {
            // A cancel keeps the window open and still composing.
            EXPECT_EQ(state(*w), Composing);
        }
        qv::test::EmptyTables(*s_db, {"tb_Work_Main"});
    }

    // Settled, then Esc: nothing left to ask about.
    const int order = finishedOrder();
    auto w = window();
    w->show();
    QApplication::setActiveWindow(w.get());
    choose(*w, order);
    m_script.answer(6).answer(7);
    w->cmdSave_Click();
    // Once saved, nothing is left unsettled.
    ASSERT_EQ(state(*w), Saved);
    w->cmdClose->widget()->setFocus();
    m_script.clear();
    // Esc on a saved settlement closes the window without asking.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Settlement, WithoutASettlementTypeTheWindowSaysSoAndCloses) {
    // Without any type marked default, the missing type is reported when an order is chosen, not
    // when the window loads. The window then closes.
    s_db->exec(QStringLiteral("Update tb_sys_settType Set strIsDefault='否'"));
    const int order = finishedOrder();
    const auto w = window();
    w->show();
    choose(*w, order);
    ASSERT_EQ(messages(), std::vector<QString>{QStringLiteral("没有可使用的结算参数，请在系统设置中设定！")});
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_FALSE(w->isVisible());
    // No number was drawn for the order.
    EXPECT_EQ(w->lblJSNumber->Caption(), QStringLiteral("JS."));
}

TEST_F(Settlement, TheDispatcherOpensOneChildThatDrawsAndStretches) {
    SetMain(QStringLiteral("bIsHavRight=0"));
    auto mdi = std::make_unique<shell::frmMDI>();
    mdi->show();
    // Collects the workspace children that hold a settlement window.
    const auto opened = [&] {
        QList<frmSettlement*> found;
        for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList())
            if (auto* w = qobject_cast<frmSettlement*>(sub->widget())) found << w;
        return found;
    };
    // Opening the window by name twice keeps a single child, tagged with the form name.
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmSettlement"));
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened().first()->property("Tag").toString(), QStringLiteral("frmSettlement"));
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmSettlement"));
    EXPECT_EQ(opened().size(), 1);
    opened().first()->cmdClose_Click();
    // The closed child disappears from the list only once deferred deletions are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened().isEmpty());
    // The remaining subwindows are deleted before the MDI frame goes.
    for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList()) delete sub;

    // Opens the window on its own, outside the MDI frame, for drawing.
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmSettlement"), QString());
    auto* w = dynamic_cast<frmSettlement*>(window.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboType->Text(), QStringLiteral("普通结算"));
    // The title is drawn: its place in the picture is not one plain colour.
    const QImage image = w->grab().toImage();
    // The title's rectangle is clipped to the picture so every pixel read exists.
    const QRect title = w->lblTitle->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    QSet<QRgb> colours;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
    // More than four distinct colours in the title's area means text was drawn there, not a plain
    // fill.
    EXPECT_GT(colours.size(), 4);

    // At the size it opens, each list shows its columns whole, the last
    // one (金额) included.
    for (vaSpread* list : {w->spdItem, w->spdPart, w->spdOther}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // A list with no rows gets one, so a cell position for row 1 exists.
        if (list->MaxRows() < 1) list->setMaxRows(1);
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(list->GetCellPos(list->MaxCols(), 1, x, y, width, height));
        // GetCellPos reports twips. right() is inclusive, so adding 1 makes the bound the
        // viewport's outer edge: a viewport at x 0 and 500 wide has right() 499 and a bound of
        // 500.
        EXPECT_LE(qv::ui::TwipsToPixels(x + width), list->viewport()->geometry().right() + 1)
            << "viewport " << list->viewport()->width() << " x " << x << " w " << width;
    }

    // Wider and higher: the right frames keep to the edge, the lists and
    // the buttons follow.
    const QRect list = w->famSpd[0]->geometry();
    // Distances to the right edges are measured before the resize.
    const int feeRight = w->width() - w->fraFee->geometry().right();
    const int closeRight = w->fraBar->width() - w->cmdClose->widget()->geometry().right();
    // Growing by 200 by 100: the first list frame grows by the same amounts, while the fee frame
    // and the close button keep their distance from the right.
    w->resize(w->width() + 200, w->height() + 100);
    EXPECT_EQ(w->width() - w->fraFee->geometry().right(), feeRight);
    EXPECT_EQ(w->famSpd[0]->width(), list.width() + 200);
    EXPECT_EQ(w->famSpd[0]->height(), list.height() + 100);
    // The list keeps a margin of 120 twips inside its frame.
    EXPECT_EQ(w->spdItem->width(), w->famSpd[0]->width() - qv::ui::TwipsToPixels(120));
    EXPECT_EQ(w->fraBar->width() - w->cmdClose->widget()->geometry().right(), closeRight);
    // bottom() is inclusive, hence the -1: the button bar ends 60 twips above the window's bottom.
    EXPECT_EQ(w->fraBar->geometry().bottom(), w->height() - qv::ui::TwipsToPixels(60) - 1);
}

} // namespace
