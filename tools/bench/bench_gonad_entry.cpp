// The gonad maturity window: NEXT>> and a delete with 1,000 fish in the grid, a
// 10,000-fish file read into the grid, and the SAVE of those 10,000 fish.

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "entry/gonad_entry.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "shell/main_window.h"
#include "shell/module1.h"

namespace bench {

namespace {

constexpr int gonadButton = 5;
// The row checks below build on this: 1,000 fish with the header and the input row make 1,002 grid
// rows.
constexpr int gridFish = 1000;
constexpr int fileFish = 10000;

// Shared by all the actions here. The windows last for one action, while the temporary folder and
// the file in it stay for the next.
struct Session {
    std::unique_ptr<MDIForm1> mainWindow;
    Form3* window = nullptr;
    int operation = 0;
    int species = 0;
    int storedFish = 0; // the largest fish number stored before a SAVE
    // The weight stored before the first SAVE, which each undo writes back.
    double samplingw = 0;
    QTemporaryDir files;
    QString bigFile;
};

// Needs an open window. It stops the benchmark when the name is not found, so no caller checks for
// null.
template <typename Control> Control* control(Session& session, const char* name)
{
    auto* found = session.window->findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("gonad maturity window"), QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    return found;
}

platform::FlexGrid* grid(Session& session)
{
    return control<platform::FlexGrid>(session, "MSHFlexGrid1");
}

// Picks the sample's species and presses ADD SAMPLING, as the user starts.
void startSampling(Session& session)
{
    auto* species = control<platform::DataCombo>(session, "DataCombo1");
    // findData() gives -1 for a species that is not in the list, and selecting that would only
    // clear the choice.
    const int index = species->findData(session.species);
    if (index < 0)
        fail(QStringLiteral("gonad maturity window"), QStringLiteral("the species list lacks the gonad species"));
    species->setCurrentIndex(index);
    // Sent by hand because setCurrentIndex() does not emit activated; it comes before the button,
    // so the species is chosen when sampling starts.
    emit species->activated(index);
    control<QPushButton>(session, "Command4")->click();
    settle();
}

// An operation with a stored gonad sample, handed over as after a save in the
// entry window (one the other actions leave alone).
void openWindow(Session& session, Context& context)
{
    if (session.window)
        return;
    // The join leaves out samples whose operation no longer exists. The limit of 32000 keeps the
    // number within the 16 bits of curoptid, which end at 32767.
    session.operation = readInt(context.admin,
                                "select max(gonad.optid) from gonad inner join fishoperation on "
                                "fishoperation.optid = gonad.optid where gonad.optid < 32000");
    session.species = readInt(context.admin, "select min(spid) from gonad where optid = ?", {session.operation});
    // Has to be set before the button is triggered, as the window being opened takes its operation
    // from here.
    Module1::curoptid = static_cast<qint16>(session.operation);
    session.mainWindow = shownMainWindow();
    session.mainWindow->toolbarButton(gonadButton)->trigger();
    settle();
    // The cast gives null when no child window opened and also when a different one did; both stop
    // the run with the recorded messages.
    session.window = qobject_cast<Form3*>(firstChildWindow(*session.mainWindow));
    if (!session.window)
        fail(QStringLiteral("opening the gonad maturity window"), context.prompter->messages.join(QLatin1Char('\n')));
    // Cleared once the window is open, so that a window opened later is not handed this operation.
    Module1::curoptid = 0;
    startSampling(session);
}

void closeWindow(Session& session, Context&)
{
    // The window goes with the main window, so the pointer is cleared first; openWindow() takes a
    // null one as the sign to open again.
    session.window = nullptr;
    session.mainWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The grid holding `count` fish and its pending input row, as after typing them.
void fillGrid(Session& session, int count)
{
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(count) + 1);
    for (int fish = 1; fish <= count; ++fish)
        rows.push_back({QString::number(fish), QStringLiteral("231"), QStringLiteral("208"), QStringLiteral("219"),
                        QStringLiteral("196"), QStringLiteral("412.5"), QStringLiteral("Female"),
                        QString::number(fish % 5 + 1), QStringLiteral("12.25")});
    // The empty input row needs the same nine cells. With a count of 0 it is the only body row.
    rows.push_back(QStringList(9, QString()));
    grid(session)->setBodyRows(rows);
    // The rows were not entered through the window's buttons, so the grid is enabled here whatever
    // state the last run left it in.
    grid(session)->setEnabled(true);
}

double next(Session& session, Context& context)
{
    const std::pair<const char*, const char*> boxes[] = {{"tl", "240"}, {"bl", "216"}, {"fl", "228"},
                                                         {"sl", "204"}, {"bw", "530"}, {"gw", "18.5"}};
    // The boxes are filled before the clock starts, so only the button's work is timed.
    for (const auto& [name, text] : boxes)
        control<QLineEdit>(session, name)->setText(QString::fromLatin1(text));
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    control<QPushButton>(session, "Command6")->click();
    settle();
    const double elapsed = stopwatch.stop();
    // 1,003 rows: the header, the 1,000 fish, the new one and a fresh input row. Any message also
    // fails the run, even with the right count.
    if (grid(session)->rows() != gridFish + 3 || !context.prompter->messages.isEmpty())
        fail(QStringLiteral("NEXT>>"), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

double deleteFish(Session& session, Context&)
{
    // Row 0 is the header, so row 2 holds fish 2. The cell is set first because the signal carries
    // no position.
    grid(session)->setCurrentCell(2, 0);
    Stopwatch stopwatch;
    emit grid(session)->DblClick();
    settle();
    const double elapsed = stopwatch.stop();
    // The header, 999 fish and the input row make 1,001. Row 999 now holds the former fish 1000,
    // so it reads 999 only if the rows were renumbered.
    if (grid(session)->rows() != gridFish + 1 ||
        grid(session)->textMatrix(gridFish - 1, 0) != QString::number(gridFish - 1))
        fail(QStringLiteral("delete"), QStringLiteral("the grid was not renumbered"));
    return elapsed;
}

void writeBigFile(Session& session)
{
    // IMPORT and SAVE both call this, and whichever runs first writes the file.
    if (!session.bigFile.isEmpty())
        return;
    QByteArray content = "TL,BL,FL,SL,BW,SEX,Stage,GW\r\n";
    // The values vary but repeat exactly: the first column runs from 200 to 349, so fish 149 has
    // 349 and fish 150 has 200 again. Odd fish get "F" and even ones "m", so both letter cases are
    // read.
    for (int fish = 1; fish <= fileFish; ++fish)
        content += QByteArray::number(200 + fish % 150) + ",180,190,170," + QByteArray::number(300 + fish % 400) +
            (fish % 2 ? ",F," : ",m,") + QByteArray::number(fish % 5 + 1) + ",9.5\r\n";
    session.bigFile = session.files.filePath(QStringLiteral("gonad_samplings.csv"));
    QFile file(session.bigFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        fail(QStringLiteral("IMPORT"), QStringLiteral("cannot write %1").arg(session.bigFile));
}

double import(Session& session, Context& context)
{
    context.prompter->messages.clear();
    // The prompter answers the Open dialog with this, so it must be set before the click. It is
    // emptied afterwards, which makes a later dialog read as cancelled.
    context.prompter->openFileAnswer = session.bigFile;
    Stopwatch stopwatch;
    control<QPushButton>(session, "Command5")->click();
    settle();
    const double elapsed = stopwatch.stop();
    context.prompter->openFileAnswer.clear();
    // The reset leaves no fish in the grid, so the header, 10,000 fish and the input row make
    // 10,002.
    if (grid(session)->rows() != fileFish + 2 || !context.prompter->messages.isEmpty())
        fail(QStringLiteral("IMPORT"), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

// The same work without the window: the file read and split into its fields.
double importBare(Session& session, Context&)
{
    const qint64 start = now();
    QFile file(session.bigFile);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("IMPORT"), file.errorString());
    std::vector<QStringList> records;
    // The lines end in CR LF: the split takes the LF and trimmed() the CR. The last line break
    // leaves one empty piece, so there are 10,002 records with the header.
    const QList<QByteArray> lines = file.readAll().split('\n');
    records.reserve(static_cast<size_t>(lines.size()));
    for (const QByteArray& line : lines)
        records.push_back(QString::fromUtf8(line.trimmed()).split(QLatin1Char(',')));
    return since(start);
}

// Takes out the fish the last SAVE stored, and makes the grid hold the file's fish again.
void resetSave(Session& session, Context& context)
{
    // One transaction, so that a run stopped in between leaves the fish and the
    // sampling weight consistent.
    const QByteArray undo =
        QStringLiteral("begin immediate; delete from gonad_detail where optid = %1 and spid = %2 and samplingno > %3; "
                       "update gonad set samplingw = %4 where optid = %1 and spid = %2; commit;")
            .arg(session.operation)
            .arg(session.species)
            .arg(session.storedFish)
            .arg(session.samplingw, 0, 'g', 17)
            .toUtf8();
    // sqlite3_exec runs the four statements in turn and stops at the first error, so the commit is
    // not reached after a failure. Only fish numbered above storedFish are deleted, and 17 digits
    // bring the weight back to the same double.
    if (sqlite3_exec(context.admin, undo.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("SAVE"), QString::fromUtf8(sqlite3_errmsg(context.admin)));
    // Comes after the undo, so that the window starts the sampling from the restored rows. The
    // file is then read in untimed, leaving only the SAVE to measure.
    startSampling(session);
    context.prompter->openFileAnswer = session.bigFile;
    control<QPushButton>(session, "Command5")->click();
    context.prompter->openFileAnswer.clear();
    settle();
}

double save(Session& session, Context& context)
{
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    control<QPushButton>(session, "Command2")->click();
    settle();
    const double elapsed = stopwatch.stop();
    // Counts the fish of all the operation's species, including those stored earlier, so the check
    // asks for at least 10,000 and not for an exact number.
    const int stored = readInt(context.admin, "select count(*) from gonad_detail where optid = ?", {session.operation});
    if (!context.prompter->messages.isEmpty() || stored < fileFish)
        fail(QStringLiteral("SAVE"), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

} // namespace

void addGonadEntryActions(Actions& actions)
{
    auto session = std::make_shared<Session>();
    // Each action opens the window itself, so that any one of them can run alone.
    const auto add = [&](const Action& action) {
        // openWindow runs before an action's prepare, which lets the SAVE prepare use the
        // operation and species chosen there.
        actions.push_back(withinGroup(
            action, [session](Context& context) { openWindow(*session, context); },
            [session](Context& context) { closeWindow(*session, context); }));
    };

    Action nextAction{QStringLiteral("gonad NEXT>> with 1,000 fish in the grid"),
                      [session](Context& context) { return next(*session, context); }};
    // Each NEXT>> adds a fish, so the grid is set back to 1,000 before every run.
    nextAction.reset = [session](Context&) { fillGrid(*session, gridFish); };
    add(nextAction);

    Action deleteAction{QStringLiteral("gonad double-click delete of fish 2 of 1,000, renumbered"),
                        [session](Context& context) { return deleteFish(*session, context); }};
    deleteAction.reset = [session](Context&) { fillGrid(*session, gridFish); };
    add(deleteAction);

    Action importAction{QStringLiteral("gonad IMPORT of a 10,000-fish file into the grid"),
                        [session](Context& context) { return import(*session, context); },
                        [session](Context& context) { return importBare(*session, context); }};
    importAction.prepare = [session](Context&) { writeBigFile(*session); };
    // The check after an import counts rows from an empty grid, so the fish of the previous run
    // have to go first.
    importAction.reset = [session](Context&) { fillGrid(*session, 0); };
    add(importAction);

    Action saveAction{QStringLiteral("gonad SAVE of those 10,000 fish, in one commit"),
                      [session](Context& context) { return save(*session, context); }};
    // Runs once, before any reset, so these values describe the sample as it was before the first
    // SAVE. Read later, they would include fish that the benchmark stored.
    saveAction.prepare = [session](Context& context) {
        writeBigFile(*session);
        // max() over no rows is NULL, and ifnull turns it into 0, so the undo then deletes every
        // fish numbered from 1.
        session->storedFish =
            readInt(context.admin, "select ifnull(max(samplingno), 0) from gonad_detail where optid = ? and spid = ?",
                    {session->operation, session->species});
        sqlite3_stmt* statement = nullptr;
        // Read by hand because readInt() returns a whole number, which would lose the weight's
        // fraction.
        sqlite3_prepare_v2(context.admin, "select samplingw from gonad where optid = ? and spid = ?", -1, &statement,
                           nullptr);
        sqlite3_bind_int(statement, 1, session->operation);
        sqlite3_bind_int(statement, 2, session->species);
        session->samplingw = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 0;
        sqlite3_finalize(statement);
    };
    saveAction.reset = [session](Context& context) { resetSave(*session, context); };
    // The last SAVE has no reset after it, so this takes its fish out again. These actions have no
    // database of their own, and later ones would otherwise find 10,000 fish more.
    saveAction.finish = [session](Context& context) { resetSave(*session, context); };
    add(saveAction);
}

} // namespace bench
