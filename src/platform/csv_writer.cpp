#include "platform/csv_writer.h"

#include <QDir>

#include "platform/failure.h"

namespace platform {

CsvWriter::CsvWriter(const QString& path)
    : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly))
        fail();
}

QString CsvWriter::field(const QString& text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : text) {
        if (special.contains(c)) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void CsvWriter::titleLine(const QString& text)
{
    write(field(text) + QStringLiteral("\r\n"));
}

void CsvWriter::line(const QStringList& fields)
{
    QString text;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += field(fields[i]);
    }
    write(text + QStringLiteral("\r\n"));
}

void CsvWriter::cellLine(const QStringList& cells)
{
    QString text;
    for (const QString& cell : cells)
        text += field(cell) + QLatin1Char(',');
    write(text + QStringLiteral("\r\n"));
}

void CsvWriter::commit()
{
    // The last buffered bytes are written here, not by commit(), which does not
    // report it when that write fails (a full disk) and would put the cut file
    // in the old one's place.
    if (!file_.flush() || file_.error() != QFileDevice::NoError || !file_.commit())
        fail();
}

void CsvWriter::write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (file_.write(bytes) != bytes.size())
        fail();
}

void CsvWriter::fail()
{
    // A write cut short (the disk filled up during it) gives no reason; trying
    // the rest once more gives the system's.
    if (file_.isOpen())
        file_.flush();
    const QString reason = file_.errorString();
    file_.cancelWriting();
    throw Failure(QStringLiteral("The report could not be written to the file \"%1\".")
                      .arg(QDir::toNativeSeparators(file_.fileName())),
                  reason);
}

} // namespace platform
