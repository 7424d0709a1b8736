// The event boundary of the program's application object: an error that no
// handler trapped stops at the event that raised it. This program has its
// own main, since the boundary belongs to the application object itself.

#include "shell/QorvaneApp.h"
#include "shell/frmMDI.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

#include "platform/com/Registry.h"

#include <QDialog>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QString RunTimeError = QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。");

class Throwing : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        ++presses;
        throw std::runtime_error("an error no handler traps");
    }
};

void Press(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

TEST(EventBoundary, WhileTheMainWindowRunsTheProgramGoesOn) {
    qv::test::RegisterLibraries({QStringLiteral("vkPress"), QStringLiteral("vkCaption"), QStringLiteral("vkImage")});
    qv::test::MessageBoxScript script;
    shell::frmMDI main;
    main.show();
    Throwing w;
    w.show();
    Press(&w);
    Press(&w);
    EXPECT_EQ(w.presses, 2);
    ASSERT_EQ(script.calls().size(), 2u);
    EXPECT_EQ(script.calls()[0].message, RunTimeError);
    EXPECT_EQ(script.calls()[0].style, 16);
    EXPECT_FALSE(shell::QorvaneApp::StartupFailed());
    EXPECT_TRUE(main.isVisible());
}

TEST(EventBoundary, BeforeTheMainWindowStartUpEnds) {
    qv::test::MessageBoxScript script;
    QDialog login;
    auto* w = new Throwing(&login);
    QTimer::singleShot(0, w, [w] { Press(w); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &login, [&login] {
        ADD_FAILURE() << "the modal window stayed open";
        login.reject();
    });
    guard.start(2000);
    login.exec();
    EXPECT_EQ(w->presses, 1);
    EXPECT_TRUE(shell::QorvaneApp::StartupFailed());
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, RunTimeError);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::QorvaneApp app(argc, argv);
    QTemporaryDir settings;
    qv::com::SetSettingsDirectory(settings.path());
    qv::com::SetLibraryDirectory(QStringLiteral(QORVANE_BIN_DIR));
    qv::com::AddLibraryDirectory(QStringLiteral(QORVANE_TESTS_BIN_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
