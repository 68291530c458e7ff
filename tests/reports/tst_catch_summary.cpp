/*
 * Opens the catch summary over the seeded operations and checks its labels, its grid, its export
 * file and its cleanup. The usual path is to open the window, pick a year, click Command1 for the
 * totals and the breakdown by state, then click an option for another breakdown or Command2 to
 * export. Breakdowns and exports query the database when clicked, so some tests change rows after
 * opening to reach a state the seed does not have. Each test function and data row gets its own
 * fixture, with its own database rows and export folder.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>

#include <sqlite3.h>

#include "platform/form.h"
#include "report_fixture.h"
#include "support/faults.h"

// The catch summary: its year, totals, seven breakdowns and export.
class CatchSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowAsItOpens();
    void searchShowsTheYearByState();
    void breakdowns_data();
    void breakdowns();
    void yearWithoutOperationsResets();
    void breakdownWithoutRowsShowsOneBlankRow();
    void figuresBelongToTheSearchedYear();
    void zeroTotalLeavesSharesEmpty();
    void exportLayouts_data();
    void exportLayouts();
    void exportWithoutRowsWritesAnEmptyFile();
    void exportCancelledOrRefused();
    void exportOntoAFullDiskKeepsTheOldFile();
    void windowOpenedAgainBeforeItsCopyIsDeleted();

private:
    QLabel* label(const char* name) const { return fixture_->ui->find<QLabel>(QString::fromLatin1(name)); }
    // Returns the common base class, so that it finds the push buttons and the radio options
    // alike.
    QAbstractButton* button(const char* name) const
    {
        return fixture_->ui->find<QAbstractButton>(QString::fromLatin1(name));
    }
    // Picking a year changes no figures by itself; the click on Command1 does. The window must be
    // open.
    void search(const QString& year);

    // Its constructor seeds the rows, but the window opens later, in the test, so that a test can
    // add rows before that.
    std::unique_ptr<ReportFixture> fixture_;
};

void CatchSummaryTest::init()
{
    fixture_ = std::make_unique<ReportFixture>();
}

void CatchSummaryTest::cleanup()
{
    closeChecked(fixture_);
}

void CatchSummaryTest::search(const QString& year)
{
    fixture_->ui->pick(QStringLiteral("DataCombo1"), year);
    fixture_->ui->click(QStringLiteral("Command1"));
}

void CatchSummaryTest::windowAsItOpens()
{
    fixture_->open("info");
    UiDriver& ui = *fixture_->ui;
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Number of record and estimate total catch"));
    // The years that have operations, in ascending order, with none chosen.
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->entryTexts(), (QStringList{"2022", "2023", "2024", "2025"}));
    QVERIFY(ui.list(QStringLiteral("DataCombo1"))->text().isEmpty());
    QCOMPARE(label("Label1")->text(), QStringLiteral("Year"));
    QCOMPARE(label("Label6")->text(), QStringLiteral("Total Record"));
    QCOMPARE(label("Label4")->text(), QStringLiteral("Total catch of this year (kg.)"));
    QCOMPARE(label("Label3")->text(), QStringLiteral("Number of Record and estimate Total catch by"));
    for (const char* empty : {"Label5", "Label7", "Label2"})
        QVERIFY(label(empty)->text().isEmpty());
    QVERIFY(button("Command1")->isEnabled());
    QCOMPARE(button("Command2")->text(), QStringLiteral("EXPORT"));
    QVERIFY(!button("Command2")->isEnabled());
    auto* frame = ui.find<QGroupBox>(QStringLiteral("Frame2"));
    QCOMPARE(frame->title(), QStringLiteral("Number of Record and estimate Total catch"));
    QVERIFY(!frame->isEnabled());

    // The options top to bottom, none selected.
    QList<QRadioButton*> options = frame->findChildren<QRadioButton*>();
    // Sorted by position, because findChildren does not return widgets in the order seen on
    // screen. The names do not follow that order: Option5 stands above Option4.
    std::sort(options.begin(), options.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList order;
    for (QRadioButton* option : options) {
        order << option->objectName() + QLatin1Char(' ') + option->text();
        QVERIFY(!option->isChecked());
    }
    QCOMPARE(
        order,
        (QStringList{"Option1 By State", "Option2 By Sampling Port", "Option3 By Vessel", "Option5 By Fishing Gear",
                     "Option4 By Fishing Method", "Option6 By Month", "Option7 By Fishing Area"}));
    // Caption row and one body row, both blank, with four columns each.
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), (QStringList{"|||", "|||"}));

    // Search without a year does nothing.
    ui.click(QStringLiteral("Command1"));
    QVERIFY(label("Label5")->text().isEmpty());
}

void CatchSummaryTest::searchShowsTheYearByState()
{
    fixture_->open("info");
    search(QStringLiteral("2024"));
    QCOMPARE(label("Label5")->text(), QStringLiteral("3"));
    // 100.1 + 200.2 + 1234567.5 for the three operations of 2024.
    QCOMPARE(label("Label7")->text(), QStringLiteral("1234867.8"));
    QVERIFY(qobject_cast<QRadioButton*>(button("Option1"))->isChecked());
    QVERIFY(fixture_->ui->find<QGroupBox>(QStringLiteral("Frame2"))->isEnabled());
    QVERIFY(button("Command2")->isEnabled());
    QCOMPARE(label("Label2")->text(), QStringLiteral("State"));
    // Kien Giang has operations 1 and 2: 100.1 + 200.2 = 300.3, which is 0.024 % of the total and
    // shown as 0.02. This caption row spells "Total catch" with a small c; the other breakdowns
    // have a capital C.
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"State|Number(Record)|Total catch(kg.)|%total catch", "Đà Nẵng|1|1234567.5|99.98",
                          "Kien Giang|2|300.3|0.02"}));
    platform::FlexGrid* grid = fixture_->grid();
    QCOMPARE(grid->colWidth(0), 3000);
    for (int c = 1; c < 4; ++c)
        QCOMPARE(grid->colWidth(c), 2000);
    const QAbstractItemModel* model = grid->model();
    // The first column is aligned left in the body; figures and captions are centred.
    QCOMPARE(model->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(model->index(1, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // Another option, then Search again: back to "By State" with the same figures.
    fixture_->ui->click(QStringLiteral("Option6"));
    fixture_->ui->click(QStringLiteral("Command1"));
    QCOMPARE(label("Label2")->text(), QStringLiteral("State"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")).size(), 3);
}

void CatchSummaryTest::breakdowns_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("cells");
    const QString rest = QStringLiteral("|Number(Record)|Total Catch(kg.)|%total catch");
    // Ports are grouped by name: the two called Port Same lie in different states but give one
    // row, 200.2 + 1234567.5 = 1234767.7.
    QTest::newRow("port") << "Option2"
                          << "Sampling Port"
                          << QStringList{"Sampling Port" + rest, "Port Same|2|1234767.7|99.99",
                                         "Rach Gia|1|100.1|0.01"};
    // Ghost is not a stored vessel, so operation 3 has no row here. Shares are still taken from
    // the whole year, so they do not add up to 100. Bien Xanh is stored twice in different letter
    // case, yet its operation is counted once.
    QTest::newRow("vessel") << "Option3"
                            << "Vessel Name"
                            << QStringList{"Vessel name" + rest, "Bien Xanh|1|200.2|0.02", "Thanh Dat 01|1|100.1|0.01"};
    // A method is named with its gear in front, and the rows come in the order of that name.
    QTest::newRow("method") << "Option4"
                            << "Fishing Method"
                            << QStringList{"Fishing gear and method" + rest, "Gill net[Drift]|1|1234567.5|99.98",
                                           "Trawl[Pair trawl]|1|100.1|0.01", "Trawl[Single trawl]|1|200.2|0.02"};
    QTest::newRow("gear") << "Option5"
                          << "Fishing Gear"
                          << QStringList{"Fishing Gear" + rest, "Gill net|1|1234567.5|99.98", "Trawl|2|300.3|0.02"};
    // Months follow the calendar, and months without operations are left out. The names come from
    // the platform helper, so the test does not depend on the language of the system.
    QTest::newRow("month") << "Option6"
                           << "Month"
                           << QStringList{"Month" + rest, platform::monthName(1) + "|1|100.1|0.01",
                                          platform::monthName(4) + "|1|200.2|0.02",
                                          platform::monthName(10) + "|1|1234567.5|99.98"};
    // Area Z9 is stored nowhere, so operation 3 is left out as in the vessel breakdown.
    QTest::newRow("area") << "Option7"
                          << "Fishing Area" << QStringList{"Area" + rest, "A1|1|100.1|0.01", "B2|1|200.2|0.02"};
}

void CatchSummaryTest::breakdowns()
{
    QFETCH(QString, option);
    QFETCH(QString, word);
    QFETCH(QStringList, cells);
    fixture_->open("info");
    search(QStringLiteral("2024"));
    fixture_->ui->click(option);
    QCOMPARE(label("Label2")->text(), word);
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")), cells);
    // The record count stays that of the year, even where the breakdown lists two of the three
    // operations.
    QCOMPARE(label("Label5")->text(), QStringLiteral("3"));
}

void CatchSummaryTest::yearWithoutOperationsResets()
{
    fixture_->open("info");
    search(QStringLiteral("2024"));
    // Leaves the state breakdown, so that the caption "State" checked at the end proves a reset.
    fixture_->ui->click(QStringLiteral("Option3"));
    // Operation 4 is the only one of 2023. The list of years was read when the window opened and
    // still offers 2023, which makes a search without result possible.
    fixture_->database.exec(QStringLiteral("delete from fishoperation where optid = 4"));
    search(QStringLiteral("2023"));
    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{"No data in this year!|RESULT"});
    for (const char* empty : {"Label5", "Label7", "Label2"})
        QVERIFY(label(empty)->text().isEmpty());
    QVERIFY(!button("Command2")->isEnabled());
    QVERIFY(!fixture_->ui->find<QGroupBox>(QStringLiteral("Frame2"))->isEnabled());
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"State|Number(Record)|Total catch(kg.)|%total catch", "|||"}));
    QCOMPARE(fixture_->grid()->colWidth(0), 3000);
}

void CatchSummaryTest::breakdownWithoutRowsShowsOneBlankRow()
{
    fixture_->open("info");
    // Areas are looked up when the option is clicked, so deleting them after opening is early
    // enough. Without them no operation of 2024 has a row in this breakdown.
    fixture_->database.exec(QStringLiteral("delete from fishing_area"));
    search(QStringLiteral("2024"));
    fixture_->ui->click(QStringLiteral("Option7"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"Area|Number(Record)|Total Catch(kg.)|%total catch", "|||"}));
}

void CatchSummaryTest::figuresBelongToTheSearchedYear()
{
    fixture_->open("info");
    search(QStringLiteral("2024"));
    // Picks another year without searching. The breakdown must stay with 2024, which has three
    // months and so four grid rows; 2025 has a single operation.
    fixture_->ui->pick(QStringLiteral("DataCombo1"), QStringLiteral("2025"));
    fixture_->ui->click(QStringLiteral("Option6"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")).size(), 4);
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")).at(3),
             platform::monthName(10) + QStringLiteral("|1|1234567.5|99.98"));
    const QByteArray file = fixture_->exportToFile();
    // The export follows the searched year as well, not the year shown in the list.
    QVERIFY(file.startsWith("Fishing Operation data In 2024 By Month\r\nTotal catch of this year is 1234867.8kg.\r\n"));
}

void CatchSummaryTest::zeroTotalLeavesSharesEmpty()
{
    fixture_->open("info");
    // The catches of 2022 are 5 and -5. With a total of 0 there is nothing to divide by, so the
    // share stays empty instead of showing a number.
    search(QStringLiteral("2022"));
    QCOMPARE(label("Label7")->text(), QStringLiteral("0"));
    QCOMPARE(fixture_->ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"State|Number(Record)|Total catch(kg.)|%total catch", "Kien Giang|2|0|"}));
    // A line ends with a comma after its last field, so the empty share leaves two commas in a
    // row.
    QVERIFY(fixture_->exportToFile().endsWith("\r\nKien Giang,2,0,,\r\n"));
}

void CatchSummaryTest::exportLayouts_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("table");
    // A name with a comma or a quotation mark is put in quotation marks, and marks inside it are
    // doubled. Catches are written as they are, 15.5, and shares with two decimals, 15.50.
    QTest::newRow("vessel, names quoted")
        << "Option3" << QByteArray("Vessel name")
        << QByteArray(
               "\"Laut \"\"Biru\"\"\",1,15.5,15.50,\r\n\"Smith, J\",1,14.5,14.50,\r\nThanh Dat 01,1,70,70.00,\r\n");
    QTest::newRow("month by name") << "Option6" << QByteArray("Month")
                                   << (platform::monthName(1).toUtf8() + ",1,70,70.00,\r\n" +
                                       platform::monthName(3).toUtf8() + ",2,30,30.00,\r\n");
    QTest::newRow("state") << "Option1" << QByteArray("State") << QByteArray("Kien Giang,3,100,100.00,\r\n");
}

void CatchSummaryTest::exportLayouts()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, table);
    // The two vessels have to be stored, or the vessel breakdown would leave out their operations.
    fixture_->database.exec(
        QStringLiteral("insert into vessel (vesselname, vesselid) values ('Smith, J', 'R8'), ('Laut \"Biru\"', 'R9')"));
    // With the seeded 70 kg the year comes to 70 + 14.5 + 15.5 = 100 kg, so each share equals its
    // catch. Both new operations are in March, which gives that month 2 records and 30 kg.
    fixture_->database.exec(
        QStringLiteral("insert into fishoperation (optid, portid, optdate, fishing_method, estotal, vesselid, "
                       "areaid) values (8, 1, '2025-03-02', 1, 14.5, 'Smith, J', 'A1'), "
                       "(9, 1, '2025-03-09', 1, 15.5, 'Laut \"Biru\"', 'A1')"));
    fixture_->open("info");
    search(QStringLiteral("2025"));
    fixture_->ui->click(option);
    // The file has a title, the total, the export date, an empty line, the captions and the rows.
    // The captions say "Total Catch" for the state breakdown too, unlike the grid after a search.
    const QByteArray expected = "Fishing Operation data In 2025 By " + title +
        "\r\nTotal catch of this year is 100kg.\r\n" + ReportFixture::dateLine() + "\r\n" + title +
        ",Number(Record),Total Catch(kg.),%total catch\r\n" + table;
    QCOMPARE(fixture_->exportToFile(), expected);
    // Exporting again replaces the file without a question.
    QCOMPARE(fixture_->exportToFile(), expected);
    QVERIFY(fixture_->prompter.messages().isEmpty());
}

void CatchSummaryTest::exportWithoutRowsWritesAnEmptyFile()
{
    fixture_->open("info");
    search(QStringLiteral("2024"));
    fixture_->ui->click(QStringLiteral("Option7"));
    // Deleted after the grid was filled: the file comes out empty although the grid had rows,
    // because the export reads the data again.
    fixture_->database.exec(QStringLiteral("delete from fishing_area"));
    // The file name is used as given, without adding an extension. exportToFile returns "(no
    // file)" when it cannot open the file, so an empty result already means that one was written.
    QCOMPARE(fixture_->exportToFile(QStringLiteral("no extension")), QByteArray());
    QVERIFY(QFileInfo::exists(fixture_->folder.filePath(QStringLiteral("no extension"))));
}

void CatchSummaryTest::exportCancelledOrRefused()
{
    fixture_->open("info");
    search(QStringLiteral("2024"));
    // An empty path stands for a cancelled dialog: nothing is written and nothing is said.
    fixture_->prompter.answerSaveFile(QString());
    fixture_->ui->click(QStringLiteral("Command2"));
    QVERIFY(QDir(fixture_->folder.path()).isEmpty());
    QVERIFY(fixture_->prompter.messages().isEmpty());

    // The folder "missing" does not exist, so the file cannot be created.
    const QString path = fixture_->folder.filePath(QStringLiteral("missing/report.csv"));
    fixture_->prompter.answerSaveFile(path);
    fixture_->ui->click(QStringLiteral("Command2"));
    // The cancelled dialog, the second dialog and the error message.
    QCOMPARE(fixture_->prompter.prompts().size(), 3);
    const auto& failure = fixture_->prompter.prompts().last();
    QCOMPARE(failure.title, QStringLiteral("ERROR"));
    QVERIFY2(failure.text.contains(path), qPrintable(failure.text));
}

void CatchSummaryTest::exportOntoAFullDiskKeepsTheOldFile()
{
    // The report is small enough to sit in the write buffer until the end, so
    // only the last flush meets the full disk.
    fixture_->open("info");
    search(QStringLiteral("2024"));
    const QString path = fixture_->folder.filePath(QStringLiteral("report.csv"));
    {
        // Closed at the end of its block, so the old content is on disk before the export starts.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("last year's report\r\n");
    }
    {
        // Kept to the block of the export, so that the limit does not affect the rest of the test.
        FileSizeLimit full(64);
        fixture_->prompter.answerSaveFile(path);
        fixture_->ui->click(QStringLiteral("Command2"));
    }
    QCOMPARE(fixture_->prompter.prompts().size(), 2);
    const auto& failure = fixture_->prompter.prompts().last();
    QCOMPARE(failure.title, QStringLiteral("ERROR"));
    QCOMPARE(failure.text,
             QStringLiteral("The report could not be written to the file \"%1\".\n\nFile too large")
                 .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old report survives the failed export whole, so the new one may not be written straight
    // over it. The listing below also shows that no partial file is left in the folder.
    QCOMPARE(file.readAll(), QByteArray("last year's report\r\n"));
    QCOMPARE(QDir(fixture_->folder.path()).entryList(QDir::Files), QStringList{"report.csv"});
}

void CatchSummaryTest::windowOpenedAgainBeforeItsCopyIsDeleted()
{
    // Taken before the first window opens, to be compared once both copies are gone.
    const QStringList connections = QSqlDatabase::connectionNames();
    const sqlite3_int64 engineMemory = sqlite3_memory_used();
    auto* old = qobject_cast<platform::Form*>(fixture_->open("info"));
    search(QStringLiteral("2024"));
    // The window is closed but its object lives until the deferred delete is handled, so old may
    // still be used until sendPostedEvents runs.
    old->unload(); // deleted only when the events run
    QWidget* again = fixture_->open("info");
    QVERIFY(again != old);

    // Each copy works on a connection of its own, until its owner goes.
    const auto totalAfterSearch = [](QWidget* window, const QString& year) {
        UiDriver(window).pick(QStringLiteral("DataCombo1"), year);
        window->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
        return window->findChild<QLabel*>(QStringLiteral("Label7"))->text();
    };
    QCOMPARE(totalAfterSearch(again, QStringLiteral("2024")), QStringLiteral("1234867.8"));
    // Uses both copies in turn: the old one must still answer after the new one has opened, and
    // neither may disturb the other.
    QCOMPARE(totalAfterSearch(old, QStringLiteral("2025")), totalAfterSearch(again, QStringLiteral("2025")));
    // Deletes the old copy now. The search after it shows that this did not close the connection
    // of the copy still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(totalAfterSearch(again, QStringLiteral("2024")), QStringLiteral("1234867.8"));

    qobject_cast<platform::Form*>(again)->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With both copies deleted, no connection may be left registered under any name.
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    // A connection left open keeps its schema and pages: hundreds of KB.
    QVERIFY2(sqlite3_memory_used() - engineMemory < 32 * 1024,
             qPrintable(QStringLiteral("%1 bytes more").arg(sqlite3_memory_used() - engineMemory)));
}

QTEST_MAIN(CatchSummaryTest)
#include "tst_catch_summary.moc"
