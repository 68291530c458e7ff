/*
 * Converts between text and numbers, and writes months and dates in the user's locale. Reading
 * first turns the locale's characters into plain ASCII, then either demands that the whole text be
 * a number or collects only its leading part. Writing first rounds a double to 15 significant
 * digits and then places the point by working on those digits as characters, so binary noise such
 * as that in 0.1 + 0.2 never shows. The functions share no state, but the reading and date
 * functions depend on the default QLocale at the time of the call.
 */
#include "platform/conversions.h"

#include <QLocale>

#include <cmath>

#include "platform/failure.h"

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool decimalComma(const QLocale& locale)
{
    return locale.decimalPoint() == QLatin1String(",");
}

// The text in the C locale's characters: the locale's own digits and signs
// become ASCII, and its decimal separator a '.'. Where that separator is ',',
// every ',' is a decimal point, so none is left to group digits.
QString inCharacters(const QString& text, const QLocale& locale)
{
    // Signs are replaced as whole strings because a locale's sign may be longer than one
    // character; digits and the point are then mapped one character at a time.
    QString plain = text;
    const QString minus = locale.negativeSign();
    if (minus != QLatin1String("-"))
        plain.replace(minus, QStringLiteral("-"));
    const QString plus = locale.positiveSign();
    if (plus != QLatin1String("+"))
        plain.replace(plus, QStringLiteral("+"));
    const QString zero = locale.zeroDigit();
    // A zero digit that takes more than one UTF-16 unit falls back to '0', which switches the
    // digit mapping off.
    const char16_t zeroCode = zero.size() == 1 ? zero.at(0).unicode() : u'0';
    const QString point = locale.decimalPoint();
    for (QChar& c : plain) {
        if (zeroCode != u'0' && c.unicode() >= zeroCode && c.unicode() <= zeroCode + 9)
            c = QLatin1Char(static_cast<char>('0' + (c.unicode() - zeroCode)));
        else if (point.size() == 1 && c == point.at(0))
            c = QLatin1Char('.');
    }
    return plain;
}

// On false, *value may be untouched or hold a rejected result such as infinity, so callers must
// look at the return value first.
bool parse(const QString& text, double* value)
{
    const QLocale locale;
    const QString trimmed = inCharacters(text, locale).trimmed();
    if (trimmed.isEmpty())
        return false;
    // "1.000,5" and "1.234.567" hold more than one decimal point.
    if (decimalComma(locale) && trimmed.count(QLatin1Char('.')) > 1)
        return false;
    bool ok = false;
    *value = QLocale::c().toDouble(trimmed, &ok);
    return ok && std::isfinite(*value);
}

// The number's 15 significant digits and the power of ten of the first: 1.125
// gives "112500000000000" and 0. Zero gives all zeros and 0.
struct Decimal {
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

// Expects a finite value, since "inf" and "nan" have no 'e' to split at; both callers sort those
// out beforehand. For example, 0.05 gives the digits "500000000000000" and exponent -2.
Decimal decimalForm(double value)
{
    // 'e' with 14 decimals is "d.dddddddddddddde±xx" whatever the locale.
    const QByteArray text = QByteArray::number(value, 'e', 14);
    Decimal decimal;
    int i = 0;
    if (text[i] == '-') {
        decimal.negative = value < 0; // never "-0"
        ++i;
    }
    const int e = text.indexOf('e');
    for (; i < e; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    decimal.exponent = text.mid(e + 1).toInt();
    return decimal;
}

} // namespace

double leadingNumber(const QString& shown)
{
    const QString text = inCharacters(shown, QLocale());
    // Collect the characters of the number, skipping blanks wherever they stand.
    QString number;
    int i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    // Blanks are skipped before the first digit and after each one, so "1 2" reads as 12 and a
    // point or exponent is still found after a blank. The count returned leaves out the blanks.
    const auto takeDigits = [&] {
        int taken = 0;
        for (skipBlanks(); i < text.size() && text[i].isDigit() && text[i].unicode() < 128; skipBlanks(), ++taken)
            number += text[i++];
        return taken;
    };

    skipBlanks();
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += text[i++];
    // Digits on both sides of the point are added up, so "5." and ".5" are numbers while a lone
    // "." or sign gives 0.
    int digits = takeDigits();
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        number += text[i++];
        digits += takeDigits();
    }
    if (digits == 0)
        return 0;

    // An exponent counts only when digits follow it.
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        // The exponent is built apart and joined only once it has a digit: "1e" stays 1, while
        // "1d2" becomes "1e2" and gives 100.
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            exponent += text[j++];
        int exponentDigits = 0;
        for (; j < text.size(); ++j) {
            if (isBlank(text[j]))
                continue;
            if (!text[j].isDigit() || text[j].unicode() >= 128)
                break;
            exponent += text[j];
            ++exponentDigits;
        }
        if (exponentDigits > 0)
            number += exponent;
    }
    const double value = number.toDouble();
    // An exponent too large for a double, as in "1e400", gives 0 rather than infinity.
    return std::isfinite(value) ? value : 0;
}

bool isNumber(const QString& text)
{
    double value = 0;
    return parse(text, &value);
}

double toNumber(const QString& text)
{
    double value = 0;
    if (!parse(text, &value))
        throw Failure(QStringLiteral("\"%1\" is not a number.").arg(text));
    return value;
}

double amount(const QString& text)
{
    double value = 0;
    // The whole text must be tried first: where ',' groups, leadingNumber would stop at the comma
    // of "1,000" and return 1.
    return parse(text, &value) ? value : leadingNumber(text);
}

QString twoDecimals(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const Decimal decimal = decimalForm(value);
    // Digits kept: the integer ones and two decimals, counted from the first digit.
    const int kept = decimal.exponent + 3;
    QByteArray digits;
    // From exponent 12 up, the two decimals reach to or past the last of the 15 digits, so zeros
    // fill the gap and there is no next digit to round on.
    if (kept >= decimal.digits.size()) {
        digits = decimal.digits + QByteArray(kept - decimal.digits.size(), '0');
    } else if (kept >= 0) {
        // With kept at 0 the result starts empty and the first digit alone decides: 0.005 rounds
        // up to "1", later padded to "0.01", while 0.004 stays empty and becomes "0.00". A
        // negative kept means the value is too small to round up at all.
        digits = decimal.digits.left(kept);
        if (decimal.digits[kept] >= '5') {
            // Half away from zero: carry through the nines.
            int i = digits.size() - 1;
            // For 999.995 the kept digits "99999" are followed by a 5, so all turn to '0' and a
            // '1' goes in front: "100000", shown as "1000.00".
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0)
                ++digits[i];
            else
                digits.prepend('1');
        }
    }
    // At least one integer digit and exactly two decimals.
    if (digits.size() < 3)
        digits = QByteArray(3 - digits.size(), '0') + digits;
    digits.insert(digits.size() - 2, '.');
    if (decimal.negative)
        digits.prepend('-');
    return QString::fromLatin1(digits);
}

QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Minus zero compares equal to 0 as well, so it is shown without a sign.
    if (value == 0)
        return QStringLiteral("0");
    const Decimal decimal = decimalForm(value);
    QByteArray digits = decimal.digits;
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QByteArray text = decimal.negative ? QByteArray("-") : QByteArray();
    const int exponent = decimal.exponent;
    // The exponent is the one after rounding to 15 digits, so 999999999999999.9 already counts as
    // 1E+15.
    if (exponent < -4 || exponent >= 15) {
        // Too small or too large for 15 digits in plain form: 1E-07, 1.5E+20.
        text += digits.left(1);
        if (digits.size() > 1)
            text += '.' + digits.mid(1);
        text += exponent < 0 ? "E-" : "E+";
        text += QByteArray::number(std::abs(exponent)).rightJustified(2, '0');
    } else if (exponent < 0) {
        // The three plain forms differ in where the point falls: 0.05 has digits "5" and exponent
        // -2 and needs one zero after "0."; 1200 has "12" and exponent 3 and gets two zeros
        // appended; 12.5 has "125" and exponent 1 and is split after two digits.
        text += "0." + QByteArray(-exponent - 1, '0') + digits;
    } else if (digits.size() <= exponent + 1) {
        text += digits + QByteArray(exponent + 1 - digits.size(), '0');
    } else {
        text += digits.left(exponent + 1) + '.' + digits.mid(exponent + 1);
    }
    return QString::fromLatin1(text);
}

QString numberText(const QVariant& value)
{
    // An invalid variant also counts as null and gives an empty text, whereas a stored 0 gives
    // "0".
    return value.isNull() ? QString() : generalNumber(value.toDouble());
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QLocale().standaloneMonthName(month, QLocale::LongFormat);
}

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The test comes first because replacing "yy" inside "yyyy" would double it to eight letters;
    // "d/M/yy" becomes "d/M/yyyy".
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString shortDate(const QDate& day)
{
    return QLocale().toString(day, shortDateFormat());
}

} // namespace platform
