// The grid widget driven as a clerk drives it: keys, input method and
// mouse, offscreen, with the events it raises recorded in order.

#include "grid/vaSpread.h"
#include "grid/CellPainter.h"

#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"
#include "platform/value/Variant.h"
#include "tests/support/MessageBoxScript.h"

#include <cmath>
#include <functional>
#include <utility>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace grid;

namespace {

class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        spd.resize(640, 320);
        spd.setMaxRows(6);
        spd.setMaxCols(4);
        spd.show();
        QApplication::setActiveWindow(&spd);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&spd));
        spd.setFocus();
        connect();
    }

    void connect() {
        QObject::connect(&spd, &vaSpread::Change, [this](int c, int r) { log << QStringLiteral("Change %1 %2").arg(c).arg(r); });
        QObject::connect(&spd, &vaSpread::LeaveCell, [this](int c, int r, int nc, int nr, bool& cancel) {
            log << QStringLiteral("LeaveCell %1 %2 %3 %4").arg(c).arg(r).arg(nc).arg(nr);
            cancel = cancelLeave;
        });
        QObject::connect(&spd, &vaSpread::LeaveRow, [this](int r, bool, bool changed, bool, int nr, int, bool&) {
            log << QStringLiteral("LeaveRow %1 %2 %3").arg(r).arg(nr).arg(changed);
        });
        QObject::connect(&spd, &vaSpread::ButtonClicked, [this](int c, int r, int down) {
            log << QStringLiteral("ButtonClicked %1 %2 %3").arg(c).arg(r).arg(down);
        });
        QObject::connect(&spd, &vaSpread::ComboSelChange, [this](int c, int r) {
            log << QStringLiteral("ComboSelChange %1 %2").arg(c).arg(r);
        });
        QObject::connect(&spd, &vaSpread::Click, [this](int c, int r) { log << QStringLiteral("Click %1 %2").arg(c).arg(r); });
        QObject::connect(&spd, &vaSpread::ColWidthChange, [this](int c1, int c2) {
            log << QStringLiteral("ColWidthChange %1 %2").arg(c1).arg(c2);
        });
        QObject::connect(&spd, &vaSpread::Advance, [this](bool next) { log << QStringLiteral("Advance %1").arg(next); });
    }

    QWidget* focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &spd; }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClicks(focus(), QString(c));
    }
    QStringList events(const QString& prefix) const { return log.filter(QRegularExpression(u'^' + prefix)); }
    void goTo(int col, int row) {
        spd.SetActiveCell(col, row);
        log.clear();
    }
    void cellType(int col, int type) {
        spd.setCol(col);
        spd.setRow(-1);
        spd.setCellType(type);
    }
    QPoint centre(int col, int row) {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(spd.GetCellPos(col, row, x, y, w, h));
        return spd.viewport()->mapFrom(&spd, QPoint((x + w / 2) / 15, (y + h / 2) / 15));
    }

    vaSpread spd;
    QStringList log;
    bool cancelLeave = false;
};

} // namespace

TEST_F(Grid, OneChangePerCommittedEditAndNoneForProgrammaticWrites) {
    goTo(2, 2);
    type(QStringLiteral("abc"));
    EXPECT_TRUE(spd.IsEditing());
    EXPECT_TRUE(events("Change").isEmpty());   // not before the commit
    key(Qt::Key_Return);
    EXPECT_EQ(spd.model().text(2, 2), QStringLiteral("abc"));
    EXPECT_EQ(events("Change"), QStringList{"Change 2 2"});

    log.clear();
    key(Qt::Key_F2);   // edit without a change
    key(Qt::Key_Return);
    type(QStringLiteral("x"));   // a changed edit cancelled
    key(Qt::Key_Escape);
    EXPECT_EQ(spd.model().text(2, 2), QStringLiteral("abc"));
    spd.setCol(2);
    spd.setRow(2);
    spd.setText(QStringLiteral("written"));
    spd.setValue(qv::Variant(5));
    spd.setRow(3);
    spd.setClip(QStringLiteral("a\tb\r"));
    EXPECT_TRUE(events("Change").isEmpty()) << log.join(u',').toStdString();
}

TEST_F(Grid, ChangeComesBeforeLeaveCellOfTheSameMove) {
    goTo(1, 1);
    type(QStringLiteral("7"));
    key(Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"Change 1 1", "LeaveCell 1 1 1 2", "LeaveRow 1 2 1"}));
    EXPECT_EQ(spd.ActiveRow(), 2);
    log.clear();
    key(Qt::Key_Down);   // the row was not changed this time
    EXPECT_EQ(log, (QStringList{"LeaveCell 1 2 1 3", "LeaveRow 2 3 0"}));
}

TEST_F(Grid, LeaveCellCancelKeepsTheCell) {
    goTo(2, 2);
    cancelLeave = true;
    key(Qt::Key_Right);
    key(Qt::Key_Tab);
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(4, 5));
    EXPECT_EQ(spd.ActiveCol(), 2);
    EXPECT_EQ(spd.ActiveRow(), 2);
    EXPECT_EQ(events("LeaveCell").size(), 3);
    cancelLeave = false;
    key(Qt::Key_Right);
    EXPECT_EQ(spd.ActiveCol(), 3);
}

// A figure is taken as typed or not at all: an entry with a character no
// number of the cell has (a letter, an exponent, a second point, a decimal
// too many) is refused whole and the cell keeps what it held.
TEST_F(Grid, NumberCellsTakeOnlyNumbersInsideTheirLimits) {
    cellType(1, CellTypeNumber);
    spd.setTypeNumberDecPlaces(2);
    spd.setTypeNumberMin(0);
    spd.setTypeNumberMax(200);
    cellType(2, CellTypeInteger);
    spd.setTypeNumberMin(-5);
    spd.setTypeNumberMax(5);
    cellType(3, CellTypeNumber);
    spd.setTypeNumberDecPlaces(2);
    spd.setTypeNumberMin(-100);
    spd.setTypeNumberMax(100);
    // A figure typed is judged as a paste of it is: the same figure kept,
    // the same words for the rule it breaks (a cell without a heading has
    // no name to give; one that keeps nothing below zero refuses a minus,
    // but takes a zero written with one); a number past the cell's limits
    // is refused in the same words, naming the limit it passes.
    struct Case {
        int col;
        const char* typed;
        const char* held;   // what the cell holds after Enter; it held 120.00, 3 and 3.00
        const char* says = "";
    };
    const char* illegal = "文本含有非法字符！";
    const Case cases[] = {
        {1, "12", "12.00"},     {1, "W01", "120.00", illegal},  {1, "1e5", "120.00", illegal},
        {1, "12.5.5", "120.00", illegal},  {1, "200", "200.00"},   {1, "200.01", "120.00", "数值过大！"},
        {1, "-0", "0.00"},      {1, "-0.00", "0.00"},   {2, "-6", "3", "数值过小！"},  {3, "-100.01", "3.00", "数值过小！"},
        {1, "1a2", "120.00", illegal},     {1, "1.234", "120.00", "数值只能精确到小数点后两位！"},
        {1, "0.3333", "120.00", "数值只能精确到小数点后两位！"},
        {1, "-1", "120.00", "数值不能小于零！"},    {1, "0.5", "0.50"},    {1, "inf", "120.00", illegal}, {2, "-5", "-5"},
        {2, "6", "3", "数值过大！"},          {2, "1.5", "3", "数值只能是整数！"},       {2, "4.", "3", "数值只能是整数！"},
        {2, "4", "4"},
        // The thousands of an amount as a clerk writes it, read as a paste reads them.
        {1, "1,50.5", "120.00", illegal}, {3, "-1,0", "3.00", illegal},
        // A figure typed from its sign or its point.
        {3, "-20", "-20.00"},   {3, ".5", "0.50"},     {3, "-.5", "-0.50"},  {3, "-", "3.00", illegal},
        {3, ".", "3.00", illegal},       {3, "+5", "3.00", illegal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString held = QString::fromLatin1(c.col == 1 ? "120.00" : c.col == 2 ? "3" : "3.00");
        spd.model().setText(1, c.col, held);
        goTo(c.col, 1);
        qv::test::MessageBoxScript script;
        type(QString::fromUtf8(c.typed));
        key(Qt::Key_Return);
        EXPECT_EQ(spd.model().text(1, c.col), QString::fromUtf8(c.held));
        const bool taken = spd.model().text(1, c.col) != held;
        EXPECT_EQ(events("Change").size(), taken ? 1 : 0);
        QStringList said;
        for (const qv::test::MessageBoxCall& call : script.calls()) said << call.message;
        EXPECT_EQ(said, *c.says ? QStringList{QString::fromUtf8(c.says)} : QStringList());
        QApplication::setActiveWindow(&spd);   // as the window comes back after a message
        spd.setFocus();
        key(Qt::Key_Escape);   // Enter on a cell not in edit opens its editor
    }
    // A figure with its thousands, typed, is the one a paste of it leaves.
    spd.model().setText(1, 3, QStringLiteral("3.00"));
    spd.setCol(3);
    spd.setRow(-1);
    spd.setTypeNumberMax(99999);
    goTo(3, 1);
    type(QStringLiteral("1,234.50"));
    key(Qt::Key_Return);
    EXPECT_EQ(spd.model().text(1, 3), QStringLiteral("1234.50"));
}

// A paste into a number cell is one figure by the number box's rule, by
// whichever way it comes (the keys, the box's menu, a drop): the amount a
// clerk writes out is taken as the number it holds; a text that holds none
// is refused whole, with the number box's message, the cell keeping its own.
TEST_F(Grid, APasteIntoANumberCellIsOneFigureWhicheverWayItCame) {
    cellType(1, CellTypeNumber);
    spd.setTypeNumberDecPlaces(2);
    spd.setTypeNumberMin(0);
    spd.setTypeNumberMax(99999);
    spd.setEditModeReplace(true);
    const struct {
        const char* name;
        std::function<void(QLineEdit*, const QString&)> bring;
        const char* before;   // the cell's figure, selected in its box
    } ways[] = {
        {"ctrl+v",
         [](QLineEdit* box, const QString& clip) {
             QGuiApplication::clipboard()->setText(clip);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         },
         "120.00"},
        {"menu",
         [](QLineEdit* box, const QString& clip) {
             QGuiApplication::clipboard()->setText(clip);
             QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(box, &menu);
             auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_TRUE(popup);
             // The entry that reads Ctrl+V beside it.
             QAction* paste = nullptr;
             for (QAction* action : popup->actions())
                 if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                     paste = action;
             ASSERT_TRUE(paste);
             paste->trigger();
             popup->close();
         },
         "120.00"},
        // A drop lands where it falls: into an empty cell.
        {"drop",
         [](QLineEdit* box, const QString& clip) {
             QMimeData data;
             data.setText(clip);
             const QPoint at(2, box->height() / 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         },
         ""},
    };
    const struct {
        const char* clip;
        const char* taken;   // what the cell holds then; null: what it held
        const char* said = "文本含有非法字符！";
    } clips[] = {{"1,234.50\r\n", "1234.50"}, {"12a3", nullptr}, {"-", nullptr, "数值不能小于零！"}};
    for (const auto& way : ways) {
        for (const auto& c : clips) {
            SCOPED_TRACE(std::string(way.name) + " " + c.clip);
            QApplication::setActiveWindow(&spd);   // as the window comes back after a message
            spd.setFocus();
            spd.model().setText(1, 1, QString::fromLatin1(way.before));
            goTo(1, 1);
            key(Qt::Key_F2);
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(box);
            box->selectAll();
            QStringList said;
            {
                qv::test::MessageBoxScript script;
                way.bring(box, QString::fromLatin1(c.clip));
                for (const qv::test::MessageBoxCall& call : script.calls()) said << call.message;
            }
            QApplication::setActiveWindow(&spd);
            box->setFocus();
            key(Qt::Key_Return);
            EXPECT_EQ(spd.model().text(1, 1), QString::fromLatin1(c.taken ? c.taken : way.before));
            const bool refused = !c.taken;
            EXPECT_EQ(said, refused ? QStringList{QString::fromUtf8(c.said)} : QStringList());
        }
    }
}

TEST_F(Grid, DateCellsTakeDatesInsideTheirLimits) {
    cellType(1, CellTypeDate);
    spd.setTypeDateMax(QStringLiteral("12319999"));
    spd.setTypeDateMin(QStringLiteral("01011990"));
    EXPECT_EQ(spd.TypeDateMin(), QStringLiteral("01011990"));
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-12", "2026-12-12"}, {"1990-01-01", "1990-01-01"}, {"1989-12-31", ""},
        {"2026-2-30", ""},            {"2026-1-5", "2026-01-05"},   {"20261212", ""},
    };
    for (const auto& [typed, held] : cases) {
        spd.model().setText(1, 1, QString());
        goTo(1, 1);
        type(QString::fromUtf8(typed));
        key(Qt::Key_Return);
        EXPECT_EQ(spd.model().text(1, 1), QString::fromUtf8(held)) << typed;
    }
    EXPECT_THROW(spd.setTypeDateMin(QStringLiteral("13011990")), qv::ValueError);
}

TEST_F(Grid, SpaceAndClickToggleACheckBox) {
    cellType(3, CellTypeCheckBox);
    goTo(3, 2);
    EXPECT_EQ(spd.model().text(2, 3), QStringLiteral("0"));
    key(Qt::Key_Space);
    EXPECT_EQ(spd.model().text(2, 3), QStringLiteral("1"));
    EXPECT_EQ(log, (QStringList{"ButtonClicked 3 2 1", "Change 3 2"}));
    log.clear();
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(3, 2));
    EXPECT_EQ(spd.model().text(2, 3), QStringLiteral("0"));
    EXPECT_EQ(events("Change"), QStringList{"Change 3 2"});
    // clicking another row's box moves there first (leaving a changed row), then ticks it
    log.clear();
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(3, 4));
    EXPECT_EQ(spd.model().text(4, 3), QStringLiteral("1"));
    EXPECT_EQ(log.mid(0, 4), (QStringList{"LeaveCell 3 2 3 4", "LeaveRow 2 4 1", "ButtonClicked 3 4 1", "Change 3 4"}));
}

TEST_F(Grid, KeyboardOpensAComboAndAChoiceRaisesComboSelChange) {
    cellType(2, CellTypeComboBox);
    spd.setTypeComboBoxList(QStringLiteral("现金\t支票\t转账"));
    goTo(2, 1);
    key(Qt::Key_F4);
    auto* combo = spd.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(spd.model().text(1, 2), QStringLiteral("支票"));
    EXPECT_EQ(log, (QStringList{"ComboSelChange 2 1", "Change 2 1"}));
    EXPECT_FALSE(spd.IsEditing());
}

// Tip windows the application shows, counted as they appear.
class TipsShown : public QObject {
public:
    TipsShown() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->windowType() == Qt::ToolTip)
            ++count;
        return false;
    }
};

// Each way of changing a locked cell takes nothing and says why in a tip at
// the cell, shown once for the attempt however many keys it takes (in a
// sheet that keeps its editor open too); moving on takes it away, and the
// keys that move, copy or leave go on as on any cell, saying nothing. A
// read-only list says only what its window gave it to say; a locked cell out
// of sight says nothing.
TEST_F(Grid, LockedCellsUnderProtectionRefuseTypingAndSayWhy) {
    const QString note = QStringLiteral("配件名称由配件编码带出，不能在此修改。");
    const auto noTip = [] { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000); };
    struct Attempt {
        const char* name;
        std::function<void()> keys;
        bool everySheet;   // also tried without a note and with the editor kept open
    };
    const std::vector<Attempt> attempts = {
        {"typed", [this] { type(QStringLiteral("xyz")); }, true},
        {"typed, then Enter", [this] { type(QStringLiteral("x")); key(Qt::Key_Return); }, false},
        {"Delete twice", [this] { key(Qt::Key_Delete); key(Qt::Key_Delete); }, true},
        {"Backspace", [this] { key(Qt::Key_Backspace); }, false},
        {"F2, then typed", [this] { key(Qt::Key_F2); type(QStringLiteral("x")); }, false},
        {"Ctrl+V", [this] { key(Qt::Key_V, Qt::ControlModifier); }, true},
        {"Shift+Insert", [this] { key(Qt::Key_Insert, Qt::ShiftModifier); }, false},
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    spd.model().setText(2, 2, QStringLiteral("keep"));
    struct Sheet {
        bool permanent;
        bool noted;
        bool list = false;   // read-only, whole rows
    };
    for (const Sheet sheet : {Sheet{false, true}, Sheet{false, false}, Sheet{true, true}, Sheet{false, true, true},
                              Sheet{false, false, true}}) {
        spd.setOperationMode(sheet.list ? OpModeRow : OpModeNormal);
        spd.setEditModePermanent(sheet.permanent);
        spd.setEditModeReplace(sheet.permanent);
        spd.setCol(2);
        spd.setRow(-1);
        spd.setLock(true);
        spd.setLockNote(sheet.noted ? note : QString());
        const bool first = !sheet.permanent && sheet.noted && !sheet.list;
        for (const Attempt& attempt : attempts) {
            if (!first && !attempt.everySheet) continue;
            SCOPED_TRACE(std::string(attempt.name) + (sheet.permanent ? ", editor kept open" : "")
                         + (sheet.noted ? ", the column's note" : ", no note") + (sheet.list ? ", a list" : ""));
            goTo(1, 2);
            ASSERT_TRUE(noTip());
            if (sheet.list) spd.SetActiveCell(2, 2);
            else key(Qt::Key_Right);
            ASSERT_EQ(spd.ActiveCol(), 2);
            TipsShown tips;
            attempt.keys();
            QCoreApplication::processEvents();
            EXPECT_EQ(spd.model().text(2, 2), QStringLiteral("keep"));
            EXPECT_FALSE(spd.IsEditing());
            EXPECT_TRUE(events("Change").isEmpty());
            if (sheet.list && !sheet.noted) {
                EXPECT_EQ(tips.count, 0);
                continue;
            }
            EXPECT_EQ(tips.count, 1);
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), sheet.noted ? note : QStringLiteral("此单元格不能修改。"));
        }
        if (sheet.list) continue;
        // Moving on takes the notice away.
        key(Qt::Key_Down);
        EXPECT_EQ(spd.ActiveRow(), 3);
        EXPECT_TRUE(noTip());
        TipsShown tips;
        key(Qt::Key_Up);
        key(Qt::Key_C, Qt::ControlModifier);
        key(Qt::Key_Right);
        EXPECT_EQ(spd.ActiveCol(), 3);
        key(Qt::Key_Left);
        key(Qt::Key_Tab);
        EXPECT_EQ(spd.ActiveCol(), 3);
        key(Qt::Key_Backtab);
        key(Qt::Key_Home);
        EXPECT_EQ(spd.ActiveCol(), 1);
        EXPECT_EQ(tips.count, 0);
        EXPECT_EQ(spd.model().text(2, 2), QStringLiteral("keep"));
    }
    // A cursor a window parked in a locked cell out of sight (a hidden key
    // column, a hidden row): the keys there take nothing and say nothing,
    // no tip at the grid's corner.
    spd.setOperationMode(OpModeNormal);
    spd.setEditModePermanent(false);
    spd.setEditModeReplace(false);
    for (const bool column : {true, false}) {
        spd.setCol(column ? 2 : -1);
        spd.setRow(column ? -1 : 2);
        if (column) spd.setColHidden(true);
        else spd.setRowHidden(true);
        for (const Attempt& attempt : attempts) {
            SCOPED_TRACE(std::string(attempt.name) + (column ? ", a hidden column" : ", a hidden row"));
            goTo(2, 2);
            ASSERT_TRUE(noTip());
            TipsShown tips;
            attempt.keys();
            QCoreApplication::processEvents();
            EXPECT_EQ(tips.count, 0) << "a tip: " << QToolTip::text().toStdString();
            EXPECT_EQ(spd.model().text(2, 2), QStringLiteral("keep"));
            EXPECT_TRUE(events("Change").isEmpty());
        }
        if (column) spd.setColHidden(false);
        else spd.setRowHidden(false);
    }
    // Unprotected, the cell takes typing.
    spd.setProtect(false);
    goTo(2, 2);
    type(QStringLiteral("x"));
    key(Qt::Key_Return);
    EXPECT_EQ(spd.model().text(2, 2), QStringLiteral("x"));
}

TEST_F(Grid, RowModeMovesAndSelectsWholeRows) {
    spd.setOperationMode(OpModeRow);
    goTo(2, 1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(spd.ActiveRow(), 3);
    EXPECT_EQ(spd.ActiveCol(), 2);
    type(QStringLiteral("x"));
    EXPECT_FALSE(spd.IsEditing());
    EXPECT_EQ(spd.model().text(3, 2), QString());
    // the whole active row shows selected, the others do not
    const QImage shot = spd.viewport()->grab().toImage();
    const QColor highlight = shot.pixelColor(centre(4, 3) + QPoint(-10, 0));
    EXPECT_EQ(shot.pixelColor(centre(1, 3) + QPoint(-10, 0)), highlight);
    EXPECT_NE(shot.pixelColor(centre(1, 2) + QPoint(-10, 0)), highlight);
    // a pick list takes the double-clicked row
    int picked = 0;
    QObject::connect(&spd, &vaSpread::DblClick, [&](int, int row) { picked = row; });
    QTest::mouseDClick(spd.viewport(), Qt::LeftButton, {}, centre(3, 5));
    EXPECT_EQ(picked, 5);
    EXPECT_EQ(spd.ActiveRow(), 5);
    EXPECT_FALSE(spd.IsEditing());
}

// The current row is told once per change, after the move, however it
// moved; a page ends on a row shown; in row mode a cell joined over rows
// neither pulls the row to the block's first nor lets the keys skip a row.
TEST_F(Grid, EnterRowFollowsEveryMoveOfTheCurrentRow) {
    spd.setMaxRows(60);
    QObject::connect(&spd, &vaSpread::EnterRow, [this](int r) { log << QStringLiteral("EnterRow %1").arg(r); });
    goTo(2, 1);
    key(Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"LeaveCell 2 1 2 2", "LeaveRow 1 2 0", "EnterRow 2"}));
    log.clear();
    key(Qt::Key_Right);
    key(Qt::Key_Home);
    EXPECT_EQ(events("EnterRow"), QStringList());
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(3, 4));
    EXPECT_EQ(events("EnterRow|Click"), (QStringList{"EnterRow 4", "Click 3 4"}));
    log.clear();
    spd.SetActiveCell(1, 7);
    EXPECT_EQ(log, QStringList{"EnterRow 7"});

    // Page Down onto hidden rows: the next row shown; at the end, the last shown.
    for (int r = 8; r <= 30; ++r) spd.model().setRowHidden(r, true);
    spd.model().setRowHidden(60, true);
    goTo(2, 2);
    key(Qt::Key_PageDown);
    EXPECT_EQ(spd.ActiveRow(), 31);
    key(Qt::Key_PageUp);
    EXPECT_EQ(spd.ActiveRow(), 7);
    EXPECT_EQ(events("EnterRow"), (QStringList{"EnterRow 31", "EnterRow 7"}));
    goTo(2, 58);
    key(Qt::Key_PageDown);
    EXPECT_EQ(spd.ActiveRow(), 59);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(spd.ActiveRow(), 59);
    EXPECT_EQ(events("EnterRow"), QStringList{"EnterRow 59"});

    // Row mode over a cell joined down rows 3 to 5 of column 1.
    spd.model().setRowHidden(-1, false);
    spd.setOperationMode(OpModeRow);
    spd.model().addSpan(1, 3, 1, 3);
    goTo(1, 2);
    for (int row : {3, 4, 5, 6}) {
        key(Qt::Key_Down);
        EXPECT_EQ(spd.ActiveRow(), row);
    }
    key(Qt::Key_Up);
    key(Qt::Key_Home);
    EXPECT_EQ(spd.ActiveRow(), 5);
}

TEST_F(Grid, EnterActionsAndAdvanceAtTheEdge) {
    spd.setEditEnterAction(EnterDown);
    goTo(1, 5);
    type(QStringLiteral("a"));
    key(Qt::Key_Return);
    EXPECT_EQ(spd.ActiveRow(), 6);
    key(Qt::Key_Return);
    EXPECT_EQ(spd.ActiveRow(), 6);
    EXPECT_EQ(events("Advance"), QStringList{"Advance 1"});
    goTo(4, 6);
    key(Qt::Key_Tab);
    EXPECT_EQ(events("Advance"), QStringList{"Advance 1"});
    key(Qt::Key_Backtab);
    EXPECT_EQ(spd.ActiveCol(), 3);
    type(QStringLiteral("t"));   // Tab out of an open editor commits and moves on
    key(Qt::Key_Tab);
    EXPECT_EQ(spd.model().text(6, 3), QStringLiteral("t"));
    EXPECT_EQ(spd.ActiveCol(), 4);
}

TEST_F(Grid, InputMethodTextStartsAnEdit) {
    goTo(1, 1);
    QInputMethodEvent composing(QStringLiteral("zhong"), {});
    QApplication::sendEvent(focus(), &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(focus(), &committed);
    key(Qt::Key_Return);
    EXPECT_EQ(spd.model().text(1, 1), QStringLiteral("中文"));
    EXPECT_EQ(events("Change"), QStringList{"Change 1 1"});
}

TEST_F(Grid, HandlersMayDeleteRowsAndOpenWindowsInsideEvents) {
    for (int r = 1; r <= 6; ++r) spd.model().setText(r, 1, QString::number(r));
    QObject::connect(&spd, &vaSpread::Change, [this](int, int row) {
        QDialog box(&spd);   // a modal message inside the event
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
        spd.setRow(row);
        spd.Action(ActionDeleteRow);
        spd.setMaxRows(spd.MaxRows() - 1);
    });
    QObject::connect(&spd, &vaSpread::LeaveCell, [this](int, int, int, int, bool&) { spd.setMaxRows(3); });
    goTo(1, 5);
    type(QStringLiteral("x"));
    key(Qt::Key_Down);
    EXPECT_EQ(spd.MaxRows(), 3);
    EXPECT_LE(spd.ActiveRow(), 3);
    EXPECT_EQ(events("Change").size(), 1);
    EXPECT_EQ(spd.model().text(3, 1), QStringLiteral("3"));
    key(Qt::Key_Up);   // still usable
    EXPECT_EQ(spd.ActiveRow(), 2);
}

TEST_F(Grid, ButtonsClickUnlessLocked) {
    cellType(4, CellTypeButton);
    spd.setTypeButtonText(QStringLiteral("选择"));
    goTo(1, 1);
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(4, 2));
    EXPECT_EQ(events("ButtonClicked"), QStringList{"ButtonClicked 4 2 1"});
    EXPECT_EQ(events("Click"), QStringList{"Click 4 2"});
    spd.setCol(4);
    spd.setRow(3);
    spd.setLock(true);
    log.clear();
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(4, 3));
    key(Qt::Key_Space);
    EXPECT_TRUE(events("ButtonClicked").isEmpty());
}

TEST_F(Grid, MouseDragsABlockAndAColumnBorder) {
    QTest::mousePress(spd.viewport(), Qt::LeftButton, {}, centre(1, 2));
    QTest::mouseMove(spd.viewport(), centre(3, 4));
    QTest::mouseRelease(spd.viewport(), Qt::LeftButton, {}, centre(3, 4));
    EXPECT_EQ(spd.SelBlockCol(), 1);
    EXPECT_EQ(spd.SelBlockRow(), 2);
    EXPECT_EQ(spd.SelBlockCol2(), 3);
    EXPECT_EQ(spd.SelBlockRow2(), 4);

    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(spd.GetCellPos(2, 0, x, y, w, h));
    const QPoint border = spd.viewport()->mapFrom(&spd, QPoint((x + w) / 15, (y + h / 2) / 15));
    const double before = spd.ColWidth(2);
    QTest::mousePress(spd.viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(spd.viewport(), border + QPoint(20, 0));
    QTest::mouseRelease(spd.viewport(), Qt::LeftButton, {}, border + QPoint(20, 0));
    const double pixelsPerUnit = qv::ui::TwipsToPixelsF(ColWidthUnitTwips);
    EXPECT_DOUBLE_EQ(spd.ColWidth(2), std::round((before + 20.0 / pixelsPerUnit) * 100) / 100);
    EXPECT_EQ(events("ColWidthChange"), QStringList{"ColWidthChange 2 2"});
    spd.setColWidth(2, 8.437);
    EXPECT_DOUBLE_EQ(spd.ColWidth(2), 8.437);   // what is set reads back unrounded
}

// A column's width in pixels is its width units rounded, not cut: a text
// that fits at the rounded width is not clipped by a pixel short.
TEST_F(Grid, AColumnsPixelsAreItsWidthUnitsRounded) {
    const double pixelsPerUnit = qv::ui::TwipsToPixelsF(ColWidthToTwips(1));
    const struct {
        double units;
        int pixels;
    } cases[] = {
        {8, static_cast<int>(std::lround(8 * pixelsPerUnit))},   // 76.8 px at a unit of a tenth of an inch: 77
        {76.8 / pixelsPerUnit, 77},
        {76.4 / pixelsPerUnit, 76},
        {0.6 / pixelsPerUnit, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        spd.setColWidth(1, c.units);
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(spd.GetCellPos(1, 1, x, y, w, h));
        EXPECT_EQ(w, c.pixels * qv::ui::TwipsPerPixel);
    }
}

TEST_F(Grid, FrozenRowsAndColumnsStayInView) {
    spd.setMaxRows(200);
    spd.setMaxCols(30);
    spd.setRowsFrozen(1);
    spd.setColsFrozen(1);
    spd.SetActiveCell(20, 150);
    EXPECT_GT(spd.TopRow(), 100);
    EXPECT_GT(spd.LeftCol(), 2);
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(spd.GetCellPos(1, 1, x, y, w, h));
    EXPECT_TRUE(spd.GetCellPos(20, 150, x, y, w, h));
    EXPECT_FALSE(spd.GetCellPos(2, 2, x, y, w, h));
}

// Fewer frozen columns or rows bring the released ones back into view when
// the view stood at the start; a view scrolled further stays where it was.
// The scroll bars always show where the view stands, also after a resize.
TEST_F(Grid, ReleasedFrozenColumnsAndRowsComeBackIntoView) {
    spd.setMaxRows(200);
    spd.setMaxCols(30);
    auto agree = [&] {
        EXPECT_EQ(spd.horizontalScrollBar()->value(), spd.LeftCol());
        EXPECT_EQ(spd.verticalScrollBar()->value(), spd.TopRow());
    };
    spd.setColsFrozen(3);
    spd.setRowsFrozen(2);
    EXPECT_EQ(spd.LeftCol(), 4);
    EXPECT_EQ(spd.TopRow(), 3);
    spd.setColsFrozen(0);
    spd.setRowsFrozen(0);
    EXPECT_EQ(spd.LeftCol(), 1);
    EXPECT_EQ(spd.TopRow(), 1);
    agree();
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(spd.GetCellPos(1, 1, x, y, w, h));

    spd.setColsFrozen(2);
    spd.SetActiveCell(20, 1);
    const int scrolled = spd.LeftCol();
    EXPECT_GT(scrolled, 3);
    spd.setColsFrozen(0);
    EXPECT_EQ(spd.LeftCol(), scrolled);
    agree();

    // Set up while small, then grown: the bar's range and the view change together.
    spd.SetActiveCell(1, 1);
    spd.setColsFrozen(3);
    spd.resize(40, 40);
    spd.setColsFrozen(0);
    spd.resize(640, 320);
    EXPECT_EQ(spd.LeftCol(), 1);
    agree();
}

TEST_F(Grid, KeyDownHandlersMayUseUpAKey) {
    QObject::connect(&spd, &vaSpread::KeyDown, [](int& keyCode, int shift) {
        if (keyCode == 'X' || (keyCode == 40 && shift == 0)) keyCode = 0;
    });
    goTo(1, 1);
    type(QStringLiteral("x"));
    key(Qt::Key_Down);
    EXPECT_FALSE(spd.IsEditing());
    EXPECT_EQ(spd.ActiveRow(), 1);
    type(QStringLiteral("y"));
    EXPECT_TRUE(spd.IsEditing());
    key(Qt::Key_Down);   // also while editing
    EXPECT_TRUE(spd.IsEditing());
}

TEST_F(Grid, FocusScrollAndHiddenColumnsRaiseAndShowWhatTheyShould) {
    QStringList seen;
    QObject::connect(&spd, &vaSpread::GotFocus, [&] { seen << QStringLiteral("GotFocus"); });
    QObject::connect(&spd, &vaSpread::TopLeftChange, [&](int ol, int ot, int nl, int nt) {
        seen << QStringLiteral("TopLeftChange %1 %2 %3 %4").arg(ol).arg(ot).arg(nl).arg(nt);
    });
    QLineEdit other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    QApplication::setActiveWindow(&spd);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&spd));
    spd.setFocus();
    goTo(1, 1);
    type(QStringLiteral("a"));   // focus moves into the editor: not a new GotFocus
    key(Qt::Key_Return);
    EXPECT_EQ(seen.count(QStringLiteral("GotFocus")), 1) << seen.join(u',').toStdString();
    other.hide();

    spd.setMaxRows(500);
    spd.SetActiveCell(1, 400);
    ASSERT_FALSE(seen.filter(QStringLiteral("TopLeftChange 1 1 1 ")).isEmpty());

    spd.setCol(2);
    spd.setRow(-1);
    spd.setColHidden(true);
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_FALSE(spd.GetCellPos(2, 400, x, y, w, h));
    spd.SetActiveCell(1, 400);
    key(Qt::Key_Right);   // the hidden column is skipped
    EXPECT_EQ(spd.ActiveCol(), 3);
    // Home and End go to the first and last column shown.
    for (int hidden : {1, spd.MaxCols()}) {
        spd.setCol(hidden);
        spd.setRow(-1);
        spd.setColHidden(true);
    }
    key(Qt::Key_Home);
    EXPECT_EQ(spd.ActiveCol(), 3);
    key(Qt::Key_End);
    EXPECT_EQ(spd.ActiveCol(), spd.MaxCols() - 1);
}

TEST_F(Grid, ActionsWorkOnTheBlock) {
    for (int r = 1; r <= 6; ++r) {
        spd.model().setText(r, 1, QString::number(7 - r));
        spd.model().setText(r, 2, QStringLiteral("r%1").arg(r));
    }
    cellType(1, CellTypeInteger);
    // sort rows 1 to 4 descending by column 1: rows 5 and 6 stay
    spd.setRow(1);
    spd.setCol(1);
    spd.setRow2(4);
    spd.setCol2(-1);
    spd.setSortBy(SortByRow);
    spd.setSortKey(1, 1);
    spd.setSortKeyOrder(1, SortOrderAscending);
    spd.Action(ActionSort);
    EXPECT_EQ(spd.model().clip({1, 2, 6, 2}), QStringLiteral("r4\rr3\rr2\rr1\rr5\rr6\r"));

    // copy a block and paste it elsewhere
    spd.setRow(1);
    spd.setCol(1);
    spd.setRow2(2);
    spd.setCol2(2);
    spd.setBlockMode(true);
    spd.Action(ActionClipboardCopy);
    spd.setRow(5);
    spd.setRow2(6);
    spd.Action(ActionClipboardPaste);
    EXPECT_EQ(spd.model().clip({5, 1, 6, 2}), QStringLiteral("3\tr4\r4\tr3\r"));

    // clearing text keeps the cell type and the formula
    spd.setRow(6);
    spd.setCol(4);
    spd.setBlockMode(false);
    ASSERT_TRUE(spd.setFormula(QStringLiteral("A5+A6")));
    EXPECT_EQ(spd.Text(), QStringLiteral("7"));
    spd.setRow(5);
    spd.setCol(1);
    spd.setRow2(6);
    spd.setCol2(4);
    spd.setBlockMode(true);
    spd.Action(ActionClearText);
    EXPECT_EQ(spd.model().text(6, 4), QStringLiteral("0"));
    EXPECT_EQ(spd.model().style(5, 1).cellType, CellTypeInteger);

    // insert a row before row 2 keeping the count
    spd.setBlockMode(false);
    spd.setRow(2);
    spd.Action(ActionInsertRow);
    EXPECT_EQ(spd.MaxRows(), 6);
    EXPECT_EQ(spd.model().text(3, 2), QStringLiteral("r3"));
    EXPECT_EQ(spd.model().text(2, 2), QString());
}

TEST_F(Grid, PermanentEditModeKeepsTheEditorOpenAndTypingReplaces) {
    spd.setEditModePermanent(true);
    spd.setEditModeReplace(true);
    spd.model().setText(1, 1, QStringLiteral("old"));
    spd.model().setText(2, 1, QStringLiteral("kept"));
    goTo(1, 1);
    ASSERT_TRUE(spd.IsEditing());
    type(QStringLiteral("new"));
    key(Qt::Key_Down);
    EXPECT_EQ(spd.model().text(1, 1), QStringLiteral("new"));
    EXPECT_TRUE(spd.IsEditing());   // open again on the new cell
    key(Qt::Key_Down);              // left without typing: no Change
    EXPECT_EQ(spd.model().text(2, 1), QStringLiteral("kept"));
    EXPECT_EQ(events("Change"), QStringList{"Change 1 1"});
    EXPECT_EQ(events("LeaveRow"), (QStringList{"LeaveRow 1 2 1", "LeaveRow 2 3 0"}));
}

// Home and End in an empty cell's open editor (a new row's) go to the row's
// first or last cell; in a text they only move the caret, however often
// pressed.
TEST_F(Grid, HomeAndEndLeaveOnlyAnEmptyCellsEditor) {
    spd.setEditModePermanent(true);
    spd.setEditModeReplace(true);
    spd.model().setText(1, 2, QStringLiteral("abc"));   // row 1, column 2
    goTo(3, 2);   // an empty cell
    ASSERT_TRUE(spd.IsEditing());
    key(Qt::Key_Home);
    EXPECT_EQ(spd.ActiveCol(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(spd.ActiveCol(), 4);

    goTo(2, 1);   // "abc", selected as it is entered
    ASSERT_TRUE(spd.IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    for (Qt::Key k : {Qt::Key_End, Qt::Key_End}) key(k);
    EXPECT_EQ(spd.ActiveCol(), 2);
    EXPECT_EQ(editor->cursorPosition(), 3);
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_Home}) key(k);
    EXPECT_EQ(spd.ActiveCol(), 2);
    EXPECT_EQ(editor->cursorPosition(), 0);
    key(Qt::Key_Backspace);   // nothing before the caret: the text stays
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));
    EXPECT_EQ(spd.model().text(1, 2), QStringLiteral("abc"));
    EXPECT_TRUE(events("Change").isEmpty());
}

// A figure wider than its cell's editor shows whole there, in a smaller
// type as the cell draws it, not scrolled to its end: 12345678.9000 read as
// 2345678.9000 is another price. Digits typed on refit it.
TEST_F(Grid, AWideFigureShowsWholeInItsEditor) {
    cellType(1, CellTypeNumber);
    spd.setTypeNumberDecPlaces(4);
    spd.setTypeNumberMax(99999999);
    spd.setColWidth(1, 9);
    spd.setEditModePermanent(true);
    spd.setEditModeReplace(true);
    spd.model().setText(1, 1, QStringLiteral("12345678.9000"));
    const auto whole = [](const QLineEdit* editor) {
        // A frameless line keeps two pixels each side and one for the caret.
        return QFontMetricsF(editor->font()).horizontalAdvance(editor->text()) <= editor->width() - 5;
    };
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "as entered");
        goTo(1, 1);
        ASSERT_TRUE(spd.IsEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        if (typed) {
            key(Qt::Key_End);
            key(Qt::Key_Backspace);
            type(QStringLiteral("5"));
            ASSERT_EQ(editor->text(), QStringLiteral("12345678.9005"));
        }
        EXPECT_TRUE(whole(editor)) << editor->font().pointSizeF() << " pt in " << editor->width() << " px";
        key(Qt::Key_Escape);
        goTo(2, 1);
    }
    // A short figure keeps the cell's own type.
    spd.model().setText(1, 2, QStringLiteral("1.0000"));
    goTo(1, 2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->font().pointSizeF(), CellPainter(spd.model()).font(spd.model().style(2, 1)).pointSizeF());
}

TEST_F(Grid, ACellInEditReadsAsItsEditorHoldsIt) {
    spd.model().setText(1, 1, QStringLiteral("old"));
    QString seenOnEnter;
    QObject::connect(&spd, &vaSpread::KeyDown, [&](int& keyCode, int) {
        if (keyCode != 13) return;
        spd.setCol(1);
        spd.setRow(1);
        seenOnEnter = spd.Text();
    });
    goTo(1, 1);
    type(QStringLiteral("A01"));
    QString viaGetText;
    EXPECT_TRUE(spd.GetText(1, 1, viaGetText));
    EXPECT_EQ(viaGetText, QStringLiteral("A01"));
    EXPECT_EQ(spd.model().text(1, 1), QStringLiteral("old"));   // not committed yet
    key(Qt::Key_Return);
    EXPECT_EQ(seenOnEnter, QStringLiteral("A01"));
    EXPECT_EQ(spd.model().text(1, 1), QStringLiteral("A01"));
}

TEST_F(Grid, CtrlEnterBreaksTheLineOfAMultiLineCell) {
    spd.setCol(2);
    spd.setRow(-1);
    spd.setTypeEditMultiLine(true);
    goTo(2, 1);
    type(QStringLiteral("a"));
    key(Qt::Key_Return, Qt::ControlModifier);
    type(QStringLiteral("b"));
    key(Qt::Key_Return);
    EXPECT_EQ(spd.model().text(1, 2), QStringLiteral("a\nb"));
    goTo(1, 1);   // a single-line cell: Ctrl+Enter commits like Enter
    type(QStringLiteral("c"));
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(spd.model().text(1, 1), QStringLiteral("c"));
}

TEST_F(Grid, ClickingAComboArrowOpensItsList) {
    cellType(2, CellTypeComboBox);
    spd.setTypeComboBoxList(QStringLiteral("甲\t乙"));
    goTo(1, 1);
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, centre(2, 3));   // the text: only moves there
    auto* combo = spd.findChild<QComboBox*>();
    EXPECT_TRUE(combo == nullptr || !combo->view()->isVisible());
    EXPECT_EQ(spd.ActiveRow(), 3);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(spd.GetCellPos(2, 3, x, y, w, h));
    const QPoint arrow = spd.viewport()->mapFrom(&spd, QPoint((x + w) / 15 - 5, (y + h / 2) / 15));
    QTest::mouseClick(spd.viewport(), Qt::LeftButton, {}, arrow);
    combo = spd.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);   // closed without a choice: nothing changes
    key(Qt::Key_Escape);
    EXPECT_EQ(spd.model().text(3, 2), QString());
    EXPECT_TRUE(events("Change").isEmpty());
}

TEST(GridOnAWindow, ClosingTheEditorKeepsTheFocusInTheGrid) {
    QWidget window;
    auto* spd = new vaSpread(&window);
    auto* next = new QLineEdit(&window);
    spd->setGeometry(0, 0, 300, 200);
    next->setGeometry(0, 210, 100, 20);
    int gotFocus = 0, nextFocus = 0;
    QObject::connect(spd, &vaSpread::GotFocus, [&] { ++gotFocus; });
    // Gone with the window: the counter is this test's.
    QObject::connect(qApp, &QApplication::focusChanged, &window,
                     [&](QWidget*, QWidget* now) { nextFocus += now == next; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spd->setFocus();
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down}) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        ASSERT_TRUE(spd->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), end);
        EXPECT_EQ(QApplication::focusWidget(), spd);
    }
    EXPECT_EQ(gotFocus, 1);
    EXPECT_EQ(nextFocus, 0);
    // Leaving the grid for the next control commits the open edit.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("y"));
    next->setFocus();
    EXPECT_FALSE(spd->IsEditing());
    EXPECT_EQ(spd->model().text(2, 1), QStringLiteral("y"));
}

// A handler that fails (a database error its window does not trap) ends
// at the grid, with the program's message, and leaves the grid working:
// leaving it for the next control still commits the edit typed afterwards.
TEST(GridOnAWindow, AFailedHandlerEndsAtTheGridAndLeavesItWorking) {
    qv::test::MessageBoxScript script;
    QWidget window;
    auto* spd = new vaSpread(&window);
    auto* next = new QLineEdit(&window);
    spd->setGeometry(0, 0, 300, 200);
    next->setGeometry(0, 210, 100, 20);
    bool fail = true;
    QObject::connect(spd, &vaSpread::EnterRow, [&](int) {
        if (std::exchange(fail, false)) throw qv::ValueError(3021, QStringLiteral("无当前记录"));
    });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spd->setFocus();
    try {
        spd->SetActiveCell(2, 2);
    } catch (...) {
        ADD_FAILURE() << "the handler's error left the grid";
    }
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("y"));
    ASSERT_TRUE(spd->IsEditing());
    next->setFocus();
    EXPECT_FALSE(spd->IsEditing());
    EXPECT_EQ(spd->model().text(2, 2), QStringLiteral("y"));
}

// A grid whose editor stays open passes Esc on to the window once the
// editor holds nothing typed: at once, or after a first Esc cancelled it.
TEST(GridOnAWindow, EscapeCancelsAnEditAndOtherwiseReachesTheDialog) {
    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent);
        for (const bool typeFirst : {true, false}) {
            SCOPED_TRACE(typeFirst);
            QDialog dialog;
            auto* spd = new vaSpread(&dialog);
            spd->setGeometry(0, 0, 300, 200);
            spd->setEditModePermanent(permanent);
            spd->model().setText(1, 1, QStringLiteral("held"));
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            spd->setFocus();
            EXPECT_EQ(spd->IsEditing(), permanent);
            if (typeFirst) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_TRUE(dialog.isVisible());   // the first Escape only cancelled the edit
                EXPECT_EQ(spd->model().text(1, 1), QStringLiteral("held"));
                EXPECT_EQ(spd->IsEditing(), permanent);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(spd->model().text(1, 1), QStringLiteral("held"));
        }
    }
}
