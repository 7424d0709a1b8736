// The stock alarm list: the two limits as a table, each tab with its own
// rows only, a long list read in idle time, the printed page per tab, and
// the window as drawn.

#include "reports/frmStockAlarn.h"

#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "shell/RenderWindow.h"
#include "shell/frmMDI.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/FixtureSheet.h"
#include "tests/reports/ReportPages.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class StockAlarm : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        modMiniTools::SetToday(QDate(2005, 1, 31));
        s_db->exec(QStringLiteral("Delete From tb_Part_StorStru"));
        s_db->exec(QStringLiteral("Delete From tb_Part_IOS"));
        s_db->exec(QStringLiteral("Delete From tb_dict_part"));
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2005, intCurrMont=1 Where ID=1"));
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }
    // A part with its stock in 主仓库 and the month's ledger row it stands
    // at. A stock below nothing or of part of a piece is one the alarm must
    // still list.
    static void Row(int id, const char* code, double quantity, int minimum, int maximum) {
        QStringList breaks;
        if (quantity < 0) breaks << QStringLiteral("库存数量为负");
        if (quantity != static_cast<long long>(quantity)) breaks << QStringLiteral("库存数量不是整数");
        s_db->together(
            [&] {
                s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName) Values (?,?,'件')"),
                           {qv::Variant(id), qv::Variant(QLatin1String(code))});
                s_db->exec(QStringLiteral("Insert Into tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft, lngMinStor, "
                                          "lngMaxStor) Values (?,1,?,?,?)"),
                           {qv::Variant(id), qv::Variant(quantity), qv::Variant(minimum), qv::Variant(maximum)});
                s_db->exec(QStringLiteral("Insert Into tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, "
                                          "dblQuanInit, dblQuanLeft) Values (?,1,2005,1,?,?)"),
                           {qv::Variant(id), qv::Variant(quantity), qv::Variant(quantity)});
            },
            breaks);
    }
    static QStringList Codes(frmStockAlarn& w) {
        QStringList codes;
        for (int row = 1; row <= w.m_spdList->MaxRows(); ++row) codes << w.m_spdList->GetText(row, 2);
        return codes;
    }
    // The codes one read of a tab's statement gives.
    static QStringList OneRead(const char* condition) {
        QStringList codes;
        const auto rs = gobjDataAccess->CreaRS(
            QStringLiteral("select strDepot,strCode,strName,strProducer,strMake,strModel,dblQuanLeft,lngMaxStor,"
                           "lngMinStor from View_StorStru Where ") + QLatin1String(condition),
            vkStore::WwForwardReadOnly);
        for (; rs && !rs->Eof(); rs->MoveNext()) codes << rs->Value(1).toTextOrEmpty();
        return codes;
    }
    static void Idle(frmStockAlarn& w) {
        qv::test::IdleUntil([&] { return w.ListComplete(); });
    }
};

TEST_F(StockAlarm, EachTabListsThePartsBeyondItsLimitAndOnlyThose) {
    // code, stock, minimum, maximum
    Row(1, "LOW", 1, 2, 10);          // below the minimum
    Row(2, "ATMIN", 2, 2, 10);        // equal to the minimum: neither
    Row(3, "ATMAX", 10, 2, 10);       // equal to the maximum: neither
    Row(4, "HIGH", 11, 2, 10);        // above the maximum
    Row(5, "ZEROLIMITS", 1, 0, 0);    // both limits 0 with stock: high
    Row(6, "NEGATIVE", -1, 0, 5);     // negative stock, minimum 0: low
    Row(7, "LOW2", 0, 3, 10);
    Row(8, "LOW3", 0.5, 1, 10);
    frmStockAlarn w;
    w.Form_Load();
    EXPECT_EQ(w.captionLabel()->text(), QStringLiteral("配件库存报醒"));
    EXPECT_EQ(w.tabMain->SelectedTab(), 1);
    QStringList low = Codes(w);
    low.sort();
    EXPECT_EQ(low, QStringList({"LOW", "LOW2", "LOW3", "NEGATIVE"}));
    EXPECT_EQ(w.m_spdList->MaxCols(), 9);
    const int row = static_cast<int>(Codes(w).indexOf(QStringLiteral("LOW"))) + 1;
    EXPECT_EQ(w.m_spdList->GetText(row, 1), QStringLiteral("主仓库"));
    EXPECT_EQ(w.m_spdList->GetText(row, 7), QStringLiteral("1"));
    EXPECT_EQ(w.m_spdList->GetText(row, 8), QStringLiteral("10"));
    EXPECT_EQ(w.m_spdList->GetText(row, 9), QStringLiteral("2"));

    // The shorter list leaves no blank rows of the longer one behind.
    w.tabMain->setSelectedTab(2);
    QStringList high = Codes(w);
    high.sort();
    EXPECT_EQ(high, QStringList({"HIGH", "ZEROLIMITS"}));
    w.tabMain->setSelectedTab(1);
    EXPECT_EQ(w.m_spdList->MaxRows(), 4);
    EXPECT_TRUE(m_script.calls().empty());
}

// Lists longer than a screenful, their rows mixed in the table: a tab
// chosen while the other list is still being read shows its own rows
// only, and the preview pages every row of the shown list.
TEST_F(StockAlarm, LongListsAreReadWholeForTheirTabAndTheirPrint) {
    gobjDataAccess->StartTrans();
    for (int id = 1; id <= 600; ++id) {
        const bool high = id % 3 == 0;
        Row(id, QStringLiteral("%1%2").arg(high ? 'H' : 'L').arg(id, 4, 10, QLatin1Char('0')).toLatin1().constData(),
            high ? 20 : 1, 2, 10);
    }
    gobjDataAccess->ExecuteTrans();
    const QStringList low = OneRead("dblQuanLeft < lngMinStor");
    const QStringList high = OneRead("dblQuanLeft > lngMaxStor");
    ASSERT_EQ(low.size(), 400);
    ASSERT_EQ(high.size(), 200);

    frmStockAlarn w;
    w.Form_Load();
    ASSERT_FALSE(w.ListComplete());
    w.tabMain->setSelectedTab(2);
    Idle(w);
    EXPECT_EQ(Codes(w), high);

    w.tabMain->setSelectedTab(1);
    ASSERT_FALSE(w.ListComplete());
    qv::test::PdfJob(w.m_spdList->PrintJob());
    QString pages;
    qv::test::WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
        pages = preview.toolBar()->GetText(1, 12);
        preview.reject();
    });
    w.cmdPrint_Click();
    EXPECT_EQ(Codes(w), low);
    EXPECT_GT(w.m_spdList->PageCount(), 1);
    EXPECT_EQ(pages, QStringLiteral("第 1 页 共 %1 页").arg(w.m_spdList->PageCount()));
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(StockAlarm, TheMainWindowsAlarmLabelOpensTheListModally) {
    Row(1, "LOW", 1, 2, 10);
    SetMain(QStringLiteral("blnIsNotice=1"));
    shell::frmMDI main;
    main.show();
    main.Form_Load();
    QStringList shown;
    bool modal = false;
    qv::test::WhenModal<frmStockAlarn>([&](frmStockAlarn& list) {
        shown = Codes(list);
        modal = list.isModal();
        list.reject();
    });
    main.lblAlarn_Click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, QStringList{QStringLiteral("LOW")});
}

TEST_F(StockAlarm, ThePrintedTitleFollowsTheTab) {
    Row(1, "LOW", 1, 2, 10);
    frmStockAlarn w;
    w.Form_Load();
    qv::test::PdfJob(w.m_spdList->PrintJob());
    for (const auto& [tab, title] : {std::pair{1, "配件低库存报表"}, std::pair{2, "配件高库存报表"}}) {
        SCOPED_TRACE(tab);
        w.tabMain->setSelectedTab(tab);
        EXPECT_TRUE(qv::test::PreviewShows(w.m_spdList.get(), [&] { w.cmdPrint_Click(); }));
        grid::SpreadPages& pages = grid::SpreadPages::Of(*w.spdList);
        pages.refresh();
        EXPECT_EQ(pages.orientation(), QPageLayout::Landscape);
        const QRectF area = pages.sheetPages().gridArea();
        EXPECT_NEAR(area.left(), 2 * 566.928, 1.0);
        EXPECT_NEAR(pages.paperSize().width() - area.right(), 2 * 566.928, 1.0);
        const QString page = qv::test::PageText(pages);
        EXPECT_TRUE(page.contains(QString::fromUtf8(title))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("报表打印日期：2005-01-31")));
        EXPECT_TRUE(page.contains(QStringLiteral("打印人：系统管理员")));
        EXPECT_TRUE(page.contains(QStringLiteral("第 1 页")));
        EXPECT_EQ(page.contains(QStringLiteral("LOW")), tab == 1);
    }
}

TEST_F(StockAlarm, DrawsOffscreenWithItsTabsAndPrintButton) {
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmStockAlarn"), QString());
    auto* w = qobject_cast<frmStockAlarn*>(window.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tabMain->TabCaption(1), QStringLiteral("低库存报警"));
    EXPECT_EQ(w->tabMain->TabCaption(2), QStringLiteral("高库存报警"));
    EXPECT_EQ(w->cmdPrint->text(), QStringLiteral("打印(&P)"));
    const QImage image = window->grab().toImage();
    // The grid and the button are drawn inside the window.
    EXPECT_TRUE(image.rect().contains(w->cmdPrint->geometry()));
    EXPECT_TRUE(image.rect().contains(w->spdList->geometry()));
    const QRect button = w->cmdPrint->geometry();
    QSet<QRgb> colours;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4);   // its caption is drawn
}

} // namespace
