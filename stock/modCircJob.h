#pragma once
// Routines the stock document windows share.

#include <QString>
#include <cstdint>

namespace modCircJob {

// The ID of the depot marked default (strIsDefault '是'), its name into
// name; 0 with name unchanged when none is marked (or the depots cannot be
// read: the database object has shown why). Two marked: the first row.
std::int32_t GetDefaultDepot(QString& name);

} // namespace modCircJob
