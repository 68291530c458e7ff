/*
 * Drives the species composition window through its controls and compares what it leaves in the
 * group and composition tables, in its grids and in its messages. Group rows read as group number,
 * operation, name and total; composition rows as operation, species, group, weight and raised
 * weight. Group 1 collects the single species, so sampling groups are numbered from 2. A typical
 * case seeds rows by SQL, opens the window for an operation, enters or removes something through
 * the fixture, then reads the tables back. Answers to questions are queued before the click that
 * asks them.
 */
#include "composition_fixture.h"

// The species composition records: single species and sampling groups written
// and removed from the species composition window, their refusals, what a
// failing statement leaves behind, and the composition summary.
class CompositionRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and, for a data-driven one, around
    // each data row. The expected rows name group numbers outright, such as 1|1 or 2|1, which
    // holds only while a case starts from empty group tables.
    void init();
    void cleanup();
    void singleSpeciesLife();
    void singleSpeciesChecks_data();
    void singleSpeciesChecks();
    void removalWhenNamesAreShared_data();
    void removalWhenNamesAreShared();
    void singleSpeciesNameIsTaken();
    void raisingFactor_data();
    void raisingFactor();
    void saveRefusals_data();
    void saveRefusals();
    void emptyGroupNameIsStoredAsEmptyText();
    void saveWithoutOperationDoesNothing();
    void groupNumbersAndRemoval();
    void failuresLeaveNothingHalfWritten_data();
    void failuresLeaveNothingHalfWritten();
    void summary_data();
    void summary();

private:
    // Dereferences without a check, so it may be called only after init has built the fixture and
    // before cleanup closes it.
    CompositionFixture& f() { return *fixture_; }
    // Chooses a species of DataCombo4 by its place in the list (names can repeat).
    void pickSingleAt(int index)
    {
        platform::DataCombo* list = f().ui->list(QStringLiteral("DataCombo4"));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    std::unique_ptr<CompositionFixture> fixture_;
};

void CompositionRecordsTest::init()
{
    fixture_ = std::make_unique<CompositionFixture>();
}

void CompositionRecordsTest::cleanup()
{
    closeChecked(fixture_);
}

void CompositionRecordsTest::singleSpeciesLife()
{
    f().openComposition(1);
    f().composition->activateWindow();
    // The thousands comma is accepted but not stored: 1,000 becomes 1000, and with 2.5 the total
    // of group 1 is 1002.5. Single species are not raised, so both weights of a row are equal.
    f().addSingle(QStringLiteral("Rastrelliger kanagurta"), QStringLiteral("1,000"));
    f().addSingle(QStringLiteral("Lutjanus russellii"), QStringLiteral("2.5"));
    QVERIFY(f().prompter.prompts().isEmpty());
    QCOMPARE(f().groupRows(), QStringList{"1|1|Single species|1002.5"});
    QCOMPARE(f().compositionRows(), (QStringList{"1|1|1|2.5|2.5", "1|5|1|1000|1000"}));
    QCOMPARE(f().ui->text(QStringLiteral("Text17")), QString());
    QCOMPARE(f().ui->focusName(), QStringLiteral("Text17"));
    // Rastrelliger was entered first yet stands second, so the display does not follow the order
    // of entry. The navigator therefore stands on Lutjanus, which decides what the first X below
    // removes.
    QCOMPARE(f().ui->gridTexts(QStringLiteral("DataGrid1")),
             (QStringList{"Lutjanus russellii|2.5", "Rastrelliger kanagurta|1000"}));
    QCOMPARE(f().navigator("Adodc1")->caption(), QStringLiteral("Lutjanus russellii"));
    // Shares are taken of 1002.5: 2.5 gives 0.249, shown as 0.25, and 1000 gives 99.75.
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid2")),
             (QStringList{"Species|Composition|%Composition", "Lutjanus russellii|2.50|0.25",
                          "Rastrelliger kanagurta|1000.00|99.75"}));

    // The same species again changes nothing.
    f().addSingle(QStringLiteral("Lutjanus russellii"), QStringLiteral("7"));
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"This species is in database already! please try again|"});
    QCOMPARE(f().compositionRows().size(), 2);
    f().prompter.clear();

    // X removes the species the navigator stands on; the total follows.
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().groupRows(), QStringList{"1|1|Single species|1000"});
    QCOMPARE(f().navigator("Adodc1")->caption(), QStringLiteral("Rastrelliger kanagurta"));
    // Removing the last species takes the group row with it, so no group 1 with a total of 0 stays
    // behind. X is then disabled, as the navigator has no row to stand on.
    f().ui->click(QStringLiteral("Command2"));
    QVERIFY(f().groupRows().isEmpty());
    QVERIFY(f().compositionRows().isEmpty());
    QCOMPARE(f().navigator("Adodc1")->caption(), QString());
    QVERIFY(!f().enabled("Command2"));
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid2")),
             (QStringList{"Species|Composition|%Composition", "||"}));

    // The next add creates group 1 again.
    f().addSingle(QStringLiteral("Nemipterus japonicus"), QStringLiteral("0"));
    QCOMPARE(f().groupRows(), QStringList{"1|1|Single species|0"});
    QCOMPARE(f().compositionRows(), QStringList{"1|2|1|0|0"});
    QVERIFY(f().prompter.prompts().isEmpty());
}

void CompositionRecordsTest::singleSpeciesChecks_data()
{
    // QFETCH finds a column by this name and needs the same type, so a renamed or retyped column
    // must be changed in the test function too.
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // "" where the focus does not move

    QTest::newRow("no weight") << ""
                               << "Lutjanus russellii"
                               << "Please input weight|ERROR!"
                               << "Text17";
    // The unit makes the whole text non-numeric; the leading 2.5 is not taken from it. This is the
    // one refusal here that leaves the focus alone.
    QTest::newRow("weight not numeric") << "2.5kg"
                                        << "Lutjanus russellii"
                                        << "Please input weight in numeric only|ERROR!"
                                        << "";
    QTest::newRow("no species") << "2"
                                << ""
                                << "Please select species!|ERROR"
                                << "DataCombo4";
}

void CompositionRecordsTest::singleSpeciesChecks()
{
    QFETCH(QString, weight);
    QFETCH(QString, species);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    f().openComposition(1);
    f().composition->activateWindow();
    // Puts the focus on a known control that none of the refusals moves to, so that an unmoved
    // focus can be told from a moved one.
    f().ui->find<QPushButton>(QStringLiteral("Command3"))->setFocus();
    f().addSingle(species, weight);
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{message});
    QCOMPARE(f().ui->focusName(), focus.isEmpty() ? QStringLiteral("Command3") : focus);
    // A refusal keeps the typed weight for correction, and it must come before group 1 is created,
    // or an empty group would be left.
    QCOMPARE(f().ui->text(QStringLiteral("Text17")), weight);
    QVERIFY(f().groupRows().isEmpty());
    QVERIFY(f().compositionRows().isEmpty());
}

void CompositionRecordsTest::removalWhenNamesAreShared_data()
{
    QTest::addColumn<QString>("composition"); // rows seeded for operation 1
    QTest::addColumn<bool>("last"); // X on the last row rather than the first
    QTest::addColumn<QStringList>("left");

    // Species 3 and 4 are both shown as "Epinephelus coioides".
    QTest::newRow("only the second in group 1")
        << "(1, 4, 1, 2, 2), (1, 3, 2, 1, 1)" << false << QStringList{"1|3|2|1|1"};
    // Here the name occurs twice within group 1, so even name and group together are ambiguous.
    // The last row is species 4; species 3 must stay.
    QTest::newRow("both in group 1, X on the second")
        << "(1, 3, 1, 1, 1), (1, 4, 1, 2, 2)" << true << QStringList{"1|3|1|1|1"};
}

void CompositionRecordsTest::removalWhenNamesAreShared()
{
    QFETCH(QString, composition);
    QFETCH(bool, last);
    QFETCH(QStringList, left);
    f().database.exec(
        QStringLiteral("insert into group_main values (1, 1, 'Single species', 3), (2, 1, 'Reef fish', 1)"));
    f().database.exec(QStringLiteral("insert into group_composition values ") + composition);
    f().openComposition(1);
    if (last)
        f().navigator("Adodc1")->moveLast();
    QCOMPARE(f().navigator("Adodc1")->caption(), QStringLiteral("Epinephelus coioides"));
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().compositionRows(), left);
    // In the first case group 1 loses its only species and disappears, so the first group left is
    // number 2. In the second its total drops from 3 to 1, the weight of species 3.
    QCOMPARE(f().groupRows().first(),
             last ? QStringLiteral("1|1|Single species|1") : QStringLiteral("2|1|Reef fish|1"));
}

void CompositionRecordsTest::singleSpeciesNameIsTaken()
{
    f().openComposition(1);
    // The name is reserved for group 1 even while no group is stored, and the comparison ignores
    // letter case.
    f().enterGroup(QStringLiteral("single SPECIES"), QStringLiteral("5"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("5")}});
    f().saveGroup();
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Group repeat please change new group|ERROR!"});
    QCOMPARE(f().ui->text(QStringLiteral("Text9")), QString());
    QVERIFY(f().enabled("Text9"));
    QVERIFY(f().groupRows().isEmpty());
    // The three rows are the header, the species entered and the blank row for the next one, so
    // the refusal cleared the name but not the species.
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 3);

    // A group stored under that name earlier does not stand in for group 1.
    f().database.exec(QStringLiteral("insert into group_main values (2, 1, 'Single species', 5)"));
    f().database.exec(QStringLiteral("insert into group_composition values (1, 2, 2, 5, 5)"));
    // Group 1 is found by its number, not by its name. Matching the name would add the species to
    // group 2; instead a new group 1 appears with a total of 3, and DataGrid1 lists its species
    // alone.
    f().addSingle(QStringLiteral("Lutjanus russellii"), QStringLiteral("3"));
    QCOMPARE(f().groupRows(), (QStringList{"1|1|Single species|3", "2|1|Single species|5"}));
    QCOMPARE(f().ui->gridTexts(QStringLiteral("DataGrid1")), QStringList{"Lutjanus russellii|3"});
}

void CompositionRecordsTest::raisingFactor_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("weights");
    QTest::addColumn<QStringList>("rows");

    // The factor is the group's total over the sum of its weights, rounded to two decimals before
    // it multiplies: 10 / 3 gives 3.33, so 1 and 2 become 3.33 and 6.66. They add up to 9.99, and
    // the missing 0.01 is not spread over the species.
    QTest::newRow("10 over 1 and 2: factor 3.33")
        << "10" << QStringList{"1", "2"} << QStringList{"1|1|2|1|3.33", "1|2|2|2|6.66"};
    // 9 / 8 lies exactly between 1.12 and 1.13. Rounding half to even would give 1.12 and 8.96;
    // rounding half up gives 1.13 and 9.04, which is above the group's total.
    QTest::newRow("9 over 8: factor 1.13, rounded up from 1.125")
        << "9" << QStringList{"8"} << QStringList{"1|1|2|8|9.04"};
}

void CompositionRecordsTest::raisingFactor()
{
    QFETCH(QString, total);
    QFETCH(QStringList, weights);
    QFETCH(QStringList, rows);
    const QStringList species = {"Lutjanus russellii", "Nemipterus japonicus"};
    f().openComposition(1);
    QList<QPair<QString, QString>> entered;
    // The species list holds two names, so a data row may give at most two weights.
    for (int i = 0; i < weights.size(); ++i)
        entered.append({species[i], weights[i]});
    f().enterGroup(QStringLiteral("Trawl bycatch"), total, entered);
    f().saveGroup();
    // The group row keeps the total as typed, not the sum of the raised weights, so the two can
    // differ, as 10 and 9.99 do.
    QCOMPARE(f().groupRows(), QStringList{"2|1|Trawl bycatch|" + total});
    QCOMPARE(f().compositionRows(), rows);
    QVERIFY(f().prompter.messages().isEmpty());
    // The entry is reset and the group shown.
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 2);
    QVERIFY(!f().enabled("Command6"));
    QCOMPARE(f().navigator("Adodc2")->caption(),
             QStringLiteral("Record 1/1 Trawl bycatch [Total weight %1 kg.]").arg(total));
}

void CompositionRecordsTest::saveRefusals_data()
{
    QTest::addColumn<QString>("before"); // seeded before the window opens
    QTest::addColumn<QString>("after"); // run once the group is entered
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("weights");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameAfter");

    // These add up to 5, which against the total of 10 gives a plain factor of 2, so a refusal
    // comes from the row's own condition and not from the weights.
    const QStringList two = {"2", "3"};
    QTest::newRow("no to the question") << ""
                                        << ""
                                        << "Reef fish" << two << false << ""
                                        << "Reef fish";
    // The one refusal here that blanks the name; the species and the total stay for a new name.
    QTest::newRow("repeated name, other letter case")
        << "insert into group_main values (2, 1, 'Reef Fish', 9)"
        << ""
        << "REEF FISH" << two << true << "Group repeat please change new group|ERROR!"
        << "";
    // The factor would divide the total by 0 here.
    QTest::newRow("weights adding up to 0")
        << ""
        << ""
        << "Reef fish" << QStringList{"0", "0"} << true
        << "The weights of the group's species add up to 0, so they cannot be raised to the group's total weight. "
           "Nothing was saved.|ERROR"
        << "Reef fish";
    // The operation exists when the window opens and is gone at SAVE, so what was read at opening
    // is not enough: the save itself has to look again.
    QTest::newRow("operation removed meanwhile")
        << ""
        << "delete from fishoperation where optid = 1"
        << "Reef fish" << two << true
        << "Operation 1 is no longer in the database, so the group cannot be saved for it. Nothing was saved.|ERROR"
        << "Reef fish";
    // A new number is one above the largest stored, so 32767 would lead to 32768. Lower free
    // numbers, such as 2, are not used instead.
    QTest::newRow("group numbers run out")
        << "insert into group_main values (32767, 1, 'Last', 1)"
        << ""
        << "Reef fish" << two << true
        << "No new sampling group number can be given: 32767 is the largest number allowed, and it is already in "
           "use. Nothing was saved.|ERROR"
        << "Reef fish";
}

void CompositionRecordsTest::saveRefusals()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, name);
    QFETCH(QStringList, weights);
    QFETCH(bool, yes);
    QFETCH(QString, message);
    QFETCH(QString, nameAfter);

    if (!before.isEmpty())
        f().database.exec(before);
    // Taken after seeding, so that a seeded group counts as unchanged rather than as something the
    // save wrote.
    const QStringList groupsBefore = f().groupRows();
    f().openComposition(1);
    f().enterGroup(
        name, QStringLiteral("10"),
        {{QStringLiteral("Lutjanus russellii"), weights[0]}, {QStringLiteral("Nemipterus japonicus"), weights[1]}});
    if (!after.isEmpty())
        f().database.exec(after);
    f().saveGroup(yes);

    QCOMPARE(f().prompter.messagesWithTitles(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f().groupRows(), groupsBefore);
    QVERIFY(f().compositionRows().isEmpty());
    QCOMPARE(f().ui->text(QStringLiteral("Text9")), nameAfter);
    // Header, two species and the blank row: the whole entry is kept and SAVE stays enabled, so
    // the user can try again.
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 4);
    QCOMPARE(f().ui->text(QStringLiteral("Text12")), QStringLiteral("10"));
    QVERIFY(f().enabled("Command6"));
}

void CompositionRecordsTest::emptyGroupNameIsStoredAsEmptyText()
{
    f().openComposition(1);
    f().prompter.answerInput(QString());
    f().ui->type(QStringLiteral("Text12"), QStringLiteral("4"));
    f().enter(QStringLiteral("Lutjanus russellii"), QStringLiteral("4"));
    f().saveGroup();
    // The first column tells null from empty text, which would otherwise read alike; 0 means the
    // name is not null.
    QCOMPARE(f().database.textsShowingNulls(QStringLiteral("select groupname is null, groupname from group_main")),
             QStringList{"0|"});

    // The second empty name is a repeat because the first was stored as text. In SQL null equals
    // nothing, so a stored null would slip past an equality check.
    f().prompter.answerInput(QString());
    f().ui->type(QStringLiteral("Text12"), QStringLiteral("4"));
    f().enter(QStringLiteral("Lutjanus russellii"), QStringLiteral("4"));
    f().saveGroup();
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Group repeat please change new group|ERROR!"});
    QCOMPARE(f().groupRows().size(), 1);
}

void CompositionRecordsTest::saveWithoutOperationDoesNothing()
{
    f().openComposition(0);
    f().searchState(QStringLiteral("Kien Giang"));
    f().enterGroup(QStringLiteral("Reef fish"), QStringLiteral("5"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("5")}});
    auto* combo = f().ui->find<QComboBox>(QStringLiteral("Combo1"));
    // Emitted by hand, because the signal stands for a user's choice and its handlers run even
    // when the index stays the same. It blanks the operation shown but leaves the entered species.
    emit combo->activated(0);
    QCOMPARE(f().label("Label5"), QString());
    f().ui->click(QStringLiteral("Command6"));
    QVERIFY(f().prompter.prompts().isEmpty());
    QVERIFY(f().groupRows().isEmpty());
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 3);
}

void CompositionRecordsTest::groupNumbersAndRemoval()
{
    f().openComposition(1);
    const auto save = [&](const QString& name) {
        f().enterGroup(name, QStringLiteral("5"), {{QStringLiteral("Lutjanus russellii"), QStringLiteral("5")}});
        f().saveGroup();
    };
    // The question is asked while the click is being handled, so its answer has to be queued
    // first.
    const auto removeCurrent = [&](bool yes) {
        yes ? f().prompter.answerYes() : f().prompter.answerNo();
        f().ui->click(QStringLiteral("Command5"));
    };
    save(QStringLiteral("A"));
    save(QStringLiteral("B"));
    // Numbering starts at 2 although no group 1 is stored, which keeps 1 free for the single
    // species.
    QCOMPARE(f().groupRows(), (QStringList{"2|1|A|5", "3|1|B|5"}));

    f().navigator("Adodc2")->moveLast();
    removeCurrent(false);
    QCOMPARE(f().groupRows().size(), 2);
    removeCurrent(true);
    QCOMPARE(f().prompter.prompts().last().text, QStringLiteral("Are you sure to delete this group?"));
    QCOMPARE(f().prompter.prompts().last().title, QString());
    QCOMPARE(f().groupRows(), QStringList{"2|1|A|5"});
    QCOMPARE(f().compositionRows(), QStringList{"1|1|2|5|5"});
    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("Record 1/1 A [Total weight 5 kg.]"));

    save(QStringLiteral("C"));
    // Removing B left 2 as the largest number, so C gets 3 again.
    QCOMPARE(f().groupRows(), (QStringList{"2|1|A|5", "3|1|C|5"}));
    f().navigator("Adodc2")->moveFirst();
    removeCurrent(true);
    save(QStringLiteral("D"));
    // Now 2 is free but 3 is the largest number in use, so D gets 4 and the gap stays.
    QCOMPARE(f().groupRows(), (QStringList{"3|1|C|5", "4|1|D|5"}));

    f().navigator("Adodc2")->moveFirst();
    removeCurrent(true);
    f().navigator("Adodc2")->moveFirst();
    removeCurrent(true);
    QVERIFY(f().groupRows().isEmpty());
    QVERIFY(f().compositionRows().isEmpty());
    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("No Group Data"));
    QVERIFY(!f().enabled("Command5"));
    QCOMPARE(f().bound("DataGrid2")->rowCount(), 0);
}

void CompositionRecordsTest::failuresLeaveNothingHalfWritten_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("action");

    // In SQLite raise(abort) undoes just the statement that fired the trigger and leaves the
    // transaction open. Earlier statements of the same action vanish only if the program rolls
    // them back.
    const QString abort = QStringLiteral(" begin select raise(abort, 'refused by the test'); end");
    // Species 1 is let through and species 2 refused, so the save fails with part of the group
    // already written.
    QTest::newRow("SAVE, second species refused")
        << ""
        << "create trigger t before insert on group_composition when new.spid = 2" + abort << "save";
    QTest::newRow("group X, species rows refused")
        << "insert into group_main values (2, 1, 'Reef fish', 5); "
           "insert into group_composition values (1, 1, 2, 5, 5)"
        << "create trigger t before delete on group_composition" + abort << "removeGroup";
    // The trigger watches updates, not inserts, so the add fails at the point where it brings the
    // group's total up to date.
    QTest::newRow("single add, total refused") << ""
                                               << "create trigger t before update on group_main" + abort << "addSingle";
    // The only species is removed, so the group row has to go too. When that is refused, the
    // species row must still be there afterwards.
    QTest::newRow("single X, group removal refused")
        << "insert into group_main values (1, 1, 'Single species', 5); "
           "insert into group_composition values (1, 1, 1, 5, 5)"
        << "create trigger t before delete on group_main" + abort << "removeSingle";
}

void CompositionRecordsTest::failuresLeaveNothingHalfWritten()
{
    QFETCH(QString, seed);
    QFETCH(QString, trigger);
    QFETCH(QString, action);

    // Seeds are cut at "; " and run one statement at a time. A trigger has the same separator
    // inside its body, so it is passed whole.
    for (const QString& statement : seed.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        f().database.exec(statement);
    f().database.exec(trigger);
    const QStringList groups = f().groupRows();
    const QStringList composition = f().compositionRows();
    f().openComposition(1);

    if (action == QLatin1String("save")) {
        f().enterGroup(QStringLiteral("Reef fish"), QStringLiteral("10"),
                       {{QStringLiteral("Lutjanus russellii"), QStringLiteral("4")},
                        {QStringLiteral("Nemipterus japonicus"), QStringLiteral("6")}});
        f().saveGroup();
        QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 4); // the entry is kept
    } else if (action == QLatin1String("removeGroup")) {
        f().prompter.answerYes();
        f().ui->click(QStringLiteral("Command5"));
    } else if (action == QLatin1String("addSingle")) {
        f().addSingle(QStringLiteral("Lutjanus russellii"), QStringLiteral("4"));
    } else {
        f().ui->click(QStringLiteral("Command2"));
    }

    const QStringList messages = f().prompter.messagesWithTitles();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("could not carry out the action")), qPrintable(messages.first()));
    // The message ends with the database's own text, so the cause reaches the user.
    QVERIFY(messages.first().endsWith(QStringLiteral("refused by the test|ERROR")));
    QCOMPARE(f().groupRows(), groups);
    QCOMPARE(f().compositionRows(), composition);
}

void CompositionRecordsTest::summary_data()
{
    QTest::addColumn<QString>("composition"); // group_composition rows of operation 1
    QTest::addColumn<QStringList>("cells");

    // The raised weights are summed, not the plain ones: species 1 has 2 + 3 + 5 = 10 against 10,
    // so 50 each. The plain weights would give 5 against 1.
    QTest::newRow("one species over several groups")
        << "(1, 1, 1, 2, 2), (1, 1, 2, 1, 3), (1, 1, 3, 2, 5), (1, 2, 2, 1, 10)"
        << QStringList{"Species|Composition|%Composition", "Lutjanus russellii|10.00|50.00",
                       "Nemipterus japonicus|10.00|50.00"};
    // Species 99 is left out of the total as well as the list; counted in the total, 3 of 12 would
    // show 25.00.
    QTest::newRow("a species missing from the species list is not counted")
        << "(1, 1, 1, 3, 3), (1, 99, 1, 9, 9)"
        << QStringList{"Species|Composition|%Composition", "Lutjanus russellii|3.00|100.00"};
    // A total of 0 allows no percentage, so that cell stays blank while the amounts are still
    // shown.
    QTest::newRow("estimates adding up to 0")
        << "(1, 1, 1, 2, 2), (1, 2, 1, -2, -2)"
        << QStringList{"Species|Composition|%Composition", "Lutjanus russellii|2.00|", "Nemipterus japonicus|-2.00|"};
    QTest::newRow("every weight 0") << "(1, 1, 1, 0, 0)"
                                    << QStringList{"Species|Composition|%Composition", "Lutjanus russellii|0.00|"};
    QTest::newRow("no rows") << "" << QStringList{"||", "||"};
    QTest::newRow("shares of the operation's total")
        << "(1, 1, 1, 1, 1), (1, 2, 1, 7, 7)"
        << QStringList{"Species|Composition|%Composition", "Lutjanus russellii|1.00|12.50",
                       "Nemipterus japonicus|7.00|87.50"};
}

void CompositionRecordsTest::summary()
{
    QFETCH(QString, composition);
    QFETCH(QStringList, cells);
    if (!composition.isEmpty())
        f().database.exec(QStringLiteral("insert into group_composition values ") + composition);
    f().openComposition(1);
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid2")), cells);

    // Without rows the grid keeps its header.
    db::Connection connection(QStringLiteral("summary"));
    connection.open();
    platform::FlexGrid* grid = f().flex("MSHFlexGrid2");
    // Operation 2 has no rows. The header row keeps what it held before, which is blank in the "no
    // rows" case, hence the comparison with cells.first().
    ShowCompositionSummary(connection, QStringLiteral("2"), grid);
    QCOMPARE(UiDriver::gridTexts(grid), (QStringList{cells.first(), "||"}));
    // A null operation number must also leave the header and one blank row.
    ShowCompositionSummary(connection, QString(), grid);
    QCOMPARE(grid->rows(), 2);
}

QTEST_MAIN(CompositionRecordsTest)
#include "tst_composition_records.moc"
