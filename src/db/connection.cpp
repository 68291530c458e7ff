#include "db/connection.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include "db/letter_case.h"
#include "db/location.h"
#include "db/schema.h"
#include "platform/failure.h"
#include "platform/prompter.h"

using platform::Failure;

namespace db {

namespace {

constexpr int largestKey = 32767;

QString engineText(const QSqlError& error)
{
    return error.text().trimmed();
}

[[noreturn]] void statementFailed(const QSqlError& error)
{
    throw Failure(QStringLiteral("The database could not carry out the action."), engineText(error));
}

QString howToCreate(const QString& path)
{
    return QStringLiteral("To create a new database there, run: korvane-initdb \"%1\"").arg(path);
}

// The order of names in lists: alphabetical in the user's language (English
// where none is set), so "Đà Nẵng" stands among the D's.
const QCollator& nameCollator()
{
    static const QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    return collator;
}

// SQLite's own NOCASE folds only ASCII letters; this one folds every letter, so
// "ĐÀ NẴNG" and "Đà Nẵng" are equal in lookups, duplicate checks and joins, and
// names that differ otherwise sort alphabetically. It is registered for UTF-8,
// the encoding of the file, so it replaces the built-in one.
int unicodeNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int folded = compareLetterCase(left, right);
    if (folded == 0)
        return 0;
    const int alphabetical = nameCollator().compare(left, right);
    return alphabetical != 0 ? alphabetical : folded;
}

void installUnicodeNoCase(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Failure(QStringLiteral("The database driver is not the SQLite driver Korvane needs."));
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (sqlite3_create_collation(sqlite, "NOCASE", SQLITE_UTF8, nullptr, unicodeNoCase) != SQLITE_OK)
        throw Failure(QStringLiteral("The database could not be prepared for comparing names."),
                      QString::fromUtf8(sqlite3_errmsg(sqlite)));
}

QSqlQuery prepared(const QSqlDatabase& database, const QString& sql, const QVariantList& params)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        statementFailed(query.lastError());
    for (const QVariant& param : params)
        query.addBindValue(param);
    return query;
}

void run(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        statementFailed(query.lastError());
}

} // namespace

Row::Row(QSqlRecord record)
    : record_(std::move(record))
{
}

QVariant Row::value(const QString& column) const
{
    const int index = record_.indexOf(column);
    if (index < 0)
        throw Failure(QStringLiteral("The program asked the database for a column it did not return."), column);
    return record_.value(index);
}

QString Row::text(const QString& column) const
{
    return value(column).toString();
}

QVariant Row::column(int index) const
{
    return record_.value(index);
}

Connection::Connection(const QString& name)
    : name_(name)
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(Timeout timeout)
{
    close();
    const QString path = databasePath();
    if (!QFileInfo::exists(path))
        throw Failure(QStringLiteral("The database file \"%1\" does not exist.").arg(path), howToCreate(path));

    const int busyMilliseconds = timeout == Timeout::ProviderDefault ? 30000 : 90000;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        // A URI with mode=rw: SQLite then refuses to create a missing file.
        database.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds));
    }
    try {
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        if (!database.open())
            throw Failure(QStringLiteral("The database file \"%1\" cannot be opened.").arg(path),
                          engineText(database.lastError()));
        installUnicodeNoCase(database);

        QSqlQuery tables(database);
        if (!tables.exec(QStringLiteral("select name from sqlite_master where type = 'table'")))
            throw Failure(QStringLiteral("The database file \"%1\" cannot be read: it is locked by another "
                                         "program, damaged, or not a Korvane database.")
                              .arg(path),
                          engineText(tables.lastError()) + QStringLiteral("\n\n") + howToCreate(path) +
                              QStringLiteral(" (after moving the old file away)."));
        QStringList present;
        while (tables.next())
            present << tables.value(0).toString().toLower();
        for (const QString& table : tableNames()) {
            if (!present.contains(table.toLower()))
                throw Failure(
                    QStringLiteral("The file \"%1\" is not a Korvane database: it has no table %2.").arg(path, table),
                    howToCreate(path) + QStringLiteral(" (after moving the old file away)."));
        }
        run(database, QStringLiteral("PRAGMA journal_mode=WAL"));
        run(database, QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (...) {
        close();
        throw;
    }
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

void Connection::close()
{
    if (!QSqlDatabase::contains(name_))
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::database() const
{
    if (!isOpen())
        throw Failure(
            QStringLiteral("The window has no open connection to the database file \"%1\".").arg(databasePath()),
            howToCreate(databasePath()));
    return QSqlDatabase::database(name_, false);
}

Rows Connection::query(const QString& sql, const QVariantList& params) const
{
    QSqlQuery query = prepared(database(), sql, params);
    if (!query.exec())
        statementFailed(query.lastError());
    Rows rows;
    while (query.next())
        rows.append(Row(query.record()));
    if (query.lastError().isValid())
        statementFailed(query.lastError());
    return rows;
}

int Connection::execute(const QString& sql, const QVariantList& params) const
{
    Transaction transaction(*this);
    const int changed = transaction.exec(sql, params);
    transaction.commit();
    return changed;
}

bool Connection::executeThenConfirm(const QString& sql, const QVariantList& params, const QString& question,
                                    const QString& title) const
{
    Transaction transaction(*this);
    transaction.exec(sql, params);
    if (!platform::Prompter::current().question(question, title))
        return false; // the transaction rolls back
    transaction.commit();
    return true;
}

qint16 Connection::newKey(const QString& what, const QString& maxSql, const QVariantList& params, int first) const
{
    const Rows rows = query(maxSql, params);
    return keyAfter(rows.isEmpty() ? QVariant() : rows.first().column(0), what, first);
}

qint16 keyAfter(const QVariant& largest, const QString& what, int first)
{
    bool isNumber = false;
    const double value = largest.toDouble(&isNumber);
    const long long next =
        (largest.isValid() && !largest.isNull() && isNumber && value >= 1) ? static_cast<long long>(value) + 1 : first;
    return checkedKey(next, what);
}

qint16 checkedKey(long long key, const QString& what)
{
    if (key > largestKey)
        throw Failure(QStringLiteral("No new %1 number can be given: %2 is the largest number allowed, and it "
                                     "is already in use. Nothing was saved.")
                          .arg(what)
                          .arg(largestKey));
    return static_cast<qint16>(key);
}

Transaction::Transaction(const Connection& connection)
    : database_(connection.database())
{
    run(database_, QStringLiteral("BEGIN IMMEDIATE"));
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_) {
        QSqlQuery query(database_);
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

int Transaction::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery query = prepared(database_, sql, params);
    if (!query.exec())
        statementFailed(query.lastError());
    return query.numRowsAffected();
}

void Transaction::commit()
{
    run(database_, QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace db
