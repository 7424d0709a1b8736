#pragma once
// Holds a test's database file to the rules every file keeps, whatever a
// clerk did (platform/db/rules/FileRules.h). A rule the test's own rows
// break (its fixture's, or rows it writes through Write) must be named by
// the test (NotAsked), for the test it runs in: a rule broken and not
// named fails the test, and the guard drops no rule of its own accord (but
// one: the triggers tests make to fail a write, see m_named).
// The file's own rules (its version, its triggers there, in force and
// refusing what they must) are asked at every verification, whatever the
// rows did.
//
//   guard.Baseline(path);               // the fixture made
//   guard.Write(path, [&] { ... });     // rows of the test's own, by SQL
//   ...                                 // the program at work
//   guard.Verify(path);                 // fails the test naming each rule broken
//
// The rules are asked of the program's own connection when it has the file
// open (its rules in force, say, are its own), else of a connection that
// only reads it. A file the rules cannot read fails the test, unless the
// test said why (Unreadable).

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/db/rules/FileRules.h"

#include <cstdint>
#include <limits>

#include <functional>
#include <optional>

namespace qv::test {

class FileGuard {
public:
    // The fixture is made: every rule it breaks must have been named.
    void Baseline(const QString& path);
    // Rows the test writes itself: the program's work so far is verified
    // first (unless the program is in the middle of a unit of work), then
    // the rows must break no rule the test did not name. rowsBreak names
    // the rules these rows break, for these rows alone: each is asked on,
    // and fails once more rows break it than after them.
    void Write(const QString& path, const std::function<void()>& write, const QStringList& rowsBreak = {});
    // Fails the running test for each rule broken and not named, once each
    // (the file's own rules at every verification). Nothing to verify
    // without a baseline (a fixture that failed first). The rows the test
    // named stay named, as many as break each rule then, for what follows
    // on a file tests share (the next test, the suite's end).
    void Verify(const QString& path);
    // A rule the test's own rows break (a row of an earlier build that the
    // upgrade would have mended, a line written as another program would),
    // by its full name: not asked of the file for the rest of the running
    // test (named outside a test: for as long as the guard lives).
    void NotAsked(const QString& rule);
    // The file cannot be read by the rules for the rest of the running
    // test, and why (a table taken away to make a read fail).
    void Unreadable(const QString& why);
    // No more verifying until the next baseline.
    void Stop() { m_told.reset(); }

private:
    // The rows of a rule the running test named (-1: none; the whole rule:
    // the largest count), or the file's unreadability.
    std::int64_t named(const QString& rule) const;
    // Asks the file's rules; fails for each broken rule not named and not
    // told before, with what broke it.
    void ask(const QString& path, const char* what);

    // Rules already failed or accepted since the baseline (not asked again,
    // save the file's own rules); empty optional: no baseline.
    std::optional<QSet<QString>> m_told;
    // The rules broken at the last asking, named or not.
    QSet<QString> m_broken;
    // The rules each test named, by the test's full name ("" outside any),
    // with the count of rows they were broken by when named. Tests make
    // triggers of their own to make a write fail (refuse_write …): a trigger
    // the schema does not make is asked of a shop's file (benchdb --check,
    // the file rules' own tests), not of a test's.
    QHash<QString, QHash<QString, std::int64_t>> m_named{
        {QString(), {{QString::fromUtf8(qdb::rules::ForeignTriggersRule), std::numeric_limits<std::int64_t>::max()}}}};
};

} // namespace qv::test
