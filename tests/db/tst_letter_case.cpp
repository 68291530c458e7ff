/*
 * Compares foldedName, the key for names held in memory, with compareLetterCase, the comparison of
 * two names. The first test goes through the whole of Unicode one character at a time; the second
 * runs whole names through both functions and expects the same verdict from each.
 */
#include <QtTest>

#include "db/letter_case.h"

// Duplicates found in memory must agree with the database's collation, so the
// key of a name must fold exactly the letters the collation folds.
class LetterCaseTest : public QObject {
    Q_OBJECT

private slots:
    void keyAgreesWithComparisonForEveryCharacter();
    void names_data();
    void names();
};

void LetterCaseTest::keyAgreesWithComparisonForEveryCharacter()
{
    int mismatches = 0;
    QString first;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are halves of UTF-16 pairs and not characters, so they are left out.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const QString letter = QString::fromUcs4(&code, 1);
        // Folds one character to one character, as U+0041 to U+0061, so the key keeps its number
        // of characters.
        const char32_t foldedCode = QChar::toCaseFolded(code);
        const QString folded = QString::fromUcs4(&foldedCode, 1);
        if (db::foldedName(letter) != folded || db::compareLetterCase(letter, folded) != 0) {
            // Counts on instead of stopping, so the message gives the extent of a disagreement as
            // well as its first character.
            if (mismatches++ == 0)
                first = QString::number(static_cast<uint>(code), 16);
        }
    }
    QVERIFY2(mismatches == 0,
             qPrintable(QStringLiteral("%1 characters differ, the first U+%2").arg(mismatches).arg(first)));
}

void LetterCaseTest::names_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("ascii") << "Rach Gia"
                           << "RACH GIA" << true;
    QTest::newRow("vietnamese") << "Đà Nẵng"
                                << "ĐÀ NẴNG" << true;
    QTest::newRow("greek") << "Σίγμα"
                           << "ΣΊΓΜΑ" << true;
    QTest::newRow("accent differs") << "Da Nang"
                                    << "Đà Nẵng" << false;
    // A trailing blank counts as a difference; neither function may trim.
    QTest::newRow("blank differs") << "Trawl "
                                   << "Trawl" << false;
    QTest::newRow("empty") << ""
                           << "" << true;
}

void LetterCaseTest::names()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(db::compareLetterCase(a, b) == 0, same);
    QCOMPARE(db::foldedName(a) == db::foldedName(b), same);
}

QTEST_GUILESS_MAIN(LetterCaseTest)
#include "tst_letter_case.moc"
