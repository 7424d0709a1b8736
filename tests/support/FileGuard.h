#pragma once
// Holds a test's database file to the rules every file keeps, whatever a
// clerk did (tools/benchdb/FileRules.h): a rule the file kept when the
// test's fixture was made must still hold when the test ends. A fixture
// written by SQL that no clerk could reach is not held to the rule it never
// kept (its own rules, its version, are asked of it all the same).
//
//   guard.Baseline(path);               // the fixture made
//   guard.Write(path, [&] { ... });     // rows of the test's own, by SQL
//   ...                                 // the program at work
//   guard.Verify(path);                 // fails the test naming each rule broken since
//
// The rules are asked of the program's own connection when it has the file
// open (its rules enabled, say, are its own), else of a new one.

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace qv::test {

class FileGuard {
public:
    // The rules the file keeps now are the ones asked of it from here on.
    void Baseline(const QString& path);
    // Rows the test writes itself: the program's work so far is verified
    // first (unless the program is in the middle of a unit of work), and a
    // rule the rows break is not asked of the file afterwards.
    void Write(const QString& path, const std::function<void()>& write);
    // Fails the running test for each rule asked and broken; the rules
    // broken are not asked again. Nothing to verify without a baseline (a
    // fixture that failed first).
    void Verify(const QString& path);
    // A rule the test's own file cannot keep (a row of an earlier build
    // that the upgrade would have mended), by its full name; from the
    // baseline on.
    void NotAsked(const QString& rule);
    // No more verifying until the next baseline.
    void Stop() { m_broken.reset(); }

private:
    std::optional<QSet<QString>> m_broken;   // the rules not asked: broken when the fixture was written
};

} // namespace qv::test
