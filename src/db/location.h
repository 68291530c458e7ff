#pragma once

#include <QString>

namespace db {

// The database file's one fixed place for this user: <AppDataLocation>/korvane_db.sqlite.
QString defaultDatabasePath();

// The file every window connects to: the fixed place unless a test set its own.
QString databasePath();
void setDatabasePath(const QString& path);

} // namespace db
