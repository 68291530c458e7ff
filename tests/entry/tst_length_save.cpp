/*
 * Checks saving by working the window's controls and then reading the tables behind it. A test
 * opens the window for a fishing operation, starts an entry with a species, a weight and a
 * smallest length, types one frequency per length class, and then saves, clears or closes. Answers
 * to questions are queued on the fixture's prompter before the step that raises them, and problems
 * it has collected fail the test in cleanup. The expected class limits follow from the smallest
 * length and the species' interval.
 */
#include "length_fixture.h"

namespace {

const QString decapterus = QStringLiteral("Decapterus maruadsi"); // fishno 2, interval 5
const QString nemipterus = QStringLiteral("Nemipterus hexodon"); // fishno 3, interval 2.5
const QString rastrelliger = QStringLiteral("Rastrelliger kanagurta"); // fishno 1, interval 0

// Compared whole with the prompt's text, so it has to match the window's wording letter for
// letter.
const QString existingQuestion =
    QStringLiteral("This species have lenght frequency data in database. Do you want to update?");

} // namespace

// SAVE in the length frequency window: the rows it writes, replacing a stored
// sample, and what a failing or abandoned entry leaves.
class LengthSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeEntryIsSavedExactly();
    void intervalIsStoredOnlyWhileTheSpeciesHasNone();
    void answeringNoToSaveKeepsTheEntry();
    void replacingAStoredSample_data();
    void replacingAStoredSample();
    void failedSaveKeepsTheStoredSampleAndTheEntry();
    void removedOperationIsNotSavedInto();
    void finishLeftEnabledSavesASampleWithoutClasses();
    void savedUnderADecimalCommaLocale_data();
    void savedUnderADecimalCommaLocale();

private:
    // Writes a sample for operation 1 and species 2 straight into the tables, before the window
    // opens. Its weight and classes differ from what the tests type, so a later comparison tells
    // an untouched sample from a replaced one.
    void seedStoredSample()
    {
        fixture_->base.database.exec(QStringLiteral("insert into length values (1, 2, 3.5)"));
        fixture_->base.database.exec(
            QStringLiteral("insert into length_detail values (1, 2, 0, 5, 2.5, 4), (1, 2, 5, 10, 7.5, 6)"));
    }
    // The seeded detail rows in the form storedClasses() gives: lower limit, upper limit,
    // midpoint, frequency. Keep it in step with seedStoredSample().
    const QStringList storedSample = {"0 5 2.5 4", "5 10 7.5 6"};
    // A null value converts to 0, so the non-zero weights expected by the tests also prove that
    // the row exists.
    double storedWeight(int optid, int spid)
    {
        return fixture_->base.database
            .value(QStringLiteral("select weight from length where optid = ? and spid = ?"), {optid, spid})
            .toDouble();
    }
    // A null interval reads as 0 here, the same as a stored zero.
    double interval(int spid)
    {
        return fixture_->base.database.value(QStringLiteral("select classinterval from fish where fishno = ?"), {spid})
            .toDouble();
    }

    std::unique_ptr<LengthFixture> fixture_;
};

// The locale is fixed before the fixture is built because typed numbers are read through it:
// "1,250.5" has to mean 1250.5 whatever the machine's own settings are.
void LengthSaveTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fixture_ = std::make_unique<LengthFixture>();
}

// The problems are copied out first, since the prompter goes away with the fixture. The check
// comes last because a failing QVERIFY2 returns at once and would skip the reset.
void LengthSaveTest::cleanup()
{
    const QStringList problems = fixture_->prompter().problems();
    fixture_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void LengthSaveTest::wholeEntryIsSavedExactly()
{
    fixture_->open(1);
    // The first class starts at the multiple of the interval at or below the smallest length: with
    // interval 5, a length of 7 gives 5-10.
    fixture_->start(decapterus, QStringLiteral("1,250.5"), QStringLiteral("7"));
    // One frequency for each class from 5 to 25: a plain number, a grouped one, a zero and a
    // fraction. The zero has to be stored as a class of its own, not skipped.
    for (const char* frequency : {"12", "1,000", "0", "2.5"})
        fixture_->enter(QString::fromLatin1(frequency));
    fixture_->finishAndSave();

    QCOMPARE(fixture_->prompter().prompts().size(), 1);
    QCOMPARE(fixture_->prompter().prompts().first().text, QStringLiteral("Are you sure to insert this data"));
    QCOMPARE(fixture_->prompter().prompts().first().title, QStringLiteral("Confirm"));
    QCOMPARE(fixture_->lengthRows(), 1);
    QCOMPARE(storedWeight(1, 2), 1250.5);
    // The pending class row 25-30 is not stored.
    QCOMPARE(fixture_->storedClasses(1, 2),
             (QStringList{"5 10 7.5 12", "10 15 12.5 1000", "15 20 17.5 0", "20 25 22.5 2.5"}));
    // Counts the whole table, so a class stored under another operation or species would show up
    // too.
    QCOMPARE(fixture_->classRows(), 4);
    QCOMPARE(interval(2), 5.0);

    // Back to ready, as after CLEAR.
    QCOMPARE(fixture_->grid()->rows(), 2);
    QVERIFY(fixture_->widget("Frame1")->isHidden());
    QVERIFY(fixture_->widget("Command2")->isHidden());
    QVERIFY(fixture_->widget("Command4")->isEnabled());
    QVERIFY(fixture_->ui->list(QStringLiteral("DataCombo1"))->isEnabled());
}

void LengthSaveTest::intervalIsStoredOnlyWhileTheSpeciesHasNone()
{
    fixture_->open(1);
    // This species has interval 0, so the interval is typed as well. In binary floating point 0.3
    // / 0.1 comes out just below 3, and a bare round-down would start the classes at 0.2; the rows
    // expected below start at 0.3.
    fixture_->start(rastrelliger, QStringLiteral("2"), QStringLiteral("0.3"), QStringLiteral("0.1"));
    fixture_->enter(QStringLiteral("1"));
    fixture_->enter(QStringLiteral("2"));
    fixture_->finishAndSave();
    QCOMPARE(interval(1), 0.1);
    QCOMPARE(fixture_->storedClasses(1, 1), (QStringList{"0.3 0.4 0.35 1", "0.4 0.5 0.45 2"}));

    // The species now has an interval: a sample in another operation finds it locked.
    fixture_->window->unload();
    // Operation 1 now holds a sample of this species, so a second operation is used to look at the
    // interval alone.
    fixture_->open(2);
    fixture_->ui->pick(QStringLiteral("DataCombo1"), rastrelliger);
    QCOMPARE(fixture_->ui->text(QStringLiteral("Text3")), QStringLiteral("0.1"));
    QVERIFY(!fixture_->widget("Text3")->isEnabled());
}

void LengthSaveTest::answeringNoToSaveKeepsTheEntry()
{
    fixture_->open(1);
    fixture_->start(decapterus, QStringLiteral("2"), QStringLiteral("7"));
    fixture_->enter(QStringLiteral("12"));
    // Command1 finishes the entry and Command2 saves it. The two clicks are made separately here
    // so that a No can be queued for the confirmation.
    fixture_->ui->click(QStringLiteral("Command1"));
    fixture_->prompter().answerNo();
    fixture_->ui->click(QStringLiteral("Command2"));
    QCOMPARE(fixture_->lengthRows(), 0);
    // Three rows: the heading, the class 5-10 with its 12, and the pending class 10-15.
    QCOMPARE(fixture_->grid()->rows(), 3);
    QVERIFY(!fixture_->widget("Command2")->isHidden());
}

void LengthSaveTest::replacingAStoredSample_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("ending"); // after the question: "save", "clear" or "close"

    // With No there is no entry to end, so the ending is empty and the test falls through to the
    // checks for an unchanged sample.
    QTest::newRow("No") << false << "";
    QTest::newRow("Yes, then CLEAR") << true << "clear";
    QTest::newRow("Yes, then closing") << true << "close";
    QTest::newRow("Yes, then SAVE") << true << "save";
}

void LengthSaveTest::replacingAStoredSample()
{
    QFETCH(bool, yes);
    QFETCH(QString, ending);

    seedStoredSample();
    fixture_->open(1);
    // The question comes up inside start(), so its answer has to be waiting before that call.
    if (yes)
        fixture_->prompter().answerYes();
    else
        fixture_->prompter().answerNo();
    fixture_->start(decapterus, QStringLiteral("2"), QStringLiteral("10"));
    QCOMPARE(fixture_->prompter().prompts().first().text, existingQuestion);
    QCOMPARE(fixture_->prompter().prompts().first().title, QStringLiteral("CONFORM"));

    if (!yes) {
        // No clears the window and starts nothing.
        QVERIFY(fixture_->widget("Frame1")->isHidden());
        QVERIFY(fixture_->ui->list(QStringLiteral("DataCombo1"))->text().isEmpty());
        QCOMPARE(fixture_->grid()->rows(), 2);
        QVERIFY(fixture_->widget("Text1")->isEnabled());
    } else {
        // Yes starts the entry and leaves the stored sample as it is for now.
        QVERIFY(!fixture_->widget("Frame1")->isHidden());
        // Were the old rows deleted as soon as Yes is given, clearing or closing afterwards would
        // lose them with nothing in their place.
        QCOMPARE(fixture_->storedClasses(1, 2), storedSample);
        fixture_->enter(QStringLiteral("7"));
        if (ending == QLatin1String("save")) {
            fixture_->finishAndSave();
        } else if (ending == QLatin1String("clear")) {
            // CLEAR is pressed on a finished entry, one step short of SAVE; the closing case below
            // leaves the entry unfinished.
            fixture_->ui->click(QStringLiteral("Command1"));
            fixture_->ui->click(QStringLiteral("Command3"));
        } else {
            fixture_->window->unload();
        }
    }

    if (ending == QLatin1String("save")) {
        QCOMPARE(storedWeight(1, 2), 2.0);
        // A smallest length of 10 gives the class 10-15. The seeded classes 0-5 and 5-10 must be
        // gone, since a merge would leave three rows.
        QCOMPARE(fixture_->storedClasses(1, 2), QStringList{"10 15 12.5 7"});
        QCOMPARE(fixture_->lengthRows(), 1);
    } else {
        QCOMPARE(storedWeight(1, 2), 3.5);
        QCOMPARE(fixture_->storedClasses(1, 2), storedSample);
    }
}

void LengthSaveTest::failedSaveKeepsTheStoredSampleAndTheEntry()
{
    seedStoredSample();
    // With the interval set to 0 the save has to write the typed 5 to the species as well, so the
    // test can see that this write is undone too.
    fixture_->base.database.exec(QStringLiteral("update fish set classinterval = 0 where fishno = 2"));
    // Makes the second of the three classes, 15-20, fail. SQLite's raise(abort) undoes just the
    // failing statement, so bringing back the old sample takes a rollback of the whole save.
    fixture_->base.database.exec(QStringLiteral("create trigger fail_class before insert on length_detail when "
                                                "new.lower1 = 15 begin select raise(abort, 'disk full'); end"));
    fixture_->open(1);
    fixture_->prompter().answerYes();
    fixture_->start(decapterus, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("5"));
    for (const char* frequency : {"7", "8", "9"})
        fixture_->enter(QString::fromLatin1(frequency));
    fixture_->finishAndSave();

    const QStringList messages = fixture_->prompter().messagesWithTitles();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().endsWith(QLatin1String("|ERROR")) &&
                 messages.first().contains(QLatin1String("disk full")),
             qPrintable(messages.first()));
    QCOMPARE(storedWeight(1, 2), 3.5);
    QCOMPARE(fixture_->storedClasses(1, 2), storedSample);
    QCOMPARE(interval(2), 0.0);
    // The entry stays, so SAVE can be pressed again.
    QCOMPARE(fixture_->grid()->rows(), 5);
    // Row 0 is the heading, so row 3 is the third class; the pending class 25-30 makes up the five
    // rows.
    QCOMPARE(fixture_->row(3), QStringLiteral("20|25|22.5|9"));
    QVERIFY(!fixture_->widget("Command2")->isHidden());
    QVERIFY(!fixture_->widget("Command3")->isHidden());

    // With the trigger gone the same entry must save without retyping. One Yes is queued, for the
    // save confirmation; replacing the sample was agreed to when the entry started.
    fixture_->base.database.exec(QStringLiteral("drop trigger fail_class"));
    fixture_->prompter().answerYes();
    fixture_->ui->click(QStringLiteral("Command2"));
    QCOMPARE(fixture_->storedClasses(1, 2), (QStringList{"10 15 12.5 7", "15 20 17.5 8", "20 25 22.5 9"}));
    QCOMPARE(interval(2), 5.0);
    QCOMPARE(fixture_->grid()->rows(), 2);
}

void LengthSaveTest::removedOperationIsNotSavedInto()
{
    fixture_->open(1);
    fixture_->start(decapterus, QStringLiteral("2"), QStringLiteral("10"));
    fixture_->enter(QStringLiteral("7"));
    // The operation disappears while its window is open, so the save has to look for it again and
    // not rely on what was there at opening.
    fixture_->base.database.exec(QStringLiteral("delete from fishoperation where optid = 1"));
    fixture_->finishAndSave();

    const QStringList messages = fixture_->prompter().messagesWithTitles();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QLatin1String("Fishing operation 1 is no longer in the database")) &&
                 messages.first().endsWith(QLatin1String("|ERROR")),
             qPrintable(messages.first()));
    QCOMPARE(fixture_->lengthRows(), 0);
    QCOMPARE(fixture_->classRows(), 0);
}

void LengthSaveTest::finishLeftEnabledSavesASampleWithoutClasses()
{
    fixture_->open(1);
    fixture_->start(decapterus, QStringLiteral("2"), QStringLiteral("10"));
    fixture_->enter(QStringLiteral("7"));
    fixture_->ui->click(QStringLiteral("Command1"));
    // A frequency typed after finishing, followed by CLEAR, leaves Command1 enabled. The next
    // entry can then be finished before it has any class.
    fixture_->enter(QStringLiteral("8"));
    fixture_->ui->click(QStringLiteral("Command3"));
    QVERIFY(fixture_->widget("Command1")->isEnabled());

    fixture_->start(decapterus, QStringLiteral("4"), QStringLiteral("10"));
    fixture_->finishAndSave();
    // The weight 4 is that of the second entry; the 2 typed first was cleared and must not be
    // stored.
    QCOMPARE(storedWeight(1, 2), 4.0);
    QCOMPARE(fixture_->classRows(), 0);
}

void LengthSaveTest::savedUnderADecimalCommaLocale_data()
{
    QTest::addColumn<QString>("species");
    QTest::addColumn<int>("spid");
    QTest::addColumn<QString>("typed"); // the interval typed (null: the species' own)

    // A null string, not merely an empty one, marks the row that types no interval: the test picks
    // the expected text with isNull().
    QTest::newRow("stored 2.5") << nemipterus << 3 << QString();
    QTest::newRow("typed 2,5") << rastrelliger << 1 << QStringLiteral("2,5");
}

void LengthSaveTest::savedUnderADecimalCommaLocale()
{
    QFETCH(QString, species);
    QFETCH(int, spid);
    QFETCH(QString, typed);

    // A default-constructed QLocale copies the current default. The guard puts it back even when a
    // failing check returns early.
    const QLocale saved;
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    fixture_->open(1);
    // '.' and ',' are decimal points here, and nothing groups.
    fixture_->start(species, QStringLiteral("1.250"), QString(), typed);
    QCOMPARE(fixture_->prompter().messages(), QStringList());
    // The species' own interval is shown with a point even in this locale, while a typed one keeps
    // the comma it was typed with.
    QCOMPARE(fixture_->ui->text(QStringLiteral("Text3")), typed.isNull() ? QStringLiteral("2.5") : typed);
    QCOMPARE(fixture_->label9(), QStringLiteral("0 - 2.5"));
    fixture_->enter(QStringLiteral("3"));
    fixture_->enter(QStringLiteral("4"));
    // No smallest length was given, so the classes start at 0. After 0-2.5 and 2.5-5 the pending
    // row is 5-7.5, with midpoint 6.25 and no frequency yet.
    QCOMPARE(fixture_->row(3), QStringLiteral("5|7.5|6.25|"));
    fixture_->finishAndSave();

    QCOMPARE(fixture_->prompter().messages(), QStringList());
    QCOMPARE(storedWeight(1, spid), 1.25);
    QCOMPARE(fixture_->storedClasses(1, spid), (QStringList{"0 2.5 1.25 3", "2.5 5 3.75 4"}));
    QCOMPARE(interval(spid), 2.5);
}

QTEST_MAIN(LengthSaveTest)
#include "tst_length_save.moc"
