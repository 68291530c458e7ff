/*
 * Checks how comma-separated bytes are cut into records of a fixed number of fields, wherever the
 * line ends fall. The caller states the field count with each read; the reader hands out records
 * in order, gives an empty result at the end and throws Cut when the input stops inside a record.
 * Tables of inputs cover quotes, blanks, line ends and encodings. The other tests cover turning
 * fields into values, reading from disk, the size limit and random bytes.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/csv_reader.h"

using platform::CsvReader;
using platform::CsvRecord;

namespace {

// Reduces records to plain strings so that they can be compared with literals. The quoted flag is
// lost on the way; recordByRecord checks it.
QList<QStringList> texts(const std::vector<CsvRecord>& records)
{
    QList<QStringList> result;
    for (const CsvRecord& record : records) {
        QStringList fields;
        for (const platform::CsvField& field : record)
            fields << field.text;
        result << fields;
    }
    return result;
}

} // namespace

class CsvReaderTest : public QObject {
    Q_OBJECT

private slots:
    void records_data();
    void records();
    void cuts_data();
    void cuts();
    void emptyFileAndBlankFile();
    void recordByRecord();
    void values_data();
    void values();
    void valuesIgnoreTheLocale();
    void files();
    void aFileTooLargeIsRefused();
    void binaryInputEnds();
};

void CsvReaderTest::records_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::newRow("one line") << QByteArray("a,b,c\n") << 3 << QList<QStringList>{{"a", "b", "c"}};
    // A line end separates fields like a comma and does not end a record: with a count of 3, the c
    // on the second line completes the first record.
    QTest::newRow("record over two lines")
        << QByteArray("a,b\nc,d,e,f\n") << 3 << QList<QStringList>{{"a", "b", "c"}, {"d", "e", "f"}};
    // The fourth field of the first line opens the second record, so d joins e and f.
    QTest::newRow("a longer line shifts the records")
        << QByteArray("a,b,c,d\ne,f\n") << 3 << QList<QStringList>{{"a", "b", "c"}, {"d", "e", "f"}};
    QTest::newRow("no final line end") << QByteArray("a,b") << 2 << QList<QStringList>{{"a", "b"}};
    // Lines of nothing but blanks or tabs are skipped; counted as empty fields they would start a
    // record that is never filled.
    QTest::newRow("final line end and blank lines add nothing")
        << QByteArray("a,b\n\n\n  \n\t\n") << 2 << QList<QStringList>{{"a", "b"}};
    QTest::newRow("blank lines between") << QByteArray("\n\na\n\n \nb\n") << 2 << QList<QStringList>{{"a", "b"}};
    QTest::newRow("CRLF") << QByteArray("a,b\r\nc,d\r\n\r\n") << 2 << QList<QStringList>{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR alone") << QByteArray("a,b\rc,d\r") << 2 << QList<QStringList>{{"a", "b"}, {"c", "d"}};
    // A comma announces another field, so the line end after it closes an empty third one. The
    // next row shows the same at the end of the input.
    QTest::newRow("trailing comma is a field") << QByteArray("a,b,\n") << 3 << QList<QStringList>{{"a", "b", ""}};
    QTest::newRow("trailing comma at the end") << QByteArray("a,b,") << 3 << QList<QStringList>{{"a", "b", ""}};
    QTest::newRow("empty fields") << QByteArray(",,\n") << 3 << QList<QStringList>{{"", "", ""}};
    QTest::newRow("quotes dropped") << QByteArray("\"a\",\"\"\n") << 2 << QList<QStringList>{{"a", ""}};
    QTest::newRow("comma in quotes") << QByteArray("\"Scad, round\",x\n") << 2
                                     << QList<QStringList>{{"Scad, round", "x"}};
    // Between quotes a line end is part of the text, and CR LF is kept as it is, not turned into a
    // single LF.
    QTest::newRow("line end in quotes") << QByteArray("\"a\r\nb\",c\n") << 2 << QList<QStringList>{{"a\r\nb", "c"}};
    QTest::newRow("doubled quote") << QByteArray("\"say \"\"hi\"\"\",x") << 2
                                   << QList<QStringList>{{"say \"hi\"", "x"}};
    QTest::newRow("blanks around unquoted dropped")
        << QByteArray("  a  ,\tb c\t\n") << 2 << QList<QStringList>{{"a", "b c"}};
    QTest::newRow("blanks in quotes kept") << QByteArray(" \" a \" ,b") << 2 << QList<QStringList>{{" a ", "b"}};
    // A quote has a meaning only at the start of a field. Here it follows the 5 and stays in the
    // text.
    QTest::newRow("quote inside an unquoted field")
        << QByteArray("5\" mesh,d") << 2 << QList<QStringList>{{"5\" mesh", "d"}};
    // Characters between the closing quote and the comma are joined to the quoted part instead of
    // being refused.
    QTest::newRow("text after the closing quote") << QByteArray("\"ab\"cd,e") << 2 << QList<QStringList>{{"abcd", "e"}};
    QTest::newRow("numbers kept as written") << QByteArray("007,12.50") << 2 << QList<QStringList>{{"007", "12.50"}};
    // Left in place, the mark would become part of the first header name, which would then no
    // longer equal TL.
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBFTL,BL\n") << 2 << QList<QStringList>{{"TL", "BL"}};
    QTest::newRow("UTF-8") << QByteArray("\xC4\x90\xC3\xA0 N\xE1\xBA\xB5ng,x") << 2
                           << QList<QStringList>{{QString::fromUtf8("Đà Nẵng"), "x"}};
    // The byte E9 followed by a comma is no valid UTF-8 sequence, so the input is read as Latin-1,
    // where E9 is é.
    QTest::newRow("Latin-1 when not UTF-8")
        << QByteArray("caf\xE9,x") << 2 << QList<QStringList>{{QString::fromUtf8("café"), "x"}};
}

void CsvReaderTest::records()
{
    QFETCH(QByteArray, input);
    QFETCH(int, count);
    QFETCH(QList<QStringList>, expected);
    CsvReader reader(input);
    QCOMPARE(texts(reader.readAll(count)), expected);
    // Reading on after the last record must give an empty result and not throw, since callers can
    // loop until then.
    QVERIFY(!reader.readRecord(count));
}

void CsvReaderTest::cuts_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("fields");
    QTest::addColumn<bool>("insideQuotes");
    QTest::addColumn<QString>("message");
    QTest::newRow("short last record") << QByteArray("a,b,c\nd,e\n\n") << 3 << 2 << 2 << 2 << false
                                       << "The file ends inside record 2, line 2, after 2 of its 3 fields.";
    QTest::newRow("short record over lines") << QByteArray("a,b,c\n\nd\ne\n") << 3 << 2 << 3 << 2 << false
                                             << "The file ends inside record 2, line 3, after 2 of its 3 fields.";
    QTest::newRow("short header") << QByteArray("TL,BL") << 8 << 1 << 1 << 2 << false
                                  << "The file ends inside record 1, line 1, after 2 of its 8 fields.";
    // The quote before d is never closed, so the rest of the input, commas and line ends included,
    // falls into that field. It does not count as read, which leaves c as the only field.
    QTest::newRow("unclosed quote") << QByteArray("a,b\nc,\"d\ne,f\n") << 2 << 2 << 2 << 1 << true
                                    << "The file ends inside quotes, in record 2, line 2, after 1 of its 2 fields.";
}

void CsvReaderTest::cuts()
{
    QFETCH(QByteArray, input);
    QFETCH(int, count);
    QFETCH(int, record);
    QFETCH(int, line);
    QFETCH(int, fields);
    QFETCH(bool, insideQuotes);
    QFETCH(QString, message);
    CsvReader reader(input);
    try {
        reader.readAll(count);
        QFAIL("the cut was not reported");
    } catch (const CsvReader::Cut& cut) {
        QCOMPARE(cut.record, record);
        QCOMPARE(cut.line, line);
        QCOMPARE(cut.fields, fields);
        QCOMPARE(cut.wanted, count);
        QCOMPARE(cut.insideQuotes, insideQuotes);
        QCOMPARE(cut.sentence(), message);
    }
    // The cut record is not counted: a cut in record 2 leaves 1 read, and a cut in the header
    // leaves 0.
    QCOMPARE(reader.recordsRead(), record - 1);
}

void CsvReaderTest::emptyFileAndBlankFile()
{
    // The braces matter: with parentheses this line would declare a function and not a reader.
    CsvReader empty{QByteArray()};
    QVERIFY(empty.isEmpty());
    QVERIFY(!empty.readRecord(8));
    // Line ends alone are no empty file, but hold no record either.
    CsvReader blank{QByteArray("\r\n\r\n")};
    QVERIFY(!blank.isEmpty());
    QVERIFY(!blank.readRecord(8));
}

void CsvReaderTest::recordByRecord()
{
    CsvReader reader(QByteArray("Family,Genus\n\"Carangidae\",Decapterus\nScombridae,"));
    const auto header = reader.readRecord(2);
    QVERIFY(header);
    QCOMPARE(header->at(1).text, QStringLiteral("Genus"));
    // recordLine gives the line of the record returned last, so it has to be asked before the next
    // read.
    QCOMPARE(reader.recordLine(), 1);
    const auto first = reader.readRecord(2);
    QVERIFY(first);
    // The flag is kept for each field because it decides whether digits may become a number:
    // value() leaves a quoted 007 as text.
    QVERIFY(first->at(0).quoted);
    QVERIFY(!first->at(1).quoted);
    QCOMPARE(reader.recordLine(), 2);
    // The input ends right after the comma. The empty second field still counts, so the record is
    // whole and no Cut is thrown.
    const auto second = reader.readRecord(2);
    QVERIFY(second);
    QCOMPARE(second->at(1).text, QString());
    // The header counts as a record like the two after it.
    QCOMPARE(reader.recordsRead(), 3);
    QVERIFY(!reader.readRecord(2));
}

void CsvReaderTest::values_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("valueText");
    QTest::newRow("leading zeros") << QByteArray("007") << true << "7";
    // Quoting is how a file keeps a code such as 007 intact; unquoted, as in the row above, it
    // becomes the double 7.
    QTest::newRow("quoted leading zeros stay text") << QByteArray("\"007\"") << false << "007";
    QTest::newRow("trailing zero") << QByteArray("12.50") << true << "12.5";
    QTest::newRow("negative zero") << QByteArray("-0") << true << "0";
    QTest::newRow("exponent") << QByteArray("1e3") << true << "1000";
    QTest::newRow("blanks around") << QByteArray(" 5 ") << true << "5";
    QTest::newRow("text") << QByteArray("Trawl") << false << "Trawl";
    QTest::newRow("number then text") << QByteArray("12m") << false << "12m";
    QTest::newRow("empty") << QByteArray("") << false << "";
    QTest::newRow("not a number") << QByteArray("nan") << false << "nan";
    QTest::newRow("infinity") << QByteArray("inf") << false << "inf";
    QTest::newRow("quoted grouped number") << QByteArray("\"1,000\"") << false << "1,000";
}

void CsvReaderTest::values()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, number);
    QFETCH(QString, valueText);
    // The added field makes a record of two. Without it the row with empty input would hold no
    // record at all.
    CsvReader reader(input + ",end");
    const auto record = reader.readRecord(2);
    QVERIFY(record);
    const platform::CsvField& field = record->at(0);
    // Only whether the value is a double is compared, so the type given for text or an empty field
    // is left open.
    QCOMPARE(field.value().typeId() == QMetaType::Double, number);
    QCOMPARE(field.valueText(), valueText);
}

void CsvReaderTest::valuesIgnoreTheLocale()
{
    // In German, Qt reads and writes a decimal comma, so 12.5 in both checks shows that the
    // default locale plays no part in a field's value.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const platform::CsvField field{QStringLiteral("12.50"), false};
    QCOMPARE(field.value().toDouble(), 12.5);
    QCOMPARE(field.valueText(), QStringLiteral("12.5"));
    // This class has no init that resets the locale, so the test puts it back itself for those
    // that follow.
    QLocale::setDefault(QLocale::c());
}

void CsvReaderTest::files()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fish.csv"));
    {
        // The surrounding block closes the file, which writes out its buffered bytes before the
        // reader opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TL,BL\r\n120,110\r\n");
    }
    CsvReader reader = CsvReader::fromFile(path);
    QCOMPARE(texts(reader.readAll(2)), (QList<QStringList>{{"TL", "BL"}, {"120", "110"}}));
    // Read at once and closed: the file can go while the records are used.
    QVERIFY(QFile::remove(path));

    {
        QFile file(dir.filePath(QStringLiteral("empty.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(CsvReader::fromFile(dir.filePath(QStringLiteral("empty.csv"))).isEmpty());

    try {
        // The file was removed above, so this call meets a missing file.
        CsvReader::fromFile(path);
        QFAIL("a missing file was read");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.sentence(), QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
        QVERIFY(!failure.detail().isEmpty());
    }
}

void CsvReaderTest::aFileTooLargeIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The 50 MB limit plus 5 makes the 55.0 MB of the expected sentence, so a change of
        // maximumBytes needs a change of that text too.
        QVERIFY(file.resize(CsvReader::maximumBytes + 5 * 1024 * 1024)); // sparse, nothing written
    }
    try {
        CsvReader::fromFile(path);
        QFAIL("a file over the limit was read");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.sentence(),
                 QStringLiteral("The file \"%1\" holds 55.0 MB; an import reads files of up to 50 MB.").arg(path));
    }
}

void CsvReaderTest::binaryInputEnds()
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    QByteArray bytes(256 * 1024, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    int records = 0;
    try {
        // Noise has quotes, commas and line ends in any place, so reading may finish with whole
        // records or stop with a Cut. Another exception would fail the test.
        CsvReader reader(bytes);
        records = static_cast<int>(reader.readAll(8).size());
    } catch (const CsvReader::Cut&) {
        // A cut is as good an end as any for noise.
    }
    // What counts is that reading comes to an end; the number of records is free and stays 0 after
    // a Cut.
    QVERIFY(records >= 0);
}

QTEST_GUILESS_MAIN(CsvReaderTest)
#include "tst_csv_reader.moc"
