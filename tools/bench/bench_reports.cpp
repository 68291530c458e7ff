// The four yearly reports: opening each, Search, every breakdown, list and value,
// and every export.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "bench.h"
#include "platform/data_combo.h"
#include "shell/main_window.h"

namespace bench {

namespace {

// The Save dialog answered with a file of the benchmark's own.
class SavingPrompter : public BenchPrompter {
public:
    // Returns the stored path without showing anything, so path has to be set before the button
    // that asks for a file name is clicked.
    QString saveFileName(const QString&) override { return path; }
    QString path;
};

// One main window and the report opened inside it. mainWindow owns everything; window is a
// borrowed pointer into it and is dead as soon as mainWindow is reset.
struct Report {
    std::unique_ptr<MDIForm1> mainWindow;
    QWidget* window = nullptr;
};

void openMainWindow(Report& report)
{
    report.mainWindow = shownMainWindow();
    settle();
}

QWidget* openedWindow(Report& report)
{
    // Takes the first child window to be the report. This holds because openReport builds a new
    // main window for the purpose and triggers a single menu entry in it.
    return firstChildWindow(*report.mainWindow);
}

// Destroys the windows, clears the borrowed pointer, then delivers pending deleteLater calls at
// once. With a null receiver, sendPostedEvents covers the deferred deletes of all objects, so that
// work is done here and does not fall into the next timed step.
void closeAll(Report& report)
{
    report.mainWindow.reset();
    report.window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window of a "Report" menu entry. Only a timed opening runs under a
// Stopwatch, so that the statements of an untimed one stay out of the recording.
double openReport(Report& report, const char* entry, Context& context, bool timed = false)
{
    // The main window is built and settled before the stopwatch starts, so a timed opening covers
    // the trigger and the settling after it, not the start of the shell.
    openMainWindow(report);
    // Clears what earlier steps left, so that the text handed to fail below belongs to this
    // opening.
    context.prompter->messages.clear();
    // Stays null for an untimed opening, which then returns 0 as its elapsed time.
    std::unique_ptr<Stopwatch> stopwatch(timed ? new Stopwatch : nullptr);
    report.mainWindow->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
    settle();
    // Stopped before the window is looked up, which keeps the benchmark's own search out of the
    // figure.
    const double elapsed = stopwatch ? stopwatch->stop() : 0;
    report.window = openedWindow(report);
    if (!report.window)
        fail(QStringLiteral("opening the report %1").arg(QString::fromLatin1(entry)),
             context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

platform::DataCombo* list(Report& report, const QString& name)
{
    // Finds the list by object name anywhere below the report window, so openReport has to have
    // set window first.
    auto* combo = report.window->findChild<platform::DataCombo*>(name);
    if (!combo)
        fail(name, QStringLiteral("no such list"));
    return combo;
}

QAbstractButton* button(Report& report, const QString& name)
{
    auto* control = report.window->findChild<QAbstractButton*>(name);
    if (!control)
        fail(name, QStringLiteral("no such button"));
    return control;
}

// Picks an entry as a user does; the index counts from the end when negative.
void pick(Report& report, const QString& listName, int index)
{
    platform::DataCombo* combo = list(report, listName);
    if (combo->count() == 0)
        fail(listName, QStringLiteral("the list is empty"));
    // With 5 entries, -1 becomes 5 + -1 = 4, the last one, while 0 stays the first. The empty list
    // is ruled out above, because neither form would name an entry there.
    const int chosen = index < 0 ? combo->count() + index : index;
    // A QComboBox sends activated for a user's choice but not for setCurrentIndex, so the signal
    // is emitted by hand. The index is set first, so that a handler reading the current entry sees
    // the new one.
    combo->setCurrentIndex(chosen);
    emit combo->activated(chosen);
    settle();
}

void pickText(Report& report, const QString& listName, const QString& text)
{
    // findText answers -1 when no entry matches, which is told apart here because pick would read
    // a negative index as counting from the end and choose the last entry.
    const int index = list(report, listName)->findText(text);
    if (index < 0)
        fail(listName, QStringLiteral("no entry ") + text);
    pick(report, listName, index);
}

// The untimed click used to ready a window; timedClick wraps this same function, so both go
// through the same lookup and settling.
void click(Report& report, const QString& buttonName)
{
    button(report, buttonName)->click();
    settle();
}

double timedClick(Report& report, const QString& buttonName, const QString& action, Context& context)
{
    // Any message that appears during the click counts as a failure, so older ones have to go
    // first. The check comes after the stopwatch has stopped and adds nothing to the time.
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    click(report, buttonName);
    const double elapsed = stopwatch.stop();
    if (!context.prompter->messages.isEmpty())
        fail(action, context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

// The counterpart of timedClick for a list entry. The span covers the whole of pick: the lookup,
// the change of index, the activated signal and the settling.
double timedPick(Report& report, const QString& listName, int index, const QString& action, Context& context)
{
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    pick(report, listName, index);
    const double elapsed = stopwatch.stop();
    if (!context.prompter->messages.isEmpty())
        fail(action, context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

// The busiest year and the species with the most length classes and gonad fish in it.
struct Choices {
    // The year as text, as the year lists show it. An empty year also marks the choices as not yet
    // filled, which the prepare step of the actions tests.
    QString year;
    QString lengthSpecies;
    QString gonadSpecies;
};

// Returns the first column of the first row as text, or an empty string when there is no row. If
// the statement cannot be prepared it stays null; sqlite3_step then does not return SQLITE_ROW and
// sqlite3_finalize does nothing, so the result is empty as well.
QString one(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    QString value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}

void fillChoices(Choices& choices, Context& context)
{
    // Groups the operations by the year of their date and keeps the largest group, so the reports
    // are measured on the year with the most operations.
    choices.year = one(context.admin,
                       "select strftime('%Y', optdate) from fishoperation group by 1 "
                       "order by count(*) desc limit 1");
    // Both species queries below are limited to this year, so the year query has to come first.
    const QByteArray year = choices.year.toUtf8();
    // Counts length_detail rows per species within the year. The name is genus, one space,
    // fishname, and has to equal the entry in the report's list, since pickText looks it up by
    // text. The ifnull calls matter because joining NULL with || would make the whole name NULL.
    choices.lengthSpecies =
        one(context.admin,
            QByteArray("select ifnull(f.genus, '') || ' ' || ifnull(f.fishname, '') from length_detail d "
                       "join fishoperation o on d.optid = o.optid join fish f on d.spid = f.fishno "
                       "where strftime('%Y', o.optdate) = '" +
                       year + "' group by f.fishno order by count(*) desc limit 1")
                .constData());
    // The same count over gonad_detail. It is a query of its own because the species with most
    // gonad rows need not be the one with most length rows.
    choices.gonadSpecies =
        one(context.admin,
            QByteArray("select ifnull(f.genus, '') || ' ' || ifnull(f.fishname, '') from gonad_detail d "
                       "join fishoperation o on d.optid = o.optid join fish f on d.spid = f.fishno "
                       "where strftime('%Y', o.optdate) = '" +
                       year + "' group by f.fishno order by count(*) desc limit 1")
                .constData());
}

// An export: the program writes its file; the bare run writes the same bytes.
void addExport(Actions& actions, const QString& name, std::shared_ptr<Choices> choices,
               std::function<void(Report&, Choices&, Context&)> prepareWindow, const char* entry)
{
    // Held by shared pointers because the two lambdas below outlive this function and share them:
    // the program's run fills bytes and the bare run writes them out again. The folder is removed
    // with its files when the last copy of the lambdas goes.
    auto folder = std::make_shared<QTemporaryDir>();
    auto bytes = std::make_shared<QByteArray>();
    Action action{name, [=](Context& context) {
                      Report report;
                      // Opening the report and bringing it to the state to export happen before
                      // the stopwatch starts and while the usual prompter is still in use.
                      openReport(report, entry, context);
                      prepareWindow(report, *choices, context);
                      SavingPrompter saving;
                      saving.path = folder->filePath(QStringLiteral("program.csv"));
                      // Installed just for the export click. The prompter is a local object, so
                      // the pointer handed over here has to be replaced before this lambda
                      // returns.
                      platform::Prompter::install(&saving);
                      Stopwatch stopwatch;
                      click(report, QStringLiteral("Command2"));
                      const double elapsed = stopwatch.stop();
                      // Put back before the checks below, so that a failed export does not leave
                      // the program pointing at the local prompter.
                      platform::Prompter::install(context.prompter);
                      // Messages raised during the export went to the saving prompter, so its list
                      // is the one to look at, not the context's.
                      if (!saving.messages.isEmpty())
                          fail(name, saving.messages.join(QLatin1Char('\n')));
                      // The file is read after the time is taken. A missing or empty file is a
                      // failure; otherwise its content becomes the payload of the bare run.
                      QFile written(saving.path);
                      if (!written.open(QIODevice::ReadOnly) || written.size() == 0)
                          fail(name, QStringLiteral("no file was written"));
                      *bytes = written.readAll();
                      closeAll(report);
                      return elapsed;
                  }};
    // The same safe write the program makes: a file beside the target, flushed
    // to disk, then renamed over it.
    action.bareExtra = [=](Context&) {
        // The temporary file lies in the same folder as its target, so the rename stays within one
        // file system and replaces the old file in one step.
        const QByteArray temporary = QFile::encodeName(folder->filePath(QStringLiteral("bare.csv.new")));
        const QByteArray path = QFile::encodeName(folder->filePath(QStringLiteral("bare.csv")));
        // O_TRUNC empties a temporary file left by an interrupted run, so no old bytes can remain
        // behind the new ones.
        const int file = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The order matters: all bytes written, flushed, closed, and only then renamed, with the
        // chain stopping at the first step that fails. A short write counts as a failure too. The
        // bytes come from the program's run, so that has to come first; before it the payload is
        // empty.
        if (file < 0 || ::write(file, bytes->constData(), static_cast<size_t>(bytes->size())) != bytes->size() ||
            ::fsync(file) != 0 || ::close(file) != 0 || std::rename(temporary.constData(), path.constData()) != 0)
            fail(name, QStringLiteral("the bare run could not write its file"));
    };
    actions.push_back(action);
}

} // namespace

void addReportActions(Actions& actions)
{
    // Still empty while the actions are being registered. The lambdas share this object and read
    // it when they run, after their prepare step has filled it.
    auto choices = std::make_shared<Choices>();
    // Marks where this function's actions begin. If the list already holds 10, the loop at the end
    // starts at index 10 and leaves the earlier ones alone.
    const size_t first = actions.size();

    // An action that opens a report, readies it untimed, then times one step.
    using Ready = std::function<void(Report&, Choices&)>;
    using Timed = std::function<double(Report&, Context&)>;
    // The outer lambda may capture by reference since it is used only within this function. The
    // action it stores runs later, so that one captures copies, among them the shared pointer to
    // the choices.
    const auto step = [&](const QString& name, const char* entry, Ready ready, Timed timed) {
        actions.push_back({name, [=](Context& context) {
                               Report report;
                               openReport(report, entry, context);
                               ready(report, *choices);
                               const double elapsed = timed(report, context);
                               closeAll(report);
                               return elapsed;
                           }});
    };
    // Has no ready step: the opening itself is what is timed, which is why it passes true to
    // openReport.
    const auto opening = [&](const QString& name, const char* entry) {
        actions.push_back({name, [=](Context& context) {
                               Report report;
                               const double elapsed = openReport(report, entry, context, true);
                               closeAll(report);
                               return elapsed;
                           }});
    };
    // Returns the timed half of a step. The name is passed along because timedClick reports a
    // failure under it.
    const auto clicking = [](const QString& buttonName, const QString& name) {
        return [=](Report& report, Context& context) { return timedClick(report, buttonName, name, context); };
    };
    const auto yearPicked = [](const char* yearList) {
        return [=](Report& report, Choices& chosen) { pickText(report, QString::fromLatin1(yearList), chosen.year); };
    };
    // Picks the year and clicks Command1 untimed, so that the step timed afterwards starts from a
    // window that already shows the year's results.
    const auto searched = [=](const char* yearList) {
        return [=](Report& report, Choices& chosen) {
            yearPicked(yearList)(report, chosen);
            click(report, QStringLiteral("Command1"));
        };
    };
    // Goes one stage further than searched: the option is clicked as well, leaving the pick of a
    // value or the export as the part to time.
    const auto withOption = [=](const char* yearList, const QString& option) {
        return [=](Report& report, Choices& chosen) {
            searched(yearList)(report, chosen);
            click(report, option);
        };
    };

    // The catch summary.
    opening(QStringLiteral("Form6 open (year list)"), "info");
    const QString search6 = QStringLiteral("Form6 Search (totals and By State)");
    // Readied with the year alone, not with searched, so that the timed click is the first search
    // in the window.
    step(search6, "info", yearPicked("DataCombo1"), clicking(QStringLiteral("Command1"), search6));
    // Pairs of option button and action title. The buttons do not run in number order: Option5 is
    // gear and Option4 is method, so a title must be matched to its button here and not by
    // position.
    const char* breakdowns[][2] = {{"Option2", "By Sampling Port"}, {"Option3", "By Vessel"},
                                   {"Option5", "By Fishing Gear"},  {"Option4", "By Fishing Method"},
                                   {"Option6", "By Month"},         {"Option7", "By Fishing Area"}};
    for (const auto& breakdown : breakdowns) {
        const QString name = QStringLiteral("Form6 %1").arg(QString::fromLatin1(breakdown[1]));
        step(name, "info", searched("DataCombo1"), clicking(QString::fromLatin1(breakdown[0]), name));
    }
    addExport(
        actions, QStringLiteral("Form6 EXPORT By Vessel"), choices,
        [=](Report& report, Choices& chosen, Context&) {
            // Option3 is the By Vessel button of the table above; the title of this export and the
            // button have to be changed together.
            withOption("DataCombo1", QStringLiteral("Option3"))(report, chosen);
        },
        "info");

    // The species composition report.
    opening(QStringLiteral("Form11 open (year list)"), "report2");
    const QString search11 = QStringLiteral("Form11 Search (year total)");
    step(search11, "report2", yearPicked("DataCombo8"), clicking(QStringLiteral("Command1"), search11));
    // Option button, the list it goes with, and the word for the action's name. Option5 goes with
    // DataCombo4 and Option4 with DataCombo5, so the list cannot be worked out from the option's
    // number.
    const char* values[][3] = {{"Option1", "DataCombo1", "state"},  {"Option2", "DataCombo2", "sampling port"},
                               {"Option3", "DataCombo3", "vessel"}, {"Option5", "DataCombo4", "fishing gear"},
                               {"Option4", "DataCombo5", "method"}, {"Option6", "DataCombo6", "month"},
                               {"Option7", "DataCombo7", "area"}};
    for (const auto& value : values) {
        const QString option = QString::fromLatin1(value[0]);
        const QString listName = QString::fromLatin1(value[1]);
        const QString listAction = QStringLiteral("Form11 %1 list").arg(QString::fromLatin1(value[2]));
        // Each row of the table gives two actions. This one times the click on the option; the
        // next has that click done beforehand and times the pick of entry 0 in the list.
        step(listAction, "report2", searched("DataCombo8"), clicking(option, listAction));
        const QString valueAction =
            QStringLiteral("Form11 %1 species (first value)").arg(QString::fromLatin1(value[2]));
        step(valueAction, "report2", withOption("DataCombo8", option),
             [=](Report& report, Context& context) { return timedPick(report, listName, 0, valueAction, context); });
    }
    addExport(
        actions, QStringLiteral("Form11 EXPORT (first state)"), choices,
        [=](Report& report, Choices& chosen, Context&) {
            // Option1 and DataCombo1 are the state row of the table above, so the exported result
            // is that of the first state.
            withOption("DataCombo8", QStringLiteral("Option1"))(report, chosen);
            pick(report, QStringLiteral("DataCombo1"), 0);
        },
        "report2");

    // The length frequency and gonad maturity reports.
    struct Crosstab {
        const char* entry;
        // Used just as the prefix of the action names; the window itself is reached through entry.
        const char* window;
        bool gonad;
    };
    // Both reports use the same names for their species list, year list and search button, so one
    // body serves them; gonad switches the species and the wording.
    for (const Crosstab& crosstab : {Crosstab{"length", "Form12", false}, Crosstab{"gonad", "Form7", true}}) {
        const QString window = QString::fromLatin1(crosstab.window);
        const bool gonad = crosstab.gonad;
        opening(window + QStringLiteral(" open (species and year lists)"), crosstab.entry);
        // Reads the choices when the action runs. Picking them here, at registration, would find
        // empty strings.
        const Ready chosen = [=](Report& report, Choices& choice) {
            pickText(report, QStringLiteral("DataCombo1"), gonad ? choice.gonadSpecies : choice.lengthSpecies);
            pickText(report, QStringLiteral("DataCombo2"), choice.year);
        };
        const QString search =
            window + (gonad ? QStringLiteral(" Search (four crosstabs)") : QStringLiteral(" Search (length crosstab)"));
        step(search, crosstab.entry, chosen, clicking(QStringLiteral("Command1"), search));
        addExport(
            actions, window + QStringLiteral(" EXPORT"), choices,
            [=](Report& report, Choices& choice, Context&) {
                // The export needs a result to write, so the species, the year and the search come
                // first, outside the timed click.
                chosen(report, choice);
                click(report, QStringLiteral("Command1"));
            },
            crosstab.entry);
    }

    // Every action finds the year and species itself, once.
    for (size_t i = first; i < actions.size(); ++i)
        actions[i].prepare = [choices](Context& context) {
            // The first action to run does the queries and the others find the year set, so any
            // single action can also be run alone. The queries happen in prepare and so stay out
            // of the timed lambda.
            if (choices->year.isEmpty())
                fillChoices(*choices, context);
        };
}

} // namespace bench
