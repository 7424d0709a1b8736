// Access keys in the workspace: a child's buttons take their Alt+letter
// before the main window's menu titles, from its boxes and from its frame;
// letters the child does not own (or owns only on a hidden button) still
// open the menus, a letter of its greyed button nothing, also when another child owns them; a letter only another
// child owns presses nothing there; a letter several controls of the child
// share moves the focus on among them; what the control with the focus
// holds is committed before the key's command runs.

#include "shell/frmMDI.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/vkTickProxy.h"
#include "controls/proxies/vkTypeListBoxProxy.h"
#include "controls/proxies/xpHarloTabProxy.h"
#include "grid/vaSpread.h"
#include "platform/com/PropertyBag.h"

#include <functional>

#include <QApplication>
#include <QComboBox>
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

    // The key of a greyed button does nothing: no menu opens (where Enter
    // would run its first entry), nothing is typed. A hidden button's
    // letter, which the clerk cannot see, is the menu title's.
    child.buttons[QStringLiteral("关闭(&C)")]->setEnabled(false);
    child.buttons[QStringLiteral("打印(&P)")]->setVisible(false);
    child.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), child.box);
    QTest::keyClick(child.box, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_EQ(child.box->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), child.box);
    QTest::keyClick(m_main->Workspace()->viewport(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(OpenedMenu(), QString());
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

    // A child without 关闭(&C) of its own: Alt+C is the menu title's, though
    // the other children have the letter on a button.
    Child third(*m_main, {QStringLiteral("打印(&P)")});
    m_main->Workspace()->setActiveSubWindow(m_main->Workspace()->subWindowList().at(2));
    third.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), third.box);
    QTest::keyClick(third.box, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(OpenedMenu(), QStringLiteral("mnuCustom"));
    EXPECT_EQ(first.Presses(QStringLiteral("关闭(&C)")), 1);
    EXPECT_EQ(second.Presses(QStringLiteral("关闭(&C)")), 0);
}

// A letter a button shares with a control that holds the focus somewhere
// inside it: the key moves the focus on to the button, not back to that
// control, and the next press back to the control; nothing is pressed.
TEST_F(AccessKeys, ASharedLetterMovesOnFromInsideTheControlWithTheFocus) {
    // Places the control with the letter on the window; gives the widget
    // inside it that is to hold the focus.
    using Place = std::function<QWidget*(QWidget* window, qv::com::HostedControl*& owner)>;
    const auto onTabStrip = [](QWidget* window, qv::com::HostedControl*& owner) {
        auto* tab = new qv::ctl::xpHarloTabProxy(window, QStringLiteral("tabMain"));
        tab->setTabCaption(1, QStringLiteral("明细(&T)"));
        tab->move(0, 0, 6000, 3000);
        owner = tab;
        return tab->widget();
    };
    const struct {
        const char* name;
        Place place;
    } cases[] = {
        {"the box of a check box",
         [](QWidget* window, qv::com::HostedControl*& owner) {
             auto* tick = new qv::ctl::vkTickProxy(window, QStringLiteral("chkTax"), &qv::com::StoredDefaults());
             tick->setCaption(QStringLiteral("含税(&T)"));
             tick->move(150, 150, 1500, 300);
             owner = tick;
             for (QWidget* part : tick->widget()->findChildren<QWidget*>())
                 if (part->focusPolicy() == Qt::StrongFocus) return part;
             return static_cast<QWidget*>(nullptr);
         }},
        {"a box on a tab strip",
         [onTabStrip](QWidget* window, qv::com::HostedControl*& owner) {
             auto* box = new QLineEdit(onTabStrip(window, owner));
             box->setGeometry(10, 40, 200, 24);
             return static_cast<QWidget*>(box);
         }},
        {"a combo's edit on a tab strip",
         [onTabStrip](QWidget* window, qv::com::HostedControl*& owner) {
             auto* combo = new QComboBox(onTabStrip(window, owner));
             combo->setEditable(true);
             combo->setGeometry(10, 40, 200, 24);
             combo->show();
             return static_cast<QWidget*>(combo->lineEdit());
         }},
        {"a grid's editor on a tab strip",
         [onTabStrip](QWidget* window, qv::com::HostedControl*& owner) {
             auto* grid = new vaSpread(onTabStrip(window, owner));
             grid->setGeometry(10, 40, 300, 120);
             grid->setMaxRows(2);
             grid->setMaxCols(2);
             grid->show();
             grid->SetActiveCell(1, 1);
             grid->setFocus();
             grid->SetEditing(true);
             return QApplication::focusWidget();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new QWidget;
        window->resize(500, 300);
        qv::com::HostedControl* owner = nullptr;
        QMdiSubWindow* sub = m_main->AddChild(window);
        sub->show();
        m_main->Workspace()->setActiveSubWindow(sub);
        QWidget* inside = c.place(window, owner);
        auto* button = new qv::ctl::vkPressProxy(window, QStringLiteral("cmdReturn"), &qv::com::StoredDefaults());
        button->setCaption(QStringLiteral("退货(&T)"));
        button->move(4500, 3300, 1100, 330);
        int presses = 0;
        QObject::connect(button, &qv::ctl::vkPressProxy::Click, [&presses] { ++presses; });
        ASSERT_TRUE(inside && owner);
        inside->show();
        inside->setFocus();
        // The focus inside the control, not on the control itself.
        ASSERT_TRUE(owner->widget()->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), button->widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == owner->widget() || owner->widget()->isAncestorOf(focus));
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(OpenedMenu(), QString());
        delete sub;
    }
}

// What the control with the focus holds and commits only on leaving (an
// input combo's typed text) is committed before the command of a button's
// key runs, as a click on the button commits it by taking the focus: the
// command reads what is shown.
TEST_F(AccessKeys, TheFocusedControlCommitsBeforeTheKeysCommand) {
    auto* window = new QWidget;
    window->resize(500, 300);
    QMdiSubWindow* sub = m_main->AddChild(window);
    sub->show();
    m_main->Workspace()->setActiveSubWindow(sub);
    auto* colour = new qv::ctl::vkTypeListBoxProxy(window, QStringLiteral("cboColor"), &qv::com::StoredDefaults());
    colour->move(150, 150, 2000, 315);
    colour->AddItem(QStringLiteral("白"));
    colour->setText(QString());
    auto* save = new qv::ctl::vkPressProxy(window, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    save->setCaption(QStringLiteral("保存(&S)"));
    save->move(4500, 3300, 1100, 330);
    save->widget()->show();
    QStringList saved;
    QObject::connect(save, &qv::ctl::vkPressProxy::Click, [&] { saved << colour->Text(); });
    colour->SetFocus();
    ASSERT_TRUE(colour->widget()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Silver"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saved, QStringList{QStringLiteral("Silver")});
    delete sub;
}

} // namespace
