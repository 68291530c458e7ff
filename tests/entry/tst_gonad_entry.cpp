/*
 * Plays a gonad entry against its window: a species is chosen, sampling is started, measured fish
 * go one at a time from the boxes into a grid, and SAVE writes them to gonad_detail with their
 * summed weight in gonad. The grid is the working copy that SAVE reads, so deletions and edits
 * there decide what is stored. It ends in a blank input row, so n fish make n + 2 rows with the
 * header. Opening with 0 instead of 1 leaves the picker unlocked at the start. Answers are queued
 * in the prompter before the action that asks.
 */
#include <QLabel>
#include <QTabWidget>

#include "gonad_fixture.h"
#include "platform/look.h"
#include "reports/report_queries.h"
#include "reports/report_support.h"

// The gonad maturity window: its load, the fish typed into the grid, their
// deletion, SAVE with its refusals, CLEAR, and the picker's lock.
class GonadEntryTest : public QObject {
    Q_OBJECT

private slots:
    // These run around each data row as well, so fish numbers start at 1 unless a case stores fish
    // itself.
    void init();
    void cleanup();
    void loadsInItsOrder();
    void speciesListIgnoresLetterCase();
    void startingNeedsASpecies_data();
    void startingNeedsASpecies();
    void fishChecks_data();
    void fishChecks();
    void nextAddsTheFishAndGoesOn();
    void enterMovesThroughTheBoxes();
    void savesThreeFishThenNumbersOn();
    void fishWithoutSexIsStoredEmptyAndCounted();
    void deleteRenumbersAndRecomputes();
    void deletingTheLastFishDisablesTheGridUntilTheNext();
    void leavingACellGivesItTheWindowColour();
    void saveRefusalsWriteNothing_data();
    void saveRefusalsWriteNothing();
    void failedSaveKeepsTheGrid();
    void clearEmptiesTheEntry();
    void pickerClearResetsOnlyTheGrid();
    void lockFollowsTheFish();
    void handOverLockStays();
    void unloadGivesTheButtonBack();

private:
    GonadFixture& f() { return *fixture_; }
    // In Qt a widget inside a disabled parent also reports itself disabled, so this gives the
    // effective state, not just the widget's own setting.
    bool enabled(const QString& name) { return f().ui->find<QWidget>(name)->isEnabled(); }
    // Sorted by species and fish number, so last() is the highest-numbered fish when one species
    // is stored. The final column is the GSI worked out at SAVE as 100 * GW / BW: GW 5 and BW 200
    // give 2.5.
    QStringList stored()
    {
        return f().database.texts(
            QStringLiteral("select optid, spid, samplingno, tl, bl, fl, sl, bw, sex, stage, gw, gsi from gonad_detail "
                           "order by spid, samplingno"));
    }

    std::unique_ptr<GonadFixture> fixture_;
};

void GonadEntryTest::init()
{
    fixture_ = std::make_unique<GonadFixture>();
}

void GonadEntryTest::cleanup()
{
    closeChecked(fixture_);
}

void GonadEntryTest::loadsInItsOrder()
{
    f().open();
    Form3* window = f().window;
    QCOMPARE(window->windowTitle(), QStringLiteral("Gonad Matuarity Detail"));
    // The button stays disabled as long as the window is loaded; unloadGivesTheButtonBack checks
    // its release.
    QVERIFY(!f().mainWindow->toolbarButton(5)->isEnabled());

    // The picker as this window carries it: no criterion chosen at load.
    auto* picker = f().ui->find<QTabWidget>(QStringLiteral("SSTab1"));
    QCOMPARE(picker->tabText(0), QStringLiteral("Fishing Operation"));
    QCOMPARE(f().ui->find<QComboBox>(QStringLiteral("Combo1"))->currentIndex(), -1);
    f().ui->find<platform::DataCombo>(QStringLiteral("DataCombo2"));
    f().ui->find<QPushButton>(QStringLiteral("Command7"));
    QCOMPARE(f().ui->find<QLabel>(QStringLiteral("Label10"))->text(), QStringLiteral("Thanh Dat 01"));

    // The handed-over operation is shown with its species, each once.
    QCOMPARE(f().ui->find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("1"));
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo1"))->entryTexts(),
             QStringList({"Lutjanus vitta", "Nemipterus japonicus"}));
    // No species is preselected, which is why starting and saving both have to check for one.
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo1"))->text(), QString());
    QCOMPARE(f().ui->list(QStringLiteral("stage"))->entryTexts().first(), QStringLiteral("1-Immature"));
    // The list shows a text but is bound to a number: "3-Mature" stands for 3, and the number is
    // what the grid and the table receive.
    f().ui->pick(QStringLiteral("stage"), QStringLiteral("3-Mature"));
    QCOMPARE(f().ui->list(QStringLiteral("stage"))->boundText().toInt(), 3);

    auto* tabs = f().ui->find<QTabWidget>(QStringLiteral("SSTab2"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString());
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0"));
    QVERIFY(f().ui->box(QStringLiteral("Text1"))->isReadOnly());
    QVERIFY(f().ui->box(QStringLiteral("Text2"))->isReadOnly());
    QCOMPARE(f().ui->text(QStringLiteral("Text2")), QString());

    const auto* sex = f().ui->find<QComboBox>(QStringLiteral("sex"));
    QCOMPARE(sex->count(), 3);
    QCOMPARE(sex->itemText(2), QStringLiteral("Juvenile"));
    // Nothing is chosen at load, so the first fish can be added without a sex. After a fish is
    // added the window chooses Male itself.
    QCOMPARE(sex->currentIndex(), -1);

    QVERIFY(enabled(QStringLiteral("Command4")));
    QVERIFY(!enabled(QStringLiteral("Command5")));
    QVERIFY(!enabled(QStringLiteral("Command6")));
    QVERIFY(!enabled(QStringLiteral("Command2")));
    QVERIFY(enabled(QStringLiteral("Command1")));
    QVERIFY(enabled(QStringLiteral("MSHFlexGrid1")));
    // State and colour go together: the disabled controls take the scroll bar colour, and starting
    // a sampling gives tl the window colour.
    for (const char* name : {"tl", "bl", "fl", "sl", "bw", "sex", "stage", "gw"}) {
        QWidget* control = f().ui->find<QWidget>(QLatin1String(name));
        QVERIFY2(!control->isEnabled(), name);
        QCOMPARE(control->palette().color(QPalette::Base), platform::systemScrollBarColor());
    }

    platform::FlexGrid* grid = f().grid();
    // The header and the blank input row, so two rows mean that no fish has been entered.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->cols(), 9);
    const QStringList headers = {"No.", "TL(mm)", "BL(mm)", "FL(mm)", "SL(mm)", "BW(g)", "SEX", "STAGE", "GW(g)"};
    const int widths[] = {500, 800, 800, 800, 800, 800, 800, 700, 800};
    for (int col = 0; col < 9; ++col) {
        QCOMPARE(grid->textMatrix(0, col), headers[col]);
        QCOMPARE(grid->colWidth(col), widths[col]);
        QCOMPARE(grid->textMatrix(1, col), QString());
    }
}

void GonadEntryTest::speciesListIgnoresLetterCase()
{
    // Sorted as the length window sorts them: a genus typed in lower case does not go last.
    f().database.exec(QStringLiteral("insert into fish (fishno, family, genus, fishname) values (9, 'Carangidae', "
                                     "'alepes', 'djedaba')"));
    // The list is drawn from the operation's composition, so a row in fish alone would not bring
    // the species into it.
    f().database.exec(QStringLiteral("insert into group_composition values (1, 9, 2, 1, 1)"));
    f().open();
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo1"))->entryTexts(),
             QStringList({"alepes djedaba", "Lutjanus vitta", "Nemipterus japonicus"}));
}

void GonadEntryTest::startingNeedsASpecies_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("ADD SAMPLING") << "Command4";
    QTest::newRow("IMPORT") << "Command5";
}

void GonadEntryTest::startingNeedsASpecies()
{
    QFETCH(QString, button);
    f().open();
    f().startSampling(); // enables IMPORT
    // Sampling starts only with a species chosen, so the species is blanked afterwards. Starting
    // has also disabled ADD SAMPLING, and the next line switches it back on by hand so that its
    // own check can be reached.
    f().ui->pick(QStringLiteral("DataCombo1"), QString());
    f().button(QStringLiteral("Command4"))->setEnabled(true);
    f().ui->click(button);
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList({"select species|"}));
}

void GonadEntryTest::fishChecks_data()
{
    QTest::addColumn<QStringList>("measures"); // TL, BL, FL, SL, BW, GW
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("emptied");
    // Every box is empty but only TL is reported: the checks run from TL to GW and stop at the
    // first failure.
    QTest::newRow("TL empty") << QStringList({"", "", "", "", "", ""}) << "Please input TL in numeric"
                              << "tl";
    // A number followed by a letter is refused as a whole, and the box is emptied as it is for
    // missing input.
    QTest::newRow("BL 12a") << QStringList({"120", "12a", "115", "100", "200", "5"}) << "Please input BL in numeric"
                            << "bl";
    QTest::newRow("FL") << QStringList({"120", "110", "x", "100", "200", "5"}) << "Please input FL in numeric"
                        << "fl";
    QTest::newRow("SL") << QStringList({"120", "110", "115", "", "200", "5"}) << "Please input SL in numeric"
                        << "sl";
    QTest::newRow("BW") << QStringList({"120", "110", "115", "100", "2kg", "5"}) << "Please input BW in numeric"
                        << "bw";
    QTest::newRow("GW") << QStringList({"120", "110", "115", "100", "200", ""}) << "Please input GW in numeric"
                        << "gw";
}

void GonadEntryTest::fishChecks()
{
    QFETCH(QStringList, measures);
    QFETCH(QString, message);
    QFETCH(QString, emptied);
    f().open();
    f().startSampling();
    f().addFish(measures);
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList({message + QStringLiteral("|GONAD")}));
    // The question comes before the checks, so it is the first prompt even though the fish is then
    // refused. messagesWithTitles leaves questions out, which is why it holds the refusal alone.
    QCOMPARE(f().prompter.prompts().first().text, QStringLiteral("Are you sure to add this sampling"));
    QCOMPARE(f().prompter.prompts().first().title, QStringLiteral("GONAD"));
    QCOMPARE(f().ui->text(emptied), QString());
    QCOMPARE(f().ui->focusName(), emptied);
    QCOMPARE(f().grid()->rows(), 2);
    // The boxes checked before the failing one keep their text.
    if (emptied == QStringLiteral("gw"))
        QCOMPARE(f().ui->text(QStringLiteral("bw")), QStringLiteral("200"));
}

void GonadEntryTest::nextAddsTheFishAndGoesOn()
{
    f().open();
    f().startSampling();
    QVERIFY(!enabled(QStringLiteral("Command4")));
    QVERIFY(enabled(QStringLiteral("Command5")));
    QVERIFY(enabled(QStringLiteral("Command6")));
    QCOMPARE(f().ui->focusName(), QStringLiteral("tl"));
    QCOMPARE(f().ui->box(QStringLiteral("tl"))->palette().color(QPalette::Base), platform::systemWindowColor());

    // No to the question adds nothing.
    f().ui->type(QStringLiteral("tl"), QStringLiteral("120"));
    // Only tl is filled at this point. After No the window returns before checking the boxes, so
    // the empty ones bring up no message.
    f().prompter.answerNo();
    f().ui->click(QStringLiteral("Command6"));
    QCOMPARE(f().grid()->rows(), 2);
    QCOMPARE(f().ui->text(QStringLiteral("tl")), QStringLiteral("120"));

    f().addFish({"120", "110", "115", "100", "200", "5"}, QStringLiteral("Female"), QStringLiteral("3-Mature"));
    // No sex or stage is passed, so the fish takes what the window has chosen. Adding a fish sets
    // sex back to Male and leaves the stage, hence Male and 3 in rows 2 and 3 after a Female first
    // fish.
    f().addFish({"1,000", "90", "95", "80", "50", "1.5"});
    f().addFish({"80", "70", "75", "60", "50", "1"});
    // The grid keeps the text as typed, so 1,000 still has its comma here; SAVE turns it into
    // 1000.
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")),
             QStringList({"1|120|110|115|100|200|Female|3|5", "2|1,000|90|95|80|50|Male|3|1.5",
                          "3|80|70|75|60|50|Male|3|1", "||||||||"}));
    // BW is entered in grams and summed in kilograms: (200 + 50 + 50) / 1000 = 0.30.
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.30"));
    for (const char* box : {"tl", "bl", "fl", "sl", "bw", "gw"})
        QCOMPARE(f().ui->text(QLatin1String(box)), QString());
    QCOMPARE(f().ui->find<QComboBox>(QStringLiteral("sex"))->currentText(), QStringLiteral("Male"));
    QCOMPARE(f().ui->list(QStringLiteral("stage"))->text(), QStringLiteral("3-Mature"));
    QCOMPARE(f().ui->focusName(), QStringLiteral("tl"));
    QVERIFY(enabled(QStringLiteral("Command2")));
    QVERIFY(f().prompter.messages().isEmpty());
}

void GonadEntryTest::enterMovesThroughTheBoxes()
{
    f().open();
    f().startSampling();
    const QStringList chain = {"tl", "bl", "fl", "sl", "bw", "sex", "stage", "gw"};
    // Stops before gw, which has no next box: Enter there adds the fish instead.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget* control = f().ui->find<QWidget>(chain[i]);
        // Only the line edits are typed into. Sex and stage are passed over without a choice and
        // show up below as two empty cells.
        if (auto* box = qobject_cast<QLineEdit*>(control))
            QTest::keyClicks(box, QStringLiteral("10"));
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(f().ui->focusName(), chain[i + 1]);
    }
    QTest::keyClicks(f().ui->box(QStringLiteral("gw")), QStringLiteral("2"));
    // Pressing Enter in gw asks the NEXT>> question at once, so the answer must already be
    // waiting. Key_Enter is the keypad key and has to work like Key_Return in the loop.
    f().prompter.answerYes();
    QTest::keyClick(f().ui->box(QStringLiteral("gw")), Qt::Key_Enter);
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")).first(), QStringLiteral("1|10|10|10|10|10|||2"));
    QCOMPARE(f().ui->focusName(), QStringLiteral("tl"));
}

void GonadEntryTest::savesThreeFishThenNumbersOn()
{
    f().open();
    f().startSampling();
    f().addFish({"120", "110", "115", "100", "200", "5"}, QStringLiteral("Female"), QStringLiteral("3-Mature"));
    f().addFish({"1,000", "90", "95", "80", "50", "1.5"});
    f().addFish({"80", "70", "75", "60", "50", "1"});
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().prompter.prompts().last().text, QStringLiteral("Are you sure to add this data to database"));
    QCOMPARE(f().prompter.prompts().last().title, QStringLiteral("Confirm"));
    QVERIFY(f().prompter.messages().isEmpty());
    // The second fish shows both conversions: TL 1,000 is stored as 1000, and its GSI is 100 * 1.5
    // / 50 = 3.
    QCOMPARE(stored(),
             QStringList({"1|7|1|120|110|115|100|200|Female|3|5|2.5", "1|7|2|1000|90|95|80|50|Male|3|1.5|3",
                          "1|7|3|80|70|75|60|50|Male|3|1|2"}));
    // QCOMPARE allows a small tolerance for doubles, which matters because 0.3 has no exact binary
    // form.
    QCOMPARE(f().database.value(QStringLiteral("select samplingw from gonad where optid = 1 and spid = 7")).toDouble(),
             0.3);

    // The entry is reset; the measurement controls and NEXT>> keep their state.
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), QStringList({"||||||||"}));
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo1"))->text(), QString());
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0"));
    for (const char* off : {"Command4", "Command5", "Command2"})
        QVERIFY2(!enabled(QLatin1String(off)), off);
    QVERIFY(enabled(QStringLiteral("Command6")));
    QVERIFY(enabled(QStringLiteral("tl")));

    // No sex and no stage give "" and 0; the number goes on at 4 and the weight adds up.
    f().startSampling();
    // The earlier fish left the stage at 3-Mature and sex at Male, so both must be blanked by hand
    // to get a fish without them.
    f().ui->pick(QStringLiteral("stage"), QString());
    f().ui->find<QComboBox>(QStringLiteral("sex"))->setCurrentIndex(-1);
    f().addFish({"60", "55", "58", "50", "100", "2"});
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(stored().last(), QStringLiteral("1|7|4|60|55|58|50|100||0|2|2"));
    // The 100 g of fish 4 add 0.1 to the 0.3 already stored. The count below shows that the second
    // save changed the existing gonad row for this operation and species and did not add another.
    QCOMPARE(f().database.value(QStringLiteral("select samplingw from gonad where optid = 1 and spid = 7")).toDouble(),
             0.4);
    QCOMPARE(f().count(QStringLiteral("gonad")), 1);

    // No to the question writes nothing.
    f().startSampling();
    f().addFish({"60", "55", "58", "50", "100", "2"});
    f().prompter.answerNo();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().count(QStringLiteral("gonad_detail")), 4);
    // The header, the unsaved fish and the blank row: answering No keeps the entry.
    QCOMPARE(f().grid()->rows(), 3);
}

void GonadEntryTest::fishWithoutSexIsStoredEmptyAndCounted()
{
    // A fish stored without a sex value at all, by an earlier save.
    f().database.exec(QStringLiteral(
        "insert into gonad_detail (optid, spid, samplingno, bw, sex, stage) values (1, 7, 1, 10, NULL, 0)"));
    f().open();
    f().startSampling();
    f().addFish({"120", "110", "115", "100", "200", "5"});
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    // The sex itself reads as empty for both fish; the middle column tells null (1) from empty
    // text (0).
    QCOMPARE(f().database.texts(QStringLiteral("select samplingno, sex is null, sex from gonad_detail")),
             (QStringList{"1|1|", "2|0|"}));

    // The gonad report counts both under the empty sex.
    db::Connection report(QStringLiteral("sex-report"));
    report.open();
    // Asks for species 7 in 2026. If null and empty text were counted apart, March would be split
    // over two columns of 1 instead of one column of 2.
    const db::Crosstab sexes = reports::sexByMonth(report, 7, 2026, reports::crosstabTexts());
    QCOMPARE(sexes.header, (QStringList{"Expr1", ""}));
    QCOMPARE(sexes.rows, (std::vector<QStringList>{{"March", "2"}}));
}

void GonadEntryTest::deleteRenumbersAndRecomputes()
{
    f().open();
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().addFish({"2", "2", "2", "2", "50", "1"});
    f().addFish({"3", "3", "3", "3", "50", "1"});
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.30"));
    platform::FlexGrid* grid = f().grid();

    // No keeps the row; the pending input row and the header are never deleted.
    grid->setCurrentCell(2, 3);
    f().prompter.answerNo();
    emit grid->DblClick();
    QCOMPARE(f().prompter.prompts().last().text, QStringLiteral("Are you sure for delete sampling '2'"));
    QCOMPARE(f().prompter.prompts().last().title, QStringLiteral("Confirm"));
    QCOMPARE(grid->rows(), 5);
    // Row 0 is the header and rows 1 to 3 are fish, so row 4 is the blank input row. Removing it
    // would leave the next fish nowhere to go.
    grid->setCurrentCell(4, 0);
    emit grid->DblClick();
    QCOMPARE(grid->rows(), 5);

    grid->setCurrentCell(2, 3);
    f().prompter.answerYes();
    emit grid->DblClick();
    // The old fish 3 becomes number 2 and keeps its measures. Fish 1 has no sex because none was
    // chosen when it was added, while fish 3 got the Male that the window sets after each fish.
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")),
             QStringList({"1|1|1|1|1|200|||1", "2|3|3|3|3|50|Male||1", "||||||||"}));
    // Dropping the 50 g of fish 2 leaves (200 + 50) / 1000 = 0.25.
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.25"));

    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().database.value(QStringLiteral("select samplingw from gonad")).toDouble(), 0.25);
    // TL identifies the stored fish, since the renumbering hides which one went: 1 and 3 remain, 2
    // was deleted. The cast removes any decimal part from the text.
    QCOMPARE(
        f().database.value(QStringLiteral("select group_concat(cast(tl as integer)) from gonad_detail")).toString(),
        QStringLiteral("1,3"));
}

void GonadEntryTest::deletingTheLastFishDisablesTheGridUntilTheNext()
{
    f().open();
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().grid()->setCurrentCell(1, 0);
    f().prompter.answerYes();
    emit f().grid()->DblClick();
    QCOMPARE(f().grid()->rows(), 2);
    // With no fish left there is no row to delete, so the grid is switched off until the next fish
    // arrives.
    QVERIFY(!enabled(QStringLiteral("MSHFlexGrid1")));
    // This is a sum worked out over no fish, shown with two decimals; at load and after CLEAR or
    // SAVE the box holds a plain 0.
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.00"));
    f().addFish({"1", "1", "1", "1", "200", "1"});
    QVERIFY(enabled(QStringLiteral("MSHFlexGrid1")));
}

void GonadEntryTest::leavingACellGivesItTheWindowColour()
{
    f().open();
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    platform::FlexGrid* grid = f().grid();
    // A colour that differs from the window colour makes the change visible. The cell must be
    // entered before it can be left: the first move goes to it, the second away from it, and
    // leaving repaints it.
    grid->setCellBackColor(1, 2, Qt::yellow);
    grid->setCurrentCell(1, 2);
    grid->setCurrentCell(1, 3);
    QCOMPARE(grid->model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), platform::systemWindowColor());
}

void GonadEntryTest::saveRefusalsWriteNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    // NEXT>> only asks for a number, so a BW of 0 gets into the grid. SAVE has to stop it, because
    // the GSI divides by BW.
    QTest::newRow("BW 0") << "bw0"
                          << "Fish 2 has BW 0, so its GSI cannot be computed. Delete it or correct it, then SAVE "
                             "again.|GONAD";
    QTest::newRow("stage 2.5") << "stage"
                               << "Fish 2 has STAGE '2.5', which is not a stage number|GONAD";
    // After 32766 there is room for one more fish, but two are entered and would need 32767 and
    // 32768. The save is refused as a whole and does not store the first of them.
    QTest::newRow("numbers run out") << "full"
                                     << "The last fish stored is number 32766; 2 more would pass 32767. Nothing "
                                        "was saved.|GONAD";
    QTest::newRow("no species") << "species"
                                << "select species|";
    // CLEAR empties the species and the grid together but leaves SAVE enabled; the missing species
    // is what gets reported.
    QTest::newRow("no species after CLEAR") << "clear"
                                            << "select species|";
    QTest::newRow("operation removed meanwhile")
        << "gone"
        << "Operation 1 is no longer in the database, so its gonad sample cannot be saved. Nothing was saved.|ERROR";
    QTest::newRow("no operation") << "operation"
                                  << "Please select fishing operation|ERROR";
}

void GonadEntryTest::saveRefusalsWriteNothing()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    if (situation == QStringLiteral("full"))
        f().database.exec(
            QStringLiteral("insert into gonad_detail (optid, spid, samplingno, bw) values (1, 7, 32766, 1)"));
    f().open(situation == QStringLiteral("operation") ? 0 : 1);
    // A click on the picker's value list blanks the operation shown; the species list stays.
    if (situation == QStringLiteral("operation"))
        emit f().ui->list(QStringLiteral("DataCombo2"))->Click();
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().addFish({"2", "2", "2", "2", situation == QStringLiteral("bw0") ? "0" : "50", "1"});
    // Column 7 is STAGE. The text is written straight into the grid, past the stage list, because
    // SAVE reads the cells and must check them itself.
    if (situation == QStringLiteral("stage"))
        f().grid()->setTextMatrix(2, 7, QStringLiteral("2.5"));
    // Deleted after the fish have been entered, so SAVE is the first step that can notice it.
    if (situation == QStringLiteral("gone"))
        f().database.exec(QStringLiteral("delete from fishoperation"));
    if (situation == QStringLiteral("clear"))
        f().ui->click(QStringLiteral("Command1"));
    if (situation == QStringLiteral("species"))
        f().ui->pick(QStringLiteral("DataCombo1"), QString());
    // Taken once the situation is set up, because CLEAR and the edited stage change the grid
    // themselves; from here on SAVE must change nothing.
    const QStringList before = f().ui->gridBody(QStringLiteral("MSHFlexGrid1"));
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList({message}));
    QCOMPARE(f().count(QStringLiteral("gonad")), 0);
    // In the "full" case the one row is the fish seeded above, so nothing was added to it.
    QCOMPARE(f().count(QStringLiteral("gonad_detail")), situation == QStringLiteral("full") ? 1 : 0);
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), before);
}

void GonadEntryTest::failedSaveKeepsTheGrid()
{
    f().open();
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().addFish({"2", "2", "2", "2", "50", "1"});
    // Fish 1 gets in before fish 2 is refused, so empty tables afterwards show that the whole save
    // was undone and not only the failing row.
    f().database.exec(QStringLiteral("create trigger refuse_second before insert on gonad_detail when "
                                     "new.samplingno = 2 begin select raise(abort, 'disk full'); end"));
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().prompter.prompts().last().title, QStringLiteral("ERROR"));
    QCOMPARE(f().count(QStringLiteral("gonad")), 0);
    QCOMPARE(f().count(QStringLiteral("gonad_detail")), 0);
    // The header, two fish and the blank row: the grid is reset only after a save that succeeded,
    // or the typed fish would be lost.
    QCOMPARE(f().grid()->rows(), 4);
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.25"));

    // A second SAVE once the fault is gone stores the sample once.
    f().database.exec(QStringLiteral("drop trigger refuse_second"));
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().count(QStringLiteral("gonad_detail")), 2);
    // Saves add to the stored weight, so a weight left behind by the failed attempt would show up
    // here as 0.50 instead of 0.25.
    QCOMPARE(f().database.value(QStringLiteral("select samplingw from gonad")).toDouble(), 0.25);
}

void GonadEntryTest::clearEmptiesTheEntry()
{
    f().open();
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().ui->type(QStringLiteral("tl"), QStringLiteral("77"));
    f().ui->click(QStringLiteral("Command1"));
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), QStringList({"||||||||"}));
    QCOMPARE(f().grid()->textMatrix(0, 1), QStringLiteral("TL(mm)"));
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo1"))->text(), QString());
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0"));
    // CLEAR goes back to the point before ADD SAMPLING: that button is on, IMPORT and the boxes
    // are off. The typed text and the state of NEXT>> and SAVE are not reset, so SAVE cannot take
    // a species for granted.
    QVERIFY(enabled(QStringLiteral("Command4")));
    QVERIFY(!enabled(QStringLiteral("Command5")));
    QVERIFY(!enabled(QStringLiteral("tl")));
    QCOMPARE(f().ui->text(QStringLiteral("tl")), QStringLiteral("77"));
    QVERIFY(enabled(QStringLiteral("Command6")));
    QVERIFY(enabled(QStringLiteral("Command2")));
    QCOMPARE(f().count(QStringLiteral("gonad")), 0);
}

void GonadEntryTest::pickerClearResetsOnlyTheGrid()
{
    f().open(0);
    f().pickSpecies();
    f().ui->click(QStringLiteral("Command4"));
    // Stray text in the input row, with no fish entered, shows that the cells are emptied and not
    // merely that fish rows are removed.
    f().grid()->setTextMatrix(1, 3, QStringLiteral("left over"));
    f().ui->type(QStringLiteral("tl"), QStringLiteral("77"));
    QCOMPARE(f().ui->find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("1"));
    emit f().ui->list(QStringLiteral("DataCombo2"))->Click();
    QCOMPARE(f().ui->find<QLabel>(QStringLiteral("Label5"))->text(), QString());
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), QStringList({"||||||||"}));
    QCOMPARE(f().grid()->cols(), 9);
    QCOMPARE(f().grid()->textMatrix(0, 8), QStringLiteral("GW(g)"));
    // Unlike CLEAR, this keeps the chosen species, the typed text and the started sampling; only
    // the operation shown and the body of the grid go.
    QCOMPARE(f().ui->list(QStringLiteral("DataCombo1"))->text(), QStringLiteral("Nemipterus japonicus"));
    QCOMPARE(f().ui->text(QStringLiteral("tl")), QStringLiteral("77"));
    QVERIFY(enabled(QStringLiteral("tl")));
    QVERIFY(enabled(QStringLiteral("Command5")));
}

void GonadEntryTest::lockFollowsTheFish()
{
    f().open(0);
    QVERIFY(enabled(QStringLiteral("Frame3")));
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    // The first fish locks the picker, so the operation cannot change under fish already in the
    // grid. Deleting the last fish, CLEAR and SAVE each have to release it again.
    QVERIFY(!enabled(QStringLiteral("Frame3")));
    f().grid()->setCurrentCell(1, 0);
    f().prompter.answerYes();
    emit f().grid()->DblClick();
    QVERIFY(enabled(QStringLiteral("Frame3")));

    // Deleting the fish did not end the sampling, so another can be added at once. After CLEAR the
    // boxes are disabled and sampling has to be started again.
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().ui->click(QStringLiteral("Command1"));
    QVERIFY(enabled(QStringLiteral("Frame3")));

    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QVERIFY(enabled(QStringLiteral("Frame3")));
    QCOMPARE(f().count(QStringLiteral("gonad_detail")), 1);
}

void GonadEntryTest::handOverLockStays()
{
    // A handed-over operation locks the picker from the start, without any fish. CLEAR releases
    // only the lock that fish cause, so this one has to outlast it.
    f().open(1);
    QVERIFY(!enabled(QStringLiteral("Frame3")));
    f().startSampling();
    f().addFish({"1", "1", "1", "1", "200", "1"});
    f().ui->click(QStringLiteral("Command1"));
    QVERIFY(!enabled(QStringLiteral("Frame3")));
}

void GonadEntryTest::unloadGivesTheButtonBack()
{
    f().open();
    // Unloads the window directly while the fixture and its main window are still alive, so the
    // toolbar button can be read afterwards.
    f().window->unload();
    QVERIFY(f().mainWindow->toolbarButton(5)->isEnabled());
}

QTEST_MAIN(GonadEntryTest)
#include "tst_gonad_entry.moc"
