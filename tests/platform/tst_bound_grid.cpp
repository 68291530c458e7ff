/*
 * Checks a grid that shows rows as text and shares its current row with a record navigator. Moves
 * of the navigator select the row, and clicks in the grid go to the navigator, which then reports
 * the move. Typed edits gather on the current row and are handed out through rowEdited once that
 * row is left. TiedGrid supplies a filled pair for these tests. Tests that click or type in cells
 * show the window first, since they need laid out cells and a working editor.
 */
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
    // The navigator gets its row count last, when the grid already has rows and is tied. That call
    // puts it on the first row, and the grid follows to row 0.
    explicit TiedGrid(int count)
    {
        grid.setColumns({{QStringLiteral("Species")}, {QStringLiteral("Weight")}});
        grid.setRows(rows(count));
        grid.tieTo(&navigator);
        navigator.setRowCount(count);
    }
    // Static, so that tests can build rows for a refill too. The weight is 1.5 times the row
    // number: row 0 shows 0 and row 1 shows 1.5, which the edit tests rely on.
    static std::vector<std::vector<QVariant>> rows(int count)
    {
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({QStringLiteral("Species %1").arg(i), 1.5 * i});
        return rows;
    }

    // Members are destroyed in reverse order, so the navigator goes first, while the grid tied to
    // it still exists.
    BoundGrid grid;
    RecordNavigator navigator;
};

} // namespace

class BoundGridTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function and each data row. The expected short date and
    // the decimal points depend on this locale, so the machine's own setting must not come
    // through.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void valuesShownAsText_data();
    void valuesShownAsText();
    void columnsAndCaption();
    void navigatorMovesSelectTheRow();
    void clicksMoveTheNavigator();
    void refillLeavesNoRowUntilTheNavigatorMoves();
    void clearRowsKeepsTheNavigator();
    void editsAreHandedOverWhenTheRowIsLeft_data();
    void editsAreHandedOverWhenTheRowIsLeft();
    void unchangedTextIsNoEdit();
    void revertedEditShowsTheValueBefore();
    void lockedColumnKeepsItsValue();

private:
    // Species, weight and note; the last two take typing.
    static void editable(TiedGrid& tied)
    {
        // Changes the columns of a grid that is already filled. The rows stay, and as they hold
        // two values, the note starts out empty.
        tied.grid.setColumns({{QStringLiteral("Species")},
                              {QStringLiteral("Weight"), 1500, Qt::AlignLeft, true},
                              {QStringLiteral("Note"), 1500, Qt::AlignLeft, true}});
    }
    // Types into a cell of the current row as the user does.
    static void type(BoundGrid& grid, int column, const QString& text, bool pressReturn = true)
    {
        // Needs a current row: with currentRow() at -1 the index would be invalid and there would
        // be no cell to type into.
        QTableView* view = grid.view();
        const QModelIndex cell = view->model()->index(grid.currentRow(), column);
        view->setCurrentIndex(cell);
        // The first key opens the editor with that key in it; the rest go to the editor.
        QTest::keyClick(view, text.at(0).toLatin1());
        // A locked column opens no editor, so the helper stops here and the rest of the text goes
        // nowhere.
        QWidget* editor = view->indexWidget(cell);
        if (!editor)
            return;
        // The first letter is already in the editor: for "torn fin" the key t opened it and "orn
        // fin" follows.
        QTest::keyClicks(editor, text.mid(1));
        // Without Return the editor stays open and its text is not yet in the model, which is the
        // case one of the edit tests needs.
        if (pressReturn)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // view around it.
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
    // The sum is 0.30000000000000004 as a double. The text must hide that rounding error.
    QTest::newRow("double in the general form") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("whole double") << QVariant(12.0) << "12";
    QTest::newRow("integer") << QVariant(qlonglong(32767)) << "32767";
    // Text made of digits must not be turned into a number, or the leading zeros would be lost.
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
    // Only the text is formatted. The value handed back is the one given, with its type and full
    // precision.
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
    // A column without an alignment is set to the left. The vertical centring is added by the
    // grid, as the columns name just the horizontal part.
    QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(grid.text(0, 1), QString());
    // A row outside the grid gives an invalid value, so callers can ask without checking the range
    // first.
    QVERIFY(!grid.value(3, 0).isValid());
    // Columns not marked editable take no typing.
    for (int column = 0; column < 2; ++column)
        QVERIFY(!(model->flags(model->index(0, column)) & Qt::ItemIsEditable));
}

void BoundGridTest::navigatorMovesSelectTheRow()
{
    TiedGrid tied(5);
    BoundGrid& grid = tied.grid;
    RecordNavigator& navigator = tied.navigator;
    // Created after the pair is set up, so the first move to row 0 is not counted.
    QSignalSpy rowChanges(&grid, &BoundGrid::currentRowChanged);
    QCOMPARE(grid.currentRow(), 0);
    QTest::mouseClick(navigator.findChild<QToolButton*>(QStringLiteral("Last")), Qt::LeftButton);
    QCOMPARE(grid.currentRow(), 4);
    QVERIFY(grid.view()->selectionModel()->isRowSelected(4, {}));
    QCOMPARE(rowChanges.count(), 1);
    QCOMPARE(rowChanges.last().at(0).toInt(), 4);
    // With no records left there is no current row, which the grid reports as -1.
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
    // One click must give one move. The grid selects the row in answer to the navigator, and that
    // selection must not be sent back as another move.
    QCOMPARE(moves.count(), 1);
    clickRow(grid, 3); // the same row again is no move
    QCOMPARE(moves.count(), 1);
    // Setting the row from code takes the same path as a click: the navigator moves and reports
    // it.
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
    // Row 2 exists among the new rows too, but the selection is still dropped, as the same
    // position may now hold another record. The loss is signalled once.
    grid.setRows(TiedGrid::rows(3));
    QCOMPARE(grid.currentRow(), -1);
    QCOMPARE(rowChanges.count(), 1);
    QCOMPARE(grid.rowCount(), 3);
    // The owner has to set the count after a refill. This puts the navigator on its first record
    // and gives the grid a current row again.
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
    // Empties the grid alone. The columns stay, and the navigator keeps its record and caption, so
    // the two stand apart until the next move.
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
    // The refill had left no current row, and with the tie cut the navigator's move to 4 does not
    // set one.
    QCOMPARE(grid.currentRow(), -1);
}

void BoundGridTest::editsAreHandedOverWhenTheRowIsLeft_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("navigator button") << "navigator";
    // The test reads this text in two parts: the start selects the way of leaving, and the ending
    // "open" leaves the last editor without Return.
    QTest::newRow("navigator button, editor still open") << "navigator, open";
    QTest::newRow("click on another row") << "click";
    QTest::newRow("rows read again") << "refill";
    QTest::newRow("owner finishes") << "finish";
}

void BoundGridTest::editsAreHandedOverWhenTheRowIsLeft()
{
    QFETCH(QString, how);
    TiedGrid tied(3);
    editable(tied);
    BoundGrid& grid = tied.grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    tied.navigator.moveTo(1);

    QStringList handed;
    // The handler reads the grid while the signal is being sent, so the new text must already be
    // in place. For a refill this means that the edits go out before the old rows are replaced.
    connect(&grid, &BoundGrid::rowEdited, &grid, [&](int row, const QVector<int>& columns) {
        for (int column : columns)
            handed << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(grid.text(row, column));
    });
    // The note is typed before the weight, yet column 1 is expected first below: the columns come
    // in ascending order, not in the order of typing.
    type(grid, 2, QStringLiteral("torn fin"));
    type(grid, 1, QStringLiteral("2.75"), !how.endsWith(QLatin1String("open")));
    QVERIFY(handed.isEmpty()); // still on the row

    // Starting on row 1, Next leads to row 2 and the click to row 0. A refill and finishEdits hand
    // the edits over without a move of the navigator.
    if (how.startsWith(QLatin1String("navigator")))
        QTest::mouseClick(tied.navigator.findChild<QToolButton*>(QStringLiteral("Next")), Qt::LeftButton);
    else if (how == QLatin1String("click"))
        clickRow(grid, 0);
    else if (how == QLatin1String("refill"))
        grid.setRows(TiedGrid::rows(3));
    else
        grid.finishEdits();

    QCOMPARE(handed, QStringList({"1,1=2.75", "1,2=torn fin"}));
    // Handed over once: leaving again hands nothing.
    handed.clear();
    grid.finishEdits();
    tied.navigator.moveTo(0);
    QVERIFY(handed.isEmpty());
}

// An edit is judged by the text shown. Row 0 has the weight 0.0, so typing 0 is accepted by the
// model but is not handed over when the row is left.
void BoundGridTest::unchangedTextIsNoEdit()
{
    TiedGrid tied(2);
    editable(tied);
    QSignalSpy edits(&tied.grid, &BoundGrid::rowEdited);
    QAbstractItemModel* model = tied.grid.view()->model();
    QVERIFY(model->setData(model->index(0, 1), QStringLiteral("0"), Qt::EditRole)); // shown as "0" already
    tied.navigator.moveTo(1);
    QCOMPARE(edits.count(), 0);
}

void BoundGridTest::revertedEditShowsTheValueBefore()
{
    TiedGrid tied(2);
    editable(tied);
    BoundGrid& grid = tied.grid;
    tied.navigator.moveTo(1);
    // An owner that cannot store an edit reverts it from within this signal, while the grid still
    // knows the value before.
    connect(&grid, &BoundGrid::rowEdited, &grid,
            [&](int row, const QVector<int>& columns) { grid.revertEdit(row, columns.first()); });
    QAbstractItemModel* model = grid.view()->model();
    model->setData(model->index(1, 1), QStringLiteral("9"), Qt::EditRole);
    QCOMPARE(grid.text(1, 1), QStringLiteral("9"));
    tied.navigator.moveTo(0);
    // The original double is back, not the text "1.5", so the value keeps its type.
    QCOMPARE(grid.value(1, 1), QVariant(1.5));
    // Outside the handing over there is nothing to revert.
    grid.revertEdit(1, 1);
    QCOMPARE(grid.value(1, 1), QVariant(1.5));
}

void BoundGridTest::lockedColumnKeepsItsValue()
{
    TiedGrid tied(2);
    editable(tied);
    BoundGrid& grid = tied.grid;
    QSignalSpy edits(&grid, &BoundGrid::rowEdited);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Typing must be stopped at the view, and the next line shows that the model refuses a direct
    // change as well.
    type(grid, 0, QStringLiteral("Changed"));
    QVERIFY(!grid.view()->model()->setData(grid.view()->model()->index(0, 0), QStringLiteral("x"), Qt::EditRole));
    tied.navigator.moveTo(1);
    QCOMPARE(grid.text(0, 0), QStringLiteral("Species 0"));
    // Refused input must not mark the row as edited, so leaving it hands nothing over.
    QCOMPARE(edits.count(), 0);
}

QTEST_MAIN(BoundGridTest)
#include "tst_bound_grid.moc"
