#pragma once
// The one transaction of a unit of work on the global database object,
// held for a scope: whatever leaves the scope without Commit (a refusal, a
// failed statement, an exception) rolls the bracket back. While one is open
// no other may begin: the database object's StartTrans would silently roll
// the open bracket back, so a second bracket is refused with an error.

#include "platform/value/ValueError.h"
#include "records/RecordSupport.h"

namespace stock {

class TransBracket {
public:
    TransBracket()
    {
        if (s_open) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数：已有一个事务在进行"));
        records::Db().StartTrans();
        s_open = true;
    }
    ~TransBracket()
    {
        // Closed before the rollback returns: the messages kept while the
        // bracket held the write lock are shown from within it.
        s_open = false;
        if (!m_done) {
            try {
                records::Db().CancelTrans();
            } catch (...) {
                // Nothing is left to undo when the connection is gone.
            }
        }
    }
    TransBracket(const TransBracket&) = delete;
    TransBracket& operator=(const TransBracket&) = delete;

    // False when the commit failed: the database object has rolled the
    // bracket back and told why in its one box.
    [[nodiscard]] bool Commit()
    {
        if (!records::CommitTrans()) return false;
        m_done = true;
        return true;
    }
    void Cancel()
    {
        m_done = true;
        records::Db().CancelTrans();
    }
    static bool IsOpen() { return s_open; }

private:
    bool m_done = false;
    static inline bool s_open = false;
};

} // namespace stock
