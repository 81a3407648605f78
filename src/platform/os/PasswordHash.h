#pragma once
// Salted slow hashes of passwords: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
// The stored text never lets the password be read back.
#include <QString>

namespace PasswordHash {

constexpr int DefaultIterations = 600000;

// A fresh random salt on every call, so two users with the same password store different texts.
QString hash(const QString &password, int iterations = DefaultIterations);
// False for a wrong password and for a stored text that is not a hash of this format (empty, null, damaged).
bool verify(const QString &password, const QString &stored);
// True when the stored text has this format (whatever the password).
bool isHash(const QString &stored);

} // namespace PasswordHash
