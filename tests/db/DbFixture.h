/*
 * Each test gets its own database file in a new temporary folder. SetUp opens it with
 * CreateIfMissing, creates tb_part and fills it with five rows that the record set tests rely on
 * in ID order.
 */
#pragma once
// A small encrypted database in a temporary folder, for the data-layer tests.

#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdb::test {

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.db"));
        db = Connection::Open(m_path, QStringLiteral("k3y'"), Connection::OpenMode::CreateIfMissing);
        // The rows get IDs 1 to 5 in this order. Codes mix upper and lower case and dates mix
        // padded and unpadded forms. E5 has a non-ASCII name and a NULL date.
        for (const char* sql : {
                 "CREATE TABLE tb_part (ID INTEGER PRIMARY KEY AUTOINCREMENT, strCode VARCHAR(20) COLLATE NOCASE, "
                 "strName VARCHAR(50) COLLATE NOCASE, intKind SMALLINT DEFAULT 0, dblQuan DOUBLE DEFAULT 0, "
                 "curPrice CURRENCY DEFAULT 0, blnIsUse BIT DEFAULT 1, dtmDate DATETIME COLLATE QDATE)",
                 "INSERT INTO tb_part (strCode, strName, intKind, dblQuan, curPrice, blnIsUse, dtmDate) VALUES "
                 "('A1', 'Oil filter', 1, 2.5, 12.5, 1, '2024-03-01'),"
                 "('b2', 'Brake pad', 2, 4, 80, 1, '2024-03-01 08:30:00'),"
                 "('C3', 'Spark plug', 1, 10, 3.25, 0, '2024-3-15'),"
                 "('a4', 'Air filter', 3, 0, 45.1234, 1, '2024-03-31 23:59:59'),"
                 "('E5', '机油', 2, 1, 0, 1, NULL)",
             })
            db->Execute(QString::fromUtf8(sql));
    }

    QString m_path;
    QTemporaryDir m_dir;
    // Declared last so it is destroyed first, before m_dir removes the folder.
    std::shared_ptr<Connection> db;
};

} // namespace qdb::test
