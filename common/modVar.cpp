/*
 * Defines the three globals declared in modVar.h, with their start-up values.
 */
#include "common/modVar.h"

std::int16_t gintQueryMode = 0;
std::int16_t gintPreviewZoom = 8;
bool gblnValueToAccept = false;
