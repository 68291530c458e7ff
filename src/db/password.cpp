/*
 * Hashes passwords for storage and checks typed ones against a stored hash, both after starting
 * the library and both on the UTF-8 bytes of the text.
 */
#include "db/password.h"

#include <sodium.h>

#include "platform/failure.h"

namespace db {

namespace {

void initSodium()
{
    // The static calls sodium_init once, on first use. It also returns 1 when the library is
    // already started, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw platform::Failure(QStringLiteral("The password library could not be started."));
}

} // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw platform::Failure(QStringLiteral("The password could not be protected: the computer is out of memory."));
    // The string is NUL-terminated ASCII and carries its own salt and cost settings, which
    // verifyPassword needs.
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    initSodium();
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace db
