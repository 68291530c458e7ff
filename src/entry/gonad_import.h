#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "entry/gonad_records.h"

// Reading a comma-separated file of fish into the gonad entry: a header record
// of eight names, then one record of eight fields per fish.
namespace gonad {

struct SamplingsFile {
    enum class Outcome { Read, Empty, BadHeader };
    Outcome outcome = Outcome::Read;
    // The fish in file order, each field as read; the sex word normalised.
    std::vector<Fish> fish;
};

// Reads the whole file before anything is shown, so a bad file changes nothing.
// A file that cannot be read, that ends inside a fish or inside quotes, or that
// holds more fish than can be numbered is a failure naming the place.
SamplingsFile readSamplingsFile(const QString& path);

// The header is accepted when at least one field stands exactly in its place.
bool headerAccepted(const QStringList& fields);

// "F", "female", ... give "Female"; "M", "male", ... give "Male"; anything else "None".
QString normalisedSex(const QString& field);

} // namespace gonad
