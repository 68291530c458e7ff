#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "platform/failure.h"

namespace platform {

// One field of a comma-separated file: its text with the enclosing quotes
// dropped, and whether it was quoted.
struct CsvField {
    QString text;
    bool quoted = false;

    // The field taken as a value: an unquoted field that reads as a number is
    // that number (a double); any other field is its text.
    QVariant value() const;
    // The value as shown: a number in the general form (007 gives "7", 12.50
    // gives "12.5"); any other field as its text.
    QString valueText() const;
};

using CsvRecord = std::vector<CsvField>;

// Reads a comma-separated file as a stream of fields, record by record, a record
// being the next N fields wherever the lines break.
//
// A comma or a line end (LF, CRLF or CR) ends a field. A line that is empty or
// holds only blanks gives no field, so a final line end or trailing blank lines
// add nothing, while "a,b," is three fields. A field may be enclosed in double
// quotes, which are dropped; inside them a comma or a line end belongs to the
// field and "" stands for one quote. Blanks around an unquoted field are dropped.
//
// The text is UTF-8 (a leading byte-order mark dropped) when all of it is valid
// UTF-8, and Windows-1252 otherwise, every byte kept.
class CsvReader {
public:
    // A file larger than this is refused: far more than any import needs.
    static constexpr qint64 maximumBytes = 50 * 1024 * 1024;

    // The stream ended inside a record or inside quotes.
    class Cut : public Failure {
    public:
        Cut(int record, int line, int fields, int wanted, bool insideQuotes);

        int record; // counted from 1, the header included
        int line; // where the record begins, counted from 1
        int fields; // the fields it had
        int wanted;
        bool insideQuotes;
    };

    // Reads the whole file at once and closes it. A file that cannot be opened
    // or read, or that is larger than maximumBytes, is a failure naming the file.
    static CsvReader fromFile(const QString& path);
    explicit CsvReader(const QByteArray& bytes);

    // Whether the file has length 0.
    bool isEmpty() const { return empty_; }

    // The next record of `count` fields; none at the end of the fields. A stream
    // that ends inside the record is a Cut.
    std::optional<CsvRecord> readRecord(int count);
    // Every record left, or a Cut when the last one is incomplete.
    std::vector<CsvRecord> readAll(int count);

    // At least as many as the records of `count` fields left, for reserving room,
    // without reading them.
    qsizetype mostRecords(int count) const;

    // Records read so far, and the line where the last of them began.
    int recordsRead() const { return records_; }
    int recordLine() const { return recordLine_; }

private:
    enum class Next { Field, End, OpenQuote };
    Next nextField(CsvField& field, int& line);
    bool atLineEnd() const;
    void skipLineEnd();
    void skipBlanks();

    QString text_;
    bool empty_ = false;
    qsizetype pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
    int records_ = 0;
    int recordLine_ = 0;
};

} // namespace platform
