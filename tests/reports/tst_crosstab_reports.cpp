/*
 * Checks two report windows, "length" and "gonad", that share one way of working: pick a species
 * and a year, click Command1, then read the crosstabs or export them. init only builds the
 * fixture, so each test opens the window it needs, and some open both in turn. After an open,
 * fixture_->ui and fixture_->window stand for the newly opened window, and the helpers look
 * widgets up through them at each call. Grids are compared as one string per row with '|' between
 * cells, where nothing between two bars is an empty cell.
 */
#include <QLabel>
#include <QPushButton>

#include "report_fixture.h"

// The length frequency and gonad maturity reports: lists, crosstabs, no-data
// paths and their exports.
class CrosstabReportsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsAsTheyOpen();
    void lengthCrosstabByMonth();
    void lengthWithoutDataKeepsItsHeaders();
    void searchNeedsSpeciesAndYear();
    void gonadCrosstabs();
    void gonadFemalesOnly();
    void gonadWithoutData();
    void exportsTitleTheLastSearch();
    void gonadExportBeforeAnySearch();

private:
    // Both windows have a Command1 and a Command2; the answer is for the one opened last.
    QAbstractButton* button(const char* name) const
    {
        return fixture_->ui->find<QAbstractButton>(QString::fromLatin1(name));
    }
    void search(const QString& species, const QString& year);

    std::unique_ptr<ReportFixture> fixture_;
};

namespace {

// This text stands twice in the species list of each window, so a name alone does not tell the two
// entries apart.
const QString lutjanus = QStringLiteral("Lutjanus argentimaculatus");

// Builds the month part of a header row, so months({10, 1, 4}) gives "October|January|April" in
// English. The order of the numbers is kept, not sorted.
QString months(std::initializer_list<int> numbers)
{
    QStringList names;
    for (int number : numbers)
        names << platform::monthName(number);
    return names.join(QLatin1Char('|'));
}

} // namespace

void CrosstabReportsTest::init()
{
    fixture_ = std::make_unique<ReportFixture>();
}

void CrosstabReportsTest::cleanup()
{
    closeChecked(fixture_);
}

// An empty string is passed for a choice that should be blank. Both lists are set on each call, so
// nothing picked earlier is left over.
void CrosstabReportsTest::search(const QString& species, const QString& year)
{
    fixture_->ui->pick(QStringLiteral("DataCombo1"), species);
    fixture_->ui->pick(QStringLiteral("DataCombo2"), year);
    fixture_->ui->click(QStringLiteral("Command1"));
}

void CrosstabReportsTest::windowsAsTheyOpen()
{
    fixture_->open("length");
    UiDriver& ui = *fixture_->ui;
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Length Frequency Report"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->entryTexts(),
             (QStringList{" alpha", " beta", "Epinephelus coioides", lutjanus, lutjanus}));
    QCOMPARE(ui.list(QStringLiteral("DataCombo2"))->entryTexts(), (QStringList{"2023", "2024"}));
    QCOMPARE(button("Command1")->text(), QStringLiteral("Search"));
    QCOMPARE(button("Command2")->text(), QStringLiteral("EXPORT"));
    QVERIFY(!button("Command2")->isEnabled());
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"|", "|"}));

    fixture_->open("gonad");
    // The driver is fetched again after the second open; the reference taken for the length window
    // must not be used for this one.
    UiDriver& gonad = *fixture_->ui;
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Gonad Matuarity Report"));
    QCOMPARE(gonad.list(QStringLiteral("DataCombo1"))->entryTexts(),
             (QStringList{lutjanus, "Epinephelus coioides", " alpha", " beta", lutjanus}));
    QCOMPARE(gonad.list(QStringLiteral("DataCombo2"))->entryTexts(), QStringList{"2024"});
    // Unlike the length window, this one offers export from the start; gonadExportBeforeAnySearch
    // covers what that writes.
    QVERIFY(button("Command2")->isEnabled());
    QCOMPARE(gonad.find<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("FEMALE"));
    QCOMPARE(gonad.find<QLabel>(QStringLiteral("Label7"))->text(), QStringLiteral("MALE"));
    QCOMPARE(gonad.find<QLabel>(QStringLiteral("Label9"))->text(), QStringLiteral("NONE IDENTIFY"));
    for (const char* grid : {"MSHFlexGrid1", "MSHFlexGrid2", "MSHFlexGrid3", "MSHFlexGrid4"})
        QCOMPARE(fixture_->ui->gridTexts(QString::fromLatin1(grid)), (QStringList{"|", "|"}));
}

void CrosstabReportsTest::lengthCrosstabByMonth()
{
    fixture_->open("length");
    search(lutjanus, QStringLiteral("2024"));
    // Months by their names, descending (October, January, April in English).
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"Lower|Upper|Mid Length|" + months({10, 1, 4}), "10|11|10.5||3|2", "11|12|11.5||5|",
                          "12|13|12.5|7||"}));
    QVERIFY(button("Command2")->isEnabled());
    platform::FlexGrid* grid = fixture_->grid();
    for (int c = 0; c < grid->cols(); ++c) {
        QCOMPARE(grid->colWidth(c), 1200);
        QCOMPARE(grid->model()->index(1, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

void CrosstabReportsTest::lengthWithoutDataKeepsItsHeaders()
{
    fixture_->open("length");
    search(lutjanus, QStringLiteral("2024"));
    // The first search put month columns in the grid. This one must take them away again, leaving
    // the three fixed headers over a blank row, and disable the export it had enabled.
    search(QStringLiteral("Epinephelus coioides"), QStringLiteral("2024"));
    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{"No data in this year|RESULT"});
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"Lower|Upper|Mid Length", "||"}));
    QVERIFY(!button("Command2")->isEnabled());
}

void CrosstabReportsTest::searchNeedsSpeciesAndYear()
{
    fixture_->open("length");
    search(lutjanus, QString());
    // The species must really be blanked here: had it stayed from the call before, it would meet
    // 2024, which has data, and the grid would fill.
    search(QString(), QStringLiteral("2024"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"|", "|"}));
    fixture_->open("gonad");
    search(QString(), QStringLiteral("2024"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"|", "|"}));
    // An incomplete choice is passed over silently; the "No data" message is kept for searches
    // that ran.
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

// The grids can be checked against each other. January's 2 females in the sex grid are the 1
// Immature and 1 Maturing of MSHFlexGrid2, while January's 1 under None has no row in MSHFlexGrid4
// because it is the stage-0 fish. Columns exist only for stages that occur, and the month rows do
// not come in the same order in each grid.
void CrosstabReportsTest::gonadCrosstabs()
{
    fixture_->open("gonad");
    search(lutjanus, QStringLiteral("2024"));
    // The juvenile counts under sex only; the stage-0 fish in no stage grid.
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"Month/SEX|Female|Juvenile|Male|None", platform::monthName(4) + "|1||1|1",
                          platform::monthName(1) + "|2|1|1|1"}));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid2")),
             (QStringList{"Month/Stage|1-Immature|2-Maturing", platform::monthName(1) + "|1|1",
                          platform::monthName(4) + "|1|"}));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid3")),
             (QStringList{"Month/Stage|1-Immature|3-Mature", platform::monthName(4) + "||1",
                          platform::monthName(1) + "|1|"}));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid4")),
             (QStringList{"Month/Stage|2-Maturing", platform::monthName(4) + "|1"}));
    platform::FlexGrid* sexes = fixture_->grid();
    QCOMPARE(sexes->colWidth(0), 2000);
    QCOMPARE(sexes->colWidth(1), 1350);
    QCOMPARE(sexes->colWidth(4), 1000);
    QCOMPARE(fixture_->grid("MSHFlexGrid2")->colWidth(2), 1200);
    QCOMPARE(sexes->model()->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(button("Command2")->isEnabled());
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

void CrosstabReportsTest::gonadFemalesOnly()
{
    fixture_->open("gonad");
    // Fills all four grids first, so that the blank male and unidentified grids below prove that
    // old results were cleared.
    search(lutjanus, QStringLiteral("2024"));
    search(QStringLiteral("Epinephelus coioides"), QStringLiteral("2024"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"Month/SEX|Female", platform::monthName(1) + "|2"}));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid2")),
             (QStringList{"Month/Stage|4-Ripe", platform::monthName(1) + "|2"}));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid3")), (QStringList{"|", "|"}));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid4")), (QStringList{"|", "|"}));
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

void CrosstabReportsTest::gonadWithoutData()
{
    fixture_->open("gonad");
    search(lutjanus, QStringLiteral("2024"));
    search(QStringLiteral(" alpha"), QStringLiteral("2024"));
    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{"No data in this year|RESULT"});
    // After a search without data the sex grid is blank with four columns, whereas the stage grids
    // go back to the two they opened with.
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"|||", "|||"}));
    for (const char* grid : {"MSHFlexGrid2", "MSHFlexGrid3", "MSHFlexGrid4"})
        QCOMPARE(fixture_->ui->gridTexts(QString::fromLatin1(grid)), (QStringList{"|", "|"}));
    QVERIFY(!button("Command2")->isEnabled());
}

void CrosstabReportsTest::exportsTitleTheLastSearch()
{
    // Has to come before open, because the species list is filled as the window opens and the new
    // name must be in it to be picked.
    fixture_->database.exec(QStringLiteral("update fish set genus = 'Lutjanus, big' where fishno = 1"));
    fixture_->open("length");
    search(QStringLiteral("Lutjanus, big argentimaculatus"), QStringLiteral("2024"));
    // These picks are not searched, so the title must still name the species and year that the
    // grid shows.
    fixture_->ui->pick(QStringLiteral("DataCombo1"), QStringLiteral(" beta"));
    fixture_->ui->pick(QStringLiteral("DataCombo2"), QStringLiteral("2023"));
    // The comma in the genus puts the whole species line in quotes, including the word Species.
    // Each cell is followed by a comma, the last one too, so the grid row "11|12|11.5||5|" becomes
    // "11,12,11.5,,5,,".
    QCOMPARE(fixture_->exportToFile(),
             "Length Frequency data In 2024\r\n\"Species Lutjanus, big argentimaculatus\"\r\n" +
                 ReportFixture::dateLine() + "Lower,Upper,Mid Length," + months({10, 1, 4}).replace('|', ',').toUtf8() +
                 ",\r\n10,11,10.5,,3,2,\r\n11,12,11.5,,5,,\r\n12,13,12.5,7,,,\r\n");

    fixture_->open("gonad");
    search(QStringLiteral("Lutjanus, big argentimaculatus"), QStringLiteral("2024"));
    // Only the sex grid is written; the three stage grids do not appear in the expected file.
    QCOMPARE(fixture_->exportToFile(QStringLiteral("gonad.csv")),
             "Length Frequency data In 2024\r\n\"Species Lutjanus, big argentimaculatus\"\r\n" +
                 ReportFixture::dateLine() + "Month/SEX,Female,Juvenile,Male,None,\r\n" +
                 platform::monthName(4).toUtf8() + ",1,,1,1,\r\n" + platform::monthName(1).toUtf8() + ",2,1,1,1,\r\n");
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

void CrosstabReportsTest::gonadExportBeforeAnySearch()
{
    fixture_->open("gonad");
    // With no search made, the year and species in the title are empty, and the opening grid of
    // two blank rows with two cells each gives ",," twice.
    QCOMPARE(fixture_->exportToFile(),
             "Length Frequency data In \r\nSpecies \r\n" + ReportFixture::dateLine() + ",,\r\n,,\r\n");
}

QTEST_MAIN(CrosstabReportsTest)
#include "tst_crosstab_reports.moc"
