#pragma once

#include <QString>
#include <QStringView>

namespace db {

// The database's rule for letter case in names, in one place: two names are the
// same when they are equal letter by letter once every letter is folded to one
// case, in every alphabet ("ĐÀ NẴNG" is "Đà Nẵng"). The collation of the text
// columns decides equality with compareLetterCase; code that finds duplicates in
// memory keys names by foldedName, which gives equal keys exactly for the names
// compareLetterCase calls equal.

// Negative, zero or positive, like QString::compare; zero for the same name.
inline int compareLetterCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

// The key of a name for in-memory lookups.
inline QString foldedName(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace db
