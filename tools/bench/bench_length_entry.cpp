// The length frequency window: showing an operation with its species, one Enter
// per class as the grid grows, and SAVE of a long sample.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "entry/length_entry.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "shell/main_window.h"
#include "shell/module1.h"

namespace bench {

namespace {

// Times three things in the length frequency window through its real widgets: opening it on a
// handed-over operation, storing one more class as the grid grows, and SAVE of 1,000 classes. The
// actions share one Shell, in which the open action's prepare picks the operation and species that
// the later ones reuse. Input up to the step of interest is entered untimed, and the outcome is
// then checked in the grid or the database.
constexpr int lengthFrequencyButton = 4;

struct Shell {
    std::unique_ptr<MDIForm1> mainWindow;
    // Borrowed, not owned: set by openWindow or timedOpen and put back to null by closeChild,
    // because the form does not outlive its closing.
    Form4* window = nullptr;
    qint16 optid = 0;
    // Zero in optid or spid means nothing is chosen yet. Both survive closeWindow, so the later
    // actions work on the same sample.
    qint16 spid = 0;
};

Form4* openedWindow(Shell& shell)
{
    return qobject_cast<Form4*>(firstChildWindow(*shell.mainWindow));
}

template <typename Control> Control* control(Shell& shell, const char* name)
{
    // Matches the object name and the widget class together. Callers use the result unchecked, so
    // a missing control has to be reported here by name.
    auto* found = shell.window->findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("length frequency"), QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    return found;
}

// The main window and Form4 with the operation handed over, its species list filled.
void openWindow(Shell& shell, Context& context, qint16 handedOver)
{
    Module1::curuname = QStringLiteral("Trần Văn Bảo");
    Module1::curoptid = handedOver;
    shell.mainWindow = shownMainWindow();
    settle();
    shell.mainWindow->toolbarButton(lengthFrequencyButton)->trigger();
    settle();
    shell.window = openedWindow(shell);
    if (!shell.window)
        fail(QStringLiteral("opening the length frequency window"), context.prompter->messages.join('\n'));
}

// Closes Form4, keeping the main window.
void closeChild(Shell& shell)
{
    if (shell.window)
        shell.window->unload();
    settle();
    // Carries out pending deleteLater calls at once, so that a closed form does not linger among
    // the children that the next openedWindow looks through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell.window = nullptr;
}

void closeWindow(Shell& shell)
{
    closeChild(shell);
    shell.mainWindow.reset();
    // A global that outlives the windows: without this the next action would begin with the
    // operation still handed over.
    Module1::curoptid = 0;
}

// An operation in the middle of the numbers with a species in its composition
// that has no length sample there yet.
void chooseSample(Shell& shell, Context& context)
{
    // The division is an integer one: with a largest optid of 32767 the search starts at 16383 and
    // takes the first operation from there that has a composition.
    shell.optid = static_cast<qint16>(
        readInt(context.admin,
                "select optid from fishoperation where optid >= (select max(optid) / 2 from fishoperation) "
                "and optid in (select optid from group_composition) order by optid limit 1"));
    // Leaving out species that already have a length row keeps the database's own length rows out
    // of reach of the deletes in removeSaved.
    shell.spid = static_cast<qint16>(readInt(context.admin,
                                             "select spid from group_composition where optid = ? and spid not in "
                                             "(select spid from length where optid = ?) limit 1",
                                             {shell.optid, shell.optid}));
    if (shell.optid == 0 || shell.spid == 0)
        fail(QStringLiteral("length frequency"), QStringLiteral("no operation with a species to sample"));
}

void removeSaved(Shell& shell, Context& context)
{
    // The clause begins with a space because it is appended straight to the table name. Both
    // values are integers, so they need no quoting.
    const QByteArray where =
        " where optid = " + QByteArray::number(shell.optid) + " and spid = " + QByteArray::number(shell.spid);
    runBare(context.admin, "delete from length" + where);
    runBare(context.admin, "delete from length_detail" + where);
}

void pickSpecies(Shell& shell)
{
    auto* list = control<platform::DataCombo>(shell, "DataCombo1");
    for (int index = 0; index < list->count(); ++index) {
        if (list->itemData(index).toInt() == shell.spid) {
            list->setCurrentIndex(index);
            // Selecting by code does not send activated in a Qt combo box, so the signal of a
            // user's choice is sent by hand.
            emit list->activated(index);
            return;
        }
    }
    fail(QStringLiteral("length frequency"), QStringLiteral("the species is not listed"));
}

void pressEnter(Shell& shell, const QString& frequency)
{
    auto* box = control<QLineEdit>(shell, "Text4");
    box->setText(frequency);
    // sendEvent delivers at once, so the event can live on the stack and has been handled when the
    // call returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
}

// CLEAR, then START INPUT>> and `classes` classes entered: the grid holds them and the pending row.
void enterClasses(Shell& shell, Context& context, int classes)
{
    // Three starting states: Command3 showing needs one click; Command3 hidden with Command4
    // disabled means an input is still open, as timedEnter never clicks Command1, so that comes
    // first; otherwise there is nothing to clear.
    if (!control<QPushButton>(shell, "Command3")->isHidden())
        control<QPushButton>(shell, "Command3")->click();
    else if (!control<QPushButton>(shell, "Command4")->isEnabled()) {
        control<QPushButton>(shell, "Command1")->click();
        control<QPushButton>(shell, "Command3")->click();
    }
    pickSpecies(shell);
    auto* interval = control<QLineEdit>(shell, "Text3");
    if (interval->isEnabled())
        interval->setText(QStringLiteral("0.5"));
    control<QLineEdit>(shell, "Text1")->setText(QStringLiteral("2.5"));
    control<QLineEdit>(shell, "Text2")->setText(QStringLiteral("0"));
    context.prompter->messages.clear();
    control<QPushButton>(shell, "Command4")->click();
    if (!context.prompter->messages.isEmpty())
        fail(QStringLiteral("START INPUT>>"), context.prompter->messages.join('\n'));
    // The frequencies run from 0 to 16 and start over, so the class at i = 20 gets 3.
    for (int i = 0; i < classes; ++i)
        pressEnter(shell, QString::number(i % 17));
    settle();
}

double timedEnter(Shell& shell, Context& context, int classes)
{
    // All classes but the last are entered untimed: for 100, the stopwatch covers the hundredth
    // Enter alone, with 99 classes already in the grid.
    enterClasses(shell, context, classes - 1);
    Stopwatch stopwatch;
    pressEnter(shell, QStringLiteral("9"));
    settle();
    const double elapsed = stopwatch.stop();
    // The grid has two rows beyond the classes, the pending one among them, so 100 classes make
    // 102.
    if (control<platform::FlexGrid>(shell, "MSHFlexGrid2")->rows() != classes + 2)
        fail(QStringLiteral("Enter"), QStringLiteral("the class was not stored in the grid"));
    return elapsed;
}

double timedSave(Shell& shell, Context& context, int classes)
{
    enterClasses(shell, context, classes);
    // Ends the input before SAVE, outside the measured time.
    control<QPushButton>(shell, "Command1")->click();
    context.prompter->messages.clear();
    Stopwatch stopwatch;
    control<QPushButton>(shell, "Command2")->click();
    settle();
    const double elapsed = stopwatch.stop();
    // Counted through the benchmark's own connection, so the check rests on what reached the
    // database, not on what the window shows.
    const int stored = readInt(context.admin, "select count(*) from length_detail where optid = ? and spid = ?",
                               {shell.optid, shell.spid});
    if (!context.prompter->messages.isEmpty() || stored != classes)
        fail(QStringLiteral("SAVE"), context.prompter->messages.join('\n'));
    return elapsed;
}

double timedOpen(Shell& shell, Context& context)
{
    context.prompter->messages.clear();
    Module1::curoptid = shell.optid;
    Stopwatch stopwatch;
    shell.mainWindow->toolbarButton(lengthFrequencyButton)->trigger();
    settle();
    const double elapsed = stopwatch.stop();
    shell.window = openedWindow(shell);
    if (!shell.window || control<platform::DataCombo>(shell, "DataCombo1")->count() == 0)
        fail(QStringLiteral("opening the length frequency window"), context.prompter->messages.join('\n'));
    closeChild(shell);
    return elapsed;
}

} // namespace

void addLengthEntryActions(Actions& actions)
{
    auto shell = std::make_shared<Shell>();

    Action open{
        QStringLiteral("length frequency: toolbar \"Length Frequency\" to the handed-over operation and its species"),
        [shell](Context& context) { return timedOpen(*shell, context); }};
    // Opens and closes the window once untimed, so the costs of a first opening stay out of the
    // figures. The main window is left standing for timedOpen to click in.
    open.prepare = [shell](Context& context) {
        chooseSample(*shell, context);
        openWindow(*shell, context, shell->optid);
        closeChild(*shell);
    };
    open.finish = [shell](Context&) { closeWindow(*shell); };
    actions.push_back(open);

    for (int classes : {100, 500, 1000}) {
        Action enter{QStringLiteral("length frequency: Enter of class %1 (no statement)").arg(classes),
                     [shell, classes](Context& context) { return timedEnter(*shell, context, classes); }};
        enter.prepare = [shell](Context& context) { openWindow(*shell, context, shell->optid); };
        enter.finish = [shell](Context&) { closeWindow(*shell); };
        actions.push_back(enter);
    }

    Action save{QStringLiteral("length frequency: SAVE of 1,000 classes"),
                [shell](Context& context) { return timedSave(*shell, context, 1000); }};
    save.prepare = [shell](Context& context) { openWindow(*shell, context, shell->optid); };
    // Runs before the program's SAVE and again before the bare replay, so both insert the same
    // rows into the same empty place.
    save.reset = [shell](Context& context) { removeSaved(*shell, context); };
    // The last replay is followed by no reset, so its rows are still stored and are removed here.
    save.finish = [shell](Context& context) {
        closeWindow(*shell);
        removeSaved(*shell, context);
    };
    actions.push_back(save);
}

} // namespace bench
