#include "tests/records/RecordFixture.h"

#include "platform/com/Registry.h"
#include "records/modGlobals.h"
#include "tests/support/TestSupport.h"
#include "tools/makedb/CreateDatabase.h"

void RecordTest::SetUp()
{
    qv::test::RegisterLibraries({QStringLiteral("vkStore")});
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("Qorvane.db"));
    // A low iteration count: user 1's first password hash is not under test.
    qmakedb::CreateDatabase(path, QStringLiteral("first"), 1000);
    qdb::SetDatabaseFile(path);
    gobjDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess,
                                                                vkStore::IID__QoraDataAccess);
    ASSERT_TRUE(gobjDataAccess);
    ASSERT_TRUE(gobjDataAccess->CreaConnCommon());
    script.clear();
    guard.Baseline(path);
}

void RecordTest::TearDown()
{
    guard.Verify(path);
    guard.Stop();
    gobjDataAccess.reset();
    m_cnn.reset();
    qdb::SetDatabaseFile(QString());
}

qdb::Connection& RecordTest::own()
{
    // One connection for the test: unlocking the file costs a key derivation.
    if (!m_cnn) m_cnn = qdb::Connection::Open(path, qdb::DatabaseKey());
    return *m_cnn;
}

void RecordTest::exec(const QString& sql, const qdb::Params& params)
{
    // The test's own rows: a rule they break is named by the test (FileGuard).
    guard.Write(path, [&] { own().Execute(sql, params); });
}

qv::Variant RecordTest::scalar(const QString& sql, const qdb::Params& params)
{
    auto rs = own().Query(sql, qdb::RecordsetKind::StaticReadOnly, params);
    if (rs->Eof()) return {};
    return rs->Value(0);
}

std::int32_t RecordTest::maxId(const QString& table)
{
    const qv::Variant v = scalar(QStringLiteral("Select Max(ID) From ") + table);
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}
