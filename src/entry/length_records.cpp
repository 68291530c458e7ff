/*
 * Computes length classes and reads and writes length samples, kept as a row in length and a row
 * per class in length_detail. The classes form a chain: classAfter begins one at the upper bound
 * of the one before, classTable repeats that from 0, and classHolding searches the result.
 * insertClass and removeSample work in a transaction their caller has opened, so save can replace
 * an old sample under a single commit.
 */
#include "entry/length_records.h"

#include <cmath>

#include "db/connection.h"
#include "entry/composition_records.h"
#include "entry/stored_operation.h"
#include "platform/conversions.h"
#include "platform/failure.h"

namespace entry {

namespace {

// A number as the grid shows it and gives it back; one too large stays so, to be refused.
double shown(double value)
{
    // The trip through text drops the digits the grid would not show, so a computed bound equals
    // the one read back from its cell.
    return std::isfinite(value) ? platform::leadingNumber(platform::generalNumber(value)) : value;
}

void insertClass(db::Transaction& transaction, qint16 optid, qint16 spid, const LengthClass& lengthClass)
{
    // No columns are named, so the six values must stand in the order of the table's own columns.
    transaction.exec(QStringLiteral("insert into length_detail values (?, ?, ?, ?, ?, ?)"),
                     {optid, spid, lengthClass.lower, lengthClass.upper, lengthClass.midLength, lengthClass.frequency});
}

void removeSample(db::Transaction& transaction, qint16 optid, qint16 spid)
{
    transaction.exec(QStringLiteral("delete from length where optid = ? and spid = ?"), {optid, spid});
    transaction.exec(QStringLiteral("delete from length_detail where optid = ? and spid = ?"), {optid, spid});
}

} // namespace

LengthClass classAfter(double previousUpper, double interval)
{
    LengthClass next;
    // Each value is built on the already rounded one before it, so neighbouring classes share
    // exactly the same bound. From 10 with interval 5 this gives 10, 15 and the middle 12.5.
    next.lower = shown(previousUpper);
    next.upper = shown(next.lower + interval);
    next.midLength = shown((next.lower + next.upper) / 2);
    return next;
}

bool isFinite(const LengthClass& lengthClass)
{
    return std::isfinite(lengthClass.lower) && std::isfinite(lengthClass.upper) && std::isfinite(lengthClass.midLength);
}

std::vector<LengthClass> classTable(double interval, int count)
{
    std::vector<LengthClass> table;
    table.reserve(static_cast<size_t>(count));
    double upper = 0;
    for (int i = 0; i < count; ++i) {
        table.push_back(classAfter(upper, interval));
        upper = table.back().upper;
    }
    return table;
}

std::optional<LengthClass> classHolding(const std::vector<LengthClass>& table, double length)
{
    for (const LengthClass& lengthClass : table) {
        // The lower bound belongs to the class and the upper one does not, so 10 falls in 10 to 15
        // and not in 5 to 10. A negative length, or one at or past the last upper bound, finds no
        // class.
        if (lengthClass.lower <= length && length < lengthClass.upper)
            return lengthClass;
    }
    return std::nullopt;
}

std::optional<double> frequencyOf(const QString& text)
{
    // Tested first because amount gives 0 for text that is no number, which would pass for a real
    // count of 0.
    if (!platform::isNumber(text))
        return std::nullopt;
    return platform::amount(text);
}

LengthRecords::LengthRecords(const db::Connection& connection)
    : connection_(connection)
{
}

db::Rows LengthRecords::sampleSpecies(qint16 optid) const
{
    // The inner join leaves out a species that has no row in fish, and distinct lists a repeated
    // one once.
    return connection_.query(
        QStringLiteral("select distinct ") + speciesNameSql +
            QStringLiteral(" as Species, group_composition.spid from group_composition inner join fish on "
                           "fish.fishno = group_composition.spid where group_composition.optid = ? "
                           "order by Species collate nocase"),
        {optid});
}

QVariant LengthRecords::classInterval(qint16 spid) const
{
    const db::Rows rows = connection_.query(QStringLiteral("select classinterval from fish where fishno = ?"), {spid});
    // An unknown species gives an invalid QVariant, which counts as null, so a caller can treat it
    // like an interval without a value.
    return rows.isEmpty() ? QVariant() : rows.first().value(QStringLiteral("classinterval"));
}

bool LengthRecords::hasSample(qint16 optid, qint16 spid) const
{
    return !connection_.query(QStringLiteral("select 1 from length where optid = ? and spid = ?"), {optid, spid})
                .isEmpty();
}

void LengthRecords::save(const LengthSample& sample) const
{
    db::Transaction transaction(connection_);
    // Checked inside the transaction and before the first write, so a vanished operation ends the
    // save with nothing changed.
    if (!operationStored(connection_, sample.optid))
        throw platform::Failure(QStringLiteral("Fishing operation %1 is no longer in the database (it was removed "
                                               "meanwhile), so its length sample was not saved.")
                                    .arg(sample.optid));
    // A species whose interval has no value keeps it as it is.
    transaction.exec(QStringLiteral("update fish set classinterval = ? where fishno = ? and classinterval = 0"),
                     {sample.classInterval, sample.spid});
    // The old rows go in the same transaction as the new ones arrive, so the replacement takes
    // effect as a whole at the commit.
    if (sample.replacesStored)
        removeSample(transaction, sample.optid, sample.spid);
    transaction.exec(QStringLiteral("insert into length values (?, ?, ?)"), {sample.optid, sample.spid, sample.weight});
    for (const LengthClass& lengthClass : sample.classes)
        insertClass(transaction, sample.optid, sample.spid, lengthClass);
    transaction.commit();
}

void LengthRecords::addClass(qint16 optid, qint16 spid, const LengthClass& lengthClass) const
{
    db::Transaction transaction(connection_);
    requireStoredOperation(connection_, optid, QStringLiteral("the length class cannot be added to it"));
    // Just the class row is added; the sample's row in length, with its weight, is not touched.
    insertClass(transaction, optid, spid, lengthClass);
    transaction.commit();
}

void LengthRecords::remove(qint16 optid, qint16 spid) const
{
    // Opens a transaction of its own, unlike save, which calls the same helper inside the one it
    // already holds.
    db::Transaction transaction(connection_);
    removeSample(transaction, optid, spid);
    transaction.commit();
}

} // namespace entry
