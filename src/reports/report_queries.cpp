/*
 * Builds the SQL for the catch, composition, length and gonad reports and runs it on the caller's
 * connection. The statements are put together from shared fragments that rely on fixed table
 * aliases, such as o for fishoperation, so a statement using a fragment must use the same aliases.
 * Parameters are bound by position, so each list has to follow the order of the question marks in
 * the finished text. exactsum is not built into SQLite and must be available on the connection.
 */
#include "reports/report_queries.h"

namespace reports {

namespace {

// The upper bound is exclusive, so a date with a time on the last day still counts: as text,
// 2020-12-31 23:00 sorts before 2021-01-01. The bare column is compared, not a value computed from
// it. Takes the two dates of yearRange.
const QString inYear = QStringLiteral("o.optdate >= ? and o.optdate < ?");
const QString monthOf = QStringLiteral("cast(strftime('%m', o.optdate) as integer)");
// In SQL, joining text to NULL gives NULL, so without ifnull a missing genus would blank the whole
// name.
const QString speciesName = QStringLiteral("ifnull(f.genus, '') || ' ' || ifnull(f.fishname, '')");

// A vessel name (or an area name) may be stored more than once, in any letter
// case; joining each name once keeps every operation counted once. They are
// joined with "cross join", which keeps the year's operations as the outer loop,
// so each name is looked up in an automatic index instead of every name being
// matched against every operation.
const QString vesselOnce =
    QStringLiteral("(select vesselname, min(vesselid) as vesselid from vessel group by vesselname)");
// These are inner joins: an operation whose port or state is not found drops out of the result.
const QString toPort = QStringLiteral(" join samplingport p on o.portid = p.samplingid"
                                      " join state s on p.stateid = s.stateid");
const QString toGear = QStringLiteral(" join Fishing_method m on o.fishing_method = m.methodid"
                                      " join Fishing_gear g on m.gearid = g.gearid");
const QString areaOnce = QStringLiteral("(select aname from fishing_area group by aname)");

// A share in percent of the year's total as "#0.00" text, or NULL when the total
// is 0 (x/0 would print as 0.00, a false figure). Takes the total twice.
QString shareOf(const QString& sum)
{
    // The total is bound as a double, so the division is not cut to a whole number: a sum of 1 in
    // a total of 3 gives 33.33.
    return QStringLiteral("case when ? <> 0 then printf('%.2f', %1 * 100 / ?) end").arg(sum);
}

// The condition is added after an existing where clause, so it must be empty or start with "and".
// Operations without a date are left out, and the years come in ascending order.
db::Rows years(const db::Connection& connection, const QString& condition)
{
    return connection.query(QStringLiteral("select distinct cast(strftime('%Y', o.optdate) as integer) as gyear "
                                           "from fishoperation o where o.optdate is not null %1 order by gyear")
                                .arg(condition));
}

} // namespace

// The year is padded to four digits because the dates are compared as text. The year 2020 gives
// 2020-01-01 and 2021-01-01, in the order inYear expects.
QVariantList yearRange(int year)
{
    const auto first = [](int y) { return QStringLiteral("%1-01-01").arg(y, 4, 10, QLatin1Char('0')); };
    return {first(year), first(year + 1)};
}

db::Rows catchYears(const db::Connection& connection)
{
    return years(connection, QString());
}

// There is no join here, so the totals also cover operations that a breakdown leaves out because
// their port, gear or vessel is not found.
db::Rows catchTotals(const db::Connection& connection, int year)
{
    return connection.query(QStringLiteral("select count(o.optid) as totalc, exactsum(o.estotal) as totals "
                                           "from fishoperation o where %1")
                                .arg(inYear),
                            yearRange(year));
}

// Each case sets the shown label, the joins it needs and the grouping, which also sets the order
// of the rows. yearTotal comes from the caller and is only the divisor of the share. Because of
// the inner joins, the shares need not add up to 100.
db::Rows catchBreakdown(const db::Connection& connection, Breakdown breakdown, int year, double yearTotal)
{
    QString label;
    QString joins;
    QString grouping;
    switch (breakdown) {
    case Breakdown::State:
        label = QStringLiteral("s.statename");
        joins = toPort;
        grouping = label;
        break;
    case Breakdown::SamplingPort:
        label = QStringLiteral("p.samplingname");
        joins = toPort;
        grouping = label;
        break;
    case Breakdown::Vessel:
        label = QStringLiteral("v.vesselname");
        joins = QStringLiteral(" cross join %1 v on o.vesselid = v.vesselname").arg(vesselOnce);
        grouping = label;
        break;
    case Breakdown::FishingMethod:
        // The label is computed, so the rows are grouped by the two names behind it. Methods with
        // the same gear name and method name therefore share one row.
        label = QStringLiteral("ifnull(g.guname, '') || '[' || ifnull(m.methodname, '') || ']'");
        joins = toGear;
        grouping = QStringLiteral("g.guname, m.methodname");
        break;
    case Breakdown::FishingGear:
        label = QStringLiteral("g.guname");
        joins = toGear;
        grouping = label;
        break;
    case Breakdown::Month:
        label = monthOf;
        grouping = monthOf;
        break;
    case Breakdown::FishingArea:
        label = QStringLiteral("a.aname");
        joins = QStringLiteral(" cross join %1 a on o.areaid = a.aname").arg(areaOnce);
        grouping = label;
        break;
    }
    const QString sql = QStringLiteral("select %1 as c1, count(o.optid) as c2, exactsum(o.estotal) as c3, %2 as c4 "
                                       "from fishoperation o%3 where %4 group by %5 order by %5")
                            .arg(label, shareOf(QStringLiteral("exactsum(o.estotal)")), joins, inYear, grouping);
    // The share stands in the select list, ahead of the where clause, so its two totals are bound
    // before the dates.
    return connection.query(sql, QVariantList{yearTotal, yearTotal} + yearRange(year));
}

db::Rows compositionYears(const db::Connection& connection)
{
    // exists only tests for a composition row and adds no rows of its own to the operations.
    return years(connection, QStringLiteral("and exists (select 1 from group_composition c where c.optid = o.optid)"));
}

bool hasComposition(const db::Connection& connection, int year)
{
    // One matching row answers the question, so the search stops there.
    return !connection
                .query(QStringLiteral("select 1 from group_composition c join fishoperation o on c.optid = o.optid "
                                      "where %1 limit 1")
                           .arg(inYear),
                       yearRange(year))
                .isEmpty();
}

// The join to fish leaves out rows of unknown species, as compositionBySpecies does, so both count
// the same species. The sum is returned as text with two decimals.
QString compositionTotal(const db::Connection& connection, int year)
{
    const db::Rows rows = connection.query(
        QStringLiteral("select printf('%.2f', exactsum(c.estotal)) as SumOfestotal from group_composition c "
                       "join fishoperation o on c.optid = o.optid join fish f on c.spid = f.fishno where %1")
            .arg(inYear),
        yearRange(year));
    return rows.isEmpty() ? QString() : rows.first().text(QStringLiteral("SumOfestotal"));
}

namespace {

struct ValueStatement {
    QString joins;
    QString condition; // takes the key
    // Set when the condition has two question marks, so that the key is bound twice.
    bool keyTwice = false;
};

// Gives the joins and the condition that narrow the composition to one chosen value. Vessel and
// area are keyed by name, the others by number. A name stored twice would double each catch in a
// plain join, turning 40 into 80; exists checks that the name is known and leaves the sum at 40.
ValueStatement valueStatement(Breakdown value)
{
    switch (value) {
    case Breakdown::State:
        return {toPort, QStringLiteral("s.stateid = ?")};
    case Breakdown::SamplingPort:
        return {toPort, QStringLiteral("o.portid = ?")};
    case Breakdown::Vessel:
        return {QString(), QStringLiteral("o.vesselid = ? and exists (select 1 from vessel v where v.vesselname = ?)"),
                true};
    case Breakdown::FishingGear:
        return {toGear, QStringLiteral("g.gearid = ?")};
    case Breakdown::FishingMethod:
        return {toGear, QStringLiteral("o.fishing_method = ?")};
    case Breakdown::Month:
        return {QString(), monthOf + QStringLiteral(" = ?")};
    case Breakdown::FishingArea:
        return {QString(), QStringLiteral("o.areaid = ? and exists (select 1 from fishing_area a where a.aname = ?)"),
                true};
    }
    return {};
}

} // namespace

// Lists the values that occur in the year's composition, not all those in the lookup tables. An
// operation has a row for each of its composition entries, so distinct is needed to list a value
// once.
db::Rows compositionValues(const db::Connection& connection, Breakdown value, int year)
{
    QString columns;
    QString joins;
    QString order;
    switch (value) {
    case Breakdown::State:
        columns = QStringLiteral("s.stateid, s.statename");
        joins = toPort;
        order = columns;
        break;
    case Breakdown::SamplingPort:
        columns = QStringLiteral("p.samplingid, p.samplingname");
        joins = toPort;
        order = columns;
        break;
    case Breakdown::Vessel:
        columns = QStringLiteral("v.vesselid, v.vesselname");
        // The operation's vesselid is matched against the vessel's name, so the name is the key to
        // pass to compositionBySpecies.
        joins = QStringLiteral(" cross join %1 v on o.vesselid = v.vesselname").arg(vesselOnce);
        order = columns;
        break;
    case Breakdown::FishingMethod:
        columns = QStringLiteral("ifnull(g.guname, '') || '[' || ifnull(m.methodname, '') || ']' as gname, m.methodid");
        joins = toGear;
        // Sorted by the visible text regardless of case; methodid settles the order of equal
        // names, which stay separate entries here.
        order = QStringLiteral("gname collate nocase, m.methodid");
        break;
    case Breakdown::FishingGear:
        columns = QStringLiteral("g.guname, g.gearid");
        joins = toGear;
        order = columns;
        break;
    case Breakdown::Month:
        columns = monthOf + QStringLiteral(" as m1");
        order = QStringLiteral("m1");
        break;
    case Breakdown::FishingArea:
        columns = QStringLiteral("o.areaid");
        order = columns;
        break;
    }
    return connection.query(QStringLiteral("select distinct %1 from group_composition c "
                                           "join fishoperation o on c.optid = o.optid%2 where %3 order by %4")
                                .arg(columns, joins, inYear, order),
                            yearRange(year));
}

// Species are grouped by their shown name without regard to case, so two fish numbers with the
// same name make one row.
db::Rows compositionBySpecies(const db::Connection& connection, Breakdown value, const QVariant& key, int year,
                              double yearTotal)
{
    const ValueStatement statement = valueStatement(value);
    // The share is taken from the rounded sum, so it agrees with the total shown beside it. A sum
    // of 33.333 in a total of 50 shows as 33.33 and 66.66, where the unrounded sum would give
    // 66.67.
    const QString sql = QStringLiteral("select %1 as sp, printf('%.2f', exactsum(c.estotal)) as total, %2 as share "
                                       "from group_composition c join fishoperation o on c.optid = o.optid "
                                       "join fish f on c.spid = f.fishno%3 where %4 and %5 "
                                       "group by sp collate nocase order by sp collate nocase")
                            .arg(speciesName, shareOf(QStringLiteral("round(exactsum(c.estotal), 2)")), statement.joins,
                                 inYear, statement.condition);
    // Binding order: the total twice for the share, the two dates, then the key once or twice.
    QVariantList params = QVariantList{yearTotal, yearTotal} + yearRange(year);
    params << key;
    if (statement.keyTwice)
        params << key;
    return connection.query(sql, params);
}

db::Rows lengthSpecies(const db::Connection& connection)
{
    return connection.query(QStringLiteral("select fishno, %1 as sp from fish f where fishno <> 0 "
                                           "order by sp collate nocase")
                                .arg(speciesName));
}

// Unlike lengthSpecies this sets no order, so the rows come as the database returns them.
db::Rows gonadSpecies(const db::Connection& connection)
{
    return connection.query(QStringLiteral("select fishno, %1 as sp from fish f where fishno <> 0").arg(speciesName));
}

// The species plays no part here, so a listed year can still have no data for the chosen one.
db::Rows lengthYears(const db::Connection& connection)
{
    return years(connection, QStringLiteral("and exists (select 1 from length l where l.optid = o.optid)"));
}

db::Rows gonadYears(const db::Connection& connection)
{
    return years(connection, QStringLiteral("and exists (select 1 from gonad_detail d where d.optid = o.optid)"));
}

namespace {

// monthColumn is the zero-based place of the month in the select list. Its number becomes the
// month's text, other text stays as it is and other numbers go through texts.number. The lambda
// holds its own copy of texts, so it does not depend on the caller's object.
db::CrosstabLayout monthLayout(const CrosstabTexts& texts, int monthColumn)
{
    db::CrosstabLayout layout;
    layout.heading = [texts, monthColumn](int column, const QVariant& value) {
        if (column == monthColumn)
            return texts.month(value.toInt());
        return value.typeId() == QMetaType::QString ? value.toString() : texts.number(value);
    };
    layout.value = texts.number;
    return layout;
}

} // namespace

db::Crosstab lengthByMonth(const db::Connection& connection, int species, int year, const CrosstabTexts& texts)
{
    // The month is the fourth selected column, after the three that describe the length class,
    // hence index 3 and three row headings.
    db::CrosstabLayout layout = monthLayout(texts, 3);
    layout.rowHeadings = 3;
    layout.rowHeadingNames = {QStringLiteral("Lower"), QStringLiteral("Upper"), QStringLiteral("MidLength")};
    // Keeps the numeric order of the query; in text order a class starting at 10 would come before
    // one starting at 5.
    layout.rowOrder = db::HeadingOrder::AsRead;
    layout.columnOrder = db::HeadingOrder::TextDescending;
    const QString sql = QStringLiteral("select d.lower1, d.upper1, d.midlength1, %1 as month, exactsum(d.frequency1) "
                                       "from length_detail d join fishoperation o on d.optid = o.optid "
                                       "join fish f on d.spid = f.fishno where %2 and d.spid = ? "
                                       "group by d.lower1, d.upper1, d.midlength1, month "
                                       "order by d.lower1, d.upper1, d.midlength1")
                            .arg(monthOf, inYear);
    return db::crosstab(connection, sql, yearRange(year) << species, layout);
}

db::Crosstab sexByMonth(const db::Connection& connection, int species, int year, const CrosstabTexts& texts)
{
    db::CrosstabLayout layout = monthLayout(texts, 0);
    layout.rowHeadingNames = {QStringLiteral("Expr1")};
    layout.rowOrder = db::HeadingOrder::TextAscending;
    layout.columnOrder = db::HeadingOrder::TextAscending;
    // The grouping repeats the ifnull expression so that a missing and an empty sex are counted
    // together, and letter case makes no separate column.
    const QString sql = QStringLiteral("select %1 as month, ifnull(d.sex, '') as sex, count(*) "
                                       "from gonad_detail d join fishoperation o on d.optid = o.optid "
                                       "join fish f on d.spid = f.fishno where %2 and d.spid = ? "
                                       "group by month, ifnull(d.sex, '') collate nocase")
                            .arg(monthOf, inYear);
    return db::crosstab(connection, sql, yearRange(year) << species, layout);
}

// A heading joins the stage number and its name with a hyphen, and a stage without a name keeps
// its number. The join to gonad_stage leaves out fish with no stage or an unknown one.
db::Crosstab stageByMonth(const db::Connection& connection, int species, int year, const QString& sex,
                          bool monthsDescending, const CrosstabTexts& texts)
{
    db::CrosstabLayout layout = monthLayout(texts, 0);
    layout.rowHeadingNames = {QStringLiteral("Expr1")};
    layout.rowOrder = monthsDescending ? db::HeadingOrder::TextDescending : db::HeadingOrder::TextAscending;
    layout.columnOrder = db::HeadingOrder::TextAscending;
    const QString sql = QStringLiteral("select %1 as month, d.stage || '-' || ifnull(s.stagename, '') as heading, "
                                       "count(d.stage) as CountOfstage "
                                       "from gonad_stage s join gonad_detail d on s.stageid = d.stage "
                                       "join fishoperation o on d.optid = o.optid join fish f on d.spid = f.fishno "
                                       "where %2 and d.spid = ? and d.sex = ? group by month, heading collate nocase")
                            .arg(monthOf, inYear);
    // The sex is the last question mark, so it is added after the dates and the species.
    return db::crosstab(connection, sql, yearRange(year) << species << sex, layout);
}

} // namespace reports
