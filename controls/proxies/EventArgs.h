#pragma once
// Reading the arguments of a control's event: a missing argument reads 0,
// as a handler with fewer parameters than the event sees it.

#include "platform/com/Dispatch.h"

#include <cstddef>

namespace qv::ctl {

inline int IntArg(const Args& args, std::size_t n) { return n < args.size() ? int(args[n].toInteger()) : 0; }
inline float SingleArg(const Args& args, std::size_t n) { return n < args.size() ? args[n].toSingle() : 0.0f; }

} // namespace qv::ctl
