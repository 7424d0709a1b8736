/*
 * Tests the modMiniTools helpers in two groups. The first group needs no database: nested wait
 * cursors, the value-kind and colour tables, month-end dates against a pinned today, activating an
 * MDI child by its Tag, and refocusing. The second group uses the MiniToolsData fixture. It shares
 * one ShellDatabase across the suite, rewrites the three tb_Dict_Part rows before each test and
 * verifies the file after each one. Tests that call SetToday with a date clear it with
 * std::nullopt before they end, so later tests see the real clock.
 */
#include "common/modMiniTools.h"

#include "tests/shell/ShellDatabase.h"
#include "tests/support/MessageBoxScript.h"

#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/vkTypeListBoxProxy.h"
#include "platform/value/ValueError.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using qv::test::ShellDatabase;

// ---- routines without a database ----

TEST(WaitCursor, NestedWaitsRestoreWhatWasThereBefore) {
    // A cross cursor is set first so the test can tell whether the last EndWait gives back the
    // cursor that was there, rather than removing every override.
    QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    modMiniTools::BeginWait();
    modMiniTools::BeginWait();
    // WaitDepth counts the BeginWait calls that have no EndWait yet.
    EXPECT_EQ(modMiniTools::WaitDepth(), 2);
    modMiniTools::EndWait();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);   // the outer wait still runs
    modMiniTools::EndWait();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    modMiniTools::EndWait();   // one too many changes nothing
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // The test removes its own cross cursor, and the override stack is left empty as it was found.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MiniTools, ValueKindsAndColours) {
    // Each pair is (var type, expected field kind): types 2 to 6 give 3, types 0, 1, 7 and 8 give
    // 1, and type 11 gives 10.
    const std::pair<int, int> kinds[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 1}, {8, 1}, {11, 10}};
    for (auto [type, kind] : kinds) EXPECT_EQ(modMiniTools::FieldKindOfVarType(type), kind) << type;
    // Each pair is (index, expected colour); the indexes 0 and 9, outside 1 to 8, give 0.
    const std::pair<int, int> colours[] = {{1, 0},        {2, 0xFF},       {3, 0xFF0000},   {4, 0xFFFF},  {5, 0xFF00},
                                           {6, 0xFFFF00}, {7, 0xFF00FF},   {8, 0xFFFFFF},   {0, 0},       {9, 0}};
    for (auto [index, colour] : colours) EXPECT_EQ(modMiniTools::ColorOfIndex(index), colour) << index;
}

TEST(MiniTools, MonthEndDates) {
    // Today is pinned to 2024-02-10 so that the year-0 case can be checked: {0, 7} gives today's
    // month end, 2024-02-29, not a July date.
    modMiniTools::SetToday(QDate(2024, 2, 10));
    const struct {
        int year, month;
        const char* end;
    } cases[] = {
        {2024, 2, "2024-02-29"}, {2023, 2, "2023-02-28"}, {2024, 4, "2024-04-30"},
        {2024, 12, "2024-12-31"}, {0, 7, "2024-02-29"},   {2024, 13, "2024-13-31"},
    };
    for (const auto& c : cases) EXPECT_EQ(modMiniTools::MonthEndDate(c.year, c.month), QLatin1String(c.end));
    // FormatTimeStamp pads every part to two digits, so "2024-3-5 8:07:09" becomes "2024-03-05
    // 08:07:09".
    modMiniTools::SetToday(std::nullopt);
    EXPECT_EQ(modMiniTools::FormatTimeStamp(QStringLiteral("2024-3-5 8:07:09")).toText(),
              QStringLiteral("2024-03-05 08:07:09"));
}

TEST(MiniTools, ActivateChildByTagFindsOnlyChildWindows) {
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMDI"));
    // The main window has the same Tag as the wanted child, so a match on it must not count; only
    // MDI subwindows are searched.
    main.setProperty("Tag", QStringLiteral("frmAccept"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* other = new QWidget;
    other->setProperty("Tag", QStringLiteral("frmValue"));
    auto* accept = new QWidget;
    accept->setProperty("Tag", QStringLiteral("frmAccept"));
    area->addSubWindow(other)->show();
    QMdiSubWindow* acceptWindow = area->addSubWindow(accept);
    acceptWindow->show();
    QDialog dialog;
    dialog.setProperty("Tag", QStringLiteral("frmSetup"));
    dialog.show();
    main.show();
    // The first subwindow (other) is made active, so the later true result must come from
    // switching to acceptWindow.
    area->setActiveSubWindow(area->subWindowList().first());

    EXPECT_TRUE(modMiniTools::ActivateChildByTag(QStringLiteral("frmAccept")));
    EXPECT_EQ(area->activeSubWindow(), acceptWindow);
    EXPECT_FALSE(modMiniTools::ActivateChildByTag(QStringLiteral("frmSetup")));   // a dialog never counts
    EXPECT_FALSE(modMiniTools::ActivateChildByTag(QStringLiteral("frmaccept")));  // exact comparison
}

TEST(MiniTools, RefocusRunsTheFocusedControlsFocusHandling) {
    QWidget form;
    // The three edits give the focused control neighbours above and below it.
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    auto* third = new QLineEdit(&form);
    second->move(0, 30);
    third->move(0, 60);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second);

    struct Counter : QObject {
        int focusIns = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) ++focusIns;
            return false;
        }
    } counter;
    // The filter is installed only after focus is set, so the setFocus call above is not counted;
    // exactly one FocusIn means focus left the control and came back once.
    second->installEventFilter(&counter);
    modMiniTools::RefocusByKeys();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(counter.focusIns, 1);
    (void)first;
    (void)third;
}

// ---- routines on the database ----

class MiniToolsData : public ::testing::Test {
protected:
    // Runs once for the suite. The database is shared by every test, which is why SetUp rewrites
    // the rows each time.
    static void SetUpTestSuite() {
        qv::test::RegisterLibraries({QStringLiteral("vkEntry"), QStringLiteral("vkPickList"),
                                     QStringLiteral("vkTypeList"), QStringLiteral("vkDate"), QStringLiteral("vkPress")});
        s_db = new ShellDatabase;
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void TearDown() override {
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }
    void SetUp() override {
        // If the database did not open, the test stops here before any statement runs.
        ASSERT_TRUE(s_db->ok);
        s_db->exec(QStringLiteral("Delete From tb_Dict_Part"));
        // Row 12 has a Null name, which the GetFieldById test uses to tell a Null column from a
        // missing row.
        s_db->exec(QStringLiteral("Insert Into tb_Dict_Part (ID,strCode,strName) Values (10,'A01','机油'),(11,'B02','滤清器'),"
                                  "(12,'C03',Null)"));
    }
    static ShellDatabase* s_db;
};
ShellDatabase* MiniToolsData::s_db = nullptr;

TEST_F(MiniToolsData, IsCodeFree) {
    const struct {
        int kind;
        const char* code;
        int ignoreId;
        bool free;
    } cases[] = {
        {4, "A01", 0, false},
        {4, "  A01 ", 0, false},     // trimmed
        {4, "a01", 0, false},        // codes compare without case
        {4, "A01", 10, true},        // the record's own code
        {4, "A01", 11, false},
        {4, "Z99", 0, true},
        {4, "' OR '1'='1", 0, true},  // a code, not a condition
        {10, "admin", 0, false},
        {1, "A01", 0, true},
    };
    // Kind 4 checks the part codes: the code is trimmed and compared without case, and ignoreId
    // leaves out the record's own row. The quote-laden text matches nothing, so it is read as a
    // literal code. Kind 10 finds "admin" in its own table, and kind 1 finds A01 free.
    for (const auto& c : cases)
        EXPECT_EQ(modMiniTools::IsCodeFree(c.kind, QString::fromUtf8(c.code), c.ignoreId), c.free) << c.kind << c.code;
    // A kind outside the known set throws qv::ValueError instead of returning a result.
    EXPECT_THROW(modMiniTools::IsCodeFree(11, QStringLiteral("A01"), 0), qv::ValueError);
}

TEST_F(MiniToolsData, FieldByIdAndDelete) {
    EXPECT_EQ(modMiniTools::GetFieldById(10, QStringLiteral("tb_Dict_Part"), QStringLiteral("strName")).toText(),
              QStringLiteral("机油"));
    EXPECT_TRUE(modMiniTools::GetFieldById(12, QStringLiteral("tb_Dict_Part"), QStringLiteral("strName")).isNull());
    // A missing row gives an empty String variant, not a null one, so callers can tell it apart
    // from the Null column of row 12.
    const qv::Variant none = modMiniTools::GetFieldById(99, QStringLiteral("tb_Dict_Part"), QStringLiteral("strName"));
    EXPECT_EQ(none.type(), qv::VarType::String);
    EXPECT_TRUE(none.toText().isEmpty());

    EXPECT_TRUE(modMiniTools::DeleteById(QStringLiteral("tb_Dict_Part"), 11));
    EXPECT_TRUE(s_db->scalar(QStringLiteral("Select ID From tb_Dict_Part Where ID=11")).isEmpty());
    // The script answers the box the database raises when the delete on a missing table fails;
    // DeleteById then returns false.
    qv::test::MessageBoxScript script;   // the database object's own box for the refused statement
    EXPECT_FALSE(modMiniTools::DeleteById(QStringLiteral("tb_NoSuchTable"), 1));
}

TEST_F(MiniToolsData, FilteredCopyIsStandalone) {
    auto source = gobjDataAccess->CreaRS(QStringLiteral("Select ID,strCode From tb_Dict_Part"), vkStore::WwStaticReadOnly);
    ASSERT_TRUE(source);
    source->SetFilter(qv::Variant(QStringLiteral("ID > 10")));

    // The source is filtered to ID > 10, yet the copy finds ID 10, so the given filter replaces
    // the source's filter instead of adding to it. The source's filter is then put back.
    auto some = modMiniTools::FilteredDictRecordSet(source.get(), QStringLiteral("strCode = 'A01'"));
    ASSERT_TRUE(some);
    ASSERT_EQ(some->RecordCount(), 1);
    EXPECT_EQ(some->Value(QStringLiteral("ID")).toLong(), 10);
    EXPECT_EQ(source->Filter().toText(), QStringLiteral("ID > 10"));   // the source keeps its own filter

    source->SetFilter(qv::Variant(QString()));
    auto all = modMiniTools::FilteredDictRecordSet(source.get(), QString());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->RecordCount(), 3);
    s_db->exec(QStringLiteral("Delete From tb_Dict_Part"));
    // Deleting every table row leaves the copy at 3 records, so the copy holds its own rows.
    EXPECT_EQ(all->RecordCount(), 3);

    // A filter the set refuses: the routine's own report, and no copy.
    qv::test::MessageBoxScript script;
    EXPECT_FALSE(modMiniTools::FilteredDictRecordSet(source.get(), QStringLiteral("NoSuchColumn = 1")));
    ASSERT_EQ(script.calls().size(), 1u);
    // A single box is shown with style 16, and its text ends with the routine's name.
    EXPECT_EQ(script.calls()[0].style, 16);
    EXPECT_TRUE(script.calls()[0].message.startsWith(QStringLiteral("错误号:")));
    EXPECT_TRUE(script.calls()[0].message.endsWith(QStringLiteral("\r\nIn: Global.FilteredDictRecordSet")));
    // After the refused filter the source is left with no filter, read back either empty or as
    // "0".
    EXPECT_TRUE(source->Filter().toTextOrEmpty().isEmpty() || source->Filter().toTextOrEmpty() == QStringLiteral("0"));
}

TEST_F(MiniToolsData, FillListAndFindItemData) {
    QWidget form;
    qv::ctl::uComboBoxProxy list(&form, QStringLiteral("cboPart"));
    EXPECT_EQ(modMiniTools::IndexOfItemData(&list, 10), -1);   // empty list

    // The ? in the clause is bound to C03 and the order is strCode Desc, so C03 is left out and
    // B02 comes before A01.
    modMiniTools::FillList(&list, QStringLiteral("tb_Dict_Part"), QStringLiteral("strCode"), QStringLiteral("ID"),
                           QStringLiteral("strCode <> ?"), QStringLiteral("strCode Desc"), {qv::Variant(QStringLiteral("C03"))});
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.List(0), QStringLiteral("B02"));
    EXPECT_EQ(list.ItemData(0), 11);

    // A second fill appends: the first entry with a number wins the search.
    modMiniTools::FillList(&list, QStringLiteral("tb_Dict_Part"), QStringLiteral("strCode"), QStringLiteral("ID"));
    // The second fill, with no clause, appends all three rows to the two already there.
    // IndexOfItemData returns the first match, so ID 10 is found at index 1 from the first fill,
    // and ID 12 only at index 4.
    EXPECT_EQ(list.ListCount(), 5);
    EXPECT_EQ(modMiniTools::IndexOfItemData(&list, 10), 1);
    EXPECT_EQ(modMiniTools::IndexOfItemData(&list, 12), 4);
    EXPECT_EQ(modMiniTools::IndexOfItemData(&list, 99), -1);

    qv::ctl::vkTypeListBoxProxy names(&form, QStringLiteral("cboName"));
    // With no item-data column the names are still listed, including the Null name of row 12,
    // giving three entries.
    modMiniTools::FillList(&names, QStringLiteral("tb_Dict_Part"), QStringLiteral("strName"));
    EXPECT_EQ(names.ListCount(), 3);
}

TEST_F(MiniToolsData, ClearControlsByClassName) {
    // Today is pinned so the cleared date picker can be expected to show 2024-03-15.
    modMiniTools::SetToday(QDate(2024, 3, 15));
    QWidget form;
    qv::ctl::vkEntryProxy entry(&form, QStringLiteral("txtCode"));
    entry.setText(QStringLiteral("A01"));
    qv::ctl::uComboBoxProxy combo(&form, QStringLiteral("cboPart"));
    combo.AddItem(QStringLiteral("x"));
    combo.setListIndex(0);
    qv::ctl::vkTypeListBoxProxy typeList(&form, QStringLiteral("cboType"));
    typeList.AddItem(QStringLiteral("y"));
    typeList.setListIndex(0);
    qv::ctl::DTPickerProxy date(&form, QStringLiteral("dtpDate"));
    date.setValue(QDate(2020, 1, 2));
    qv::ctl::vkPressProxy button(&form, QStringLiteral("cmdOK"));
    button.setCaption(QStringLiteral("确定"));
    auto* plain = new QLineEdit(QStringLiteral("text"), &form);
    auto* kept = new QLineEdit(QStringLiteral("kept"), &form);
    kept->setProperty("Tag", QStringLiteral("NoClear"));
    auto* sum = new QLabel(QStringLiteral("12.50"), &form);
    sum->setProperty("Tag", QStringLiteral("yes"));
    sum->setAlignment(Qt::AlignRight);
    auto* name = new QLabel(QStringLiteral("机油"), &form);
    name->setProperty("Tag", QStringLiteral("YES"));
    auto* caption = new QLabel(QStringLiteral("配件："), &form);
    auto* spin = new QSpinBox(&form);   // not a class the rules know, nor is its edit box
    spin->setValue(5);

    // With the third argument true the controls stay enabled. Entries and plain edits are emptied,
    // lists go to index -1 and the date goes to today. A Tag of NoClear keeps an edit's text.
    // Labels tagged yes, in any case, are cleared: the right-aligned one becomes 0.00, the other
    // becomes blank. The untagged caption, the button and the spin box keep what they had.
    modMiniTools::ClearControls(&form, false, true);
    EXPECT_EQ(entry.Text(), QString());
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(typeList.ListIndex(), -1);
    EXPECT_EQ(date.Value(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(button.Caption(), QStringLiteral("确定"));
    EXPECT_EQ(plain->text(), QString());
    EXPECT_EQ(kept->text(), QStringLiteral("kept"));
    EXPECT_EQ(sum->text(), QStringLiteral("0.00"));
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(caption->text(), QStringLiteral("配件："));
    EXPECT_EQ(spin->text(), QStringLiteral("5"));
    EXPECT_TRUE(entry.Enabled());

    // Not keeping them enabled: every input control is disabled, labels and buttons are not.
    modMiniTools::ClearControls(&form, false, false);
    EXPECT_FALSE(entry.Enabled());
    EXPECT_FALSE(combo.Enable());
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_FALSE(kept->isEnabled());
    EXPECT_TRUE(sum->isEnabled());
    EXPECT_TRUE(button.Enabled());
    // Clears the pinned date so later tests use the real clock.
    modMiniTools::SetToday(std::nullopt);
}

} // namespace
