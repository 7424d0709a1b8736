// Windows over a main window of 1280 pixels open showing every column of
// their grids whole (wider than drawn where the main window has room, the
// columns sharing the room by their texts where it has not, the headings
// of a cross table of many columns wrapping), their texts and captions
// whole, their rows as high as their text.

#include "tests/shell/AppFixture.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/ColumnFit.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryBase.h"
#include "platform/ui/Twips.h"
#include "reports/ReportMembers.h"
#include "reports/frmAnalysis.h"
#include "reports/frmReport.h"
#include "reports/frmStockAlarn.h"
#include "shell/frmMDI.h"
#include "shell/frmSystemConfig.h"
#include "shell/frmUserRight.h"
#include "tests/print/FixtureSheet.h"
#include "workshop/frmAccept.h"
#include "workshop/frmValue.h"

#include <QApplication>
#include <QDate>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTreeWidget>
#include <functional>
#include <cmath>
#include <memory>

namespace {

using qv::test::AppTest;

class WindowColumns : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        s_db->exec(QStringLiteral("Delete From tb_Part_StorStru"));
        s_db->exec(QStringLiteral("Delete From tb_dict_part"));
        // A part of a long model below its minimum, another above its
        // maximum; both with a remark longer than its column is drawn.
        for (int id : {1, 2})
            s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName, strProducer, strMake, strModel, "
                                      "strRemark) Values (?, ?, '前刹车片总成', '广州', '东风日产', "
                                      "'奇骏 2.5L CVT 四驱至尊版XLT', '原厂件，需核对车架号后订货，保修十二个月')"),
                       {qv::Variant(id), qv::Variant(QStringLiteral("P%1").arg(id))});
        // Stock of part-pieces, with no ledger month behind it: the widest
        // figures the alarm list shows.
        s_db->execBreaking({QStringLiteral("库存数量不是整数"), QStringLiteral("库存数量与当前月度帐不符")},
                           QStringLiteral("Insert Into tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft, lngMinStor, "
                                          "lngMaxStor) Values (1, 1, 1.5, 20, 100), (2, 1, 1234.5, 20, 100)"));
        // A workshop of twelve repair types, an order of each in every quarter
        // of 2024: the reception analysis shows fourteen columns beside its periods.
        for (const char* table : {"tb_Financy_Sett", "tb_financy_pay", "tb_Work_Item", "tb_Work_Main"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        s_db->exec(QStringLiteral("Delete From tb_sys_RepaType Where ID>1"));
        const char* const types[] = {"一般维修", "保养", "事故维修", "钣金喷漆", "索赔维修", "返修",
                                     "快修", "首次保养", "美容装潢", "轮胎服务", "空调维修", "电路检修"};
        for (const char* type : types) {
            if (QString::fromUtf8(type) != QStringLiteral("一般维修"))
                s_db->exec(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('X', ?)"),
                           {qv::Variant(QString::fromUtf8(type))});
            for (const char* day : {"2024-02-10 09:00:00", "2024-05-10 09:00:00", "2024-08-10 09:00:00",
                                    "2024-11-10 09:00:00"})
                s_db->exec(QStringLiteral("Insert Into tb_Work_Main (dtmAccept, strRepaType, strMake) Values (?, ?, '通用')"),
                           {qv::Variant(QString::fromLatin1(day)), qv::Variant(QString::fromUtf8(type))});
        }
        // An order in repair of a company's long model, its estimate, its
        // settlement and its payment, for the pick lists: each with a date
        // and time and a name wider than its column is drawn.
        for (const char* table : {"tb_value_Main", "tb_Financy_Sett", "tb_financy_pay"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        const QString custom = QStringLiteral("广州市恒通汽车维修服务有限公司");
        s_db->exec(QStringLiteral("Insert Into tb_Work_Main (strWorkNumb, intStatus, strRepaType, strLicense, strCustom, "
                                  "strModel, strColor, dtmAccept, strAccepter) Values ('RO2015010031', 20, '一般维修', "
                                  "'粤A12345', ?, '奇骏 2.5L CVT 四驱至尊版XLT', '珍珠白', '2015-01-03 19:06:41', '张三')"),
                   {qv::Variant(custom)});
        s_db->exec(QStringLiteral("Insert Into tb_value_Main (strValuNumb, strRepaType, strLicense, strCustom, strColor, "
                                  "dtmValueDate, strUser) Values ('GJ2024120031', '一般维修', '粤A12345', ?, '珍珠白', "
                                  "'2024-12-31', '系统管理员')"),
                   {qv::Variant(custom)});
        // The order stays in repair beside its settlement: both pick lists
        // show it.
        s_db->execBreaking({QStringLiteral("未结算委托书有结算单")},
                           QStringLiteral("Insert Into tb_Financy_Sett (work_Main_ID, strSettNumb, strSettType, dtmSettTime, "
                                          "strCustom, strUser, dblSettSum, dblPayed, dblWillPay) Select Max(ID), "
                                          "'JS2015010001', '普通结算', '2015-01-03 19:06:41', ?, '系统管理员', 12345.67, 0, "
                                          "12345.67 From tb_Work_Main"),
                           {qv::Variant(custom)});
        s_db->exec(QStringLiteral("Insert Into tb_financy_pay (strPayNumb, dtmPayTime, curPaySum, strPayWay, strInvoice, "
                                  "strUser, strCustom) Values ('SK2015010001', '2015-01-03 19:06:41', 12345.67, "
                                  "'人民币', 'FP20150103', '系统管理员', ?)"),
                   {qv::Variant(custom)});
        // A workshop of 25 fault types, a labour line of each and one of a
        // fault it does not list finished in December 2024: the repair
        // analysis shows 28 columns, headings of 2 to 18 characters.
        s_db->exec(QStringLiteral("Delete From tb_dict_abort"));
        const char* const faults[] = {"发动机异响", "发动机抖动", "怠速不稳", "启动困难", "加速无力", "冒黑烟",
                                      "烧机油", "水温过高", "刹车跑偏", "刹车异响", "方向盘抖动", "跑偏",
                                      "轮胎异常磨损", "底盘异响", "变速箱换挡冲击", "离合器打滑", "空调不制冷",
                                      "空调异味", "电瓶亏电", "灯光不亮", "仪表故障灯亮", "中控锁失灵",
                                      "车窗升降异常", "漏油", "自动变速器高速挡位偶发性打滑伴随异响"};
        for (const char* fault : faults) {
            s_db->exec(QStringLiteral("Insert Into tb_dict_abort (strCode, strAbort) Values ('X', ?)"),
                       {qv::Variant(QString::fromUtf8(fault))});
            s_db->exec(QStringLiteral("Insert Into tb_Work_Item (strAbort, dtmFinsTime) Values (?, '2024-12-10 10:00:00')"),
                       {qv::Variant(QString::fromUtf8(fault))});
        }
        s_db->exec(QStringLiteral("Insert Into tb_Work_Item (strAbort, dtmFinsTime) Values ('排气管异响', "
                                  "'2024-12-11 10:00:00')"));
    }
};

// An analysis searched over the range by the period (0 年 … 4 日).
std::function<void(QWidget&)> AnalysisSearch(QDate begin, QDate end, int period) {
    return [=](QWidget& w) {
        auto& analysis = static_cast<reports::frmAnalysis&>(w);
        analysis.dtpBegin->setValue(begin);
        analysis.dtpEnd->setValue(end);
        analysis.optDatePart[std::size_t(period)]->setValue(true);
        analysis.cmdSearch_Click();
    };
}

TEST_F(WindowColumns, OpenShowingEveryColumnWholeAndRowsAsHighAsTheirText) {
    shell::frmMDI main;
    main.resize(1280, 990);
    main.show();
    QApplication::processEvents();
    const struct {
        const char* name;
        std::function<void(QWidget&)> open;   // after the window is shown
        bool child = false;                   // a business window in the workspace
    } windows[] = {
        {"frmUserRight",
         [](QWidget& w) {
             auto& rights = static_cast<shell::frmUserRight&>(w);
             rights.tvwUser_NodeClick(rights.UserNode(1));
         }},
        {"frmStockAlarn", {}},
        {"frmStockAlarn",
         [](QWidget& w) {
             auto& alarm = static_cast<frmStockAlarn&>(w);
             alarm.tabMain->setSelectedTab(2);
             alarm.tabMain_TabPressed();
         }},
        {"frmSetup", {}},
        {"frmSetupMake", {}},
        {"frmListDict", {}, true},   // 配件信息维护: its columns drawn wider than the workspace
        // The pick lists: drawn narrower than their dates and names.
        {"frmQryValue", {}},
        {"frmQrySett", {}},
        {"frmQryWorkMain", {}},
        {"frmQryPay", {}},
        // 2024 by quarter: "2024年第1季" to 合计.
        {"frmAnalAccept", AnalysisSearch(QDate(2024, 1, 1), QDate(2024, 12, 31), 1), true},
        // December 2024 by 故障描述: 25 types, 未明 and 合计 in 28 columns.
        {"frmAnalRepair", AnalysisSearch(QDate(2024, 12, 1), QDate(2024, 12, 31), 2), true},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const bool make = name == QStringLiteral("frmSetupMake");
        std::unique_ptr<QWidget> owned(
            common::CreateRegisteredWindow(make ? QStringLiteral("frmSetup") : name, c.child ? nullptr : &main));
        ASSERT_TRUE(owned);
        QWidget* w = owned.get();
        // 仓库设置 and 车辆品牌设置, whose shipped rows say "系统默认".
        if (name == QStringLiteral("frmSetup")) w->setProperty("m_nSetupType", 8);
        if (make) w->setProperty("m_nSetupType", 1);
        if (name == QStringLiteral("frmListDict")) w->setProperty("DictEnum", 4);
        if (auto* pick = qobject_cast<frmQryBase*>(w)) pick->Form_Load();
        QWidget* frame = w;
        if (c.child) {
            frame = main.AddChild(owned.release());
            frame->show();
        } else {
            w->show();
        }
        // The window settles at its size (a child is laid out twice as the
        // workspace takes it) before it is used.
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
        if (c.open) c.open(*w);
        QApplication::processEvents();
        const QRect room = c.child ? main.Workspace()->viewport()->rect() : main.geometry();
        EXPECT_TRUE(room.contains(frame->geometry()))
            << frame->width() << "x" << frame->height() << " at " << frame->x() << "," << frame->y();
        int grids = 0;
        for (vaSpread* grid : w->findChildren<vaSpread*>()) {
            if (!grid->isVisibleTo(w)) continue;
            ++grids;
            EXPECT_LE(grid->ColumnsWidth(), grid->width());
            ASSERT_GE(grid->MaxRows(), 1);
            // Each text of a shown column whole in it, in the cell's font;
            // a heading its column cannot hold on one line wraps in the
            // taller header row, and one longer still shows its start,
            // whole in its tooltip, in a header row of three lines.
            const grid::SpreadPrintSheet cells(grid->model());
            const double headerPixels = qv::ui::TwipsToPixelsF(grid->RowHeight(0) * 20);
            bool headingCut = false;
            for (int col = 1; col <= grid->MaxCols(); ++col) {
                if (grid->model().colHidden(col) || grid->ColWidth(col) <= 0) continue;
                const double width = qv::ui::TwipsToPixelsF(vaSpread::ColWidthToTwips(grid->ColWidth(col)));
                for (int row = 0; row <= grid->MaxRows(); ++row) {
                    const qv::print::CellLook look = cells.cell(col, row);
                    const QFontMetricsF metrics(look.font);
                    if (row == 0 && metrics.horizontalAdvance(look.text) + 4 > width) {
                        SCOPED_TRACE(look.text.toStdString());
                        ASSERT_TRUE(look.multiLine);
                        EXPECT_GE(headerPixels, 2 * metrics.height());
                        // No taller than the three lines it shows, with a text's room above and below.
                        EXPECT_LE(headerPixels, 2 * metrics.lineSpacing() + metrics.height() + 4 + 1);
                        const double lines =
                            metrics.boundingRect(QRectF(0, 0, width - 4, 1e6), Qt::TextWordWrap, look.text).height();
                        const bool cut = lines + 4 > headerPixels + 0.5;
                        EXPECT_EQ(grid->CellToolTip(0, col), cut ? look.text : QString());
                        if (cut) {
                            EXPECT_GE(headerPixels, 3 * metrics.height());
                        }
                        headingCut = headingCut || cut;
                        continue;
                    }
                    EXPECT_LE(metrics.horizontalAdvance(look.text) + 4, width)
                        << look.text.toStdString() << " in column " << col;
                }
            }
            for (int row = headingCut ? 1 : 0; row <= grid->MaxRows(); ++row)
                EXPECT_GE(grid->RowHeight(row) + 0.5, grid->MaxTextRowHeight(row)) << "row " << row;
        }
        EXPECT_EQ(grids, 1);
        if (name == QStringLiteral("frmAnalRepair")) {
            EXPECT_EQ(static_cast<reports::frmAnalysis*>(w)->fpList->MaxCols(), 28);
        }
        if (c.child) delete frame;
    }
}

// 工单查询 as 业务接待 opens it, on every order: among them one whose
// owner is longer than the window can show, and 150 more. The list uses the
// room it has: no room left empty at its right, 入厂日期 and 车型 whole, the
// long owner from its start with its whole in the tooltip.
TEST_F(WindowColumns, APickListOfEveryOrderUsesTheRoomItHas) {
    const QString owner = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队附属快修站").repeated(2);
    gobjDataAccess->StartTrans();
    for (int i = 0; i < 150; ++i)
        s_db->exec(QStringLiteral("Insert Into tb_Work_Main (strWorkNumb, intStatus, strRepaType, strLicense, strCustom, "
                                  "strModel, strColor, dtmAccept, strAccepter) Values (?, 10, '一般维修', '粤A12345', ?, "
                                  "'奇骏 2.5L CVT 四驱至尊版XLT', '白', '2024-12-31 14:06:41', '张三')"),
                   {qv::Variant(QStringLiteral("RO20241200%1").arg(i, 2, 10, QLatin1Char('0'))),
                    qv::Variant(i == 149 ? owner : QStringLiteral("张三"))});
    gobjDataAccess->ExecuteTrans();
    shell::frmMDI main;
    main.resize(1280, 990);
    main.show();
    QApplication::processEvents();
    std::unique_ptr<QWidget> w(common::CreateRegisteredWindow(QStringLiteral("frmQryWorkMain"), nullptr));
    ASSERT_TRUE(w);
    static_cast<frmQryBase*>(w.get())->Form_Load();
    w->show();
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    vaSpread* grid = w->findChild<vaSpread*>();
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->MaxRows(), 150);
    EXPECT_LE(grid->ColumnsWidth(), grid->width());
    EXPECT_GE(grid->ColumnsWidth(), grid->width() - 30) << "room left empty";
    const grid::SpreadPrintSheet cells(grid->model());
    int ownerRow = 0;
    for (int row = 1; row <= grid->MaxRows(); ++row)
        if (cells.cell(6, row).text == owner) ownerRow = row;
    ASSERT_EQ(ownerRow, 1);
    for (int col : {2, 5, 7, 9}) {
        const double width = qv::ui::TwipsToPixelsF(vaSpread::ColWidthToTwips(grid->ColWidth(col)));
        for (int row : {1, 150}) {
            const qv::print::CellLook look = cells.cell(col, row);
            EXPECT_LE(QFontMetricsF(look.font).horizontalAdvance(look.text) + 4, width) << look.text.toStdString();
        }
    }
    EXPECT_EQ(grid->CellToolTip(ownerRow, 6), owner);
}

// The status strip's 报警 and a bank name longer than its box in the
// system settings can be read: the caption whole inside its label, the
// bank's name from its first character and whole in the tooltip.
TEST_F(WindowColumns, TheAlarmLabelAndALongBankNameRead) {
    const QString bank = QStringLiteral("中国工商银行股份有限公司北京朝阳支行");
    SetMain(QStringLiteral("strBank='") + bank + QStringLiteral("',blnIsNotice=1"));
    shell::frmMDI main;
    main.resize(1280, 990);
    main.show();
    main.Form_Load();
    QApplication::processEvents();
    ASSERT_TRUE(main.lblAlarn()->visible());
    QWidget* alarm = main.lblAlarn()->widget();
    auto* caption = alarm->findChild<QLabel*>(QStringLiteral("caption"));
    ASSERT_TRUE(caption);
    const QFontMetrics metrics = caption->fontMetrics();
    EXPECT_LE(caption->y() + (caption->height() + metrics.height()) / 2, alarm->height());
    EXPECT_LE(caption->x() + metrics.horizontalAdvance(caption->text()), alarm->width());

    std::unique_ptr<QWidget> config(common::CreateRegisteredWindow(QStringLiteral("frmSystemConfig"), &main));
    ASSERT_TRUE(config);
    config->show();
    QApplication::processEvents();
    auto* settings = dynamic_cast<shell::frmSystemConfig*>(config.get());
    ASSERT_TRUE(settings);
    auto* line = settings->txtBank->widget()->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), bank);
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_EQ(line->toolTip(), bank);
    EXPECT_GE(QFontInfo(line->font()).pixelSize(), 9);
}

// An owner of 40 characters in the header of 维修估价 and 业务接待 reads
// from its first character, whole in the tooltip, as the file gives it:
// also when the window shows it again (the same order opened twice).
TEST_F(WindowColumns, ALongOwnerShowsFromItsStartInTheHeaders) {
    const QString owner = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队");
    shell::frmMDI main;
    main.resize(1280, 990);
    main.show();
    QApplication::processEvents();
    workshop::frmValue value(&main);
    workshop::frmAccept accept(&main);
    const std::pair<const char*, qv::ctl::vkEntryProxy*> boxes[] = {{"frmValue", value.txtOwner},
                                                                    {"frmAccept", accept.txtOwner}};
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        box->widget()->window()->show();
        for (int shown = 1; shown <= 2; ++shown) {
            SCOPED_TRACE(shown);
            box->setText(owner);
            QApplication::processEvents();
            auto* line = box->widget()->findChild<QLineEdit*>();
            ASSERT_TRUE(line);
            EXPECT_EQ(line->text(), owner);
            EXPECT_EQ(line->cursorPosition(), 0);
            EXPECT_EQ(line->toolTip(), owner);
        }
    }
}

// A report maximised in the workspace, queried over the range.
std::function<void(QWidget&)> ReportQuery(const char* begin, const char* end) {
    return [=](QWidget& w) {
        auto& report = static_cast<reports::frmReport&>(w);
        report.dtpBegin->setValue(QString::fromLatin1(begin));
        report.dtpEnd->setValue(QString::fromLatin1(end));
        report.QueryReport();
        report.ReadAll();
    };
}

// A new estimate on the tab given, its parts and other costs filled in.
std::function<void(QWidget&)> EstimateTab(int tab) {
    return [=](QWidget& w) {
        auto& value = static_cast<workshop::frmValue&>(w);
        value.cmdNew_Click();
        clsSpread& parts = value.m_cSpdPart().clsSpread();
        parts.setMaxRows(2);
        const char* const part[2][9] = {{"P100", "机油滤清器", "大众", "速腾", "上海", "12", "个", "22.7", "272.40"},
                                        {"P200", "刹车片", "大众", "速腾", "广州", "2", "套", "12", "24.00"}};
        for (int row = 1; row <= 2; ++row)
            for (int col = 3; col <= 11; ++col) parts.SetText(row, col, QString::fromUtf8(part[row - 1][col - 3]));
        clsSpread& other = value.m_cSpdOther().clsSpread();
        other.setMaxRows(2);
        const char* const cost[2][3] = {{"Q01", "拖车费", "27.255"}, {"Q02", "洗车费", "15.50"}};
        for (int row = 1; row <= 2; ++row)
            for (int col = 3; col <= 5; ++col) other.SetText(row, col, QString::fromUtf8(cost[row - 1][col - 3]));
        value.tabMain->setSelectedTab(tab);
        int previous = 1;
        value.tabMain_TabPressed(previous);
    };
}

// Every text the grid paints in its view, where it lands (view pixels).
std::vector<qv::test::DrawnText> PaintedTexts(vaSpread& grid) {
    qv::test::TextRecorder device(grid.viewport()->size());
    grid.viewport()->render(&device);
    return device.texts();
}

// Windows with data grids over a main window of 1280 by 1024, on the
// program's rows and a customer and a part of 40 characters: a grid whose
// texts fit its width opens without a scroll bar across; no text, figure
// or word, is painted past the edge of its cell or of the grid's view; a
// text cut ends in "…" (its whole in the tooltip); and where the clerk
// makes a column wider than the grid, the figures beyond the edge are not
// painted cut: whole or out of view.
TEST_F(WindowColumns, NoTextIsCutAtTheEdgeOfItsCellOrGrid) {
    const QString custom = QStringLiteral("华东汽车运输集团有限公司").repeated(4).left(40);
    // The receipt is the line the statistics read alone: no price, header
    // sums, audit marks or ledger.
    for (const char* rule : {"单据审核标记不符", "单据明细金额不等于数量乘单价", "单据金额合计与明细不符", "已审核单据无明细",
                             "月度帐与已审核单据不符"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    for (const char* table : {"tb_Financy_Sett", "tb_financy_pay"})
        s_db->exec(QStringLiteral("Update ") + QLatin1String(table) + QStringLiteral(" Set strCustom=?"),
                   {qv::Variant(custom)});
    s_db->exec(QStringLiteral("Insert Into tb_Bill_In (intState, dtmBillDate) Values (2, '2015-01-10')"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, strPartCode, strPartName, strProdPlac, strMake, "
                              "strModel, dblAmount, curSum, curTaxSum) Select Max(ID), 'P1', ?, '广州', '东风日产', "
                              "'捷达', 12, 33199.45, 4315.93 From tb_Bill_In"),
               {qv::Variant(QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器及安装附件全套原厂正品配件"))});
    shell::frmMDI main;
    main.resize(1280, 1024);
    main.show();
    QApplication::processEvents();
    const struct {
        const char* name;
        std::function<void(QWidget&)> open;
        bool child = false;
    } windows[] = {
        {"frmQryPay", {}},
        {"frmQrySett", {}},
        {"frmRptWill", ReportQuery("2015-01-01", "2026-12-14"), true},
        {"frmRptSett", ReportQuery("2015-01-01", "2026-12-14"), true},
        {"frmRptPay", ReportQuery("2015-01-01", "2026-12-14"), true},
        {"frmRptCountIn", ReportQuery("2000-01-01", "2026-12-14"), true},
        {"frmValue", EstimateTab(2), true},
        {"frmValue", EstimateTab(3), true},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        std::unique_ptr<QWidget> owned(common::CreateRegisteredWindow(name, c.child ? nullptr : &main));
        ASSERT_TRUE(owned);
        QWidget* w = owned.get();
        if (auto* pick = qobject_cast<frmQryBase*>(w)) pick->Form_Load();
        QWidget* frame = w;
        if (c.child) {
            frame = main.AddChild(owned.release());
            frame->show();
        } else {
            w->show();
        }
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
        if (c.open) c.open(*w);
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
        int grids = 0;
        for (vaSpread* grid : w->findChildren<vaSpread*>()) {
            if (!grid->isVisibleTo(w)) continue;
            ++grids;
            SCOPED_TRACE(grid->objectName().toStdString());
            // Its columns fit the grid when their texts do, each column as
            // narrow as its texts allow.
            int needs = grid->ColumnsWidth();
            for (int col = 1; col <= grid->MaxCols(); ++col)
                if (!grid->model().colHidden(col) && grid->ColWidth(col) > 0)
                    needs += qv::ui::TwipsToPixels(int(vaSpread::ColWidthToTwips(grid::ColumnTextWidth(*grid, col)))) -
                             qv::ui::TwipsToPixels(int(vaSpread::ColWidthToTwips(grid->ColWidth(col))));
            if (needs <= grid->width()) {
                const QScrollBar* across = grid->horizontalScrollBar();
                EXPECT_EQ(across->maximum(), across->minimum())
                    << "a scroll bar across a grid its texts fit: " << grid->ColumnsWidth() << " of " << grid->width()
                    << ", view " << grid->viewport()->width();
            }
            // The clerk's wider column, as far as a figure stands at the edge.
            for (int wider = 0; wider < 2; ++wider) {
                SCOPED_TRACE(wider ? "a column made wider" : "as opened");
                const int view = grid->viewport()->width();
                for (const qv::test::DrawnText& t : PaintedTexts(*grid)) {
                    const double right = t.at.x() + QFontMetricsF(t.font).horizontalAdvance(t.text);
                    int col = -1, row = -1;
                    const QPoint at = grid->viewport()->mapTo(grid, QPoint(int(t.at.x()) + 1, int(t.at.y()) - 2));
                    ASSERT_TRUE(grid->GetCellFromScreenCoord(col, row, at.x(), at.y())) << t.text.toStdString();
                    int x = 0, y = 0, width = 0, height = 0;
                    ASSERT_TRUE(grid->GetCellPos(col, row, x, y, width, height));
                    const int cellRight =
                        grid->viewport()->mapFrom(grid, QPoint(qv::ui::TwipsToPixels(x + width), 0)).x();
                    SCOPED_TRACE(testing::Message() << "row " << row << " column " << col << ": "
                                                    << t.text.toStdString());
                    EXPECT_LE(right, std::min(cellRight, view) + 1.5) << "painted past the edge";
                    const QString whole = grid->CellToolTip(row, col);
                    if (!whole.isEmpty() && row > 0 && !grid->model().style(row, col).multiLine) {
                        EXPECT_TRUE(t.text.endsWith(QChar(0x2026)));
                    }
                }
                // A column wider than the grid: the next one's figures at the edge.
                if (wider == 0) {
                    int last = grid->MaxCols();
                    while (last > 1 && (grid->model().colHidden(last) || grid->ColWidth(last) <= 0)) --last;
                    int before = last - 1;
                    while (before > 1 && (grid->model().colHidden(before) || grid->ColWidth(before) <= 0)) --before;
                    // The last column half beyond the view's edge.
                    int x = 0, y = 0, width = 0, height = 0;
                    if (before < 1 || !grid->GetCellPos(last, 0, x, y, width, height)) break;
                    const int right = grid->viewport()->mapFrom(grid, QPoint(qv::ui::TwipsToPixels(x + width), 0)).x();
                    const int more = view + qv::ui::TwipsToPixels(width) / 2 - right;
                    if (more <= 0) break;
                    grid->setColWidth(before, grid->ColWidth(before) +
                                                  vaSpread::TwipsToColWidth(qv::ui::PixelsToTwips(more)));
                    QApplication::processEvents();
                }
            }
        }
        EXPECT_GE(grids, 1);
        if (c.child) delete frame;
    }
}

// Money and quantities stand at the right of their cells, digit under
// digit, on screen and on paper (the print reads the grid's own cells); the
// texts beside them at the left. Each window searched as the clerk does,
// on an audited bill in and one out (a sale) of December 2024 and the
// settlement and payment of the fixture.
TEST_F(WindowColumns, MoneyAndQuantitiesStandAtTheRight) {
    // The bills are the rows the windows read alone: no header sums, audit
    // marks, ledger or settlement of the sale.
    for (const char* rule : {"单据审核标记不符", "单据金额合计与明细不符", "已审核单据无明细", "月度帐与已审核单据不符",
                             "已审核销售单无销售结算"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_In (strSeqWater, intState, intTranType, dtmBillDate, strBuddName) "
                              "Values ('RK2024120001', 2, 1, '2024-12-10', '恒通配件')"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngSerial, strPartCode, strPartName, strMake, "
                              "strModel, curPrice, dblAmount, strUnit, curSum, curTaxSum) Select Max(ID), 1, 'P1', "
                              "'机油滤清器', '大众', '速腾', 22.7, 12, '个', 272.4, 35.41 From tb_Bill_In"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_Out (strSeqWater, intState, intTranType, dtmBillDate, strBuddName) "
                              "Values ('CK2024120001', 2, 2, '2024-12-10', '张三')"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_OutList (lngBillId, lngSerial, strPartCode, strPartName, strMake, "
                              "strModel, curCostPric, curPrice, dblAmount, strUnit, curSum) Select Max(ID), 1, 'P1', "
                              "'机油滤清器', '大众', '速腾', 22.7, 30, 2, '个', 60 From tb_Bill_Out"));
    shell::frmMDI main;
    main.resize(1280, 1024);
    main.show();
    QApplication::processEvents();
    // The columns that hold figures; every other shown column holds text.
    // An analysis's figures are every column but its first.
    const struct {
        const char* name;
        std::function<void(QWidget&)> open;
        std::vector<const char*> figures;
        bool child = true;
    } windows[] = {
        {"frmRptPartIn", ReportQuery("2024-12-01", "2024-12-31"), {"单价", "入库数", "金额"}},
        {"frmRptPartOut", ReportQuery("2024-12-01", "2024-12-31"), {"成本价", "领料价", "数量", "金额"}},
        {"frmRptPartSale", ReportQuery("2024-12-01", "2024-12-31"), {"成本价", "销售价", "数量"}},
        {"frmRptCountIn", ReportQuery("2024-12-01", "2024-12-31"), {"入库数量", "入库金额", "税额"}},
        {"frmRptSett", ReportQuery("2015-01-01", "2015-01-31"),
         {"工时费用", "工时管理费", "工时折扣", "辅料费用", "配件费用", "配件管理费", "配件折扣", "其他费用",
          "结算金额", "税额"}},
        {"frmAnalPartIn", AnalysisSearch(QDate(2024, 12, 1), QDate(2024, 12, 31), 2), {}},
        {"frmAnalPartOut", AnalysisSearch(QDate(2024, 12, 1), QDate(2024, 12, 31), 2), {}},
        {"frmAnalAccept", AnalysisSearch(QDate(2024, 1, 1), QDate(2024, 12, 31), 1), {}},
        {"frmQrySett", {}, {"结算金额"}, false},
        {"frmQryPay", {}, {"收款金额"}, false},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const bool analysis = name.startsWith(QLatin1String("frmAnal"));
        std::unique_ptr<QWidget> owned(common::CreateRegisteredWindow(name, c.child ? nullptr : &main));
        ASSERT_TRUE(owned);
        QWidget* w = owned.get();
        if (auto* pick = qobject_cast<frmQryBase*>(w)) pick->Form_Load();
        QWidget* frame = w;
        if (c.child) {
            frame = main.AddChild(owned.release());
            frame->show();
        } else {
            w->show();
        }
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
        if (c.open) c.open(*w);
        QApplication::processEvents();
        int grids = 0;
        for (vaSpread* grid : w->findChildren<vaSpread*>()) {
            if (!grid->isVisibleTo(w)) continue;
            ++grids;
            ASSERT_GE(grid->MaxRows(), 1);
            const grid::SpreadPrintSheet paper(grid->model());
            int found = 0;
            for (int col = 1; col <= grid->MaxCols(); ++col) {
                if (grid->model().colHidden(col) || grid->ColWidth(col) <= 0) continue;
                const QString heading = grid->model().displayText(0, col);
                bool figure = analysis && col > 1;
                for (const char* f : c.figures) figure = figure || heading == QString::fromUtf8(f);
                found += figure ? 1 : 0;
                for (int row = 1; row <= grid->MaxRows(); ++row) {
                    const bool right = grid->model().style(row, col).hAlign == grid::HAlignRight;
                    const bool printedRight = paper.cell(col, row).alignment & Qt::AlignRight;
                    EXPECT_EQ(right, figure) << heading.toStdString() << " row " << row << " on screen";
                    EXPECT_EQ(printedRight, figure) << heading.toStdString() << " row " << row << " on paper";
                }
            }
            EXPECT_EQ(found, analysis ? grid->MaxCols() - 1 : int(c.figures.size()));
        }
        EXPECT_EQ(grids, 1);
        if (c.child) delete frame;
    }
}

} // namespace
