/*
 * Checks how species and vessel CSV files become preview rows and how those rows are stored,
 * without opening a window. File bytes go through a CsvReader into readPreview, which gives back
 * rows, a refused-header flag or a held exception; cellsOf then turns the rows into the string
 * lists that the save functions take. The code under test writes through one open connection, and
 * the results are read back through the test database. A save that stops throws platform::Failure,
 * so those tests look at the message, the rows kept and whether the connection can still write.
 * Answers to gear questions are queued before the call that asks them.
 */
#include <QtTest>

#include <memory>

#include "db/connection.h"
#include "platform/failure.h"
#include "reference/reference_import.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"

using reference::PreviewRead;

Q_DECLARE_METATYPE(std::vector<QStringList>)

namespace {

// The bytes must start with the header line, since the header is judged by the same call that
// reads the records. The reader ends with this function, so the result is used without it.
PreviewRead readSpecies(const QByteArray& file)
{
    platform::CsvReader reader(file);
    return reference::readPreview(reader, reference::speciesFieldCount, reference::speciesHeaderAccepted,
                                  reference::speciesCells);
}

// The preview rows as the grid shows their first `count` cells.
std::vector<QStringList> cellsOf(const std::vector<platform::GridRow>& rows, int count)
{
    // Cells are fetched by index from 0 to count - 1, so a shown row has exactly count texts, in
    // file order.
    std::vector<QStringList> cells;
    for (const platform::GridRow& row : rows) {
        QStringList shown;
        for (int col = 0; col < count; ++col)
            shown << row.cell(col);
        cells.push_back(shown);
    }
    return cells;
}

// One text per row keeps a failed comparison readable: four cells come out as "A|B|c|7". A '|'
// inside a cell would blur the borders, so the test data has none.
QStringList joined(const std::vector<platform::GridRow>& rows, int count = reference::speciesFieldCount)
{
    QStringList texts;
    for (const QStringList& row : cellsOf(rows, count))
        texts << row.join(QLatin1Char('|'));
    return texts;
}

// An exception_ptr can only be examined by throwing it again. The pointer must not be null, which
// is why speciesFiles tests it before calling.
QString failureText(const std::exception_ptr& stopped)
{
    try {
        std::rethrow_exception(stopped);
    } catch (const platform::Failure& failure) {
        return failure.sentence();
    } catch (...) {
        // Another kind of exception becomes a text that matches no expected sentence, so the
        // comparison fails instead of the exception leaving the test.
        return QStringLiteral("not a failure");
    }
}

// Eleven names in the order of the vessel cells, from vessel name at 0 to mesh size at 10. The
// closing line end lets a record be appended directly.
const QByteArray vesselHeaderLine = "vessel name,vessel register id,engine type,engine power,length(m),state/province,"
                                    "size(GRT),type of gear,net length(m),net width(m),mesh size(cm)\n";

} // namespace

// The imports without their window: header rules, records as preview rows, the
// gears met while reading, and the saves with their savepoint per row.
class ReferenceImportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void csvPath_data();
    void csvPath();
    void speciesHeader_data();
    void speciesHeader();
    void vesselHeader_data();
    void vesselHeader();
    void speciesFiles_data();
    void speciesFiles();
    void vesselFileValues();
    void fileTextIsStoredAsWritten_data();
    void fileTextIsStoredAsWritten();

    void speciesSaveSkipsStoredAndRepeated();
    void speciesNumbering_data();
    void speciesNumbering();
    void speciesSaveStopsPastTheLargestNumber();
    void engineRefusalStopsTheSave_data();
    void engineRefusalStopsTheSave();

    void vesselSaveSkipsStoredAndRepeatedNames();
    void vesselSaveStopsAtABadNumber_data();
    void vesselSaveStopsAtABadNumber();

    void newGearNumber_data();
    void newGearNumber();
    void gearIdOfAName();
    void gearsMetWhileReading();
    void gearPastTheLargestNumberIsRefused();

private:
    // QtTest runs all the test functions on one object, so these are pointers that init fills anew
    // for each run.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<db::Connection> connection;
};

// Runs before each test function and again before each of its data rows, so rows stored by one
// case do not reach the next.
void ReferenceImportTest::init()
{
    database = std::make_unique<TestDatabase>();
    prompter = std::make_unique<ScriptedPrompter>();
    // Opened last, once the test database exists. The imports write through this connection while
    // the checks read through the database object.
    connection = std::make_unique<db::Connection>(QStringLiteral("import-test"));
    connection->open();
}

void ReferenceImportTest::cleanup()
{
    // The problems are copied out first, because the prompter that holds them is gone three lines
    // later.
    const QStringList problems = prompter->problems();
    connection.reset();
    prompter.reset();
    database.reset();
    // QVERIFY2 returns from the function when it fails, so it stands last; placed earlier it would
    // skip the resets.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void ReferenceImportTest::csvPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case") << "/tmp/fish.csv" << true;
    QTest::newRow("upper case") << "/tmp/fish.CSV" << false;
    QTest::newRow("mixed case") << "/tmp/fish.Csv" << false;
    QTest::newRow("other type") << "/tmp/fish.txt" << false;
    // The name contains ".csv" but ends in ".bak": the end of the path decides.
    QTest::newRow("csv inside the name") << "/tmp/fish.csv.bak" << false;
}

void ReferenceImportTest::csvPath()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(reference::isCsvPath(path), accepted);
}

void ReferenceImportTest::speciesHeader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("all four") << QByteArray("Family,Genus,Species,Common name\n") << true;
    // One known name in its own column is enough. Genus at index 1 carries the header although the
    // other three are unknown.
    QTest::newRow("Genus alone in place") << QByteArray("x,Genus,y,z\n") << true;
    QTest::newRow("Common name alone") << QByteArray("a,b,c,Common name\n") << true;
    // The header is accepted by its last field alone, so a CR left on "Common name" would get it
    // refused.
    QTest::newRow("written with CR LF") << QByteArray("f,g,s,Common name\r\n") << true;
    QTest::newRow("lower case") << QByteArray("family,genus,species,common name\n") << false;
    // The four names are present, but none is in its own column: Genus stands at 0 instead of 1,
    // Family at 1 instead of 0, and so on.
    QTest::newRow("names out of place") << QByteArray("Genus,Family,Common name,Species\n") << false;
    // Both names are in place, yet a header with two of its four fields is refused.
    QTest::newRow("cut inside the header") << QByteArray("Family,Genus\n") << false;
    // A file without any record counts as a refused header, not as a reading failure.
    QTest::newRow("blank lines only") << QByteArray("\n\n") << false;
}

void ReferenceImportTest::speciesHeader()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, accepted);
    const PreviewRead read = readSpecies(file);
    QCOMPARE(read.headerRefused, !accepted);
    // A bad header is reported by the flag alone. No exception is held, whether the header is
    // accepted or not.
    QVERIFY(!read.stopped);
}

void ReferenceImportTest::vesselHeader_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("all names") << vesselHeaderLine << true;
    // Vessel name answers for columns 0 to 3 and length(m) for columns 4 to 6. The last four
    // columns carry their own names.
    QTest::newRow("one of each of the first groups")
        << QByteArray("vessel name,a,b,c,length(m),d,e,type of gear,net length(m),net width(m),mesh size(cm)\n")
        << true;
    // The groups are met by other members here, engine power at 3 and size(GRT) at 6. The CR falls
    // on mesh size, so it has to be gone before the names are compared.
    QTest::newRow("written with CR LF")
        << QByteArray("a,b,c,engine power,x,y,size(GRT),type of gear,net length(m),net width(m),mesh size(cm)\r\n")
        << true;
    // Columns 0 to 3 are a to d, and the length(m) in the second group does not make up for them.
    QTest::newRow("none of the first group")
        << QByteArray("a,b,c,d,length(m),e,f,type of gear,net length(m),net width(m),mesh size(cm)\n") << false;
    // Columns 4 to 6 are d, e and f, so the vessel name in the first group is not enough.
    QTest::newRow("none of the second group")
        << QByteArray("vessel name,a,b,c,d,e,f,type of gear,net length(m),net width(m),mesh size(cm)\n") << false;
    // Differs from the accepted row above by one letter, which shows that the comparison is
    // case-sensitive.
    QTest::newRow("mesh size with a capital M")
        << QByteArray("vessel name,a,b,c,length(m),d,e,type of gear,net length(m),net width(m),Mesh size(cm)\n")
        << false;
    // Column 7 says "gear". A shortened name counts as a missing one, and nothing else can stand
    // in for this column.
    QTest::newRow("type of gear missing")
        << QByteArray("vessel name,a,b,c,length(m),d,e,gear,net length(m),net width(m),mesh size(cm)\n") << false;
}

void ReferenceImportTest::vesselHeader()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, accepted);
    platform::CsvReader reader(header);
    // The record is dereferenced without a test, so a header added to the data must hold all
    // eleven fields.
    QCOMPARE(reference::vesselHeaderAccepted(*reader.readRecord(reference::vesselFieldCount)), accepted);
}

void ReferenceImportTest::speciesFiles_data()
{
    QTest::addColumn<QByteArray>("body");
    // The rows expected to survive, also when reading stops; an empty `stopped` means the file was
    // read to its end.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("stopped");
    QTest::newRow("CR LF lines") << QByteArray("Scombridae,Thunnus,albacares,Yellowfin\r\nCarangidae,Caranx,ignobilis,"
                                               "Giant trevally\r\n")
                                 << QStringList{"Scombridae|Thunnus|albacares|Yellowfin",
                                                "Carangidae|Caranx|ignobilis|Giant trevally"}
                                 << QString();
    // Fields are counted, not lines: two on the first line and two on the second make one record
    // of four.
    QTest::newRow("a record broken over two lines")
        << QByteArray("Scombridae,Thunnus\nalbacares,Yellowfin\n")
        << QStringList{"Scombridae|Thunnus|albacares|Yellowfin"} << QString();
    // Without quotes a number is read as a value, so 007 becomes 7 and 12.50 becomes 12.5. Quotes
    // keep it a text, and 007 stays 007.
    QTest::newRow("007 unquoted and quoted") << QByteArray("A,B,c,007\nA,B,d,\"007\"\nA,B,e,12.50\n")
                                             << QStringList{"A|B|c|7", "A|B|d|007", "A|B|e|12.5"} << QString();
    // Whether a number is read as a value depends on the column: the family keeps its zeros, while
    // the common name above lost them.
    QTest::newRow("unquoted 007 in a name field stays as written")
        << QByteArray("007,B,c,x\n") << QStringList{"007|B|c|x"} << QString();
    QTest::newRow("a comma inside quotes")
        << QByteArray("\"Lutjanidae, snappers\",Lutjanus,johnii,\"John's snapper\"\n")
        << QStringList{"Lutjanidae, snappers|Lutjanus|johnii|John's snapper"} << QString();
    // The header is record 1 and "A,B,c,d" record 2. Record 3 has two fields when the file ends,
    // so it is dropped and named while record 2 stays.
    QTest::newRow("a short last record keeps the rows before")
        << QByteArray("A,B,c,d\nE,F\n") << QStringList{"A|B|c|d"}
        << "The file ends inside record 3, line 3, after 2 of its 4 fields.";
    // No records after a good header is a normal end with no rows, not a failure.
    QTest::newRow("the header alone") << QByteArray() << QStringList{} << QString();
}

void ReferenceImportTest::speciesFiles()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, rows);
    QFETCH(QString, stopped);
    const PreviewRead read = readSpecies("Family,Genus,Species,Common name\n" + body);
    QVERIFY(!read.headerRefused);
    QCOMPARE(joined(read.rows), rows);
    // A null pointer means reading reached the end; it is compared as an empty text because
    // failureText may not be given null.
    QCOMPARE(read.stopped ? failureText(read.stopped) : QString(), stopped);
}

void ReferenceImportTest::vesselFileValues()
{
    // Every vessel field is a value; the gear cell comes from the gear lookup.
    database->exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl')"));
    // No callback is needed, since nothing is added: TRAWL matches the stored Trawl in other
    // letter case, so no question is asked and no answer is queued.
    reference::ImportGears gears(*connection, nullptr);
    platform::CsvReader reader(vesselHeaderLine +
                               "Sea Star,007,In Board,120.50,15,\"Kien Giang\",\"007\",TRAWL,100,20,\"2.5\"\r\n");
    const PreviewRead read = reference::readPreview(
        reader, reference::vesselFieldCount, reference::vesselHeaderAccepted,
        [&](const platform::CsvRecord& record) { return reference::vesselCells(record, gears); });
    // The unquoted 007 turns into 7 and 120.50 into 120.5, while the quoted 007 keeps its zeros.
    // The gear shows the file's spelling, not the stored one.
    QCOMPARE(joined(read.rows, reference::vesselFieldCount),
             QStringList{"Sea Star|7|In Board|120.5|15|Kien Giang|007|TRAWL|100|20|2.5"});
}

void ReferenceImportTest::fileTextIsStoredAsWritten_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("stored");
    QTest::newRow("UTF-8") << QByteArray("F,G,s,\xC4\x90\xC3\xA0 N\xE1\xBA\xB5ng\n") << QString::fromUtf8("Đà Nẵng");
    // A lone 0x92 is not valid UTF-8, so the file is read as Windows-1252, where that byte is the
    // curly apostrophe U+2019.
    QTest::newRow("Windows-1252 apostrophe")
        << QByteArray("F,G,s,King\x92s fish\n") << QString::fromUtf8("King’s fish");
    // 0xE9 opens a three-byte UTF-8 sequence that the file never finishes. The unfinished end must
    // count as invalid, or the letter would be lost. The record is also complete without a line
    // end.
    QTest::newRow("a letter ending the file") << QByteArray("F,G,s,Caf\xE9") << QString::fromUtf8("Café");
    // Five of these bytes have no character in Windows-1252 and become the code point of the same
    // number, such as 0x81 to U+0081. The first and last do have one: 0x80 is U+20AC and 0x9F is
    // U+0178.
    QTest::newRow("bytes Windows-1252 leaves undefined")
        << QByteArray("F,G,s,\x80\x81\x8D\x8F\x90\x9D\x9F\n")
        << QString::fromUtf16(u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178");
    // Bytes C3 A9 alone would be a UTF-8 é. The single E9 after them rules UTF-8 out, so C3 and A9
    // are read as two letters.
    QTest::newRow("one byte that is not UTF-8 decides for the whole file")
        << QByteArray("F,G,s,\xC3\xA9 \xE9\n") << QString::fromUtf8("Ã© é");
}

void ReferenceImportTest::fileTextIsStoredAsWritten()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, stored);
    const PreviewRead read = readSpecies("Family,Genus,Species,Common name\n" + record);
    QVERIFY(!read.stopped);
    // Exactly one row is stored, so the query below, which has no condition, can only meet this
    // one.
    QCOMPARE(reference::saveSpecies(*connection, cellsOf(read.rows, reference::speciesFieldCount)), 1);
    QCOMPARE(database->value(QStringLiteral("select common_name from fish")).toString(), stored);
}

void ReferenceImportTest::speciesSaveSkipsStoredAndRepeated()
{
    // The largest number stored is 4, so the new species should get 5 and 6.
    database->exec(QStringLiteral("insert into fish (fishno, family, genus, fishname) values (0, 'X', 'Y', 'z'), "
                                  "(4, 'Scombridae', 'Thunnus', 'albacares')"));
    // The first row matches species 4 whatever its letter case. The second is new and gets 5, the
    // blank one is passed over, the fourth repeats the second, and the last differs in family
    // alone and gets 6. Rows passed over use up no number.
    const std::vector<QStringList> rows = {
        {"SCOMBRIDAE", "thunnus", "ALBACARES", "stored in other letter case"},
        {"Carangidae", "Caranx", "ignobilis", "7"},
        {"", "", "", ""},
        {"carangidae", "CARANX", "Ignobilis", "repeated in the file"},
        {"Lutjanidae", "Caranx", "ignobilis", "same genus and species, other family"},
    };
    // The result counts the rows stored, not the rows given: two of five. With the two seeded ones
    // the table holds four.
    QCOMPARE(reference::saveSpecies(*connection, rows), 2);
    QCOMPARE(database->rows(QStringLiteral("select * from fish")).count(), 4);
    QCOMPARE(database->value(QStringLiteral("select common_name from fish where fishno = 5")), QVariant("7"));
    QCOMPARE(database->value(QStringLiteral("select family from fish where fishno = 6")), QVariant("Lutjanidae"));
    QCOMPARE(database->value(QStringLiteral("select classinterval from fish where fishno = 6")).toDouble(), 0.0);
}

void ReferenceImportTest::speciesNumbering_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("first");
    QTest::newRow("empty table") << QString() << 1;
    // The largest number is 0, and 0 + 1 gives the same start as an empty table.
    QTest::newRow("species 0 alone") << "insert into fish (fishno, fishname) values (0, 'none')" << 1;
    // Counting goes on from the largest, 12 + 1 = 13; the free numbers between 3 and 12 are left
    // alone.
    QTest::newRow("up to 12") << "insert into fish (fishno, fishname) values (3, 'a'), (12, 'b')" << 13;
}

void ReferenceImportTest::speciesNumbering()
{
    QFETCH(QString, seed);
    QFETCH(int, first);
    if (!seed.isEmpty())
        database->exec(seed);
    // Two rows in one save show that the number also moves on within a save, not just from one
    // save to the next.
    QCOMPARE(reference::saveSpecies(*connection, {{"F", "G", "s", ""}, {"F", "G", "t", ""}}), 2);
    QCOMPARE(database->value(QStringLiteral("select fishno from fish where fishname = 's'")).toInt(), first);
    QCOMPARE(database->value(QStringLiteral("select fishno from fish where fishname = 't'")).toInt(), first + 1);
}

void ReferenceImportTest::speciesSaveStopsPastTheLargestNumber()
{
    database->exec(QStringLiteral("insert into fish (fishno, family, genus, fishname) values (32766, 'F', 'G', 'a')"));
    // Row 1 is already stored and takes no number. Row 2 gets 32767, row 3 would need 32768 and
    // stops the save, and row 4 is not reached.
    const std::vector<QStringList> rows = {
        {"F", "G", "a", "stored"}, {"F", "G", "b", ""}, {"F", "G", "c", ""}, {"F", "G", "d", ""}};
    try {
        reference::saveSpecies(*connection, rows);
        QFAIL("the save went past 32767");
    } catch (const platform::Failure& failure) {
        // The row number is the place in the preview, with passed-over rows counted: "c" is row 3
        // although it would have been the second one stored.
        QVERIFY2(failure.sentence().startsWith(QStringLiteral("Row 3 of the preview (species \"F G c\")")),
                 qPrintable(failure.sentence()));
        QVERIFY(failure.detail().contains(QStringLiteral("32768")));
    }
    // The seeded species and "b" remain, so the stop does not take back the rows stored before it.
    QCOMPARE(database->rows(QStringLiteral("select fishname from fish order by fishno")).count(), 2);
    QCOMPARE(database->value(QStringLiteral("select fishname from fish where fishno = 32767")), QVariant("b"));
    // The save's transaction is over: the connection writes again.
    QCOMPARE(reference::saveSpecies(*connection, {}), 0);
}

void ReferenceImportTest::engineRefusalStopsTheSave_data()
{
    // This word is put into the trigger as the action of SQLite's raise(). ABORT undoes the one
    // statement and leaves the transaction open, while ROLLBACK ends the transaction itself.
    QTest::addColumn<QString>("raise");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("outcome");
    // The engine refuses the statement: the rows before it stay.
    QTest::newRow("statement refused") << "ABORT" << 1 << "so the save stopped there";
    // The engine drops the whole transaction: nothing of the save stays, and the
    // message says so rather than claiming the rows before it.
    QTest::newRow("transaction dropped") << "ROLLBACK" << 0 << "nothing of it was stored";
}

void ReferenceImportTest::engineRefusalStopsTheSave()
{
    QFETCH(QString, raise);
    QFETCH(int, kept);
    QFETCH(QString, outcome);
    // The condition limits the refusal to one name, so the first row gets in before it, and the
    // later save passes although the trigger is still there.
    database->exec(QStringLiteral("create trigger refuse before insert on fish when new.fishname = 'bad' "
                                  "begin select raise(%1, 'refused by a rule'); end")
                       .arg(raise));
    try {
        reference::saveSpecies(*connection, {{"F", "G", "good", ""}, {"F", "G", "bad", ""}, {"F", "G", "after", ""}});
        QFAIL("the refused row was not reported");
    } catch (const platform::Failure& failure) {
        QVERIFY2(failure.sentence().startsWith(QStringLiteral("Row 2 of the preview (species \"F G bad\")")),
                 qPrintable(failure.sentence()));
        QVERIFY2(failure.sentence().contains(outcome), qPrintable(failure.sentence()));
        QVERIFY2(failure.detail().contains(QStringLiteral("refused by a rule")), qPrintable(failure.detail()));
    }
    // The table was empty at the start, so this counts the rows of the save alone: 1 after ABORT,
    // 0 after ROLLBACK.
    QCOMPARE(database->rows(QStringLiteral("select * from fish")).count(), kept);
    // A second save must work in both cases, also where the engine had already ended the
    // transaction by itself.
    QCOMPARE(reference::saveSpecies(*connection, {{"F", "G", "later", ""}}), 1);
}

void ReferenceImportTest::vesselSaveSkipsStoredAndRepeatedNames()
{
    database->exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (2, 'Gill net')"));
    database->exec(QStringLiteral("insert into vessel (vesselname, gear) values ('Sea Star', 1)"));
    const QStringList empty(11, QString());
    // SEA STAR is stored in other letter case, the blank row is passed over, Ocean is stored,
    // ocean repeats it, and the vessel without a gear is stored: two in all.
    const std::vector<QStringList> rows = {
        {"SEA STAR", "1", "In Board", "100", "10", "KG", "5", "Trawl", "", "", ""},
        empty,
        {"Ocean", "007", "Out Board", "120.5", "15", "Kien Giang", "7.25", "GILL NET", "100", "20", "2.5"},
        {"ocean", "8", "Out Board", "1", "1", "", "1", "Trawl", "", "", ""},
        {"No gear", "9", "", "1", "2", "", "3", "", "", "", ""},
    };
    QCOMPARE(reference::saveVessels(*connection, rows), 2);
    const db::Rows stored = database->rows(QStringLiteral("select * from vessel where vesselname = 'Ocean'"));
    QCOMPARE(stored.count(), 1);
    const db::Row& ocean = stored.first();
    // The register id is a text and keeps its zeros. Cells do not follow the table's columns: cell
    // 4 is the length, cell 5 the flag state and cell 6 the size.
    QCOMPARE(ocean.text("vesselid"), QStringLiteral("007"));
    QCOMPARE(ocean.text("flagstate"), QStringLiteral("Kien Giang"));
    QCOMPARE(ocean.text("enginetype"), QStringLiteral("Out Board"));
    QCOMPARE(ocean.value("enginepower").toDouble(), 120.5);
    QCOMPARE(ocean.value("vesselsize").toDouble(), 7.25);
    QCOMPARE(ocean.value("vessellength").toDouble(), 15.0);
    // The row holds a gear name and the table its number: GILL NET finds gear 2 despite the letter
    // case.
    QCOMPARE(ocean.value("gear").toInt(), 2);
    QCOMPARE(ocean.text("meshsize"), QStringLiteral("2.5"));
    QCOMPARE(ocean.text("netlength"), QStringLiteral("100"));
    QCOMPARE(ocean.text("netwidth"), QStringLiteral("20"));
    // A vessel may come without a gear: the empty name does not stop the save, and the gear reads
    // back as 0.
    QCOMPARE(database->value(QStringLiteral("select gear from vessel where vesselname = 'No gear'")).toInt(), 0);
}

void ReferenceImportTest::vesselSaveStopsAtABadNumber_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("why");
    QTest::newRow("engine power") << 3 << "12a"
                                  << "Its engine power \"12a\" is not a number.";
    // An empty cell is refused like any other text that is no number; it is not taken as 0.
    QTest::newRow("size") << 6 << ""
                          << "Its size \"\" is not a number.";
    QTest::newRow("vessel length") << 4 << "long"
                                   << "Its vessel length \"long\" is not a number.";
}

void ReferenceImportTest::vesselSaveStopsAtABadNumber()
{
    QFETCH(int, column);
    QFETCH(QString, cell);
    QFETCH(QString, why);
    // A row that would be stored as it stands. The other two are copies of it under new names,
    // since a repeated name would be passed over before its numbers mattered.
    const QStringList good = {"A", "1", "In Board", "1", "2", "", "3", "", "", "", ""};
    QStringList bad = good;
    bad[0] = QStringLiteral("Bad");
    bad[column] = cell;
    QStringList after = good;
    after[0] = QStringLiteral("After");
    try {
        reference::saveVessels(*connection, {good, bad, after});
        QFAIL("the save stored a text as a number");
    } catch (const platform::Failure& failure) {
        QVERIFY2(failure.sentence().startsWith(QStringLiteral("Row 2 of the preview (vessel \"Bad\")")),
                 qPrintable(failure.sentence()));
        // The sentence names the row and the detail names the cell with its text.
        QCOMPARE(failure.detail(), why);
    }
    // The good row before the bad one stays, and the good row after it is not tried.
    QCOMPARE(database->rows(QStringLiteral("select vesselname from vessel")).count(), 1);
    QCOMPARE(database->value(QStringLiteral("select vesselname from vessel")), QVariant("A"));
}

void ReferenceImportTest::newGearNumber_data()
{
    QTest::addColumn<QString>("gears");
    QTest::addColumn<int>("number");
    QTest::newRow("none") << QString() << 1;
    QTest::newRow("1 to 5") << "(1,'a'),(2,'b'),(3,'c'),(4,'d'),(5,'e')" << 6;
    // Three gears make 3 + 1 = 4 the first choice. It is free, so it is taken although 7 is the
    // largest.
    QTest::newRow("gap, count + 1 free") << "(1,'a'),(2,'b'),(7,'c')" << 4;
    // Here 3 + 1 = 4 is held, so the number is the largest + 1 = 5. The free 2 is not looked for.
    QTest::newRow("gap, count + 1 held") << "(1,'a'),(3,'b'),(4,'c')" << 5;
}

void ReferenceImportTest::newGearNumber()
{
    QFETCH(QString, gears);
    QFETCH(int, number);
    if (!gears.isEmpty())
        database->exec(QStringLiteral("insert into Fishing_gear values ") + gears);
    // The index is made after the gears are inserted, so that it can know them.
    QCOMPARE(reference::GearIndex(*connection).newGearId(), number);
}

void ReferenceImportTest::gearIdOfAName()
{
    // A name stored twice (an import stores gears without a test): the first row's.
    database->exec(QStringLiteral("insert into Fishing_gear values (2, 'Trawl'), (3, 'Gill net'), (5, 'TRAWL')"));
    const reference::GearIndex gears(*connection);
    // Gears 2 and 5 both match when letter case is ignored, and 2 comes first.
    QCOMPARE(gears.GetGearId(QStringLiteral("trawl")), qint16(2));
    QCOMPARE(gears.GetGearId(QStringLiteral("GILL NET")), qint16(3));
    // An unknown name and an empty one both give 0, which therefore cannot serve as the number of
    // a gear here.
    QCOMPARE(gears.GetGearId(QStringLiteral("Longline")), qint16(0));
    QCOMPARE(gears.GetGearId(QString()), qint16(0));
}

void ReferenceImportTest::gearsMetWhileReading()
{
    database->exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (3, 'Gill net')"));
    // Counts calls of the callback, which should come once for a gear stored and not for one
    // found, declined or cancelled.
    int added = 0;
    reference::ImportGears gears(*connection, [&] { ++added; });

    // A stored gear in other letter case keeps the file's text and asks nothing.
    QCOMPARE(gears.gearCell(QStringLiteral("TRAWL")), QStringLiteral("TRAWL"));

    // A new gear, renamed in the input box and confirmed: stored as count + 1 = 3
    // is held, so the largest + 1.
    prompter->answerInput(QStringLiteral("Purse seine"));
    // Both answers must wait in the queue before gearCell runs, in the order it asks: first the
    // name, then the confirmation.
    prompter->answerYes();
    // The cell takes the name as typed in the box, not the "purse" of the file, so that the vessel
    // save can find the gear by it.
    QCOMPARE(gears.gearCell(QStringLiteral("purse")), QStringLiteral("Purse seine"));
    QCOMPARE(prompter->prompts().at(0).text, QStringLiteral("You have to insert new fishing gear"));
    QCOMPARE(prompter->prompts().at(0).title, QStringLiteral("New Fishing Gear"));
    QCOMPARE(prompter->prompts().at(1).text, QStringLiteral("Are you sure to insert 'Purse seine'? "));
    QCOMPARE(prompter->prompts().at(1).title, QString());
    QCOMPARE(prompter->messagesWithTitles(), QStringList{"Insert Complete!|"});
    QCOMPARE(database->value(QStringLiteral("select gearid from Fishing_gear where guname = 'Purse seine'")).toInt(),
             4);
    QCOMPARE(added, 1);

    // A later record naming it finds it.
    prompter->clear();
    // The same object finds the gear it has just stored, so one new gear in many records is asked
    // about once.
    QCOMPARE(gears.gearCell(QStringLiteral("PURSE SEINE")), QStringLiteral("PURSE SEINE"));
    QVERIFY(prompter->prompts().isEmpty());

    // Declined, and cancelled: the cell stays empty and nothing is stored.
    prompter->answerInput(QStringLiteral("Longline"));
    prompter->answerNo();
    QCOMPARE(gears.gearCell(QStringLiteral("Longline")), QString());
    // An empty input stands for cancelling, and no confirmation is queued because none follows.
    prompter->answerInput(QString());
    QCOMPARE(gears.gearCell(QStringLiteral("Trap")), QString());
    // Two prompts for the declined gear and one for the cancelled, counted from the clear above.
    QCOMPARE(prompter->prompts().size(), 3);
    QCOMPARE(database->rows(QStringLiteral("select * from Fishing_gear")).count(), 3);
    QCOMPARE(added, 1);
}

void ReferenceImportTest::gearPastTheLargestNumberIsRefused()
{
    // Two gears, and the count + 1 = 3 is held: the next would be 32767 + 1.
    database->exec(QStringLiteral("insert into Fishing_gear values (3, 'Trawl'), (32767, 'Last')"));
    reference::ImportGears gears(*connection, nullptr);
    prompter->answerInput(QStringLiteral("Trap"));
    prompter->answerYes();
    // The failure does not leave gearCell as an exception: it is shown as a message and the cell
    // stays empty, so the reading can go on.
    QCOMPARE(gears.gearCell(QStringLiteral("Trap")), QString());
    QCOMPARE(prompter->messages().size(), 1);
    // The error box comes after the input box and the confirmation, so it is the last prompt.
    QCOMPARE(prompter->prompts().last().title, QStringLiteral("ERROR"));
    QVERIFY2(prompter->messages().first().startsWith(QStringLiteral("The gear \"Trap\" was not stored.")),
             qPrintable(prompter->messages().first()));
    QCOMPARE(database->rows(QStringLiteral("select * from Fishing_gear")).count(), 2);
    // The records after it are read as before.
    QCOMPARE(gears.gearCell(QStringLiteral("trawl")), QStringLiteral("trawl"));
}

// Supplies main. The .moc include after it is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(ReferenceImportTest)
#include "tst_reference_import.moc"
