#pragma once
// Everything a command works an order's money out from, as the window read
// it: the order's row, its labour lines, parts, other costs and workers'
// hours, and the further rows the window names (the settlement type's
// rates, the customer type's discounts, the pricing mode). The settlement,
// its correction, a receipt and the hand-over compare it with what is
// stored inside their own bracket, the write lock held: moved on elsewhere
// (hours added by a rework, a part issued, a rate changed), the command
// stores nothing, says so in one box, and the window shows the order as
// stored.
//
// A window takes it before it reads what it computes from, so that a
// change landing between the two is always seen as one.
//
// A command takes the order again inside its own bracket, after its write,
// so that what it stored is the order as read from then on. When that
// bracket is rolled back instead (a full disk at the commit), the order is
// as it was before the command: the next compare finds the rows it held
// before and takes them as read again, so the same command goes through
// once the fault has gone and no change elsewhere is claimed.

#include "platform/value/Variant.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace records {

class OrderAsRead {
public:
    // A further input: a name the clerk knows it by ("结算类型"), and the
    // statement that reads its rows.
    struct Source {
        QString what;
        QString sql;
        std::vector<qv::Variant> params;
    };

    // Reads the order's rows and the further sources now. False when any
    // cannot be read (the database object has shown why); then nothing is held.
    bool Take(std::int32_t orderId, std::vector<Source> more = {});
    // A further source read again, or in place of the one of its name
    // (another settlement type chosen): before the window reads it itself.
    bool Renew(Source source);
    void Clear() { *this = OrderAsRead(); }
    bool Holds() const { return m_orderId > 0; }
    std::int32_t OrderId() const { return m_orderId; }

    // Everything read again and compared: true when it is all as read (or
    // nothing is held). False also when it cannot be read: Failed().
    bool Unchanged();
    bool Failed() const { return m_failed; }
    // After a change: what moved, in the clerk's words.
    QString ChangeText() const;
    // Says the change in one box: nothing was stored, the window shows the
    // order as stored.
    void SayChanged() const;

    // An order's status as stored now equals status: a status move that
    // the database did not keep (a trigger, a rule) is not a move.
    static bool StatusStored(std::int32_t orderId, std::int32_t status);
    // The box of a status move that did not hold.
    static void SayStatusNotStored();

private:
    struct Part {
        Source source;
        std::vector<std::vector<qv::Variant>> rows;
    };
    static bool Read(const Source& source, std::vector<std::vector<qv::Variant>>& rows);

    // All of parts as stored now equal to their rows as held.
    static bool AllStored(const std::vector<Part>& parts, bool& failed, QString* changed);

    std::int32_t m_orderId = 0;
    std::vector<Part> m_parts;
    // The rows held before the last take of the same order, and the count
    // of rolled-back brackets then.
    std::vector<Part> m_before;
    std::uint64_t m_rollbacksAtTake = 0;
    QString m_changed;   // the source found moved on
    bool m_failed = false;
};

} // namespace records
