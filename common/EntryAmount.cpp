#include "common/EntryAmount.h"

#include "common/modCommon.h"
#include "controls/proxies/vkEntryProxy.h"
#include "platform/value/NumberText.h"

namespace common {

std::optional<qv::ui::EntryRefusal> AmountRefusal(const QString& text, const qv::ui::RefusedField& field) {
    // No plus, no exponent, no separator: only what NotNumberAt takes of
    // a signed number of any decimals.
    if (qv::NotNumberAt(text, qv::NumberForm{-1, false, true}, true) >= 0) return qv::ui::EntryRefusal::Illegal;
    if (field.decimals >= 0 && qv::DecimalsIn(text) > field.decimals) return qv::ui::EntryRefusal::Decimals;
    return std::nullopt;
}

bool AmountRefused(qv::ctl::vkEntryProxy& box) {
    const int keeps = box.Decimals();
    if (keeps < 0) return false;
    const qv::ui::RefusedField field{box.FieldName(), keeps, keeps == qv::DecimalsOf(qv::Amount::Sum)};
    const std::optional<qv::ui::EntryRefusal> why = AmountRefusal(box.Text(), field);
    if (!why) return false;
    // The box's own refusal: its title and icon, its words.
    modCommon::ShowMessage(qv::ui::RefusalText(*why, field), 64, QStringLiteral("警告"));
    box.FocusRefused();
    return true;
}

} // namespace common
