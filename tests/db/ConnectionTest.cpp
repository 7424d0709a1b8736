// The connection: the encrypted file, its key, bound values and one
// statement per call.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/value/ValueRules.h"
#include "tests/db/DbFixture.h"

#include <QFile>

using qdb::Connection;

class ConnectionTest : public qdb::test::DbFixture {};

TEST_F(ConnectionTest, TheFileIsEncryptedAndOpensOnlyWithItsKey)
{
    db.reset();
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    EXPECT_THROW(Connection::Open(m_path, QStringLiteral("wrong")), qdb::DbError);
    auto again = Connection::Open(m_path, QStringLiteral("k3y'"));
    EXPECT_EQ(again->Query(QStringLiteral("Select Count(*) From tb_part"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toLong(), 5);
    // The cipher settings are written out, not left to the engine's defaults.
    auto page = again->Query(QStringLiteral("PRAGMA cipher_page_size"), qdb::RecordsetKind::StaticReadOnly);
    EXPECT_EQ(page->Value(0).toText(), QStringLiteral("1024"));
}

TEST_F(ConnectionTest, AMissingFileIsNotCreated)
{
    const QString missing = m_dir.filePath(QStringLiteral("none.db"));
    EXPECT_THROW(Connection::Open(missing, QStringLiteral("k")), qdb::DbError);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ConnectionTest, BoundValuesNeverChangeTheStatement)
{
    const QString hostile = QStringLiteral("x'); Delete From tb_part; --");
    EXPECT_EQ(db->Execute(QStringLiteral("Update tb_part Set strName = ? Where ID = ?"), {qv::Variant(hostile), qv::Variant(1)}), 1);
    auto rs = db->Query(QStringLiteral("Select strName From tb_part Where strName = ?"), qdb::RecordsetKind::StaticReadOnly,
                        {qv::Variant(hostile)});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value(0).toText(), hostile);
    // Money, dates and Booleans bind in their stored forms.
    db->Execute(QStringLiteral("Update tb_part Set curPrice = ?, dtmDate = ?, blnIsUse = ? Where ID = 1"),
                {qv::Variant(qv::Currency::fromRaw(1234567)), qv::Variant(QDate(2024, 2, 29)), qv::Variant(false)});
    rs = db->Query(QStringLiteral("Select curPrice, dtmDate, blnIsUse From tb_part Where ID = 1"), qdb::RecordsetKind::StaticReadOnly);
    EXPECT_EQ(rs->Value(0).toCurrency(), qv::Currency::fromRaw(1234567));
    EXPECT_EQ(rs->Value(1).toDate(), qv::MakeDateTime(QDate(2024, 2, 29)));
    EXPECT_EQ(rs->Value(2), qv::Variant(false));
    EXPECT_THROW(db->Execute(QStringLiteral("Update tb_part Set strName = ?"), {}), qdb::DbError);
}

TEST_F(ConnectionTest, OneStatementPerCall)
{
    EXPECT_THROW(db->Execute(QStringLiteral("Delete From tb_part Where ID = 1; Delete From tb_part")), qdb::DbError);
    EXPECT_EQ(db->Query(QStringLiteral("Select Count(*) From tb_part;"), qdb::RecordsetKind::StaticReadOnly)->Value(0).toLong(), 5);
}

TEST_F(ConnectionTest, RowsAffected)
{
    EXPECT_EQ(db->Execute(QStringLiteral("Update tb_part Set dblQuan = 1 Where intKind = 1")), 2);
    EXPECT_EQ(db->Execute(QStringLiteral("Create Table t2 (a INTEGER)")), 0);
    EXPECT_EQ(db->Execute(QStringLiteral("Delete From tb_part Where ID > 100")), 0);
}
