// The front desk's windows by keyboard on a real display: the date
// picker's keys and typing, a drop-down list opened by F4, typing into an input combo
// whose list is open, Alt keys storing what the boxes show, the focus in
// the cell a must-fill box names, Tab into the estimate's labour grid, a
// worker typed into the dispatch editor's grid, and where the keys go on
// after a lookup in a grid.

#include "tests/support/XInput.h"
#include "tests/workshop/AcceptFixture.h"

#include "common/WindowRegistry.h"
#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "masterdata/frmEditRevisit.h"
#include "masterdata/frmRevisit.h"
#include "reports/frmAnalysis.h"
#include "workshop/frmAssignEdit.h"
#include "workshop/frmValue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <map>
#include <string>

namespace {

namespace x = qv::test::x;

bool HoldsFocus(qv::com::HostedControl* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (control->widget() == focus || control->widget()->isAncestorOf(focus));
}

class WorkshopKeys : public qv::test::AcceptTest {
protected:
    // 业务接待 after 新建, shown on the display, the caret in 接车时间's
    // picker; null when it does not get there.
    QDateTimeEdit* NewOrdersArrivalPicker(workshop::frmAccept& w) {
        w.cmdNew_Click();
        if (!x::ShowActive(&w)) return nullptr;
        auto* picker = w.dtpInDate->widget()->findChild<QDateTimeEdit*>(QStringLiteral("picker"));
        if (!picker || !x::WaitUntil([&] { return picker->hasFocus(); })) return nullptr;
        return picker;
    }
};

// F4 and Alt+Down open the calendar and leave the date as it was; Left and
// Right go from field to field; Tab and Shift+Tab leave for the next and
// the previous control.
TEST_F(WorkshopKeys, TheDatePickersKeys) {
    workshop::frmAccept& w = open();
    QDateTimeEdit* picker = NewOrdersArrivalPicker(w);
    ASSERT_TRUE(picker);
    const QDateTime before = picker->dateTime();
    QCalendarWidget* calendar = picker->calendarWidget();
    for (const char* chord : {"alt+Down", "F4"}) {
        SCOPED_TRACE(chord);
        x::Key(QString::fromLatin1(chord));
        ASSERT_TRUE(x::WaitUntil([&] { return calendar->isVisible(); }));
        EXPECT_EQ(calendar->selectedDate(), before.date());
        x::Key(QStringLiteral("Escape"));
        ASSERT_TRUE(x::WaitUntil([&] { return !calendar->isVisible(); }));
        EXPECT_EQ(picker->dateTime(), before);
    }

    picker->setCurrentSection(QDateTimeEdit::YearSection);
    struct Step {
        const char* key;
        QDateTimeEdit::Section section;
    };
    for (const Step& step : {Step{"Right", QDateTimeEdit::MonthSection}, Step{"Right", QDateTimeEdit::DaySection},
                             Step{"Right", QDateTimeEdit::DaySection}, Step{"Left", QDateTimeEdit::MonthSection}}) {
        x::Key(QString::fromLatin1(step.key));
        x::Settle();
        EXPECT_EQ(picker->currentSection(), step.section) << step.key;
    }
    EXPECT_EQ(picker->dateTime(), before);

    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.dtpOutDate); }));
    x::Key(QStringLiteral("shift+Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.dtpInDate); }));
    EXPECT_EQ(picker->dateTime(), before);
}

// A date typed into a date box as a clerk writes it, after a click into
// the box (on its year or its month) or Tab: a whole date in any of its
// usual forms is taken, so are the digits of the one field clicked into; a
// year outside the picker's range or a date that does not exist is refused
// aloud, with a box naming the box and the rule, and the box keeps its date
// and the keyboard.
TEST_F(WorkshopKeys, ADateTypedIntoADateBoxIsTakenWholeOrRefusedAloud) {
    enum Way { TabIn, ClickYear, ClickMonth };
    struct Case {
        const char* box;
        Way way;
        const char* keys;
        const char* end;
        const char* stored;    // the date the box holds after it
    };
    const char* const rule = "必须是1601-01-01至9999-12-31之间存在的日期（如2025-01-01），请重新输入。";
    const Case cases[] = {
        {"接车时间", TabIn, "2025-01-01", "Tab", "2025-01-01"},
        {"接车时间", ClickYear, "2025-01-01", "Tab", "2025-01-01"},
        {"接车时间", TabIn, "123459", "Tab", nullptr},
        {"结算日期", ClickYear, "2025/1/1", "Return", "2025-01-01"},
        {"结算日期到", ClickYear, "2025-02-30", "Tab", nullptr},
        {"开始日期", TabIn, "20240101", "Tab", "2024-01-01"},
        {"开始日期", ClickYear, "1600-12-31", "Return", nullptr},
        {"结束日期", ClickMonth, "3", "Tab", "2026-03-12"},
        {"结束日期", TabIn, "12345", "Return", nullptr},
    };
    // The windows and their boxes: the box, the control Tab comes from and its key.
    frmRevisit revisit;
    revisit.Form_Load();
    std::unique_ptr<QWidget> analysis(common::CreateRegisteredWindow(QStringLiteral("frmAnalAccept"), nullptr));
    auto* anal = dynamic_cast<reports::frmAnalysis*>(analysis.get());
    ASSERT_TRUE(anal);
    workshop::frmAccept& accept = open();
    struct Box {
        QWidget* window;
        qv::ctl::DTPickerProxy* picker;
        qv::com::HostedControl* from;
        const char* tab;
        const char* caption;
    };
    const std::map<std::string, Box> boxes = {
        {"接车时间", {&accept, accept.dtpInDate, accept.dtpOutDate, "shift+Tab", "接车时间"}},
        {"结算日期", {&revisit, revisit.dtpBegin, revisit.dtpEnd, "shift+Tab", "结算日期"}},
        {"结算日期到", {&revisit, revisit.dtpEnd, revisit.dtpBegin, "Tab", "结算日期"}},
        {"开始日期", {analysis.get(), anal->dtpBegin, anal->dtpEnd, "shift+Tab", "开始日期"}},
        {"结束日期", {analysis.get(), anal->dtpEnd, anal->dtpBegin, "Tab", "结束日期"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.keys);
        const Box& box = boxes.at(c.box);
        if (box.window == &accept) accept.cmdNew_Click();
        box.picker->setValue(QStringLiteral("2026-12-12"));
        ASSERT_TRUE(x::ShowActive(box.window));
        QWidget* surface = box.picker->widget();
        auto* picker = surface->findChild<QDateTimeEdit*>(QStringLiteral("picker"));
        ASSERT_TRUE(picker);
        if (c.way == TabIn) {
            box.from->widget()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(box.from); }));
            x::Key(QString::fromLatin1(box.tab));
        } else {
            // Away from the box first, then one click into the field.
            box.from->widget()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(box.from); }));
            auto* face = surface->findChild<QLabel*>(QStringLiteral("face"));
            ASSERT_TRUE(face);
            const int chars = c.way == ClickYear ? 2 : 6;
            const int at = face->x() + face->fontMetrics().horizontalAdvance(face->text().left(chars));
            x::Click(surface, QPoint(at, surface->height() / 2));
        }
        ASSERT_TRUE(x::WaitUntil([&] { return picker->hasFocus(); }));
        m_script.clear();
        x::Type(QString::fromLatin1(c.keys));
        x::Key(QString::fromLatin1(c.end));
        x::WaitUntil([&] {
            return c.stored ? box.picker->Value().startsWith(QLatin1String(c.stored)) : !m_script.calls().empty();
        });
        std::vector<QString> said;
        for (const auto& call : m_script.calls()) said.push_back(call.message);
        if (c.stored) {
            EXPECT_TRUE(said.empty()) << said.front().toStdString();
            EXPECT_TRUE(box.picker->Value().startsWith(QLatin1String(c.stored))) << box.picker->Value().toStdString();
        } else {
            EXPECT_EQ(said, std::vector<QString>{QString::fromUtf8(box.caption) + QString::fromUtf8(rule)});
            EXPECT_TRUE(box.picker->Value().startsWith(QStringLiteral("2026-12-12"))) << box.picker->Value().toStdString();
            EXPECT_TRUE(x::WaitUntil([&] { return picker->hasFocus(); }));
            EXPECT_TRUE(picker->text().startsWith(QStringLiteral("2026-12-12"))) << picker->text().toStdString();
        }
        box.from->widget()->setFocus(Qt::TabFocusReason);
        x::Settle();
    }
}

// F4 opens 客户类型 with nothing highlighted while nothing is chosen, and
// Down goes to the first entry; Tab closes the open list and moves on.
TEST_F(WorkshopKeys, ADropDownListByKeys) {
    s_db->exec(QStringLiteral("Insert Into tb_sys_custType(strCustType) Values('协议客户')"));
    workshop::frmAccept& w = open();
    w.cmdNew_Click();
    ASSERT_TRUE(x::ShowActive(&w));
    auto* combo = w.cboClieType->widget()->findChild<QComboBox*>(QStringLiteral("combo"));
    ASSERT_TRUE(combo);
    ASSERT_GT(combo->count(), 1);
    ASSERT_EQ(w.cboClieType->ListIndex(), -1);
    w.txtBussNo->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.txtBussNo); }));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return combo->hasFocus(); }));
    QAbstractItemView* view = combo->view();

    x::Key(QStringLiteral("F4"));
    ASSERT_TRUE(x::WaitUntil([&] { return view->isVisible(); }));
    x::Settle();
    EXPECT_FALSE(view->currentIndex().isValid());
    x::Key(QStringLiteral("Down"));
    x::Settle();
    EXPECT_EQ(view->currentIndex().row(), 0);
    x::Key(QStringLiteral("Return"));
    ASSERT_TRUE(x::WaitUntil([&] { return !view->isVisible(); }));
    EXPECT_EQ(w.cboClieType->ListIndex(), 0);

    // With an entry chosen it is the one highlighted; Tab leaves the list
    // closed for the next control.
    w.cboClieType->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return combo->hasFocus(); }));
    x::Key(QStringLiteral("alt+Down"));
    ASSERT_TRUE(x::WaitUntil([&] { return view->isVisible(); }));
    x::Settle();
    EXPECT_EQ(view->currentIndex().row(), 0);
    // Tab closes the open list and goes on, Shift+Tab goes back.
    const struct {
        const char* key;
        qv::com::HostedControl* reached;
    } leaves[] = {{"Tab", w.txtAddress}, {"shift+Tab", w.txtBussNo}};
    for (const auto& leave : leaves) {
        SCOPED_TRACE(leave.key);
        if (!view->isVisible()) {
            w.cboClieType->SetFocus();
            ASSERT_TRUE(x::WaitUntil([&] { return combo->hasFocus(); }));
            x::Key(QStringLiteral("alt+Down"));
            ASSERT_TRUE(x::WaitUntil([&] { return view->isVisible(); }));
            x::Settle();
        }
        x::Key(QString::fromLatin1(leave.key));
        ASSERT_TRUE(x::WaitUntil([&] { return !view->isVisible(); }));
        EXPECT_TRUE(x::WaitUntil([&] { return HoldsFocus(leave.reached); }));
        EXPECT_EQ(w.cboClieType->ListIndex(), 0);
    }
}

// The colour's input combo drops its list on entry; typing goes into its
// field meanwhile, the list highlighting the first entry that begins so,
// and Tab leaves with the typed text, in the list or not.
TEST_F(WorkshopKeys, TypingIntoAnInputComboWhoseListIsOpen) {
    s_db->exec(QStringLiteral("Insert Into tb_sys_color(strColor) Values('Silver')"));
    workshop::frmAccept& w = open();
    w.cmdNew_Click();
    ASSERT_TRUE(x::ShowActive(&w));
    auto* colour = w.cboColor->widget()->findChild<QComboBox*>(QStringLiteral("combo"));
    ASSERT_TRUE(colour);
    const int silver = colour->findText(QStringLiteral("Silver"));
    ASSERT_GE(silver, 0);
    QAbstractItemView* view = colour->view();
    w.txtEngine->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.txtEngine); }));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return view->isVisible(); }));
    x::Settle();

    x::Type(QStringLiteral("Sil"));
    ASSERT_TRUE(x::WaitUntil([&] { return colour->lineEdit()->text() == QStringLiteral("Sil"); }))
        << colour->lineEdit()->text().toStdString();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentIndex().row(), silver);
    x::Type(QStringLiteral("k"));
    ASSERT_TRUE(x::WaitUntil([&] { return colour->lineEdit()->text() == QStringLiteral("Silk"); }));
    EXPECT_FALSE(view->currentIndex().isValid());
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.txtOwner); }));
    EXPECT_EQ(w.cboColor->Text(), QStringLiteral("Silk"));
}

// An Alt key saves what the boxes show, with the caret still in the box:
// the colour typed into its input combo (its list open), and 回访方式
// picked by Down and Enter.
TEST_F(WorkshopKeys, AltKeysStoreWhatTheInputCombosShow) {
    workshop::frmAccept& w = newOrder();
    addLines();
    ASSERT_TRUE(x::ShowActive(&w));
    auto* colour = w.cboColor->widget()->findChild<QComboBox*>(QStringLiteral("combo"));
    w.txtEngine->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.txtEngine); }));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return colour->view()->isVisible(); }));
    x::Type(QStringLiteral("Silver"));
    ASSERT_TRUE(x::WaitUntil([&] { return colour->lineEdit()->text() == QStringLiteral("Silver"); }));
    m_script.clear();
    x::Key(QStringLiteral("alt+s"));
    ASSERT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("工单信息保存成功。"));
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main"), QStringLiteral("strColor='Silver'")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_client_auto"), QStringLiteral("strColor='Silver'")), 1);
    window.reset();

    s_db->exec(QStringLiteral("Delete From tb_Sys_reviType"));
    s_db->exec(QStringLiteral("Insert Into tb_Sys_reviType(strReviType) Values('电话回访'),('上门回访')"));
    s_db->exec(QStringLiteral("Delete From tb_client_revisit"));
    frmEditRevisit visit;
    visit.Form_Load();
    visit.setClientID(int(s_db->scalar(QStringLiteral("Select max(ID) From tb_client_owner")).toDouble()));
    visit.setRevisitID(0);
    visit.txtVisitor->setText(QStringLiteral("王接待"));
    visit.txtContent->setText(QStringLiteral("车况良好"));
    ASSERT_TRUE(x::ShowActive(&visit));
    auto* way = visit.cboReviType->widget()->findChild<QComboBox*>(QStringLiteral("combo"));
    visit.txtVisitor->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(visit.txtVisitor); }));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return way->view()->isVisible(); }));
    x::Settle();
    x::Key(QStringLiteral("Down"));
    x::Key(QStringLiteral("Return"));
    ASSERT_TRUE(x::WaitUntil([&] { return !way->view()->isVisible(); }));
    x::Key(QStringLiteral("alt+o"));
    ASSERT_TRUE(x::WaitUntil([&] { return visit.result() == QDialog::Accepted; }));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strVisitType From tb_client_revisit")).toTextOrEmpty(),
              QStringLiteral("电话回访"));
}

// A must-fill box leaves the cursor in the cell it names, and is the only
// box: the worker code the clerk types next fills that cell.
TEST_F(WorkshopKeys, AfterAMustFillBoxTheFocusIsInTheCellItNames) {
    workshop::frmAccept& w = newOrder();
    typeItem(1, 5, QStringLiteral("BY01"));
    ASSERT_TRUE(itemCell(1, 12).isEmpty());
    ASSERT_TRUE(x::ShowActive(&w));
    w.txtMileage->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.txtMileage); }));
    m_script.clear();
    x::Key(QStringLiteral("alt+s"));
    ASSERT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
    x::Settle();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_TRUE(m_script.calls()[0].message.contains(QStringLiteral("列没有输入数据或数据错误")))
        << m_script.calls()[0].message.toStdString();
    ASSERT_TRUE(x::WaitUntil([&] { return w.spdList->hasFocus() || w.spdList->isAncestorOf(QApplication::focusWidget()); }));
    x::Type(QStringLiteral("W1"));
    x::Key(QStringLiteral("Return"));
    EXPECT_TRUE(x::WaitUntil([&] { return itemCell(1, 12) == QStringLiteral("王师傅"); }))
        << itemCell(1, 12).toStdString();
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 0);
}

// In the estimate Tab goes from the page strip into the labour grid.
TEST_F(WorkshopKeys, TabReachesTheEstimatesLabourGrid) {
    workshop::frmValue w;
    w.Form_Load();
    ASSERT_TRUE(x::ShowActive(&w));
    w.cmdNew_Click();
    w.cmdCalculate->widget()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(w.cmdCalculate); }));
    QWidget* reached = nullptr;
    for (int i = 0; i < 3 && !reached; ++i) {
        x::Key(QStringLiteral("Tab"));
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == w.spdItem || w.spdItem->isAncestorOf(focus))) reached = w.spdItem;
        else if (focus && w.cmdDelRow[0]->widget()->isAncestorOf(focus)) break;
    }
    EXPECT_EQ(reached, w.spdItem);
}

// The worker editor opens ready for the worker code: typed at once, it
// lands in 工人代码 of the new row below the workers listed, fills the
// name, and the hours typed next are stored with it.
TEST_F(WorkshopKeys, TheDispatchEditorOpensReadyForTheWorkerCode) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 8);
    assign(order, item, int(value(QStringLiteral("Select ID From tb_dict_worker Where strCode='W2'")).toDouble()), 4);
    workshop::frmAssignEdit e;
    e.setWorkMainID(order);
    e.setItemID(item);
    e.Form_Load();
    ASSERT_TRUE(x::ShowActive(&e));
    clsSpread& s = e.WorkerFace().clsSpread();
    EXPECT_TRUE(x::WaitUntil([&] { return e.spdWorker->hasFocus() || e.spdWorker->isAncestorOf(QApplication::focusWidget()); }))
        << x::KeyboardReport();
    x::Type(QStringLiteral("W1"));
    x::Key(QStringLiteral("Return"));
    ASSERT_TRUE(x::WaitUntil([&] { return s.GetText(2, 5) == QStringLiteral("王师傅"); })) << s.GetText(2, 5).toStdString();
    EXPECT_EQ(s.GetText(1, 4), QStringLiteral("W2"));
    x::Type(QStringLiteral("3"));
    x::Key(QStringLiteral("Tab"));
    x::Key(QStringLiteral("alt+s"));
    EXPECT_TRUE(x::WaitUntil([&] { return e.result() == QDialog::Accepted; }));
    EXPECT_EQ(value(QStringLiteral("Select dblGetTime From tb_work_worker Where strWkrCode='W1'")).toDouble(), 3);
}

// The worker editor: Tab into the grid, a typed worker code lands in
// 工人代码 and fills the name; no second row appears.
TEST_F(WorkshopKeys, AWorkerTypedIntoTheDispatchEditor) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 8);
    workshop::frmAssignEdit e;
    e.setWorkMainID(order);
    e.setItemID(item);
    e.Form_Load();
    ASSERT_TRUE(x::ShowActive(&e));
    e.cboItem->SetFocus();
    ASSERT_TRUE(x::WaitUntil([&] { return HoldsFocus(e.cboItem); }));
    x::Key(QStringLiteral("Tab"));
    ASSERT_TRUE(x::WaitUntil([&] { return e.spdWorker->hasFocus() || e.spdWorker->isAncestorOf(QApplication::focusWidget()); }));
    x::Type(QStringLiteral("W2"));
    x::Key(QStringLiteral("Return"));
    clsSpread& s = e.WorkerFace().clsSpread();
    ASSERT_TRUE(x::WaitUntil([&] { return s.GetText(1, 5) == QStringLiteral("李师傅"); }));
    EXPECT_EQ(s.GetText(1, 4), QStringLiteral("W2"));
    for (int col : {1, 2, 3}) EXPECT_TRUE(s.GetText(2, col).isEmpty()) << col;
    EXPECT_EQ(s.MaxRows(), 2);
}

// After a lookup that fills a row the keyboard is in the grid, on the cell
// the lookup moved to: what the clerk types next lands there. A worker by
// its code in the dispatch editor, left by Tab or Enter, goes on in
// 分配工时, and the hours typed there are the ones the save stores (one
// listed already goes back to 工人代码 for another code); a part
// of the estimate goes on from 产地 (Tab to 数量); a labour line and an
// other cost of the reception, picked from their lists, go on in the cell
// the key went to.
TEST_F(WorkshopKeys, AfterALookupTheNextKeysLandInTheGrid) {
    const int order = addOrder(QStringLiteral("RO1"), 20);
    const int item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 8);
    s_db->exec(QStringLiteral("Delete From tb_dict_part"));
    s_db->exec(QStringLiteral("Insert Into tb_dict_part(strCode,strName,strUnit,strProducer,curPrice,curValuPric) "
                              "Values('P100','机油滤清器','个','上海',8,12.5)"));
    // The clerk in a cell of the shown window types a code and leaves the
    // cell by a key; the keyboard must be in the grid on the cell given.
    const auto lookUp = [](QWidget& window, vaSpread* grid, clsSpread& s, int col, const char* typed, const char* leave,
                           int landsIn, int row = 1) {
        if (!x::ShowActive(&window)) return false;
        s.GotoCell(row, col);
        grid->setFocus();
        if (!x::WaitUntil([&] { return grid->isAncestorOf(QApplication::focusWidget()); })) return false;
        x::Type(QString::fromLatin1(typed));
        x::Key(QString::fromLatin1(leave));
        const bool landed = x::WaitUntil([&] {
            QWidget* focus = QApplication::focusWidget();
            return s.NowRow() == row && s.NowCol() == landsIn && focus && (focus == grid || grid->isAncestorOf(focus));
        });
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(landed) << "cell " << s.NowCol() << ", focus on "
                            << (focus ? focus->objectName().toStdString() + " " + focus->metaObject()->className()
                                      : std::string("nothing"));
        return landed;
    };

    for (const char* leave : {"Tab", "Return"}) {
        SCOPED_TRACE(std::string("worker, ") + leave);
        s_db->exec(QStringLiteral("Delete From tb_work_worker"));
        workshop::frmAssignEdit e;
        e.setWorkMainID(order);
        e.setItemID(item);
        e.Form_Load();
        clsSpread& s = e.WorkerFace().clsSpread();
        ASSERT_TRUE(lookUp(e, e.spdWorker, s, 4, "W2", leave, 7));
        EXPECT_EQ(s.GetText(1, 5), QStringLiteral("李师傅"));
        x::Type(QStringLiteral("1.5"));
        x::Key(QStringLiteral("Tab"));
        x::Key(QStringLiteral("alt+s"));
        EXPECT_TRUE(x::WaitUntil([&] { return e.result() == QDialog::Accepted; }));
        EXPECT_EQ(value(QStringLiteral("Select dblGetTime From tb_work_worker Where strWkrCode='W2'")).toDouble(), 1.5);
    }
    {
        // A worker listed already: the box says so and the cursor is back
        // in 工人代码, where the next code typed lands.
        SCOPED_TRACE("worker listed already");
        s_db->exec(QStringLiteral("Delete From tb_work_worker"));
        assign(order, item, int(value(QStringLiteral("Select ID From tb_dict_worker Where strCode='W2'")).toDouble()), 4);
        workshop::frmAssignEdit e;
        e.setWorkMainID(order);
        e.setItemID(item);
        e.Form_Load();
        clsSpread& s = e.WorkerFace().clsSpread();
        m_script.clear();
        ASSERT_TRUE(lookUp(e, e.spdWorker, s, 4, "W2", "Tab", 4, 2));
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("该工人已经派工，您可以修改他的所得工时数。"));
        x::Type(QStringLiteral("W1"));
        x::Key(QStringLiteral("Tab"));
        EXPECT_TRUE(x::WaitUntil([&] { return s.GetText(2, 5) == QStringLiteral("王师傅"); })) << s.GetText(2, 5).toStdString();
    }
    {
        SCOPED_TRACE("part");
        workshop::frmValue w;
        w.Form_Load();
        w.cmdNew_Click();
        w.tabMain->setSelectedTab(2);
        int tab = 1;
        w.tabMain_TabPressed(tab);
        clsSpread& s = w.m_cSpdPart().clsSpread();
        picks.pick(QStringLiteral("机油滤清器"), lastId(QStringLiteral("tb_dict_part")));
        ASSERT_TRUE(lookUp(w, w.spdPart, s, 3, "P1", "Tab", 7));
        EXPECT_EQ(s.GetText(1, 4), QStringLiteral("机油滤清器"));
        x::Key(QStringLiteral("Tab"));
        x::Type(QStringLiteral("2"));
        x::Key(QStringLiteral("Tab"));
        EXPECT_TRUE(x::WaitUntil([&] { return s.GetText(1, 8) == QStringLiteral("2"); })) << s.GetText(1, 8).toStdString();
        // A fraction of a piece typed: refused in words, the count kept.
        s.GotoCell(1, 8);
        ASSERT_TRUE(x::WaitUntil([&] { return w.spdPart->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.spdPart; }));
        m_script.clear();
        x::Type(QStringLiteral("1.5"));
        x::Key(QStringLiteral("Tab"));
        EXPECT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("数量只能是整数！")});
        EXPECT_EQ(s.GetText(1, 8), QStringLiteral("2"));
    }
    {
        SCOPED_TRACE("labour line and other cost");
        workshop::frmAccept& w = newOrder();
        clsSpread& items = w.m_cItemFace().clsSpread();
        picks.pick(QStringLiteral("洗车"), value(QStringLiteral("Select ID From tb_dict_item Where strCode='XC01'")).toLong());
        ASSERT_TRUE(lookUp(w, w.spdList, items, 5, "Q", "Tab", 6));
        EXPECT_EQ(items.GetText(1, 5), QStringLiteral("XC01"));
        clsSpread& others = w.m_cOtheFace().clsSpread();
        picks.pick(QStringLiteral("停车费"), value(QStringLiteral("Select ID From tb_dict_otheCost Where strCode='QT02'")).toLong());
        ASSERT_TRUE(lookUp(w, w.spdOther, others, 3, "Q", "Return", 3));
        EXPECT_EQ(others.GetText(1, 4), QStringLiteral("停车费"));
    }
}

} // namespace
