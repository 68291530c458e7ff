/*
 * Drives the vessel tab through its widgets and checks what the user was asked or told, what the
 * vessel table holds and what the grids show. Before a test function or data row runs, init builds
 * a new fixture with one stored vessel and opens the window; cleanup closes it again. Dialogs are
 * answered from a script, so a test queues its answers before the click that opens them. The add
 * tests fill the boxes and click Command4. The import tests write a file, read it into the preview
 * with Command22 and store the preview with Command23.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include "import_files.h"

namespace {

// Column order of an import file. It is not the order of the table: here length comes before state
// and size, while a stored vessel has state, engine type, power, size, length, gear, mesh size,
// net length and net width.
const QByteArray header = "vessel name,vessel register id,engine type,engine power,length(m),state/province,"
                          "size(GRT),type of gear,net length(m),net width(m),mesh size(cm)\r\n";

} // namespace

// The "Fishing Vessel" tab: adding and removing vessels, and the vessel import
// with the gears it names.
class VesselTabTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addChecksInOrder_data();
    void addChecksInOrder();
    void addAnswers_data();
    void addAnswers();
    void removal();

    void refusedFiles_data();
    void refusedFiles();
    void fileReadIntoThePreview();
    void choosingTheSameFileReadsItAgain();
    void gearsNamedByTheFile();
    void previewRowMarkAndDelete();
    void saveSkipsStoredAndRepeatedNames();
    void saveStopsAtABadNumber();
    void saveRightAfterOpening();
    void tenThousandVessels();

private:
    // The import preview. Row 0 holds the captions, and the eleven columns follow the order of the
    // file. It is looked up by name at each call because it belongs to the open window.
    platform::FlexGrid* preview() const { return f->ui->find<platform::FlexGrid>(QStringLiteral("MSHFlexGrid8")); }
    // Rows in order of insertion, their columns joined by "|", so that last() in addAnswers is the
    // vessel just added.
    QStringList vessels() { return f->database.texts(QStringLiteral("select * from vessel order by rowid")); }
    // Needs seven values in the order name, register id, engine type, gear, engine power, size,
    // length. The other four boxes get constants, which is why the rows stored by addAnswers have
    // Kien Giang third and end in 2.5|300|12.
    void fill(const QStringList& values)
    {
        // Text13, Text12, Combo1, combotype, Text24, Text28, Text25
        f->ui->type(QStringLiteral("Text13"), values[0]);
        f->ui->type(QStringLiteral("Text12"), values[1]);
        // Set as edited text, not picked from the list, so that a test can also type an engine
        // type by hand, such as "Sail".
        f->ui->find<QComboBox>(QStringLiteral("Combo1"))->setEditText(values[2]);
        f->ui->pick(QStringLiteral("combotype"), values[3]);
        f->ui->type(QStringLiteral("Text24"), values[4]);
        f->ui->type(QStringLiteral("Text28"), values[5]);
        f->ui->type(QStringLiteral("Text25"), values[6]);
        f->ui->type(QStringLiteral("Text26"), QStringLiteral("Kien Giang"));
        f->ui->type(QStringLiteral("Text29"), QStringLiteral("300"));
        f->ui->type(QStringLiteral("Text30"), QStringLiteral("12"));
        f->ui->type(QStringLiteral("Text31"), QStringLiteral("2.5"));
    }
    // The file dialog opens inside the click, so its answer has to be queued first. A test that
    // expects input boxes from the same click must queue those answers before it too.
    void import(const QString& path)
    {
        f->prompter.answerOpenFile(path);
        f->ui->click(QStringLiteral("Command22"));
    }
    // Answers the question that Command23 asks before it stores the preview; false declines it.
    void save(bool yes = true)
    {
        yes ? f->prompter.answerYes() : f->prompter.answerNo();
        f->ui->click(QStringLiteral("Command23"));
    }

    // Made anew by init, so no test sees vessels or prompts left by another.
    std::unique_ptr<ReferenceFixture> f;
    // Lives as long as the test object, unlike f; tests use the same file names again, such as
    // v.csv.
    ImportFiles files;
};

void VesselTabTest::init()
{
    f = std::make_unique<ReferenceFixture>();
    f->seed();
    // Stored before the window opens, so the list shows it from the start. The duplicate checks
    // repeat its name in capitals, and its gear 1 is Trawl. Row counts in the tests include it:
    // one added vessel makes two.
    f->database.exec(QStringLiteral("insert into vessel values ('Thanh Dat 01', 'KG-9001', 'Kien Giang', 'In Board', "
                                    "350, 45.5, 18.25, 1, '2.5', '300', '12')"));
    f->open();
    showTab(*f, 2);
}

void VesselTabTest::cleanup()
{
    closeChecked(f);
}

void VesselTabTest::addChecksInOrder_data()
{
    // name, register id, engine type, gear, engine power, size, length
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("emptied");
    // Passes all checks. with() changes a single value of a copy, so a row built by it has one
    // possible reason for refusal.
    const QStringList good = {"Sea Star", "KG-1", "In Board", "Trawl", "120", "12.5", "15"};
    const auto with = [&good](int index, const QString& value) {
        QStringList values = good;
        values[index] = value;
        return values;
    };
    // Every later check fails as well, so the first one must win.
    QStringList allBad = {"", "", "", "", "12a", "x", "y"};
    QTest::newRow("neither name nor register id")
        << allBad << "Please input vessel register id and vessel name|ERROR" << QString() << QString();
    // Has a name but no register id, and the next row has it the other way round: either of the
    // two is enough to get past the first check.
    QTest::newRow("no engine type") << QStringList{"A", "", "", "", "12a", "x", "y"}
                                    << "Please select engine type|ERROR"
                                    << "Combo1" << QString();
    QTest::newRow("no gear") << QStringList{"", "KG-2", "Out Board", "", "12a", "x", "y"}
                             << "Please select type of gear|ERROR" << QString() << QString();
    QTest::newRow("engine power") << QStringList{"A", "", "Out Board", "Trawl", "12a", "x", "y"}
                                  << "Please input numeric character only|ERROR"
                                  << "Text24"
                                  << "Text24";
    QTest::newRow("size") << with(5, QStringLiteral("big")) << "Please input numeric character only|ERROR"
                          << "Text28"
                          << "Text28";
    // An empty length is refused as not numeric; it is not read as zero.
    QTest::newRow("vessel length") << with(6, QString()) << "Please input numeric character only|ERROR"
                                   << "Text25"
                                   << "Text25";
    // The remaining values are valid, so nothing but the name can stop this vessel. "THANH DAT 01"
    // must match the stored "Thanh Dat 01".
    QTest::newRow("name stored in other letter case")
        << with(0, QStringLiteral("THANH DAT 01")) << "Vessel name repeat please try again|ERROR" << QString()
        << QString();
}

void VesselTabTest::addChecksInOrder()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, emptied);
    const QStringList before = vessels();
    fill(values);
    f->ui->click(QStringLiteral("Command4"));
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{message});
    // The error is the sole prompt: a failed check ends the add before the confirmation question,
    // so no answer is queued here.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(vessels(), before);
    // A data row with an empty focus makes no claim about where the focus goes.
    if (!focus.isEmpty())
        QCOMPARE(f->ui->focusName(), focus);
    // Only the box named is emptied.
    const QStringList boxes = {"Text13", "Text12", "", "", "Text24", "Text28", "Text25"};
    // The names line up with values by index. The two empty ones stand for Combo1 and combotype,
    // which are not text boxes. In the "engine power" row Text24 must be empty while Text28 still
    // holds "x".
    for (int i = 0; i < boxes.size(); ++i)
        if (!boxes[i].isEmpty())
            QCOMPARE(f->ui->text(boxes[i]), boxes[i] == emptied ? QString() : values[i]);
}

void VesselTabTest::addAnswers_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("stored");
    // The gear is picked by name and stored by number: Gill net becomes 2, Trawl in the next rows
    // becomes 1.
    QTest::newRow("Yes") << QStringList{"Sea Star", "KG-1", "In Board", "Gill net", "120", "12.5", "15"} << true
                         << "Sea Star|KG-1|Kien Giang|In Board|120|12.5|15|2|2.5|300|12";
    // A typed engine type is stored as it stands, and zeros pass the number checks.
    QTest::newRow("engine type typed by hand") << QStringList{"Sea Star", "KG-1", "Sail", "Trawl", "0", "0", "0"}
                                               << true << "Sea Star|KG-1|Kien Giang|Sail|0|0|0|1|2.5|300|12";
    QTest::newRow("register id without a name") << QStringList{"", "KG-7", "In Board", "Trawl", "1", "2", "3"} << true
                                                << "|KG-7|Kien Giang|In Board|1|2|3|1|2.5|300|12";
    QTest::newRow("No") << QStringList{"Sea Star", "KG-1", "In Board", "Trawl", "120", "12.5", "15"} << false
                        << QString();
}

void VesselTabTest::addAnswers()
{
    QFETCH(QStringList, values);
    QFETCH(bool, yes);
    QFETCH(QString, stored);
    fill(values);
    yes ? f->prompter.answerYes() : f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command4"));
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to insert this fishing vessel? "));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("Confirm"));
    const QStringList all = vessels();
    // The vessel from init is always there, so Yes gives two rows and No leaves one.
    QCOMPARE(all.size(), yes ? 2 : 1);
    if (yes)
        QCOMPARE(all.last(), stored);
    // Whatever the answer, the fields are emptied (the numbers too) and the list read again.
    for (const char* box : {"Text12", "Text13", "Text24", "Text25", "Text26", "Text28", "Text29", "Text30", "Text31"})
        QCOMPARE(f->ui->text(QString::fromLatin1(box)), QString());
    QCOMPARE(f->ui->find<QComboBox>(QStringLiteral("Combo1"))->currentText(), QString());
    // No bound value means that no gear is selected any more.
    QVERIFY(!f->ui->list(QStringLiteral("combotype"))->boundText().isValid());
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")).size(), yes ? 2 : 1);

    if (yes) {
        // The empty name counts as a name: a second vessel of it is refused too.
        fill(values);
        // Nothing is queued for this click: the repeated name is refused before the question. The
        // messages compared next leave out the earlier Yes/No question, so they hold just this one
        // error.
        f->ui->click(QStringLiteral("Command4"));
        QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"Vessel name repeat please try again|ERROR"});
        QCOMPARE(vessels().size(), 2);
    }
}

// Takes one window through the outcomes of Command21 in turn: refused because the vessel is in
// use, declined, confirmed, and confirmed for the last vessel. Each step relies on the rows and
// the current row left by the one before.
void VesselTabTest::removal()
{
    // The register id "A-0" sorts before "KG-9001", which makes this the current vessel after
    // opening. It needs a stored gear, since a vessel without one is not listed.
    f->database.exec(QStringLiteral("insert into vessel (vesselname, vesselid, gear) values ('Used', 'A-0', 1)"));
    // The row was added behind the window's back; opening it again makes the list read it.
    f->close();
    f->open();
    showTab(*f, 2);
    f->addOperation(1, 1, 1, QStringLiteral("A1"));
    // The operation names the vessel in capitals while it is stored as "Used", so the check for
    // use has to ignore letter case.
    f->database.exec(QStringLiteral("update fishoperation set vesselid = 'USED'"));
    // The list comes by register id: "Used" first.
    QCOMPARE(f->caption(QStringLiteral("Adodc1")), QStringLiteral("Used"));
    QVERIFY(f->enabled(QStringLiteral("Command21")));
    f->ui->click(QStringLiteral("Command21"));
    QCOMPARE(f->prompter.messagesWithTitles(),
             QStringList{"Can not delete because vessel used in another table|ERROR!"});
    QCOMPARE(vessels().size(), 2);

    // Command21 acts on the current row of the list, which the caption of Adodc1 names.
    f->grid(QStringLiteral("DataGrid5"))->setCurrentRow(1);
    QCOMPARE(f->caption(QStringLiteral("Adodc1")), QStringLiteral("Thanh Dat 01"));
    f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command21"));
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to delete 'Thanh Dat 01'?"));
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("Confirm"));
    QCOMPARE(vessels().size(), 2);

    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command21"));
    QCOMPARE(f->database.texts(QStringLiteral("select vesselname from vessel")), QStringList{"Used"});
    QCOMPARE(f->caption(QStringLiteral("Adodc1")), QStringLiteral("Used"));

    // The last listed vessel removed, Delete is disabled.
    f->database.exec(QStringLiteral("delete from fishoperation"));
    // With its operation deleted, "Used" is no longer in use and the question is asked again.
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command21"));
    QVERIFY(vessels().isEmpty());
    QVERIFY(!f->enabled(QStringLiteral("Command21")));
    QCOMPARE(f->caption(QStringLiteral("Adodc1")), QString());
}

void VesselTabTest::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Whether Text1 still shows the path after the refusal. An empty file keeps it; a wrong ending
    // or a wrong header clears it.
    QTest::addColumn<bool>("pathKept");
    // The content is a valid header, so the ending alone causes the refusal: ".csv" is compared
    // with its letter case.
    QTest::newRow("upper-case ending") << "v.CSV" << header << "Error file type .csv only try again|" << false;
    QTest::newRow("empty file") << "empty.csv" << QByteArray() << "No data in this file|" << true;
    // Apart from the capital M this is the header that fileReadIntoThePreview reads without
    // complaint, so column names are compared with their letter case as well.
    QTest::newRow("mesh size with a capital M")
        << "capital.csv"
        << QByteArray("vessel name,a,b,c,length(m),d,e,type of gear,net length(m),net width(m),Mesh size(cm)\n"
                      "A,1,x,1,1,x,1,Trawl,1,1,1\n")
        << "Error File Format|ERROR" << false;
}

// Fills the preview from a good file first, then checks that a refused file leaves those rows
// alone.
void VesselTabTest::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, pathKept);
    import(files.write(QStringLiteral("first.csv"), header + "A,1,In Board,1,2,KG,3,Trawl,4,5,6\n"));
    const QStringList rows = UiDriver::gridBody(preview());
    // Clears the preview and reads the same file again, so the rows compared at the end come from
    // an import made after a Clear.
    f->ui->click(QStringLiteral("Command2"));
    import(files.write(QStringLiteral("first.csv"), header + "A,1,In Board,1,2,KG,3,Trawl,4,5,6\n"));
    // Drops the prompts of the two good imports, leaving just those of the refused file to
    // compare.
    f->prompter.clear();

    const QString path = files.write(name, content);
    import(path);
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{message});
    QCOMPARE(f->ui->text(QStringLiteral("Text1")), pathKept ? path : QString());
    QCOMPARE(UiDriver::gridBody(preview()), rows);
}

void VesselTabTest::fileReadIntoThePreview()
{
    // Before an import there is no row to delete, yet saving is already possible;
    // saveRightAfterOpening covers what that does.
    QVERIFY(!f->enabled(QStringLiteral("Command24")));
    QVERIFY(f->enabled(QStringLiteral("Command23")));
    // A header with one name of each of the first two groups and all of the third;
    // a record broken over two lines; 007 unquoted and quoted.
    import(files.write(QStringLiteral("v.csv"),
                       "vessel name,a,b,c,length(m),d,e,type of gear,net length(m),net width(m),mesh size(cm)\r\n"
                       "Sea Star,007,In Board,120.50,15,\"Kien Giang\"\r\n\"7.25\",trawl,100,20,2.5\r\n"
                       "Ocean,\"007\",Out Board,1,2,x,3,Gill net,4,5,6\r\n"));
    // The one prompt is the file dialog. Both gears are stored, "trawl" matching Trawl in spite of
    // its case, so no input box follows.
    QVERIFY(f->prompter.prompts().size() == 1);
    // The first record has six fields on one line and five on the next; reading goes on until
    // there are eleven. Unquoted numbers are normalised, 007 to 7 and 120.50 to 120.5, while the
    // quoted "007" stays text and keeps its zeros.
    QCOMPARE(UiDriver::gridBody(preview()),
             (QStringList{"Sea Star|7|In Board|120.5|15|Kien Giang|7.25|trawl|100|20|2.5",
                          "Ocean|007|Out Board|1|2|x|3|Gill net|4|5|6"}));
    QCOMPARE(preview()->textMatrix(0, 1), QStringLiteral("Vessel id"));
    QVERIFY(f->enabled(QStringLiteral("Command24")));
    // Reading a file stores nothing; the one vessel is that of init.
    QCOMPARE(vessels().size(), 1);

    // A file ending inside a record keeps the rows before it and says where.
    import(files.write(QStringLiteral("short.csv"), header + "A,1,x,1,2,x,3,Trawl,4,5,6\nB,2,x\n"));
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"A|1|x|1|2|x|3|Trawl|4|5|6"});
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    // The header counts as record 1, so A is record 2 and the broken B is record 3. B has three of
    // the eleven fields.
    QVERIFY2(f->prompter.messages().last().startsWith(
                 QStringLiteral("The file ends inside record 3, line 3, after 3 of its 11 fields.")),
             qPrintable(f->prompter.messages().last()));
}

// The empty file leaves its path in Text1, so the second choice gives the path already shown
// there. It must still be read, now with the new content.
void VesselTabTest::choosingTheSameFileReadsItAgain()
{
    const QString path = files.write(QStringLiteral("later.csv"), QByteArray());
    import(path);
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"No data in this file|"});
    files.write(QStringLiteral("later.csv"), header + "A,1,x,1,2,x,3,Trawl,4,5,6\n");
    import(path);
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"A|1|x|1|2|x|3|Trawl|4|5|6"});
    // The count is still one, from the first attempt: the second import raised no message.
    QCOMPARE(f->prompter.messages().size(), 1);
}

void VesselTabTest::gearsNamedByTheFile()
{
    // Gears 1, 2 and 5: with the gap, count + 1 = 4 is free and taken.
    f->database.exec(QStringLiteral("insert into Fishing_gear values (5, 'Longline')"));
    f->prompter.answerOpenFile(files.write(QStringLiteral("gears.csv"),
                                           header +
                                               "A,1,x,1,2,x,3,GILL NET,4,5,6\n"
                                               "B,2,x,1,2,x,3,Purse,4,5,6\n"
                                               "C,3,x,1,2,x,3,purse seine,4,5,6\n"
                                               "D,4,x,1,2,x,3,Trap,4,5,6\n"));
    // Answers for row B: the name of the new gear, then Yes. Row C names the same gear in small
    // letters and finds it stored by then, so it uses up no answer. The next two answers are for
    // Trap in row D, which is declined.
    f->prompter.answerInput(QStringLiteral("Purse seine"));
    f->prompter.answerYes();
    f->prompter.answerInput(QStringLiteral("Trap"));
    f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command22"));
    const QList<ScriptedPrompter::Prompt>& prompts = f->prompter.prompts();
    // File dialog, then input box, question and "Insert Complete!" for B, then input box and
    // question for D. Row A asks nothing, as GILL NET matches the stored Gill net.
    QCOMPARE(prompts.size(), 6);
    QCOMPARE(prompts[1].text, QStringLiteral("You have to insert new fishing gear"));
    QCOMPARE(prompts[1].title, QStringLiteral("New Fishing Gear"));
    QCOMPARE(prompts[2].text, QStringLiteral("Are you sure to insert 'Purse seine'? "));
    QCOMPARE(prompts[3].text, QStringLiteral("Insert Complete!"));
    QCOMPARE(prompts[4].text, QStringLiteral("You have to insert new fishing gear"));
    // Three gears were stored, so the new one gets 3 + 1 = 4, and Trap is absent.
    QCOMPARE(
        f->database.texts(QStringLiteral("select gearid, guname from Fishing_gear where gearid > 2 order by gearid")),
        (QStringList{"4|Purse seine", "5|Longline"}));
    // The vessel gear list has the new gear; the method entry's does not.
    QVERIFY(f->ui->list(QStringLiteral("combotype"))->entryTexts().contains(QStringLiteral("Purse seine")));
    QVERIFY(!f->ui->list(QStringLiteral("DataCombo1"))->entryTexts().contains(QStringLiteral("Purse seine")));
    // Row B shows the name given in the input box in place of "Purse". Row D lost its gear name
    // when the insert was declined; A and C keep the spelling of the file.
    QCOMPARE(UiDriver::gridBody(preview()),
             (QStringList{"A|1|x|1|2|x|3|GILL NET|4|5|6", "B|2|x|1|2|x|3|Purse seine|4|5|6",
                          "C|3|x|1|2|x|3|purse seine|4|5|6", "D|4|x|1|2|x|3||4|5|6"}));

    // Each row is saved with its own gear; the declined one with gear 0, which
    // the list does not show.
    clickCell(preview(), 2, 0);
    // Row 2 was clicked just before, so a save that took the gear of the current row would give
    // all four vessels gear 4.
    save();
    // The condition leaves out "Thanh Dat 01", which sorts after "T".
    QCOMPARE(f->database.texts(QStringLiteral("select vesselname, gear from vessel where vesselname < 'T' order by 1")),
             (QStringList{"A|2", "B|4", "C|4", "D|0"}));
    // Five vessels are stored, but D has gear 0 and is not listed.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")).size(), 4);
}

void VesselTabTest::previewRowMarkAndDelete()
{
    import(files.write(QStringLiteral("v.csv"), header + "A,1,x,1,2,x,3,Trawl,4,5,6\nB,2,x,1,2,x,3,Trawl,4,5,6\n"));
    platform::FlexGrid* grid = preview();
    // A click in one cell marks the whole row, checked here at its last and first columns.
    clickCell(grid, 2, 3);
    QCOMPARE(grid->cellBackColor(2, 10), QColor(192, 192, 192));
    QVERIFY(grid->cellFontBold(2, 0));
    // Marking another row has to take the colour and the bold type off the previous one.
    clickCell(grid, 1, 3);
    QCOMPARE(grid->cellBackColor(2, 0), QApplication::palette().color(QPalette::Base));
    QVERIFY(!grid->cellFontBold(2, 0));
    f->ui->click(QStringLiteral("Command24"));
    QCOMPARE(UiDriver::gridBody(grid), QStringList{"B|2|x|1|2|x|3|Trawl|4|5|6"});
    clickCell(grid, 1, 0);
    // The last remaining row cannot be deleted: the click changes nothing.
    f->ui->click(QStringLiteral("Command24"));
    QCOMPARE(UiDriver::gridBody(grid), QStringList{"B|2|x|1|2|x|3|Trawl|4|5|6"});

    // Clear empties the preview and the path; no button changes.
    f->ui->click(QStringLiteral("Command2"));
    // An empty preview still has one body row of eleven empty cells, which is ten separators when
    // joined.
    QCOMPARE(UiDriver::gridBody(grid), QStringList{QStringList(11, QString()).join(QLatin1Char('|'))});
    QCOMPARE(grid->textMatrix(0, 10), QStringLiteral("Mesh size"));
    QCOMPARE(f->ui->text(QStringLiteral("Text1")), QString());
    QVERIFY(f->enabled(QStringLiteral("Command24")));
}

void VesselTabTest::saveSkipsStoredAndRepeatedNames()
{
    f->prompter.answerOpenFile(files.write(QStringLiteral("v.csv"),
                                           header +
                                               "THANH DAT 01,1,x,1,2,x,3,Trawl,4,5,6\n"
                                               "Sea Star,007,In Board,120.5,15,Kien Giang,7.25,Trawl,100,20,2.5\n"
                                               ",,,,,,,,,,\n"
                                               "sea star,8,x,1,2,x,3,Trawl,4,5,6\n"));
    // The empty row names no stored gear either: the input box is cancelled.
    f->prompter.answerInput(QString());
    f->ui->click(QStringLiteral("Command22"));
    // The question counts preview rows, not vessels that will be stored: it says 4 although one
    // row can be stored. Declining leaves table and preview as they were, so the next save works
    // on the same rows.
    save(false);
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to insert '4' data"));
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("CONFIRM"));
    QCOMPARE(vessels().size(), 1);
    QCOMPARE(UiDriver::gridBody(preview()).size(), 4);

    save();
    // The first row repeats a stored name, the third is empty and the fourth repeats the second,
    // so only Sea Star is added. It also shows the change of order: the file has length 15 before
    // size 7.25, the table has 7.25 before 15.
    QCOMPARE(vessels(),
             (QStringList{"Thanh Dat 01|KG-9001|Kien Giang|In Board|350|45.5|18.25|1|2.5|300|12",
                          "Sea Star|7|Kien Giang|In Board|120.5|7.25|15|1|2.5|100|20"}));
    // After a complete save the preview and path are emptied and Delete is disabled, while saving
    // stays enabled.
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{QStringList(11, QString()).join(QLatin1Char('|'))});
    QCOMPARE(f->ui->text(QStringLiteral("Text1")), QString());
    QVERIFY(!f->enabled(QStringLiteral("Command24")));
    QVERIFY(f->enabled(QStringLiteral("Command23")));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")).size(), 2);
}

// Rows are stored one after another and not undone: A stays, B stops the save and C is never
// reached. The preview keeps all three rows, and the vessel list is read again so that it shows A.
void VesselTabTest::saveStopsAtABadNumber()
{
    import(files.write(QStringLiteral("v.csv"),
                       header +
                           "A,1,x,1,2,x,3,Trawl,4,5,6\n"
                           "B,2,x,12a,2,x,3,Trawl,4,5,6\n"
                           "C,3,x,1,2,x,3,Trawl,4,5,6\n"));
    save();
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    QVERIFY2(f->prompter.messages().last().startsWith(QStringLiteral("Row 2 of the preview (vessel \"B\")")),
             qPrintable(f->prompter.messages().last()));
    QVERIFY(f->prompter.messages().last().contains(QStringLiteral("Its engine power \"12a\" is not a number.")));
    QCOMPARE(f->database.texts(QStringLiteral("select vesselname from vessel order by rowid")),
             (QStringList{"Thanh Dat 01", "A"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")).size(), 2);
    QCOMPARE(UiDriver::gridBody(preview()).size(), 3);
}

void VesselTabTest::saveRightAfterOpening()
{
    save();
    // A preview that was never filled has one blank row, which the question counts. Confirming
    // stores nothing, because the row is empty.
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to insert '1' data"));
    QCOMPARE(vessels().size(), 1);
}

void VesselTabTest::tenThousandVessels()
{
    QByteArray content = header;
    // The names all differ, so no row is skipped as repeated. Odd numbers get Trawl and even ones
    // GILL NET, which makes the gear lookup match without regard to case 5,000 times.
    for (int i = 0; i < 10000; ++i)
        content += "Vessel " + QByteArray::number(i) + ",KG-" + QByteArray::number(i) + ",In Board," +
            QByteArray::number(i % 400) + "," + QByteArray::number(10 + i % 20) + ",Kien Giang," +
            QByteArray::number(i % 90) + ".5," + (i % 2 ? "Trawl" : "GILL NET") + ",300,12,2.5\r\n";
    const QString path = files.write(QStringLiteral("many.csv"), content);
    QElapsedTimer timer;
    timer.start();
    import(path);
    // restart() returns the time of the import and starts again from zero, so elapsed() below
    // covers the save.
    const qint64 read = timer.restart();
    // 10,000 vessels and the caption row.
    QCOMPARE(preview()->rows(), 10001);
    save();
    const qint64 saved = timer.elapsed();
    // The imported vessels and the one from init. That one has gear 1, so it does not disturb the
    // count of gear 2.
    QCOMPARE(f->database.value(QStringLiteral("select count(*) from vessel")).toInt(), 10001);
    QCOMPARE(f->database.value(QStringLiteral("select count(*) from vessel where gear = 2")).toInt(), 5000);
    qInfo("10,000 vessels: read into the preview in %lld ms, saved in %lld ms", read, saved);
    // The limit applies to reading and saving together.
    QVERIFY2(read + saved < 3000, qPrintable(QStringLiteral("%1 ms").arg(read + saved)));
}

QTEST_MAIN(VesselTabTest)
#include "tst_vessel_tab.moc"
