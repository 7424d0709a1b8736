#pragma once
// A new database for a test of the shell's routines: created in a temporary
// folder, opened through the database object gobjDataAccess as the
// program opens it. One per test suite is enough; tests empty the tables
// they fill.

#include "records/modGlobals.h"
#include "tests/support/FileGuard.h"
#include "tests/support/TestSupport.h"
#include "tools/makedb/CreateDatabase.h"

#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/ProgramConnection.h"
#include "platform/db/TriggersOff.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qv::test {

class ShellDatabase {
public:
    // The first user's password ("admin") and the hash count (low: tests only).
    static constexpr const char* FirstPassword = "Secret1";
    static constexpr int Iterations = 1000;

    // `before` runs on the new file before the program opens it (to make it
    // a file of an earlier build, say).
    explicit ShellDatabase(const std::function<void(const QString& path)>& before = {}) {
        m_path = m_dir.filePath(QStringLiteral("DATA/Qorvane.db"));
        qmakedb::CreateDatabase(m_path, QString::fromLatin1(FirstPassword), Iterations);
        if (before) before(m_path);
        qdb::SetDatabaseFile(m_path);
        RegisterLibraries({QStringLiteral("vkStore")});
        gobjDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess,
                                                                    vkStore::IID__QoraDataAccess);
        ok = gobjDataAccess && gobjDataAccess->CreaConnCommon();
        if (ok) m_guard.Baseline(m_path);
    }
    ~ShellDatabase() {
        // The file keeps, after every test on it, the rules it kept when made.
        m_guard.Verify(m_path);
        gobjDataAccess = nullptr;
        qdb::SetDatabaseFile(QString());
    }
    ShellDatabase(const ShellDatabase&) = delete;
    ShellDatabase& operator=(const ShellDatabase&) = delete;

    // Runs one statement; the rows it changed (-1 when it failed). Rows of
    // the test's own: a rule they break is asked beyond them (FileGuard).
    int exec(const QString& sql, const vkStore::Params& params = {}) { return execBreaking({}, sql, params); }
    // The same for rows that break the rules named, for these rows alone
    // (a line written as another program would, say): a row beyond them is
    // still asked.
    int execBreaking(const QStringList& rowsBreak, const QString& sql, const vkStore::Params& params = {}) {
        int changed = -1;
        const auto run = [&] {
            // Bills taken away between the cases of a test are the test's
            // own reset: the file's rule that keeps an audited bill stands
            // aside for it and is put back.
            static const QRegularExpression emptying(
                QStringLiteral("^\\s*Delete\\s+From\\s+tb_Bill_\\w+(\\s+Where\\s.*)?\\s*$"),
                QRegularExpression::CaseInsensitiveOption);
            const auto program = qdb::ProgramConnection();
            std::optional<qdb::TriggersOff> off;
            if (program && emptying.match(sql).hasMatch()) off.emplace(program->handle());
            changed = gobjDataAccess->ExecCommand(sql, vkStore::WwCmdText, params);
        };
        if (m_together > 0) run();
        else m_guard.Write(m_path, run, rowsBreak);
        return changed;
    }
    // Statements whose rows keep the rules only together (an order marked
    // settled and its settlement, a bill and its lines): the rules are asked
    // after the last of them, as of one write of the test's own.
    void together(const std::function<void()>& write, const QStringList& rowsBreak = {}) {
        m_guard.Write(m_path, [&] {
            ++m_together;
            write();
            --m_together;
        }, rowsBreak);
    }
    // The first value of a query's first row; Empty when there is no row.
    qv::Variant scalar(const QString& sql, const vkStore::Params& params = {}) {
        auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly, params);
        if (!rs || rs->Eof()) return {};
        return rs->Value(0);
    }

    // The test's own rows are written: the rules the file keeps now are the
    // ones it must keep to the end.
    void FixtureMade() { m_guard.Baseline(m_path); }
    // Fails the running test for each rule broken since the rows were written.
    void Verify() { m_guard.Verify(m_path); }
    FileGuard& guard() { return m_guard; }
    const QString& path() const { return m_path; }

    bool ok = false;

private:
    QTemporaryDir m_dir;
    QString m_path;
    FileGuard m_guard;
    int m_together = 0;   // inside together(): statements run unasked
};

} // namespace qv::test
