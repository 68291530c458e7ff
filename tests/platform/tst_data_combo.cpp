/*
 * Exercises a combo box whose entries pair a shown text with a key. A test fills the list, chooses
 * by index, text, key, keyboard or popup, and then reads back both text() and boundText(); an
 * invalid QVariant from the latter means that no entry is chosen. Two modes matter: pick-only,
 * where unmatched text is dropped, and typing, where it stays without a key. Signal spies separate
 * choices made by the user from those made in code, and new focus from returning focus.
 */
#include <QAbstractItemView>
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
    void setBoundTextChoosesTheEntryOfTheKey();
    void refillingEmptiesTheChoice();
    void refillWhileAnEntryIsChosen_data();
    void refillWhileAnEntryIsChosen();
    void entriesWithTheSameTextKeepTheirOwnKeys();
    void clickOnlyWhenTheUserPicks();
    void pickFromTheDropDown();
    void gotFocusOnceForEachEntry();
    void typingAllowed();
};

void DataComboTest::shownTextAndKeyOfTheChoice()
{
    // The first entry has an empty text but a valid key. After filling, boundText() must be
    // invalid and not 9, which proves that no entry is chosen, not even the blank one. A plain
    // QComboBox would select its first item here.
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
    // In pick-only mode an unknown text is not ignored: it also drops the earlier choice, so no
    // stale key can be read.
    combo.setText(QStringLiteral("Nowhere"));
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
    combo.setText(QStringLiteral("Ca Mau"));
    combo.clearChoice();
    QVERIFY(combo.text().isEmpty());
}

void DataComboTest::setBoundTextChoosesTheEntryOfTheKey()
{
    const std::vector<ComboEntry> entries{{"Ca Mau", qlonglong(2)}, {"Kien Giang", qlonglong(1)}};
    DataCombo combo;
    // With typing on, the edit field could keep a text of its own, so this also checks that an
    // unknown key empties it.
    combo.setTypingAllowed(true);
    combo.setEntries(entries);
    // The stored key is a qlonglong and the one looked up a qint16, so the match must go by value
    // and not by the type held in the QVariant.
    combo.setBoundText(qint16(1)); // a computed number finds the key as read
    QCOMPARE(combo.text(), QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 1);
    combo.setBoundText(9);
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
}

void DataComboTest::refillingEmptiesTheChoice()
{
    const std::vector<ComboEntry> entries{{"Kien Giang", 1}};
    DataCombo combo;
    combo.setEntries(entries);
    combo.setCurrentIndex(0);
    // Even the same entries, given again, drop the choice; callers that want to keep it must set
    // it again after a refill.
    combo.setEntries(entries);
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
}

void DataComboTest::refillWhileAnEntryIsChosen_data()
{
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QStringList>("texts");
    // The new list is longer than the old one, so the old index 1 still exists in it. The choice
    // must be cleared all the same, not carried over to the entry now at that index.
    QTest::newRow("pick-only, other entries") << false << QStringList{"Bien Xanh", "Thanh Dat 01", "Hai Au"};
    QTest::newRow("pick-only, no entries") << false << QStringList{};
    QTest::newRow("typing, other entries") << true << QStringList{"Bien Xanh", "Thanh Dat 01", "Hai Au"};
    QTest::newRow("typing, no entries") << true << QStringList{};
}

void DataComboTest::refillWhileAnEntryIsChosen()
{
    QFETCH(bool, typing);
    QFETCH(QStringList, texts);
    DataCombo combo;
    combo.setTypingAllowed(typing);
    combo.setEntries({{"Ca Mau", 1}, {"Kien Giang", 2}});
    combo.setText(QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 2);

    std::vector<ComboEntry> entries;
    // Keys are the index plus 10, since size() is read before the entry is added: three texts get
    // 10, 11 and 12. The last key is therefore the count plus 9, as checked at the end.
    for (const QString& text : texts)
        entries.push_back({text, static_cast<int>(entries.size()) + 10});
    combo.setEntries(entries);
    QCOMPARE(combo.count(), texts.size());
    QCOMPARE(combo.entryTexts(), texts);
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(combo.text().isEmpty());
    QVERIFY(!combo.boundText().isValid());
    // Only the key is checked, because the text differs by mode: with typing allowed an unmatched
    // text stays in the field.
    combo.setText(QStringLiteral("Kien Giang")); // an entry of the old list only
    QVERIFY(!combo.boundText().isValid());

    // last() must not be called on an empty list, which two of the data rows supply.
    if (!texts.isEmpty()) {
        combo.setText(texts.last());
        QCOMPARE(combo.text(), texts.last());
        QCOMPARE(combo.boundText().toInt(), static_cast<int>(texts.size()) + 9);
    }
}

void DataComboTest::entriesWithTheSameTextKeepTheirOwnKeys()
{
    // Two vessels may bear one name; each entry still stands for its own key.
    DataCombo combo;
    combo.setEntries({{"Bien Xanh", "KG-0042"}, {"Bien Xanh", "CM-0007"}, {"Hai Au", "KG-0100"}});
    // With duplicate texts, setText() settles on the first match, so the second vessel can be
    // reached only by index, key or the user's own pick.
    combo.setText(QStringLiteral("Bien Xanh"));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.boundText().toString(), QStringLiteral("KG-0042"));

    combo.show();
    combo.setFocus();
    QSignalSpy clicks(&combo, &DataCombo::Click);
    // The move goes from index 0 to 1 while the text stays the same. Click must still fire and the
    // key must change, so neither may depend on a change of text.
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(combo.text(), QStringLiteral("Bien Xanh"));
    QCOMPARE(combo.boundText().toString(), QStringLiteral("CM-0007"));
}

void DataComboTest::clickOnlyWhenTheUserPicks()
{
    const std::vector<ComboEntry> entries{{"A", 1}, {"B", 2}};
    DataCombo combo;
    combo.setEntries(entries);
    QSignalSpy clicks(&combo, &DataCombo::Click);
    // Choosing in code must stay silent; otherwise a form that fills its own fields would run its
    // Click handlers.
    combo.setText(QStringLiteral("A"));
    QCOMPARE(clicks.count(), 0);
    combo.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(combo.text(), QStringLiteral("B"));
}

void DataComboTest::pickFromTheDropDown()
{
    std::vector<ComboEntry> entries;
    // The number is padded to four digits, so entry 7 reads "Vessel 0007". Key, index and number
    // agree, which lets one figure, 4321, check them all.
    for (int i = 0; i < 5000; ++i)
        entries.push_back({QStringLiteral("Vessel %1").arg(i, 4, 10, QLatin1Char('0')), i});
    DataCombo combo;
    // A short first list makes sure that the popup shows the refilled model: 5000 rows, with
    // nothing left of the old entry.
    combo.setEntries({{"Old", -1}});
    combo.setEntries(entries);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy clicks(&combo, &DataCombo::Click);

    combo.showPopup();
    QAbstractItemView* list = combo.view();
    QVERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), 5000);
    // This only moves the highlight in the popup; the Return key then makes the choice, closes the
    // list and fires one Click.
    list->setCurrentIndex(list->model()->index(4321, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(combo.text(), QStringLiteral("Vessel 4321"));
    QCOMPARE(combo.boundText().toInt(), 4321);
}

void DataComboTest::gotFocusOnceForEachEntry()
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* combo = new DataCombo(&window);
    window.show();
    // Qt delivers focus events only within the active window, so without this wait the counts
    // could stay at zero.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy focus(combo, &DataCombo::GotFocus);

    combo->setFocus(Qt::TabFocusReason);
    QCOMPARE(focus.count(), 1);
    // The focus coming back when a message box closes is no new entry.
    other->setFocus();
    // The reason passed to setFocus() is what tells a return from a real entry: the count stays at
    // 1 here and rises to 2 with the mouse reason below.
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
    // A text that matches no entry is kept but has no key, so callers must test
    // boundText().isValid() before using it. A typed text that does match gets its entry's key.
    combo.setText(QStringLiteral("New State"));
    QCOMPARE(combo.text(), QStringLiteral("New State"));
    QVERIFY(!combo.boundText().isValid());
    combo.setText(QStringLiteral("Kien Giang"));
    QCOMPARE(combo.boundText().toInt(), 1);
}

QTEST_MAIN(DataComboTest)
#include "tst_data_combo.moc"
