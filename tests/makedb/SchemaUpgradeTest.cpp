// A database file made by an earlier build, opened by this one: brought up
// to this build's schema once, a copy of it as it was kept beside it, and
// one made by a later build refused untouched. The earlier build's file is
// made from a new one by PreviousSchema.sql.

#include "tools/makedb/CreateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

using qdb::Connection;

namespace {

constexpr int FastIterations = 1000;

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Exec(Connection& conn, const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(conn.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    ASSERT_EQ(rc, SQLITE_OK) << (message ? message : "");
}

// The rows of a statement, each row's columns joined by blanks.
QStringList Rows(Connection& conn, const QString& sql)
{
    QStringList rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn.handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(conn.handle());
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))).simplified();
        rows << row.join(QLatin1Char(' '));
    }
    sqlite3_finalize(st);
    return rows;
}

QString Scalar(Connection& conn, const QString& sql) { return Rows(conn, sql).value(0); }

// Every table, index and view with its text, in one comparable list.
QStringList SchemaOf(Connection& conn)
{
    return Rows(conn, QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type, name"));
}

// The issue view's lines of the audited transfer the earlier file holds.
const QString TransferLines = QStringLiteral("SELECT count(*) FROM View_PartOut WHERE strSeqWater = 'DB-0001'");

class SchemaUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Qorvane.db"));
        qdb::TakeSchemaUpgrade();
    }

    // A file as the earlier build left it, with one audited transfer of a
    // part; closed, so that the file alone holds it.
    void MakePreviousFile()
    {
        qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        QFile script(QStringLiteral(QORVANE_SOURCE_DIR "/tests/makedb/PreviousSchema.sql"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        Exec(*conn, QString::fromUtf8(script.readAll()));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Bill_Move (ID, intTranType, strSeqWater, intState, dtmBillDate) "
                                   "VALUES (1, 6, 'DB-0001', 2, '2026-03-02')"));
        Exec(*conn, QStringLiteral("INSERT INTO tb_Bill_MoveList (lngBillId, lngSerial, strPartCode, dblAmount) "
                                   "VALUES (1, 1, 'P-1', 2)"));
        // The fault the earlier file has: its issue view leaves the transfer out.
        ASSERT_EQ(Scalar(*conn, TransferLines), QStringLiteral("0"));
    }

    QStringList FilesBeside() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.db")}, QDir::Files); }

    QString CopyName(int n = 1) const
    {
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        return n == 1 ? QStringLiteral("Qorvane-v0-%1.db").arg(day) : QStringLiteral("Qorvane-v0-%1-%2.db").arg(day).arg(n);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SchemaUpgrade, AnEarlierBuildsFileIsBroughtUpToDateOnceAndItsCopyKept)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
    const QByteArray before = Bytes(m_path);

    QStringList current;
    {
        QTemporaryDir fresh;
        const QString path = fresh.filePath(QStringLiteral("new.db"));
        qmakedb::CreateDatabase(path, QStringLiteral("pw"), FastIterations);
        current = SchemaOf(*Connection::Open(path, qdb::DatabaseKey()));
        qdb::TakeSchemaUpgrade();
    }

    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        const auto upgrade = qdb::TakeSchemaUpgrade();
        ASSERT_TRUE(upgrade);
        EXPECT_EQ(upgrade->fromVersion, 0);
        EXPECT_EQ(upgrade->copyPath, m_dir.filePath(CopyName()));
        EXPECT_EQ(Bytes(upgrade->copyPath), before);
        EXPECT_TRUE(qdb::SchemaUpgradeText(*upgrade).contains(QDir::toNativeSeparators(upgrade->copyPath)));

        EXPECT_EQ(qdb::FileSchemaVersion(*conn), qdb::SchemaVersion);
        // Its views, indexes and tables are a new file's, no more, no less.
        EXPECT_EQ(SchemaOf(*conn), current);
        EXPECT_EQ(Scalar(*conn, TransferLines), QStringLiteral("1"));
        EXPECT_EQ(Scalar(*conn, QStringLiteral("SELECT count(*) FROM tb_sys_TranFace WHERE strKeyWord IN "
                                               "('curPrice', 'curCostPric') AND intThePrecision <> 4")),
                  QStringLiteral("0"));
    }

    // Opened again: nothing to do, nothing changed, no second copy.
    const QByteArray upgraded = Bytes(m_path);
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        EXPECT_FALSE(qdb::TakeSchemaUpgrade());
    }
    EXPECT_EQ(Bytes(m_path), upgraded);
    EXPECT_EQ(FilesBeside(), (QStringList{CopyName(), QStringLiteral("Qorvane.db")}));
}

TEST_F(SchemaUpgrade, ALaterBuildsFileIsRefusedNamingBothVersionsAndLeftUntouched)
{
    qmakedb::CreateDatabase(m_path, QStringLiteral("pw"), FastIterations);
    {
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        Exec(*conn, QStringLiteral("PRAGMA user_version = %1").arg(qdb::SchemaVersion + 1));
    }
    const QByteArray before = Bytes(m_path);
    try {
        Connection::Open(m_path, qdb::DatabaseKey());
        FAIL() << "opened";
    } catch (const qdb::DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("(%1)").arg(qdb::SchemaVersion + 1))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("(%1)").arg(qdb::SchemaVersion))) << e.description().toStdString();
    }
    EXPECT_EQ(Bytes(m_path), before);
    EXPECT_EQ(FilesBeside(), QStringList{QStringLiteral("Qorvane.db")});
    EXPECT_FALSE(qdb::TakeSchemaUpgrade());
}

TEST_F(SchemaUpgrade, AnUpgradeKilledHalfwayLeavesTheEarlierFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousFile());
    const QByteArray before = Bytes(m_path);

    // The helper stops in the middle of the upgrade (the old views gone,
    // nothing committed) and says so; it is killed there.
    QProcess helper;
    helper.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schema_upgrade_helper")),
                 {m_path, qdb::DatabaseKey()});
    ASSERT_TRUE(helper.waitForStarted());
    QByteArray said;
    while (!said.contains("halfway") && helper.waitForReadyRead(30000)) said += helper.readAllStandardOutput();
    ASSERT_TRUE(said.contains("halfway")) << said.constData() << helper.readAllStandardError().constData();
    helper.kill();   // SIGKILL
    helper.waitForFinished();

    EXPECT_EQ(Bytes(m_path), before);
    {
        // Still the earlier file: the next opening upgrades it whole.
        auto conn = Connection::Open(m_path, qdb::DatabaseKey());
        const auto upgrade = qdb::TakeSchemaUpgrade();
        ASSERT_TRUE(upgrade);
        EXPECT_EQ(upgrade->fromVersion, 0);
        EXPECT_EQ(Scalar(*conn, TransferLines), QStringLiteral("1"));
        // The killed run's copy is kept; this run's is another.
        EXPECT_EQ(upgrade->copyPath, m_dir.filePath(CopyName(2)));
        EXPECT_EQ(Bytes(upgrade->copyPath), before);
        EXPECT_EQ(Bytes(m_dir.filePath(CopyName())), before);
    }
}

} // namespace
