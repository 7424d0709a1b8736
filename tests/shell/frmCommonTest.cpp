// The dispatcher: rights under the module keys, one window per name, one
// list per dictionary and per document type, the depot question.

#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "shell/frmSystemConfig.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/vkPressProxy.h"
#include "platform/com/PropertyBag.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using qv::test::AppTest;
using shell::gfrmCommon;

// Text of the refusal message; Refusals counts it only together with style 64.
const QString RefusedText = QStringLiteral("对不起，您不具备此项功能权限。");

// A stand-in report: opens maximised in the workspace as the reports do, a
// box first in tab order and a 查询(&Q) button that counts its presses in
// the window's property "presses".
class ReportStandIn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Maximises the enclosing sub window on the first show only. m_shown keeps later shows, such
    // as being brought forward, from maximising again.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_shown) sub->showMaximized();
        m_shown = true;
    }

private:
    bool m_shown = false;
};

// Factory registered for every window name these tests open. It builds a label "lblTitle" that the
// document-list call fills, the line edit "txtFrom" as the first focus target, and a "cmdQuery"
// press proxy whose Click adds one to the "presses" property.
QWidget* NewReportStandIn(QWidget* parent) {
    auto* w = new ReportStandIn(parent);
    w->resize(300, 200);
    (new QLabel(w))->setObjectName(QStringLiteral("lblTitle"));
    auto* box = new QLineEdit(w);
    box->setObjectName(QStringLiteral("txtFrom"));
    box->setGeometry(10, 30, 120, 24);
    auto* query = new qv::ctl::vkPressProxy(w, QStringLiteral("cmdQuery"), &qv::com::StoredDefaults());
    query->setCaption(QStringLiteral("查询(&Q)"));
    query->move(150, 900, 1100, 330);
    QObject::connect(query, &qv::ctl::vkPressProxy::Click,
                     w, [w] { w->setProperty("presses", w->property("presses").toInt() + 1); });
    return w;
}

// Each test runs as user 2 with no rights rows and the rights switch off. It gets a fresh MDI main
// window and no depot chooser.
class Dispatcher : public AppTest {
protected:
    static void SetUpTestSuite() {
        AppTest::SetUpTestSuite();
        for (const char* name : {"frmRptAccept", "frmRptStock", "frmMonthCheck", "frmListDict", "frmBillList",
                                 "frmAssignWorker"})
            common::RegisterWindow(QString::fromLatin1(name), NewReportStandIn);
    }
    // The rights rows, the switch and the user id are all set before the main window is built.
    void SetUp() override {
        AppTest::SetUp();
        s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId=2"));
        SetMain(QStringLiteral("bIsHavRight=0"));
        glngUserId = 2;
        m_main = std::make_unique<shell::frmMDI>();
        m_main->show();
        shell::frmCommon::SetDepotChooser({});
    }
    // Sub windows are deleted before the main window goes. The chooser is reset so that a lambda
    // holding references to an ended test's locals cannot run in a later test.
    void TearDown() override {
        for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
        m_main.reset();
        shell::frmCommon::SetDepotChooser({});
        AppTest::TearDown();
    }

    // Collects only widgets hosted in workspace sub windows whose object name matches exactly.
    // Top-level windows such as the month-end one are not included.
    QList<QWidget*> Children(const QString& name) const {
        QList<QWidget*> found;
        for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name) found << sub->widget();
        return found;
    }
    // Adds a rights row for user 2. The key is bound as a parameter and the enabled value is
    // placed into the statement text.
    static void Right(const QString& key, const char* enabled) {
        s_db->exec(QStringLiteral("Insert Into tb_sys_userright (lngUserId,strModuKey,blnEnabled) Values (2,?,%1)")
                       .arg(QLatin1String(enabled)),
                   {qv::Variant(key)});
    }
    // Counts only boxes that carry both the refusal text and style 64.
    int Refusals() const {
        int n = 0;
        for (const auto& call : m_script.calls()) n += call.message == RefusedText && call.style == 64;
        return n;
    }

    std::unique_ptr<shell::frmMDI> m_main;
};

// With the switch off the window opens whatever the rows say. With the switch on it opens only
// when a row with blnEnabled 1 exists, and a missing row counts as a refusal.
TEST_F(Dispatcher, RightsDecideWhetherTheWindowOpens) {
    struct Case {
        const char* name;
        bool switchOn;
        const char* row;   // blnEnabled of the user's row, nullptr: no row
        bool opens;
    };
    const Case cases[] = {
        {"switch off, no row", false, nullptr, true},
        {"switch off, right off", false, "0", true},
        {"switch on, right on", true, "1", true},
        {"switch on, right off", true, "0", false},
        {"switch on, no row", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId=2"));
        SetMain(c.switchOn ? QStringLiteral("bIsHavRight=1") : QStringLiteral("bIsHavRight=0"));
        if (c.row) Right(QStringLiteral("frmRptAccept"), c.row);
        m_script.clear();
        gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept"));
        EXPECT_EQ(Children(QStringLiteral("frmRptAccept")).size(), c.opens ? 1 : 0);
        EXPECT_EQ(Refusals(), c.opens ? 0 : 1);
        // Deleting the enclosing sub window removes the window, so the next case starts with none
        // open.
        for (QWidget* w : Children(QStringLiteral("frmRptAccept"))) delete w->parentWidget();
    }
}

// A key shaped like an SQL condition matches no row, which shows it is compared as a value. A
// trailing blank makes a different key.
TEST_F(Dispatcher, KeysAreBoundNotWrittenIntoTheStatement) {
    SetMain(QStringLiteral("bIsHavRight=1"));
    Right(QStringLiteral("frmRptAccept"), "1");
    EXPECT_FALSE(gfrmCommon()->HasModuleRight(QStringLiteral("x' Or '1'='1")));
    EXPECT_TRUE(gfrmCommon()->HasModuleRight(QStringLiteral("frmRptAccept")));
    // Module keys are compared exactly as the rights window stores them.
    EXPECT_FALSE(gfrmCommon()->HasModuleRight(QStringLiteral("frmRptAccept ")));
}

// A Null switch denies access and leaves a reason in m_plain. Setting the switch back to 0 grants
// access again.
TEST_F(Dispatcher, AnUnreadableParameterRowDenies) {
    s_db->exec(QStringLiteral("Update tb_sys_Main Set bIsHavRight=Null Where ID=1"));
    EXPECT_FALSE(gfrmCommon()->HasModuleRight(QStringLiteral("frmRptAccept")));
    EXPECT_FALSE(m_plain.isEmpty());   // the record class told why
    s_db->exec(QStringLiteral("Update tb_sys_Main Set bIsHavRight=0 Where ID=1"));
    EXPECT_TRUE(gfrmCommon()->HasModuleRight(QStringLiteral("frmRptAccept")));
}

// A second window is opened in between. Asking for the first one again activates the existing
// child rather than adding one.
TEST_F(Dispatcher, AnOpenWindowComesForwardInsteadOfASecond) {
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept"));
    gfrmCommon()->ActiveForm(QStringLiteral("frmAssignWorker"));
    ASSERT_EQ(Children(QStringLiteral("frmRptAccept")).size(), 1);
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept"));
    const auto open = Children(QStringLiteral("frmRptAccept"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(m_main->Workspace()->activeSubWindow()->widget(), open.first());
    // The dispatch window starts without an order.
    EXPECT_EQ(Children(QStringLiteral("frmAssignWorker")).first()->property("WorkMainID").toInt(), 0);
}

// An unregistered name, a wrong-case name and an unknown name all open nothing and show no box,
// not even the refusal.
TEST_F(Dispatcher, NamesWithoutAWindowOpenNothing) {
    for (const char* name : {"frmUNMonthCheck", "frmrptaccept", "frmNoSuchWindow"}) {
        gfrmCommon()->ActiveForm(QString::fromLatin1(name));
    }
    EXPECT_TRUE(m_main->Workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(m_script.calls().empty());
}

// The chooser's return value is the depot id and -1 means cancel. Trace: with -1 it is asked once
// (asked=1) and nothing opens. With 3 it is asked again (asked=2) and the window carries DepotId
// 3, the depot name and its Tag. A third call finds the window by Tag, so asked stays 2.
TEST_F(Dispatcher, DepotQuestionBeforeDepotWindows) {
    int asked = 0;
    std::int32_t answer = -1;
    shell::frmCommon::SetDepotChooser([&](QString& depot) {
        ++asked;
        depot = QStringLiteral("主仓库");
        return answer;
    });
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptStock"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Children(QStringLiteral("frmRptStock")).isEmpty());   // cancelled: nothing

    answer = 3;
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptStock"));
    const auto open = Children(QStringLiteral("frmRptStock"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->property("DepotId").toInt(), 3);
    EXPECT_EQ(open.first()->property("DepotName").toString(), QStringLiteral("主仓库"));
    EXPECT_EQ(open.first()->property("Tag").toString(), QStringLiteral("frmRptStock"));

    // Open and tagged: forward without a second question.
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptStock"));
    EXPECT_EQ(asked, 2);

    // The month-end window is no child: it asks again and takes the new depot.
    gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));
    answer = 5;
    gfrmCommon()->ActiveForm(QStringLiteral("frmMonthCheck"));
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(Children(QStringLiteral("frmMonthCheck")).isEmpty());
    QWidget* month = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMonthCheck") && w->isVisible()) month = w;
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->property("DepotId").toInt(), 5);
    delete month;
}

// The depot chooser is a modal window of its own; when it closes the main
// window becomes active again and must give the keyboard back to the window
// just opened, not to the one that was active before the question.
TEST_F(Dispatcher, TheWindowOpenedOrBroughtForwardIsActiveWithTheFocus) {
    // A real modal dialog, closed by a timer after 50 ms, takes activation away from the main
    // window as a real chooser would.
    shell::frmCommon::SetDepotChooser([](QString& depot) {
        QDialog chooser(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        chooser.resize(300, 150);
        QTimer::singleShot(50, &chooser, &QDialog::accept);
        chooser.exec();
        depot = QStringLiteral("主仓库");
        return 1;
    });
    QMdiArea* area = m_main->Workspace();
    // New: the focus on its first control; forward again: where it was left.
    QMap<QString, QWidget*> left;
    // Checks that the named window is the active child and the top of the stacking order, and that
    // it holds the focus. The focus is on txtFrom the first time, and on the widget left last time
    // afterwards. Alt+Q must then press its query button.
    const auto expectInFront = [&](const QString& name) {
        SCOPED_TRACE(name.toStdString());
        // What the window manager does once the chooser has gone: the main
        // window is active again.
        QTest::qWait(50);
        // Activation is forced only when the platform has not returned it to the main window by
        // itself.
        if (!m_main->isActiveWindow()) QApplication::setActiveWindow(m_main.get());
        QTest::qWait(50);
        const auto open = Children(name);
        ASSERT_EQ(open.size(), 1);
        QWidget* window = open.first();
        ASSERT_NE(area->activeSubWindow(), nullptr);
        EXPECT_EQ(area->activeSubWindow()->widget(), window);
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last()->widget(), window);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (left.contains(name)) EXPECT_EQ(focus, left.value(name));
        else EXPECT_EQ(focus->objectName(), QStringLiteral("txtFrom"));
        EXPECT_TRUE(window->isAncestorOf(focus));
        // Its access key works without a click into it.
        const int before = window->property("presses").toInt();
        QTest::keyClick(focus, Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(window->property("presses").toInt(), before + 1);
        // The focus is read after the wait because the button takes it as it comes up; this is
        // what the next visit expects.
        QTest::qWait(50);   // the button takes the focus as it comes up
        left[name] = QApplication::focusWidget();
    };

    gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept"));
    expectInFront(QStringLiteral("frmRptAccept"));
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptStock"));   // through the chooser
    expectInFront(QStringLiteral("frmRptStock"));
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept"));   // forward again
    expectInFront(QStringLiteral("frmRptAccept"));
    gfrmCommon()->ActiveForm(QStringLiteral("frmRptStock"));   // by its tag
    expectInFront(QStringLiteral("frmRptStock"));
    // frmRptAccept was checked twice, and each check pressed its button once.
    EXPECT_EQ(Children(QStringLiteral("frmRptAccept")).first()->property("presses").toInt(), 2);
}

// Two calls for number 6 give one list, and number 7 adds a second. DictLists is keyed "Dict" plus
// the number.
TEST_F(Dispatcher, OneListPerDictionaryNumber) {
    gfrmCommon()->ActiveDict(6);
    gfrmCommon()->ActiveDict(6);
    EXPECT_EQ(Children(QStringLiteral("frmListDict")).size(), 1);
    gfrmCommon()->ActiveDict(7);
    const auto lists = Children(QStringLiteral("frmListDict"));
    ASSERT_EQ(lists.size(), 2);
    EXPECT_TRUE(gfrmCommon()->DictLists().contains(QStringLiteral("Dict6")));
    EXPECT_TRUE(gfrmCommon()->DictLists().contains(QStringLiteral("Dict7")));
    // The open list of a number comes to the top as the active child.
    gfrmCommon()->ActiveDict(6);
    // The last entry of the stacking order is the sub window on top.
    QWidget* six = m_main->Workspace()->subWindowList(QMdiArea::StackingOrder).last()->widget();
    EXPECT_EQ(six->property("DictEnum").toInt(), 6);
    EXPECT_EQ(m_main->Workspace()->activeSubWindow()->widget(), six);
    // Removing the entry for 6 drops it from DictLists; an unknown number such as 42 is ignored.
    gfrmCommon()->SetDictListNothing(6);
    gfrmCommon()->SetDictListNothing(42);   // no entry: no error
    EXPECT_FALSE(gfrmCommon()->DictLists().contains(QStringLiteral("Dict6")));

    // Dictionary rights use the dictionary's own key.
    SetMain(QStringLiteral("bIsHavRight=1"));
    // Dictionary 6 is checked under the key "frmDictAuto", so a disabled row for that key refuses
    // it.
    Right(QStringLiteral("frmDictAuto"), "0");
    m_script.clear();
    gfrmCommon()->ActiveDict(6);
    EXPECT_EQ(Refusals(), 1);
}

// ActiveBillForm returns true both when it opens a list and when it brings one forward, so the
// second call adds no window. The list takes its title, label, TranType and Tag from the document
// name.
TEST_F(Dispatcher, OneListPerDocumentType) {
    EXPECT_TRUE(gfrmCommon()->ActiveBillForm(QStringLiteral("frmBillIn")));
    EXPECT_TRUE(gfrmCommon()->ActiveBillForm(QStringLiteral("frmBillIn")));
    const auto lists = Children(QStringLiteral("frmBillList"));
    ASSERT_EQ(lists.size(), 1);
    QWidget* list = lists.first();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("单据列表 - 配件入库"));
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("配件入库"));
    EXPECT_EQ(list->property("TranType").toInt(), 1);
    EXPECT_EQ(list->property("Tag").toString(), QStringLiteral("frmBillIn"));

    // frmBillChkIn opens a separate list with TranType 4 and nothing after the dash in its title.
    EXPECT_TRUE(gfrmCommon()->ActiveBillForm(QStringLiteral("frmBillChkIn")));
    QWidget* surplus = nullptr;
    for (QWidget* w : Children(QStringLiteral("frmBillList")))
        if (w->property("TranType").toInt() == 4) surplus = w;
    ASSERT_NE(surplus, nullptr);
    EXPECT_EQ(surplus->windowTitle(), QStringLiteral("单据列表 - "));

    // With the switch on and no rows, the call returns false and shows one refusal.
    SetMain(QStringLiteral("bIsHavRight=1"));
    EXPECT_FALSE(gfrmCommon()->ActiveBillForm(QStringLiteral("frmBillSaleOut")));
    EXPECT_EQ(Refusals(), 1);
}

// ActiveForm blocks in the dialog's modal loop. The zero timer fires inside it, records whether
// the dialog's parent is the main window, and rejects it so the call returns. Nothing is added to
// the workspace.
TEST_F(Dispatcher, SystemParametersOpenModallyThroughTheDispatcher) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<shell::frmSystemConfig*>(QApplication::activeModalWidget())) {
            seen = w->parentWidget() == m_main.get();
            w->reject();
        }
    });
    gfrmCommon()->ActiveForm(QStringLiteral("frmSystemConfig"));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_main->Workspace()->subWindowList().isEmpty());
}

// DictModuleKey gives an empty key for 10, outside 1..9. BillTranType matches names case
// sensitively and gives 0 for an unknown one. SetupType maps setup window names to numbers.
TEST_F(Dispatcher, TablesOfKeysAndTypes) {
    EXPECT_EQ(shell::frmCommon::DictModuleKey(1), QStringLiteral("frmDictAbort"));
    EXPECT_EQ(shell::frmCommon::DictModuleKey(9), QStringLiteral("frmDictProvider"));
    EXPECT_EQ(shell::frmCommon::DictModuleKey(10), QString());
    EXPECT_EQ(shell::frmCommon::BillTranType(QStringLiteral("frmBillInBack")), 8);
    EXPECT_EQ(shell::frmCommon::BillTranType(QStringLiteral("frmbillin")), 0);
    EXPECT_EQ(shell::frmCommon::SetupType(QStringLiteral("frmSetupDepot")), 8);
    EXPECT_EQ(shell::frmCommon::SetupType(QStringLiteral("frmSetupInvoiceType")), 13);
}

} // namespace
