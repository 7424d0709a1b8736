// The grid's cell model without a screen: counts, texts by cell type,
// formulas, block text, row moves and sorting.

#include "grid/SpreadModel.h"

#include <gtest/gtest.h>

using namespace grid;

TEST(SpreadModel, GrowingKeepsDataAndShrinkingDropsIt) {
    SpreadModel m;
    m.setMaxRows(3);
    m.setMaxCols(2);
    m.setText(3, 2, QStringLiteral("x"));
    m.setMaxRows(100);
    m.setMaxCols(9);
    EXPECT_EQ(m.text(3, 2), QStringLiteral("x"));
    m.setMaxRows(2);
    m.setMaxRows(3);
    EXPECT_EQ(m.text(3, 2), QString());
    m.setMaxRows(0);
    EXPECT_EQ(m.maxRows(), 0);
    EXPECT_EQ(m.text(1, 1), QString());
}
