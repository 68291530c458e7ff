#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace db {
class Connection;
class Rows;
} // namespace db

// The length-frequency sample of one species in one operation: its classes, the
// checks of what the enumerator types, and the statements that read and write
// `length`, `length_detail` and the species' class interval. The entry window and
// the search window share them.
namespace entry {

// One length class, from its lower bound (inside) to its upper bound (outside), in cm.
struct LengthClass {
    double lower = 0;
    double upper = 0;
    double midLength = 0;
    double frequency = 0;
};

// The classes a preview lists, from 0.
constexpr int previewClassCount = 48;

// The class that begins where the one before ended. Bounds are kept as the grid
// shows them (the general number form), so a bound read back from its cell is
// the bound computed here: 0.1 + 0.2 is the class limit 0.3.
LengthClass classAfter(double previousUpper, double interval);
// Whether the class's bounds and mid-length are all finite numbers.
bool isFinite(const LengthClass& lengthClass);

// `count` classes from 0, each `interval` wide.
std::vector<LengthClass> classTable(double interval, int count = previewClassCount);

// The class of the table that holds the length (lower <= length < upper); none
// when no class does.
std::optional<LengthClass> classHolding(const std::vector<LengthClass>& table, double length);

// A frequency as its check accepts it: the box's amount when the whole text is a
// number, none otherwise ("Numeric Only").
std::optional<double> frequencyOf(const QString& text);

// A whole sample as the entry window saves it.
struct LengthSample {
    qint16 optid = 0;
    qint16 spid = 0;
    double weight = 0;
    // Becomes the species' class interval while its stored one is 0.
    double classInterval = 0;
    std::vector<LengthClass> classes;
    // The user agreed to replace the sample stored for this species and operation.
    bool replacesStored = false;
};

class LengthRecords {
public:
    explicit LengthRecords(const db::Connection& connection);

    // The species of the operation's composition, each once: `Species` (genus,
    // a blank and the species name) and `spid`, in the order of that text.
    db::Rows sampleSpecies(qint16 optid) const;

    // The species' stored class interval; null when it has none or the species
    // is not stored.
    QVariant classInterval(qint16 spid) const;

    bool hasSample(qint16 optid, qint16 spid) const;

    // Writes the sample in one transaction: the species' interval while it is 0,
    // the stored sample removed when it is replaced, the `length` row and every
    // class. An operation no longer stored is refused before anything is written;
    // any failure leaves the database as it was.
    void save(const LengthSample& sample) const;

    // One more class of a stored sample, in a transaction of its own; refused,
    // writing nothing, when the operation is no longer stored.
    void addClass(qint16 optid, qint16 spid, const LengthClass& lengthClass) const;

    // Removes the species' sample and all its classes in one transaction.
    void remove(qint16 optid, qint16 spid) const;

private:
    const db::Connection& connection_;
};

} // namespace entry
