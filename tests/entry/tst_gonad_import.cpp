/*
 * Drives the gonad window's file import from the header check to the stored rows, plus the two
 * rules it rests on, gonad::headerAccepted and gonad::normalisedSex, which are called directly. A
 * window test opens the window, starts sampling, imports a file written through the fixture, then
 * reads back the grid, text boxes, buttons and scripted prompts. The last two tests go on to save
 * and compare the database. Grid rows are compared as text joined with |: the fish number, then
 * eight fields, with one blank row after the last fish.
 */
#include "entry/gonad_import.h"
#include "gonad_fixture.h"

namespace {

// Has the eight names in their places, so a test that starts its file with it fails or passes on
// the records alone. Being a QByteArray, it can be joined to literals with +.
const QByteArray header = "TL,BL,FL,SL,BW,SEX,Stage,GW\n";

} // namespace

// IMPORT in the gonad maturity window: the header rule, the sex words, the fish
// replacing the grid's, and the files that must leave the grid as it was.
class GonadImportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerRule_data();
    void headerRule();
    void sexWords_data();
    void sexWords();
    void replacesTypedFishWithTheFile();
    void headerOnlyLeavesNoFish();
    void searchLockFollowsTheFileRead();
    void recordsAreEightFieldsWhereverLinesBreak();
    void sameFileIsReadAgain();
    void cancelledDialogReadsNothing();
    void badFilesKeepTheGrid_data();
    void badFilesKeepTheGrid();
    void importedFishAreSavedAsNumbers();
    void threeDecimalsUnderADecimalCommaLocale();

private:
    // Valid between init and cleanup, since it dereferences fixture_ without a check.
    GonadFixture& f() { return *fixture_; }
    // Opens the window with two fish typed.
    void typeTwoFish()
    {
        // The six values are four lengths, BW and GW; STAGE stays empty. The body weights 200 and
        // 50 add up to 250 g, which the total box shows as 0.25, the figure badFilesKeepTheGrid
        // expects to survive.
        f().open();
        f().startSampling();
        f().addFish({"1", "1", "1", "1", "200", "1"});
        f().addFish({"2", "2", "2", "2", "50", "1"});
    }

    std::unique_ptr<GonadFixture> fixture_;
};

// Qt Test runs init and cleanup around each data row as well as each plain test, so no window,
// file or prompt carries over from one row to the next.
void GonadImportTest::init()
{
    fixture_ = std::make_unique<GonadFixture>();
}

void GonadImportTest::cleanup()
{
    closeChecked(fixture_);
}

void GonadImportTest::headerRule_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("all eight") << "TL,BL,FL,SL,BW,SEX,Stage,GW" << true;
    QTest::newRow("lower case") << "tl,bl,fl,sl,bw,sex,stage,gw" << false;
    // One name in its own place is enough, wherever it stands: here BL in the second field, in the
    // next row GW in the eighth. The rows after that show that the match is by position, case and
    // exact text, so a moved name, STAGE for Stage or a blank around BL does not count.
    QTest::newRow("second alone") << "a,BL,c,d,e,f,g,h" << true;
    QTest::newRow("last alone") << "a,b,c,d,e,f,g,GW" << true;
    QTest::newRow("names out of place") << "BL,TL,SL,FL,SEX,BW,GW,Stage" << false;
    QTest::newRow("STAGE in capitals") << "a,b,c,d,e,f,STAGE,h" << false;
    QTest::newRow("blank around") << "a, BL ,c,d,e,f,g,h" << false;
}

void GonadImportTest::headerRule()
{
    QFETCH(QString, fields);
    QFETCH(bool, accepted);
    QStringList split = fields.split(QLatin1Char(','));
    QCOMPARE(gonad::headerAccepted(split), accepted);
}

void GonadImportTest::sexWords_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sex");
    // The accepted spellings are fixed words, not a comparison that ignores case: "fEmale" below
    // falls through to None. The word doubles as the row name, which Qt Test copies.
    for (const char* female : {"Female", "F", "FEMALE", "female", "f"})
        QTest::newRow(female) << female << "Female";
    for (const char* male : {"Male", "M", "MALE", "male", "m"})
        QTest::newRow(male) << male << "Male";
    // The quotes in the row name keep the empty field and the leading blank visible in the test
    // log. " F" is None here because this function does not trim; the import test below gets
    // Female from the same text, so the file read has dropped the blank by then.
    for (const char* other : {"Juvenile", "", "fEmale", "Ma", " F"})
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QLatin1String(other)))) << other << "None";
}

void GonadImportTest::sexWords()
{
    QFETCH(QString, field);
    QFETCH(QString, sex);
    QCOMPARE(gonad::normalisedSex(field), sex);
}

void GonadImportTest::replacesTypedFishWithTheFile()
{
    // Without fish already in the grid, the test could not tell replacing from appending.
    typeTwoFish();
    // One line for each thing the reader must cope with: leading zeros kept as text, blanks
    // trimmed around 12.5, a comma inside quotes kept in the field, an empty STAGE, and CR LF line
    // ends.
    const QString path =
        f().writeFile(header + "007,abc, 12.5 ,\"1,5\",200, F,3,5\r\n90,80,70,60,100,\"Juvenile\",,1\r\n");
    f().import(path);
    QCOMPARE(f().prompter.messages(), QStringList());
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")),
             QStringList({"1|007|abc|12.5|1,5|200|Female|3|5", "2|90|80|70|60|100|None||1", "||||||||"}));
    QCOMPARE(f().ui->text(QStringLiteral("Text2")), path);
    // 200 g + 100 g = 300 g, shown in kilograms. The typed 250 g no longer counts.
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.30"));
    QVERIFY(!f().button(QStringLiteral("Command4"))->isEnabled());
    QVERIFY(f().button(QStringLiteral("Command2"))->isEnabled());
    // The entry stays on, so more fish can be typed after the file's.
    QVERIFY(f().ui->box(QStringLiteral("tl"))->isEnabled());
    f().addFish({"3", "3", "3", "3", "10", "1"});
    // The typed fish takes the place of the blank row and the next number, 3, so numbering goes on
    // from the file's two fish.
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")).at(2), QStringLiteral("3|3|3|3|3|10|Male||1"));
}

void GonadImportTest::headerOnlyLeavesNoFish()
{
    typeTwoFish();
    // A header with no records is a valid file, not an error: it empties the grid and brings the
    // total to 0.00, unlike the files of badFilesKeepTheGrid.
    f().import(f().writeFile(header));
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), QStringList({"||||||||"}));
    QVERIFY(!f().button(QStringLiteral("Command4"))->isEnabled());
    QVERIFY(f().button(QStringLiteral("Command2"))->isEnabled());
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.00"));
    // This window was opened with the fixture's default, so Frame3 stays locked even with an empty
    // grid. searchLockFollowsTheFileRead opens with 0 instead, and there an empty grid frees it.
    QVERIFY(f().ui->find<QWidget>(QStringLiteral("Frame3"))->isEnabled() == false); // the hand-over lock
}

void GonadImportTest::searchLockFollowsTheFileRead()
{
    // Opening with 0 leaves the search frame enabled at first, so its later state depends on the
    // fish in the grid.
    f().open(0);
    f().startSampling();
    QWidget* search = f().ui->find<QWidget>(QStringLiteral("Frame3"));
    QVERIFY(search->isEnabled());
    f().import(f().writeFile(header + "1,1,1,1,100,F,1,1\n"));
    QVERIFY(!search->isEnabled());
    // A failed read keeps the fish, and with them the lock.
    f().import(f().writeFile("tl,bl,fl,sl,bw,sex,stage,gw\n", QStringLiteral("bad.txt")));
    QCOMPARE(f().prompter.messagesWithTitles(), QStringList({"Error File Format|ERROR"}));
    QVERIFY(!search->isEnabled());
    // A file of no fish leaves none to lose.
    f().import(f().writeFile(header, QStringLiteral("none.txt")));
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), QStringList({"||||||||"}));
    QVERIFY(search->isEnabled());
}

void GonadImportTest::recordsAreEightFieldsWhereverLinesBreak()
{
    f().open();
    f().startSampling();
    // The first fish spreads over two lines; the second line has nine fields, which shifts the third fish.
    f().import(f().writeFile(header +
                             "1,2,3,4\n5,m,1,6\n10,20,30,40,50,f,2,7,99\n"
                             "11,21,31,41,51,M,3\n"));
    QCOMPARE(
        f().ui->gridBody(QStringLiteral("MSHFlexGrid1")),
        QStringList({"1|1|2|3|4|5|Male|1|6", "2|10|20|30|40|50|Female|2|7", "3|99|11|21|31|41|None|M|3", "||||||||"}));
    QVERIFY(f().prompter.messages().isEmpty());
}

void GonadImportTest::sameFileIsReadAgain()
{
    f().open();
    f().startSampling();
    const QString path = f().writeFile(header + "1,1,1,1,100,F,1,1\n");
    f().import(path);
    f().addFish({"3", "3", "3", "3", "10", "1"});
    // Four rows are the heading, the file's fish, the typed fish and the blank row. The second
    // import must drop the typed fish although the path has not changed.
    QCOMPARE(f().grid()->rows(), 4);
    f().import(path);
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), QStringList({"1|1|1|1|1|100|Female|1|1", "||||||||"}));
}

void GonadImportTest::cancelledDialogReadsNothing()
{
    f().open();
    f().startSampling();
    QVERIFY(!f().button(QStringLiteral("Command2"))->isEnabled());
    // A null path stands for a dialog closed without a choice.
    f().import(QString());
    QCOMPARE(f().prompter.prompts().last().kind, ScriptedPrompter::Kind::OpenFile);
    QCOMPARE(f().prompter.prompts().last().text, QString()); // no filter
    QVERIFY(f().prompter.messages().isEmpty());
    // Two rows are the heading and the blank row, so the grid is still empty.
    QCOMPARE(f().grid()->rows(), 2);
    QCOMPARE(f().ui->text(QStringLiteral("Text2")), QString());
    // Command2 was off before the dialog, so even a cancelled import switches it on.
    QVERIFY(f().button(QStringLiteral("Command2"))->isEnabled());
}

void GonadImportTest::badFilesKeepTheGrid_data()
{
    QTest::addColumn<QByteArray>("content"); // "" with an unreadable path: see below
    // Text and title of the expected message, joined with |. Nothing after the bar means an empty
    // title, as for the empty file.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("pathKept");
    QTest::newRow("empty file") << QByteArray() << "No data in this file|" << true;
    QTest::newRow("lower-case header") << QByteArray("tl,bl,fl,sl,bw,sex,stage,gw\n1,1,1,1,1,F,1,1\n")
                                       << "Error File Format|ERROR" << false;
    // Three names in their places do not save a header with fewer than eight fields.
    QTest::newRow("header cut short") << QByteArray("TL,BL,FL\n") << "Error File Format|ERROR" << false;
    QTest::newRow("short last record")
        << QByteArray(header + "1,1,1,1,100,F,1,1\n2,2,2,2,100,F,1\n")
        << "The file ends inside fish 2, line 3, after 7 of its 8 fields. Nothing was read.|ERROR" << false;
    // The open quote takes in the rest of the file, so the five fields before it are the ones
    // counted.
    QTest::newRow("unclosed quote") << QByteArray(header + "1,1,1,1,100,\"F,1,1\n")
                                    << "The file ends inside quotes, in fish 1, line 2, after 5 of its 8 fields. "
                                       "Nothing was read.|ERROR"
                                    << false;
    QTest::newRow("unreadable") << QByteArray("unreadable") << "unreadable|ERROR" << false;
    QByteArray binary;
    // 37 is odd, so the products run through all 256 byte values before repeating, zero bytes and
    // line breaks included.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 37 % 256);
    QTest::newRow("binary") << binary << "Error File Format|ERROR" << false;
    QByteArray tooMany = header;
    for (int fish = 0; fish < 40000; ++fish)
        tooMany += "1,1,1,1,100,F,1,1\n";
    QTest::newRow("40,000 fish") << tooMany
                                 << "The file holds more than 32767 fish: fish 32768 starts on line 32769. Nothing "
                                    "was read.|ERROR"
                                 << false;
}

void GonadImportTest::badFilesKeepTheGrid()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, pathKept);
    typeTwoFish();
    const QStringList before = f().ui->gridBody(QStringLiteral("MSHFlexGrid1"));
    // The marker content is not written to a file; it selects a path where no file exists.
    const QString path =
        content == "unreadable" ? f().files.filePath(QStringLiteral("missing.csv")) : f().writeFile(content);
    f().import(path);
    const QStringList shown = f().prompter.messagesWithTitles();
    QCOMPARE(shown.size(), 1);
    // The wording of an open failure comes from outside the test, so this case checks just the
    // file name and the title.
    if (message.startsWith(QStringLiteral("unreadable")))
        QVERIFY2(shown.first().contains(QStringLiteral("missing.csv")) &&
                     shown.first().endsWith(QStringLiteral("|ERROR")),
                 qPrintable(shown.first()));
    else
        QVERIFY2(shown.first().startsWith(message.section(QLatin1Char('|'), 0, 0)) &&
                     shown.first().endsWith(QLatin1Char('|') + message.section(QLatin1Char('|'), 1)),
                 qPrintable(shown.first()));
    // The grid, its total and the save button must be as the typed fish left them. Text2 takes the
    // path for the empty file but stays blank for the others.
    QCOMPARE(f().ui->gridBody(QStringLiteral("MSHFlexGrid1")), before);
    QCOMPARE(f().ui->text(QStringLiteral("Text2")), pathKept ? path : QString());
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.25"));
    QVERIFY(f().button(QStringLiteral("Command2"))->isEnabled());
}

void GonadImportTest::importedFishAreSavedAsNumbers()
{
    f().open();
    f().startSampling();
    // Conversion to numbers happens on saving, not on import: "1,000" becomes 1000, 12.5mm gives
    // 12.5, and abc and the empty field give 0. The GSI is 5 / 200 x 100 = 2.5.
    f().import(f().writeFile(header + "\"1,000\",12.5mm,abc,,200,F,2,5\n"));
    // Queued before the click, because the click runs the save and its question in one go.
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().prompter.messages(), QStringList());
    const QStringList rows = f().database.texts(QStringLiteral("select tl, bl, fl, sl, bw, sex, stage, gw, gsi from "
                                                               "gonad_detail"));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.first(), QStringLiteral("1000|12.5|0|0|200|Female|2|5|2.5"));
}

void GonadImportTest::threeDecimalsUnderADecimalCommaLocale()
{
    const QLocale saved;
    // A failing QCOMPARE returns from the function at once, so the old locale is put back by a
    // guard; otherwise the tests after this one would run under the comma locale.
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    f().open();
    f().startSampling();
    // With a decimal comma in force, 12.375 could be misread as a grouped 12375. The stored row
    // shows it is read as 12.375 and the GSI as 0.125 / 12.375 x 100 = 1.010101 after rounding.
    f().import(f().writeFile(header + "120.5,110,115,100,12.375,F,2,0.125\n0.8,1,1,1,0.8,M,1,0.002\n"));
    // The box rounds; the sample keeps the unrounded kilograms.
    QCOMPARE(f().ui->text(QStringLiteral("Text1")), QStringLiteral("0.01"));
    f().prompter.answerYes();
    f().ui->click(QStringLiteral("Command2"));
    QCOMPARE(f().prompter.messages(), QStringList());
    QCOMPARE(f().database.texts(QStringLiteral("select tl, bl, fl, sl, bw, sex, stage, gw, round(gsi, 6) from "
                                               "gonad_detail order by samplingno")),
             (QStringList{"120.5|110|115|100|12.375|Female|2|0.125|1.010101", "0.8|1|1|1|0.8|Male|1|0.002|0.25"}));
    // 12.375 g + 0.8 g = 13.175 g, so 0.013175 kg is stored while the box shows 0.01.
    QCOMPARE(f().database.value(QStringLiteral("select samplingw from gonad")).toDouble(), 13.175 / 1000);
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it;
// without that the test slots have no meta-object and the program does not link.
QTEST_MAIN(GonadImportTest)
#include "tst_gonad_import.moc"
