/*
 * Checks that a table of QVariant cells returns what was put in, both when built from whole rows
 * and when filled column by column through appends. The first test compares each cell with its
 * source row. The second overwrites cells, widens the table by writing past its last column and
 * then takes that column off again. Cells outside the table, or never filled, must come back as
 * invalid variants.
 */
#include <QDate>
#include <QtTest>

#include "platform/cell_table.h"

using platform::CellTable;

class CellTableTest : public QObject {
    Q_OBJECT

private slots:
    void rowsComeBackAsGiven();
    void setValueReplacesOneCellAndAddsColumns();
};

void CellTableTest::rowsComeBackAsGiven()
{
    // A null that still carries the QString type, so the typeId comparison tells it from a cell
    // that was never given.
    const QVariant nullText(QMetaType::fromType<QString>());
    // Rows of four, two and no cells: the widest sets the column count to 4, and the missing cells
    // of the others read as invalid.
    const std::vector<std::vector<QVariant>> rows{
        {QStringLiteral("Cà Mau"), 7, 2.5, QDate(2024, 3, 1)},
        {nullText, qlonglong(-3)},
        {},
    };
    const CellTable table = CellTable::fromRows(rows);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.columnCount(), 4);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const auto& given = rows[static_cast<size_t>(row)];
            const QVariant expected =
                static_cast<size_t>(column) < given.size() ? given[static_cast<size_t>(column)] : QVariant();
            const QVariant value = table.value(row, column);
            QCOMPARE(value.typeId(), expected.typeId());
            QCOMPARE(value.isNull(), expected.isNull());
            QCOMPARE(table.isNull(row, column), expected.isNull());
            QCOMPARE(value, expected);
        }
    }
    QVERIFY(!table.value(3, 0).isValid());
    QVERIFY(!table.value(0, 4).isValid());
}

void CellTableTest::setValueReplacesOneCellAndAddsColumns()
{
    CellTable table(2);
    for (int row = 0; row < 3; ++row) {
        const QByteArray text = "Species " + QByteArray::number(row);
        table.appendText(0, text.constData(), text.size());
        table.appendInteger(1, row);
    }
    table.setValue(1, 0, QStringLiteral("Renamed"));
    // Only columns 0 and 1 exist so far; writing column 3 creates 2 and 3, and the new column
    // stays invalid in rows 0 and 1.
    table.setValue(2, 3, 1.25);
    // Rows are not added this way: row 3 is past the end, so the call must change nothing.
    table.setValue(3, 0, QStringLiteral("no such row"));
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.columnCount(), 4);
    QCOMPARE(table.value(0, 0), QVariant(QStringLiteral("Species 0")));
    QCOMPARE(table.value(1, 0), QVariant(QStringLiteral("Renamed")));
    QCOMPARE(table.value(2, 0), QVariant(QStringLiteral("Species 2")));
    QCOMPARE(table.value(2, 1), QVariant(qlonglong(2)));
    QVERIFY(!table.value(1, 3).isValid());
    QCOMPARE(table.value(2, 3), QVariant(1.25));
    QCOMPARE(table.takeLastColumn(), (std::vector<QVariant>{QVariant(), QVariant(), 1.25}));
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.rowCount(), 3);
}

QTEST_GUILESS_MAIN(CellTableTest)
#include "tst_cell_table.moc"
