// The progress window through its driver: bar limits, the value that
// closes it, values the bar refuses, and where it stands.

#include "common/frmAide.h"
#include "common/modGlobal.h"

#include "platform/ui/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// After each test the progress window is unloaded, so the next test starts with no window loaded.
class ProgressWindow : public ::testing::Test {
protected:
    void TearDown() override {
        modGlobal::UnloadGuage();
        // Lets queued events from the unload run before the next test begins.
        QCoreApplication::processEvents();
    }
};

TEST_F(ProgressWindow, ShowGuageSetsBarAndPromptAndShows) {
    modGlobal::ShowGuage(2, 0, QStringLiteral("准备执行初始化"), 0, true);
    frmAide* aide = frmAide::Loaded();
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
    EXPECT_TRUE(aide->pbrAide->isVisible());
    EXPECT_EQ(aide->pbrAide->maximum(), 2);
    EXPECT_EQ(aide->pbrAide->minimum(), 0);
    EXPECT_EQ(aide->lblPrompt->text(), QStringLiteral("准备执行初始化"));
    EXPECT_TRUE(aide->windowFlags() & Qt::WindowStaysOnTopHint);
    // Lower right, 30 and 780 twips clear of the screen's edges.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // right() and bottom() are the last pixel inside the screen, so +1 reaches its edge. The
    // margins are given in twips and converted with TwipsToPixels.
    EXPECT_EQ(aide->x() + aide->width() + qv::ui::TwipsToPixels(30), screen.right() + 1);
    EXPECT_EQ(aide->y() + aide->height() + qv::ui::TwipsToPixels(780), screen.bottom() + 1);

    modGlobal::ShowGuage(5, 1, QStringLiteral("x"), 0, false);
    // With the last argument false, the bar is hidden.
    EXPECT_FALSE(frmAide::Loaded()->pbrAide->isVisible());
}

TEST_F(ProgressWindow, BarLimits) {
    struct Row { int max, min, barMax, barMin; };
    // A maximum of zero or less, or one equal to the minimum, gives the bar the range 1..0. Only
    // the row 4,2 is kept as given.
    const Row rows[] = {{0, 0, 1, 0}, {-3, 0, 1, 0}, {1, 1, 1, 0}, {4, 2, 4, 2}};
    for (const Row& r : rows) {
        modGlobal::ShowGuage(r.max, r.min, QString(), 0, true);
        // Streams the row's maximum so a failure names the row.
        EXPECT_EQ(frmAide::Loaded()->pbrAide->maximum(), r.barMax) << r.max;
        EXPECT_EQ(frmAide::Loaded()->pbrAide->minimum(), r.barMin) << r.max;
    }
}

// A job of more steps than a 16-bit count holds runs to its end.
TEST_F(ProgressWindow, MoreThan32767Steps) {
    modGlobal::ShowGuage(50000, 0, QString(), 0, true);
    frmAide* aide = frmAide::Loaded();
    EXPECT_EQ(aide->pbrAide->maximum(), 50000);
    // 40000 is beyond a 16-bit count, so the bar has to hold the full value.
    modGlobal::SetGuageValue(40000);
    EXPECT_EQ(aide->pbrAide->value(), 40000);
    modGlobal::SetGuageValue(50000);
    // Reaching the maximum unloads the window.
    EXPECT_EQ(frmAide::Loaded(), nullptr);
}

TEST_F(ProgressWindow, TheMaximumClosesTheWindowAndANewOneWaitsUnseen) {
    modGlobal::ShowGuage(2, 0, QStringLiteral("p"), 0, true);
    frmAide* first = frmAide::Loaded();
    modGlobal::SetGuageValue(1);
    EXPECT_EQ(frmAide::Loaded(), first);
    EXPECT_EQ(first->pbrAide->value(), 1);
    // Above the maximum: refused, nothing changes.
    modGlobal::SetGuageValue(3);
    EXPECT_EQ(frmAide::Loaded(), first);
    EXPECT_EQ(first->pbrAide->value(), 1);
    EXPECT_TRUE(first->isVisible());

    modGlobal::SetGuageValue(2);
    EXPECT_EQ(frmAide::Loaded(), nullptr);
    EXPECT_FALSE(first->isVisible());

    // Setting the prompt with no window loaded loads a new window, which stays hidden until made
    // visible.
    modGlobal::SetGuagePrompt(QStringLiteral("正在 处理帐本 ... ..."));
    frmAide* second = frmAide::Loaded();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->lblPrompt->text(), QStringLiteral("正在 处理帐本 ... ..."));
    modGlobal::SetGuageVisible(true);
    EXPECT_TRUE(second->isVisible());
    modGlobal::HideGuage();
    EXPECT_FALSE(second->isVisible());
}

TEST_F(ProgressWindow, ModesShowBarAndAnimationPlace) {
    modGlobal::ShowGuage(3, 0, QString(), 0, true);
    frmAide* aide = frmAide::Loaded();
    // Mode 2 shows the animation with the prompt at 600 twips; mode 1 shows the bar at 1300 twips.
    aide->setGuageMode(2);
    EXPECT_FALSE(aide->pbrAide->isVisible());
    EXPECT_TRUE(aide->aniAide->isVisible());
    EXPECT_EQ(aide->lblPrompt->y(), qv::ui::TwipsToPixels(600));
    aide->setGuageMode(1);
    EXPECT_TRUE(aide->pbrAide->isVisible());
    EXPECT_FALSE(aide->aniAide->isVisible());
    EXPECT_EQ(aide->pbrAide->y(), qv::ui::TwipsToPixels(1300));

    // The animation is the program's own picture, played while active.
    EXPECT_TRUE(aide->Animation()->fileName().endsWith(QStringLiteral("/resources/Guage.gif")));
    EXPECT_EQ(aide->aniAide->movie(), aide->Animation());
    // A loaded window that is not active has not started its movie.
    EXPECT_EQ(aide->Animation()->state(), QMovie::NotRunning);
}

} // namespace
