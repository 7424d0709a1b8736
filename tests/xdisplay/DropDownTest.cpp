// Drop-down lists, the input combo and the date picker's calendar on a real
// display: a press on the arrow opens the list by its box, on the first
// press and on every later one; F4 and Alt+Down open it once the box has
// the focus; a click on an entry picks it and raises Click once; the entry
// the arrows highlight in an open list is the value a command stores.

#include "tests/support/XInput.h"
#include "tests/workshop/AcceptFixture.h"

#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkTypeListBoxProxy.h"
#include "masterdata/frmEditPart.h"
#include "masterdata/frmEditRevisit.h"
#include "shell/frmLogin.h"
#include "tests/support/PickListScript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

namespace x = qv::test::x;

QComboBox* InnerCombo(qv::com::HostedControl* control) {
    return control->widget()->findChild<QComboBox*>(QStringLiteral("combo"));
}
QWidget* Arrow(qv::com::HostedControl* control) {
    return control->widget()->findChild<QLabel*>(QStringLiteral("arrow"));
}

// The open list of a combo: visible, and its window lies against the box
// (below it, above it or over it), not somewhere else on the screen.
::testing::AssertionResult ListOpenByBox(QComboBox* combo, QWidget* box) {
    QWidget* list = combo->view();
    if (!x::WaitUntil([&] { return list->isVisible(); }))
        return ::testing::AssertionFailure() << "the list did not open";
    // Where the X server shows it, once it has taken the program's placing.
    x::WaitUntil([&] { return x::ScreenPosition(list->window()) == list->window()->mapToGlobal(QPoint(0, 0)); });
    const QRect popup(x::ScreenPosition(list->window()), list->window()->size());
    const QRect at(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect near = at.adjusted(-4, -popup.height() - 4, 4, popup.height() + 4);
    if (!near.contains(popup))
        return ::testing::AssertionFailure() << "the list opened at (" << popup.x() << "," << popup.y()
                                             << "), its box is at (" << at.x() << "," << at.y() << ")";
    return ::testing::AssertionSuccess();
}

void CloseList(QComboBox* combo) {
    x::Key(QStringLiteral("Escape"));
    ASSERT_TRUE(x::WaitUntil([&] { return !combo->view()->isVisible(); }));
}

class LoginList : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qv::test::RegisterLibraries({QStringLiteral("vkEntry"), QStringLiteral("vkPickList"), QStringLiteral("vkFlag"),
                                     QStringLiteral("vkPress")});
        s_db = new qv::test::ShellDatabase;
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void TearDown() override {
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }
    void SetUp() override {
        ASSERT_TRUE(s_db->ok);
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID>1"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_user (ID,strCode,strName,strPassword) Values (2,'wang','王接待','x'),"
                                  "(3,'li','李库管','x')"));
        s_db->exec(QStringLiteral("Update tb_sys_Main Set blnIsAutoLogi=0 Where ID=1"));
    }
    // Runs the act inside the login's modal loop, as start-up shows it;
    // the window is cancelled after it.
    static void WhileShown(frmLogin& window, const std::function<void()>& act) {
        QTimer::singleShot(0, &window, [&] {
            if (x::WaitUntil([&] { return window.isActiveWindow(); })) act();
            else ADD_FAILURE() << "the login window did not become active";
            window.reject();
        });
        window.CheckUserLogin();
    }
    static qv::test::ShellDatabase* s_db;
};
qv::test::ShellDatabase* LoginList::s_db = nullptr;

void ArrowOpensAndClickPicks(frmLogin& window);

TEST_F(LoginList, TheArrowOpensTheListByItsBoxEveryTimeAndAClickPicks) {
    frmLogin window;
    WhileShown(window, [&] { ArrowOpensAndClickPicks(window); });
}

void ArrowOpensAndClickPicks(frmLogin& window) {
    qv::ctl::uComboBoxProxy* names = window.cboUserName;
    QComboBox* combo = InnerCombo(names);
    // The window manager placed the window where the program knows it is.
    EXPECT_EQ(x::ScreenPosition(&window), window.mapToGlobal(QPoint(0, 0)));
    ASSERT_EQ(combo->count(), 3);
    int clicks = 0;
    QObject::connect(names, &qv::ctl::uComboBoxProxy::Click, [&] { ++clicks; });

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The face's arrow; from the second round on the inner combo shows
        // while the control keeps the focus, and its own arrow is there.
        x::Click(round == 0 ? Arrow(names) : combo, round == 0 ? QPoint(-1, -1) : QPoint(combo->width() - 8, combo->height() / 2));
        ASSERT_TRUE(ListOpenByBox(combo, names->widget()));
        EXPECT_EQ(combo->view()->model()->rowCount(), 3);
        CloseList(combo);
        // Away and back: the face comes again and its arrow opens the list again.
        x::Click(window.txtPassword->widget());
        ASSERT_TRUE(x::WaitUntil([&] { return !combo->isVisible(); }));
        x::Click(Arrow(names));
        ASSERT_TRUE(ListOpenByBox(combo, names->widget()));
        CloseList(combo);
    }
    EXPECT_EQ(clicks, 0);

    // A click on the second entry picks it: it is current and Click came once.
    x::Click(Arrow(names));
    ASSERT_TRUE(ListOpenByBox(combo, names->widget()));
    QAbstractItemView* view = combo->view();
    const QRect second = view->visualRect(view->model()->index(1, 0));
    x::Click(view->viewport(), second.center());
    ASSERT_TRUE(x::WaitUntil([&] { return !view->isVisible(); }));
    EXPECT_EQ(names->ListIndex(), 1);
    EXPECT_TRUE(x::WaitUntil([&] { return clicks == 1; }));
    x::Settle();
    EXPECT_EQ(clicks, 1);
}

void TabAndOpen(frmLogin& window);

TEST_F(LoginList, AltDownAndF4OpenTheListAfterTabbingIn) {
    frmLogin window;
    WhileShown(window, [&] { TabAndOpen(window); });
}

void TabAndOpen(frmLogin& window) {
    QComboBox* combo = InnerCombo(window.cboUserName);
    for (const char* chord : {"alt+Down", "F4"}) {
        SCOPED_TRACE(chord);
        // Back from the code box to the list, through the tick box after it.
        x::Click(window.txtUserCode->widget());
        ASSERT_TRUE(x::WaitUntil([&] { return window.txtUserCode->widget()->isAncestorOf(QApplication::focusWidget()); }));
        x::Key(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(x::WaitUntil([&] { return window.chkAuto->widget()->isAncestorOf(QApplication::focusWidget()); }));
        x::Key(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(x::WaitUntil([&] { return combo->hasFocus(); }));
        x::Key(QString::fromLatin1(chord));
        ASSERT_TRUE(ListOpenByBox(combo, window.cboUserName->widget()));
        CloseList(combo);
    }
}

// A child window: the reception's customer type (drop-down list), colour
// (input combo) and arrival date (date picker).
class ChildLists : public qv::test::AcceptTest {};

TEST_F(ChildLists, ListsInputComboAndCalendarOpenByTheirBoxes) {
    s_db->exec(QStringLiteral("Insert Into tb_sys_custType(strCustType) Values('协议客户')"));
    workshop::frmAccept& w = open();
    w.cmdNew_Click();
    ASSERT_TRUE(x::ShowActive(&w));

    QComboBox* type = InnerCombo(w.cboClieType);
    ASSERT_GT(type->count(), 1);
    int clicks = 0;
    QObject::connect(w.cboClieType, &qv::ctl::uComboBoxProxy::Click, [&] { ++clicks; });
    x::Click(Arrow(w.cboClieType));
    ASSERT_TRUE(ListOpenByBox(type, w.cboClieType->widget()));
    QAbstractItemView* view = type->view();
    x::Click(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
    ASSERT_TRUE(x::WaitUntil([&] { return !view->isVisible(); }));
    EXPECT_EQ(w.cboClieType->ListIndex(), 1);
    EXPECT_EQ(clicks, 1);

    // The input combo drops its list when a click on its face enters it.
    QComboBox* colour = InnerCombo(w.cboColor);
    ASSERT_GT(colour->count(), 0);
    x::Click(w.cboColor->widget(), QPoint(w.cboColor->widget()->width() - 8, w.cboColor->widget()->height() / 2));
    ASSERT_TRUE(ListOpenByBox(colour, w.cboColor->widget()));
    CloseList(colour);

    // The date picker: a click on its face opens the calendar by the box.
    QWidget* date = w.dtpInDate->widget();
    auto* picker = date->findChild<QDateTimeEdit*>(QStringLiteral("picker"));
    ASSERT_TRUE(picker);
    x::Click(date, QPoint(date->width() - 8, date->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_TRUE(x::WaitUntil([&] { return calendar->isVisible(); }));
    x::WaitUntil([&] { return x::ScreenPosition(calendar->window()) == calendar->window()->mapToGlobal(QPoint(0, 0)); });
    const QRect popup(x::ScreenPosition(calendar->window()), calendar->window()->size());
    const QRect at(date->mapToGlobal(QPoint(0, 0)), date->size());
    EXPECT_TRUE(at.adjusted(-popup.width(), -popup.height() - 4, popup.width(), popup.height() + 4).contains(popup))
        << "calendar at " << popup.x() << "," << popup.y() << "; box at " << at.x() << "," << at.y();
    x::Key(QStringLiteral("Escape"));
    EXPECT_TRUE(x::WaitUntil([&] { return !calendar->isVisible(); }));
}

// Down in an open list highlights an entry, and the window's saving key
// (its list still open) stores that entry: 增加回访记录's 回访方式 (an input
// combo, its list open on entry) and 配件信息编辑's 配件类型 (a drop-down
// list opened by F4). The first Down shows the entry in the field at once.
// Esc after two Downs takes back what the list showed before it opened: the
// text typed into the input combo, the entry chosen in the drop-down list.
TEST_F(ChildLists, TheEntryTheArrowsHighlightIsWhatTheSavingKeyStores) {
    s_db->exec(QStringLiteral("Delete From tb_Sys_reviType"));
    s_db->exec(QStringLiteral("Insert Into tb_Sys_reviType(strReviType) Values('电话回访'),('上门回访')"));
    for (const char* table : {"tb_client_revisit", "tb_Dict_Part", "tb_sys_model", "tb_sys_make"})
        s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCode,strCustom) Values('C9','李四')"));
    const int owner = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_client_owner")).toDouble());
    s_db->exec(QStringLiteral("Insert Into tb_sys_make(strCode,strMake) Values('T','丰田')"));
    s_db->exec(QStringLiteral("Insert Into tb_sys_model(strCode,strModel,sys_make_ID) Values('K','卡罗拉',"
                              "(Select max(ID) From tb_sys_make))"));
    // Three types at least: two Downs from the first reach two others.
    for (const char* type : {"发动机", "底盘", "电器"})
        if (s_db->scalar(QStringLiteral("Select count(*) From tb_Sys_Parttype")).toLong() < 3)
            s_db->exec(QStringLiteral("Insert Into tb_Sys_Parttype(strPartType) Values(?)"), {qv::Variant(QString::fromUtf8(type))});

    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>(qv::com::HostedControl*&)> open;   // shown, the list's box given
        bool opensOnEntry;
        const char* stored;   // the query of what was stored
        std::function<QString(QComboBox*)> expected;
        std::function<void(qv::com::HostedControl*)> before;   // what the box shows before Esc's pass
        std::function<QString(QComboBox*)> restored;            // that, as stored
    };
    const Case cases[] = {
        {"增加回访记录",
         [owner](qv::com::HostedControl*& list) {
             auto visit = std::make_unique<frmEditRevisit>();
             visit->Form_Load();
             visit->setClientID(owner);
             visit->setRevisitID(0);
             visit->txtVisitor->setText(QStringLiteral("王接待"));
             visit->txtContent->setText(QStringLiteral("车况良好"));
             list = visit->cboReviType;
             return visit;
         },
         true, "Select strVisitType From tb_client_revisit",
         [](QComboBox* combo) { return combo->itemText(0); },
         [](qv::com::HostedControl* list) {
             static_cast<qv::ctl::uComboBoxProxy*>(list)->setText(QStringLiteral("微信回访"));
         },
         [](QComboBox*) { return QStringLiteral("微信回访"); }},
        {"配件信息编辑",
         [](qv::com::HostedControl*& list) {
             auto part = std::make_unique<masterdata::frmEditPart>();
             part->setSaveMode(1);
             part->setID(0);
             part->Form_Load();
             part->txtCode->setText(QStringLiteral("P9"));
             part->txtName->setText(QStringLiteral("机油滤清器"));
             {
                 qv::test::PickListScript picks;
                 picks.pickModel(QStringLiteral("卡罗拉"),
                                 int(s_db->scalar(QStringLiteral("Select max(ID) From tb_sys_model")).toDouble()),
                                 QStringLiteral("丰田"),
                                 int(s_db->scalar(QStringLiteral("Select max(ID) From tb_sys_make")).toDouble()));
                 part->cmdQryPattern_Click();
             }
             part->txtUnit->setText(QStringLiteral("个"));
             list = part->cboType;
             return part;
         },
         false, "Select sys_partType_ID From tb_Dict_Part",
         [](QComboBox* combo) { return QString::number(combo->itemData(0).toInt()); },
         [](qv::com::HostedControl* list) { static_cast<qv::ctl::uComboBoxProxy*>(list)->setListIndex(0); },
         [](QComboBox* combo) { return QString::number(combo->itemData(0).toInt()); }},
    };
    for (const Case& c : cases) {
        for (const bool esc : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.window << (esc ? ", two Downs and Esc" : ", Down"));
            for (const char* table : {"tb_client_revisit", "tb_Dict_Part"})
                s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
            qv::com::HostedControl* list = nullptr;
            const std::unique_ptr<QWidget> window = c.open(list);
            if (esc) c.before(list);
            ASSERT_TRUE(x::ShowActive(window.get()));
            QComboBox* combo = InnerCombo(list);
            ASSERT_GT(combo->count(), 1);
            list->widget()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(x::WaitUntil([&] { return combo->hasFocus(); }));
            if (!c.opensOnEntry) x::Key(QStringLiteral("F4"));
            ASSERT_TRUE(x::WaitUntil([&] { return combo->view()->isVisible(); }))
                << "the list never opened: " << x::KeyboardReport();
            x::Settle();
            x::Key(QStringLiteral("Down"));
            if (esc) {
                x::Key(QStringLiteral("Down"));
                x::Key(QStringLiteral("Escape"));
                ASSERT_TRUE(x::WaitUntil([&] { return !combo->view()->isVisible(); }));
            } else {
                EXPECT_TRUE(x::WaitUntil([&] { return combo->currentText() == combo->itemText(0); }))
                    << combo->currentText().toStdString();
                if (combo->isEditable()) {
                    EXPECT_EQ(combo->lineEdit()->text(), combo->itemText(0));
                }
                EXPECT_TRUE(combo->view()->isVisible());
            }
            x::Key(QStringLiteral("alt+o"));
            const QString stored = QString::fromLatin1(c.stored);
            EXPECT_TRUE(x::WaitUntil([&] { return !s_db->scalar(stored).isEmpty(); })) << "nothing stored";
            EXPECT_EQ(s_db->scalar(stored).toTextOrEmpty(), esc ? c.restored(combo) : c.expected(combo));
        }
    }
}

} // namespace
