// The set-up lists: laid out from their definition rows, the editor's
// checks, the default mark, the delete rules (depots above all) and the
// width write-back.

#include "masterdata/frmSetup.h"
#include "tests/masterdata/DictFixture.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "masterdata/frmEditSetup.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/ui/CloseButton.h"
#include "platform/value/ValueRules.h"
#include "shell/frmCommon.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <functional>

namespace {

using masterdata::frmEditSetup;
using masterdata::frmSetup;
using qv::test::DictTest;

// Both the helpers here and the SetUp below rely on DictTest's shared database, its Insert and
// Value helpers, and the message script.
class Setup : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        // The program's file is shared by the tests: the records a test
        // wrote naming its entries go whole, before the entries do.
        for (const char* table : {"tb_Bill_InList", "tb_Bill_OutList", "tb_Bill_MoveList", "tb_Bill_In", "tb_Bill_Out",
                                  "tb_Bill_Move", "tb_financy_pay"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        // In these four lists only the row with ID 1 survives, so each test starts with that row
        // at most.
        for (const char* table : {"tb_sys_make", "tb_sys_Depot", "tb_Sys_SettWay", "tb_sys_custType"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table) + QStringLiteral(" Where ID<>1"));
        // The make list is emptied completely and then its row 1 is written again with code '00'.
        // Depot 1 and settlement way 1 get code '00' and the default mark.
        s_db->exec(QStringLiteral("Delete From tb_sys_make"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_make (ID, strCode, strMake, strRemark) Values (1,'00','通用','系统数据')"));
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set strCode='00', strIsDefault='是' Where ID=1"));
        s_db->exec(QStringLiteral("Update tb_Sys_SettWay Set strIsDefault='是' Where ID=1"));
    }

    // Setup type n is laid out from config row n, so this reads column `column` of row `id`.
    static QString Def(const char* column, int id) {
        return Value(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" From tb_sys_config Where ID=?"),
                     {qv::Variant(id)})
            .toTextOrEmpty();
    }
    // The depot's name is its code followed by 库: "ab" gives "ab库", which is where "rt库" in the
    // uniqueness cases comes from.
    static int Depot(const char* code, const char* isDefault = "否") {
        return Insert(QStringLiteral("Insert Into tb_sys_Depot (strCode, strDepot, strIsDefault) Values (?, ?, ?)"),
                      {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(code) + QStringLiteral("库")),
                       qv::Variant(QString::fromUtf8(isDefault))});
    }
    // The settlement type's name is the same as its code.
    static int Money(const char* code, const char* isDefault = "否") {
        return Insert(QStringLiteral("Insert Into tb_Sys_SettWay (strCode, strSettType, strIsDefault) Values (?, ?, ?)"),
                      {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(code)),
                       qv::Variant(QString::fromUtf8(isDefault))});
    }
    // Gives "code=mark" for each row in ID order, joined by commas, for example "00=否,01=否,02=是".
    static QString Defaults() {
        QStringList rows;
        const auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select strCode, strIsDefault From tb_Sys_SettWay Order By ID"),
                                               vkStore::WwForwardReadOnly);
        for (; !rs->Eof(); rs->MoveNext()) rows << rs->Value(0).toTextOrEmpty() + u'=' + rs->Value(1).toTextOrEmpty();
        return rows.join(u',');
    }
    // The grid row of an id.
    static int RowOf(frmSetup& w, int id) {
        // Column 1 is the hidden id. -1 means no row has that id.
        for (int r = 1; r <= w.spread()->MaxRows(); ++r)
            if (qv::CLng(w.spread()->GetDouble(r, 1)) == id) return r;
        return -1;
    }
    static void Edit(frmSetup& w, int id) {
        // The grid's current row is moved to the edited row before setID, which is the row whose
        // refresh the tests check.
        w.spread()->GotoRow(RowOf(w, id));
        w.editor()->setID(id);
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& call : m_script.calls()) texts << call.message;
        return texts;
    }
    // The first line of each: a refused delete's box goes on to offer
    // retirement.
    QStringList FirstLines() const {
        QStringList texts;
        // Keeps the text before the first "\r\n", so the offer that follows in a refusal is left
        // out.
        for (const auto& call : m_script.calls()) texts << call.message.section(QStringLiteral("\r\n"), 0, 0);
        return texts;
    }
};

TEST_F(Setup, EveryShippedListIsLaidOutFromItsRow) {
    // Runs once for each of the thirteen shipped config rows, each in its own window.
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        frmSetup w;
        w.setSetupType(n);
        const QStringList T = Def("strColTitle", n).split(u'|');
        const QStringList K = Def("strCanNull", n).split(u'|');
        const QStringList C = Def("strCheck", n).split(u'|');
        EXPECT_EQ(w.captionLabel()->text(), Def("strTitle", n));
        EXPECT_EQ(w.m_sTableName, Def("strTableName", n));
        EXPECT_EQ(w.m_sSql, QStringLiteral("select ") + Def("strField", n) + QStringLiteral(" from ") + w.m_sTableName);
        ASSERT_EQ(w.spread()->MaxCols(), T.size() - 1);
        for (int k = 0; k < T.size(); ++k) EXPECT_EQ(w.spread()->GetText(0, k), T[k]);
        EXPECT_TRUE(w.spread()->ColHidden(1));
        // No stored widths: twice the title's length.
        EXPECT_EQ(w.spread()->GetColWidth(2), 2.0 * T[2].size());

        frmEditSetup& ed = *w.editor();
        ASSERT_EQ(ed.Rows(), T.size() - 2);
        int defaultCol = 0;
        for (int k = 0; k < ed.Rows(); ++k) {
            SCOPED_TRACE(k);
            // Editor row k shows title k+2 followed by a full-width colon. Its kind comes from
            // strCanNull and its check from strCheck, both at the same index.
            EXPECT_EQ(ed.lbl(k)->text(), T[k + 2] + QStringLiteral("："));
            EXPECT_EQ(ed.Kind(k), K[k].toInt());
            EXPECT_EQ(ed.Check(k), C[k].toInt());
            // Kind 1 marks a required field, and its label is drawn in the colour translated from
            // 0xC0.
            const bool red = ed.lbl(k)->palette().color(QPalette::WindowText) == qv::ui::TranslateColor(0xC0);
            EXPECT_EQ(red, K[k] == QLatin1String("1"));
            // Kind 6 gives a check box in place of a text box, except on the first row.
            const bool box = k > 0 && K[k] == QLatin1String("6");
            EXPECT_EQ(ed.ckb(k) != nullptr, box);
            EXPECT_EQ(ed.txt(k)->widget()->isVisibleTo(ed.frm()), !box);
            // Kinds 2 and 3 are number fields: data type 0 and alignment 1.
            const bool number = k > 0 && (K[k] == QLatin1String("2") || K[k] == QLatin1String("3"));
            EXPECT_EQ(ed.txt(k)->DataType() == 0, number);
            EXPECT_EQ(ed.txt(k)->Alignment() == 1, number);
            // A check value of 2 marks the default column, counted in grid columns, so the editor
            // row k+2 is that column.
            if (C[k] == QLatin1String("2")) defaultCol = k + 2;
        }
        EXPECT_EQ(w.DefaultCol(), defaultCol);
        // Uses at least one row. Six titles give 3 rows, so 360*3+1515 = 2595 twips. Converting to
        // pixels and back absorbs the rounding to whole pixels.
        const int rows = std::max(1, static_cast<int>(T.size()) - 1 - 2);
        EXPECT_EQ(qv::ui::PixelsToTwips(ed.height()), qv::ui::PixelsToTwips(qv::ui::TwipsToPixels(360 * rows + 1515)));
        EXPECT_FALSE(ed.isVisible());
    }
}

TEST_F(Setup, TheEditorChecksUniquenessAndKinds) {
    const int ab = Depot("ab");
    // A retired depot: its code and name are still taken.
    const int rt = Depot("rt");
    // The retired depot's code and name must still count as taken.
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set blnIsUse=0 Where ID=?"), {qv::Variant(rt)});
    struct Case {
        const char* label;
        int type;
        // Any non-zero value edits depot ab.
        int editId;   // 0: a new row
        int row;      // editor row typed into
        const char* typed;
        const char* message;   // empty: passes
    };
    // " 00 " is trimmed and then collides with depot 1's '00'. "AB" passes where "ab" exists, so
    // the uniqueness check is case-sensitive.
    const Case cases[] = {
        {"existing code with blanks", 8, 0, 0, " 00 ", "仓库编码：不能重复。"},
        {"differs in letter case", 8, 0, 0, "AB", ""},
        {"own value on an edit", 8, -1, 0, "ab", ""},
        {"another row's value on an edit", 8, -1, 0, "00", "仓库编码：不能重复。"},
        {"a retired row's value", 8, 0, 0, "rt",
         "仓库编码：不能重复。\n“rt”属于已停用的库房：在列表中选中灰色的这一行，点“修改”并回答“是”即可恢复使用。"},
        {"a retired row's value on an edit", 8, -1, 1, "rt库",
         "仓库名称：不能重复。\n“rt库”属于已停用的库房：在列表中选中灰色的这一行，点“修改”并回答“是”即可恢复使用。"},
        {"required text of blanks", 8, 0, 1, "  ", ""},
        {"required text empty", 8, 0, 1, "", "“仓库名称：”请填写。"},
        {"kind 2 with 0", 8, 0, 4, "0", ""},
        {"kind 2 below 0", 8, 0, 4, "-1", "“领料加价率：”请填写大于0的数值。"},
        {"kind 2 empty", 8, 0, 4, "", ""},
        {"kind 3 with 0", 9, 0, 1, "0", ""},
        {"kind 3 with 0.5", 9, 0, 1, "0.5", ""},
        {"kind 3 with 1", 9, 0, 1, "1", ""},
        {"kind 3 with 1.01", 9, 0, 1, "1.01", "“工时折扣率：”请填写大于0到小于或等于1的数值。"},
        {"kind 3 empty", 9, 0, 1, "", ""},
        // 结算类型设置's 工时单价 is a unit price: four decimals, whatever
        // put them in the box.
        {"unit price, four decimals", 11, 0, 1, "12.3456", ""},
        {"unit price, five decimals", 11, 0, 1, "12.34567", "工时单价只能精确到小数点后四位！"},
        {"unit price, trailing zero", 11, 0, 1, "12.34560", ""},
        {"unit price, an exponent", 11, 0, 1, "1e3", "工时单价不是有效的数字！"},
        {"unit price, thousands", 11, 0, 1, "1,234.50", "工时单价不是有效的数字！"},
        {"unit price, a plus", 11, 0, 1, "+60", "工时单价不是有效的数字！"},
        {"unit price, full-width digits", 11, 0, 1, "６０", "工时单价不是有效的数字！"},
        // 销售结算 marks a sale's settlement: no type takes it, blanks or not.
        {"the sales settlement's mark as a type", 11, 0, 0, " 销售结算 ", "「销售结算」是配件销售结算单的标记，不能用作结算类型的名称，请另取一个名称。"},
        {"a name holding the mark", 11, 0, 0, "销售结算二", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_script.clear();
        frmSetup w;
        w.setSetupType(c.type);
        frmEditSetup& ed = *w.editor();
        // An edit loads depot ab through the list's current row. A new row starts from setID(0).
        if (c.editId) Edit(w, ab);
        else ed.setID(0);
        // Every other field valid.
        if (c.type == 8 && c.row != 0 && !c.editId) ed.txt(0)->setText(QStringLiteral("N1"));
        if (c.type == 8 && c.row != 1) ed.txt(1)->setText(QStringLiteral("新库"));
        if (c.type == 9 && c.row != 0) ed.txt(0)->setText(QStringLiteral("新类型"));
        if (c.type == 11 && c.row != 0) ed.txt(0)->setText(QStringLiteral("新结算"));
        ed.txt(c.row)->setText(QString::fromUtf8(c.typed));
        // An empty message means the check must pass and show no box.
        const bool expectOk = !*c.message;
        EXPECT_EQ(ed.CheckData(), expectOk);
        EXPECT_EQ(Messages(), expectOk ? QStringList() : QStringList(QString::fromUtf8(c.message)));
        if (!expectOk) {
            EXPECT_EQ(m_script.calls()[0].style, 64);
        }
    }
}

// A depot's name corrected (KX库 → 快修库): the stock bills not yet audited
// in it, and a transfer into it, show the new name; an audited one keeps
// the name it was audited under.
TEST_F(Setup, ADepotsCorrectedNameFollowsOntoItsOpenStockBills) {
    // Bills written as the rule reads them: no lines, no audit marks, no month.
    for (const char* rule : {"单据审核标记不符", "已审核单据无明细", "仓库无当前会计月"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    // Open bills are the ones with intState 1. Bill 102, with state 2, has been audited.
    const int kx = Depot("KX");
    const qv::Variant id(kx);
    s_db->exec(QStringLiteral("Insert Into tb_Bill_Out (ID, lngDepotId, strSelfName, intState) Values (101, ?, 'KX库', 1)"), {id});
    s_db->exec(QStringLiteral("Insert Into tb_Bill_In (ID, lngDepotId, strSelfName, intState) Values (101, ?, 'KX库', 1)"), {id});
    // A transfer from depot 1 into KX carries KX's name in strBuddName, and that name must follow
    // the correction too.
    s_db->exec(QStringLiteral("Insert Into tb_Bill_Move (ID, lngDepotId, strSelfName, lngBuddId, strBuddName, intState) "
                              "Values (101, 1, '00库', ?, 'KX库', 1)"),
               {id});
    s_db->exec(QStringLiteral("Insert Into tb_Bill_Out (ID, lngDepotId, strSelfName, intState) Values (102, ?, 'KX库', 2)"), {id});
    frmSetup w;
    w.setSetupType(8);
    Edit(w, kx);
    w.editor()->txt(1)->setText(QStringLiteral("快修库"));
    w.editor()->cmdSave_Click();
    // The rename is saved without any message box.
    EXPECT_TRUE(m_script.calls().empty());
    const auto names = [](const char* sql) { return Value(QString::fromUtf8(sql)).toTextOrEmpty(); };
    EXPECT_EQ(names("Select strSelfName From tb_Bill_Out Where intState=1"), QStringLiteral("快修库"));
    EXPECT_EQ(names("Select strSelfName From tb_Bill_In Where intState=1"), QStringLiteral("快修库"));
    EXPECT_EQ(names("Select strBuddName From tb_Bill_Move Where intState=1"), QStringLiteral("快修库"));
    EXPECT_EQ(names("Select strSelfName From tb_Bill_Out Where intState=2"), QStringLiteral("KX库"));
    // The bills go while their depot is there.
    for (const char* table : {"tb_Bill_Out", "tb_Bill_In", "tb_Bill_Move"})
        s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table) + QStringLiteral(" Where ID > 100"));
}

TEST_F(Setup, AddingAndEditingWriteTheRowAndRefreshIt) {
    frmSetup w;
    w.setSetupType(8);
    frmEditSetup& ed = *w.editor();
    ed.setID(0);
    EXPECT_EQ(ed.captionLabel()->text(), QStringLiteral("[新增]"));
    // The blanks around " B1 " are trimmed: "B1" is both what is checked and what is stored.
    ed.txt(0)->setText(QStringLiteral(" B1 "));
    ed.txt(1)->setText(QStringLiteral("二号库"));
    // Row 4 is the depot's dblRepaRate.
    ed.txt(4)->setText(QStringLiteral("0.15"));
    ed.cmdSave_Click();
    EXPECT_TRUE(m_script.calls().empty());
    // Appended at the bottom, current, stored trimmed as checked.
    ASSERT_EQ(w.spread()->MaxRows(), 2);
    EXPECT_EQ(w.spread()->NowRow(), 2);
    const int id = qv::CLng(w.spread()->GetDouble(2, 1));
    EXPECT_EQ(Value(QStringLiteral("Select strCode From tb_sys_Depot Where ID=?"), {qv::Variant(id)}).toTextOrEmpty(),
              QStringLiteral("B1"));
    EXPECT_EQ(Value(QStringLiteral("Select dblRepaRate From tb_sys_Depot Where ID=?"), {qv::Variant(id)}).toDouble(), 0.15);
    // The default box was left unticked, so the new depot is stored as 否.
    EXPECT_EQ(Value(QStringLiteral("Select strIsDefault From tb_sys_Depot Where ID=?"), {qv::Variant(id)}).toTextOrEmpty(),
              QStringLiteral("否"));
    EXPECT_EQ(w.spread()->GetText(2, 2), QStringLiteral("B1"));
    // A new depot has no stock rows.
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_part_storStru Where lngDepoID=?"), {qv::Variant(id)}).toLong(), 0);

    Edit(w, id);
    EXPECT_EQ(ed.captionLabel()->text(), QStringLiteral("[编辑]"));
    EXPECT_EQ(ed.txt(1)->Text(), QStringLiteral("二号库"));
    // The depot's default box is on editor row 6, unticked for this row.
    EXPECT_EQ(ed.ckb(6)->Value(), 0);
    ed.txt(1)->setText(QStringLiteral("配件库"));
    ed.cmdSave_Click();
    // The edit redraws row 2 in place: the grid still has 2 rows and the table still 2 depots, so
    // nothing was added.
    EXPECT_EQ(w.spread()->MaxRows(), 2);
    EXPECT_EQ(w.spread()->GetText(2, 3), QStringLiteral("配件库"));
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_sys_Depot")).toLong(), 2);
}

// Every showing of the editor starts in its first field, also after the
// last one ended on 确定.
TEST_F(Setup, TheEditorOpensInItsFirstField) {
    frmSetup w;
    w.setSetupType(8);
    frmEditSetup& ed = *w.editor();
    // The focus may sit on a child of field 0's widget, so that counts as being in the field too.
    const auto inFirst = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == ed.txt(0)->widget() || ed.txt(0)->widget()->isAncestorOf(focus));
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ed.setID(0);
        bool first = false;
        // Fires inside exec's event loop. It waits up to two seconds for the focus to reach field
        // 0, then moves the focus to field 2 so the next round does not start from there, and
        // closes the dialog.
        QTimer::singleShot(0, &ed, [&] {
            first = QTest::qWaitFor(inFirst, 2000);
            ed.txt(2)->SetFocus();
            ed.reject();
        });
        ed.exec();
        EXPECT_TRUE(first);
    }
}

TEST_F(Setup, AnEmptyListFillsItsBlankRowWithTheFirstNewRow) {
    s_db->exec(QStringLiteral("Delete From tb_sys_make"));
    frmSetup w;
    w.setSetupType(1);
    // An empty list shows one blank row, but RowCount is 0, so Edit refuses.
    EXPECT_EQ(w.spread()->MaxRows(), 1);
    EXPECT_EQ(w.RowCount(), 0);
    w.cmdEdit_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("请选中需要编辑的项目。")));

    w.editor()->setID(0);
    w.editor()->txt(0)->setText(QStringLiteral("BM"));
    w.editor()->txt(1)->setText(QStringLiteral("宝马"));
    w.editor()->cmdSave_Click();
    // The first new row fills the blank row instead of being added below it.
    EXPECT_EQ(w.spread()->MaxRows(), 1);
    EXPECT_EQ(w.spread()->GetText(1, 2), QStringLiteral("BM"));
}

TEST_F(Setup, TheDefaultMarkMovesWithASavedTickAndTheListIsReloaded) {
    // With '00' the default from SetUp, the table holds 00 and 01 before the new row is added.
    Money("01");
    frmSetup w;
    w.setSetupType(10);
    frmEditSetup& ed = *w.editor();
    // A new row with the box ticked: every other row loses the mark first.
    ed.setID(0);
    ed.txt(0)->setText(QStringLiteral("02"));
    ed.txt(1)->setText(QStringLiteral("美元"));
    ed.ckb(2)->setValue(1);
    ed.cmdSave_Click();
    EXPECT_EQ(Defaults(), QStringLiteral("00=否,01=否,02=是"));
    ASSERT_EQ(w.RowCount(), 3);
    // Column 4 holds the default mark.
    EXPECT_EQ(w.spread()->GetText(RowOf(w, 1), 4), QStringLiteral("否"));
    EXPECT_EQ(w.spread()->GetText(RowOf(w, 1), 4), QStringLiteral("否"));

    // An edit takes it over the same way.
    const int first = Value(QStringLiteral("Select ID From tb_Sys_SettWay Where strCode='01'")).toLong();
    Edit(w, first);
    EXPECT_FALSE(ed.Locked(2));
    ed.ckb(2)->setValue(1);
    ed.cmdSave_Click();
    EXPECT_EQ(Defaults(), QStringLiteral("00=否,01=是,02=否"));
    EXPECT_EQ(w.spread()->GetText(RowOf(w, first), 4), QStringLiteral("是"));
    EXPECT_EQ(w.RowCount(), 3);
}

TEST_F(Setup, AShownDefaultIsLockedInTheEditor) {
    frmSetup w;
    w.setSetupType(10);
    frmEditSetup& ed = *w.editor();
    // Row 1 is the settlement way that SetUp marked as default.
    Edit(w, 1);
    ed.show();
    ASSERT_EQ(ed.ckb(2)->Value(), 1);
    EXPECT_TRUE(ed.Locked(2));
    // Clicks inside the check box. The click is refused with a style-64 box and the tick stays.
    QTest::mouseClick(ed.ckb(2)->widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("您不能取消系统默认选项!")));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(ed.ckb(2)->Value(), 1);

    // A new row after it starts unticked and unlocked.
    ed.setID(0);
    EXPECT_EQ(ed.ckb(2)->Value(), 0);
    EXPECT_FALSE(ed.Locked(2));
    // On a new row the click ticks the box and no box appears; the count of 1 is the refusal from
    // before.
    QTest::mouseClick(ed.ckb(2)->widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(ed.ckb(2)->Value(), 1);
    EXPECT_EQ(m_script.calls().size(), 1u);
    ed.hide();
}

TEST_F(Setup, AFailedRowWriteKeepsTheOldDefault) {
    // A trigger on code BAD makes inserting that row fail during the save.
    s_db->exec(QStringLiteral("Create Trigger refuse_bad Before Insert On tb_Sys_SettWay When NEW.strCode='BAD' "
                              "Begin Select CDate('refused'); End"));
    frmSetup w;
    w.setSetupType(10);
    frmEditSetup& ed = *w.editor();
    ed.setID(0);
    ed.txt(0)->setText(QStringLiteral("BAD"));
    ed.txt(1)->setText(QStringLiteral("港币"));
    ed.ckb(2)->setValue(1);
    ed.cmdSave_Click();
    // The trigger is dropped before any assertion can end the test, so no later test sees it.
    s_db->exec(QStringLiteral("Drop Trigger refuse_bad"));
    // The failed save leaves '00' as the only default; the clearing of the other marks does not
    // remain.
    EXPECT_EQ(Defaults(), QStringLiteral("00=是"));
    ASSERT_FALSE(m_script.calls().empty());
    EXPECT_EQ(w.spread()->MaxRows(), 1);
    // What was typed is still there for the next save.
    EXPECT_EQ(ed.txt(0)->Text(), QStringLiteral("BAD"));
    EXPECT_EQ(ed.ckb(2)->Value(), 1);
}

TEST_F(Setup, DeleteRules) {
    struct Case {
        const char* label;
        int type;
        // Each case writes its own rows only when it runs, so the window opened afterwards lists
        // that case's row.
        std::function<int()> row;   // the id to delete
        int answer;                 // 0: no question expected
        const char* refusal;        // empty: deleted on Yes
    };
    // The cases write only the rows the delete looks at: stock rows of a
    // part (the file refuses one of a part it does not hold) with no ledger
    // month, +5 and -5 of one part in one depot, and bills in a depot no
    // month was opened in.
    const QStringList breaks = {QStringLiteral("库存数量与当前月度帐不符"), QStringLiteral("库存数量为负"),
                                QStringLiteral("库存行重复"), QStringLiteral("仓库无当前会计月")};
    // These rules are not checked against the file, so the partial rows written below are
    // accepted.
    for (const QString& rule : breaks) s_db->guard().NotAsked(rule);
    // Part 1 has to exist, because stock rows are written for it.
    s_db->exec(QStringLiteral("Insert Or Ignore Into tb_dict_part (ID, strCode, strName) Values (1, 'P-1', '机油滤清器')"));
    const auto stock = [](int depot, double qty) {
        s_db->exec(QStringLiteral("Insert Into tb_part_storStru (lngPartID, lngDepoID, dblQuanLeft) Values (1, ?, ?)"),
                   {qv::Variant(depot), qv::Variant(qty)});
    };
    const Case cases[] = {
        {"row 1", 8, [] { return 1; }, 0, "系统自带信息，可编辑不可删除。"},
        {"the default row", 10, [] { s_db->exec(QStringLiteral("Update tb_Sys_SettWay Set strIsDefault='否'")); return Money("05", "是"); }, 0,
         "不能删除系统默认选项。"},
        {"a depot with stock", 8, [&] { const int d = Depot("S1"); stock(d, 5); return d; }, 0,
         "不能删除尚有账面库存的库房信息。"},
        {"a depot with +5 and -5", 8, [&] { const int d = Depot("S2"); stock(d, 5); stock(d, -5); return d; }, 0,
         "不能删除尚有账面库存的库房信息。"},
        {"a depot with an unaudited receipt", 8,
         [] { const int d = Depot("S3"); s_db->exec(QStringLiteral("Insert Into tb_Bill_In (lngDepotId, intState) Values (?, 1)"), {qv::Variant(d)}); return d; },
         0, "该库房尚有未审核的出入库单据，不能删除。"},
        {"a depot receiving an unaudited transfer", 8,
         [] { const int d = Depot("S4"); s_db->exec(QStringLiteral("Insert Into tb_Bill_Move (lngDepotId, lngBuddId, intState) Values (1, ?, 1)"), {qv::Variant(d)}); return d; },
         0, "该库房尚有未审核的出入库单据，不能删除。"},
        {"a depot at zero, answered No", 8, [&] { const int d = Depot("S5"); stock(d, 0); return d; }, 7, ""},
        {"a depot at zero: its stock rows go with it", 8,
         [&] { const int d = Depot("S6"); stock(d, 0); stock(d, 0); return d; }, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_script.clear();
        const int id = c.row();
        frmSetup w;
        w.setSetupType(c.type);
        const int rows = w.spread()->MaxRows();
        w.spread()->GotoRow(RowOf(w, id));
        // An answer is queued only for the cases that expect a question.
        if (c.answer) m_script.answer(c.answer);
        w.cmdDelete_Click();
        const QString table = c.type == 8 ? QStringLiteral("tb_sys_Depot") : QStringLiteral("tb_Sys_SettWay");
        const bool kept = Value(QStringLiteral("Select Count(*) From ") + table + QStringLiteral(" Where ID=?"), {qv::Variant(id)}).toLong() == 1;
        const long stockRows = Value(QStringLiteral("Select Count(*) From tb_part_storStru Where lngDepoID=?"), {qv::Variant(id)}).toLong();
        if (*c.refusal) {
            EXPECT_EQ(Messages(), QStringList(QString::fromUtf8(c.refusal)));
            EXPECT_EQ(m_script.calls()[0].style, 64);
            EXPECT_TRUE(kept);
            EXPECT_EQ(w.spread()->MaxRows(), rows);
            continue;
        }
        EXPECT_EQ(Messages(), QStringList(QStringLiteral("是否确定删除此条信息。")));
        // A refusal is shown in a style-64 box, while the delete question uses style 292.
        EXPECT_EQ(m_script.calls()[0].style, 292);
        const bool yes = c.answer == 6;
        EXPECT_EQ(kept, !yes);
        EXPECT_EQ(w.spread()->MaxRows(), yes ? rows - 1 : rows);
        EXPECT_EQ(w.RowCount(), w.spread()->MaxRows());
        // The case answered No had a single stock row, which has to survive.
        EXPECT_EQ(stockRows, yes ? 0 : 1);
        EXPECT_EQ(RowOf(w, id) == -1, yes);
    }
}

// An entry that other records name stays, whichever of the thirteen lists
// it is on and however the records name it (by the entry's id or by its
// text): one box counts them and offers retirement, and nothing is deleted.
TEST_F(Setup, AnEntryOtherRecordsNameIsNotDeleted) {
    struct Case {
        int type;
        const char* table;
        const char* entry;                // inserts the entry; its text is 甲
        // A `?` receives the new entry's id, and the other placeholders name the entry by its text
        // 甲.
        std::vector<const char*> users;   // each ? takes the entry's id
        const char* refusal;
    };
    // For repair types, an order naming the entry by both id and text is counted once. The one
    // with id 0 and text 甲 counts, and so does the one with the id and no text, so the total is 3.
    const Case cases[] = {
        {1, "tb_sys_make", "Insert Into tb_sys_make (strCode, strMake) Values ('09', '甲')",
         {"Insert Into tb_client_auto (strMake) Values ('甲')", "Insert Into tb_Work_Main (strMake) Values ('甲')",
          "Insert Into tb_Work_Main (strMake) Values ('甲')"},
         "该车辆品牌已被1条车辆信息、2条维修委托书使用，不能删除。"},
        {2, "tb_sys_RepaType", "Insert Into tb_sys_RepaType (strCode, strType) Values ('09', '甲')",
         {"Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?, '甲')",
          "Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (0, '甲')",
          "Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?, '')",
          "Insert Into tb_value_main (strRepaType) Values ('甲')"},
         "该维修类型已被3条维修委托书、1条估价单使用，不能删除。"},
        {3, "tb_sys_autoType", "Insert Into tb_sys_autoType (strCode, strAutoType) Values ('09', '甲')",
         {"Insert Into tb_client_auto (strAutoType) Values ('甲')"}, "该车辆类型已被1条车辆信息使用，不能删除。"},
        {4, "tb_sys_Color", "Insert Into tb_sys_Color (strCode, strColor) Values ('09', '甲')",
         {"Insert Into tb_value_main (strColor) Values ('甲')"}, "该车辆颜色已被1条估价单使用，不能删除。"},
        {5, "tb_sys_ItemType", "Insert Into tb_sys_ItemType (strCode, strItemType) Values ('09', '甲')",
         {"Insert Into tb_dict_item (sys_itemType_ID) Values (?)", "Insert Into tb_Work_Item (strItemType) Values ('甲')"},
         "该工时类型已被1条工时项目、1条委托书工时项目使用，不能删除。"},
        {6, "tb_sys_workType", "Insert Into tb_sys_workType (strCode, strWorkType) Values ('09', '甲')",
         {"Insert Into tb_dict_worker (sys_workType_ID) Values (?)"}, "该工种类型已被1条员工信息使用，不能删除。"},
        {7, "tb_sys_PartType", "Insert Into tb_sys_PartType (strCode, strPartType) Values ('09', '甲')",
         {"Insert Into tb_dict_part (sys_partType_ID) Values (?)"}, "该配件类型已被1条配件信息使用，不能删除。"},
        {8, "tb_sys_Depot", "Insert Into tb_sys_Depot (strCode, strDepot, strIsDefault) Values ('09', '甲', '否')",
         {"Insert Into tb_Bill_Out (lngDepotId, intState) Values (?, 2)",
          "Insert Into tb_Bill_Move (lngDepotId, lngBuddId, intState) Values (1, ?, 2)"},
         "该库房已被2条出入库单据使用，不能删除。"},
        {9, "tb_sys_custType", "Insert Into tb_sys_custType (strCustType) Values ('甲')",
         {"Insert Into tb_client_owner (sys_custType_ID) Values (?)", "Insert Into tb_Work_Main (strClieType) Values ('甲')"},
         "该客户类型已被1条车主信息、1条维修委托书使用，不能删除。"},
        {10, "tb_Sys_SettWay", "Insert Into tb_Sys_SettWay (strCode, strSettType, strIsDefault) Values ('09', '甲', '否')",
         {"Insert Into tb_financy_pay (strPayWay) Values ('甲')"}, "该货币类型已被1条收款记录使用，不能删除。"},
        {11, "tb_sys_settType", "Insert Into tb_sys_settType (strSettName, strIsDefault) Values ('甲', '否')",
         {"Insert Into tb_Financy_Sett (strSettType) Values ('甲')", "Insert Into tb_Financy_Sett (strSettType) Values ('甲')"},
         "该结算类型已被2条结算单使用，不能删除。"},
        {12, "tb_Sys_reviType", "Insert Into tb_Sys_reviType (strCode, strReviType) Values ('09', '甲')",
         {"Insert Into tb_client_revisit (strVisitType) Values ('甲')"}, "该回访类型已被1条回访记录使用，不能删除。"},
        // A receipt's 发票号 is the number typed, whatever it reads: no invoice type.
        {13, "tb_sys_Invoice", "Insert Into tb_sys_Invoice (strCode, strName) Values ('09', '甲')",
         {"Insert Into tb_financy_pay (strInvoice) Values ('甲')", "Insert Into tb_Bill_In (lngInvoId, intState) Values (?, 2)"},
         "该发票类型已被1条出入库单据使用，不能删除。"},
    };
    // The records are written as the count reads them, the name alone: an
    // audited bill with no lines or audit marks in a depot no month was
    // opened in, settlements of no order.
    for (const char* rule : {"单据审核标记不符", "已审核单据无明细", "仓库无当前会计月", "委托书有多张结算单"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        m_script.clear();
        // Insert returns the new entry's id, and both the users and RowOf look for that id.
        const int id = Insert(QString::fromUtf8(c.entry));
        for (const char* user : c.users) {
            const QString sql = QString::fromUtf8(user);
            // Only a statement with a `?` receives the id as its parameter.
            s_db->exec(sql, sql.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{});
        }
        frmSetup w;
        w.setSetupType(c.type);
        const int rows = w.spread()->MaxRows();
        w.spread()->GotoRow(RowOf(w, id));
        // The box offers to retire the entry: 否 keeps it as it is.
        m_script.answer(7);
        w.cmdDelete_Click();
        // Only the count line is compared, because the offer to retire follows it after "\r\n".
        EXPECT_EQ(FirstLines(), QStringList(QString::fromUtf8(c.refusal)));
        EXPECT_EQ(m_script.calls()[0].style, 36);
        EXPECT_EQ(Value(QStringLiteral("Select Count(*) From ") + QLatin1String(c.table) + QStringLiteral(" Where ID=?"),
                        {qv::Variant(id)})
                      .toLong(),
                  1);
        EXPECT_EQ(w.spread()->MaxRows(), rows);
        EXPECT_NE(RowOf(w, id), -1);
    }
    // The records that break the rules go with the test: the next one
    // starts on a file that keeps them.
    s_db->together([] {
        // Removes the records the NotAsked rules let in. Each delete has to report a count of at
        // least zero.
        for (const char* sql : {"Delete From tb_financy_pay Where strPayWay='甲' Or strInvoice='甲'",
                                "Delete From tb_Financy_Sett Where strSettType='甲'",
                                "Delete From tb_Bill_Out Where lngDepotId=(Select ID From tb_sys_Depot Where strDepot='甲')",
                                "Delete From tb_Bill_Move Where lngBuddId=(Select ID From tb_sys_Depot Where strDepot='甲')",
                                "Delete From tb_Bill_In Where lngInvoId=(Select ID From tb_sys_Invoice Where strName='甲')"})
            EXPECT_GE(s_db->exec(QString::fromUtf8(sql)), 0) << sql;
    });
}

// The count is made again inside the delete's transaction: an order that
// comes to name the repair type while 是否确定删除此条信息。 stands keeps it.
TEST_F(Setup, AnEntryNamedWhileTheQuestionStandsIsNotDeleted) {
    // Nothing names the entry yet, so the first count finds none and the delete question is asked.
    const int id = Insert(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('09', '保养二')"));
    frmSetup w;
    w.setSetupType(2);
    const int rows = w.spread()->MaxRows();
    w.spread()->GotoRow(RowOf(w, id));
    // Answers 6 and, while the question is on screen, writes an order that names the entry by its
    // id.
    m_script.answer(6).whileShown([&](const auto& call) {
        if (call.message == QStringLiteral("是否确定删除此条信息。"))
            s_db->exec(QStringLiteral("Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?, '保养二')"),
                       {qv::Variant(id)});
    });
    w.cmdDelete_Click();
    // The second count, made after the answer, finds that order and refuses with it; the entry and
    // its row both stay.
    EXPECT_EQ(FirstLines(), (QStringList{QStringLiteral("是否确定删除此条信息。"),
                                         QStringLiteral("该维修类型已被1条维修委托书使用，不能删除。")}));
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_sys_RepaType Where ID=?"), {qv::Variant(id)}).toLong(), 1);
    EXPECT_EQ(w.spread()->MaxRows(), rows);
    EXPECT_NE(RowOf(w, id), -1);
}

TEST_F(Setup, TheBlankRowGoesWithoutTouchingTheTable) {
    s_db->exec(QStringLiteral("Delete From tb_sys_make"));
    frmSetup w;
    w.setSetupType(1);
    // Answering 6 removes the blank row of an empty list, and the next new row goes back to row 1.
    m_script.answer(6);
    w.cmdDelete_Click();
    EXPECT_EQ(Messages(), QStringList(QStringLiteral("是否确定删除此条信息。")));
    EXPECT_EQ(w.spread()->MaxRows(), 0);
    EXPECT_EQ(w.NextRow(), 1);
}

TEST_F(Setup, ClosingWritesTheWidthsBackForTheNextOpening) {
    const QString before = Def("strColWidth", 1);
    {
        // Built on the heap so it can be deleted after closing, once the widths have been written.
        auto* w = new frmSetup;
        w->setSetupType(1);
        w->spread()->SetColWidth(2, 20.5);
        w->cmdClose_Click();
        delete w;
    }
    const QStringList widths = Def("strColWidth", 1).split(u'|');
    // Config row 1 keeps five widths, in the same layout as its titles.
    ASSERT_EQ(widths.size(), 5);
    EXPECT_EQ(widths[2], QStringLiteral("20.5"));
    EXPECT_EQ(Def("strTitle", 1), QStringLiteral("车辆品牌设置"));
    frmSetup again;
    again.setSetupType(1);
    EXPECT_EQ(again.spread()->GetColWidth(2), 20.0);   // whole again, halves to even
    // Columns that were not touched reload the width they were stored with.
    EXPECT_EQ(again.spread()->GetColWidth(3), widths[3].toDouble());
    // The config row is shared by every test, so its widths are put back.
    s_db->exec(QStringLiteral("Update tb_sys_config Set strColWidth=? Where ID=1"), {qv::Variant(before)});
}

TEST_F(Setup, TheMenuEntryOpensTheListModallyAndItsCloseButtonUnloadsIt) {
    // With no stored widths, the window lays out its columns from the titles.
    s_db->exec(QStringLiteral("Update tb_sys_config Set strColWidth='' Where ID=8"));
    QString seen;
    // Runs after 50 ms, inside ActiveSetup's modal loop. It records the caption, the setup type
    // and the name in row 1, then clicks the close button.
    QTimer::singleShot(50, [&] {
        auto* w = qobject_cast<frmSetup*>(QApplication::activeModalWidget());
        if (!w) return;
        seen = w->captionLabel()->text() + u'|' + QString::number(w->SetupType()) + u'|' + w->spread()->GetText(1, 3);
        w->closeButton()->click();
    });
    // Returns only after the modal window has closed.
    shell::gfrmCommon()->ActiveSetup(QStringLiteral("frmSetupDepot"));
    EXPECT_EQ(seen, QStringLiteral("仓库设置|8|主仓库"));
    // Closed by its close button: the widths are written back.
    EXPECT_EQ(Def("strColWidth", 8).split(u'|').size(), 10);
    // The widths are cleared again, leaving the shared config row as it was.
    s_db->exec(QStringLiteral("Update tb_sys_config Set strColWidth='' Where ID=8"));
}

} // namespace
