#pragma once
// Program globals that the record globals (records/modGlobals.h)
// do not hold. One instance each for the whole run; nothing is saved.

#include <cstdint>

// The part query mode, read once at start-up: 0 look parts up by part
// code, any other value by pinyin initials.
extern std::int16_t gintQueryMode;

// The zoom entry of the print preview last chosen in page set-up (0 to 13);
// the preview sets it back to 8 ("页高") whenever it opens.
extern std::int16_t gintPreviewZoom;

// Raised by the estimate window once it has filled the reception window
// with an estimate; the reception window lowers it when it writes the
// estimate's parts after the order's first good save, starts a new order
// or closes.
extern bool gblnValueToAccept;
