#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace db {
class Connection;
class Transaction;
} // namespace db

namespace platform {
class DataCombo;
}

// The gonad maturity records, shared by the gonad entry window and the search
// window's gonad tab: the stage list, the checks on a typed fish, the GSI, and
// the writes of a sample and its fish.
namespace gonad {

// One fish as the texts of its boxes or its grid row: lengths in mm, weights in
// g, the sex word and the stage number. Numbers are taken from the texts only
// when the fish is stored.
struct Fish {
    QString tl;
    QString bl;
    QString fl;
    QString sl;
    QString bw;
    QString sex;
    QString stage;
    QString gw;
};

// The six measurement boxes of a fish entry, in the order they are checked.
struct MeasurementBoxes {
    QLineEdit* tl;
    QLineEdit* bl;
    QLineEdit* fl;
    QLineEdit* sl;
    QLineEdit* bw;
    QLineEdit* gw;
};

// The eight entry controls of a fish, switched on and off together.
struct EntryControls {
    MeasurementBoxes boxes;
    QComboBox* sex;
    QComboBox* stage;
};

// Enables the eight controls on the window colour, or disables them on the
// scroll-bar colour. Moves no focus.
void switchEntryControls(const EntryControls& controls, bool enabled);

// Fills a stage list with the maturity stages, shown as "1-Immature" and keyed
// by stageid.
void MaturityStageList(const db::Connection& connection, platform::DataCombo* stage);

// Asks whether to add the fish, then checks that each box holds a number. The
// first box that does not is named, emptied and (when it can take it) focused.
// Returns whether the fish may be added.
bool GonadFishChecks(const MeasurementBoxes& boxes);

// GW / BW x 100 from the two texts' amounts, unrounded.
double gonadSomaticIndex(const QString& gw, const QString& bw);

// The stage a text stands for: its amount as a whole 16-bit number (empty or
// non-numeric text gives 0); none when the column cannot hold it ("2.5").
std::optional<qint16> stageNumber(const QString& text);

// Why a fish cannot be stored as fish `number` (a BW not above 0 gives no GSI; a
// stage that is no stage number; a GSI too large for a number), or empty when it
// can.
QString fishRefusal(const Fish& fish, int number);

// The largest fish number stored for the species in the operation; invalid when
// there is none.
QVariant largestFishNumber(const db::Connection& connection, qint16 optid, qint16 spid);

// Inserts one fish inside an open transaction. The fish must have passed
// fishRefusal. A fish with no sex chosen is stored with an empty sex.
void insertFish(db::Transaction& transaction, qint16 optid, qint16 spid, qint16 samplingno, const Fish& fish);

// Adds one fish to a stored sample, numbered after the largest stored number, in
// one transaction; the gonad row is left as it is. Returns why it refused,
// writing nothing, or empty once stored; an operation no longer stored is a
// failure, and nothing is written.
QString appendFish(const db::Connection& connection, qint16 optid, qint16 spid, const Fish& fish);

// Stores a sample: the species' gonad row inserted or its sampling weight (kg)
// increased, and every fish numbered on after the largest stored number, all in
// one transaction. Returns why it refused, writing nothing, or empty once stored;
// an operation no longer stored is a failure, and nothing is written.
QString storeSample(const db::Connection& connection, qint16 optid, qint16 spid, double samplingw,
                    const std::vector<Fish>& fish);

// Removes the species' gonad sample and all its fish in one transaction.
void removeSample(const db::Connection& connection, qint16 optid, qint16 spid);

} // namespace gonad
