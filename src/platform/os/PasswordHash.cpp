/*
 * Passwords are hashed with PBKDF2-HMAC-SHA256 from libcrypto and stored as the text
 * "pbkdf2-sha256$iterations$salt$hash", with the salt and hash in base64. hash() draws a random
 * 16-byte salt and derives a 32-byte digest. verify() parses the stored text, derives again with
 * its salt and iteration count, and compares the two digests through CRYPTO_memcmp. isHash uses
 * the same parser.
 */
#include "platform/os/PasswordHash.h"
#include "platform/Error.h"
#include "platform/os/LateLibrary.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A stored text may come from a damaged or tampered row: refuse counts that would hang the login.
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 10000000;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

// libcrypto is opened with the first password, after the login window shows (see LateLibrary).
struct Crypto
{
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&RAND_bytes) randBytes = nullptr;
    decltype(&CRYPTO_memcmp) memcmp = nullptr;
};

const Crypto &crypto()
{
    // The functions are bound once, on the first call. If any function is missing the lambda
    // throws, and because a static whose initializer throws stays uninitialized, the next call
    // tries again.
    static const Crypto c = [] {
        LateLibrary library(QStringLiteral("crypto"), 3);
        Crypto f;
        library.bind(f.pbkdf2, "PKCS5_PBKDF2_HMAC");
        library.bind(f.sha256, "EVP_sha256");
        library.bind(f.randBytes, "RAND_bytes");
        library.bind(f.memcmp, "CRYPTO_memcmp");
        if (!library.ok())
            throw Error(QStringLiteral("Não foi possível abrir a biblioteca de criptografia: %1").arg(library.errorString()));
        return f;
    }();
    return c;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray out(HashBytes, '\0');
    const int ok = crypto().pbkdf2(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, crypto().sha256(), int(out.size()),
                                     reinterpret_cast<unsigned char *>(out.data()));
    // PKCS5_PBKDF2_HMAC returns 1 on success; any other result is raised instead of handing back a
    // zeroed digest.
    if (ok != 1)
        throw Error(QStringLiteral("Não foi possível calcular o resumo da senha"));
    return out;
}

struct Parsed
{
    int iterations = 0;
    QByteArray salt, hash;
};

bool parse(const QString &stored, Parsed &p)
{
    // Example: "pbkdf2-sha256$100000$<salt>$<hash>" splits into four parts. An extra field or
    // another scheme name fails.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    if (!ok || p.iterations < MinIterations || p.iterations > MaxIterations)
        return false;
    // Strict decoding: any character outside base64 fails the parse instead of being skipped.
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Salts of 8 bytes or more are accepted, which is fewer than hash() makes. The hash must be
    // exactly 32 bytes, which the fixed-length comparison in verify relies on.
    if (!salt || !hash || salt.decoded.size() < 8 || hash.decoded.size() != HashBytes)
        return false;
    p.salt = *salt;
    p.hash = *hash;
    return true;
}

} // namespace

namespace PasswordHash {

QString hash(const QString &password, int iterations)
{
    if (iterations < MinIterations || iterations > MaxIterations)
        throw Error(QStringLiteral("Número de iterações inválido para o resumo da senha"));
    QByteArray salt(SaltBytes, '\0');
    // RAND_bytes returns 1 only when it produced the salt; any other value stops the hashing.
    if (crypto().randBytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        throw Error(QStringLiteral("Não foi possível gerar o sal da senha"));
    const QByteArray digest = derive(password, salt, iterations);
    // The output has the form parse accepts, so isHash holds for any result of hash().
    return Scheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(digest.toBase64());
}

bool verify(const QString &password, const QString &stored)
{
    Parsed p;
    if (!parse(stored, p))
        return false;
    const QByteArray digest = derive(password, p.salt, p.iterations);
    // Both buffers are exactly HashBytes long: parse checked p.hash, and derive sized digest.
    return crypto().memcmp(digest.constData(), p.hash.constData(), size_t(HashBytes)) == 0;
}

bool isHash(const QString &stored)
{
    Parsed p;
    return parse(stored, p);
}

} // namespace PasswordHash
