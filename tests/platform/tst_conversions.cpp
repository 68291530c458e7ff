/*
 * Pins down how text becomes numbers and numbers become text: reading under several default
 * locales, and showing with two decimals or with up to 15 significant digits. In the table-driven
 * tests a _data method fills the rows and the method of the same base name runs once for each. The
 * default locale is state shared by the whole process, so init resets it before each run. An
 * in-memory SQLite connection, open for the life of the class, supplies the database's own
 * rounding for comparison.
 */
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "platform/conversions.h"
#include "platform/failure.h"

class ConversionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QtTest calls this before each data row as well. Without it a locale left behind by one test,
    // such as the German one in shortDateKeepsTheCentury, would change what the next one reads.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void leadingNumber_data();
    void leadingNumber();
    void isNumber_data();
    void isNumber();
    void oneRuleInEveryLocale_data();
    void oneRuleInEveryLocale();
    void shownNumbersReadBackInEveryLocale();
    void toNumberRefusesWhatIsNoNumber();
    void shortDateKeepsTheCentury();
    void amount_data();
    void amount();
    void twoDecimals_data();
    void twoDecimals();
    void generalNumber_data();
    void generalNumber();
    void monthName();

private:
    QString sqlitePrintf(double value);
};

void ConversionsTest::initTestCase()
{
    // The connection is registered under a name, and sqlitePrintf fetches it again by that name.
    // In memory is enough, as the query reads no table.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("printf"));
    database.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
}

void ConversionsTest::cleanupTestCase()
{
    // The handle is a temporary that is gone at the end of this statement; removeDatabase needs
    // that, since no QSqlDatabase for the connection may still be in use when it is dropped.
    QSqlDatabase::database(QStringLiteral("printf")).close();
    QSqlDatabase::removeDatabase(QStringLiteral("printf"));
}

// What the reports' statements give for the same number.
QString ConversionsTest::sqlitePrintf(double value)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("printf")));
    query.prepare(QStringLiteral("select printf('%.2f', ?)"));
    // Bound as a double rather than written into the statement, so SQLite formats the very same
    // value and no text conversion comes between.
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        qFatal("printf failed: %s", qPrintable(query.lastError().text()));
    // The next() above has moved the query onto its single row; before that, value() has nothing
    // to read.
    return query.value(0).toString();
}

void ConversionsTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("whole") << "25" << 25.0;
    QTest::newRow("unit after") << "2.5kg" << 2.5;
    // No grouping in leadingNumber: it ends at the comma and gives 1, while amount reads the same
    // text as 1000 in US English.
    QTest::newRow("comma stops") << "1,000" << 1.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("trailing point") << "25." << 25.0;
    QTest::newRow("blanks around") << "  12  " << 12.0;
    // Blanks are skipped inside the number too, so reading goes on past the gap and gives 12, not
    // 1.
    QTest::newRow("blanks inside") << "1 2" << 12.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // An e belongs to the number only when digits follow; here the number ends at 3, where 1e3
    // gives 1000.
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("letters first") << "x12" << 0.0;
}

void ConversionsTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(platform::leadingNumber(text), expected);
}

void ConversionsTest::isNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("zero point zero") << "0.0" << true;
    QTest::newRow("negative") << "-1" << true;
    QTest::newRow("blanks around") << " 12 " << true;
    QTest::newRow("grouped") << "1,000" << true;
    // A comma must be followed by a group of three digits, so the whole text is refused although
    // it starts with a number.
    QTest::newRow("badly grouped") << "1,0" << false;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("unit after") << "2.5kg" << false;
    QTest::newRow("letters") << "deep" << false;
    QTest::newRow("infinity") << "inf" << false;
    QTest::newRow("not a number") << "nan" << false;
}

void ConversionsTest::isNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(platform::isNumber(text), expected);
}

namespace {

QLocale localeNamed(const QString& name)
{
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

// vi_VN and de_DE read a comma as the decimal point, the other five as a thousands separator. The
// two shorter lists in oneRuleInEveryLocale_data split these seven names that way, so a locale
// added here belongs in one of them too.
const char* const everyLocale[] = {"C", "en_US", "vi_VN", "de_DE", "de_CH", "ar_EG", "th_TH"};

} // namespace

void ConversionsTest::oneRuleInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number"); // isNumber
    QTest::addColumn<double>("amount"); // the number, else the leading number
    // The locale is part of the row name because the same text is used under several locales, and
    // a failure has to tell which one it was.
    const auto row = [](const char* locale, const QString& text, bool number, double amount) {
        QTest::addRow("%s %s", locale, qPrintable(text)) << QString::fromLatin1(locale) << text << number << amount;
    };
    for (const char* locale : everyLocale) {
        // '.' is the decimal point everywhere; no infinity, no NaN.
        row(locale, QStringLiteral("1.125"), true, 1.125);
        row(locale, QStringLiteral("-0.5"), true, -0.5);
        row(locale, QStringLiteral("12.375kg"), false, 12.375);
        row(locale, QStringLiteral("1e3"), true, 1000);
        // 1e309 is beyond the largest double, about 1.8e308, and would overflow to infinity. Like
        // the words, it is no number and gives an amount of 0.
        for (const char* never : {"nan", "inf", "Infinity", "1e309"})
            row(locale, QString::fromLatin1(never), false, 0);
        row(locale, QString(), false, 0);
    }
    for (const char* locale : {"vi_VN", "de_DE"}) {
        // ',' is a decimal point too, and nothing groups.
        row(locale, QStringLiteral("0,125"), true, 0.125);
        row(locale, QStringLiteral("2,5kg"), false, 2.5);
        row(locale, QStringLiteral("1.250"), true, 1.25);
        row(locale, QStringLiteral("1.000"), true, 1);
        // With the comma as decimal point this is 1; the next loop expects 1000 from the same
        // text.
        row(locale, QStringLiteral("1,000"), true, 1);
        // The comma would be a second decimal point, so the text is no number and amount falls
        // back on the part before it. In the next row the second point ends the number in the same
        // way, leaving 1.234.
        row(locale, QStringLiteral("1.000,5"), false, 1);
        row(locale, QStringLiteral("1.234.567"), false, 1.234);
    }
    for (const char* locale : {"C", "en_US", "de_CH", "ar_EG", "th_TH"}) {
        // ',' groups thousands as the C locale reads it.
        row(locale, QStringLiteral("1,000"), true, 1000);
        row(locale, QStringLiteral("2,500.5"), true, 2500.5);
        // Two digits after the comma make no group, so the text is refused and the leading number
        // stops at the comma. The next row gives 12 for the same reason.
        row(locale, QStringLiteral("1,00"), false, 1);
        row(locale, QStringLiteral("12,5"), false, 12);
        row(locale, QStringLiteral("1.250"), true, 1.25);
    }
    // The locale's own digits and minus sign.
    row("ar_EG", QStringLiteral("\u0661\u0660\u0664"), true, 104);
    // The sign is asked of QLocale because the Arabic one need not be a plain ASCII hyphen.
    row("ar_EG", QLocale(QStringLiteral("ar_EG")).negativeSign() + QStringLiteral("\u0661\u0660\u0664"), true, -104);
    row("ar_EG", QStringLiteral("\u0661\u0662kg"), false, 12);
}

void ConversionsTest::oneRuleInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, amount);
    // Has to come before the calls below, whose results depend on the default locale: 1,000 is 1
    // in de_DE and 1000 in en_US.
    QLocale::setDefault(localeNamed(locale));
    QCOMPARE(platform::isNumber(text), number);
    QCOMPARE(platform::amount(text), amount);
    // toNumber and amount agree on a full number. On other text toNumber throws, where amount
    // settles for the leading number or 0.
    if (number)
        QCOMPARE(platform::toNumber(text), amount);
    else
        QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::toNumber(text));
}

void ConversionsTest::shownNumbersReadBackInEveryLocale()
{
    for (const char* locale : everyLocale) {
        QLocale::setDefault(localeNamed(QString::fromLatin1(locale)));
        for (const double value : {1.125, 18.25, 2500.5, 1000.0, -3.3, 1e-7, 1.5e20, 0.1 + 0.2}) {
            // Both forms must be readable under each locale, so neither may use the locale's own
            // decimal sign or grouping.
            for (const QString& shown : {platform::generalNumber(value), platform::twoDecimals(value)}) {
                QVERIFY2(platform::isNumber(shown), locale);
                QCOMPARE(platform::generalNumber(platform::amount(shown)),
                         platform::generalNumber(platform::toNumber(shown)));
                QCOMPARE(platform::amount(shown), shown.toDouble());
            }
        }
    }
}

void ConversionsTest::toNumberRefusesWhatIsNoNumber()
{
    // Under the US locale set by init the comma groups. The empty text below throws here, while
    // amount gives 0 for it.
    QCOMPARE(platform::toNumber(QStringLiteral("1,000.5")), 1000.5);
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::toNumber(QStringLiteral("12 m")));
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::toNumber(QString()));
}

void ConversionsTest::shortDateKeepsTheCentury()
{
    // The US short form writes two-digit years; ours keeps all four.
    QCOMPARE(platform::shortDate(QDate(2026, 3, 9)), QStringLiteral("3/9/2026"));
    // German short dates also have two-digit years in Qt, so this shows that the four digits are
    // not tied to the US format, while order and separators still follow the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(platform::shortDate(QDate(2026, 3, 9)), QStringLiteral("09.03.2026"));
}

void ConversionsTest::amount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("grouped") << "1,000" << 1000.0;
    QTest::newRow("grouped with decimals") << "1,000.5" << 1000.5;
    // Grouping fails with one digit after the comma, so amount falls back on the leading number,
    // which stops there: 1, not 10.
    QTest::newRow("badly grouped takes the leading number") << "1,0" << 1.0;
    QTest::newRow("unit after") << "2.5kg" << 2.5;
    QTest::newRow("millimetres") << "12.5mm" << 12.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("blanks around") << " 12 " << 12.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
}

void ConversionsTest::amount()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(platform::amount(text), expected);
}

void ConversionsTest::twoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("database"); // printf('%.2f') in the database
    // Fills both text columns alike, for values on which twoDecimals and SQLite agree. Values on
    // which they differ need a newRow of their own, as at the end.
    const auto same = [](const char* name, double value, const char* text) {
        QTest::newRow(name) << value << QString::fromLatin1(text) << QString::fromLatin1(text);
    };
    same("exact half", 1.125, "1.13");
    // The double nearest to 2.675 is slightly smaller, about 2.6749999999999998, so rounding the
    // exact binary value would give 2.67. Rounding to 15 digits first restores 2.675, and the half
    // then goes away from zero to 2.68.
    same("half just below in binary", 2.675, "2.68");
    same("negative half", -1.125, "-1.13");
    same("negative half below in binary", -2.675, "-2.68");
    same("1.005", 1.005, "1.01");
    same("half a cent", 0.005, "0.01");
    same("under half a cent", 0.004, "0.00");
    // The half carries through both decimals into the integer part, which grows from one digit to
    // two.
    same("carry into the integer", 9.995, "10.00");
    same("carry into a new digit", 99.995, "100.00");
    same("a third", 10.0 / 3, "3.33");
    same("two thirds", 20.0 / 3, "6.67");
    same("0.1 + 0.2", 0.1 + 0.2, "0.30");
    same("F times a weight", 1.13 * 8, "9.04");
    same("zero", 0.0, "0.00");
    // A negative zero loses its sign, but a value truly below zero keeps it even when its digits
    // round to 0.00, as the next row shows.
    same("negative zero", -0.0, "0.00");
    same("negative rounding to zero keeps its sign", -0.001, "-0.00");
    same("whole", 12.0, "12.00");
    same("a million, no grouping", 1e6, "1000000.00");
    // The final 5 is the 15th digit, so it still counts and rounds the cents up from 34 to 35.
    same("15 digits", 123456789012.345, "123456789012.35");
    // Two decimals never switch to an exponent here, while generalNumber writes the same value as
    // 1E+15.
    same("1E+15", 1e15, "1000000000000000.00");
    // The database rounds on 16 digits, we on 15: they part only where the 16th
    // digit decides, far past any weight or length.
    QTest::newRow("16th digit decides") << 1.004999999999999 << "1.01"
                                        << "1.00";
    // Digits that are not kept are written as zeros: twoDecimals keeps 15 and rounds the last one
    // up to 6, SQLite keeps the 16 digits 1234567890123456.
    QTest::newRow("past 16 digits") << 123456789012345678.0 << "123456789012346000.00"
                                    << "123456789012345600.00";
}

void ConversionsTest::twoDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QFETCH(QString, database);
    QCOMPARE(platform::twoDecimals(value), expected);
    QCOMPARE(sqlitePrintf(value), database);
}

void ConversionsTest::generalNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The sum is about 0.30000000000000004 as a double; cut to 15 significant digits it is 0.3,
    // with trailing zeros dropped.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("one decimal") << 12.5 << "12.5";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("a third") << 10.0 / 3 << "3.33333333333333";
    QTest::newRow("two thirds rounds") << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("no grouping") << 1234567.25 << "1234567.25";
    QTest::newRow("round hundred") << 100.0 << "100";
    QTest::newRow("allowance") << 0.2 << "0.2";
    QTest::newRow("small plain") << 0.0001 << "0.0001";
    // 0.0001 is still plain, and 0.00001 takes an exponent, written with a capital E, a sign and
    // at least two digits.
    QTest::newRow("small exponent") << 0.00001 << "1E-05";
    QTest::newRow("1e-7") << 1e-7 << "1E-07";
    QTest::newRow("15 digits plain") << 123456789012345.0 << "123456789012345";
    // The same switch at the upper end: the 15 digits of the row above stay plain, while 1e15
    // would need 16.
    QTest::newRow("1E+15") << 1e15 << "1E+15";
    QTest::newRow("large with decimals") << 1.5e20 << "1.5E+20";
    QTest::newRow("negative small") << -2.5e-6 << "-2.5E-06";
}

void ConversionsTest::generalNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::generalNumber(value), expected);
    // What is shown reads back as the same 15 digits.
    QCOMPARE(platform::generalNumber(platform::amount(expected)), expected);
}

void ConversionsTest::monthName()
{
    QCOMPARE(platform::monthName(1), QStringLiteral("January"));
    QCOMPARE(platform::monthName(12), QStringLiteral("December"));
    // Months outside 1 to 12 give an empty text; they neither fail nor wrap round to December or
    // January.
    QCOMPARE(platform::monthName(0), QString());
    QCOMPARE(platform::monthName(13), QString());
}

QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
