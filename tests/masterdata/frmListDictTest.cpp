// The dictionary list: laid out from its definition row, the count, the
// sort-and-search strip, the dialogs' call-backs, the delete checks and the
// width write-back.

#include "masterdata/frmListDict.h"
#include "tests/masterdata/DictFixture.h"
#include "tests/support/TestSupport.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/ListSortStrip.h"
#include "masterdata/PickListRows.h"
#include "masterdata/frmEditAbort.h"
#include "masterdata/frmEditAuto.h"
#include "masterdata/frmEditModel.h"
#include "masterdata/frmEditOtheCost.h"
#include "masterdata/frmEditProv.h"
#include "masterdata/frmEditSetup.h"
#include "masterdata/frmEditWorker.h"
#include "masterdata/frmSetup.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "shell/frmCommon.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolButton>

namespace {

using masterdata::frmListDict;
using masterdata::frmSetup;
using qv::test::DictTest;

// Fixture for the dictionary list. Tests build entries with Fault or Insert, open a frmListDict
// for one dictionary number, and compare what the grid shows, read through Column, with what is
// expected. m_script records every message box the list raises (message, style, title) and gives
// the answer queued with answer(). That is how the tests check boxes, and how they check that none
// appeared.
class ListDict : public DictTest {
protected:
    // Inserts one fault entry with an empty remark and returns the ID that Insert reports. Callers
    // pass that ID to setID, to dialogs and to count queries. The text defaults so that most
    // callers pass only a code.
    static int Fault(const char* code, const char* text = "漏油") {
        return Insert(QStringLiteral("Insert Into tb_Dict_Abort (strCode, strAbort, strRemark) Values (?, ?, '')"),
                      {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(text))});
    }
    // Reads one column of the tb_sys_dict definition row `id`. The column name is pasted into the
    // SQL text rather than bound, so only literal column names belong here. A NULL comes back as
    // an empty string through toTextOrEmpty.
    static QString Def(const char* column, int id) {
        return Value(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" From tb_sys_dict Where ID=?"),
                     {qv::Variant(id)})
            .toTextOrEmpty();
    }
    // Collects the text of grid column `col` from row 1 up to, but not including, NextRow(). Row 0
    // holds the titles. NextRow() is the first unfilled row: 2 with one entry listed, 1 after that
    // entry is deleted. So the single blank row of an empty list yields an empty list of texts.
    static QStringList Column(frmListDict& list, int col) {
        QStringList texts;
        for (int r = 1; r < list.NextRow(); ++r) texts << list.spread()->GetText(r, col);
        return texts;
    }
    // Codes in another order than the ids, so that sorting moves rows.
    static void ManyFaults(int count) {
        // All the inserts are committed together by ExecuteTrans, not one by one.
        gobjDataAccess->StartTrans();
        // Each code is i*7919 mod 10007, padded to five digits. For i=1 that is F07919; for i=2,
        // 15838-10007=5831 gives F05831. The second id therefore carries a smaller code than the
        // first, so sorting by code reorders rows.
        for (int i = 1; i <= count; ++i)
            s_db->exec(QStringLiteral("Insert Into tb_Dict_Abort (strCode, strAbort, strRemark) Values (?, ?, '')"),
                       {qv::Variant(QStringLiteral("F%1").arg(i * 7919 % 10007, 5, 10, QLatin1Char('0'))),
                        qv::Variant(QStringLiteral("故障%1").arg(i))});
        gobjDataAccess->ExecuteTrans();
    }
    // The codes one read of the list's own statement gives.
    static QStringList OneRead() {
        // The expected order of the list: one forward-only pass over the SQL stored in definition
        // row 1. Field 1 of each record is collected, which the tests compare with grid column 2
        // (the code). The loop stops at once if CreaRS gives no recordset.
        QStringList codes;
        const auto rs = gobjDataAccess->CreaRS(Def("strSQL", 1), vkStore::WwForwardReadOnly, {});
        for (; rs && !rs->Eof(); rs->MoveNext()) codes << rs->Value(1).toTextOrEmpty();
        return codes;
    }
    // Pumps idle time until the list reports it has read every row. Only after this are Column and
    // the count label compared against the full read.
    static void Idle(frmListDict& list) {
        qv::test::IdleUntil([&] { return list.ListComplete(); });
    }
};

// Each of the nine dictionaries is laid out from its own tb_sys_dict row. This covers the window
// and label title, one header per stored title, the hidden ID column, the stored widths, and the
// sort list with its arrows.
TEST_F(ListDict, EveryShippedDictionaryIsLaidOutFromItsRow) {
    // Dictionary numbers 1 to 9 are the definition rows read through Def(…, n).
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        frmListDict list;
        list.setDictEnum(n);
        // Titles are stored '|'-separated and include column 0, so there is one title per grid
        // column from 0 to MaxCols(). That is why MaxCols()+1 must equal the title count.
        const QStringList titles = Def("strColTitle", n).split(QLatin1Char('|'));
        const QStringList widths = Def("strColWidth", n).split(QLatin1Char('|'));
        clsSpread& spd = *list.spread();
        EXPECT_EQ(list.windowTitle(), Def("strDictTitle", n));
        EXPECT_EQ(list.lblTitle()->text(), Def("strDictTitle", n));
        ASSERT_EQ(spd.MaxCols() + 1, titles.size());
        for (int i = 0; i < titles.size(); ++i) EXPECT_EQ(spd.GetText(0, i), titles[i]);
        // Column 1 holds each row's ID. Tests read it back with GetDouble(r, 1) to find the entry
        // behind a row.
        EXPECT_TRUE(spd.ColHidden(1));
        ASSERT_EQ(widths.size(), titles.size());
        // Stored widths are used exactly here. Compare the close test, where a written 12.5 comes
        // back as 12 on the next opening.
        for (int i = 0; i < widths.size(); ++i) EXPECT_EQ(spd.GetColWidth(i), widths[i].toDouble());
        // The sort list offers the visible columns, each with its column.
        ASSERT_EQ(list.strip()->cboSort->ListCount(), titles.size() - 2);
        EXPECT_EQ(list.strip()->cboSort->List(0), titles[2]);
        EXPECT_EQ(list.strip()->cboSort->ItemData(0), 2);
        // No sort column is chosen on opening. Only the down arrow shows until a sort has been
        // made.
        EXPECT_EQ(list.strip()->cboSort->ListIndex(), -1);
        EXPECT_TRUE(list.strip()->imgDown->isVisibleTo(&list));
        EXPECT_FALSE(list.strip()->imgUp->isVisibleTo(&list));
    }
}

// A blank strColWidth makes each column twice the length of its title. 序号 has two characters,
// giving 4; ID gives 4; 故障描述 has four characters, giving 8.
TEST_F(ListDict, WithoutStoredWidthsAColumnIsTwiceItsTitle) {
    const QString before = Def("strColWidth", 1);
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth='' Where ID=1"));
    frmListDict list;
    list.setDictEnum(1);
    // The stored widths go back as soon as the list is built. The list has already laid itself out
    // from the blank value, and later tests see the shipped row again.
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth=? Where ID=1"), {qv::Variant(before)});
    EXPECT_EQ(list.spread()->GetColWidth(0), 4.0);   // 序号
    EXPECT_EQ(list.spread()->GetColWidth(1), 4.0);   // ID
    EXPECT_EQ(list.spread()->GetColWidth(3), 8.0);   // 故障描述
}

// An empty dictionary keeps one blank grid row and counts 0 items. Edit on it raises a box; Delete
// raises nothing.
TEST_F(ListDict, AnEmptyDictionaryShowsOneBlankRow) {
    frmListDict list;
    list.setDictEnum(1);
    EXPECT_EQ(list.spread()->MaxRows(), 1);
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 0 个项目。"));

    // With only the blank row there is no entry to edit, so exactly one box appears, with the
    // style the test pins.
    list.cmdEdit_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选中需要编辑的项目。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    // Delete on the blank row adds no box; the call count stays at 1.
    list.cmdDelete_Click();
    EXPECT_EQ(m_script.calls().size(), 1u);

    // The first added row fills the blank row.
    const int id = Fault("F1");
    // setID followed by FillDictListAfterSaveAdd reads the entry with that ID. It places the entry
    // in the blank row rather than appending one, so MaxRows stays 1 and the count becomes 1.
    list.setID(id);
    list.FillDictListAfterSaveAdd();
    EXPECT_EQ(list.spread()->MaxRows(), 1);
    EXPECT_EQ(list.spread()->GetText(1, 2), QStringLiteral("F1"));
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1 个项目。"));
}

// A list longer than a screenful opens with its first screenful; the rest
// follows in idle time to the rows of one read, and the count is right
// once it has. Sorting and a new row work on every row.
TEST_F(ListDict, ALongListReadsTheRestInIdleTime) {
    // More faults than PickListRows::FirstRows; the ASSERT_FALSE on ListComplete right after
    // opening relies on that.
    constexpr int kFaults = 1234;
    ManyFaults(kFaults);
    // The list's own statement, read once, gives the order the list must end with.
    const QStringList all = OneRead();
    ASSERT_EQ(all.size(), kFaults);
    {
        frmListDict list;
        list.setDictEnum(1);
        // Only the first screenful is in the grid when setDictEnum returns.
        ASSERT_FALSE(list.ListComplete());
        // Before any idle time, the grid holds exactly the first FirstRows codes of that read, in
        // that order.
        EXPECT_EQ(Column(list, 2), all.mid(0, masterdata::PickListRows::FirstRows));
        // After idle reading, the grid holds every code in read order, and the label counts all
        // 1234.
        Idle(list);
        EXPECT_EQ(Column(list, 2), all);
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1234 个项目。"));
    }
    {
        // This block never calls Idle. Choosing the sort column alone must bring every row in and
        // sort them.
        frmListDict list;
        list.setDictEnum(1);
        // Every code is F followed by five digits, so a plain QStringList sort gives the order the
        // list must show.
        list.strip()->cboSort->setListIndex(0);   // sorts by the code, every row
        QStringList sorted = all;
        sorted.sort();
        EXPECT_EQ(Column(list, 2), sorted);
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1234 个项目。"));
    }
    {
        // A row added while the rest is unread comes once, at the bottom.
        frmListDict list;
        // A row added while the rest is unread must appear once, at the bottom, after all 1234
        // read rows.
        list.setDictEnum(1);
        // GetEditForm(1) hands back the shared fault dialog; another test shows the same pointer
        // on a second call. This lets the queued lambda type into the very dialog cmdNew_Click
        // shows.
        auto* dialog = static_cast<masterdata::frmEditAbort*>(frmListDict::GetEditForm(1));
        // The zero-delay timer runs inside the dialog's modal loop, after cmdNew_Click has shown
        // it. It types a code that would sort first and saves, which ends the loop.
        QTimer::singleShot(0, [&] {
            dialog->txtCode->setText(QStringLiteral("A0000"));
            dialog->txtAbort->setText(QStringLiteral("异响"));
            dialog->cmdSave_Click();
        });
        list.cmdNew_Click();
        // Saving the new row completes the list. The code A0000 follows all read rows, and the
        // count is 1235.
        ASSERT_TRUE(list.ListComplete());
        EXPECT_EQ(Column(list, 2), all + QStringList{QStringLiteral("A0000")});
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1235 个项目。"));
    }
    // None of the three blocks may raise a message box.
    EXPECT_TRUE(m_script.calls().empty());
}

// Sorting on three rows inserted as B2, A1, C3: ascending on choosing the column, then descending
// and back by the arrows. The hidden IDs move with their rows.
TEST_F(ListDict, SortsTheListedRowsBothWays) {
    Fault("B2");
    Fault("A1");
    Fault("C3");
    frmListDict list;
    list.setDictEnum(1);
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 3 个项目。"));

    // SortList before any column is chosen only raises the prompt to choose one. The rows keep
    // their inserted order.
    list.strip()->SortList(2);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请首先选择需要排序的列。"));
    EXPECT_EQ(Column(list, 2), (QStringList{"B2", "A1", "C3"}));

    // Index 0 is grid column 2, the code. Choosing it sorts ascending and leaves the down arrow
    // showing.
    list.strip()->cboSort->setListIndex(0);   // choosing the column sorts ascending
    EXPECT_EQ(Column(list, 2), (QStringList{"A1", "B2", "C3"}));
    EXPECT_FALSE(list.strip()->imgUp->isVisibleTo(&list));
    EXPECT_TRUE(list.strip()->imgDown->isVisibleTo(&list));

    // The down arrow sorts descending and swaps to the up arrow.
    list.strip()->imgDown->click();
    EXPECT_EQ(Column(list, 2), (QStringList{"C3", "B2", "A1"}));
    EXPECT_TRUE(list.strip()->imgUp->isVisibleTo(&list));
    EXPECT_FALSE(list.strip()->imgDown->isVisibleTo(&list));

    // The up arrow sorts ascending again.
    list.strip()->imgUp->click();
    EXPECT_EQ(Column(list, 2), (QStringList{"A1", "B2", "C3"}));
    // Ids travel with their rows.
    EXPECT_EQ(Value(QStringLiteral("Select strCode From tb_Dict_Abort Where ID=?"),
                    {qv::Variant(qv::CLng(list.spread()->GetDouble(1, 1)))}).toTextOrEmpty(),
              QStringLiteral("A1"));
    // Still only the one box from the SortList call made before a column was chosen.
    EXPECT_EQ(m_script.calls().size(), 1u);
}

// Money shows as the documents show it, and sorts by its value: a unit
// price with four decimals, as stored (10.003 is not 10.00), any other
// amount with two; hours, a quantity, stay as stored.
TEST_F(ListDict, UnitPricesShowFourDecimalsAmountsTwoAndSortByValue) {
    // One case per money or hours column. `dict` is the dictionary number, `insert` writes its two
    // rows, and `col` is the grid column whose texts are compared.
    const struct {
        int dict;
        const char* insert;   // two rows, in this order
        int col;
        QStringList shown;    // column col, row by row
    } cases[] = {
        {2, "Insert Into tb_Dict_Item (strCode, strItem, dblBaseTime, curPrice) Values ('I1', '换油', 1.5, 370), "
            "('I2', '保养', 2, 250.8)", 7, {"370.0000", "250.8000"}},
        {2, "Insert Into tb_Dict_Item (strCode, strItem, dblBaseTime, curPrice) Values ('I1', '换油', 1.5, 370), "
            "('I2', '保养', 2, 250.8)", 4, {"1.50", "2.00"}},
        {3, "Insert Into tb_Dict_OtheCost (strCode, strOtheCost, curPrice) Values ('Q1', '拖车费', 0.5), "
            "('Q2', '洗车费', -12)", 4, {"0.5000", "-12.0000"}},
        {4, "Insert Into tb_Dict_Part (strCode, strName, curPrice, curValuPric) Values ('P1', '刹车片', 1136.4, 57.2), "
            "('P2', '机滤', 10.003, 0)", 9, {"1136.4000", "10.0030"}},
        {4, "Insert Into tb_Dict_Part (strCode, strName, curPrice, curValuPric) Values ('P1', '刹车片', 1136.4, 57.2), "
            "('P2', '机滤', 10.003, 415.557)", 10, {"57.2000", "415.5570"}},
    };
    // Each case empties all three tables first, so the list shows exactly its two inserted rows in
    // insertion order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        for (const char* table : {"tb_Dict_Item", "tb_Dict_OtheCost", "tb_Dict_Part"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        // The insert must succeed (exec returns 0 or more), otherwise the comparison would be over
        // the wrong rows.
        ASSERT_GE(s_db->exec(QString::fromUtf8(c.insert)), 0);
        // Two cases share column 4 (hours of dictionary 2, price of dictionary 3), so the trace
        // alone does not always tell them apart.
        frmListDict list;
        list.setDictEnum(c.dict);
        EXPECT_EQ(Column(list, c.col), c.shown);
    }

    // Sorting by 供货价格 still goes by value.
    frmListDict list;
    list.setDictEnum(4);
    // Grid column 9, the supply price, is list index 7, since the list starts at grid column 2.
    list.strip()->cboSort->setListIndex(9 - 2);
    EXPECT_EQ(Column(list, 9), (QStringList{"10.0030", "1136.4000"}));
    // The codes follow their prices: P2 (10.003) comes before P1 (1136.4).
    EXPECT_EQ(Column(list, 2), (QStringList{"P2", "P1"}));
}

// Search runs only after a sort. Matching ignores letter case and trims the typed key. chkMatch
// set to 1 matches from the left only, and 0 matches anywhere. An empty key goes to the first row,
// and a miss leaves the current row.
TEST_F(ListDict, SearchFindsTheFirstMatchingRow) {
    Fault("AB12");
    Fault("XAB");
    Fault("cb3");
    frmListDict list;
    list.setDictEnum(1);

    // Searching before any sort only raises the prompt.
    list.strip()->cmdSearch_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请首先按某列排序，提示：左边的排序下拉列表。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    // The prompt is cleared so that the end of the test can require that no other box appeared.
    m_script.clear();

    // Sorting by code; the order depends on how the list compares letter case, so it is read back
    // rather than assumed.
    list.strip()->cboSort->setListIndex(0);
    const QStringList order = Column(list, 2);
    // Whichever of the three codes the sort placed first is where an empty key should land.
    const char* first = order[0] == QLatin1String("AB12") ? "AB12" : order[0] == QLatin1String("XAB") ? "XAB" : "cb3";
    struct Case {
        const char* key;
        int fromLeft;
        const char* found;   // nullptr: no match, the current row stays
    };
    // Worked cases: "xab" from the left finds XAB despite case. "ab" from the left finds AB12, not
    // XAB. "B3" from the left finds nothing, while "B3" anywhere finds cb3. "  x  " is trimmed to
    // "x" and finds XAB. "zz" anywhere finds nothing.
    for (const Case& c : {Case{"xab", 1, "XAB"}, Case{"ab", 1, "AB12"}, Case{"B3", 1, nullptr}, Case{"B3", 0, "cb3"},
                          Case{"  x  ", 1, "XAB"}, Case{"", 1, first}, Case{"", 0, first}, Case{"zz", 0, nullptr}}) {
        SCOPED_TRACE(c.key);
        // Each case starts on the XAB row (the index in `order` plus 1, since grid rows start at
        // 1). A miss therefore shows as XAB still current.
        list.spread()->GotoRow(order.indexOf(QStringLiteral("XAB")) + 1);
        list.strip()->txtContent->setText(QString::fromUtf8(c.key));
        list.strip()->chkMatch->setValue(c.fromLeft);
        // A second click, starting from the row the first left current, must land on the same row.
        for (int twice = 0; twice < 2; ++twice) {
            list.strip()->cmdSearch_Click();
            const QString found = list.spread()->GetText(list.spread()->NowRow(), 2);
            EXPECT_EQ(found, c.found ? QString::fromUtf8(c.found) : QStringLiteral("XAB"));
        }
    }
    // None of the eight cases may raise a box.
    EXPECT_TRUE(m_script.calls().empty());
}

// After a dialog save, a new entry goes to the bottom of the list whatever the sort, while an
// edited entry is rewritten in its own row.
TEST_F(ListDict, ASavedRowIsReadAgainAtTheBottomOrInPlace) {
    Fault("B2");
    Fault("A1");
    frmListDict list;
    list.setDictEnum(1);
    list.strip()->cboSort->setListIndex(0);
    // A second SortList on the already-ascending column sorts descending, giving B2 then A1.
    list.strip()->SortList(2);   // B2, A1

    // The dialog is built directly and told its list through m_frmList. Save mode 1 with ID 0 is a
    // new entry, as cmdNew_Click sets it up in the dialog test.
    masterdata::frmEditAbort dialog;
    dialog.m_frmList = &list;
    dialog.setSaveMode(1);
    dialog.setID(0);
    dialog.Form_Load();
    // Typed in lower case; the list shows C9, so the saved code is upper case.
    dialog.txtCode->setText(QStringLiteral("c9"));
    dialog.txtAbort->setText(QStringLiteral("异响"));
    dialog.cmdSave_Click();
    ASSERT_TRUE(m_script.calls().empty());
    // At the bottom whatever the order, and current.
    EXPECT_EQ(Column(list, 2), (QStringList{"B2", "A1", "C9"}));
    // The new bottom row, 3, becomes the current row.
    EXPECT_EQ(list.spread()->NowRow(), 3);
    EXPECT_EQ(list.spread()->GetText(3, 3), QStringLiteral("异响"));
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 3 个项目。"));

    // Save mode 2 with the ID read from hidden column 1 of row 1 edits the B2 entry. Form_Load
    // fills the boxes from it.
    list.spread()->GotoRow(1);
    dialog.setSaveMode(2);
    dialog.setID(qv::CLng(list.spread()->GetDouble(1, 1)));
    dialog.Form_Load();
    EXPECT_EQ(dialog.txtCode->Text(), QStringLiteral("B2"));
    dialog.txtAbort->setText(QStringLiteral("刹车异响"));
    dialog.cmdSave_Click();
    // The edit leaves the order as it was and changes only row 1's description; row 3 keeps its
    // own.
    EXPECT_EQ(Column(list, 2), (QStringList{"B2", "A1", "C9"}));
    EXPECT_EQ(list.spread()->GetText(1, 3), QStringLiteral("刹车异响"));
    EXPECT_EQ(list.spread()->GetText(3, 3), QStringLiteral("异响"));
}

// New and a double-click open the dictionary's own dialog, configured for adding (ID 0) or for
// editing the row's entry (save mode 2).
TEST_F(ListDict, NewAndEditOpenTheDictionarysDialog) {
    const int id = Fault("A1");
    frmListDict list;
    list.setDictEnum(1);
    // GetEditForm(1) must return the fault dialog and return the same object when called again.
    auto* dialog = frmListDict::GetEditForm(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frmEditAbort"));
    EXPECT_EQ(frmListDict::GetEditForm(1), dialog);

    QString caption;
    std::int32_t seenId = -1;
    // Queues a read of the dialog's caption and ID once it is shown modally, then cancels it. The
    // captures are by reference, so caption and seenId are set by the time the opening call
    // returns.
    const auto look = [&] {
        QTimer::singleShot(0, [&] {
            caption = dialog->captionLabel()->text();
            seenId = dialog->ID();
            dialog->cmdCancel_Click();
        });
    };
    look();
    list.cmdNew_Click();
    EXPECT_EQ(caption, QStringLiteral("故障描述信息编辑-[新增]"));
    EXPECT_EQ(seenId, 0);
    // cmdNew_Click points the dialog back at this list, which is how a save reaches the list.
    EXPECT_EQ(dialog->m_frmList, &list);

    look();
    list.spread()->GotoRow(1);
    // A double-click signal on row 1 opens the dialog over that row's entry.
    emit list.spread()->DblClick(2, 1);
    EXPECT_EQ(caption, QStringLiteral("故障描述信息编辑-[修改]"));
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(dialog->SaveMode(), 2);
}

// For each case an entry and the records naming it are written, then the list opens with that one
// entry current. A refused delete raises one box, whose first line is the refusal, and keeps the
// entry. Otherwise a confirmation box appears: answer 7 keeps the entry, answer 6 deletes it and
// empties the list.
TEST_F(ListDict, ReferenceChecksRefuseTheDelete) {
    // Each record is written with the entry under test alone: the bills,
    // orders and other entries it names are not in the file, and the entry
    // a case deletes leaves its records naming nothing.
    RowsBreak({"记录所指的条目不存在 tb_Bill_In.lngBuddId → tb_dict_provide", "记录所指的条目不存在 tb_Bill_InList.lngBillId → tb_Bill_In",
               "记录所指的条目不存在 tb_Bill_InList.lngPartId → tb_dict_part",
               "记录所指的条目不存在 tb_Bill_MoveList.lngBillId → tb_Bill_Move",
               "记录所指的条目不存在 tb_Bill_MoveList.lngPartId → tb_dict_part",
               "记录所指的条目不存在 tb_Part_StorStru.lngPartID → tb_dict_part",
               "记录所指的条目不存在 tb_Work_Abort.lngAbortID → tb_dict_abort",
               "记录所指的条目不存在 tb_Work_Abort.work_main_ID → tb_Work_Main",
               "记录所指的条目不存在 tb_Work_Item.lngItemId → tb_dict_item",
               "记录所指的条目不存在 tb_Work_Main.client_auto_ID → tb_client_auto",
               "记录所指的条目不存在 tb_Work_Main.client_owner_ID → tb_client_owner",
               "记录所指的条目不存在 tb_Work_OtheCost.lngOtherID → tb_dict_otheCost",
               "记录所指的条目不存在 tb_value_item.lngItemId → tb_dict_item",
               "记录所指的条目不存在 tb_value_main.lngAutoID → tb_client_auto",
               "记录所指的条目不存在 tb_work_part.dict_part_ID → tb_dict_part",
               "记录所指的条目不存在 tb_work_part.lngWorkMainID → tb_Work_Main",
               "记录所指的条目不存在 tb_work_worker.dict_worker_ID → tb_dict_worker"});
    // `dict` picks the list, `table` is where the entry is counted afterwards, and `row` writes
    // the entry and returns its ID.
    struct Case {
        const char* name;
        int dict;
        const char* table;
        std::function<int()> row;   // the listed row's id, with whatever names it
        const char* refusal;        // nullptr: asked and deleted
    };
    // Each helper inserts one minimal entry and returns its ID. The vehicle names owner 0.
    const auto part = [] {
        return Insert(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName) Values ('P1', '机油滤清器')"));
    };
    const auto owner = [] {
        return Insert(QStringLiteral("Insert Into tb_client_owner (strCode, strCustom) Values ('C1', '张三')"));
    };
    const auto vehicle = [] {
        return Insert(QStringLiteral("Insert Into tb_client_auto (strLisence, client_owner_ID) Values ('京A12345', 0)"));
    };
    // The first six cases expect a fixed refusal. The later ones expect a refusal that counts the
    // records naming the entry.
    const Case cases[] = {
        {"part with a stock row", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_part_StorStru (lngPartID, lngDepoID) Values (?, 1)"), {qv::Variant(id)});
             return id;
         },
         "该配件已经存在出入库记录，不能删除。"},
        {"part on an unaudited receipt line", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngPartId) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该配件已经存在出入库记录，不能删除。"},
        {"part on a transfer line", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_Bill_MoveList (lngBillId, lngPartId) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该配件已经存在出入库记录，不能删除。"},
        {"owner with a vehicle", 7, "tb_client_owner",
         [&] {
             const int id = owner();
             Insert(QStringLiteral("Insert Into tb_client_auto (strLisence, client_owner_ID) Values ('京B1', ?)"),
                    {qv::Variant(id)});
             return id;
         },
         "该车主信息已经存在关联车辆信息，不能删除。"},
        {"vehicle with an estimate and an order: the estimate first", 6, "tb_client_auto",
         [&] {
             const int id = vehicle();
             // The estimate names the vehicle only by its licence text, the same licence the
             // vehicle holds. The estimate refusal is expected, although an order names the
             // vehicle by ID.
             Insert(QStringLiteral("Insert Into tb_value_main (strLicense) Values ('京A12345')"));
             Insert(QStringLiteral("Insert Into tb_work_main (client_auto_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该车辆信息已经存在关联估价信息，不能删除。"},
        {"vehicle with an order", 6, "tb_client_auto",
         [&] {
             const int id = vehicle();
             Insert(QStringLiteral("Insert Into tb_work_main (client_auto_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该车辆信息已经存在关联业务信息，不能删除。"},
        // Beyond those: whatever names the entry, counted.
        {"part on an order", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_work_part (lngWorkMainID, dict_part_ID) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该配件已被1条委托书配件使用，不能删除。"},
        {"fault on an order, by its code", 1, "tb_Dict_Abort",
         [] {
             const int id = Fault("F1");
             // The order's fault line carries the code 'f1' while the entry is F1, and the delete
             // is still refused. The match ignores letter case.
             Insert(QStringLiteral("Insert Into tb_Work_Abort (work_main_ID, strCode) Values (1, 'f1')"));
             return id;
         },
         "该故障已被1条委托书故障使用，不能删除。"},
        {"labour item on orders and an estimate", 2, "tb_Dict_Item",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_Dict_Item (strCode, strItem) Values ('W1', '换机油')"));
             // Two order lines and one estimate line name the item, so both counts appear in one
             // refusal, order lines first.
             for (const char* line : {"Insert Into tb_Work_Item (lngItemId) Values (?)", "Insert Into tb_Work_Item (lngItemId) Values (?)",
                                      "Insert Into tb_value_item (lngItemId) Values (?)"})
                 Insert(QString::fromUtf8(line), {qv::Variant(id)});
             return id;
         },
         "该工时项目已被2条委托书工时项目、1条估价单工时项目使用，不能删除。"},
        {"other cost on an order", 3, "tb_Dict_OtheCost",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, strOtheCost) Values ('Q1', '拖车')"));
             Insert(QStringLiteral("Insert Into tb_Work_OtheCost (lngOtherID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该其他费用已被1条委托书其他费用使用，不能删除。"},
        {"worker with dispatched hours", 5, "tb_Dict_Worker",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_Dict_Worker (strCode, strName) Values ('G1', '李四')"));
             Insert(QStringLiteral("Insert Into tb_work_worker (dict_worker_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该员工已被1条派工记录使用，不能删除。"},
        {"owner of an order without a vehicle", 7, "tb_client_owner",
         [&] {
             const int id = owner();
             Insert(QStringLiteral("Insert Into tb_Work_Main (client_owner_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该车主已被1条维修委托书使用，不能删除。"},
        {"model of a part", 8, "tb_sys_model",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel) Values ('M1', '卡罗拉')"));
             Insert(QStringLiteral("Insert Into tb_dict_part (strCode, sys_model_ID) Values ('P9', ?)"), {qv::Variant(id)});
             return id;
         },
         "该车型已被1条配件信息使用，不能删除。"},
        {"supplier of a receipt", 9, "tb_dict_provide",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_dict_provide (strCode) Values ('S1')"));
             Insert(QStringLiteral("Insert Into tb_Bill_In (intTranType, lngBuddId) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该供应商已被1条配件入库单使用，不能删除。"},
        {"unreferenced part", 4, "tb_Dict_Part", part, nullptr},
        {"a fault nothing names", 1, "tb_Dict_Abort", [] { return Fault("F1"); }, nullptr},
    };
    // SetUp runs again for every case, so each starts from the fixture's own state and the box
    // script is emptied.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m_script.clear();
        const int id = c.row();
        frmListDict list;
        list.setDictEnum(c.dict);
        // Exactly one listed entry, the case's own, so row 1 is the entry to delete.
        ASSERT_EQ(list.NextRow(), 2);
        list.spread()->GotoRow(1);
        // Counts the entry by ID in its own table, to tell whether the delete happened.
        const QString count = QStringLiteral("Select Count(*) From ") + QLatin1String(c.table) + QStringLiteral(" Where ID=?");

        if (c.refusal) {
            // The box offers to retire the entry; closed, it stays as it is.
            list.cmdDelete_Click();
            ASSERT_EQ(m_script.calls().size(), 1u);
            // Only the first line of the box text is compared. Whatever follows after the CR LF is
            // left unchecked.
            EXPECT_EQ(m_script.calls()[0].message.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.refusal));
            EXPECT_EQ(m_script.calls()[0].style, 36);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
            EXPECT_EQ(Value(count, {qv::Variant(id)}).toLong(), 1);
            EXPECT_EQ(list.NextRow(), 2);
            continue;
        }
        // A 7 answer to the confirmation leaves the entry in the table and in the list.
        m_script.answer(7);
        list.cmdDelete_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定删除此条信息。"));
        EXPECT_EQ(m_script.calls()[0].style, 292);
        EXPECT_EQ(Value(count, {qv::Variant(id)}).toLong(), 1);
        EXPECT_EQ(list.NextRow(), 2);

        // A 6 answer deletes it: the table count drops to 0 and the list falls back to its blank
        // row with a count of 0.
        m_script.answer(6);
        list.cmdDelete_Click();
        EXPECT_EQ(Value(count, {qv::Variant(id)}).toLong(), 0);
        EXPECT_EQ(list.NextRow(), 1);
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 0 个项目。"));
    }
}

// The dictionary's dialog over entry id, typed into, 确定.
template <class D>
std::function<void(int)> InDialog(std::function<void(D&)> type) {
    // Returns a function of the entry ID. It builds a D on the stack in edit mode over that ID,
    // loads it, lets `type` fill its boxes, and saves. The dialog is destroyed when the call
    // returns.
    return [=](int id) {
        D d;
        d.setSaveMode(2);
        d.setID(id);
        d.Form_Load();
        type(d);
        d.cmdSave_Click();
    };
}

// Correcting the name or code of an entry that records name, one row per
// kind of entry, record and the query that counts it: the save says
// nothing, the records are still counted under the entry by its ID and the
// count shows the new name; a record still open (an order not settled, a
// bill not audited, an estimate, a vehicle) shows the new text, one
// settled, audited or handed over keeps the text it was made under; the
// entry still refuses its delete. A change of letter case is a change.
TEST_F(ListDict, ACorrectedNameIsFollowedByItsOpenRecordsAndCountedByID) {
    // Each record is written with the entry it names alone, as the count
    // and the correction read it: no order, bill, vehicle or other entry
    // behind it, an audited bill without its lines or ledger, a settled
    // order without its settlement.
    RowsBreak({"单据审核标记不符", "已审核单据无明细", "已结算委托书无结算单", "月度帐与已审核单据不符",
               "记录所指的条目不存在 tb_Bill_OutList.lngModelID → tb_sys_model",
               "记录所指的条目不存在 tb_Work_Abort.lngAbortID → tb_dict_abort",
               "记录所指的条目不存在 tb_Work_Abort.work_main_ID → tb_Work_Main",
               "记录所指的条目不存在 tb_Work_Item.lngMasterID → tb_dict_worker",
               "记录所指的条目不存在 tb_Work_Item.work_main_ID → tb_Work_Main",
               "记录所指的条目不存在 tb_Work_Main.client_auto_ID → tb_client_auto",
               "记录所指的条目不存在 tb_Work_OtheCost.lngOtherID → tb_dict_otheCost",
               "记录所指的条目不存在 tb_Work_OtheCost.lngWorkMainID → tb_Work_Main",
               "记录所指的条目不存在 tb_value_OtheCost.lngOtherID → tb_dict_otheCost",
               "记录所指的条目不存在 tb_value_main.lngAutoID → tb_client_auto",
               "记录所指的条目不存在 tb_value_main.lngModelID → tb_sys_model",
               "记录所指的条目不存在 tb_work_worker.dict_worker_ID → tb_dict_worker",
               "记录所指的条目不存在 tb_work_worker.lngWorkMainId → tb_Work_Main",
               "记录所指的条目不存在 tb_work_worker.work_item_ID → tb_Work_Item"});
    // The set-up lists are not emptied before each test: names of their own.
    const auto setupRow = [](frmSetup& w, int id) {
        // Finds the set-up grid row whose hidden column 1 holds the ID, or -1 if no row does. The
        // lists keep rows from earlier tests, so rows are found by ID, not by position.
        for (int r = 1; r <= w.spread()->MaxRows(); ++r)
            if (qv::CLng(w.spread()->GetDouble(r, 1)) == id) return r;
        return -1;
    };
    // The list's editor over the entry, box k typed, 确定.
    const auto inSetup = [setupRow](int type, int k, const char* typed) {
        // Opens the set-up window of `type`, goes to the entry's row, points the editor at the ID,
        // types into its box k and saves.
        return [=](int id) {
            frmSetup w;
            w.setSetupType(type);
            w.spread()->GotoRow(setupRow(w, id));
            w.editor()->setID(id);
            w.editor()->txt(k)->setText(QString::fromUtf8(typed));
            w.editor()->cmdSave_Click();
        };
    };
    // Opens the set-up window of `type` on the entry's row and presses delete there.
    const auto deleteInSetup = [setupRow](int type) {
        return [=](int id) {
            frmSetup w;
            w.setSetupType(type);
            w.spread()->GotoRow(setupRow(w, id));
            w.cmdDelete_Click();
        };
    };
    // Deletes the first listed row of dictionary `dict`. The ID is ignored, because after SetUp
    // each case's entry is the one listed.
    const auto deleteInList = [](int dict) {
        return [=](int) {
            frmListDict list;
            list.setDictEnum(dict);
            list.spread()->GotoRow(1);
            list.cmdDelete_Click();
        };
    };
    // Runs each statement, binding the entry ID only where the SQL holds a '?'; both ? and ?1
    // count. It returns the ID so an entry's Insert can be passed straight through.
    const auto records = [](int id, std::initializer_list<const char*> rows) {
        for (const char* row : rows) {
            const QString sql = QString::fromUtf8(row);
            s_db->exec(sql, sql.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{});
        }
        return id;
    };
    // The last order is settled (40) or handed over (60) once its lines are in.
    const char* settled = "Update tb_Work_Main Set intStatus = 40 Where ID = (Select Max(ID) From tb_Work_Main)";
    const char* handedOver = "Update tb_Work_Main Set intStatus = 60 Where ID = (Select Max(ID) From tb_Work_Main)";
    struct Case {
        const char* row;
        std::function<int()> entry;        // the entry and the records naming it
        std::function<void(int)> correct;  // the new name or code typed and saved
        const char* table;
        const char* column;                // the entry's name or code
        const char* corrected;             // as stored after
        const char* counted;               // "name:count" of the query counting its records (? the entry's id)
        const char* open;                  // the texts of the open records, '|' between them (? the entry's id)
        const char* kept;                  // the texts of the documents made before, as they were
        std::function<void(int)> remove;   // 删除 on the list
        const char* deleteRefusal;
    };
    // In each case, `counted` yields "name:count" by joining through the entry's ID. `open` and
    // `kept` gather, '|'-separated, the text copies in open records and in closed ones.
    const Case cases[] = {
        {"维修类型: an open and a settled order, an estimate; 接车业务分析 by repair type",
         [&] {
             // One order at status 10 (open), one at 40 (settled), and one estimate. The open
             // query sees the status-10 order and the estimate; the kept query sees the settled
             // order.
             return records(Insert(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('R9', '保养甲')")),
                            {"Insert Into tb_Work_Main (intStatus, sys_RepaType_ID, strRepaType) Values (10, ?, '保养甲')",
                             "Insert Into tb_Work_Main (intStatus, sys_RepaType_ID, strRepaType) Values (40, ?, '保养甲')",
                             "Insert Into tb_value_main (lngRepaId, strRepaType) Values (?, '保养甲')"});
         },
         inSetup(2, 1, "保养乙"), "tb_sys_RepaType", "strType", "保养乙",
         "Select t.strType||':'||Count(*) From tb_Work_Main w Join tb_sys_RepaType t On t.ID = w.sys_RepaType_ID "
         "Where t.ID=?",
         "Select group_concat(strRepaType, '|') From (Select strRepaType From tb_Work_Main Where sys_RepaType_ID=?1 "
         "And intStatus=10 Union All Select strRepaType From tb_value_main Where lngRepaId=?1)",
         "Select group_concat(strRepaType, '|') From tb_Work_Main Where sys_RepaType_ID=? And intStatus=40",
         deleteInSetup(2), "该维修类型已被2条维修委托书、1条估价单使用，不能删除。"},
        {"车辆品牌: lines of a receipt and of an audited receipt, an estimate's part, by text; 配件入库分析",
         [&] {
             // The receipt lines and the estimate part carry only the make's text. The count and
             // open queries join on lngMakeID, so they expect an ID on those lines, which the
             // inserts never set.
             return records(Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('B9', '宝马甲')")),
                            {"Insert Into tb_Bill_In (intTranType, intState) Values (1, 1)",
                             "Insert Into tb_Bill_InList (lngBillId, strMake) Values ((Select Max(ID) From tb_Bill_In), '宝马甲')",
                             "Insert Into tb_Bill_In (intTranType, intState) Values (1, 2)",
                             "Insert Into tb_Bill_InList (lngBillId, strMake) Values ((Select Max(ID) From tb_Bill_In), '宝马甲')",
                             "Insert Into tb_value_part (lngValuId, strMake) Values (0, '宝马甲')"});
         },
         inSetup(1, 1, "宝马乙"), "tb_sys_make", "strMake", "宝马乙",
         "Select t.strMake||':'||Count(*) From tb_Bill_InList l Join tb_sys_make t On t.ID = l.lngMakeID Where t.ID=?",
         "Select group_concat(strMake, '|') From (Select l.strMake From tb_Bill_InList l Join tb_Bill_In b On b.ID = "
         "l.lngBillId Where l.lngMakeID=?1 And b.intState=1 Union All Select strMake From tb_value_part Where lngMakeID=?1)",
         "Select group_concat(l.strMake, '|') From tb_Bill_InList l Join tb_Bill_In b On b.ID = l.lngBillId "
         "Where l.lngMakeID=? And b.intState=2",
         deleteInSetup(1), "该车辆品牌已被1条估价单配件、2条出入库单明细使用，不能删除。"},
        {"车辆类型 in another letter case: vehicles by text",
         [&] {
             // The correction changes only letter case, suv甲 to SUV甲, and the vehicle's copy must
             // still follow.
             return records(Insert(QStringLiteral("Insert Into tb_sys_autoType (strCode, strAutoType) Values ('T9', 'suv甲')")),
                            {"Insert Into tb_client_auto (strLisence, strAutoType) Values ('京A1', 'suv甲')"});
         },
         inSetup(3, 1, "SUV甲"), "tb_sys_autoType", "strAutoType", "SUV甲",
         "Select t.strAutoType||':'||Count(*) From tb_client_auto a Join tb_sys_autoType t On t.ID = a.lngAutoTypeID "
         "Where t.ID=?",
         "Select group_concat(strAutoType, '|') From tb_client_auto Where lngAutoTypeID=?", nullptr,
         deleteInSetup(3), "该车辆类型已被1条车辆信息使用，不能删除。"},
        {"结算类型: a settlement (kept) and an estimate, by text",
         [&] {
             // The settlement type is typed into box 0 of the editor, not box 1 as for the other
             // set-up lists.
             return records(
                 Insert(QStringLiteral("Insert Into tb_sys_settType (strSettName, strIsDefault) Values ('GT甲', '否')")),
                 {"Insert Into tb_Financy_Sett (strSettType) Values ('GT甲')",
                  "Insert Into tb_value_main (strSettType) Values ('GT甲')"});
         },
         inSetup(11, 0, "GT乙"), "tb_sys_settType", "strSettName", "GT乙",
         "Select t.strSettName||':'||Count(*) From tb_Financy_Sett s Join tb_sys_settType t On t.ID = s.lngSettTypeID "
         "Where t.ID=?",
         "Select group_concat(strSettType, '|') From tb_value_main Where lngSettTypeID=?",
         "Select group_concat(strSettType, '|') From tb_Financy_Sett Where lngSettTypeID=?",
         deleteInSetup(11), "该结算类型已被1条结算单、1条估价单使用，不能删除。"},
        {"故障 recoded: an open order's fault by code, a settled order's; 维修业务分析 by fault",
         [&] {
             // Two open orders each get a line with the fault's code. The last order is then
             // settled, leaving one open and one settled.
             return records(Fault("GZ001", "漏油"),
                            {"Insert Into tb_Work_Main (intStatus) Values (10)",
                             "Insert Into tb_Work_Abort (work_main_ID, strCode, strAbort) Values ((Select Max(ID) From "
                             "tb_Work_Main), 'GZ001', '漏油')",
                             "Insert Into tb_Work_Main (intStatus) Values (10)",
                             "Insert Into tb_Work_Abort (work_main_ID, strCode, strAbort) Values ((Select Max(ID) From "
                             "tb_Work_Main), 'GZ001', '漏油')",
                             settled});
         },
         InDialog<masterdata::frmEditAbort>([](auto& d) { d.txtCode->setText(QStringLiteral("GZ901")); }),
         "tb_Dict_Abort", "strCode", "GZ901",
         "Select t.strCode||':'||Count(*) From tb_Work_Abort w Join tb_Dict_Abort t On t.ID = w.lngAbortID Where t.ID=?",
         "Select group_concat(a.strCode, '|') From tb_Work_Abort a Join tb_Work_Main w On w.ID = a.work_main_ID "
         "Where a.lngAbortID=? And w.intStatus=10",
         "Select group_concat(a.strCode, '|') From tb_Work_Abort a Join tb_Work_Main w On w.ID = a.work_main_ID "
         "Where a.lngAbortID=? And w.intStatus=40",
         deleteInList(1), "该故障已被2条委托书故障使用，不能删除。"},
        {"其他费用 recoded: a handed-over order's cost written without its ID, an estimate's by code",
         [&] {
             // The order's cost line carries ID 0 and only the code. The order is then handed over
             // (status 60), and its copy must keep QT01.
             return records(
                 Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, strOtheCost, curPrice) Values ('QT01', '拖车', 50)")),
                 {"Insert Into tb_Work_Main (intStatus) Values (10)",
                  "Insert Into tb_Work_OtheCost (lngWorkMainID, lngOtherID, strOtheCostCode, strOtheCost) Values ((Select "
                  "Max(ID) From tb_Work_Main), 0, 'QT01', '拖车')",
                  handedOver,
                  "Insert Into tb_value_OtheCost (lngValuId, strOtheCostCode, strOtheCost) Values (0, 'QT01', '拖车')"});
         },
         InDialog<masterdata::frmEditOtheCost>([](auto& d) { d.txtCode->setText(QStringLiteral("QT09")); }),
         "tb_Dict_OtheCost", "strCode", "QT09",
         "Select t.strCode||':'||Count(*) From tb_Work_OtheCost o Join tb_Dict_OtheCost t On t.ID = o.lngOtherID Where t.ID=?",
         "Select group_concat(strOtheCostCode, '|') From tb_value_OtheCost Where lngOtherID=?",
         "Select group_concat(strOtheCostCode, '|') From tb_Work_OtheCost Where lngOtherID=?",
         deleteInList(3), "该其他费用已被1条委托书其他费用、1条估价单其他费用使用，不能删除。"},
        {"员工: an open order's dispatched hours and chief mechanic; 员工工时查询",
         [&] {
             // The worker is named by text on the order's labour line (strMaster) and by ID and
             // name on the dispatch row. The open query joins both copies with '|'.
             return records(Insert(QStringLiteral("Insert Into tb_Dict_Worker (strCode, strName, intAge, sys_workType_ID, "
                                                  "sys_sex_ID) Values ('G1', '郝欣', 30, (Select Min(ID) From "
                                                  "tb_sys_workType), (Select Min(ID) From tb_Sys_sex))")),
                            {"Insert Into tb_Work_Main (strWorkNumb, intStatus) Values ('RO2024050001', 10)",
                             "Insert Into tb_Work_Item (work_main_ID, strMaster) Values ((Select Max(ID) From "
                             "tb_Work_Main), '郝欣')",
                             "Insert Into tb_work_worker (lngWorkMainId, work_item_ID, dict_worker_ID, strWkrCode, "
                             "strWkrName, dblGetTime) Values ((Select Max(ID) From tb_Work_Main), (Select Max(ID) From "
                             "tb_Work_Item), ?, 'G1', '郝欣', 2.5)"});
         },
         InDialog<masterdata::frmEditWorker>([](auto& d) { d.txtName->setText(QStringLiteral("郝新")); }),
         "tb_Dict_Worker", "strName", "郝新",
         "Select t.strName||':'||Count(*) From tb_work_worker w Join tb_Dict_Worker t On t.ID = w.dict_worker_ID Where t.ID=?",
         "Select group_concat(strMaster, '|') || '|' || (Select group_concat(strWkrName, '|') From tb_work_worker Where "
         "dict_worker_ID=?1) From tb_Work_Item Where lngMasterID=?1",
         nullptr, deleteInList(5), "该员工已被1条派工记录、1条委托书工时项目使用，不能删除。"},
        {"车型: an estimate and a 配件出库单 line by text",
         [&] {
             // Both the estimate and the out-bill line name the model by text only. No kept copies
             // are checked.
             return records(Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values "
                                                  "('M1', '卡罗拉', (Select Min(ID) From tb_sys_make))")),
                            {"Insert Into tb_value_main (strModel) Values ('卡罗拉')",
                             "Insert Into tb_Bill_Out (intTranType, intState) Values (2, 1)",
                             "Insert Into tb_Bill_OutList (lngBillId, strModel) Values ((Select Max(ID) From tb_Bill_Out), "
                             "'卡罗拉')"});
         },
         InDialog<masterdata::frmEditModel>([](auto& d) { d.txtModel->setText(QStringLiteral("卡罗拉X")); }),
         "tb_sys_model", "strModel", "卡罗拉X",
         "Select t.strModel||':'||Count(*) From tb_Bill_OutList l Join tb_sys_model t On t.ID = l.lngModelID Where t.ID=?",
         "Select group_concat(strModel, '|') From (Select strModel From tb_value_main Where lngModelID=?1 Union All "
         "Select strModel From tb_Bill_OutList Where lngModelID=?1)",
         nullptr, deleteInList(8), "该车型已被1条估价单、1条出入库单明细使用，不能删除。"},
        {"车辆 车架号 corrected: an open and a settled order, an estimate",
         [&] {
             // The vehicle's owner is created first, so the vehicle points at a real owner. Two
             // open orders are written and the second is then settled.
             const int owner = Insert(QStringLiteral("Insert Into tb_client_owner (strCode, strCustom) Values ('K1', '钱七')"));
             return records(Insert(QStringLiteral("Insert Into tb_client_auto (client_owner_ID, strLisence, strModel, strVin) "
                                                  "Values (?, '京B55555', '速腾', 'LFV2A21K0A3041234')"),
                                   {qv::Variant(owner)}),
                            {"Insert Into tb_Work_Main (intStatus, client_auto_ID, strLicense, strVin) Values (10, ?, "
                             "'京B55555', 'LFV2A21K0A3041234')",
                             "Insert Into tb_Work_Main (intStatus, client_auto_ID, strLicense, strVin) Values (10, ?, "
                             "'京B55555', 'LFV2A21K0A3041234')",
                             settled,
                             "Insert Into tb_value_main (lngAutoID, strLicense, strVin) Values (?, '京B55555', "
                             "'LFV2A21K0A3041234')"});
         },
         InDialog<masterdata::frmEditAuto>([](auto& d) { d.txtVin->setText(QStringLiteral("LFV2A21K0A3041243")); }),
         "tb_client_auto", "strVin", "LFV2A21K0A3041243",
         "Select t.strVin||':'||Count(*) From tb_Work_Main w Join tb_client_auto t On t.ID = w.client_auto_ID Where t.ID=?",
         "Select group_concat(strVin, '|') From (Select strVin From tb_Work_Main Where client_auto_ID=?1 And intStatus=10 "
         "Union All Select strVin From tb_value_main Where lngAutoID=?1)",
         "Select group_concat(strVin, '|') From tb_Work_Main Where client_auto_ID=? And intStatus=40",
         deleteInList(6), "该车辆信息已经存在关联估价信息，不能删除。"},
        {"供应商: an open receipt and an audited red reversal",
         [&] {
             // An open receipt (state 1) and an audited reversal (type 8, state 2). Only the open
             // one's copy of the name must follow.
             return records(
                 Insert(QStringLiteral("Insert Into tb_dict_provide (strCode, strProvide) Values ('S1', '丰田配件')")),
                 {"Insert Into tb_Bill_In (intTranType, intState, lngBuddId, strBuddName) Values (1, 1, ?, '丰田配件')",
                  "Insert Into tb_Bill_In (intTranType, intState, lngBuddId, strBuddName) Values (8, 2, ?, '丰田配件')"});
         },
         InDialog<masterdata::frmEditProv>([](auto& d) { d.txtProvide->setText(QStringLiteral("丰田配件公司")); }),
         "tb_dict_provide", "strProvide", "丰田配件公司",
         "Select t.strProvide||':'||Count(*) From tb_Bill_In b Join tb_dict_provide t On t.ID = b.lngBuddId Where t.ID=?",
         "Select group_concat(strBuddName, '|') From tb_Bill_In Where lngBuddId=? And intState=1",
         "Select group_concat(strBuddName, '|') From tb_Bill_In Where lngBuddId=? And intState=2",
         deleteInList(9), "该供应商已被1条配件入库单、1条入库冲红单使用，不能删除。"},
    };
    // Each case starts from SetUp with an empty box script. `before`, `count` and `kept` are read
    // before the correction, for comparison after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        m_script.clear();
        const int id = c.entry();
        const QString before = Value(QStringLiteral("Select ") + QLatin1String(c.column) + QStringLiteral(" From ")
                                         + QLatin1String(c.table) + QStringLiteral(" Where ID=?"),
                                     {qv::Variant(id)})
                                   .toTextOrEmpty();
        // E.g. "保养甲:2"; after the correction the same count must follow the new name, giving
        // "保养乙:2".
        const QString count = Value(QString::fromUtf8(c.counted), {qv::Variant(id)}).toTextOrEmpty();
        const QString kept = c.kept ? Value(QString::fromUtf8(c.kept), {qv::Variant(id)}).toTextOrEmpty() : QString();

        c.correct(id);
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        // The box texts are joined into one string, so a failure prints every message the save
        // raised.
        EXPECT_EQ(said.join(u'|').toStdString(), "");
        EXPECT_EQ(Value(QStringLiteral("Select ") + QLatin1String(c.column) + QStringLiteral(" From ") + QLatin1String(c.table)
                            + QStringLiteral(" Where ID=?"),
                        {qv::Variant(id)})
                      .toTextOrEmpty()
                      .toStdString(),
                  c.corrected);
        // Counted as before, under the new name.
        EXPECT_EQ(Value(QString::fromUtf8(c.counted), {qv::Variant(id)}).toTextOrEmpty(),
                  QString::fromUtf8(c.corrected) + count.mid(before.size()));
        // A NULL group_concat reads as "", which splits into one empty text. The size check
        // therefore passes, and the per-text comparison then catches an empty result.
        const QStringList open = Value(QString::fromUtf8(c.open), {qv::Variant(id)}).toTextOrEmpty().split(u'|');
        EXPECT_GE(open.size(), 1);
        for (const QString& text : open) EXPECT_EQ(text.toStdString(), c.corrected);
        // Kept copies must exist, still hold the old text, and read exactly as before the
        // correction.
        if (c.kept) {
            EXPECT_FALSE(kept.isEmpty());
            for (const QString& text : kept.split(u'|')) EXPECT_EQ(text, before);
            EXPECT_EQ(Value(QString::fromUtf8(c.kept), {qv::Variant(id)}).toTextOrEmpty(), kept);
        }

        // The delete's box offers to retire the entry: 否 keeps it as it is.
        m_script.clear();
        // Answer 7 is 否, so whatever box the delete raises leaves the entry in place.
        m_script.answer(7);
        c.remove(id);
        said.clear();
        // First lines only, joined with '|', so the one refusal line is compared whole.
        for (const auto& call : m_script.calls()) said << call.message.section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_EQ(said.join(u'|').toStdString(), c.deleteRefusal);
        EXPECT_EQ(Value(QStringLiteral("Select Count(*) From ") + QLatin1String(c.table) + QStringLiteral(" Where ID=?"),
                        {qv::Variant(id)})
                      .toLong(),
                  1);
    }
}

// Every kind of record that names an entry, written out: one record of
// each, written as the program's windows write it (by the entry's ID, or by
// its text alone where they keep no ID), names the entry by its ID and is
// counted by the delete rule; the entry's name corrected, the record's copy
// follows it while the record is open, and a settlement's or a receipt's
// stays as it was made.
TEST_F(ListDict, EveryKindOfRecordNamingAnEntryIsCounted) {
    // A bill naming a depot by its name alone, in a depot no month was
    // opened in.
    RowsBreak({"仓库无当前会计月"});
    // `copy` and `after` are null where the record carries no text copy. An empty `refusal` means
    // the entry counts as unused.
    struct Use {
        const char* entry;     // the entry's table
        const char* name;      // its column the record copies or matches
        const char* record;    // one record naming it: ?1 the entry's ID, ?2 its name
        const char* copy;      // the record's copy of the name, if any
        const char* after;     // that copy after a correction: "follows" or "kept"
        const char* refusal;   // the delete's refusal
    };
    const Use uses[] = {
        {"tb_dict_abort", "strCode", "Insert Into tb_Work_Abort (strCode) Values (?2)", "strCode", "follows",
         "该故障已被1条委托书故障使用，不能删除。"},
        {"tb_dict_abort", "strAbort", "Insert Into tb_Work_Item (strAbort) Values (?2)", "strAbort", "follows",
         "该故障已被1条委托书工时项目使用，不能删除。"},
        {"tb_dict_abort", "strAbort", "Insert Into tb_value_item (strAbort) Values (?2)", "strAbort", "follows",
         "该故障已被1条估价单工时项目使用，不能删除。"},
        {"tb_dict_item", "strCode", "Insert Into tb_Work_Item (lngItemId) Values (?1)", nullptr, nullptr,
         "该工时项目已被1条委托书工时项目使用，不能删除。"},
        {"tb_dict_item", "strCode", "Insert Into tb_value_item (lngItemId) Values (?1)", nullptr, nullptr,
         "该工时项目已被1条估价单工时项目使用，不能删除。"},
        {"tb_dict_otheCost", "strCode", "Insert Into tb_Work_OtheCost (strOtheCostCode) Values (?2)", "strOtheCostCode", "follows",
         "该其他费用已被1条委托书其他费用使用，不能删除。"},
        {"tb_dict_otheCost", "strCode", "Insert Into tb_value_OtheCost (strOtheCostCode) Values (?2)", "strOtheCostCode", "follows",
         "该其他费用已被1条估价单其他费用使用，不能删除。"},
        {"tb_dict_part", "strCode", "Insert Into tb_Part_StorStru (lngPartID) Values (?1)", nullptr, nullptr,
         "该配件已经存在出入库记录，不能删除。"},
        {"tb_dict_part", "strCode", "Insert Into tb_Bill_InList (lngPartId) Values (?1)", nullptr, nullptr,
         "该配件已经存在出入库记录，不能删除。"},
        {"tb_dict_part", "strCode", "Insert Into tb_Bill_OutList (lngPartId) Values (?1)", nullptr, nullptr,
         "该配件已经存在出入库记录，不能删除。"},
        {"tb_dict_part", "strCode", "Insert Into tb_Bill_MoveList (lngPartId) Values (?1)", nullptr, nullptr,
         "该配件已经存在出入库记录，不能删除。"},
        {"tb_dict_part", "strCode", "Insert Into tb_work_part (dict_part_ID) Values (?1)", nullptr, nullptr,
         "该配件已被1条委托书配件使用，不能删除。"},
        {"tb_dict_part", "strCode", "Insert Into tb_value_part (strPartCode) Values (?2)", "strPartCode", "follows",
         "该配件已被1条估价单配件使用，不能删除。"},
        {"tb_dict_worker", "strCode", "Insert Into tb_work_worker (dict_worker_ID) Values (?1)", nullptr, nullptr,
         "该员工已被1条派工记录使用，不能删除。"},
        {"tb_dict_worker", "strName", "Insert Into tb_Work_Item (strMaster) Values (?2)", "strMaster", "follows",
         "该员工已被1条委托书工时项目使用，不能删除。"},
        {"tb_client_owner", "strCustom", "Insert Into tb_client_auto (client_owner_ID) Values (?1)", nullptr, nullptr,
         "该车主信息已经存在关联车辆信息，不能删除。"},
        {"tb_client_owner", "strCustom", "Insert Into tb_Work_Main (client_owner_ID) Values (?1)", nullptr, nullptr,
         "该车主已被1条维修委托书使用，不能删除。"},
        {"tb_client_owner", "strCustom", "Insert Into tb_Bill_Out (lngBuddId, intTranType) Values (?1, 2)", nullptr, nullptr,
         "该车主已被1条配件销售单使用，不能删除。"},
        {"tb_client_owner", "strCustom", "Insert Into tb_value_main (strCustom) Values (?2)", "strCustom", "follows",
         "该车主已被1条估价单使用，不能删除。"},
        {"tb_client_auto", "strLisence", "Insert Into tb_value_main (strLicense) Values (?2)", "strLicense", "follows",
         "该车辆信息已经存在关联估价信息，不能删除。"},
        {"tb_client_auto", "strLisence", "Insert Into tb_Work_Main (client_auto_ID) Values (?1)", nullptr, nullptr,
         "该车辆信息已经存在关联业务信息，不能删除。"},
        {"tb_client_auto", "strLisence", "Insert Into tb_Work_Notice (lngAutoID) Values (?1)", nullptr, nullptr,
         "该车辆已被1条回厂提醒使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_dict_part (sys_model_ID, strModel) Values (?1, ?2)", "strModel", "follows",
         "该车型已被1条配件信息使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_client_auto (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条车辆信息使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_Work_Main (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条维修委托书使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_value_main (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条估价单使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_value_part (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条估价单配件使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_Bill_InList (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条出入库单明细使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_Bill_OutList (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条出入库单明细使用，不能删除。"},
        {"tb_sys_model", "strModel", "Insert Into tb_Bill_MoveList (strModel) Values (?2)", "strModel", "follows",
         "该车型已被1条出入库单明细使用，不能删除。"},
        {"tb_dict_provide", "strProvide", "Insert Into tb_Bill_In (lngBuddId, intTranType) Values (?1, 1)", nullptr, nullptr,
         "该供应商已被1条配件入库单使用，不能删除。"},
        {"tb_dict_provide", "strProvide", "Insert Into tb_Bill_In (lngBuddId, intTranType) Values (?1, 8)", nullptr, nullptr,
         "该供应商已被1条入库冲红单使用，不能删除。"},
        // A receipt written with the supplier's name alone: counted by the
        // name (the database gives it no ID).
        {"tb_dict_provide", "strProvide", "Insert Into tb_Bill_In (strBuddName, intTranType) Values (?2, 1)", nullptr, nullptr,
         "该供应商已被1条配件入库单使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_sys_model (sys_make_ID) Values (?1)", nullptr, nullptr,
         "该车辆品牌已被1条车型信息使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_dict_part (sys_Make_ID, strMake) Values (?1, ?2)", "strMake", "follows",
         "该车辆品牌已被1条配件信息使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_client_auto (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条车辆信息使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_Work_Main (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条维修委托书使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_value_main (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条估价单使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_value_part (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条估价单配件使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_Bill_InList (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条出入库单明细使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_Bill_OutList (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条出入库单明细使用，不能删除。"},
        {"tb_sys_make", "strMake", "Insert Into tb_Bill_MoveList (strMake) Values (?2)", "strMake", "follows",
         "该车辆品牌已被1条出入库单明细使用，不能删除。"},
        {"tb_sys_RepaType", "strType", "Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?1, ?2)", "strRepaType", "follows",
         "该维修类型已被1条维修委托书使用，不能删除。"},
        {"tb_sys_RepaType", "strType", "Insert Into tb_value_main (lngRepaId, strRepaType) Values (?1, ?2)", "strRepaType", "follows",
         "该维修类型已被1条估价单使用，不能删除。"},
        {"tb_sys_autoType", "strAutoType", "Insert Into tb_client_auto (strAutoType) Values (?2)", "strAutoType", "follows",
         "该车辆类型已被1条车辆信息使用，不能删除。"},
        {"tb_sys_Color", "strColor", "Insert Into tb_client_auto (strColor) Values (?2)", "strColor", "follows",
         "该车辆颜色已被1条车辆信息使用，不能删除。"},
        {"tb_sys_Color", "strColor", "Insert Into tb_Work_Main (strColor) Values (?2)", "strColor", "follows",
         "该车辆颜色已被1条维修委托书使用，不能删除。"},
        {"tb_sys_Color", "strColor", "Insert Into tb_value_main (strColor) Values (?2)", "strColor", "follows",
         "该车辆颜色已被1条估价单使用，不能删除。"},
        {"tb_sys_ItemType", "strItemType", "Insert Into tb_dict_item (sys_itemType_ID) Values (?1)", nullptr, nullptr,
         "该工时类型已被1条工时项目使用，不能删除。"},
        {"tb_sys_ItemType", "strItemType", "Insert Into tb_Work_Item (strItemType) Values (?2)", "strItemType", "follows",
         "该工时类型已被1条委托书工时项目使用，不能删除。"},
        {"tb_sys_ItemType", "strItemType", "Insert Into tb_value_item (strItemType) Values (?2)", "strItemType", "follows",
         "该工时类型已被1条估价单工时项目使用，不能删除。"},
        {"tb_sys_workType", "strRemark", "Insert Into tb_dict_worker (sys_workType_ID) Values (?1)", nullptr, nullptr,
         "该工种类型已被1条员工信息使用，不能删除。"},
        {"tb_sys_PartType", "strRemark", "Insert Into tb_dict_part (sys_partType_ID) Values (?1)", nullptr, nullptr,
         "该配件类型已被1条配件信息使用，不能删除。"},
        {"tb_sys_Depot", "strDepot", "Insert Into tb_Bill_In (lngDepotId) Values (?1)", nullptr, nullptr,
         "该库房已被1条出入库单据使用，不能删除。"},
        {"tb_sys_Depot", "strDepot", "Insert Into tb_Bill_Out (lngDepotId) Values (?1)", nullptr, nullptr,
         "该库房已被1条出入库单据使用，不能删除。"},
        {"tb_sys_Depot", "strDepot", "Insert Into tb_Bill_Move (lngDepotId) Values (?1)", nullptr, nullptr,
         "该库房已被1条出入库单据使用，不能删除。"},
        {"tb_sys_Depot", "strDepot", "Insert Into tb_Bill_Move (lngBuddId) Values (?1)", nullptr, nullptr,
         "该库房已被1条出入库单据使用，不能删除。"},
        {"tb_sys_custType", "strCustType", "Insert Into tb_client_owner (sys_custType_ID) Values (?1)", nullptr, nullptr,
         "该客户类型已被1条车主信息使用，不能删除。"},
        {"tb_sys_custType", "strCustType", "Insert Into tb_Work_Main (lngClieTypeId, strClieType) Values (?1, ?2)", "strClieType", "follows",
         "该客户类型已被1条维修委托书使用，不能删除。"},
        {"tb_sys_custType", "strCustType", "Insert Into tb_value_main (strCustType) Values (?2)", "strCustType", "follows",
         "该客户类型已被1条估价单使用，不能删除。"},
        {"tb_Sys_SettWay", "strSettType", "Insert Into tb_financy_pay (strPayWay) Values (?2)", "strPayWay", "kept",
         "该货币类型已被1条收款记录使用，不能删除。"},
        {"tb_sys_settType", "strSettName", "Insert Into tb_Financy_Sett (strSettType) Values (?2)", "strSettType", "kept",
         "该结算类型已被1条结算单使用，不能删除。"},
        {"tb_sys_settType", "strSettName", "Insert Into tb_value_main (strSettType) Values (?2)", "strSettType", "follows",
         "该结算类型已被1条估价单使用，不能删除。"},
        {"tb_Sys_reviType", "strReviType", "Insert Into tb_client_revisit (strVisitType) Values (?2)", "strVisitType", "follows",
         "该回访类型已被1条回访记录使用，不能删除。"},
        // A receipt's 发票号 is the number the cashier typed: one that reads
        // as a type's name names no type, and keeps its text.
        {"tb_sys_Invoice", "strName", "Insert Into tb_financy_pay (strInvoice) Values (?2)", "strInvoice", "kept", ""},
        {"tb_sys_Invoice", "strName", "Insert Into tb_Bill_In (lngInvoId) Values (?1)", nullptr, nullptr,
         "该发票类型已被1条出入库单据使用，不能删除。"},
        {"tb_sys_Invoice", "strName", "Insert Into tb_Bill_Out (lngInvoId) Values (?1)", nullptr, nullptr,
         "该发票类型已被1条出入库单据使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_Work_Main (sys_user_ID, strAccepter) Values (?1, ?2)", "strAccepter",
         "follows", "该用户已被1条维修委托书使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_value_main (strUser) Values (?2)", "strUser", "follows",
         "该用户已被1条估价单使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_Financy_Sett (lngUserID, strUser) Values (?1, ?2)", "strUser", "kept",
         "该用户已被1条结算单使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_financy_pay (strUser) Values (?2)", "strUser", "kept",
         "该用户已被1条收款记录使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_Bill_In (lngUserID, strValue1) Values (?1, ?2)", "strValue1", "follows",
         "该用户已被1条出入库单据使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_Bill_Out (strValue1) Values (?2)", "strValue1", "follows",
         "该用户已被1条出入库单据使用，不能删除。"},
        {"tb_sys_user", "strName", "Insert Into tb_Bill_Move (lngUserID, strValue1) Values (?1, ?2)", "strValue1", "follows",
         "该用户已被1条出入库单据使用，不能删除。"},
    };
    // Numbers the entries, giving 名1, 名2 and so on, so no two entries share a text.
    int n = 0;
    for (const Use& use : uses) {
        SCOPED_TRACE(std::string(use.entry) + " ← " + use.record);
        // A new entry (ids are never taken again) of a text no other row holds.
        const QString text = QStringLiteral("名%1").arg(++n);
        // The new entry has only its name column set; Insert returns its ID.
        const int id = Insert(QStringLiteral("Insert Into %1 (%2) Values (?)").arg(QLatin1String(use.entry), QLatin1String(use.name)),
                              {qv::Variant(text)});
        const QString record = QString::fromUtf8(use.record);
        // The ID is always bound as parameter 1 and the text as 2, so ?2 reaches the text even
        // where the statement has no ?1.
        const int row = Insert(record, record.contains(QStringLiteral("?2")) ? vkStore::Params{qv::Variant(id), qv::Variant(text)}
                                                                             : vkStore::Params{qv::Variant(id)});
        // EntryInUse returns the refusal text the delete would show; it is empty for the
        // invoice-number case.
        EXPECT_EQ(records::EntryInUse(QString::fromLatin1(use.entry), id).toStdString(), use.refusal);
        // Records without a text copy have nothing to check after a correction.
        if (!use.copy) continue;
        // A plain Update of the entry's name, not a dialog save. Any copy that follows does so
        // from this statement alone. Example: 名1 becomes 名1X.
        s_db->exec(QStringLiteral("Update %1 Set %2 = %2 || 'X' Where ID=?").arg(QLatin1String(use.entry), QLatin1String(use.name)),
                   {qv::Variant(id)});
        // The record's table is the third word of its Insert: "Insert Into tb_Work_Abort
        // (strCode)…" gives tb_Work_Abort.
        const QString table = record.section(u' ', 2, 2);
        // The copy in the written record must read 名1X if it follows, or still 名1 if kept.
        EXPECT_EQ(Value(QStringLiteral("Select %1 From %2 Where ID=?").arg(QLatin1String(use.copy), table), {qv::Variant(row)})
                      .toTextOrEmpty(),
                  qstrcmp(use.after, "follows") == 0 ? text + QLatin1Char('X') : text);
        // The refusal is unchanged by the correction, including records written by text alone.
        EXPECT_EQ(records::EntryInUse(QString::fromLatin1(use.entry), id).toStdString(), use.refusal);
    }
}

// Of a list of two rows, one deleted: the other row is read and drawn from
// the texts the list keeps (a sanitized run sees any read of freed ones).
TEST_F(ListDict, AfterADeleteTheOtherRowIsDrawnFromLiveTexts) {
    // Runs once deleting the first row and once the second. SetUp clears both passes' rows.
    for (int deleted : {1, 2}) {
        SCOPED_TRACE(deleted);
        SetUp();
        m_script.clear();
        Fault("F1", "漏油");
        Fault("F2", "异响");
        frmListDict list;
        list.setDictEnum(1);
        // A real size, so the grid has an area to lay out and paint.
        list.resize(600, 400);
        ASSERT_EQ(Column(list, 2), (QStringList{"F1", "F2"}));
        list.spread()->GotoRow(deleted);
        m_script.answer(6);
        list.cmdDelete_Click();
        const QString kept = deleted == 1 ? QStringLiteral("F2") : QStringLiteral("F1");
        // One row is left, holding the other entry's code and description.
        EXPECT_EQ(Column(list, 2), QStringList{kept});
        EXPECT_EQ(list.spread()->GetText(1, 3), deleted == 1 ? QStringLiteral("异响") : QStringLiteral("漏油"));
        // grab() paints the grid, drawing the remaining row from the texts the list holds after
        // the delete.
        EXPECT_FALSE(list.spread()->spdMain()->grab().isNull());
    }
}

// Opened through the dispatcher, the list is registered as "Dict1". Closing it unregisters it and
// writes the current widths into its definition row.
TEST_F(ListDict, ClosingWritesTheWidthsBackForTheNextOpening) {
    const QString before = Def("strColWidth", 1);
    // ActiveDict(1) opens dictionary 1 and keeps it in DictLists under "Dict1".
    shell::gfrmCommon()->ActiveDict(1);
    ASSERT_TRUE(shell::gfrmCommon()->DictLists().contains(QStringLiteral("Dict1")));
    auto* list = qobject_cast<frmListDict*>(shell::gfrmCommon()->DictLists().value(QStringLiteral("Dict1")).data());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->DictEnum(), 1);
    EXPECT_EQ(list->lblTitle()->text(), QStringLiteral("维修故障维护"));

    // New widths for the code and description columns, to be seen in the stored row after closing.
    list->spread()->SetColWidth(2, 12.5);
    list->spread()->SetColWidth(3, 7.5);
    list->cmdClose_Click();
    EXPECT_FALSE(shell::gfrmCommon()->DictLists().contains(QStringLiteral("Dict1")));
    // Every column's width, 0 to 4, is written '|'-separated. The two set widths appear as 12.5
    // and 7.5.
    EXPECT_EQ(Def("strColWidth", 1), QStringLiteral("4|0|12.5|7.5|30"));
    // The rest of the row is written back as it was.
    EXPECT_EQ(Def("strDictTitle", 1), QStringLiteral("维修故障维护"));

    // A fresh list reads the written widths back. Halves round to even: 12.5 gives 12 and 7.5
    // gives 8.
    frmListDict again;
    again.setDictEnum(1);
    EXPECT_EQ(again.spread()->GetColWidth(2), 12.0);   // halves to even
    EXPECT_EQ(again.spread()->GetColWidth(3), 8.0);
    // The shipped widths are restored so that later tests read the row as shipped.
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth=? Where ID=1"), {qv::Variant(before)});
}

// Inside an MDI area, closing the list closes its frame too, and still writes its widths.
TEST_F(ListDict, ClosingInTheWorkspaceClosesItsFrame) {
    const QString before = Def("strColWidth", 2);
    QMdiArea workspace;
    auto* list = new frmListDict;
    list->setDictEnum(2);
    // The QPointer becomes null if the frame is deleted on close, so the check below accepts a
    // deleted frame or a hidden one.
    QPointer<QMdiSubWindow> frame = workspace.addSubWindow(list);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    workspace.show();
    list->spread()->SetColWidth(3, 33);
    list->cmdClose_Click();
    EXPECT_TRUE(!frame || !frame->isVisible());
    // Column 3 of dictionary 2 is stored as "33", the width set before closing.
    EXPECT_EQ(Def("strColWidth", 2).split(QLatin1Char('|')).value(3), QStringLiteral("33"));
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth=? Where ID=2"), {qv::Variant(before)});
}

} // namespace
