/*
 * Exercises the species tab: adding and removing single species, and an import in two stages.
 * Choosing a CSV file only fills the preview grid; a confirmed save then copies the species that
 * are new from the preview into the fish table. Each test row gets its own fixture in f, opened on
 * the species tab, while files supplies the CSV files whose paths are handed to the Open dialog.
 * Outcomes are read from the prompts, the grids, the state of the buttons and the table.
 */
#include <QElapsedTimer>
#include <QLineEdit>

#include <unistd.h>

#include "import_files.h"
#include "support/faults.h"

// The "Target Species" tab: adding and removing species, and the species import.
class SpeciesTabTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addChecks_data();
    void addChecks();
    void addNumbersOn_data();
    void addNumbersOn();
    void removalRefusedWhileUsed_data();
    void removalRefusedWhileUsed();
    void removalAnswers();

    void importDialog();
    void refusedFiles_data();
    void refusedFiles();
    void fileReadIntoThePreview();
    void shortLastRecordKeepsTheRowsBefore();
    void fileHoldingOnlyItsHeader();
    void choosingTheSameFileReadsItAgain();
    void rowMarkAndDelete();
    void saveStoresOnlyNewSpecies();
    void saveAnsweredNoEmptiesThePreview();
    void saveAfterClearStoresNothing();
    void saveStopsPastTheLargestNumber();
    void saveIntoAReadOnlyDatabaseSaysSo();
    void aFileOfCommasTakesLittleRoomInThePreview();
    void tenThousandSpecies();

private:
    // Looks the grid up on each call, since some tests close and reopen the window and a kept
    // pointer would not survive that. Row 0 is the header; the data starts at row 1.
    platform::FlexGrid* preview() const { return f->ui->find<platform::FlexGrid>(QStringLiteral("MSHFlexGrid5")); }
    // Each string reads number, family, genus, species, common name. Ordered by number, species 0
    // comes first and a newly added one last.
    QStringList species()
    {
        return f->database.texts(
            QStringLiteral("select fishno, family, genus, fishname, common_name from fish order by fishno"));
    }
    // The box numbers do not follow the order of the fields: the species name goes into Text9 and
    // the common name into Text8.
    void addSpecies(const QString& family, const QString& genus, const QString& name, const QString& common)
    {
        f->ui->type(QStringLiteral("Text14"), family);
        f->ui->type(QStringLiteral("Text7"), genus);
        f->ui->type(QStringLiteral("Text9"), name);
        f->ui->type(QStringLiteral("Text8"), common);
        f->ui->click(QStringLiteral("Command8"));
    }
    // Imports a file through the Open dialog.
    void import(const QString& path)
    {
        // The path is queued first because the dialog opens within the click. An empty path stands
        // for a cancelled dialog, as importDialog uses it.
        f->prompter.answerOpenFile(path);
        f->ui->click(QStringLiteral("Command7"));
    }
    // Three records on four lines after the header. The second is broken after Caranx, with two
    // fields on each line; the third has a comma inside quotes. Together the last two hold 007
    // once without and once with quotes, which the preview shows differently.
    QString goodFile()
    {
        return files.write(QStringLiteral("species.csv"),
                           "Family,Genus,Species,Common name\r\n"
                           "Scombridae,Thunnus,albacares,Yellowfin tuna\r\n"
                           "Carangidae,Caranx\r\nignobilis,007\r\n"
                           "\"Lutjanidae, snappers\",Lutjanus,johnii,\"007\"\r\n");
    }

    std::unique_ptr<ReferenceFixture> f;
    // Not rebuilt by init, so it outlasts the single test; writing a name again replaces the
    // earlier content, which choosingTheSameFileReadsItAgain relies on.
    ImportFiles files;
};

void SpeciesTabTest::init()
{
    f = std::make_unique<ReferenceFixture>();
    f->seed();
    // Species 0 is stored but not listed: the table holds three rows while DataGrid4 shows two.
    // Counts taken from the grid are therefore one lower than those from the table throughout
    // these tests.
    f->database.exec(QStringLiteral("insert into fish (fishno, family, genus, fishname, common_name) values "
                                    "(0, 'None', 'None', 'none', ''), (1, 'Scombridae', 'Thunnus', 'albacares', "
                                    "'Yellowfin'), (2, 'Carangidae', 'Selar', 'crumenophthalmus', 'Bigeye scad')"));
    f->open();
    showTab(*f, 1);
}

void SpeciesTabTest::cleanup()
{
    closeChecked(f);
}

void SpeciesTabTest::addChecks_data()
{
    QTest::addColumn<QStringList>("boxes"); // family, genus, species, common name
    QTest::addColumn<QString>("message");
    // Family, genus and species are each required and share one message; the common name is not
    // among them.
    QTest::newRow("no family") << QStringList{"", "Caranx", "ignobilis", "x"}
                               << "Please in put Family ,Genus And speices|";
    QTest::newRow("no genus") << QStringList{"Carangidae", "", "ignobilis", "x"}
                              << "Please in put Family ,Genus And speices|";
    QTest::newRow("no species") << QStringList{"Carangidae", "Caranx", "", "x"}
                                << "Please in put Family ,Genus And speices|";
    // A repeat is judged on family, genus and species together, without regard to letter case. The
    // differing common name does not make it a new species.
    QTest::newRow("stored in other letter case")
        << QStringList{"SCOMBRIDAE", "thunnus", "ALBACARES", "x"} << "Species repeat please try again|ERROR";
}

void SpeciesTabTest::addChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    const QStringList before = species();
    addSpecies(boxes[0], boxes[1], boxes[2], boxes[3]);
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{message});
    QCOMPARE(species(), before);
    // The boxes keep their text.
    QCOMPARE(f->ui->text(QStringLiteral("Text14")), boxes[0]);
    QCOMPARE(f->ui->text(QStringLiteral("Text9")), boxes[2]);
    QCOMPARE(f->ui->text(QStringLiteral("Text8")), boxes[3]);
}

void SpeciesTabTest::addNumbersOn_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("stored");
    // One past the highest number: 0, 1 and 2 are taken, so 3. The bar at the end is the empty
    // common name.
    QTest::newRow("as seeded") << QString() << "3|Lutjanidae|Thunnus|albacares|";
    // Species 0 counts as the highest here, which gives 1.
    QTest::newRow("species 0 alone") << "delete from fish where fishno <> 0"
                                     << "1|Lutjanidae|Thunnus|albacares|";
    // Numbers 0, 1 and 12 are taken, so the next is 13; counting the rows would give 3, and
    // filling the gap 2.
    QTest::newRow("up to 12") << "update fish set fishno = 12 where fishno = 2"
                              << "13|Lutjanidae|Thunnus|albacares|";
}

void SpeciesTabTest::addNumbersOn()
{
    QFETCH(QString, seed);
    QFETCH(QString, stored);
    // The window is reopened so that its list matches the changed table before the species is
    // added.
    if (!seed.isEmpty()) {
        f->database.exec(seed);
        f->close();
        f->open();
        showTab(*f, 1);
    }
    // The same genus and species under another family is a new species; the
    // common name may be empty.
    addSpecies(QStringLiteral("Lutjanidae"), QStringLiteral("Thunnus"), QStringLiteral("albacares"), QString());
    // A successful add asks nothing and says nothing, unlike adding an area.
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(species().last(), stored);
    // The missing common name is stored as an empty string and not as NULL, so "is null" yields 0.
    QCOMPARE(f->database.value(QStringLiteral("select common_name is null from fish where family = 'Lutjanidae'")),
             QVariant(0));
    // All the boxes are emptied after a success, while a refused add keeps them.
    for (const char* box : {"Text14", "Text7", "Text9", "Text8"})
        QVERIFY(f->ui->text(QString::fromLatin1(box)).isEmpty());
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")).last(), stored);
}

// Every sample refers to species 1, the one selected on opening. The last two put a row into a
// detail table without its head row, so looking at the length and gonad tables alone would not
// find the use.
void SpeciesTabTest::removalRefusedWhileUsed_data()
{
    QTest::addColumn<QString>("sample");
    QTest::newRow("species composition") << "insert into group_composition values (1, 1, 1, 5, 5)";
    QTest::newRow("length sample") << "insert into length values (1, 1, 2)";
    QTest::newRow("gonad sample") << "insert into gonad values (1, 1, 2)";
    QTest::newRow("length class alone") << "insert into length_detail values (1, 1, 10, 11, 10.5, 3)";
    QTest::newRow("gonad fish alone")
        << "insert into gonad_detail (optid, spid, samplingno, sex, stage) values (1, 1, 1, 'Male', 0)";
}

void SpeciesTabTest::removalRefusedWhileUsed()
{
    QFETCH(QString, sample);
    f->database.exec(sample);
    // Makes sure of the selection first: with another species selected the samples would not
    // matter and the refusal would prove nothing.
    QCOMPARE(f->window->currentSpeciesNo(), QStringLiteral("1"));
    f->ui->click(QStringLiteral("Command17"));
    QCOMPARE(f->prompter.messagesWithTitles(),
             QStringList{"can't delete this species because this species used another table!|"});
    QCOMPARE(species().size(), 3);
}

void SpeciesTabTest::removalAnswers()
{
    // The caption joins genus and species of the selected row. It is species 1, as species 0 is
    // not listed.
    QCOMPARE(f->caption(QStringLiteral("Adodc5")), QStringLiteral("Thunnus albacares"));
    f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command17"));
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to delete this species"));
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("CONFIRM"));
    QCOMPARE(species().size(), 3);
    // Two listed species against three stored ones, because species 0 is left out.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")).size(), 2);

    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command17"));
    // The outer parentheses are needed: the preprocessor does not see braces as grouping, so the
    // commas between the strings would otherwise split the macro's arguments.
    QCOMPARE(species(), (QStringList{"0|None|None|none|", "2|Carangidae|Selar|crumenophthalmus|Bigeye scad"}));
    // The list is read again and stands on its first species.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")).size(), 1);
    QCOMPARE(f->caption(QStringLiteral("Adodc5")), QStringLiteral("Selar crumenophthalmus"));
    QCOMPARE(f->window->currentSpeciesNo(), QStringLiteral("2"));

    // The last one gone, Delete has nothing left to remove.
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command17"));
    // Species 0 is still in the table, but the user can no longer reach anything to delete, so the
    // button goes off.
    QVERIFY(f->ui->gridTexts(QStringLiteral("DataGrid4")).isEmpty());
    QVERIFY(!f->enabled(QStringLiteral("Command17")));
    QCOMPARE(f->caption(QStringLiteral("Adodc5")), QString());
}

void SpeciesTabTest::importDialog()
{
    // Cancels the dialog.
    f->prompter.answerOpenFile(QString());
    f->ui->click(QStringLiteral("Command7"));
    // The dialog itself is recorded as a prompt, so one means that no message followed it.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->ui->text(QStringLiteral("Text5")), QString());
    // The box only displays the path and cannot be typed into.
    QVERIFY(!f->enabled(QStringLiteral("Text5")));
    // An empty preview still has one data row of four empty cells, which reads "|||".
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"|||"});
}

void SpeciesTabTest::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Whether the refused file's path remains in the box; only the empty file leaves it there.
    QTest::addColumn<bool>("pathKept");
    // The ending is compared with its letter case, so .CSV is refused even though the header
    // inside is right.
    QTest::newRow("upper-case ending") << "fish.CSV" << QByteArray("Family,Genus,Species,Common name\n")
                                       << "Error file type .csv only try again|" << false;
    QTest::newRow("empty file") << "empty.csv" << QByteArray() << "No data in this file|" << true;
    QTest::newRow("names in lower case") << "lower.csv" << QByteArray("family,genus,species,common name\na,b,c,d\n")
                                         << "Error File Format|ERROR" << false;
    // A record may run on over a line end, so the header looks for its remaining two names on the
    // next line and meets the end of the file.
    QTest::newRow("file ends inside its header")
        << "cut.csv" << QByteArray("Family,Genus\n") << "Error File Format|ERROR" << false;
}

void SpeciesTabTest::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, pathKept);
    import(goodFile());
    // A good file is loaded first, so that the refused one has rows and enabled buttons it could
    // spoil.
    const QStringList rows = UiDriver::gridBody(preview());
    // Drops the first import's prompts, leaving only those of the refused file.
    f->prompter.clear();

    const QString path = files.write(name, content);
    import(path);
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{message});
    // The box is emptied even though the preview still shows the rows of the first file.
    QCOMPARE(f->ui->text(QStringLiteral("Text5")), pathKept ? path : QString());
    // The preview and the buttons stay as the first file left them.
    QCOMPARE(UiDriver::gridBody(preview()), rows);
    QVERIFY(f->enabled(QStringLiteral("Command12")));
}

void SpeciesTabTest::fileReadIntoThePreview()
{
    // With nothing read there is nothing to save, delete or clear, so all three buttons start off.
    QVERIFY(!f->enabled(QStringLiteral("Command12")));
    QVERIFY(!f->enabled(QStringLiteral("Command9")));
    QVERIFY(!f->enabled(QStringLiteral("Command1")));
    const QString path = goodFile();
    import(path);
    QVERIFY(f->prompter.messages().isEmpty());
    QCOMPARE(f->ui->text(QStringLiteral("Text5")), path);
    // The header row takes its names from the first record of the file.
    QCOMPARE(preview()->textMatrix(0, 3), QStringLiteral("Common name"));
    QCOMPARE(preview()->colWidth(1), 2000);
    // A record broken over two lines is one record; 007 shows as 7 unquoted.
    QCOMPARE(UiDriver::gridBody(preview()),
             (QStringList{"Scombridae|Thunnus|albacares|Yellowfin tuna", "Carangidae|Caranx|ignobilis|7",
                          "Lutjanidae, snappers|Lutjanus|johnii|007"}));
    for (const char* button : {"Command12", "Command9", "Command1"})
        QVERIFY(f->enabled(QString::fromLatin1(button)));
    // Nothing is stored until SAVE.
    QCOMPARE(species().size(), 3);

    // A second file replaces the rows.
    import(files.write(QStringLiteral("second.csv"), "x,Genus,y,z\nA,B,c,d\n"));
    // The header x,Genus,y,z is accepted here, while refusedFiles has one in lower case turned
    // away. The unfamiliar names around Genus do not matter.
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"A|B|c|d"});

    // A file that cannot be opened is named, and the preview stays.
    const QString missing = files.write(QStringLiteral("gone.csv"), "");
    // Writing a file and deleting it gives a path that has the right ending, and so passes the
    // check of the file type, but cannot be opened.
    QFile::remove(missing);
    import(missing);
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    QVERIFY(f->prompter.messages().last().contains(missing));
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"A|B|c|d"});
}

void SpeciesTabTest::shortLastRecordKeepsTheRowsBefore()
{
    import(files.write(QStringLiteral("short.csv"), "Family,Genus,Species,Common name\nA,B,c,d\nE,F,g,h\nI,J\n"));
    // The two complete records stay in the preview; only the broken one is dropped.
    QCOMPARE(UiDriver::gridBody(preview()), (QStringList{"A|B|c|d", "E|F|g|h"}));
    // The Open dialog and the error.
    QCOMPARE(f->prompter.prompts().size(), 2);
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    QVERIFY2(f->prompter.messages().last().startsWith(
                 QStringLiteral("The file ends inside record 4, line 4, after 2 of its 4 fields.")),
             qPrintable(f->prompter.messages().last()));
    QCOMPARE(species().size(), 3);
}

void SpeciesTabTest::fileHoldingOnlyItsHeader()
{
    import(files.write(QStringLiteral("header.csv"), "Family,Genus,Species,Common name\r\n"));
    // A header without records is not an error, unlike a file with no content at all.
    QVERIFY(f->prompter.messages().isEmpty());
    // The preview falls back to its single blank row, and the buttons stay off because nothing was
    // read that could be saved.
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"|||"});
    QCOMPARE(preview()->textMatrix(0, 0), QStringLiteral("Family"));
    QVERIFY(!f->enabled(QStringLiteral("Command12")));
    QVERIFY(!f->enabled(QStringLiteral("Command1")));
}

void SpeciesTabTest::choosingTheSameFileReadsItAgain()
{
    // Found empty, the path stays in the box; filled and chosen again, it is read.
    const QString path = files.write(QStringLiteral("later.csv"), QByteArray());
    import(path);
    // The path now in the box is the one chosen next, so a reading triggered only by a changed
    // path would miss the new content.
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"No data in this file|"});
    files.write(QStringLiteral("later.csv"), "Family,Genus,Species,Common name\nA,B,c,d\n");
    import(path);
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"A|B|c|d"});

    // Changed after it was read, it is read again.
    files.write(QStringLiteral("later.csv"), "Family,Genus,Species,Common name\nE,F,g,h\n");
    import(path);
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"E|F|g|h"});
    // Still the one message from the empty file: neither of the later readings complained.
    QCOMPARE(f->prompter.messages().size(), 1);
}

void SpeciesTabTest::rowMarkAndDelete()
{
    import(goodFile());
    platform::FlexGrid* grid = preview();
    // A click on one cell marks its whole row, which is why the loop looks at all four columns.
    clickCell(grid, 2, 1);
    for (int col = 0; col < 4; ++col) {
        QCOMPARE(grid->cellBackColor(2, col), QColor(192, 192, 192));
        QCOMPARE(grid->cellForeColor(2, col), QColor(0, 0, 255));
        QVERIFY(grid->cellFontBold(2, col));
    }
    clickCell(grid, 3, 0);
    // The row that loses the mark gets its plain background back and is no longer bold, but its
    // text stays blue.
    QCOMPARE(grid->cellBackColor(2, 0), QApplication::palette().color(QPalette::HighlightedText));
    QCOMPARE(grid->cellForeColor(2, 0), QColor(0, 0, 255));
    QVERIFY(!grid->cellFontBold(2, 0));
    QVERIFY(grid->cellFontBold(3, 0));

    // Removes the marked row 3, the one clicked last.
    f->ui->click(QStringLiteral("Command9"));
    QCOMPARE(UiDriver::gridBody(grid),
             (QStringList{"Scombridae|Thunnus|albacares|Yellowfin tuna", "Carangidae|Caranx|ignobilis|7"}));
    // After a removal the row to delete next is marked by another click. Taking row 1 moves the
    // Carangidae record up into its place.
    clickCell(grid, 1, 0);
    f->ui->click(QStringLiteral("Command9"));
    QCOMPARE(UiDriver::gridBody(grid), QStringList{"Carangidae|Caranx|ignobilis|7"});
    // The last row stays.
    clickCell(grid, 1, 0);
    // One data row has to remain, so this click changes nothing. The button stays on and no
    // message explains it.
    f->ui->click(QStringLiteral("Command9"));
    QCOMPARE(UiDriver::gridBody(grid), QStringList{"Carangidae|Caranx|ignobilis|7"});
    QVERIFY(f->enabled(QStringLiteral("Command9")));

    // A row without a family is not removed.
    import(files.write(QStringLiteral("nofamily.csv"), "Family,Genus,Species,Common name\n,B,c,d\nE,F,g,h\n"));
    // What decides is the empty family cell in column 0, not the clicked cell, which holds text.
    clickCell(grid, 1, 2);
    f->ui->click(QStringLiteral("Command9"));
    QCOMPARE(UiDriver::gridBody(grid), (QStringList{"|B|c|d", "E|F|g|h"}));
    QVERIFY(f->prompter.messages().isEmpty());
}

void SpeciesTabTest::saveStoresOnlyNewSpecies()
{
    // The first record is stored already in other letter case, the last repeats
    // the second.
    import(files.write(QStringLiteral("save.csv"),
                       "Family,Genus,Species,Common name\n"
                       "SCOMBRIDAE,thunnus,Albacares,Yellowfin\n"
                       "Carangidae,Caranx,ignobilis,007\n"
                       ",,,\n"
                       "Lutjanidae,Lutjanus,johnii,\"007\"\n"
                       "carangidae,CARANX,ignobilis,again\n"));
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command12"));
    // The question counts every row of the preview, including the blank one and the repeats; only
    // two of the five are stored.
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to insert '5' data"));
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("CONFIRM"));
    QVERIFY(f->prompter.messages().isEmpty());
    // Row 1 matches species 1, row 3 is blank, and row 5 repeats row 2, so repeats within the file
    // are found too. Skipped rows use up no numbers: Caranx gets 3 and Lutjanus 4. The unquoted
    // 007 is stored as 7, as the preview showed it.
    QCOMPARE(species(),
             (QStringList{"0|None|None|none|", "1|Scombridae|Thunnus|albacares|Yellowfin",
                          "2|Carangidae|Selar|crumenophthalmus|Bigeye scad", "3|Carangidae|Caranx|ignobilis|7",
                          "4|Lutjanidae|Lutjanus|johnii|007"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")).size(), 4);
    // A completed save returns the tab to its state before the import: blank preview, no path,
    // buttons off.
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"|||"});
    QCOMPARE(f->ui->text(QStringLiteral("Text5")), QString());
    for (const char* button : {"Command12", "Command9", "Command1"})
        QVERIFY(!f->enabled(QString::fromLatin1(button)));
}

void SpeciesTabTest::saveAnsweredNoEmptiesThePreview()
{
    import(goodFile());
    f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command12"));
    // Three records, although the file spreads them over four lines.
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to insert '3' data"));
    QCOMPARE(species().size(), 3);
    // No throws the preview away, so the file has to be chosen again to save it after all.
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"|||"});
    QVERIFY(!f->enabled(QStringLiteral("Command12")));
    QVERIFY(!f->enabled(QStringLiteral("Command9")));
    // The clear button stays on after No, whereas a completed save switches it off with the
    // others.
    QVERIFY(f->enabled(QStringLiteral("Command1")));
}

void SpeciesTabTest::saveAfterClearStoresNothing()
{
    import(goodFile());
    // Clears the rows but keeps the header names.
    f->ui->click(QStringLiteral("Command1"));
    QCOMPARE(UiDriver::gridBody(preview()), QStringList{"|||"});
    QCOMPARE(preview()->textMatrix(0, 0), QStringLiteral("Family"));
    QVERIFY(!f->enabled(QStringLiteral("Command12")));
    // A click on the blank row switches the save button on again, so a save with nothing in the
    // preview can be reached.
    clickCell(preview(), 1, 0);
    QVERIFY(f->enabled(QStringLiteral("Command12")));
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command12"));
    // The one row counted is the blank one that an empty preview always keeps; it is skipped when
    // saving.
    QCOMPARE(f->prompter.prompts().last().text, QStringLiteral("Are you sure to insert '1' data"));
    QCOMPARE(species().size(), 3);
}

void SpeciesTabTest::saveStopsPastTheLargestNumber()
{
    // Leaves exactly one free number, 32767. The first row takes it, the second would need 32768
    // and stops the save, and the third is not reached.
    f->database.exec(QStringLiteral("update fish set fishno = 32766 where fishno = 2"));
    import(files.write(QStringLiteral("full.csv"),
                       "Family,Genus,Species,Common name\nA,B,first,\nA,B,second,\nA,B,third,\n"));
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command12"));
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    // The message counts preview rows from 1 without the header.
    QVERIFY2(f->prompter.messages().last().startsWith(QStringLiteral("Row 2 of the preview (species \"A B second\")")),
             qPrintable(f->prompter.messages().last()));
    // The row stored before the stop remains; the save is not undone as a whole.
    QCOMPARE(f->database.value(QStringLiteral("select fishname from fish where fishno = 32767")), QVariant("first"));
    QCOMPARE(species().size(), 4);
    // The list shows what was stored; the preview keeps the rows for the row named.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")).size(), 3);
    QCOMPARE(UiDriver::gridBody(preview()).size(), 3);
}

void SpeciesTabTest::saveIntoAReadOnlyDatabaseSaysSo()
{
    // A program of its own, whose window first opens the file read-only.
    closeChecked(f);
    // Neither seeded nor opened yet: the fish table is empty, and the window must not open before
    // the file is made read-only.
    f = std::make_unique<ReferenceFixture>();
    const QString folder = QFileInfo(f->database.path()).absolutePath();
    const QString path = folder + QStringLiteral("/species.csv");
    // Written beside the database and not through files, so the import needs only the folder
    // handed to the inner block.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Family,Genus,Species,Common name\nA,B,first,\nA,B,second,\n");
    file.close();
    // On Unix these mode bits do not hold back root, who can write all the same.
    QVERIFY(QFile::setPermissions(f->database.path(), QFile::ReadOwner | QFile::ReadGroup));
    {
        // Lives until the end of the block, so the window is opened, used and closed while it
        // exists, and the permissions are changed back only afterwards.
        AsOtherUser other(folder);
        f->open();
        showTab(*f, 1);
        import(path);
        f->prompter.answerYes();
        f->ui->click(QStringLiteral("Command12"));
        f->close();
    }
    // Makes the database writable for its owner again before the last query and the cleanup.
    QFile::setPermissions(f->database.path(), QFile::ReadOwner | QFile::WriteOwner);
    const auto& said = f->prompter.prompts().last();
    QCOMPARE(said.title, QStringLiteral("ERROR"));
    // The message names the file, the row and the species. Only its beginning is compared; the
    // text after the blank line is left open.
    QVERIFY2(said.text.startsWith(QStringLiteral("The database file \"%1\" cannot be written: check the permissions "
                                                 "of the file and its folder. The save stopped at row 1 of the preview "
                                                 "(species \"A B first\"): nothing of it was stored.\n\n")
                                      .arg(f->database.path())),
             qPrintable(said.text));
    // No species at all is stored, not even the first row.
    QCOMPARE(f->database.value(QStringLiteral("select count(*) from fish")).toInt(), 0);
}

namespace {

// The memory this process holds now, in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second number in statm counts resident pages, so 5000 pages of 4096 bytes make
    // 20,480,000 bytes.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

void SpeciesTabTest::aFileOfCommasTakesLittleRoomInThePreview()
{
    // Each comma, and the line end after the last, ends an empty field: a
    // million records of four empty fields.
    const QByteArray commas(4 * 1024 * 1024 - 1, ',');
    const QString path =
        files.write(QStringLiteral("commas.csv"),
                    "Family,Genus,Species,Common name\n" + commas + "\nScombridae,Thunnus,obesus,Bigeye\n");
    // Measured once the content is built and written, so the growth is that of the import and not
    // of the test's own text.
    const qint64 before = residentBytes();
    import(path);
    const qint64 grown = residentBytes() - before;
    // The header, 1,048,576 empty records and the one species after them.
    QCOMPARE(preview()->rows(), 1 + 1024 * 1024 + 1);
    QCOMPARE(preview()->textMatrix(1024 * 1024, 3), QString());
    // The species landing in its proper column shows that the count of fields has not slipped over
    // the million records before it.
    QCOMPARE(preview()->textMatrix(1024 * 1024 + 1, 2), QStringLiteral("obesus"));
    // The limit is about 42 million bytes, some 40 for each row of four empty cells. The shift by
    // 20 turns bytes into megabytes for the message.
    QVERIFY2(grown < 10 * commas.size(), qPrintable(QStringLiteral("%1 MB for a file of 4 MB").arg(grown >> 20)));
}

void SpeciesTabTest::tenThousandSpecies()
{
    QByteArray content = "Family,Genus,Species,Common name\r\n";
    // Families and genera repeat, but the species name holds i and is unique, so no record is a
    // repeat and all 10,000 must be stored. For i = 701 the record is Family1, Genus1, species701.
    for (int i = 0; i < 10000; ++i)
        content += "Family" + QByteArray::number(i % 50) + ",Genus" + QByteArray::number(i % 700) + ",species" +
            QByteArray::number(i) + ",\"Common " + QByteArray::number(i) + "\"\r\n";
    const QString path = files.write(QStringLiteral("many.csv"), content);
    QElapsedTimer timer;
    timer.start();
    import(path);
    // restart() returns the time so far and begins again, so the save is timed apart from the
    // reading.
    const qint64 read = timer.restart();
    // 10,000 records and the header.
    QCOMPARE(preview()->rows(), 10001);
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command12"));
    const qint64 saved = timer.elapsed();
    QVERIFY(f->prompter.messages().isEmpty());
    // The three seeded species are included. Their numbers start at 0, so the highest number, 2 +
    // 10,000, is one less than the count.
    QCOMPARE(f->database.value(QStringLiteral("select count(*) from fish")).toInt(), 10003);
    QCOMPARE(f->database.value(QStringLiteral("select max(fishno) from fish")).toInt(), 10002);
    qInfo("10,000 species: read into the preview in %lld ms, saved in %lld ms", read, saved);
    // The limit covers reading and saving together, so a step whose cost grows with the number of
    // species already stored would show up here.
    QVERIFY2(read + saved < 3000, qPrintable(QStringLiteral("%1 ms").arg(read + saved)));
}

// Provides main() with the application object that the widgets and the palette lookup need.
QTEST_MAIN(SpeciesTabTest)
#include "tst_fish_tab.moc"
