#pragma once

#include <QStringList>

#include "support/test_database.h"

// The classes stored for an operation and species, each as "lower upper mid
// frequency", in order of lower1.
inline QStringList storedClasses(TestDatabase& database, int optid, int spid)
{
    QStringList classes;
    for (const db::Row& row : database.rows(
             QStringLiteral("select * from length_detail where optid = ? and spid = ? order by lower1"), {optid, spid}))
        classes << QStringLiteral("%1 %2 %3 %4")
                       .arg(row.value(QStringLiteral("lower1")).toDouble())
                       .arg(row.value(QStringLiteral("upper1")).toDouble())
                       .arg(row.value(QStringLiteral("midlength1")).toDouble())
                       .arg(row.value(QStringLiteral("frequency1")).toDouble());
    return classes;
}
