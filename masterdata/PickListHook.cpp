/*
 * Keeps one process-wide hook, created on first use, which SetPickHook swaps and AskPickHook
 * consults.
 */
#include "masterdata/PickListHook.h"

namespace masterdata {

namespace {
PickHook& installed() {
    static PickHook hook;
    return hook;
}
} // namespace

PickHook SetPickHook(PickHook hook) {
    // Moved out first so the old hook is returned.
    PickHook previous = std::move(installed());
    installed() = std::move(hook);
    return previous;
}

std::optional<PickAnswer> AskPickHook(const PickCall& call) {
    if (!installed()) return std::nullopt;
    return installed()(call);
}

} // namespace masterdata
