#pragma once
// Salted password hashes for the user table. A stored hash is the text
//   pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// (PBKDF2 with HMAC-SHA-256 over the password's UTF-8 bytes, a random
// 16-byte salt and a 32-byte result), so the iteration count can grow
// later without making older hashes unreadable.

#include <QString>

namespace qsecurity {

class PasswordHash {
public:
    // Iterations of a new hash.
    static constexpr int DefaultIterations = 310000;

    // A new stored text for the password, with a fresh random salt.
    // Throws std::runtime_error when the system has no random source.
    static QString Hash(const QString& password, int iterations = DefaultIterations);

    // True when the password gives the stored hash. A text that is not a
    // hash of this form (empty, or a password kept in clear) never matches.
    // The hashes are compared in constant time.
    static bool Verify(const QString& password, const QString& stored);
};

} // namespace qsecurity
