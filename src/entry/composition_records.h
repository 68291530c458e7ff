#pragma once

#include <QString>

#include <cmath>
#include <vector>

namespace db {
class Connection;
}

namespace platform {
class FlexGrid;
}

// Weights are compared after rounding to 9 decimals, so that 0.1 + 0.2 reaches
// a total of 0.3.
inline double toNineDecimals(double kg)
{
    return std::round(kg * 1e9) / 1e9;
}

// A species as the lists outside the reference data show it: genus, a blank,
// species name. For statements that join fish.
extern const QString speciesNameSql;

// The species composition of one operation, in kg: group 1 ("Single species",
// species weighed whole) and the sampling groups 2, 3, ... whose species weights
// are raised to the group's total. Each change writes its rows in one
// transaction; the checks that can refuse come first, in the window.
class CompositionRecords {
public:
    explicit CompositionRecords(const db::Connection& connection);

    // Whether group 1 of the operation holds the species.
    bool inSingleSpecies(qint16 operation, qint16 fishno) const;
    // Adds the species to group 1 (creating the group with a total of 0 first)
    // and raises the group's total by its weight. Refused, writing nothing, when
    // the operation is no longer stored or the total would be too large for a
    // number.
    void addSingleSpecies(qint16 operation, qint16 fishno, double weight) const;
    // Removes the species from group 1, then sets the group's total to the sum of
    // what is left, or removes the group when nothing is. Returns whether a
    // species row was removed.
    bool removeSingleSpecies(qint16 operation, qint16 spid) const;

    // Whether a group of the operation has the name (letter case aside). The name
    // of group 1 is always taken, whether or not the group exists yet.
    bool groupNameTaken(qint16 operation, const QString& name) const;
    struct GroupSpecies {
        qint16 fishno;
        double weight;
    };
    // The raising factor of a sampling group: the total divided by the sum of its
    // species' weights, rounded to two decimals before it is used.
    static double raisingFactor(double total, double sum);
    // Writes a sampling group and its species, each species' estimate being its
    // weight times the raising factor. The group is numbered inside the write;
    // refused, writing nothing, when the operation is no longer stored or the
    // numbers have run out.
    void saveGroup(qint16 operation, const QString& name, double total, double sum,
                   const std::vector<GroupSpecies>& species) const;
    // Removes a sampling group with its species.
    void removeGroup(qint16 operation, qint16 groupid) const;

private:
    // The next group number: the largest + 1, or 2 when the operation has no
    // group. Refuses past 32767, writing nothing.
    qint16 newGroupId(qint16 operation) const;

    const db::Connection& connection_;
};

// The composition summary of an operation: one row per species over all its
// groups, with its estimated catch and its share of the operation's catch.
// An empty operation number, or an operation without species, leaves one blank
// row under the header.
void ShowCompositionSummary(const db::Connection& connection, const QString& operation, platform::FlexGrid* grid);
