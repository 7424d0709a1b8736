// An order settled while the reception window that took it in is still
// open: the window follows the completion and the settlement, and Alt+S
// there afterwards writes nothing back. A number typed there before the
// completion stays on screen and Alt+C asks about it.

#include "tests/support/XInput.h"
#include "tests/workshop/AcceptFixture.h"

#include "platform/db/DbError.h"
#include "records/clsWorkMain.h"
#include "workshop/frmAssignWorker.h"
#include "workshop/frmSettlement.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

namespace x = qv::test::x;

class SettledOrder : public qv::test::AcceptTest {
protected:
    // A new order saved by Alt+S and put into repair by Alt+R: its id.
    int takenInByKeys(workshop::frmAccept& w) {
        addLines();
        if (!x::ShowActive(&w)) return 0;
        w.txtRemark->SetFocus();
        m_script.clear();
        x::Key(QStringLiteral("alt+s"));
        if (!x::WaitUntil([&] { return !m_script.calls().empty(); })) return 0;
        EXPECT_EQ(m_script.calls().back().message, QStringLiteral("工单信息保存成功。"));
        const int order = w.m_cWorkMain()->ID();
        m_script.answer(6);
        x::Key(QStringLiteral("alt+r"));
        return x::WaitUntil([&] { return w.lblState->text() == QStringLiteral("维修状态：在修"); }) ? order : 0;
    }
    // 工时分配: the line dispatched, then completed.
    void completedInDispatch(int order) {
        const int item = int(
            value(QStringLiteral("Select ID From tb_Work_Item Where work_main_ID=?"), {qv::Variant(order)}).toDouble());
        s_db->exec(QStringLiteral("Update tb_Work_Item Set dblAssiTime=1 Where ID=?"), {qv::Variant(item)});
        assign(order, item, addWorker(QStringLiteral("W8"), QStringLiteral("周师傅")), 1);
        workshop::frmAssignWorker dispatch;
        dispatch.setWorkMainID(order);
        m_script.answer(6);
        dispatch.cmdFinish_Click();
    }
};

TEST_F(SettledOrder, TheOpenReceptionShowsTheSettlementAndItsSaveWritesNothing) {
    workshop::frmAccept& w = newOrder();
    const int order = takenInByKeys(w);
    ASSERT_NE(order, 0);
    completedInDispatch(order);
    ASSERT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toLong(), 30);
    EXPECT_TRUE(x::WaitUntil([&] { return w.lblState->text() == QStringLiteral("维修状态：竣工"); }));

    // 维修结算: settled.
    {
        workshop::frmSettlement settle;
        settle.Form_Load();
        picks.pick(QStringLiteral("RO"), order);
        settle.cmdOpenWorkMain_Click();
        m_script.answer(6).answer(7);
        settle.cmdSave_Click();
    }
    ASSERT_EQ(count(QStringLiteral("tb_Financy_Sett"), QStringLiteral("strSettNumb='JS2026120001'")), 1);
    ASSERT_TRUE(x::ShowActive(&w));
    EXPECT_TRUE(x::WaitUntil([&] { return w.lblState->text() == QStringLiteral("维修状态：结算"); }));
    EXPECT_FALSE(w.cmdSave->Enabled());
    EXPECT_FALSE(w.cmdWorkTime->Enabled());

    m_script.clear();
    x::Key(QStringLiteral("alt+s"));
    x::Settle();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toLong(), 40);
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：结算"));
}

TEST_F(SettledOrder, ANumberTypedBeforeTheCompletionIsNamedWhenItCannotBeSavedAndAltCThenCloses) {
    workshop::frmAccept& w = newOrder();
    const int order = takenInByKeys(w);
    ASSERT_NE(order, 0);
    const auto stored = [order] {
        return value(QStringLiteral("Select intStatus||'/'||strPhone From tb_Work_Main Where ID=?"), {qv::Variant(order)})
            .toTextOrEmpty();
    };
    ASSERT_EQ(stored(), QStringLiteral("20/13800000000"));

    // 联系电话 typed over, not saved.
    x::Click(w.txtPhone->widget());
    x::Key(QStringLiteral("ctrl+a"));
    x::Type(QStringLiteral("138000000009"));
    ASSERT_TRUE(x::WaitUntil([&] { return w.txtPhone->Text() == QStringLiteral("138000000009"); }));

    // 工时分配 completes the order meanwhile.
    completedInDispatch(order);
    ASSERT_EQ(stored(), QStringLiteral("30/13800000000"));
    ASSERT_TRUE(x::ShowActive(&w));
    EXPECT_TRUE(x::WaitUntil([&] { return w.lblState->text() == QStringLiteral("维修状态：竣工"); }));
    EXPECT_EQ(w.txtPhone->Text(), QStringLiteral("138000000009"));

    // Alt+C asks; 取消 keeps the window; 是 says the number was not saved,
    // naming it, and shows the order as stored, so the next Alt+C closes
    // without a question. The stored number stays the one read.
    const char* const question = "当前数据已经变动，是否保存？";
    const struct {
        int answer;
        const char* said;
    } closes[] = {
        {2, question},
        {6, "当前数据已经变动，是否保存？|该单据的状态已改为“竣工”，本窗口中的内容是在此之前读取的，没有保存："
            "“138000000009”。窗口现在显示保存的记录。"},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.answer);
        // The previous refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        ASSERT_TRUE(x::ShowActive(&w));
        m_script.clear();
        m_script.answer(c.answer);
        x::Key(QStringLiteral("alt+c"));
        ASSERT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
        x::Settle();
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        EXPECT_EQ(said.join(u'|').toStdString(), c.said);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(stored(), QStringLiteral("30/13800000000"));
    }
    EXPECT_EQ(w.txtPhone->Text(), QStringLiteral("13800000000"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    ASSERT_TRUE(x::ShowActive(&w));
    m_script.clear();
    x::Key(QStringLiteral("alt+c"));
    EXPECT_TRUE(x::WaitUntil([&] { return !w.isVisible(); }));
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(stored(), QStringLiteral("30/13800000000"));
}

// 故障描述 typed in the saved line, Enter, not saved, while 工时分配
// completes the order: the window follows with the line still on screen
// and its close question asks; 返工 there (Alt+R, 是) keeps the line, and
// Alt+S stores it.
TEST_F(SettledOrder, ALineTypedBeforeTheCompletionIsKeptThroughTheReworkAndAltSStoresIt) {
    constexpr int ColAbort = 4;
    workshop::frmAccept& w = newOrder();
    const int order = takenInByKeys(w);
    ASSERT_NE(order, 0);
    const auto stored = [order] {
        return value(QStringLiteral("Select (Select intStatus From tb_Work_Main Where ID=?)||'/'||ifnull(group_concat("
                                    "strAbort),'') From tb_Work_Item Where work_main_ID=?"),
                     {qv::Variant(order), qv::Variant(order)})
            .toTextOrEmpty()
            .toStdString();
    };
    ASSERT_EQ(stored(), "20/");
    clsSpread& s = w.m_cItemFace().clsSpread();
    ASSERT_TRUE(x::ShowActive(&w));
    s.GotoCell(1, ColAbort);
    w.spdList->setFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return w.spdList->isAncestorOf(QApplication::focusWidget()); }));
    x::Type(QStringLiteral("abc"));
    x::Key(QStringLiteral("Return"));
    ASSERT_TRUE(x::WaitUntil([&] { return s.GetText(1, ColAbort) == QStringLiteral("abc"); }))
        << s.GetText(1, ColAbort).toStdString();

    completedInDispatch(order);
    ASSERT_EQ(stored(), "30/");
    ASSERT_TRUE(x::ShowActive(&w));
    EXPECT_TRUE(x::WaitUntil([&] { return w.lblState->text() == QStringLiteral("维修状态：竣工"); }));
    EXPECT_EQ(s.GetText(1, ColAbort), QStringLiteral("abc"));

    // Alt+C asks while the line is shown; 取消 keeps the window.
    m_script.clear();
    m_script.answer(2);
    x::Key(QStringLiteral("alt+c"));
    ASSERT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
    x::Settle();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否保存？"));
    EXPECT_TRUE(w.isVisible());

    // 返工: back in repair with the line, which the next save stores.
    ASSERT_TRUE(x::ShowActive(&w));
    m_script.clear();
    m_script.answer(6);
    x::Key(QStringLiteral("alt+r"));
    ASSERT_TRUE(x::WaitUntil([&] { return w.lblState->text() == QStringLiteral("维修状态：在修"); }));
    EXPECT_EQ(s.GetText(1, ColAbort), QStringLiteral("abc"));
    m_script.clear();
    x::Key(QStringLiteral("alt+s"));
    ASSERT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
    x::Settle();
    QStringList said;
    for (const auto& call : m_script.calls()) said << call.message;
    EXPECT_EQ(said.join(u'|').toStdString(), "工单信息保存成功。");
    EXPECT_EQ(stored(), "20/abc");
}

} // namespace
