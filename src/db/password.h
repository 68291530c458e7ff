#pragma once

#include <QString>

namespace db {

// Passwords are kept only as argon2id hashes (libsodium's string form).
QString hashPassword(const QString& password);
// Exact: letter case counts.
bool verifyPassword(const QString& hash, const QString& password);

} // namespace db
