/*
 * Checks that PasswordHash::Hash writes four '$'-separated fields (scheme, iteration count, Base64
 * salt, Base64 key) and that Verify accepts only the password that text came from. Each test
 * hashes first, then verifies against that text or a copy with one field altered. Two hashes of
 * one password must differ yet both verify.
 */
#include "platform/security/PasswordHash.h"

#include <gtest/gtest.h>

#include <QStringList>

using qsecurity::PasswordHash;

namespace {
// The lowest count the hash accepts keeps these tests fast; the format and
// the checks are the same for every count.
constexpr int FastIterations = 1000;
}

TEST(PasswordHash, StoredTextHasTheDocumentedForm)
{
    const QString stored = PasswordHash::Hash(QStringLiteral("secret"), FastIterations);
    const QStringList parts = stored.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("1000"));
    // The salt decodes to 16 bytes and the key to 32 bytes, the output size of SHA-256.
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
}

TEST(PasswordHash, DefaultCountIsWrittenIntoTheText)
{
    const QString stored = PasswordHash::Hash(QStringLiteral("x"));
    // Field 1 is the count; without an explicit count it must equal DefaultIterations.
    EXPECT_EQ(stored.split(QLatin1Char('$')).value(1).toInt(), PasswordHash::DefaultIterations);
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("x"), stored));
}

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QString pw = QStringLiteral("口令 Abc 123");
    const QString stored = PasswordHash::Hash(pw, FastIterations);
    EXPECT_TRUE(PasswordHash::Verify(pw, stored));
    // Each candidate differs from pw in one way (case, a trailing space, empty, a prefix) and must
    // fail.
    for (const QString& other : {QStringLiteral("口令 abc 123"), QStringLiteral("口令 Abc 123 "),
                                 QString(), QStringLiteral("口令")})
        EXPECT_FALSE(PasswordHash::Verify(other, stored)) << other.toStdString();
}

TEST(PasswordHash, EmptyPasswordIsHashedToo)
{
    const QString stored = PasswordHash::Hash(QString(), FastIterations);
    EXPECT_TRUE(PasswordHash::Verify(QString(), stored));
    // An empty password still gives a usable text, and a single space does not match it.
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral(" "), stored));
}

TEST(PasswordHash, EverySaltIsNew)
{
    const QString a = PasswordHash::Hash(QStringLiteral("same"), FastIterations);
    const QString b = PasswordHash::Hash(QStringLiteral("same"), FastIterations);
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("same"), a));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("same"), b));
}

TEST(PasswordHash, MalformedOrClearTextNeverMatches)
{
    const QString good = PasswordHash::Hash(QStringLiteral("pw"), FastIterations);
    const QStringList parts = good.split(QLatin1Char('$'));
    // Each entry breaks one field of good: the scheme, a non-numeric count, a count of 10, a salt
    // that is not Base64, an empty key, or a fifth field.
    const QStringList bad = {
        QString(),
        QStringLiteral("pw"),                                   // a password kept in clear
        QStringLiteral("pbkdf2-sha1$1000$") + parts[2] + QLatin1Char('$') + parts[3],
        QStringLiteral("pbkdf2-sha256$abc$") + parts[2] + QLatin1Char('$') + parts[3],
        QStringLiteral("pbkdf2-sha256$10$") + parts[2] + QLatin1Char('$') + parts[3],
        QStringLiteral("pbkdf2-sha256$1000$!!!$") + parts[3],
        QStringLiteral("pbkdf2-sha256$1000$") + parts[2] + QStringLiteral("$"),
        good + QStringLiteral("$extra"),
    };
    // EXPECT_FALSE only passes if Verify returns false; a thrown exception fails the test.
    for (const QString& stored : bad)
        EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("pw"), stored)) << stored.toStdString();
}

TEST(PasswordHash, RefusesAnIterationCountOutOfRange)
{
    // A count of 10 is below the lowest accepted count of 1000, so Hash throws instead of
    // returning text.
    EXPECT_THROW(PasswordHash::Hash(QStringLiteral("pw"), 10), std::invalid_argument);
}
