// The worker assignment editor, offscreen with scripted answers: the line
// and its workers, the worker code, the dates, removing rows, the hours
// check and the save as one unit of work, another line, leaving.

#include "tests/workshop/DispatchFixture.h"

#include "controls/proxies/uComboBoxProxy.h"
#include "grid/SpreadCodes.h"
#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "platform/db/DbError.h"
#include "workshop/frmAssignEdit.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using workshop::frmAssignEdit;

namespace {

// Fixture shared by the editor tests: one order at status 20 with two lines (8 and 3 hours) and
// three workers, W1 to W3, all created before each test body runs.
class AssignEdit : public qv::test::DispatchTest {
protected:
    // The ids are kept in fields so tests can compare hidden grid cells and stored rows with them;
    // the order comes first because every line and assignment names it.
    void SetUp() override {
        DispatchTest::SetUp();
        order = addOrder(QStringLiteral("RO1"), 20);
        item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 8);
        other = addItem(order, 2, QStringLiteral("BY02"), QStringLiteral("四轮定位"), 3);
        w1 = addWorker(QStringLiteral("W1"), QStringLiteral("王师傅"));
        w2 = addWorker(QStringLiteral("W2"), QStringLiteral("李师傅"));
        w3 = addWorker(QStringLiteral("W3"), QStringLiteral("赵师傅"));
    }
    // Order and line are set before Form_Load, since loading reads both to fill the line list, the
    // hour labels and the grid; showing it gives the visibility and focus checks something real to
    // test. A line id that is not in the order leaves the line list unselected.
    std::unique_ptr<frmAssignEdit> editor(int line) {
        auto e = std::make_unique<frmAssignEdit>();
        e->setWorkMainID(order);
        e->setItemID(line);
        e->Form_Load();
        e->show();
        return e;
    }
    // Every test reaches the grid through the editor's face object, the same one the editor itself
    // edits.
    static clsSpread& grid(frmAssignEdit& e) { return e.WorkerFace().clsSpread(); }
    // The user's edit of a cell: the new text, then the grid's Change.
    static void type(frmAssignEdit& e, int row, int col, const QString& text) {
        // Column 4 takes a worker code and column 7 the hours in the tests below; the text goes in
        // first so the Change handler reads the new value.
        grid(e).SetText(row, col, text);
        // Change carries column before row, the reverse of SetText; emitting it is what makes the
        // editor look up the worker or check the row.
        emit e.spdWorker->Change(col, row);
    }
    // Stored assignments as code:hours:serial, sorted by code and joined by spaces: W1 with 4
    // hours on serial 1 reads "W1:4:1". %g drops trailing zeros, so 4.0 reads 4 and 1.5 stays 1.5.
    // An empty table gives an empty string.
    static QString workers() {
        return value(QStringLiteral("Select group_concat(strWkrCode || ':' || printf('%g', dblGetTime) || ':' || lngSerial, ' ') From "
                                    "(Select * From tb_work_worker Order By strWkrCode)"))
            .toTextOrEmpty();
    }

    // Zero until SetUp replaces them with the created ids.
    int order = 0, item = 0, other = 0, w1 = 0, w2 = 0, w3 = 0;
};

// The grid opens on the chosen line: one stored worker, then the blank row at the bottom for
// typing a new one.
TEST_F(AssignEdit, ShowsTheChosenLineWithItsWorkersAndAnEmptyRow) {
    // The stored stamp carries a time, but column 6 shows only its date part.
    assign(order, item, w1, 4, QStringLiteral("2026-12-02 08:15:00"));
    const auto e = editor(item);
    EXPECT_EQ(e->cboItem->Text(), QStringLiteral("更换机油"));
    // Both lines of the order are offered in the list, whichever one the editor opened on.
    EXPECT_EQ(e->cboItem->ListCount(), 2);
    EXPECT_EQ(e->lblBaseTime->text(), QStringLiteral("8"));
    EXPECT_EQ(e->lblAddTime->text(), QStringLiteral("0.5"));
    EXPECT_EQ(e->lblAssiTime->text(), QStringLiteral("8"));
    clsSpread& s = grid(*e);
    // One stored row plus the blank bottom row.
    ASSERT_EQ(s.MaxRows(), 2);
    EXPECT_EQ(s.GetText(1, 4), QStringLiteral("W1"));
    EXPECT_EQ(s.GetText(1, 5), QStringLiteral("王师傅"));
    EXPECT_EQ(s.GetText(1, 6), QStringLiteral("2026-12-02"));
    EXPECT_TRUE(s.GetText(2, 4).isEmpty());
    // Columns 1 to 3 stay hidden; column 3 holds the worker's id, as the next test reads it.
    for (int c : {1, 2, 3}) EXPECT_TRUE(s.ColHidden(c));

    // Another line: its hours and workers, without a question.
    assign(order, other, w2, 1);
    // Index 1 is the second line. Choosing it reloads labels and grid for that line, and itemID
    // follows the list.
    e->cboItem->setListIndex(1);
    EXPECT_EQ(e->itemID(), other);
    EXPECT_EQ(e->lblAssiTime->text(), QStringLiteral("3"));
    EXPECT_EQ(s.GetText(1, 4), QStringLiteral("W2"));
    EXPECT_TRUE(m_script.calls().empty());
}

// A code in column 4 is looked up. A known, unlisted worker fills the row; an unknown code or a
// worker already in another row is refused with one notice.
TEST_F(AssignEdit, AWorkerCodeFillsTheRowOrSaysWhyNot) {
    assign(order, item, w1, 4);
    const auto e = editor(item);
    clsSpread& s = grid(*e);

    // W2 is known and not yet listed: name, hidden id and both date columns are filled, hours stay
    // empty, and the cursor moves to the hours column so they can be typed next.
    type(*e, 2, 4, QStringLiteral("W2"));
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(s.GetText(2, 5), QStringLiteral("李师傅"));
    EXPECT_EQ(s.GetText(2, 3), QString::number(w2));
    EXPECT_EQ(s.GetText(2, 6), QStringLiteral("2026-12-12"));
    EXPECT_EQ(s.GetText(2, 8), QStringLiteral("2026-12-12"));
    EXPECT_TRUE(s.GetText(2, 7).isEmpty());
    EXPECT_EQ(s.NowRow(), 2);
    EXPECT_EQ(s.NowCol(), 7);

    // Dates already there stay.
    s.SetText(1, 6, QStringLiteral("2026-11-30"));
    type(*e, 1, 4, QStringLiteral("W1"));   // its own code again: accepted
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(s.GetText(1, 6), QStringLiteral("2026-11-30"));

    // Unknown: the code stays, nobody's id or name.
    type(*e, 2, 4, QStringLiteral("NOBODY"));
    // One notice, style 64, the same style every plain notice in these tests uses.
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("未找到匹配数据。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(s.GetText(2, 4), QStringLiteral("NOBODY"));
    EXPECT_TRUE(s.GetText(2, 5).isEmpty());
    EXPECT_TRUE(s.GetText(2, 3).isEmpty());

    // Listed already in another row: the code goes too, the cursor comes back.
    m_script.clear();
    // Row 2 first gets a valid W2, so the duplicate W1 is checked against a filled row, not an
    // empty one.
    type(*e, 2, 4, QStringLiteral("W2"));
    type(*e, 2, 4, QStringLiteral("W1"));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("该工人已经派工，您可以修改他的所得工时数。"));
    EXPECT_TRUE(s.GetText(2, 4).isEmpty());
    EXPECT_TRUE(s.GetText(2, 5).isEmpty());
    EXPECT_TRUE(s.GetText(2, 3).isEmpty());
    // Code, name and id are cleared and the cursor returns to the code column for another try.
    EXPECT_EQ(s.NowCol(), 4);

    // Without a name the controller's must-fill check refuses the save.
    m_script.clear();
    // Row 2 now has neither code nor name.
    e->cmdSave_Click();
    ASSERT_FALSE(m_script.calls().empty());
    EXPECT_TRUE(m_script.calls()[0].message.contains(QStringLiteral("工人名称")));
    // The refused save leaves the stored row as it was and the editor open.
    EXPECT_EQ(workers(), QStringLiteral("W1:4:1"));
    EXPECT_TRUE(e->isVisible());
}

// Column 6 is the dispatch date and column 8 the finish date. Entering one turns it into a date
// cell with bounds; leaving it turns it back into a plain edit cell that holds the date as text.
TEST_F(AssignEdit, DateCellsTakeTheirLimitsAndLeaveAsPlainDates) {
    assign(order, item, w1, 4, QStringLiteral("2026-12-02"));
    const auto e = editor(item);
    clsSpread& s = grid(*e);
    const grid::SpreadModel& model = e->spdWorker->model();
    bool cancel = false;
    // LeaveCell takes the old column and row, then the new ones: moving from column 4 into column
    // 6 on row 1.
    e->m_cWorkerFace_LeaveCell(4, 1, 6, 1, cancel);
    // On entry the cell takes a range from 1990-01-01 to 9999-12-31.
    EXPECT_EQ(model.style(1, 6).cellType, grid::CellTypeDate);
    EXPECT_EQ(model.style(1, 6).dateMin, QDate(1990, 1, 1));
    EXPECT_EQ(model.style(1, 6).dateMax, QDate(9999, 12, 31));
    // Moving on from column 6 to column 8.
    e->m_cWorkerFace_LeaveCell(6, 1, 8, 1, cancel);
    EXPECT_EQ(model.style(1, 6).cellType, grid::CellTypeEdit);
    EXPECT_EQ(s.GetText(1, 6), QStringLiteral("2026-12-02"));
    EXPECT_EQ(model.style(1, 8).cellType, grid::CellTypeDate);
    EXPECT_EQ(model.style(1, 8).dateMin, QDate(2026, 12, 2));   // never before the dispatch date
}

// The save adds up the hours in column 7 and refuses when the total is above the line's hours to
// dispatch. A refused save stores nothing at all.
TEST_F(AssignEdit, TheSaveRefusesMoreCreditedHoursThanTheLineHas) {
    struct Case {
        const char* name;
        double toDispatch;
        std::vector<const char*> hours;   // W1, W2, ... typed into new rows
        bool saved;
    };
    // "decimal sum equal" checks that 0.1 + 0.2 against 0.3 is not refused over binary rounding;
    // "empty hours count 0" checks that 8 + nothing on 8 passes.
    const Case cases[] = {
        {"equal", 8, {"4", "4"}, true},
        {"above", 8, {"4", "4.5"}, false},
        {"decimal sum equal", 0.3, {"0.1", "0.2"}, true},
        {"empty hours count 0", 8, {"8", ""}, true},
    };
    for (const Case& c : cases) {
        // Each case starts with no assignments and sets the line's hours directly, so the earlier
        // cases leave nothing behind.
        s_db->exec(QStringLiteral("Delete From tb_work_worker"));
        s_db->exec(QStringLiteral("Update tb_Work_Item Set dblAssiTime=? Where ID=?"),
                   {qv::Variant(c.toDispatch), qv::Variant(item)});
        m_script.clear();
        const auto e = editor(item);
        int row = 0;
        // Row n gets worker Wn; an empty hours string leaves column 7 untouched.
        for (const char* h : c.hours) {
            ++row;
            type(*e, row, 4, QStringLiteral("W%1").arg(row));
            if (*h) type(*e, row, 7, QString::fromUtf8(h));
        }
        e->cmdSave_Click();
        EXPECT_EQ(e->result() == QDialog::Accepted, c.saved) << c.name;
        // A saved case stores one row per typed worker; a refused case stores none.
        EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_work_worker")).toText(),
                  c.saved ? QString::number(c.hours.size()) : QStringLiteral("0"))
            << c.name;
        if (!c.saved) {
            ASSERT_EQ(m_script.calls().size(), 1u) << c.name;
            EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("您所分配的总工时大于该项目的派工工时，请检查！"));
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
        }
    }

    // An existing row counts once, with its new hours: 4 + 4 on 8, one raised to 5.
    s_db->exec(QStringLiteral("Delete From tb_work_worker"));
    s_db->exec(QStringLiteral("Update tb_Work_Item Set dblAssiTime=8 Where ID=?"), {qv::Variant(item)});
    assign(order, item, w1, 4);
    assign(order, item, w2, 4);
    m_script.clear();
    const auto e = editor(item);
    // Row 1 is W1: 5 + 4 = 9 against 8, so the save is refused and both stored rows keep 4.
    type(*e, 1, 7, QStringLiteral("5"));
    e->cmdSave_Click();
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(workers(), QStringLiteral("W1:4:1 W2:4:1"));
}

// W1 1.2 + W2 0.8 typed on a line of 2 h while another copy lowers the
// line's hours to 1.5: the save compares the line it credits as stored,
// stores nothing, says so once and shows the stored line under the typed
// rows; the next save then meets the hours check.
TEST_F(AssignEdit, TheSaveComparesTheLineItCreditsAsStored) {
    s_db->exec(QStringLiteral("Update tb_Work_Item Set dblAssiTime=2 Where ID=?"), {qv::Variant(item)});
    const auto e = editor(item);
    type(*e, 1, 4, QStringLiteral("W1"));
    type(*e, 1, 7, QStringLiteral("1.2"));
    type(*e, 2, 4, QStringLiteral("W2"));
    type(*e, 2, 7, QStringLiteral("0.8"));
    // The line drops to 1.5 after the rows were typed. The typed 1.2 + 0.8 = 2 would fit the 2
    // that was read, but not the stored 1.5.
    s_db->exec(QStringLiteral("Update tb_Work_Item Set dblAssiTime=1.5 Where ID=?"), {qv::Variant(item)});
    m_script.clear();
    // The stale line is reported, not the hours: one message, nothing stored.
    e->cmdSave_Click();
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(workers(), QString());
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message,
              QStringLiteral("该记录已被其他操作员或程序修改，本窗口中的内容是在此之前读取的，没有保存。"));
    // The labels reload from the store while the typed rows stay, shown with two decimals.
    EXPECT_EQ(e->lblAssiTime->text(), QStringLiteral("1.5"));
    EXPECT_EQ(grid(*e).GetText(2, 7), QStringLiteral("0.80"));

    // The next press, once the told save has ended.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    m_script.clear();
    // Now 2 is compared with the 1.5 that was shown and the hours message follows.
    e->cmdSave_Click();
    EXPECT_EQ(workers(), QString());
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("您所分配的总工时大于该项目的派工工时，请检查！"));
}

// One save applies all three kinds of change: W1 removed with the Delete key, W2's hours changed,
// W3 added.
TEST_F(AssignEdit, SaveInsertsUpdatesAndDeletesThenCloses) {
    assign(order, item, w1, 2);
    assign(order, item, w2, 2);
    const auto e = editor(item);
    clsSpread& s = grid(*e);
    s.GotoRow(1);
    int del = 46;
    emit e->spdWorker->KeyDown(del, 0);   // the Delete key: W1 leaves, no question
    EXPECT_TRUE(m_script.calls().empty());
    // With W1 gone, W2 moves up to row 1.
    ASSERT_EQ(s.GetText(1, 4), QStringLiteral("W2"));
    type(*e, 1, 7, QStringLiteral("3"));
    type(*e, 2, 4, QStringLiteral("W3"));
    type(*e, 2, 7, QStringLiteral("1.5"));
    s.GotoRow(3);
    // Row 3 is the blank bottom row; removing it is refused silently and the three rows stay.
    e->cmdDelRow_Click();   // the empty bottom row cannot go
    EXPECT_EQ(s.MaxRows(), 3);

    e->cmdSave_Click();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_FALSE(e->IsCancel());
    // W1's stored row is deleted, W2 is updated to 3 hours on serial 1, and W3 is inserted with
    // serial 2.
    EXPECT_EQ(workers(), QStringLiteral("W2:3:1 W3:1.5:2"));
    // The inserted row takes order, line, worker id, name and both dates from the grid.
    EXPECT_EQ(value(QStringLiteral("Select lngWorkMainId || ',' || work_item_ID || ',' || dict_worker_ID || ',' || "
                                   "strWkrName || ',' || dtmAssign || ',' || dtmFinish From tb_work_worker Where strWkrCode='W3'"))
                  .toText(),
              QStringLiteral("%1,%2,%3,赵师傅,2026-12-12,2026-12-12").arg(order).arg(item).arg(w3));
}

// Rows typed after switching lines belong to the line chosen in the list, not the one the editor
// opened with.
TEST_F(AssignEdit, RowsOfAnotherChosenLineAreSavedUnderThatLine) {
    const auto e = editor(item);
    e->cboItem->setListIndex(1);
    type(*e, 1, 4, QStringLiteral("W1"));
    type(*e, 1, 7, QStringLiteral("3"));
    e->cmdSave_Click();
    EXPECT_EQ(value(QStringLiteral("Select work_item_ID From tb_work_worker")).toText(), QString::number(other));
}

TEST_F(AssignEdit, WithoutALineTheSaveAsksForOne) {
    // 9999 is not a line of the order, so nothing is selected.
    const auto e = editor(9999);   // not a line of the order
    EXPECT_EQ(e->cboItem->ListIndex(), -1);
    // The save checks the line first and stops there.
    e->cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选择派工的维修项目！"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
}

TEST_F(AssignEdit, LeavingWithChangesAsksFirst) {
    const auto e = editor(item);
    // Nothing typed: the editor closes with no question and reports cancel.
    e->cmdCancel_Click();   // nothing changed: no question
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_TRUE(e->IsCancel());
    EXPECT_FALSE(e->isVisible());

    const auto changed = editor(item);
    type(*changed, 1, 4, QStringLiteral("W1"));
    // Answer 7 (No) keeps the editor open with its typed row.
    m_script.answer(7);
    changed->cmdCancel_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否确定不保存就退出。"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_TRUE(changed->isVisible());
    // IsCancel is already true although the editor stayed open.
    EXPECT_TRUE(changed->IsCancel());
    // Answer 6 lets the close go ahead, and nothing typed is stored.
    m_script.answer(6);
    changed->close();   // the title strip's close button closes the same way
    EXPECT_FALSE(changed->isVisible());
    EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_work_worker")).toText(), QStringLiteral("0"));

    // Hours still in the cell's editor count: leaving asks.
    assign(order, item, w1, 2);
    const auto typing = editor(item);
    // Activation and focus are needed so keyClicks reaches the grid's cell editor and leaves the
    // text uncommitted.
    QApplication::setActiveWindow(typing.get());
    typing->spdWorker->setFocus();
    grid(*typing).GotoCell(1, 7);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    // The 3 is still in the cell editor, not in the grid, yet closing asks.
    ASSERT_TRUE(typing->spdWorker->IsEditing());
    m_script.clear();
    typing->close();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否确定不保存就退出。"));
    EXPECT_TRUE(typing->isVisible());
}

// A refused insert for W2 rolls back the W1 update of the same save. The grid is reloaded from the
// store and no longer counts as changed.
TEST_F(AssignEdit, AFailingRowWriteCancelsTheWholeSaveAndShowsTheLineAsStored) {
    assign(order, item, w1, 2);
    // Every insert of W2 into tb_work_worker fails from here on.
    refuse(QStringLiteral("Insert"), QStringLiteral("tb_work_worker"), QStringLiteral("New.strWkrCode='W2'"));
    const auto e = editor(item);
    // Row 1 goes from 2 to 3 hours; row 2 adds W2 with 1 hour.
    type(*e, 1, 7, QStringLiteral("3"));
    type(*e, 2, 4, QStringLiteral("W2"));
    type(*e, 2, 7, QStringLiteral("1"));
    e->cmdSave_Click();
    EXPECT_FALSE(m_script.calls().empty());   // the record class said why
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(workers(), QStringLiteral("W1:2:1"));   // the update went back as well
    clsSpread& s = grid(*e);
    // The reload shows the stored 2 in two-decimal form, and only W1 plus the blank row.
    EXPECT_EQ(s.GetText(1, 7), QStringLiteral("2.00"));
    EXPECT_EQ(s.MaxRows(), 2);
    EXPECT_FALSE(e->WorkerFace().Changed());
}

} // namespace
