/*
 * Defines the interface identifier that hosts ask a control object for.
 */
#include "platform/com/Control.h"

namespace qv {

const Guid IID_IControl = Guid::parse(u"{6B1C2A42-3F5E-4C8B-9A1D-2E7F0C4B5A61}");

} // namespace qv
