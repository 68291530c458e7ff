/*
 * Keeps the species weights of one operation in group_main, which holds a group's total, and
 * group_composition, which holds its species rows. Each write opens its db::Transaction before it
 * touches a row and calls commit() last, so an exception on the way leaves before the commit.
 * Group 1 has a total that follows its species, while the other groups get theirs from the caller
 * and have their species raised to it. ShowCompositionSummary reads the estimates of all groups
 * together into a grid.
 */
#include "entry/composition_records.h"

#include "db/connection.h"
#include "entry/stored_operation.h"
#include "platform/conversions.h"
#include "platform/failure.h"
#include "platform/flex_grid.h"

// In SQL a null joined with || makes the whole text null, so each part falls back to empty text on
// its own.
const QString speciesNameSql = QStringLiteral("ifnull(fish.genus, '') || ' ' || ifnull(fish.fishname, '')");

namespace {

const QString singleSpecies = QStringLiteral("Single species");

} // namespace

CompositionRecords::CompositionRecords(const db::Connection& connection)
    : connection_(connection)
{
}

bool CompositionRecords::inSingleSpecies(qint16 operation, qint16 fishno) const
{
    return !connection_
                .query(
                    QStringLiteral("select spid from group_composition where optid = ? and groupid = 1 and spid = ?"),
                    {operation, fishno})
                .isEmpty();
}

void CompositionRecords::addSingleSpecies(qint16 operation, qint16 fishno, double weight) const
{
    db::Transaction transaction(connection_);
    entry::requireStoredOperation(connection_, operation, QStringLiteral("no species can be added to it"));
    // Group 1 is found by its number: a sampling group may carry its name from
    // before that name was refused.
    const db::Rows group = connection_.query(
        QStringLiteral("select totalsampling from group_main where optid = ? and groupid = 1"), {operation});
    const double total = group.isEmpty() ? 0 : group.first().value(QStringLiteral("totalsampling")).toDouble();
    // Two finite weights can still add up to infinity, as 1e308 + 1e308 does. The test stands
    // before the first insert.
    if (!std::isfinite(total + weight))
        throw platform::Failure(
            QStringLiteral("The total weight of the single species would be too large to store with this weight. "
                           "Nothing was saved."));
    // The group starts at 0 because the update below adds the weight in either case; starting it
    // at the weight would count the first species twice.
    if (group.isEmpty())
        transaction.exec(
            QStringLiteral("insert into group_main (optid, groupid, groupname, totalsampling) values (?, 1, ?, 0)"),
            {operation, singleSpecies});
    // A species weighed whole needs no raising, so its estimate equals its weight. The values go
    // in by column position: operation, species, group, weight, estimate.
    transaction.exec(QStringLiteral("insert into group_composition values (?, ?, 1, ?, ?)"),
                     {operation, fishno, weight, weight});
    transaction.exec(
        QStringLiteral("update group_main set totalsampling = totalsampling + ? where groupid = 1 and optid = ?"),
        {weight, operation});
    transaction.commit();
}

bool CompositionRecords::removeSingleSpecies(qint16 operation, qint16 spid) const
{
    db::Transaction transaction(connection_);
    const int removed =
        transaction.exec(QStringLiteral("delete from group_composition where optid = ? and groupid = 1 and spid = ?"),
                         {operation, spid});
    // Read after the delete, inside the same transaction. An aggregate without group by gives one
    // row even when nothing matches, so first() has a row to return; n decides, since the sum over
    // no rows is null. With 2.5 and 4 kg left the total becomes 6.5.
    const db::Rows left =
        connection_.query(QStringLiteral("select count(*) as n, sum(totalweight) as sumtotal from group_composition "
                                         "where optid = ? and groupid = 1"),
                          {operation});
    if (left.first().value(QStringLiteral("n")).toInt() > 0)
        transaction.exec(QStringLiteral("update group_main set totalsampling = ? where groupid = 1 and optid = ?"),
                         {left.first().value(QStringLiteral("sumtotal")).toDouble(), operation});
    else
        transaction.exec(QStringLiteral("delete from group_main where optid = ? and groupid = 1"), {operation});
    transaction.commit();
    return removed > 0;
}

bool CompositionRecords::groupNameTaken(qint16 operation, const QString& name) const
{
    // Tested apart from the table, because group 1 may have no row yet; SINGLE SPECIES is refused
    // as well.
    if (name.compare(singleSpecies, Qt::CaseInsensitive) == 0)
        return true;
    return !connection_
                .query(QStringLiteral("select groupid from group_main where optid = ? and groupname = ?"),
                       {operation, name})
                .isEmpty();
}

qint16 CompositionRecords::newGroupId(qint16 operation) const
{
    // The 2 keeps number 1 for the single species. A removed last number comes back: once 3 of the
    // groups 2 and 3 is gone, the next group is 3 again.
    return connection_.newKey(QStringLiteral("sampling group"),
                              QStringLiteral("select max(groupid) as mxg from group_main where optid = ?"), {operation},
                              2);
}

double CompositionRecords::raisingFactor(double total, double sum)
{
    // 10 / 3 becomes 3.33, so species of 1 and 2 kg are estimated at 3.33 and 6.66 kg, together
    // 9.99 and not 10.
    return platform::twoDecimals(total / sum).toDouble();
}

void CompositionRecords::saveGroup(qint16 operation, const QString& name, double total, double sum,
                                   const std::vector<GroupSpecies>& species) const
{
    // The sum is used as passed, so it has to be the sum of the weights in species for the
    // estimates to come near the total.
    const double factor = raisingFactor(total, sum);
    db::Transaction transaction(connection_);
    entry::requireStoredOperation(connection_, operation, QStringLiteral("the group cannot be saved for it"));
    const qint16 groupid = newGroupId(operation);
    // An empty name is stored as empty text, so that the repeated-name check finds it.
    transaction.exec(QStringLiteral("insert into group_main values (?, ?, ifnull(?, ''), ?)"),
                     {groupid, operation, name, total});
    // Here the operation comes first and the group number third, while the group_main insert above
    // takes the group number first; both go by position.
    for (const GroupSpecies& one : species)
        transaction.exec(QStringLiteral("insert into group_composition values (?, ?, ?, ?, ?)"),
                         {operation, one.fishno, groupid, one.weight, one.weight * factor});
    transaction.commit();
}

void CompositionRecords::removeGroup(qint16 operation, qint16 groupid) const
{
    db::Transaction transaction(connection_);
    // Both deletes commit together, so that no species row waits under a number newGroupId can
    // give out again.
    transaction.exec(QStringLiteral("delete from group_main where optid = ? and groupid = ?"), {operation, groupid});
    transaction.exec(QStringLiteral("delete from group_composition where optid = ? and groupid = ?"),
                     {operation, groupid});
    transaction.commit();
}

void ShowCompositionSummary(const db::Connection& connection, const QString& operation, platform::FlexGrid* grid)
{
    const QVariant number = operation.isEmpty() ? QVariant() : QVariant(operation.toInt());
    // Grouping by fishno keeps two species of the same name apart, and the inner join leaves out
    // rows whose species is not in fish.
    const db::Rows rows = connection.query(
        QStringLiteral("select ") + speciesNameSql +
            QStringLiteral(" as Species, sum(group_composition.estotal) as composition "
                           "from group_composition inner join fish on fish.fishno = group_composition.spid "
                           "where group_composition.optid = ? group by fish.fishno, Species "
                           "order by Species collate nocase, fish.fishno"),
        {number});
    if (rows.isEmpty()) {
        grid->setCols(3);
        grid->setRows(2);
        for (int col = 0; col < 3; ++col)
            grid->setTextMatrix(1, col, QString());
        return;
    }

    // The total must be complete before the first share is worked out: estimates of 30 and 10 kg
    // give 75.00 and 25.00.
    double total = 0;
    for (const db::Row& row : rows)
        total += row.value(QStringLiteral("composition")).toDouble();
    // Estimates that add up to 0 give no share; "0.00" would look like a figure.
    const bool shares = toNineDecimals(total) != 0;
    std::vector<QStringList> body;
    body.reserve(static_cast<size_t>(rows.count()));
    for (const db::Row& row : rows) {
        const double composition = row.value(QStringLiteral("composition")).toDouble();
        body.push_back({row.text(QStringLiteral("Species")), platform::twoDecimals(composition),
                        shares ? platform::twoDecimals(composition * 100 / total) : QString()});
    }
    grid->setCols(3);
    grid->setRows(1);
    grid->setTextMatrix(0, 0, QStringLiteral("Species"));
    grid->setTextMatrix(0, 1, QStringLiteral("Composition"));
    grid->setTextMatrix(0, 2, QStringLiteral("%Composition"));
    grid->setBodyRows(body);
    const int widths[] = {2600, 1700, 1700};
    for (int col = 0; col < 3; ++col) {
        const Qt::Alignment alignment = col == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
        grid->setColWidth(col, widths[col]);
        grid->setColAlignment(col, alignment);
        grid->setHeaderAlignment(col, alignment);
    }
}
