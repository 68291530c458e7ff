#include "db/collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <sqlite3.h>

namespace db {

namespace {

// The order of names in lists: alphabetical in the user's language (English
// where none is set), so "Đà Nẵng" stands among the D's.
const QCollator& nameCollator()
{
    static const QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    return collator;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return compareNames(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

} // namespace

int compareNames(const char* a, int lengthA, const char* b, int lengthB)
{
    const QString left = QString::fromUtf8(a, lengthA);
    const QString right = QString::fromUtf8(b, lengthB);
    const int folded = left.compare(right, Qt::CaseInsensitive);
    if (folded == 0)
        return 0;
    const int alphabetical = nameCollator().compare(left, right);
    return alphabetical != 0 ? alphabetical : folded;
}

int installNameCollation(sqlite3* handle)
{
    // Registered for UTF-8, the encoding of the file, so it replaces the built-in one.
    return sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, collate);
}

} // namespace db
