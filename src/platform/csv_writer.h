#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace platform {

// Writes a comma-separated text file a spreadsheet reads correctly: UTF-8 without
// a byte-order mark, every line ended by CR LF. The file appears whole or not at
// all: it is written beside its place and takes it only at commit(), so a failed
// export never leaves a half-written file nor destroys the one it would replace.
// Every failure (a folder that does not exist, a refused file, a full disk) is a
// Failure naming the file and the system's reason.
class CsvWriter {
public:
    explicit CsvWriter(const QString& path);
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // A field as written: in double quotes, inner quotes doubled, only when it
    // holds a comma, a double quote, CR or LF; otherwise as it is.
    static QString field(const QString& text);

    // A line of one field (a title).
    void titleLine(const QString& text);
    // Fields separated by commas.
    void line(const QStringList& fields);
    // Every field followed by a comma, as the rows of a table.
    void cellLine(const QStringList& cells);

    // Writes out everything and puts the file in its place.
    void commit();

private:
    void write(const QString& text);
    [[noreturn]] void fail();

    QSaveFile file_;
};

} // namespace platform
