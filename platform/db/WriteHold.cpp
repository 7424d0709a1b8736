#include "platform/db/WriteHold.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace qdb {

namespace {

// A connection belongs to one thread, and so do its hold and the messages
// kept under it. The state lives only while a write is held or a message
// kept: a connection closed as its thread ends (after the thread's other
// objects) finds it, or none, never one already destroyed.
struct State {
    std::vector<const Connection*> holders;
    std::deque<std::function<void()>> kept;
    bool telling = false;
};
thread_local State* state = nullptr;
thread_local int watched = 0;

State& Held() {
    if (!state) state = new State;
    return *state;
}

void DropWhenIdle() {
    if (state && state->holders.empty() && state->kept.empty() && !state->telling) {
        delete state;
        state = nullptr;
    }
}

// Asked of the engine: a bracket it has rolled back itself (a full disk,
// say) holds nothing, whether or not the connection has seen it.
bool Holding() {
    return state && std::any_of(state->holders.begin(), state->holders.end(),
                                [](const Connection* c) { return c->InTransaction(); });
}

// Shows the messages kept, oldest first, while no write is held. A message
// kept while one of them stands (a write begun and ended from its event
// loop) waits its turn in this loop.
void TellKept() {
    if (!state || state->telling) return;
    state->telling = true;
    while (!state->kept.empty() && !Holding()) {
        const auto tell = std::move(state->kept.front());
        state->kept.pop_front();
        try {
            tell();
        } catch (...) {
            // A message that cannot be shown is not the write's failure.
        }
    }
    state->telling = false;
    DropWhenIdle();
}

} // namespace

bool WriteHeld() { return watched == 0 && Holding(); }

bool TellAfterWrite(std::function<void()> tell) {
    if (!WriteHeld()) {
        TellKept();
        return false;
    }
    state->kept.push_back(std::move(tell));
    return true;
}

TellDuringWatchedWrite::TellDuringWatchedWrite() { ++watched; }

TellDuringWatchedWrite::~TellDuringWatchedWrite() {
    --watched;
    TellKept();
}

void WriteHoldBegins(const Connection& connection) {
    auto& holders = Held().holders;
    if (std::find(holders.begin(), holders.end(), &connection) == holders.end()) holders.push_back(&connection);
}

void WriteHoldEnds(const Connection& connection) {
    if (!state) return;
    std::erase(state->holders, &connection);
    TellKept();
    DropWhenIdle();
}

} // namespace qdb
