#pragma once
// Two values a column held when read and holds as stored now, compared as
// a save over a row compares them: the same text, or the same number
// (another query may hand a number back in another numeric type); a Null
// and an empty text alike.

#include "platform/value/Variant.h"

namespace records {

bool SameValue(const qv::Variant& a, const qv::Variant& b);

} // namespace records
