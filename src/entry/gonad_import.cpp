/*
 * Turns a comma-separated file into a list of fish for the gonad window. readSamplingsFile reads
 * the header as the first record, has headerAccepted judge it, and then takes one fish from each
 * further record, with normalisedSex settling the spelling of the sex. An empty file or a wrong
 * header comes back as an outcome, while a file that breaks off or is too long throws, so a
 * partial list is not returned.
 */
#include "entry/gonad_import.h"

#include "db/connection.h"
#include "platform/csv_reader.h"
#include "platform/failure.h"

using platform::CsvReader;
using platform::CsvRecord;
using platform::Failure;

namespace gonad {

namespace {

constexpr int fieldsPerFish = 8;

} // namespace

bool headerAccepted(const QStringList& fields)
{
    static const QStringList names = {QStringLiteral("TL"),    QStringLiteral("BL"), QStringLiteral("FL"),
                                      QStringLiteral("SL"),    QStringLiteral("BW"), QStringLiteral("SEX"),
                                      QStringLiteral("Stage"), QStringLiteral("GW")};
    // One name in its own place is enough, and letter case counts: "Stage" as the seventh field
    // passes, "stage" does not.
    for (int i = 0; i < names.size() && i < fields.size(); ++i)
        if (fields[i] == names[i])
            return true;
    return false;
}

QString normalisedSex(const QString& field)
{
    static const QStringList female = {QStringLiteral("Female"), QStringLiteral("F"), QStringLiteral("FEMALE"),
                                       QStringLiteral("female"), QStringLiteral("f")};
    static const QStringList male = {QStringLiteral("Male"), QStringLiteral("M"), QStringLiteral("MALE"),
                                     QStringLiteral("male"), QStringLiteral("m")};
    if (female.contains(field))
        return QStringLiteral("Female");
    if (male.contains(field))
        return QStringLiteral("Male");
    // Other spellings, an empty field among them, end here, because the lists are compared letter
    // by letter.
    return QStringLiteral("None");
}

SamplingsFile readSamplingsFile(const QString& path)
{
    CsvReader reader = CsvReader::fromFile(path);
    SamplingsFile file;
    if (reader.isEmpty()) {
        file.outcome = SamplingsFile::Outcome::Empty;
        return file;
    }

    std::optional<CsvRecord> header;
    try {
        header = reader.readRecord(fieldsPerFish);
    } catch (const CsvReader::Cut&) {
        // A header cut short is no header of this file.
    }
    QStringList names;
    if (header)
        for (const platform::CsvField& field : *header)
            names << field.text;
    // After a cut header the names are empty, so it is refused here like a wrong one.
    if (!headerAccepted(names)) {
        file.outcome = SamplingsFile::Outcome::BadHeader;
        return file;
    }

    while (true) {
        std::optional<CsvRecord> record;
        try {
            record = reader.readRecord(fieldsPerFish);
        } catch (const CsvReader::Cut& cut) {
            // The header is record 1, so record 4 is fish 3.
            throw Failure(QStringLiteral("The file ends inside %1fish %2, line %3, after %4 of its %5 fields. Nothing "
                                         "was read.")
                              .arg(cut.insideQuotes ? QStringLiteral("quotes, in ") : QString())
                              .arg(cut.record - 1)
                              .arg(cut.line)
                              .arg(cut.fields)
                              .arg(cut.wanted),
                          path);
        }
        if (!record)
            break;
        // Tested once a further record has been read, so a file with exactly the largest number of
        // fish is still accepted.
        if (file.fish.size() == static_cast<size_t>(db::largestKey))
            throw Failure(QStringLiteral("The file holds more than %1 fish: fish %2 starts on line %3. Nothing was "
                                         "read.")
                              .arg(db::largestKey)
                              .arg(db::largestKey + 1)
                              .arg(reader.recordLine()),
                          path);
        const CsvRecord& fields = *record;
        // Fields are taken by position; the header's names do not reorder them.
        file.fish.push_back({fields[0].text, fields[1].text, fields[2].text, fields[3].text, fields[4].text,
                             normalisedSex(fields[5].text), fields[6].text, fields[7].text});
    }
    return file;
}

} // namespace gonad
