// The makedb tool as the run command uses it: the first password from the
// environment, an existing file refused, no password without a terminal.

#include "tests/support/TestSupport.h"
#include "tests/support/ChildWork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// exitCode is -1 when the child did not finish in time, and output then holds the reason;
// otherwise output holds stdout and stderr together.
struct ToolRun {
    int exitCode;
    QString output;
};

// A null password leaves the variable out entirely, while a pointer to an empty string sets it to
// empty; the blank-password test depends on that difference.
ToolRun RunMakedb(const QString& path, const QString* password)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed first so that a value set in the developer's own environment cannot make the
    // no-password case succeed.
    env.remove(QStringLiteral("QORVANE_ADMIN_PASSWORD"));
    if (password)
        env.insert(QStringLiteral("QORVANE_ADMIN_PASSWORD"), *password);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());   // no terminal to ask
    process.setProcessChannelMode(QProcess::MergedChannels);
    qv::test::BoundChildCpu(process, 60);
    process.start(QDir(qv::test::ProgramDir()).filePath(QStringLiteral("makedb")), {path});
    // A non-empty result describes why the child did not end normally; it becomes the output of a
    // -1 result so a failed expectation shows it.
    const QString ended = qv::test::WaitForChild(process, 60);
    if (!ended.isEmpty())
        return {-1, QStringLiteral("makedb ") + ended};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// The DATA directory under the temporary directory does not exist yet, so success also shows that
// the tool creates missing parent directories; the second run must exit 1 and leave the bytes
// unchanged.
TEST(MakedbTool, CreatesOnceWithThePasswordFromTheEnvironment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATA/Qorvane.db"));
    const QString password = QStringLiteral("first");

    const ToolRun created = RunMakedb(path, &password);
    EXPECT_EQ(created.exitCode, 0) << created.output.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    // The password must not be echoed in anything the tool prints.
    EXPECT_FALSE(created.output.contains(password));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const ToolRun again = RunMakedb(path, &password);
    EXPECT_EQ(again.exitCode, 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(MakedbTool, WithoutPasswordOrTerminalCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qorvane.db"));
    const ToolRun run = RunMakedb(path, nullptr);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.output.contains(QStringLiteral("QORVANE_ADMIN_PASSWORD")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MakedbTool, RefusesAnEmptyOrBlankPassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATA/Qorvane.db"));
    // The same path is reused in every pass, so a file left behind by one case would also fail the
    // next.
    for (const QString& password : {QString(), QStringLiteral("   "), QStringLiteral("\t ")}) {
        const ToolRun run = RunMakedb(path, &password);
        EXPECT_NE(run.exitCode, 0) << "[" << password.toStdString() << "]";
        EXPECT_TRUE(run.output.contains(QStringLiteral("初始密码不能为空"))) << run.output.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(MakedbTool, RefusesAnEmptyPath)
{
    const QString password = QStringLiteral("x");
    EXPECT_EQ(RunMakedb(QString(), &password).exitCode, 1);   // an empty path is refused
}

} // namespace
