#pragma once
// A new database per test (made by the creation library), the global
// database object connected to it, and every message box answered by script.

#include "platform/db/Connection.h"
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

    // Runs a statement on the test's own connection to the same file.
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
};
