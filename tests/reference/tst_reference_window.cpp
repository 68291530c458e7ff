/*
 * Works the reference data window through the object names of its controls and compares what it
 * shows with what the tables hold. Tests that need rows seed them before opening, because the
 * lists are filled then. Clicks and typed texts go in as a user's would, and a correction is
 * written when its row is left or the window closes, so the editing tests finish with one of the
 * two. Answers are queued before the click that asks for them, and an empty prompt list shows that
 * the window asked and reported nothing.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "platform/flex_grid.h"
#include "reference_fixture.h"

// The reference data window itself: its controls, what it shows when it opens,
// its navigators and the corrections typed into its lists.
class ReferenceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void startingStates_data();
    void startingStates();
    void listsAsStored();
    void emptyTables();
    void clickOnRowSelectsIt();
    void correctionsAreWritten_data();
    void correctionsAreWritten();
    void vesselNumberCorrections_data();
    void vesselNumberCorrections();
    void gearCorrectionShowsOnEveryMethodOfTheGear();
    void failingCorrectionIsReported();
    void keyColumnsAreLocked_data();
    void keyColumnsAreLocked();
    void reopeningReadsEveryListAgain();

private:
    // Adds species and vessels for the tests whose lists need them. It relies on gear 1 of the
    // basic seed, so it is called after seed.
    void seedMore()
    {
        // Inserted as 0, 2, 1 on purpose: a list sorted by number and one in order of insertion
        // then look different, and species 0 is there to be left out.
        f->database.exec(QStringLiteral("insert into fish (fishno, family, genus, fishname, common_name) values "
                                        "(0, 'None', 'None', 'none', ''), (2, 'Scombridae', 'Rastrelliger', "
                                        "'kanagurta', 'Indian mackerel'), (1, 'Carangidae', 'Selar', "
                                        "'crumenophthalmus', 'Bigeye scad')"));
        // Values follow the table's columns, not the grid's: size 45.5 comes before length 18.25,
        // and mesh size before the net length and width. The second vessel names gear 9, which is
        // not stored, so the list has something to leave out.
        f->database.exec(QStringLiteral("insert into vessel values ('Thanh Dat 01', 'KG-9001', 'Kien Giang', "
                                        "'In Board', 350, 45.5, 18.25, 1, '2.5', '300', '12'), ('No gear', 'AA-1', "
                                        "'', '', 0, 0, 0, 9, '', '', '')"));
    }
    // Types a new text into a cell as the user does, then leaves the row.
    void editCell(const QString& gridName, int row, int column, const QString& text, int leaveTo)
    {
        f->typeIntoCell(gridName, row, column, text);
        // Leaving the row is what writes the correction, so leaveTo must differ from row. With a
        // single row listed, callers pass -1 for no row at all.
        f->grid(gridName)->setCurrentRow(leaveTo);
    }

    std::unique_ptr<ReferenceFixture> f;
};

void ReferenceWindowTest::init()
{
    f = std::make_unique<ReferenceFixture>();
}

// QtTest calls this after a failed test as well, so one failure does not leave its window to the
// next test.
void ReferenceWindowTest::cleanup()
{
    closeChecked(f);
}

void ReferenceWindowTest::layout()
{
    // Opened on tables without rows from this test: captions and sizes must not depend on what is
    // stored.
    f->open();
    QCOMPARE(f->window->windowTitle(), QStringLiteral("General Information"));
    auto* tabs = f->ui->find<QTabWidget>(QStringLiteral("SSTab2"));
    QCOMPARE(tabs->size(), QSize(1001, 601));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Target Species"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Fishing Vessel"));
    QCOMPARE(tabs->currentIndex(), 0);
    // The main window's button is off while this window is open; reopeningReadsEveryListAgain sees
    // it come back on closing.
    QVERIFY(!f->mainWindow->toolbarButton(1)->isEnabled());

    QCOMPARE(f->grid(QStringLiteral("DataGrid1"))->caption(), QStringLiteral("Fishing Area"));
    QCOMPARE(f->grid(QStringLiteral("DataGrid3"))->caption(), QString());
    QCOMPARE(f->grid(QStringLiteral("DataGrid2"))->caption(), QStringLiteral("Fishing Gear and Method"));
    QCOMPARE(f->grid(QStringLiteral("DataGrid4"))->caption(), QStringLiteral("Target Species"));
    // The three grids of the first tab share one height.
    for (const char* grid : {"DataGrid1", "DataGrid2", "DataGrid3"})
        QCOMPARE(f->grid(QString::fromLatin1(grid))->height(), 465);
    QCOMPARE(f->ui->find<QGroupBox>(QStringLiteral("Frame8"))->title(), QStringLiteral("IMPORT"));
    QCOMPARE(f->ui->find<QGroupBox>(QStringLiteral("Frame7"))->title(), QStringLiteral("FISHING VESSEL"));

    const std::pair<const char*, const char*> captions[] = {
        {"Label18", "Area Name"},      {"Label1", "Description"},  {"Label17", "State/Province"},
        {"Label7", "Sampling port"},   {"Label2", "Fishing gear"}, {"Label3", "Fishing Method"},
        {"Label25", "Family"},         {"Label26", "Genus"},       {"Label27", "Species"},
        {"Label28", "Common name"},    {"Label9", "Vessel name"},  {"Label29", "Vessel register id"},
        {"Label38", "Size(GRT)"},      {"Label52", "Engine type"}, {"Label42", "Engine Power (hp)"},
        {"Label43", "Type of Gear"},   {"Label45", "Net length"},  {"Label41", "Vessel Length(m)"},
        {"Label40", "State/Province"}, {"Label46", "Net width"},   {"Label44", "Mesh size"},
    };
    for (const auto& [name, caption] : captions) {
        // The width is measured in the label's own font, so a longer caption or a wider font fails
        // here and names the label.
        auto* label = f->ui->find<QLabel>(QString::fromLatin1(name));
        QCOMPARE(label->text(), QString::fromLatin1(caption));
        // The whole caption shows.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
    }
    // Captions are compared exactly, and the buttons do differ in letter case: "Delete" and
    // "DELETE", "Add" and "ADD" are separate controls.
    const std::pair<const char*, const char*> buttons[] = {
        {"Command5", "Delete"},  {"Command10", "Add"},    {"Command15", "Delete"}, {"Command3", "ADD"},
        {"Command19", "Delete"}, {"Command6", "Add"},     {"Command17", "Delete"}, {"Command8", "Add"},
        {"Command7", "Import"},  {"Command12", "SAVE"},   {"Command9", "DELETE"},  {"Command1", "CLEAR"},
        {"Command4", "Add"},     {"Command21", "Delete"}, {"Command22", "Import"}, {"Command23", "Save"},
        {"Command24", "Delete"}, {"Command2", "Clear"},
    };
    for (const auto& [name, caption] : buttons) {
        auto* button = f->ui->find<QPushButton>(QString::fromLatin1(name));
        QCOMPARE(button->text(), QString::fromLatin1(caption));
    }
    QCOMPARE(f->ui->find<QPushButton>(QStringLiteral("Command5"))->size(), QSize(49, 22));
}

void ReferenceWindowTest::startingStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text"); // "-": not a box

    // Command17 and Command21 are off because the basic seed alone gives their lists no current
    // row. With the rows of seedMore, listsAsStored finds both enabled.
    for (const char* name : {"Command17", "Command12", "Command9", "Command1", "Command21", "Command24"})
        QTest::newRow(name) << name << false << "-";
    for (const char* name : {"Command23", "Command2", "Command8", "Command7", "Command4", "Command22", "Command10",
                             "Command3", "Command6"})
        QTest::newRow(name) << name << true << "-";
    QTest::newRow("Text5") << "Text5" << false << "";
    QTest::newRow("Text1") << "Text1" << false << "";
    // These three boxes start with "0" and not empty, unlike the ones below.
    for (const char* name : {"Text28", "Text24", "Text25"})
        QTest::newRow(name) << name << true << "0";
    for (const char* name : {"Text4", "Text15", "Text11", "Text6", "Text14", "Text7", "Text9", "Text8", "Text13",
                             "Text12", "Text29", "Text26", "Text30", "Text31"})
        QTest::newRow(name) << name << true << "";
}

void ReferenceWindowTest::startingStates()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    // Only the basic seed runs here; adding seedMore would turn on two of the buttons expected to
    // be off.
    f->seed();
    f->open();
    QCOMPARE(f->enabled(name), enabled);
    if (text != QLatin1String("-"))
        QCOMPARE(f->ui->text(name), text);
}

void ReferenceWindowTest::listsAsStored()
{
    f->seed();
    seedMore();
    f->open();

    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid1")), QStringList({"A1|Gulf of Thailand", "B2|Central coast"}));
    // Ports are sorted neither by state nor by name: Rach Gia is port 1 and stands before Ha Tien,
    // port 2.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid3")),
             QStringList({"Kien Giang|Rach Gia", "Kien Giang|Ha Tien", "Đà Nẵng|Thọ Quang"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")),
             QStringList({"1|Trawl|Pair trawl", "2|Trawl|Single trawl", "3|Gill net|Drift gill net"}));
    // Species 0 is never listed; species come by number.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")),
             QStringList({"1|Carangidae|Selar|crumenophthalmus|Bigeye scad",
                          "2|Scombridae|Rastrelliger|kanagurta|Indian mackerel"}));
    // The species number is hidden but keeps its place in the grid, so the family is column 1 and
    // the common name column 4 wherever this list is edited.
    QVERIFY(f->grid(QStringLiteral("DataGrid4"))->view()->isColumnHidden(0));
    // A vessel whose gear is not stored is not listed.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")),
             QStringList{"Thanh Dat 01|KG-9001|In Board|350|18.25|Kien Giang|45.50|Trawl|300|12|2.5"});

    // Every list stands on its first row.
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("A1"));
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Rach Gia"));
    QCOMPARE(f->caption(QStringLiteral("Adodc3")), QStringLiteral("Pair trawl"));
    // The caption joins genus and species with a space and leaves out the family, while the other
    // lists show a single field.
    QCOMPARE(f->caption(QStringLiteral("Adodc5")), QStringLiteral("Selar crumenophthalmus"));
    QCOMPARE(f->caption(QStringLiteral("Adodc1")), QStringLiteral("Thanh Dat 01"));
    // These come from the current rows of the port, method and species lists. The species number
    // is handed out as a text, the other two as numbers.
    QCOMPARE(f->window->currentPortId(), 1);
    QCOMPARE(f->window->currentMethodId(), 1);
    QCOMPARE(f->window->currentSpeciesNo(), QStringLiteral("1"));
    // These Delete buttons and navigators depend on a current row; emptyTables finds the same ones
    // disabled.
    for (const char* name :
         {"Command5", "Command15", "Command19", "Command17", "Command21", "Adodc2", "Adodc3", "Adodc4"})
        QVERIFY2(f->enabled(QString::fromLatin1(name)), name);

    // Đ is sorted with D and so ahead of K, although its code point is higher than that of any
    // plain Latin letter. Sorting by code point would turn the two states around.
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo6"))->entryTexts(), QStringList({"Đà Nẵng", "Kien Giang"}));
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo1"))->entryTexts(), QStringList({"Gill net", "Trawl"}));
    QCOMPARE(f->ui->list(QStringLiteral("combotype"))->entryTexts(), QStringList({"Gill net", "Trawl"}));
    // The gear list of the vessel form starts without a choice and takes no free text, so a vessel
    // can be given only a listed gear there.
    QVERIFY(f->ui->list(QStringLiteral("combotype"))->text().isEmpty());
    QVERIFY(!f->ui->list(QStringLiteral("combotype"))->isEditable());
    QVERIFY(f->ui->list(QStringLiteral("DataCombo6"))->isEditable());
    QVERIFY(f->ui->list(QStringLiteral("DataCombo1"))->isEditable());
    // The engine type offers two entries but accepts other texts, and neither entry is chosen at
    // the start.
    auto* engine = f->ui->find<QComboBox>(QStringLiteral("Combo1"));
    QVERIFY(engine->isEditable());
    QCOMPARE(engine->currentText(), QString());
    QCOMPARE(QStringList({engine->itemText(0), engine->itemText(1)}), QStringList({"In Board", "Out Board"}));
    QCOMPARE(f->ui->box(QStringLiteral("Text13"))->maxLength(), 30);
    QCOMPARE(f->ui->box(QStringLiteral("Text12"))->maxLength(), 20);

    // Eleven columns, one for each field of a vessel record. Row 0 holds the headings, and one
    // more row is there before anything is imported.
    auto* preview = f->ui->find<platform::FlexGrid>(QStringLiteral("MSHFlexGrid8"));
    QCOMPARE(preview->cols(), 11);
    QCOMPARE(preview->rows(), 2);
    QCOMPARE(preview->textMatrix(0, 0), QStringLiteral("Vessel name"));
    QCOMPARE(preview->textMatrix(0, 10), QStringLiteral("Mesh size"));
    QCOMPARE(preview->colWidth(1), 1500);
    // Four columns for the species fields; unlike the vessel preview, its first heading is still
    // empty at this point.
    auto* speciesPreview = f->ui->find<platform::FlexGrid>(QStringLiteral("MSHFlexGrid5"));
    QCOMPARE(speciesPreview->cols(), 4);
    QCOMPARE(speciesPreview->rows(), 2);
    QCOMPARE(speciesPreview->textMatrix(0, 0), QString());
}

void ReferenceWindowTest::emptyTables()
{
    // Opened without a seed, so no list has a current row and whatever acts on one must be off.
    f->open();
    for (const char* name :
         {"Command5", "Command15", "Command19", "Command17", "Command21", "Adodc2", "Adodc3", "Adodc4"})
        QVERIFY2(!f->enabled(QString::fromLatin1(name)), name);
    // The captions must be empty too, rather than keep a name from somewhere else.
    for (const char* name : {"Adodc2", "Adodc3", "Adodc4", "Adodc5", "Adodc1"})
        QCOMPARE(f->caption(QString::fromLatin1(name)), QString());

    f->ui->type(QStringLiteral("Text4"), QStringLiteral("A1"));
    f->ui->type(QStringLiteral("Text15"), QStringLiteral("Gulf"));
    // The click below asks for confirmation before it returns, so the answer has to be in the
    // queue first.
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command10"));
    // The first row added becomes the current one, which turns on the Delete button and the
    // navigator without opening the window again.
    QVERIFY(f->enabled(QStringLiteral("Command5")));
    QVERIFY(f->enabled(QStringLiteral("Adodc2")));
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("A1"));
}

void ReferenceWindowTest::clickOnRowSelectsIt()
{
    f->seed();
    // Port 4 has the name of port 1 but belongs to state 2. A selection that went by name alone
    // would find the wrong one of the two.
    f->database.exec(QStringLiteral("insert into samplingport values (4, 'Rach Gia', 2)"));
    f->open();

    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // view around it. Column 0 is shown in the three grids clicked here.
    const auto clickRow = [this](const QString& gridName, int row) {
        QTableView* view = f->grid(gridName)->view();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickRow(QStringLiteral("DataGrid1"), 1);
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("B2"));
    // Positions count from 0 like grid rows, so the second row is position 1.
    QCOMPARE(f->navigator(QStringLiteral("Adodc2"))->position(), 1);
    clickRow(QStringLiteral("DataGrid2"), 2);
    QCOMPARE(f->caption(QStringLiteral("Adodc3")), QStringLiteral("Drift gill net"));
    QCOMPARE(f->window->currentMethodId(), 3);
    // The same port name in two states: each row selects its own port.
    clickRow(QStringLiteral("DataGrid3"), 3);
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Rach Gia"));
    QCOMPARE(f->window->currentPortId(), 4);
    // Going back to the first row must give port 1 again, although the name in the caption is the
    // same as before.
    clickRow(QStringLiteral("DataGrid3"), 0);
    QCOMPARE(f->window->currentPortId(), 1);
}

void ReferenceWindowTest::correctionsAreWritten_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("check"); // reads the corrected value back
    QTest::addColumn<QString>("unchanged"); // a row that keeps its value
    QTest::addColumn<bool>("closing"); // the window is closed while the row is still current

    // One correction for each of the five lists. Species 2 stands on row 1 because the list is
    // sorted by number, and its family is column 1 because of the hidden number. Just one vessel
    // is listed, so the unlisted 'No gear' serves as the row that must not change.
    const struct {
        const char* name;
        const char* grid;
        int row;
        int column;
        const char* check;
        const char* unchanged;
    } lists[] = {
        {"area description", "DataGrid1", 1, 1, "select describ from fishing_area where aname = 'B2'",
         "select describ from fishing_area where aname = 'A1'"},
        {"port name", "DataGrid3", 1, 1, "select samplingname from samplingport where samplingid = 2",
         "select samplingname from samplingport where samplingid = 1"},
        {"method name", "DataGrid2", 1, 2, "select methodname from Fishing_method where methodid = 2",
         "select methodname from Fishing_method where methodid = 1"},
        {"species family", "DataGrid4", 1, 1, "select family from fish where fishno = 2",
         "select family from fish where fishno = 1"},
        {"vessel register id", "DataGrid5", 0, 1, "select vesselid from vessel where vesselname = 'Thanh Dat 01'",
         "select vesselid from vessel where vesselname = 'No gear'"},
    };
    // Each of the five corrections runs twice, once by leaving the row and once by closing the
    // window, which gives ten data rows.
    for (const bool closing : {false, true})
        for (const auto& list : lists)
            QTest::addRow("%s%s", list.name, closing ? ", window closed" : "")
                << list.grid << list.row << list.column << list.check << list.unchanged << closing;
}

void ReferenceWindowTest::correctionsAreWritten()
{
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, check);
    QFETCH(QString, unchanged);
    QFETCH(bool, closing);
    f->seed();
    seedMore();
    f->open();
    // Typing needs the grid to be visible, so its tab is brought to the front first: species are
    // on tab 1, vessels on tab 2, the other lists on tab 0.
    const int tab = grid == QLatin1String("DataGrid4") ? 1 : grid == QLatin1String("DataGrid5") ? 2 : 0;
    f->ui->find<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(tab);
    // Taken before the edit, so that the other row is compared with its own earlier value.
    const QVariant before = f->database.value(unchanged);
    // An apostrophe, a comma and double quotes would break an SQL statement into which the text
    // was simply pasted; it has to arrive unchanged.
    const QString corrected = QStringLiteral("O'Brien, \"new\"");

    if (closing) {
        // Committed with Enter, and the window closed without leaving the row.
        f->typeIntoCell(grid, row, column, corrected);
        f->close();
    } else {
        // From row 0 the grid goes to no row at all, because the vessel list has no second one;
        // from another row it goes to the first.
        editCell(grid, row, column, corrected, row == 0 ? -1 : 0);
        QCOMPARE(f->grid(grid)->text(row, column), corrected);
    }

    // A correction that succeeds neither asks nor reports, also while the window is closing.
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(f->database.value(check).toString(), corrected);
    QCOMPARE(f->database.value(unchanged), before);
}

void ReferenceWindowTest::vesselNumberCorrections_data()
{
    QTest::addColumn<QString>("locale"); // "": the system's
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // The table keeps 46.755 in full and the list rounds the size to two decimals, 46.76.
    QTest::newRow("size") << "" << 6 << "46.755"
                          << "vesselsize" << QVariant(46.755) << "46.76";
    QTest::newRow("engine power") << "" << 3 << "400"
                                  << "enginepower" << QVariant(400.0) << "400";
    // The text is refused, so the old length stays in the table and comes back in the grid.
    QTest::newRow("length not a number") << "" << 4 << "12a"
                                         << "vessellength" << QVariant(18.25) << "18.25";
    // Where ',' is the decimal separator, '.' is one too and nothing groups.
    QTest::newRow("vi_VN length 18.75") << "vi_VN" << 4 << "18.75"
                                        << "vessellength" << QVariant(18.75) << "18.75";
    // The point is not taken as a thousands separator: 1.250 is one and a quarter, not 1250.
    QTest::newRow("vi_VN length 1.250") << "vi_VN" << 4 << "1.250"
                                        << "vessellength" << QVariant(1.25) << "1.25";
    // A decimal comma is understood when typed, but the list shows a point. Two decimals turn
    // 0.125 into 0.13.
    QTest::newRow("vi_VN size 0,125") << "vi_VN" << 6 << "0,125"
                                      << "vesselsize" << QVariant(0.125) << "0.13";
    // Stored as 1 and shown as 1.00, since the size has two decimals even when they are zeros.
    QTest::newRow("vi_VN size 1.000") << "vi_VN" << 6 << "1.000"
                                      << "vesselsize" << QVariant(1.0) << "1.00";
}

void ReferenceWindowTest::vesselNumberCorrections()
{
    QFETCH(QString, locale);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    f->seed();
    seedMore();
    // A second vessel of the same name: only the row edited changes.
    f->database.exec(QStringLiteral("insert into vessel (vesselname, vesselid, vessellength, vesselsize, enginepower, "
                                    "gear) values ('Thanh Dat 01', 'ZZ-2', 1, 1, 1, 2)"));
    // A QLocale made without arguments is a copy of the current default, so it must be taken
    // before the default is changed.
    const QLocale saved;
    // A failing QCOMPARE returns from the middle of the test. The guard still puts the locale back
    // then, so the next tests do not run under vi_VN.
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    // Opened after the locale is set, so the window is filled and edited under it.
    f->open();
    f->ui->find<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(2);
    // Shown as stored, with '.' in every locale; the size with two decimals.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")).value(0),
             QStringLiteral("Thanh Dat 01|KG-9001|In Board|350|18.25|Kien Giang|45.50|Trawl|300|12|2.5"));

    // Row 1 is the second vessel of the same name. It is listed because its gear 2 is stored, so
    // there is a row to leave to.
    editCell(QStringLiteral("DataGrid5"), 0, column, typed, 1);

    // A column name cannot be bound as a parameter, so the field is put into the text, while the
    // register id is bound.
    const QString read = QStringLiteral("select %1 from vessel where vesselid = ?").arg(field);
    QCOMPARE(f->database.value(read, {QStringLiteral("KG-9001")}), stored);
    // The three numbers of the other vessel were seeded as 1, so whichever field is edited must
    // still be 1 there. An update that went by vessel name alone would change it.
    QCOMPARE(f->database.value(read, {QStringLiteral("ZZ-2")}), QVariant(1.0));
    QCOMPARE(f->grid(QStringLiteral("DataGrid5"))->text(0, column), shown);
    // "12a" is the one typed text ending in that letter and the one that is refused, with a single
    // error box.
    const bool refused = typed.endsWith(QLatin1Char('a'));
    QCOMPARE(f->prompter.prompts().size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("ERROR"));
}

void ReferenceWindowTest::gearCorrectionShowsOnEveryMethodOfTheGear()
{
    f->seed();
    seedMore();
    f->open();

    // Methods 1 and 2 both belong to gear 1. The name is changed on row 1, and row 0 has to
    // follow, because it is stored once, with the gear.
    editCell(QStringLiteral("DataGrid2"), 1, 1, QStringLiteral("Otter trawl"), 2);

    QCOMPARE(f->database.value(QStringLiteral("select guname from Fishing_gear where gearid = 1")).toString(),
             QStringLiteral("Otter trawl"));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")),
             QStringList({"1|Otter trawl|Pair trawl", "2|Otter trawl|Single trawl", "3|Gill net|Drift gill net"}));
    // The vessel list on another tab shows the gear in column 7 and must follow without the window
    // being opened again.
    QCOMPARE(f->grid(QStringLiteral("DataGrid5"))->text(0, 7), QStringLiteral("Otter trawl"));

    // The same from the vessel list.
    f->ui->find<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(2);
    // The one vessel listed leaves no other row to go to, hence -1.
    editCell(QStringLiteral("DataGrid5"), 0, 7, QStringLiteral("Beam trawl"), -1);
    QCOMPARE(f->database.value(QStringLiteral("select guname from Fishing_gear where gearid = 1")).toString(),
             QStringLiteral("Beam trawl"));
    // The change also travels the other way, from the vessel list to both methods of the gear.
    QCOMPARE(f->grid(QStringLiteral("DataGrid2"))->text(0, 1), QStringLiteral("Beam trawl"));
    QCOMPARE(f->grid(QStringLiteral("DataGrid2"))->text(1, 1), QStringLiteral("Beam trawl"));
    QVERIFY(f->prompter.prompts().isEmpty());
}

void ReferenceWindowTest::failingCorrectionIsReported()
{
    f->seed();
    // The trigger aborts any update of the areas, while reading them into the list still works.
    f->database.exec(QStringLiteral("create trigger refuse_area before update on fishing_area "
                                    "begin select raise(abort, 'area rows are read-only'); end"));
    f->open();

    editCell(QStringLiteral("DataGrid1"), 0, 1, QStringLiteral("Changed"), 1);

    // One box for one failed write: leaving the row does not report it again.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("ERROR"));
    QVERIFY(f->prompter.messages().first().contains(QStringLiteral("area rows are read-only")));
    // The grid goes back to the stored text, so it does not show a correction that the table never
    // took.
    QCOMPARE(f->grid(QStringLiteral("DataGrid1"))->text(0, 1), QStringLiteral("Gulf of Thailand"));
    QCOMPARE(f->database.value(QStringLiteral("select describ from fishing_area where aname = 'A1'")).toString(),
             QStringLiteral("Gulf of Thailand"));
}

void ReferenceWindowTest::keyColumnsAreLocked_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editable");
    // Column 0 is locked in all five grids: the area name, the state, the method number, the
    // species number and the vessel name. The columns that can be corrected lie to the right of
    // it.
    QTest::newRow("Area") << "DataGrid1" << 0 << false;
    QTest::newRow("Description") << "DataGrid1" << 1 << true;
    QTest::newRow("State/Province") << "DataGrid3" << 0 << false;
    QTest::newRow("Sampling Port") << "DataGrid3" << 1 << true;
    QTest::newRow("No.") << "DataGrid2" << 0 << false;
    QTest::newRow("Fishing gear") << "DataGrid2" << 1 << true;
    QTest::newRow("Method") << "DataGrid2" << 2 << true;
    QTest::newRow("species No.") << "DataGrid4" << 0 << false;
    QTest::newRow("Common name") << "DataGrid4" << 4 << true;
    QTest::newRow("Vessel name") << "DataGrid5" << 0 << false;
    QTest::newRow("Mesh size") << "DataGrid5" << 10 << true;
}

void ReferenceWindowTest::keyColumnsAreLocked()
{
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(bool, editable);
    f->seed();
    seedMore();
    f->open();
    QAbstractItemModel* model = f->grid(grid)->view()->model();
    // The model's flag decides whether the view opens an editor at all; the keys below check the
    // same rule from the user's side.
    QCOMPARE(bool(model->flags(model->index(0, column)) & Qt::ItemIsEditable), editable);
    if (editable)
        return;
    // Typing into a locked cell changes nothing.
    const QString before = f->grid(grid)->text(0, column);
    QTableView* view = f->grid(grid)->view();
    view->setCurrentIndex(model->index(0, column));
    QTest::keyClicks(view, QStringLiteral("xyz"));
    // Return would commit the text if an editor had opened, and leaving the row would then write
    // it, so a lock that failed would show in the cell.
    QTest::keyClick(view, Qt::Key_Return);
    f->grid(grid)->setCurrentRow(1);
    QCOMPARE(f->grid(grid)->text(0, column), before);
    QVERIFY(f->prompter.prompts().isEmpty());
}

void ReferenceWindowTest::reopeningReadsEveryListAgain()
{
    f->seed();
    seedMore();
    f->open();
    // Moved off the first row, so that the caption after reopening shows that the position starts
    // over and is not kept.
    f->navigator(QStringLiteral("Adodc2"))->moveLast();
    f->close();
    QVERIFY(f->mainWindow->toolbarButton(1)->isEnabled());

    // The name begins with a digit and sorts before "A1", so the new area should become both the
    // first row and the current one.
    f->database.exec(QStringLiteral("insert into fishing_area values ('0 first', 'New')"));
    f->database.exec(QStringLiteral("insert into state values (3, 'Ca Mau')"));
    f->database.exec(QStringLiteral("insert into samplingport values (9, 'Song Doc', 3)"));
    // Gear 3 goes in before the method and the vessel that name it; without it the vessel would be
    // left out of its list.
    f->database.exec(QStringLiteral("insert into Fishing_gear values (3, 'Hook')"));
    f->database.exec(QStringLiteral("insert into Fishing_method values (9, 'Longline', 3)"));
    f->database.exec(QStringLiteral("insert into fish (fishno, family, genus, fishname) values (3, 'F', 'G', 'S')"));
    f->database.exec(QStringLiteral("insert into vessel (vesselname, vesselid, gear) values ('Second', 'ZZ', 3)"));
    f->open();

    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid1")).first(), QStringLiteral("0 first|New"));
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("0 first"));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid3")).last(), QStringLiteral("Ca Mau|Song Doc"));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")).last(), QStringLiteral("9|Hook|Longline"));
    // Species 1, 2 and 3; species 0 is in the table as well but is still not listed.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid4")).size(), 3);
    // The seeded vessel and the new one. 'No gear' stays out, because gear 9 is still not stored.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid5")).size(), 2);
    // The new state comes first in the alphabet, so it leads the list although it was added last.
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo6"))->entryTexts().first(), QStringLiteral("Ca Mau"));
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo1"))->entryTexts().size(), 3);
    QCOMPARE(f->ui->list(QStringLiteral("combotype"))->entryTexts().size(), 3);
}

// The macro also creates the application object, without which no widget could be made and no
// mouse or key event delivered.
QTEST_MAIN(ReferenceWindowTest)
#include "tst_reference_window.moc"
