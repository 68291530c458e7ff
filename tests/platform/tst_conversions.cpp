#include <QLocale>
#include <QtTest>

#include "platform/conversions.h"
#include "platform/failure.h"

class ConversionsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void leadingNumber_data();
    void leadingNumber();
    void isNumber_data();
    void isNumber();
    void isNumberFollowsTheLocale();
    void toNumberRefusesWhatIsNoNumber();
    void shortDateKeepsTheCentury();
};

void ConversionsTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("whole") << "25" << 25.0;
    QTest::newRow("unit after") << "2.5kg" << 2.5;
    QTest::newRow("comma stops") << "1,000" << 1.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("trailing point") << "25." << 25.0;
    QTest::newRow("blanks around") << "  12  " << 12.0;
    QTest::newRow("blanks inside") << "1 2" << 12.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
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

void ConversionsTest::isNumberFollowsTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(platform::isNumber(QStringLiteral("1,5")));
    QCOMPARE(platform::toNumber(QStringLiteral("1,5")), 1.5);
    QVERIFY(platform::isNumber(QStringLiteral("1.000")));
    QCOMPARE(platform::toNumber(QStringLiteral("1.000")), 1000.0);
    // The leading number does not follow the locale.
    QCOMPARE(platform::leadingNumber(QStringLiteral("1,5")), 1.0);
}

void ConversionsTest::toNumberRefusesWhatIsNoNumber()
{
    QCOMPARE(platform::toNumber(QStringLiteral("1,000.5")), 1000.5);
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::toNumber(QStringLiteral("12 m")));
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::toNumber(QString()));
}

void ConversionsTest::shortDateKeepsTheCentury()
{
    // The US short form writes two-digit years; ours keeps all four.
    QCOMPARE(platform::shortDate(QDate(2026, 3, 9)), QStringLiteral("3/9/2026"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(platform::shortDate(QDate(2026, 3, 9)), QStringLiteral("09.03.2026"));
}

QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
