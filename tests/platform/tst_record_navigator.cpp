/*
 * Checks a four-button record navigator that keeps a row count and a zero-based position, with -1
 * when there are no rows. Setting the count goes back to the first row and announces the move; a
 * button or a move method then changes the position within the rows. After each step the tests
 * compare the position, the number of moveComplete signals and which buttons are enabled. The
 * caption is left to the owner.
 */
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "platform/record_navigator.h"

using platform::RecordNavigator;

class RecordNavigatorTest : public QObject {
    Q_OBJECT

private slots:
    void refresh_data();
    void refresh();
    void moves_data();
    void moves();
    void captionIsTheOwners();

private:
    // Gives one digit for each button, 1 when enabled, in the order of the list. On the first of
    // several rows only Next and Last can be used, which gives "0011".
    static QString enabled(const RecordNavigator& navigator)
    {
        QString flags;
        for (const char* name : {"First", "Previous", "Next", "Last"})
            flags += navigator.findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled() ? '1' : '0';
        return flags;
    }
};

void RecordNavigatorTest::refresh_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("enabled"); // First, Previous, Next, Last
    QTest::newRow("no rows") << 0 << -1 << "0000";
    QTest::newRow("one row") << 1 << 0 << "0000";
    QTest::newRow("several rows") << 5 << 0 << "0011";
    // A negative count is taken as zero, so count() reads 0 and the position is -1.
    QTest::newRow("negative count") << -3 << -1 << "0000";
}

void RecordNavigatorTest::refresh()
{
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, enabled);
    RecordNavigator navigator;
    navigator.setRowCount(3);
    // Starts from position 2, so that the return to the first row can be seen. The spy is created
    // afterwards and counts only the signal from the second setRowCount(), which comes even when
    // no rows remain.
    navigator.moveLast();
    QSignalSpy moves(&navigator, &RecordNavigator::moveComplete);
    navigator.setRowCount(count);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(navigator.position(), position);
    QCOMPARE(navigator.onRow(), position >= 0);
    QCOMPARE(navigator.count(), std::max(0, count));
    // The class name is needed because the local variable from QFETCH hides the function of the
    // same name.
    QCOMPARE(RecordNavigatorTest::enabled(navigator), enabled);
}

void RecordNavigatorTest::moves_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("next from the first") << 5 << "Next" << 0 << 1 << "1111";
    // Position 4 is the last of five rows, so Next and Last are disabled on arrival.
    QTest::newRow("next onto the last") << 5 << "Next" << 3 << 4 << "1100";
    QTest::newRow("last jumps") << 5 << "Last" << 0 << 4 << "1100";
    QTest::newRow("previous onto the first") << 5 << "Previous" << 1 << 0 << "0011";
    QTest::newRow("first jumps") << 5 << "First" << 4 << 0 << "0011";
    QTest::newRow("two rows") << 2 << "Next" << 0 << 1 << "1100";
}

void RecordNavigatorTest::moves()
{
    QFETCH(int, count);
    QFETCH(QString, button);
    QFETCH(int, start);
    QFETCH(int, position);
    QFETCH(QString, enabled);
    RecordNavigator navigator;
    navigator.setRowCount(count);
    navigator.moveTo(start);
    QSignalSpy moves(&navigator, &RecordNavigator::moveComplete);
    QTest::mouseClick(navigator.findChild<QToolButton*>(button), Qt::LeftButton);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(navigator.position(), position);
    QCOMPARE(RecordNavigatorTest::enabled(navigator), enabled);
}

void RecordNavigatorTest::captionIsTheOwners()
{
    RecordNavigator navigator;
    navigator.setCaption(QStringLiteral("Result 2 Of 7"));
    // Changing the rows does not rewrite the caption, so the owner has to update it after a move.
    navigator.setRowCount(7);
    QCOMPARE(navigator.caption(), QStringLiteral("Result 2 Of 7"));
    QCOMPARE(navigator.property("caption").toString(), QStringLiteral("Result 2 Of 7"));
    // Moves are clamped to the rows there are; with none there is no move.
    navigator.moveTo(99);
    // Position 99 becomes 6, the last of seven rows.
    QCOMPARE(navigator.position(), 6);
    navigator.setRowCount(0);
    // Created after setRowCount(0), which sends a signal of its own that would spoil the count of
    // zero.
    QSignalSpy moves(&navigator, &RecordNavigator::moveComplete);
    navigator.moveNext();
    QCOMPARE(moves.count(), 0);
    QCOMPARE(navigator.position(), -1);
}

QTEST_MAIN(RecordNavigatorTest)
#include "tst_record_navigator.moc"
