#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

#include "db/connection.h"

namespace db {

// The values of a read's rows for a bound grid: one row per read row, the named
// columns in the order given. A column the rows do not have is a failure.
std::vector<std::vector<QVariant>> gridRows(const Rows& rows, const QStringList& columns);

} // namespace db
