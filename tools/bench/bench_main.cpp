// korvane-bench --generate PATH [--small] [--seed N]
// korvane-bench PATH [--runs N] [--only TEXT]
//
// The first form fills a new database with a generated sampling programme (the
// full-size one, or a nearly empty one with --small). The second times every
// action of the program on such a database: the program's own code with its real
// windows (offscreen) against the same statements through the SQLite C API, and
// prints one table of medians.

#include <QApplication>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "bench.h"
#include "db/location.h"
#include "generator.h"
#include "platform/look.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: korvane-bench --generate PATH [--small] [--seed N]\n"
                 "       korvane-bench PATH [--runs N] [--only TEXT]\n");
    return 2;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString milliseconds(double value)
{
    return value >= 10 ? QString::number(value, 'f', 1) : QString::number(value, 'f', 2);
}

int runAll(const QString& path, int runs, const QString& only)
{
    bench::BenchPrompter prompter;
    platform::Prompter::install(&prompter);
    db::setDatabasePath(path);
    bench::installRecorder();

    bench::Context context{path, bench::generatedPassword(), &prompter, bench::openBare(path)};
    bench::Actions actions;
    bench::addShellActions(actions);
    bench::addOperationEntryActions(actions);
    bench::addGonadEntryActions(actions);
    bench::addDatabaseActions(actions);
    bench::addReportActions(actions);
    bench::addReferenceActions(actions);
    bench::addSpeciesCompositionActions(actions);
    bench::addReferenceImportActions(actions);
    bench::addLengthEntryActions(actions);
    bench::addSearchActions(actions);

    std::printf("| action | program ms | bare ms | ratio |\n|---|---:|---:|---:|\n");
    for (bench::Action& action : actions) {
        if (!action.name.contains(only, Qt::CaseInsensitive))
            continue;
        if (action.prepare)
            action.prepare(context);
        bench::Recording recording;
        if (!action.bare) { // one untimed run tells which statements the program runs
            if (action.reset)
                action.reset(context);
            bench::startRecording(&recording);
            action.program(context);
            bench::stopRecording();
        }
        std::vector<double> program;
        std::vector<double> bare;
        // Program and bare runs take turns, so a change of load on the machine
        // weighs on both alike.
        for (int run = 0; run < runs; ++run) {
            if (action.reset)
                action.reset(context);
            program.push_back(action.program(context));
            if (action.reset)
                action.reset(context);
            if (action.bare) {
                bare.push_back(action.bare(context));
                continue;
            }
            double elapsed = recording.replay(context, context.admin);
            if (action.bareExtra) {
                const qint64 start = bench::now();
                action.bareExtra(context);
                elapsed += bench::since(start);
            }
            bare.push_back(elapsed);
        }
        if (action.finish)
            action.finish(context);
        const double programMedian = median(program);
        const double bareMedian = median(bare);
        std::printf("| %s | %s | %s | %s |\n", qPrintable(action.name), qPrintable(milliseconds(programMedian)),
                    qPrintable(milliseconds(bareMedian)),
                    bareMedian > 0 ? qPrintable(QString::number(programMedian / bareMedian, 'f', 2)) : "");
        std::fflush(stdout);
    }
    std::printf("\nMedians of %d runs. Rows marked \"collation\" compare Korvane's NOCASE (program column)\n"
                "with SQLite's built-in NOCASE (bare column) on the same statement.\n",
                runs);
    bench::closeBare(context.admin);
    platform::Prompter::install(nullptr);
    return 0;
}

// The offscreen platform notes on every window that it cannot pass size hints
// on; that says nothing about the program and would break up the table.
QtMessageHandler standardHandler = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    // The windows are real but need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    platform::applyLook(app);
    standardHandler = qInstallMessageHandler(dropPlatformNotes);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString generate;
    QString path;
    bool small = false;
    quint64 seed = 1;
    int runs = 9;
    QString only;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--generate") && hasValue)
            generate = args[++i];
        else if (arg == QLatin1String("--small"))
            small = true;
        else if (arg == QLatin1String("--seed") && hasValue)
            seed = args[++i].toULongLong();
        else if (arg == QLatin1String("--runs") && hasValue)
            runs = std::max(1, args[++i].toInt());
        else if (arg == QLatin1String("--only") && hasValue)
            only = args[++i];
        else if (arg.startsWith(QLatin1Char('-')) || !path.isEmpty())
            return usage();
        else
            path = arg;
    }
    if (!generate.isEmpty()) {
        if (!path.isEmpty())
            return usage();
        return bench::generateDatabase(generate, small ? bench::smallProgramme() : bench::fullProgramme(), seed);
    }
    if (path.isEmpty())
        return usage();
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "korvane-bench: no database at %s; make one with --generate\n", qPrintable(path));
        return 1;
    }
    return runAll(path, runs, only);
}
