/*
 * Checks the rules and statements behind a length sample without a window: cutting classes from an
 * interval, finding the class of a length, reading a frequency, and listing, saving and removing
 * samples. The calculations are free functions tested from tables. The statements run through
 * LengthRecords on its own connection, while TestDatabase seeds the rows beforehand and reads the
 * results back. Triggers that abort a statement make a write fail partway, so the tests can see
 * that none of it remains.
 */
#include <QLocale>
#include <QtTest>

#include "db/connection.h"
#include "entry/length_records.h"
#include "length_rows.h"
#include "platform/failure.h"
#include "support/test_database.h"

using entry::LengthClass;
using entry::LengthRecords;
using entry::LengthSample;

// Test columns travel through QVariant, which needs this for a type of our own; addColumn and
// QFETCH with LengthClass rely on it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LengthClass)

namespace {

// Derives the midpoint from the bounds, so 5 and 7.5 give 6.25. The classTable() rows spell their
// midpoints out instead, as the midpoint is part of what they test.
LengthClass lengthClass(double lower, double upper, double frequency)
{
    return {lower, upper, (lower + upper) / 2, frequency};
}

} // namespace

// The length classes, the frequency check, and the statements of a length sample.
class LengthRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void classTable_data();
    void classTable();
    void classHolding_data();
    void classHolding();
    void frequencyOf_data();
    void frequencyOf();
    void sampleSpeciesAreTheOperationsCompositionInNameOrder();
    void saveWritesTheSampleAndTheIntervalOnlyWhileItIs0_data();
    void saveWritesTheSampleAndTheIntervalOnlyWhileItIs0();
    void saveReplacesTheStoredSampleWithExactlyTheNewClasses();
    void failedSaveLeavesEverythingAsItWas_data();
    void failedSaveLeavesEverythingAsItWas();
    void removeTakesTheSampleAndItsClassesTogether();

private:
    void seedStoredSample();

    // The order matters for the lifetime: records_ works on *connection_, which is opened on the
    // test database. Members are destroyed from the last to the first, the same order cleanup()
    // uses.
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<LengthRecords> records_;
};

void LengthRecordsTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    database_ = std::make_unique<TestDatabase>();
    // Two operations, so that tests can show that work on the first leaves the second alone.
    database_->exec(QStringLiteral("insert into fishoperation (optid) values (1), (2)"));
    // The four species cover the cases the tests need: intervals of 0, 5 and NULL, a genus in
    // lower case and one that is NULL for the name order, and a fourth species whose interval must
    // stay untouched.
    database_->exec(QStringLiteral("insert into fish (fishno, genus, fishname, classinterval) values "
                                   "(1, 'Rastrelliger', 'kanagurta', 0), (2, 'decapterus', 'maruadsi', 5), "
                                   "(3, NULL, 'sp.', NULL), (4, 'Nemipterus', 'hexodon', 0)"));
    connection_ = std::make_unique<db::Connection>(QStringLiteral("length-records"));
    connection_->open(db::Timeout::Connection90);
    records_ = std::make_unique<LengthRecords>(*connection_);
}

void LengthRecordsTest::cleanup()
{
    // Users go before what they use; closing the database first would pull it away from under an
    // open connection.
    records_.reset();
    connection_.reset();
    database_.reset();
}

// Class i, counted from 0, runs from i to i + 1 times the interval. Index 47 at interval 5 is
// therefore 235 to 240.
void LengthRecordsTest::classTable_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("index");
    QTest::addColumn<LengthClass>("expected");

    QTest::newRow("5, first") << 5.0 << 0 << LengthClass{0, 5, 2.5, 0};
    QTest::newRow("5, second") << 5.0 << 1 << LengthClass{5, 10, 7.5, 0};
    QTest::newRow("5, last") << 5.0 << 47 << LengthClass{235, 240, 237.5, 0};
    QTest::newRow("2.5, first") << 2.5 << 0 << LengthClass{0, 2.5, 1.25, 0};
    QTest::newRow("2.5, last") << 2.5 << 47 << LengthClass{117.5, 120, 118.75, 0};
    // Bounds are the numbers the grid shows, not the sums' binary leftovers.
    QTest::newRow("0.1, third") << 0.1 << 2 << LengthClass{0.2, 0.3, 0.25, 0};
    QTest::newRow("0.1, last") << 0.1 << 47 << LengthClass{4.7, 4.8, 4.75, 0};
}

void LengthRecordsTest::classTable()
{
    QFETCH(double, interval);
    QFETCH(int, index);
    QFETCH(LengthClass, expected);

    const std::vector<LengthClass> table = entry::classTable(interval);
    // The table has 48 classes whatever the interval; the upper limits in the window's messages,
    // such as 240 for 5, follow from this number.
    QCOMPARE(table.size(), size_t(48));
    const LengthClass& actual = table.at(static_cast<size_t>(index));
    QCOMPARE(actual.lower, expected.lower);
    QCOMPARE(actual.upper, expected.upper);
    QCOMPARE(actual.midLength, expected.midLength);
}

// The lower bound belongs to a class and the upper one doesn't: 10 is found in the class from 10,
// and 240 in none, as no class starts there.
void LengthRecordsTest::classHolding_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("lower"); // of the class found; -1: none

    QTest::newRow("inside a class") << 5.0 << 7.0 << 5.0;
    QTest::newRow("on a bound") << 5.0 << 10.0 << 10.0;
    QTest::newRow("0") << 5.0 << 0.0 << 0.0;
    QTest::newRow("in the last class") << 5.0 << 239.9 << 235.0;
    QTest::newRow("the last bound") << 5.0 << 240.0 << -1.0;
    QTest::newRow("below 0") << 5.0 << -1.0 << -1.0;
    // In binary, 3 * 0.1 comes out slightly above 0.3. With a bound left like that, 0.3 would land
    // in the class from 0.2, so this row needs the rounded bounds.
    QTest::newRow("on a decimal bound") << 0.1 << 0.3 << 0.3;
}

void LengthRecordsTest::classHolding()
{
    QFETCH(double, interval);
    QFETCH(double, length);
    QFETCH(double, lower);

    const std::optional<LengthClass> found = entry::classHolding(entry::classTable(interval), length);
    // Classes start at 0, so a negative expectation can't be a real lower bound and can stand for
    // "no class".
    if (lower < 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->lower, lower);
}

// The text has to be a number from end to end, so "12abc" isn't read as 12. Sign, decimals and
// group commas are accepted under the locale set in init().
void LengthRecordsTest::frequencyOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("frequency");

    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("grouped digits") << "1,000" << true << 1000.0;
    QTest::newRow("decimal") << "2.5" << true << 2.5;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number and letters") << "12abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void LengthRecordsTest::frequencyOf()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, frequency);

    const std::optional<double> read = entry::frequencyOf(text);
    // A refused text gives no value instead of 0, which keeps it apart from a 0 that was really
    // typed.
    QCOMPARE(read.has_value(), accepted);
    if (accepted)
        QCOMPARE(*read, frequency);
}

void LengthRecordsTest::sampleSpeciesAreTheOperationsCompositionInNameOrder()
{
    // Species 2 stands in two groups; species 4 belongs to the other operation.
    database_->exec(QStringLiteral("insert into group_composition values (1, 2, 1, 3, 3), (1, 1, 1, 2, 2), "
                                   "(1, 2, 2, 1, 4), (1, 3, 2, 1, 4), (2, 4, 1, 1, 1)"));

    const db::Rows species = records_->sampleSpecies(1);
    QStringList shown;
    QList<int> keys;
    for (const db::Row& row : species) {
        shown << row.text(QStringLiteral("Species"));
        keys << row.value(QStringLiteral("spid")).toInt();
    }
    // The missing genus leaves an empty part before the space, so " sp." sorts first. Case doesn't
    // count: by plain character codes "Rastrelliger" would come before "decapterus".
    QCOMPARE(shown, (QStringList{" sp.", "decapterus maruadsi", "Rastrelliger kanagurta"}));
    QCOMPARE(keys, (QList<int>{3, 2, 1}));
    // Operation 3 has no composition, and the result is an empty list, not a failure.
    QVERIFY(records_->sampleSpecies(3).isEmpty());
}

// An interval of 0 means that none is set yet, so the first save fills it in. A stored 5 wins over
// the entry's 2.5, and NULL is not equal to 0, so it stays NULL.
void LengthRecordsTest::saveWritesTheSampleAndTheIntervalOnlyWhileItIs0_data()
{
    QTest::addColumn<int>("spid");
    QTest::addColumn<QVariant>("interval"); // stored afterwards

    QTest::newRow("stored 0: takes the entry's") << 1 << QVariant(2.5);
    QTest::newRow("stored 5: kept") << 2 << QVariant(5.0);
    QTest::newRow("no value: kept") << 3 << QVariant();
}

void LengthRecordsTest::saveWritesTheSampleAndTheIntervalOnlyWhileItIs0()
{
    QFETCH(int, spid);
    QFETCH(QVariant, interval);

    LengthSample sample;
    sample.optid = 1;
    sample.spid = static_cast<qint16>(spid);
    sample.weight = 1.25;
    sample.classInterval = 2.5;
    // The second class has frequency 0 and must be stored like any other; a save that skipped
    // empty classes would fail the comparison below.
    sample.classes = {lengthClass(5, 7.5, 12), lengthClass(7.5, 10, 0)};
    records_->save(sample);

    const db::Rows length = database_->rows(QStringLiteral("select * from length"));
    QCOMPARE(length.count(), 1);
    QCOMPARE(length.first().value(QStringLiteral("optid")).toInt(), 1);
    QCOMPARE(length.first().value(QStringLiteral("spid")).toInt(), spid);
    QCOMPARE(length.first().value(QStringLiteral("weight")).toDouble(), 1.25);
    QCOMPARE(storedClasses(*database_, 1, spid), (QStringList{"5 7.5 6.25 12", "7.5 10 8.75 0"}));
    const QVariant stored = database_->value(QStringLiteral("select classinterval from fish where fishno = ?"), {spid});
    QCOMPARE(stored.isNull(), interval.isNull());
    QCOMPARE(stored.toDouble(), interval.toDouble());
    // Only this species' interval changes.
    QCOMPARE(database_->value(QStringLiteral("select classinterval from fish where fishno = 4")).toDouble(), 0.0);
}

// Gives operation 1 a sample with weight 3.5 and two classes, the state that the failure tests
// expect to find again. The sample in operation 2 shows whether a statement filters by species
// alone.
void LengthRecordsTest::seedStoredSample()
{
    database_->exec(QStringLiteral("insert into length values (1, 1, 3.5)"));
    database_->exec(QStringLiteral("insert into length_detail values (1, 1, 0, 5, 2.5, 4), (1, 1, 5, 10, 7.5, 6)"));
    // The same species in another operation is not part of it.
    database_->exec(QStringLiteral("insert into length values (2, 1, 9)"));
    database_->exec(QStringLiteral("insert into length_detail values (2, 1, 0, 5, 2.5, 1)"));
}

void LengthRecordsTest::saveReplacesTheStoredSampleWithExactlyTheNewClasses()
{
    seedStoredSample();
    QVERIFY(records_->hasSample(1, 1));

    LengthSample sample;
    sample.optid = 1;
    sample.spid = 1;
    sample.weight = 2;
    sample.classInterval = 5;
    // The new class has bounds that the stored sample lacks. Updating or adding by class would
    // leave the old 0 to 5 and 5 to 10 behind, so the old classes have to be deleted.
    sample.classes = {lengthClass(10, 15, 3)};
    // Saving over a stored sample must be asked for; with false the save fails, as the last row of
    // the failure table shows.
    sample.replacesStored = true;
    records_->save(sample);

    QCOMPARE(database_->value(QStringLiteral("select weight from length where optid = 1 and spid = 1")).toDouble(),
             2.0);
    QCOMPARE(storedClasses(*database_, 1, 1), QStringList{"10 15 12.5 3"});
    QCOMPARE(database_->value(QStringLiteral("select weight from length where optid = 2 and spid = 1")).toDouble(),
             9.0);
    QCOMPARE(storedClasses(*database_, 2, 1), QStringList{"0 5 2.5 1"});
}

void LengthRecordsTest::failedSaveLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("fault"); // a statement that makes the save fail, run beforehand
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<QString>("mentions"); // what the failure's text says

    // Of the three classes from 10, 15 and 20, the trigger aborts the middle one, so by then the
    // old sample may be gone and part of the new one written.
    QTest::newRow("a class fails halfway")
        << "create trigger fail_class before insert on length_detail when new.lower1 = 15 "
           "begin select raise(abort, 'disk full'); end"
        << true << "disk full";
    QTest::newRow("the length row fails")
        << "create trigger fail_length before insert on length begin select raise(abort, 'disk full'); end" << true
        << "disk full";
    // The stored sample outlives its operation here, so its weight and classes can still be
    // compared afterwards. The failure names the operation by its number.
    QTest::newRow("the operation was removed")
        << "delete from fishoperation where optid = 1" << true << "Fishing operation 1 is no longer in the database";
    // What stops this save is the sample already stored for the same operation and species,
    // together with replacesStored being false.
    QTest::newRow("a stored sample not to be replaced") << "" << false << "";
}

void LengthRecordsTest::failedSaveLeavesEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(bool, replaces);
    QFETCH(QString, mentions);

    seedStoredSample();
    if (!fault.isEmpty())
        database_->exec(fault);

    LengthSample sample;
    sample.optid = 1;
    sample.spid = 1;
    sample.weight = 2;
    sample.classInterval = 5;
    sample.classes = {lengthClass(10, 15, 3), lengthClass(15, 20, 4), lengthClass(20, 25, 1)};
    sample.replacesStored = replaces;
    try {
        records_->save(sample);
        // Reached only if save() returns normally, and it leaves the test at once. Other exception
        // types are not caught here, so they fail the test as well.
        QFAIL("the save went through");
    } catch (const platform::Failure& failure) {
        const QString text = QString::fromLocal8Bit(failure.what());
        QVERIFY2(text.contains(mentions), qPrintable(text));
    }

    QCOMPARE(database_->value(QStringLiteral("select weight from length where optid = 1 and spid = 1")).toDouble(),
             3.5);
    // Both old classes and none of the new ones: the deletion and the insertions must be undone
    // together.
    QCOMPARE(storedClasses(*database_, 1, 1), (QStringList{"0 5 2.5 4", "5 10 7.5 6"}));
    // Species 1 has interval 0, which a successful save would have replaced with 5, so this shows
    // that the species update is undone too.
    QCOMPARE(database_->value(QStringLiteral("select classinterval from fish where fishno = 1")).toDouble(), 0.0);
    // Nothing stays locked: the next write goes through.
    records_->remove(1, 1);
    QVERIFY(storedClasses(*database_, 1, 1).isEmpty());
}

// First lets the deletion of the classes fail, then repeats the same call without the trigger.
void LengthRecordsTest::removeTakesTheSampleAndItsClassesTogether()
{
    seedStoredSample();
    database_->exec(QStringLiteral("create trigger fail_remove before delete on length_detail "
                                   "begin select raise(abort, 'disk full'); end"));
    QVERIFY_THROWS_EXCEPTION(platform::Failure, records_->remove(1, 1));
    // The sample row must still be there with both its classes; a sample without classes, or
    // classes without a sample, would be a half-finished removal.
    QVERIFY(records_->hasSample(1, 1));
    QCOMPARE(storedClasses(*database_, 1, 1).size(), 2);

    database_->exec(QStringLiteral("drop trigger fail_remove"));
    records_->remove(1, 1);
    QVERIFY(!records_->hasSample(1, 1));
    QVERIFY(storedClasses(*database_, 1, 1).isEmpty());
    // The same species in operation 2 keeps its sample, so the removal goes by operation and
    // species together.
    QVERIFY(records_->hasSample(2, 1));
}

QTEST_MAIN(LengthRecordsTest)
#include "tst_length_records.moc"
