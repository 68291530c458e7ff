// The reference data window: opening it, and the in-use checks of its Delete buttons.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "bench.h"
#include "platform/bound_grid.h"
#include "platform/record_navigator.h"
#include "reference/reference_window.h"
#include "shell/main_window.h"

namespace bench {

namespace {

constexpr int generalInformationButton = 1;

struct Shell {
    std::unique_ptr<MDIForm1> mainWindow;
    Form2* window = nullptr;
};

void openMainWindow(Shell& shell)
{
    shell.mainWindow = std::make_unique<MDIForm1>();
    shell.mainWindow->MDIForm_Load();
    shell.mainWindow->show();
    settle();
}

Form2* openedWindow(Shell& shell)
{
    for (QMdiSubWindow* frame : shell.mainWindow->findChild<QMdiArea*>()->subWindowList())
        if (auto* form = qobject_cast<Form2*>(frame->widget()))
            return form;
    return nullptr;
}

void closeWindow(Shell& shell)
{
    if (Form2* window = openedWindow(shell))
        window->unload();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell.window = nullptr;
}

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
    std::vector<QByteArray> texts;
    for (const QString& value : values)
        texts.push_back(value.toUtf8());
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i) + 1, texts[i].constData(), static_cast<int>(texts[i].size()),
                          SQLITE_STATIC);
    QString text;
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
    const char* navigator;
    const char* button;
    int column;
    const char* shownSql; // the list text of a row an operation (or vessel) uses
    const char* message;
};

double refuse(Shell& shell, Context& context, const Refusal& refusal, const QString& shown)
{
    auto* grid = shell.window->findChild<platform::BoundGrid*>(QString::fromLatin1(refusal.grid));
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
    auto areaBefore = std::make_shared<QString>();
    for (const Refusal& refusal : refusals) {
        const bool area = &refusal == &refusals[0];
        auto shown = std::make_shared<QString>();
        Action check{QString::fromLatin1(refusal.name) + QStringLiteral(" to its refusal"),
                     [shell, shown, &refusal](Context& context) { return refuse(*shell, context, refusal, *shown); }};
        check.prepare = [shell, shown, &refusal, area, areaBefore](Context& context) {
            if (area) {
                *areaBefore = runWith(context, refusal.shownSql);
                runWith(context, "insert into fishing_area (aname, describ) values (?, 'used by the last operation')",
                        {QString::fromLatin1(lastOnlyArea)});
                runWith(context,
                        "update fishoperation set areaid = ? where optid = (select max(optid) from fishoperation)",
                        {QString::fromLatin1(lastOnlyArea)});
            }
            *shown = runWith(context, refusal.shownSql);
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
                runWith(context, "delete from fishing_area where aname = ?", {QString::fromLatin1(lastOnlyArea)});
            }
        };
        actions.push_back(check);
    }
}

} // namespace bench
