// ClearControls on a window with grids: every cell's text goes, headers,
// types and the grid's block settings stay; resetting leaves one empty row.

#include "common/modMiniTools.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ClearControlsGrid, ClearsEveryCellAndResetsToOneRow) {
    QWidget form;
    auto* grid = new vaSpread(&form);
    auto* empty = new vaSpread(&form);
    auto* box = new QLineEdit(QStringLiteral("x"), &form);
    clsSpread spread;
    spread.Attach(grid);
    spread.SetMaxColsAndRows(3, 4);
    spread.SetCheckBox(-1, 3, QString());
    for (int r = 0; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) spread.SetText(r, c, QStringLiteral("%1%2").arg(r).arg(c));
    spread.SetValue(2, 3, qv::Variant(true));
    grid->setSelectBlockOptions(3);
    grid->setBlockMode(false);
    empty->setMaxCols(2);
    empty->setMaxRows(0);
    empty->setRow(0);
    empty->setCol(1);
    empty->setText(QStringLiteral("名称"));

    modMiniTools::ClearControls(&form, false, true);
    EXPECT_EQ(spread.MaxRows(), 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(spread.GetText(r, c), QString()) << r << "," << c;
    EXPECT_EQ(spread.GetText(2, 3), QStringLiteral("0"));
    EXPECT_EQ(spread.GetCellType(2, 3), 10);
    EXPECT_EQ(spread.GetText(0, 2), QStringLiteral("02"));
    EXPECT_EQ(grid->SelectBlockOptions(), 3);
    EXPECT_FALSE(grid->BlockMode());
    EXPECT_EQ(empty->model().text(0, 1), QStringLiteral("名称"));
    EXPECT_EQ(box->text(), QString());

    spread.SetText(3, 1, QStringLiteral("y"));
    spread.GotoCell(3, 1);
    grid->SetEditing(true);   // the grid makes its editor on the first edit
    grid->SetEditing(false);
    ASSERT_FALSE(grid->findChildren<QLineEdit*>().isEmpty());
    modMiniTools::ClearControls(&form, true, false);
    EXPECT_EQ(spread.MaxRows(), 1);
    EXPECT_EQ(spread.GetText(1, 1), QString());
    EXPECT_EQ(spread.GetText(0, 1), QStringLiteral("01"));
    EXPECT_EQ(empty->MaxRows(), 1);
    EXPECT_FALSE(grid->isEnabled());
    // The grid's own editor is its inside, not a text box of the window.
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>()) EXPECT_TRUE(editor->isEnabledTo(grid));
}

} // namespace
