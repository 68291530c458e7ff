/*
 * Checks that removing an operation clears its rows from the seven sample tables and leaves
 * another operation alone, and that a refused delete leaves the data as it was. The failure test
 * runs once per table, so the refusal strikes at different points of the removal.
 */
#include <QtTest>

#include "db/connection.h"
#include "platform/failure.h"
#include "sample_rows.h"
#include "search/operation_removal.h"

// Removing an operation takes its rows out of all seven tables together.
class OperationRemovalTest : public QObject {
    Q_OBJECT

private slots:
    void removesEveryRowOfTheOperationOnly();
    void failureInAnyTableKeepsEveryRow_data();
    void failureInAnyTableKeepsEveryRow();
};

void OperationRemovalTest::removesEveryRowOfTheOperationOnly()
{
    TestDatabase database;
    for (int optid : {1, 2}) {
        sample_rows::addOperation(database, optid);
        sample_rows::addSamples(database, optid);
    }
    db::Connection connection(QStringLiteral("removal"));
    connection.open();

    search::removeOperation(connection, 1);

    // Parentheses matter: QList<int>(7, 0) is seven zeros, one per table, while braces would make
    // the list 7, 0.
    QCOMPARE(sample_rows::rowsOf(database, 1), QList<int>(7, 0));
    QCOMPARE(sample_rows::rowsOf(database, 2), QList<int>(7, 1));
}

void OperationRemovalTest::failureInAnyTableKeepsEveryRow_data()
{
    QTest::addColumn<QString>("table");
    for (const QString& table : sample_rows::operationTables())
        QTest::newRow(qPrintable(table)) << table;
}

void OperationRemovalTest::failureInAnyTableKeepsEveryRow()
{
    QFETCH(QString, table);
    TestDatabase database;
    sample_rows::addOperation(database, 1);
    sample_rows::addSamples(database, 1);
    // The abort undoes just the refused statement. Deletes already made in other tables come back
    // only if the removal runs as one transaction.
    database.exec(QStringLiteral("create trigger refuse before delete on %1 begin select raise(abort, 'refused'); end")
                      .arg(table));
    db::Connection connection(QStringLiteral("removal"));
    connection.open();

    QVERIFY_THROWS_EXCEPTION(platform::Failure, search::removeOperation(connection, 1));

    QCOMPARE(sample_rows::rowsOf(database, 1), QList<int>(7, 1));
}

QTEST_MAIN(OperationRemovalTest)
#include "tst_operation_removal.moc"
