/*
 * Turns the records of a species or vessel CSV file into preview rows, and stores such rows in the
 * database. readPreview takes a header rule and a function that maps a record to cells; for
 * vessels that function can go through ImportGears, which asks the user and stores new gears while
 * the file is still being read. The two saves hand storeEachRow a prepare step and a row step, and
 * storeEachRow owns the transaction, the savepoints and the wording of failures. Species, vessel
 * and gear names are compared in the form db::foldedName gives them.
 */
#include "reference/reference_import.h"

#include <cmath>

#include "db/letter_case.h"
#include "platform/failure.h"
#include "platform/prompter.h"

using platform::CsvRecord;
using platform::Failure;
using platform::Prompter;

namespace reference {

namespace {

// Whether fields first to first + names.size() - 1 hold the names: any one of
// them, or every one.
bool namesInPlace(const CsvRecord& record, int first, const QStringList& names, bool every)
{
    // Returns at the first field that settles the answer: a match when one is enough, a mismatch
    // when all must match. If no field settles it, either none matched or all did, and the value
    // of every is then the right result. With every false and only the second name in place, i = 0
    // passes on and i = 1 returns true.
    for (int i = 0; i < names.size(); ++i) {
        const bool match = record.at(static_cast<size_t>(first + i)).text == names[i];
        if (match != every)
            return match;
    }
    return every;
}

bool allEmpty(const QStringList& cells)
{
    for (const QString& cell : cells)
        if (!cell.isEmpty())
            return false;
    return true;
}

// The cells as the preview keeps them: an empty field takes no room.
platform::GridRow previewRow(QStringList cells)
{
    for (QString& cell : cells)
        if (cell.isEmpty())
            cell = QString();
    return platform::GridRow(std::move(cells));
}

// The key of a species' three names.
QStringList speciesKey(const QString& family, const QString& genus, const QString& species)
{
    // Three separate parts, not one joined text, so "ab" "c" and "a" "bc" stay different.
    return {db::foldedName(family), db::foldedName(genus), db::foldedName(species)};
}

// A number read from a preview cell, written as the file format writes numbers.
QVariant cellNumber(const QString& cell, const QString& what)
{
    bool ok = false;
    const double number = cell.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw Failure(QStringLiteral("Its %1 \"%2\" is not a number.").arg(what, cell));
    return number;
}

// Stores rows [0, count) with store(transaction, row), which returns whether it
// wrote the row; describe(row) names a row in a failure. prepare reads what the
// rows are checked against inside the transaction, so nothing changes under it.
int storeEachRow(const db::Connection& connection, int count, const std::function<void()>& prepare,
                 const std::function<bool(db::Transaction&, int)>& store, const std::function<QString(int)>& describe)
{
    db::Transaction transaction(connection);
    prepare();
    int stored = 0;
    for (int row = 0; row < count; ++row) {
        bool wrote = false;
        // The savepoint lives inside the try block, so leaving by an exception destroys it before
        // the handler runs. Only a Failure is handled here; another exception leaves without a
        // commit.
        try {
            db::Savepoint savepoint(transaction);
            wrote = store(transaction, row);
            savepoint.commit();
        } catch (const Failure& failure) {
            // The row's savepoint is rolled back by now; what came before it stays.
            const QString which = QStringLiteral("%1 of the preview (%2)").arg(row + 1).arg(describe(row));
            const QString why = failure.detail().isEmpty() ? failure.sentence()
                                                           : failure.sentence() + QLatin1Char(' ') + failure.detail();
            // When the database file refused, whatever the row, the headline says
            // so, as every other save does.
            const auto* fault = dynamic_cast<const db::FileFault*>(&failure);
            // The rows already stored are committed before the failure is thrown, because the
            // throw ends the transaction. The wording depends on the result: if this commit fails
            // too, those rows are lost as well.
            try {
                transaction.commit();
            } catch (const Failure&) {
                if (fault)
                    throw Failure(
                        fault->cause() +
                            QStringLiteral(" The save stopped at row %1: nothing of it was stored.").arg(which),
                        fault->detail());
                throw Failure(QStringLiteral("Row %1 could not be stored, and the save could not be finished: "
                                             "nothing of it was stored.")
                                  .arg(which),
                              why);
            }
            // stored counts rows written, not rows passed. If row 2 is skipped as a duplicate and
            // row 5 fails, the text says that 3 new rows were stored.
            const QString kept = stored == 0 ? QStringLiteral("nothing of it was stored.")
                                             : QStringLiteral("the %1 new rows before it were stored, it and the rows "
                                                              "after it were not.")
                                                   .arg(stored);
            if (fault)
                throw Failure(fault->cause() + QStringLiteral(" The save stopped at row %1: %2").arg(which, kept),
                              fault->detail());
            throw Failure(QStringLiteral("Row %1 could not be stored, so the save stopped there: %2").arg(which, kept),
                          why);
        }
        if (wrote)
            ++stored;
    }
    transaction.commit();
    return stored;
}

} // namespace

QVariant storedText(const QString& text)
{
    // previewRow turns empty cells into null strings, so this is what keeps an empty common name
    // from being stored as a missing value.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

bool isCsvPath(const QString& path)
{
    return path.right(4) == QLatin1String(".csv");
}

bool speciesHeaderAccepted(const CsvRecord& header)
{
    static const QStringList names = {QStringLiteral("Family"), QStringLiteral("Genus"), QStringLiteral("Species"),
                                      QStringLiteral("Common name")};
    return namesInPlace(header, 0, names, false);
}

bool vesselHeaderAccepted(const CsvRecord& header)
{
    static const QStringList vessel = {QStringLiteral("vessel name"), QStringLiteral("vessel register id"),
                                       QStringLiteral("engine type"), QStringLiteral("engine power")};
    static const QStringList hull = {QStringLiteral("length(m)"), QStringLiteral("state/province"),
                                     QStringLiteral("size(GRT)")};
    static const QStringList gear = {QStringLiteral("type of gear"), QStringLiteral("net length(m)"),
                                     QStringLiteral("net width(m)"), QStringLiteral("mesh size(cm)")};
    // The groups start at fields 0, 4 and 7, counted from 0, and hold 4 + 3 + 4 = 11 names, which
    // is vesselFieldCount.
    return namesInPlace(header, 0, vessel, false) && namesInPlace(header, 4, hull, false) &&
        namesInPlace(header, 7, gear, true);
}

QStringList speciesCells(const CsvRecord& record)
{
    return {record.at(0).text, record.at(1).text, record.at(2).text, record.at(3).valueText()};
}

PreviewRead readPreview(platform::CsvReader& reader, int fieldCount, HeaderRule headerAccepted,
                        const RecordCells& cells)
{
    PreviewRead read;
    try {
        const std::optional<CsvRecord> header = reader.readRecord(fieldCount);
        if (!header || !headerAccepted(*header)) {
            read.headerRefused = true;
            return read;
        }
        // Room for every record, and the grid's header row, at once: growing step
        // by step would hold the rows twice over while they move, for a file of
        // millions of records.
        read.rows.reserve(static_cast<size_t>(reader.mostRecords(fieldCount)) + 1);
        // cells can throw as well, for vessels when a gear cannot be inserted. The rows pushed
        // before that stay in read and go to the caller with the exception.
        while (const std::optional<CsvRecord> record = reader.readRecord(fieldCount))
            read.rows.push_back(previewRow(cells(*record)));
    } catch (const platform::CsvReader::Cut& cut) {
        if (cut.record == 1) {
            read.headerRefused = true;
            return read;
        }
        read.stopped = std::make_exception_ptr(
            Failure(cut.sentence(),
                    QStringLiteral("The records before it are in the preview; check the lines before it for "
                                   "a missing field before saving.")));
    } catch (...) {
        read.stopped = std::current_exception();
    }
    return read;
}

GearIndex::GearIndex(const db::Connection& connection)
{
    for (const db::Row& row :
         connection.query(QStringLiteral("select gearid, guname from Fishing_gear order by gearid"))) {
        const int gearid = row.value(QStringLiteral("gearid")).toInt();
        // Noted before the name is looked at: a gear without a name still occupies its number.
        ids_.insert(gearid);
        largest_ = std::max(largest_, gearid);
        const QVariant name = row.value(QStringLiteral("guname"));
        // A gear without a name matches no name, as in the database; of a name
        // stored twice the first row counts.
        if (name.isNull())
            continue;
        const QString key = db::foldedName(name.toString());
        // insert would replace the earlier gearid. The rows come in gearid order, so the lowest
        // number of a name stays.
        if (!byName_.contains(key))
            byName_.insert(key, static_cast<qint16>(gearid));
    }
}

qint16 GearIndex::GetGearId(const QString& name) const
{
    return byName_.value(db::foldedName(name), 0);
}

bool GearIndex::contains(const QString& name) const
{
    return byName_.contains(db::foldedName(name));
}

qint16 GearIndex::newGearId() const
{
    // Gears 1, 2, 3 give 4. Gears 1, 2, 4 also count to 4, which is taken, so the result is 4 + 1
    // = 5. Gears 1 and 5 give 3, a number in the gap. The sum is done in int so that the limit is
    // checked before the value is narrowed.
    const int counted = static_cast<int>(ids_.size()) + 1;
    const int number = ids_.contains(counted) ? largest_ + 1 : counted;
    if (number > db::largestKey)
        throw Failure(QStringLiteral("No new gear number can be given: %1 is the largest number allowed, and it is "
                                     "already in use.")
                          .arg(db::largestKey));
    return static_cast<qint16>(number);
}

void GearIndex::add(qint16 gearid, const QString& name)
{
    ids_.insert(gearid);
    largest_ = std::max(largest_, static_cast<int>(gearid));
    const QString key = db::foldedName(name);
    if (!byName_.contains(key))
        byName_.insert(key, gearid);
}

// Holds connection by reference, so connection must outlive this object. The gears are read once,
// here; later only those added through AddImportedGear join the index.
ImportGears::ImportGears(const db::Connection& connection, std::function<void()> gearAdded)
    : connection_(connection)
    , gearAdded_(std::move(gearAdded))
    , gears_(connection)
{
}

QString ImportGears::gearCell(const QString& fileText)
{
    // A gear added under the file's own text is found here for the records after it. If the user
    // types another name, only that one is indexed, and the next record with the file's text asks
    // again.
    if (gears_.contains(fileText))
        return fileText;
    Prompter& prompter = Prompter::current();
    const QString name = prompter.input(QStringLiteral("You have to insert new fishing gear"),
                                        QStringLiteral("New Fishing Gear"), fileText);
    if (name.isEmpty())
        return {};
    if (!prompter.question(QStringLiteral("Are you sure to insert '") + name + QStringLiteral("'? ")))
        return {};
    try {
        gears_.newGearId();
    } catch (const Failure& failure) {
        // The vessel keeps no gear, and the rest of the file is read all the same.
        platform::reportFailure(QStringLiteral("The gear \"%1\" was not stored.").arg(name), failure.sentence());
        return {};
    }
    // Not in the try block: a failed insert passes through to readPreview, which stops reading
    // there.
    AddImportedGear(name);
    return name;
}

void ImportGears::AddImportedGear(const QString& name)
{
    const qint16 gearid = gears_.newGearId();
    connection_.execute(QStringLiteral("insert into Fishing_gear values (?, ?)"), {gearid, storedText(name)});
    // Comes after the insert, so a failed one leaves no gear in the index that is not in the
    // table. Without this call the next newGearId would give out the same number again.
    gears_.add(gearid, name);
    Prompter::current().message(QStringLiteral("Insert Complete!"));
    if (gearAdded_)
        gearAdded_();
}

QStringList vesselCells(const CsvRecord& record, ImportGears& gears)
{
    QStringList cells;
    cells.reserve(vesselFieldCount);
    for (int field = 0; field < vesselFieldCount; ++field) {
        const QString value = record.at(static_cast<size_t>(field)).valueText();
        cells << (field == 7 ? gears.gearCell(value) : value);
    }
    return cells;
}

int saveSpecies(const db::Connection& connection, const std::vector<QStringList>& rows)
{
    // Filled by prepare and extended by the row step, so one set answers for rows in the table and
    // for earlier rows of the same import.
    QSet<QStringList> known;
    QVariant largest;
    const auto cell = [&rows](int row, int column) { return rows[static_cast<size_t>(row)].value(column); };
    return storeEachRow(
        connection, static_cast<int>(rows.size()),
        [&] {
            for (const db::Row& row : connection.query(QStringLiteral("select family, genus, fishname from fish"))) {
                const QVariant family = row.value(QStringLiteral("family"));
                const QVariant genus = row.value(QStringLiteral("genus"));
                const QVariant species = row.value(QStringLiteral("fishname"));
                // A name that is not there equals no name, as in the database.
                if (!family.isNull() && !genus.isNull() && !species.isNull())
                    known.insert(speciesKey(family.toString(), genus.toString(), species.toString()));
            }
            // max on an empty table gives one row holding null, so largest is null then too.
            const db::Rows top = connection.query(QStringLiteral("select max(fishno) from fish"));
            largest = top.isEmpty() ? QVariant() : top.first().column(0);
        },
        [&](db::Transaction& transaction, int row) {
            if (allEmpty(rows[static_cast<size_t>(row)]))
                return false;
            const QString family = cell(row, 0);
            const QString genus = cell(row, 1);
            const QString species = cell(row, 2);
            const QStringList key = speciesKey(family, genus, species);
            if (known.contains(key))
                return false;
            const long long number = db::followingKey(largest);
            if (number > db::largestKey)
                throw Failure(QStringLiteral("It would be species number %1, and %2 is the largest number allowed.")
                                  .arg(number)
                                  .arg(db::largestKey));
            transaction.exec(
                QStringLiteral(
                    "insert into fish (fishno, fishname, genus, family, common_name) values (?, ?, ?, ?, ?)"),
                {number, storedText(species), storedText(genus), storedText(family), storedText(cell(row, 3))});
            // Carried along by hand, so max(fishno) is read once and not for each row.
            largest = number;
            known.insert(key);
            return true;
        },
        [&](int row) { return QStringLiteral("species \"%1 %2 %3\"").arg(cell(row, 0), cell(row, 1), cell(row, 2)); });
}

int saveVessels(const db::Connection& connection, const std::vector<QStringList>& rows)
{
    QSet<QString> known;
    // Empty until prepare fills it, since a GearIndex reads the table as it is made and that read
    // belongs inside the transaction.
    std::optional<GearIndex> gears;
    const auto cell = [&rows](int row, int column) { return rows[static_cast<size_t>(row)].value(column); };
    return storeEachRow(
        connection, static_cast<int>(rows.size()),
        [&] {
            gears.emplace(connection);
            for (const db::Row& stored : connection.query(QStringLiteral("select vesselname from vessel"))) {
                const QVariant name = stored.value(QStringLiteral("vesselname"));
                if (!name.isNull())
                    known.insert(db::foldedName(name.toString()));
            }
        },
        [&](db::Transaction& transaction, int row) {
            if (allEmpty(rows[static_cast<size_t>(row)]))
                return false;
            // The name alone decides: a second vessel of the same name is skipped even with
            // another register id.
            const QString key = db::foldedName(cell(row, 0));
            if (known.contains(key))
                return false;
            // There is no column list, so the values must stand in the order of the table's
            // columns: cells 0, 1, 5, 2, 3, 6, 4, then the gearid for cell 7, then cells 10, 8, 9.
            // A gear name that is not stored gives 0.
            transaction.exec(QStringLiteral("insert into vessel values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {storedText(cell(row, 0)), storedText(cell(row, 1)), storedText(cell(row, 5)),
                              storedText(cell(row, 2)), cellNumber(cell(row, 3), QStringLiteral("engine power")),
                              cellNumber(cell(row, 6), QStringLiteral("size")),
                              cellNumber(cell(row, 4), QStringLiteral("vessel length")), gears->GetGearId(cell(row, 7)),
                              storedText(cell(row, 10)), storedText(cell(row, 8)), storedText(cell(row, 9))});
            known.insert(key);
            return true;
        },
        [&](int row) { return QStringLiteral("vessel \"%1\"").arg(cell(row, 0)); });
}

} // namespace reference
