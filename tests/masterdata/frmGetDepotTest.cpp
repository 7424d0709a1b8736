// The depot chooser: one depot without a window, the default depot with
// its month, every way out but OK gives -1, the dispatcher asks it from
// program start; and the default depot it preselects.

#include "masterdata/frmGetDepot.h"
#include "stock/modCircJob.h"

#include "common/modMiniTools.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/ui/CloseButton.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "shell/modSubMain.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/PickListScript.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using qv::test::AppTest;

class DepotChooser : public AppTest {
protected:
    static void SetUpTestSuite() {
        AppTest::SetUpTestSuite();
        // A stand-in for a window behind the depot question, counting its openings.
        common::RegisterWindow(QStringLiteral("frmMonthCheck"), [](QWidget* parent) {
            ++s_opened;
            return qv::test::NewStandIn(parent);
        });
    }
    void SetUp() override {
        AppTest::SetUp();
        modMiniTools::SetToday(QDate(2026, 12, 12));
        s_db->exec(QStringLiteral("Delete From tb_sys_Depot Where ID<>1"));
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='是',intCurrYear=0,intCurrMont=0 Where ID=1"));
        s_opened = 0;
        m_shown = 0;
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        shell::frmCommon::SetDepotChooser({});
        AppTest::TearDown();
    }

    static void AddDepot(int id, const char* name, const char* isDefault, int year, int month) {
        s_db->exec(QStringLiteral("Insert Into tb_sys_Depot (ID,strCode,strDepot,strIsDefault,intCurrYear,intCurrMont) "
                                  "Values (?,?,?,?,?,?)"),
                   {qv::Variant(id), qv::Variant(QStringLiteral("D%1").arg(id)), qv::Variant(QString::fromUtf8(name)),
                    qv::Variant(QString::fromUtf8(isDefault)), qv::Variant(year), qv::Variant(month)});
    }

    // Runs act on the chooser once it is shown; what act leaves open is
    // closed with the close button.
    void OnShow(std::function<void(frmGetDepot&)> act) {
        QTimer::singleShot(0, [this, act] {
            auto* window = dynamic_cast<frmGetDepot*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "the chooser is not shown";
                return;
            }
            ++m_shown;
            act(*window);
            if (window->isVisible()) window->closeButton()->click();
        });
    }

    int m_shown = 0;
    static int s_opened;
};

int DepotChooser::s_opened = 0;

TEST_F(DepotChooser, OneDepotIsAnsweredWithoutAWindow) {
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='否' Where ID=1"));
    QString name;
    EXPECT_EQ(frmGetDepot::GetDepotID(name), 1);
    EXPECT_EQ(name, QStringLiteral("主仓库"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DepotChooser, DefaultDepotPreselectedWithItsMonth) {
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='否' Where ID=1"));
    AddDepot(2, "二号库", "是", 2025, 7);
    OnShow([](frmGetDepot& w) {
        EXPECT_EQ(w.captionLabel()->text(), QStringLiteral("配件库房选择"));
        EXPECT_EQ(w.cboDepot()->Text(), QStringLiteral("二号库"));
        EXPECT_EQ(w.lblFiscMonth()->text(), QStringLiteral("2025年 7 月"));
        EXPECT_TRUE(w.cmdOK()->Enabled());
        QTest::mouseClick(w.cmdOK()->widget(), Qt::LeftButton);
    });
    QString name;
    EXPECT_EQ(frmGetDepot::GetDepotID(name), 2);
    EXPECT_EQ(name, QStringLiteral("二号库"));
    EXPECT_EQ(m_shown, 1);
}

// No default: nothing chosen, OK off until a choice; choosing a depot whose
// open year is 0 gives it this month.
TEST_F(DepotChooser, NoDefaultWaitsForAChoice) {
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='否' Where ID=1"));
    AddDepot(2, "二号库", "否", 2025, 7);
    OnShow([](frmGetDepot& w) {
        EXPECT_EQ(w.cboDepot()->ListIndex(), -1);
        EXPECT_FALSE(w.cmdOK()->Enabled());
        EXPECT_EQ(w.lblFiscMonth()->text(), QString());
        w.cboDepot()->setListIndex(0);
        EXPECT_TRUE(w.cmdOK()->Enabled());
        EXPECT_EQ(w.lblFiscMonth()->text(), QStringLiteral("2026年 12 月"));
        w.cmdOK_Click();
    });
    QString name;
    EXPECT_EQ(frmGetDepot::GetDepotID(name), 1);
    EXPECT_EQ(name, QStringLiteral("主仓库"));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select intCurrYear*100+intCurrMont From tb_sys_Depot Where ID=1")).toLong(),
              202612);
}

// 关闭, the close button and Esc all give -1, though a depot was preselected.
TEST_F(DepotChooser, EveryWayOutButOkGivesMinusOne) {
    AddDepot(2, "二号库", "否", 2025, 7);
    const std::function<void(frmGetDepot&)> ways[] = {
        [](frmGetDepot& w) { QTest::mouseClick(w.cmdCancel()->widget(), Qt::LeftButton); },
        [](frmGetDepot& w) { w.closeButton()->click(); },
        [](frmGetDepot& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](frmGetDepot& w) { w.close(); },
    };
    for (const auto& way : ways) {
        bool preselected = false;
        OnShow([&](frmGetDepot& w) {
            preselected = w.cboDepot()->ListIndex() != -1;
            way(w);
            EXPECT_FALSE(w.isVisible());
        });
        QString name;
        EXPECT_EQ(frmGetDepot::GetDepotID(name), -1);
        EXPECT_TRUE(preselected);
    }
    EXPECT_EQ(m_shown, 4);
}

// The dispatcher opens the depot-bound window only for a chosen depot.
TEST_F(DepotChooser, DispatcherOpensNothingAfterACancel) {
    SetMain(QStringLiteral("bIsHavRight=0"));
    AddDepot(2, "二号库", "否", 2025, 7);
    shell::frmCommon::SetDepotChooser(&frmGetDepot::GetDepotID);
    OnShow([](frmGetDepot& w) { w.cmdCancel_Click(); });
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));
    EXPECT_EQ(s_opened, 0);

    OnShow([](frmGetDepot& w) { w.cmdOK_Click(); });
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));
    EXPECT_EQ(s_opened, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("Tag").toString() == QLatin1String("frmMonthCheck")) {
            EXPECT_EQ(w->property("DepotId").toInt(), 1);
            delete w;
        }
}

// The depots cannot be read: -1 after the database object's box, no window.
TEST_F(DepotChooser, FailedQueryGivesMinusOne) {
    s_db->guard().Unreadable(QStringLiteral("the depots' table is renamed away to make the chooser's query fail"));
    ASSERT_GE(s_db->exec(QStringLiteral("Alter Table tb_sys_Depot Rename To tb_sys_Depot_away")), 0);
    QString name = QStringLiteral("old");
    EXPECT_EQ(frmGetDepot::GetDepotID(name), -1);
    EXPECT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_shown, 0);
    ASSERT_GE(s_db->exec(QStringLiteral("Alter Table tb_sys_Depot_away Rename To tb_sys_Depot")), 0);
}

// A pick script answers the chooser where it would show its window.
TEST_F(DepotChooser, ScriptAnswersTheQuestion) {
    AddDepot(2, "二号库", "否", 2025, 7);
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("二号库"), 2);
    QString name;
    EXPECT_EQ(frmGetDepot::GetDepotID(name), 2);
    EXPECT_EQ(name, QStringLiteral("二号库"));
    EXPECT_EQ(frmGetDepot::GetDepotID(name), -1);   // nothing queued: closed
    ASSERT_EQ(picks.calls().size(), 2u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmGetDepot"));
}

TEST_F(DepotChooser, DefaultDepot) {
    QString name = QStringLiteral("old");
    EXPECT_EQ(modCircJob::GetDefaultDepot(name), 1);
    EXPECT_EQ(name, QStringLiteral("主仓库"));
    AddDepot(2, "二号库", "是", 2025, 7);
    EXPECT_EQ(modCircJob::GetDefaultDepot(name), 1);   // two marked: the first
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='否'"));
    name = QStringLiteral("old");
    EXPECT_EQ(modCircJob::GetDefaultDepot(name), 0);
    EXPECT_EQ(name, QStringLiteral("old"));
}

// From program start the dispatcher asks this chooser.
TEST_F(DepotChooser, SetAtProgramStart) {
    SetMain(QStringLiteral("bIsHavRight=0,blnIsNotice=0"));
    auto keep = gobjDataAccess;
    modSubMain::SetLogin([] { return true; });
    ASSERT_TRUE(modSubMain::Main());
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));   // one depot: no question
    EXPECT_EQ(s_opened, 1);
    delete shell::frmMDI::current();
    modSubMain::SetLogin({});
    modSubMain::ReleaseInstanceLock();
    gobjDataAccess = keep;
    gobjDataAccess->CreaConnCommon();
}

} // namespace
