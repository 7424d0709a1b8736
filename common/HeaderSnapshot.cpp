/*
 * Keeps three parallel lists, one entry per watched input in Watch order: a reader, a keeper, and
 * the value Take last read. Comparing each reader's current value with its taken value is how
 * unsaved header edits are found. Take must run once before Changed, ChangedTexts or
 * ShowUnderTyped report anything, because each one gives nothing while the taken list and the
 * readers differ in count.
 */
#include "common/HeaderSnapshot.h"

#include <QDate>
#include <QDateTime>

namespace modCommon {

void HeaderSnapshot::Take() {
    m_taken.clear();
    for (const auto& read : m_readers) m_taken.push_back(read());
}

bool HeaderSnapshot::Changed() const {
    if (m_taken.size() != m_readers.size()) return false;
    for (std::size_t i = 0; i < m_readers.size(); ++i)
        if (m_readers[i]() != m_taken[i]) return true;
    return false;
}

QStringList HeaderSnapshot::ChangedTexts() const {
    QStringList texts;
    if (m_taken.size() != m_readers.size()) return texts;
    for (std::size_t i = 0; i < m_readers.size(); ++i) {
        const QVariant now = m_readers[i]();
        if (now == m_taken[i]) continue;
        QString shown;
        // A list input reads as {index, text}, so its shown text is element 1.
        if (now.typeId() == QMetaType::QVariantList) shown = now.toList().value(1).toString();
        else if (now.typeId() == QMetaType::QDate) shown = now.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        else if (now.typeId() == QMetaType::QDateTime) shown = now.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        else shown = now.toString();
        texts << QStringLiteral("“") + shown + QStringLiteral("”");
    }
    return texts;
}

void HeaderSnapshot::ShowUnderTyped(const std::function<void()>& load) {
    std::vector<std::function<void()>> typed;
    if (m_taken.size() == m_readers.size())
        for (std::size_t i = 0; i < m_readers.size(); ++i)
            if (m_readers[i]() != m_taken[i]) typed.push_back(m_keepers[i]());
    load();
    // Take comes before the put-backs, so the loaded values count as saved and the typed ones
    // report as changed.
    Take();
    for (const auto& putBack : typed) putBack();
}

} // namespace modCommon
