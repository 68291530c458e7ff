/*
 * Checks the two ways in which query results reach a grid. gridRows picks columns by name out of
 * rows already read, and queryCells reads the same SQL straight into a CellTable. The last test
 * runs one statement through both query and queryCells and compares them cell by cell.
 */
#include <QtTest>

#include "db/grid_rows.h"
#include "platform/failure.h"
#include "support/test_database.h"

class GridRowsTest : public QObject {
    Q_OBJECT

private slots:
    void valuesInTheOrderAsked();
    void aMissingColumnIsAFailure();
    void cellsHoldWhatTheRowsOfTheReadHold();
};

void GridRowsTest::valuesInTheOrderAsked()
{
    TestDatabase database;
    // Inserted out of order with a NULL name, so after sorting row 0 is (null, 2) and row 1 is
    // ("Ha Tien", 4). The third column is not asked for and must not appear.
    database.exec(QStringLiteral("insert into samplingport values (4, 'Ha Tien', 1), (2, NULL, 7)"));
    const db::Rows rows = database.rows(QStringLiteral("select * from samplingport order by samplingid"));
    const auto table = db::gridRows(rows, {QStringLiteral("samplingname"), QStringLiteral("samplingid")});
    QCOMPARE(table.size(), size_t(2));
    QVERIFY(table[0][0].isNull());
    QCOMPARE(table[0][1].toInt(), 2);
    QCOMPARE(table[1], (std::vector<QVariant>{QStringLiteral("Ha Tien"), qlonglong(4)}));
}

void GridRowsTest::aMissingColumnIsAFailure()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang')"));
    const db::Rows rows = database.rows(QStringLiteral("select * from state"));
    // One name exists and one does not: a single unknown column has to throw and not come back as
    // an empty cell.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, db::gridRows(rows, {QStringLiteral("stateid"), QStringLiteral("x")}));
}

void GridRowsTest::cellsHoldWhatTheRowsOfTheReadHold()
{
    TestDatabase database;
    // An empty string and NULL side by side, because the two must stay distinct.
    database.exec(QStringLiteral("insert into state values (1, 'Kiên Giang'), (2, ''), (3, NULL)"));
    db::Connection connection(QStringLiteral("cells"));
    connection.open();
    // One column each of text, integer, real and blob, the blob with a zero byte inside, then
    // stateid again for takeLastColumn to remove.
    const QString sql = QStringLiteral("select statename, stateid, stateid * 1.5, x'00ff', stateid from state "
                                       "order by stateid");
    const db::Rows rows = connection.query(sql);
    platform::CellTable cells = connection.queryCells(sql);
    QCOMPARE(cells.rowCount(), 3);
    QCOMPARE(cells.columnCount(), 5);
    QCOMPARE(cells.takeLastColumn(), (std::vector<QVariant>{qlonglong(1), qlonglong(2), qlonglong(3)}));
    QCOMPARE(cells.columnCount(), 4);
    // The rows still have five columns, so the loop is bounded by the four left in the cells.
    for (int row = 0; row < rows.count(); ++row) {
        for (int column = 0; column < cells.columnCount(); ++column) {
            const QVariant read = rows[row].column(column);
            const QVariant cell = cells.value(row, column);
            // Types are compared separately because QVariant treats equal numbers of different
            // types as equal, such as 3 and 3.0.
            QCOMPARE(cell.typeId(), read.typeId());
            QCOMPARE(cell.isNull(), read.isNull());
            QCOMPARE(cells.isNull(row, column), read.isNull());
            QCOMPARE(cell, read);
        }
    }
    // Checked against the literal too, in case both reads garbled the text alike.
    QCOMPARE(cells.value(0, 0).toString(), QStringLiteral("Kiên Giang"));
}

QTEST_GUILESS_MAIN(GridRowsTest)
#include "tst_grid_rows.moc"
