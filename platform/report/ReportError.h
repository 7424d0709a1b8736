#pragma once
// A failure of the report run time: its number and a description that
// names what failed (the band, control, field or file), so a caller's
// message can show it as it stands.

#include "platform/value/ValueError.h"

namespace qrep {

class ReportError : public qv::ValueError {
public:
    using qv::ValueError::ValueError;
};

inline constexpr int ErrInvalidLayout = 5;      // a declaration the run time cannot draw
inline constexpr int ErrNotFound = 9;           // no band or control of that name or position
inline constexpr int ErrFileNotFound = 53;      // a picture file is missing or unreadable
inline constexpr int ErrNoDataSource = 91;      // text fields bound, but no data source set
inline constexpr int ErrPaperTooSmall = 173;    // layout and margins do not fit the printable page
inline constexpr int ErrNoSuchProperty = 438;   // a caption set on a control that has none
inline constexpr int ErrPrinter = 482;          // the print job could not be drawn on
inline constexpr int ErrNoSuchField = 3265;     // a bound field the data source does not have

// Job kinds of the error event.
inline constexpr int JobPreview = 0;
inline constexpr int JobPrint = 1;

} // namespace qrep
