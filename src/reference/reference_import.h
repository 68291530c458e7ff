#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "db/connection.h"
#include "platform/csv_reader.h"
#include "platform/grid_row.h"

// The species and vessel imports without their window: the header rules, the
// records as preview rows, the gears met on the way, and the saves.
namespace reference {

constexpr int speciesFieldCount = 4;
constexpr int vesselFieldCount = 11;

// A text as stored: an empty text is stored empty, never as a missing value, so
// that it equals the empty text in lookups.
QVariant storedText(const QString& text);

// Whether the path ends in ".csv", exactly (an upper-case ".CSV" does not).
bool isCsvPath(const QString& path);

// A species header is refused only when none of its fields stands in its place.
bool speciesHeaderAccepted(const platform::CsvRecord& header);
// A vessel header passes when one of fields 1 to 4 and one of fields 5 to 7 stand
// in their places, and each of fields 8 to 11 does.
bool vesselHeaderAccepted(const platform::CsvRecord& header);

// The preview cells of a species record: family, genus and species name as
// read, the common name as a value (007 unquoted gives "7").
QStringList speciesCells(const platform::CsvRecord& record);

// What a file gave the preview.
struct PreviewRead {
    bool headerRefused = false; // also when the file ends inside its header
    // The data records read, in file order, empty fields as null cells; with
    // room for the preview's header row in front, for FlexGrid::takeBodyRows.
    std::vector<platform::GridRow> rows;
    // What stopped the reading before the end of the file (a record cut short, a
    // failed gear insert), to report once the rows read are shown.
    std::exception_ptr stopped;
};

using HeaderRule = bool (*)(const platform::CsvRecord&);
using RecordCells = std::function<QStringList(const platform::CsvRecord&)>;

// Reads the header and then every record of fieldCount fields.
PreviewRead readPreview(platform::CsvReader& reader, int fieldCount, HeaderRule headerAccepted,
                        const RecordCells& cells);

// The stored gears by name, read once, names compared as the database does.
class GearIndex {
public:
    explicit GearIndex(const db::Connection& connection);

    // The gearid of the first gear of that name; 0 when there is none.
    qint16 GetGearId(const QString& name) const;
    bool contains(const QString& name) const;
    // The number for a gear added by an import: the number of gears + 1 when no
    // gear holds it (the numbers have gaps otherwise), else the largest + 1. Past
    // 32767 a failure.
    qint16 newGearId() const;
    void add(qint16 gearid, const QString& name);

private:
    QHash<QString, qint16> byName_;
    QSet<int> ids_;
    int largest_ = 0;
};

// Where a vessel record's gear cell comes from while a file is read: a stored
// gear keeps the file's text; an unknown one is added when the user names and
// confirms it, and is empty otherwise.
class ImportGears {
public:
    // gearAdded runs after each gear stored, for the lists that show gears.
    ImportGears(const db::Connection& connection, std::function<void()> gearAdded);

    QString gearCell(const QString& fileText);
    // Stores one gear in a transaction of its own and says so.
    void AddImportedGear(const QString& name);

private:
    const db::Connection& connection_;
    std::function<void()> gearAdded_;
    GearIndex gears_;
};

// The preview cells of a vessel record, the gear cell found by gears.
QStringList vesselCells(const platform::CsvRecord& record, ImportGears& gears);

// The saves store the preview rows in one transaction, each row in a savepoint
// of its own. Empty rows, and rows whose species or vessel name is stored
// already or was stored by an earlier row, are skipped. A row that cannot be
// stored stops the save: the rows before it are committed, it and the rows after
// it are not, and the failure names it. Each returns the number of rows stored.

// Rows of family, genus, species name and common name; numbered on from the
// largest species number.
int saveSpecies(const db::Connection& connection, const std::vector<QStringList>& rows);
// Rows of the vessel preview's eleven cells; each with the gear its cell 7 names.
int saveVessels(const db::Connection& connection, const std::vector<QStringList>& rows);

} // namespace reference
