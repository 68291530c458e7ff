/*
 * Checks a CSV writer by comparing exact fields and the bytes read back from disk, and by making
 * it fail on purpose. The writer is built on a path and takes lines; commit() puts the result in
 * place, while a writer destroyed without it leaves the earlier file alone. Problems arrive as
 * platform::Failure exceptions, whose text is inspected. Qt Test calls init() before each test
 * function and data row, so they share no files.
 */
#include <QtTest>

#include "platform/csv_writer.h"
#include "platform/failure.h"
#include "support/faults.h"

using platform::CsvWriter;

// The comma-separated writer: quoting, line ends, encoding, and whole-or-nothing files.
class CsvWriterTest : public QObject {
    Q_OBJECT

private slots:
    void init() { folder_ = std::make_unique<QTemporaryDir>(); }
    void fieldsAreQuotedOnlyWhenNeeded_data();
    void fieldsAreQuotedOnlyWhenNeeded();
    void linesAndEncoding();
    void replacesAFileOnlyWhenCommitted();
    void missingFolderIsAFailureNamingTheFile();
    void fullDiskIsAFailureAndKeepsTheOldFile();

private:
    // Held by pointer so that init() can replace it; destroying the old QTemporaryDir removes its
    // folder from disk.
    std::unique_ptr<QTemporaryDir> folder_;
};

void CsvWriterTest::fieldsAreQuotedOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Bien Xanh"
                           << "Bien Xanh";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks kept") << " alpha "
                                 << " alpha ";
    // A comma puts quotes around the whole field. In the next row the inner quotes are doubled as
    // well, so each one in the text becomes two inside the outer pair.
    QTest::newRow("comma") << "Smith, J"
                           << "\"Smith, J\"";
    QTest::newRow("quote") << "Laut \"Biru\""
                           << "\"Laut \"\"Biru\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("single quote") << "O'Neil"
                                  << "O'Neil";
}

void CsvWriterTest::fieldsAreQuotedOnlyWhenNeeded()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvWriter::field(text), field);
}

void CsvWriterTest::linesAndEncoding()
{
    const QString path = folder_->filePath(QStringLiteral("lines"));
    {
        CsvWriter file(path);
        file.titleLine(QStringLiteral("Species composition data In 2024, Đà Nẵng"));
        file.line({QStringLiteral("Vessel name"), QStringLiteral("Number(Record)")});
        // cellLine() puts a comma after each cell, the last one included, whereas line() puts
        // commas only between cells. The null string still takes its place, giving two commas in a
        // row.
        file.cellLine({QStringLiteral("Smith, J"), QString(), QStringLiteral("1")});
        file.titleLine(QString());
        file.commit();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file was opened without QIODevice::Text, so the CRLF line ends are compared as stored.
    // The \x escapes are the UTF-8 bytes of the accented letters, with no byte order mark in
    // front. The empty title gives a bare CRLF.
    QCOMPARE(file.readAll(),
             QByteArray("\"Species composition data In 2024, \xc4\x90\xc3\xa0 N\xe1\xba\xb5ng\"\r\n"
                        "Vessel name,Number(Record)\r\n"
                        "\"Smith, J\",,1,\r\n"
                        "\r\n"));
}

void CsvWriterTest::replacesAFileOnlyWhenCommitted()
{
    const QString path = folder_->filePath(QStringLiteral("replaced.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents\r\n");
    }
    {
        CsvWriter abandoned(path);
        abandoned.titleLine(QStringLiteral("half"));
        // Never committed: the old file stays as it was.
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents\r\n"));
    // Closed before the next writer replaces the path, since some systems refuse to replace an
    // open file.
    file.close();
    {
        CsvWriter empty(path);
        empty.commit();
    }
    QCOMPARE(QFileInfo(path).size(), 0);
    // Neither the abandoned nor the committed writer may leave a working file beside the target.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"replaced.csv"});
}

void CsvWriterTest::missingFolderIsAFailureNamingTheFile()
{
    const QString path = folder_->filePath(QStringLiteral("no such folder/report.csv"));
    try {
        CsvWriter file(path);
        // Reached only if the constructor does not throw: the failure must come on opening, before
        // a line is written.
        QFAIL("a file in a missing folder was opened");
    } catch (const platform::Failure& failure) {
        QVERIFY2(failure.sentence().contains(path), qPrintable(failure.sentence()));
        QVERIFY(!failure.detail().isEmpty());
    }
    QVERIFY(!QFileInfo::exists(path));
}

void CsvWriterTest::fullDiskIsAFailureAndKeepsTheOldFile()
{
    // A file-size limit makes every write past it fail as a full disk does.
    const QString path = folder_->filePath(QStringLiteral("full.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    // Stays empty if nothing is thrown, so the check for the path below then fails.
    QString sentence;
    try {
        FileSizeLimit full(4096);
        CsvWriter file(path);
        // Each row takes at least 30 bytes (25 for the name, two commas, a digit and CRLF), so
        // 2000 rows come to over 60,000, far past 4096. The failure may surface in cellLine() or
        // in commit(); both are inside the try.
        for (int i = 0; i < 2000; ++i)
            file.cellLine({QStringLiteral("Lutjanus argentimaculatus"), QString::number(i)});
        file.commit();
    } catch (const platform::Failure& failure) {
        sentence = failure.sentence() + QLatin1Char(' ') + failure.detail();
    }
    QVERIFY2(sentence.contains(path), qPrintable(sentence));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"full.csv"});
}

QTEST_MAIN(CsvWriterTest)
#include "tst_csv_writer.moc"
