#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "db/connection.h"
#include "db/crosstab.h"

// The statements of the yearly reports. A year is the half-open range of its
// ISO dates, so the index on the sampling date serves it; a month is compared as
// a number. Every value is bound.
namespace reports {

// The dates from the first of January of the year up to, not including, the next one.
QVariantList yearRange(int year);

// What the catch summary breaks a year down by, and what a species composition
// is shown for, in the order of the options of both windows.
enum class Breakdown { State, SamplingPort, Vessel, FishingMethod, FishingGear, Month, FishingArea };

// Distinct years of all operations, ascending, as gyear.
db::Rows catchYears(const db::Connection& connection);
// The year's count of operations (totalc) and sum of their estimated catch (totals).
db::Rows catchTotals(const db::Connection& connection, int year);
// One row per group, ordered by the grouping: c1 the label (a month number for
// Month), c2 the number of operations, c3 their summed catch, c4 that sum's share
// of yearTotal as "#0.00" text (empty when yearTotal is 0).
db::Rows catchBreakdown(const db::Connection& connection, Breakdown breakdown, int year, double yearTotal);

// Distinct years of the operations that have composition rows, ascending, as gyear.
db::Rows compositionYears(const db::Connection& connection);
bool hasComposition(const db::Connection& connection, int year);
// The year's summed estimated catch of all species as "Fixed" text (SumOfestotal).
QString compositionTotal(const db::Connection& connection, int year);
// The values present in the year. Columns: State stateid, statename; SamplingPort
// samplingid, samplingname; Vessel vesselid, vesselname; FishingMethod gname,
// methodid; FishingGear guname, gearid; Month m1 (a month number); FishingArea areaid.
db::Rows compositionValues(const db::Connection& connection, Breakdown value, int year);
// One row per species of the value: sp, total (its summed catch, two decimals)
// and share (that sum rounded to two decimals, times 100, over yearTotal; empty
// when yearTotal is 0).
db::Rows compositionBySpecies(const db::Connection& connection, Breakdown value, const QVariant& key, int year,
                              double yearTotal);

// The species list of the length frequency report (ordered by name) and of the
// gonad maturity report (in the table's order): fishno, sp; never species 0.
db::Rows lengthSpecies(const db::Connection& connection);
db::Rows gonadSpecies(const db::Connection& connection);
// Distinct years of the operations with length classes, or with gonad fish, ascending.
db::Rows lengthYears(const db::Connection& connection);
db::Rows gonadYears(const db::Connection& connection);

// How a month number and the other heading values of the crosstabs are shown.
struct CrosstabTexts {
    std::function<QString(int month)> month;
    std::function<QString(const QVariant& value)> number;
};

// Frequencies of the species per length class (Lower, Upper, MidLength) and month
// of the year; months by their names' text, descending.
db::Crosstab lengthByMonth(const db::Connection& connection, int species, int year, const CrosstabTexts& texts);
// Fish of the species per month and sex: months and sexes by their text, ascending.
db::Crosstab sexByMonth(const db::Connection& connection, int species, int year, const CrosstabTexts& texts);
// Fish of the species and sex per month and maturity stage ("1-Immature"):
// stages by their text ascending, months by their names' text, descending when
// monthsDescending.
db::Crosstab stageByMonth(const db::Connection& connection, int species, int year, const QString& sex,
                          bool monthsDescending, const CrosstabTexts& texts);

} // namespace reports
