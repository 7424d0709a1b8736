#pragma once
// A new database per test (made by the creation library), the global
// database object connected to it, and every message box answered by script.

#include "platform/db/Connection.h"
#include "tests/support/FileGuard.h"
#include "tests/support/MessageBoxScript.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The fixture's own rows are written (by other means than exec): the
    // rules the file keeps now are the ones it must keep at the test's end.
    void FixtureMade() { guard.Baseline(path); }

    // Runs a statement on the test's own connection to the same file: rows
    // of the test's own, whose rules the file is not held to after.
    void exec(const QString& sql, const qdb::Params& params = {});
    // The first value of the first row, or an empty variant without rows.
    qv::Variant scalar(const QString& sql, const qdb::Params& params = {});
    std::int32_t maxId(const QString& table);
    // Messages shown so far, and their styles.
    std::vector<qv::test::MessageBoxCall> boxes() const { return script.calls(); }

    qdb::Connection& own();

    QTemporaryDir dir;
    std::shared_ptr<qdb::Connection> m_cnn;
    QString path;
    qv::test::MessageBoxScript script;
    qv::test::FileGuard guard;
};
