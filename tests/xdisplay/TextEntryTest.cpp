// Typing on a real display: Ctrl+A selects a box's whole text so typing
// replaces it; an Alt+letter presses its button (or nothing) and never also
// types its letter; a number box holding zero takes what is typed in its
// place, however the caret came into it; a one-line box stores a pasted
// line break as the space it shows; typing into a grid cell that is not
// being edited replaces its text, F2 edits it in place.

#include "tests/support/XInput.h"

#include "tests/shell/AppFixture.h"
#include "tests/support/PickListScript.h"

#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditOwner.h"
#include "masterdata/frmEditPart.h"
#include "masterdata/frmEditSetup.h"
#include "masterdata/frmSetup.h"
#include "masterdata/frmEditWorker.h"
#include "shell/frmSystemConfig.h"
#include "workshop/frmEditFee.h"
#include "workshop/frmPay.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace x = qv::test::x;

class Typing : public qv::test::AppTest {
protected:
    // What the program's message boxes said since the script was cleared.
    QStringList Said() const {
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        return said;
    }
    // 确定 of the part editor by its key: the new part's column as stored.
    double SavedPart(const QString& code, const QString& column) {
        m_script.clear();
        x::Key(QStringLiteral("alt+o"));
        EXPECT_TRUE(x::WaitUntil([&] {
            return s_db->scalar(QStringLiteral("Select count(*) From tb_Dict_Part Where strCode=?"), {qv::Variant(code)})
                       .toLong() == 1;
        })) << (m_script.calls().empty() ? std::string() : m_script.calls()[0].message.toStdString());
        return s_db->scalar(QStringLiteral("Select ") + column + QStringLiteral(" From tb_Dict_Part Where strCode=?"),
                            {qv::Variant(code)})
            .toDouble();
    }
};

TEST_F(Typing, CtrlASelectsAllAndAltLettersTypeNothing) {
    masterdata::frmEditWorker d;
    d.setSaveMode(1);
    d.Form_Load();
    ASSERT_TRUE(x::ShowActive(&d));

    // A number box holding 30: Ctrl+A, then 50 replaces it.
    d.txtAge->setText(QStringLiteral("30"));
    x::Click(d.txtAge->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return d.txtAge->widget()->isAncestorOf(QApplication::focusWidget()); }));
    x::Key(QStringLiteral("End"));
    x::Key(QStringLiteral("ctrl+a"));
    x::Type(QStringLiteral("50"));
    EXPECT_EQ(d.txtAge->Text(), QStringLiteral("50"));

    // A text box: Alt+Z belongs to nothing, Alt+O to 确定(O); neither types.
    x::Click(d.txtName->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return d.txtName->widget()->isAncestorOf(QApplication::focusWidget()); }));
    x::Type(QStringLiteral("ab"));
    x::Key(QStringLiteral("ctrl+a"));
    x::Type(QStringLiteral("cd"));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("cd"));
    x::Key(QStringLiteral("alt+z"));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("cd"));
    int saves = 0;
    QObject::connect(d.cmdSave, &qv::ctl::vkPressProxy::Click, [&] { ++saves; });
    x::Key(QStringLiteral("alt+o"));
    EXPECT_TRUE(x::WaitUntil([&] { return saves == 1; }));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("cd"));
}

// A name pasted longer than its box: the box takes what fits, as typing
// does, and says so with the bell; a number box takes the figure pasted.
TEST_F(Typing, APasteLongerThanTheBoxTakesWhatFits) {
    masterdata::frmEditWorker d;
    d.setSaveMode(1);
    d.Form_Load();
    ASSERT_TRUE(x::ShowActive(&d));
    const QString forty = QString(40, QChar(0x674E));
    const int limit = d.txtName->MaxLength();
    ASSERT_GT(limit, 0);
    ASSERT_LT(limit, 40);
    QGuiApplication::clipboard()->setText(forty);
    x::Click(d.txtName->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return d.txtName->widget()->isAncestorOf(QApplication::focusWidget()); }));
    x::Bells();
    x::Key(QStringLiteral("ctrl+a"));
    x::Key(QStringLiteral("ctrl+v"));
    EXPECT_TRUE(x::WaitUntil([&] { return d.txtName->Text() == forty.left(limit); })) << d.txtName->Text().size();
    EXPECT_EQ(x::Bells(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral(" 42\n"));
    x::Click(d.txtAge->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return d.txtAge->widget()->isAncestorOf(QApplication::focusWidget()); }));
    x::Key(QStringLiteral("ctrl+a"));
    x::Key(QStringLiteral("ctrl+v"));
    EXPECT_TRUE(x::WaitUntil([&] { return d.txtAge->Text() == QStringLiteral("42"); })) << d.txtAge->Text().toStdString();
}

testing::AssertionResult Holds(qv::com::HostedControl* control) {
    if (x::WaitUntil([control] { return control->widget()->isAncestorOf(QApplication::focusWidget()); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the box never had the keyboard: " << x::KeyboardReport();
}

// A point of the box where a click puts the caret at the position in its text.
QPoint Between(qv::ctl::vkEntryProxy* box, int position) {
    auto* line = box->widget()->findChild<QLineEdit*>();
    const int y = line->height() / 2;
    int x = 0;
    while (x < line->width() && line->cursorPositionAt(QPoint(x, y)) != position) ++x;
    EXPECT_LT(x, line->width()) << "no point puts the caret at " << position;
    return line->mapTo(box->widget(), QPoint(x + 1, y));
}

// An empty parts dictionary with one make and model and the settlement
// tables emptied; the make's and the model's ids.
std::pair<int, int> SeedPartsAndPayments(qv::test::ShellDatabase& db) {
    // What an earlier test left goes whole (an order with its lines, its
    // settlement and receipts), asked of the rules once all are gone.
    db.together([&db] {
        for (const char* table : {"tb_financy_pay", "tb_Financy_Sett", "tb_work_worker", "tb_Work_Item", "tb_Work_Abort",
                                  "tb_Work_OtheCost", "tb_work_part", "tb_Work_Main", "tb_Dict_Part", "tb_sys_model",
                                  "tb_sys_make", "tb_Sys_SettWay"})
            db.exec(QStringLiteral("Delete From ") + QLatin1String(table));
    });
    if (db.scalar(QStringLiteral("Select count(*) From tb_Sys_Parttype")).toLong() == 0)
        db.exec(QStringLiteral("Insert Into tb_Sys_Parttype(strPartType) Values('发动机')"));
    db.exec(QStringLiteral("Insert Into tb_sys_make(strCode,strMake) Values('T','丰田')"));
    db.exec(QStringLiteral("Insert Into tb_sys_model(strCode,strModel,sys_make_ID) Values('K','卡罗拉',"
                           "(Select max(ID) From tb_sys_make))"));
    return {db.scalar(QStringLiteral("Select max(ID) From tb_sys_make")).toLong(),
            db.scalar(QStringLiteral("Select max(ID) From tb_sys_model")).toLong()};
}

// 配件信息维护's 新增, shown, with all but the prices filled in.
void OpenNewPart(masterdata::frmEditPart& d, const QString& code, int make, int model) {
    d.setSaveMode(1);
    d.setID(0);
    d.Form_Load();
    ASSERT_TRUE(x::ShowActive(&d));
    d.txtCode->setText(code);
    d.txtName->setText(QStringLiteral("机油滤清器"));
    d.cboType->setListIndex(0);
    {
        qv::test::PickListScript picks;
        picks.pickModel(QStringLiteral("卡罗拉"), model, QStringLiteral("丰田"), make);
        d.cmdQryPattern_Click();
    }
    d.txtUnit->setText(QStringLiteral("个"));
}

// The settlement JS2026120001, owing 500 (or what is given); its id.
int SeedSettlement(qv::test::ShellDatabase& db, double owed = 500) {
    db.exec(QStringLiteral("Insert Into tb_Sys_SettWay(strSettType,strIsDefault) Values('现金','是')"));
    // The settled order with its settlement, written together; the 500
    // paid before is the settlement's figure alone, with no receipt row.
    db.together(
        [&] {
            db.exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,strCustom) Values('RO1',40,'张三')"));
            db.exec(QStringLiteral("Insert Into tb_Financy_Sett(strSettNumb,work_Main_ID,strSettType,dtmSettTime,strCustom,"
                                   "strUser,dblSettSum,dblPayed,dblWillPay) Values('JS2026120001',(Select max(ID) From "
                                   "tb_Work_Main),'一般结算','2026-12-10','张三','李结算',?,500,?)"),
                    {qv::Variant(500 + owed), qv::Variant(owed)});
        },
        {QStringLiteral("已付金额不等于付款单合计")});
    return db.scalar(QStringLiteral("Select max(ID) From tb_Financy_Sett")).toLong();
}

// 结算付款: 新建 picks the settlement, puts 0 in 付款金额 and the caret
// there; the pick list's window closing gives the focus back.
void NewReceipt(workshop::frmPay& pay, int sett) {
    pay.Form_Load();
    ASSERT_TRUE(x::ShowActive(&pay));
    {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120001"), sett);
        pay.cmdNew_Click();
    }
    auto list = std::make_unique<QWidget>();
    list->resize(200, 100);
    ASSERT_TRUE(x::ShowActive(list.get()));
    list.reset();
    ASSERT_TRUE(x::ShowActive(&pay));
    x::Settle();
}

// A number box holding zero is a blank to fill, whatever way the caret
// comes into it: 估价价格 of a new part by a click in the middle of its
// figure, past its end or before it, or by Tab from 供货价格; 结算付款's
// 付款金额 by the focus the window gives it back after 新建 and its pick
// list. 12 typed is the figure the box shows and the one stored.
TEST_F(Typing, TwelveTypedIntoAZeroIsTheFigureStored) {
    const auto [make, model] = SeedPartsAndPayments(*s_db);

    using Part = masterdata::frmEditPart;
    const struct {
        const char* way;
        std::function<void(Part&)> enter;
    } ways[] = {
        {"click mid-text", [](Part& d) { x::Click(d.txtValuPric->widget(), Between(d.txtValuPric, 2)); }},
        {"click past the end",
         [](Part& d) {
             QWidget* box = d.txtValuPric->widget();
             x::Click(box, QPoint(box->width() - 3, box->height() / 2));
         }},
        {"click before the figure",
         [](Part& d) { x::Click(d.txtValuPric->widget(), QPoint(6, d.txtValuPric->widget()->height() / 2)); }},
        {"tab",
         [](Part& d) {
             x::Click(d.txtPrice->widget());
             ASSERT_TRUE(Holds(d.txtPrice));
             x::Key(QStringLiteral("Tab"));
         }},
    };
    int n = 0;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        const QString code = QStringLiteral("P%1").arg(++n);
        Part d;
        OpenNewPart(d, code, make, model);
        ASSERT_EQ(d.txtValuPric->Text(), QStringLiteral("0.00"));
        w.enter(d);
        ASSERT_TRUE(Holds(d.txtValuPric));
        x::Type(QStringLiteral("12"));
        EXPECT_EQ(d.txtValuPric->Text(), QStringLiteral("12"));
        EXPECT_EQ(SavedPart(code, QStringLiteral("curValuPric")), 12.0);
    }

    // 结算付款: 新建 picks the settlement, puts 0 in 付款金额 and the caret
    // there; the pick list's window closing gives the focus back.
    const int sett = SeedSettlement(*s_db);
    workshop::frmPay pay;
    NewReceipt(pay, sett);
    ASSERT_TRUE(Holds(pay.txtPaySum));
    x::Type(QStringLiteral("12"));
    EXPECT_EQ(pay.txtPaySum->Text(), QStringLiteral("12"));
    x::Key(QStringLiteral("alt+s"));
    EXPECT_TRUE(x::WaitUntil([&] {
        return s_db->scalar(QStringLiteral("Select count(*) From tb_financy_pay")).toLong() == 1;
    }));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select curPaySum From tb_financy_pay")).toDouble(), 12.0);
}

// A figure comes into a number box as what it is, whatever the caret did
// first: 配件信息编辑's 供货价格 (0.00, new part) takes a pasted figure over
// its zero or the whole selection as its keys would, keeping what they keep
// and naming the first rule broken (a minus, a figure longer than the box
// takes), and a Home before typing still fills the zero; 结算付款's 付款金额
// after 新建 and its pick list takes 15 after Home, a figure edited after
// the program put it there, and a copied amount with its thousands; it
// holds a sum of money, so a third decimal is refused typed or pasted
// alike (the bell and the words, the box keeping the fen); 系统参数设置's
// 结算税率 holding 0 takes 0.17 key by key. Each is read back as stored.
TEST_F(Typing, AFigureTypedOrPastedIsTheFigureStored) {
    const auto [make, model] = SeedPartsAndPayments(*s_db);

    using Part = masterdata::frmEditPart;
    const auto paste = [](const char* clip) {
        return [clip](Part&) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(clip));
            x::Key(QStringLiteral("ctrl+v"));
        };
    };
    const struct {
        const char* way;
        std::function<void(Part&)> edit;   // the caret in 供货价格 by a click in it
        const char* shown;
        double stored;
        const char* says;   // the box's message, null for none
    } rows[] = {
        {"paste 0.3333 over the zero", paste("0.3333"), "0.3333", 0.3333, nullptr},
        {"paste 0.05 over the zero", paste("0.05"), "0.05", 0.05, nullptr},
        {"paste a copied cell's figure",
         [](Part& d) {
             x::Key(QStringLiteral("Home"));
             QGuiApplication::clipboard()->setText(QStringLiteral("1,234.50\r\n"));
             x::Key(QStringLiteral("ctrl+v"));
         },
         "1234.50", 1234.5, nullptr},
        {"paste -5 over 12.5",
         [](Part&) {
             x::Type(QStringLiteral("12.5"));
             x::Key(QStringLiteral("ctrl+a"));
             QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
             x::Settle();
             x::Key(QStringLiteral("ctrl+v"));
         },
         "5", 5, "供货价格不能小于零！"},   // the box named by its caption
        {"home, then 15",
         [](Part&) {
             x::Key(QStringLiteral("Home"));
             x::Type(QStringLiteral("15"));
         },
         "15", 15, nullptr},
        {"paste a figure longer than the box takes",
         [](Part&) {
             QGuiApplication::clipboard()->setText(QStringLiteral("12345678.1234"));
             x::Settle();
             x::Key(QStringLiteral("ctrl+v"));
         },
         "12345678.1", 12345678.1, "文本长度超出限制！"},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.way);
        const QString code = QStringLiteral("F%1").arg(++n);
        Part d;
        OpenNewPart(d, code, make, model);
        ASSERT_EQ(d.txtPrice->Text(), QStringLiteral("0.00"));
        x::Click(d.txtPrice->widget(), Between(d.txtPrice, 2));
        ASSERT_TRUE(Holds(d.txtPrice));
        m_script.clear();
        r.edit(d);
        const QStringList says = r.says ? QStringList{QString::fromUtf8(r.says)} : QStringList();
        x::WaitUntil([&] {
            return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) && Said() == says
                   && d.txtPrice->Text() == QString::fromLatin1(r.shown);
        });
        EXPECT_EQ(d.txtPrice->Text(), QString::fromLatin1(r.shown));
        EXPECT_EQ(Said(), r.says ? QStringList{QString::fromUtf8(r.says)} : QStringList());
        EXPECT_EQ(SavedPart(code, QStringLiteral("curPrice")), r.stored);
    }

    // 结算付款: 新建 picks the settlement and gives 付款金额 its 0 and the
    // caret; the pick list's window closing gives the focus back.
    const int sett = SeedSettlement(*s_db, 200000);
    using Pay = workshop::frmPay;
    const auto keys = [](std::vector<const char*> chords, const char* typed) {
        return [chords, typed](Pay&) {
            for (const char* chord : chords) x::Key(QString::fromLatin1(chord));
            x::Type(QString::fromLatin1(typed));
        };
    };
    const auto pasteIn = [](const char* clip) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(clip));
        x::Settle();
        x::Key(QStringLiteral("ctrl+v"));
    };
    const struct {
        const char* way;
        std::function<void(Pay&)> edit;
        const char* shown;
        double stored;
        int bells;
        const char* says;   // the box's refusal, null for none
    } pays[] = {
        {"Home, 15", keys({"Home"}, "15"), "15", 15, 0, nullptr},
        {"200", keys({}, "200"), "200", 200, 0, nullptr},
        {"End, 0.5", keys({"End"}, "0.5"), "0.5", 0.5, 0, nullptr},
        {"holding 0.5: End, Backspace, 8",
         [](Pay& p) {
             p.txtPaySum->setText(QStringLiteral("0.5"));
             x::Key(QStringLiteral("End"));
             x::Key(QStringLiteral("BackSpace"));
             x::Type(QStringLiteral("8"));
         },
         "0.8", 0.8, 0, nullptr},
        // Each key refused says the rule, in the words a paste of it hears.
        {"0.3333 typed", keys({}, "0.3333"), "0.33", 0.33, 2, "付款金额只能精确到分！"},
        // A paste is taken as its keys would be: what they keep, the first
        // refusal said once.
        {"0.3333 pasted", [&](Pay&) { pasteIn("0.3333"); }, "0.33", 0.33, 1, "付款金额只能精确到分！"},
        {"12.005 pasted", [&](Pay&) { pasteIn("12.005"); }, "12.00", 12, 1, "付款金额只能精确到分！"},
        {"12a3 pasted", [&](Pay&) { pasteIn("12a3"); }, "123", 123, 1, "付款金额不是有效的数字！"},
        {"123,456.00 pasted", [&](Pay&) { pasteIn("123,456.00"); }, "123456.00", 123456, 0, nullptr},
    };
    double paid = 0;
    for (const auto& p : pays) {
        SCOPED_TRACE(p.way);
        Pay pay;
        NewReceipt(pay, sett);
        ASSERT_TRUE(Holds(pay.txtPaySum));
        m_script.clear();
        x::Bells();
        p.edit(pay);
        const QStringList says = p.says ? QStringList{QString::fromUtf8(p.says)} : QStringList();
        const auto saidOnce = [&] {
            QStringList said = Said();
            said.removeDuplicates();
            return said;
        };
        x::WaitUntil([&] {
            return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) && saidOnce() == says
                   && pay.txtPaySum->Text() == QString::fromLatin1(p.shown);
        });
        x::Settle();
        EXPECT_EQ(pay.txtPaySum->Text(), QString::fromLatin1(p.shown));
        EXPECT_EQ(x::Bells(), p.bells);
        EXPECT_EQ(saidOnce(), says);
        x::Key(QStringLiteral("alt+s"));
        paid += p.stored;
        EXPECT_TRUE(x::WaitUntil([&] {
            return std::abs(s_db->scalar(QStringLiteral("Select sum(curPaySum) From tb_financy_pay")).toDouble() - paid) < 1e-6;
        })) << s_db->scalar(QStringLiteral("Select sum(curPaySum) From tb_financy_pay")).toDouble();
    }

    // 系统参数设置: 结算税率 holding 0, 0.17 typed.
    s_db->exec(QStringLiteral("Update tb_sys_Main Set dblTaxRati=0 Where ID=1"));
    shell::frmSystemConfig config;
    config.txtClieName->setText(QStringLiteral("顺达汽修"));
    config.txtShorName->setText(QStringLiteral("顺达"));
    config.txtPhone->setText(QStringLiteral("010-1"));
    config.txtAddress->setText(QStringLiteral("北京"));
    ASSERT_TRUE(x::ShowActive(&config));
    ASSERT_EQ(config.txtTaxReta->Text(), QStringLiteral("0"));
    x::Click(config.txtTaxReta->widget());
    ASSERT_TRUE(Holds(config.txtTaxReta));
    x::Type(QStringLiteral("0.17"));
    EXPECT_EQ(config.txtTaxReta->Text(), QStringLiteral("0.17"));
    x::Key(QStringLiteral("alt+o"));
    EXPECT_TRUE(x::WaitUntil([&] {
        return s_db->scalar(QStringLiteral("Select dblTaxRati From tb_sys_Main Where ID=1")).toDouble() == 0.17;
    }));
}

// An amount the program put in a box (its own fill, a value read back) is
// saved by the rule the keys keep: 结算付款's 付款金额 holding 0.3333 and
// 结算金额修改's 实收金额 holding 0.001 are refused at the save in the
// rule's words, nothing is stored, and the keyboard is back in the box with
// its text selected, so the figure typed next replaces it and is the one
// stored. With the keyboard in 付款金额, the box's own check as the focus
// leaves it for 保存 (by Alt+S or a click) is the one refusal: the clerk
// hears it once and the save does not run behind it (nor 关闭 behind
// Esc). 结算类型设置's editor does the same for 工时单价 and Alt+O.
TEST_F(Typing, AnAmountRefusedAtItsSaveGivesTheKeyboardBackToItsBox) {
    SeedPartsAndPayments(*s_db);
    const int sett = SeedSettlement(*s_db);
    const auto owed = [&] {
        return s_db->scalar(QStringLiteral("Select dblWillPay From tb_Financy_Sett Where ID=?"), {qv::Variant(sett)})
            .toDouble();
    };
    const auto selectedWhole = [](qv::ctl::vkEntryProxy* box) {
        auto* line = box->widget()->findChild<QLineEdit*>();
        return line->hasFocus() && !line->text().isEmpty() && line->selectedText() == line->text();
    };
    using Pay = workshop::frmPay;
    const struct {
        const char* way;
        const char* held;
        std::function<void(Pay&)> save;
        bool again = true;   // the same way saves once the figure is corrected
    } pays[] = {
        {"Alt+S", "0.3333", [](Pay&) { x::Key(QStringLiteral("alt+s")); }},
        {"Alt+S, a part of a fen", "0.00001", [](Pay&) { x::Key(QStringLiteral("alt+s")); }},
        // Each click a click of its own, never the second of a double-click.
        {"a click on 保存", "0.3333",
         [](Pay& p) {
             x::ClickApart();
             x::Click(p.cmdSave->widget());
         }},
        // Esc goes to 关闭 the same way: the window stays.
        {"Esc", "0.3333", [](Pay&) { x::Key(QStringLiteral("Escape")); }, false},
    };
    double left = owed();
    for (const auto& p : pays) {
        SCOPED_TRACE(p.way);
        Pay pay;
        NewReceipt(pay, sett);
        ASSERT_TRUE(Holds(pay.txtPaySum));
        pay.txtPaySum->setText(QString::fromLatin1(p.held));
        m_script.clear();
        p.save(pay);
        ASSERT_TRUE(x::WaitUntil([&] { return !Said().isEmpty(); }));
        x::Settle();
        // One refusal, by a key or a click: a click's release, which reaches
        // 保存 past a box the script has answered at once, clicks nothing.
        const QStringList said = Said();
        EXPECT_EQ(said.join(u'|').toStdString(), "付款金额只能精确到分！");
        EXPECT_TRUE(x::WaitUntil([&] { return selectedWhole(pay.txtPaySum); })) << x::KeyboardReport();
        ASSERT_TRUE(pay.isVisible());
        EXPECT_EQ(s_db->scalar(QStringLiteral("Select count(*) From tb_financy_pay Where curPaySum<1")).toLong(), 0);
        EXPECT_EQ(owed(), left);
        x::Type(QStringLiteral("12"));
        EXPECT_EQ(pay.txtPaySum->Text(), QStringLiteral("12"));
        // The corrected figure, and the same key or click again runs the
        // save: the refusal held back the one that met it, no more.
        if (p.again) p.save(pay);
        else x::Key(QStringLiteral("alt+s"));
        left -= 12;
        EXPECT_TRUE(x::WaitUntil([&] { return owed() == left; })) << owed();
    }
    {
        masterdata::frmSetup list;
        list.setSetupType(11);
        masterdata::frmEditSetup& ed = *list.editor();
        ed.setID(0);
        const QString rows = QStringLiteral("Select count(*) From ") + list.m_sTableName;
        const long before = s_db->scalar(rows).toLong();
        ASSERT_TRUE(x::ShowActive(&ed));
        ed.txt(0)->setText(QStringLiteral("月结"));
        x::Click(ed.txt(1)->widget());
        ASSERT_TRUE(Holds(ed.txt(1)));
        ed.txt(1)->setText(QStringLiteral("12.34567"));
        m_script.clear();
        x::Key(QStringLiteral("alt+o"));
        ASSERT_TRUE(x::WaitUntil([&] { return !Said().isEmpty(); }));
        x::Settle();
        EXPECT_EQ(Said(), QStringList{QStringLiteral("工时单价只能精确到小数点后四位！")});
        EXPECT_TRUE(x::WaitUntil([&] { return selectedWhole(ed.txt(1)); })) << x::KeyboardReport();
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(s_db->scalar(rows).toLong(), before);
        x::Type(QStringLiteral("12.5"));
        EXPECT_EQ(ed.txt(1)->Text(), QStringLiteral("12.5"));
        x::Key(QStringLiteral("alt+o"));
        EXPECT_TRUE(x::WaitUntil([&] { return s_db->scalar(rows).toLong() == before + 1; }))
            << Said().join(u'|').toStdString();
    }
    {
        // 金额修改 corrects a settlement with no receipt: one of its own.
        s_db->together([] {
            s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,strCustom) Values('RO2',40,'李四')"));
            s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(strSettNumb,work_Main_ID,strSettType,dtmSettTime,"
                                      "strCustom,strUser,dblSettSum,dblPayed,dblWillPay) Values('JS2026120002',(Select "
                                      "max(ID) From tb_Work_Main),'一般结算','2026-12-10','李四','李结算',988,0,988)"));
        });
        const long unpaid = s_db->scalar(QStringLiteral("Select max(ID) From tb_Financy_Sett")).toLong();
        const auto unpaidOwes = [&] {
            return s_db->scalar(QStringLiteral("Select dblWillPay From tb_Financy_Sett Where ID=?"),
                                {qv::Variant(static_cast<std::int32_t>(unpaid))})
                .toDouble();
        };
        workshop::frmEditFee fee;
        fee.setSettID(static_cast<std::int32_t>(unpaid));
        fee.lblSum->setText(QStringLiteral("988"));
        fee.txtFee->setText(QStringLiteral("0.001"));
        ASSERT_TRUE(x::ShowActive(&fee));
        m_script.clear();
        x::Click(fee.cmdSave->widget());
        ASSERT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
        x::Settle();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("实收金额只能精确到分！"));
        EXPECT_TRUE(x::WaitUntil([&] { return selectedWhole(fee.txtFee); })) << x::KeyboardReport();
        EXPECT_EQ(unpaidOwes(), 988.0);
        m_script.answer(6);
        x::Type(QStringLiteral("50"));
        EXPECT_EQ(fee.txtFee->Text(), QStringLiteral("50"));
        x::Key(QStringLiteral("alt+o"));
        EXPECT_TRUE(x::WaitUntil([&] { return unpaidOwes() == 50.0; })) << unpaidOwes() << Said().join(u'|').toStdString();
    }
}

// 客户信息编辑: a line break and a tab pasted into 联系地址 show as spaces on
// its one line, and are stored as those spaces.
TEST_F(Typing, APastedLineBreakIsStoredAsTheSpaceTheBoxShows) {
    s_db->exec(QStringLiteral("Delete From tb_client_owner"));
    masterdata::frmEditOwner d;
    d.setSaveMode(1);
    d.setID(0);
    d.Form_Load();
    ASSERT_TRUE(x::ShowActive(&d));
    d.txtCode->setText(QStringLiteral("C1"));
    d.cboType->setListIndex(0);
    d.txtCustom->setText(QStringLiteral("张三"));
    d.txtPhone->setText(QStringLiteral("010-1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("第一行\n第二行\t制表"));
    x::Click(d.txtAddress->widget());
    ASSERT_TRUE(Holds(d.txtAddress));
    x::Key(QStringLiteral("ctrl+v"));
    const QString shown = QStringLiteral("第一行 第二行 制表");
    EXPECT_TRUE(x::WaitUntil([&] { return d.txtAddress->Text() == shown; })) << d.txtAddress->Text().toStdString();
    x::Key(QStringLiteral("alt+o"));
    EXPECT_TRUE(x::WaitUntil([&] {
        return s_db->scalar(QStringLiteral("Select count(*) From tb_client_owner")).toLong() == 1;
    }));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strAddress From tb_client_owner")).toTextOrEmpty(), shown);
}

// A point inside a cell of the grid, in the grid's pixels: `across` from
// 0 (left edge) to 1 (right edge).
QPoint InCell(vaSpread& grid, int col, int row, double across = 0.5) {
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(grid.GetCellPos(col, row, x, y, w, h));
    using qv::ui::TwipsToPixels;
    return QPoint(TwipsToPixels(x) + int(TwipsToPixels(w) * across), TwipsToPixels(y) + TwipsToPixels(h) / 2);
}

QString Cell(vaSpread& grid, int col, int row) {
    QString text;
    grid.GetText(col, row, text);
    return text;
}

// An editable grid as the windows set theirs: the current cell stays in
// edit mode and typing replaces.
void SetUpEditable(vaSpread& grid) {
    grid.setGeometry(200, 200, 500, 200);
    grid.setMaxCols(2);
    grid.setMaxRows(3);
    grid.setEditModePermanent(true);
    grid.setEditModeReplace(true);
}

TEST(GridTyping, TypingReplacesTheCellAndF2EditsInPlace) {
    vaSpread grid;
    SetUpEditable(grid);
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellType(grid::CellTypeNumber);
    grid.setTypeNumberDecPlaces(2);
    grid.setText(QStringLiteral("5.00"));
    grid.setCol(2);
    grid.setCellType(grid::CellTypeEdit);
    grid.setText(QStringLiteral("ab"));
    ASSERT_TRUE(x::ShowActive(&grid));

    // Onto the quantity, then a click on it again (its box is open there) and 1.
    x::Click(&grid, InCell(grid, 2, 1));
    x::Click(&grid, InCell(grid, 1, 1, 0.2));
    x::ClickApart();   // two clicks, not a double-click
    x::Click(&grid, InCell(grid, 1, 1, 0.2));
    x::Type(QStringLiteral("1"));
    x::Key(QStringLiteral("Return"));
    EXPECT_TRUE(x::WaitUntil([&] { return Cell(grid, 1, 1).toDouble() == 1.0; })) << Cell(grid, 1, 1).toStdString();

    // F2 on the text cell: the caret at the end.
    x::Click(&grid, InCell(grid, 2, 1));
    x::Key(QStringLiteral("F2"));
    x::Type(QStringLiteral("c"));
    x::Key(QStringLiteral("Return"));
    EXPECT_TRUE(x::WaitUntil([&] { return Cell(grid, 2, 1) == QStringLiteral("abc"); })) << Cell(grid, 2, 1).toStdString();
}

// A figure is edited as typed: a double-click puts the caret where it
// falls on the figure, or at its end beside it; a character no number has
// there (a second point, a letter) rings the bell, stays in sight, and the
// entry is refused whole; typing over the selected figure replaces it; a
// paste takes the figure a copied cell holds, and is refused aloud when it
// holds none.
TEST(GridTyping, AFigureIsEditedAsTyped) {
    vaSpread grid;
    SetUpEditable(grid);
    grid.setColWidth(1, 20);
    grid.setRow(-1);
    grid.setCol(1);
    grid.setCellType(grid::CellTypeNumber);
    grid.setTypeNumberDecPlaces(4);
    grid.setTypeHAlign(grid::HAlignRight);
    grid.setRow(1);
    grid.setText(QStringLiteral("0.3333"));
    grid.setCol(2);
    grid.setRow(1);
    grid.setCellType(grid::CellTypeEdit);
    ASSERT_TRUE(x::ShowActive(&grid));
    x::Bells();

    // Left of the figure, in the room of the cell: the caret at its end.
    x::Click(&grid, InCell(grid, 2, 1));
    x::ClickApart();
    x::DoubleClick(&grid, InCell(grid, 1, 1, 0.1));
    auto* box = grid.findChild<QLineEdit*>();
    ASSERT_TRUE(box && x::WaitUntil([&] { return box->isVisible() && box->hasFocus(); }));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 6);
    // On the figure: the caret where the click fell, not at its start.
    x::Key(QStringLiteral("Escape"));
    x::Click(&grid, InCell(grid, 2, 1));
    x::ClickApart();
    const QPoint onFigure = InCell(grid, 1, 1, 0.93);
    x::DoubleClick(&grid, onFigure);
    ASSERT_TRUE(x::WaitUntil([&] { return box->isVisible() && box->hasFocus(); }));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_GT(box->cursorPosition(), 0);
    EXPECT_EQ(box->cursorPosition(), box->cursorPositionAt(box->mapFrom(grid.viewport(), onFigure)));
    x::Bells();

    // A second point: the bell, and the box shows all that was typed.
    box->setCursorPosition(0);
    x::Type(QStringLiteral("0.3337"));
    EXPECT_EQ(box->text(), QStringLiteral("0.33370.3333"));
    EXPECT_EQ(x::Bells(), 1);
    x::Key(QStringLiteral("Escape"));

    // The figure's box opened from the next cell, the figure selected.
    const auto selectFigure = [&] {
        x::Click(&grid, InCell(grid, 2, 1));
        x::Click(&grid, InCell(grid, 1, 1));
        const bool open = x::WaitUntil([&] { return box->isVisible() && box->hasFocus(); });
        x::Key(QStringLiteral("ctrl+a"));
        return open;
    };

    // Over the selected figure typing replaces it; an "e" rings the bell
    // and the entry is refused whole (the bell again), in the words a paste
    // of it gets: the cell keeps its figure.
    for (const char* typed : {"0.3337", "1e15"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(selectFigure());
        x::Bells();
        qv::test::MessageBoxScript script;
        x::Type(QString::fromLatin1(typed));
        x::Key(QStringLiteral("Return"));
        const bool refused = typed[1] == 'e';
        if (refused) {
            EXPECT_TRUE(x::WaitUntil([&] { return !script.calls().empty(); }));
        }
        EXPECT_EQ(x::Bells(), refused ? 2 : 0);
        ASSERT_EQ(script.calls().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(script.calls()[0].message, QStringLiteral("文本含有非法字符！"));
            EXPECT_EQ(script.calls()[0].style, 64);
        }
        const double expected = 0.3337;
        EXPECT_TRUE(x::WaitUntil([&] { return Cell(grid, 1, 1).toDouble() == expected; }))
            << Cell(grid, 1, 1).toStdString();
    }

    // Pasted: the figure of a copied cell (its line end left out); a text
    // with no figure in it is refused aloud, with the number box's message
    // in the program's own box, and the cell keeps its own.
    for (const char* clip : {"12.5\n", "abc"}) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(selectFigure());
        QGuiApplication::clipboard()->setText(QString::fromLatin1(clip));
        x::Bells();
        const bool refused = clip[0] == 'a';
        qv::test::MessageBoxScript script;
        x::Key(QStringLiteral("ctrl+v"));
        if (refused) {
            EXPECT_TRUE(x::WaitUntil([&] { return !script.calls().empty() && box->hasFocus(); }));
        }
        x::Key(QStringLiteral("Return"));
        EXPECT_EQ(x::Bells(), refused ? 1 : 0);
        ASSERT_EQ(script.calls().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(script.calls()[0].message, QStringLiteral("文本含有非法字符！"));
            EXPECT_EQ(script.calls()[0].style, 64);
        }
        EXPECT_TRUE(x::WaitUntil([&] { return Cell(grid, 1, 1).toDouble() == 12.5; }))
            << Cell(grid, 1, 1).toStdString();
    }
}

} // namespace
