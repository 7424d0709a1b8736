#pragma once
// A stored row as a window read it, and the write that goes over it.
//
// A window keeps what it read (a record's row, a dictionary entry) while
// the clerk works; meanwhile another window or program may move the row on
// (an order completed or settled, a bill audited, a part changed by the
// parts import). A save over such a row reads the stored row again inside
// the save's own bracket and compares it with the row as read: when it
// differs, or the row is gone, nothing is written and the save says what
// changed. So a save never puts back the state its window read before a
// later step.
//
// After a write the row as read is the row as stored. A write inside a
// bracket that is later rolled back leaves the row as it was before it;
// that state is still taken as read until this object writes again.
//
// A clerk told of a change who keeps what was typed takes the stored row
// as read (KeepTyped): the next save goes through and writes what was
// typed, while every column the window still shows as it first read it
// keeps the value stored meanwhile. Each write that stores the row renews
// that memory: the window shows what it wrote, so a later write of a
// column (a status the window's own command sets, a value typed back) is
// the window's, never mistaken for one left as first read.

#include "platform/db/Recordset.h"
#include "platform/value/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace records {

enum class RowClash { None, Changed, Deleted };

class RowAsRead {
public:
    using Values = std::vector<std::pair<QString, qv::Variant>>;

    // Keeps the values of the set's current row (only the named columns
    // when any are named) as the row of table with that id.
    void Take(const QString& table, std::int32_t id, const qdb::Recordset& row, const QStringList& columns = {});
    void Take(const QString& table, std::int32_t id, Values values);
    // Reads the stored row now and keeps it; false when it cannot be read
    // (the database object has shown why) or there is none.
    bool TakeStored(const QString& table, std::int32_t id);
    void Clear();
    bool Holds(std::int32_t id) const { return m_id > 0 && m_id == id && !m_read.empty(); }
    const QString& Table() const { return m_table; }
    std::int32_t Id() const { return m_id; }
    // A column of the row as read (after a write: as stored then, whatever
    // the database's triggers made of it); Empty when not taken.
    qv::Variant ReadValue(const QString& column) const;

    // The stored row against the row as read. None also when the stored
    // row cannot be read: Failed() then tells it.
    RowClash Compare();
    bool Failed() const { return m_failed; }
    // After a clash: the columns whose stored value differs, and the
    // stored values.
    const QStringList& ChangedColumns() const { return m_changed; }
    qv::Variant StoredValue(const QString& column) const;
    RowClash Clash() const { return m_clash; }
    // What changed, in the clerk's words: the status an order or estimate
    // moved to, an audit, a deletion, or another clerk's or program's edit.
    QString ClashText() const;

    // A command that acts only in some states of a record (this row's own,
    // or that of the record it belongs to, such as the order of a worker's
    // hours): the record's state column read as stored now, inside the
    // caller's bracket. True when it is one of states; else the record is
    // told as changed to its stored state (or deleted), so that ClashText
    // and SayClash name the state, and the command writes nothing. False
    // also when the record cannot be read (Failed; the database object has
    // shown why).
    bool StoredStateIn(const QString& table, std::int32_t id, const QString& column,
                       std::initializer_list<std::int32_t> states);

    // Runs write over the row: inside a savepoint of its own (a level of
    // a pending bracket, or a bracket by itself), the stored row is
    // compared first; on a clash nothing is written and the result is -1.
    // write answers the rows written (or a new id), below 1 for none; a
    // write of one or more rows makes the stored row the row as read.
    std::int32_t WriteOver(const std::function<std::int32_t()>& write, bool deletes = false);

    // After a clash the clerk answered by keeping what was typed: the
    // stored row of the compare becomes the row as read, and the window's
    // columns stay as it first read them until it reads the row again. A
    // later step's own columns (status, audit) moved meanwhile are taken
    // only when the window follows them (shows the stored value from now
    // on); else nothing changes and the next save says the clash again.
    // True when taken.
    bool KeepTyped(const QStringList& follows = {});
    // Whether a save over the row writes the typed columns into the stored
    // row (a kept clash), rather than the row as the window first read it.
    bool Kept() const { return !m_shown.empty(); }

private:
    static Values ReadStored(const QString& table, std::int32_t id, bool& failed, bool& found);
    static bool Same(const Values& stored, const Values& read, QStringList* changed);
    // Inside a write over a kept row: a column the write left as the
    // window first read it, where the stored row had moved on, was not
    // typed and gets the stored value back (named in putBack). A later
    // step's column never is. False when that fails.
    bool PutBackUntyped(QStringList& putBack);
    // After a write that stored the row: what the window shows is what it
    // wrote, apart from the columns put back, which still show as first
    // read. With none of those the row is no longer kept.
    void RenewShown(const QStringList& putBack);

    QString m_table;
    std::int32_t m_id = 0;
    Values m_read;
    // The row before this object's last write and the rollback count then:
    // a bracket rolled back since gives that row back.
    Values m_before;
    std::uint64_t m_rollbacksAtWrite = 0;
    // The row as the window's inputs still show it, after KeepTyped; as it
    // was before this object's last write, for a bracket rolled back.
    Values m_shown;
    Values m_shownBefore;
    Values m_stored;
    QStringList m_changed;
    RowClash m_clash = RowClash::None;
    bool m_failed = false;
};

// Says a clash. A window that cannot show the stored record again only
// refuses (warning); one that can shows it at once when the clerk typed
// nothing since reading it (information), and otherwise asks, keeping what
// was typed on screen until the clerk answers. True: read the record again.
// `undone` says what did not happen (没有保存, 没有审核, 没有删除).
bool SayClash(const RowAsRead& row, bool canReadAgain = false, bool edited = true,
              const QString& undone = QStringLiteral("没有保存"));
// Says a clash the record can no longer take what was typed over (moved on
// to a state that takes no edits), naming what was typed, which the window
// then drops to show the stored record.
void SayClashDropping(const RowAsRead& row, const QStringList& typed);
// A window that can read its record again, after a write over it: nothing
// when the write met no clash (false); else says it and, as the clerk
// chose, runs gone (the row is no more) or readAgain, or keeps what was
// typed (KeepTyped, with the columns the window follows) so that the next
// save writes it, and then runs kept (a window that can show the stored
// record under what was typed does so). `undone` as for SayClash.
bool AnswerClash(RowAsRead& row, bool edited, const std::function<void()>& readAgain,
                 const std::function<void()>& gone, const QStringList& follows = {},
                 const std::function<void()>& kept = {}, const QString& undone = QStringLiteral("没有保存"));
// Before a save checks what was typed: the row compared with the stored
// one and a clash answered (AnswerClash), so that it is said first and
// alone. True when there was one: the save stops there.
bool AnswerClashFirst(RowAsRead& row, bool edited, const std::function<void()>& readAgain,
                      const std::function<void()>& gone, const QStringList& follows = {},
                      const std::function<void()>& kept = {});
// A window answering in both places: AnswerClashFirst when first (before
// the checks), else AnswerClash (after the write).
bool AnswerClash(bool first, RowAsRead& row, bool edited, const std::function<void()>& readAgain,
                 const std::function<void()>& gone, const QStringList& follows = {},
                 const std::function<void()>& kept = {});

} // namespace records
