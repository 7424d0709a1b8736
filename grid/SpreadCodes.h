#pragma once
// The codes and units of the spreadsheet grid (vaSpread and its model).
//
// Addressing: rows and columns count from 1; row 0 is the column-header
// row, column 0 the row-header column; -1 stands for every row or every
// column (every data row/column, headers not included).
//
// Cell types: 0 date ("yyyy-MM-dd", limits given as "MMDDYYYY"), 1 edit,
// 2 decimal number (decimal places), 3 whole number (minimum, maximum),
// 5 static text, 6 time (24-hour, "." between parts), 7 button, 8 combo
// box (items separated by TAB), 10 check box (text "1" or "0"), 13 number
// (decimal places, minimum, maximum). Other codes are kept and behave as
// edit cells. Number cells hold plain text with "." and no grouping.
//
// Horizontal alignment: 0 left, 1 right, 2 centre.
// Vertical alignment: 0 top, 1 bottom, 2 centre.
// Button caption position: 0 below the picture, 1 above, 2 left of it,
// 3 right of it (a button without picture centres its caption).
//
// Border sides (add them up): 1 left, 2 right, 4 top, 8 bottom, 16 the
// outline of the block only. Border styles: 0 none set (grid line), 1 solid,
// 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 no line at all on those sides
// (neither border nor grid line), 7 thick solid. Sides 0 clear the borders.
//
// Action codes: 0 make the current cell active, 1 bring the current cell
// into view, 2 select the block, 4 delete the current column, 5 delete the
// current row (block mode: rows Row..Row2), 6 insert a column before the
// current one, 7 insert a row before the current one (counts stay: what is
// pushed past the end is dropped; deleting leaves empty rows at the end),
// 12 clear the block's text, 13 print, 14 cancel the selection, 16 draw the
// border, 22 copy the block to the clipboard, 24 paste, 25 sort the block.
//
// Operation modes: 0 normal, 1 read-only, 2 whole-row selection (arrows move
// whole rows, nothing is edited); 3, 4 and 5 behave as 2.
// Sort order: 0 none, 1 ascending, 2 descending; sort by 0 rows, 1 columns.
// Enter action: 0 none, 1 up, 2 down, 3 left, 4 right, 5 next cell,
// 6 previous cell, 7 stay, 8 next row.
// Scroll bars: 0 none, 1 horizontal, 2 vertical, 3 both.
// Print kind: 0 all pages, 1 the block, 2 the current page, 3 pages from
// start to end. Orientation: 0 default (portrait), 1 portrait, 2 landscape.
//
// Units: column widths in character units (one unit is ColWidthUnitTwips
// twips on screen and on paper); row heights in points (20 twips each);
// print margins in twips; mouse positions of events in twips. Colours are
// 32-bit &HBBGGRR values (the top bit set names a system colour).

namespace grid {

enum CellType : int {
    CellTypeDate = 0,
    CellTypeEdit = 1,
    CellTypeFloat = 2,
    CellTypeInteger = 3,
    CellTypeStaticText = 5,
    CellTypeTime = 6,
    CellTypeButton = 7,
    CellTypeComboBox = 8,
    CellTypeCheckBox = 10,
    CellTypeNumber = 13,
};

enum HAlign : int { HAlignLeft = 0, HAlignRight = 1, HAlignCenter = 2 };
enum VAlign : int { VAlignTop = 0, VAlignBottom = 1, VAlignCenter = 2 };

enum BorderSide : int { BorderLeft = 1, BorderRight = 2, BorderTop = 4, BorderBottom = 8, BorderOutline = 16 };
enum BorderStyle : int {
    BorderStyleNone = 0,
    BorderStyleSolid = 1,
    BorderStyleDash = 2,
    BorderStyleDot = 3,
    BorderStyleDashDot = 4,
    BorderStyleDashDotDot = 5,
    BorderStyleBlank = 6,
    BorderStyleThick = 7,
};

enum Action : int {
    ActionActiveCell = 0,
    ActionGotoCell = 1,
    ActionSelectBlock = 2,
    ActionDeleteCol = 4,
    ActionDeleteRow = 5,
    ActionInsertCol = 6,
    ActionInsertRow = 7,
    ActionClearText = 12,
    ActionPrint = 13,
    ActionDeselectBlock = 14,
    ActionSetBorder = 16,
    ActionClipboardCopy = 22,
    ActionClipboardPaste = 24,
    ActionSort = 25,
};

enum OperationMode : int { OpModeNormal = 0, OpModeReadOnly = 1, OpModeRow = 2 };
enum SortOrder : int { SortOrderNone = 0, SortOrderAscending = 1, SortOrderDescending = 2 };
enum SortBy : int { SortByRow = 0, SortByCol = 1 };
enum EnterAction : int {
    EnterNone = 0, EnterUp = 1, EnterDown = 2, EnterLeft = 3, EnterRight = 4,
    EnterNext = 5, EnterPrevious = 6, EnterSame = 7, EnterNextRow = 8,
};
enum ScrollBars : int { ScrollBarsNone = 0, ScrollBarsHorizontal = 1, ScrollBarsVertical = 2, ScrollBarsBoth = 3 };
enum PrintType : int { PrintAll = 0, PrintBlock = 1, PrintCurrentPage = 2, PrintPageRange = 3 };
enum PrintOrientation : int { PrintOrientationDefault = 0, PrintOrientationPortrait = 1, PrintOrientationLandscape = 2 };

// One column-width unit, in twips (about 9.07 pixels): a little more than
// one Latin letter or digit of the 9-point sheet font (6 pixels, half a
// Chinese character). The widths the windows give were chosen to hold
// their texts in that font with the cell's padding: a date and time in 13
// units, an amount up to 99999.99 in 5.75, a 12-character document number
// in 9.5, a date in 8. This is the narrowest unit that holds them all; a
// narrower one cuts them short, a wider one makes every report wider than
// it was drawn.
inline constexpr int ColWidthUnitTwips = 136;
inline constexpr int TwipsPerPoint = 20;
inline constexpr double DefaultColWidth = 8.0;    // character units
inline constexpr double DefaultRowHeight = 12.0;  // points
inline constexpr double DefaultRowHeaderWidth = 5.0;

// Column width <-> twips.
constexpr double ColWidthToTwips(double width) { return width * ColWidthUnitTwips; }
constexpr double TwipsToColWidth(double twips) { return twips / ColWidthUnitTwips; }

} // namespace grid
