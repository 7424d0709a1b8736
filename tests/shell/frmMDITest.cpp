// The main window: every menu entry as the program shows it, the toolbar,
// the background by screen size, the stock alarm, the two shut-down checks,
// and every registered window drawn offscreen.

#include "common/WindowRegistry.h"
#include "masterdata/frmListDict.h"
#include "masterdata/frmSetup.h"
#include "reports/frmStockAlarn.h"
#include "shell/RenderWindow.h"
#include "shell/frmChangePW.h"
#include "shell/frmLogin.h"
#include "shell/frmMDI.h"
#include "shell/frmSystemConfig.h"
#include "stock/frmBillList.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/uLabelProxy.h"
#include "controls/proxies/xpHarloTabProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/vkEntryProxy.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QFrame>
#include <QSet>
#include <QTimer>
#include "platform/ui/Twips.h"
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using qv::test::AppTest;

class MainWindow : public AppTest {
protected:
    // Each test starts from a new main window, built only after the settings below are written and
    // the stock structure table is emptied. The stock alarm therefore finds no rows unless a test
    // adds its own.
    void SetUp() override {
        AppTest::SetUp();
        SetMain(QStringLiteral("bIsHavRight=0,blnIsNotice=0"));
        s_db->exec(QStringLiteral("Delete From tb_Part_StorStru"));
        m_main = std::make_unique<shell::frmMDI>();
    }
    // The window is destroyed before the registrations are restored and before the base fixture
    // tears down the shared state the window may still use.
    void TearDown() override {
        m_main.reset();
        // A test stands its own windows in for some of the program's: the
        // program's are registered again, so that a later test of the same
        // run opens the real window (a view of it would take a stand-in for
        // it) and no factory keeps a test's locals gone by.
        common::RegisterWindow(QStringLiteral("frmListDict"), &common::NewLoadedWindow<masterdata::frmListDict>);
        // Each factory a test may replace with RegisterWindow is put back here: the dictionary,
        // set-up, bill and alarm lists.
        common::RegisterWindow(QStringLiteral("frmSetup"), &common::NewLoadedWindow<masterdata::frmSetup>);
        common::RegisterWindow(QStringLiteral("frmBillList"), &common::NewLoadedWindow<stock::frmBillList>);
        common::RegisterWindow(QStringLiteral("frmStockAlarn"), &common::NewLoadedWindow<frmStockAlarn>);
        AppTest::TearDown();
    }
    // Looks the entry up by object name among all descendants of the main window. It returns
    // nullptr when no entry has that name, and callers that trigger the result at once rely on the
    // name existing.
    QAction* Entry(const char* control) const { return m_main->findChild<QAction*>(QLatin1String(control)); }
    // The part the alarm's stock rows are of: a stock row names a part that exists.
    static void AddAlarmPart() {
        // The Not Exists guard lets this run any number of times, as StockAlarmConditions does
        // once per case, without a second part with ID 1. Only the stock structure table is
        // emptied between cases; the part table is not.
        s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID,strCode,strName,strUnit) Select 1,'P-ALARM','机油滤清器','个' "
                                  "Where Not Exists (Select 1 From tb_dict_part Where ID = 1)"));
    }

    // Owned by the fixture: created in SetUp and reset first in TearDown.
    std::unique_ptr<shell::frmMDI> m_main;
};

// One row per menu entry: the object name, the shown text, the shortcut as QKeySequence::toString
// gives it (empty for none), and whether the entry is invisible.
struct Expected {
    const char* control;
    const char* caption;   // nullptr: a separator
    const char* key;
    bool hidden;
};

// Every entry below the menu bar, in order, as the program shows it.
const Expected Entries[] = {
    {"mnuRevisit", "维修跟踪回访", "", false}, {"m", "客户提醒", "", false},
    {"jfg", nullptr, "", true}, {"mnuCount", "回访统计", "", true},
    {"mnuDictMast", "客户档案", "", false}, {"mnuDictAuto", "车辆档案", "", false},
    {"mnuModel", "车型档案", "", false}, {"df", nullptr, "", false},
    {"mnuDictPart", "配件信息维护", "", false}, {"mnuDictAbort", "维修故障维护", "", false},
    {"mnuDictItem", "工时项目维护", "", false}, {"mnuOtherCost", "其他费用维护", "", false},
    {"jh", nullptr, "", false}, {"mnuDictProv", "供应商信息维护", "", false},
    {"mnuSpace11", nullptr, "", false}, {"mnuDictWorker", "企业员工维护", "", false},
    {"mnuValue", "维修估价", "", false}, {"space21", nullptr, "", false},
    {"mnuAccept", "业务接待", "", false}, {"mnuTimeAllot", "工时分配", "", false},
    {"space", nullptr, "", false}, {"mnuSettlement", "维修结算", "", false},
    {"mnuPay", "结算付款", "", false},
    {"mnuPartIn", "配件入库", "", false}, {"mnuInBack", "入库冲红", "", true},
    {"mnuSaleOut", "配件出库", "", false}, {"sdfsdf", nullptr, "", false},
    {"mnuRepaOut", "维修领料", "", false}, {"mnuRepaBack", "维修退库", "", false},
    {"space22", nullptr, "", false}, {"mnuPartmove", "库房调拨", "", false},
    {"mnuChkReport", "库房盘点", "", false}, {"mnuCheckRpt", "盘点校对表", "", false},
    {"aaa", nullptr, "", false}, {"mnuCirculate", "月末结转", "", false},
    {"mnuCancelCirculate", "取消结转", "", true}, {"bbb", nullptr, "", false},
    {"mnuSetStorStru", "配件库存设置", "", false},
    {"mnuRptAccept", "委托书查询", "", false}, {"mnuRptSettlement", "结算单查询", "", false},
    {"mnuRptPay", "付款单查询", "", false}, {"sdf", nullptr, "", false},
    {"mnuRptWill", "结算欠款查询", "", false}, {"spa", nullptr, "", false},
    {"mnuRptTimeCount", "维修工时查询", "", false}, {"mnuRptWorkerTime", "员工工时查询", "", false},
    {"rrt", nullptr, "", false}, {"mnuRptPayCount", "配件入库单查询", "", false},
    {"mnuRptRepaCount", "配件出库单查询", "", false}, {"ew", nullptr, "", false},
    {"mnuRptInCount1", "配件入库统计报表", "", false}, {"mnuRptOutCount", "配件出库统计报表", "", false},
    {"kky", nullptr, "", false}, {"mnuRptStock", "配件库存报表", "", false},
    {"mnuRptIOS", "配件月度进销存报表", "", false},
    {"mnuSettAccept", "接车业务分析", "", false}, {"mnuSettRepair", "维修业务分析", "", false},
    {"mnuSettPartIn", "配件入库分析", "", false}, {"mnuSettPartOut", "配件出库分析", "", false},
    {"mnuHaHa", nullptr, "", true}, {"mnuSettRepari", "维修收入比例分析", "", true},
    {"mnuSettPart", "配件收入比例分析", "", true},
    {"mnuChangPassword", "更改口令", "", false}, {"space41", nullptr, "", false},
    {"mnuSysSetup", "系统参数设置", "", false}, {"mnuUserRight", "用户权限设置", "", false},
    {"mnuSpace42", nullptr, "", false}, {"mnuSetup", "系统常用设置", "", false},
    {"mnuDictMake", "车辆品牌设置", "", false}, {"mnuSysAutoType", "车辆类型设置", "", false},
    {"mnuSysColo", "车辆颜色设置", "", false}, {"lll", nullptr, "", false},
    {"mnuSysRepaType", "维修类型设置", "", false}, {"mnuSysItemType", "工时类型设置", "", false},
    {"mnuSysCustType", "客户类型设置", "", false}, {"mnuSysSett", "结算类型设置", "", false},
    {"mnuSysSettType", "货币类型设置", "", false}, {"mnuInvoice", "发票类型设置", "", false},
    {"mnuSysRevi", "回访类型设置", "", false}, {"mnuSysWorkType", "工种类型设置", "", false},
    {"mnuSysPartType", "配件类型设置", "", false}, {"yye", nullptr, "", false},
    {"mnuSysStor", "仓库设置", "", false}, {"dr", nullptr, "", false},
    {"mnuExit", "退出", "", false},
    {"MnuSysHelp", "帮助", "F1", false}, {"MnuHelp", "关于...", "F2", false},
    {"hgh", nullptr, "", false}, {"mnuCalcTool", "计算器", "F3", false},
};

// Walks depth-first and adds a submenu's own action before the entries under it. This flat order
// is the order of the Entries table, so a nested entry sits right after the action that opens its
// submenu.
void CollectEntries(QMenu* menu, QList<QAction*>& into) {
    for (QAction* a : menu->actions()) {
        into << a;
        if (a->menu()) CollectEntries(a->menu(), into);
    }
}

TEST_F(MainWindow, EveryMenuEntryAsShown) {
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Velmor汽车维修单机管理系统"));

    QStringList tops;
    QStringList topCaptions;
    QList<QAction*> entries;
    // The window menu is not walked, because its entries are the open windows (see
    // WindowMenuListsTheOpenBusinessWindows), not fixed ones; its top-level name and caption are
    // still checked below.
    for (QAction* top : m_main->menuBar()->actions()) {
        tops << top->objectName();
        topCaptions << top->text();
        if (top->menu() && top->objectName() != QLatin1String("mnuWindows")) CollectEntries(top->menu(), entries);
    }
    EXPECT_EQ(tops, QStringList({"mnuCustom", "mnuDict", "MnuOperation", "mnuStock", "mnuRptOperation", "mnuSettle",
                                 "mnuTools", "mnuWindows", "MnuAbout"}));
    EXPECT_EQ(topCaptions, QStringList({"客户服务(&C)", "基础数据(&M)", "业务管理(&O)", "配件管理(&P)", "查询统计(&R)",
                                        "业务分析(&A)", "系统维护(&S)", "窗口(&W)", "帮助(&H)"}));

    // ASSERT, not EXPECT: the loop indexes Entries by the position in the collected list, so a
    // different count must stop the test before reading past the table.
    ASSERT_EQ(entries.size(), int(std::size(Entries)));
    for (int i = 0; i < entries.size(); ++i) {
        const Expected& e = Entries[i];
        QAction* a = entries[i];
        // Each failure names the object it was checking, since the loop index alone says little.
        SCOPED_TRACE(e.control);
        EXPECT_EQ(a->objectName(), QLatin1String(e.control));
        // A null caption in the table means the action must be a separator, and every non-null
        // caption means it must not be one.
        EXPECT_EQ(a->isSeparator(), e.caption == nullptr);
        if (e.caption) {
            EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
        }
        EXPECT_EQ(a->shortcut().toString(), QLatin1String(e.key));
        // QAction::isVisible reports the action's own flag, so a hidden entry is caught even
        // inside a submenu that is never shown.
        EXPECT_EQ(a->isVisible(), !e.hidden);
    }
}

// What each entry hands to the dispatcher: the kind of opening, the window
// name or dictionary key (the module key of the right check), and the
// number the opened list receives.
enum class Opens { Nothing, Form, Dict, Bill, Setup };
// kind says how the dispatcher opens the entry. key is both the window or dictionary name and the
// module key the right check looks up in tb_sys_userright.
struct Action {
    const char* control;
    Opens kind;
    const char* key;
    int number;   // DictEnum, TranType or m_nSetupType
};
// Only entries that go through the dispatcher are listed; separators, the password change, exit,
// help and calculator are tested elsewhere. An Opens::Nothing entry must neither refuse nor open
// anything.
const Action Actions[] = {
    {"mnuRevisit", Opens::Form, "frmRevisit", 0}, {"m", Opens::Form, "frmNoticeList", 0},
    {"mnuCount", Opens::Nothing, nullptr, 0},
    {"mnuDictMast", Opens::Dict, "frmDictOwner", 7}, {"mnuDictAuto", Opens::Dict, "frmDictAuto", 6},
    {"mnuModel", Opens::Dict, "frmDictModel", 8}, {"mnuDictPart", Opens::Dict, "frmDictPart", 4},
    {"mnuDictAbort", Opens::Dict, "frmDictAbort", 1}, {"mnuDictItem", Opens::Dict, "frmDictTime", 2},
    {"mnuOtherCost", Opens::Dict, "frmDictOther", 3}, {"mnuDictProv", Opens::Dict, "frmDictProvider", 9},
    {"mnuDictWorker", Opens::Dict, "frmDictWorker", 5},
    {"mnuValue", Opens::Form, "frmValue", 0}, {"mnuAccept", Opens::Form, "frmAccept", 0},
    {"mnuTimeAllot", Opens::Form, "frmAssignWorker", 0}, {"mnuSettlement", Opens::Form, "frmSettlement", 0},
    {"mnuPay", Opens::Form, "frmPay", 0},
    {"mnuPartIn", Opens::Bill, "frmBillIn", 1}, {"mnuInBack", Opens::Bill, "frmBillInBack", 8},
    {"mnuSaleOut", Opens::Bill, "frmBillSaleOut", 2}, {"mnuRepaOut", Opens::Bill, "frmBillRepaOut", 3},
    {"mnuRepaBack", Opens::Bill, "frmBillRepaBack", 7}, {"mnuPartmove", Opens::Bill, "frmBillMove", 6},
    {"mnuCheckRpt", Opens::Form, "frmCheckRpt", 0}, {"mnuCirculate", Opens::Form, "frmMonthCheck", 0},
    {"mnuCancelCirculate", Opens::Form, "frmUNMonthCheck", 0}, {"mnuSetStorStru", Opens::Form, "frmSetStorStru", 0},
    {"mnuRptAccept", Opens::Form, "frmRptAccept", 0}, {"mnuRptSettlement", Opens::Form, "frmRptSett", 0},
    {"mnuRptPay", Opens::Form, "frmRptPay", 0}, {"mnuRptWill", Opens::Form, "frmRptWill", 0},
    {"mnuRptTimeCount", Opens::Form, "frmRptTimeItem", 0}, {"mnuRptWorkerTime", Opens::Form, "frmRptWorkerTime", 0},
    {"mnuRptPayCount", Opens::Form, "frmRptPartIn", 0}, {"mnuRptRepaCount", Opens::Form, "frmRptPartOut", 0},
    {"mnuRptInCount1", Opens::Form, "frmRptCountIn", 0}, {"mnuRptOutCount", Opens::Form, "frmRptCountOut", 0},
    {"mnuRptStock", Opens::Form, "frmRptStock", 0}, {"mnuRptIOS", Opens::Form, "frmRptIOS", 0},
    {"mnuSettAccept", Opens::Form, "frmAnalAccept", 0}, {"mnuSettRepair", Opens::Form, "frmAnalRepair", 0},
    {"mnuSettPartIn", Opens::Form, "frmAnalPartIn", 0}, {"mnuSettPartOut", Opens::Form, "frmAnalPartOut", 0},
    {"mnuSettRepari", Opens::Nothing, nullptr, 0}, {"mnuSettPart", Opens::Nothing, nullptr, 0},
    {"mnuSysSetup", Opens::Form, "frmSystemConfig", 0}, {"mnuUserRight", Opens::Form, "frmUserRight", 0},
    {"mnuDictMake", Opens::Setup, "frmSetupMake", 1}, {"mnuSysAutoType", Opens::Setup, "frmSetupAuto", 3},
    {"mnuSysColo", Opens::Setup, "frmSetupColor", 4}, {"mnuSysRepaType", Opens::Setup, "frmSetupRepaType", 2},
    {"mnuSysItemType", Opens::Setup, "frmSetupItemType", 5}, {"mnuSysCustType", Opens::Setup, "frmSetupClientType", 9},
    {"mnuSysSett", Opens::Setup, "frmSetupSettleType", 11}, {"mnuSysSettType", Opens::Setup, "frmSetupMoneyType", 10},
    {"mnuInvoice", Opens::Setup, "frmSetupInvoiceType", 13}, {"mnuSysRevi", Opens::Setup, "frmSetupSeviceType", 12},
    {"mnuSysWorkType", Opens::Setup, "frmSetupWorkerType", 6}, {"mnuSysPartType", Opens::Setup, "frmSetupPartType", 7},
    {"mnuSysStor", Opens::Setup, "frmSetupDepot", 8},
};

// Linear search by object name, returning nullptr when the name is absent. The toolbar loop
// dereferences the result, so every name in its sameAs table must appear in Actions.
const Action* ActionOf(const char* control) {
    for (const Action& a : Actions)
        if (qstrcmp(a.control, control) == 0) return &a;
    return nullptr;
}

// Each entry is run twice through the same check: once with no right row for the user, where
// exactly one refusal is expected, and once with a row under the expected key, where the window
// must open with its key and number.
TEST_F(MainWindow, EveryMenuEntryAndToolbarButtonHandsItsWindowToTheDispatcher) {
    const QString refused = QStringLiteral("对不起，您不具备此项功能权限。");
    // Lists of later subsystems, as stand-ins that keep what the dispatcher sets.
    for (const char* name : {"frmListDict", "frmBillList", "frmSetup"})
        common::RegisterWindow(QString::fromLatin1(name), [](QWidget* p) { return qv::test::NewStandIn(p); });
    // Rights are switched on and the user id is fixed at 2, so every right row this test writes
    // and deletes is keyed on user 2.
    SetMain(QStringLiteral("bIsHavRight=1"));
    glngUserId = 2;
    m_main->show();
    // A modal window the dispatcher opens (the system parameters) is closed at once.
    QTimer closer;
    // A zero-interval timer fires on every pass of the event loop, including the nested loop of a
    // modal exec. It closes whatever modal widget is up, so a modal window opened by an entry (the
    // system parameters) returns instead of blocking the test.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(0);

    // choose performs the user's action, either triggering a menu entry or clicking a toolbar
    // button, so the menu and the toolbar share one set of expectations.
    auto check = [&](const Action& a, const std::function<void()>& choose) {
        const bool checked = a.kind != Opens::Nothing;

        // Without a right row the dispatcher refuses, once.
        s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId=2"));
        m_script.clear();
        choose();
        // m_script records each message box the program shows. A checked entry must show exactly
        // one, the refusal, and an Opens::Nothing entry none.
        EXPECT_EQ(m_script.calls().size(), checked ? 1u : 0u);
        if (checked && !m_script.calls().empty()) {
            EXPECT_EQ(m_script.calls()[0].message, refused);
        }
        // Neither a refusal nor an Opens::Nothing entry may leave a child in the workspace. This
        // also needs the cleanup at the end of the previous call.
        EXPECT_TRUE(m_main->Workspace()->subWindowList().isEmpty());
        if (!checked) return;

        // With the right under the expected key it goes through.
        s_db->exec(QStringLiteral("Insert Into tb_sys_userright (lngUserId,strModuKey,blnEnabled) Values (2,?,1)"),
                   {qv::Variant(QString::fromLatin1(a.key))});
        m_script.clear();
        choose();
        // Other message boxes on the second pass, such as one from a window's own loading, are
        // allowed; only the refusal is not.
        for (const auto& call : m_script.calls()) EXPECT_NE(call.message, refused);

        // The opened window is the first workspace child. The set-up list overrides it because it
        // is shown modally over the main window and is found as a child by name, not in the
        // workspace.
        QWidget* opened = nullptr;
        const auto subs = m_main->Workspace()->subWindowList();
        if (!subs.isEmpty()) opened = subs.first()->widget();
        // The set-up list is shown modally over the main window.
        if (QWidget* setup = m_main->findChild<QWidget*>(QStringLiteral("frmSetup"))) opened = setup;
        // Form entries have no list, so for them only the window's object name can be checked
        // below.
        const char* list = a.kind == Opens::Dict ? "frmListDict" : a.kind == Opens::Bill ? "frmBillList"
                         : a.kind == Opens::Setup ? "frmSetup" : nullptr;
        const char* number = a.kind == Opens::Dict ? "DictEnum" : a.kind == Opens::Bill ? "TranType" : "m_nSetupType";
        if (list) {
            EXPECT_TRUE(opened && opened->objectName() == QLatin1String(list));
            // The number is compared as an int. For example, mnuSysColo must leave m_nSetupType at
            // 4 on the set-up list, and mnuPartmove must leave TranType at 6 on the bill list.
            EXPECT_TRUE(opened && opened->property(number).toInt() == a.number);
            if (opened && a.kind == Opens::Bill) {
                // A bill list also carries its window key in Tag, for example frmBillSaleOut for
                // mnuSaleOut and for toolbar button 7.
                EXPECT_EQ(opened->property("Tag").toString(), QString::fromLatin1(a.key));
            }
        } else if (opened) {   // a business window, where one is built already, by its name
            EXPECT_EQ(opened->objectName(), QString::fromLatin1(a.key));
        }
        // Every child and the set-up list are deleted, so the next action's first pass starts from
        // an empty workspace. Deleting a null pointer when no set-up list exists does nothing.
        for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
        delete m_main->findChild<QWidget*>(QStringLiteral("frmSetup"));
    };

    for (const Action& a : Actions) {
        SCOPED_TRACE(a.control);
        QAction* entry = Entry(a.control);
        ASSERT_NE(entry, nullptr);
        check(a, [entry] { entry->trigger(); });
    }
    // Each toolbar button does what its menu entry does.
    const char* sameAs[] = {"mnuValue",  "mnuAccept", "mnuTimeAllot", "mnuSettlement",
                            "mnuPay",    "mnuPartIn", "mnuSaleOut",   "mnuRepaOut"};
    // ToolButton is numbered from 1 and sameAs from 0, hence i - 1. Button 1 must behave as
    // mnuValue, and button 8 as mnuRepaOut.
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        QWidget* button = m_main->ToolButton(i)->widget();
        check(*ActionOf(sameAs[i - 1]), [button] { QTest::mouseClick(button, Qt::LeftButton); });
    }
    // The timer is stopped and user 2's right removed, so no later test on the shared database or
    // event loop sees either.
    closer.stop();
    s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId=2"));
}

TEST_F(MainWindow, ToolbarOfEightCommandButtons) {
    const char* captions[] = {"维修估价", "业务接待", "工时分配", "维修结算", "结算付款", "配件入库", "配件出库", "维修领料"};
    for (int i = 1; i <= 8; ++i) {
        qv::ctl::vkPressProxy* button = m_main->ToolButton(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), QString::fromUtf8(captions[i - 1]));
        // The geometry is in twips, as the proxy's left is compared with PixelsToTwips elsewhere.
        // Button i starts at 720 + 1350·(i−1), so button 3 starts at 3420; with a width of 1230
        // this leaves 120 between neighbours.
        EXPECT_EQ(button->left(), 720 + 1350 * (i - 1));
        EXPECT_EQ(button->top(), 135);
        EXPECT_EQ(button->width(), 1230);
        EXPECT_EQ(button->height(), 450);
        // The caption keeps off the right edge: no dark pixel in the last four columns.
        const QImage image = button->widget()->grab().toImage();
        int dark = 0;
        for (int x = image.width() - 5; x < image.width() - 1; ++x)
            for (int y = 2; y < image.height() - 2; ++y) dark += qGray(image.pixel(x, y)) < 110;
        EXPECT_EQ(dark, 0) << captions[i - 1];
    }
    // There are only eight buttons; asking for a ninth must give nullptr, not a widget.
    EXPECT_EQ(m_main->ToolButton(9), nullptr);
}

// The button opens the sale-out bill list. Triggering the menu entry afterwards must not add a
// second child: the count stays 1, and the one window carries the list's title for that entry.
TEST_F(MainWindow, ToolbarButtonOpensWhatTheMenuEntryOpens) {
    common::RegisterWindow(QStringLiteral("frmBillList"), [](QWidget* p) { return qv::test::NewStandIn(p); });
    m_main->show();
    QTest::mouseClick(m_main->ToolButton(7)->widget(), Qt::LeftButton);
    ASSERT_EQ(m_main->Workspace()->subWindowList().size(), 1);
    Entry("mnuSaleOut")->trigger();
    const auto subs = m_main->Workspace()->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    EXPECT_EQ(subs.first()->widget()->windowTitle(), QStringLiteral("单据列表 - 配件出库"));
    delete subs.first();
}

// The two test windows are titled like business windows, so the menu's entries can be told apart
// by their ending text.
TEST_F(MainWindow, WindowMenuListsTheOpenBusinessWindows) {
    m_main->show();
    QWidget* first = qv::test::NewStandIn(nullptr);
    first->setWindowTitle(QStringLiteral("业务接待"));
    QWidget* second = qv::test::NewStandIn(nullptr);
    second->setWindowTitle(QStringLiteral("维修结算"));
    m_main->AddChild(first)->show();
    m_main->AddChild(second)->show();
    QMenu* windows = m_main->findChild<QMenu*>(QStringLiteral("mnuWindows"));
    ASSERT_NE(windows, nullptr);
    // The window menu builds its entries when it is about to show. Emitting the signal by hand
    // does that without opening the menu, and the menu then holds exactly one entry per open child
    // and nothing else.
    Q_EMIT windows->aboutToShow();
    const auto entries = windows->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->text().endsWith(QStringLiteral("业务接待")));
    // Triggering the first entry must make its window the active child of the workspace.
    entries[0]->trigger();
    EXPECT_EQ(m_main->Workspace()->activeSubWindow()->widget(), first);
    for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
}

// Rights are on, yet the password dialog must open with no message at all. The zero-delay shot
// runs inside the dialog's modal loop and rejects it so that trigger returns.
TEST_F(MainWindow, PasswordChangeOpensWithoutARightCheck) {
    SetMain(QStringLiteral("bIsHavRight=1"));
    m_main->show();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<shell::frmChangePW*>(QApplication::activeModalWidget())) {
            seen = true;
            w->reject();
        }
    });
    Entry("mnuChangPassword")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_script.calls().empty());
}

// Each case pins one screen size. The mixed sizes show the choice is not one threshold per side:
// 801x480 and 640x601 give 2, while 1024x600 and 800x1024 give 1.
TEST_F(MainWindow, BackgroundByScreenSize) {
    struct Case {
        int width, height, picture;
    };
    for (const Case& c : {Case{800, 600, 1}, Case{1024, 768, 2}, Case{1024, 600, 1}, Case{800, 1024, 1},
                          Case{640, 480, 1}, Case{801, 480, 2}, Case{640, 601, 2}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
        EXPECT_EQ(shell::frmMDI::BackgroundIndex(c.width, c.height), c.picture);
    }
}

// Form_Load is called directly. The background is only required to be a valid picture number,
// because it depends on the test machine's screen.
TEST_F(MainWindow, LoadShowsTheLoggedInUser) {
    gstrUserName = QStringLiteral("张三");
    m_main->Form_Load();
    EXPECT_EQ(m_main->lblSysUser()->text(), QStringLiteral("张三"));
    EXPECT_EQ(m_main->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("当前用户："));
    QLabel* warning = m_main->findChild<QLabel*>(QStringLiteral("lblWarning"));
    EXPECT_EQ(warning->text(), QStringLiteral("库存报警"));
    EXPECT_EQ(warning->font().family(), QStringLiteral("黑体"));
    // Picture numbers start at 1, as BackgroundIndex returns 1 or 2.
    EXPECT_GE(m_main->BackgroundPicture(), 1);
}

// What a stock row written alone for the alarm's check breaks.
const QStringList StockRowBreaks = {QStringLiteral("库存数量与当前月度帐不符"), QStringLiteral("库存数量不是整数")};

// With the switch on, the alarm is raised only when the quantity lies strictly outside minimum and
// maximum: equal to either limit raises none. A maximum of 0 with any stock above 0 raises it, and
// two Null limits never do. With the switch off, nothing alarms.
TEST_F(MainWindow, StockAlarmConditions) {
    struct Case {
        const char* name;
        bool switchOn;
        const char* quantity;
        const char* minimum;
        const char* maximum;
        bool alarm;
    };
    const Case cases[] = {
        {"switch off, above the maximum", false, "50", "1", "10", false},
        {"above the maximum", true, "50", "1", "10", true},
        {"below the minimum", true, "0.5", "1", "10", true},
        {"equal to the minimum", true, "1", "1", "10", false},
        {"equal to the maximum", true, "10", "1", "10", false},
        {"maximum 0, some stock", true, "0.1", "0", "0", true},
        {"no limits", true, "5", "Null", "Null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per case, so CheckStockAlarm sees only this case's one row.
        s_db->exec(QStringLiteral("Delete From tb_Part_StorStru"));
        AddAlarmPart();
        // The check reads the stock row alone: no part, ledger or whole
        // pieces behind it.
        s_db->execBreaking(StockRowBreaks,
                           QStringLiteral("Insert Into tb_Part_StorStru (lngPartID,lngDepoID,dblQuanLeft,lngMinStor,lngMaxStor) "
                                          "Values (1,1,%1,%2,%3)")
                               .arg(QLatin1String(c.quantity), QLatin1String(c.minimum), QLatin1String(c.maximum)));
        // The switch is written after the row, and CheckStockAlarm is static, so no window is
        // needed to read it.
        SetMain(c.switchOn ? QStringLiteral("blnIsNotice=1") : QStringLiteral("blnIsNotice=0"));
        EXPECT_EQ(shell::frmMDI::CheckStockAlarm(), c.alarm);
    }
}

TEST_F(MainWindow, AlarmLabelFlashesUntilTheListIsSeen) {
    int listsShown = 0;
    // The factory counts how often the list is asked for. It returns a dialog that rejects itself
    // on the first pass of its own event loop; with the dialog as the timer's context, the shot is
    // dropped if the dialog is gone.
    common::RegisterWindow(QStringLiteral("frmStockAlarn"), [&listsShown](QWidget* p) -> QWidget* {
        ++listsShown;
        auto* dialog = new QDialog(p);
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    });
    AddAlarmPart();
    // A quantity of 50 against a maximum of 10 is above the maximum, so Form_Load must find an
    // alarm.
    s_db->execBreaking(StockRowBreaks, QStringLiteral("Insert Into tb_Part_StorStru (lngPartID,lngDepoID,dblQuanLeft,"
                                                      "lngMinStor,lngMaxStor) Values (1,1,50,1,10)"));
    SetMain(QStringLiteral("blnIsNotice=1"));
    m_main->resize(900, 600);
    m_main->show();
    m_main->Form_Load();
    qv::ctl::uLabelProxy* alarm = m_main->lblAlarn();
    EXPECT_TRUE(alarm->visible());
    EXPECT_EQ(alarm->Caption(), QStringLiteral("报警"));
    // At the right end of the status strip, before its end piece, also after the window shrank.
    QWidget* strip = m_main->findChild<QWidget*>(QStringLiteral("Picture3"));
    // The label's right edge sits 120 twips short of the strip's right end, with the strip width
    // converted from pixels to twips.
    EXPECT_EQ(alarm->left() + alarm->width(), qv::ui::PixelsToTwips(strip->width()) - 120);
    m_main->resize(700, 600);
    // Posted resize and layout events are delivered before measuring, otherwise the strip would
    // still have its old width.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->width(), 700);
    EXPECT_EQ(alarm->left() + alarm->width(), qv::ui::PixelsToTwips(strip->width()) - 120);
    // The click must ask for the list exactly once, and the label must still show once the list
    // has closed itself.
    m_main->lblAlarn_Click();
    EXPECT_EQ(listsShown, 1);
    EXPECT_TRUE(alarm->visible());
}

TEST_F(MainWindow, ClosingWithABusinessWindowOpenIsRefused) {
    m_main->show();
    // AddChild wraps the widget in a workspace child and returns it, and that child must survive
    // the refused close.
    auto* sub = m_main->AddChild(qv::test::NewStandIn(nullptr));
    sub->show();
    m_main->close();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message,
              QStringLiteral("提醒：为确保业务数据的安全,请先退出业务窗口程序，再退出系统！"));
    // The style value is checked exactly as the program passed it to the message box.
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(sub->isVisible());
    delete sub;
}

TEST_F(MainWindow, ExitAsksWithNoAsDefault) {
    m_main->show();
    // No: the program goes on, with its database object.
    Entry("mnuExit")->trigger();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定要退出［Velmor汽车维修单机管理系统］"));
    EXPECT_EQ(m_script.calls()[0].style, 292);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(gobjDataAccess);

    // Yes through the close box: the window closes and lets the database object go.
    m_script.answer(6);
    // The database object is kept aside and put back after the close, so later tests find it in
    // place.
    auto keep = gobjDataAccess;
    m_main->close();
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_FALSE(gobjDataAccess);
    gobjDataAccess = keep;
}

// F1 and F3 on a machine with neither a help viewer nor a calculator.
TEST_F(MainWindow, HelpAndCalculatorWithoutOneOnTheMachine) {
    const QByteArray path = qgetenv("PATH");
    // A PATH with no usable directory means neither the calculator nor the help viewer can be
    // found.
    qputenv("PATH", "/nonexistent");
    m_main->mnuCalcTool_Click();
    m_main->MnuSysHelp_Click();
    // PATH is restored before the assertions, since a failing ASSERT returns at once and would
    // otherwise leave it changed for later tests.
    qputenv("PATH", path);
    ASSERT_EQ(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("未找到计算器程序。"));
    EXPECT_EQ(m_script.calls()[1].message, QStringLiteral("未找到帮助查看程序。"));
    EXPECT_EQ(m_script.calls()[1].style, 64);
}

TEST_F(MainWindow, EveryRegisteredWindowDrawsOffscreen) {
    const QStringList names = common::RegisteredWindows();
    for (const char* name : {"frmMDI", "frmLogin", "frmSystemConfig", "frmSpdPreview", "frmPrintDlg", "frmPageSetup",
                             "frmPrtValuDlg", "frmEditSetup"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // The system parameters have two named views; their first page is the default, drawn under the
    // empty view.
    EXPECT_EQ(common::WindowViews(QStringLiteral("frmSystemConfig")), QStringList({"page2", "page3"}));
    for (const QString& name : names) {
        // The empty view comes first and is written to name.png; each named view is written to
        // name-view.png, under windows/ in the artefact directory.
        QStringList views{QString()};
        views << common::WindowViews(name);
        for (const QString& view : views) {
            const QString file = view.isEmpty() ? name : name + QLatin1Char('-') + view;
            SCOPED_TRACE(file.toStdString());
            QString error;
            const QString path = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("windows/") + file + QStringLiteral(".png"));
            EXPECT_TRUE(shell::RenderWindowToFile(name, view, path, &error)) << error.toStdString();
            const QImage image(path);
            // Success alone is not enough: the file must load as an image wider than 50 pixels.
            EXPECT_FALSE(image.isNull());
            EXPECT_GT(image.width(), 50);
        }
    }
    // An unknown window name and an unknown view of a known window must both fail instead of
    // writing a picture.
    EXPECT_FALSE(shell::RenderWindowToFile(QStringLiteral("frmNoSuchWindow"), QString(), QStringLiteral("/tmp/x.png")));
    EXPECT_FALSE(shell::RenderWindowToFile(QStringLiteral("frmSystemConfig"), QStringLiteral("page9"), QStringLiteral("/tmp/x.png")));
}

// The login window is drawn as start-up shows it: loaded, with its title
// and the names of the users.
TEST_F(MainWindow, RenderedLoginWindowHasItsTitleAndUsers) {
    // The returned pointer owns the window, which is destroyed when the test ends.
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmLogin"), QString());
    auto* login = dynamic_cast<frmLogin*>(window.get());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->captionLabel()->text(), QStringLiteral("Qora-[用户登录]"));
    ASSERT_GE(login->cboUserName->ListCount(), 1);
    EXPECT_EQ(login->cboUserName->List(0), QStringLiteral("系统管理员"));
    // The title's text is drawn: its label's place in the picture is not one plain colour.
    const QImage image = window->grab().toImage();
    // The label's place is clipped to the grabbed image so that pixel() never reads outside it.
    const QRect title = login->captionLabel()->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    QSet<QRgb> colours;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
    // More than four distinct colours means text was drawn; a flat fill plus an edge would give
    // fewer.
    EXPECT_GT(colours.size(), 4);
}

TEST_F(MainWindow, SystemParametersDrawOnEachPage) {
    for (int page : {1, 2, 3}) {
        SCOPED_TRACE(page);
        const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(
            QStringLiteral("frmSystemConfig"), page == 1 ? QString() : QStringLiteral("page%1").arg(page));
        auto* config = dynamic_cast<shell::frmSystemConfig*>(window.get());
        ASSERT_TRUE(config);
        // famSetup is indexed from 0 and pages from 1, so page 2 must show famSetup[1] and hide
        // the other two.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(config->famSetup[i]->isVisible(), i == page - 1);
        // The tab strip's selection is numbered from 1, as the pages are.
        EXPECT_EQ(config->tabMain->SelectedTab(), page);
    }
}

} // namespace

namespace {

// A dialog of the menu that closes gives the keyboard back to the open
// windows though nothing else does (here no window is made active when one
// hides; a window manager now and then leaves none active when a dialog
// closes right after its message box): the main window is active again,
// the focus in the child the user worked in.
TEST_F(MainWindow, ADialogOfTheMenuThatClosesLeavesTheKeyboardWithTheOpenWindows) {
    // The line edit in a workspace child is where the user's keyboard should come back to after
    // each dialog.
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    m_main->AddChild(child)->show();
    m_main->show();
    m_main->activateWindow();
    // The first dialog's check assumes the main window was active to begin with, so the test waits
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    const struct {
        const char* entry;
        std::function<void(QDialog*)> close;
    } dialogs[] = {
        {"mnuChangPassword",
         [](QDialog* d) {
             // The cast assumes mnuChangPassword opens frmChangePW, as
             // PasswordChangeOpensWithoutARightCheck shows. The old password and the new one
             // entered twice are filled in before OK is clicked.
             auto* change = static_cast<shell::frmChangePW*>(d);
             change->txtOldPWD()->setText(QStringLiteral("Secret1"));
             change->txtPwd(0)->setText(QStringLiteral("Secret2"));
             change->txtPwd(1)->setText(QStringLiteral("Secret2"));
             change->cmdOK_Click();
         }},
        {"mnuChangPassword", [](QDialog* d) { d->reject(); }},
        {"mnuSysSetup", [](QDialog* d) { d->reject(); }},
        {"MnuHelp", [](QDialog* d) { d->close(); }},
        // A window of the main window over the open dialog (a message box)
        // closes: the keyboard goes back to the dialog, the modal window
        // still open, not to the main window it blocks.
        {"mnuSysSetup",
         [this](QDialog* d) {
             // A plain dialog of the main window is shown above the modal one and becomes the
             // focus window before it hides. After that, the modal dialog, not the blocked main
             // window, must be active again within a second.
             QDialog over(m_main.get());
             over.show();
             over.activateWindow();
             EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == over.windowHandle(); }));
             over.hide();
             EXPECT_TRUE(QTest::qWaitFor([&] { return d->isActiveWindow(); }, 1000))
                 << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
             d->reject();
         }},
    };
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.entry);
        // Focus is put back into the line edit before every case, so each case starts with the
        // keyboard in the child.
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        bool shown = false;
        // The zero-delay shot runs inside the dialog's modal loop, which trigger enters. It has
        // the main window as context, so the shot is dropped if the main window is destroyed
        // first.
        QTimer::singleShot(0, m_main.get(), [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            shown = dialog != nullptr;
            if (dialog) c.close(dialog);
        });
        Entry(c.entry)->trigger();
        // ASSERT: if no modal dialog came up, the focus check below would say nothing about the
        // dialog.
        ASSERT_TRUE(shown);
        // Both must hold together: the main window active and the line edit focused, within a
        // second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_main->isActiveWindow() && box->hasFocus(); }, 1000))
            << "active: " << (QApplication::activeWindow() ? "another window" : "none");
    }
    // Across all five closings, exactly one message box is recorded.
    EXPECT_EQ(m_script.calls().size(), 1u);
}

} // namespace
