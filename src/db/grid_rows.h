#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

#include "db/connection.h"

namespace db {

// The values of a read's rows for a bound grid: one row per read row, the named
// columns in the order given. A column the rows do not have is a failure.
std::vector<std::vector<QVariant>> gridRows(const Rows& rows, const QStringList& columns);

// Takes the last value out of every row: the keys behind a grid's rows, read
// after the columns the grid shows.
std::vector<QVariant> takeLastColumn(std::vector<std::vector<QVariant>>& rows);

} // namespace db
