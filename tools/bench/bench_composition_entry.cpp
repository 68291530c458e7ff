// The species composition window: finding operations, stepping through them,
// and adding and removing its records. It runs on a database of its own, where
// every operation lies in one state and has a group 1 of 12 species and two
// sampling groups of 8.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "entry/composition_entry.h"
#include "generator.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"
#include "shell/main_window.h"
#include "shell/module1.h"

namespace bench {

namespace {

constexpr int speciesCompositionButton = 3;
// The SAVE reset finds the rows of the last run by this name. It goes between single quotes in the
// SQL as it stands, so it must not contain one.
const QString savedGroup = QStringLiteral("Bench group");

// One instance is shared by all the actions below. The database stays generated from one action to
// the next, while the windows live only between enter() and leave().
struct Composition {
    OwnDatabase database{QStringLiteral("composition.sqlite"), compositionProgramme};
    // Counted once after generation; the navigator captions are checked against it.
    int operations = 0;

    std::unique_ptr<MDIForm1> mainWindow;
    Form10* window = nullptr;
    int freeSpecies = 0; // a species not in group 1 of operation 1
};

// Searches below c.window, so it works only between enter() and leave(). A missing control stops
// the benchmark, so callers use the result without a check.
template <typename Control> Control* control(Composition& c, const char* name)
{
    auto* found = c.window->findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("species composition"), QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    return found;
}

void pick(Composition& c, const char* list, int index)
{
    auto* combo = control<platform::DataCombo>(c, list);
    combo->setCurrentIndex(index);
    // setCurrentIndex() alone does not send activated, which Qt keeps for a user's choice, so it
    // is sent by hand.
    emit combo->activated(index);
}

// Generates the database once (full size, or small when the benchmark's own one
// is small), then makes it the one the program and the bare runs use.
void enter(Composition& c, Context& context)
{
    // True only on the first call, so both numbers are read once and stay right while the resets
    // restore the data. The free species is the lowest number outside the group: with 1 to 12 in
    // group 1 it would be 13.
    if (c.database.enter(context)) {
        c.operations = readInt(context.admin, "select count(*) from fishoperation");
        c.freeSpecies = readInt(context.admin,
                                "select min(fishno) from fish where fishno <> 0 and fishno not in "
                                "(select spid from group_composition where optid = 1 and groupid = 1)");
    }

    // With a window already open, the steps below would build a second main window and replace the
    // first.
    if (c.window)
        return;
    // This global can hand an operation to a window being opened, and 0 hands over none. It has to
    // be set before the button is triggered.
    Module1::curoptid = 0;
    c.mainWindow = shownMainWindow();
    c.mainWindow->toolbarButton(speciesCompositionButton)->trigger();
    settle();
    c.window = c.mainWindow->findChild<Form10*>();
    if (!c.window)
        fail(QStringLiteral("opening the species composition window"),
             context.prompter->messages.join(QLatin1Char('\n')));
    // The first search runs here, untimed, so that the navigator already has hits for the actions
    // that only step through them or edit a record.
    pick(c, "DataCombo1", 0);
    control<QPushButton>(c, "Command1")->click();
    settle();
}

// Closes the window and gives the benchmark its own database back; the
// generated one stays for the next action.
void leave(Composition& c, Context& context)
{
    // The window is closed while its own database is still the current one; the switch back comes
    // last.
    if (c.window)
        c.window->unload();
    settle();
    // Objects given to deleteLater() wait for the event loop. This deletes them now, before the
    // main window goes and the database changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    c.window = nullptr;
    c.mainWindow.reset();
    c.database.leave(context);
}

platform::RecordNavigator* hits(Composition& c)
{
    return control<platform::RecordNavigator>(c, "Adodc3");
}

// Shows operation 1 again, with its lists read afresh.
void showFirst(Composition& c)
{
    // Two moves, because moveFirst() alone could find the first record already current and read
    // nothing again.
    hits(c)->moveTo(1);
    hits(c)->moveFirst();
    settle();
}

void expectCaption(Composition& c, const QString& action, const QString& caption)
{
    // Called after the stopwatch has stopped, so the check costs no measured time. A wrong caption
    // means the click did other work than the action's name says.
    if (hits(c)->caption() != caption)
        fail(action, QStringLiteral("the navigator reads \"%1\", not \"%2\"").arg(hits(c)->caption(), caption));
}

void expectNoMessage(const QString& action, Context& context)
{
    // The prompter collects messages without waiting, so a refused entry shows up only here.
    // Callers empty the list before the click, or an older message would fail the run.
    if (!context.prompter->messages.isEmpty())
        fail(action, context.prompter->messages.join(QLatin1Char('\n')));
}

// The caller looks the button up before the clock starts. Settling is inside the measured time, so
// the painting that follows the click counts as well.
double clickTimed(QAbstractButton* button)
{
    Stopwatch stopwatch;
    button->click();
    settle();
    return stopwatch.stop();
}

} // namespace

void addSpeciesCompositionActions(Actions& actions)
{
    // The actions run after this function has returned; the shared pointer in their closures keeps
    // the state alive until then.
    auto c = std::make_shared<Composition>();
    const auto add = [&](const Action& action) {
        // The group's enter comes before an action's own prepare and its leave after the finish,
        // so prepare, reset and the runs can all rely on the open window and the generated
        // database.
        actions.push_back(withinGroup(
            action, [c](Context& context) { enter(*c, context); }, [c](Context& context) { leave(*c, context); }));
    };

    const QString search = QStringLiteral("species composition: \"State/Province\" search to the first hit shown");
    Action searching{search, [c, search](Context&) {
                         const double elapsed = clickTimed(control<QPushButton>(*c, "Command1"));
                         // Every operation lies in the one state picked, so the search finds them
                         // all: 500 operations would read "Result 1 Of 500".
                         expectCaption(*c, search, QStringLiteral("Result 1 Of %1").arg(c->operations));
                         return elapsed;
                     }};
    // Picking the state again blanks the operation, so that the search shows it anew.
    searching.reset = [c](Context&) { pick(*c, "DataCombo1", 0); };
    add(searching);

    const QString next = QStringLiteral("species composition: Next");
    Action stepping{next, [c, next](Context&) {
                        const double elapsed = clickTimed(hits(*c)->findChild<QToolButton*>(QStringLiteral("Next")));
                        expectCaption(*c, next, QStringLiteral("Result 2 Of %1").arg(c->operations));
                        return elapsed;
                    }};
    // Each run has to start from the first record, since the check accepts only the second one
    // after the click.
    stepping.reset = [c](Context&) { showFirst(*c); };
    add(stepping);

    const QString last = QStringLiteral("species composition: Last");
    Action jumping{last, [c, last](Context&) {
                       const double elapsed = clickTimed(hits(*c)->findChild<QToolButton*>(QStringLiteral("Last")));
                       // arg() replaces both places marked %1, so 500 operations give "Result 500
                       // Of 500".
                       expectCaption(*c, last, QStringLiteral("Result %1 Of %1").arg(c->operations));
                       return elapsed;
                   }};
    jumping.reset = [c](Context&) { showFirst(*c); };
    add(jumping);

    const QString single = QStringLiteral("species composition: Add of a single species");
    Action adding{single, [c, single](Context& context) {
                      auto* species = control<platform::DataCombo>(*c, "DataCombo4");
                      // Finds the entry by the species number stored with it, as list positions do
                      // not follow the numbers.
                      pick(*c, "DataCombo4", species->findData(c->freeSpecies));
                      control<QLineEdit>(*c, "Text17")->setText(QStringLiteral("2.5"));
                      context.prompter->messages.clear();
                      const double elapsed = clickTimed(control<QPushButton>(*c, "Command3"));
                      expectNoMessage(single, context);
                      return elapsed;
                  }};
    // Needed once only: the reset below changes the database and leaves the window on operation 1.
    adding.prepare = [c](Context&) { showFirst(*c); };
    adding.reset = [c](Context& context) {
        const QByteArray species = QByteArray::number(c->freeSpecies);
        runBare(context.admin, "delete from group_composition where optid = 1 and groupid = 1 and spid = " + species);
        // Has to follow the delete, so that the total is the sum of the remaining species again.
        // With 12 species weighing 30 and one of 2.5 added, it goes back from 32.5 to 30.
        runBare(context.admin,
                "update group_main set totalsampling = (select sum(totalweight) from "
                "group_composition where optid = 1 and groupid = 1) where optid = 1 and groupid = 1");
    };
    add(adding);

    const QString removal = QStringLiteral("species composition: X on a sampling group");
    Action removing{removal, [c, removal](Context& context) {
                        context.prompter->messages.clear();
                        const double elapsed = clickTimed(control<QPushButton>(*c, "Command5"));
                        expectNoMessage(removal, context);
                        return elapsed;
                    }};
    // Keeps a copy of the group and its species before the first run removes them. Temporary
    // tables belong to the connection that made them, so the reset must use the same admin
    // connection.
    removing.prepare = [](Context& context) {
        runBare(context.admin,
                "create temp table bench_group as select * from group_main where optid = 1 and "
                "groupid = 2");
        runBare(context.admin,
                "create temp table bench_species as select * from group_composition where "
                "optid = 1 and groupid = 2");
    };
    removing.reset = [c](Context& context) {
        // Before the first run the group is still there; "or ignore" then skips the rows whose
        // keys exist. The group goes in before its species, and the window is made to read both
        // again.
        runBare(context.admin, "insert or ignore into group_main select * from bench_group");
        runBare(context.admin, "insert or ignore into group_composition select * from bench_species");
        showFirst(*c);
    };
    add(removing);

    const QString save = QStringLiteral("species composition: SAVE of a group of 30 species");
    Action saving{save, [c, save](Context& context) {
                      context.prompter->messages.clear();
                      const double elapsed = clickTimed(control<QPushButton>(*c, "Command6"));
                      expectNoMessage(save, context);
                      // An empty entry grid has two rows, the header and the input row, so a count
                      // of 2 shows that the 30 species have left it.
                      if (control<platform::FlexGrid>(*c, "MSHFlexGrid1")->rows() != 2)
                          fail(save, QStringLiteral("the entry was not saved"));
                      return elapsed;
                  }};
    saving.reset = [c](Context& context) {
        // The species go first, because the subquery finds their group number through the
        // group_main row that the next statement deletes.
        runBare(context.admin,
                "delete from group_composition where optid = 1 and groupid in (select groupid from "
                "group_main where optid = 1 and groupname = '" +
                    savedGroup.toUtf8() + "')");
        runBare(context.admin, "delete from group_main where optid = 1 and groupname = '" + savedGroup.toUtf8() + "'");
        showFirst(*c);
        // The entry: 30 species of different names, 1 kg each.
        auto* grid = control<platform::FlexGrid>(*c, "MSHFlexGrid1");
        // A reset also comes before each bare run, which does not touch the window. An entry still
        // waiting there is kept, as filling again would add the species twice.
        if (grid->rows() > 2)
            return;
        control<QLineEdit>(*c, "Text9")->setText(savedGroup);
        control<QLineEdit>(*c, "Text12")->setText(QStringLiteral("100000"));
        auto* species = control<platform::DataCombo>(*c, "DataCombo3");
        QStringList names;
        for (int i = 0; i < species->count() && names.size() < 30; ++i) {
            // Several species can share a name, so repeated names are passed over and the loop
            // goes on until it has 30 different ones or the list ends.
            if (names.contains(species->itemText(i)))
                continue;
            names << species->itemText(i);
            pick(*c, "DataCombo3", i);
            control<QLineEdit>(*c, "Text2")->setText(QStringLiteral("1"));
            control<QPushButton>(*c, "Command4")->click();
        }
        // The header, 30 species and the input row make 32. A shorter list or a refused species
        // gives fewer, and the SAVE would then be timed on a smaller group.
        if (grid->rows() != 32)
            fail(QStringLiteral("species composition: SAVE"), context.prompter->messages.join(QLatin1Char('\n')));
    };
    add(saving);
}

} // namespace bench
