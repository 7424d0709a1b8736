// The grid wrapper on small grids: addressing rules, loading, clearing,
// the SaveData sequence of LeaveCell, finding, totals, rows, sorting,
// widths, the clipboard and the column table.

#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"

#include "platform/db/Recordset.h"
#include "platform/value/ValueError.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace grid;

namespace {

// Each test gets a fresh vaSpread with a clsSpread wrapper attached, sized to 5 columns by 12
// rows. Row 0 is the header row and data rows count from 1.
class Spread : public ::testing::Test {
protected:
    Spread() {
        // Attach comes first. The unbound-wrapper test shows that sizing or writing through a
        // wrapper with no grid raises error 91.
        spread.Attach(&grid);
        spread.SetMaxColsAndRows(5, 12);
    }

    // Fills column col from row 1 with the texts.
    void column(int col, const QStringList& texts) {
        // Entry i lands in row i + 1, so the header row is never written. An empty list writes
        // nothing and leaves earlier texts in place.
        for (int i = 0; i < texts.size(); ++i) spread.SetText(i + 1, col, texts[i]);
    }
    // Gives one entry per data row up to the current MaxRows, header excluded, so the length
    // follows any resize made before the call.
    QStringList columnTexts(int col) {
        QStringList texts;
        for (int row = 1; row <= spread.MaxRows(); ++row) texts << spread.GetText(row, col);
        return texts;
    }
    // Returns the number carried by a qv::ValueError thrown from the call, or 0 when the call
    // returns normally; any other exception escapes and fails the test.
    int errorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const qv::ValueError& e) {
            return e.number();
        }
        return 0;
    }

    // Declared before the wrapper, so by C++ member order the grid is built first and destroyed
    // last, outliving the clsSpread attached to it.
    vaSpread grid;
    clsSpread spread;
};

// A wrapper never attached raises error 91 for calls that need a grid. Reads with a negative row
// or column still return empty text or 0.0 without one.
TEST_F(Spread, UnboundWrapperFailsButNegativeAddressesNeedNoGrid) {
    clsSpread unbound;
    EXPECT_EQ(errorOf([&] { unbound.MaxRows(); }), 91);
    EXPECT_EQ(errorOf([&] { unbound.SetText(1, 1, QStringLiteral("x")); }), 91);
    EXPECT_EQ(unbound.GetText(-1, 3), QString());
    EXPECT_EQ(unbound.GetDouble(-1, 5), 0.0);
}

// SetText(4, 2) leaves the grid's current cell at row 4, column 2, and the negative-address reads
// after it must not move it.
TEST_F(Spread, NegativeRowsReadNothingAndLeaveTheCurrentCell) {
    spread.SetText(4, 2, QStringLiteral("x"));
    EXPECT_EQ(spread.GetText(-1, 3), QString());
    EXPECT_EQ(spread.GetText(2, -1), QString());
    EXPECT_EQ(spread.GetDouble(-1, 5), 0.0);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);

    // A negative row on a write goes to the header row: the text written at row -3 reads back from
    // row 0.
    spread.SetValue(-3, 2, qv::Variant(QStringLiteral("单价")));
    EXPECT_EQ(spread.GetText(0, 2), QStringLiteral("单价"));
}

// GetDouble reads the number at the start of the text and ignores what follows. Leading spaces are
// skipped and the minus sign kept, text before the digits gives 0, a space inside the digits is
// skipped ("1 000" is 1000), and a trailing point is allowed.
TEST_F(Spread, GetDoubleTakesTheLeadingNumber) {
    const struct {
        const char16_t* text;
        double number;
    } cases[] = {
        {u"12.5元", 12.5}, {u"", 0}, {u" -3.25 kg", -3.25}, {u"元12", 0}, {u"1 000", 1000}, {u"7.", 7},
    };
    for (const auto& c : cases) {
        spread.SetText(1, 1, QString::fromUtf16(c.text));
        EXPECT_EQ(spread.GetDouble(1, 1), c.number) << QString::fromUtf16(c.text).toStdString();
    }
}

// Setting a button cell's text replaces its caption, and GetText, GetButtonText and FindInCol all
// see the new caption.
TEST_F(Spread, ButtonCellsTakeTheirCaptionAsText) {
    spread.SetButton(2, 3, QStringLiteral("选择"), 0xC0C0C0, 0, QString());
    spread.SetText(2, 3, QStringLiteral("修改"));
    EXPECT_EQ(spread.GetText(2, 3), QStringLiteral("修改"));
    EXPECT_EQ(spread.GetButtonText(2, 3), QStringLiteral("修改"));
    EXPECT_EQ(spread.FindInCol(3, qv::Variant(QStringLiteral("修改"))), 2);
    // DisableButton turns the grid's Lock on and sets the button text colour to 0x80000011;
    // EnableButton returns both to off and 0.
    spread.DisableButton(2, 3);
    EXPECT_TRUE(grid.Lock());
    EXPECT_EQ(grid.TypeButtonTextColor(), 0x80000011u);
    spread.EnableButton(2, 3);
    EXPECT_FALSE(grid.Lock());
    EXPECT_EQ(grid.TypeButtonTextColor(), 0u);
    // A picture path that cannot be opened makes SetButton raise error 53.
    EXPECT_EQ(errorOf([&] { spread.SetButton(2, 3, QString(), 0, 0, QStringLiteral("/nonexistent/pic.bmp")); }),
              53);
}

// LaySpd raises a row height under 10 to 10 and a font size under 9 to 9, so 9.9 and 8 become 10
// and 9. Larger values and the bold flag pass through.
TEST_F(Spread, LaySpdMinimums) {
    const struct {
        double height;
        std::int16_t size;
        bool bold;
        double wantHeight, wantSize;
    } cases[] = {{0, 9, false, 10, 9}, {15, 12, true, 15, 12}, {9.9, 8, false, 10, 9}, {10, 9, true, 10, 9}};
    for (const auto& c : cases) {
        // Protect is switched off before each case, so the check below shows that LaySpd itself
        // turns it back on every time.
        grid.setProtect(false);
        spread.LaySpd(c.height, c.size, c.bold);
        EXPECT_EQ(spread.GetRowHeight(7), c.wantHeight);
        // Making (7, 3) current lets the grid's font getters read that cell.
        grid.setRow(7);
        grid.setCol(3);
        EXPECT_EQ(grid.FontSize(), c.wantSize);
        EXPECT_EQ(grid.FontBold(), c.bold);
        EXPECT_EQ(grid.FontName(), QStringLiteral("宋体"));
        EXPECT_TRUE(grid.Protect());
    }
}

// Mode 4 is only stored: the grid stays in normal mode with cells unlocked. Mode 1 locks and
// protects cells in row mode. Mode 2 unlocks them in normal mode with permanent, replacing edits.
// Going back to 4 after 2 returns the grid to normal mode while OperateMode still reads 4.
TEST_F(Spread, OperateModes) {
    spread.setOperateMode(4);   // only stored
    EXPECT_EQ(spread.OperateMode(), 4);
    EXPECT_EQ(grid.OperationMode(), OpModeNormal);
    grid.setRow(3);
    grid.setCol(2);
    EXPECT_FALSE(grid.Lock());

    spread.setOperateMode(1);
    grid.setRow(3);
    grid.setCol(2);
    EXPECT_TRUE(grid.Lock());
    EXPECT_TRUE(grid.Protect());
    EXPECT_EQ(grid.OperationMode(), OpModeRow);

    spread.setOperateMode(2);
    grid.setRow(3);
    grid.setCol(2);
    EXPECT_FALSE(grid.Lock());
    EXPECT_EQ(grid.OperationMode(), OpModeNormal);
    EXPECT_TRUE(grid.EditModePermanent());
    EXPECT_TRUE(grid.EditModeReplace());

    spread.setOperateMode(4);
    EXPECT_EQ(grid.OperationMode(), OpModeNormal);
    EXPECT_EQ(spread.OperateMode(), 4);
}

// Builds a record set of text fields where record r, field f holds "r.f", except field 2 of record
// 1, which is null. For example, records(3, 4) ends with "2.3".
qv::ComPtr<qdb::Recordset> records(int rows, int fields) {
    auto set = qdb::NewRecordset();
    for (int f = 0; f < fields; ++f) set->AppendField(QStringLiteral("f%1").arg(f), qdb::FieldType::Text);
    for (int r = 0; r < rows; ++r) {
        set->AddNew();
        for (int f = 0; f < fields; ++f)
            set->SetValue(f, f == 2 && r == 1 ? qv::Variant::null()
                                              : qv::Variant(QStringLiteral("%1.%2").arg(r).arg(f)));
        set->Update();
    }
    return set;
}

// Clipped from row 5, three records over four fields fill rows 5 to 7 and columns 1 to 4, so the 2
// by 2 sheet grows to 7 rows and 4 columns. Cells outside that block keep their text, and the set
// is left at Eof.
TEST_F(Spread, ClipRecordSetGrowsTheSheetAndNeverRaisesChange) {
    spread.SetMaxColsAndRows(2, 2);
    spread.SetText(1, 1, QStringLiteral("kept"));
    int changes = 0;
    // Counts the wrapper's Change signals; loading a record set must raise none.
    QObject::connect(&spread, &clsSpread::Change, [&] { ++changes; });

    auto set = records(3, 4);
    spread.ClipRecordSet(set.get(), 5, 1);
    EXPECT_EQ(spread.MaxRows(), 7);
    EXPECT_EQ(spread.MaxCols(), 4);
    EXPECT_EQ(spread.GetText(5, 1), QStringLiteral("0.0"));
    // Row 6 holds record 1 and column 3 holds field 2, the null field, which reads back as empty
    // text.
    EXPECT_EQ(spread.GetText(6, 3), QString());   // a null field
    EXPECT_EQ(spread.GetText(7, 4), QStringLiteral("2.3"));
    EXPECT_EQ(spread.GetText(1, 1), QStringLiteral("kept"));
    EXPECT_TRUE(set->Eof());
    EXPECT_EQ(changes, 0);

    // A larger sheet is not cut down; an empty set changes nothing at all.
    spread.ClipRecordSet(records(1, 1).get(), 1, 2);
    // One record clipped at (1, 2) fits inside the sheet, so neither count shrinks.
    EXPECT_EQ(spread.MaxRows(), 7);
    EXPECT_EQ(spread.MaxCols(), 4);
    // A set with no records changes neither count even though it targets row 20, column 20.
    spread.ClipRecordSet(records(0, 3).get(), 20, 20);
    EXPECT_EQ(spread.MaxRows(), 7);
    EXPECT_EQ(spread.MaxCols(), 4);

    // A stored text with a TAB or line breaks stays whole in its cell, and
    // the fields and rows after it stay where they belong.
    auto memo = records(2, 3);
    // The first record's field 1 is rewritten with a TAB and a CR LF inside it. The checks of (1,
    // 3) and (2, 1) show these characters split no cells or rows.
    memo->MoveFirst();
    memo->SetValue(1, qv::Variant(QStringLiteral("左前轮\t异响\r\n刹车软")));
    memo->Update();
    spread.ClipRecordSet(memo.get(), 1, 1);
    EXPECT_EQ(spread.GetText(1, 2), QStringLiteral("左前轮\t异响\r\n刹车软"));
    EXPECT_EQ(spread.GetText(1, 3), QStringLiteral("0.2"));
    EXPECT_EQ(spread.GetText(2, 1), QStringLiteral("1.0"));
    EXPECT_TRUE(memo->Eof());

    set->Close();
    EXPECT_EQ(errorOf([&] { spread.ClipRecordSet(set.get(), 1, 1); }), 3704);   // closed: the record set's own error
}

// fill writes "rc" texts into every cell, header row 0 included, and puts Sum(A1:B1) in (4, 3). In
// the first case, 0 for the end row and column clears from (2, 1) to the last cell, and (4, 3)
// still holds a text because its formula recomputes from A1 and B1. With all set, the block (3, 3)
// does not limit the clearing and only the formulas flag decides whether (4, 3) is cleared.
TEST_F(Spread, ClearDataBlocks) {
    auto fill = [&] {
        spread.SetMaxColsAndRows(3, 4);
        for (int r = 0; r <= 4; ++r)
            for (int c = 1; c <= 3; ++c) spread.SetText(r, c, QStringLiteral("%1%2").arg(r).arg(c));
        spread.SetFormula(4, 3, QStringLiteral("Sum(A1:B1)"));
    };
    const struct {
        bool all;
        int row1, col1, row2, col2;
        bool formulas;
        const char* kept;   // cells (row col) that keep their text, besides the headers
    } cases[] = {
        {false, 2, 1, 0, 0, false, "11 12 13 43"},   // the formula cell recomputes
        {false, 2, 2, 3, 2, false, "11 12 13 21 23 31 33 41 42 43"},
        {true, 3, 3, 3, 3, false, "43"},
        {true, 0, 0, 0, 0, true, ""},
    };
    for (const auto& c : cases) {
        fill();
        // Block mode is switched off before each case, so the check after ClearData shows that it
        // leaves block mode off.
        grid.setBlockMode(false);
        spread.ClearData(c.all, c.row1, c.col1, c.row2, c.col2, c.formulas);
        const QStringList kept = QString::fromLatin1(c.kept).split(u' ', Qt::SkipEmptyParts);
        for (int r = 1; r <= 4; ++r)
            for (int col = 1; col <= 3; ++col) {
                const QString cell = QStringLiteral("%1%2").arg(r).arg(col);
                EXPECT_EQ(!spread.GetText(r, col).isEmpty(), kept.contains(cell))
                    << c.kept << " cell " << cell.toStdString();
            }
        EXPECT_EQ(spread.GetText(0, 2), QStringLiteral("02"));
        EXPECT_FALSE(grid.BlockMode());
        EXPECT_EQ(spread.MaxRows(), 4);
    }
}

// The wrapper re-emits the grid's LeaveCell with a SaveData flag. In the first run, the change on
// row 1 is not reported while staying in row 1. It is reported on the move to row 2, and not again
// on the move to row 3.
TEST_F(Spread, LeaveCellSaveDataSequence) {
    std::vector<bool> reported;
    bool vetoSave = false, cancel = false;
    QObject::connect(&spread, &clsSpread::LeaveCell, [&](int, int, int, int, bool& bCancel, bool& saveData) {
        reported.push_back(saveData);
        if (vetoSave) saveData = false;
        bCancel = cancel;
    });
    // Emits a grid LeaveCell from (column 1, row) to (column 1, newRow) and returns the cancel
    // flag as the grid sees it after the wrapper's listeners ran.
    auto leave = [&](int row, int newRow) {
        bool gridCancel = false;
        emit grid.LeaveCell(1, row, 1, newRow, gridCancel);
        return gridCancel;
    };

    emit grid.Change(1, 1);
    leave(1, 1);   // same row: not yet
    leave(1, 2);   // another row after a change
    leave(2, 3);   // no change since
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false}));

    // A listener that keeps SaveData false keeps the row marked changed.
    reported.clear();
    // Change takes the column first, so this marks row 3. The vetoed save on leaving row 3 keeps
    // the change pending, so leaving row 4 still reports true. Only after that save does leaving
    // row 5 report false.
    emit grid.Change(1, 3);
    vetoSave = true;
    leave(3, 4);
    vetoSave = false;
    leave(4, 5);
    leave(5, 6);
    EXPECT_EQ(reported, (std::vector<bool>{true, true, false}));

    cancel = true;
    EXPECT_TRUE(leave(6, 7));   // the cancel flag reaches the grid
}

// KeyDown hands listeners a copy of the key code: the listener zeroes its own copy, and the
// caller's key stays 13. LeaveRow's cancel flag comes back to the emitter. ComboSelChange passes
// column then row, giving 4 * 100 + 2 = 402.
TEST_F(Spread, EventsPassOnAndKeyDownIsACopy) {
    std::vector<int> seen;
    QObject::connect(&spread, &clsSpread::KeyDown, [&](int keyCode, int) {
        seen.push_back(keyCode);
        keyCode = 0;
    });
    QObject::connect(&spread, &clsSpread::LeaveRow,
                     [&](int, bool, bool, bool, int newRow, int, bool& bCancel) { bCancel = newRow == 9; });
    QObject::connect(&spread, &clsSpread::ComboSelChange, [&](int col, int row) { seen.push_back(col * 100 + row); });
    int key = 13;
    emit grid.KeyDown(key, 0);
    EXPECT_EQ(key, 13);
    bool cancel = false;
    emit grid.LeaveRow(3, false, true, true, 9, 0, cancel);
    EXPECT_TRUE(cancel);
    emit grid.ComboSelChange(4, 2);
    EXPECT_EQ(seen, (std::vector<int>{13, 402}));

    // A grid attached later is the only source.
    vaSpread other;
    // Attaching another grid stops forwarding from the first. Its ComboSelChange adds nothing, so
    // only 201 from the new grid is appended and the count stays at three.
    spread.Attach(&other);
    emit grid.ComboSelChange(1, 1);
    emit other.ComboSelChange(2, 1);
    EXPECT_EQ(seen.back(), 201);
    EXPECT_EQ(seen.size(), 3u);
}

// The grid is shown and focused so keystrokes go through the real editor. Mode 2 gives permanent,
// replacing edits, and GotoCell(1, 2) makes row 1, column 2 current.
TEST_F(Spread, TypedEditsReachTheWrapperOnceAndCancelKeepsTheCell) {
    QStringList log;
    bool cancel = false;
    QObject::connect(&spread, &clsSpread::Change,
                     [&](int col, int row) { log << QStringLiteral("Change %1 %2").arg(col).arg(row); });
    QObject::connect(&spread, &clsSpread::LeaveCell, [&](int, int row, int, int newRow, bool& bCancel, bool& save) {
        log << QStringLiteral("LeaveCell %1 %2 %3").arg(row).arg(newRow).arg(save);
        bCancel = cancel;
    });
    grid.resize(480, 300);
    grid.show();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    spread.setOperateMode(2);
    spread.GotoCell(1, 2);
    // The focused widget is looked up again before every key, so each key goes to whichever widget
    // holds focus at that moment.
    auto focus = [] { return QApplication::focusWidget(); };

    QTest::keyClicks(focus(), QStringLiteral("12"));
    // The cell being edited reads as its editor holds it, in totals and searches too.
    ASSERT_TRUE(grid.IsEditing());
    // While the editor is open, the total of column 2 over row 1 alone and the search already see
    // the typed 12.
    EXPECT_EQ(spread.GetSumByCol(2, 1, 1).toText(), QStringLiteral("12"));
    EXPECT_EQ(spread.FindInCol(2, qv::Variant(QStringLiteral("12"))), 1);
    QTest::keyClick(focus(), Qt::Key_Down);
    // Written from code, this text raises no Change, so leaving row 2 reports SaveData as 0.
    spread.SetText(2, 2, QStringLiteral("programmatic"));
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"Change 2 1", "LeaveCell 1 2 1", "LeaveCell 2 3 0"}));
    EXPECT_EQ(spread.GetText(1, 2), QStringLiteral("12"));

    // With cancel set, the move down is refused and the current row stays 3.
    cancel = true;
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(spread.NowRow(), 3);
}

// Column 2 holds "a01" at row 3 and "A01" at row 7, and a search for "A01" returns 7. A search
// text that is only a prefix or has a trailing space finds nothing, a number finds its text form,
// and a sheet with no rows gives -1.
TEST_F(Spread, FindInCol) {
    column(2, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a01"), QString(), QString(), QString(),
               QStringLiteral("A01")});
    EXPECT_EQ(spread.FindInCol(2, qv::Variant(QStringLiteral("A01"))), 7);
    EXPECT_EQ(spread.XFindInCol(2, qv::Variant(QStringLiteral("A01"))), 7);
    EXPECT_EQ(spread.FindInCol(2, qv::Variant(QStringLiteral("A0"))), -1);
    EXPECT_EQ(spread.FindInCol(2, qv::Variant(QStringLiteral("A01 "))), -1);
    spread.SetText(8, 2, QStringLiteral("12"));
    EXPECT_EQ(spread.FindInCol(2, qv::Variant(std::int32_t{12})), 8);
    spread.setMaxRows(0);
    EXPECT_EQ(spread.FindInCol(2, qv::Variant(QStringLiteral("A01"))), -1);
}

// With true the result is row 5, the first negative value, since "-0" in row 4 counts as zero.
// With false it is row 3, whose text reads as 3, after the zero and empty rows. An empty column
// gives -1.
TEST_F(Spread, FindCritInColSkipsZeroAndEmpty) {
    column(5, {QStringLiteral("0"), QString(), QStringLiteral("3元"), QStringLiteral("-0"), QStringLiteral("-2.5"),
               QStringLiteral("4")});
    EXPECT_EQ(spread.FindCritInCol(5, true), 5);
    EXPECT_EQ(spread.FindCritInCol(5, false), 3);
    EXPECT_EQ(spread.FindCritInCol(4, false), -1);
}

// Counts filled rows from row 1 down to the first cell that is empty after trimming spaces. For
// example, " " in row 3 stops the count at 2, and an empty row 1 gives 0.
TEST_F(Spread, EffectiveRows) {
    spread.SetMaxColsAndRows(2, 4);
    const struct {
        QStringList texts;
        int rows;
    } cases[] = {
        {{"A", "B", " ", "C"}, 2},
        {{"A", "B", "C", "D"}, 4},
        {{"", "B", "C", "D"}, 0},
        {{"A", "\t", "", ""}, 2},   // only spaces are trimmed
    };
    for (const auto& c : cases) {
        column(1, c.texts);
        EXPECT_EQ(spread.GetEffectMaxRows(1), c.rows) << c.texts.join(u'|').toStdString();
    }
    // With EffeCol 0 the refresh gives 2, the count column 1 holds after the last case. With
    // EffeCol 2 it counts column 2 and gets 1.
    spread.setEffeCol(0);
    spread.RefreshEffeMaxRow();
    EXPECT_EQ(spread.EffeMaxRow(), 2);
    column(2, {"x"});
    spread.setEffeCol(2);
    spread.RefreshEffeMaxRow();
    EXPECT_EQ(spread.EffeMaxRow(), 1);

    // 40000 rows go past the 16-bit range, and every row of column 1 is filled directly in the
    // model, so the count must reach the last row.
    spread.setMaxRows(40000);
    column(2, {});
    for (int row = 1; row <= 40000; row += 1) grid.model().setText(row, 1, QStringLiteral("x"));
    EXPECT_EQ(spread.GetEffectMaxRows(1), 40000);
}

// GetSumByCol(col, first row, last row) rounds each cell to four places before adding, so each
// 0.00005 adds nothing and "abc" adds 0. A first row after the last row gives an empty Currency.
TEST_F(Spread, SumByColRoundsEachCellToFourPlaces) {
    column(4, {QStringLiteral("0.00005"), QStringLiteral("0.00005"), QStringLiteral("0.00005"),
               QStringLiteral("12.5元"), QStringLiteral("abc"), QStringLiteral("-0.00015"),
               QStringLiteral("1.23456")});
    EXPECT_EQ(spread.GetSumByCol(4, 5, 3), qv::Currency());
    EXPECT_EQ(spread.GetSumByCol(4, 1, 3), qv::Currency());   // not 0.0002
    EXPECT_EQ(spread.GetSumByCol(4, 1, 7).toText(), QStringLiteral("13.7344"));   // 12.5 - 0.0002 + 1.2346
}

// GetProductByCols adds the row-by-row products of the two columns without binary drift: ten times
// 0.1 × 1 gives exactly 1.0. Rows 3 and 4 give 0.1 × 3.3 + (-0.7) × 1 = -0.37, and a reversed row
// range gives 0.
TEST_F(Spread, ProductByColsAddsExactly) {
    spread.setMaxRows(10);
    for (int row = 1; row <= 10; ++row) {
        spread.SetText(row, 1, QStringLiteral("0.1"));
        spread.SetText(row, 2, QStringLiteral("1"));
    }
    EXPECT_EQ(spread.GetProductByCols(1, 2, 1, 10), 1.0);   // binary addition gives 0.9999999999999999
    spread.SetText(3, 2, QStringLiteral("3.3元"));
    spread.SetText(4, 1, QStringLiteral("-0.7"));
    EXPECT_EQ(spread.GetProductByCols(1, 2, 3, 4), -0.37);
    EXPECT_EQ(spread.GetProductByCols(1, 2, 4, 3), 0.0);
}

// The pattern and each header are trimmed of spaces, and a column is hidden when its header ends
// with the pattern. Columns 2, 3 and 5 end with ".h"; "h" alone does not.
TEST_F(Spread, HideColsByHeaderEnding) {
    const QStringList headers{QStringLiteral("编号"), QStringLiteral("ID.h"), QStringLiteral(" 金额.h "),
                              QStringLiteral("h"), QStringLiteral("ChgFlag.h")};
    for (int c = 0; c < headers.size(); ++c) spread.SetText(0, c + 1, headers[c]);
    spread.HideColsBy(QStringLiteral(" .h "));
    EXPECT_EQ((std::vector<bool>{spread.ColHidden(1), spread.ColHidden(2), spread.ColHidden(3), spread.ColHidden(4),
                                 spread.ColHidden(5)}),
              (std::vector<bool>{false, true, true, false, true}));
    // A pattern of only spaces trims to empty, which every header ends with, so all five columns
    // are hidden.
    spread.HideColsBy(QStringLiteral("   "));
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(spread.ColHidden(c));
}

// Column 2 holds 1, 18, 3, 16, 5, 14, 7, 12, 9, 10, 11, 8. SortCol(2, 10, 2, 0) sorts rows 1 to 10
// numerically and descending, moving whole rows (row 1 now holds r2). Rows 11 and 12 and the
// header stay as they were.
TEST_F(Spread, SortColLeavesTheRowsAfterItsRange) {
    QStringList numbers, names;
    for (int i = 1; i <= 12; ++i) {
        numbers << QString::number(i % 2 ? i : 20 - i);
        names << QStringLiteral("r%1").arg(i);
    }
    column(2, numbers);
    column(1, names);
    spread.SortCol(2, 10, 2, 0);
    EXPECT_EQ(columnTexts(2), (QStringList{"18", "16", "14", "12", "10", "9", "7", "5", "3", "1", "11", "8"}));
    EXPECT_EQ(spread.GetText(1, 1), QStringLiteral("r2"));
    EXPECT_EQ(spread.GetText(12, 1), QStringLiteral("r12"));
    EXPECT_EQ(spread.GetText(0, 2), QString());

    // Ties keep their order: a second key of an earlier sort does not linger.
    spread.SetMaxColsAndRows(3, 4);
    column(1, {"a", "b", "c", "d"});
    column(2, {"1", "1", "2", "2"});
    column(3, {"9", "8", "7", "6"});
    // The third argument 1 sorts ascending, and the fourth names a second key column, 0 for none.
    // Sorting by column 2 alone keeps tied rows in order. Adding column 3 breaks the ties by its
    // values: b (8) before a (9), d (6) before c (7).
    spread.SortCol(1, 4, 1, 3);
    spread.SortCol(2, 4, 1, 0);
    EXPECT_EQ(columnTexts(1), (QStringList{"a", "b", "c", "d"}));
    spread.SortCol(2, 4, 1, 3);
    EXPECT_EQ(columnTexts(1), (QStringList{"b", "a", "d", "c"}));
}

// Writes a Sum formula over rows 1 to 10 of column 5 into (11, 5). The total of 1 to 10 is 55, and
// changing row 3 from 3 to 30 recomputes it to 82.
TEST_F(Spread, CompTotalKeepsTheSum) {
    QStringList values;
    for (int i = 1; i <= 10; ++i) values << QString::number(i);
    column(5, values);
    spread.CompTotal(11, 5, 1, 10, 5, 5);
    grid.setRow(11);
    grid.setCol(5);
    EXPECT_EQ(grid.Formula().compare(QStringLiteral("Sum(E1:E10)"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(spread.GetDouble(11, 5), 55.0);
    spread.SetText(3, 5, QStringLiteral("30"));
    EXPECT_EQ(spread.GetDouble(11, 5), 82.0);

    spread.SetFormula(12, 5, QStringLiteral("Avg(E1:E2)"));   // refused: nothing changes
    grid.setRow(12);
    EXPECT_EQ(grid.Formula(), QString());
}

// DeleteRow(0) changes nothing, and InsertRow(0, true) appends an empty row. InsertRow(n, false)
// inserts before row n and keeps the count, while InsertRow(n, true) grows it.
TEST_F(Spread, RowsInsertedAndDeleted) {
    spread.SetMaxColsAndRows(1, 3);
    column(1, {"a", "b", "c"});
    spread.DeleteRow(0);
    EXPECT_EQ(columnTexts(1), (QStringList{"a", "b", "c"}));
    spread.InsertRow(0, true);
    EXPECT_EQ(columnTexts(1), (QStringList{"a", "b", "c", ""}));
    spread.InsertRow(2, false);   // the count stays: the last row drops off
    EXPECT_EQ(columnTexts(1), (QStringList{"a", "", "b", "c"}));
    spread.InsertRow(1, true);
    EXPECT_EQ(columnTexts(1), (QStringList{"", "a", "", "b", "c"}));
    spread.DeleteRow(3);
    EXPECT_EQ(columnTexts(1), (QStringList{"", "a", "b", "c"}));
    // AddRow(false) only adds a row. AddRow(true) also moves the current cell to the new last row,
    // keeping the column.
    spread.AddRow(false);
    EXPECT_EQ(spread.MaxRows(), 5);
    spread.GotoCell(2, 1);
    spread.AddRow(true);
    EXPECT_EQ(spread.NowRow(), 6);
    EXPECT_EQ(spread.NowCol(), 1);
    // InsertCol(1, …) adds a new column 1 with that header and shifts data right, so "a" moves to
    // (2, 2). InsertCol(0, …) appends a last column.
    spread.InsertCol(1, QStringLiteral("序号"));
    spread.InsertCol(0, QStringLiteral("末列"));
    EXPECT_EQ(spread.MaxCols(), 3);
    EXPECT_EQ(spread.GetText(0, 1), QStringLiteral("序号"));
    EXPECT_EQ(spread.GetText(2, 2), QStringLiteral("a"));
    EXPECT_EQ(spread.GetText(0, 3), QStringLiteral("末列"));

    // A row beyond a 16-bit number is the row deleted, not another.
    spread.SetMaxColsAndRows(1, 40000);
    grid.model().setText(39999, 1, QStringLiteral("x"));
    grid.model().setText(40000, 1, QStringLiteral("y"));
    spread.DeleteRow(39999);
    EXPECT_EQ(spread.MaxRows(), 39999);
    EXPECT_EQ(spread.GetText(39999, 1), QStringLiteral("y"));
}

// Each width, including 0 and one with nine decimals, reads back as the same double. setMaxCols
// grows the sheet by one column per step, so every width lands on a new column.
TEST_F(Spread, ColumnWidthsRoundTripExactly) {
    const double widths[] = {8, 12.35, 0.1, 7.123456789, 33.33, 0};
    int col = 1;
    for (double width : widths) {
        spread.setMaxCols(col);
        spread.SetColWidth(col, width);
        EXPECT_EQ(spread.GetColWidth(col), width);
        ++col;
    }
    // Column -1 stands for every column, checked here on column 3.
    spread.SetColWidth(-1, 6.5);
    EXPECT_EQ(spread.GetColWidth(3), 6.5);
}

// ClipCopy puts a TAB between cells and a CR after every row, the last one too. It leaves neither
// block mode nor a selection behind.
TEST_F(Spread, BlockCopyAndPaste) {
    spread.SetMaxColsAndRows(2, 3);
    column(1, {"a", "c", "e"});
    column(2, {"b", "d", "f"});
    spread.ClipCopy(1, 1, 2, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\tb\rc\td\r"));
    EXPECT_FALSE(grid.BlockMode());
    EXPECT_FALSE(grid.hasSelection());

    // Pasting into (3, 3) to (4, 4) grows the sheet from 2 columns and 3 rows to 4 and 4 and
    // writes only that block.
    spread.ClipPaste(3, 3, 4, 4);
    EXPECT_EQ(spread.MaxRows(), 4);
    EXPECT_EQ(spread.MaxCols(), 4);
    EXPECT_EQ(columnTexts(3), (QStringList{"", "", "a", "c"}));
    EXPECT_EQ(columnTexts(4), (QStringList{"", "", "b", "d"}));
    EXPECT_EQ(spread.GetText(3, 1), QStringLiteral("e"));   // outside the block
    EXPECT_FALSE(grid.BlockMode());
}

// Column 1 becomes an edit column. The maximum length reaches (3, 1) but not (3, 2) in the float
// column, which keeps 255 and is current after the last call. SetEdit with "abc" raises error 13.
TEST_F(Spread, ConditionalTypeMembers) {
    spread.SetEdit(-1, 1, QStringLiteral("-1"));
    spread.SetCellType(-1, 2, CellTypeFloat);
    spread.SetMaxLengthForCell(3, 1, 200);
    spread.SetMaxLengthForCell(3, 2, 200);
    EXPECT_EQ(grid.TypeMaxEditLen(), 255);   // (3, 2) is current and kept its length
    grid.setCol(1);
    EXPECT_EQ(grid.TypeMaxEditLen(), 200);
    EXPECT_EQ(errorOf([&] { spread.SetEdit(1, 1, QStringLiteral("abc")); }), 13);

    // On a check box column, SetHAlign has no effect and reads back as left, and the check is
    // centred.
    spread.SetCheckBox(-1, 3, QString());
    spread.SetHAlign(-1, 3, HAlignRight);
    EXPECT_EQ(spread.GetHAlign(-1, 3), HAlignLeft);
    EXPECT_TRUE(grid.TypeCheckCenter());

    // A second SetCombBox with an empty list keeps the earlier list and only makes the box
    // editable.
    spread.SetCombBox(-1, 4, QStringLiteral("甲\t乙"), false);
    spread.SetCombBox(-1, 4, QString(), true);
    EXPECT_EQ(grid.TypeComboBoxList(), QStringLiteral("甲\t乙"));
    EXPECT_TRUE(grid.TypeComboBoxEditable());

    // The minimum and maximum reach only the integer column: the read before setCol(5) still shows
    // the default minimum, while column 5 reads -5 and 50.
    spread.SetCellType(-1, 5, CellTypeInteger);
    spread.SetMaxMinValueForIntegerCell(-1, 5, -5, 50);
    spread.SetMaxMinValueForIntegerCell(-1, 2, -5, 50);   // not a whole-number column
    EXPECT_EQ(grid.TypeNumberMin(), -99999999999.0);
    grid.setCol(5);
    EXPECT_EQ(grid.TypeNumberMin(), -5.0);
    EXPECT_EQ(grid.TypeNumberMax(), 50.0);
}

// Only the float column is converted: its "0", shown as "0.00", becomes empty, while "0" in column
// 1, left at its default type, stays.
TEST_F(Spread, ConvertZeroToEmptyOnlyInDecimalCells) {
    spread.SetCellType(-1, 2, CellTypeFloat);
    column(1, {"0", "5"});
    column(2, {"0", "5", ""});
    EXPECT_EQ(spread.GetText(1, 2), QStringLiteral("0.00"));
    spread.ConvertZeroToEmpty();
    EXPECT_EQ(columnTexts(1).mid(0, 2), (QStringList{"0", "5"}));
    EXPECT_EQ(columnTexts(2).mid(0, 3), (QStringList{"", "5.00", ""}));
}

// Row 5's first cell has back colour 0x00FFFF and row 6's has the default. HoldColor(5, 2, 6, 3)
// repaints cells of both rows from their row's first cell, so (5, 3) takes 0x00FFFF and (6, 2) and
// (6, 3) return to the default.
TEST_F(Spread, HoldColorRepaintsRowsFromTheirFirstCell) {
    spread.SetBackColor(5, 1, 0x00FFFF);
    spread.SetBackColor(5, 3, 0x0000FF);
    spread.SetBackColor(6, 2, 0x0000FF);
    spread.HoldColor(5, 2, 6, 3);
    const std::int32_t white = spread.GetBackColor(6, 1);
    EXPECT_EQ(spread.GetBackColor(5, 3), 0x00FFFF);
    EXPECT_EQ(spread.GetBackColor(6, 2), white);
    EXPECT_EQ(spread.GetBackColor(6, 3), white);

    // Once a focus back colour is set, HoldColor(6, 3, 5, 4) paints (5, 4) in it, while (5, 5)
    // takes row 5's first-cell colour.
    spread.setFocuBackColor(0xFF0000);
    spread.HoldColor(6, 3, 5, 4);
    EXPECT_EQ(spread.GetBackColor(5, 4), 0xFF0000);
    EXPECT_EQ(spread.GetBackColor(5, 5), 0x00FFFF);
}

// With 0, 0 as the last two arguments, SetBorder reaches the last cell (12, 5). SetNoBorder with
// 0, 0 clears only (3, 2) and leaves (4, 2) solid. Neither call leaves block mode on.
TEST_F(Spread, BordersOfABlockOrOneCell) {
    spread.SetBorder(3, 2, BorderLeft | BorderBottom, BorderStyleSolid, 0xFF, 0, 0);
    EXPECT_EQ(grid.model().style(12, 5).borders[EdgeLeft].style, BorderStyleSolid);
    EXPECT_EQ(grid.model().style(3, 2).borders[EdgeBottom].color, 0xFFu);
    EXPECT_EQ(grid.model().style(2, 2).borders[EdgeLeft].style, BorderStyleNone);
    spread.SetNoBorder(3, 2, 0, 0);
    EXPECT_NE(grid.model().style(3, 2).borders[EdgeLeft].style, BorderStyleSolid);
    EXPECT_EQ(grid.model().style(4, 2).borders[EdgeLeft].style, BorderStyleSolid);
    EXPECT_FALSE(grid.BlockMode());
}

// Font codes come before each part: the title font before the empty left part and the centred
// title, the explanation font before the right part, which is empty here.
TEST_F(Spread, PageHeaderFooterAndMargins) {
    spread.SetPageHeader(QStringLiteral("配件低库存报表"), QString(), QString(), QStringLiteral("黑体"), 14.25f,
                         QString(), QString(), QString(), QStringLiteral("宋体"), 9.75f);
    const QString title = QStringLiteral("/fn\"黑体\"/fz\"14.25\"/fb0/fi0/fu0/fk0");
    const QString explain = QStringLiteral("/fn\"宋体\"/fz\"9.75\"/fb0/fi0/fu0/fk0");
    EXPECT_EQ(grid.PrintHeader(), title + "/l" + title + "/c配件低库存报表" + explain + "/r/n/n");

    // The hook sets the page count that the header and footer texts quote, so both show a total of
    // 2.
    grid.setPageCountHook([](const vaSpread&) { return 2; });
    spread.SetPageHeader(QStringLiteral("T"), QString(), QString(), QStringLiteral("黑体"), 10, QString(), QString(),
                         QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f);
    EXPECT_TRUE(grid.PrintHeader().endsWith(explain + "/r第 /p 页 共 2 页/n"));
    // A footer without the total flag ends with the page number alone; with the flag, the total
    // follows after a comma.
    spread.SetPageFooter(QStringLiteral("2024-03-05"), QStringLiteral("张三"), QStringLiteral("Page"),
                         QStringLiteral("宋体"), 9.75f, false);
    EXPECT_EQ(grid.PrintFooter(), explain + "/l2024-03-05" + explain + "/c张三" + explain + "/r第 /p 页/n");
    spread.SetPageFooter(QString(), QString(), QStringLiteral("Page"), QStringLiteral("宋体"), 9.75f, true);
    EXPECT_TRUE(grid.PrintFooter().endsWith("/r第 /p 页,共 2 页/n"));

    // A 2 cm top margin is stored as 1133.856 twips, the offset the blank-border drawing adds. The
    // whole-centimetre getters read 1.5, 0.5 and 2.5 as 1, 0 and 2.
    spread.SetPageMargin(2, 1.5f, 0.5f, 2.5f);
    EXPECT_DOUBLE_EQ(grid.PrintMarginTop(), 1133.856);
    EXPECT_EQ((std::vector<int>{spread.TopMargin(), spread.BottomMargin(), spread.LeftMargin(), spread.RightMargin()}),
              (std::vector<int>{2, 1, 0, 2}));
}

// Each entry gives header, width, type and, optionally, decimals, minimum, maximum, two flags and
// alignment. The first entry, with width 0 and both flags set, leaves column 1 hidden and locked.
// Column 2 becomes a number column with 3 decimals, a maximum of 999 and right alignment, so "1.5"
// reads back as "1.500".
TEST_F(Spread, ColumnTableLaysTheGridOut) {
    LayColumns(spread, {
                           {QStringLiteral("ID.h"), 0, CellTypeEdit, -1, {}, {}, true, true},
                           {QStringLiteral("数量"), 9.5, CellTypeNumber, 3, QStringLiteral("0"),
                            QStringLiteral("999"), false, false, HAlignRight},
                           {QStringLiteral("日期"), 10, CellTypeDate},
                           {QStringLiteral("件数"), 6, CellTypeInteger, -1, QStringLiteral("1"), {}},
                       });
    EXPECT_EQ(spread.MaxCols(), 4);
    EXPECT_EQ(spread.GetText(0, 2), QStringLiteral("数量"));
    EXPECT_EQ(spread.GetColWidth(2), 9.5);
    EXPECT_EQ(spread.GetColWidth(1), 0.0);
    EXPECT_TRUE(spread.ColHidden(1));
    EXPECT_FALSE(spread.ColHidden(2));
    EXPECT_EQ(spread.GetCellType(-1, 2), CellTypeNumber);
    EXPECT_EQ(spread.GetHAlign(-1, 2), HAlignRight);
    EXPECT_EQ(grid.TypeNumberDecPlaces(), 3);
    EXPECT_EQ(grid.TypeNumberMax(), 999.0);
    EXPECT_FALSE(grid.Lock());
    spread.SetText(2, 2, QStringLiteral("1.5"));
    EXPECT_EQ(spread.GetText(2, 2), QStringLiteral("1.500"));
    // Making (5, 1) current reads column 1's lock. The date column gets fixed minimum and maximum
    // date texts, and the integer column gets the minimum 1 from its entry.
    grid.setRow(5);
    grid.setCol(1);
    EXPECT_TRUE(grid.Lock());
    EXPECT_EQ(spread.GetCellType(5, 3), CellTypeDate);
    EXPECT_EQ(grid.TypeDateMin(), QStringLiteral("01011990"));
    EXPECT_EQ(grid.TypeDateMax(), QStringLiteral("12319999"));
    grid.setCol(4);
    EXPECT_EQ(grid.TypeNumberMin(), 1.0);
}

} // namespace
