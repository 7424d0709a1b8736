#pragma once
// Routines the stock document windows share.

#include <QString>
#include <cstdint>

// Bill lines per printed page; the bill detail window loads it from the
// system parameters (modCommon::GetPrintRows) before it prints.
extern std::int16_t gintPrintRows;

namespace modCircJob {

// Printed grid rows of a bill of n lines at gintPrintRows lines a page:
// every page its lines and two rows more, one row more for a bill of more
// than one page. pageCount gets the pages; with 0 lines a page the result
// is 1 and pageCount is left alone. The sums are 16-bit, as printed pages
// count them: an overflow is error 6.
std::int32_t CountPrintRows(std::int16_t n, std::int32_t& pageCount);

// The ID of the depot marked default (strIsDefault '是'), its name into
// name; 0 with name unchanged when none is marked (or the depots cannot be
// read: the database object has shown why). Two marked: the first row.
std::int32_t GetDefaultDepot(QString& name);

// True when at least one depot exists (false when the query failed, after
// the database object's box).
bool HasDepot();

} // namespace modCircJob
