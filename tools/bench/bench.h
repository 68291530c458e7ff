#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/prompter.h"

struct sqlite3;
class MDIForm1;
class QWidget;

namespace bench {

struct Programme;

// The prompter of a benchmark run: records the OK boxes, answers Yes, never waits.
class BenchPrompter : public platform::Prompter {
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;

    QStringList messages;
    // What the Open dialog answers; empty for Cancel.
    QString openFileAnswer;
};

// What every action can reach: the database file, its password, the prompter.
struct Context {
    QString path;
    QString password;
    BenchPrompter* prompter = nullptr;
    // A connection of the benchmark's own, for resetting between runs (never timed).
    sqlite3* admin = nullptr;
};

// One timed action. `program` runs the program's own code once and returns the
// milliseconds from the click (or call) to the window shown or the message; it
// does its untimed preparation itself. `bare` returns the milliseconds of the same
// work through the SQLite C API; when it is empty, the statements the program ran
// (recorded with their values during an extra untimed run) are replayed.
struct Action {
    QString name;
    std::function<double(Context&)> program;
    std::function<double(Context&)> bare = {};
    std::function<void(Context&)> prepare = {}; // once, before the runs
    std::function<void(Context&)> reset = {}; // before every run of either kind
    std::function<void(Context&)> finish = {}; // once, after the runs
    // Extra work the bare run does besides the recorded statements (the password check).
    std::function<void(Context&)> bareExtra = {};
};

using Actions = std::vector<Action>;

// The action with a group's own set-up before its prepare and clean-up after its finish.
Action withinGroup(Action action, std::function<void(Context&)> enter, std::function<void(Context&)> leave);

// Each group of windows adds its actions here; bench_main.cpp calls every one.
void addShellActions(Actions& actions);
void addOperationEntryActions(Actions& actions);
void addGonadEntryActions(Actions& actions);
void addDatabaseActions(Actions& actions);
void addReportActions(Actions& actions);
void addReferenceActions(Actions& actions);
void addSpeciesCompositionActions(Actions& actions);
void addReferenceImportActions(Actions& actions);
void addLengthEntryActions(Actions& actions);
void addSearchActions(Actions& actions);

// A failed action stops the benchmark with a message (the table would lie).
[[noreturn]] void fail(const QString& action, const QString& why);

// Times the program's part of a run; the statements it runs meanwhile are the
// ones a recording keeps.
class Stopwatch {
public:
    Stopwatch();
    double stop(); // milliseconds

private:
    qint64 start_;
};

qint64 now();
double since(qint64 start);

// Lets the windows shown and painted settle, as after a real click.
void settle();

// The main window loaded and shown, as after a login.
std::unique_ptr<MDIForm1> shownMainWindow();
// The first child window open in the main window; nullptr when none is.
QWidget* firstChildWindow(const MDIForm1& mainWindow);

// Bare SQLite: a connection opened the way the program opens its own (URI, mode=rw),
// with the program's collation and its exactsum() unless told otherwise.
sqlite3* openBare(const QString& path, bool programCollation = true);
void closeBare(sqlite3* handle);
// Runs one statement, stepping every row and reading every column; returns the rows.
int runBare(sqlite3* handle, const QByteArray& sql);
// Times runBare of the statement.
double timeBare(sqlite3* handle, const QByteArray& sql);
// The first column of the first row of a statement with whole-number parameters; 0 without a row.
int readInt(sqlite3* handle, const char* sql, std::initializer_list<int> parameters = {});

// A database generated for one group of actions, in a folder of its own: full
// size, or small when the benchmark's own database is small.
class OwnDatabase {
public:
    OwnDatabase(QString fileName, std::function<Programme(bool small)> programme);
    ~OwnDatabase();

    // Generates the database on first use, then makes it the one the program and
    // the bare runs use. True when it was generated just now.
    bool enter(Context& context);
    // Gives the benchmark its own database back; the generated one stays.
    void leave(Context& context);

    sqlite3* admin() const { return admin_; }

private:
    QString fileName_;
    std::function<Programme(bool)> programme_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
    sqlite3* admin_ = nullptr;
    QString mainPath_;
    sqlite3* mainAdmin_ = nullptr;
};

// The statements the program runs during one run, as SQLite sees them (values
// inlined), in order, with the connections it opened on the way.
class Recording {
public:
    struct Event {
        bool opened; // a connection was opened, rather than a statement run
        const sqlite3* connection;
        QByteArray sql;
    };
    std::vector<Event> events;

    // Replays the events on bare connections of the benchmark: each connection the
    // program opened is opened again; statements on one it had open already run on
    // `existing`. Returns the milliseconds.
    double replay(const Context& context, sqlite3* existing) const;
};

// Records every connection opened and statement run while a Stopwatch runs,
// between start and stop.
void installRecorder();
void startRecording(Recording* into);
void stopRecording();

} // namespace bench
