/*
 * Checks db::compareNames, which takes UTF-8 bytes and lengths, against a slower comparison built
 * on QString and QCollator. compared() calls the function under test and reference() gives the
 * answer it must match; signs are compared, since the size of a result carries no meaning. One
 * test runs fixed pairs in both directions, the other runs 3000 generated names.
 */
#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>

#include "db/collation.h"

namespace {

// The comparison as it was first written: both texts as QString, equal when
// they differ only in letter case, else the user's alphabetical order. The fast
// comparison must give the same answers.
int reference(const QString& left, const QString& right)
{
    // The C locale has no alphabetical order of its own, so English stands in for it. The collator
    // is static because building one for each comparison would be slow.
    static const QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    const int folded = left.compare(right, Qt::CaseInsensitive);
    if (folded == 0)
        return 0;
    const int alphabetical = collator.compare(left, right);
    // The collator may rank two different texts as equal. The case-insensitive result then
    // decides, so that 0 is left for texts that differ at most in letter case.
    return alphabetical != 0 ? alphabetical : folded;
}

int sign(int value)
{
    // 5 gives 1 - 0 = 1, -5 gives 0 - 1 = -1, and 0 gives 0.
    return (value > 0) - (value < 0);
}

int compared(const QString& left, const QString& right)
{
    // The arrays must outlive the call, which gets pointers into them. The sizes count bytes, not
    // letters: "Đ" takes two.
    const QByteArray a = left.toUtf8();
    const QByteArray b = right.toUtf8();
    return sign(db::compareNames(a.constData(), static_cast<int>(a.size()), b.constData(), static_cast<int>(b.size())));
}

} // namespace

class CollationTest : public QObject {
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
    void agreesWithTheFirstComparisonOnRandomNames();
};

void CollationTest::cases_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected"); // sign

    QTest::newRow("Vietnamese in capitals") << "ĐÀ NẴNG"
                                            << "Đà Nẵng" << 0;
    QTest::newRow("Vietnamese in small letters") << "đà nẵng"
                                                 << "ĐÀ NẴNG" << 0;
    // Ignoring letter case must not turn into ignoring accents.
    QTest::newRow("accents count") << "Da Nang"
                                   << "Đà Nẵng" << -1;
    QTest::newRow("Đ among the D's") << "Đà Nẵng"
                                     << "Kien Giang" << -1;
    QTest::newRow("small before Đ") << "ca mau"
                                    << "Đà Nẵng" << -1;
    QTest::newRow("ASCII other case") << "KIEN giang"
                                      << "Kien Giang" << 0;
    QTest::newRow("ASCII in order") << "Ha Tien"
                                    << "Rach Gia" << -1;
    QTest::newRow("ASCII case does not order") << "bien xanh"
                                               << "Anh Dao" << 1;
    // How punctuation sorts depends on the collation library and locale, so such rows take their
    // expected value from reference() instead of a fixed number.
    QTest::newRow("blank against hyphen") << "Rach Gia"
                                          << "Rach-Gia" << reference("Rach Gia", "Rach-Gia");
    QTest::newRow("apostrophe") << "O'Brien"
                                << "OBrien" << reference("O'Brien", "OBrien");
    QTest::newRow("dot and digits") << "No. 12"
                                    << "No 12" << reference("No. 12", "No 12");
    // Digits compare as characters, so "0" comes before "1". Compared as numbers, 01 and 1 would
    // tie.
    QTest::newRow("digits") << "Thanh Dat 01"
                            << "Thanh Dat 1" << -1;
    QTest::newRow("a prefix first") << "Sông"
                                    << "Sông Hàn" << -1;
    // Blanks at the end are not trimmed: "abc" is a prefix of "abc " and comes first.
    QTest::newRow("trailing blank") << "abc"
                                    << "abc " << -1;
    QTest::newRow("empty") << ""
                           << "a" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    // The second letters decide: "â" sorts as an "a" and so comes before "h".
    QTest::newRow("â sorts with a") << "Tân Thành"
                                    << "Thanh Dat" << -1;
    QTest::newRow("á before z") << "ábc"
                                << "Zeta" << -1;
    QTest::newRow("accent after the base letter") << "naive"
                                                  << "naïve" << -1;
    // The accent is a separate code point after the "e", and it still places the text after the
    // plain one.
    QTest::newRow("combining accent") << "Cafe\u0301"
                                      << "Cafe" << 1;
    // Letters and digits agree once accents are set aside, so the accent decides and the plain
    // text comes first.
    QTest::newRow("ASCII against Vietnamese") << "Bien Xanh 00012"
                                              << "Biển Xanh 00012" << -1;
    // The names are equal apart from letter case, so the digits decide: in 00045 and 00012 the
    // first difference is 4 against 1.
    QTest::newRow("numbers after the same Vietnamese") << "Sông Hàn 00045"
                                                       << "SÔNG HÀN 00012" << 1;
    QTest::newRow("symbols") << "#1"
                             << "a1" << reference("#1", "a1");
    QTest::newRow("underscore and tilde") << "a_b"
                                          << "a~b" << reference("a_b", "a~b");
}

void CollationTest::cases()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);
    QCOMPARE(compared(left, right), expected);
    // Swapping the texts must reverse the sign, or sorting with this comparison would be
    // unreliable.
    QCOMPARE(compared(right, left), -expected);
    // Ties the fixed expectations to reference(), so the two tests cannot drift apart.
    QCOMPARE(compared(left, right), sign(reference(left, right)));
}

void CollationTest::agreesWithTheFirstComparisonOnRandomNames()
{
    // The last two characters are combining marks. A random name can place them anywhere, even at
    // its start.
    const QString alphabet =
        QStringLiteral("aAbBcCdDhHnNoOsStTzZ09 -.,'_~()/&#ĐđàÀảÃạăằâấêếểôốơờưừÿýÅåæøßÇç\u0301\u0308");
    // The fixed seed gives the same names in every run, so a mismatch can be repeated.
    QRandomGenerator random(20261219);
    const auto name = [&] {
        QString text;
        // The upper bound is excluded: lengths run from 0 to 8, and empty names occur.
        const int length = random.bounded(0, 9);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        return text;
    };
    // Names as they are typed: words in Vietnamese and other Latin alphabets, in
    // any letter case, with numbers, so that they share long beginnings.
    const QStringList words{"Đà",   "Nẵng", "Da",    "Nang",  "Thọ",    "Quang", "Sông",  "Hàn",    "Biển", "Xanh",
                            "Bien", "Tân",  "Thành", "Đại",   "Dương",  "ch",    "Chata", "hrad",   "Åsa",  "Ängel",
                            "Zoë",  "ǆep",  "dž",    "Œuvre", "straße", "ĳs",    "naïve", "O'Neil", "Ngọc", "Anh"};
    const auto typed = [&] {
        QString text = words.at(random.bounded(words.size()));
        // Adds no, one or two further words.
        for (int n = random.bounded(0, 3); n > 0; --n)
            text += QLatin1Char(' ') + words.at(random.bounded(words.size()));
        // About half the names end in a number padded to three digits, such as " 007".
        if (random.bounded(2))
            text += QStringLiteral(" %1").arg(random.bounded(100), 3, 10, QLatin1Char('0'));
        // About a quarter are put in capitals. This can change the length as well: "straße"
        // becomes "STRASSE".
        return random.bounded(4) == 0 ? text.toUpper() : text;
    };
    std::vector<QString> names;
    // Even positions get a typed name, odd ones a random string.
    for (int i = 0; i < 3000; ++i)
        names.push_back(i % 2 ? name() : typed());
    int mismatches = 0;
    QString first;
    for (size_t i = 0; i < names.size(); ++i) {
        // Each name meets two others from the list, its own capitals and itself with a blank
        // added. Name 0 meets names 1 and 5; the remainder keeps the positions inside the list.
        for (const QString& other : {names[(i * 7 + 1) % names.size()], names[(i * 13 + 5) % names.size()],
                                     names[i].toUpper(), names[i] + QLatin1Char(' ')}) {
            if (compared(names[i], other) != sign(reference(names[i], other))) {
                // Counting goes on after the first mismatch, so the message gives both the extent
                // and one pair to start from.
                if (mismatches++ == 0)
                    first = names[i] + QStringLiteral(" | ") + other;
            }
        }
    }
    QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("%1 differ, first: %2").arg(mismatches).arg(first)));
}

QTEST_GUILESS_MAIN(CollationTest)
#include "tst_collation.moc"
