#pragma once

#include <QDate>
#include <QString>

namespace platform {

// The leading number of a text, as the forms runtime reads a box's value: blanks
// are skipped, then an optional sign, digits with an optional '.' fraction and an
// optional exponent; whatever follows is ignored. "2.5kg" gives 2.5, "1,000"
// gives 1, "" and "abc" give 0.
double leadingNumber(const QString& text);

// Whether the whole text (blanks around it aside) is a number for the system's
// number parser, in the current locale: "1,000" is a number where the comma
// groups digits; an empty text is not.
bool isNumber(const QString& text);

// The number the system's number parser reads from the text; a text that is not
// a number is a failure.
double toNumber(const QString& text);

// A box's amount: the number the system's parser reads when the whole text is a
// number ("1,000" gives 1000 where the comma groups digits), else its leading
// number ("2.5kg" gives 2.5, "" gives 0).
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

// A month's full name in the user's language (1 is January).
QString monthName(int month);

// The system's short date form, always with a four-digit year, so that a date
// typed into a box can never land in the wrong century.
QString shortDateFormat();
QString shortDate(const QDate& day);

} // namespace platform
