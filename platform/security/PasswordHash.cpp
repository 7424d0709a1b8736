/*
 * Creates and checks the stored password text. Hash draws a random salt and runs Derive, which is
 * PBKDF2-HMAC-SHA-256 through OpenSSL. It then joins the scheme, the iteration count, the salt and
 * the hash with '$', with the binary parts in base64. Verify splits that text back and refuses any
 * text whose scheme, count range or base64 does not hold. It then derives again with the stored
 * salt and count and compares. Both use the same iteration bounds, so any text Hash writes passes
 * Verify's format checks.
 */
#include "platform/security/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace qsecurity {

namespace {

constexpr const char* Scheme = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// Bounds on a stored iteration count: below the floor a stored text is not
// trusted as a hash, above the ceiling it would stall the login.
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 10000000;

// length is the output size in bytes. Verify passes the stored hash's length, so a stored hash of
// another size is still checked at its own size. An OpenSSL failure becomes std::runtime_error,
// which also escapes Verify.
QByteArray Derive(const QString& password, const QByteArray& salt, int iterations, int length)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(length, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), length,
                                     reinterpret_cast<unsigned char*>(out.data()));
    if (ok != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

QString PasswordHash::Hash(const QString& password, int iterations)
{
    // These are the same bounds Verify enforces, so a text made here is never refused by Verify
    // for its count.
    if (iterations < MinIterations || iterations > MaxIterations)
        throw std::invalid_argument("iteration count out of range");
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw std::runtime_error("no random source for the salt");
    const QByteArray hash = Derive(password, salt, iterations, HashBytes);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Scheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()))
        .arg(QString::fromLatin1(hash.toBase64()));
}

bool PasswordHash::Verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Standard base64 has no '$', so a well-formed text always splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != QLatin1String(Scheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < MinIterations || iterations > MaxIterations)
        return false;
    // AbortOnBase64DecodingErrors makes a stray character a failure instead of being skipped, so
    // malformed text returns false.
    const auto decode = [](const QString& text, QByteArray& out) {
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return false;
        out = *result;
        return true;
    };
    QByteArray salt, expected;
    // An empty expected hash would make the comparison cover zero bytes and match any password, so
    // empty parts are refused.
    if (!decode(parts[2], salt) || !decode(parts[3], expected) || salt.isEmpty() || expected.isEmpty())
        return false;
    const QByteArray actual = Derive(password, salt, iterations, int(expected.size()));
    // CRYPTO_memcmp takes the same time wherever the bytes differ. actual was derived at
    // expected's length, so both buffers hold that many bytes.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(expected.size())) == 0;
}

} // namespace qsecurity
