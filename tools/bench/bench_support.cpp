/*
 * Gives the benchmark its unattended dialogs, its clock, direct SQLite connections and the means
 * to repeat the program's SQL without the program. A hook on newly opened connections notes
 * openings and statements while a Stopwatch runs between startRecording and stopRecording, and
 * replay then times the same events on bare connections. The two recording pointers are shared by
 * the hook, the Stopwatch and the start and stop functions. OwnDatabase lets a group of actions
 * work on a database of its own by swapping the path and connection in the Context and putting
 * them back afterwards.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "bench.h"
#include "db/collation.h"
#include "db/compensated_sum.h"
#include "db/location.h"
#include "generator.h"
#include "shell/main_window.h"

namespace bench {

void BenchPrompter::message(const QString& text, const QString&, Icon)
{
    messages << text;
}

// Every question is answered with yes, so an action runs on without a user.
bool BenchPrompter::question(const QString&, const QString&, Icon)
{
    return true;
}

QString BenchPrompter::input(const QString&, const QString&, const QString&)
{
    return {};
}

QString BenchPrompter::openFileName(const QString&)
{
    return openFileAnswer;
}

QString BenchPrompter::saveFileName(const QString&)
{
    return {};
}

// Nests a group's hooks around those of the action: enter, own prepare, then later own finish,
// leave. The action's hooks therefore both run while the group's state is in force. The old hooks
// are copied into the lambdas before being replaced, so a wrapped action can be wrapped again.
Action withinGroup(Action action, std::function<void(Context&)> enter, std::function<void(Context&)> leave)
{
    action.prepare = [enter, prepare = action.prepare](Context& context) {
        enter(context);
        if (prepare)
            prepare(context);
    };
    action.finish = [leave, finish = action.finish](Context& context) {
        if (finish)
            finish(context);
        leave(context);
    };
    return action;
}

// Ends the process and does not return, so callers need no branch for going on after a failure.
void fail(const QString& action, const QString& why)
{
    std::fprintf(stderr, "korvane-bench: %s: %s\n", qPrintable(action), qPrintable(why));
    std::exit(1);
}

namespace {
QElapsedTimer& clock()
{
    // Started on the first call and not restarted, so all readings share one origin and can be
    // subtracted from each other.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}
} // namespace

qint64 now()
{
    return clock().nsecsElapsed();
}

double since(qint64 start)
{
    // Nanoseconds become milliseconds: a difference of 2,500,000 gives 2.5.
    return static_cast<double>(now() - start) / 1e6;
}

void settle()
{
    QCoreApplication::processEvents();
}

std::unique_ptr<MDIForm1> shownMainWindow()
{
    auto mainWindow = std::make_unique<MDIForm1>();
    mainWindow->MDIForm_Load();
    mainWindow->show();
    return mainWindow;
}

// The widget stays owned by its frame; the result is null when no child window is open.
QWidget* firstChildWindow(const MDIForm1& mainWindow)
{
    const QList<QMdiSubWindow*> frames = mainWindow.findChild<QMdiArea*>()->subWindowList();
    return frames.isEmpty() ? nullptr : frames.first()->widget();
}

sqlite3* openBare(const QString& path, bool programCollation)
{
    // Encoding the path keeps characters such as '?' or '#' in a folder name from being read as
    // part of the URI. With mode=rw a missing file is an error and is not created.
    const QByteArray uri =
        (QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw")).toUtf8();
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        fail(QStringLiteral("bare connection"), QString::fromUtf8(sqlite3_errmsg(handle)));
    // A locked database is retried for up to five seconds before a statement gives up.
    sqlite3_busy_timeout(handle, 5000);
    // SQLite keeps collations and functions per connection, so SQL that uses the program's own
    // needs them installed on this handle too.
    if (programCollation) {
        db::installNameCollation(handle);
        db::installCompensatedSum(handle);
    }
    return handle;
}

void closeBare(sqlite3* handle)
{
    sqlite3_close_v2(handle);
}

int readInt(sqlite3* handle, const char* sql, std::initializer_list<int> parameters)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("bare statement"),
             QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(": ") + QString::fromUtf8(sql));
    // SQLite numbers parameters from 1, hence the increment before each bind.
    int index = 0;
    for (const int parameter : parameters)
        sqlite3_bind_int(statement, ++index, parameter);
    // 0 also stands for an empty result and for SQL NULL; a caller cannot tell these apart.
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return value;
}

// Runs each statement in the text to its end and returns the rows read in total. Every prepare
// moves rest past the statement it compiled, which is how the loop advances.
int runBare(sqlite3* handle, const QByteArray& sql)
{
    const char* rest = sql.constData();
    int rows = 0;
    while (rest && *rest) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, rest, -1, &statement, &rest) != SQLITE_OK)
            fail(QStringLiteral("bare statement"),
                 QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(": ") + QString::fromUtf8(sql));
        // Trailing blanks or a comment compile to no statement; rest has moved on already, so the
        // loop still ends.
        if (!statement)
            continue;
        int step = SQLITE_ROW;
        const int columns = sqlite3_column_count(statement);
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                // Values are fetched by their stored type and dropped, so the timing includes
                // reading them, without conversions.
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    sqlite3_column_int64(statement, i);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_column_double(statement, i);
                    break;
                case SQLITE_TEXT:
                    sqlite3_column_text(statement, i);
                    sqlite3_column_bytes(statement, i);
                    break;
                default:
                    break;
                }
            }
        }
        if (step != SQLITE_DONE)
            fail(QStringLiteral("bare statement"),
                 QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(": ") + QString::fromUtf8(sql));
        sqlite3_finalize(statement);
    }
    return rows;
}

double timeBare(sqlite3* handle, const QByteArray& sql)
{
    const qint64 start = now();
    runBare(handle, sql);
    return since(start);
}

OwnDatabase::OwnDatabase(QString fileName, std::function<Programme(bool small)> programme)
    : fileName_(std::move(fileName))
    , programme_(std::move(programme))
{
}

// This body runs before the members are destroyed, so the connection is closed before the
// temporary folder is removed.
OwnDatabase::~OwnDatabase()
{
    if (admin_)
        closeBare(admin_);
}

// Generates the database on the first call only and reuses it later; true tells the caller that
// this call did so. Each enter needs its leave before the next one, or the saved main path and
// connection would be overwritten with this database's own.
bool OwnDatabase::enter(Context& context)
{
    const bool generating = !folder_;
    if (generating) {
        // The size follows the main database: with 10 operations there the small programme is
        // chosen, with 32767 the large one.
        const bool small = readInt(context.admin, "select count(*) from fishoperation") < 1000;
        folder_ = std::make_unique<QTemporaryDir>();
        path_ = folder_->filePath(fileName_);
        if (generateDatabase(path_, programme_(small), 1) != 0)
            fail(fileName_, QStringLiteral("the database could not be generated"));
        admin_ = openBare(path_);
    }
    mainPath_ = context.path;
    mainAdmin_ = context.admin;
    context.path = path_;
    context.admin = admin_;
    db::setDatabasePath(path_);
    return generating;
}

void OwnDatabase::leave(Context& context)
{
    context.path = mainPath_;
    context.admin = mainAdmin_;
    db::setDatabasePath(mainPath_);
}

namespace {

// pending is set for the whole span from startRecording to stopRecording; recording is set only
// while a Stopwatch runs, and the hooks look at that one alone.
Recording* pending = nullptr;
Recording* recording = nullptr;

int traced(unsigned, void*, void* statement, void*)
{
    if (!recording)
        return 0;
    // The expanded text has the bound values written in, so replay needs no parameters: "id = ?"
    // bound to 7 is kept as "id = 7". SQLite allocates it, so it must be freed below.
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded && std::strncmp(expanded, "--", 2) != 0)
        recording->events.push_back({false, sqlite3_db_handle(static_cast<sqlite3_stmt*>(statement)), expanded});
    sqlite3_free(expanded);
    return 0;
}

// The trace is set on each new connection even when nothing is being recorded, because the
// connection may be used in a later recording.
int opened(sqlite3* handle, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traced, nullptr);
    if (recording)
        recording->events.push_back({true, handle, {}});
    return SQLITE_OK;
}

} // namespace

void installRecorder()
{
    // Only connections opened after this call get the hook. SQLite takes the pointer in this plain
    // form but calls it with the three arguments of opened.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(opened));
}

// This only arms the recording; events arrive once a Stopwatch is created. The Recording must stay
// alive until stopRecording.
void startRecording(Recording* into)
{
    into->events.clear();
    pending = into;
}

void stopRecording()
{
    pending = nullptr;
    recording = nullptr;
}

Stopwatch::Stopwatch()
    : start_(now())
{
    recording = pending;
}

double Stopwatch::stop()
{
    // Recording ends before the clock is read; the constructor reads the clock before recording
    // begins.
    recording = nullptr;
    return since(start_);
}

// Repeats the events in order and returns the summed milliseconds. A connection opened during the
// recording gets a bare counterpart; statements on one that was already open go to existing.
// Opening counts towards the time, the closing at the end does not.
double Recording::replay(const Context& context, sqlite3* existing) const
{
    std::map<const sqlite3*, sqlite3*> bare;
    double elapsed = 0;
    for (const Event& event : events) {
        const qint64 start = now();
        if (event.opened)
            bare[event.connection] = openBare(context.path);
        else
            runBare(bare.count(event.connection) ? bare[event.connection] : existing, event.sql);
        elapsed += since(start);
    }
    for (const auto& [program, handle] : bare)
        closeBare(handle);
    return elapsed;
}

} // namespace bench
