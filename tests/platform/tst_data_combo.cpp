#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "platform/data_combo.h"
#include "support/test_database.h"

using platform::DataCombo;

class DataComboTest : public QObject {
    Q_OBJECT

private slots:
    void shownTextAndKeyOfTheChoice();
    void setTextChoosesTheMatchingEntryOrNothing();
    void refillingEmptiesTheChoice();
    void clickOnlyWhenTheUserPicks();
    void gotFocusOnceForEachEntry();
    void typingAllowed();

private:
    db::Rows states(TestDatabase& database)
    {
        return database.rows(QStringLiteral("select * from state order by statename"));
    }
};

void DataComboTest::shownTextAndKeyOfTheChoice()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (7, 'Kien Giang'), (3, 'Ca Mau'), (9, NULL)"));
    DataCombo combo;
    combo.setRowSource(states(database), QStringLiteral("statename"), QStringLiteral("stateid"));
    QCOMPARE(combo.entryTexts(), (QStringList{"", "Ca Mau", "Kien Giang"}));
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
    QVERIFY(!combo.isEditable());

    combo.setCurrentIndex(2);
    QCOMPARE(combo.text(), QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 7);
}

void DataComboTest::setTextChoosesTheMatchingEntryOrNothing()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang'), (2, 'Ca Mau')"));
    DataCombo combo;
    combo.setRowSource(states(database), QStringLiteral("statename"), QStringLiteral("stateid"));
    combo.setText(QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 1);
    combo.setText(QStringLiteral("Nowhere"));
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
    combo.setText(QStringLiteral("Ca Mau"));
    combo.clearChoice();
    QVERIFY(combo.text().isEmpty());
}

void DataComboTest::refillingEmptiesTheChoice()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang')"));
    DataCombo combo;
    combo.setRowSource(states(database), QStringLiteral("statename"), QStringLiteral("stateid"));
    combo.setCurrentIndex(0);
    combo.setRowSource(states(database), QStringLiteral("statename"), QStringLiteral("stateid"));
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
}

void DataComboTest::clickOnlyWhenTheUserPicks()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'A'), (2, 'B')"));
    DataCombo combo;
    combo.setRowSource(states(database), QStringLiteral("statename"), QStringLiteral("stateid"));
    QSignalSpy clicks(&combo, &DataCombo::Click);
    combo.setText(QStringLiteral("A"));
    QCOMPARE(clicks.count(), 0);
    combo.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(combo.text(), QStringLiteral("B"));
}

void DataComboTest::gotFocusOnceForEachEntry()
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* combo = new DataCombo(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy focus(combo, &DataCombo::GotFocus);

    combo->setFocus(Qt::TabFocusReason);
    QCOMPARE(focus.count(), 1);
    // The focus coming back when a message box closes is no new entry.
    other->setFocus();
    combo->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(focus.count(), 1);
    other->setFocus();
    combo->setFocus(Qt::MouseFocusReason);
    QCOMPARE(focus.count(), 2);
}

void DataComboTest::typingAllowed()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang')"));
    DataCombo combo;
    combo.setTypingAllowed(true);
    combo.setRowSource(states(database), QStringLiteral("statename"), QStringLiteral("stateid"));
    combo.setText(QStringLiteral("New State"));
    QCOMPARE(combo.text(), QStringLiteral("New State"));
    QVERIFY(!combo.boundText().isValid());
    combo.setText(QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 1);
}

QTEST_MAIN(DataComboTest)
#include "tst_data_combo.moc"
