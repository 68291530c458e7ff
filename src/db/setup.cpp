/*
 * Builds a new SQLite database under a temporary name and renames it into place once it is filled.
 * createDatabase checks the target, makes missing folders and an empty owner-only file, then hands
 * that file and the password's hash to fill, which writes the tables, the stages and the first
 * account in one transaction. Errors travel as exceptions, so that createDatabase can delete the
 * partial file before passing them on.
 */
#include "db/setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

#include "db/password.h"
#include "db/schema.h"
#include "platform/failure.h"

using platform::Failure;

namespace db {

namespace {

struct MaturityStage {
    int id;
    const char* name;
};

// A standard five-stage macroscopic maturity scale.
constexpr MaturityStage maturityStages[] = {
    {1, "Immature"}, {2, "Maturing"}, {3, "Mature"}, {4, "Ripe"}, {5, "Spent"},
};

void exec(QSqlQuery& query, const QString& sql, const QVariantList& params = {})
{
    if (!query.prepare(sql))
        throw Failure(QStringLiteral("The new database could not be written."), query.lastError().text());
    for (const QVariant& param : params)
        query.addBindValue(param);
    if (!query.exec())
        throw Failure(QStringLiteral("The new database could not be written."), query.lastError().text());
}

void runScript(const QSqlDatabase& database, const char* script)
{
    // QSqlQuery runs one SQLite statement at a time, so the script goes through the driver's own
    // sqlite3 handle. It is the same connection, so the tables belong to the transaction that fill
    // has begun.
    sqlite3* handle = *static_cast<sqlite3* const*>(database.driver()->handle().constData());
    char* error = nullptr;
    if (sqlite3_exec(handle, script, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer; freeing null is
        // harmless.
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw Failure(QStringLiteral("The tables of the new database could not be created."), message);
    }
}

void fill(const QString& file, const QString& passwordHash)
{
    const QString name = QStringLiteral("korvane-setup-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        if (!database.open())
            throw Failure(QStringLiteral("The new database file could not be created."), database.lastError().text());
        try {
            QSqlQuery query(database);
            exec(query, QStringLiteral("BEGIN IMMEDIATE"));
            runScript(database, schemaSql());
            for (const MaturityStage& stage : maturityStages)
                exec(query, QStringLiteral("insert into gonad_stage (stageid, stagename) values (?, ?)"),
                     {stage.id, QString::fromLatin1(stage.name)});
            exec(query, QStringLiteral("insert into korvane_user (login, passwd, uname) values (?, ?, ?)"),
                 {QStringLiteral("Administrator"), passwordHash, QStringLiteral("Administrator")});
            exec(query, QStringLiteral("COMMIT"));
            // SQLite cannot switch to WAL inside a transaction, so this follows COMMIT. The mode
            // is stored in the file and holds for later connections.
            exec(query, QStringLiteral("PRAGMA journal_mode=WAL"));
            query.finish();
        } catch (...) {
            database.close();
            throw;
        }
        // Closing the last connection folds the -wal file into the database, which leaves
        // createDatabase a single file to rename.
        database.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery alive on a connection that is removed; the block above
    // has ended both.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void createDatabase(const QString& path, const QString& administratorPassword)
{
    if (QFileInfo::exists(path))
        throw Failure(QStringLiteral("The file \"%1\" already exists; it was left as it is.").arg(path));
    if (administratorPassword.isEmpty())
        throw Failure(QStringLiteral("The first password of the Administrator account must not be empty."));

    // The file holds the account's password hash: it and the folders made for it
    // are for this user alone. SQLite gives its -wal and -shm files the file's
    // permissions.
    const QFileInfo target(path);
    // Missing folders are noted before mkpath, since afterwards they all exist; folders that were
    // already there keep their permissions. With only /data present, /data/a/b/new.db gives
    // /data/a, then /data/a/b.
    QStringList created;
    for (QDir folder(target.absolutePath()); !folder.exists(); folder.setPath(QFileInfo(folder.path()).path()))
        created.prepend(folder.path());
    if (!QDir().mkpath(target.absolutePath()))
        throw Failure(QStringLiteral("The folder \"%1\" could not be created.").arg(target.absolutePath()));
    for (const QString& folder : std::as_const(created))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Build the file beside its place and move it there only when it is complete.
    const QString building = target.absoluteFilePath() + QStringLiteral(".creating");
    // A leftover from an interrupted run would make the NewOnly open below fail.
    QFile::remove(building);
    try {
        QFile empty(building);
        // SQLite accepts an empty file as a new database, so the permissions are in place before
        // the hash is written.
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            throw Failure(QStringLiteral("The new database file could not be created."), empty.errorString());
        empty.close();
        fill(building, hashPassword(administratorPassword));
    } catch (...) {
        QFile::remove(building);
        QFile::remove(building + QStringLiteral("-wal"));
        QFile::remove(building + QStringLiteral("-shm"));
        throw;
    }
    // QFile::rename does not overwrite, so a file that has appeared at the target meanwhile makes
    // this fail and stays as it is.
    if (!QFile::rename(building, target.absoluteFilePath())) {
        QFile::remove(building);
        throw Failure(QStringLiteral("The new database could not be moved to \"%1\"; nothing was created.").arg(path));
    }
}

} // namespace db
