#pragma once
// The small routines every part of the main program shares: the waiting
// cursor, value kinds, list filling and searching, clearing a window's
// input controls, code checks of the dictionaries, dates, colours, document
// numbers, pinyin initials and amounts in Chinese capitals.
//
// Unless a routine says otherwise it traps nothing: a failure (mostly a
// query the database object refused after its own box) reaches the caller
// as a thrown qv::ValueError.

#include "platform/db/Recordset.h"
#include "platform/value/Currency.h"
#include "platform/value/Variant.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qv::com {
class HostedControl;
}

namespace modMiniTools {

// ---- today ----
// Today's date as the program sees it: the system clock, unless a test has
// set a date with SetToday (std::nullopt goes back to the system clock).
QDate Today();
void SetToday(std::optional<QDate> date);

// ---- windows ----
// Brings forward the first open child of the main window whose tag (the
// "Tag" property) equals name; false when none has it. Dialogs and the main
// window itself never count.
bool ActivateChildByTag(const QString& name);
// Shows the window and puts it in front of the others as the active child
// with the keyboard focus inside it (FocusChild).
void ShowToFront(QWidget* window);
// Makes a child of the main window the active one and gives it the focus:
// the control it last focused (or focused on load), else its first input
// (platform/ui/FirstInput.h), else its first control in tab order. When the main window is not active at that moment (a modal
// question such as the depot chooser has just closed), it asks for the
// activation and gives the child the focus again once it has come, so the
// child active before the question does not take it back.
void FocusChild(QWidget* window);
void CenterForm(QWidget* window);
// Focus leaves the focused control backwards and comes back, so that its
// lost-focus and got-focus handling runs.
void RefocusByKeys();

// ---- waiting cursor ----
// Waits nest: only the outermost BeginWait saves the pointer and sets the
// hourglass, only its matching EndWait restores what was there before. An
// EndWait without a BeginWait does nothing.
void BeginWait();
void EndWait();
// How many BeginWait calls are open.
int WaitDepth();

// ---- values ----
// The value kind the database object's builders take for a variant type:
// 3 for numbers, 10 for Booleans, 1 for everything else.
std::int32_t FieldKindOfVarType(std::int32_t varType);
// "YYYY-MM-DD hh:mm:ss"; a text that is no date comes back unchanged.
qv::Variant FormatTimeStamp(const QString& dateTime);
// Last day of the month as "YYYY-MM-DD"; year or month 0 take today's.
// A month outside 1..12 gives day 31 unchecked, as it always did.
QString MonthEndDate(std::int32_t year, std::int32_t month);
// Colour of an index 1..8 (&HBBGGRR); black for any other.
std::int32_t ColorOfIndex(std::int32_t index);

// ---- tables ----
// Value of one column of the row with that ID; the empty text when there
// is no row (a Null value stays Null). Table and column are the caller's
// own names, never typed text.
qv::Variant GetFieldById(std::int32_t id, const QString& tableName, const QString& columnName);
// True when no row of the dictionary kind (1..10) holds the code (trimmed),
// other than the row ignoreId (0: none). Throws for a kind outside 1..10.
bool IsCodeFree(std::int32_t kind, const QString& code, std::int32_t ignoreId);
// Deletes the row with that ID; false when the statement failed.
bool DeleteById(const QString& tableName, std::int32_t id);
// A standalone copy, in memory, of the rows of rs that pass the filter (the
// empty text: all rows); rs keeps the filter it had. Reports its own
// failure and then returns none.
qv::ComPtr<qdb::Recordset> FilteredDictRecordSet(qdb::Recordset* rs, const QString& filter);

// ---- lists ----
// Appends one entry per row of "Select <textColumn>[,<idColumn>] From
// <tableName> ..." to a drop-down list (any control with AddItem, NewIndex
// and SetItemData), the id as the entry's number. The condition and order
// are the caller's own SQL pieces; values in them come as bound params.
void FillList(qv::com::HostedControl* list, const QString& tableName, const QString& textColumn,
              const QString& idColumn = QString(), const QString& condition = QString(),
              const QString& order = QString(), const std::vector<qv::Variant>& params = {});
// FillList over the entries in use only (records/EntryInUse.h), for the
// lists new documents and entries choose from: a retired entry is not
// offered. A record shown later that names a retired entry still shows it:
// IndexOfItemData adds that one entry to the list when it is asked for it.
void FillInUseList(qv::com::HostedControl* list, const QString& tableName, const QString& textColumn,
                   const QString& idColumn, const QString& condition = QString(), const QString& order = QString(),
                   const std::vector<qv::Variant>& params = {});
// Index of the first entry whose number is value; -1 when none. A list
// filled by FillInUseList gets the entry of that ID when it lacks it (a
// retired one a record names), and its index is given.
std::int32_t IndexOfItemData(qv::com::HostedControl* list, std::int32_t value);

// ---- forms ----
// The class name of a control on a window as the clearing rules know it:
// "vkEntry" for a placed vkEntry, "TextBox", "ComboBox", "Label" for the
// plain widgets.
QString TypeName(const QObject* control);
// Empties the window's input controls by their class names (text boxes,
// drop-down lists, date pickers, tagged labels, grids: every cell's text;
// resetGrids also cuts each grid back to one empty row); keepEnabled false
// also disables what it cleared.
void ClearControls(QWidget* window, bool resetGrids, bool keepEnabled);
// How a grid is emptied (every cell's text; resetGrids: cut back to one
// empty row) comes from the grid, which installs it when it is loaded:
// these routines stand below it. Without one a grid keeps its cells.
using GridClearer = std::function<void(QWidget* grid, bool resetGrids)>;
void SetGridClearer(GridClearer clearer);

// ---- document numbers ----
// Next number of prefix + today's year and month in column of table.
QString NewSerialNumber(const QString& prefix, const QString& numberColumn, const QString& tableName);
// Next stock document number of kind 1..7, dated by the depot's open month.
QString NewBillNumber(std::int32_t kind, std::int32_t depotId);
// The depot's open month (year and month) comes from the stock routines,
// which install their reader when they are loaded: these routines stand
// below them. Without one NewBillNumber throws.
using DepotMonthReader = std::function<void(std::int32_t depotId, std::int16_t& year, std::int16_t& month)>;
void SetDepotMonthReader(DepotMonthReader reader);

// ---- Chinese text ----
// Pinyin initials of each first-level GB 2312 character; other characters
// as the rules say. Empties its argument as it consumes it.
QString PinyinInitials(QString& text);
// Digits of value in base (capital letters); value ends as 0.
QString ToHexDigits(std::int16_t& value, std::int16_t& base);
// Integer quotient and remainder; a divisor of 0 shows "非法除数" and leaves both unchanged.
void DivMod(std::int16_t& dividend, std::int16_t& divisor, std::int16_t& quotient, std::int16_t& remainder);
// The amount in capital numerals (壹佰贰拾叁元肆角伍分整); fractions of a fen
// are cut; the empty text above 9,999,999,999.99. Throws qv::ValueError for a
// negative amount.
QString AmountInCapitals(qv::Currency amount);
// The same, a negative amount (a correction on a printed document) as "负"
// and the capitals of its size.
QString SignedAmountInCapitals(qv::Currency amount);
// A text file beside the program ("委托书.txt", "结算单.txt"), in UTF-8 or
// the Chinese code page; the empty text when there is none.
QString ReadProgramText(const QString& fileName);

} // namespace modMiniTools
