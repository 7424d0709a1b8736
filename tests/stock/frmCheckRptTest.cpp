// The stock-take sheet: the list per order and with hide-zero, change
// marks and colours, the count save as one unit of work, the surplus and
// loss bills as one unit of work, F1, the printed page, and the window as
// drawn; a long sheet read a screenful at a time.

#include "stock/frmCheckRpt.h"
#include "stock/clsBillTran.h"

#include "common/modAPI.h"
#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/db/DbError.h"
#include "stock/modCircSQL.h"
#include "shell/RenderWindow.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "tests/reports/ReportPages.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/GridEntry.h"
#include "tests/support/PickListScript.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTest>
#include <utility>

namespace {

using stock::frmCheckRpt;

// The sheet of the main depot, as the dispatcher opens it.
std::unique_ptr<frmCheckRpt> Open() {
    auto w = std::make_unique<frmCheckRpt>();
    w->setDepotId(1);
    w->setDepotName(QStringLiteral("主仓库"));
    return w;
}

class CheckSheet : public stocktest::StockTest {
protected:
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }

    void SetUp() override {
        StockTest::SetUp();
        exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit) Values (105,'P-099','雨刮','副')");
        exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit) Values (106,'P-106','灯泡','只')");
        stock(101, 1, 10, 5, 0, 0, QStringLiteral("A1"));
        stock(102, 1, 4, 12.3456, 0, 0, QStringLiteral("B2"));
        stock(105, 1, 0, 7, 0, 0, QStringLiteral("C3"));
        ledger(101, 1, 2004, 5, 0, 0, 10);
        ledger(102, 1, 2004, 5, 0, 0, 4);
        ledger(105, 1, 2004, 5, 0, 0, -2);
        ledger(106, 1, 2004, 5, 0, 0, 8);   // no stock row in the depot: not listed
        ledger(101, 1, 2004, 4, 0, 0, 99);  // another month
        ledger(101, 2, 2004, 5, 0, 0, 77, NotReached);  // another depot: only the depot tells it apart
    }

    static QStringList Codes(frmCheckRpt& w) {
        QStringList codes;
        for (int row = 1; row <= w.Spread().MaxRows(); ++row) codes << w.Spread().GetText(row, frmCheckRpt::ColCode);
        return codes;
    }
    static int RowOf(frmCheckRpt& w, const char* code) { return static_cast<int>(Codes(w).indexOf(QLatin1String(code))) + 1; }
    static std::uint32_t Colour(frmCheckRpt& w, int row, int col) {
        vaSpread* s = w.Spread().spdMain();
        s->setRow(row);
        s->setCol(col);
        return s->ForeColor();
    }
    // The user types a count into 实际库存.
    static void Type(frmCheckRpt& w, const char* code, const QString& text) {
        const int row = RowOf(w, code);
        w.Spread().SetText(row, frmCheckRpt::ColFact, text);
        emit w.Spread().Change(frmCheckRpt::ColFact, row);
    }
    QString Counted(int part) {
        return stocktest::Num(scalar(QStringLiteral("Select dblQuanFact From tb_Part_IOS Where lngDepoId=1 And "
                                                    "intCurrYear=2004 And intCurrMonth=5 And lngPartID=%1")
                                         .arg(part)));
    }
    // "4/1 PD2004050001 2004-05-20 2004-05-20 盘盈入库/盘盈入库 1 主仓库/主仓库 库管员 [ ] d1 sum=10"
    QStringList Bills(const QString& table) {
        return rows(QStringLiteral("Select * From ") + table + QStringLiteral(" Order By ID"), [](qdb::Recordset& r) {
            auto t = [&r](const char* c) { return r.Value(QLatin1String(c)).toTextOrEmpty(); };
            return QStringLiteral("%1/%2 %3 %4 %5 %6/%7 %8 %9/%10 %11 [%12] d%13 sum=%14")
                .arg(t("intTranType"), t("intBillType"), t("strSeqWater"), qv::DateText(r.Value(QStringLiteral("dtmBillDate")).toDate()),
                     qv::DateText(r.Value(QStringLiteral("dtmimpoDate")).toDate()), t("strRemark"), t("strType"),
                     t("intState"), t("strSelfName"))
                .arg(t("strBuddName"), t("strValue1"), r.Value(QStringLiteral("strValue2")).toTextOrEmpty() == QStringLiteral(" ")
                                                           ? QStringLiteral(" ")
                                                           : QStringLiteral("?"),
                     t("lngDepotId"), stocktest::Num(r.Value(QStringLiteral("curPaySum"))));
        });
    }
    // "1: 102 P-102 刹车片 套 q=4 price=12.3456 sum=49.3824 cost=12.3456"
    QStringList Lines(const QString& table) {
        return rows(QStringLiteral("Select * From ") + table + QStringLiteral(" Order By ID"), [](qdb::Recordset& r) {
            auto t = [&r](const char* c) { return r.Value(QLatin1String(c)).toTextOrEmpty(); };
            return QStringLiteral("%1: %2 %3 %4 %5 q=%6 price=%7 sum=%8 cost=%9")
                .arg(t("lngSerial"), t("lngPartId"), t("strPartCode"), t("strPartName"), t("strUnit"),
                     stocktest::Num(r.Value(QStringLiteral("dblAmount"))), stocktest::Num(r.Value(QStringLiteral("curPrice"))),
                     stocktest::Num(r.Value(QStringLiteral("curSum"))), stocktest::Num(r.Value(QStringLiteral("curCostPric"))));
        });
    }
};

TEST_F(CheckSheet, ListsTheLedgerRowsOfTheOpenMonthPerOrderAndWithHideZero) {
    auto w = Open();
    EXPECT_EQ(w->lblDepot->text(), QStringLiteral("主仓库"));
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2004年 5 月"));
    EXPECT_EQ(w->cboOrder->ListCount(), 3);
    EXPECT_EQ(w->cboOrder->ListIndex(), 0);
    EXPECT_EQ(w->Spread().MaxCols(), 13);
    for (int col : {frmCheckRpt::ColIdIOS, frmCheckRpt::ColIdPart, frmCheckRpt::ColChgFlag, frmCheckRpt::ColTally})
        EXPECT_TRUE(w->Spread().ColHidden(col)) << col;
    EXPECT_EQ(w->Spread().GetText(0, frmCheckRpt::ColBook), QStringLiteral("账面库存"));

    struct Case {
        int order;
        bool hideZero;
        QStringList codes;
    };
    const Case cases[] = {
        {0, false, {"P-101", "P-102", "P-099"}},   // by shelf A1, B2, C3
        {1, false, {"P-099", "P-101", "P-102"}},   // by code
        {2, false, {"P-102", "P-101", "P-099"}},   // by name 刹, 机, 雨
        {1, true, {"P-101", "P-102"}},             // book -2 left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order * 10 + c.hideZero);
        w->chkHideZero->setValue(c.hideZero ? 1 : 0);
        w->chkHideZero_Click();
        w->cboOrder->setListIndex(c.order);
        EXPECT_EQ(Codes(*w), c.codes);
        EXPECT_EQ(w->lblCount->text(), QStringLiteral("共：%1 项").arg(c.codes.size()));
    }
    const int row = RowOf(*w, "P-102");
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColShelf), QStringLiteral("B2"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColBook), QStringLiteral("4"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColUnit), QStringLiteral("套"));

    // The print style shows the tally column while it is ticked.
    w->chkPrint->setValue(1);
    w->chkPrint_Click();
    EXPECT_FALSE(w->Spread().ColHidden(frmCheckRpt::ColTally));
    w->chkPrint->setValue(0);
    w->chkPrint_Click();
    EXPECT_TRUE(w->Spread().ColHidden(frmCheckRpt::ColTally));
    EXPECT_TRUE(script.calls().empty());
}

// The print style's underlined P: Alt+P ticks and clears it as a click
// does, and the tally column follows.
TEST_F(CheckSheet, AltPTicksThePrintStyle) {
    auto w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->setFocus();
    for (int value : {1, 0}) {
        QTest::keyClick(w.get(), Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(w->chkPrint->Value(), value);
        EXPECT_EQ(w->Spread().ColHidden(frmCheckRpt::ColTally), value == 0);
    }
    EXPECT_TRUE(script.calls().empty());
}

TEST_F(CheckSheet, CountsAreSavedAllOrNoneAndOnlySavedRowsTurnBlack) {
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("12"));
    Type(*w, "P-102", QString());   // a cleared cell counts as 0
    const int r101 = RowOf(*w, "P-101"), r102 = RowOf(*w, "P-102"), r099 = RowOf(*w, "P-099");
    EXPECT_EQ(w->Spread().GetText(r101, frmCheckRpt::ColChgFlag), QStringLiteral("1"));
    EXPECT_EQ(Colour(*w, r101, frmCheckRpt::ColName), 0xFF0000u);
    EXPECT_EQ(Colour(*w, r099, frmCheckRpt::ColName), 0u);
    EXPECT_EQ(w->Spread().GetText(r099, frmCheckRpt::ColChgFlag), QString());

    // The second changed row cannot be written: nothing is stored, both stay blue.
    exec("Delete From tb_Part_IOS Where lngPartID=102 And intCurrYear=2004 And intCurrMonth=5 And lngDepoId=1");
    w->cmdSave_Click();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("盘点草稿保存失败，请重试。")});
    EXPECT_EQ(script.calls()[0].style, 48);
    EXPECT_EQ(Counted(101), QStringLiteral("0"));
    for (int row : {r101, r102}) {
        EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColChgFlag), QStringLiteral("1"));
        EXPECT_EQ(Colour(*w, row, frmCheckRpt::ColCode), 0xFF0000u);
    }

    // With the row back the next save writes every count still marked.
    exec(QStringLiteral("Insert Into tb_Part_IOS (ID,lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanLeft,dblQuanFact) "
                        "Values (?,102,1,2004,5,4,9)"),
         {qv::Variant(w->Spread().GetText(r102, frmCheckRpt::ColIdIOS).toInt())});
    script.clear();
    w->cmdSave_Click();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("盘点草稿保存成功。")});
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_EQ(Counted(101), QStringLiteral("12"));
    EXPECT_EQ(Counted(102), QStringLiteral("0"));
    EXPECT_EQ(Counted(105), QStringLiteral("0"));   // unchanged rows are not written
    for (int row : {r101, r102}) {
        EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColChgFlag), QStringLiteral("0"));
        EXPECT_EQ(Colour(*w, row, frmCheckRpt::ColCode), 0u);
    }

    // A refresh reads the stored counts back.
    w->cboOrder->setListIndex(1);
    EXPECT_EQ(w->Spread().GetText(RowOf(*w, "P-101"), frmCheckRpt::ColFact), QStringLiteral("12"));
}

// Counts typed and not saved are not dropped unasked: a new order, ticking
// the hide-zero box and closing each ask first. 是 saves the draft and goes
// on (not when the save fails), 否 drops the counts and goes on, 取消 keeps
// the sheet as it was, with its order and its filter.
TEST_F(CheckSheet, TypedCountsAreAskedAboutBeforeARefreshOrClosing) {
    enum Action { Order, HideZero, CloseButton, TitleBar };
    const struct {
        const char* name;
        Action action;
        bool typed;
        int answer;
        const char* after;   // the message after the question
        bool goesOn;
        const char* counted;   // stored for P-101 afterwards
        bool failSave = false;
    } cases[] = {
        {"order, nothing typed", Order, false, 0, "", true, "0"},
        {"order, 取消", Order, true, 2, "", false, "0"},
        {"order, 是", Order, true, 6, "盘点草稿保存成功。", true, "12"},
        {"hide zero, 否", HideZero, true, 7, "", true, "0"},
        {"hide zero, 取消", HideZero, true, 2, "", false, "0"},
        {"关闭, 是", CloseButton, true, 6, "盘点草稿保存成功。", true, "12"},
        {"关闭, 否", CloseButton, true, 7, "", true, "0"},
        {"title bar, 取消", TitleBar, true, 2, "", false, "0"},
        // The last: P-102's ledger row goes, so no count can be saved.
        {"order, 是 with the save failing", Order, true, 6, "盘点草稿保存失败，请重试。", false, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("Update tb_Part_IOS Set dblQuanFact=0");
        auto w = Open();
        w->show();
        if (c.typed) {
            Type(*w, "P-101", QStringLiteral("12"));
            Type(*w, "P-102", QStringLiteral("3"));
        }
        if (c.failSave)
            exec("Delete From tb_Part_IOS Where lngPartID=102 And intCurrYear=2004 And intCurrMonth=5 And lngDepoId=1");
        script.clear();
        if (c.answer) script.answer(c.answer);
        switch (c.action) {
        case Order: w->cboOrder->setListIndex(1); break;
        case HideZero:
            w->chkHideZero->setValue(1);   // the box flips, then its Click
            w->chkHideZero_Click();
            break;
        case CloseButton: w->cmdClose_Click(); break;
        case TitleBar: w->close(); break;
        }
        QStringList expected;
        if (c.typed) expected << QStringLiteral("当前数据已经变动，是否保存？");
        if (*c.after) expected << QString::fromUtf8(c.after);
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(Counted(101), QString::fromLatin1(c.counted));
        const bool closing = c.action == CloseButton || c.action == TitleBar;
        EXPECT_EQ(w->isVisible(), !(closing && c.goesOn));
        if (closing && c.goesOn) continue;
        const bool refreshed = c.goesOn;
        EXPECT_EQ(w->cboOrder->ListIndex(), refreshed && c.action == Order ? 1 : 0);
        EXPECT_EQ(w->chkHideZero->Value(), refreshed && c.action == HideZero ? 1 : 0);
        EXPECT_EQ(Codes(*w), refreshed && c.action == Order        ? QStringList({"P-099", "P-101", "P-102"})
                             : refreshed && c.action == HideZero ? QStringList({"P-101", "P-102"})
                                                                   : QStringList({"P-101", "P-102", "P-099"}));
        // Kept: the count as typed and still marked; read again: as stored.
        const int row = RowOf(*w, "P-101");
        EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColFact),
                  (refreshed ? QString::fromLatin1(c.counted) : QStringLiteral("12")));
        EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColChgFlag), refreshed ? QString() : QStringLiteral("1"));
    }
}

// A bill is made for each side that has a line: none for counts equal to
// their book, said so rather than reported as made.
const QString StandingBills = QStringLiteral("本库房还有未审核的盘点单据：盘盈入库单PD2004050001、盘亏出库单PD2004050001。\r\n"
                                             "它们审核后才计入账面库存，请先审核或删除它们再生成单据，以免同一盘盈、盘亏计入两次。"
                                             "没有生成单据。");

TEST_F(CheckSheet, ExportMakesASurplusAndALossBillFromTheDifferencesOnScreen) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QString>> typed;
        QStringList inLines, outLines;
        QString inSum, outSum;   // curPaySum, curCostSum of each bill made
    };
    const Case cases[] = {
        {"counted equal book", {}, {}, {}, {}, {}},
        {"only a surplus",
         {{"P-101", QStringLiteral("11")}},
         {QStringLiteral("1: 101 P-101 机油滤清器 个 q=1 price=5 sum=5 cost=5")},
         {},
         QStringLiteral("5 cost=5"),
         {}},
        {"differences",
         {{"P-101", QStringLiteral("12.00003")}, {"P-102", QString()}, {"P-099", QStringLiteral("-1.99996")}},
         {QStringLiteral("1: 101 P-101 机油滤清器 个 q=2 price=5 sum=10 cost=5")},
         // 4 × 12.3456 = 49.3824: the line at four decimals, as the cost
         // is; the bill's total and its cost total to the cent a line, as
         // the bill shows and prints them.
         {QStringLiteral("1: 102 P-102 刹车片 套 q=4 price=12.3456 sum=49.3824 cost=12.3456")},
         QStringLiteral("10 cost=10"),
         QStringLiteral("49.38 cost=49.38")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear({"tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out"});
        exec("Update tb_Part_IOS Set dblQuanFact=dblQuanLeft");
        script.clear();
        auto w = Open();
        for (const auto& [code, text] : c.typed) Type(*w, code, text);
        script.answer(6);
        w->cmdExport_Click();
        const bool none = c.inLines.isEmpty() && c.outLines.isEmpty();
        ASSERT_EQ(messages(), QStringList({QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？"),
                                           none ? QStringLiteral("盘点表中实际库存与账面库存全部相符，没有需要生成的盘盈、盘亏单。")
                                                : QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。")}));
        EXPECT_EQ(script.calls()[0].style, 292);
        EXPECT_EQ(script.calls()[0].title, QStringLiteral("提示"));
        EXPECT_EQ(script.calls()[1].style, 64);
        const auto withCost = [this](const QString& table) {
            QStringList bills = Bills(table);
            const QStringList costs = rows(QStringLiteral("Select curCostSum From ") + table + QStringLiteral(" Order By ID"),
                                           [](qdb::Recordset& r) { return stocktest::Num(r.Value(0)); });
            for (int i = 0; i < bills.size() && i < costs.size(); ++i) bills[i] += QStringLiteral(" cost=") + costs[i];
            return bills;
        };
        EXPECT_EQ(withCost(QStringLiteral("tb_Bill_In")),
                  c.inLines.isEmpty() ? QStringList()
                                      : QStringList{QStringLiteral("4/1 PD2004050001 2004-05-20 2004-05-20 盘盈入库/盘盈入库 1 "
                                                                   "主仓库/主仓库 库管员 [ ] d1 sum=")
                                                    + c.inSum});
        EXPECT_EQ(withCost(QStringLiteral("tb_Bill_Out")),
                  c.outLines.isEmpty() ? QStringList()
                                       : QStringList{QStringLiteral("5/2 PD2004050001 2004-05-20 2004-05-20 盘亏出库/盘亏出库 1 "
                                                                    "主仓库/主仓库 库管员 [ ] d1 sum=")
                                                     + c.outSum});
        EXPECT_EQ(Lines(QStringLiteral("tb_Bill_InList")), c.inLines);
        EXPECT_EQ(Lines(QStringLiteral("tb_Bill_OutList")), c.outLines);
        // The typed counts went into the bills, not into the ledger.
        EXPECT_EQ(Counted(101), QStringLiteral("10"));
    }

    // While those bills stand unaudited, 生成单据 names them and makes
    // nothing (their differences would be posted twice); asked nothing.
    script.clear();
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("12"));
    w->cmdExport_Click();
    EXPECT_EQ(messages(), QStringList{StandingBills});
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In")).toLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_InList")).toLong(), 1);

    // Those deleted, and one made elsewhere while the question stands:
    // nothing is made either.
    clear({"tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out"});
    script.clear();
    script.answer(6);
    bool madeElsewhere = false;
    script.whileShown([&](const qv::test::MessageBoxCall&) {
        if (std::exchange(madeElsewhere, true)) return;
        const int other = bill(4, 1, 1, 0, QStringLiteral("主仓库"), {{101, 1, 5, 5, 5}}, QStringLiteral("2004-05-20"), 5);
        exec(QStringLiteral("Update tb_Bill_In Set strSeqWater='PD2004050002' Where ID=?"), {qv::Variant(other)});
    });
    w->cmdExport_Click();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？"),
                                       QStringLiteral("本库房还有未审核的盘点单据：盘盈入库单PD2004050002。\r\n它们审核后才计入账面库存，"
                                                      "请先审核或删除它们再生成单据，以免同一盘盈、盘亏计入两次。没有生成单据。")}));
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In")).toLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_Out")).toLong(), 0);
}

// The month carried over elsewhere while counts were typed, answered 否:
// the sheet of the new month with each count back on its part; a part
// with no row in the new month is named, its count cannot stay.
TEST_F(CheckSheet, CountsKeptOverAMonthCarriedElsewhereGoOnTheNewMonthsSheet) {
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("12"));
    Type(*w, "P-102", QStringLiteral("3"));
    exec("Update tb_sys_Depot Set intCurrYear=2004,intCurrMont=6 Where ID=1");
    ledger(101, 1, 2004, 6, 0, 0, 11);
    ledger(105, 1, 2004, 6, 0, 0, 0);
    script.answer(7);
    w->cmdExport_Click();
    ASSERT_EQ(messages().size(), 2) << messages().join(u'|').toStdString();
    EXPECT_EQ(script.calls()[0].style, 36);
    EXPECT_EQ(messages()[1], QStringLiteral("配件P-102不在当前会计月份的盘点表中，录入的实际库存没有保留。"));
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2004年 6 月"));
    EXPECT_EQ(Codes(*w), QStringList({"P-101", "P-099"}));
    EXPECT_EQ(w->Spread().GetText(1, frmCheckRpt::ColBook), QStringLiteral("11"));
    EXPECT_EQ(w->Spread().GetText(1, frmCheckRpt::ColFact), QStringLiteral("12"));
    EXPECT_EQ(Colour(*w, 1, frmCheckRpt::ColFact), 0xFF0000u);
    EXPECT_EQ(w->Spread().GetText(2, frmCheckRpt::ColChgFlag), QString());
    // Nothing moved since: the bills go over June, asked nothing of the month.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    script.clear();
    script.answer(6);
    w->cmdExport_Click();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？"),
                                       QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。")}));
    EXPECT_EQ(Lines(QStringLiteral("tb_Bill_InList")),
              QStringList{QStringLiteral("1: 101 P-101 机油滤清器 个 q=1 price=5 sum=5 cost=5")});
}

// Counts stored with 保存草稿 and not typed since are the clerk's as much
// as typed ones: over a month carried elsewhere, answered 否, the one whose
// part is on the new month's sheet goes on it, the other is named.
TEST_F(CheckSheet, CountsSavedAsADraftOverAMonthCarriedElsewhereAreKeptOrNamed) {
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("12"));
    Type(*w, "P-102", QStringLiteral("3"));
    w->cmdSave_Click();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("盘点草稿保存成功。")});
    exec("Update tb_sys_Depot Set intCurrYear=2004,intCurrMont=6 Where ID=1");
    ledger(101, 1, 2004, 6, 0, 0, 11);
    ledger(105, 1, 2004, 6, 0, 0, 0);
    script.clear();
    script.answer(7);
    w->cmdExport_Click();
    ASSERT_EQ(messages().size(), 2) << messages().join(u'|').toStdString();
    EXPECT_EQ(messages()[1], QStringLiteral("配件P-102不在当前会计月份的盘点表中，录入的实际库存没有保留。"));
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2004年 6 月"));
    EXPECT_EQ(w->Spread().GetText(RowOf(*w, "P-101"), frmCheckRpt::ColFact), QStringLiteral("12"));
    // The clash told ends with its action, before the next test's.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
}

// The counts were taken against the book the sheet shows. A receipt of
// +10 audited elsewhere since: no bill is made from them (today's book 20
// against the count of 11 would lose 9). One box names the part and its
// new book, the sheet shows it beside the count as typed, nothing is
// written; 生成单据 again goes over the book now shown.
TEST_F(CheckSheet, ABookMovedSinceTheSheetWasReadMakesNoBillAndIsShown) {
    exec("Update tb_Part_IOS Set dblQuanFact=dblQuanLeft");
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("11"));
    exec("Update tb_Part_IOS Set dblQuanLeft=dblQuanLeft+10 Where lngPartID=101 And intCurrYear=2004 And intCurrMonth=5 "
         "And lngDepoId=1");
    script.answer(6);
    w->cmdExport_Click();
    ASSERT_EQ(messages(),
              QStringList({QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？"),
                           QStringLiteral("读取盘点表之后，以下配件的账面库存已经变动，没有生成单据：\r\nP-101 机油滤清器：账面库存 10 → 20"
                                          "\r\n盘点表现在显示新的账面库存，请核对实际库存后再生成单据。")}));
    EXPECT_EQ(script.calls()[1].style, 48);
    const int row = RowOf(*w, "P-101");
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColBook), QStringLiteral("20"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColFact), QStringLiteral("11"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColChgFlag), QStringLiteral("1"));
    for (const char* table : {"tb_Bill_In", "tb_Bill_InList", "tb_Bill_Out", "tb_Bill_OutList"})
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ") + QLatin1String(table)).toLong(), 0) << table;
    EXPECT_EQ(Counted(101), QStringLiteral("10"));

    script.clear();
    script.answer(6);
    w->cmdExport_Click();
    EXPECT_EQ(messages().back(), QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。"));
    EXPECT_EQ(Lines(QStringLiteral("tb_Bill_InList")), QStringList());
    EXPECT_EQ(Lines(QStringLiteral("tb_Bill_OutList")),
              QStringList{QStringLiteral("1: 101 P-101 机油滤清器 个 q=9 price=5 sum=45 cost=5")});
}

// The month-end run elsewhere while counts were typed, answered 否: the
// sheet of the new month keeps the counts on their parts, and 生成单据
// then makes its bills from them; once they are all equal to their book,
// no empty bill is made.
TEST_F(CheckSheet, CountsKeptOverAMonthEndElsewhereMakeTheirBillsOnce) {
    exec("Update tb_Part_IOS Set dblQuanFact=dblQuanLeft");
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("12"));
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    script.answer(7);   // the month moved on: keep what was typed
    w->cmdExport_Click();
    ASSERT_EQ(messages().size(), 1) << messages().join(u'|').toStdString();
    EXPECT_EQ(script.calls()[0].style, 36);
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2004年 6 月"));
    const int row = RowOf(*w, "P-101");
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColBook), QStringLiteral("10"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColFact), QStringLiteral("12"));
    EXPECT_EQ(Colour(*w, row, frmCheckRpt::ColFact), 0xFF0000u);
    for (const char* table : {"tb_Bill_In", "tb_Bill_Out"})
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ") + QLatin1String(table)).toLong(), 0) << table;

    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    script.clear();
    script.answer(6);
    w->cmdExport_Click();
    EXPECT_EQ(messages().back(), QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。"));
    EXPECT_EQ(Lines(QStringLiteral("tb_Bill_InList")),
              QStringList{QStringLiteral("1: 101 P-101 机油滤清器 个 q=2 price=5 sum=10 cost=5")});
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_Out")).toLong(), 0);

    // Counted again as the book stands, once that bill is deleted: nothing
    // to make, and nothing made.
    clear({"tb_Bill_InList", "tb_Bill_In"});
    Type(*w, "P-101", QStringLiteral("10"));
    script.clear();
    script.answer(6);
    w->cmdExport_Click();
    EXPECT_EQ(messages().back(), QStringLiteral("盘点表中实际库存与账面库存全部相符，没有需要生成的盘盈、盘亏单。"));
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In")).toLong(), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_Out")).toLong(), 0);
}

TEST_F(CheckSheet, AFailedLineLeavesNoBillBehind) {
    auto w = Open();
    Type(*w, "P-101", QStringLiteral("11"));
    Type(*w, "P-102", QStringLiteral("3"));
    exec("Create Trigger refuse_line Before Insert On tb_Bill_OutList Begin Select CDate('refused'); End");
    script.answer(6);
    w->cmdExport_Click();
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back(), QStringLiteral("项目的第%1行出现问题，请检查！").arg(RowOf(*w, "P-102")));
    EXPECT_EQ(script.calls().back().style, 0);
    for (const char* table : {"tb_Bill_In", "tb_Bill_InList", "tb_Bill_Out", "tb_Bill_OutList"})
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ") + QLatin1String(table)).toLong(), 0) << table;
}

// Long sheets: parts 1001.. counted 1 (0 where the book is 0) at a cost of
// 2, the sheet opened on its first screenful with the rest still to read.
class LargeCount : public stocktest::StockTest {
protected:
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }

    // Parts 1001..1000+n with the given texts and book (SQL over i = 1..n).
    void Parts(int n, const char* code, const char* name, const char* shelf, const char* book = "3") {
        const QString numbers = QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i+1 From n Where i<%1) ").arg(n);
        exec(QStringLiteral("Insert Into tb_dict_part (ID,strCode,strName,strUnit) ") + numbers
             + QStringLiteral("Select 1000+i, %1, %2, '个' From n").arg(QLatin1String(code), QLatin1String(name)));
        // On hand what the book says, which the month opened with.
        execTogether({{QStringLiteral("Insert Into tb_Part_StorStru (lngPartID,lngDepoID,dblQuanLeft,curPricCost,strShelf,strUnit,"
                                      "blnIsUse) ")
                       + numbers + QStringLiteral("Select 1000+i, 1, %1, 2, %2, '个', 1 From n").arg(QLatin1String(book), QLatin1String(shelf))},
                      {QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,dblQuanLeft,"
                                      "dblQuanFact) ")
                       + numbers + QStringLiteral("Select 1000+i, 1, 2004, 5, b, b, iif(b > 0, 1, 0) From (Select i, %1 As b From n)")
                                       .arg(QLatin1String(book))}});
    }
    // Lets the rest of the sheet arrive as it does while the user looks at it.
    static void IdleUntilRead(frmCheckRpt& w) {
        qv::test::IdleUntil([&] { return w.ListComplete(); });
        ASSERT_TRUE(w.ListComplete());
    }
    static QString Column(frmCheckRpt& w, int col) {
        QStringList texts;
        for (int row = 1; row <= w.Spread().MaxRows(); ++row) texts << w.Spread().GetText(row, col);
        return texts.join(u' ');
    }
};

// The rows as one read of the whole list gives them, ties in the order
// included, for every order and with hide-zero; the count with them.
TEST_F(LargeCount, ReadsTheRowsOfOneReadOfTheListInItsOrder) {
    constexpr int N = 1000;
    Parts(N, "printf('Q%05d', 3000 - i)", "printf('件%d', i * 7919 % 101)", "printf('Z%02d', i % 37)", "i % 7");
    auto w = Open();
    struct Case {
        int order;
        bool hideZero;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{2, true}, Case{0, true}}) {
        SCOPED_TRACE(c.order * 10 + c.hideZero);
        w->chkHideZero->setValue(c.hideZero ? 1 : 0);
        w->chkHideZero_Click();
        w->cboOrder->setListIndex(c.order);
        w->RefreshList();
        EXPECT_FALSE(w->ListComplete());
        EXPECT_LT(w->Spread().MaxRows(), N / 2);
        IdleUntilRead(*w);
        const auto rs = modCircSQL::GetCheckList(1, 2004, 5, static_cast<std::int16_t>(c.order), c.hideZero);
        ASSERT_TRUE(rs);
        QStringList ids;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) ids << rs->Value(0).toTextOrEmpty();
        EXPECT_EQ(Column(*w, frmCheckRpt::ColIdIOS), ids.join(u' '));
        EXPECT_EQ(w->lblCount->text(), QStringLiteral("共：%1 项").arg(ids.size()));
    }
    EXPECT_TRUE(script.calls().empty());
}

// What the user typed stays while the rest arrives: a count typed in, and
// one still in the cell's editor; both are saved.
TEST_F(LargeCount, CountsTypedBeforeTheRestArrivedAreKeptAndSaved) {
    Parts(1000, "printf('Q%05d', i)", "'件'", "printf('Z%05d', i)");
    auto w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->spdList->setFocus();
    ASSERT_FALSE(w->ListComplete());
    w->Spread().SetText(1, frmCheckRpt::ColFact, QStringLiteral("5"));
    emit w->Spread().Change(frmCheckRpt::ColFact, 1);
    w->Spread().GotoCell(2, frmCheckRpt::ColFact);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
    ASSERT_TRUE(w->spdList->IsEditing());

    IdleUntilRead(*w);
    EXPECT_EQ(w->Spread().MaxRows(), 1000);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("共：1000 项"));
    // A row read late takes a count as the first screenful does.
    EXPECT_TRUE(w->spdList->model().style(1000, frmCheckRpt::ColFact).isNumber());
    ASSERT_TRUE(w->spdList->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->Spread().GetText(1, frmCheckRpt::ColFact), QStringLiteral("5"));
    EXPECT_EQ(w->Spread().GetText(2, frmCheckRpt::ColFact), QStringLiteral("8"));
    EXPECT_EQ(Column(*w, frmCheckRpt::ColChgFlag).count(u'1'), 2);
    w->cmdSave_Click();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("盘点草稿保存成功。")});
    EXPECT_EQ(scalar(QStringLiteral("Select group_concat(lngPartID || '=' || dblQuanFact) From tb_Part_IOS "
                                    "Where dblQuanFact Not In (0, 1)"))
                  .toTextOrEmpty(),
              QStringLiteral("1001=5.0,1002=8.0"));
}

// Printing and F1 at once after opening work on the whole sheet.
TEST_F(LargeCount, PrintAndFindRightAfterOpeningWorkOnEveryRow) {
    Parts(1000, "printf('Q%05d', i)", "'件'", "printf('Z%05d', i)");
    {
        auto w = Open();
        qv::test::PdfJob(w->Spread().PrintJob());
        EXPECT_TRUE(qv::test::PreviewShows(&w->Spread(), [&] { w->cmdPrint_Click(); }));
        grid::SpreadPages& pages = grid::SpreadPages::Of(*w->spdList);
        pages.refresh();
        EXPECT_TRUE(qv::test::PageText(pages).contains(QStringLiteral("共：1000 项")));
    }
    {
        auto w = Open();
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("件"), 1999);
        w->FindPart();
        EXPECT_EQ(w->Spread().NowRow(), 999);
    }
    EXPECT_TRUE(script.calls().empty());
}

// A count of 40,000 parts, every one short by two: the loss bill numbers
// its lines 1..40,000 in the order of the sheet, past 32,767 too, the rows
// not yet read when the sheet opened included.
TEST_F(LargeCount, ExportNumbersFortyThousandLinesOneToN) {
    constexpr int N = 40000;
    Parts(N, "printf('Q%05d', i)", "'件'", "printf('Z%05d', i)");
    auto w = Open();
    ASSERT_LT(w->Spread().MaxRows(), N);
    script.answer(6);
    w->cmdExport_Click();
    EXPECT_EQ(messages().back(), QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。"));
    EXPECT_EQ(w->Spread().MaxRows(), N);
    // Every line where the sheet had it: its serial is the number of its shelf.
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) || ' ' || min(l.lngSerial) || ' ' || max(l.lngSerial) || ' ' || "
                                    "sum(l.lngSerial <> cast(substr(s.strShelf, 2) As Integer)) From tb_Bill_OutList l "
                                    "Join tb_Part_StorStru s On s.lngPartID = l.lngPartId And s.lngDepoID = 1"))
                  .toTextOrEmpty(),
              QStringLiteral("40000 1 40000 0"));
    EXPECT_EQ(scalar(QStringLiteral("Select curPaySum From tb_Bill_Out")).toDouble(), N * 4.0);
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From tb_Bill_InList")).toLong(), 0);
}

TEST_F(CheckSheet, F1FindsThePickedPartOnTheSheet) {
    auto w = Open();
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("刹车片"), 102);
    picks.pick(QStringLiteral("灯泡"), 106);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w->spdList, &press);
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryPart"));
    EXPECT_EQ(picks.calls()[0].startKey, QString());
    EXPECT_EQ(w->Spread().NowRow(), RowOf(*w, "P-102"));
    EXPECT_TRUE(script.calls().empty());

    QApplication::sendEvent(w->spdList, &press);
    ASSERT_EQ(messages(), QStringList{QStringLiteral("未找到目标“灯泡”")});
    EXPECT_EQ(script.calls()[0].style, 64);
}

// A count still in the cell's editor (no Enter) when F1 moves to another
// part stays on its row, marked changed, and 保存草稿 stores it.
TEST_F(CheckSheet, ACountTypedWithoutEnterStaysWhenF1GoesToAnotherPart) {
    auto w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->spdList->setFocus();
    const int row = RowOf(*w, "P-101");
    w->Spread().GotoCell(row, frmCheckRpt::ColFact);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    ASSERT_TRUE(w->spdList->IsEditing());
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("刹车片"), 102);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(w->Spread().NowRow(), RowOf(*w, "P-102"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColFact), QStringLiteral("7"));
    EXPECT_EQ(w->Spread().GetText(row, frmCheckRpt::ColChgFlag), QStringLiteral("1"));
    w->cmdSave_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("盘点草稿保存成功。")});
    EXPECT_EQ(Counted(101), QStringLiteral("7"));
}

// A count is a figure of whole pieces, taken as the bills' 数量 takes one: typed key by key
// or pasted into the cell's open box, a text leaves the cell the same and
// says the same words; full-width digits read as digits; what is no count
// leaves the cell as it was.
TEST_F(CheckSheet, ACountIsAFigureTypedOrPasted) {
    const QString notNumber = QStringLiteral("实际库存不是有效的数字！");
    const struct {
        const char* text;
        const char* kept;   // the cell afterwards (it held 3)
        QString said;
    } cases[] = {
        {"12", "12", {}},
        {"１２", "12", {}},
        {"1,234", "1234", {}},
        {" 0 ", "0", {}},
        {"abc", "3", notNumber},
        {"12,5", "3", notNumber},
        {"1.5.5", "3", QStringLiteral("实际库存只能是整数！")},
        {"1e30", "3", notNumber},
        {"-5", "3", QStringLiteral("实际库存不能小于零！")},
        {"6.5", "3", QStringLiteral("实际库存只能是整数！")},
        {"12.345", "3", QStringLiteral("实际库存只能是整数！")},
        {"10000000", "3", QStringLiteral("实际库存过大！")},
        {"100000000", "3", QStringLiteral("实际库存过大！")},
        {"9999999", "9999999", {}},
    };
    auto w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    const int row = RowOf(*w, "P-101");
    ASSERT_EQ(row, 1);
    const auto enter = [&](const QString& text, bool pasted) {
        w->Spread().SetText(row, frmCheckRpt::ColFact, QStringLiteral("3"));
        w->Spread().SetText(row, frmCheckRpt::ColChgFlag, QString());
        script.clear();
        qv::test::EnterIntoCell(*w->spdList, row, frmCheckRpt::ColFact, text, pasted);
        return w->Spread().GetText(row, frmCheckRpt::ColFact) + u'|' + messages().join(u'|') + u'|'
               + w->Spread().GetText(row, frmCheckRpt::ColChgFlag);
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const QString expected = QString::fromLatin1(c.kept) + u'|' + c.said + u'|'
                                 + (c.said.isEmpty() ? QStringLiteral("1") : QString());
        EXPECT_EQ(enter(text, false), expected) << "typed";
        EXPECT_EQ(enter(text, true), expected) << "pasted";
    }
    // A full-width count is stored as the number it shows.
    enter(QStringLiteral("１２"), false);
    script.clear();
    w->cmdSave_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("盘点草稿保存成功。")});
    EXPECT_EQ(Counted(101), QStringLiteral("12"));

    // A month whose counts an older file kept with a fraction shows four
    // decimals; a count typed or pasted is whole pieces all the same.
    exec("Update tb_Part_IOS Set dblQuanFact=2.5 Where lngPartID=102");
    w.reset();
    w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    for (const char* text : {"4.50004", "6.5"}) {
        SCOPED_TRACE(text);
        const QString expected = QStringLiteral("3.0000|实际库存只能是整数！|");
        EXPECT_EQ(enter(QString::fromLatin1(text), false), expected) << "typed";
        EXPECT_EQ(enter(QString::fromLatin1(text), true), expected) << "pasted";
    }
}

// A book an older file kept with a fraction (P-102's 2.5, valued 30.86) is
// counted back to whole pieces: named before anything is made with the line
// it will have, then a line of the fraction that its audit posts, leaving
// whole pieces and their value; a count equal to the book makes no line.
TEST_F(CheckSheet, ABookWithAFractionKeptByAnOlderFileIsCountedBackToWholePieces) {
    const QString named = QStringLiteral("以下配件的账面库存不是整数（较早版本留下的零头），将按实际库存生成盘盈、盘亏单，"
                                         "审核后账面库存成为整数：\r\n第2行配件P-102：账面库存2.5，实际库存");
    const QString question = QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？");
    const QString made = QStringLiteral("导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。");
    const struct {
        const char* name;
        const char* p102;   // P-102's count typed (book 2.5)
        const char* p101;   // P-101's count typed (book 10); none: left at its book
        QStringList said;
        QStringList inLines, outLines;
        QString sums;       // the bills' stored totals, surplus then loss
        QString stock, ledger;   // P-102 once the bills are audited
    } cases[] = {
        {"a loss of the fraction", "2", nullptr,
         {named + QStringLiteral("2，盘亏0.5\r\n") + question, made},
         {}, {QStringLiteral("1: 102 P-102 刹车片 套 q=0.5 price=12.3456 sum=6.1728 cost=12.3456")}, QStringLiteral("6.17"),
         // The 2 pieces left are worth 24.69: their cost is 12.345.
         QStringLiteral("102@1 q=2 cost=12.345 in=12.3456 out=0 sale=0 [B2]"),
         QStringLiteral("102@1 2004-5 init=0 in=2.5/30.86 out=0.5/6.1728/6.17 left=2 value=24.69")},
        {"beside a count of whole pieces", "2", "9",
         {named + QStringLiteral("2，盘亏0.5\r\n") + question, made},
         {},
         {QStringLiteral("1: 101 P-101 机油滤清器 个 q=1 price=5 sum=5 cost=5"),
          QStringLiteral("2: 102 P-102 刹车片 套 q=0.5 price=12.3456 sum=6.1728 cost=12.3456")},
         QStringLiteral("11.17"), QStringLiteral("102@1 q=2 cost=12.345 in=12.3456 out=0 sale=0 [B2]"),
         QStringLiteral("102@1 2004-5 init=0 in=2.5/30.86 out=0.5/6.1728/6.17 left=2 value=24.69")},
        {"a surplus of the fraction", "3", nullptr,
         {named + QStringLiteral("3，盘盈0.5\r\n") + question, made},
         {QStringLiteral("1: 102 P-102 刹车片 套 q=0.5 price=12.3456 sum=6.1728 cost=12.3456")}, {}, QStringLiteral("6.17"),
         // 3 pieces worth 37.03: 12.3433 each.
         QStringLiteral("102@1 q=3 cost=12.3433 in=12.3456 out=0 sale=0 [B2]"),
         QStringLiteral("102@1 2004-5 init=0 in=3/37.03 out=0/0/0 left=3 value=37.03")},
        {"a count equal to the book", "2.5", nullptr,
         {question, QStringLiteral("盘点表中实际库存与账面库存全部相符，没有需要生成的盘盈、盘亏单。")},
         {}, {}, QString(),
         QStringLiteral("102@1 q=2.5 cost=12.3456 in=12.3456 out=0 sale=0 [B2]"),
         QStringLiteral("102@1 2004-5 init=0 in=2.5/30.86 out=0/0/0 left=2.5 value=30.86")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's bills, stock and ledger go together, as one write.
        // Taking the audited bills away is the test's own step: the file's
        // rules stand aside for it.
        db->guard().Write(db->path(), [] {
            const auto program = qdb::ProgramConnection();
            std::optional<qdb::TriggersOff> off;
            if (program) off.emplace(program->handle());
            for (const char* table : {"tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out", "tb_Part_StorStru",
                                      "tb_Part_IOS"})
                gobjDataAccess->ExecCommand(QStringLiteral("Delete From ") + QLatin1String(table), vkStore::WwCmdText, {});
        });
        stock(101, 1, 10, 5, 0, 0, QStringLiteral("A1"));
        stock(102, 1, 2, 12.3456, 0, 0, QStringLiteral("B2"));
        ledger(101, 1, 2004, 5, 10, 50, 10);
        ledger(102, 1, 2004, 5, 2.5, 30.86, 2.5, {QStringLiteral("库存数量不是整数")});
        // The fraction on hand, as an older file keeps it.
        execBreaking({QStringLiteral("库存数量不是整数")},
                     QStringLiteral("Update tb_Part_StorStru Set dblQuanLeft=2.5 Where lngPartID=102 And lngDepoID=1"));
        exec("Update tb_Part_IOS Set dblQuanFact=dblQuanLeft");
        script.clear();
        auto w = Open();
        Type(*w, "P-102", QString::fromLatin1(c.p102));
        if (c.p101) Type(*w, "P-101", QString::fromLatin1(c.p101));
        script.answer(6);
        w->cmdExport_Click();
        EXPECT_EQ(messages(), c.said);
        EXPECT_EQ(Lines(QStringLiteral("tb_Bill_InList")), c.inLines);
        EXPECT_EQ(Lines(QStringLiteral("tb_Bill_OutList")), c.outLines);
        w.reset();
        QStringList sums;
        for (const auto& [head, category] : {std::pair{"tb_Bill_In", 1}, std::pair{"tb_Bill_Out", 2}}) {
            const qv::Variant id = scalar(QStringLiteral("Select ID From ") + QLatin1String(head));
            if (id.isEmpty()) continue;
            sums << stocktest::Num(scalar(QStringLiteral("Select curPaySum From ") + QLatin1String(head)));
            script.clear();
            script.answer(6);
            stock::clsBillTran record;
            record.setBillType(category);
            EXPECT_EQ(record.Audit(id.toLong()), 1) << messages().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(sums.join(QLatin1Char('/')), c.sums);
        EXPECT_EQ(stockRows().filter(QStringLiteral("102@1")).join(QLatin1Char('|')).toStdString(), c.stock.toStdString());
        EXPECT_EQ(ledgerRows().filter(QStringLiteral("102@1")).join(QLatin1Char('|')).toStdString(), c.ledger.toStdString());
        // The file's rules hold on what the audits posted.
        db->Verify();
    }
}

// What is no count is never stored nor billed, whatever put it in the cell
// (a script, a value an older file kept): the row is named, the cell made
// current, nothing written.
TEST_F(CheckSheet, ACountThatIsNoCountIsNeitherStoredNorBilled) {
    const struct {
        const char* name;
        const char* stored;   // P-101's count as the file keeps it
        const char* typed;    // set into the cell, marked changed; none: as read
        bool save;            // 保存草稿, else 生成单据
        const char* said;
    } cases[] = {
        {"a letter saved", "0", "abc", true, "第1行配件P-101的实际库存不是有效的数字！"},
        {"beyond the count's range saved", "0", "100000000", true, "第1行配件P-101的实际库存过大！"},
        {"a negative count kept by an older file billed", "-5", nullptr, false, "第1行配件P-101的实际库存不能小于零！"},
        {"a fraction kept by an older file billed", "6.5", nullptr, false, "第1行配件P-101的实际库存只能是整数！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("Update tb_Part_IOS Set dblQuanFact=%1 Where lngPartID=101").arg(QLatin1String(c.stored)));
        script.clear();
        auto w = Open();
        if (c.typed) Type(*w, "P-101", QString::fromLatin1(c.typed));
        QStringList expected;
        if (c.save) {
            w->cmdSave_Click();
        } else {
            script.answer(6);
            w->cmdExport_Click();
            expected << QStringLiteral("您确认清点的数据已经录入正确，并保存到系统吗？");
        }
        expected << QString::fromUtf8(c.said);
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(Counted(101), QString::fromLatin1(c.stored));
        EXPECT_EQ(w->Spread().NowRow(), 1);
        EXPECT_EQ(w->Spread().NowCol(), frmCheckRpt::ColFact);
        for (const char* table : {"tb_Bill_In", "tb_Bill_Out"})
            EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ") + QLatin1String(table)).toLong(), 0) << table;
    }
}

TEST_F(CheckSheet, PrintsPortraitOnTheReportPaperWithItsHeaderAndFooter) {
    auto w = Open();
    qv::test::PdfJob(w->Spread().PrintJob());
    EXPECT_TRUE(qv::test::PreviewShows(&w->Spread(), [&] { w->cmdPrint_Click(); }));
    grid::SpreadPages& pages = grid::SpreadPages::Of(*w->spdList);
    pages.refresh();
    EXPECT_EQ(pages.orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(w->Spread().PrintJob().pageLayout().pageSize().isEquivalentTo(
        modAPI::PageSizeOfCode(modCommon::GetPaperIndex(1))));
    const QRectF area = pages.sheetPages().gridArea();
    EXPECT_NEAR(area.left(), 566.928, 1.0);
    EXPECT_NEAR(pages.paperSize().width() - area.right(), 566.928, 1.0);
    const QString page = qv::test::PageText(pages);
    for (const char* text : {"盘点校对表", "共：3 项", "报表打印：库管员", "打印时间：2004-05-20", "第 1 页", "P-101"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << " in " << page.toStdString();
    EXPECT_TRUE(script.calls().empty());
}

TEST_F(CheckSheet, TheDispatcherOpensItInTheMainWindowAfterTheDepotQuestion) {
    exec("Update tb_sys_Main Set bIsHavRight=0 Where ID=1");
    shell::frmMDI main;
    main.show();
    std::vector<std::int32_t> answers{-1, 1};
    shell::frmCommon::SetDepotChooser([&answers](QString& name) {
        const std::int32_t id = answers.front();
        answers.erase(answers.begin());
        if (id > 0) name = QStringLiteral("主仓库");
        return id;
    });
    const auto sheets = [&main] {
        std::vector<frmCheckRpt*> found;
        for (QMdiSubWindow* sub : main.Workspace()->subWindowList())
            if (auto* w = qobject_cast<frmCheckRpt*>(sub->widget())) found.push_back(w);
        return found;
    };
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmCheckRpt"));   // the question cancelled
    EXPECT_TRUE(sheets().empty());
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmCheckRpt"));
    ASSERT_EQ(sheets().size(), 1u);
    frmCheckRpt* w = sheets().front();
    EXPECT_EQ(w->DepotId(), 1);
    EXPECT_EQ(w->lblDepot->text(), QStringLiteral("主仓库"));
    EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("frmCheckRpt"));
    EXPECT_EQ(Codes(*w), QStringList({"P-101", "P-102", "P-099"}));
    // Open already: brought to the front without another question.
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmCheckRpt"));
    EXPECT_EQ(sheets().size(), 1u);
    EXPECT_TRUE(answers.empty());
    shell::frmCommon::SetDepotChooser({});
}

TEST_F(CheckSheet, DrawsOffscreenByName) {
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmCheckRpt"), QStringLiteral("depot"));
    auto* w = qobject_cast<frmCheckRpt*>(window.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("盘点校对表"));
    EXPECT_EQ(w->chkPrint->Caption(), QStringLiteral("打印样式(&P)"));
    EXPECT_EQ(w->chkPrint->Value(), 0);
    const QImage image = window->grab().toImage();
    const QRect grid = w->spdList->geometry();
    const QRect bar = w->fraButtons->geometry();
    EXPECT_TRUE(image.rect().contains(grid));
    EXPECT_TRUE(image.rect().contains(bar));
    EXPECT_LE(grid.bottom(), bar.top());
    // The close button keeps to the right edge.
    const QRect close = w->cmdClose->widget()->geometry().translated(w->fraRight->mapTo(w, QPoint()));
    EXPECT_GT(close.left(), image.width() / 2);
    QSet<QRgb> colours;
    for (int y = close.top(); y <= close.bottom(); ++y)
        for (int x = close.left(); x <= close.right(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4);   // its caption is drawn
}

} // namespace
