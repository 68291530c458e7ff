// The reference data window: opening it, the in-use checks of its Delete
// buttons, and the species and vessel imports.

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "bench.h"
#include "db/connection.h"
#include "platform/bound_grid.h"
#include "platform/csv_reader.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"
#include "reference/reference_import.h"
#include "reference/reference_window.h"
#include "shell/main_window.h"

namespace bench {

namespace {

// Times the reference data window: opening it, the refusals of its Delete buttons for rows in use,
// and the import of 10,000-row species and vessel files. The actions reach the window through the
// toolbar of a main window that their prepare step opens. Database rows the window must show are
// arranged on the benchmark's own connection before it opens, and finish closes the window before
// putting them back. The opening and refusal actions share one Shell, whereas an import action has
// an ImportState to itself.
constexpr int generalInformationButton = 1;

struct Shell {
    std::unique_ptr<MDIForm1> mainWindow;
    // Borrowed from the main window: valid from openForm2 until closeWindow sets it back to null.
    Form2* window = nullptr;
};

void openMainWindow(Shell& shell)
{
    shell.mainWindow = shownMainWindow();
    settle();
}

Form2* openedWindow(Shell& shell)
{
    // Tests the widget inside each frame, so Form2 is found even when other child windows stand
    // before it.
    for (QMdiSubWindow* frame : shell.mainWindow->findChild<QMdiArea*>()->subWindowList())
        if (auto* form = qobject_cast<Form2*>(frame->widget()))
            return form;
    return nullptr;
}

void closeWindow(Shell& shell)
{
    // Looks the form up again and does not rely on shell.window, so it also works when nothing is
    // open.
    if (Form2* window = openedWindow(shell))
        window->unload();
    settle();
    // Carries out pending deleteLater calls before the pointer is dropped, so the next lookup does
    // not find the old form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell.window = nullptr;
}

// The main window must already exist. The action text serves only to name the step in a failure.
void openForm2(Shell& shell, Context& context, const QString& action)
{
    shell.mainWindow->toolbarButton(generalInformationButton)->trigger();
    settle();
    shell.window = openedWindow(shell);
    if (!shell.window)
        fail(action, context.prompter->messages.join(QLatin1Char('\n')));
}

double openWindow(Shell& shell, Context& context)
{
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    // The lookup and check inside openForm2 fall within the measured time, the closing below does
    // not.
    openForm2(shell, context, QStringLiteral("opening the reference data window"));
    const double elapsed = stopwatch.stop();
    closeWindow(shell);
    return elapsed;
}

// Runs one statement on the benchmark's own connection with text values bound
// in order; returns the first column of its first row.
QString runWith(Context& context, const char* sql, const QStringList& values = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(context.admin, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("preparing the reference data window's rows"),
             QString::fromUtf8(sqlite3_errmsg(context.admin)));
    // SQLITE_STATIC below makes SQLite keep the pointers without copying, so the UTF-8 texts must
    // stay alive and unchanged until the statement is finalized.
    std::vector<QByteArray> texts;
    for (const QString& value : values)
        texts.push_back(value.toUtf8());
    // SQLite numbers its parameters from 1, hence the added one.
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i) + 1, texts[i].constData(), static_cast<int>(texts[i].size()),
                          SQLITE_STATIC);
    QString text;
    // One step is enough: it runs an insert, update or delete to its end, and the callers' queries
    // need a single row. No row and a null value both give an empty result.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return text;
}

// An area that only the last operation uses: the area check, which compares
// names and has no index to go by, reads every operation before it finds it.
constexpr const char* lastOnlyArea = "ZZ last";

// One Delete button on the row of a list that shows `shown` in `column`,
// timed from the click to the message that refuses it.
struct Refusal {
    const char* name;
    const char* grid;
    // Moved to the row found in the grid before the click, since the button acts on the current
    // record.
    const char* navigator;
    const char* button;
    // Counted from 0 and compared with the result of shownSql, so the two must speak of the same
    // text: the port's query fetches a name, not its number.
    int column;
    const char* shownSql; // the list text of a row an operation (or vessel) uses
    const char* message;
};

double refuse(Shell& shell, Context& context, const Refusal& refusal, const QString& shown)
{
    auto* grid = shell.window->findChild<platform::BoundGrid*>(QString::fromLatin1(refusal.grid));
    // Takes the first row with the text; reaching rowCount means that no row has it.
    int row = 0;
    while (row < grid->rowCount() && grid->text(row, refusal.column) != shown)
        ++row;
    if (row == grid->rowCount())
        fail(QString::fromLatin1(refusal.name), QStringLiteral("no row shows %1").arg(shown));
    shell.window->findChild<platform::RecordNavigator*>(QString::fromLatin1(refusal.navigator))->moveTo(row);
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    shell.window->findChild<QPushButton*>(QString::fromLatin1(refusal.button))->click();
    settle();
    const double elapsed = stopwatch.stop();
    // Exactly one message with this text is accepted. A refusal leaves the row in place, which is
    // why these actions can repeat without a reset.
    if (context.prompter->messages != QStringList{QString::fromLatin1(refusal.message)})
        fail(QString::fromLatin1(refusal.name), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

} // namespace

void addReferenceActions(Actions& actions)
{
    auto shell = std::make_shared<Shell>();

    Action open{QStringLiteral("toolbar \"General Information\" to the window shown"),
                [shell](Context& context) { return openWindow(*shell, context); }};
    open.prepare = [shell](Context&) { openMainWindow(*shell); };
    open.finish = [shell](Context&) { shell->mainWindow.reset(); };
    actions.push_back(open);

    // The rows the last operation uses.
    static const Refusal refusals[] = {
        {"Delete of an area in use", "DataGrid1", "Adodc2", "Command5", 0,
         "select areaid from fishoperation order by optid desc limit 1",
         "Can not delete because this area used in Fishing Operation"},
        {"Delete of a sampling port in use", "DataGrid3", "Adodc4", "Command15", 1,
         "select samplingname from samplingport where samplingid = (select portid from fishoperation order by optid "
         "desc limit 1)",
         "Can not remove because sampling port used in Fishing Operation"},
        {"Delete of a method in use", "DataGrid2", "Adodc3", "Command19", 0,
         "select fishing_method from fishoperation order by optid desc limit 1",
         "Can not delete fishing gear because this gear used in another table"},
    };
    // Shared by prepare and finish, which must give the last operation its former area back.
    auto areaBefore = std::make_shared<QString>();
    // The lambdas keep references to these entries after this function has returned, which works
    // because the array is static.
    for (const Refusal& refusal : refusals) {
        // Told by address: the first entry is the one whose rows are changed for the test.
        const bool area = &refusal == &refusals[0];
        // Filled by prepare and read by the runs, so the query for the row's text stays out of the
        // measured time.
        auto shown = std::make_shared<QString>();
        Action check{QString::fromLatin1(refusal.name) + QStringLiteral(" to its refusal"),
                     [shell, shown, &refusal](Context& context) { return refuse(*shell, context, refusal, *shown); }};
        check.prepare = [shell, shown, &refusal, area, areaBefore](Context& context) {
            // The former area is read before the update overwrites it. The new area is then stored
            // before the operation names it, and shownSql is asked a second time so that it yields
            // the new name.
            if (area) {
                *areaBefore = runWith(context, refusal.shownSql);
                runWith(context, "insert into fishing_area (aname, describ) values (?, 'used by the last operation')",
                        {QString::fromLatin1(lastOnlyArea)});
                runWith(context,
                        "update fishoperation set areaid = ? where optid = (select max(optid) from fishoperation)",
                        {QString::fromLatin1(lastOnlyArea)});
            }
            *shown = runWith(context, refusal.shownSql);
            // Opened after the changes, because the grid has to list the new area for refuse to
            // find it.
            openMainWindow(*shell);
            openForm2(*shell, context, QString::fromLatin1(refusal.name));
        };
        check.finish = [shell, area, areaBefore](Context& context) {
            closeWindow(*shell);
            shell->mainWindow.reset();
            if (area) {
                runWith(context,
                        "update fishoperation set areaid = ? where optid = (select max(optid) from fishoperation)",
                        {*areaBefore});
                // Comes after the operation has its old area back, so the row is no longer in use
                // when it goes.
                runWith(context, "delete from fishing_area where aname = ?", {QString::fromLatin1(lastOnlyArea)});
            }
        };
        actions.push_back(check);
    }
}

} // namespace bench

// The species and vessel imports: a file of 10,000 records read into the preview,
// and the preview saved.

namespace bench {

namespace {

// Sets the file length, the expected counts and the span of species numbers to free, so the three
// change together.
constexpr int importRows = 10000;

struct Import {
    // Used in messages and, with "s.csv" added, as the file name: "vessel" gives vessels.csv and
    // "species" gives speciess.csv.
    const char* what;
    const char* importButton;
    const char* pathBox;
    const char* preview;
    const char* saveButton;
    // Must pick out the benchmark's rows alone, because it runs before timed runs as well as at
    // the end.
    const char* undoSql; // removes what a save stored
    const char* countSql; // counts it
};

// Recognised by its address in the functions below, so it has to be passed by reference; a copy
// would be handled as the vessel import. The family name is the mark that speciesFile writes and
// both statements search for.
const Import speciesImport{"species",
                           "Command7",
                           "Text5",
                           "MSHFlexGrid5",
                           "Command12",
                           "delete from fish where family = 'Benchidae'",
                           "select count(*) from fish where family = 'Benchidae'"};
// The name pattern has to match what vesselFile writes, or saved vessels would be neither counted
// nor removed.
const Import vesselImport{"vessel",
                          "Command22",
                          "Text1",
                          "MSHFlexGrid8",
                          "Command23",
                          "delete from vessel where vesselname like 'Bench vessel %'",
                          "select count(*) from vessel where vesselname like 'Bench vessel %'"};

struct ImportState {
    Shell shell;
    // Deletes the directory and the written file when the last lambda holding this state is
    // destroyed.
    QTemporaryDir dir;
    QString path;
    // Serves the gear lookups of readRecords, which works without the window.
    std::unique_ptr<db::Connection> connection;
};

QByteArray speciesFile()
{
    QByteArray content = "Family,Genus,Species,Common name\r\n";
    // For i = 60 the record is Benchidae, Benchus10, species60 and a quoted "Bench fish 60". The
    // genera repeat after 50, but the species names are all different.
    for (int i = 0; i < importRows; ++i)
        content += "Benchidae,Benchus" + QByteArray::number(i % 50) + ",species" + QByteArray::number(i) +
            ",\"Bench fish " + QByteArray::number(i) + "\"\r\n";
    return content;
}

// Vessels of the stored gears, in turn.
QByteArray vesselFile(Context& context)
{
    QStringList gears;
    for (int i = 0; i < 2; ++i)
        gears << runWith(context, "select guname from Fishing_gear order by gearid limit 1 offset ?",
                         {QString::number(i)});
    QByteArray content = "vessel name,vessel register id,engine type,engine power,length(m),state/province,"
                         "size(GRT),type of gear,net length(m),net width(m),mesh size(cm)\r\n";
    // For i = 401 the engine power is 1, the length 11, the size 41.5 and the gear the second one.
    // The gear name is quoted because a comma in it would otherwise split the field.
    for (int i = 0; i < importRows; ++i)
        content += "Bench vessel " + QByteArray::number(i) + ",KG-" + QByteArray::number(i) + ",In Board," +
            QByteArray::number(i % 400) + "," + QByteArray::number(10 + i % 20) + ",Kien Giang," +
            QByteArray::number(i % 90) + ".5,\"" + gears[i % 2].toUtf8() + "\",300,12,2.5\r\n";
    return content;
}

void prepareImport(ImportState& state, Context& context, const Import& import)
{
    state.path = state.dir.filePath(QString::fromLatin1(import.what) + QStringLiteral("s.csv"));
    QFile file(state.path);
    const QByteArray content = &import == &speciesImport ? speciesFile() : vesselFile(context);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        fail(QStringLiteral("writing the %1 file").arg(QString::fromLatin1(import.what)), file.errorString());
    // Closing writes out what is still buffered, so the readers find the whole file.
    file.close();
    if (&import == &speciesImport) {
        // A full-size database numbers its species up to 32767: the highest ones
        // are set aside while the imports run, so that the new ones fit.
        runWith(context, "create temp table bench_fish_aside as select * from fish where fishno > ?",
                {QString::number(32767 - importRows)});
        // With 10,000 rows to import, the species above 22767 are copied and then deleted, which
        // frees 22768 to 32767. The copy is a temporary table, visible to this connection alone,
        // so finishImport has to use the same one.
        runWith(context, "delete from fish where fishno > ?", {QString::number(32767 - importRows)});
    }
    state.connection = std::make_unique<db::Connection>(QStringLiteral("bench-import"));
    state.connection->open();
    openMainWindow(state.shell);
    openForm2(state.shell, context, QStringLiteral("the %1 import").arg(QString::fromLatin1(import.what)));
}

void finishImport(ImportState& state, Context& context, const Import& import)
{
    // The window and the state's connection are closed first, so neither is still using the tables
    // while the rows are put back.
    closeWindow(state.shell);
    state.shell.mainWindow.reset();
    state.connection.reset();
    runWith(context, import.undoSql);
    if (&import == &speciesImport) {
        // Follows undoSql, because the imported species may hold the very numbers these rows
        // return to.
        runWith(context, "insert into fish select * from temp.bench_fish_aside");
        // The next species action creates a table of the same name in its prepare step, which
        // would fail if this one remained.
        runWith(context, "drop table temp.bench_fish_aside");
    }
}

// The file through the reader alone, records to preview rows.
double readRecords(ImportState& state, Context& context, const Import& import)
{
    Stopwatch stopwatch;
    platform::CsvReader reader = platform::CsvReader::fromFile(state.path);
    reference::PreviewRead read;
    if (&import == &speciesImport) {
        read = reference::readPreview(reader, reference::speciesFieldCount, reference::speciesHeaderAccepted,
                                      reference::speciesCells);
    } else {
        // Made inside the measured time, so the gear lookups count as part of reading a vessel
        // file. The lambda refers to this object, which must last until readPreview returns.
        reference::ImportGears gears(*state.connection, nullptr);
        read = reference::readPreview(
            reader, reference::vesselFieldCount, reference::vesselHeaderAccepted,
            [&gears](const platform::CsvRecord& record) { return reference::vesselCells(record, gears); });
    }
    const double elapsed = stopwatch.stop();
    // The row count is checked too, since a reading that ended early would give a time for less
    // work.
    if (read.headerRefused || read.stopped || static_cast<int>(read.rows.size()) != importRows)
        fail(QStringLiteral("reading the %1 file").arg(QString::fromLatin1(import.what)),
             context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

// Import, from the click to the preview filled; the path box is emptied first
// so that choosing the same file reads it again.
double importFile(ImportState& state, Context& context, const Import& import, bool timed = true)
{
    Form2* window = state.shell.window;
    window->findChild<QLineEdit*>(QString::fromLatin1(import.pathBox))->clear();
    context.prompter->messages.clear();
    // Has to be in place before the click, which asks the prompter for the file.
    context.prompter->openFileAnswer = state.path;
    Stopwatch stopwatch;
    window->findChild<QPushButton*>(QString::fromLatin1(import.importButton))->click();
    settle();
    const double elapsed = timed ? stopwatch.stop() : 0;
    context.prompter->openFileAnswer.clear();
    // The preview has one row more than the file has records, so 10,000 records make 10,001.
    if (!context.prompter->messages.isEmpty() ||
        window->findChild<platform::FlexGrid*>(QString::fromLatin1(import.preview))->rows() != importRows + 1)
        fail(QStringLiteral("Import of the %1 file").arg(QString::fromLatin1(import.what)),
             context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

// SAVE of a full preview, from the click (the question answered Yes) to the list read again.
double saveFile(ImportState& state, Context& context, const Import& import)
{
    // A run needs a full preview to save, so the file is imported again first, untimed.
    importFile(state, context, import, false);
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    state.shell.window->findChild<QPushButton*>(QString::fromLatin1(import.saveButton))->click();
    settle();
    const double elapsed = stopwatch.stop();
    // The count is taken in the database, so a save that stored part of the rows fails even
    // without a message.
    if (!context.prompter->messages.isEmpty() || runWith(context, import.countSql).toInt() != importRows)
        fail(QStringLiteral("saving the %1 file").arg(QString::fromLatin1(import.what)),
             context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

} // namespace

void addReferenceImportActions(Actions& actions)
{
    for (const Import* import : {&speciesImport, &vesselImport}) {
        const QString what = QString::fromLatin1(import->what);
        const auto add = [&](const QString& name, double (*run)(ImportState&, Context&, const Import&)) {
            // Made anew in each call of add, so an action's file, window and connection are its
            // own from prepare to finish.
            auto state = std::make_shared<ImportState>();
            Action action{name, [state, import, run](Context& context) { return run(*state, context, *import); }};
            action.prepare = [state, import](Context& context) { prepareImport(*state, context, *import); };
            // Runs before program and bare runs alike, so a repeated save does not meet the rows
            // of the one before. For the actions that store nothing it deletes no rows.
            action.reset = [import](Context& context) { runWith(context, import->undoSql); };
            action.finish = [state, import](Context& context) { finishImport(*state, context, *import); };
            actions.push_back(action);
        };
        add(QStringLiteral("%1 file of %2 rows read into preview rows").arg(what).arg(importRows), readRecords);
        // Wrapped because importFile has a fourth parameter, and its default value is lost through
        // a function pointer. The lambda captures nothing, so it converts to the pointer type that
        // add takes.
        add(QStringLiteral("Import of a %1 file of %2 rows to the preview shown").arg(what).arg(importRows),
            [](ImportState& state, Context& context, const Import& import) {
                return importFile(state, context, import);
            });
        add(QStringLiteral("Save of a %1 preview of %2 rows to the list shown").arg(what).arg(importRows), saveFile);
    }
}

} // namespace bench
