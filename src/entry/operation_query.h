#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// How a recorded fishing operation is found: the one statement that reads an
// operation with its reference rows, and the five criteria it is searched by.
// The operation picker of the sample windows and the search window share both.

// One way of finding operations: the list item, the statement that fills the
// value list with what its shown and bound columns are, and the condition a
// search adds to the statement (one placeholder, the value chosen).
struct OperationCriterion {
    QString item;
    QString valuesStatement;
    QString shownColumn;
    QString boundColumn;
    QString condition;
    // The condition compares with the text shown in the value list rather than
    // the bound key: vessels are stored on operations by name, while the list
    // keeps the register id.
    bool matchesShownText = false;

    // The value a search binds for the entry chosen in the value list.
    QVariant searchValue(const QString& shownText, const QVariant& boundKey) const
    {
        return matchesShownText ? QVariant(shownText) : boundKey;
    }
};

namespace OperationQuery {

// The statements read every column of fishoperation, then aname, guname,
// methodname, samplingname, statename and vesselname, from fishoperation
// inner-joined with its port, state, vessel, method, gear and area: an operation
// whose port, state, vessel, method, gear or area row is missing is never
// returned. Each operation is returned once, also where its vessel or area name is
// stored more than once; its vessel columns are then those of the row with the
// smallest register id. extraColumns (", vessel.vesselid as vid") is appended to
// the column list.

// The five criteria in list order: "State/Province", "Sampling Port",
// "Fishing Area", "Vessel", "Fishing Gear".
const std::vector<OperationCriterion>& criteria();

// The criterion at a list position; nullptr outside the list.
const OperationCriterion* criterion(int index);

// The search by one criterion: the statement with its condition, hits in order
// of optid. One parameter: the criterion's searchValue().
QString search(const OperationCriterion& criterion, const QString& extraColumns = {});
// The same search reading only fishoperation.optid, for counting and stepping
// through the hits.
QString searchNumbers(const OperationCriterion& criterion);

// One operation by its number. One parameter: the optid.
QString byNumber(const QString& extraColumns = {});

} // namespace OperationQuery
