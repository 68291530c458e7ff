#pragma once

#include <QStringList>

#include "support/test_database.h"

// Operations with a row in every sample table, for the search window's tests.
namespace sample_rows {

// The seven tables an operation's rows live in.
inline const QStringList& operationTables()
{
    static const QStringList tables{"fishoperation", "gonad",  "gonad_detail", "group_composition",
                                    "group_main",    "length", "length_detail"};
    return tables;
}

// How many rows of the operation each of the seven tables holds, in their order.
inline QList<int> rowsOf(TestDatabase& database, int optid)
{
    QList<int> counts;
    for (const QString& table : operationTables())
        counts << database.value(QStringLiteral("select count(*) from %1 where optid = ?").arg(table), {optid}).toInt();
    return counts;
}

// A bare operation row (port 1, method 1, vessel "Thanh Dat 01", area "A1").
inline void addOperation(TestDatabase& database, int optid)
{
    database.exec(QStringLiteral("insert into fishoperation values (?, 1, 'Lan', '2024-03-05', 1, 9, 30, 104, 15, 40, "
                                 "15, 'Night', 3, 2, 1200, 'Sea''s note', 'Thanh Dat 01', 'A1')"),
                  {optid});
}

// One row in each sample table for species 1 of the operation.
inline void addSamples(TestDatabase& database, int optid)
{
    database.exec(QStringLiteral("insert into group_main values (1, ?, 'Single species', 4)"), {optid});
    database.exec(QStringLiteral("insert into group_composition values (?, 1, 1, 4, 4)"), {optid});
    database.exec(QStringLiteral("insert into length values (?, 1, 2.5)"), {optid});
    database.exec(QStringLiteral("insert into length_detail values (?, 1, 18, 20, 19, 5)"), {optid});
    database.exec(QStringLiteral("insert into gonad values (?, 1, 0.1)"), {optid});
    database.exec(QStringLiteral("insert into gonad_detail values (?, 1, 1, 120, 110, 115, 100, 25, 'Male', 2, 1, 4)"),
                  {optid});
}

} // namespace sample_rows
