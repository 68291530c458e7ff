#pragma once

#include <QString>

namespace db {

// Creates a new database file at path: the sixteen tables, the maturity stages
// and the "Administrator" account with the given first password (stored hashed).
// Refuses an existing file; on any failure nothing is left at path.
void createDatabase(const QString& path, const QString& administratorPassword);

} // namespace db
