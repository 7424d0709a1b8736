// Access keys in the workspace: a child's buttons take their Alt+letter
// before the main window's menu titles, from its boxes and from its frame;
// letters the child does not own (or owns only on a disabled button) still
// open the menus; a letter owned by another child presses nothing there.

#include "shell/frmMDI.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/vkPressProxy.h"
#include "platform/com/PropertyBag.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <memory>

namespace {

// A stand-in business window: a box and a bar of command buttons, each
// counting its presses.
struct Child {
    QWidget* window = nullptr;
    QLineEdit* box = nullptr;
    std::map<QString, qv::ctl::vkPressProxy*> buttons;
    std::map<QString, int> presses;

    Child(shell::frmMDI& main, const QStringList& captions) {
        window = new QWidget;
        window->resize(400, 200);
        box = new QLineEdit(window);
        box->setGeometry(10, 10, 200, 24);
        int left = 150;
        for (const QString& caption : captions) {
            auto* b = new qv::ctl::vkPressProxy(window, caption, &qv::com::StoredDefaults());
            b->setCaption(caption);
            b->move(left, 900, 1100, 330);
            left += 1200;
            buttons[caption] = b;
            QObject::connect(b, &qv::ctl::vkPressProxy::Click, [this, caption] { ++presses[caption]; });
        }
        main.AddChild(window)->show();
    }
    int Presses(const QString& caption) { return presses[caption]; }
};

class AccessKeys : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetMain(QStringLiteral("bIsHavRight=0,blnIsNotice=0"));
        m_main = std::make_unique<shell::frmMDI>();
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
        m_main.reset();
        AppTest::TearDown();
    }
    // The menu an Alt+letter opened, closed again (the main window active
    // again, as a window manager would leave it); empty when none opened.
    QString OpenedMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return {};
        const QString name = menu->objectName();
        menu->close();
        QApplication::processEvents();
        QApplication::setActiveWindow(m_main.get());
        return name;
    }

    std::unique_ptr<shell::frmMDI> m_main;
};

TEST_F(AccessKeys, TheChildsButtonsWinOverTheMenuTitles) {
    Child child(*m_main, {QStringLiteral("关闭(&C)"), QStringLiteral("打印(&P)")});
    child.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), child.box);

    QTest::keyClick(child.box, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(child.Presses(QStringLiteral("关闭(&C)")), 1);
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_EQ(child.box->text(), QString());
    QTest::keyClick(child.box, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(child.Presses(QStringLiteral("打印(&P)")), 1);
    EXPECT_EQ(OpenedMenu(), QString());

    // A letter no button of the child owns opens its menu.
    QTest::keyClick(child.box, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(OpenedMenu(), QStringLiteral("mnuDict"));

    // The key at the child's frame or at the workspace (its active child):
    // the child's buttons still have their keys.
    QTest::keyClick(m_main->Workspace()->subWindowList().at(0), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(child.Presses(QStringLiteral("关闭(&C)")), 2);
    QTest::keyClick(m_main->Workspace()->viewport(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(child.Presses(QStringLiteral("关闭(&C)")), 3);
    EXPECT_EQ(OpenedMenu(), QString());

    // A disabled or hidden button does not keep the letter from the menu.
    child.buttons[QStringLiteral("关闭(&C)")]->setEnabled(false);
    child.buttons[QStringLiteral("打印(&P)")]->setVisible(false);
    child.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), child.box);
    QTest::keyClick(child.box, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(OpenedMenu(), QStringLiteral("mnuCustom"));
    QTest::keyClick(child.box, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(OpenedMenu(), QStringLiteral("mnuStock"));
    EXPECT_EQ(child.Presses(QStringLiteral("关闭(&C)")), 3);
    EXPECT_EQ(child.Presses(QStringLiteral("打印(&P)")), 1);
}

// Every child has its own 关闭(&C): the one the user works in is pressed,
// not the one opened last; a letter only another child owns presses nothing.
TEST_F(AccessKeys, TheKeyStaysInTheChildWithTheFocus) {
    Child first(*m_main, {QStringLiteral("关闭(&C)")});
    Child second(*m_main, {QStringLiteral("关闭(&C)"), QStringLiteral("查询(&Q)")});
    m_main->Workspace()->setActiveSubWindow(m_main->Workspace()->subWindowList().at(0));
    first.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first.box);

    QTest::keyClick(first.box, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(first.box, Qt::Key_Q, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(first.Presses(QStringLiteral("关闭(&C)")), 1);
    EXPECT_EQ(second.Presses(QStringLiteral("关闭(&C)")), 0);
    EXPECT_EQ(second.Presses(QStringLiteral("查询(&Q)")), 0);
    EXPECT_EQ(OpenedMenu(), QString());

    second.box->setFocus();
    QTest::keyClick(second.box, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(second.Presses(QStringLiteral("查询(&Q)")), 1);
}

} // namespace
