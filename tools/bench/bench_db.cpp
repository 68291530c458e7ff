// Reads through db::Connection against the C API, the plans of the searches and
// reports to come, and the cost of the program's collation.

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "db/connection.h"

namespace bench {

namespace {

// The closures below copy this struct but not the characters behind name and sql, so those must be
// string literals or live as long. sql with its params and bareSql have to ask for the same rows,
// or the two times do not compare.
struct Read {
    const char* name;
    const char* sql;
    QVariantList params;
    QByteArray bareSql; // the same statement with the values written in
};

// Timed through the program's read call; the bare run steps the same statement.
Action readAction(const Read& read)
{
    // Created closed and shared by the closures. prepare opens it and finish closes it, so no run
    // includes the cost of opening.
    auto connection = std::make_shared<db::Connection>(QStringLiteral("bench-read"));
    // The handle exists only once prepare has run. A shared box lets the bare run see it then; a
    // pointer captured here by value would stay null.
    auto bare = std::make_shared<sqlite3*>(nullptr);
    Action action{QString::fromUtf8(read.name), [connection, read](Context&) {
                      Stopwatch stopwatch;
                      const db::Rows rows = connection->query(QString::fromUtf8(read.sql), read.params);
                      // The clock is read while the rows are still alive, so building them counts
                      // and freeing them does not.
                      return stopwatch.stop();
                  }};
    // Given explicitly, so the statement is timed by itself instead of being replayed from a
    // recording.
    action.bare = [bare, read](Context&) { return timeBare(*bare, read.bareSql); };
    action.prepare = [connection, bare](Context& context) {
        connection->open();
        *bare = openBare(context.path);
    };
    action.finish = [connection, bare](Context&) {
        connection->close();
        closeBare(*bare);
    };
    return action;
}

// The same statement with Korvane's NOCASE (program column) and SQLite's own (bare).
Action collationAction(const char* name, const char* sql)
{
    // first is the handle with the program's collation, second the one without; both stay null
    // until prepare opens them.
    auto handles = std::make_shared<std::pair<sqlite3*, sqlite3*>>(nullptr, nullptr);
    const QByteArray statement(sql);
    // The program column runs through the C API here too. Both sides use the same call and text,
    // so the difference lies in what openBare() sets up on the connection.
    Action action{QString::fromUtf8(name),
                  [handles, statement](Context&) { return timeBare(handles->first, statement); }};
    action.bare = [handles, statement](Context&) { return timeBare(handles->second, statement); };
    action.prepare = [handles](Context& context) {
        handles->first = openBare(context.path, true);
        handles->second = openBare(context.path, false);
    };
    // Runs after the last timing, as both closures above use these handles until then.
    action.finish = [handles](Context&) {
        closeBare(handles->first);
        closeBare(handles->second);
    };
    return action;
}

} // namespace

// Nothing is read here: the actions only hold their statements, and connections open in each
// action's prepare.
void addDatabaseActions(Actions& actions)
{
    actions.push_back(readAction({"read: the vessel lists' rows (name, register id)",
                                  "select vesselname, vesselid from vessel order by vesselname",
                                  {},
                                  "select vesselname, vesselid from vessel order by vesselname"}));
    // Every column of every row is fetched on both sides, so this one shows the cost of turning
    // fields into variants most plainly.
    actions.push_back(readAction(
        {"read: every operation, all columns", "select * from fishoperation", {}, "select * from fishoperation"}));
    // The operation search by port, as the picker and the search window run it.
    actions.push_back(
        readAction({"search by port: operations with port, state, vessel, area, method",
                    "select o.optid, p.samplingname, s.statename, v.vesselid, a.describ, m.methodname "
                    "from fishoperation o inner join samplingport p on o.portid = p.samplingid "
                    "inner join state s on p.stateid = s.stateid inner join vessel v on o.vesselid = v.vesselname "
                    "inner join fishing_area a on o.areaid = a.aname "
                    "inner join Fishing_method m on o.fishing_method = m.methodid "
                    "where o.portid = ? order by o.optid",
                    {7},
                    "select o.optid, p.samplingname, s.statename, v.vesselid, a.describ, m.methodname "
                    "from fishoperation o inner join samplingport p on o.portid = p.samplingid "
                    "inner join state s on p.stateid = s.stateid inner join vessel v on o.vesselid = v.vesselname "
                    "inner join fishing_area a on o.areaid = a.aname "
                    "inner join Fishing_method m on o.fishing_method = m.methodid "
                    "where o.portid = 7 order by o.optid"}));
    // A yearly report by port: the year as a range of dates, so an index on the date can serve it.
    actions.push_back(readAction({"yearly report by port (2020)",
                                  "select p.samplingname, count(*) as n, sum(o.estotal) as total "
                                  "from fishoperation o inner join samplingport p on o.portid = p.samplingid "
                                  "where o.optdate >= ? and o.optdate < ? group by p.samplingname "
                                  "order by p.samplingname",
                                  {QStringLiteral("2020-01-01"), QStringLiteral("2021-01-01")},
                                  "select p.samplingname, count(*) as n, sum(o.estotal) as total "
                                  "from fishoperation o inner join samplingport p on o.portid = p.samplingid "
                                  "where o.optdate >= '2020-01-01' and o.optdate < '2021-01-01' "
                                  "group by p.samplingname order by p.samplingname"}));
    // None of the four collation statements names a collation, so the comparison follows what the
    // columns declare. A COLLATE clause added to one would change what it measures.
    actions.push_back(
        collationAction("collation: vessels sorted by name", "select vesselname from vessel order by vesselname"));
    actions.push_back(collationAction("collation: species sorted by genus and name",
                                      "select genus, fishname from fish order by genus, fishname"));
    // count(*) returns a single row, so the time goes into comparing names and not into delivering
    // results.
    actions.push_back(collationAction("collation: operations joined to their vessels by name",
                                      "select count(*) from fishoperation o inner join vessel v "
                                      "on o.vesselid = v.vesselname"));
    // SQLite's own NOCASE folds only the letters A to Z, so Ọ and ọ differ there. The two sides
    // can find different rows, and timeBare() gives back the time alone.
    actions.push_back(collationAction("collation: a port looked up by name in other letter case",
                                      "select samplingid from samplingport where samplingname = 'THỌ QUANG 004'"));
}

} // namespace bench
