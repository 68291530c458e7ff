#pragma once

#include "support/test_database.h"

// Rows for the yearly reports. 2024 has three operations:
//   1  2024-01-15  Rach Gia (Kien Giang)   Trawl[Pair trawl]    Thanh Dat 01  A1   100.1 kg
//   2  2024-04-03  Port Same (Kien Giang)  Trawl[Single trawl]  Bien Xanh     B2   200.2 kg
//   3  2024-10-20  Port Same (Đà Nẵng)     Gill net[Drift]      Ghost (none)  Z9   1234567.5 kg
// "Bien Xanh" is stored twice, once in other letter case; "Ghost" and "Z9" are
// stored nowhere. 2023 and 2025 have one operation each on the year's edge; 2022
// has two whose catches cancel out.
inline void seedOperations(TestDatabase& database)
{
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang'), (2, 'Đà Nẵng')"));
    database.exec(
        QStringLiteral("insert into samplingport values (1, 'Rach Gia', 1), (2, 'Port Same', 1), (3, 'Port Same', 2)"));
    database.exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (2, 'Gill net')"));
    database.exec(QStringLiteral(
        "insert into Fishing_method values (1, 'Pair trawl', 1), (2, 'Single trawl', 1), (3, 'Drift', 2)"));
    database.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values ('Thanh Dat 01', 'R1'), "
                                 "('Bien Xanh', 'R2'), ('bien xanh', 'R3')"));
    database.exec(QStringLiteral("insert into fishing_area (aname, describ) values ('A1', 'Gulf'), ('B2', 'Coast')"));
    const char* operations[] = {
        "(1, 1, '2024-01-15', 1, 100.1, 'Thanh Dat 01', 'A1')", "(2, 2, '2024-04-03', 2, 200.2, 'Bien Xanh', 'B2')",
        "(3, 3, '2024-10-20', 3, 1234567.5, 'Ghost', 'Z9')",    "(4, 1, '2023-12-31', 1, 50, 'Thanh Dat 01', 'A1')",
        "(5, 1, '2025-01-01', 1, 70, 'Thanh Dat 01', 'A1')",    "(6, 1, '2022-06-01', 1, 5, 'Thanh Dat 01', 'A1')",
        "(7, 1, '2022-07-01', 1, -5, 'Thanh Dat 01', 'A1')",
    };
    for (const char* operation : operations)
        database.exec(QStringLiteral("insert into fishoperation (optid, portid, optdate, fishing_method, estotal, "
                                     "vesselid, areaid) values ") +
                      QString::fromLatin1(operation));
}

// Species and composition rows over the 2024 operations (their year total is 10):
// "Lutjanus argentimaculatus" (species 1) in the single-species group and a
// sampling group of operation 1 (1.5 + 1.175 = 2.675), and the same name under
// another family (species 5) in operation 3; two species without genus ("alpha",
// "beta"); species 0 exists and is never listed.
inline void seedComposition(TestDatabase& database)
{
    database.exec(QStringLiteral(
        "insert into fish (fishno, family, genus, fishname) values (0, 'None', 'Nothing', 'zero'), "
        "(1, 'Lutjanidae', 'Lutjanus', 'argentimaculatus'), (2, 'Serranidae', 'Epinephelus', 'coioides'), "
        "(3, 'Unknown', NULL, 'alpha'), (4, 'Unknown', NULL, 'beta'), (5, 'Other', 'Lutjanus', 'argentimaculatus')"));
    database.exec(QStringLiteral("insert into group_composition (optid, spid, groupid, totalweight, estotal) values "
                                 "(1, 1, 1, 1.5, 1.5), (1, 1, 2, 1, 1.175), (1, 3, 1, 3, 3), (2, 4, 1, 4, 4), "
                                 "(3, 5, 1, 0.325, 0.325), (4, 1, 1, 9, 9)"));
}

// Length classes of species 1 in January, April and October 2024, and of species
// 2 in 2023 only.
inline void seedLengths(TestDatabase& database)
{
    database.exec(QStringLiteral("insert into length values (1, 1, 2), (2, 1, 1), (3, 1, 1), (4, 2, 1)"));
    database.exec(QStringLiteral("insert into length_detail values (1, 1, 10, 11, 10.5, 3), (1, 1, 11, 12, 11.5, 5), "
                                 "(2, 1, 10, 11, 10.5, 2), (3, 1, 12, 13, 12.5, 7), (4, 2, 20, 21, 20.5, 1)"));
}

// Gonad fish of species 1 in January and April 2024: females of stages 1 and 2, a
// male, a juvenile and a "None" fish of stage 0 (no such stage) in January; a
// female, a male of stage 3 and a "None" of stage 2 in April. Species 2 has
// females only.
inline void seedGonads(TestDatabase& database)
{
    database.exec(QStringLiteral("insert into gonad values (1, 1, 1), (2, 1, 1), (1, 2, 1)"));
    const char* fish[] = {
        "(1, 1, 1, 'Female', 1)", "(1, 1, 2, 'Female', 2)", "(1, 1, 3, 'Male', 1)", "(1, 1, 4, 'Juvenile', 0)",
        "(1, 1, 5, 'None', 0)",   "(2, 1, 1, 'Female', 1)", "(2, 1, 2, 'Male', 3)", "(2, 1, 3, 'None', 2)",
        "(1, 2, 1, 'Female', 4)", "(1, 2, 2, 'Female', 4)",
    };
    for (const char* row : fish)
        database.exec(QStringLiteral("insert into gonad_detail (optid, spid, samplingno, sex, stage) values ") +
                      QString::fromLatin1(row));
}
