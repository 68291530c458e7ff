// The fishing operation window: opening it, and SAVE.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "entry/operation_entry.h"
#include "platform/data_combo.h"
#include "shell/main_window.h"
#include "shell/module1.h"

namespace bench {

namespace {

// Times two things in the fishing operation window: opening it from the toolbar, and SAVE of a
// filled form. An opening run closes its window again, while the SAVE runs share one window that
// prepare opens and finish closes. Prepare also notes the first unused operation number, and the
// rows from that number up are deleted between runs, so that repeated saves start from the same
// database.
constexpr int fishingOperationButton = 2;

struct Shell {
    std::unique_ptr<MDIForm1> mainWindow;
    // Borrowed, and set for the SAVE action alone; the opening runs look the window up afresh
    // through openedWindow.
    Add* window = nullptr;
    int firstNew = 0; // the number SAVE gives
};

void openMainWindow(Shell& shell)
{
    Module1::curuname = QStringLiteral("Trần Văn Bảo");
    // Zero hands over no operation, whatever an earlier action left in this global.
    Module1::curoptid = 0;
    shell.mainWindow = shownMainWindow();
    settle();
}

Add* openedWindow(Shell& shell)
{
    return qobject_cast<Add*>(firstChildWindow(*shell.mainWindow));
}

void closeWindow(Shell& shell)
{
    if (Add* window = openedWindow(shell))
        window->unload();
    settle();
    // Carries out pending deleteLater calls now, so that the next opening does not meet the old
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double openWindow(Shell& shell, Context& context)
{
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    shell.mainWindow->toolbarButton(fishingOperationButton)->trigger();
    settle();
    // The stopwatch stops before the check and the closing, so neither counts as opening time.
    const double elapsed = stopwatch.stop();
    if (!openedWindow(shell))
        fail(QStringLiteral("opening the fishing operation window"),
             context.prompter->messages.join(QLatin1Char('\n')));
    closeWindow(shell);
    return elapsed;
}

int largestOperation(Context& context)
{
    sqlite3_stmt* statement = nullptr;
    // An aggregate returns one row even for an empty table, and ifnull turns its null into 0, so
    // the first number is then 1.
    sqlite3_prepare_v2(context.admin, "select ifnull(max(optid), 0) from fishoperation", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int largest = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return largest;
}

void pickFirst(Add* window, const char* name)
{
    auto* list = window->findChild<platform::DataCombo*>(QString::fromLatin1(name));
    if (list->count() == 0)
        fail(QStringLiteral("SAVE"), QStringLiteral("the list %1 is empty").arg(QString::fromLatin1(name)));
    list->setCurrentIndex(0);
    // Setting the index by code does not count as a user's choice in a Qt combo box; the signal
    // makes the window react as if it were one.
    emit list->activated(0);
}

double save(Shell& shell, Context& context)
{
    Add* window = shell.window;
    // Runs before the lists and boxes are filled, because the form still holds the entries of the
    // run before.
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); // CLEAR: the next number again
    for (const char* list : {"DataCombo1", "DataCombo2", "DataCombo5", "carea", "cstate", "comboport"})
        pickFirst(window, list);
    const std::pair<const char*, const char*> boxes[] = {{"Text7", "9"},   {"Text8", "30"}, {"Text10", "104"},
                                                         {"Text11", "15"}, {"Text3", "40"}, {"Text13", "35.5"},
                                                         {"Text14", "3"},  {"Text15", "2"}, {"Text16", "1200"}};
    for (const auto& [name, text] : boxes)
        window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    // Emptied after the form is filled, so that the comparison below sees the messages of SAVE
    // alone.
    context.prompter->messages.clear();

    Stopwatch stopwatch;
    window->findChild<QPushButton*>(QStringLiteral("Cmdsave"))->click();
    settle();
    const double elapsed = stopwatch.stop();
    // The whole list is compared, so a second message fails the run just as a missing one does.
    if (context.prompter->messages != QStringList{QStringLiteral("Insert Complete")})
        fail(QStringLiteral("SAVE"), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

} // namespace

void addOperationEntryActions(Actions& actions)
{
    auto shell = std::make_shared<Shell>();

    Action open{QStringLiteral("toolbar \"Fishing Operation\" to the window shown"),
                [shell](Context& context) { return openWindow(*shell, context); }};
    open.prepare = [shell](Context&) { openMainWindow(*shell); };
    open.finish = [shell](Context&) { shell->mainWindow.reset(); };
    actions.push_back(open);

    Action saving{QStringLiteral("SAVE to \"Insert Complete\""),
                  [shell](Context& context) { return save(*shell, context); }};
    saving.prepare = [shell](Context& context) {
        // A full database has used every number: make room for the saves.
        if (largestOperation(context) == 32767)
            runBare(context.admin, "delete from fishoperation where optid = 32767");
        // Read again after the possible delete: when 32767 was taken and 32766 is in use, this
        // gives 32767, the number just freed.
        shell->firstNew = largestOperation(context) + 1;
        openMainWindow(*shell);
        shell->mainWindow->toolbarButton(fishingOperationButton)->trigger();
        settle();
        shell->window = openedWindow(*shell);
        if (!shell->window)
            fail(QStringLiteral("SAVE"), context.prompter->messages.join(QLatin1Char('\n')));
    };
    // Numbers below firstNew are left alone. Removing the saved row also frees its number, so the
    // next save or replay inserts under the same one.
    saving.reset = [shell](Context& context) {
        runBare(context.admin,
                QByteArray("delete from fishoperation where optid >= ") + QByteArray::number(shell->firstNew));
    };
    // The window is closed before the final delete, which removes the row that the last replay
    // stored.
    saving.finish = [shell](Context& context) {
        closeWindow(*shell);
        shell->window = nullptr;
        shell->mainWindow.reset();
        runBare(context.admin,
                QByteArray("delete from fishoperation where optid >= ") + QByteArray::number(shell->firstNew));
    };
    actions.push_back(saving);
}

} // namespace bench
