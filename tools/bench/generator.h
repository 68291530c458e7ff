#pragma once

#include <QString>

namespace bench {

// How much a generated database holds. Later windows extend it with their rows.
struct Programme {
    int states;
    int ports;
    int vessels;
    int gears;
    int methodsPerGear;
    int areas;
    int species;
    int operations;
    int firstYear;
    int years;
    // Per operation: sampling groups besides "Single species" (0 to this), species
    // per group, length samples, length classes per sample, fish per gonad sample.
    int extraGroups;
    int speciesPerGroup;
    int lengthSamples;
    int lengthClasses;
    int gonadFish;
};

// At the 16-bit ceiling: about a million rows in the six sample tables.
Programme fullProgramme();
// A handful of rows in every table.
Programme smallProgramme();

// The Administrator's password of every generated database.
QString generatedPassword();

// Creates the database at path with the program's own setup code and fills it,
// the same rows for the same seed, in one transaction. Returns an exit code.
int generateDatabase(const QString& path, const Programme& programme, quint64 seed);

} // namespace bench
