// Windows over a main window of 1280 pixels open showing every column of
// their grids whole (wider than drawn where the main window has room),
// their rows as high as their text, and their captions whole.

#include "tests/shell/AppFixture.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/vaSpread.h"
#include "reports/frmStockAlarn.h"
#include "shell/frmMDI.h"
#include "shell/frmSystemConfig.h"
#include "shell/frmUserRight.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

using qv::test::AppTest;

class WindowColumns : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        s_db->exec(QStringLiteral("Delete From tb_Part_StorStru"));
        s_db->exec(QStringLiteral("Delete From tb_dict_part"));
        // A part of a long model below its minimum, another above its maximum.
        for (int id : {1, 2})
            s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName, strProducer, strMake, strModel) "
                                      "Values (?, ?, '前刹车片总成', '广州', '东风日产', '奇骏 2.5L CVT 四驱至尊版XLT')"),
                       {qv::Variant(id), qv::Variant(QStringLiteral("P%1").arg(id))});
        s_db->exec(QStringLiteral("Insert Into tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft, lngMinStor, lngMaxStor) "
                                  "Values (1, 1, 1.5, 20, 100), (2, 1, 1234.5, 20, 100)"));
    }
};

TEST_F(WindowColumns, OpenShowingEveryColumnWholeAndRowsAsHighAsTheirText) {
    shell::frmMDI main;
    main.resize(1280, 990);
    main.show();
    QApplication::processEvents();
    const struct {
        const char* name;
        std::function<void(QWidget&)> open;   // after the window is shown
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
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w(common::CreateRegisteredWindow(QString::fromLatin1(c.name), &main));
        ASSERT_TRUE(w);
        if (QString::fromLatin1(c.name) == QStringLiteral("frmSetup")) w->setProperty("m_nSetupType", 8);   // 仓库设置
        w->show();
        QApplication::processEvents();
        if (c.open) c.open(*w);
        QApplication::processEvents();
        EXPECT_TRUE(main.geometry().contains(w->geometry()))
            << w->width() << "x" << w->height() << " at " << w->x() << "," << w->y();
        int grids = 0;
        for (vaSpread* grid : w->findChildren<vaSpread*>()) {
            if (!grid->isVisibleTo(w.get())) continue;
            ++grids;
            EXPECT_LE(grid->ColumnsWidth(), grid->width());
            ASSERT_GE(grid->MaxRows(), 1);
            for (int row = 0; row <= grid->MaxRows(); ++row)
                EXPECT_GE(grid->RowHeight(row) + 0.5, grid->MaxTextRowHeight(row)) << "row " << row;
        }
        EXPECT_EQ(grids, 1);
    }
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

} // namespace
