/*
 * Holds the ID and the trimmed text of the entry a clerk picked. At save it chooses an ID by
 * matching the shown text first against a list's selection, then against this pick, and otherwise
 * falls back to stored.
 */
#include "common/PickedEntry.h"

#include "controls/proxies/Controls.h"

namespace common {

void PickedEntry::Pick(std::int32_t id, const QString& text) {
    m_id = id;
    m_text = text.trimmed();
}

void PickedEntry::Clear() {
    m_id = 0;
    m_text.clear();
}

std::int32_t PickedEntry::IdFor(const QString& text, std::int32_t stored, qv::ctl::uComboBoxProxy* list) const {
    const QString shown = text.trimmed();
    if (list && !shown.isEmpty()) {
        const int index = list->ListIndex();
        if (index >= 0 && list->List(index).trimmed() == shown && list->ItemData(index) > 0) return list->ItemData(index);
    }
    // After Pick(12, "Red"), the text " Red " gives 12, while "Blue" or a blank gives stored.
    if (m_id > 0 && !shown.isEmpty() && shown == m_text) return m_id;
    return stored;
}

} // namespace common
