/*
 * Runs the report statements on a freshly seeded database and compares the results as text. Query
 * rows and crosstabs both pass through the lines() helpers, so an expected line reads as cells
 * joined by bars, with nothing between two bars for an empty cell. Qt Test calls init() and
 * cleanup() around each test function and each data row, so rows inserted by one do not reach the
 * next. The expected numbers rest on the shared seeds, so changing a seed affects several tests at
 * once.
 */
#include <QtTest>

#include <random>

#include "platform/conversions.h"
#include "report_seed.h"
#include "reports/report_queries.h"

using reports::Breakdown;

namespace {

// Fifteen significant digits hide binary rounding noise in a sum such as 1234867.8. Null gives an
// empty text and so stays distinct from zero, which gives "0".
QString number(const QVariant& value)
{
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

const reports::CrosstabTexts texts{
    [](int month) { return QLocale(QLocale::English).monthName(month); },
    number,
};

// Each row's columns as texts joined by "|", numbers in their short form.
QStringList lines(const db::Rows& rows, const QStringList& columns)
{
    QStringList result;
    for (const db::Row& row : rows) {
        QStringList cells;
        for (const QString& column : columns) {
            const QVariant value = row.value(column);
            // Texts pass through untouched, which keeps the decimals of a weight such as "3.00";
            // as a number it would come out as "3".
            cells << (value.typeId() == QMetaType::QString ? value.toString() : number(value));
        }
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

QStringList lines(const db::Crosstab& table)
{
    QStringList result{table.header.join(QLatin1Char('|'))};
    for (const QStringList& row : table.rows)
        result << row.join(QLatin1Char('|'));
    return result;
}

} // namespace

// The report statements over seeded rows, group by group and cell by cell.
class ReportQueriesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void catchYearsAndTotals();
    void yearTotalIsTheExactSum();
    void catchBreakdowns_data();
    void catchBreakdowns();
    void zeroTotalLeavesSharesEmpty();
    void compositionLists_data();
    void compositionLists();
    void compositionBySpecies_data();
    void compositionBySpecies();
    void speciesAndYearLists();
    void lengthCrosstab();
    void gonadCrosstabs();
    void crosstabOrdersAndEmptyCells();

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

// The seeds go in before the connection opens, so the statements under test meet a complete
// database.
void ReportQueriesTest::init()
{
    database_ = std::make_unique<TestDatabase>();
    seedOperations(*database_);
    seedComposition(*database_);
    seedLengths(*database_);
    seedGonads(*database_);
    connection_ = std::make_unique<db::Connection>(QStringLiteral("report-queries"));
    connection_->open();
}

// Reverse order of init(): the connection is closed before the database under it goes away.
void ReportQueriesTest::cleanup()
{
    connection_.reset();
    database_.reset();
}

// The 2024 sum is 100.1 + 200.2 + 1234567.5 = 1234867.8, which the breakdown test passes in as the
// divisor for its shares.
void ReportQueriesTest::catchYearsAndTotals()
{
    QCOMPARE(lines(reports::catchYears(*connection_), {"gyear"}), (QStringList{"2022", "2023", "2024", "2025"}));
    // The year's edges: 2023-12-31 and 2025-01-01 stay out of 2024.
    QCOMPARE(lines(reports::catchTotals(*connection_, 2024), {"totalc", "totals"}), QStringList{"3|1234867.8"});
    // A year without operations still gives one row, with a count of 0 and an empty sum.
    QCOMPARE(lines(reports::catchTotals(*connection_, 2019), {"totalc", "totals"}), QStringList{"0|"});
}

// The expected sum is built in whole thousandths, where addition is exact, and becomes a double
// once at the end. The statements must reach the same shown text from the stored doubles.
void ReportQueriesTest::yearTotalIsTheExactSum()
{
    // 3,300 three-decimal amounts, whose plain running sum drifts in the 15th digit.
    std::mt19937 random(20240611);
    // The largest amount is 5199.999, so 3,300 of them stay below 1.72e10 thousandths, which both
    // long long and double hold exactly.
    std::uniform_int_distribution<long long> thousandths(0, 5199999);
    long long exact = 0;
    QStringList rows;
    QVariantList values;
    for (int optid = 100; optid < 3400; ++optid) {
        const long long amount = thousandths(random);
        exact += amount;
        rows << QStringLiteral("(?, 1, '2030-05-01', 1, ?)");
        // Two values per row, in the order of the row's two placeholders. The detour through text
        // gives the double nearest to the three-decimal amount: 1234567 becomes "1234.567", then
        // 1234.567.
        values << optid << QString::number(amount / 1000.0, 'f', 3).toDouble();
    }
    database_->exec(QStringLiteral("insert into fishoperation (optid, portid, optdate, fishing_method, estotal) "
                                   "values ") +
                        rows.join(QLatin1Char(',')),
                    values);
    const QString shown = platform::generalNumber(static_cast<double>(exact) / 1000);
    const db::Rows totals = reports::catchTotals(*connection_, 2030);
    QCOMPARE(platform::numberText(totals.first().value(QStringLiteral("totals"))), shown);
    // The added rows share one date, so May's amount in c3 must equal the year's sum. The total of
    // 1 affects just the share, which is not compared here.
    const db::Rows months = reports::catchBreakdown(*connection_, Breakdown::Month, 2030, 1);
    QCOMPARE(platform::numberText(months.first().value(QStringLiteral("c3"))), shown);
}

// The cells are the group's name, its number of operations, its amount and its percentage to two
// decimals: 300.3 * 100 / 1234867.8 = 0.0243, shown as 0.02.
void ReportQueriesTest::catchBreakdowns_data()
{
    QTest::addColumn<Breakdown>("breakdown");
    QTest::addColumn<QStringList>("expected");
    // The shares divide by the year's total, 1234867.8.
    QTest::newRow("state") << Breakdown::State << QStringList{"Đà Nẵng|1|1234567.5|99.98", "Kien Giang|2|300.3|0.02"};
    // Ports are grouped by name here, so two ports merge: 200.2 + 1234567.5 = 1234767.7.
    QTest::newRow("same-name ports in one row")
        << Breakdown::SamplingPort << QStringList{"Port Same|2|1234767.7|99.99", "Rach Gia|1|100.1|0.01"};
    QTest::newRow("vessel stored twice counts once, missing vessel left out")
        << Breakdown::Vessel << QStringList{"Bien Xanh|1|200.2|0.02", "Thanh Dat 01|1|100.1|0.01"};
    QTest::newRow("method") << Breakdown::FishingMethod
                            << QStringList{"Gill net[Drift]|1|1234567.5|99.98", "Trawl[Pair trawl]|1|100.1|0.01",
                                           "Trawl[Single trawl]|1|200.2|0.02"};
    QTest::newRow("gear") << Breakdown::FishingGear << QStringList{"Gill net|1|1234567.5|99.98", "Trawl|2|300.3|0.02"};
    // Sorted as numbers; as text, 10 would come before 4.
    QTest::newRow("month numbers") << Breakdown::Month
                                   << QStringList{"1|1|100.1|0.01", "4|1|200.2|0.02", "10|1|1234567.5|99.98"};
    QTest::newRow("missing area left out")
        << Breakdown::FishingArea << QStringList{"A1|1|100.1|0.01", "B2|1|200.2|0.02"};
}

void ReportQueriesTest::catchBreakdowns()
{
    QFETCH(Breakdown, breakdown);
    QFETCH(QStringList, expected);
    // This second area differs from A1 in letter case alone. If both matched an operation in A1,
    // its line would change from 1|100.1 to 2|200.2.
    database_->exec(QStringLiteral("insert into fishing_area (aname, describ) values ('a1', 'again')"));
    QCOMPARE(lines(reports::catchBreakdown(*connection_, breakdown, 2024, 1234867.8), {"c1", "c2", "c3", "c4"}),
             expected);
}

// The catches of 2022, 5 and -5, cancel out to a total of 0. No share can be computed from that,
// so the last cell stays empty while counts and amounts remain.
void ReportQueriesTest::zeroTotalLeavesSharesEmpty()
{
    QCOMPARE(lines(reports::catchTotals(*connection_, 2022), {"totalc", "totals"}), QStringList{"2|0"});
    QCOMPARE(lines(reports::catchBreakdown(*connection_, Breakdown::Month, 2022, 0), {"c1", "c2", "c3", "c4"}),
             (QStringList{"6|1|5|", "7|1|-5|"}));
    QCOMPARE(lines(reports::compositionBySpecies(*connection_, Breakdown::Month, 1, 2024, 0), {"sp", "total", "share"}),
             (QStringList{" alpha|3.00|", "Lutjanus argentimaculatus|2.68|"}));
}

// Ports 2 and 3 stay two entries here because the id is the key, unlike in the catch breakdown,
// which merges them by name. Vessels come in order of id; by name, Bien Xanh would be first.
void ReportQueriesTest::compositionLists_data()
{
    QTest::addColumn<Breakdown>("value");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("state") << Breakdown::State << QStringList{"stateid", "statename"}
                           << QStringList{"1|Kien Giang", "2|Đà Nẵng"};
    QTest::newRow("port") << Breakdown::SamplingPort << QStringList{"samplingid", "samplingname"}
                          << QStringList{"1|Rach Gia", "2|Port Same", "3|Port Same"};
    QTest::newRow("vessel once") << Breakdown::Vessel << QStringList{"vesselid", "vesselname"}
                                 << QStringList{"R1|Thanh Dat 01", "R2|Bien Xanh"};
    QTest::newRow("method") << Breakdown::FishingMethod << QStringList{"gname", "methodid"}
                            << QStringList{"Gill net[Drift]|3", "Trawl[Pair trawl]|1", "Trawl[Single trawl]|2"};
    QTest::newRow("gear") << Breakdown::FishingGear << QStringList{"guname", "gearid"}
                          << QStringList{"Gill net|2", "Trawl|1"};
    QTest::newRow("month") << Breakdown::Month << QStringList{"m1"} << QStringList{"1", "4", "10"};
    // Z9 is listed because an operation stores it, although compositionBySpecies() finds nothing
    // for it without a row in the area table.
    QTest::newRow("area as stored") << Breakdown::FishingArea << QStringList{"areaid"} << QStringList{"A1", "B2", "Z9"};
}

void ReportQueriesTest::compositionLists()
{
    QFETCH(Breakdown, value);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, expected);
    QCOMPARE(lines(reports::compositionValues(*connection_, value, 2024), columns), expected);
    QVERIFY(reports::compositionValues(*connection_, value, 2019).isEmpty());
}

// The key is an id for state, port, gear and method, a number for the month, and a name for vessel
// and area. The leading space in " alpha" is what an empty genus leaves.
void ReportQueriesTest::compositionBySpecies_data()
{
    QTest::addColumn<Breakdown>("value");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QStringList>("expected");
    // 2.675 is shown as 2.68 and its share is 2.68 * 100 / 10, not 26.75; the
    // two species without genus keep their own rows.
    QTest::newRow("state, both groups summed")
        << Breakdown::State << QVariant(1)
        << QStringList{" alpha|3.00|30.00", " beta|4.00|40.00", "Lutjanus argentimaculatus|2.68|26.80"};
    QTest::newRow("same name, other family, one row")
        << Breakdown::SamplingPort << QVariant(3) << QStringList{"Lutjanus argentimaculatus|0.33|3.30"};
    // The key's letter case differs from the stored name and must still match. Counting both
    // vessel rows would give 8.00 instead of 4.00.
    QTest::newRow("vessel stored twice, summed once")
        << Breakdown::Vessel << QVariant(QStringLiteral("BIEN XANH")) << QStringList{" beta|4.00|40.00"};
    QTest::newRow("vessel missing") << Breakdown::Vessel << QVariant(QStringLiteral("Ghost")) << QStringList{};
    QTest::newRow("gear") << Breakdown::FishingGear << QVariant(2)
                          << QStringList{"Lutjanus argentimaculatus|0.33|3.30"};
    QTest::newRow("method") << Breakdown::FishingMethod << QVariant(2) << QStringList{" beta|4.00|40.00"};
    QTest::newRow("month") << Breakdown::Month << QVariant(4) << QStringList{" beta|4.00|40.00"};
    QTest::newRow("area") << Breakdown::FishingArea << QVariant(QStringLiteral("A1"))
                          << QStringList{" alpha|3.00|30.00", "Lutjanus argentimaculatus|2.68|26.80"};
    QTest::newRow("area missing from its table")
        << Breakdown::FishingArea << QVariant(QStringLiteral("Z9")) << QStringList{};
}

// Shares divide by the 10 passed in, not by the shown weights, which add up over both states to
// 3.00 + 4.00 + 2.68 + 0.33 = 10.01 because of rounding.
void ReportQueriesTest::compositionBySpecies()
{
    QFETCH(Breakdown, value);
    QFETCH(QVariant, key);
    QFETCH(QStringList, expected);
    database_->exec(QStringLiteral("insert into fishing_area (aname, describ) values ('a1', 'again')"));
    QVERIFY(reports::hasComposition(*connection_, 2024));
    QVERIFY(!reports::hasComposition(*connection_, 2022));
    QCOMPARE(reports::compositionTotal(*connection_, 2024), QStringLiteral("10.00"));
    QCOMPARE(lines(reports::compositionBySpecies(*connection_, value, key, 2024, 10), {"sp", "total", "share"}),
             expected);
}

// Species 1 and 5 share a name but stay separate entries. The length list is ordered by name, the
// gonad list by id.
void ReportQueriesTest::speciesAndYearLists()
{
    QCOMPARE(lines(reports::compositionYears(*connection_), {"gyear"}), (QStringList{"2023", "2024"}));
    QCOMPARE(lines(reports::lengthYears(*connection_), {"gyear"}), (QStringList{"2023", "2024"}));
    QCOMPARE(lines(reports::gonadYears(*connection_), {"gyear"}), QStringList{"2024"});
    QCOMPARE(lines(reports::lengthSpecies(*connection_), {"fishno", "sp"}),
             (QStringList{"3| alpha", "4| beta", "2|Epinephelus coioides", "1|Lutjanus argentimaculatus",
                          "5|Lutjanus argentimaculatus"}));
    QCOMPARE(lines(reports::gonadSpecies(*connection_), {"fishno", "sp"}),
             (QStringList{"1|Lutjanus argentimaculatus", "2|Epinephelus coioides", "3| alpha", "4| beta",
                          "5|Lutjanus argentimaculatus"}));
}

// A row is a length class with its middle, (10 + 11) / 2 = 10.5, then one count per month. Months
// without a count give an empty cell, not 0.
void ReportQueriesTest::lengthCrosstab()
{
    // Months in descending order of their names; every count under its own month.
    QCOMPARE(lines(reports::lengthByMonth(*connection_, 1, 2024, texts)),
             (QStringList{"Lower|Upper|MidLength|October|January|April", "10|11|10.5||3|2", "11|12|11.5||5|",
                          "12|13|12.5|7||"}));
    QVERIFY(reports::lengthByMonth(*connection_, 2, 2024, texts).isEmpty());
}

// The tables must agree: sexByMonth() counts 2 females in January, which the female stages split
// into 1 immature and 1 maturing. January comes before April when the flag is true and after it
// when false.
void ReportQueriesTest::gonadCrosstabs()
{
    QCOMPARE(lines(reports::sexByMonth(*connection_, 1, 2024, texts)),
             (QStringList{"Expr1|Female|Juvenile|Male|None", "April|1||1|1", "January|2|1|1|1"}));
    QCOMPARE(lines(reports::stageByMonth(*connection_, 1, 2024, QStringLiteral("Female"), true, texts)),
             (QStringList{"Expr1|1-Immature|2-Maturing", "January|1|1", "April|1|"}));
    QCOMPARE(lines(reports::stageByMonth(*connection_, 1, 2024, QStringLiteral("Male"), false, texts)),
             (QStringList{"Expr1|1-Immature|3-Mature", "April||1", "January|1|"}));
    // The stage-0 fish has no stage row and is left out.
    QCOMPARE(lines(reports::stageByMonth(*connection_, 1, 2024, QStringLiteral("None"), false, texts)),
             (QStringList{"Expr1|2-Maturing", "April|1"}));
    QVERIFY(reports::stageByMonth(*connection_, 2, 2024, QStringLiteral("Male"), false, texts).isEmpty());
    QCOMPARE(lines(reports::stageByMonth(*connection_, 2, 2024, QStringLiteral("Female"), true, texts)),
             (QStringList{"Expr1|4-Ripe", "January|2"}));
}

void ReportQueriesTest::crosstabOrdersAndEmptyCells()
{
    // Letter case aside first, then by case; values whatever order they are read in.
    db::CrosstabLayout layout;
    // The first column of the statement names the row, the second the column and the third fills
    // the cell: ('B', 'Alpha', 2) puts 2 in row B under Alpha.
    layout.rowHeadingNames = {QStringLiteral("k")};
    // Descending by character code would give c, a, B, since capitals have lower codes; with case
    // aside it is c, B, a.
    layout.rowOrder = db::HeadingOrder::TextDescending;
    const QString sql = QStringLiteral("select * from (values ('a', 'beta', 1), ('B', 'Alpha', 2), ('a', 'alpha', 3), "
                                       "('c', 'beta', 4)) order by 3 desc");
    QCOMPARE(lines(db::crosstab(*connection_, sql, {}, layout)),
             (QStringList{"k|Alpha|alpha|beta", "c|||4", "B|2||", "a||3|1"}));
}

QTEST_MAIN(ReportQueriesTest)
#include "tst_report_queries.moc"
