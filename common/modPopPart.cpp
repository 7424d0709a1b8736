#include "common/modPopPart.h"

#include "platform/ui/LookupFocus.h"
#include "platform/value/OneLine.h"

namespace modPopPart {

namespace {
PartFinder& installed() {
    static PartFinder finder;
    return finder;
}
} // namespace

PartFinder SetPartFinder(PartFinder finder) {
    PartFinder previous = std::move(installed());
    installed() = std::move(finder);
    return previous;
}

std::int32_t PickPart(const QString& startText, QString& partName, std::int32_t scheme, std::int32_t depotId,
                      bool showModal) {
    if (!installed()) return 0;
    // A code typed or pasted (in a bill's line, say) is looked for composed,
    // the one spelling codes are stored in.
    const PartChoice choice = installed()(qv::Composed(startText), scheme, depotId, showModal);
    qv::ui::LookupEnded(choice.selected);
    if (!choice.selected) return 0;
    partName = choice.name;
    return choice.id;
}

} // namespace modPopPart
