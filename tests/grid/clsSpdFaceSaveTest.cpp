// The grid controller's editing and save protocol: which rows a save
// raises, in which order and with which ids, the renumbering, the check of
// must columns, the ids handed back, failing handlers, and a save across two
// grids whose transaction is cancelled and repeated.

#include "tests/grid/FaceFixture.h"

#include "records/RecordSupport.h"
#include "records/modGlobals.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Columns 1 to 5 of the designed grid take id, serial, code, name and sum in this order, and the
// order number is bound to the one parameter. After a load the grid gains a sixth column that
// holds each row's change mark.
const QString OtherCosts = QStringLiteral(
    "Select id,intSerial,strOtheCostCode,strOtheCost,curSum from tb_Work_OtheCost Where lngWorkMainID = ?");

} // namespace

// Every test here starts with order 9 holding ids 11, 12 and 13, at serials 5, 7 and 9, and order
// 10 holding id 21. A save that renumbers rewrites those serials as 1, 2 and 3.
class FaceSaveTest : public FaceTest {
protected:
    void SetUp() override
    {
        FaceTest::SetUp();
        exec(QStringLiteral("Insert Into tb_Work_OtheCost (ID, lngWorkMainID, intSerial, strOtheCostCode, "
                            "strOtheCost, curSum) Values (11, 9, 5, 'A', '拖车', 50), (12, 9, 7, 'B', '洗车', 20), "
                            "(13, 9, 9, 'C', '检测', 30), (21, 10, 1, 'X', '喷漆', 80)"));
    }

    // A designed grid of other costs: id, serial, code, name, sum.
    void load(int order, bool readOnly = false, bool banAddNew = false)
    {
        // load() can run several times in one test, so it resets the grid, the recorded events and
        // the change count before laying out again.
        fresh();
        events.clear();
        changes = 0;
        wrapper().SetMaxColsAndRows(5, 1);
        // A caption ending in ".h" hides its column, so the id column stays hidden.
        const char* headers[] = {"ID.h", "序号", "编码", "名称", "金额"};
        for (int c = 1; c <= 5; ++c) wrapper().SetText(0, c, QString::fromUtf8(headers[c - 1]));
        face->setReadOnly(readOnly);
        face->setBanAddNew(banAddNew);
        face->Face_LaySpd();
        // The slots are connected only after Data_Load, so nothing raised during the load itself
        // reaches changes or events.
        ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(order)}));
        QObject::connect(face.get(), &grid::clsSpdFace::Change, [this](int, int) { ++changes; });
        QObject::connect(face.get(), &grid::clsSpdFace::UpdateRowData,
                         [this](int nRow, int nSaveMode, int& nId, bool& bFailed) {
                             // The id is recorded before the handler runs, so it is the id the
                             // grid passed in. An add therefore always appears with 0, even when
                             // the handler hands an id back.
                             events.append(QStringLiteral("%1,%2,%3").arg(nRow).arg(nSaveMode).arg(nId));
                             // With no handler set, the row is only recorded: nId and bFailed stay
                             // as the grid passed them, so the save counts the row as written.
                             if (handler) handler(nRow, nSaveMode, nId, bFailed);
                         });
    }

    // Reads every grid row, the empty new row included. For an untouched order 9, column 1 gives
    // "11", "12", "13", "".
    QStringList column(int col)
    {
        QStringList texts;
        for (int r = 1; r <= spd->MaxRows(); ++r) texts.append(text(r, col));
        return texts;
    }

    QStringList events;
    int changes = 0;
    std::function<void(int, int, int&, bool&)> handler;
};

// One editing scenario on order 9 (ids 11, 12, 13), saved once.
struct SaveScenario {
    const char* name;
    bool readOnly;
    std::function<void()> edit;
    QStringList events;    // "row,mode,id" in raising order
    QStringList ids;       // column 1 of every grid row after the save
    QStringList serials;   // column 2
    // The expected EditRows after the save; it counts the trailing empty new row, so three stored
    // lines give 4.
    int editRows;
};

TEST_F(FaceSaveTest, EachScenarioRaisesItsRowsInOrderAndRenumbers)
{
    // Turns UTF-8 literals into a QStringList so each scenario's expectations fit on one line.
    const auto L = [](std::initializer_list<const char*> items) {
        QStringList list;
        for (const char* item : items) list.append(QString::fromUtf8(item));
        return list;
    };
    const SaveScenario scenarios[] = {
        {"untouched", false, [] {}, {}, L({"11", "12", "13", ""}), L({"5", "7", "9", ""}), 4},
        {"typing into the new row", false,
         [this] { type(4, 3, QStringLiteral("D")); },
         L({"4,1,0"}), L({"11", "12", "13", "", ""}), L({"1", "2", "3", "4", ""}), 5},
        {"editing a row", false,
         [this] { type(2, 4, QStringLiteral("洗车'")); },
         L({"2,2,12"}), L({"11", "12", "13", ""}), L({"1", "2", "3", ""}), 4},
        {"deleting saved and unsaved rows, the last deleted first", false,
         [this] {
             // The first delete shifts the unsaved row D up from row 4 to row 3, which is why the
             // second delete goes to (3,3). Deletions are raised as row 0, the last deleted first,
             // so D's id 0 comes before 11.
             type(4, 3, QStringLiteral("D"));
             gotoCell(1, 3);
             face->Face_DeleteRow();   // id 11
             gotoCell(3, 3);
             face->Face_DeleteRow();   // the unsaved row D: id 0
         },
         L({"0,3,0", "0,3,11"}), L({"12", "13", ""}), L({"1", "2", ""}), 3},
        {"inserting a row and typing into it", false,
         [this] {
             // The inserted row pushes 12 and 13 down a row. Typing N marks it, so it is raised as
             // an add at row 2, and the stored rows are renumbered around it.
             gotoCell(2, 3);
             face->Face_InsertRow();
             type(2, 3, QStringLiteral("N"));
         },
         L({"2,1,0"}), L({"11", "", "12", "13", ""}), L({"1", "2", "3", "4", ""}), 5},
        {"an inserted row left blank is not written nor numbered", false,
         [this] {
             // A blank inserted row is raised as nothing and gets no serial. The save still
             // renumbers the three stored rows from 5, 7, 9 to 1, 2, 3.
             gotoCell(1, 3);
             face->Face_InsertRow();
         },
         {}, L({"", "11", "12", "13", ""}), L({"", "1", "2", "3", ""}), 5},
        {"a new row typed and emptied again is neither checked nor written", false,
         [this] {
             // Text typed into column 3 and then erased, plus "0.00" in column 5, leaves the row
             // counting as empty. The must check skips it and no add is raised, though the first
             // typing had already appended another new row.
             face->SetCannotEmptyCol(3);
             face->SetCannotEmptyCol(5);
             type(4, 3, QStringLiteral("D"));
             type(4, 3, QString());
             type(4, 5, QStringLiteral("0.00"));
         },
         {}, L({"11", "12", "13", "", ""}), L({"1", "2", "3", "", ""}), 5},
        {"a reload forgets deletions", false,
         [this] {
             // The reload drops the pending deletion of 11, so the save raises nothing. It still
             // renumbers, because loading does not clear Changed.
             gotoCell(1, 3);
             face->Face_DeleteRow();
             ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(9)}));
         },
         {}, L({"11", "12", "13", ""}), L({"1", "2", "3", ""}), 4},
        {"a read-only grid still deletes, and numbers its last row", true,
         [this] {
             // In a read-only grid typing sets no mark and no new row exists. The deletion of 12
             // is still raised, and the two remaining rows are numbered 1 and 2.
             type(1, 4, QStringLiteral("x"));   // marks nothing
             gotoCell(2, 3);
             face->Face_DeleteRow();
         },
         L({"0,3,12"}), L({"11", "13"}), L({"1", "2"}), 2},
    };

    for (const SaveScenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario gets a freshly laid and loaded order 9, so earlier scenarios cannot leave
        // events, marks or deletions behind.
        load(9, s.readOnly);
        s.edit();
        EXPECT_TRUE(face->Data_Save());
        EXPECT_EQ(events, s.events);
        EXPECT_EQ(column(1), s.ids);
        // A save that had nothing to do renumbers nothing either.
        EXPECT_EQ(column(2), s.serials);
        EXPECT_EQ(face->EditRows(), s.editRows);
        EXPECT_FALSE(face->Changed());
        // Saved rows are marked "0", and a second save raises nothing.
        events.clear();
        // After a successful save every written row's mark reads "0" and the deletion list is
        // empty, so a repeated save must raise nothing.
        EXPECT_TRUE(face->Data_Save());
        EXPECT_TRUE(events.isEmpty());
    }
    EXPECT_TRUE(boxes().empty());
}

// What was typed goes back over the lines as stored again: a row deleted
// here stays deleted, a typed row changed here and deleted elsewhere comes
// back as a new line, every other row shows as stored, and the save writes
// only what was typed.
TEST_F(FaceSaveTest, TypedLinesGoBackOverTheLinesStoredSince)
{
    load(9);
    type(1, 4, QStringLiteral("拖车加急"));
    gotoCell(2, 3);
    face->Face_DeleteRow();   // id 12
    type(3, 3, QStringLiteral("D"));
    // The typed state is taken before the stored lines change, and PutTyped applies it to the
    // reloaded grid.
    const grid::clsSpdFace::Typed typed = face->TypedLines();
    exec(QStringLiteral("Delete From tb_Work_OtheCost Where ID=11"));
    exec(QStringLiteral("Update tb_Work_OtheCost Set strOtheCost='复检' Where ID=13"));
    exec(QStringLiteral("Insert Into tb_Work_OtheCost (ID, lngWorkMainID, intSerial, strOtheCostCode, strOtheCost, curSum) "
                        "Values (14, 9, 10, 'E', '打蜡', 15)"));
    // The reload shows what is stored now: 13 renamed and the new 14. Id 11 is gone and 12 still
    // exists.
    ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(9)}));
    // Row 11 was typed here and deleted elsewhere, so it returns as a new line with no id. D stays
    // a new line, and 12 stays pending deletion. Row 13 shows the stored name and is not raised,
    // as the expected events show.
    face->PutTyped(typed);
    EXPECT_EQ(column(1), QStringList({"13", "14", "", "", ""}));
    EXPECT_EQ(column(3), QStringList({"C", "E", "A", "D", ""}));
    EXPECT_EQ(column(4), QStringList({"复检", "打蜡", "拖车加急", "", ""}));
    EXPECT_EQ(face->EditRows(), 5);
    EXPECT_TRUE(face->Changed());
    EXPECT_TRUE(face->Data_Save());
    EXPECT_EQ(events, QStringList({"0,3,12", "3,1,0", "4,1,0"}));
}

TEST_F(FaceSaveTest, EditsMarkTheirRowAndTheNewRowMakesRoomForTheNext)
{
    load(9);
    ASSERT_EQ(face->EditRows(), 4);
    type(4, 3, QStringLiteral("D"));
    // Typing into the new row marks column 6 with "1", raises Change once and appends a fresh
    // empty row, so EditRows and MaxRows both go from 4 to 5.
    EXPECT_TRUE(face->Changed());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text(4, 6), QStringLiteral("1"));
    EXPECT_EQ(face->EditRows(), 5);
    EXPECT_EQ(spd->MaxRows(), 5);

    // A cell emptied marks nothing and raises nothing.
    type(2, 4, QString());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text(2, 6), QString());

    // Insert and delete do nothing on the empty new row.
    gotoCell(5, 3);
    face->Face_InsertRow();
    face->Face_DeleteRow();
    EXPECT_EQ(face->EditRows(), 5);
    EXPECT_EQ(spd->MaxRows(), 5);

    // Finding is exact and case-sensitive.
    EXPECT_EQ(face->Data_Find(QStringLiteral("B"), 3), 2);
    EXPECT_EQ(face->Data_Find(QStringLiteral("b"), 3), -1);

    // Loading does not clear Changed.
    ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(9)}));
    EXPECT_TRUE(face->Changed());
    EXPECT_EQ(face->EditRows(), 4);
    EXPECT_EQ(text(4, 6), QString());
}

TEST_F(FaceSaveTest, KeysTypedIntoTheNewRowMakeItANewLine)
{
    load(9);
    spd->resize(600, 300);
    spd->show();
    // SetActiveCell takes the column first: (3,4) is column 3, row 4, where the check below reads
    // "D". The widget must be shown so that real key events reach the editor, and Return ends the
    // edit.
    spd->SetActiveCell(3, 4);
    QTest::keyClicks(spd.get(), QStringLiteral("D"));
    QTest::keyClick(spd.get(), Qt::Key_Return);
    EXPECT_EQ(text(4, 3), QStringLiteral("D"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text(4, 6), QStringLiteral("1"));
    EXPECT_EQ(face->EditRows(), 5);
    EXPECT_TRUE(face->Data_Save());
    EXPECT_EQ(events, QStringList{QStringLiteral("4,1,0")});
}

TEST_F(FaceSaveTest, TheGridsEventsReachTheOwnerAndItsCancelReachesTheGrid)
{
    load(9);
    QStringList seen;
    QObject::connect(face.get(), &grid::clsSpdFace::KeyDown,
                     [&](int key, int shift) { seen.append(QStringLiteral("key %1 %2").arg(key).arg(shift)); });
    QObject::connect(face.get(), &grid::clsSpdFace::LeaveCell, [&](int c, int r, int nc, int nr, bool& bCancel) {
        seen.append(QStringLiteral("cell %1 %2 %3 %4").arg(c).arg(r).arg(nc).arg(nr));
        bCancel = true;
    });
    QObject::connect(face.get(), &grid::clsSpdFace::LeaveRow,
                     [&](int r, bool, bool, bool, int nr, int, bool& bCancel) {
                         seen.append(QStringLiteral("row %1 %2").arg(r).arg(nr));
                         bCancel = true;
                     });
    QObject::connect(face.get(), &grid::clsSpdFace::EditMode, [&](int c, int r, int mode, bool made) {
        seen.append(QStringLiteral("edit %1 %2 %3 %4").arg(c).arg(r).arg(mode).arg(made));
    });
    int key = 13;
    // The grid's signals are raised by hand. The face repeats each one with the same arguments,
    // and a cancel set by the owner's slot comes back through the reference parameter.
    emit spd->KeyDown(key, 1);
    bool cancelCell = false;
    emit spd->LeaveCell(3, 1, 3, 2, cancelCell);
    bool cancelRow = false;
    emit spd->LeaveRow(1, false, true, true, 2, 0, cancelRow);
    emit spd->EditMode(3, 1, 1, false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("key 13 1"), QStringLiteral("cell 3 1 3 2"), QStringLiteral("row 1 2"),
                                 QStringLiteral("edit 3 1 1 0")}));
    EXPECT_TRUE(cancelCell);
    EXPECT_TRUE(cancelRow);
}

TEST_F(FaceSaveTest, AnIdHandedBackMakesTheNextSaveAnEdit)
{
    load(9);
    int nextId = 100;
    // Only adds get an id. It is written into column 1, so the next save raises the row as an edit
    // with 100.
    handler = [&](int, int nSaveMode, int& nId, bool&) {
        if (nSaveMode == 1) nId = nextId++;
    };
    type(4, 3, QStringLiteral("D"));
    ASSERT_TRUE(face->Data_Save());
    EXPECT_EQ(events, QStringList{QStringLiteral("4,1,0")});
    EXPECT_EQ(text(4, 1), QStringLiteral("100"));

    events.clear();
    type(4, 4, QStringLiteral("新"));
    ASSERT_TRUE(face->Data_Save());
    EXPECT_EQ(events, QStringList{QStringLiteral("4,2,100")});

    // A handler that hands nothing back leaves the row new: raised as an add again.
    handler = nullptr;
    events.clear();
    // Row 4 is now a stored line, so the new row is row 5. Without an id handed back it stays new,
    // and both saves raise it as an add with id 0.
    type(5, 3, QStringLiteral("E"));
    ASSERT_TRUE(face->Data_Save());
    type(5, 4, QStringLiteral("e"));
    ASSERT_TRUE(face->Data_Save());
    EXPECT_EQ(events, (QStringList{QStringLiteral("5,1,0"), QStringLiteral("5,1,0")}));
    EXPECT_EQ(text(5, 1), QString());
}

TEST_F(FaceSaveTest, AFailingHandlerStopsTheSaveAndTheRestKeepTheirMarks)
{
    // The handler fails in two ways, by setting the flag and by throwing. Both must stop the save
    // at row 2 the same way; only the throw adds a box.
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "sets the failure flag");
        load(9);
        script.clear();
        bool failRow2 = true;
        handler = [&](int nRow, int, int&, bool& bFailed) {
            if (nRow != 2 || !failRow2) return;
            if (throws) throw std::runtime_error("write refused");
            bFailed = true;
        };
        gotoCell(3, 3);
        // Deleting row 3 moves the new row up to row 3. Typing N there appends another empty row
        // 4.
        face->Face_DeleteRow();   // id 13
        type(1, 4, QStringLiteral("a"));
        type(2, 4, QStringLiteral("b"));
        type(3, 3, QStringLiteral("N"));   // the new row, now row 3

        EXPECT_FALSE(face->Data_Save());
        // Deletions are raised first, then rows in grid order. Row 2 fails, so row 3's add is
        // never raised.
        EXPECT_EQ(events, (QStringList{QStringLiteral("0,3,13"), QStringLiteral("1,2,11"), QStringLiteral("2,2,12")}));
        EXPECT_TRUE(face->Changed());
        // Row 1 was written and carries "0". Rows 2 and 3 keep "1", and the empty new row has no
        // mark.
        EXPECT_EQ(column(6), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QString()}));
        if (throws) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].style, 48);
            EXPECT_TRUE(boxes()[0].message.endsWith(QStringLiteral("\r\nIn: clsSpdFace.Data_Save")));
        } else {
            EXPECT_TRUE(boxes().empty());
        }

        // The next save raises what was not done.
        failRow2 = false;
        events.clear();
        EXPECT_TRUE(face->Data_Save());
        // The retry raises only what was left: the deletion of 13 and row 1 are not raised again.
        EXPECT_EQ(events, (QStringList{QStringLiteral("2,2,12"), QStringLiteral("3,1,0")}));
    }

    // A failed deletion keeps its entry and every one before it.
    load(9);
    // Fails only the deletion of 12. Deletions are raised last-deleted first, so 13 is done, then
    // 12 fails, and 12 and 11 stay pending for the next save.
    handler = [&](int, int nSaveMode, int& nId, bool& bFailed) { bFailed = nSaveMode == 3 && nId == 12; };
    gotoCell(1, 3);
    // Each delete at row 1 removes the next stored row, since the rows below move up.
    face->Face_DeleteRow();   // 11
    face->Face_DeleteRow();   // 12, now row 1
    face->Face_DeleteRow();   // 13
    EXPECT_FALSE(face->Data_Save());
    handler = nullptr;
    events.clear();
    EXPECT_TRUE(face->Data_Save());
    EXPECT_EQ(events, (QStringList{QStringLiteral("0,3,12"), QStringLiteral("0,3,11")}));
}

TEST_F(FaceSaveTest, TheCheckNamesTheFirstEmptyMustCellOfANewOrChangedRow)
{
    struct MustCase {
        const char* value;
        bool passes;
    };
    // Blank text, spaces, 0 and 0.00 all count as empty in a must column. A date, plain text and
    // 0.5 do not.
    const MustCase cases[] = {{"", false}, {"   ", false}, {"0", false}, {"0.00", false},
                              {"2006-01-31", true}, {"abc", true}, {"0.5", true}};
    for (const MustCase& c : cases) {
        SCOPED_TRACE(c.value);
        load(9);
        face->setFocuBackColor(65280);
        face->SetCannotEmptyCol(3);
        face->SetCannotEmptyCol(5);
        script.clear();
        // Row 1 is saved and unchanged: its empty must cell is not tested.
        wrapper().SetText(1, 3, QString());
        type(2, 4, QStringLiteral("x"));
        // Row 2 is already marked by the typing above, so this direct write is checked.
        wrapper().SetText(2, 3, QString::fromUtf8(c.value));
        gotoCell(1, 1);

        // A failing check raises no row at all. The box names the row and the column caption, the
        // active cell moves to the offending cell, and the cell takes the focus back colour.
        EXPECT_EQ(face->Data_Save(), c.passes);
        if (c.passes) {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(events, QStringList{QStringLiteral("2,2,12")});
            continue;
        }
        EXPECT_TRUE(events.isEmpty());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].message, QStringLiteral("第 2 行 “编码” 列没有输入数据或数据错误。"));
        EXPECT_EQ(boxes()[0].style, 64);
        EXPECT_EQ(boxes()[0].title, QString());
        EXPECT_EQ(boxes()[0].detail, QStringLiteral("单元格输入或基础数据维护错误！"));
        EXPECT_EQ(spd->ActiveRow(), 2);
        EXPECT_EQ(spd->ActiveCol(), 3);
        EXPECT_EQ(model().style(2, 3).backColor, 65280u);
        // Nothing was renumbered or unmarked.
        EXPECT_EQ(text(2, 2), QStringLiteral("7"));
        EXPECT_EQ(text(2, 6), QStringLiteral("1"));
        EXPECT_TRUE(face->Changed());
    }

    // The owner's own check comes first and shows nothing of the controller's.
    load(9);
    script.clear();
    // An owner that reports an error through DataCheckEx makes Data_Check fail without any box
    // from the controller.
    QObject::connect(face.get(), &grid::clsSpdFace::DataCheckEx, [](bool& bDataIsError) { bDataIsError = true; });
    EXPECT_FALSE(face->Data_Check());
    EXPECT_TRUE(boxes().empty());
    // A save with nothing changed does not even ask it.
    EXPECT_TRUE(face->Data_Save());
}

TEST_F(FaceSaveTest, AGridThatBansAddingChecksAndNumbersItsLastRow)
{
    // With adding banned there is no trailing new row: three stored rows give EditRows 3, and
    // typing into row 3 appends nothing.
    load(9, false, true);
    EXPECT_EQ(face->EditRows(), 3);
    face->SetCannotEmptyCol(4);
    type(3, 3, QStringLiteral("Z"));
    EXPECT_EQ(face->EditRows(), 3);
    wrapper().SetText(3, 4, QString());
    EXPECT_FALSE(face->Data_Save());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].message, QStringLiteral("第 3 行 “名称” 列没有输入数据或数据错误。"));

    wrapper().SetText(3, 4, QStringLiteral("z"));
    EXPECT_TRUE(face->Data_Save());
    // Once the must cell is filled, row 3 is raised as an edit of 13, and its serial goes from 9
    // to 3.
    EXPECT_EQ(events, QStringList{QStringLiteral("3,2,13")});
    EXPECT_EQ(text(3, 2), QStringLiteral("3"));
}

// Writes the other-cost rows of one order as the owning window would: each
// row inside the open transaction, the new row's id handed back.
class OtherCostWriter {
public:
    OtherCostWriter(grid::clsSpdFace& face, int order) : m_face(face), m_order(order)
    {
        QObject::connect(&face, &grid::clsSpdFace::UpdateRowData,
                         [this](int nRow, int nSaveMode, int& nId, bool& bFailed) { write(nRow, nSaveMode, nId, bFailed); });
    }

private:
    // Mode 3 deletes by the id the grid passes in. A name of "refused" fails before the database
    // is touched. Mode 1 inserts and hands back the new identity only when a row was written. Any
    // other mode updates by id.
    void write(int nRow, int nSaveMode, int& nId, bool& bFailed)
    {
        // This is the shared data access, so each write joins whatever transaction the test has
        // started on it.
        auto& db = *gobjDataAccess.get();
        clsSpread& s = m_face.clsSpread();
        std::int32_t rows = 0;
        if (nSaveMode == 3) {
            rows = db.ExecCommand(QStringLiteral("Delete From tb_Work_OtheCost Where ID = ?"), 1, {qv::Variant(nId)});
        } else {
            // A name the database cannot take stands for any refused write.
            if (s.GetText(nRow, 4) == QStringLiteral("refused")) {
                bFailed = true;
                return;
            }
            qdb::Params values;
            values.emplace_back(m_order);
            values.emplace_back(s.GetText(nRow, 2).toInt());
            values.emplace_back(s.GetText(nRow, 3));
            values.emplace_back(s.GetText(nRow, 4));
            if (nSaveMode == 1) {
                rows = db.ExecCommand(QStringLiteral("Insert Into tb_Work_OtheCost (lngWorkMainID, intSerial, "
                                                     "strOtheCostCode, strOtheCost) Values (?, ?, ?, ?)"),
                                      1, values);
                if (rows > 0) nId = db.GetLastIdentity();
            } else {
                // The id goes last so it binds to the Where clause's parameter after the four Set
                // values.
                values.emplace_back(nId);
                rows = db.ExecCommand(QStringLiteral("Update tb_Work_OtheCost Set lngWorkMainID = ?, intSerial = ?, "
                                                     "strOtheCostCode = ?, strOtheCost = ? Where ID = ?"),
                                      1, values);
            }
        }
        // Zero rows affected counts as a failure, for example an update or delete whose id no
        // longer exists.
        bFailed = rows < 1;
    }

    grid::clsSpdFace& m_face;
    int m_order;
};

TEST_F(FaceSaveTest, ARepeatedSaveAfterACancelledTransactionWritesExactlyTheRowsShown)
{
    vaSpread spdB;
    grid::clsSpdFace faceB;
    // Grid B has its own face and widget and loads order 10, so the two saves raise separate sets
    // of rows.
    faceB.Face_AttachSpd(&spdB);
    load(9);
    faceB.clsSpread().SetMaxColsAndRows(5, 1);
    faceB.Face_LaySpd();
    ASSERT_TRUE(faceB.Data_Load(OtherCosts, {qv::Variant(10)}));
    OtherCostWriter writeA(*face, 9);
    OtherCostWriter writeB(faceB, 10);

    // Grid A: a changed row, a deleted row, a new row. Grid B: a changed
    // row, then a new row whose write is refused.
    type(1, 4, QStringLiteral("拖车2"));
    gotoCell(2, 3);
    face->Face_DeleteRow();   // id 12
    type(3, 3, QStringLiteral("D"));
    type(3, 4, QStringLiteral("新增"));
    faceB.clsSpread().SetText(1, 4, QStringLiteral("喷漆2"));
    // B's cells are written directly, so Change is emitted by hand to mark the rows as typing
    // would.
    emit spdB.Change(4, 1);
    faceB.clsSpread().SetText(2, 4, QStringLiteral("refused"));
    emit spdB.Change(4, 2);

    // The rows of an order, and the rows a grid shows: "id|name" by id.
    const auto dbRows = [this](int order) {
        QStringList rows;
        auto rs = own().Query(QStringLiteral("Select ID, strOtheCost From tb_Work_OtheCost Where lngWorkMainID = ? "
                                             "Order By ID"),
                              qdb::RecordsetKind::StaticReadOnly, {qv::Variant(order)});
        for (; !rs->Eof(); rs->MoveNext())
            rows.append(rs->Value(0).toTextOrEmpty() + QLatin1Char('|') + rs->Value(1).toTextOrEmpty());
        return rows;
    };
    // Skips the trailing empty new row and sorts by numeric id, so it matches dbRows' Order By ID
    // once new rows carry their handed-back ids.
    const auto gridRows = [](grid::clsSpdFace& f) {
        QStringList rows;
        for (int r = 1; r < f.EditRows(); ++r)
            rows.append(f.clsSpread().GetText(r, 1) + QLatin1Char('|') + f.clsSpread().GetText(r, 4));
        std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
            return a.section(QLatin1Char('|'), 0, 0).toInt() < b.section(QLatin1Char('|'), 0, 0).toInt();
        });
        return rows;
    };
    const QStringList before9 = dbRows(9);
    const QStringList before10 = dbRows(10);

    auto& db = *gobjDataAccess.get();
    db.StartTrans();
    ASSERT_TRUE(face->Data_Save());
    EXPECT_NE(text(3, 1), QString());   // the new row got its id
    // B's refused name fails its add, so the whole transaction is cancelled, including A's writes.
    ASSERT_FALSE(faceB.Data_Save());
    db.CancelTrans();
    // Data_Revert returns each grid to its state before the save: A's new row loses its
    // rolled-back id and row 1 is marked "1" again. Without this, the repeated save would raise
    // rolled-back ids as edits.
    face->Data_Revert();
    faceB.Data_Revert();
    EXPECT_EQ(dbRows(9), before9);
    EXPECT_EQ(dbRows(10), before10);
    EXPECT_TRUE(face->Changed());
    EXPECT_EQ(text(3, 1), QString());
    EXPECT_EQ(text(1, 6), QStringLiteral("1"));

    // The refused row corrected; the repeated save is committed.
    faceB.clsSpread().SetText(2, 4, QStringLiteral("抛光"));
    emit spdB.Change(4, 2);
    db.StartTrans();
    ASSERT_TRUE(face->Data_Save());
    ASSERT_TRUE(faceB.Data_Save());
    db.ExecuteTrans();

    // After the commit the stored rows equal the grid rows: A keeps 11, 13 and the new line, and B
    // keeps 21 and its corrected new line.
    EXPECT_EQ(dbRows(9), gridRows(*face));
    EXPECT_EQ(dbRows(10), gridRows(faceB));
    EXPECT_EQ(gridRows(*face).size(), 3);
    EXPECT_EQ(gridRows(faceB).size(), 2);
    EXPECT_TRUE(gridRows(*face).last().endsWith(QStringLiteral("|新增")));
    EXPECT_TRUE(boxes().empty());
}
