/*
 * Keeps the table names in one list, built on the first call and handed out by reference
 * afterwards, with the mixed upper and lower case of the schema.
 */
#include "db/schema.h"

namespace db {

const QStringList& tableNames()
{
    static const QStringList names{
        QStringLiteral("korvane_user"),      QStringLiteral("state"),
        QStringLiteral("samplingport"),      QStringLiteral("vessel"),
        QStringLiteral("fishing_area"),      QStringLiteral("Fishing_gear"),
        QStringLiteral("Fishing_method"),    QStringLiteral("fish"),
        QStringLiteral("fishoperation"),     QStringLiteral("group_main"),
        QStringLiteral("group_composition"), QStringLiteral("length"),
        QStringLiteral("length_detail"),     QStringLiteral("gonad"),
        QStringLiteral("gonad_detail"),      QStringLiteral("gonad_stage"),
    };
    return names;
}

} // namespace db
