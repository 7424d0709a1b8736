#include "tests/support/FileGuard.h"

#include "platform/db/Connection.h"
#include "platform/db/ProgramConnection.h"
#include "tools/benchdb/FileRules.h"

#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <exception>
#include <vector>

namespace qv::test {

namespace {

// The program's own connection when it has the file open.
std::shared_ptr<qdb::Connection> ProgramConnectionTo(const QString& path)
{
    auto program = qdb::ProgramConnection();
    if (!program) return nullptr;
    const char* name = sqlite3_db_filename(program->handle(), "main");
    if (!name || QFileInfo(QString::fromUtf8(name)).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) return nullptr;
    return program;
}

// The rules broken now; nullopt when the file cannot be read.
std::optional<std::vector<qbenchdb::BrokenRule>> Broken(const QString& path)
{
    if (!QFileInfo(path).isFile()) return std::nullopt;
    try {
        auto connection = ProgramConnectionTo(path);
        if (!connection) connection = qdb::Connection::Open(path, qdb::DatabaseKey());
        return qbenchdb::FileRules::Check(*connection);
    } catch (const std::exception&) {
        // A test that took a table away to make a read fail leaves a file
        // the rules cannot be asked of: nothing to hold it to.
        return std::nullopt;
    }
}

// The file's own rules are asked whatever the fixture wrote: the program
// brings them as it opens the file.
void Note(QSet<QString>& names, const std::vector<qbenchdb::BrokenRule>& broken)
{
    for (const auto& rule : broken)
        if (!rule.ofTheFile) names.insert(rule.rule);
}

} // namespace

void FileGuard::NotAsked(const QString& rule)
{
    if (m_broken) m_broken->insert(rule);
}

void FileGuard::Baseline(const QString& path)
{
    m_broken.reset();
    const auto broken = Broken(path);
    if (!broken) return;
    QSet<QString> names;
    Note(names, *broken);
    m_broken = names;
}

void FileGuard::Write(const QString& path, const std::function<void()>& write)
{
    if (!m_broken) {
        write();
        return;
    }
    const auto program = ProgramConnectionTo(path);
    if (!program || !program->InTransaction()) Verify(path);
    write();
    if (!m_broken) return;
    if (const auto broken = Broken(path)) Note(*m_broken, *broken);
}

void FileGuard::Verify(const QString& path)
{
    if (!m_broken) return;
    const auto broken = Broken(path);
    if (!broken) return;
    for (const auto& rule : *broken)
        if (!m_broken->contains(rule.rule))
            ADD_FAILURE() << "the database file broke a rule it kept when the test's rows were written: "
                          << rule.text().toStdString();
    Note(*m_broken, *broken);
}

} // namespace qv::test
