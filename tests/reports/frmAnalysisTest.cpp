// The period analyses: the grouped statements, the cross table they give,
// the search's refusals, the charts read back from their series, the
// printed header, and the windows as they open.

#include "reports/MSChart.h"
#include "reports/frmAnalysis.h"
#include "tests/reports/ReportPages.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/DrawnTexts.h"

#include "common/modAPI.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/SpreadPages.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "platform/print/SheetPages.h"
#include "platform/ui/CjkFont.h"
#include "platform/ui/Twips.h"
#include "shell/RenderWindow.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QFontMetrics>
#include <QHash>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using qv::test::AppTest;
using reports::frmAnalysis;

const QDate Today(2024, 6, 15);

class Analysis : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        modMiniTools::SetToday(Today);
        // Every order and bill an earlier test left goes with its lines and
        // its settlement, before the makes and repair types they name, and
        // the rules are asked once all are gone.
        s_db->together([] {
            for (const char* sql :
                 {"Delete From tb_financy_pay", "Delete From tb_Financy_Sett", "Delete From tb_Work_Main",
                  "Delete From tb_Work_Item", "Delete From tb_Work_Abort", "Delete From tb_Work_OtheCost",
                  "Delete From tb_work_worker", "Delete From tb_work_part", "Delete From tb_Bill_InList",
                  "Delete From tb_Bill_In", "Delete From tb_Bill_OutList", "Delete From tb_Bill_Out",
                  "Delete From tb_Bill_MoveList", "Delete From tb_Bill_Move", "Delete From tb_sys_RepaType Where ID>1",
                  "Delete From tb_sys_make Where ID>1"})
                s_db->exec(QString::fromLatin1(sql));
        });
        Dictionary(QStringLiteral("tb_sys_RepaType"), QStringLiteral("strType"), {"保养", "事故"});
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }
    // The analyses read the lines of the bills alone: a test's bills are
    // written without the prices, header sums, audit marks and ledger the
    // bill window and the audit would add.
    static void BillsAsTheAnalysesReadThem() {
        for (const char* rule : {"单据审核标记不符", "单据明细金额不等于数量乘单价", "单据金额合计与明细不符", "已审核单据无明细",
                                 "月度帐与已审核单据不符"})
            s_db->guard().NotAsked(QString::fromUtf8(rule));
    }

    static void Dictionary(const QString& table, const QString& field, std::initializer_list<const char*> entries) {
        for (const char* entry : entries)
            s_db->exec(QStringLiteral("Insert Into %1 (strCode,%2) Values ('X',?)").arg(table, field),
                       {qv::Variant(QString::fromUtf8(entry))});
    }
    // A repair order received at `when` with the repair type (none: Null).
    static void Order(const char* when, const char* repairType, const char* make = "通用") {
        s_db->exec(QStringLiteral("Insert Into tb_Work_Main (dtmAccept,strRepaType,strMake) Values (?,?,?)"),
                   {qv::Variant(QString::fromLatin1(when)),
                    repairType ? qv::Variant(QString::fromUtf8(repairType)) : qv::Variant::null(),
                    qv::Variant(QString::fromUtf8(make))});
    }

    static std::unique_ptr<frmAnalysis> Open(const char* name) {
        auto* window = dynamic_cast<frmAnalysis*>(common::CreateRegisteredWindow(QString::fromLatin1(name), nullptr));
        EXPECT_TRUE(window) << name;
        return std::unique_ptr<frmAnalysis>(window);
    }
    // Sets the range and the period (0 年 … 4 日) and searches.
    static void Search(frmAnalysis& w, QDate begin, QDate end, int period, int category = 0) {
        w.dtpBegin->setValue(begin);
        w.dtpEnd->setValue(end);
        w.optDatePart[period]->setValue(true);
        if (w.cboType->ListIndex() != category) w.cboType->setListIndex(category);
        w.cmdSearch_Click();
    }
    static QStringList Row(frmAnalysis& w, int row) {
        QStringList texts;
        for (int col = 1; col <= w.m_clsSpread->MaxCols(); ++col) texts << w.m_clsSpread->GetText(row, col);
        return texts;
    }
    static QStringList Labels(frmAnalysis& w) {
        QStringList labels;
        for (int row = 1; row <= w.m_clsSpread->MaxRows(); ++row) labels << w.m_clsSpread->GetText(row, 1);
        return labels;
    }
    // The bar sets of the row chart: label and value of each.
    static std::vector<std::pair<QString, double>> Bars(MSChart& chart) {
        std::vector<std::pair<QString, double>> bars;
        auto* series = qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
        if (!series) return bars;
        for (QBarSet* set : series->barSets()) bars.emplace_back(set->label(), set->at(0));
        return bars;
    }
};

QStringList List(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromUtf8(t);
    return list;
}

TEST_F(Analysis, StatementsPerMemberAndPeriod) {
    struct Case {
        const char* member;
        const char* field;
        const char* period;
        const char* sql;
    };
    const Case cases[] = {
        {"frmAnalAccept", "strRepaType", "Month",
         "Select  coalesce((Select e.strType From tb_sys_RepaType e Where e.ID = sys_RepaType_ID), strRepaType),DatePart('yyyy',dtmAccept) as "
         "TimeYear,DatePart('m',dtmAccept) as TimeMonth,Count(*) as SumCount From tb_Work_Main where dtmAccept BETWEEN ? "
         "and ? group by coalesce((Select e.strType From tb_sys_RepaType e Where e.ID = sys_RepaType_ID), strRepaType),"
         "DatePart('yyyy',dtmAccept),DatePart('m',dtmAccept) order by DatePart('yyyy',dtmAccept),DatePart('m',dtmAccept)"},
        {"frmAnalAccept", "strMake", "Year",
         "Select  coalesce((Select e.strMake From tb_sys_make e Where e.ID = lngMakeID), strMake),DatePart('yyyy',dtmAccept) as TimeYear,Count(*) as "
         "SumCount From tb_Work_Main where dtmAccept BETWEEN ? and ? group by coalesce((Select e.strMake From tb_sys_make e Where e.ID = lngMakeID), strMake),"
         "DatePart('yyyy',dtmAccept) order by DatePart('yyyy',dtmAccept)"},
        {"frmAnalPartIn", "strName", "Quarter",
         "Select  strName,DatePart('yyyy',dtmBillDate) as TimeYear,DatePart('q',dtmBillDate) as TimeQuarter,"
         "Sum(curSum) as SumCount From View_PartInLines where dtmBillDate BETWEEN ? and ? group by strName,"
         "DatePart('yyyy',dtmBillDate),DatePart('q',dtmBillDate) order by DatePart('yyyy',dtmBillDate),"
         "DatePart('q',dtmBillDate)"},
        {"frmAnalPartOut", "strModel", "Day",
         "Select  coalesce((Select e.strModel From tb_sys_Model e Where e.ID = lngModelID), strModel),DatePart('yyyy',"
         "dtmBillDate) as TimeYear,DatePart('m',dtmBillDate) as TimeMonth,DatePart('d',dtmBillDate) as TimeDay,"
         "Sum(curSum) as SumCount From View_PartOutLines where dtmBillDate BETWEEN ? and ? group by coalesce((Select "
         "e.strModel From tb_sys_Model e Where e.ID = lngModelID), strModel),DatePart('yyyy',dtmBillDate),"
         "DatePart('m',dtmBillDate),DatePart('d',dtmBillDate) "
         "order by DatePart('yyyy',dtmBillDate),DatePart('m',dtmBillDate),DatePart('d',dtmBillDate)"},
        {"frmAnalRepair", "strItem", "Week",
         "Select  coalesce((Select e.strItem From tb_dict_item e Where e.ID = lngItemId), strItem),DatePart('yyyy',"
         "dtmFinsTime) as TimeYear,DatePart('ww',dtmFinsTime) as TimeWeek,Count(*) as SumCount From tb_Work_Item where "
         "dtmFinsTime BETWEEN ? and ? group by coalesce((Select e.strItem From tb_dict_item e Where e.ID = lngItemId), "
         "strItem),"
         "DatePart('yyyy',dtmFinsTime),DatePart('ww',dtmFinsTime) order by DatePart('yyyy',dtmFinsTime),"
         "DatePart('ww',dtmFinsTime)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.period);
        const auto* member = reports::FindAnalysisMember(QString::fromLatin1(c.member));
        ASSERT_TRUE(member);
        const auto st = frmAnalysis::GetStatSql(*member, QString::fromLatin1(c.field), QString::fromLatin1(c.period),
                                                QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
        EXPECT_EQ(st.sql, QString::fromLatin1(c.sql));
        ASSERT_EQ(st.params.size(), 2u);
        EXPECT_EQ(st.params[0].toText(), QStringLiteral("2024-03-01 00:00:00"));
        EXPECT_EQ(st.params[1].toText(), QStringLiteral("2024-03-31 23:59:59"));
    }
    EXPECT_FALSE(reports::FindAnalysisMember(QStringLiteral("frmAnalaccept")));
}

TEST_F(Analysis, OpensWithTodayMonthAndBarsAndNoTable) {
    struct Case {
        const char* name;
        const char* caption;
        const char* first;
        int chartKinds;
    };
    for (const Case& c : {Case{"frmAnalAccept", "接车业务分析", "维修类型", 3}, Case{"frmAnalPartIn", "配件入库分析", "入库类型", 3},
                          Case{"frmAnalPartOut", "配件出库分析", "出库类型", 3}, Case{"frmAnalRepair", "维修业务分析", "故障描述", 2}}) {
        SCOPED_TRACE(c.name);
        auto w = Open(c.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->lblTitle->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->property("Tag").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(w->dtpBegin->Value(), QStringLiteral("2024-06-15"));
        EXPECT_EQ(w->dtpEnd->Value(), QStringLiteral("2024-06-15"));
        EXPECT_EQ(w->cboType->Text(), QString::fromUtf8(c.first));
        EXPECT_EQ(w->cboType->ListCount(), 3);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(w->optDatePart[i]->Value(), i == 2);
        ASSERT_EQ(int(w->optReportType.size()), c.chartKinds);
        EXPECT_TRUE(w->optReportType[0]->Value());
        EXPECT_EQ(w->MSChart1 != nullptr, c.chartKinds == 3);
        EXPECT_EQ(w->m_clsSpread->MaxRows(), 0);
        EXPECT_TRUE(w->mscRecieve->isHidden());
        EXPECT_TRUE(w->cmdPreview->Enabled());
        EXPECT_EQ(w->cmdSearch->Caption(), QStringLiteral("查询(&Q)"));
        EXPECT_EQ(w->cmdPreview->Caption(), QStringLiteral("打印(&P)"));
        EXPECT_EQ(w->cmdClose->Caption(), QStringLiteral("关闭(&C)"));
    }
}

TEST_F(Analysis, CrossTableOfAMonthlySearch) {
    Order("2024-02-29 23:59:59", "保养");   // before the first day
    Order("2024-03-01 00:00:00", "保养");
    Order("2024-03-10 09:00:00", "一般维修");
    Order("2024-03-31 23:59:59", "保养");
    Order("2024-04-01 08:00:00", nullptr);   // no repair type
    Order("2024-04-15 08:00:00", "洗车");    // not in the dictionary
    Order("2024-04-20 08:00:00", "保养");
    Order("2024-05-01 00:00:00", "保养");    // after the last day
    auto w = Open("frmAnalAccept");
    // As wide as a main window of 1280 pixels makes it: the grid has room
    // for the columns as drawn, and they keep their widths.
    w->resize(1247, 890);
    w->show();
    QApplication::processEvents();
    Search(*w, QDate(2024, 3, 1), QDate(2024, 4, 30), 2);
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Row(*w, 0), List({"日期/项目", "一般维修", "保养", "事故", "未明", "合计"}));
    ASSERT_EQ(w->m_clsSpread->MaxRows(), 3);
    EXPECT_EQ(Row(*w, 1), List({"2024年3月", "1", "2", "0", "0", "3"}));
    EXPECT_EQ(Row(*w, 2), List({"2024年4月", "0", "1", "0", "2", "3"}));
    EXPECT_EQ(Row(*w, 3), List({"数量合计", "1", "3", "0", "2", "6"}));
    EXPECT_EQ(w->m_nUnknownCol, 5);
    EXPECT_EQ(w->m_nTotalCol, 6);
    EXPECT_DOUBLE_EQ(w->m_clsSpread->GetColWidth(1), vaSpread::TwipsToColWidth(1000));
    EXPECT_DOUBLE_EQ(w->m_clsSpread->GetColWidth(3), vaSpread::TwipsToColWidth(1500));
    EXPECT_DOUBLE_EQ(w->m_clsSpread->GetColWidth(6), vaSpread::TwipsToColWidth(2200));
    EXPECT_EQ(w->m_clsSpread->GetCellType(1, 2), 5);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Orders received under a repair type, settled, then the type's name
// corrected: they count under the new name, their text as it was.
TEST_F(Analysis, OrdersCountUnderTheirRepairTypesPresentName) {
    const qv::Variant type = s_db->scalar(QStringLiteral("Select ID From tb_sys_RepaType Where strType='保养'"));
    // Settled orders, each with its settlement: they keep the name they
    // were settled under.
    for (const char* when : {"2024-03-01 09:00:00", "2024-03-02 09:00:00"})
        s_db->together([&] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Main (dtmAccept,sys_RepaType_ID,strRepaType,intStatus) "
                                      "Values (?,?,'保养',40)"),
                       {qv::Variant(QString::fromLatin1(when)), type});
            s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett (work_Main_ID,strSettType,dtmSettTime) "
                                      "Select Max(ID),'维修结算',? From tb_Work_Main"),
                       {qv::Variant(QString::fromLatin1(when))});
        });
    s_db->exec(QStringLiteral("Update tb_sys_RepaType Set strType='保养服务' Where ID=?"), {type});
    auto w = Open("frmAnalAccept");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Row(*w, 0), List({"日期/项目", "一般维修", "保养服务", "事故", "未明", "合计"}));
    EXPECT_EQ(Row(*w, 1), List({"2024年3月", "0", "2", "0", "0", "2"}));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select Group_Concat(strRepaType) From tb_Work_Main")).toTextOrEmpty(),
              QStringLiteral("保养,保养"));
}

TEST_F(Analysis, PeriodLabelsOfEveryKind) {
    Order("2024-12-31 10:00:00", "保养");
    Order("2025-01-01 10:00:00", "保养");
    Order("2025-01-01 11:00:00", "事故");
    struct Case {
        int period;
        QDate begin, end;
        QStringList labels;
    };
    const Case cases[] = {
        {0, {2024, 12, 1}, {2025, 1, 31}, List({"2024年", "2025年", "数量合计"})},
        {1, {2024, 12, 1}, {2025, 1, 31}, List({"2024年第4季", "2025年第1季", "数量合计"})},
        {2, {2024, 12, 1}, {2025, 1, 31}, List({"2024年12月", "2025年1月", "数量合计"})},
        // Weeks start on Sunday; week 1 holds 1 January.
        {3, {2024, 12, 1}, {2025, 1, 31}, List({"2024年第53周", "2025年第1周", "数量合计"})},
        // Days carry no year; 31 December comes before 1 January.
        {4, {2024, 12, 20}, {2025, 1, 19}, List({"12月31日", "1月1日", "数量合计"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        auto w = Open("frmAnalAccept");
        Search(*w, c.begin, c.end, c.period);
        EXPECT_TRUE(m_script.calls().empty());
        EXPECT_EQ(Labels(*w), c.labels);
        EXPECT_EQ(Row(*w, 2), List({qPrintable(c.labels[1]), "0", "1", "1", "0", "2"}));
        // Each column holds its heading and texts whole ("2024年第53周", "数量合计").
        const QFontMetrics metrics(qv::ui::MakeFont(QStringLiteral("宋体"), 9));
        for (int col = 1; col <= w->m_clsSpread->MaxCols(); ++col)
            for (int row = 0; row <= w->m_clsSpread->MaxRows(); ++row) {
                const QString text = w->m_clsSpread->GetText(row, col);
                EXPECT_LE(metrics.horizontalAdvance(text) + 4,
                          qv::ui::TwipsToPixels(int(vaSpread::ColWidthToTwips(w->m_clsSpread->GetColWidth(col)))))
                    << text.toStdString();
            }
    }
}

TEST_F(Analysis, HeaderIsAListOfTheDictionary) {
    // An entry with ";" stays one column, a twice listed entry gets one
    // column, and records named like the fixed columns count as unknown.
    Dictionary(QStringLiteral("tb_sys_RepaType"), QStringLiteral("strType"), {"保;养", "保养"});
    Order("2024-03-02 08:00:00", "保;养");
    Order("2024-03-03 08:00:00", "合计");
    Order("2024-03-04 08:00:00", "未明");
    Order("2024-03-05 08:00:00", "日期/项目");
    auto w = Open("frmAnalAccept");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    EXPECT_EQ(Row(*w, 0), List({"日期/项目", "一般维修", "保养", "事故", "保;养", "未明", "合计"}));
    EXPECT_EQ(Row(*w, 1), List({"2024年3月", "0", "0", "0", "1", "3", "4"}));
}

// 27 repair types in a window of a 1280-pixel screen, many sharing a long
// start: each heading, as the grid draws it, reads apart from every other,
// whole or from its start to "…" with its whole in the tooltip.
TEST_F(Analysis, HeadingsThatShareTheirStartStillReadApart) {
    Dictionary(QStringLiteral("tb_sys_RepaType"), QStringLiteral("strType"),
               {"发动机系统深度检修甲类", "发动机系统深度检修乙类", "空调系统清洗及保养", "空调系统清洗及检漏",
                "车身钣金喷漆修复前部", "车身钣金喷漆修复后部", "车身钣金喷漆修复侧面", "变速箱油更换",
                "轮胎更换与定位", "刹车系统检修", "底盘检查", "电瓶更换", "灯光检修", "玻璃更换", "内饰清洁",
                "四轮定位", "雨刮更换", "悬挂系统检修甲类", "悬挂系统检修乙类", "首次保养", "返修", "索赔",
                "洗车", "美容"});
    Order("2024-03-02 08:00:00", "发动机系统深度检修甲类");
    auto w = Open("frmAnalAccept");
    w->resize(1247, 890);
    w->show();
    QApplication::processEvents();
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    vaSpread& grid = *w->fpList;
    ASSERT_EQ(grid.MaxCols(), 27 + 3);
    QApplication::processEvents();
    qv::test::SaveScreenshot(w.get(), QStringLiteral("frmAnalAccept-27-types"));
    const std::vector<qv::test::DrawnRun> runs = qv::test::DrawnTexts(&grid);
    QHash<QString, QString> headingOf;   // as drawn: the heading
    for (int col = 2; col <= grid.MaxCols(); ++col) {
        QString heading;
        grid.GetText(col, 0, heading);
        SCOPED_TRACE(heading.toStdString());
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(grid.GetCellPos(col, 0, x, y, width, height));
        const QRectF cell(qv::ui::TwipsToPixels(x), qv::ui::TwipsToPixels(y), qv::ui::TwipsToPixels(width),
                          qv::ui::TwipsToPixels(height));
        QString drawn;
        for (const qv::test::DrawnRun& run : runs)
            if (cell.contains(run.box.center())) drawn += run.text;
        if (drawn != heading) {
            EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
            EXPECT_TRUE(heading.startsWith(drawn.chopped(1))) << drawn.toStdString();
            EXPECT_EQ(grid.CellToolTip(0, col), heading);
        }
        EXPECT_FALSE(headingOf.contains(drawn)) << drawn.toStdString() << " reads as " << headingOf.value(drawn).toStdString();
        headingOf.insert(drawn, heading);
    }
}

TEST_F(Analysis, SecondSearchByAnotherCategoryReplacesTheTableAndThePrintedLine) {
    Dictionary(QStringLiteral("tb_sys_make"), QStringLiteral("strMake"), {"大众"});
    Order("2024-03-02 08:00:00", "保养", "大众");
    Order("2024-04-02 08:00:00", "事故", "大众");
    auto w = Open("frmAnalAccept");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 4, 30), 2);
    ASSERT_EQ(w->m_clsSpread->MaxCols(), 6);
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 0, 1);
    // The makes in the order the database reads them (by their name index).
    EXPECT_EQ(Row(*w, 0), List({"日期/项目", "大众", "通用", "未明", "合计"}));
    ASSERT_EQ(w->m_clsSpread->MaxRows(), 2);
    EXPECT_EQ(Row(*w, 1), List({"2024年", "1", "0", "0", "1"}));
    EXPECT_TRUE(w->fpList->PrintHeader().contains(QStringLiteral("统计类型： 车系")));
    EXPECT_FALSE(w->fpList->PrintHeader().contains(QStringLiteral("维修类型")));
}

TEST_F(Analysis, AmountsShowTwoDecimalsAndTheirTotalsLabel) {
    BillsAsTheAnalysesReadThem();
    Dictionary(QStringLiteral("tb_sys_make"), QStringLiteral("strMake"), {"大众", "丰田"});
    auto bill = [](int id, int state, const char* date) {
        s_db->exec(QStringLiteral("Insert Into tb_Bill_In (ID,intTranType,intState,dtmBillDate) Values (?,1,?,?)"),
                   {qv::Variant(id), qv::Variant(state), qv::Variant(QString::fromLatin1(date))});
    };
    auto line = [](int bill, const char* make, const char* sum) {
        s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId,strMake,curSum) Values (?,?,?)"),
                   {qv::Variant(bill), qv::Variant(QString::fromUtf8(make)),
                    sum ? qv::Variant(QString::fromLatin1(sum)) : qv::Variant::null()});
    };
    bill(1, 2, "2024-03-05 00:00:00");
    line(1, "大众", "100.1");
    line(1, "大众", "0.2");
    line(1, "丰田", nullptr);   // an empty sum
    line(1, "奔驰", "5");
    bill(2, 1, "2024-03-06 00:00:00");   // not audited
    line(2, "大众", "1000");
    auto w = Open("frmAnalPartIn");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2, 1);
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Row(*w, 0), List({"日期/项目", "丰田", "大众", "通用", "未明", "合计"}));
    EXPECT_EQ(Row(*w, 1), List({"2024年3月", "0.00", "100.30", "0.00", "5.00", "105.30"}));
    EXPECT_EQ(Row(*w, 2), List({"金额合计", "0.00", "100.30", "0.00", "5.00", "105.30"}));
    // The row chart's legend shows the amounts in their shortest form.
    EXPECT_EQ(w->mscRecieve->ColumnLabels(),
              List({"丰田共0 占0%", "大众共100.3 占95.25%", "通用共0 占0%", "未明共5 占4.75%"}));
}

// Audited parts lines keep the make and model they were made under; a
// correction of either's name moves their amount with it, into the column
// of the present name, in receipts and issues alike.
TEST_F(Analysis, PartsLinesCountUnderTheirMakesAndModelsPresentName) {
    BillsAsTheAnalysesReadThem();
    for (const char* sql : {"Delete From tb_Bill_Out", "Delete From tb_Bill_OutList", "Delete From tb_sys_model"})
        s_db->exec(QString::fromLatin1(sql));
    Dictionary(QStringLiteral("tb_sys_make"), QStringLiteral("strMake"), {"大众"});
    Dictionary(QStringLiteral("tb_sys_model"), QStringLiteral("strModel"), {"朗逸"});
    s_db->exec(QStringLiteral("Insert Into tb_Bill_In (ID,intTranType,intState,dtmBillDate) Values (1,1,2,'2024-03-05')"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId,strMake,strModel,curSum) Values (1,'大众','朗逸',12.5)"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_Out (ID,intTranType,intState,dtmBillDate) Values (1,3,2,'2024-03-06')"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_OutList (lngBillId,strMake,strModel,curSum) Values (1,'大众','朗逸',7)"));
    s_db->exec(QStringLiteral("Update tb_sys_make Set strMake='上汽大众' Where strMake='大众'"));
    s_db->exec(QStringLiteral("Update tb_sys_model Set strModel='朗逸Plus' Where strModel='朗逸'"));
    struct Case {
        const char* member;
        int category;
        const char* column;
        const char* amount;
    };
    const Case cases[] = {
        {"frmAnalPartIn", 1, "上汽大众", "12.50"},
        {"frmAnalPartIn", 2, "朗逸Plus", "12.50"},
        {"frmAnalPartOut", 1, "上汽大众", "7.00"},
        {"frmAnalPartOut", 2, "朗逸Plus", "7.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.column);
        auto w = Open(c.member);
        Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2, c.category);
        EXPECT_TRUE(m_script.calls().empty());
        const QStringList heads = Row(*w, 0);
        const QStringList row = Row(*w, 1);
        ASSERT_TRUE(heads.contains(QString::fromUtf8(c.column)));
        EXPECT_EQ(row.value(heads.indexOf(QString::fromUtf8(c.column))).toStdString(), c.amount);
        EXPECT_EQ(row.value(heads.indexOf(QStringLiteral("未明"))).toStdString(), "0.00");
    }
    // The lines keep the text they were audited under.
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strMake||strModel From tb_Bill_OutList")).toTextOrEmpty(),
              QStringLiteral("大众朗逸"));
}

// Amounts of more than two decimals count as their cells show them: the
// row's 合计 and the 金额合计 row add the cells, 0.01 + 0.01 = 0.02, not
// the 0.01 of 0.005 + 0.005 rounded.
TEST_F(Analysis, AmountTotalsAreTheSumsOfTheCellsShown) {
    BillsAsTheAnalysesReadThem();
    Dictionary(QStringLiteral("tb_sys_make"), QStringLiteral("strMake"), {"大众", "丰田"});
    s_db->exec(QStringLiteral("Insert Into tb_Bill_In (ID,intTranType,intState,dtmBillDate) Values (1,1,2,'2024-03-05')"));
    for (const char* make : {"大众", "丰田"})
        s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId,strMake,curSum) Values (1,?,0.005)"),
                   {qv::Variant(QString::fromUtf8(make))});
    auto w = Open("frmAnalPartIn");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2, 1);
    EXPECT_EQ(Row(*w, 1), List({"2024年3月", "0.01", "0.01", "0.00", "0.00", "0.02"}));
    EXPECT_EQ(Row(*w, 2), List({"金额合计", "0.01", "0.01", "0.00", "0.00", "0.02"}));
}

TEST_F(Analysis, SearchRefusals) {
    Order("2024-03-05 08:00:00", "保养");
    struct Case {
        const char* label;
        QDate begin, end;
        int period;
        const char* message;   // null: accepted
        int style;
        const char* title;
    };
    const char* dayRange = "当查询报表以日为时间段时，所选择日期范围不能超过三十天，请重新选择日期范围。";
    const char* order = "结束日期不能小于开始日期，请重新选择日期范围。";
    const Case cases[] = {
        {"end before start, year", {2024, 3, 5}, {2024, 3, 4}, 0, order, 48, "错误"},
        {"end before start, day", {2024, 3, 5}, {2024, 3, 4}, 4, order, 48, "错误"},
        {"31 days by day", {2024, 2, 4}, {2024, 3, 6}, 4, dayRange, 48, "错误"},
        {"30 days by day", {2024, 2, 5}, {2024, 3, 6}, 4, nullptr, 0, ""},
        {"31 days by month", {2024, 2, 4}, {2024, 3, 6}, 2, nullptr, 0, ""},
        {"one day by week", {2024, 3, 5}, {2024, 3, 5}, 3, nullptr, 0, ""},
        {"nothing found", {2024, 3, 6}, {2024, 3, 6}, 2, "无查询结果。", 64, "提示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_script.clear();
        auto w = Open("frmAnalAccept");
        Search(*w, c.begin, c.end, c.period);
        if (!c.message) {
            EXPECT_TRUE(m_script.calls().empty());
            EXPECT_EQ(w->m_clsSpread->MaxRows(), 2);
            continue;
        }
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(m_script.calls()[0].style, c.style);
        EXPECT_EQ(m_script.calls()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(w->m_clsSpread->MaxRows(), 0);
        EXPECT_TRUE(w->mscRecieve->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The day-range refusal sends the focus to the start date; the order
    // refusal leaves it where it was.
    auto shown = Open("frmAnalAccept");
    shown->show();
    QApplication::setActiveWindow(shown.get());
    shown->fpList->setFocus();
    auto focusIn = [](QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    };
    Search(*shown, QDate(2024, 3, 5), QDate(2024, 3, 4), 4);
    EXPECT_TRUE(focusIn(shown->fpList));
    Search(*shown, QDate(2024, 2, 4), QDate(2024, 3, 6), 4);
    EXPECT_TRUE(focusIn(shown->dtpBegin->widget()));

    m_script.clear();
    auto w = Open("frmAnalAccept");
    w->cboType->setListIndex(-1);
    w->cmdSearch_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选择查询条件。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
}

TEST_F(Analysis, ASearchWithoutResultsOrWithAFailedQueryKeepsTheTable) {
    Order("2024-03-05 08:00:00", "保养");
    auto w = Open("frmAnalAccept");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    ASSERT_EQ(w->m_clsSpread->MaxRows(), 2);
    const auto bars = Bars(*w->mscRecieve);

    Search(*w, QDate(2023, 3, 1), QDate(2023, 3, 31), 2);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("无查询结果。"));

    // The dictionary cannot be read: the database object reports it, the
    // search ends with the table as it was.
    m_script.clear();
    s_db->guard().Unreadable(QStringLiteral("the repair types' table is renamed away to make the query fail"));
    ASSERT_EQ(s_db->exec(QStringLiteral("Alter Table tb_sys_RepaType Rename To tb_sys_RepaTypeOff")), 0);
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 0);
    s_db->exec(QStringLiteral("Alter Table tb_sys_RepaTypeOff Rename To tb_sys_RepaType"));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(Labels(*w), List({"2024年3月", "数量合计"}));
    EXPECT_EQ(Bars(*w->mscRecieve), bars);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Analysis, ColumnLabelsOfTheRowChart) {
    struct Case {
        double v, total;
        const char* label;
    };
    const Case cases[] = {
        {12, 34, "保养共12 占35.29%"},
        {22, 34, "保养共22 占64.71%"},
        {0, 34, "保养共0 占0%"},
        {1, 800, "保养共1 占0.12%"},     // 0.125: the half goes to the even digit
        {3, 800, "保养共3 占0.38%"},     // 0.375
        {5, 20, "保养共5 占25%"},
        {0, 0, "保养共0 占0%"},          // a row total of 0 counts as 1
        {1234.5, 2469, "保养共1234.5 占50%"},
        // An amount in its shortest form as well.
        {122.2, 244.4, "保养共122.2 占50%"},
        {193479, 386958, "保养共193479 占50%"},
        {0.5, 1, "保养共0.5 占50%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmAnalysis::ChartColumnLabel(QStringLiteral("保养"), c.v, c.total), QString::fromUtf8(c.label))
            << c.v << "/" << c.total;
}

TEST_F(Analysis, RowChartAfterASearchAndOnClicks) {
    for (int i = 0; i < 12; ++i) Order("2024-03-05 08:00:00", "保养");
    for (int i = 0; i < 22; ++i) Order("2024-04-05 08:00:00", "事故");
    auto w = Open("frmAnalAccept");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 4, 30), 2);
    EXPECT_TRUE(w->mscRecieve->isVisibleTo(w.get()));
    EXPECT_TRUE(w->MSChart1->isHidden());
    EXPECT_EQ(w->mscRecieve->chartType(), MSChart::Bar2d);
    EXPECT_EQ(w->mscRecieve->LegendEntries().size(), 4);
    EXPECT_EQ(w->mscRecieve->RowLabels(), List({"维修类型"}));
    using Bar = std::pair<QString, double>;
    const std::vector<Bar> march{{QStringLiteral("一般维修共0 占0%"), 0}, {QStringLiteral("保养共12 占100%"), 12},
                                 {QStringLiteral("事故共0 占0%"), 0}, {QStringLiteral("未明共0 占0%"), 0}};
    EXPECT_EQ(Bars(*w->mscRecieve), march);

    emit w->m_clsSpread->Click(2, 0);   // the header row: nothing
    EXPECT_EQ(Bars(*w->mscRecieve), march);

    emit w->m_clsSpread->Click(1, 3);   // the totals row: shares of the grand total
    const std::vector<Bar> totals{{QStringLiteral("一般维修共0 占0%"), 0}, {QStringLiteral("保养共12 占35.29%"), 12},
                                  {QStringLiteral("事故共22 占64.71%"), 22}, {QStringLiteral("未明共0 占0%"), 0}};
    EXPECT_EQ(Bars(*w->mscRecieve), totals);

    // Pie, then bars: the same row, the legend stays on.
    w->optReportType[1]->setValue(true);
    w->optReportType_Click(1);
    EXPECT_EQ(w->mscRecieve->chartType(), MSChart::Pie2d);
    auto* pie = qobject_cast<QPieSeries*>(w->mscRecieve->chart()->series().value(0));
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->count(), 4);
    EXPECT_EQ(pie->slices()[2]->label(), QStringLiteral("事故共22 占64.71%"));
    EXPECT_EQ(pie->slices()[2]->value(), 22);
    w->optReportType[0]->setValue(true);
    w->optReportType_Click(0);
    EXPECT_EQ(Bars(*w->mscRecieve), totals);
    EXPECT_EQ(w->mscRecieve->LegendEntries().size(), 4);

    // The keys move the chart with the row: Down from March shows April.
    ASSERT_EQ(w->m_clsSpread->NowRow(), 1);
    QTest::keyClick(w->m_clsSpread->spdMain(), Qt::Key_Down);
    const std::vector<Bar> april{{QStringLiteral("一般维修共0 占0%"), 0}, {QStringLiteral("保养共0 占0%"), 0},
                                 {QStringLiteral("事故共22 占100%"), 22}, {QStringLiteral("未明共0 占0%"), 0}};
    EXPECT_EQ(Bars(*w->mscRecieve), april);
}

TEST_F(Analysis, TrendChartHasALinePerColumnAndAPointPerPeriod) {
    Order("2024-01-05 08:00:00", "保养");
    Order("2024-02-05 08:00:00", "保养");
    Order("2024-02-06 08:00:00", "事故");
    Order("2024-03-05 08:00:00", nullptr);
    s_db->exec(QStringLiteral("Delete From tb_sys_RepaType Where ID=1"));
    auto w = Open("frmAnalAccept");

    // Before any search the trend chart is there, and empty.
    w->optReportType_Click(2);
    EXPECT_TRUE(w->MSChart1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->mscRecieve->isHidden());
    EXPECT_EQ(w->MSChart1->chart()->series().size(), 0);

    Search(*w, QDate(2024, 1, 1), QDate(2024, 3, 31), 2);
    EXPECT_TRUE(w->MSChart1->isHidden());
    w->optReportType[2]->setValue(true);
    w->optReportType_Click(2);
    EXPECT_TRUE(w->MSChart1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->mscRecieve->isHidden());
    EXPECT_EQ(w->MSChart1->chartType(), MSChart::Line2d);
    EXPECT_EQ(w->MSChart1->RowLabels(), List({"2024年1月", "2024年2月", "2024年3月"}));
    const auto series = w->MSChart1->chart()->series();
    ASSERT_EQ(series.size(), 4);
    const QStringList names = List({"保养", "事故", "未明", "合计"});
    const double values[4][3] = {{1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 1}};
    for (int j = 0; j < 4; ++j) {
        auto* line = qobject_cast<QLineSeries*>(series[j]);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->name(), names[j]);
        ASSERT_EQ(line->count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(line->at(i).y(), values[j][i]) << j << "," << i;
    }
    // A row click while the trend is shown fills the hidden row chart only.
    emit w->m_clsSpread->Click(1, 2);
    EXPECT_TRUE(w->mscRecieve->isHidden());
    EXPECT_EQ(Bars(*w->mscRecieve)[1].second, 1);
}

// One period only: each line is a single point, drawn as a point in its
// own colour, and the legend names the lines though no other chart was
// shown before.
TEST_F(Analysis, ATrendOfOnePeriodDrawsItsPointsAndLegend) {
    Order("2024-03-05 08:00:00", "保养");
    Order("2024-03-06 08:00:00", "保养");
    const auto window = shell::OpenWindowForRender(QStringLiteral("frmAnalAccept"), QString());
    auto* w = dynamic_cast<frmAnalysis*>(window.get());
    ASSERT_TRUE(w);
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    w->optReportType[2]->setValue(true);
    w->optReportType_Click(2);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MSChart& chart = *w->MSChart1;
    ASSERT_EQ(chart.RowLabels(), List({"2024年3月"}));
    EXPECT_EQ(chart.LegendEntries().size(), chart.ColumnCount());
    auto* total = qobject_cast<QLineSeries*>(chart.chart()->series().value(chart.ColumnCount() - 1));
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->pointsVisible());
    // The 合计 point (2 orders) drawn inside the plot in the line's colour.
    const QImage image = chart.grab().toImage();
    const QRect plot = chart.chart()->plotArea().toAlignedRect().intersected(image.rect());
    int coloured = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) coloured += image.pixelColor(x, y).rgb() == total->color().rgb();
    EXPECT_GT(coloured, 4);
}

// Audited transfers issue from their depot: the issue analysis counts them
// in the column it offers for them.
TEST_F(Analysis, TheIssueAnalysisCountsTransfersInTheirColumn) {
    BillsAsTheAnalysesReadThem();
    s_db->exec(QStringLiteral("Insert Into tb_Bill_Move (ID,intTranType,intBillType,strSeqWater,dtmBillDate,intState) "
                              "Values (900,6,5,'DB2024030001','2024-03-08',2), (901,6,5,'DB2024030002','2024-03-09',1)"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_MoveList (lngBillId,lngSerial,dblAmount,curPrice,curSum) "
                              "Values (900,1,3,7.59,22.77), (901,1,1,5,5)"));
    auto w = Open("frmAnalPartOut");
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    const QStringList heads = Row(*w, 0);
    const int transfer = int(heads.indexOf(QStringLiteral("库房调拨")));
    ASSERT_GT(transfer, 0) << heads.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(w->m_clsSpread->GetDouble(1, transfer + 1), 22.77);   // the unaudited one not
    s_db->exec(QStringLiteral("Delete From tb_Bill_MoveList Where lngBillId In (900,901)"));
    s_db->exec(QStringLiteral("Delete From tb_Bill_Move Where ID In (900,901)"));
}

// Qt's legend dropped the entries that did not fit one column (未明 among
// them); ours shows them all, whole and in their colours, beside the plot.
TEST_F(Analysis, TheLegendShowsEveryCategoryWhole) {
    for (int categories : {16, 30}) {
        SCOPED_TRACE(categories);
        // The added types and 未明.
        s_db->exec(QStringLiteral("Delete From tb_sys_RepaType"));
        for (int i = 0; i < categories - 1; ++i)
            s_db->exec(QStringLiteral("Insert Into tb_sys_RepaType (strCode,strType) Values ('X',?)"),
                       {qv::Variant(QStringLiteral("类型%1").arg(i))});
        s_db->exec(QStringLiteral("Delete From tb_Work_Main"));
        for (int i = 0; i < 5; ++i) Order("2024-03-05 08:00:00", "类型0");
        Order("2024-03-05 08:00:00", nullptr);
        const auto window = shell::OpenWindowForRender(QStringLiteral("frmAnalAccept"), QString());
        auto* w = dynamic_cast<frmAnalysis*>(window.get());
        ASSERT_TRUE(w);
        Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
        ASSERT_EQ(w->mscRecieve->ColumnCount(), categories);
        ASSERT_EQ(w->mscRecieve->ColumnLabels().last(), QStringLiteral("未明共1 占16.67%"));

        for (int kind : {0, 1, 2}) {
            SCOPED_TRACE(kind);
            w->optReportType[kind]->setValue(true);
            w->optReportType_Click(kind);
            // The chart lays itself out, and drops the former chart's axes, at
            // the next turns of the event loop.
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            MSChart* chart = kind == 2 ? w->MSChart1 : w->mscRecieve;
            ASSERT_TRUE(chart->ShowLegend());
            const QStringList labels = chart->ColumnLabels();
            const auto& entries = chart->LegendEntries();
            ASSERT_EQ(entries.size(), kind == 2 ? categories + 1 : categories);   // the trend adds 合计
            const QImage image = chart->grab().toImage();
            const QFontMetrics fm(chart->chart()->legend()->font());
            const QRectF plot = chart->chart()->plotArea();
            EXPECT_GT(plot.width(), chart->width() / 3);
            EXPECT_GT(plot.height(), chart->height() / 3);
            for (int k = 0; k < entries.size(); ++k) {
                const auto& e = entries[k];
                SCOPED_TRACE(e.label.toStdString());
                EXPECT_EQ(e.label, labels[k]);
                EXPECT_TRUE(QRectF(image.rect()).contains(e.text));
                EXPECT_GE(e.text.width(), fm.horizontalAdvance(e.label));
                EXPECT_GE(e.text.height(), fm.height());
                EXPECT_FALSE(e.text.intersects(plot));
                for (int other = k + 1; other < entries.size(); ++other)
                    EXPECT_FALSE(e.text.united(e.marker).intersects(entries[other].text.united(entries[other].marker)));
                // Every series its own colour (the theme's five came round again).
                for (int other = k + 1; other < entries.size(); ++other)
                    EXPECT_NE(e.colour.rgb(), entries[other].colour.rgb()) << entries[other].label.toStdString();
                // Drawn: the marker in the entry's colour and ink in the text's box.
                EXPECT_EQ(image.pixelColor(e.marker.center().toPoint()).rgb(), e.colour.rgb());
                const QRect text = e.text.toAlignedRect().intersected(image.rect());
                int ink = 0;
                for (int y = text.top(); y <= text.bottom(); ++y)
                    for (int x = text.left(); x <= text.right(); ++x) ink += qGray(image.pixel(x, y)) < 128;
                EXPECT_GT(ink, 10);
            }
        }
    }
}

// An analysis of 200 items: the legend keeps to its part of the chart, so
// the bars keep the rest and show; the items it has no room for are added
// up as 其他, the chart's total the table's.
TEST_F(Analysis, AChartOfManyItemsShowsItsBars) {
    const int categories = 200;
    s_db->exec(QStringLiteral("Delete From tb_sys_RepaType"));
    for (int i = 0; i < categories - 1; ++i)
        s_db->exec(QStringLiteral("Insert Into tb_sys_RepaType (strCode,strType) Values ('X',?)"),
                   {qv::Variant(QStringLiteral("维修项目类型%1").arg(i))});
    s_db->exec(QStringLiteral("Delete From tb_Work_Main"));
    for (int i = 0; i < 6; ++i) Order("2024-03-05 08:00:00", "维修项目类型0");
    for (int i = 0; i < 3; ++i) Order("2024-03-06 08:00:00", "维修项目类型7");
    for (int i = 1; i < 40; ++i) {
        const QByteArray type = QStringLiteral("维修项目类型%1").arg(i).toUtf8();
        Order("2024-03-07 08:00:00", type.constData());
    }
    const auto window = shell::OpenWindowForRender(QStringLiteral("frmAnalAccept"), QString());
    auto* w = dynamic_cast<frmAnalysis*>(window.get());
    ASSERT_TRUE(w);
    Search(*w, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    ASSERT_GE(w->mscRecieve->ColumnCount(), categories - 1);
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        w->optReportType[kind]->setValue(true);
        w->optReportType_Click(kind);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MSChart& chart = *w->mscRecieve;
        const auto& entries = chart.LegendEntries();
        ASSERT_GT(entries.size(), 2);
        ASSERT_LT(entries.size(), categories);
        EXPECT_EQ(entries.last().label, QStringLiteral("其他"));
        EXPECT_TRUE(entries.first().label.startsWith(QStringLiteral("维修项目类型0"))) << entries.first().label.toStdString();
        const QRectF plot = chart.chart()->plotArea();
        EXPECT_GE(plot.width(), chart.width() / 4);
        for (const auto& e : entries) EXPECT_FALSE(e.text.intersects(plot)) << e.label.toStdString();
        if (kind == 0) {
            double sum = 0;
            for (const auto& [label, value] : Bars(chart)) sum += value;
            EXPECT_EQ(sum, 48);
            // The largest item's bar is drawn in its colour inside the plot.
            const QImage image = chart.grab().toImage();
            const QRect inside = plot.toAlignedRect().intersected(image.rect());
            int coloured = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    coloured += image.pixelColor(x, y).rgb() == entries.first().colour.rgb();
            EXPECT_GT(coloured, 20);
        }
    }
}

TEST_F(Analysis, PrintsTheTableOnLandscapeReportPaper) {
    struct Case {
        const char* name;
        const char* title;
    };
    for (const Case& c : {Case{"frmAnalAccept", "接车业务统计报表"}, Case{"frmAnalPartIn", "配件入库分析报表"},
                          Case{"frmAnalPartOut", "配件出库分析报表"}, Case{"frmAnalRepair", "维修业务统计报表"}}) {
        SCOPED_TRACE(c.name);
        auto w = Open(c.name);
        const QString header = w->fpList->PrintHeader();
        EXPECT_TRUE(header.contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(header.contains(QStringLiteral("黑体")));
        EXPECT_TRUE(header.contains(QStringLiteral("统计类型： ") + w->cboType->Text()));
        const QString footer = w->fpList->PrintFooter();
        EXPECT_TRUE(footer.contains(QStringLiteral("报表打印日期：2024-06-15")));
        EXPECT_TRUE(footer.contains(QStringLiteral("打印人：系统管理员")));
        EXPECT_EQ(w->m_clsSpread->TopMargin(), 2);
        EXPECT_EQ(w->m_clsSpread->LeftMargin(), 2);

        bool previewed = false;
        QTimer::singleShot(0, [&previewed] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                previewed = qobject_cast<frmSpdPreview*>(modal) != nullptr;
                modal->close();
            }
        });
        w->cmdPreview_Click();
        EXPECT_TRUE(previewed);
        EXPECT_EQ(w->m_clsSpread->PrintJob().pageLayout().orientation(), QPageLayout::Landscape);
    }
}

// The printed 统计类型 line keeps off the table's top rule: on the page the
// preview prepares, drawn at 288 dots to the inch, blank paper lies
// between the line's lowest ink and the rule.
TEST_F(Analysis, ThePrintedCategoryLineKeepsOffTheTablesTopRule) {
    Dictionary(QStringLiteral("tb_dict_abort"), QStringLiteral("strAbort"), {"发动机异响"});
    s_db->exec(QStringLiteral("Insert Into tb_Work_Item (strAbort,dtmFinsTime) Values ('发动机异响','2024-06-10 10:00:00')"));
    auto w = Open("frmAnalRepair");
    Search(*w, QDate(2024, 6, 1), QDate(2024, 6, 30), 2);
    ASSERT_EQ(w->m_clsSpread->MaxRows(), 2);
    qv::test::PdfJob(w->m_clsSpread->PrintJob());
    ASSERT_TRUE(qv::test::PreviewShows(w->m_clsSpread, [&] { w->cmdPreview_Click(); }));
    grid::SpreadPages& pages = grid::SpreadPages::Of(*w->fpList);
    pages.refresh();
    ASSERT_TRUE(qv::test::PageText(pages).contains(QStringLiteral("统计类型： 故障描述")));

    constexpr double TwipsPerDot = 5;
    QImage paper((pages.paperSize() / TwipsPerDot).toSize(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.scale(1 / TwipsPerDot, 1 / TwipsPerDot);
    pages.drawPage(painter, 1);
    painter.end();
    const QRectF table = pages.sheetPages().gridArea();
    const int left = int(table.left() / TwipsPerDot) + 4, right = int(table.right() / TwipsPerDot) - 4;
    auto inkIn = [&](int y) {
        for (int x = left; x <= right; ++x)
            if (qGray(paper.pixel(x, y)) < 160) return true;
        return false;
    };
    // The rule: the first row of ink across the table's width from a line
    // above the table's top down.
    const int from = int(table.top() / TwipsPerDot) - 40;
    int rule = -1;
    for (int y = from; y < paper.height() && rule < 0; ++y)
        if (qGray(paper.pixel(left, y)) < 160 && qGray(paper.pixel(left + 40, y)) < 160) rule = y;
    ASSERT_GT(rule, from);
    int line = rule - 1;
    while (line > from && !inkIn(line)) --line;
    ASSERT_GT(line, from);   // the 统计类型 line's lowest ink
    EXPECT_GE(rule - line, 6) << "rule " << rule << " line " << line;
}

TEST_F(Analysis, TheDispatcherOpensOneChildPerMember) {
    SetMain(QStringLiteral("bIsHavRight=0"));
    auto main = std::make_unique<shell::frmMDI>();
    main->show();
    for (int i = 0; i < 2; ++i) {
        shell::gfrmCommon()->ActiveForm(QStringLiteral("frmAnalRepair"));
        shell::gfrmCommon()->ActiveForm(QStringLiteral("frmAnalPartOut"));
    }
    QApplication::processEvents();
    // The one in front opens maximised (the workspace shows one maximised child at a time).
    ASSERT_TRUE(main->Workspace()->activeSubWindow());
    EXPECT_TRUE(main->Workspace()->activeSubWindow()->isMaximized());
    QStringList names;
    for (QMdiSubWindow* sub : main->Workspace()->subWindowList()) names << sub->widget()->objectName();
    names.sort();
    EXPECT_EQ(names, List({"frmAnalPartOut", "frmAnalRepair"}));
    for (QMdiSubWindow* sub : main->Workspace()->subWindowList()) delete sub;
}

// Alt+Q, Alt+P and Alt+C are also menu titles of the main window (配件管理(&P),
// 客户服务(&C)): with the focus in the analysis its own buttons take them.
TEST_F(Analysis, AccessKeysReachTheButtonsBeforeTheMenus) {
    SetMain(QStringLiteral("bIsHavRight=0"));
    auto main = std::make_unique<shell::frmMDI>();
    main->show();
    QApplication::setActiveWindow(main.get());
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmAnalAccept"));
    QApplication::processEvents();
    ASSERT_EQ(main->Workspace()->subWindowList().size(), 1);
    auto* w = qobject_cast<frmAnalysis*>(main->Workspace()->subWindowList()[0]->widget());
    ASSERT_TRUE(w);
    w->fpList->setFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && w->isAncestorOf(focus));

    QTest::keyClick(focus, Qt::Key_Q, Qt::AltModifier);   // a search: nothing found today
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("无查询结果。"));
    QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(main->Workspace()->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Analysis, WindowsRenderAsTheyOpen) {
    for (const auto& member : reports::AnalysisMembers()) {
        SCOPED_TRACE(member.name);
        const auto window = shell::OpenWindowForRender(QString::fromLatin1(member.name), QString());
        auto* w = dynamic_cast<frmAnalysis*>(window.get());
        ASSERT_TRUE(w);
        const QImage image = window->grab().toImage();
        EXPECT_GT(image.width(), 600);
        // The title is drawn: its place in the picture is not one colour.
        const QRect title = w->lblTitle->geometry().intersected(image.rect());
        ASSERT_FALSE(title.isEmpty());
        QSet<QRgb> colours;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 4);
        // The button bar sits at the bottom, above the window's lower edge.
        EXPECT_LT(w->Frame3->geometry().bottom(), w->height());
        EXPECT_GT(w->Frame3->y(), w->fpList->geometry().bottom());
    }
}

} // namespace
