/*
 * Checks typed fish and writes gonad samples to two tables: gonad holds the sampling weight of a
 * species in an operation, gonad_detail one row per fish. A fish stays a set of texts until
 * insertFish turns it into numbers, and fishRefusal must have accepted it first, because
 * insertFish does not test the BW or the stage itself. appendFish and storeSample take the same
 * path: refuse, open a transaction, confirm the operation, read the largest fish number, insert,
 * commit. A refusal comes back as a text to show, and an empty text means the data was committed.
 */
#include "entry/gonad_records.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

#include "db/combo_entries.h"
#include "db/connection.h"
#include "entry/stored_operation.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/look.h"
#include "platform/prompter.h"

using platform::Prompter;

namespace gonad {

namespace {

const QString GONAD = QStringLiteral("GONAD");

} // namespace

void switchEntryControls(const EntryControls& controls, bool enabled)
{
    const QColor colour = enabled ? platform::systemWindowColor() : platform::systemScrollBarColor();
    const MeasurementBoxes& boxes = controls.boxes;
    for (QWidget* control : std::initializer_list<QWidget*>{boxes.tl, boxes.bl, boxes.sl, boxes.fl, boxes.bw, boxes.gw,
                                                            controls.sex, controls.stage}) {
        platform::setBackground(control, colour);
        control->setEnabled(enabled);
    }
}

void MaturityStageList(const db::Connection& connection, platform::DataCombo* stage)
{
    // A null stagename would make the whole concatenation null, so an empty text takes its place:
    // stage 3 without a name is listed as "3-".
    const db::Rows stages = connection.query(QStringLiteral(
        "SELECT stageid, stageid || '-' || ifnull(stagename, '') AS stname FROM gonad_stage ORDER BY stageid"));
    stage->setEntries(db::comboEntries(stages, QStringLiteral("stname"), QStringLiteral("stageid")));
}

bool GonadFishChecks(const MeasurementBoxes& boxes)
{
    if (!Prompter::current().question(QStringLiteral("Are you sure to add this sampling"), GONAD))
        return false;
    // The order of this table decides which bad box is reported when several are wrong, since the
    // loop stops at the first one.
    const struct {
        QLineEdit* box;
        const char* name;
    } checked[] = {{boxes.tl, "TL"}, {boxes.bl, "BL"}, {boxes.fl, "FL"},
                   {boxes.sl, "SL"}, {boxes.bw, "BW"}, {boxes.gw, "GW"}};
    for (const auto& check : checked) {
        if (platform::isNumber(check.box->text()))
            continue;
        Prompter::current().message(QStringLiteral("Please input %1 in numeric").arg(QLatin1String(check.name)), GONAD);
        check.box->clear();
        if (check.box->isEnabled())
            check.box->setFocus();
        return false;
    }
    return true;
}

double gonadSomaticIndex(const QString& gw, const QString& bw)
{
    // A BW of 0 gives an infinity or a NaN here rather than an error, so fishRefusal has to run
    // before the result is stored. GW 5 with BW 200 gives 2.5.
    return platform::amount(gw) / platform::amount(bw) * 100;
}

std::optional<qint16> stageNumber(const QString& text)
{
    const double value = platform::amount(text);
    // The range is tested before the cast, because converting a double that does not fit a qint16
    // is undefined. A NaN fails the first comparison and an infinity the range test, so neither
    // reaches the cast.
    if (value != std::trunc(value) || value < -32768 || value > db::largestKey)
        return std::nullopt;
    return static_cast<qint16>(value);
}

QString fishRefusal(const Fish& fish, int number)
{
    const double bw = platform::amount(fish.bw);
    // BW is tested first so that a zero divisor gets its own message instead of the one about a
    // GSI that is too large.
    if (bw <= 0)
        return QStringLiteral("Fish %1 has BW %2, so its GSI cannot be computed. Delete it or correct it, then SAVE "
                              "again.")
            .arg(number)
            .arg(platform::generalNumber(bw));
    if (!stageNumber(fish.stage))
        return QStringLiteral("Fish %1 has STAGE '%2', which is not a stage number").arg(number).arg(fish.stage);
    // Two finite weights can still overflow: GW 1e300 over BW 1e-10 passes the largest double and
    // becomes infinite.
    if (!std::isfinite(gonadSomaticIndex(fish.gw, fish.bw)))
        return QStringLiteral("Fish %1 has a GSI (GW / BW x 100) too large to store. Correct its GW or BW, then SAVE "
                              "again.")
            .arg(number);
    return {};
}

QVariant largestFishNumber(const db::Connection& connection, qint16 optid, qint16 spid)
{
    // An aggregate without GROUP BY returns one row even when no fish matches, so first() has a
    // row to read and its value is then null.
    const db::Rows rows = connection.query(
        QStringLiteral("select max(samplingno) as largest from gonad_detail where optid = ? and spid = ?"),
        {optid, spid});
    return rows.first().value(QStringLiteral("largest"));
}

void insertFish(db::Transaction& transaction, qint16 optid, qint16 spid, qint16 samplingno, const Fish& fish)
{
    using platform::amount;
    // The values follow the order of the column list, where fl stands before sl; a swap would go
    // unnoticed because both are plain numbers.
    transaction.exec(
        QStringLiteral("insert into gonad_detail (optid, spid, samplingno, tl, bl, fl, sl, bw, sex, stage, "
                       "gw, gsi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {optid, spid, samplingno, amount(fish.tl), amount(fish.bl), amount(fish.fl), amount(fish.sl), amount(fish.bw),
         fish.sex.isNull() ? QStringLiteral("") : fish.sex, stageNumber(fish.stage).value_or(0), amount(fish.gw),
         gonadSomaticIndex(fish.gw, fish.bw)});
}

QString appendFish(const db::Connection& connection, qint16 optid, qint16 spid, const Fish& fish)
{
    // The 1 is the fish's place in this call, used for the message, and not the number it will be
    // stored under.
    const QString refusal = fishRefusal(fish, 1);
    if (!refusal.isEmpty())
        return refusal;
    db::Transaction transaction(connection);
    // The operation is confirmed and the largest number read inside the transaction that inserts,
    // so both still hold when the row is written.
    entry::requireStoredOperation(connection, optid, QStringLiteral("the fish cannot be added to it"));
    insertFish(transaction, optid, spid,
               db::keyAfter(largestFishNumber(connection, optid, spid), QStringLiteral("fish")), fish);
    transaction.commit();
    return {};
}

QString storeSample(const db::Connection& connection, qint16 optid, qint16 spid, double samplingw,
                    const std::vector<Fish>& fish)
{
    // The whole list is checked before the transaction opens, so one bad fish refuses the sample.
    // The number in the message is the place in the list, counted from 1.
    for (size_t i = 0; i < fish.size(); ++i) {
        const QString refusal = fishRefusal(fish[i], static_cast<int>(i) + 1);
        if (!refusal.isEmpty())
            return refusal;
    }
    if (!std::isfinite(samplingw))
        return QStringLiteral("The Sampling weight is too large to store. Correct the fish's BW, then SAVE again.");

    // The numbers are read inside the transaction, so nothing can take them meanwhile.
    db::Transaction transaction(connection);
    entry::requireStoredOperation(connection, optid, QStringLiteral("its gonad sample cannot be saved"));
    const QVariant largest = largestFishNumber(connection, optid, spid);
    const long long first = db::followingKey(largest);
    const long long count = static_cast<long long>(fish.size());
    // The last number needed is first + count - 1: with 10 as the largest stored and 3 fish, first
    // is 11 and the last is 13. The sum is made in long long so that it cannot wrap before it is
    // compared, and this test is what lets the loop below cast to qint16.
    if (count > 0 && first + count - 1 > db::largestKey) {
        const QString stored = first > 1 ? QStringLiteral("The last fish stored is number %1").arg(first - 1)
                                         : QStringLiteral("No fish is stored yet");
        return QStringLiteral("%1; %2 more would pass %3. Nothing was saved.")
            .arg(stored)
            .arg(count)
            .arg(db::largestKey);
    }

    // An update that changes no row means the species has no gonad row yet, so one is inserted.
    // Otherwise the weight is added to the stored one, a null counting as 0: 1.5 stored and 0.5
    // given make 2.
    if (transaction.exec(
            QStringLiteral("update gonad set samplingw = ifnull(samplingw, 0) + ? where optid = ? and spid = ?"),
            {samplingw, optid, spid}) == 0)
        transaction.exec(QStringLiteral("insert into gonad values (?, ?, ?)"), {optid, spid, samplingw});
    for (long long i = 0; i < count; ++i)
        insertFish(transaction, optid, spid, static_cast<qint16>(first + i), fish[static_cast<size_t>(i)]);
    transaction.commit();
    return {};
}

void removeSample(const db::Connection& connection, qint16 optid, qint16 spid)
{
    db::Transaction transaction(connection);
    // Both deletes use the same key pair and share one commit, so fish rows are not left behind
    // without their gonad row.
    transaction.exec(QStringLiteral("delete from gonad where optid = ? and spid = ?"), {optid, spid});
    transaction.exec(QStringLiteral("delete from gonad_detail where optid = ? and spid = ?"), {optid, spid});
    transaction.commit();
}

} // namespace gonad
