// Typing on a real display: Ctrl+A selects a box's whole text so typing
// replaces it; an Alt+letter presses its button (or nothing) and never also
// types its letter; typing into a grid cell that is not being edited
// replaces its text, F2 edits it in place.

#include "tests/support/XInput.h"

#include "tests/shell/AppFixture.h"

#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditWorker.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLineEdit>

namespace {

namespace x = qv::test::x;

class Typing : public qv::test::AppTest {};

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
TEST(GridTyping, TypingReplacesTheCellAndF2EditsInPlace) {
    vaSpread grid;
    grid.setGeometry(200, 200, 500, 200);
    grid.setMaxCols(2);
    grid.setMaxRows(3);
    grid.setEditModePermanent(true);
    grid.setEditModeReplace(true);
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
    x::Settle(QApplication::doubleClickInterval() + 100);   // two clicks, not a double-click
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

} // namespace
