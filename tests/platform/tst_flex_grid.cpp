/*
 * Checks a table widget in which row 0 of the model serves as the header and body rows start at 1.
 * Tests change the grid through its own methods, then compare those getters with what the model
 * returns for each role, so that stored state and displayed state cannot drift apart. Signal spies
 * and synthetic mouse clicks cover the current cell, which is separate from the cell last clicked.
 * The last test puts a time limit on bulk filling and on adding rows one by one.
 */
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

#include "platform/flex_grid.h"
#include "platform/twips.h"

using platform::FlexGrid;

class FlexGridTest : public QObject {
    Q_OBJECT

private slots:
    void headerRowIsRowZero();
    void resize_data();
    void resize();
    void bodyRowsKeepTheHeader();
    void addAndRemoveRows();
    void widthsInTwips();
    void alignmentsAreVerticallyCentred();
    void colours();
    void currentCellSignals();
    void clicksOnTheHeaderLeaveTheCurrentCell();
    void tenThousandRowsFillQuickly();

private:
    // Asks the model for what the view would paint, so colours, fonts and alignments are checked
    // without rendering.
    static QVariant role(const FlexGrid& grid, int row, int col, int role)
    {
        return grid.model()->index(row, col).data(role);
    }
    // The point is in viewport coordinates, so mouse events must be sent to grid.viewport(). The
    // grid has to be shown first, for the layout to be real.
    static QPoint cellCentre(const FlexGrid& grid, int row, int col)
    {
        return grid.visualRect(grid.model()->index(row, col)).center();
    }
};

void FlexGridTest::headerRowIsRowZero()
{
    FlexGrid grid;
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cols(), 2);
    // Both Qt headers are hidden because the heading is an ordinary model row; row numbers thus
    // include it, and a new grid's two rows are one heading and one body row.
    QVERIFY(grid.horizontalHeader()->isHidden());
    QVERIFY(grid.verticalHeader()->isHidden());
    grid.setCols(3);
    grid.setTextMatrix(0, 2, QStringLiteral("TL(mm)"));
    QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("TL(mm)"));
    QCOMPARE(grid.model()->index(0, 2).data().toString(), QStringLiteral("TL(mm)"));
    // Outside the cells nothing is read or written.
    grid.setTextMatrix(5, 0, QStringLiteral("x"));
    QCOMPARE(grid.textMatrix(5, 0), QString());
    QCOMPARE(grid.textMatrix(-1, 0), QString());
}

void FlexGridTest::resize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("kept"); // cell (1, 1) after the resize
    // The grid starts as 3 by 3 with "b" at (1, 1) and "c" at (2, 2). Each row gives the new size
    // and what a read of (1, 1) then returns; a cell that no longer exists reads as empty.
    QTest::newRow("grow") << 5 << 4 << "b";
    QTest::newRow("shrink rows to the header") << 1 << 3 << "";
    QTest::newRow("shrink columns") << 3 << 1 << "";
    QTest::newRow("empty") << 0 << 0 << "";
}

void FlexGridTest::resize()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, kept);
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(1, 1, QStringLiteral("b"));
    grid.setTextMatrix(2, 2, QStringLiteral("c"));
    grid.setRows(rows);
    grid.setCols(cols);
    QCOMPARE(grid.rows(), rows);
    QCOMPARE(grid.cols(), cols);
    QCOMPARE(grid.model()->rowCount(), rows);
    QCOMPARE(grid.model()->columnCount(), cols);
    QCOMPARE(grid.textMatrix(1, 1), kept);
    // Cells dropped by shrinking come back empty.
    grid.setRows(3);
    grid.setCols(3);
    // A cell survives only if it lay inside the smaller size. For 3 by 1 both texts are lost with
    // their columns, while 5 by 4 keeps both when cut back to 3 by 3.
    QCOMPARE(grid.textMatrix(2, 2), rows > 2 && cols > 2 ? QStringLiteral("c") : QString());
    QCOMPARE(grid.textMatrix(1, 1), rows > 1 && cols > 1 ? QStringLiteral("b") : QString());
}

void FlexGridTest::bodyRowsKeepTheHeader()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setTextMatrix(0, 0, QStringLiteral("No."));
    grid.setColWidth(0, 500);
    // The rows may differ in length: the widest sets the column count and the missing cells of
    // shorter ones read as empty. Two body rows and the header make three rows.
    grid.setBodyRows({{"1", "a"}, {"2", "b", "c", "d"}});
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.cols(), 4); // the widest row
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("No."));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("a"));
    QCOMPARE(grid.textMatrix(1, 3), QString());
    QCOMPARE(grid.textMatrix(2, 3), QStringLiteral("d"));
    QCOMPARE(grid.columnWidth(0), platform::twips(500));

    // Fewer columns than the grid has leave cols() as it was.
    grid.setBodyRows({{"9"}});
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cols(), 4);
    // An empty list removes the body but not the header, so rows() is 1 and not 0.
    grid.setBodyRows({});
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("No."));
}

void FlexGridTest::addAndRemoveRows()
{
    FlexGrid grid;
    grid.setRows(1);
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    // addRow() returns the index of the new row, which here starts at 1 because only the header
    // exists. The third call passes three texts and so widens the grid from two columns to three.
    QCOMPARE(grid.addRow({"1", "x"}), 1);
    QCOMPARE(grid.addRow(), 2);
    QCOMPARE(grid.addRow({"3", "y", "z"}), 3);
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(reset.count(), 0); // each row is inserted, never the whole grid reset
    QCOMPARE(grid.cols(), 3);
    QCOMPARE(grid.textMatrix(3, 2), QStringLiteral("z"));
    QCOMPARE(grid.textMatrix(2, 0), QString());

    // Later rows move up by one, so the row that began with "3" goes from index 3 to 2. Row
    // numbers held by a caller are stale after a removal.
    grid.removeRow(1);
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("3"));
    // An index outside the grid is ignored.
    grid.removeRow(7);
    QCOMPARE(grid.rows(), 3);
}

void FlexGridTest::widthsInTwips()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setColWidth(0, 500);
    grid.setColWidth(1, 1500);
    // The width is returned as it was set, not worked back from pixels. Here 15 twips make a
    // pixel: 500 / 15 is 33.3, shown as 33, and a value converted back would be 495.
    QCOMPARE(grid.colWidth(0), 500);
    QCOMPARE(grid.columnWidth(0), 33);
    QCOMPARE(grid.columnWidth(1), 100);
    // A column whose width was not set still has a positive one.
    QVERIFY(grid.colWidth(2) > 0);
    // Widths survive a refill and new columns.
    grid.setBodyRows({{"a", "b", "c", "d", "e"}});
    grid.setCols(6);
    QCOMPARE(grid.columnWidth(0), 33);
    QCOMPARE(grid.columnWidth(1), 100);
    QCOMPARE(grid.colWidth(1), 1500);
}

void FlexGridTest::alignmentsAreVerticallyCentred()
{
    FlexGrid grid;
    grid.setRows(3);
    grid.setColAlignment(1, Qt::AlignCenter);
    grid.setHeaderAlignment(0, Qt::AlignHCenter);
    const auto alignment = [&](int row, int col) {
        return role(grid, row, col, Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Callers give only the horizontal part and the grid adds the vertical centring. Header and
    // body are set apart: centring column 1 leaves its heading at the left, and centring heading 0
    // leaves the cells below it.
    QCOMPARE(alignment(0, 0), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(alignment(1, 0), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(alignment(0, 1), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(alignment(2, 1), Qt::AlignHCenter | Qt::AlignVCenter);
    // Rows added later take their column's alignment.
    grid.addRow();
    QCOMPARE(alignment(3, 1), Qt::AlignHCenter | Qt::AlignVCenter);
}

void FlexGridTest::colours()
{
    FlexGrid grid;
    grid.setRows(3);
    const auto back = [&](int row, int col) { return role(grid, row, col, Qt::BackgroundRole).value<QColor>(); };
    // These are the defaults, grey for the header and white for the body, before a colour is set.
    QCOMPARE(back(0, 0), QColor(Qt::lightGray));
    QCOMPARE(back(1, 0), QColor(Qt::white));
    grid.setHeaderBackColor(QColor(0xC0, 0xE0, 0xFF));
    grid.setBackColor(Qt::yellow);
    grid.setForeColor(Qt::blue);
    // A cell's own colour wins over the grid's back colour, which in turn does not touch the
    // header. The fore colour, by contrast, applies to header and body alike.
    grid.setCellBackColor(2, 1, Qt::red);
    QCOMPARE(back(0, 1), QColor(0xC0, 0xE0, 0xFF));
    QCOMPARE(back(1, 1), QColor(Qt::yellow));
    QCOMPARE(back(2, 1), QColor(Qt::red));
    QCOMPARE(role(grid, 0, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(role(grid, 2, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // The marked cell's colour moves with its row and goes when removed.
    grid.removeRow(1);
    QCOMPARE(back(1, 1), QColor(Qt::red));
    // An invalid QColor takes the cell's own colour away, so the grid's yellow shows again.
    grid.setCellBackColor(1, 1, QColor());
    QCOMPARE(back(1, 1), QColor(Qt::yellow));

    // A marked cell's own text colour and bold font; the others keep the grid's.
    grid.setCellForeColor(1, 0, QColor(0, 0, 255));
    grid.setCellFontBold(1, 0, true);
    QCOMPARE(role(grid, 1, 0, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    QVERIFY(role(grid, 1, 0, Qt::FontRole).value<QFont>().bold());
    QVERIFY(grid.cellFontBold(1, 0));
    // An unmarked cell returns no font at all, which leaves the view to use its own.
    QVERIFY(!role(grid, 1, 1, Qt::FontRole).isValid());
    grid.setForeColor(Qt::black);
    QCOMPARE(role(grid, 1, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    grid.setCellFontBold(1, 0, false);
    QVERIFY(!role(grid, 1, 0, Qt::FontRole).value<QFont>().bold());
}

void FlexGridTest::currentCellSignals()
{
    FlexGrid grid;
    grid.setRows(4);
    QCOMPARE(grid.row(), -1);
    QCOMPARE(grid.col(), -1);

    QStringList events;
    // Both handlers read row() and col() while the signal is being sent. LeaveCell must therefore
    // fire before the current cell changes and EnterCell after it, or the recorded numbers would
    // be wrong.
    connect(&grid, &FlexGrid::LeaveCell, this,
            [&] { events << QStringLiteral("leave %1,%2").arg(grid.row()).arg(grid.col()); });
    connect(&grid, &FlexGrid::EnterCell, this,
            [&] { events << QStringLiteral("enter %1,%2").arg(grid.row()).arg(grid.col()); });
    grid.setCurrentCell(1, 0);
    // Setting the same cell again is no move and fires neither signal.
    grid.setCurrentCell(1, 0);
    grid.setCurrentCell(3, 1);
    QCOMPARE(events, (QStringList{"enter 1,0", "leave 1,0", "enter 3,1"}));

    // A refill leaves no cell current and fires nothing.
    events.clear();
    grid.setBodyRows({{"a"}});
    QCOMPARE(grid.row(), -1);
    QVERIFY(events.isEmpty());

    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    QSignalSpy doubleClicks(&grid, &FlexGrid::DblClick);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 1);
    // The refill left no current cell, so the click brings an enter without a leave before it.
    QCOMPARE(events, QStringList{"enter 1,1"});
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(grid.mouseRow(), 1);
}

void FlexGridTest::clicksOnTheHeaderLeaveTheCurrentCell()
{
    FlexGrid grid;
    grid.setRows(3);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentCell(2, 1);
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    QSignalSpy doubleClicks(&grid, &FlexGrid::DblClick);
    // Clicking the heading still fires Click, and mouseRow() reports row 0, but row() and col()
    // stay at (2, 1). A handler that acts on the clicked row must look at mouseRow(), or it would
    // use the selected row instead.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 0));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(grid.mouseRow(), 0);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 0));
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(grid.row(), 2);
}

void FlexGridTest::tenThousandRowsFillQuickly()
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= 10000; ++i)
        rows.push_back({QString::number(i), "12.5", "13", "14", "15", "200", "Male", "2", "5"});
    FlexGrid grid;
    grid.setCols(9);
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    QElapsedTimer timer;
    timer.start();
    grid.setBodyRows(rows);
    grid.setCurrentCell(10000, 0);
    grid.scrollTo(grid.model()->index(10000, 0));
    // Handles the pending layout and paint events inside the timed span, so the figure covers
    // showing the rows and not just storing them.
    QCoreApplication::processEvents();
    const qint64 fill = timer.elapsed();
    timer.restart();
    for (int i = 0; i < 1000; ++i)
        grid.addRow({QString::number(10001 + i)});
    QCoreApplication::processEvents();
    const qint64 adds = timer.elapsed();
    qInfo("10,000 rows filled and shown in %lld ms; 1,000 rows added in %lld ms", fill, adds);

    // One header row, 10,000 filled rows and 1,000 added ones. The filled row numbered 10000 sits
    // at index 10000 because the header takes index 0.
    QCOMPARE(grid.rows(), 11001);
    QCOMPARE(grid.textMatrix(10000, 0), QStringLiteral("10000"));
    // Generous bounds: a widget or an item object per cell would take seconds.
    QVERIFY2(fill < 1000, qPrintable(QString::number(fill)));
    QVERIFY2(adds < 1000, qPrintable(QString::number(adds)));
}

QTEST_MAIN(FlexGridTest)
#include "tst_flex_grid.moc"
