// The stock settings of a depot: the list of its stock rows, sorting and
// searching, a long list read in idle time, and the row editor's save with
// the refresh in place.

#include "masterdata/frmSetStorStru.h"
#include "tests/masterdata/DictFixture.h"
#include "tests/support/TestSupport.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/ListSortStrip.h"
#include "masterdata/frmEditStorStru.h"
#include "platform/db/DbError.h"
#include "platform/value/ValueRules.h"
#include "shell/frmCommon.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

using masterdata::frmEditStorStru;
using masterdata::frmSetStorStru;
using qv::test::DictTest;

class StorStru : public DictTest {
protected:
    static int Stock(int depot, const char* code, const char* name, double priceIn = 0, double priceOut = 0,
                     double priceSale = 0) {
        // The other depot a row stands in is one the file has.
        s_db->exec(QStringLiteral("Insert Or Ignore Into tb_sys_Depot (ID, strCode, strDepot) Values (?, ?, ?)"),
                   {qv::Variant(depot), qv::Variant(QStringLiteral("%1").arg(depot, 2, 10, QLatin1Char('0'))),
                    qv::Variant(QStringLiteral("%1号库").arg(depot))});
        // Each call adds a new part, even when the code repeats one already used.
        const int part = Insert(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName, strMake, strModel) "
                                               "Values (?, ?, '丰田', '卡罗拉')"),
                                {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(name))});
        // The shelf is always 'A1' and the limits are 50 and 5; the editor test reads that 'A1'
        // back. Insert's result for this row is returned, and the tests use it as the stock row's
        // ID.
        return Insert(QStringLiteral("Insert Into tb_part_StorStru (lngPartID, lngDepoID, curPricIn, curPricOut, "
                                     "curPricSale, strShelf, lngMaxStor, lngMinStor) Values (?, ?, ?, ?, ?, 'A1', 50, 5)"),
                      {qv::Variant(part), qv::Variant(depot), qv::Variant(priceIn), qv::Variant(priceOut),
                       qv::Variant(priceSale)});
    }
    // Sets the depot's id and then its name. The remark label checked afterwards shows this name.
    static void Open(frmSetStorStru& w, int depot, const QString& name) {
        w.setDepotId(depot);
        w.setDepotName(name);
    }
    // Row 0 holds the headers, so rows 1 to MaxRows are exactly the listed stock rows. Column 2 is
    // the part code.
    static QStringList Codes(frmSetStorStru& w) {
        QStringList codes;
        for (int r = 1; r <= w.spread()->MaxRows(); ++r) codes << w.spread()->GetText(r, 2);
        return codes;
    }
    // The codes one read of the list's statement gives.
    static QStringList OneRead(int depot) {
        // Without a sort, the list's rows come in whatever order this statement yields, so the
        // idle-read test compares against one read of the same statement rather than a sorted
        // list. A change to the list's query has to be made here too. If no recordset comes back,
        // the result is empty.
        QStringList codes;
        const auto rs = gobjDataAccess->CreaRS(
            QStringLiteral("Select ID, strCode, strName, strMake, strModel, curPricIn, curPricOut, curPricSale, "
                           "strShelf, lngMaxStor, lngMinStor,Name  From View_StorStru Where lngDepoId =?"),
            vkStore::WwForwardReadOnly, {qv::Variant(depot)});
        for (; rs && !rs->Eof(); rs->MoveNext()) codes << rs->Value(1).toTextOrEmpty();
        return codes;
    }
    // Runs IdleUntil until the window reports that every row has been read, so the checks that
    // follow see the whole depot.
    static void Idle(frmSetStorStru& w) {
        qv::test::IdleUntil([&] { return w.ListComplete(); });
    }
};

TEST_F(StorStru, ListsTheDepotsRowsWithTheirCount) {
    // Shows how prices are displayed: 44.9 becomes "44.9000", 415.557 becomes "415.5570" and 1
    // becomes "1.0000". A row added without prices shows "0.0000".
    Stock(1, "P1", "机油滤清器", 44.9, 415.557, 1);
    Stock(1, "P2", "刹车片");
    // This row is in depot 2, so it must neither appear in depot 1's list nor count towards its
    // "2".
    Stock(2, "P3", "火花塞");
    frmSetStorStru w;
    Open(w, 1, QStringLiteral("主仓库"));
    EXPECT_EQ(w.lblRemark()->text(), QStringLiteral("〖备注〗当前库房：主仓库 共 2 个项目。"));
    ASSERT_EQ(w.spread()->MaxCols(), 12);
    const char* headers[] = {"id", "配件代码", "配件名称", "车系", "车型", "采购入库价", "领料出库价", "销售出库价",
                             "库存仓位", "库存上限", "库存下限", "是否在用"};
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(w.spread()->GetText(0, c), QString::fromUtf8(headers[c - 1]));
    EXPECT_TRUE(w.spread()->ColHidden(1));
    EXPECT_EQ(Codes(w), (QStringList{"P1", "P2"}));
    // Stock never writes blnIsUse, so the 是 in column 12 comes from the table's default for that
    // column.
    EXPECT_EQ(w.spread()->GetText(1, 12), QStringLiteral("是"));
    // The prices as stored, each a right-aligned number of four decimals.
    EXPECT_EQ(w.spread()->GetText(1, 6), QStringLiteral("44.9000"));
    EXPECT_EQ(w.spread()->GetText(1, 7), QStringLiteral("415.5570"));
    EXPECT_EQ(w.spread()->GetText(1, 8), QStringLiteral("1.0000"));
    EXPECT_EQ(w.spread()->GetText(2, 6), QStringLiteral("0.0000"));
    // The trailing `<< c` names the column when one of the three alignment checks fails.
    for (int c = 6; c <= 8; ++c) EXPECT_EQ(w.spread()->spdMain()->model().style(1, c).hAlign, grid::HAlignRight) << c;
    // Eleven sort entries, which is the twelve columns less the hidden id.
    EXPECT_EQ(w.strip()->cboSort->ListCount(), 11);

    frmSetStorStru empty;
    // Depot 102 has neither a depot row nor any stock, so the list is empty and the count is 0.
    Open(empty, 2 + 100, QStringLiteral("空库"));
    EXPECT_EQ(empty.lblRemark()->text(), QStringLiteral("〖备注〗当前库房：空库 共 0 个项目。"));
    EXPECT_EQ(empty.spread()->MaxRows(), 0);
    // With no row to select, Edit refuses with exactly one message box, of style 64.
    empty.cmdEdit_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选中需要编辑的项目。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
}

TEST_F(StorStru, SortsAndSearchesTheListedRows) {
    Stock(1, "B-200", "刹车片");
    Stock(1, "ab-100", "机油");
    Stock(1, "C-300", "滤清器AB");
    frmSetStorStru w;
    Open(w, 1, QStringLiteral("主仓库"));
    w.strip()->cboSort->setListIndex(0);   // 配件代码, ascending
    // "ab-100" sorts ahead of "B-200". A plain code-point order would put it last, because 'B'
    // comes before 'a', so the sort ignores letter case.
    EXPECT_EQ(Codes(w), (QStringList{"ab-100", "B-200", "C-300"}));
    // The down arrow reverses the order, and the up arrow is then the one shown.
    w.strip()->imgDown->click();
    EXPECT_EQ(Codes(w), (QStringList{"C-300", "B-200", "ab-100"}));
    EXPECT_TRUE(w.strip()->imgUp->isVisibleTo(&w));

    w.strip()->cboSort->setListIndex(1);   // 配件名称
    // With the match box unticked, "ab" finds the name "滤清器AB", so the search ignores case and
    // matches part of the text.
    w.strip()->txtContent->setText(QStringLiteral("ab"));
    w.strip()->cmdSearch_Click();
    EXPECT_EQ(w.spread()->GetText(w.spread()->NowRow(), 3), QStringLiteral("滤清器AB"));
    w.strip()->cboSort->setListIndex(0);
    // With the match box ticked, "AB" still lands on "ab-100", so letter case does not stop a
    // match in this mode either.
    w.strip()->chkMatch->setValue(1);
    w.strip()->txtContent->setText(QStringLiteral("AB"));
    w.strip()->cmdSearch_Click();
    EXPECT_EQ(w.spread()->GetText(w.spread()->NowRow(), 2), QStringLiteral("ab-100"));
    EXPECT_TRUE(m_script.calls().empty());
}

// Longer than a screenful, the list opens with its first rows and reads the
// rest in idle time; the count is the whole depot's from the start, and
// sorting takes every row.
TEST_F(StorStru, ALongListCountsAndSortsEveryRow) {
    constexpr int kRows = 345;
    // All 346 inserts run in one transaction. The codes are `i*7919 % 10007` padded to five
    // digits: i=1 gives "S07919" and i=2 gives "S05831", so the codes do not follow the id order.
    // 10007 is prime, so no two of the 345 codes are the same.
    gobjDataAccess->StartTrans();
    // Codes in another order than the ids, so that sorting moves rows.
    for (int i = 1; i <= kRows; ++i)
        Stock(1, QStringLiteral("S%1").arg(i * 7919 % 10007, 5, 10, QLatin1Char('0')).toLatin1().constData(), "件");
    // A row in another depot, so neither the count nor the idle read may pick it up.
    Stock(2, "OTHER", "火花塞");
    gobjDataAccess->ExecuteTrans();
    const QStringList all = OneRead(1);
    ASSERT_EQ(all.size(), kRows);
    const QString remark = QStringLiteral("〖备注〗当前库房：主仓库 共 345 个项目。");
    {
        frmSetStorStru w;
        Open(w, 1, QStringLiteral("主仓库"));
        ASSERT_FALSE(w.ListComplete());
        EXPECT_EQ(w.lblRemark()->text(), remark);
        // Once the idle read is done, the rows appear in the statement's order and the count is
        // unchanged.
        Idle(w);
        EXPECT_EQ(Codes(w), all);
        EXPECT_EQ(w.lblRemark()->text(), remark);
    }
    {
        frmSetStorStru w;
        Open(w, 1, QStringLiteral("主仓库"));
        // Sorting before the idle read has finished still has to order every row, not just the
        // first screenful.
        w.strip()->cboSort->setListIndex(0);   // 配件代码, ascending
        QStringList sorted = all;
        // QStringList::sort is case-sensitive here, but every code is "S" followed by digits, so
        // it gives the same order as the list's sort.
        sorted.sort();
        EXPECT_EQ(Codes(w), sorted);
        w.strip()->imgDown->click();
        std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(Codes(w), sorted);
        EXPECT_EQ(w.lblRemark()->text(), remark);
    }
    EXPECT_TRUE(m_script.calls().empty());
}

// The editor shows the prices as the store keeps them, four decimals, and a
// save that changes only the shelf and the limits stores them unchanged.
TEST_F(StorStru, TheEditorKeepsTheStoredPricesAndTheRowIsRefreshedInPlace) {
    Stock(1, "P1", "机油滤清器");
    const int id = Stock(1, "P2", "刹车片", 10.3855, 12.4625, 14.0203);
    const int whole = Stock(1, "P3", "火花塞", 3, 0.5);
    frmSetStorStru w;
    Open(w, 1, QStringLiteral("主仓库"));
    // Row 2 is P2's row, the one the save is expected to redraw in place.
    w.spread()->GotoRow(2);

    frmEditStorStru ed(&w);
    // The editor refreshes this list after a save.
    ed.m_frmList = &w;
    ed.setID(whole);
    EXPECT_EQ(ed.txtInPrice->Text(), QStringLiteral("3.00"));
    EXPECT_EQ(ed.txtOutPrice->Text(), QStringLiteral("0.50"));
    EXPECT_EQ(ed.txtSalePrice->Text(), QStringLiteral("0.00"));
    ed.setID(id);
    EXPECT_EQ(ed.captionLabel()->text(), QStringLiteral("配件库存信息-[修改]"));
    EXPECT_EQ(ed.txtCode->Text(), QStringLiteral("P2"));
    EXPECT_FALSE(ed.txtInPrice->Enabled());
    EXPECT_EQ(ed.txtInPrice->Text(), QStringLiteral("10.3855"));
    EXPECT_EQ(ed.txtOutPrice->Text(), QStringLiteral("12.4625"));
    EXPECT_EQ(ed.txtSalePrice->Text(), QStringLiteral("14.0203"));
    EXPECT_EQ(ed.txtShelf->Text(), QStringLiteral("A1"));
    EXPECT_EQ(ed.chkIsUse->Value(), 1);
    EXPECT_EQ(ed.chkClose->Value(), 1);

    // Kept open after the save: the list already shows the new values.
    ed.show();
    ed.chkClose->setValue(0);
    // The shelf contains a quote, so the save must store it and show it as typed.
    ed.txtShelf->setText(QStringLiteral("B'2"));
    ed.txtMax->setText(QStringLiteral("3"));
    ed.txtMin->setText(QStringLiteral("9"));   // a minimum above the maximum is taken
    ed.chkIsUse->setValue(0);
    ed.cmdSave_Click();
    EXPECT_TRUE(ed.isVisible());
    EXPECT_TRUE(m_script.calls().empty());
    // Reads a single column of the edited stock row straight from the table.
    const auto value = [id](const char* column) {
        return Value(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" From tb_part_StorStru Where ID=?"),
                     {qv::Variant(id)});
    };
    EXPECT_EQ(value("curPricIn").toCurrency().toText(), QStringLiteral("10.3855"));   // read-only, saved as shown
    EXPECT_EQ(value("curPricOut").toCurrency().toText(), QStringLiteral("12.4625"));
    EXPECT_EQ(value("curPricSale").toCurrency().toText(), QStringLiteral("14.0203"));
    EXPECT_EQ(value("strShelf").toTextOrEmpty(), QStringLiteral("B'2"));
    EXPECT_EQ(value("lngMaxStor").toLong(), 3);
    EXPECT_EQ(value("lngMinStor").toLong(), 9);
    EXPECT_FALSE(value("blnIsUse").toBool());
    // Only row 2 is redrawn: row 1 still shows P1 and the count stays at 3.
    EXPECT_EQ(w.spread()->GetText(2, 2), QStringLiteral("P2"));
    EXPECT_EQ(w.spread()->GetText(2, 9), QStringLiteral("B'2"));
    EXPECT_EQ(w.spread()->GetDouble(2, 6), 10.3855);
    EXPECT_EQ(w.spread()->GetText(2, 12), QStringLiteral("否"));
    EXPECT_EQ(w.spread()->GetText(1, 2), QStringLiteral("P1"));
    EXPECT_EQ(w.lblRemark()->text(), QStringLiteral("〖备注〗当前库房：主仓库 共 3 个项目。"));
    // A price typed is kept as typed, to the four decimals a price keeps;
    // a figure in any other form, or a decimal more, is refused in the
    // box's words, and nothing is stored.
    const struct {
        const char* out;
        const char* sale;
        const char* said;   // nullptr: saved
    } prices[] = {
        {"9.87", "20.123456", "销售价格只能精确到小数点后四位！"},
        {"1e3", "20", "领料价格不是有效的数字！"},
        {"9.87", "1,234.50", "销售价格不是有效的数字！"},
        {"+9.87", "20", "领料价格不是有效的数字！"},
        {"9.87", "¥20", "销售价格不是有效的数字！"},
        {"9.87", "20.1235", nullptr},
    };
    for (const auto& p : prices) {
        SCOPED_TRACE(p.out + std::string(" ") + p.sale);
        // Each case starts with an empty script, so it counts only its own message boxes.
        m_script.clear();
        ed.txtOutPrice->setText(QString::fromUtf8(p.out));
        ed.txtSalePrice->setText(QString::fromUtf8(p.sale));
        ed.cmdSave_Click();
        if (p.said) {
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(p.said));
            EXPECT_EQ(value("curPricOut").toCurrency().toText(), QStringLiteral("12.4625"));
        } else {
            EXPECT_TRUE(m_script.calls().empty());
        }
    }
    // The saved "9.87" reads back as "9.87", and the read-only in-price is still what was shown.
    EXPECT_EQ(value("curPricOut").toCurrency().toText(), QStringLiteral("9.87"));
    EXPECT_EQ(value("curPricSale").toCurrency().toText(), QStringLiteral("20.1235"));
    EXPECT_EQ(value("curPricIn").toCurrency().toText(), QStringLiteral("10.3855"));
    // Typed key by key, a unit price takes its four decimals.
    for (auto* box : {ed.txtOutPrice, ed.txtSalePrice}) {
        // Typing key by key into the inner line edit goes through the box's own key handling
        // rather than setText; that handling lets all four decimals in.
        box->setText(QString());
        QTest::keyClicks(box->widget()->findChild<QLineEdit*>(), QStringLiteral("12.3456"));
        EXPECT_EQ(box->Text(), QStringLiteral("12.3456")) << box->widget()->objectName().toStdString();
    }
    ed.cmdSave_Click();
    EXPECT_EQ(value("curPricOut").toCurrency().toText(), QStringLiteral("12.3456"));
    EXPECT_EQ(value("curPricSale").toCurrency().toText(), QStringLiteral("12.3456"));

    // A row that is gone changes nothing: no call-back, still open; the
    // save says why.
    s_db->exec(QStringLiteral("Delete From tb_part_StorStru Where ID=?"), {qv::Variant(id)});
    ed.chkClose->setValue(1);
    ed.txtShelf->setText(QStringLiteral("C3"));
    // Expects exactly one box whose text begins with 该记录已被删除. It fails the test if BusyTold is
    // still set after two seconds, then clears the script so the next save's box is counted on its
    // own.
    const auto saidGone = [this] {
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_TRUE(m_script.calls()[0].message.startsWith(QStringLiteral("该记录已被删除")))
            << m_script.calls()[0].message.toStdString();
        // The refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        m_script.clear();
    };
    // SaveData fails on its own, and cmdSave_Click then goes through the same refusal.
    EXPECT_FALSE(ed.SaveData());
    saidGone();
    ed.cmdSave_Click();
    EXPECT_TRUE(ed.isVisible());
    // The row in the list still shows the shelf saved before the row was deleted, not C3.
    EXPECT_EQ(w.spread()->GetText(2, 9), QStringLiteral("B'2"));
    saidGone();
    ed.hide();
}

TEST_F(StorStru, TheMenuEntryAsksForTheDepotFirst) {
    Stock(1, "P1", "机油滤清器");
    QString asked;
    // The chooser stands in for asking the user: it records that it was called, fills in the
    // depot's name and returns 1.
    shell::frmCommon::SetDepotChooser([&](QString& depot) {
        asked = QStringLiteral("asked");
        depot = QStringLiteral("主仓库");
        return 1;
    });
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmSetStorStru"));
    // Resetting the chooser right after the call keeps the stub from affecting other tests.
    shell::frmCommon::SetDepotChooser({});
    EXPECT_EQ(asked, QStringLiteral("asked"));
    frmSetStorStru* w = nullptr;
    // ActiveForm gives back no window, so the test looks for it among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<frmSetStorStru*>(top)) w = list;
    ASSERT_NE(w, nullptr);
    // The chosen name resolves to depot 1.
    EXPECT_EQ(w->DepotId(), 1);
    EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("frmSetStorStru"));
    EXPECT_EQ(w->lblRemark()->text(), QStringLiteral("〖备注〗当前库房：主仓库 共 1 个项目。"));
    w->cmdClose_Click();
}

} // namespace
