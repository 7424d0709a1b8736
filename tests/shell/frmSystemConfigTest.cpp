// The system parameters window: loading the row, the checks before saving,
// what a save writes, the papers.

#include "common/modAPI.h"
#include "shell/frmSystemConfig.h"
#include "tests/shell/AppFixture.h"

#include "controls/proxies/XPOptionProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/xpHarloTabProxy.h"

#include "platform/ui/Twips.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <vector>

namespace {

using qv::test::AppTest;

// The focus is in the control (its surface or one of its parts).
bool HoldsFocus(QWidget* control) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == control || control->isAncestorOf(f));
}

class SystemConfig : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetMain(QStringLiteral("strClieName='维修厂',strShorName='修',strAddress='路1号',strPhone='123',dblTaxRati=0.17,"
                               "bIsHavRight=1,blnNewPrice=0,blnIsNotice=1,blnIsAutoLogi=0,intModeQuer=1,intPrintRows=8,"
                               "intItemPayType=1,lngBillIndex=258,lngReportIndex=9,strAutoCode='',strAutoPswd=''"));
        gstrUserPswd = QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$aGFzaA==");
    }
    static qv::Variant MainValue(const char* column) {
        return s_db->scalar(QStringLiteral("Select %1 From tb_sys_Main Where ID=1").arg(QLatin1String(column)));
    }
    int VisiblePage(const shell::frmSystemConfig& w) const {
        for (int i = 0; i < 3; ++i)
            if (!w.famSetup[i]->isHidden()) return i + 1;
        return 0;
    }
};

TEST_F(SystemConfig, LoadsTheRow) {
    shell::frmSystemConfig w;
    EXPECT_EQ(w.captionLabel()->text(), QStringLiteral("系统设置"));
    EXPECT_EQ(w.tabMain->SelectedTab(), 1);
    EXPECT_EQ(VisiblePage(w), 1);
    EXPECT_EQ(w.txtClieName->Text(), QStringLiteral("维修厂"));
    EXPECT_EQ(w.txtTaxReta->Text(), QStringLiteral("0.17"));
    EXPECT_TRUE(w.optRight[0]->Value());
    EXPECT_FALSE(w.optAverage[0]->Value());
    EXPECT_TRUE(w.optAverage[1]->Value());
    EXPECT_TRUE(w.optRemind[0]->Value());
    EXPECT_EQ(w.cboQryMode->ListIndex(), 1);
    EXPECT_EQ(w.cboItemPayType->ListIndex(), 1);
    EXPECT_EQ(w.txtPrintRows->Text(), QStringLiteral("8"));
    ASSERT_GE(w.cboBillPage->ListIndex(), 0);
    EXPECT_EQ(w.cboBillPage->ItemData(w.cboBillPage->ListIndex()), 258);
    EXPECT_EQ(w.cboBillPage->List(w.cboBillPage->ListIndex()), QStringLiteral("单据打印纸"));
    // Changing tabs shows that page only.
    w.show();
    for (int page : {2, 3}) {
        w.tabMain->setSelectedTab(page);
        EXPECT_EQ(VisiblePage(w), page);
        qv::test::SaveScreenshot(&w, QStringLiteral("frmSystemConfig-page%1").arg(page));
    }
}

TEST_F(SystemConfig, ChecksBeforeSaving) {
    struct Case {
        const char* name;
        std::function<void(shell::frmSystemConfig&)> edit;
        const char* message;   // nullptr: saved
        int page;
    };
    const Case cases[] = {
        {"empty name", [](auto& w) { w.txtClieName->setText(QString()); }, "维修厂名称不能为空。", 1},
        {"empty short name", [](auto& w) { w.txtShorName->setText(QString()); }, "维修厂名称缩写不能为空。", 1},
        {"empty phone", [](auto& w) { w.txtPhone->setText(QString()); }, "联系电话不能为空。", 1},
        {"empty address", [](auto& w) { w.txtAddress->setText(QString()); }, "维修厂地址不能为空。", 1},
        {"tax 1.01", [](auto& w) { w.txtTaxReta->setText(QStringLiteral("1.01")); }, "结算税率超出设置范围。", 1},
        {"tax -0.1", [](auto& w) { w.txtTaxReta->setText(QStringLiteral("-0.1")); }, "结算税率超出设置范围。", 1},
        {"rows 0", [](auto& w) { w.txtPrintRows->setText(QStringLiteral("0")); }, "单据打印行数不可小于1。", 3},
        {"rows empty", [](auto& w) { w.txtPrintRows->setText(QString()); }, "单据打印行数不可小于1。", 3},
        {"tax 0", [](auto& w) { w.txtTaxReta->setText(QStringLiteral("0")); }, nullptr, 0},
        {"tax 1", [](auto& w) { w.txtTaxReta->setText(QStringLiteral("1")); }, nullptr, 0},
        {"name of blanks", [](auto& w) { w.txtClieName->setText(QStringLiteral("  ")); }, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_script.clear();
        shell::frmSystemConfig w;
        w.show();
        c.edit(w);
        w.cmdOK_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        if (c.message) {
            EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.message));
            EXPECT_EQ(m_script.calls()[0].style, 48);
            EXPECT_EQ(VisiblePage(w), c.page);
            EXPECT_EQ(w.tabMain->SelectedTab(), c.page);
            EXPECT_TRUE(w.isVisible());
        } else {
            EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("系统设置保存成功。"));
            EXPECT_FALSE(w.isVisible());
        }
    }
    EXPECT_EQ(MainValue("strClieName").toText(), QStringLiteral("  "));
}

TEST_F(SystemConfig, SaveWritesEveryControlAndTheCurrentUsersAutoLogin) {
    shell::frmSystemConfig w;
    w.txtTaxReta->setText(QString());
    w.txtPrintRows->setText(QStringLiteral("12"));
    w.optRight[1]->setValue(true);
    w.optAverage[0]->setValue(true);
    w.cboQryMode->setListIndex(0);
    w.cboReportPage->setListIndex(w.cboReportPage->ListCount() - 2);   // 报表打印纸
    w.cmdOK_Click();
    EXPECT_EQ(m_script.calls().at(0).message, QStringLiteral("系统设置保存成功。"));
    EXPECT_EQ(MainValue("dblTaxRati").toDouble(), 0.0);
    EXPECT_EQ(MainValue("intPrintRows").toLong(), 12);
    EXPECT_FALSE(MainValue("bIsHavRight").toBool());
    EXPECT_TRUE(MainValue("blnNewPrice").toBool());
    EXPECT_EQ(MainValue("intModeQuer").toLong(), 0);
    EXPECT_EQ(MainValue("lngReportIndex").toLong(), modAPI::PaperCodeReport);
    EXPECT_EQ(MainValue("lngBillIndex").toLong(), 258);
    // Automatic login off: the current user's code, no password hash.
    EXPECT_EQ(MainValue("strAutoCode").toText(), QStringLiteral("admin"));
    EXPECT_EQ(MainValue("strAutoPswd").toTextOrEmpty(), QString());

    m_script.clear();
    shell::frmSystemConfig again;
    again.optAutoLogin[0]->setValue(true);
    again.cmdOK_Click();
    EXPECT_TRUE(MainValue("blnIsAutoLogi").toBool());
    EXPECT_EQ(MainValue("strAutoPswd").toText(), gstrUserPswd);
}

TEST_F(SystemConfig, AStoredPaperThePrinterLacksIsKept) {
    SetMain(QStringLiteral("lngBillIndex=4711"));
    shell::frmSystemConfig w;
    EXPECT_EQ(w.cboBillPage->ListIndex(), -1);
    w.cmdOK_Click();
    EXPECT_EQ(MainValue("lngBillIndex").toLong(), 4711);
}

TEST_F(SystemConfig, PaperButton) {
    shell::frmSystemConfig w;
    w.cmdPrintPaper_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("“报表打印纸”与“单据打印纸”已经成功创建。"));
}

// Real key presses through each page: Tab goes row by row over the page
// shown, then to the buttons and the tab strip, and round again.
TEST_F(SystemConfig, TabOrderOnEachPage) {
    shell::frmSystemConfig w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto holds = [](const qv::com::HostedControl* control) { return HoldsFocus(control->widget()); };
    using Stops = std::vector<const qv::com::HostedControl*>;
    const Stops tail = {w.cmdOK, w.cmdCancel, w.tabMain};
    const std::pair<int, Stops> pages[] = {
        {1, {w.txtClieName, w.txtShorName, w.txtAddress, w.txtBoss, w.txtLinkMan, w.txtPhone, w.txtFax, w.txtPost,
             w.txtEmail, w.txtTaxNo, w.txtBank, w.txtCount, w.txtTaxReta}},
        {2, {w.optRight[0], w.optRight[1], w.optAverage[0], w.optAverage[1], w.optRemind[0], w.optRemind[1],
             w.optAutoLogin[0], w.optAutoLogin[1]}},
        {3, {w.cboItemPayType, w.cboQryMode, w.txtPrintRows, w.cboBillPage, w.cboReportPage, w.cmdPrintPaper}},
    };
    for (const auto& [page, fields] : pages) {
        SCOPED_TRACE(page);
        w.tabMain->setSelectedTab(page);
        Stops order = fields;
        if (!w.cmdPrintPaper->widget()->isEnabled()) std::erase(order, static_cast<const qv::com::HostedControl*>(w.cmdPrintPaper));
        order.insert(order.end(), tail.begin(), tail.end());
        order.push_back(order.front());
        QWidget* first = order.front()->widget();
        first->setFocus(Qt::OtherFocusReason);
        if (first->focusProxy()) first->focusProxy()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(holds(order.front()));
        for (std::size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(holds(order[i])) << "Tab number " << i << " lands on " << order[i]->name().toStdString();
        }
    }
}

// The lists of page 3 are wider than a new list: face, arrow and the place
// a click opens the list cover the whole box once the page is shown.
TEST_F(SystemConfig, ListFacesFillTheirBoxes) {
    shell::frmSystemConfig w;
    w.show();
    w.tabMain->setSelectedTab(3);
    QApplication::processEvents();
    for (qv::ctl::uComboBoxProxy* list : {w.cboItemPayType, w.cboQryMode, w.cboBillPage, w.cboReportPage}) {
        SCOPED_TRACE(list->name().toStdString());
        // The focus elsewhere (the window opens with it in a box of the
        // first page): a list that holds it draws another face.
        w.cmdOK->widget()->setFocus();
        QWidget* box = list->widget();
        EXPECT_EQ(box->width(), qv::ui::TwipsToPixels(2800));
        auto* face = box->findChild<QLabel*>(QStringLiteral("face"));
        auto* arrow = box->findChild<QLabel*>(QStringLiteral("arrow"));
        ASSERT_TRUE(face && arrow);
        // The face up to the arrow (a longer caption is cut there, not under it).
        EXPECT_GE(face->geometry().right() + 1, arrow->geometry().left());
        EXPECT_GE(arrow->geometry().right(), box->width() - qv::ui::TwipsToPixels(60));
        // Near the right end the drawn face is the arrow's light blue, not the empty window.
        const QImage picture = box->grab().toImage();
        EXPECT_EQ(picture.pixelColor(arrow->geometry().center()), QColor(0xC1, 0xD3, 0xFB));
        // A press at the right end opens the list.
        const QPoint end(box->width() - qv::ui::TwipsToPixels(30) - 4, box->height() / 2);
        QTest::mousePress(box->childAt(end) ? box->childAt(end) : box, Qt::LeftButton, {},
                          box->childAt(end) ? box->childAt(end)->mapFrom(box, end) : end);
        auto* combo = box->findChild<QComboBox*>();
        ASSERT_TRUE(combo);
        EXPECT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 1000));
        combo->hidePopup();
    }
}

} // namespace

// A tax number (the 18 characters of a credit code and one more) and a bank
// account of 19 digits show whole in their boxes, in the font the window
// draws them in.
TEST_F(SystemConfig, TheTaxNumberAndTheBankAccountShowNineteenCharactersWhole) {
    shell::frmSystemConfig w;
    w.show();
    const std::pair<qv::ctl::vkEntryProxy*, const char*> boxes[] = {
        {w.txtTaxNo, "91110108MA01C2XY3K0"},
        {w.txtTaxNo, "6222021234567890123"},
        {w.txtCount, "6222021234567890123"},
    };
    for (const auto& [box, text] : boxes) {
        SCOPED_TRACE(text);
        box->setText(QString::fromLatin1(text));
        EXPECT_EQ(box->Text(), QString::fromLatin1(text));
        auto* line = box->widget()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // The text's room: the line less its frame and its margins.
        const int frame = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line) : 0;
        const QMargins margins = line->textMargins();
        const int room = line->contentsRect().width() - 2 * frame - margins.left() - margins.right() - 2 * 2;
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), room) << box->name().toStdString();
    }
}
