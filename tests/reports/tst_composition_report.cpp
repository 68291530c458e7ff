/*
 * Drives the species composition window as a user would and compares its labels, lists, grid and
 * exported file with fixed texts. Each test gets a new ReportFixture opened on "report2" and
 * reaches the window through the shared fixture_. The steps build on one another: a Search enables
 * the options, an option fills its list, and a picked value fills the grid and enables Command2.
 * Tests that need other records change them with SQL before the step that has to notice the
 * change. Expected grid contents are one string per row, with the cells parted by '|'.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "report_fixture.h"

// The species composition report: its year, lists, species tables and export.
class CompositionReportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each row of a
    // _data slot, so no test or row continues from another's clicks.
    void init();
    void cleanup();
    void windowAsItOpens();
    void searchShowsTheYearTotal();
    // Qt Test finds the rows by name: a slot with the suffix _data feeds the slot of the same name
    // without it, so the two must be renamed together.
    void valueLists_data();
    void valueLists();
    void optionWithoutValuesSaysNoData();
    void valueShowsItsSpecies_data();
    void valueShowsItsSpecies();
    void valueWithoutRowsSaysNoData();
    void yearWithoutRecordsResets();
    void enterOnFishingAreaRunsSearch();
    void zeroTotalLeavesSharesEmpty();
    void exportLayouts();

private:
    QLabel* label(const char* name) const { return fixture_->ui->find<QLabel>(QString::fromLatin1(name)); }
    // Looks the widget up as QAbstractButton so that one helper serves both the Command push
    // buttons and the Option radio buttons.
    QAbstractButton* button(const char* name) const
    {
        return fixture_->ui->find<QAbstractButton>(QString::fromLatin1(name));
    }
    platform::DataCombo* list(const char* name) const { return fixture_->ui->list(QString::fromLatin1(name)); }
    void search(const QString& year);

    // Rebuilt for each test, so widget pointers taken from it must not be kept beyond the test
    // that fetched them.
    std::unique_ptr<ReportFixture> fixture_;
};

namespace {

const char* const options[] = {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7"};
// The same index does not mean that an option fills that list: Option4 fills DataCombo5 and
// Option5 fills DataCombo4. Loops may use both arrays together only for checks that hold for all
// seven.
const char* const listNames[] = {"DataCombo1", "DataCombo2", "DataCombo3", "DataCombo4",
                                 "DataCombo5", "DataCombo6", "DataCombo7"};
const QString header = QStringLiteral("Species|Composition(Kg.)|%Composition");

} // namespace

void CompositionReportTest::init()
{
    // Several tests update or delete records, and the others count on the original ones, so the
    // database has to start afresh here together with the window.
    fixture_ = std::make_unique<ReportFixture>();
    fixture_->open("report2");
}

void CompositionReportTest::cleanup()
{
    closeChecked(fixture_);
}

// Picking a year changes no results by itself; the click on Command1 does. Tests that need a year
// shown but not yet searched call pick directly instead.
void CompositionReportTest::search(const QString& year)
{
    fixture_->ui->pick(QStringLiteral("DataCombo8"), year);
    fixture_->ui->click(QStringLiteral("Command1"));
}

void CompositionReportTest::windowAsItOpens()
{
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Species Composition Report"));
    QCOMPARE(list("DataCombo8")->entryTexts(), (QStringList{"2023", "2024"}));
    QCOMPARE(label("Label1")->text(), QStringLiteral("Year"));
    QCOMPARE(label("Label3")->text(), QStringLiteral("Total catch of this year(kg.)"));
    QVERIFY(label("Label2")->text().isEmpty());
    QVERIFY(label("Label4")->text().isEmpty());
    QCOMPARE(button("Command1")->text(), QStringLiteral("Search"));
    // Export becomes available only after a value has put species in the grid.
    QVERIFY(!button("Command2")->isEnabled());
    // Screen order: each option with its list below it, gear before method.
    QList<QWidget*> controls;
    for (int i = 0; i < 7; ++i) {
        QVERIFY(!button(options[i])->isEnabled());
        QVERIFY(!button(options[i])->isChecked());
        QCOMPARE(list(listNames[i])->count(), 0);
        controls << button(options[i]) << list(listNames[i]);
    }
    // y() is relative to each widget's parent, so this gives the order on screen only as long as
    // the options and lists share one parent.
    std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList order;
    for (QWidget* control : controls) {
        // The cast gives null for a list, which then adds only its object name, while an option
        // adds name and caption, as in "Option1 By state". A swapped caption therefore fails as
        // well as a swapped position.
        auto* option = qobject_cast<QRadioButton*>(control);
        order << (option ? option->objectName() + QLatin1Char(' ') + option->text() : control->objectName());
    }
    QCOMPARE(order,
             (QStringList{"Option1 By state", "DataCombo1", "Option2 By sampling Port", "DataCombo2",
                          "Option3 By Fishing Vessel", "DataCombo3", "Option5 By Fishing Gear", "DataCombo4",
                          "Option4 By Fishing Method", "DataCombo5", "Option6 By Month", "DataCombo6",
                          "Option7 By Fishing Area", "DataCombo7"}));
    // "||" is one blank row of three empty cells, the state of the grid before any value is picked
    // and after a reset.
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{header, "||"}));

    // No year has been picked yet, so this Search must leave the status label empty.
    fixture_->ui->click(QStringLiteral("Command1"));
    QVERIFY(label("Label2")->text().isEmpty());
}

void CompositionReportTest::searchShowsTheYearTotal()
{
    search(QStringLiteral("2024"));
    QCOMPARE(label("Label4")->text(), QStringLiteral("10.00"));
    QCOMPARE(label("Label2")->text(), QStringLiteral("click option button to see data"));
    for (const char* option : options)
        QVERIFY(button(option)->isEnabled());
    // A finished search alone is not enough for export, since the grid is still blank.
    QVERIFY(!button("Command2")->isEnabled());

    // A second Search clears what the first year showed.
    fixture_->ui->click(QStringLiteral("Option1"));
    // Fills the grid and enables Command2 first; without this the checks after the second Search
    // would pass even if it cleared nothing.
    fixture_->ui->pick(QStringLiteral("DataCombo1"), QStringLiteral("Kien Giang"));
    QVERIFY(button("Command2")->isEnabled());
    search(QStringLiteral("2023"));
    QCOMPARE(label("Label4")->text(), QStringLiteral("9.00"));
    QVERIFY(!button("Option1")->isChecked());
    QCOMPARE(list("DataCombo1")->count(), 0);
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{header, "||"}));
    QVERIFY(!button("Command2")->isEnabled());
}

// The entries are compared in order. Months follow the calendar (1, 4, 10) and not their names,
// and take their text from platform::monthName so that the test does not depend on one language.
// Both "Port Same" entries are expected, so equal names must not be merged.
void CompositionReportTest::valueLists_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("state") << "Option1"
                           << "DataCombo1" << QStringList{"Kien Giang", "Đà Nẵng"};
    QTest::newRow("port") << "Option2"
                          << "DataCombo2" << QStringList{"Rach Gia", "Port Same", "Port Same"};
    QTest::newRow("vessel") << "Option3"
                            << "DataCombo3" << QStringList{"Thanh Dat 01", "Bien Xanh"};
    QTest::newRow("method") << "Option4"
                            << "DataCombo5"
                            << QStringList{"Gill net[Drift]", "Trawl[Pair trawl]", "Trawl[Single trawl]"};
    QTest::newRow("gear") << "Option5"
                          << "DataCombo4" << QStringList{"Gill net", "Trawl"};
    QTest::newRow("month") << "Option6"
                           << "DataCombo6"
                           << QStringList{platform::monthName(1), platform::monthName(4), platform::monthName(10)};
    QTest::newRow("area") << "Option7"
                          << "DataCombo7" << QStringList{"A1", "B2", "Z9"};
}

void CompositionReportTest::valueLists()
{
    QFETCH(QString, option);
    // This local hides the member function list(), which is why the lists below are fetched
    // through fixture_->ui->list().
    QFETCH(QString, list);
    QFETCH(QStringList, entries);
    search(QStringLiteral("2024"));
    // Another list filled first is emptied by this option.
    const QString other = option == QLatin1String("Option1") ? QStringLiteral("Option2") : QStringLiteral("Option1");
    // The other option always differs from the tested one: Option2 for the Option1 row, Option1
    // for the rest. Its list holds entries when the tested option is clicked, so the final loop
    // really checks the emptying.
    fixture_->ui->click(other);
    fixture_->ui->click(option);
    QCOMPARE(fixture_->ui->list(list)->entryTexts(), entries);
    QVERIFY(fixture_->ui->list(list)->isEnabled());
    // The list is filled but nothing is chosen in it; the user has to pick a value.
    QVERIFY(fixture_->ui->list(list)->text().isEmpty());
    for (const char* name : listNames)
        if (list != QLatin1String(name))
            QCOMPARE(fixture_->ui->list(QString::fromLatin1(name))->count(), 0);
}

// Here the message appears in the disabled list itself and no prompt is raised, unlike a picked
// value without rows, which does raise one. Operation 4 is the one behind 2023, so changing its
// method leaves Option4 with nothing to list for that year.
void CompositionReportTest::optionWithoutValuesSaysNoData()
{
    fixture_->database.exec(QStringLiteral("update fishoperation set fishing_method = 99 where optid = 4"));
    search(QStringLiteral("2023"));
    fixture_->ui->click(QStringLiteral("Option4"));
    QCOMPARE(list("DataCombo5")->text(), QStringLiteral("No data"));
    QVERIFY(!list("DataCombo5")->isEnabled());
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

void CompositionReportTest::valueShowsItsSpecies_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("rows");
    // 1.5 + 1.175 shows as 2.68, and its share is 2.68 * 100 / 10 (26.80, not 26.75).
    QTest::newRow("state") << "Option1"
                           << "DataCombo1"
                           << "Kien Giang"
                           << QStringList{" alpha|3.00|30.00", " beta|4.00|40.00",
                                          "Lutjanus argentimaculatus|2.68|26.80"};
    // The weight must be counted once, as 4.00 and 40.00; counting it for both stored vessels
    // would double it to 8.00.
    QTest::newRow("vessel stored twice") << "Option3"
                                         << "DataCombo3"
                                         << "Bien Xanh" << QStringList{" beta|4.00|40.00"};
    QTest::newRow("gear, other family same name") << "Option5"
                                                  << "DataCombo4"
                                                  << "Gill net" << QStringList{"Lutjanus argentimaculatus|0.33|3.30"};
    QTest::newRow("month") << "Option6"
                           << "DataCombo6" << platform::monthName(1)
                           << QStringList{" alpha|3.00|30.00", "Lutjanus argentimaculatus|2.68|26.80"};
}

void CompositionReportTest::valueShowsItsSpecies()
{
    QFETCH(QString, option);
    QFETCH(QString, list);
    QFETCH(QString, value);
    QFETCH(QStringList, rows);
    search(QStringLiteral("2024"));
    fixture_->ui->click(option);
    fixture_->ui->pick(list, value);
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), QStringList{header} + rows);
    QVERIFY(button("Command2")->isEnabled());
    platform::FlexGrid* grid = fixture_->grid();
    QCOMPARE(grid->colWidth(0), 3000);
    QCOMPARE(grid->colWidth(2), 2000);
    // Row 0 of the model is the header, so row 1 is the first species row, which is there even for
    // the values that have a single species.
    QCOMPARE(grid->model()->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(grid->model()->index(1, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

void CompositionReportTest::valueWithoutRowsSaysNoData()
{
    search(QStringLiteral("2024"));
    fixture_->ui->click(QStringLiteral("Option7"));
    // A1 has rows and raises no prompt, so the single prompt counted below comes from Z9.
    fixture_->ui->pick(QStringLiteral("DataCombo7"), QStringLiteral("A1"));
    fixture_->ui->pick(QStringLiteral("DataCombo7"), QStringLiteral("Z9"));
    QCOMPARE(fixture_->prompter.prompts().size(), 1);
    QCOMPARE(fixture_->prompter.prompts().first().text, QStringLiteral("No data"));
    QVERIFY(fixture_->prompter.prompts().first().title.isEmpty());
    QVERIFY(!button("Command2")->isEnabled());
    // A reset grid gives two strings, the header and "||". Three show that the failed pick did not
    // reset it, although export is disabled.
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")).size(), 3);
}

void CompositionReportTest::yearWithoutRecordsResets()
{
    search(QStringLiteral("2024"));
    fixture_->ui->click(QStringLiteral("Option1"));
    fixture_->ui->pick(QStringLiteral("DataCombo1"), QStringLiteral("Kien Giang"));
    // Deleted only after the window has opened, so its year list still offers 2023 and the Search
    // can be made.
    fixture_->database.exec(QStringLiteral("delete from group_composition where optid = 4"));
    search(QStringLiteral("2023"));
    QCOMPARE(label("Label2")->text(), QStringLiteral("No data in 2023"));
    // The total is still that of 2024: a Search without records changes the status label but
    // leaves Label4 alone.
    QCOMPARE(label("Label4")->text(), QStringLiteral("10.00"));
    for (int i = 0; i < 7; ++i) {
        QVERIFY(!button(options[i])->isEnabled());
        QVERIFY(!button(options[i])->isChecked());
        QVERIFY(!list(listNames[i])->isEnabled());
        QCOMPARE(list(listNames[i])->count(), 0);
    }
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{header, "||"}));
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

// Label4 tells whether a Search ran: 2023 is picked but not searched, so it stays at 10.00 until
// one does and then shows 9.00. Only Return on Option7 may cause that, not Return on another
// option or another key on Option7. The first Search is needed because the options start disabled,
// and a disabled button ignores keys.
void CompositionReportTest::enterOnFishingAreaRunsSearch()
{
    search(QStringLiteral("2024"));
    fixture_->ui->pick(QStringLiteral("DataCombo8"), QStringLiteral("2023"));
    QTest::keyClick(button("Option1"), Qt::Key_Return);
    QCOMPARE(label("Label4")->text(), QStringLiteral("10.00"));
    QTest::keyClick(button("Option7"), Qt::Key_A);
    QCOMPARE(label("Label4")->text(), QStringLiteral("10.00"));
    QTest::keyClick(button("Option7"), Qt::Key_Return);
    QCOMPARE(label("Label4")->text(), QStringLiteral("9.00"));
}

// The two records cancel out, -9 + 9 = 0, so there are rows to show but no total to divide by. The
// share cell must then be empty, while the weights still appear, the negative one included.
void CompositionReportTest::zeroTotalLeavesSharesEmpty()
{
    fixture_->database.exec(QStringLiteral("update group_composition set estotal = -9 where optid = 4 and spid = 1"));
    fixture_->database.exec(QStringLiteral("insert into group_composition values (4, 2, 1, 9, 9)"));
    search(QStringLiteral("2023"));
    QCOMPARE(label("Label4")->text(), QStringLiteral("0.00"));
    fixture_->ui->click(QStringLiteral("Option7"));
    fixture_->ui->pick(QStringLiteral("DataCombo7"), QStringLiteral("A1"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{header, "Epinephelus coioides|9.00|", "Lutjanus argentimaculatus|-9.00|"}));
}

void CompositionReportTest::exportLayouts()
{
    // The new name has a comma and quotes, so the export must put the field in quotes and double
    // the inner ones. It also moves the row: rows are ordered by name, and " sp" comes after "
    // beta" where " alpha" came before it.
    fixture_->database.exec(QStringLiteral("update fish set fishname = 'sp, \"big\"' where fishno = 3"));
    search(QStringLiteral("2024"));
    fixture_->ui->click(QStringLiteral("Option1"));
    fixture_->ui->pick(QStringLiteral("DataCombo1"), QStringLiteral("Kien Giang"));
    // The year is the one searched, not the one the list shows now.
    fixture_->ui->pick(QStringLiteral("DataCombo8"), QStringLiteral("2023"));
    QCOMPARE(fixture_->exportToFile(),
             "Species composition data In 2024\r\n" + ReportFixture::dateLine() +
                 "By state:Kien Giang\r\n"
                 "Species,Composition(Kg.),%Composition,\r\n"
                 " beta,4.00,40.00,\r\n"
                 "\" sp, \"\"big\"\"\",3.00,30.00,\r\n"
                 "Lutjanus argentimaculatus,2.68,26.80,\r\n");

    // A Search without records deselects the option; EXPORT stays as it was and
    // writes no option line.
    fixture_->database.exec(QStringLiteral("delete from group_composition where optid = 4"));
    // DataCombo8 still shows 2023 from the pick above, so this click searches that year.
    fixture_->ui->click(QStringLiteral("Command1"));
    QVERIFY(button("Command2")->isEnabled());
    // The title has moved on to 2023 although that year gave no records, and the blank grid row is
    // written as ",,,", one comma after each of its three cells.
    QCOMPARE(fixture_->exportToFile(),
             "Species composition data In 2023\r\n" + ReportFixture::dateLine() +
                 "Species,Composition(Kg.),%Composition,\r\n,,,\r\n");
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that the Q_OBJECT parts fail to link.
QTEST_MAIN(CompositionReportTest)
#include "tst_composition_report.moc"
