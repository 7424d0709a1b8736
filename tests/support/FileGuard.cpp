#include "tests/support/FileGuard.h"

#include "platform/db/Connection.h"
#include "platform/db/ProgramConnection.h"
#include "platform/db/rules/FileRules.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <vector>

namespace qv::test {

namespace {

// What unreadability is named as.
const QString UnreadableRule = QStringLiteral("（文件规则无法读取该文件）");

// The program's own connection when it has the file open.
std::shared_ptr<qdb::Connection> ProgramConnectionTo(const QString& path)
{
    auto program = qdb::ProgramConnection();
    if (!program) return nullptr;
    const char* name = sqlite3_db_filename(program->handle(), "main");
    if (!name || QFileInfo(QString::fromUtf8(name)).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) return nullptr;
    return program;
}

// The rules broken now; nullopt when the file cannot be read (why, in
// failure).
std::optional<std::vector<qdb::rules::BrokenRule>> Broken(const QString& path, QString& failure)
{
    if (!QFileInfo(path).isFile()) {
        failure = QStringLiteral("no file at ") + path;
        return std::nullopt;
    }
    try {
        auto connection = ProgramConnectionTo(path);
        if (!connection) connection = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
        return qdb::rules::FileRules::Check(*connection);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QString RunningTest()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name()) : QString();
}

} // namespace

std::int64_t FileGuard::named(const QString& rule) const
{
    const QString test = RunningTest();
    std::int64_t rows = m_named.value(QString()).value(rule, -1);
    if (!test.isEmpty()) rows = std::max(rows, m_named.value(test).value(rule, -1));
    return rows;
}

void FileGuard::NotAsked(const QString& rule) { m_named[RunningTest()][rule] = std::numeric_limits<std::int64_t>::max(); }

void FileGuard::Unreadable(const QString& why)
{
    Q_UNUSED(why);   // said at the call, for its reader
    NotAsked(UnreadableRule);
}

void FileGuard::ask(const QString& path, const char* what)
{
    m_broken.clear();
    QString failure;
    const auto broken = Broken(path, failure);
    if (!broken) {
        if (named(UnreadableRule) < 0)
            ADD_FAILURE() << "the database file's rules cannot read it (" << what << "): " << failure.toStdString()
                          << "; a test that makes it unreadable on purpose says why (FileGuard::Unreadable)";
        return;
    }
    for (const auto& rule : *broken) m_broken.insert(rule.rule);
    for (const auto& rule : *broken) {
        if (rule.count <= named(rule.rule) || (m_told->contains(rule.rule) && !rule.ofTheFile)) continue;
        ADD_FAILURE() << "the database file breaks a rule (" << what << "): " << rule.text().toStdString()
                      << (rule.ofTheFile ? "" : "; rows of the test's own that break it name it (FileGuard::NotAsked)");
        m_told->insert(rule.rule);
    }
}

void FileGuard::Baseline(const QString& path)
{
    m_told = QSet<QString>();
    ask(path, "when the test's fixture was made");
}

void FileGuard::Write(const QString& path, const std::function<void()>& write, const QStringList& rowsBreak)
{
    if (!m_told) {
        write();
        return;
    }
    const auto program = ProgramConnectionTo(path);
    if (!program || !program->InTransaction()) ask(path, "by the program, before rows of the test's own were written");
    write();
    if (!m_told) return;
    if (!rowsBreak.isEmpty()) {
        // What the rows named break now is theirs; more is asked of the file.
        QString failure;
        if (const auto broken = Broken(path, failure))
            for (const auto& rule : *broken)
                if (rowsBreak.contains(rule.rule)) {
                    std::int64_t& rows = m_named[RunningTest()][rule.rule];
                    rows = std::max(rows, rule.count);
                }
    }
    ask(path, "by rows of the test's own");
}

void FileGuard::Verify(const QString& path)
{
    if (!m_told) return;
    ask(path, "since the test's rows were written");
    // A file tests share keeps a test's rows after it: the rows it named,
    // as many as break each rule now, are the file's as the next test (or
    // the suite's end) finds it, and every row beyond them is asked.
    const QString test = RunningTest();
    if (!test.isEmpty() && !m_named.value(test).isEmpty()) {
        QString failure;
        if (const auto broken = Broken(path, failure))
            for (const auto& rule : *broken)
                if (!rule.ofTheFile && m_named.value(test).value(rule.rule, -1) >= rule.count) {
                    std::int64_t& rows = m_named[QString()][rule.rule];
                    rows = std::max(rows, rule.count);
                }
    }
    // QORVANE_GUARD_LOG names a file each verification adds a line to: the
    // test, and the rules it named (none: held to every rule).
    static const QString log = qEnvironmentVariable("QORVANE_GUARD_LOG");
    if (log.isEmpty()) return;
    // What is named outside the test (the tests' own failing triggers,
    // rows an earlier test named and left) the test leans on only while
    // the file still breaks it; what the test named itself, always.
    QStringList named;
    for (const QString& rule : m_named.value(QString()).keys())
        if (m_broken.contains(rule)) named << rule;
    if (!test.isEmpty()) named << m_named.value(test).keys();
    named.removeDuplicates();
    QFile file(log);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((QStringLiteral("end\t") + RunningTest() + QLatin1Char('\t') + named.join(QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
}

} // namespace qv::test
