#pragma once
// The stock data layer: stock rows (tb_Part_StorStru), the monthly ledger
// (tb_Part_IOS) and each depot's open accounting month, the posting of
// audited bills into them, the parts of repair orders and the sales
// settlement that bills make, the month-end carry-over and the stock-take's
// ledger operations. No state of its own; every value reaches SQL as a
// bound parameter.
//
// Routines that trap their own errors show the module's report (style 16,
// "位置: mCircSql." + routine, "SQL: " + the statement's text form) and
// return their failure value; the others let a failure reach the caller as
// a thrown qv::ValueError.
//
// Money is qv::Currency; a computed amount is stored rounded half to even
// at four decimals. Posting takes whole quantities (IsWholeQuantity), and a
// fraction only on the stock-take line that counts a book an older file
// kept with a fraction back to whole pieces.

#include "platform/db/Recordset.h"
#include "platform/value/Currency.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>

namespace modCircSQL {

using qv::Currency;

// ---- stock rows, ledger, period ----

// The depot's open accounting year and month into year and month, and the
// text "2024年 5 月". A depot whose open year is still 0 or empty is given
// today's year and month first (written to its row). A depot without a row
// gives the empty text and leaves year and month as they were.
QString GetDepotCurrMonth(std::int32_t depotId, std::int16_t& year, std::int16_t& month);
// The same, and the open month kept in depot as the depot's row as read (a
// posting or month-end over it finds a month moved on meanwhile); depot is
// emptied when the depot has no row.
QString TakeDepotCurrMonth(std::int32_t depotId, std::int16_t& year, std::int16_t& month, records::RowAsRead& depot);

// The stock row of the part in the depot for a bill line of the type: true
// when exactly one row was read (price from the type's price column). No
// row: usable true, price the dictionary price, false, the rest unchanged.
bool GetPartStorForTran(std::int32_t depotId, std::int32_t tranType, std::int32_t partId, bool& usable,
                        QString& shelf, double& quanLeft, Currency& price, Currency& cost, double& maxStor,
                        double& minStor);
// True when the part has a stock row in the depot (its values written out).
bool GetPartStor(std::int32_t depotId, std::int32_t partId, double& quanLeft, QString& shelf, Currency& priceIn,
                 Currency& priceOut, Currency& priceSale, Currency& cost);
// Quantity on hand as a whole number (half to even); -1 unless exactly one
// stock row exists.
std::int32_t GetQuanLeft(std::int32_t partId, std::int32_t depotId);
// ID of the stock row; 0 when none; -1 after its report.
std::int32_t IsHaveStruStore(std::int32_t partId, std::int32_t depotId);
// The part id of the ledger row of that month; 0 when none; -1 after its report.
std::int32_t IsHaveIOS(std::int32_t depotId, std::int32_t partId, std::int16_t year, std::int16_t month);
// curPricCost of the stock row; 0 after the message when there is none.
double GetCostPrice(std::int32_t depotId, std::int32_t partId);
// The system parameter blnNewPrice.
bool IsNewPrice();
// Moving average cost of a receipt line over the receipts of the month:
// (sum + curAmouIn) / (quantity + dblQuanIn), or sum / quantity without a
// ledger row, the month's audited returns from repair orders left out (they
// came back at the cost they went out at, which is no price paid). A
// reversal that leaves the month no piece received takes the line's own
// price; a line of no piece there is error 11.
Currency CalcCostPrice(Currency lineSum, double quantity, std::int32_t partId, std::int16_t year,
                       std::int16_t month, std::int32_t depotId);
// Out and sale price from the depot's two mark-up rates; unchanged without a depot row.
void CalcOutPrice(Currency cost, std::int32_t depotId, Currency& priceOut, Currency& priceSale);

// The cost at which a part went out to a repair order from the depot: the
// cost price of its last audited repair-issue line; false when it has none.
bool IssueCost(std::int32_t orderId, std::int32_t partId, std::int32_t depotId, Currency& cost);

// ---- the pieces a posting moves ----

// Posting moves pieces and their money together: a quantity that posts (a
// stock bill line's 数量, a stock-take count) is a whole number of pieces.
// A fraction is refused in the cell it is typed into (QuantityDecimals are
// the decimals such a cell keeps) and again by the audit, whoever wrote the
// line; otherwise the line's amount would move with pieces rounded away.
inline constexpr int QuantityDecimals = 0;
bool IsWholeQuantity(double quantity);
// Whether the part's book in the depot (its stock row), moved by `moved`
// pieces, comes out whole and not below none: a stock-take line of a
// fraction counts a book an older file kept with one back to whole pieces.
// False without a stock row. Errors reach the caller.
bool LeavesBookWhole(std::int32_t depotId, std::int32_t partId, double moved);

// ---- posting (inside the audit's transaction) ----

// The posting direction of a return from a repair order: into stock like a
// receipt, but at the value with which the part went out, no price paid:
// its prices stay as they are.
inline constexpr std::int16_t DirectionReturn = 3;
// The posting direction of a stock-take surplus: into stock; a line at the
// part's own cost as a return, at another price as a receipt.
inline constexpr std::int16_t DirectionSurplus = 4;

// Stamps the header with the posting period; true when a row changed.
bool UpdateBillNowMont(std::int32_t billId, std::int16_t year, std::int16_t month, const QString& tableName);
// Posts the lines to the depot's stock rows: direction 1 into stock,
// DirectionReturn back into it, DirectionSurplus found in it, any other out
// of it. False after a report
// or a failed statement.
bool UpdateStruStore(std::int16_t direction, std::int32_t depotId, std::int16_t year, std::int16_t month,
                     qdb::Recordset* lines);
// Posts the lines to the depot's ledger of the month: direction 1 (and
// DirectionReturn, DirectionSurplus) into stock, any other out of it. A line taking the last
// pieces out takes the value left; named its line table, its line's cost and
// its bill's cost total are written to that value.
bool UpdateIOS(std::int32_t depotId, std::int16_t year, std::int16_t month, std::int16_t direction,
               qdb::Recordset* lines, const QString& lineTable = QString());

// ---- the value on hand ----

// What a depot holds of a part in a month: the pieces of its stock row and
// their value, the month's closing value in the ledger (the pieces at the
// row's cost, to the cent, where the ledger does not hold those pieces);
// found false without a stock row. Errors reach the caller.
struct Holding {
    bool found = false;
    double pieces = 0;
    Currency value;
};
Holding Held(std::int32_t depotId, std::int32_t partId, std::int16_t year, std::int16_t month);

// After a movement that is no purchase (an issue, a sale, a loss, a
// transfer either way, a return, a reversal) the cost of each part of the
// lines is the value on hand over the pieces on hand, so that the value
// goes with the pieces; unchanged where none is left or the ledger does not
// hold the stock row's pieces. `reversals` follows only the lines taking
// pieces back (a negative quantity or amount) and sets the out and sale
// prices from the new cost as a receipt does. False after a report.
bool FollowValue(std::int32_t depotId, std::int16_t year, std::int16_t month, qdb::Recordset* lines,
                 bool reversals = false);

// What q pieces of a part returned from a repair order bring back into the
// depot: their share of the value that went out to the order (the issue
// lines' value, the last pieces' value where a line kept it) and has not
// come back yet (the audited returns, and `backPieces`, `backValue` of the
// lines before in the same bill); all of it with the last pieces. False
// when nothing of the part went out to the order from the depot.
bool ReturnValue(std::int32_t orderId, std::int32_t partId, std::int32_t depotId, double q, double backPieces,
                 Currency backValue, Currency& value);

// ---- repair-order parts and sales settlement ----

// Applies the lines to the order's parts: direction 1 a return, any other
// an issue. A return takes its pieces off at the price the order was
// charged for them (the order's amount over its quantity), not at the
// return line's cost. False after a refusal or a report.
bool UpdateWorkPart(std::int32_t orderId, std::int16_t direction, qdb::Recordset* lines);
// ID of the order's row of the part (its dblAmount into quantity); 0 when
// none; -1 after its report.
std::int32_t IsHaveThisPart(std::int32_t partId, std::int32_t orderId, double& quantity);
// One 销售结算 settlement for the sales issue bill; true when it was saved.
bool AddSaleSett(std::int32_t billId);

// ---- month-end and stock-take ----

// Carries the depot's ledger rows of the old month into the new month and
// moves the depot's open month, in one transaction with the progress window.
// The new rows open with the old closing quantity and stock value.
// depotAsRead: the depot's open month as the window read it; moved on
// since (a month-end elsewhere), nothing is carried and the result is
// false, with nothing said (depotAsRead tells the clash).
bool CirculateMonth(std::int32_t depotId, std::int16_t oldYear, std::int16_t oldMonth, std::int16_t newYear,
                    std::int16_t newMonth, records::RowAsRead* depotAsRead = nullptr);
// The stock-take list: twelve columns (ledger id, part id, shelf, code,
// name, producer, make, model, book quantity, counted quantity, '', unit);
// order 0 by shelf, 1 by code, 2 by name. None when the query fails.
// CheckListStatement is its statement, for a sheet that reads it a block
// at a time.
records::Statement CheckListStatement(std::int32_t depotId, std::int16_t year, std::int16_t month,
                                      std::int16_t order, bool onlyPositive);
qv::ComPtr<qdb::Recordset> GetCheckList(std::int32_t depotId, std::int16_t year, std::int16_t month,
                                        std::int16_t order, bool onlyPositive);
// A counted quantity as the stock-take keeps it: whole pieces from 0 to
// CountMax, as the bills' 数量 takes a quantity (the count becomes one).
inline constexpr int CountDecimals = 0;
inline constexpr double CountMax = 9999999;
bool CountFits(double quantity);
// Whether a count of the depot's ledger rows of the month holds a fraction
// of a piece (an older file's). Errors reach the caller.
bool HasFractionalCount(std::int32_t depotId, std::int16_t year, std::int16_t month);
// Stores a counted quantity on a ledger row; true when a row changed.
// A count that does not fit is refused: false, nothing written.
bool UpdateQuanFact(std::int32_t iosId, double quantity);
// A line's amount: quantity × price rounded once to the cent, as a bill
// shows it; a bill's totals are the sums of these.
Currency LineAmount(double price, double quantity);
// The same rule inside a statement, over two column expressions: a report
// that sums lines adds what the bills and the ledger add.
QString LineAmountSql(const QString& price, const QString& quantity);
// The cost value of an issue or transfer line inside a statement, its
// columns named after `alias` ("x1."): the value its posting kept (the last
// pieces out of a depot), else its cost times its count to the cent.
QString LineCostSql(const QString& alias);
// A stock-take line's amount: price × quantity at four decimals (half to
// even), as the line stores it and its bill's total adds it.
Currency CheckLineSum(Currency price, double quantity);
// A stock-take bill (surplus 4, loss 5) is priced at the average cost and
// keeps each line's amount at four decimals; every other bill counts a
// line to the cent. BillLineAmount is the line's amount by its bill's type:
// what the line stores, the window shows and the bill's totals add.
bool AmountsAtFourDecimals(std::int32_t tranType);
Currency BillLineAmount(std::int32_t tranType, double price, double quantity);
// The book quantity of each of the depot's ledger rows of the month, by
// ledger row id, as stored now.
QHash<std::int32_t, double> GetCheckBooks(std::int32_t depotId, std::int16_t year, std::int16_t month);
// Inserts a stock-take line (copied from the part dictionary) into the
// line table, at its CheckLineSum; true when a line was inserted. A shelf
// given goes on the line: posting writes a line's shelf onto the stock row.
bool AddBillDeta(std::int32_t lineNo, std::int32_t billId, std::int32_t partId, double quantity, Currency price,
                 Currency costPrice, const QString& lineTable, const QString& shelf = QString());

// ---- shared with the bill SQL ----

// The table name when it is one of the six bill tables (any case); error 5
// otherwise, so that no other text becomes part of a statement.
QString BillTable(const QString& tableName);
// A statement with ? for every value and its text form with the values
// written in (quoted texts), for the "SQL: " line of a report.
records::Statement BoundStatement(const QString& sql, qdb::Params params);
// A column read as a number: Null counts as 0, a text by its leading number.
double Number(const qv::Variant& value);
// A quantity at four decimals (half to even), for comparisons and stored remainders.
double Round4(double quantity);

} // namespace modCircSQL
