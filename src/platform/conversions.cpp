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

bool parse(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    *value = QLocale().toDouble(trimmed, &ok);
    return ok && std::isfinite(*value);
}

} // namespace

double leadingNumber(const QString& text)
{
    // Collect the characters of the number, skipping blanks wherever they stand.
    QString number;
    int i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    const auto takeDigits = [&] {
        int taken = 0;
        for (skipBlanks(); i < text.size() && text[i].isDigit() && text[i].unicode() < 128; skipBlanks(), ++taken)
            number += text[i++];
        return taken;
    };

    skipBlanks();
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += text[i++];
    int digits = takeDigits();
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        number += text[i++];
        digits += takeDigits();
    }
    if (digits == 0)
        return 0;

    // An exponent counts only when digits follow it.
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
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

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString shortDate(const QDate& day)
{
    return QLocale().toString(day, shortDateFormat());
}

} // namespace platform
