/*
 * Drives the length frequency window through its widgets and compares what a user would see: grid
 * rows, labels, focus, prompts, and which controls are enabled or hidden. Each test gets a new
 * fixture from init(), opens the window, and then picks, types, clicks or presses Enter through
 * the fixture and its UiDriver. An entry runs from species, weight and lower limit through
 * Command4, then Text4 with Enter for the classes, Command1 to finish and Command3 to clear.
 * Table-driven tests take their rows from the method with the same name plus _data. Problems
 * gathered by the prompter fail the test in cleanup().
 */
#include <QGroupBox>
#include <QTabWidget>

#include "length_fixture.h"

namespace {

// The stored interval decides the path a test takes: picking a species that has one fills and
// disables Text3, while a species with 0 leaves Text3 enabled for typing.
const QString decapterus = QStringLiteral("Decapterus maruadsi"); // interval 5
const QString nemipterus = QStringLiteral("Nemipterus hexodon"); // interval 2.5
const QString rastrelliger = QStringLiteral("Rastrelliger kanagurta"); // interval 0

// Marks one row during an entry: the pending first class right after the start, and from then on
// the class stored last.
const QColor lightBlue(0xB0, 0xD5, 0xE6);

} // namespace

// The length frequency window up to SAVE: its layout, the preview, START
// INPUT>> with its checks, one Enter per class, and the lock during an entry.
class LengthEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowAsItOpens();
    void speciesListIsTheOperationsComposition();
    void preview_data();
    void preview();
    void speciesWithoutIntervalKeepsThePreview();
    void firstClass_data();
    void firstClass();
    void enterStoresTheClassAndMovesOn();
    void enterRefusesWhatIsNoNumber();
    void entryGoesOnPastThePreview();
    void startChecks_data();
    void startChecks();
    void noOperationShownRefusesTheStart();
    void entryLocksWhatItRestsOn_data();
    void entryLocksWhatItRestsOn();
    void clearEndsTheEntry();

private:
    // Asks the grid's model for the colour rather than looking at painted pixels, so the result
    // doesn't depend on what is scrolled into view. Row 0 is the header; data rows start at 1.
    QColor background(int row, int col = 0) const
    {
        return fixture_->grid()->model()->index(row, col).data(Qt::BackgroundRole).value<QColor>();
    }

    // Replaced by init() before each test function and each data row, so grid contents, prompts
    // and database rows don't carry over from one to the next.
    std::unique_ptr<LengthFixture> fixture_;
};

void LengthEntryTest::init()
{
    // The tests type and expect a point for decimals and a comma for groups, as in "2.5" and
    // "1,000". Fixing the default locale before the fixture exists keeps the machine's own
    // settings from changing how these are read or shown.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fixture_ = std::make_unique<LengthFixture>();
}

void LengthEntryTest::cleanup()
{
    // The problems are copied out first because they belong to the fixture, which goes next. The
    // check comes last because a failing QVERIFY2 returns at once, and would otherwise skip the
    // reset.
    const QStringList problems = fixture_->prompter().problems();
    fixture_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void LengthEntryTest::windowAsItOpens()
{
    // With 0 no operation is handed over, so the species list and Label5 start out empty; open(1)
    // in other tests shows operation 1 from the beginning.
    Form4* window = fixture_->open(0);
    UiDriver& ui = *fixture_->ui;
    QCOMPARE(window->windowTitle(), QStringLiteral("Length Frequency"));
    // Sizes and positions are given in twips and pass through the platform conversion, so the
    // expectations hold no pixel numbers of their own.
    QCOMPARE(window->size(), platform::twipsSize(15240, 9300));
    auto* tab = ui.find<QTabWidget>(QStringLiteral("SSTab2"));
    QCOMPARE(tab->tabText(0), QStringLiteral("Length Frequency"));
    QCOMPARE(tab->geometry(), platform::twipsRect(4560, 120, 10575, 8895));
    QCOMPARE(ui.find<QTabWidget>(QStringLiteral("SSTab1"))->tabText(0), QStringLiteral("Fishing Operation"));
    // The toolbar button is disabled while the window is open; the end of this test checks that
    // unloading the window enables it again.
    QVERIFY(!fixture_->base.mainWindow->toolbarButton(4)->isEnabled());

    platform::FlexGrid* grid = fixture_->grid();
    QCOMPARE(grid->geometry(), platform::twipsRect(480, 360, 5895, 8415));
    // A header and one blank row are the grid's resting state, to which it also returns after
    // CLEAR. row() joins the four cells with bars, so a blank row reads "|||".
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->cols(), 4);
    QCOMPARE(fixture_->row(0), QStringLiteral("Lower|Upper|Mid-Length|Frequency"));
    QCOMPARE(fixture_->row(1), QStringLiteral("|||"));
    for (int col = 0; col < 4; ++col) {
        // The extra parentheses keep the commas inside the braces from being taken as further
        // arguments of the macro.
        QCOMPARE(grid->colWidth(col), (QList<int>{1200, 1200, 1500, 1500}.at(col)));
        // The mask drops the vertical part of the alignment, so the comparison is about horizontal
        // centring alone.
        for (int row = 0; row < 2; ++row)
            QCOMPARE(grid->model()->index(row, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                         Qt::AlignHorizontal_Mask,
                     Qt::AlignHCenter);
    }
    QCOMPARE(background(0), QColor(0xC0, 0xC0, 0x00));

    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->count(), 0);
    for (const char* box : {"Text3", "Text1", "Text2", "Text4"}) {
        QVERIFY(ui.text(QString::fromLatin1(box)).isEmpty());
        QVERIFY(ui.box(QString::fromLatin1(box))->isEnabled());
    }
    QCOMPARE(ui.find<QPushButton>(QStringLiteral("Command4"))->text(), QStringLiteral("START INPUT>>"));
    QVERIFY(fixture_->widget("Command4")->isEnabled());
    QVERIFY(fixture_->widget("Frame1")->isHidden());
    // A single space, not an empty text: the label differs here from its state after CLEAR or a
    // new search criterion, where it is empty.
    QCOMPARE(fixture_->label9(), QStringLiteral(" "));
    QCOMPARE(ui.find<QPushButton>(QStringLiteral("Command1"))->text(), QStringLiteral("FINISH"));
    QVERIFY(!fixture_->widget("Command1")->isEnabled());
    QCOMPARE(ui.find<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("SAVE"));
    QCOMPARE(ui.find<QPushButton>(QStringLiteral("Command3"))->text(), QStringLiteral("CLEAR"));
    // isHidden() tells whether the button itself was hidden. Checking isVisible() instead would
    // also react to a parent that isn't on screen.
    QVERIFY(fixture_->widget("Command2")->isHidden());
    QVERIFY(fixture_->widget("Command3")->isHidden());
    QVERIFY(ui.find<QLabel>(QStringLiteral("Label5"))->text().isEmpty());

    window->unload();
    QVERIFY(fixture_->base.mainWindow->toolbarButton(4)->isEnabled());
}

void LengthEntryTest::speciesListIsTheOperationsComposition()
{
    fixture_->open(1);
    QCOMPARE(fixture_->ui->find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("1"));
    // Decapterus stands in two groups of the operation, and is listed once.
    QCOMPARE(fixture_->ui->list(QStringLiteral("DataCombo1"))->entryTexts(),
             (QStringList{decapterus, nemipterus, rastrelliger}));
    // Filling the list chooses nothing. A species has to be picked before there is a stored
    // interval to preview or a start can succeed.
    QVERIFY(fixture_->ui->list(QStringLiteral("DataCombo1"))->text().isEmpty());
}

void LengthEntryTest::preview_data()
{
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("typed"); // the interval typed ("": the species' own)
    QTest::addColumn<QString>("interval"); // Text3 afterwards
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("last");

    QTest::newRow("stored 5") << decapterus << ""
                              << "5" << true << "0|5|2.5|"
                              << "5|10|7.5|"
                              << "235|240|237.5|";
    QTest::newRow("stored 2.5") << nemipterus << ""
                                << "2.5" << true << "0|2.5|1.25|"
                                << "2.5|5|3.75|"
                                << "117.5|120|118.75|";
    QTest::newRow("typed 2.5") << rastrelliger << "2.5"
                               << "2.5" << false << "0|2.5|1.25|"
                               << "2.5|5|3.75|"
                               << "117.5|120|118.75|";
    // The box keeps the comma as typed, while the grid shows plain digits: 1,000 is read as 1000,
    // and the last class ends at 48 * 1000 = 48000.
    QTest::newRow("typed 1,000") << rastrelliger << "1,000"
                                 << "1,000" << false << "0|1000|500|"
                                 << "1000|2000|1500|"
                                 << "47000|48000|47500|";
}

void LengthEntryTest::preview()
{
    QFETCH(QString, species);
    QFETCH(QString, typed);
    QFETCH(QString, interval);
    QFETCH(bool, locked);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, last);

    fixture_->open(1);
    UiDriver& ui = *fixture_->ui;
    // The species comes before the typed interval because picking one rewrites Text3: it puts in
    // the stored interval, or empties the box when there is none.
    ui.pick(QStringLiteral("DataCombo1"), species);
    if (!typed.isEmpty())
        ui.type(QStringLiteral("Text3"), typed);
    QCOMPARE(ui.text(QStringLiteral("Text3")), interval);
    QCOMPARE(ui.box(QStringLiteral("Text3"))->isEnabled(), !locked);
    // 51 rows are the header, 48 classes, a blank row and the TOTAL row. The frequency column
    // stays empty, as a preview holds no counts yet.
    QCOMPARE(fixture_->grid()->rows(), 51);
    QCOMPARE(fixture_->row(1), first);
    QCOMPARE(fixture_->row(2), second);
    QCOMPARE(fixture_->row(48), last);
    QCOMPARE(fixture_->row(49), QStringLiteral("|||"));
    QCOMPARE(fixture_->row(50), QStringLiteral("TOTAL|||"));
}

// Moving from a species with an interval to one without empties and unlocks Text3, but the 48
// classes drawn for the earlier species stay in the grid.
void LengthEntryTest::speciesWithoutIntervalKeepsThePreview()
{
    fixture_->open(1);
    UiDriver& ui = *fixture_->ui;
    ui.pick(QStringLiteral("DataCombo1"), decapterus);
    ui.pick(QStringLiteral("DataCombo1"), rastrelliger);
    QVERIFY(ui.text(QStringLiteral("Text3")).isEmpty());
    QVERIFY(ui.box(QStringLiteral("Text3"))->isEnabled());
    QCOMPARE(fixture_->grid()->rows(), 51);
    QCOMPARE(fixture_->row(48), QStringLiteral("235|240|237.5|"));

    // Choosing a species with the interval already shown still shows its preview.
    fixture_->ui->type(QStringLiteral("Text3"), QStringLiteral("5"));
    // Cutting the grid down by hand makes a new preview visible to the test. Without it the 51
    // rows of the earlier preview would satisfy the check even if the pick drew nothing.
    fixture_->grid()->setRows(2);
    ui.pick(QStringLiteral("DataCombo1"), decapterus);
    QCOMPARE(fixture_->grid()->rows(), 51);
}

// A class includes its lower bound and excludes its upper one, so with interval 5 a limit of 7
// starts at 5 - 10, but 10 starts at 10 - 15. An empty limit counts as 0, and 239.5 still falls
// into the 48th class.
void LengthEntryTest::firstClass_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("pending"); // row 1
    QTest::addColumn<QString>("label");

    QTest::newRow("inside a class") << "7"
                                    << "5|10|7.5|"
                                    << "5 - 10";
    QTest::newRow("on a bound") << "10"
                                << "10|15|12.5|"
                                << "10 - 15";
    QTest::newRow("empty") << ""
                           << "0|5|2.5|"
                           << "0 - 5";
    QTest::newRow("in the last class") << "239.5"
                                       << "235|240|237.5|"
                                       << "235 - 240";
}

void LengthEntryTest::firstClass()
{
    QFETCH(QString, lower);
    QFETCH(QString, pending);
    QFETCH(QString, label);

    fixture_->open(1);
    // No interval is passed, since decapterus brings its own 5. Cases with rastrelliger pass one
    // as the fourth argument.
    fixture_->start(decapterus, QStringLiteral("1.5"), lower);
    QVERIFY(fixture_->prompter().prompts().isEmpty());
    QVERIFY(!fixture_->widget("Frame1")->isHidden());
    QCOMPARE(fixture_->label9(), label);
    // Starting throws the preview away: header and pending class are all that is left, and the
    // grid grows again by one row per Enter.
    QCOMPARE(fixture_->grid()->rows(), 2);
    QCOMPARE(fixture_->row(1), pending);
    QCOMPARE(background(1), lightBlue);
    QCOMPARE(background(1, 3), lightBlue);
    QCOMPARE(fixture_->ui->focusName(), QStringLiteral("Text4"));
    for (const char* control : {"Command4", "Text1", "Text2"})
        QVERIFY2(!fixture_->widget(control)->isEnabled(), control);
    // FINISH stays disabled until a first class is stored, and SAVE stays hidden until FINISH has
    // been clicked.
    QVERIFY(!fixture_->widget("Command1")->isEnabled());
    QVERIFY(fixture_->widget("Command2")->isHidden());
}

// Enter writes the number into the pending row and appends the next class, whose lower bound is
// the upper bound just stored. After 12 for 5 to 10, the new row runs from 10 to 15 with midpoint
// 12.5 and no frequency.
void LengthEntryTest::enterStoresTheClassAndMovesOn()
{
    fixture_->open(1);
    fixture_->start(decapterus, QStringLiteral("1.5"), QStringLiteral("7"));
    fixture_->enter(QStringLiteral("12"));

    QCOMPARE(fixture_->grid()->rows(), 3);
    QCOMPARE(fixture_->row(1), QStringLiteral("5|10|7.5|12"));
    QCOMPARE(fixture_->row(2), QStringLiteral("10|15|12.5|"));
    // From the second class on the label has no spaces around the dash, unlike the "5 - 10" shown
    // by the start. The comparison is exact, so the two forms can't be swapped.
    QCOMPARE(fixture_->label9(), QStringLiteral("10-15"));
    // The current cell is the frequency just stored in row 1, column 3, not the pending row below
    // it.
    QCOMPARE(fixture_->grid()->row(), 1);
    QCOMPARE(fixture_->grid()->col(), 3);
    QVERIFY(fixture_->widget("Command1")->isEnabled());
    QVERIFY(fixture_->ui->text(QStringLiteral("Text4")).isEmpty());
    QCOMPARE(fixture_->ui->focusName(), QStringLiteral("Text4"));
    // The class just stored is marked; the new pending row is not.
    QCOMPARE(background(1), lightBlue);
    QCOMPARE(background(2), QColor(Qt::white));

    // Any number is a frequency: 0, negative, decimal, and digits in groups.
    for (const char* frequency : {"0", "-2", "2.5", "1,000"})
        fixture_->enter(QString::fromLatin1(frequency));
    // Row 1 already holds the 12, so these four numbers land in rows 2 to 5 and row 6 becomes the
    // pending one. The grouped 1,000 appears in the grid as 1000.
    QCOMPARE(fixture_->row(2), QStringLiteral("10|15|12.5|0"));
    QCOMPARE(fixture_->row(3), QStringLiteral("15|20|17.5|-2"));
    QCOMPARE(fixture_->row(4), QStringLiteral("20|25|22.5|2.5"));
    QCOMPARE(fixture_->row(5), QStringLiteral("25|30|27.5|1000"));
    QCOMPARE(fixture_->row(6), QStringLiteral("30|35|32.5|"));
    QCOMPARE(fixture_->label9(), QStringLiteral("30-35"));
    // The mark moves along with the entry: row 5 was stored last, and the rows marked before it
    // have gone back to white.
    QCOMPARE(background(5), lightBlue);
    for (int row : {1, 2, 3, 4, 6})
        QCOMPARE(background(row), QColor(Qt::white));

    // FINISH shows SAVE and CLEAR; the next class enables it again.
    fixture_->ui->click(QStringLiteral("Command1"));
    QVERIFY(!fixture_->widget("Command2")->isHidden());
    QVERIFY(!fixture_->widget("Command3")->isHidden());
    // FINISH disables itself when clicked, which makes it possible to see below that another
    // stored class turns it on again.
    QVERIFY(!fixture_->widget("Command1")->isEnabled());
    fixture_->enter(QStringLiteral("4"));
    QVERIFY(fixture_->widget("Command1")->isEnabled());
    // Going on after FINISH doesn't take SAVE away again; both buttons are then usable at once.
    QVERIFY(!fixture_->widget("Command2")->isHidden());
    QVERIFY(fixture_->prompter().prompts().isEmpty());
}

// A refused text must leave the entry where it was: same pending row, same label, FINISH still
// disabled. The box is emptied and keeps the focus, so the user can type again directly.
void LengthEntryTest::enterRefusesWhatIsNoNumber()
{
    fixture_->open(1);
    fixture_->start(decapterus, QStringLiteral("1.5"), QStringLiteral("7"));
    // Enter in an empty box does nothing.
    fixture_->enter(QString());
    // Checked before the bad text is entered, so that a prompt caused by the empty box can't be
    // mistaken for the one expected next.
    QVERIFY(fixture_->prompter().prompts().isEmpty());

    fixture_->enter(QStringLiteral("abc"));
    // Text and title come joined by a bar, so "ERROR" is the title of the message box.
    QCOMPARE(fixture_->prompter().messagesWithTitles(), QStringList{"Numeric Only|ERROR"});
    QVERIFY(fixture_->ui->text(QStringLiteral("Text4")).isEmpty());
    QCOMPARE(fixture_->ui->focusName(), QStringLiteral("Text4"));
    QCOMPARE(fixture_->grid()->rows(), 2);
    QCOMPARE(fixture_->row(1), QStringLiteral("5|10|7.5|"));
    QCOMPARE(fixture_->label9(), QStringLiteral("5 - 10"));
    QVERIFY(!fixture_->widget("Command1")->isEnabled());
}

// The 48 classes limit the preview and the lower limit at the start, not the entry itself. Sixty
// Enters have to keep adding classes past 120, the end of the preview at interval 2.5.
void LengthEntryTest::entryGoesOnPastThePreview()
{
    fixture_->open(1);
    fixture_->start(nemipterus, QStringLiteral("1.5"), QString());
    for (int i = 0; i < 60; ++i)
        fixture_->enter(QString::number(i));
    // Header, 60 stored classes and one pending row make 62. The loop counts from 0, so row 60
    // holds the frequency 59 and runs from 59 * 2.5 = 147.5 to 60 * 2.5 = 150.
    QCOMPARE(fixture_->grid()->rows(), 62);
    QCOMPARE(fixture_->row(60), QStringLiteral("147.5|150|148.75|59"));
    QCOMPARE(fixture_->row(61), QStringLiteral("150|152.5|151.25|"));
    QCOMPARE(fixture_->label9(), QStringLiteral("150-152.5"));
    // Samples from the beginning, the middle and both neighbours of the marked row stand in for
    // checking all of them.
    for (int row : {1, 30, 59, 61})
        QCOMPARE(background(row), QColor(Qt::white));
    QCOMPARE(background(60), lightBlue);
}

// Several rows break more than one rule at a time, which pins the order of the checks: the species
// comes first, and the weight before the interval. The lower limit must be below 48 times the
// interval, so its message changes with the interval typed.
void LengthEntryTest::startChecks_data()
{
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("interval"); // typed, for the species without one
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // "": not moved

    const QString weightMessage = QStringLiteral("Please input sampling weight in numeric");
    const QString intervalMessage = QStringLiteral("Please input class interval more than 0");
    QTest::newRow("no species, nothing valid") << ""
                                               << "0"
                                               << "abc"
                                               << "-1"
                                               << "Please select species"
                                               << "";
    QTest::newRow("weight empty") << rastrelliger << "5"
                                  << ""
                                  << "7" << weightMessage << "Text1";
    QTest::newRow("weight letters") << rastrelliger << "5"
                                    << "abc"
                                    << "7" << weightMessage << "Text1";
    // Here the interval is missing and the lower limit is negative as well, yet the message is
    // about the weight, which must be a number as a whole: "2kg" doesn't pass.
    QTest::newRow("weight before interval") << rastrelliger << ""
                                            << "2kg"
                                            << "-1" << weightMessage << "Text1";
    QTest::newRow("interval empty") << rastrelliger << ""
                                    << "1.5"
                                    << "7" << intervalMessage << "Text3";
    QTest::newRow("interval 0") << rastrelliger << "0"
                                << "1.5"
                                << "7" << intervalMessage << "Text3";
    QTest::newRow("interval below 0") << rastrelliger << "-5"
                                      << "1.5"
                                      << "7" << intervalMessage << "Text3";
    QTest::newRow("interval letters") << rastrelliger << "5cm"
                                      << "1.5"
                                      << "7" << intervalMessage << "Text3";
    QTest::newRow("lower limit -1") << rastrelliger << "5"
                                    << "1.5"
                                    << "-1"
                                    << "Please input lower limit from 0 to less than 240"
                                    << "Text2";
    // The limit itself is refused: 240 is where the last class ends, and a class doesn't include
    // its upper bound.
    QTest::newRow("lower limit 240") << rastrelliger << "5"
                                     << "1.5"
                                     << "240"
                                     << "Please input lower limit from 0 to less than 240"
                                     << "Text2";
    // At interval 2.5 the classes end at 48 * 2.5 = 120, so a limit that would be accepted at
    // interval 5 is refused here.
    QTest::newRow("lower limit at 2.5") << rastrelliger << "2.5"
                                        << "1.5"
                                        << "120"
                                        << "Please input lower limit from 0 to less than 120"
                                        << "Text2";
    QTest::newRow("lower limit at 1,000") << rastrelliger << "1,000"
                                          << "1.5"
                                          << "48000"
                                          << "Please input lower limit from 0 to less than 48000"
                                          << "Text2";
}

void LengthEntryTest::startChecks()
{
    QFETCH(QString, species);
    QFETCH(QString, interval);
    QFETCH(QString, weight);
    QFETCH(QString, lower);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    fixture_->open(1);
    // A stored sample would be asked about only once every check has passed.
    fixture_->base.database.exec(QStringLiteral("insert into length values (1, 1, 3)"));
    UiDriver& ui = *fixture_->ui;
    if (!species.isEmpty())
        ui.pick(QStringLiteral("DataCombo1"), species);
    ui.type(QStringLiteral("Text3"), interval);
    // Counted after the interval is typed, because a valid one has already filled the preview by
    // then. The refused start must leave that number of rows alone, whichever it is.
    const int rows = fixture_->grid()->rows();
    ui.type(QStringLiteral("Text1"), weight);
    ui.type(QStringLiteral("Text2"), lower);
    ui.click(QStringLiteral("Command4"));

    QCOMPARE(fixture_->prompter().messagesWithTitles(), QStringList{message + QStringLiteral("|ERROR")});
    // One prompt in total means that the first failed check ends the start: no second message, and
    // no question about the stored sample.
    QCOMPARE(fixture_->prompter().prompts().size(), 1);
    if (!focus.isEmpty())
        QCOMPARE(ui.focusName(), focus);
    QVERIFY(fixture_->widget("Frame1")->isHidden());
    QVERIFY(fixture_->widget("Command4")->isEnabled());
    // The locks belong to a running entry, so a refused start must not leave one behind; the user
    // has to be able to correct any of these boxes.
    for (const char* box : {"Text1", "Text2", "Text3", "DataCombo1"})
        QVERIFY2(fixture_->widget(box)->isEnabled(), box);
    QCOMPARE(ui.text(QStringLiteral("Text1")), weight);
    QCOMPARE(fixture_->grid()->rows(), rows);
    // The row inserted above is still the one and only sample, so the refused start neither wrote
    // nor removed anything.
    QCOMPARE(fixture_->lengthRows(), 1);
}

void LengthEntryTest::noOperationShownRefusesTheStart()
{
    fixture_->open(0);
    UiDriver& ui = *fixture_->ui;
    // The window was opened without an operation, so it takes a search to show one; this one finds
    // operation 1.
    fixture_->search(QStringLiteral("Sampling Port"), QStringLiteral("Rach Gia"));
    QCOMPARE(ui.find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("1"));
    ui.pick(QStringLiteral("DataCombo1"), decapterus);

    // A new criterion clears the operation shown; the species list keeps its species.
    fixture_->search(QStringLiteral("Vessel"), QString());
    QVERIFY(ui.find<QLabel>(QStringLiteral("Label5"))->text().isEmpty());
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->text(), decapterus);
    // The preview drawn by the pick goes together with the operation, although the chosen species
    // stays in the list box.
    QCOMPARE(fixture_->grid()->rows(), 2);
    QCOMPARE(fixture_->row(1), QStringLiteral("|||"));
    QVERIFY(fixture_->label9().isEmpty());
    // With a species chosen and a numeric weight, the single message expected below can be put
    // down to the missing operation.
    ui.type(QStringLiteral("Text1"), QStringLiteral("1.5"));
    ui.click(QStringLiteral("Command4"));
    QCOMPARE(fixture_->prompter().messagesWithTitles(), QStringList{"Please select fishing operation|ERROR"});
    QVERIFY(fixture_->widget("Frame1")->isHidden());
    // The search frame has to stay usable, as searching again is how the user gets an operation
    // back.
    QVERIFY(fixture_->widget("Frame3")->isEnabled());
}

// Crosses the two things that decide what is locked before the entry begins: an operation handed
// over disables the search frame, and a species with its own interval disables Text3.
void LengthEntryTest::entryLocksWhatItRestsOn_data()
{
    QTest::addColumn<qint16>("handedOver");
    QTest::addColumn<QString>("species");

    QTest::newRow("found, interval typed") << qint16(0) << rastrelliger;
    QTest::newRow("found, the species' interval") << qint16(0) << decapterus;
    QTest::newRow("handed over, interval typed") << qint16(1) << rastrelliger;
    QTest::newRow("handed over, the species' interval") << qint16(1) << decapterus;
}

void LengthEntryTest::entryLocksWhatItRestsOn()
{
    QFETCH(qint16, handedOver);
    QFETCH(QString, species);

    fixture_->open(handedOver);
    if (handedOver == 0)
        fixture_->search(QStringLiteral("Fishing Area"), QStringLiteral("Gulf of Thailand"));
    const bool searchUsable = handedOver == 0;
    // Compared before the start as well, to have a known state that CLEAR must bring back later.
    QCOMPARE(fixture_->widget("Frame3")->isEnabled(), searchUsable);

    const bool ownInterval = species == decapterus;
    // Text3 is already disabled for decapterus, so an interval is passed only for rastrelliger.
    fixture_->start(species, QStringLiteral("1.5"), QStringLiteral("7"), ownInterval ? QString() : "5");
    QVERIFY(!fixture_->widget("Frame1")->isHidden());
    for (const char* control : {"DataCombo1", "Text3", "Frame3"})
        QVERIFY2(!fixture_->widget(control)->isEnabled(), control);
    // The order is forced by the window: one stored class enables FINISH, and FINISH brings up the
    // CLEAR button clicked last.
    fixture_->enter(QStringLiteral("3"));
    fixture_->ui->click(QStringLiteral("Command1"));
    fixture_->ui->click(QStringLiteral("Command3"));

    // Each gets back the state it had: the hand-over lock and the species' own interval stay.
    QVERIFY(fixture_->widget("DataCombo1")->isEnabled());
    QCOMPARE(fixture_->widget("Text3")->isEnabled(), !ownInterval);
    QCOMPARE(fixture_->widget("Frame3")->isEnabled(), searchUsable);
    // CLEAR ends the entry but not the choice of operation, so another species of operation 1 can
    // follow without a new search.
    QCOMPARE(fixture_->ui->find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("1"));
}

// CLEAR brings back the resting grid, the empty boxes and the START button. It drops the classes
// entered so far without asking, as the empty list of prompts at the end shows.
void LengthEntryTest::clearEndsTheEntry()
{
    fixture_->open(1);
    fixture_->start(rastrelliger, QStringLiteral("1.5"), QStringLiteral("7"), QStringLiteral("5"));
    fixture_->enter(QStringLiteral("12"));
    fixture_->enter(QStringLiteral("3"));
    fixture_->ui->click(QStringLiteral("Command1"));
    // Typed without Enter, so it stays in the box and no third class is stored; the end of the
    // test looks for it again.
    fixture_->ui->type(QStringLiteral("Text4"), QStringLiteral("9"));
    fixture_->ui->click(QStringLiteral("Command3"));

    UiDriver& ui = *fixture_->ui;
    QCOMPARE(fixture_->grid()->rows(), 2);
    QCOMPARE(fixture_->row(1), QStringLiteral("|||"));
    QCOMPARE(background(1), QColor(Qt::white));
    for (const char* box : {"Text3", "Text1", "Text2"})
        QVERIFY(ui.text(QString::fromLatin1(box)).isEmpty());
    QVERIFY(ui.list(QStringLiteral("DataCombo1"))->text().isEmpty());
    // Only the choice is cleared. The list still offers the three species of the operation that is
    // shown.
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->count(), 3);
    QVERIFY(fixture_->label9().isEmpty());
    QVERIFY(fixture_->widget("Frame1")->isHidden());
    QVERIFY(fixture_->widget("Command4")->isEnabled());
    QVERIFY(fixture_->widget("Text1")->isEnabled());
    QVERIFY(fixture_->widget("Text2")->isEnabled());
    QVERIFY(fixture_->widget("Command2")->isHidden());
    QVERIFY(fixture_->widget("Command3")->isHidden());
    // Focus returns to the species list, the first thing to fill in for the next entry.
    QCOMPARE(ui.focusName(), QStringLiteral("DataCombo1"));
    // CLEAR leaves the frequency box as it was.
    QCOMPARE(ui.text(QStringLiteral("Text4")), QStringLiteral("9"));
    // Two classes were entered, but no sample is in the database: Enter and FINISH work on the
    // grid alone.
    QCOMPARE(fixture_->lengthRows(), 0);
    QVERIFY(fixture_->prompter().prompts().isEmpty());
}

// The widgets need the application object that this macro creates. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(LengthEntryTest)
#include "tst_length_entry.moc"
