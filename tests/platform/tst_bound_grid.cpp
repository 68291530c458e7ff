#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "platform/bound_grid.h"
#include "platform/record_navigator.h"
#include "platform/twips.h"

using platform::BoundGrid;
using platform::RecordNavigator;

namespace {

// A grid of species rows tied to a navigator standing on its first row.
struct TiedGrid {
    explicit TiedGrid(int count)
    {
        grid.setColumns({{QStringLiteral("Species")}, {QStringLiteral("Weight")}});
        grid.setRows(rows(count));
        grid.tieTo(&navigator);
        navigator.setRowCount(count);
    }
    static std::vector<std::vector<QVariant>> rows(int count)
    {
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({QStringLiteral("Species %1").arg(i), 1.5 * i});
        return rows;
    }

    BoundGrid grid;
    RecordNavigator navigator;
};

} // namespace

class BoundGridTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void valuesShownAsText_data();
    void valuesShownAsText();
    void columnsAndCaption();
    void navigatorMovesSelectTheRow();
    void clicksMoveTheNavigator();
    void refillLeavesNoRowUntilTheNavigatorMoves();
    void clearRowsKeepsTheNavigator();

private:
    static void clickRow(BoundGrid& grid, int row)
    {
        const QRect cell = grid.view()->visualRect(grid.view()->model()->index(row, 0));
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

void BoundGridTest::valuesShownAsText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("double in the general form") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("whole double") << QVariant(12.0) << "12";
    QTest::newRow("integer") << QVariant(qlonglong(32767)) << "32767";
    QTest::newRow("text as it is") << QVariant(QStringLiteral("007")) << "007";
    QTest::newRow("date in the short form") << QVariant(QDate(2026, 3, 9)) << "3/9/2026";
    QTest::newRow("null") << QVariant() << "";
}

void BoundGridTest::valuesShownAsText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    BoundGrid grid;
    grid.setColumns({{QStringLiteral("Value")}});
    grid.setRows({{value}});
    QCOMPARE(grid.text(0, 0), text);
    QCOMPARE(grid.view()->model()->index(0, 0).data().toString(), text);
    QCOMPARE(grid.value(0, 0), value);
}

void BoundGridTest::columnsAndCaption()
{
    BoundGrid grid;
    grid.setCaption(QStringLiteral("Single species"));
    grid.setColumns({{QStringLiteral("Species"), 3000}, {QStringLiteral("Weight(kg)"), 1200, Qt::AlignCenter}});
    grid.setRows({{QStringLiteral("Scad")}}); // a short row: the missing value shows nothing
    QCOMPARE(grid.caption(), QStringLiteral("Single species"));
    QCOMPARE(grid.findChild<QLabel*>()->text(), QStringLiteral("Single species"));
    QCOMPARE(grid.columnCount(), 2);
    QAbstractItemModel* model = grid.view()->model();
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Weight(kg)"));
    QCOMPARE(grid.view()->columnWidth(0), platform::twips(3000));
    QCOMPARE(grid.view()->columnWidth(1), platform::twips(1200));
    QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(grid.text(0, 1), QString());
    QVERIFY(!grid.value(3, 0).isValid());
    QCOMPARE(grid.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void BoundGridTest::navigatorMovesSelectTheRow()
{
    TiedGrid tied(5);
    BoundGrid& grid = tied.grid;
    RecordNavigator& navigator = tied.navigator;
    QSignalSpy rowChanges(&grid, &BoundGrid::currentRowChanged);
    QCOMPARE(grid.currentRow(), 0);
    QTest::mouseClick(navigator.findChild<QToolButton*>(QStringLiteral("Last")), Qt::LeftButton);
    QCOMPARE(grid.currentRow(), 4);
    QVERIFY(grid.view()->selectionModel()->isRowSelected(4, {}));
    QCOMPARE(rowChanges.count(), 1);
    QCOMPARE(rowChanges.last().at(0).toInt(), 4);
    navigator.setRowCount(0);
    QCOMPARE(grid.currentRow(), -1);
}

void BoundGridTest::clicksMoveTheNavigator()
{
    TiedGrid tied(5);
    BoundGrid& grid = tied.grid;
    RecordNavigator& navigator = tied.navigator;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    QSignalSpy moves(&navigator, &RecordNavigator::moveComplete);
    clickRow(grid, 3);
    QCOMPARE(navigator.position(), 3);
    QCOMPARE(moves.count(), 1);
    clickRow(grid, 3); // the same row again is no move
    QCOMPARE(moves.count(), 1);
    grid.setCurrentRow(1);
    QCOMPARE(navigator.position(), 1);
    QCOMPARE(moves.count(), 2);
    QCOMPARE(grid.text(grid.currentRow(), 0), QStringLiteral("Species 1"));
}

void BoundGridTest::refillLeavesNoRowUntilTheNavigatorMoves()
{
    TiedGrid tied(5);
    BoundGrid& grid = tied.grid;
    RecordNavigator& navigator = tied.navigator;
    navigator.moveTo(2);
    QSignalSpy rowChanges(&grid, &BoundGrid::currentRowChanged);
    grid.setRows(TiedGrid::rows(3));
    QCOMPARE(grid.currentRow(), -1);
    QCOMPARE(rowChanges.count(), 1);
    QCOMPARE(grid.rowCount(), 3);
    navigator.setRowCount(3);
    QCOMPARE(grid.currentRow(), 0);
}

void BoundGridTest::clearRowsKeepsTheNavigator()
{
    TiedGrid tied(5);
    BoundGrid& grid = tied.grid;
    RecordNavigator& navigator = tied.navigator;
    navigator.setCaption(QStringLiteral("Result 3 Of 5"));
    navigator.moveTo(2);
    grid.clearRows();
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(grid.columnCount(), 2);
    QCOMPARE(grid.currentRow(), -1);
    QCOMPARE(navigator.position(), 2);
    QCOMPARE(navigator.caption(), QStringLiteral("Result 3 Of 5"));
    // Untied, the navigator moves alone.
    grid.setRows(TiedGrid::rows(5));
    grid.tieTo(nullptr);
    navigator.moveTo(4);
    QCOMPARE(grid.currentRow(), -1);
}

QTEST_MAIN(BoundGridTest)
#include "tst_bound_grid.moc"
