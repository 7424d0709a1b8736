#pragma once
// Routines the stock document windows share.

#include <QString>
#include <cstdint>

class clsSpread;
class frmBillDeta;
namespace grid {
class cTran;
}
namespace stock {
class clsBillTran;
}

// Bill lines per printed page; the bill detail window loads it from the
// system parameters (modCommon::GetPrintRows) before it prints.
extern std::int16_t gintPrintRows;

namespace modCircJob {

// The bill detail window's title, header labels, footer of the printed
// free fields, number and date, and for an audited bill its stamp and the
// four editing buttons disabled. The type is loaded already.
void ShowBillHead(const stock::clsBillTran& bill, const grid::cTran& tran, frmBillDeta& window);

// The part's id, code, name, producer, make, model and unit into a row of
// a bill line grid.
void FillPartRow(clsSpread& spread, std::int32_t partId, std::int32_t row);

// Printed grid rows of a bill of n lines at gintPrintRows lines a page:
// every page its lines and two rows more, one row more for a bill of more
// than one page. pageCount gets the pages; with 0 lines a page the result
// is 1 and pageCount is left alone. A bill of more than 32,767 lines
// prints all of them.
std::int32_t CountPrintRows(std::int32_t n, std::int32_t& pageCount);
// The same at perPage lines a page.
std::int32_t CountPrintRows(std::int32_t n, std::int32_t perPage, std::int32_t& pageCount);

// The ID of the depot marked default (strIsDefault '是'), its name into
// name; 0 with name unchanged when none is marked (or the depots cannot be
// read: the database object has shown why). Two marked: the first row.
std::int32_t GetDefaultDepot(QString& name);

// True when at least one depot exists (false when the query failed, after
// the database object's box).
bool HasDepot();

} // namespace modCircJob
