#include "common/HeaderSnapshot.h"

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

void HeaderSnapshot::ShowUnderTyped(const std::function<void()>& load) {
    std::vector<std::function<void()>> typed;
    if (m_taken.size() == m_readers.size())
        for (std::size_t i = 0; i < m_readers.size(); ++i)
            if (m_readers[i]() != m_taken[i]) typed.push_back(m_keepers[i]());
    load();
    Take();
    for (const auto& putBack : typed) putBack();
}

} // namespace modCommon
