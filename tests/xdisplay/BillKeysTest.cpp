// The stock bill detail window on a real display: typing goes into the
// grid's first cell from the moment it opens, and lines typed but not
// saved are not lost when Esc, F10 or Ctrl+F4 would close the window; nor
// are the stock-take sheet's counts when Alt+F4 closes it. After a lookup
// the keys go on where the clerk fills next. Home on the empty new row
// goes to its first cell. 月末结转's Alt+Y hands the keyboard to the
// password box.

#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/PickListScript.h"
#include "tests/support/XInput.h"

#include "common/WindowRegistry.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/com/Registry.h"
#include "shell/frmMDI.h"
#include "stock/frmBillDeta.h"
#include "stock/frmBillList.h"
#include "stock/frmBillShape.h"
#include "stock/frmCheckRpt.h"
#include "stock/frmMonthCheck.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <map>
#include <optional>
#include <string>

namespace {

namespace x = qv::test::x;

class BillKeys : public stocktest::StockTest {
public:
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }

    std::unique_ptr<frmBillDeta> open(int id) {
        std::unique_ptr<frmBillDeta> w(
            static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
        w->setProperty("BillStyle", 1);
        w->setProperty("IdBill", id);
        w->resize(900, 600);
        return w;
    }
    static clsSpread& cells(frmBillDeta& w) { return w.DetaFace().clsSpread(); }
    // The keyboard is in the bill's grid (on the grid or its cell's box).
    static bool KeysInGrid(frmBillDeta& w) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w.spdDeta || w.spdDeta->isAncestorOf(focus));
    }
    int lines() { return scalar(QStringLiteral("Select Count(*) From tb_Bill_InList")).toLong(); }

    qv::test::PickListScript picks;
};

TEST_F(BillKeys, TypedLinesLandInTheGridAndAreKeptOnClosing) {
    exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (103,'P-103','火花塞','只',9)");
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    const int id = bill(1, 1, 1, 0, QStringLiteral("华北配件"), {});
    auto w = open(id);
    ASSERT_TRUE(x::ShowActive(w.get()));
    ASSERT_TRUE(x::WaitUntil([&] { return KeysInGrid(*w); }));

    // A part code typed at once lands in the first row's code cell; the
    // finder takes it and the cursor goes on to the quantity.
    picks.pick(QStringLiteral("火花塞"), 103);
    x::Type(QStringLiteral("P103"));
    x::Key(QStringLiteral("Return"));
    ASSERT_TRUE(x::WaitUntil([&] { return !picks.calls().empty(); }));
    EXPECT_EQ(picks.calls()[0].startKey, QStringLiteral("P103"));
    ASSERT_TRUE(x::WaitUntil([&] { return cells(*w).NowCol() == 11; }));
    EXPECT_EQ(cells(*w).GetText(1, 3), QStringLiteral("103"));
    x::Type(QStringLiteral("3"));
    x::Key(QStringLiteral("Return"));
    ASSERT_TRUE(x::WaitUntil([&] { return cells(*w).GetDouble(1, 11) == 3; })) << cells(*w).GetText(1, 11).toStdString();

    // Esc on the cell the cursor went on to, F10 and Ctrl+F4 ask; 取消 stays
    // with the line as typed.
    for (const char* key : {"Escape", "F10", "ctrl+F4"}) {
        SCOPED_TRACE(key);
        script.clear();
        script.answer(2);
        x::Key(QString::fromLatin1(key));
        ASSERT_TRUE(x::WaitUntil([&] { return !script.calls().empty(); }));
        EXPECT_EQ(script.calls()[0].message, QStringLiteral("当前数据已经变动，是否保存？"));
        x::Settle();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cells(*w).GetText(1, 4), QStringLiteral("P-103"));
        EXPECT_DOUBLE_EQ(cells(*w).GetDouble(1, 11), 3);
        EXPECT_EQ(lines(), 0);
    }
    // 是 saves the line and closes.
    script.clear();
    script.answer(6);
    x::Key(QStringLiteral("F10"));
    ASSERT_TRUE(x::WaitUntil([&] { return !w->isVisible(); }));
    EXPECT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(lines(), 1);
}

// Keys typed on the part's name, which its code fills in, take nothing: one
// bell and the words why at the cell, however many keys; Tab goes on to the
// next cell as on any other, and the words go with it.
TEST_F(BillKeys, TypingOnALockedCellSaysWhyOnce) {
    const int id = bill(1, 1, 1, 0, QStringLiteral("华北配件"), {stocktest::Line{101, 2, 10, 20, 5}});
    auto w = open(id);
    ASSERT_TRUE(x::ShowActive(w.get()));
    ASSERT_TRUE(x::WaitUntil([&] { return KeysInGrid(*w) && cells(*w).NowCol() == 4; }));
    const QString name = cells(*w).GetText(1, 5);
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return cells(*w).NowCol() == 5; }));
    x::Settle();
    x::Bells();
    x::Type(QStringLiteral("abc"));
    x::Key(QStringLiteral("Delete"));
    ASSERT_TRUE(x::WaitUntil([] { return QToolTip::isVisible(); }));
    x::Settle();
    EXPECT_EQ(QToolTip::text(), QStringLiteral("配件名称随配件编码选定的配件带出，不能在此修改；要换配件，请改配件编码。"));
    EXPECT_EQ(x::Bells(), 1);
    EXPECT_EQ(cells(*w).GetText(1, 5), name);
    EXPECT_FALSE(w->DetaFace().Changed());
    x::Key(QStringLiteral("Tab"));
    EXPECT_TRUE(x::WaitUntil([&] { return cells(*w).NowCol() == 6 && !QToolTip::isVisible(); }));
    EXPECT_EQ(x::Bells(), 0);
}

// Alt+F4 closes through the window manager, with no command of the
// window's own before it: a count still in the cell's editor is taken
// first, so the question comes and 是 stores it, on a bill's lines and on
// the stock-take sheet.
TEST_F(BillKeys, AltF4TakesTheCountStillInTheEditor) {
    const int id = bill(1, 1, 1, 0, QStringLiteral("华北配件"), {stocktest::Line{101, 2, 10, 20, 5}});
    auto w = open(id);
    ASSERT_TRUE(x::ShowActive(w.get()));
    ASSERT_TRUE(x::WaitUntil([&] { return KeysInGrid(*w); }));
    w->spdDeta->SetActiveCell(11, 1);
    x::Type(QStringLiteral("7"));
    ASSERT_TRUE(x::WaitUntil([&] { return w->spdDeta->IsEditing(); }));
    ASSERT_EQ(w->spdDeta->model().text(1, 11).toDouble(), 2);   // the 7 is in the editor only
    script.answer(6);
    x::Key(QStringLiteral("alt+F4"));
    ASSERT_TRUE(x::WaitUntil([&] { return !w->isVisible(); }));
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("当前数据已经变动，是否保存？"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("Select dblAmount From tb_Bill_InList")).toDouble(), 7);

    // 盘点校对表 the same: a count left in 实际库存's editor is a count typed.
    stock(101, 1, 10, 5);
    ledger(101, 1, 2004, 5, 0, 0, 10);
    auto sheet = std::make_unique<stock::frmCheckRpt>();
    sheet->setDepotId(1);
    sheet->setDepotName(QStringLiteral("主仓库"));
    sheet->resize(900, 600);
    ASSERT_TRUE(x::ShowActive(sheet.get()));
    ASSERT_EQ(sheet->Spread().GetText(1, stock::frmCheckRpt::ColCode), QStringLiteral("P-101"));
    sheet->spdList->setFocus();
    sheet->spdList->SetActiveCell(stock::frmCheckRpt::ColFact, 1);
    x::Type(QStringLiteral("12"));
    ASSERT_TRUE(x::WaitUntil([&] { return sheet->spdList->IsEditing(); }));
    ASSERT_NE(sheet->spdList->model().text(1, stock::frmCheckRpt::ColFact), QStringLiteral("12"));   // in the editor only
    script.clear();
    script.answer(6);
    x::Key(QStringLiteral("alt+F4"));
    ASSERT_TRUE(x::WaitUntil([&] { return !sheet->isVisible(); }));
    std::vector<QString> asked;
    for (const auto& call : script.calls()) asked.push_back(call.message);
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("当前数据已经变动，是否保存？"),
                                           QStringLiteral("盘点草稿保存成功。")}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("Select dblQuanFact From tb_Part_IOS Where lngPartID=101 And lngDepoId=1 "
                                           "And intCurrYear=2004 And intCurrMonth=5"))
                         .toDouble(),
                     12);
}

bool Holds(const qv::com::HostedControl* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control->widget() || control->widget()->isAncestorOf(focus));
}

// After a lookup the next keys land where the clerk fills next. 盘点校对表:
// F1 from anywhere in the window finds the part, its row comes into view
// and the cursor is in its 实际库存, so the count typed is the one saved.
// 单据属性: a "…" that picked goes on to the next box (the supplier to
// 制单人, the own depot to the supplier's "…" while the supplier box takes
// no typing, a stock-take's counter depot to 制单人); one cancelled or
// refused stays on its button, where the clerk was.
TEST_F(BillKeys, AfterALookupTheKeysGoOnWhereTheClerkFillsNext) {
    using stock::frmCheckRpt;
    // More parts than the sheet shows at once: the one found lies below.
    for (int part = 110; part < 150; ++part) {
        exec(QStringLiteral("Insert Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (?,?,?,'个',1)"),
             {qv::Variant(part), qv::Variant(QStringLiteral("P-%1").arg(part)),
              qv::Variant(QStringLiteral("零件%1").arg(part))});
        stock(part, 1, 13, 1, 0, 0, QStringLiteral("S%1").arg(part));
        ledger(part, 1, 2004, 5, 0, 0, 13);
    }
    {
        SCOPED_TRACE("盘点校对表, F1");
        auto sheet = std::make_unique<frmCheckRpt>();
        sheet->setDepotId(1);
        sheet->setDepotName(QStringLiteral("主仓库"));
        sheet->resize(900, 600);
        ASSERT_TRUE(x::ShowActive(sheet.get()));
        sheet->ReadAll();
        clsSpread& s = sheet->Spread();
        const int row = s.FindInCol(frmCheckRpt::ColIdPart, qv::Variant(QStringLiteral("147")));
        ASSERT_GT(row, 30);
        for (qv::com::HostedControl* from : std::initializer_list<qv::com::HostedControl*>{sheet->cboOrder, nullptr}) {
            SCOPED_TRACE(from ? "from 排序" : "from the grid");
            if (from) sheet->cboOrder->SetFocus();
            else sheet->spdList->setFocus();
            ASSERT_TRUE(x::WaitUntil([&] { return from ? Holds(from) : sheet->spdList->hasFocus(); }));
            picks.pick(QStringLiteral("零件147"), 147);
            x::Key(QStringLiteral("F1"));
            EXPECT_TRUE(x::WaitUntil([&] {
                QWidget* focus = QApplication::focusWidget();
                return sheet->spdList->ActiveRow() == row && sheet->spdList->ActiveCol() == frmCheckRpt::ColFact
                       && focus && (focus == sheet->spdList || sheet->spdList->isAncestorOf(focus));
            })) << "row " << sheet->spdList->ActiveRow() << ", column " << sheet->spdList->ActiveCol() << ", "
                << x::KeyboardReport();
            int cx = 0, cy = 0, cw = 0, ch = 0;
            EXPECT_TRUE(sheet->spdList->GetCellPos(frmCheckRpt::ColFact, row, cx, cy, cw, ch));   // in view
            x::Type(from ? QStringLiteral("12") : QStringLiteral("11"));
            x::Key(QStringLiteral("Return"));
            const double typed = from ? 12 : 11;
            EXPECT_TRUE(x::WaitUntil([&] { return s.GetDouble(row, frmCheckRpt::ColFact) == typed; }))
                << s.GetText(row, frmCheckRpt::ColFact).toStdString();
            sheet->spdList->SetActiveCell(frmCheckRpt::ColShelf, 1);
        }
        script.clear();
        sheet->cmdSave_Click();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("Select dblQuanFact From tb_Part_IOS Where lngPartID=147")).toDouble(), 11);
    }

    // 单据属性: the button the clerk clicks, the pick, the keys typed next.
    exec("Insert Into tb_sys_user (ID,strCode,strName) Values (2,'ww','王五')");
    exec("Insert Into tb_dict_provide (ID,strCode,strProvide) Values (7,'S7','华北配件')");
    struct Case {
        const char* what;
        int type;
        bool ownDepot;                  // the own depot's "…", else the counter-party's
        std::optional<masterdata::PickAnswer> pick;   // none: cancelled
        const char* lands;              // the control the keyboard is on after it
        const char* refused;            // the message, or nullptr
    };
    const masterdata::PickAnswer supplier{true, QStringLiteral("华北配件"), 7};
    const masterdata::PickAnswer second{true, QStringLiteral("二库"), 2};
    const masterdata::PickAnswer own{true, QStringLiteral("主仓库"), 1};
    const Case cases[] = {
        {"supplier picked", 1, false, supplier, "cboMan", nullptr},
        {"supplier cancelled", 1, false, std::nullopt, "cmdQryBudd", nullptr},
        {"own depot picked", 1, true, second, "cmdQryBudd", nullptr},
        {"own depot cancelled", 1, true, std::nullopt, "cmdQryDepot", nullptr},
        {"stock-take's depot picked", 5, false, own, "cboMan", nullptr},
        {"stock-take's depot refused", 5, false, second, "cmdQryBudd", "配件盘点时源库房和目标库房必须为同一库房。"},
        {"transfer's depot picked", 6, false, second, "cboMan", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stock::frmBillShape shape;
        shape.Form_Load();
        shape.setTranType(c.type);
        shape.setSaveMode(1);
        ASSERT_TRUE(x::ShowActive(&shape));
        qv::ctl::vkPressProxy* button = c.ownDepot ? shape.cmdQryDepot : shape.cmdQryBudd;
        const QString buddBefore = shape.txtBudd->Text();
        picks.clear();
        script.clear();
        if (c.pick) picks.answer(*c.pick);
        else picks.cancel();
        x::Click(button->widget());
        ASSERT_TRUE(x::WaitUntil([&] { return !picks.calls().empty(); }));
        const std::map<std::string, qv::com::HostedControl*> named = {
            {"cboMan", shape.cboMan}, {"cmdQryBudd", shape.cmdQryBudd}, {"cmdQryDepot", shape.cmdQryDepot}};
        qv::com::HostedControl* landed = named.at(c.lands);
        EXPECT_TRUE(x::WaitUntil([&] { return Holds(landed); })) << x::KeyboardReport();
        std::vector<QString> said;
        for (const auto& call : script.calls()) said.push_back(call.message);
        EXPECT_EQ(said, c.refused ? std::vector<QString>{QString::fromUtf8(c.refused)} : std::vector<QString>{});
        if (!c.ownDepot) {
            EXPECT_EQ(shape.txtBudd->Text(), c.pick && !c.refused ? c.pick->text : buddBefore);
        } else if (c.pick) {
            // On the supplier's "…" the next key picks the supplier, and
            // the keyboard goes on again.
            EXPECT_EQ(shape.txtSelfName->Text(), c.pick->text);
            picks.answer(supplier);
            x::Key(QStringLiteral("space"));
            EXPECT_TRUE(x::WaitUntil([&] { return shape.txtBudd->Text() == supplier.text && Holds(shape.cboMan); }))
                << shape.txtBudd->Text().toStdString() << ", " << x::KeyboardReport();
        }
        x::Settle();
        shape.reject();
    }

    // The maker chosen by the keys after the supplier's pick is the one saved.
    stock::frmBillShape shape;
    shape.Form_Load();
    shape.setTranType(1);
    shape.setSaveMode(1);
    shape.cboMan->setListIndex(-1);
    shape.cboInvoice->setListIndex(0);
    ASSERT_TRUE(x::ShowActive(&shape));
    picks.clear();
    picks.answer(supplier);
    x::Click(shape.cmdQryBudd->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return Holds(shape.cboMan); })) << x::KeyboardReport();
    x::Key(QStringLiteral("Down"));
    ASSERT_TRUE(x::WaitUntil([&] { return shape.cboMan->ListIndex() == 0; }));
    x::Key(QStringLiteral("alt+s"));
    ASSERT_TRUE(x::WaitUntil([&] { return !shape.isVisible(); }));
    EXPECT_EQ(scalar(QStringLiteral("Select strBuddName || '|' || lngBuddId || '|' || strValue1 From tb_Bill_In "
                                    "Where intTranType=1"))
                  .toTextOrEmpty(),
              QStringLiteral("华北配件|7|") + shape.cboMan->List(0));
}

// 单据属性: Esc closes it as its 关闭 button does, wherever the focus is.
TEST_F(BillKeys, EscClosesTheHeaderDialog) {
    const int id = bill(1, 1, 1, 0, QStringLiteral("华北配件"), {});
    for (int tabs = 0; tabs < 12; ++tabs) {
        SCOPED_TRACE(tabs);
        stock::frmBillShape shape;
        shape.Form_Load();
        shape.setTranType(1);
        shape.setSaveMode(2);
        shape.setID(id);
        bool closed = false;
        QTimer::singleShot(0, &shape, [&] {
            if (!x::WaitUntil([&] { return shape.isActiveWindow(); })) {
                ADD_FAILURE() << "the dialog did not become active";
                shape.reject();
                return;
            }
            for (int i = 0; i < tabs; ++i) x::Key(QStringLiteral("Tab"));
            QWidget* focus = QApplication::focusWidget();
            x::Key(QStringLiteral("Escape"));
            closed = x::WaitUntil([&] { return !shape.isVisible(); });
            if (!closed) {
                ADD_FAILURE() << "Esc left it open; the focus was on "
                              << (focus ? focus->metaObject()->className() : "nothing") << " in "
                              << (focus && focus->parentWidget() ? focus->parentWidget()->objectName().toStdString()
                                                                 : std::string());
                shape.reject();
            }
        });
        shape.ShowModal();
        EXPECT_TRUE(closed);
    }
}

// Over the main window the bill opens wide enough to show every column of
// its lines, within the main window; the size the user gives it comes back
// at its next opening.
TEST_F(BillKeys, TheBillOpensShowingEveryColumnAndAtTheUsersSizeAfter) {
    qv::com::OpenSettings()->remove(QStringLiteral("WindowSize/frmBillDeta"));
    shell::frmMDI main;
    main.resize(1200, 900);
    ASSERT_TRUE(x::ShowActive(&main));
    const int id = bill(1, 1, 1, 0, QStringLiteral("华北配件"), {});
    auto w = open(id);
    w->resize(560, 420);   // smaller than its columns
    ASSERT_TRUE(x::ShowActive(w.get()));
    EXPECT_GE(w->spdDeta->width(), w->spdDeta->ColumnsWidth());
    EXPECT_TRUE(main.geometry().contains(w->geometry())) << w->width() << "x" << w->height();

    // The user makes it smaller and closes it: it opens so again.
    w->resize(640, 450);
    x::Settle();
    x::Key(QStringLiteral("F10"));
    ASSERT_TRUE(x::WaitUntil([&] { return !w->isVisible(); }));
    w = open(id);
    w->resize(560, 420);
    ASSERT_TRUE(x::ShowActive(w.get()));
    EXPECT_EQ(w->size(), QSize(640, 450));
    x::Key(QStringLiteral("F10"));
    ASSERT_TRUE(x::WaitUntil([&] { return !w->isVisible(); }));
    qv::com::OpenSettings()->remove(QStringLiteral("WindowSize/frmBillDeta"));

    // A business window in the workspace: within the workspace.
    qv::com::OpenSettings()->remove(QStringLiteral("WindowSize/frmBillList"));
    auto* list = new stock::frmBillList;
    list->setTranType(1);
    list->setBillStyle(1);
    list->resize(500, 400);
    QMdiSubWindow* sub = main.AddChild(list);
    sub->show();
    vaSpread* grid = list->spread()->spdMain();
    EXPECT_TRUE(x::WaitUntil([&] { return grid->width() >= grid->ColumnsWidth(); }))
        << grid->width() << " < " << grid->ColumnsWidth();
    EXPECT_TRUE(main.Workspace()->viewport()->rect().contains(sub->geometry()));
    delete sub;
    qv::com::OpenSettings()->remove(QStringLiteral("WindowSize/frmBillList"));
}

// On the bill's new row, empty, Home in the open editor of a cell the
// clerk clicked goes to the row's first cell, the part's code.
TEST_F(BillKeys, HomeOnTheEmptyNewRowGoesToItsFirstCell) {
    const int id = bill(1, 1, 1, 0, QStringLiteral("华北配件"), {});
    auto w = open(id);
    ASSERT_TRUE(x::ShowActive(w.get()));
    ASSERT_TRUE(x::WaitUntil([&] { return KeysInGrid(*w) && cells(*w).NowCol() == 4; }));
    int cx = 0, cy = 0, cw = 0, ch = 0;
    ASSERT_TRUE(w->spdDeta->GetCellPos(11, 1, cx, cy, cw, ch));
    x::Click(w->spdDeta->viewport(), w->spdDeta->viewport()->mapFrom(w->spdDeta, QPoint((cx + cw / 2) / 15, (cy + ch / 2) / 15)));
    ASSERT_TRUE(x::WaitUntil([&] { return cells(*w).NowCol() == 11 && w->spdDeta->IsEditing(); }))
        << cells(*w).NowCol() << " " << w->spdDeta->IsEditing();
    x::Key(QStringLiteral("Home"));
    EXPECT_TRUE(x::WaitUntil([&] { return cells(*w).NowCol() == 4 && cells(*w).NowRow() == 1; }))
        << cells(*w).NowRow() << "," << cells(*w).NowCol();
}

// 月末结转: Alt+Y answers 是, and the password typed next lands in its box.
TEST_F(BillKeys, AfterAltYThePasswordTypedLandsInItsBox) {
    stock::frmMonthCheck w;
    w.setDepotId(1);
    w.setDepotName(QStringLiteral("主仓库"));
    ASSERT_TRUE(x::ShowActive(&w));
    x::Key(QStringLiteral("alt+y"));
    ASSERT_TRUE(x::WaitUntil([&] { return w.txtPswd->visible(); }));
    x::Type(QStringLiteral("pw"));
    EXPECT_TRUE(x::WaitUntil([&] { return w.txtPswd->Text() == QStringLiteral("pw"); }))
        << w.txtPswd->Text().toStdString() << x::KeyboardReport();
}

} // namespace
