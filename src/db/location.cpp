/*
 * Resolves the database path at each call: a non-empty chosenPath, shared by the whole process,
 * wins, and setting an empty one restores the default.
 */
#include "db/location.h"

#include <QDir>
#include <QStandardPaths>

namespace db {

namespace {
QString chosenPath;
}

QString defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("korvane_db.sqlite"));
}

QString databasePath()
{
    return chosenPath.isEmpty() ? defaultDatabasePath() : chosenPath;
}

void setDatabasePath(const QString& path)
{
    chosenPath = path;
}

} // namespace db
