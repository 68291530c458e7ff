/*
 * Drives the gonad tab of the search window through its controls and compares what the window
 * shows with what the gonad and gonad_detail tables hold. Before each test init puts a newly
 * opened fixture in f, and cleanup hands it to closeChecked. Inside a test the order matters:
 * changed rows and triggers go into the database first, then a search shows the operation, then
 * the boxes are filled and the prompter gets its answer, and the click comes last because the
 * question is asked during it. Where a species is not chosen with the navigator Adodc4, the first
 * one is current.
 */
#include <QComboBox>

#include "platform/look.h"
#include "search_fixture.h"

// The search window's gonad maturity tab: the samples of the shown operation,
// fish added one at a time, and a species' removal.
class SearchGonadTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared here, with init before and
    // cleanup after each one.
    void init();
    void cleanup();
    void showsEachSpeciesWithItsFish();
    void addStoresTheNextFish();
    void addOnTheSecondSpecies();
    void addWithoutSexOrStage();
    void addNumbersAfterTheLargestFishAndReadsGroupedDigits();
    // Qt Test finds the rows for addChecks by this exact name plus _data, so the two must be
    // renamed together.
    void addChecks_data();
    void addChecks();
    void addRefusedPastTheLastFishNumber();
    void removeSpecies_data();
    void removeSpecies();
    void failingRemovalKeepsEveryRow();
    void operationWithoutGonadSampleDisablesTheEntry();

private:
    // Sex and stage are left alone here; a test that wants them stored sets them itself before the
    // click.
    void fillFish(const QString& tl, const QString& bl, const QString& fl, const QString& sl, const QString& bw,
                  const QString& gw)
    {
        f->ui->type("tl", tl);
        f->ui->type("bl", bl);
        f->ui->type("fl", fl);
        f->ui->type("sl", sl);
        f->ui->type("bw", bw);
        f->ui->type("gw", gw);
    }
    // Selects by the stage id kept as item data, so the tests do not depend on the order or
    // wording of the entries.
    void pickStage(int stageid)
    {
        platform::DataCombo* stage = f->ui->list("stage");
        stage->setCurrentIndex(stage->findData(stageid));
    }
    // Gives one text per stored fish of operation 1, the columns joined by '|'. Ordering by
    // samplingno makes last() the fish with the highest number. The values are as stored, so a GSI
    // of 8 reads "8" here while the grid shows "8.00".
    QStringList fish(int spid)
    {
        return f->database.texts("select samplingno, tl, bl, fl, sl, bw, sex, stage, gw, gsi from gonad_detail "
                                 "where optid = 1 and spid = ? order by samplingno",
                                 {spid});
    }

    // Declared before f, so it exists before init opens a fixture and is destroyed after f.
    GroupedDigits groupedDigits_;
    std::unique_ptr<SearchFixture> f;
};

void SearchGonadTest::init()
{
    // The expected numbers rest on these samples: operation 1 has two gonad species, the first
    // with fish 1 and 2, the second without fish.
    f = SearchFixture::opened(SearchFixture::WithSamples);
}

void SearchGonadTest::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so the fixture is closed either way.
    closeChecked(f);
}

void SearchGonadTest::showsEachSpeciesWithItsFish()
{
    // This vessel's one operation is number 1, and its first species becomes current.
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    QCOMPARE(f->caption("Adodc4"), QStringLiteral("Species1/2 Lutjanus russellii"));
    QCOMPARE(f->ui->text("Text4"), QStringLiteral("0.1"));
    QCOMPARE(f->header("MSHFlexGrid4"),
             (QStringList{"No.", "TL(cm)", "BL(cm)", "FL(cm)", "SL(cm)", "BW(g)", "SEX", "STAGE", "GW(g)", "GSI"}));
    // GSI is GW / BW x 100: 1 / 25 gives 4.00 and 1.5 / 30 gives 5.00. BW and GSI are shown with
    // two decimals, the other columns as they are.
    QCOMPARE(f->ui->gridBody("MSHFlexGrid4"),
             (QStringList{"1|120|110|115|100|25.00|Male|2|1|4.00", "2|130|120|125|110|30.00|Female|3|1.5|5.00"}));
    QVERIFY(f->enabled("Command7"));
    QVERIFY(f->enabled("tl"));
    QCOMPARE(f->ui->box("tl")->palette().color(QPalette::Base), platform::systemWindowColor());

    // A sample without fish yet: an empty grid, the entry on.
    f->navigator("Adodc4")->moveNext();
    QCOMPARE(f->caption("Adodc4"), QStringLiteral("Species2/2 Nemipterus japonicus"));
    // An empty grid still has one blank row; its ten empty cells joined give nine bars.
    QCOMPARE(f->ui->gridBody("MSHFlexGrid4"), QStringList{"|||||||||"});
    QVERIFY(f->enabled("Command7"));
}

void SearchGonadTest::addStoresTheNextFish()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    fillFish("120", "110", "115", "100", "25", "2");
    f->ui->find<QComboBox>("sex")->setCurrentIndex(1);
    pickStage(3);
    // Must come before the click, which asks the question and needs the answer at that moment.
    f->prompter.answerYes();
    f->ui->click("Command7");

    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to add this sampling"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("GONAD"));
    // The largest stored number is 2, so the new fish is 3, and its GSI is 2 / 25 x 100 = 8.
    QCOMPARE(fish(1).last(), QStringLiteral("3|120|110|115|100|25|Female|3|2|8"));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid4").size(), 3);
    QCOMPARE(f->ui->gridBody("MSHFlexGrid4").last(), QStringLiteral("3|120|110|115|100|25.00|Female|3|2|8.00"));
    // After storing, the measurements are emptied and sex shows its first entry, but the stage
    // picked stays for the next fish.
    for (const char* box : {"tl", "bl", "fl", "sl", "bw", "gw"})
        QVERIFY2(f->ui->text(box).isEmpty(), box);
    QCOMPARE(f->ui->find<QComboBox>("sex")->currentText(), QStringLiteral("Male"));
    QCOMPARE(f->ui->list("stage")->boundText().toInt(), 3);
    QVERIFY(f->enabled("Command7"));
    // Adding a fish must leave the sample weight in the species' own row untouched.
    QCOMPARE(f->database.value("select samplingw from gonad where optid = 1 and spid = 1").toDouble(), 0.1);
}

void SearchGonadTest::addOnTheSecondSpecies()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc4")->moveNext();
    fillFish("90", "80", "85", "75", "200", "5");
    f->prompter.answerYes();
    f->ui->click("Command7");

    // The first fish of a species gets number 1, and 5 / 200 x 100 gives 2.5. With neither list
    // touched, sex reads back empty and stage as 0.
    QCOMPARE(fish(2), QStringList{"1|90|80|85|75|200||0|5|2.5"});
    QCOMPARE(fish(1).size(), 2);
    // The fish went to the second species, yet the tab shows the first one again afterwards.
    QCOMPARE(f->caption("Adodc4"), QStringLiteral("Species1/2 Lutjanus russellii"));
}

void SearchGonadTest::addWithoutSexOrStage()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    fillFish("90", "80", "85", "75", "50", "1");
    f->prompter.answerYes();
    f->ui->click("Command7");
    QCOMPARE(fish(1).last(), QStringLiteral("3|90|80|85|75|50||0|1|2"));
}

void SearchGonadTest::addNumbersAfterTheLargestFishAndReadsGroupedDigits()
{
    // Leaves fish 1 and 5, so the ways of numbering differ: counting rows would give 3 and filling
    // the gap 2, while the largest plus one gives 6.
    f->database.exec("delete from gonad_detail where samplingno = 2");
    f->database.exec("insert into gonad_detail values (1, 1, 5, 1, 1, 1, 1, 1, 'Male', 1, 1, 100)");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    fillFish("300", "280", "290", "270", "1,000", "20");
    f->prompter.answerYes();
    f->ui->click("Command7");
    // "1,000" was read as 1000, which makes the GSI 20 / 1000 x 100 = 2.
    QCOMPARE(fish(1).last(), QStringLiteral("6|300|280|290|270|1000||0|20|2"));
}

void SearchGonadTest::addChecks_data()
{
    QTest::addColumn<QStringList>("boxes"); // tl, bl, fl, sl, bw, gw
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<QString>("emptied"); // the box emptied and focused

    const QStringList valid{"120", "110", "115", "100", "25", "2"};
    // The texts are valid here, so the answer alone keeps the fish from being stored.
    QTest::newRow("No") << valid << false << ""
                        << "";
    const char* names[] = {"TL", "BL", "FL", "SL", "BW", "GW"};
    const char* boxes[] = {"tl", "bl", "fl", "sl", "bw", "gw"};
    for (int i = 0; i < 6; ++i) {
        QStringList texts = valid;
        // Row "BL", for instance, has an empty BL and "x" in GW, and expects the BL message alone.
        // In the last round GW itself is the empty one.
        texts[i] = QString();
        // Each box is looked at in turn: a later one that is wrong too is not reached.
        if (i < 5)
            texts[5] = QStringLiteral("x");
        QTest::newRow(names[i]) << texts << true << QStringLiteral("Please input %1 in numeric|GONAD").arg(names[i])
                                << QString::fromLatin1(boxes[i]);
    }
    QTest::newRow("BW of 0") << QStringList{"120", "110", "115", "100", "0", "2"} << true
                             << "BW must be more than 0 to compute the GSI|GONAD"
                             << "bw";
    // A negative number passes the numeric check and is caught by the BW check. The row after it
    // passes both: 1e308 / 2 x 100 is 5e309, beyond the roughly 1.8e308 a double can hold. It
    // names no box to empty, since either GW or BW may need correcting.
    QTest::newRow("BW below 0") << QStringList{"120", "110", "115", "100", "-5", "2"} << true
                                << "BW must be more than 0 to compute the GSI|GONAD"
                                << "bw";
    // After the number checks and BW: a GSI too large for a number.
    QTest::newRow("GSI not finite") << QStringList{"120", "110", "115", "100", "2", "1e308"} << true
                                    << "The GSI (GW / BW x 100) is too large to store; correct GW or BW|GONAD"
                                    << "";
}

void SearchGonadTest::addChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    QFETCH(QString, emptied);
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    fillFish(boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]);
    answer ? f->prompter.answerYes() : f->prompter.answerNo();
    f->ui->click("Command7");

    // The list holds "text|title" of the notices without the question, so the No row expects it
    // empty.
    QCOMPARE(f->prompter.messagesWithTitles(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(fish(1).size(), 2);
    if (!emptied.isEmpty()) {
        QCOMPARE(f->ui->text(emptied), QString());
        QCOMPARE(f->ui->focusName(), emptied);
    }
}

void SearchGonadTest::addRefusedPastTheLastFishNumber()
{
    // The largest number plus one would be 32768, which the entry has to refuse with a message
    // naming the limit.
    f->database.exec("insert into gonad_detail values (1, 1, 32767, 1, 1, 1, 1, 1, 'Male', 1, 1, 100)");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    fillFish("120", "110", "115", "100", "25", "2");
    f->prompter.answerYes();
    f->ui->click("Command7");
    QCOMPARE(f->prompter.messages().size(), 1);
    QVERIFY(f->prompter.messages().first().contains(QStringLiteral("32767")));
    // The two fish of the samples and the one inserted above.
    QCOMPARE(fish(1).size(), 3);
}

void SearchGonadTest::removeSpecies_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void SearchGonadTest::removeSpecies()
{
    QFETCH(bool, answer);
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    answer ? f->prompter.answerYes() : f->prompter.answerNo();
    f->navigator("Adodc4")->moveFirst();
    f->ui->click("Command6");

    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to delete?"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("CONFIRM"));
    // The species' row and its fish go together or stay together; the count for species 2 below
    // shows that the deletion is limited to one species.
    QCOMPARE(f->database.value("select count(*) from gonad where optid = 1 and spid = 1").toInt(), answer ? 0 : 1);
    QCOMPARE(fish(1).size(), answer ? 0 : 2);
    QCOMPARE(f->database.value("select count(*) from gonad where optid = 1 and spid = 2").toInt(), 1);
    QCOMPARE(f->caption("Adodc4"),
             answer ? QStringLiteral("Species1/1 Nemipterus japonicus")
                    : QStringLiteral("Species1/2 Lutjanus russellii"));
}

void SearchGonadTest::failingRemovalKeepsEveryRow()
{
    // SQLite's raise(abort) makes the delete on the fish table fail. The species' row must then
    // survive as well, whichever of the two tables is deleted from first.
    f->database.exec("create trigger refuse before delete on gonad_detail begin select raise(abort, 'refused'); end");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->prompter.answerYes();
    f->ui->click("Command6");
    // The question is the first prompt, so the error is looked for in the last.
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    QCOMPARE(f->database.value("select count(*) from gonad where optid = 1").toInt(), 2);
    QCOMPARE(fish(1).size(), 2);
}

void SearchGonadTest::operationWithoutGonadSampleDisablesTheEntry()
{
    // Shows an operation with samples first, so that the next search has something to clear.
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->search(SearchFixture::Vessel, "Beta");
    QCOMPARE(f->caption("Adodc4"), QString());
    QCOMPARE(f->ui->text("Text4"), QString());
    QCOMPARE(f->ui->gridBody("MSHFlexGrid4"), QStringList{"|||||||||"});
    QVERIFY(!f->enabled("Command7"));
    QVERIFY(!f->enabled("tl"));
    QCOMPARE(f->ui->box("tl")->palette().color(QPalette::Base), platform::systemScrollBarColor());
    // Nothing is current: X asks nothing.
    f->ui->click("Command6");
    // No answer was prepared for this click, because no question may come.
    QVERIFY(f->prompter.prompts().isEmpty());
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included below;
// without it the meta-object code would be missing when linking.
QTEST_MAIN(SearchGonadTest)
#include "tst_search_gonad.moc"
