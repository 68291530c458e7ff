/*
 * Drives the species composition window as a user would and checks what it shows, asks and stores.
 * A test typically seeds rows through SQL, opens the window with an operation number (0 for none),
 * queues prompter answers, works the named widgets, then compares labels, grids, messages and
 * table rows. The order matters: samples that should appear at load are inserted before the window
 * opens, and answers are queued before the click that asks for them. The tests share no window or
 * database rows, because the fixture is rebuilt around each of them.
 */
#include "composition_fixture.h"

// The species composition window: its load and unload, its lists and
// navigators, the picker's hooks, and the sampling-group entry with ADD and CLEAR.
class SpeciesCompositionTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around each test function, and around
    // each data row of addChecks, so neither may be renamed.
    void init();
    void cleanup();
    void loadsWithHandedOverOperation();
    void loadsWithoutOperation();
    void unloadGivesTheButtonBack();
    // Paired with addChecks by the _data suffix: Qt Test calls it first to build the table, then
    // runs addChecks once for each row.
    void addChecks_data();
    void addChecks();
    void addAsksForNameAndTotal();
    void cancelInTheInputBoxes();
    void addWithoutOperationDoesNothing();
    void decimalsReachTheTotal();
    void allowanceOfZero();
    void runningSumReadBackUnderADecimalCommaLocale();
    void weightKeptAsTyped();
    void clearEmptiesTheEntry();
    void entryStaysWhenAnotherOperationIsShown();
    void groupNavigatorAndGrids();
    void operationWithoutGroupGetsTheLoadCaptionBack();
    void pickerClearEmptiesTheGrids();
    void vanishedOperationShowsNoSamples();

private:
    // Valid only between init and cleanup; outside them fixture_ holds nothing to dereference.
    CompositionFixture& f() { return *fixture_; }
    std::unique_ptr<CompositionFixture> fixture_;
};

void SpeciesCompositionTest::init()
{
    fixture_ = std::make_unique<CompositionFixture>();
}

void SpeciesCompositionTest::cleanup()
{
    // Takes the owning pointer itself, not the fixture behind it, so the fixture must not be used
    // after this call.
    closeChecked(fixture_);
}

// With an operation handed over, its number and vessel show at once and the picker frame is
// disabled. The database has no samples for it yet, so this also fixes the empty state of the
// navigators, grids and buttons.
void SpeciesCompositionTest::loadsWithHandedOverOperation()
{
    Form10* window = f().openComposition(1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Species Composition"));
    QCOMPARE(f().label("Label5"), QStringLiteral("1"));
    QCOMPARE(f().label("Label6"), QStringLiteral("Thanh Dat 01"));
    QVERIFY(!f().enabled("Frame3"));
    QVERIFY(f().ui->list(QStringLiteral("DataCombo1"))->entryTexts().contains(QStringLiteral("Kien Giang")));
    // The toolbar button stays disabled while the window is open; unloadGivesTheButtonBack checks
    // the other half.
    QVERIFY(!f().mainWindow->toolbarButton(3)->isEnabled());

    // Species 0 left out, in the table's own order.
    const QStringList species = {"Lutjanus russellii", "Nemipterus japonicus", "Epinephelus coioides",
                                 "Epinephelus coioides", "Rastrelliger kanagurta"};
    // Two species rows share the name "Epinephelus coioides" and both are expected, so the lists
    // must not merge equal names. Picking that text does not say which of the two is meant.
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo4"))->entryTexts(), species);
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo3"))->entryTexts(), species);

    // No composition yet.
    QCOMPARE(f().navigator("Adodc1")->caption(), QString());
    QVERIFY(!f().enabled("Command2"));
    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("No Group Data"));
    QVERIFY(!f().enabled("Command5"));
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid2")), (QStringList{"||", "||"}));
    // An empty entry grid still has two rows, the header and a trailing blank one. Later checks
    // rely on this: rows() of 2 means nothing entered, 3 means one species.
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"Species| Weight(kg.)|", "||"}));
    QVERIFY(f().enabled("Text9"));
    QVERIFY(f().enabled("Text12"));
    QVERIFY(!f().enabled("Text6"));
    QVERIFY(!f().enabled("Command6"));
    QVERIFY(!f().enabled("Command7"));
}

// Without a handed-over operation the picker is enabled and the operation has to be found by
// search, here by state.
void SpeciesCompositionTest::loadsWithoutOperation()
{
    f().openComposition(0);
    QCOMPARE(f().label("Label5"), QString());
    QVERIFY(f().enabled("Frame3"));
    QCOMPARE(f().ui->find<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("State/Province"));
    f().searchState(QStringLiteral("Kien Giang"));
    QCOMPARE(f().label("Label5"), QStringLiteral("1"));
    QCOMPARE(f().navigator("Adodc3")->caption(), QStringLiteral("Result 1 Of 1"));
}

void SpeciesCompositionTest::unloadGivesTheButtonBack()
{
    Form10* window = f().openComposition(1);
    window->unload();
    QVERIFY(f().mainWindow->toolbarButton(3)->isEnabled());
    // Unloading leaves the handed-over operation number as it was.
    QCOMPARE(Module1::curoptid, qint16(1));
}

// Each row is one refused ADD. The message column joins text and title with a bar, so a message
// without a title ends in "|". An empty focus means the focus is not checked. weightAfter tells
// whether the refusal keeps the typed weight or empties the box: a missing species keeps it, an
// over weight clears it.
void SpeciesCompositionTest::addChecks_data()
{
    QTest::addColumn<QString>("total"); // typed into Text12 before the ADD
    QTest::addColumn<QString>("species"); // "" chooses none
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("message"); // text|title
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("weightAfter");

    QTest::newRow("no species") << "10"
                                << ""
                                << "1"
                                << "Please select species!|ERROR"
                                << "DataCombo3"
                                << "1";
    QTest::newRow("no weight") << "10"
                               << "Lutjanus russellii"
                               << ""
                               << "Please input weight!|ERROR"
                               << ""
                               << "";
    QTest::newRow("over weight") << "10"
                                 << "Lutjanus russellii"
                                 << "10.5"
                                 << "Over weight! not over '10' kg.|"
                                 << "Text2"
                                 << "";
    // A total typed straight into the box is not refused for being text: "many" counts as 0, so a
    // weight of 1 is already over. The input box in cancelInTheInputBoxes behaves differently and
    // refuses "ten".
    QTest::newRow("total not a number counts 0") << "many"
                                                 << "Lutjanus russellii"
                                                 << "1"
                                                 << "Over weight! not over '0' kg.|"
                                                 << "Text2"
                                                 << "";
    // The leading number counts and the unit is dropped: 3 is over 2.5, and the message shows 2.5
    // without "kg".
    QTest::newRow("total with unit") << "2.5kg"
                                     << "Lutjanus russellii"
                                     << "3"
                                     << "Over weight! not over '2.5' kg.|"
                                     << "Text2"
                                     << "";
    // The weight equals the total and nothing was added before, so it is not over weight. That
    // leaves the size of the running sum as the reason for the refusal, and the typed weight stays
    // in the box.
    const QString largest = QStringLiteral("1.7976931348623157e308");
    QTest::newRow("running sum too large to show") << largest << "Lutjanus russellii" << largest
                                                   << "The Total Sampling weight (the running sum of the weights) "
                                                      "would be too large to store with this weight. Nothing was "
                                                      "saved.|ERROR"
                                                   << "" << largest;
}

void SpeciesCompositionTest::addChecks()
{
    QFETCH(QString, total);
    QFETCH(QString, species);
    QFETCH(QString, weight);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, weightAfter);

    f().openComposition(1);
    // Qt reports a focus widget only for the active window, so the focus check below needs the
    // window activated first.
    f().composition->activateWindow();
    f().ui->type(QStringLiteral("Text9"), QStringLiteral("Trawl bycatch"));
    f().ui->type(QStringLiteral("Text12"), total);
    f().ui->pick(QStringLiteral("DataCombo3"), species);
    f().ui->type(QStringLiteral("Text2"), weight);
    f().ui->click(QStringLiteral("Command4"));

    // Compares the whole list, so a second message after the first refusal would fail the test
    // too.
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{message});
    if (!focus.isEmpty())
        QCOMPARE(f().ui->focusName(), focus);
    QCOMPARE(f().ui->text(QStringLiteral("Text2")), weightAfter);
    // A refused ADD leaves no trace: no grid row, no running sum, and Command6 still disabled.
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 2);
    QCOMPARE(f().ui->text(QStringLiteral("Text6")), QString());
    QVERIFY(!f().enabled("Command6"));
}

// With the name and total boxes empty, ADD asks for both, in that order, and then goes on with the
// weight already typed.
void SpeciesCompositionTest::addAsksForNameAndTotal()
{
    f().openComposition(1);
    // Answers are queued in the order the questions come: group name first, total second.
    f().prompter.answerInput(QStringLiteral("Trawl \"bycatch\""));
    f().prompter.answerInput(QStringLiteral("12.50"));
    f().enter(QStringLiteral("Lutjanus russellii"), QStringLiteral("4"));
    QCOMPARE(f().prompter.prompts().size(), 2);
    QCOMPARE(f().prompter.prompts()[0].text, QStringLiteral("Please input groupname"));
    QCOMPARE(f().prompter.prompts()[0].title, QString());
    QCOMPARE(f().prompter.prompts()[1].text, QStringLiteral("Please input total sampling weight!"));
    QCOMPARE(f().ui->text(QStringLiteral("Text9")), QStringLiteral("Trawl \"bycatch\""));
    QVERIFY(!f().enabled("Text9"));
    // The answered total is written back as a number, so "12.50" becomes "12.5". Both boxes are
    // then locked for the rest of the group.
    QCOMPARE(f().ui->text(QStringLiteral("Text12")), QStringLiteral("12.5"));
    QVERIFY(!f().enabled("Text12"));
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"Species| Weight(kg.)|", "Lutjanus russellii|4|1", "||"}));
    QCOMPARE(f().ui->text(QStringLiteral("Text6")), QStringLiteral("4"));
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo3"))->text(), QStringLiteral("Lutjanus russellii"));
    QVERIFY(f().enabled("Command6"));
    QVERIFY(f().enabled("Command7"));

    // The same species again, whatever its weight.
    f().enter(QStringLiteral("Lutjanus russellii"), QStringLiteral("1"));
    // A weight of 1 would fit, since 4 + 1 is below 12.5, so the refusal comes from the repeated
    // species alone.
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Species Repeat please try again|ERROR"});
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 3);

    // The quotes are stored as typed.
    f().saveGroup();
    // Rows read as group|operation|name|total. The first group saved here gets number 2 although
    // the table was empty; in the rows seeded by other tests, group 1 is "Single species".
    QCOMPARE(f().groupRows(), QStringList{"2|1|Trawl \"bycatch\"|12.5"});
}

void SpeciesCompositionTest::cancelInTheInputBoxes()
{
    f().openComposition(1);
    // An empty string stands for Cancel. Both questions are still asked, and only the missing
    // total brings an error.
    f().prompter.answerInput(QString());
    f().prompter.answerInput(QString());
    f().enter(QStringLiteral("Lutjanus russellii"), QStringLiteral("4"));
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Please input total weight!|ERROR"});
    QCOMPARE(f().ui->text(QStringLiteral("Text9")), QString());
    // The name box is locked even though it stayed empty, while the total box stays open. The next
    // ADD must therefore ask for the name because the box is empty, not because it is enabled.
    QVERIFY(!f().enabled("Text9"));
    QCOMPARE(f().ui->text(QStringLiteral("Text12")), QString());
    QVERIFY(f().enabled("Text12"));

    // The next ADD asks again for both; a total that is not a number is refused.
    f().prompter.clear();
    f().prompter.answerInput(QStringLiteral("Reef fish"));
    f().prompter.answerInput(QStringLiteral("ten"));
    f().ui->click(QStringLiteral("Command4"));
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Please input total weight!|ERROR"});
    QCOMPARE(f().ui->text(QStringLiteral("Text9")), QStringLiteral("Reef fish"));
    QCOMPARE(f().ui->text(QStringLiteral("Text12")), QString());
    QVERIFY(f().enabled("Text12"));
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 2);
}

// Both buttons must stop before asking or checking anything. The name and total boxes are empty
// here, so an ADD that got any further would bring up the input boxes.
void SpeciesCompositionTest::addWithoutOperationDoesNothing()
{
    f().openComposition(0);
    f().ui->pick(QStringLiteral("DataCombo3"), QStringLiteral("Lutjanus russellii"));
    f().ui->type(QStringLiteral("Text2"), QStringLiteral("4"));
    for (const char* button : {"Command4", "Command3"})
        f().ui->click(QString::fromLatin1(button));
    QVERIFY(f().prompter.prompts().isEmpty());
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 2);
    QVERIFY(f().groupRows().isEmpty());
}

// In binary doubles 0.1 + 0.2 is 0.30000000000000004, slightly more than 0.3. The second weight
// must still be accepted, so the over weight check cannot be a bare comparison of the raw sum with
// the total.
void SpeciesCompositionTest::decimalsReachTheTotal()
{
    f().openComposition(1);
    f().enterGroup(QStringLiteral("Small pelagics"), QStringLiteral("0.3"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("0.1")},
                    {QStringLiteral("Nemipterus japonicus"), QStringLiteral("0.2")}});
    QVERIFY(f().prompter.prompts().isEmpty());
    QCOMPARE(f().ui->text(QStringLiteral("Text6")), QStringLiteral("0.3"));
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 4);

    f().enter(QStringLiteral("Rastrelliger kanagurta"), QStringLiteral("0.01"));
    // The sum has reached the total, so the allowance is 0.3 - 0.3 = 0 and even 0.01 is over.
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Over weight! not over '0' kg.|"});
    f().prompter.clear();

    f().saveGroup();
    // Rows read as operation|species|group|weight|raised weight. The factor is 0.3 / 0.3 = 1, so
    // both weights are stored unchanged.
    QCOMPARE(f().compositionRows(), (QStringList{"1|1|2|0.1|0.1", "1|2|2|0.2|0.2"}));
}

void SpeciesCompositionTest::runningSumReadBackUnderADecimalCommaLocale()
{
    const QLocale saved;
    // A failing QCOMPARE returns from the function at once, so the guard is what puts the default
    // locale back for the tests that follow.
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    // In this locale the comma is the decimal sign and the point groups thousands. The typed
    // "0,125" means 0.125, while the sum box shows its value with a point.
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    f().openComposition(1);
    f().enterGroup(QStringLiteral("Small pelagics"), QStringLiteral("10"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("1")},
                    {QStringLiteral("Nemipterus japonicus"), QStringLiteral("0,125")}});
    QCOMPARE(f().ui->text(QStringLiteral("Text6")), QStringLiteral("1.125"));
    // The next ADD reads the shown sum back as 1.125, not 1125.
    f().enter(QStringLiteral("Rastrelliger kanagurta"), QStringLiteral("0.5"));
    QVERIFY(f().prompter.prompts().isEmpty());
    QCOMPARE(f().ui->text(QStringLiteral("Text6")), QStringLiteral("1.625"));
    f().saveGroup();
    // F = 10 / 1.625, "0.00": 6.15.
    const QStringList rows = f().compositionRows();
    // Only species 1 is checked: its weight is 1, so the raised weight is the rounded factor
    // itself.
    QVERIFY2(rows.contains(QStringLiteral("1|1|2|1|6.15")), qPrintable(rows.join(QLatin1Char(' '))));
    QCOMPARE(f().database.value(QStringLiteral("select totalsampling from group_main where groupid = 2")).toDouble(),
             10.0);
}

// A weight equal to what is left is allowed, so after 4 + 6 = 10 a weight of 0 still goes in,
// while 0.5 is refused with an allowance of 0.
void SpeciesCompositionTest::allowanceOfZero()
{
    f().openComposition(1);
    f().enterGroup(QStringLiteral("Demersal"), QStringLiteral("10"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("4")},
                    {QStringLiteral("Nemipterus japonicus"), QStringLiteral("6")},
                    {QStringLiteral("Rastrelliger kanagurta"), QStringLiteral("0")}});
    QVERIFY(f().prompter.prompts().isEmpty());
    f().enter(QStringLiteral("Epinephelus coioides"), QStringLiteral("0.5"));
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Over weight! not over '0' kg.|"});

    // The allowance is shown in the general form.
    f().prompter.clear();
    // CLEAR empties the entry so that a second group with another total can start in the same
    // window.
    f().ui->click(QStringLiteral("Command7"));
    f().enterGroup(QStringLiteral("Demersal"), QStringLiteral("0.3"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("0.1")},
                    {QStringLiteral("Nemipterus japonicus"), QStringLiteral("0.25")}});
    // Only the second weight is refused: 0.25 is more than 0.3 - 0.1. Plain double subtraction
    // gives 0.19999999999999998, which the message must show as 0.2.
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList{"Over weight! not over '0.2' kg.|"});
}

// The grid keeps the text as typed, while the sum and the stored rows use the number read from it:
// "2.5kg" counts 2.5 and "1,000" counts 1000. The comma groups thousands here, unlike in the
// Vietnamese locale test.
void SpeciesCompositionTest::weightKeptAsTyped()
{
    f().openComposition(1);
    f().enterGroup(QStringLiteral("Mixed"), QStringLiteral("2,000"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("2.5kg")},
                    {QStringLiteral("Nemipterus japonicus"), QStringLiteral("1,000")}});
    QVERIFY(f().prompter.prompts().isEmpty());
    QCOMPARE(f().flex("MSHFlexGrid1")->textMatrix(1, 1), QStringLiteral("2.5kg"));
    QCOMPARE(f().flex("MSHFlexGrid1")->textMatrix(2, 1), QStringLiteral("1,000"));
    QCOMPARE(f().ui->text(QStringLiteral("Text6")), QStringLiteral("1002.5"));

    // 2000 / 1002.5 gives a factor of 2.00; the weights count 2.5 and 1000.
    f().saveGroup();
    QCOMPARE(f().groupRows(), QStringList{"2|1|Mixed|2000"});
    // The factor 2000 / 1002.5 = 1.995 is rounded to two decimals before it is applied, so the
    // raised weights are 5 and 2000, and their sum is 2005 rather than the total of 2000.
    QCOMPARE(f().compositionRows(), (QStringList{"1|1|2|2.5|5", "1|2|2|1000|2000"}));
}

void SpeciesCompositionTest::clearEmptiesTheEntry()
{
    f().openComposition(1);
    f().prompter.answerInput(QStringLiteral("Reef fish"));
    f().prompter.answerInput(QStringLiteral("20"));
    f().enter(QStringLiteral("Lutjanus russellii"), QStringLiteral("4"));
    f().enter(QStringLiteral("Nemipterus japonicus"), QStringLiteral("5"));
    // A weight typed but not yet added must be cleared as well.
    f().ui->type(QStringLiteral("Text2"), QStringLiteral("7"));
    f().ui->click(QStringLiteral("Command7"));

    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"Species| Weight(kg.)|", "||"}));
    for (const char* box : {"Text9", "Text12", "Text6", "Text2"})
        QVERIFY2(f().ui->text(QString::fromLatin1(box)).isEmpty(), box);
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo3"))->text(), QString());
    // Only the choice is cleared; the list keeps its species, so the next entry can start at once.
    QVERIFY(f().ui->list(QStringLiteral("DataCombo3"))->count() > 0);
    QVERIFY(f().enabled("Text9"));
    QVERIFY(f().enabled("Text12"));
    QVERIFY(!f().enabled("Command6"));
    QVERIFY(!f().enabled("Command7"));
    QVERIFY(f().groupRows().isEmpty());
}

// The entry belongs to the window, not to the operation it was begun under. It survives the change
// from operation 1 to 2 and is saved under the one shown at that moment.
void SpeciesCompositionTest::entryStaysWhenAnotherOperationIsShown()
{
    f().openComposition(0);
    f().searchState(QStringLiteral("Kien Giang"));
    f().enterGroup(QStringLiteral("Reef fish"), QStringLiteral("8"),
                   {{QStringLiteral("Lutjanus russellii"), QStringLiteral("4")}});
    f().searchState(QStringLiteral("Đà Nẵng"));
    QCOMPARE(f().label("Label5"), QStringLiteral("2"));
    QCOMPARE(f().flex("MSHFlexGrid1")->rows(), 3);
    f().saveGroup();
    QCOMPARE(f().groupRows(), QStringList{"2|2|Reef fish|8"});
    // The entered weights need not reach the total: 4 of 8 gives a factor of 2, so 8 is stored as
    // the raised weight.
    QCOMPARE(f().compositionRows(), QStringList{"2|1|2|4|8"});
}

// Group 1 feeds Adodc1 and DataGrid1. The other groups are stepped through with Adodc2, which is
// why it counts two records although three groups are stored.
void SpeciesCompositionTest::groupNavigatorAndGrids()
{
    f().database.exec(QStringLiteral("insert into group_main values (1, 1, 'Single species', 3), "
                                     "(2, 1, 'Trawl bycatch', 12.5), (3, 1, 'Reef fish', 4)"));
    f().database.exec(QStringLiteral("insert into group_composition values (1, 5, 1, 3, 3), (1, 2, 2, 2, 5), "
                                     "(1, 1, 2, 3, 7.5), (1, 3, 3, 4, 4)"));
    f().openComposition(1);
    QCOMPARE(f().navigator("Adodc1")->caption(), QStringLiteral("Rastrelliger kanagurta"));
    QVERIFY(f().enabled("Command2"));
    QCOMPARE(f().ui->gridTexts(QStringLiteral("DataGrid1")), QStringList{"Rastrelliger kanagurta|3"});
    QCOMPARE(f().bound("DataGrid1")->currentRow(), 0);

    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("Record 1/2 Trawl bycatch [Total weight 12.5 kg.]"));
    QVERIFY(f().enabled("Command5"));
    QCOMPARE(f().bound("DataGrid2")->caption(), QStringLiteral("Total catch in weight of Trawl bycatch (kg.)"));
    // The species are expected in name order, although Nemipterus was inserted first.
    QCOMPARE(f().ui->gridTexts(QStringLiteral("DataGrid2")),
             (QStringList{"Lutjanus russellii|3|7.5", "Nemipterus japonicus|2|5"}));
    f().navigator("Adodc2")->moveNext();
    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("Record 2/2 Reef fish [Total weight 4 kg.]"));
    QCOMPARE(f().ui->gridTexts(QStringLiteral("DataGrid2")), QStringList{"Epinephelus coioides|4|4"});

    // This grid joins all groups of the operation, group 1 included. The raised weights add up to
    // 3 + 5 + 7.5 + 4 = 19.5, so Epinephelus has 4 / 19.5 = 20.51 %.
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid2")),
             (QStringList{"Species|Composition|%Composition", "Epinephelus coioides|4.00|20.51",
                          "Lutjanus russellii|7.50|38.46", "Nemipterus japonicus|5.00|25.64",
                          "Rastrelliger kanagurta|3.00|15.38"}));
}

// The caption carries a group name, so moving to an operation without groups has to reset it;
// otherwise the name from operation 1 would stay above an empty grid.
void SpeciesCompositionTest::operationWithoutGroupGetsTheLoadCaptionBack()
{
    f().database.exec(QStringLiteral("insert into group_main values (2, 1, 'Trawl bycatch', 12.5)"));
    f().openComposition(0);
    f().searchState(QStringLiteral("Kien Giang"));
    QCOMPARE(f().label("Label5"), QStringLiteral("1"));
    QCOMPARE(f().bound("DataGrid2")->caption(), QStringLiteral("Total catch in weight of Trawl bycatch (kg.)"));
    // Operation 2 has no group.
    f().searchState(QStringLiteral("Đà Nẵng"));
    QCOMPARE(f().label("Label5"), QStringLiteral("2"));
    QCOMPARE(f().bound("DataGrid2")->caption(), QStringLiteral("Total catch in weight of sampling group"));
}

void SpeciesCompositionTest::pickerClearEmptiesTheGrids()
{
    f().database.exec(QStringLiteral("insert into group_main values (1, 1, 'Single species', 3), "
                                     "(2, 1, 'Trawl bycatch', 12.5)"));
    f().database.exec(QStringLiteral("insert into group_composition values (1, 5, 1, 3, 3), (1, 2, 2, 2, 12.5)"));
    f().openComposition(0);
    f().searchState(QStringLiteral("Kien Giang"));
    QCOMPARE(f().bound("DataGrid1")->rowCount(), 1);

    auto* combo = f().ui->find<QComboBox>(QStringLiteral("Combo1"));
    // Setting a combo box index from code does not emit activated, so the signal is sent by hand.
    // Choosing the criterion again, even the same one, clears the shown operation.
    emit combo->activated(0);
    QCOMPARE(f().label("Label5"), QString());
    QCOMPARE(f().bound("DataGrid1")->rowCount(), 0);
    QCOMPARE(f().bound("DataGrid2")->rowCount(), 0);
    QCOMPARE(f().ui->gridTexts(QStringLiteral("MSHFlexGrid2")),
             (QStringList{"Species|Composition|%Composition", "||"}));
    // The grids are emptied but both navigators keep their captions and so still name a sample.
    // That is why the clicks below must be checked to delete nothing.
    QCOMPARE(f().navigator("Adodc1")->caption(), QStringLiteral("Rastrelliger kanagurta"));
    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("Record 1/1 Trawl bycatch [Total weight 12.5 kg.]"));

    // The X buttons do nothing without an operation.
    f().ui->click(QStringLiteral("Command2"));
    f().ui->click(QStringLiteral("Command5"));
    QCOMPARE(f().compositionRows().size(), 2);
    QVERIFY(f().prompter.prompts().isEmpty());
}

void SpeciesCompositionTest::vanishedOperationShowsNoSamples()
{
    f().database.exec(QStringLiteral("insert into group_main values (1, 1, 'Single species', 3)"));
    f().database.exec(QStringLiteral("insert into group_composition values (1, 5, 1, 3, 3)"));
    // Moves operation 2 to another port so that the search by state finds both operations and the
    // picker has a second result to step to.
    f().database.exec(QStringLiteral("update fishoperation set portid = 2 where optid = 2"));
    f().openComposition(0);
    f().searchState(QStringLiteral("Kien Giang"));
    QCOMPARE(f().navigator("Adodc3")->caption(), QStringLiteral("Result 1 Of 2"));
    QCOMPARE(f().bound("DataGrid1")->rowCount(), 1);

    // Deleted only after the search, so the picker still lists operation 2 when moveNext reaches
    // it.
    f().database.exec(QStringLiteral("delete from fishoperation where optid = 2"));
    f().navigator("Adodc3")->moveNext();
    // The number still shows, but the vessel name is empty because its row is gone. The samples of
    // operation 1 must not stay on screen under this number.
    QCOMPARE(f().label("Label5"), QStringLiteral("2"));
    QCOMPARE(f().label("Label6"), QString());
    QCOMPARE(f().bound("DataGrid1")->rowCount(), 0);
    QCOMPARE(f().navigator("Adodc1")->caption(), QString());
    QVERIFY(!f().enabled("Command2"));
    QCOMPARE(f().navigator("Adodc2")->caption(), QStringLiteral("No Group Data"));

    // Nothing is written for it.
    f().addSingle(QStringLiteral("Lutjanus russellii"), QStringLiteral("2"));
    QCOMPARE(f().prompter.messagesWithTitles(),
             QStringList{"Operation 2 is no longer in the database, so no species can be added to it. Nothing was "
                         "saved.|ERROR"});
    // Just the seeded row of operation 1 is left, so the refused add wrote nothing for operation
    // 2.
    QCOMPARE(f().compositionRows(), QStringList{"1|5|1|3|3"});
}

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SpeciesCompositionTest)
#include "tst_composition_entry.moc"
