/*
 * Works the length frequency tab through its controls and checks the screen against the length and
 * length_detail tables. A search loads the species of an operation, the navigator Adodc3 picks
 * one, and Label29 then announces the class that the next frequency will be stored under. That
 * class starts at the highest stored upper bound and is as wide as the species' interval, so each
 * successful add moves it on. Rows and triggers a test needs are written before its search, except
 * where a row is meant to vanish while it is shown.
 */
#include <QGroupBox>
#include <QLabel>

#include "search_fixture.h"

// The search window's length frequency tab: the samples of the shown operation,
// the sample weight's correction, further classes, and a species' removal.
class SearchLengthTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsEachSpeciesWithItsNextClass();
    void searchingAgainKeepsTheSpeciesShown();
    void addStoresTheNextClassAndMovesOn();
    void addRefusesAFrequencyThatIsNoNumber_data();
    void addRefusesAFrequencyThatIsNoNumber();
    void speciesWithoutStoredClassGetsNoClass();
    void intervalZeroStoresOneClassThenRefuses();
    void update_data();
    void update();
    void updateOfAVanishedSampleReportsNothing();
    void updateUnderADecimalCommaLocale();
    void removeSpecies();
    void removeAnsweredNo();
    void removeOfTheOnlySpeciesEmptiesTheTab();
    void failingRemovalKeepsEveryRow();

private:
    // Puts the stored classes of operation 1 into one line as lower-upper:middle:frequency, for
    // example "16-18:17:3 18-20:19:5". Ordered by lower bound, so a new class is expected at the
    // end; a species without classes gives an empty text.
    QString classes(int spid)
    {
        QStringList all;
        for (const db::Row& row : f->database.rows(
                 "select lower1, upper1, midlength1, frequency1 from length_detail where optid = 1 and spid = ? "
                 "order by lower1",
                 {spid}))
            all << QStringLiteral("%1-%2:%3:%4")
                       .arg(row.text("lower1"), row.text("upper1"), row.text("midlength1"), row.text("frequency1"));
        return all.join(QLatin1Char(' '));
    }
    // The class that ADD is going to store, such as "20-22", or empty if there is none.
    QString label29() { return f->ui->find<QLabel>("Label29")->text(); }
    // Prepares no answer for the prompter, because ADD stores without asking.
    void add(const QString& frequency)
    {
        f->ui->type("Text6", frequency);
        f->ui->click("Command5");
    }

    // Comes before f so that it outlives the fixture and is there before one is opened.
    GroupedDigits groupedDigits_;
    std::unique_ptr<SearchFixture> f;
};

void SearchLengthTest::init()
{
    // The samples behind the expected values: in operation 1 the first species weighs 2.5, with
    // interval 2 and classes 16-18 and 18-20; the second weighs 1, with interval 5 and class
    // 10-15.
    f = SearchFixture::opened(SearchFixture::WithSamples);
}

void SearchLengthTest::cleanup()
{
    closeChecked(f);
}

void SearchLengthTest::showsEachSpeciesWithItsNextClass()
{
    // The entry frame stays hidden until a search shows a species.
    QVERIFY(!f->visible("Frame2"));
    f->search(SearchFixture::Vessel, "Thanh Dat 01");

    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 1 / 2 Lutjanus russellii"));
    QCOMPARE(f->ui->text("Text2"), QStringLiteral("2.5"));
    QCOMPARE(f->ui->text("Text9"), QStringLiteral("2"));
    QCOMPARE(f->header("MSHFlexGrid3"), (QStringList{"Lower(cm.)", "Upper(cm.)", "Mid-length(cm.)", "Frequency"}));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid3"), (QStringList{"16|18|17|3", "18|20|19|5"}));
    // The last class ends at 20 and the interval is 2, so the next one is 20 to 22.
    QCOMPARE(label29(), QStringLiteral("20-22"));
    QVERIFY(f->visible("Frame2"));
    QVERIFY(f->visible("Command3"));

    // Another species, another interval.
    f->navigator("Adodc3")->moveNext();
    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 2 / 2 Nemipterus japonicus"));
    QCOMPARE(f->ui->text("Text2"), QStringLiteral("1"));
    QCOMPARE(f->ui->text("Text9"), QStringLiteral("5"));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid3"), QStringList{"10|15|12.5|2"});
    // Last upper bound 15 plus interval 5.
    QCOMPARE(label29(), QStringLiteral("15-20"));

    // An operation without length sample hides the entry.
    f->search(SearchFixture::Vessel, "Beta");
    QCOMPARE(f->caption("Adodc3"), QString());
    QCOMPARE(f->ui->text("Text2"), QString());
    // A grid without classes keeps one blank row of four cells, hence three bars.
    QCOMPARE(f->ui->gridBody("MSHFlexGrid3"), QStringList{"|||"});
    QVERIFY(!f->visible("Frame2"));
    QVERIFY(!f->visible("Command3"));
}

void SearchLengthTest::searchingAgainKeepsTheSpeciesShown()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc3")->moveNext();
    // Command4 searches again with the criterion and value still chosen. The operation is the
    // same, so the tab must return to the second species and not fall back to the first.
    f->ui->click("Command4");
    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 2 / 2 Nemipterus japonicus"));
}

void SearchLengthTest::addStoresTheNextClassAndMovesOn()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    add("7");
    // The middle is half the sum of the bounds: (20 + 22) / 2 = 21.
    QCOMPARE(classes(1), QStringLiteral("16-18:17:3 18-20:19:5 20-22:21:7"));
    QCOMPARE(label29(), QStringLiteral("22-24"));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid3").last(), QStringLiteral("20|22|21|7"));
    QCOMPARE(f->ui->text("Text6"), QString());
    // Typed without searching again, so it shows that the class had moved on in the window as
    // well; the grouped "1,200" is stored as 1200.
    add("1,200");
    QCOMPARE(classes(1), QStringLiteral("16-18:17:3 18-20:19:5 20-22:21:7 22-24:23:1200"));
    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 1 / 2 Lutjanus russellii"));
    // Storing a class is silent: neither a question nor a success message.
    QVERIFY(f->prompter.prompts().isEmpty());
}

void SearchLengthTest::addRefusesAFrequencyThatIsNoNumber_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    // A frequency must be a number as a whole, unlike the sample weight, where "2.25kg" is
    // accepted as 2.25.
    QTest::newRow("number then letters") << "7 fish";
}

void SearchLengthTest::addRefusesAFrequencyThatIsNoNumber()
{
    QFETCH(QString, frequency);
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    add(frequency);
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"Numeric Only|ERROR"});
    // A refused text is removed from the box, and the check after it shows that no class was
    // stored.
    QCOMPARE(f->ui->text("Text6"), QString());
    QCOMPARE(classes(1), QStringLiteral("16-18:17:3 18-20:19:5"));
}

void SearchLengthTest::speciesWithoutStoredClassGetsNoClass()
{
    // Gives species 4 a sample but no class. Without a last upper bound there is nothing to
    // continue from, so the label stays empty.
    f->database.exec("insert into length values (1, 4, 0.5)");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc3")->moveLast();
    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 3 / 3 Decapterus maruadsi"));
    QCOMPARE(label29(), QString());
    QCOMPARE(f->ui->gridBody("MSHFlexGrid3"), QStringList{"|||"});

    // The frequency itself is valid; the refusal comes from the missing class and has its own
    // message.
    add("4");
    QCOMPARE(f->prompter.messages().size(), 1);
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("ERROR"));
    QVERIFY(f->prompter.messages().first().contains(QStringLiteral("no length class")));
    QCOMPARE(classes(4), QString());
}

void SearchLengthTest::intervalZeroStoresOneClassThenRefuses()
{
    f->database.exec("insert into length values (1, 3, 0.5)");
    f->database.exec("insert into length_detail values (1, 3, 10, 12, 11, 4)");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc3")->moveLast();
    // The class starts at the stored upper bound 12 and adds the species' interval of 0. The width
    // of the stored class, 12 - 10 = 2, plays no part.
    QCOMPARE(label29(), QStringLiteral("12-12"));

    add("3");
    // A class of no width is stored once, with the middle (12 + 12) / 2 = 12. The next class is
    // then 12-12 again, so a second add meets the row just stored and is refused.
    QCOMPARE(classes(3), QStringLiteral("10-12:11:4 12-12:12:3"));
    QCOMPARE(label29(), QStringLiteral("12-12"));
    add("3");
    QCOMPARE(f->prompter.messages().size(), 1);
    QVERIFY(f->prompter.messages().first().contains(QStringLiteral("already stored")));
    QCOMPARE(classes(3), QStringLiteral("10-12:11:4 12-12:12:3"));
}

void SearchLengthTest::update_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "3.75" << 3.75 << "Update complete!|RESULT";
    // The number at the start of the text is taken and the rest dropped.
    QTest::newRow("number then unit") << "2.25kg" << 2.25 << "Update complete!|RESULT";
    QTest::newRow("grouped digits") << "1,000" << 1000.0 << "Update complete!|RESULT";
    // For refused texts the expected value is the 2.5 of the samples, meaning the row is
    // unchanged.
    QTest::newRow("letters") << "abc" << 2.5 << "Numeric Only|ERROR";
    QTest::newRow("empty") << "" << 2.5 << "Numeric Only|ERROR";
}

void SearchLengthTest::update()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, message);
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->ui->type("Text2", typed);
    f->ui->click("Command10");
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{message});
    QCOMPARE(f->database.value("select weight from length where optid = 1 and spid = 1").toDouble(), stored);
    // The second species' weight shows that the update is limited to the current one.
    QCOMPARE(f->database.value("select weight from length where optid = 1 and spid = 2").toDouble(), 1.0);
}

void SearchLengthTest::updateUnderADecimalCommaLocale()
{
    const QLocale saved;
    // The default locale belongs to the whole process. The guard is set before the change and puts
    // it back even when a failing QCOMPARE leaves the function early.
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    // In floating point this sum is slightly more than 3.3 (3.3000000000000003). The box shows
    // "3.3", so updating without typing stores exactly 3.3.
    f->database.exec("update length set weight = 1.1 + 2.2 where optid = 1 and spid = 1");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    // Shown as stored, and read back as shown.
    QCOMPARE(f->ui->text("Text2"), QStringLiteral("3.3"));
    f->ui->click("Command10");
    QCOMPARE(f->database.value("select weight from length where optid = 1 and spid = 1").toDouble(), 3.3);
    // '.' and ',' are decimal points here; nothing groups.
    for (const auto& [typed, stored] : {std::pair{"1.250", 1.25}, std::pair{"0,125", 0.125}}) {
        // If '.' grouped digits, "1.250" would be stored as 1250 and not as 1.25.
        f->ui->type("Text2", typed);
        f->ui->click("Command10");
        QCOMPARE(f->database.value("select weight from length where optid = 1 and spid = 1").toDouble(), stored);
    }
    // One update of the untouched text and two of typed ones.
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList(3, QStringLiteral("Update complete!|RESULT")));
}

void SearchLengthTest::updateOfAVanishedSampleReportsNothing()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    // Deleted behind the window's back, so the species is still shown but the update finds no row.
    // It must report neither success nor failure, and the count of 1 at the end shows that the row
    // is not created again.
    f->database.exec("delete from length where optid = 1 and spid = 1");
    f->ui->type("Text2", "4");
    f->ui->click("Command10");
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(f->database.value("select count(*) from length where optid = 1").toInt(), 1);
}

void SearchLengthTest::removeSpecies()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->prompter.answerYes();
    f->ui->click("Command3");
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to delete?"));
    // The question on this tab has an empty title, while the gonad tab asks under "CONFIRM".
    QCOMPARE(f->prompter.prompts().first().title, QString());
    QCOMPARE(f->database.value("select count(*) from length where optid = 1 and spid = 1").toInt(), 0);
    // The classes go with the sample, and those of the other species stay.
    QCOMPARE(classes(1), QString());
    QCOMPARE(classes(2), QStringLiteral("10-15:12.5:2"));
    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 1 / 1 Nemipterus japonicus"));
}

void SearchLengthTest::removeAnsweredNo()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    // Starts from the second species, so that a fall back to the first after the No would be
    // noticed.
    f->navigator("Adodc3")->moveNext();
    f->prompter.answerNo();
    f->ui->click("Command3");
    QCOMPARE(f->database.value("select count(*) from length where optid = 1").toInt(), 2);
    QCOMPARE(f->caption("Adodc3"), QStringLiteral("Species 2 / 2 Nemipterus japonicus"));
}

void SearchLengthTest::removeOfTheOnlySpeciesEmptiesTheTab()
{
    // Leaves one species in the tab, so the removal below has no other to show.
    f->database.exec("delete from length where spid = 2");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->prompter.answerYes();
    f->ui->click("Command3");
    QCOMPARE(f->caption("Adodc3"), QString());
    QCOMPARE(f->ui->text("Text2"), QString());
    QCOMPARE(f->ui->text("Text9"), QString());
    QCOMPARE(f->ui->gridBody("MSHFlexGrid3"), QStringList{"|||"});
    QVERIFY(!f->visible("Frame2"));
    QVERIFY(!f->visible("Command3"));
    // Nothing is current now: ADD and Update do nothing.
    add("5");
    f->ui->click("Command10");
    // Looks at the notices alone, because the earlier question is still among the prompts.
    QCOMPARE(f->prompter.messages(), QStringList());
    QCOMPARE(classes(1), QString());
}

void SearchLengthTest::failingRemovalKeepsEveryRow()
{
    // The classes cannot be deleted, so the removal fails and the row in length must still be
    // there afterwards, with the classes unchanged.
    f->database.exec("create trigger refuse before delete on length_detail begin select raise(abort, 'refused'); end");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->prompter.answerYes();
    f->ui->click("Command3");
    // The question came first; the error is the last prompt.
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    QCOMPARE(f->database.value("select count(*) from length where optid = 1").toInt(), 2);
    QCOMPARE(classes(1), QStringLiteral("16-18:17:3 18-20:19:5"));
}

QTEST_MAIN(SearchLengthTest)
#include "tst_search_length.moc"
