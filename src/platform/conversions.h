#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace platform {

// The one rule for reading a number, in every locale: '.' is the decimal point,
// and so is ',' where the locale's decimal separator is ',' (vi_VN, de_DE); there
// nothing groups digits, so "1.250" is 1.25 and "1.000,5" is no number. In other
// locales ',' groups thousands as the C locale reads it ("1,000" is 1000, "1,00"
// is no number). The locale's own digits and signs count as ASCII ones. What
// generalNumber and twoDecimals show reads back unchanged.

// The leading number of a text, as the forms runtime reads a box's value: blanks
// are skipped, then an optional sign, digits with an optional decimal point and an
// optional exponent; whatever follows is ignored. "2.5kg" gives 2.5, "1,000"
// gives 1 where ',' groups, "" and "abc" give 0.
double leadingNumber(const QString& text);

// Whether the whole text (blanks around it aside) is a number; an empty text,
// "nan", "inf" and "1e309" are not.
bool isNumber(const QString& text);

// The number of a text that isNumber accepts; any other text is a failure.
double toNumber(const QString& text);

// A box's amount: the number when the whole text is one ("1,000" gives 1000
// where ',' groups), else its leading number ("2.5kg" gives 2.5, "" gives 0).
double amount(const QString& text);

// The number formats "#0.00", "0.00" and "Fixed": at least one integer digit,
// exactly two decimals, no grouping, rounded half away from zero on the number's
// 15-significant-digit decimal form (1.125 gives "1.13"). A negative number that
// rounds to zero keeps its sign ("-0.00"), as the database's printf('%.2f') does.
QString twoDecimals(double value);

// The general number form: no grouping, no fixed decimals, at most 15
// significant digits (12, 12.5, and 0.1 + 0.2 gives 0.3). Numbers below 0.0001
// or from 1E+15 up take the exponent form (1E-07, 1.5E+20).
QString generalNumber(double value);

// A stored number "as stored": the general number form, empty for NULL.
QString numberText(const QVariant& value);

// A month's full name in the user's language (1 is January).
QString monthName(int month);

// The system's short date form, always with a four-digit year, so that a date
// typed into a box can never land in the wrong century.
QString shortDateFormat();
QString shortDate(const QDate& day);

} // namespace platform
