// Focus and access keys in the workspace on a real display: after a message
// box is answered or a query has run, the focus is back in the business
// window and its Alt+letters press its buttons, not the main menus; a letter
// the window does not own opens its menu though another window owns it; an
// Alt+letter never also types its letter into a text box; after 新建 by
// its key the keyboard goes on in the new document's first field; in a
// report window Tab goes from the start date to the end date and on, and
// Esc while a date is typed takes the typing back; the monthly ledger's
// year takes Up and Down from the keyboard after a click on it or its arrow.

#include "tests/xdisplay/LoggedInWorkspace.h"
#include "tests/support/PickListScript.h"

#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/vaSpread.h"
#include "platform/com/PropertyBag.h"
#include "reports/ReportMembers.h"
#include "reports/UpDown.h"
#include "reports/frmRptIOS.h"
#include "reports/frmReport.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"
#include "workshop/frmValue.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <functional>
#include <memory>

namespace {

namespace x = qv::test::x;

class Workspace : public qv::test::LoggedInWorkspace {
protected:
    QWidget* Place(QWidget* window) {
        QMdiSubWindow* sub = m_main->AddChild(window);
        sub->show();
        m_main->Workspace()->setActiveSubWindow(sub);
        x::Settle();
        return window;
    }
    // The menu an Alt+letter opened (closed again); empty when none did.
    static QString OpenedMenu() {
        x::Settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return {};
        const QString name = menu->objectName();
        x::Key(QStringLiteral("Escape"));
        x::Key(QStringLiteral("Escape"));
        return name;
    }
    static bool FocusIn(QWidget* window) {
        return x::WaitUntil([window] { return window->isAncestorOf(QApplication::focusWidget()); });
    }
    workshop::frmPay* PayAfterAReceipt();
};

// 结算付款 with a receipt of 100 just saved by Alt+S and its success
// message answered with Enter: 保存(S) greyed, the keyboard in the window.
workshop::frmPay* Workspace::PayAfterAReceipt() {
    // What an earlier case left goes as one write, receipts before their settlements.
    s_db->together([] {
        for (const char* table : {"tb_financy_pay", "tb_Financy_Sett", "tb_Work_Main", "tb_Sys_SettWay"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
    });
    s_db->exec(QStringLiteral("Insert Into tb_Sys_SettWay(strSettType,strIsDefault) Values('现金','是')"));
    // The settled order with its settlement, written together; the 500
    // paid before is the settlement's figure alone, with no receipt row.
    s_db->together(
        [] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,strCustom) Values('RO1',40,'张三')"));
            s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(strSettNumb,work_Main_ID,strSettType,dtmSettTime,strCustom,"
                                      "strUser,dblSettSum,dblPayed,dblWillPay) Values('JS2026120001',(Select max(ID) From "
                                      "tb_Work_Main),'一般结算','2026-12-10','张三','李结算',1000,500,500)"));
        },
        {QStringLiteral("已付金额不等于付款单合计")});
    const int sett = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_Financy_Sett")).toDouble());

    auto* pay = new workshop::frmPay;
    pay->Form_Load();
    Place(pay);
    {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120001"), sett);
        pay->cmdNew_Click();
    }
    pay->txtPaySum->setText(QStringLiteral("100"));
    x::Click(pay->txtPaySum->widget());
    EXPECT_TRUE(FocusIn(pay));

    x::KeyInNextModal(QStringLiteral("Return"));
    x::Key(QStringLiteral("alt+s"));
    EXPECT_TRUE(x::WaitUntil([&] { return !QApplication::activeModalWidget() && !pay->cmdSave->Enabled(); }));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select count(*) From tb_financy_pay")).toText(), QStringLiteral("1"));
    return pay;
}

// 结算付款: a receipt saved with Alt+S, the success message answered with
// Enter; the focus is back in the window, Alt+P prints there.
TEST_F(Workspace, AfterTheSaveMessageTheWindowsKeysWorkAtOnce) {
    int previews = 0;
    workshop::frmPay::SetPreviewShow([&](qrep::Report&, QPrinter&) { ++previews; });
    workshop::frmPay* pay = PayAfterAReceipt();
    ASSERT_FALSE(HasFailure());

    EXPECT_TRUE(FocusIn(pay)) << "focus on "
                              << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                              : std::string("nothing"))
                              << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "")
                              << " " << (QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() ? QApplication::focusWidget()->parentWidget()->objectName().toStdString() : std::string());
    x::Key(QStringLiteral("alt+p"));
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_TRUE(x::WaitUntil([&] { return previews == 1; }));
    workshop::frmPay::SetPreviewShow({});
}

// The key of a greyed button does nothing, and leaves nothing behind for
// the next key: Enter after it goes to the window, it opens no menu (and a
// second Enter no window of one).
TEST_F(Workspace, AfterTheKeyOfAGreyedButtonEnterOpensNoMenu) {
    const struct {
        const char* what;
        std::function<QWidget*()> open;   // the window, placed, the keyboard in it
        const char* key;
    } cases[] = {
        {"结算付款 after a receipt, in the payments grid",
         [this] {
             workshop::frmPay* pay = PayAfterAReceipt();
             x::Click(pay->spdPay);
             return pay;
         },
         "alt+s"},
        {"维修结算 just opened, 保存(S)",
         [this] {
             auto* settle = new workshop::frmSettlement;
             settle->Form_Load();
             Place(settle);
             x::Click(settle->spdItem);
             return settle;
         },
         "alt+s"},
        {"维修结算 just opened, 打印(P)",
         [this] {
             auto* settle = new workshop::frmSettlement;
             settle->Form_Load();
             Place(settle);
             x::Click(settle->spdItem);
             return settle;
         },
         "alt+p"},
    };
    for (const bool altUpFirst : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (altUpFirst ? ", Alt let go before the letter" : ""));
            QPointer<QWidget> window = c.open();
            ASSERT_TRUE(window && FocusIn(window)) << x::KeyboardReport();
            const int windows = int(m_main->Workspace()->subWindowList().size());

            if (altUpFirst) x::KeyModifiersUpFirst(QLatin1String(c.key));
            else x::Key(QLatin1String(c.key));
            x::Key(QStringLiteral("Return"));
            x::Settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            x::Key(QStringLiteral("Return"));
            x::Settle();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(OpenedMenu(), QString());
            EXPECT_EQ(int(m_main->Workspace()->subWindowList().size()), windows);
            EXPECT_TRUE(window && FocusIn(window)) << x::KeyboardReport();
            for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
            x::Settle();
        }
    }
}

// 配件入库统计报表: after 查询(Q) the report's 打印(P) takes Alt+P.
TEST_F(Workspace, AfterAQueryTheReportsPrintKeyPressesPrint) {
    for (const char* table : {"tb_Bill_In", "tb_Bill_InList"})
        s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
    // The receipt is the line the statistics read alone: no price, header
    // sums, audit marks or ledger.
    for (const char* rule : {"单据审核标记不符", "已审核单据无明细", "单据明细金额不等于数量乘单价", "单据金额合计与明细不符",
                             "月度帐与已审核单据不符"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_In (intState, dtmBillDate) Values (2,'2026-12-01')"));
    s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, strPartCode, strPartName, strProdPlac, strMake, "
                              "strModel, dblAmount, curSum, curTaxSum) Values ((Select max(ID) From tb_Bill_In),'P1',"
                              "'刹车片','德国','大众','捷达',2,'100','17')"));
    auto* report = new reports::frmReport(*reports::FindReportMember(QStringLiteral("frmRptCountIn")));
    report->Form_Load();
    report->dtpBegin->setValue(QStringLiteral("2026-12-01"));
    report->dtpEnd->setValue(QStringLiteral("2026-12-31"));
    Place(report);
    x::Click(report->cmdSearch);
    ASSERT_TRUE(x::WaitUntil([&] { return report->cmdPreview->isEnabled(); }));
    EXPECT_TRUE(FocusIn(report));

    int prints = 0;
    QObject::connect(report->cmdPreview, &QPushButton::clicked, [&] { ++prints; });
    // The preview is a modal window: Alt+P opens it, Escape closes it.
    x::KeyInNextModal(QStringLiteral("Escape"));
    x::Key(QStringLiteral("alt+p"));
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_TRUE(x::WaitUntil([&] { return prints == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(FocusIn(report));
    // Its letters still go to its buttons after the preview.
    x::KeyInNextModal(QStringLiteral("Escape"));
    x::Key(QStringLiteral("alt+p"));
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_TRUE(x::WaitUntil([&] { return prints == 2 && !QApplication::activeModalWidget(); }));
}

// 结算单查询 as its menu opens it: a click on the start date, a date typed,
// Tab: the end date has the keyboard, takes a date typed, and Tab goes on
// to the next control; Shift+Tab comes back through both. A year typed and
// Esc: the date it had, the window still open.
TEST_F(Workspace, TabGoesFromTheStartDateToTheEndDateAndOn) {
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRptSett"));
    x::Settle();
    QMdiSubWindow* sub = m_main->Workspace()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* report = qobject_cast<reports::frmReport*>(sub->widget());
    ASSERT_NE(report, nullptr);
    QWidget* begin = report->dtpBegin->widget();
    QWidget* end = report->dtpEnd->widget();
    const auto in = [](QWidget* box) {
        return x::WaitUntil([box] { return box->isAncestorOf(QApplication::focusWidget()); });
    };
    x::Click(begin);
    ASSERT_TRUE(in(begin)) << x::KeyboardReport();
    x::Type(QStringLiteral("2026-12-01"));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(in(end)) << x::KeyboardReport();
    x::Type(QStringLiteral("2026-12-10"));
    x::Key(QStringLiteral("Tab"));
    EXPECT_TRUE(x::WaitUntil([&] { return report->optCondition[1]->widget()->isAncestorOf(QApplication::focusWidget()); }))
        << x::KeyboardReport();
    EXPECT_EQ(report->dtpBegin->Value(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(report->dtpEnd->Value(), QStringLiteral("2026-12-10"));
    x::Key(QStringLiteral("shift+Tab"));
    EXPECT_TRUE(in(end)) << x::KeyboardReport();
    x::Key(QStringLiteral("shift+Tab"));
    EXPECT_TRUE(in(begin)) << x::KeyboardReport();

    x::Type(QStringLiteral("2025"));
    x::Key(QStringLiteral("Escape"));
    x::Settle();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(in(begin)) << x::KeyboardReport();
    x::Key(QStringLiteral("Tab"));
    EXPECT_TRUE(in(end)) << x::KeyboardReport();
    EXPECT_EQ(report->dtpBegin->Value(), QStringLiteral("2026-12-01"));
}

// A report window with 关闭(&C) open behind a window without a C of its
// own: Alt+C in the front window opens 客户服务(&C), and the report stays open.
TEST_F(Workspace, ALetterOnlyAWindowBehindOwnsOpensTheMenu) {
    auto* report = new reports::frmReport(*reports::FindReportMember(QStringLiteral("frmRptCountIn")));
    report->Form_Load();
    Place(report);
    auto* front = new QWidget;
    front->resize(400, 200);
    auto* box = new QLineEdit(front);
    box->setGeometry(10, 10, 200, 24);
    auto* print = new qv::ctl::vkPressProxy(front, QStringLiteral("cmdPrint"), &qv::com::StoredDefaults());
    print->setCaption(QStringLiteral("打印(&P)"));
    print->move(150, 900, 1100, 330);
    Place(front);
    x::Click(box);
    ASSERT_TRUE(FocusIn(front));

    x::Key(QStringLiteral("alt+c"));
    EXPECT_EQ(OpenedMenu(), QStringLiteral("mnuCustom"));
    EXPECT_EQ(m_main->Workspace()->subWindowList().size(), 2);
    EXPECT_EQ(box->text(), QString());
}

// 维修估价: Alt+N leaves the focus in the new estimate's first field with
// the menu bar not armed; Tab and typing go on in the window.
TEST_F(Workspace, AfterNewByItsKeyTheKeyboardGoesOnInTheFirstField) {
    auto* estimate = new workshop::frmValue;
    estimate->Form_Load();
    Place(estimate);
    estimate->cmdClose->widget()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusIn(estimate));

    x::Key(QStringLiteral("alt+n"));
    const auto holds = [](qv::com::HostedControl* control) {
        return x::WaitUntil([control] { return control->widget()->isAncestorOf(QApplication::focusWidget()); });
    };
    ASSERT_TRUE(holds(estimate->dtpValueDate));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(holds(estimate->txtTypeCode));
    x::Type(QStringLiteral("abc"));
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_TRUE(x::WaitUntil([&] { return estimate->txtTypeCode->Text() == QStringLiteral("abc"); }))
        << estimate->txtTypeCode->Text().toStdString();
}

// 配件月度进销存报表: after a click on the year shown, Down from the keyboard
// steps it; after a click on its up arrow, which steps it, Down twice.
TEST_F(Workspace, TheLedgersYearTakesUpAndDownAfterAClick) {
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2004, intCurrMont=3 Where ID=1"));
    auto* ledger = new reports::frmRptIOS;
    ledger->setProperty("DepotId", 1);
    ledger->setProperty("DepotName", QStringLiteral("主仓库"));
    Place(ledger);
    ASSERT_EQ(ledger->lblYear->Caption(), QStringLiteral("2004"));
    auto* up = ledger->updYear->findChild<QWidget*>(QStringLiteral("up"));
    ASSERT_NE(up, nullptr);
    ledger->cmdReset->widget()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusIn(ledger));
    const auto year = [&](const char* shown) {
        return x::WaitUntil([&] { return ledger->lblYear->Caption() == QLatin1String(shown); });
    };
    x::Click(ledger->lblYear->widget());
    x::Key(QStringLiteral("Down"));
    EXPECT_TRUE(year("2003")) << ledger->lblYear->Caption().toStdString() << x::KeyboardReport();
    x::Click(up);
    ASSERT_TRUE(year("2004"));
    x::Key(QStringLiteral("Down"));
    x::Key(QStringLiteral("Down"));
    EXPECT_TRUE(year("2002")) << ledger->lblYear->Caption().toStdString() << x::KeyboardReport();
}

} // namespace
