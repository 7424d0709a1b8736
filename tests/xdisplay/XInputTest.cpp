// The real-display input itself: a click, typing with and without shift, a
// chord and the screen grab reach a plain window as a user's would; a
// double-click is one on a busy machine too.

#include "tests/support/XInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace x = qv::test::x;

TEST(XInput, ClicksKeysTypingAndGrabReachTheWindow) {
    QWidget window;
    window.setGeometry(100, 100, 300, 120);
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 200, 24);
    auto* button = new QPushButton(QStringLiteral("&Keep"), &window);
    button->setGeometry(10, 50, 100, 30);
    auto* red = new QWidget(&window);
    red->setGeometry(220, 50, 40, 40);
    red->setStyleSheet(QStringLiteral("background: rgb(255,0,0)"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ASSERT_TRUE(x::ShowActive(&window));

    x::Click(box);
    ASSERT_TRUE(x::WaitUntil([&] { return box->hasFocus(); }));
    x::Type(QStringLiteral("Ab1(x"));
    EXPECT_TRUE(x::WaitUntil([&] { return box->text() == QStringLiteral("Ab1(x"); })) << box->text().toStdString();
    x::Key(QStringLiteral("ctrl+a"));
    x::Type(QStringLiteral("z"));
    EXPECT_TRUE(x::WaitUntil([&] { return box->text() == QStringLiteral("z"); })) << box->text().toStdString();

    x::Click(button);
    EXPECT_TRUE(x::WaitUntil([&] { return clicks == 1; }));
    x::Key(QStringLiteral("alt+k"));
    EXPECT_TRUE(x::WaitUntil([&] { return clicks == 2; }));

    const QImage shown = x::Grab(red);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(255, 0, 0));
}

// A program slower over the first click than the double-click time, as on a
// busy machine, still gets a double-click: the X server's time of the two
// presses decides, not how long the program took between them.
TEST(XInput, ADoubleClickIsOneHoweverLongTheFirstClickTakes) {
    class Slow : public QWidget {
    public:
        int doubleClicks = 0;

    protected:
        void mousePressEvent(QMouseEvent*) override { QThread::msleep(QApplication::doubleClickInterval() + 200); }
        void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    };
    Slow window;
    window.setGeometry(100, 100, 200, 100);
    ASSERT_TRUE(x::ShowActive(&window));
    x::DoubleClick(&window);
    EXPECT_EQ(window.doubleClicks, 1);
}
