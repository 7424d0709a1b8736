// The grid's cell model without a screen: counts, texts by cell type,
// formulas, block text, row moves, sorting, borders and sizes.

#include "grid/SpreadModel.h"
#include "platform/value/Variant.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

void SetType(SpreadModel& m, int col, int type, int decimals = 2) {
    m.modify({-1, col, -1, col}, [&](CellStyle& s) {
        s.cellType = type;
        s.decimalPlaces = decimals;
    });
}

QStringList Column(const SpreadModel& m, int col) {
    QStringList texts;
    for (int r = 1; r <= m.maxRows(); ++r) texts << m.text(r, col);
    return texts;
}

} // namespace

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
    m.setText(-1, 1, QStringLiteral("nothing to write"));   // no rows: nothing happens
    EXPECT_EQ(m.maxRows(), 0);
}

TEST(SpreadModel, ColumnSettingsReachRowsAddedLater) {
    SpreadModel m;
    m.setMaxRows(1);
    SetType(m, 2, CellTypeFloat, 2);
    m.modify({-1, 2, -1, 2}, [](CellStyle& s) { s.locked = true; });
    m.setMaxRows(3);
    m.insertRows(1);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(m.style(r, 2).cellType, CellTypeFloat) << r;
        EXPECT_TRUE(m.style(r, 2).locked) << r;
        EXPECT_FALSE(m.style(r, 1).locked) << r;
    }
    // A cell's own setting goes with its row: the row added again has the column's.
    m.modify({3, 1, 3, 1}, [](CellStyle& s) { s.locked = true; });
    m.setMaxRows(1);
    m.setMaxRows(3);
    EXPECT_FALSE(m.style(3, 1).locked);
    EXPECT_TRUE(m.style(3, 2).locked);
}

TEST(SpreadModel, TextsAsEachCellTypeHoldsThem) {
    struct Case {
        int type;
        int decimals;
        const char* written;
        const char* held;
    };
    const Case cases[] = {
        {CellTypeFloat, 2, "12.5", "12.50"},
        {CellTypeFloat, 2, "-1234567.125", "-1234567.13"},   // no grouping, "." kept
        {CellTypeFloat, 2, "", ""},
        {CellTypeInteger, 2, "12", "12"},
        {CellTypeNumber, 3, "0.5", "0.500"},
        {CellTypeCheckBox, 0, "True", "1"},
        {CellTypeCheckBox, 0, "-1", "1"},
        {CellTypeCheckBox, 0, "0", "0"},
        {CellTypeCheckBox, 0, "", "0"},
        {CellTypeDate, 0, "2026/1/5", "2026-01-05"},
        {CellTypeTime, 0, "9:5", "09.05.00"},
        {CellTypeEdit, 0, " 12.5元 ", " 12.5元 "},
    };
    for (const Case& c : cases) {
        SpreadModel m;
        SetType(m, 1, c.type, c.decimals);
        m.setText(1, 1, QString::fromUtf8(c.written));
        EXPECT_EQ(m.text(1, 1), QString::fromUtf8(c.held)) << c.type << " " << c.written;
    }
    SpreadModel m;
    SetType(m, 1, CellTypeCheckBox);
    m.setValue(CellRange::cell(1, 1), qv::Variant(true));
    EXPECT_EQ(m.text(1, 1), QStringLiteral("1"));
    m.setValue(CellRange::cell(1, 1), qv::Variant(false));
    EXPECT_EQ(m.text(1, 1), QStringLiteral("0"));
    SetType(m, 2, CellTypeFloat, 2);
    m.setText(1, 2, QStringLiteral("3.10"));
    EXPECT_EQ(m.value(1, 2), QStringLiteral("3.1"));
}

TEST(SpreadModel, HeadersShowTheirCaptionOrTheAutomaticOne) {
    SpreadModel m;
    m.setMaxCols(28);
    EXPECT_EQ(m.displayText(0, 1), QStringLiteral("A"));
    EXPECT_EQ(m.displayText(0, 27), QStringLiteral("AA"));
    EXPECT_EQ(m.displayText(4, 0), QStringLiteral("4"));
    m.setText(0, 2, QStringLiteral("数量"));
    EXPECT_EQ(m.displayText(0, 2), QStringLiteral("数量"));
    EXPECT_EQ(SpreadModel::colLetter(26), QStringLiteral("Z"));
    EXPECT_EQ(SpreadModel::colLetter(52), QStringLiteral("AZ"));
    EXPECT_EQ(SpreadModel::colLetter(53), QStringLiteral("BA"));
}

TEST(SpreadModel, FormulasComputeAndFollowTheirInputs) {
    SpreadModel m;
    m.setMaxRows(11);
    SetType(m, 5, CellTypeFloat, 2);
    for (int r = 1; r <= 10; ++r) m.setText(r, 5, QString::number(r));
    ASSERT_TRUE(m.setFormula(CellRange::cell(11, 5), QStringLiteral("Sum(E1:E10)")));
    EXPECT_EQ(m.text(11, 5), QStringLiteral("55.00"));
    m.setText(3, 5, QStringLiteral("13"));
    EXPECT_EQ(m.text(11, 5), QStringLiteral("65.00"));
    EXPECT_EQ(m.formula(11, 5), QStringLiteral("SUM(E1:E10)"));

    // precedence, parentheses, unary minus, references to formula cells
    ASSERT_TRUE(m.setFormula(CellRange::cell(1, 1), QStringLiteral("(E1+E2)*E4/2-1")));
    EXPECT_EQ(m.text(1, 1), QStringLiteral("5"));
    ASSERT_TRUE(m.setFormula(CellRange::cell(2, 1), QStringLiteral("-A1+E11")));
    EXPECT_EQ(m.text(2, 1), QStringLiteral("60"));
    ASSERT_TRUE(m.setFormula(CellRange::cell(3, 1), QStringLiteral("E1/(E2-2)")));
    EXPECT_EQ(m.text(3, 1), QStringLiteral("#DIV/0!"));

    // refused formulas change nothing
    for (const char* bad : {"E1+", "MAX(E1:E2)", "E1&E2", "Sum(E1:E2", "E0", "1,5", "'x'", ""}) {
        if (*bad) {
            EXPECT_FALSE(SpreadModel::isFormulaValid(QString::fromUtf8(bad))) << bad;
        }
        EXPECT_EQ(m.setFormula(CellRange::cell(11, 5), QString::fromUtf8(bad)), !*bad) << bad;
        if (*bad) {
            EXPECT_EQ(m.formula(11, 5), QStringLiteral("SUM(E1:E10)")) << bad;
        }
    }
    EXPECT_EQ(m.formula(11, 5), QString());   // the empty text removed it
}

TEST(SpreadModel, FormulasFollowInsertedAndDeletedRows) {
    SpreadModel m;
    m.setMaxRows(8);
    for (int r = 1; r <= 4; ++r) m.setText(r, 1, QString::number(r));
    ASSERT_TRUE(m.setFormula(CellRange::cell(5, 1), QStringLiteral("SUM(A1:A4)")));
    m.insertRows(3);
    EXPECT_EQ(m.formula(6, 1), QStringLiteral("SUM(A1:A5)"));
    m.setText(3, 1, QStringLiteral("100"));
    EXPECT_EQ(m.text(6, 1), QStringLiteral("110"));
    m.deleteRows(1, 2);
    EXPECT_EQ(m.formula(4, 1), QStringLiteral("SUM(A1:A3)"));
    EXPECT_EQ(m.text(4, 1), QStringLiteral("107"));
}

TEST(SpreadModel, BlockTextRoundTripsWithinItsBlock) {
    SpreadModel m;
    m.setMaxRows(4);
    m.setMaxCols(3);
    m.setClip({2, 1, 3, 2}, QStringLiteral("a\tb\tIGNORED\rc\t\rNOT\tWRITTEN\r"));
    EXPECT_EQ(m.clip({1, 1, 4, 3}), QStringLiteral("\t\t\ra\tb\t\rc\t\t\r\t\t\r"));
    m.setClip({1, 1, 1, 3}, QStringLiteral("x\ty\r\n"));
    EXPECT_EQ(m.clip({1, 1, 1, 3}), QStringLiteral("x\ty\t\r"));
    m.clearText({2, 1, 3, 2}, false);
    EXPECT_EQ(Column(m, 1), (QStringList{"x", "", "", ""}));
}

// A list read in: the cells show the block's texts (number cells in their
// own form), an edit, a sort or a copy taken out changes only what it
// should, and once the rows are let go the next list reads as well.
TEST(SpreadModel, AListReadInShowsItsTextsThroughEditsSortsAndTheNextRead) {
    SpreadModel m;
    m.setMaxRows(3);
    m.setMaxCols(3);
    SetType(m, 2, CellTypeFloat, 2);
    const auto read = [](const std::vector<const char16_t*>& texts) {
        qdb::TextBlock block;
        block.columns = 3;
        block.rows = int(texts.size()) / 3;
        for (const char16_t* text : texts) block.Add(QStringView(text));
        block.Finish();
        return block;
    };
    m.takeTexts({1, 1, 3, 3}, read({u"机油", u"12.5", u"甲", u"机油", u"3", u"", u"滤清器", u"x", u"乙"}));
    EXPECT_EQ(Column(m, 1), (QStringList{"机油", "机油", "滤清器"}));
    EXPECT_EQ(Column(m, 2), (QStringList{"12.50", "3.00", "x"}));
    EXPECT_EQ(m.textRef(3, 3), u"乙");
    EXPECT_EQ(m.displayText(1, 1), QStringLiteral("机油"));
    EXPECT_EQ(m.clip({1, 1, 1, 3}), QStringLiteral("机油\t12.50\t甲\r"));

    QString taken = m.text(1, 1);
    taken.append(QStringLiteral("滤芯"));
    m.setText(2, 1, QStringLiteral("改"));
    EXPECT_EQ(Column(m, 1), (QStringList{"机油", "改", "滤清器"}));
    m.sortRows(1, 3, {{1, SortOrderAscending}});
    EXPECT_EQ(Column(m, 1), (QStringList{"改", "机油", "滤清器"}));
    EXPECT_EQ(Column(m, 3), (QStringList{"", "甲", "乙"}));

    m.setMaxRows(0);
    m.setMaxRows(2);
    m.takeTexts({1, 1, 2, 3}, read({u"火花塞", u"7", u"丙", u"", u"", u"丁"}));
    EXPECT_EQ(m.clip({1, 1, 2, 3}), QStringLiteral("火花塞\t7.00\t丙\r\t\t丁\r"));
}

// Rows of a list read in again over the same rows, without letting them
// go: the reads no cell shows any more are let go, those some cell still
// shows stay whole; a block short of texts for its rows is refused.
TEST(SpreadModel, ListsReadAgainKeepOnlyTheTextsTheCellsShow) {
    constexpr int Rows = 200, Cols = 5;
    SpreadModel m;
    m.setMaxRows(Rows);
    m.setMaxCols(Cols);
    // Every read the same length: the round and the text's place in it.
    const auto text = [](int round, int i) {
        return QStringLiteral("第%1次 机油滤清器 %2").arg(round, 3, 10, QLatin1Char('0')).arg(i, 3, 10, QLatin1Char('0'));
    };
    const auto read = [&text](int rows, int round) {
        qdb::TextBlock block;
        block.columns = Cols;
        block.rows = rows;
        for (int i = 0; i < rows * Cols; ++i) block.Add(text(round, i));
        block.Finish();
        return block;
    };
    m.takeTexts({1, 1, Rows, Cols}, read(Rows, 0));
    const qsizetype once = m.readCharacters();
    ASSERT_GT(once, 0);
    for (int round = 1; round <= 100; ++round) m.takeTexts({1, 1, Rows, Cols}, read(Rows, round));
    EXPECT_LE(m.readCharacters(), 2 * once);
    EXPECT_EQ(m.text(Rows, Cols), text(100, Rows * Cols - 1));

    // The top half read again and again: the bottom half still shows the
    // read before, and typing over some cells changes nothing of that.
    m.setText(1, 1, QStringLiteral("改"));
    for (int round = 101; round <= 200; ++round) m.takeTexts({1, 1, Rows / 2, Cols}, read(Rows / 2, round));
    EXPECT_LE(m.readCharacters(), 3 * once);
    EXPECT_EQ(m.text(1, 1), text(200, 0));
    for (int r = Rows / 2 + 1; r <= Rows; ++r)
        ASSERT_EQ(m.text(r, 2), text(100, (r - 1) * Cols + 1)) << r;

    qdb::TextBlock shortOfTexts = read(2, 300);
    shortOfTexts.rows = 3;
    m.takeTexts({1, 1, 3, Cols}, std::move(shortOfTexts));
    EXPECT_EQ(m.text(1, 1), text(200, 0));
    EXPECT_EQ(m.text(3, Cols), text(200, 3 * Cols - 1));
}

TEST(SpreadModel, RowMovesKeepTheRowCount) {
    SpreadModel m;
    m.setMaxRows(4);
    for (int r = 1; r <= 4; ++r) {
        m.setText(r, 1, QString::number(r));
        m.setRowItemData(r, static_cast<std::int16_t>(r * 10));
    }
    m.insertRows(2);
    EXPECT_EQ(Column(m, 1), (QStringList{"1", "", "2", "3"}));   // row 4 pushed past the end
    EXPECT_EQ(m.rowItemData(3), 20);
    m.deleteRows(1);
    EXPECT_EQ(Column(m, 1), (QStringList{"", "2", "3", ""}));
    m.insertRows(0);
    m.deleteRows(0);
    m.deleteRows(5);
    EXPECT_EQ(m.maxRows(), 4);
    EXPECT_EQ(Column(m, 1), (QStringList{"", "2", "3", ""}));
    m.insertCols(1);
    EXPECT_EQ(m.text(2, 2), QStringLiteral("2"));
    EXPECT_EQ(m.text(2, 1), QString());
    m.deleteCols(1);
    EXPECT_EQ(m.text(2, 1), QStringLiteral("2"));
}

TEST(SpreadModel, SortOrdersNumbersByValueAndTextByPinyinStably) {
    SpreadModel m;
    m.setMaxRows(7);
    m.setMaxCols(3);
    SetType(m, 2, CellTypeFloat, 0);
    const char* rows[][3] = {{"天津", "9", "a"}, {"北京", "10", "b"}, {"上海", "9", "c"}, {"北京", "2", "d"},
                             {"安庆", "10", "e"}, {"尾1", "0", "f"}, {"尾2", "0", "g"}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c) m.setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));

    m.sortRows(1, 5, {{2, SortOrderAscending}});
    EXPECT_EQ(Column(m, 3), (QStringList{"d", "a", "c", "b", "e", "f", "g"}));   // stable among equal keys
    m.sortRows(1, 5, {{1, SortOrderAscending}, {2, SortOrderAscending}});
    EXPECT_EQ(Column(m, 1), (QStringList{"安庆", "北京", "北京", "上海", "天津", "尾1", "尾2"}));
    EXPECT_EQ(Column(m, 3), (QStringList{"e", "d", "b", "c", "a", "f", "g"}));
    m.sortRows(1, 5, {{2, SortOrderDescending}, {1, SortOrderDescending}});
    EXPECT_EQ(Column(m, 3), (QStringList{"b", "e", "a", "c", "d", "f", "g"}));

    // columns by the text of a key row, the header row moving with them
    m.setMaxCols(4);
    m.setText(0, 4, QStringLiteral("H4"));
    m.setText(1, 3, QStringLiteral("y"));
    m.setText(1, 4, QStringLiteral("x"));
    m.sortCols(3, 4, {{1, SortOrderAscending}});
    EXPECT_EQ(m.clip({0, 3, 1, 4}), QStringLiteral("H4\t\rx\ty\r"));
}

TEST(SpreadModel, BordersAndBlankedLines) {
    SpreadModel m;
    m.setMaxRows(4);
    m.setMaxCols(4);
    m.setBorder({2, 2, 3, 3}, BorderOutline, BorderStyleSolid, 0xFF);
    EXPECT_EQ(m.edgeLine(2, 2, EdgeLeft).style, BorderStyleSolid);
    EXPECT_EQ(m.edgeLine(2, 1, EdgeRight).style, BorderStyleSolid);   // the neighbour sees it too
    EXPECT_EQ(m.edgeLine(2, 2, EdgeRight).style, BorderStyleNone);    // inside the outline: grid line
    EXPECT_EQ(m.edgeLine(3, 3, EdgeBottom).color, 0xFFu);

    m.setBorder({1, 4, 1, 4}, BorderRight | BorderBottom, BorderStyleBlank, 0);
    EXPECT_EQ(m.edgeLine(1, 4, EdgeRight).style, BorderStyleBlank);
    EXPECT_EQ(m.edgeLine(2, 4, EdgeTop).style, BorderStyleBlank);

    m.setBorder({2, 2, 2, 2}, 0, BorderStyleBlank, 0);   // sides 0 clear
    EXPECT_EQ(m.edgeLine(2, 2, EdgeTop).style, BorderStyleNone);
    EXPECT_EQ(m.edgeLine(3, 2, EdgeLeft).style, BorderStyleSolid);
}

TEST(SpreadModel, SizesReadBackExactly) {
    SpreadModel m;
    m.setColWidth(2, 8.43);
    EXPECT_DOUBLE_EQ(m.colWidth(2), 8.43);
    EXPECT_DOUBLE_EQ(m.colWidth(1), DefaultColWidth);
    m.setColWidth(-1, 12.5);
    EXPECT_DOUBLE_EQ(m.colWidth(2), 12.5);
    EXPECT_DOUBLE_EQ(TwipsToColWidth(ColWidthToTwips(12.5)), 12.5);
    m.setRowHeight(-1, 10);
    m.setRowHeight(3, 15.75);
    EXPECT_DOUBLE_EQ(m.rowHeight(1), 10);
    EXPECT_DOUBLE_EQ(m.rowHeight(3), 15.75);
    // a text over two lines needs more than one line's height
    m.modify(CellRange::cell(2, 1), [](CellStyle& s) { s.multiLine = true; });
    m.setText(2, 1, QStringLiteral("第一行\n第二行"));
    m.setText(1, 1, QStringLiteral("一行"));
    EXPECT_GT(m.maxTextRowHeight(2), m.maxTextRowHeight(1) * 1.6);
    EXPECT_GT(m.maxTextRowHeight(1), 8.0);
}

TEST(SpreadModel, SpansReplaceTheSpansTheyOverlap) {
    SpreadModel m;
    m.setMaxRows(5);
    m.addSpan(1, 1, 2, 2);
    ASSERT_TRUE(m.spanAt(2, 2).has_value());
    EXPECT_EQ(m.spanAt(2, 2)->row, 1);
    EXPECT_FALSE(m.spanAt(3, 1).has_value());
    m.addSpan(2, 2, 3, 1);   // overlaps the first
    EXPECT_FALSE(m.spanAt(1, 1).has_value());
    EXPECT_EQ(m.spanAt(2, 4)->col, 2);
    m.insertRows(1);
    EXPECT_EQ(m.spanAt(3, 4)->row, 3);

    // Joined run after run down the rows (a report's documents), each below
    // the last; a span over rows already joined still replaces what it
    // overlaps, also after the rows moved and after the sheet was emptied.
    SpreadModel runs;
    runs.setMaxRows(20);
    for (const int first : {1, 4, 9})
        for (const int col : {1, 2}) runs.addSpan(col, first, 1, 3);
    EXPECT_EQ(runs.spans().size(), 6u);
    runs.addSpan(2, 5, 1, 1);   // a cell of the run at rows 4 to 6 of column 2
    EXPECT_FALSE(runs.spanAt(5, 2).has_value());
    EXPECT_EQ(runs.spanAt(5, 1)->row, 4);
    runs.insertRows(1, 2);      // the last run now at rows 11 to 13
    runs.addSpan(1, 12, 1, 1);
    EXPECT_FALSE(runs.spanAt(12, 1).has_value());
    EXPECT_EQ(runs.spanAt(12, 2)->row, 11);
    runs.setMaxRows(0);
    runs.setMaxRows(20);
    runs.addSpan(1, 3, 1, 2);
    runs.addSpan(1, 4, 1, 3);   // overlaps the one just added
    EXPECT_EQ(runs.spans().size(), 1u);
    EXPECT_FALSE(runs.spanAt(3, 1).has_value());
}
