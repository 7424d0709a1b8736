// The keys that close a window, on a real display, for every kind of window
// the workspace holds: Ctrl+F4 closes the child the keyboard is in, Esc
// closes a list or dialog, whatever control of it has the focus, and never
// runs a command: a 取消… button that changes data is out of its reach.

#include "tests/xdisplay/LoggedInWorkspace.h"
#include "tests/support/OrderHistory.h"

#include "tests/support/PickListScript.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/forms/frmPrtValuDlg.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditRevisit.h"
#include "masterdata/frmRevisit.h"
#include "platform/security/PasswordHash.h"
#include "platform/ui/CloseButton.h"
#include "platform/ui/TitleStripDialog.h"
#include "records/modGlobals.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "workshop/frmAssignEdit.h"
#include "workshop/frmSettlement.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include <X11/Xlib.h>

namespace {

namespace x = qv::test::x;

class ChildKeys : public qv::test::LoggedInWorkspace {
protected:
    // The child the dispatcher opened, with the keyboard in it.
    QMdiSubWindow* Opened(const std::function<void()>& open) {
        open();
        QMdiSubWindow* sub = nullptr;
        x::WaitUntil([&] {
            sub = m_main->Workspace()->activeSubWindow();
            return sub && sub->isAncestorOf(QApplication::focusWidget());
        });
        return sub;
    }

};

struct Child {
    const char* what;
    std::function<void()> open;
};

const Child Children[] = {
    {"客户回访", [] { shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRevisit")); }},
    {"配件档案", [] { shell::gfrmCommon()->ActiveDict(4); }},
    {"客户档案", [] { shell::gfrmCommon()->ActiveDict(7); }},
    {"配件入库", [] { shell::gfrmCommon()->ActiveBillForm(QStringLiteral("frmBillIn")); }},
    {"接车报表", [] { shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept")); }},
};

// Answers every question that comes up with Enter (是 is the default), as
// a clerk going on at speed does, or with another key, and notes its text;
// the window `own` is no question.
class Answerer {
public:
    explicit Answerer(QWidget* own = nullptr, QString key = QStringLiteral("Return")) : m_own(own) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, key] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_own || modal == m_answered || !modal->isActiveWindow()) return;
            m_answered = modal;
            QStringList texts;
            for (const QLabel* label : modal->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
            asked << texts.join(QLatin1Char(' '));
            x::Key(key);
        });
        m_timer.start(50);
    }
    QStringList asked;

private:
    QTimer m_timer;
    QPointer<QWidget> m_own;
    QPointer<QWidget> m_answered;
};

TEST_F(ChildKeys, CtrlF4ClosesTheChildTheKeyboardIsIn) {
    for (const Child& c : Children) {
        QPointer<QMdiSubWindow> sub = Opened(c.open);
        ASSERT_TRUE(sub) << c.what;
        x::Key(QStringLiteral("ctrl+F4"));
        EXPECT_TRUE(x::WaitUntil([&] { return !sub || !sub->isVisible(); })) << c.what;
        if (sub) delete sub.data();
    }
    // With no child window open the keyboard is in the main window, which
    // Ctrl+F4 does not close: nothing is asked (是否确定要退出…) and the
    // program stays.
    ASSERT_TRUE(m_main->Workspace()->subWindowList().isEmpty());
    ASSERT_TRUE(x::WaitUntil([&] { return m_main->isActiveWindow(); }));
    Answerer answerer(nullptr, QStringLiteral("Escape"));
    x::Key(QStringLiteral("ctrl+F4"));
    EXPECT_EQ(answerer.asked.join(QLatin1Char('/')).toStdString(), "");
    EXPECT_TRUE(m_main->isVisible());
}

TEST_F(ChildKeys, EscClosesAListWithAClosingButton) {
    // The lists with 关闭 (or 取消): the dictionary, set-up and bill lists.
    for (const Child& c : Children) {
        if (QByteArray(c.what) == "客户回访" || QByteArray(c.what) == "接车报表") continue;
        QPointer<QMdiSubWindow> sub = Opened(c.open);
        ASSERT_TRUE(sub) << c.what;
        x::Key(QStringLiteral("Escape"));
        EXPECT_TRUE(x::WaitUntil([&] { return !sub || !sub->isVisible(); })) << c.what;
        if (sub) delete sub.data();
    }
}

// The dialogs shown over the workspace: Esc closes them whichever control
// has the keyboard. A dialog still open after a while is closed by the test
// and counts as not closed.
TEST_F(ChildKeys, EscClosesTheDialogsOverTheWorkspace) {
    const Child dialogs[] = {
        {"颜色设置", [] { shell::gfrmCommon()->ActiveSetup(QStringLiteral("frmSetupColor")); }},
        {"配件库存报警", [this] { m_main->lblAlarn_Click(); }},
    };
    for (const Child& c : dialogs) {
        bool stayed = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&stayed] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                stayed = true;
                modal->close();
            }
        });
        guard.start(6000);
        x::KeyInNextModal(QStringLiteral("Escape"));
        c.open();
        EXPECT_FALSE(stayed) << c.what;
    }
}

// A child with one text box, where typing shows.
QLineEdit* TypingChild(shell::frmMDI& main, const QString& title) {
    auto* window = new QWidget;
    window->setWindowTitle(title);
    auto* box = new QLineEdit(window);
    (new QVBoxLayout(window))->addWidget(box);
    window->resize(300, 120);
    main.AddChild(window)->show();
    return box;
}

// The dialogs of the main menu, however they close, leave the keyboard with
// the open windows: typing goes into the active child, Ctrl+Tab moves to the
// next one and Ctrl+F4 closes it, with the children in their frames or
// maximised. A dialog that closes right after its own message box (更改口令
// and 系统参数设置 after 确定) left no window active now and then: the window
// manager meant to give the keyboard back to the dialog, which had gone.
// On a busy machine the focus-out of the keyboard's window can reach the
// program after its focus-in: the program then holds no window active while
// the keys go to one of its windows, until it makes that one active again.
TEST_F(ChildKeys, AfterADialogOfTheMenuTheKeysReachTheOpenWindows) {
    // The keys that close are held as a hand holds them: the windows close
    // while the key is still down, which is when the keyboard went astray.
    constexpr int Hold = 150;
    s_db->exec(QStringLiteral("Update tb_sys_user Set strPassword=? Where ID=1"),
               {qv::Variant(qsecurity::PasswordHash::Hash(QStringLiteral("Secret1"), 1000))});
    gstrUserPswd = s_db->scalar(QStringLiteral("Select strPassword From tb_sys_user Where ID=1")).toTextOrEmpty();
    s_db->exec(QStringLiteral("Update tb_sys_Main Set strClieName='汽修厂',strShorName='汽修',strPhone='010-1',"
                              "strAddress='北京',dblTaxRati=0.17,intPrintRows=10 Where ID=1"));
    const auto isDialog = [](QWidget* w) { return qobject_cast<qv::ui::TitleStripDialog*>(w) != nullptr; };
    // The message box over the dialog: answered with Enter, then `after` in the dialog.
    const auto answer = [](QWidget* dialog, const QString& press, const QString& after) {
        x::InNextModal(QStringLiteral("the message box over the dialog"), [dialog](QWidget* w) { return w != dialog; },
                       [dialog, after](QWidget*) {
                           if (!after.isEmpty())
                               x::InNextModal(QStringLiteral("the dialog back with the keyboard after its message box"),
                                              [dialog](QWidget* w) { return w == dialog; },
                                              [after](QWidget*) { x::Key(after, Hold); });
                           x::Key(QStringLiteral("Return"), Hold);
                       });
        x::Key(press);
    };
    const auto passwords = [](const char* old, const char* fresh, const char* again) {
        x::Type(QLatin1String(old));
        x::Key(QStringLiteral("Tab"));
        x::Type(QLatin1String(fresh));
        x::Key(QStringLiteral("Tab"));
        x::Type(QLatin1String(again));
    };
    const QStringList changePassword{QStringLiteral("alt+s"), QStringLiteral("Return")};
    const QStringList systemConfig{QStringLiteral("alt+s"), QStringLiteral("Down"), QStringLiteral("Return")};
    const struct {
        const char* what;
        QStringList open;   // keys on the main window
        std::function<void(QWidget*)> close;
        // Once the keyboard is back, a focus-out reaches the program late
        // (a busy machine): the window the keys go to is made active again.
        bool lateFocusOut = false;
    } ways[] = {
        {"更改口令: 确定 after a change, its message answered", changePassword,
         [&](QWidget* d) {
             passwords("Secret1", "Secret2", "Secret2");
             answer(d, QStringLiteral("alt+o"), {});
         }},
        {"更改口令: a wrong old password answered, then 关闭", changePassword,
         [&](QWidget* d) {
             passwords("wrong", "Secret2", "Secret2");
             answer(d, QStringLiteral("alt+o"), QStringLiteral("alt+c"));
         }},
        {"更改口令: a mismatch answered, then Esc", changePassword,
         [&](QWidget* d) {
             passwords("Secret1", "Secret2", "Secret3");
             answer(d, QStringLiteral("alt+o"), QStringLiteral("Escape"));
         }},
        {"更改口令: Esc", changePassword, [](QWidget*) { x::Key(QStringLiteral("Escape"), Hold); }},
        {"更改口令: Alt+F4", changePassword, [](QWidget*) { x::Key(QStringLiteral("alt+F4"), Hold); }},
        {"更改口令: its close box", changePassword,
         [](QWidget* d) { x::Click(static_cast<qv::ui::TitleStripDialog*>(d)->closeButton()); }},
        {"系统参数设置: 确定, its message answered", systemConfig,
         [&](QWidget* d) { answer(d, QStringLiteral("alt+o"), {}); }},
        {"系统参数设置: 关闭", systemConfig, [](QWidget*) { x::Key(QStringLiteral("alt+c"), Hold); }},
        {"关于: Esc", {QStringLiteral("F2")}, [](QWidget*) { x::Key(QStringLiteral("Escape"), Hold); }},
        {"关于: Esc, then a focus-out handled late", {QStringLiteral("F2")},
         [](QWidget*) { x::Key(QStringLiteral("Escape"), Hold); }, true},
    };
    QPointer<QLineEdit> behind = TypingChild(*m_main, QStringLiteral("后"));
    QPointer<QLineEdit> front = TypingChild(*m_main, QStringLiteral("前"));
    QMdiArea* area = m_main->Workspace();
    for (const bool maximised : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (maximised ? ", maximised" : ""));
            if (!behind) behind = TypingChild(*m_main, QStringLiteral("后"));
            ASSERT_TRUE(front);
            auto* frontSub = qobject_cast<QMdiSubWindow*>(front->parentWidget()->parentWidget());
            area->setActiveSubWindow(frontSub);
            if (maximised) frontSub->showMaximized();
            front->clear();
            front->setFocus();
            ASSERT_TRUE(x::WaitUntil([&] { return front->hasFocus() && m_main->isActiveWindow(); }))
                << "the front child never had the keyboard: " << x::KeyboardReport();

            x::InNextModal(QStringLiteral("the dialog of the menu"), isDialog, way.close);
            for (const QString& key : way.open) x::Key(key);
            ASSERT_TRUE(x::WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 8000))
                << "the dialog stayed: " << x::KeyboardReport();
            // The window manager's word, not only the program's: keys go where it gives them.
            EXPECT_TRUE(x::WaitUntil([&] {
                return m_main->isActiveWindow() && x::ActiveWindow().pid == QCoreApplication::applicationPid();
            })) << "no window of the program was made active: " << x::KeyboardReport();
            if (way.lateFocusOut) {
                bool lost = false;
                const auto watch = QObject::connect(qApp, &QGuiApplication::applicationStateChanged,
                                                    [&lost](Qt::ApplicationState state) { lost |= state != Qt::ApplicationActive; });
                x::FocusOutArrivingLate(m_main.get());
                EXPECT_TRUE(x::WaitUntil([&] { return lost; })) << "the program never took itself for inactive";
                QObject::disconnect(watch);
                // Made active again, with no key pressed or click made.
                EXPECT_TRUE(x::WaitUntil([&] { return m_main->isActiveWindow(); }))
                    << "the program holds no window active: " << x::KeyboardReport();
            }
            x::Type(QStringLiteral("k"));
            EXPECT_TRUE(x::WaitUntil([&] { return front->text() == QStringLiteral("k"); }))
                << "typing went nowhere: " << x::KeyboardReport();
            x::Key(QStringLiteral("ctrl+Tab"));
            EXPECT_TRUE(x::WaitUntil([&] {
                return behind && area->activeSubWindow() == behind->parentWidget()->parentWidget();
            })) << "Ctrl+Tab went nowhere: " << x::KeyboardReport();
            x::Key(QStringLiteral("ctrl+F4"));
            EXPECT_TRUE(x::WaitUntil([&] { return !behind; })) << "Ctrl+F4 went nowhere: " << x::KeyboardReport();
            if (HasFailure()) return;
        }
    }
}

// Esc in every window with a 取消… button, whichever of its controls has the
// keyboard, closes the window and leaves the data as it was. 维修结算 with a
// saved settlement (54.40, no payment) shows 取消结算, which deletes it: Esc
// closes the window as 关闭 does, asking nothing. 编辑派工 (取消) with a
// worker typed asks its close question; 是 leaves without saving.
// 打印标题设置 (取消) prints nothing.
TEST_F(ChildKeys, EscNeverRunsACommand) {
    for (const char* table : {"tb_financy_pay", "tb_Financy_Sett", "tb_work_worker", "tb_Work_Item", "tb_Work_Main",
                              "tb_dict_worker"})
        s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
    // The settled order, its history and its settlement, written together.
    int order = 0, item = 0;
    s_db->together([&] {
        s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,dtmAccept,strRepaType,strCustom,strLicense) "
                                  "Values('RO2024120017',40,'2024-12-20 09:30:00','一般维修','张三','京A12345')"));
        order = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_Work_Main")).toDouble());
        qv::test::WriteOrderHistory(*s_db, order, [&] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Item(work_main_ID,intSerial,strCode,strItem,dblBaseTime,"
                                      "dblAddTime,dblAssiTime) Values(?,1,'BY01','更换机油',1,0,1)"),
                       {qv::Variant(order)});
        });
        item = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_Work_Item")).toDouble());
        s_db->exec(QStringLiteral("Insert Into tb_dict_worker(strCode,strName) Values('W2','李师傅')"));
        s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettNumb,strSettType,dtmSettTime,strCustom,"
                                  "strUser,dblTimePric,intItemPayType,curTimeFee,dblSettSum,dblPayed,dblWillPay) "
                                  "Values(?,'JS2024120021','普通结算','2024-12-21','张三','李结算',30,0,54.4,54.4,0,54.4)"),
                   {qv::Variant(order)});
    });
    const int sett = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_Financy_Sett")).toDouble());
    const auto kept = [order] {
        return s_db->scalar(QStringLiteral("Select count(*) From tb_Financy_Sett")).toTextOrEmpty() + QStringLiteral(" settlement, status ")
               + s_db->scalar(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toTextOrEmpty()
               + QStringLiteral(", ") + s_db->scalar(QStringLiteral("Select count(*) From tb_work_worker")).toTextOrEmpty()
               + QStringLiteral(" workers");
    };
    const QString asWas = QStringLiteral("1 settlement, status 40, 0 workers");
    const auto holdsFocus = [](QWidget* w) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    };

    // 维修结算, the keyboard on 取消结算 itself and in the labour grid.
    for (const bool onTheButton : {true, false}) {
        SCOPED_TRACE(onTheButton ? "维修结算, on 取消结算" : "维修结算, in the grid");
        QPointer<QMdiSubWindow> sub = Opened([] { shell::gfrmCommon()->ActiveForm(QStringLiteral("frmSettlement")); });
        ASSERT_TRUE(sub);
        auto* w = qobject_cast<workshop::frmSettlement*>(sub->widget());
        ASSERT_TRUE(w);
        {
            qv::test::PickListScript picks;
            picks.pick(QStringLiteral("JS2024120021"), sett);
            x::Key(QStringLiteral("alt+o"));
            ASSERT_TRUE(x::WaitUntil([&] { return w->cmdSave->Caption() == QStringLiteral("取消结算"); }));
        }
        ASSERT_EQ(w->txtSum->Caption(), QStringLiteral("54.40"));
        QWidget* target = onTheButton ? w->cmdSave->widget() : static_cast<QWidget*>(w->spdItem);
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(x::WaitUntil([&] { return holdsFocus(target); }));
        Answerer answerer;
        x::Key(QStringLiteral("Escape"));
        EXPECT_TRUE(x::WaitUntil([&] { return !sub || !sub->isVisible(); }));
        x::Settle();
        EXPECT_EQ(answerer.asked.join(QLatin1Char('/')).toStdString(), "");
        EXPECT_EQ(kept().toStdString(), asWas.toStdString());
        if (sub) delete sub.data();
    }

    // 编辑派工: a worker typed into the grid; Esc asks before leaving it unsaved.
    {
        SCOPED_TRACE("编辑派工");
        workshop::frmAssignEdit e(m_main.get());
        e.setWorkMainID(order);
        e.setItemID(item);
        e.Form_Load();
        ASSERT_TRUE(x::ShowActive(&e));
        e.cboItem->SetFocus();
        ASSERT_TRUE(x::WaitUntil([&] { return holdsFocus(e.cboItem->widget()); }));
        x::Key(QStringLiteral("Tab"));
        ASSERT_TRUE(x::WaitUntil([&] { return holdsFocus(e.spdWorker); }));
        x::Type(QStringLiteral("W2"));
        x::Key(QStringLiteral("Return"));
        ASSERT_TRUE(x::WaitUntil([&] { return e.WorkerFace().clsSpread().GetText(1, 5) == QStringLiteral("李师傅"); }));
        Answerer answerer(&e);
        x::Key(QStringLiteral("Escape"));
        EXPECT_TRUE(x::WaitUntil([&] { return !e.isVisible(); }));
        x::Settle();
        ASSERT_EQ(answerer.asked.size(), 1);
        EXPECT_TRUE(answerer.asked[0].contains(QStringLiteral("当前数据已经变动，是否确定不保存就退出。")))
            << answerer.asked[0].toStdString();
        EXPECT_EQ(kept().toStdString(), asWas.toStdString());
    }

    // 打印标题设置, asked before an estimate prints: Esc prints nothing.
    {
        SCOPED_TRACE("打印标题设置");
        x::KeyInNextModal(QStringLiteral("Escape"));
        EXPECT_EQ(frmPrtValuDlg::GetPrintStyle(m_main.get()), 0);
    }
}

// 维修跟踪回访 by real keys: a click on the first order, Down four times,
// then 新增 (Alt+N) and 确定 (Alt+O) in the visit dialog: the visits shown
// and the visit stored are those of the fifth order, the one drawn current.
TEST_F(ChildKeys, AVisitGoesToTheOrderTheArrowsReached) {
    for (const char* table : {"tb_Financy_Sett", "tb_Work_Main", "tb_client_revisit"})
        s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
    std::vector<int> orders;
    for (int i = 1; i <= 7; ++i) {
        // A settled order with its settlement, written together.
        s_db->together([&] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,strLicense,strCustom,strRepaType) "
                                      "Values(?,40,?,?,'一般维修')"),
                       {qv::Variant(QStringLiteral("RO20261200%1").arg(i)), qv::Variant(QStringLiteral("京A1000%1").arg(i)),
                        qv::Variant(QStringLiteral("客户%1").arg(i))});
            orders.push_back(int(s_db->scalar(QStringLiteral("Select max(ID) From tb_Work_Main")).toDouble()));
            s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettType,dtmSettTime,strCustom) "
                                      "Values(?,'维修结算','2026-12-12 10:00:00',?)"),
                       {qv::Variant(orders.back()), qv::Variant(QStringLiteral("客户%1").arg(i))});
        });
        s_db->exec(QStringLiteral("Insert Into tb_client_revisit(lngClientID,strVisitor,strContent) Values(?,?,'已回访')"),
                   {qv::Variant(orders.back()), qv::Variant(QStringLiteral("回访%1").arg(i))});
    }
    QPointer<QMdiSubWindow> sub = Opened([] { shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRevisit")); });
    ASSERT_TRUE(sub);
    auto* w = qobject_cast<frmRevisit*>(sub->widget());
    ASSERT_TRUE(w);
    x::Click(w->cmdSearch->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return w->m_cSpdCustom->MaxRows() == 7; }));
    int cx = 0, cy = 0, cw = 0, ch = 0;
    ASSERT_TRUE(w->spdCustom->GetCellPos(2, 1, cx, cy, cw, ch));
    x::Click(w->spdCustom->viewport(),
             w->spdCustom->viewport()->mapFrom(w->spdCustom, QPoint((cx + cw / 2) / 15, (cy + ch / 2) / 15)));
    ASSERT_TRUE(x::WaitUntil([&] { return w->spdCustom->hasFocus(); })) << x::KeyboardReport();
    for (int i = 0; i < 4; ++i) x::Key(QStringLiteral("Down"));
    ASSERT_TRUE(x::WaitUntil([&] { return w->m_cSpdCustom->NowRow() == 5; }));
    const int fifth = int(w->m_cSpdCustom->GetDouble(5, 1));
    ASSERT_EQ(w->m_cSpdRevist->MaxRows(), 1);
    EXPECT_EQ(int(w->m_cSpdRevist->GetDouble(1, 8)), fifth);

    x::InNextModal(
        QStringLiteral("the visit dialog"), [](QWidget* m) { return qobject_cast<frmEditRevisit*>(m) != nullptr; },
        [](QWidget* m) {
            auto* d = qobject_cast<frmEditRevisit*>(m);
            d->txtVisitor->setText(QStringLiteral("小刘"));
            d->txtContent->setText(QStringLiteral("满意"));
            x::Key(QStringLiteral("alt+o"));
        });
    x::Key(QStringLiteral("alt+n"));
    ASSERT_TRUE(x::WaitUntil([] { return s_db->scalar(QStringLiteral("Select count(*) From tb_client_revisit Where "
                                                                      "strVisitor='小刘'")).toDouble() == 1; }));
    EXPECT_EQ(int(s_db->scalar(QStringLiteral("Select lngClientID From tb_client_revisit Where strVisitor='小刘'"))
                      .toDouble()),
              fifth);
    EXPECT_EQ(w->m_cSpdRevist->MaxRows(), 2);
}

} // namespace

namespace {

// A question about a row opens centred over the dialog the clerk works in,
// and the dialog's lists by their boxes: a configure event the window
// manager sent as the dialog was shown, handled late, left the program
// believing the dialog stood at the screen's corner (and the box opened at
// the workspace's top left).
// Counts the moves the window system reports.
struct MovesHeard : QObject {
    int moves = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move && event->spontaneous()) ++moves;
        return false;
    }
};

TEST_F(ChildKeys, AQuestionOpensOverTheDialogTheClerkWorksIn) {
    MovesHeard heard;
    TypingChild(*m_main, QStringLiteral("工时分配"));
    auto* child = m_main->Workspace()->activeSubWindow();
    ASSERT_TRUE(child);
    qv::ui::TitleStripDialog dialog(child->widget());
    dialog.setSizeTwips(7320, 5460);
    new QLineEdit(&dialog);
    QPoint boxCentre, dialogCentre;
    x::InNextModal(QStringLiteral("the dialog"), [&](QWidget* w) { return w == &dialog; }, [&](QWidget*) {
        ASSERT_NE(x::ScreenPosition(&dialog), QPoint(0, 0));
        // The window manager's word, late: the dialog at the screen's corner.
        dialog.installEventFilter(&heard);
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.display = x11->display();
        event.xconfigure.event = event.xconfigure.window = static_cast<Window>(dialog.winId());
        event.xconfigure.width = dialog.width();
        event.xconfigure.height = dialog.height();
        XSendEvent(x11->display(), event.xconfigure.window, False, StructureNotifyMask, &event);
        XFlush(x11->display());
        ASSERT_TRUE(x::WaitUntil([&] { return heard.moves > 0; })) << "the late word never reached the program";
        // The program knows where its dialog stands, so its lists open by their boxes.
        EXPECT_EQ(dialog.mapToGlobal(QPoint(0, 0)), x::ScreenPosition(&dialog));
        x::InNextModal(QStringLiteral("the box over the dialog"), [&](QWidget* w) { return w != &dialog; },
                       [&](QWidget* box) {
                           boxCentre = x::ScreenPosition(box) + box->rect().center();
                           dialogCentre = x::ScreenPosition(&dialog) + dialog.rect().center();
                           x::Key(QStringLiteral("Return"));
                       });
        modCommon::ShowMessage(QStringLiteral("您所分配的总工时大于该项目的派工工时，请检查！"), 64, QStringLiteral("提示"));
        dialog.reject();
    });
    dialog.exec();
    EXPECT_LE((boxCentre - dialogCentre).manhattanLength(), 2)
        << "box centred at " << boxCentre.x() << "," << boxCentre.y() << ", dialog's centre at " << dialogCentre.x()
        << "," << dialogCentre.y();
}

} // namespace
