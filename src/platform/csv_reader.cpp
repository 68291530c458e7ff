#include "platform/csv_reader.h"

#include <QFile>
#include <QStringConverter>

#include <cmath>

#include "platform/conversions.h"

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Windows-1252 from 0x80 to 0x9F, where it differs from Latin-1; the five bytes
// it leaves undefined keep their own number, so that no byte is lost.
constexpr char16_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? windows1252[code - 0x80] : char16_t(code));
    }
    return text;
}

QString decode(QByteArray bytes)
{
    // A byte-order mark says what the file is; without one, try UTF-8.
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (const auto marked = QStringConverter::encodingForData(bytes))
        encoding = *marked;
    if (encoding == QStringConverter::Utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless, so that a sequence cut off at the end of the file is an error
    // rather than dropped.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return fromWindows1252(bytes);
    // Other encodings keep their mark as the first character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QVariant CsvField::value() const
{
    if (!quoted) {
        // The file format's numbers are written the same way whatever the user's locale.
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return text;
}

QString CsvField::valueText() const
{
    const QVariant taken = value();
    return taken.typeId() == QMetaType::Double ? generalNumber(taken.toDouble()) : text;
}

CsvReader::Cut::Cut(int record, int line, int fields, int wanted, bool insideQuotes)
    : Failure(QStringLiteral("The file ends inside %1record %2, line %3, after %4 of its %5 fields.")
                  .arg(insideQuotes ? QStringLiteral("quotes, in ") : QString())
                  .arg(record)
                  .arg(line)
                  .arg(fields)
                  .arg(wanted))
    , record(record)
    , line(line)
    , fields(fields)
    , wanted(wanted)
    , insideQuotes(insideQuotes)
{
}

CsvReader CsvReader::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("The file \"%1\" cannot be opened.").arg(path), file.errorString());
    if (file.size() > maximumBytes)
        throw Failure(QStringLiteral("The file \"%1\" holds %2 MB; an import reads files of up to %3 MB.")
                          .arg(path)
                          .arg(static_cast<double>(file.size()) / (1024 * 1024), 0, 'f', 1)
                          .arg(maximumBytes / (1024 * 1024)));
    // Read one byte past the limit, so that a device that claims no size cannot run on.
    const QByteArray bytes = file.read(maximumBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("The file \"%1\" cannot be read.").arg(path), file.errorString());
    if (bytes.size() > maximumBytes)
        throw Failure(QStringLiteral("The file \"%1\" holds more than %2 MB, more than an import reads.")
                          .arg(path)
                          .arg(maximumBytes / (1024 * 1024)));
    return CsvReader(bytes);
}

CsvReader::CsvReader(const QByteArray& bytes)
    : text_(decode(bytes))
    , empty_(bytes.isEmpty())
{
}

std::optional<CsvRecord> CsvReader::readRecord(int count)
{
    if (count < 1)
        return std::nullopt;
    CsvRecord record;
    record.reserve(static_cast<size_t>(count));
    int recordLine = line_;
    while (static_cast<int>(record.size()) < count) {
        CsvField field;
        int fieldLine = 0;
        const Next next = nextField(field, fieldLine);
        if (record.empty())
            recordLine = fieldLine;
        if (next == Next::End && record.empty())
            return std::nullopt;
        if (next != Next::Field)
            throw Cut(records_ + 1, recordLine, static_cast<int>(record.size()), count, next == Next::OpenQuote);
        record.push_back(std::move(field));
    }
    ++records_;
    recordLine_ = recordLine;
    return record;
}

std::vector<CsvRecord> CsvReader::readAll(int count)
{
    std::vector<CsvRecord> records;
    while (std::optional<CsvRecord> record = readRecord(count))
        records.push_back(std::move(*record));
    return records;
}

qsizetype CsvReader::mostRecords(int count) const
{
    // A record takes at least its count - 1 commas and, but for the last, the
    // comma or line end after it.
    return count < 1 ? 0 : (text_.size() - pos_ + 1) / count;
}

bool CsvReader::atLineEnd() const
{
    return pos_ < text_.size() && isLineEnd(text_[pos_]);
}

void CsvReader::skipLineEnd()
{
    if (text_[pos_] == QLatin1Char('\r') && pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\n'))
        ++pos_;
    ++pos_;
    ++line_;
}

void CsvReader::skipBlanks()
{
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
}

CsvReader::Next CsvReader::nextField(CsvField& field, int& line)
{
    // Lines that are empty or blank give no field.
    while (atLineStart_) {
        skipBlanks();
        line = line_;
        if (pos_ >= text_.size())
            return Next::End;
        if (!atLineEnd())
            atLineStart_ = false;
        else
            skipLineEnd();
    }
    skipBlanks();
    line = line_;

    if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
        field.quoted = true;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size())
                return Next::OpenQuote;
            const QChar c = text_[pos_];
            if (c == QLatin1Char('"')) {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('"')) {
                    field.text += c;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\n'))))
                ++line_;
            field.text += c;
            ++pos_;
        }
    }

    // The unquoted field, or whatever follows a closing quote up to the separator.
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !isLineEnd(text_[pos_]))
        ++pos_;
    QString rest = text_.mid(start, pos_ - start);
    while (!rest.isEmpty() && isBlank(rest.back()))
        rest.chop(1);
    field.text += rest;

    if (pos_ >= text_.size()) {
        atLineStart_ = true;
    } else if (text_[pos_] == QLatin1Char(',')) {
        ++pos_;
    } else {
        skipLineEnd();
        atLineStart_ = true;
    }
    return Next::Field;
}

} // namespace platform
