#pragma once

struct sqlite3;

namespace qdb {

// The file's rules (its triggers) stand aside for one step on a connection
// and are put back as they were before it, whatever the step does: read
// first, so that a connection whose rules were on has them on again.
class TriggersOff {
public:
    explicit TriggersOff(sqlite3* db);
    ~TriggersOff();
    TriggersOff(const TriggersOff&) = delete;
    TriggersOff& operator=(const TriggersOff&) = delete;

private:
    sqlite3* m_db;
    int m_before = 1;
};

} // namespace qdb
