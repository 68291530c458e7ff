/*
 * Checks the rules that turn a fish's typed texts into stored numbers, and the functions that
 * write them, against a fresh test database. The first three tests call gonad::gonadSomaticIndex,
 * gonad::stageNumber and gonad::fishRefusal on plain texts. The rest store through connection_
 * with storeSample or appendFish and check the tables through database_. Bad input comes back as a
 * text, empty on success, while a database failure is thrown as platform::Failure; in both cases
 * the tables must be left as they were.
 */
#include <QtTest>

#include "db/connection.h"
#include "entry/gonad_records.h"
#include "platform/failure.h"
#include "support/test_database.h"

using gonad::Fish;

// The gonad records without a window: the GSI, the stage numbers, the checks
// that refuse a fish, and the one transaction that stores a sample.
class GonadRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gonadSomaticIndex_data();
    void gonadSomaticIndex();
    void stageNumber_data();
    void stageNumber();
    void fishRefusal_data();
    void fishRefusal();
    void storesEveryColumnThenNumbersOn();
    void sampleWithoutFishStoresTheGonadRow();
    void numbersFollowTheLargestStoredFish();
    void appendFishNumbersOnAndLeavesTheWeight();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failureInsideTheSaveRollsBackAll();

private:
    // The table name is joined into the statement because SQL cannot bind a name as a parameter,
    // so pass fixed table names.
    int count(const QString& table)
    {
        return database_->value(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // Inserts a bare row for operation 1, species 7, past the checks of the code under test. That
    // lets a test set up gaps or the number 32767 directly.
    void storeFish(int samplingno)
    {
        database_->exec(QStringLiteral("insert into gonad_detail (optid, spid, samplingno, bw) values (1, 7, ?, 10)"),
                        {samplingno});
    }

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

// Runs before each data row too, so fish numbers start afresh. Operations 1 and 2 are the ones the
// tests store under.
void GonadRecordsTest::init()
{
    database_ = std::make_unique<TestDatabase>();
    database_->exec(QStringLiteral("insert into fishoperation (optid) values (1), (2)"));
    connection_ = std::make_unique<db::Connection>(QStringLiteral("gonad-records"));
    connection_->open();
}

void GonadRecordsTest::cleanup()
{
    // The connection goes first, the reverse of init, so it is not left open on a database that
    // has been taken away.
    connection_.reset();
    database_.reset();
}

void GonadRecordsTest::gonadSomaticIndex_data()
{
    QTest::addColumn<QString>("gw");
    QTest::addColumn<QString>("bw");
    QTest::addColumn<double>("gsi");
    // The GSI is GW / BW x 100, here 5 / 200 x 100. The columns are GW first, then BW.
    QTest::newRow("BW 200, GW 5") << "5"
                                  << "200" << 2.5;
    // The result keeps its full precision; rounding to two places would give 33.33 and fail.
    QTest::newRow("unrounded") << "1"
                               << "3" << 100.0 / 3;
    // The comma groups thousands: 10 / 1000 x 100 = 1. Reading BW as 1 would give 1000.
    QTest::newRow("grouped thousands") << "10"
                                       << "1,000" << 1.0;
    // Text after the number is ignored: 2.5 / 12.5 x 100 = 20.
    QTest::newRow("units after the number") << "2.5g"
                                            << "12.5mm" << 20.0;
    // A GW without a number counts as 0, which is a valid index, whereas a BW without one is
    // refused in fishRefusal.
    QTest::newRow("text GW") << "abc"
                             << "50" << 0.0;
}

void GonadRecordsTest::gonadSomaticIndex()
{
    QFETCH(QString, gw);
    QFETCH(QString, bw);
    QFETCH(double, gsi);
    QCOMPARE(gonad::gonadSomaticIndex(gw, bw), gsi);
}

void GonadRecordsTest::stageNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("storable");
    QTest::addColumn<int>("stage");
    QTest::newRow("number") << "3" << true << 3;
    // An empty stage and a word are stored as 0, not refused. What is refused is a number that
    // does not fit: one with a fraction, which is not rounded, or one outside the signed 16-bit
    // range.
    QTest::newRow("empty") << "" << true << 0;
    QTest::newRow("text") << "ripe" << true << 0;
    QTest::newRow("leading number") << "4a" << true << 4;
    QTest::newRow("largest") << "32767" << true << 32767;
    // The stage given for a refused row is a filler that is not compared.
    QTest::newRow("fraction") << "2.5" << false << 0;
    QTest::newRow("too large") << "40000" << false << 0;
    QTest::newRow("too small") << "-40000" << false << 0;
}

void GonadRecordsTest::stageNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, storable);
    QFETCH(int, stage);
    const std::optional<qint16> number = gonad::stageNumber(text);
    QCOMPARE(number.has_value(), storable);
    // Reading an empty optional is undefined, so the value is compared just where one is expected.
    if (storable)
        QCOMPARE(int(*number), stage);
}

void GonadRecordsTest::fishRefusal_data()
{
    QTest::addColumn<QString>("bw");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("gw");
    QTest::addColumn<QString>("refusal");
    // Builds the expected text around the BW as the code read it. An empty BW and "heavy" are
    // therefore both reported as BW 0, while a bad stage is quoted as typed.
    const auto bwRefused = [](const char* bw) {
        return QStringLiteral("Fish 3 has BW %1, so its GSI cannot be computed. Delete it or correct it, then SAVE "
                              "again.")
            .arg(QString::fromLatin1(bw));
    };
    const QString gsiTooLarge =
        QStringLiteral("Fish 3 has a GSI (GW / BW x 100) too large to store. Correct its GW or BW, then SAVE again.");
    const QString stage25 = QStringLiteral("Fish 3 has STAGE '2.5', which is not a stage number");
    QTest::newRow("storable") << "200"
                              << "2"
                              << "10"
                              << "";
    QTest::newRow("BW 0") << "0"
                          << "2"
                          << "10" << bwRefused("0");
    QTest::newRow("BW empty") << ""
                              << "2"
                              << "10" << bwRefused("0");
    QTest::newRow("BW a text") << "heavy"
                               << "2"
                               << "10" << bwRefused("0");
    // BW must be above zero, not merely different from it: -5 could be divided by but is refused.
    QTest::newRow("BW -5") << "-5"
                           << "2"
                           << "10" << bwRefused("-5");
    QTest::newRow("stage 2.5") << "200"
                               << "2.5"
                               << "10" << stage25;
    QTest::newRow("stage 40000") << "200"
                                 << "40000"
                                 << "10"
                                 << "Fish 3 has STAGE '40000', which is not a stage number";
    // 1e308 / 2 x 100 = 5e309 is beyond the largest double, about 1.8e308, so the GSI becomes
    // infinite although both weights are valid numbers.
    QTest::newRow("GSI not finite") << "2"
                                    << "2"
                                    << "1e308" << gsiTooLarge;
    // The number checks, then BW, then what is not finite.
    QTest::newRow("BW first") << "0"
                              << "2.5"
                              << "1e308" << bwRefused("0");
    QTest::newRow("stage before GSI") << "2"
                                      << "2.5"
                                      << "1e308" << stage25;
}

void GonadRecordsTest::fishRefusal()
{
    QFETCH(QString, bw);
    QFETCH(QString, stage);
    QFETCH(QString, gw);
    QFETCH(QString, refusal);
    // The lengths and the sex stay empty because they do not lead to a refusal; storeSample turns
    // an unreadable length into 0.
    Fish fish;
    fish.bw = bw;
    fish.stage = stage;
    fish.gw = gw;
    // The 3 is the fish number to name in the message. A storable fish gives an empty text.
    QCOMPARE(gonad::fishRefusal(fish, 3), refusal);
}

void GonadRecordsTest::storesEveryColumnThenNumbersOn()
{
    const std::vector<Fish> first = {
        {"120", "110", "115", "100", "200", "Female", "3", "5"},
        {"1,000", "12.5mm", "abc", "", "50", "", "", "1"},
        {"90", "80", "85", "70", "50", "Male", "1", "0"},
    };
    QCOMPARE(gonad::storeSample(*connection_, 1, 7, 0.3, first), QString());
    // A second sample for the same operation and species adds to the existing gonad row, 0.3 +
    // 0.25 = 0.55, and its fish becomes number 4. The weight is taken as passed, not worked out
    // from the fish: this one weighs 40 g, not 250 g.
    QCOMPARE(gonad::storeSample(*connection_, 1, 7, 0.25, {{"60", "55", "58", "50", "40", "None", "2", "2"}}),
             QString());

    QCOMPARE(database_->value(QStringLiteral("select samplingw from gonad where optid = 1 and spid = 7")).toDouble(),
             0.55);
    QCOMPARE(count(QStringLiteral("gonad")), 1);
    const QStringList rows = database_->texts(
        QStringLiteral("select optid, spid, samplingno, tl, bl, fl, sl, bw, sex, stage, gw, gsi from gonad_detail "
                       "order by samplingno"));
    QCOMPARE(rows.count(), 4);
    QCOMPARE(rows[0], QStringLiteral("1|7|1|120|110|115|100|200|Female|3|5|2.5"));
    // Shows the conversions in one row: 1,000 to 1000, 12.5mm to 12.5, abc and the empty length to
    // 0, the empty stage to 0, and a GSI of 1 / 50 x 100 = 2.
    QCOMPARE(rows[1], QStringLiteral("1|7|2|1000|12.5|0|0|50||0|1|2"));
    QCOMPARE(rows[2], QStringLiteral("1|7|3|90|80|85|70|50|Male|1|0|0"));
    QCOMPARE(rows[3], QStringLiteral("1|7|4|60|55|58|50|40|None|2|2|5"));
    // The empty sex is stored as an empty text, not as null, a difference the joined row above
    // does not test.
    QVERIFY(!database_->value(QStringLiteral("select sex from gonad_detail where samplingno = 2")).isNull());
}

void GonadRecordsTest::sampleWithoutFishStoresTheGonadRow()
{
    // No fish is not an error: the sample's gonad row is still written, with weight 0.
    QCOMPARE(gonad::storeSample(*connection_, 2, 7, 0, {}), QString());
    QCOMPARE(count(QStringLiteral("gonad")), 1);
    QCOMPARE(count(QStringLiteral("gonad_detail")), 0);
}

void GonadRecordsTest::numbersFollowTheLargestStoredFish()
{
    // A gap in the stored numbers: counting them would give 3, which is taken.
    storeFish(1);
    storeFish(3);
    QCOMPARE(gonad::largestFishNumber(*connection_, 1, 7).toInt(), 3);
    // With no fish stored the result is null rather than 0, so a caller can tell the two apart.
    QVERIFY(gonad::largestFishNumber(*connection_, 1, 8).isNull());
    QCOMPARE(gonad::storeSample(*connection_, 1, 7, 0.1, {{"1", "1", "1", "1", "100", "", "", "1"}}), QString());
    // The new fish gets the largest number plus one, 3 + 1 = 4, and the gap at 2 stays open.
    QCOMPARE(database_->value(QStringLiteral("select max(samplingno) from gonad_detail")).toInt(), 4);
    // Another species of the same operation starts at 1.
    QCOMPARE(gonad::storeSample(*connection_, 1, 8, 0.1, {{"1", "1", "1", "1", "100", "", "", "1"}}), QString());
    QCOMPARE(database_->value(QStringLiteral("select samplingno from gonad_detail where spid = 8")).toInt(), 1);
}

void GonadRecordsTest::appendFishNumbersOnAndLeavesTheWeight()
{
    database_->exec(QStringLiteral("insert into gonad values (1, 7, 1.5)"));
    storeFish(1);
    storeFish(2);
    const Fish fish{"120", "110", "115", "100", "25", "Female", "3", "2"};
    // Two fish are stored, so this one becomes number 3, with a GSI of 2 / 25 x 100 = 8. Unlike
    // storeSample, appendFish leaves samplingw alone.
    QCOMPARE(gonad::appendFish(*connection_, 1, 7, fish), QString());
    QCOMPARE(database_->value(QStringLiteral("select gsi from gonad_detail where samplingno = 3")).toDouble(), 8.0);
    QCOMPARE(database_->value(QStringLiteral("select samplingw from gonad")).toDouble(), 1.5);

    Fish noWeight = fish;
    noWeight.bw = QStringLiteral("0");
    // A fish that fails the checks is reported by the returned text, not by an exception, and is
    // not written.
    QVERIFY(!gonad::appendFish(*connection_, 1, 7, noWeight).isEmpty());
    // With 32767 taken there is no number left, and appendFish throws; storeSample reports the
    // same limit as a refusal text.
    storeFish(32767);
    QVERIFY_THROWS_EXCEPTION(platform::Failure, gonad::appendFish(*connection_, 1, 7, fish));
    // Fish 1, 2, 3 and 32767: neither the refusal nor the exception added a row.
    QCOMPARE(count(QStringLiteral("gonad_detail")), 4);
}

void GonadRecordsTest::refusalsWriteNothing_data()
{
    QTest::addColumn<int>("stored"); // the largest fish number stored before, 0 for none
    QTest::addColumn<QString>("secondBw");
    QTest::addColumn<QString>("secondStage");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("BW 0") << 0 << "0"
                          << "1"
                          << "Fish 2 has BW 0, so its GSI cannot be computed. Delete it or correct it, then SAVE "
                             "again.";
    QTest::newRow("stage 2.5") << 0 << "80"
                               << "2.5"
                               << "Fish 2 has STAGE '2.5', which is not a stage number";
    // 32766 + 2 = 32768, one past the limit. The first of the two would still fit, so this shows
    // that the whole sample is checked before a part of it is kept.
    QTest::newRow("past 32767") << 32766 << "80"
                                << "1"
                                << "The last fish stored is number 32766; 2 more would pass 32767. Nothing was "
                                   "saved.";
}

void GonadRecordsTest::refusalsWriteNothing()
{
    QFETCH(int, stored);
    QFETCH(QString, secondBw);
    QFETCH(QString, secondStage);
    QFETCH(QString, refusal);
    // Gives the sample an earlier weight as well as an earlier fish, so the test also catches a
    // refusal that has already added 0.18 to samplingw.
    if (stored > 0) {
        storeFish(stored);
        database_->exec(QStringLiteral("insert into gonad values (1, 7, 1.5)"));
    }
    // The first fish is valid and the second carries the fault, so a save that wrote fish as it
    // checked them would leave one behind.
    const std::vector<Fish> fish = {{"1", "1", "1", "1", "100", "", "1", "1"},
                                    {"1", "1", "1", "1", secondBw, "", secondStage, "1"}};
    QCOMPARE(gonad::storeSample(*connection_, 1, 7, 0.18, fish), refusal);
    QCOMPARE(count(QStringLiteral("gonad_detail")), stored > 0 ? 1 : 0);
    // A sum over no rows is null, hence the ifnull: with nothing stored the gonad table must still
    // be empty or add up to 0.
    QCOMPARE(database_->value(QStringLiteral("select ifnull(sum(samplingw), 0) from gonad")).toDouble(),
             stored > 0 ? 1.5 : 0.0);
}

void GonadRecordsTest::failureInsideTheSaveRollsBackAll()
{
    database_->exec(QStringLiteral("insert into gonad values (1, 7, 1.5)"));
    // Lets fish 1 and 2 in and fails on the third. In SQLite, raise(abort) undoes just the failing
    // statement and leaves the transaction open, so it is up to storeSample to roll back the two
    // rows and the added weight.
    database_->exec(QStringLiteral("create trigger refuse_third before insert on gonad_detail when new.samplingno = 3 "
                                   "begin select raise(abort, 'disk full'); end"));
    // Three equal fish, so nothing but the number 3 can set off the trigger.
    const std::vector<Fish> fish(3, Fish{"1", "1", "1", "1", "100", "", "1", "1"});
    QVERIFY_THROWS_EXCEPTION(platform::Failure, gonad::storeSample(*connection_, 1, 7, 0.3, fish));
    QCOMPARE(count(QStringLiteral("gonad_detail")), 0);
    QCOMPARE(database_->value(QStringLiteral("select samplingw from gonad")).toDouble(), 1.5);
    // The connection is usable again afterwards: nothing is left open.
    database_->exec(QStringLiteral("drop trigger refuse_third"));
    // The same sample now goes in whole, which it could not do if the failed transaction were
    // still open on connection_.
    QCOMPARE(gonad::storeSample(*connection_, 1, 7, 0.3, fish), QString());
    QCOMPARE(count(QStringLiteral("gonad_detail")), 3);
}

// As the class is defined in this .cpp file, its moc output is included below the main function,
// where the full class is known.
QTEST_MAIN(GonadRecordsTest)
#include "tst_gonad_records.moc"
