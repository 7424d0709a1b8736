#include "platform/com/ComObject.h"

#include <vector>

namespace qv {

std::uint32_t EventConnections::advise(IEventSink* sink) {
    if (!sink) return 0;
    const std::uint32_t cookie = m_next++;
    m_sinks.emplace(cookie, ComPtr<IEventSink>(sink));
    return cookie;
}

void EventConnections::unadvise(std::uint32_t cookie) {
    m_sinks.erase(cookie);
}

void EventConnections::raise(DispId id, Args& args) {
    // A handler may connect or disconnect sinks while the event travels;
    // walk a snapshot of the cookies and skip the ones gone meanwhile.
    std::vector<std::uint32_t> cookies;
    cookies.reserve(m_sinks.size());
    for (const auto& entry : m_sinks) cookies.push_back(entry.first);
    for (const std::uint32_t cookie : cookies) {
        const auto it = m_sinks.find(cookie);
        if (it == m_sinks.end()) continue;
        const ComPtr<IEventSink> sink = it->second;   // keeps it alive through the call
        sink->OnEvent(id, args);
    }
}

} // namespace qv
