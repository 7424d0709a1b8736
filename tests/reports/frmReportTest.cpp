// The query report windows: the statement each member sends, the date
// range on stored dates with and without a time, the debt report's
// totals, joined document cells, printing, reset, the splitter and a
// failed statement.

#include "reports/frmReport.h"

#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/SpreadPages.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "platform/print/SheetPages.h"
#include "platform/ui/Twips.h"
#include "shell/RenderWindow.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/FixtureSheet.h"
#include "tests/print/RecordingPrinter.h"
#include "tests/reports/ReportPages.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <tuple>

namespace {

using reports::frmReport;
using qv::ui::TwipsToPixels;

const QDate Today(2005, 1, 31);
// A report maximised in a main window 1280 pixels wide: the room its
// columns widen in.
constexpr int MainWidth = 1270;

class ReportWindow : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        modMiniTools::SetToday(Today);
        // A settled order's lines go only once it is open again: its
        // settlements first; then, together, no bill is left a moment
        // without its lines, nor a line without its bill.
        s_db->together([] {
            s_db->exec(QStringLiteral("Delete From tb_financy_pay"));
            s_db->exec(QStringLiteral("Delete From tb_Financy_Sett"));
            s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus = 10"));
        });
        s_db->together([] {
            for (const char* table : {"tb_work_worker", "tb_Work_Item", "tb_Work_Main", "tb_Bill_InList", "tb_Bill_In",
                                      "tb_Bill_OutList", "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move"})
                s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        });
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static std::unique_ptr<frmReport> Open(const QString& name) {
        const reports::ReportMember* member = reports::FindReportMember(name);
        EXPECT_TRUE(member) << name.toStdString();
        auto window = std::make_unique<frmReport>(*member);
        window->Form_Load();
        return window;
    }
    static void Range(frmReport& w, const QString& begin, const QString& end) {
        w.dtpBegin->setValue(begin);
        w.dtpEnd->setValue(end);
    }
    static void Fill(frmReport& w, const QString& control, const QString& text) {
        qv::com::HostedControl* box = w.Filter(control);
        ASSERT_TRUE(box) << control.toStdString();
        if (auto* entry = qobject_cast<qv::ctl::vkEntryProxy*>(box)) entry->setText(text);
        else qobject_cast<qv::ctl::uComboBoxProxy*>(box)->setText(text);
    }
    static QStringList Column(frmReport& w, int col) {
        QStringList texts;
        for (int row = 1; row <= w.m_spdResult->MaxRows(); ++row) texts << w.m_spdResult->GetText(row, col);
        return texts;
    }
    static void Order(const QString& number, const QString& accepted, const QString& custom = QStringLiteral("车主")) {
        ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_Work_Main (strWorkNumb, dtmAccept, strCustom) Values (?,?,?)"),
                             {qv::Variant(number), qv::Variant(accepted), qv::Variant(custom)}),
                  1);
    }
    // The reports read the documents' own rows: a settlement written alone
    // names no order or sales bill and may owe what the clerk has not
    // seen (a rest below nothing among them); an audited receipt is its
    // lines, with no audit marks, header sum or ledger.
    static inline const QStringList SettBreaks = {QStringLiteral("委托书有多张结算单"), QStringLiteral("欠款为负"),
                                                  QStringLiteral("销售结算单无已审核销售单")};
    static inline const QStringList ReceiptBreaks = {QStringLiteral("单据审核标记不符"), QStringLiteral("已审核单据无明细"),
                                                     QStringLiteral("单据金额合计与明细不符"),
                                                     QStringLiteral("月度帐与已审核单据不符")};

    static void Sett(const QString& number, const QString& type, const QString& rest, const QString& when) {
        ASSERT_EQ(s_db->execBreaking(SettBreaks, QStringLiteral("Insert Into tb_Financy_Sett (strSettNumb, strSettType, dblSettSum, dblPayed, "
                                            "dblWillPay, dtmSettTime, strCustom) Values (?,?,500,0,?,?,'客户')"),
                             {qv::Variant(number), qv::Variant(type), qv::Variant(rest.toDouble()), qv::Variant(when)}),
                  1);
    }
    // Settlements JS0001 on, each owing 0.10, in one transaction.
    static void Debts(int count) {
        gobjDataAccess->StartTrans();
        for (int i = 1; i <= count; ++i)
            Sett(QStringLiteral("JS%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("普通结算"), QStringLiteral("0.10"),
                 QStringLiteral("2005-01-31 10:00:00"));
        gobjDataAccess->ExecuteTrans();
    }
    // An audited receipt with its lines.
    static void Receipt(const QString& number, const QString& date, int lines) {
        ASSERT_EQ(s_db->execBreaking(ReceiptBreaks, QStringLiteral("Insert Into tb_Bill_In (strSeqWater, dtmBillDate, intState, "
                                                                   "strBuddName, strValue1) Values (?,?,2,'供应商','系统管理员')"),
                             {qv::Variant(number), qv::Variant(date)}),
                  1);
        const qv::Variant id = s_db->scalar(QStringLiteral("Select Max(ID) From tb_Bill_In"));
        // Lines go in backwards: the report orders them itself.
        for (int line = lines; line >= 1; --line)
            ASSERT_EQ(s_db->execBreaking(ReceiptBreaks, QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngSerial, "
                                                                       "strPartCode, curPrice, dblAmount, curSum) Values (?,?,'P',1,1,1)"),
                                 {id, qv::Variant(line)}),
                      1);
    }
};

// ---- statements ----

struct StatementCase {
    const char* member;
    int option;                                       // the option chosen
    std::vector<std::pair<const char*, const char*>> boxes;
    const char* tail;                                 // what follows the fixed statement
    std::vector<const char*> params;
};

TEST_F(ReportWindow, EachMemberBuildsItsStatementWithBoundValues) {
    const std::vector<StatementCase> cases = {
        {"frmRptAccept", 0, {{"txtLicense", "粤A"}}, " And dtmAccept BETWEEN ? and ?", {"2005-01-05", "2005-01-31 23:59:59"}},
        {"frmRptAccept", 1, {{"txtLicense", "粤A"}, {"cboAccepter", "张"}},
         " and strLicense like ? and strAccepter like ?", {"%粤A%", "%张%"}},
        {"frmRptAccept", 1, {}, "", {}},
        {"frmRptSett", 1, {{"txtLicense", "普通"}, {"txtVin", "O'Brien"}},
         " and strSettType like ? and strCustom like ?", {"%普通%", "%O'Brien%"}},
        {"frmRptWill", 0, {}, " and dtmSettTime BETWEEN ? and ?", {"2005-01-05", "2005-01-31 23:59:59"}},
        {"frmRptPay", 1, {{"txtSettNumb", "0501"}}, " and strPayNumb like ?", {"%0501%"}},
        {"frmRptPay", 1, {{"txtCustom", "王"}, {"cboUser", "李"}}, " and strCustom like ? and strUser like ?", {"%王%", "%李%"}},
        // A labour item by the text its lines copied or the name it has now.
        {"frmRptTimeItem", 1, {{"txtWkrName", "RO"}, {"txtItem", "保养"}},
         " and strWorkNumb like ? and (strItem like ? or ID In (Select ID From tb_Work_Item Where lngItemId In "
         "(Select ID From tb_dict_item Where strItem like ?)))",
         {"%RO%", "%保养%", "%保养%"}},
        // The worker-hours and sales reports always apply the range, whatever option is chosen.
        {"frmRptWorkerTime", 1, {{"txtItem", "保养"}},
         " where dtmAssign BETWEEN ? and ? and (strItem like ? or lngItemId In (Select ID From tb_dict_item Where "
         "strItem like ?))",
         {"2005-01-05", "2005-01-31 23:59:59", "%保养%", "%保养%"}},
        {"frmRptWorkerTime", 0, {}, " where dtmAssign BETWEEN ? and ?", {"2005-01-05", "2005-01-31 23:59:59"}},
        {"frmRptPartIn", 1, {}, " order by strSeqWater, lngSerial", {}},
        {"frmRptPartIn", 0, {{"txtInNumb", "RK"}}, " and dtmBillDate BETWEEN ? and ? order by strSeqWater, lngSerial",
         {"2005-01-05", "2005-01-31 23:59:59"}},
        {"frmRptPartOut", 1, {{"txtCustom", "修理厂"}}, " and strBuddName like ? order by strSeqWater, lngSerial",
         {"%修理厂%"}},
        {"frmRptPartSale", 0, {{"txtCustom", "德国"}},
         " where dtmBillDate BETWEEN ? and ? and strProdPlac like ? order by strSeqWater, lngSerial",
         {"2005-01-05", "2005-01-31 23:59:59", "%德国%"}},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " option " + std::to_string(c.option));
        auto w = Open(QLatin1String(c.member));
        Range(*w, QStringLiteral("2005-01-05"), QStringLiteral("2005-01-31"));
        w->optCondition[c.option]->setValue(true);
        for (const auto& [control, text] : c.boxes) Fill(*w, QLatin1String(control), QString::fromUtf8(text));
        const reports::ReportStatement st = w->BuildStatement();
        EXPECT_EQ(st.sql, w->member().fixedSql + QString::fromUtf8(c.tail));
        ASSERT_EQ(st.params.size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i)
            EXPECT_EQ(st.params[i].toTextOrEmpty(), QString::fromUtf8(c.params[i])) << i;
    }
}

// A user picked from the 接车人, 结算人, 收款人 or 制单人 list finds the
// records that user made, after the user's name was corrected in 用户权限设置:
// by the ID they keep, the settled order, the settlement, the receipt and
// the audited bill still showing the name they were made under.
TEST_F(ReportWindow, AUserPickedFromTheListFindsTheirRecordsAfterARename) {
    const struct {
        const char* member;
        const char* control;
        std::vector<const char*> rows;   // ? the user's ID where the records keep it; the name 江佳
        int found;
    } cases[] = {
        {"frmRptAccept", "cboAccepter",
         {"Insert Into tb_Work_Main (strWorkNumb, intStatus, sys_user_ID, strAccepter) Values ('RO1', 40, ?, '江佳')",
          "Insert Into tb_Work_Main (strWorkNumb, intStatus, sys_user_ID, strAccepter) Values ('RO2', 10, ?, '江佳')"},
         2},
        {"frmRptSett", "cboAccepter",
         {"Insert Into tb_Financy_Sett (strSettNumb, strUser) Values ('JS1', '江佳')",
          "Insert Into tb_Financy_Sett (strSettNumb, strUser) Values ('JS2', '江佳')"},
         2},
        {"frmRptPay", "cboUser", {"Insert Into tb_financy_pay (strPayNumb, strUser) Values ('SK1', '江佳')"}, 1},
        {"frmRptPartIn", "cboUser",
         {"Insert Into tb_Bill_In (strSeqWater, intState, strValue1) Values ('RK1', 2, '江佳')",
          "Insert Into tb_Bill_InList (lngBillId, lngSerial, strPartCode) Values ((Select Max(ID) From tb_Bill_In), 1, 'P')"},
         1},
        // 配件出库查询 lists issues and transfers alike: the user's audited transfer.
        {"frmRptPartOut", "cboUser",
         {"Insert Into tb_Bill_Move (strSeqWater, intState, strValue1) Values ('DB1', 2, '江佳')",
          "Insert Into tb_Bill_MoveList (lngBillId, lngSerial, strPartCode) Values ((Select Max(ID) From tb_Bill_Move), 1, 'P')"},
         1},
    };
    // The records are the rows naming the user alone: an order marked
    // settled with no settlement, settlements of no order, an audited
    // receipt of one line and no marks, sums or ledger.
    for (const QString& rule : SettBreaks + ReceiptBreaks + QStringList{QStringLiteral("已结算委托书无结算单")})
        s_db->guard().NotAsked(rule);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        SetUp();
        // Names are one user's each: the last case's user goes with its records.
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where strCode = 'jj'"));
        const int user = static_cast<int>(s_db->scalar(QStringLiteral("Select Max(ID) From tb_sys_user")).toDouble()) + 1;
        s_db->exec(QStringLiteral("Insert Into tb_sys_user (ID, strCode, strName) Values (?, 'jj', '江佳')"), {qv::Variant(user)});
        for (const char* row : c.rows) {
            const QString sql = QString::fromUtf8(row);
            ASSERT_EQ(s_db->exec(sql, sql.contains(u'?') ? vkStore::Params{qv::Variant(user)} : vkStore::Params{}), 1);
        }
        s_db->exec(QStringLiteral("Update tb_sys_user Set strName = '江嘉' Where ID = ?"), {qv::Variant(user)});
        auto w = Open(QLatin1String(c.member));
        w->optCondition[1]->setValue(true);
        auto* combo = qobject_cast<qv::ctl::uComboBoxProxy*>(w->Filter(QLatin1String(c.control)));
        ASSERT_TRUE(combo);
        int picked = -1;
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == QStringLiteral("江嘉")) picked = i;
        ASSERT_GE(picked, 0);
        combo->setListIndex(picked);
        EXPECT_EQ(w->QueryReport(), c.found);
        // Typed, a text still narrows the names the records show.
        Fill(*w, QLatin1String(c.control), QStringLiteral("江佳"));
        EXPECT_EQ(w->QueryReport(), c.found - (QLatin1String(c.member) == QLatin1String("frmRptAccept") ? 1 : 0));
    }
}

// A worker's name and code corrected (曹军 → 曹俊, G7 → G07): the hours of
// a settled order are found, and shown, under the name and code the worker
// has now; the order keeps the ones it was settled under.
TEST_F(ReportWindow, AWorkersHoursAreFoundUnderTheNameTheWorkerHasNow) {
    s_db->exec(QStringLiteral("Insert Into tb_dict_worker (strCode, strName) Values ('G7', '曹军')"));
    const qv::Variant worker = s_db->scalar(QStringLiteral("Select Max(ID) From tb_dict_worker"));
    s_db->exec(QStringLiteral("Insert Into tb_Work_Main (strWorkNumb, intStatus) Values ('RO7', 30)"));
    s_db->exec(QStringLiteral("Insert Into tb_Work_Item (work_main_ID, strItem) Values ((Select Max(ID) From tb_Work_Main), '保养')"));
    s_db->exec(QStringLiteral("Insert Into tb_work_worker (lngWorkMainId, work_item_ID, dict_worker_ID, strWkrCode, strWkrName, "
                              "dtmAssign, dblGetTime) Values ((Select Max(ID) From tb_Work_Main), (Select Max(ID) From "
                              "tb_Work_Item), ?, 'G7', '曹军', '2005-01-10 09:00:00', 2)"),
               {worker});
    // Settled: the order and its settlement.
    s_db->together([] {
        s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus = 40"));
        s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett (work_Main_ID, strSettNumb, strSettType, dtmSettTime) "
                                  "Select Max(ID), 'JS7', '普通结算', '2005-01-10 18:00:00' From tb_Work_Main"));
    });
    s_db->exec(QStringLiteral("Update tb_dict_worker Set strName = '曹俊', strCode = 'G07' Where ID = ?"), {worker});
    auto w = Open(QStringLiteral("frmRptWorkerTime"));
    Range(*w, QStringLiteral("2005-01-01"), QStringLiteral("2005-01-31"));
    Fill(*w, QStringLiteral("txtWkrName"), QStringLiteral("曹俊"));
    EXPECT_EQ(w->QueryReport(), 1);
    EXPECT_EQ(Column(*w, 1).join(u'|').toStdString(), "G07");
    EXPECT_EQ(Column(*w, 2).join(u'|').toStdString(), "曹俊");
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strWkrCode || ' ' || strWkrName From tb_work_worker")).toTextOrEmpty(),
              QStringLiteral("G7 曹军"));
}

// A labour item's name corrected (轮胎动平衡 → 车轮动平衡): the lines of a
// settled order keep the name they were made under, an open order's follow;
// asked for the present name, both labour-hour queries find the item's
// lines of both orders, and the old name still finds the settled one.
TEST_F(ReportWindow, ALabourItemIsFoundByItsPresentNameOnEveryLine) {
    s_db->exec(QStringLiteral("Insert Into tb_dict_item (strCode, strItem) Values ('LT01', '轮胎动平衡')"));
    const qv::Variant item = s_db->scalar(QStringLiteral("Select Max(ID) From tb_dict_item"));
    for (const char* number : {"RO1", "RO2"}) {
        Order(QString::fromLatin1(number), QStringLiteral("2005-01-10 09:00:00"));
        s_db->exec(QStringLiteral("Insert Into tb_Work_Item (work_main_ID, lngItemId, strItem) Values "
                                  "((Select Max(ID) From tb_Work_Main), ?, '轮胎动平衡')"),
                   {item});
        s_db->exec(QStringLiteral("Insert Into tb_work_worker (lngWorkMainId, work_item_ID, strWkrCode, strWkrName, "
                                  "dtmAssign, dblGetTime) Values ((Select Max(ID) From tb_Work_Main), (Select Max(ID) From "
                                  "tb_Work_Item), 'G7', '曹军', '2005-01-10 09:00:00', 2)"));
    }
    // RO1 settled: the order and its settlement.
    s_db->together([] {
        s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus = 40 Where strWorkNumb = 'RO1'"));
        s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett (work_Main_ID, strSettNumb, strSettType, dtmSettTime) "
                                  "Select ID, 'JS1', '普通结算', '2005-01-10 18:00:00' From tb_Work_Main Where strWorkNumb = 'RO1'"));
    });
    s_db->exec(QStringLiteral("Update tb_dict_item Set strItem = '车轮动平衡' Where ID = ?"), {item});
    ASSERT_EQ(s_db->scalar(QStringLiteral("Select Count(*) From tb_Work_Item Where strItem = '轮胎动平衡'")).toLong(), 1);
    const struct {
        const char* typed;
        int found;
    } typings[] = {{"车轮动平衡", 2}, {"轮胎", 1}, {"动平衡", 2}};
    for (const char* member : {"frmRptTimeItem", "frmRptWorkerTime"}) {
        for (const auto& t : typings) {
            SCOPED_TRACE(std::string(member) + " " + t.typed);
            auto w = Open(QLatin1String(member));
            Range(*w, QStringLiteral("2005-01-01"), QStringLiteral("2005-01-31"));
            w->optCondition[1]->setValue(true);
            Fill(*w, QStringLiteral("txtItem"), QString::fromUtf8(t.typed));
            EXPECT_EQ(w->QueryReport(), t.found);
        }
    }
}

TEST_F(ReportWindow, APastedApostropheFindsItsRow) {
    Order(QStringLiteral("RO1"), QStringLiteral("2005-01-10 09:00:00"), QStringLiteral("O'Brien"));
    Order(QStringLiteral("RO2"), QStringLiteral("2005-01-10 09:00:00"), QStringLiteral("Brien"));
    auto w = Open(QStringLiteral("frmRptAccept"));
    w->optCondition[1]->setValue(true);
    Fill(*w, QStringLiteral("txtCustom"), QStringLiteral("O'Bri"));
    EXPECT_EQ(w->QueryReport(), 1);
    EXPECT_EQ(Column(*w, 1), QStringList{QStringLiteral("RO1")});
    EXPECT_TRUE(m_script.calls().empty());
}

// Each column holds its longest text whole, on screen and on paper (in the
// printer's measure of the cell's font, inside the cell's padding), in a
// report as wide as a 1280-pixel main window gives it: the
// arrival's and the finish's date and time, a model's name longer than the
// column was laid out for.
TEST_F(ReportWindow, EachColumnHoldsItsLongestTextWhole) {
    Order(QStringLiteral("RO2024120061"), QStringLiteral("2024-12-13 10:26:31"), QStringLiteral("张三"));
    for (const char* model : {"风云 1.8T 手自一体 豪华型", "奇骏 2.5L CVT 四驱至尊版XLT"}) {
        SCOPED_TRACE(model);
        s_db->exec(QStringLiteral("Update tb_Work_Main Set dtmFinish='2024-12-19 10:26:31',strModel=?,"
                                  "strVin='LJD6END3PMK0ZESAY'"),
                   {qv::Variant(QString::fromUtf8(model))});
        auto w = Open(QStringLiteral("frmRptAccept"));
        w->resize(MainWidth, 900);
        w->show();
        Range(*w, QStringLiteral("2024-12-01"), QStringLiteral("2024-12-31"));
        ASSERT_EQ(w->QueryReport(), 1);
        w->ReadAll();
        clsSpread& grid = *w->m_spdResult;
        const QFontMetrics metrics(w->spdReport->font());
        const grid::SpreadPrintSheet sheet(w->spdReport->model());
        int checked = 0;
        for (int col = 1; col <= grid.MaxCols(); ++col) {
            const QString text = grid.GetText(1, col);
            if (text.isEmpty() || grid.ColHidden(col)) continue;
            SCOPED_TRACE(text.toStdString());
            ++checked;
            // Two pixels of the cell's own each side.
            const double twips = vaSpread::ColWidthToTwips(grid.GetColWidth(col));
            EXPECT_LE(metrics.horizontalAdvance(text) + 4, qv::ui::TwipsToPixelsF(twips));
            const QFontMetricsF paper(qv::print::TwipsFont(sheet.cell(col, 1).font));
            EXPECT_LE(paper.horizontalAdvance(text) + 2 * qv::print::CellTextPadding, twips);
        }
        EXPECT_GE(checked, 6);
    }
}

// The column is widened to the text of most characters, a Chinese one
// counting two wherever it stands in a long text: a shorter, mostly Chinese
// model is wider than a longer one of narrow letters.
TEST_F(ReportWindow, TheWidestTextIsTheOneOfMostCharactersWideCountingTwo) {
    Order(QStringLiteral("RO1"), QStringLiteral("2024-12-13 10:26:31"), QStringLiteral("张三"));
    Order(QStringLiteral("RO2"), QStringLiteral("2024-12-13 11:26:31"), QStringLiteral("李四"));
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strModel=? Where strWorkNumb='RO1'"),
               {qv::Variant(QStringLiteral("iiiiiiiiiiiiiiiiiiii"))});
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strModel=? Where strWorkNumb='RO2'"),
               {qv::Variant(QStringLiteral("四驱至尊版四驱至尊版XLT"))});
    auto w = Open(QStringLiteral("frmRptAccept"));
    w->resize(MainWidth, 900);
    w->show();
    Range(*w, QStringLiteral("2024-12-01"), QStringLiteral("2024-12-31"));
    ASSERT_EQ(w->QueryReport(), 2);
    clsSpread& grid = *w->m_spdResult;
    const QFontMetrics metrics(w->spdReport->font());
    int col = 1;
    while (col <= grid.MaxCols() && grid.GetText(2, col) != QStringLiteral("四驱至尊版四驱至尊版XLT")) ++col;
    ASSERT_LE(col, grid.MaxCols());
    const double twips = vaSpread::ColWidthToTwips(grid.GetColWidth(col));
    for (int row = 1; row <= 2; ++row)
        EXPECT_LE(metrics.horizontalAdvance(grid.GetText(row, col)) + 4, qv::ui::TwipsToPixelsF(twips)) << row;
}

// ---- the date range ----

TEST_F(ReportWindow, TheRangeHoldsBothEndDaysWholeForDatesWithAndWithoutTime) {
    Order(QStringLiteral("before"), QStringLiteral("2005-01-04 23:59:59"));
    Order(QStringLiteral("first"), QStringLiteral("2005-01-05"));
    Order(QStringLiteral("firstTimed"), QStringLiteral("2005-01-05 00:00:00"));
    Order(QStringLiteral("inside"), QStringLiteral("2005-01-20 12:00:00"));
    Order(QStringLiteral("lastDay"), QStringLiteral("2005-01-31"));
    Order(QStringLiteral("lastEvening"), QStringLiteral("2005-01-31 23:59:59"));
    Order(QStringLiteral("after"), QStringLiteral("2005-02-01"));
    auto w = Open(QStringLiteral("frmRptAccept"));

    // The opening query (today to today) finds what was taken in today.
    EXPECT_EQ(w->QueryReport(), 2);
    EXPECT_EQ(Column(*w, 1), QStringList({"lastDay", "lastEvening"}));

    Range(*w, QStringLiteral("2005-01-05"), QStringLiteral("2005-01-31"));
    EXPECT_EQ(w->QueryReport(), 5);
    EXPECT_EQ(Column(*w, 1), QStringList({"first", "firstTimed", "inside", "lastDay", "lastEvening"}));

    // A begin after the end is refused with its box; the result stays.
    Range(*w, QStringLiteral("2005-01-31"), QStringLiteral("2005-01-05"));
    EXPECT_EQ(w->QueryReport(), -1);
    EXPECT_EQ(w->m_spdResult->MaxRows(), 5);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("结束日期不能小于开始日期，请重新选择日期范围。"));
}

TEST_F(ReportWindow, DocumentsOfAViewAreDatedAndKeptTogether) {
    Receipt(QStringLiteral("RK2"), QStringLiteral("2005-01-31 17:00:00"), 2);
    Receipt(QStringLiteral("RK1"), QStringLiteral("2005-01-05"), 3);
    Receipt(QStringLiteral("RK0"), QStringLiteral("2005-01-04 23:00:00"), 1);
    auto w = Open(QStringLiteral("frmRptPartIn"));
    Range(*w, QStringLiteral("2005-01-05"), QStringLiteral("2005-01-31"));
    w->cmdSearch_Click();
    EXPECT_EQ(Column(*w, 1), QStringList({"RK1", "RK1", "RK1", "RK2", "RK2"}));
    EXPECT_EQ(Column(*w, 6), QStringList({"1", "2", "3", "1", "2"}));
    EXPECT_EQ(w->spdReport->MaxCols(), 16);
    const auto& spans = w->spdReport->model().spans();
    EXPECT_EQ(spans.size(), 10u);   // columns 1 to 5 of both documents
    for (const grid::CellSpan& s : spans) {
        EXPECT_EQ(s.rows, s.row == 1 ? 3 : 2);
        EXPECT_TRUE(s.row == 1 || s.row == 4);
        EXPECT_LE(s.col, 5);
    }
    EXPECT_TRUE(w->cmdPreview->isEnabled());
}

// ---- the debt report ----

// Every settlement that leaves money owed is listed, whatever its type: the
// sales settlement and a type the shop added in 结算类型设置 beside the
// ordinary one.
TEST_F(ReportWindow, DebtsListEveryRestOfEveryTypeAndEndInTheirTotal) {
    Sett(QStringLiteral("JS1"), QStringLiteral("普通结算"), QStringLiteral("100.10"), QStringLiteral("2005-01-31 10:00:00"));
    Sett(QStringLiteral("JS2"), QStringLiteral("普通结算"), QStringLiteral("0"), QStringLiteral("2005-01-31 10:00:00"));
    Sett(QStringLiteral("JS3"), QStringLiteral("销售结算"), QStringLiteral("50"), QStringLiteral("2005-01-31 10:00:00"));
    Sett(QStringLiteral("JS4"), QStringLiteral("普通结算"), QStringLiteral("-20.05"), QStringLiteral("2005-01-31 11:00:00"));
    Sett(QStringLiteral("JS5"), QStringLiteral("保险理赔"), QStringLiteral("0.2"), QStringLiteral("2005-01-31 12:00:00"));
    Sett(QStringLiteral("JS6"), QStringLiteral("保险理赔"), QStringLiteral("0"), QStringLiteral("2005-01-31 12:00:00"));
    auto w = Open(QStringLiteral("frmRptWill"));
    w->optCondition[1]->setValue(true);   // no filter: every debt
    w->cmdSearch_Click();
    EXPECT_EQ(Column(*w, 1), QStringList({"JS1", "JS3", "JS4", "JS5", "总计："}));
    const int total = w->m_spdResult->MaxRows();
    // 100.1 + 50 - 20.05 + 0.2, added as money: no binary rest.
    EXPECT_EQ(w->m_spdResult->GetSumByCol(6, total, total).toText(), QStringLiteral("130.25"));
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(w->m_spdResult->GetText(total, col), QString()) << col;
    // Every amount, paid ones too, shows two decimals.
    static const QRegularExpression amount(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    for (int row = 1; row < total; ++row)
        for (int col = 4; col <= 6; ++col)
            EXPECT_TRUE(amount.match(w->m_spdResult->GetText(row, col)).hasMatch())
                << row << " " << col << " " << w->m_spdResult->GetText(row, col).toStdString();
    // Money stands right-aligned, digit under digit, on screen and on paper
    // (the total row with it); the texts keep to the left.
    const grid::SpreadModel& model = w->m_spdResult->spdMain()->model();
    const grid::SpreadPrintSheet sheet(model);
    for (int row = 1; row <= total; ++row)
        for (int col = 1; col <= 6; ++col) {
            const bool money = col >= 4;
            EXPECT_EQ(model.style(row, col).hAlign, money ? grid::HAlignRight : grid::HAlignLeft) << row << " " << col;
            EXPECT_EQ(bool(sheet.cell(col, row).alignment & Qt::AlignRight), money) << row << " " << col;
        }
    EXPECT_TRUE(w->cmdPreview->isEnabled());

    // No debt: the total alone; 打印 keeps its state either way.
    w->optCondition[0]->setValue(true);
    Range(*w, QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
    EXPECT_EQ(w->QueryReport(), 0);
    w->cmdSearch_Click();
    EXPECT_EQ(Column(*w, 1), QStringList{QStringLiteral("总计：")});
    EXPECT_EQ(w->m_spdResult->GetDouble(1, 6), 0.0);
    EXPECT_FALSE(w->m_spdResult->GetText(1, 6).isEmpty());
    EXPECT_TRUE(w->cmdPreview->isEnabled());

    auto fresh = Open(QStringLiteral("frmRptWill"));
    Range(*fresh, QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
    fresh->cmdSearch_Click();
    EXPECT_FALSE(fresh->cmdPreview->isEnabled());
}

// Years of debts: the first screenful at once without a total, the rest
// in idle time, and the total row, right, once the last debt is in; every
// block counts, a last one of a single row as much as a result of one.
TEST_F(ReportWindow, ALongResultEndsInItsTotalOnceReadWhole) {
    const std::vector<std::pair<int, const char*>> cases = {{1, "0.10"}, {101, "10.10"}, {250, "25.00"}};
    for (const auto& [debts, total] : cases) {
        SCOPED_TRACE(debts);
        s_db->exec(QStringLiteral("Delete From tb_Financy_Sett"));
        Debts(debts);
        auto w = Open(QStringLiteral("frmRptWill"));
        w->optCondition[1]->setValue(true);
        w->cmdSearch_Click();
        if (debts > 100) {
            EXPECT_EQ(w->m_spdResult->MaxRows(), 100);
            EXPECT_FALSE(Column(*w, 1).contains(QStringLiteral("总计：")));
        }
        EXPECT_TRUE(w->cmdPreview->isEnabled());
        qv::test::IdleUntil([&] { return w->ReadComplete(); });
        const QStringList numbers = Column(*w, 1);
        ASSERT_EQ(numbers.size(), debts + 1);
        EXPECT_EQ(numbers.count(QStringLiteral("总计：")), 1);
        EXPECT_EQ(numbers.last(), QStringLiteral("总计："));
        EXPECT_EQ(w->m_spdResult->GetText(debts + 1, 6), QLatin1String(total));
    }
}

// A search that fails while the earlier result is still being read keeps
// that result, read on to its end and its total.
TEST_F(ReportWindow, AFailedSearchKeepsTheEarlierResultReadingOn) {
    constexpr int kDebts = 250;
    Debts(kDebts);
    bool broken = false;
    reports::ReportMember member = *reports::FindReportMember(QStringLiteral("frmRptWill"));
    member.failureText = QStringLiteral("执行查询出错，可能为输入非法字符。");
    member.moreConditions = [&broken](const frmReport&, reports::ReportStatement& st) {
        if (broken) st.sql += QStringLiteral(" and no_such_column = 1");
    };
    frmReport w(member);
    w.Form_Load();
    w.optCondition[1]->setValue(true);
    w.cmdSearch_Click();
    ASSERT_FALSE(w.ReadComplete());
    broken = true;
    EXPECT_EQ(w.QueryReport(), -1);
    EXPECT_FALSE(m_script.calls().empty());
    EXPECT_EQ(w.m_spdResult->MaxRows(), 100);
    qv::test::IdleUntil([&] { return w.ReadComplete(); });
    ASSERT_EQ(w.m_spdResult->MaxRows(), kDebts + 1);
    EXPECT_EQ(w.m_spdResult->GetText(kDebts + 1, 1), QStringLiteral("总计："));
    EXPECT_EQ(w.m_spdResult->GetText(kDebts + 1, 6), QStringLiteral("25.00"));
}

// ---- joined document cells ----

struct MergeCase {
    const char* name;
    QStringList numbers;                        // column 1, top to bottom
    std::vector<std::pair<int, int>> runs;      // first row, rows
};

TEST(MergeBillCells, JoinsEachRunOfOneDocumentNumber) {
    const std::vector<MergeCase> cases = {
        {"three documents", {"A", "A", "A", "B", "C", "C"}, {{1, 3}, {5, 2}}},
        {"one row", {"A"}, {}},
        {"all differ", {"A", "B", "C"}, {}},
        {"a number that recurs later", {"A", "A", "B", "A", "A"}, {{1, 2}, {4, 2}}},
        {"one document throughout", {"A", "A", "A", "A"}, {{1, 4}}},
        {"an empty first number never reaches the header", {"", "", "B"}, {{1, 2}}},
        {"no rows", {}, {}},
    };
    for (const int joined : {5, 2}) {
        for (const MergeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", columns " + std::to_string(joined));
            vaSpread grid;
            clsSpread spread;
            spread.Attach(&grid);
            spread.setMaxCols(6);
            spread.setMaxRows(static_cast<std::int32_t>(c.numbers.size()));
            for (int row = 1; row <= c.numbers.size(); ++row) spread.SetText(row, 1, c.numbers[row - 1]);
            frmReport::MergeBillCells(spread, joined);
            std::set<std::tuple<int, int, int>> expected, got;
            for (const auto& [first, rows] : c.runs)
                for (int col = 1; col <= joined; ++col) expected.insert({col, first, rows});
            for (const grid::CellSpan& s : grid.model().spans()) {
                EXPECT_EQ(s.cols, 1);
                got.insert({s.col, s.row, s.rows});
            }
            EXPECT_EQ(got, expected);
        }
    }
}

// ---- printing ----

struct PrintCase {
    const char* member;
    QPageLayout::Orientation orientation;
    double sideCm;
};

TEST_F(ReportWindow, ThePreviewLaysOutEachMembersPage) {
    const std::vector<PrintCase> cases = {
        {"frmRptAccept", QPageLayout::Landscape, 2}, {"frmRptSett", QPageLayout::Landscape, 2},
        {"frmRptWill", QPageLayout::Portrait, 1},    {"frmRptPay", QPageLayout::Portrait, 2},
        {"frmRptTimeItem", QPageLayout::Portrait, 2}, {"frmRptWorkerTime", QPageLayout::Portrait, 2},
        {"frmRptPartIn", QPageLayout::Landscape, 2}, {"frmRptPartOut", QPageLayout::Landscape, 2},
        {"frmRptPartSale", QPageLayout::Landscape, 2},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.member);
        auto w = Open(QLatin1String(c.member));
        qv::test::PdfJob(w->m_spdResult->PrintJob());
        EXPECT_TRUE(qv::test::PreviewShows(w->m_spdResult.get(), [&] { w->cmdPreview_Click(); }));

        // The printer was given the report paper; the page keeps the grid's orientation.
        const QPageSize paper = modAPI::PageSizeOfCode(modCommon::GetPaperIndex(1));
        if (paper.isValid()) {
            EXPECT_EQ(w->m_spdResult->PrintJob().pageLayout().pageSize().id(), paper.id());
        }
        grid::SpreadPages& pages = grid::SpreadPages::Of(*w->spdReport);
        pages.refresh();
        EXPECT_EQ(pages.orientation(), c.orientation);
        const QRectF area = pages.sheetPages().gridArea();
        EXPECT_NEAR(area.left(), c.sideCm * 566.928, 1.0);
        EXPECT_NEAR(pages.paperSize().width() - area.right(), c.sideCm * 566.928, 1.0);

        const QString page = qv::test::PageText(pages);
        EXPECT_TRUE(page.contains(w->member().printTitle)) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("报表打印日期：2005-01-31")));
        EXPECT_TRUE(page.contains(QStringLiteral("打印人：系统管理员")));
        EXPECT_TRUE(page.contains(QStringLiteral("第 1 页")));
        EXPECT_TRUE(w->spdReport->PrintHeader().contains(QStringLiteral("黑体")));
        EXPECT_TRUE(w->spdReport->PrintFooter().contains(QStringLiteral("宋体")));
    }
    EXPECT_TRUE(m_script.calls().empty());
}

// ---- the window ----

TEST_F(ReportWindow, OpensWithTodayAndTheDesignedGrid) {
    s_db->exec(QStringLiteral("Insert Into tb_sys_user (strCode, strName) Values ('u2', '李四')"));
    auto w = Open(QStringLiteral("frmRptSett"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("结算单查询"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("结算单查询"));
    EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("frmRptSett"));
    EXPECT_EQ(w->dtpBegin->Value(), QStringLiteral("2005-01-31"));
    EXPECT_EQ(w->dtpEnd->Value(), QStringLiteral("2005-01-31"));
    EXPECT_FALSE(w->cmdPreview->isEnabled());
    EXPECT_FALSE(w->famCondition[1]->isVisibleTo(w.get()));
    EXPECT_EQ(w->m_spdResult->MaxRows(), 1);
    EXPECT_EQ(w->m_spdResult->MaxCols(), 14);
    EXPECT_EQ(w->m_spdResult->GetText(0, 6), QStringLiteral("工时管理费"));
    EXPECT_DOUBLE_EQ(w->m_spdResult->GetColWidth(6), 8.25);
    EXPECT_EQ(w->m_spdResult->GetCellType(1, 6), grid::CellTypeNumber);
    EXPECT_EQ(w->m_spdResult->GetCellType(1, 7), grid::CellTypeEdit);   // 工时折扣 is no number cell
    ASSERT_TRUE(w->cboUser);
    EXPECT_EQ(w->Filter(QStringLiteral("cboAccepter")), w->cboUser);
    EXPECT_EQ(w->cboUser->List(w->cboUser->ListCount() - 1), QStringLiteral("李四"));
    s_db->exec(QStringLiteral("Delete From tb_sys_user Where strCode='u2'"));

    // The options show their own frame; the worker-hours report shows both and ignores clicks.
    w->optCondition_Click(1);
    EXPECT_TRUE(w->famCondition[1]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->famCondition[0]->isVisibleTo(w.get()));
    auto worker = Open(QStringLiteral("frmRptWorkerTime"));
    EXPECT_FALSE(worker->cboUser);
    worker->optCondition_Click(0);
    EXPECT_TRUE(worker->famCondition[0]->isVisibleTo(worker.get()));
    EXPECT_TRUE(worker->famCondition[1]->isVisibleTo(worker.get()));
    // Its filter frame names itself in red, whole.
    const QLabel* caption = worker->famCondition[1]->findChild<QLabel*>(QStringLiteral("famCaption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("其他查询条件"));
    EXPECT_TRUE(caption->isVisibleTo(worker.get()));
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
}

TEST_F(ReportWindow, ResetClearsTheConditionsAndKeepsOptionAndPrint) {
    Order(QStringLiteral("RO1"), QStringLiteral("2005-01-10"));
    auto w = Open(QStringLiteral("frmRptAccept"));
    w->optCondition[1]->setValue(true);
    w->cmdSearch_Click();
    ASSERT_TRUE(w->cmdPreview->isEnabled());
    Fill(*w, QStringLiteral("txtVin"), QStringLiteral("LV"));
    w->cboUser->setListIndex(0);
    Range(*w, QStringLiteral("2004-03-01"), QStringLiteral("2004-03-02"));

    w->cmdReset_Click();
    EXPECT_EQ(w->FilterText(QStringLiteral("txtVin")), QString());
    EXPECT_EQ(w->cboUser->ListIndex(), -1);
    EXPECT_EQ(w->dtpBegin->Value(), QStringLiteral("2005-01-31"));
    EXPECT_EQ(w->dtpEnd->Value(), QStringLiteral("2005-01-31"));
    EXPECT_EQ(w->m_spdResult->MaxRows(), 1);
    EXPECT_EQ(w->m_spdResult->GetText(1, 1), QString());
    EXPECT_TRUE(w->optCondition[1]->Value());
    EXPECT_TRUE(w->cmdPreview->isEnabled());
    EXPECT_TRUE(qv::ctl::TabStop(w->Filter(QStringLiteral("txtVin"))).widget()->isEnabled());
}

// Alt+Q, Alt+P and Alt+C belong to the report's buttons even where the
// main window's menus use the same letters; the box with the focus gets no text.
TEST_F(ReportWindow, AccessKeysReachTheButtonsFromAnyBox) {
    Order(QStringLiteral("RO1"), QStringLiteral("2005-01-31 08:00:00"));
    auto w = Open(QStringLiteral("frmRptAccept"));
    w->show();
    w->optCondition[1]->setValue(true);
    QWidget* box = qv::ctl::TabStop(w->Filter(QStringLiteral("txtWorkNumb"))).widget();
    ASSERT_TRUE(box);
    QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(w->m_spdResult->GetText(1, 1), QStringLiteral("RO1"));
    EXPECT_TRUE(w->cmdPreview->isEnabled());
    EXPECT_EQ(w->FilterText(QStringLiteral("txtWorkNumb")), QString());
    bool previewed = false;
    qv::test::WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
        previewed = true;
        preview.reject();
    });
    qv::test::PdfJob(w->m_spdResult->PrintJob());
    QTest::keyClick(box, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(previewed);
    QTest::keyClick(box, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ReportWindow, AFailedStatementLeavesTheWindowUsable) {
    Order(QStringLiteral("RO1"), QStringLiteral("2005-01-31"));
    reports::ReportMember broken = *reports::FindReportMember(QStringLiteral("frmRptAccept"));
    broken.fixedSql = QStringLiteral("select strWorkNumb from tb_no_such_table  Where 1=1 ");
    frmReport w(broken);
    w.Form_Load();
    w.cmdSearch_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(w.m_spdResult->MaxRows(), 0);
    EXPECT_EQ(w.QueryReport(), 0);
    EXPECT_FALSE(w.cmdPreview->isEnabled());

    // The same window queries again once the statement can run.
    auto good = Open(QStringLiteral("frmRptAccept"));
    good->cmdSearch_Click();
    EXPECT_EQ(good->m_spdResult->MaxRows(), 1);
}

TEST_F(ReportWindow, TheSplitterKeepsWithinItsLimitsAndResizingNeverMovesIt) {
    auto w = Open(QStringLiteral("frmRptAccept"));
    w->resize(TwipsToPixels(12000), TwipsToPixels(8000));
    const int width = qv::ui::PixelsToTwips(w->width());
    auto release = [&](int button, int atTwips) {
        const int handle = qv::ui::PixelsToTwips(w->imgSplitter->x());
        w->imgSplitter_MouseDown(button, 0, atTwips - handle, 0);
        w->imgSplitter_MouseUp(button, 0, atTwips - handle, 0);
    };
    auto paneAt = [&] { return w->spdReport->x(); };

    release(1, 500);                         // far left
    EXPECT_EQ(paneAt(), TwipsToPixels(2475));
    EXPECT_EQ(w->picSearch->width(), TwipsToPixels(2475 - 90));
    release(1, 11000);                       // far right
    EXPECT_EQ(paneAt(), TwipsToPixels(width - 3000));
    release(1, 5000);
    EXPECT_EQ(paneAt(), TwipsToPixels(5000));
    EXPECT_EQ(w->famCondition[0]->width(), TwipsToPixels(5000 - 90 - 100));
    release(2, 3000);                        // right button: nothing
    EXPECT_EQ(paneAt(), TwipsToPixels(5000));

    w->imgSplitter_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(w->picMove->isVisibleTo(w.get()));
    w->imgSplitter_MouseDown(1, 0, 300, 0);
    EXPECT_TRUE(w->picMove->isVisibleTo(w.get()));
    w->imgSplitter_MouseUp(1, 0, 0, 0);
    EXPECT_FALSE(w->picMove->isVisibleTo(w.get()));

    release(1, 4000);
    w->resize(TwipsToPixels(15000), TwipsToPixels(9000));
    EXPECT_EQ(paneAt(), TwipsToPixels(4000));
    // Narrower than 5475 twips: the lower bound wins.
    w->resize(TwipsToPixels(5000), TwipsToPixels(6000));
    release(1, 4000);
    EXPECT_EQ(paneAt(), TwipsToPixels(2475));
}

TEST_F(ReportWindow, EveryMemberOpensByNameAndDrawsOffscreen) {
    for (const reports::ReportMember& member : reports::ReportMembers()) {
        SCOPED_TRACE(member.name.toStdString());
        ASSERT_TRUE(common::IsWindowRegistered(member.name));
        const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(member.name, QString());
        auto* report = dynamic_cast<frmReport*>(window.get());
        ASSERT_TRUE(report);
        const QImage image = window->grab().toImage();
        // The title is drawn: its place in the picture is not one plain colour.
        const QRect title = report->lblTitle->geometry().intersected(image.rect());
        ASSERT_FALSE(title.isEmpty());
        QSet<QRgb> colours;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 4);
        // The pane keeps the window's colour; the grid is drawn beside it.
        const QPoint pane = report->picSearch->geometry().bottomLeft() + QPoint(3, -3);
        EXPECT_EQ(QColor(image.pixel(pane)), QColor(0xF1, 0xF0, 0xFE));
    }
}

} // namespace

// A unit price shows the decimals it is stored with, two at least, on the
// screen and on paper, so that it reads as the amount beside it: a
// stock-take line priced 12.3456 × 3 shows 12.3456 beside 37.04, not 12.35.
TEST_F(ReportWindow, APriceShowsTheDecimalsItIsStoredWith) {
    struct Line {
        double price;
        int quantity;
        double amount;
        const char* priceShown;
        const char* amountShown;
    };
    const std::vector<Line> lines{{12.3456, 3, 37.04, "12.3456", "37.04"},
                                  {80, 2, 160, "80.00", "160.00"},
                                  {12.3, 1, 12.3, "12.30", "12.30"},
                                  {12.345, 2, 24.69, "12.345", "24.69"},
                                  {0.5, 4, 2, "0.50", "2.00"},
                                  {1234567.8901, 1, 1234567.89, "1234567.8901", "1234567.89"}};
    s_db->together([] {
        s_db->exec(QStringLiteral("Delete From tb_Bill_InList"));
        s_db->exec(QStringLiteral("Delete From tb_Bill_In"));
    });
    gobjDataAccess->StartTrans();
    ASSERT_EQ(s_db->execBreaking(ReceiptBreaks, QStringLiteral("Insert Into tb_Bill_In (strSeqWater, dtmBillDate, intState, "
                                                               "strBuddName, strValue1) Values ('PD2005010001','2005-01-31',2,"
                                                               "'盘点','系统管理员')")),
              1);
    const qv::Variant id = s_db->scalar(QStringLiteral("Select Max(ID) From tb_Bill_In"));
    int serial = 0;
    for (const Line& line : lines)
        ASSERT_EQ(s_db->execBreaking(ReceiptBreaks, QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngSerial, strPartCode, "
                                                                   "curPrice, dblAmount, curSum) Values (?,?,'P',?,?,?)"),
                                     {id, qv::Variant(++serial), qv::Variant(line.price), qv::Variant(line.quantity),
                                      qv::Variant(line.amount)}),
                  1);
    gobjDataAccess->ExecuteTrans();
    auto w = Open(QStringLiteral("frmRptPartIn"));
    Range(*w, QStringLiteral("2005-01-01"), QStringLiteral("2005-01-31"));
    w->cmdSearch_Click();
    ASSERT_EQ(w->m_spdResult->MaxRows(), int(lines.size()));
    const grid::SpreadPrintSheet paper(w->spdReport->model());
    for (int row = 1; row <= int(lines.size()); ++row) {
        const Line& line = lines[std::size_t(row - 1)];
        SCOPED_TRACE(line.priceShown);
        EXPECT_EQ(w->m_spdResult->GetText(row, 12), QString::fromLatin1(line.priceShown));   // 单价
        EXPECT_EQ(paper.cell(12, row).text, QString::fromLatin1(line.priceShown));
        EXPECT_EQ(w->m_spdResult->GetText(row, 16), QString::fromLatin1(line.amountShown));   // 金额
    }
}

// A report of receipts with long part names: the name column keeps
// room for its name on one line up to a quarter of the page, on the small
// paper as on the large, so a name wraps over a line or two rather than
// run down the page a few characters wide; the supplier, joined down over
// its bill's lines, wraps over them; every column stays on the one page
// across where the paper holds them at reading size (on A5 they go on a
// second page across, a sheet holding a bill's five lines at least), and
// no sheet holds a line or two.
TEST_F(ReportWindow, ALongPartNameKeepsItsRoomOnPaper) {
    struct Case {
        int nameLength;
        int paper;   // lngReportIndex: 9 A4, 11 A5
        int mostPages;
        bool oneAcross;
    };
    for (const Case c : {Case{40, 9, 15, true}, Case{16, 9, 15, true}, Case{40, 11, 60, false},
                         Case{16, 11, 40, false}}) {
        SCOPED_TRACE(testing::Message() << c.nameLength << " characters on paper " << c.paper);
        s_db->exec(QStringLiteral("Update tb_sys_Main Set lngReportIndex=%1 Where ID=1").arg(c.paper));
        s_db->together([] {
            s_db->exec(QStringLiteral("Delete From tb_Bill_InList"));
            s_db->exec(QStringLiteral("Delete From tb_Bill_In"));
        });
        const QString name = QString(c.nameLength, QChar(0x524D));   // 前…
        gobjDataAccess->StartTrans();
        for (int bill = 1; bill <= 30; ++bill) {
            ASSERT_EQ(s_db->execBreaking(ReceiptBreaks,
                                         QStringLiteral("Insert Into tb_Bill_In (strSeqWater, dtmBillDate, intState, strBuddName, "
                                                        "strValue1) Values (?,'2005-01-31',2,?,'系统管理员')"),
                                 {qv::Variant(QStringLiteral("RK20241200%1").arg(bill, 2, 10, QLatin1Char('0'))),
                                  qv::Variant(QString(40, QChar(0x4F9B)))}),
                      1);
            const qv::Variant id = s_db->scalar(QStringLiteral("Select Max(ID) From tb_Bill_In"));
            for (int line = 1; line <= 5; ++line)
                ASSERT_EQ(s_db->execBreaking(ReceiptBreaks, QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngSerial, strPartCode, "
                                                    "strPartName, strProdPlac, strMake, strModel, strUnit, curPrice, "
                                                    "dblAmount, curSum) Values (?,?,'PJ00012345',?,'广州市白云区',"
                                                    "'东风雪铁龙','富康1.6L','个',12345.6,100,1234560)"),
                                     {id, qv::Variant(line), qv::Variant(name)}),
                          1);
        }
        gobjDataAccess->ExecuteTrans();
        auto w = Open(QStringLiteral("frmRptPartIn"));
        Range(*w, QStringLiteral("2005-01-01"), QStringLiteral("2005-01-31"));
        w->cmdSearch_Click();
        qv::test::PdfJob(w->m_spdResult->PrintJob());
        EXPECT_TRUE(qv::test::PreviewShows(w->m_spdResult.get(), [&] { w->cmdPreview_Click(); }));
        ASSERT_GE(w->m_spdResult->MaxRows(), 150);   // the lines and their total
        grid::SpreadPages& pages = grid::SpreadPages::Of(*w->spdReport);
        pages.refresh();
        const qv::print::SheetPages& sheet = pages.sheetPages();
        EXPECT_LE(pages.pageCount(), c.mostPages);
        if (c.oneAcross) {
            EXPECT_EQ(sheet.pageOfCell(w->spdReport->MaxCols(), 1), 1);
        }
        const double quarter = sheet.gridArea().width() / sheet.gridScale() / 4;
        const QFontMetricsF metrics(qv::print::TwipsFont(grid::SpreadPrintSheet(w->spdReport->model()).cell(8, 1).font));
        EXPECT_GE(sheet.colWidth(8), std::min(metrics.horizontalAdvance(name), quarter - 1));
        // 单价 and 金额 whole beside it.
        for (const int col : {12, 16}) {
            const qv::print::CellLook figure = grid::SpreadPrintSheet(w->spdReport->model()).cell(col, 1);
            EXPECT_GE(sheet.colWidth(col) + 1,
                      QFontMetricsF(qv::print::TwipsFont(figure.font)).horizontalAdvance(figure.text)
                          + 2 * qv::print::CellTextPadding)
                << qPrintable(figure.text);
        }
        // Pages across print rows of their own and no column of figures twice.
        EXPECT_EQ(qv::test::SheetFaults(sheet, grid::SpreadPrintSheet(w->spdReport->model())), QStringList());
        // No sheet of a line or two: every sheet but the last holds a bill's
        // lines at least.
        for (int page = 1; page < pages.pageCount(); ++page) {
            int lines = 0;
            for (int row : sheet.pageRows(page)) lines += row > 0;
            EXPECT_GE(lines, 5) << "sheet " << page << " of " << pages.pageCount();
        }
    }
}
