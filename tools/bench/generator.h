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
    // Species in group 1 (0: speciesPerGroup), and whether every operation has all
    // extraGroups sampling groups rather than 0 to that many.
    int singleSpecies = 0;
    bool everyExtraGroup = false;
};

// At the 16-bit ceiling: about a million fish in gonad_detail, and nearly as
// many rows again in the other sample tables.
Programme fullProgramme();
// A handful of rows in every table.
Programme smallProgramme();
// For the species composition window: every operation in one state, with a group 1
// of 12 species and two sampling groups of 8 (about 900,000 composition rows at
// full size; a few operations when small).
Programme compositionProgramme(bool small);

// The Administrator's password of every generated database.
QString generatedPassword();

// Creates the database at path with the program's own setup code and fills it,
// the same rows for the same seed, in one transaction. Returns an exit code.
int generateDatabase(const QString& path, const Programme& programme, quint64 seed);

} // namespace bench
