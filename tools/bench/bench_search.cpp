// The search window: a search that finds every operation, a delete with the
// search after it, stepping through the hits, and each action of the three tabs
// on the first operation. It runs on a database of its own, where every operation
// lies in one state, port, vessel and gear and has two sampling groups, length
// samples of two species and one gonad sample.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "generator.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"
#include "search/search_window.h"
#include "shell/main_window.h"

namespace bench {

namespace {

// The operation the tab actions work on: the first hit.
constexpr int shownOptid = 1;

// The state shared by all search actions: enter fills it, leave takes it down, and the lambdas
// reach it through one shared pointer. The counts come from the database and serve as the expected
// values of the outcome checks.
struct Search {
    OwnDatabase database{QStringLiteral("search.sqlite"), searchProgramme};
    // Zero until enter has read it, so the expected captions have to be worked out when an action
    // runs, not when it is registered.
    int operations = 0;
    // Operation 1's first length species and its last stored class; its largest fish number.
    int lengthSpecies = 0;
    double lastLower = 0;
    // Fish numbered above this were added by the benchmark, which is how the reset of the gonad
    // action tells them from the stored ones.
    int lastFish = 0;

    std::unique_ptr<MDIForm1> mainWindow;
    // Borrowed from mainWindow. Being null is also the sign for enter that the window has to be
    // opened, so leave must clear it.
    Form5* window = nullptr;
};

template <typename Control> Control* control(Search& s, const char* name)
{
    // Both the type and the object name have to match, so a control of the right name but another
    // class is reported as missing.
    auto* found = s.window->findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("search"), QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    return found;
}

platform::RecordNavigator* navigator(Search& s, const char* name)
{
    return control<platform::RecordNavigator>(s, name);
}

QToolButton* button(Search& s, const char* navigatorName, const char* buttonName)
{
    // Searches below the one navigator, because the navigators have buttons of the same names:
    // "Next" exists for Adodc1 as well as for the tabs' navigators.
    return navigator(s, navigatorName)->findChild<QToolButton*>(QString::fromLatin1(buttonName));
}

void search(Search& s)
{
    control<QPushButton>(s, "Command4")->click();
    settle();
}

// Shows operation 1 again, with its tabs read afresh.
void showFirst(Search& s)
{
    // Goes to another record before coming back, so that moveFirst is a real change of position
    // even when the first operation is already on show.
    navigator(s, "Adodc1")->moveTo(1);
    navigator(s, "Adodc1")->moveFirst();
    settle();
}

// Can be called again at little cost: the figures are read when database.enter returns true, and
// the window is opened when there is none. A call while the window is open keeps it and its hits.
void enter(Search& s, Context& context)
{
    if (s.database.enter(context)) {
        s.operations = readInt(context.admin, "select count(*) from fishoperation");
        // The lowest rowid is the species stored first, which is the one the length tab is taken
        // to show first. putBack restores rows in their order, so this stays true after a removal.
        s.lengthSpecies =
            readInt(context.admin, "select spid from length where optid = ? order by rowid limit 1", {shownOptid});
        s.lastLower = readInt(context.admin, "select max(lower1) from length_detail where optid = ? and spid = ?",
                              {shownOptid, s.lengthSpecies});
        s.lastFish = readInt(context.admin, "select max(samplingno) from gonad_detail where optid = ?", {shownOptid});
    }
    if (s.window)
        return;
    s.mainWindow = shownMainWindow();
    s.mainWindow->findChild<QAction*>(QStringLiteral("search"))->trigger();
    settle();
    // Found by its type alone, after settling has given the window time to appear.
    s.window = s.mainWindow->findChild<Form5*>();
    if (!s.window)
        fail(QStringLiteral("opening the search window"), context.prompter->messages.join(QLatin1Char('\n')));
    // "State/Province" is the criterion at load; the one state finds every operation.
    control<platform::DataCombo>(s, "DataCombo3")->setCurrentIndex(0);
    // Run once here so that the hits are on show before any action starts; the tab actions and the
    // moves rely on it.
    search(s);
}

// Takes things down from the inside out: the search window is unloaded, pending deletes are
// delivered, the main window goes, and the database is left last, when no window is there to use
// it.
void leave(Search& s, Context& context)
{
    if (s.window)
        s.window->unload();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared so that the next enter opens a new window and does not keep a pointer to the deleted
    // one.
    s.window = nullptr;
    s.mainWindow.reset();
    s.database.leave(context);
}

// Rows of operation 1 copied aside once, to be put back as they were, in their
// order, before every run of an action that removes them.
struct Kept {
    QByteArray table;
    // The text after "where", used both for copying the rows and for deleting them before they are
    // put back, so the two cover the same rows.
    QByteArray condition;
};

QByteArray copyOf(const Kept& kept)
{
    // For the table length this gives bench_kept_length. The condition is not part of the name, so
    // two entries for one table with different conditions would share one copy; here they all use
    // the same operation.
    return "bench_kept_" + kept.table;
}

void keep(Context& context, const std::vector<Kept>& rows)
{
    // "if not exists" keeps the first copy, taken before any run has removed rows; a later call
    // leaves it as it is. The temp tables belong to this connection, so putBack has to use the
    // same one.
    for (const Kept& kept : rows)
        runBare(context.admin,
                "create temp table if not exists " + copyOf(kept) + " as select * from " + kept.table + " where " +
                    kept.condition + " order by rowid");
}

void putBack(Context& context, const std::vector<Kept>& rows)
{
    // One transaction for all the tables, so that another connection sees the operation either as
    // it was or complete again, not half restored.
    runBare(context.admin, "begin");
    for (const Kept& kept : rows) {
        // The rows may still be there, for instance before the first run, so they are deleted
        // first to avoid doubles. The copy was made with select *, so its columns line up with the
        // table's in the insert.
        runBare(context.admin, "delete from " + kept.table + " where " + kept.condition);
        runBare(context.admin, "insert into " + kept.table + " select * from " + copyOf(kept) + " order by rowid");
    }
    runBare(context.admin, "commit");
}

QString caption(Search& s, const char* navigatorName)
{
    return navigator(s, navigatorName)->caption();
}

// Takes the button already found, so the lookup is not part of the time; the settling after the
// click is.
double clickTimed(QAbstractButton* clicked)
{
    Stopwatch stopwatch;
    clicked->click();
    settle();
    return stopwatch.stop();
}

QString result(int position, int count)
{
    // For position 1 of 25 this gives "RESULT: [1 / 25]". The checks compare it with the whole
    // caption, so spaces and brackets count.
    return QStringLiteral("RESULT: [%1 / %2]").arg(position).arg(count);
}

} // namespace

void addSearchActions(Actions& actions)
{
    // The lambdas below hold copies of this pointer, which keeps the state alive after this
    // function has returned.
    auto s = std::make_shared<Search>();
    const auto add = [&](const Action& action) {
        // Hands each action to withinGroup together with enter and leave, so that all of them work
        // on the one window and database held in s.
        actions.push_back(withinGroup(
            action, [s](Context& context) { enter(*s, context); }, [s](Context& context) { leave(*s, context); }));
    };
    // An action that clicks a button and checks the outcome.
    const auto clicking = [](const QString& name, std::function<QAbstractButton*()> target,
                             std::function<bool(const Context&)> outcome) {
        // The target is a function and not a button, since no window exists at registration and
        // leave followed by enter builds a new one. It is evaluated before clickTimed starts its
        // stopwatch.
        return Action{name, [name, target, outcome](Context& context) {
                          context.prompter->messages.clear();
                          const double elapsed = clickTimed(target());
                          if (!outcome(context))
                              fail(name,
                                   QStringLiteral("not done: ") + context.prompter->messages.join(QLatin1Char('\n')));
                          return elapsed;
                      }};
    };

    const QString searchAll = QStringLiteral("search: SEARCH hitting every operation, to the first shown");
    Action searching = clicking(
        searchAll, [s] { return control<QPushButton>(*s, "Command4"); },
        [s](const Context&) {
            // The caption proves the number of hits and the position; the optid box proves that
            // the first operation itself has been loaded into the window.
            return caption(*s, "Adodc1") == result(1, s->operations) &&
                control<QLineEdit>(*s, "optid")->text() == QString::number(shownOptid);
        });
    // The last hit on show, so that the search shows the first one anew.
    searching.reset = [s](Context&) {
        navigator(*s, "Adodc1")->moveLast();
        settle();
    };
    add(searching);

    // The removals of what is on show (the first operation, or the first entry of a
    // tab), put back before every run and shown again by `again`.
    const auto removing = [&](const QString& name, const char* buttonName, const std::vector<Kept>& rows,
                              std::function<void(Search&)> again, std::function<bool(const Context&)> outcome) {
        Action removingRows = clicking(
            name, [s, buttonName] { return control<QPushButton>(*s, buttonName); }, outcome);
        // The copy is made in prepare, while the rows are still there; the reset then depends on
        // it.
        removingRows.prepare = [rows](Context& context) { keep(context, rows); };
        removingRows.reset = [s, rows, again](Context& context) {
            // The rows have to be back in the tables before the window is told to show them again,
            // or it would read the state after the removal.
            putBack(context, rows);
            again(*s);
        };
        // Also undoes the removal of the last run, since the actions that follow use the same
        // database and expect operation 1 complete.
        removingRows.finish = removingRows.reset;
        add(removingRows);
    };
    // Builds one entry per table with the condition "optid = 1", so it suits tables that carry the
    // operation's number in a column of that name.
    const auto ofOperation = [](std::initializer_list<const char*> tables) {
        std::vector<Kept> rows;
        for (const char* table : tables)
            rows.push_back({table, "optid = " + QByteArray::number(shownOptid)});
        return rows;
    };

    // Covers the seven tables the operation has rows in. After the delete one hit fewer is
    // expected, for 1000 operations "RESULT: [1 / 999]". A new search brings the operation back on
    // show, because after the delete it is no longer among the hits and moving to the first would
    // show another.
    removing(QStringLiteral("search: DELETE of the operation shown, with its search"), "Command1",
             ofOperation({"fishoperation", "gonad", "gonad_detail", "group_composition", "group_main", "length",
                          "length_detail"}),
             search, [s](const Context&) { return caption(*s, "Adodc1") == result(1, s->operations - 1); });

    // A negative target stands for the last hit. The number itself cannot be given here, as the
    // operations are not counted until enter runs.
    const auto hitMove = [&](const char* buttonName, int to) {
        Action moving = clicking(
            QStringLiteral("search: %1 over every hit").arg(QString::fromLatin1(buttonName)),
            [s, buttonName] { return button(*s, "Adodc1", buttonName); },
            [s, to](const Context&) {
                return caption(*s, "Adodc1") == result(to < 0 ? s->operations : to, s->operations);
            });
        // Both moves start from the first hit, so Next has to end on 2 and Last on the number of
        // operations.
        moving.reset = [s](Context&) { showFirst(*s); };
        add(moving);
    };
    hitMove("Next", 2);
    hitMove("Last", -1);

    // The tabs' navigators, from their first entry to the second.
    const auto tabMove = [&](const QString& name, const char* navigatorName, const QString& start) {
        // Compares just the start of the caption, since more text may follow the count. The blank
        // at the end of the start text keeps "Record 2/2 " from matching a count such as 2/20.
        Action moving = clicking(
            name, [s, navigatorName] { return button(*s, navigatorName, "Next"); },
            [s, navigatorName, start](const Context&) { return caption(*s, navigatorName).startsWith(start); });
        // The operation is shown once in prepare; between the runs the reset moves only the tab's
        // own navigator back, as a move within a tab changes no rows.
        moving.prepare = [s](Context&) { showFirst(*s); };
        moving.reset = [s, navigatorName](Context&) {
            navigator(*s, navigatorName)->moveFirst();
            settle();
        };
        add(moving);
    };
    tabMove(QStringLiteral("search: composition Next to the second group"), "Adodc2", QStringLiteral("Record 2/2 "));
    tabMove(QStringLiteral("search: length Next to the second species"), "Adodc3", QStringLiteral("Species 2 / 2 "));

    const QString lengthAdd = QStringLiteral("search: length ADD of the next class");
    Action addingClass = clicking(
        lengthAdd, [s] { return control<QPushButton>(*s, "Command5"); },
        // The header, the 6 stored classes and the one added.
        [s](const Context&) { return control<platform::FlexGrid>(*s, "MSHFlexGrid3")->rows() == 8; });
    addingClass.prepare = [s](Context&) { showFirst(*s); };
    addingClass.reset = [s](Context& context) {
        // Removes what a run added and keeps the stored classes: with a last stored class of 20,
        // the row at 20 stays and those above it go. Without this the grid would grow by a row per
        // run and the check for 8 rows would fail.
        runBare(context.admin,
                QStringLiteral("delete from length_detail where optid = %1 and spid = %2 and lower1 > %3")
                    .arg(shownOptid)
                    .arg(s->lengthSpecies)
                    .arg(s->lastLower)
                    .toUtf8());
        // Shows the species again, so that the class to add follows the stored ones.
        navigator(*s, "Adodc3")->moveFirst();
        settle();
        // Filled in last, after the move has settled, so that showing the species cannot replace
        // the number to be added.
        control<QLineEdit>(*s, "Text6")->setText(QStringLiteral("3"));
    };
    // Leaves the species with its stored classes for the actions that come after.
    addingClass.finish = addingClass.reset;
    add(addingClass);

    const QString update = QStringLiteral("search: length Update of the sample weight");
    Action updating = clicking(
        update, [s] { return control<QPushButton>(*s, "Command10"); },
        [](const Context& context) {
            // Here a message is the sign of success: the list has to hold exactly this one text,
            // so an extra message fails the action as well.
            return context.prompter->messages == QStringList{QStringLiteral("Update complete!")};
        });
    updating.prepare = [s](Context&) { showFirst(*s); };
    // Types the same weight before each run. The update adds no rows, so there is nothing to
    // delete and no finish step.
    updating.reset = [s](Context&) { control<QLineEdit>(*s, "Text2")->setText(QStringLiteral("4.5")); };
    add(updating);

    const QString gonadAdd = QStringLiteral("search: gonad ADD of one fish");
    Action addingFish = clicking(
        gonadAdd, [s] { return control<QPushButton>(*s, "Command7"); },
        [s](const Context& context) {
            // The header, the stored fish and the one added: with 10 as the highest number, 10 + 2
            // = 12 rows. This counts on the stored fish being numbered from 1 without gaps.
            return context.prompter->messages.isEmpty() &&
                control<platform::FlexGrid>(*s, "MSHFlexGrid4")->rows() == s->lastFish + 2;
        });
    addingFish.prepare = [s](Context&) { showFirst(*s); };
    addingFish.reset = [s](Context& context) {
        // Fish numbers above the highest stored one come from earlier runs. They go before the
        // navigator shows the sample again, so that the grid is read without them.
        runBare(context.admin,
                QStringLiteral("delete from gonad_detail where optid = %1 and samplingno > %2")
                    .arg(shownOptid)
                    .arg(s->lastFish)
                    .toUtf8());
        navigator(*s, "Adodc4")->moveFirst();
        settle();
        // Box names and values are matched by position, and the loop's 6 has to follow if a pair
        // is added or taken out.
        const char* const boxes[] = {"tl", "bl", "fl", "sl", "bw", "gw"};
        const char* const values[] = {"250", "230", "240", "220", "500", "20"};
        for (int i = 0; i < 6; ++i)
            control<QLineEdit>(*s, boxes[i])->setText(QString::fromLatin1(values[i]));
        // The two lists are set after the text boxes and once the move has settled, so the form is
        // complete when the timed click comes.
        control<QComboBox>(*s, "sex")->setCurrentIndex(0);
        control<platform::DataCombo>(*s, "stage")->setCurrentIndex(0);
    };
    addingFish.finish = addingFish.reset;
    add(addingFish);

    // Each operation has two groups, so one has to remain. showFirst is enough to show the result
    // again here and in the two removals below, because the operation itself stays among the hits.
    removing(QStringLiteral("search: composition X on group 1"), "Command8",
             ofOperation({"group_main", "group_composition"}), showFirst,
             [s](const Context&) { return navigator(*s, "Adodc2")->count() == 1; });
    // Two species have length samples, so removing the first leaves a count of 1.
    removing(QStringLiteral("search: length x on the first species"), "Command3",
             ofOperation({"length", "length_detail"}), showFirst,
             [s](const Context&) { return navigator(*s, "Adodc3")->count() == 1; });
    // There is a single gonad sample, so this removal is expected to leave the navigator empty,
    // with a count of 0.
    removing(QStringLiteral("search: gonad X on its species"), "Command6", ofOperation({"gonad", "gonad_detail"}),
             showFirst, [s](const Context&) { return navigator(*s, "Adodc4")->count() == 0; });
}

} // namespace bench
