/*
 * Gives a test a database file in a temporary folder, makes it the program's current one and seeds
 * and reads it over a connection of its own. The constructor creates the file and sets its path
 * before opening, as open() takes none. Both text readers go through joinedRows and differ only in
 * how a NULL reads.
 */
#include "test_database.h"

#include "db/location.h"
#include "db/setup.h"

const QString TestDatabase::password = QStringLiteral("Sea'Bream 7");

TestDatabase::TestDatabase()
    : path_(dir_.filePath(QStringLiteral("korvane_db.sqlite")))
{
    db::createDatabase(path_, password);
    db::setDatabasePath(path_);
    connection_.open();
}

TestDatabase::~TestDatabase()
{
    connection_.close();
    db::setDatabasePath(QString());
}

void TestDatabase::exec(const QString& sql, const QVariantList& params)
{
    connection_.execute(sql, params);
}

db::Rows TestDatabase::rows(const QString& sql, const QVariantList& params)
{
    return connection_.query(sql, params);
}

QVariant TestDatabase::value(const QString& sql, const QVariantList& params)
{
    const db::Rows result = connection_.query(sql, params);
    return result.isEmpty() ? QVariant() : result.first().column(0);
}

QStringList TestDatabase::texts(const QString& sql, const QVariantList& params)
{
    return joinedRows(sql, params, QString());
}

QStringList TestDatabase::textsShowingNulls(const QString& sql, const QVariantList& params)
{
    return joinedRows(sql, params, QStringLiteral("NULL"));
}

QStringList TestDatabase::joinedRows(const QString& sql, const QVariantList& params, const QString& nullText)
{
    QStringList lines;
    for (const db::Row& row : connection_.query(sql, params)) {
        QStringList cells;
        // The first invalid variant ends the row, so a NULL field must come back valid but null. A
        // row of a, NULL, 3 gives "a||3" or "a|NULL|3".
        for (int column = 0; row.column(column).isValid(); ++column) {
            const QVariant& value = row.column(column);
            cells << (value.isNull() ? nullText : value.toString());
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}
