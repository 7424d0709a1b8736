// The dispatch window: showing an order, its merged grid, the dispatch-
// complete test, completion and rework as one unit of work, deleting one
// assignment, the editor's round trip and the sheet dialog's opening.

#include "tests/workshop/DispatchFixture.h"
#include "tests/workshop/HeaderFit.h"
#include "tests/support/PickListScript.h"
#include "tests/support/PrinterScript.h"
#include "tests/workshop/RecordingSurface.h"

#include "controls/proxies/vkPressProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "shell/RenderWindow.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "workshop/frmAssignEdit.h"
#include "workshop/frmAssignWorker.h"
#include "workshop/PrinterSheetSurface.h"
#include "workshop/frmPrtAssi.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>

using qv::test::RecordingSurface;
using workshop::frmAssignEdit;
using workshop::frmAssignWorker;

namespace {

// Fixture for the dispatch window; each test builds its own orders, lines and workers through the
// shared dispatch fixture.
class AssignWorker : public qv::test::DispatchTest {
protected:
    void TearDown() override {
        // The editor hook is static, so it is cleared here, or a hook set by one test would open
        // editors in the next.
        frmAssignWorker::SetEditorShow({});
        DispatchTest::TearDown();
    }
    // Setting the order id loads header and grid; the window is not shown.
    std::unique_ptr<frmAssignWorker> window(int order) {
        auto w = std::make_unique<frmAssignWorker>();
        w->setWorkMainID(order);
        return w;
    }
    // Any name other than the first three falls back to cmdPrint.
    static bool enabled(frmAssignWorker& w, const char* name) {
        const QString n = QLatin1String(name);
        auto* button = n == QLatin1String("cmdFinish") ? w.cmdFinish
                       : n == QLatin1String("cmdEdit") ? w.cmdEdit
                       : n == QLatin1String("cmdDelete") ? w.cmdDelete
                                                         : w.cmdPrint;
        return button->Enabled();
    }
    // The order's status as text, e.g. "20", so a missing row gives an empty value rather than a
    // number.
    static QString status(int order) {
        return value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toText();
    }
    // Finish dates of the order's lines joined by commas, with "-" for an unstamped line: two
    // unstamped lines read "-,-". A missing order gives an empty string.
    static QString finished(int order) {
        return value(QStringLiteral("Select group_concat(coalesce(dtmFinsTime,'-')) From tb_Work_Item Where work_main_ID=?"),
                     {qv::Variant(order)})
            .toTextOrEmpty();
    }
};

// An order's header and grid appear when its id is set and disappear on 0, while the buttons keep
// the state the last order gave them.
TEST_F(AssignWorker, ShowsTheOrderHeaderAndItsAssignmentsAndEmptiesAgainOnZero) {
    const int order = addOrder(QStringLiteral("RO2026120007"), 20);
    const int item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 2);
    assign(order, item, addWorker(QStringLiteral("W1"), QStringLiteral("李师傅")), 2);
    addItem(order, 2, QStringLiteral("BY02"), QStringLiteral("四轮定位"), 1);   // nobody on it yet
    auto w = std::make_unique<frmAssignWorker>();
    // Before any order the four commands are off and the number reads "No.".
    for (const char* b : {"cmdFinish", "cmdEdit", "cmdDelete", "cmdPrint"}) EXPECT_FALSE(enabled(*w, b)) << b;
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("No."));

    // Header values come from the order the fixture created, not from this test.
    w->setWorkMainID(order);
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("RO2026120007"));
    EXPECT_EQ(w->lblModel->text(), QStringLiteral("大众帕萨特"));
    EXPECT_EQ(w->lblClieName->text(), QStringLiteral("张三"));
    EXPECT_EQ(w->lblAccepter->text(), QStringLiteral("王接待"));
    for (const char* b : {"cmdFinish", "cmdEdit", "cmdDelete", "cmdPrint"}) EXPECT_TRUE(enabled(*w, b)) << b;
    // Status 20 offers completion.
    EXPECT_EQ(w->cmdFinish->Caption(), QStringLiteral("竣工(&F)"));
    clsSpread& s = w->Spread();
    ASSERT_EQ(s.MaxRows(), 2);
    // Column 3 holds the line id.
    EXPECT_EQ(s.GetText(1, 3), QString::number(item));
    EXPECT_EQ(s.GetText(1, 6), QStringLiteral("更换机油"));
    EXPECT_EQ(s.GetText(1, 10), QStringLiteral("李师傅"));
    EXPECT_EQ(s.GetText(2, 6), QStringLiteral("四轮定位"));
    EXPECT_TRUE(s.GetText(2, 10).isEmpty());
    for (int c : {1, 2, 3}) EXPECT_TRUE(s.ColHidden(c));

    // 0 clears header and grid, but the buttons keep the state order's load gave them.
    w->setWorkMainID(0);
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("No."));
    EXPECT_TRUE(w->lblModel->text().isEmpty());
    EXPECT_EQ(s.MaxRows(), 0);
    EXPECT_TRUE(enabled(*w, "cmdEdit"));   // buttons keep their state

    // At 30 the same button offers rework.
    s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus=30 Where ID=?"), {qv::Variant(order)});
    w->setWorkMainID(order);
    EXPECT_EQ(w->cmdFinish->Caption(), QStringLiteral("返工(&R)"));
}

// The pick list is opened for orders at statuses 20 and 30; cancelling leaves the window empty,
// and a picked id loads that order.
TEST_F(AssignWorker, OpenOffersOrdersInRepairOrFinishedAndShowsThePickedOne) {
    const int order = addOrder(QStringLiteral("RO2026120009"), 30);
    auto w = std::make_unique<frmAssignWorker>();
    qv::test::PickListScript picks;
    picks.cancel();
    w->cmdOpen_Click();
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryWorkMain"));
    EXPECT_EQ(picks.calls()[0].state, 20);
    EXPECT_EQ(picks.calls()[0].state1, 30);
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("No."));

    // The picked id is the only thing the window uses from the pick.
    picks.pick(QStringLiteral("ignored"), order);
    w->cmdOpen_Click();
    EXPECT_EQ(w->WorkMainID(), order);
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("RO2026120009"));
    EXPECT_EQ(w->cmdFinish->Caption(), QStringLiteral("返工(&R)"));
}

// Columns 4 to 9 describe the line and are merged over all rows of a line with two or more
// workers; columns 10 to 13 are per worker and never merged.
TEST_F(AssignWorker, MergesColumnsFourToNineOverTheRowsOfOneItem) {
    struct Case {
        std::vector<int> workersPerItem;   // 0: an item nobody works on (one row)
        std::vector<std::pair<int, int>> runs;   // first row, rows
    };
    const Case cases[] = {
        {{3, 1}, {{1, 3}}},
        {{1, 2, 1}, {{2, 2}}},
        {{2, 0, 2}, {{1, 2}, {4, 2}}},
        {{1, 1}, {}},
    };
    for (const Case& c : cases) {
        // Lines and assignments are emptied per case so row numbers start at 1 again.
        qv::test::EmptyTables(*s_db, {"tb_Work_Item", "tb_work_worker"});
        const int order = addOrder(QStringLiteral("RO2026120001"), 20);
        const int worker = addWorker(QStringLiteral("W"), QStringLiteral("王"));
        int serial = 0;
        for (int n : c.workersPerItem) {
            const int item = addItem(order, ++serial, QStringLiteral("C"), QStringLiteral("项目"), 8);
            for (int k = 0; k < n; ++k) assign(order, item, worker, 1);
        }
        const auto w = window(order);
        const auto& spans = w->spdAssign->model().spans();
        // Each run gives six spans, one per column from 4 to 9.
        ASSERT_EQ(spans.size(), c.runs.size() * 6) << c.workersPerItem.size();
        for (const auto& [first, rows] : c.runs) {
            for (int col = 4; col <= 9; ++col) {
                const auto span = w->spdAssign->model().spanAt(first, col);
                ASSERT_TRUE(span) << first << "," << col;
                EXPECT_EQ(span->row, first);
                EXPECT_EQ(span->rows, rows);
                EXPECT_EQ(span->cols, 1);
            }
            for (int col = 10; col <= 13; ++col) EXPECT_FALSE(w->spdAssign->model().spanAt(first, col));
        }
    }
}

// Completion needs the credited hours of the whole order to equal its hours to dispatch. Both
// totals are compared at four decimals, and a shortfall is refused with one notice.
TEST_F(AssignWorker, DispatchCompleteComparesTheOrdersTotalsToFourDecimals) {
    struct Case {
        const char* name;
        std::vector<double> toDispatch;
        std::vector<std::vector<double>> credited;   // per item
        bool complete;
    };
    // "short" misses by 0.0001, enough at four decimals. "surplus on another line" sums 3 + 5 = 8
    // against 4 + 4 = 8, so the totals are per order, not per line. No lines at all means 0
    // against 0.
    const Case cases[] = {
        {"no lines at all", {}, {}, true},
        {"equal", {8}, {{4, 4}}, true},
        {"short", {8}, {{4, 3.9999}}, false},
        {"surplus on another line", {4, 4}, {{3}, {5}}, true},
        // 0.1 + 0.2 is 0.30000000000000004 as doubles, above 0.3.
        {"equal in decimal only", {0.1, 0.2, 0.3}, {{0.3}, {0.3}}, true},
        {"equal in decimal only, other side", {0.3, 0.3}, {{0.1, 0.2}, {0.3}}, true},
        // Hours of a line no longer stored are no hours of the order.
        {"a deleted line's hours", {2}, {{1}, {1}}, false},
    };
    for (const Case& c : cases) {
        qv::test::EmptyTables(*s_db, {"tb_Work_Item", "tb_work_worker"});
        const int order = addOrder(QStringLiteral("RO1"), 20);
        const int worker = addWorker(QStringLiteral("W"), QStringLiteral("王"));
        std::vector<int> items;
        for (double h : c.toDispatch) items.push_back(addItem(order, 1, QStringLiteral("C"), QStringLiteral("I"), h));
        // A deleted line's hours stay in a row naming it, as an older build left them.
        if (c.credited.size() > items.size())
            s_db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_work_worker.work_item_ID → tb_Work_Item"));
        for (std::size_t i = 0; i < c.credited.size(); ++i)
            for (double h : c.credited[i]) assign(order, i < items.size() ? items[i] : 9999, worker, h);
        m_script.clear();
        // A complete order says nothing, an incomplete one gives exactly one notice.
        EXPECT_EQ(frmAssignWorker::IsDispatchComplete(order), c.complete) << c.name;
        if (c.complete) {
            EXPECT_TRUE(m_script.calls().empty()) << c.name;
        } else {
            ASSERT_EQ(m_script.calls().size(), 1u) << c.name;
            EXPECT_EQ(m_script.calls()[0].message,
                      QStringLiteral("该车辆维修工时项目尚未派工完成，请完成派工再进行竣工操作。"));
            EXPECT_EQ(m_script.calls()[0].style, 64);
        }
    }
}

// Completion, once confirmed, sets status 30 and stamps every line; rework, offered on the next
// load, sets status 20 and clears the stamps.
TEST_F(AssignWorker, CompletionMovesTo30AndStampsEveryLineReworkGoesBack) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int worker = addWorker(QStringLiteral("W"), QStringLiteral("王"));
    assign(order, addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 2), worker, 2);
    assign(order, addItem(order, 2, QStringLiteral("B"), QStringLiteral("乙"), 1), worker, 1);
    const auto w = window(order);

    m_script.answer(7);   // No: nothing changes
    w->cmdFinish_Click();
    EXPECT_EQ(status(order), QStringLiteral("20"));
    EXPECT_EQ(finished(order), QStringLiteral("-,-"));
    EXPECT_TRUE(enabled(*w, "cmdFinish"));

    m_script.clear();
    m_script.answer(6);
    // Answer 6 confirms: status 30, both lines stamped, every command off except print.
    w->cmdFinish_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定该车辆维修竣工完成。"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(status(order), QStringLiteral("30"));
    EXPECT_EQ(finished(order), QStringLiteral("2026-12-12,2026-12-12"));
    for (const char* b : {"cmdFinish", "cmdEdit", "cmdDelete"}) EXPECT_FALSE(enabled(*w, b)) << b;
    EXPECT_TRUE(enabled(*w, "cmdPrint"));
    // The caption stays on completion until the order is loaded again.
    EXPECT_EQ(w->cmdFinish->Caption(), QStringLiteral("竣工(&F)"));

    w->setWorkMainID(order);   // shown again: rework is offered
    EXPECT_EQ(w->cmdFinish->Caption(), QStringLiteral("返工(&R)"));
    m_script.clear();
    m_script.answer(6);
    // Rework returns to 20 and clears every stamp; completion stays off for this load.
    w->cmdFinish_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定该车辆返工维修。"));
    EXPECT_EQ(status(order), QStringLiteral("20"));
    EXPECT_EQ(finished(order), QStringLiteral("-,-"));
    EXPECT_FALSE(enabled(*w, "cmdFinish"));
}

// Refusals change nothing: 1.5 of 2 hours dispatched gives only the notice, and at status 40 the
// button does nothing at all.
TEST_F(AssignWorker, RefusalsChangeNothing) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int worker = addWorker(QStringLiteral("W"), QStringLiteral("王"));
    assign(order, addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 2), worker, 1.5);
    auto w = window(order);

    // Not fully dispatched: the message, no question.
    w->cmdFinish_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(status(order), QStringLiteral("20"));
    EXPECT_EQ(finished(order), QStringLiteral("-"));
    EXPECT_TRUE(enabled(*w, "cmdFinish"));

    // Any other status: nothing at all.
    // Settled elsewhere; the settlement written with it is not what this test reads.
    s_db->execBreaking({QStringLiteral("已结算委托书无结算单")}, QStringLiteral("Update tb_Work_Main Set intStatus=40 Where ID=?"),
                       {qv::Variant(order)});
    w->setWorkMainID(order);
    m_script.clear();
    // Status 40 is neither 20 nor 30: no message, no change.
    w->cmdFinish_Click();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(status(order), QStringLiteral("40"));
}

// The window read 30 and offers rework. The status is then moved to 40 elsewhere, and the next
// press must notice this before it asks anything.
TEST_F(AssignWorker, AnOrderSettledAfterItWasShownIsNeverSentBack) {
    const int order = addOrder(QStringLiteral("RO1"), 30);
    s_db->exec(QStringLiteral("Update tb_Work_Item Set dtmFinsTime='2026-12-10'"));
    addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 0);
    // Stamps the line just added, so the settled order keeps its finish date.
    s_db->exec(QStringLiteral("Update tb_Work_Item Set dtmFinsTime='2026-12-10'"));
    const auto w = window(order);
    // Settled elsewhere; the settlement written with it is not what this test reads.
    s_db->execBreaking({QStringLiteral("已结算委托书无结算单")}, QStringLiteral("Update tb_Work_Main Set intStatus=40 Where ID=?"),
                       {qv::Variant(order)});

    // Said before any question: rework is not asked about.
    m_script.answer(6);
    // The queued 6 goes unused: the stored status is checked first, and only the notice comes up.
    w->cmdFinish_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message,
              QStringLiteral("该单据的状态已改为“结算”，本窗口中的内容是在此之前读取的。窗口现在显示保存的记录。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(status(order), QStringLiteral("40"));
    EXPECT_EQ(finished(order), QStringLiteral("2026-12-10"));
    // Shown again as it stands: settled, neither completion nor rework nor
    // the workers' hours are left.
    for (const char* b : {"cmdFinish", "cmdEdit", "cmdDelete"}) EXPECT_FALSE(enabled(*w, b)) << b;
    EXPECT_TRUE(enabled(*w, "cmdPrint"));
}

// Status change and date stamps run as one unit: a refused stamp leaves status and stamps as they
// were and says so.
TEST_F(AssignWorker, AFailingDateStampCancelsTheStatusChangeToo) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 0);
    const auto w = window(order);
    // Every update of tb_Work_Item fails.
    refuse(QStringLiteral("Update"), QStringLiteral("tb_Work_Item"), QStringLiteral("1=1"));
    m_script.answer(6);
    w->cmdFinish_Click();
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("竣工操作失败。"));
    EXPECT_EQ(status(order), QStringLiteral("20"));
    EXPECT_EQ(finished(order), QStringLiteral("-"));
}

// Delete removes only the assignment on the active row, after a question; No keeps both.
TEST_F(AssignWorker, DeleteRemovesTheActiveRowsAssignmentAfterItsQuestion) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int item = addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 4);
    const int first = assign(order, item, addWorker(QStringLiteral("W1"), QStringLiteral("王")), 2);
    const int second = assign(order, item, addWorker(QStringLiteral("W2"), QStringLiteral("李")), 2);
    const auto w = window(order);
    // Column 1 holds the assignment id.
    const int row = w->Spread().FindInCol(1, qv::Variant(QString::number(second)));
    ASSERT_GT(row, 0);
    w->Spread().GotoRow(row);

    m_script.answer(7);
    w->cmdDelete_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("您是否要删除该派工信息?"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("删除提示"));
    EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_work_worker")).toText(), QStringLiteral("2"));

    // Only the second assignment goes, and the line keeps a single row with the first worker.
    m_script.answer(6);
    w->cmdDelete_Click();
    EXPECT_EQ(value(QStringLiteral("Select group_concat(ID) From tb_work_worker")).toText(), QString::number(first));
    EXPECT_EQ(w->Spread().MaxRows(), 1);
}

// A double-click or 修改 opens the editor on the active row's line. The grid reloads after a save
// and not after a cancel.
TEST_F(AssignWorker, EditorOpensOnTheActiveRowsLineAndTheGridReloadsOnlyWhenNotCancelled) {
    const int order = addOrder(QStringLiteral("RO2026120003"), 20);
    addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 4);
    const int item = addItem(order, 2, QStringLiteral("B"), QStringLiteral("乙"), 4);
    const auto w = window(order);
    w->Spread().GotoRow(2);

    QString caption;
    int shownItem = 0;
    bool cancel = true;
    // The hook stands in for the modal show. It records caption and line, adds a worker to the
    // line behind the window's back, then cancels or saves.
    frmAssignWorker::SetEditorShow([&](frmAssignEdit& editor) {
        caption = editor.captionLabel()->text();
        shownItem = editor.itemID();
        // Meanwhile the line gets a worker; the window shows it only after a save.
        assign(order, item, addWorker(QStringLiteral("W%1").arg(cancel), QStringLiteral("王")), 1);
        if (cancel) editor.cmdCancel_Click();
        else editor.cmdSave_Click();
    });
    // Column first, then row: column 6, row 2.
    w->spdAssign_DblClick(6, 2);
    EXPECT_EQ(caption, QStringLiteral("正在给 RO2026120003 编辑派工项目"));
    EXPECT_EQ(shownItem, item);
    // Cancelled, so the grid keeps its two rows although a worker was stored meanwhile.
    EXPECT_EQ(w->Spread().MaxRows(), 2);

    // The worker given meanwhile is shown first, in one box; the next 修改
    // opens the editor.
    cancel = false;
    m_script.clear();
    // The lines are checked first: the worker added meanwhile is reported in one message and
    // shown, and no editor opens.
    w->cmdEdit_Click();
    EXPECT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(w->Spread().GetText(2, 10), QStringLiteral("王"));
    // This time the editor opens and saves, which adds another worker, and the reload shows three
    // rows.
    w->cmdEdit_Click();
    EXPECT_EQ(w->Spread().MaxRows(), 3);

    // Header row, or while editing is off: nothing opens.
    shownItem = 0;
    // Row 0 is the header row.
    w->spdAssign_DblClick(6, 0);
    w->cmdEdit->setEnabled(false);
    w->spdAssign_DblClick(6, 2);
    EXPECT_EQ(shownItem, 0);
}

// The lines shown are compared with the stored ones at every command: one
// deleted elsewhere (with its workers, as the reception deletes it) is
// said, the stored lines shown, and the command does nothing.
TEST_F(AssignWorker, ACommandOnLinesChangedElsewhereShowsTheStoredLinesFirst) {
    const struct {
        const char* label;
        void (frmAssignWorker::*command)();
        const char* elsewhere;
    } cases[] = {
        {"修改 on the deleted line", &frmAssignWorker::cmdEdit_Click,
         "Delete From tb_work_worker Where work_item_ID=?;Delete From tb_Work_Item Where ID=?"},
        {"删除 on the deleted line's worker", &frmAssignWorker::cmdDelete_Click,
         "Delete From tb_work_worker Where work_item_ID=?;Delete From tb_Work_Item Where ID=?"},
        {"竣工 with the deleted line's hours gone", &frmAssignWorker::cmdFinish_Click,
         "Delete From tb_work_worker Where work_item_ID=?;Delete From tb_Work_Item Where ID=?"},
        {"竣工 with another worker on the line", &frmAssignWorker::cmdFinish_Click,
         "Insert Into tb_work_worker(lngWorkMainId,work_item_ID,strWkrCode,strWkrName,dblGetTime) "
         "Select work_main_ID,ID,'W02','李师傅',1 From tb_Work_Item Where ID=?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qv::test::EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker"});
        const int order = addOrder(QStringLiteral("RO2026120004"), 20);
        const int worker = addWorker(QStringLiteral("W01"), QStringLiteral("王师傅"));
        assign(order, addItem(order, 1, QStringLiteral("X01"), QStringLiteral("更换机油"), 1.5), worker, 1.5);
        const int second = addItem(order, 2, QStringLiteral("X02"), QStringLiteral("四轮定位"), 3.1);
        assign(order, second, worker, 3.1);
        const auto w = window(order);
        w->Spread().GotoRow(2);
        // The steps run together, each with the second line's id as its parameter; each must
        // succeed.
        s_db->together([&] {
            for (const QString& step : QString::fromUtf8(c.elsewhere).split(u';'))
                ASSERT_GE(s_db->exec(step, {qv::Variant(second)}), 0);
        });
        // Count and hours as stored after the outside change, so the check afterwards can show the
        // command changed none of it.
        const QString stored = value(QStringLiteral("Select count(*)||'/'||ifnull(group_concat(dblGetTime),'') From "
                                                    "tb_work_worker"))
                                   .toText();
        // The view gives the number of rows the reloaded grid should have.
        const int rows = value(QStringLiteral("Select count(*) From view_assiWork Where work_main_ID=?"),
                               {qv::Variant(order)})
                             .toLong();
        bool opened = false;
        frmAssignWorker::SetEditorShow([&](frmAssignEdit& editor) {
            opened = true;
            editor.cmdCancel_Click();
        });
        m_script.clear();
        // Two Yes answers are queued so any question would be answered and the command would go
        // on; the single-message check shows none was asked.
        m_script.answer(6).answer(6);
        (w.get()->*c.command)();
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        EXPECT_EQ(m_script.calls()[0].message,
                  QStringLiteral("该委托书的维修项目已被其他操作员或程序修改，本窗口中的内容是在此之前读取的。"
                                 "窗口现在显示保存的记录。"));
        EXPECT_EQ(m_script.calls()[0].style, 64);
        EXPECT_FALSE(opened);
        EXPECT_EQ(status(order), QStringLiteral("20"));
        EXPECT_EQ(value(QStringLiteral("Select count(*)||'/'||ifnull(group_concat(dblGetTime),'') From tb_work_worker"))
                      .toText(),
                  stored);
        // The grid now shows the stored lines.
        EXPECT_EQ(w->Spread().MaxRows(), rows);
        // Status is still 20, so the commands stay on.
        for (const char* b : {"cmdFinish", "cmdEdit", "cmdDelete"}) EXPECT_TRUE(enabled(*w, b)) << b;
    }
}

// With no printer, preparing the dialog fails with one notice and 打印 gives the same notice and
// opens nothing: two calls in all.
TEST_F(AssignWorker, WithoutAPrinterTheNoticeAndNoSheetDialog) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    assign(order, addItem(order, 1, QStringLiteral("A"), QStringLiteral("甲"), 4),
           addWorker(QStringLiteral("W1"), QStringLiteral("王")), 4);
    const auto w = window(order);
    qv::test::PrinterScript none(false);
    // The dialog pointer is empty.
    EXPECT_FALSE(w->PreparePrintDialog());
    w->cmdPrint_Click();   // nothing opens: a modal dialog would wait here
    ASSERT_EQ(m_script.calls().size(), 2u);
    for (const auto& call : m_script.calls()) {
        EXPECT_EQ(call.message, QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。"));
        EXPECT_EQ(call.style, 64);
    }
}

// Three workers with 10, 20 and 30 items on the job 打印 prepares (A4
// landscape and the job's margins, 38 lines of 300 twips): every row and
// every footer is drawn inside the printable height, a sheet that does not
// fit starts a new page.
TEST_F(AssignWorker, EveryDispatchRowAndFooterOnThePagesOfThePreparedJob) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int rows[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        const int worker = addWorker(QStringLiteral("W%1").arg(i + 1), QStringLiteral("工人%1").arg(i + 1));
        // Serials 100*i + k keep each worker's lines apart.
        for (int k = 1; k <= rows[i]; ++k)
            assign(order, addItem(order, 100 * i + k, QStringLiteral("C%1").arg(k), QStringLiteral("%1号项目%2").arg(i + 1).arg(k), 1),
                   worker, 1);
    }
    const auto w = window(order);
    const auto dialog = w->PreparePrintDialog();
    ASSERT_TRUE(dialog);
    QPrinter& job = dialog->PrintJob();
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::A4);
    // Worker i on row i, whatever order the list came in.
    clsSpread& list = dialog->Spread();
    ASSERT_EQ(list.MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        list.SetText(r, 1, value(QStringLiteral("Select ID From tb_dict_worker Where strCode=?"),
                                 {qv::Variant(QStringLiteral("W%1").arg(r))}).toText());
    dialog->cmdSelectAll_Click();

    RecordingSurface s;
    // The recording surface takes the job's printable height, 38 lines of 300 twips.
    s.height = workshop::PrinterSheetSurface(job).PageHeight();
    EXPECT_EQ(s.height / 300, 38);
    ASSERT_TRUE(dialog->PrintSheets(s));
    EXPECT_EQ(s.page, 3);
    // A text's y lies 60 below its line's top, so t.y - 60 + 300 is where its line ends; that must
    // not pass the page.
    for (const auto& t : s.texts) EXPECT_LE(t.y - 60 + 300, s.height) << t.text.toStdString();
    for (const auto& l : s.lines) EXPECT_LE(std::max(l.y1, l.y2), s.height);
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k <= rows[i]; ++k)
            EXPECT_TRUE(s.find(QStringLiteral("%1号项目%2").arg(i + 1).arg(k))) << i + 1 << "/" << k;
    const auto footers = s.all(QStringLiteral("制单员：") + gstrUserName);
    ASSERT_EQ(footers.size(), 3u);
    // Sheet 1 on lines 2..18; sheet 2 (20 + 7 + 20 > 38) on lines 1..27 of
    // page 2; sheet 3 on lines 1..37 of page 3.
    const int pages[] = {1, 2, 3};
    const int footerLines[] = {18, 27, 37};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(footers[std::size_t(i)]->page, pages[i]);
        EXPECT_EQ(footers[std::size_t(i)]->y, 300 * footerLines[i] + 60);
    }

    // The same run through the print job, kept for review.
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    // The PDF goes to the artefact directory, created first in case it does not exist.
    job.setOutputFileName(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("dispatch-10-20-30.pdf")));
    workshop::PrinterSheetSurface printer(job);
    // The same sheets through the real printer surface must succeed as well.
    EXPECT_TRUE(dialog->PrintSheets(printer));
}

TEST_F(AssignWorker, TheDispatcherOpensOneEmptyChildAndBringsItBack) {
    // Main settings are set before the MDI frame exists.
    SetMain(QStringLiteral("bIsHavRight=0"));
    auto mdi = std::make_unique<shell::frmMDI>();
    mdi->show();
    const auto open = [&] {
        QList<frmAssignWorker*> found;
        for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList())
            if (auto* w = qobject_cast<frmAssignWorker*>(sub->widget())) found << w;
        return found;
    };
    // Opening by name gives one child with no order and its Tag set to the form name; a second
    // request does not add a child.
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmAssignWorker"));
    ASSERT_EQ(open().size(), 1);
    frmAssignWorker* w = open().first();
    EXPECT_EQ(w->WorkMainID(), 0);
    EXPECT_EQ(w->WorkNumb(), QStringLiteral("No."));
    EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("frmAssignWorker"));
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmAssignWorker"));
    EXPECT_EQ(open().size(), 1);
    // 关闭 takes the workspace frame along.
    const int frames = mdi->Workspace()->subWindowList().size();
    open().first()->cmdClose_Click();
    // Closing frees the frame with a deferred delete, which is flushed here so the count can drop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->Workspace()->subWindowList().size(), frames - 1);
    // Remaining frames are deleted before the MDI window goes.
    for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList()) delete sub;
}

// The header holds a 12-character number, the reception's date and time, a
// 17-character VIN and a mobile number whole, a long make and model
// readable, captions and values apart; a wider window widens both header
// frames.
TEST_F(AssignWorker, HeaderHoldsItsTextsWholeAndGrowsWithTheWindow) {
    const int order = addOrder(QStringLiteral("RO2026120007"), 20);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strVin='LJD6END3PMK0ZESAY',strMake='一汽大众',"
                              "strModel='迈腾 2.0T 手自一体 豪华型',strPhone='13812345678' Where ID=?"),
               {qv::Variant(order)});
    auto w = window(order);
    w->show();
    ASSERT_EQ(w->lblVin->text(), QStringLiteral("LJD6END3PMK0ZESAY"));
    // The reception frame at its first width.
    qv::test::ExpectHeaderFits(w->fraAccept);
    qv::test::ExpectHeaderFits(w->fraAuto, {w->lblModel});

    // A make and model of 25 characters: at reading size, from its first
    // character and whole in its tooltip, clear of "年款：".
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strMake='东风日产',strModel='奇骏 2.5L CVT 四驱至尊版XLT' Where ID=?"),
               {qv::Variant(order)});
    // Reloading fills the header with the 25-character make and model.
    w->setWorkMainID(order);
    ASSERT_EQ(w->lblModel->text(), QStringLiteral("东风日产奇骏 2.5L CVT 四驱至尊版XLT"));
    qv::test::ExpectHeaderFits(w->fraAuto, {w->lblModel});
    // Drawn, it ends on a whole character inside its box: no glyph cut
    // through at the box's edge, right against "年款：".
    {
        // The rightmost pixel with gray below 160 counts as ink. It must lie past half the label's
        // width and at least 2 pixels short of its right edge.
        const QImage drawn = w->lblModel->grab().toImage();
        int inkRight = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qGray(drawn.pixel(x, y)) < 160) inkRight = std::max(inkRight, x);
        EXPECT_GT(inkRight, drawn.width() / 2);
        EXPECT_LT(inkRight, drawn.width() - 2);
    }
    // Back to the shorter values before the resize.
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strMake='一汽大众',strModel='迈腾 2.0T 手自一体 豪华型' Where ID=?"),
               {qv::Variant(order)});
    w->setWorkMainID(order);

    const int acceptWidth = w->fraAccept->width(), autoWidth = w->fraAuto->width();
    // 400 more pixels: each frame gains at least 190, and the reception frame still ends left of
    // the vehicle frame.
    w->resize(w->width() + 400, w->height());
    EXPECT_GE(w->fraAccept->width(), acceptWidth + 190);
    EXPECT_GE(w->fraAuto->width(), autoWidth + 190);
    EXPECT_LT(w->fraAccept->geometry().right(), w->fraAuto->geometry().left());
    qv::test::ExpectHeaderFits(w->fraAccept);
    qv::test::ExpectHeaderFits(w->fraAuto, {w->lblModel});
}

// The window opens as the shell's renderer opens it: number "No.", the title drawn at the right. A
// resize stretches the grid, the vehicle frame and the bar to the new size.
TEST_F(AssignWorker, DrawsAsItOpensAndStretchesWithTheWindow) {
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmAssignWorker"), QString());
    // The renderer returns a plain widget; the cast checks it is the dispatch window.
    auto* w = dynamic_cast<frmAssignWorker*>(window.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblWorkNumb->text(), QStringLiteral("No."));
    // The title is drawn at the right: its place in the picture is not one plain colour.
    const QImage image = window->grab().toImage();
    const QRect title = w->lblTitle->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    EXPECT_GT(title.left(), image.width() / 2);
    QSet<QRgb> colours;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
    // More than four distinct colours in the title's area means text was drawn there, not a flat
    // fill.
    EXPECT_GT(colours.size(), 4);

    // Wider and taller: grid and vehicle frame end 300 twips (20 px) before the
    // right edge, the grid runs down to the bar, the bar sits two heights above the bottom.
    w->resize(1000, 700);
    EXPECT_EQ(w->spdAssign->geometry().right() + 1, 1000 - 20);
    EXPECT_EQ(w->fraAuto->geometry().right() + 1, 1000 - 20);
    EXPECT_EQ(w->spdAssign->geometry().bottom() + 1, w->fraBar->geometry().top());
    EXPECT_EQ(w->fraBar->geometry().top(), 700 - 2 * w->fraBar->height());
    // The title starts two of its own widths before the right edge: at 1000 - 2 × its width.
    EXPECT_EQ(w->lblTitle->geometry().left(), 1000 - 2 * w->lblTitle->width());
}

} // namespace
