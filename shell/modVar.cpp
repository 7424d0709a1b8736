/*
 * Holds the shared query mode, zero until Main sets it from modCommon::GetQueryMode after login.
 */
#include "shell/modVar.h"

std::int16_t gintQueryMode = 0;
