#include "common/EntryAmount.h"

#include "common/modCommon.h"
#include "controls/proxies/vkEntryProxy.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/value/NumberText.h"

namespace common {

bool AmountRefused(qv::ctl::vkEntryProxy& box) {
    const int keeps = box.Decimals();
    if (keeps < 0 || qv::DecimalsIn(box.Text()) <= keeps) return false;
    const qv::ui::RefusedField field{box.FieldName(), keeps, keeps == qv::DecimalsOf(qv::Amount::Sum)};
    // The box's own refusal: its title and icon, its words.
    modCommon::ShowMessage(qv::ui::RefusalText(qv::ui::EntryRefusal::Decimals, field), 64, QStringLiteral("警告"));
    box.FocusRefused();
    return true;
}

} // namespace common
