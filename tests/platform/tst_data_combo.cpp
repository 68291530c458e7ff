#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "platform/data_combo.h"

using platform::ComboEntry;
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
};

void DataComboTest::shownTextAndKeyOfTheChoice()
{
    const std::vector<ComboEntry> entries{{"", 9}, {"Ca Mau", 3}, {"Kien Giang", 7}};
    DataCombo combo;
    combo.setEntries(entries);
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
    const std::vector<ComboEntry> entries{{"Ca Mau", 2}, {"Kien Giang", 1}};
    DataCombo combo;
    combo.setEntries(entries);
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
    const std::vector<ComboEntry> entries{{"Kien Giang", 1}};
    DataCombo combo;
    combo.setEntries(entries);
    combo.setCurrentIndex(0);
    combo.setEntries(entries);
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
}

void DataComboTest::clickOnlyWhenTheUserPicks()
{
    const std::vector<ComboEntry> entries{{"A", 1}, {"B", 2}};
    DataCombo combo;
    combo.setEntries(entries);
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
    const std::vector<ComboEntry> entries{{"Kien Giang", 1}};
    DataCombo combo;
    combo.setTypingAllowed(true);
    combo.setEntries(entries);
    combo.setText(QStringLiteral("New State"));
    QCOMPARE(combo.text(), QStringLiteral("New State"));
    QVERIFY(!combo.boundText().isValid());
    combo.setText(QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 1);
}

QTEST_MAIN(DataComboTest)
#include "tst_data_combo.moc"
